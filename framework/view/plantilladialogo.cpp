/*
 * Converts positions in dialog units to pixels, places controls at them, and later widens controls
 * whose text is cut short. The constructor sets the dialog's font, derives the two base units from
 * it and fixes the size; the placing methods go through Rect with those units and shift the result
 * by the parent's origin. A second constructor reuses the units for a part of the dialog. The
 * constructor also hangs one event filter on the dialog, which measures its controls with
 * AnchoTexto and AltoTexto once it is visible.
 */
#include "view/plantilladialogo.h"

#include "view/fuentes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLadoIcono = 32;
// Marks a dialog whose texts are fitted already.
constexpr char kPropiedadAjuste[] = "ajusteTextos";

// Grows the controls whose text does not fit, once the dialog shows and as
// their texts change, each pass after the event that asked for it.
class CAjusteTextos : public QObject
{
public:
    // The dialog is also the parent, so it deletes this object and the reference kept here does
    // not outlive it.
    explicit CAjusteTextos(QDialog& dialogo)
        : QObject(&dialogo)
        , m_dialogo(dialogo)
    {
        dialogo.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        // A burst of layout requests queues a single pass. Requests before the dialog is visible
        // are ignored, as the Show event asks for a pass itself.
        if (objeto == &m_dialogo && !m_bPendiente
            && (e->type() == QEvent::Show || (e->type() == QEvent::LayoutRequest && m_dialogo.isVisible()))) {
            m_bPendiente = true;
            QMetaObject::invokeMethod(this, [this] { Ajustar(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Ajustar()
    {
        // Cleared before the pass, so that a layout request raised by the changes below can queue
        // another one.
        m_bPendiente = false;
        // The search is recursive, so controls inside a part of the dialog are fitted too, each
        // within its own parent.
        for (QWidget* pControl : m_dialogo.findChildren<QWidget*>())
            if (pControl->isVisibleTo(&m_dialogo) && !pControl->isWindow())
                Ensanchar(*pControl);
    }

    // A label as tall as two lines or more breaks its text into lines, as
    // the template's statics did, when that way it fits.
    static bool Partir(QLabel& etiqueta)
    {
        const QRect hueco = etiqueta.contentsRect();
        if (hueco.height() < 2 * etiqueta.fontMetrics().height()
            || CPlantillaDialogo::AltoTexto(etiqueta, etiqueta.text(), hueco.width()) > hueco.height())
            return false;
        // From here on AnchoTexto gives 0 for this label, so later passes leave it alone.
        etiqueta.setWordWrap(true);
        return true;
    }

    // The room beside the control, toward where its text runs, that no
    // other control of its parent takes.
    static void Ensanchar(QWidget& control)
    {
        const int nAncho = CPlantillaDialogo::AnchoTexto(control);
        QWidget* pPadre = control.parentWidget();
        if (nAncho <= control.width() || !pPadre)
            return;
        auto* pEtiqueta = qobject_cast<QLabel*>(&control);
        // AltoTexto measures plain text, so a label with rich text skips the line breaking and can
        // only be widened.
        if (pEtiqueta && pEtiqueta->textFormat() != Qt::RichText && !Qt::mightBeRichText(pEtiqueta->text())
            && Partir(*pEtiqueta))
            return;
        const bool bIzquierda = pEtiqueta && (pEtiqueta->alignment() & Qt::AlignRight);
        const QRect actual = control.geometry();
        // The limit of growth in the parent's coordinates: the first free column when growing
        // left, one past the last free column when growing right.
        int nDesde = bIzquierda ? 0 : pPadre->width();
        for (const QObject* pHijo : pPadre->children()) {
            const auto* pOtro = qobject_cast<const QWidget*>(pHijo);
            if (!pOtro || pOtro == &control || pOtro->isWindow() || !pOtro->isVisibleTo(pPadre))
                continue;
            QRect otro = pOtro->geometry();
            // The exact class is compared because QLabel and other controls derive from QFrame,
            // and a cast would take them for frames.
            const bool bMarco =
                qobject_cast<const QGroupBox*>(pOtro) || pOtro->metaObject() == &QFrame::staticMetaObject;
            if (bMarco && otro.contains(actual)) {
                // Inside the frame round it, clear of its line.
                otro = otro.marginsRemoved(pOtro->contentsMargins());
                nDesde = bIzquierda ? std::max(nDesde, otro.left()) : std::min(nDesde, otro.right() + 1);
                continue;
            }
            if (otro.bottom() < actual.top() || otro.top() > actual.bottom())
                continue;
            // A neighbour that already overlaps the control sideways is on neither side and sets
            // no limit.
            if (bIzquierda && otro.right() < actual.left())
                nDesde = std::max(nDesde, otro.right() + 1);
            else if (!bIzquierda && otro.left() > actual.right())
                nDesde = std::min(nDesde, otro.left());
        }
        // Growing right, a control at 10 that needs 80 with a neighbour at 75 ends at min(90, 75)
        // - 1 = 74, so it gets 65 pixels. Growing left keeps the right edge instead.
        QRect nuevo = actual;
        if (bIzquierda)
            nuevo.setLeft(std::max(actual.right() + 1 - nAncho, nDesde));
        else
            nuevo.setRight(std::min(actual.left() + nAncho, nDesde) - 1);
        // A limit that falls inside the control would shrink it; its geometry then stays as it
        // was.
        if (nuevo.width() > actual.width())
            control.setGeometry(nuevo);
    }

    QDialog& m_dialogo;
    bool m_bPendiente = false;
};

} // namespace

int CPlantillaDialogo::AltoTexto(const QLabel& etiqueta, const QString& sTexto, int nAncho)
{
    const QFontMetrics m(etiqueta.font());
    const QRect texto = m.boundingRect(QRect(0, 0, nAncho > 0 ? nAncho : QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                       nAncho > 0 ? Qt::TextWordWrap : 0, sTexto);
    // A word longer than the width does not fit however many lines.
    if (nAncho > 0 && texto.width() > nAncho)
        return QWIDGETSIZE_MAX;
    // A text of n lines is n heights and n - 1 leadings tall, so one more leading makes it n line
    // spacings. With height 13 and leading 3, two lines measure 29: (29 + 3) / 16 = 2, and the
    // result is 26.
    const int nLineas = std::max(1, int(std::lround(double(texto.height() + m.leading()) / m.lineSpacing())));
    return nLineas * m.height();
}

int CPlantillaDialogo::AnchoTexto(const QWidget& control)
{
    // An empty label or one with a picture also gives 0, which Ensanchar takes as nothing to
    // widen.
    if (const auto* pEtiqueta = qobject_cast<const QLabel*>(&control))
        return pEtiqueta->text().isEmpty() || pEtiqueta->wordWrap() || !pEtiqueta->pixmap().isNull()
                   ? 0
                   : pEtiqueta->sizeHint().width();
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control))
        return control.sizeHint().width();
    return 0;
}

CPlantillaDialogo::CPlantillaDialogo(QDialog& dialogo, int nIdd, const QString& sTitulo, int nAncho, int nAlto)
    : m_padre(dialogo)
{
    // 8 points on the 96-dot screens the templates were drawn for.
    dialogo.setFont(CrearFuente(QStringLiteral("MS Sans Serif"), -11));
    // The font must be set before this line, since both base units are measured from it.
    const QFontMetrics fm(dialogo.font());
    const QString alfabeto = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The rounded mean width of the 52 letters: 338 pixels give 338 / 26 = 13, and (13 + 1) / 2 =
    // 7.
    m_nBaseX = (fm.horizontalAdvance(alfabeto) / 26 + 1) / 2;
    m_nBaseY = fm.height();

    dialogo.setObjectName(QString::number(nIdd));
    dialogo.setWindowTitle(sTitulo);
    dialogo.setFixedSize(Rect(0, 0, nAncho, nAlto).size());
    // A second template built on the same dialog finds the mark and adds no second filter.
    if (!dialogo.property(kPropiedadAjuste).toBool()) {
        dialogo.setProperty(kPropiedadAjuste, true);
        new CAjusteTextos(dialogo);
    }
}

// The part must have its final position by now, as its corner is read once. Origins add up: a part
// at (20, 30) inside one whose origin is (5, 5) gets (25, 35).
CPlantillaDialogo::CPlantillaDialogo(const CPlantillaDialogo& plantilla, QWidget& parte)
    : m_padre(parte)
    , m_origen(parte.geometry().topLeft() + plantilla.m_origen)
    , m_nBaseX(plantilla.m_nBaseX)
    , m_nBaseY(plantilla.m_nBaseY)
{
}

QRect CPlantillaDialogo::Rect(int x, int y, int nAncho, int nAlto) const
{
    // Each term is cut to whole pixels by itself. With a base width of 6, x = 5 and width 5 give 7
    // + 7 = 14, while a control at x = 10 starts at 15.
    return QRect(x * m_nBaseX / 4, y * m_nBaseY / 8, nAncho * m_nBaseX / 4, nAlto * m_nBaseY / 8);
}

void CPlantillaDialogo::Colocar(QWidget& control, int nId, int x, int y, int nAncho, int nAlto) const
{
    // setParent hides the control, so one placed in a dialog already on show needs its own show().
    control.setParent(&m_padre);
    if (nId != 0)
        control.setObjectName(QString::number(nId));
    control.setGeometry(Rect(x, y, nAncho, nAlto).translated(-m_origen));
}

void CPlantillaDialogo::ColocarRotulo(QLabel& etiqueta, const QString& sTexto, int x, int y, int nAncho) const
{
    etiqueta.setText(sTexto);
    Colocar(etiqueta, 0, x, y + 2, nAncho, 8);
}

void CPlantillaDialogo::ColocarBoton(QAbstractButton& boton, int nId, const QString& sTexto, int x, int y,
                                     int nAncho) const
{
    boton.setText(sTexto);
    Colocar(boton, nId, x, y, nAncho, 14);
}

void CPlantillaDialogo::ColocarCampo(QLabel& etiqueta, const QString& sRotulo, QWidget& control, int nId, int x,
                                     int y, int nAnchoRotulo, int nAncho) const
{
    ColocarRotulo(etiqueta, sRotulo, x, y, nAnchoRotulo);
    // The field starts 2 units after the label: with x = 7 and a label 40 wide it stands at 49.
    Colocar(control, nId, x + nAnchoRotulo + 2, y, nAncho, 12);
}

void CPlantillaDialogo::ColocarImagen(QLabel& imagen, int nId, const QPixmap& pixmap, int x, int y) const
{
    imagen.setParent(&m_padre);
    if (nId != 0)
        imagen.setObjectName(QString::number(nId));
    imagen.setPixmap(pixmap);
    // Only the position is in dialog units. The size allows for the pixel ratio: 64 x 64 pixels at
    // ratio 2 take 32 x 32.
    imagen.setGeometry(QRect(Rect(x, y, 0, 0).topLeft() - m_origen, pixmap.deviceIndependentSize().toSize()));
}

void CPlantillaDialogo::ColocarIcono(QLabel& icono, int x, int y, QStyle::StandardPixmap tipo) const
{
    ColocarImagen(icono, 0, m_padre.style()->standardIcon(tipo, nullptr, &m_padre).pixmap(kLadoIcono, kLadoIcono),
                  x, y);
}
