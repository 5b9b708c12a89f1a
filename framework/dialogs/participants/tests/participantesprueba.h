#pragma once

#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "database/dao/daodatabase.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <ostream>

// Texts read as texts in the failure messages.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

// A fresh user database on a recording host, and the participant rows and
// code lists the participants tests write for themselves.
class CParticipantesTest : public ::testing::Test
{
protected:
    CParticipantesTest()
    {
        app.m_pDB = &bd.db();
        // The tests' own code lists stand alone.
        Sql(QStringLiteral("DELETE FROM PACONCOD WHERE CDCONCEP IN ('TIN', 'PAR', 'TSU', 'PAT')"));
    }

    int Sql(const QString& sql, const QVariantList& valores = {}) { return bd.db().Execute(sql, valores); }

    // One PAINTERVIN row; `decl` and `rol` null for a book row.
    void Interviniente(const QString& codigo, const QVariant& decl, const QVariant& rol, const QString& nif,
                       const QString& nombre = QStringLiteral("APELLIDO#SEGUNDO#NOMBRE"), const QVariant& orden = {},
                       const QVariant& sello = {})
    {
        Sql(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL, DENIF, DENOMBRE, NUMORDEN, "
                           "FETIMESTAMP) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {codigo, decl, rol, nif, nombre, orden, sello});
    }

    // One column of the row with that code, as the engine holds it.
    QVariant Columna(const QString& codigo, const QString& columna)
    {
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT %1 FROM PAINTERVIN WHERE CDINTERVIN = ?").arg(columna),
                                        {codigo});
        return q.next() ? q.value(0) : QVariant(QStringLiteral("<sin fila>"));
    }

    int Cuenta(const QString& condicion, const QVariantList& valores = {})
    {
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT count(*) FROM PAINTERVIN WHERE ") + condicion, valores);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // One row of a code list.
    void Concepto(const QString& concepto, const QString& filtro, const QString& codigo, const QString& valor)
    {
        Sql(QStringLiteral("INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR) VALUES (?, ?, ?, ?)"),
            {concepto, filtro, codigo, valor});
    }

    // The role list of a form and version, in code order.
    void RolesDelFormulario(const QString& modelo, const QStringList& roles)
    {
        for (int i = 0; i < roles.size(); ++i)
            Concepto(QStringLiteral("TIN"), modelo, QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                     roles.at(i));
    }

    QStringList Textos() const
    {
        QStringList textos;
        for (const CAppGrabadora::Mensaje& m : app.m_mensajes)
            textos << m.texto;
        return textos;
    }

    CBaseDatosPrueba bd;
    // Preferences live beside the database.
    CAppGrabadora app{bd.carpeta()};
};
