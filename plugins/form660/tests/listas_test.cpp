/*
 * Exercises two services of CPelvanDoc that work on its public code and description lists. The
 * GetValores accessors hand out a pair of lists with an empty entry in front, checked through one
 * table of member pointers. GetReduccionBeneficiosFiscales reads the reduction rows of the annex-7
 * pages, turns each description into its code through the RED lists, and adds up the amounts of
 * one NIF in six groups. The fixture fills the RED lists by hand, so the sums do not depend on the
 * database.
 */
#include "pelvanprueba.h"

namespace {

class ListasPelvan : public CPelvanTest
{
protected:
    ListasPelvan()
    {
        EXPECT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString()));
        // The two lists run in parallel, and a description's position leads to its code. There is
        // no "08", so position and code part ways: SEGURO is the eighth entry and its code is
        // "09".
        doc.m_aCodigosRED = QStringList{"01", "02", "03", "04", "05", "06", "07", "09", "10"};
        doc.m_aDescripcionesRED = QStringList{"VIVIENDA",  "EMPRESA",      "AGRARIA", "PATRIMONIO", "MINUSVALIA",
                                              "DONACION",  "OTRA",         "SEGURO",  "ACTIVIDAD"};
    }

    // Row `nFila` of the reduction rows of the page at `nPagina`.
    void Reduccion(int nPagina, int nFila, const QString& sDescripcion, const QString& sNif, const QString& sImporte)
    {
        // The three columns lie 14 boxes apart, so nFila runs from 0 to 13. Row 14 would put its
        // description in 3756, the NIF of row 0.
        doc.SetCasilla(3742 + nFila, nPagina, sDescripcion);
        doc.SetCasilla(3756 + nFila, nPagina, sNif);
        doc.SetCasilla(3770 + nFila, nPagina, sImporte);
    }

    // The six group totals of the NIF, then the overall total and the result.
    QStringList Totales(const QString& sNif)
    {
        // Starting values that no sum gives, so an output the call leaves untouched shows in the
        // comparison.
        QString a = "x", b = "x", c = "x", d = "x", e = "x", f = "x";
        double dTotal = -1;
        const bool bTiene = doc.GetReduccionBeneficiosFiscales(sNif, a, b, c, d, e, f, dTotal);
        // The groups come as text with a decimal comma, but the total is a double formatted here
        // with a point: "1.100,75" beside "1128.00".
        return {a, b, c, d, e, f, QString::number(dTotal, 'f', 2), bTiene ? "true" : "false"};
    }

    CPelvan doc;
};

} // namespace

TEST_F(ListasPelvan, CadaAccesorioDaUnaCopiaDeSusListasConUnaEntradaVaciaDelante)
{
    using Accesorio = void (CPelvanDoc::*)(QStringList&, QStringList&) const;
    const struct
    {
        Accesorio accesorio;
        QStringList CPelvanDoc::*codigos;
        QStringList CPelvanDoc::*descripciones;
    } casos[] = {
        {&CPelvanDoc::GetValoresCaracter, &CPelvanDoc::m_aCodigosCAR, &CPelvanDoc::m_aDescripcionesCAR},
        {&CPelvanDoc::GetValoresClave, &CPelvanDoc::m_aCodigosCLA, &CPelvanDoc::m_aDescripcionesCLA},
        {&CPelvanDoc::GetValoresClase, &CPelvanDoc::m_aCodigosCLS, &CPelvanDoc::m_aDescripcionesCLS},
        {&CPelvanDoc::GetValoresClaseCultivo, &CPelvanDoc::m_aCodigosClaseCultivo,
         &CPelvanDoc::m_aDescripcionesClaseCultivo},
        {&CPelvanDoc::GetValoresSujetoPasivo, &CPelvanDoc::m_aCodigosSujetoPasivo,
         &CPelvanDoc::m_aDescripcionesSujetoPasivo},
        {&CPelvanDoc::GetValoresGasto, &CPelvanDoc::m_aCodigosGSD, &CPelvanDoc::m_aDescripcionesGSD},
        {&CPelvanDoc::GetValoresDeuda, &CPelvanDoc::m_aCodigosDED, &CPelvanDoc::m_aDescripcionesDED},
        {&CPelvanDoc::GetValoresDescripcionExenciones, &CPelvanDoc::m_aCodigosExencion,
         &CPelvanDoc::m_aDescripcionesExencion},
        {&CPelvanDoc::GetValoresConceptoExenciones, &CPelvanDoc::m_aCodigosConceptoExencion,
         &CPelvanDoc::m_aDescripcionesConceptoExencion},
        {&CPelvanDoc::GetValoresReduccion, &CPelvanDoc::m_aCodigosRED, &CPelvanDoc::m_aDescripcionesRED},
    };
    int nCaso = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(nCaso);
        // Each pair its own values, so that a swapped member shows.
        const QString sMarca = QString::number(nCaso++);
        doc.*caso.codigos = QStringList{"C" + sMarca, "D" + sMarca};
        doc.*caso.descripciones = QStringList{"Texto " + sMarca, "Otro " + sMarca};
        // Filled beforehand, and with different lengths, to show that the accessor replaces what
        // the lists held and does not append to it.
        QStringList codigos{"previo"}, descripciones{"previo", "previo"};
        (doc.*caso.accesorio)(codigos, descripciones);
        EXPECT_EQ(codigos, QStringList({"", "C" + sMarca, "D" + sMarca}));
        EXPECT_EQ(descripciones, QStringList({"", "Texto " + sMarca, "Otro " + sMarca}));
        // The outputs are copies.
        codigos.clear();
        EXPECT_EQ((doc.*caso.codigos).size(), 2);
    }

    // A declaration without taxpayers: the empty entry alone.
    doc.m_aCodigosSujetoPasivo.clear();
    doc.m_aDescripcionesSujetoPasivo.clear();
    QStringList codigos, descripciones;
    doc.GetValoresSujetoPasivo(codigos, descripciones);
    EXPECT_EQ(codigos, QStringList(QString()));
    EXPECT_EQ(descripciones, QStringList(QString()));
}

TEST_F(ListasPelvan, LasReduccionesDelNifSeSumanPorGrupo)
{
    const int nAnexo7 = doc.PosPag("7");
    // Codes "03", "10" and "04" share the second group: 100,50 + 1.000,00 here and 0,25 on the
    // next page make "1.100,75".
    Reduccion(nAnexo7, 0, "AGRARIA", "11111111H", "100,50");
    Reduccion(nAnexo7, 1, "ACTIVIDAD", "11111111H", "1.000,00");
    Reduccion(nAnexo7, 2, "seguro", "11111111H", "7,00");      // "09", case aside
    Reduccion(nAnexo7, 3, "VIVIENDA", "11111111H", "2,25");    // "01"
    Reduccion(nAnexo7, 4, "MINUSVALIA", "11111111H", "3,00");  // "05"
    // A description without a code joins the fifth group with "07": 4,00 + 5,00 = "9,00".
    Reduccion(nAnexo7, 5, "DESCONOCIDA", "11111111H", "4,00"); // not in the list
    Reduccion(nAnexo7, 6, "OTRA", "11111111H", "5,00");        // "07"
    Reduccion(nAnexo7, 7, "DONACION", "11111111H", "6,00");    // "06"
    Reduccion(nAnexo7, 8, "EMPRESA", "22222222J", "900,00");
    // Case is ignored in descriptions but counts in the NIF, so these 800,00 stay out of both
    // sums.
    Reduccion(nAnexo7, 9, "EMPRESA", "11111111h", "800,00");   // another NIF
    // The last row of a further annex-7 page right after the first.
    doc.AnadirPagina("7");
    // Row 13 is the last that fits, in boxes 3755, 3769 and 3783, so the reading must cover the
    // full page.
    Reduccion(nAnexo7 + 1, 13, "PATRIMONIO", "11111111H", "0,25");
    // An annex-7 page after a page of another type is not read.
    doc.CrearPagina(doc.GetNumPaginas(), CTesalDoc::stPagina(doc.GetNumPaginas(), "7", 2, true));
    // Reading stops at the first page of another type. Were this row read, the second group would
    // be "1.150,75" and the total 1178.00.
    Reduccion(doc.GetNumPaginas() - 1, 0, "EMPRESA", "11111111H", "50,00");

    EXPECT_EQ(Totales("11111111H"),
              QStringList({"7,00", "1.100,75", "2,25", "3,00", "9,00", "6,00", "1128.00", "true"}));
    EXPECT_EQ(Totales("22222222J"), QStringList({"0,00", "900,00", "0,00", "0,00", "0,00", "0,00", "900.00", "true"}));
}

TEST_F(ListasPelvan, UnNifSinFilasDaCeroYFalso)
{
    Reduccion(doc.PosPag("7"), 0, "AGRARIA", "11111111H", "100,00");
    // The groups are written as "0,00" even when the result is false.
    EXPECT_EQ(Totales("33333333P"), QStringList({"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0.00", "false"}));

    // Without annex-7 pages there is nothing to read.
    CPelvan soloAnexo1;
    ASSERT_TRUE(soloAnexo1.NuevosDatos(QString(), QString(), QString(), QStringLiteral("2")));
    QString a, b, c, d, e, f;
    double dTotal = -1;
    EXPECT_FALSE(soloAnexo1.GetReduccionBeneficiosFiscales(QString(), a, b, c, d, e, f, dTotal));
    // The total started at -1, so it too is reset when there is no page to read.
    EXPECT_EQ(dTotal, 0);
    EXPECT_EQ(a, QStringLiteral("0,00"));
}
