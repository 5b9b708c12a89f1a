#pragma once

#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "database/dao/daodatabase.h"
#include "form620/cavreldoc.h"

#include <QApplication>
#include <QFocusEvent>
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

// The focus arriving at a control, or leaving it, as the page sees it. The
// amounts' handlers run once the edit has written its number: the events
// queued meanwhile are delivered.
inline void Entrar(QWidget* pControl)
{
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(pControl, &e);
}
inline void Salir(QWidget* pControl)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(pControl, &e);
    QApplication::processEvents();
}

// The document with its page store in reach and a fixed today.
class CCavrel : public CCavrelDoc
{
public:
    using CCavrelDoc::GetPagina;
    using CCavrelDoc::ValidarFecha;
    using CCavrelDoc::ValidarFechaMatriculacion;
    using CCavrelDoc::CambiarVista;
    // As after the generation of its self-assessment.
    void Generada() { SetEstado(QStringLiteral("1")); }
    QDateTime Ahora() const override { return QDateTime(QDate(2008, 3, 7), QTime(10, 30)); }
};

// A fresh user database on a recording host. The valuation tables start
// empty: the tests write their own rows.
class CCavrelTest : public ::testing::Test
{
protected:
    CCavrelTest()
    {
        app.m_pDB = &bd.db();
        Sql(QStringLiteral("DELETE FROM PATARIFA"));
    }

    int Sql(const QString& sql, const QVariantList& valores = {}) { return bd.Sql(sql, valores); }
    QString Valor(const QString& sql, const QVariantList& valores = {}) { return bd.Valor(sql, valores); }
    void Fila(const QString& tabla, const QStringList& columnas, const QVariantList& valores)
    {
        bd.Fila(tabla, columnas, valores);
    }

    // One tariff row, in force through 2000 to 2099 unless told.
    struct Tarifa
    {
        const char* sTarifa;
        const char* sTipo = "PORCENTAJE";
        QVariant porcentaje = {};
        QVariant importe = {};
        QVariant rangoIni = {};
        QVariant rangoFin = {};
        const char* sDesde = "2000-01-01 00:00:00";
        QVariant hasta = QStringLiteral("2099-12-31 00:00:00");
        const char* sModelo = "620A1";
        int nOrden = 1;
    };
    void Tarifas(std::initializer_list<Tarifa> tarifas)
    {
        for (const Tarifa& t : tarifas)
            Fila(QStringLiteral("PATARIFA"),
                 {"CDMODELO", "CDTARIFA", "CDTIPTAF", "NUMORDEN", "RANGOINI", "RANGOFIN", "VIMPORTE", "PORCENTJ",
                  "FECDESDE", "FECHASTA"},
                 {QString::fromLatin1(t.sModelo), QString::fromLatin1(t.sTarifa), QString::fromLatin1(t.sTipo),
                  t.nOrden, t.rangoIni, t.rangoFin, t.importe, t.porcentaje, QString::fromLatin1(t.sDesde), t.hasta});
    }

    // One participant row of a declaration; further columns as the engine
    // holds them.
    void Interviniente(const QString& codigo, const QVariant& decl, const QVariant& rol, const QString& nif,
                       const QString& nombre, const QVariantMap& columnas = {})
    {
        QStringList nombres{"CDINTERVIN", "CDDECLAR", "CDROL", "DENIF", "DENOMBRE"};
        QVariantList valores{codigo, decl, rol, nif, nombre};
        for (auto it = columnas.constBegin(); it != columnas.constEnd(); ++it) {
            nombres << it.key();
            valores << it.value();
        }
        Fila(QStringLiteral("PAINTERVIN"), nombres, valores);
    }

    void Concepto(const QString& concepto, const QString& filtro, const QString& codigo, const QString& valor)
    {
        Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR"},
             {concepto, filtro, codigo, valor});
    }

    // A brand (or maker) of a type letter, a catalogue model and its
    // first-year value, in force through 2000 to 2099.
    void Marca(const QString& tipo, const QString& codigo, const QString& nombre)
    {
        Fila(QStringLiteral("PATIPVEH"), {"TIPVEHIC", "CDMARCA", "DSMARCA", "FECDESDE", "FECHASTA"},
             {tipo, codigo, nombre, kDesde, kHasta});
    }
    void ModeloTurismo(const QString& tipo, const QString& marca, const QString& codigo, const QString& nombre,
                       double dCilindrada = 1598, double dPotencia = 11.5)
    {
        Fila(QStringLiteral("PATECAUT"),
             {"CDMARVEH", "CDMODVEH", "DSMODVEH", "ICLAVEHI", "VCILINDR", "DSTECNIC", "VPOTFISC", "FECDESDE",
              "FECHASTA"},
             {marca, codigo, nombre, tipo, dCilindrada, QStringLiteral("técnica"), dPotencia, kDesde, kHasta});
    }
    void ModeloBarco(const QString& tipo, const QString& fabricante, const QString& codigo, const QString& nombre)
    {
        Fila(QStringLiteral("PATECEMB"),
             {"CDMARVEH", "CDMODVEH", "DSMODVEH", "CDTIPO", "VESLORA", "VMANGA", "CDCASCO", "VMETVELA", "FECDESDE",
              "FECHASTA"},
             {fabricante, codigo, nombre, tipo, 7.5, 2.5, QStringLiteral("P"), 12, kDesde, kHasta});
    }
    void Precio(const QString& tipo, const QString& marca, const QString& modelo, double dValor,
                const QVariant& desde = kDesde, const QVariant& hasta = kHasta)
    {
        Fila(QStringLiteral("PAPREVEH"), {"ITIPVEH4", "CDMARVEH", "CDMODVEH", "VPREVEHI", "FDESDE", "FHASTA"},
             {tipo, marca, modelo, dValor, desde, hasta});
    }

    // The code lists the payload and the batch records name: an office,
    // two municipalities, a legal ground, a catalogue car and a boat.
    void ListasDeEjemplo()
    {
        Concepto(QStringLiteral("OL"), QString(), QStringLiteral("OF1"), QStringLiteral("OFICINA UNO"));
        Concepto(QStringLiteral("MUN"), QStringLiteral("28"), QStringLiteral("079"), QStringLiteral("CIUDAD"));
        Concepto(QStringLiteral("MUN"), QStringLiteral("45"), QStringLiteral("168"), QStringLiteral("TALAVERA"));
        Fila(QStringLiteral("PA_FUNDAMENTOS"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR", "ITBAJA"},
             {QStringLiteral("FEX"), QStringLiteral("620"), QStringLiteral("F01"), QStringLiteral("ART 45"),
              QStringLiteral("N")});
        Marca(QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("SEAT"));
        ModeloTurismo(QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("IBZ"), QStringLiteral("IBIZA"));
        Marca(QStringLiteral("G"), QStringLiteral("BEN"), QStringLiteral("BENETEAU"));
        Precio(QStringLiteral("G"), QStringLiteral("BEN"), QStringLiteral("F25"), 30000.0);
        ModeloBarco(QStringLiteral("G"), QStringLiteral("BEN"), QStringLiteral("F25"), QStringLiteral("FIRST 25"));
    }

    static inline const QString kDesde = QStringLiteral("2000-01-01 00:00:00");
    static inline const QString kHasta = QStringLiteral("2099-12-31 00:00:00");

    CBaseDatosPrueba bd;
    CAppGrabadora app;
};
