#include "form601/dorsenp2view.h"

#include "form601/constantesdorsen.h"
#include "form601/dorsendoc.h"
#include "form601/paginasdorsen.h"
#include "view/impresion/marcasimpresion.h"
#include "view/controles/edittrans.h"
#include "view/controles/statictrans.h"
#include "view/fuentes.h"


using namespace Dorsen;

namespace {

using T = stControlPagina;

const stControlPlantilla kPlantilla[] = {
    {24132, T::Edit, {122, 64, 271, 12}, kMayus|kInhabilitado, 0, 0},
    {24582, T::StaticBold, {73, 12, 120, 20}, 0, 0, 0},
    {24583, T::StaticBold, {73, 30, 155, 14}, 0, 0, 0},
    {24658, T::StaticBold, {40, 80, 463, 41}, 0, 0, 0},
    {24100, T::Edit, {437, 67, 8, 12}, kCentro|kInhabilitado, 857, 0},
    {24101, T::Edit, {448, 67, 8, 12}, kCentro|kInhabilitado, 0, 0},
    {24102, T::Edit, {460, 67, 8, 12}, kCentro|kInhabilitado, 0, 0},
    {24103, T::Edit, {471, 67, 8, 12}, kCentro|kInhabilitado, 0, 0},
    {24104, T::Edit, {483, 67, 8, 12}, kCentro|kInhabilitado, 0, 0},
    {24346, T::EditNumero, {347, 161, 23, 12}, kMayus|kCentro|kInhabilitado, 900, 0},
    {24349, T::EditNumero, {396, 161, 23, 12}, kMayus|kCentro|kInhabilitado, 901, 0},
    {24352, T::EditNumero, {445, 161, 47, 12}, kMayus|kCentro|kInhabilitado, 902, 0},
    {24522, T::Static, {311, 178, 185, 24}, 0, 0, 0},
    {24657, T::StaticBold, {311, 202, 185, 10}, kCentro, 0, 0},
    {24114, T::Edit, {65, 229, 61, 12}, kMayus|kInhabilitado, 1, 0},
    {24115, T::Edit, {132, 229, 117, 12}, kMayus|kInhabilitado, 2, 0},
    {24576, T::Edit, {252, 229, 120, 12}, kMayus|kInhabilitado, 903, 0},
    {24577, T::Edit, {375, 229, 119, 12}, kMayus|kInhabilitado, 904, 0},
    {24136, T::Edit, {64, 248, 35, 12}, kMayus|kCentro|kInhabilitado, 5, 0},
    {24116, T::Edit, {102, 248, 273, 12}, kMayus|kInhabilitado, 6, 0},
    {24117, T::EditNumero, {377, 248, 24, 12}, kMayus|kCentro|kInhabilitado, 7, 0},
    {24120, T::Edit, {402, 248, 15, 12}, kMayus|kCentro|kInhabilitado, 9, 0},
    {24121, T::Edit, {418, 248, 16, 12}, kMayus|kCentro|kInhabilitado, 10, 0},
    {24122, T::Edit, {435, 248, 16, 12}, kMayus|kCentro|kInhabilitado, 11, 0},
    {24127, T::EditNumero, {454, 248, 41, 12}, kMayus|kInhabilitado, 14, 0},
    {24134, T::Edit, {65, 267, 119, 12}, kMayus|kInhabilitado, 3, 0},
    {24135, T::Edit, {186, 267, 228, 12}, kMayus|kInhabilitado, 4, 0},
    {24123, T::EditNumero, {422, 267, 47, 12}, kMayus|kCentro|kInhabilitado, 12, 0},
    {24129, T::EditNumero, {505, 267, 18, 12}, kMayus|kCentro|kInhabilitado|kOculto, 15, 0},
    {24276, T::EditDecimal, {362, 540, 110, 12}, kMayus|kDerecha|kInhabilitado, 62, 0},
    {24286, T::Edit, {65, 571, 52, 12}, kMayus|kInhabilitado, 63, 0},
    {24289, T::Edit, {133, 571, 299, 12}, kMayus|kInhabilitado, 64, 0},
    {24308, T::EditNumero, {438, 571, 56, 12}, kMayus|kInhabilitado, 76, 0},
    {24310, T::Edit, {241, 598, 57, 12}, kCentro|kInhabilitado, 915, 0},
    {24312, T::Edit, {306, 598, 21, 12}, kMayus|kCentro|kInhabilitado, 916, 0},
    {24314, T::Edit, {353, 598, 51, 12}, kMayus|kCentro|kInhabilitado, 917, 0},
    {24316, T::Edit, {444, 598, 31, 12}, kMayus|kCentro|kInhabilitado, 918, 0},
};

const QList<stControlPagina> kControles = Declaracion(kPlantilla);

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
constexpr int kImpresion[] = {24582, 24583, 24658, 24132, 24100, 24101, 24102, 24103, 24104, 24114, 24115,
                              24134, 24135, 24136, 24116, 24117, 24120, 24121, 24122, 24123, 24127};
constexpr int kImpresionPresentador[] = {24276, 24286, 24289, 24308};
constexpr int kImpresionDespues[] = {24346, 24349, 24352, 24576, 24577, 24310, 24312, 24314, 24316};

} // namespace

const QList<stControlPagina>& CDorsenP2View::Controles()
{
    return kControles;
}

CDorsenP2View::CDorsenP2View(CDorsenDoc* pDoc)
    : CTesalView(pDoc, kControles)
    , m_fechaDevengo(QDateTime::currentDateTime())
{
    m_nIdTextoLOPD = IDC_LOPD;
    AplicarPlantilla(*this, kPlantilla);
}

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
    HabilitarControl(Control(IDC_SERV_TERR));
}

void CDorsenP2View::ModoSoloLectura()
{
    CTesalView::ModoSoloLectura();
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
    CargarControlCasilla(*Control<QLineEdit>(24100), *Control<QLineEdit>(24101), *Control<QLineEdit>(24102),
                         *Control<QLineEdit>(24103), *Control<QLineEdit>(24104), 857, CAS_OFICINA);
    CargarControlCasilla(*Edit(CAS_OFICINA), CAS_OFICINA, pDoc->m_aCodServTerr, pDoc->m_aNomServTerr);
    CargarControlCasilla(*Edit(1), 1);
    // A company's name takes the three fields of a person's.
    const QString sNif = pDoc->GetCasilla(1, -1);
    const bool bEmpresa = !sNif.isEmpty() && !CTesalDoc::Tratar_como_NIF(sNif);
    Control(24115)->resize(bEmpresa ? 540 : 180, 12 * 13 / 8);
    Control(24576)->setVisible(!bEmpresa);
    Control(24577)->setVisible(!bEmpresa);
    CargarControlCasilla(*Edit(2), 2);
    CargarControlCasilla(*Edit(3), 3, pDoc->m_aCodProvincias, pDoc->m_aNomProvincias);
    pDoc->IniMunicipios(Edit(3)->ObtenerCadena(), false);
    CargarControlCasilla(*Edit(4), 4, pDoc->m_aCodMunicipios, pDoc->m_aNomMunicipios);
    for (int n : kTextos)
        CargarControlCasilla(*Edit(n), n);
    CargarControlCasilla(m_fechaDevengo, CAS_FECHA_DEVENGO);
    CargarControlCasilla(m_strExpresion, CAS_EXPRESION);
    for (int n : kSoloCarga)
        CargarControlCasilla(*Edit(n), n);
    Cargar_Titulos_LOPD_Vistas(Control<CStaticTransBold>(IDC_TITULO1), Control<CStaticTransBold>(IDC_TITULO2),
                               Control<CStaticTransBold>(IDC_LOPD));
    Control(24114)->setFocus(Qt::OtherFocusReason);
    CargarCodigoBarras(Control(IDC_CODIGO_BARRAS));
    const bool bGenerada = pDoc->GetEstado() != QLatin1String("0");
    Control<CStaticTransBold>(IDC_CODIGO_DECLARACION)->setText(bGenerada ? pDoc->GetCodDeclar() : QString());
    return true;
}

bool CDorsenP2View::SalvarDatos()
{
    if (!CTesalView::SalvarDatos())
        return false;
    CTesalDoc* pDoc = m_pDocumento;
    SalvarControlCasilla(*Edit(CAS_OFICINA), CAS_OFICINA, pDoc->m_aCodServTerr, pDoc->m_aNomServTerr);
    pDoc->SetCasilla(857, pDoc->ObtenerCodTerr(pDoc->GetCasilla(CAS_OFICINA, -1)));
    SalvarControlCasilla(*Edit(1), 1);
    SalvarControlCasilla(*Edit(2), 2);
    SalvarControlCasilla(*Edit(3), 3, pDoc->m_aCodProvincias, pDoc->m_aNomProvincias);
    pDoc->IniMunicipios(Edit(3)->ObtenerCadena(), false);
    SalvarControlCasilla(*Edit(4), 4, pDoc->m_aCodMunicipios, pDoc->m_aNomMunicipios);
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
    LimpiarControlesImpresora();
    for (int nId : kImpresion)
        CargarControlImpresora(Control(nId));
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
    if (GetDocument()->GetEstado() != QLatin1String("0"))
        ImprimirCodigoDeclaracion(*GetDocument(), Control<CStaticTransBold>(IDC_CODIGO_DECLARACION), pDC, sx, sy);
}
