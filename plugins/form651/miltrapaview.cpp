/*
 * Shows and prints the annex from a table of blocks and fields. Each field gives its box, control
 * id, kind of value, width and caption, and CrearControles turns the table into positioned
 * controls. The constructor, loading and saving find the field again through Campo and let its
 * Clase choose alignment and code lists. Table order is also loading order: a province must come
 * before its municipality, because the document's municipality lists are prepared again for each
 * province on the sheet.
 */
#include "form651/miltrapaview.h"

#include "form651/controlesmiltra.h"
#include "form651/miltradoc.h"
#include "foundation/codigos.h"
#include "view/controles/botonscroll.h"
#include "view/controles/editnumber.h"
#include "view/controles/statictrans.h"
#include "view/pagina/fondopagina.h"

using namespace miltra;

namespace {

using T = stControlPagina;
using Lista = CLectorLista<CMiltraDoc>;

// How a box of the annex shows its value.
enum class Clase { Texto, Derecha, Centrado, Entero, Importe, Unidades, Marca, Provincia, Municipio, Codigo };

// Describes one field of the annex. A field of Clase::Codigo must give both readers, since Listas
// calls them without a check; the other kinds leave them null.
struct stCampo
{
    int nCasilla;
    int nId;
    Clase clase;
    int nAncho; // page units
    const char* sRotulo;
    Lista codigos = nullptr;
    Lista nombres = nullptr;
};

// A framed group of fields; the order of campos is both the order on the page and the order of
// loading.
struct stBloque
{
    const char* sTitulo;
    QList<stCampo> campos;
};

// Builds the 23 fields shared by the two urban properties. Both arrays are read by position, so
// entry i of one must belong to entry i of the other: for the first property, position 8 joins box
// 199 to control 8247 as its province.
QList<stCampo> Urbano(const int c[23], const int id[23])
{
    return {
        {c[0], id[0], Clase::Centrado, 40, "S. Vía"},
        {c[1], id[1], Clase::Texto, 250, "Nombre Vía Pública"},
        {c[2], id[2], Clase::Entero, 50, "N.º"},
        {c[3], id[3], Clase::Texto, 50, "Dup. Trip."},
        {c[4], id[4], Clase::Texto, 40, "Esc."},
        {c[5], id[5], Clase::Texto, 40, "Piso"},
        {c[6], id[6], Clase::Texto, 50, "Puerta"},
        {c[7], id[7], Clase::Entero, 60, "N.º Local"},
        {c[8], id[8], Clase::Provincia, 160, "Provincia"},
        {c[9], id[9], Clase::Municipio, 220, "Municipio"},
        {c[10], id[10], Clase::Texto, 80, "Código Postal"},
        {c[11], id[11], Clase::Codigo, 150, "Tipo de inmueble", LectorMiltra<&CMiltraDoc::m_aCodTipoBien>,
         LectorMiltra<&CMiltraDoc::m_aDesTipoBien>},
        {c[12], id[12], Clase::Importe, 100, "Superf. Const."},
        {c[13], id[13], Clase::Entero, 60, "Año const."},
        {c[14], id[14], Clase::Texto, 60, "Sit. Edif."},
        {c[15], id[15], Clase::Texto, 200, "Número de referencia Catastral"},
        {c[16], id[16], Clase::Importe, 100, "Porcentaje de transmisión"},
        {c[17], id[17], Clase::Marca, 16, "Arrend. SÍ"},
        {c[18], id[18], Clase::Marca, 16, "NO"},
        {c[19], id[19], Clase::Entero, 60, "Año del contrato"},
        {c[20], id[20], Clase::Marca, 16, "V.P.O. SÍ"},
        {c[21], id[21], Clase::Marca, 16, "NO"},
        {c[22], id[22], Clase::Marca, 16, "Descalif. SÍ"},
    };
}

// The order is that of the fields in Urbano, not numeric. Moving an entry would put a box under
// another caption, or give it the wrong kind of control.
const int kUrbano1[] = {315, 143, 335, 344, 342, 332, 326, 337, 199, 147, 359, 255,
                        320, 122, 323, 217, 328, 361, 363, 346, 348, 350, 355};
const int kUrbano1Id[] = {8428, 8255, 8430, 8453, 8432, 8434, 8436, 8438, 8247, 8254, 8440, 8248,
                          8442, 8251, 8507, 8258, 8444, 8512, 8514, 8447, 8516, 8518, 8520};
// The second property's boxes are often the first's plus one, as 315 and 316, but not throughout:
// province 199 pairs with 284 and municipality 147 with 286. Hence a full table instead of an
// offset.
const int kUrbano2[] = {316, 144, 336, 345, 343, 333, 327, 338, 284, 286, 360, 256,
                        321, 123, 324, 218, 329, 362, 364, 347, 349, 351, 356};
const int kUrbano2Id[] = {8429, 8256, 8431, 8455, 8433, 8435, 8437, 8439, 8261, 8409, 8441, 8249,
                          8443, 8252, 8508, 8259, 8445, 8513, 8515, 8448, 8517, 8519, 8521};

// Adds the last three fields, giving 26 per property. The first of them is the "NO" mark that goes
// with the "SÍ" mark closing Urbano's list, so it has to follow directly.
QList<stCampo> UrbanoCompleto(const int c[23], const int id[23], int nDescNo, int nIdDescNo, int nPrecio,
                              int nIdPrecio, int nValor, int nIdValor)
{
    return Urbano(c, id) + QList<stCampo>{{nDescNo, nIdDescNo, Clase::Marca, 16, "NO"},
                                          {nPrecio, nIdPrecio, Clase::Importe, 120, "Precio máximo venta"},
                                          {nValor, nIdValor, Clase::Derecha, 140, "Valor declarado"}};
}

// Computes box and control numbers from the row. Row 1 takes boxes 365, 398, 376 and 387, and row
// 9 takes 373, 406, 384 and 395. Only row 1 has captions, which serve as column headings. Nothing
// marks the end of a row: CrearControles wraps by width, so changing a width here can change where
// the lines break.
QList<stCampo> OtrosBienes()
{
    QList<stCampo> campos;
    for (int n = 1; n <= 9; ++n) {
        campos << stCampo{364 + n, 8461 + n, Clase::Importe, 94, n == 1 ? "% TRANSMISIÓN" : ""}
               << stCampo{397 + n, 8472 + n, Clase::Texto, 426, n == 1 ? "DESCRIPCIÓN DEL BIEN O DERECHO" : ""}
               << stCampo{375 + n, n <= 5 ? 8494 + n : 8495 + n, Clase::Derecha, 140, n == 1 ? "VALOR DECLARADO" : ""}
               << stCampo{386 + n, 8483 + n, Clase::Unidades, 60, ""};
    }
    return campos;
}

// Each row of kFilas holds the description's box and control id, then those of the amount. The
// numbers are written out because rows 4 and 5 do not continue the first three: box 354 is
// followed by 420.
QList<stCampo> CargasDeudas()
{
    const int kFilas[5][4] = {{352, 8456, 339, 8459}, {353, 8457, 340, 8460}, {354, 8458, 341, 8461},
                              {420, 8500, 418, 8532}, {421, 8531, 419, 8533}};
    QList<stCampo> campos;
    for (int i = 0; i < 5; ++i) {
        const int* f = kFilas[i];
        campos << stCampo{f[0], f[1], Clase::Codigo, 520, i == 0 ? "DESCRIPCIÓN" : "", LectorMiltra<&CMiltraDoc::m_aCodDED>,
                          LectorMiltra<&CMiltraDoc::m_aDesDED>}
               << stCampo{f[2], f[3], Clase::Derecha, 150, i == 0 ? "IMPORTE" : ""};
    }
    return campos;
}

// Built once and not changed afterwards, so the pointers that Campo returns into it stay valid for
// the rest of the program.
const QList<stBloque>& Bloques()
{
    static const QList<stBloque> bloques = {
        {"BIEN INMUEBLE DE NATURALEZA URBANA",
         UrbanoCompleto(kUrbano1, kUrbano1Id, 357, 8522, 409, 8524, 259, 8262)},
        {"BIEN INMUEBLE DE NATURALEZA URBANA",
         UrbanoCompleto(kUrbano2, kUrbano2Id, 358, 8523, 410, 8525, 260, 8263)},
        {"BIEN INMUEBLE DE NATURALEZA RUSTICA",
         {{285, 8410, Clase::Provincia, 160, "Provincia"},
          {287, 8411, Clase::Municipio, 280, "Municipio"},
          {330, 8446, Clase::Importe, 120, "Porcentaje de transmisión"},
          {145, 8257, Clase::Texto, 150, "Paraje o Sitio"},
          {331, 8449, Clase::Texto, 70, "Polígono"},
          {334, 8450, Clase::Texto, 70, "Parcela"},
          {322, 8451, Clase::Texto, 80, "Subparcela"},
          {317, 8509, Clase::Derecha, 60, "Ha"},
          {319, 8510, Clase::Derecha, 50, "áreas"},
          {318, 8511, Clase::Derecha, 50, "ca"},
          {314, 8452, Clase::Codigo, 190, "Tipo de Ganadería", LectorMiltra<&CMiltraDoc::m_aCodGAN>,
           LectorMiltra<&CMiltraDoc::m_aDesGAN>},
          {411, 8526, Clase::Codigo, 190, "Tipo de cultivo / aprovechamiento", LectorMiltra<&CMiltraDoc::GetCodCLC>,
           LectorMiltra<&CMiltraDoc::GetNomCLC>},
          {412, 8527, Clase::Codigo, 150, "Otros", LectorMiltra<&CMiltraDoc::m_aCodOTR>, LectorMiltra<&CMiltraDoc::m_aDesOTR>},
          {257, 8250, Clase::Codigo, 180, "Tipo de bienes", LectorMiltra<&CMiltraDoc::m_aCodTipoBien>,
           LectorMiltra<&CMiltraDoc::m_aDesTipoBien>},
          {325, 8454, Clase::Codigo, 150, "Sist. Explot", LectorMiltra<&CMiltraDoc::m_aCodEXP>,
           LectorMiltra<&CMiltraDoc::m_aDesEXP>},
          {219, 8260, Clase::Texto, 200, "Número de referencia Catastral"},
          {261, 8264, Clase::Derecha, 140, "Valor declarado"}}},
        {"OTROS BIENES Y DERECHOS", OtrosBienes()},
        {"CARGAS Y DEUDAS DEDUCIBLES", CargasDeudas()},
    };
    return bloques;
}

// Searches by control id and returns null for controls outside the table, such as titles, barcode
// and block frames. Callers use that null to skip them.
const stCampo* Campo(int nId)
{
    for (const stBloque& bloque : Bloques())
        for (const stCampo& campo : bloque.campos)
            if (campo.nId == nId)
                return &campo;
    return nullptr;
}

// Coded values, provinces and municipalities use a plain edit because they show a name and not a
// number. Right-aligned and centred fields do too, and the constructor sets their alignment.
T::Tipo TipoControl(Clase clase)
{
    switch (clase) {
    case Clase::Entero:
        return T::EditNumero;
    case Clase::Importe:
    case Clase::Unidades:
        return T::EditDecimal;
    case Clase::Marca:
        return T::Casilla;
    default:
        return T::Edit;
    }
}

// The blocks down the page, each field of a block left to right in the
// room of its box or of its number and caption, whichever is wider, a row
// wrapping at the block's edge; the hidden unit boxes take no place.
constexpr int kMargen = 20;
constexpr int kAltoCampo = 18;
constexpr int kLadoMarca = 14;
// A row is 18 high, so a step of 32 leaves 14 for the captions of the next row.
constexpr int kPasoFila = 32;
constexpr int kSeparacion = 8;
// Inside a block's frame: above the first row's captions, around the fields.
constexpr int kCabeceraBloque = 18;
constexpr int kMargenBloque = 8;
// Between a block's frame and the next, where the next one's title goes.
constexpr int kEntreBloques = 16;

// Width of the rectangle that encloses the box, its number and its caption. A 16-wide mark with a
// long caption thus reserves the caption's width, and the next field does not run into it.
int Sitio(const stControlPagina& control)
{
    const stTextosCasilla textos = TextosCasilla(control);
    return (control.rect | textos.numero | textos.rotulo).width();
}

QList<stControlPagina> CrearControles()
{
    // The head of the sheet has fixed places. The barcode has printing switched off here because
    // InicializarControlesImpresora registers it separately.
    QList<stControlPagina> controles = {
        {IDC_TITULO1, 0, T::StaticBold, {kMargen, 8, 440, 20}, {}},
        {IDC_TITULO2, 0, T::StaticBold, {kMargen, 30, 440, 20}, {}},
        {IDC_CODIGO_DECLARACION_ANEXO, 0, T::Edit, {470, 20, 280, 20}, u"Código de la declaración"_qs},
        {IDC_CODIGO_PDF417, 0, T::Static, {470, 46, 280, 80}, {}, false},
    };
    const int nIzquierda = kMargen + kMargenBloque;
    const int nDerecha = kAnchoPagina - kMargen - kMargenBloque;
    // The barcode ends at 46 + 80 = 126, so the first frame starts 14 below it. In a block y is
    // the top of the current row. With a single row the fields lie at 158, the frame closes at 184
    // with a height of 44, and the next block starts at 200.
    int y = 140;
    for (const stBloque& bloque : Bloques()) {
        const int nArriba = y;
        int x = nIzquierda;
        y += kCabeceraBloque;
        for (const stCampo& campo : bloque.campos) {
            // Unit boxes still get a control, so their values are loaded and saved with the rest,
            // but they are not printed and do not advance x.
            if (campo.clase == Clase::Unidades) {
                controles << stControlPagina{campo.nId, campo.nCasilla, T::EditDecimal, {0, 0, 1, 1}, {}, false, true};
                continue;
            }
            const bool bMarca = campo.clase == Clase::Marca;
            stControlPagina control{campo.nId, campo.nCasilla, TipoControl(campo.clase),
                                    {x, y, bMarca ? kLadoMarca : campo.nAncho, bMarca ? kLadoMarca : kAltoCampo},
                                    QString::fromUtf8(campo.sRotulo)};
            // Centres the mark in the row's height: (18 - 14) / 2 moves it down 2.
            if (bMarca)
                control.rect.translate(0, (kAltoCampo - kLadoMarca) / 2);
            // The control was placed at the end of the current row, so it is moved and not
            // rebuilt, which keeps a mark's offset of 2. A field that ends exactly at nDerecha
            // still fits.
            if (x + Sitio(control) > nDerecha) {
                control.rect.translate(nIzquierda - x, kPasoFila);
                x = nIzquierda;
                y += kPasoFila;
            }
            controles << control;
            x += Sitio(control) + kSeparacion;
        }
        y += kAltoCampo + kMargenBloque;
        // The frame is added after its fields because its height is known only once all the rows
        // are placed. Its id is 0, which matches no field in Campo.
        controles << stControlPagina{0, 0, T::Bloque, {kMargen, nArriba, kAnchoPagina - 2 * kMargen, y - nArriba},
                                     QString::fromUtf8(bloque.sTitulo)};
        y += kEntreBloques;
    }
    return controles;
}

// The code and name lists a field translates its box with; none for a box
// shown as stored.
struct stListas
{
    // Points to lists owned elsewhere. Both pointers are set or both are null, so callers test
    // only pCodigos.
    const QStringList* pCodigos = nullptr;
    const QStringList* pNombres = nullptr;
};
// Ask for the lists again for each field: those for a municipality depend on the last call to
// IniMunicipios.
stListas Listas(const stCampo& campo, const CMiltraDoc& doc)
{
    switch (campo.clase) {
    case Clase::Provincia:
        return {&doc.GetCodProvincias(), &doc.GetNomProvincias()};
    case Clase::Municipio:
        return {&doc.GetCodMunicipios(), &doc.GetNomMunicipios()};
    case Clase::Codigo:
        return {&campo.codigos(doc), &campo.nombres(doc)};
    default:
        return {};
    }
}

// Boxes with help and tooltips.
constexpr int kCasillasAyuda[] = {122, 123, 143, 144, 145, 199, 284, 285, 147, 286,
                                  287, 217, 218, 219, 255, 256, 257, 259, 260, 261};

} // namespace

const QList<stControlPagina>& CMiltraPAView::Controles()
{
    static const QList<stControlPagina> controles = CrearControles();
    return controles;
}

// Campo gives no field for titles and barcode, and the typed lookup gives no line edit for a mark,
// so both results are tested before an alignment is set.
CMiltraPAView::CMiltraPAView(CMiltraDoc* pDoc)
    : CTesalView(pDoc, Controles())
{
    for (const stControlPagina& c : Controles()) {
        if (const stCampo* pCampo = Campo(c.nId)) {
            auto* pEdit = Control<QLineEdit>(c.nId);
            if (pEdit && pCampo->clase == Clase::Derecha)
                pEdit->setAlignment(Qt::AlignRight);
            else if (pEdit && pCampo->clase == Clase::Centrado)
                pEdit->setAlignment(Qt::AlignHCenter);
        }
        if (c.nCasilla > 0 || c.nId == IDC_CODIGO_DECLARACION_ANEXO)
            Control(c.nId)->setEnabled(false);
    }
    // Every data control stays disabled in both modes: the base's modes
    // change nothing.
}

CMiltraPAView::~CMiltraPAView() = default;

bool CMiltraPAView::EsGenerada() const
{
    return GetDocument()->GetEstado() != QLatin1String("0");
}

// Unit boxes are decimal edits like the amounts; setting their decimals to 0 makes them show whole
// numbers.
bool CMiltraPAView::InicializarControles()
{
    if (!CTesalView::InicializarControles())
        return false;
    for (const stControlPagina& c : Controles())
        if (const stCampo* pCampo = Campo(c.nId); pCampo && pCampo->clase == Clase::Unidades)
            Control<CEditDecNumber>(c.nId)->m_nDecimales = 0;
    return true;
}

bool CMiltraPAView::InicializarTooltips()
{
    if (!CTesalView::InicializarTooltips())
        return false;
    for (int n : kCasillasAyuda)
        for (const stControlPagina& c : Controles())
            if (c.nCasilla == n)
                Control(c.nId)->setToolTip(m_pDocumento->GetAyuda(n));
    return true;
}

// Maps help for the same boxes that have tooltips, so a box added to kCasillasAyuda gets both.
bool CMiltraPAView::InicializarControlesAyuda()
{
    if (!CTesalView::InicializarControlesAyuda())
        return false;
    for (int n : kCasillasAyuda)
        for (const stControlPagina& c : Controles())
            if (c.nCasilla == n)
                MapearControlAyuda(n, c.nId);
    return true;
}

// Starts from an empty list so that repeated calls do not register a control twice. The
// declaration code is included only once generated, while the barcode is registered in either
// state. The bImprimir test leaves out the unit boxes.
bool CMiltraPAView::InicializarControlesImpresora()
{
    LimpiarControlesImpresora();
    CargarControlImpresora(Control(IDC_TITULO1));
    CargarControlImpresora(Control(IDC_TITULO2));
    if (EsGenerada())
        CargarControlImpresora(Control(IDC_CODIGO_DECLARACION_ANEXO));
    CargarControlImpresoraCodPuntos(Control(IDC_CODIGO_PDF417));
    for (const stControlPagina& c : Controles())
        if (c.nCasilla > 0 && c.bImprimir)
            CargarControlImpresora(Control(c.nId));
    return true;
}

// Walks the controls in layout order, which the province and municipality pairs depend on. Three
// properties share the document's municipality lists, so each province prepares them just before
// its own municipality is translated; afterwards they are left as the rustic property's province
// set them.
bool CMiltraPAView::CargarDatos()
{
    if (!CTesalView::CargarDatos())
        return false;
    auto* pDoc = static_cast<CMiltraDoc*>(m_pDocumento);
    for (const stControlPagina& c : Controles()) {
        const stCampo* pCampo = Campo(c.nId);
        if (!pCampo)
            continue;
        // Marks are buttons and not edits, so they are handled before the edit pointer below is
        // dereferenced.
        if (auto* pBoton = Control<CScrollButton>(c.nId)) {
            CargarControlCasilla(*pBoton, c.nCasilla);
            continue;
        }
        auto& edit = *Control<CEditTrans>(c.nId);
        const stListas listas = Listas(*pCampo, *pDoc);
        if (listas.pCodigos)
            CargarControlCasilla(edit, c.nCasilla, *listas.pCodigos, *listas.pNombres);
        else
            CargarControlCasilla(edit, c.nCasilla);
        // Each municipality in the list of its own province.
        if (pCampo->clase == Clase::Provincia)
            pDoc->IniMunicipios(edit.ObtenerCadena(), false);
    }
    // Has to come before the barcode, which is given this control as the source of the declaration
    // code.
    Control<CEditTrans>(IDC_CODIGO_DECLARACION_ANEXO)->FijarCadena(pDoc->GetCodDeclar());
    CargarCodigoPuntos(Control(IDC_CODIGO_PDF417), Control<CEditTrans>(IDC_CODIGO_DECLARACION_ANEXO),
                       pDoc->GetNumPaginaAct());
    Cargar_Titulos_Vistas(Control<CStaticTransBold>(IDC_TITULO1), Control<CStaticTransBold>(IDC_TITULO2));
    return true;
}

// Mirrors CargarDatos: same order, with names turned back into codes through the same lists.
// Disabled fields are written too, so what is stored is what the sheet was showing.
bool CMiltraPAView::SalvarDatos()
{
    if (!CTesalView::SalvarDatos())
        return false;
    auto* pDoc = static_cast<CMiltraDoc*>(m_pDocumento);
    for (const stControlPagina& c : Controles()) {
        const stCampo* pCampo = Campo(c.nId);
        if (!pCampo)
            continue;
        if (auto* pBoton = Control<CScrollButton>(c.nId)) {
            SalvarControlCasilla(*pBoton, c.nCasilla);
            continue;
        }
        const auto& edit = *Control<CEditTrans>(c.nId);
        const stListas listas = Listas(*pCampo, *pDoc);
        if (listas.pCodigos)
            SalvarControlCasilla(edit, c.nCasilla, *listas.pCodigos, *listas.pNombres);
        else
            SalvarControlCasilla(edit, c.nCasilla);
        // Prepares the lists from the province just stored, not from the control's text. Without
        // it the next municipality would be looked up among those of the previous property's
        // province.
        if (pCampo->clase == Clase::Provincia)
            pDoc->IniMunicipios(pDoc->GetCasilla(c.nCasilla, -1), true);
    }
    return true;
}
