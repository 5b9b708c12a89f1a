/*
 * Fills, saves and prints the bank's copy from one table of controls, kControles, which also goes
 * to the base class when the page is built. Loading and saving walk that table and move plain
 * boxes between the document and the controls, while the territory code and the accrual date,
 * which do not fit a single text control, are moved by hand before the loop. Loading, saving and
 * the initialising steps run the CTesalView version first, and its failure ends them. The
 * document's state decides whether the declaration code appears, both on the page and in print.
 */
#include "form650/sorvikp2view.h"

#include "form650/controlessorvik.h"
#include "form650/paginassorvik.h"
#include "form650/sorvikdoc.h"
#include "view/controles/botonscroll.h"
#include "view/controles/editnumber.h"
#include "view/controles/fecha.h"
#include "view/controles/statictrans.h"
#include "view/fuentes.h"
#include "view/impresion/marcasimpresion.h"


using namespace sorvik;

namespace {

using T = stControlPagina;

// The shared controls come first and the page's own follow. Box 27 keeps the whole accrual date in
// a hidden control, beside the visible day, month and year of boxes 121 to 123.
const QList<stControlPagina> kControles = ControlesComunes() + QList<stControlPagina>{
    {IDC_SERV_TERR_BANCO, 0, T::Edit, {20, 84, 300, 20}, u"Servicio territorial"_qs},
    {IDC_FECHA_DEVENGO_BANCO, 27, T::FechaOculta, {600, 128, 100, 20}, {}},
    {IDC_FECHA_DIA, 121, T::EditNumero, {20, 128, 40, 20}, u"Día"_qs},
    {IDC_FECHA_MES, 122, T::EditNumero, {76, 128, 40, 20}, u"Mes"_qs},
    {IDC_FECHA_ANO, 123, T::EditNumero, {132, 128, 60, 20}, u"Año"_qs},
    {IDC_NIF_CONTRIBUYENTE_BANCO, 1, T::Edit, {20, 210, 150, 20}, u"NIF sujeto pasivo"_qs},
    {IDC_NOMBRE_CONTRIBUYENTE_BANCO, 2, T::Edit, {190, 210, 560, 20}, u"Apellidos y nombre"_qs},
    {IDC_NIF_CAUSANTE_BANCO, 15, T::Edit, {20, 252, 150, 20}, u"NIF causante"_qs},
    {IDC_NOMBRE_CAUSANTE_BANCO, 16, T::Edit, {190, 252, 560, 20}, u"Apellidos y nombre"_qs},
    {IDC_CASILLA61_BANCO, 61, T::EditDecimal, {585, 320, 165, 20}, u"A ingresar"_qs},
    {IDC_NIF_PRESENTADOR_BANCO, 62, T::Edit, {20, 380, 150, 18}, u"NIF presentador"_qs},
    {IDC_NOMBRE_PRESENTADOR_BANCO, 63, T::Edit, {180, 380, 300, 18}, u"Nombre"_qs},
    {IDC_TELEFONO_BANCO, 75, T::EditNumero, {500, 380, 150, 18}, u"Teléfono"_qs},
};

bool EsCasillaDeDatos(const stControlPagina& c)
{
    // Box 102 is spread over five controls and box 27 is a date, so the generic loops must pass
    // over both. Kinds other than these four are left out too.
    return c.nCasilla > 0 && c.nCasilla != 102 && c.nCasilla != 27
           && (c.tipo == T::Edit || c.tipo == T::EditNumero || c.tipo == T::EditDecimal || c.tipo == T::Casilla);
}

} // namespace

const QList<stControlPagina>& CSorvikP2View::Controles()
{
    return kControles;
}

CSorvikP2View::CSorvikP2View(CSorvikDoc* pDoc)
    : CTesalView(pDoc, kControles)
{
    m_nIdTextoLOPD = IDC_LOPD;
    // Each id is dereferenced unchecked, so it must exist as a line edit, either in the table
    // above or among the shared controls.
    for (int nId : {IDC_COD_TERR_1, IDC_COD_TERR_2, IDC_COD_TERR_3, IDC_COD_TERR_4, IDC_COD_TERR_5, IDC_FECHA_DIA,
                    IDC_FECHA_MES, IDC_FECHA_ANO, IDC_CASILLA124, IDC_CASILLA125, IDC_CASILLA126})
        Control<QLineEdit>(nId)->setAlignment(Qt::AlignHCenter);
    Control<CStaticTransBold>(IDC_CODIGO_DECLARACION)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (const stControlPagina& c : kControles)
        if (c.nCasilla > 0)
            Control(c.nId)->setEnabled(false);
}

bool CSorvikP2View::EsGenerada() const
{
    // Any state but "0" counts as generated, even an empty one.
    return GetDocument()->GetEstado() != QLatin1String("0");
}

bool CSorvikP2View::InicializarTooltips()
{
    return CTesalView::InicializarTooltips();
}

bool CSorvikP2View::InicializarControles()
{
    if (!CTesalView::InicializarControles())
        return false;
    Control<CEditDecNumber>(IDC_CASILLA61_BANCO)->m_nMaxDigitos = 12;
    FuenteCodigoDeclaracion(Control<CStaticTransBold>(IDC_CODIGO_DECLARACION), m_fuenteCodigo);
    return true;
}

bool CSorvikP2View::CargarDatos()
{
    if (!CTesalView::CargarDatos())
        return false;
    CTesalDoc* pDoc = m_pDocumento;
    CargarControlCasilla(*Control<QLineEdit>(IDC_COD_TERR_1), *Control<QLineEdit>(IDC_COD_TERR_2),
                         *Control<QLineEdit>(IDC_COD_TERR_3), *Control<QLineEdit>(IDC_COD_TERR_4),
                         *Control<QLineEdit>(IDC_COD_TERR_5), 102, 0);
    // The date is read into a local value first and then handed to the control.
    QDateTime fecha;
    CargarControlCasilla(fecha, 27);
    Control<QDateTimeEdit>(IDC_FECHA_DEVENGO_BANCO)->setDateTime(fecha);
    CargarCodigoBarras(Control(IDC_CODIGO_BARRAS));
    // Setting an empty text while the state is "0" also wipes a code left by an earlier load.
    Control<CStaticTransBold>(IDC_CODIGO_DECLARACION)->setText(EsGenerada() ? pDoc->GetCodDeclar() : QString());
    for (const stControlPagina& c : kControles) {
        if (!EsCasillaDeDatos(c))
            continue;
        // The button has to be tried first: the edit branches dereference their control unchecked,
        // so a data row must hold one kind or the other.
        if (auto* pBoton = Control<CScrollButton>(c.nId))
            CargarControlCasilla(*pBoton, c.nCasilla);
        else if (c.nCasilla == 0)
            CargarControlCasilla(*Control<CEditTrans>(c.nId), 0, pDoc->GetCodServTerr(), pDoc->GetNomServTerr());
        else
            CargarControlCasilla(*Control<CEditTrans>(c.nId), c.nCasilla);
    }
    Cargar_Titulos_LOPD_Vistas(Control<CStaticTransBold>(IDC_TITULO1), Control<CStaticTransBold>(IDC_TITULO2),
                               Control<CStaticTransBold>(IDC_LOPD));
    return true;
}

bool CSorvikP2View::SalvarDatos()
{
    if (!CTesalView::SalvarDatos())
        return false;
    CTesalDoc* pDoc = m_pDocumento;
    SalvarControlCasilla(*Control<CEditTrans>(IDC_SERV_TERR_BANCO), 0, pDoc->GetCodServTerr(), pDoc->GetNomServTerr());
    // The territory code is set through the document; the five controls that show it are not read
    // back.
    pDoc->SetCodTerr(102, 0);
    SalvarControlCasilla(Control<QDateTimeEdit>(IDC_FECHA_DEVENGO_BANCO)->dateTime(), 27);
    for (const stControlPagina& c : kControles) {
        if (!EsCasillaDeDatos(c) || c.nCasilla == 0)
            continue;
        if (auto* pBoton = Control<CScrollButton>(c.nId))
            SalvarControlCasilla(*pBoton, c.nCasilla);
        else
            SalvarControlCasilla(*Control<CEditTrans>(c.nId), c.nCasilla);
    }
    return true;
}

bool CSorvikP2View::InicializarControlesImpresora()
{
    if (!CTesalView::InicializarControlesImpresora())
        return false;
    CargarControlImpresoraCodBarras(Control(IDC_CODIGO_BARRAS));
    return true;
}

void CSorvikP2View::ImprimirVista(QPainter* pDC, double sx, double sy)
{
    CTesalView::ImprimirVista(pDC, sx, sy);
    // The code is drawn after the base page, and only under the same condition that lets
    // CargarDatos show it.
    if (EsGenerada())
        ImprimirCodigoDeclaracion(*GetDocument(), Control<CStaticTransBold>(IDC_CODIGO_DECLARACION), pDC, sx, sy);
}
