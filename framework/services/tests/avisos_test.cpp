#include "entornoservicios.h"
#include "foundation/constantes.h"
#include "services/avisos/actualizardlg.h"
#include "services/avisos/avisoversiondlg.h"
#include "services/navegador.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

// Stands in for the browser: every scheme a faulty check could let through
// lands here instead of starting a program.
class CNavegadorPrueba : public QObject
{
    Q_OBJECT

public:
    CNavegadorPrueba()
    {
        // The slot is looked up by name at run time, so Abrir must stay a slot that takes one
        // QUrl; after a rename this would still compile and simply stop catching addresses.
        for (const QString& esquema : Esquemas())
            QDesktopServices::setUrlHandler(esquema, this, "Abrir");
    }
    ~CNavegadorPrueba() override
    {
        // Handlers are registered for the whole process, not per object, so each fixture takes its
        // own away before the next test installs a new set.
        for (const QString& esquema : Esquemas())
            QDesktopServices::unsetUrlHandler(esquema);
    }

    // Addresses in the order they were opened. Tests compare the whole list, so opening the same
    // address twice also shows up as a failure.
    QStringList m_abiertas;

public slots:
    // QUrl lowers the case of scheme and host but not of the path, which is why the upper-case
    // entry in the address table comes back with only its path, Plorin, unchanged.
    void Abrir(const QUrl& url) { m_abiertas.append(url.toString()); }

private:
    static QStringList Esquemas()
    {
        // A Windows path such as C:\Windows parses as an address whose scheme is the drive letter,
        // so c is caught too.
        return {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                QStringLiteral("javascript"), QStringLiteral("ftp"), QStringLiteral("mailto"),
                QStringLiteral("data"), QStringLiteral("c"), QString()};
    }
};

namespace {

const QString kDescarga = QStringLiteral("https://www.vardel.es/plorin/descargas");
const QString kErrorNavegador = QStringLiteral("Se produjo un error al abrir el navegador.");

class AvisosTest : public ::testing::Test
{
protected:
    void SetUp() override { m_entorno.Parametro(CONST_MMURLDOWN, kDescarga); }

    const QList<CAppGrabadora::Mensaje>& Mensajes() const { return m_entorno.m_app.m_mensajes; }
    // Expects exactly one message, so those left from an earlier step have to be cleared first.
    // The ASSERT leaves only this helper; the calling test goes on.
    void EsperarErrorNavegador() const
    {
        ASSERT_EQ(Mensajes().size(), 1);
        EXPECT_EQ(Mensajes().at(0).texto, kErrorNavegador);
        EXPECT_EQ(Mensajes().at(0).tipo, MB_OK | MB_ICONERROR);
    }

    // Controls carry their resource number in decimal as object name, and the lookup goes by that
    // name and the widget class together. A control with the right number but another class counts
    // as missing: the failure is recorded and null is returned.
    template <class T> static T* Control(const QWidget& dlg, int id)
    {
        T* control = dlg.findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    // click() runs the connected slots before it returns, so callers can check the outcome on the
    // next line without running an event loop.
    static void Pulsar(const QWidget& dlg, int id) { Control<QPushButton>(dlg, id)->click(); }
    static void Escape(QWidget& dlg)
    {
        // Sent straight to the dialog, so the key does not depend on which window has the focus;
        // QDialog turns Escape into reject().
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &escape);
    }

    CEntornoServicios m_entorno;
    CNavegadorPrueba m_navegador;
};

struct CasoDireccion
{
    const char* direccion;
    const char* abierta; // nullptr: refused
};

TEST_F(AvisosTest, SoloSeAbrenDireccionesHttpYHttps)
{
    // Blanks around an address are trimmed before the check, and blanks alone count as empty. An
    // http or https scheme is not enough: an address without a host, or with an unclosed IPv6
    // bracket, is refused as well. So is one with no scheme, which is not completed to http.
    const CasoDireccion casos[] = {
        {"http://www.vardel.es/plorin", "http://www.vardel.es/plorin"},
        {"https://www.vardel.es/a?b=1#c", "https://www.vardel.es/a?b=1#c"},
        {"HTTPS://WWW.VARDEL.ES/Plorin", "https://www.vardel.es/Plorin"},
        {"  https://www.vardel.es/  ", "https://www.vardel.es/"},
        {"", nullptr},
        {"   ", nullptr},
        {"file:///etc/passwd", nullptr},
        {"FILE:///usr/bin/xterm", nullptr},
        {"javascript:alert(1)", nullptr},
        {"ftp://ftp.vardel.es/plorin.zip", nullptr},
        {"mailto:soporte@vardel.es", nullptr},
        {"data:text/html,<script>x</script>", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"C:\\Windows\\System32\\calc.exe", nullptr},
        {"www.vardel.es/plorin", nullptr},
        {"http:/sin-servidor", nullptr},
        {"https://", nullptr},
        {"http://[::1", nullptr},
    };
    for (const CasoDireccion& caso : casos) {
        SCOPED_TRACE(caso.direccion);
        // Both records are emptied, since the checks below expect exactly one opening or exactly
        // one message per address.
        m_navegador.m_abiertas.clear();
        m_entorno.m_app.m_mensajes.clear();

        const bool abierta = AbrirEnNavegador(QString::fromUtf8(caso.direccion));

        // The return value has to agree with what happened: true with one opening and no message,
        // false with one message and no opening.
        EXPECT_EQ(abierta, caso.abierta != nullptr);
        if (caso.abierta) {
            EXPECT_EQ(m_navegador.m_abiertas, QStringList{QString::fromUtf8(caso.abierta)});
            EXPECT_TRUE(Mensajes().isEmpty());
        } else {
            EXPECT_TRUE(m_navegador.m_abiertas.isEmpty());
            EsperarErrorNavegador();
        }
    }
}

TEST_F(AvisosTest, ParametroAusenteEsDireccionVacia)
{
    EXPECT_TRUE(AbrirParametroEnNavegador(CONST_MMURLDOWN));
    EXPECT_EQ(m_navegador.m_abiertas, QStringList{kDescarga});

    m_navegador.m_abiertas.clear();
    // A name with no stored value behaves like an empty address: false, nothing opened and the
    // same browser error, not a separate one for a missing parameter.
    EXPECT_FALSE(AbrirParametroEnNavegador(QStringLiteral("NoExiste")));
    EXPECT_TRUE(m_navegador.m_abiertas.isEmpty());
    EsperarErrorNavegador();
}

TEST_F(AvisosTest, ActualizarMuestraSusTextos)
{
    CActualizarDlg dlg;
    EXPECT_EQ(dlg.objectName(), QStringLiteral("1059"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Actualización"));
    EXPECT_EQ(Control<QPushButton>(dlg, CActualizarDlg::IDC_ACTUALIZAR)->text(),
              QStringLiteral("Acceso a actualización"));
    EXPECT_TRUE(Control<QPushButton>(dlg, CActualizarDlg::IDC_ACTUALIZAR)->isDefault());
    EXPECT_EQ(Control<QPushButton>(dlg, CActualizarDlg::IDC_BTN_CANCEL)->text(), QStringLiteral("&Cancelar"));
    QStringList textos;
    // Collecting the labels and comparing the full list also fails when a label is added, not just
    // when this text changes.
    for (const QLabel* etiqueta : dlg.findChildren<QLabel*>())
        textos.append(etiqueta->text());
    EXPECT_EQ(textos, QStringList{QStringLiteral("Actualice el programa a través de nuestra página de Internet "
                                                 "para realizar la declaración con esa fecha de Devengo")});
}

TEST_F(AvisosTest, ActualizarAbreLaDescargaYTerminaConIdok)
{
    CActualizarDlg dlg;
    // show() rather than exec(), so the test keeps control and can click and check in sequence;
    // the result stays readable after the dialog has closed.
    dlg.show();
    Pulsar(dlg, CActualizarDlg::IDC_ACTUALIZAR);
    EXPECT_EQ(m_navegador.m_abiertas, QStringList{kDescarga});
    EXPECT_TRUE(Mensajes().isEmpty());
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), IDOK);
}

// The result says only that the user chose to update: IDOK comes back both for an empty address
// and for a refused one, and the failed opening is reported through the message alone.
TEST_F(AvisosTest, ActualizarTerminaConIdokAunqueNoSeAbra)
{
    for (const QString& direccion : {QString(), QStringLiteral("file:///usr/bin/xterm")}) {
        SCOPED_TRACE(direccion.toStdString());
        m_entorno.Parametro(CONST_MMURLDOWN, direccion);
        m_entorno.m_app.m_mensajes.clear();
        CActualizarDlg dlg;
        dlg.show();
        Pulsar(dlg, CActualizarDlg::IDC_ACTUALIZAR);
        // The list is not cleared between passes, because neither of the two addresses may add an
        // entry.
        EXPECT_TRUE(m_navegador.m_abiertas.isEmpty());
        EsperarErrorNavegador();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), IDOK);
    }
}

TEST_F(AvisosTest, ActualizarCanceladoNoAbreNada)
{
    CActualizarDlg porBoton;
    porBoton.show();
    Pulsar(porBoton, CActualizarDlg::IDC_BTN_CANCEL);
    EXPECT_FALSE(porBoton.isVisible());
    EXPECT_EQ(porBoton.result(), IDCANCEL);

    CActualizarDlg porEscape;
    porEscape.show();
    // Escape does not pass through the Cancel button, so this way out needs its own check for
    // IDCANCEL.
    Escape(porEscape);
    EXPECT_FALSE(porEscape.isVisible());
    EXPECT_EQ(porEscape.result(), IDCANCEL);

    EXPECT_TRUE(m_navegador.m_abiertas.isEmpty());
    EXPECT_TRUE(Mensajes().isEmpty());
}

struct CasoModo
{
    int nModo;
    bool bIconoNueva;
    bool bIconoNoVigente;
    const char* mensaje;
};

TEST_F(AvisosTest, CadaModoTieneSuIconoYSuTexto)
{
    // Mode 0 is neither of the two notices: the dialog is still built, with no icon shown and an
    // empty message.
    const CasoModo casos[] = {
        {AVISO_VERSION_NUEVA, true, false,
         "Existe una versión más actualizada del plorin. Si lo desea puede descargar esta nueva versión a "
         "través del siguiente enlace:"},
        {AVISO_VERSION_NO_VIGENTE, false, true,
         "La versión del plorin que está utilizando ya no se encuentra vigente. Por favor, descárguese la "
         "última versión del plorin a través del siguiente enlace:"},
        {0, false, false, ""},
    };
    for (const CasoModo& caso : casos) {
        SCOPED_TRACE(caso.nModo);
        CAvisoVersionDlg dlg(caso.nModo);
        // A child widget is not visible until its window is shown, so without this the icon checks
        // below would fail for both notice modes.
        dlg.show();
        EXPECT_EQ(dlg.parentWidget(), nullptr);
        EXPECT_EQ(dlg.objectName(), QStringLiteral("1253"));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Plorin"));
        EXPECT_EQ(dlg.GetModo(), caso.nModo);
        EXPECT_EQ(dlg.GetMensaje(), QString::fromUtf8(caso.mensaje));
        const QPlainTextEdit* mensaje = Control<QPlainTextEdit>(dlg, CAvisoVersionDlg::IDC_MENSAJE);
        EXPECT_EQ(mensaje->toPlainText(), QString::fromUtf8(caso.mensaje));
        EXPECT_TRUE(mensaje->isReadOnly());
        const QLabel* nueva = Control<QLabel>(dlg, CAvisoVersionDlg::IDC_ICONO_NUEVA);
        const QLabel* noVigente = Control<QLabel>(dlg, CAvisoVersionDlg::IDC_ICONO_NO_VIGENTE);
        EXPECT_EQ(nueva->isVisible(), caso.bIconoNueva);
        EXPECT_EQ(noVigente->isVisible(), caso.bIconoNoVigente);
        // Catches one picture being used for both modes; two missing pictures would compare equal
        // and fail here too.
        EXPECT_NE(nueva->pixmap().toImage(), noVigente->pixmap().toImage());
        EXPECT_FALSE(Control<QPushButton>(dlg, CAvisoVersionDlg::IDC_ENLACE)->icon().isNull());
        EXPECT_EQ(Control<QPushButton>(dlg, CAvisoVersionDlg::IDC_ACEPTAR)->text(), QStringLiteral("Aceptar"));
        EXPECT_TRUE(Control<QPushButton>(dlg, CAvisoVersionDlg::IDC_ACEPTAR)->isDefault());
    }
}

TEST_F(AvisosTest, AvisoVersionMuestraElTextoFijo)
{
    CAvisoVersionDlg dlg(AVISO_VERSION_NUEVA);
    QStringList textos;
    // The icon labels hold a picture and no text, so they are skipped and just the one fixed
    // paragraph should remain.
    for (const QLabel* etiqueta : dlg.findChildren<QLabel*>())
        if (!etiqueta->text().isEmpty())
            textos.append(etiqueta->text());
    EXPECT_EQ(textos, QStringList{QStringLiteral(
                          "La instalación de una versión actualizada del plorin Tarko\n"
                          "en la misma ubicación que la versión anterior, no supone la pérdida de\n"
                          "los datos de intervinientes y autoliquidaciones guardados previamente.")});
}

TEST_F(AvisosTest, ElEnlaceDejaElAvisoAbierto)
{
    CAvisoVersionDlg dlg(AVISO_VERSION_NO_VIGENTE);
    dlg.show();
    Pulsar(dlg, CAvisoVersionDlg::IDC_ENLACE);
    EXPECT_EQ(m_navegador.m_abiertas, QStringList{kDescarga});
    EXPECT_TRUE(Mensajes().isEmpty());
    EXPECT_TRUE(dlg.isVisible());

    // A refused address: the message, nothing opened, still open.
    m_entorno.Parametro(CONST_MMURLDOWN, QStringLiteral("javascript:alert(1)"));
    // The parameter was changed while the dialog was open, so the address has to be read at the
    // click and not kept from construction.
    Pulsar(dlg, CAvisoVersionDlg::IDC_ENLACE);
    // Still the single entry of the first click, as the list was not cleared in between.
    EXPECT_EQ(m_navegador.m_abiertas, QStringList{kDescarga});
    EsperarErrorNavegador();
    EXPECT_TRUE(dlg.isVisible());

    Pulsar(dlg, CAvisoVersionDlg::IDC_ACEPTAR);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), IDOK);
}

// The way generation shows the notice: modal, until the user closes it.
TEST_F(AvisosTest, MostrarAvisoVersionEsperaAlUsuario)
{
    struct Caso
    {
        int nModo;
        bool bAceptar;
        int nResultado;
    };
    // Each mode is closed in a different way, so the two passes cover both results: the button
    // gives IDOK, Escape gives IDCANCEL.
    for (const Caso& caso : {Caso{AVISO_VERSION_NUEVA, true, IDOK}, Caso{AVISO_VERSION_NO_VIGENTE, false, IDCANCEL}}) {
        SCOPED_TRACE(caso.nModo);
        m_navegador.m_abiertas.clear();
        QString strModal;
        // MostrarAvisoVersion does not return until the notice closes, so the clicks are queued
        // first and run inside its modal event loop. The locals captured by reference are still
        // alive then, because the call is made from this same block.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            strModal = modal->objectName();
            Pulsar(*modal, CAvisoVersionDlg::IDC_ENLACE);
            EXPECT_TRUE(modal->isVisible());
            // Either branch closes the notice and so ends the modal loop; without this the call
            // below would go on waiting.
            if (caso.bAceptar)
                Pulsar(*modal, CAvisoVersionDlg::IDC_ACEPTAR);
            else
                Escape(*modal);
        });
        EXPECT_EQ(MostrarAvisoVersion(caso.nModo), caso.nResultado);
        // strModal is filled only by the queued lambda, so this also proves that it ran and found
        // the right dialog.
        EXPECT_EQ(strModal, QStringLiteral("1253"));
        EXPECT_EQ(m_navegador.m_abiertas, QStringList{kDescarga});
    }
}

} // namespace

#include "avisos_test.moc"
