/*
 * Sets up the list dialog for bank accounts and adds what the common dialog does not do: the
 * entity lookup and the check of the whole account number. Leaving the first account box
 * translates its code through a separately loaded list, and a hit fills the entity name and sets
 * m_bEntidadBloqueada. HabilitarCamposDatos reads that flag whenever the fields are enabled, so it
 * has to be up to date before then. ValidarDatos runs the common checks first and the account's
 * own afterwards.
 */
#include "dialogs/assets/mtocuentasbancariasdlg.h"

#include "database/cuentasbancariasset.h"
#include "dialogs/assets/textosbienes.h"
#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/tesalapp.h"

#include <QLineEdit>

namespace {

using D = CMtoCuentasBancariasDlg;

// Exact digits of the four boxes, in the order of their ids; ValidarDatos indexes it with the same
// counter as the boxes.
constexpr int kLongitudesCuenta[] = {4, 4, 2, 10};

// "1234.5678.06.1234567890"
QString NumeroCuenta(const CDaoRecordset& rs)
{
    // Reads the row of the recordset, not the edit boxes. A null part becomes an empty string, so
    // the three dots remain.
    QStringList partes;
    for (const char* szColumna : {"DECUENTA1", "DECUENTA2", "DECUENTA3", "DECUENTA4"})
        partes << rs.GetFieldValue(QString::fromLatin1(szColumna)).toString();
    return partes.join(u'.');
}

// The account number has no column of its own: its text comes from NumeroCuenta, and bEntera makes
// the grid adjust to that cell.
constexpr CColumnaMto kColumnas[] = {
    {.szTitulo = "Carácter", .nTwips = 1200, .szColumna = "CDCARACTER", .eFormato = EFormatoColumnaMto::Traduccion,
     .nCampo = D::IDC_CARACTER},
    {.szTitulo = "% Titularidad", .nTwips = 1100, .szColumna = "DEPORCTIT", .eFormato = EFormatoColumnaMto::Importe,
     .nDecimales = 4, .bDerecha = true},
    {.szTitulo = "Entidad", .nTwips = 2950, .szColumna = "DEENTIDAD"},
    {.szTitulo = "Nº Cuenta", .nTwips = 2050, .pTexto = &NumeroCuenta, .bEntera = true},
};

// The second to fourth boxes carry no label, since the first one's label serves the whole number.
constexpr CCampoMto Parte(int nId, const char* szColumna, CRectDlu rControl, int nLongitud)
{
    return {.nId = nId, .eTipo = ETipoCampoMto::Numero, .szColumna = szColumna, .rControl = rControl,
            .nLongitud = nLongitud};
}

// In the order of the checks; the account's own checks follow them.
constexpr CCampoMto kCampos[] = {
    {.nId = D::IDC_PORCTIT, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEPORCTIT", .szEtiqueta = "%Titularidad:*",
     .rEtiqueta = {160, 98, 52, 8}, .rControl = {214, 96, 50, 12}, .eCondicion = ECondicionMto::Porcentaje,
     .nMensaje = IDS_PORCENTAJE_TITULARIDAD, .nDigitos = 5},
    {.nId = D::IDC_VALDEC, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVALDEC", .szEtiqueta = "Valor declarado:*",
     .rEtiqueta = {240, 134, 60, 8}, .rControl = {302, 132, 87, 12}, .eCondicion = ECondicionMto::Positivo,
     .nMensaje = IDS_VALOR_DECLARADO_POSITIVO},
    {.nId = D::IDC_CARACTER, .eTipo = ETipoCampoMto::ListaOrdenada, .szColumna = "CDCARACTER",
     .szEtiqueta = "Carácter:*", .rEtiqueta = {14, 98, 40, 8}, .rControl = {56, 96, 90, 12}, .szConcepto = "CAR"},
    {.nId = D::IDC_ENTIDAD, .eTipo = ETipoCampoMto::Texto, .szColumna = "DEENTIDAD",
     .szEtiqueta = "Entidad de depósitos:*", .rEtiqueta = {14, 116, 80, 8}, .rControl = {96, 114, 293, 12},
     .nLongitud = 40, .bMayusculas = true},
    {.nId = D::IDC_CUENTA1, .eTipo = ETipoCampoMto::Numero, .szColumna = "DECUENTA1",
     .szEtiqueta = "Nº Cuenta/depósito:*", .rEtiqueta = {14, 134, 72, 8}, .rControl = {88, 132, 24, 12},
     .nLongitud = 4},
    Parte(D::IDC_CUENTA2, "DECUENTA2", {114, 132, 24, 12}, 4),
    Parte(D::IDC_CUENTA3, "DECUENTA3", {140, 132, 16, 12}, 2),
    Parte(D::IDC_CUENTA4, "DECUENTA4", {158, 132, 52, 12}, 10),
};

constexpr int kOrdenDetalle[] = {D::IDC_CARACTER, D::IDC_PORCTIT, D::IDC_VALDEC, D::IDC_ENTIDAD,
                                 D::IDC_CUENTA1,  D::IDC_CUENTA2, D::IDC_CUENTA3, D::IDC_CUENTA4};

constexpr const char* kDuplicado[] = {"CDCARACTER", "DEPORCTIT", "DEENTIDAD", "DECUENTA1",
                                      "DECUENTA2",  "DECUENTA3", "DECUENTA4", "DEVALDEC"};

} // namespace

const CDeclaracionMto kDeclaracionCuentasBancarias{
    .nIdd = D::IDD, .szTitulo = "Cuentas Bancarias", .nAlto = 199, .szTabla = "FUBIECB",
    .pCrearSet = &CrearSet<CCuentasBancariasSet>, .nIdGrid = D::IDC_GRID, .columnas = kColumnas, .campos = kCampos,
    .anOrdenDetalle = kOrdenDetalle, .nPreguntaBaja = IDS_BAJA_CUENTA_BANCARIA, .aszDuplicado = kDuplicado,
    .nMensajeDuplicado = IDS_CUENTA_BANCARIA_EXISTE, .nFocoEdicion = D::IDC_CARACTER};

CMtoCuentasBancariasDlg::CMtoCuentasBancariasDlg(bool bEditable, const QString&, const QString& sCodDeclar,
                                                 QWidget* parent)
    : CMtoListaDlg(kDeclaracionCuentasBancarias, bEditable, sCodDeclar, parent)
{
    // The base constructor has already created the box, so it can be watched from here on.
    Control(IDC_CUENTA1)->installEventFilter(this);
}

void CMtoCuentasBancariasDlg::CargarDatosCombos()
{
    // The entity list belongs to no field, so the base does not load it and it is kept in the two
    // members instead.
    CMtoListaDlg::CargarDatosCombos();
    CTesalDoc doc;
    doc.IniConceptos(m_aCodigosEntidad, m_aNombresEntidad, QStringLiteral("CCC"), QString(), false, true, QString(),
                     false, QString(), QString(), false);
}

void CMtoCuentasBancariasDlg::HabilitarCamposDatos(bool bHabilitar)
{
    CMtoListaDlg::HabilitarCamposDatos(bHabilitar);
    // Has to follow the base call, which would otherwise have the last word on the entity box and
    // undo the lock.
    Control(IDC_ENTIDAD)->setEnabled(bHabilitar && !m_bEntidadBloqueada);
}

bool CMtoCuentasBancariasDlg::eventFilter(QObject* pObjeto, QEvent* pEvento)
{
    // The event is still passed on afterwards, so the box handles its own loss of focus as usual.
    if (pObjeto == Control(IDC_CUENTA1) && SaleDelCampo(pEvento))
        OnKillfocusCuenta1();
    return CMtoListaDlg::eventFilter(pObjeto, pEvento);
}

void CMtoCuentasBancariasDlg::OnKillfocusCuenta1()
{
    const QString sEntidad = Edit(IDC_CUENTA1)->text();
    // A partly typed code changes nothing, not even an earlier lock.
    if (sEntidad.size() != kLongitudesCuenta[0])
        return;
    const QString sNombre = TraducirCodigo(sEntidad, m_aCodigosEntidad, m_aNombresEntidad);
    // An unknown code releases the lock and leaves the name as typed.
    m_bEntidadBloqueada = !sNombre.isEmpty();
    if (m_bEntidadBloqueada)
        Edit(IDC_ENTIDAD)->setText(sNombre);
    RevisarEstadoBotones();
}

bool CMtoCuentasBancariasDlg::ValidarDatos()
{
    if (!CMtoListaDlg::ValidarDatos())
        return false;
    QString sCuenta;
    for (int i = 0; i < 4; ++i) {
        // Counts on the four ids being consecutive, 1640 to 1643.
        const QString sParte = Edit(IDC_CUENTA1 + i)->text();
        if (sParte.size() != kLongitudesCuenta[i]) {
            // Whichever part is short, the focus goes to the first box.
            Rechazar(IDC_CUENTA1, QStringLiteral("Faltan digitos de la cuenta bancaria"));
            return false;
        }
        sCuenta += sParte;
    }
    CTesalDoc doc;
    // The parts are joined without dots, as in 12345678061234567890, and an empty answer means the
    // number is accepted.
    const QString sError = doc.ValidarDCBanco(sCuenta);
    if (sError.isEmpty())
        return true;
    QString sTexto;
    QString sTipo;
    // A failed read of the text has been shown already.
    if (doc.ObtenerDetallesError(sError, sTexto, sTipo))
        Rechazar(IDC_CUENTA1, sTexto);
    return false;
}

void CMtoCuentasBancariasDlg::OnBtnAlta()
{
    // Cleared before the base starts the new row, or a lock left by an earlier account could keep
    // the name disabled.
    m_bEntidadBloqueada = false;
    CMtoListaDlg::OnBtnAlta();
}

void CMtoCuentasBancariasDlg::OnBtnModif()
{
    CMtoListaDlg::OnBtnModif();
    // The base may not have entered the mode. If it has, the loaded code is looked up as though
    // the user had just left the box.
    if (m_nModo == MODO_MODIFICACION)
        OnKillfocusCuenta1();
}
