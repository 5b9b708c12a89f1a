// The reductions dialog of one box: only the kinds of the box, their total,
// Escape as Cancelar.
#include "entornobienes.h"

#include "dialogs/assets/mtoreduccion.h"
#include "dialogs/assets/textosbienes.h"

namespace {

using D = CMtoReduccion;

// Three reduction types are stored, two for box 04 under the keys 0004 and A04 and one for box
// 0005, with one row of each. A dialog opened for 04 must therefore keep two of the three types
// and two of the three rows.
struct Reduccion : EntornoBienes
{
    Reduccion()
    {
        Conceptos(QStringLiteral("MRE"),
                  {{QStringLiteral("0004"), QStringLiteral("R1"), QStringLiteral("Reducción uno")},
                   {QStringLiteral("A04"), QStringLiteral("R2"), QStringLiteral("Reducción dos")},
                   {QStringLiteral("0005"), QStringLiteral("R3"), QStringLiteral("Otra casilla")}});
        Fila(1, QStringLiteral("R1"), 100);
        Fila(2, QStringLiteral("R3"), 999);
        Fila(3, QStringLiteral("R2"), 250.5);
    }

    void Fila(int nOrden, const QString& sTipo, double dImporte)
    {
        // DEDESC stores the code of the type, such as R1; the dialog finds its text, Reducción
        // uno, through the MRE concepts.
        Sql(QStringLiteral("INSERT INTO FUBIEMRE (CDDECLAR, NUMORDEN, DEDESC, DEIMPORTE) VALUES (?, ?, ?, ?)"),
            {codigo, nOrden, sTipo, dImporte});
    }

    std::unique_ptr<D> Abrir(const QString& sCasilla)
    {
        // Shown without running modally, so a test can press controls and check results line by
        // line.
        auto dlg = std::make_unique<D>(sCasilla, true, QStringLiteral("651A2"), codigo, false);
        dlg->show();
        return dlg;
    }
};

TEST_F(Reduccion, SoloLasReduccionesDeLaCasillaYSuTotal)
{
    auto dlg = Abrir(QStringLiteral("04"));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Reducción (casilla 04)"));
    const QComboBox* combo = Control<QComboBox>(*dlg, D::IDC_DESCRIPCION);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Reducción uno"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Reducción dos"));
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 0),
              (QStringList{QStringLiteral("Reducción uno"), QStringLiteral("Reducción dos")}));
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 1), (QStringList{QStringLiteral("100,00"), QStringLiteral("250,50")}));
    // 100 + 250.5; the 999 of R3 belongs to another box and would have made it 1349.5.
    EXPECT_DOUBLE_EQ(dlg->GetTotalReducciones(), 350.5);

    // Grid rows are chosen counting from 1, while combo items and column values count from 0, so
    // this is the row of 100.
    ElegirFila(*dlg, D::IDC_GRID, 1);
    // The answer has to be queued before the press, because the question is asked while Pulsar is
    // still running.
    app.Responder({IDYES});
    Pulsar(*dlg, D::IDC_BTN_BAJA_RED);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_BAJA_REDUCCION)});
    EXPECT_DOUBLE_EQ(dlg->GetTotalReducciones(), 250.5);
    EXPECT_EQ(Columna(QStringLiteral("FUBIEMRE"), QStringLiteral("DEDESC")),
              (QStringList{QStringLiteral("R3"), QStringLiteral("R2")}));
}

TEST_F(Reduccion, SinTiposParaLaCasillaNoSeListaNadaDeOtras)
{
    auto dlg = Abrir(QStringLiteral("09"));
    // A grid with nothing to list still holds one blank row, which reads back as a single null
    // text.
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 0), QStringList{QString()});
    EXPECT_DOUBLE_EQ(dlg->GetTotalReducciones(), 0);
    // Choosing that blank row must not enable the buttons that act on a reduction.
    ElegirFila(*dlg, D::IDC_GRID, 1);
    EXPECT_FALSE(Habilitado(*dlg, D::IDC_BTN_BAJA_RED));
    EXPECT_FALSE(Habilitado(*dlg, D::IDC_BTN_MODIF_RED));
    EXPECT_FALSE(Habilitado(*dlg, D::IDC_BTN_CONS_RED));
}

TEST_F(Reduccion, EscapeVuelveAExaminarYSoloContinuarCierra)
{
    auto dlg = Abrir(QStringLiteral("04"));
    Pulsar(*dlg, D::IDC_BTN_ALTA_RED);
    Elegir(*dlg, D::IDC_DESCRIPCION, QStringLiteral("Reducción dos"));
    Teclear(*dlg, D::IDC_IMPORTE, QStringLiteral("0"));
    Pulsar(*dlg, D::IDC_BTN_OK);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_IMPORTE_REDUCCION_POSITIVO)});

    // With an entry in progress, Escape drops it and goes back to browsing: the dialog stays open,
    // the fields are emptied and the table keeps its three rows.
    Tecla(*dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(Habilitado(*dlg, D::IDC_BTN_ALTA_RED));
    EXPECT_FALSE(Habilitado(*dlg, D::IDC_BTN_CANCEL));
    EXPECT_TRUE(Texto(*dlg, D::IDC_IMPORTE).isEmpty());
    EXPECT_EQ(Columna(QStringLiteral("FUBIEMRE"), QStringLiteral("NUMORDEN")).size(), 3);
    dlg->hide();

    D modal(QStringLiteral("04"), true, QStringLiteral("651A2"), codigo, false);
    // Here no entry is in progress, and Escape must still not close the dialog. The IDOK comes
    // from the button pressed after it.
    EXPECT_EQ(EjecutarModal(modal, [&] {
                  Tecla(modal, Qt::Key_Escape);
                  Pulsar(modal, D::IDC_BTN_CERRAR_RED);
              }),
              IDOK);
}

} // namespace
