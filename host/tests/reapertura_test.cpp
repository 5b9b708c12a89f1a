// "Abrir..." and "Guardar" of a stored declaration, in the program, for each
// form with its plug-in from the program's folder: a declaration filled
// through its page and the windows it and the menu open and saved, then
// twice closed, opened from the list of "Abrir..." and saved. Every row of
// every table the declaration holds stays as the first save stored it, with
// the same spelling and the same NULL or ''. Where a window rebuilds pages,
// what it leaves stored does not change once every page has been shown.
#include "abrirdeclaraciondlg.h"
#include "plorinapp.h"
#include "rellenoformas.h"

#include "dialogs/assets/mtobienmoblriodlg.h"
#include "dialogs/assets/mtobienurbdlg.h"
#include "dialogs/assets/mtootrosbienesdlg.h"
#include "dialogs/assets/mtovehiculosdlg.h"
#include "dialogs/filing/erroresdlg.h"
#include "dialogs/participants/mtointervdlg.h"
#include "document/tesaldoc.h"
#include "form601/dorsenp1view.h"
#include "form620/cavrelp1view.h"
#include "form651/controlesmiltra.h"
#include "form660/pelvandoc.h"
#include "form660/pelvanp1view.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "view/listas/listagrid.h"

#include <QAbstractButton>
#include <QFile>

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

    // What the rounds below take of the form (each round is given to the
    // forms that have what it needs).
    // Page 1's button of the participants window (0: none), and the
    // presenter the fill gives there (none when null).
    int nIdParticipantes = 0;
    const char* szPresentador = nullptr;
    // The boxes in which the pages show the presenter (of every taxpayer's
    // page, where the form has several).
    QList<int> aCasillasPresentador = {};
    // One good more through a goods window of the declaration open, and the
    // table and description of the row its window stores (no window when
    // null).
    void (*bien)(CFormaRellenada& prueba) = nullptr;
    const char* szTablaBien = nullptr;
    const char* szBien = nullptr;
    // Whether the pages are built again from the goods rows when the
    // declaration opens (their lists and totals), and the box of page 1
    // that totals the goods (0: none).
    bool bPaginasDeBienes = false;
    int nCasillaBienes = 0;
    // A file for "Importar datos de la declaración desde XML...", and the
    // boxes of page 1 the form fills from it (none when null).
    const char* szDatosXml = nullptr;
    QList<int> aCasillasXml = {};
    // What the user does before generating, after the fill; the form whose
    // drafts its generation makes (none when null).
    void (*generable)(CFormaRellenada& prueba) = nullptr;
    const char* szDerivada = nullptr;
    // Besides the header, the rows of the declaration that its generation
    // changes, adds or takes away (none when null).
    bool (*generada)(const QString& sFila) = nullptr;
};
void PrintTo(const stFormaReabierta& forma, std::ostream* os)
{
    *os << forma.szNombre;
}

// The box of a row of box values; -1 for a row of another table.
int CasillaDeFila(const QString& sFila)
{
    if (!sFila.startsWith(u"FUDETADE: "))
        return -1;
    // CDDECLAR (when compared), CDMODELO, CDCASILLA, CDCASREC, DEVALOR.
    const QStringList aValores = sFila.mid(10).split(u'|');
    return aValores.value(aValores.size() - 3).remove(u'\'').toInt();
}

// The box and occurrence of a row of box values, "box|occurrence"; empty
// for a row of another table.
QString ClaveCasilla(const QString& sFila)
{
    if (!sFila.startsWith(u"FUDETADE: "))
        return QString();
    const QStringList aValores = sFila.mid(10).split(u'|');
    return QStringLiteral("%1|%2").arg(CasillaDeFila(sFila)).arg(aValores.value(aValores.size() - 2).remove(u'\''));
}

// One good more, through the window each form has for it.
void Ajuar650(CFormaRellenada& t)
{
    using A = CMtoBienMoblrioDlg;
    t.BienesDesde([&t] { t.Accion("AjuarDomestico")->trigger(); }, "CMtoBienMoblrioDlg",
                  {{{A::IDC_PORCENTAJE, u"100"_qs}, {A::IDC_DESCRIPCION, u"lampara de pie"_qs},
                    {A::IDC_VALDEC, u"300"_qs}}},
                  IDC_BTN_OK_LISTA);
}

void OtroBien651(CFormaRellenada& t)
{
    using O = CMtoOtrosBienesDlg;
    OtrosBienes651(t, {{{O::IDC_PORCENTAJE, u"50"_qs}, {O::IDC_DESCRIPCION, u"cuadro"_qs}, {O::IDC_VALOR, u"800"_qs},
                        {O::IDC_METALICO, u"No"_qs}}});
}

void Vehiculo660(CFormaRellenada& t)
{
    using VH = CMtoVehiculosDlg;
    auto* pDoc = dynamic_cast<CPelvanDoc*>(t.Doc());
    ASSERT_NE(pDoc, nullptr);
    ASSERT_TRUE(pDoc->IrPagina(pDoc->PosPag(u"5"_qs)));
    t.BienesDesde([&t] { t.Pulsar(9980); }, "CMtoVehiculosDlg",
                  {{{VH::IDC_CARACTER, u"Privativo"_qs}, {VH::IDC_PORCTIT, u"100"_qs},
                    {VH::IDC_MARCA, u"RENAULT CLIO"_qs}, {VH::IDC_VALDEC, u"2500"_qs}}},
                  IDC_BTN_ACEPTAR);
}

// A flat more in the urban window of page 1's property button, beside the
// one the fill gives: the annex page's second place.
void Piso601(CFormaRellenada& t)
{
    using U = CMtoBienUrbDlgKPW;
    t.Accion("PrimeraPagina")->trigger();
    CContestador contestador([&t](QDialog* d) {
        CFormaRellenada::Bienes(
            *d,
            {{{U::IDC_PROVINCIA, u"VARDEL"_qs}, {U::IDC_MUNICIPIO, u"VILLAMAYOR"_qs}, {U::IDC_TIPOBIEN, u"VIVIENDA"_qs},
              {U::IDC_TIPOVIA, u"Calle"_qs}, {U::IDC_NOMBREVIA, u"REAL"_qs}, {U::IDC_NUMERO, u"12"_qs},
              {U::IDC_ARRENDAMIENTO, u"No"_qs}, {U::IDC_VPO, u"No"_qs}, {U::IDC_PORCENTAJE, u"50"_qs}, {U::IDC_VALDEC, u"600"_qs}, {U::IDC_REFCAT, u"9872024VH5797S0001AX"_qs}}},
            IDC_BTN_OK_LISTA);
        if (d->isVisible()) {
            ADD_FAILURE() << "the goods window stays: " << t.Mensajes().join(u'|').toStdString();
            d->done(QDialog::Rejected);
        }
    });
    t.Pulsar(CDorsenP1View::IDC_BTN_BIENES);
    EXPECT_EQ(contestador.m_aVistos, QStringList{u"CMtoBienUrbDlgKPW"_qs});
}

// Six heirs: two annex-1 pages and two annex-10 pages; page 1's
// participants window, the presenter replaced by another.
void Rellenar660ConSeisHijos(CFormaRellenada& t)
{
    Rellenar660(t, 6);
}

void OtroPresentador660(CFormaRellenada& t)
{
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
}

// Form 651's presenter, added in its participants window, and its private
// document.
void Generable651(CFormaRellenada& t)
{
    CContestador contestador([](QDialog* d) {
        if (!qobject_cast<CMtoIntervDlg*>(d))
            return;
        CFormaRellenada::AltaParticipante(*d, CONST_ROL_PRESENTADOR, "11111111H", "SOTO", "VIDAL", "EVA");
        Hijo<QAbstractButton>(*d, CMtoIntervDlg::IDC_CERRAR)->click();
    });
    t.Pulsar(miltra::IDC_INTERV_SUJETO);
    EXPECT_EQ(contestador.m_aVistos.value(0), u"CMtoIntervDlg"_qs);
    t.Pulsar(8106);
}

const stFormaReabierta kFormas[] = {
    {.szNombre = "Sorvik",
     .szBiblioteca = "libSorvik.so",
     .rellenar = &Rellenar650,
     .bien = &Ajuar650,
     .szTablaBien = "FUBIEOTR",
     .szBien = "lampara de pie"},
    {.szNombre = "Miltra",
     .szBiblioteca = "libMiltra.so",
     .rellenar = &Rellenar651,
     .nIdParticipantes = miltra::IDC_INTERV_SUJETO,
     .aCasillasPresentador = {67, 68},
     .bien = &OtroBien651,
     .szTablaBien = "FUBIEOTR",
     .szBien = "cuadro",
     .bPaginasDeBienes = true,
     .nCasillaBienes = 47,
     .szDatosXml = "<Remesa><NumProtocolo>77</NumProtocolo></Remesa>",
     .aCasillasXml = {302},
     .generable = &Generable651},
    // With its annex 430, and a vehicle valued.
    {.szNombre = "Cavrel",
     .szBiblioteca = "libCavrel.so",
     .rellenar = &RellenarGenerable620ConListas,
     .szTipoPagina = "A",
     .nPaginasTipo = 1,
     .nIdParticipantes = CCavrelP1View::IDC_INTERV_COMPRADOR,
     .szPresentador = "SOTO VIDAL EVA",
     .aCasillasPresentador = {100, 101},
     // The frame number, and the mark of values taken in from a file that
     // its validation checks.
     .szDatosXml = "<Remesa><Vehiculos><Bastidor>VSSZZZ6JZ1R000001</Bastidor></Vehiculos></Remesa>",
     .aCasillasXml = {60, 8},
     .generable = [](CFormaRellenada&) {}},
    // Two taxpayers.
    {.szNombre = "Dorsen",
     .szBiblioteca = "libDorsen.so",
     .rellenar = &Rellenar601,
     .nIdParticipantes = CDorsenP1View::IDC_BTN_SUJETO,
     .szPresentador = "GIL ROS JUAN",
     .aCasillasPresentador = {63, 64},
     .bien = &Piso601,
     .szTablaBien = "FUBIEURB",
     .szBien = "REAL",
     .bPaginasDeBienes = true,
     .nCasillaBienes = 47,
     .szDatosXml = "<Remesa><NumProtocolo>77</NumProtocolo></Remesa>",
     .aCasillasXml = {41},
     // The administrative document.
     .generable = [](CFormaRellenada& t) { t.Pulsar(24212); },
     // The second taxpayer takes its page pair and its row to a
     // self-assessment of its own; the annex pages after them move up.
     .generada = [](const QString& sFila) {
         return sFila.startsWith(u"FUESTRUDE: "_qs) || (sFila.startsWith(u"FUDETADE: "_qs) && sFila.contains(u"|'001'|"_qs))
                || (sFila.startsWith(u"PAINTERVIN: "_qs) && sFila.contains(u"'87654321X'"_qs));
     }},
    // A notarial document, whose notary the second taxpayer's page keeps
    // too.
    {.szNombre = "Dorsen_Notarial", .szBiblioteca = "libDorsen.so", .rellenar = &RellenarNotarial601},
    {.szNombre = "Pelvan",
     .szBiblioteca = "libPelvan.so",
     .rellenar = &Rellenar660ConSeisHijos,
     .szTipoPagina = "10",
     .nPaginasTipo = 2,
     .ventana = &OtroPresentador660,
     .nIdParticipantes = CPelvanP1View::IDC_INTERV_SUJETO,
     .szPresentador = "GIL ROS EVA",
     .aCasillasPresentador = {180, 181},
     .bien = &Vehiculo660,
     .szTablaBien = "FUBIEVAE",
     .szBien = "RENAULT CLIO",
     .bPaginasDeBienes = true,
     .nCasillaBienes = 3032,
     .szDatosXml = "<Remesa><NumProtocolo>77</NumProtocolo></Remesa>",
     .aCasillasXml = {170},
     .generable = [](CFormaRellenada&) {},
     .szDerivada = "libSorvik.so",
     // The date of presentation, the class of settlement, and the private
     // document's pages P1 to P4, filled from the declaration.
     .generada = [](const QString& sFila) {
         const int nCasilla = CasillaDeFila(sFila);
         return nCasilla == 2 || nCasilla == 183 || nCasilla >= 8497
                || (sFila.startsWith(u"FUESTRUDE: "_qs) && sFila.contains(u"|'P"_qs));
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

// ---- Rounds: a step users take between two saves ---------------------------------------
//
// The declaration filled and saved as above; then, opened again through
// "Abrir...", one step the user takes, and the rows of the declaration it
// leaves are those of the first save but for what the step changes by
// design. That declaration, then, twice closed, opened and saved (the
// second time with every page shown first) stores the same rows each time
// and tells nothing: what its pages show is what is stored.

namespace {

struct ReaperturaTrasUnPaso;

struct stPaso
{
    const char* szNombre;
    // Whether the form has what the step needs.
    bool (*aplica)(const stFormaReabierta& forma);
    // After the fill, before the first save: what the step needs the
    // declaration to hold, or not to hold yet (none when null).
    void (*antes)(ReaperturaTrasUnPaso& t) = nullptr;
    // The step, on the declaration of that code open again in its window;
    // the code of the declaration it leaves, empty after a failure.
    QString (*dar)(ReaperturaTrasUnPaso& t, const QString& sCodigo) = nullptr;
    // Whether a row of the first save's, or of the declaration the step
    // leaves, is one the step changes, adds or takes away by design; rows
    // as `CBaseDatosPrueba::FilasDeclaracion` gives them.
    bool (*cambia)(const ReaperturaTrasUnPaso& t, const QString& sFila) = nullptr;
    // Whether the declaration the step leaves is another one, its rows
    // compared with the first save's without their own codes.
    bool bOtra = false;
};

struct stRonda
{
    const stFormaReabierta* pForma;
    const stPaso* pPaso;
};
void PrintTo(const stRonda& ronda, std::ostream* os)
{
    *os << ronda.pForma->szNombre << ' ' << ronda.pPaso->szNombre;
}

struct ReaperturaTrasUnPaso : ::testing::TestWithParam<stRonda>, CFormaRellenada
{
    ReaperturaTrasUnPaso()
        : CFormaRellenada(Forma().szBiblioteca, Forma().szDerivada)
    {
        // The deceased's office and its territorial code, which the form-650
        // pages write.
        bd.Sql(u"UPDATE PACONCOD SET DEOBSERV = 'X01' WHERE CDCONCEP = 'MUN' AND CDCODIGO = '079'"_qs);
        Concepto("COT", nullptr, "X01", "2801");
    }
    // The boxes ("box|occurrence") whose rows a step changes by design,
    // when the step works them out.
    QSet<QString> m_aCasillasDelPaso;

    static const stFormaReabierta& Forma() { return *GetParam().pForma; }
    static const stPaso& Paso() { return *GetParam().pPaso; }

    // "Nuevo" of the form, filled, then what the step needs, every page
    // shown (what they store of their own is stored), and saved: its code.
    QString Guardada()
    {
        ventana->AccionNuevo(0)->trigger();
        if (!Doc())
            return QString();
        const QString sCodigo = Doc()->GetCodDeclar();
        Forma().rellenar(*this);
        if (Paso().antes)
            Paso().antes(*this);
        RecorrerPaginas();
        Accion("Guardar")->trigger();
        return sCodigo;
    }
    // "Abrir...", the declaration of that code in its list and "Abrir como
    // copia", then "Guardar": the copy's code.
    QString CopiaGuardada(const QString& sCodigo)
    {
        ResponderAbrir(*ventana, sCodigo, [](CAbrirDeclaracionDlg& d) {
            Hijo<QAbstractButton>(d, CAbrirDeclaracionDlg::IDC_ABRIR_COPIA)->click();
        });
        if (!Doc() || Doc()->GetCodDeclar() == sCodigo)
            return QString();
        const QString sCopia = Doc()->GetCodDeclar();
        Accion("Guardar")->trigger();
        return sCopia;
    }
    // The goods' total as stored on page 1.
    QString TotalBienes(const QString& sCodigo)
    {
        return bd.Valor(u"SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CAST(CDCASILLA AS INTEGER) = ? "
                        u"AND CDCASREC = '000'"_qs,
                        {sCodigo, Forma().nCasillaBienes});
    }
    // What the error list shows, one text a finding.
    QStringList Hallazgos() const
    {
        QStringList aTextos;
        if (!ventana->ListaErrores()->isVisible())
            return aTextos;
        auto* pRejilla = ventana->ListaErrores()->findChild<CListaGrid*>(QString::number(CErroresDlg::IDC_REJILLA));
        for (int r = 1; pRejilla && r < pRejilla->GetRows(); ++r)
            aTextos << pRejilla->GetTextMatrix(r, 1);
        return aTextos;
    }
    // The participants window from page 1's button, given to `dar`.
    void EnParticipantes(const std::function<void(QDialog&)>& dar)
    {
        CContestador contestador([&](QDialog* d) {
            if (!qobject_cast<CMtoIntervDlg*>(d))
                return;
            dar(*d);
            if (d->isVisible()) {
                ADD_FAILURE() << "the participants window stays: " << Mensajes().join(u'|').toStdString();
                d->reject();
            }
        });
        Accion("PrimeraPagina")->trigger();
        Pulsar(Forma().nIdParticipantes);
        EXPECT_EQ(contestador.m_aVistos.value(0), u"CMtoIntervDlg"_qs) << qPrintable(Mensajes().join(u'|'));
        // What the window asks (whether to keep a person added in the book)
        // and what form 660's button notes before it opens.
        app.m_mensajes.clear();
    }
};

bool EsPresentador(const QString& sFila)
{
    return sFila.startsWith(u"PAINTERVIN: ") && sFila.contains(u"|'%1'|"_qs.arg(CONST_ROL_PRESENTADOR));
}

const stPaso kPasos[] = {
    // The participants window with a presenter added and nothing else
    // (where the fill gives one, the first save is without it), then
    // "Continuar" and "Guardar": the presenter's row is added, the pages show
    // the presenter's NIF and name, and nothing else changes.
    {"Presentador", [](const stFormaReabierta& f) { return f.nIdParticipantes != 0; },
     [](ReaperturaTrasUnPaso& t) {
         if (!t.Forma().szPresentador)
             return;
         t.EnParticipantes([&t](QDialog& d) {
             auto* pDeclaracion = Hijo<CListaGrid>(d, CMtoIntervDlg::IDC_REJILLA_DECL);
             for (int r = 1; r < pDeclaracion->GetRows(); ++r)
                 if (pDeclaracion->GetTextMatrix(r, 1) == QString::fromUtf8(t.Forma().szPresentador))
                     pDeclaracion->SetRow(r);
             Hijo<QAbstractButton>(d, CMtoIntervDlg::IDC_RETIRAR)->click();
             Hijo<QAbstractButton>(d, CMtoIntervDlg::IDC_CERRAR)->click();
         });
     },
     [](ReaperturaTrasUnPaso& t, const QString& sCodigo) {
         t.EnParticipantes([](QDialog& d) {
             CFormaRellenada::AltaParticipante(d, CONST_ROL_PRESENTADOR, "88888888Y", "SOLER", "MAS", "JUAN");
             Hijo<QAbstractButton>(d, CMtoIntervDlg::IDC_CERRAR)->click();
         });
         t.Accion("Guardar")->trigger();
         return sCodigo;
     },
     [](const ReaperturaTrasUnPaso& t, const QString& sFila) {
         return EsPresentador(sFila) || t.Forma().aCasillasPresentador.contains(CasillaDeFila(sFila));
     }},
    // One good more in a goods window, then the program ends: the window
    // and its document go without a save or a cancel. After the next start
    // of the program the declaration, opened again and saved, holds the
    // good's row, which its window stored; where the pages are built from
    // the goods rows (forms 651, 601 and 660), their lists and totals count
    // the good too, as when the window closes: the boxes that the same good
    // changes in the same rows, its window closed and "Guardar"; nothing
    // else changes.
    {"BienesYCaida", [](const stFormaReabierta& f) { return f.bien != nullptr; }, nullptr,
     [](ReaperturaTrasUnPaso& t, const QString& sCodigo) {
         // The boxes the good changes with its window closed and a save,
         // on the same rows, which are then put back.
         const QStringList aAntes = t.bd.FilasDeclaracion(sCodigo);
         t.Apartar(sCodigo);
         t.Forma().bien(t);
         t.Accion("Guardar")->trigger();
         for (const QString& sDiferencia : Diferencias(aAntes, t.bd.FilasDeclaracion(sCodigo)))
             if (const QString sClave = ClaveCasilla(sDiferencia.section(u' ', 1)); !sClave.isEmpty())
                 t.m_aCasillasDelPaso << sClave;
         if (!CerrarVentana(t.ventana->VentanaActiva()))
             return QString();
         t.Restaurar(sCodigo);
         if (!AbrirDeLaLista(*t.ventana, sCodigo))
             return QString();
         t.app.m_mensajes.clear();

         const QString sTotal = t.TotalBienes(sCodigo);
         t.Forma().bien(t);
         t.ventana.reset();
         {
             CPlorinApp host(t.bd.ruta());
             EXPECT_TRUE(host.AbrirBaseDatos());
         }
         CTesalApp::EstablecerActual(&t.app);
         t.ventana = VentanaConModelos(t.modelos);
         if (!AbrirDeLaLista(*t.ventana, sCodigo))
             return QString();
         t.Accion("Guardar")->trigger();
         // The goods' total counts the good.
         if (t.Forma().nCasillaBienes) {
             EXPECT_NE(t.TotalBienes(sCodigo), sTotal);
         }
         return sCodigo;
     },
     [](const ReaperturaTrasUnPaso& t, const QString& sFila) {
         return (sFila.startsWith(QString::fromLatin1(t.Forma().szTablaBien) + u": "_qs)
                 && sFila.contains(QString::fromUtf8(t.Forma().szBien), Qt::CaseInsensitive))
                || t.m_aCasillasDelPaso.contains(ClaveCasilla(sFila));
     }},
    // "Importar datos de la declaración desde XML..." of a file with one
    // value, then "Guardar": the box the form fills from it changes, and
    // nothing else.
    {"ImportacionDeCasillas", [](const stFormaReabierta& f) { return f.szDatosXml != nullptr; }, nullptr,
     [](ReaperturaTrasUnPaso& t, const QString& sCodigo) {
         const QString sFichero = t.carpeta.filePath(u"datos.xml"_qs);
         QFile fichero(sFichero);
         EXPECT_TRUE(fichero.open(QIODevice::WriteOnly));
         fichero.write(t.Forma().szDatosXml);
         fichero.close();
         {
             CFicheroElegido elegido(sFichero);
             t.Accion("ImportarDatosXml")->trigger();
         }
         EXPECT_EQ(t.Mensajes().size(), 1);
         EXPECT_TRUE(t.Mensajes().value(0).startsWith(u"Del fichero datos.xml se ha importado 1 valor"_qs))
             << qPrintable(t.Mensajes().join(u'|'));
         t.app.m_mensajes.clear();
         t.Accion("Guardar")->trigger();
         return sCodigo;
     },
     [](const ReaperturaTrasUnPaso& t, const QString& sFila) {
         return t.Forma().aCasillasXml.contains(CasillaDeFila(sFila));
     }},
    // "Abrir como copia" of a copy made with "Abrir como copia", each saved:
    // the second copy holds every row of the declaration, codes aside, and
    // the declaration and the first copy stay as stored.
    {"CopiaDeLaCopia", [](const stFormaReabierta&) { return true; }, nullptr,
     [](ReaperturaTrasUnPaso& t, const QString& sCodigo) {
         const QStringList aDeclaracion = t.bd.FilasDeclaracion(sCodigo);
         EXPECT_TRUE(CerrarVentana(t.ventana->VentanaActiva()));
         const QString sCopia = t.CopiaGuardada(sCodigo);
         if (sCopia.isEmpty() || !CerrarVentana(t.ventana->VentanaActiva()))
             return QString();
         const QStringList aCopia = t.bd.FilasDeclaracion(sCopia);
         const QString sCopiaDeLaCopia = t.CopiaGuardada(sCopia);
         EXPECT_EQ(Diferencias(aDeclaracion, t.bd.FilasDeclaracion(sCodigo)), QStringList());
         EXPECT_EQ(Diferencias(aCopia, t.bd.FilasDeclaracion(sCopia)), QStringList());
         return sCopiaDeLaCopia;
     },
     nullptr, true},
    // "Abrir como copia", "Guardar" and "Generar autoliquidación" against
    // the loopback code service: the copy is stored under its official code
    // and as generated (its header), less what a form's generation gives to
    // further self-assessments; the rest of it is the declaration's, codes
    // aside, and the declaration stays as stored.
    {"GeneracionDeUnaCopia", [](const stFormaReabierta& f) { return f.generable != nullptr; },
     [](ReaperturaTrasUnPaso& t) { t.Forma().generable(t); },
     [](ReaperturaTrasUnPaso& t, const QString& sCodigo) {
         const QStringList aDeclaracion = t.bd.FilasDeclaracion(sCodigo);
         EXPECT_TRUE(CerrarVentana(t.ventana->VentanaActiva()));
         const QString sCopia = t.CopiaGuardada(sCodigo);
         if (sCopia.isEmpty())
             return QString();
         CServicioCodigos servicio{t.bd.db(), QString()};
         int nCodigos = 0;
         servicio.servidor.m_responder = [&](const CPeticionHttp& peticion) {
             if (!peticion.m_cuerpo.contains("obtenerCodigo"))
                 return RespuestaRpc(u"insertarEstadisticas"_qs, u"OK"_qs);
             return RespuestaRpc(u"obtenerCodigo"_qs,
                                 u"%1%2"_qs.arg(t.Doc()->GetCodModelo().left(3)).arg(++nCodigos, 10, 10, QChar(u'0')));
         };
         {
             CContestador contestador;
             t.Accion("Generar")->trigger();
         }
         EXPECT_EQ(t.Doc()->GetEstado(), CONST_ESTADO_1)
             << qPrintable(t.Mensajes().join(u'|')) << qPrintable(t.Hallazgos().join(u'|'));
         EXPECT_EQ(Diferencias(aDeclaracion, t.bd.FilasDeclaracion(sCodigo)), QStringList());
         t.app.m_mensajes.clear();
         return t.Doc()->GetCodDeclar();
     },
     [](const ReaperturaTrasUnPaso& t, const QString& sFila) {
         return sFila.startsWith(u"FUDECLAR: ") || (t.Forma().generada && t.Forma().generada(sFila));
     },
     true},
};

std::vector<stRonda> Rondas()
{
    std::vector<stRonda> aRondas;
    for (const stFormaReabierta& forma : kFormas)
        for (const stPaso& paso : kPasos)
            if (paso.aplica(forma))
                aRondas.push_back({&forma, &paso});
    return aRondas;
}

// The rows of `aDiferencias` ("falta ..." and "sobra ...") that the step
// does not change by design.
QStringList NoPrevistas(const ReaperturaTrasUnPaso& t, const QStringList& aDiferencias)
{
    QStringList aNoPrevistas;
    for (const QString& sDiferencia : aDiferencias)
        if (!t.Paso().cambia || !t.Paso().cambia(t, sDiferencia.section(u' ', 1)))
            aNoPrevistas << sDiferencia;
    return aNoPrevistas;
}

} // namespace

TEST_P(ReaperturaTrasUnPaso, CadaFilaQuedaSalvoLoQueElPasoCambia)
{
    const QString sCodigo = Guardada();
    ASSERT_FALSE(sCodigo.isEmpty()) << qPrintable(Mensajes().join(u'|'));
    const QStringList aPropias =
        Paso().bOtra ? QStringList{u"CDDECLAR"_qs, u"CDINTERVIN"_qs} : QStringList{u"CDDECLAR"_qs};
    const QStringList aGuardadas = bd.FilasDeclaracion(sCodigo, aPropias);
    app.m_mensajes.clear();

    ASSERT_TRUE(CerrarVentana(ventana->VentanaActiva()));
    ASSERT_NE(AbrirDeLaLista(*ventana, sCodigo), nullptr);
    const QString sTras = Paso().dar(*this, sCodigo);
    ASSERT_FALSE(sTras.isEmpty()) << qPrintable(Mensajes().join(u'|'));
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
    app.m_mensajes.clear();
    const QStringList aDiferencias = Diferencias(aGuardadas, bd.FilasDeclaracion(sTras, aPropias));
    EXPECT_EQ(NoPrevistas(*this, aDiferencias), QStringList());
    if (Paso().cambia) {
        EXPECT_NE(NoPrevistas(*this, aDiferencias), aDiferencias) << "the step changed nothing";
    }

    const QStringList aTras = bd.FilasDeclaracion(sTras);
    for (const bool bRecorrer : {false, true}) {
        SCOPED_TRACE(bRecorrer ? "every page shown" : "opened and saved");
        if (ventana->VentanaActiva()) {
            ASSERT_TRUE(CerrarVentana(ventana->VentanaActiva())) << qPrintable(Mensajes().join(u'|'));
        }
        ASSERT_NE(AbrirDeLaLista(*ventana, sTras), nullptr);
        if (bRecorrer)
            RecorrerPaginas();
        Accion("Guardar")->trigger();
        EXPECT_EQ(Diferencias(aTras, bd.FilasDeclaracion(sTras)), QStringList());
        EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
        app.m_mensajes.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Formas, ReaperturaTrasUnPaso, ::testing::ValuesIn(Rondas()),
                         [](const ::testing::TestParamInfo<stRonda>& info) {
                             return std::string(info.param.pForma->szNombre) + '_' + info.param.pPaso->szNombre;
                         });
