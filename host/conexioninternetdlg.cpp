/*
 * Loads the proxy settings and the web service account from the user parameters into the fields,
 * and writes them back when the user accepts. The constructor limits what can be typed, fills the
 * fields and then lets the manual button decide which proxy fields are enabled. accept() checks
 * the proxy, stores all values in one transaction and only then updates the application object and
 * closes. A failed check or a failed write returns earlier, so the window keeps what was typed.
 */
#include "conexioninternetdlg.h"

#include "textoshost.h"

#include "database/dao/daodatabase.h"
#include "database/excepciondao.h"
#include "database/paramuserset.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "view/controles/limiteentrada.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Port numbers have 16 bits, so 65535 is the highest.
constexpr int kPuertoMaximo = 65535;

// A password as long as its enciphered form fits the user parameters: a
// longer one is not taken as it is typed or pasted.
class CValidadorContrasena : public QValidator
{
public:
    CValidadorContrasena(const QString& sClave, QObject* parent)
        : QValidator(parent)
        , m_sClave(sClave)
    {
    }
    // Invalid, unlike Intermediate, makes the line edit refuse the change outright. The fit is
    // judged for the parameter named by m_sClave, so each password field needs a validator of its
    // own.
    State validate(QString& sTexto, int&) const override
    {
        return CParamUserSet::CabeValor(m_sClave, sTexto) ? Acceptable : Invalid;
    }

private:
    QString m_sClave;
};

} // namespace

// The fields are members that the layouts give a parent. They are destroyed before the QWidget
// base deletes its children, and each leaves its parent by then, so none is deleted twice.
CConexionInternetDlg::CConexionInternetDlg(QWidget* parent)
    : QDialog(parent)
    , m_automatica(QStringLiteral("&Detectar automáticamente la configuración del sistema"), this)
    , m_manual(QStringLiteral("&Usar este servidor proxy:"), this)
{
    setWindowTitle(QStringLiteral("Configuración de la conexión a Internet"));
    for (auto [campo, sNombre] :
         {std::pair{&m_direccion, kDireccion}, std::pair{&m_puerto, kPuerto}, std::pair{&m_usuario, kUsuario},
          std::pair{&m_contrasena, kContrasena}, std::pair{&m_usuarioServicios, kUsuarioServicios},
          std::pair{&m_contrasenaServicios, kContrasenaServicios}})
        campo->setObjectName(sNombre);
    m_automatica.setObjectName(kAutomatica);
    m_manual.setObjectName(kManual);
    // accept() relies on this validator through hasAcceptableInput(): an empty port or 0 is not
    // acceptable, while 8080 is.
    m_puerto.setValidator(new QIntValidator(1, kPuertoMaximo, &m_puerto));
    // No field takes more than its user parameter keeps, in whole characters.
    for (QLineEdit* campo : {&m_direccion, &m_usuario, &m_usuarioServicios})
        LimitarEntrada(*campo, int(CParamUserSet::kLongitudValor));
    m_contrasena.setValidator(new CValidadorContrasena(CONST_PROXYPWD, &m_contrasena));
    m_contrasenaServicios.setValidator(new CValidadorContrasena(CONST_WSPASSWORD, &m_contrasenaServicios));
    m_contrasena.setEchoMode(QLineEdit::Password);
    m_contrasenaServicios.setEchoMode(QLineEdit::Password);

    auto* proxy = new QFormLayout;
    proxy->setContentsMargins(24, 0, 0, 0);
    proxy->addRow(QStringLiteral("Dirección:"), &m_direccion);
    proxy->addRow(QStringLiteral("Puerto:"), &m_puerto);
    proxy->addRow(QStringLiteral("Usuario:"), &m_usuario);
    proxy->addRow(QStringLiteral("Contraseña:"), &m_contrasena);
    auto* servicios = new QGroupBox(QStringLiteral("Servicios web de la administración (censo, catastro y estadísticas)"), this);
    auto* cuenta = new QFormLayout(servicios);
    cuenta->addRow(QStringLiteral("Usuario:"), &m_usuarioServicios);
    cuenta->addRow(QStringLiteral("Contraseña:"), &m_contrasenaServicios);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(botones, &QDialogButtonBox::accepted, this, &CConexionInternetDlg::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &CConexionInternetDlg::reject);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(&m_automatica);
    disposicion->addWidget(&m_manual);
    disposicion->addLayout(proxy);
    disposicion->addWidget(servicios);
    disposicion->addWidget(botones);

    const CTesalApp* pApp = CTesalApp::Actual();
    // Without an application object there is no database either; accept() then stores nothing and
    // the window stays open.
    CParamUserSet parametros(pApp ? pApp->m_pDB : nullptr);
    (parametros.GetValorParam(CONST_PROXYCONFIGMANUAL) == CONST_SI ? m_manual : m_automatica).setChecked(true);
    m_direccion.setText(parametros.GetValorParam(CONST_PROXYADDRESS));
    m_puerto.setText(parametros.GetValorParam(CONST_PROXYPORT));
    m_usuario.setText(parametros.GetValorParam(CONST_PROXYUSER));
    m_contrasena.setText(parametros.GetValorParam(CONST_PROXYPWD));
    m_usuarioServicios.setText(parametros.GetValorParam(CONST_WSUSUARIO));
    m_contrasenaServicios.setText(parametros.GetValorParam(CONST_WSPASSWORD));
    // The two radio buttons share a parent and exclude each other, so the signal of one covers
    // both. The connection comes after the stored choice is set, hence the direct call that gives
    // the fields their first state.
    connect(&m_manual, &QRadioButton::toggled, this, &CConexionInternetDlg::ActualizarCampos);
    ActualizarCampos();
}

// Disabled fields keep their text, which accept() still stores. The account fields do not depend
// on the proxy choice and stay enabled.
void CConexionInternetDlg::ActualizarCampos()
{
    for (QLineEdit* campo : {&m_direccion, &m_puerto, &m_usuario, &m_contrasena})
        campo->setEnabled(m_manual.isChecked());
}

void CConexionInternetDlg::accept()
{
    const bool bManual = m_manual.isChecked();
    // Only a manual proxy is checked, and its user and password may be empty. With both address
    // and port missing, the focus goes to the address; with an address and no port, it goes to the
    // port.
    if (bManual && (m_direccion.text().trimmed().isEmpty() || !m_puerto.hasAcceptableInput())) {
        MostrarMensaje(TextoHost(IDS_PROXY_INCOMPLETO), MB_OK | MB_ICONERROR);
        (m_direccion.text().trimmed().isEmpty() ? m_direccion : m_puerto).setFocus();
        return;
    }
    // The values of a manual proxy stay for a later return to it.
    const std::pair<QString, QString> valores[] = {
        {CONST_PROXYCONFIGMANUAL, bManual ? CONST_SI : CONST_NO},
        {CONST_PROXYADDRESS, m_direccion.text().trimmed()},
        {CONST_PROXYPORT, m_puerto.text()},
        {CONST_PROXYUSER, m_usuario.text()},
        {CONST_PROXYPWD, m_contrasena.text()},
        {CONST_WSUSUARIO, m_usuarioServicios.text().trimmed()},
        {CONST_WSPASSWORD, m_contrasenaServicios.text()},
    };
    CTesalApp* pApp = CTesalApp::Actual();
    CDaoDatabase* pDB = pApp ? pApp->m_pDB : nullptr;
    // All the settings or none: a half-stored proxy would mix old and new.
    const bool bGuardado = pDB && ProtegerDao(false, [&] {
        // Confirmar() is reached only after every value is written. If the third of the seven
        // fails, the lambda returns false with the transaction unconfirmed, and the first two are
        // not kept.
        CDaoTransaccion transaccion(*pDB);
        CParamUserSet parametros(pDB);
        for (const auto& [sClave, sValor] : valores)
            if (!parametros.SetValorParam(sClave, sValor))
                return false;
        transaccion.Confirmar();
        return true;
    });
    if (!bGuardado)
        return;
    // The account stored is the one the program uses from now on, without
    // a read that could fail once it is stored.
    pApp->m_strUsuario = m_usuarioServicios.text().trimmed();
    // pApp cannot be null here, since bGuardado is true only with a database taken from it.
    pApp->m_strPassword = m_contrasenaServicios.text();
    QDialog::accept();
}
