#pragma once

#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "database/dao/daodatabase.h"
#include "form650/sorvikdoc.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <ostream>

// Texts read as texts in the failure messages.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

// The document with its page store in reach.
class CSorvik : public CSorvikDoc
{
public:
    using CSorvikDoc::GetPagina;
    // As after the official code was issued.
    void FijarEstado(const QString& sEstado) { SetEstado(sEstado); }
};

// A fresh user database on a recording host. The tests write their own
// tariff rows: the shipped ones are gone, unless a test reads those.
class CSorvikTest : public ::testing::Test
{
protected:
    explicit CSorvikTest(bool bTarifasEnviadas = false)
    {
        app.m_pDB = &bd.db();
        if (!bTarifasEnviadas)
            Sql(QStringLiteral("DELETE FROM PATARIFA"));
    }

    int Sql(const QString& sql, const QVariantList& valores = {}) { return bd.db().Execute(sql, valores); }

    // One tariff row of 650A1, in force through 1990 to 2099 unless told.
    struct Tarifa
    {
        const char* sTarifa;
        const char* sTipo;
        int nOrden = 1;
        QVariant rangoIni = {};
        QVariant rangoFin = {};
        QVariant importe = {};
        QVariant porcentaje = {};
        const char* sDesde = "1990-01-01 00:00:00";
        const char* sHasta = "2099-12-31 00:00:00";
        const char* sModelo = "650A1";
    };
    void Tarifas(std::initializer_list<Tarifa> tarifas)
    {
        for (const Tarifa& t : tarifas)
            Sql(QStringLiteral("INSERT INTO PATARIFA (CDMODELO, CDTARIFA, CDTIPTAF, NUMORDEN, RANGOINI, RANGOFIN, "
                               "VIMPORTE, PORCENTJ, FECDESDE, FECHASTA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QString::fromLatin1(t.sModelo), QString::fromLatin1(t.sTarifa), QString::fromLatin1(t.sTipo),
                 t.nOrden, t.rangoIni, t.rangoFin, t.importe, t.porcentaje, QString::fromLatin1(t.sDesde),
                 QString::fromLatin1(t.sHasta)});
    }

    // One participant row of a declaration; the columns as the engine holds
    // them.
    void Interviniente(const QString& codigo, const QString& decl, const QString& rol, const QString& nif,
                       const QString& nombre, const QVariantMap& columnas = {})
    {
        QStringList nombres{"CDINTERVIN", "CDDECLAR", "CDROL", "DENIF", "DENOMBRE"};
        QVariantList valores{codigo, decl, rol, nif, nombre};
        for (auto it = columnas.constBegin(); it != columnas.constEnd(); ++it) {
            nombres << it.key();
            valores << it.value();
        }
        Sql(QStringLiteral("INSERT INTO PAINTERVIN (%1) VALUES (%2)")
                .arg(nombres.join(u", "), QStringList(valores.size(), QStringLiteral("?")).join(u", ")),
            valores);
    }

    void Concepto(const QString& concepto, const QString& filtro, const QString& codigo, const QString& valor)
    {
        Sql(QStringLiteral("INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR) VALUES (?, ?, ?, ?)"),
            {concepto, filtro, codigo, valor});
    }

    CBaseDatosPrueba bd;
    CAppGrabadora app;
};
