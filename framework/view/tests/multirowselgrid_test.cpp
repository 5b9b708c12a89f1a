/*
 * Sends clicks and keys to a grid and checks the selection twice over: by what the grid reports
 * and by the colours its cells carry. The two can differ, since a row deselected with the space
 * bar stays painted until the cursor leaves it. Rows count from 0 here, with no header row among
 * them.
 */
#include "listasprueba.h"
#include "view/listas/multirowselgrid.h"

namespace {

const QColor kMarino(0, 0, 128);

class MultiRowSelGridTest : public CControlesTest
{
protected:
    void SetUp() override
    {
        CControlesTest::SetUp();
        m_grid = new CMultiRowSelGrid(&m_ventana);
        m_grid->setGeometry(10, 10, 500, 300);
        m_grid->setRowCount(8);
        m_grid->setColumnCount(3);
        // FilasMarino reads the item of every cell, so each one needs an item.
        for (int f = 0; f < 8; ++f) {
            for (int c = 0; c < 3; ++c)
                m_grid->setItem(f, c, new QTableWidgetItem(QStringLiteral("%1-%2").arg(f).arg(c)));
        }
        m_grid->show();
        m_grid->Init();
        m_grid->setFocus();
        QObject::connect(m_grid, &CMultiRowSelGrid::FilaPulsada, [this] { ++m_nPulsadas; });
    }

    void PulsarFila(int fila)
    {
        Clic(m_grid->viewport(), m_grid->visualRect(m_grid->model()->index(fila, 1)).center());
    }
    // Lists, in ascending order, the rows whose cells all have the selection background. A row
    // painted only in part is left out.
    QList<int> FilasMarino() const
    {
        QList<int> filas;
        for (int f = 0; f < m_grid->rowCount(); ++f) {
            bool todas = true;
            for (int c = 0; c < m_grid->columnCount(); ++c)
                todas = todas && m_grid->item(f, c)->background().color() == kMarino;
            if (todas)
                filas << f;
        }
        return filas;
    }

    CMultiRowSelGrid* m_grid = nullptr;
    int m_nPulsadas = 0;
};

TEST_F(MultiRowSelGridTest, UnaFilaCadaVez)
{
    PulsarFila(3);
    PulsarFila(5);
    // The second click replaces the first: row 3 has lost its paint.
    EXPECT_EQ(FilasMarino(), QList<int>{5});
    EXPECT_EQ(m_grid->item(5, 0)->foreground().color(), QColor(Qt::white));
    EXPECT_EQ(m_grid->GetSelCount(), 1);
    EXPECT_EQ(m_grid->GetFirstSelRow(), 5);
    EXPECT_EQ(m_nPulsadas, 2);
}

TEST_F(MultiRowSelGridTest, VariasFilasUnClicLaDaLaVuelta)
{
    m_grid->m_bMultiFila = true;
    PulsarFila(3);
    PulsarFila(5);
    EXPECT_EQ(m_grid->GetSelCount(), 2);
    // A second click on row 3 deselects it and clears its paint at once, although it was the last
    // row clicked.
    PulsarFila(3);
    EXPECT_EQ(FilasMarino(), QList<int>{5});
    EXPECT_EQ(m_grid->GetSelCount(), 1);
    EXPECT_EQ(m_grid->GetFirstSelRow(), 5);
    EXPECT_FALSE(m_grid->IsRowSelected(3));
}

TEST_F(MultiRowSelGridTest, EspacioCambiaLaFilaDelCursorQueSePintaAlSalir)
{
    m_grid->m_bMultiFila = true;
    PulsarFila(1);
    EXPECT_TRUE(m_grid->IsRowSelected(1));
    Teclear(m_grid, " ");
    EXPECT_FALSE(m_grid->IsRowSelected(1));
    // Still painted while the cursor is on it.
    EXPECT_EQ(FilasMarino(), QList<int>{1});
    Teclear(m_grid, "{DOWN}");
    EXPECT_EQ(m_grid->currentRow(), 2);
    // Row 2 is painted because the cursor is on it, not because it is selected: the count is 0 and
    // the first selected row is -1.
    EXPECT_EQ(FilasMarino(), QList<int>{2});
    EXPECT_EQ(m_grid->GetSelCount(), 0);
    EXPECT_EQ(m_grid->GetFirstSelRow(), -1);
}

TEST_F(MultiRowSelGridTest, FlechasEnModoUnaFilaSeleccionanLaFilaDelCursor)
{
    PulsarFila(2);
    // Two steps take the cursor from row 2 to row 4, and the selection goes with it, leaving no
    // paint on rows 2 and 3.
    Teclear(m_grid, "{DOWN}{DOWN}");
    EXPECT_EQ(FilasMarino(), QList<int>{4});
    EXPECT_EQ(m_grid->GetFirstSelRow(), 4);
    // Calling Init again on a filled grid drops both the selection and its paint.
    m_grid->Init();
    EXPECT_TRUE(FilasMarino().isEmpty());
    EXPECT_EQ(m_grid->GetSelCount(), 0);
}

} // namespace
