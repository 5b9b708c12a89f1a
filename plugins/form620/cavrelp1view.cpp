/*
 * Builds the form page that declares the transfer of a vehicle, boat or aircraft: office and
 * accrual date, buyer, seller, technical data, liquidation, presenter and signature. Constant
 * tables describe the controls, and the methods walk them to create, limit, enable, explain,
 * validate and print the fields. Loading copies the document's numbered boxes into the controls,
 * turning codes into names through the document's lists, and saving makes the reverse trip. The
 * transport type kept in the document and the marks for vehicle, boat, aircraft, exempt and not
 * subject decide which blocks can be edited. Order matters throughout: dates, provinces, brands
 * and marks must be in place before the fields that depend on them.
 */
#include "form620/cavrelp1view.h"

#include "form620/cavreldoc.h"
#include "document/textosdoc.h"
#include "form620/constantescavrel.h"
#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"
#include "foundation/textos.h"
#include "view/controles/botonscroll.h"
#include "view/controles/editnumber.h"
#include "view/controles/edittrans.h"
#include "view/controles/fecha.h"
#include "view/controles/imagenesboton.h"
#include "view/controles/statictrans.h"
#include "view/fuentes.h"
#include "view/impresion/marcasimpresion.h"

#include <QPainter>

using namespace Cavrel;

namespace {

using C = CCavrelP1View;
using T = stControlPagina;

// How the template creates a control: enabled, disabled (filled by the
// program or enabled by the page's modes) or hidden (never shown).
enum class Estado { Activo, Inactivo, Oculto };
enum class Alineacion { Izquierda, Centro, Derecha };

// One row of the page's layout: control, box, kind, rectangle in the
// template's dialog units, caption, length limit and template state. The
// fields filled from the code lists (type, brand, model, maker, legal
// basis) take no limit: a shown name cut short would no longer be found in
// its list, and the lists' names are longer than the fields' boxes.
struct stControlP1
{
    int nId;
    // Not a unique key: 0 is shared by titles, buttons, the office and the last four characters of
    // the territorial code.
    int nCasilla;
    T::Tipo tipo;
    int x, y, cx, cy;
    // UTF-8 text, since captions carry accents; DeclaracionPagina converts it with fromUtf8.
    const char* sRotulo = "";
    // Applied by the constructor to line edits alone; on other kinds of control the number has no
    // effect.
    int nLimite = 0;
    // Rows that leave the state out start disabled, so a field open from the beginning needs an
    // explicit A.
    Estado estado = Estado::Inactivo;
    Alineacion alineacion = Alineacion::Izquierda;
};

// One-letter names keep each row of the table on one line; they combine as in "0, I, CEN", a
// disabled and centred field without limit.
constexpr Estado A = Estado::Activo;
constexpr Estado I = Estado::Inactivo;
constexpr Estado O = Estado::Oculto;
constexpr Alineacion CEN = Alineacion::Centro;
constexpr Alineacion DER = Alineacion::Derecha;

// Single source for the page's layout, read twice: DeclaracionPagina takes identifier, box, kind,
// rectangle, caption and hidden flag, and the constructor takes limit, alignment and enabled
// state. For example, the IDC_BASTIDOR row gives box 60, a 134 by 12 rectangle at 361, 392, at
// most 21 characters, and the default disabled state. Moving a row may also call for moving its
// frame in kBloques, which holds separate coordinates.
const stControlP1 kControles[] = {
    // Header, office and accrual date.
    {C::IDC_TITULO_1, 0, T::StaticBold, 73, 10, 120, 20, "", 0, A},
    {C::IDC_TITULO_2, 0, T::StaticBold, 73, 30, 155, 14, "", 0, A},
    {C::IDC_TEXTO_LOPD, 0, T::StaticBold, 40, 80, 463, 41, "", 0, A},
    {C::IDC_OFICINA, 0, T::Edit, 123, 64, 290, 12, "Oficina liquidadora"},
    {C::IDC_CODTERR_1, 1, T::Edit, 433, 65, 12, 12, "Código", 0, I, CEN},
    {C::IDC_CODTERR_2, 0, T::Edit, 446, 65, 12, 12, "", 0, I, CEN},
    {C::IDC_CODTERR_3, 0, T::Edit, 459, 65, 12, 12, "", 0, I, CEN},
    {C::IDC_CODTERR_4, 0, T::Edit, 472, 65, 12, 12, "", 0, I, CEN},
    {C::IDC_CODTERR_5, 0, T::Edit, 485, 65, 12, 12, "", 0, I, CEN},
    {C::IDC_AYUDA_OFICINA, 0, T::BotonImagen, 416, 64, 12, 11, "", 0, A},
    {C::IDC_CODIGO_PDF417, 0, T::Static, 66, 169, 235, 49, "", 0, A},
    {C::IDC_CODIGO_BARRAS, 0, T::Static, 311, 188, 185, 24, "", 0, A},
    {C::IDC_CODIGO_DECLARACION, 0, T::StaticBold, 311, 212, 185, 10, "", 0, A, CEN},
    {C::IDC_DIA_DEVENGO, 2, T::Edit, 349, 171, 21, 12, "Día", 0, I, CEN},
    {C::IDC_MES_DEVENGO, 3, T::Edit, 397, 171, 21, 12, "Mes", 0, I, CEN},
    {C::IDC_ANIO_DEVENGO, 4, T::Edit, 447, 171, 32, 12, "Año", 0, I, CEN},
    {C::IDC_FECHA_DEVENGO, 5, T::Fecha, 481, 170, 13, 11, "", 0, A},
    // Buyer.
    {C::IDC_AYUDA_COMPRADOR, 0, T::BotonImagen, 40, 240, 12, 11, "", 0, A},
    {C::IDC_INTERV_COMPRADOR, 0, T::BotonImagen, 115, 239, 12, 11, "", 0, A},
    {C::IDC_NIF_COMPRADOR, 10, T::Edit, 65, 240, 50, 12, "NIF"},
    {C::IDC_APELLIDO1_COMPRADOR, 11, T::Edit, 129, 240, 121, 12, "Apellido 1 o razón social"},
    {C::IDC_APELLIDO2_COMPRADOR, 12, T::Edit, 254, 240, 119, 12, "Apellido 2"},
    {C::IDC_NOMBRE_COMPRADOR, 13, T::Edit, 377, 240, 118, 12, "Nombre"},
    {C::IDC_SIGLAS_COMPRADOR, 14, T::Edit, 65, 259, 34, 12, "Vía"},
    {C::IDC_VIA_COMPRADOR, 15, T::Edit, 103, 259, 230, 12, "Nombre de la vía pública"},
    {C::IDC_NUMERO_COMPRADOR, 16, T::EditNumero, 338, 259, 21, 12, "Núm."},
    {C::IDC_ESCALERA_COMPRADOR, 17, T::Edit, 370, 259, 16, 12, "Esc."},
    {C::IDC_PISO_COMPRADOR, 18, T::Edit, 398, 259, 16, 12, "Piso"},
    {C::IDC_PUERTA_COMPRADOR, 19, T::Edit, 426, 259, 16, 12, "Pta."},
    {C::IDC_TELEFONO_COMPRADOR, 20, T::EditNumero, 452, 259, 43, 12, "Teléfono"},
    {C::IDC_PROVINCIA_COMPRADOR, 21, T::Edit, 65, 277, 127, 12, "Provincia"},
    {C::IDC_MUNICIPIO_COMPRADOR, 22, T::Edit, 197, 277, 249, 12, "Municipio"},
    {C::IDC_CP_COMPRADOR, 23, T::EditNumero, 450, 277, 45, 12, "C. postal"},
    {C::IDC_PORCENTAJE_TRANSMISION, 24, T::EditDecimal, 488, 504, 12, 12, "", 0, O, DER},
    // Seller.
    {C::IDC_AYUDA_VENDEDOR, 0, T::BotonImagen, 40, 305, 12, 11, "", 0, A},
    {C::IDC_INTERV_VENDEDOR, 0, T::BotonImagen, 116, 304, 12, 11, "", 0, A},
    {C::IDC_NIF_VENDEDOR, 30, T::Edit, 65, 305, 50, 12, "NIF"},
    {C::IDC_APELLIDO1_VENDEDOR, 31, T::Edit, 129, 305, 120, 12, "Apellido 1 o razón social"},
    {C::IDC_APELLIDO2_VENDEDOR, 32, T::Edit, 254, 305, 120, 12, "Apellido 2"},
    {C::IDC_NOMBRE_VENDEDOR, 33, T::Edit, 378, 305, 117, 12, "Nombre"},
    {C::IDC_SIGLAS_VENDEDOR, 34, T::Edit, 65, 324, 33, 12, "Vía"},
    {C::IDC_VIA_VENDEDOR, 35, T::Edit, 103, 324, 230, 12, "Nombre de la vía pública"},
    {C::IDC_NUMERO_VENDEDOR, 36, T::EditNumero, 338, 324, 21, 12, "Núm."},
    {C::IDC_ESCALERA_VENDEDOR, 37, T::Edit, 370, 324, 16, 12, "Esc."},
    {C::IDC_PISO_VENDEDOR, 38, T::Edit, 398, 324, 16, 12, "Piso"},
    {C::IDC_PUERTA_VENDEDOR, 39, T::Edit, 426, 324, 16, 12, "Pta."},
    {C::IDC_TELEFONO_VENDEDOR, 40, T::EditNumero, 452, 324, 43, 12, "Teléfono"},
    {C::IDC_PROVINCIA_VENDEDOR, 41, T::Edit, 65, 343, 125, 12, "Provincia"},
    {C::IDC_MUNICIPIO_VENDEDOR, 42, T::Edit, 196, 343, 249, 12, "Municipio"},
    {C::IDC_CP_VENDEDOR, 43, T::EditNumero, 448, 343, 47, 12, "C. postal"},
    // Technical characteristics.
    {C::IDC_AYUDA_CARACTERISTICAS, 0, T::BotonImagen, 125, 361, 12, 11, "", 0, A},
    {C::IDC_VEHICULO, 50, T::Opcion, 59, 375, 8, 8, "", 0, A},
    {C::IDC_BARCO, 51, T::Opcion, 59, 411, 8, 8, "", 0, A},
    {C::IDC_AERONAVE, 52, T::Opcion, 59, 452, 8, 8, "", 0, A},
    {C::IDC_TIPO, 53, T::Edit, 85, 373, 204, 12, "Tipo"},
    {C::IDC_MARCA, 54, T::Edit, 293, 373, 70, 12, "Marca"},
    {C::IDC_MODELO, 55, T::Edit, 367, 373, 128, 12, "Modelo"},
    {C::IDC_POTENCIA, 56, T::EditDecimal, 85, 392, 128, 12, "Potencia"},
    {C::IDC_GASOLINA, 57, T::Casilla, 219, 388, 8, 8, "Gasolina"},
    {C::IDC_DIESEL, 58, T::Casilla, 219, 397, 8, 8, "Diésel"},
    {C::IDC_CILINDRADA, 59, T::EditDecimal, 295, 392, 62, 12, "Cilindrada"},
    {C::IDC_BASTIDOR, 60, T::Edit, 361, 392, 134, 12, "Nº de bastidor", 21},
    // A boat's names, hull and fuel on one row, its measures and power on
    // the next.
    {C::IDC_FABRICANTE_BARCO, 61, T::Edit, 85, 412, 100, 12, "Fabricante"},
    {C::IDC_MODELO_BARCO, 62, T::Edit, 189, 412, 150, 12, "Modelo"},
    {C::IDC_CASCO, 65, T::Edit, 343, 412, 48, 12, "Casco", 6},
    {C::IDC_GASOLINA_BARCO, 66, T::Casilla, 398, 408, 8, 8, "Gasolina"},
    {C::IDC_DIESEL_BARCO, 67, T::Casilla, 398, 417, 8, 8, "Diésel"},
    {C::IDC_ESLORA, 63, T::EditDecimal, 85, 432, 62, 12, "Eslora"},
    {C::IDC_MANGA, 64, T::EditDecimal, 151, 432, 62, 12, "Manga"},
    {C::IDC_POTENCIA_BARCO, 68, T::EditDecimal, 217, 432, 62, 12, "Potencia"},
    {C::IDC_MARCA_AERONAVE, 70, T::Edit, 85, 452, 76, 12, "Marca", 30},
    {C::IDC_MODELO_AERONAVE, 71, T::Edit, 165, 452, 89, 12, "Modelo", 80},
    {C::IDC_PESO_AERONAVE, 72, T::EditNumero, 258, 452, 77, 12, "Peso", 5},
    {C::IDC_MOTORES_AERONAVE, 73, T::EditNumero, 343, 452, 26, 12, "Mot.", 2},
    {C::IDC_MARCA_MOTOR, 74, T::Edit, 375, 452, 73, 12, "Marca motor", 20},
    {C::IDC_POTENCIA_AERONAVE, 75, T::EditNumero, 453, 452, 42, 12, "Potencia", 4},
    {C::IDC_ANIO_FABRICACION, 82, T::EditNumero, 66, 471, 137, 12, "Año de fabricación", 4, A},
    {C::IDC_FECHA_MATRICULA, 81, T::FechaOpcional, 208, 471, 68, 11, "Matriculación", 0, A},
    {C::IDC_MATRICULA, 80, T::Edit, 344, 471, 150, 12, "Matrícula", 15, A},
    // Liquidation, presenter and signature.
    {C::IDC_AYUDA_LIQUIDACION, 0, T::BotonImagen, 66, 525, 12, 11, "", 0, A},
    {C::IDC_EXENTO, 90, T::Casilla, 108, 490, 8, 8, "Exento", 0, A},
    {C::IDC_NO_SUJETO, 91, T::Casilla, 108, 499, 8, 8, "No sujeto", 0, A},
    {C::IDC_FUNDAMENTO, 92, T::Edit, 302, 495, 192, 12, "Fundamento legal"},
    {C::IDC_VALOR, 93, T::EditDecimal, 489, 509, 11, 12, "", 0, O, DER},
    {C::IDC_PORCENTAJE_ANTIGUEDAD, 94, T::EditDecimal, 490, 539, 9, 12, "", 0, O, DER},
    {C::IDC_BASE, 95, T::EditDecimal, 312, 517, 103, 12, "Base imponible", 0, I, DER},
    {C::IDC_TIPO_GRAVAMEN, 96, T::EditDecimal, 312, 537, 62, 12, "Tipo", 0, I, DER},
    {C::IDC_CUOTA, 97, T::EditDecimal, 312, 557, 103, 12, "Cuota", 0, I, DER},
    {C::IDC_AYUDA_PRESENTADOR, 0, T::BotonImagen, 40, 587, 12, 11, "", 0, A},
    {C::IDC_INTERV_PRESENTADOR, 0, T::BotonImagen, 117, 586, 12, 11, "", 0, A},
    {C::IDC_NIF_PRESENTADOR, 100, T::Edit, 66, 587, 51, 12, "NIF"},
    {C::IDC_NOMBRE_PRESENTADOR, 101, T::Edit, 132, 587, 300, 12, "Apellidos y nombre o razón social"},
    {C::IDC_TELEFONO_PRESENTADOR, 102, T::EditNumero, 436, 587, 60, 12, "Teléfono"},
    {C::IDC_LUGAR_FIRMA, 110, T::Edit, 245, 620, 67, 12, "Lugar", 50, A},
    {C::IDC_DIA_FIRMA, 111, T::EditNumero, 316, 620, 15, 12, "Día", 2},
    {C::IDC_MES_FIRMA, 112, T::Edit, 343, 620, 80, 12, "Mes", 15},
    {C::IDC_ANIO_FIRMA, 113, T::EditNumero, 430, 620, 30, 12, "Año", 4},
    {C::IDC_FECHA_FIRMA, 114, T::Fecha, 466, 620, 14, 11, "", 0, A},
};

// Turns the table into the list the base view takes, keeping the row order and converting dialog
// units through RectPlantilla. Of the three states just the hidden one travels in this list;
// disabled, like limit and alignment, is left to the constructor.
QList<stControlPagina> DeclaracionPagina()
{
    QList<stControlPagina> aControles;
    for (const stControlP1& c : kControles)
        aControles << stControlPagina{c.nId, c.nCasilla, c.tipo, RectPlantilla(c.x, c.y, c.cx, c.cy),
                                      QString::fromUtf8(c.sRotulo), true, c.estado == O};
    return aControles;
}

// Controls registered for printing after the titles, the legend and the
// two barcodes, in printing order.
constexpr int kImpresion[] = {
    C::IDC_OFICINA, C::IDC_DIA_DEVENGO, C::IDC_MES_DEVENGO, C::IDC_ANIO_DEVENGO, C::IDC_CODTERR_1,
    C::IDC_CODTERR_2, C::IDC_CODTERR_3, C::IDC_CODTERR_4, C::IDC_CODTERR_5, C::IDC_TELEFONO_COMPRADOR,
    C::IDC_CP_COMPRADOR, C::IDC_PUERTA_COMPRADOR, C::IDC_PISO_COMPRADOR, C::IDC_ESCALERA_COMPRADOR,
    C::IDC_NUMERO_COMPRADOR, C::IDC_VIA_COMPRADOR, C::IDC_SIGLAS_COMPRADOR, C::IDC_MUNICIPIO_COMPRADOR,
    C::IDC_PROVINCIA_COMPRADOR, C::IDC_APELLIDO1_COMPRADOR, C::IDC_APELLIDO2_COMPRADOR, C::IDC_NOMBRE_COMPRADOR,
    C::IDC_NIF_COMPRADOR, C::IDC_TELEFONO_VENDEDOR, C::IDC_CP_VENDEDOR, C::IDC_PUERTA_VENDEDOR,
    C::IDC_PISO_VENDEDOR, C::IDC_ESCALERA_VENDEDOR, C::IDC_NUMERO_VENDEDOR, C::IDC_VIA_VENDEDOR,
    C::IDC_SIGLAS_VENDEDOR, C::IDC_MUNICIPIO_VENDEDOR, C::IDC_PROVINCIA_VENDEDOR, C::IDC_APELLIDO1_VENDEDOR,
    C::IDC_APELLIDO2_VENDEDOR, C::IDC_NOMBRE_VENDEDOR, C::IDC_NIF_VENDEDOR, C::IDC_VEHICULO, C::IDC_BARCO,
    C::IDC_AERONAVE, C::IDC_DIESEL, C::IDC_GASOLINA,
    C::IDC_BASTIDOR, C::IDC_POTENCIA, C::IDC_CILINDRADA, C::IDC_MODELO, C::IDC_MARCA, C::IDC_TIPO, C::IDC_MANGA,
    C::IDC_ESLORA, C::IDC_FABRICANTE_BARCO, C::IDC_MODELO_BARCO, C::IDC_GASOLINA_BARCO, C::IDC_DIESEL_BARCO,
    C::IDC_POTENCIA_BARCO, C::IDC_CASCO, C::IDC_MARCA_MOTOR, C::IDC_MOTORES_AERONAVE, C::IDC_PESO_AERONAVE,
    C::IDC_POTENCIA_AERONAVE, C::IDC_MARCA_AERONAVE, C::IDC_MODELO_AERONAVE, C::IDC_ANIO_FABRICACION,
    C::IDC_FECHA_MATRICULA, C::IDC_MATRICULA, C::IDC_CUOTA, C::IDC_TIPO_GRAVAMEN, C::IDC_BASE, C::IDC_FUNDAMENTO,
    C::IDC_NO_SUJETO, C::IDC_EXENTO, C::IDC_NOMBRE_PRESENTADOR, C::IDC_NIF_PRESENTADOR, C::IDC_ANIO_FIRMA,
    C::IDC_MES_FIRMA, C::IDC_DIA_FIRMA, C::IDC_LUGAR_FIRMA, C::IDC_TELEFONO_PRESENTADOR,
};

// Controls and the box whose help they open (F1) and show as tooltip.
constexpr CVistaCavrel::CControlCasilla kAyuda[] = {
    {C::IDC_OFICINA, 0}, {C::IDC_FECHA_DEVENGO, 5}, {C::IDC_CP_COMPRADOR, 23}, {C::IDC_PUERTA_COMPRADOR, 19},
    {C::IDC_PISO_COMPRADOR, 18}, {C::IDC_ESCALERA_COMPRADOR, 17}, {C::IDC_NUMERO_COMPRADOR, 16},
    {C::IDC_VIA_COMPRADOR, 15}, {C::IDC_SIGLAS_COMPRADOR, 14}, {C::IDC_MUNICIPIO_COMPRADOR, 22},
    {C::IDC_PROVINCIA_COMPRADOR, 21}, {C::IDC_NOMBRE_COMPRADOR, 13}, {C::IDC_NIF_COMPRADOR, 10},
    {C::IDC_TELEFONO_COMPRADOR, 20}, {C::IDC_PORCENTAJE_TRANSMISION, 24}, {C::IDC_CP_VENDEDOR, 43},
    {C::IDC_PUERTA_VENDEDOR, 39}, {C::IDC_PISO_VENDEDOR, 38}, {C::IDC_ESCALERA_VENDEDOR, 37},
    {C::IDC_NUMERO_VENDEDOR, 36}, {C::IDC_VIA_VENDEDOR, 35}, {C::IDC_SIGLAS_VENDEDOR, 34},
    {C::IDC_MUNICIPIO_VENDEDOR, 42}, {C::IDC_PROVINCIA_VENDEDOR, 41}, {C::IDC_NOMBRE_VENDEDOR, 33},
    {C::IDC_NIF_VENDEDOR, 30}, {C::IDC_TELEFONO_VENDEDOR, 40}, {C::IDC_VEHICULO, 50}, {C::IDC_BARCO, 51},
    {C::IDC_AERONAVE, 52}, {C::IDC_CILINDRADA, 59}, {C::IDC_MODELO, 55}, {C::IDC_MARCA, 54}, {C::IDC_TIPO, 53},
    {C::IDC_BASTIDOR, 60}, {C::IDC_POTENCIA, 56}, {C::IDC_GASOLINA, 57}, {C::IDC_DIESEL, 58},
    {C::IDC_FABRICANTE_BARCO, 61}, {C::IDC_MODELO_BARCO, 62}, {C::IDC_MANGA, 64}, {C::IDC_ESLORA, 63},
    {C::IDC_CASCO, 65}, {C::IDC_DIESEL_BARCO, 67}, {C::IDC_GASOLINA_BARCO, 66}, {C::IDC_POTENCIA_BARCO, 68},
    {C::IDC_MARCA_AERONAVE, 70}, {C::IDC_MODELO_AERONAVE, 71}, {C::IDC_MOTORES_AERONAVE, 73},
    {C::IDC_MARCA_MOTOR, 74}, {C::IDC_PESO_AERONAVE, 72}, {C::IDC_POTENCIA_AERONAVE, 75},
    {C::IDC_ANIO_FABRICACION, 82}, {C::IDC_FECHA_MATRICULA, 81}, {C::IDC_MATRICULA, 80}, {C::IDC_CUOTA, 97},
    {C::IDC_TIPO_GRAVAMEN, 96}, {C::IDC_BASE, 95}, {C::IDC_PORCENTAJE_ANTIGUEDAD, 94}, {C::IDC_VALOR, 93},
    {C::IDC_FUNDAMENTO, 92}, {C::IDC_NO_SUJETO, 91}, {C::IDC_EXENTO, 90}, {C::IDC_NOMBRE_PRESENTADOR, 101},
    {C::IDC_NIF_PRESENTADOR, 100}, {C::IDC_TELEFONO_PRESENTADOR, 102}, {C::IDC_ANIO_FIRMA, 113},
    {C::IDC_MES_FIRMA, 112}, {C::IDC_DIA_FIRMA, 111}, {C::IDC_LUGAR_FIRMA, 110}, {C::IDC_FECHA_FIRMA, 114},
};
// Help entries that show no tooltip: the boat's measures.
constexpr int kSinTooltip[] = {C::IDC_ESLORA, C::IDC_MANGA, C::IDC_CASCO};
// Shared by InicializarControles, which gives these buttons their images, and InicializarTooltips,
// which gives them one common text.
constexpr int kBotonesIntervinientes[] = {C::IDC_INTERV_COMPRADOR, C::IDC_INTERV_VENDEDOR, C::IDC_INTERV_PRESENTADOR};
// Handled like the participants' buttons, with the help images and the help tooltip.
constexpr int kBotonesAyuda[] = {C::IDC_AYUDA_VENDEDOR, C::IDC_AYUDA_OFICINA, C::IDC_AYUDA_PRESENTADOR,
                                 C::IDC_AYUDA_LIQUIDACION, C::IDC_AYUDA_COMPRADOR, C::IDC_AYUDA_CARACTERISTICAS};

// Boxes and the control the focus goes to for an error on them; the
// participants' boxes lead to their buttons.
constexpr CVistaCavrel::CControlCasilla kValidacion[] = {
    {C::IDC_FECHA_DEVENGO, 5}, {C::IDC_DIA_DEVENGO, 2}, {C::IDC_MES_DEVENGO, 3}, {C::IDC_ANIO_DEVENGO, 4},
    {C::IDC_OFICINA, 0}, {C::IDC_INTERV_COMPRADOR, 10}, {C::IDC_INTERV_VENDEDOR, 30},
    {C::IDC_PORCENTAJE_TRANSMISION, 24}, {C::IDC_VEHICULO, 50}, {C::IDC_BARCO, 51}, {C::IDC_AERONAVE, 52},
    {C::IDC_DIESEL, 58}, {C::IDC_GASOLINA, 57}, {C::IDC_BASTIDOR, 60}, {C::IDC_POTENCIA, 56},
    {C::IDC_CILINDRADA, 59}, {C::IDC_MODELO, 55}, {C::IDC_MARCA, 54}, {C::IDC_TIPO, 53},
    {C::IDC_FABRICANTE_BARCO, 61}, {C::IDC_MODELO_BARCO, 62}, {C::IDC_MANGA, 64}, {C::IDC_ESLORA, 63},
    {C::IDC_CASCO, 65}, {C::IDC_DIESEL_BARCO, 67}, {C::IDC_GASOLINA_BARCO, 66}, {C::IDC_POTENCIA_BARCO, 68},
    {C::IDC_MARCA_AERONAVE, 70}, {C::IDC_MODELO_AERONAVE, 71}, {C::IDC_MOTORES_AERONAVE, 73},
    {C::IDC_MARCA_MOTOR, 74}, {C::IDC_PESO_AERONAVE, 72}, {C::IDC_POTENCIA_AERONAVE, 75},
    {C::IDC_ANIO_FABRICACION, 82}, {C::IDC_FECHA_MATRICULA, 81}, {C::IDC_MATRICULA, 80}, {C::IDC_CUOTA, 97},
    {C::IDC_TIPO_GRAVAMEN, 96}, {C::IDC_BASE, 95}, {C::IDC_PORCENTAJE_ANTIGUEDAD, 94}, {C::IDC_VALOR, 93},
    {C::IDC_FUNDAMENTO, 92}, {C::IDC_NO_SUJETO, 91}, {C::IDC_EXENTO, 90}, {C::IDC_INTERV_PRESENTADOR, 100},
    {C::IDC_INTERV_PRESENTADOR, 102}, {C::IDC_ANIO_FIRMA, 113}, {C::IDC_MES_FIRMA, 112}, {C::IDC_DIA_FIRMA, 111},
    {C::IDC_LUGAR_FIRMA, 110}, {C::IDC_FECHA_FIRMA, 114},
};

// What read-only mode disables; the help and participants buttons stay.
constexpr int kSoloLectura[] = {
    C::IDC_FECHA_DEVENGO, C::IDC_OFICINA, C::IDC_VEHICULO, C::IDC_BARCO, C::IDC_AERONAVE, C::IDC_DIESEL,
    C::IDC_GASOLINA, C::IDC_BASTIDOR, C::IDC_POTENCIA, C::IDC_CILINDRADA, C::IDC_MODELO, C::IDC_MARCA, C::IDC_TIPO,
    C::IDC_MANGA, C::IDC_ESLORA, C::IDC_FABRICANTE_BARCO, C::IDC_MODELO_BARCO, C::IDC_CASCO, C::IDC_GASOLINA_BARCO,
    C::IDC_DIESEL_BARCO, C::IDC_POTENCIA_BARCO, C::IDC_MARCA_AERONAVE, C::IDC_MODELO_AERONAVE,
    C::IDC_POTENCIA_AERONAVE, C::IDC_MARCA_MOTOR, C::IDC_MOTORES_AERONAVE, C::IDC_PESO_AERONAVE,
    C::IDC_ANIO_FABRICACION, C::IDC_FECHA_MATRICULA, C::IDC_MATRICULA, C::IDC_BASE, C::IDC_PORCENTAJE_ANTIGUEDAD,
    C::IDC_VALOR, C::IDC_FUNDAMENTO, C::IDC_NO_SUJETO, C::IDC_EXENTO, C::IDC_LUGAR_FIRMA, C::IDC_FECHA_FIRMA,
};

// The blocks of the means of transport.
constexpr int kVehiculos[] = {C::IDC_TIPO,     C::IDC_DIESEL, C::IDC_GASOLINA, C::IDC_BASTIDOR,
                              C::IDC_CILINDRADA, C::IDC_MARCA, C::IDC_MODELO};
// The boat's measures and hull are left out, so enabling the block does not open them. Its power
// is left out too, because HabilitarEmbarcaciones enables it under a condition of its own.
constexpr int kEmbarcaciones[] = {C::IDC_FABRICANTE_BARCO, C::IDC_MODELO_BARCO, C::IDC_GASOLINA_BARCO,
                                  C::IDC_DIESEL_BARCO};
// These are line edits without exception, which lets InhabilitarLimpiarAeronaves empty and disable
// them in one loop.
constexpr int kAeronaves[] = {C::IDC_PESO_AERONAVE,  C::IDC_MOTORES_AERONAVE, C::IDC_MARCA_MOTOR,
                              C::IDC_MARCA_AERONAVE, C::IDC_MODELO_AERONAVE,  C::IDC_POTENCIA_AERONAVE};

// The blocks of the printed form, framed and titled behind their boxes, in
// the template's dialog units.
struct stBloque
{
    // The frame must enclose the fields placed in kControles. The accrual block, for instance,
    // runs from 154 to 186 vertically, and its day field, at 171 with a height of 12, ends at 183.
    int x, y, cx, cy;
    // UTF-8, converted when DibujarFondo draws it.
    const char* sTitulo;
};
const stBloque kBloques[] = {
    {36, 50, 470, 28, "SERVICIO TERRITORIAL"},
    {340, 154, 165, 32, "DEVENGO"},
    {58, 224, 444, 66, "SUJETO PASIVO (COMPRADOR / ADQUIRENTE)"},
    {58, 290, 444, 68, "TRANSMITENTE (VENDEDOR)"},
    {52, 358, 450, 128, "CARACTERÍSTICAS TÉCNICAS"},
    {58, 486, 444, 84, "LIQUIDACIÓN"},
    {58, 572, 444, 32, "PRESENTADOR"},
    {238, 606, 264, 30, "LUGAR Y FECHA"},
};
} // namespace

// Returns a reference to one list shared by every instance of the page, so callers must treat it
// as fixed data.
const QList<stControlPagina>& CCavrelP1View::Controles()
{
    // A local static is built on the first call and lives until the program ends, so the reference
    // stays valid after the constructor has used it.
    static const QList<stControlPagina> aControles = DeclaracionPagina();
    return aControles;
}

// Draws a button face instead of loading a picture. The four identifiers of a family share one
// drawing and differ in the flag they raise: IDB_AYUDA_FOCO passes false, true, false for pressed,
// focused and disabled, while IDB_AYUDA passes three times false.
QPixmap CCavrelP1View::Imagen(int nId)
{
    // The same 12 by 11 units as the image buttons' rows in kControles; a change of size there has
    // to be repeated here.
    const QSize tamano = RectPlantilla(0, 0, 12, 11).size();
    switch (nId) {
    case IDB_INTERV:
    case IDB_INTERV_PULSADO:
    case IDB_INTERV_FOCO:
    case IDB_INTERV_INHABILITADO:
        return DibujarBoton(tamano, DibujoBoton::Persona, nId == IDB_INTERV_PULSADO, nId == IDB_INTERV_FOCO,
                            nId == IDB_INTERV_INHABILITADO);
    case IDB_AYUDA:
    case IDB_AYUDA_PULSADO:
    case IDB_AYUDA_FOCO:
    case IDB_AYUDA_INHABILITADO:
        return DibujarBoton(tamano, DibujoBoton::Ayuda, nId == IDB_AYUDA_PULSADO, nId == IDB_AYUDA_FOCO,
                            nId == IDB_AYUDA_INHABILITADO);
    // An unknown identifier gives a null pixmap rather than an error.
    default:
        return QPixmap();
    }
}

// The base receives the control list first, so the body can already look up each control by its
// identifier. The body then applies the parts of the table that the list does not carry and
// connects the signals once the fields are set up.
CCavrelP1View::CCavrelP1View(CCavrelDoc* pDoc)
    : CVistaCavrel(pDoc, Controles())
    , CCasillasVista(static_cast<CTesalView&>(*this), &CLiquidacionCavrel::DecimalesCasilla)
    , m_liquidacion(*pDoc, *this, m_selectores, *this)
{
    m_nIdTextoLOPD = IDC_TEXTO_LOPD;
    for (const stControlP1& c : kControles) {
        QWidget* pControl = Control(c.nId);
        // Number and decimal fields are covered too if they derive from QLineEdit; labels, buttons
        // and dates give null here and skip limit and alignment.
        if (auto* pEdit = qobject_cast<QLineEdit*>(pControl)) {
            LimitarCasilla(c.nId, c.nLimite);
            if (c.alineacion == CEN)
                pEdit->setAlignment(Qt::AlignHCenter);
            else if (c.alineacion == DER)
                pEdit->setAlignment(Qt::AlignRight);
        }
        // Compares with the disabled state alone, so hidden controls stay enabled; their hiding
        // comes from the flag in the declaration.
        pControl->setEnabled(c.estado != I);
    }
    // The territorial code is spread over five edits of one character. This has to follow the
    // loop, which passes the table's limit of 0 for these fields.
    for (int nId : {IDC_CODTERR_1, IDC_CODTERR_2, IDC_CODTERR_3, IDC_CODTERR_4, IDC_CODTERR_5})
        Control<QLineEdit>(nId)->setMaxLength(1);
    // The loop aligns line edits only, so the CEN in this label's row has no effect there and the
    // alignment is set by hand.
    Control<CStaticTransBold>(IDC_CODIGO_DECLARACION)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Conectar();
}

CCavrelP1View::~CCavrelP1View() = default;

// ---- Exchange with the value members ------------------------------------------------------

CCavrelP1View::CBloqueo::CBloqueo(CCavrelP1View& vista)
    : m_vista(vista)
    , m_bPrevio(vista.m_bBloqueado)
{
    // The previous value is saved first, so locks can nest: an inner one saves true and restores
    // true, and the flag drops when the outermost one, which saved false, ends.
    vista.m_bBloqueado = true;
}

// Restoring in the destructor releases the lock on each way out of the scope, early returns
// included.
CCavrelP1View::CBloqueo::~CBloqueo()
{
    m_vista.m_bBloqueado = m_bPrevio;
}

// Exchanges five marks and two dates between controls and members: true reads the controls, false
// writes them. The remaining fields have no copy here. Callers that change the controls pass true
// afterwards, because code such as HabilitarEmbarcaciones reads the members and not the buttons.
void CCavrelP1View::ActualizarDatos(bool bGuardar)
{
    const CBloqueo bloqueo(*this);
    const struct
    {
        int nId;
        // A reference, so assigning through the constant row still changes the view's member.
        int& nMiembro;
    } marcas[] = {{IDC_VEHICULO, m_nVehiculo},
                  {IDC_BARCO, m_nBarco},
                  {IDC_AERONAVE, m_nAeronave},
                  {IDC_GASOLINA_BARCO, m_nGasolinaBarco},
                  {IDC_DIESEL_BARCO, m_nDieselBarco}};
    // Reading normalises a mark to 1 or 0, which the comparisons with 1 rely on; writing accepts
    // any nonzero value as marked.
    for (const auto& marca : marcas) {
        if (bGuardar)
            marca.nMiembro = Marcado(marca.nId) ? 1 : 0;
        else
            Marcar(marca.nId, marca.nMiembro != 0);
    }
    if (bGuardar) {
        m_dtDevengo = Fecha(IDC_FECHA_DEVENGO)->dateTime();
        m_dtFirma = Fecha(IDC_FECHA_FIRMA)->dateTime();
    } else {
        Fecha(IDC_FECHA_DEVENGO)->setDateTime(m_dtDevengo);
        Fecha(IDC_FECHA_FIRMA)->setDateTime(m_dtFirma);
    }
}

// ---- Small helpers ------------------------------------------------------------------------

QString CCavrelP1View::TipoTransporte() const
{
    // The type lives in the document, not in a control. CargarCasillasPagina sets it from its box,
    // and LimpiarDatosModeloBarco empties it.
    return Documento()->m_TipoTransporte;
}

// Tells whether brand and model come from the document's lists. Loading and saving both ask it,
// and must agree: for these types the boxes hold codes, for others the text of the field.
bool CCavrelP1View::EsTipoCatalogo() const
{
    return EsTipo(TipoTransporte(), kTiposCatalogo);
}

// Without a document the answer is false. With one, any state text other than "0" counts as
// generated, and then the declaration code is shown and printed.
bool CCavrelP1View::EsGenerada() const
{
    return m_pDocumento && m_pDocumento->GetEstado() != QLatin1String("0");
}

// Reads the date control, not the stored box, so the control has to be filled before asking for
// the lists that depend on this date: the vehicle models, the boat makers and the boat models.
QString CCavrelP1View::FechaDevengo() const
{
    return TextoFecha(CAS_FECHA_DEVENGO, Fecha(IDC_FECHA_DEVENGO)->dateTime());
}

// Returns the brand's code and leaves its models in the two lists. The same lists serve twice:
// they hold the brands first and the models on return, so a caller that still needs the brands
// must fetch them again.
QString CCavrelP1View::ModelosVehiculo(const QString& sMarca, QStringList& aCodigos, QStringList& aNombres) const
{
    CCavrelDoc* pDoc = Documento();
    pDoc->GetMarcasVehiculos(TipoTransporte(), aCodigos, aNombres);
    // Translates from names to codes, and must run before the next call reuses both lists for the
    // models.
    const QString sCodMarca = TraducirCodigo(sMarca, aNombres, aCodigos);
    pDoc->GetModelosVehiculos(TipoTransporte(), sCodMarca, FechaDevengo(), aCodigos, aNombres);
    return sCodMarca;
}

// Works as ModelosVehiculo does, with the maker in the brand's place; here the first list depends
// on the accrual date too, and the transport type plays no part.
QString CCavrelP1View::ModelosBarco(const QString& sFabricante, QStringList& aCodigos, QStringList& aNombres) const
{
    CCavrelDoc* pDoc = Documento();
    pDoc->GetFabricantesBarcos(FechaDevengo(), aCodigos, aNombres);
    const QString sCodFabricante = TraducirCodigo(sFabricante, aNombres, aCodigos);
    pDoc->GetModelosBarcos(sCodFabricante, FechaDevengo(), aCodigos, aNombres);
    return sCodFabricante;
}

QDateTimeEdit* CCavrelP1View::Fecha(int nId) const
{
    return Control<QDateTimeEdit>(nId);
}

CDateTimeOptCtrl* CCavrelP1View::FechaMatricula() const
{
    return Control<CDateTimeOptCtrl>(IDC_FECHA_MATRICULA);
}

// Acts on line edits; a control that is not found as one is skipped. Emptying the text does not
// touch the document or the members.
void CCavrelP1View::Vaciar(int nId)
{
    if (auto* pEdit = Control<QLineEdit>(nId))
        pEdit->setText(QString());
}

void CCavrelP1View::Vaciar(std::initializer_list<int> controles)
{
    for (int nId : controles)
        Vaciar(nId);
}

// While exclusivity is lifted, checking a button does not uncheck its siblings either. A caller
// that marks one of vehicle, boat and aircraft must therefore clear the other two itself, as
// ActualizarDatos does by writing the three in turn.
void CCavrelP1View::Marcar(int nId, bool bMarcado)
{
    auto* pBoton = Control<QAbstractButton>(nId);
    // A radio button unchecks only with its exclusivity lifted.
    const bool bExclusivo = pBoton->autoExclusive();
    pBoton->setAutoExclusive(false);
    pBoton->setChecked(bMarcado);
    pBoton->setAutoExclusive(bExclusivo);
}

bool CCavrelP1View::Marcado(int nId) const
{
    return Control<QAbstractButton>(nId)->isChecked();
}

// Extends the base lookup to the two boxes whose value sits in a date control rather than in an
// edit.
QString CCavrelP1View::Texto(int nCasilla) const
{
    switch (nCasilla) {
    case CAS_FECHA_DEVENGO:
        return FechaDevengo();
    case CAS_FECHA_MATRICULACION:
        // The registration date is optional: without one the box reads as empty text, not as some
        // default date.
        return FechaMatricula()->HayFecha() ? Time2Str(FechaMatricula()->GetTime()) : QString();
    default:
        return CCasillasVista::Texto(nCasilla);
    }
}

// ---- Loading -------------------------------------------------------------------------------

bool CCavrelP1View::CargarDatos()
{
    // If the base cannot load, the page's controls are left as they were.
    if (!CVistaCavrel::CargarDatos())
        return false;
    CargarCasillasPagina(true);
    return true;
}

// A lighter reload than CargarDatos. It fills the same boxes but leaves the legend, the focus and
// the declaration code alone, and in read-only mode spares the lookup of the legal basis when the
// declaration is not subject.
bool CCavrelP1View::CargarDatosVista()
{
    if (!CVistaCavrel::CargarDatos())
        return false;
    CargarCasillasPagina(false);
    return true;
}

// Fills the page in order of dependence: accrual date before the dated lists, province before
// municipality, transport type before brand, brand before model, and the two exemption marks
// before the legal basis. Changing this order would make a lookup run on old or empty controls.
void CCavrelP1View::CargarCasillasPagina(bool bCompleta)
{
    CCavrelDoc* pDoc = Documento();
    {
        // The lock covers the inner block, so it is released before the titles, the barcodes and
        // the liquidation object have their turn.
        const CBloqueo bloqueo(*this);
        // Box 1 holds the whole territorial code, which this call shares out among the five edits.
        CargarControlCasilla(*Edit(IDC_CODTERR_1), *Edit(IDC_CODTERR_2), *Edit(IDC_CODTERR_3),
                             *Edit(IDC_CODTERR_4), *Edit(IDC_CODTERR_5), 1, 0);
        CargarCasillas({2, 3, 4});
        QDateTime fecha;
        CargarControlCasilla(fecha, CAS_FECHA_DEVENGO);
        // Must come before the first use of FechaDevengo below, which reads this control.
        Fecha(IDC_FECHA_DEVENGO)->setDateTime(fecha);
        CargarNombre(CAS_OFICINA, pDoc->GetCodServTerr(), pDoc->GetNomServTerr());

        // Buyer and seller.
        for (int nDesde : {10, 30}) {
            // The buyer's boxes start at 10 and the seller's at 30, with the same offsets: 10 to
            // 13 are NIF, surnames and name, and 30 to 33 their counterparts.
            CargarCasillas({nDesde, nDesde + 1, nDesde + 2, nDesde + 3});
            if (nDesde == 10)
                ColocarNombre(10, IDC_APELLIDO1_COMPRADOR, IDC_APELLIDO2_COMPRADOR, IDC_NOMBRE_COMPRADOR);
            else
                ColocarNombre(30, IDC_APELLIDO1_VENDEDOR, IDC_APELLIDO2_VENDEDOR, IDC_NOMBRE_VENDEDOR);
            // Covers 14 to 20 for the buyer and 34 to 40 for the seller, that is, from the kind of
            // street to the telephone.
            for (int n = nDesde + 4; n <= nDesde + 10; ++n)
                CargarCasillas({n});
            // Province and municipality are stored as codes and shown as names, unlike the boxes
            // around them.
            CargarNombre(nDesde + 11, pDoc->GetCodProvincias(), pDoc->GetNomProvincias());
            // Fills the document's municipality list for the province just shown. That list is
            // shared by both parties, so it must be refilled before each translation; after the
            // loop it holds the seller's province.
            pDoc->IniMunicipios(Edit(ControlDe(nDesde + 11))->ObtenerCadena(), false);
            CargarNombre(nDesde + 12, pDoc->GetCodMunicipios(), pDoc->GetNomMunicipios());
            CargarCasillas({nDesde + 13});
        }
        CargarCasillas({CAS_PORCENTAJE_TRANSMISION});

        for (int nCasilla : {CAS_ES_VEHICULO, CAS_ES_BARCO, CAS_ES_AERONAVE})
            CargarControlCasilla(*Control<CScrollButton>(ControlDe(nCasilla)), nCasilla);
        // Sets the document's type before EsTipoCatalogo and the brand lists consult it.
        pDoc->m_TipoTransporte = pDoc->GetCasilla(CAS_TIPO_TRANSPORTE, -1);
        const QString sFecha = FechaDevengo();
        // The type field belongs to the vehicle block, so its name is looked up when the vehicle
        // is marked and not for boats or aircraft.
        if (Marcado(IDC_VEHICULO))
            CargarNombre(CAS_TIPO_TRANSPORTE, pDoc->m_CodTiposTransporte, pDoc->m_DescTiposTransporte);
        CargarCasillas({CAS_POTENCIA_VEHICULO});
        CargarControlCasilla(*Control<CScrollButton>(IDC_DIESEL), CAS_DIESEL_VEHICULO);
        CargarControlCasilla(*Control<CScrollButton>(IDC_GASOLINA), CAS_GASOLINA_VEHICULO);
        CargarCasillas({60, CAS_CILINDRADA});

        QStringList aCodigos, aNombres;
        if (EsTipoCatalogo()) {
            pDoc->GetMarcasVehiculos(TipoTransporte(), aCodigos, aNombres);
            CargarNombre(CAS_MARCA_VEHICULO, aCodigos, aNombres);
            const QString sMarca = Edit(IDC_MARCA)->ObtenerCadena();
            // Models are listed by brand, so without a brand the stored model is shown as it
            // stands.
            if (!sMarca.isEmpty()) {
                // From here the two lists hold models instead of brands, as the next call expects.
                ModelosVehiculo(sMarca, aCodigos, aNombres);
                CargarNombre(CAS_MODELO_VEHICULO, aCodigos, aNombres);
                // Keeps the model's code beside its displayed name. SalvarDatos writes this code
                // back instead of translating the name again.
                m_selectores.m_strCodModelo = pDoc->GetCasilla(CAS_MODELO_VEHICULO, -1);
            } else {
                CargarCasillas({CAS_MODELO_VEHICULO});
            }
        } else {
            // Outside the catalogue, brand and model are plain text and go to the fields
            // untranslated.
            CargarCasillas({CAS_MARCA_VEHICULO, CAS_MODELO_VEHICULO});
        }

        pDoc->GetFabricantesBarcos(sFecha, aCodigos, aNombres);
        CargarNombre(CAS_FABRICANTE_BARCO, aCodigos, aNombres);
        const QString sFabricante = Edit(IDC_FABRICANTE_BARCO)->ObtenerCadena();
        if (!sFabricante.isEmpty()) {
            // Replaces the makers in both lists with the chosen maker's models.
            ModelosBarco(sFabricante, aCodigos, aNombres);
            CargarNombre(CAS_MODELO_BARCO, aCodigos, aNombres);
            // Kept for SalvarDatos, as with the vehicle's model.
            m_selectores.m_strCodModeloBarco = pDoc->GetCasilla(CAS_MODELO_BARCO, -1);
        }

        CargarCasillas({63, 64, 65});
        CargarControlCasilla(*Control<CScrollButton>(IDC_GASOLINA_BARCO), CAS_GASOLINA_BARCO);
        CargarControlCasilla(*Control<CScrollButton>(IDC_DIESEL_BARCO), CAS_DIESEL_BARCO);
        CargarCasillas({68, 70, 71, 72, 73, 74, 75, 82});
        QDateTime matricula;
        CargarControlCasilla(*FechaMatricula(), matricula, CAS_FECHA_MATRICULACION);
        // The restore of a rejected registration date starts from what the
        // page last showed.
        m_bHabiaMatricula = FechaMatricula()->HayFecha();
        m_dtMatriculaAnterior = FechaMatricula()->GetTime();
        CargarCasillas({CAS_NUM_MATRICULA});

        CargarControlCasilla(*Control<CScrollButton>(IDC_EXENTO), CAS_EXENTO);
        CargarControlCasilla(*Control<CScrollButton>(IDC_NO_SUJETO), CAS_NO_SUJETO);
        // CargarFundamento asks which of the two marks above is set, so it cannot run earlier.
        CargarFundamento(bCompleta);
        CargarCasillas({93, 94, 95, 96, 97, 100, 101, 102, 113, 112, 111, 110});
        QDateTime firma;
        CargarControlCasilla(firma, CAS_FECHA_PRESENTACION);
        Fecha(IDC_FECHA_FIRMA)->setDateTime(firma);
    }
    // Brings the members in line with the controls just filled, before the liquidation object or a
    // mode change relies on them.
    ActualizarDatos(true);

    auto* pTitulo1 = Control<CStaticTransBold>(IDC_TITULO_1);
    auto* pTitulo2 = Control<CStaticTransBold>(IDC_TITULO_2);
    // Moving the focus is reserved for the full load, so a reload does not take the user away from
    // the field in use.
    if (bCompleta) {
        Cargar_Titulos_LOPD_Vistas(pTitulo1, pTitulo2, Control<CStaticTransBold>(IDC_TEXTO_LOPD));
        Control(IDC_INTERV_COMPRADOR)->setFocus(Qt::OtherFocusReason);
    } else {
        Cargar_Titulos_Vistas(pTitulo1, pTitulo2);
    }
    CargarCodigoPuntos(Control(IDC_CODIGO_PDF417), PAG_FORMULARIO);
    CargarCodigoBarras(Control(IDC_CODIGO_BARRAS));
    if (bCompleta && EsGenerada())
        Control<CStaticTransBold>(IDC_CODIGO_DECLARACION)->setText(pDoc->GetCodDeclar());
    // Comes last because the liquidation object works on this same page and needs its boxes
    // already loaded.
    m_liquidacion.AlCargar();
}

// Adapts the name fields to the kind of holder. A filled NIF that Tratar_como_NIF rejects means a
// company: the first field takes the company width and the other two are hidden. An empty NIF
// counts as a person. Both outcomes set width and visibility, so a change of holder undoes the
// earlier layout.
void CCavrelP1View::ColocarNombre(int nCasillaNif, int nApellido1, int nApellido2, int nNombre)
{
    // Takes the stored value, so the document must already hold the new NIF when this is called.
    const QString sNif = m_pDocumento->GetCasilla(nCasillaNif, -1);
    const bool bEmpresa = !sNif.isEmpty() && !CTesalDoc::Tratar_como_NIF(sNif);
    QWidget* pApellido1 = Control(nApellido1);
    pApellido1->resize(bEmpresa ? kAnchoNombreEmpresa : kAnchoNombrePersona, pApellido1->height());
    pApellido1->update();
    for (int nId : {nApellido2, nNombre}) {
        Control(nId)->setVisible(!bEmpresa);
        Control(nId)->update();
    }
}

// Shows the legal basis according to the marks: the description of a stored code when exempt, the
// stored text when neither mark is set, and a search by code and then by text when not subject.
void CCavrelP1View::CargarFundamento(bool bCompleta)
{
    CTesalDoc* pDoc = m_pDocumento;
    // Refills the member lists on each load, even when the text is shown untranslated, because
    // SalvarDatos uses them to turn the description back into a code.
    pDoc->Obtener_Fundamentos(m_aCodFundamentos, m_aDesFundamentos, kConceptoFundamentos, kFiltroFundamentos);
    const QString sGuardado = pDoc->GetCasilla(CAS_FUNDAMENTO, -1);
    CEditTrans* pFundamento = Edit(IDC_FUNDAMENTO);
    // Exempt is tested first, so it prevails should both marks be stored.
    if (Marcado(IDC_EXENTO)) {
        pFundamento->FijarCadena(TraducirCodigo(sGuardado, m_aCodFundamentos, m_aDesFundamentos));
        return;
    }
    if (!Marcado(IDC_NO_SUJETO)) {
        pFundamento->FijarCadena(sGuardado);
        return;
    }
    // Not subject: the stored value read first as a code, then as a text;
    // a read-only declaration that matches neither shows what it holds.
    const bool bEdicion = pDoc->EsModoEdicion();
    // A light reload of a declaration that is not being edited shows the stored value without any
    // search.
    if (!bCompleta && !bEdicion) {
        pFundamento->FijarCadena(sGuardado);
        return;
    }
    // First attempt: the stored value goes in as the code, and an empty text asks for its
    // description.
    QString sCodigo = sGuardado;
    QString sTexto;
    pDoc->Obtener_Fundamento_con_Filtro(kConceptoFundamentos, kFiltroFundamentos, sCodigo, sTexto);
    if (sTexto.isEmpty()) {
        // Second attempt with the roles exchanged: the code is empty and the stored value goes in
        // as the text.
        sCodigo.clear();
        sTexto = sGuardado;
        pDoc->Obtener_Fundamento_con_Filtro(kConceptoFundamentos, kFiltroFundamentos, sCodigo, sTexto);
    }
    // While editing, the field shows what the search left, even if empty. In read-only mode an
    // empty result falls back to the stored value.
    pFundamento->FijarCadena(!sTexto.isEmpty() || bEdicion ? sTexto : sGuardado);
}

// ---- Saving --------------------------------------------------------------------------------

bool CCavrelP1View::SalvarDatos()
{
    if (!CVistaCavrel::SalvarDatos())
        return false;
    // Refreshes the members before the boxes are written, so both reflect the same state of the
    // page.
    ActualizarDatos(true);
    CCavrelDoc* pDoc = Documento();
    SalvarControlCasilla(Fecha(IDC_FECHA_DEVENGO)->dateTime(), CAS_FECHA_DEVENGO);
    SalvarCasillas({2, 3, 4});
    SalvarCodigo(CAS_OFICINA, pDoc->GetCodServTerr(), pDoc->GetNomServTerr());
    // Follows the saving of the office, since it is given that box to work from.
    pDoc->SetCodTerr(1, CAS_OFICINA);
    for (int nDesde : {10, 30}) {
        // Saves 10 to 20 or 30 to 40 as text. The postcode, 23 or 43, follows apart, because the
        // two boxes between them hold codes and need translation.
        for (int n = nDesde; n <= nDesde + 10; ++n)
            SalvarCasillas({n});
        SalvarCasillas({nDesde + 13});
        SalvarCodigo(nDesde + 11, pDoc->GetCodProvincias(), pDoc->GetNomProvincias());
        // The shared list may hold the other party's municipalities, so it is rebuilt for this
        // province before the name is turned into a code.
        pDoc->IniMunicipios(Edit(ControlDe(nDesde + 11))->ObtenerCadena(), false);
        SalvarCodigo(nDesde + 12, pDoc->GetCodMunicipios(), pDoc->GetNomMunicipios());
    }
    SalvarCasillas({CAS_PORCENTAJE_TRANSMISION});
    for (int nCasilla : {CAS_ES_VEHICULO, CAS_ES_BARCO, CAS_ES_AERONAVE, CAS_GASOLINA_VEHICULO, CAS_DIESEL_VEHICULO,
                         CAS_GASOLINA_BARCO, CAS_DIESEL_BARCO, CAS_EXENTO, CAS_NO_SUJETO})
        SalvarControlCasilla(*Control<CScrollButton>(ControlDe(nCasilla)), nCasilla);
    // The type is saved from the document's member, which already holds the code, and not from the
    // name in the field.
    pDoc->SetCasilla(CAS_TIPO_TRANSPORTE, pDoc->m_TipoTransporte);
    SalvarCasillas({CAS_POTENCIA_VEHICULO, CAS_CILINDRADA, 60});

    const QString sFecha = FechaDevengo();
    QStringList aCodigos, aNombres;
    // Mirrors the choice made when loading: a code for catalogue types, the field's text for the
    // rest.
    if (EsTipoCatalogo()) {
        pDoc->GetMarcasVehiculos(TipoTransporte(), aCodigos, aNombres);
        SalvarCodigo(CAS_MARCA_VEHICULO, aCodigos, aNombres);
    } else {
        SalvarCasillas({CAS_MARCA_VEHICULO});
    }
    // With a brand chosen, the code held by the selectors is saved and the displayed name is
    // ignored, so code that changes the model must keep m_strCodModelo up to date. Without a brand
    // the field's text is saved.
    if (EsTipoCatalogo() && !Edit(IDC_MARCA)->ObtenerCadena().isEmpty())
        pDoc->SetCasilla(CAS_MODELO_VEHICULO, m_selectores.m_strCodModelo);
    else
        SalvarCasillas({CAS_MODELO_VEHICULO});
    pDoc->GetFabricantesBarcos(sFecha, aCodigos, aNombres);
    SalvarCodigo(CAS_FABRICANTE_BARCO, aCodigos, aNombres);
    // The same rule for boats: with a maker, the held code is saved; without one, the field's
    // text.
    if (!Edit(IDC_FABRICANTE_BARCO)->ObtenerCadena().isEmpty())
        pDoc->SetCasilla(CAS_MODELO_BARCO, m_selectores.m_strCodModeloBarco);
    else
        SalvarCasillas({CAS_MODELO_BARCO});
    SalvarCasillas({63, 64, 65, 68, 70, 71, 72, 73, 74, 75, 80, 82});
    SalvarControlCasilla(*FechaMatricula(), FechaMatricula()->GetTime(), CAS_FECHA_MATRICULACION);
    // The base, box 95, is missing here on purpose, as it needs the check on its digits below.
    SalvarCasillas({93, 94, 96, 97});
    QString sBase = Edit(IDC_BASE)->ObtenerCadena();
    // A stored base of more digits than the edit takes stays as it is, for
    // the validation to name, instead of being read as nothing.
    auto* pBase = Control<CEditDecNumber>(IDC_BASE);
    if (CCavrelDoc::ImporteCabe(sBase, pBase->m_nMaxDigitos))
        CambioFocoNumerico(*pBase, sBase);
    SalvarControlCasilla(sBase, CAS_BASE_IMPONIBLE);
    // Under either mark the description is saved as its code, using the lists filled by
    // CargarFundamento; without a mark the text goes in as it is.
    if (Marcado(IDC_EXENTO) || Marcado(IDC_NO_SUJETO))
        SalvarCodigo(CAS_FUNDAMENTO, m_aCodFundamentos, m_aDesFundamentos);
    else
        SalvarCasillas({CAS_FUNDAMENTO});
    SalvarCasillas({100, 101, 102, 110, 111, 112, 113});
    SalvarControlCasilla(Fecha(IDC_FECHA_FIRMA)->dateTime(), CAS_FECHA_PRESENTACION);
    return true;
}

// ---- Modes ---------------------------------------------------------------------------------

void CCavrelP1View::ModoSoloLectura()
{
    CVistaCavrel::ModoSoloLectura();
    // The participants' fields are not listed: their rows in kControles already start them
    // disabled, and this page's editing mode does not open them.
    for (int nId : kSoloLectura)
        InhabilitarControl(Control(nId));
}

// Opens the fields that fit the kind of transport and closes the other blocks without emptying
// them. The transport type decides first, and the marks for boat and aircraft come next; with none
// of these the vehicle block is opened.
void CCavrelP1View::ModoEdicion()
{
    CVistaCavrel::ModoEdicion();
    HabilitarControl(Control(IDC_FECHA_DEVENGO));
    const QString sTipo = TipoTransporte();
    const bool bVehiculo = EsTipo(sTipo, kTiposVehiculo);
    if (bVehiculo) {
        HabilitarVehiculos();
        // Must follow HabilitarVehiculos, which opens the whole block: for catalogue types this
        // closes the engine capacity again.
        RevisarEstadoCamposVehiculos();
        InhabilitarAeronaves();
        InhabilitarEmbarcaciones();
    } else if (Marcado(IDC_BARCO)) {
        HabilitarEmbarcaciones();
        InhabilitarVehiculos();
        InhabilitarAeronaves();
    } else if (Marcado(IDC_AERONAVE)) {
        HabilitarAeronaves();
        InhabilitarVehiculos();
        InhabilitarEmbarcaciones();
    } else {
        HabilitarVehiculos();
        InhabilitarEmbarcaciones();
        InhabilitarAeronaves();
    }
    HabilitarLiquidacion();
    // The value is open for types E and F, or when the aircraft is marked and neither a vehicle
    // type nor the boat applies. A boat whose type is not E or F therefore gives false. The field
    // is declared hidden, so what changes here is its enabled flag.
    const bool bValorAMano = EsTipo(sTipo, QStringList{"E", "F"}) || (!bVehiculo && !Marcado(IDC_BARCO) && Marcado(IDC_AERONAVE));
    Control(IDC_VALOR)->setEnabled(bValorAMano);

    CVistaCavrel::Habilitar({IDC_ANIO_FABRICACION, IDC_FECHA_MATRICULA}, true);
    // A new declaration opens with the vehicle chosen and its origin not yet
    // asked: national, as most are, until a click on the vehicle asks it.
    if (Marcado(IDC_VEHICULO) && m_pDocumento->GetCasilla(CAS_MATRICULA_ORIGEN, PAG_FORMULARIO).isEmpty())
        m_pDocumento->SetCasillaPorDefecto(CAS_MATRICULA_ORIGEN, PAG_FORMULARIO, kMatriculaNacional);
    // Reads the origin after the default above has been stored; read earlier, a new declaration's
    // empty origin would differ from national and close the field.
    Control(IDC_MATRICULA)->setEnabled(m_pDocumento->GetCasilla(CAS_MATRICULA_ORIGEN, PAG_FORMULARIO)
                                       == kMatriculaNacional);
    CVistaCavrel::Habilitar({IDC_NO_SUJETO, IDC_EXENTO, IDC_BASE}, true);
    // Exempt and not subject exclude each other, so the marked one closes the other. With neither,
    // the legal basis is closed, which undoes its opening in HabilitarLiquidacion; this step must
    // therefore stay after that call.
    if (Marcado(IDC_EXENTO))
        InhabilitarControl(Control(IDC_NO_SUJETO));
    else if (Marcado(IDC_NO_SUJETO))
        InhabilitarControl(Control(IDC_EXENTO));
    else
        InhabilitarControl(Control(IDC_FUNDAMENTO));
    HabilitarControl(Control(IDC_FECHA_FIRMA));
}

void CCavrelP1View::HabilitarVehiculos()
{
    for (int nId : kVehiculos)
        HabilitarControl(Control(nId));
}

// Closes the block but keeps its contents; InhabilitarLimpiarVehiculos is the variant that also
// empties it.
void CCavrelP1View::InhabilitarVehiculos()
{
    for (int nId : kVehiculos)
        InhabilitarControl(Control(nId));
}

void CCavrelP1View::InhabilitarLimpiarVehiculos()
{
    Vaciar(IDC_TIPO);
    InhabilitarControl(Control(IDC_TIPO));
    // The power is emptied but not disabled here, in keeping with its absence from kVehiculos.
    Vaciar(IDC_POTENCIA);
    for (int nId : {IDC_DIESEL, IDC_GASOLINA}) {
        Marcar(nId, false);
        InhabilitarControl(Control(nId));
    }
    for (int nId : {IDC_BASTIDOR, IDC_CILINDRADA, IDC_MARCA, IDC_MODELO}) {
        Vaciar(nId);
        InhabilitarControl(Control(nId));
    }
}

void CCavrelP1View::HabilitarEmbarcaciones()
{
    for (int nId : kEmbarcaciones)
        HabilitarControl(Control(nId));
    // The power applies to a boat with an engine, so it opens when a fuel is marked. The test uses
    // the members, which must have been refreshed by ActualizarDatos(true) after the last change
    // of those marks.
    if (m_nGasolinaBarco == 1 || m_nDieselBarco == 1)
        HabilitarControl(Control(IDC_POTENCIA_BARCO));
}

void CCavrelP1View::InhabilitarEmbarcaciones()
{
    for (int nId : kEmbarcaciones)
        InhabilitarControl(Control(nId));
}

void CCavrelP1View::InhabilitarLimpiarEmbarcaciones()
{
    // Measures and hull are emptied without being disabled, since HabilitarEmbarcaciones does not
    // open them either.
    Vaciar({IDC_ESLORA, IDC_MANGA});
    for (int nId : {IDC_FABRICANTE_BARCO, IDC_MODELO_BARCO}) {
        Vaciar(nId);
        InhabilitarControl(Control(nId));
    }
    Vaciar(IDC_CASCO);
    for (int nId : {IDC_GASOLINA_BARCO, IDC_DIESEL_BARCO}) {
        Marcar(nId, false);
        InhabilitarControl(Control(nId));
    }
    Vaciar(IDC_POTENCIA_BARCO);
    InhabilitarControl(Control(IDC_POTENCIA_BARCO));
}

void CCavrelP1View::HabilitarAeronaves()
{
    for (int nId : kAeronaves)
        HabilitarControl(Control(nId));
}

void CCavrelP1View::InhabilitarAeronaves()
{
    for (int nId : kAeronaves)
        InhabilitarControl(Control(nId));
    // Leaves the members equal to the controls, so a call that enables another block afterwards
    // sees current marks.
    ActualizarDatos(true);
}

void CCavrelP1View::InhabilitarLimpiarAeronaves()
{
    for (int nId : kAeronaves) {
        Vaciar(nId);
        InhabilitarControl(Control(nId));
    }
}

// Lets the marked option stay open so that it can be unmarked, and closes its opposite; with
// neither marked both are open. The legal basis is opened in each case, so a caller that wants it
// closed has to do so afterwards.
void CCavrelP1View::HabilitarLiquidacion()
{
    if (Marcado(IDC_NO_SUJETO)) {
        InhabilitarControl(Control(IDC_EXENTO));
        HabilitarControl(Control(IDC_NO_SUJETO));
    } else if (Marcado(IDC_EXENTO)) {
        HabilitarControl(Control(IDC_EXENTO));
        InhabilitarControl(Control(IDC_NO_SUJETO));
    } else {
        CVistaCavrel::Habilitar({IDC_EXENTO, IDC_NO_SUJETO}, true);
    }
    HabilitarControl(Control(IDC_FUNDAMENTO));
}

void CCavrelP1View::InhabilitarLiquidacion()
{
    for (int nId : {IDC_VALOR, IDC_PORCENTAJE_ANTIGUEDAD, IDC_TIPO_GRAVAMEN, IDC_CUOTA})
        InhabilitarControl(Control(nId));
}

void CCavrelP1View::InhabilitarLimpiarLiquidacion()
{
    for (int nId : {IDC_VALOR, IDC_PORCENTAJE_ANTIGUEDAD}) {
        Vaciar(nId);
        InhabilitarControl(Control(nId));
    }
    // The base is emptied but keeps its enabled state, unlike the fields around it.
    Vaciar(IDC_BASE);
    for (int nId : {IDC_TIPO_GRAVAMEN, IDC_CUOTA}) {
        Vaciar(nId);
        InhabilitarControl(Control(nId));
    }
}

// Catalogue types leave the engine capacity closed and the chassis number open; C, D, E and F open
// both. Any other type, the empty one included, leaves the two fields as they were.
void CCavrelP1View::RevisarEstadoCamposVehiculos()
{
    const QString sTipo = TipoTransporte();
    if (EsTipo(sTipo, kTiposCatalogo)) {
        InhabilitarControl(Control(IDC_CILINDRADA));
        HabilitarControl(Control(IDC_BASTIDOR));
    } else if (EsTipo(sTipo, QStringList{"C", "D", "E", "F"})) {
        CVistaCavrel::Habilitar({IDC_BASTIDOR, IDC_CILINDRADA}, true);
    }
}

void CCavrelP1View::LimpiarCasillasAutomoviles()
{
    Vaciar(IDC_CILINDRADA);
    InhabilitarControl(Control(IDC_CILINDRADA));
    Vaciar(IDC_POTENCIA);
}

// Empties what depends on the chosen model, down to value, age percentage and base, so that no
// figure of the previous model remains. Types outside the catalogue keep their fields, as their
// model is plain text.
void CCavrelP1View::LimpiarDatosModeloVehiculo()
{
    if (!EsTipoCatalogo())
        return;
    Vaciar({IDC_MODELO, IDC_CILINDRADA, IDC_POTENCIA, IDC_VALOR, IDC_PORCENTAJE_ANTIGUEDAD, IDC_BASE});
    ActualizarDatos(true);
}

// The boat's counterpart: measures, hull and amounts go with the model. It does nothing unless the
// current type is a boat type.
void CCavrelP1View::LimpiarDatosModeloBarco()
{
    if (!EsTipo(TipoTransporte(), kTiposBarco))
        return;
    Vaciar({IDC_MODELO_BARCO, IDC_ESLORA, IDC_MANGA, IDC_CASCO, IDC_VALOR, IDC_PORCENTAJE_ANTIGUEDAD, IDC_BASE});
    // The type is dropped along with the model, so TipoTransporte returns an empty text until a
    // new type is set.
    Documento()->m_TipoTransporte.clear();
    ActualizarDatos(true);
}

// ---- Maps, tooltips and buttons ------------------------------------------------------------

bool CCavrelP1View::InicializarControles()
{
    if (!CVistaCavrel::InicializarControles())
        return false;
    for (int nId : kBotonesIntervinientes) {
        auto* pBoton = Control<CScrollBitmapButton>(nId);
        pBoton->LoadBitmaps(Imagen(IDB_INTERV), Imagen(IDB_INTERV_PULSADO), Imagen(IDB_INTERV_FOCO),
                            Imagen(IDB_INTERV_INHABILITADO));
        // Comes after LoadBitmaps, because the size is taken from the images.
        pBoton->SizeToContent();
    }
    for (int nId : kBotonesAyuda) {
        auto* pBoton = Control<CScrollBitmapButton>(nId);
        pBoton->LoadBitmaps(Imagen(IDB_AYUDA), Imagen(IDB_AYUDA_PULSADO), Imagen(IDB_AYUDA_FOCO),
                            Imagen(IDB_AYUDA_INHABILITADO));
        pBoton->SizeToContent();
    }
    auto* pCodigo = Control<CStaticTransBold>(IDC_CODIGO_DECLARACION);
    FuenteCodigoDeclaracion(pCodigo, m_fuenteCodigo);
    pCodigo->repaint();
    return true;
}

bool CCavrelP1View::InicializarTooltips()
{
    const QString sIntervinientes = CargarTexto(IDS_TIP_INTERVINIENTES);
    const QString sAyuda = CargarTexto(IDS_TIP_AYUDA);
    if (!CVistaCavrel::InicializarTooltips())
        return false;
    for (int nId : kBotonesIntervinientes)
        Control(nId)->setToolTip(sIntervinientes);
    for (int nId : kBotonesAyuda)
        Control(nId)->setToolTip(sAyuda);
    // Each field shows the help of its box from the document. The controls in kSinTooltip are
    // passed over here but stay in kAyuda, so InicializarControlesAyuda still maps them.
    for (const CControlCasilla& c : kAyuda)
        if (std::find(std::begin(kSinTooltip), std::end(kSinTooltip), c.nId) == std::end(kSinTooltip))
            Control(c.nId)->setToolTip(m_pDocumento->GetAyuda(c.nCasilla));
    return true;
}

bool CCavrelP1View::InicializarControlesAyuda()
{
    if (!CVistaCavrel::InicializarControlesAyuda())
        return false;
    // The arguments go box first and control second, the reverse of the order in the table's rows.
    for (const CControlCasilla& c : kAyuda)
        MapearControlAyuda(c.nCasilla, c.nId);
    return true;
}

bool CCavrelP1View::InicializarControlesValidacion()
{
    if (!CVistaCavrel::InicializarControlesValidacion())
        return false;
    // Several boxes may lead to one control: 100 and 102 both go to the presenter's button, whose
    // fields cannot take the focus while disabled.
    for (const CControlCasilla& c : kValidacion)
        MapearControlValidacion(c.nCasilla, c.nId);
    return true;
}

// An error on the NIF of buyer, seller or presenter runs the action of the participants' buttons
// instead of just moving the focus, as those data are not typed on the page. Other boxes follow
// the mapping made from kValidacion.
bool CCavrelP1View::PosicionarEnCasilla(int nCasilla)
{
    if (nCasilla == 10 || nCasilla == 30 || nCasilla == CAS_NIF_PRESENTADOR) {
        OnBtnIntervinientes();
        return true;
    }
    return CVistaCavrel::PosicionarEnCasilla(nCasilla);
}

// ---- Printing ------------------------------------------------------------------------------

void CCavrelP1View::DibujarFondo(QPainter& pintor) const
{
    // The base paints first, so the frames and titles lie on top of its background.
    CVistaCavrel::DibujarFondo(pintor);
    pintor.save();
    pintor.setPen(QColor(60, 60, 60));
    pintor.setFont(CrearFuente(QStringLiteral("Arial"), 9, 700));
    for (const stBloque& bloque : kBloques) {
        // The same conversion as for the controls, which keeps frames and fields aligned.
        const QRect r = RectPlantilla(bloque.x, bloque.y, bloque.cx, bloque.cy);
        pintor.drawRect(r);
        // The text is inset 4 units from the sides and 1 from the top, so it does not touch the
        // frame.
        pintor.drawText(r.adjusted(4, 1, -4, 0), Qt::AlignRight | Qt::AlignTop, QString::fromUtf8(bloque.sTitulo));
    }
    pintor.restore();
}

bool CCavrelP1View::InicializarControlesImpresora()
{
    if (!CVistaCavrel::InicializarControlesImpresora())
        return false;
    // Empties the list before filling it, so a repeated call does not register a control twice.
    LimpiarControlesImpresora();
    for (int nId : {IDC_TITULO_1, IDC_TITULO_2, IDC_TEXTO_LOPD})
        CargarControlImpresora(Control(nId));
    // Each barcode has its own kind of registration, which is why neither appears in kImpresion.
    CargarControlImpresoraCodPuntos(Control(IDC_CODIGO_PDF417));
    CargarControlImpresoraCodBarras(Control(IDC_CODIGO_BARRAS));
    for (int nId : kImpresion)
        CargarControlImpresora(Control(nId));
    return true;
}

void CCavrelP1View::ImprimirVista(QPainter* pDC, double sx, double sy)
{
    CVistaCavrel::ImprimirVista(pDC, sx, sy);
    // The declaration code is not in the list of printed controls; it is drawn here, and just for
    // a generated declaration.
    if (EsGenerada())
        ImprimirCodigoDeclaracion(*m_pDocumento, Control<CStaticTransBold>(IDC_CODIGO_DECLARACION), pDC, sx, sy);
    ActualizarDatos(true);
}
