/*
 * Values a real right over an asset as a percentage that depends on the holder's age or on the
 * years granted. The code list is loaded once, while each showing puts the caller's preset members
 * into the controls. From then on every change goes through RevisarEstadoBotones, which opens the
 * field that the chosen kind of right needs and lets the user accept only when it is filled.
 * Accepting copies the controls to the members and computes the base from the members alone.
 */
#include "dialogs/filing/dchorealdlg.h"

#include "dialogs/filing/listaordenada.h"
#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

#include <cmath>

namespace {

const QString kConceptoDerechos = QStringLiteral("DER");
// The right that has no base of its own.
const QString kSinDerecho = QStringLiteral("000");
const QString kUsufructo = QStringLiteral("USF");
const QString kUso = QStringLiteral("USO");
const QString kNudaPropiedad = QStringLiteral("NDA");

constexpr int kMaxDigitosAnios = 5;
constexpr int kMaxAniosTemporal = 35;

// The share of the value, in percent, that the right is worth.
int Porcentaje(bool bVitalicio, const QDateTime& nacimiento, const QDateTime& devengo, float fAnios)
{
    // The age is taken at the accrual date, not today. The formula meets its limits without a
    // jump: 19 years give 70, 20 give 69, 78 give 11 and 79 give 10.
    if (bVitalicio) {
        const int nEdad = Edad(nacimiento, devengo);
        if (nEdad < 20)
            return 70;
        if (nEdad >= 79)
            return 10;
        return 89 - nEdad;
    }
    // Part years are dropped before the limits apply: 7.9 years count as 7 and give 14, half a
    // year counts as 1 and gives 2, and 50 years count as 35 and give 70.
    int nAnios = int(std::floor(fAnios));
    if (nAnios == 0)
        nAnios = 1;
    else if (nAnios > kMaxAniosTemporal)
        nAnios = kMaxAniosTemporal;
    return 2 * nAnios;
}

} // namespace

CDchoRealDlg::CDchoRealDlg(bool bEditable, const QDateTime& devengo, double dValor)
    : CDialogoModal(nullptr)
    , m_rotuloDerecho(QStringLiteral("Derecho Real:"))
    , m_radTemporal(QStringLiteral("Temporal"))
    , m_radVitalicio(QStringLiteral("Vitalicio"))
    , m_rotuloAnios(QStringLiteral("Nº de Años"))
    , m_rotuloFecha(QStringLiteral("Fecha de Nacimiento del Usufructuario"))
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
    , m_dValor(dValor)
    , m_devengo(GetDate(devengo))
    , m_bEditable(bEditable)
{
    const CPlantillaDialogo plantilla(*this, IDD, QString(), 230, 112);
    plantilla.Colocar(m_rotuloDerecho, 0, 7, 9, 50, 9);
    plantilla.Colocar(m_cmbDerecho, IDC_DERECHO, 60, 7, 163, 14);
    plantilla.Colocar(m_radTemporal, IDC_TEMPORAL, 7, 30, 60, 10);
    plantilla.Colocar(m_radVitalicio, IDC_VITALICIO, 7, 52, 60, 10);
    plantilla.Colocar(m_rotuloAnios, 0, 75, 30, 50, 9);
    plantilla.Colocar(m_edtAnios, IDC_ANIOS, 163, 28, 60, 12);
    plantilla.Colocar(m_rotuloFecha, 0, 75, 52, 86, 18);
    plantilla.Colocar(m_fecNacimiento, IDC_FECHA_NACIMIENTO, 163, 51, 60, 14);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 56, 90, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 124, 90, 50, 14);
    m_rotuloFecha.setWordWrap(true);
    m_btnAceptar.setDefault(true);

    m_edtAnios.m_bFondoSolido = true;
    m_edtAnios.m_nMaxDigitos = kMaxDigitosAnios;
    m_edtAnios.m_nDecimales = 2;

    // Both ends of a radio change, the years, the right and the date can each alter what may be
    // accepted, so they share one handler.
    connect(&m_radTemporal, &QRadioButton::clicked, this, &CDchoRealDlg::RevisarEstadoBotones);
    connect(&m_radVitalicio, &QRadioButton::clicked, this, &CDchoRealDlg::RevisarEstadoBotones);
    connect(&m_edtAnios, &QLineEdit::textChanged, this, &CDchoRealDlg::RevisarEstadoBotones);
    connect(&m_cmbDerecho, &QComboBox::currentIndexChanged, this, &CDchoRealDlg::RevisarEstadoBotones);
    connect(&m_fecNacimiento, &CDateTimeOptCtrl::CambioFecha, this, &CDchoRealDlg::RevisarEstadoBotones);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CDchoRealDlg::accept);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CDchoRealDlg::reject);
}

CDchoRealDlg::CDchoRealDlg(const QDateTime& devengo, double dValor)
    : CDchoRealDlg(true, devengo, dValor)
{
}

void CDchoRealDlg::OnInitDialog()
{
    CargarDatosCombo();
}

void CDchoRealDlg::OnShowWindow()
{
    Variables2Ventana();
    RevisarEstadoBotones();
}

void CDchoRealDlg::CargarDatosCombo()
{
    CTesalDoc documento;
    documento.IniConceptos(m_aCodigos, m_aDescripciones, kConceptoDerechos, QString(), false, true, QString(),
                           false, QString(), QString(), false);
    // The lists are filled before the combo because adding items can fire currentIndexChanged, and
    // RevisarEstadoBotones then translates the text through them.
    RellenarComboOrdenado(m_cmbDerecho, m_aDescripciones);
}

void CDchoRealDlg::Variables2Ventana()
{
    // The combo holds descriptions and the member a code, so the code is translated here and back
    // again in Ventana2Variables.
    SeleccionarPorPrefijo(m_cmbDerecho, TraducirCodigo(m_strDerecho, m_aCodigos, m_aDescripciones));
    m_radTemporal.setChecked(!m_bVitalicio);
    m_radVitalicio.setChecked(m_bVitalicio);
    // A life right shows no years even if the caller preset some; unless they are typed in,
    // accepting then reads -1 back.
    if (m_fAnios == -1 || m_bVitalicio)
        m_edtAnios.clear();
    else
        m_edtAnios.SetDouble(m_fAnios);
    m_fecNacimiento.SetTime(m_fechaNacimiento);
    if (m_bVitalicio)
        m_fecNacimiento.MostrarFecha();
    else
        m_fecNacimiento.OcultarFecha();
    // setChecked emits no clicked signal, so the handler connected to the options has to be called
    // by hand.
    RevisarEstadoBotones();
}

void CDchoRealDlg::Ventana2Variables()
{
    m_strDerecho = TraducirCodigo(m_cmbDerecho.currentText(), m_aDescripciones, m_aCodigos);
    m_bVitalicio = m_radVitalicio.isChecked();
    m_fAnios = m_edtAnios.text().isEmpty() ? -1.0f : float(m_edtAnios.GetDouble());
    m_fechaNacimiento = m_fecNacimiento.GetTime();
}

void CDchoRealDlg::RevisarEstadoBotones()
{
    const QString sCodigo = TraducirCodigo(m_cmbDerecho.currentText(), m_aDescripciones, m_aCodigos);
    // An empty code still opens the fields when the dialog is editable, but it keeps "Aceptar"
    // closed below.
    const bool bConDerecho = sCodigo != kSinDerecho && m_bEditable;
    m_radTemporal.setEnabled(bConDerecho);
    m_radVitalicio.setEnabled(bConDerecho);
    m_edtAnios.setEnabled(bConDerecho && m_radTemporal.isChecked());
    m_fecNacimiento.setEnabled(bConDerecho && m_radVitalicio.isChecked());
    // "000" needs nothing more; any other code needs the years of a temporary right or the birth
    // date of one for life.
    m_btnAceptar.setEnabled(!sCodigo.isEmpty() && m_bEditable
                            && (sCodigo == kSinDerecho || (m_radTemporal.isChecked() && !m_edtAnios.text().isEmpty())
                                || (m_radVitalicio.isChecked() && m_fecNacimiento.HayFecha())));
    m_cmbDerecho.setEnabled(m_bEditable);
}

void CDchoRealDlg::CalcularBaseImponible()
{
    // For a value of 100000 and a life right at age 50, the share is 0.39: "USF" gives 39000,
    // "USO" 29250 and "NDA" 61000. With another code the share is worked out but not used.
    const double dParte = Porcentaje(m_bVitalicio, m_fechaNacimiento, m_devengo, m_fAnios) * 0.01;
    if (m_strDerecho == kUsufructo)
        m_dBaseImponible = dParte * m_dValor;
    else if (m_strDerecho == kUso)
        m_dBaseImponible = dParte * m_dValor * 0.75;
    else if (m_strDerecho == kNudaPropiedad)
        m_dBaseImponible = m_dValor - dParte * m_dValor;
    else
        m_dBaseImponible = -1;
}

void CDchoRealDlg::accept()
{
    // The members must be refreshed first, since the computation does not look at the controls.
    Ventana2Variables();
    CalcularBaseImponible();
    done(IDOK);
}
