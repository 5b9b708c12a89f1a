#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>

// "Configuración de la conexión a Internet": whether the self-assessment
// requests find their proxy by themselves (the system's Internet settings)
// or go through a proxy the user gives (address, port, user and password),
// and the user's account at the administration's web services (census,
// cadastral data, statistics). Accepting writes the choice as the user
// parameters the requests read ("ProxyConfigManual" and the four proxy
// values) and the account as "WSUsuario" and "WSPassword", the passwords
// protected as the user parameters keep them, and hands the account to the
// program at once; a manual proxy needs an address and a port. No field
// takes more than its parameter keeps, and the parameters are stored all
// together or, when one cannot be, none of them, the dialog staying open.
class CConexionInternetDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CConexionInternetDlg(QWidget* parent = nullptr);

    void accept() override;

    // Object names of the fields.
    static inline const QString kAutomatica = QStringLiteral("Automatica");
    static inline const QString kManual = QStringLiteral("Manual");
    static inline const QString kDireccion = QStringLiteral("Direccion");
    static inline const QString kPuerto = QStringLiteral("Puerto");
    static inline const QString kUsuario = QStringLiteral("Usuario");
    static inline const QString kContrasena = QStringLiteral("Contrasena");
    static inline const QString kUsuarioServicios = QStringLiteral("UsuarioServicios");
    static inline const QString kContrasenaServicios = QStringLiteral("ContrasenaServicios");

private:
    void ActualizarCampos();

    QRadioButton m_automatica;
    QRadioButton m_manual;
    QLineEdit m_direccion;
    QLineEdit m_puerto;
    QLineEdit m_usuario;
    QLineEdit m_contrasena;
    QLineEdit m_usuarioServicios;
    QLineEdit m_contrasenaServicios;
};
