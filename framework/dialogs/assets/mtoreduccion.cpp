/*
 * Edits the reductions that add up to one box of a form page, and keeps their sum for the opener.
 * The box number given to the constructor filters the kinds offered in the combo, and the codes of
 * those kinds in turn limit the rows listed. Each fill of the grid starts the sum at 0 and adds
 * every row as it is listed, so the total covers just the rows of this box.
 */
#include "dialogs/assets/mtoreduccion.h"

#include "database/reduccionessets.h"
#include "dialogs/assets/textosbienes.h"

namespace {

using D = CMtoReduccion;

constexpr CColumnaMto kColumnas[] = {
    {.szTitulo = "Descripción de la reducción", .nTwips = 5320, .szColumna = "DEDESC",
     .eFormato = EFormatoColumnaMto::Descripcion, .nCampo = D::IDC_DESCRIPCION},
    {.szTitulo = "Importe", .nTwips = 1600, .szColumna = "DEIMPORTE", .eFormato = EFormatoColumnaMto::Importe,
     .bDerecha = true},
};

constexpr CCampoMto kCampos[] = {
    {.nId = D::IDC_IMPORTE, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEIMPORTE", .szEtiqueta = "Importe:*",
     .rEtiqueta = {14, 134, 100, 8}, .rControl = {116, 132, 80, 12}, .eCondicion = ECondicionMto::Positivo,
     .nMensaje = IDS_IMPORTE_REDUCCION_POSITIVO, .bMayusculas = true, .bDerecha = true},
    {.nId = D::IDC_DESCRIPCION, .eTipo = ETipoCampoMto::Lista, .szColumna = "DEDESC",
     .szEtiqueta = "Descripción de la Reducción:*", .rEtiqueta = {14, 116, 100, 8}, .rControl = {116, 114, 265, 12},
     .eCondicion = ECondicionMto::Seleccion, .nMensaje = IDS_INTRODUZCA_DESCRIPCION, .szConcepto = "MRE",
     .bFiltroFinal = true},
};

constexpr int kOrdenDetalle[] = {D::IDC_DESCRIPCION, D::IDC_IMPORTE};

const CDeclaracionMto kDeclaracion{
    .nIdd = D::IDD, .szTitulo = "Reducción (Casilla 04)", .nAncho = 395, .nAlto = 201, .szTabla = "FUBIEMRE",
    .pCrearSet = &CrearSet<CMantReduccionSet>, .nIdGrid = D::IDC_GRID, .rGrid = {7, 7, 311, 91},
    .columnas = kColumnas, .campos = kCampos, .anOrdenDetalle = kOrdenDetalle, .nPreguntaBaja = IDS_BAJA_REDUCCION,
    .botones = {D::IDC_BTN_ALTA_RED, D::IDC_BTN_BAJA_RED, D::IDC_BTN_MODIF_RED, D::IDC_BTN_CONS_RED, D::IDC_BTN_OK,
                D::IDC_BTN_CANCEL, D::IDC_BTN_CERRAR_RED},
    .bEscapeCancela = true};

} // namespace

CMtoReduccion::CMtoReduccion(const QString& sCasilla, bool bEditable, const QString& sCodModelo,
                             const QString& sCodDeclar, bool bFlag, QWidget* parent)
    : CMtoGridDlg(kDeclaracion, bEditable, sCodModelo, sCodDeclar, bFlag, parent)
    , m_sCasilla(sCasilla)
{
    // Replaces the title in kDeclaracion, which names a fixed box, with the box this dialog was
    // opened for.
    setWindowTitle(QStringLiteral("Reducción (casilla ") + sCasilla + u')');
}

// The field is not looked at because only the description has a list of concepts.
QString CMtoReduccion::FiltroConcepto(const CCampoMto&) const
{
    return m_sCasilla;
}

// The sum has to be cleared before the base class lists the rows. Rows of 100 and 50 give 150, and
// a second fill without the reset would give 300.
void CMtoReduccion::FillGrid()
{
    m_dTotal = 0;
    CMtoGridDlg::FillGrid();
}

void CMtoReduccion::CondicionLista(QString& sFiltro, QVariantList& aParametros) const
{
    CMtoGridDlg::CondicionLista(sFiltro, aParametros);
    const QStringList aCodigos = Codigos(IDC_DESCRIPCION);
    // Without a kind for the box no row can be told to belong to it.
    if (aCodigos.isEmpty()) {
        sFiltro += QStringLiteral(" AND 0 = 1");
        return;
    }
    // One "?" is written for each code and its value is added behind the parameters of the base
    // condition, so both stay in the same order. Two codes give "IN (?, ?)".
    QStringList marcas;
    for (const QString& sCodigo : aCodigos) {
        marcas << QStringLiteral("?");
        aParametros << sCodigo;
    }
    sFiltro += QStringLiteral(" AND [DEDESC] IN (") + marcas.join(QStringLiteral(", ")) + u')';
}

void CMtoReduccion::AlListarFila(int)
{
    m_dTotal += Valor("DEIMPORTE").toDouble();
}
