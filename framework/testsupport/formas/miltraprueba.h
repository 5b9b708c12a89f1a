#pragma once

#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "database/dao/daodatabase.h"
#include "form651/miltradoc.h"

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

// The document with its page store, its row hooks and its clock in reach.
class CMiltra : public CMiltraDoc
{
public:
    using CMiltraDoc::GetPagina;
    using CMiltraDoc::LimpiarRegistrosAdicionales;

    void FijarEstado(const QString& sEstado) { SetEstado(sEstado); }
    QDateTime Ahora() const override { return m_ahora.isValid() ? m_ahora : CMiltraDoc::Ahora(); }
    QDateTime m_ahora;
};

// A fresh user database on a recording host. The tests write their own
// tariff and code-table rows: the shipped tariffs are gone, unless a test
// reads those.
class CMiltraTest : public ::testing::Test
{
protected:
    explicit CMiltraTest(bool bTarifasEnviadas = false)
    {
        app.m_pDB = &bd.db();
        if (!bTarifasEnviadas)
            Sql(QStringLiteral("DELETE FROM PATARIFA"));
    }

    int Sql(const QString& sql, const QVariantList& valores = {}) { return bd.db().Execute(sql, valores); }

    // The first column of the first row, as text.
    QString Valor(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q = bd.db().Consultar(sql, valores);
        return q.next() ? q.value(0).toString() : QStringLiteral("<sin fila>");
    }

    // One tariff row, in force through 1990 to 2099 unless told.
    struct Tarifa
    {
        const char* sModelo;
        const char* sTarifa;
        const char* sTipo;
        QVariant rangoIni = {};
        QVariant rangoFin = {};
        QVariant importe = {};
        QVariant porcentaje = {};
        const char* sDesde = "1990-01-01 00:00:00";
        const char* sHasta = "2099-12-31 00:00:00";
    };
    void Tarifas(std::initializer_list<Tarifa> tarifas)
    {
        for (const Tarifa& t : tarifas)
            Sql(QStringLiteral("INSERT INTO PATARIFA (CDMODELO, CDTARIFA, CDTIPTAF, NUMORDEN, RANGOINI, RANGOFIN, "
                               "VIMPORTE, PORCENTJ, FECDESDE, FECHASTA) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"),
                {QString::fromLatin1(t.sModelo), QString::fromLatin1(t.sTarifa), QString::fromLatin1(t.sTipo),
                 t.rangoIni, t.rangoFin, t.importe, t.porcentaje, QString::fromLatin1(t.sDesde),
                 QString::fromLatin1(t.sHasta)});
    }

    void Concepto(const QString& concepto, const QString& filtro, const QString& codigo, const QString& valor,
                  const QString& observacion = QString())
    {
        Sql(QStringLiteral("INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR, DEOBSERV) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {concepto, filtro, codigo, valor, observacion});
    }

    // One row of a table, the columns as the engine holds them.
    void Fila(const QString& tabla, const QVariantMap& columnas)
    {
        QStringList marcas(columnas.size(), QStringLiteral("?"));
        Sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tabla, columnas.keys().join(u", "), marcas.join(u", ")),
            columnas.values());
    }

    // One participant of a declaration (or of the book, without one).
    void Interviniente(const QString& codigo, const QVariant& decl, const QVariant& rol, const QString& nif,
                       const QString& nombre, QVariantMap columnas = {})
    {
        columnas.insert(QStringLiteral("CDINTERVIN"), codigo);
        columnas.insert(QStringLiteral("CDDECLAR"), decl);
        columnas.insert(QStringLiteral("CDROL"), rol);
        columnas.insert(QStringLiteral("DENIF"), nif);
        columnas.insert(QStringLiteral("DENOMBRE"), nombre);
        Fila(QStringLiteral("PAINTERVIN"), columnas);
    }

    // A new declaration dated 15/06/2021, saved, not yet loaded again.
    QString NuevaDeclaracion(CMiltra& doc)
    {
        EXPECT_TRUE(doc.NuevosDatos(QStringLiteral("15"), QStringLiteral("06"), QStringLiteral("2021"), QString()));
        EXPECT_TRUE(doc.SalvarDatos());
        return doc.GetCodDeclar();
    }

    CBaseDatosPrueba bd;
    CAppGrabadora app;
};
