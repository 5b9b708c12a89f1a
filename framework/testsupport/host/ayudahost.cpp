/*
 * Plays the user for a test: it answers modal dialogs, opens and closes declaration windows, and
 * types, chooses and clicks in controls found by number. Opening a modal dialog does not return
 * until the dialog closes, so a CContestador or CFicheroElegido has to exist before the action
 * that opens it; each watches the active modal widget from a timer that goes on ticking in the
 * dialog's own event loop. CServicioCodigos and CProgramaConForma set up the surroundings, and
 * their destructors undo what must end before their members do.
 */
#include "ayudahost.h"
#include "abrirdeclaraciondlg.h"
#include "serviciosprueba.h"
#include "dialogs/gambling/datosmaquinadlg.h"
#include "document/tesaldoc.h"
#include "foundation/cargadormodelos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <QTest>

#include <algorithm>

CContestador::CContestador(Respuesta respuesta)
    : m_respuesta(std::move(respuesta))
{
    // The innermost modal dialog is the active one, so a dialog opened by an answer is found while
    // the first is still open. Once it closes, the first is active again, and m_aContestados keeps
    // it from being answered a second time.
    QObject::connect(&m_reloj, &QTimer::timeout, &m_reloj, [this] {
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialogo || !dialogo->isVisible()
            || std::any_of(m_aContestados.cbegin(), m_aContestados.cend(),
                           [dialogo](const QPointer<QDialog>& p) { return p == dialogo; }))
            return;
        m_aContestados << dialogo;
        m_aVistos << QString::fromLatin1(dialogo->metaObject()->className());
        // From the event loop: the answer may open the next dialog. On a
        // clock of its own, so that a dialog opened by a click the answer
        // posts (QMetaObject::invokeMethod, Qt::QueuedConnection) is answered
        // too while it runs.
        QTimer::singleShot(1, dialogo, [this, dialogo] {
            // `dialogo` is also the timer's context, so nothing runs here if it is destroyed
            // before the tick.
            if (m_respuesta)
                m_respuesta(dialogo);
            else
                dialogo->accept();
        });
    });
    m_reloj.start(5);
}

CFicheroElegido::CFicheroElegido(const QString& sFichero, std::function<void()> despues)
{
    QObject::connect(&m_reloj, &QTimer::timeout, &m_reloj, [this, sFichero, despues = std::move(despues)] {
        auto* pFichero = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!pFichero)
            return;
        // Stopped first: one window is answered, and later ones are left alone.
        m_reloj.stop();
        pFichero->selectFile(sFichero);
        // QFileDialog declares accept() protected; through QDialog it is public, and the virtual
        // call still reaches the file dialog's own.
        static_cast<QDialog*>(pFichero)->accept();
        if (despues)
            QTimer::singleShot(1, despues);
    });
    m_reloj.start(5);
}

CServicioCodigos::CServicioCodigos(CDaoDatabase& db, const QString& sCodigo)
{
    const QString sMetodo = QStringLiteral("obtenerCodigo");
    CAjustesInternet::EstablecerPrueba(&internet);
    DirigirServiciosAutoliquidacion(db, servidor.Url(QString()), sMetodo, 5);
    servidor.ResponderSiempre(RespuestaRpc(sMetodo, sCodigo));
}

CServicioCodigos::~CServicioCodigos()
{
    // The body runs before the members are destroyed, so the pointer to `internet` is withdrawn
    // while it still exists.
    CAjustesInternet::EstablecerPrueba(nullptr);
}

std::unique_ptr<CVentanaPrincipal> VentanaConModelos(const QList<stModeloCargado>& aModelos)
{
    auto ventana = std::make_unique<CVentanaPrincipal>(aModelos);
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    QApplication::processEvents();
    return ventana;
}

CProgramaConForma::CProgramaConForma(const char* szBiblioteca)
{
    app.m_pDB = &bd.db();
    app.SetDirectorio(carpeta.path());
    modelos = CCargadorModelos::CargarModelos(CCargadorModelos::RutaEnPrograma(QString()),
                                              {QLatin1String(szBiblioteca)});
    ventana = VentanaConModelos(modelos);
}

CProgramaConForma::~CProgramaConForma()
{
    ventana.reset();
}

QList<CVentanaFormulario*> Ventanas(const CVentanaPrincipal& ventana)
{
    QList<CVentanaFormulario*> aVentanas;
    for (QMdiSubWindow* subventana : ventana.AreaMdi()->subWindowList())
        if (auto* marco = qobject_cast<CVentanaFormulario*>(subventana->widget()))
            aVentanas << marco;
    return aVentanas;
}

void ResponderAbrir(CVentanaPrincipal& ventana, const QString& sCodigo,
                    const std::function<void(CAbrirDeclaracionDlg&)>& responder)
{
    CContestador contestador([&](QDialog* d) {
        auto* pAbrir = qobject_cast<CAbrirDeclaracionDlg*>(d);
        ASSERT_NE(pAbrir, nullptr);
        // Row 0 is passed over. A code missing from the list leaves the row as it was, and the
        // check on Elegida() below catches it.
        for (int r = 1; r < pAbrir->Lista().GetRows(); ++r)
            if (pAbrir->Lista().GetTextMatrix(r, CAbrirDeclaracionDlg::COL_CODIGO) == sCodigo)
                pAbrir->Lista().SetRow(r);
        ASSERT_EQ(pAbrir->Elegida().sCodigo, sCodigo);
        responder(*pAbrir);
    });
    ventana.Accion(QStringLiteral("Abrir"))->trigger();
    EXPECT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("CAbrirDeclaracionDlg")});
}

CVentanaFormulario* AbrirDeLaLista(CVentanaPrincipal& ventana, const QString& sCodigo)
{
    ResponderAbrir(ventana, sCodigo, [](CAbrirDeclaracionDlg& d) { d.accept(); });
    // Active again once the list has gone, as a desktop makes it.
    QApplication::setActiveWindow(&ventana);
    QApplication::processEvents();
    CVentanaFormulario* marco = ventana.VentanaActiva();
    return marco && marco->Documento()->GetCodDeclar() == sCodigo ? marco : nullptr;
}

bool CerrarVentana(CVentanaFormulario* marco)
{
    // close() may delete the window later, from the event loop; the QPointer turns null when that
    // happens. qWaitFor runs the loop meanwhile and gives false after its default five seconds.
    QPointer<CVentanaFormulario> p = marco;
    if (!qobject_cast<QMdiSubWindow*>(marco->parentWidget())->close())
        return false;
    return QTest::qWaitFor([&p] { return p.isNull(); });
}

void Teclear(const QWidget& d, int nId, const QString& sTexto)
{
    auto* pCampo = Hijo<QLineEdit>(d, nId);
    pCampo->setFocus();
    QTest::keyClicks(pCampo, sTexto);
    // Sent by hand, so that what the field does on being left runs before Teclear returns,
    // wherever the focus really is.
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(pCampo, &salida);
}

void Elegir(const QWidget& d, int nId, const QString& sTexto)
{
    auto* pLista = Hijo<QComboBox>(d, nId);
    const int i = pLista->findText(sTexto);
    ASSERT_GE(i, 0) << qPrintable(sTexto);
    pLista->setCurrentIndex(i);
    // QComboBox emits activated() only for a choice by the user, not for setCurrentIndex, so
    // handlers of that signal would otherwise miss it.
    emit pLista->activated(i);
}

void PulsarDesdeElBucle(const QWidget& d, int nId)
{
    QMetaObject::invokeMethod(Hijo<QAbstractButton>(d, nId), &QAbstractButton::click, Qt::QueuedConnection);
}

void TeclearMaquina(const QWidget& ficha, const QString& sNif)
{
    using F = CDatosMaquinaDlg;
    Teclear(ficha, F::IDC_NIF_SP, sNif);
    Elegir(ficha, F::IDC_TIPO, u"TIPO C"_qs);
    Teclear(ficha, F::IDC_NUMFABSE, u"S-77"_qs);
    Teclear(ficha, F::IDC_NUMAUTOR, u"AU77"_qs);
    Teclear(ficha, F::IDC_JUGADORES, u"4"_qs);
    Elegir(ficha, F::IDC_PROVINCIA, u"VARDEL"_qs);
    Elegir(ficha, F::IDC_ESTADO, u"ALTA"_qs);
    QTest::keyClick(Hijo(ficha, F::IDC_FECHA), Qt::Key_Right);
}

void ClicYF1(QWidget* pWidget, bool bSinFoco)
{
    // The desktop gives the window back once the dialogs before have gone.
    pWidget->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pWidget->window()));
    QTest::mouseClick(pWidget, Qt::LeftButton, {}, pWidget->rect().center());
    if (bSinFoco && QApplication::focusWidget())
        QApplication::focusWidget()->clearFocus();
    // Worked out after the click, which may itself have moved the focus.
    QWidget* pDestino = QApplication::focusWidget() ? QApplication::focusWidget() : pWidget->window();
    QTest::keyClick(pDestino, Qt::Key_F1);
}
