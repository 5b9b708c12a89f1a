/*
 * Checks the print options dialog and its two notices by working their controls as a user would,
 * then reading the result code, the chosen copies and the stored preference. The dialogs run
 * modally and block the test, so an action is queued on a timer first and fires from the dialog's
 * own event loop. The altered-copies notice can come up while the options dialog is being
 * accepted, so a polling helper in the fixture answers it and counts it. The fixture builds a new
 * application over a temporary directory for each test. Controls are found by their numeric id,
 * which the dialogs use as object name.
 */
#include "appgrabadora.h"
#include "foundation/ficheroini.h"
#include "foundation/textos.h"
#include "view/impresion/avisogenerardlg.h"
#include "view/impresion/avisoimpresiondlg.h"
#include "view/impresion/impresiondlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Ids = QList<int>;
using Ejemplares = QList<Ejemplar>;

// The copy boxes that the tests loop over. A box added to the dialog but not listed here would go
// unchecked by these loops.
const Ids kCasillas = {CImpresionDlg::IDC_EJ_ADMINISTRACION,     CImpresionDlg::IDC_EJ_CARTA_PAGO,
                       CImpresionDlg::IDC_EJ_INTERESADO,         CImpresionDlg::IDC_EJ_ENTIDAD,
                       CImpresionDlg::IDC_EJ_ANEXOS,             CImpresionDlg::IDC_EJ_430_ADMINISTRACION,
                       CImpresionDlg::IDC_EJ_430_COMPRADOR,      CImpresionDlg::IDC_EJ_430_VENDEDOR};
// Subset of kCasillas that is expected to be visible only when the form code starts with "620".
const Ids kCasillas430 = {CImpresionDlg::IDC_EJ_430_ADMINISTRACION, CImpresionDlg::IDC_EJ_430_COMPRADOR,
                          CImpresionDlg::IDC_EJ_430_VENDEDOR};

// The object name is the id in decimal, and findChild also filters by type, so a control of
// another class counts as not found. In that case the failure is recorded with the id and null is
// returned.
template <class T> T* Control(const QWidget& dlg, int id)
{
    T* control = dlg.findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

QCheckBox* Casilla(const QWidget& dlg, int id)
{
    return Control<QCheckBox>(dlg, id);
}

// click() does nothing on a disabled button, so the button must be enabled for the dialog to react
// and close.
void Pulsar(const QWidget& dlg, int id)
{
    Control<QPushButton>(dlg, id)->click();
}

// sendEvent delivers the key at once and straight to the dialog, so the result does not depend on
// which control has the focus or on the window being active.
void Tecla(QWidget& dlg, int tecla)
{
    QKeyEvent evento(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &evento);
}

// Runs a modal dialog and does `accion` on it once it shows.
template <class TDialogo> int Ejecutar(TDialogo& dlg, const std::function<void()>& accion)
{
    // Queued before DoModal because that call does not return until the dialog closes. The action
    // itself has to close the dialog, or the test would wait here.
    QTimer::singleShot(0, &dlg, accion);
    return dlg.DoModal();
}

// Answers every altered-copies notice that comes up while it lives, the way
// a user would: ticks "No volver a mostrar este aviso" or not, as scripted
// (not once the script runs out), then presses "Aceptar".
class CContestadorAvisos
{
public:
    // Polls every 5 ms, because the notice is opened by the code under test and the test has no
    // pointer to it. Timers keep firing inside nested modal loops, so the notice is reached even
    // while the options dialog is still closing.
    CContestadorAvisos()
    {
        QObject::connect(&m_reloj, &QTimer::timeout, &m_reloj, [this] { Mirar(); });
        m_reloj.start(5);
    }

    // Replaces the script. One entry is used up per notice, in order.
    void Marcar(std::initializer_list<bool> marcas) { m_marcas = marcas; }

    // Notices answered so far. Tests compare it with 0 to prove that a path shows none.
    int m_nAvisos = 0;

private:
    void Mirar()
    {
        // The active modal window may well be the options dialog; the cast then gives null and
        // that dialog is left alone.
        auto* aviso = qobject_cast<CAvisoImpresionDlg*>(QApplication::activeModalWidget());
        // A notice that is not on screen is neither counted nor allowed to use up an entry of the
        // script.
        if (!aviso || !aviso->isVisible())
            return;
        ++m_nAvisos;
        // takeFirst() must not run on an empty list, so the emptiness test comes first. With
        // {false, true} the first notice is left unticked, the second is ticked and a third is
        // left unticked again.
        Casilla(*aviso, CAvisoImpresionDlg::IDC_NO_MOSTRAR)->setChecked(!m_marcas.isEmpty() && m_marcas.takeFirst());
        Pulsar(*aviso, CAvisoImpresionDlg::IDC_ACEPTAR);
    }

    QTimer m_reloj;
    QList<bool> m_marcas;
};

class ImpresionTest : public ::testing::Test
{
protected:
    // The preference is filed under the loaded text of IDS_AVISO_ALT_FISICAS, not under its
    // number. It reads as empty until a value has been stored.
    QString Preferencia() const { return LeerPreferencia(CargarTexto(IDS_AVISO_ALT_FISICAS)); }

    // Accepts the options dialog as it was set up.
    static int Aceptar(CImpresionDlg& dlg)
    {
        // Accepting copies can bring up the altered-copies notice; m_avisos closes it, so this
        // call can return.
        return Ejecutar(dlg, [&] { Pulsar(dlg, CImpresionDlg::IDC_ACEPTAR); });
    }

    // The order of these members matters: the application is built from the directory's path, and
    // destruction runs backwards, so the helper's timer stops first and the directory is removed
    // last.
    QTemporaryDir m_dir;
    CAppGrabadora m_app{m_dir.path()};
    CContestadorAvisos m_avisos;
};

// ---- Copies per form ---------------------------------------------------------

struct CasoModelo
{
    // Form code handed to the dialog, whose result also depends on the annexes flag next to it.
    const char* modelo;
    bool anexos;
    Ids habilitadas;     // enabled, hence ticked, on opening
    Ejemplares pedidos;  // the list after "Aceptar"
    const char* textoAnexos;
    bool avisoDobleCara; // "POR FAVOR, NO IMPRIMA A DOBLE CARA" kept
};

// Boxes and copies do not match one to one. "651A2" with annexes enables five boxes but asks for
// six copies, because its annex box stands for two; in "043A1" that box gives a single copy, so
// five boxes make five. The ids are literals, so renumbering the dialog's constants would show up
// as a failure.
const CasoModelo kCasosModelo[] = {
    {"651A2", true, {1482, 1486, 1488, 1444, 1725},
     {EJ_ADMINISTRACION, EJ_CARTA_PAGO, EJ_INTERESADO, EJ_ENTIDAD_COLABORADORA, EJ_ANEXO_ADMINISTRACION,
      EJ_ANEXO_INTERESADO},
     "Anexos", true},
    {"651A2", false, {1482, 1486, 1488, 1444},
     {EJ_ADMINISTRACION, EJ_CARTA_PAGO, EJ_INTERESADO, EJ_ENTIDAD_COLABORADORA}, "Anexos", true},
    {"620A3", true, {1482, 1486, 1488, 1444, 1726, 1446, 1449},
     {EJ_ADMINISTRACION, EJ_CARTA_PAGO, EJ_INTERESADO, EJ_ENTIDAD_COLABORADORA, EJ_430_ADMINISTRACION,
      EJ_430_COMPRADOR, EJ_430_VENDEDOR},
     "Anexos", true},
    {"620A3", false, {1482, 1486, 1488, 1444},
     {EJ_ADMINISTRACION, EJ_CARTA_PAGO, EJ_INTERESADO, EJ_ENTIDAD_COLABORADORA}, "Anexos", true},
    {"039", true, {1725}, {EJ_ANEXO_039_043}, "Modelo 039", false},
    {"043A1", true, {1482, 1486, 1488, 1444, 1725},
     {EJ_ADMINISTRACION, EJ_CARTA_PAGO, EJ_INTERESADO, EJ_ENTIDAD_COLABORADORA, EJ_ANEXO_039_043}, "Anexo 039",
     false},
    {"A65X1", true, {1725}, {EJ_ANEXO_ADMINISTRACION, EJ_ANEXO_INTERESADO}, "Anexos", true},
    {"610", false, {1488}, {EJ_INTERESADO}, "Anexos", false},
    {"601", false, {1482, 1486, 1488, 1444},
     {EJ_ADMINISTRACION, EJ_CARTA_PAGO, EJ_INTERESADO, EJ_ENTIDAD_COLABORADORA}, "Anexos", true},
};

TEST_F(ImpresionTest, CadaModeloOfreceSusEjemplaresYLosPideEnOrden)
{
    for (const CasoModelo& caso : kCasosModelo) {
        // Some codes appear twice in the table, so the trace needs the annexes flag to tell which
        // row failed.
        SCOPED_TRACE(std::string(caso.modelo) + (caso.anexos ? " con anexos" : " sin anexos"));
        // After the form code the flags are annexes, draft, preview and printer, in that order.
        CImpresionDlg dlg(QString::fromLatin1(caso.modelo), caso.anexos, false, false, true);

        EXPECT_TRUE(Control<QRadioButton>(dlg, CImpresionDlg::IDC_EJEMPLARES)->isChecked());
        EXPECT_TRUE(Control<QRadioButton>(dlg, CImpresionDlg::IDC_EJEMPLARES)->isEnabled());
        EXPECT_FALSE(Control<QRadioButton>(dlg, CImpresionDlg::IDC_BORRADOR)->isChecked());
        EXPECT_FALSE(Control<QRadioButton>(dlg, CImpresionDlg::IDC_BORRADOR)->isEnabled());
        EXPECT_TRUE(Control<QGroupBox>(dlg, CImpresionDlg::IDC_GRUPO_EJEMPLARES)->isEnabled());
        const bool b620 = QString::fromLatin1(caso.modelo).startsWith(QLatin1StringView("620"));
        for (int id : kCasillas) {
            SCOPED_TRACE(id);
            const bool habilitada = caso.habilitadas.contains(id);
            EXPECT_EQ(Casilla(dlg, id)->isEnabled(), habilitada);
            EXPECT_EQ(Casilla(dlg, id)->isChecked(), habilitada);
            // The dialog has not been shown yet, so isVisible() would be false for each box.
            // isVisibleTo() tells whether the box would appear once the dialog does.
            EXPECT_EQ(Casilla(dlg, id)->isVisibleTo(&dlg), b620 || !kCasillas430.contains(id));
        }
        EXPECT_EQ(Casilla(dlg, CImpresionDlg::IDC_EJ_ANEXOS)->text(), QString::fromUtf8(caso.textoAnexos));
        // A form without the warning keeps the label but leaves its text empty, so the text is
        // tested and not the visibility.
        EXPECT_EQ(Control<QLabel>(dlg, CImpresionDlg::IDC_AVISO_DOBLE_CARA)->text().isEmpty(),
                  !caso.avisoDobleCara);

        EXPECT_EQ(Aceptar(dlg), IDOK);
        EXPECT_FALSE(dlg.GetBorrador());
        // List equality includes the order, so this also fixes the sequence in which the copies
        // are requested.
        EXPECT_EQ(dlg.GetEjemplares(), caso.pedidos);
    }
}

TEST_F(ImpresionTest, SoloLasCasillasMarcadasSePidenYSinNingunaNoHayEjemplares)
{
    CImpresionDlg dlg(QStringLiteral("620A3"), true, false, false, true);
    EXPECT_EQ(Ejecutar(dlg,
                       [&] {
                           // Boxes open ticked, so one click unticks. Of the seven copies that
                           // "620A3" offers with annexes, five remain.
                           Casilla(dlg, CImpresionDlg::IDC_EJ_CARTA_PAGO)->click();
                           Casilla(dlg, CImpresionDlg::IDC_EJ_430_COMPRADOR)->click();
                           Pulsar(dlg, CImpresionDlg::IDC_ACEPTAR);
                       }),
              IDOK);
    EXPECT_EQ(dlg.GetEjemplares(), Ejemplares({EJ_ADMINISTRACION, EJ_INTERESADO, EJ_ENTIDAD_COLABORADORA,
                                               EJ_430_ADMINISTRACION, EJ_430_VENDEDOR}));

    // Accepting with nothing ticked is still IDOK. The empty list differs from a draft, which
    // returns a list holding EJ_BORRADOR.
    CImpresionDlg ninguna(QStringLiteral("651A2"), true, false, false, true);
    EXPECT_EQ(Ejecutar(ninguna,
                       [&] {
                           for (int id : kCasillas) {
                               // click() toggles, so only ticked boxes are clicked; clicking an
                               // enabled box that was already clear would tick it.
                               if (Casilla(ninguna, id)->isChecked())
                                   Casilla(ninguna, id)->click();
                           }
                           Pulsar(ninguna, CImpresionDlg::IDC_ACEPTAR);
                       }),
              IDOK);
    EXPECT_TRUE(ninguna.GetEjemplares().isEmpty());
    EXPECT_FALSE(ninguna.GetBorrador());
}

TEST_F(ImpresionTest, ElBorradorSoloPideElBorradorYNoAvisa)
{
    // With the draft flag set the two modes swap: the draft button is the only one enabled, and
    // the whole group of copies is disabled and clear.
    CImpresionDlg dlg(QStringLiteral("651A2"), true, true, false, true);
    EXPECT_TRUE(Control<QRadioButton>(dlg, CImpresionDlg::IDC_BORRADOR)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dlg, CImpresionDlg::IDC_BORRADOR)->isEnabled());
    EXPECT_FALSE(Control<QRadioButton>(dlg, CImpresionDlg::IDC_EJEMPLARES)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(dlg, CImpresionDlg::IDC_EJEMPLARES)->isEnabled());
    EXPECT_FALSE(Control<QGroupBox>(dlg, CImpresionDlg::IDC_GRUPO_EJEMPLARES)->isEnabled());
    for (int id : kCasillas) {
        EXPECT_FALSE(Casilla(dlg, id)->isEnabled()) << id;
        EXPECT_FALSE(Casilla(dlg, id)->isChecked()) << id;
    }

    EXPECT_EQ(Aceptar(dlg), IDOK);
    EXPECT_TRUE(dlg.GetBorrador());
    EXPECT_EQ(dlg.GetEjemplares(), Ejemplares({EJ_BORRADOR}));
    // The helper would have closed and counted a notice, so zero proves that accepting a draft
    // opens none.
    EXPECT_EQ(m_avisos.m_nAvisos, 0);
}

TEST_F(ImpresionTest, SinAnexo430ElDialogoEncoge55Pixeles)
{
    CImpresionDlg d620(QStringLiteral("620A3"), true, false, false, true);
    CImpresionDlg d651(QStringLiteral("651A2"), true, false, false, true);
    // Looks the control up as a plain QWidget so that the same lambda serves buttons, boxes and
    // the group. The rectangles are relative to each control's parent.
    const auto geometria = [](const CImpresionDlg& dlg, int id) { return Control<QWidget>(dlg, id)->geometry(); };

    EXPECT_EQ(d651.width(), d620.width());
    EXPECT_EQ(d620.height() - d651.height(), CImpresionDlg::kAlto430);
    for (int id : {int(CImpresionDlg::IDC_ACEPTAR), int(CImpresionDlg::IDC_CANCELAR)}) {
        // Moving the taller dialog's buttons up by kAlto430 must land them exactly on those of the
        // shorter one.
        EXPECT_EQ(geometria(d620, id).translated(0, -CImpresionDlg::kAlto430), geometria(d651, id)) << id;
        EXPECT_LE(geometria(d651, id).bottom(), d651.height()) << id;
    }
    const QRect grupo620 = geometria(d620, CImpresionDlg::IDC_GRUPO_EJEMPLARES);
    const QRect grupo651 = geometria(d651, CImpresionDlg::IDC_GRUPO_EJEMPLARES);
    // Only the bottom edge of the group moves; its top, left and width stay the same.
    EXPECT_EQ(grupo620.adjusted(0, 0, 0, -CImpresionDlg::kAlto430), grupo651);

    // Every shown box stays inside its group, above the buttons.
    for (const CImpresionDlg* dlg : {&d620, &d651}) {
        const QRect grupo = geometria(*dlg, CImpresionDlg::IDC_GRUPO_EJEMPLARES);
        for (int id : kCasillas) {
            if (Casilla(*dlg, id)->isVisibleTo(dlg)) {
                // Comparing these rectangles needs the boxes and the group to share one parent.
                // Boxes placed inside the group widget would have other coordinates.
                EXPECT_TRUE(grupo.contains(geometria(*dlg, id))) << id;
            }
        }
        EXPECT_LT(grupo.bottom(), geometria(*dlg, CImpresionDlg::IDC_ACEPTAR).top());
    }
}

// One combination of the preview and printer flags with the title and button texts it must give.
struct CasoDestino
{
    bool vistaPrevia;
    bool impresora;
    const char* titulo;
    const char* borrador;
    const char* ejemplares;
};

TEST_F(ImpresionTest, ElTituloYLosTextosDicenElDestino)
{
    // The printer flag decides first: without a printer the texts speak of saving to PDF whether
    // or not a preview was asked for. With a printer, the preview changes only the window title.
    const CasoDestino casos[] = {
        {false, true, "Impresión", "Imprimir Borrador", "Imprimir Ejemplares de Declaración"},
        {true, true, "Vista Previa", "Imprimir Borrador", "Imprimir Ejemplares de Declaración"},
        {false, false, "Guardar en Formato PDF", "Guardar Borrador", "Guardar Ejemplares de Declaración"},
        {true, false, "Guardar en Formato PDF", "Guardar Borrador", "Guardar Ejemplares de Declaración"},
    };
    for (const CasoDestino& caso : casos) {
        SCOPED_TRACE(caso.titulo);
        CImpresionDlg dlg(QStringLiteral("650"), false, false, caso.vistaPrevia, caso.impresora);
        EXPECT_EQ(dlg.objectName(), QStringLiteral("1060"));
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(caso.titulo));
        EXPECT_EQ(Control<QRadioButton>(dlg, CImpresionDlg::IDC_BORRADOR)->text(), QString::fromUtf8(caso.borrador));
        EXPECT_EQ(Control<QRadioButton>(dlg, CImpresionDlg::IDC_EJEMPLARES)->text(),
                  QString::fromUtf8(caso.ejemplares));
    }
}

TEST_F(ImpresionTest, ElAvisoDeDobleCaraVaEnNegritaRoja)
{
    CImpresionDlg dlg(QStringLiteral("650"), false, false, false, true);
    QLabel* aviso = Control<QLabel>(dlg, CImpresionDlg::IDC_AVISO_DOBLE_CARA);
    EXPECT_EQ(aviso->text(), QStringLiteral("POR FAVOR, NO IMPRIMA A DOBLE CARA"));
    EXPECT_EQ(aviso->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(aviso->font().weight(), QFont::Bold);

    // The palette and font only state what was asked for, so the label is also painted and its
    // pixels are searched for red.
    dlg.show();
    const QImage imagen = aviso->grab().toImage();
    bool bRojo = false;
    for (int y = 0; y < imagen.height() && !bRojo; ++y) {
        for (int x = 0; x < imagen.width() && !bRojo; ++x) {
            const QColor c = imagen.pixelColor(x, y);
            // The margins allow for smoothed letter edges. Pure red (255, 0, 0) passes, while an
            // edge blended halfway into white, about (255, 128, 128), does not, so at least one
            // nearly solid pixel is needed.
            bRojo = c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    }
    EXPECT_TRUE(bRojo);
}

TEST_F(ImpresionTest, CancelarNoPideNadaNiAvisa)
{
    CImpresionDlg dlg(QStringLiteral("651A2"), true, false, false, true);
    EXPECT_EQ(Ejecutar(dlg, [&] { Pulsar(dlg, CImpresionDlg::IDC_CANCELAR); }), IDCANCEL);
    CImpresionDlg escape(QStringLiteral("651A2"), true, false, false, true);
    EXPECT_EQ(Ejecutar(escape, [&] { Tecla(escape, Qt::Key_Escape); }), IDCANCEL);
    EXPECT_EQ(m_avisos.m_nAvisos, 0);

    // ElegirOpcionesImpresion creates its dialog itself, so the button is reached through the
    // active modal window once that dialog's loop is running. Cancelling must give an empty
    // optional, not an empty list of copies.
    QTimer::singleShot(0, [] { Pulsar(*QApplication::activeModalWidget(), CImpresionDlg::IDC_CANCELAR); });
    EXPECT_FALSE(ElegirOpcionesImpresion(QStringLiteral("651A2"), true, false, false, true).has_value());
}

TEST_F(ImpresionTest, ElegirOpcionesDevuelveLoElegido)
{
    QTimer::singleShot(0, [] { Pulsar(*QApplication::activeModalWidget(), CImpresionDlg::IDC_ACEPTAR); });
    const auto opciones = ElegirOpcionesImpresion(QStringLiteral("039"), true, false, true, false);
    // Has to be an ASSERT: the lines below dereference the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(opciones.has_value());
    EXPECT_FALSE(opciones->bBorrador);
    EXPECT_EQ(opciones->aEjemplares, Ejemplares({EJ_ANEXO_039_043}));

    QTimer::singleShot(0, [] { Pulsar(*QApplication::activeModalWidget(), CImpresionDlg::IDC_ACEPTAR); });
    const auto borrador = ElegirOpcionesImpresion(QStringLiteral("620A3"), true, true, false, true);
    ASSERT_TRUE(borrador.has_value());
    EXPECT_TRUE(borrador->bBorrador);
    EXPECT_EQ(borrador->aEjemplares, Ejemplares({EJ_BORRADOR}));
}

// ---- Altered-copies notice ----------------------------------------------------

TEST_F(ImpresionTest, ElAvisoDeAlteracionesSaleHastaQueSePideNoVerlo)
{
    // A new dialog for each print, so only the stored preference can carry over from one to the
    // next.
    const auto imprimirEjemplares = [] {
        CImpresionDlg dlg(QStringLiteral("651A2"), true, false, false, true);
        return Aceptar(dlg);
    };

    // The first notice is closed unticked and stores nothing; the second is ticked and stores "0".
    // The third print then shows no notice, so the count stays at 2.
    m_avisos.Marcar({false, true});
    EXPECT_EQ(imprimirEjemplares(), IDOK);
    EXPECT_EQ(m_avisos.m_nAvisos, 1);
    EXPECT_TRUE(Preferencia().isEmpty());

    EXPECT_EQ(imprimirEjemplares(), IDOK);
    EXPECT_EQ(m_avisos.m_nAvisos, 2);
    EXPECT_EQ(Preferencia(), QStringLiteral("0"));

    EXPECT_EQ(imprimirEjemplares(), IDOK);
    EXPECT_EQ(m_avisos.m_nAvisos, 2);
}

TEST_F(ImpresionTest, CualquierOtroValorDePreferenciaMuestraElAviso)
{
    // A nonzero return means the value was written. Without it the test would pass on an empty
    // preference and prove nothing about "1".
    ASSERT_NE(EscribirPreferencia(QStringLiteral("1"), CargarTexto(IDS_AVISO_ALT_FISICAS)), 0);
    CImpresionDlg dlg(QStringLiteral("620A3"), true, false, false, true);
    EXPECT_EQ(Aceptar(dlg), IDOK);
    EXPECT_EQ(m_avisos.m_nAvisos, 1);
    // The helper has no script here and leaves the box clear, so closing the notice must not
    // overwrite the stored value.
    EXPECT_EQ(Preferencia(), QStringLiteral("1"));
}

TEST_F(ImpresionTest, ElAvisoDevuelveSiSePidioNoVolverAVerlo)
{
    struct Caso
    {
        const char* nombre;
        bool marcar;
        std::function<void(CAvisoImpresionDlg&)> cerrar;
        // The result code carries the tick, not success or failure: IDOK asks not to see the
        // notice again and IDCANCEL keeps it. Escape gives IDCANCEL even with the box ticked.
        int resultado;
    };
    const auto aceptar = [](CAvisoImpresionDlg& dlg) { Pulsar(dlg, CAvisoImpresionDlg::IDC_ACEPTAR); };
    const auto intro = [](CAvisoImpresionDlg& dlg) { Tecla(dlg, Qt::Key_Return); };
    const auto escape = [](CAvisoImpresionDlg& dlg) { Tecla(dlg, Qt::Key_Escape); };
    const Caso casos[] = {
        {"Aceptar sin marcar", false, aceptar, IDCANCEL}, {"Aceptar marcado", true, aceptar, IDOK},
        {"Intro sin marcar", false, intro, IDCANCEL},     {"Intro marcado", true, intro, IDOK},
        {"Escape marcado", true, escape, IDCANCEL},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CAvisoImpresionDlg dlg;
        EXPECT_EQ(dlg.objectName(), QStringLiteral("1136"));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Plorin"));
        EXPECT_EQ(Ejecutar(dlg,
                           [&] {
                               QCheckBox* marca = Casilla(dlg, CAvisoImpresionDlg::IDC_NO_MOSTRAR);
                               // The box must start clear, since the click below toggles it.
                               EXPECT_FALSE(marca->isChecked());
                               EXPECT_EQ(marca->text(), QStringLiteral("No volver a mostrar este aviso"));
                               if (caso.marcar)
                                   marca->click();
                               caso.cerrar(dlg);
                           }),
                  caso.resultado);
    }
    CAvisoImpresionDlg dlg;
    bool bTexto = false;
    // The sentence is searched for among the dialog's labels, so the test does not depend on the
    // label's id.
    for (const QLabel* etiqueta : dlg.findChildren<QLabel*>())
        bTexto |= etiqueta->text() == QStringLiteral("No se admitirán aquellos ejemplares que presenten "
                                                     "alteraciones posteriores a su impresión.");
    EXPECT_TRUE(bTexto);
}

// ---- Generate-first notice ----------------------------------------------------

TEST_F(ImpresionTest, ElAvisoDeGenerarMuestraElIconoTrasLaSegundaLinea)
{
    CAvisoGenerarDlg dlg;
    EXPECT_EQ(dlg.objectName(), QStringLiteral("1120"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Plorin"));
    EXPECT_EQ(Control<QPushButton>(dlg, CAvisoGenerarDlg::IDC_ACEPTAR)->text(), QStringLiteral("OK"));

    // The message is split over two labels, and the icon is placed against the second one, so that
    // label is kept for the geometry checks.
    const QString linea1 = QStringLiteral(
        "Imprimir los ejemplares válidos para el pago y presentación exige \"generar\" previamente la");
    const QString linea2 = QStringLiteral("declaración, mediante el correspondiente icono del menú:");
    const QLabel* segunda = nullptr;
    bool bPrimera = false;
    for (const QLabel* etiqueta : dlg.findChildren<QLabel*>()) {
        bPrimera |= etiqueta->text() == linea1;
        if (etiqueta->text() == linea2)
            segunda = etiqueta;
    }
    EXPECT_TRUE(bPrimera);
    // Stops the test here because the position checks below dereference this pointer.
    ASSERT_NE(segunda, nullptr);

    const QLabel* imagen = Control<QLabel>(dlg, CAvisoGenerarDlg::IDC_IMAGEN_GENERAR);
    EXPECT_FALSE(imagen->pixmap().isNull());
    const QRect texto = segunda->geometry();
    // Measures where the written text ends rather than where the label ends, because the label may
    // be wider than its text.
    const int finTexto = texto.left() + segunda->fontMetrics().horizontalAdvance(linea2);
    EXPECT_GT(imagen->geometry().left(), finTexto);
    // Together with the check above, this leaves a gap of 1 to 9 pixels between the text and the
    // icon.
    EXPECT_LT(imagen->geometry().left() - finTexto, 10);
    // The rectangle is a band across the whole dialog at the height of the second line, so only
    // vertical overlap is tested; the icon may be taller than the line.
    EXPECT_TRUE(imagen->geometry().intersects(QRect(0, texto.top(), dlg.width(), texto.height())));
    EXPECT_LE(imagen->geometry().right(), dlg.width());

    EXPECT_EQ(Ejecutar(dlg, [&] { Pulsar(dlg, CAvisoGenerarDlg::IDC_ACEPTAR); }), IDOK);
    // The same dialog runs a second time, so it must give a fresh result and not keep the earlier
    // IDOK.
    EXPECT_EQ(Ejecutar(dlg, [&] { Tecla(dlg, Qt::Key_Escape); }), IDCANCEL);

    // MostrarAvisoGenerar returns nothing to check. Coming back from it shows that pressing the
    // button closed its modal notice.
    QTimer::singleShot(0, [] { Pulsar(*QApplication::activeModalWidget(), CAvisoGenerarDlg::IDC_ACEPTAR); });
    MostrarAvisoGenerar();
}

// The two lines and the copies' texts must fit their places whole.
TEST_F(ImpresionTest, LosTextosCabenEnSusControles)
{
    CAvisoGenerarDlg generar;
    CAvisoImpresionDlg alteraciones;
    // "620A3" with annexes shows the additional 430 boxes, and the missing printer selects the
    // "Guardar" texts, so those are the ones measured.
    CImpresionDlg opciones(QStringLiteral("620A3"), true, false, false, false);
    // The list type is spelled out because the three pointers have different classes and could not
    // be deduced as one.
    for (const QDialog* dlg : std::initializer_list<const QDialog*>{&generar, &alteraciones, &opciones}) {
        for (const QLabel* etiqueta : dlg->findChildren<QLabel*>()) {
            // Labels without text, such as one holding only a picture, have no wording to measure.
            if (!etiqueta->text().isEmpty()) {
                EXPECT_LE(etiqueta->sizeHint().width(), etiqueta->width()) << etiqueta->text().toStdString();
            }
        }
        // Push buttons are as wide as the template says, below the style's
        // preferred width; only their text has to fit.
        for (const QAbstractButton* boton : dlg->findChildren<QAbstractButton*>()) {
            // The cast serves only as a type test. Check boxes and radio buttons use sizeHint(),
            // which also counts the indicator beside the text.
            const int ancho = qobject_cast<const QPushButton*>(boton)
                                  ? boton->fontMetrics().horizontalAdvance(boton->text())
                                  : boton->sizeHint().width();
            EXPECT_LE(ancho, boton->width()) << boton->text().toStdString();
        }
    }
}

} // namespace
