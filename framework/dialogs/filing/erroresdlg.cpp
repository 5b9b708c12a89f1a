/*
 * Shows the findings of a declaration's validation in a grid and sends the user to the box of the
 * one picked. MostrarErrores drops repeated findings, keeps the rest in m_aErrores and draws them
 * in the same order under a header row. Selecting a row copies its text to the box below; a double
 * click or "Revisar" hides the window and emits IrACasilla with the page and the box that
 * CasillaRevision works out. The window lives on between validations: closing it only hides it,
 * and the next call fills it anew.
 */
#include "dialogs/filing/erroresdlg.h"

#include "dialogs/filing/imagenesfiling.h"
#include "dialogs/filing/pasosaseguirdlg.h"
#include "foundation/ficheroini.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "view/plantilladialogo.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

enum : int { IDS_NO_HAY_ERRORES = 1086 };

const CRegistroTextos registro({
    {IDS_NO_HAY_ERRORES, "No hay ningún error en la declaración actual."},
});

// The value of "MostrarInfoValidacion" that turns the next-steps notice off.
const QString kAvisoDesactivado = QStringLiteral("0");
// The type of a finding shown as a warning; any other is severe.
const QString kTipoAviso = QStringLiteral("0");

const QString kTitulo = QStringLiteral("Gestión de Errores");

constexpr int kAnchoMarca = 250;
constexpr int kAnchoTexto = 15000;

// The box "Revisar" goes to: the finding's own, but for a finding kept at
// box 0 (the office) whose text names a box ("casilla 97"): the first it
// names.
int CasillaRevision(const CTesalDoc::stError& error)
{
    // The \b keeps out longer words that end in the same letters; "casillas 97 y 98" gives 97.
    static const QRegularExpression casilla(QStringLiteral(R"(\bcasillas?\s+(\d+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (error.nCasilla != 0)
        return error.nCasilla;
    const QRegularExpressionMatch m = casilla.match(error.sTexto);
    // A text that names no box leaves the answer at 0, and so does a number too large for an int,
    // which toInt turns into 0.
    return m.hasMatch() ? m.captured(1).toInt() : error.nCasilla;
}

// The word is the button's own, beside its picture, with its access key.
void PrepararBoton(QPushButton& boton, const QPixmap& imagen, const QString& sTexto)
{
    boton.setIcon(imagen);
    boton.setIconSize(imagen.size());
    boton.setText(sTexto);
}

} // namespace

CErroresDlg::CErroresDlg(QWidget* parent)
    : QDialog(parent)
    , m_linea1(QStringLiteral("Su declaración es incorrecta o no está completamente"))
    , m_linea2(QStringLiteral("rellena por los motivos expresados en la lista"))
    , m_leyendaErrores(QStringLiteral("Errores"))
    , m_leyendaAvisos(QStringLiteral("Avisos"))
{
    const CPlantillaDialogo plantilla(*this, IDD, kTitulo, 320, 205);
    plantilla.Colocar(m_linea1, 0, 7, 7, 240, 9);
    plantilla.Colocar(m_linea2, 0, 7, 17, 240, 9);
    plantilla.ColocarImagen(m_imagenErrores, IDC_LEYENDA_ERRORES, ImagenErrorGrave(), 255, 6);
    plantilla.Colocar(m_leyendaErrores, 0, 270, 7, 40, 9);
    plantilla.ColocarImagen(m_imagenAvisos, IDC_LEYENDA_AVISOS, ImagenAviso(), 255, 17);
    plantilla.Colocar(m_leyendaAvisos, 0, 270, 18, 40, 9);
    plantilla.Colocar(m_rejilla, IDC_REJILLA, 7, 31, 306, 100);
    plantilla.Colocar(m_texto, IDC_TEXTO, 7, 136, 306, 36);
    plantilla.Colocar(m_btnRevisar, IDC_REVISAR, 90, 178, 60, 20);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 170, 178, 60, 20);

    m_rejilla.setIconSize(ImagenErrorGrave().size());
    m_texto.setReadOnly(true);
    m_texto.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PrepararBoton(m_btnRevisar, ImagenRevisar(), QStringLiteral("&Revisar"));
    PrepararBoton(m_btnCancelar, ImagenCancelar(), QStringLiteral("&Cancelar"));
    InicializarRejilla(0);

    connect(&m_rejilla, &CListaGrid::SelChange, this, &CErroresDlg::OnSelChangeGrid);
    connect(&m_rejilla, &CListaGrid::DblClick, this, &CErroresDlg::OnDblClickGrid);
    connect(&m_btnRevisar, &QPushButton::clicked, this, &CErroresDlg::OnDblClickGrid);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CErroresDlg::reject);

    setModal(false);
    if (parent) {
        // The corner is worked out in the parent's coordinates and then mapped to the screen,
        // where a top-level window is placed: a parent 1000 wide and a dialog 600 wide give an
        // offset of 200.
        const QPoint esquina((parent->width() - width()) / 2, (parent->height() - height()) / 2);
        move(parent->mapToGlobal(esquina));
    }
}

void CErroresDlg::NombrarDeclaracion(const QString& sCodigo)
{
    setWindowTitle(sCodigo.isEmpty() ? kTitulo : kTitulo + QStringLiteral(" - Declaración ") + sCodigo);
}

void CErroresDlg::InicializarRejilla(int nErrores)
{
    m_rejilla.Clear();
    m_rejilla.SetCols(2);
    // The header takes one row: 3 findings make 4 rows, and 0 still make 2, the header and a blank
    // one.
    m_rejilla.SetRows(nErrores > 0 ? nErrores + 1 : 2);
    m_rejilla.SetColWidth(0, kAnchoMarca);
    m_rejilla.SetColWidth(1, kAnchoTexto);
    m_rejilla.SetTextMatrix(0, 1, QStringLiteral("Descripción del Error"));
}

bool CErroresDlg::ElementoEnLista(const QList<CTesalDoc::stError>& aLista, const CTesalDoc::stError& entrada)
{
    // sTipo is left out: findings that differ in severity alone count as one, and the first in the
    // list gives the mark shown.
    return std::any_of(aLista.cbegin(), aLista.cend(),
                       [&](const CTesalDoc::stError& e) {
                           return e.sCodigo == entrada.sCodigo && e.nPagina == entrada.nPagina &&
                                  e.nCasilla == entrada.nCasilla && e.sTexto == entrada.sTexto;
                       });
}

void CErroresDlg::MostrarErrores(const QList<CTesalDoc::stError>& aErrores)
{
    // Emptied before the early return too, so a declaration without findings leaves none of the
    // last ones to pick.
    m_aErrores.clear();
    if (aErrores.isEmpty()) {
        hide();
        MostrarMensaje(CargarTexto(IDS_NO_HAY_ERRORES), MB_OK | MB_ICONINFORMATION);
        const QString sClave = CargarTexto(IDS_MOSTRAR_INFO_VALIDACION);
        // The order of the tests matters: the notice opens only when the preference is not "0",
        // and "0" is written only when the notice returns IDOK.
        if (LeerPreferencia(sClave) != kAvisoDesactivado && CPasosASeguirDlg().DoModal() == IDOK)
            EscribirPreferencia(kAvisoDesactivado, sClave);
        return;
    }

    for (const CTesalDoc::stError& error : aErrores) {
        if (!ElementoEnLista(m_aErrores, error))
            m_aErrores.append(error);
    }
    InicializarRejilla(int(m_aErrores.size()));
    for (int r = 1; r <= m_aErrores.size(); ++r) {
        const CTesalDoc::stError& error = m_aErrores.at(r - 1);
        m_rejilla.SetCellPicture(r, 0, error.sTipo == kTipoAviso ? ImagenAviso() : ImagenErrorGrave());
        m_rejilla.SetTextMatrix(r, 1, error.sTexto);
    }
    m_texto.clear();
    m_rejilla.SetRow(1);
    // Called directly, so the text box is filled whether or not SetRow sends SelChange.
    OnSelChangeGrid();
    show();
}

void CErroresDlg::OnSelChangeGrid()
{
    const int nFila = m_rejilla.GetRow();
    m_texto.setPlainText(nFila == 0 ? QString() : m_rejilla.GetTextMatrix(nFila, 1));
}

void CErroresDlg::OnDblClickGrid()
{
    const int nFila = m_rejilla.GetRow();
    hide();
    // Row 0 is the header, and the blank row of an empty grid lies past the list; either would
    // index outside m_aErrores.
    if (nFila == 0 || nFila > m_aErrores.size())
        return;
    // A copy: the host's slot may fill the list anew.
    const CTesalDoc::stError error = m_aErrores.at(nFila - 1);
    emit IrACasilla(error.nPagina, CasillaRevision(error));
}

void CErroresDlg::reject()
{
    // QDialog::reject is not called, so no result is set and neither rejected nor finished is
    // emitted.
    hide();
}
