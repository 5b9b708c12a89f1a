/*
 * Drives the machine data dialog through its controls, as a user would, and checks the result it
 * ends with, the messages shown and the row left in FUMAQUINA. A test starts from a new machine or
 * from a row it has inserted, passes the user's steps to Ejecutar as a lambda, and reads the table
 * back through Fila or Valor. The fixture's helpers complete the form except for chosen fields, so
 * that a test can tie the state of Aceptar to one missing value. Later tests change the row behind
 * the open dialog or make its statements fail, to check that a save is whole or leaves nothing
 * behind.
 */
#include "fallosventana.h"
#include "maquinasprueba.h"

#include "dialogs/gambling/datosmaquinadlg.h"
#include "dialogs/gambling/textosmaquinas.h"
#include "dialogs/participants/mtointervdlg.h"
#include "view/listas/listagrid.h"
#include "view/controles/fecha.h"

namespace {

using Dlg = CDatosMaquinaDlg;

const QDateTime kFecha(QDate(2024, 3, 5), QTime(10, 30, 15));

// Adds the steps these tests share: completing the form, giving the date, reading a row as one
// string and opening the dialog on the machine "S-9".
class DatosMaquinaTest : public CMaquinasTest
{
protected:
    // Fills every mandatory field but the taxpayer's and the date.
    static void Obligatorios(const QWidget& dlg, const QString& tipo = QStringLiteral("TIPO B"))
    {
        // The number of players is left alone too. With TIPO B or TIPO C Aceptar still waits for
        // it, while TIPO E needs no more than the date and a taxpayer.
        Elegir(dlg, Dlg::IDC_TIPO, tipo);
        Teclear(dlg, Dlg::IDC_NUMFABSE, QStringLiteral("S-1"));
        Elegir(dlg, Dlg::IDC_PROVINCIA, QStringLiteral("VARDEL"));
        Elegir(dlg, Dlg::IDC_ESTADO, QStringLiteral("ALTA"));
    }
    // Any key but Backspace and Delete shows the picker's date.
    static void PonerFecha(const QWidget& dlg)
    {
        QTest::keyClick(Control<CDateTimeOptCtrl>(dlg, Dlg::IDC_FECHA), Qt::Key_Right);
    }

    // The row of the machine of serial `serie`: its columns joined by "|".
    QString Fila(const QString& serie)
    {
        // In SQLite a null operand makes the whole concatenation null, so the columns that tests
        // leave empty are turned into "-". A row without an authorisation number then reads
        // "code|-|B|0.2|4|BAR SOL|28|A".
        return Valor(QStringLiteral("SELECT ifnull(CDINTERVIN,'-') || '|' || ifnull(NUMAUTOR,'-') || '|' || "
                                    "TIPOMAQU || '|' || PRECIOPA || '|' || NUMJUGAD || '|' || ifnull(LUGARINS,'-') "
                                    "|| '|' || PROVUBIC || '|' || ESTADOMA FROM FUMAQUINA WHERE NUMFABSE = ?"),
                     {serie});
    }

    // The dialog on the fixture's machine "S-9" of the first taxpayer.
    std::unique_ptr<Dlg> Modificar(Dlg::Modos modo = Dlg::MODO_MODIFICACION)
    {
        // The rows are stored at 10:30:15 but the key carries 23:00 of the same day, so the tests
        // that open the dialog this way also require it to find the machine by day, not by exact
        // time.
        return std::make_unique<Dlg>(false, modo, kCodigo, QStringLiteral("S-9"), QStringLiteral("C"),
                                     QDateTime(kFecha.date(), QTime(23, 0)));
    }
};

// With the taxpayer given, the dialog must open with the NIF and name filled in and the NIF
// locked, and with TIPO B and its price of 0,20 already shown.
TEST_F(DatosMaquinaTest, AltaDeUnSujetoPasivoDadoEscribeLaFila)
{
    Dlg dlg(false, Dlg::MODO_ALTA, kCodigo, {}, {}, QDateTime::currentDateTime());
    bool bAceptarAlAbrir = true, bAceptarSinJugadores = true;
    QString precio, tipo, nif, nombre;
    EXPECT_EQ(Ejecutar(dlg,
                       [&] {
                           // The opening state is copied out before any step changes it, and
                           // compared after the dialog has ended.
                           bAceptarAlAbrir = Activo(dlg, Dlg::IDC_ACEPTAR);
                           precio = Texto(dlg, Dlg::IDC_PRECIO);
                           tipo = Control<QComboBox>(dlg, Dlg::IDC_TIPO)->currentText();
                           nif = Texto(dlg, Dlg::IDC_NIF_SP);
                           nombre = Texto(dlg, Dlg::IDC_NOMBRE);
                           EXPECT_FALSE(Activo(dlg, Dlg::IDC_NIF_SP));
                           EXPECT_FALSE(Activo(dlg, Dlg::IDC_PRECIO));
                           Obligatorios(dlg);
                           PonerFecha(dlg);
                           // Everything but the players is filled in by now, so a disabled Aceptar
                           // can be put down to that one field.
                           bAceptarSinJugadores = Activo(dlg, Dlg::IDC_ACEPTAR);
                           Teclear(dlg, Dlg::IDC_JUGADORES, QStringLiteral("4"));
                           Teclear(dlg, Dlg::IDC_LUGAR, QStringLiteral("bar sol"));
                           // Enter ends nothing and writes nothing.
                           QTest::keyClick(Control<QLineEdit>(dlg, Dlg::IDC_LUGAR), Qt::Key_Return);
                           EXPECT_TRUE(dlg.isVisible());
                           Pulsar(dlg, Dlg::IDC_ACEPTAR);
                       }),
              IDOK);
    EXPECT_FALSE(bAceptarAlAbrir);
    EXPECT_FALSE(bAceptarSinJugadores);
    EXPECT_EQ(tipo, "TIPO B");
    EXPECT_EQ(precio, "0,20");
    EXPECT_EQ(nif, kNif);
    EXPECT_EQ(nombre, kNombre);
    // No authorisation number is stored as null; typed text in capitals.
    EXPECT_EQ(Fila(QStringLiteral("S-1")), kCodigo + "|-|B|0.2|4|BAR SOL|28|A");
    const QDateTime sello = QDateTime::fromString(
        Valor(QStringLiteral("SELECT FETIMESTAMP FROM FUMAQUINA WHERE NUMFABSE = 'S-1'")), "yyyy-MM-dd HH:mm:ss");
    EXPECT_LE(qAbs(sello.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// Each type's price, players edit, and whether Aceptar waits for players.
TEST_F(DatosMaquinaTest, ReglasDeCadaTipo)
{
    const struct
    {
        // Type chosen, price then shown, whether the players edit is enabled, and whether Aceptar
        // is enabled while that edit is blank.
        const char* tipo;
        const char* precio;
        bool bJugadoresActivo;
        bool bAceptarSinJugadores;
    } casos[] = {
        {"TIPO B", "0,20", true, false},
        {"TIPO C", "", true, false},
        {"TIPO D", "", false, true},
        {"TIPO E", "", true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        Dlg dlg(false, Dlg::MODO_ALTA, kCodigo, {}, {}, QDateTime::currentDateTime());
        Ejecutar(dlg, [&] {
            Teclear(dlg, Dlg::IDC_JUGADORES, QStringLiteral("3"));
            // TIPO B is the type shown at opening, so going through TIPO C first makes its case a
            // real change: the price has to come back after being blanked.
            Elegir(dlg, Dlg::IDC_TIPO, QStringLiteral("TIPO C"));
            Obligatorios(dlg, QString::fromUtf8(c.tipo));
            PonerFecha(dlg);
            EXPECT_EQ(Texto(dlg, Dlg::IDC_PRECIO), c.precio);
            EXPECT_EQ(Activo(dlg, Dlg::IDC_JUGADORES), c.bJugadoresActivo);
            if (c.bJugadoresActivo) {
                // For TIPO B and TIPO C this holds only if the 3 typed before the type changes is
                // still there. The edit is then cleared to see whether the type can do without
                // players.
                EXPECT_TRUE(Activo(dlg, Dlg::IDC_ACEPTAR));
                Control<QLineEdit>(dlg, Dlg::IDC_JUGADORES)->clear();
            } else {
                // TIPO D has no players, so the 3 typed earlier must have been removed along with
                // disabling the edit.
                EXPECT_EQ(Texto(dlg, Dlg::IDC_JUGADORES), "");
            }
            EXPECT_EQ(Activo(dlg, Dlg::IDC_ACEPTAR), c.bAceptarSinJugadores);
        });
    }
}

TEST_F(DatosMaquinaTest, SinFechaAceptarNoSeActiva)
{
    Dlg dlg(false, Dlg::MODO_ALTA, kCodigo, {}, {}, QDateTime::currentDateTime());
    Ejecutar(dlg, [&] {
        // TIPO E needs no players, which leaves the date as the one value missing.
        Obligatorios(dlg, QStringLiteral("TIPO E"));
        EXPECT_FALSE(Activo(dlg, Dlg::IDC_ACEPTAR));
        PonerFecha(dlg);
        EXPECT_TRUE(Activo(dlg, Dlg::IDC_ACEPTAR));
        // Delete empties the picker again, so Aceptar has to follow the date in both directions,
        // not just the first time it is given.
        QTest::keyClick(Control<CDateTimeOptCtrl>(dlg, Dlg::IDC_FECHA), Qt::Key_Delete);
        EXPECT_FALSE(Activo(dlg, Dlg::IDC_ACEPTAR));
    });
}

TEST_F(DatosMaquinaTest, ElNovenoCaracterDelNifBuscaAlInstanteYSalirNoRepite)
{
    // Opened with no taxpayer code, the dialog lets the NIF be typed. The search changes nothing
    // in the table, so the name edit is what shows whether it took place.
    Dlg dlg(true, Dlg::MODO_ALTA, {}, {}, {}, QDateTime::currentDateTime());
    Ejecutar(dlg, [&] {
        // Typed in small letters, the NIF must still be found, and with no change of focus.
        Teclear(dlg, Dlg::IDC_NIF_SP, kNif.toLower());
        EXPECT_EQ(Texto(dlg, Dlg::IDC_NOMBRE), kNombre);
        // Were it looked up again, the entry would be gone.
        Sql(QStringLiteral("DELETE FROM PAINTERVIN"));
        Salir(dlg, Dlg::IDC_NIF_SP);
        EXPECT_EQ(Texto(dlg, Dlg::IDC_NOMBRE), kNombre);
        // Typing again clears the name.
        QTest::keyClick(Control<QLineEdit>(dlg, Dlg::IDC_NIF_SP), Qt::Key_Backspace);
        EXPECT_EQ(Texto(dlg, Dlg::IDC_NOMBRE), "");
    });
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(DatosMaquinaTest, NifSinEntradaNiValidoSeAvisanYNoHaySujetoPasivo)
{
    const struct
    {
        // What is typed, the message expected, and what the edit holds afterwards: a full NIF
        // stays as it is, while "12345" gains four zeros in front.
        const char* nif;
        int nTexto;
        const char* nifQueda;
    } casos[] = {
        // The ninth character looks it up.
        {"33333333P", IDS_MAQ_NIF_NO_INTERVINIENTE, "33333333P"},
        // Leaving the edit fills it to nine.
        {"12345", IDS_MAQ_NIF_NO_VALIDO, "000012345"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nif);
        app.m_mensajes.clear();
        Dlg dlg(true, Dlg::MODO_ALTA, {}, {}, {}, QDateTime::currentDateTime());
        Ejecutar(dlg, [&] {
            // The rest of the form is complete, so the disabled Aceptar below can only come from
            // the missing taxpayer.
            Obligatorios(dlg, QStringLiteral("TIPO E"));
            PonerFecha(dlg);
            Teclear(dlg, Dlg::IDC_NIF_SP, QString::fromUtf8(c.nif));
            // The nine-character NIF has been looked up while it was typed. Only the short one
            // needs the focus to leave, and either way exactly one message is expected.
            if (Texto(dlg, Dlg::IDC_NIF_SP).length() < 9)
                Salir(dlg, Dlg::IDC_NIF_SP);
            EXPECT_EQ(Texto(dlg, Dlg::IDC_NIF_SP), c.nifQueda);
            EXPECT_EQ(Texto(dlg, Dlg::IDC_NOMBRE), "");
            EXPECT_FALSE(Activo(dlg, Dlg::IDC_ACEPTAR));
        });
        EXPECT_EQ(Mensajes(), QStringList{T(c.nTexto)});
    }
}

TEST_F(DatosMaquinaTest, ConsultarMuestraLaFilaYCierraSinEscribir)
{
    // The row is stored without a stamp. A save would set one, so the null still being there at
    // the end shows that neither way of closing wrote to the row.
    Maquina(kCodigo, QStringLiteral("S-9"), QStringLiteral("D"), kFecha, QStringLiteral("AU1"),
            QStringLiteral("45"), QStringLiteral("B"), {}, 0);
    // The same consultation is closed twice, first with Escape and then, for -1, with Aceptar.
    for (const int nTecla : {int(Qt::Key_Escape), -1}) {
        Dlg consulta(false, Dlg::MODO_CONSULTA, kCodigo, QStringLiteral("S-9"), QStringLiteral("D"), kFecha);
        const int resultado = Ejecutar(consulta, [&] {
            EXPECT_EQ(Texto(consulta, Dlg::IDC_NIF_SP), kNif);
            EXPECT_EQ(Texto(consulta, Dlg::IDC_NUMAUTOR), "AU1");
            EXPECT_EQ(Texto(consulta, Dlg::IDC_JUGADORES), "");
            EXPECT_EQ(Texto(consulta, Dlg::IDC_PRECIO), "");
            EXPECT_EQ(Control<QComboBox>(consulta, Dlg::IDC_PROVINCIA)->currentText(), "TOLMERA");
            EXPECT_EQ(Control<QComboBox>(consulta, Dlg::IDC_ESTADO)->currentText(), "BAJA");
            EXPECT_EQ(Control<CDateTimeOptCtrl>(consulta, Dlg::IDC_FECHA)->GetTime(), kFecha);
            EXPECT_TRUE(Control<CDateTimeOptCtrl>(consulta, Dlg::IDC_FECHA)->HayFecha());
            // Cancelar is disabled here as well as the fields and the taxpayer selection, which
            // leaves Aceptar and Escape as the ways out tried below.
            for (int id : {int(Dlg::IDC_NIF_SP), int(Dlg::IDC_NUMAUTOR), int(Dlg::IDC_NUMFABSE), int(Dlg::IDC_TIPO),
                           int(Dlg::IDC_CANCELAR), int(Dlg::IDC_SEL_INTERV)})
                EXPECT_FALSE(Activo(consulta, id)) << id;
            if (nTecla == Qt::Key_Escape)
                QTest::keyClick(&consulta, Qt::Key_Escape);
            else
                Pulsar(consulta, Dlg::IDC_ACEPTAR);
        });
        // Aceptar gives IDOK although nothing is saved, and Escape gives IDCANCEL even with the
        // Cancelar button disabled.
        EXPECT_EQ(resultado, nTecla == Qt::Key_Escape ? IDCANCEL : IDOK);
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FUMAQUINA WHERE FETIMESTAMP IS NULL")), "1");
}

TEST_F(DatosMaquinaTest, UnCodigoSinFilaMuestraError)
{
    // A taxpayer code that is not in the database must show "ERROR" in both edits instead of
    // leaving them blank, as they are in a free entry.
    Dlg dlg(false, Dlg::MODO_ALTA, QStringLiteral("999999999"), {}, {}, QDateTime::currentDateTime());
    Ejecutar(dlg, [&] {
        EXPECT_EQ(Texto(dlg, Dlg::IDC_NIF_SP), "ERROR");
        EXPECT_EQ(Texto(dlg, Dlg::IDC_NOMBRE), "ERROR");
    });
}

// A change keeps the authorisation number unique: the machine's own number
// is not searched (another row may even share it), another machine's is refused.
TEST_F(DatosMaquinaTest, ModificarConNumeroDeAutorizacion)
{
    // S-9 and S-8 share AU1 and S-7 holds AU7. Moving S-9 to AU7 must be refused, while saving it
    // with its own AU1 must pass in spite of S-8.
    Maquina(kCodigo, QStringLiteral("S-9"), QStringLiteral("C"), kFecha, QStringLiteral("AU1"));
    Maquina(kCodigo2, QStringLiteral("S-8"), QStringLiteral("C"), kFecha, QStringLiteral("AU1"));
    Maquina(kCodigo2, QStringLiteral("S-7"), QStringLiteral("C"), kFecha, QStringLiteral("AU7"));
    {
        // The inner block destroys the refused dialog before the next one opens, so the second
        // change starts from the stored row and not from the AU7 that was entered.
        auto dlg = Modificar();
        EXPECT_EQ(Ejecutar(*dlg,
                           [&] {
                               // setText replaces the number, whereas Teclear on a filled edit
                               // adds to it, as the " 2" typed further down does to "BAR SOL". The
                               // result expected is -1, neither IDOK nor IDCANCEL, because a
                               // refused change must not end the dialog.
                               Control<QLineEdit>(*dlg, Dlg::IDC_NUMAUTOR)->setText(QStringLiteral("AU7"));
                               Pulsar(*dlg, Dlg::IDC_ACEPTAR);
                           }),
                  -1);
        EXPECT_EQ(Mensajes(), QStringList{T(IDS_MAQ_AUTORIZACION_EXISTE)});
    }
    app.m_mensajes.clear();
    auto dlg = Modificar();
    EXPECT_EQ(Ejecutar(*dlg,
                       [&] {
                           Teclear(*dlg, Dlg::IDC_LUGAR, QStringLiteral(" 2"));
                           Pulsar(*dlg, Dlg::IDC_ACEPTAR);
                       }),
              IDOK);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_EQ(Fila(QStringLiteral("S-9")), kCodigo + "|AU1|C|0.0|4|BAR SOL 2|28|A");
    EXPECT_NE(Valor(QStringLiteral("SELECT ifnull(FETIMESTAMP, '-') FROM FUMAQUINA WHERE NUMFABSE = 'S-9'")), "-");
}

TEST_F(DatosMaquinaTest, OtroUsuarioGuardoAntesYNoSeEscribe)
{
    const QDateTime sello(QDate(2024, 1, 1), QTime(9, 0, 0));
    Maquina(kCodigo, QStringLiteral("S-9"), QStringLiteral("C"), kFecha, {}, QStringLiteral("28"),
            QStringLiteral("A"), sello);
    auto dlg = Modificar();
    EXPECT_EQ(Ejecutar(*dlg,
                       [&] {
                           // This runs with the dialog already open on the stamp 09:00:00, so it
                           // stands for another user's save in between. One second of difference
                           // in the stamp must be enough to stop the write.
                           Sql(QStringLiteral("UPDATE FUMAQUINA SET LUGARINS = 'OTRO', "
                                              "FETIMESTAMP = '2024-01-01 09:00:01'"));
                           Teclear(*dlg, Dlg::IDC_LUGAR, QStringLiteral(" 2"));
                           Pulsar(*dlg, Dlg::IDC_ACEPTAR);
                       }),
              -1);
    EXPECT_EQ(Mensajes(), QStringList{T(IDS_MAQ_MODIFICADA)});
    // The other user's place and stamp must both survive; " 2" appearing here would mean that the
    // save had gone over them.
    EXPECT_EQ(Valor(QStringLiteral("SELECT LUGARINS || FETIMESTAMP FROM FUMAQUINA")), "OTRO2024-01-01 09:00:01");
}

// The check renews the stamp with the write: when the write fails, the
// stamp stays as read, and Aceptar once the database takes it writes.
TEST_F(DatosMaquinaTest, UnErrorAlEscribirDejaElSelloComoEstabaYAceptarDeNuevoEscribe)
{
    Maquina(kCodigo, QStringLiteral("S-9"), QStringLiteral("C"), kFecha, {}, QStringLiteral("28"),
            QStringLiteral("A"), QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
    // The trigger fires on updates that set LUGARINS, so one that sets just the stamp would still
    // go through. That puts the failure after the stamp has been renewed, which is the case where
    // the renewal has to be undone.
    Sql(QStringLiteral("CREATE TRIGGER FALLO BEFORE UPDATE OF LUGARINS ON FUMAQUINA "
                       "BEGIN SELECT RAISE(ABORT, 'rehusado'); END"));
    auto dlg = Modificar();
    EXPECT_EQ(Ejecutar(*dlg,
                       [&] {
                           Teclear(*dlg, Dlg::IDC_LUGAR, QStringLiteral(" 2"));
                           Pulsar(*dlg, Dlg::IDC_ACEPTAR);
                           // The message is read by index next, so the steps stop here if there is
                           // none. It must not be the one about another user's change, since this
                           // is a plain write error.
                           ASSERT_EQ(app.m_mensajes.size(), 1);
                           EXPECT_NE(app.m_mensajes[0].texto, T(IDS_MAQ_MODIFICADA));
                           EXPECT_EQ(Valor(QStringLiteral("SELECT LUGARINS || FETIMESTAMP FROM FUMAQUINA")),
                                     "BAR SOL2024-01-01 09:00:00");
                           EXPECT_TRUE(dlg->isVisible());
                           Sql(QStringLiteral("DROP TRIGGER FALLO"));
                           // Had the renewed stamp stayed in the table, this second try would be
                           // taken for another user's change and refused. The message count
                           // checked at the end also shows that it adds no message.
                           Pulsar(*dlg, Dlg::IDC_ACEPTAR);
                       }),
              IDOK);
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT LUGARINS FROM FUMAQUINA")), "BAR SOL 2");
}

// A change with each statement of Aceptar failing in turn as the engine may
// fail it: the machine is as before or as after, the user is told once, and
// the dialog keeps what was typed for Aceptar again.
TEST_F(DatosMaquinaTest, UnCambioQueFallaDejaLaMaquinaComoAntesOComoDespues)
{
    Maquina(kCodigo, QStringLiteral("S-9"), QStringLiteral("C"), kFecha, {}, QStringLiteral("28"),
            QStringLiteral("A"), QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
    // The sweep gets three steps: open the dialog with a change typed in, press Aceptar, and
    // describe how the dialog ended up.
    CAceptarEnVentana orden(bd, app,
                            {[this] {
                                 std::unique_ptr<Dlg> dlg = Modificar();
                                 // The dialog is not run through Ejecutar here, so it is shown by
                                 // hand. The last step relies on that, because it tells an open
                                 // dialog from a closed one by its visibility.
                                 dlg->show();
                                 Teclear(*dlg, Dlg::IDC_LUGAR, QStringLiteral(" 2"));
                                 return std::unique_ptr<QDialog>(std::move(dlg));
                             },
                             [](QDialog& dlg) { Pulsar(dlg, Dlg::IDC_ACEPTAR); },
                             [](const QDialog& dlg) {
                                 return dlg.isVisible() ? QStringLiteral("abierta") : QStringLiteral("cerrada");
                             }});
    // A result of zero would leave the sweep with nothing to show, so the test asks for more than
    // that.
    EXPECT_GT(BarrerFallos(orden), 0);
    // The change must be there exactly once, as "BAR SOL 2", with the other columns as they were
    // inserted.
    EXPECT_EQ(Fila(QStringLiteral("S-9")), kCodigo + "|-|C|0.0|4|BAR SOL 2|28|A");
}

TEST_F(DatosMaquinaTest, UnTipoSinJugadoresGuardaCero)
{
    Maquina(kCodigo, QStringLiteral("S-9"), QStringLiteral("C"), kFecha);
    auto dlg = Modificar();
    EXPECT_EQ(Ejecutar(*dlg,
                       [&] {
                           // The stored machine has 4 players. Choosing TIPO D blanks the edit,
                           // and the save must turn that blank into 0 rather than keep the 4 or
                           // store a null.
                           Elegir(*dlg, Dlg::IDC_TIPO, QStringLiteral("TIPO D"));
                           Pulsar(*dlg, Dlg::IDC_ACEPTAR);
                       }),
              IDOK);
    EXPECT_EQ(Fila(QStringLiteral("S-9")), kCodigo + "|-|D|0.0|0|BAR SOL|28|A");
}

} // namespace

namespace {

// Chooses the book row of that name in the participants window.
void ElegirDelLibro(CMtoIntervDlg& libro, const QString& nombre)
{
    CListaGrid* rejilla = Control<CListaGrid>(libro, CMtoIntervDlg::IDC_REJILLA_BD);
    // The search starts at row 1 because row 0 holds the headings, and it looks through all the
    // columns so that it does not depend on where the name is shown.
    for (int r = 1; r < rejilla->GetRows(); ++r)
        for (int c = 0; c < rejilla->GetCols(); ++c)
            if (rejilla->GetTextMatrix(r, c) == nombre) {
                // The signal is sent by hand after the row is set, so that the window reacts as it
                // does to a user's choice.
                rejilla->SetRow(r);
                emit rejilla->SelChange();
                return;
            }
    // A missing name marks the test as failed but does not stop it, so the checks that follow may
    // fail as well.
    ADD_FAILURE() << "no book row " << qPrintable(nombre);
}

TEST_F(DatosMaquinaTest, ElSujetoPasivoSeEligeEnElLibroOSeVaciaAlCancelar)
{
    Dlg dlg(true, Dlg::MODO_ALTA, {}, {}, {}, QDateTime::currentDateTime());
    EXPECT_EQ(Ejecutar(dlg,
                       [&] {
                           Teclear(dlg, Dlg::IDC_NIF_SP, kNif);
                           // The steps for the participants window are set before the button is
                           // pressed, because that window opens during the press and must be
                           // closed from within it.
                           AlAbrirse<CMtoIntervDlg>([](CMtoIntervDlg& libro) { libro.reject(); });
                           Pulsar(dlg, Dlg::IDC_SEL_INTERV);
                           // Cancelling the selection does not bring back the NIF typed before:
                           // both edits end up empty.
                           EXPECT_EQ(Texto(dlg, Dlg::IDC_NIF_SP), "");
                           EXPECT_EQ(Texto(dlg, Dlg::IDC_NOMBRE), "");
                           AlAbrirse<CMtoIntervDlg>([](CMtoIntervDlg& libro) {
                               ElegirDelLibro(libro, kNombre2);
                               // Here close() hands back the chosen row, while the reject() used
                               // above counts as cancelling.
                               libro.close();
                           });
                           Pulsar(dlg, Dlg::IDC_SEL_INTERV);
                           EXPECT_EQ(Texto(dlg, Dlg::IDC_NIF_SP), kNif2);
                           EXPECT_EQ(Texto(dlg, Dlg::IDC_NOMBRE), kNombre2);
                           // The button must stay enabled after a choice, so that another taxpayer
                           // can still be selected.
                           EXPECT_TRUE(Activo(dlg, Dlg::IDC_SEL_INTERV));
                           Obligatorios(dlg, QStringLiteral("TIPO E"));
                           PonerFecha(dlg);
                           Pulsar(dlg, Dlg::IDC_ACEPTAR);
                       }),
              IDOK);
    // The row belongs to the second taxpayer, the one chosen in the book. Players left blank are
    // stored as 0 for TIPO E, and a place left blank is stored as null, read here as "-".
    EXPECT_EQ(Fila(QStringLiteral("S-1")), kCodigo2 + "|-|E|0.0|0|-|28|A");
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

} // namespace
