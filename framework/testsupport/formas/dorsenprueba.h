/*
 * Sets up tests of the 601 document on a database of their own, with a fixed clock and helpers
 * that write the rows a test needs. The constructor clears the form's parameter rows and puts one
 * bonus back; a test then adds its tariffs, starts a declaration with Nueva and fills its boxes.
 * Interviniente, Bien and Filas take the declaration's code from the shared document, so they work
 * on whichever declaration it holds when they are called.
 */
#pragma once

#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "database/dao/daodatabase.h"
#include "form601/dorsendoc.h"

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

// The document with its page store in reach and a fixed today.
class CDorsen : public CDorsenDoc
{
public:
    using CDorsenDoc::GetPagina;
    using CDorsenDoc::SalvarDerechoReal;
    // Two days after the accrual date that Nueva gives, so what is worked out from this clock does
    // not change with the day the tests run.
    QDateTime Ahora() const override { return QDateTime(QDate(2024, 3, 7), QTime(10, 30)); }

    QStringList Tipos() const
    {
        QStringList tipos;
        for (int i = 0; i < GetNumPaginas(); ++i)
            tipos << GetPagina(i).sTipoPag;
        return tipos;
    }
    // Entry i belongs to the same page as entry i of Tipos, so the two lists can be compared side
    // by side.
    QList<int> Recurrencias() const
    {
        QList<int> recurrencias;
        for (int i = 0; i < GetNumPaginas(); ++i)
            recurrencias << GetPagina(i).nCasRec;
        return recurrencias;
    }
};

// A fresh user database on a recording host. The form's parameter rows are
// the test's own: the shipped tariffs, bonuses and grounds of 601 are gone.
class CDorsenTest : public ::testing::Test
{
protected:
    // The members, the document among them, are built before this body runs, so whatever the
    // document reads while being constructed still comes from the rows deleted here.
    CDorsenTest()
    {
        Sql(QStringLiteral("DELETE FROM PATARIFA WHERE CDMODELO = '601A1'"));
        Sql(QStringLiteral("DELETE FROM PACONCOD WHERE CDCONCEP IN ('BON', 'XML-TR-BON')"));
        Sql(QStringLiteral("DELETE FROM PA_FUNDAMENTOS WHERE CDFILTRO = '601'"));
        Sql(QStringLiteral("DELETE FROM PAEXENCIONES"));
        // This has to follow the deletions, since the one on PACONCOD would remove both rows it
        // writes.
        Bonificacion(QStringLiteral("B10"), QStringLiteral("VIVIENDA HABITUAL"), QStringLiteral("***"));
    }

    int Sql(const QString& sql, const QVariantList& valores = {}) { return bd.Sql(sql, valores); }
    QString Valor(const QString& sql, const QVariantList& valores = {}) { return bd.Valor(sql, valores); }
    void Fila(const QString& tabla, const QStringList& columnas, const QVariantList& valores)
    {
        bd.Fila(tabla, columnas, valores);
    }

    // One tariff row of 601A1, in force through 2000 to 2099 unless told.
    struct Tarifa
    {
        // The order of the fields matters, as tests fill them by position: {"T", "PORCENTAJE",
        // 6.0} sets the percentage and leaves the amount and both range ends as null variants.
        const char* sTarifa;
        const char* sTipo = "PORCENTAJE";
        QVariant porcentaje = {};
        QVariant importe = {};
        QVariant rangoIni = {};
        QVariant rangoFin = {};
        // Rows of one tariff all get 1 unless told otherwise, so a tariff in several brackets has
        // to number them itself.
        int nOrden = 1;
        const char* sDesde = "2000-01-01 00:00:00";
        const char* sHasta = "2099-12-31 00:00:00";
    };
    void Tarifas(std::initializer_list<Tarifa> tarifas)
    {
        for (const Tarifa& t : tarifas)
            Fila(QStringLiteral("PATARIFA"),
                 {"CDMODELO", "CDTARIFA", "CDTIPTAF", "NUMORDEN", "RANGOINI", "RANGOFIN", "VIMPORTE", "PORCENTJ",
                  "FECDESDE", "FECHASTA"},
                 {QStringLiteral("601A1"), QString::fromLatin1(t.sTarifa), QString::fromLatin1(t.sTipo), t.nOrden,
                  t.rangoIni, t.rangoFin, t.importe, t.porcentaje, QString::fromLatin1(t.sDesde),
                  QString::fromLatin1(t.sHasta)});
    }

    // A bonus of the family with its shown code (the same) and the
    // expression it belongs to.
    void Bonificacion(const QString& codigo, const QString& texto, const QString& expresion)
    {
        // The two rows differ in filter and in DEOBSERV: for B10 the first has 601 and the
        // expression "***", the second 601A1 and the code B10 again.
        Concepto(QStringLiteral("BON"), QStringLiteral("601"), codigo, texto, expresion);
        Concepto(QStringLiteral("XML-TR-BON"), QStringLiteral("601A1"), codigo, texto, codigo);
    }

    void Concepto(const QString& concepto, const QString& filtro, const QString& codigo, const QString& valor,
                  const QVariant& observacion = {})
    {
        Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR", "DEOBSERV"},
             {concepto, filtro, codigo, valor, observacion});
    }

    void Interviniente(const QString& rol, const QString& nif, int orden, const QVariantMap& columnas = {})
    {
        QStringList nombres{"CDINTERVIN", "CDDECLAR", "CDROL", "DENIF", "DENOMBRE", "NUMORDEN"};
        // The key is made of the role's first three letters and the order: role "ABCDE" with order
        // 2 gives "IABC2". Roles that begin alike need different orders, and as the declaration is
        // not part of the key, a second declaration repeats it for the same role and order.
        QVariantList valores{QStringLiteral("I%1%2").arg(rol.left(3)).arg(orden), doc.GetCodDeclar(), rol, nif,
                             QStringLiteral("APELLIDO1#APELLIDO2#NOMBRE%1").arg(orden), orden};
        // Names and values are appended in pairs to keep both lists aligned. A key that is already
        // among the fixed columns is listed a second time; it does not replace the fixed value.
        for (auto it = columnas.constBegin(); it != columnas.constEnd(); ++it) {
            nombres << it.key();
            valores << it.value();
        }
        Fila(QStringLiteral("PAINTERVIN"), nombres, valores);
    }

    // A row of a property table of the declaration, with its order.
    void Bien(const QString& tabla, int orden, const QVariantMap& columnas)
    {
        // The declaration and order are supplied here, so `columnas` should hold only the other
        // columns of the table.
        QStringList nombres{"CDDECLAR", "NUMORDEN"};
        QVariantList valores{doc.GetCodDeclar(), orden};
        for (auto it = columnas.constBegin(); it != columnas.constEnd(); ++it) {
            nombres << it.key();
            valores << it.value();
        }
        Fila(tabla, nombres, valores);
    }

    int Filas(const QString& tabla)
    {
        // A table name cannot be a bound parameter, so it is put into the text, while the
        // declaration's code is bound.
        return Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDDECLAR = ?").arg(tabla), {doc.GetCodDeclar()})
            .toInt();
    }

    // A new ordinary declaration accrued on 05/03/2024.
    void Nueva(const QString& tipo = QStringLiteral("1"))
    {
        // A failed ASSERT leaves only this helper; the calling test goes on unless it checks for a
        // fatal failure itself.
        ASSERT_TRUE(doc.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2024"), tipo));
    }

    void Casillas(std::initializer_list<std::pair<int, const char*>> casillas, int pagina = 0)
    {
        // Boxes are set in the order listed, so a box given twice is set twice, the later value
        // last.
        for (const auto& [casilla, valor] : casillas)
            doc.SetCasilla(casilla, pagina, QString::fromUtf8(valor));
    }
    QString Casilla(int casilla, int pagina = 0) const { return doc.GetCasilla(casilla, pagina); }

    static QStringList Codigos(const QList<CTesalDoc::stError>& errores)
    {
        // Order and repeats are kept, so a comparison also notices an error reported twice.
        QStringList codigos;
        for (const auto& e : errores)
            codigos << e.sCodigo;
        return codigos;
    }

    CBaseDatosPrueba bd;
    CAppGrabadora app;
    // The document reads the host's database as it is built.
    bool bConectada = (app.m_pDB = &bd.db(), true);
    // Declared last on purpose: members are built in order, so the initializer of bConectada has
    // already given the host its database when this constructor runs. It is also destroyed first,
    // while the host and the database still exist.
    CDorsen doc;
};
