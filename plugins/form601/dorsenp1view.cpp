/*
 * Runs the first page of form 601 on screen: it builds the controls from a template table, moves
 * box values between them and the document, and turns focus changes, clicks and closed calendars
 * into checks and recalculations. Events come in through eventFilter or AlPulsar, and the tax
 * rules are left to m_liquidacion, which works on the page through the box functions overridden
 * here. CargarDatos and SalvarDatos mirror each other, and the dialog buttons save the page before
 * opening their dialog. While m_bIntercambio is set, changes made by the program do not pass for
 * the user's. Declaration-wide values live on page 0, whichever taxpayer's page is on show.
 */
#include "form601/dorsenp1view.h"

#include "dialogs/assets/identbienesdlg.h"
#include "dialogs/assets/mtobienhipodlg.h"
#include "dialogs/assets/mtobienrustdlg.h"
#include "dialogs/assets/mtobienurbdlg.h"
#include "dialogs/assets/tiporentadlg.h"
#include "dialogs/filing/bonifcuotadlg.h"
#include "dialogs/filing/dchorealdlg.h"
#include "dialogs/filing/notariosdlg.h"
#include "dialogs/filing/numprotocolodlg.h"
#include "dialogs/participants/mtointervdlg.h"
#include "document/textosdoc.h"
#include "form601/constantesdorsen.h"
#include "form601/dorsendoc.h"
#include "form601/paginasdorsen.h"
#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "view/controles/botonscroll.h"
#include "view/controles/editnumber.h"
#include "view/controles/fecha.h"
#include "view/controles/statictrans.h"
#include "view/fuentes.h"
#include "view/impresion/marcasimpresion.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScopedValueRollback>

using namespace Dorsen;

namespace {

using T = stControlPagina;
using L = CLiquidacionDorsen;
using V = CDorsenP1View;

// Registers the page's message text under its id when the program starts, before any view exists.
const CRegistroTextos registro({
    {V::IDS_SOLO_PRESTAMO_VIVIENDA,
     "Esta expresión abreviada sólo es aplicable en préstamos o créditos para la vivienda habitual."},
});

// The document stores its yes/no boxes as text: "S" is yes, and the comparisons here take anything
// else, an empty box included, as no.
const QString kSi = QStringLiteral("S");
const QString kModelo601 = QStringLiteral("601");

// The page's template: number, kind, rectangle (dialog units), styles, box,
// limit, caption; the controls in the order the focus goes through them,
// the boxes where the printed form shows them; then the form's blocks.
const stControlPlantilla kPlantilla[] = {
    {24132, T::Edit, {28, 64, 340, 12}, kMayus, 0, 0, "Oficina liquidadora"},
    {24582, T::StaticBold, {73, 12, 120, 20}, 0, 0, 0},
    {24583, T::StaticBold, {73, 30, 155, 14}, 0, 0, 0},
    {24658, T::StaticBold, {40, 86, 463, 41}, 0, 0, 0},
    {24108, T::BotonImagen, {372, 64, 12, 11}, 0, 0, 0},
    {24100, T::Edit, {392, 64, 12, 12}, kCentro|kInhabilitado, 857, 0, "Código"},
    {24101, T::Edit, {405, 64, 12, 12}, kCentro|kInhabilitado, 0, 0},
    {24102, T::Edit, {418, 64, 12, 12}, kCentro|kInhabilitado, 0, 0},
    {24103, T::Edit, {431, 64, 12, 12}, kCentro|kInhabilitado, 0, 0},
    {24104, T::Edit, {444, 64, 12, 12}, kCentro|kInhabilitado, 0, 0},
    {24656, T::StaticBold, {290, 128, 200, 18}, 0, 0, 0},
    {24106, T::Static, {66, 158, 235, 49}, 0, 0, 0},
    {24346, T::EditNumero, {347, 160, 23, 12}, kMayus|kCentro|kInhabilitado, 900, 0, "Día"},
    {24349, T::EditNumero, {396, 160, 23, 12}, kMayus|kCentro|kInhabilitado, 901, 0, "Mes"},
    {24352, T::EditNumero, {445, 160, 34, 12}, kMayus|kCentro|kInhabilitado, 902, 0, "Año"},
    {24319, T::Fecha, {480, 159, 13, 11}, 0, 31, 0},
    {24522, T::Static, {311, 177, 185, 24}, 0, 0, 0},
    {24657, T::StaticBold, {311, 201, 185, 10}, kCentro, 0, 0},
    {24109, T::BotonImagen, {28, 229, 12, 11}, 0, 0, 0},
    {24107, T::BotonImagen, {111, 229, 12, 11}, 0, 0, 0},
    {24114, T::Edit, {44, 229, 64, 12}, kMayus|kInhabilitado, 1, 0, "NIF"},
    {24115, T::Edit, {126, 229, 118, 12}, kMayus|kInhabilitado, 2, 0, "Apellido 1 o razón social"},
    {24576, T::Edit, {250, 229, 118, 12}, kMayus|kInhabilitado, 903, 0, "Apellido 2"},
    {24577, T::Edit, {374, 229, 120, 12}, kMayus|kInhabilitado, 904, 0, "Nombre"},
    {24136, T::Edit, {28, 248, 36, 12}, kMayus|kCentro|kInhabilitado, 5, 0, "S. Vía"},
    {24116, T::Edit, {68, 248, 230, 12}, kMayus|kInhabilitado, 6, 0, "Nombre de la vía pública"},
    {24117, T::EditNumero, {304, 248, 34, 12}, kMayus|kCentro|kInhabilitado, 7, 0, "Número"},
    {24120, T::Edit, {342, 248, 24, 12}, kMayus|kCentro|kInhabilitado, 9, 0, "Esc."},
    {24121, T::Edit, {370, 248, 26, 12}, kMayus|kCentro|kInhabilitado, 10, 0, "Piso"},
    {24122, T::Edit, {400, 248, 28, 12}, kMayus|kCentro|kInhabilitado, 11, 0, "Prta."},
    {24127, T::EditNumero, {432, 248, 62, 12}, kMayus|kInhabilitado, 14, 0, "Teléfono"},
    {24134, T::Edit, {28, 267, 150, 12}, kMayus|kInhabilitado, 3, 0, "Provincia"},
    {24135, T::Edit, {184, 267, 220, 12}, kMayus|kInhabilitado, 4, 0, "Municipio"},
    {24123, T::EditNumero, {412, 267, 82, 12}, kMayus|kCentro|kInhabilitado, 12, 0, "Código Postal"},
    {24129, T::EditNumero, {495, 267, 18, 12}, kMayus|kCentro|kOculto, 15, 0},
    {24110, T::BotonImagen, {28, 298, 12, 11}, 0, 0, 0},
    {24157, T::BotonImagen, {111, 298, 12, 11}, 0, 0, 0},
    {24130, T::Edit, {44, 298, 64, 12}, kMayus|kInhabilitado, 16, 0, "NIF"},
    {24166, T::Edit, {126, 298, 118, 12}, kMayus|kInhabilitado, 17, 0, "Apellido 1 o razón social"},
    {24152, T::Edit, {250, 298, 118, 12}, kMayus|kInhabilitado, 905, 0, "Apellido 2"},
    {24543, T::Edit, {374, 298, 120, 12}, kMayus|kInhabilitado, 906, 0, "Nombre"},
    {24139, T::Edit, {28, 317, 36, 12}, kMayus|kCentro|kInhabilitado, 20, 0, "S. Vía"},
    {24172, T::Edit, {68, 317, 230, 12}, kMayus|kInhabilitado, 21, 0, "Nombre de la vía pública"},
    {24173, T::EditNumero, {304, 317, 34, 12}, kMayus|kCentro|kInhabilitado, 22, 0, "Número"},
    {24174, T::Edit, {342, 317, 24, 12}, kMayus|kCentro|kInhabilitado, 24, 0, "Esc."},
    {24176, T::Edit, {370, 317, 26, 12}, kMayus|kCentro|kInhabilitado, 25, 0, "Piso"},
    {24177, T::Edit, {400, 317, 28, 12}, kMayus|kCentro|kInhabilitado, 26, 0, "Prta."},
    {24187, T::EditNumero, {432, 317, 62, 12}, kMayus|kInhabilitado, 29, 0, "Teléfono"},
    {24137, T::Edit, {28, 336, 150, 12}, kMayus|kInhabilitado, 18, 0, "Provincia"},
    {24138, T::Edit, {184, 336, 220, 12}, kMayus|kInhabilitado, 19, 0, "Municipio"},
    {24180, T::EditNumero, {412, 336, 82, 12}, kMayus|kCentro|kInhabilitado, 27, 0, "Código Postal"},
    {24190, T::EditNumero, {495, 336, 18, 12}, kMayus|kCentro|kOculto, 30, 0},
    {24203, T::Casilla, {2, 345, 9, 9}, kOculto, 0, 0},
    {24206, T::Opcion, {28, 368, 9, 9}, 0, 33, 0, "Notarial"},
    {24209, T::Opcion, {28, 388, 9, 9}, 0, 34, 0, "Judicial"},
    {24212, T::Opcion, {28, 408, 9, 9}, 0, 35, 0, "Administrativo"},
    {24111, T::BotonImagen, {476, 366, 12, 11}, 0, 0, 0},
    {24222, T::Edit, {104, 366, 96, 12}, kMayus|kInhabilitado, 39, 80, "Apellidos del notario"},
    {24581, T::Edit, {204, 366, 90, 12}, kMayus|kInhabilitado, 994, 80, "Nombre del notario"},
    {24526, T::BotonImagen, {297, 366, 12, 11}, kInhabilitado, 0, 0},
    {24545, T::EditNumero, {314, 366, 30, 12}, kMayus|kCentro|kInhabilitado, 907, 0, "Año del documento"},
    {24228, T::Edit, {388, 366, 60, 12}, kMayus|kCentro|kInhabilitado, 41, 0, "Nº de protocolo"},
    {24524, T::BotonImagen, {452, 366, 12, 11}, kInhabilitado, 0, 0},
    {24520, T::BotonImagen, {3, 374, 12, 11}, kOculto, 0, 0},
    {24141, T::Edit, {104, 386, 36, 12}, kMayus|kCentro|kInhabilitado, 37, 0, "Expresión abreviada"},
    {24218, T::Edit, {190, 386, 270, 12}, kMayus, 38, 0, "Descripción del acto o contrato"},
    {24519, T::BotonImagen, {464, 386, 12, 11}, kInhabilitado, 0, 0},
    {24539, T::Edit, {104, 406, 390, 13}, kMayus|kInhabilitado, 400, 50, "Documento judicial o administrativo"},
    {24112, T::BotonImagen, {480, 436, 12, 11}, 0, 0, 0},
    {24240, T::EditDecimal, {28, 436, 124, 12}, kMayus|kDerecha|kInhabilitado, 47, 0, "Valor declarado"},
    {24255, T::EditDecimal, {250, 436, 110, 12}, kMayus|kDerecha, 52, 0, "Base imponible"},
    {24279, T::EditDecimal, {376, 436, 40, 12}, kMayus|kInhabilitado, 53, 0, "Reducción %"},
    {24258, T::EditDecimal, {250, 456, 110, 12}, kMayus|kDerecha|kInhabilitado, 54, 0, "Importe de la reducción"},
    {24261, T::EditDecimal, {376, 456, 110, 12}, kMayus|kDerecha|kInhabilitado, 55, 0, "Base liquidable"},
    {24341, T::Casilla, {28, 461, 8, 8}, kInhabilitado, 908, 0, "Prescrita"},
    {24244, T::Casilla, {28, 472, 8, 8}, 0, 49, 0, "Exento"},
    {24518, T::BotonImagen, {78, 471, 12, 11}, 0, 0, 0},
    {24249, T::Casilla, {100, 472, 8, 8}, 0, 50, 0, "No sujeto"},
    {24284, T::EditDecimal, {250, 476, 62, 12}, kMayus|kDerecha|kInhabilitado, 56, 0, "Tipo de gravamen %"},
    {24252, T::Edit, {28, 489, 144, 12}, kMayus|kInhabilitado, 51, 50, "Fundamento legal"},
    {24264, T::EditDecimal, {376, 476, 110, 12}, kMayus|kDerecha|kInhabilitado, 57, 0, "Cuota"},
    {24521, T::BotonImagen, {283, 496, 12, 11}, kInhabilitado, 0, 0},
    {24282, T::Edit, {250, 496, 30, 12}, kMayus|kCentro|kInhabilitado, 996, 0, "Código de bonificación"},
    {24267, T::EditDecimal, {376, 496, 110, 12}, kMayus|kDerecha|kInhabilitado, 59, 0, "Bonificación de la cuota"},
    {24343, T::Casilla, {28, 505, 8, 8}, 0, 909, 0, "Liquidación complementaria"},
    {24270, T::EditDecimal, {250, 516, 110, 12}, kMayus|kDerecha|kInhabilitado, 60, 0, "A ingresar"},
    {24273, T::EditDecimal, {376, 516, 110, 12}, kMayus|kDerecha|kInhabilitado, 61, 0, "Recargo"},
    {24347, T::Edit, {28, 522, 144, 12}, kMayus|kInhabilitado, 910, 13, "Nº de justificante de la primera liquidación"},
    {24325, T::EditDecimal, {250, 536, 110, 12}, kMayus|kDerecha|kInhabilitado, 79, 0, "Intereses de demora"},
    {24339, T::FechaOpcional, {28, 542, 60, 12}, kInhabilitado, 911, 0, "Fecha"},
    {24355, T::EditNumero, {94, 542, 30, 12}, kMayus|kCentro|kInhabilitado, 912, 4, "Año"},
    {24376, T::EditNumero, {130, 542, 40, 12}, kMayus|kInhabilitado, 913, 6, "Número"},
    {24276, T::EditDecimal, {376, 536, 110, 12}, kMayus|kDerecha|kInhabilitado, 62, 0, "Total a ingresar"},
    {24113, T::BotonImagen, {28, 572, 12, 11}, 0, 0, 0},
    {24525, T::BotonImagen, {111, 572, 12, 11}, 0, 0, 0},
    {24286, T::Edit, {44, 572, 64, 12}, kMayus|kInhabilitado, 63, 0, "NIF"},
    {24289, T::Edit, {126, 572, 270, 12}, kMayus|kInhabilitado, 64, 0, "Apellidos y nombre o razón social"},
    {24308, T::EditNumero, {402, 572, 92, 12}, kMayus|kInhabilitado, 76, 0, "Teléfono"},
    {24310, T::Edit, {28, 603, 150, 12}, kCentro|kInhabilitado, 915, 0, "Lugar"},
    {24312, T::EditNumero, {190, 603, 30, 12}, kMayus|kCentro|kInhabilitado, 916, 2, "Día"},
    {24314, T::Edit, {230, 603, 90, 12}, kMayus|kCentro|kInhabilitado, 917, 0, "Mes"},
    {24316, T::EditNumero, {330, 603, 40, 12}, kMayus|kCentro|kInhabilitado, 918, 4, "Año"},
    {24579, T::Fecha, {372, 602, 14, 11}, 0, 993, 0},
    {0, T::Bloque, {20, 52, 476, 30}, 0, 0, 0, "SERVICIO TERRITORIAL"},
    {0, T::Bloque, {20, 146, 476, 66}, 0, 0, 0, "FECHA DE DEVENGO"},
    {0, T::Bloque, {20, 219, 476, 64}, 0, 0, 0, "SUJETO PASIVO"},
    {0, T::Bloque, {20, 289, 476, 63}, 0, 0, 0, "TRANSMITENTE"},
    {0, T::Bloque, {20, 359, 476, 61}, 0, 0, 0, "DATOS DEL DOCUMENTO"},
    {0, T::Bloque, {20, 427, 476, 129}, 0, 0, 0, "LIQUIDACIÓN"},
    {0, T::Bloque, {20, 563, 476, 24}, 0, 0, 0, "PRESENTADOR"},
    {0, T::Bloque, {20, 594, 476, 24}, 0, 0, 0, "LUGAR Y FECHA"},
};

// Built from kPlantilla during static initialisation, which is safe in this order because the
// template stands above it in the same source. The constructor passes this one list to the base
// class and Controles() returns it, so both see the same controls.
const QList<stControlPagina> kControles = Declaracion(kPlantilla);

// Boxes the page exchanges as they stand, in the order it loads them.
constexpr int kTextosSujeto[] = {2, 903, 904, 5, 6, 7, 9, 10, 11, 14};
// Follows the taxpayer's list position by position (17 for 2, 905 for 903, 20 for 5). Province and
// municipality, 18 and 19, are left out because they are translated between code and name by the
// lugar helpers.
constexpr int kTextosTransmitente[] = {17, 905, 906, 20, 21, 22, 24, 25, 26, 29};

// The print list, in printing order; the PDF417 and barcode statics go in
// their place through their own registration. The not-subject mark prints
// beside the exempt one: a printed copy says which of the two applies.
constexpr int kImpresionAntes[] = {
    24582, 24583, 24658, 24132, 24100, 24101, 24102, 24103, 24104, 24114, 24115, 24134, 24135, 24136, 24116, 24117,
    24120, 24121, 24122, 24123, 24127};
// Kept apart from the list before it because the count of taxpayers, when visible, prints between
// the two; the count of transferors follows this list in the same way.
constexpr int kImpresionTransmitente[] = {24130, 24166, 24137, 24138, 24139, 24172, 24173,
                                          24174, 24176, 24177, 24180, 24187};
// Last group before the PDF417 and the barcode. Moving an id between this list and the next
// changes whether it prints before or after those codes.
constexpr int kImpresionLiquidacion[] = {24206, 24209, 24212, 24141, 24218, 24539, 24222, 24581, 24228, 24240,
                                         24244, 24249, 24252, 24255, 24279, 24258, 24261, 24284, 24264, 24282, 24267,
                                         24270, 24273, 24325, 24276, 24286, 24289, 24308};
// Printed after the two codes: dates, second surnames and first names, and the marks and data of a
// complementary liquidation.
constexpr int kImpresionDespues[] = {24346, 24349, 24352, 24576, 24577, 24152, 24543, 24341, 24343,
                                     24347, 24339, 24376, 24355, 24545, 24316, 24314, 24312, 24310};

// Box numbers, not control ids. Each must belong to a control of the page, since
// InicializarControlesAyuda uses the result of ControlCasilla directly.
constexpr int kAyuda[] = {0,  1,  2,  3,  4,  5,  6,  7,  9,  10, 11, 12, 14, 16, 17, 18, 19, 20, 21,
                          22, 24, 25, 26, 27, 29, 31, 33, 34, 35, 37, 38, 39, 41, 47, 49, 50, 51, 52,
                          53, 54, 55, 56, 57, 59, 60, 61, 62, 63, 64, 76, 79, 900, 901, 902, 903, 904, 905,
                          906, 907, 908, 909, 910, 911, 912, 913, 915, 916, 917, 918, 994, 996};
// Boxes whose errors lead to their own control. Boxes 1, 16, 63, 39 and 41 are absent on purpose:
// kValidacionBotones sends them to a button.
constexpr int kValidacion[] = {0,  31, 33, 34, 35, 37, 38, 47,  49,  50,  51,  52,  53,  54,  55,
                               56, 57, 59, 60, 61, 62, 79, 400, 900, 901, 902, 903, 904, 905, 906,
                               907, 908, 909, 910, 911, 912, 913, 915, 916, 917, 918, 994, 996};
// These boxes are filled through a dialog, so an error in them points at the button that opens it.
// Box 846 has no control of its own in the template, which leaves the button as its only place on
// the page.
constexpr std::pair<int, int> kValidacionBotones[] = {
    {1, V::IDC_BTN_SUJETO},   {16, V::IDC_BTN_TRANSMITENTE}, {63, V::IDC_BTN_PRESENTADOR},
    {39, V::IDC_BTN_NOTARIO}, {41, V::IDC_BTN_PROTOCOLO},    {846, V::IDC_BTN_BIENES},
};
// Boxes that show the document's help text as tooltip. As with the help list, each number needs a
// control on the page.
constexpr int kTooltipsCasillas[] = {0,  1,  2,  3,  4,  5,  6,  7,  9,  10,  11, 12, 14, 15, 16, 17, 18, 19, 20,
                                     21, 22, 24, 25, 26, 27, 29, 30, 31, 33,  34, 35, 37, 38, 39, 994, 41, 47, 49,
                                     52, 53, 54, 55, 56, 57, 996, 59, 60, 61, 79, 62, 63, 64, 76, 50, 51};
// Same treatment as the list above, for the dates, the split names and the data of the earlier
// liquidation. A box needs to be in only one of the two lists.
constexpr int kTooltipsFechas[] = {900, 901, 902, 903, 904, 905, 906, 908, 909,
                                   910, 911, 913, 912, 907, 918, 917, 916, 915};

// The help buttons with the block each opens.
struct stAyudaBloque
{
    // Control id of the button; it has to be a button in kPlantilla, because Conectar looks it up
    // as a QAbstractButton.
    int nId;
    const char* sBloque;
};
// One row gives a button its click, its image and its tooltip, as Conectar, InicializarControles
// and InicializarTooltips all walk this table. The name is the key handed to AbrirAyudaBloque.
constexpr stAyudaBloque kAyudaBloques[] = {
    {24108, "ServicioTerritorial"}, {24109, "SujPasivo"}, {24110, "Transmitente"}, {24111, "DatosDocumento"},
    {24113, "Presentador"},         {24112, "Liquidacion"}, {24518, "Exento"},
};
// The three buttons open the same dialog, so they share handler, image and tooltip through this
// list.
constexpr int kBotonesIntervinientes[] = {V::IDC_BTN_SUJETO, V::IDC_BTN_TRANSMITENTE, V::IDC_BTN_PRESENTADOR};

// Empties the clipboard of the whole system, not just the page's. It is called as focus enters the
// concept, the legal ground and the territorial office, so text copied earlier cannot be pasted
// there.
void VaciarPortapapeles()
{
    if (QClipboard* pPortapapeles = QGuiApplication::clipboard())
        pPortapapeles->clear();
}

} // namespace

const QList<stControlPagina>& CDorsenP1View::Controles()
{
    // The list lives as long as the program, so callers may keep the reference.
    return kControles;
}

// The document must exist already: it is dereferenced in the initialiser list. m_liquidacion
// receives the view itself while the view is still being built, and its callbacks are filled in
// below, once the controls are there.
CDorsenP1View::CDorsenP1View(CDorsenDoc* pDoc)
    : CTesalView(pDoc, kControles)
    , CCasillasVista(*this, &CLiquidacionDorsen::DecimalesCasilla)
    , m_liquidacion(*pDoc, *this)
{
    m_nIdTextoLOPD = IDC_LOPD;
    AplicarPlantilla(*this, kPlantilla);
    // One character of box 857 in each, as the program writes them: no
    // limit of the box's.
    for (int nId = IDC_COD_TERR_1; nId < IDC_COD_TERR_1 + 5; ++nId)
        Control<QLineEdit>(nId)->setMaxLength(1);
    // One reading of the clock serves all the dates, so the pickers and the accepted date start
    // out equal.
    const QDateTime ahora = QDateTime::currentDateTime();
    // Box 78 has no control in the template. Its date is kept in this member, filled by
    // CargarDatos and written back by SalvarDatos.
    m_fecha78 = ahora;
    m_fechaDevengoAceptada = ahora;
    for (int nId : {IDC_FECHA_DEVENGO, IDC_FECHA_FIRMA, IDC_FECHA_PRIMERA})
        Control<QDateTimeEdit>(nId)->setDateTime(ahora);
    // Each control carries its box number as a property, so control 24114 carries 1. Buttons,
    // captions and the other entries with 0 are skipped: they belong to no box.
    for (const stControlPagina& c : kControles)
        if (c.nCasilla > 0)
            Control(c.nId)->setProperty("casilla", c.nCasilla);
    // Lets the liquidation open the property windows without knowing the dialogs. The answer is
    // that of AbrirDialogoBienes: the kind of property accepted, or -1 on cancel.
    m_liquidacion.m_dialogoBienes = [this](const QString& sNaturaleza, bool bRef) {
        return AbrirDialogoBienes(sNaturaleza, bRef);
    };
    // The tooltip is set after the load because it describes the bonus code the box shows, and
    // CargarDatos is what writes that box.
    m_liquidacion.m_recargarPagina = [this] {
        CargarDatos();
        ControlCasilla(CAS_CODIGO_BONIFICACION)
            ->setToolTip(m_liquidacion.BonTarkoDesc(CCasillasVista::Texto(CAS_CODIGO_BONIFICACION)));
    };
    // Goes last: the handlers are attached to controls that the template must have created by now.
    Conectar();
}

CDorsenP1View::~CDorsenP1View() = default;

CDorsenDoc* CDorsenP1View::Documento() const
{
    // The unchecked cast holds because the constructor takes no other kind of document.
    return static_cast<CDorsenDoc*>(GetDocument());
}

QString CDorsenP1View::Primera(int nCasilla) const
{
    // Reads page 0 whichever page is on show, for values that belong to the whole declaration.
    // GetCasilla with -1 reads the current page instead, so the two differ on a further taxpayer's
    // page.
    return GetDocument()->GetCasilla(nCasilla, 0);
}

bool CDorsenP1View::EsGenerada() const
{
    // Anything but state "0" counts as generated, an empty state included. The declaration's code
    // is shown and printed on this answer.
    return GetDocument()->GetEstado() != QLatin1String("0");
}

// ---- Boxes ------------------------------------------------------------------------------------

QString CDorsenP1View::Texto(int nCasilla) const
{
    // Gives the box as text wherever its value lives: a date picker, the document or an ordinary
    // control. Callers that need what an ordinary box shows call CCasillasVista::Texto directly
    // and skip these cases.
    switch (nCasilla) {
    case CAS_FECHA_DEVENGO:
        return TextoFecha(nCasilla, Control<QDateTimeEdit>(IDC_FECHA_DEVENGO)->dateTime());
    case CAS_FECHA_PRESENTACION:
        return TextoFecha(nCasilla, Control<QDateTimeEdit>(IDC_FECHA_FIRMA)->dateTime());
    case CAS_PARTICIPACION:
        // The share of this page's taxpayer: no control shows it.
        return GetDocument()->GetCasilla(CAS_PARTICIPACION, -1);
    // This date is optional, so no date comes back as an empty text. FijarTexto reads an empty
    // text the same way, which lets the value go out and back unchanged.
    case L::CAS_FECHA_PRIMERA: {
        auto* pFecha = Control<CDateTimeOptCtrl>(IDC_FECHA_PRIMERA);
        return pFecha->HayFecha() ? Time2Str(pFecha->GetTime()) : QString();
    }
    default:
        return CCasillasVista::Texto(nCasilla);
    }
}

void CDorsenP1View::FijarTexto(int nCasilla, const QString& sTexto)
{
    // The reverse of Texto for the three dates. Setting a picker from here runs none of the date
    // checks, because those hang on focus leaving the picker and not on its value;
    // m_fechaDevengoAceptada is not touched either.
    switch (nCasilla) {
    case CAS_FECHA_DEVENGO:
        Control<QDateTimeEdit>(IDC_FECHA_DEVENGO)->setDateTime(Str2Time(sTexto));
        return;
    case CAS_FECHA_PRESENTACION:
        Control<QDateTimeEdit>(IDC_FECHA_FIRMA)->setDateTime(Str2Time(sTexto));
        return;
    case L::CAS_FECHA_PRIMERA:
        // An empty text must not reach Str2Time: it means that there is no date, and the control
        // shows that by hiding it.
        if (sTexto.isEmpty())
            Control<CDateTimeOptCtrl>(IDC_FECHA_PRIMERA)->OcultarFecha();
        else
            Control<CDateTimeOptCtrl>(IDC_FECHA_PRIMERA)->SetTime(Str2Time(sTexto));
        return;
    default:
        CCasillasVista::FijarTexto(nCasilla, sTexto);
    }
}

void CDorsenP1View::Habilitar(int nCasilla, bool bHabilitada)
{
    // The parameter takes box numbers and also four button ids, so that the liquidation can switch
    // those buttons through the same call. The ranges stay apart in the template, with ids from
    // 24100 and boxes up to 996. Any other button id would be taken for a box number, so a new
    // button needs its own case.
    switch (nCasilla) {
    case IDC_BTN_BIENES:
    case IDC_BTN_BONIFICACION:
    case IDC_BTN_NOTARIO:
    case IDC_BTN_PROTOCOLO:
        Control(nCasilla)->setEnabled(bHabilitada);
        return;
    default:
        CCasillasVista::Habilitar(nCasilla, bHabilitada);
    }
}

// ---- Events ---------------------------------------------------------------------------------

void CDorsenP1View::AlEntrar(int nId, std::function<void()> manejador)
{
    // Qt keeps one installation of a filter per object, so a control may have both an entry and an
    // exit handler, as the concept does, and each event still arrives here once.
    Control(nId)->installEventFilter(this);
    // Keyed by the widget, which is the object eventFilter receives.
    m_mapEntradas.insert(Control(nId), std::move(manejador));
}

// Registers what runs after focus leaves the control. The handler is queued by eventFilter, so by
// then the control has dealt with the event and the focus is already at its new place.
void CDorsenP1View::AlSalir(int nId, std::function<void()> manejador)
{
    Control(nId)->installEventFilter(this);
    m_mapSalidas.insert(Control(nId), std::move(manejador));
}

// Watches the popup window that holds the calendar, not the date edit, since closing the calendar
// shows up as that window being hidden. The edit must have its calendar popup turned on: otherwise
// Qt returns no calendar widget and there is no window to ask for.
void CDorsenP1View::AlCerrarCalendario(int nId, std::function<void()> manejador)
{
    QWidget* pCalendario = Control<QDateTimeEdit>(nId)->calendarWidget()->window();
    pCalendario->installEventFilter(this);
    m_mapCierres.insert(pCalendario, std::move(manejador));
}

// Connects a click that only counts while ModeloActivo() holds, so the handlers need not test it
// themselves. The view is the context of the connection, which ends with it.
void CDorsenP1View::AlPulsar(int nId, std::function<void()> manejador)
{
    connect(Control<QAbstractButton>(nId), &QAbstractButton::clicked, this, [this, manejador] {
        if (ModeloActivo())
            manejador();
    });
}

// Sends focus and hide events to the handler registered for the object, if there is one. No event
// is swallowed: the base class gets each one and decides the result.
bool CDorsenP1View::eventFilter(QObject* pObjeto, QEvent* e)
{
    // Only while the page is shown and bound: not while the document loads,
    // switches or prints it.
    if (ModeloActivo() && m_bInteractivo && !m_bIntercambio) {
        // Entry handlers run at once, before the control has seen the event itself, because an
        // event filter goes first. Exit and calendar handlers are queued instead.
        if (e->type() == QEvent::FocusIn) {
            if (const auto it = m_mapEntradas.constFind(pObjeto); it != m_mapEntradas.constEnd())
                (*it)();
        } else if (e->type() == QEvent::Hide) {
            // Queued so that the popup has finished closing when the handler runs; the handlers
            // registered for it move the focus, and two of them do nothing else.
            if (const auto it = m_mapCierres.constFind(pObjeto); it != m_mapCierres.constEnd())
                QMetaObject::invokeMethod(this, *it, Qt::QueuedConnection);
        } else if (e->type() == QEvent::FocusOut) {
            // After the edit has written its number in its own format.
            if (const auto it = m_mapSalidas.constFind(pObjeto); it != m_mapSalidas.constEnd())
                QMetaObject::invokeMethod(this, *it, Qt::QueuedConnection);
        }
    }
    return CTesalView::eventFilter(pObjeto, e);
}

void CDorsenP1View::Conectar()
{
    // A text set on the concept alone applies it; the exchange does not.
    connect(Control<QLineEdit>(IDC_CONCEPTO), &QLineEdit::textChanged, this, [this] {
        // textChanged also fires for texts set by the program. The flag keeps out those written by
        // CargarDatos or ExpresionDeDialogo, which would otherwise apply the concept again in the
        // middle of the exchange.
        if (!m_bIntercambio && ModeloActivo())
            m_liquidacion.OnChangeConcepto();
    });
    AlEntrar(IDC_CONCEPTO, [this] {
        VaciarPortapapeles();
        m_liquidacion.OnSetfocusConcepto();
        const QStringList aElementos = m_liquidacion.ElementosConcepto();
        // Held while the list opens: a text written meanwhile does not apply the concept, and a
        // focus change meanwhile does not run the exit handler. It is released when the handler
        // returns.
        QScopedValueRollback guardia(m_bIntercambio, true);
        ActivarDropList(*Control<QLineEdit>(IDC_CONCEPTO), aElementos);
    });
    AlSalir(IDC_CONCEPTO, [this] {
        // Focus also leaves the box when it goes to its own list. The concept is settled only when
        // no list is open, that is, when the user has really moved on.
        if (!DropListAbierta())
            m_liquidacion.OnKillfocusConcepto();
    });
    AlEntrar(IDC_FUNDAMENTO, [this] {
        VaciarPortapapeles();
        // Only an exemption has a ground to choose from; for a not-subject act the ground is
        // fixed, so no list opens.
        if (!Marcada(CAS_EXENTO))
            return;
        // The box works with texts. The codes fetched with them are not needed here, as
        // SalvarDatos fetches the lists again to turn the chosen text back into its code.
        QStringList aCodigos, aTextos;
        m_liquidacion.GetFundamentos(aCodigos, aTextos);
        ActivarDropList(*Control<QLineEdit>(IDC_FUNDAMENTO), aTextos);
    });
    // The amounts are followed up when focus leaves their box, not at each key: 24240 is the
    // declared value (box 47), 24255 the taxable base (52) and 24279 the reduction (53). The
    // surcharge (61) and the interest (79) share one handler.
    AlSalir(24240, [this] { m_liquidacion.OnKillfocusValorDocumento(); });
    AlSalir(24255, [this] { m_liquidacion.OnBaseImpKillFocus(); });
    AlSalir(24279, [this] { m_liquidacion.OnReduccionKillFocus(); });
    AlSalir(IDC_BONIFICACION, [this] { m_liquidacion.OnBonifCuotaKillFocus(); });
    AlSalir(24273, [this] { m_liquidacion.OnKillfocusRecargo(); });
    AlSalir(24325, [this] { m_liquidacion.OnKillfocusRecargo(); });
    // The two postcodes, the taxpayer's and the transferor's, are checked against five digits.
    AlSalir(24123, [this] { ComprobarLongitud(*Control<QLineEdit>(24123), 5); });
    AlSalir(24180, [this] { ComprobarLongitud(*Control<QLineEdit>(24180), 5); });
    AlSalir(24376, [this] { m_liquidacion.OnKillfocusNumPresentacion(); });
    AlSalir(IDC_FECHA_DEVENGO, [this] { OnKillfocusFechaDevengo(); });
    // The accrual date has two ways in that meet. Closing the calendar warns the user and moves
    // the focus to the taxpayer's button, and that loss of focus then runs the same check as
    // leaving the picker with the keyboard.
    AlCerrarCalendario(IDC_FECHA_DEVENGO, [this] { OnCloseupFechaDevengo(); });
    // Moving on to the year of the earlier liquidation takes the focus from the picker, and so
    // sets off the exit handler registered for this date below. The signing date does the same
    // through the presenter's button.
    AlCerrarCalendario(IDC_FECHA_PRIMERA, [this] { Control(24355)->setFocus(Qt::OtherFocusReason); });
    AlCerrarCalendario(IDC_FECHA_FIRMA, [this] { Control(IDC_BTN_PRESENTADOR)->setFocus(Qt::OtherFocusReason); });
    AlSalir(IDC_FECHA_PRIMERA, [this] { OnKillfocusFechaLiquidacion(); });
    AlSalir(IDC_FECHA_FIRMA, [this] { OnKillfocusFechaFirma(); });
    AlEntrar(IDC_SERV_TERR, [this] {
        VaciarPortapapeles();
        ActivarServTerr(*Control<QLineEdit>(IDC_SERV_TERR), *Control<QLineEdit>(24100), *Control<QLineEdit>(24101),
                        *Control<QLineEdit>(24102), *Control<QLineEdit>(24103), *Control<QLineEdit>(24104));
    });
    // One pass for the taxpayer and one for the transferor. The ids are captured by value because
    // the handlers outlive the loop, and the municipality's list is given the province box as
    // well.
    for (const auto& [nProvincia, nMunicipio, nSiglas] : {std::tuple{24134, 24135, 24136}, {24137, 24138, 24139}}) {
        AlEntrar(nProvincia, [this, nProvincia, nMunicipio] {
            ActivarProvincia(*Control<QLineEdit>(nProvincia), *Control<QLineEdit>(nMunicipio), false);
        });
        AlEntrar(nMunicipio, [this, nProvincia, nMunicipio] {
            ActivarMunicipio(*Control<QLineEdit>(nProvincia), *Control<QLineEdit>(nMunicipio), false);
        });
        AlEntrar(nSiglas, [this, nSiglas] {
            ActivarDropList(*Control<QLineEdit>(nSiglas), GetDocument()->GetCodSiglas());
        });
    }
    // clicked comes from the user, not from a mark set by the program, so CargarDatos can restore
    // the marks without running these handlers.
    AlPulsar(24244, [this] { m_liquidacion.OnExentoClick(); });
    AlPulsar(24249, [this] { m_liquidacion.OnNoSujetoClick(); });
    AlPulsar(24343, [this] { m_liquidacion.OnLiquidacionComplementariaClick(); });
    for (int nId : {24206, 24209, 24212})
        AlPulsar(nId, [this] { m_liquidacion.OnDocPrivado(); });
    for (int nId : kBotonesIntervinientes)
        AlPulsar(nId, [this] { OnBtnIntervinientes(); });
    AlPulsar(IDC_BTN_BIENES, [this] { OnBtnBien(); });
    AlPulsar(IDC_BTN_BASE, [this] { OnBtnBase(); });
    AlPulsar(IDC_BTN_BONIFICACION, [this] { OnBtnBonifCuota(); });
    AlPulsar(IDC_BTN_NOTARIO, [this] { OnBtnNotario(); });
    AlPulsar(IDC_BTN_PROTOCOLO, [this] { OnBtnProtocolo(); });
    // Connected directly and not through AlPulsar: help opens whether or not ModeloActivo() holds.
    for (const stAyudaBloque& ayuda : kAyudaBloques)
        connect(Control<QAbstractButton>(ayuda.nId), &QAbstractButton::clicked, this, [this, ayuda] {
            AbrirAyudaBloque(GetDocument()->GetCodModelo(), kTipoPagina1, QString::fromLatin1(ayuda.sBloque));
        });
}

// ---- Loading and saving -----------------------------------------------------------------------

QString CDorsenP1View::RotuloSegundaCopia(const QString& sNumero)
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::RotuloSegundaCopia(sNumero);
}

void CDorsenP1View::ActualizarNombre(int nCasillaNif, int nIdNombre, int nIdApellido2, int nIdNombre1)
{
    // A company's name takes the three fields of a person's.
    const QString sNif = GetDocument()->GetCasilla(nCasillaNif, -1);
    // An empty NIF counts as a person, so a blank page shows the three name fields.
    const bool bEmpresa = !sNif.isEmpty() && !CTesalDoc::Tratar_como_NIF(sNif);
    QWidget* pNombre = Control(nIdNombre);
    // Width and visibility are set in both cases, so changing from a company back to a person
    // restores the layout: 540 is three fields of 180. The height is the template's 12 units, 12 *
    // 13 / 8 = 19 after integer division.
    pNombre->resize(bEmpresa ? 540 : 180, 12 * 13 / 8);
    Control(nIdApellido2)->setVisible(!bEmpresa);
    Control(nIdNombre1)->setVisible(!bEmpresa);
    pNombre->update();
}

void CDorsenP1View::FundamentosModelo(QStringList& aCodigos, QStringList& aTextos) const
{
    // Fills two parallel lists, codes and their texts. CargarDatos turns the stored code into a
    // text with them and SalvarDatos does the reverse, so both must ask through this one function
    // to agree.
    GetDocument()->Obtener_Fundamentos(aCodigos, aTextos, kConceptoFundamentos, kModelo601);
}

bool CDorsenP1View::InicializarControles()
{
    if (!CTesalView::InicializarControles())
        return false;
    auto* pMarca = Control<CStaticTransBold>(IDC_MARCA_SEGUNDA_COPIA);
    pMarca->Cambiar_Fuente(20, 700, QStringLiteral("Arial"));
    pMarca->SetTextColor(Qt::red);
    // The cast picks out the decimal edits and skips every other control. Their digit limit comes
    // from the liquidation by box number, like the decimals given to CCasillasVista in the
    // constructor.
    for (const stControlPagina& c : kControles)
        if (auto* pEdit = qobject_cast<CEditDecNumber*>(Control(c.nId)))
            pEdit->m_nMaxDigitos = CLiquidacionDorsen::DigitosCasilla(c.nCasilla);
    for (int nId : kBotonesIntervinientes)
        CargarImagenesBoton(*this, nId, IDB_INTERVINIENTES_ARRIBA);
    for (const stAyudaBloque& ayuda : kAyudaBloques)
        CargarImagenesBoton(*this, ayuda.nId, IDB_AYUDA_ARRIBA);
    for (int nId : {IDC_BTN_NOTARIO, IDC_BTN_PROTOCOLO, IDC_BTN_BONIFICACION})
        CargarImagenesBoton(*this, nId, IDB_PUNTOS_ARRIBA);
    CargarImagenesBoton(*this, IDC_BTN_BIENES, IDB_BIENES_ARRIBA);
    FuenteCodigoDeclaracion(Control<CStaticTransBold>(IDC_CODIGO_DECLARACION), m_fuenteCodigo);
    return true;
}

bool CDorsenP1View::CargarDatos()
{
    // The base class loads first; if it fails nothing of this page is touched.
    if (!CTesalView::CargarDatos())
        return false;
    // Set for the whole load and released on leaving: neither the texts written below nor the
    // focus set near the end may start a handler that would recalculate on a half-filled page.
    const QScopedValueRollback guardia(m_bIntercambio, true);
    CDorsenDoc* pDoc = Documento();
    // Property rows stored after the last save (the program ended after
    // their window): their value and the liquidation, as when the window
    // closes.
    const bool bBienes = pDoc->GetNumPaginaAct() == PAG_FORMULARIO && pDoc->TomarBienesPorLiquidar();
    // Same steps as OnBtnBien after an accepted window, and before the boxes are read, so that
    // they already show the new values. The pending rows are only asked for on the form's own
    // page.
    if (bBienes) {
        pDoc->InicializarDatosBienes();
        m_liquidacion.PasoBonificacionAutomatica();
    }
    // Boxes whose control is not a CEditTrans are passed over without notice, so a number added
    // here has no effect unless its control is of that kind.
    const auto textos = [this](std::initializer_list<int> casillas) {
        for (int n : casillas)
            if (auto* pEdit = qobject_cast<CEditTrans*>(ControlCasilla(n)))
                CargarControlCasilla(*pEdit, n);
    };
    // Unlike the texts, the cast is used unchecked: the number must be that of a check box or
    // option.
    const auto marca = [this](int n) { CargarControlCasilla(*qobject_cast<CScrollButton*>(ControlCasilla(n)), n); };
    // The order matters. The document holds a single list of municipalities, refilled from the
    // province just shown; reading the municipality first would translate its code with the list
    // of another province, such as the other party's.
    const auto lugar = [this, pDoc](int nProvincia, int nMunicipio) {
        CargarControlCasilla(*qobject_cast<CEditTrans*>(ControlCasilla(nProvincia)), nProvincia,
                             pDoc->GetCodProvincias(), pDoc->GetNomProvincias());
        pDoc->IniMunicipios(Texto(nProvincia), false);
        CargarControlCasilla(*qobject_cast<CEditTrans*>(ControlCasilla(nMunicipio)), nMunicipio,
                             pDoc->GetCodMunicipios(), pDoc->GetNomMunicipios());
    };

    // Box 857 is spread over the five one-character edits. They are display only: SalvarDatos
    // works the box out again from the office and never reads them.
    CargarControlCasilla(*Control<QLineEdit>(24100), *Control<QLineEdit>(24101), *Control<QLineEdit>(24102),
                         *Control<QLineEdit>(24103), *Control<QLineEdit>(24104), 857, CAS_OFICINA);
    CargarControlCasilla(*Control<CEditTrans>(IDC_SERV_TERR), CAS_OFICINA, pDoc->GetCodServTerr(),
                         pDoc->GetNomServTerr());
    textos({900, 901, 902});
    QDateTime fecha;
    CargarControlCasilla(fecha, CAS_FECHA_DEVENGO);
    Control<QDateTimeEdit>(IDC_FECHA_DEVENGO)->setDateTime(fecha);
    // A loaded date counts as accepted. If the user then picks one that fails the checks,
    // OnKillfocusFechaDevengo goes back to this one.
    m_fechaDevengoAceptada = fecha;

    textos({1});
    ActualizarNombre(1, IDC_NOMBRE_SUJETO, IDC_APELLIDO2_SUJETO, IDC_NOMBRE1_SUJETO);
    for (int n : kTextosSujeto)
        textos({n});
    lugar(3, 4);
    textos({12, 15, 16});
    ActualizarNombre(16, IDC_NOMBRE_TRANSMITENTE, IDC_APELLIDO2_TRANSMITENTE, IDC_NOMBRE1_TRANSMITENTE);
    for (int n : kTextosTransmitente)
        textos({n});
    lugar(18, 19);
    textos({27, 30});

    // Exclusive buttons would show one kind when none, or more than one, is
    // stored: they show what is stored, and save it back, for the checks
    // to tell.
    for (int n : {33, 34, 35}) {
        auto* pBoton = qobject_cast<CScrollButton*>(ControlCasilla(n));
        pBoton->setAutoExclusive(false);
        marca(n);
    }
    // A second loop, so that exclusivity returns only when the three stored marks are in place.
    // From here on the user's clicks work as a choice among the three.
    for (int n : {33, 34, 35})
        qobject_cast<CScrollButton*>(ControlCasilla(n))->setAutoExclusive(true);
    textos({39});
    // The notary and the bonus are the declaration's, kept on page 0: a
    // further taxpayer's page loaded for printing leaves them as they are.
    pDoc->m_CodNotario = Primera(CAS_NOTARIO);
    textos({994, 907, 41, 37, 38, 400, 47});
    // Loaded before the legal ground, since the branches below read the exempt and not-subject
    // marks from these controls.
    for (int n : {908, 49, 50})
        marca(n);

    // The legal ground shows its text.
    QStringList aCodigos, aTextos;
    if (Marcada(CAS_EXENTO)) {
        FundamentosModelo(aCodigos, aTextos);
        CargarControlCasilla(*Control<CEditTrans>(IDC_FUNDAMENTO), CAS_FUNDAMENTO, aCodigos, aTextos);
    } else if (Marcada(CAS_NO_SUJETO)) {
        const QString s51 = pDoc->GetCasilla(CAS_FUNDAMENTO, -1);
        // A not-subject act has one fixed ground. On an editable page it is imposed whatever was
        // stored; on a read-only page it is shown by its description only if it is what was
        // stored, and any other content appears as it stands.
        if (s51 == kFundamentoNoSujeto || pDoc->EsModoEdicion()) {
            // Reached with a different ground only in edit mode, so loading a read-only page does
            // not change the document here.
            if (s51 != kFundamentoNoSujeto)
                pDoc->SetCasilla(CAS_FUNDAMENTO, kFundamentoNoSujeto);
            CCasillasVista::FijarTexto(CAS_FUNDAMENTO, pDoc->m_DescFundamento99);
        } else {
            textos({CAS_FUNDAMENTO});
        }
    } else {
        textos({CAS_FUNDAMENTO});
    }

    marca(909);
    textos({910});
    QDateTime fechaPrimera;
    CargarControlCasilla(*Control<CDateTimeOptCtrl>(IDC_FECHA_PRIMERA), fechaPrimera, L::CAS_FECHA_PRIMERA);
    // In a second copy the year and number of the earlier liquidation are neither loaded into
    // these boxes nor, in SalvarDatos, stored from them.
    if (Primera(CAS_SEGUNDA_COPIA) != kSi)
        textos({912, 913});
    textos({52, 53, 54, 55, 56, 57});
    // The bonus is read from page 0 into the document's members, and the box shows BonTarko of the
    // code, not the stored code. SalvarDatos relies on that when it decides whether the user has
    // changed it.
    pDoc->m_CodBonificacion = Primera(CAS_CODIGO_BONIFICACION);
    pDoc->m_DescBonificacion = Primera(CAS_DESC_BONIFICACION);
    CCasillasVista::FijarTexto(CAS_CODIGO_BONIFICACION, m_liquidacion.BonTarko(pDoc->m_CodBonificacion));
    textos({59, 60, 61, 79, 62, 63, 64, 76});
    CargarControlCasilla(m_fecha78, 78);
    textos({915, 916, 917, 918});
    QDateTime firma;
    CargarControlCasilla(firma, CAS_FECHA_PRESENTACION);
    Control<QDateTimeEdit>(IDC_FECHA_FIRMA)->setDateTime(firma);

    Cargar_Titulos_LOPD_Vistas(Control<CStaticTransBold>(IDC_TITULO1), Control<CStaticTransBold>(IDC_TITULO2),
                               Control<CStaticTransBold>(IDC_LOPD));
    // The exchange flag is still set, so this change of focus runs no entry or exit handler.
    Control(IDC_NIF_SUJETO)->setFocus(Qt::OtherFocusReason);
    CargarCodigoPuntos(Control(IDC_CODIGO_PDF417), pDoc->GetNumPaginaAct());
    CargarCodigoBarras(Control(IDC_CODIGO_BARRAS));
    // Written in both cases, so a code left from another declaration disappears when the present
    // one has not been generated.
    Control<CStaticTransBold>(IDC_CODIGO_DECLARACION)->setText(EsGenerada() ? pDoc->GetCodDeclar() : QString());
    if (pDoc->GetCasilla(CAS_TIPO_DECLARACION, -1) == kTipoSegundaCopia)
        Control<CStaticTransBold>(IDC_MARCA_SEGUNDA_COPIA)->setText(RotuloSegundaCopia(pDoc->NumPresentacion()));
    // A page that may not be edited shows the amounts as they were stored
    // (and encoded, once generated), and so does one whose liquidation
    // validation has just emptied: computing it again here would leave out
    // the reduction.
    if (bBienes) {
        // The property values have just changed, so the complete calculation runs. In the other
        // branch the stored inputs stand and only the derived amounts are worked out.
        m_liquidacion.Recalcular();
    } else if (pDoc->EsModoEdicion() && !pDoc->LiquidacionBorrada()) {
        // The steps go in the order of the form's liquidation block, from taxable base to total;
        // keep it when adding one.
        m_liquidacion.RecalcularBaseLiquidable();
        m_liquidacion.RecalcularCuota();
        m_liquidacion.RecalcularBonifCuotaImp();
        m_liquidacion.RecalcularAIngresar();
        m_liquidacion.RecalcularTotalAIngresar();
    }
    return true;
}

// Writes the controls into the document, box for box as CargarDatos reads them. A box added to one
// of the two must be added to the other, or it is shown and never kept, or overwritten by an empty
// control. The base class goes first and its failure stops the save.
bool CDorsenP1View::SalvarDatos()
{
    if (!CTesalView::SalvarDatos())
        return false;
    const QScopedValueRollback guardia(m_bIntercambio, true);
    CDorsenDoc* pDoc = Documento();
    const auto textos = [this](std::initializer_list<int> casillas) {
        for (int n : casillas)
            if (auto* pEdit = qobject_cast<CEditTrans*>(ControlCasilla(n)))
                SalvarControlCasilla(*pEdit, n);
    };
    const auto marca = [this](int n) { SalvarControlCasilla(*qobject_cast<CScrollButton*>(ControlCasilla(n)), n); };
    // For amounts the text is taken from the control and passed through CambioFocoNumerico before
    // it is stored, while textos stores the control as it is. A save can come while the focus is
    // still in the amount, before the edit has left it.
    const auto importe = [this](int n) {
        auto* pEdit = qobject_cast<CEditDecNumber*>(ControlCasilla(n));
        QString sValor = pEdit->ObtenerCadena();
        CambioFocoNumerico(*pEdit, sValor);
        SalvarControlCasilla(sValor, n);
    };
    const auto lugar = [this, pDoc](int nProvincia, int nMunicipio) {
        SalvarControlCasilla(*qobject_cast<CEditTrans*>(ControlCasilla(nProvincia)), nProvincia,
                             pDoc->GetCodProvincias(), pDoc->GetNomProvincias());
        // The municipality's name can only be turned into its code with the list of its own
        // province, so the list is refilled between the two saves. After the taxpayer's turn it
        // still holds the taxpayer's province, which may not be the transferor's.
        pDoc->IniMunicipios(Texto(nProvincia), false);
        SalvarControlCasilla(*qobject_cast<CEditTrans*>(ControlCasilla(nMunicipio)), nMunicipio,
                             pDoc->GetCodMunicipios(), pDoc->GetNomMunicipios());
    };

    SalvarControlCasilla(*Control<CEditTrans>(IDC_SERV_TERR), CAS_OFICINA, pDoc->GetCodServTerr(),
                         pDoc->GetNomServTerr());
    // Comes after the office has been stored, because box 857 is derived from the office's box.
    pDoc->SetCodTerr(857, CAS_OFICINA);
    SalvarControlCasilla(Control<QDateTimeEdit>(IDC_FECHA_DEVENGO)->dateTime(), CAS_FECHA_DEVENGO);
    textos({900, 901, 902, 1});
    for (int n : kTextosSujeto)
        textos({n});
    lugar(3, 4);
    textos({12, 15, 16});
    for (int n : kTextosTransmitente)
        textos({n});
    lugar(18, 19);
    textos({27, 30});
    for (int n : {33, 34, 35})
        marca(n);
    textos({39});
    // The notary and the bonus go back to page 0, where they were loaded
    // from: a further taxpayer's page shown adds no rows of its own.
    pDoc->SetCasilla(CAS_NOTARIO, 0, pDoc->m_CodNotario);
    textos({994, 41, 907, 37, 38, 400});
    importe(47);
    for (int n : {908, 49, 50})
        marca(n);
    // With either mark set the box shows a text, so it goes back to its code through the lists.
    // Without them there is nothing to translate and the box is stored as it is.
    if (Marcada(CAS_EXENTO) || Marcada(CAS_NO_SUJETO)) {
        QStringList aCodigos, aTextos;
        FundamentosModelo(aCodigos, aTextos);
        SalvarControlCasilla(*Control<CEditTrans>(IDC_FUNDAMENTO), CAS_FUNDAMENTO, aCodigos, aTextos);
    } else {
        textos({CAS_FUNDAMENTO});
    }
    marca(909);
    textos({910});
    // The control is passed along with the time because the time alone does not tell whether a
    // date is shown.
    SalvarControlCasilla(*Control<CDateTimeOptCtrl>(IDC_FECHA_PRIMERA),
                         Control<CDateTimeOptCtrl>(IDC_FECHA_PRIMERA)->GetTime(), L::CAS_FECHA_PRIMERA);
    if (Primera(CAS_SEGUNDA_COPIA) != kSi)
        textos({912, 913});
    importe(52);
    textos({53, 54, 55, 56, 57});
    // The bonus box shows the page's code of the stored one: while it still
    // does, the stored code and description stand, also for a code the page
    // has no code for.
    const QString sMostrado = CCasillasVista::Texto(CAS_CODIGO_BONIFICACION);
    if (sMostrado != m_liquidacion.BonTarko(Primera(CAS_CODIGO_BONIFICACION))) {
        // Only a changed box gets here: its text is turned into the code to store, and code and
        // description are replaced together on page 0 so that they never describe different
        // bonuses.
        const QString sCodigo = m_liquidacion.BonMelfo(sMostrado);
        pDoc->SetCasilla(CAS_CODIGO_BONIFICACION, 0, sCodigo);
        pDoc->SetCasilla(CAS_DESC_BONIFICACION, 0, m_liquidacion.BonMelfoDesc(sCodigo));
    }
    // Only an empty percentage gets the zero; one set by a dialog or by the automatic bonus is
    // kept.
    if (Primera(CAS_PORCENTAJE_BONIFICACION).isEmpty())
        pDoc->SetCasillaPorDefecto(CAS_PORCENTAJE_BONIFICACION, 0, kCeroMoneda);
    textos({59, 60});
    for (int n : {61, 79, 62})
        importe(n);
    textos({63, 64, 76});
    SalvarControlCasilla(m_fecha78, 78);
    textos({915, 916, 917, 918});
    SalvarControlCasilla(Control<QDateTimeEdit>(IDC_FECHA_FIRMA)->dateTime(), CAS_FECHA_PRESENTACION);
    // The bis mark has no box on the page. It comes from the member that OnBtnProtocolo fills.
    pDoc->SetCasilla(CAS_PROTOCOLO_BIS, 0, pDoc->m_ProtocoloBis);
    pDoc->SetCasillaPorDefecto(CAS_LETRA_ANTERIOR, 0, kLetraNumeroAnterior);
    return true;
}

// ---- Modes ------------------------------------------------------------------------------------

void CDorsenP1View::ModoEdicion()
{
    // Opens the controls in layers: the base class first, then general rules, then the conditions
    // that close things again. Later lines are meant to override earlier ones, so their order is
    // part of the result.
    CTesalView::ModoEdicion();
    CDorsenDoc* pDoc = Documento();
    // Only the first taxpayer's page is edited.
    if (pDoc->GetNumPaginaAct() != PAG_FORMULARIO) {
        // The read-only mode may leave the property and bonus buttons enabled, so the loop that
        // closes them has to run after it.
        ModoSoloLectura();
        for (int nId : {IDC_BTN_SUJETO, IDC_BTN_TRANSMITENTE, IDC_BTN_PRESENTADOR, IDC_BTN_NOTARIO, IDC_BTN_PROTOCOLO,
                        IDC_BTN_BIENES, IDC_BTN_BONIFICACION, IDC_DOC_OTRO})
            InhabilitarControl(Control(nId));
        return;
    }
    for (int nId : kBotonesIntervinientes)
        HabilitarControl(Control(nId));
    const bool bSegundaCopia = Primera(CAS_SEGUNDA_COPIA) == kSi;
    if (!bSegundaCopia) {
        HabilitarControl(Control(IDC_SERV_TERR));
        Habilitar(L::CAS_COMPLEMENTARIA, true);
    } else {
        // The office of a second copy cannot be chosen, so its name is written again from the code
        // on page 0.
        CCasillasVista::FijarTexto(
            CAS_OFICINA, TraducirCodigo(Primera(CAS_OFICINA), pDoc->GetCodServTerr(), pDoc->GetNomServTerr()));
        Habilitar(L::CAS_COMPLEMENTARIA, false);
    }
    // The prescribed mark is never opened to the user here. When it is set, it also closes the
    // exempt and not-subject marks.
    Habilitar(CAS_PRESCRITA, false);
    const bool bPrescrita = Primera(CAS_PRESCRITA) == kSi;
    Habilitar(CAS_EXENTO, !bPrescrita);
    Habilitar(CAS_NO_SUJETO, !bPrescrita);
    for (int nId : std::initializer_list<int>{IDC_FECHA_DEVENGO, 24206, 24209, 24212, IDC_CONCEPTO})
        HabilitarControl(Control(nId));
    // Each kind of document opens its own fields: a public one the notary and protocol buttons, a
    // judicial or administrative one the free description.
    const bool bPublico = Marcada(L::CAS_DOC_PUBLICO);
    Habilitar(IDC_BTN_NOTARIO, bPublico);
    Habilitar(IDC_BTN_PROTOCOLO, bPublico);
    Control(IDC_DOC_OTRO)->setEnabled(Marcada(L::CAS_DOC_JUDICIAL) || Marcada(L::CAS_DOC_ADMINISTRATIVO));

    const QString sExpresion = CCasillasVista::Texto(CAS_EXPRESION);
    QString sTransmitente, sAdmite, sNaturaleza, sRef, sObservaciones;
    pDoc->GetInfoExprAbreviada(kModelo601, sExpresion, sTransmitente, sAdmite, sNaturaleza, sRef, sObservaciones);
    const QString sTipo = pDoc->TipoDeclaracion();
    const bool bBloqueado = sTipo == kTipoSegundaCopia || sTipo == kTipoPrescrita;
    // When the expression admits property of one of these kinds, the declared value comes from the
    // property window: the button opens and the box closes. Otherwise the value is typed, but not
    // before there is an expression; with none the box stays closed.
    if (sAdmite == kSi && (sNaturaleza == kNaturalezaUrbana || sNaturaleza == kNaturalezaTodas
                           || sNaturaleza == kNaturalezaHipotecaria)) {
        Habilitar(IDC_BTN_BIENES, !bBloqueado);
        Habilitar(CAS_VALOR_DECLARADO, false);
    } else {
        Habilitar(CAS_VALOR_DECLARADO, !sExpresion.isEmpty());
    }
    m_liquidacion.Habilitar_Base_Imponible();

    // Exempt and not subject exclude each other: whichever is marked closes the other and stays
    // open itself, so that it can be unmarked.
    if (Marcada(CAS_EXENTO))
        Habilitar(CAS_NO_SUJETO, false);
    else if (Marcada(CAS_NO_SUJETO))
        Habilitar(CAS_EXENTO, false);
    Habilitar(CAS_FUNDAMENTO, Marcada(CAS_EXENTO) && !Marcada(CAS_NO_SUJETO));
    // These expressions carry their own treatment, so the mark and the ground they imply are
    // closed. This has to follow the general rule above, which would open the ground again.
    if (EsCodigo(sExpresion, kExprExenta)) {
        Habilitar(CAS_EXENTO, false);
        Habilitar(CAS_FUNDAMENTO, false);
    } else if (EsCodigo(sExpresion, kExprNoSujeta)) {
        Habilitar(CAS_NO_SUJETO, false);
        Habilitar(CAS_FUNDAMENTO, false);
    }
    // The data of the first liquidation only make sense for a complementary one. Nothing is closed
    // here when the mark is missing.
    if (Marcada(L::CAS_COMPLEMENTARIA))
        for (int n : std::initializer_list<int>{
                 L::CAS_NUM_PRIMERA, CAS_ANIO_ANTERIOR, L::CAS_FECHA_PRIMERA, CAS_NUMERO_ANTERIOR})
            Habilitar(n, true);
    Habilitar(IDC_BTN_BONIFICACION, true);
    // After the rules above, because a second copy must end with the signing date and the
    // self-assessment block closed whatever they opened.
    if (bSegundaCopia) {
        InhabilitarControl(Control(IDC_FECHA_FIRMA));
        m_liquidacion.InhabilitarBloaqueAutoliquidacion();
    }
    // A prescribed declaration closes the value and the property button that the rules for the
    // expression may have opened.
    if (sTipo == kTipoPrescrita) {
        m_liquidacion.InhabilValorDecLiquidacion();
        Habilitar(IDC_BTN_BIENES, false);
    }
    // Last of all: an exemption that holds for the stored expression and accrual date is applied
    // over the state reached so far.
    QString sExencion, sCondicion;
    if (pDoc->Exenta(pDoc->ExpresionAbreviada(), Primera(CAS_FECHA_DEVENGO), sExencion, sCondicion))
        m_liquidacion.AplicaExencion(sExencion, sCondicion);
}

void CDorsenP1View::ModoSoloLectura()
{
    // The base class locks the page, and the list then closes by name the controls of this page,
    // pickers, options and notary buttons among them.
    CTesalView::ModoSoloLectura();
    for (int nId :
        std::initializer_list<int>{24132, 24319, 24206, 24209, 24212, 24141, 24218, 24222, 24581, 24240, 24244, 24249,
            24252, 24255, 24258, 24279, 24261, 24284, 24264, 24282, 24267, 24270, 24273, 24325, 24276, 24343, 24347,
            24339, 24376, 24355, 24316, 24314, 24312, 24310, 24579, IDC_BTN_NOTARIO, IDC_BTN_PROTOCOLO, IDC_DOC_OTRO})
        InhabilitarControl(Control(nId));
    CDorsenDoc* pDoc = Documento();
    const QString sTipo = pDoc->TipoDeclaracion();
    const bool bBloqueado = sTipo == kTipoSegundaCopia || sTipo == kTipoPrescrita;
    // The bonus button stays open on a read-only page so that the bonus can be consulted:
    // OnBtnBonifCuota then gives a message and no dialog. A second copy or a prescribed
    // declaration closes it.
    Habilitar(IDC_BTN_BONIFICACION, !bBloqueado);
    QString sTransmitente, sAdmite, sNaturaleza, sRef, sObservaciones;
    pDoc->GetInfoExprAbreviada(kModelo601, CCasillasVista::Texto(CAS_EXPRESION), sTransmitente, sAdmite, sNaturaleza,
                               sRef, sObservaciones);
    const bool bConBienes = sAdmite == kSi
                            && (sNaturaleza == kNaturalezaUrbana || sNaturaleza == kNaturalezaTodas
                                || sNaturaleza == kNaturalezaHipotecaria);
    // Property can still be looked at without editing, as the dialogs are told the mode. The
    // expression must admit property of a kind listed above.
    Habilitar(IDC_BTN_BIENES, bConBienes && !bBloqueado);
    if (Primera(CAS_SEGUNDA_COPIA) == kSi)
        m_liquidacion.InhabilitarBloaqueAutoliquidacion();
}

// ---- Print list, help, validation and tooltips ---------------------------------------------------

bool CDorsenP1View::InicializarControlesImpresora()
{
    if (!CTesalView::InicializarControlesImpresora())
        return false;
    // The list is emptied and built again, so a second call does not add controls twice and the
    // order is exactly the one that follows.
    LimpiarControlesImpresora();
    for (int nId : kImpresionAntes)
        CargarControlImpresora(Control(nId));
    // The count prints only while its control is visible, and in its place right after the
    // taxpayer's boxes.
    if (Control(IDC_NUM_SUJETOS)->isVisible())
        CargarControlImpresora(Control(IDC_NUM_SUJETOS));
    for (int nId : kImpresionTransmitente)
        CargarControlImpresora(Control(nId));
    if (Control(IDC_NUM_TRANSMITENTES)->isVisible())
        CargarControlImpresora(Control(IDC_NUM_TRANSMITENTES));
    for (int nId : kImpresionLiquidacion)
        CargarControlImpresora(Control(nId));
    CargarControlImpresoraCodPuntos(Control(IDC_CODIGO_PDF417));
    CargarControlImpresoraCodBarras(Control(IDC_CODIGO_BARRAS));
    for (int nId : kImpresionDespues)
        CargarControlImpresora(Control(nId));
    return true;
}

bool CDorsenP1View::InicializarControlesAyuda()
{
    if (!CTesalView::InicializarControlesAyuda())
        return false;
    // Each control's object name is its id written as a number, so box 47 leads to the control
    // named "24240" and is mapped to 24240.
    for (int n : kAyuda)
        MapearControlAyuda(n, ControlCasilla(n)->objectName().toInt());
    return true;
}

bool CDorsenP1View::InicializarControlesValidacion()
{
    if (!CTesalView::InicializarControlesValidacion())
        return false;
    for (int n : kValidacion)
        MapearControlValidacion(n, ControlCasilla(n)->objectName().toInt());
    // Separate from the loop above because the target is a button, not the box's own control.
    for (const auto& [nCasilla, nId] : kValidacionBotones)
        MapearControlValidacion(nCasilla, nId);
    return true;
}

bool CDorsenP1View::InicializarTooltips()
{
    if (!CTesalView::InicializarTooltips())
        return false;
    CTesalDoc* pDoc = m_pDocumento;
    // The document's help text serves as tooltip, so screen tips and help say the same.
    for (int n : kTooltipsCasillas)
        ControlCasilla(n)->setToolTip(pDoc->GetAyuda(n));
    for (int nId : kBotonesIntervinientes)
        Control(nId)->setToolTip(CargarTexto(IDS_TIP_INTERVINIENTES));
    for (const stAyudaBloque& ayuda : kAyudaBloques)
        Control(ayuda.nId)->setToolTip(CargarTexto(IDS_TIP_AYUDA));
    // These buttons borrow the help of the box they fill: 39 for the notary, 41 for the protocol
    // and 996 for the bonus.
    Control(IDC_BTN_NOTARIO)->setToolTip(pDoc->GetAyuda(39));
    for (int n : kTooltipsFechas)
        ControlCasilla(n)->setToolTip(pDoc->GetAyuda(n));
    Control(IDC_BTN_BIENES)->setToolTip(CargarTexto(IDS_TIP_BIENES_INMUEBLES));
    Control(IDC_BTN_PROTOCOLO)->setToolTip(pDoc->GetAyuda(41));
    Control(IDC_BTN_BONIFICACION)->setToolTip(pDoc->GetAyuda(996));
    Control(IDC_FECHA_FIRMA)->setToolTip(pDoc->GetAyuda(993));
    return true;
}

bool CDorsenP1View::PosicionarEnCasilla(int nCasilla)
{
    // Boxes filled through a window cannot usefully take the focus, so going to one opens its
    // window instead. The answer is true even if the user cancels it, as the handlers report
    // nothing back. Boxes 846 and 847 have no control in the template; the rest of the boxes go to
    // the base class.
    switch (nCasilla) {
    case 1:
    case 16:
    case 63:
        OnBtnIntervinientes();
        return true;
    case 39:
    case 40:
        OnBtnNotario();
        return true;
    case 41:
        OnBtnProtocolo();
        return true;
    case 846:
        OnBtnBien();
        return true;
    case 847:
        OnBtnBase();
        return true;
    default:
        return CTesalView::PosicionarEnCasilla(nCasilla);
    }
}

// ---- Printing -----------------------------------------------------------------------------------

void CDorsenP1View::ImprimirVista(QPainter* pDC, double sx, double sy)
{
    // The base class draws the page first, and the second-copy mark and the declaration's code are
    // then painted on top.
    CTesalView::ImprimirVista(pDC, sx, sy);
    CDorsenDoc* pDoc = Documento();
    // The mark prints even when there is no filing number: an empty text is passed then, and the
    // formatted number otherwise.
    if (pDoc->GetCasilla(CAS_TIPO_DECLARACION, -1) == kTipoSegundaCopia)
        ImprimirMarcaSegundaCopia(pDC, sx, sy,
                                  pDoc->NumPresentacion().isEmpty() ? QString() : pDoc->DisplayNumPresentacion());
    if (EsGenerada())
        ImprimirCodigoDeclaracion(*pDoc, Control<CStaticTransBold>(IDC_CODIGO_DECLARACION), pDC, sx, sy);
}

// Forwards to the free function of the same name; the leading :: is what keeps it from calling
// itself.
void CDorsenP1View::ImprimirMarcaSegundaCopia(QPainter* pDC, double sx, double sy, const QString& sNumero)
{
    ::ImprimirMarcaSegundaCopia(pDC, sx, sy, sNumero);
}

// ---- Buttons ------------------------------------------------------------------------------------

void CDorsenP1View::MostrarErrores(QList<CTesalDoc::stError>& aErrores, unsigned nIcono)
{
    // The details are looked up first because the errors' texts are what the message is made of:
    // two errors give "- first" and "- second" on a line each. Callers test for an empty list
    // beforehand, as one would produce a blank message.
    GetDocument()->ObtenerDetallesListaErrores(aErrores);
    QString sTexto;
    for (const CTesalDoc::stError& e : aErrores)
        sTexto += QStringLiteral("- ") + e.sTexto + u'\n';
    MostrarMensaje(sTexto, MB_OK | nIcono);
}

// To be called before opening a dialog that works on the stored declaration. It saves the page, so
// the dialog sees what is on screen, and then compares time stamps: if the declaration has changed
// meanwhile, the error is reported and false tells the caller to stop. Otherwise the stamp is
// renewed.
bool CDorsenP1View::GuardiaTimeStamp()
{
    SalvarDatos();
    CTesalDoc* pDoc = GetDocument();
    if (pDoc->CambioTimeStamp()) {
        pDoc->ErrorTimeStamp();
        return false;
    }
    pDoc->ActualizarTimeStamp();
    return true;
}

// Every kind of declaration may open the bonus except a second copy and a prescribed one. The
// participants and property handlers call it at the end, since loading and recalculating may have
// left the button otherwise.
void CDorsenP1View::ReglaBotonBonificacion()
{
    const QString sTipo = Documento()->TipoDeclaracion();
    Habilitar(IDC_BTN_BONIFICACION, sTipo != kTipoSegundaCopia && sTipo != kTipoPrescrita);
}

// Opens the participants' window for taxpayer, transferor and presenter alike. An accepted change
// rebuilds the annexes and participant data, and may bring in or drop the automatic bonus, which
// is put in place on trial, validated and then kept, undone or cleared. The page is loaded again
// at the end to show all of it.
void CDorsenP1View::OnBtnIntervinientes()
{
    if (!GuardiaTimeStamp())
        return;
    CDorsenDoc* pDoc = Documento();
    CMtoIntervDlg dlg(pDoc->EsModoEdicion(), pDoc->GetCodModelo(), pDoc->GetCodDeclar(), QDateTime::currentDateTime());
    if (dlg.DoModal() == IDOK && pDoc->EsModoEdicion()) {
        pDoc->CrearAnexos();
        pDoc->InicializarDatosIntervinientes();
        QString sCodigo, sDescripcion;
        if (pDoc->BonifAutomatica(sCodigo, sDescripcion)) {
            // Both copies of the bonus are kept for the way back: the document's members and the
            // boxes of page 0.
            const QString sCodAnterior = pDoc->m_CodBonificacion;
            const QString sDescAnterior = pDoc->m_DescBonificacion;
            const QString s996 = Primera(CAS_CODIGO_BONIFICACION);
            const QString s998 = Primera(CAS_DESC_BONIFICACION);
            const QString s58 = Primera(CAS_PORCENTAJE_BONIFICACION);
            // Set before validating because ValidarBonificacion is given only a list for the
            // errors: it judges the bonus that the document holds.
            pDoc->m_CodBonificacion = sCodigo;
            pDoc->m_DescBonificacion = sDescripcion;
            pDoc->SetCasilla(CAS_CODIGO_BONIFICACION, 0, sCodigo);
            pDoc->SetCasilla(CAS_DESC_BONIFICACION, 0, sDescripcion);
            Habilitar(IDC_BTN_BONIFICACION, true);
            QList<CTesalDoc::stError> aErrores;
            pDoc->ValidarBonificacion(aErrores);
            if (aErrores.isEmpty()) {
                Habilitar(CAS_CODIGO_BONIFICACION, false);
                CCasillasVista::FijarTexto(CAS_CODIGO_BONIFICACION, m_liquidacion.BonTarko(sCodigo));
                double dPorcentaje = 0;
                // The percentage starts at 0 and is stored with two decimals. The code box is
                // closed, since an automatic bonus is not typed.
                pDoc->AppBonifValorMaximoBienes(dPorcentaje);
                pDoc->SetCasilla(CAS_PORCENTAJE_BONIFICACION, 0, Double2Currency(dPorcentaje, 2, true, false));
            } else if (sCodAnterior != sCodigo) {
                // The automatic bonus failed and another was there before, so that one returns
                // with its percentage: with A stored and B automatic, a rejected B leaves A. When
                // the rejected code is the one already stored there is nothing to return to, and
                // the bonus is cleared instead.
                pDoc->m_CodBonificacion = sCodAnterior;
                pDoc->m_DescBonificacion = sDescAnterior;
                pDoc->SetCasilla(CAS_CODIGO_BONIFICACION, 0, s996);
                pDoc->SetCasilla(CAS_DESC_BONIFICACION, 0, s998);
                pDoc->SetCasilla(CAS_PORCENTAJE_BONIFICACION, 0, s58);
                Habilitar(CAS_CODIGO_BONIFICACION, false);
                CCasillasVista::FijarTexto(CAS_CODIGO_BONIFICACION, m_liquidacion.BonTarko(s996));
            } else {
                m_liquidacion.LimpiarBonificacion();
                Habilitar(CAS_CODIGO_BONIFICACION, false);
            }
        }
        CargarDatos();
    }
    ReglaBotonBonificacion();
}

// Opens the property window for the kind asked for and returns the kind accepted, or -1 on cancel.
// Urban and rural have their own windows; any other value opens the one where the user picks the
// kind. That is the one OnBtnBien gets, as it passes kNaturalezaTodas.
int CDorsenP1View::AbrirDialogoBienes(const QString& sNaturaleza, bool bRefObligatoria)
{
    CDorsenDoc* pDoc = Documento();
    const bool bEdicion = pDoc->EsModoEdicion();
    if (sNaturaleza == kNaturalezaUrbana) {
        CMtoBienUrbDlgKPW dlg(pDoc, bEdicion, pDoc->GetCodModelo(), pDoc->GetCodDeclar(), bRefObligatoria, false, 0,
                              0);
        return dlg.DoModal() == IDOK ? BIEN_URBANO : -1;
    }
    if (sNaturaleza == QLatin1String("R")) {
        CMtoBienRustDlg dlg(pDoc, bEdicion, pDoc->GetCodModelo(), pDoc->GetCodDeclar(), false, 0, 0, false);
        return dlg.DoModal() == IDOK ? BIEN_RUSTICO : -1;
    }
    CIdentBienesDlg dlg(pDoc, bEdicion, pDoc->GetCodModelo(), pDoc->GetCodDeclar(), bRefObligatoria);
    // The chooser starts on the last kind used if it is urban or rural. Any other, such as
    // BIEN_HIPOTECADO, starts it on urban.
    dlg.m_nTipoBien = pDoc->m_TipoBien == BIEN_URBANO || pDoc->m_TipoBien == BIEN_RUSTICO ? pDoc->m_TipoBien
                                                                                          : BIEN_URBANO;
    return dlg.DoModal() == IDOK ? dlg.m_nTipoBien : -1;
}

// Takes over the abbreviated expression chosen inside a property window and puts its matching
// concept beside it.
void CDorsenP1View::ExpresionDeDialogo(const QString& sExpresion)
{
    CDorsenDoc* pDoc = Documento();
    QStringList aCodigos, aTextos;
    // A prescribed declaration may use any expression of the form; the others only those in force
    // on the accrual date. With the wrong list the code would find no concept.
    if (Primera(CAS_PRESCRITA) == kSi)
        pDoc->Get_Listas_Expr_Abreviadas(aCodigos, aTextos, kModelo601);
    else
        pDoc->Get_Listas_Expr_Abreviadas_por_Fecha(aCodigos, aTextos, Texto(CAS_FECHA_DEVENGO), kModelo601);
    // Without the flag, writing the concept would run OnChangeConcepto and apply it as if the user
    // had typed it.
    const QScopedValueRollback guardia(m_bIntercambio, true);
    if (sExpresion != CCasillasVista::Texto(CAS_EXPRESION))
        CCasillasVista::FijarTexto(CAS_EXPRESION, sExpresion);
    CCasillasVista::FijarTexto(L::CAS_CONCEPTO,
                               TraducirCodigo(CCasillasVista::Texto(CAS_EXPRESION), aCodigos, aTextos));
    // Stored at once because OnBtnBien loads the page again afterwards; otherwise the old
    // expression would come back from the document.
    SalvarControlCasilla(*Control<CEditTrans>(24141), CAS_EXPRESION);
    SalvarControlCasilla(*Control<CEditTrans>(IDC_CONCEPTO), L::CAS_CONCEPTO);
}

// Opens the property window that the expression calls for, then rebuilds what depends on property.
// It saves the page first without the time-stamp check that the other buttons make.
void CDorsenP1View::OnBtnBien()
{
    SalvarDatos();
    CDorsenDoc* pDoc = Documento();
    QString sTransmitente, sAdmite, sNaturaleza, sRef, sObservaciones;
    pDoc->GetInfoExprAbreviada(kModelo601, CCasillasVista::Texto(CAS_EXPRESION), sTransmitente, sAdmite,
                               sNaturaleza, sRef, sObservaciones);
    const bool bEdicion = pDoc->EsModoEdicion();
    const bool bRef = sRef == kSi;
    int nTipo = -1;
    bool bAceptado = false;
    bool bAbierto = true;
    // Urban and mortgaged property open their window right here, not through AbrirDialogoBienes,
    // because the expression has to be read from the dialog after it closes. It is read on cancel
    // too.
    if (sAdmite == kSi && sNaturaleza == kNaturalezaUrbana) {
        CMtoBienUrbDlgKPW dlg(pDoc, bEdicion, pDoc->GetCodModelo(), pDoc->GetCodDeclar(), bRef, false, 0, 0);
        bAceptado = dlg.DoModal() == IDOK;
        ExpresionDeDialogo(dlg.ExpresionAbreviada());
        nTipo = BIEN_URBANO;
    } else if (sNaturaleza == kNaturalezaTodas || sNaturaleza == QLatin1String("R")) {
        nTipo = AbrirDialogoBienes(kNaturalezaTodas, bRef);
        bAceptado = nTipo >= 0;
    } else if (sAdmite == kSi && sNaturaleza == kNaturalezaHipotecaria) {
        CMtoBienHipoDlg dlg(pDoc, bEdicion, pDoc->GetCodModelo(), pDoc->GetCodDeclar(), false);
        bAceptado = dlg.DoModal() == IDOK;
        ExpresionDeDialogo(dlg.ExpresionAbreviada());
        nTipo = BIEN_HIPOTECADO;
    } else {
        // The expression calls for no property window, so nothing is loaded or recalculated and
        // only the button's rule is applied.
        bAbierto = false;
    }
    // Accepting rebuilds the annexes, the property data and the automatic bonus, in that order.
    // Loading and recalculating happen on cancel as well, so the page matches the document however
    // the window was left.
    if (bAbierto && bEdicion) {
        if (bAceptado) {
            pDoc->m_TipoBien = nTipo;
            pDoc->CrearAnexos();
            pDoc->InicializarDatosBienes();
            m_liquidacion.PasoBonificacionAutomatica();
        }
        CargarDatos();
        m_liquidacion.Recalcular();
        update();
    }
    ReglaBotonBonificacion();
}

// Works out the taxable base with the window that the expression calls for: one for rights over
// property, one for pensions and rents. With any other expression no window opens and the page is
// just loaded and recalculated.
void CDorsenP1View::OnBtnBase()
{
    if (!GuardiaTimeStamp())
        return;
    CDorsenDoc* pDoc = Documento();
    const QString sExpresion = CCasillasVista::Texto(CAS_EXPRESION);
    const double dValor = Importe(CAS_VALOR_DECLARADO);
    bool bSinBase = false;
    if (EsCodigo(sExpresion, QStringLiteral("TU7")) || EsCodigo(sExpresion, QStringLiteral("TR3"))
        || EsCodigo(sExpresion, QStringLiteral("TM1"))) {
        CDchoRealDlg dlg(pDoc->EsModoEdicion(), Control<QDateTimeEdit>(IDC_FECHA_DEVENGO)->dateTime(), dValor);
        // The dialog starts from the answers given last time, kept in the document, and they are
        // replaced only on OK.
        dlg.m_strDerecho = pDoc->m_TipoDerecho;
        dlg.m_bVitalicio = pDoc->m_TemporalVitalicio;
        dlg.m_fAnios = pDoc->m_NumAnos;
        dlg.m_fechaNacimiento = pDoc->m_FechaNacimiento;
        if (dlg.DoModal() == IDOK) {
            pDoc->m_TipoDerecho = dlg.m_strDerecho;
            pDoc->m_TemporalVitalicio = dlg.m_bVitalicio;
            pDoc->m_NumAnos = dlg.m_fAnios;
            pDoc->m_FechaNacimiento = dlg.m_fechaNacimiento;
            // A base of -1 means that the dialog could not give one and the user must type it. Any
            // other base goes to the document, and the load below brings it to the box.
            bSinBase = dlg.GetBaseImponible() == -1;
            Habilitar(CAS_BASE_IMPONIBLE, bSinBase);
            if (!bSinBase)
                pDoc->SetCasilla(CAS_BASE_IMPONIBLE, 0, Double2Currency(dlg.GetBaseImponible(), 2, true, false));
        }
    } else if (EsExpresionEscala(sExpresion)) {
        CTipoRentaDlg dlg(pDoc->EsModoEdicion(), dValor);
        dlg.m_bRentaGlobal = pDoc->m_RentaGlobal;
        // The document keeps the opposite of the dialog's flag, so it is inverted on the way in
        // and again on the way out; both lines must change together.
        dlg.m_bAnual = !pDoc->m_RentaMenorAnual;
        dlg.m_nPeriodos = pDoc->m_NumPeriodos;
        dlg.m_dImporte = pDoc->m_ImporteRenta;
        if (dlg.DoModal() == IDOK) {
            pDoc->m_RentaGlobal = dlg.m_bRentaGlobal;
            pDoc->m_RentaMenorAnual = !dlg.m_bAnual;
            pDoc->m_NumPeriodos = dlg.m_nPeriodos;
            pDoc->m_ImporteRenta = dlg.m_dImporte;
            pDoc->SetCasilla(CAS_BASE_IMPONIBLE, 0, Double2Currency(dlg.GetBaseImponible(), 2, true, false));
        }
    }
    CargarDatos();
    // Has to follow CargarDatos, which would fill the box again with the stored base. The box is
    // left empty, open and focused, ready for the user's figure.
    if (bSinBase) {
        CCasillasVista::FijarTexto(CAS_BASE_IMPONIBLE, QString());
        Habilitar(CAS_BASE_IMPONIBLE, true);
        Enfocar(CAS_BASE_IMPONIBLE);
    }
    m_liquidacion.Recalcular();
}

// Shows the bonus or lets the user choose one. A chosen bonus is stored, validated, and then
// accepted with its percentage or cleared.
void CDorsenP1View::OnBtnBonifCuota()
{
    CDorsenDoc* pDoc = Documento();
    // Gives the bonus linked to the current expression, or an empty text when the expression has
    // none.
    const QString sVinculada = pDoc->m_BonObservCodigo.value(pDoc->ExpresionAbreviada());
    QString sCodigo, sDescripcion;
    // Automatic means three things together: the expression has a linked bonus, it is the one
    // stored, and the document still grants it.
    const bool bAutomatica = !sVinculada.isEmpty() && sVinculada == Primera(CAS_CODIGO_BONIFICACION)
                             && pDoc->BonifAutomatica(sCodigo, sDescripcion);
    // The office box serves as the sign of an editable page. If it is closed, or the bonus is
    // automatic, the user is only told which bonus applies.
    if (!Control(IDC_SERV_TERR)->isEnabled() || bAutomatica) {
        const QString sTarko = m_liquidacion.BonTarko(Primera(CAS_CODIGO_BONIFICACION));
        MostrarMensaje(sTarko.isEmpty() ? QStringLiteral("Declaración sin bonificación.")
                                        : QStringLiteral("Tipo de bonificación :") + sTarko + u' '
                                              + m_liquidacion.BonTarkoDesc(sTarko),
                       MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!GuardiaTimeStamp())
        return;
    CBonifCuotaDlg dlg(Control<QDateTimeEdit>(IDC_FECHA_DEVENGO)->dateTime(), QStringLiteral("601A1"),
                       pDoc->ExpresionAbreviada());
    QString sPreseleccion;
    dlg.SetBonificacion(pDoc->m_CodBonificacion, sPreseleccion);
    if (dlg.DoModal() == IDOK) {
        // The call returns the code and fills in the description. Both go to page 0 before the
        // validation, which reads them from the document.
        pDoc->m_CodBonificacion = dlg.GetBonificacion(pDoc->m_DescBonificacion);
        const double dPorcentaje = dlg.GetPorcentaje();
        pDoc->SetCasilla(CAS_CODIGO_BONIFICACION, 0, pDoc->m_CodBonificacion);
        pDoc->SetCasilla(CAS_DESC_BONIFICACION, 0, pDoc->m_DescBonificacion);
        QList<CTesalDoc::stError> aErrores;
        pDoc->ValidarBonificacion(aErrores);
        if (!aErrores.isEmpty()) {
            MostrarErrores(aErrores, MB_ICONERROR);
            m_liquidacion.LimpiarBonificacion();
        }
        // Two ways to get here: no bonus left, or one whose percentage is -1. The distinction is
        // taken before LimpiarBonificacion runs, so that call cannot alter it, and only the second
        // opens the box for typing.
        if (pDoc->m_CodBonificacion.isEmpty() || dPorcentaje == -1) {
            // A bonus without a percentage in force is typed instead.
            const bool bTecleable = !pDoc->m_CodBonificacion.isEmpty();
            m_liquidacion.LimpiarBonificacion();
            Habilitar(CAS_CODIGO_BONIFICACION, bTecleable);
        } else {
            Habilitar(CAS_CODIGO_BONIFICACION, false);
            CCasillasVista::FijarTexto(CAS_CODIGO_BONIFICACION, m_liquidacion.BonTarko(pDoc->m_CodBonificacion));
            pDoc->SetCasilla(CAS_PORCENTAJE_BONIFICACION, 0, Double2Currency(dPorcentaje, 2, true, false));
        }
    }
    // Also runs after a cancelled dialog.
    m_liquidacion.Recalcular(5);
}

// Picks the notary from a list, or prepares the page for a new one. Cancelling changes nothing in
// the document beyond the save already made.
void CDorsenP1View::OnBtnNotario()
{
    if (!GuardiaTimeStamp())
        return;
    CDorsenDoc* pDoc = Documento();
    CNotariosDlg dlg{QString(), QString(), QString(), QString()};
    // The search filters are kept in the document, so the window opens again with those of the
    // last accepted search.
    dlg.SetFiltroCodigo(pDoc->m_FiltroCodNotario);
    dlg.SetFiltroNombre(pDoc->m_FiltroNombreNotario);
    dlg.SetFiltroApellidos(pDoc->m_FiltroApellidosNotario);
    if (dlg.DoModal() != IDOK)
        return;
    pDoc->m_NotarioNuevo = dlg.GetNuevo();
    // The code has no box: it stays in this member until SalvarDatos writes it to page 0.
    pDoc->m_CodNotario = dlg.GetCodNotario();
    pDoc->m_FiltroCodNotario = dlg.GetFiltroCodigo();
    pDoc->m_FiltroNombreNotario = dlg.GetFiltroNombre();
    pDoc->m_FiltroApellidosNotario = dlg.GetFiltroApellidos();
    if (!pDoc->m_NotarioNuevo) {
        // A notary from the list brings the name, so both boxes are filled and closed to keep them
        // in step with the code. For a new one they are emptied and opened, with the focus on the
        // surnames.
        dlg.GetNotario(pDoc->m_ApellidosNotario, pDoc->m_NombreNotario);
        CCasillasVista::FijarTexto(CAS_APELLIDOS_NOTARIO, pDoc->m_ApellidosNotario);
        CCasillasVista::FijarTexto(CAS_NOMBRE_NOTARIO, pDoc->m_NombreNotario);
        Habilitar(CAS_APELLIDOS_NOTARIO, false);
        Habilitar(CAS_NOMBRE_NOTARIO, false);
    } else {
        pDoc->m_ApellidosNotario.clear();
        pDoc->m_NombreNotario.clear();
        for (int n : {CAS_APELLIDOS_NOTARIO, CAS_NOMBRE_NOTARIO}) {
            CCasillasVista::FijarTexto(n, QString());
            Habilitar(n, true);
        }
        Enfocar(CAS_APELLIDOS_NOTARIO);
    }
}

// Asks for the protocol number, the date of the document and the bis mark. The window starts from
// the accrual date, and nothing is taken over unless it is accepted.
void CDorsenP1View::OnBtnProtocolo()
{
    if (!GuardiaTimeStamp())
        return;
    CDorsenDoc* pDoc = Documento();
    CNumProtocoloDlg dlg(false);
    dlg.SetNumProtocolo(pDoc->m_NumProtocolo);
    dlg.SetProtocoloBis(pDoc->m_ProtocoloBis);
    dlg.SetFechaDocumento(Control<QDateTimeEdit>(IDC_FECHA_DEVENGO)->dateTime());
    if (dlg.DoModal() != IDOK)
        return;
    pDoc->m_NumProtocolo = dlg.GetNumProtocolo();
    pDoc->m_FechaProtocolo = dlg.GetFechaDocumento();
    pDoc->m_ProtocoloBis = dlg.GetProtocoloBis();
    pDoc->SetCasilla(CAS_PROTOCOLO_BIS, 0, pDoc->m_ProtocoloBis);
    const QString sAnio = CCasillasVista::Texto(CAS_ANIO_DEVENGO);
    // The year goes both to the document and to its box, while the number below goes to its box
    // alone and reaches the document with the next SalvarDatos.
    pDoc->SetCasilla(L::CAS_ANIO_PROTOCOLO, 0, sAnio);
    CCasillasVista::FijarTexto(L::CAS_ANIO_PROTOCOLO, sAnio);
    pDoc->SetCasilla(CAS_FECHA_DOCUMENTO, 0, Time2Str(pDoc->m_FechaProtocolo));
    CCasillasVista::FijarTexto(CAS_NUM_PROTOCOLO, pDoc->m_NumProtocolo);
}

// ---- Dates --------------------------------------------------------------------------------------

void CDorsenP1View::OnCloseupFechaDevengo()
{
    // Only warns: whether the date stays is settled by OnKillfocusFechaDevengo, which the change
    // of focus at the end sets off.
    CDorsenDoc* pDoc = Documento();
    const QDate nueva = Control<QDateTimeEdit>(IDC_FECHA_DEVENGO)->date();
    if (Primera(CAS_PRESCRITA) == kSi) {
        // For a declaration marked as prescribed, the document gives the day on which one with
        // this accrual date prescribes. If today is earlier the user is warned with that day,
        // written like 05/03/2030.
        const QDate prescribe = pDoc->DeclaracionPrescribe(QDateTime(nueva, QTime())).date();
        if (QDate::currentDate() < prescribe) {
            QString sTexto, sTipo;
            pDoc->ObtenerDetallesError(QStringLiteral("0000000600"), sTexto, sTipo);
            const QString sFecha = QString::asprintf("%02d/%02d/%04d", prescribe.day(), prescribe.month(),
                                                     prescribe.year());
            // The date is only inserted where the message has a place for it; Qt would complain of
            // a missing marker otherwise.
            MostrarMensaje(sTexto.contains(QLatin1String("%1")) ? sTexto.arg(sFecha) : sTexto,
                           MB_OK | MB_ICONWARNING);
        }
    }
    // The accrual year of a second copy may not be later than that of the earlier liquidation:
    // with 2019 stored, 2019 passes and 2020 gives the error. An empty stored year reads as 0, so
    // it gives the error too.
    if (Primera(CAS_SEGUNDA_COPIA) == kSi && Primera(CAS_ANIO_ANTERIOR).toInt() < nueva.year()) {
        QString sTexto, sTipo;
        pDoc->ObtenerDetallesError(QStringLiteral("601A100065"), sTexto, sTipo);
        MostrarMensaje(sTexto, MB_OK | MB_ICONERROR);
    }
    // Leaving the picker checks the new date.
    Control(IDC_BTN_SUJETO)->setFocus(Qt::OtherFocusReason);
}

// Settles a new accrual date. It is saved, validated and, if refused, replaced by the last
// accepted one. An accepted date may still invalidate the expression, the exemption or the bonus,
// which are reviewed in that order before recalculating.
void CDorsenP1View::OnKillfocusFechaDevengo()
{
    CDorsenDoc* pDoc = Documento();
    auto* pFecha = Control<QDateTimeEdit>(IDC_FECHA_DEVENGO);
    // A stored date the picker cannot show, left as it is.
    if (FechaSinElegir(CAS_FECHA_DEVENGO, pFecha->dateTime()))
        return;
    // The save comes before the checks because they take no date: they read it from the document.
    const QDateTime aceptada = m_fechaDevengoAceptada;
    SalvarDatos();
    const bool bSegundaCopia = Primera(CAS_SEGUNDA_COPIA) == kSi;
    const int nAnio = pFecha->date().year();
    QList<CTesalDoc::stError> aErrores;
    pDoc->ValidarFechaDevengo(aErrores);
    bool bVuelta = false;
    if (!aErrores.isEmpty()) {
        pDoc->ObtenerDetallesListaErrores(aErrores);
        // Only errors of type "1" send the date back. With others the date is kept and no message
        // appears. The details are fetched before this test, as the type is part of them.
        const bool bGrave = std::any_of(aErrores.cbegin(), aErrores.cend(),
                                        [](const CTesalDoc::stError& e) { return e.sTipo == QLatin1String("1"); });
        if (bGrave) {
            MostrarErrores(aErrores, MB_ICONERROR);
            bVuelta = true;
        }
    } else if (bSegundaCopia && Primera(CAS_ANIO_ANTERIOR).toInt() < nAnio) {
        // No message here: OnCloseupFechaDevengo already gives one for the same condition when the
        // date is picked in the calendar.
        bVuelta = true;
    }
    if (bVuelta) {
        pFecha->setDateTime(aceptada);
    } else {
        QList<CTesalDoc::stError> aExpresion;
        // The expression may not exist on the new date. Then the data tied to it, the expression
        // and the concept are all cleared, and the user has to choose again.
        pDoc->ValidarFechaExpresion(aExpresion);
        if (!aExpresion.isEmpty()) {
            MostrarErrores(aExpresion, MB_ICONERROR);
            m_liquidacion.LimpiarDatosExpSinTarifa();
            CCasillasVista::FijarTexto(CAS_EXPRESION, QString());
            // Written without the exchange flag, so emptying the concept also runs
            // OnChangeConcepto, by then with the expression already empty.
            CCasillasVista::FijarTexto(L::CAS_CONCEPTO, QString());
        } else {
            // First the exemption that the new date may bring. Only if none was applied is the
            // present one examined, and it is removed when it is no longer in force and the
            // document names a ground for it.
            QString sExencion, sCondicion, sFundamento;
            if (!(pDoc->Exenta(pDoc->ExpresionAbreviada(), Texto(CAS_FECHA_DEVENGO), sExencion, sCondicion)
                  && m_liquidacion.AplicaExencion(sExencion, sCondicion))
                && !pDoc->ExencionVigente(sFundamento) && !sFundamento.isEmpty())
                m_liquidacion.ResetExencion(QString(), QString());
            // After the exemption has been settled. The bonus that results is then validated
            // against the new date, except in a second copy, and cleared if it does not hold.
            m_liquidacion.PasoBonificacionAutomatica();
            if (!bSegundaCopia) {
                QList<CTesalDoc::stError> aBonificacion;
                pDoc->ValidarBonificacion(aBonificacion);
                if (!aBonificacion.isEmpty()) {
                    MostrarErrores(aBonificacion, MB_ICONERROR);
                    m_liquidacion.LimpiarBonificacion();
                    Habilitar(IDC_BTN_BONIFICACION, true);
                }
            }
        }
    }
    // The amounts of a second copy are not worked out again; its block is just closed once more.
    if (bSegundaCopia)
        m_liquidacion.InhabilitarBloaqueAutoliquidacion();
    else
        m_liquidacion.Recalcular(3);
    // Read from the picker and not from the date just examined, so it is right on both paths: the
    // new date if it passed, the old one if it was put back.
    m_fechaDevengoAceptada = pFecha->dateTime();
    m_liquidacion.ActualizarFechaDevengo();
}

// Checks the date of the first liquidation when the focus leaves it. The save comes first so that
// the document validates what is on screen, and a hidden date has nothing to check.
void CDorsenP1View::OnKillfocusFechaLiquidacion()
{
    SalvarDatos();
    if (!Control<CDateTimeOptCtrl>(IDC_FECHA_PRIMERA)->HayFecha())
        return;
    QList<CTesalDoc::stError> aErrores;
    Documento()->ValidarFechaLiquidacionComplementaria(aErrores);
    if (aErrores.isEmpty())
        return;
    MostrarErrores(aErrores, MB_ICONINFORMATION);
    // A refused date is hidden, not replaced: being optional, it can simply go back to none.
    Control<CDateTimeOptCtrl>(IDC_FECHA_PRIMERA)->OcultarFecha();
}

// Checks the signing date and goes back to the stored one if it fails.
void CDorsenP1View::OnKillfocusFechaFirma()
{
    auto* pFecha = Control<QDateTimeEdit>(IDC_FECHA_FIRMA);
    // A stored date the picker cannot show, left as it is.
    if (FechaSinElegir(CAS_FECHA_PRESENTACION, pFecha->dateTime()))
        return;
    // Taken before SalvarDatos overwrites the stored date with the new one. If nothing was stored
    // there is no earlier date, and a refusal leaves the picker as it is.
    const QDateTime aceptada = GetDocument()->GetCasilla(CAS_FECHA_PRESENTACION, -1).isEmpty()
                                   ? pFecha->dateTime()
                                   : Str2Time(GetDocument()->GetCasilla(CAS_FECHA_PRESENTACION, -1));
    m_liquidacion.ActualizarFechaFirma();
    SalvarDatos();
    QList<CTesalDoc::stError> aErrores;
    Documento()->ValidarFechaPresentacion(aErrores);
    if (aErrores.isEmpty())
        return;
    MostrarErrores(aErrores, MB_ICONINFORMATION);
    pFecha->setDateTime(aceptada);
    // Runs a second time because the first call worked from the refused date.
    m_liquidacion.ActualizarFechaFirma();
}
