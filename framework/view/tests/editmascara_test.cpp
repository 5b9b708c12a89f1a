/*
 * Checks how CEditMascara fits typed, pasted and assigned text into a mask, where "#" takes a
 * digit, "A" a letter or digit, and the hyphens are literals the cursor skips. text() includes the
 * literals, while GetInputData() has the places alone, with the prompt symbol in the free ones.
 * Refused characters are counted as beeps in s_nPitidos.
 */
#include "controlesprueba.h"
#include "view/controles/editmascara.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

// Twenty places in six groups and five hyphens, 25 characters in all.
const QString kMascaraActual = QStringLiteral("##-AAAA-AAA-AAA-##-######");

class EditMascaraTest : public CControlesTest
{
protected:
    void SetUp() override
    {
        CControlesTest::SetUp();
        m_edit = new CEditMascara(&m_ventana);
        m_edit->setGeometry(10, 10, 300, 24);
        m_edit->SetMask(kMascaraActual);
        m_edit->show();
        m_edit->setFocus();
    }

    // The edit with `mascara`, holding `datos`, the cursor at `cursor`.
    void Preparar(const QString& mascara, const QString& datos, int cursor, bool insertar)
    {
        m_edit->SetMask(mascara);
        m_edit->SetInsertMode(insertar);
        m_edit->SetInputData(datos);
        m_edit->setCursorPosition(cursor);
    }

    CEditMascara* m_edit = nullptr;
};

TEST_F(EditMascaraTest, LasPlazasSeLlenanSaltandoLosLiterales)
{
    EXPECT_EQ(m_edit->text(), "__-____-___-___-__-______");
    EXPECT_EQ(m_edit->GetInputData(), QString(20, u'_'));
    EXPECT_EQ(m_edit->GetPromptSymbol(), u'_');

    Teclear(m_edit, "47dir8PREPRE03");
    EXPECT_EQ(m_edit->text(), "47-dir8-PRE-PRE-03-______");
    // Fourteen characters typed plus five hyphens skipped: the cursor already stands beyond the
    // last hyphen.
    EXPECT_EQ(m_edit->cursorPosition(), 19);
    Teclear(m_edit, "25");
    EXPECT_EQ(m_edit->text(), "47-dir8-PRE-PRE-03-25____");
    EXPECT_EQ(m_edit->GetInputData(), "47dir8PREPRE0325____");
    EXPECT_EQ(s_nPitidos, 0);

    // A letter in a digit place, and anything past the last place.
    m_edit->setCursorPosition(0);
    Teclear(m_edit, "X-");
    EXPECT_EQ(m_edit->text(), "47-dir8-PRE-PRE-03-25____");
    EXPECT_EQ(s_nPitidos, 2);
}

// `datos` and `resultado` leave out the literals and write a free place as "_", but `cursor`
// counts the literals.
struct CasoEdicion
{
    const char* mascara;
    const char* datos;
    int cursor;
    bool insertar;
    const char* teclas;
    const char* resultado; // input data
};

class EdicionMascara : public EditMascaraTest, public ::testing::WithParamInterface<CasoEdicion>
{
};

TEST_P(EdicionMascara, InsertarYBorrarDentroDelGrupo)
{
    const CasoEdicion& caso = GetParam();
    Preparar(caso.mascara, caso.datos, caso.cursor, caso.insertar);
    Teclear(m_edit, caso.teclas);
    EXPECT_EQ(m_edit->GetInputData(), caso.resultado);
}

// With insertion on, deleting pulls the rest of the group left: {BS} at 3 in F935 gives F95. With
// it off, the place is just emptied, giving F9_5. In "##-##" position 3 is just after the hyphen,
// so {BS} skips it and empties the 2, while {DEL} at 2, on the hyphen, removes the 3 and pulls the
// 4 back.
INSTANTIATE_TEST_SUITE_P(Casos, EdicionMascara,
                         ::testing::Values(CasoEdicion{"AAAAAAAA", "F935____", 0, true, "0", "0F935___"},
                                           CasoEdicion{"AAAAAAAA", "F935____", 0, false, "0", "0935____"},
                                           // A full group cannot push: the character replaces.
                                           CasoEdicion{"####", "1234", 0, true, "9", "9234"},
                                           // The push stays inside the group of places.
                                           CasoEdicion{"##-##", "1_34", 0, true, "9", "9134"},
                                           CasoEdicion{"AAAAAAAA", "F935____", 3, true, "{BS}", "F95_____"},
                                           CasoEdicion{"AAAAAAAA", "F935____", 3, false, "{BS}", "F9_5____"},
                                           CasoEdicion{"AAAAAAAA", "F935____", 1, true, "{DEL}", "F35_____"},
                                           CasoEdicion{"##-##", "1234", 3, true, "{BS}", "1_34"},
                                           CasoEdicion{"##-##", "1234", 2, true, "{DEL}", "124_"},
                                           // A digit cannot move into a letter-or-digit place and back.
                                           CasoEdicion{"#A", "5X", 0, true, "{DEL}", "_X"}));

TEST_F(EditMascaraTest, DatosPuestosVaciadosYDesdeElTexto)
{
    m_edit->SetMask("AAAAAAAA");
    m_edit->SetInputData("A184F935");
    EXPECT_EQ(m_edit->text(), "A184F935");
    m_edit->SetMask("####");
    m_edit->SetInputData("19x");
    // The "x" does not fit a digit place and is left out, so the last two places stay free.
    EXPECT_EQ(m_edit->GetInputData(), "19__");
    m_edit->EmptyData();
    EXPECT_EQ(m_edit->text(), "____");

    m_edit->SetMask(kMascaraActual);
    // Takes the text with its literals, unlike SetInputData.
    m_edit->SetTextoVentana("47-DIR8-PRE-PRE-03-000025");
    EXPECT_EQ(m_edit->GetInputData(), "47DIR8PREPRE03000025");
    m_edit->SetPromptSymbol(u'*');
    m_edit->SetTextoVentana("47-DIR8");
    // A short text leaves the remaining places free, shown with the new prompt symbol.
    EXPECT_EQ(m_edit->text(), "47-DIR8-***-***-**-******");
}

TEST_F(EditMascaraTest, PegarSaltaLosLiteralesYLoSeleccionadoSeVacia)
{
    QGuiApplication::clipboard()->setText("47-DIR8-PRE-PRE-03-000025");
    Teclear(m_edit, "{^V}");
    EXPECT_EQ(m_edit->text(), "47-DIR8-PRE-PRE-03-000025");
    EXPECT_EQ(s_nPitidos, 0);

    m_edit->selectAll();
    // The selected places are emptied first, then the digit goes into the first one. The literals
    // stay.
    Teclear(m_edit, "5");
    EXPECT_EQ(m_edit->text(), "5_-____-___-___-__-______");

    m_edit->SetMask("####");
    QGuiApplication::clipboard()->setText("2x0");
    Teclear(m_edit, "{^V}");
    // The "x" beeps and is passed over; pasting goes on with the 0.
    EXPECT_EQ(m_edit->text(), "20__");
    EXPECT_EQ(s_nPitidos, 1);
}

TEST_F(EditMascaraTest, ConTabuladorElCursorVaALaPrimeraPlazaLibre)
{
    m_edit->SetInputData("4703");
    Salir();
    m_edit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(m_edit->hasSelectedText());
    // The data fills "47-03__", so the first free place is at position 5. Tab does not select the
    // text, as it would in a plain QLineEdit.
    EXPECT_EQ(m_edit->cursorPosition(), 5);
}

TEST_F(EditMascaraTest, NiElMenuNiDeshacerCambianElTexto)
{
    Teclear(m_edit, "47");
    // Created after the typing, so it counts only changes made by the undo key.
    QSignalSpy cambios(m_edit, &QLineEdit::textChanged);
    PulsarTecla(m_edit, Qt::Key_Z, Qt::ControlModifier, "\x1a");
    EXPECT_EQ(m_edit->text(), "47-____-___-___-__-______");
    EXPECT_EQ(cambios.count(), 0);

    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5), m_edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(m_edit, &evento);
    QMenu* menu = nullptr;
    // Waits until the popup is active and keeps its pointer for the checks that follow.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }));
    QStringList acciones;
    for (const QAction* accion : menu->actions())
        acciones << accion->text();
    // The empty text is the separator.
    EXPECT_EQ(acciones, QStringList({"&Copiar", "&Pegar", "", "Seleccionar &todo"}));
    // Pasting from the menu goes through the mask.
    QGuiApplication::clipboard()->setText("x-1234");
    menu->actions().at(1)->trigger();
    // The cursor was at position 3. The hyphen of the pasted text is dropped though it falls on no
    // literal, "x123" fills the group and the 4 goes on to the next.
    EXPECT_EQ(m_edit->text(), "47-x123-4__-___-__-______");
    // An open popup would take the input of later tests.
    menu->close();
}

} // namespace
