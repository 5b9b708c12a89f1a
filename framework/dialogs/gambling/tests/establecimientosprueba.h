#pragma once

#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "dialogosprueba.h"
#include "manejoventana.h"

#include "dialogs/gambling/mtoestablecimientosdlg.h"
#include "foundation/textos.h"
#include "view/listas/listagrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Texts read as texts in the failure messages.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

// The window with the steps its tests reach.
class CVentanaEstablecimientos : public CMtoEstablecimientosDlg
{
public:
    using CMtoEstablecimientosDlg::CMtoEstablecimientosDlg;
    using CMtoEstablecimientosDlg::m_nModoEdicion;
};

// A user database with the region's municipalities and two local types, a
// recording host, establishment rows written by the tests, and the window's
// controls driven as the user drives them.
class CEstablecimientosTest : public ::testing::Test
{
protected:
    using Dlg = CMtoEstablecimientosDlg;

    CEstablecimientosTest()
    {
        app.m_pDB = &bd.db();
        Concepto(QStringLiteral("MUN"), QStringLiteral("28"), QStringLiteral("079"), QStringLiteral("VARDEL"));
        Concepto(QStringLiteral("MUN"), QStringLiteral("28"), QStringLiteral("005"), QStringLiteral("ALCOLEA"));
        Concepto(QStringLiteral("LOC"), QString(), QStringLiteral("BI"), QStringLiteral("SALA DE BINGO"));
        Concepto(QStringLiteral("LOC"), QString(), QStringLiteral("HO"), QStringLiteral("HOSTELERIA"));
    }

    int Sql(const QString& sql, const QVariantList& valores = {}) { return bd.db().Execute(sql, valores); }

    void Concepto(const QString& concepto, const QString& filtro, const QString& codigo, const QString& valor)
    {
        Sql(QStringLiteral("INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR) VALUES (?, ?, ?, ?)"),
            {concepto, filtro.isEmpty() ? QVariant() : QVariant(filtro), codigo, valor});
    }

    // A complete establishment in Vardel; `decl` null for a book row.
    void Establecimiento(const QString& codigo, const QVariant& decl, const QString& tipo, const QString& local,
                         const QString& nombre, const QString& numero = QStringLiteral("3"),
                         const QVariant& sello = QStringLiteral("2024-01-01 10:00:00"))
    {
        Sql(QStringLiteral("INSERT INTO FUESTABLECIMIENTOS (CDESTABL, CDDECLAR, CDTIPO, DENUMLOCAL, DENOMBRE, "
                           "CDSIGLAS, CDPROVIN, CDMUNICI, DENOMVIA, DENUMERO, DEESCALE, DEPISO, DEPUERTA, DECODPOS, "
                           "DETLF, FETIMESTAMP) VALUES (?, ?, ?, ?, ?, 'CL', '28', '005', 'MAYOR', ?, 'A', '2', "
                           "'B', '28010', '910000000', ?)"),
            {codigo, decl, tipo, local, nombre, numero, sello});
    }

    // A column of the row with that code, as the engine holds it.
    QVariant Columna(const QString& codigo, const QString& columna)
    {
        QSqlQuery q = bd.db().Consultar(
            QStringLiteral("SELECT %1 FROM FUESTABLECIMIENTOS WHERE CDESTABL = ?").arg(columna), {codigo});
        return q.next() ? q.value(0) : QVariant(QStringLiteral("<sin fila>"));
    }

    // The rows as "code declaration type local name", in code order.
    QStringList Tabla()
    {
        QStringList filas;
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT CDESTABL, CDDECLAR, CDTIPO, DENUMLOCAL, DENOMBRE "
                                                       "FROM FUESTABLECIMIENTOS ORDER BY CDESTABL"),
                                        {});
        while (q.next()) {
            filas << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(q.value(0).toString(), q.isNull(1) ? QStringLiteral("-") : q.value(1).toString(),
                              q.value(2).toString(), q.value(3).toString(), q.value(4).toString());
        }
        return filas;
    }

    QStringList Textos() const
    {
        QStringList textos;
        for (const CAppGrabadora::Mensaje& m : app.m_mensajes)
            textos << m.texto;
        return textos;
    }

    // The window as a gambling form opens it, after its opening steps.
    std::unique_ptr<CVentanaEstablecimientos> Ventana(const QString& decl = QStringLiteral("D1"),
                                                      bool bEditable = true,
                                                      const QString& modelo = QStringLiteral("050A1"))
    {
        auto v = std::make_unique<CVentanaEstablecimientos>(bEditable, modelo, decl);
        v->OnInitDialog();
        return v;
    }

    // Fills the whole form as the user does, after Añadir or Modificar.
    static void Formulario(const QWidget& v, const QString& tipo = QStringLiteral("HOSTELERIA"),
                           const QString& local = QStringLiteral("12"),
                           const QString& nombre = QStringLiteral("BAR SOL"))
    {
        Elegir(v, Dlg::IDC_TIPO_LOCAL, tipo);
        Escribir(v, Dlg::IDC_NUM_LOCAL, local);
        Escribir(v, Dlg::IDC_NOMBRE, nombre);
        Elegir(v, Dlg::IDC_SIGLAS, QStringLiteral("Calle"));
        Escribir(v, Dlg::IDC_NOMBRE_VIA, QStringLiteral("PEZ"));
        Escribir(v, Dlg::IDC_NUMERO, QStringLiteral("7"));
        Elegir(v, Dlg::IDC_MUNICIPIO, QStringLiteral("VARDEL"));
        Escribir(v, Dlg::IDC_CODPOSTAL, QStringLiteral("28001"));
    }

    CBaseDatosPrueba bd;
    CAppGrabadora app;
};
