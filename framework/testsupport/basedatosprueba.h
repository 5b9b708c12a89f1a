#pragma once

#include "database/dao/daodatabase.h"

#include <QTemporaryDir>

// A user database created from the shipped schema and rows in a temporary
// folder, open for the test's lifetime.
class CBaseDatosPrueba
{
public:
    CBaseDatosPrueba();

    CDaoDatabase& db() { return m_db; }
    QString ruta() const { return m_strRuta; }
    QString carpeta() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_strRuta;
    CDaoDatabase m_db;
};
