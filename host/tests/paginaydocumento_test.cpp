// Declarations of each form filled in the program and then changed in their
// stored rows (an impossible or empty date, an empty mandatory box, a stale
// amount or total, amounts at a band's edges, a value past the digits a page
// types, a code no list holds): opened from those same rows with the page in
// the program's window and without a window, the declaration gives the same
// findings and the same symbols, and a save that changes nothing stores the
// same rows on both paths, whichever pages were shown.
#include "rellenoformas.h"

#include "document/tesaldoc.h"

#include <gtest/gtest.h>

namespace {

struct stCaso
{
    const char* szNombre;
    const char* szBiblioteca;
    void (*rellenar)(CFormaRellenada& prueba);
    QList<stCambio> cambios;
    // Every page shown in turn before each save with its page, as before
    // the first.
    bool bRecorrida = false;
};

void PrintTo(const stCaso& caso, std::ostream* os)
{
    *os << caso.szNombre;
}

QStringList Hallazgos(const QList<CTesalDoc::stError>& aErrores)
{
    QStringList aHallazgos;
    for (const CTesalDoc::stError& e : aErrores)
        aHallazgos << QStringLiteral("%1 %2 %3 %4").arg(e.sCodigo).arg(e.nCasilla).arg(e.nPagina).arg(e.sTipo);
    aHallazgos.sort();
    return aHallazgos;
}

std::string Lineas(const QStringList& aLineas)
{
    return aLineas.join(u'\n').toStdString();
}

// Each page's symbol as printing draws it: shared boxes replicated first.
QStringList Simbolos(CTesalDoc& doc)
{
    doc.ReplicarSinModificar();
    QStringList aSimbolos;
    for (int n = 0; n < doc.GetNumPaginas(); ++n)
        aSimbolos << QStringLiteral("%1: %2").arg(n).arg(doc.GenerarCodigoPDF417(n));
    return aSimbolos;
}

struct PaginaYDocumento : ::testing::TestWithParam<stCaso>, CFormaRellenada
{
    PaginaYDocumento()
        : CFormaRellenada(GetParam().szBiblioteca)
    {
    }
};

} // namespace

TEST_P(PaginaYDocumento, HallanImprimenYGuardanLoMismo)
{
    const stCaso& caso = GetParam();
    const QString sCodigo = NuevaGuardada(caso.rellenar);
    ASSERT_FALSE(sCodigo.isEmpty());
    ASSERT_TRUE(CerrarVentana(Ventanas(*ventana).first()));
    for (const stCambio& c : caso.cambios)
        Cambiar(sCodigo, c);
    const QStringList guardadas = bd.FilasDeclaracion(sCodigo);
    Apartar(sCodigo);

    // Without a window.
    QStringList aSinPagina, aSimbolosSinPagina, aSalvadasSinPagina;
    {
        std::unique_ptr<CTesalDoc> pSola(modelos.first().pModulo->CrearModelo());
        ASSERT_TRUE(pSola->CargarDatos(sCodigo, true, false));
        aSimbolosSinPagina = Simbolos(*pSola);
        EXPECT_TRUE(pSola->SalvarDatos());
        aSalvadasSinPagina = bd.FilasDeclaracion(sCodigo);
        pSola->ReplicarSinModificar();
        QList<CTesalDoc::stError> aErrores;
        pSola->Validar(aErrores);
        aSinPagina = Hallazgos(aErrores);
    }
    Restaurar(sCodigo);
    ASSERT_EQ(Lineas(Diferencias(guardadas, bd.FilasDeclaracion(sCodigo))), "");

    // With its page in the program's window.
    ASSERT_TRUE(AbrirDeLaLista(*ventana, sCodigo));
    if (caso.bRecorrida)
        RecorrerPaginas();
    const QStringList aSimbolosConPagina = Simbolos(*Doc());
    Accion("Guardar")->trigger();
    // "falta" a row the save without a window stores, "sobra" one it does
    // not.
    EXPECT_EQ(Lineas(Diferencias(aSalvadasSinPagina, bd.FilasDeclaracion(sCodigo))), "");
    QList<CTesalDoc::stError> aErrores;
    Doc()->ReplicarSinModificar();
    Doc()->Validar(aErrores);
    const QStringList aConPagina = Hallazgos(aErrores);

    EXPECT_EQ(Lineas(aConPagina), Lineas(aSinPagina));
    EXPECT_EQ(Lineas(aSimbolosConPagina), Lineas(aSimbolosSinPagina));
}

namespace {

// An office of the code list that the territorial codes leave out, while
// they give one to another office.
const stCambio kCodTerrDeOtraOficina =
    Sentencia("INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR) VALUES ('COT', NULL, 'X02', '12345')");

// Form 660 with two heirs, or with six over two annex-1 pages, every page
// shown before its first save as a user who checks them does.
void Rellenar660ConDos(CFormaRellenada& t)
{
    Rellenar660(t, 2);
    t.RecorrerPaginas();
}
void Rellenar660ConSeis(CFormaRellenada& t)
{
    Rellenar660(t, 6);
    t.RecorrerPaginas();
}

// Form 601 with a notarial document, every page shown before its first
// save.
void RellenarNotarial601ConLasPaginasVistas(CFormaRellenada& t)
{
    RellenarNotarial601(t);
    t.RecorrerPaginas();
}

// A case of form 660: every page shown again before each save with its
// page.
stCaso Caso660(const char* szNombre, void (*rellenar)(CFormaRellenada&), QList<stCambio> cambios)
{
    stCaso caso{szNombre, "libPelvan.so", rellenar, std::move(cambios)};
    caso.bRecorrida = true;
    return caso;
}

// Form 660's declaration of the public document: the notary by name and a
// code the notaries' list does not hold, the protocol, and the document
// date `szFecha`.
QList<stCambio> DocumentoPublico660(const char* szFecha)
{
    return {{174, "N"}, {175, "S"}, {168, "LÓPEZ PEÑA"}, {186, "ANA"}, {169, "2021"}, {170, "123"}, {184, "9999"},
            {9999, szFecha}};
}

const stCambio kSucesionDeCuotasTecleadas = SucesionDeCuotasTecleadas660();

// Form 660 in the succession without a will whose reductions stay as
// stored: the first heir's reduction for the habitual home, `szReduccion`
// inserting its row, shown on annex 7 once opened.
QList<stCambio> ReduccionVivienda660(const char* szReduccion)
{
    return {kSucesionDeCuotasTecleadas, {188, "06"}, Sentencia(szReduccion)};
}
// The limit of that reduction at the accrual date, and a cent more.
const char* const kViviendaEnElLimite =
    "INSERT INTO FUBIERBF (CDDECLAR, NUMORDEN, DENIFSUJPASIVO, DEDESC, DEVALRED, CDCLAVE) "
    "VALUES (?, 1, '11111111H', '01', 122606.47, 0)";
const char* const kViviendaPasaDelLimite =
    "INSERT INTO FUBIERBF (CDDECLAR, NUMORDEN, DENIFSUJPASIVO, DEDESC, DEVALRED, CDCLAVE) "
    "VALUES (?, 1, '11111111H', '01', 122606.48, 0)";

const stCaso kCasos[] = {
    // Form 650.
    {"Sorvik", "libSorvik.so", &Rellenar650, {}},
    {"Sorvik_DevengoImposible", "libSorvik.so", &Rellenar650, {{27, "29/02/2023"}}},
    {"Sorvik_SinDevengo", "libSorvik.so", &Rellenar650, {{27, nullptr}}},
    {"Sorvik_FinPrimerTramo", "libSorvik.so", [](CFormaRellenada& t) { Heredero650(t, "7.993,45"); }, {}},
    {"Sorvik_InicioSegundoTramo", "libSorvik.so", [](CFormaRellenada& t) { Heredero650(t, "7.993,46"); }, {}},
    {"Sorvik_InicioUltimoTramo", "libSorvik.so", [](CFormaRellenada& t) { Heredero650(t, "797.555,08"); }, {}},
    {"Sorvik_TeoricaEnCasoGeneral", "libSorvik.so", [](CFormaRellenada& t) { Heredero650(t, "20.000,00"); },
     {{49, "30.000,00"}}},
    {"Sorvik_OficinaDesconocida", "libSorvik.so", &Rellenar650, {{0, "99999"}}},
    {"Sorvik_OficinaSinCodTerr", "libSorvik.so", &Rellenar650, {{0, "X01"}, kCodTerrDeOtraOficina}},
    // A taxable base past the twelve digits page 1 types.
    {"Sorvik_BaseDeDoceCifras", "libSorvik.so", &RellenarGenerable650, BaseDeDoceCifras650()},
    // Form 651.
    {"Miltra", "libMiltra.so", &Rellenar651, {}},
    {"Miltra_FechaImposible", "libMiltra.so", &Rellenar651, {{35, "29/02/2023"}}},
    {"Miltra_SinFecha", "libMiltra.so", &Rellenar651, {{35, nullptr}}},
    {"Miltra_SinOficina", "libMiltra.so", &Rellenar651, {{0, nullptr}}},
    {"Miltra_OficinaDesconocida", "libMiltra.so", &Rellenar651, {{0, "99999"}}},
    {"Miltra_OficinaSinCodTerr", "libMiltra.so", &Rellenar651, {kCodTerrDeOtraOficina}},
    {"Miltra_FinSegundoTramo", "libMiltra.so", [](CFormaRellenada& t) { RellenarDonacion651(t, "16480,90"); }, {}},
    {"Miltra_InicioTercerTramo", "libMiltra.so", [](CFormaRellenada& t) { RellenarDonacion651(t, "16480,91"); },
     {}},
    // Amounts and notary data the page does not show again as stored.
    {"Miltra_ValorRealViejo", "libMiltra.so", &Rellenar651, {{47, "25.000,00"}}},
    {"Miltra_CargasSinDeudas", "libMiltra.so", &Rellenar651, CargasSinDeudas651()},
    {"Miltra_TeoricaEnPlenoDominio", "libMiltra.so", &Rellenar651, {{56, "30.000,00"}, {60, "12,00"}}},
    {"Miltra_NotarioEnDocumentoPrivado", "libMiltra.so", &Rellenar651, {{416, "1234"}}},
    {"Miltra_NotarioDesconocido", "libMiltra.so", &Rellenar651,
     {{288, "N"}, {289, "S"}, {300, "LÓPEZ PEÑA"}, {422, "ANA"}, {302, "123"}, {301, "2023"}, {417, "N"},
      {416, "9999"}}},
    // Form 620.
    {"Cavrel", "libCavrel.so", &Rellenar620, {}},
    {"Cavrel_DevengoImposible", "libCavrel.so", &Rellenar620, {{5, "29/02/2023"}}},
    {"Cavrel_SinDevengo", "libCavrel.so", &Rellenar620, {{5, nullptr}}},
    {"Cavrel_SinLugarDeFirma", "libCavrel.so", &Rellenar620, {{110, nullptr}}},
    {"Cavrel_BarcoEnUnVehiculo", "libCavrel.so", &Rellenar620, {{61, "BENETEAU"}}},
    {"Cavrel_TipoDesconocido", "libCavrel.so", &Rellenar620, {{53, "Z"}, {530, "Z"}}},
    {"Cavrel_OficinaDesconocida", "libCavrel.so", &Rellenar620, {{0, "99999"}}},
    {"Cavrel_OficinaSinCodTerr", "libCavrel.so", &Rellenar620, {{0, "X01"}, kCodTerrDeOtraOficina}},
    {"Cavrel_ExentoConFundamentoDesconocido", "libCavrel.so", &Rellenar620, {{90, "S"}, {92, "ZZ"}}},
    // The vehicle valued from the tables, marked as imported, with a rate
    // not in force, and with no percentage by age for its age.
    {"Cavrel_Importada", "libCavrel.so", &RellenarGenerable620ConListas, {{8, "S"}}},
    {"Cavrel_TipoQueNoRige", "libCavrel.so", &RellenarGenerable620ConListas, {{96, "100,00"}}},
    {"Cavrel_SinPorcentajeDeSuAntiguedad", "libCavrel.so", &RellenarGenerable620ConListas,
     SinPorcentajeDeSuAntiguedad620()},
    // Form 601.
    {"Dorsen", "libDorsen.so", &Rellenar601, {}},
    {"Dorsen_DevengoImposible", "libDorsen.so", &Rellenar601, {{31, "29/02/2023"}}},
    {"Dorsen_SinDevengo", "libDorsen.so", &Rellenar601, {{31, nullptr}}},
    {"Dorsen_SinConcepto", "libDorsen.so", &Rellenar601, {{38, nullptr}}},
    {"Dorsen_NotarioNuevo", "libDorsen.so", &Rellenar601,
     {{33, "S"}, {34, "N"}, {35, "N"}, {39, "LÓPEZ PEÑA"}, {994, "ANA"}, {40, "9999", "000"}, {41, "123"},
      {852, "01/03/2024"}, {907, "2024"}}},
    {"Dorsen_PrimeraLiquidacionSinComplementaria", "libDorsen.so", &Rellenar601, {{910, "6011234567890"}}},
    {"Dorsen_ExpresionDesconocida", "libDorsen.so", &Rellenar601, {{37, "ZZ9"}}},
    {"Dorsen_OficinaDesconocida", "libDorsen.so", &Rellenar601, {{0, "99999"}}},
    {"Dorsen_OficinaSinCodTerr", "libDorsen.so", &Rellenar601, {kCodTerrDeOtraOficina}},
    {"Dorsen_BonificacionSinExpresion", "libDorsen.so", &Rellenar601, BonificacionSinExpresion601()},
    // A notarial document, whose notary the second taxpayer's page keeps
    // too, first saved with that page not shown and shown; and its date not
    // a date.
    {"Dorsen_Notarial", "libDorsen.so", &RellenarNotarial601, {}},
    {"Dorsen_NotarialConLasPaginasVistas", "libDorsen.so", &RellenarNotarial601ConLasPaginasVistas, {}},
    {"Dorsen_FechaDelDocumentoImposible", "libDorsen.so", &RellenarNotarial601, {{852, "29/02/2023"}}},
    // Form 660.
    Caso660("Pelvan", &Rellenar660ConDos, {}),
    Caso660("Pelvan_SeisHerederos", &Rellenar660ConSeis, {}),
    Caso660("Pelvan_DevengoImposible", &Rellenar660ConDos, {{0, "29/02/2023"}}),
    Caso660("Pelvan_SinDevengo", &Rellenar660ConDos, {{0, nullptr}}),
    Caso660("Pelvan_PublicoAntesDelDevengo", &Rellenar660ConDos, DocumentoPublico660("01/03/2021")),
    Caso660("Pelvan_PublicoConFechaImposible", &Rellenar660ConDos, DocumentoPublico660("31/04/2021")),
    Caso660("Pelvan_PublicoSinFecha", &Rellenar660ConDos, DocumentoPublico660(nullptr)),
    Caso660("Pelvan_PublicoSinNotario", &Rellenar660ConDos, {{174, "N"}, {175, "S"}}),
    Caso660("Pelvan_SinDocumento", &Rellenar660ConDos, {{174, "N"}, {175, "N"}}),
    Caso660("Pelvan_TestamentoSinMarcar", &Rellenar660ConDos, {{171, "N"}, {173, "N"}}),
    // The parties' boxes are rebuilt from the participants on opening.
    Caso660("Pelvan_SinCausante", &Rellenar660ConDos,
            {Sentencia("DELETE FROM PAINTERVIN WHERE CDDECLAR = ? AND CDROL = 'Causante'")}),
    Caso660("Pelvan_SinPresentador", &Rellenar660ConDos,
            {Sentencia("DELETE FROM PAINTERVIN WHERE CDDECLAR = ? AND CDROL = 'Presentador'")}),
    // An office the list of municipalities does not give.
    Caso660("Pelvan_OficinaDesconocida", &Rellenar660ConDos, {{90, "99999"}}),
    // Outside a succession whose shares are typed, the share values follow
    // the percentages.
    Caso660("Pelvan_PorcentajesPasanDeCien", &Rellenar660ConDos, {{1948, "50,009"}}),
    Caso660("Pelvan_PorcentajesNoLlegan", &Rellenar660ConDos, {{1948, "49,991"}}),
    Caso660("Pelvan_PorcentajesSinSucesion", &Rellenar660ConDos,
            {Sentencia("UPDATE FUCARSUC SET CDTIPSUC = '000' WHERE CDDECLAR = ?"), {188, "00"}}),
    Caso660("Pelvan_PorcentajesTecleados", &Rellenar660ConDos,
            {kSucesionDeCuotasTecleadas, {188, "06"}, {1948, "33,33"}, {1947, "54.378,56"}, {1942, "54.378,56"},
             {1938, "66,67"}, {1937, "108.773,44"}, {1932, "108.773,44"}}),
    // The share values 0,15 and 0,16 above the estate to share.
    Caso660("Pelvan_CuotasTecleadasEnElLimite", &Rellenar660ConDos,
            CuotasTecleadas660("81.576,15", "50,0000919")),
    Caso660("Pelvan_CuotasTecleadasPasanDelCaudal", &Rellenar660ConDos,
            CuotasTecleadas660("81.576,16", "50,0000981")),
    Caso660("Pelvan_ViviendaHabitualEnElLimite", &Rellenar660ConDos, ReduccionVivienda660(kViviendaEnElLimite)),
    Caso660("Pelvan_ViviendaHabitualPasaDelLimite", &Rellenar660ConDos,
            ReduccionVivienda660(kViviendaPasaDelLimite)),
    Caso660("Pelvan_HerederoSinCuota", &Rellenar660ConDos, {{1948, nullptr}, {1947, nullptr}}),
    Caso660("Pelvan_HerederoSinCuotaEnLiquidacionParcial", &Rellenar660ConDos,
            {{183, "P"}, {1948, nullptr}, {1947, nullptr}}),
    // An estate beyond the digits the page's amounts are typed with.
    Caso660("Pelvan_CuentaDeOnceCifras", &Rellenar660ConDos,
            {Sentencia("UPDATE FUBIECB SET DEVALDEC = 99999999999.99 WHERE CDDECLAR = ?")}),
    // Declarations of the kinds that are not recomputed: a reference of a
    // year before the accrual date, and one that may have prescribed.
    Caso660("Pelvan_ReferenciaDeOtroAnio", &Rellenar660ConDos, {{8754, "2"}, {91, "ABC2019XXXXXXX"}}),
    Caso660("Pelvan_Prescrita", &Rellenar660ConDos, {{8754, "3"}}),
    // A stale fifth heir on annex 10, whom annex 1 does not name.
    Caso660("Pelvan_QuintoHerederoSinAdquisicion", &Rellenar660ConDos,
            {{1910, "99999999R"}, {1909, "RUIZ PAZ, ANA"}}),
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Formas, PaginaYDocumento, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.szNombre); });
