/*
 * Builds a page whose controls are copied from page 1's table rather than declared here. Two id
 * lists decide which controls are taken and which of them print, and the other methods find each
 * control by its id or box number. CargarDatos fills the controls from the document's boxes, and
 * SalvarDatos writes a fixed set of them back. Both handle the province before the municipality,
 * because the municipality names are translated with lists that IniMunicipios prepares for one
 * province. A declaration whose state is not "0" also shows and prints its code.
 */
#include "form651/miltrap2view.h"

#include "form651/controlesmiltra.h"
#include "form651/miltradoc.h"
#include "form651/miltrap1view.h"
#include "form651/paginasmiltra.h"
#include "view/controles/botonscroll.h"
#include "view/controles/edittrans.h"
#include "view/controles/fecha.h"
#include "view/controles/statictrans.h"
#include "view/fuentes.h"
#include "view/impresion/marcasimpresion.h"
#include "view/pagina/fondopagina.h"

#include <QSet>

using namespace miltra;

namespace {

using T = stControlPagina;

// The printed boxes, in printing order; then the band below the taxpayer's
// address, shown and not printed.
constexpr int kImpresos[] = {IDC_TITULO1,    IDC_TITULO2,    IDC_LOPD,       IDC_SERV_TERR,  IDC_COD_TERR_1,
                             IDC_COD_TERR_2, IDC_COD_TERR_3, IDC_COD_TERR_4, IDC_COD_TERR_5, IDC_CASILLA1,
                             IDC_CASILLA2,   IDC_CASILLA3,   IDC_CASILLA4,   IDC_CASILLA5,   IDC_CASILLA6,
                             IDC_CASILLA7,   IDC_CASILLA9,   IDC_CASILLA10,  IDC_CASILLA11,  IDC_CASILLA12,
                             IDC_CASILLA66,  IDC_CASILLA67,  IDC_CASILLA68,  IDC_CASILLA80,  IDC_CODIGO_BARRAS,
                             IDC_CASILLA291, IDC_CASILLA292, IDC_CASILLA293, IDC_CASILLA294, IDC_CASILLA295,
                             IDC_CASILLA296, IDC_CASILLA297};
// These ids are copied with bImprimir false. IDC_CODIGO_DECLARACION is among them because
// ImprimirVista draws it with a separate call.
constexpr int kBanda[] = {IDC_CASILLA15,  IDC_CASILLA16,  IDC_CASILLA413, IDC_CASILLA17,  IDC_CASILLA414,
                          IDC_CASILLA18,  IDC_CASILLA300, IDC_CASILLA301, IDC_CASILLA302, IDC_CASILLA288,
                          IDC_CASILLA289, IDC_CODIGO_DECLARACION};
// Boxes with help and tooltips.
constexpr int kCasillasAyuda[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 15, 16, 17, 18, 66, 67, 68, 80};

// Page 1's places: the bank copy repeats the boxes where page 1 has them.
QList<stControlPagina> CrearControles()
{
    QList<stControlPagina> controles;
    // Searches page 1's table for one id and appends what it finds. An id that page 1 lacks adds
    // nothing, and any later Control(nId) for it would have no control to find.
    const auto copiar = [&](int nId, bool bImprimir) {
        // The entry is taken by value, so the changes below leave page 1's own table as it was.
        for (stControlPagina c : CMiltraP1View::Controles()) {
            if (c.nId != nId)
                continue;
            // An optional date becomes a plain date here, which lets CargarDatos and SalvarDatos
            // use the control of box 15 directly as a QDateTimeEdit.
            if (c.tipo == T::FechaOpcional)
                c.tipo = T::Fecha;
            c.bImprimir = bImprimir;
            controles << c;
        }
    };
    for (int nId : kImpresos)
        copiar(nId, true);
    for (int nId : kBanda)
        copiar(nId, false);
    // The frames come last because they are chosen from page 1's table for the controls already
    // selected, so both loops must have run.
    return controles + BloquesQueEnmarcan(CMiltraP1View::Controles(), controles);
}

} // namespace

const QList<stControlPagina>& CMiltraP2View::Controles()
{
    // Built at first use: page 1's table belongs to another unit.
    static const QList<stControlPagina> controles = CrearControles();
    return controles;
}

CMiltraP2View::CMiltraP2View(CMiltraDoc* pDoc)
    : CTesalView(pDoc, Controles())
{
    // Tells the base class which control holds the data protection text; CargarDatos fills that
    // same control.
    m_nIdTextoLOPD = IDC_LOPD;
    for (int nId : {IDC_COD_TERR_1, IDC_COD_TERR_2, IDC_COD_TERR_3, IDC_COD_TERR_4, IDC_COD_TERR_5, IDC_CASILLA291,
                    IDC_CASILLA292, IDC_CASILLA293, IDC_CASILLA294, IDC_CASILLA295, IDC_CASILLA296})
        Control<QLineEdit>(nId)->setAlignment(Qt::AlignHCenter);
    Control<CStaticTransBold>(IDC_CODIGO_DECLARACION)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Starts with the numbered boxes and the office disabled. The office is named apart because
    // its layout entry is matched by id, not by a positive box number.
    for (const stControlPagina& c : Controles())
        if (c.nCasilla > 0 || c.nId == IDC_SERV_TERR)
            Control(c.nId)->setEnabled(false);
}

CMiltraP2View::~CMiltraP2View() = default;

// State "0" is the one state that counts as not generated; every other value makes the declaration
// code appear.
bool CMiltraP2View::EsGenerada() const
{
    return GetDocument()->GetEstado() != QLatin1String("0");
}

// The office is the one control this class enables for editing, and it must be done after the base
// has applied its own mode.
void CMiltraP2View::ModoEdicion()
{
    CTesalView::ModoEdicion();
    Control(IDC_SERV_TERR)->setEnabled(true);
}

bool CMiltraP2View::InicializarControles()
{
    if (!CTesalView::InicializarControles())
        return false;
    FuenteCodigoDeclaracion(Control<CStaticTransBold>(IDC_CODIGO_DECLARACION), m_fuenteCodigo);
    return true;
}

// Number 0 stands for the office in kCasillasAyuda. It is matched by control id, since titles and
// other unnumbered controls would also match a box number of 0.
bool CMiltraP2View::InicializarTooltips()
{
    if (!CTesalView::InicializarTooltips())
        return false;
    for (int n : kCasillasAyuda)
        for (const stControlPagina& c : Controles())
            if ((n > 0 && c.nCasilla == n) || (n == 0 && c.nId == IDC_SERV_TERR))
                Control(c.nId)->setToolTip(m_pDocumento->GetAyuda(n));
    return true;
}

bool CMiltraP2View::InicializarControlesAyuda()
{
    if (!CTesalView::InicializarControlesAyuda())
        return false;
    MapearControlAyuda(0, IDC_SERV_TERR);
    // Box 290 is spread over five controls, so it gets no help entry of its own; option buttons
    // and boxes 413 and 414 are left out as well.
    for (const stControlPagina& c : Controles())
        if (c.nCasilla > 0 && c.nCasilla != 290 && c.tipo != T::Opcion && c.nCasilla != 413 && c.nCasilla != 414)
            MapearControlAyuda(c.nCasilla, c.nId);
    return true;
}

// Clears the printer list first so that a second call does not add the controls twice. The barcode
// is skipped in the loop because it is registered through its own call, after the ordinary
// controls.
bool CMiltraP2View::InicializarControlesImpresora()
{
    LimpiarControlesImpresora();
    for (int nId : kImpresos)
        if (nId != IDC_CODIGO_BARRAS)
            CargarControlImpresora(Control(nId));
    CargarControlImpresoraCodBarras(Control(IDC_CODIGO_BARRAS));
    return true;
}

// Boxes that need a code list, a date or a kinship group are loaded one by one; the loop at the
// end takes the remaining ones according to the type of their control.
bool CMiltraP2View::CargarDatos()
{
    if (!CTesalView::CargarDatos())
        return false;
    CTesalDoc* pDoc = m_pDocumento;
    auto* pMiltra = static_cast<CMiltraDoc*>(pDoc);
    const auto edit = [this](int n) -> CEditTrans& { return *Control<CEditTrans>(n); };
    CargarControlCasilla(*Control<QLineEdit>(IDC_COD_TERR_1), *Control<QLineEdit>(IDC_COD_TERR_2),
                         *Control<QLineEdit>(IDC_COD_TERR_3), *Control<QLineEdit>(IDC_COD_TERR_4),
                         *Control<QLineEdit>(IDC_COD_TERR_5), 290, 0);
    CargarControlCasilla(edit(IDC_SERV_TERR), 0, pDoc->GetCodServTerr(), pDoc->GetNomServTerr());
    CargarControlCasilla(edit(IDC_CASILLA3), 3, pDoc->GetCodProvincias(), pDoc->GetNomProvincias());
    // Must run between boxes 3 and 4: box 4 is translated with the municipality lists, which have
    // to be those of the province just loaded.
    pDoc->IniMunicipios(edit(IDC_CASILLA3).ObtenerCadena(), false);
    CargarControlCasilla(edit(IDC_CASILLA4), 4, pDoc->GetCodMunicipios(), pDoc->GetNomMunicipios());
    QDateTime fecha;
    CargarControlCasilla(fecha, 15);
    Control<QDateTimeEdit>(IDC_CASILLA15)->setDateTime(fecha);
    CargarControl(edit(IDC_CASILLA16), pMiltra->GrupoParentesco(16));
    // Kept in a member so that SalvarDatos can write the same value back.
    CargarControlCasilla(m_str19, 19);
    // Boxes already loaded above. Without this set the loop would load them again as plain text,
    // replacing for example the translated province and municipality.
    const QSet<int> kPropias = {0, 290, 3, 4, 15, 16};
    for (const stControlPagina& c : Controles()) {
        if (c.nCasilla <= 0 || kPropias.contains(c.nCasilla))
            continue;
        // The typed lookup selects the overload: a button is tried first, then an edit, and a
        // control of neither type is passed over.
        if (auto* pBoton = Control<CScrollButton>(c.nId))
            CargarControlCasilla(*pBoton, c.nCasilla);
        else if (auto* pEdit = Control<CEditTrans>(c.nId))
            CargarControlCasilla(*pEdit, c.nCasilla);
    }
    Cargar_Titulos_LOPD_Vistas(Control<CStaticTransBold>(IDC_TITULO1), Control<CStaticTransBold>(IDC_TITULO2),
                               Control<CStaticTransBold>(IDC_LOPD));
    CargarCodigoBarras(Control(IDC_CODIGO_BARRAS));
    if (EsGenerada())
        Control<CStaticTransBold>(IDC_CODIGO_DECLARACION)->setText(pDoc->GetCodDeclar());
    return true;
}

// Names each box it stores instead of walking the layout as CargarDatos does. A box added to the
// page is therefore shown by the general loop but not stored until it is listed here.
bool CMiltraP2View::SalvarDatos()
{
    if (!CTesalView::SalvarDatos())
        return false;
    CTesalDoc* pDoc = m_pDocumento;
    auto* pMiltra = static_cast<CMiltraDoc*>(pDoc);
    const auto edit = [this](int n) -> const CEditTrans& { return *Control<CEditTrans>(n); };
    SalvarControlCasilla(edit(IDC_SERV_TERR), 0, pDoc->GetCodServTerr(), pDoc->GetNomServTerr());
    // The territorial code is set through the document and not read from its five controls, which
    // only display it.
    pDoc->SetCodTerr(290, 0);
    for (int n : {1, 2})
        SalvarControlCasilla(*Control<CEditTrans>(n == 1 ? IDC_CASILLA1 : IDC_CASILLA2), n);
    SalvarControlCasilla(edit(IDC_CASILLA3), 3, pDoc->GetCodProvincias(), pDoc->GetNomProvincias());
    // Uses the province just stored in box 3, so this line has to follow its saving and precede
    // that of box 4, whose name is turned back into a code with these lists.
    pDoc->IniMunicipios(pDoc->GetCasilla(3, -1), true);
    SalvarControlCasilla(edit(IDC_CASILLA4), 4, pDoc->GetCodMunicipios(), pDoc->GetNomMunicipios());
    for (const auto& [nId, n] : {std::pair{IDC_CASILLA5, 5}, std::pair{IDC_CASILLA6, 6}, std::pair{IDC_CASILLA7, 7},
                                 std::pair{IDC_CASILLA9, 9}, std::pair{IDC_CASILLA10, 10},
                                 std::pair{IDC_CASILLA11, 11}, std::pair{IDC_CASILLA12, 12}})
        SalvarControlCasilla(edit(nId), n);
    SalvarControlCasilla(Control<QDateTimeEdit>(IDC_CASILLA15)->dateTime(), 15);
    pMiltra->SetGrupoParentesco(16, edit(IDC_CASILLA16).ObtenerCadena());
    for (const auto& [nId, n] : {std::pair{IDC_CASILLA17, 17}, std::pair{IDC_CASILLA18, 18},
                                 std::pair{IDC_CASILLA66, 66}, std::pair{IDC_CASILLA67, 67},
                                 std::pair{IDC_CASILLA68, 68}, std::pair{IDC_CASILLA80, 80}})
        SalvarControlCasilla(edit(nId), n);
    SalvarControlCasilla(m_str19, 19);
    return true;
}

// The code is neither in kImpresos nor marked for printing, so the base does not print it with the
// other controls; this call adds it once the declaration is generated.
void CMiltraP2View::ImprimirVista(QPainter* pDC, double sx, double sy)
{
    CTesalView::ImprimirVista(pDC, sx, sy);
    if (EsGenerada())
        ImprimirCodigoDeclaracion(*GetDocument(), Control<CStaticTransBold>(IDC_CODIGO_DECLARACION), pDC, sx,
                                        sy);
}
