/*
 * Adds a button to the rustic property dialog that runs the inherited cadastral look-up, usable
 * only while a property is being added or changed.
 */
#include "bienrusticocatastrodlg.h"

CBienRusticoCatastroDlg::CBienRusticoCatastroDlg(bool bEditable, const QString& sCodModelo,
                                                 const QString& sCodDeclar, QWidget* parent)
    : CMtoBienRustDlgSIVA(bEditable, sCodModelo, sCodDeclar, false, 0, REGION_TODAS, false, parent)
    , m_btnCatastro(QStringLiteral("Consultar &catastro"), this)
{
    m_btnCatastro.setObjectName(kNombreBoton);
    m_btnCatastro.setToolTip(QStringLiteral("Rellena el bien con los datos del catastro de la referencia, la "
                                            "provincia y el municipio indicados"));
    // Beside the reference and its button to the cadastre's page.
    if (const QWidget* pWeb = findChild<QWidget*>(QString::number(IDC_BTN_CATASTRO))) {
        // Centred on the height of its neighbour, 8 pixels to its right.
        const QSize tamano = m_btnCatastro.sizeHint();
        m_btnCatastro.setGeometry(pWeb->geometry().right() + 8, pWeb->geometry().center().y() - tamano.height() / 2,
                                  tamano.width(), tamano.height());
    }
    connect(&m_btnCatastro, &QPushButton::clicked, this, [this] { InformacionCatastral(); });
    // Virtual calls made while the base is being constructed do not reach the override below, so
    // the starting state is set here.
    m_btnCatastro.setEnabled(false);
}

void CBienRusticoCatastroDlg::RevisarEstadoBotones()
{
    CMtoBienRustDlgSIVA::RevisarEstadoBotones();
    m_btnCatastro.setEnabled(m_nModo == MODO_ALTA || m_nModo == MODO_MODIFICACION);
}
