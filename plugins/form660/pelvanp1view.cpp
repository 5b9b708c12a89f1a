/*
 * Declares page "1" of the form from tables of boxes and runs the view that shows it. Declarar1
 * turns the tables into one page description, Pagina1 builds it once, and the constructor passes
 * it to the base view and ties the buttons and the date picker to the page's actions. The set-up,
 * mode and printing overrides run the base first and then add this page's own rules.
 * CargarCasillasPropias and SalvarCasillasPropias carry the values that have no control here,
 * boxes 184, 185 and 9999, between the boxes and the members that hold them.
 */
#include "form660/pelvanp1view.h"

#include "form660/declaracionpelvan.h"
#include "form660/paginaspelvan.h"
#include "form660/vistaspelvan.h"

#include "document/textosdoc.h"
#include "foundation/constantes.h"
#include "view/controles/botonscroll.h"
#include "view/controles/edittrans.h"
#include "view/controles/statictrans.h"
#include "view/impresion/marcasimpresion.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>

// Page 1 as the form lays it out, and the slots of its view. Its actions
// are in pelvanp1acciones.cpp.

using namespace Pelvan;
using namespace EstiloPlantilla;

namespace {

using T = stControlPagina;
using V = stVinculoPelvan;

constexpr unsigned kTexto = kEstiloTexto;
constexpr unsigned kCentrado = kEstiloCentrado;
constexpr unsigned kDerecha = kEstiloImporte;
constexpr unsigned kMarca = kEstiloMarca;
// Length of the per-slot arrays below. Raising it without extending the rows still compiles: the
// missing entries become zero, and a field would be declared as box 0 on control 0.
constexpr int kSlots = 4;
// Most characters of a notary's surnames and of his name.
constexpr int kLimiteNotario = 80;

// A field of the four taxpayer slots, in the order they load: its box,
// control and place in each slot.
struct stCampoSlot
{
    const char* pszRotulo;
    T::Tipo tipo;
    unsigned nEstilo;
    V::Forma forma;
    // The five arrays share the slot as their index. The "N.I.F." row puts slot 0 in box 87 on
    // control 9284 at (58, 241), 69 wide, and slot 3 in box 53 on control 9320 at (58, 513), 77
    // wide.
    int nCasillas[kSlots];
    int nIds[kSlots];
    int nX[kSlots];
    int nY[kSlots];
    int nAncho[kSlots]; // 0: a check box
};

// kCampoGrado names a row by its index from zero, so a row added or removed above "Grado" must
// move that constant too. Box numbers have no fixed step between slots (the telephone is 122, 133,
// 145, 157), so they cannot be computed from the slot.
const stCampoSlot kCamposSlot[] = {
    {"N.I.F.", T::Edit, kTexto, V::Texto, {87, 77, 65, 53}, {9284, 9296, 9308, 9320}, {58, 58, 58, 58},
     {241, 330, 418, 513}, {69, 80, 81, 77}},
    {"Apellidos y Nombre", T::Edit, kTexto, V::Texto, {88, 76, 64, 52}, {9285, 9297, 9309, 9321},
     {143, 144, 144, 141}, {241, 330, 418, 513}, {130, 129, 129, 132}},
    {"Provincia", T::Edit, kTexto, V::Provincia, {89, 75, 63, 51}, {9286, 9298, 9310, 9322}, {58, 58, 58, 58},
     {282, 371, 463, 561}, {131, 131, 131, 132}},
    {"Municipio", T::Edit, kTexto, V::Municipio, {86, 74, 62, 50}, {9287, 9299, 9311, 9323},
     {193, 194, 194, 194}, {282, 371, 463, 561}, {173, 174, 172, 174}},
    {"C. Postal", T::Edit, kTexto, V::Texto, {85, 73, 61, 49}, {9288, 9300, 9312, 9324}, {372, 374, 371, 373},
     {282, 371, 463, 561}, {55, 54, 57, 56}},
    {"S. Vía", T::Edit, kTexto, V::Texto, {84, 72, 60, 48}, {9289, 9301, 9313, 9325}, {58, 58, 58, 58},
     {261, 351, 441, 538}, {41, 40, 39, 39}},
    {"Nombre Vía Pública", T::Edit, kTexto, V::Texto, {83, 71, 59, 47}, {9290, 9302, 9314, 9326},
     {104, 103, 103, 103}, {261, 351, 441, 538}, {270, 271, 271, 271}},
    {"N.º", T::Edit, kTexto, V::Texto, {82, 70, 58, 46}, {9291, 9303, 9315, 9327}, {378, 378, 378, 378},
     {261, 351, 441, 538}, {25, 25, 25, 25}},
    {"Esc.", T::Edit, kTexto, V::Texto, {80, 68, 56, 44}, {9293, 9305, 9317, 9329}, {407, 407, 407, 407},
     {261, 351, 441, 538}, {20, 20, 20, 20}},
    {"Piso", T::Edit, kTexto, V::Texto, {79, 67, 55, 43}, {9294, 9306, 9318, 9330}, {435, 435, 435, 435},
     {261, 351, 441, 538}, {19, 19, 19, 19}},
    {"Pta.", T::Edit, kTexto, V::Texto, {78, 66, 54, 42}, {9295, 9307, 9319, 9331}, {463, 463, 463, 463},
     {261, 351, 441, 538}, {15, 15, 15, 15}},
    {"Teléfono", T::EditNumero, kTexto, V::Texto, {122, 133, 145, 157}, {9404, 9410, 9500, 10158},
     {432, 434, 433, 435}, {282, 371, 463, 561}, {55, 52, 53, 52}},
    {"Fecha de nacimiento", T::Edit, kTexto, V::Texto, {123, 134, 146, 158}, {9405, 9490, 9501, 10162},
     {58, 58, 58, 58}, {301, 392, 483, 585}, {62, 62, 62, 62}},
    {"Grado", T::Edit, kDerecha, V::Texto, {124, 135, 147, 159}, {9406, 9492, 10142, 10164}, {218, 218, 218, 218},
     {301, 392, 483, 585}, {30, 30, 30, 30}},
    // The kinship is shown by its description, the widest text of the slot:
    // it takes the rest of its line, the preexisting estate the first line.
    {"Parentesco", T::Edit, kTexto, V::Codigo, {125, 136, 148, 160}, {9407, 10128, 10146, 10166},
     {286, 286, 286, 286}, {301, 392, 483, 585}, {204, 204, 204, 204}},
    {"Grupo", T::Edit, kTexto, V::Texto, {126, 137, 149, 161}, {9408, 10134, 9508, 10168}, {252, 252, 252, 252},
     {301, 392, 483, 585}, {30, 30, 30, 30}},
    {"Patrimonio preexistente", T::Edit, kTexto, V::Texto, {127, 139, 150, 162}, {9409, 9498, 10154, 9520},
     {277, 277, 277, 277}, {241, 330, 418, 513}, {95, 95, 95, 95}},
    {"Heredero", T::Casilla, kMarca, V::Marca, {128, 140, 151, 163}, {10246, 10308, 10031, 10120},
     {378, 380, 377, 378}, {231, 319, 409, 502}, {}},
    {"Legatario", T::Casilla, kMarca, V::Marca, {129, 141, 152, 164}, {10258, 9505, 10037, 9479},
     {434, 437, 434, 435}, {231, 318, 409, 502}, {}},
    {"Beneficiario seguro de vida", T::Casilla, kMarca, V::Marca, {130, 142, 153, 165},
     {10274, 9513, 10102, 9482}, {378, 380, 377, 378}, {242, 331, 420, 513}, {}},
    {"Minusv. SÍ", T::Casilla, kMarca, V::Marca, {131, 143, 154, 166}, {10290, 10260, 10108, 9485},
     {124, 124, 124, 124}, {302, 392, 484, 586}, {}},
    {"NO", T::Casilla, kMarca, V::Marca, {132, 144, 156, 167}, {9474, 10023, 10114, 9488}, {181, 181, 181, 181},
     {302, 392, 484, 586}, {}},
};
// Slot 1's degree of disability is a whole number; the other slots' a text.
constexpr int kCampoGrado = 13;

// A box of the deceased's block or the representative's.
struct stCampo
{
    int nCasilla;
    int nId;
    T::Tipo tipo;
    QRect rect;
    unsigned nEstilo;
    const char* pszRotulo;
    // A row that stops at its label is plain text; provinces, municipalities and check boxes have
    // to name their form.
    V::Forma forma = V::Texto;
};

// The deceased, in the order they load.
const stCampo kCausante[] = {
    {29, 9344, T::Edit, {58, 153, 69, 12}, kTexto, "N.I.F."},
    {28, 9345, T::Edit, {143, 153, 233, 12}, kTexto, "Apellidos y Nombre"},
    {27, 9346, T::Edit, {58, 192, 131, 12}, kTexto, "Provincia", V::Provincia},
    {26, 9347, T::Edit, {193, 192, 230, 12}, kTexto, "Municipio", V::Municipio},
    {25, 9348, T::Edit, {429, 192, 57, 12}, kTexto, "C. Postal"},
    {24, 9349, T::Edit, {58, 173, 39, 12}, kTexto, "S. Vía"},
    {23, 9350, T::Edit, {103, 173, 270, 12}, kTexto, "Nombre Vía Pública"},
    {22, 9351, T::Edit, {378, 173, 26, 12}, kTexto, "N.º"},
    {20, 9353, T::Edit, {408, 173, 20, 12}, kTexto, "Esc."},
    {19, 9354, T::Edit, {436, 173, 21, 12}, kTexto, "Piso"},
    {18, 9355, T::Edit, {464, 173, 16, 12}, kTexto, "Pta."},
};
// The notary, the protocol and the deceased's four check boxes.
const stCampo kDocumento[] = {
    {168, CPelvanP1View::IDC_NOTARIO_APELLIDOS, T::Edit, {226, 212, 96, 12}, kTexto, "Notario: apellidos"},
    {186, CPelvanP1View::IDC_NOTARIO_NOMBRE, T::Edit, {326, 213, 72, 12}, kTexto, "Nombre"},
    {169, CPelvanP1View::IDC_PROTOCOLO_ANO, T::EditNumero, {415, 213, 29, 12}, kDerecha, "Año"},
    {170, CPelvanP1View::IDC_PROTOCOLO_NUMERO, T::EditNumero, {449, 213, 26, 12}, kDerecha, "Protocolo"},
    {171, CPelvanP1View::IDC_TESTAMENTO_SI, T::Casilla, {66, 207, kLadoMarca, kLadoMarca}, 0, "Testamento SÍ",
     V::Marca},
    {173, CPelvanP1View::IDC_TESTAMENTO_NO, T::Casilla, {66, 218, kLadoMarca, kLadoMarca}, 0, "Testamento NO",
     V::Marca},
    {174, CPelvanP1View::IDC_PRIVADO, T::Casilla, {150, 207, kLadoMarca, kLadoMarca}, 0, "Doc. privado", V::Marca},
    {175, CPelvanP1View::IDC_PUBLICO, T::Casilla, {150, 218, kLadoMarca, kLadoMarca}, 0, "Doc. público", V::Marca},
};
// The date of death, taken from the accrual date.
const stCampo kFallecimiento[] = {
    {176, CPelvanP1View::IDC_DIA_FALLECIMIENTO, T::EditNumero, {380, 153, 20, 14}, kCentrado, "Día"},
    {177, CPelvanP1View::IDC_MES_FALLECIMIENTO, T::EditNumero, {410, 153, 22, 14}, kCentrado, "Mes"},
    {178, CPelvanP1View::IDC_ANO_FALLECIMIENTO, T::EditNumero, {441, 153, 32, 14}, kCentrado, "Año"},
};
// The representative, in the order they load.
const stCampo kRepresentante[] = {
    {17, 9356, T::Edit, {58, 612, 69, 12}, kTexto, "N.I.F."},
    {16, 9357, T::Edit, {143, 612, 343, 12}, kTexto, "Apellidos y Nombre"},
    {15, 9358, T::Edit, {58, 654, 131, 12}, kTexto, "Provincia", V::Provincia},
    {14, 9359, T::Edit, {193, 654, 175, 12}, kTexto, "Municipio", V::Municipio},
    {13, 9360, T::Edit, {373, 654, 55, 12}, kTexto, "C. Postal"},
    {12, 9361, T::Edit, {58, 635, 39, 12}, kTexto, "S. Vía"},
    {11, 9362, T::Edit, {101, 634, 285, 12}, kTexto, "Nombre Vía Pública"},
    {10, 9363, T::Edit, {392, 634, 26, 12}, kTexto, "N.º"},
    {8, 9365, T::Edit, {422, 634, 20, 12}, kTexto, "Esc."},
    {7, 9366, T::Edit, {447, 634, 19, 12}, kTexto, "Piso"},
    {6, 9367, T::Edit, {471, 634, 16, 12}, kTexto, "Pta."},
    {179, 9522, T::Edit, {434, 654, 53, 12}, kTexto, "Teléfono"},
};

// Declares a table row by row, so the order of the rows becomes the order in which the boxes load.
void Campos(CDeclaracionPelvan& decl, std::span<const stCampo> campos)
{
    for (const stCampo& c : campos) {
        decl.Casilla(c.nCasilla, c.nId, c.tipo, c.rect, c.nEstilo, c.pszRotulo, c.forma,
                     c.forma == V::Codigo ? kListaParentesco : stListaCodigos{});
        // Limite takes no box number: it applies to the box just declared, so it has to follow
        // that Casilla before the next row. The notary's surnames and name get 80 characters
        // apiece.
        if (c.nCasilla == 168 || c.nCasilla == 186)
            decl.Limite(kLimiteNotario);
    }
}

// Builds the whole description of the page: first the controls that are no boxes, then the
// taxpayer slots, the deceased, the document, the date of death and the representative, and last
// the picker, the help marks and the buttons.
stPaginaPelvan Declarar1()
{
    CDeclaracionPelvan decl(kPagina1, kPagina1, ReglaOcurrencia::Ninguna);
    // IDC_CODIGO_DECLARACION is a hidden edit that is never typed in: CargarCasillasPropias puts
    // the declaration code there as the source of the PDF417 symbol.
    decl.Control(IDC_TITULO1, T::StaticBold, {70, 16, 120, 20})
        .Control(IDC_TITULO2, T::StaticBold, {70, 36, 155, 14})
        .Control(CPelvanP1View::IDC_TEXTO_LOPD, T::StaticBold, {38, 71, 461, 41})
        .Control(IDC_CODIGO_PDF417, T::Static, {72, 96, 186, 40})
        .Control(CPelvanP1View::IDC_CODIGO_BARRAS, T::Static, {301, 108, 186, 24})
        .Control(CPelvanP1View::IDC_CODIGO, T::StaticBold, {301, 132, 186, 10}, kCentro)
        .Control(IDC_CODIGO_DECLARACION, T::Edit, {0, 76, 6, 14}, kOculto);
    // The slot is the outer loop, so the 22 fields of one taxpayer are declared before the next
    // taxpayer begins.
    for (int s = 0; s < kSlots; ++s)
        for (int k = 0; k < int(std::size(kCamposSlot)); ++k) {
            const stCampoSlot& c = kCamposSlot[k];
            const bool bMarca = c.tipo == T::Casilla;
            // Of the four "Grado" boxes only 124, in slot 0, becomes a numeric edit; 135, 147 and
            // 159 keep the type of the row.
            const T::Tipo tipo = k == kCampoGrado && s == 0 ? T::EditNumero : c.tipo;
            // Slot 1's disabled mark is a unit wider.
            const int nAncho = bMarca ? kLadoMarca + (c.nCasillas[s] == 131 ? 1 : 0) : c.nAncho[s];
            // Check boxes are squares of kLadoMarca and ignore nAncho; the other fields take their
            // width from the row and share one height. Only the kinship, whose form is Codigo,
            // gets a list of codes; the rest pass an empty one.
            decl.Casilla(c.nCasillas[s], c.nIds[s], tipo,
                         {c.nX[s], c.nY[s], nAncho, bMarca ? kLadoMarca : kAltoCasilla}, c.nEstilo, c.pszRotulo,
                         c.forma, c.forma == V::Codigo ? kListaParentesco : stListaCodigos{});
        }
    Campos(decl, kCausante);
    Campos(decl, kDocumento);
    Campos(decl, kFallecimiento);
    Campos(decl, kRepresentante);
    // The picker fits beside the year of death, which ends at x 473. SinImprimir acts on the box
    // just declared and so must come right after it. The picker and the notary and protocol
    // buttons start disabled, and that matters for the two buttons: ModoEdicion leaves them as
    // they are while no kind of document is ticked.
    decl.Casilla(CAS_FECHA_DEVENGO, CPelvanP1View::IDC_FECHA_DEVENGO, T::Fecha, {475, 151, 13, 11}, kInhabilitado,
                 nullptr, V::Fecha)
        .SinImprimir()
        .Ayuda({45, 140}, CPelvanP1View::IDC_AYUDA_CAUSANTE, "Datos_Ident")
        .Ayuda({45, 229}, CPelvanP1View::IDC_AYUDA_SUJETO, "Datos_Ident")
        .Ayuda({45, 600}, CPelvanP1View::IDC_AYUDA_REPRESENTANTE, "Datos_Ident")
        .Control(CPelvanP1View::IDC_INTERV_CAUSANTE, T::BotonImagen, {127, 152, 12, 11})
        .Control(CPelvanP1View::IDC_INTERV_SUJETO, T::BotonImagen, {127, 240, 12, 11})
        .Control(CPelvanP1View::IDC_INTERV_REPRESENTANTE, T::BotonImagen, {127, 612, 12, 11})
        .Control(CPelvanP1View::IDC_NOTARIO, T::BotonImagen, {399, 212, 12, 12}, kInhabilitado)
        .Control(CPelvanP1View::IDC_PROTOCOLO, T::BotonImagen, {475, 213, 12, 11}, kInhabilitado);
    return decl.Pagina();
}

// The three buttons share one action, one tooltip and one set of pictures; the lists let the
// set-up and mode methods treat them alike.
const int kBotonesInterv[] = {CPelvanP1View::IDC_INTERV_CAUSANTE, CPelvanP1View::IDC_INTERV_SUJETO,
                              CPelvanP1View::IDC_INTERV_REPRESENTANTE};
const int kMarcasCausante[] = {CPelvanP1View::IDC_TESTAMENTO_SI, CPelvanP1View::IDC_TESTAMENTO_NO,
                               CPelvanP1View::IDC_PRIVADO, CPelvanP1View::IDC_PUBLICO};

// The legend of this page prints at this part of its size on the others.
constexpr double kFactorLOPD = 0.5775;
const QString kFuenteLOPD = QStringLiteral("LPD_TEXTO_A65P1");

// The boxes whose help and tooltip the page gives: the people's NIFs, names
// and addresses.
bool EsCasillaDePersona(int nCasilla)
{
    // Boxes 6 to 17 are the representative, 18 to 29 the deceased and 42 to 89 the four slots,
    // twelve numbers apiece. Some numbers inside, such as 9 and 21, are not on this page, which
    // does no harm because the callers go through the boxes the page has. The telephones (122,
    // 179) and the kinship data lie outside.
    return (nCasilla >= 6 && nCasilla <= 29) || (nCasilla >= 42 && nCasilla <= 89);
}

} // namespace

const stPaginaPelvan& Pelvan::Pagina1()
{
    // Built on the first call and kept until the program ends, so all views of this page share it
    // and a reference to it stays valid.
    static const stPaginaPelvan pagina = Declarar1();
    return pagina;
}

// The base must have made the controls before the body runs, since the body looks them up by id.
// Both dates are placeholders until CargarCasillasPropias replaces them, the first from the picker
// and the second from box 9999.
CPelvanP1View::CPelvanP1View(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, Pagina1())
    , m_fechaDevengo(QDateTime::currentDateTime())
    , m_fechaDocumento(QDate(1899, 12, 30), QTime(0, 0))
{
    // clicked comes from the user's click and not from setChecked, so ticking a mark while the
    // page loads does not run its action.
    const auto alPulsar = [this](int nId, void (CPelvanP1View::*accion)()) {
        connect(Control<QAbstractButton>(nId), &QAbstractButton::clicked, this, accion);
    };
    for (int nId : kBotonesInterv)
        alPulsar(nId, &CPelvanP1View::OnBtnIntervinientes);
    alPulsar(IDC_TESTAMENTO_SI, &CPelvanP1View::OnTestamento_S);
    alPulsar(IDC_TESTAMENTO_NO, &CPelvanP1View::OnTestamento_N);
    alPulsar(IDC_PRIVADO, &CPelvanP1View::OnPrivado);
    alPulsar(IDC_PUBLICO, &CPelvanP1View::OnPublico);
    alPulsar(IDC_NOTARIO, &CPelvanP1View::OnBtnNotario);
    alPulsar(IDC_PROTOCOLO, &CPelvanP1View::OnBtnProtocolo);
    // Qt returns a null calendar widget unless the editor has its calendar pop-up switched on, so
    // the control made for T::Fecha must have it on before this point.
    auto* pFecha = Control<QDateTimeEdit>(IDC_FECHA_DEVENGO);
    // The calendar drops down in a window of its own, whose closing is the
    // close-up.
    m_pCalendario = pFecha->calendarWidget()->window();
    // Two objects are watched: the drop-down for its hiding and the editor for losing the focus.
    // m_pCalendario is a QPointer, so it turns null if Qt destroys the drop-down, and the
    // comparison in eventFilter then just fails.
    m_pCalendario->installEventFilter(this);
    pFecha->installEventFilter(this);
}

bool CPelvanP1View::eventFilter(QObject* pObjeto, QEvent* pEvento)
{
    // Opening the calendar also takes the focus from the editor, with PopupFocusReason; without
    // this test the date would be checked while the user is still choosing it. A filter sees the
    // event before its target does, hence the queued call.
    if (pObjeto == Control(IDC_FECHA_DEVENGO) && pEvento->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(pEvento)->reason() != Qt::PopupFocusReason)
        // Once the picker has taken in what was typed.
        QMetaObject::invokeMethod(this, &CPelvanP1View::OnFechaDevengoLostFocus, Qt::QueuedConnection);
    else if (pObjeto == m_pCalendario && pEvento->type() == QEvent::Hide)
        QMetaObject::invokeMethod(this, &CPelvanP1View::OnCloseupFechaDevengo, Qt::QueuedConnection);
    // Neither branch consumes the event: the base decides, and the editor and the calendar still
    // get their own handling.
    return CPelvanView::eventFilter(pObjeto, pEvento);
}

bool CPelvanP1View::EsTipoOrdinarioDoc() const
{
    return EsTipoOrdinario(Doc()->GetCasilla(CAS_TIPO_DECLARACION, 0));
}

void CPelvanP1View::Habilitar(int nId, bool bHabilitar)
{
    if (bHabilitar)
        HabilitarControl(Control(nId));
    else
        InhabilitarControl(Control(nId));
}

void CPelvanP1View::FijarTexto(int nId, const QString& sTexto)
{
    Control<CEditTrans>(nId)->FijarCadena(sTexto);
}

// ---- Modes -------------------------------------------------------------------------------

void CPelvanP1View::ModoEdicion()
{
    // The base goes first so that the rules below have the last word on these controls. Another
    // page "1" of the same declaration gets the picker, the buttons and the marks disabled.
    CPelvanView::ModoEdicion();
    const bool bPrimera = EsPrimeraOcurrencia();
    Habilitar(IDC_FECHA_DEVENGO, bPrimera);
    for (int nId : kBotonesInterv)
        Habilitar(nId, bPrimera);
    for (int nId : kMarcasCausante)
        Habilitar(nId, bPrimera);
    // The notary and the protocol follow the kind of document; with neither
    // ticked they stay as they were.
    for (int nId : {IDC_NOTARIO, IDC_PROTOCOLO}) {
        // On a first page, private turns the two buttons off and public turns them on. If both
        // marks were ticked, the second test would run last and the buttons would end up enabled.
        if (!bPrimera || Control<QAbstractButton>(IDC_PRIVADO)->isChecked())
            Habilitar(nId, false);
        if (bPrimera && Control<QAbstractButton>(IDC_PUBLICO)->isChecked())
            Habilitar(nId, true);
    }
}

void CPelvanP1View::ModoSoloLectura()
{
    // After the base, as in ModoEdicion, but with no test of the occurrence: these controls are
    // disabled on any page "1". The participants buttons are not among them and stay as the base
    // leaves them.
    CPelvanView::ModoSoloLectura();
    for (const stVinculoPelvan& v : Pagina().vinculos)
        if (EsCasillaDePersona(v.nCasilla))
            Habilitar(v.nId, false);
    for (int nId : kMarcasCausante)
        Habilitar(nId, false);
    for (int nId : {int(IDC_FECHA_DEVENGO), int(IDC_NOTARIO_APELLIDOS), int(IDC_NOTARIO_NOMBRE), int(IDC_NOTARIO),
                    int(IDC_PROTOCOLO)})
        Habilitar(nId, false);
}

// ---- Set-up --------------------------------------------------------------------------------

bool CPelvanP1View::InicializarTooltips()
{
    // A false from the base ends the set-up here, before any control of this page is touched; the
    // other Inicializar overrides follow the same pattern.
    if (!CPelvanView::InicializarTooltips())
        return false;
    for (int nId : kBotonesInterv)
        Control(nId)->setToolTip(CargarTexto(IDS_TIP_INTERVINIENTES));
    for (const stVinculoPelvan& v : Pagina().vinculos)
        if (EsCasillaDePersona(v.nCasilla))
            Control(v.nId)->setToolTip(m_pDocumento->GetAyuda(v.nCasilla));
    // The two buttons take the help of a box that is not their own control: the notary button that
    // of box 184, which has no control on the page, and the protocol button that of box 170, whose
    // number is shown in a separate edit.
    const std::pair<int, int> kOtros[] = {
        {CAS_FECHA_DEVENGO, IDC_FECHA_DEVENGO}, {168, IDC_NOTARIO_APELLIDOS}, {186, IDC_NOTARIO_NOMBRE},
        {171, IDC_TESTAMENTO_SI},               {173, IDC_TESTAMENTO_NO},      {174, IDC_PRIVADO},
        {175, IDC_PUBLICO},                     {184, IDC_NOTARIO},            {170, IDC_PROTOCOLO},
    };
    for (const auto& [nCasilla, nId] : kOtros)
        Control(nId)->setToolTip(m_pDocumento->GetAyuda(nCasilla));
    return true;
}

bool CPelvanP1View::InicializarControles()
{
    if (!CPelvanView::InicializarControles())
        return false;
    // Loads the up, down, focused and disabled pictures of a button. The sizing comes last because
    // it measures the pictures just loaded.
    const auto cargar = [this](int nId, int nArriba, int nAbajo, int nFoco, int nInhabilitado) {
        auto* pBoton = Control<CScrollBitmapButton>(nId);
        pBoton->LoadBitmaps(ImagenBotonPelvan(nArriba), ImagenBotonPelvan(nAbajo), ImagenBotonPelvan(nFoco),
                            ImagenBotonPelvan(nInhabilitado));
        pBoton->SizeToContent();
    };
    for (int nId : kBotonesInterv)
        cargar(nId, IDB_INTERV_ARRIBA, IDB_INTERV_ABAJO, IDB_INTERV_FOCO, IDB_INTERV_INHABILITADO);
    for (int nId : {IDC_NOTARIO, IDC_PROTOCOLO})
        cargar(nId, IDB_LISTA_ARRIBA, IDB_LISTA_ABAJO, IDB_LISTA_FOCO, IDB_LISTA_INHABILITADO);
    FuenteCodigoDeclaracion(Control<CStaticTransBold>(IDC_CODIGO), m_fuenteCodigo);
    return true;
}

bool CPelvanP1View::InicializarControlesImpresora()
{
    if (!CPelvanView::InicializarControlesImpresora())
        return false;
    CargarControlImpresora(Control(IDC_TEXTO_LOPD));
    // The legend's id is left in a member of the base class, so that code which does not know this
    // page can tell which control is the legend.
    m_nIdTextoLOPD = IDC_TEXTO_LOPD;
    // The two codes are registered through loaders of their own, not as ordinary text. IDC_CODIGO
    // is not registered here at all, because ImprimirVista prints it itself and only in some
    // states.
    CargarControlImpresoraCodBarras(Control(IDC_CODIGO_BARRAS));
    CargarControlImpresoraCodPuntos(Control(IDC_CODIGO_PDF417));
    return true;
}

bool CPelvanP1View::InicializarControlesAyuda()
{
    if (!CPelvanView::InicializarControlesAyuda())
        return false;
    for (const stVinculoPelvan& v : Pagina().vinculos)
        if (EsCasillaDePersona(v.nCasilla))
            MapearControlAyuda(v.nCasilla, v.nId);
    MapearControlAyuda(CAS_FECHA_DEVENGO, IDC_FECHA_DEVENGO);
    MapearControlAyuda(168, IDC_NOTARIO_APELLIDOS);
    MapearControlAyuda(186, IDC_NOTARIO_NOMBRE);
    return true;
}

bool CPelvanP1View::InicializarControlesValidacion()
{
    if (!CPelvanView::InicializarControlesValidacion())
        return false;
    // Of each pair of marks only one box is mapped here: 171 for the will and 174 for the kind of
    // document. The notary is mapped by the name, box 186.
    MapearControlValidacion(CAS_FECHA_DEVENGO, IDC_FECHA_DEVENGO);
    MapearControlValidacion(171, IDC_TESTAMENTO_SI);
    MapearControlValidacion(174, IDC_PRIVADO);
    MapearControlValidacion(186, IDC_NOTARIO_NOMBRE);
    return true;
}

bool CPelvanP1View::PosicionarEnCasilla(int nCasilla)
{
    // These boxes are filled from dialogs, so putting the focus on them would not let the user
    // correct anything. 17, 29 and 87 are the NIFs of the representative, the deceased and slot 0;
    // those of the other slots (77, 65, 53) go to the base. The result is true even if the user
    // cancels, since the actions return nothing.
    switch (nCasilla) {
    case 17:
    case 29:
    case 87:
    case 180:
        OnBtnIntervinientes();
        return true;
    case 168:
    case 184:
        OnBtnNotario();
        return true;
    case 170:
        OnBtnProtocolo();
        return true;
    default:
        return CPelvanView::PosicionarEnCasilla(nCasilla);
    }
}

// ---- Boxes -----------------------------------------------------------------------------------

void CPelvanP1View::CargarCasillasPropias()
{
    CPelvanDoc* pDoc = Doc();
    // Boxes 185 and 184 have no control, so their values wait in the document's members until
    // SalvarCasillasPropias writes them back.
    pDoc->m_sProtocoloBis = pDoc->GetCasilla(185, -1);
    pDoc->m_sCodNotario = pDoc->GetCasilla(184, -1);
    // The liquidating office of the deceased's municipality; a declaration
    // only shown keeps what it has.
    if (pDoc->EsModoEdicion())
        pDoc->SetCodOficina(CAS_OFICINA, CAS_MUNICIPIO_CAUSANTE);
    CargarControlCasilla(m_fechaDocumento, 9999);
    // Reads the picker, not the document, so the picker must already hold its loaded value.
    m_fechaDevengo = Control<QDateTimeEdit>(IDC_FECHA_DEVENGO)->dateTime();

    // The symbol is made from the text of the hidden edit, so the code has to be in it before
    // CargarCodigoPuntos runs. The current page number is passed along with it.
    auto* pCodigo = Control<CEditTrans>(IDC_CODIGO_DECLARACION);
    pCodigo->FijarCadena(pDoc->GetCodDeclar());
    CargarCodigoPuntos(Control(IDC_CODIGO_PDF417), pCodigo, pDoc->GetNumPaginaAct());
    pCodigo->hide();
    Cargar_Titulos_LOPD(Control<CStaticTransBold>(IDC_TEXTO_LOPD), kFuenteLOPD);
    // An unticked mark does not clear the flag; it stays as it was.
    if (Control<QAbstractButton>(IDC_TESTAMENTO_SI)->isChecked())
        pDoc->m_bSucesionTestada = true;
    // Not while the page is loaded only to be printed.
    if (isVisible())
        Control(IDC_INTERV_CAUSANTE)->setFocus(Qt::OtherFocusReason);
    CargarCodigoBarras(Control(IDC_CODIGO_BARRAS));
    // In state "0" the label under the barcode is left alone. ImprimirVista makes the same test
    // before printing it, and the two should change together.
    if (pDoc->GetEstado() != QLatin1String("0"))
        Control<CStaticTransBold>(IDC_CODIGO)->setText(pDoc->GetCodDeclar());
}

void CPelvanP1View::SalvarCasillasPropias()
{
    CPelvanDoc* pDoc = Doc();
    // The document date is shown nowhere, so what was loaded into m_fechaDocumento goes back to
    // box 9999 from the member. Boxes 184 and 185 are likewise written from the members filled on
    // loading.
    SalvarControlCasilla(m_fechaDocumento, 9999);
    SalvarControlCasilla(pDoc->m_sCodNotario, 184);
    SalvarControlCasilla(pDoc->m_sProtocoloBis, 185);
}

// ---- Printing --------------------------------------------------------------------------------

QFont CPelvanP1View::GetFontLOPD(const QFont& fuente, double sx, double sy) const
{
    // Passes this page's factor on to the shared font calculation: a legend 20 units high on the
    // other pages comes out at 11.55 here.
    return FuenteLOPD(fuente, sx, sy, kFactorLOPD);
}

void CPelvanP1View::ImprimirVista(QPainter* pDC, double sx, double sy)
{
    // The base prints the page first and the code is added on top of it, unless the state is "0".
    CPelvanView::ImprimirVista(pDC, sx, sy);
    if (GetDocument()->GetEstado() != QLatin1String("0"))
        ImprimirCodigoDeclaracion(*GetDocument(), Control<CStaticTransBold>(IDC_CODIGO), pDC, sx, sy);
}
