#pragma once

#include <QString>

// This instance's presence on a database file, held while the object lives:
// every instance of the program holds a shared lock on one byte of the file,
// past those the engine locks, so that a start can tell whether it is the
// only one. Where no lock can be had (a file that refuses writing, a file
// system without locks), other instances count as present.
//
// The engine's own locks on the file belong to the process and go when any
// descriptor of the file closes: the object must outlive every connection
// of this process to the file.
class CPresenciaBaseDatos
{
public:
    explicit CPresenciaBaseDatos(const QString& sRutaBase);
    ~CPresenciaBaseDatos();
    CPresenciaBaseDatos(const CPresenciaBaseDatos&) = delete;
    CPresenciaBaseDatos& operator=(const CPresenciaBaseDatos&) = delete;

    // Whether no other instance had the database when this one came. Until
    // Compartir, the instances that start meanwhile wait for this one.
    bool Sola() const { return m_bSola; }
    void Compartir();

private:
    int m_fd = -1;
    bool m_bSola = false;
    bool m_bExclusiva = false;
};
