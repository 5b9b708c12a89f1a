/*
 * Checks row numbering, selection, column widths and cell pictures on a grid that is shown and
 * clicked like a live one. Each test starts from a fresh grid of two columns with a header and
 * three data rows. The grid's own methods count the header as row 0, while the Qt model and items
 * under it start at the first data row, so grid row n is model row n - 1.
 */
#include "listasprueba.h"
#include "view/listas/listagrid.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class ListaGridTest : public CControlesTest
{
protected:
    void SetUp() override
    {
        CControlesTest::SetUp();
        m_grid = new CListaGrid(&m_ventana);
        m_grid->setGeometry(10, 10, 500, 300);
        m_grid->SetCols(2);
        m_grid->SetTextMatrix(0, 0, QStringLiteral("NIF"));
        m_grid->SetTextMatrix(0, 1, QStringLiteral("Nombre"));
        // The count includes the header, so 4 gives data rows 1 to 3.
        m_grid->SetRows(4);
        for (int f = 1; f < 4; ++f) {
            m_grid->SetTextMatrix(f, 0, QStringLiteral("NIF%1").arg(f));
            m_grid->SetTextMatrix(f, 1, QStringLiteral("NOMBRE %1").arg(f));
        }
        m_grid->show();
    }

    // Takes a grid row from 1 up: row 3 becomes model index 2. The point is in viewport
    // coordinates, so clicks must go to viewport() and not to the grid.
    QPoint Centro(int fila) const
    {
        return m_grid->visualRect(m_grid->model()->index(fila - 1, 1)).center();
    }

    CListaGrid* m_grid = nullptr;
};

TEST_F(ListaGridTest, FilaCeroEsLaCabeceraYNingunaFilaElegida)
{
    EXPECT_EQ(m_grid->GetRows(), 4);
    EXPECT_EQ(m_grid->GetTextMatrix(0, 1), QStringLiteral("Nombre"));
    EXPECT_EQ(m_grid->GetTextMatrix(3, 0), QStringLiteral("NIF3"));
    EXPECT_EQ(m_grid->GetRow(), 0);

    m_grid->SetRow(2);
    EXPECT_EQ(m_grid->GetRow(), 2);
    m_grid->SetRow(0);
    EXPECT_EQ(m_grid->GetRow(), 0);
    // Past the last row, 3: nothing gets selected.
    m_grid->SetRow(9);
    EXPECT_EQ(m_grid->GetRow(), 0);
}

TEST_F(ListaGridTest, ClicEligeLaFilaEnteraYDobleClicAvisa)
{
    QSignalSpy cambios(m_grid, &CListaGrid::SelChange);
    QSignalSpy dobles(m_grid, &CListaGrid::DblClick);

    Clic(m_grid->viewport(), Centro(3));
    EXPECT_EQ(m_grid->GetRow(), 3);
    EXPECT_GE(cambios.count(), 1);
    // One item per column, so the whole row is selected and not just the clicked cell.
    EXPECT_EQ(m_grid->selectedItems().size(), 2);

    // A double click arrives after the press and release of its first click.
    Clic(m_grid->viewport(), Centro(1));
    QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, Centro(1));
    EXPECT_EQ(m_grid->GetRow(), 1);
    EXPECT_EQ(dobles.count(), 1);
}

TEST_F(ListaGridTest, AnchosEnTwipsYClearConservaLaCabecera)
{
    m_grid->SetColWidth(0, 1500);
    // At 15 twips to the pixel, 1500 twips make 100 pixels.
    EXPECT_EQ(m_grid->columnWidth(0), 100);
    EXPECT_EQ(m_grid->GetColWidth(0), 1500);

    m_grid->SetColDerecha(1, true);
    // This is Qt's item(), so row 0 is the first data row here and not the header.
    EXPECT_TRUE(m_grid->item(0, 1)->textAlignment() & Qt::AlignRight);

    m_grid->SetRow(2);
    m_grid->Clear();
    EXPECT_EQ(m_grid->GetRows(), 1);
    EXPECT_EQ(m_grid->GetRow(), 0);
    EXPECT_EQ(m_grid->GetTextMatrix(0, 0), QStringLiteral("NIF"));
}

TEST_F(ListaGridTest, AnchoCeroOcultaLaColumnaYLasCeldasLlevanImagen)
{
    m_grid->SetColWidth(0, 0);
    EXPECT_TRUE(m_grid->isColumnHidden(0));
    EXPECT_EQ(m_grid->GetColWidth(0), 0);
    EXPECT_EQ(m_grid->GetTextMatrix(2, 0), QStringLiteral("NIF2"));
    m_grid->SetColWidth(0, 750);
    EXPECT_FALSE(m_grid->isColumnHidden(0));
    EXPECT_EQ(m_grid->GetColWidth(0), 750);

    QPixmap imagen(16, 16);
    imagen.fill(Qt::red);
    m_grid->SetCellPicture(2, 0, imagen);
    m_grid->SetCellPicture(0, 0, imagen); // the header takes none
    // QPixmap has no equality operator, so the pictures are compared as images.
    EXPECT_EQ(m_grid->GetCellPicture(2, 0).toImage(), imagen.toImage());
    EXPECT_TRUE(m_grid->GetCellPicture(1, 0).isNull());
    EXPECT_TRUE(m_grid->GetCellPicture(0, 0).isNull());
    EXPECT_EQ(m_grid->GetTextMatrix(2, 0), QStringLiteral("NIF2"));
}

} // namespace
