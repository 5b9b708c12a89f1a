#include "view/plantilladialogo.h"

#include "view/fuentes.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>

namespace {

constexpr int kLadoIcono = 32;

} // namespace

CPlantillaDialogo::CPlantillaDialogo(QDialog& dialogo, int nIdd, const QString& sTitulo, int nAncho, int nAlto)
    : m_dialogo(dialogo)
{
    // 8 points on the 96-dot screens the templates were drawn for.
    dialogo.setFont(CrearFuente(QStringLiteral("MS Sans Serif"), -11));
    const QFontMetrics fm(dialogo.font());
    const QString alfabeto = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_nBaseX = (fm.horizontalAdvance(alfabeto) / 26 + 1) / 2;
    m_nBaseY = fm.height();

    dialogo.setObjectName(QString::number(nIdd));
    dialogo.setWindowTitle(sTitulo);
    dialogo.setFixedSize(Rect(0, 0, nAncho, nAlto).size());
}

QRect CPlantillaDialogo::Rect(int x, int y, int nAncho, int nAlto) const
{
    return QRect(x * m_nBaseX / 4, y * m_nBaseY / 8, nAncho * m_nBaseX / 4, nAlto * m_nBaseY / 8);
}

void CPlantillaDialogo::Colocar(QWidget& control, int nId, int x, int y, int nAncho, int nAlto) const
{
    control.setParent(&m_dialogo);
    if (nId != 0)
        control.setObjectName(QString::number(nId));
    control.setGeometry(Rect(x, y, nAncho, nAlto));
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
    Colocar(control, nId, x + nAnchoRotulo + 2, y, nAncho, 12);
}

void CPlantillaDialogo::ColocarImagen(QLabel& imagen, int nId, const QPixmap& pixmap, int x, int y) const
{
    imagen.setParent(&m_dialogo);
    if (nId != 0)
        imagen.setObjectName(QString::number(nId));
    imagen.setPixmap(pixmap);
    imagen.setGeometry(QRect(Rect(x, y, 0, 0).topLeft(), pixmap.deviceIndependentSize().toSize()));
}

void CPlantillaDialogo::ColocarIcono(QLabel& icono, int x, int y, QStyle::StandardPixmap tipo) const
{
    ColocarImagen(icono, 0, m_dialogo.style()->standardIcon(tipo, nullptr, &m_dialogo).pixmap(kLadoIcono, kLadoIcono),
                  x, y);
}
