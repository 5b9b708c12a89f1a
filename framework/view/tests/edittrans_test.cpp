/*
 * Checks CEditTrans, a line edit that can keep a run of blanks after each character: first the
 * text it stores and gives back, then how it answers keys, focus changes and colour settings. The
 * string cases work on an edit without a window, while the tests with keys, focus or painting
 * place theirs inside the fixture's m_ventana. The typing tests set the spacing members before
 * they fill, show and focus the edit, so that the spacing is in force when the keys arrive. The
 * painting tests read single pixels and compare them with the page colour, a palette colour or the
 * colour just set.
 */
#include "controlesprueba.h"
#include "view/controles/edittrans.h"

namespace {

// One value stored through FijarCadena: mostrado is the text the edit then holds, gaps included,
// and leido what ObtenerCadena gives back.
struct CasoCadena
{
    const char* texto;
    int espacios;
    // Index, in the unspaced value, of the character followed by half the gap; -1 for none. With
    // espacios 2 and medioHueco 1, ABCD keeps one blank after B and two after A, C and D.
    int medioHueco;
    const char* mostrado;
    const char* leido;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoCadena; without it a failed case would be printed as raw bytes.
void PrintTo(const CasoCadena& caso, std::ostream* os)
{
    *os << '"' << caso.texto << "\" x" << caso.espacios;
}

class FijarCadenaTest : public ::testing::TestWithParam<CasoCadena>
{
};

// The gap follows the last character too, and a blank of the value gets a gap like any other
// character: DE LA with one space holds three blanks in a row, E's gap, the value's own blank and
// that blank's gap. Reading back has to drop the gaps and keep the blank.
TEST_P(FijarCadenaTest, EspaciaYLeeSinEspacios)
{
    const CasoCadena& caso = GetParam();
    CEditTrans edit;
    edit.m_nEspacios = caso.espacios;
    edit.m_nMedioHueco = caso.medioHueco;
    // The literals are UTF-8, where Ñ takes two bytes; converting first makes the gaps fall
    // between characters, not bytes.
    edit.FijarCadena(QString::fromUtf8(caso.texto));
    EXPECT_EQ(edit.text(), QString::fromUtf8(caso.mostrado));
    EXPECT_EQ(edit.ObtenerCadena(), QString::fromUtf8(caso.leido));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FijarCadenaTest,
    ::testing::Values(CasoCadena{"ABC", 2, -1, "A  B  C  ", "ABC"},
                      CasoCadena{"ABC", 0, -1, "ABC", "ABC"},
                      // A blank of the value itself comes back.
                      CasoCadena{"DOS PALABRAS", 0, -1, "DOS PALABRAS", "DOS PALABRAS"},
                      CasoCadena{"DE LA", 1, -1, "D E   L A ", "DE LA"},
                      CasoCadena{"ABCD", 2, 1, "A  B C  D  ", "ABCD"},
                      CasoCadena{"", 3, -1, "", ""},
                      CasoCadena{"ÑÚ", 1, -1, "Ñ Ú ", "ÑÚ"}));

// Typing into a spaced edit: start text and caret, keys, resulting text,
// caret and selection.
struct CasoTecleo
{
    int espacios;
    int medioHueco;
    const char* inicial;
    // Caret positions count the blanks: in "A  B  " position 3 stands before B and 6 at the end.
    int cursor;
    // Names in braces stand for keys, such as {BS} for Backspace or {S-LEFT} for Shift and Left;
    // the rest is typed as it is.
    const char* teclas;
    const char* texto;
    int cursorFinal;
    const char* seleccion;
};

void PrintTo(const CasoTecleo& caso, std::ostream* os)
{
    *os << '"' << caso.inicial << "\" + " << caso.teclas;
}

// WithParamInterface adds just the parameter. TestWithParam would bring a second ::testing::Test
// base beside the one of CControlesTest.
class TecleoEspaciadoTest : public CControlesTest, public ::testing::WithParamInterface<CasoTecleo>
{
};

TEST_P(TecleoEspaciadoTest, CaracterConSusEspacios)
{
    const CasoTecleo& caso = GetParam();
    auto* edit = new CEditTrans(&m_ventana);
    edit->m_nEspacios = caso.espacios;
    edit->m_nMedioHueco = caso.medioHueco;
    edit->setText(QString::fromUtf8(caso.inicial));
    edit->show();
    Enfocar(edit);
    // Set after the focus, so that a caret or selection left by focusing does not decide where the
    // keys act.
    edit->setCursorPosition(caso.cursor);
    Teclear(edit, QString::fromUtf8(caso.teclas));
    EXPECT_EQ(edit->text(), QString::fromUtf8(caso.texto));
    EXPECT_EQ(edit->cursorPosition(), caso.cursorFinal);
    EXPECT_EQ(edit->selectedText(), QString::fromUtf8(caso.seleccion));
}

// A character and its gap move and go as one unit: Backspace at 6 in "A  B  " removes three
// positions and leaves the caret at 3. With the half gap after index 0 the first unit is two long,
// so Left from 2 lands on 0. Deleting that unit leaves B with its two blanks, although B is now at
// index 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, TecleoEspaciadoTest,
    ::testing::Values(CasoTecleo{2, -1, "", 0, "AB", "A  B  ", 6, ""},
                      CasoTecleo{2, -1, "A  B  ", 6, "{BS}", "A  ", 3, ""},
                      CasoTecleo{2, -1, "A  B  ", 6, "{LEFT}", "A  B  ", 3, ""},
                      CasoTecleo{2, -1, "A  B  ", 3, "{DEL}", "A  ", 3, ""},
                      CasoTecleo{2, -1, "A  B  ", 0, "{RIGHT}", "A  B  ", 3, ""},
                      CasoTecleo{2, -1, "A  B  ", 6, "{UP}", "A  B  ", 3, ""},
                      CasoTecleo{2, -1, "A  B  ", 0, "{DOWN}{DOWN}", "A  B  ", 6, ""},
                      CasoTecleo{2, -1, "A  B  ", 6, "{S-LEFT}", "A  B  ", 3, "B  "},
                      CasoTecleo{2, -1, "A  C  ", 3, "B", "A  B  C  ", 6, ""},
                      CasoTecleo{0, -1, "", 0, "A B{BS}C", "A C", 3, ""},
                      // Half a gap after the character at index 0.
                      CasoTecleo{2, 0, "", 0, "AB", "A B  ", 5, ""},
                      CasoTecleo{2, 0, "A B  ", 2, "{LEFT}", "A B  ", 0, ""},
                      CasoTecleo{2, 0, "A B  ", 2, "{BS}", "B  ", 0, ""},
                      CasoTecleo{2, 0, "A B  ", 0, "{DEL}", "B  ", 0, ""},
                      // A typed blank is a character of its own: the half gap after index 1 follows it.
                      CasoTecleo{2, 1, "", 0, "A BC", "A    B  C  ", 11, ""},
                      CasoTecleo{2, 1, "A    B  C  ", 8, "{LEFT}{LEFT}", "A    B  C  ", 3, ""}));

TEST_F(CControlesTest, ElLimiteDeTextoAcotaLosEspacios)
{
    auto* edit = new CEditTrans(&m_ventana);
    edit->m_nEspacios = 2;
    // Blanks count towards the limit: A and its gap take three places, B the fourth, and neither
    // B's gap nor C finds room.
    edit->setMaxLength(4);
    edit->show();
    Enfocar(edit);
    Teclear(edit, "ABC");
    EXPECT_EQ(edit->text(), "A  B");
}

TEST_F(CControlesTest, SoloLecturaOInhabilitadoNoCambiaConTeclas)
{
    auto* lectura = new CEditTrans(&m_ventana);
    lectura->m_nEspacios = 1;
    lectura->setText("A B ");
    lectura->setReadOnly(true);
    auto* inhabilitado = new CEditTrans(&m_ventana);
    inhabilitado->setText("X");
    inhabilitado->setEnabled(false);
    m_ventana.show();
    Enfocar(lectura);
    // With the caret at the end, Backspace would have something to delete if the edit were not
    // read-only.
    lectura->end(false);
    Teclear(lectura, "Z{BS}{DEL}");
    Teclear(inhabilitado, "Z{BS}");
    EXPECT_EQ(lectura->text(), "A B ");
    EXPECT_EQ(inhabilitado->text(), "X");
}

// In a grid, Enter and Tab each emit AceptadoEnRejilla and leave text and focus alone, hence the
// count of 2. Esc emits CanceladoEnRejilla, empties the edit and hides it.
TEST_F(CControlesTest, EnRejillaEscVaciaYOcultaEnterYTabAceptan)
{
    auto* edit = new CEditTrans(&m_ventana);
    edit->m_bEnRejilla = true;
    edit->show();
    CContadorSenal aceptado(edit, &CEditTrans::AceptadoEnRejilla);
    CContadorSenal cancelado(edit, &CEditTrans::CanceladoEnRejilla);
    CContadorSenal perdido(edit, &CEditTrans::FocoPerdidoEnRejilla);
    Enfocar(edit);

    Teclear(edit, "AB{ENTER}{TAB}");
    EXPECT_EQ(edit->text(), "AB");
    EXPECT_EQ(aceptado.count(), 2);
    EXPECT_TRUE(edit->hasFocus()) << "Tab stays with a grid editor";

    Teclear(edit, "{ESC}");
    EXPECT_EQ(cancelado.count(), 1);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_FALSE(edit->isVisible());
    EXPECT_GE(perdido.count(), 1) << "hiding the editor takes its focus";
}

// With m_bEnRejilla left at its default, Tab is ordinary focus movement and neither grid signal is
// emitted, not even for the focus lost.
TEST_F(CControlesTest, FueraDeRejillaTabMueveElFoco)
{
    auto* edit = new CEditTrans(&m_ventana);
    CContadorSenal aceptado(edit, &CEditTrans::AceptadoEnRejilla);
    CContadorSenal perdido(edit, &CEditTrans::FocoPerdidoEnRejilla);
    edit->show();
    Enfocar(edit);
    Teclear(edit, "{TAB}");
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(aceptado.count(), 0);
    EXPECT_EQ(perdido.count(), 0);
}

TEST_F(CControlesTest, EnRejillaPerderElFocoAvisa)
{
    auto* edit = new CEditTrans(&m_ventana);
    edit->m_bEnRejilla = true;
    edit->show();
    CContadorSenal perdido(edit, &CEditTrans::FocoPerdidoEnRejilla);
    Enfocar(edit);
    Salir();
    EXPECT_EQ(perdido.count(), 1);
}

// The page shows through a transparent edit; a disabled one shows the pale
// red band over its first rows only.
TEST_F(CControlesTest, TransparenteConBandaAlInhabilitar)
{
    // The edit covers rows 10 to 39 of the window, so the two points below fall on its rows 5 and
    // 25: one inside the band of a disabled edit, the other beneath it. The frame is off to keep
    // its drawing out of the samples.
    auto* edit = new CEditTrans(&m_ventana);
    edit->setFrame(false);
    edit->setGeometry(10, 10, 200, 30);
    edit->show();
    const QPoint enBanda(110, 15);
    const QPoint bajoBanda(110, 35);
    EXPECT_EQ(Pixel(enBanda), kColorPagina);

    edit->setEnabled(false);
    EXPECT_EQ(Pixel(enBanda), QColor(255, 235, 235));
    EXPECT_EQ(Pixel(bajoBanda), kColorPagina);

    edit->setEnabled(true);
    EXPECT_EQ(Pixel(enBanda), kColorPagina);

    // While the user types, the text sits on the window colour.
    Enfocar(edit);
    EXPECT_EQ(Pixel(bajoBanda), QApplication::palette().color(QPalette::Base));
    Salir();
    EXPECT_EQ(Pixel(bajoBanda), kColorPagina);
}

TEST_F(CControlesTest, FondoDeColorYFondoSolido)
{
    auto* edit = new CEditTrans(&m_ventana);
    edit->setFrame(false);
    edit->setGeometry(10, 10, 200, 30);
    edit->show();
    const QPoint punto(150, 35);

    edit->SetBackColor(Qt::red);
    EXPECT_EQ(Pixel(punto), QColor(Qt::red));
    edit->setEnabled(false);
    EXPECT_EQ(Pixel(punto), QColor(Qt::red)) << "a coloured box draws no band";

    // With a solid background the disabled edit takes the palette's button colour, and the yellow
    // set meanwhile appears once it is enabled again.
    edit->m_bFondoSolido = true;
    edit->SetBackColorStandard(Qt::yellow);
    EXPECT_EQ(Pixel(punto), QApplication::palette().color(QPalette::Button));
    edit->setEnabled(true);
    EXPECT_EQ(Pixel(punto), QColor(Qt::yellow));

    edit->m_bFondoSolido = false;
    // A default-constructed QColor is invalid and stands for no colour, which makes the edit
    // transparent again.
    edit->SetBackColor(QColor());
    EXPECT_EQ(Pixel(punto), kColorPagina);
}

// The colour has to reach the Disabled group as well, or a disabled edit would fall back to the
// palette's own text colour.
TEST_F(CControlesTest, ColorDelTexto)
{
    CEditTrans edit;
    edit.SetTextColor(Qt::blue);
    EXPECT_EQ(edit.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(edit.palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::blue));
}

} // namespace
