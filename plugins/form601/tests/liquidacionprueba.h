#pragma once

#include "dorsenprueba.h"

#include "casillasmapa.h"
#include "form601/liquidaciondorsen.h"

// Page 1's liquidation over a table of box texts, on a new declaration
// accrued on 05/03/2024 with the expressions CV1 (7 %), CH1, AJ0, AU0 and
// NBA in force, the grounds 19 and 99 and the bonus B09 of NBA at 50 %.
class CLiquidacionDorsenTest : public CDorsenTest
{
protected:
    CLiquidacionDorsenTest()
    {
        // The program's period reaches every date of the tests.
        for (const auto& [sClave, sValor] : {std::pair{"MMFinPVig", "31/12/2099"}, {"MMPVig601", "100"}})
            Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"),
                {QLatin1String(sClave), QLatin1String(sValor)});
        Sql(QStringLiteral("DELETE FROM PA_EXPR_ABREVIADAS WHERE CDMODELO = '601'"));
        for (const char* sExpresion : {"CV1", "CH1", "AJ0", "AU0", "NBA"})
            Fila(QStringLiteral("PA_EXPR_ABREVIADAS"), {"CDMODELO", "CDCODIGO", "DEVALOR"},
                 {QStringLiteral("601"), QLatin1String(sExpresion),
                  QStringLiteral("ACTO ") + QLatin1String(sExpresion)});
        Tarifas({{"CV1", "PORCENTAJE", 7.0}, {"NBA", "PORCENTAJE", 1.0}, {"B09", "PORCENTAJE", 50.0},
                 {"CH1", "PORCENTAJE", 0.0}, {"AJ0", "PORCENTAJE", 0.0},
                 {"AU0", "ESCALA", 0.0, 0.0, 0.0, 999999999.0}});
        Bonificacion(QStringLiteral("B09"), QStringLiteral("PRESTAMO VIVIENDA"), QStringLiteral("NBA"));
        for (const auto& [sCodigo, sTexto] : {std::pair{"19", "EXENCION DEL ARTICULO 19"}, {"99", "NO SUJETO"}})
            Fila(QStringLiteral("PA_FUNDAMENTOS"),
                 {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR", "ITBAJA", "FEDESDE", "FEHASTA"},
                 {QStringLiteral("FEX"), QStringLiteral("601"), QLatin1String(sCodigo), QLatin1String(sTexto),
                  QStringLiteral("N"), QStringLiteral("2000-01-01 00:00:00"), QStringLiteral("2099-12-31 00:00:00")});
        Nueva();
        doc.m_DescFundamento99 = QStringLiteral("NO SUJETO");
        c.m_textos[31] = QStringLiteral("05/03/2024");
        c.m_textos[992] = QStringLiteral("100,00");
    }

    void Poner(std::initializer_list<std::pair<int, const char*>> valores)
    {
        for (const auto& [n, s] : valores)
            c.m_textos[n] = QString::fromUtf8(s);
    }
    QString T(int n) const { return c.Texto(n); }
    // The concept chosen from the list: code, blank, description.
    void Elegir(const char* sExpresion)
    {
        c.m_textos[38] = QLatin1String(sExpresion) + QStringLiteral(" ACTO ") + QLatin1String(sExpresion);
        liq.OnChangeConcepto();
    }
    QStringList Mensajes() const
    {
        QStringList textos;
        for (const auto& m : app.m_mensajes)
            textos << m.texto;
        return textos;
    }

    CCasillasMapa c{doc, &CLiquidacionDorsen::DecimalesCasilla};
    CLiquidacionDorsen liq{doc, c};
};
