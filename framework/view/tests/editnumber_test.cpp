/*
 * Checks the whole-number edit CEditNumber and the decimal edit CEditDecNumber, with a comma for
 * decimals and full stops for thousands. Two tables of keystrokes, run by one shared template,
 * cover which keys are let through. The remaining tests follow a number through its changes of
 * form: plain while the edit has the focus, with separators once it is left, and read back through
 * GetInt or GetDouble. Those that depend on focus use the window of the fixture, with Enfocar and
 * Salir to enter and leave the edit.
 */
#include "controlesprueba.h"
#include "view/controles/editnumber.h"

#include <QGuiApplication>

#include <cmath>

namespace {

// Keys to type, text they must leave and number of beeps, one for each key refused.
struct CasoFiltro
{
    const char* teclas;
    const char* texto;
    int pitidos;
};

void PrintTo(const CasoFiltro& caso, std::ostream* os)
{
    *os << caso.teclas;
}

// Keys typed into a fresh edit of each kind: what is left, how many beeps.
template <class TEdit>
class FiltroTest : public CControlesTest, public ::testing::WithParamInterface<CasoFiltro>
{
protected:
    // Shared by both edits. The edit is new in each case, so neither earlier text nor a selection
    // can affect the result.
    void Comprobar()
    {
        const CasoFiltro& caso = GetParam();
        auto* edit = new TEdit(&m_ventana);
        edit->show();
        Enfocar(edit);
        Teclear(edit, QString::fromUtf8(caso.teclas));
        EXPECT_EQ(edit->text(), QString::fromUtf8(caso.texto));
        EXPECT_EQ(s_nPitidos, caso.pitidos);
    }
};

using FiltroEnteroTest = FiltroTest<CEditNumber>;
using FiltroDecimalTest = FiltroTest<CEditDecNumber>;

TEST_P(FiltroEnteroTest, SoloCifras)
{
    Comprobar();
}

// In "-1.5," the sign, the full stop and the comma are each refused, leaving 15 and three beeps.
// Enter and backspace are silent; the paste key beeps and adds nothing.
INSTANTIATE_TEST_SUITE_P(Casos, FiltroEnteroTest,
                         ::testing::Values(CasoFiltro{"1203", "1203", 0}, CasoFiltro{"12a3", "123", 1},
                                           CasoFiltro{"-1.5,", "15", 3}, CasoFiltro{"12{BS}3", "13", 0},
                                           CasoFiltro{"12{ENTER}", "12", 0}, CasoFiltro{"1{^V}", "1", 1},
                                           CasoFiltro{"1 ", "1", 1}));

TEST_P(FiltroDecimalTest, CifrasYUnaComa)
{
    Comprobar();
}

// The limit is on each side of the comma: an eleventh integer digit is refused, yet after ten a
// comma and two decimals still fit. Deleting one makes room for another.
INSTANTIATE_TEST_SUITE_P(
    Casos, FiltroDecimalTest,
    ::testing::Values(CasoFiltro{"1234,5", "1234,5", 0},
                      // The full stop types the decimal comma.
                      CasoFiltro{"12.5", "12,5", 0}, CasoFiltro{"1,2,3", "1,23", 1},
                      CasoFiltro{"1,2.3", "1,23", 1}, CasoFiltro{"-5", "5", 1}, CasoFiltro{"a5", "5", 1},
                      CasoFiltro{"5{ENTER}", "5", 0}, CasoFiltro{"5{^V}", "5", 1},
                      // Ten integer digits leave room only for the two decimals.
                      CasoFiltro{"12345678901", "1234567890", 1},
                      CasoFiltro{"1234567890,123", "1234567890,12", 1},
                      CasoFiltro{"1234567890{BS}9", "1234567899", 0}));

TEST_F(CControlesTest, ComaSobreUnaComaSeleccionada)
{
    auto* edit = new CEditDecNumber(&m_ventana);
    edit->show();
    Enfocar(edit);
    edit->setText("12,34");
    // The selection is the comma itself, so typing one replaces it and there is still a single
    // comma.
    edit->setSelection(2, 1);
    Teclear(edit, ",");
    EXPECT_EQ(edit->text(), "12,34");
    EXPECT_EQ(s_nPitidos, 0);

    // Now the comma lies outside the selection. The key is refused and the selected figure is not
    // lost.
    edit->setSelection(0, 1);
    Teclear(edit, ",");
    EXPECT_EQ(edit->text(), "12,34");
    EXPECT_EQ(s_nPitidos, 1);
}

TEST_F(CControlesTest, LaSeleccionSeReemplazaAunqueNoQuepanMasCifras)
{
    auto* edit = new CEditDecNumber(&m_ventana);
    edit->show();
    Enfocar(edit);
    edit->setText("1234567890");
    edit->setSelection(0, 3);
    // The limit is checked on what would be left: ten figures less three, plus one, makes eight.
    Teclear(edit, "9");
    EXPECT_EQ(edit->text(), "94567890");
    EXPECT_EQ(s_nPitidos, 0);
}

TEST_F(CControlesTest, DecimalSeMuestraConSeparadoresFueraDeEdicion)
{
    auto* edit = new CEditDecNumber(&m_ventana);
    edit->show();
    Enfocar(edit);
    EXPECT_TRUE(edit->m_bModoEdicion);
    Teclear(edit, "1234,5");
    Salir();
    EXPECT_EQ(edit->text(), "1.234,50");
    EXPECT_FALSE(edit->m_bModoEdicion);

    Enfocar(edit);
    // Coming back removes the full stops but keeps the two decimals added on leaving.
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");
    EXPECT_DOUBLE_EQ(edit->GetDouble(), 1234.5);
}

TEST_F(CControlesTest, DecimalVacioSigueVacio)
{
    auto* edit = new CEditDecNumber(&m_ventana);
    edit->show();
    Enfocar(edit);
    Salir();
    // Leaving must not turn an empty edit into 0,00, although it reads as zero.
    EXPECT_EQ(edit->text(), "");
    EXPECT_DOUBLE_EQ(edit->GetDouble(), 0.0);
    EXPECT_TRUE(m_app.m_mensajes.isEmpty());
}

TEST(CEditDecNumberTest, SetDoubleYNegativos)
{
    CEditDecNumber edit;
    edit.SetDouble(-1234.5);
    // A minus is refused when typed but accepted from code.
    EXPECT_EQ(edit.text(), "-1.234,50");
    EXPECT_DOUBLE_EQ(edit.GetDouble(), -1234.5);
    edit.m_nDecimales = 0;
    edit.SetDouble(1234567.5);
    // With no decimals the value is rounded, 1234567.5 to 1234568, and no comma is shown.
    EXPECT_EQ(edit.text(), "1.234.568");
}

// Ten figures and two decimals, then the comma taken out: twelve integer
// figures the edit cannot be left with.
TEST_F(CControlesTest, NumeroTecleadoDemasiadoLargoNoDejaSalir)
{
    auto* edit = new CEditDecNumber(&m_ventana);
    edit->m_bEnRejilla = true;
    CContadorSenal perdido(edit, &CEditTrans::FocoPerdidoEnRejilla);
    edit->show();
    Enfocar(edit);
    // After "12" the two {LEFT} put the cursor just behind the comma, and {BS} joins both parts
    // into twelve figures.
    Teclear(edit, "1234567890,12{LEFT}{LEFT}{BS}");
    ASSERT_EQ(edit->text(), "123456789012");
    Salir();
    // Lets queued events run before looking at the message and the focus.
    QApplication::processEvents();

    EXPECT_EQ(edit->text(), "");
    ASSERT_EQ(m_app.m_mensajes.size(), 1);
    EXPECT_EQ(m_app.m_mensajes[0].texto, "El número introducido no es válido\no es demasiado grande.");
    EXPECT_EQ(m_app.m_mensajes[0].tipo, unsigned(MB_OK | MB_ICONERROR));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(perdido.count(), 0) << "the grid must not store the cell";
}

// A stored box or a computed amount longer than the edit takes is no typing
// of the user's: read, visited and left, it stays as it was given.
TEST_F(CControlesTest, NumeroDadoDemasiadoLargoSeQuedaComoSeDio)
{
    auto* edit = new CEditDecNumber(&m_ventana);
    edit->show();
    edit->setText("99.999.999.999,99");
    // Eleven integer digits against the ten the edit takes. The text is marked as given, which
    // spares it the error and the reformatting.
    EXPECT_TRUE(edit->ValorDadoLargo());
    EXPECT_DOUBLE_EQ(edit->GetDouble(), 99999999999.99);
    Enfocar(edit);
    EXPECT_EQ(edit->selectedText(), "99.999.999.999,99");
    Salir();
    EXPECT_EQ(edit->text(), "99.999.999.999,99");
    EXPECT_DOUBLE_EQ(edit->GetDouble(), 99999999999.99);

    // Figures beyond what a double holds are not rewritten either.
    edit->setText("123.456.789.012.345.678,90");
    Enfocar(edit);
    Salir();
    EXPECT_EQ(edit->text(), "123.456.789.012.345.678,90");
    EXPECT_TRUE(m_app.m_mensajes.isEmpty());

    // Typed over, it is the user's number again, held to the limit.
    Enfocar(edit);
    // Entering the edit selected the whole text, so one key replaces it and clears the mark.
    Teclear(edit, "1");
    EXPECT_FALSE(edit->ValorDadoLargo());
    Salir();
    EXPECT_EQ(edit->text(), "1,00");
}

TEST(CEditDecNumberTest, SetDoubleDeUnNumeroDemasiadoLargo)
{
    // Declared before the edit so that it is there to record messages during the whole life of the
    // edit.
    CAppGrabadora app;
    CEditDecNumber edit;
    edit.SetDouble(1234567890123.0);
    EXPECT_EQ(edit.text(), "1.234.567.890.123,00");
    EXPECT_DOUBLE_EQ(edit.GetDouble(), 1234567890123.0);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST(CEditDecNumberTest, CabeEnEditDecimal)
{
    // The arguments are the text, the total of digits and the decimals among them, so 12 and 2
    // leave ten for the integer part. An empty text fits.
    EXPECT_TRUE(CabeEnEditDecimal(QString(), 12, 2));
    EXPECT_TRUE(CabeEnEditDecimal(QStringLiteral("9.999.999.999,99"), 12, 2));
    EXPECT_FALSE(CabeEnEditDecimal(QStringLiteral("99.999.999.999,99"), 12, 2));
    // Counted at the edit's decimals, as it shows the number.
    EXPECT_TRUE(CabeEnEditDecimal(QStringLiteral("1,2345"), 5, 4));
    // Five digits with four decimals leave one for the integer part, and 12 needs two.
    EXPECT_FALSE(CabeEnEditDecimal(QStringLiteral("12,3456"), 5, 4));
    EXPECT_FALSE(CabeEnEditDecimal(QStringLiteral("-9.999.999.999,99"), 11, 2));
}

TEST_F(CControlesTest, PrecisionTotalGuardaElValorSinRedondear)
{
    auto* edit = new CEditDecNumber(&m_ventana);
    edit->m_bPrecisionTotal = true;
    edit->show();
    edit->SetDouble(1.0 / 3.0);
    EXPECT_EQ(edit->text(), "0,33");
    EXPECT_EQ(edit->m_strTextoMostrado, "0,33");
    // The value comes from the full stored text, not from the 0,33 on show.
    EXPECT_DOUBLE_EQ(edit->GetDouble(), 1.0 / 3.0);

    Enfocar(edit);
    // Entering the edit swaps the rounded text for the stored one. Just the start is compared,
    // leaving the number of decimals open.
    EXPECT_TRUE(edit->text().startsWith("0,33333333333333331"));
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_DOUBLE_EQ(edit->GetDouble(), 1.0 / 3.0);

    // The text is selected, so {BS} empties it before the new number is typed.
    Teclear(edit, "{BS}2,123456789");
    Salir();
    EXPECT_EQ(edit->text(), "2,12");
    EXPECT_EQ(edit->m_strTextoGuardado, "2,123456789");
    EXPECT_DOUBLE_EQ(edit->GetDouble(), 2.123456789);
}

TEST(CEditDecNumberTest, PrecisionTotalQuitaLosCerosFinales)
{
    CEditDecNumber edit;
    edit.m_bPrecisionTotal = true;
    edit.SetDouble(100);
    // The trailing zeros go but the comma stays, even with no decimals left.
    EXPECT_EQ(edit.m_strTextoGuardado, "100,");
    EXPECT_EQ(edit.m_strTextoMostrado, "100,00");
    EXPECT_EQ(edit.text(), "100,00");
    edit.SetDouble(1234.25);
    EXPECT_EQ(edit.m_strTextoGuardado, "1.234,25");
}

TEST(CEditDecNumberTest, SetsDouble)
{
    CEditDecNumber completo;
    completo.m_bPrecisionTotal = true;
    completo.SetDouble(5);
    completo.setText("ventana");
    // With full precision it returns the text stored before, "5,", and replaces both the stored
    // and the shown strings without touching the window.
    EXPECT_EQ(completo.SetsDouble("1234,567"), "5,");
    EXPECT_EQ(completo.m_strTextoGuardado, "1234,567");
    EXPECT_EQ(completo.m_strTextoMostrado, "1.234,57");
    EXPECT_EQ(completo.text(), "ventana") << "the window text stays";

    CEditDecNumber normal;
    normal.setText("1234,5");
    // Without full precision the window text is rewritten only when the number differs: 1234,5 and
    // 1.234,50 are equal, so it stays as typed.
    EXPECT_EQ(normal.SetsDouble("1.234,50"), "");
    EXPECT_EQ(normal.text(), "1234,5") << "already that number";
    normal.SetsDouble("7,00");
    EXPECT_EQ(normal.text(), "7,00");
}

TEST_F(CControlesTest, EnteroConSeparadorDeMiles)
{
    auto* edit = new CEditNumber(&m_ventana);
    edit->m_bSeparadorMiles = true;
    edit->show();
    edit->SetInt(1234567);
    EXPECT_EQ(edit->text(), "1.234.567");
    EXPECT_EQ(edit->GetInt(), 1234567);

    Enfocar(edit);
    EXPECT_EQ(edit->text(), "1234567");
    EXPECT_EQ(edit->selectedText(), "1234567");
    // The number was selected on entering, so 89 replaces it.
    Teclear(edit, "89");
    Salir();
    EXPECT_EQ(edit->text(), "89");

    edit->clear();
    Enfocar(edit);
    Salir();
    EXPECT_EQ(edit->text(), "0") << "an empty edit with separators shows 0 once left";
}

TEST(CEditNumberTest, GetIntYSetInt)
{
    CEditNumber edit;
    EXPECT_EQ(edit.GetInt(), 0);
    edit.setText("1.234");
    // The full stop is read as a thousands separator, not as a decimal point.
    EXPECT_EQ(edit.GetInt(), 1234);
    edit.setText("abc");
    EXPECT_EQ(edit.GetInt(), 0);
    edit.setText("99999999999");
    // A number too large for an int stops at the maximum instead of wrapping round.
    EXPECT_EQ(edit.GetInt(), INT_MAX);
    edit.SetInt(-1234);
    EXPECT_EQ(edit.text(), "-1234");
}

TEST_F(CControlesTest, DecimalEnRejillaFormateaAntesDeGuardar)
{
    auto* edit = new CEditDecNumber(&m_ventana);
    edit->m_bEnRejilla = true;
    QString alGuardar;
    // Plays the part of the grid: accepting with Enter takes the focus away from the edit.
    QObject::connect(edit, &CEditTrans::AceptadoEnRejilla, [this] { Salir(); });
    QObject::connect(edit, &CEditTrans::FocoPerdidoEnRejilla, [&] { alGuardar = edit->text(); });
    edit->show();
    Enfocar(edit);
    Teclear(edit, "1500,5{ENTER}");
    // The text must already be formatted when FocoPerdidoEnRejilla is emitted, since a grid reads
    // it then; otherwise it would store 1500,5.
    EXPECT_EQ(alGuardar, "1.500,50");
}

} // namespace
