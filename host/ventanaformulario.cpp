#include "ventanaformulario.h"

#include "document/tesaldoc.h"
#include "foundation/tesalapp.h"
#include "textoshost.h"

#include <QCloseEvent>
#include <QVBoxLayout>

CVentanaFormulario::CVentanaFormulario(std::unique_ptr<CTesalDoc> pDoc, QWidget* parent)
    : QWidget(parent)
    , m_pDoc(std::move(pDoc))
{
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    setAttribute(Qt::WA_DeleteOnClose);
    if (CTesalApp* pApp = CTesalApp::Actual())
        pApp->m_lstDeclaracionesAbiertas << m_pDoc->GetCodDeclar();
}

CVentanaFormulario::~CVentanaFormulario()
{
    // Generation renames the code in the list, so the current one is there.
    if (CTesalApp* pApp = CTesalApp::Actual()) {
        pApp->m_lstDeclaracionesAbiertas.removeOne(m_pDoc->GetCodDeclar());
        if (pApp->m_pDocumentoActivo == m_pDoc.get())
            pApp->m_pDocumentoActivo = nullptr;
    }
    m_pDoc->FinalizarPaginas();
    m_pDoc.reset();
}

void CVentanaFormulario::ActualizarTitulo()
{
    m_pDoc->MostrarTituloVentana();
    setWindowTitle(m_pDoc->GetTitle());
}

bool CVentanaFormulario::ConfirmarCierre()
{
    // A page that could not be stored keeps the window as it is: the error
    // was told, and nothing of the user's may go with a close.
    const std::optional<bool> bModificado = m_pDoc->CambiosPendientes();
    if (!bModificado)
        return false;
    if (!*bModificado) {
        // Never saved and nothing typed: what its start wrote under its
        // temporary code (the default presenter) goes with it.
        if (m_pDoc->EsNuevo())
            m_pDoc->CancelarCambios();
        return true;
    }
    switch (MostrarMensaje(TextoHost(IDS_GUARDAR_PREGUNTA).arg(m_pDoc->GetCodDeclar()),
                           MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return m_pDoc->SalvarDatos();
    case IDNO:
        m_pDoc->CancelarCambios();
        return true;
    default:
        return false;
    }
}

void CVentanaFormulario::closeEvent(QCloseEvent* e)
{
    if (ConfirmarCierre())
        e->accept();
    else
        e->ignore();
}
