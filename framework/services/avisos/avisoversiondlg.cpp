/*
 * Builds and runs the modal notice about the program version. The mode picks the message and the
 * icon once, in the constructor, and nothing changes them afterwards. The link button opens the
 * download page and leaves the dialog running, while the other ways out pass through done() with
 * IDOK or IDCANCEL. MostrarAvisoVersion wraps construction and the modal loop in one call for code
 * that knows no widgets.
 */
#include "services/avisos/avisoversiondlg.h"

#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "services/navegador.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {

constexpr int kLadoIcono = 32;
constexpr int kLadoEnlace = 40;

// A mode other than the two known ones gives an empty text; the constructor then marks both icons
// as hidden too.
QString MensajeDelModo(int nModo)
{
    switch (nModo) {
    case AVISO_VERSION_NUEVA:
        return QStringLiteral("Existe una versión más actualizada del plorin. Si lo desea "
                              "puede descargar esta nueva versión a través del siguiente enlace:");
    case AVISO_VERSION_NO_VIGENTE:
        return QStringLiteral("La versión del plorin que está utilizando ya no se "
                              "encuentra vigente. Por favor, descárguese la última versión del "
                              "plorin a través del siguiente enlace:");
    default:
        return QString();
    }
}

// The link's picture: a white arrow going down into a tray on a blue disc.
// The style derives the pressed, focused and disabled looks from it.
QPixmap ImagenDescarga()
{
    QPixmap imagen(kLadoEnlace, kLadoEnlace);
    // A new pixmap holds undefined pixels, so it is cleared first; the corners outside the disc
    // stay see-through.
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x5f, 0xb0));
    p.drawEllipse(1, 1, kLadoEnlace - 2, kLadoEnlace - 2);

    QPainterPath flecha;
    // The arrow is symmetrical about x = 20, the middle of the 40-pixel square: the shaft runs
    // from 17 to 23 and the head from 12 to 28. These points are fixed numbers and do not follow
    // kLadoEnlace.
    flecha.moveTo(17, 8);
    flecha.lineTo(23, 8);
    flecha.lineTo(23, 18);
    flecha.lineTo(28, 18);
    flecha.lineTo(20, 27);
    flecha.lineTo(12, 18);
    flecha.lineTo(17, 18);
    flecha.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(flecha);
    p.drawRect(11, 30, 18, 3);
    return imagen;
}

QPixmap IconoEstandar(const QWidget& w, QStyle::StandardPixmap icono)
{
    return w.style()->standardIcon(icono, nullptr, &w).pixmap(kLadoIcono, kLadoIcono);
}

} // namespace

CAvisoVersionDlg::CAvisoVersionDlg(int nModo)
    : QDialog(nullptr)
    , m_texto(QStringLiteral("La instalación de una versión actualizada del plorin Tarko\n"
                             "en la misma ubicación que la versión anterior, no supone la pérdida de\n"
                             "los datos de intervinientes y autoliquidaciones guardados previamente."))
    , m_strMensaje(MensajeDelModo(nModo))
    , m_nModo(nModo)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("Plorin"));
    m_iconoNoVigente.setObjectName(QString::number(IDC_ICONO_NO_VIGENTE));
    m_iconoNueva.setObjectName(QString::number(IDC_ICONO_NUEVA));
    m_btnEnlace.setObjectName(QString::number(IDC_ENLACE));
    m_btnAceptar.setObjectName(QString::number(IDC_ACEPTAR));
    m_mensaje.setObjectName(QString::number(IDC_MENSAJE));

    m_iconoNoVigente.setPixmap(IconoEstandar(*this, QStyle::SP_MessageBoxWarning));
    m_iconoNueva.setPixmap(IconoEstandar(*this, QStyle::SP_MessageBoxInformation));
    m_iconoNueva.setVisible(nModo == AVISO_VERSION_NUEVA);
    m_iconoNoVigente.setVisible(nModo == AVISO_VERSION_NO_VIGENTE);

    m_mensaje.setReadOnly(true);
    m_mensaje.setPlainText(m_strMensaje);
    m_mensaje.setFixedHeight(m_mensaje.fontMetrics().lineSpacing() * 4);

    m_btnEnlace.setIcon(ImagenDescarga());
    m_btnEnlace.setIconSize(QSize(kLadoEnlace, kLadoEnlace));
    // Push buttons in a dialog are auto-default, so with the focus here Enter would press the
    // link. Turning that off keeps Enter for "Aceptar".
    m_btnEnlace.setAutoDefault(false);
    // sizeHint() depends on the icon size, so it is read after that has been set.
    m_btnEnlace.setFixedSize(m_btnEnlace.sizeHint());

    m_btnAceptar.setText(QStringLiteral("Aceptar"));
    m_btnAceptar.setDefault(true);

    // Both icons share one place; only the mode's own is visible.
    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(&m_iconoNoVigente, 0, 0, Qt::AlignTop);
    rejilla->addWidget(&m_iconoNueva, 0, 0, Qt::AlignTop);
    rejilla->addWidget(&m_mensaje, 0, 1);
    rejilla->addWidget(&m_btnEnlace, 1, 1, Qt::AlignHCenter);
    rejilla->addWidget(&m_texto, 2, 0, 1, 2);
    rejilla->addWidget(&m_btnAceptar, 3, 0, 1, 2, Qt::AlignHCenter);
    rejilla->setSizeConstraint(QLayout::SetFixedSize);

    connect(&m_btnEnlace, &QPushButton::clicked, this, &CAvisoVersionDlg::OnEnlace);
    connect(&m_btnAceptar, &QPushButton::clicked, this, [this] { done(IDOK); });
}

// Escape and the close box come through here; ending with done(IDCANCEL) makes exec() return that
// number instead of 0.
void CAvisoVersionDlg::reject()
{
    done(IDCANCEL);
}

void CAvisoVersionDlg::OnEnlace()
{
    AbrirParametroEnNavegador(CONST_MMURLDOWN);
}

// The temporary dialog lives until the end of the full expression, that is, until DoModal() has
// returned.
int MostrarAvisoVersion(int nModo)
{
    return CAvisoVersionDlg(nModo).DoModal();
}
