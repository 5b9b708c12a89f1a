#pragma once

#include <QString>

// A shared library opened by its exact absolute file name and nothing else:
// no search path, no hardware-capability subfolder the loader may try first,
// no name variants. Code loaded at run time (the cadastral check, the form
// plug-ins) comes from the file the program chose, or not at all. The
// library stays loaded while the object lives.
class CBibliotecaDinamica
{
public:
    CBibliotecaDinamica() = default;
    ~CBibliotecaDinamica();
    CBibliotecaDinamica(const CBibliotecaDinamica&) = delete;
    CBibliotecaDinamica& operator=(const CBibliotecaDinamica&) = delete;
    CBibliotecaDinamica(CBibliotecaDinamica&& otra) noexcept;
    CBibliotecaDinamica& operator=(CBibliotecaDinamica&& otra) noexcept;

    // Opens the file at `ruta`, closing any library held before. False, with
    // GetError, when `ruta` is not an absolute path, names no file, or the
    // loader refuses it. Symbols are resolved at once and kept to the
    // library (RTLD_NOW | RTLD_LOCAL).
    bool Abrir(const QString& ruta);
    // Unloads the library; the symbols taken from it are no longer valid.
    void Cerrar();
    bool EstaAbierta() const { return m_pHandle != nullptr; }

    // The address of an exported symbol; null when the library is not open
    // or does not export it.
    void* Simbolo(const char* nombre) const;
    // The same, as a function pointer of type F.
    template <typename F>
    F Funcion(const char* nombre) const
    {
        return reinterpret_cast<F>(Simbolo(nombre));
    }

    // The file opened (empty when none) and why the last call failed.
    QString GetRuta() const { return m_strRuta; }
    QString GetError() const { return m_strError; }

private:
    void* m_pHandle = nullptr;
    QString m_strRuta;
    mutable QString m_strError;
};
