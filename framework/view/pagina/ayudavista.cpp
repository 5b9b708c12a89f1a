/*
 * Finds the numbered control that was clicked or has the focus, maps it to a form box through
 * m_mapAyuda and opens that box's help topic, with a message when nothing could be opened. F1 runs
 * from keyPressEvent through AyudaF1 and ControlAyuda to OnHelpInfo, or to AbrirAyudaModelo when
 * no box applies. The event filter set by VigilarPulsaciones supplies the clicks on disabled
 * controls. It is installed on the widgets that exist at that moment, so the page's controls must
 * be created before the call.
 */
#include "view/pagina/tesalview.h"

#include "database/paramsisset.h"
#include "document/tesaldoc.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>

#include <functional>

namespace {

enum : int {
    IDS_AYUDA_NO_DISPONIBLE = 1015,
    IDS_AYUDA_BLOQUE_NO_DISPONIBLE = 1043,
};

// The first text wants the bare model for %1, the second a whole file name such as "Mod650A1.chm",
// so the callers pass different values.
const CRegistroTextos registro({
    {IDS_AYUDA_NO_DISPONIBLE, "El fichero de Ayuda \"Mod%1.chm\" no se encuentra disponible."},
    {IDS_AYUDA_BLOQUE_NO_DISPONIBLE, "El fichero de Ayuda \"%1\" no se encuentra disponible."},
});

// The help of model 650A1 keeps its topics under the name A65A1.
QString ModeloTemas(const QString& sModelo)
{
    return sModelo == u"650A1" ? QStringLiteral("A65A1") : sModelo;
}

QString NombreFichero(const QString& sModelo)
{
    return QStringLiteral("Mod") + sModelo + QStringLiteral(".chm");
}

QString PaginaTemas(const QString& sModelo, const QString& sPagina)
{
    // The result ends in '#', ready for an anchor: model "200" and page "1" give
    // html/Mod200/Mod200P1.html#.
    return QStringLiteral("html/Mod") + sModelo + QStringLiteral("/Mod") + sModelo + QStringLiteral("P") + sPagina +
           QStringLiteral(".html#");
}

QString CarpetaPrograma()
{
    const CTesalApp* pApp = CTesalApp::Actual();
    // With no application object the path is empty, which QDir takes as the working directory.
    return pApp ? pApp->GetDirectorio() : QString();
}

// Opens a help file, relative to the program folder, at its topic: the page
// of the topic when the help is unpacked beside the file, the file itself
// otherwise. False when the file is missing or nothing opened it.
bool AbrirTema(const QString& sFichero, const QString& sTema)
{
    const QDir programa(CarpetaPrograma());
    // filePath returns an absolute path unchanged, so `sFichero` may also lie outside the program
    // folder.
    const QFileInfo fichero(programa.filePath(sFichero));
    if (!fichero.isFile())
        return false;
    const qsizetype nAncla = sTema.indexOf(u'#');
    // Without a '#' the index is -1 and left() keeps the whole topic. The empty topic from
    // AbrirAyudaModelo names the folder, which is no file, so the help file itself is opened.
    const QFileInfo pagina(fichero.dir().filePath(sTema.left(nAncla)));
    if (!pagina.isFile())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(fichero.absoluteFilePath()));
    QUrl url = QUrl::fromLocalFile(pagina.absoluteFilePath());
    // The anchor is set apart because fromLocalFile would treat a '#' as part of the file name.
    if (nAncla >= 0)
        url.setFragment(sTema.mid(nAncla + 1));
    return QDesktopServices::openUrl(url);
}

// A help file not installed is no failure: the program ships none.
void AvisarSinAyuda(int nTexto, const QString& sFichero)
{
    MostrarMensaje(CargarTexto(nTexto).replace(QStringLiteral("%1"), sFichero), MB_OK | MB_ICONINFORMATION);
}

// Sees every click on the widgets it watches before they do, a disabled
// one's too, and tells of it.
class CVigilantePulsaciones : public QObject
{
public:
    CVigilantePulsaciones(QObject* parent, std::function<void(QWidget*)> alPulsar)
        : QObject(parent)
        , m_alPulsar(std::move(alPulsar))
    {
    }

protected:
    bool eventFilter(QObject* pObjeto, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress && pObjeto->isWidgetType())
            m_alPulsar(static_cast<QWidget*>(pObjeto));
        // False lets the event go on to the widget, so watching does not swallow clicks.
        return false;
    }

private:
    std::function<void(QWidget*)> m_alPulsar;
};

} // namespace

QString CTesalView::FicheroAyuda(const QString& sModelo)
{
    return QStringLiteral("Ayuda/") + NombreFichero(sModelo);
}

QString CTesalView::TemaAyuda(const QString& sModelo, const QString& sTipoPagina, int nCasilla)
{
    // The path uses the topics' name but the anchor keeps the model's own: 650A1, page 1, box 12
    // gives html/ModA65A1/ModA65A1P1.html#650A1_12.
    return PaginaTemas(ModeloTemas(sModelo), sTipoPagina) + sModelo + QStringLiteral("_") +
           QString::number(nCasilla);
}

QString CTesalView::TemaAyudaBloque(const QString& sModelo, const QString& sPagina, const QString& sBloque)
{
    return PaginaTemas(sModelo, sPagina) + sBloque;
}

bool CTesalView::OnHelpInfo(int nIdControl)
{
    if (!m_pDocumento)
        return false;
    // The map goes from box to control id, so it is searched backwards; when several boxes share
    // the control, the first one found is used.
    const QList<int> aCasillas = m_mapAyuda.keys(nIdControl);
    if (aCasillas.isEmpty())
        return false;
    const QString sModelo = m_pDocumento->GetCodModelo();
    if (AbrirTema(FicheroAyuda(sModelo), TemaAyuda(sModelo, m_pDocumento->GetTipoPaginaAct(), aCasillas.first())))
        return true;
    AvisarSinAyuda(IDS_AYUDA_NO_DISPONIBLE, sModelo);
    // False also stands for no document or a control without a box, but only help that did not
    // open shows a message.
    return false;
}

bool CTesalView::AbrirAyudaModelo()
{
    if (!m_pDocumento)
        return false;
    const QString sModelo = m_pDocumento->GetCodModelo();
    if (AbrirTema(FicheroAyuda(sModelo), QString()))
        return true;
    AvisarSinAyuda(IDS_AYUDA_NO_DISPONIBLE, sModelo);
    return false;
}

void CTesalView::AbrirAyudaBloque(const QString& sModelo, const QString& sPagina, const QString& sBloque)
{
    const CTesalApp* pApp = CTesalApp::Actual();
    // Declared outside the block, the folder name outlives `parametros`, which is destroyed before
    // the help is opened.
    QString sCarpeta;
    {
        CParamSisSet parametros(pApp ? pApp->m_pDB : nullptr);
        sCarpeta = parametros.GetValorParam(CONST_MPATHAYUDA);
    }
    if (AbrirTema(sCarpeta + QStringLiteral("/") + NombreFichero(sModelo), TemaAyudaBloque(sModelo, sPagina, sBloque)))
        return;
    AvisarSinAyuda(IDS_AYUDA_BLOQUE_NO_DISPONIBLE, NombreFichero(sModelo));
}

QWidget* CTesalView::ControlDe(QWidget* pWidget) const
{
    // Climbs from the widget towards the sheet, so a click on an inner part of a control finds the
    // control. A number as object name is not enough: Control must give back this same widget for
    // it.
    for (; pWidget && pWidget != Hoja(); pWidget = pWidget->parentWidget()) {
        bool bNumero = false;
        const int nId = pWidget->objectName().toInt(&bNumero);
        if (bNumero && Control(nId) == pWidget)
            return pWidget;
    }
    return nullptr;
}

QWidget* CTesalView::ControlAyuda() const
{
    // The focus has not moved since a read-only box was clicked.
    if (m_pControlPulsado && QApplication::focusWidget() == m_pFocoAlPulsar)
        return m_pControlPulsado;
    // Once the focus has moved since the click, the clicked control no longer counts and the
    // focused one decides.
    return ControlDe(QApplication::focusWidget());
}

void CTesalView::AyudaF1()
{
    const QWidget* pControl = ControlAyuda();
    const int nId = pControl ? pControl->objectName().toInt() : 0;
    // Where no box's topic applies, the form's help as a whole.
    if (pControl && m_mapAyuda.values().contains(nId))
        OnHelpInfo(nId);
    else
        AbrirAyudaModelo();
}

void CTesalView::keyPressEvent(QKeyEvent* e)
{
    if (e->key() != Qt::Key_F1) {
        QScrollArea::keyPressEvent(e);
        return;
    }
    AyudaF1();
    // Accepting F1 keeps it from passing on to the parent widget.
    e->accept();
}

void CTesalView::VigilarPulsaciones()
{
    auto* pVigilante = new CVigilantePulsaciones(this, [this](QWidget* pPulsado) {
        QWidget* pControl = ControlDe(pPulsado);
        if (m_pMarca)
            m_pMarca->hide();
        // Only a disabled control is remembered. A click on anything else clears the pointer, and
        // ControlAyuda goes by the focus again.
        m_pControlPulsado = pControl && !pControl->isEnabled() ? pControl : nullptr;
        m_pFocoAlPulsar = QApplication::focusWidget();
        m_pPulsadoSinAviso = pControl;
        if (pControl && pControl == m_pEditSinOficinas)
            AvisarSinOficinasTrasPulsar(pControl);
    });
    Hoja()->installEventFilter(pVigilante);
    for (QWidget* pHijo : Hoja()->findChildren<QWidget*>())
        pHijo->installEventFilter(pVigilante);
}
