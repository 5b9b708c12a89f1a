#pragma once

#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "document/intercambiodeclaracion.h"
#include "document/tesaldoc.h"
#include "foundation/cargadormodelos.h"

#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Texts read as texts in the failure messages.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

// The program's form plug-ins, loaded from its folder, on a fresh user
// database with a recording host, and a folder for the files that come and
// go.
class CIntercambioTest : public ::testing::Test
{
protected:
    CIntercambioTest();

    // The form of that library; fails the test when it is not loaded.
    const stModeloCargado& Modelo(const QString& sBiblioteca) const;
    // The forms, as the program's import takes them.
    CIntercambioDeclaracion::Formularios Formularios() const;
    // A new declaration of the form, dated 15/06/2021, not saved.
    std::unique_ptr<CTesalDoc> Nueva(const stModeloCargado& modelo) const;

    QString Fichero(const QString& sNombre) const { return carpeta.filePath(sNombre); }
    // A file of the folder with that content; its path.
    QString Escribir(const QString& sNombre, const QByteArray& contenido) const;
    int Sql(const QString& sql, const QVariantList& valores = {}) { return bd.db().Execute(sql, valores); }
    QString Valor(const QString& sql, const QVariantList& valores = {}) { return bd.Valor(sql, valores); }
    // One row of a table, the columns as the engine holds them.
    void Fila(const QString& sTabla, const QVariantMap& columnas);
    QStringList Mensajes() const;
    // The rows of a table under a declaration code, each with every column
    // but those named, sorted: the same text for the same rows.
    QStringList Filas(const QString& sTabla, const QString& sCodigo, const QStringList& aSinComparar = {});
    // Every row of every table of the database, counted, and the counters.
    QMap<QString, int> Recuento();

    CBaseDatosPrueba bd;
    CAppGrabadora app;
    QTemporaryDir carpeta;
    QList<stModeloCargado> modelos;
};
