#pragma once

#include "database/dao/daodatabase.h"

#include <QTemporaryDir>

class CTesalDoc;

// A user database created from the shipped schema and rows in a temporary
// folder, open for the test's lifetime.
class CBaseDatosPrueba
{
public:
    CBaseDatosPrueba();

    CDaoDatabase& db() { return m_db; }
    QString ruta() const { return m_strRuta; }
    QString carpeta() const { return m_dir.path(); }

    // The rows the statement changed.
    int Sql(const QString& sql, const QVariantList& valores = {});
    // The first column of the first row as text; "<ninguna>" without a row.
    QString Valor(const QString& sql, const QVariantList& valores = {});
    // The file as it is now, kept at `sCopia` (a path no file holds), and
    // later put back from there; the connection is open on it again.
    void Copiar(const QString& sCopia);
    void Reponer(const QString& sCopia);
    // One row of a table: columns and values in order.
    void Fila(const QString& tabla, const QStringList& columnas, const QVariantList& valores);
    // The stored declaration as the program's import brings it back: written
    // out as its exchange file and taken in again, under a new code, as a
    // declaration of that model key, whose form has the page types of
    // `doc`. The new code; empty when refused.
    QString Reimportar(const CTesalDoc& doc, const QString& sClaveModelo);
    // Every row of the declaration in every table that has the column
    // CDDECLAR, as "TABLE: value|value..." with the values as SQLite quotes
    // them (so that NULL and '' tell apart), sorted; without the time stamps
    // a save renews (FEGRABA, FETIMESTAMP) and the columns `aSinComparar`.
    QStringList FilasDeclaracion(const QString& sCodigo, const QStringList& aSinComparar = {});

private:
    QTemporaryDir m_dir;
    QString m_strRuta;
    CDaoDatabase m_db;
};
