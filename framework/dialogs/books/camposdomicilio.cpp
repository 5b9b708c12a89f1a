/*
 * Provides a reusable block of address controls that book windows embed, together with its checks
 * and its transfer to and from table rows. Typed texts live twice, in the edits and in the m_str
 * members, and DoDataExchange moves them between the two. Completo, ValidarDatos and AFila look at
 * the members, so a window has to call DoDataExchange(true) before them. Street type, province and
 * municipality have no such copy: they are read straight from the combos and turned into codes
 * through the document's lists.
 */
#include "dialogs/books/camposdomicilio.h"

#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "services/navegador.h"
#include "view/controles/imagenesboton.h"
#include "view/controles/validadormayusculas.h"
#include "view/plantilladialogo.h"

#include <utility>

namespace {

using Campos = CCamposDomicilio;

const CRegistroTextos registro({
    {Campos::IDS_CP_CINCO_CARACTERES, "El Código Postal debe tener 5 caracteres."},
    {Campos::IDS_CP_ERRONEO, "El código postal introducido es erróneo."},
    {Campos::IDS_TELEFONO_NUEVE_DIGITOS, "El número de teléfono debe contener, al menos, 9 dígitos."},
    {Campos::IDS_TIP_CORREOS, "Consultar CP en la página web de Correos"},
});

// Field limits.
enum : int {
    // kMaxPiso serves the staircase, floor and door alike. The limits for telephone and postcode
    // are also the exact lengths that ValidarDatos demands, so changing either alters both typing
    // and validation.
    kMaxNombreVia = 50,
    kMaxNumero = 5,
    kMaxPiso = 2,
    kMaxTelefono = 9,
    kMaxCodPostal = 5,
};

} // namespace

// Only a reference to the document is kept, so the document has to outlive this widget.
CCamposDomicilio::CCamposDomicilio(const CTesalDoc& documento)
    : m_documento(documento)
{
    m_edtTelefono.m_bFondoSolido = true;
    m_edtCodPostal.m_bFondoSolido = true;
    for (QComboBox* lista : {&m_cmbSiglas, &m_cmbProvincia, &m_cmbMunicipio})
        lista->setMaxVisibleItems(12);
    const std::pair<QLineEdit*, int> limites[] = {
        {&m_edtNombreVia, kMaxNombreVia}, {&m_edtNumero, kMaxNumero},       {&m_edtEscalera, kMaxPiso},
        {&m_edtPiso, kMaxPiso},           {&m_edtPuerta, kMaxPiso},         {&m_edtTelefono, kMaxTelefono},
        {&m_edtCodPostal, kMaxCodPostal},
    };
    // One validator serves several edits. QLineEdit does not take ownership of it, so `this` is
    // its parent and deletes it.
    auto* mayusculas = new CValidadorMayusculas(this);
    for (const auto& [edit, nLimite] : limites) {
        edit->setMaxLength(nLimite);
        // Picks out the numeric edits, telephone and postcode, which are left without the capitals
        // validator.
        if (!qobject_cast<CEditNumber*>(edit))
            edit->setValidator(mayusculas);
    }

    // Staircase, floor, door and telephone are not connected, because Completo does not require
    // them.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(&m_edtCodPostal), &m_edtNumero, &m_edtNombreVia})
        connect(edit, &QLineEdit::textChanged, this, &CCamposDomicilio::CambioObligatorio);
    // Only the user's choice counts, as a list box tells its parent.
    connect(&m_cmbSiglas, &QComboBox::activated, this, &CCamposDomicilio::CambioObligatorio);
    connect(&m_cmbMunicipio, &QComboBox::activated, this, &CCamposDomicilio::CambioObligatorio);
    // The province has a signal of its own and does not emit CambioObligatorio. A window that
    // tracks Completo has to listen to both, since the province is required too.
    connect(&m_cmbProvincia, &QComboBox::activated, this, &CCamposDomicilio::ProvinciaElegida);
    connect(&m_btnCorreos, &QAbstractButton::clicked, this, &CCamposDomicilio::OnBtnCorreos);
}

void CCamposDomicilio::Colocar(const CPlantillaDialogo& plantilla, int y, const QString& sRotuloSiglas)
{
    // Up to the frame round the window's form: the postcode button takes the
    // size of its picture.
    plantilla.Colocar(*this, 0, 14, y, 456, 48);
    // The fields go inside this widget but keep the window's coordinates: the first label sits at
    // 14, y, the same corner as the frame itself. The lines start at y, y + 16 and y + 32, which
    // fills the frame's height of 48.
    const CPlantillaDialogo campos(plantilla, *this);
    campos.ColocarCampo(m_lblSiglas, sRotuloSiglas, m_cmbSiglas, IDC_SIGLAS, 14, y, 40, 90);
    campos.ColocarCampo(m_lblNombreVia, QStringLiteral("Nombre Vía:*"), m_edtNombreVia, IDC_NOMBRE_VIA, 152, y, 45,
                        190);
    campos.ColocarCampo(m_lblNumero, QStringLiteral("Número:*"), m_edtNumero, IDC_NUMERO, 395, y, 31, 38);
    campos.ColocarCampo(m_lblEscalera, QStringLiteral("Esc.:"), m_edtEscalera, IDC_ESCALERA, 14, y + 16, 40, 25);
    campos.ColocarCampo(m_lblPiso, QStringLiteral("Piso:"), m_edtPiso, IDC_PISO, 90, y + 16, 25, 25);
    campos.ColocarCampo(m_lblPuerta, QStringLiteral("Puerta:"), m_edtPuerta, IDC_PUERTA, 152, y + 16, 30, 25);
    campos.ColocarCampo(m_lblTelefono, QStringLiteral("Telf.:"), m_edtTelefono, IDC_TELEFONO, 220, y + 16, 26, 60);
    campos.ColocarCampo(m_lblProvincia, QStringLiteral("Provincia:*"), m_cmbProvincia, IDC_PROVINCIA, 14, y + 32, 40,
                        120);
    campos.ColocarCampo(m_lblMunicipio, QStringLiteral("Municipio:*"), m_cmbMunicipio, IDC_MUNICIPIO, 182, y + 32, 40,
                        150);
    campos.ColocarCampo(m_lblCodPostal, QStringLiteral("C.P.:*"), m_edtCodPostal, IDC_CODPOSTAL, 380, y + 32, 22, 36);
    campos.Colocar(m_btnCorreos, IDC_CORREOS, 444, y + 31, 16, 14);
    m_btnCorreos.LoadBitmaps(DibujarSobreCorreos(EImagenCorreos::Normal), DibujarSobreCorreos(EImagenCorreos::Pulsada),
                             DibujarSobreCorreos(EImagenCorreos::Foco),
                             DibujarSobreCorreos(EImagenCorreos::Inhabilitada));
    // Has to follow LoadBitmaps, whose pictures determine the size; it replaces the 16 by 14 given
    // above.
    m_btnCorreos.SizeToContent();
    m_btnCorreos.setToolTip(CargarTexto(IDS_TIP_CORREOS));
}

void CCamposDomicilio::DoDataExchange(bool bLeerVentana)
{
    // One table drives both directions, so a new text field needs a single entry here. The combos
    // take no part in the exchange.
    const std::pair<QLineEdit*, QString*> textos[] = {
        {&m_edtNombreVia, &m_strNombreVia}, {&m_edtNumero, &m_strNumero},       {&m_edtEscalera, &m_strEscalera},
        {&m_edtPiso, &m_strPiso},           {&m_edtPuerta, &m_strPuerta},       {&m_edtTelefono, &m_strTelefono},
        {&m_edtCodPostal, &m_strCodPostal},
    };
    for (const auto& [edit, campo] : textos) {
        if (bLeerVentana) {
            *campo = edit->text();
        } else {
            // Blocked signals are dropped, not queued: loading texts emits no CambioObligatorio,
            // and a window that depends on it has to refresh its own state afterwards.
            const QSignalBlocker bloqueo(edit);
            edit->setText(*campo);
        }
    }
}

void CCamposDomicilio::LimpiarTextos()
{
    // The combos keep their selection; only the typed fields are emptied.
    for (QString* campo :
         {&m_strNombreVia, &m_strNumero, &m_strEscalera, &m_strPiso, &m_strPuerta, &m_strTelefono, &m_strCodPostal})
        campo->clear();
}

void CCamposDomicilio::HabilitarCampos(bool bHabilitar)
{
    // The list type is spelled out because the controls are of different classes and share only
    // QWidget as a base.
    for (QWidget* control : std::initializer_list<QWidget*>{
             &m_cmbSiglas, &m_edtNombreVia, &m_edtNumero, &m_edtEscalera, &m_edtPiso, &m_edtPuerta, &m_edtTelefono,
             &m_cmbProvincia, &m_cmbMunicipio, &m_edtCodPostal})
        control->setEnabled(bHabilitar);
}

bool CCamposDomicilio::Completo() const
{
    // Only the street name is stripped of leading blanks: three spaces there count as missing,
    // while a single space as the number counts as given.
    return !m_cmbSiglas.currentText().isEmpty() && !SinBlancosDelante(m_strNombreVia).isEmpty()
           && !m_strNumero.isEmpty() && !m_cmbProvincia.currentText().isEmpty()
           && !m_cmbMunicipio.currentText().isEmpty() && !m_strCodPostal.isEmpty();
}

bool CCamposDomicilio::ValidarDatos()
{
    // Returns false so that each check can report, move the focus and leave in one statement. Only
    // the first failure is reported.
    const auto rehusar = [](int nTexto, QLineEdit& edit) {
        MostrarMensaje(CargarTexto(nTexto), MB_OK | MB_ICONERROR);
        edit.setFocus();
        edit.selectAll();
        return false;
    };
    // The length is tested before the province, so "2801" gets the message about five characters
    // and not the one about a wrong postcode. An empty postcode skips this test but still goes to
    // ValidarCP.
    if (!m_strCodPostal.isEmpty() && m_strCodPostal.size() != kMaxCodPostal)
        return rehusar(IDS_CP_CINCO_CARACTERES, m_edtCodPostal);
    if (!CTesalDoc::ValidarCP(m_strCodPostal, CodigoProvincia()))
        return rehusar(IDS_CP_ERRONEO, m_edtCodPostal);
    // The telephone is optional, but once given it needs exactly nine characters: eight are
    // refused, and the edit does not take a tenth.
    if (!m_strTelefono.isEmpty() && m_strTelefono.size() != kMaxTelefono)
        return rehusar(IDS_TELEFONO_NUEVE_DIGITOS, m_edtTelefono);
    return true;
}

QString CCamposDomicilio::CodigoProvincia() const
{
    // Goes by the visible name, not by the combo's index, so the order of the combo need not match
    // the document's lists. The name list and the code list have to correspond entry by entry.
    return TraducirCodigo(m_cmbProvincia.currentText(), m_documento.GetNomProvincias(), m_documento.GetCodProvincias());
}

QString CCamposDomicilio::CodigoMunicipio() const
{
    // Searches the document's municipality lists as they stand at the moment of the call, so the
    // combo has to be filled from those same lists.
    return TraducirCodigo(m_cmbMunicipio.currentText(), m_documento.GetNomMunicipios(), m_documento.GetCodMunicipios());
}

QString CCamposDomicilio::CodigoSiglas() const
{
    return TraducirCodigo(m_cmbSiglas.currentText(), m_documento.GetNomSiglas(), m_documento.GetCodSiglas());
}

// Used by AFila for each column. Emptying a field does not erase stored data: a row with floor "3"
// keeps it when the edit is blank, so a caller that wants it gone has to clear the column itself.
void CCamposDomicilio::SiNoVacio(QString& columna, const QString& sValor)
{
    if (!sValor.isEmpty())
        columna = sValor;
}

void CCamposDomicilio::OnBtnCorreos()
{
    // Passes the name of a parameter rather than an address, so the page to open is not fixed in
    // this class.
    AbrirParametroEnNavegador(CONST_MMURLCOR);
}
