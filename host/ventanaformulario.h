#pragma once

#include <QWidget>
#include <memory>

class CTesalDoc;

// The frame of one form window in the MDI area: it owns its document, whose
// page views are its children, and lays the page shown over its whole area.
class CVentanaFormulario : public QWidget
{
    Q_OBJECT
public:
    explicit CVentanaFormulario(std::unique_ptr<CTesalDoc> pDoc, QWidget* parent = nullptr);
    // The document goes first: it deletes its page views, children of this frame.
    ~CVentanaFormulario() override;

    CTesalDoc* Documento() const { return m_pDoc.get(); }

private:
    std::unique_ptr<CTesalDoc> m_pDoc;
};
