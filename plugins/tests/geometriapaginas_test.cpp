// Every page of every form reads as a printed form: nothing past the page's
// edge, no box over another, every box with its number and caption, no text
// hidden or run into another, no block title crossed by a frame, and every
// box wide enough for its widest value on the page's view. Every dialog of
// the program reads whole: nothing past its edge or over another control,
// no text cut.
#include "abrirdeclaraciondlg.h"
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "bienrusticocatastrodlg.h"
#include "conexioninternetdlg.h"
#include "documentosficherosdlg.h"
#include "geometriadialogo.h"
#include "geometriapagina.h"

#include "dialogs/assets/identbienesdlg.h"
#include "dialogs/assets/mtoactividadesdlg.h"
#include "dialogs/assets/mtoadicionesdlg.h"
#include "dialogs/assets/mtobienderechodlg.h"
#include "dialogs/assets/mtobienhipodlg.h"
#include "dialogs/assets/mtobienmoblriodlg.h"
#include "dialogs/assets/mtobienrustdlg.h"
#include "dialogs/assets/mtobienurbdlg.h"
#include "dialogs/assets/mtocargadeudadlg.h"
#include "dialogs/assets/mtocuentasbancariasdlg.h"
#include "dialogs/assets/mtodeudasexencionesdlg.h"
#include "dialogs/assets/mtogastosdlg.h"
#include "dialogs/assets/mtootrosbienesdlg.h"
#include "dialogs/assets/mtoreducbenfiscdlg.h"
#include "dialogs/assets/mtoreduccion.h"
#include "dialogs/assets/mtorelbienesdlg.h"
#include "dialogs/assets/mtosegurosdlg.h"
#include "dialogs/assets/mtosujpasreducciondlg.h"
#include "dialogs/assets/mtovalmobneg.h"
#include "dialogs/assets/mtovalmobnoneg.h"
#include "dialogs/assets/mtovehiculosdlg.h"
#include "dialogs/assets/natbienesdlg.h"
#include "dialogs/assets/tiporentadlg.h"
#include "dialogs/assets/tiprentaurbanadlg.h"
#include "dialogs/filing/beneficiariossegurosdlg.h"
#include "dialogs/filing/bonifcuotadlg.h"
#include "dialogs/filing/caracsucesiondlg.h"
#include "dialogs/filing/claseliquidaciondlg.h"
#include "dialogs/filing/dchorealdlg.h"
#include "dialogs/filing/dlgredsegvida.h"
#include "dialogs/filing/erroresdlg.h"
#include "dialogs/filing/leyfraudefiscaldlg.h"
#include "dialogs/filing/monedadlg.h"
#include "dialogs/filing/msjrefcatdlg.h"
#include "dialogs/filing/notariosdlg.h"
#include "dialogs/filing/nuevonifdlg.h"
#include "dialogs/filing/numpresentdlg.h"
#include "dialogs/filing/numprotocolodlg.h"
#include "dialogs/filing/origenvehiculodlg.h"
#include "dialogs/filing/pasosaseguirdlg.h"
#include "dialogs/filing/sucesiondlg.h"
#include "dialogs/gambling/datosmaquinadlg.h"
#include "dialogs/gambling/mtoestablecimientosdlg.h"
#include "dialogs/gambling/mtomaquinasdlg.h"
#include "dialogs/gambling/pliegosdlg.h"
#include "dialogs/gambling/tombolasdlg.h"
#include "dialogs/participants/intervienecomodlg.h"
#include "dialogs/participants/mtointervdlg.h"
#include "dialogs/participants/nifduplicadodlg.h"
#include "dialogs/participants/seleccionintervdlg.h"
#include "foundation/constantes.h"
#include "foundation/generandodlg.h"
#include "services/avisos/actualizardlg.h"
#include "services/avisos/avisoversiondlg.h"
#include "view/impresion/avisogenerardlg.h"
#include "view/impresion/avisoimpresiondlg.h"
#include "view/impresion/impresiondlg.h"

#include "form601/dorsendoc.h"
#include "form601/dorsenp1view.h"
#include "form620/cavreldoc.h"
#include "form620/cavrelp1view.h"
#include "form620/cavrelp2view.h"
#include "form620/mod430p1view.h"
#include "form650/sorvikdoc.h"
#include "form651/controlesmiltra.h"
#include "form651/miltradoc.h"
#include "form651/miltrap1view.h"
#include "form660/pelvandoc.h"
#include "form660/pelvanview.h"
#include "form660/vistascaudalpelvan.h"
#include "form660/vistasdocumentopelvan.h"
#include "form660/vistaspelvan.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <typeinfo>

namespace {

using Valores = QMap<int, QStringList>;

// The month names a month box of a signature takes from its list.
const QStringList kMeses = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO",
                            "JULIO", "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

// One page type of a form: a new declaration of the form, the page's view
// made by its document, and what the check needs beside the view.
struct stPagina
{
    // Makes the declaration the page is checked on. It is empty in a default stPagina, which is
    // how the test tells a name that Pagina does not know.
    std::function<std::unique_ptr<CTesalDoc>()> documento;
    // The type CrearVistaTipo takes, which differs from the name of the test: 651_A is page "A" of
    // form 651's document, and 430 is page "A" of form 620's.
    QString sTipo;
    // The boxes the page prints with their number alone.
    QSet<int> casillasSinRotulo = {};
    // The widest texts of the boxes that show a list's names or a value the
    // program writes, by control number.
    std::function<Valores(CTesalDoc&)> valores = [](CTesalDoc&) { return Valores(); };
    // The page's whole declaration, when the view keeps part of it to its
    // background: form 660's texts that belong to no box.
    std::function<QList<stControlPagina>()> declaracion = {};
};

// Gives a factory instead of a document, so filling the table of pages makes no declaration. One
// exists only once the factory is called, and each call makes another.
template <class Documento>
std::function<std::unique_ptr<CTesalDoc>()> Nuevo()
{
    // The lambda gives a unique_ptr to the form's own class, which std::function converts to the
    // CTesalDoc pointer its signature asks for.
    return [] {
        auto pDoc = std::make_unique<Documento>();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and would not
        // compile in a function that returns one. If NuevosDatos fails, the test is marked as
        // failed but still goes on with the document.
        EXPECT_TRUE(pDoc->NuevosDatos(QStringLiteral("15"), QStringLiteral("06"), QStringLiteral("2021"), QString()));
        return pDoc;
    };
}

// The province names on each of these controls.
std::function<Valores(CTesalDoc&)> Provincias(QList<int> aIds, Valores otros = {})
{
    // Both arguments are captured by value, since the function runs long after Provincias has
    // returned. The names can only be had from a document, so they are read when the page is
    // checked and not when its entry is written.
    return [aIds, otros](CTesalDoc& doc) {
        // Starts from otros and then sets the provinces, so a control present in both ends with
        // the province names.
        Valores valores = otros;
        for (int nId : aIds)
            valores[nId] = doc.GetNomProvincias();
        return valores;
    };
}

// A page of form 660, with the names of the lists its boxes show.
stPagina Pelvan660(const Pelvan::stPaginaPelvan& pagina, const Valores& otros = {})
{
    // The page is captured by reference, so it must outlive the stPagina. The declarations passed
    // in are built once and returned by reference, which meets that; a temporary would not. The
    // other texts are captured by value.
    return {Nuevo<CPelvanDoc>(), pagina.sTipo, pagina.casillasSinRotulo,
            [&pagina, otros](CTesalDoc& doc) {
                // The cast holds because the factory in this same stPagina makes a CPelvanDoc.
                auto& pelvan = static_cast<CPelvanDoc&>(doc);
                Valores valores = otros;
                // The page's own links say which boxes show a list: a province link gets the
                // province names, and a code link gets its list's names when it has a function for
                // them. These replace what otros gave for the same control. A link of another form
                // adds nothing, so a box whose text the program writes, such as the accounts of
                // page 5, has to come in through otros.
                for (const Pelvan::stVinculoPelvan& v : pagina.vinculos) {
                    if (v.forma == Pelvan::stVinculoPelvan::Provincia)
                        valores[v.nId] = doc.GetNomProvincias();
                    else if (v.forma == Pelvan::stVinculoPelvan::Codigo && v.lista.pNombres)
                        valores[v.nId] = v.lista.pNombres(pelvan);
                }
                return valores;
            },
            [&pagina] { return Pelvan::FormaImpresa(pagina); }};
}

// Finds a page by the name of its test. The whole table is built anew on each call, form 660's
// declarations included, but no document is made until the caller runs the factory of the entry it
// gets.
stPagina Pagina(const QString& sPagina)
{
    // Boxes whose meaning the form leaves to whoever fills them.
    const QSet<int> kSinSignificado650 = {103, 104, 118, 119, 120, 107, 114, 115, 116, 117, 124, 125, 126, 127};
    const QSet<int> kSinSignificado430 = {550, 551};
    // Form 620's three options each choose the row of boxes they start.
    const QSet<int> kOpciones620 = {50, 51, 52};
    // The rows of the annexes' tables below the first, under the headings.
    QSet<int> filasAnexo651 = {353, 354, 420, 421, 340, 341, 418, 419};
    // With n from 2 to 9 this adds boxes 366 to 373, 399 to 406 and 377 to 384. Together with the
    // eight listed above they make thirty-two boxes.
    for (int n = 2; n <= 9; ++n)
        filasAnexo651 << 364 + n << 397 + n << 375 + n;
    // Boxes 505 to 540 without a gap, thirty-six in all.
    QSet<int> filasAnexoB601;
    for (int nCasilla = 505; nCasilla <= 540; ++nCasilla)
        filasAnexoB601 << nCasilla;
    using C = CCavrelP1View;
    // A bank account as the accounts' list writes it on page 5: its four
    // parts apart.
    const QStringList kCuenta = {QStringLiteral("0000   0000   00   0000000000")};
    // Reads the transport types from the document itself, so it may only serve entries whose
    // factory makes a CCavrelDoc; the cast checks nothing at run time.
    const auto tipos620 = [](CTesalDoc& doc) { return static_cast<CCavrelDoc&>(doc).m_DescTiposTransporte; };
    const QMap<QString, stPagina> paginas = {
        {"650_1", {Nuevo<CSorvikDoc>(), "1", kSinSignificado650}},
        {"650_2", {Nuevo<CSorvikDoc>(), "2", kSinSignificado650}},
        {"651_1", {Nuevo<CMiltraDoc>(), "1", {},
                   Provincias({miltra::IDC_CASILLA3, miltra::IDC_CASILLA21}, {{miltra::IDC_CASILLA295, kMeses}})}},
        {"651_2", {Nuevo<CMiltraDoc>(), "2"}},
        {"651_A", {Nuevo<CMiltraDoc>(), "A", filasAnexo651}},
        {"620_1", {Nuevo<CCavrelDoc>(), "1", kOpciones620,
                   [tipos620](CTesalDoc& doc) {
                       // The transport types need the document, so the map of texts is put
                       // together inside the lambda. Provincias returns a function, and the (doc)
                       // at the end calls it at once to get the map that this lambda must return.
                       return Provincias({C::IDC_PROVINCIA_COMPRADOR, C::IDC_PROVINCIA_VENDEDOR},
                                         {{C::IDC_TIPO, tipos620(doc)}, {C::IDC_MES_FIRMA, kMeses}})(doc);
                   }}},
        {"620_2", {Nuevo<CCavrelDoc>(), "2", {},
                   Provincias({CCavrelP2View::IDC_PROVINCIA}, {{CCavrelP2View::IDC_MES_FIRMA, kMeses}})}},
        {"430", {Nuevo<CCavrelDoc>(), "A", kSinSignificado430,
                 [tipos620](CTesalDoc& doc) {
                     using A = CMod430P1View;
                     // Built as for 620_1, but with the control numbers of CMod430P1View, which
                     // has a month box for each of its two signatures.
                     return Provincias({A::IDC_PROVINCIA_SUJETO_PASIVO, A::IDC_PROVINCIA_VENDEDOR},
                                       {{A::IDC_MEDIO_TRANSPORTE, tipos620(doc)},
                                        {A::IDC_MES_FIRMA_1, kMeses},
                                        {A::IDC_MES_FIRMA_2, kMeses}})(doc);
                 }}},
        {"601_1", {Nuevo<CDorsenDoc>(), "1", {}, Provincias({24134, 24137}, {{24314, kMeses}})}},
        {"601_2", {Nuevo<CDorsenDoc>(), "2"}},
        {"601_A", {Nuevo<CDorsenDoc>(), "A"}},
        {"601_B", {Nuevo<CDorsenDoc>(), "B", filasAnexoB601}},
        {"660_1", Pelvan660(Pelvan::Pagina1())},
        {"660_2A", Pelvan660(Pelvan::Pagina2A())},
        {"660_2B", Pelvan660(Pelvan::Pagina2B())},
        {"660_3A", Pelvan660(Pelvan::Pagina3A())},
        {"660_3B", Pelvan660(Pelvan::Pagina3B())},
        {"660_4", Pelvan660(Pelvan::Pagina4())},
        {"660_5", Pelvan660(Pelvan::Pagina5(), {{9404, kCuenta}, {9509, kCuenta}, {10104, kCuenta}, {9486, kCuenta}})},
        {"660_6", Pelvan660(Pelvan::Pagina6())},
        {"660_7", Pelvan660(Pelvan::Pagina7())},
        {"660_8", Pelvan660(Pelvan::Pagina8())},
        {"660_9", Pelvan660(Pelvan::Pagina9())},
        {"660_10", Pelvan660(Pelvan::Pagina10())},
        {"660_P1", Pelvan660(Pelvan::PaginaP1())},
        {"660_P2", Pelvan660(Pelvan::PaginaP2())},
        {"660_P3", Pelvan660(Pelvan::PaginaP3())},
        {"660_P4", Pelvan660(Pelvan::PaginaP4())},
        {"660_P5", Pelvan660(Pelvan::PaginaP5())},
        {"660_S1", Pelvan660(Pelvan::PaginaS1())},
        {"660_S2", Pelvan660(Pelvan::PaginaS2())},
    };
    // A name that is not in the map gives a default stPagina without any error; the caller has to
    // look at documento to notice.
    return paginas.value(sPagina);
}

// GoogleTest makes a new fixture for each page, so no test gets the application object, database
// object or document of another.
class PaginaLegible : public ::testing::TestWithParam<const char*>
{
protected:
    // Both members are already constructed when this body runs, so the database exists when the
    // application is given its address. It must be set before the test makes a document.
    PaginaLegible() { app.m_pDB = &bd.db(); }

    // Declared before bd, so it is constructed first and destroyed last.
    CAppGrabadora app;
    CBaseDatosPrueba bd;
};

// Makes the declaration, then its view, then sets up the view's controls, and only then measures.
// Each step needs the one before it, so those that leave nothing to go on with are fatal
// assertions.
TEST_P(PaginaLegible, SeLeeComoElFormularioImpreso)
{
    const stPagina pagina = Pagina(QString::fromLatin1(GetParam()));
    // Catches a name that has no entry in Pagina. Calling the empty function on the next line
    // would throw std::bad_function_call instead of saying which condition failed.
    ASSERT_TRUE(pagina.documento);
    // Declared before the view so that it is destroyed after it: locals go in reverse order, and
    // the view is made by this document and works on it.
    const std::unique_ptr<CTesalDoc> pDoc = pagina.documento();
    // The unique_ptr takes over the raw pointer the document returns, so the view is released even
    // when an assertion below leaves the test early.
    std::unique_ptr<IVistaPagina> pPagina(pDoc->CrearVistaTipo(pagina.sTipo));
    // The check needs a CTesalView, while the document gives the interface. The cast gives null
    // both when no view was made and when it is of another class, so one assertion covers the two
    // cases.
    auto* pVista = dynamic_cast<CTesalView*>(pPagina.get());
    ASSERT_NE(pVista, nullptr);
    // Has to come before the check, which is given the view along with the declaration to judge
    // whether the widest values fit.
    ASSERT_TRUE(pVista->InicializarControles());
    // Only Pelvan660 sets declaracion, so form 660's pages are checked on the list FormaImpresa
    // gives and the other forms' on what the view itself declares.
    const QList<stControlPagina> controles = pagina.declaracion ? pagina.declaracion() : pVista->Declaracion();
    // With no controls there would be no geometry to find fault with, and the page could pass with
    // nothing checked.
    ASSERT_FALSE(controles.isEmpty());
    // The widest texts are asked for last, from the same document the view shows, after
    // NuevosDatos has been called on it.
    const QStringList problemas =
        ProblemasGeometriaPagina(controles, *pVista, pagina.casillasSinRotulo, pagina.valores(*pDoc));
    // All the problems go into one message, one to a line, so a single run shows everything there
    // is to put right on the page.
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
}

// These names must match the keys in Pagina, and today the thirty-one are the same in both. A page
// added only there is never tested; one added only here fails at the first assertion. Each name
// also becomes the test's name, which GoogleTest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formularios, PaginaLegible,
                         ::testing::Values("650_1", "650_2", "651_1", "651_2", "651_A", "620_1", "620_2", "430",
                                           "601_1", "601_2", "601_A", "601_B", "660_1", "660_2A", "660_2B", "660_3A",
                                           "660_3B", "660_4", "660_5", "660_6", "660_7", "660_8", "660_9", "660_10",
                                           "660_P1", "660_P2", "660_P3", "660_P4", "660_P5", "660_S1", "660_S2"),
                         [](const auto& info) { return std::string(info.param); });

// A box of the liquidation block moved onto its neighbour is what the check
// is there to catch.
TEST(PaginaIlegible, UnaCasillaDel651SobreSuVecina)
{
    // A list of this test's own, so moving a box in it does not touch the page that 651_1 checks.
    QList<stControlPagina> controles = CMiltraP1View::Controles();
    QRect vecina;
    // The neighbour is looked up in a pass of its own, so it does not matter which of the two
    // boxes comes first in the list.
    for (const stControlPagina& c : controles)
        if (c.nId == miltra::IDC_CASILLA48)
            vecina = c.rect;
    // Box 47 takes the size and place of box 48, moved up by half its height, so the lower half of
    // one lies on the upper half of the other. With a height of 20 it moves up 10 and they share
    // 10 rows of pixels; with 15 the division gives 7 and they share 8.
    for (stControlPagina& c : controles)
        if (c.nId == miltra::IDC_CASILLA47)
            c.rect = vecina.translated(0, -vecina.height() / 2);
    // Given the controls alone, without view or texts: an overlap shows from the rectangles, so
    // this test needs no document or database.
    const QStringList problemas = ProblemasGeometriaPagina(controles);
    // Looks for this one message among the rest, since the moved box may cause other problems too.
    // The text is compared whole, so a change to the wording of the check, to these control
    // numbers or to the order in which it names the two boxes has to be made here as well.
    EXPECT_TRUE(problemas.contains("el control 8165 (casilla 47) y el control 8176 (casilla 48) se solapan"))
        << problemas.join(QLatin1Char('\n')).toStdString();
}

// ---- Dialogs ----

// The declarations the dialogs are opened on: a new one of each form, on
// a database the openers may give rows.
class CDialogos
{
public:
    // Set before any document can exist, since Doc makes them only when an opener asks.
    CDialogos() { app.m_pDB = &bd.db(); }

    // For openers whose dialog needs rows to show; they must add them before they construct the
    // dialog.
    CBaseDatosPrueba& Bd() { return bd; }

    // Gives the one document of that form, made on the first call. Later calls return the same
    // object, so everything an opener asks for refers to a single declaration and its code.
    template <class Documento>
    Documento& Doc()
    {
        // The index operator adds an empty pointer for a form not asked for yet. Holding a
        // reference to it lets the lines below fill the entry in place.
        std::unique_ptr<CTesalDoc>& pDoc = m_documentos[&typeid(Documento)];
        if (!pDoc)
            pDoc = Nuevo<Documento>()();
        // The cast holds because the entry under a class's key is only ever filled by the factory
        // of that class.
        return static_cast<Documento&>(*pDoc);
    }

private:
    CAppGrabadora app;
    CBaseDatosPrueba bd;
    // Declared last so that the documents are destroyed first, while the database and the
    // application they were made with still exist.
    std::map<const std::type_info*, std::unique_ptr<CTesalDoc>> m_documentos;
};

using Dialogo = std::unique_ptr<QDialog>;
// How a dialog is opened, as its opener opens it.
using AbrirDialogo = std::function<Dialogo(CDialogos&)>;

// The declaration of that form, its model and its code.
template <class Documento>
struct stDe
{
    // The only member to be given, as in stDe<CPelvanDoc>{t}; the others fill themselves from it.
    // They are initialised in the order written, so doc must stay after t, and modelo and codigo
    // after doc.
    CDialogos& t;
    // Refers to the document that CDialogos keeps. A dialog may therefore hold on to &d.doc after
    // the stDe itself has gone out of scope at the end of its opener.
    Documento& doc = t.template Doc<Documento>();
    QString modelo = doc.GetCodModelo();
    QString codigo = doc.GetCodDeclar();
};

// A fixed day, the same one Nuevo gives the declarations, so the dialogs do not change with the
// day the tests run. The empty time counts as midnight, since the date is valid.
QDateTime Fecha()
{
    return QDateTime(QDate(2021, 6, 15), QTime());
}

// More declarations than "Abrir..." shows at once, of each kind it lists.
QList<stDeclaracionGuardada> Guardadas()
{
    // Day, month, hour and minute all have two digits, so the date is as long as a date gets when
    // written out.
    const QDateTime fecha(QDate(2021, 12, 31), QTime(23, 59));
    QList<stDeclaracionGuardada> guardadas;
    // Ten rounds of two give twenty rows. In each pair the first is in state 0 and carries in its
    // last field the code of the second, which is in state 1 and leaves that field empty.
    for (int i = 0; i < 10; ++i)
        guardadas << stDeclaracionGuardada{u"650A1ZZZZZZZZZZ"_qs, u"650A1"_qs, CONST_ESTADO_0, fecha, u"12345678Z"_qs,
                                           u"GARCÍA LÓPEZ ANA"_qs, u"A65A1ZZZZZZZZZZ"_qs}
                  << stDeclaracionGuardada{u"A65A1ZZZZZZZZZZ"_qs, u"A65A1"_qs, CONST_ESTADO_1, fecha, u"X1234567L"_qs,
                                           u"GARCÍA LÓPEZ ANA"_qs, {}};
    return guardadas;
}

// The urban and the rustic properties of that form's declaration, the
// activity (0: none) and the region as their openers give them.
template <class Documento>
Dialogo Urbanos(CDialogos& t, bool bRefObligatoria, int nActividad, int nRegion)
{
    // The activity goes to the dialog twice, as a flag and as a number: 0 gives false and 0, while
    // the 1 of 660_urbanos_actividad gives true and 1.
    stDe<Documento> d{t};
    return std::make_unique<CMtoBienUrbDlgKPW>(&d.doc, true, d.modelo, d.codigo, bRefObligatoria, nActividad > 0,
                                               nActividad, nRegion);
}

// The arguments are not in the order of Urbanos: the activity comes first and the flag last.
// Numbers and flags convert into each other, so a call written in the wrong order may still
// compile.
template <class Documento>
Dialogo Rusticos(CDialogos& t, int nActividad, int nRegion, bool bReduccion)
{
    stDe<Documento> d{t};
    return std::make_unique<CMtoBienRustDlg>(&d.doc, true, d.modelo, d.codigo, nActividad > 0, nActividad, nRegion,
                                             bReduccion);
}

// The participants and the print options of that form's declaration.
template <class Documento>
Dialogo Intervinientes(CDialogos& t)
{
    stDe<Documento> d{t};
    return std::make_unique<CMtoIntervDlg>(true, d.modelo, d.codigo, Fecha());
}

// The flag is a template parameter, not an argument, so that each instantiation has the signature
// of AbrirDialogo and its address can go straight into the table.
template <class Documento, bool bAnexos>
Dialogo Impresion(CDialogos& t)
{
    return std::make_unique<CImpresionDlg>(stDe<Documento>{t}.modelo, bAnexos, false, false, true);
}

// A list of form 660's annexes, as its page opens it.
template <class TDialogo, bool bMarca = false>
Dialogo Lista660(CDialogos& t)
{
    // Serves the dialogs whose constructors take these same four arguments, with bMarca false
    // unless the entry says otherwise. A dialog that takes anything else has a lambda of its own
    // in the table.
    stDe<CPelvanDoc> d{t};
    return std::make_unique<TDialogo>(true, d.modelo, d.codigo, bMarca);
}

// The table is a static built on the first call and then shared by reference. Its entries are only
// functions, so listing their names opens no dialog and makes no declaration. A key written twice
// would silently keep just the later entry.
const QMap<QString, AbrirDialogo>& Dialogos()
{
    using B = CMtoBienInmuebleDlg;
    static const QMap<QString, AbrirDialogo> dialogos = {
        // The goods of form 660's annexes.
        {"660_urbanos", [](CDialogos& t) { return Urbanos<CPelvanDoc>(t, true, 0, B::REGION_PROPIA); }},
        {"660_urbanos_actividad", [](CDialogos& t) { return Urbanos<CPelvanDoc>(t, false, 1, B::REGION_TODAS); }},
        {"660_rusticos", [](CDialogos& t) { return Rusticos<CPelvanDoc>(t, 0, B::REGION_PROPIA, true); }},
        {"660_rusticos_actividad", [](CDialogos& t) { return Rusticos<CPelvanDoc>(t, 1, B::REGION_TODAS, false); }},
        {"660_actividades", [](CDialogos& t) -> Dialogo {
             stDe<CPelvanDoc> d{t};
             return std::make_unique<CMtoActividadesDlg>(&d.doc, true, d.modelo, d.codigo, false);
         }},
        {"660_cuentas", [](CDialogos& t) -> Dialogo {
             // Columns and values are matched by position, ten of each. The account's parts have
             // 4, 4, 2 and 10 digits, twenty in all, split like the text that Pagina gives for
             // page 5.
             stDe<CPelvanDoc> d{t};
             // A wholly owned account: its number has every digit.
             t.Bd().Fila(u"FUBIECB"_qs,
                         {"CDDECLAR", "NUMORDEN", "CDCARACTER", "DEPORCTIT", "DEENTIDAD", "DECUENTA1", "DECUENTA2",
                          "DECUENTA3", "DECUENTA4", "DEVALDEC"},
                         {d.codigo, 1, u"P"_qs, 100.0, u"CAJA VARDEL"_qs, u"2100"_qs, u"0418"_qs, u"45"_qs,
                          u"0200051332"_qs, 20000.0});
             // Constructed after the row is in the database. The row carries d.codigo in CDDECLAR,
             // the same code the dialog is opened with.
             return std::make_unique<CMtoCuentasBancariasDlg>(true, d.modelo, d.codigo);
         }},
        {"660_valores_negociados", &Lista660<CMtoValMobNeg, true>},
        {"660_valores_no_negociados", [](CDialogos& t) -> Dialogo {
             stDe<CPelvanDoc> d{t};
             return std::make_unique<CMtoValMobNoNeg>(true, d.modelo, d.codigo);
         }},
        {"660_vehiculos", &Lista660<CMtoVehiculosDlg, true>},
        {"660_otros_bienes", [](CDialogos& t) -> Dialogo {
             stDe<CPelvanDoc> d{t};
             return std::make_unique<CMtoBienDerechoDlg>(&d.doc, true, d.modelo, d.codigo, true);
         }},
        {"660_adicionables_caudal", &Lista660<CMtoBienAdicionalDlg>},
        {"660_adicionables_porcion", &Lista660<CMtoBienAdicionalPorcDlg>},
        {"660_donaciones", &Lista660<CMtoAcumDonacionesDlg>},
        {"660_deudas", &Lista660<CMtoDeudasDlg>},
        {"660_gastos", &Lista660<CMtoGastosDlg>},
        {"660_exenciones_comunes", &Lista660<CMtoEFCHDlg>},
        {"660_exencion_individual", &Lista660<CMtoEFLDlg>},
        {"660_reducciones", [](CDialogos& t) -> Dialogo {
             stDe<CPelvanDoc> d{t};
             return std::make_unique<CMtoReducBenFiscDlg>(true, d.modelo, d.codigo, false, false);
         }},
        {"660_legados", &Lista660<CMtoRelBienesDlg>},
        {"660_seguros", [](CDialogos& t) -> Dialogo {
             stDe<CPelvanDoc> d{t};
             return std::make_unique<CMtoSegurosDlg>(QStringList{u"12345678Z"_qs},
                                                     QStringList{u"GARCÍA LÓPEZ ANA"_qs},
                                                     true, d.modelo, d.codigo, false);
         }},
        {"660_ajuar", [](CDialogos& t) -> Dialogo {
             stDe<CPelvanDoc> d{t};
             return std::make_unique<CMtoBienMoblrioDlg>(&d.doc, true, d.codigo);
         }},
        {"660_reduccion_sujeto_pasivo", [](CDialogos& t) -> Dialogo {
             stDe<CPelvanDoc> d{t};
             // This constructor takes the code before the model, the reverse of the other openers
             // that pass both. The two are strings, so swapping them would compile.
             return std::make_unique<CMtoSujPasReduccionDlg>(d.codigo, d.modelo, true, u"05"_qs, 1);
         }},
        {"660_intervinientes", &Intervinientes<CPelvanDoc>},
        {"660_sucesion", [](CDialogos& t) -> Dialogo {
             stDe<CPelvanDoc> d{t};
             return std::make_unique<CSucesionDlg>(true, d.codigo, Fecha());
         }},
        {"660_sucesion_censo", [](CDialogos& t) -> Dialogo {
             stDe<CPelvanDoc> d{t};
             return std::make_unique<SucesionDlgCENSO>(true, d.codigo, Fecha());
         }},
        {"660_seguro_vida", [](CDialogos& t) -> Dialogo {
             stDe<CPelvanDoc> d{t};
             return std::make_unique<CDlgRedSegVida>(true, d.modelo, d.codigo);
         }},
        {"660_impresion", &Impresion<CPelvanDoc, true>},
        // Form 650.
        {"650_caracteristicas_sucesion", [](CDialogos& t) -> Dialogo {
             return std::make_unique<CCaracSucesionDlg>(true, stDe<CSorvikDoc>{t}.codigo, Fecha());
         }},
        {"650_intervinientes", &Intervinientes<CSorvikDoc>},
        {"650_impresion", &Impresion<CSorvikDoc, false>},
        // Form 651.
        {"651_naturaleza_bienes", [](CDialogos& t) -> Dialogo {
             stDe<CMiltraDoc> d{t};
             return std::make_unique<CNatBienesDlg>(&d.doc, true, d.modelo, d.codigo, u"1"_qs);
         }},
        {"651_urbanos", [](CDialogos& t) { return Urbanos<CMiltraDoc>(t, false, 0, B::REGION_TODAS); }},
        {"651_rusticos", [](CDialogos& t) { return Rusticos<CMiltraDoc>(t, 0, B::REGION_TODAS, false); }},
        {"651_rusticos_catastro", [](CDialogos& t) -> Dialogo {
             stDe<CMiltraDoc> d{t};
             return std::make_unique<CBienRusticoCatastroDlg>(true, d.modelo, d.codigo);
         }},
        {"651_otros_bienes", [](CDialogos& t) -> Dialogo {
             stDe<CMiltraDoc> d{t};
             return std::make_unique<CMtoOtrosBienesDlg>(&d.doc, true, d.codigo);
         }},
        {"651_cargas_deudas", [](CDialogos& t) -> Dialogo {
             return std::make_unique<CMtoCargaDeudaDlg>(true, stDe<CMiltraDoc>{t}.codigo);
         }},
        {"651_reducciones", [](CDialogos& t) -> Dialogo {
             stDe<CMiltraDoc> d{t};
             return std::make_unique<CMtoReduccion>(u"04"_qs, true, d.modelo, d.codigo, false);
         }},
        {"651_intervinientes", &Intervinientes<CMiltraDoc>},
        {"651_interviene_como", [](CDialogos& t) -> Dialogo {
             stDe<CMiltraDoc> d{t};
             // The model is cut after its third character: one like the 650A1 in Guardadas gives
             // 650 and A1.
             return std::make_unique<CIntervieneComoDlg>(d.modelo.left(3), d.modelo.mid(3), Fecha(), false,
                                                         d.codigo);
         }},
        {"651_impresion", &Impresion<CMiltraDoc, true>},
        // Form 620.
        {"620_origen_vehiculo", [](CDialogos& t) -> Dialogo {
             // Copied into a string of its own, because the stDe it comes from ends with this
             // statement and the model is needed twice below.
             const QString sModelo = stDe<CCavrelDoc>{t}.modelo;
             return std::make_unique<COrigenVehiculoDlg>(sModelo.left(3), sModelo.mid(3), QString());
         }},
        {"620_intervinientes", &Intervinientes<CCavrelDoc>},
        {"620_impresion", &Impresion<CCavrelDoc, true>},
        // Form 601.
        {"601_identificacion_bienes", [](CDialogos& t) -> Dialogo {
             stDe<CDorsenDoc> d{t};
             return std::make_unique<CIdentBienesDlg>(&d.doc, true, d.modelo, d.codigo, true);
         }},
        {"601_urbanos", [](CDialogos& t) { return Urbanos<CDorsenDoc>(t, true, 0, B::REGION_TODAS); }},
        {"601_rusticos", [](CDialogos& t) { return Rusticos<CDorsenDoc>(t, 0, B::REGION_TODAS, false); }},
        {"601_hipotecados", [](CDialogos& t) -> Dialogo {
             stDe<CDorsenDoc> d{t};
             return std::make_unique<CMtoBienHipoDlg>(&d.doc, true, d.modelo, d.codigo, false);
         }},
        {"601_derecho_real",
         [](CDialogos&) -> Dialogo { return std::make_unique<CDchoRealDlg>(true, Fecha(), 1000.0); }},
        {"601_tipo_renta", [](CDialogos&) -> Dialogo { return std::make_unique<CTipoRentaDlg>(true, 1000.0); }},
        {"601_renta_urbana", [](CDialogos&) -> Dialogo {
             return std::make_unique<CTipRentaUrbanaDlg>(true, true, u"S"_qs, 12, 24, 1000.0, 0.0, 500.0);
         }},
        {"601_bonificacion_cuota", [](CDialogos& t) -> Dialogo {
             return std::make_unique<CBonifCuotaDlg>(Fecha(), stDe<CDorsenDoc>{t}.modelo, QString());
         }},
        {"601_intervinientes", &Intervinientes<CDorsenDoc>},
        {"601_impresion", &Impresion<CDorsenDoc, true>},
        // The filing dialogs every form may open.
        {"beneficiarios_seguros", [](CDialogos&) -> Dialogo { return std::make_unique<CBeneficiariosSegurosDlg>(); }},
        {"clase_liquidacion", [](CDialogos&) -> Dialogo { return std::make_unique<CClaseLiquidacionDlg>(); }},
        {"errores", [](CDialogos&) -> Dialogo { return std::make_unique<CErroresDlg>(); }},
        {"ley_fraude_fiscal", [](CDialogos&) -> Dialogo { return std::make_unique<CLeyFraudeFiscalDlg>(); }},
        {"moneda", [](CDialogos&) -> Dialogo { return std::make_unique<CMonedaDlg>(true); }},
        {"referencia_obligatoria", [](CDialogos&) -> Dialogo {
             // Each mode of this message has an entry of its own, so a text that is cut in one of
             // them fails under that mode's name.
             return std::make_unique<CMsjRefCatDlg>(nullptr, CMsjRefCatDlg::MODO_OBLIGATORIA);
         }},
        {"referencia_aconsejada", [](CDialogos&) -> Dialogo {
             return std::make_unique<CMsjRefCatDlg>(nullptr, CMsjRefCatDlg::MODO_ACONSEJADA);
         }},
        {"referencia_formato", [](CDialogos&) -> Dialogo {
             return std::make_unique<CMsjRefCatDlg>(nullptr, CMsjRefCatDlg::MODO_FORMATO);
         }},
        {"notarios", [](CDialogos& t) -> Dialogo {
             return std::make_unique<CNotariosDlg>(QString(), QString(), QString(), stDe<CSorvikDoc>{t}.modelo);
         }},
        {"nuevo_nif", [](CDialogos&) -> Dialogo { return std::make_unique<CNuevoNifDlg>(u"12345678Z"_qs); }},
        {"numero_presentacion", [](CDialogos&) -> Dialogo { return std::make_unique<CNumPresentDlg>(true); }},
        {"protocolo", [](CDialogos&) -> Dialogo { return std::make_unique<CNumProtocoloDlg>(false); }},
        {"protocolo_con_fecha", [](CDialogos&) -> Dialogo { return std::make_unique<CNumProtocoloDlg>(true); }},
        {"pasos_a_seguir", [](CDialogos&) -> Dialogo { return std::make_unique<CPasosASeguirDlg>(); }},
        {"nif_duplicado", [](CDialogos&) -> Dialogo {
             // One record entered twice gives two people with the same NIF. The compound name and
             // surnames make a long line for the dialog to fit.
             CensoRegistro registro;
             registro.Nif = u"12345678Z"_qs;
             registro.Nombre = u"MARÍA ÁNGELES"_qs;
             registro.Apellido1 = u"FERNÁNDEZ DE CÓRDOBA"_qs;
             registro.Apellido2 = u"MONTESINOS"_qs;
             registro.PersonaFisica = true;
             return std::make_unique<CNifDuplicadoDlg>(QList<CensoRegistro>{registro, registro});
         }},
        {"seleccion_interviniente", [](CDialogos&) -> Dialogo {
             return std::make_unique<CSeleccionIntervDlg>(u"12345678Z"_qs);
         }},
        // The print notices.
        {"aviso_generar", [](CDialogos&) -> Dialogo { return std::make_unique<CAvisoGenerarDlg>(); }},
        {"aviso_impresion", [](CDialogos&) -> Dialogo { return std::make_unique<CAvisoImpresionDlg>(); }},
        // The gambling-tax dialogs.
        {"maquinas", [](CDialogos&) -> Dialogo { return std::make_unique<CMtoMaquinasDlg>(true, QString(), true); }},
        {"datos_maquina", [](CDialogos&) -> Dialogo {
             return std::make_unique<CDatosMaquinaDlg>(true, CDatosMaquinaDlg::MODO_ALTA, QString(), QString(),
                                                       QString(), Fecha());
         }},
        {"establecimientos", [](CDialogos&) -> Dialogo {
             return std::make_unique<CMtoEstablecimientosDlg>(true, u"045A1"_qs, QString());
         }},
        {"pliegos", [](CDialogos&) -> Dialogo { return std::make_unique<CPliegosDlg>(1); }},
        {"tombolas", [](CDialogos&) -> Dialogo { return std::make_unique<CTombolasDlg>(true, u"045A1"_qs); }},
        // The program's own.
        {"abrir", [](CDialogos&) -> Dialogo { return std::make_unique<CAbrirDeclaracionDlg>(Guardadas()); }},
        {"conexion_internet", [](CDialogos&) -> Dialogo { return std::make_unique<CConexionInternetDlg>(); }},
        {"documentos_ficheros", [](CDialogos& t) -> Dialogo {
             // The stDe is gone after this statement, but the declaration behind the code stays in
             // CDialogos while the dialog is checked.
             return std::make_unique<CDocumentosFicherosDlg>(true, stDe<CSorvikDoc>{t}.codigo);
         }},
        {"generando", [](CDialogos&) -> Dialogo { return std::make_unique<CGenerandoDlg>(); }},
        {"actualizar", [](CDialogos&) -> Dialogo { return std::make_unique<CActualizarDlg>(); }},
        {"version_nueva", [](CDialogos&) -> Dialogo { return std::make_unique<CAvisoVersionDlg>(-2); }},
        {"version_no_vigente", [](CDialogos&) -> Dialogo { return std::make_unique<CAvisoVersionDlg>(-3); }},
    };
    return dialogos;
}

// Turns the table's keys into the parameters of the suite below.
std::vector<const char*> NombresDialogos()
{
    // The parameters are bare pointers, which GoogleTest keeps until each test runs, so the
    // characters must live until the end of the program. The static list holds them, filled once
    // by the lambda called on the spot; pointers into a local list would be left dangling.
    static const QList<QByteArray> nombres = [] {
        QList<QByteArray> n;
        // A QMap gives its keys sorted, so the tests come in alphabetical order and not in that of
        // the table.
        for (const QString& s : Dialogos().keys())
            n << s.toLatin1();
        return n;
    }();
    std::vector<const char*> v;
    // The list is const and never changes after it is filled, so these pointers stay valid.
    for (const QByteArray& n : nombres)
        v.push_back(n.constData());
    return v;
}

class DialogoLegible : public ::testing::TestWithParam<const char*>
{
protected:
    // New for each test, like the fixture that holds it, so the rows and documents of one opener
    // are not handed to the next.
    CDialogos entorno;
};

TEST_P(DialogoLegible, SeLeeEntero)
{
    // The names come from this same table and are plain ASCII, so they survive the way to Latin-1
    // and back; the assertion guards against a key that would not.
    const AbrirDialogo abrir = Dialogos().value(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(abrir);
    // The dialog is local while entorno belongs to the fixture, so the dialog is destroyed before
    // the document it may point to.
    const Dialogo pDialogo = abrir(entorno);
    // The dialog is constructed and handed to the check; this test never calls exec on it, which
    // would wait for someone to close it.
    const QStringList problemas = ProblemasGeometriaDialogo(*pDialogo);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
}

// A dialog added to the table becomes a test with no change here, unlike the pages, whose names
// are listed by hand. Its key is the test's name, so it too may have only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Programa, DialogoLegible, ::testing::ValuesIn(NombresDialogos()),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
