/*
 * Fills, saves, prints and recalculates the first page of a declaration, whose widgets come from
 * the one table of positions and box numbers below. Values travel both ways between the document's
 * numbered boxes and the controls: CargarDatos brings them in, SalvarDatos takes them back, and
 * the dialogs opened from the page are preceded or followed by one of these where they need the
 * document up to date. Button clicks and focus changes are routed to handlers that leave the
 * arithmetic to m_liquidacion. ModoEdicion reads the loaded marks to decide what can be edited, so
 * the data has to be in place before it. Two flags matter throughout: m_bCambiandoReduccion
 * silences the reduction edit while code writes to it, and m_liquidacion.m_bBaseManual is lowered
 * by handlers that change the calculation's input.
 */
#include "form651/miltrap1view.h"

#include "database/erroresdiferidos.h"
#include "dialogs/assets/mtocargadeudadlg.h"
#include "dialogs/assets/natbienesdlg.h"
#include "dialogs/filing/notariosdlg.h"
#include "dialogs/filing/numprotocolodlg.h"
#include "dialogs/participants/mtointervdlg.h"
#include "document/textosdoc.h"
#include "form651/constantesmiltra.h"
#include "form651/controlesmiltra.h"
#include "form651/miltradoc.h"
#include "form651/paginasmiltra.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "view/controles/botonscroll.h"
#include "view/controles/editnumber.h"
#include "view/controles/fecha.h"
#include "view/controles/statictrans.h"
#include "view/controles/validadormayusculas.h"
#include "view/impresion/marcasimpresion.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QEvent>
#include <QPainter>
#include <QSet>

using namespace miltra;

namespace {

using T = stControlPagina;

// CargarDatos writes this to box 297 without looking at what the document holds. It contains a
// lower-case letter, and box 297 is the one text edit the constructor leaves without the uppercase
// validator.
const QString kLugarFirma = QStringLiteral("VARDEL a ");
const QString kTooltipReduccion = QStringLiteral("Tipo de reducción.");
const QString kTooltipBotonReduccion = QStringLiteral("Tipo de reduccion.");
const QString kSinReduccion = QStringLiteral("Declaración sin reducción.");

// The page in the template's dialog units: the controls in the template's
// order, which is the order the focus goes through them; the boxes laid
// out as the printed form shows them, each with its caption.
const QList<stControlPagina> kControles = {
    // Titles, office and legend.
    {IDC_TITULO1, 0, T::StaticBold, RectPlantilla(58, 17, 120, 20), {}},
    {IDC_TITULO2, 0, T::StaticBold, RectPlantilla(58, 37, 155, 14), {}},
    {IDC_SERV_TERR, 0, T::Edit, RectPlantilla(28, 70, 330, 12), u"Oficina liquidadora"_qs},
    {IDC_AYUDA_SERV_TERR, 0, T::BotonImagen, RectPlantilla(366, 70, 12, 11), {}},
    {IDC_COD_TERR_1, 290, T::Edit, RectPlantilla(382, 70, 12, 12), u"Código"_qs},
    {IDC_COD_TERR_2, 0, T::Edit, RectPlantilla(395, 70, 12, 12), {}},
    {IDC_COD_TERR_3, 0, T::Edit, RectPlantilla(408, 70, 12, 12), {}},
    {IDC_COD_TERR_4, 0, T::Edit, RectPlantilla(421, 70, 12, 12), {}},
    {IDC_COD_TERR_5, 0, T::Edit, RectPlantilla(434, 70, 12, 12), {}},
    {IDC_LOPD, 0, T::StaticBold, RectPlantilla(26, 91, 467, 41), {}},
    // Accrual date and the marks of the page.
    {IDC_CODIGO_PDF417, 0, T::Static, RectPlantilla(58, 149, 239, 53), {}},
    {IDC_FECHA_DONACION, 35, T::Fecha, RectPlantilla(458, 158, 13, 11), {}},
    {IDC_CASILLA291, 291, T::EditNumero, RectPlantilla(336, 160, 20, 12), u"Día"_qs},
    {IDC_CASILLA292, 292, T::EditNumero, RectPlantilla(380, 160, 21, 12), u"Mes"_qs},
    {IDC_CASILLA293, 293, T::EditNumero, RectPlantilla(423, 160, 33, 12), u"Año"_qs},
    {IDC_CODIGO_BARRAS, 0, T::Static, RectPlantilla(307, 179, 178, 23), {}},
    {IDC_CODIGO_DECLARACION, 0, T::StaticBold, RectPlantilla(307, 202, 178, 10), {}},
    // Taxpayer (donee).
    {IDC_AYUDA_IDENTIFICACION, 0, T::BotonImagen, RectPlantilla(472, 233, 12, 11), {}},
    {IDC_INTERV_SUJETO, 0, T::BotonImagen, RectPlantilla(98, 233, 12, 11), {}},
    {IDC_CASILLA1, 1, T::Edit, RectPlantilla(28, 233, 68, 12), u"N.I.F."_qs},
    {IDC_CASILLA2, 2, T::Edit, RectPlantilla(112, 233, 354, 12), u"Apellidos y Nombre o Razón Social"_qs},
    {IDC_CASILLA5, 5, T::Edit, RectPlantilla(28, 253, 40, 12), u"S. Vía"_qs},
    {IDC_CASILLA6, 6, T::Edit, RectPlantilla(74, 253, 250, 12), u"Nombre de la vía pública"_qs},
    {IDC_CASILLA7, 7, T::Edit, RectPlantilla(330, 253, 36, 12), u"Número"_qs},
    {IDC_CASILLA9, 9, T::Edit, RectPlantilla(372, 253, 30, 12), u"Esc."_qs},
    {IDC_CASILLA10, 10, T::Edit, RectPlantilla(408, 253, 30, 12), u"Piso"_qs},
    {IDC_CASILLA11, 11, T::Edit, RectPlantilla(444, 253, 40, 12), u"Prta."_qs},
    {IDC_CASILLA12, 12, T::EditNumero, RectPlantilla(420, 273, 64, 12), u"Código Postal"_qs},
    {IDC_CASILLA3, 3, T::Edit, RectPlantilla(28, 273, 150, 12), u"Provincia"_qs},
    {IDC_CASILLA4, 4, T::Edit, RectPlantilla(184, 273, 230, 12), u"Municipio"_qs},
    {IDC_CASILLA15, 15, T::FechaOpcional, RectPlantilla(28, 293, 70, 11), u"Fecha de Nacimiento"_qs},
    {IDC_CASILLA16, 16, T::Edit, RectPlantilla(112, 293, 50, 12), u"Parentesco"_qs},
    {IDC_CASILLA413, 413, T::Edit, RectPlantilla(170, 293, 50, 12), u"Parentesco"_qs},
    {IDC_CASILLA17, 17, T::Edit, RectPlantilla(228, 293, 30, 12), u"Grupo"_qs},
    {IDC_CASILLA414, 414, T::Edit, RectPlantilla(266, 293, 30, 12), u"Grupo"_qs},
    {IDC_CASILLA18, 18, T::EditDecimal, RectPlantilla(304, 293, 80, 12), u"Patrimonio Preexistente"_qs},
    // Document.
    {IDC_NOTARIO, 0, T::BotonImagen, RectPlantilla(297, 344, 12, 11), {}},
    {IDC_PROTOCOLO, 0, T::BotonImagen, RectPlantilla(458, 344, 12, 11), {}},
    {IDC_CASILLA300, 300, T::Edit, RectPlantilla(28, 344, 150, 12), u"Apellidos del notario"_qs},
    {IDC_CASILLA422, 422, T::Edit, RectPlantilla(184, 344, 110, 12), u"Nombre del notario"_qs},
    {IDC_CASILLA301, 301, T::EditNumero, RectPlantilla(318, 344, 40, 12), u"Año del documento"_qs},
    {IDC_CASILLA302, 302, T::EditNumero, RectPlantilla(396, 344, 58, 12), u"Nº de protocolo"_qs},
    {IDC_CASILLA288, 288, T::Opcion, RectPlantilla(28, 326, 9, 8), u"Documento privado"_qs},
    {IDC_CASILLA289, 289, T::Opcion, RectPlantilla(120, 326, 9, 8), u"Documento público"_qs},
    // Donor.
    {IDC_AYUDA_DONANTE, 0, T::BotonImagen, RectPlantilla(472, 377, 12, 11), {}},
    {IDC_CASILLA31, 31, T::FechaOpcional, RectPlantilla(400, 377, 66, 11), u"Fecha de Nacimiento"_qs},
    {IDC_CASILLA19, 19, T::Edit, RectPlantilla(28, 377, 68, 12), u"N.I.F."_qs},
    {IDC_INTERV_DONANTE, 0, T::BotonImagen, RectPlantilla(98, 377, 12, 11), {}},
    {IDC_CASILLA20, 20, T::Edit, RectPlantilla(112, 377, 280, 12), u"Apellidos y Nombre o Razón Social"_qs},
    {IDC_CASILLA23, 23, T::Edit, RectPlantilla(28, 397, 40, 12), u"S. Vía"_qs},
    {IDC_CASILLA24, 24, T::Edit, RectPlantilla(74, 397, 250, 12), u"Nombre de la vía pública"_qs},
    {IDC_CASILLA25, 25, T::EditNumero, RectPlantilla(330, 397, 36, 12), u"Número"_qs},
    {IDC_CASILLA27, 27, T::Edit, RectPlantilla(372, 397, 30, 12), u"Esc."_qs},
    {IDC_CASILLA28, 28, T::Edit, RectPlantilla(408, 397, 30, 12), u"Piso"_qs},
    {IDC_CASILLA29, 29, T::Edit, RectPlantilla(444, 397, 40, 12), u"Prta."_qs},
    {IDC_CASILLA22, 22, T::Edit, RectPlantilla(184, 417, 230, 12), u"Municipio"_qs},
    {IDC_CASILLA30, 30, T::EditNumero, RectPlantilla(420, 417, 64, 12), u"Código Postal"_qs},
    {IDC_CASILLA21, 21, T::Edit, RectPlantilla(28, 417, 150, 12), u"Provincia"_qs},
    // Liquidation: the cases, then its boxes in the order they are worked out.
    {IDC_AYUDA_CASOS_LIQ, 0, T::BotonImagen, RectPlantilla(300, 446, 12, 11), {}},
    {IDC_AYUDA_VALOR_LIQ, 0, T::BotonImagen, RectPlantilla(472, 446, 12, 11), {}},
    {IDC_CASILLA303, 303, T::Casilla, RectPlantilla(28, 447, 8, 8), u"Pleno dominio"_qs},
    {IDC_CASILLA304, 304, T::Casilla, RectPlantilla(160, 447, 9, 8), u"Usufructo"_qs},
    {IDC_CASILLA305, 305, T::Casilla, RectPlantilla(300, 458, 8, 8), u"Consolidación del dominio"_qs},
    {IDC_BIENES, 0, T::BotonImagen, RectPlantilla(103, 475, 12, 11), {}},
    {IDC_CASILLA41, 41, T::Casilla, RectPlantilla(28, 458, 9, 9), u"Adquisición de nuda propiedad"_qs},
    {IDC_CASILLA47, 47, T::EditDecimal, RectPlantilla(28, 475, 72, 12), u"Valor real de los bienes"_qs},
    {IDC_CASILLA48, 48, T::EditDecimal, RectPlantilla(149, 475, 72, 12), u"Cargas y deudas"_qs},
    {IDC_CARGAS, 0, T::BotonImagen, RectPlantilla(224, 475, 12, 11), {}},
    {IDC_CASILLA42, 42, T::Casilla, RectPlantilla(160, 458, 10, 9), u"Acumulación de donaciones"_qs},
    {IDC_CASILLA306, 306, T::EditDecimal, RectPlantilla(268, 495, 72, 12), u"Donaciones acumuladas"_qs},
    {IDC_CASILLA50, 50, T::EditDecimal, RectPlantilla(268, 475, 72, 12), u"Base imponible"_qs},
    {IDC_CASILLA307, 307, T::EditNumero, RectPlantilla(387, 495, 30, 12), u"Año de la donación anterior"_qs},
    {IDC_CASILLA38, 38, T::Edit, RectPlantilla(28, 515, 48, 12), u"Nº de expediente"_qs},
    {IDC_REDUCCIONES, 0, T::BotonImagen, RectPlantilla(462, 475, 12, 11), {}},
    {IDC_CASILLA601, 601, T::Edit, RectPlantilla(387, 475, 72, 12), u"Tipo de reducción"_qs},
    {IDC_CASILLA56, 56, T::EditDecimal, RectPlantilla(149, 515, 72, 12), u"Base liquidable teórica"_qs},
    {IDC_CASILLA309, 309, T::EditDecimal, RectPlantilla(28, 495, 72, 12), u"Reducción"_qs},
    {IDC_CASILLA59, 59, T::EditDecimal, RectPlantilla(387, 555, 72, 12), u"Cuota tributaria teórica"_qs},
    {IDC_CASILLA52, 52, T::EditDecimal, RectPlantilla(149, 495, 72, 12), u"Base liquidable"_qs},
    {IDC_CASILLA60, 60, T::EditDecimal, RectPlantilla(28, 575, 40, 12), u"Tipo medio efectivo %"_qs},
    {IDC_CASILLA415, 415, T::EditDecimal, RectPlantilla(268, 515, 72, 12), u"Base de aplicación de la tarifa"_qs},
    {IDC_CASILLA62, 62, T::EditDecimal, RectPlantilla(149, 575, 72, 12), u"Cuota tributaria por la deuda"_qs},
    {IDC_CASILLA97, 97, T::EditDecimal, RectPlantilla(387, 515, 72, 12), u"Tarifa: hasta"_qs},
    {IDC_CASILLA87, 87, T::EditDecimal, RectPlantilla(28, 535, 72, 12), u"Cuota"_qs},
    {IDC_CASILLA99, 99, T::EditDecimal, RectPlantilla(149, 535, 72, 12), u"Resto"_qs},
    {IDC_CASILLA63, 63, T::EditDecimal, RectPlantilla(268, 575, 72, 12), u"Reducción por exceso"_qs},
    {IDC_CASILLA64, 64, T::EditDecimal, RectPlantilla(387, 575, 72, 12), u"Cuota tributaria ajustada"_qs},
    {IDC_CASILLA89, 89, T::EditDecimal, RectPlantilla(387, 535, 72, 12), u"Cuota del resto"_qs},
    {IDC_CASILLA88, 88, T::EditDecimal, RectPlantilla(268, 535, 40, 12), u"Tipo %"_qs},
    {IDC_CASILLA310, 310, T::EditDecimal, RectPlantilla(28, 595, 72, 12), u"Deducción"_qs},
    {IDC_CASILLA53, 53, T::EditDecimal, RectPlantilla(28, 555, 72, 12), u"Cuota íntegra"_qs},
    {IDC_BONIFICACION, 0, T::BotonImagen, RectPlantilla(224, 595, 12, 11), {}},
    {IDC_CASILLA311, 311, T::EditDecimal, RectPlantilla(149, 595, 72, 12), u"Bonificación"_qs},
    {IDC_CASILLA54, 54, T::EditDecimal, RectPlantilla(149, 555, 45, 12), u"Coeficiente multiplicador"_qs},
    {IDC_CASILLA66, 66, T::EditDecimal, RectPlantilla(387, 595, 72, 12), u"Total a ingresar"_qs},
    {IDC_CASILLA55, 55, T::EditDecimal, RectPlantilla(268, 555, 72, 12), u"Cuota tributaria"_qs},
    // Presenter, place and date.
    {IDC_AYUDA_PRESENTADOR, 0, T::BotonImagen, RectPlantilla(472, 628, 12, 11), {}},
    {IDC_INTERV_PRESENTADOR, 0, T::BotonImagen, RectPlantilla(98, 628, 12, 11), {}},
    {IDC_CASILLA67, 67, T::Edit, RectPlantilla(28, 628, 68, 12), u"N.I.F."_qs},
    {IDC_CASILLA68, 68, T::Edit, RectPlantilla(112, 628, 280, 12), u"Apellidos y Nombre o Razón Social"_qs},
    {IDC_CASILLA80, 80, T::EditNumero, RectPlantilla(398, 628, 70, 12), u"Teléfono"_qs},
    {IDC_CASILLA297, 297, T::Edit, RectPlantilla(28, 661, 150, 12), u"Lugar"_qs},
    {IDC_CASILLA294, 294, T::EditNumero, RectPlantilla(190, 661, 30, 12), u"Día"_qs},
    {IDC_CASILLA295, 295, T::Edit, RectPlantilla(230, 661, 90, 12), u"Mes"_qs},
    {IDC_CASILLA296, 296, T::EditNumero, RectPlantilla(330, 661, 40, 12), u"Año"_qs},
    {IDC_FECHA_FIRMA, 96, T::Fecha, RectPlantilla(372, 661, 14, 11), {}},
    // The blocks of the printed form.
    {0, 0, T::Bloque, RectPlantilla(20, 58, 476, 29), u"OFICINA LIQUIDADORA"_qs},
    {0, 0, T::Bloque, RectPlantilla(20, 143, 476, 72), u"FECHA DE DEVENGO"_qs},
    {0, 0, T::Bloque, RectPlantilla(20, 224, 476, 84), u"SUJETO PASIVO (DONATARIO)"_qs},
    {0, 0, T::Bloque, RectPlantilla(20, 317, 476, 42), u"DOCUMENTO"_qs},
    {0, 0, T::Bloque, RectPlantilla(20, 368, 476, 64), u"DONANTE"_qs},
    {0, 0, T::Bloque, RectPlantilla(20, 441, 476, 169), u"LIQUIDACIÓN"_qs},
    {0, 0, T::Bloque, RectPlantilla(20, 619, 476, 24), u"PRESENTADOR"_qs},
    {0, 0, T::Bloque, RectPlantilla(20, 652, 476, 24), u"LUGAR Y FECHA"_qs},
};

// Text edits shown centred.
const QSet<int> kCentrados = {IDC_COD_TERR_1, IDC_COD_TERR_2, IDC_COD_TERR_3, IDC_COD_TERR_4, IDC_COD_TERR_5,
                              IDC_CASILLA291, IDC_CASILLA292, IDC_CASILLA293, IDC_CASILLA5, IDC_CASILLA7,
                              IDC_CASILLA9, IDC_CASILLA10, IDC_CASILLA11, IDC_CASILLA12, IDC_CASILLA413,
                              IDC_CASILLA17, IDC_CASILLA414, IDC_CASILLA301, IDC_CASILLA302, IDC_CASILLA23,
                              IDC_CASILLA25, IDC_CASILLA27, IDC_CASILLA28, IDC_CASILLA29, IDC_CASILLA30,
                              IDC_CASILLA306, IDC_CASILLA307, IDC_CASILLA294, IDC_CASILLA295, IDC_CASILLA296};
// Boxes stored through CambioFocoNumerico.
const QSet<int> kNormalizadas = {56, 60, 63, 306, 310, 311};
// Boxes loading and saving leave to their own rules.
const QSet<int> kCasillasPropias = {0, 290, 3, 4, 21, 22, 15, 16, 31, 35, 96, 297, 413, 601};
// Box -> control that shows the box in error, besides the boxes' own.
const QMap<int, int> kValidacionBotones = {{1, IDC_INTERV_SUJETO},     {413, IDC_INTERV_SUJETO},
                                           {414, IDC_INTERV_SUJETO},   {19, IDC_INTERV_DONANTE},
                                           {67, IDC_INTERV_PRESENTADOR}, {47, IDC_BIENES},
                                           {48, IDC_CARGAS},           {300, IDC_NOTARIO},
                                           {302, IDC_PROTOCOLO},       {311, IDC_BONIFICACION}};
// Boxes whose own control shows the error. No key of kValidacionBotones is repeated here, so the
// two lists never name different controls for the same box; keep it so when adding a number.
constexpr int kValidacionPropias[] = {0,   35,  41,  42,  50,  52,  53,  54,  55,  56,  59,  60,  62,  63,
                                      64,  66,  87,  88,  89,  96,  97,  99,  288, 289, 297, 422, 303, 304,
                                      305, 306, 307, 601, 309, 310};
// Help buttons and their blocks.
const QMap<int, QString> kBloquesAyuda = {{IDC_AYUDA_SERV_TERR, CONST_AYUDA_SERVICIO_TERRITORIAL},
                                          {IDC_AYUDA_IDENTIFICACION, CONST_AYUDA_IDENTIFICACION},
                                          {IDC_AYUDA_DONANTE, CONST_AYUDA_DONANTE},
                                          {IDC_AYUDA_PRESENTADOR, CONST_AYUDA_PRESENTADOR},
                                          {IDC_AYUDA_VALOR_LIQ, CONST_AYUDA_VALOR_LIQ},
                                          {IDC_AYUDA_CASOS_LIQ, CONST_AYUDA_CASOS_LIQ}};
// All three run OnBtnIntervinientes, which is not told which one was pressed and opens the same
// dialog for each.
constexpr int kBotonesInterv[] = {IDC_INTERV_SUJETO, IDC_INTERV_DONANTE, IDC_INTERV_PRESENTADOR};
// These start disabled in the constructor, and ModoEdicion opens them according to the marks and
// the kind of document. A new id here also needs a click handler in Conectar, but gets its images
// from CargarBotones with no further change.
constexpr int kBotonesAccion[] = {IDC_BIENES, IDC_PROTOCOLO, IDC_NOTARIO, IDC_BONIFICACION, IDC_CARGAS,
                                  IDC_REDUCCIONES};

// Leaves out both date types, which are loaded and saved through their own calls, and edits with
// box number 0 such as the office name. A row of type EditDecimal with box 47 passes; the row of
// IDC_FECHA_DONACION, box 35, does not.
bool EsEditDeCasilla(const stControlPagina& c)
{
    return c.nCasilla > 0 && (c.tipo == T::Edit || c.tipo == T::EditNumero || c.tipo == T::EditDecimal);
}

bool EsMarca(const stControlPagina& c)
{
    return c.tipo == T::Casilla || c.tipo == T::Opcion;
}

// The most characters the page's edits take.
constexpr stLimiteEdit kLimites[] = {
    {IDC_CASILLA1, 9},    {IDC_CASILLA19, 9},   {IDC_CASILLA67, 9}, {IDC_CASILLA38, 6},
    {IDC_CASILLA300, 80}, {IDC_CASILLA422, 80}, {IDC_CASILLA307, 4},
};

} // namespace

const QList<stControlPagina>& CMiltraP1View::Controles()
{
    return kControles;
}

// The bases are initialised before the body runs, which is what lets the body look controls up by
// id. Handlers are connected at the very end, after the initial limits, validators and enabled
// states are set.
CMiltraP1View::CMiltraP1View(CMiltraDoc* pDoc)
    : CTesalView(pDoc, kControles)
    , CCasillasVista(*this, &CLiquidacionMiltra::DecimalesCasilla)
    , m_liquidacion(*pDoc, *this)
{
    m_nIdTextoLOPD = IDC_LOPD;
    // The result of Control is used unchecked, so every id in kCentrados must belong to a control
    // in the table that is a line edit.
    for (int nId : kCentrados)
        Control<QLineEdit>(nId)->setAlignment(Qt::AlignHCenter);
    // Box 290 is spread over these five edits, one character in each; CargarDatos hands the five
    // together to a single load call.
    for (int nId : {IDC_COD_TERR_1, IDC_COD_TERR_2, IDC_COD_TERR_3, IDC_COD_TERR_4, IDC_COD_TERR_5})
        Control<QLineEdit>(nId)->setMaxLength(1);
    // The limit of 6 for box 38 is the same width OnKillfocus38NPresentacion gives to Padding, so
    // the two must change together.
    LimitarCasillas(kLimites);
    // Only rows of type Edit are taken, so numeric and date controls keep their own input rules.
    for (const stControlPagina& c : kControles)
        if (c.tipo == T::Edit && c.nId != IDC_CASILLA297)
            Control<QLineEdit>(c.nId)->setValidator(new CValidadorMayusculas(Control(c.nId)));
    Control<CStaticTransBold>(IDC_CODIGO_DECLARACION)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The template's state: every data control and the command buttons
    // disabled until the mode says otherwise.
    for (const stControlPagina& c : kControles)
        if (c.nCasilla > 0 || c.nId == IDC_SERV_TERR || c.tipo == T::Fecha)
            Control(c.nId)->setEnabled(false);
    for (int nId : kBotonesAccion)
        Control(nId)->setEnabled(false);
    // Has to follow the loop that disables the data controls: these eight also have a box number
    // and have just been switched off by it.
    for (int nId : {IDC_CASILLA310, IDC_CASILLA288, IDC_CASILLA289, IDC_CASILLA303, IDC_CASILLA304, IDC_CASILLA305,
                    IDC_CASILLA41, IDC_CASILLA42})
        Control(nId)->setEnabled(true);
    Conectar();
}

CMiltraP1View::~CMiltraP1View() = default;

// ---- Events -----------------------------------------------------------------------------

void CMiltraP1View::Conectar()
{
    // Works for bitmap buttons and for marks alike, as both are abstract buttons. The clicked
    // signal comes from a press and not from setChecked, so setting a mark from code does not
    // start a recalculation. Passing this as context ends the connections together with the view.
    const auto alPulsar = [this](int nId, auto manejador) {
        connect(Control<QAbstractButton>(nId), &QAbstractButton::clicked, this, manejador);
    };
    for (int nId : kBotonesInterv)
        alPulsar(nId, [this] { OnBtnIntervinientes(); });
    for (auto it = kBloquesAyuda.cbegin(); it != kBloquesAyuda.cend(); ++it) {
        // Copied so that each lambda owns its text instead of referring to the loop's iterator,
        // which is gone by the time the button is pressed.
        const QString sBloque = it.value();
        alPulsar(it.key(), [this, sBloque] {
            AbrirAyudaBloque(GetDocument()->GetCodModelo(), QStringLiteral("1"), sBloque);
        });
    }
    // The five marks form two routes of calculation: 41, 42 and 305 go to the average-rate
    // handler, 303 and 304 to the general one. ModoEdicion splits them the same way, so a mark
    // moved from one group to the other has to move there too.
    for (int nId : {IDC_CASILLA41, IDC_CASILLA42, IDC_CASILLA305})
        alPulsar(nId, [this] { m_liquidacion.OnClickAplicTipoMedio(); });
    for (int nId : {IDC_CASILLA303, IDC_CASILLA304})
        alPulsar(nId, [this] { m_liquidacion.OnClickAplicCasoGeneral(); });
    alPulsar(IDC_BIENES, [this] { OnBtnBien(); });
    alPulsar(IDC_CARGAS, [this] { OnBtnCargaDeuda(); });
    alPulsar(IDC_REDUCCIONES, [this] { OnBtnReducciones(); });
    alPulsar(IDC_NOTARIO, [this] { OnBtnNotario(); });
    alPulsar(IDC_PROTOCOLO, [this] { OnBtnProtocolo(); });
    alPulsar(IDC_BONIFICACION, [this] { m_liquidacion.OnBtnBonificacion(); });
    alPulsar(IDC_CASILLA288, [this] { OnDocPrivado(); });
    alPulsar(IDC_CASILLA289, [this] { OnDocPublico(); });
    // textChanged is also emitted when code sets the text, and OnChangeReduccionConcepto sets it
    // itself. Without the flag, its own FijarTexto on box 601 would call it again from inside.
    connect(Control<QLineEdit>(IDC_CASILLA601), &QLineEdit::textChanged, this, [this] {
        if (!m_bCambiandoReduccion)
            OnChangeReduccionConcepto();
    });
    // A date picked in a calendar moves the focus on, which runs the
    // picker's focus-loss check.
    const auto alCerrarCalendario = [this](int nId, int nSiguiente, bool bBonificacion) {
        // There is a calendar only when the picker uses a popup one, hence the test. The
        // connection is queued so that the calendar finishes dealing with the click before the
        // focus is taken elsewhere.
        if (QCalendarWidget* pCalendario = Control<QDateTimeEdit>(nId)->calendarWidget())
            connect(pCalendario, &QCalendarWidget::clicked, this, [this, nSiguiente, bBonificacion] {
                if (bBonificacion)
                    m_liquidacion.m_bBaseManual = false;
                Control(nSiguiente)->setFocus();
                // The focus change above only queues the picker's focus-loss handler through
                // eventFilter, so this call runs before OnKillfocus35FecDonacion. Texto(35)
                // already gives the new date at this point, because it reads the picker and not
                // the document.
                if (bBonificacion)
                    m_liquidacion.ActualizarBtnBonificacion();
            }, Qt::QueuedConnection);
    };
    alCerrarCalendario(IDC_FECHA_DONACION, IDC_INTERV_SUJETO, true);
    alCerrarCalendario(IDC_FECHA_FIRMA, IDC_INTERV_PRESENTADOR, false);
    // This list is the union of the cases in AlGanarFoco and AlPerderFoco. A case added to either
    // of them never runs unless its id is added here as well.
    for (int nId : {IDC_SERV_TERR, IDC_CASILLA3, IDC_CASILLA4, IDC_CASILLA5, IDC_CASILLA21, IDC_CASILLA22,
                    IDC_CASILLA23, IDC_CASILLA601, IDC_CASILLA38, IDC_CASILLA48, IDC_CASILLA56, IDC_CASILLA60,
                    IDC_CASILLA309, IDC_CASILLA306, IDC_CASILLA63, IDC_CASILLA310, IDC_CASILLA311,
                    IDC_FECHA_DONACION, IDC_FECHA_FIRMA})
        Control(nId)->installEventFilter(this);
}

// Only watches: the event goes on to the base class and its answer is returned. The handlers are
// posted to this view, so they run after the event and are dropped if the view is destroyed first.
// By the time one runs, the focus may already be in another control.
bool CMiltraP1View::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        // A control's object name is its id in decimal. A name that is not a number gives 0, which
        // falls into the default case of both handlers and does nothing.
        const int nId = objeto->objectName().toInt();
        // After the control has finished with the event itself.
        if (e->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(this, [this, nId] { AlGanarFoco(nId); }, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(this, [this, nId] { AlPerderFoco(nId); }, Qt::QueuedConnection);
    }
    return CTesalView::eventFilter(objeto, e);
}

// Prepares the choices of an edit at the moment it is entered, so the lists reflect what the page
// holds then and not what it held when it was loaded.
void CMiltraP1View::AlGanarFoco(int nId)
{
    const auto edit = [this](int n) -> QLineEdit& { return *Control<QLineEdit>(n); };
    switch (nId) {
    case IDC_SERV_TERR:
        QApplication::clipboard()->clear();
        ActivarServTerr(edit(IDC_SERV_TERR), edit(IDC_COD_TERR_1), edit(IDC_COD_TERR_2), edit(IDC_COD_TERR_3),
                        edit(IDC_COD_TERR_4), edit(IDC_COD_TERR_5));
        break;
    case IDC_CASILLA3:
        ActivarProvincia(edit(IDC_CASILLA3), edit(IDC_CASILLA4), false);
        break;
    case IDC_CASILLA21:
        ActivarProvincia(edit(IDC_CASILLA21), edit(IDC_CASILLA22), false);
        break;
    case IDC_CASILLA4:
        // The province edit goes along because municipalities are listed by province. Boxes 3 and
        // 4 belong to the taxpayer and 21 and 22 to the donor; crossing the pairs would offer the
        // towns of the other person's province.
        ActivarMunicipio(edit(IDC_CASILLA3), edit(IDC_CASILLA4), false);
        break;
    case IDC_CASILLA22:
        ActivarMunicipio(edit(IDC_CASILLA21), edit(IDC_CASILLA22), false);
        break;
    case IDC_CASILLA5:
    case IDC_CASILLA23:
        ActivarDropList(edit(nId), GetDocument()->GetCodSiglas());
        break;
    case IDC_CASILLA601:
        OnSetFocusReduccionConcepto();
        break;
    default:
        break;
    }
}

// Runs once the focus has gone, even if the user changed nothing in the control, so each handler
// has to cope with an unchanged value.
void CMiltraP1View::AlPerderFoco(int nId)
{
    switch (nId) {
    case IDC_CASILLA601:
        OnKillFocusReduccionConcepto();
        break;
    case IDC_CASILLA38:
        OnKillfocus38NPresentacion();
        break;
    case IDC_CASILLA48:
        m_liquidacion.OnKillfocus48Cargas();
        break;
    case IDC_CASILLA56:
        m_liquidacion.OnKillfocus56BaseLiqT();
        break;
    case IDC_CASILLA60:
        m_liquidacion.OnKillfocus60TipoMedio();
        break;
    case IDC_CASILLA309:
        m_liquidacion.OnKillfocusReduccion();
        break;
    case IDC_CASILLA306:
        m_liquidacion.OnKillfocusImporteAcumulDonacion();
        break;
    // The three amounts share one handler, which is not told which of them was left.
    case IDC_CASILLA63:
    case IDC_CASILLA310:
    case IDC_CASILLA311:
        m_liquidacion.OnKillfocusDeduccion();
        break;
    case IDC_FECHA_DONACION:
        OnKillfocus35FecDonacion();
        break;
    case IDC_FECHA_FIRMA:
        OnKillfocusFechaFirma();
        break;
    default:
        break;
    }
}

// ---- Boxes --------------------------------------------------------------------------------

QString CMiltraP1View::Texto(int nCasilla) const
{
    // Box 35 has no text of its own, only a date picker, so its text is made from the date shown.
    // Calls written as CCasillasVista::Texto skip this case and are for the boxes that do have
    // text.
    if (nCasilla == 35)
        return TextoFecha(35, FechaDonacion());
    return CCasillasVista::Texto(nCasilla);
}

void CMiltraP1View::Habilitar(int nCasilla, bool bHabilitada)
{
    // A negative number is a control id with its sign changed, which lets a caller reach controls
    // that have no box. For example Habilitar(-IDC_BIENES, true) enables the goods button, whose
    // box number in the table is 0, while Habilitar(56, true) goes by box.
    if (nCasilla < 0)
        Control(-nCasilla)->setEnabled(bHabilitada);
    else
        CCasillasVista::Habilitar(nCasilla, bHabilitada);
}

QDateTime CMiltraP1View::FechaDonacion() const
{
    return Control<QDateTimeEdit>(IDC_FECHA_DONACION)->dateTime();
}

QString CMiltraP1View::Guardada(int nCasilla) const
{
    // Reads the document, not the page. What has been typed since the last save is not seen here;
    // Texto gives that.
    return GetDocument()->GetCasilla(nCasilla, 0);
}

bool CMiltraP1View::EsGenerada() const
{
    // Any state other than "0" counts. It decides whether the declaration code is shown when
    // loading and drawn when printing.
    return GetDocument()->GetEstado() != QLatin1String("0");
}

// ---- Virtual slots --------------------------------------------------------------------------

bool CMiltraP1View::InicializarControles()
{
    if (!CTesalView::InicializarControles())
        return false;
    for (const stControlPagina& c : kControles) {
        if (auto* pEdit = qobject_cast<CEditDecNumber*>(Control(c.nId))) {
            // Digits and decimals come from the calculation class, so what an edit accepts agrees
            // with the figures worked out for it. Controls that are not decimal edits give a null
            // cast and are passed over.
            pEdit->m_nMaxDigitos = CLiquidacionMiltra::DigitosCasilla(c.nCasilla);
            pEdit->m_nDecimales = CLiquidacionMiltra::DecimalesCasilla(c.nCasilla);
        }
    }
    CargarBotones();
    FuenteCodigoDeclaracion(Control<CStaticTransBold>(IDC_CODIGO_DECLARACION), m_fuenteCodigo);
    return true;
}

void CMiltraP1View::CargarBotones()
{
    const auto cargar = [this](int nId, int nNormal, int nPulsado, int nFoco, int nInhabilitado) {
        auto* pBoton = Control<CScrollBitmapButton>(nId);
        pBoton->LoadBitmaps(ImagenMiltra(nNormal), ImagenMiltra(nPulsado), ImagenMiltra(nFoco),
                            ImagenMiltra(nInhabilitado));
        // Has to come after LoadBitmaps, since the button takes its size from the images just
        // loaded.
        pBoton->SizeToContent();
    };
    for (int nId : kBotonesInterv)
        cargar(nId, IDB_INTERV_NORMAL, IDB_INTERV_PULSADO, IDB_INTERV_FOCO, IDB_INTERV_INHABILITADO);
    for (auto it = kBloquesAyuda.cbegin(); it != kBloquesAyuda.cend(); ++it)
        cargar(it.key(), IDB_AYUDA_NORMAL, IDB_AYUDA_PULSADO, IDB_AYUDA_FOCO, IDB_AYUDA_INHABILITADO);
    for (int nId : kBotonesAccion)
        cargar(nId, IDB_ACCION_NORMAL, IDB_ACCION_PULSADO, IDB_ACCION_FOCO, IDB_ACCION_INHABILITADO);
}

// Boxes with rules of their own are loaded one by one, and the rest in the loop over kControles.
// The pending recalculation of goods stays at the end because it works on boxes filled before it.
// This also runs again after the participants dialog, overwriting the page, so anything typed must
// have been saved by then.
bool CMiltraP1View::CargarDatos()
{
    if (!CTesalView::CargarDatos())
        return false;
    auto* pDoc = static_cast<CMiltraDoc*>(m_pDocumento);
    const auto edit = [this](int n) -> CEditTrans& { return *Control<CEditTrans>(n); };
    m_liquidacion.OlvidarBonificacion();
    CargarControlCasilla(*Control<QLineEdit>(IDC_COD_TERR_1), *Control<QLineEdit>(IDC_COD_TERR_2),
                         *Control<QLineEdit>(IDC_COD_TERR_3), *Control<QLineEdit>(IDC_COD_TERR_4),
                         *Control<QLineEdit>(IDC_COD_TERR_5), 290, 0);
    CargarControlCasilla(edit(IDC_SERV_TERR), 0, pDoc->GetCodServTerr(), pDoc->GetNomServTerr());
    for (const auto& [nProvincia, nMunicipio] : {std::pair{3, 4}, std::pair{21, 22}}) {
        CargarControlCasilla(*qobject_cast<CEditTrans*>(ControlCasilla(nProvincia)), nProvincia,
                             pDoc->GetCodProvincias(), pDoc->GetNomProvincias());
        // The document holds one list of municipalities at a time, so it is refilled between
        // loading a province and loading its town: first for box 3 and then box 4, next for 21 and
        // then 22. Loading both provinces first would leave box 4 with the donor's list. Here the
        // province is passed as the edit shows it, with false; SalvarDatos passes the stored
        // value, with true.
        pDoc->IniMunicipios(CCasillasVista::Texto(nProvincia), false);
        CargarControlCasilla(*qobject_cast<CEditTrans*>(ControlCasilla(nMunicipio)), nMunicipio,
                             pDoc->GetCodMunicipios(), pDoc->GetNomMunicipios());
    }
    for (int n : {16, 413})
        CargarControl(*qobject_cast<CEditTrans*>(ControlCasilla(n)), pDoc->GrupoParentesco(n));
    QDateTime fecha;
    for (const auto& [nId, n] : {std::pair{IDC_CASILLA15, 15}, std::pair{IDC_CASILLA31, 31}})
        CargarControlCasilla(*Control<CDateTimeOptCtrl>(nId), fecha, n);
    // The member remembers the last date loaded or saved, and is what OnKillfocus35FecDonacion
    // returns to when a new date is rejected.
    CargarControlCasilla(m_fechaDonacion, 35);
    Control<QDateTimeEdit>(IDC_FECHA_DONACION)->setDateTime(m_fechaDonacion);
    CargarControlCasilla(m_fechaFirma, 96);
    Control<QDateTimeEdit>(IDC_FECHA_FIRMA)->setDateTime(m_fechaFirma);
    for (const stControlPagina& c : kControles) {
        // kCasillasPropias keeps the loop away from boxes treated apart in this method. The same
        // test stands in SalvarDatos, and both must select the same boxes, or one would be saved
        // without having been loaded.
        if (kCasillasPropias.contains(c.nCasilla) || (!EsEditDeCasilla(c) && !EsMarca(c)))
            continue;
        // Gives null for the edits, which is what picks the branch; after the filter above, only
        // marks and edits reach this line.
        if (auto* pBoton = Control<CScrollButton>(c.nId))
            CargarControlCasilla(*pBoton, c.nCasilla);
        else
            CargarControlCasilla(edit(c.nId), c.nCasilla);
    }
    // The flag keeps this write from being taken for a choice by the user, which would apply the
    // reduction again in the middle of loading.
    m_bCambiandoReduccion = true;
    // The document stores the reduction under one code and the page shows another. RedTarko
    // translates for display and RedMelfo translates back when saving.
    edit(IDC_CASILLA601).FijarCadena(RedTarko(Guardada(601)));
    m_bCambiandoReduccion = false;
    // Neither value has a control on the page. They live in document members while the page is in
    // use and go back to boxes 417 and 416 in SalvarDatos, so a handler that changes them must
    // update the members.
    pDoc->m_sProtocoloBis = Guardada(417);
    pDoc->m_sCodNotario = Guardada(416);
    edit(IDC_CASILLA297).FijarCadena(kLugarFirma);
    Cargar_Titulos_LOPD_Vistas(Control<CStaticTransBold>(IDC_TITULO1), Control<CStaticTransBold>(IDC_TITULO2),
                               Control<CStaticTransBold>(IDC_LOPD));
    Control(IDC_FECHA_DONACION)->setFocus();
    CargarCodigoPuntos(Control(IDC_CODIGO_PDF417), pDoc->GetNumPaginaAct());
    CargarCodigoBarras(Control(IDC_CODIGO_BARRAS));
    if (EsGenerada())
        Control<CStaticTransBold>(IDC_CODIGO_DECLARACION)->setText(pDoc->GetCodDeclar());
    // Goods rows that came after the last save: the totals shown are theirs.
    if (pDoc->TomarBienesPorLiquidar())
        LiquidarBienes();
    return true;
}

// Moves the page into the document's boxes. Several handlers call it before opening a dialog or
// validating, because the dialogs and the document's checks do not see the controls. It also
// updates the remembered dates, so a caller that may need the previous one has to copy it first.
bool CMiltraP1View::SalvarDatos()
{
    if (!CTesalView::SalvarDatos())
        return false;
    auto* pDoc = static_cast<CMiltraDoc*>(m_pDocumento);
    const auto edit = [this](int n) -> const CEditTrans& { return *Control<CEditTrans>(n); };
    SalvarControlCasilla(edit(IDC_SERV_TERR), 0, pDoc->GetCodServTerr(), pDoc->GetNomServTerr());
    // The digits are not read back from their five edits here: the document sets box 290 itself,
    // after the office in the line above has been stored.
    pDoc->SetCodTerr(290, 0);
    for (const auto& [nProvincia, nMunicipio] : {std::pair{3, 4}, std::pair{21, 22}}) {
        SalvarControlCasilla(*qobject_cast<CEditTrans*>(ControlCasilla(nProvincia)), nProvincia,
                             pDoc->GetCodProvincias(), pDoc->GetNomProvincias());
        // The province has to be stored before this, since the list is built from the stored value
        // and the town's name is then looked up in it. After the loop the document is left with
        // the list for box 21.
        pDoc->IniMunicipios(pDoc->GetCasilla(nProvincia, -1), true);
        SalvarControlCasilla(*qobject_cast<CEditTrans*>(ControlCasilla(nMunicipio)), nMunicipio,
                             pDoc->GetCodMunicipios(), pDoc->GetNomMunicipios());
    }
    for (int n : {16, 413})
        pDoc->SetGrupoParentesco(n, qobject_cast<CEditTrans*>(ControlCasilla(n))->ObtenerCadena());
    for (const auto& [nId, n] : {std::pair{IDC_CASILLA15, 15}, std::pair{IDC_CASILLA31, 31}}) {
        const auto* pFecha = Control<CDateTimeOptCtrl>(nId);
        SalvarControlCasilla(*pFecha, pFecha->dateTime(), n);
    }
    // From here on the previous date is no longer in the member. OnKillfocus35FecDonacion
    // therefore copies it before calling this method.
    m_fechaDonacion = FechaDonacion();
    SalvarControlCasilla(m_fechaDonacion, 35);
    m_fechaFirma = Control<QDateTimeEdit>(IDC_FECHA_FIRMA)->dateTime();
    SalvarControlCasilla(m_fechaFirma, 96);
    for (const stControlPagina& c : kControles) {
        if (kCasillasPropias.contains(c.nCasilla) || (!EsEditDeCasilla(c) && !EsMarca(c)))
            continue;
        if (auto* pBoton = Control<CScrollButton>(c.nId)) {
            SalvarControlCasilla(*pBoton, c.nCasilla);
        } else if (kNormalizadas.contains(c.nCasilla)) {
            // For these six boxes the string that has been through CambioFocoNumerico is stored,
            // not the edit's raw text. Their focus-loss handlers run queued, so a save can arrive
            // before the handler has dealt with what was typed.
            QString sValor = edit(c.nId).ObtenerCadena();
            CambioFocoNumerico(*Control<CEditDecNumber>(c.nId), sValor);
            SalvarControlCasilla(sValor, c.nCasilla);
        } else {
            SalvarControlCasilla(edit(c.nId), c.nCasilla);
        }
    }
    // The place is the page's own, shown for every declaration.
    pDoc->SetCasillaPorDefecto(297, edit(IDC_CASILLA297).ObtenerCadena());
    SalvarControlCasilla(pDoc->m_sCodNotario, 416);
    // The edit must hold the bare code at this point. The longer "code description" text that
    // OnSetFocusReduccionConcepto puts there is not a key of the map, so the lookup would give an
    // empty string and box 601 would be stored empty.
    SalvarControlCasilla(RedMelfo(edit(IDC_CASILLA601).ObtenerCadena()), 601);
    pDoc->SetCasilla(417, 0, pDoc->m_sProtocoloBis);
    pDoc->SetCasillaPorDefecto(424, 0, CONST_SI);
    return true;
}

// Enables controls from the marks already loaded, but is not limited to that: it reapplies or
// clears the reduction, may blank boxes 63 and 311 and runs recalculations. The base class goes
// first so that its general settings do not undo the particular ones made here. Marks 41, 42 and
// 305 lead to one branch, 303 and 304 to the other, and with none of them marked neither branch
// runs.
void CMiltraP1View::ModoEdicion()
{
    m_liquidacion.m_bBaseManual = false;
    CTesalView::ModoEdicion();
    for (int nId : {IDC_SERV_TERR, IDC_FECHA_DONACION, IDC_CASILLA41, IDC_CASILLA42, IDC_FECHA_FIRMA})
        Control(nId)->setEnabled(true);
    for (int nId : kBotonesInterv)
        Control(nId)->setEnabled(true);
    const bool b41o42 = Marcada(41) || Marcada(42);
    if (b41o42 || Marcada(303) || Marcada(304)) {
        // Goods and charges are opened for marks 41, 42, 303 and 304. When only 305 is marked,
        // this block leaves both buttons as they were.
        Control(IDC_BIENES)->setEnabled(true);
        Control(IDC_CARGAS)->setEnabled(true);
    }
    // Opens 601, 309 and the button first, then lets the reduction shown decide the final state.
    // With an empty box 601, ResetReduccion clears the stored reduction and locks 309 again; with
    // a code, AplicaReduccion may lock 601 instead. The order matters, since enabling afterwards
    // would undo those decisions.
    const auto reduccion = [this] {
        for (int n : {601, 309})
            Habilitar(n, true);
        Control(IDC_REDUCCIONES)->setEnabled(true);
        const QString sTarko = CCasillasVista::Texto(601);
        if (!sTarko.isEmpty())
            AplicaReduccion(RedMelfo(sTarko));
        else
            ResetReduccion();
    };
    if (b41o42 || Marcada(305)) {
        if (b41o42)
            Habilitar(305, false);
        // With 305 marked, the reduction and marks 41 and 42 are closed and the rate in box 60 is
        // opened and worked through. With 41 alone, 305 is closed and the reduction is applied;
        // with 42, boxes 306, 307 and 38 open as well for the earlier donations. In both cases the
        // code after this closes 303 and 304 and opens box 56.
        if (Marcada(305)) {
            Habilitar(41, false);
            Habilitar(42, false);
            Control(IDC_REDUCCIONES)->setEnabled(false);
            Habilitar(601, false);
            Habilitar(309, false);
            Habilitar(60, true);
            m_liquidacion.OnKillfocus60TipoMedio();
        } else {
            reduccion();
            if (Marcada(42))
                for (int n : {306, 307, 38})
                    Habilitar(n, true);
        }
        Habilitar(303, false);
        Habilitar(304, false);
        Habilitar(56, true);
    } else if (Marcada(303) || Marcada(304)) {
        for (int n : {41, 42, 305})
            Habilitar(n, false);
        reduccion();
        Habilitar(56, false);
    }
    // A multiplier of exactly 1 leaves nothing to correct in box 63, so it is blanked. With 1.5,
    // for example, the box is opened and its value kept.
    if (Importe(54) == 1.0)
        FijarTexto(63, QString());
    else
        Habilitar(63, true);
    Habilitar(288, true);
    Habilitar(289, true);
    // True unless 289 is the only one of the two marked, so it covers a private document and also
    // neither kind chosen. The notary and protocol buttons are then closed and a bonus left in box
    // 311 is removed, with the total worked out again.
    if (!(Marcada(289) && !Marcada(288))) {
        Control(IDC_NOTARIO)->setEnabled(false);
        Control(IDC_PROTOCOLO)->setEnabled(false);
        // Without the bonus the amount to pay is the one before it.
        if (!CCasillasVista::Texto(311).isEmpty()) {
            FijarTexto(311, QString());
            m_liquidacion.RecalcularTotalAIngresar();
        }
        Control(IDC_BONIFICACION)->setEnabled(false);
    }
    if (Marcada(289)) {
        Control(IDC_NOTARIO)->setEnabled(true);
        Control(IDC_PROTOCOLO)->setEnabled(true);
    }
    // Has the last word on the bonus button, after the block above may have closed it. The button
    // opens only with a kind of document chosen, the agreement of RevisarEstadoBtnBonificacion and
    // mark 305. With neither 288 nor 289 marked this line is skipped and the button stays closed.
    if (Marcada(289) || Marcada(288))
        Control(IDC_BONIFICACION)->setEnabled(m_liquidacion.RevisarEstadoBtnBonificacion() && Marcada(305));
    if (b41o42) {
        // The next call is made by code and not by a user leaving box 56, so the permission is
        // lowered for it alone. It has to be raised again right after, or the real focus losses
        // that follow would still find it lowered.
        m_liquidacion.m_bBaseManualPermitida = false;
        m_liquidacion.OnKillfocus56BaseLiqT();
        m_liquidacion.m_bBaseManualPermitida = true;
    }
}

// The goods, charges and participants buttons are not named here: their handlers ask the document
// for its mode, pass it to the dialog and change nothing on the page unless it is being edited.
void CMiltraP1View::ModoSoloLectura()
{
    CTesalView::ModoSoloLectura();
    for (int nId : {IDC_SERV_TERR, IDC_FECHA_DONACION, IDC_FECHA_FIRMA, IDC_NOTARIO, IDC_PROTOCOLO, IDC_BONIFICACION})
        Control(nId)->setEnabled(false);
    for (int n : {307, 306, 38, 41, 42, 48, 56, 63, 288, 289, 300, 422, 301, 302, 303, 304, 305, 310, 311, 297, 60,
                  601, 309})
        Habilitar(n, false);
    // It then only reports the reduction.
    Control(IDC_REDUCCIONES)->setEnabled(true);
}

bool CMiltraP1View::InicializarControlesImpresora()
{
    // Empties the list before filling it, so that calling this again does not register each
    // control twice. The declaration code is not among the controls added below, because
    // ImprimirVista draws it separately.
    LimpiarControlesImpresora();
    for (int nId : {IDC_TITULO1, IDC_TITULO2, IDC_LOPD, IDC_SERV_TERR, IDC_COD_TERR_1, IDC_COD_TERR_2, IDC_COD_TERR_3,
                    IDC_COD_TERR_4, IDC_COD_TERR_5})
        CargarControlImpresora(Control(nId));
    const auto casillas = [this](std::initializer_list<int> aCasillas) {
        for (int n : aCasillas)
            CargarControlImpresora(ControlCasilla(n));
    };
    casillas({1,  2,  3,  4,  5,  6,  7,  9,  10, 11, 12, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28,
              29, 30, 31, 38, 41, 42, 47, 48, 50, 52, 53, 54, 55, 56, 59, 60, 62, 63, 64, 66, 67, 68, 80, 87,
              88, 89, 97, 99});
    CargarControlImpresoraCodPuntos(Control(IDC_CODIGO_PDF417));
    CargarControlImpresoraCodBarras(Control(IDC_CODIGO_BARRAS));
    casillas({288, 289, 291, 292, 293, 294, 295, 296, 297, 300, 422, 301, 302, 303, 304, 305, 415, 306, 307, 601,
              309, 310, 311, 414, 413});
    return true;
}

bool CMiltraP1View::InicializarControlesAyuda()
{
    if (!CTesalView::InicializarControlesAyuda())
        return false;
    // The office name has box number 0 in the table, which the loop below skips, so it is mapped
    // by hand.
    MapearControlAyuda(0, IDC_SERV_TERR);
    for (const stControlPagina& c : kControles)
        if (c.nCasilla > 0 && c.nCasilla != 290 && c.nCasilla != 415)
            MapearControlAyuda(c.nCasilla, c.nId);
    return true;
}

bool CMiltraP1View::InicializarControlesValidacion()
{
    if (!CTesalView::InicializarControlesValidacion())
        return false;
    // Boxes filled in from a dialog report their errors on the button that opens it: an error in
    // box 1 points at the taxpayer's participants button, and one in box 47 at the goods button.
    for (auto it = kValidacionBotones.cbegin(); it != kValidacionBotones.cend(); ++it)
        MapearControlValidacion(it.key(), it.value());
    MapearControlValidacion(0, IDC_SERV_TERR);
    MapearControlValidacion(35, IDC_FECHA_DONACION);
    MapearControlValidacion(96, IDC_FECHA_FIRMA);
    // The id is recovered from the control's object name, as in eventFilter. A number for which
    // the page has no control is passed over.
    for (int n : kValidacionPropias)
        if (QWidget* pControl = ControlCasilla(n))
            MapearControlValidacion(n, pControl->objectName().toInt());
    return true;
}

bool CMiltraP1View::InicializarTooltips()
{
    if (!CTesalView::InicializarTooltips())
        return false;
    const QSet<int> kSinTooltip = {290, 413, 414, 415};
    for (const stControlPagina& c : kControles)
        if (c.nCasilla > 0 && !kSinTooltip.contains(c.nCasilla))
            Control(c.nId)->setToolTip(m_pDocumento->GetAyuda(c.nCasilla));
    Control(IDC_SERV_TERR)->setToolTip(m_pDocumento->GetAyuda(0));
    for (int nId : kBotonesInterv)
        Control(nId)->setToolTip(CargarTexto(IDS_TIP_INTERVINIENTES));
    for (int nId : {IDC_AYUDA_VALOR_LIQ, IDC_AYUDA_PRESENTADOR, IDC_AYUDA_IDENTIFICACION, IDC_AYUDA_DONANTE,
                    IDC_AYUDA_CASOS_LIQ})
        Control(nId)->setToolTip(CargarTexto(IDS_TIP_AYUDA));
    // Takes help text 37, not the 0 used for the office edit itself. Numbers 37 and, for the goods
    // button, 423 have no control in the table; they serve here only to fetch a text.
    Control(IDC_AYUDA_SERV_TERR)->setToolTip(m_pDocumento->GetAyuda(37));
    // An initial text only: ResetReduccion and AplicaReduccion replace it, together with that of
    // box 601, to show the reduction in force.
    Control(IDC_REDUCCIONES)->setToolTip(m_pDocumento->GetAyuda(601));
    Control(IDC_NOTARIO)->setToolTip(m_pDocumento->GetAyuda(300));
    Control(IDC_PROTOCOLO)->setToolTip(m_pDocumento->GetAyuda(302));
    Control(IDC_BIENES)->setToolTip(m_pDocumento->GetAyuda(423));
    Control(IDC_CARGAS)->setToolTip(m_pDocumento->GetAyuda(48));
    return true;
}

// For boxes that are filled in from a dialog, going to the box means opening that dialog. The
// answer is true once it closes, even if the user cancelled. Box 416 has no control on the page,
// so it shares the notary's dialog with box 300. Everything else is left to the base class.
bool CMiltraP1View::PosicionarEnCasilla(int nCasilla)
{
    switch (nCasilla) {
    case 1:
    case 19:
    case 67:
        OnBtnIntervinientes();
        return true;
    case 47:
        OnBtnBien();
        return true;
    case 300:
    case 416:
        OnBtnNotario();
        return true;
    case 302:
        OnBtnProtocolo();
        return true;
    case 311:
        m_liquidacion.OnBtnBonificacion();
        return true;
    default:
        return CTesalView::PosicionarEnCasilla(nCasilla);
    }
}

// ---- Printing ---------------------------------------------------------------------------------

void CMiltraP1View::ImprimirVista(QPainter* pDC, double sx, double sy)
{
    CTesalView::ImprimirVista(pDC, sx, sy);
    if (EsGenerada())
        ImprimirCodigoDeclaracion(*GetDocument(), Control<CStaticTransBold>(IDC_CODIGO_DECLARACION), pDC, sx,
                                        sy);
}

// ---- Reductions -------------------------------------------------------------------------------

QString CMiltraP1View::RedTarko(const QString& sMelfo) const
{
    // An empty code and one missing from the map both give an empty string, and callers treat the
    // two alike, as no reduction.
    return sMelfo.isEmpty() ? QString() : static_cast<CMiltraDoc*>(GetDocument())->m_mapMelfoTarko.value(sMelfo);
}

QString CMiltraP1View::RedMelfo(const QString& sTarko) const
{
    return sTarko.isEmpty() ? QString() : static_cast<CMiltraDoc*>(GetDocument())->m_mapTarkoMelfo.value(sTarko);
}

// Clears the reduction in the document and on the page together, so that a later save does not
// bring it back. Boxes 602 and 308 have no control here and are cleared only in the document. The
// amount in 309 is locked, since it means nothing without a type, while 601 stays open for a new
// choice.
bool CMiltraP1View::ResetReduccion()
{
    CTesalDoc* pDoc = GetDocument();
    for (int n : {601, 602, 309, 308})
        pDoc->SetCasilla(n, 0, QString());
    m_bCambiandoReduccion = true;
    FijarTexto(601, QString());
    m_bCambiandoReduccion = false;
    FijarTexto(309, QString());
    Habilitar(601, true);
    Habilitar(309, false);
    Control(IDC_CASILLA601)->setToolTip(kTooltipReduccion);
    Control(IDC_REDUCCIONES)->setToolTip(kTooltipBotonReduccion);
    // The taxable base goes first because the two tariff calculations that follow start from it.
    m_liquidacion.SetBaseLiquidable();
    m_liquidacion.RecalcularAplicacionTarifaGeneral();
    m_liquidacion.RecalcularAplicacionTarifaTipoMedio();
    return true;
}

// The document does the work and the page shows the outcome. The code is read back from box 601
// instead of using sCodigo, so the page follows what the document actually stored; if nothing was
// stored, the reduction is reset.
bool CMiltraP1View::AplicaReduccion(const QString& sCodigo)
{
    auto* pDoc = static_cast<CMiltraDoc*>(GetDocument());
    pDoc->AplicaReduccion(sCodigo);
    const QString sTarko = RedTarko(Guardada(601));
    m_bCambiandoReduccion = true;
    FijarTexto(601, sTarko);
    m_bCambiandoReduccion = false;
    FijarTexto(309, Guardada(309));
    if (sTarko.isEmpty())
        ResetReduccion();
    const QString sTooltip = Guardada(601).isEmpty()
                                 ? kTooltipReduccion
                                 : QStringLiteral("Tipo de reducción: ") + RedTarko(Guardada(601)) + u' ' + Guardada(602);
    Control(IDC_CASILLA601)->setToolTip(sTooltip);
    Control(IDC_REDUCCIONES)->setToolTip(sTooltip);
    // An automatic reduction cannot be swapped for another by hand, so 601 is locked, but its
    // amount in 309 can be edited. For a chosen code both are open, and for an empty code only 601
    // is.
    if (!sCodigo.isEmpty() && pDoc->ReduccionAutomatica(sCodigo)) {
        Habilitar(601, false);
        Habilitar(309, true);
    } else {
        Habilitar(601, true);
        Habilitar(309, !sCodigo.isEmpty());
    }
    return true;
}

// Offers each reduction as its shown code, a space and its description, after a blank entry. Codes
// without a description are left out, and so are the automatic ones, which the page applies by
// itself.
void CMiltraP1View::OnSetFocusReduccionConcepto()
{
    auto* pDoc = static_cast<CMiltraDoc*>(GetDocument());
    QApplication::clipboard()->clear();
    QStringList aLista{QStringLiteral("  ")};
    for (const QString& sMelfo : std::as_const(pDoc->m_aCodReduccion)) {
        const QString sTarko = RedTarko(sMelfo);
        if (pDoc->m_mapDesTarko.contains(sTarko) && !pDoc->m_aCodReduccionAuto.contains(sMelfo))
            aLista << sTarko + u' ' + pDoc->m_mapDesTarko.value(sTarko);
    }
    const QString sValor = CCasillasVista::Texto(601);
    // While the edit has the focus it shows the same "code description" form as the list entries.
    // The flag is needed because OnChangeReduccionConcepto would otherwise cut the text back to
    // the code at once; OnKillFocusReduccionConcepto does that when the focus leaves.
    if (!sValor.isEmpty() && pDoc->m_mapDesTarko.contains(sValor)) {
        m_bCambiandoReduccion = true;
        FijarTexto(601, sValor + u' ' + pDoc->m_mapDesTarko.value(sValor));
        m_bCambiandoReduccion = false;
    }
    ActivarDropList(*Control<QLineEdit>(IDC_CASILLA601), aLista);
}

void CMiltraP1View::OnChangeReduccionConcepto()
{
    auto* pDoc = static_cast<CMiltraDoc*>(GetDocument());
    m_liquidacion.m_bBaseManual = false;
    QString sValor = CCasillasVista::Texto(601);
    if (sValor.isEmpty())
        return;
    // Keeps what comes before the first space: from "A1 Some description" it takes "A1". A shown
    // code therefore cannot contain a space. A text of two spaces gives an empty code, for which
    // no reduction is found, and the reduction is reset.
    sValor = sValor.section(u' ', 0, 0);
    m_bCambiandoReduccion = true;
    FijarTexto(601, sValor);
    m_bCambiandoReduccion = false;
    const QString sMelfo = RedMelfo(sValor);
    // An unknown code clears the reduction. A known one is applied only if the document says its
    // conditions are met; otherwise the stored reduction is not touched.
    if (sMelfo.isEmpty())
        ResetReduccion();
    else if (pDoc->ReduccionCondiciones(sMelfo))
        AplicaReduccion(sMelfo);
}

// Takes the text back to the bare stored code, so "A1 Some description" becomes "A1" when A1 is
// stored. If nothing is stored the code is empty, any text starts with an empty string, and the
// edit is cleared. A text that begins differently from the stored code is left as it is.
void CMiltraP1View::OnKillFocusReduccionConcepto()
{
    m_liquidacion.m_bBaseManual = false;
    const QString sValor = CCasillasVista::Texto(601);
    const QString sTarko = RedTarko(Guardada(601));
    if (!sValor.isEmpty() && sValor.startsWith(sTarko)) {
        m_bCambiandoReduccion = true;
        FijarTexto(601, sTarko);
        m_bCambiandoReduccion = false;
    }
}

void CMiltraP1View::OnBtnReducciones()
{
    // When the type can be chosen, the button only moves the focus to box 601; that brings up the
    // list through eventFilter and AlGanarFoco. When it is locked, as with an automatic reduction
    // or in read-only mode, the button reports the one in force.
    if (Control(IDC_CASILLA601)->isEnabled()) {
        Control(IDC_CASILLA601)->setFocus();
        return;
    }
    const QString sTarko = RedTarko(Guardada(601));
    MostrarMensaje(sTarko.isEmpty() ? kSinReduccion
                                    : QStringLiteral("Tipo de reducción : ") + sTarko + u' '
                                          + static_cast<CMiltraDoc*>(GetDocument())->m_mapDesTarko.value(sTarko),
                   MB_OK | MB_ICONINFORMATION);
}

// Of the automatic reductions only CONST_RED_04_651 is dealt with here. It is applied when its
// conditions hold, in place of whatever was stored, and removed when it was stored and no longer
// qualifies. A different reduction is kept as long as this one does not apply.
void CMiltraP1View::RevisarReduccionAutomatica(bool bReiniciarAntes)
{
    auto* pDoc = static_cast<CMiltraDoc*>(GetDocument());
    // Read before the loop, because ResetReduccion and AplicaReduccion both change box 601 and the
    // test after the loop needs the code that was there at the start.
    const QString sAnterior = Guardada(601);
    bool bAplicada = false;
    for (const QString& sCodigo : std::as_const(pDoc->m_aCodReduccionAuto)) {
        if (sCodigo != CONST_RED_04_651 || !pDoc->ReduccionCondiciones(sCodigo))
            continue;
        if (bReiniciarAntes)
            ResetReduccion();
        AplicaReduccion(sCodigo);
        bAplicada = true;
    }
    if (!bAplicada && sAnterior == CONST_RED_04_651)
        ResetReduccion();
    // The figures are worked out again in every case, even if no reduction changed, since callers
    // come here after altering other data the calculation depends on.
    m_liquidacion.SetBaseLiquidable();
    m_liquidacion.RecalcularAplicacionTarifaGeneral();
    m_liquidacion.RecalcularAplicacionTarifaTipoMedio();
}

// ---- Commands ---------------------------------------------------------------------------------

bool CMiltraP1View::GuardaTimeStamp()
{
    // The page goes into the document before the time stamps are compared, so the typed data is
    // already there whichever way the check goes. A false result means the conflict has been
    // reported, and callers then return without opening their dialog.
    SalvarDatos();
    CTesalDoc* pDoc = GetDocument();
    if (pDoc->CambioTimeStamp()) {
        pDoc->ErrorTimeStamp();
        return false;
    }
    pDoc->ActualizarTimeStamp();
    return true;
}

void CMiltraP1View::MostrarHallazgos(QList<CTesalDoc::stError>& aErrores)
{
    // Completes the errors in the caller's list, whose texts are then joined into one message with
    // a line for each.
    GetDocument()->ObtenerDetallesListaErrores(aErrores);
    QString sTexto;
    for (const CTesalDoc::stError& error : std::as_const(aErrores))
        sTexto += QStringLiteral("- ") + error.sTexto + u'\n';
    MostrarMensaje(sTexto, MB_OK | MB_ICONINFORMATION);
}

void CMiltraP1View::OnBtnIntervinientes()
{
    if (!GuardaTimeStamp())
        return;
    auto* pDoc = static_cast<CMiltraDoc*>(GetDocument());
    // Takes the date from the picker, so the dialog works with the one on screen.
    CMtoIntervDlg dlg(pDoc->EsModoEdicion(), pDoc->GetCodModelo(), pDoc->GetCodDeclar(), FechaDonacion());
    if (dlg.DoModal() != IDOK || !pDoc->EsModoEdicion())
        return;
    m_liquidacion.m_bBaseManual = false;
    // The document has to take in the participants' new data before CargarDatos shows it.
    // Reloading the whole page loses nothing typed, because GuardaTimeStamp saved it before the
    // dialog opened.
    pDoc->InicializarDatosIntervinientes();
    CargarDatos();
    m_liquidacion.ActualizarBtnBonificacion();
    if (Marcada(305))
        return;
    // The participants may change what the reduction and the multiplier depend on, so the
    // reduction is reviewed first, the multiplier follows and the tariffs come last. With 305
    // marked the method has already returned and none of this applies.
    RevisarReduccionAutomatica(false);
    m_liquidacion.RecalcularCoeficienteMultiplicador();
    m_liquidacion.RecalcularAplicacionTarifaGeneral();
    m_liquidacion.RecalcularAplicacionTarifaTipoMedio();
}

void CMiltraP1View::OnBtnBien()
{
    SalvarDatos();
    auto* pDoc = static_cast<CMiltraDoc*>(GetDocument());
    CNatBienesDlg dlg(pDoc, pDoc->EsModoEdicion(), pDoc->GetCodModelo(), pDoc->GetCodDeclar(), QStringLiteral("1"),
                      this);
    dlg.m_nOtrosBienes = pDoc->m_nHayOtrosBienes;
    dlg.m_nBienesRusticos = pDoc->m_nHayBienRust;
    dlg.m_nBienesUrbanos = pDoc->m_nHayBienUrb;
    // Created before the dialog opens so that it covers errors raised while it is open; created
    // afterwards it would have nothing to tell.
    CTestigoErrores testigo;
    dlg.DoModal();
    if (!pDoc->EsModoEdicion())
        return;
    // The dialog's result is not looked at: in edit mode the three flags are copied back however
    // the window was closed.
    pDoc->m_nHayOtrosBienes = dlg.m_nOtrosBienes;
    pDoc->m_nHayBienRust = dlg.m_nBienesRusticos;
    pDoc->m_nHayBienUrb = dlg.m_nBienesUrbanos;
    // After a database error in the windows the page keeps its figures:
    // worked out again from reads that fail, they would be lost.
    if (!testigo.HayErrores())
        LiquidarBienes();
}

void CMiltraP1View::LiquidarBienes()
{
    auto* pDoc = static_cast<CMiltraDoc*>(GetDocument());
    m_liquidacion.m_bBaseManual = false;
    // The charges and debts have a dialog of their own: the goods never
    // take them away, whatever box 48 shows.
    m_liquidacion.RecargarDatosLiquidacion(pDoc->m_nHayBienUrb == 1, pDoc->m_nHayBienRust == 1,
                                           pDoc->m_nHayOtrosBienes == 1, true);
    // Only goods of the "other" kind lead to a review of the automatic reduction. It is passed
    // true, so any earlier reduction is cleared before the automatic one is applied to the new
    // values.
    if (pDoc->m_nHayOtrosBienes == 1)
        RevisarReduccionAutomatica(true);
}

void CMiltraP1View::OnBtnCargaDeuda()
{
    SalvarDatos();
    auto* pDoc = static_cast<CMiltraDoc*>(GetDocument());
    CMtoCargaDeudaDlg dlg(pDoc->EsModoEdicion(), pDoc->GetCodDeclar(), this);
    CTestigoErrores testigo;
    dlg.DoModal();
    // In read-only mode, or after a database error in the dialog, the page keeps its figures.
    // Otherwise they are worked out again with the same goods flags as before, since this dialog
    // does not change them, and without reviewing the automatic reduction.
    if (!pDoc->EsModoEdicion() || testigo.HayErrores())
        return;
    m_liquidacion.m_bBaseManual = false;
    m_liquidacion.RecargarDatosLiquidacion(pDoc->m_nHayBienUrb == 1, pDoc->m_nHayBienRust == 1,
                                           pDoc->m_nHayOtrosBienes == 1, true);
}

void CMiltraP1View::OnBtnNotario()
{
    if (!GuardaTimeStamp())
        return;
    auto* pDoc = static_cast<CMiltraDoc*>(GetDocument());
    CNotariosDlg dlg{QString(), QString(), QString(), QString()};
    // The search filters are kept in the document between openings, so the dialog starts with the
    // last search. They are stored again only when it is accepted.
    dlg.SetFiltroCodigo(pDoc->m_sFiltroCodNotario);
    dlg.SetFiltroNombre(pDoc->m_sFiltroNombreNotario);
    dlg.SetFiltroApellidos(pDoc->m_sFiltroApellidosNotario);
    if (dlg.DoModal() != IDOK)
        return;
    pDoc->m_sCodNotario = dlg.GetCodNotario();
    pDoc->m_sFiltroCodNotario = dlg.GetFiltroCodigo();
    pDoc->m_sFiltroNombreNotario = dlg.GetFiltroNombre();
    pDoc->m_sFiltroApellidosNotario = dlg.GetFiltroApellidos();
    // For a notary not taken from the list, the name boxes are emptied and opened, with the focus
    // on the surname. For one chosen from the list they are filled in and locked, so that the
    // names shown keep matching the stored code.
    if (dlg.GetNuevo()) {
        pDoc->m_sNombreNotario.clear();
        pDoc->m_sApellidosNotario.clear();
        for (int n : {300, 422}) {
            FijarTexto(n, QString());
            Habilitar(n, true);
        }
        Enfocar(300);
    } else {
        QString sApellidos, sNombre;
        dlg.GetNotario(sApellidos, sNombre);
        pDoc->m_sNombreNotario = sNombre;
        pDoc->m_sApellidosNotario = sApellidos;
        Habilitar(300, false);
        Habilitar(422, false);
        FijarTexto(300, sApellidos);
        FijarTexto(422, sNombre);
    }
}

void CMiltraP1View::OnBtnProtocolo()
{
    auto* pDoc = static_cast<CMiltraDoc*>(GetDocument());
    CNumProtocoloDlg dlg(false, nullptr);
    dlg.SetNumProtocolo(CCasillasVista::Texto(302));
    dlg.SetFechaDocumento(FechaDonacion());
    dlg.SetProtocoloBis(pDoc->m_sProtocoloBis);
    dlg.DoModal();
    // The member is updated as well as box 417 because SalvarDatos writes the box from the member;
    // setting only the box would be undone at the next save. The dialog's result is not checked,
    // so its values are taken however it was closed.
    pDoc->m_sProtocoloBis = dlg.GetProtocoloBis();
    pDoc->SetCasilla(417, 0, dlg.GetProtocoloBis());
    FijarTexto(302, dlg.GetNumProtocolo().toUpper());
}

void CMiltraP1View::OnDocPrivado()
{
    auto* pDoc = static_cast<CMiltraDoc*>(GetDocument());
    m_liquidacion.m_bBaseManual = false;
    m_liquidacion.OlvidarBonificacion();
    // Pressing one option can unmark the other, so both go to the document at once.
    // ReduccionCondiciones, reached below through RevisarReduccionAutomatica, is asked of the
    // document and not of the page.
    SalvarControlCasilla(*Control<CScrollButton>(IDC_CASILLA288), 288);
    SalvarControlCasilla(*Control<CScrollButton>(IDC_CASILLA289), 289);
    for (int n : {300, 301, 302, 422})
        FijarTexto(n, QString());
    // These have no control to clear. Left as they were, the next save would write the previous
    // notary's code and protocol suffix to boxes 416 and 417 of a private document.
    pDoc->m_sCodNotario.clear();
    pDoc->m_sProtocoloBis.clear();
    Habilitar(300, false);
    Habilitar(422, false);
    Control(IDC_NOTARIO)->setEnabled(false);
    Control(IDC_PROTOCOLO)->setEnabled(false);
    m_liquidacion.ActualizarBtnBonificacion();
    if (!Marcada(305))
        RevisarReduccionAutomatica(false);
}

void CMiltraP1View::OnDocPublico()
{
    m_liquidacion.m_bBaseManual = false;
    m_liquidacion.OlvidarBonificacion();
    SalvarControlCasilla(*Control<CScrollButton>(IDC_CASILLA288), 288);
    SalvarControlCasilla(*Control<CScrollButton>(IDC_CASILLA289), 289);
    // The document's year starts as that of the accrual date: with 2024 in box 293, box 301 gets
    // 2024. OnKillfocus35FecDonacion repeats the copy when the date changes while 289 is marked.
    FijarTexto(301, CCasillasVista::Texto(293));
    Control(IDC_NOTARIO)->setEnabled(true);
    Control(IDC_PROTOCOLO)->setEnabled(true);
    m_liquidacion.ActualizarBtnBonificacion();
    if (!Marcada(305))
        RevisarReduccionAutomatica(false);
}

// ---- Dates ------------------------------------------------------------------------------------

void CMiltraP1View::FechaEnCasillas(const QDateTime& fecha, int nDia, int nMes, int nAnio, bool bMesLetra)
{
    const QDate dia = fecha.date();
    // Day and month are padded to two digits: 7 March 2024 gives 07, 03 and 2024. With bMesLetra
    // the month is written as its name in capitals instead, the form used for the signing date.
    FijarTexto(nDia, QStringLiteral("%1").arg(dia.day(), 2, 10, QLatin1Char('0')));
    FijarTexto(nMes, bMesLetra ? CTesalDoc::GetMesLetra(dia.month()).toUpper()
                               : QStringLiteral("%1").arg(dia.month(), 2, 10, QLatin1Char('0')));
    FijarTexto(nAnio, QString::number(dia.year()));
}

void CMiltraP1View::OnKillfocus35FecDonacion()
{
    auto* pDoc = static_cast<CMiltraDoc*>(GetDocument());
    m_liquidacion.m_bBaseManual = false;
    // Copied now because SalvarDatos, a few lines down, replaces the member with the picker's new
    // date, and the old one would be lost for the rejection case.
    const QDateTime anterior = m_fechaDonacion;
    auto* pPicker = Control<QDateTimeEdit>(IDC_FECHA_DONACION);
    // Passing through the picker without changing it ends here, so no save or recalculation is
    // made. The same goes for a picker that does not yet hold a date the user has chosen.
    if (pDoc->GetCasilla(35, -1) == Time2Str(pPicker->dateTime()) || FechaSinElegir(35, pPicker->dateTime()))
        return;
    m_liquidacion.OlvidarBonificacion();
    SalvarDatos();
    QList<CTesalDoc::stError> aErrores;
    pDoc->ValidarFechaDevengo(aErrores);
    // A rejected date does not end the method: picker and box 35 go back to the previous one, and
    // the steps below then run with it, so the day, month and year boxes agree with the picker
    // again.
    if (!aErrores.isEmpty()) {
        MostrarHallazgos(aErrores);
        pPicker->setDateTime(anterior);
        SalvarControlCasilla(anterior, 35);
    }
    m_fechaDonacion = pPicker->dateTime();
    FechaEnCasillas(m_fechaDonacion, 291, 292, 293, false);
    if (Marcada(289))
        FijarTexto(301, CCasillasVista::Texto(293));
    // Box 35 is already stored by now, by SalvarDatos or by the rejection branch. What follows
    // concerns the reductions and the valuation of goods, which this case leaves alone.
    if (Marcada(305))
        return;
    SalvarControlCasilla(m_fechaDonacion, 35);
    // The reductions on offer depend on the accrual date, so the list is fetched again for the new
    // one. A stored reduction missing from it is dropped before the figures are reloaded, so that
    // they are not worked out with it.
    pDoc->GetListaReducciones(Guardada(35));
    if (!pDoc->m_mapDesReduccion.contains(pDoc->GetCasilla(601, -1)))
        ResetReduccion();
    // All four parts are reloaded regardless of the goods flags, unlike in LiquidarBienes, because
    // a new date can affect every one of them.
    m_liquidacion.RecargarDatosLiquidacion(true, true, true, true);
    RevisarReduccionAutomatica(false);
    m_liquidacion.RecalcularAplicacionTarifaGeneral();
    m_liquidacion.RecalcularAplicacionTarifaTipoMedio();
}

void CMiltraP1View::OnKillfocusFechaFirma()
{
    const QDateTime anterior = m_fechaFirma;
    auto* pPicker = Control<QDateTimeEdit>(IDC_FECHA_FIRMA);
    // A stored date the picker cannot show, left as it is.
    if (FechaSinElegir(96, pPicker->dateTime()))
        return;
    // The three boxes are written before SalvarDatos so that they are stored together with the
    // date in box 96 and the check sees them agree.
    FechaEnCasillas(pPicker->dateTime(), 294, 295, 296, true);
    SalvarDatos();
    QList<CTesalDoc::stError> aErrores;
    static_cast<CMiltraDoc*>(GetDocument())->ValidarFechaPresentacion(aErrores);
    if (aErrores.isEmpty())
        return;
    MostrarHallazgos(aErrores);
    // SalvarDatos has already put the new date in the member, so picker, member and the three
    // boxes all have to be taken back to the copy made at the start.
    pPicker->setDateTime(anterior);
    m_fechaFirma = anterior;
    FechaEnCasillas(anterior, 294, 295, 296, true);
}

void CMiltraP1View::OnKillfocus38NPresentacion()
{
    QString sNumero = CCasillasVista::Texto(38);
    // An empty number stays empty: padding it would turn a box left blank into a filled one.
    if (sNumero.isEmpty())
        return;
    Padding(sNumero, 6);
    FijarTexto(38, sNumero);
}
