/*
 * Runs a modal form that works out the taxable base of an urban lease while the user types, and
 * closes with IDOK only if the base reaches the document's value. The constructor lays out the
 * controls, connects them and loads the opening values. From then on each change updates the
 * matching member, recomputes m_dBaseImponible and shows it. That base, with -1 for none, is the
 * shared state: the display and the Aceptar button both follow it, so it has to be computed before
 * either is refreshed. Aceptar computes it once more before comparing.
 */
#include "dialogs/assets/tiprentaurbanadlg.h"

#include "dialogs/assets/baseimponiblerenta.h"
#include "dialogs/assets/textosbienes.h"
#include "foundation/combobox.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

#include <QSignalBlocker>

namespace {

// The combo's entries: none, then the two answers.
enum : int { kSinRespuesta = 0, kSi = 1, kNo = 2 };

} // namespace

CTipRentaUrbanaDlg::CTipRentaUrbanaDlg(bool bEditable, bool bEleccionVivienda, const QString& sDestinoVivienda,
                                       int nMesesMinimos, int nMeses, double dValorDocumento, double /*dOtroValor*/,
                                       double dMensualidad, QWidget* parent)
    : QDialog(parent)
    , m_grupo(QStringLiteral("Tipo de renta"))
    , m_lblDestino(QStringLiteral("Arrendamiento destinado a vivienda:*"))
    , m_lblImporte(QStringLiteral("Importe mensual del arrendamiento:*"))
    , m_lblMeses(QStringLiteral("Plazo de duración (meses):*"))
    , m_lblBase(QStringLiteral("Base imponible:"))
    , m_nota(QStringLiteral("Atención: Los datos marcados con * son de cumplimentación obligatoria."))
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
    , m_dValorDocumento(dValorDocumento)
    , m_dMensualidad(dMensualidad)
    , m_nMeses(nMeses)
    , m_nMesesMinimos(nMesesMinimos)
    , m_sDestinoVivienda(sDestinoVivienda)
    , m_bEleccionVivienda(bEleccionVivienda)
    , m_bEditable(bEditable)
{
    const CPlantillaDialogo plantilla(*this, IDD, QString(), 224, 186);
    plantilla.Colocar(m_grupo, 0, 7, 7, 210, 130);
    plantilla.Colocar(m_lblDestino, 0, 14, 24, 120, 8);
    plantilla.Colocar(m_cmbDestino, IDC_ARRENDA_URBANO, 138, 22, 72, 12);
    plantilla.Colocar(m_lblImporte, 0, 14, 44, 120, 8);
    plantilla.Colocar(m_edtImporte, IDC_IMPORTE_MENSUAL, 138, 42, 72, 12);
    plantilla.Colocar(m_lblMeses, 0, 14, 64, 120, 8);
    plantilla.Colocar(m_edtMeses, IDC_NUMERO_MESES, 138, 62, 72, 12);
    plantilla.Colocar(m_lblBase, 0, 14, 84, 120, 8);
    plantilla.Colocar(m_stcBase, IDC_BASE_IMPONIBLE, 138, 84, 72, 8);
    plantilla.Colocar(m_nota, IDC_NOTA, 14, 104, 196, 20);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 56, 150, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 118, 150, 50, 14);
    m_nota.setWordWrap(true);
    m_stcBase.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_btnAceptar.setDefault(true);

    // QComboBox emits activated only for a choice by the user, so the setCurrentIndex in
    // OnInitDialog does not run this handler.
    connect(&m_cmbDestino, &QComboBox::activated, this, &CTipRentaUrbanaDlg::OnSelchangeArrendaUrbano);
    connect(&m_edtImporte, &QLineEdit::textChanged, this, &CTipRentaUrbanaDlg::OnChangeImporteMensual);
    connect(&m_edtMeses, &QLineEdit::textChanged, this, &CTipRentaUrbanaDlg::OnChangeNumeroMeses);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CTipRentaUrbanaDlg::OnAceptar);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CTipRentaUrbanaDlg::reject);

    // Comes last because it fills controls that must already be placed. The connections exist by
    // now, which is why it blocks the signals of the edits.
    OnInitDialog();
}

void CTipRentaUrbanaDlg::OnInitDialog()
{
    for (CEditTrans* edit : {static_cast<CEditTrans*>(&m_edtImporte), static_cast<CEditTrans*>(&m_edtMeses)}) {
        edit->m_bFondoSolido = true;
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_edtImporte.m_nMaxDigitos = 12;
    m_edtImporte.m_nDecimales = 2;
    m_edtMeses.setMaxLength(4);

    // The opening values are shown, not typed: the base display stays empty
    // until the user changes something.
    const QSignalBlocker bloqueoImporte(m_edtImporte);
    const QSignalBlocker bloqueoMeses(m_edtMeses);
    RellenarComboBox(m_cmbDestino, {QString(), QStringLiteral("Si"), QStringLiteral("No")});
    // An answer other than CONST_SI or CONST_NO selects nothing (-1) rather than the blank entry
    // (0). The handlers treat both as unanswered.
    m_cmbDestino.setCurrentIndex(m_sDestinoVivienda == CONST_SI   ? kSi
                                 : m_sDestinoVivienda == CONST_NO ? kNo
                                                                  : -1);
    m_cmbDestino.setEnabled(m_bEditable && m_bEleccionVivienda);

    // A zero or negative amount counts as not given: the edit stays empty and disabled, and
    // choosing Si or No in the combo is what enables it. The months below follow the same rule.
    const bool bImporte = m_dMensualidad > 0;
    if (bImporte)
        m_edtImporte.SetDouble(m_dMensualidad);
    m_edtImporte.setEnabled(m_bEditable && bImporte);
    const bool bMeses = m_nMeses > 0;
    if (bMeses)
        m_edtMeses.SetInt(m_nMeses);
    m_edtMeses.setEnabled(m_bEditable && bMeses);

    m_btnAceptar.setEnabled(bImporte && bMeses && m_bEditable);
    // Sets m_dBaseImponible for the opening values without showing it, since MostrarBase is not
    // called here.
    CalcularBaseImponible();
}

double CTipRentaUrbanaDlg::CalcularBaseImponible()
{
    double dMensualidad = m_dMensualidad;
    int nMeses = m_nMeses;
    // Once the combo has its entries the edits hold the current values, and they take over from
    // the members. An empty edit counts as -1, not as 0.
    if (m_cmbDestino.count() > 0) {
        dMensualidad = m_edtImporte.text().isEmpty() ? -1 : Currency2Double(m_edtImporte.text());
        nMeses = m_edtMeses.text().isEmpty() ? -1 : m_edtMeses.text().toInt();
    }
    m_dBaseImponible =
        BaseImponibleRentaUrbana(dMensualidad, nMeses, m_bEleccionVivienda, m_sDestinoVivienda, m_nMesesMinimos);
    return m_dBaseImponible;
}

void CTipRentaUrbanaDlg::MostrarBase()
{
    // Zero is a base and is displayed; only a negative value, meaning none, leaves the label
    // blank.
    m_stcBase.setText(m_dBaseImponible >= 0 ? Double2Currency(m_dBaseImponible, 2, true, false) : QString());
}

bool CTipRentaUrbanaDlg::MostrarBaseImponible()
{
    CalcularBaseImponible();
    MostrarBase();
    return true;
}

void CTipRentaUrbanaDlg::RevisarEstadoBotones()
{
    const int nRespuesta = m_cmbDestino.currentIndex();
    // When the housing question does not apply, the combo is disabled and its selection is
    // ignored; otherwise the blank entry and no selection both keep Aceptar disabled.
    const bool bRespondida = !m_bEleccionVivienda || nRespuesta == kSi || nRespuesta == kNo;
    m_btnAceptar.setEnabled(m_dBaseImponible >= 0 && m_bEditable && bRespondida);
}

void CTipRentaUrbanaDlg::OnSelchangeArrendaUrbano()
{
    const int nRespuesta = m_cmbDestino.currentIndex();
    if (nRespuesta == kSi || nRespuesta == kNo) {
        m_edtImporte.setEnabled(m_bEditable);
        m_edtMeses.setEnabled(m_bEditable);
        // The answer has to be stored before the calculation, which reads m_sDestinoVivienda and
        // not the combo.
        m_sDestinoVivienda = nRespuesta == kSi ? CONST_SI : CONST_NO;
        CalcularBaseImponible();
    } else {
        // Without an answer there is no base, but the texts stay in the edits. Choosing Si or No
        // again therefore computes from what was typed earlier.
        m_edtImporte.setEnabled(false);
        m_edtMeses.setEnabled(false);
        m_sDestinoVivienda.clear();
        m_dBaseImponible = -1;
    }
    MostrarBase();
}

void CTipRentaUrbanaDlg::OnChangeImporteMensual()
{
    const QString sImporte = m_edtImporte.text();
    m_dMensualidad = sImporte.isEmpty() ? -1 : Currency2Double(sImporte);
    // The base comes first, because RevisarEstadoBotones decides on m_dBaseImponible and would
    // otherwise judge the previous amount.
    MostrarBaseImponible();
    RevisarEstadoBotones();
}

void CTipRentaUrbanaDlg::OnChangeNumeroMeses()
{
    const QString sMeses = m_edtMeses.text();
    // toInt gives 0 for a text that is not a number, so -1 is kept for an empty edit alone.
    m_nMeses = sMeses.isEmpty() ? -1 : sMeses.toInt();
    MostrarBaseImponible();
    RevisarEstadoBotones();
}

bool CTipRentaUrbanaDlg::ValidarDatos()
{
    // Computes from the edits again instead of relying on the stored base. Equality passes: a base
    // of 6000 is accepted for a document value of 6000.
    if (CalcularBaseImponible() >= m_dValorDocumento)
        return true;
    MostrarMensaje(CargarTexto(IDS_BASE_MENOR_VALOR_DOCUMENTO), MB_OK | MB_ICONERROR);
    return false;
}

void CTipRentaUrbanaDlg::OnAceptar()
{
    // On a refusal the dialog stays open with the entries untouched, so the user can correct them
    // and try again.
    if (ValidarDatos())
        done(IDOK);
}

void CTipRentaUrbanaDlg::reject()
{
    // Gives the caller IDCANCEL in place of QDialog::Rejected. The members are not restored, so
    // the getters still return whatever was typed before cancelling.
    done(IDCANCEL);
}
