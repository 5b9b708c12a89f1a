#pragma once

#include "sorvikprueba.h"

#include "casillasmapa.h"
#include "form650/liquidacionsorvik.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"

#include <QMap>
#include <QMdiArea>
#include <QSet>

// The tariff fixture of page 1: the scale SYD in three bands, the
// coefficients of group II by wealth bracket, a 99 % bonus for group II, and
// the taxpayer "12345678Z" of group II in bracket "Tramo2".
class CLiquidacionTest : public CSorvikTest
{
protected:
    CLiquidacionTest()
    {
        Tarifas({{"SYD", "ESCALA", 1, 0.0, 9999.99, 0.0, 8.0},
                 {"SYD", "ESCALA", 2, 10000.0, 49999.99, 800.0, 10.0},
                 {"SYD", "ESCALA", 3, 50000.0, 99999999.99, 4800.0, 20.0},
                 {"GR2", "RANGO", 1, 1, 1, {}, 1.0},
                 {"GR2", "RANGO", 2, 2, 2, {}, 1.05},
                 {"BG2", "PORCENTAJE", 1, {}, {}, {}, 99.0}});
        doc.NuevosDatos();
        Contribuyente(QStringLiteral("Tramo2"));
        c.m_textos[1] = QStringLiteral("12345678Z");
        c.m_textos[2] = QStringLiteral("GARCIA#LOPEZ#ANA");
        c.m_textos[27] = QStringLiteral("15/03/2021");
        c.m_textos[116] = QStringLiteral("0,00");
    }

    void Contribuyente(const QString& sTramo)
    {
        Sql(QStringLiteral("DELETE FROM PAINTERVIN"));
        Interviniente("000000001", doc.GetCodDeclar(), CONST_ROL_SUJETO_PASIVO, "12345678Z", "GARCIA#LOPEZ#ANA",
                      {{"CDGRUPO", "II"}, {"CDPARENT", "HI"}, {"DEPATRIMON", sTramo}, {"CDTITSUC", "H"}});
    }

    void Poner(std::initializer_list<std::pair<int, const char*>> valores)
    {
        for (const auto& [n, s] : valores)
            c.m_textos[n] = QString::fromUtf8(s);
    }
    QString T(int n) const { return c.Texto(n); }

    CSorvik doc;
    CCasillasMapa c{doc, &CLiquidacionSorvik::DecimalesCasilla};
    CLiquidacionSorvik liq{doc, c};
};

// The MDI area of the form windows. A fixture lists it before the document,
// so that the document takes its page views out of the windows first.
struct CAreaPrueba
{
    QMdiArea area;
};
