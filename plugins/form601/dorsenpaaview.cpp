/*
 * Shows, stores and prints four urban and two rural properties, driven by two tables. kPlantilla
 * places each control and names its box; kListas picks out the boxes that hold a code and says
 * which list translates it. Load and save each make two passes: plain boxes and check boxes in
 * table order, then the coded boxes in the order of kListas. That second order matters, because
 * the document has one current municipality list, which is refilled at each province and used by
 * the municipality that follows.
 */
#include "form601/dorsenpaaview.h"

#include "form601/dorsendoc.h"
#include "view/controles/botonscroll.h"
#include "view/controles/edittrans.h"

using namespace Dorsen;

namespace {

using T = stControlPagina;

// Rows are grouped by field, one row for each property: the urban blocks repeat every 100 units
// downwards (132, 232, 332, 432) and the rural ones every 64 (532, 596). Box numbers follow no
// such step, so they have to be read from here: the four urban provinces are 89, 102, 115 and 135.
// Control numbers are local to a page: 24135 is box 91 here and box 4 on page 2. A yes and its no
// are two boxes, such as 325 and 326, each moved by itself. Box 1101 exists for the first property
// alone.
const stControlPlantilla kPlantilla[] = {
    {IDC_TITULO1, T::StaticBold, {73, 12, 120, 20}, 0, 0, 0},
    {IDC_TITULO2, T::StaticBold, {73, 30, 155, 14}, 0, 0, 0},
    {IDC_CODIGO_PDF417, T::Static, {45, 70, 186, 47}, 0, 0, 0},
    {IDC_CODIGO_ANEXO, T::Edit, {399, 89, 101, 14}, kMayus | kCentro | kInhabilitado, 0, 0, "Código de la declaración"},
    {24135, T::Edit, {26, 132, 36, 12}, kMayus|kCentro|kInhabilitado, 91, 0, "S. Vía"},
    {24166, T::Edit, {26, 232, 36, 12}, kMayus|kCentro|kInhabilitado, 104, 0, "S. Vía"},
    {24190, T::Edit, {26, 332, 36, 12}, kMayus|kCentro|kInhabilitado, 117, 0, "S. Vía"},
    {24195, T::Edit, {26, 432, 36, 12}, kMayus|kCentro|kInhabilitado, 965, 0, "S. Vía"},
    {24136, T::Edit, {67, 132, 149, 12}, kMayus|kInhabilitado, 92, 0, "Nombre Vía Pública"},
    {24137, T::Edit, {67, 232, 149, 12}, kMayus|kInhabilitado, 105, 0, "Nombre Vía Pública"},
    {24193, T::Edit, {67, 332, 149, 12}, kMayus|kInhabilitado, 118, 0, "Nombre Vía Pública"},
    {24198, T::Edit, {67, 432, 149, 12}, kMayus|kInhabilitado, 966, 0, "Nombre Vía Pública"},
    {24116, T::EditNumero, {220, 132, 24, 12}, kMayus|kCentro|kInhabilitado, 93, 0, "N.º"},
    {24138, T::EditNumero, {220, 232, 24, 12}, kMayus|kCentro|kInhabilitado, 106, 0, "N.º"},
    {24196, T::EditNumero, {220, 332, 24, 12}, kMayus|kCentro|kInhabilitado, 119, 0, "N.º"},
    {24200, T::EditNumero, {220, 432, 24, 12}, kMayus|kCentro|kInhabilitado, 967, 0, "N.º"},
    {24142, T::EditNumero, {249, 132, 30, 12}, kMayus|kCentro|kInhabilitado, 920, 0, "Dup. Trip."},
    {24145, T::EditNumero, {249, 232, 30, 12}, kMayus|kCentro|kInhabilitado, 921, 0, "Dup. Trip."},
    {24147, T::EditNumero, {249, 332, 30, 12}, kMayus|kCentro|kInhabilitado, 922, 0, "Dup. Trip."},
    {24150, T::EditNumero, {249, 432, 30, 12}, kMayus|kCentro|kInhabilitado, 923, 0, "Dup. Trip."},
    {24119, T::Edit, {291, 132, 20, 12}, kMayus|kCentro|kInhabilitado, 95, 0, "Esc."},
    {24172, T::Edit, {291, 232, 20, 12}, kMayus|kCentro|kInhabilitado, 108, 0, "Esc."},
    {24203, T::Edit, {291, 332, 20, 12}, kMayus|kCentro|kInhabilitado, 121, 0, "Esc."},
    {24202, T::EditNumero, {291, 432, 20, 12}, kMayus|kCentro|kInhabilitado, 968, 0, "Esc."},
    {24120, T::Edit, {316, 132, 20, 12}, kMayus|kCentro|kInhabilitado, 96, 0, "Piso"},
    {24173, T::Edit, {319, 232, 20, 12}, kMayus|kCentro|kInhabilitado, 109, 0, "Piso"},
    {24206, T::Edit, {319, 332, 20, 12}, kMayus|kCentro|kInhabilitado, 122, 0, "Piso"},
    {24205, T::EditNumero, {319, 432, 20, 12}, kMayus|kCentro|kInhabilitado, 969, 0, "Piso"},
    {24121, T::Edit, {341, 132, 22, 12}, kMayus|kCentro|kInhabilitado, 97, 0, "Puerta"},
    {24174, T::Edit, {346, 232, 22, 12}, kMayus|kCentro|kInhabilitado, 110, 0, "Puerta"},
    {24209, T::Edit, {346, 332, 22, 12}, kMayus|kCentro|kInhabilitado, 123, 0, "Puerta"},
    {24208, T::EditNumero, {346, 432, 22, 12}, kMayus|kCentro|kInhabilitado, 970, 0, "Puerta"},
    {24118, T::EditNumero, {372, 132, 30, 12}, kMayus|kCentro|kInhabilitado, 924, 0, "N.º Local"},
    {24154, T::EditNumero, {380, 232, 30, 12}, kMayus|kCentro|kInhabilitado, 925, 0, "N.º Local"},
    {24156, T::EditNumero, {380, 332, 30, 12}, kMayus|kCentro|kInhabilitado, 926, 0, "N.º Local"},
    {24159, T::EditNumero, {380, 432, 30, 12}, kMayus|kCentro|kInhabilitado, 927, 0, "N.º Local"},
    {24115, T::Edit, {26, 150, 100, 12}, kMayus|kInhabilitado, 89, 0, "Provincia"},
    {24129, T::Edit, {26, 250, 100, 12}, kMayus|kInhabilitado, 102, 0, "Provincia"},
    {24184, T::Edit, {26, 350, 100, 12}, kMayus|kInhabilitado, 115, 0, "Provincia"},
    {24222, T::Edit, {26, 450, 100, 12}, kMayus|kInhabilitado, 135, 0, "Provincia"},
    {24134, T::Edit, {131, 150, 115, 12}, kMayus|kInhabilitado, 90, 0, "Municipio"},
    {24130, T::Edit, {131, 250, 115, 12}, kMayus|kInhabilitado, 103, 0, "Municipio"},
    {24187, T::Edit, {131, 350, 115, 12}, kMayus|kInhabilitado, 116, 0, "Municipio"},
    {24225, T::Edit, {131, 450, 115, 12}, kMayus|kInhabilitado, 134, 0, "Municipio"},
    {24122, T::EditNumero, {250, 150, 45, 12}, kMayus|kCentro|kInhabilitado, 98, 0, "Código Postal"},
    {24175, T::EditNumero, {250, 250, 45, 12}, kMayus|kCentro|kInhabilitado, 111, 0, "Código Postal"},
    {24212, T::EditNumero, {250, 350, 45, 12}, kMayus|kCentro|kInhabilitado, 124, 0, "Código Postal"},
    {24211, T::EditNumero, {250, 450, 45, 12}, kMayus|kCentro|kInhabilitado, 971, 0, "Código Postal"},
    {24435, T::Edit, {301, 150, 110, 12}, kMayus|kInhabilitado, 140, 0, "Tipo de inmueble"},
    {24436, T::Edit, {304, 250, 110, 12}, kMayus|kInhabilitado, 141, 0, "Tipo de inmueble"},
    {24437, T::Edit, {304, 350, 110, 12}, kMayus|kInhabilitado, 142, 0, "Tipo de inmueble"},
    {24438, T::Edit, {304, 450, 110, 12}, kMayus|kInhabilitado, 143, 0, "Tipo de inmueble"},
    {24165, T::EditDecimal, {26, 168, 62, 12}, kMayus|kInhabilitado, 928, 0, "Superf. Const."},
    {24179, T::EditDecimal, {26, 268, 62, 12}, kMayus|kInhabilitado, 929, 0, "Superf. Const."},
    {24186, T::EditDecimal, {26, 368, 62, 12}, kMayus|kInhabilitado, 930, 0, "Superf. Const."},
    {24217, T::EditDecimal, {26, 468, 62, 12}, kMayus|kInhabilitado, 931, 0, "Superf. Const."},
    {24162, T::EditNumero, {92, 168, 35, 12}, kMayus|kCentro|kInhabilitado, 932, 0, "Año const."},
    {24181, T::EditNumero, {92, 268, 35, 12}, kMayus|kCentro|kInhabilitado, 933, 0, "Año const."},
    {24189, T::EditNumero, {92, 368, 35, 12}, kMayus|kCentro|kInhabilitado, 934, 0, "Año const."},
    {24221, T::EditNumero, {92, 468, 35, 12}, kMayus|kCentro|kInhabilitado, 935, 0, "Año const."},
    {24168, T::Edit, {136, 168, 35, 12}, kMayus|kInhabilitado, 961, 0, "Sit. Edif."},
    {24183, T::Edit, {136, 268, 35, 12}, kMayus|kInhabilitado, 962, 0, "Sit. Edif."},
    {24192, T::Edit, {136, 368, 35, 12}, kMayus|kInhabilitado, 963, 0, "Sit. Edif."},
    {24214, T::Edit, {136, 468, 35, 12}, kMayus|kInhabilitado, 964, 0, "Sit. Edif."},
    {24447, T::Edit, {175, 168, 140, 12}, kMayus|kInhabilitado, 136, 0, "Número de referencia Catastral"},
    {24448, T::Edit, {175, 268, 140, 12}, kMayus|kInhabilitado, 137, 0, "Número de referencia Catastral"},
    {24449, T::Edit, {175, 368, 140, 12}, kMayus|kInhabilitado, 138, 0, "Número de referencia Catastral"},
    {24450, T::Edit, {175, 468, 140, 12}, kMayus|kInhabilitado, 139, 0, "Número de referencia Catastral"},
    {24123, T::EditDecimal, {319, 168, 62, 12}, kMayus|kDerecha|kInhabilitado, 99, 0, "Porcentaje de transmisión"},
    {24176, T::EditDecimal, {319, 268, 62, 12}, kMayus|kDerecha|kInhabilitado, 112, 0, "Porcentaje de transmisión"},
    {24215, T::EditDecimal, {319, 368, 62, 12}, kMayus|kDerecha|kInhabilitado, 125, 0, "Porcentaje de transmisión"},
    {24219, T::Edit, {319, 468, 62, 12}, kMayus|kDerecha|kInhabilitado, 936, 0, "Porcentaje de transmisión"},
    {24527, T::Casilla, {26, 188, 8, 8}, kInhabilitado, 325, 0, "Arrendamiento SÍ"},
    {24528, T::Casilla, {26, 288, 8, 8}, kInhabilitado, 327, 0, "Arrendamiento SÍ"},
    {24529, T::Casilla, {26, 388, 8, 8}, kInhabilitado, 329, 0, "Arrendamiento SÍ"},
    {24570, T::Casilla, {26, 488, 8, 8}, kInhabilitado, 972, 0, "Arrendamiento SÍ"},
    {24246, T::Casilla, {100, 188, 8, 8}, kInhabilitado, 326, 0, "NO"},
    {24248, T::Casilla, {100, 288, 8, 8}, kInhabilitado, 328, 0, "NO"},
    {24250, T::Casilla, {100, 388, 8, 8}, kInhabilitado, 330, 0, "NO"},
    {24571, T::Casilla, {100, 488, 8, 8}, kInhabilitado, 973, 0, "NO"},
    {24126, T::EditNumero, {136, 186, 35, 12}, kMayus|kCentro|kInhabilitado, 937, 0, "Año del contrato"},
    {24128, T::EditNumero, {136, 286, 35, 12}, kMayus|kCentro|kInhabilitado, 938, 0, "Año del contrato"},
    {24133, T::EditNumero, {136, 386, 35, 12}, kMayus|kCentro|kInhabilitado, 939, 0, "Año del contrato"},
    {24140, T::EditNumero, {136, 486, 35, 12}, kMayus|kCentro|kInhabilitado, 940, 0, "Año del contrato"},
    {24558, T::Casilla, {196, 188, 8, 8}, kInhabilitado, 941, 0, "V.P.O. SÍ"},
    {24562, T::Casilla, {196, 288, 8, 8}, kInhabilitado, 942, 0, "V.P.O. SÍ"},
    {24566, T::Casilla, {196, 388, 8, 8}, kInhabilitado, 943, 0, "V.P.O. SÍ"},
    {24572, T::Casilla, {196, 488, 8, 8}, kInhabilitado, 944, 0, "V.P.O. SÍ"},
    {24559, T::Casilla, {247, 188, 8, 8}, kInhabilitado, 945, 0, "NO"},
    {24563, T::Casilla, {247, 288, 8, 8}, kInhabilitado, 946, 0, "NO"},
    {24567, T::Casilla, {247, 388, 8, 8}, kInhabilitado, 947, 0, "NO"},
    {24573, T::Casilla, {247, 488, 8, 8}, kInhabilitado, 948, 0, "NO"},
    {24560, T::Casilla, {282, 188, 8, 8}, kInhabilitado, 949, 0, "Descalificado SÍ"},
    {24564, T::Casilla, {282, 288, 8, 8}, kInhabilitado, 950, 0, "Descalificado SÍ"},
    {24568, T::Casilla, {282, 388, 8, 8}, kInhabilitado, 951, 0, "Descalificado SÍ"},
    {24574, T::Casilla, {282, 488, 8, 8}, kInhabilitado, 952, 0, "Descalificado SÍ"},
    {24561, T::Casilla, {352, 188, 8, 8}, kInhabilitado, 953, 0, "NO"},
    {24565, T::Casilla, {352, 288, 8, 8}, kInhabilitado, 954, 0, "NO"},
    {24569, T::Casilla, {352, 388, 8, 8}, kInhabilitado, 955, 0, "NO"},
    {24575, T::Casilla, {352, 488, 8, 8}, kInhabilitado, 956, 0, "NO"},
    {24546, T::EditDecimal, {26, 204, 76, 12}, kMayus|kDerecha|kInhabilitado, 957, 0, "Precio máximo venta"},
    {24547, T::EditDecimal, {26, 304, 76, 12}, kMayus|kDerecha|kInhabilitado, 958, 0, "Precio máximo venta"},
    {24548, T::EditDecimal, {26, 404, 76, 12}, kMayus|kDerecha|kInhabilitado, 959, 0, "Precio máximo venta"},
    {24549, T::EditDecimal, {26, 504, 76, 12}, kMayus|kDerecha|kInhabilitado, 960, 0, "Precio máximo venta"},
    {24451, T::Edit, {107, 204, 74, 12}, kMayus|kDerecha|kInhabilitado, 144, 0, "Valor declarado"},
    {24452, T::Edit, {107, 304, 74, 12}, kMayus|kDerecha|kInhabilitado, 145, 0, "Valor declarado"},
    {24453, T::Edit, {107, 404, 74, 12}, kMayus|kDerecha|kInhabilitado, 146, 0, "Valor declarado"},
    {24454, T::Edit, {107, 504, 74, 12}, kMayus|kDerecha|kInhabilitado, 147, 0, "Valor declarado"},
    {23586, T::Casilla, {186, 206, 8, 8}, kInhabilitado, 1101, 0, "Vivienda Habitual"},
    {24339, T::Edit, {26, 532, 100, 12}, kMayus|kInhabilitado, 152, 0, "Provincia"},
    {24358, T::Edit, {26, 596, 100, 12}, kMayus|kInhabilitado, 160, 0, "Provincia"},
    {24376, T::Edit, {131, 532, 130, 12}, kMayus|kInhabilitado, 153, 0, "Municipio"},
    {24379, T::Edit, {131, 596, 130, 12}, kMayus|kInhabilitado, 161, 0, "Municipio"},
    {24345, T::Edit, {266, 532, 120, 12}, kMayus|kInhabilitado, 974, 0, "Paraje o Sitio"},
    {24366, T::Edit, {266, 596, 120, 12}, kMayus|kInhabilitado, 975, 0, "Paraje o Sitio"},
    {24343, T::Edit, {26, 550, 35, 12}, kMayus|kCentro|kInhabilitado, 155, 0, "Polígono"},
    {24364, T::Edit, {26, 614, 35, 12}, kMayus|kCentro|kInhabilitado, 163, 0, "Polígono"},
    {24346, T::Edit, {66, 550, 35, 12}, kMayus|kCentro|kInhabilitado, 156, 0, "Parcela"},
    {24367, T::Edit, {66, 614, 35, 12}, kMayus|kCentro|kInhabilitado, 164, 0, "Parcela"},
    {24354, T::Edit, {106, 550, 38, 12}, kMayus|kCentro|kInhabilitado, 976, 0, "Subparcela"},
    {24375, T::Edit, {106, 614, 38, 12}, kMayus|kCentro|kInhabilitado, 977, 0, "Subparcela"},
    {24348, T::Edit, {350, 550, 70, 12}, kMayus|kInhabilitado, 978, 0, "Tipo de Ganadería"},
    {24369, T::Edit, {350, 614, 70, 12}, kMayus|kInhabilitado, 991, 0, "Tipo de Ganadería"},
    {24352, T::Edit, {26, 568, 100, 12}, kMayus|kInhabilitado, 158, 0, "Tipo de cultivo / aprovechamiento"},
    {24373, T::Edit, {26, 632, 100, 12}, kMayus|kInhabilitado, 166, 0, "Tipo de cultivo / aprovechamiento"},
    {24360, T::Edit, {432, 550, 41, 12}, kMayus|kInhabilitado, 979, 0, "Otros"},
    {24378, T::Edit, {432, 614, 41, 12}, kMayus|kInhabilitado, 980, 0, "Otros"},
    {24363, T::Edit, {132, 568, 72, 12}, kMayus|kInhabilitado, 981, 0, "Tipo de bienes"},
    {24381, T::Edit, {132, 632, 72, 12}, kMayus|kInhabilitado, 982, 0, "Tipo de bienes"},
    {24351, T::Edit, {209, 568, 47, 12}, kMayus|kInhabilitado, 983, 0, "Sist. Explot"},
    {24372, T::Edit, {209, 632, 47, 12}, kMayus|kInhabilitado, 984, 0, "Sist. Explot"},
    {24341, T::Edit, {260, 568, 140, 12}, kMayus|kInhabilitado, 154, 0, "Número de referencia Catastral"},
    {24361, T::Edit, {260, 632, 140, 12}, kMayus|kInhabilitado, 162, 0, "Número de referencia Catastral"},
    {24224, T::Edit, {391, 532, 50, 12}, kMayus|kDerecha|kInhabilitado, 985, 0, "Porcentaje de transmisión"},
    {24227, T::Edit, {391, 596, 50, 12}, kMayus|kDerecha|kInhabilitado, 986, 0, "Porcentaje de transmisión"},
    {24349, T::EditDecimal, {152, 550, 62, 12}, kMayus|kDerecha|kInhabilitado, 157, 0, "Ha"},
    {24370, T::EditDecimal, {152, 614, 62, 12}, kMayus|kDerecha|kInhabilitado, 165, 0, "Ha"},
    {24229, T::EditDecimal, {218, 550, 62, 12}, kMayus|kDerecha|kInhabilitado, 987, 0, "áreas"},
    {24233, T::EditDecimal, {218, 614, 62, 12}, kMayus|kDerecha|kInhabilitado, 988, 0, "áreas"},
    {24231, T::EditDecimal, {284, 550, 62, 12}, kMayus|kDerecha|kInhabilitado, 989, 0, "ca"},
    {24235, T::EditDecimal, {284, 614, 62, 12}, kMayus|kDerecha|kInhabilitado, 990, 0, "ca"},
    {24355, T::EditDecimal, {405, 568, 79, 12}, kMayus|kDerecha|kInhabilitado, 159, 0, "Valor declarado"},
    {24382, T::EditDecimal, {405, 632, 79, 12}, kMayus|kDerecha|kInhabilitado, 167, 0, "Valor declarado"},
    {0, T::Bloque, {20, 125, 476, 93}, 0, 0, 0, "BIEN INMUEBLE DE NATURALEZA URBANA"},
    {0, T::Bloque, {20, 225, 476, 93}, 0, 0, 0, "BIEN INMUEBLE DE NATURALEZA URBANA"},
    {0, T::Bloque, {20, 325, 476, 93}, 0, 0, 0, "BIEN INMUEBLE DE NATURALEZA URBANA"},
    {0, T::Bloque, {20, 425, 476, 93}, 0, 0, 0, "BIEN INMUEBLE DE NATURALEZA URBANA"},
    {0, T::Bloque, {20, 525, 476, 57}, 0, 0, 0, "BIEN INMUEBLE DE NATURALEZA RUSTICA"},
    {0, T::Bloque, {20, 589, 476, 57}, 0, 0, 0, "BIEN INMUEBLE DE NATURALEZA RUSTICA"},
};

// Built from the table above and therefore defined after it, since initialisation within a unit
// follows the order of definition.
const QList<stControlPagina> kControles = Declaracion(kPlantilla);

// The code lists of the coded boxes.
enum class Lista { Provincias, Municipios, TiposBien, ClcComun, Clc, Gan, Otr, Exp };

// Ties a coded box to its lists. A box named here is skipped by the first pass of both CargarDatos
// and SalvarDatos, so one entry is enough to move it from plain to coded handling.
struct stCasillaLista
{
    // Must be the box of an edit control in kPlantilla, because the result of Edit() is
    // dereferenced unchecked.
    int nCasilla;
    // The list that turns the stored code into the name shown. Provincias here also triggers the
    // refill of the municipality list, on save as well as on load.
    Lista carga;
    // The list that turns the shown name back into a code. It differs from the load list for boxes
    // 158 and 166 alone.
    Lista salvado;
};
// In load order: each province before its municipality.
constexpr stCasillaLista kListas[] = {
    {89, Lista::Provincias, Lista::Provincias},   {90, Lista::Municipios, Lista::Municipios},
    {102, Lista::Provincias, Lista::Provincias},  {103, Lista::Municipios, Lista::Municipios},
    {115, Lista::Provincias, Lista::Provincias},  {116, Lista::Municipios, Lista::Municipios},
    {135, Lista::Provincias, Lista::Provincias},  {134, Lista::Municipios, Lista::Municipios},
    {152, Lista::Provincias, Lista::Provincias},  {153, Lista::Municipios, Lista::Municipios},
    {160, Lista::Provincias, Lista::Provincias},  {161, Lista::Municipios, Lista::Municipios},
    {140, Lista::TiposBien, Lista::TiposBien},    {141, Lista::TiposBien, Lista::TiposBien},
    {142, Lista::TiposBien, Lista::TiposBien},    {143, Lista::TiposBien, Lista::TiposBien},
    {981, Lista::TiposBien, Lista::TiposBien},    {982, Lista::TiposBien, Lista::TiposBien},
    // The kind of cultivation shows through the shared list and is stored
    // through the form's own.
    {158, Lista::ClcComun, Lista::Clc},           {166, Lista::ClcComun, Lista::Clc},
    {978, Lista::Gan, Lista::Gan},                {991, Lista::Gan, Lista::Gan},
    {979, Lista::Otr, Lista::Otr},                {980, Lista::Otr, Lista::Otr},
    {983, Lista::Exp, Lista::Exp},                {984, Lista::Exp, Lista::Exp},
};

// Gives codes first and names second, the order CargarControlCasilla and SalvarControlCasilla take
// them in. The pair holds references, not copies, so it must not outlive the document. For
// Municipios the answer depends on the last call of IniMunicipios, so callers ask again for each
// box and do not keep an earlier pair.
std::pair<const QStringList&, const QStringList&> Listas(const CDorsenDoc& doc, Lista lista)
{
    switch (lista) {
    case Lista::Provincias:
        return {doc.GetCodProvincias(), doc.GetNomProvincias()};
    case Lista::Municipios:
        return {doc.GetCodMunicipios(), doc.GetNomMunicipios()};
    case Lista::TiposBien:
        return {doc.m_CodTiposBien, doc.m_DescTiposBien};
    case Lista::ClcComun:
        return {doc.GetCodCLC(), doc.GetNomCLC()};
    case Lista::Clc:
        return {doc.m_CodCLC, doc.m_DescCLC};
    case Lista::Gan:
        return {doc.m_CodGAN, doc.m_DescGAN};
    case Lista::Otr:
        return {doc.m_CodOTR, doc.m_DescOTR};
    case Lista::Exp:
        // Leaves the switch for the return below it, so that each path through the function
        // returns a pair; a value outside the enumeration would end there too.
        break;
    }
    return {doc.m_CodEXP, doc.m_DescEXP};
}

// Separates the boxes of the form from the page's furniture: titles, barcode, annex code and
// frames have box 0. The test also means that box 0 itself, a real box on page 2, could not be
// shown through this table.
bool EsCasillaDeDatos(const stControlPlantilla& c)
{
    return c.nCasilla > 0;
}

} // namespace

const QList<stControlPagina>& CDorsenPAAView::Controles()
{
    return kControles;
}

// Hands over the template and not kControles; the constructor of CVistaAnexoDorsen takes it from
// there.
CDorsenPAAView::CDorsenPAAView(CDorsenDoc* pDoc)
    : CVistaAnexoDorsen(pDoc, kPlantilla)
{
}

// Fills the page in two passes and then the heading. The first pass can follow kPlantilla because
// its boxes do not depend on one another; the second has to follow kListas, where the place of a
// row decides which province a municipality is looked up in.
bool CDorsenPAAView::CargarDatos()
{
    if (!CTesalView::CargarDatos())
        return false;
    CDorsenDoc* pDoc = Documento();
    for (const stControlPlantilla& c : kPlantilla) {
        if (!EsCasillaDeDatos(c))
            continue;
        // The class of the control chooses the path: a null result means it is not a check box,
        // and the box goes on to the edit branch. There a box found in kListas matches neither
        // condition and is left for the second loop, where it is loaded with its lists.
        if (auto* pCasilla = Control<CScrollButton>(c.nId))
            CargarControlCasilla(*pCasilla, c.nCasilla);
        else if (std::none_of(std::begin(kListas), std::end(kListas),
                              [&c](const stCasillaLista& l) { return l.nCasilla == c.nCasilla; }))
            CargarControlCasilla(*Edit(c.nCasilla), c.nCasilla);
    }
    // Numbers do not give the order: for the fourth urban property province 135 comes before
    // municipality 134. Sorting the table by box would look up 134 in the list of another
    // property's province.
    for (const stCasillaLista& l : kListas) {
        // Fetched inside the loop, after the previous row may have refilled the municipality list.
        const auto [aCodigos, aNombres] = Listas(*pDoc, l.carga);
        CargarControlCasilla(*Edit(l.nCasilla), l.nCasilla, aCodigos, aNombres);
        // Example: box 89 is loaded, the list is refilled from its text, and box 90 is looked up
        // in it; box 102 then replaces the list for 103. The text is read from the control, so the
        // refill has to follow the load of the province. When the loop ends, the document is left
        // with the list made for box 160.
        if (l.carga == Lista::Provincias)
            pDoc->IniMunicipios(Edit(l.nCasilla)->ObtenerCadena(), false);
    }
    // Called here because the base load above is CTesalView's own; the heading has no boxes in the
    // first two passes.
    CargarCabecera();
    return true;
}

// Mirrors the two passes of CargarDatos, with two differences: coded boxes use the save list, and
// an empty coded box is not written. Plain boxes and check boxes are written whatever they hold,
// so an empty plain box does reach the document.
bool CDorsenPAAView::SalvarDatos()
{
    if (!CTesalView::SalvarDatos())
        return false;
    CDorsenDoc* pDoc = Documento();
    for (const stControlPlantilla& c : kPlantilla) {
        if (!EsCasillaDeDatos(c))
            continue;
        // The same split as on load has to hold here: a coded box written by this pass would be
        // stored without being translated by its lists.
        if (auto* pCasilla = Control<CScrollButton>(c.nId))
            SalvarControlCasilla(*pCasilla, c.nCasilla);
        else if (std::none_of(std::begin(kListas), std::end(kListas),
                              [&c](const stCasillaLista& l) { return l.nCasilla == c.nCasilla; }))
            SalvarControlCasilla(*Edit(c.nCasilla), c.nCasilla);
    }
    for (const stCasillaLista& l : kListas) {
        // Runs before the lists are fetched and before the test for an empty box, so the refill
        // happens for each province, even a blank one. It is needed although the load did the
        // same, because the document's list stands at whichever province was used last. As on
        // load, it tests the load list, which for provinces is the same as the save list.
        if (l.carga == Lista::Provincias)
            pDoc->IniMunicipios(Edit(l.nCasilla)->ObtenerCadena(), false);
        // A code its list has no name for shows empty: it is kept as stored.
        const auto [aCodigos, aNombres] = Listas(*pDoc, l.salvado);
        // The test is on the shown text, so a coded box left blank leaves the document's value as
        // it was. Without it, a code missing from its list would be overwritten with nothing by
        // merely opening and saving the page.
        if (Edit(l.nCasilla)->ObtenerCadena().isEmpty())
            continue;
        // For most boxes this undoes the lookup of the load with the same pair. Box 158 is the
        // other case: it was shown through GetCodCLC and GetNomCLC and is stored through m_CodCLC
        // and m_DescCLC, so the code written may differ from the one read.
        SalvarControlCasilla(*Edit(l.nCasilla), l.nCasilla, aCodigos, aNombres);
    }
    return true;
}

// Takes the order of kPlantilla, unlike the load, so coded boxes are not set apart: the first four
// are 24135, 24166, 24190 and 24195, the street type of each urban property. Check boxes are
// included.
QList<int> CDorsenPAAView::ControlesImpresion() const
{
    QList<int> aControles;
    for (const stControlPlantilla& c : kPlantilla)
        if (EsCasillaDeDatos(c))
            aControles << c.nId;
    return aControles;
}
