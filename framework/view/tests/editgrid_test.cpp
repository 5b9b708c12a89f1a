/*
 * Drives a CEditGrid with simulated keys and clicks, then checks the cell text, the open editor,
 * the focus and the alignment. The fixture builds the grid and counts two of its signals,
 * EditorAbierto and CeldaAbandonada, from the moment it is set up. Tests put their starting text
 * in the cells first, because initialising the grid reads it to choose the alignment. Typing then
 * starts from a current cell that has the focus: the first keys go to the grid, which opens an
 * editor, and later keys go to that editor.
 */
#include "listasprueba.h"
#include "view/listas/droplist.h"
#include "view/listas/editgrid.h"

#include <QMenu>

namespace {

// What a date cell holds once its editor has been emptied and accepted: fourteen blanks, not an
// empty string, and longer than the ten characters of a real date.
const QString kFechaVacia(14, u' ');

// A table of 6 rows with one column of each editor type: text, transparent,
// whole number, amount, date.
class EditGridTest : public CControlesTest
{
protected:
    // The base fixture runs first because m_ventana is the parent of the grid. The per-column
    // lists are read by column index, so their length has to follow setColumnCount(5).
    void SetUp() override
    {
        CControlesTest::SetUp();
        m_grid = new CEditGrid(&m_ventana);
        m_grid->setGeometry(10, 10, 600, 300);
        m_grid->setRowCount(6);
        m_grid->setColumnCount(5);
        m_grid->m_aTipoColumna = {CEditGrid::ColTexto, CEditGrid::ColTrans, CEditGrid::ColEntero,
                                  CEditGrid::ColImporte, CEditGrid::ColFecha};
        // A 0 here makes F1 fall back to the id of the grid itself, 1100; column 3 asks for its
        // own help, 501.
        m_grid->m_aAyudaColumna = {0, 0, 0, 501, 0};
        // False means that the key which opens the editor is also typed into it.
        m_grid->m_aNoReenviar = {false, false, false, false, false};
        // 0 stores to the left and 1 to the right, once m_bAlinearPorColumna is set.
        m_grid->m_aAlineacionColumna = {0, 0, 1, 1, 1};
        m_grid->SetIdControl(1100);
        m_grid->show();
        QObject::connect(m_grid, &CEditGrid::EditorAbierto, [this] { ++m_nAbiertos; });
        QObject::connect(m_grid, &CEditGrid::CeldaAbandonada, [this] { ++m_nSalidas; });
    }

    // Fill the cells before calling this. Pending events are processed at the end so that focus
    // and current cell are settled when the first key arrives.
    void Empezar(int fila, int columna)
    {
        m_grid->InicializarGrid();
        m_grid->setFocus(Qt::OtherFocusReason);
        m_grid->setCurrentCell(fila, columna);
        QApplication::processEvents();
    }

    // The editor is still returned after it has closed, so tests look at isVisible() and not for
    // null.
    QWidget* Editor() const { return m_grid->GetEditorActual(); }
    // Masks out the vertical bits, which would make a plain comparison with AlignLeft fail. The
    // cell must already have an item; initialising the grid gives one even to cells without text.
    Qt::Alignment Alineacion(int fila, int columna) const
    {
        return Qt::Alignment(m_grid->item(fila, columna)->textAlignment()) & Qt::AlignHorizontal_Mask;
    }
    // The point is in viewport coordinates, so clicks must be sent to viewport() and not to the
    // grid.
    QPoint CentroCelda(int fila, int columna) const
    {
        return m_grid->visualRect(m_grid->model()->index(fila, columna)).center();
    }

    CEditGrid* m_grid = nullptr;
    int m_nAbiertos = 0;
    int m_nSalidas = 0;
};

TEST_F(EditGridTest, LetraAbreElEditorDeTextoYEnterGuardaAlineadoIzquierda)
{
    m_grid->SetTextMatrix(0, 0, "VIEJO");
    Empezar(0, 0);
    Teclear(m_grid, "a");
    ASSERT_EQ(Editor(), &m_grid->EditorTexto());
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_TRUE(Editor()->hasFocus());
    // The opening key replaces the old text instead of being added to it, and letters are turned
    // into capitals.
    EXPECT_EQ(m_grid->EditorTexto().text(), "A");
    EXPECT_EQ(m_grid->EditorTexto().geometry(), m_grid->visualRect(m_grid->model()->index(0, 0)));
    EXPECT_EQ(m_nAbiertos, 1);
    Teclear(Editor(), "b1{ENTER}");
    EXPECT_EQ(m_grid->TextMatrix(0, 0), "AB1");
    EXPECT_EQ(Alineacion(0, 0), Qt::AlignLeft);
    EXPECT_FALSE(Editor()->isVisible());
    EXPECT_TRUE(m_grid->hasFocus());
}

TEST_F(EditGridTest, ImporteSeGuardaConFormatoAlineadoDerecha)
{
    Empezar(1, 3);
    Teclear(m_grid, "1");
    ASSERT_EQ(Editor(), &m_grid->EditorImporte());
    // The "1" that opened the editor is its first figure, so the number typed is 1500,5.
    Teclear(Editor(), "500,5{ENTER}");
    EXPECT_EQ(m_grid->TextMatrix(1, 3), "1.500,50");
    EXPECT_EQ(Alineacion(1, 3), Qt::AlignRight);
    EXPECT_FALSE(Editor()->isVisible());
    EXPECT_EQ(m_nSalidas, 1);

    // Opening it again shows the number without separators, selected.
    Teclear(m_grid, "{ENTER}");
    EXPECT_EQ(m_grid->EditorImporte().text(), "1500,50");
    EXPECT_EQ(m_grid->EditorImporte().selectedText(), "1500,50");
}

TEST_F(EditGridTest, CambiarDeCeldaGuardaElEditorEnSuCelda)
{
    Empezar(2, 0);
    Teclear(m_grid, "x");
    // A click on another cell stores the text in the cell it was typed in.
    Clic(m_grid->viewport(), CentroCelda(4, 1));
    EXPECT_EQ(m_grid->TextMatrix(2, 0), "X");
    EXPECT_EQ(m_grid->currentRow(), 4);
    // The click alone opens the editor of the new cell; no key is needed.
    EXPECT_EQ(Editor(), &m_grid->EditorTrans());
    EXPECT_TRUE(Editor()->isVisible());
}

struct CasoEsc
{
    int columna;
    const char* inicial;
    const char* teclas;
};

// Names the case in failure messages. GoogleTest finds it by argument type, so it must stay in the
// namespace of CasoEsc.
void PrintTo(const CasoEsc& caso, std::ostream* os)
{
    *os << "columna " << caso.columna;
}

class EscEditGridTest : public EditGridTest, public ::testing::WithParamInterface<CasoEsc>
{
};

TEST_P(EscEditGridTest, EscDejaLaCeldaComoEstaba)
{
    const CasoEsc& caso = GetParam();
    m_grid->SetTextMatrix(3, caso.columna, QString::fromLatin1(caso.inicial));
    Empezar(3, caso.columna);
    // Enter opens the editor on the current text, where a letter would have replaced it.
    Teclear(m_grid, "{ENTER}");
    ASSERT_TRUE(Editor()->isVisible());
    Teclear(Editor(), QString::fromLatin1(caso.teclas));
    Teclear(Editor(), "{ESC}");
    EXPECT_FALSE(Editor()->isVisible());
    // The keys reached the editor alone. Even the date that {DEL} emptied there is still whole in
    // the cell.
    EXPECT_EQ(m_grid->TextMatrix(3, caso.columna), QString::fromLatin1(caso.inicial));
    EXPECT_TRUE(m_grid->hasFocus());
}

// One case for each column type, with a starting text that suits its editor.
INSTANTIATE_TEST_SUITE_P(Casos, EscEditGridTest,
                         ::testing::Values(CasoEsc{0, "TEXTO", "zz"}, CasoEsc{1, "TRANS", "q"},
                                           CasoEsc{2, "12", "7"}, CasoEsc{3, "3,00", "9"},
                                           CasoEsc{4, "05/03/2012", "{DEL}"}));

TEST_F(EditGridTest, SuprimirVaciaLaCeldaYAbreElEditorVacio)
{
    for (const char* tecla : {"{DEL}", "{BS}"}) {
        m_grid->SetTextMatrix(0, 1, "ABC");
        Empezar(0, 1);
        Teclear(m_grid, QString::fromLatin1(tecla));
        // The cell is emptied at once, while the editor is still open.
        EXPECT_EQ(m_grid->TextMatrix(0, 1), "") << tecla;
        ASSERT_EQ(Editor(), &m_grid->EditorTrans());
        EXPECT_TRUE(Editor()->isVisible());
        EXPECT_EQ(m_grid->EditorTrans().text(), "") << tecla;
        // Closes the editor so that the second key also starts from the grid.
        Teclear(Editor(), "{ESC}");
    }
}

TEST_F(EditGridTest, ColumnaSinReenvioAbreSinTeclear)
{
    // The "z" now opens the editor and is then dropped, leaving the old text selected.
    m_grid->m_aNoReenviar[0] = true;
    m_grid->SetTextMatrix(0, 0, "VIEJO");
    Empezar(0, 0);
    Teclear(m_grid, "z");
    EXPECT_EQ(m_grid->EditorTexto().text(), "VIEJO");
    EXPECT_EQ(m_grid->EditorTexto().selectedText(), "VIEJO");
}

TEST_F(EditGridTest, FechaVaciadaGuardaCatorceBlancosAlineadosDerecha)
{
    m_grid->SetTextMatrix(2, 4, "05/03/2012");
    Empezar(2, 4);
    Teclear(m_grid, "{ENTER}");
    ASSERT_EQ(Editor(), &m_grid->EditorFecha());
    // The date editor is not a line edit, so callers of GetEditorTexto() must be ready for null.
    EXPECT_EQ(m_grid->GetEditorTexto(), nullptr);
    EXPECT_EQ(m_grid->EditorFecha().date(), QDate(2012, 3, 5));
    // One backspace empties the whole date, not one figure.
    Teclear(Editor(), "{BS}");
    EXPECT_TRUE(m_grid->EditorFecha().EstaVacia());
    Teclear(Editor(), "{ENTER}");
    EXPECT_EQ(m_grid->TextMatrix(2, 4), kFechaVacia);
    EXPECT_EQ(Alineacion(2, 4), Qt::AlignRight);

    // An empty cell opens an empty editor; a key fills it again.
    Teclear(m_grid, "{ENTER}");
    EXPECT_TRUE(m_grid->EditorFecha().EstaVacia());
    Teclear(Editor(), "1");
    EXPECT_FALSE(m_grid->EditorFecha().EstaVacia());
    Teclear(Editor(), "{TAB}");
    // Ten characters tell a real date from the fourteen blanks. Which date the key brings back is
    // left open.
    EXPECT_EQ(m_grid->TextMatrix(2, 4).size(), 10);
    EXPECT_TRUE(QDate::fromString(m_grid->TextMatrix(2, 4), "dd/MM/yyyy").isValid());
}

TEST_F(EditGridTest, CopiarYPegarFila)
{
    for (int c = 0; c < 5; ++c)
        m_grid->SetTextMatrix(1, c, QStringLiteral("F1C%1").arg(c));
    Empezar(0, 0);
    auto* menu = m_grid->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    QAction* copiar = menu->actions()[0];
    QAction* pegar = menu->actions()[1];
    EXPECT_EQ(copiar->text(), "Copiar fila");
    EXPECT_EQ(pegar->text(), "Pegar fila");

    // The right click chooses the row to copy. Nothing has been copied yet, so pasting is
    // disabled.
    Clic(m_grid->viewport(), CentroCelda(1, 2), Qt::RightButton);
    EXPECT_FALSE(pegar->isEnabled());
    copiar->trigger();
    // Triggering an action from code does not close the popup, which would otherwise catch the
    // next click.
    menu->hide();

    // Two rows, to show that the copied row survives a paste.
    for (int fila : {4, 5}) {
        Clic(m_grid->viewport(), CentroCelda(fila, 0), Qt::RightButton);
        EXPECT_TRUE(pegar->isEnabled());
        pegar->trigger();
        menu->hide();
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(m_grid->TextMatrix(fila, c), QStringLiteral("F1C%1").arg(c));
    }
    EXPECT_EQ(m_nSalidas, 2);
    EXPECT_EQ(m_grid->TextMatrix(3, 0), "");
}

TEST_F(EditGridTest, InicializarAlineaPorContenidoUnaSolaVez)
{
    m_grid->SetTextMatrix(0, 0, "ABC");
    m_grid->SetTextMatrix(0, 1, "123");
    m_grid->InicializarGrid();
    EXPECT_EQ(Alineacion(0, 0), Qt::AlignLeft);
    EXPECT_EQ(Alineacion(0, 1), Qt::AlignRight);
    EXPECT_EQ(Alineacion(5, 4), Qt::AlignRight);
    EXPECT_EQ(m_grid->currentRow(), 0);
    // Letters would go left if the content were looked at again; the second call keeps the
    // alignment already given.
    m_grid->item(0, 1)->setText("XYZ");
    m_grid->InicializarGrid();
    EXPECT_EQ(Alineacion(0, 1), Qt::AlignRight);
}

TEST_F(EditGridTest, AlineacionPorColumna)
{
    m_grid->m_bAlinearPorColumna = true;
    Empezar(0, 2);
    Teclear(m_grid, "4{ENTER}");
    EXPECT_EQ(Alineacion(0, 2), Qt::AlignRight);
    m_grid->setCurrentCell(0, 0);
    // A number in a column marked 0 goes left: the column decides here, not the content.
    Teclear(m_grid, "4{ENTER}");
    EXPECT_EQ(m_grid->TextMatrix(0, 0), "4");
    EXPECT_EQ(Alineacion(0, 0), Qt::AlignLeft);
}

TEST_F(EditGridTest, AyudaConElIdDeLaColumnaODelGrid)
{
    QList<int> ids;
    QObject::connect(m_grid, &CEditGrid::AyudaPedida, [&ids](int id) { ids << id; });
    Empezar(0, 3);
    PulsarTecla(m_grid, Qt::Key_F1);
    m_grid->setCurrentCell(0, 1);
    PulsarTecla(m_grid, Qt::Key_F1);
    // Column 3 gives its own 501; column 1 has 0 and so gives the id of the grid.
    EXPECT_EQ(ids, QList<int>({501, 1100}));
}

TEST_F(EditGridTest, ListaSobreElEditorTransparenteGuardaLaCelda)
{
    Empezar(2, 1);
    Teclear(m_grid, "{ENTER}");
    QLineEdit* edit = m_grid->GetEditorTexto();
    ASSERT_EQ(edit, &m_grid->EditorTrans());
    CDynDropList lista(&m_ventana, QStringList{"ALAVA", "MADRID", "SORIA"}, edit, 44444);
    lista.DesplegarLista();
    lista.setFocus();
    // The first {DOWN} lands on ALAVA and the second on MADRID. Accepting it stores the cell and
    // closes the editor, with no Enter in the editor itself.
    Teclear(&lista, "{DOWN}{DOWN}{ENTER}");
    EXPECT_EQ(m_grid->TextMatrix(2, 1), "MADRID");
    EXPECT_FALSE(edit->isVisible());
    // Left once when the list took the focus, once by the choice.
    EXPECT_EQ(m_nSalidas, 2);
}

} // namespace
