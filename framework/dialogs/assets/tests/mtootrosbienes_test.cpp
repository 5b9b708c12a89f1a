// The other goods of a donation on the list mechanism, and the
// nature-of-donated-goods dialog that opens it.
#include "entornobienes.h"

#include "dialogs/assets/mtootrosbienesdlg.h"
#include "dialogs/assets/natbienesdlg.h"
#include "dialogs/assets/textosbienes.h"
#include "document/textosdoc.h"

#include <QCheckBox>

namespace {

using D = CMtoOtrosBienesDlg;

// What is typed into the form for one item, kept as text. The defaults make an item that is
// accepted as it stands; an empty reduccion means that list is left alone, since it is disabled
// unless the cash answer is "Si".
struct Bien
{
    QString porcentaje = QStringLiteral("100");
    QString descripcion = QStringLiteral("CUADRO");
    QString valor = QStringLiteral("1000");
    QString metalico = QStringLiteral("No");
    QString reduccion;
};

struct OtrosBienes : EntornoBienes
{
    // Writes the row straight to the table, past the dialog's checks. The fixed columns match what
    // a default Bien is saved with, so Fila(1, "CUADRO", 1000) and Anadir(dlg) describe the same
    // item.
    void Fila(int nOrden, const QString& sDesc = QStringLiteral("JOYA"), double dValor = 500)
    {
        Sql(QStringLiteral("INSERT INTO FUBIEOTR (CDDECLAR, NUMORDEN, DESCRIPC, DEVAREAL, CDMETAL, NUMPORCEN, "
                           "CDREDUCC, NUMUNID) VALUES (?, ?, ?, ?, 'N', 100, 'N', 0)"),
            {codigo, nOrden, sDesc, dValor});
    }

    // Shown without a modal loop, so the test goes on driving it. The dialog is handed a pointer
    // to the fixture's document, so it must not outlive the fixture.
    std::unique_ptr<D> Abrir(bool bEditable = true)
    {
        auto dlg = std::make_unique<D>(&doc, bEditable, codigo);
        dlg->show();
        return dlg;
    }

    // The cash answer goes in before the reduction, because "Si" is what enables the reduction
    // list.
    static void Rellenar(const D& dlg, const Bien& b)
    {
        Teclear(dlg, D::IDC_PORCENTAJE, b.porcentaje);
        Teclear(dlg, D::IDC_DESCRIPCION, b.descripcion);
        Teclear(dlg, D::IDC_VALOR, b.valor);
        Elegir(dlg, D::IDC_METALICO, b.metalico);
        if (!b.reduccion.isEmpty())
            Elegir(dlg, D::IDC_REDUCCION, b.reduccion);
    }

    // Goes through the whole add: open the form, fill it, accept. Nothing is checked here, so
    // tests of refused adds can use it too.
    static void Anadir(const D& dlg, const Bien& b = {})
    {
        Pulsar(dlg, IDC_BTN_ALTA);
        Rellenar(dlg, b);
        Pulsar(dlg, IDC_BTN_OK_LISTA);
    }

    // nFila counts grid rows from 1 and is not the NUMORDEN: with rows 2 and 3 in the table, row 2
    // of the grid is number 3.
    void Modificar(const D& dlg, int nFila, const QString& sValor)
    {
        ElegirFila(dlg, D::IDC_GRID, nFila);
        Pulsar(dlg, IDC_BTN_MODIF);
        Teclear(dlg, D::IDC_VALOR, sValor);
        Pulsar(dlg, IDC_BTN_OK_LISTA);
    }

    QStringList Numeros() { return Columna(QStringLiteral("FUBIEOTR"), QStringLiteral("NUMORDEN")); }
    QStringList Col(const char* sz) { return Columna(QStringLiteral("FUBIEOTR"), QString::fromUtf8(sz)); }
};

TEST_F(OtrosBienes, UnBienNuevoSeGuardaConLasColumnasQueElDialogoNoMuestra)
{
    auto dlg = Abrir();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Identificación de Otros Bienes y Derechos"));
    Anadir(*dlg);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    // The form has no field for NUMUNID or DEVALDEC, yet a new row must hold 0 in the first and
    // NULL in the second.
    EXPECT_EQ(Col("NUMUNID"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FUBIEOTR WHERE DEVALDEC IS NULL")), QStringLiteral("1"));
    // The grid formats what was typed: "100" comes back as "100,00" and "1000" as "1.000,00", with
    // a point for thousands and a comma for decimals.
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 0), QStringList{QStringLiteral("100,00")});
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 3), QStringList{QStringLiteral("1.000,00")});
}

TEST_F(OtrosBienes, ElMetalicoDecideLaReduccion)
{
    // Each case gives the answers chosen and the two codes expected in the table. With "No"
    // nothing is picked for the reduction, and N is stored all the same.
    const struct
    {
        QString metalico;
        QString reduccion;
        QString sMetal;
        QString sReduc;
    } casos[] = {
        {QStringLiteral("No"), QString(), QStringLiteral("N"), QStringLiteral("N")},
        {QStringLiteral("Si"), QStringLiteral("Si"), QStringLiteral("S"), QStringLiteral("S")},
        {QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("S"), QStringLiteral("N")},
    };
    for (const auto& caso : casos) {
        // Without this the row of the previous pass would still be there, and the single-value
        // comparisons at the end would see two.
        Sql(QStringLiteral("DELETE FROM FUBIEOTR"));
        auto dlg = Abrir();
        Pulsar(*dlg, IDC_BTN_ALTA);
        Bien b;
        // Leaves the cash question unanswered with all the other fields filled, so that answer
        // alone accounts for the state of the buttons.
        b.metalico = QString();
        Rellenar(*dlg, b);
        // No cash answer: Aceptar waits, and so does the reduction list.
        EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_OK_LISTA));
        EXPECT_FALSE(Habilitado(*dlg, D::IDC_REDUCCION));
        Elegir(*dlg, D::IDC_METALICO, caso.metalico);
        // The two conditions are opposites. "No" completes the form and keeps the reduction
        // closed; "Si" opens the reduction and holds back Aceptar until it is answered.
        EXPECT_EQ(Habilitado(*dlg, D::IDC_REDUCCION), caso.metalico == QStringLiteral("Si"));
        EXPECT_EQ(Habilitado(*dlg, IDC_BTN_OK_LISTA), caso.metalico == QStringLiteral("No"));
        if (!caso.reduccion.isEmpty())
            Elegir(*dlg, D::IDC_REDUCCION, caso.reduccion);
        Pulsar(*dlg, IDC_BTN_OK_LISTA);
        EXPECT_EQ(Col("CDMETAL"), QStringList{caso.sMetal});
        EXPECT_EQ(Col("CDREDUCC"), QStringList{caso.sReduc});
    }
}

// A row takes the lowest free NUMORDEN, and a modification frees the row's own number before one
// is chosen, so a changed row may move to an earlier gap.
TEST_F(OtrosBienes, NumeracionAltaYModificacion)
{
    Fila(1, QStringLiteral("A"));
    Fila(2, QStringLiteral("B"));
    // Leaves 3 free, so the add below must fill the gap rather than take 5.
    Fila(4, QStringLiteral("D"));
    auto dlg = Abrir();
    Anadir(*dlg);
    EXPECT_EQ(Numeros(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4")}));
    // Row 3 of 1, 2, 3 (4 gone) keeps its number.
    Sql(QStringLiteral("DELETE FROM FUBIEOTR WHERE NUMORDEN = 4"));
    // The row was deleted behind the dialog's back, so a new dialog is opened to list what the
    // table now holds.
    dlg = Abrir();
    Modificar(*dlg, 3, QStringLiteral("7"));
    EXPECT_EQ(Col("DEVAREAL"), (QStringList{QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("7")}));
    // After deleting 1, a new row gets 1; row 3 of 2, 3 is written as 1.
    ElegirFila(*dlg, D::IDC_GRID, 1);
    // The answer has to be queued before the button is pressed, as the question comes up during
    // the press.
    app.Responder({IDYES});
    Pulsar(*dlg, IDC_BTN_BAJA);
    EXPECT_EQ(Numeros(), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    // Grid row 2 is number 3 here. It is rewritten as 1, the lowest free number, and the last add
    // can then be no higher than the next gap.
    Modificar(*dlg, 2, QStringLiteral("8"));
    EXPECT_EQ(Numeros(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // In number order the changed row now comes first: 8 under number 1, then the untouched 500
    // under number 2.
    EXPECT_EQ(Col("DEVAREAL"), (QStringList{QStringLiteral("8"), QStringLiteral("500")}));
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 3).value(0), QStringLiteral("8,00"));
}

TEST_F(OtrosBienes, UnAltaRepetidaSeRechazaYEliminarBorraLaFilaElegida)
{
    // Equal to the default Bien, so the Anadir below repeats it and must be refused with the table
    // left at two rows.
    Fila(1, QStringLiteral("CUADRO"), 1000);
    Fila(2, QStringLiteral("OTRO"), 5);
    auto dlg = Abrir();
    Anadir(*dlg);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_BIEN_DERECHO_EXISTE)});
    EXPECT_EQ(Numeros().size(), 2);
    // Modified into a copy of the first: two rows of equal content.
    app.m_mensajes.clear();
    // The check for repeats applies to adds, not to modifications: row 2 becomes a second CUADRO
    // of 1000 with no message.
    ElegirFila(*dlg, D::IDC_GRID, 2);
    Pulsar(*dlg, IDC_BTN_MODIF);
    Teclear(*dlg, D::IDC_DESCRIPCION, QStringLiteral("CUADRO"));
    Teclear(*dlg, D::IDC_VALOR, QStringLiteral("1000"));
    Pulsar(*dlg, IDC_BTN_OK_LISTA);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    // Marks the second of the twins directly in the table, so that the one left after the delete
    // can be told apart.
    Sql(QStringLiteral("UPDATE FUBIEOTR SET CDMETAL = 'X' WHERE NUMORDEN = 2"));
    ElegirFila(*dlg, D::IDC_GRID, 2);
    app.Responder({IDYES});
    Pulsar(*dlg, IDC_BTN_BAJA);
    EXPECT_EQ(Numeros(), QStringList{QStringLiteral("1")});
    // The N shows that the unmarked row survived. A delete by description and value would have
    // taken both.
    EXPECT_EQ(Col("CDMETAL"), QStringList{QStringLiteral("N")});
}

TEST_F(OtrosBienes, OtraInstanciaGuardoAntesYLoTecleadoSigue)
{
    // The other instance must save after the fixture's document was loaded and before the add, so
    // that the add finds the declaration changed.
    const auto primero = OtraInstancia();
    primero->SetCasilla(1, 0, QStringLiteral("del primero"));
    ASSERT_TRUE(primero->SalvarDatos());
    auto dlg = Abrir();
    Anadir(*dlg);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_DECLARACION_MODIFICADA)});
    EXPECT_TRUE(Numeros().isEmpty());
    // The refused add leaves the form in edit mode, with Cancelar enabled and the typed text in
    // place, so the user loses nothing.
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CANCEL_LISTA));
    EXPECT_EQ(Texto(*dlg, D::IDC_DESCRIPCION), QStringLiteral("CUADRO"));
}

TEST_F(OtrosBienes, UnaModificacionQueFallaDejaLaFilaComoEstaba)
{
    Fila(1, QStringLiteral("A"));
    Fila(2, QStringLiteral("B"), 20);
    // Rejects just the value 99, so the rows above are unaffected. It fires because a modification
    // writes its row with an INSERT.
    Sql(QStringLiteral("CREATE TRIGGER FALLA BEFORE INSERT ON FUBIEOTR WHEN NEW.DEVAREAL = 99 "
                       "BEGIN SELECT RAISE(ABORT, 'alta rechazada'); END"));
    auto dlg = Abrir();
    Modificar(*dlg, 2, QStringLiteral("99"));
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(Numeros(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The failed insert must undo the whole modification: the old row is still there with its 20,
    // not missing.
    EXPECT_EQ(Col("DEVAREAL").value(1), QStringLiteral("20"));
}

// ---- The nature of the donated goods ----------------------------------------------------

TEST(TextoObjetoDonacion, PorLasClasesMarcadas)
{
    // The description is used when other goods are marked alone and have exactly one row. With 0
    // or 2 rows, or with another class marked too, a general text is given.
    const struct
    {
        bool u, r, o;
        int nOtros;
        QString texto;
    } casos[] = {
        {false, false, false, 0, QString()},
        {true, false, false, 1, CargarTexto(IDS_OBJETO_BIENES_URBANOS)},
        {false, true, false, 0, CargarTexto(IDS_OBJETO_BIENES_RUSTICOS)},
        {false, false, true, 0, CargarTexto(IDS_OBJETO_OTROS_BIENES)},
        {false, false, true, 1, QStringLiteral("UN CUADRO")},
        {false, false, true, 2, CargarTexto(IDS_OBJETO_OTROS_BIENES)},
        {true, true, false, 0, CargarTexto(IDS_OBJETO_URBANOS_RUSTICOS)},
        {true, false, true, 1, CargarTexto(IDS_OBJETO_URBANOS_OTROS)},
        {false, true, true, 1, CargarTexto(IDS_OBJETO_RUSTICOS_OTROS)},
        {true, true, true, 1, CargarTexto(IDS_OBJETO_TODOS)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoObjetoDonacion(c.u, c.r, c.o, c.nOtros, QStringLiteral("UN CUADRO")), c.texto);
    // The cases compare resource texts with themselves, so one is checked here against its literal
    // wording.
    EXPECT_EQ(CargarTexto(IDS_OBJETO_TODOS),
              QStringLiteral("Donación de Bienes Urbanos, Rústicos y Otros Bienes y Derechos."));
}

// Builds on the other goods fixture because the text composed on leaving depends on the rows Fila
// puts in FUBIEOTR.
struct NatBienes : OtrosBienes
{
    // Runs the dialog modally, leaves it through salida and returns the text it composed. nOtros
    // is the mark of the class, not a count of rows; the rows are counted from the table.
    QString Salir(bool bEditable, const std::function<void(CNatBienesDlg&)>& salida, int nOtros = 1)
    {
        CNatBienesDlg dlg(&doc, bEditable, QStringLiteral("651A2"), codigo, QStringLiteral("1"));
        dlg.m_nOtrosBienes = nOtros;
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_EQ(EjecutarModal(dlg, [&] { salida(dlg); }), IDOK);
        return dlg.GetObjetoDonacion();
    }
};

TEST_F(NatBienes, OtrosBienesSolosNombranSuUnicaFila)
{
    const auto continuar = [](CNatBienesDlg& dlg) { Pulsar(dlg, CNatBienesDlg::IDC_BTN_CONTINUAR); };
    EXPECT_EQ(Salir(true, continuar), Msj(IDS_OBJETO_OTROS_BIENES));
    Fila(1, QStringLiteral("UN CUADRO"));
    EXPECT_EQ(Salir(true, continuar), QStringLiteral("UN CUADRO"));
    Fila(2);
    EXPECT_EQ(Salir(true, continuar), Msj(IDS_OBJETO_OTROS_BIENES));
    // Two rows are still in the table, but with the class unmarked they count for nothing and the
    // text is empty.
    EXPECT_TRUE(Salir(true, continuar, 0).isEmpty());
}

TEST_F(NatBienes, EscapeYElCierreComponenElObjetoIntroNo)
{
    EXPECT_EQ(Salir(true, [](CNatBienesDlg& dlg) { Tecla(dlg, Qt::Key_Escape); }), Msj(IDS_OBJETO_OTROS_BIENES));
    EXPECT_EQ(Salir(true, [](CNatBienesDlg& dlg) { dlg.close(); }), Msj(IDS_OBJETO_OTROS_BIENES));
    // Return also ends in IDOK, as Salir checks, but by a way out that composes no text.
    EXPECT_TRUE(Salir(true, [](CNatBienesDlg& dlg) { Tecla(dlg, Qt::Key_Return); }).isEmpty());
}

TEST_F(NatBienes, LasMarcasHabilitanSusBotonesYSoloLecturaLasBloquea)
{
    CNatBienesDlg dlg(&doc, true, QStringLiteral("651A2"), codigo, QStringLiteral("1"));
    dlg.show();
    EXPECT_FALSE(Habilitado(dlg, CNatBienesDlg::IDC_BTN_URBANOS));
    // click() acts as the user would and emits clicked, which setChecked() does not.
    Control<QCheckBox>(dlg, CNatBienesDlg::IDC_CHK_URBANOS)->click();
    EXPECT_TRUE(Habilitado(dlg, CNatBienesDlg::IDC_BTN_URBANOS));
    EXPECT_EQ(dlg.m_nBienesUrbanos, 1);

    CNatBienesDlg lectura(&doc, false, QStringLiteral("651A2"), codigo, QStringLiteral("1"));
    // Set before show(), so the dialog comes up with the class already marked.
    lectura.m_nOtrosBienes = 1;
    lectura.show();
    for (int nId : {CNatBienesDlg::IDC_CHK_URBANOS, CNatBienesDlg::IDC_CHK_RUSTICOS, CNatBienesDlg::IDC_CHK_OTROS})
        EXPECT_FALSE(Habilitado(lectura, nId)) << nId;
    // Read-only locks the marks but not the button of a marked class, so its goods can still be
    // consulted.
    EXPECT_TRUE(Habilitado(lectura, CNatBienesDlg::IDC_BTN_OTROS));
}

} // namespace
