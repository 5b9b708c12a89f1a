// Declarations of each form filled in the program and then changed in their
// stored rows (an impossible or empty date, an empty mandatory box, a stale
// amount in a box the case does not use, amounts at a band's edges, a code
// no list holds): opened with the page in the program's window and opened
// without a window, the declaration gives the same findings and the same
// symbols, and a save that changes nothing leaves every stored row as it was.
#include "rellenoformas.h"

#include "document/tesaldoc.h"

#include <gtest/gtest.h>

namespace {

// A change of the stored declaration: the box's rows (every page
// occurrence, or only the one given) take the value, the row of the first
// occurrence is added when there is none, and none removes them; or a
// statement run, with the declaration's code for its "?".
struct stCambio
{
    int nCasilla;
    const char* szValor;
    const char* szOcurrencia = nullptr;
    const char* szSql = nullptr;
};

stCambio Sql(const char* szSql)
{
    return {0, nullptr, nullptr, szSql};
}

struct stCaso
{
    const char* szNombre;
    const char* szBiblioteca;
    void (*rellenar)(CFormaRellenada& prueba);
    QList<stCambio> cambios;
    // Changed amounts that the page computes from others again when it is
    // shown: the declaration is opened with its page and saved first, as a
    // user who opens it leaves it.
    bool bAbiertaAntes = false;
    // Findings that only a declaration without a window gets: its checks
    // of the boxes that the page recomputes as the user types.
    QStringList aSoloSinPagina = {};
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

    void Cambiar(const QString& sCodigo, const stCambio& c)
    {
        if (c.szSql) {
            const QString sSql = QString::fromUtf8(c.szSql);
            bd.Sql(sSql, sSql.contains(u'?') ? QVariantList{sCodigo} : QVariantList{});
            return;
        }
        const QString sCasilla = QString::asprintf("%03d", c.nCasilla);
        QString sDonde = QStringLiteral(" WHERE CDDECLAR = ? AND CDCASILLA = ?");
        QVariantList donde{sCodigo, sCasilla};
        if (c.szOcurrencia) {
            sDonde += QStringLiteral(" AND CDCASREC = ?");
            donde << QString::fromLatin1(c.szOcurrencia);
        }
        if (!c.szValor) {
            bd.Sql(QStringLiteral("DELETE FROM FUDETADE") + sDonde, donde);
            return;
        }
        const QString sValor = QString::fromUtf8(c.szValor);
        // A box the declaration has no row of goes to the occurrence named,
        // or to every occurrence of the page its first box is on.
        if (bd.Sql(QStringLiteral("UPDATE FUDETADE SET DEVALOR = ?") + sDonde, QVariantList{sValor} + donde) == 0) {
            QString sInsercion = QStringLiteral(
                "INSERT INTO FUDETADE (CDDECLAR, CDMODELO, CDCASILLA, CDCASREC, DEVALOR) "
                "SELECT CDDECLAR, CDMODELO, ?, CDCASREC, ? FROM FUDETADE WHERE CDDECLAR = ? AND "
                "CDCASILLA = (SELECT min(CDCASILLA) FROM FUDETADE WHERE CDDECLAR = ?)");
            QVariantList valores{sCasilla, sValor, sCodigo, sCodigo};
            if (c.szOcurrencia) {
                sInsercion += QStringLiteral(" AND CDCASREC = ?");
                valores << QString::fromLatin1(c.szOcurrencia);
            }
            bd.Sql(sInsercion, valores);
        }
    }

    // The declaration's rows of every table that holds it, kept on the
    // test's connection, so that what one path repairs is undone for the
    // other.
    void Apartar(const QString& sCodigo)
    {
        for (const QString& sTabla : CDaoDatabase::TablasEsquema()) {
            if (bd.Valor(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = 'CDDECLAR'"), {sTabla})
                != u"1")
                continue;
            const QString sCopia = QStringLiteral("copia_") + sTabla;
            bd.Sql(
                QStringLiteral("CREATE TEMP TABLE [%1] AS SELECT * FROM [%2] WHERE CDDECLAR = ?").arg(sCopia, sTabla),
                {sCodigo});
            m_aApartadas << sTabla;
        }
    }
    void Restaurar(const QString& sCodigo)
    {
        for (const QString& sTabla : std::as_const(m_aApartadas)) {
            bd.Sql(QStringLiteral("DELETE FROM [%1] WHERE CDDECLAR = ?").arg(sTabla), {sCodigo});
            bd.Sql(QStringLiteral("INSERT INTO [%1] SELECT * FROM [copia_%1]").arg(sTabla));
        }
    }

    QStringList m_aApartadas;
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
    if (caso.bAbiertaAntes) {
        ASSERT_TRUE(AbrirDeLaLista(*ventana, sCodigo));
        if (caso.bRecorrida)
            RecorrerPaginas();
        Accion("Guardar")->trigger();
        ASSERT_TRUE(CerrarVentana(Ventanas(*ventana).first()));
    }
    const QStringList guardadas = bd.FilasDeclaracion(sCodigo);
    Apartar(sCodigo);

    // Without a window.
    QStringList aSinPagina, aSimbolosSinPagina;
    {
        std::unique_ptr<CTesalDoc> pSola(modelos.first().pModulo->CrearModelo());
        ASSERT_TRUE(pSola->CargarDatos(sCodigo, true, false));
        aSimbolosSinPagina = Simbolos(*pSola);
        EXPECT_TRUE(pSola->SalvarDatos());
        EXPECT_EQ(Lineas(Diferencias(guardadas, bd.FilasDeclaracion(sCodigo))), "") << "sin página";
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
    EXPECT_EQ(Lineas(Diferencias(guardadas, bd.FilasDeclaracion(sCodigo))), "") << "con página";
    QList<CTesalDoc::stError> aErrores;
    Doc()->ReplicarSinModificar();
    Doc()->Validar(aErrores);
    const QStringList aConPagina = Hallazgos(aErrores);

    QStringList aEsperados = aConPagina + caso.aSoloSinPagina;
    aEsperados.sort();
    EXPECT_EQ(Lineas(aEsperados), Lineas(aSinPagina));
    EXPECT_EQ(Lineas(aSimbolosConPagina), Lineas(aSimbolosSinPagina));
}

namespace {

// An office of the code list that the territorial codes leave out, while
// they give one to another office.
const stCambio kCodTerrDeOtraOficina =
    Sql("INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR) VALUES ('COT', NULL, 'X02', '12345')");

// Form 650 as form 660 fills it for an heir: the heir, the deceased and
// the general case with the taxable base `szBase`, whose liquidation the
// page computes.
QList<stCambio> Heredero650(const char* szBase)
{
    return {{1, "12345678Z"}, {2, "GÓMEZ PEÑA, ANA"}, {15, "87654321X"}, {16, "GÓMEZ RUIZ, LUIS"},
            {27, "15/03/2021"}, {108, "S"}, {35, szBase}, {44, "0,00"}, {45, szBase}};
}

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

// A case of form 660: every page shown again before each save with its
// page.
stCaso Caso660(const char* szNombre, void (*rellenar)(CFormaRellenada&), QList<stCambio> cambios,
               bool bAbiertaAntes = false)
{
    stCaso caso{szNombre, "libPelvan.so", rellenar, std::move(cambios), bAbiertaAntes};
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

// Form 660 without a will in the succession whose shares are typed.
const stCambio kSucesionDeCuotasTecleadas = Sql("UPDATE FUCARSUC SET CDTIPSUC = '013' WHERE CDDECLAR = ?");
// The first heir's share value as typed there, and the percentage the page
// derives from it.
QList<stCambio> CuotasTecleadas660(const char* szValor, const char* szPorcentaje)
{
    return {kSucesionDeCuotasTecleadas, {188, "06"}, {1947, szValor}, {1942, szValor}, {1948, szPorcentaje}};
}

// Form 660 in the succession without a will whose reductions stay as
// stored: the first heir's reduction for the habitual home, `szReduccion`
// inserting its row, shown on annex 7 once opened.
QList<stCambio> ReduccionVivienda660(const char* szReduccion)
{
    return {kSucesionDeCuotasTecleadas, {188, "06"}, Sql(szReduccion)};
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
    {"Sorvik_FinPrimerTramo", "libSorvik.so", &Rellenar650, Heredero650("7.993,45"), true},
    {"Sorvik_InicioSegundoTramo", "libSorvik.so", &Rellenar650, Heredero650("7.993,46"), true},
    {"Sorvik_InicioUltimoTramo", "libSorvik.so", &Rellenar650, Heredero650("797.555,08"), true},
    {"Sorvik_TeoricaEnCasoGeneral", "libSorvik.so", &Rellenar650,
     Heredero650("20.000,00") + QList<stCambio>{{49, "30.000,00"}}, true},
    {"Sorvik_OficinaDesconocida", "libSorvik.so", &Rellenar650, {{0, "99999"}}},
    {"Sorvik_OficinaSinCodTerr", "libSorvik.so", &Rellenar650, {{0, "X01"}, kCodTerrDeOtraOficina}},
    // Form 651.
    {"Miltra", "libMiltra.so", &Rellenar651, {}},
    {"Miltra_FechaImposible", "libMiltra.so", &Rellenar651, {{35, "29/02/2023"}}, true},
    {"Miltra_SinFecha", "libMiltra.so", &Rellenar651, {{35, nullptr}}, true},
    {"Miltra_SinOficina", "libMiltra.so", &Rellenar651, {{0, nullptr}}},
    {"Miltra_OficinaDesconocida", "libMiltra.so", &Rellenar651, {{0, "99999"}}},
    {"Miltra_OficinaSinCodTerr", "libMiltra.so", &Rellenar651, {kCodTerrDeOtraOficina}},
    {"Miltra_FinSegundoTramo", "libMiltra.so", &Rellenar651,
     {Sql("UPDATE FUBIEOTR SET DEVAREAL = 16480.90 WHERE CDDECLAR = ? AND CDMETAL = 'S'"), {376, "16.480,90"},
      {47, "17.980,90"}, {50, "15.980,90"}, {52, "15.980,90"}},
     true},
    {"Miltra_InicioTercerTramo", "libMiltra.so", &Rellenar651,
     {Sql("UPDATE FUBIEOTR SET DEVAREAL = 16480.91 WHERE CDDECLAR = ? AND CDMETAL = 'S'"), {376, "16.480,91"},
      {47, "17.980,91"}, {50, "15.980,91"}, {52, "15.980,91"}},
     true},
    {"Miltra_ValorRealViejo", "libMiltra.so", &Rellenar651, {{47, "25.000,00"}}, false,
     {"651A100028 0 0 1", "651A100030 0 0 1", "651A100030 0 0 1"}},
    {"Miltra_TeoricaEnPlenoDominio", "libMiltra.so", &Rellenar651, {{56, "30.000,00"}, {60, "12,00"}}, false,
     {"651A100037 0 0 1"}},
    {"Miltra_NotarioEnDocumentoPrivado", "libMiltra.so", &Rellenar651, {{416, "1234"}}, false,
     {"651A100025 0 0 1"}},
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
            {Sql("DELETE FROM PAINTERVIN WHERE CDDECLAR = ? AND CDROL = 'Causante'")}, true),
    Caso660("Pelvan_SinPresentador", &Rellenar660ConDos,
            {Sql("DELETE FROM PAINTERVIN WHERE CDDECLAR = ? AND CDROL = 'Presentador'")}, true),
    // An office the list of municipalities does not give.
    Caso660("Pelvan_OficinaDesconocida", &Rellenar660ConDos, {{90, "99999"}}),
    // Outside a succession whose shares are typed, the share values follow
    // the percentages.
    Caso660("Pelvan_PorcentajesPasanDeCien", &Rellenar660ConDos, {{1948, "50,009"}}, true),
    Caso660("Pelvan_PorcentajesNoLlegan", &Rellenar660ConDos, {{1948, "49,991"}}, true),
    Caso660("Pelvan_PorcentajesSinSucesion", &Rellenar660ConDos,
            {Sql("UPDATE FUCARSUC SET CDTIPSUC = '000' WHERE CDDECLAR = ?"), {188, "00"}}),
    Caso660("Pelvan_PorcentajesTecleados", &Rellenar660ConDos,
            {kSucesionDeCuotasTecleadas, {188, "06"}, {1948, "33,33"}, {1947, "54.378,56"}, {1942, "54.378,56"},
             {1938, "66,67"}, {1937, "108.773,44"}, {1932, "108.773,44"}}),
    // The share values 0,15 and 0,16 above the estate to share.
    Caso660("Pelvan_CuotasTecleadasEnElLimite", &Rellenar660ConDos,
            CuotasTecleadas660("81.576,15", "50,0000919")),
    Caso660("Pelvan_CuotasTecleadasPasanDelCaudal", &Rellenar660ConDos,
            CuotasTecleadas660("81.576,16", "50,0000981")),
    Caso660("Pelvan_ViviendaHabitualEnElLimite", &Rellenar660ConDos, ReduccionVivienda660(kViviendaEnElLimite),
            true),
    Caso660("Pelvan_ViviendaHabitualPasaDelLimite", &Rellenar660ConDos,
            ReduccionVivienda660(kViviendaPasaDelLimite), true),
    Caso660("Pelvan_HerederoSinCuota", &Rellenar660ConDos, {{1948, nullptr}, {1947, nullptr}}, true),
    Caso660("Pelvan_HerederoSinCuotaEnLiquidacionParcial", &Rellenar660ConDos,
            {{183, "P"}, {1948, nullptr}, {1947, nullptr}}, true),
    // An estate beyond the digits the page's amounts are typed with.
    Caso660("Pelvan_CuentaDeOnceCifras", &Rellenar660ConDos,
            {Sql("UPDATE FUBIECB SET DEVALDEC = 99999999999.99 WHERE CDDECLAR = ?")}, true),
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
