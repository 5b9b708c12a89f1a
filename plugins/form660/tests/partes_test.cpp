/*
 * Exercises how the participants stored in PAINTERVIN reach the boxes of a declaration, and how
 * later queries read them back. Most tests insert rows with SujetoPasivo or Participante, run
 * InicializarDatosIntervinientes and compare boxes by number and page. A rebuild fills annex 1
 * four taxpayers to a page and, in the ordinary kind of declaration, keeps annex 10 in step,
 * adding or removing repeated pages as the count changes. Because those pages shift what follows
 * them, page numbers have to be looked up or worked out again after a rebuild. Other tests change
 * the rows between calls, which shows whether an answer comes from the table or from the boxes.
 */
#include "partesprueba.h"

namespace {

// The tables are indexed from 0, whereas Ids_Nif_Sujeto_Pasivo and its siblings count slots from
// 1: kNif[0] is 87, the box given for slot 1.
class PartesPelvan : public CPartesTest
{
protected:
    // The participant boxes of every annex-1 slot, by slot.
    static constexpr int kNif[] = {87, 77, 65, 53};
    // Slot 1 breaks the pattern: its name box follows the NIF box (88 after 87), while in slots 2
    // to 4 it comes just before (76 before 77). Neither table can therefore be derived from the
    // other with a fixed offset.
    static constexpr int kNombre[] = {88, 76, 64, 52};
};

} // namespace

// One taxpayer is followed column by column into slot 4. The box numbers do not follow the column
// order, nor do the slots lie at a constant distance (the title flags start at 128, 140, 151 and
// 163), so each box is spelled out.
TEST_F(PartesPelvan, CadaColumnaDelSujetoPasivoVaASuCasillaDeSuSlot)
{
    // The values are chosen to differ from one another, so that two swapped boxes would show. The
    // types matter too: the degree is stored as the number 2.0 and must be printed as "2", and the
    // date must come out as dd/MM/yyyy.
    const QMap<QString, QVariant> columnas{
        {"CDPROVIN", "46"},        {"CDMUNICI", "250"},      {"CDSIGLAS", "CL"},       {"DENOMVIA", "MAYOR"},
        {"DENUMERO", "7"},         {"DEESCALE", "B"},        {"DEPISO", "3"},          {"DEPUERTA", "12"},
        {"DECODPOS", "46001"},     {"DETLF", "963000000"},   {"DEFECHANAC", Fecha(QDate(1960, 3, 7))},
        {"DEGDOMINUSV", 2.0},      {"CDGRUPO", "II"},        {"DEPATRIMON", "1.000,00"}, {"DEMINUSVA", true},
    };
    // Three before it, so that it stands in slot 4.
    for (int n = 1; n <= 3; ++n)
        SujetoPasivo(QStringLiteral("N%1").arg(n), n);
    // Title L must give N, S, N in boxes 163 to 165, the heir, legatee and beneficiary flags.
    // DEMINUSVA true gives the pair S, N in 166 and 167.
    SujetoPasivo(QStringLiteral("N4"), 4, QStringLiteral("L"), QStringLiteral("CO"), columnas);
    doc.InicializarDatosIntervinientes();

    const struct
    {
        int nCasilla;
        const char* sValor;
    } casos[] = {
        {53, "N4"},  {52, "NOMBRE N4"}, {51, "46"},   {50, "250"},  {48, "CL"},  {47, "MAYOR"},     {46, "7"},
        {44, "B"},   {43, "3"},         {42, "12"},   {49, "46001"}, {157, "963000000"}, {158, "07/03/1960"},
        {159, "2"},  {160, "CO"},       {161, "II"},  {162, "1.000,00"}, {163, "N"}, {164, "S"}, {165, "N"},
        {166, "S"},  {167, "N"},
    };
    // Expected names carry a space where the stored name has its separator.
    for (const auto& caso : casos)
        EXPECT_EQ(Casilla(caso.nCasilla, 0), QString::fromUtf8(caso.sValor)) << "casilla " << caso.nCasilla;
    // The boxes between the slots belong to none.
    for (int nCasilla : {81, 138, 155})
        EXPECT_FALSE(doc.GetPagina(0).pCasillas->contains(nCasilla)) << nCasilla;
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// Covers the overflow from four to five taxpayers and the way back. Both annexes get their second
// page in the same rebuild, and both lose it once a single page is enough.
TEST_F(PartesPelvan, ElQuintoSujetoPasivoAbreOtraPaginaDeAnexo1YOtraDeAnexo10)
{
    // Out of order in the table: NUMORDEN decides.
    for (int n : {5, 2, 4, 1, 3})
        SujetoPasivo(QStringLiteral("N%1").arg(n), n);
    doc.InicializarDatosIntervinientes();

    // The extra page of annex 1 stands right after the first one, so annex 10 moves from page 11
    // to pages 12 and 13.
    EXPECT_EQ(doc.Tipos(), (QStringList{"1", "1", "2A", "2B", "3A", "3B", "4", "5", "6", "7", "8", "9", "10", "10"}));
    // nCasRec counts repetitions within a type from 0, so the second page of a type holds 1
    // whatever its page number.
    EXPECT_EQ(doc.GetPagina(1).nCasRec, 1);
    EXPECT_EQ(doc.GetPagina(13).nCasRec, 1);
    for (int nSlot = 0; nSlot < 4; ++nSlot) {
        EXPECT_EQ(Casilla(kNif[nSlot], 0), QStringLiteral("N%1").arg(nSlot + 1));
        EXPECT_EQ(Casilla(kNombre[nSlot], 0), NombreSinSep(QStringLiteral("N%1").arg(nSlot + 1)));
        // Annex 10 goes down ten boxes for each slot, with the name just below the NIF: the third
        // heir (nSlot 2) has 1930 and 1929.
        EXPECT_EQ(Casilla(1950 - 10 * nSlot, 12), QStringLiteral("N%1").arg(nSlot + 1));
        EXPECT_EQ(Casilla(1949 - 10 * nSlot, 12), NombreSinSep(QStringLiteral("N%1").arg(nSlot + 1)));
    }
    EXPECT_EQ(Casilla(87, 1), QStringLiteral("N5"));
    EXPECT_EQ(Casilla(77, 1), QString());
    EXPECT_EQ(Casilla(1950, 13), QStringLiteral("N5"));
    EXPECT_EQ(Casilla(1949, 13), NombreSinSep(QStringLiteral("N5")));
    // The new annex-10 page holds its heir and no empty box besides; slot 5
    // is not annex 1's.
    EXPECT_EQ(doc.GetPagina(13).pCasillas->keys(), (QList<int>{1949, 1950}));
    // Annex 10 has a fifth slot, at 1910, but the fifth heir goes to 1950 of the next page so that
    // both annexes break after four.
    EXPECT_FALSE(doc.GetPagina(12).pCasillas->contains(1910));

    // The lists keep the names as stored.
    EXPECT_EQ(doc.m_aCodigosSujetoPasivo, (QStringList{Nombre("N1"), Nombre("N2"), Nombre("N3"), Nombre("N4"),
                                                       Nombre("N5")}));
    EXPECT_EQ(doc.m_aDescripcionesSujetoPasivo, doc.m_aCodigosSujetoPasivo);
    EXPECT_EQ(doc.m_aNifSujetoPasivo, (QStringList{"N1", "N2", "N3", "N4", "N5"}));
    EXPECT_EQ(doc.m_aImporteModificado, QList<bool>(5, true));

    // A rebuild with fewer taxpayers takes each annex back to its page.
    bd.Sql(QStringLiteral("DELETE FROM PAINTERVIN WHERE DENIF <> 'N3'"));
    // N3 still has order 3 but is now alone, so it takes slot 1: the slot is the rank among the
    // remaining rows, not the value of NUMORDEN.
    doc.InicializarDatosIntervinientes();
    EXPECT_EQ(doc.Tipos(), PaginasOrdinarias());
    EXPECT_EQ(Casilla(87, 0), QStringLiteral("N3"));
    EXPECT_EQ(Casilla(77, 0), QString());
    // Annex 10 is back on page 11, and the slot N2 held there must have been emptied.
    EXPECT_EQ(Casilla(1940, 11), QString());
    EXPECT_EQ(doc.m_aNifSujetoPasivo, QStringList{"N3"});
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// Title O matches none of the three flags. Slot 3 must then end up with empty flags, which differ
// from the "N" written for a known title that does not apply.
TEST_F(PartesPelvan, LosTitulosDesconocidosDejanLosIndicadoresYLasFechasInvalidasQuedanVacias)
{
    SujetoPasivo(QStringLiteral("H1"), 1, QStringLiteral("H"));
    SujetoPasivo(QStringLiteral("SV1"), 2, QStringLiteral("SV"));
    SujetoPasivo(QStringLiteral("X1"), 3, QStringLiteral("O"));
    // Without an earlier value an empty flag would prove nothing: this one shows that the rebuild
    // clears the slot before it fills it.
    doc.SetCasilla(151, 0, QStringLiteral("previo"));
    doc.InicializarDatosIntervinientes();
    // Heir, legatee and beneficiary flags of slots 1 to 3.
    EXPECT_EQ((QStringList{Casilla(128, 0), Casilla(129, 0), Casilla(130, 0)}), (QStringList{"S", "N", "N"}));
    EXPECT_EQ((QStringList{Casilla(140, 0), Casilla(141, 0), Casilla(142, 0)}), (QStringList{"N", "N", "S"}));
    EXPECT_EQ((QStringList{Casilla(151, 0), Casilla(152, 0), Casilla(153, 0)}), (QStringList{"", "", ""}));
    // No birth date, not disabled.
    EXPECT_EQ(Casilla(123, 0), QString());
    EXPECT_EQ(Casilla(124, 0), QStringLiteral("0"));
    // The last two boxes are a yes/no pair, so a taxpayer who is not disabled gets N, S rather
    // than two blanks.
    EXPECT_EQ((QStringList{Casilla(131, 0), Casilla(132, 0)}), (QStringList{"N", "S"}));
}

// These three roles have one place each, on page 0. With two rows for a role the one with the
// lower order is used, so C2 must leave no trace.
TEST_F(PartesPelvan, CausanteRepresentanteYPresentadorVanALaPrimeraPagina)
{
    Participante(QStringLiteral("Causante"), QStringLiteral("C1"), QStringLiteral("DIFUNTO#UNO"), 1,
                 {{"CDPROVIN", "46"}, {"DENOMVIA", "PLAZA"}, {"DECODPOS", "46002"}, {"DETLF", "111"}});
    Participante(QStringLiteral("Causante"), QStringLiteral("C2"), QStringLiteral("OTRO"), 2);
    Participante(QStringLiteral("Representante"), QStringLiteral("R1"), QStringLiteral("REPRE#SENTANTE"), 1,
                 {{"DEPUERTA", "4"}});
    Participante(QStringLiteral("Presentador"), QStringLiteral("P1"), QStringLiteral("PRESEN#TADOR"), 1,
                 {{"DETLF", "222"}, {"CDPROVIN", "03"}});
    doc.InicializarDatosIntervinientes();

    EXPECT_EQ(Casilla(29, 0), QStringLiteral("C1"));
    EXPECT_EQ(Casilla(28, 0), QStringLiteral("DIFUNTO UNO"));
    EXPECT_EQ(Casilla(27, 0), QStringLiteral("46"));
    EXPECT_EQ(Casilla(23, 0), QStringLiteral("PLAZA"));
    EXPECT_EQ(Casilla(25, 0), QStringLiteral("46002"));
    EXPECT_EQ(Casilla(17, 0), QStringLiteral("R1"));
    EXPECT_EQ(Casilla(16, 0), QStringLiteral("REPRE SENTANTE"));
    // The representative's name is written twice, in box 16 and in box 1, so both have to be
    // filled and emptied together.
    EXPECT_EQ(Casilla(1, 0), QStringLiteral("REPRE SENTANTE"));
    EXPECT_EQ(Casilla(6, 0), QStringLiteral("4"));
    // The representative's telephone, empty as it is stored.
    EXPECT_EQ(Casilla(179, 0), QString());
    EXPECT_EQ(Casilla(180, 0), QStringLiteral("P1"));
    EXPECT_EQ(Casilla(181, 0), QStringLiteral("PRESEN TADOR"));
    EXPECT_EQ(Casilla(182, 0), QStringLiteral("222"));

    // Without a representative its boxes are emptied, its telephone a blank.
    bd.Sql(QStringLiteral("DELETE FROM PAINTERVIN WHERE CDROL = 'Representante'"));
    doc.InicializarDatosIntervinientes();
    EXPECT_EQ(Casilla(17, 0), QString());
    EXPECT_EQ(Casilla(1, 0), QString());
    // A single blank here means that there is no representative, while an empty box means one
    // without a telephone. Code that tests this box must not treat the two alike.
    EXPECT_EQ(Casilla(179, 0), QStringLiteral(" "));
    EXPECT_EQ(Casilla(29, 0), QStringLiteral("C1"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// Box 8754 holds the kind of declaration. With "2" annex 1 still spreads over two pages, but annex
// 10 is neither filled nor cleared.
TEST_F(PartesPelvan, OtraClaseDeDeclaracionNoTocaElAnexo10)
{
    doc.AnadirPagina(QStringLiteral("10"));
    doc.SetCasilla(1950, Pagina("10"), QStringLiteral("previo"));
    doc.SetCasilla(8754, 0, QStringLiteral("2"));
    for (int n = 1; n <= 5; ++n)
        SujetoPasivo(QStringLiteral("N%1").arg(n), n);
    doc.InicializarDatosIntervinientes();
    EXPECT_EQ(doc.NumeroPaginasTipo(QStringLiteral("1")), 2);
    EXPECT_EQ(doc.NumeroPaginasTipo(QStringLiteral("10")), 2);
    // Pagina is called again instead of keeping the earlier number, because the new annex-1 page
    // has pushed annex 10 one place down.
    EXPECT_EQ(Casilla(1950, Pagina("10")), QStringLiteral("previo"));
    EXPECT_EQ(Casilla(1950, Pagina("10", 1)), QString());
    EXPECT_EQ(Casilla(87, 1), QStringLiteral("N5"));
}

// The succession data are not derived from the participants, so a rebuild must keep them.
// ReiniciarSucesion is the call that drops them.
TEST_F(PartesPelvan, ElRegistroDeSucesionSeQuedaHastaQueLaSucesionSeReinicia)
{
    doc.m_bControlReparto = doc.m_bEdicionImportes = doc.m_bSucesionTestada = true;
    doc.m_sTipoSucesion = QStringLiteral("006");
    SujetoPasivo(QStringLiteral("N1"), 1);
    doc.InicializarDatosIntervinientes();
    EXPECT_TRUE(doc.m_bControlReparto);
    EXPECT_TRUE(doc.m_bEdicionImportes);
    EXPECT_TRUE(doc.m_bSucesionTestada);
    EXPECT_EQ(doc.m_sTipoSucesion, QStringLiteral("006"));

    doc.ReiniciarSucesion();
    EXPECT_FALSE(doc.m_bControlReparto);
    EXPECT_FALSE(doc.m_bEdicionImportes);
    EXPECT_FALSE(doc.m_bSucesionTestada);
    EXPECT_TRUE(doc.m_sTipoSucesion.isEmpty());
}

// Of annex 10 only the heirs' NIF and name come from the participants: each
// heir's other columns go with the NIF to its new slot, or go with the heir.
TEST_F(PartesPelvan, CadaHerederoConservaSusColumnasDelAnexo10PorSuNif)
{
    // Six heirs put N1 to N4 on the first page of annex 10 and N5 and N6 on the second, so that a
    // removal makes heirs change both slot and page.
    for (int n = 1; n <= 6; ++n)
        SujetoPasivo(QStringLiteral("N%1").arg(n), n);
    doc.InicializarDatosIntervinientes();
    const int n10 = Pagina("10");
    // The columns of slot 2 of the first page (N2) and slot 2 of the second
    // (N6), and what is no heir's: the base amounts and slot 5.
    for (int nCasilla = 1931; nCasilla <= 1938; ++nCasilla) {
        // Slot 2 has its NIF in 1940 and its name in 1939, which leaves 1931 to 1938 for the other
        // columns. Each value records its heir and its original box, so a later check can tell
        // where it came from.
        doc.SetCasilla(nCasilla, n10, QStringLiteral("N2 %1").arg(nCasilla));
        doc.SetCasilla(nCasilla, n10 + 1, QStringLiteral("N6 %1").arg(nCasilla));
    }
    for (int nPagina : {n10, n10 + 1}) {
        doc.SetCasilla(9102, nPagina, QStringLiteral("base"));
        doc.SetCasilla(1908, nPagina, QStringLiteral("hueco 5"));
    }

    // The same heirs: everything stays.
    const CTesalDoc::stPagina primera = doc.GetPagina(n10), segunda = doc.GetPagina(n10 + 1);
    // The maps are copied by value. A page holds only a pointer to its boxes, so comparing through
    // the saved pages could compare a map with itself.
    const CMapaCasillas antes1 = *primera.pCasillas, antes2 = *segunda.pCasillas;
    doc.InicializarDatosIntervinientes();
    ASSERT_EQ(doc.NumeroPaginasTipo(QStringLiteral("10")), 2);
    EXPECT_EQ(*doc.GetPagina(n10).pCasillas, antes1);
    EXPECT_EQ(*doc.GetPagina(n10 + 1).pCasillas, antes2);

    // N1 gone: N2 stands in slot 1 and N6 in slot 1 of the second page
    // (the fifth taxpayer); N6's old slot is empty.
    bd.Sql(QStringLiteral("DELETE FROM PAINTERVIN WHERE DENIF = 'N1'"));
    // Everyone moves up one place, and N5 crosses from the second page to slot 4 of the first. The
    // move must read all the old columns before overwriting them, since old and new slots overlap.
    doc.InicializarDatosIntervinientes();
    ASSERT_EQ(doc.NumeroPaginasTipo(QStringLiteral("10")), 2);
    for (int nCasilla = 1931; nCasilla <= 1938; ++nCasilla) {
        EXPECT_EQ(Casilla(nCasilla + 10, n10), QStringLiteral("N2 %1").arg(nCasilla)) << nCasilla;
        EXPECT_EQ(Casilla(nCasilla, n10), QString()) << nCasilla;
        EXPECT_EQ(Casilla(nCasilla + 10, n10 + 1), QStringLiteral("N6 %1").arg(nCasilla)) << nCasilla;
        EXPECT_EQ(Casilla(nCasilla, n10 + 1), QString()) << nCasilla;
    }
    EXPECT_EQ(Casilla(1950, n10), QStringLiteral("N2"));
    EXPECT_EQ(Casilla(1950, n10 + 1), QStringLiteral("N6"));
    // The base amounts and the fifth slot belong to the page and not to an heir, so they stay put
    // while the columns around them move.
    for (int nPagina : {n10, n10 + 1}) {
        EXPECT_EQ(Casilla(9102, nPagina), QStringLiteral("base"));
        EXPECT_EQ(Casilla(1908, nPagina), QStringLiteral("hueco 5"));
    }

    // Four left: one pair of pages.
    bd.Sql(QStringLiteral("DELETE FROM PAINTERVIN WHERE DENIF = 'N2'"));
    doc.InicializarDatosIntervinientes();
    EXPECT_EQ(doc.Tipos(), PaginasOrdinarias());
    // N6 is now fourth, in the slot whose NIF box is 1920. The page is n10 - 1 because the second
    // annex-1 page has gone as well.
    EXPECT_EQ(Casilla(1920, n10 - 1), QStringLiteral("N6"));
    // Two moves in a row: the value written in 1938 went to 1948 with slot 1 and now to 1918 with
    // slot 4.
    EXPECT_EQ(Casilla(1918, n10 - 1), QStringLiteral("N6 1938"));
}

// A failed query must not leave the previous taxpayers on the page, where they would pass for
// current ones.
TEST_F(PartesPelvan, UnErrorDeLaBaseSeAvisaYLasPaginasQuedanLimpias)
{
    SujetoPasivo(QStringLiteral("N1"), 1);
    doc.InicializarDatosIntervinientes();
    ASSERT_EQ(Casilla(87, 0), QStringLiteral("N1"));
    doc.SetCasilla(8005, Pagina("8"), QStringLiteral("1,00"));
    // Renaming a column makes the query on the participants fail while the rows themselves remain.
    bd.Sql(QStringLiteral("ALTER TABLE PAINTERVIN RENAME COLUMN CDTITSUC TO OTRA"));
    doc.InicializarDatosIntervinientes();
    EXPECT_FALSE(app.m_mensajes.isEmpty());
    EXPECT_EQ(Casilla(87, 0), QString());
    EXPECT_EQ(Casilla(179, 0), QStringLiteral(" "));
    EXPECT_TRUE(doc.m_aNifSujetoPasivo.isEmpty());
    // The rest of the rebuild still runs.
    EXPECT_EQ(Casilla(8005, Pagina("8")), QString());
}

// Boxes 8005 and 8006 survive a rebuild when two things hold together: a taxpayer with relation CO
// and "S" in box 2300 of annex 2A. Each of the other cases breaks one of them.
TEST_F(PartesPelvan, ElValorCatastralSeQuedaSoloConConyugeQueConservaLaVivienda)
{
    const struct
    {
        const char* sParentesco;
        const char* sVivienda;
        bool bSeQueda;
    } casos[] = {{"CO", "S", true}, {"CO", "N", false}, {"HI", "S", false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.sParentesco) + caso.sVivienda);
        bd.Sql(QStringLiteral("DELETE FROM PAINTERVIN"));
        SujetoPasivo(QStringLiteral("N1"), 1, QStringLiteral("H"), QString::fromLatin1(caso.sParentesco));
        doc.SetCasilla(2300, Pagina("2A"), QString::fromLatin1(caso.sVivienda));
        // Written anew for each case, since a case that clears the boxes would leave nothing for
        // the next one to test.
        doc.SetCasilla(8005, Pagina("8"), QStringLiteral("1,00"));
        doc.SetCasilla(8006, Pagina("8"), QStringLiteral("2,00"));
        doc.InicializarDatosIntervinientes();
        EXPECT_EQ(Casilla(8005, Pagina("8")), caso.bSeQueda ? QStringLiteral("1,00") : QString());
        EXPECT_EQ(Casilla(8006, Pagina("8")), caso.bSeQueda ? QStringLiteral("2,00") : QString());
        // EsConyuge looks at the relation alone: it is true for CO with "N" too, although the
        // values are cleared there.
        EXPECT_EQ(doc.EsConyuge(), QString::fromLatin1(caso.sParentesco) == u"CO");
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// Checks which boxes of annexes 8 and 9 are treated as a choice of taxpayer, and that a choice is
// dropped when its name is not in the list.
TEST_F(PartesPelvan, LasEleccionesDeSujetosQueYaNoEstanSeVacian)
{
    SujetoPasivo(QStringLiteral("N1"), 1);
    // Loads the list of names without a rebuild, so that the changes seen below come from the
    // cleanup alone.
    doc.CargarArraySujetosPasivos();
    doc.AnadirPagina(QStringLiteral("9"));
    const int n8 = Pagina("8"), n9 = Pagina("9", 1);
    // All five hold the same unknown name. Boxes 1663 and 1672 must keep it, as they lie just
    // outside the boxes that are cleaned, while 1664, 1671 and 1769 lose it.
    for (int nCasilla : {1663, 1664, 1671, 1672, 1769})
        doc.SetCasilla(nCasilla, n8, QStringLiteral("OTRO"));
    doc.SetCasilla(1665, n8, Nombre("N1"));
    doc.SetCasilla(1666, n8, NombreSinSep("N1"));
    // Uses the second annex-9 page, so the cleanup has to visit repeated pages and not just the
    // first. Here 1880 is cleaned and its neighbour 1881 is not.
    doc.SetCasilla(1880, n9, QStringLiteral("OTRO"));
    doc.SetCasilla(1881, n9, QStringLiteral("OTRO"));
    doc.LimpiarSujetosPasivosInexistentes();
    EXPECT_EQ(Casilla(1663, n8), QStringLiteral("OTRO"));
    EXPECT_EQ(Casilla(1664, n8), QString());
    EXPECT_EQ(Casilla(1671, n8), QString());
    EXPECT_EQ(Casilla(1672, n8), QStringLiteral("OTRO"));
    EXPECT_EQ(Casilla(1769, n8), QString());
    // Only the name exactly as stored stays.
    EXPECT_EQ(Casilla(1665, n8), Nombre("N1"));
    EXPECT_EQ(Casilla(1666, n8), QString());
    EXPECT_EQ(Casilla(1880, n9), QString());
    EXPECT_EQ(Casilla(1881, n9), QStringLiteral("OTRO"));
}

// The title queries need NIF and name together, with the name as it stands in the box, that is,
// without the separator. One trailing space is enough to make them fail.
TEST_F(PartesPelvan, LosTitulosSeBuscanPorNifYNombreExactos)
{
    SujetoPasivo(QStringLiteral("H1"), 1, QStringLiteral("H"));
    SujetoPasivo(QStringLiteral("L1"), 2, QStringLiteral("L"));
    SujetoPasivo(QStringLiteral("SV1"), 3, QStringLiteral("SV"));
    // The orders run from 5 to 8 and leave a gap at 4. By rank X2 takes slot 4 and X5, the
    // seventh, slot 3 of the second page.
    for (int n = 2; n <= 5; ++n)
        SujetoPasivo(QStringLiteral("X%1").arg(n), 3 + n, QStringLiteral("H"));
    doc.InicializarDatosIntervinientes();
    EXPECT_TRUE(doc.EsHeredero(QStringLiteral("H1"), NombreSinSep("H1")));
    EXPECT_FALSE(doc.EsHeredero(QStringLiteral("H1"), NombreSinSep("H1") + u' '));
    EXPECT_FALSE(doc.EsHeredero(QStringLiteral("L1"), NombreSinSep("L1")));
    EXPECT_TRUE(doc.EsLegatario(QStringLiteral("L1"), NombreSinSep("L1")));
    EXPECT_TRUE(doc.EsBeneficiario(QStringLiteral("SV1"), NombreSinSep("SV1")));
    EXPECT_FALSE(doc.EsBeneficiario(QStringLiteral("H1"), NombreSinSep("H1")));
    // On the second annex-1 page too.
    EXPECT_TRUE(doc.EsHeredero(QStringLiteral("X5"), NombreSinSep("X5")));
    // H1 and the four X rows; the legatee and the beneficiary are not counted.
    EXPECT_EQ(doc.GetNumeroHerederos(), 5);
    EXPECT_FALSE(doc.SonTodosSPBen());
    EXPECT_FALSE(doc.EsConyuge());
}

// Titles and relation are compared without regard to case, both when the flags are filled and when
// the rows are queried.
TEST_F(PartesPelvan, LosTitulosYElParentescoDelConyugeEnOtraGrafia)
{
    doc.SetCasilla(0, 0, QStringLiteral("15/06/2024"));
    SujetoPasivo(QStringLiteral("H1"), 1, QStringLiteral("h"));
    SujetoPasivo(QStringLiteral("L1"), 2, QStringLiteral("l"));
    SujetoPasivo(QStringLiteral("C1"), 3, QStringLiteral("H"), QStringLiteral("Co"),
                 {{"DEFECHANAC", Fecha(QDate(1974, 6, 15))}});
    doc.InicializarDatosIntervinientes();
    EXPECT_TRUE(doc.EsHeredero(QStringLiteral("H1"), NombreSinSep("H1")));
    EXPECT_TRUE(doc.EsLegatario(QStringLiteral("L1"), NombreSinSep("L1")));
    EXPECT_EQ(doc.GetNumeroHerederos(), 2);
    EXPECT_TRUE(doc.EsConyuge());
    // The spouse of 50 at the accrual date.
    EXPECT_EQ(doc.GetUsufructo(), 39);
    // No rebuild follows these two statements, so SonTodosSPBen must take its answer from the rows
    // and not from the boxes.
    bd.Sql(QStringLiteral("DELETE FROM PAINTERVIN WHERE DENIF <> 'L1'"));
    bd.Sql(QStringLiteral("UPDATE PAINTERVIN SET CDTITSUC = 'sv'"));
    EXPECT_TRUE(doc.SonTodosSPBen());
}

// The answer is true unless some taxpayer has another title, so with no rows it is true as well.
// Callers cannot take it as proof that a beneficiary exists.
TEST_F(PartesPelvan, SonTodosBeneficiariosSinSujetosOSiTodosLoSon)
{
    EXPECT_TRUE(doc.SonTodosSPBen());
    EXPECT_EQ(doc.GetNumeroHerederos(), 0);
    SujetoPasivo(QStringLiteral("SV1"), 1, QStringLiteral("SV"));
    SujetoPasivo(QStringLiteral("SV2"), 2, QStringLiteral("SV"));
    // Another role does not count.
    Participante(QStringLiteral("Presentador"), QStringLiteral("P"), QStringLiteral("P"), 1, {{"CDTITSUC", "H"}});
    EXPECT_TRUE(doc.SonTodosSPBen());
    EXPECT_EQ(doc.GetNumeroHerederos(), 0);

    // When the query fails the results are those of an empty table, true and 0. Only the messages
    // tell the difference, one for each of the two calls.
    bd.Sql(QStringLiteral("ALTER TABLE PAINTERVIN RENAME COLUMN CDTITSUC TO OTRA"));
    EXPECT_TRUE(doc.SonTodosSPBen());
    EXPECT_EQ(doc.GetNumeroHerederos(), 0);
    EXPECT_EQ(app.m_mensajes.size(), 2);
}

// The percentage is 89 less the spouse's age in whole years at the accrual date, which is read
// from box 0 of the first page.
TEST_F(PartesPelvan, ElUsufructoSigueLaEdadDelConyugeEntre10Y70)
{
    const QDate devengo(2024, 6, 15);
    doc.SetCasilla(0, 0, QStringLiteral("15/06/2024"));
    // With no spouse among the participants the result is the minimum, 10.
    EXPECT_EQ(doc.GetUsufructo(), 10);
    const struct
    {
        QDate nacimiento;
        int nUsufructo;
    } casos[] = {
        {devengo.addYears(-50), 39},
        {devengo.addYears(-50).addDays(1), 40},
        {devengo.addYears(-19), 70},
        {devengo.addYears(-79), 10},
        {devengo.addYears(-30), 59},
    };
    // A birthday on the accrual date counts: born exactly 50 years before gives 89 - 50 = 39, and
    // one day later the age is still 49 and gives 40. Ages 19 and 79 land exactly on 70 and 10.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nacimiento.toString(Qt::ISODate).toStdString());
        bd.Sql(QStringLiteral("DELETE FROM PAINTERVIN"));
        // A child aged 20 stands first. Taking the first row instead of the spouse's would give
        // 69, which no case expects.
        SujetoPasivo(QStringLiteral("N1"), 1, QStringLiteral("H"), QStringLiteral("HI"),
                     {{"DEFECHANAC", Fecha(devengo.addYears(-20))}});
        SujetoPasivo(QStringLiteral("C1"), 2, QStringLiteral("H"), QStringLiteral("CO"),
                     {{"DEFECHANAC", Fecha(caso.nacimiento)}});
        EXPECT_EQ(doc.GetUsufructo(), caso.nUsufructo);
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// Compares two ways of asking about an heir: GetCaracteristicasHeredero reads the rows, so it
// works before any rebuild, while GetRelacionHerederos needs the annex-1 boxes filled.
TEST_F(PartesPelvan, LasCaracteristicasDelHerederoSeLeenDeSusFilas)
{
    SujetoPasivo(QStringLiteral("N1"), 1, QStringLiteral("H"), QStringLiteral("HI"),
                 {{"CDGRUPO", "II"}, {"DEFECHANAC", Fecha(QDate(1980, 1, 2))}, {"DEMINUSVA", true},
                  {"DEGDOMINUSV", 33.7}, {"DEPATRIMON", "5,00"}});
    SujetoPasivo(QStringLiteral("N2"), 2, QStringLiteral("L"), QStringLiteral("SO"),
                 {{"DEMINUSVA", false}, {"DEGDOMINUSV", 65.0}});
    QString sGrupo, sFecha, sGrado, sParentesco;
    // The name does not match and the result is false, yet the data are filled in from the NIF.
    // The degree loses its decimals, 33.7 giving "33".
    EXPECT_FALSE(doc.GetCaracteristicasHeredero(QStringLiteral("N1"), QStringLiteral("otro nombre"), sGrupo, sFecha,
                                                sGrado, sParentesco));
    EXPECT_EQ((QStringList{sGrupo, sFecha, sGrado, sParentesco}), (QStringList{"II", "02/01/1980", "33", "HI"}));
    doc.GetCaracteristicasHeredero(QStringLiteral("N2"), QString(), sGrupo, sFecha, sGrado, sParentesco);
    // The stored degree is 65, but it counts only when the row is marked as disabled.
    EXPECT_EQ(sGrado, QStringLiteral("0"));
    EXPECT_EQ(sParentesco, QStringLiteral("SO"));
    doc.GetCaracteristicasHeredero(QStringLiteral("NADIE"), QString(), sGrupo, sFecha, sGrado, sParentesco);
    // An unknown NIF empties the four strings, so the values of the previous heir do not linger in
    // the caller's variables.
    EXPECT_EQ((QStringList{sGrupo, sFecha, sGrado, sParentesco}), (QStringList{"", "", "", ""}));

    // The relation comes from the annex-1 boxes.
    doc.InicializarDatosIntervinientes();
    QString sTitulo, sPatrimonio;
    EXPECT_TRUE(doc.GetRelacionHerederos(QStringLiteral("N1"), NombreSinSep("N1"), sFecha, sParentesco, sGrupo,
                                         sGrado, sTitulo, sPatrimonio));
    // The degree is "34" here and "33" above for the same 33.7, because the box and the direct
    // query convert it differently.
    EXPECT_EQ((QStringList{sFecha, sParentesco, sGrupo, sGrado, sTitulo, sPatrimonio}),
              (QStringList{"02/01/1980", "HI", "II", "34", "S", "5,00"}));
    // The heir flag holds "N" for a legatee, so it is the one given.
    EXPECT_TRUE(doc.GetRelacionHerederos(QStringLiteral("N2"), NombreSinSep("N2"), sFecha, sParentesco, sGrupo,
                                         sGrado, sTitulo, sPatrimonio));
    EXPECT_EQ(sTitulo, QStringLiteral("N"));
    // The name with its separator, as stored, is not what the box holds, so nothing is found and
    // the six strings are emptied.
    EXPECT_FALSE(doc.GetRelacionHerederos(QStringLiteral("N2"), Nombre("N2"), sFecha, sParentesco, sGrupo, sGrado,
                                          sTitulo, sPatrimonio));
    EXPECT_EQ((QStringList{sFecha, sParentesco, sGrupo, sGrado, sTitulo, sPatrimonio}),
              (QStringList{"", "", "", "", "", ""}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// The functions do not share a base: the P1 one takes slots 0 to 19, the annex-1 ones 1 to 4 and
// the annex-10 one 1 to 5. Outside its range each gives 0. As 0 is also a real box number, callers
// must check it before writing.
TEST_F(PartesPelvan, LasCasillasDeLosSlotsFueraDeRangoSonCero)
{
    EXPECT_EQ(doc.Ids_Nif_Sujeto_Pasivo_Pagina_P1(-1), 0);
    EXPECT_EQ(doc.Ids_Nif_Sujeto_Pasivo_Pagina_P1(0), 8500);
    EXPECT_EQ(doc.Ids_Nif_Sujeto_Pasivo_Pagina_P1(19), 8519);
    EXPECT_EQ(doc.Ids_Nif_Sujeto_Pasivo_Pagina_P1(20), 0);
    EXPECT_EQ((QList<int>{doc.Ids_Nif_Sujeto_Pasivo(0), doc.Ids_Nif_Sujeto_Pasivo(1), doc.Ids_Nif_Sujeto_Pasivo(4),
                          doc.Ids_Nif_Sujeto_Pasivo(5)}),
              (QList<int>{0, 87, 53, 0}));
    EXPECT_EQ((QList<int>{doc.Ids_Nombre_Sujeto_Pasivo(2), doc.Ids_Nombre_Sujeto_Pasivo(5)}), (QList<int>{76, 0}));
    EXPECT_EQ((QList<int>{doc.Ids_Nif_Sujeto_Pasivo_11(0), doc.Ids_Nif_Sujeto_Pasivo_11(1),
                          doc.Ids_Nif_Sujeto_Pasivo_11(5), doc.Ids_Nif_Sujeto_Pasivo_11(6)}),
              (QList<int>{0, 1950, 1910, 0}));
}

// Five heirs make the saved declaration include repeated pages, so the boxes must come back on the
// right repetition and not merely under the right number.
TEST_F(PartesPelvan, LasCasillasDeLasPartesVuelvenConLaDeclaracionGuardada)
{
    for (int n = 1; n <= 5; ++n)
        SujetoPasivo(QStringLiteral("N%1").arg(n), n, QStringLiteral("H"), QStringLiteral("HI"),
                     {{"DETLF", QStringLiteral("9%1").arg(n)}});
    Participante(QStringLiteral("Causante"), QStringLiteral("C1"), QStringLiteral("DIFUNTO"), 1);
    Participante(QStringLiteral("Representante"), QStringLiteral("R1"), QStringLiteral("REPRE"), 1);
    doc.InicializarDatosIntervinientes();
    ASSERT_TRUE(doc.SalvarDatos());

    // A second document is used so that nothing left in memory by the first can make the
    // comparison succeed.
    CPelvanPartes leido;
    ASSERT_TRUE(leido.CargarDatos(doc.GetCodDeclar(), true, false));
    ASSERT_EQ(leido.Tipos(), doc.Tipos());
    // Every box with a value comes back on its page; the summary lines of
    // the totals page are computed afresh when the declaration opens.
    const auto conValor = [](const CMapaCasillas& casillas) {
        // Empty boxes are left out because one side may hold an empty entry where the other has
        // none, and the two read the same.
        CMapaCasillas llenas;
        for (auto it = casillas.begin(); it != casillas.end(); ++it)
            if (!it.value().isEmpty() && (it.key() < 8001 || it.key() > 8011))
                llenas.insert(it.key(), it.value());
        return llenas;
    };
    for (int nPagina = 0; nPagina < doc.GetNumPaginas(); ++nPagina)
        EXPECT_EQ(conValor(*leido.GetPagina(nPagina).pCasillas), conValor(*doc.GetPagina(nPagina).pCasillas))
            << "página " << nPagina;
    EXPECT_EQ(leido.GetCasilla(157, 0), QStringLiteral("94"));
    EXPECT_EQ(leido.GetCasilla(1949, 13), NombreSinSep("N5"));
    EXPECT_EQ(leido.GetCasilla(1, 0), QStringLiteral("REPRE"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
