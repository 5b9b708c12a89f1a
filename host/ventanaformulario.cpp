#include "ventanaformulario.h"

#include "document/tesaldoc.h"

#include <QVBoxLayout>

CVentanaFormulario::CVentanaFormulario(std::unique_ptr<CTesalDoc> pDoc, QWidget* parent)
    : QWidget(parent)
    , m_pDoc(std::move(pDoc))
{
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    setAttribute(Qt::WA_DeleteOnClose);
}

CVentanaFormulario::~CVentanaFormulario()
{
    m_pDoc->FinalizarPaginas();
    m_pDoc.reset();
}
