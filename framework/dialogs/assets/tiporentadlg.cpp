/*
 * Runs a modal form that turns an income into a taxable base and closes with IDOK only if that
 * base reaches the document's value. Each showing copies the public members into the controls;
 * Aceptar copies them back, computes the base and then checks it, in that order. In between, every
 * edit or click on the kind of income re-evaluates which controls are enabled. The members and the
 * base keep their values after closing, for the caller to read.
 */
#include "dialogs/assets/tiporentadlg.h"

#include "dialogs/assets/baseimponiblerenta.h"
#include "dialogs/assets/textosbienes.h"
#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

CTipoRentaDlg::CTipoRentaDlg(bool bEditable, double dValorDocumento, QWidget* parent)
    : QDialog(parent)
    , m_grupoTipo(QStringLiteral("Tipo de Renta"))
    , m_radGlobal(QStringLiteral("Global"))
    , m_radPeriodica(QStringLiteral("Periódica"))
    , m_radMensual(QStringLiteral("Mensual"))
    , m_radAnual(QStringLiteral("Anual"))
    , m_lblPeriodos(QStringLiteral("Nº de Períodos (años o meses)"))
    , m_lblImporte(QStringLiteral("Importe Renta:"))
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
    , m_dValorDocumento(dValorDocumento)
    , m_bEditable(bEditable)
{
    const CPlantillaDialogo plantilla(*this, IDD, QString(), 249, 135);
    plantilla.Colocar(m_grupoTipo, 0, 7, 7, 235, 58);
    plantilla.Colocar(m_radGlobal, IDC_GLOBAL, 16, 20, 50, 10);
    plantilla.Colocar(m_radPeriodica, IDC_PERIODICA, 16, 40, 50, 10);
    plantilla.Colocar(m_grupoPeriodo, 0, 72, 28, 162, 28);
    plantilla.Colocar(m_radMensual, IDC_MENSUAL, 82, 40, 50, 10);
    plantilla.Colocar(m_radAnual, IDC_ANUAL, 150, 40, 50, 10);
    plantilla.Colocar(m_lblPeriodos, 0, 14, 76, 112, 8);
    plantilla.Colocar(m_edtPeriodos, IDC_PERIODOS, 130, 74, 50, 12);
    plantilla.Colocar(m_lblImporte, 0, 14, 94, 112, 8);
    plantilla.Colocar(m_edtImporte, IDC_IMPORTE, 130, 92, 80, 12);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 68, 114, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 130, 114, 50, 14);

    // Qt treats radio buttons with the same parent as one exclusive set. Two button groups keep
    // the choices apart, so that picking Mensual does not uncheck Periódica.
    m_tipo.addButton(&m_radGlobal);
    m_tipo.addButton(&m_radPeriodica);
    m_periodo.addButton(&m_radMensual);
    m_periodo.addButton(&m_radAnual);
    m_edtPeriodos.setMaxLength(4);
    m_edtPeriodos.setEnabled(false);
    m_edtImporte.m_nMaxDigitos = 12;
    m_edtImporte.m_nDecimales = 2;
    // The casts give both edits their common base type, which the braced list needs to deduce a
    // single element type.
    for (CEditTrans* edit : {static_cast<CEditTrans*>(&m_edtPeriodos), static_cast<CEditTrans*>(&m_edtImporte)}) {
        edit->m_bFondoSolido = true;
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_btnAceptar.setDefault(true);

    connect(&m_edtImporte, &QLineEdit::textChanged, this, &CTipoRentaDlg::RevisarEstadoBotones);
    connect(&m_edtPeriodos, &QLineEdit::textChanged, this, &CTipoRentaDlg::RevisarEstadoBotones);
    connect(&m_radGlobal, &QRadioButton::clicked, this, &CTipoRentaDlg::RevisarEstadoBotones);
    connect(&m_radPeriodica, &QRadioButton::clicked, this, &CTipoRentaDlg::RevisarEstadoBotones);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CTipoRentaDlg::accept);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CTipoRentaDlg::reject);
}

CTipoRentaDlg::CTipoRentaDlg(double dValorDocumento, QWidget* parent)
    : CTipoRentaDlg(true, dValorDocumento, parent)
{
}

void CTipoRentaDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Variables2Ventana();
    RevisarEstadoBotones();
}

// The value -1 means "not given" and leaves the edit empty, whereas 0 is shown as a number. The
// closing call is needed because setChecked does not emit clicked, the signal that otherwise
// refreshes the controls.
void CTipoRentaDlg::Variables2Ventana()
{
    (m_bRentaGlobal ? m_radGlobal : m_radPeriodica).setChecked(true);
    (m_bAnual ? m_radAnual : m_radMensual).setChecked(true);
    if (m_nPeriodos == -1)
        m_edtPeriodos.clear();
    else
        m_edtPeriodos.SetInt(m_nPeriodos);
    if (m_dImporte == -1)
        m_edtImporte.clear();
    else
        m_edtImporte.SetDouble(m_dImporte);
    RevisarEstadoBotones();
}

void CTipoRentaDlg::Ventana2Variables()
{
    m_bRentaGlobal = m_radGlobal.isChecked();
    m_bAnual = m_radAnual.isChecked();
    // An empty edit goes back to -1, the mirror of Variables2Ventana. The periods are read for a
    // global income too, so a number typed before switching back to Global is kept.
    m_nPeriodos = m_edtPeriodos.text().isEmpty() ? -1 : m_edtPeriodos.GetInt();
    m_dImporte = m_edtImporte.text().isEmpty() ? -1 : m_edtImporte.GetDouble();
}

void CTipoRentaDlg::RevisarEstadoBotones()
{
    const bool bPeriodica = m_radPeriodica.isChecked();
    m_radGlobal.setEnabled(m_bEditable);
    m_radPeriodica.setEnabled(m_bEditable);
    m_edtImporte.setEnabled(m_bEditable);
    m_radMensual.setEnabled(bPeriodica && m_bEditable);
    m_radAnual.setEnabled(bPeriodica && m_bEditable);
    m_edtPeriodos.setEnabled(bPeriodica && m_bEditable);
    // A global income needs no number of periods; a periodic one does. With Periódica checked, an
    // amount of 500 and no periods, Aceptar stays disabled until a number is typed.
    const bool bPeriodos = m_radGlobal.isChecked() || (bPeriodica && !m_edtPeriodos.text().isEmpty());
    m_btnAceptar.setEnabled(!m_edtImporte.text().isEmpty() && bPeriodos && m_bEditable);
}

void CTipoRentaDlg::CalcularBaseImponible()
{
    // Works on the members, not the controls, so Ventana2Variables has to run first. m_bAnual is
    // not passed: 12 periods give the same base whether they are months or years.
    m_dBaseImponible = BaseImponibleRenta(m_bRentaGlobal, m_nPeriodos, m_dImporte);
}

bool CTipoRentaDlg::ValidarDatos()
{
    // A base equal to the document's value passes: 1000 against 1000 is accepted, 999.99 is
    // refused.
    if (m_dBaseImponible >= m_dValorDocumento)
        return true;
    MostrarMensaje(CargarTexto(IDS_BASE_MENOR_VALOR_DOCUMENTO), MB_OK | MB_ICONERROR);
    return false;
}

// Replaces QDialog's own accept, which would close without any check. On a refusal the dialog
// stays open for correction, but the members and the base already hold the refused entries.
void CTipoRentaDlg::accept()
{
    Ventana2Variables();
    CalcularBaseImponible();
    if (ValidarDatos())
        done(IDOK);
}

void CTipoRentaDlg::reject()
{
    // Escape also arrives here, so leaving that way gives the caller IDCANCEL rather than
    // QDialog::Rejected. The members are not read from the controls.
    done(IDCANCEL);
}
