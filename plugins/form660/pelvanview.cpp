/*
 * Turns page declarations into working pages: a chained builder fills one stPaginaPelvan, and the
 * view reads it to place controls, move texts between boxes and controls, print, and answer
 * buttons. Controls, bindings, print order and buttons sit in separate lists joined by control
 * number, so a number used in one of them needs its control in the template. Several builder calls
 * change whatever was added last, so their position in the chain matters. Loading and storing
 * share one walk over the bindings, where a municipality depends on the province walked before it.
 * A list confirmed in edit mode runs its document steps and then has the first page of the type
 * loaded again.
 */
#include "form660/pelvanview.h"

#include "database/erroresdiferidos.h"
#include "document/textosdoc.h"
#include "foundation/codigos.h"
#include "foundation/tesalapp.h"
#include "view/controles/botonscroll.h"
#include "view/controles/edittrans.h"
#include "view/controles/imagenesboton.h"
#include "view/controles/statictrans.h"
#include "view/fuentes.h"

#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

using namespace Pelvan;

namespace Pelvan {

// Each entry holds readers, not the lists themselves: the walk passes the document in when it
// needs the codes, so one constant serves whichever document a view belongs to.
const stListaCodigos kListaProvincias{LectorPelvan<&CPelvanDoc::GetCodProvincias>, LectorPelvan<&CPelvanDoc::GetNomProvincias>};
const stListaCodigos kListaGanaderia{LectorPelvan<&CPelvanDoc::m_aCodigosGAN>, LectorPelvan<&CPelvanDoc::m_aDescripcionesGAN>};
const stListaCodigos kListaCultivos{LectorPelvan<&CPelvanDoc::m_aCodigosCLC>, LectorPelvan<&CPelvanDoc::m_aDescripcionesCLC>};
const stListaCodigos kListaOtros{LectorPelvan<&CPelvanDoc::m_aCodigosOTR>, LectorPelvan<&CPelvanDoc::m_aDescripcionesOTR>};
const stListaCodigos kListaTiposBien{LectorPelvan<&CPelvanDoc::m_aCodigosTBI>, LectorPelvan<&CPelvanDoc::m_aDescripcionesTBI>};
const stListaCodigos kListaExplotacion{LectorPelvan<&CPelvanDoc::m_aCodigosEXP>,
                                       LectorPelvan<&CPelvanDoc::m_aDescripcionesEXP>};
const stListaCodigos kListaParentesco{LectorPelvan<&CPelvanDoc::m_aCodigosPAR>, LectorPelvan<&CPelvanDoc::m_aDescripcionesPAR>};

namespace {

// The buttons are 12 by 11 dialog units.
constexpr int kAnchoBoton = 12;
constexpr int kAltoBoton = 11;

// Four states for each drawing. The three flags of a row are pressed, focused and disabled, in
// that order; the row with none set is the button at rest.
constexpr stImagenBoton kImagenes[] = {
    {IDB_LISTA_ARRIBA, DibujoBoton::Accion, false, false, false},
    {IDB_LISTA_ABAJO, DibujoBoton::Accion, true, false, false},
    {IDB_LISTA_FOCO, DibujoBoton::Accion, false, true, false},
    {IDB_LISTA_INHABILITADO, DibujoBoton::Accion, false, false, true},
    {IDB_AYUDA_ARRIBA, DibujoBoton::Informacion, false, false, false},
    {IDB_AYUDA_ABAJO, DibujoBoton::Informacion, true, false, false},
    {IDB_AYUDA_FOCO, DibujoBoton::Informacion, false, true, false},
    {IDB_AYUDA_INHABILITADO, DibujoBoton::Informacion, false, false, true},
    {IDB_INTERV_ARRIBA, DibujoBoton::Persona, false, false, false},
    {IDB_INTERV_ABAJO, DibujoBoton::Persona, true, false, false},
    {IDB_INTERV_FOCO, DibujoBoton::Persona, false, true, false},
    {IDB_INTERV_INHABILITADO, DibujoBoton::Persona, false, false, true},
};

// The texts that belong to no box, bold, wrapped inside their rectangles.
constexpr int kFormatoRotulo = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

const QFont& FuenteRotulos()
{
    // Created at first use and then shared. Painting and FormaImpresa both take this font, so the
    // lines measured and the lines drawn wrap at the same words.
    static const QFont fuente = CrearFuente(QStringLiteral("Arial"), 10, 700);
    return fuente;
}

QRect EnPagina(const QRect& r)
{
    return RectPlantilla(r.x(), r.y(), r.width(), r.height());
}

void CargarImagenes(CScrollBitmapButton* pBoton, int nArriba, int nAbajo, int nFoco, int nInhabilitado)
{
    // A null button is skipped, so callers hand over the result of their lookup without testing
    // it.
    if (!pBoton)
        return;
    pBoton->LoadBitmaps(ImagenBotonPelvan(nArriba), ImagenBotonPelvan(nAbajo), ImagenBotonPelvan(nFoco),
                        ImagenBotonPelvan(nInhabilitado));
    pBoton->SizeToContent();
}

} // namespace

QPixmap ImagenBotonPelvan(int nIdBitmap)
{
    // Only the size of the converted rectangle is used, so its origin does not matter. The picture
    // is asked for at the size in page units that the button has in the template.
    return ImagenBoton(kImagenes, nIdBitmap, RectPlantilla(0, 0, kAnchoBoton, kAltoBoton).size());
}

// ---- Declarations -------------------------------------------------------------------------

CDeclaracionPelvan::CDeclaracionPelvan(const QString& sTipo, const QString& sPaginaAyuda, ReglaOcurrencia ocurrencia)
{
    // The two keys are kept apart because they serve different ends: the type finds the copies of
    // the page in the document, the other only chooses the help topic.
    m_pagina.sTipo = sTipo;
    m_pagina.sPaginaAyuda = sPaginaAyuda;
    m_pagina.ocurrencia = ocurrencia;
}

CDeclaracionPelvan& CDeclaracionPelvan::Cabecera(const QRect& rectCodigo, const QRect& rectDeclaracion)
{
    using T = stControlPagina;
    // The titles are declared on any page that calls this. A default QRect is not valid, so a call
    // without arguments, as on S1, leaves bCodigoPuntos false, and the view then never looks for
    // the two code controls. Only rectCodigo is tested; a page that gives it must give
    // rectDeclaracion too.
    m_pagina.plantilla << stControlPlantilla{IDC_TITULO1, T::StaticBold, {64, 15, 120, 20}, 0, 0, 0}
                       << stControlPlantilla{IDC_TITULO2, T::StaticBold, {64, 35, 155, 14}, 0, 0, 0};
    m_pagina.bCodigoPuntos = rectCodigo.isValid();
    if (m_pagina.bCodigoPuntos)
        m_pagina.plantilla << stControlPlantilla{IDC_CODIGO_PDF417, T::Static, rectCodigo, 0, 0, 0}
                           // Shown with the symbol, once the declaration has its code.
                           << stControlPlantilla{IDC_CODIGO_DECLARACION, T::Edit, rectDeclaracion,
                                                 EstiloPlantilla::kCentro | EstiloPlantilla::kOculto, 0, 0};
    return *this;
}

CDeclaracionPelvan& CDeclaracionPelvan::Casilla(int nCasilla, int nId, stControlPagina::Tipo tipo, const QRect& rect,
                                                unsigned nEstilo, const char* pszRotulo,
                                                stVinculoPelvan::Forma forma, const stListaCodigos& lista)
{
    // One call feeds three lists. On P4, box 8600 with control 10052 gives a template entry, a
    // binding from 8600 to 10052, and 10052 at the end of the print order. SinVincular and
    // SinImprimir later take the control out of one of these lists and leave the others.
    m_pagina.plantilla << stControlPlantilla{nId, tipo, rect, nEstilo, nCasilla, 0, pszRotulo};
    m_pagina.vinculos << stVinculoPelvan{nCasilla, nId, forma, lista};
    m_pagina.impresion << nId;
    return *this;
}

CDeclaracionPelvan& CDeclaracionPelvan::Rotulo(const QRect& rect, const char* pszTexto)
{
    // The pointer is kept, not the text, so it has to outlive the page: a string literal does.
    m_pagina.rotulos << stRotuloPelvan{rect, pszTexto};
    return *this;
}

CDeclaracionPelvan& CDeclaracionPelvan::Marco(const QRect& rect, const char* pszTitulo)
{
    // Control number 0, because nothing looks a frame up. It still becomes the last template
    // entry, so SinImprimir or Limite meant for a box must come before the frame.
    m_pagina.plantilla << stControlPlantilla{0, stControlPagina::Bloque, rect, 0, 0, 0, pszTitulo};
    return *this;
}

CDeclaracionPelvan& CDeclaracionPelvan::Lista(const QPoint& esquina, stBotonLista boton)
{
    // The template entry makes the control; the entry in listas is what the view searches by
    // number to connect, enable and press it. The button enters neither the bindings nor the print
    // order.
    m_pagina.plantilla << stControlPlantilla{boton.nId, stControlPagina::BotonImagen,
                                             QRect(esquina, QSize(kAnchoBoton, kAltoBoton)), 0, 0, 0};
    m_pagina.listas << std::move(boton);
    return *this;
}

CDeclaracionPelvan& CDeclaracionPelvan::Ayuda(const QPoint& esquina, int nId, const char* pszAncla)
{
    // As with a text of the form, the anchor is kept as a pointer and must outlive the page.
    m_pagina.plantilla << stControlPlantilla{nId, stControlPagina::BotonImagen,
                                             QRect(esquina, QSize(kAnchoBoton, kAltoBoton)), 0, 0, 0};
    m_pagina.ayudas << stBotonAyuda{nId, pszAncla};
    return *this;
}

CDeclaracionPelvan& CDeclaracionPelvan::Control(int nId, stControlPagina::Tipo tipo, const QRect& rect,
                                                unsigned nEstilo)
{
    // Only the template learns of this control. A call that changes the last binding, such as
    // Alterna or SoloCargar, would still reach the box added before it.
    m_pagina.plantilla << stControlPlantilla{nId, tipo, rect, nEstilo, 0, 0};
    return *this;
}

CDeclaracionPelvan& CDeclaracionPelvan::SinImprimir()
{
    // Goes by the last template entry, and does nothing if that control is not in the print order.
    // A later ImprimirEnOrden builds the order afresh and brings the box back if it is listed
    // there.
    m_pagina.impresion.removeOne(m_pagina.plantilla.last().nId);
    return *this;
}

CDeclaracionPelvan& CDeclaracionPelvan::BajoSuColumna()
{
    // Reads the number from the last binding, so it must come before SinVincular. On S2 the first
    // policy's NIF column starts at 8688 + 5 + 1 = 8694: that box keeps the caption, and 8695 to
    // 8698 are noted here.
    m_pagina.casillasSinRotulo << m_pagina.vinculos.last().nCasilla;
    return *this;
}

CDeclaracionPelvan& CDeclaracionPelvan::Alterna(int nCasilla)
{
    // Zero means no alternate. The choice is made again on each walk from what the document holds:
    // with the own box empty and the alternate holding "X", the control shows X, and storing,
    // which still finds the own box empty, writes to the alternate.
    m_pagina.vinculos.last().nCasillaAlterna = nCasilla;
    return *this;
}

CDeclaracionPelvan& CDeclaracionPelvan::SoloCargar()
{
    m_pagina.vinculos.last().bGuardar = false;
    return *this;
}

CDeclaracionPelvan& CDeclaracionPelvan::EnProvincia(const char* pszProvincia)
{
    // Only the municipality case of the walk reads this name; on another form it would be ignored.
    Q_ASSERT(m_pagina.vinculos.last().forma == stVinculoPelvan::Municipio);
    m_pagina.vinculos.last().pszProvincia = pszProvincia;
    return *this;
}

CDeclaracionPelvan& CDeclaracionPelvan::ImprimirEnOrden(const QList<int>& casillas)
{
    // Starts from nothing, so a box left out of the list is not printed. Boxes are turned into
    // control numbers through the bindings; where two controls bind the same box, the first one
    // bound is taken.
    m_pagina.impresion.clear();
    for (int nCasilla : casillas) {
        const auto it = std::find_if(m_pagina.vinculos.cbegin(), m_pagina.vinculos.cend(),
                                     [nCasilla](const stVinculoPelvan& v) { return v.nCasilla == nCasilla; });
        // A box removed by SinVincular is no longer found here, even though its control remains on
        // the page.
        Q_ASSERT(it != m_pagina.vinculos.cend());
        m_pagina.impresion << it->nId;
    }
    return *this;
}

CDeclaracionPelvan& CDeclaracionPelvan::ImprimirPorControl()
{
    // Sorts what has been added so far; boxes added later would follow unsorted, so this closes
    // the chain. On P4 the boxes are added contract by contract (10052, 10055, 10058, 10061...),
    // but print as 10052, 10053, 10054, 10055: the three companies, then the three dates.
    std::sort(m_pagina.impresion.begin(), m_pagina.impresion.end());
    return *this;
}

QList<stControlPagina> FormaImpresa(const stPaginaPelvan& pagina)
{
    QList<stControlPagina> controles = ::Declaracion(pagina.plantilla);
    const QFontMetrics metricas(FuenteRotulos());
    for (const stRotuloPelvan& rotulo : pagina.rotulos) {
        stControlPagina texto;
        texto.tipo = stControlPagina::Static;
        texto.sRotulo = QString::fromUtf8(rotulo.pszTexto);
        // The result is the area the wrapped lines really take up, not the declared rectangle.
        // Font, format and rectangle must remain those of DibujarFondo, or the reported place
        // would differ from the drawn one.
        texto.rect = metricas.boundingRect(EnPagina(rotulo.rect), kFormatoRotulo, texto.sRotulo);
        controles << texto;
    }
    return controles;
}

CDeclaracionPelvan& CDeclaracionPelvan::SinVincular()
{
    // The control keeps its template entry and its place in the print. Afterwards the last binding
    // is the previous box, so calls that change a binding have to come before this one.
    m_pagina.vinculos.removeLast();
    return *this;
}

CDeclaracionPelvan& CDeclaracionPelvan::Limite(int nLimite)
{
    // Acts on the template, so it also serves a control added by Control, which has no binding.
    m_pagina.plantilla.last().nLimite = nLimite;
    return *this;
}

} // namespace Pelvan

// ---- The view -------------------------------------------------------------------------------

CPelvanView::CPelvanView(CPelvanDoc* pDoc, const stPaginaPelvan& pagina)
    : CTesalView(pDoc, ::Declaracion(pagina.plantilla))
    , m_pagina(pagina)
{
    AplicarPlantilla(*this, m_pagina.plantilla);
    // The handlers capture the button's number and look its entry up again at each press.
    for (const stBotonLista& boton : std::as_const(m_pagina.listas))
        connect(Control<QAbstractButton>(boton.nId), &QAbstractButton::clicked, this,
                [this, nId = boton.nId] { PulsarLista(nId); });
    for (const stBotonAyuda& boton : std::as_const(m_pagina.ayudas))
        connect(Control<QAbstractButton>(boton.nId), &QAbstractButton::clicked, this,
                [this, nId = boton.nId] { PulsarAyuda(nId); });
}

CPelvanDoc* CPelvanView::Documento() const
{
    // The cast holds because the constructor accepts no other kind of document.
    return static_cast<CPelvanDoc*>(GetDocument());
}

bool CPelvanView::EsPrimeraOcurrencia() const
{
    // The answer concerns the document's current page, not this view as such, so it describes this
    // copy only while its page is the current one.
    const CPelvanDoc* pDoc = Documento();
    return pDoc->PosPag(m_pagina.sTipo) == pDoc->GetNumPaginaAct();
}

void CPelvanView::HabilitarBotones(bool bHabilitar)
{
    const auto cambiar = [bHabilitar](QWidget* pBoton) {
        if (bHabilitar)
            HabilitarControl(pBoton);
        else
            InhabilitarControl(pBoton);
    };
    for (const stBotonLista& boton : std::as_const(m_pagina.listas))
        cambiar(Control(boton.nId));
    // Help buttons follow the list buttons under this one rule; under the others they are left
    // alone.
    if (m_pagina.ocurrencia == ReglaOcurrencia::PrimeraHabilitaConAyuda)
        for (const stBotonAyuda& boton : std::as_const(m_pagina.ayudas))
            cambiar(Control(boton.nId));
}

void CPelvanView::ModoEdicion()
{
    // The base goes first so that the page's rule has the last word on the buttons.
    CTesalView::ModoEdicion();
    switch (m_pagina.ocurrencia) {
    case ReglaOcurrencia::Ninguna:
        break;
    case ReglaOcurrencia::PrimeraSinCambios:
        // Nothing is enabled here: the first copy keeps what the base left, and the later ones are
        // only disabled.
        if (!EsPrimeraOcurrencia())
            HabilitarBotones(false);
        break;
    case ReglaOcurrencia::PrimeraHabilita:
    case ReglaOcurrencia::PrimeraHabilitaConAyuda:
        // Sets the state both ways, so a button disabled earlier by ModoSoloLectura is enabled
        // again on the first copy.
        HabilitarBotones(EsPrimeraOcurrencia());
        break;
    }
}

void CPelvanView::ModoSoloLectura()
{
    CTesalView::ModoSoloLectura();
    // Read-only, the first copy still opens its lists, which then open
    // read-only.
    if (m_pagina.ocurrencia != ReglaOcurrencia::Ninguna && !EsPrimeraOcurrencia())
        HabilitarBotones(false);
}

bool CPelvanView::InicializarTooltips()
{
    // This and the other overrides that return a bool stop with false when the base fails, before
    // touching the page's own controls.
    if (!CTesalView::InicializarTooltips())
        return false;
    for (const stBotonLista& boton : std::as_const(m_pagina.listas))
        Control(boton.nId)->setToolTip(m_pDocumento->GetAyuda(boton.nCasilla));
    const QString sAyuda = CargarTexto(IDS_TIP_AYUDA);
    for (const stBotonAyuda& boton : std::as_const(m_pagina.ayudas))
        Control(boton.nId)->setToolTip(sAyuda);
    return true;
}

bool CPelvanView::InicializarControles()
{
    if (!CTesalView::InicializarControles())
        return false;
    for (const stBotonLista& boton : std::as_const(m_pagina.listas))
        CargarImagenes(Control<CScrollBitmapButton>(boton.nId), IDB_LISTA_ARRIBA, IDB_LISTA_ABAJO, IDB_LISTA_FOCO,
                       IDB_LISTA_INHABILITADO);
    for (const stBotonAyuda& boton : std::as_const(m_pagina.ayudas))
        CargarImagenes(Control<CScrollBitmapButton>(boton.nId), IDB_AYUDA_ARRIBA, IDB_AYUDA_ABAJO, IDB_AYUDA_FOCO,
                       IDB_AYUDA_INHABILITADO);
    return true;
}

bool CPelvanView::InicializarControlesImpresora()
{
    if (!CTesalView::InicializarControlesImpresora())
        return false;
    // The base lists every declared control; the page prints its own list.
    LimpiarControlesImpresora();
    CargarControlImpresora(Control(IDC_TITULO1));
    CargarControlImpresora(Control(IDC_TITULO2));
    if (m_pagina.bCodigoPuntos) {
        // In state "0" the code is left out, while the symbol below is still listed.
        if (m_pDocumento->GetEstado() != QLatin1String("0"))
            CargarControlImpresora(Control(IDC_CODIGO_DECLARACION));
        CargarControlImpresoraCodPuntos(Control(IDC_CODIGO_PDF417));
    }
    for (int nId : std::as_const(m_pagina.impresion))
        CargarControlImpresora(Control(nId));
    return true;
}

void CPelvanView::RecorrerVinculos(bool bGuardar)
{
    CPelvanDoc* pDoc = Documento();
    // The name of the province bound last: its municipalities are the ones
    // the document holds for the municipality bound after it.
    QString sProvincia;
    for (const stVinculoPelvan& v : std::as_const(m_pagina.vinculos)) {
        // A skipped box has no effect at all on the store, so a province that is only loaded does
        // not set the name used by the municipalities after it.
        if (bGuardar && !v.bGuardar)
            continue;
        QWidget* pControl = Control(v.nId);
        // The page's own loads are no changes of the user's: they reach no
        // handler.
        const QSignalBlocker bloqueo(pControl);
        if (v.forma == stVinculoPelvan::Fecha) {
            // A control of another class than its form expects is passed over without a message;
            // the marks and texts below do the same.
            if (auto* pFecha = qobject_cast<QDateTimeEdit*>(pControl)) {
                if (bGuardar) {
                    SalvarControlCasilla(pFecha->dateTime(), v.nCasilla);
                } else {
                    QDateTime fecha;
                    CargarControlCasilla(fecha, v.nCasilla);
                    pFecha->setDateTime(fecha);
                }
            }
            continue;
        }
        if (v.forma == stVinculoPelvan::Marca) {
            if (auto* pMarca = qobject_cast<CScrollButton*>(pControl)) {
                if (bGuardar) {
                    SalvarControlCasilla(*pMarca, v.nCasilla);
                } else {
                    // Each mark holds its own box: a radio mark set here
                    // clears none of the others.
                    const bool bExclusiva = pMarca->autoExclusive();
                    pMarca->setAutoExclusive(false);
                    CargarControlCasilla(*pMarca, v.nCasilla);
                    // Given back at once, so that a click of the user's still clears the other
                    // marks of the group.
                    pMarca->setAutoExclusive(bExclusiva);
                }
            }
            continue;
        }
        auto* pEdit = qobject_cast<CEditTrans*>(pControl);
        if (!pEdit)
            continue;
        // The box the text comes from and goes back to.
        const int nCasilla =
            v.nCasillaAlterna && pDoc->GetCasilla(v.nCasilla, -1).isEmpty() ? v.nCasillaAlterna : v.nCasilla;
        // Both stay null for a plain text, and that is how the code below tells a text from a code
        // shown by its name.
        const QStringList* pCodigos = nullptr;
        const QStringList* pNombres = nullptr;
        switch (v.forma) {
        case stVinculoPelvan::Codigo:
            pCodigos = &v.lista.pCodigos(*pDoc);
            pNombres = &v.lista.pNombres(*pDoc);
            break;
        case stVinculoPelvan::Provincia:
            // Read straight from the document, so a box of this form needs no list in its
            // declaration.
            pCodigos = &pDoc->GetCodProvincias();
            pNombres = &pDoc->GetNomProvincias();
            break;
        case stVinculoPelvan::Municipio:
            // Must run before the two lists are taken, since it prepares them for the province. It
            // runs again for each municipality box, so two boxes in different provinces each get
            // their own names. With no province walked before and none declared, the name passed
            // is empty.
            pDoc->IniMunicipios(v.pszProvincia ? QString::fromUtf8(v.pszProvincia) : sProvincia, false);
            pCodigos = &pDoc->GetCodMunicipios();
            pNombres = &pDoc->GetNomMunicipios();
            break;
        case stVinculoPelvan::Texto:
        case stVinculoPelvan::Marca:
        case stVinculoPelvan::Fecha:
            break;
        }
        if (bGuardar && pCodigos) {
            // The control shows a name while the box holds a code, so storing needs both lists to
            // find the way back.
            SalvarControlCasilla(*pEdit, nCasilla, *pCodigos, *pNombres);
        } else if (bGuardar) {
            SalvarControlCasilla(*pEdit, nCasilla);
        } else {
            // With a list, the last test can also leave the control as it is although the two
            // texts differ.
            const QString sValor = pDoc->GetCasilla(nCasilla, -1);
            // A text the control shows already is left alone, with the
            // caret where the user has it.
            if (const QString sMostrado = pCodigos ? TraducirCodigo(sValor, *pCodigos, *pNombres) : sValor;
                pEdit->ObtenerCadena() != sMostrado && !(pCodigos && SinListaQueLoNombre(sValor, *pCodigos)))
                CargarControl(*pEdit, sMostrado);
        }
        // Taken from the control after it was loaded or stored, not from the box. When the user
        // changes province and municipality together, the new municipality is therefore looked up
        // in the new province.
        if (v.forma == stVinculoPelvan::Provincia)
            sProvincia = pEdit->ObtenerCadena();
    }
}

bool CPelvanView::CargarDatos()
{
    if (!CTesalView::CargarDatos())
        return false;
    RecorrerVinculos(false);
    if (m_pagina.bCodigoPuntos) {
        auto* pCodigo = Control<CEditTrans>(IDC_CODIGO_DECLARACION);
        // The code is set first because the symbol is loaded with this control as an argument.
        pCodigo->FijarCadena(m_pDocumento->GetCodDeclar());
        CargarCodigoPuntos(Control(IDC_CODIGO_PDF417), pCodigo, m_pDocumento->GetNumPaginaAct());
    }
    Cargar_Titulos_Vistas(Control<CStaticTransBold>(IDC_TITULO1), Control<CStaticTransBold>(IDC_TITULO2));
    // Last, so the page's own loading finds the bound boxes already shown; SalvarDatos keeps the
    // same order.
    CargarCasillasPropias();
    return true;
}

bool CPelvanView::SalvarDatos()
{
    if (!CTesalView::SalvarDatos())
        return false;
    RecorrerVinculos(true);
    SalvarCasillasPropias();
    return true;
}

bool CPelvanView::PosicionarEnCasilla(int nCasilla)
{
    // Two box numbers can lead to a list: its pseudo box, if it takes positioning, and the box its
    // findings are reported under, where 0 means none. The first list that matches is opened and
    // the base is not asked.
    for (const stBotonLista& boton : std::as_const(m_pagina.listas)) {
        if ((boton.bPosicionar && boton.nCasilla == nCasilla)
            || (boton.nCasillaHallazgos && boton.nCasillaHallazgos == nCasilla)) {
            PulsarLista(boton.nId);
            return true;
        }
    }
    return CTesalView::PosicionarEnCasilla(nCasilla);
}

bool CPelvanView::PulsarControl(long nIdControl)
{
    if (!CTesalView::PulsarControl(nIdControl))
        return false;
    // Any other control is only handled by the base. For a button of the page, click() emits the
    // signal connected in the constructor, so the press takes the same path as one made with the
    // mouse.
    const int nId = int(nIdControl);
    const bool bBoton =
        std::any_of(m_pagina.listas.cbegin(), m_pagina.listas.cend(), [nId](const stBotonLista& b) { return b.nId == nId; })
        || std::any_of(m_pagina.ayudas.cbegin(), m_pagina.ayudas.cend(),
                       [nId](const stBotonAyuda& b) { return b.nId == nId; });
    // A disabled button takes no press.
    if (auto* pBoton = Control<QAbstractButton>(nId); bBoton && pBoton)
        pBoton->click();
    return true;
}

void CPelvanView::PulsarLista(int nIdBoton)
{
    // Reached from a click and from PosicionarEnCasilla; a number that is no list of the page does
    // nothing.
    const auto it = std::find_if(m_pagina.listas.cbegin(), m_pagina.listas.cend(),
                                 [nIdBoton](const stBotonLista& b) { return b.nId == nIdBoton; });
    if (it == m_pagina.listas.cend())
        return;
    CPelvanDoc* pDoc = Documento();
    const bool bEdicion = pDoc->EsModoEdicion();
    // After a database error in the window the page keeps what it shows:
    // worked out again from reads that fail, it would lose its figures.
    CTestigoErrores testigo;
    // The dialog runs first, as the leftmost condition. The edit mode is asked of the document
    // again afterwards instead of trusting bEdicion, which was read before the dialog opened. In
    // read-only mode the list can be looked at, but no step follows.
    if (it->dialogo(*pDoc, bEdicion, pDoc->GetCodModelo(), pDoc->GetCodDeclar(), this) != IDOK
        || !pDoc->EsModoEdicion() || testigo.HayErrores())
        return;
    // The rebuild may remove this very copy of the page with its view: only
    // the document and the page type are used from here on.
    const QList<PasoDocumento> pasos = it->pasos;
    // Both are copies made before the first step, because the iterator points into this view's own
    // m_pagina and would not outlive it.
    const QString sTipo = m_pagina.sTipo;
    for (PasoDocumento paso : pasos)
        (pDoc->*paso)();
    // Comes after all the steps, so the page is loaded from their results, and goes by type, since
    // the copy that opened the list may be gone.
    pDoc->RecargarPrimeraPagina(sTipo);
}

void CPelvanView::PulsarAyuda(int nIdBoton)
{
    for (const stBotonAyuda& boton : std::as_const(m_pagina.ayudas))
        if (boton.nId == nIdBoton)
            AbrirAyudaBloque(Documento()->GetCodModelo(), m_pagina.sPaginaAyuda, QString::fromUtf8(boton.pszAncla));
}

void CPelvanView::DibujarFondo(QPainter& pintor) const
{
    // The base draws the form first and the texts go on top of it. Saving and restoring the
    // painter keeps this pen and font from reaching whatever is drawn next.
    CTesalView::DibujarFondo(pintor);
    pintor.save();
    pintor.setPen(Qt::black);
    pintor.setFont(FuenteRotulos());
    for (const stRotuloPelvan& rotulo : std::as_const(m_pagina.rotulos))
        pintor.drawText(EnPagina(rotulo.rect), kFormatoRotulo, QString::fromUtf8(rotulo.pszTexto));
    pintor.restore();
}
