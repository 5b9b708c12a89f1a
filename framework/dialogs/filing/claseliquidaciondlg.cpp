/*
 * Lets the user pick a settlement class and a filing date, kept as a letter and a text for the
 * caller to read after IDOK. The handlers keep both fields in step with the controls from the
 * constructor on, so accept() only has to make sure that there is a date before it closes.
 */
#include "dialogs/filing/claseliquidaciondlg.h"

#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "view/plantilladialogo.h"

namespace {

enum : int { IDS_FECHA_PRESENTACION_NO_VALIDA = 1169 };

const CRegistroTextos registro({
    {IDS_FECHA_PRESENTACION_NO_VALIDA, "Por favor, introduzca una fecha válida de presentación."},
});

} // namespace

CClaseLiquidacionDlg::CClaseLiquidacionDlg(QWidget* parent)
    : CDialogoModal(parent)
    , m_rotuloFecha(QStringLiteral("Fecha presentación."))
    , m_marcoClase(QStringLiteral("Indique la clase de liquidación."))
    , m_radParcial(QStringLiteral("Parcial"))
    , m_radAdicional(QStringLiteral("Adicional"))
    , m_radTotal(QStringLiteral("Total"))
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Clase de Liquidación."), 200, 110);
    plantilla.Colocar(m_rotuloFecha, 0, 7, 9, 75, 9);
    plantilla.Colocar(m_fecPresentacion, IDC_FECHA_PRESENTACION, 85, 7, 70, 14);
    plantilla.Colocar(m_marcoClase, 0, 7, 28, 186, 52);
    plantilla.Colocar(m_radTotal, IDC_TOTAL, 17, 42, 60, 10);
    plantilla.Colocar(m_radAdicional, IDC_ADICIONAL, 17, 54, 60, 10);
    plantilla.Colocar(m_radParcial, IDC_PARCIAL, 17, 66, 60, 10);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 41, 89, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 109, 89, 50, 14);
    // Sent to the back so that the frame does not cover the options placed over it.
    m_marcoClase.lower();
    m_btnAceptar.setDefault(true);

    // With Qt's own exclusion off, a click on the checked option unchecks it; ElegirClase then
    // checks it again, so one option stays on.
    for (QRadioButton* opcion : {&m_radTotal, &m_radAdicional, &m_radParcial})
        opcion->setAutoExclusive(false);
    connect(&m_radTotal, &QRadioButton::clicked, this, [this] { ElegirClase(m_radTotal, QStringLiteral("T")); });
    connect(&m_radAdicional, &QRadioButton::clicked, this,
            [this] { ElegirClase(m_radAdicional, QStringLiteral("A")); });
    connect(&m_radParcial, &QRadioButton::clicked, this, [this] { ElegirClase(m_radParcial, QStringLiteral("P")); });
    connect(&m_fecPresentacion, &CDateTimeOptCtrl::CambioFecha, this, &CClaseLiquidacionDlg::OnDatetimechange);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CClaseLiquidacionDlg::accept);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CClaseLiquidacionDlg::reject);

    // Called directly because setChecked emits no clicked signal, and m_strClase must hold "T"
    // even if the user touches no option.
    ElegirClase(m_radTotal, QStringLiteral("T"));
    m_fecPresentacion.SetTime(QDateTime::currentDateTime());
    m_fecPresentacion.MostrarFecha();
    // Fills m_strFecha without counting on a signal from the picker.
    OnDatetimechange();
}

void CClaseLiquidacionDlg::ElegirClase(QRadioButton& opcion, const QString& sClase)
{
    for (QRadioButton* otra : {&m_radTotal, &m_radAdicional, &m_radParcial})
        otra->setChecked(otra == &opcion);
    m_strClase = sClase;
}

void CClaseLiquidacionDlg::OnDatetimechange()
{
    m_strFecha = m_fecPresentacion.HayFecha() ? Time2StrView(m_fecPresentacion.GetTime()) : QString();
}

void CClaseLiquidacionDlg::accept()
{
    // Without a date the dialog stays open, with the focus on the picker, so IDOK means that
    // GetFecha has a date to give.
    if (!m_fecPresentacion.HayFecha()) {
        MostrarMensaje(CargarTexto(IDS_FECHA_PRESENTACION_NO_VALIDA), MB_OK | MB_ICONERROR);
        m_fecPresentacion.setFocus();
        return;
    }
    OnDatetimechange();
    done(IDOK);
}
