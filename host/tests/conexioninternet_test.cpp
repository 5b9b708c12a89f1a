// "Configuración de la conexión a Internet" on its own over a real user
// database: no field takes more than its user parameter keeps, and the
// settings are stored all together or not at all.
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "carpetausuario.h"
#include "conexioninternetdlg.h"

#include "database/secretolocal.h"
#include "foundation/constantes.h"

#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The stored password in clear; it must read back without a word.
QString EnClaro(const QString& sGuardado)
{
    QString sError;
    const QString sClaro = DesprotegerSecreto(sGuardado, sError);
    EXPECT_TRUE(sError.isEmpty()) << qPrintable(sError);
    return sClaro;
}

struct ConexionInternet : ::testing::Test
{
    ConexionInternet() { app.m_pDB = &bd.db(); }

    QLineEdit* Campo(const QDialog& d, const QString& sNombre) const { return d.findChild<QLineEdit*>(sNombre); }
    // Types into a field as the user does, key by key.
    void Teclear(const QDialog& d, const QString& sNombre, const QString& sTexto) const
    {
        QLineEdit* pCampo = Campo(d, sNombre);
        pCampo->clear();
        // Each character as the key that gives it: keyClicks knows ASCII only.
        for (const QChar c : sTexto)
            QTest::sendKeyEvent(QTest::Click, pCampo, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QString Parametro(const QString& sClave)
    {
        return bd.Valor(QStringLiteral("SELECT DEVALOR FROM FUPARAMETROS WHERE CDPARAM = ?"), {sClave});
    }
    // Every user parameter as stored, one text.
    QString Parametros()
    {
        return bd.Valor(QStringLiteral("SELECT group_concat(CDPARAM || '=' || DEVALOR, '|') FROM "
                                       "(SELECT * FROM FUPARAMETROS ORDER BY CDPARAM)"));
    }

    CBaseDatosPrueba bd;
    CAppGrabadora app;
};

} // namespace

// An address, a user or an account name cuts at 255 characters, never
// inside one; a password takes the characters whose UTF-8 bytes,
// enciphered, still fit: 158 plain letters, 79 of two bytes. What is
// accepted is stored and read back whole.
TEST_F(ConexionInternet, CadaCampoTomaLoQueSeGuarda)
{
    CConexionInternetDlg dlg;
    dlg.findChild<QRadioButton*>(CConexionInternetDlg::kManual)->click();
    // Pasted: the first 255 characters are taken, the last of them a
    // character outside the 16-bit range, whole.
    const QString sCara = QStringLiteral("\U0001F600");
    Campo(dlg, CConexionInternetDlg::kDireccion)->insert(QString(300, u'd'));
    Campo(dlg, CConexionInternetDlg::kUsuarioServicios)->insert(QString(254, u's') + sCara + sCara);
    Teclear(dlg, CConexionInternetDlg::kPuerto, QStringLiteral("3128"));
    Teclear(dlg, CConexionInternetDlg::kUsuario, QString(260, u'u'));
    Teclear(dlg, CConexionInternetDlg::kContrasena, QString(200, u'p'));
    Teclear(dlg, CConexionInternetDlg::kContrasenaServicios, QString(100, u'ñ'));
    // A paste that does not fit is not taken.
    Campo(dlg, CConexionInternetDlg::kContrasena)->selectAll();
    Campo(dlg, CConexionInternetDlg::kContrasena)->insert(QString(159, u'q'));
    EXPECT_EQ(Campo(dlg, CConexionInternetDlg::kDireccion)->text(), QString(255, u'd'));
    EXPECT_EQ(Campo(dlg, CConexionInternetDlg::kUsuario)->text(), QString(255, u'u'));
    EXPECT_EQ(Campo(dlg, CConexionInternetDlg::kUsuarioServicios)->text(), QString(254, u's') + sCara);
    EXPECT_EQ(Campo(dlg, CConexionInternetDlg::kContrasena)->text(), QString(158, u'p'));
    EXPECT_EQ(Campo(dlg, CConexionInternetDlg::kContrasenaServicios)->text(), QString(79, u'ñ'));

    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_EQ(Parametro(CONST_PROXYADDRESS), QString(255, u'd'));
    EXPECT_EQ(Parametro(CONST_PROXYUSER), QString(255, u'u'));
    EXPECT_EQ(Parametro(CONST_WSUSUARIO), QString(254, u's') + sCara);
    EXPECT_EQ(EnClaro(Parametro(CONST_PROXYPWD)), QString(158, u'p'));
    EXPECT_LE(Parametro(CONST_PROXYPWD).size(), 255);
    EXPECT_EQ(app.m_strPassword, QString(79, u'ñ'));
}

// When one setting cannot be stored, none is: the ones in use stay, both in
// the database and in the program, and the window stays open.
TEST_F(ConexionInternet, SeGuardaTodoONada)
{
    {
        CConexionInternetDlg dlg;
        dlg.findChild<QRadioButton*>(CConexionInternetDlg::kManual)->click();
        Teclear(dlg, CConexionInternetDlg::kDireccion, QStringLiteral("px1.vardel.es"));
        Teclear(dlg, CConexionInternetDlg::kPuerto, QStringLiteral("8080"));
        Teclear(dlg, CConexionInternetDlg::kContrasena, QStringLiteral("uno"));
        Teclear(dlg, CConexionInternetDlg::kUsuarioServicios, QStringLiteral("GESTORIA1"));
        Teclear(dlg, CConexionInternetDlg::kContrasenaServicios, QStringLiteral("censo1"));
        dlg.accept();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }
    const QString sAntes = Parametros();
    // The database refuses the sixth of the seven values.
    bd.db().Execute(QStringLiteral("CREATE TRIGGER rehusar BEFORE UPDATE ON FUPARAMETROS WHEN NEW.CDPARAM = 'WSUsuario' "
                                   "BEGIN SELECT RAISE(ABORT, 'rehusado'); END"));

    CConexionInternetDlg dlg;
    Teclear(dlg, CConexionInternetDlg::kDireccion, QStringLiteral("px2.vardel.es"));
    Teclear(dlg, CConexionInternetDlg::kContrasena, QStringLiteral("dos"));
    Teclear(dlg, CConexionInternetDlg::kUsuarioServicios, QStringLiteral("GESTORIA2"));
    Teclear(dlg, CConexionInternetDlg::kContrasenaServicios, QStringLiteral("censo2"));
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(Parametros(), sAntes);
    EXPECT_EQ(EnClaro(Parametro(CONST_PROXYPWD)), QStringLiteral("uno"));
    EXPECT_EQ(app.m_strUsuario, QStringLiteral("GESTORIA1"));
    EXPECT_EQ(app.m_strPassword, QStringLiteral("censo1"));
}

// The key of the passwords lost while both are stored: the window shows them
// empty, each with what to do, and once they are typed again a new key
// replaces the lost one only after a question. No keeps the window open
// with nothing stored, so that the restored key reads both; Yes stores both
// under the new key.
TEST_F(ConexionInternet, UnaClavePerdidaSeSustituyeTrasPreguntar)
{
    const QTemporaryDir carpeta;
    const CCarpetaUsuario usuario(carpeta.path());
    {
        CConexionInternetDlg dlg;
        dlg.findChild<QRadioButton*>(CConexionInternetDlg::kManual)->click();
        Teclear(dlg, CConexionInternetDlg::kDireccion, QStringLiteral("px1.vardel.es"));
        Teclear(dlg, CConexionInternetDlg::kPuerto, QStringLiteral("8080"));
        Teclear(dlg, CConexionInternetDlg::kContrasena, QStringLiteral("proxy1"));
        Teclear(dlg, CConexionInternetDlg::kContrasenaServicios, QStringLiteral("censo1"));
        dlg.accept();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }
    QFile fichero(CCarpetaUsuario::Clave());
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const QByteArray perdida = fichero.readAll();
    fichero.close();
    ASSERT_TRUE(fichero.remove());
    const QString sAntes = Parametros();

    CConexionInternetDlg dlg;
    ASSERT_EQ(app.m_mensajes.size(), 2);
    EXPECT_TRUE(app.m_mensajes[1].texto.startsWith(
        QStringLiteral("No se puede leer la contraseña guardada de los servicios web.")));
    EXPECT_EQ(Campo(dlg, CConexionInternetDlg::kContrasena)->text(), QString());
    Teclear(dlg, CConexionInternetDlg::kContrasena, QStringLiteral("proxy2"));
    Teclear(dlg, CConexionInternetDlg::kContrasenaServicios, QStringLiteral("censo2"));
    app.Responder({IDNO});
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(app.m_mensajes.size(), 3);
    EXPECT_TRUE(app.m_mensajes[2].texto.startsWith(
        QStringLiteral("No existe el fichero de la clave de las contraseñas '%1', con el que se protegió la "
                       "contraseña guardada de los servicios web.")
            .arg(QDir::toNativeSeparators(CCarpetaUsuario::Clave()))))
        << qPrintable(app.m_mensajes[2].texto);
    EXPECT_EQ(app.m_mensajes[2].tipo, unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
    EXPECT_EQ(Parametros(), sAntes);
    EXPECT_FALSE(QFile::exists(CCarpetaUsuario::Clave()));

    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write(perdida);
    fichero.close();
    EXPECT_EQ(EnClaro(Parametro(CONST_PROXYPWD)), QStringLiteral("proxy1"));
    EXPECT_EQ(EnClaro(Parametro(CONST_WSPASSWORD)), QStringLiteral("censo1"));

    ASSERT_TRUE(fichero.remove());
    app.Responder({IDYES});
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(app.m_mensajes.size(), 4);
    EXPECT_EQ(app.m_mensajes[3].texto, app.m_mensajes[2].texto);
    EXPECT_EQ(EnClaro(Parametro(CONST_PROXYPWD)), QStringLiteral("proxy2"));
    EXPECT_EQ(EnClaro(Parametro(CONST_WSPASSWORD)), QStringLiteral("censo2"));
    EXPECT_EQ(app.m_strPassword, QStringLiteral("censo2"));
}
