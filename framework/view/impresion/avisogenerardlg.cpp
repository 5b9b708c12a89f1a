/*
 * Draws the icon of the generate command and shows it in a small modal notice beside the text. The
 * constructor lays out the other controls through CPlantillaDialogo first, because the icon's
 * place is worked out from the geometry the second line received. MostrarAvisoGenerar ignores the
 * result, so every way of closing the notice counts the same.
 */
#include "view/impresion/avisogenerardlg.h"

#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kLadoImagen = 16;

} // namespace

QPixmap ImagenGenerar()
{
    // A form sheet with a green tick: the declaration made valid.
    QPixmap imagen(kLadoImagen, kLadoImagen);
    // A new QPixmap has undefined contents, so it must be cleared before painting.
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath hoja;
    hoja.moveTo(2.5, 0.5);
    hoja.lineTo(9.5, 0.5);
    hoja.lineTo(13.5, 4.5);
    hoja.lineTo(13.5, 15.5);
    hoja.lineTo(2.5, 15.5);
    hoja.closeSubpath();
    p.setPen(QColor(96, 96, 96));
    p.setBrush(Qt::white);
    p.drawPath(hoja);
    // These two lines turn the cut corner of the outline into a folded one.
    p.drawLine(QPointF(9.5, 0.5), QPointF(9.5, 4.5));
    p.drawLine(QPointF(9.5, 4.5), QPointF(13.5, 4.5));
    p.setPen(QColor(160, 160, 160));
    for (int y = 4; y <= 7; y += 3)
        p.drawLine(4, y, 8, y);

    QPen verde(QColor(0, 140, 0), 2.2);
    verde.setCapStyle(Qt::RoundCap);
    verde.setJoinStyle(Qt::RoundJoin);
    p.setPen(verde);
    // The tick deliberately crosses the sheet's right edge at 13.5; with half the pen's width,
    // 1.1, its tip reaches 15.6 and still fits the 16 pixels.
    p.drawPolyline(QPolygonF({QPointF(5, 11), QPointF(7.5, 13.5), QPointF(14.5, 6.5)}));
    return imagen;
}

CAvisoGenerarDlg::CAvisoGenerarDlg(QWidget* parent)
    : QDialog(parent)
    , m_linea1(QStringLiteral("Imprimir los ejemplares válidos para el pago y presentación exige "
                              "\"generar\" previamente la"))
    , m_linea2(QStringLiteral("declaración, mediante el correspondiente icono del menú:"))
    , m_btnAceptar(QStringLiteral("OK"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Plorin"), 355, 65);
    plantilla.ColocarIcono(m_icono, 7, 7);
    plantilla.Colocar(m_linea1, 0, 38, 10, 310, 9);
    plantilla.Colocar(m_linea2, 0, 38, 22, 220, 9);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 152, 44, 50, 14);

    // The picture follows the second line's text, wherever the font ends it.
    const QPixmap imagen = ImagenGenerar();
    // The picture is not placed through the template, so its parent, name and geometry are set by
    // hand. As a member it is destroyed before the QDialog base, and so leaves the list of
    // children before that base deletes what remains in it.
    m_imagen.setParent(this);
    m_imagen.setObjectName(QString::number(IDC_IMAGEN_GENERAR));
    m_imagen.setPixmap(imagen);
    const QRect linea = m_linea2.geometry();
    // With the line at x 60 and 300 pixels of text, the picture starts at 364.
    m_imagen.setGeometry(linea.x() + m_linea2.fontMetrics().horizontalAdvance(m_linea2.text()) + 4,
                         linea.center().y() - imagen.height() / 2, imagen.width(), imagen.height());

    m_btnAceptar.setDefault(true);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CAvisoGenerarDlg::accept);
}

void CAvisoGenerarDlg::accept()
{
    done(IDOK);
}

void CAvisoGenerarDlg::reject()
{
    done(IDCANCEL);
}

void MostrarAvisoGenerar(QWidget* parent)
{
    CAvisoGenerarDlg(parent).DoModal();
}
