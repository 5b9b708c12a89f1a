/*
 * Builds a modal prompt with a text, a button that opens the download page and a cancel button,
 * and ends it with a result code. Button clicks reach OnActualizar or reject(), and both finish
 * through done(), whose number is what exec() returns.
 */
#include "services/avisos/actualizardlg.h"

#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "services/navegador.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

CActualizarDlg::CActualizarDlg(QWidget* parent)
    : QDialog(parent)
    , m_texto(QStringLiteral("Actualice el programa a través de nuestra página de Internet para "
                             "realizar la declaración con esa fecha de Devengo"))
    , m_btnActualizar(QStringLiteral("Acceso a actualización"))
    , m_btnCancelar(QStringLiteral("&Cancelar"))
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("Actualización"));
    m_btnActualizar.setObjectName(QString::number(IDC_ACTUALIZAR));
    m_btnCancelar.setObjectName(QString::number(IDC_BTN_CANCEL));
    m_btnActualizar.setDefault(true);
    m_texto.setWordWrap(true);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(&m_btnActualizar);
    botones->addWidget(&m_btnCancelar);
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(&m_texto);
    columna->addLayout(botones);

    connect(&m_btnActualizar, &QPushButton::clicked, this, &CActualizarDlg::OnActualizar);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CActualizarDlg::reject);
}

// Escape and the close box also arrive here, so they give IDCANCEL instead of the 0 that
// QDialog::reject() would give.
void CActualizarDlg::reject()
{
    done(IDCANCEL);
}

void CActualizarDlg::OnActualizar()
{
    AbrirParametroEnNavegador(CONST_MMURLDOWN);
    done(IDOK);
}
