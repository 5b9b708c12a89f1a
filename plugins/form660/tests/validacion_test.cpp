/*
 * Exercises the checks of a form 660 declaration by writing boxes and database rows, running the
 * validation and comparing what it reports. The base fixture leaves page 0 passing its own checks,
 * so a finding comes from what the test adds. Most tests read the findings as "code@box/page"
 * through Hallazgos, which runs the whole validation and keeps the codes asked for. Tests that
 * type the heirs' shares switch the replication off first. TitulosPelvan adds participants with
 * their titles, and GridPelvan calls the two grid checks directly on a small block of boxes.
 */
#include "validacionprueba.h"

#include "form660/constantespelvan.h"

namespace {

class ValidacionPelvan : public CValidacionTest
{
protected:
    // Heir slot s (1 to 5) of the annex-10 page: its box of slot 1 less 10 * (s - 1).
    void Slot(int nCasillaSlot1, int s, const QString& sValor, int nPagina = -1)
    {
        // A negative page stands for the first annex-10 page, since 0 is itself a valid page. For
        // box 1948, slot 1 is 1948, slot 4 is 1918 and slot 5 is 1908.
        doc.SetCasilla(nCasillaSlot1 - 10 * (s - 1), nPagina < 0 ? Pagina("10") : nPagina, sValor);
    }
};

// Asked for together, so that a case expecting one of them also proves the other two absent, and
// an empty expectation rules out all three.
const QStringList kCodigosPorcentajes = {"660A100002", "660A100010", "660A100029"};

} // namespace

// Under type "000" a sum equal to 100 is itself the finding; under "001" the same sum passes. An
// excess is reported under both, a shortfall only under "001" with the manual flag set. The
// tolerance is 0,009 and already counts as a deviation: 100,009 and 99,991 are reported, 100,008
// and 99,992 are not.
TEST_F(ValidacionPelvan, LaSumaDePorcentajesSeMideContraCienSegunElTipoDeSucesion)
{
    struct Caso
    {
        const char* sTipo;
        // Goes to m_bControlReparto; without it a sum of 50,00 under "001" gives no finding.
        bool bManual;
        QStringList porcentajes;
        QStringList esperados;
    };
    const QString s29 = QStringLiteral("660A100029@1948/11");
    const QString s02 = QStringLiteral("660A100002@1948/11");
    const QString s10 = QStringLiteral("660A100010@1948/11");
    // Equality with 100 is much tighter than the tolerance: 99,99995 still counts as 100 under
    // "000", while 100,005 is neither equal nor in excess and gives nothing. The split cases add
    // up to the same limits, 40,035 + 59,974 = 100,009 and 40,154 + 59,837 = 99,991.
    const Caso casos[] = {
        {"000", false, {"60,00", "40,00"}, {s29}},
        {"000", false, {"99,99995"}, {s29}},
        {"000", false, {"100,005"}, {}},
        {"000", false, {"99,99"}, {}},
        {"000", false, {"100,01"}, {s02}},
        {"001", false, {"100,01"}, {s02}},
        // The tolerance itself lies beyond, typed whole or in parts whose
        // binary sum falls short of it.
        {"001", false, {"100,009"}, {s02}},
        {"001", false, {"40,035", "59,974"}, {s02}},
        {"001", false, {"100,008"}, {}},
        {"001", true, {"99,992"}, {}},
        {"001", true, {"99,991"}, {s10}},
        {"001", true, {"40,154", "59,837"}, {s10}},
        {"001", true, {"99,99"}, {s10}},
        {"001", false, {"50,00"}, {}},
        {"001", true, {"100,00"}, {}},
    };
    doc.m_bReplicar = false;
    for (const Caso& caso : casos) {
        // The parentheses build a std::string first; two plain character pointers could not be
        // added.
        SCOPED_TRACE(caso.sTipo + (" " + caso.porcentajes.join(" + ").toStdString()));
        doc.m_sTipoSucesion = caso.sTipo;
        doc.m_bControlReparto = caso.bManual;
        // Writes all five slots, emptying the unused ones. Otherwise the 40,00 of the first case
        // would stay in slot 2 and turn the second case into 139,99995.
        for (int s = 1; s <= 5; ++s)
            Slot(1948, s, s <= caso.porcentajes.size() ? caso.porcentajes[s - 1] : QString());
        EXPECT_EQ(Hallazgos(kCodigosPorcentajes), caso.esperados);
    }
}

// Neither 70,00 nor 30,00 alone would be reported under "000", so the finding proves that both
// pages were added. It points to slot 1 of the first annex-10 page, though part of the sum is on
// the second.
TEST_F(ValidacionPelvan, LosPorcentajesSeSumanEnTodasLasPaginasDelAnexo10)
{
    doc.m_bReplicar = false;
    doc.AnadirPagina("10");
    doc.m_sTipoSucesion = "000";
    Slot(1948, 1, "70,00");
    Slot(1948, 5, "30,00", Pagina("10") + 1);
    EXPECT_EQ(Hallazgos(kCodigosPorcentajes), QStringList{"660A100029@1948/11"});
}

// The margin of 0,15 is itself allowed: against 1.000,00, a sum of 1.000,15 or 999,85 passes,
// while 1.000,16 and 999,84 do not. The excess is reported under both succession types, the
// shortfall only under "001", and neither when the amounts are not being edited.
TEST_F(ValidacionPelvan, LosValoresDeLasCuotasSeMidenContraElCaudalNetoConUnMargenDe015)
{
    struct Caso
    {
        const char* sTipo;
        bool bEdicion;
        QString sPrimero;
        QString sSegundo;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"001", true, "500,00", "500,15", {}},
        // 1.000,15 and 999,85 whose binary sums lie beyond 0,15.
        {"001", true, "996,44", "3,71", {}},
        {"001", true, "994,29", "5,56", {}},
        {"001", true, "500,00", "500,16", {"660A100006@1947/11"}},
        {"000", true, "500,00", "500,16", {"660A100006@1947/11"}},
        {"001", true, "500,00", "499,84", {"660A100020@1947/11"}},
        {"001", true, "500,00", "499,85", {}},
        {"000", true, "500,00", "499,84", {}},
        {"001", false, "500,00", "500,16", {}},
    };
    doc.m_bReplicar = false;
    // The net estate the shares are measured against; it stays the same for all the cases.
    doc.SetCasilla(8011, Pagina("8"), "1.000,00");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.sTipo + (" " + caso.sPrimero.toStdString() + " + " + caso.sSegundo.toStdString()));
        doc.m_sTipoSucesion = caso.sTipo;
        doc.m_bEdicionImportes = caso.bEdicion;
        Slot(1947, 1, caso.sPrimero);
        // Slots 2 and 3 stay empty between the two amounts. The case 500,00 + 499,85 passes only
        // if the sum goes on past that gap to slot 4.
        Slot(1947, 4, caso.sSegundo);
        EXPECT_EQ(Hallazgos({"660A100006", "660A100020"}), caso.esperados);
    }
}

// The same boxes give three findings or none, depending only on box 8754: empty and "1" are
// checked as ordinary declarations, "2" and "3" are not.
TEST_F(ValidacionPelvan, SoloLasDeclaracionesOrdinariasMidenLasCuotasYLosTitulos)
{
    doc.m_bReplicar = false;
    doc.m_sTipoSucesion = "000";
    doc.m_bEdicionImportes = true;
    Slot(1948, 1, "100,00");
    Slot(1947, 1, "5,00");
    // A legatee without the legatee's title.
    doc.SetCasilla(3806, Pagina("7"), "10,00");
    // Slot 1 corresponds to the first taxpayer of page 0, whose NIF 11111111H the fixture wrote in
    // box 87; hence the NIF after the code and the box in the expected finding.
    Slot(1944, 1, "10,00");
    const QStringList codigos = {"660A100029", "660A100006", "660A100026"};
    for (const char* sTipo : {"", "1"}) {
        doc.SetCasilla(8754, 0, sTipo);
        // The list is compared in the order the validation reports, titles first and then annex
        // 10, not in the order of codigos.
        EXPECT_EQ(Hallazgos(codigos), QStringList({"660A100026" + QString("11111111H@87/0"), "660A100029@1948/11",
                                                  "660A100006@1947/11"}))
            << sTipo;
    }
    for (const char* sTipo : {"2", "3"}) {
        doc.SetCasilla(8754, 0, sTipo);
        EXPECT_EQ(Hallazgos(codigos), QStringList()) << sTipo;
    }
}

// The accrual date is 15/01/2023 from the fixture. The same day is accepted, an empty date is not
// reported, and the date in box 9999 matters only while box 175 holds "S".
TEST_F(ValidacionPelvan, UnDocumentoPublicoNoPuedeSerAnteriorAlDevengo)
{
    struct Caso
    {
        const char* s175;
        const char* s9999;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"S", "14/01/2023", {"660A100015@9999/0"}},
        {"S", "15/01/2023", {}},
        {"S", "", {}},
        {"N", "14/01/2023", {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.s175) + " " + caso.s9999);
        doc.SetCasilla(175, 0, caso.s175);
        doc.SetCasilla(9999, 0, caso.s9999);
        EXPECT_EQ(Hallazgos({"660A100015"}), caso.esperados);
    }
}

TEST_F(ValidacionPelvan, LaReduccionAgrariaNoCabeEnUnDocumentoPrivado)
{
    // Baseline: page 0 already has "S" in box 174 and "N" in 175, so the finding below is due to
    // the reduction row alone.
    EXPECT_EQ(Hallazgos({"660A100023"}), QStringList());
    Reduccion("05", 100.0);
    EXPECT_EQ(Hallazgos({"660A100023"}), QStringList{"660A100023@175/0"});
    // The reduction row stays in the database; swapping the two boxes is enough to remove the
    // finding.
    doc.SetCasilla(174, 0, "N");
    doc.SetCasilla(175, 0, "S");
    EXPECT_EQ(Hallazgos({"660A100023"}), QStringList());
}

// The taxpayers' titles, on a declaration without assets: the legatees of
// annex 10 must hold "L", the insurance beneficiaries "SV" (the titles'
// texts and names are the shipped ones).
class TitulosPelvan : public ValidacionPelvan
{
protected:
    TitulosPelvan()
    {
        doc.m_bReplicar = false;
    }
    // Puts the NIF in one of the four taxpayer boxes of page 0, so nSlot must be 1 to 4. With an
    // empty title no participant row is added, which leaves a NIF on the page that the database
    // does not know.
    void Sujeto(int nSlot, const QString& sNif, const QString& sTitulo)
    {
        static const int kNif[] = {87, 77, 65, 53};
        doc.SetCasilla(kNif[nSlot - 1], 0, sNif);
        if (!sTitulo.isEmpty())
            bd.Fila("PAINTERVIN", {"CDINTERVIN", "CDDECLAR", "CDROL", "DENIF", "DENOMBRE", "NUMORDEN", "CDTITSUC"},
                    {sNif, doc.GetCodDeclar(), "Sujeto Pasivo", sNif, "NOMBRE#" + sNif, nSlot, sTitulo});
    }
    // Runs the whole validation on each call and matches by prefix, because the NIF concerned
    // follows the code.
    QList<CTesalDoc::stError> Titulos()
    {
        QList<CTesalDoc::stError> errores, titulos;
        doc.Validar(errores);
        for (const CTesalDoc::stError& e : errores)
            if (e.sCodigo.startsWith("660A100026"))
                titulos << e;
        return titulos;
    }
    QStringList Nifs()
    {
        QStringList nifs;
        // The code proper is ten characters long, so what remains from position 10 is the NIF.
        for (const CTesalDoc::stError& e : Titulos())
            nifs << e.sCodigo.mid(10);
        return nifs;
    }
};

// The slots of annex 10 are matched with the taxpayers of page 0 by position, and each needs the
// title its own amounts call for. Slot 4 is reported even though it has no participant row.
TEST_F(TitulosPelvan, ConLegadosElLegatarioYElBeneficiarioDebenFigurarComoTales)
{
    doc.SetCasilla(3806, Pagina("7"), "10,00");
    Sujeto(1, "11111111H", "H");  // bequeathed goods: must be "L"
    Sujeto(2, "22222222J", "SV"); // life insurance: is "SV"
    Sujeto(3, "33333333P", "H");  // neither: nothing expected
    Sujeto(4, "44444444A", "");   // insurance, and no participant
    Slot(1944, 1, "10,00");
    Slot(1945, 2, "10,00");
    Slot(1945, 4, "10,00");

    const QList<CTesalDoc::stError> titulos = Titulos();
    // Stops the test here if the count differs, since the lines below index the list.
    ASSERT_EQ(titulos.size(), 2);
    EXPECT_EQ(titulos[0].sCodigo, "660A10002611111111H");
    EXPECT_EQ(titulos[0].sTexto, "El sujeto pasivo 11111111H debe figurar como legatario.");
    EXPECT_EQ(titulos[0].sTipo, "1");
    EXPECT_EQ(titulos[0].nCasilla, 87);
    EXPECT_EQ(titulos[0].nPagina, 0);
    EXPECT_EQ(titulos[1].sTexto, "El sujeto pasivo 44444444A debe figurar como beneficiario de seguro de vida.");
}

// An insurance date in annex 9 with no legacies makes "SV" compulsory for each taxpayer, without
// any amount in the annex-10 slots.
TEST_F(TitulosPelvan, SinLegadosPeroConSegurosTodosDebenSerBeneficiarios)
{
    doc.SetCasilla(9000, Pagina("9"), "01/02/2022");
    Sujeto(1, "11111111H", "SV");
    Sujeto(2, "22222222J", "H");
    EXPECT_EQ(Nifs(), QStringList{"22222222J"});

    // A slot without NIF hides those after it on its page.
    doc.SetCasilla(87, 0, "");
    EXPECT_EQ(Nifs(), QStringList());
}

// The title "H" passes twice: first with neither legacies nor insurance, then with insurance once
// box 8003 shows assets. Without that box the second state would be the one reported in the
// previous test.
TEST_F(TitulosPelvan, ConBienesONiLegadosNiSegurosNoSeMiranLosTitulos)
{
    Sujeto(1, "11111111H", "H");
    EXPECT_EQ(Nifs(), QStringList());
    doc.SetCasilla(9000, Pagina("9"), "01/02/2022");
    doc.SetCasilla(8003, Pagina("8"), "1.000,00");
    EXPECT_EQ(Nifs(), QStringList());
}

TEST_F(ValidacionPelvan, LosHallazgosTomanTextoYTipoDeLaTablaDeErrores)
{
    doc.SetCasilla(29, 0, "");
    QList<CTesalDoc::stError> errores;
    // The list is emptied first: a second run gives the same findings.
    for (int n = 0; n < 2; ++n) {
        // The return value says that the validation ran, not that the declaration is free of
        // errors: it is true here with a finding in the list.
        ASSERT_TRUE(doc.Validar(errores));
        const auto it = std::find_if(errores.cbegin(), errores.cend(),
                                     [](const CTesalDoc::stError& e) { return e.sCodigo == "660A100004"; });
        ASSERT_NE(it, errores.cend());
        EXPECT_EQ(it->sTexto, "Debe indicar el NIF del causante.");
        EXPECT_EQ(it->sTipo, "1");
        EXPECT_EQ(std::count_if(errores.cbegin(), errores.cend(),
                                [](const CTesalDoc::stError& e) { return e.sCodigo == "660A100004"; }),
                  1);
    }
}

// Keeps the fixture's default of replication switched on. The NIF was written only on page 0, so
// finding it on page 2A after Validar shows that the copy took place.
TEST_F(ValidacionPelvan, LaReplicacionPasaAntesQueLasComprobaciones)
{
    // The deceased's NIF reaches the later pages.
    QList<CTesalDoc::stError> errores;
    doc.Validar(errores);
    EXPECT_EQ(doc.GetCasilla(29, Pagina("2A")), "00000001R");
}

TEST(ValidacionRolesPelvan, LosRolesUnicosAparecenUnaVezYLosDemasSonSujetosPasivos)
{
    // Declared before the application and the document so that it is destroyed after them; the
    // application only holds a pointer to its database.
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    app.m_pDB = &bd.db();
    CPelvanValidacion doc;
    const QString c = "Causante", p = "Presentador", r = "Representante", s = "Sujeto Pasivo";
    // An empty list passes and taxpayers may repeat. A second deceased, presenter or
    // representative fails even when not adjacent, as does a role outside the four.
    const QList<QPair<QStringList, bool>> casos = {
        {{}, true},
        {{c, s, s, p, r}, true},
        {{c, c}, false},
        {{p, s, p}, false},
        {{r, r}, false},
        {{s, "Transmitente"}, false},
    };
    for (auto [roles, bEsperado] : casos)
        EXPECT_EQ(doc.ValidarIntervinientes(roles), bEsperado) << roles.join(", ").toStdString();
}

// Calls the check on its own. It returns true whether or not it adds an entry, so the list must be
// compared; the entry points to box 0, the accrual date, and not to box 2, where the presentation
// date was typed.
TEST_F(ValidacionPelvan, LaFechaDePresentacionNoPrecedeAlDevengo)
{
    const QList<QPair<QString, QStringList>> casos = {
        {"14/01/2023", {"0000000009@0/0"}},
        {"15/01/2023", {}},
    };
    for (const auto& [sFecha, esperados] : casos) {
        doc.SetCasilla(2, 0, sFecha);
        QList<CTesalDoc::stError> errores;
        EXPECT_TRUE(doc.ValidarFechaPresentacion(errores));
        QStringList hallazgos;
        for (const CTesalDoc::stError& e : errores)
            hallazgos << QStringLiteral("%1@%2/%3").arg(e.sCodigo).arg(e.nCasilla).arg(e.nPagina);
        EXPECT_EQ(hallazgos, esperados) << sFecha.toStdString();
    }
}

TEST_F(ValidacionPelvan, CadaCodigoDelFormularioTieneTextoYTipo)
{
    for (const QString& sCodigo : CodigosErrorPelvan()) {
        // Declared inside the loop so that a code without details cannot pass with the text or
        // type of the one before.
        QString sTexto, sTipo;
        EXPECT_TRUE(doc.ObtenerDetallesError(sCodigo, sTexto, sTipo));
        EXPECT_FALSE(sTexto.isEmpty()) << sCodigo.toStdString();
        EXPECT_TRUE(sTipo == "1" || sTipo == "2") << sCodigo.toStdString();
    }
}

namespace {

// A grid of 3 columns and 4 rows from box 7000 of page 0: cell (row,
// column) at 7000 + 3 * row + column; box 7012 lies below its last row.
class GridPelvan : public ValidacionPelvan
{
protected:
    static constexpr int kPrimera = 7000, kColumnas = 3, kFilas = 4;

    void Rellenar(const QMap<int, QString>& celdas)
    {
        // Runs one box past the grid, up to 7012, and empties each box the case does not name, so
        // nothing is left over from the case before.
        for (int nCasilla = kPrimera; nCasilla <= kPrimera + kColumnas * kFilas; ++nCasilla)
            doc.SetCasilla(nCasilla, 0, celdas.value(nCasilla));
    }
};

} // namespace

// Each column is judged by itself: if it has data in any row of the grid, its cells in all the
// required rows must be filled. Boxes 7001 and 7002 both lie in row 0, so they do not make up for
// the missing row 2. Box 7004 is row 1, column 1: it alone obliges column 1 to fill rows 0 and 2.
TEST_F(GridPelvan, CadaColumnaConDatosLlenaLasFilasRequeridas)
{
    const struct
    {
        const char* sCaso;
        QMap<int, QString> celdas;
        QList<int> requeridas;
        bool bEsperado;
    } casos[] = {
        {"vacía", {}, {0, 2}, true},
        {"columna 0 en las filas 0 y 2", {{7000, "A"}, {7006, "B"}}, {0, 2}, true},
        {"columna 1 en las filas 0 y 2", {{7001, "A"}, {7007, "B"}}, {0, 2}, true},
        {"falta la fila 2", {{7000, "A"}}, {0, 2}, false},
        {"la fila 0 en dos columnas", {{7001, "A"}, {7002, "B"}}, {0, 2}, false},
        {"una fila no requerida de más", {{7000, "A"}, {7003, "X"}, {7006, "B"}}, {0, 2}, true},
        {"solo una fila no requerida", {{7004, "X"}}, {0, 2}, false},
        {"blancos no son datos", {{7000, "   "}, {7006, "B"}}, {0, 2}, false},
        {"una columna completa y otra no", {{7000, "A"}, {7006, "B"}, {7008, "C"}}, {0, 2}, false},
        {"bajo la última fila no cuenta", {{7012, "A"}}, {0, 2}, true},
        {"una fila pedida dos veces cuenta dos", {{7000, "A"}}, {0, 0}, true},
        {"sin filas requeridas", {{7004, "X"}}, {}, true},
    };
    for (const auto& caso : casos) {
        Rellenar(caso.celdas);
        EXPECT_EQ(doc.ComprobarGridRequerido(0, kPrimera, kColumnas, kFilas, caso.requeridas), caso.bEsperado)
            << caso.sCaso;
    }
}

// Row 1, counted from 0, covers boxes 7003 to 7005. The limit is inclusive and applies to each
// cell's text without its outer blanks, so "  ABC  " counts as 3; long texts in rows 0 and 2 have
// no effect.
TEST_F(GridPelvan, LasCeldasDeUnaFilaNoPasanDelLimite)
{
    const struct
    {
        const char* sCaso;
        QMap<int, QString> celdas;
        int nLimite;
        bool bEsperado;
    } casos[] = {
        {"vacía", {}, 3, true},
        {"justo en el límite", {{7003, "ABC"}}, 3, true},
        {"uno de más", {{7003, "ABCD"}}, 3, false},
        {"última columna", {{7005, "ABCD"}}, 3, false},
        {"sin contar los blancos", {{7004, "  ABC  "}}, 3, true},
        {"otra fila", {{7000, "ABCDEF"}, {7006, "ABCDEF"}}, 3, true},
        {"vacías con límite 0", {{7003, " "}}, 0, true},
    };
    for (const auto& caso : casos) {
        Rellenar(caso.celdas);
        EXPECT_EQ(doc.ValidarLimiteGrid(0, kPrimera, kColumnas, kFilas, 1, caso.nLimite), caso.bEsperado)
            << caso.sCaso;
    }
}
