/*
 * Builds, fills, stores and prints the bank copy from one table, kPlantilla, which is merged with
 * page 1's control list so that the controls they share keep one layout. CargarDatos moves the
 * document's boxes into the controls and SalvarDatos moves them back; both walk kTextos for the
 * plain boxes and treat office, province and municipality apart, because these go through code and
 * name lists. The municipality list is state held by the document and has to be refilled from the
 * province before box 4 is moved. For printing, controls are registered by number, and
 * ImprimirVista then adds the declaration code.
 */
#include "form601/dorsenp2view.h"

#include "form601/constantesdorsen.h"
#include "form601/dorsendoc.h"
#include "form601/dorsenp1view.h"
#include "form601/paginasdorsen.h"
#include "view/impresion/marcasimpresion.h"
#include "view/controles/edittrans.h"
#include "view/controles/statictrans.h"
#include "view/fuentes.h"
#include "view/pagina/fondopagina.h"

using namespace Dorsen;

namespace {

using T = stControlPagina;

// The bank copy repeats page 1's boxes where page 1 has them: the template
// gives each control's kind, styles and box, page 1 its place and caption.
const stControlPlantilla kPlantilla[] = {
    {24132, T::Edit, {}, kMayus|kInhabilitado, 0, 0},
    {24582, T::StaticBold, {}, 0, 0, 0},
    {24583, T::StaticBold, {}, 0, 0, 0},
    {24658, T::StaticBold, {}, 0, 0, 0},
    {24100, T::Edit, {}, kCentro|kInhabilitado, 857, 0},
    {24101, T::Edit, {}, kCentro|kInhabilitado, 0, 0},
    {24102, T::Edit, {}, kCentro|kInhabilitado, 0, 0},
    {24103, T::Edit, {}, kCentro|kInhabilitado, 0, 0},
    {24104, T::Edit, {}, kCentro|kInhabilitado, 0, 0},
    {24346, T::EditNumero, {}, kMayus|kCentro|kInhabilitado, 900, 0},
    {24349, T::EditNumero, {}, kMayus|kCentro|kInhabilitado, 901, 0},
    {24352, T::EditNumero, {}, kMayus|kCentro|kInhabilitado, 902, 0},
    {24522, T::Static, {}, 0, 0, 0},
    {24657, T::StaticBold, {}, kCentro, 0, 0},
    {24114, T::Edit, {}, kMayus|kInhabilitado, 1, 0},
    {24115, T::Edit, {}, kMayus|kInhabilitado, 2, 0},
    {24576, T::Edit, {}, kMayus|kInhabilitado, 903, 0},
    {24577, T::Edit, {}, kMayus|kInhabilitado, 904, 0},
    {24136, T::Edit, {}, kMayus|kCentro|kInhabilitado, 5, 0},
    {24116, T::Edit, {}, kMayus|kInhabilitado, 6, 0},
    {24117, T::EditNumero, {}, kMayus|kCentro|kInhabilitado, 7, 0},
    {24120, T::Edit, {}, kMayus|kCentro|kInhabilitado, 9, 0},
    {24121, T::Edit, {}, kMayus|kCentro|kInhabilitado, 10, 0},
    {24122, T::Edit, {}, kMayus|kCentro|kInhabilitado, 11, 0},
    {24127, T::EditNumero, {}, kMayus|kInhabilitado, 14, 0},
    {24134, T::Edit, {}, kMayus|kInhabilitado, 3, 0},
    {24135, T::Edit, {}, kMayus|kInhabilitado, 4, 0},
    {24123, T::EditNumero, {}, kMayus|kCentro|kInhabilitado, 12, 0},
    {24129, T::EditNumero, {}, kMayus|kCentro|kInhabilitado|kOculto, 15, 0},
    {24276, T::EditDecimal, {}, kMayus|kDerecha|kInhabilitado, 62, 0},
    {24286, T::Edit, {}, kMayus|kInhabilitado, 63, 0},
    {24289, T::Edit, {}, kMayus|kInhabilitado, 64, 0},
    {24308, T::EditNumero, {}, kMayus|kInhabilitado, 76, 0},
    {24310, T::Edit, {}, kCentro|kInhabilitado, 915, 0},
    {24312, T::Edit, {}, kMayus|kCentro|kInhabilitado, 916, 0},
    {24314, T::Edit, {}, kMayus|kCentro|kInhabilitado, 917, 0},
    {24316, T::Edit, {}, kMayus|kCentro|kInhabilitado, 918, 0},
};

// Matches by control number: a number that page 1 lacks keeps the place and caption Declaracion
// gave it. Page 1's styles are not taken over, so a box that can be edited there stays
// kInhabilitado here.
QList<stControlPagina> CrearControles()
{
    QList<stControlPagina> controles = Declaracion(kPlantilla);
    const QList<stControlPagina>& pagina1 = CDorsenP1View::Controles();
    for (stControlPagina& control : controles)
        for (const stControlPagina& modelo : pagina1)
            if (modelo.nId == control.nId) {
                control.rect = modelo.rect;
                control.sRotulo = modelo.sRotulo;
            }
    // The frames are asked for after the loop has placed the controls; before it, the rows of
    // kPlantilla have nothing but empty rectangles.
    return controles + BloquesQueEnmarcan(pagina1, controles);
}

// Later calls return the same object, so the references given to the constructor and to
// Controles() stay valid until the program ends.
const QList<stControlPagina>& ControlesPagina()
{
    // Built at first use: page 1's table belongs to another unit.
    static const QList<stControlPagina> controles = CrearControles();
    return controles;
}


// Box to control, in the order of the help map and the tooltips.
constexpr std::pair<int, int> kAyuda[] = {
    {0, 24132},  {1, 24114},  {2, 24115},   {3, 24134},   {4, 24135},   {5, 24136},   {6, 24116},
    {7, 24117},  {9, 24120},  {10, 24121},  {11, 24122},  {12, 24123},  {14, 24127},  {15, 24129},
    {62, 24276}, {63, 24286}, {64, 24289},  {76, 24308},  {900, 24346}, {901, 24349}, {902, 24352},
    {903, 24576}, {904, 24577}, {915, 24310}, {916, 24312}, {917, 24314}, {918, 24316},
};
// Boxes loaded and stored as they stand; 900 to 904 and 915 to 918 are
// only loaded.
constexpr int kTextos[] = {5, 6, 7, 9, 10, 11, 12, 14, 15, 62, 63, 64, 76};
constexpr int kSoloCarga[] = {900, 901, 902, 903, 904, 915, 916, 917, 918};
// The three print lists hold control numbers, not box numbers as kTextos does, and their order is
// the order of registration. Control 24129 is in none of them because it is registered on a
// condition.
constexpr int kImpresion[] = {24582, 24583, 24658, 24132, 24100, 24101, 24102, 24103, 24104, 24114, 24115,
                              24134, 24135, 24136, 24116, 24117, 24120, 24121, 24122, 24123, 24127};
constexpr int kImpresionPresentador[] = {24276, 24286, 24289, 24308};
constexpr int kImpresionDespues[] = {24346, 24349, 24352, 24576, 24577, 24310, 24312, 24314, 24316};

} // namespace

const QList<stControlPagina>& CDorsenP2View::Controles()
{
    return ControlesPagina();
}

// The date holds the time of construction until CargarDatos replaces it, so a load has to come
// before SalvarDatos, which writes the member back.
CDorsenP2View::CDorsenP2View(CDorsenDoc* pDoc)
    : CTesalView(pDoc, ControlesPagina())
    , m_fechaDevengo(QDateTime::currentDateTime())
{
    m_nIdTextoLOPD = IDC_LOPD;
    AplicarPlantilla(*this, kPlantilla);
}

// The first matching row wins, which matters for box 0: the edits 24132 and 24101 to 24104 all
// carry it, and 24132 is returned because its row comes first. The two static kinds are skipped
// since they carry box 0 too and are not CEditTrans. The result is null for a box without a row,
// and the callers dereference it unchecked, so a number added to kTextos or kSoloCarga needs a row
// in kPlantilla.
CEditTrans* CDorsenP2View::Edit(int nCasilla) const
{
    for (const stControlPlantilla& c : kPlantilla)
        if (c.nCasilla == nCasilla && c.tipo != T::StaticBold && c.tipo != T::Static)
            return Control<CEditTrans>(c.nId);
    return nullptr;
}

void CDorsenP2View::ModoEdicion()
{
    CTesalView::ModoEdicion();
    // Done after the base call, so the office ends up enabled whatever the base did with it.
    HabilitarControl(Control(IDC_SERV_TERR));
}

void CDorsenP2View::ModoSoloLectura()
{
    CTesalView::ModoSoloLectura();
    // The office is disabled by name here to undo what ModoEdicion did; 24129 and 24276 are
    // disabled with it.
    for (int nId : {int(IDC_SERV_TERR), 24129, 24276})
        InhabilitarControl(Control(nId));
}

bool CDorsenP2View::InicializarControles()
{
    if (!CTesalView::InicializarControles())
        return false;
    FuenteCodigoDeclaracion(Control<CStaticTransBold>(IDC_CODIGO_DECLARACION), m_fuenteCodigo);
    return true;
}

bool CDorsenP2View::InicializarControlesAyuda()
{
    if (!CTesalView::InicializarControlesAyuda())
        return false;
    // The tooltips walk the same table, so a box added to kAyuda gets its help and its tooltip
    // together.
    for (const auto& [nCasilla, nId] : kAyuda)
        MapearControlAyuda(nCasilla, nId);
    return true;
}

bool CDorsenP2View::InicializarTooltips()
{
    if (!CTesalView::InicializarTooltips())
        return false;
    for (const auto& [nCasilla, nId] : kAyuda)
        Control(nId)->setToolTip(m_pDocumento->GetAyuda(nCasilla));
    return true;
}

bool CDorsenP2View::CargarDatos()
{
    if (!CTesalView::CargarDatos())
        return false;
    CTesalDoc* pDoc = m_pDocumento;
    // Box 857 is spread over five controls. In kPlantilla just 24100 carries that number, so
    // Edit(857) would reach the first of them alone.
    CargarControlCasilla(*Control<QLineEdit>(24100), *Control<QLineEdit>(24101), *Control<QLineEdit>(24102),
                         *Control<QLineEdit>(24103), *Control<QLineEdit>(24104), 857, CAS_OFICINA);
    CargarControlCasilla(*Edit(CAS_OFICINA), CAS_OFICINA, pDoc->GetCodServTerr(), pDoc->GetNomServTerr());
    CargarControlCasilla(*Edit(1), 1);
    // A company's name takes the three fields of a person's.
    const QString sNif = pDoc->GetCasilla(1, -1);
    // An empty box 1 counts as a person, so a blank page keeps the three separate name fields.
    const bool bEmpresa = !sNif.isEmpty() && !CTesalDoc::Tratar_como_NIF(sNif);
    // 540 is three times 180, so box 2 covers the width of three fields while the other two are
    // hidden. The height is integer arithmetic: 12 * 13 / 8 = 156 / 8 = 19. Both branches set size
    // and visibility, because the same page can be loaded again with another taxpayer.
    Control(24115)->resize(bEmpresa ? 540 : 180, 12 * 13 / 8);
    Control(24576)->setVisible(!bEmpresa);
    Control(24577)->setVisible(!bEmpresa);
    CargarControlCasilla(*Edit(2), 2);
    CargarControlCasilla(*Edit(3), 3, pDoc->GetCodProvincias(), pDoc->GetNomProvincias());
    // Has to stand between boxes 3 and 4: it readies the municipality lists for the province just
    // loaded, and box 4 is looked up in them.
    pDoc->IniMunicipios(Edit(3)->ObtenerCadena(), false);
    CargarControlCasilla(*Edit(4), 4, pDoc->GetCodMunicipios(), pDoc->GetNomMunicipios());
    for (int n : kTextos)
        CargarControlCasilla(*Edit(n), n);
    // Neither of these two boxes has a control here; the members hold them between load and save.
    CargarControlCasilla(m_fechaDevengo, CAS_FECHA_DEVENGO);
    CargarControlCasilla(m_strExpresion, CAS_EXPRESION);
    for (int n : kSoloCarga)
        CargarControlCasilla(*Edit(n), n);
    Cargar_Titulos_LOPD_Vistas(Control<CStaticTransBold>(IDC_TITULO1), Control<CStaticTransBold>(IDC_TITULO2),
                               Control<CStaticTransBold>(IDC_LOPD));
    Control(24114)->setFocus(Qt::OtherFocusReason);
    CargarCodigoBarras(Control(IDC_CODIGO_BARRAS));
    // State "0" means not yet generated. The caption is then cleared and not left alone, so that a
    // reload does not keep an earlier code.
    const bool bGenerada = pDoc->GetEstado() != QLatin1String("0");
    Control<CStaticTransBold>(IDC_CODIGO_DECLARACION)->setText(bGenerada ? pDoc->GetCodDeclar() : QString());
    return true;
}

bool CDorsenP2View::SalvarDatos()
{
    if (!CTesalView::SalvarDatos())
        return false;
    CTesalDoc* pDoc = m_pDocumento;
    SalvarControlCasilla(*Edit(CAS_OFICINA), CAS_OFICINA, pDoc->GetCodServTerr(), pDoc->GetNomServTerr());
    // This call gets two box numbers and no text, so the office box has to be stored before it.
    pDoc->SetCodTerr(857, CAS_OFICINA);
    SalvarControlCasilla(*Edit(1), 1);
    SalvarControlCasilla(*Edit(2), 2);
    SalvarControlCasilla(*Edit(3), 3, pDoc->GetCodProvincias(), pDoc->GetNomProvincias());
    // The lists belong to the document and may have been refilled for another province since the
    // load, so they are readied again before box 4 is turned back into a code.
    pDoc->IniMunicipios(Edit(3)->ObtenerCadena(), false);
    SalvarControlCasilla(*Edit(4), 4, pDoc->GetCodMunicipios(), pDoc->GetNomMunicipios());
    for (int n : kTextos)
        SalvarControlCasilla(*Edit(n), n);
    SalvarControlCasilla(m_fechaDevengo, CAS_FECHA_DEVENGO);
    SalvarControlCasilla(m_strExpresion, CAS_EXPRESION);
    return true;
}

bool CDorsenP2View::InicializarControlesImpresora()
{
    if (!CTesalView::InicializarControlesImpresora())
        return false;
    // Starts from an empty set, so a second call does not register the controls twice.
    LimpiarControlesImpresora();
    for (int nId : kImpresion)
        CargarControlImpresora(Control(nId));
    // 24129 has kOculto in kPlantilla, so it is registered only if it is visible at the time of
    // this call.
    if (Control(24129)->isVisible())
        CargarControlImpresora(Control(24129));
    for (int nId : kImpresionPresentador)
        CargarControlImpresora(Control(nId));
    CargarControlImpresoraCodBarras(Control(IDC_CODIGO_BARRAS));
    for (int nId : kImpresionDespues)
        CargarControlImpresora(Control(nId));
    return true;
}

void CDorsenP2View::ImprimirVista(QPainter* pDC, double sx, double sy)
{
    CTesalView::ImprimirVista(pDC, sx, sy);
    // Drawn after the base has printed the page, and under the same state test that CargarDatos
    // uses for the caption.
    if (GetDocument()->GetEstado() != QLatin1String("0"))
        ImprimirCodigoDeclaracion(*GetDocument(), Control<CStaticTransBold>(IDC_CODIGO_DECLARACION), pDC, sx, sy);
}
