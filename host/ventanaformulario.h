#pragma once

#include "document/tesaldoc.h"

#include <QList>
#include <QWidget>
#include <memory>

// The frame of one form window in the MDI area: it owns its document, whose
// page views are its children, and lays the page shown over its whole area.
// Its declaration code counts as open (CTesalApp::m_lstDeclaracionesAbiertas)
// while it lives.
class CVentanaFormulario : public QWidget
{
    Q_OBJECT
public:
    explicit CVentanaFormulario(std::unique_ptr<CTesalDoc> pDoc, QWidget* parent = nullptr);
    // The document goes first: it deletes its page views, children of this frame.
    ~CVentanaFormulario() override;

    CTesalDoc* Documento() const { return m_pDoc.get(); }

    // Shows the document's title ("Modelo ... - Página n de m") on the window.
    void ActualizarTitulo();

    // With unsaved changes, asks whether to save them: Yes saves (a refused
    // save keeps the window), No drops the changes to the declaration's
    // other rows, Cancel keeps the window. A declaration never saved and
    // not changed goes without a question. True when the window may close.
    bool ConfirmarCierre();

    // The findings of the declaration's last validation or generation, which
    // the error list shows while this window is the active one.
    const QList<CTesalDoc::stError>& Hallazgos() const { return m_aHallazgos; }
    void SetHallazgos(const QList<CTesalDoc::stError>& aHallazgos) { m_aHallazgos = aHallazgos; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<CTesalDoc> m_pDoc;
    QList<CTesalDoc::stError> m_aHallazgos;
};
