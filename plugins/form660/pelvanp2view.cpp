/*
 * Describes pages 2A and 2B, which list four urban properties apiece, from one table of 28 fields
 * and a small record of what sets the two pages apart. Declarar combines them: it computes the box
 * number and height of a field from its row and block, then adds the totals and the list button
 * that opens the property dialog. Pagina2A and Pagina2B build their description once, and the two
 * views only hand it to the base class.
 */
#include "form660/vistaspelvan.h"

#include "form660/declaracionpelvan.h"

#include "dialogs/assets/mtobienurbdlg.h"
#include "form660/paginaspelvan.h"

// Pages 2A and 2B: the deceased's urban property inside the region and
// outside it, four properties a page. One declaration serves both; what
// differs is in stDiferencias2.

using namespace Pelvan;
using namespace EstiloPlantilla;

namespace {

using T = stControlPagina;
using V = stVinculoPelvan;

// A field of the four property blocks: field k of block r is box base + 4k
// + r, at x on one of the lines of its block.
struct stCampoUrbano
{
    const char* pszRotulo;
    T::Tipo tipo;
    unsigned nEstilo;
    int nX;
    // An index into kLineas, not a coordinate; several fields of a block share a line.
    int nLinea;
    int nAncho;
    // One control per block, written out because the ids follow no rule, unlike the box numbers.
    int nIds[4];
    V::Forma forma = V::Texto;
};

constexpr unsigned kTexto = kEstiloTexto;
constexpr unsigned kCentrado = kEstiloCentrado;
constexpr unsigned kImporte = kEstiloImporte;
constexpr unsigned kMarca = kEstiloMarca;

// The lines of a block, below its top: the marks of the property and its
// lease, the address in three lines, the cadastral reference, the marks of
// its protection. The ownership, the lease's year, the prices and the value
// stand on the right.
constexpr int kLineas[] = {0, 15, 33, 51, 69, 82};
constexpr int kXDerecha = 420;

// Fields 0 to 27, in box order. The ownership percentage (field 18) is
// right-aligned on 2A only.
const stCampoUrbano kCampos[] = {
    {"Privativo", T::Casilla, kMarca, 53, 0, kLadoMarca, {9970, 10308, 10114, 10137}, V::Marca},
    {"Ganancial", T::Casilla, kMarca, 106, 0, kLadoMarca, {9436, 9505, 10120, 10140}, V::Marca},
    {"S. Vía", T::Edit, kCentrado, 53, 1, 33, {9118, 9121, 9139, 9174}},
    {"Nombre Vía Pública", T::Edit, kTexto, 92, 1, 120, {9119, 9123, 9148, 9176}},
    {"N.º", T::EditNumero, kCentrado, 216, 1, 19, {9101, 9110, 9150, 9178}},
    {"Dup. Trip.", T::Edit, kCentrado, 247, 1, 37, {9126, 9128, 9152, 9180}},
    {"Esc.", T::Edit, kCentrado, 298, 1, 23, {9103, 9112, 9154, 9182}},
    {"Piso", T::Edit, kCentrado, 332, 1, 20, {9104, 9114, 9156, 9184}},
    {"Puerta", T::Edit, kCentrado, 53, 2, 33, {9105, 9116, 9157, 9186}},
    {"N.º Local", T::EditNumero, kCentrado, 96, 2, 43, {9102, 9125, 9158, 9188}},
    {"Provincia", T::Edit, kTexto, 147, 2, 106, {9100, 9130, 9160, 9190}, V::Provincia},
    {"Municipio", T::Edit, kTexto, 257, 2, 155, {9117, 9132, 9162, 9192}, V::Municipio},
    {"Código Postal", T::Edit, kCentrado, 53, 3, 59, {9106, 9134, 9164, 9194}},
    {"Tipo de inmueble", T::Edit, kTexto, 117, 3, 112, {9245, 9246, 9247, 9248}, V::Codigo},
    {"Superf. Const.", T::EditDecimal, kImporte, 234, 3, 62, {9142, 9144, 9165, 9196}},
    {"Año const.", T::EditNumero, kCentrado, 301, 3, 46, {9140, 9141, 9167, 9198}},
    {"Sit. Edif.", T::Edit, kTexto, 53, 4, 45, {9145, 9146, 9168, 9199}},
    {"N.º referencia Catastral", T::Edit, kTexto, 103, 4, 244, {9249, 9250, 9251, 9252}},
    {"Porcentaje de titularidad", T::EditDecimal, kImporte, kXDerecha, 1, 62, {9107, 9136, 9170, 9201}},
    {"Arrend. SÍ", T::Casilla, kMarca, 240, 0, kLadoMarca, {9464, 10260, 9482, 9502}, V::Marca},
    {"NO", T::Casilla, kMarca, 297, 0, kLadoMarca, {10246, 10023, 9485, 10144}, V::Marca},
    {"Año contrato", T::EditNumero, kCentrado, kXDerecha, 2, 40, {9108, 9137, 9172, 9203}},
    {"V.P.O. SÍ", T::Casilla, kMarca, 53, 5, kLadoMarca, {10258, 10031, 9488, 10148}, V::Marca},
    {"NO", T::Casilla, kMarca, 107, 5, kLadoMarca, {10274, 10037, 10122, 10150}, V::Marca},
    {"Descalif. SÍ", T::Casilla, kMarca, 150, 5, kLadoMarca, {10290, 10102, 10125, 10156}, V::Marca},
    {"NO", T::Casilla, kMarca, 210, 5, kLadoMarca, {9474, 10108, 10131, 10160}, V::Marca},
    {"Precio máximo venta", T::EditDecimal, kImporte, kXDerecha, 3, 67, {9260, 9261, 9262, 9263}},
    {"Valor declarado", T::EditDecimal, kImporte, kXDerecha, 4, 68, {9253, 9254, 9255, 9256}},
};
// Position of the ownership percentage in kCampos, counted from zero. A row inserted above it
// would shift this index and also the box number of all the fields after it.
constexpr int kCampoPorcentaje = 18;
// Must agree with the four ids of a row and with the factor 4 in the box formula.
constexpr int kBloques = 4;
// With a step of 100 the blocks start at 222, 322, 422 and 522. The last line of the last block
// falls at 604, above the totals at 643.
constexpr int kPrimerBloque = 222;
constexpr int kPasoBloque = 100;

// What tells page 2B from page 2A.
struct stDiferencias2
{
    // A reference: the record is a temporary that lives for the call to Declarar, so nothing may
    // keep it afterwards.
    const QString& sTipo;
    const char* pszTitulo;
    // The 28 fields of four blocks take 112 boxes from here: 2301 to 2412 on 2A and 2501 to 2612
    // on 2B. The habitual-home box is the one before them and the first total the one after.
    int nBase;          // box of field 0, block 0
    int nHabitual;      // the habitual-home box, on control 9448
    int nPrimerTotal;   // the three totals
    int nIdPrivativo0;  // the private mark of block 0
    bool bHabitualVisible;
    unsigned nEstiloPorcentaje;
    QPoint lista, ayuda;
    QRect codigo, declaracion;
    int nCasillaLista;  // the list's pseudo box
    int nRegion;        // the urban dialog's selector
    bool bPosicionar;
    // The document's methods handed to the list button with its dialog. 2A also names those of
    // annex 7; 2B stops at its own totals.
    QList<PasoDocumento> pasos;
};

stPaginaPelvan Declarar(const stDiferencias2& d)
{
    CDeclaracionPelvan decl(d.sTipo, QStringLiteral("2"), ReglaOcurrencia::PrimeraSinCambios);
    // Boxes 28 and 29 are the same ones that page "1" shows for the deceased, so the name and the
    // NIF appear here without a copy under another number.
    decl.Cabecera(d.codigo, d.declaracion)
        .Rotulo({47, 150, 440, 10}, "BIENES Y DERECHOS DEL CAUSANTE")
        .Rotulo({47, 207, 385, 10}, d.pszTitulo)
        .Casilla(28, IDC_NOMBRE_CAUSANTE, T::Edit, {131, 188, 355, kAltoCasilla}, kTexto, "Apellidos y Nombre")
        .Casilla(29, IDC_NIF_CAUSANTE, T::Edit, {54, 188, 71, kAltoCasilla}, kTexto, "N.I.F.")
        .Casilla(d.nHabitual, 9448, T::Casilla, {163, kPrimerBloque, kLadoMarca, kLadoMarca},
                 d.bHabitualVisible ? kMarca : kOculto, d.bHabitualVisible ? "Vivienda habitual" : nullptr,
                 V::Marca);
    // On 2B the habitual-home box is declared but hidden, without a label and not printed.
    // SinImprimir refers to the last box declared, so this must stay ahead of the loops.
    if (!d.bHabitualVisible)
        decl.SinImprimir();
    for (int r = 0; r < kBloques; ++r) {
        for (int k = 0; k < int(std::size(kCampos)); ++k) {
            const stCampoUrbano& c = kCampos[k];
            // Only the first mark of the first block can have a different control: 9970 on 2A, as
            // in the table, and 9415 on 2B.
            const int nId = k == 0 && r == 0 ? d.nIdPrivativo0 : c.nIds[r];
            const unsigned nEstilo = k == kCampoPorcentaje ? d.nEstiloPorcentaje : c.nEstilo;
            const int nAlto = c.tipo == T::Casilla ? kLadoMarca : kAltoCasilla;
            const int nY = kPrimerBloque + r * kPasoBloque + kLineas[c.nLinea];
            // The boxes go field by field, not block by block: on 2A the municipality (field 11)
            // is 2345, 2346, 2347 and 2348 for blocks 0 to 3. The declared value of the last block
            // is 2301 + 108 + 3 = 2412.
            decl.Casilla(d.nBase + 4 * k + r, nId, c.tipo, {c.nX, nY, c.nAncho, nAlto}, nEstilo, c.pszRotulo,
                         c.forma, c.forma == V::Codigo ? kListaTiposBien : stListaCodigos{});
        }
    }
    // Three consecutive boxes on the same controls in both pages. Page "1" uses 9400 to 9402 for
    // other fields, so a control id means something only within its page.
    decl.Casilla(d.nPrimerTotal, 9400, T::EditDecimal, {73, 643, 62, kAltoCasilla}, kImporte, "Bienes Privativos, p.")
        .Casilla(d.nPrimerTotal + 1, 9401, T::EditDecimal, {208, 643, 69, kAltoCasilla}, kImporte,
                 "Bienes Gananciales/2, g.")
        .Casilla(d.nPrimerTotal + 2, 9402, T::EditDecimal, {363, 643, 66, kAltoCasilla}, kImporte,
                 "Suma de los bienes (p+g)")
        .Lista(d.lista, {9614, d.nCasillaLista, d.bPosicionar,
                         [nRegion = d.nRegion](CPelvanDoc& doc, bool bEdicion, const QString& sModelo,
                                               const QString& sDeclaracion, QWidget* pPadre) {
                             // This runs when the list is opened, long after Declarar has
                             // returned. That is why nRegion is captured by value: a captured
                             // reference to d would no longer point to anything. The dialog's
                             // result goes back to the caller.
                             CMtoBienUrbDlgKPW dlg(&doc, bEdicion, sModelo, sDeclaracion, true, false, 0, nRegion,
                                                   pPadre);
                             return dlg.DoModal();
                         },
                         d.pasos})
        .Ayuda(d.ayuda, 9627, "Bienes_NU");
    return decl.Pagina();
}

} // namespace

const stPaginaPelvan& Pelvan::Pagina2A()
{
    // A local static, so the record and its list of steps are evaluated on the first call only and
    // later calls return the same page.
    static const stPaginaPelvan pagina = Declarar(
        {kPagina2A, "A.- BIENES INMUEBLES DE NATURALEZA URBANA SITUADOS EN LA COMUNIDAD DE VARDEL", 2301, 2300, 2413,
         9970, true, kImporte, {440, 207}, {467, 209}, {53, 95, 186, 47}, {365, 111, 101, 14}, 9200, 1, true,
         {&CPelvanDoc::InicializarDatosAnexo2A, &CPelvanDoc::CalcularTotalesAnexo2A, &CPelvanDoc::InicializarDatosAnexo7,
          &CPelvanDoc::CalcularTotalesAnexo7, &CPelvanDoc::CalcularAnexo7}});
    return pagina;
}

const stPaginaPelvan& Pelvan::Pagina2B()
{
    // The selector is 2 here and 1 on 2A, the list has a pseudo box of its own, 9201, and the
    // percentage uses kInhabilitado in place of the amount style.
    static const stPaginaPelvan pagina = Declarar(
        {kPagina2B, "A.- BIENES INMUEBLES DE NATURALEZA URBANA SITUADOS FUERA DE LA COMUNIDAD DE VARDEL", 2501, 2500,
         2613, 9415, false, kInhabilitado, {457, 207}, {477, 208}, {57, 96, 186, 47}, {367, 113, 101, 14}, 9201, 2, false,
         {&CPelvanDoc::InicializarDatosAnexo2B, &CPelvanDoc::CalcularTotalesAnexo2B}});
    return pagina;
}

CPelvanP2AView::CPelvanP2AView(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, Pagina2A())
{
}

CPelvanP2BView::CPelvanP2BView(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, Pagina2B())
{
}
