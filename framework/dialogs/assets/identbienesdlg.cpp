/*
 * Asks whether urban or rustic property is to be maintained and runs the matching dialog modally.
 * The choice lives in m_nTipoBien: it sets the radio buttons at the start, and is read back from
 * them on show, on each click and on acceptance. Separately, two opener functions are registered
 * at start-up for the nature-of-goods dialog, which reaches the same property dialogs through
 * them.
 */
#include "dialogs/assets/identbienesdlg.h"

#include "dialogs/assets/mtobienrustdlg.h"
#include "dialogs/assets/mtobienurbdlg.h"
#include "dialogs/assets/natbienesdlg.h"
#include "document/modelodoc.h"
#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

namespace {

// The nature-of-goods dialog of form 651 opens the property dialogs through
// these.
void AbrirUrbanos(CTesalDoc* pDoc, bool bEditable, const QString& sModelo, const QString& sCodDeclar,
                  QWidget* parent)
{
    CMtoBienUrbDlgKPW dlg(pDoc, bEditable, sModelo, sCodDeclar, false, false, 0, CMtoBienInmuebleDlg::REGION_TODAS,
                          parent);
    dlg.DoModal();
}

void AbrirRusticos(CTesalDoc* pDoc, bool bEditable, const QString& sModelo, const QString& sCodDeclar,
                   QWidget* parent)
{
    CMtoBienRustDlg dlg(pDoc, bEditable, sModelo, sCodDeclar, false, 0, CMtoBienInmuebleDlg::REGION_TODAS, false,
                        parent);
    dlg.DoModal();
}

// The comma expression makes the registration run while this constant is initialised, before any
// dialog can be opened; the stored true has no use of its own.
[[maybe_unused]] const bool g_bRegistrados = (CNatBienesDlg::RegistrarDialogos(&AbrirUrbanos, &AbrirRusticos), true);

} // namespace

// The property dialogs get just the first three characters of the form code: "601X" would reach
// them as "601".
CIdentBienesDlg::CIdentBienesDlg(CModeloDoc* pDoc, bool bEditable, const QString& sCodModelo,
                                 const QString& sCodDeclar, bool bRefObligatoria, QWidget* parent)
    : CDialogoModal(parent)
    , m_pDoc(pDoc)
    , m_bEditable(bEditable)
    , m_sPrefijo(sCodModelo.left(3))
    , m_sCodDeclar(sCodDeclar)
    , m_bRefObligatoria(bRefObligatoria)
    , m_rdoUrbanos(QStringLiteral("Inmuebles Urbanos"))
    , m_rdoRusticos(QStringLiteral("Inmuebles Rústicos"))
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Identificación de Bienes"), 186, 82);
    plantilla.Colocar(m_rdoUrbanos, IDC_URBANOS, 20, 14, 100, 10);
    plantilla.Colocar(m_rdoRusticos, IDC_RUSTICOS, 20, 32, 100, 10);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 70, 60, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 126, 60, 50, 14);
    m_btnAceptar.setDefault(true);
    for (QRadioButton* opcion : {&m_rdoUrbanos, &m_rdoRusticos})
        connect(opcion, &QRadioButton::clicked, this, [this] { RevisarEstadoBotones(); });
    connect(&m_btnAceptar, &QPushButton::clicked, this, [this] { accept(); });
    connect(&m_btnCancelar, &QPushButton::clicked, this, [this] { reject(); });
}

void CIdentBienesDlg::OnInitDialog()
{
    m_rdoUrbanos.setChecked(m_nTipoBien == TIPO_URBANOS);
    m_rdoRusticos.setChecked(m_nTipoBien == TIPO_RUSTICOS);
}

void CIdentBienesDlg::OnShowWindow()
{
    RevisarEstadoBotones();
}

void CIdentBienesDlg::TomarEleccion()
{
    m_nTipoBien = m_rdoUrbanos.isChecked() ? TIPO_URBANOS : m_rdoRusticos.isChecked() ? TIPO_RUSTICOS : TIPO_NINGUNO;
}

// The choice is read first because Aceptar depends on it. With TIPO_NINGUNO neither option is
// checked and Aceptar stays disabled until a click; a read-only dialog locks the options but can
// still go on with a given choice.
void CIdentBienesDlg::RevisarEstadoBotones()
{
    TomarEleccion();
    m_btnAceptar.setEnabled(m_nTipoBien != TIPO_NINGUNO);
    m_rdoUrbanos.setEnabled(m_bEditable);
    m_rdoRusticos.setEnabled(m_bEditable);
}

// Ends with IDOK however the property dialog was closed. The reference requirement is passed on to
// the urban dialog alone.
void CIdentBienesDlg::accept()
{
    TomarEleccion();
    if (m_nTipoBien == TIPO_URBANOS) {
        CMtoBienUrbDlgKPW dlg(m_pDoc, m_bEditable, m_sPrefijo, m_sCodDeclar, m_bRefObligatoria, false, 0,
                              CMtoBienInmuebleDlg::REGION_TODAS, this);
        dlg.DoModal();
    } else if (m_nTipoBien == TIPO_RUSTICOS) {
        CMtoBienRustDlg dlg(m_pDoc, m_bEditable, m_sPrefijo, m_sCodDeclar, false, 0,
                            CMtoBienInmuebleDlg::REGION_TODAS, false, this);
        dlg.DoModal();
    }
    done(IDOK);
}
