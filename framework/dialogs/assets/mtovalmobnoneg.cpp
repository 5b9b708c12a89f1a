/*
 * Maintains securities that may own rows in another table, the "04" reductions, linked only by
 * declaration, type and order number. That link drives most of the overrides: Alta needs the new
 * number before it can open the reductions, and renumbering or deleting a security has to carry
 * its reductions along through CTesalDoc. The remaining overrides refine the form with a CIF
 * check, a fallback for the character and the state of the extra button.
 */
#include "dialogs/assets/mtovalmobnoneg.h"

#include "database/dao/daorecordset.h"
#include "database/valoressets.h"
#include "dialogs/assets/mtosujpasreducciondlg.h"
#include "dialogs/assets/textosbienes.h"
#include "document/tesaldoc.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using D = CMtoValMobNoNeg;

// The grid's fixed rule; the combo translates through the code list.
QString TextoCaracter(const CDaoRecordset& rs)
{
    // Exactly "P" reads as Privativo; any other value, an empty or null one included, reads as
    // Ganancial.
    return rs.GetFieldValue(QStringLiteral("CDCARACTER")).toString() == QLatin1String("P")
               ? QStringLiteral("Privativo")
               : QStringLiteral("Ganancial");
}

constexpr CColumnaMto kColumnas[] = {
    {.szTitulo = "Carácter", .nTwips = 1200, .pTexto = &TextoCaracter},
    {.szTitulo = "% Titularidad", .nTwips = 1150, .szColumna = "DEPORCTIT", .eFormato = EFormatoColumnaMto::Importe,
     .nDecimales = 4, .bDerecha = true},
    {.szTitulo = "Descripción", .nTwips = 2950, .szColumna = "DEDESCRIP"},
    {.szTitulo = "Cotización", .nTwips = 1000, .szColumna = "DEVALOR", .eFormato = EFormatoColumnaMto::Importe,
     .nDecimales = 4, .bDerecha = true},
    {.szTitulo = "Nº títulos", .nTwips = 1000, .szColumna = "DENUMTIT", .bDerecha = true},
};

// The field labelled "Valor:" and the grid column titled "Cotización" are the same database
// column, DEVALOR, so a change to one usually concerns the other.
constexpr CCampoMto kCampos[] = {
    {.nId = D::IDC_CARACTER, .eTipo = ETipoCampoMto::ListaOrdenada, .szColumna = "CDCARACTER",
     .szEtiqueta = "Caracter:*", .rEtiqueta = {14, 106, 36, 8}, .rControl = {52, 104, 80, 12}, .szConcepto = "CAR"},
    {.nId = D::IDC_PORCTIT, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEPORCTIT", .szEtiqueta = "%Titularidad:*",
     .rEtiqueta = {140, 106, 50, 8}, .rControl = {192, 104, 40, 12}, .eCondicion = ECondicionMto::Porcentaje,
     .nMensaje = IDS_PORCENTAJE_TITULARIDAD, .nDigitos = 5, .bDerecha = true},
    {.nId = D::IDC_VALDEC, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVALDEC", .szEtiqueta = "Valor declarado:*",
     .rEtiqueta = {204, 138, 58, 8}, .rControl = {264, 136, 70, 12}, .eCondicion = ECondicionMto::Positivo,
     .nMensaje = IDS_VALOR_DECLARADO_POSITIVO, .bDerecha = true},
    {.nId = D::IDC_CIF, .eTipo = ETipoCampoMto::Texto, .szColumna = "DECIF", .szEtiqueta = "CIF:",
     .rEtiqueta = {240, 106, 16, 8}, .rControl = {258, 104, 60, 12}, .bObligatorio = false, .nLongitud = 9,
     .bMayusculas = true, .bVacioNulo = true},
    {.nId = D::IDC_DESCRIPCION, .eTipo = ETipoCampoMto::Texto, .szColumna = "DEDESCRIP", .szEtiqueta = "Descripción:*",
     .rEtiqueta = {14, 122, 46, 8}, .rControl = {62, 120, 272, 12}, .nLongitud = 50, .bMayusculas = true},
    {.nId = D::IDC_VALOR, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVALOR", .szEtiqueta = "Valor:",
     .rEtiqueta = {14, 138, 22, 8}, .rControl = {38, 136, 70, 12}, .bObligatorio = false, .bCeroVacio = true,
     .bDerecha = true, .bVacioNulo = true},
    {.nId = D::IDC_NUMTIT, .eTipo = ETipoCampoMto::Numero, .szColumna = "DENUMTIT", .szEtiqueta = "Nº titulos:",
     .rEtiqueta = {114, 138, 36, 8}, .rControl = {152, 136, 44, 12}, .bObligatorio = false, .nLongitud = 6,
     .bDerecha = true, .bVacioNulo = true},
};

// Two securities count as the same when these four columns agree. CIF, DEVALOR and DENUMTIT are
// not among them, so rows that differ only in having 100 or 200 titles are still duplicates.
constexpr const char* kDuplicado[] = {"CDCARACTER", "DEPORCTIT", "DEDESCRIP", "DEVALDEC"};

// Sits to the right of the grid, which ends at 7 + 328 = 335; the button runs from 346 to 396 and
// leaves 7 units to the dialog's width of 403.
constexpr CRectDlu kBotonReduccion{346, 75, 50, 14};

} // namespace

const CDeclaracionMto kDeclaracionValMobNoNeg{
    .nIdd = D::IDD, .szTitulo = "Valores mobiliarios no negociados en mercados organizados", .nAncho = 403,
    .nAlto = 217, .szTabla = "FUBIEVMNN", .pCrearSet = &CrearSet<CValMobNoNegSet>, .nIdGrid = D::IDC_GRID,
    .rGrid = {7, 7, 328, 88}, .columnas = kColumnas, .campos = kCampos, .nPreguntaBaja = IDS_BAJA_VALOR_NO_NEGOCIADO,
    .aszDuplicado = kDuplicado, .nMensajeDuplicado = IDS_BIEN_DERECHO_EXISTE, .nFocoEdicion = D::IDC_CARACTER};

CMtoValMobNoNeg::CMtoValMobNoNeg(bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                                 QWidget* parent)
    : CMtoListaDlg(kDeclaracionValMobNoNeg, bEditable, sCodDeclar, parent)
    , m_sPrefijoModelo(sCodModelo.left(3))
    , m_pDoc(std::make_unique<CTesalDoc>())
    , m_btnReduccion(QStringLiteral("&Reducción"))
{
    Colocar(m_btnReduccion, IDC_BTN_REDUCCION, kBotonReduccion);
    // Stays off until RevisarEstadoBotones finds a row selected.
    m_btnReduccion.setEnabled(false);
    connect(&m_btnReduccion, &QPushButton::clicked, this, [this] { OnBtnReduccion(); });
}

// Needs the complete CTesalDoc, which the header only forward-declares, to destroy m_pDoc.
CMtoValMobNoNeg::~CMtoValMobNoNeg() = default;

void CMtoValMobNoNeg::RevisarEstadoBotones()
{
    CMtoListaDlg::RevisarEstadoBotones();
    // Read-only too: the reductions dialog then only lists.
    m_btnReduccion.setEnabled(m_nModo == MODO_EXAMINAR && HaySeleccionEnGrid());
}

void CMtoValMobNoNeg::BD_a_Ventana()
{
    CMtoListaDlg::BD_a_Ventana();
    // A character of no description shows the list's first entry.
    QComboBox* caracter = Combo(IDC_CARACTER);
    // QComboBox reports -1 when nothing is selected. The base must load the row first, or the
    // index tested would belong to the row shown before; an empty list is left unselected.
    if (caracter->currentIndex() < 0 && caracter->count() > 0)
        caracter->setCurrentIndex(0);
}

bool CMtoValMobNoNeg::ValidarDatos()
{
    if (!CMtoListaDlg::ValidarDatos())
        return false;
    const QString sCif = Edit(IDC_CIF)->text();
    // The CIF is optional, so an empty one passes; it is examined only after the declared checks
    // of the base class have succeeded.
    if (!sCif.isEmpty() && !CTesalDoc::Validar_CIF(sCif)) {
        Rechazar(IDC_CIF, CargarTexto(IDS_CIF_NO_VALIDO));
        return false;
    }
    return true;
}

bool CMtoValMobNoNeg::Alta()
{
    // The insertion returns the new order number, or 0 on failure. Reductions are keyed by that
    // number, so their dialog can open only afterwards: a security stored as 5 opens the list of
    // type "04" and key 5. The result reflects the insertion alone, and closing the reductions
    // dialog without adding anyone keeps the security.
    const int nNumOrden = InsertarRegistroVentanaBD();
    if (nNumOrden)
        AbrirReducciones(nNumOrden);
    return nNumOrden != 0;
}

bool CMtoValMobNoNeg::RenumerarDependientes(int nViejo, int nNuevo)
{
    // When security 3 becomes 2, its reductions must move from key 3 to key 2; left behind, they
    // would show under whichever security next holds number 3. The result goes back to the caller,
    // which has to know of a failure.
    return m_pDoc->ActualizarClaveReduccion(QLatin1String(kTipoReduccion), nViejo, nNuevo, m_sCodDeclar);
}

bool CMtoValMobNoNeg::EliminarDependientes(int nNumOrden)
{
    // Reductions left under a deleted number would attach themselves to a later security given the
    // same number.
    return m_pDoc->EliminarReduccion(QLatin1String(kTipoReduccion), nNumOrden, m_sCodDeclar);
}

void CMtoValMobNoNeg::AbrirReducciones(int nNumOrden)
{
    CMtoSujPasReduccionDlg dlg(m_sCodDeclar, m_sPrefijoModelo, m_bEditable, QLatin1String(kTipoReduccion), nNumOrden,
                               this);
    // The result is not used: the reductions dialog writes its own rows, so nothing remains to be
    // done here whichever way it ends.
    dlg.DoModal();
}

void CMtoValMobNoNeg::OnBtnReduccion()
{
    // Takes the selected number without testing it, relying on RevisarEstadoBotones to enable the
    // button only with a row selected and no edit under way.
    AbrirReducciones(NumOrdenElegido());
}
