#pragma once

#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>

// A small file system of its own (tmpfs), mounted on a temporary folder
// while the object lives, when this machine lets the test mount one; a
// filler file fills it and its removal frees it again.
class CDiscoPequeno
{
public:
    explicit CDiscoPequeno(const char* szTamano = "2m");
    ~CDiscoPequeno();
    CDiscoPequeno(const CDiscoPequeno&) = delete;
    CDiscoPequeno& operator=(const CDiscoPequeno&) = delete;

    bool Montado() const { return m_bMontado; }
    QString Carpeta() const { return m_carpeta.path(); }
    // Writes the filler until the disk refuses more.
    void Llenar();
    void Liberar();

private:
    QTemporaryDir m_carpeta;
    bool m_bMontado = false;
};

// While the object lives, no file this process writes may go past `nBytes`:
// as on a disk that fills up, a write that crosses the limit ends short and
// the next one fails (the signal the kernel would send for it is ignored).
class CLimiteFicheros
{
public:
    explicit CLimiteFicheros(rlim_t nBytes);
    ~CLimiteFicheros();
    CLimiteFicheros(const CLimiteFicheros&) = delete;
    CLimiteFicheros& operator=(const CLimiteFicheros&) = delete;

private:
    rlimit m_antes{};
    void (*m_pSenalAntes)(int) = nullptr;
};
