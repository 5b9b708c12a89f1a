// Life-insurance contracts with their staged beneficiaries and reductions.
#include "entornobienes.h"

#include "dialogs/assets/beneficiariosseguro.h"
#include "dialogs/assets/mtosegurosdlg.h"
#include "dialogs/assets/textosbienes.h"
#include "document/textosdoc.h"
#include "view/controles/fecha.h"

#include <QApplication>

namespace {

using D = CMtoSegurosDlg;

// Checks the calculation by itself, without dialog or database: amounts are gathered per
// beneficiary, and the type of each policy decides whether the limit applies.
TEST(ReduccionesSeguros, ElLimiteValeParaTodasLasPolizasGDeCadaBeneficiario)
{
    const QHash<QString, QString> tipos = {{QStringLiteral("P1"), QStringLiteral("G")},
                                           {QStringLiteral("P2"), QStringLiteral("G")},
                                           {QStringLiteral("P3"), QStringLiteral("M")}};
    const QString ana = QStringLiteral("ANA 11111111H");
    const QString luis = QStringLiteral("LUIS 22222222J");
    // ANA: the two G policies add up to 11000 and are cut to 9200, then the 1000 of the M policy
    // is added outside the limit, giving 10200. LUIS: 4000 + 5200 reaches 9200 exactly, and the
    // 800 of P9, a number with no type, adds nothing.
    const QHash<QString, double> r = CalcularReduccionesSeguros(
        {{ana, QStringLiteral("P1"), 5000}, {ana, QStringLiteral("P2"), 6000}, {ana, QStringLiteral("P3"), 1000},
         {luis, QStringLiteral("P1"), 4000}, {luis, QStringLiteral("P2"), 5200}, {luis, QStringLiteral("P9"), 800}},
        tipos);
    EXPECT_DOUBLE_EQ(r.value(ana), 10200);
    EXPECT_DOUBLE_EQ(r.value(luis), 9200);
    // A beneficiary whose only policy has no known type still gets an entry. The test asks for
    // contains() because value() would give 0 for a missing key too.
    EXPECT_TRUE(CalcularReduccionesSeguros({{ana, QStringLiteral("P9"), 800}}, tipos).contains(ana));
}

// Walks one staged row through adding, changing and removing, with no database behind it. Each
// call reports by its result whether it was accepted.
TEST(BeneficiariosSeguro, LosEstadosSiguenALosCambios)
{
    CBeneficiariosSeguro b;
    EXPECT_TRUE(b.SaveDetailRow(QStringLiteral("ANA"), QStringLiteral("P1"), 10));
    // The same beneficiary on the same policy is refused even with another amount; the amount is
    // changed through UpdateDetailRow instead.
    EXPECT_FALSE(b.SaveDetailRow(QStringLiteral("ANA"), QStringLiteral("P1"), 20));
    EXPECT_TRUE(b.UpdateDetailRow(0, QStringLiteral("ANA"), 30));
    // A changed row that was new keeps the mark of being new, so it can still be told apart from a
    // stored row that was changed.
    EXPECT_EQ(b.Actuales().value(0).nEstado, stBeneficiario::NUEVO_CAMBIADO);
    EXPECT_TRUE(b.DeleteDetailRow(0));
    // A row never stored is not remembered for deletion.
    EXPECT_TRUE(b.Quitados().isEmpty());
    // The list is empty by now, so index 0 is out of range and the update is refused.
    EXPECT_FALSE(b.UpdateDetailRow(0, QStringLiteral("X"), 1));
}

// Both taxpayers are offered as beneficiaries. The tables and the combo identify them by name and
// number, as in ANA 11111111H, while the first column of the beneficiaries grid shows the name
// alone.
struct Seguros : EntornoBienes
{
    Seguros()
    {
        SujetoPasivo(QStringLiteral("11111111H"), QStringLiteral("ANA"), QStringLiteral("H"));
        SujetoPasivo(QStringLiteral("22222222J"), QStringLiteral("LUIS"), QStringLiteral("H"));
    }

    // Date and company are the same for every contract, so tests tell contracts apart by number.
    // The default type G is the one under the reduction limit.
    void Contrato(int nOrden, const QString& sPoliza, const QString& sTipo = QStringLiteral("G"))
    {
        Sql(QStringLiteral("INSERT INTO FUBIECSV (CDDECLAR, NUMORDEN, DEFECCON, DECOMP, DENUMPOL, DETIPPOL) "
                           "VALUES (?, ?, '2020-01-01T00:00:00', 'CIA', ?, ?)"),
            {codigo, nOrden, sPoliza, sTipo});
    }

    void Beneficiario(int nOrden, const QString& sPoliza, const QString& sBenef, double dImporte)
    {
        // The reduction starts at 77, a value the calculation does not give in these tests. A 77
        // read back later means the row was not touched, a 0 that it was cleared, and another
        // amount that it was calculated.
        Sql(QStringLiteral("INSERT INTO FUBIECSVDETAIL (CDDECLAR, NUMORDEN, DENUMPOL, DEBENEFICIARIO, DEIMPORTE, "
                           "DEREDUCCION) VALUES (?, ?, ?, ?, ?, 77)"),
            {codigo, nOrden, sPoliza, sBenef, dImporte});
    }

    // The grid is filled from the tables on opening, so a test stores its contracts and
    // beneficiaries first if it expects to see them.
    std::unique_ptr<D> Abrir()
    {
        auto dlg = std::make_unique<D>(QStringList(), QStringList(), true, QStringLiteral("660A1"), codigo, false);
        dlg->show();
        return dlg;
    }

    // Stages a beneficiary in the contract being added or modified. Nothing reaches FUBIECSVDETAIL
    // until the contract itself is accepted with IDC_BTN_ACEPTAR.
    static void AnadirBeneficiario(const D& dlg, const QString& sBenef, const QString& sImporte)
    {
        Pulsar(dlg, D::IDC_BTN_ALTA_BENEF);
        Elegir(dlg, D::IDC_BENEFICIARIO, sBenef);
        Teclear(dlg, D::IDC_IMPORTE, sImporte);
        Pulsar(dlg, D::IDC_BTN_OK_BENEF);
    }

    // Starts an edit of the contract in grid row nFila, counted from 1. The edit lasts until it is
    // accepted without a refusal or cancelled.
    static void Modificar(const D& dlg, int nFila)
    {
        ElegirFila(dlg, D::IDC_GRID, nFila);
        Pulsar(dlg, IDC_BTN_MODIF);
    }

    QStringList Detalle(const char* sz) { return Columna(QStringLiteral("FUBIECSVDETAIL"), QString::fromUtf8(sz)); }
    QStringList Polizas() { return Columna(QStringLiteral("FUBIECSV"), QStringLiteral("DENUMPOL")); }
};

// The number changes before the second beneficiary is added, so one row is stored under A and the
// other is staged under B. Both must end up under B.
TEST_F(Seguros, UnRenombreMueveLosBeneficiariosGuardadosYLosNuevos)
{
    Contrato(1, QStringLiteral("A"));
    Contrato(2, QStringLiteral("C"));
    Beneficiario(1, QStringLiteral("A"), QStringLiteral("ANA 11111111H"), 100);
    Beneficiario(2, QStringLiteral("C"), QStringLiteral("ANA 11111111H"), 50);
    auto dlg = Abrir();
    Modificar(*dlg, 1);
    // The same person also benefits from policy C, but only the rows of the contract being edited
    // are listed.
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID_BENEF, 0), QStringList{QStringLiteral("ANA")});
    Teclear(*dlg, D::IDC_POLIZA, QStringLiteral("B"));
    AnadirBeneficiario(*dlg, QStringLiteral("LUIS 22222222J"), QStringLiteral("200"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    // Two contracts as before: the rename replaces A and does not leave a copy of it.
    EXPECT_EQ(Polizas().size(), 2);
    EXPECT_TRUE(Polizas().contains(QStringLiteral("B")));
    // In order: the stored row of ANA moved from A to B, her row in C left alone, and the new row
    // of LUIS under B.
    EXPECT_EQ(Detalle("DENUMPOL"), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("B")}));
    // Every change of the contracts clears the reductions.
    EXPECT_EQ(Detalle("DEREDUCCION"), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
}

// Both ways of taking a number in use are tried, and each must be stopped before anything is
// written.
TEST_F(Seguros, UnNumeroDePolizaDeOtroContratoSeRechaza)
{
    Contrato(1, QStringLiteral("A"));
    Contrato(2, QStringLiteral("C"));
    Beneficiario(1, QStringLiteral("C"), QStringLiteral("ANA 11111111H"), 50);
    // Adding, and modifying another contract: neither may take C, whose
    // beneficiaries they would share.
    for (const bool bAlta : {true, false}) {
        SCOPED_TRACE(bAlta);
        // The first pass leaves its message recorded, which would make the second pass count two.
        app.m_mensajes.clear();
        auto dlg = Abrir();
        if (bAlta) {
            Pulsar(*dlg, IDC_BTN_ALTA);
            // A new contract needs its own date and company, so the repeated number is the only
            // thing left to refuse. The other branch keeps those stored with contract A.
            auto* fecha = Control<CDateTimeOptCtrl>(*dlg, D::IDC_FECHA);
            fecha->SetTime(QDateTime(QDate(2021, 3, 4), QTime()));
            fecha->MostrarFecha();
            Teclear(*dlg, D::IDC_COMPANIA, QStringLiteral("OTRA"));
        } else {
            Modificar(*dlg, 1);
        }
        Teclear(*dlg, D::IDC_POLIZA, QStringLiteral("C"));
        AnadirBeneficiario(*dlg, QStringLiteral("LUIS 22222222J"), QStringLiteral("200"));
        Pulsar(*dlg, IDC_BTN_ACEPTAR);
        EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_POLIZA_EXISTE)});
        EXPECT_EQ(Polizas(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        EXPECT_EQ(Detalle("DENUMPOL"), QStringList{QStringLiteral("C")});
        // Accepted changes clear the reductions, so a 77 still in place shows that the refusal
        // came before any write.
        EXPECT_EQ(Detalle("DEREDUCCION"), QStringList{QStringLiteral("77")});
        // Still editing, with what was typed and the staged beneficiary.
        EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CANCELAR));
        // The focus is put on the number, the field the user has to correct.
        EXPECT_EQ(dlg->focusWidget(), Control<QWidget>(*dlg, D::IDC_POLIZA));
        EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID_BENEF, 0), QStringList{QStringLiteral("LUIS")});
    }
}

TEST_F(Seguros, UnRenombreDejaElOtroContratoDelNumeroAntiguo)
{
    // Two contracts stored under one number share its beneficiaries.
    Contrato(1, QStringLiteral("A"));
    // The second contract repeats the number A but gets no beneficiary row of its own; the only
    // one carries order number 1.
    Contrato(2, QStringLiteral("A"));
    Beneficiario(1, QStringLiteral("A"), QStringLiteral("ANA 11111111H"), 100);
    auto dlg = Abrir();
    Modificar(*dlg, 1);
    Teclear(*dlg, D::IDC_POLIZA, QStringLiteral("B"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_EQ(Polizas(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // The only beneficiary row follows the renamed contract to B, so the contract still numbered A
    // is left with none.
    EXPECT_EQ(Detalle("DENUMPOL"), QStringList{QStringLiteral("B")});
    // The one left behind is named when leaving, for the user to mend.
    Pulsar(*dlg, IDC_BTN_CONTINUAR);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_POLIZA_SIN_BENEFICIARIOS) + QStringLiteral("A")});
    EXPECT_TRUE(dlg->isVisible());
}

// Covers both ways of abandoning an edit: the user cancels it, or the database refuses part of it.
TEST_F(Seguros, CancelarOUnFalloAlEscribirDejanLasTablasComoEstaban)
{
    Contrato(1, QStringLiteral("A"));
    Beneficiario(1, QStringLiteral("A"), QStringLiteral("ANA 11111111H"), 100);
    auto dlg = Abrir();
    Modificar(*dlg, 1);
    AnadirBeneficiario(*dlg, QStringLiteral("LUIS 22222222J"), QStringLiteral("200"));
    Pulsar(*dlg, IDC_BTN_CANCELAR);
    // LUIS was only staged, so cancelling leaves ANA as the one stored beneficiary.
    EXPECT_EQ(Detalle("DEBENEFICIARIO"), QStringList{QStringLiteral("ANA 11111111H")});

    // From here on every insert into the beneficiaries table fails. The trigger comes after the
    // fixture's own inserts, which it would stop as well.
    Sql(QStringLiteral("CREATE TRIGGER FALLA BEFORE INSERT ON FUBIECSVDETAIL "
                       "BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
    Modificar(*dlg, 1);
    // With the company changed too, a write left half done would show as OTRA in the contracts
    // table.
    Teclear(*dlg, D::IDC_COMPANIA, QStringLiteral("OTRA"));
    AnadirBeneficiario(*dlg, QStringLiteral("LUIS 22222222J"), QStringLiteral("200"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    // One message is expected, and only its presence is checked, not its text.
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(Columna(QStringLiteral("FUBIECSV"), QStringLiteral("DECOMP")), QStringList{QStringLiteral("CIA")});
    EXPECT_EQ(Detalle("DEBENEFICIARIO"), QStringList{QStringLiteral("ANA 11111111H")});
    // The clearing of the reductions is undone together with the rest, so the 77 is back.
    EXPECT_EQ(Detalle("DEREDUCCION"), QStringList{QStringLiteral("77")});
}

// Deleting goes through the check for changes by others first, then the question, then the delete.
// The three parts below cover a No, a Yes and a refusal by that check.
TEST_F(Seguros, EliminarPasaLaGuardiaAntesDePreguntar)
{
    Contrato(1, QStringLiteral("A"));
    Contrato(2, QStringLiteral("C"));
    Beneficiario(1, QStringLiteral("A"), QStringLiteral("ANA 11111111H"), 100);
    Beneficiario(2, QStringLiteral("C"), QStringLiteral("ANA 11111111H"), 50);
    // Taken before the dialog opens, to compare with the stamp left by the deletion that is
    // answered with No.
    const QString sello = Sello();
    auto dlg = Abrir();
    // A No still stamps the declaration, clears the reductions and reads
    // the list anew.
    Contrato(3, QStringLiteral("D"));
    ElegirFila(*dlg, D::IDC_GRID, 1);
    app.Responder({IDNO});
    Pulsar(*dlg, IDC_BTN_BAJA);
    EXPECT_NE(Sello(), sello);
    EXPECT_EQ(Polizas().size(), 3);
    // Contract D was stored behind the open dialog, so the third row appears only because the list
    // was read again.
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 2).size(), 3);
    // Reading the list again leaves no contract chosen, which is why the next attempt has to
    // choose the row once more.
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_BAJA));
    EXPECT_EQ(Detalle("DEREDUCCION"), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));

    // Puts the mark back, as the No already left zeros and a second clearing could not be seen.
    Sql(QStringLiteral("UPDATE FUBIECSVDETAIL SET DEREDUCCION = 77"));
    ElegirFila(*dlg, D::IDC_GRID, 1);
    app.Responder({IDYES});
    Pulsar(*dlg, IDC_BTN_BAJA);
    EXPECT_EQ(Polizas(), (QStringList{QStringLiteral("C"), QStringLiteral("D")}));
    // The beneficiaries of A go with their contract; those of C stay.
    EXPECT_EQ(Detalle("DENUMPOL"), QStringList{QStringLiteral("C")});
    EXPECT_EQ(Detalle("DEREDUCCION"), QStringList{QStringLiteral("0")});

    // Another user saved first: refused before the question is asked.
    const auto otroUsuario = OtraInstancia();
    // The second instance works on the same declaration. Its save makes the stamp known to this
    // dialog out of date.
    otroUsuario->SetCasilla(1, 0, QStringLiteral("del otro"));
    ASSERT_TRUE(otroUsuario->SalvarDatos());
    app.m_mensajes.clear();
    ElegirFila(*dlg, D::IDC_GRID, 1);
    // No answer is queued this time. The only message must be the refusal, and contract C, now in
    // row 1, must survive.
    Pulsar(*dlg, IDC_BTN_BAJA);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_DECLARACION_MODIFICADA)});
    EXPECT_EQ(Polizas(), (QStringList{QStringLiteral("C"), QStringLiteral("D")}));
}

// The button calculates the reductions, writes them and then shows them in a modal dialog, which
// the test has to close from inside.
TEST_F(Seguros, ReduccionesSeEscribenEnCadaFilaDelBeneficiario)
{
    Contrato(1, QStringLiteral("P1"));
    Contrato(2, QStringLiteral("P2"));
    Contrato(3, QStringLiteral("P3"), QStringLiteral("M"));
    Beneficiario(1, QStringLiteral("P1"), QStringLiteral("ANA 11111111H"), 5000);
    Beneficiario(2, QStringLiteral("P2"), QStringLiteral("ANA 11111111H"), 6000);
    Beneficiario(3, QStringLiteral("P3"), QStringLiteral("ANA 11111111H"), 1000);
    auto dlg = Abrir();
    bool bMostrado = false;
    // Pressing the button does not return while the reductions dialog is open, so a timer set up
    // beforehand looks for that dialog every 5 ms. As a child of the contracts dialog, it is
    // destroyed with it.
    auto* espera = new QTimer(dlg.get());
    espera->setInterval(5);
    QObject::connect(espera, &QTimer::timeout, [&] {
        auto* red = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The contracts dialog itself must not be taken for the one awaited, or the test would
        // close the wrong window.
        if (red && red != dlg.get()) {
            espera->stop();
            bMostrado = true;
            // Closing it lets the blocked press below return.
            red->reject();
        }
    });
    espera->start();
    Pulsar(*dlg, D::IDC_BTN_REDUCCIONES);
    // Shows that the dialog really opened, since the timer might never have found one.
    EXPECT_TRUE(bMostrado);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_REDUCCION_AUTOMATICA_SEGUROS)});
    // The G policies make 5000 + 6000, cut to 9200, and the M policy adds 1000. Each of the three
    // rows gets the full 10200 of the beneficiary, not a share of it.
    EXPECT_EQ(Detalle("DEREDUCCION"),
              (QStringList{QStringLiteral("10200"), QStringLiteral("10200"), QStringLiteral("10200")}));
}

// Leaving by Continuar is refused while a contract has no beneficiaries; leaving by Escape skips
// that check.
TEST_F(Seguros, ContinuarExigeBeneficiariosEscapeNo)
{
    Contrato(1, QStringLiteral("A"));
    {
        // The block destroys this dialog before the missing beneficiary is stored and a second
        // dialog reads the tables.
        D dlg(QStringList(), QStringList(), true, QStringLiteral("660A1"), codigo, false);
        EXPECT_EQ(EjecutarModal(dlg,
                                [&] {
                                    Pulsar(dlg, IDC_BTN_CONTINUAR);
                                    EXPECT_TRUE(dlg.isVisible());
                                    Tecla(dlg, Qt::Key_Escape);
                                }),
                  IDCANCEL);
    }
    // A single message, from Continuar: Escape added none.
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_POLIZA_SIN_BENEFICIARIOS) + QStringLiteral("A")});
    // Pins the wording with its final space, because the policy number is appended straight after
    // it.
    EXPECT_EQ(Msj(IDS_POLIZA_SIN_BENEFICIARIOS), QStringLiteral("Debe introducir beneficiarios en la póliza núm. "));
    Beneficiario(1, QStringLiteral("A"), QStringLiteral("ANA 11111111H"), 100);
    D dlg(QStringList(), QStringList(), true, QStringLiteral("660A1"), codigo, false);
    EXPECT_EQ(EjecutarModal(dlg, [&] { Pulsar(dlg, IDC_BTN_CONTINUAR); }), IDOK);
}

} // namespace
