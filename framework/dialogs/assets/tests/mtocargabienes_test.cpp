// The charges-and-debts and household-goods dialogs on the list mechanism.
#include "entornobienes.h"

#include "dialogs/assets/mtobienmoblriodlg.h"
#include "dialogs/assets/mtocargadeudadlg.h"
#include "dialogs/assets/textosbienes.h"

#include <QSqlQuery>

namespace {

using C = CMtoCargaDeudaDlg;
using M = CMtoBienMoblrioDlg;

// Seeds descriptions under two forms, 651 and A65, so that the tests can tell whether the dialog
// filters them by form.
struct Cargas : EntornoBienes
{
    Cargas()
    {
        // The two entries of 651 are the ones expected in the combo box; the A65 entry is there to
        // be left out.
        Conceptos(QStringLiteral("DED"), {{QStringLiteral("651"), QStringLiteral("HIP"), QStringLiteral("Hipoteca")},
                                          {QStringLiteral("651"), QStringLiteral("PRE"), QStringLiteral("Préstamo")},
                                          {QStringLiteral("A65"), QStringLiteral("DIP"), QStringLiteral("Otra")}});
    }

    std::unique_ptr<C> Abrir()
    {
        auto dlg = std::make_unique<C>(true, codigo);
        dlg->show();
        return dlg;
    }

    // Types the amount first and picks the description last, so pressing Aceptar relies on that
    // pick enabling the button.
    static void Anadir(const C& dlg, const QString& sDescripcion, const QString& sImporte)
    {
        Pulsar(dlg, IDC_BTN_ALTA);
        Teclear(dlg, C::IDC_IMPORTE, sImporte);
        Elegir(dlg, C::IDC_DESCRIPCION, sDescripcion);
        Pulsar(dlg, IDC_BTN_OK_LISTA);
    }
};

// A charge counts as repeated when both description and amount match, so the same description with
// another amount is a second charge.
TEST_F(Cargas, UnaCargaRepetidaSeRechazaYOtroImporteSeAnade)
{
    auto dlg = Abrir();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Identificación de cargas y deudas"));
    // Only the form's own list.
    EXPECT_EQ(Control<QComboBox>(*dlg, C::IDC_DESCRIPCION)->count(), 2);
    Pulsar(*dlg, IDC_BTN_ALTA);
    // Alta puts the focus on the description, ready for the user to start there.
    EXPECT_EQ(dlg->focusWidget(), Control<QWidget>(*dlg, C::IDC_DESCRIPCION));
    Teclear(*dlg, C::IDC_IMPORTE, QStringLiteral("1234,5"));
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_OK_LISTA));
    // Picking the description last enables Aceptar at once.
    Elegir(*dlg, C::IDC_DESCRIPCION, QStringLiteral("Hipoteca"));
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_OK_LISTA));
    Pulsar(*dlg, IDC_BTN_OK_LISTA);
    EXPECT_EQ(ColumnaGrid(*dlg, C::IDC_GRID, 0), QStringList{QStringLiteral("Hipoteca")});
    // The grid writes the amount with a point and two decimals, although it was typed as 1234,5
    // with a comma.
    EXPECT_EQ(ColumnaGrid(*dlg, C::IDC_GRID, 1), QStringList{QStringLiteral("1234.50")});

    // 1234,50 is the same number as the stored 1234,5, so the repeat is found by value and not by
    // the text typed.
    Anadir(*dlg, QStringLiteral("Hipoteca"), QStringLiteral("1234,50"));
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_BIEN_DERECHO_EXISTE)});
    Anadir(*dlg, QStringLiteral("Hipoteca"), QStringLiteral("99"));
    EXPECT_EQ(Columna(QStringLiteral("FUBIECARG"), QStringLiteral("IMPORTE")),
              (QStringList{QStringLiteral("1234.5"), QStringLiteral("99")}));
    // The table keeps the code HIP in both rows; the grid turns it back into the text Hipoteca.
    EXPECT_EQ(Columna(QStringLiteral("FUBIECARG"), QStringLiteral("DESCRIPC")), QStringList(2, QStringLiteral("HIP")));
}

TEST_F(Cargas, UnImporteCeroSeRechazaConSuTextoElegido)
{
    auto dlg = Abrir();
    Anadir(*dlg, QStringLiteral("Préstamo"), QStringLiteral("0"));
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_VALOR_DECLARADO_POSITIVO)});
    QLineEdit* importe = Control<QLineEdit>(*dlg, C::IDC_IMPORTE);
    EXPECT_EQ(dlg->focusWidget(), importe);
    // The whole amount is selected along with the focus, so the next key typed replaces the
    // refused 0.
    EXPECT_EQ(importe->selectedText(), importe->text());
    EXPECT_TRUE(Columna(QStringLiteral("FUBIECARG"), QStringLiteral("NUMORDEN")).isEmpty());
}

// A stored code may have left the list since it was saved. The row must still be listed and open
// for modification, with its description blank.
TEST_F(Cargas, UnCodigoQueYaNoEstaEnLaListaSeMuestraVacio)
{
    Sql(QStringLiteral("INSERT INTO FUBIECARG (CDDECLAR, NUMORDEN, DESCRIPC, IMPORTE) VALUES (?, 1, 'OLD', 10)"),
        {codigo});
    auto dlg = Abrir();
    EXPECT_EQ(ColumnaGrid(*dlg, C::IDC_GRID, 0), QStringList{QString()});
    ElegirFila(*dlg, C::IDC_GRID, 1);
    Pulsar(*dlg, IDC_BTN_MODIF);
    // -1 is the combo box with nothing chosen; choosing some other entry would silently change the
    // charge on Aceptar.
    EXPECT_EQ(Control<QComboBox>(*dlg, C::IDC_DESCRIPCION)->currentIndex(), -1);
    EXPECT_EQ(Texto(*dlg, C::IDC_IMPORTE), QStringLiteral("10,00"));
    // The amount is filled in, so it is the missing description that keeps Aceptar disabled.
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_OK_LISTA));
}

// Needs no lists of its own, as the description of household goods is free text.
struct Muebles : EntornoBienes
{
    std::unique_ptr<M> Abrir()
    {
        auto dlg = std::make_unique<M>(nullptr, true, codigo);
        dlg->show();
        return dlg;
    }

    static void Anadir(const M& dlg, const QString& sPorcentaje, const QString& sDescripcion, const QString& sValor)
    {
        Pulsar(dlg, IDC_BTN_ALTA);
        Teclear(dlg, M::IDC_PORCENTAJE, sPorcentaje);
        Teclear(dlg, M::IDC_DESCRIPCION, sDescripcion);
        Teclear(dlg, M::IDC_VALDEC, sValor);
        Pulsar(dlg, IDC_BTN_OK_LISTA);
    }
};

TEST_F(Muebles, CadaBienGuardaSusValoresFijosYSeListaConPunto)
{
    auto dlg = Abrir();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Bienes muebles"));
    // This first Alta serves to check where the focus lands; it is cancelled so that Anadir can
    // start its own entry.
    Pulsar(*dlg, IDC_BTN_ALTA);
    EXPECT_EQ(dlg->focusWidget(), Control<QWidget>(*dlg, M::IDC_PORCENTAJE));
    Pulsar(*dlg, IDC_BTN_CANCEL_LISTA);
    Anadir(*dlg, QStringLiteral("50"), QStringLiteral("mesa de roble"), QStringLiteral("1234,5"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    QSqlQuery q = db().Consultar(QStringLiteral("SELECT DESCRIPC, NUMPORCEN, DEVALDEC, DEVAREAL, CDMETAL, NUMUNID, "
                                                "CDREDUCC FROM FUBIEOTR WHERE CDDECLAR = ?"),
                                 {codigo});
    // Stops the test here if nothing was stored, since the values below can be read only from a
    // row.
    ASSERT_TRUE(q.next());
    // Typed in lower case and stored in capitals.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("MESA DE ROBLE"));
    EXPECT_EQ(q.value(1).toDouble(), 50);
    EXPECT_EQ(q.value(2).toDouble(), 1234.5);
    // From here on the columns have no value typed by the test: the dialog fills in 0, N and 1,
    // and leaves CDREDUCC as NULL.
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("0"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("N"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("1"));
    EXPECT_TRUE(q.value(6).isNull());
    // The figures as the program writes amounts.
    EXPECT_EQ(ColumnaGrid(*dlg, M::IDC_GRID, 0), QStringList{QStringLiteral("50,00")});
    EXPECT_EQ(ColumnaGrid(*dlg, M::IDC_GRID, 1), QStringList{QStringLiteral("MESA DE ROBLE")});
    EXPECT_EQ(ColumnaGrid(*dlg, M::IDC_GRID, 2), QStringList{QString()});
    EXPECT_EQ(ColumnaGrid(*dlg, M::IDC_GRID, 3), QStringList{QStringLiteral("1.234,50")});
    // Column 2 is empty and has width 0, so it takes up a position without being seen; the value
    // is therefore in column 3.
    EXPECT_EQ(Control<CListaGrid>(*dlg, M::IDC_GRID)->GetColWidth(2), 0);
}

// The percentage must be above 0 and at most 100, and the value above 0. A repeat is the same
// description and value: SILLA at 10 is refused even with 50% instead of 100%, and at 11 it is
// accepted.
TEST_F(Muebles, PorcentajeValorYRepetidos)
{
    const struct
    {
        QString porcentaje;
        QString descripcion;
        QString valor;
        QString mensaje;
    } casos[] = {
        {QStringLiteral("0"), QStringLiteral("SILLA"), QStringLiteral("10"), Msj(IDS_PORCENTAJE_TITULARIDAD)},
        {QStringLiteral("100,01"), QStringLiteral("SILLA"), QStringLiteral("10"), Msj(IDS_PORCENTAJE_TITULARIDAD)},
        {QStringLiteral("100"), QStringLiteral("SILLA"), QStringLiteral("0"), Msj(IDS_VALOR_DECLARADO_POSITIVO)},
        {QStringLiteral("100"), QStringLiteral("SILLA"), QStringLiteral("10"), QString()},
        {QStringLiteral("50"), QStringLiteral("SILLA"), QStringLiteral("10"), Msj(IDS_BIEN_DERECHO_EXISTE)},
        {QStringLiteral("50"), QStringLiteral("SILLA"), QStringLiteral("11"), QString()},
    };
    // One dialog serves all the cases and the table is not emptied between them, so their order
    // matters: the fifth is a repeat only because the fourth was stored.
    auto dlg = Abrir();
    for (const auto& caso : casos) {
        app.m_mensajes.clear();
        Anadir(*dlg, caso.porcentaje, caso.descripcion, caso.valor);
        EXPECT_EQ(Mensajes(), caso.mensaje.isEmpty() ? QStringList() : QStringList{caso.mensaje})
            << caso.porcentaje.toStdString() << " " << caso.valor.toStdString();
        // A refused entry can leave the dialog in edit mode, and it must be cancelled before the
        // next Alta. After a stored one there may be nothing to cancel.
        if (Habilitado(*dlg, IDC_BTN_CANCEL_LISTA))
            Pulsar(*dlg, IDC_BTN_CANCEL_LISTA);
    }
    EXPECT_EQ(Columna(QStringLiteral("FUBIEOTR"), QStringLiteral("DEVALDEC")),
              (QStringList{QStringLiteral("10"), QStringLiteral("11")}));
}

TEST_F(Muebles, ContinuarCierraSiempreConAceptar)
{
    M dlg(nullptr, true, codigo);
    // The actions run while the dialog is open as a modal one, and the value compared is its
    // result.
    EXPECT_EQ(EjecutarModal(dlg,
                            [&] {
                                Pulsar(dlg, IDC_BTN_ALTA);
                                Teclear(dlg, M::IDC_DESCRIPCION, QStringLiteral("ARMARIO"));
                                // Closing the window in the middle of an entry still gives IDOK,
                                // and the unfinished ARMARIO is dropped without being stored.
                                dlg.close();
                            }),
              IDOK);
    EXPECT_TRUE(Columna(QStringLiteral("FUBIEOTR"), QStringLiteral("NUMORDEN")).isEmpty());
    // A read-only dialog gives the same result through its Continuar button.
    M otro(nullptr, false, codigo);
    EXPECT_EQ(EjecutarModal(otro, [&] { Pulsar(otro, IDC_BTN_CONTINUAR); }), IDOK);
}

} // namespace
