/*
 * Declares the page of one activity from three field tables: the activity's own boxes, two urban
 * rows, and one rustic row whose layout comes from page 3's CasillaRustica. The boxes form an
 * unbroken run from 4500 to 4598, so the size of each table decides where the next one starts.
 * Declarar4 builds the page once and the view receives it through Pagina4. SalvarCasillasPropias
 * handles the three boxes outside that run, passing on the activity number that links the property
 * rows to their activity.
 */
#include "form660/vistaspelvan.h"

#include "dialogs/assets/mtoactividadesdlg.h"
#include "form660/declaracionpelvan.h"
#include "form660/paginaspelvan.h"

// Page 4: one business or professional activity a page (section C), with up
// to two urban properties used in it (C.1) and one rustic property (C.2).

using namespace Pelvan;
using namespace EstiloPlantilla;

namespace {

using T = stControlPagina;
using V = stVinculoPelvan;

// The activity number, and the boxes that tie the page's first urban row,
// second urban row and rustic row to it.
constexpr int kCasillaActividad = 4500;
// These numbers lie beyond the last total, 4598, and Declarar4 declares no control for them, so
// SalvarCasillasPropias has to write them itself.
constexpr int kCasillasAfectas[] = {4603, 4604, 4605};

// A box of the page: its place, control and caption.
struct stCampo4
{
    // Written out for each entry, whereas the urban and rustic boxes are derived from the entry's
    // position. Entries of kActividad can therefore be reordered without renumbering anything.
    int nCasilla;
    int nId;
    T::Tipo tipo;
    unsigned nEstilo;
    QRect rect;
    const char* pszRotulo;
    V::Forma forma = V::Texto;
};

// Short names that keep the tables narrow: text boxes are A high, and marks are squares of M by M.
constexpr int A = kAltoCasilla;
constexpr int M = kLadoMarca;

// The activity, 4500 to 4520, in box order.
const stCampo4 kActividad[] = {
    {4500, 9525, T::EditNumero, kEstiloCentrado, {45, 210, 40, A}, "ACTIVIDAD N.º"},
    {4501, 9448, T::Casilla, kEstiloMarca, {112, 212, M, M}, "Privativo", V::Marca},
    {4502, 10120, T::Casilla, kEstiloMarca, {163, 212, M, M}, "Ganancial", V::Marca},
    {4503, 9522, T::EditDecimal, kEstiloImporte, {222, 210, 62, A}, "% TITULARIDAD"},
    {4504, 9411, T::Edit, kEstiloTexto, {297, 210, 50, A}, "EPIGRAFE I.A.E."},
    {4505, 9412, T::Edit, kEstiloTexto, {45, 234, 444, A}, "Descripción de la actividad"},
    {4506, 9413, T::EditDecimal, kEstiloImporte, {375, 210, 114, A}, "Valor declarado"},
    {4507, 9479, T::Casilla, kEstiloMarca, {400, 258, M, M}, "SÍ", V::Marca},
    {4508, 9482, T::Casilla, kEstiloMarca, {440, 258, M, M}, "NO", V::Marca},
    {4509, 9485, T::Casilla, kEstiloMarca, {400, 278, M, M}, "SÍ", V::Marca},
    {4510, 9488, T::Casilla, kEstiloMarca, {440, 278, M, M}, "NO", V::Marca},
    {4511, 10142, T::Edit, kEstiloCentrado, {45, 306, 30, A}, "S. Vía"},
    {4512, 10146, T::Edit, kEstiloTexto, {84, 306, 170, A}, "Nombre de la vía pública"},
    {4513, 9508, T::Edit, kEstiloCentrado, {258, 306, 30, A}, "N.º"},
    {4514, 10154, T::Edit, kEstiloCentrado, {290, 306, 40, A}, "Escalera"},
    {4515, 10158, T::Edit, kEstiloCentrado, {338, 306, 38, A}, "Planta"},
    {4516, 10162, T::Edit, kEstiloCentrado, {381, 306, 38, A}, "Puerta"},
    {4517, 10164, T::Edit, kEstiloCentrado, {424, 306, 65, A}, "N.º local"},
    {4518, 10166, T::Edit, kEstiloTexto, {45, 330, 120, A}, "Provincia", V::Provincia},
    {4519, 10168, T::Edit, kEstiloTexto, {170, 330, 230, A}, "Municipio", V::Municipio},
    {4520, 9520, T::Edit, kEstiloCentrado, {405, 330, 84, A}, "Código postal"},
};

// A field of the urban rows of C.1: field k of row r is box 4521 + 2k + r,
// at x on one of the four lines of its row's block.
struct stCampoUrbano4
{
    const char* pszRotulo;
    T::Tipo tipo;
    unsigned nEstilo;
    int nX;
    // Index into kLineasUrbanas, from 0 to 3, not a height.
    int nLinea;
    int nAncho;
    // Controls of the first and the second row. The ids follow no formula, so both are listed.
    int nIds[2];
    V::Forma forma = V::Texto;
};

// The 28 entries by two rows fill boxes 4521 to 4576, right up to the first rustic box, so an
// added entry means moving kPrimeraRustica and the totals as well. "Tipo de inmueble" is k 13: its
// second row is box 4521 + 26 + 1 = 4548, control 9246, at height 448 + 30 = 478. The caption NO
// appears three times; each belongs to the SÍ entry just before it.
const stCampoUrbano4 kUrbanos[] = {
    {"Privativo", T::Casilla, kEstiloMarca, 45, 0, M, {9415, 10308}, V::Marca},
    {"Ganancial", T::Casilla, kEstiloMarca, 97, 0, M, {9436, 9505}, V::Marca},
    {"S. Vía", T::Edit, kEstiloCentrado, 153, 0, 30, {9118, 9121}},
    {"Nombre Vía Pública", T::Edit, kEstiloTexto, 192, 0, 120, {9119, 9123}},
    {"N.º", T::Edit, kEstiloCentrado, 316, 0, 22, {9101, 9110}},
    {"Dup. Trip.", T::Edit, kEstiloCentrado, 347, 0, 30, {9126, 9128}},
    {"Esc.", T::Edit, kEstiloCentrado, 398, 0, 25, {9103, 9112}},
    {"Piso", T::Edit, kEstiloCentrado, 432, 0, 22, {9104, 9114}},
    {"Puerta", T::Edit, kEstiloCentrado, 467, 0, 22, {9105, 9116}},
    {"N.º Local", T::Edit, kEstiloCentrado, 45, 1, 40, {9102, 9125}},
    {"Provincia", T::Edit, kEstiloTexto, 96, 1, 106, {9100, 9130}, V::Provincia},
    {"Municipio", T::Edit, kEstiloTexto, 206, 1, 130, {9117, 9132}, V::Municipio},
    {"Código Postal", T::Edit, kEstiloCentrado, 340, 1, 45, {9106, 9134}},
    {"Tipo de inmueble", T::Edit, kEstiloTexto, 404, 1, 85, {9245, 9246}, V::Codigo},
    {"Superf. Const.", T::EditDecimal, kEstiloImporte, 45, 2, 62, {9142, 9144}},
    {"Año const.", T::EditNumero, kEstiloCentrado, 111, 2, 35, {9140, 9141}},
    {"Sit. Edif.", T::Edit, kEstiloTexto, 164, 2, 35, {9145, 9146}},
    {"N.º referencia Catastral", T::Edit, kEstiloTexto, 215, 2, 97, {9249, 9250}},
    {"Porcentaje de titularidad", T::EditDecimal, kEstiloImporte, 316, 2, 62, {9107, 9136}},
    {"Arrend. SÍ", T::Casilla, kEstiloMarca, 411, 2, M, {9464, 10260}, V::Marca},
    {"NO", T::Casilla, kEstiloMarca, 473, 2, M, {10246, 10023}, V::Marca},
    {"Año del contrato", T::EditNumero, kEstiloCentrado, 400, 3, 44, {9108, 9137}},
    {"V.P.O. SÍ", T::Casilla, kEstiloMarca, 45, 3, M, {10258, 10031}, V::Marca},
    {"NO", T::Casilla, kEstiloMarca, 97, 3, M, {10274, 10037}, V::Marca},
    {"Descalificado SÍ", T::Casilla, kEstiloMarca, 134, 3, M, {10290, 10102}, V::Marca},
    {"NO", T::Casilla, kEstiloMarca, 207, 3, M, {9474, 10108}, V::Marca},
    {"Precio máximo venta", T::EditDecimal, kEstiloImporte, 245, 3, 70, {9260, 9261}},
    {"Valor declarado", T::EditDecimal, kEstiloImporte, 320, 3, 75, {9253, 9254}},
};
constexpr int kLineasUrbanas[] = {8, 30, 52, 74};
// Block tops, one per urban row. The last line of the second block starts at 448 + 74 = 522, just
// above the C.2 title at 536.
constexpr int kBloquesUrbanos[] = {358, 448};
constexpr int kPrimeraUrbana = 4521;

// One control per rustic field, in the order of kCamposRusticos. A field added there enlarges this
// array too, and an id left out here would still compile, as 0.
constexpr int kIdsRusticos[kCamposRustico] = {9513, 10114, 9400, 9401,  9402,  9403,  9404, 9405, 9406, 9407,
                                              9409, 9410,  9490, 9492, 10128, 10134, 9498, 9500, 9501};
// Equals 4521 + 2 * 28, the number after the last urban box. The 19 rustic fields then run to
// 4595.
constexpr int kPrimeraRustica = 4577;
constexpr int kBloqueRustico = 548;

stPaginaPelvan Declarar4()
{
    CDeclaracionPelvan decl(kPagina4, kPagina4, ReglaOcurrencia::PrimeraSinCambios);
    decl.Cabecera({47, 86, 186, 47}, {368, 103, 101, 14})
        .Rotulo({45, 150, 440, 10}, "BIENES Y DERECHOS DEL CAUSANTE")
        .Rotulo({45, 187, 430, 10}, "C.- BIENES Y DERECHOS AFECTOS A ACTIVIDADES EMPRESARIALES Y PROFESIONALES")
        .Rotulo({45, 258, 345, 10}, "Se acoge a la reducción establecida en el artículo 20.2.c de la Ley del Impuesto:")
        .Rotulo({45, 278, 345, 10}, "Tiene bienes inmuebles afectos a la actividad empresarial o profesional:")
        .Rotulo({45, 290, 200, 10}, "Domicilio actividad")
        .Rotulo({45, 346, 440, 10}, "C.1.- BIENES INMUEBLES DE NATURALEZA URBANA AFECTOS A LA ACTIVIDAD")
        .Rotulo({45, 536, 440, 10}, "C.2.- BIENES INMUEBLES DE NATURALEZA RÚSTICA AFECTOS A LA ACTIVIDAD");
    CasillasCausante(decl, IDC_NIF_CAUSANTE, IDC_NOMBRE_CAUSANTE, 167);
    // Boxes 4507 to 4510 are two SÍ and NO pairs whose captions do not say what they answer; the
    // questions are the labels declared above at heights 258 and 278, level with the marks.
    for (const stCampo4& c : kActividad)
        decl.Casilla(c.nCasilla, c.nId, c.tipo, c.rect, c.nEstilo, c.pszRotulo, c.forma);
    // The bound of two is also built into kBloquesUrbanos, nIds and the factor 2 of the box
    // number, so a third row would need all of them changed.
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < int(std::size(kUrbanos)); ++k) {
            const stCampoUrbano4& c = kUrbanos[k];
            const int nAlto = c.tipo == T::Casilla ? M : A;
            // "Tipo de inmueble" is the one urban entry of the Codigo form, so the list is chosen
            // by form and not stored per entry as on page 3. Another Codigo entry would get the
            // property types as well.
            decl.Casilla(kPrimeraUrbana + 2 * k + r, c.nIds[r], c.tipo,
                         {c.nX, kBloquesUrbanos[r] + kLineasUrbanas[c.nLinea], c.nAncho, nAlto}, c.nEstilo,
                         c.pszRotulo, c.forma, c.forma == V::Codigo ? kListaTiposBien : stListaCodigos{});
        }
    }
    // With a single rustic row the box is just 4577 + k: the declared value, k 18, is box 4595.
    // CasillaRustica adds the line offset itself, so it is given the block top, and that field
    // lands at 548 + 74 = 622.
    for (int k = 0; k < kCamposRustico; ++k)
        CasillaRustica(decl, k, kPrimeraRustica + k, kIdsRusticos[k], kBloqueRustico);
    // Numbered by hand to follow the last rustic box, so these three must move if a field is added
    // to any table above. The button's steps deal with annex 4 before annex 7.
    decl.Casilla(4596, 9414, T::EditDecimal, {75, 662, 80, A}, kEstiloImporte, "Bienes Privativos, p.")
        .Casilla(4597, 9523, T::EditDecimal, {215, 662, 80, A}, kEstiloImporte, "Bienes Gananciales/2, g.")
        .Casilla(4598, 9524, T::EditDecimal, {360, 662, 90, A}, kEstiloImporte, "Suma de los bienes (p+g)")
        .Lista({88, 210}, {9969, 9204, true,
                           [](CPelvanDoc& doc, bool bEdicion, const QString& sModelo, const QString& sDeclaracion,
                              QWidget* pPadre) {
                               // Nothing is captured: the document, the edit mode and the
                               // declaration come in as arguments, so one static page can serve
                               // whichever document is open.
                               CMtoActividadesDlg dlg(&doc, bEdicion, sModelo, sDeclaracion, false, pPadre);
                               return dlg.DoModal();
                           },
                           {&CPelvanDoc::InicializarDatosAnexo4, &CPelvanDoc::CalcularTotalesAnexo4,
                            &CPelvanDoc::InicializarDatosAnexo7, &CPelvanDoc::CalcularTotalesAnexo7,
                            &CPelvanDoc::CalcularAnexo7}})
        .Ayuda({478, 186}, 9968, "Bienes_AE");
    return decl.Pagina();
}

} // namespace

const stPaginaPelvan& Pelvan::Pagina4()
{
    // Built at the first call and then shared by every view of this page, which is why it is
    // handed out as const.
    static const stPaginaPelvan pagina = Declarar4();
    return pagina;
}

CPelvanP4View::CPelvanP4View(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, Pagina4())
{
}

void CPelvanP4View::SalvarCasillasPropias()
{
    // Read from the document and not from control 9525, so the number used is the one the document
    // holds when this runs.
    const QString sActividad = m_pDocumento->GetCasilla(kCasillaActividad, -1);
    // Each link box gets the same number. The property rows are not looked at, so this happens
    // whether or not they hold data.
    for (int nCasilla : kCasillasAfectas)
        SalvarControlCasilla(sActividad, nCasilla);
}
