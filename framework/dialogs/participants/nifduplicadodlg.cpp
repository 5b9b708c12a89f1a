/*
 * Fills a grid with the records given to the constructor and copies the texts of the chosen row
 * into the public members. Record r - 1 becomes grid row r in OnInitDialog, and each change of
 * selection revises "Aceptar". accept reads the choice back from the grid, not from the records,
 * so filling and reading must use the same columns.
 */
#include "dialogs/participants/nifduplicadodlg.h"

#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

namespace {

// Column 0 has zero width and no heading, but it counts in kNumColumnas, which also sizes the two
// arrays below.
enum : int { kColNif = 1, kColNombre = 2, kColApellido1 = 3, kColApellido2 = 4, kNumColumnas = 5 };
constexpr int kFilasIniciales = 15;
constexpr int kAnchos[kNumColumnas] = {0, 1100, 2300, 1600, 1600};
const char* const kCabeceras[kNumColumnas] = {"", "NIF", "Nombre o Razón Social", "Apellido 1", "Apellido 2"};

} // namespace

CNifDuplicadoDlg::CNifDuplicadoDlg(const QList<CensoRegistro>& aRegistros, QWidget* parent)
    : CDialogoModal(parent)
    , m_aviso(QStringLiteral("Atención: El NIF está duplicado, seleccione el contribuyente que corresponda de la "
                             "lista."))
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
{
    // Only the four texts on show are kept. For the address and the rest the caller goes to its
    // own list with Seleccion: 2 means aRegistros.at(1).
    for (const CensoRegistro& registro : aRegistros) {
        CensoRegistro propio;
        propio.Nif = registro.Nif;
        propio.Nombre = registro.Nombre;
        propio.Apellido1 = registro.Apellido1;
        propio.Apellido2 = registro.Apellido2;
        m_aRegistros << propio;
    }

    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("NIF/CIF Duplicado"), 341, 115);
    plantilla.Colocar(m_aviso, 0, 7, 7, 327, 10);
    plantilla.Colocar(m_rejilla, IDC_REJILLA, 7, 20, 327, 70);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 110, 95, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 181, 95, 50, 14);
    m_btnAceptar.setDefault(true);

    connect(&m_rejilla, &CListaGrid::SelChange, this, &CNifDuplicadoDlg::RevisarEstadoBotones);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CNifDuplicadoDlg::accept);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CNifDuplicadoDlg::reject);
}

void CNifDuplicadoDlg::OnInitDialog()
{
    m_rejilla.Clear();
    m_rejilla.SetCols(kNumColumnas);
    m_rejilla.SetRows(kFilasIniciales);
    for (int c = 0; c < kNumColumnas; ++c) {
        m_rejilla.SetColWidth(c, kAnchos[c]);
        m_rejilla.SetTextMatrix(0, c, QString::fromUtf8(kCabeceras[c]));
    }
    // One row more than the records, for the heading: three records give rows 0 to 3. This
    // replaces the initial 15.
    m_rejilla.SetRows(int(m_aRegistros.size()) + 1);
    for (int r = 1; r <= m_aRegistros.size(); ++r) {
        const CensoRegistro& registro = m_aRegistros.at(r - 1);
        m_rejilla.SetTextMatrix(r, kColNif, registro.Nif);
        m_rejilla.SetTextMatrix(r, kColNombre, registro.Nombre);
        m_rejilla.SetTextMatrix(r, kColApellido1, registro.Apellido1);
        m_rejilla.SetTextMatrix(r, kColApellido2, registro.Apellido2);
        // The user tells the taxpayers apart by the whole name.
        for (int c = kColNif; c < kNumColumnas; ++c)
            m_rejilla.AjustarACelda(r, c);
    }
    // Nothing is chosen at the start, so "Aceptar" stays disabled until the user picks a row.
    m_rejilla.SetRow(0);
    RevisarEstadoBotones();
}

void CNifDuplicadoDlg::RevisarEstadoBotones()
{
    m_btnAceptar.setEnabled(m_rejilla.GetRow() >= 1);
}

void CNifDuplicadoDlg::accept()
{
    const int nFila = m_rejilla.GetRow();
    // accept is public and can be called without the button, so the row is tested again.
    if (nFila < 1)
        return;
    Nif = m_rejilla.GetTextMatrix(nFila, kColNif);
    Nombre = m_rejilla.GetTextMatrix(nFila, kColNombre);
    Apellido1 = m_rejilla.GetTextMatrix(nFila, kColApellido1);
    Apellido2 = m_rejilla.GetTextMatrix(nFila, kColApellido2);
    Seleccion = nFila;
    // The records are dropped once the texts are copied; filling the grid again from this object
    // would show only the heading.
    m_aRegistros.clear();
    done(IDOK);
}
