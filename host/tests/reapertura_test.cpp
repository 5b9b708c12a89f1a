// "Abrir..." and "Guardar" of a stored declaration, in the program, for each
// form with its plug-in from the program's folder: a declaration filled
// through its page and the windows it and the menu open and saved, then
// twice closed, opened from the list of "Abrir..." and saved. Every row of
// every table the declaration holds stays as the first save stored it, with
// the same spelling and the same NULL or ''. Where a window rebuilds pages,
// what it leaves stored does not change once every page has been shown.
#include "rellenoformas.h"

#include "dialogs/participants/mtointervdlg.h"
#include "document/tesaldoc.h"
#include "form660/pelvanp1view.h"
#include "foundation/constantes.h"
#include "view/listas/listagrid.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace {

struct stFormaReabierta
{
    const char* szNombre;
    const char* szBiblioteca;
    void (*rellenar)(CFormaRellenada& prueba);
    // The pages of a type the declaration must hold for the case to say
    // what it is meant to (0: none asked).
    const char* szTipoPagina = nullptr;
    int nPaginasTipo = 0;
    // A window that rebuilds pages from its rows, opened and left between
    // two saves (none when null): the rows stored after it are those
    // stored once every page has been shown again.
    void (*ventana)(CFormaRellenada& prueba) = nullptr;
};
void PrintTo(const stFormaReabierta& forma, std::ostream* os)
{
    *os << forma.szNombre;
}

const stFormaReabierta kFormas[] = {
    {"Sorvik", "libSorvik.so", &Rellenar650},
    {"Miltra", "libMiltra.so", &Rellenar651},
    // With its annex 430.
    {"Cavrel", "libCavrel.so", &Rellenar620, "A", 1},
    // Two taxpayers.
    {"Dorsen", "libDorsen.so", &Rellenar601},
    // Six heirs: two annex-1 pages and two annex-10 pages; page 1's
    // participants window, the presenter replaced by another.
    {"Pelvan", "libPelvan.so", [](CFormaRellenada& t) { Rellenar660(t, 6); }, "10", 2,
     [](CFormaRellenada& t) {
         CContestador contestador([](QDialog* d) {
             if (!qobject_cast<CMtoIntervDlg*>(d))
                 return;
             auto* pDeclaracion = Hijo<CListaGrid>(*d, CMtoIntervDlg::IDC_REJILLA_DECL);
             for (int r = 1; r < pDeclaracion->GetRows(); ++r)
                 if (pDeclaracion->GetTextMatrix(r, 1) == u"GIL ROS EVA")
                     pDeclaracion->SetRow(r);
             Hijo<QAbstractButton>(*d, CMtoIntervDlg::IDC_RETIRAR)->click();
             CFormaRellenada::AltaParticipante(*d, CONST_ROL_PRESENTADOR, "88888888Y", "SOLER", "MAS", "JUAN");
             Hijo<QAbstractButton>(*d, CMtoIntervDlg::IDC_CERRAR)->click();
         });
         t.Pulsar(CPelvanP1View::IDC_INTERV_SUJETO);
         EXPECT_EQ(contestador.m_aVistos.value(0), u"CMtoIntervDlg"_qs);
     }},
};

struct ReaperturaEnElPrograma : ::testing::TestWithParam<stFormaReabierta>, CFormaRellenada
{
    ReaperturaEnElPrograma()
        : CFormaRellenada(GetParam().szBiblioteca)
    {
    }
    // The declaration filled (and, with `bRecorrer`, every page shown
    // before the first save), saved, then twice opened and saved.
    void GuardarYReabrir(bool bRecorrer);
};

void ReaperturaEnElPrograma::GuardarYReabrir(bool bRecorrer)
{
    const QString sCodigo = NuevaGuardada(bRecorrer ? +[](CFormaRellenada& t) {
        GetParam().rellenar(t);
        t.RecorrerPaginas();
    }
                                                    : GetParam().rellenar);
    ASSERT_FALSE(sCodigo.isEmpty());
    const QStringList guardadas = bd.FilasDeclaracion(sCodigo);
    if (GetParam().szTipoPagina) {
        ASSERT_EQ(bd.Valor(u"SELECT count(*) FROM FUESTRUDE WHERE CDDECLAR = ? AND DETIPOPAG = ?"_qs,
                           {sCodigo, QString::fromLatin1(GetParam().szTipoPagina)}),
                  QString::number(GetParam().nPaginasTipo));
    }
    app.m_mensajes.clear();

    for (int nVuelta = 1; nVuelta <= 2; ++nVuelta) {
        SCOPED_TRACE(nVuelta);
        ASSERT_TRUE(CerrarVentana(ventana->VentanaActiva()));
        ASSERT_NE(AbrirDeLaLista(*ventana, sCodigo), nullptr);
        Accion("Guardar")->trigger();
        const QStringList aDiferencias = Diferencias(guardadas, bd.FilasDeclaracion(sCodigo));
        EXPECT_TRUE(aDiferencias.isEmpty()) << qPrintable(aDiferencias.join(u'\n'));
    }
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));

    // Every page shown once: what they store is stored already.
    if (!GetParam().ventana || !bRecorrer)
        return;
    GetParam().ventana(*this);
    app.m_mensajes.clear();
    Accion("Guardar")->trigger();
    const QStringList trasVentana = bd.FilasDeclaracion(sCodigo);
    RecorrerPaginas();
    Accion("Guardar")->trigger();
    const QStringList aDiferencias = Diferencias(trasVentana, bd.FilasDeclaracion(sCodigo));
    EXPECT_TRUE(aDiferencias.isEmpty()) << qPrintable(aDiferencias.join(u'\n'));
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
}

} // namespace

TEST_P(ReaperturaEnElPrograma, CadaFilaQuedaComoLaGuardoElPrimerGuardado)
{
    GuardarYReabrir(false);
}

// The defaults a page shown before the first save stores (unticked marks,
// today's date in an empty date) stay as stored.
TEST_P(ReaperturaEnElPrograma, LoQueGuardanLasPaginasMostradasQuedaTrasReabrir)
{
    GuardarYReabrir(true);
}

INSTANTIATE_TEST_SUITE_P(Formas, ReaperturaEnElPrograma, ::testing::ValuesIn(kFormas),
                         [](const ::testing::TestParamInfo<stFormaReabierta>& info) {
                             return std::string(info.param.szNombre);
                         });
