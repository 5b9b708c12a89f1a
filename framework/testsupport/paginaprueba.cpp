/*
 * Supplies a form page and its document for the page view tests. A static table describes the
 * controls and goes to the base view in the constructor; boxes 1 to 4 then travel between those
 * controls and the document through CargarDatos and SalvarDatos. The page also watches its name
 * field for loss of focus. The document creates these pages by type, says which copies each type
 * has and can hide a page.
 */
#include "paginaprueba.h"

#include "foundation/fechasmoneda.h"
#include "view/controles/botonscroll.h"
#include "view/controles/editnumber.h"
#include "view/controles/edittrans.h"
#include "view/controles/fecha.h"
#include "view/controles/statictrans.h"

#include <QEvent>

namespace {
constexpr int kLargoNombre = 10;
} // namespace

// Each entry holds the control's number, its box (0 for none), its kind, its rectangle and its
// text.
const QList<stControlPagina> CPaginaForma::s_aControles = {
    {IDC_TITULO1, 0, stControlPagina::StaticBold, {20, 10, 730, 24}, {}},
    {IDC_TITULO2, 0, stControlPagina::StaticBold, {20, 36, 730, 24}, {}},
    {IDC_NOMBRE, 1, stControlPagina::Edit, {40, 120, 300, 24}, QStringLiteral("Apellidos y nombre")},
    {IDC_IMPORTE, 2, stControlPagina::EditDecimal, {400, 120, 200, 24}, QStringLiteral("Importe")},
    {IDC_FECHA, 3, stControlPagina::FechaOpcional, {40, 200, 160, 24}, QStringLiteral("Fecha de devengo")},
    {IDC_EXENTO, 4, stControlPagina::Casilla, {40, 260, 20, 20}, QStringLiteral("Exento")},
    {IDC_CERRADA, 5, stControlPagina::Edit, {400, 200, 200, 24}, QStringLiteral("Referencia")},
    {IDC_NOTAS, 6, stControlPagina::Edit, {40, 1040, 300, 24}, QStringLiteral("Observaciones")},
    {IDC_LOPD, 0, stControlPagina::StaticBold, {20, 1085, 730, 30}, {}},
};

CPaginaForma::CPaginaForma(CTesalDoc* pDoc)
    : CTesalView(pDoc, s_aControles)
{
    m_nIdTextoLOPD = IDC_LOPD;
    // This needs the control to exist, so it can only follow the base constructor, which receives
    // the table.
    Control(IDC_NOMBRE)->installEventFilter(this);
}

void CPaginaForma::Habilitar(bool bEdicion)
{
    for (int nId : {IDC_NOMBRE, IDC_IMPORTE, IDC_FECHA, IDC_EXENTO, IDC_NOTAS})
        bEdicion ? HabilitarControl(Control(nId)) : InhabilitarControl(Control(nId));
    InhabilitarControl(Control(IDC_CERRADA));
}

void CPaginaForma::ModoSoloLectura()
{
    Habilitar(false);
}

void CPaginaForma::ModoEdicion()
{
    Habilitar(true);
}

bool CPaginaForma::CargarDatos()
{
    if (!CTesalView::CargarDatos())
        return false;
    // A load refused by the base returns earlier: it is not counted and fills no control here.
    ++m_nCargas;
    Cargar_Titulos_LOPD_Vistas(Control<CStaticTransBold>(IDC_TITULO1), Control<CStaticTransBold>(IDC_TITULO2),
                               Control<CStaticTransBold>(IDC_LOPD));
    Control<CEditTrans>(IDC_NOMBRE)->FijarCadena(m_pDocumento->GetCasilla(1, -1));
    Control<CEditDecNumber>(IDC_IMPORTE)->setText(m_pDocumento->GetCasilla(2, -1));
    auto* fecha = Control<CDateTimeOptCtrl>(IDC_FECHA);
    const QString sFecha = m_pDocumento->GetCasilla(3, -1);
    // An empty box hides the date instead of parsing an empty text. SalvarDatos does the reverse
    // and writes an empty string when HayFecha is false, so a blank date stays blank through a
    // load and a save.
    if (sFecha.isEmpty()) {
        fecha->OcultarFecha();
    } else {
        fecha->SetTime(Str2Time(sFecha));
        fecha->MostrarFecha();
    }
    Control<CScrollButton>(IDC_EXENTO)->setChecked(m_pDocumento->GetCasilla(4, -1) == QLatin1String("S"));
    return true;
}

bool CPaginaForma::SalvarDatos()
{
    if (!CTesalView::SalvarDatos())
        return false;
    m_pDocumento->SetCasilla(1, Control<CEditTrans>(IDC_NOMBRE)->ObtenerCadena());
    m_pDocumento->SetCasilla(2, Control<CEditDecNumber>(IDC_IMPORTE)->text());
    const auto* fecha = Control<CDateTimeOptCtrl>(IDC_FECHA);
    m_pDocumento->SetCasilla(3, fecha->HayFecha() ? Time2Str(fecha->GetTime()) : QString());
    m_pDocumento->SetCasilla(4, Control<CScrollButton>(IDC_EXENTO)->isChecked() ? QStringLiteral("S")
                                                                                  : QStringLiteral("N"));
    return true;
}

bool CPaginaForma::InicializarControlesAyuda()
{
    CTesalView::InicializarControlesAyuda();
    MapearControlAyuda(1, IDC_NOMBRE);
    return true;
}

bool CPaginaForma::InicializarControlesValidacion()
{
    CTesalView::InicializarControlesValidacion();
    m_mapValidacion.insert(1, IDC_NOMBRE);
    m_mapValidacion.insert(6, IDC_NOTAS);
    return true;
}

bool CPaginaForma::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && m_pDocumento) {
        auto* nombre = Control<CEditTrans>(IDC_NOMBRE);
        // Ten characters pass, eleven mark an input error on the document. The event is not
        // swallowed: it goes on to the base like every other one.
        if (objeto == nombre && nombre->ObtenerCadena().size() > kLargoNombre)
            m_pDocumento->SetErrorEntrada(true);
    }
    return CTesalView::eventFilter(objeto, e);
}

IVistaPagina* CFormaVentanas::CrearVistaTipo(const QString& sTipoPag)
{
    // Any other type yields null. Both accepted types share one page class and differ in the
    // copies AsociarTiposEjemplares gives them.
    if (sTipoPag != QLatin1String("1") && sTipoPag != QLatin1String("2"))
        return nullptr;
    return new CPaginaForma(this);
}

bool CFormaVentanas::AsociarTiposEjemplares(stPagina* pPagina)
{
    // Only "1" is tested for, so every other type takes the single-copy list.
    const QList<Ejemplar> ejemplares = pPagina->sTipoPag == QLatin1String("1")
                                           ? QList<Ejemplar>{EJ_ADMINISTRACION, EJ_CARTA_PAGO, EJ_INTERESADO, EJ_BORRADOR}
                                           : QList<Ejemplar>{EJ_ENTIDAD_COLABORADORA};
    for (const Ejemplar ejemplar : ejemplares)
        pPagina->TipoEjemplar(ejemplar);
    return true;
}

void CFormaVentanas::OcultarPagina(int nPagina)
{
    // The flag is changed on a local copy, so it takes effect only once SetPagina stores it.
    stPagina pagina = GetPagina(nPagina);
    pagina.bVisible = false;
    SetPagina(nPagina, pagina);
}
