/*
 * Asks whether a vehicle is national or foreign and keeps the answer as an origin code.
 * ElegirOrigen runs when the dialog is shown and on each click of a radio button, and keeps the
 * flag, the button and the code in step, so accept has nothing left to read. reject goes back to
 * the code given to the constructor. The help button gets four pictures painted at run time and
 * opens the help for the model and version.
 */
#include "dialogs/filing/origenvehiculodlg.h"

#include "foundation/tesalapp.h"
#include "view/pagina/tesalview.h"
#include "view/plantilladialogo.h"

#include <QPainter>

namespace {

const QString kOrigenNacional = QStringLiteral("ES");
const QString kOrigenExtranjero = QStringLiteral("XX");
constexpr int kLadoAyuda = 20;

// The help button's pictures, drawn here: a question mark on a round face.
QPixmap ImagenAyuda(int nId)
{
    const bool bPulsado = nId == COrigenVehiculoDlg::IDB_AYUDA_PULSADO;
    const bool bInhabilitado = nId == COrigenVehiculoDlg::IDB_AYUDA_INHABILITADO;
    QPixmap imagen(kLadoAyuda, kLadoAyuda);
    // A new pixmap has undefined contents, and the corners outside the circle are never painted.
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QColor cara = bInhabilitado ? QColor(190, 190, 190) : bPulsado ? QColor(0, 60, 140) : QColor(0, 90, 200);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(cara);
    // The circle spans 1 to 19 of the 20 pixels; the pressed one moves by one to 2 to 20, which
    // still fits and makes the button seem to sink.
    const QRectF circulo = QRectF(1, 1, kLadoAyuda - 2, kLadoAyuda - 2).translated(bPulsado ? 1 : 0, bPulsado ? 1 : 0);
    pintor.drawEllipse(circulo);
    pintor.setPen(Qt::white);
    QFont fuente = pintor.font();
    fuente.setBold(true);
    // 20 * 3 / 4 = 15 pixels; a pixel size keeps the sign in proportion to the picture whatever
    // the screen's resolution.
    fuente.setPixelSize(kLadoAyuda * 3 / 4);
    pintor.setFont(fuente);
    pintor.drawText(circulo, Qt::AlignCenter, QStringLiteral("?"));
    if (nId == COrigenVehiculoDlg::IDB_AYUDA_FOCO) {
        pintor.setPen(QPen(Qt::black, 1, Qt::DotLine));
        pintor.setBrush(Qt::NoBrush);
        // The half pixel centres the one-pixel line on the outermost pixels, from 0.5 to 19.5, so
        // none of it is cut off.
        pintor.drawRect(QRectF(0.5, 0.5, kLadoAyuda - 1, kLadoAyuda - 1));
    }
    return imagen;
}

} // namespace

// The origin is kept twice, as the current value and as the one reject restores. A code other than
// "ES", an empty one included, counts as foreign.
COrigenVehiculoDlg::COrigenVehiculoDlg(const QString& sModelo, const QString& sVersion, const QString& sOrigen,
                                       QWidget* parent)
    : CDialogoModal(parent)
    , m_strModelo(sModelo)
    , m_strVersion(sVersion)
    , m_strOrigen(sOrigen)
    , m_strOrigenDefecto(sOrigen)
    , m_bNacional(sOrigen == kOrigenNacional)
    , m_lblTexto(QStringLiteral("Seleccione el tipo de declaración que desea dar de alta"))
    , m_radNacional(QStringLiteral("Vehículo nacional"))
    , m_radExtranjero(QStringLiteral("Vehiculo extranjero"))
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QString(), 241, 107);
    plantilla.Colocar(m_marco, 0, 7, 4, 227, 72);
    plantilla.Colocar(m_btnAyuda, IDC_AYUDA, 14, 14, 14, 14);
    plantilla.Colocar(m_lblTexto, IDC_TEXTO, 36, 17, 190, 8);
    plantilla.Colocar(m_radNacional, IDC_NACIONAL, 36, 36, 120, 10);
    plantilla.Colocar(m_radExtranjero, IDC_EXTRANJERO, 36, 54, 120, 10);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 121, 84, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 177, 84, 50, 14);

    m_grupoOrigen.addButton(&m_radNacional);
    m_grupoOrigen.addButton(&m_radExtranjero);
    m_btnAceptar.setDefault(true);
    // clicked is not emitted by setChecked, so ElegirOrigen can tick the button without being
    // called again.
    connect(&m_radNacional, &QRadioButton::clicked, this, [this] { ElegirOrigen(true); });
    connect(&m_radExtranjero, &QRadioButton::clicked, this, [this] { ElegirOrigen(false); });
    connect(&m_btnAyuda, &QAbstractButton::clicked, this, &COrigenVehiculoDlg::OnAyuda);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &COrigenVehiculoDlg::accept);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &COrigenVehiculoDlg::reject);
}

void COrigenVehiculoDlg::OnShowWindow()
{
    // Also settles the code: a dialog opened with neither "ES" nor "XX" holds "XX" from here on,
    // unless it is cancelled.
    ElegirOrigen(m_bNacional);
    m_btnAyuda.LoadBitmaps(ImagenAyuda(IDB_AYUDA), ImagenAyuda(IDB_AYUDA_PULSADO), ImagenAyuda(IDB_AYUDA_FOCO),
                           ImagenAyuda(IDB_AYUDA_INHABILITADO));
    m_btnAyuda.SizeToContent();
    setWindowTitle(QStringLiteral("Modelo ") + m_strModelo + QStringLiteral(", versión ") + m_strVersion);
}

void COrigenVehiculoDlg::ElegirOrigen(bool bNacional)
{
    m_bNacional = bNacional;
    (bNacional ? m_radNacional : m_radExtranjero).setChecked(true);
    m_strOrigen = bNacional ? kOrigenNacional : kOrigenExtranjero;
}

void COrigenVehiculoDlg::OnAyuda()
{
    CTesalView::AbrirAyudaBloque(m_strModelo + m_strVersion, QStringLiteral("1"),
                                 QStringLiteral("CaracteristicasTecnicas"));
}

// The last click has already stored the origin, so only the result is given.
void COrigenVehiculoDlg::accept()
{
    done(IDOK);
}

// Restores the code and the flag before the base class closes the dialog. The radio buttons are
// not touched; OnShowWindow sets them from the flag if the dialog is shown again.
void COrigenVehiculoDlg::reject()
{
    m_strOrigen = m_strOrigenDefecto;
    m_bNacional = m_strOrigen == kOrigenNacional;
    CDialogoModal::reject();
}
