/*
 * Checks how the scroll page's buttons paint and change state, on the window of the shared
 * fixture. The check box is judged by the pixels of a grab of the whole window, with and without
 * the focus; options and check boxes by isChecked after clicks and keys; the picture button by the
 * picture it reports for each state.
 */
#include "controlesprueba.h"
#include "view/controles/botonscroll.h"

namespace {

const QColor kMarco(0x60, 0x60, 0x60);

// Looks for one pixel of the frame's colour in columns x0 to x1 - 1, so a dotted line counts as
// well as a solid one.
bool FilaConMarco(const QImage& imagen, int y, int x0, int x1)
{
    for (int x = x0; x < x1; ++x) {
        if (imagen.pixelColor(x, y) == kMarco)
            return true;
    }
    return false;
}

TEST_F(CControlesTest, CasillaSobreLaPaginaConMarcoDeFoco)
{
    auto* casilla = new CScrollButton(&m_ventana);
    casilla->setGeometry(20, 20, 120, 24);
    casilla->show();
    EXPECT_EQ(Pixel({130, 32}), kColorPagina) << "no background of its own";

    Enfocar(casilla);
    const QImage conFoco = m_ventana.grab().toImage();
    // The button covers rows 20 to 43 (20 + 24 - 1), so these are its first and last.
    EXPECT_TRUE(FilaConMarco(conFoco, 20, 20, 140));
    EXPECT_TRUE(FilaConMarco(conFoco, 43, 20, 140));

    Salir();
    const QImage sinFoco = m_ventana.grab().toImage();
    EXPECT_FALSE(FilaConMarco(sinFoco, 20, 20, 140));
    EXPECT_EQ(sinFoco.pixelColor(130, 20), kColorPagina);
}

TEST_F(CControlesTest, CasillasYBotonesDeOpcion)
{
    auto* casilla = new CScrollButton(&m_ventana);
    auto* si = new CScrollButton(&m_ventana, CScrollButton::Tipo::Opcion);
    auto* no = new CScrollButton(&m_ventana, CScrollButton::Tipo::Opcion);
    m_ventana.show();

    casilla->click();
    EXPECT_TRUE(casilla->isChecked());
    casilla->click();
    EXPECT_FALSE(casilla->isChecked());

    // The two options share a parent, and choosing one releases the other.
    si->click();
    no->click();
    EXPECT_FALSE(si->isChecked());
    EXPECT_TRUE(no->isChecked());
    no->click();
    EXPECT_TRUE(no->isChecked()) << "a chosen option stays chosen";

    Enfocar(casilla);
    PulsarTecla(casilla, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_TRUE(casilla->isChecked());
}

QPixmap Imagen(const QColor& color, QSize tamano = QSize(16, 12))
{
    QPixmap imagen(tamano);
    imagen.fill(color);
    return imagen;
}

TEST_F(CControlesTest, BotonDeImagenSegunSuEstado)
{
    auto* boton = new CScrollBitmapButton(&m_ventana);
    EXPECT_FALSE(boton->LoadBitmaps(QPixmap(), Imagen(Qt::blue)));
    // The pictures go in the order normal, pressed, focused, disabled. The normal one has its own
    // size, which shows below that SizeToContent follows it.
    ASSERT_TRUE(boton->LoadBitmaps(Imagen(Qt::red, QSize(30, 20)), Imagen(Qt::blue), Imagen(Qt::yellow),
                                   Imagen(Qt::gray)));
    boton->SizeToContent();
    EXPECT_EQ(boton->size(), QSize(30, 20));
    boton->show();
    const auto color = [&] { return boton->ImagenActual().toImage().pixelColor(0, 0); };

    EXPECT_EQ(color(), QColor(Qt::red));
    Enfocar(boton);
    EXPECT_EQ(color(), QColor(Qt::yellow));
    // The button still has the focus here, so pressed wins over focused.
    boton->setDown(true);
    EXPECT_EQ(color(), QColor(Qt::blue));
    boton->setDown(false);
    Salir();
    boton->setEnabled(false);
    EXPECT_EQ(color(), QColor(Qt::gray));

    // A missing picture falls back to the normal one.
    boton->LoadBitmaps(Imagen(Qt::red));
    EXPECT_EQ(color(), QColor(Qt::red));
    boton->setEnabled(true);
    Enfocar(boton);
    EXPECT_EQ(color(), QColor(Qt::red));
}

} // namespace
