/*
 * Checks a dialog that groups the policies of one declaration by beneficiary and lets the user
 * change the reduction of each. The fixture writes policy rows to the test database, and the tests
 * drive the grid and the edit boxes from the callback given to Ejecutar. An edit goes through
 * fixed steps: pick a row, press modify, type the reduction, then accept or cancel, and only then
 * continue. The outcome is checked on both sides, in the grid's text and in the table, which
 * Reducciones reads back with a query of its own.
 */
#include "dialogosprueba.h"
#include "dialogs/filing/dlgredsegvida.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

const QString kDeclaracion = QStringLiteral("650X0000001T");
// The stored text is the name, a space and nine more characters; the grid is expected to show the
// name alone.
const QString kJuan = QStringLiteral("GARCIA LOPEZ JUAN 12345678Z");
const QString kAna = QStringLiteral("PEREZ ANA 87654321X");

// Juan has two policies of the declaration, Ana one; a row of another
// declaration must stay out of the sums and untouched.
class RedSegVidaTest : public EntornoDialogos
{
protected:
    void Poliza(const QString& sDeclaracion, int nOrden, const QString& sBeneficiario, double dImporte,
                double dReduccion)
    {
        // There is no column list, so the values must keep the order of the table's six columns.
        Sql(QStringLiteral("INSERT INTO FUBIECSVDETAIL VALUES (?, ?, ?, ?, ?, ?)"),
            {sDeclaracion, nOrden, QStringLiteral("POL-%1").arg(nOrden), sBeneficiario, dImporte, dReduccion});
    }
    void Polizas()
    {
        // The orders go in as 3, 2, 1, so a result that depended on the order of insertion would
        // show. The first beneficiary's two rows add up to 2500 + 1000 = 3500, while the 300 they
        // both carry is one reduction and is not summed.
        Poliza(kDeclaracion, 3, kJuan, 2500, 300);
        Poliza(kDeclaracion, 2, kAna, 800, 0);
        Poliza(kDeclaracion, 1, kJuan, 1000, 300);
        Poliza(QStringLiteral("OTRA"), 1, kJuan, 999, 300);
    }
    // Sorted by order number, the rows of Polizas read {300, 0, 300}: the outer two belong to the
    // first beneficiary and the middle one to the second.
    QList<double> Reducciones(const QString& sDeclaracion = kDeclaracion)
    {
        QList<double> reducciones;
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT DEREDUCCION FROM FUBIECSVDETAIL WHERE CDDECLAR = ? "
                                                       "ORDER BY NUMORDEN"),
                                        {sDeclaracion});
        while (q.next())
            reducciones << q.value(0).toDouble();
        return reducciones;
    }

    // The grid's data rows, columns 1 to 3.
    static QList<QStringList> Filas(const QDialog& dlg)
    {
        const auto* rejilla = Control<CListaGrid>(dlg, CDlgRedSegVida::IDC_REJILLA);
        QList<QStringList> filas;
        // Row 0 holds the headings, so the data starts at 1.
        for (int r = 1; r < rejilla->GetRows(); ++r)
            filas << QStringList({rejilla->GetTextMatrix(r, 1), rejilla->GetTextMatrix(r, 2),
                                  rejilla->GetTextMatrix(r, 3)});
        return filas;
    }
    static void Pulsar(const QDialog& dlg, int nId) { Control<QPushButton>(dlg, nId)->click(); }
    // Asks for a plain QWidget so that the same helper serves buttons, edit boxes and the grid.
    static bool Habilitado(const QDialog& dlg, int nId) { return Control<QWidget>(dlg, nId)->isEnabled(); }
    // Picks the grid row, edits its reduction and accepts it.
    static void CambiarReduccion(const QDialog& dlg, int nFila, const QString& sReduccion)
    {
        // The order matters: modify is enabled by picking a row, and accept by pressing modify. A
        // click on a disabled button is ignored, so a skipped step would leave the reduction
        // unchanged.
        Control<CListaGrid>(dlg, CDlgRedSegVida::IDC_REJILLA)->SetRow(nFila);
        Pulsar(dlg, CDlgRedSegVida::IDC_MODIFICAR);
        Control<CEditDecNumber>(dlg, CDlgRedSegVida::IDC_REDUCCION)->setText(sReduccion);
        Pulsar(dlg, CDlgRedSegVida::IDC_ACEPTAR);
    }
};

} // namespace

TEST_F(RedSegVidaTest, UnaFilaPorBeneficiarioConSusSumas)
{
    Polizas();
    CDlgRedSegVida dlg(false, QString(), kDeclaracion);
    QList<QStringList> filas;
    QString cabecera;
    EXPECT_EQ(Ejecutar(dlg, [&] {
                  filas = Filas(dlg);
                  const auto* rejilla = Control<CListaGrid>(dlg, CDlgRedSegVida::IDC_REJILLA);
                  cabecera = rejilla->GetTextMatrix(0, 2);
                  // The dialog opens on the heading row, which means that no beneficiary is picked
                  // yet, hence modify is off.
                  EXPECT_EQ(rejilla->GetRow(), 0);
                  EXPECT_FALSE(Habilitado(dlg, CDlgRedSegVida::IDC_MODIFICAR));
                  Pulsar(dlg, CDlgRedSegVida::IDC_CONTINUAR);
              }),
              IDOK);
    EXPECT_EQ(cabecera, "Importe total a percibir");
    // The amounts are summed to 3500, but the reduction stays 300 and not 600.
    EXPECT_EQ(filas, QList<QStringList>({{"GARCIA LOPEZ JUAN", "3.500,00", "300,00"},
                                         {"PEREZ ANA", "800,00", "0,00"}}));
}

TEST_F(RedSegVidaTest, LaReduccionSeGrabaEnTodasLasFilasDelBeneficiario)
{
    Polizas();
    CDlgRedSegVida dlg(false, QString(), kDeclaracion);
    QList<QStringList> filas;
    QStringList cajas;
    QList<bool> edicion, tras;
    Ejecutar(dlg, [&] {
        auto* rejilla = Control<CListaGrid>(dlg, CDlgRedSegVida::IDC_REJILLA);
        rejilla->SetRow(1);
        EXPECT_TRUE(Habilitado(dlg, CDlgRedSegVida::IDC_MODIFICAR));
        Pulsar(dlg, CDlgRedSegVida::IDC_MODIFICAR);
        cajas = {Control<QLineEdit>(dlg, CDlgRedSegVida::IDC_BENEFICIARIO)->text(),
                 Control<QLineEdit>(dlg, CDlgRedSegVida::IDC_IMPORTE)->text(),
                 Control<QLineEdit>(dlg, CDlgRedSegVida::IDC_REDUCCION)->text()};
        // The flags follow this order in both lists: the three controls of the edit first, then
        // the three that belong to browsing.
        for (int nId : {CDlgRedSegVida::IDC_REDUCCION, CDlgRedSegVida::IDC_ACEPTAR, CDlgRedSegVida::IDC_CANCELAR,
                        CDlgRedSegVida::IDC_MODIFICAR, CDlgRedSegVida::IDC_CONTINUAR, CDlgRedSegVida::IDC_REJILLA})
            edicion << Habilitado(dlg, nId);
        // The whole amount may be reduced.
        Control<CEditDecNumber>(dlg, CDlgRedSegVida::IDC_REDUCCION)->setText(QStringLiteral("3.500,00"));
        Pulsar(dlg, CDlgRedSegVida::IDC_ACEPTAR);
        for (int nId : {CDlgRedSegVida::IDC_REDUCCION, CDlgRedSegVida::IDC_ACEPTAR, CDlgRedSegVida::IDC_CANCELAR,
                        CDlgRedSegVida::IDC_MODIFICAR, CDlgRedSegVida::IDC_CONTINUAR, CDlgRedSegVida::IDC_REJILLA})
            tras << Habilitado(dlg, nId);
        filas = Filas(dlg);
        Pulsar(dlg, CDlgRedSegVida::IDC_CONTINUAR);
    });
    EXPECT_EQ(cajas, QStringList({"GARCIA LOPEZ JUAN", "3.500,00", "300,00"}));
    // While editing, the grid and continue are locked, so the user can neither change rows nor
    // leave halfway.
    EXPECT_EQ(edicion, QList<bool>({true, true, true, false, false, false}));
    // Accepting closes the edit and unlocks the grid and continue, but modify is off again.
    EXPECT_EQ(tras, QList<bool>({false, false, false, false, true, true}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    // The whole 3500 is written to each of the beneficiary's rows, not shared out between them,
    // and the other beneficiary's 0 stays.
    EXPECT_EQ(Reducciones(), QList<double>({3500, 0, 3500}));
    // The same beneficiary also has a row in the other declaration; it must keep its 300.
    EXPECT_EQ(Reducciones(QStringLiteral("OTRA")), QList<double>({300}));
    EXPECT_EQ(filas[0], QStringList({"GARCIA LOPEZ JUAN", "3.500,00", "3.500,00"}));
}

// The limit is the beneficiary's total, 3500, and it is inclusive: the previous test accepts
// exactly that amount, this one goes a cent over.
TEST_F(RedSegVidaTest, UnCentimoMasQueElImporteSeRechaza)
{
    Polizas();
    CDlgRedSegVida dlg(false, QString(), kDeclaracion);
    bool bSigueEditando = false;
    Ejecutar(dlg, [&] {
        CambiarReduccion(dlg, 1, QStringLiteral("3.500,01"));
        // A rejected value leaves the edit open, so the user can correct it.
        bSigueEditando = Habilitado(dlg, CDlgRedSegVida::IDC_ACEPTAR) && !Habilitado(dlg, CDlgRedSegVida::IDC_REJILLA);
        // Continue is disabled during an edit, so the edit has to be cancelled before the dialog
        // can be closed.
        Pulsar(dlg, CDlgRedSegVida::IDC_CANCELAR);
        Pulsar(dlg, CDlgRedSegVida::IDC_CONTINUAR);
    });
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto, "La reducción total debe ser menor o igual que el importe total.");
    // Masked, so that only the icon is compared and the message's other flags do not matter.
    EXPECT_EQ(app.m_mensajes[0].tipo & MB_ICONERROR, unsigned(MB_ICONERROR));
    EXPECT_TRUE(bSigueEditando);
    EXPECT_EQ(Reducciones(), QList<double>({300, 0, 300}));
}

TEST_F(RedSegVidaTest, UnaFilaQueNoSePuedeGrabarDejaTodasComoEstaban)
{
    Polizas();
    // Only order 3 is blocked, while order 1 of the same beneficiary could be updated. ABORT
    // undoes no more than the failing statement, so if the rows are saved one by one, order 1
    // keeps its old value only when the whole save is rolled back.
    Sql(QStringLiteral("CREATE TRIGGER bloqueo BEFORE UPDATE ON FUBIECSVDETAIL WHEN NEW.NUMORDEN = 3 "
                       "BEGIN SELECT RAISE(ABORT, 'fila bloqueada'); END"));
    CDlgRedSegVida dlg(false, QString(), kDeclaracion);
    QList<QStringList> filas;
    Ejecutar(dlg, [&] {
        CambiarReduccion(dlg, 1, QStringLiteral("1.000,00"));
        filas = Filas(dlg);
        Pulsar(dlg, CDlgRedSegVida::IDC_CONTINUAR);
    });
    EXPECT_EQ(app.m_mensajes.size(), 1); // the database error
    EXPECT_EQ(Reducciones(), QList<double>({300, 0, 300}));
    // The grid must go on showing what the table holds, not the 1.000,00 that failed.
    EXPECT_EQ(filas[0], QStringList({"GARCIA LOPEZ JUAN", "3.500,00", "300,00"}));
}

TEST_F(RedSegVidaTest, BeneficiarioSinNombreYDeclaracionSinFilas)
{
    // Ten characters lose the last ten and leave an empty name; nine are too few to cut and show
    // whole.
    Poliza(kDeclaracion, 1, QStringLiteral("ABCDEFGHIJ"), 100, 0);
    Poliza(kDeclaracion, 2, QStringLiteral("ABCDEFGHI"), 200, 0);
    CDlgRedSegVida dlg(true, QStringLiteral("x"), kDeclaracion);
    QList<QStringList> filas;
    QList<bool> modificar;
    Ejecutar(dlg, [&] {
        filas = Filas(dlg);
        auto* rejilla = Control<CListaGrid>(dlg, CDlgRedSegVida::IDC_REJILLA);
        for (int r : {1, 2}) {
            rejilla->SetRow(r);
            modificar << Habilitado(dlg, CDlgRedSegVida::IDC_MODIFICAR);
        }
        Pulsar(dlg, CDlgRedSegVida::IDC_CONTINUAR);
    });
    EXPECT_EQ(filas, QList<QStringList>({{"", "100,00", "0,00"}, {"ABCDEFGHI", "200,00", "0,00"}}));
    // A beneficiary without a name cannot be modified, even when its row is picked.
    EXPECT_EQ(modificar, QList<bool>({false, true}));

    // Without policies the grid still has one data row, a blank one, and picking it must not
    // enable modify.
    CDlgRedSegVida vacio(false, QString(), QStringLiteral("NINGUNA"));
    Ejecutar(vacio, [&] {
        filas = Filas(vacio);
        Control<CListaGrid>(vacio, CDlgRedSegVida::IDC_REJILLA)->SetRow(1);
        modificar = {Habilitado(vacio, CDlgRedSegVida::IDC_MODIFICAR)};
        Pulsar(vacio, CDlgRedSegVida::IDC_CONTINUAR);
    });
    EXPECT_EQ(filas, QList<QStringList>({{"", "", ""}}));
    EXPECT_EQ(modificar, QList<bool>({false}));
}
