/*
 * Checks that a page control which takes the focus out of sight scrolls its view until it shows.
 * Each test runs once per control class through a factory, places the control at page coordinates,
 * focuses it and reads the scroll bars. The page is larger than the view, so the bars reach 770 -
 * 400 = 370 across and 1125 - 600 = 525 down.
 */
#include "controlesprueba.h"
#include "view/controles/botonscroll.h"
#include "view/controles/editnumber.h"
#include "view/controles/edittrans.h"
#include "view/controles/fecha.h"

#include <QScrollArea>
#include <QScrollBar>

#include <functional>

namespace {

struct FabricaControl
{
    const char* nombre;
    // Makes the control as a child of the widget given, which then owns it.
    std::function<QWidget*(QWidget*)> crear;
};

void PrintTo(const FabricaControl& fabrica, std::ostream* os)
{
    *os << fabrica.nombre;
}

// A 770 x 1125 page in a view whose visible area is 400 x 600.
class DesplazarVistaTest : public CControlesTest, public ::testing::WithParamInterface<FabricaControl>
{
protected:
    void SetUp() override
    {
        CControlesTest::SetUp();
        m_vista = new QScrollArea(&m_ventana);
        m_vista->setFrameShape(QFrame::NoFrame);
        m_vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_vista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_vista->setGeometry(0, 0, 400, 600);
        m_pagina = new QWidget;
        m_pagina->resize(770, 1125);
        m_vista->setWidget(m_pagina);
        m_vista->show();
        // Lets pending layout events run, so that the scroll ranges are settled before a test
        // reads or sets them.
        QApplication::processEvents();
    }

    QWidget* Colocar(QWidget* padre, int x, int y)
    {
        QWidget* control = GetParam().crear(padre);
        control->setGeometry(x, y, 60, 20);
        control->show();
        return control;
    }
    int X() const { return m_vista->horizontalScrollBar()->value(); }
    int Y() const { return m_vista->verticalScrollBar()->value(); }

    QScrollArea* m_vista = nullptr;
    QWidget* m_pagina = nullptr;
};

TEST_P(DesplazarVistaTest, BajoLoVisibleBajaLaPagina)
{
    Enfocar(Colocar(m_pagina, 10, 650));
    // The control's top lands at 650 - 150 = 500 in the view, 100 above the lower edge.
    EXPECT_EQ(Y(), 150);
    EXPECT_EQ(X(), 0);
}

TEST_P(DesplazarVistaTest, ALaDerechaDeLoVisibleHastaElLimite)
{
    Enfocar(Colocar(m_pagina, 500, 10));
    // The control's left lands at 500 - 300 = 200, the middle of the view.
    EXPECT_EQ(X(), 300);
    Salir();
    // Back to the left edge, so the second control is also out of sight when it gets the focus.
    m_vista->horizontalScrollBar()->setValue(0);
    Enfocar(Colocar(m_pagina, 700, 10));
    EXPECT_EQ(X(), 370) << "the view stops at the right edge of the page";
}

TEST_P(DesplazarVistaTest, SobreLoVisibleSubeConMargen)
{
    m_vista->verticalScrollBar()->setValue(500);
    Enfocar(Colocar(m_pagina, 10, 300));
    // The control ends 300 - 200 = 100 below the top of the view.
    EXPECT_EQ(Y(), 200);
}

TEST_P(DesplazarVistaTest, VisibleNoDesplaza)
{
    // The view now shows rows 100 to 699, and the control takes 650 to 669, so nothing has to
    // move.
    m_vista->verticalScrollBar()->setValue(100);
    Enfocar(Colocar(m_pagina, 10, 650));
    EXPECT_EQ(Y(), 100);
}

TEST_P(DesplazarVistaTest, FueraDeUnaPaginaNoDesplazaNada)
{
    // The control's parent is this group and not the page itself. Although it lies below the
    // visible area, the view stays where it is.
    auto* grupo = new QWidget(m_pagina);
    grupo->setGeometry(0, 0, 770, 1125);
    grupo->show();
    Enfocar(Colocar(grupo, 10, 650));
    EXPECT_EQ(Y(), 0);
}

template <class TControl>
FabricaControl Fabrica(const char* nombre)
{
    return {nombre, [](QWidget* padre) -> QWidget* { return new TControl(padre); }};
}

INSTANTIATE_TEST_SUITE_P(
    Controles, DesplazarVistaTest,
    ::testing::Values(Fabrica<CEditTrans>("CEditTrans"), Fabrica<CEditNumber>("CEditNumber"),
                      Fabrica<CEditDecNumber>("CEditDecNumber"),
                      Fabrica<CDateTimeFixFormatCtrl>("CDateTimeFixFormatCtrl"),
                      Fabrica<CDateTimeOptCtrl>("CDateTimeOptCtrl"), Fabrica<CScrollDateTime>("CScrollDateTime"),
                      Fabrica<CScrollButton>("CScrollButton"), Fabrica<CScrollBitmapButton>("CScrollBitmapButton")));

} // namespace
