/*
 * Shows, stores and prints the boxes of one form page through a fixed table of controls. The
 * constructor ties focus handlers to control ids, the Inicializar methods set up tooltips,
 * printing and help, and CargarDatos and SalvarDatos move values between the document and the
 * controls. Codes are held in the document and shown as names, so both directions depend on the
 * document's code and name lists being ready. InicializarControles must run before ImprimirVista,
 * which sizes the printed code from the font kept there.
 */
#include "form620/cavrelp2view.h"

#include "form620/cavreldoc.h"
#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"
#include "view/controles/editnumber.h"
#include "view/controles/edittrans.h"
#include "view/controles/fecha.h"
#include "view/controles/statictrans.h"
#include "view/fuentes.h"

#include <QPainter>

namespace {

using C = CCavrelP2View;
using T = stControlPagina;

// Used for the screen static and for the printed code, so both keep the same letter shapes.
const QString kCaraCodigo = QStringLiteral("Courier New");
constexpr int kLargoCodigoPostal = 5;
// Digits of the quota, integer and decimal.
constexpr int kDigitosCuota = 14;

// Adds a half and cuts towards zero, so 2.4 gives 2 and 2.5 gives 3. It rounds to nearest only for
// values that are not negative.
int Redondear(double v)
{
    return int(v + 0.5);
}

// Controls registered for printing, in printing order (the titles and the
// legend first, the barcode after them).
constexpr int kImpresion[] = {
    C::IDC_ANIO_FIRMA, C::IDC_MES_FIRMA, C::IDC_DIA_FIRMA, C::IDC_LUGAR_FIRMA, C::IDC_TELEFONO_PRESENTADOR,
    C::IDC_NOMBRE_PRESENTADOR, C::IDC_NIF_PRESENTADOR, C::IDC_CUOTA, C::IDC_TELEFONO, C::IDC_CODIGO_POSTAL,
    C::IDC_PUERTA, C::IDC_PISO, C::IDC_ESCALERA, C::IDC_NUMERO, C::IDC_VIA, C::IDC_SIGLAS, C::IDC_MUNICIPIO,
    C::IDC_PROVINCIA, C::IDC_NOMBRE_1, C::IDC_NOMBRE_2, C::IDC_NOMBRE_3, C::IDC_NIF, C::IDC_OFICINA,
    C::IDC_DIA_DEVENGO, C::IDC_MES_DEVENGO, C::IDC_ANIO_DEVENGO, C::IDC_CODTERR_1, C::IDC_CODTERR_2,
    C::IDC_CODTERR_3, C::IDC_CODTERR_4, C::IDC_CODTERR_5,
};

// Boxes mapped to controls for help; the same controls get the tooltips.
constexpr CVistaCavrel::CControlCasilla kAyuda[] = {
    {C::IDC_ANIO_FIRMA, 113}, {C::IDC_MES_FIRMA, 112},  {C::IDC_DIA_FIRMA, 111},
    {C::IDC_LUGAR_FIRMA, 110}, {C::IDC_TELEFONO_PRESENTADOR, 102}, {C::IDC_NOMBRE_PRESENTADOR, 101},
    {C::IDC_NIF_PRESENTADOR, 100}, {C::IDC_CUOTA, 97}, {C::IDC_TELEFONO, 20}, {C::IDC_CODIGO_POSTAL, 23},
    {C::IDC_PUERTA, 19}, {C::IDC_PISO, 18}, {C::IDC_ESCALERA, 17}, {C::IDC_NUMERO, 16}, {C::IDC_VIA, 15},
    {C::IDC_SIGLAS, 14}, {C::IDC_MUNICIPIO, 22}, {C::IDC_PROVINCIA, 21}, {C::IDC_NOMBRE_3, 13}, {C::IDC_NIF, 10},
    {C::IDC_OFICINA, 0},
};

} // namespace

// The bank's copy in its blocks: office and territorial code, accrual
// date, taxpayer, quota, presenter, signature, and the legend at the foot.
const QList<stControlPagina> CCavrelP2View::s_aControles = {
    {IDC_TITULO_1, 0, T::StaticBold, {20, 12, 430, 20}, {}},
    {IDC_TITULO_2, 0, T::StaticBold, {20, 34, 430, 20}, {}},
    {IDC_CODIGO_BARRAS, 0, T::Static, {470, 12, 280, 44}, {}},
    {IDC_CODIGO_DECLARACION, 0, T::StaticBold, {470, 58, 280, 16}, {}, false},

    {IDC_OFICINA, 0, T::Edit, {30, 110, 400, 20}, QStringLiteral("Oficina liquidadora")},
    {IDC_CODTERR_1, 1, T::Edit, {470, 110, 20, 20}, QStringLiteral("Código territorial")},
    {IDC_CODTERR_2, 0, T::Edit, {492, 110, 20, 20}, {}},
    {IDC_CODTERR_3, 0, T::Edit, {514, 110, 20, 20}, {}},
    {IDC_CODTERR_4, 0, T::Edit, {536, 110, 20, 20}, {}},
    {IDC_CODTERR_5, 0, T::Edit, {558, 110, 20, 20}, {}},

    {IDC_FECHA_DEVENGO, 5, T::Fecha, {30, 160, 120, 20}, QStringLiteral("Fecha de devengo"), false},
    {IDC_DIA_DEVENGO, 2, T::Edit, {200, 160, 30, 20}, QStringLiteral("Día")},
    {IDC_MES_DEVENGO, 3, T::Edit, {250, 160, 30, 20}, QStringLiteral("Mes")},
    {IDC_ANIO_DEVENGO, 4, T::Edit, {300, 160, 50, 20}, QStringLiteral("Año")},

    {IDC_NIF, 10, T::Edit, {30, 220, 120, 20}, QStringLiteral("NIF del sujeto pasivo")},
    {IDC_NOMBRE_1, 11, T::Edit, {170, 220, kAnchoNombrePersona, kAltoNombre},
     QStringLiteral("Apellidos y nombre o razón social")},
    {IDC_NOMBRE_2, 12, T::Edit, {360, 220, kAnchoNombrePersona, kAltoNombre}, QStringLiteral("Apellido 2")},
    {IDC_NOMBRE_3, 13, T::Edit, {550, 220, kAnchoNombrePersona, kAltoNombre}, QStringLiteral("Nombre")},
    {IDC_SIGLAS, 14, T::Edit, {30, 262, 40, 20}, QStringLiteral("Vía")},
    {IDC_VIA, 15, T::Edit, {80, 262, 330, 20}, QStringLiteral("Nombre de la vía pública")},
    {IDC_NUMERO, 16, T::Edit, {420, 262, 50, 20}, QStringLiteral("Núm.")},
    {IDC_ESCALERA, 17, T::Edit, {480, 262, 40, 20}, QStringLiteral("Esc.")},
    {IDC_PISO, 18, T::Edit, {530, 262, 40, 20}, QStringLiteral("Piso")},
    {IDC_PUERTA, 19, T::Edit, {580, 262, 40, 20}, QStringLiteral("Pta.")},
    {IDC_TELEFONO, 20, T::EditNumero, {630, 262, 110, 20}, QStringLiteral("Teléfono")},
    {IDC_PROVINCIA, 21, T::Edit, {30, 304, 200, 20}, QStringLiteral("Provincia")},
    {IDC_MUNICIPIO, 22, T::Edit, {240, 304, 300, 20}, QStringLiteral("Municipio")},
    {IDC_CODIGO_POSTAL, 23, T::EditNumero, {560, 304, 80, 20}, QStringLiteral("Código postal")},

    {IDC_CUOTA, 97, T::EditDecimal, {560, 370, 180, 20}, QStringLiteral("Cuota tributaria")},

    {IDC_NIF_PRESENTADOR, 100, T::Edit, {30, 440, 120, 20}, QStringLiteral("NIF del presentador")},
    {IDC_NOMBRE_PRESENTADOR, 101, T::Edit, {170, 440, 430, 20}, QStringLiteral("Apellidos y nombre o razón social")},
    {IDC_TELEFONO_PRESENTADOR, 102, T::EditNumero, {620, 440, 120, 20}, QStringLiteral("Teléfono")},

    {IDC_LUGAR_FIRMA, 110, T::Edit, {30, 510, 250, 20}, QStringLiteral("Lugar")},
    {IDC_DIA_FIRMA, 111, T::EditNumero, {300, 510, 40, 20}, QStringLiteral("Día")},
    {IDC_MES_FIRMA, 112, T::Edit, {360, 510, 140, 20}, QStringLiteral("Mes")},
    {IDC_ANIO_FIRMA, 113, T::EditNumero, {520, 510, 60, 20}, QStringLiteral("Año")},

    {IDC_TEXTO_LOPD, 0, T::StaticBold, {20, 1030, 730, 60}, {}},
};

CCavrelP2View::CCavrelP2View(CCavrelDoc* pDoc)
    : CVistaCavrel(pDoc, s_aControles)
{
    m_nIdTextoLOPD = IDC_TEXTO_LOPD;
    // The handlers look their edits up when they run, not here, so the constructor needs no
    // existing control for them.
    AlEntrar(IDC_OFICINA, [this] { OnSetfocusServTerr(); });
    AlEntrar(IDC_PROVINCIA, [this] { OnSetfocusProvincia1(); });
    AlEntrar(IDC_MUNICIPIO, [this] { OnSetfocusMunicipio1(); });
    AlEntrar(IDC_SIGLAS, [this] { OnSetfocusSiglas1(); });
    AlSalir(IDC_CODIGO_POSTAL, [this] { OnKillfocusCP1(); });
}

bool CCavrelP2View::InicializarTooltips()
{
    if (!CVistaCavrel::InicializarTooltips())
        return false;
    // Boxes 11 and 12 get a tooltip but no help entry, because InicializarControlesAyuda walks
    // kAyuda alone. Adding them to kAyuda would change both.
    static constexpr CControlCasilla kNombres[] = {{IDC_NOMBRE_1, 11}, {IDC_NOMBRE_2, 12}};
    Tooltips(kAyuda);
    Tooltips(kNombres);
    return true;
}

bool CCavrelP2View::InicializarControles()
{
    if (!CVistaCavrel::InicializarControles())
        return false;
    Control<CEditDecNumber>(IDC_CUOTA)->m_nMaxDigitos = kDigitosCuota;
    QWidget* pCodigo = Control(IDC_CODIGO_BARRAS);
    // pixelSize() is -1 when a font was set in points, hence the fallback: a 12 pixel font stays
    // at 12, one set in points becomes 14. The font is kept in a member because ImprimirVista
    // scales it later.
    m_fuenteCodigo = CrearFuente(kCaraCodigo, pCodigo->font().pixelSize() > 0 ? pCodigo->font().pixelSize() : 14);
    pCodigo->setFont(m_fuenteCodigo);
    return true;
}

bool CCavrelP2View::InicializarControlesImpresora()
{
    if (!CVistaCavrel::InicializarControlesImpresora())
        return false;
    // This page prints in its own order.
    LimpiarControlesImpresora();
    // Two controls of the table are left out of the registration: the declaration code, which
    // ImprimirVista draws itself, and the accrual date control, whose day, month and year edits
    // are registered instead.
    for (int nId : {IDC_TITULO_1, IDC_TITULO_2, IDC_TEXTO_LOPD})
        CargarControlImpresora(Control(nId));
    // The barcode has its own registration call; putting it in kImpresion would register it as a
    // common control.
    CargarControlImpresoraCodBarras(Control(IDC_CODIGO_BARRAS));
    for (int nId : kImpresion)
        CargarControlImpresora(Control(nId));
    return true;
}

bool CCavrelP2View::InicializarControlesAyuda()
{
    CVistaCavrel::InicializarControlesAyuda();
    for (const CControlCasilla& control : kAyuda)
        MapearControlAyuda(control.nCasilla, control.nId);
    return true;
}

bool CCavrelP2View::CargarDatos()
{
    if (!CVistaCavrel::CargarDatos())
        return false;
    CTesalDoc* pDoc = m_pDocumento;
    // Box 1 is spread over five edits, so it cannot go in the plain list of boxes below.
    CargarControlCasilla(*Edit(IDC_CODTERR_1), *Edit(IDC_CODTERR_2), *Edit(IDC_CODTERR_3), *Edit(IDC_CODTERR_4),
                         *Edit(IDC_CODTERR_5), 1, 0);
    CargarCasillas({113, 112, 111, 110, 102, 101, 100, 11, 12, 2, 3, 4, 97, 20, 23, 19, 18, 17, 16, 15, 14});
    CargarNombre(21, pDoc->GetCodProvincias(), pDoc->GetNomProvincias());
    // Uses the province name the line above has just put in the edit. It must stay between the two
    // loads, or the municipality lists would be prepared from the edit's earlier text.
    pDoc->IniMunicipios(Edit(IDC_PROVINCIA)->ObtenerCadena(), false);
    CargarNombre(22, pDoc->GetCodMunicipios(), pDoc->GetNomMunicipios());
    CargarCasillas({13, 10});

    // A company's name is one part, across the width of all three.
    const bool bPersona = CTesalDoc::Tratar_como_NIF(pDoc->GetCasilla(10, -1))
                          || pDoc->GetCasilla(10, -1).isEmpty();
    QWidget* pNombre = Control(IDC_NOMBRE_1);
    // An empty NIF counts as a person. With the table's positions a company name starts at 170 and
    // reaches 720, over the places of the second part at 360 and the third at 550, so the loop
    // below has to hide both.
    pNombre->resize(bPersona ? kAnchoNombrePersona : kAnchoNombreEmpresa, kAltoNombre);
    pNombre->update();
    for (int nId : {IDC_NOMBRE_2, IDC_NOMBRE_3}) {
        // Set in both directions, since a later load may turn a company back into a person.
        Control(nId)->setVisible(bPersona);
        Control(nId)->update();
    }

    CargarNombre(0, pDoc->GetCodServTerr(), pDoc->GetNomServTerr());
    QDateTime devengo;
    CargarControlCasilla(devengo, 5);
    Control<CScrollDateTime>(IDC_FECHA_DEVENGO)->setDateTime(devengo);

    Cargar_Titulos_LOPD_Vistas(Control<CStaticTransBold>(IDC_TITULO_1), Control<CStaticTransBold>(IDC_TITULO_2),
                               Control<CStaticTransBold>(IDC_TEXTO_LOPD));
    // The NIF edit has no entry handler in the constructor, so giving it the focus starts none of
    // the handlers registered there.
    Control(IDC_NIF)->setFocus(Qt::OtherFocusReason);
    CargarCodigoBarras(Control(IDC_CODIGO_BARRAS));
    auto* pCodigo = Control<CStaticTransBold>(IDC_CODIGO_DECLARACION);
    // In state "0" the code stays blank; ImprimirVista makes the same test, so screen and paper
    // agree.
    pCodigo->setText(pDoc->GetEstado() == QLatin1String("0") ? QString() : pDoc->GetCodDeclar());
    return true;
}

bool CCavrelP2View::SalvarDatos()
{
    if (!CVistaCavrel::SalvarDatos())
        return false;
    CTesalDoc* pDoc = m_pDocumento;
    // Shorter than the list in CargarDatos: 2, 3, 4, 11 and 12 are shown there but not written
    // back here.
    SalvarCasillas({113, 112, 111, 110, 102, 101, 100, 97, 20, 23, 19, 18, 17, 16, 15, 14});
    SalvarCodigo(21, pDoc->GetCodProvincias(), pDoc->GetNomProvincias());
    // The province may have been edited since the load, so the municipality lists are prepared
    // again from its present text before box 22 is turned back into a code.
    pDoc->IniMunicipios(Edit(IDC_PROVINCIA)->ObtenerCadena(), false);
    SalvarCodigo(22, pDoc->GetCodMunicipios(), pDoc->GetNomMunicipios());
    SalvarCasillas({13, 10});
    SalvarCodigo(0, pDoc->GetCodServTerr(), pDoc->GetNomServTerr());
    // The five territorial code edits are not read back; the document is asked to set the code,
    // once the office in box 0 has been saved.
    pDoc->SetCodTerr(1, 0);
    SalvarControlCasilla(Control<CScrollDateTime>(IDC_FECHA_DEVENGO)->dateTime(), 5);
    return true;
}

void CCavrelP2View::ImprimirVista(QPainter* pDC, double sx, double sy)
{
    CVistaCavrel::ImprimirVista(pDC, sx, sy);
    CTesalDoc* pDoc = GetDocument();
    // The base class has already printed the controls, so returning here leaves out only the
    // declaration code.
    if (!pDoc || pDoc->GetEstado() == QLatin1String("0"))
        return;
    const QRect g = Control(IDC_CODIGO_BARRAS)->geometry();
    // Each corner is scaled by itself. QRect's right() is left plus width minus one: a left of 470
    // and a width of 280 give 749, and with sx 2 the edges fall at 940 and 1498.
    const QRect r(QPoint(Redondear(g.left() * sx), Redondear(g.top() * sy)),
                  QPoint(Redondear(g.right() * sx), Redondear(g.bottom() * sy)));
    const QFontInfo natural(m_fuenteCodigo);
    // The height follows the vertical scale: 14 pixels with sy 4 give 56. The lower limit of 1 is
    // there because Qt accepts no pixel size of zero.
    QFont fuente = CrearFuente(kCaraCodigo, qMax(1, Redondear(natural.pixelSize() * sy)));
    // The size follows sy alone, so the stretch brings in the horizontal scale: sx 3 and sy 4 give
    // 75 percent, equal scales give 100. The limits are those QFont accepts, and sy must be above
    // zero.
    fuente.setStretch(qBound(1, Redondear(100.0 * sx / sy), 4000));
    pDC->save();
    pDC->setFont(fuente);
    pDC->setPen(Qt::black);
    // Measured on the painter's own device, as widths taken for the screen could put the text off
    // centre on paper.
    const QFontMetrics metricas(fuente, pDC->device());
    const QString sCodigo = pDoc->GetCodDeclar();
    // With edges at 940 and 1498 the middle is 1219, so a code 300 wide starts at 1069.
    const int x = (r.left() + r.right()) / 2 - metricas.horizontalAdvance(sCodigo) / 2;
    // drawText takes the baseline at this point; adding the ascent puts the top of the text at the
    // top of the rectangle.
    pDC->drawText(QPoint(x, r.top() + metricas.ascent()), sCodigo);
    pDC->restore();
}

// ---- Handlers ---------------------------------------------------------------------------

void CCavrelP2View::OnSetfocusServTerr()
{
    ActivarServTerr(*Edit(IDC_OFICINA), *Edit(IDC_CODTERR_1), *Edit(IDC_CODTERR_2), *Edit(IDC_CODTERR_3),
                    *Edit(IDC_CODTERR_4), *Edit(IDC_CODTERR_5));
}

void CCavrelP2View::OnSetfocusProvincia1()
{
    // The municipality edit goes along because its choices depend on the province.
    ActivarProvincia(*Edit(IDC_PROVINCIA), *Edit(IDC_MUNICIPIO), false);
}

void CCavrelP2View::OnSetfocusMunicipio1()
{
    ActivarMunicipio(*Edit(IDC_PROVINCIA), *Edit(IDC_MUNICIPIO), false);
}

void CCavrelP2View::OnSetfocusSiglas1()
{
    ActivarDropList(*Edit(IDC_SIGLAS), m_pDocumento->GetCodSiglas());
}

void CCavrelP2View::OnKillfocusCP1()
{
    ComprobarLongitud(*Edit(IDC_CODIGO_POSTAL), kLargoCodigoPostal);
}
