/*
 * Moves ten rows of four boxes between the document and the page, and lists their controls for
 * printing. Casillas() is the single source of order: load, save and print all walk it, and box
 * numbers are computed from row and series, not read from the table. kPlantilla then links each
 * number to its control, so the formula and the table have to agree. The heading controls carry
 * box 0 and stay outside that path; CargarCabecera deals with the heading after the boxes are
 * loaded.
 */
#include "form601/dorsenpa2view.h"

#include "form601/dorsendoc.h"
#include "view/controles/edittrans.h"

using namespace Dorsen;

namespace {

using T = stControlPagina;

constexpr int kFilas = 10;
// Row f starts at box 501 + 4 * (f - 1): row 1 has 501 to 504 and row 10 has 537 to 540.
constexpr int kPrimeraCasilla = 501;

// On the sheet the last two columns stand in the opposite order to their numbers: in row 1 box
// 504, the appraised value, is to the left of 503, the declared one, and the other rows follow
// suit. Captions are given in the first row alone, as it heads the columns.
const stControlPlantilla kPlantilla[] = {
    {IDC_TITULO1, T::StaticBold, {73, 12, 120, 20}, 0, 0, 0},
    {IDC_TITULO2, T::StaticBold, {73, 30, 155, 14}, 0, 0, 0},
    {IDC_CODIGO_PDF417, T::Static, {45, 70, 186, 47}, 0, 0, 0},
    {IDC_CODIGO_ANEXO, T::Edit, {399, 89, 101, 14}, kMayus | kCentro | kInhabilitado, 0, 0, "Código de la declaración"},
    {24584, T::EditDecimal, {47, 145, 62, 12}, kMayus|kCentro|kInhabilitado, 501, 0, "%Adq."},
    {24585, T::Edit, {113, 145, 220, 12}, kMayus|kInhabilitado, 502, 0, "Referencia Catastral"},
    {24586, T::EditDecimal, {354, 145, 72, 12}, kMayus|kDerecha|kInhabilitado, 504, 0, "Valor Tasado"},
    {24587, T::EditDecimal, {435, 145, 65, 12}, kMayus|kDerecha|kInhabilitado, 503, 0, "Valor Declarado"},
    {24620, T::EditDecimal, {47, 163, 62, 12}, kMayus|kCentro|kInhabilitado, 505, 0},
    {24621, T::Edit, {113, 163, 220, 12}, kMayus|kInhabilitado, 506, 0},
    {24622, T::EditDecimal, {355, 163, 71, 12}, kMayus|kDerecha|kInhabilitado, 508, 0},
    {24550, T::EditDecimal, {435, 163, 65, 12}, kMayus|kDerecha|kInhabilitado, 507, 0},
    {24624, T::EditDecimal, {47, 181, 62, 12}, kMayus|kCentro|kInhabilitado, 509, 0},
    {24625, T::Edit, {113, 181, 220, 12}, kMayus|kInhabilitado, 510, 0},
    {24626, T::EditDecimal, {355, 181, 71, 12}, kMayus|kDerecha|kInhabilitado, 512, 0},
    {24551, T::EditDecimal, {435, 181, 65, 12}, kMayus|kDerecha|kInhabilitado, 511, 0},
    {24628, T::EditDecimal, {47, 199, 62, 12}, kMayus|kCentro|kInhabilitado, 513, 0},
    {24629, T::Edit, {113, 199, 220, 12}, kMayus|kInhabilitado, 514, 0},
    {24630, T::EditDecimal, {355, 199, 71, 12}, kMayus|kDerecha|kInhabilitado, 516, 0},
    {24552, T::EditDecimal, {435, 199, 65, 12}, kMayus|kDerecha|kInhabilitado, 515, 0},
    {24632, T::EditDecimal, {47, 217, 62, 12}, kMayus|kCentro|kInhabilitado, 517, 0},
    {24633, T::Edit, {113, 217, 220, 12}, kMayus|kInhabilitado, 518, 0},
    {24634, T::EditDecimal, {355, 217, 71, 12}, kMayus|kDerecha|kInhabilitado, 520, 0},
    {24553, T::EditDecimal, {435, 217, 65, 12}, kMayus|kDerecha|kInhabilitado, 519, 0},
    {24636, T::EditDecimal, {47, 235, 62, 12}, kMayus|kCentro|kInhabilitado, 521, 0},
    {24637, T::Edit, {113, 235, 220, 12}, kMayus|kInhabilitado, 522, 0},
    {24638, T::EditDecimal, {355, 235, 71, 12}, kMayus|kDerecha|kInhabilitado, 524, 0},
    {24356, T::EditDecimal, {435, 235, 65, 12}, kMayus|kDerecha|kInhabilitado, 523, 0},
    {24640, T::EditDecimal, {47, 253, 62, 12}, kMayus|kCentro|kInhabilitado, 525, 0},
    {24641, T::Edit, {113, 253, 220, 12}, kMayus|kInhabilitado, 526, 0},
    {24642, T::EditDecimal, {355, 253, 71, 12}, kMayus|kDerecha|kInhabilitado, 528, 0},
    {24383, T::EditDecimal, {435, 253, 65, 12}, kMayus|kDerecha|kInhabilitado, 527, 0},
    {24644, T::EditDecimal, {47, 271, 62, 12}, kMayus|kCentro|kInhabilitado, 529, 0},
    {24645, T::Edit, {113, 271, 220, 12}, kMayus|kInhabilitado, 530, 0},
    {24646, T::EditDecimal, {355, 271, 71, 12}, kMayus|kDerecha|kInhabilitado, 532, 0},
    {24647, T::EditDecimal, {435, 271, 65, 12}, kMayus|kDerecha|kInhabilitado, 531, 0},
    {24648, T::EditDecimal, {47, 289, 62, 12}, kMayus|kCentro|kInhabilitado, 533, 0},
    {24649, T::Edit, {113, 289, 220, 12}, kMayus|kInhabilitado, 534, 0},
    {24650, T::EditDecimal, {355, 289, 71, 12}, kMayus|kDerecha|kInhabilitado, 536, 0},
    {24651, T::EditDecimal, {435, 289, 65, 12}, kMayus|kDerecha|kInhabilitado, 535, 0},
    {24652, T::EditDecimal, {47, 307, 62, 12}, kMayus|kCentro|kInhabilitado, 537, 0},
    {24653, T::Edit, {113, 307, 220, 12}, kMayus|kInhabilitado, 538, 0},
    {24654, T::EditDecimal, {355, 307, 71, 12}, kMayus|kDerecha|kInhabilitado, 540, 0},
    {24655, T::EditDecimal, {435, 307, 65, 12}, kMayus|kDerecha|kInhabilitado, 539, 0},

    {0, T::Bloque, {20, 135, 476, 186}, 0, 0, 0, "BIENES HIPOTECADOS"},
};

// Has to stay below kPlantilla: objects of one unit are initialised in the order of their
// definition.
const QList<stControlPagina> kControles = Declaracion(kPlantilla);

} // namespace

const QList<stControlPagina>& CDorsenPA2View::Controles()
{
    return kControles;
}

CDorsenPA2View::CDorsenPA2View(CDorsenDoc* pDoc)
    : CVistaAnexoDorsen(pDoc, kPlantilla)
{
}

// Goes series by series, not row by row. Series 0 gives 537, 533 and so on down to 501, series 1
// gives 538 down to 502, and the last number is 504, making 40 boxes.
QList<int> CDorsenPA2View::Casillas()
{
    QList<int> aCasillas;
    for (int nSerie = 0; nSerie < 4; ++nSerie)
        for (int nFila = kFilas; nFila >= 1; --nFila)
            aCasillas << kPrimeraCasilla + nSerie + 4 * (nFila - 1);
    return aCasillas;
}

bool CDorsenPA2View::CargarDatos()
{
    // Calls CTesalView's load by name, so an override in CVistaAnexoDorsen would be passed over;
    // the heading is therefore loaded by its own call below.
    if (!CTesalView::CargarDatos())
        return false;
    for (int n : Casillas())
        CargarControlCasilla(*Edit(n), n);
    CargarCabecera();
    return true;
}

bool CDorsenPA2View::SalvarDatos()
{
    if (!CTesalView::SalvarDatos())
        return false;
    // The boxes are written back as plain text or numbers with no code lists, so their order has
    // no effect on one another.
    for (int n : Casillas())
        SalvarControlCasilla(*Edit(n), n);
    return true;
}

// Turns box numbers into control numbers by scanning the table for each box. A box number occurs
// once in kPlantilla, so each gives one control, and the order is that of Casillas(), starting
// with 24652 for box 537. A number without a row would be left out silently.
QList<int> CDorsenPA2View::ControlesImpresion() const
{
    QList<int> aControles;
    for (int n : Casillas())
        for (const stControlPlantilla& c : kPlantilla)
            if (c.nCasilla == n)
                aControles << c.nId;
    return aControles;
}
