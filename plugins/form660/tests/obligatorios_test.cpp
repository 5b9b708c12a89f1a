/*
 * Checks which findings the validation of a declaration gives when required data are missing or
 * contradict each other. Each test starts from a declaration without the findings it looks for, or
 * alters boxes to provoke them, and compares the result of Hallazgos with texts of the form
 * code@box/page. Hallazgos is given the codes of interest, so findings on other matters do not
 * disturb a test. Boxes keep their values between steps, so the order of the writes within a test
 * matters.
 */
#include "validacionprueba.h"

namespace {

class ObligatoriosPelvan : public CValidacionTest
{
protected:
    // Annex-1 slot 1 as an heir, and the same person in heir slot 1 of the
    // annex-10 page.
    void Heredero(int nPagina10)
    {
        // The percentages in 1947 and 1948 are left out on purpose for the caller, since their
        // absence is itself one of the cases.
        doc.SetCasilla(88, 0, "GARCIA ANA");
        doc.SetCasilla(128, 0, "S");
        doc.SetCasilla(1950, nPagina10, "11111111H");
        doc.SetCasilla(1949, nPagina10, "GARCIA ANA");
    }
};

// The codes only select findings. Their order here is not that of the results: for an empty page
// 660A100004 comes before 660A100003.
const QStringList kCodigosPagina1 = {"660A100001", "660A100003", "660A100004", "660A100005", "660A100011",
                                     "660A100012", "660A100013", "660A100014", "0000000013"};

} // namespace

TEST_F(ObligatoriosPelvan, LaPagina1PideSusDatosSegunElDocumento)
{
    struct Caso
    {
        const char* sNombre;
        QList<QPair<int, QString>> casillas;
        QStringList esperados;
    };
    // Each case lists only what differs from a complete page 1. A lone space in box 180 counts as
    // empty. The will and document findings need both boxes at "N", since leaving them blank gives
    // neither. The notary's code in 184 is asked for only once 168, 186 and 170 are filled.
    const Caso casos[] = {
        {"completa", {}, {}},
        {"vacia",
         {{0, ""}, {29, ""}, {87, ""}, {180, " "}, {171, ""}, {173, ""}, {174, ""}, {175, ""}},
         {"660A100001@0/0", "660A100004@29/0", "660A100003@87/0", "660A100005@180/0"}},
        {"sin testamento ni documento",
         {{171, "N"}, {173, "N"}, {174, "N"}, {175, "N"}},
         {"660A100012@171/0", "660A100011@174/0"}},
        {"documento publico sin notario", {{174, "N"}, {175, "S"}},
         {"660A100013@168/0", "660A100013@186/0", "660A100014@170/0"}},
        {"notario sin codigo",
         {{174, "N"}, {175, "S"}, {168, "LOPEZ"}, {186, "JUAN"}, {170, "123"}},
         {"0000000013@184/0"}},
        {"notario con codigo",
         {{174, "N"}, {175, "S"}, {168, "LOPEZ"}, {186, "JUAN"}, {170, "123"}, {184, "0001"}},
         {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.sNombre);
        for (const auto& [nCasilla, sValor] : caso.casillas)
            doc.SetCasilla(nCasilla, 0, sValor);
        EXPECT_EQ(Hallazgos(kCodigosPagina1), caso.esperados);
        // Puts the complete page back, so that the next case does not inherit the boxes this one
        // changed.
        CompletarPagina0();
    }
}

TEST_F(ObligatoriosPelvan, LaFechaDeDevengoSeMideContraLaVigenciaDelModeloYLaReferencia)
{
    struct Caso
    {
        const char* sTipo;
        const char* sReferencia;
        const char* sFecha;
        QStringList esperados;
    };
    const QStringList codigos = {"0000000002", "0000000003", "0000000004", "0000000005", "0000000011",
                                 "660A100024", "660A100030"};
    // The same date gives different codes by type: 15/01/2014 is 0000000004 for a blank type or
    // "1", but 660A100030 for "2". With type "2", 15/01/2020 is a finding only when the reference
    // is present. Codes listed above that no case expects must not appear.
    const Caso casos[] = {
        {"", "", "15/01/2023", {}},
        {"", "", "15/01/2014", {"0000000004@0/0"}},
        {"", "", "15/05/2024", {"0000000002@0/0"}},
        {"1", "", "15/01/2014", {"0000000004@0/0"}},
        {"2", "", "15/01/2014", {"660A100030@0/0"}},
        {"2", "", "15/05/2024", {"0000000002@0/0"}},
        {"2", "A6520191234567", "15/01/2020", {"660A100024@0/0"}},
        {"2", "A6520191234567", "15/01/2019", {}},
        {"2", "", "15/01/2020", {}},
        {"3", "A6520191234567", "15/01/2014", {"0000000011@0/0"}},
        {"3", "", "15/01/2023", {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.sTipo) + " " + caso.sReferencia + " " + caso.sFecha);
        // All three boxes are written in each case, blanks included, so nothing remains from the
        // one before.
        doc.SetCasilla(8754, 0, caso.sTipo);
        doc.SetCasilla(91, 0, caso.sReferencia);
        doc.SetCasilla(0, 0, caso.sFecha);
        QList<CTesalDoc::stError> errores;
        // The result is true even for the cases with findings, so the list and not the return
        // value tells whether the date is acceptable.
        EXPECT_TRUE(doc.ValidarFechaDevengo(errores));
        QStringList hallazgos;
        for (const CTesalDoc::stError& e : errores)
            hallazgos << QStringLiteral("%1@%2/%3").arg(e.sCodigo).arg(e.nCasilla).arg(e.nPagina);
        EXPECT_EQ(hallazgos, caso.esperados);
        // The same findings within the whole validation.
        EXPECT_EQ(Hallazgos(codigos), caso.esperados);
    }
}

TEST_F(ObligatoriosPelvan, UnCaudalVacioSinSegurosNiLegadosSeSenalaEnElAnexo2A)
{
    doc.m_bReplicar = false;
    EXPECT_EQ(Hallazgos({"660A100008"}), QStringList{"660A100008@2301/1"});
    // Any one of the three boxes is enough to drop the finding, and its content need not be a
    // number. It is emptied again so that the next box is tried alone.
    for (const auto& [nCasilla, sTipo] : QList<QPair<int, QString>>{{8003, "8"}, {9002, "9"}, {3792, "7"}}) {
        doc.SetCasilla(nCasilla, Pagina(sTipo), "X");
        EXPECT_EQ(Hallazgos({"660A100008"}), QStringList()) << nCasilla;
        doc.SetCasilla(nCasilla, Pagina(sTipo), "");
    }
}

TEST_F(ObligatoriosPelvan, ElAnexo10PideElPorcentajeDeCadaHerederoYUnaAdquisicion)
{
    doc.m_bReplicar = false;
    const int n10 = Pagina("10");
    const QStringList codigos = {"660A100007", "660A100021", "660A100009", "660A100028"};
    Heredero(n10);
    doc.SetCasilla(1947, n10, "100,00");
    doc.SetCasilla(9101, n10, "100,00");
    // Slot 1 has 1947 but not 1948, and the finding points at box 9101 and not at the empty one.
    EXPECT_EQ(Hallazgos(codigos), QStringList{"660A100007@9101/11"});

    doc.SetCasilla(1948, n10, "100,00");
    EXPECT_EQ(Hallazgos(codigos), QStringList());

    // Slot 3 acquires nothing; the class of liquidation picks the code.
    doc.SetCasilla(1930, n10, "33333333P");
    EXPECT_EQ(Hallazgos(codigos), QStringList{"660A100009@1922/11"});
    doc.SetCasilla(183, 0, "P");
    EXPECT_EQ(Hallazgos(codigos), QStringList{"660A100028@1922/11"});
    // The smallest amount already counts as an acquisition.
    doc.SetCasilla(1924, n10, "0,01");
    EXPECT_EQ(Hallazgos(codigos), QStringList());
}

TEST_F(ObligatoriosPelvan, SinHerederosCadaAnexo10ConBaseLoSenala)
{
    doc.m_bReplicar = false;
    doc.AnadirPagina("10");
    const int n10 = Pagina("10");
    const QStringList codigos = {"660A100007", "660A100021"};
    // One finding per annex-10 page, but both point at box 87 of the first page, so they look
    // identical and must not be merged.
    EXPECT_EQ(Hallazgos(codigos), QStringList({"660A100021@87/0", "660A100021@87/0"}));

    // A base of "0,00" asks for neither percentages nor heirs on its page.
    doc.SetCasilla(9101, n10, "0,00");
    doc.SetCasilla(1950, n10, "11111111H");
    EXPECT_EQ(Hallazgos(codigos), QStringList{"660A100021@87/0"});

    // One heir settles both annex-10 pages. Slot 1 has no percentages, yet with 9101 blank they
    // are not asked for.
    Heredero(n10);
    doc.SetCasilla(9101, n10, "");
    EXPECT_EQ(Hallazgos(codigos), QStringList());
}

TEST_F(ObligatoriosPelvan, UnSeguroPosteriorAlDevengoLlevaSuPolizaEnElHallazgo)
{
    const int n9 = Pagina("9");
    doc.SetCasilla(9020, n9, "15/01/2023");
    doc.SetCasilla(9022, n9, "POL-7");
    EXPECT_EQ(Hallazgos({"660A100027"}), QStringList());

    // One day later is enough: the contract may share the accrual date but not follow it.
    doc.SetCasilla(9020, n9, "16/01/2023");
    QList<CTesalDoc::stError> errores;
    doc.Validar(errores);
    // The policy number is appended to the code itself, so the finding is looked up by prefix.
    const auto it = std::find_if(errores.cbegin(), errores.cend(),
                                 [](const CTesalDoc::stError& e) { return e.sCodigo.startsWith("660A100027"); });
    // Fatal, because the lines below dereference the iterator.
    ASSERT_NE(it, errores.cend());
    EXPECT_EQ(it->sCodigo, "660A100027(Poliza: POL-7)");
    EXPECT_EQ(it->sTexto, "La fecha del contrato de seguro (Poliza: POL-7) es posterior a la fecha de devengo.");
    EXPECT_EQ(it->sTipo, "1");
    EXPECT_EQ(it->nCasilla, 9020);
    EXPECT_EQ(it->nPagina, n9);
}

TEST_F(ObligatoriosPelvan, UnaReduccionSinValorSeSenalaPorCadaAnexo7EnLosCasosSinReduccionAutomatica)
{
    doc.AnadirPagina("7");
    const int n7 = Pagina("7");
    // Both findings carry the index of the first annex-7 page, although there is one for each of
    // the two pages.
    const QString s22 = QStringLiteral("660A100022@3742/%1").arg(n7);
    doc.SetCasilla(188, 0, "00");
    EXPECT_EQ(Hallazgos({"660A100022"}), QStringList());
    Reduccion("01", 0.0);
    EXPECT_EQ(Hallazgos({"660A100022"}), QStringList({s22, s22}));
    // The reduction without value is still there; only box 188 has changed, and that alone removes
    // the findings.
    doc.SetCasilla(188, 0, "01");
    EXPECT_EQ(Hallazgos({"660A100022"}), QStringList());
}
