// Page 10 of form 660 in a form window over a real declaration: each heir's
// figures, the shares typed in a succession shared out by hand, the
// participation button and the page's own computations.
#include "identificacionprueba.h"

#include "view/controles/editnumber.h"

#include <QTest>

using namespace Pelvan;
using P10 = CPelvanP10View;

namespace {

const QString kHijo1 = QStringLiteral("11111111H");
const QString kHijo2 = QStringLiteral("33333333P");

class Pagina10 : public CIdentificacionTest
{
protected:
    // Copies of page 10 sit one after another, and k counts them from 0, the first.
    int N10(int k = 0) const { return Pagina(kPagina10, k); }
    CEditDecNumber* Edit10(int nId, int k = 0) const { return Vista(N10(k))->Control<CEditDecNumber>(nId); }
    QString Texto10(int nId, int k = 0) const { return Edit10(nId, k)->text(); }

    // Two children, heirs, on annexes 1 and 10, with the estate to share.
    void DosHijos(const QString& sTitulo2 = QStringLiteral("H"))
    {
        // The heirs are written first, and only then are they brought in and the estate set. Child
        // 1 takes slot 1 and child 2 slot 2; with 150.000 to share, half is 75.000 and a third
        // 50.000.
        SujetoPasivo(kHijo1, 1);
        SujetoPasivo(kHijo2, 2, sTitulo2);
        Intervinientes();
        Caudal(150000);
    }
    // A succession whose shares the user types.
    void RepartoManual()
    {
        doc.m_bSucesionTestada = false;
        doc.m_sTipoSucesion = QStringLiteral("013");
        // The flags are set here by hand, since assigning the type does not touch them. They
        // matter apart from the type: with m_bEdicionImportes down, typing recalculates nothing.
        doc.m_bControlReparto = doc.m_bEdicionImportes = true;
    }
};

} // namespace

// ---- Boxes ----------------------------------------------------------------------------------------

TEST_F(Pagina10, UnPorcentajeGuardaTodosSusDecimalesYMuestraDosFueraDeLaEdicion)
{
    DosHijos();
    RepartoManual();
    // Ten decimals, more than the two shown and the seven of a derived percentage, so rounding
    // anywhere along the way would show.
    doc.SetCasilla(1948, N10(), QStringLiteral("33,3333333333"));
    Mostrar(N10());
    CEditDecNumber* pPorcentaje = Edit10(P10::IdPorcentaje(1));
    EXPECT_EQ(pPorcentaje->text(), "33,33");
    ASSERT_TRUE(pPorcentaje->isEnabled());
    pPorcentaje->setFocus();
    EXPECT_EQ(pPorcentaje->text(), "33,3333333333");
    // Loaded again while it is typed into, it still shows every decimal.
    doc.RefrescarPagina();
    EXPECT_EQ(pPorcentaje->text(), "33,3333333333");
    // Focus has to move to another control for the percentage to leave its editing form and go
    // back to two decimals.
    Edit10(P10::IdValorCuota(2))->setFocus();
    EXPECT_EQ(pPorcentaje->text(), "33,33");
    // The mark is cleared just before saving, so the last check shows that saving an untouched
    // page does not count as a change. Had the page saved the text it shows, the box would be cut
    // to "33,33".
    doc.FijarModificado(false);
    ASSERT_TRUE(Vista(N10())->SalvarDatos());
    EXPECT_EQ(Casilla(1948, N10()), "33,3333333333");
    EXPECT_FALSE(doc.Modificado());
}

TEST_F(Pagina10, SoloUnHerederoConTituloDeCuotaMuestraLaSuyaAunqueTambienPresente)
{
    // Only title "O" outside a manual sharing out hides the share; under type "013" the same title
    // shows it.
    const struct
    {
        const char* sTitulo; // the second heir's, as a taxpayer
        bool bPresentador;   // it presents the declaration too, first
        bool bManual;
        bool bCuota;
    } casos[] = {
        {"H", false, false, true}, {"L", false, false, true}, {"SV", false, false, true},
        {"O", false, false, false}, {"O", false, true, true},
        // The title is the one it takes as a taxpayer.
        {"H", true, false, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.sTitulo << caso.bPresentador << caso.bManual);
        bd.Sql(QStringLiteral("DELETE FROM PAINTERVIN"));
        bd.Sql(QStringLiteral("DELETE FROM FUBIEOBD"));
        // The presenter is written with order 0, ahead of the taxpayers at 1 and 2, so the same
        // NIF turns up first in a role that has no share title.
        if (caso.bPresentador)
            Participante(CONST_ROL_PRESENTADOR, kHijo2, Nombre(kHijo2), 0);
        Mostrar(0);
        DosHijos(QString::fromLatin1(caso.sTitulo));
        doc.m_sTipoSucesion = caso.bManual ? QStringLiteral("013") : QStringLiteral("001");
        doc.m_bSucesionTestada = false;
        // The boxes are filled in every row, even where the heir may not have a share, so an empty
        // control means that the page withheld the figure and not that there was none.
        for (const auto& [nCasilla, sValor] : std::initializer_list<std::pair<int, const char*>>{
                 {1938, "40,00"}, {1937, "60.000,00"}, {1948, "60,00"}, {1947, "90.000,00"}})
            doc.SetCasilla(nCasilla, N10(), QString::fromLatin1(sValor));
        Mostrar(N10());
        EXPECT_EQ(Texto10(P10::IdPorcentaje(2)), caso.bCuota ? "40,00" : "");
        EXPECT_EQ(Texto10(P10::IdValorCuota(2)), caso.bCuota ? "60.000,00" : "");
        EXPECT_EQ(Texto10(P10::IdPorcentaje(1)), "60,00");
        // Saving writes the page back, blanks included: in the row where the share is hidden,
        // boxes 1938 and 1937 lose their 40,00 and 60.000,00. By hand the percentage is worked out
        // again, 60.000 / 150.000, and gains seven decimals.
        ASSERT_TRUE(Vista(N10())->SalvarDatos());
        // Shared out by hand, the document derives it from the share value.
        EXPECT_EQ(Casilla(1938, N10()), caso.bManual ? "40,0000000" : caso.bCuota ? "40,00" : "");
        EXPECT_EQ(Casilla(1937, N10()), caso.bCuota ? "60.000,00" : "");
    }
}

TEST_F(Pagina10, UnHuecoSinNifNoTieneBaseNiCuotaYUnNifLargoSeGuardaEntero)
{
    DosHijos();
    const int n = N10();
    // Slot 5 has no heir, whatever its boxes held.
    for (const auto& [nCasilla, sValor] : std::initializer_list<std::pair<int, const char*>>{
             {9105, "1,00"}, {1908, "2,00"}, {1907, "3,00"}, {1906, "4,00"}})
        doc.SetCasilla(nCasilla, n, QString::fromLatin1(sValor));
    // Ten characters, one more than the children's NIFs, to show that neither the control nor
    // saving cuts it.
    doc.SetCasilla(1950, n, QStringLiteral("X123456789"));
    Mostrar(n);
    EXPECT_EQ(Texto10(9852), "");
    EXPECT_EQ(Texto10(P10::IdPorcentaje(5)), "");
    EXPECT_EQ(Texto10(P10::IdValorCuota(5)), "");
    // Box 1906 is the exception among those filled above: its figure is still shown although the
    // slot has no heir.
    EXPECT_EQ(Texto10(9864), "4,00");
    EXPECT_EQ(Vista(n)->Control<QLineEdit>(9825)->text(), "X123456789");
    ASSERT_TRUE(Vista(n)->SalvarDatos());
    EXPECT_EQ(Casilla(9105, n), "");
    EXPECT_EQ(Casilla(1908, n), "");
    EXPECT_EQ(Casilla(1907, n), "");
    EXPECT_EQ(Casilla(1950, n), "X123456789");
}

// ---- Typing the shares -------------------------------------------------------------------------

TEST_F(Pagina10, CadaTeclaDeUnPorcentajeRecalculaLaCuotaDeEseHeredero)
{
    DosHijos();
    RepartoManual();
    Mostrar(N10());
    CEditDecNumber* pPorcentaje = Edit10(P10::IdPorcentaje(2));
    ASSERT_TRUE(pPorcentaje->isEnabled());
    pPorcentaje->setFocus();
    // Keys are sent one by one, so the sum is redone at each: after "5" the share is 7.500, after
    // "50" it is 75.000. The percentage keeps the text as typed, without decimals, while the share
    // value is formatted.
    QTest::keyClicks(pPorcentaje, QStringLiteral("50"));
    EXPECT_EQ(pPorcentaje->text(), "50");
    EXPECT_EQ(Casilla(1938, N10()), "50");
    EXPECT_EQ(Casilla(1937, N10()), "75.000,00");
    EXPECT_EQ(Texto10(P10::IdValorCuota(2)), "75.000,00");
    EXPECT_EQ(Casilla(1932, N10()), "75.000,00");
    // Typing a percentage must not mark the heir's value as typed by hand, even though that value
    // changes.
    EXPECT_FALSE(doc.GetModImporte(kHijo2, NombreMostrado(kHijo2)));
}

TEST_F(Pagina10, UnaCuotaTecleadaDaElPorcentajeConLosDecimalesDeSuBase)
{
    DosHijos();
    RepartoManual();
    Mostrar(N10());
    CEditDecNumber* pCuota = Edit10(P10::IdValorCuota(1));
    pCuota->setFocus();
    // 50.000 / 150.000 is a third: the box keeps seven decimals and the control shows two. The
    // control being typed into is not reformatted, which would move the text under the user's
    // cursor.
    QTest::keyClicks(pCuota, QStringLiteral("50000"));
    EXPECT_EQ(Casilla(1948, N10()), "33,3333333");
    EXPECT_EQ(Texto10(P10::IdPorcentaje(1)), "33,33");
    EXPECT_EQ(pCuota->text(), "50000");
    // The heir's typed value counts only while it is typed.
    EXPECT_FALSE(doc.GetModImporte(kHijo1, NombreMostrado(kHijo1)));
    // Leaving the control comes before saving; the box then holds "50.000,00" and not the bare
    // "50000".
    Edit10(P10::IdPorcentaje(2))->setFocus();
    ASSERT_TRUE(Vista(N10())->SalvarDatos());
    EXPECT_EQ(Casilla(1947, N10()), "50.000,00");
}

TEST_F(Pagina10, FueraDeUnRepartoManualLoQueCambiaLaPaginaNoRecalculaNada)
{
    DosHijos();
    RepartoManual();
    // Only this flag goes down and type "013" stays. Whether the shares can be typed depends on
    // the type and the base, while recalculating depends on this flag, so the keys leave both
    // boxes empty.
    doc.m_bEdicionImportes = false;
    Mostrar(N10());
    CEditDecNumber* pPorcentaje = Edit10(P10::IdPorcentaje(2));
    pPorcentaje->setFocus();
    QTest::keyClicks(pPorcentaje, QStringLiteral("50"));
    EXPECT_EQ(Casilla(1938, N10()), "");
    EXPECT_EQ(Casilla(1937, N10()), "");
}

// ---- Modes and the participation button ------------------------------------------------------

TEST_F(Pagina10, LasCuotasSeTecleanEnUnRepartoManualConBaseOSiendoHerederosNoResidentes)
{
    // Type "013" opens the shares only without a will and "006" does so with one. A zero base
    // closes them, except for "000", the heirs abroad, whose shares are typed even with no base at
    // all.
    const struct
    {
        bool bTestada;
        const char* sTipo;
        const char* sBase;
        bool bActivas;
    } casos[] = {
        {false, "013", "150.000,00", true}, {true, "006", "150.000,00", true}, {false, "013", "0,00", false},
        {false, "001", "150.000,00", false}, {true, "013", "150.000,00", false}, {false, "000", "0,00", true},
        {true, "000", "", true},
    };
    DosHijos(QStringLiteral("L"));
    Mostrar(N10());
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.bTestada << caso.sTipo << caso.sBase);
        doc.m_bSucesionTestada = caso.bTestada;
        doc.m_sTipoSucesion = QString::fromLatin1(caso.sTipo);
        doc.SetCasilla(9101, N10(), QString::fromLatin1(caso.sBase));
        // The view works out which controls are enabled when it loads, so each change to the
        // document needs a reload before checking.
        Recargar(P10());
        EXPECT_EQ(Edit10(P10::IdPorcentaje(1))->isEnabled(), caso.bActivas);
        EXPECT_EQ(Edit10(P10::IdValorCuota(1))->isEnabled(), caso.bActivas);
        // A legatee's never.
        EXPECT_FALSE(Edit10(P10::IdPorcentaje(2))->isEnabled());
    }
}

TEST_F(Pagina10, ElBotonDeParticipacionSigueAlTestamentoYALaBaseDelPrimerHeredero)
{
    DosHijos();
    doc.AnadirPagina(kPagina10);
    // A second copy of the page with a share of its own shows that the emptying reaches every page
    // 10, not just the one on screen.
    doc.SetCasilla(1947, N10(1), QStringLiteral("1,00"));
    const struct
    {
        const char* s171;
        const char* s173;
        const char* sTipo;
        const char* sBase;
        bool bHabilitado;
        bool bVacia; // every share value emptied
    } casos[] = {
        {"N", "N", "", "150.000,00", true, false},    {"N", "S", "001", "150.000,00", true, false},
        {"N", "S", "013", "150.000,00", true, false}, {"S", "N", "006", "0,00", false, true},
        {"", "", "", "", false, true},
    };
    Mostrar(N10());
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.s171 << caso.s173 << caso.sTipo << caso.sBase);
        doc.m_sTipoSucesion = QString::fromLatin1(caso.sTipo);
        doc.SetCasilla(171, 0, QString::fromLatin1(caso.s171));
        doc.SetCasilla(173, 0, QString::fromLatin1(caso.s173));
        doc.SetCasilla(9101, N10(), QString::fromLatin1(caso.sBase));
        // Refilled before each reload, since a row that disables the button empties the share
        // values; without it, a later row would find the box already empty.
        doc.SetCasilla(1947, N10(), QStringLiteral("5,00"));
        Recargar(P10());
        // A disabled button still shows on the first page; being hidden is kept for the other
        // copies.
        EXPECT_TRUE(Vista(N10())->Control(P10::IDC_PARTICIPACION)->isVisible());
        EXPECT_EQ(Habilitado(N10(), P10::IDC_PARTICIPACION), caso.bHabilitado);
        EXPECT_EQ(Casilla(1947, N10()).isEmpty(), caso.bVacia);
        EXPECT_EQ(Casilla(1947, N10(1)).isEmpty(), caso.bVacia);
        // The second copy is refilled for the next row, as this one may have emptied it.
        doc.SetCasilla(1947, N10(1), QStringLiteral("1,00"));
    }
    // Only the first page "10" has it.
    Mostrar(N10(1));
    EXPECT_FALSE(Vista(N10(1))->Control(P10::IDC_PARTICIPACION)->isVisible());
}

TEST_F(Pagina10, SoloLecturaNadaSeTecleaNiSeParticipaPeroLaAyudaSeAbre)
{
    DosHijos();
    // The shares would be open for typing in this succession, so finding them disabled can only
    // come from the read-only mode set next.
    RepartoManual();
    doc.FijarEdicion(false);
    Mostrar(N10());
    // The qualified name is needed because the fixture is also called Pagina10 and would be found
    // first. The filter on nCasilla keeps the controls tied to a box and leaves out the help
    // button, which must still work.
    for (const stControlPlantilla& c : Pelvan::Pagina10().plantilla)
        if (c.nCasilla > 0) {
            EXPECT_FALSE(Habilitado(N10(), c.nId)) << c.nId;
        }
    EXPECT_FALSE(Habilitado(N10(), P10::IDC_PARTICIPACION));
    ASSERT_TRUE(Habilitado(N10(), P10::IDC_AYUDA_VALOR_NETO));
    Vista(N10())->Control<QAbstractButton>(P10::IDC_AYUDA_VALOR_NETO)->click();
    ASSERT_FALSE(app.m_mensajes.isEmpty());
    EXPECT_TRUE(app.m_mensajes.last().texto.contains(u"ModA65A1.chm"_qs));
    EXPECT_EQ(Vista(N10())->Control(P10::IDC_AYUDA_VALOR_NETO)->toolTip(), "Acceso a la Ayuda");
}

TEST_F(Pagina10, UnaCuotaLlevaALaParticipacionYLasDemasCasillasASuControl)
{
    DosHijos();
    Mostrar(N10());
    for (int nCasilla : {1928, 1907, 1948}) {
        // A new cancelled answer for each box, so a count of 1 means that this very box opened the
        // dialog, and cancelling leaves the shares alone for the next one.
        CRespuestaDialogo respuesta(IDCANCEL);
        EXPECT_TRUE(doc.IrPaginaCasilla(N10(), nCasilla)) << nCasilla;
        EXPECT_EQ(respuesta.m_nVeces, 1) << nCasilla;
        EXPECT_EQ(respuesta.m_sClase, "SucesionDlgCENSO") << nCasilla;
    }
    // Their controls are never typed into; were they, the focus would go
    // there.
    QApplication::setActiveWindow(&area);
    for (const auto& [nCasilla, nId] : std::initializer_list<std::pair<int, int>>{{1926, 9862}, {9101, 9835}, {29, 9630}}) {
        // A disabled control cannot take the focus, so it is enabled by hand.
        P10()->Control(nId)->setEnabled(true);
        EXPECT_TRUE(doc.IrPaginaCasilla(N10(), nCasilla)) << nCasilla;
        EXPECT_TRUE(P10()->Control(nId)->hasFocus()) << nCasilla;
    }
    // Box 1950 holds a slot's NIF and does have a control on the page, yet it is not a place to go
    // to.
    EXPECT_FALSE(doc.IrPaginaCasilla(N10(), 1950));
}

// ---- The page's own computations ------------------------------------------------------------------

TEST_F(Pagina10, ElValorNetoYElPorcentajeSobreLosTextosDeLaPagina)
{
    DosHijos();
    Mostrar(N10());
    CPelvanP10View* pVista = P10();
    // Texts go straight into the controls, because both computations read the page and not the
    // boxes of the document.
    const auto poner = [&](int nId, const char* sTexto) { Edit10(nId)->setText(QString::fromLatin1(sTexto)); };
    poner(9837, "100,00");
    poner(9838, "10,00");
    poner(9839, "");
    poner(9840, "");
    // The sum is 100 + 10 less the exemptions, empty controls counting as zero. Less 200 it would
    // be -90 and is held at "0,00"; less 110 it is exactly zero and the control is left blank;
    // less 10 it is 100,00.
    for (const auto& [sExenciones, sNeto] : std::initializer_list<std::pair<const char*, const char*>>{
             {"200,00", "0,00"}, {"110,00", ""}, {"10,00", "100,00"}}) {
        poner(9841, sExenciones);
        pVista->CalcularValorNeto(1);
        EXPECT_EQ(Texto10(9842), sNeto) << sExenciones;
    }
    // 100 over a base of 400 is 25,00. A zero or empty base cannot divide, and the percentage is
    // left blank, clearing the result of the row before.
    for (const auto& [sBase, sPorcentaje] : std::initializer_list<std::pair<const char*, const char*>>{
             {"400,00", "25,00"}, {"0,00", ""}, {"", ""}}) {
        poner(9835, sBase);
        pVista->CalcularPorcentaje(1);
        EXPECT_EQ(Texto10(P10::IdPorcentaje(1)), sPorcentaje) << sBase;
    }
}
