#pragma once

#include "cavrelprueba.h"

// The valuation tables a first page is filled against: a SEAT IBIZA of
// type "A" (1.598 cc, power 12,5) worth 20.000,00 when new, a BENETEAU
// FIRST 25 boat worth 30.000,00 with diesel engines at 20,00 per unit of
// power, the age scale of type "A" (100, 84, 50 and 40 % in the years from
// 0, 1, 2 and 3) and the general rate "TIP" of 4 %.
class CTablasCavrelTest : public CCavrelTest
{
protected:
    // Two of the shipped means of transport.
    static inline const QString kTurismo = QStringLiteral("Vehículo valorado por marca y modelo (A)");
    static inline const QString kPorCilindrada = QStringLiteral("Vehículo valorado por cilindrada (C)");

    CTablasCavrelTest()
    {
        Tarifas({
            {"A", "RANGO", 100, {}, 0, 1},
            {"A", "RANGO", 84, {}, 1, 2},
            {"A", "RANGO", 50, {}, 2, 3},
            {"A", "RANGO", 40, {}, 3, 99},
            {"G", "RANGO", 100, {}, 0, 99},
            {"TIP", "PORCENTAJE", 4},
            {"DIB", "IMPORTE", {}, 20},
            {"DIF", "IMPORTE", {}, 8},
        });
        Marca(QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("SEAT"));
        ModeloTurismo(QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("IBZ"), QStringLiteral("IBIZA"), 1598,
                      12.5);
        Precio(QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("IBZ"), 20000.0);
        Marca(QStringLiteral("G"), QStringLiteral("BEN"), QStringLiteral("BENETEAU"));
        ModeloBarco(QStringLiteral("G"), QStringLiteral("BEN"), QStringLiteral("F25"), QStringLiteral("FIRST 25"));
        Precio(QStringLiteral("G"), QStringLiteral("BEN"), QStringLiteral("F25"), 30000.0);
        Fila(QStringLiteral("PA_FUNDAMENTOS"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR", "ITBAJA"},
             {QStringLiteral("FEX"), QStringLiteral("620"), QStringLiteral("F01"), QStringLiteral("ART 45"),
              QStringLiteral("N")});
    }

    // A legal warning of a low base, in force from 2000 to 2099.
    void TextoLegal(const QString& sCodigo, const QString& sTexto, int nBloqueo,
                    const QString& sDesde = QStringLiteral("2000-01-01 00:00:00"))
    {
        Fila(QStringLiteral("PATEXTOS"), {"CDCODIGO", "DETEXTO", "ITBLOQUEO", "FECDESDE", "FECHASTA"},
             {sCodigo, sTexto, nBloqueo, sDesde, kHasta});
    }
};
