/*
 * Checks the static text controls and the font functions, from the text spacing and background
 * band to the font chosen for a key, a face name or a height. The parameterised suites run one
 * body over a table of cases, so a new key or face needs only a new row. Families are read through
 * QFontInfo, which reports the font actually resolved, so the Liberation fonts must be installed
 * where the tests run.
 */
#include "controlesprueba.h"
#include "view/controles/statictrans.h"
#include "view/fuentes.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace {

TEST_F(CControlesTest, EstaticoEspaciadoYBandaOpcional)
{
    auto* estatico = new CStaticTrans(&m_ventana);
    // One blank follows each character, the last included, so "12" is shown as "1 2 ".
    // ObtenerCadena gives the text back without them.
    estatico->m_nEspacios = 1;
    estatico->FijarCadena("12");
    EXPECT_EQ(estatico->text(), "1 2 ");
    EXPECT_EQ(estatico->ObtenerCadena(), "12");

    estatico->setGeometry(10, 10, 200, 30);
    estatico->show();
    const QPoint enBanda(150, 15);
    estatico->setEnabled(false);
    EXPECT_EQ(Pixel(enBanda), QColor(255, 235, 235));
    estatico->m_bDibujarBanda = false;
    // The flag is a plain field and setting it repaints nothing, so the update has to be
    // requested.
    estatico->update();
    EXPECT_EQ(Pixel(enBanda), kColorPagina);
}

// The height is the full line height in pixels that QFontMetrics reports, not a point size.
struct CasoFuenteClave
{
    const char* clave;
    int alto;
    bool negrita;
    bool cursiva;
    QRgb color;
};

// GoogleTest finds this overload by argument type and uses it to name the case in failure
// messages.
void PrintTo(const CasoFuenteClave& caso, std::ostream* os)
{
    *os << '"' << caso.clave << '"';
}

class FuentePorClaveTest : public ::testing::TestWithParam<CasoFuenteClave>
{
};

TEST_P(FuentePorClaveTest, FuenteYColor)
{
    const CasoFuenteClave& caso = GetParam();
    CStaticTransBold titulo;
    titulo.Cambiar_Fuente(QString::fromLatin1(caso.clave));
    const QFont fuente = titulo.font();
    EXPECT_EQ(QFontInfo(fuente).family(), "Liberation Sans");
    EXPECT_EQ(fuente.bold(), caso.negrita);
    EXPECT_EQ(fuente.italic(), caso.cursiva);
    EXPECT_NEAR(QFontMetrics(fuente).height(), caso.alto, 1);
    EXPECT_EQ(titulo.palette().color(QPalette::WindowText), QColor(caso.color));
}

INSTANTIATE_TEST_SUITE_P(
    Claves, FuentePorClaveTest,
    ::testing::Values(CasoFuenteClave{"LPD_TEXTO", 10, false, true, qRgb(0x35, 0x39, 0x92)},
                      CasoFuenteClave{"LPD_TEXTO_039P1", 8, false, true, qRgb(0x35, 0x39, 0x92)},
                      CasoFuenteClave{"LPD_TEXTO_A65P1", 8, false, true, qRgb(0x35, 0x39, 0x92)},
                      CasoFuenteClave{"LPD_TEXTO_670A1", 8, false, true, qRgb(0x35, 0x39, 0x92)},
                      CasoFuenteClave{"PDF_Titulo_1", 14, true, false, qRgb(0, 0, 0)},
                      CasoFuenteClave{"PDF_Titulo_2", 14, true, false, qRgb(0, 0, 0)},
                      CasoFuenteClave{"", 14, true, false, qRgb(0, 0, 0)},
                      // Keys are compared exactly.
                      CasoFuenteClave{"lpd_texto", 14, true, false, qRgb(0, 0, 0)}));

TEST(CStaticTransBoldTest, FuenteNulaNoCambiaNada)
{
    CStaticTransBold titulo;
    // Starts from a face the key cases never give, so a reset to their font would show up below.
    titulo.Cambiar_Fuente(12, 700, "Courier New");
    const QFont antes = titulo.font();
    EXPECT_EQ(QFontInfo(antes).family(), "Liberation Mono");
    // The cast picks the pointer overload among the several forms of Cambiar_Fuente.
    titulo.Cambiar_Fuente(static_cast<const QFont*>(nullptr));
    EXPECT_EQ(titulo.font(), antes);
}

struct CasoCara
{
    const char* windows;
    const char* libre;
};

void PrintTo(const CasoCara& caso, std::ostream* os)
{
    *os << caso.windows;
}

class CaraFuenteTest : public ::testing::TestWithParam<CasoCara>
{
};

TEST_P(CaraFuenteTest, CaraLibreInstalada)
{
    const CasoCara& caso = GetParam();
    // The first check covers the name mapping alone; the second also fails if the mapped font is
    // not installed.
    EXPECT_EQ(CaraFuente(caso.windows), caso.libre);
    EXPECT_EQ(QFontInfo(CrearFuente(caso.windows, -12)).family(), caso.libre);
}

// Face names match whatever their letter case, unlike the keys above.
INSTANTIATE_TEST_SUITE_P(Caras, CaraFuenteTest,
                         ::testing::Values(CasoCara{"Arial", "Liberation Sans"},
                                           CasoCara{"MS Sans Serif", "Liberation Sans"},
                                           CasoCara{"ms sans serif", "Liberation Sans"},
                                           CasoCara{"Courier New", "Liberation Mono"},
                                           CasoCara{"Myriad Web Pro", "Liberation Sans"}));

TEST(CrearFuenteTest, AltoYPesoComoLaEstructuraDeWindows)
{
    EXPECT_EQ(CrearFuente("Arial", -12).pixelSize(), 12) << "negative: the characters' height";
    EXPECT_NEAR(QFontMetrics(CrearFuente("Arial", 20)).height(), 20, 1) << "positive: the cell";
    // Height 0 leaves the default size alone. pixelSize() is -1 on both sides when that size is
    // held in points.
    EXPECT_EQ(CrearFuente("Arial", 0).pixelSize(), QFont("Liberation Sans").pixelSize());
    // Weight 0 asks for no particular weight and gives the normal one.
    EXPECT_EQ(CrearFuente("Arial", 10, 0).weight(), QFont::Normal);
    EXPECT_EQ(CrearFuente("Arial", 10, 700).weight(), QFont::Bold);
}

} // namespace
