/*
 * Adds, changes, includes and removes participants through the window's buttons, then reads
 * PAINTERVIN to see what was stored. A row with a null CDDECLAR belongs to the book; any other
 * belongs to a declaration, where a participant has one row for each role, with its own code and
 * order number. Replies to questions are queued with app.Responder before the button that raises
 * them, and the messages shown gather in app.m_mensajes, which tests clear between steps. The last
 * suite repeats a modification while database statements fail.
 */
#include "ventanaprueba.h"

#include "fallosventana.h"

#include "foundation/ficheroini.h"

namespace {

class EdicionInterv : public CVentanaTest
{
protected:
    // The window in mode 4 with a complete person and the roles chosen.
    std::unique_ptr<CVentana> NuevoEnDeclaracion(const QString& nif, const QStringList& roles,
                                                 const QString& parentesco = QString())
    {
        // Roles and kinship are written straight into m_pIntervieneComo, so the role dialog is not
        // needed. IDC_ACEPTAR is left to the caller, which can queue its replies first.
        auto v = Ventana();
        Pulsar(*v, Dlg::IDC_ALTA);
        Persona(*v, nif);
        v->m_pIntervieneComo->Roles = roles;
        v->m_pIntervieneComo->DatosIntervencion.Parentesco = parentesco;
        return v;
    }

    void Parentesco(const QString& codigo, const QString& parentesco)
    {
        // Participante takes no kinship, so a test that needs one sets it afterwards on the row
        // with that code.
        Sql(QStringLiteral("UPDATE PAINTERVIN SET CDPARENT = ? WHERE CDINTERVIN = ?"), {parentesco, codigo});
    }

    // The default presenter lives in the preferences, not in PAINTERVIN, as a NIF and a name under
    // two keys. The tests read both, since they have to be written and removed together.
    static QString Presentador() { return LeerPreferencia(CargarTexto(IDS_NIF_PRESENTADOR_POR_DEFECTO)); }
    static QString NombrePresentador() { return LeerPreferencia(CargarTexto(IDS_PRESENTADOR_POR_DEFECTO)); }
};

} // namespace

TEST_F(EdicionInterv, AltaEnElLibro)
{
    // With an empty declaration key the window works on the book, so the new row has a null
    // CDDECLAR and needs no role.
    auto v = Ventana(QString());
    Pulsar(*v, Dlg::IDC_ALTA);
    Persona(*v, kNif1);
    Control<QCheckBox>(*v, Dlg::IDC_PRESENTADOR)->setChecked(true);
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    ASSERT_EQ(Cuenta(QStringLiteral("CDDECLAR IS NULL")), 1);
    // Codes are nine digits padded with zeros, and an empty table starts at 1.
    const QString codigo = QStringLiteral("000000001");
    EXPECT_EQ(Columna(codigo, QStringLiteral("DENOMBRE")), QStringLiteral("GARCIA##ANA"));
    EXPECT_EQ(Columna(codigo, QStringLiteral("CDSIGLAS")), QStringLiteral("CL"));
    EXPECT_EQ(Columna(codigo, QStringLiteral("CDMUNICI")), QStringLiteral("079"));
    // Empty fields are stored as null.
    EXPECT_TRUE(Columna(codigo, QStringLiteral("DEESCALE")).isNull());
    EXPECT_TRUE(Columna(codigo, QStringLiteral("DETLF")).isNull());
    EXPECT_FALSE(Columna(codigo, QStringLiteral("FETIMESTAMP")).isNull());
    EXPECT_EQ(Presentador(), kNif1);
    EXPECT_EQ(NombrePresentador(), QStringLiteral("GARCIA##ANA"));
    // The grid's row count includes its heading: one participant gives 2.
    EXPECT_EQ(Filas(*v, Dlg::IDC_REJILLA_BD), 2);

    // The same NIF again; another presenter asks first.
    Pulsar(*v, Dlg::IDC_ALTA);
    Persona(*v, kNif1);
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    Pulsar(*v, Dlg::IDC_ALTA);
    Persona(*v, kNif2);
    Control<QCheckBox>(*v, Dlg::IDC_PRESENTADOR)->setChecked(true);
    // The No answers the question about changing the presenter. It does not cancel the new
    // participant, who is stored all the same.
    app.Responder({IDNO});
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(Textos(),
              (QStringList{CargarTexto(Dlg::IDS_EXISTE_EN_BD_CANCELADA), CargarTexto(Dlg::IDS_CAMBIAR_PRESENTADOR)}));
    // kNif1 and kNif2 have one row each; the repeated NIF added nothing.
    EXPECT_EQ(Cuenta(QStringLiteral("CDDECLAR IS NULL")), 2);
    EXPECT_EQ(Presentador(), kNif1);
}

TEST_F(EdicionInterv, AltaEnLaDeclaracion)
{
    // One participant only in the book and one only in D1. The order number 4 is there so that the
    // rows added later must continue at 5 rather than start at 1.
    Participante(QStringLiteral("000000001"), {}, {}, kNif2);
    Participante(QStringLiteral("000000002"), QStringLiteral("D1"), kSP, kNif3, QStringLiteral("RUIZ##LUIS"), 4);

    // Refused: in the book already, or in the declaration already.
    for (const auto& [nif, nTexto] : {std::pair{kNif2, int(Dlg::IDS_EXISTE_EN_BD_INCLUIR)},
                                      std::pair{kNif3, int(Dlg::IDS_PARTICIPA_EN_DECLARACION)}}) {
        app.m_mensajes.clear();
        auto v = NuevoEnDeclaracion(nif, {kPresentador});
        Pulsar(*v, Dlg::IDC_ACEPTAR);
        EXPECT_EQ(Textos(), QStringList{CargarTexto(nTexto)});
        // The condition 1 holds for each row, so this counts the whole table: the two rows
        // inserted above and nothing new.
        EXPECT_EQ(Cuenta(QStringLiteral("1")), 2);
    }

    // Two roles, two rows; Yes keeps it in the book too.
    app.m_mensajes.clear();
    auto v = NuevoEnDeclaracion(kNif1, {kDonante, kPresentador});
    app.Responder({IDYES});
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_GUARDAR_EN_BD)});
    // Codes and order numbers each continue from the highest in use: codes 2 to 3 and 4, order 4
    // to 5 and 6. The roles keep the sequence in which they were given.
    EXPECT_EQ(FilasDecl(), (QStringList{QStringLiteral("000000002 Sujeto Pasivo 4"),
                                        QStringLiteral("000000003 Donante 5"),
                                        QStringLiteral("000000004 Presentador 6")}));
    // The Yes queued above adds this row, which has no declaration, beside the two role rows.
    EXPECT_EQ(Cuenta(QStringLiteral("CDDECLAR IS NULL AND DENIF = ?"), {kNif1}), 1);
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_REPOSO);
    // The heading and three role rows.
    EXPECT_EQ(Filas(*v, Dlg::IDC_REJILLA_DECL), 4);
}

TEST_F(EdicionInterv, SoloUnConyugeSalvoDelPresentador)
{
    // CO is the kinship of a spouse, and this participant only presents the declaration, which is
    // the one case that leaves room for another spouse.
    Participante(QStringLiteral("000000001"), QStringLiteral("D1"), kPresentador, kNif2, QStringLiteral("A##B"), 1);
    Parentesco(QStringLiteral("000000001"), QStringLiteral("CO"));
    // Beside a spouse who only presents, a spouse is accepted.
    auto v = NuevoEnDeclaracion(kNif1, {kSP}, QStringLiteral("CO"));
    // Declines keeping the new participant in the book, so the save only adds the declaration's
    // row.
    app.Responder({IDNO});
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(Cuenta(QStringLiteral("CDDECLAR = 'D1'")), 2);

    // Beside a spouse who is the taxpayer, not.
    app.m_mensajes.clear();
    // kNif1 is by now a spouse and the taxpayer. The newcomer presents too, but is also a donor,
    // and is refused.
    auto otro = NuevoEnDeclaracion(kNif3, {kDonante, kPresentador}, QStringLiteral("CO"));
    Pulsar(*otro, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_UN_CONYUGE)});
    // The refusal comes before anything is written, and the form stays open with its data.
    EXPECT_EQ(Cuenta(QStringLiteral("DENIF = ?"), {kNif3}), 0);
    // The user chooses another kinship in the same form.
    EXPECT_EQ(otro->m_nModoEdicion, Dlg::MODO_ALTA_DECL);
    EXPECT_EQ(Texto(*otro, Dlg::IDC_NIF), kNif3);
}

TEST_F(EdicionInterv, SinRolesLeiblesNoSeGuardaNada)
{
    auto v = NuevoEnDeclaracion(kNif1, {});
    // Renaming the column makes the reading of the roles fail. The old name returns right after
    // the press, so only that one save meets the failure.
    Sql(QStringLiteral("ALTER TABLE PACONCOD RENAME COLUMN DEVALOR TO OTRA"));
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    Sql(QStringLiteral("ALTER TABLE PACONCOD RENAME COLUMN OTRA TO DEVALOR"));
    ASSERT_EQ(app.m_mensajes.size(), 1);
    // A failed read must not pass for an empty one. An empty list means the declaration has every
    // role filled and sends the participant to the book, whereas a failure has to store nothing
    // and leave the form open.
    EXPECT_NE(Textos().first(), CargarTexto(Dlg::IDS_DECLARACION_COMPLETA));
    EXPECT_EQ(Cuenta(QStringLiteral("1")), 0);
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_ALTA_DECL);

    // Read, with no role left: the participant goes to the book only.
    Sql(QStringLiteral("DELETE FROM PACONCOD WHERE CDCONCEP = 'TIN'"));
    app.m_mensajes.clear();
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_DECLARACION_COMPLETA)});
    EXPECT_EQ(Cuenta(QStringLiteral("CDDECLAR IS NULL AND DENIF = ?"), {kNif1}), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("CDDECLAR = 'D1'")), 0);
}

TEST_F(EdicionInterv, ModificarSustituyeLasFilasConservandoSuOrden)
{
    // kNif1 holds two roles, at places 2 and 3, between two other participants, and has a book row
    // besides. Saving replaces the rows, so without care the new ones would land after kNif3 at
    // place 4.
    Participante(QStringLiteral("000000003"), QStringLiteral("D1"), kDonante, kNif2, QStringLiteral("RUIZ##LUIS"), 1);
    Participante(QStringLiteral("000000004"), QStringLiteral("D1"), kSP, kNif1, QStringLiteral("GARCIA##ANA"), 2);
    Participante(QStringLiteral("000000005"), QStringLiteral("D1"), kPresentador, kNif1,
                 QStringLiteral("GARCIA##ANA"), 3);
    Participante(QStringLiteral("000000006"), QStringLiteral("D1"), kSP, kNif3, QStringLiteral("RUIZ##EVA"), 4);
    Participante(QStringLiteral("000000001"), {}, {}, kNif1, QStringLiteral("GARCIA##ANA"));
    auto v = Ventana();
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 2);
    Pulsar(*v, Dlg::IDC_MODIFICAR);
    ASSERT_EQ(v->m_nModoEdicion, Dlg::MODO_MODIFICACION_DECL);
    // Only one of the participant's rows was selected, yet opening the form gathers the roles of
    // both.
    EXPECT_EQ(v->m_pIntervieneComo->Roles, (QStringList{kSP, kPresentador}));
    Escribir(*v, Dlg::IDC_APELLIDO1, QStringLiteral("GARCES"));
    Pulsar(*v, Dlg::IDC_ACEPTAR);

    EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_ACTUALIZAR_EN_BD)});
    // Each role keeps its code and its place, ahead of a later participant.
    const QStringList filas{QStringLiteral("000000003 Donante 1"), QStringLiteral("000000004 Sujeto Pasivo 2"),
                            QStringLiteral("000000005 Presentador 3"), QStringLiteral("000000006 Sujeto Pasivo 4")};
    EXPECT_EQ(FilasDecl(), filas);
    // Two rows in the declaration and one in the book carry the new surname.
    EXPECT_EQ(Cuenta(QStringLiteral("DENOMBRE = 'GARCES##ANA'")), 3);
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_REPOSO);

    // A role dropped takes its row away; one added comes last.
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 2);
    Pulsar(*v, Dlg::IDC_MODIFICAR);
    // Drops Presentador, keeps Sujeto Pasivo and adds Donante. The kept role stays at code 4,
    // place 2. The added one gets code 7 and place 5, one past the highest of each: place 3, just
    // vacated, is not filled again.
    v->m_pIntervieneComo->Roles = {kDonante, kSP};
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(FilasDecl(), (QStringList{filas[0], filas[1], filas[3], QStringLiteral("000000007 Donante 5")}));
}

TEST_F(EdicionInterv, ModificarQueFallaDejaLasFilasAnteriores)
{
    Participante(QStringLiteral("000000005"), QStringLiteral("D1"), kSP, kNif1, QStringLiteral("GARCIA##ANA"), 1);
    Participante(QStringLiteral("000000006"), QStringLiteral("D1"), kPresentador, kNif1,
                 QStringLiteral("GARCIA##ANA"), 2);
    auto v = Ventana();
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 1);
    Pulsar(*v, Dlg::IDC_MODIFICAR);
    Escribir(*v, Dlg::IDC_APELLIDO1, QStringLiteral("GARCES"));
    // The trigger stops the insertion of one of the two roles and lets the other through, so the
    // save breaks off partway and has something to undo.
    Sql(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON PAINTERVIN WHEN NEW.CDROL = 'Presentador' "
                       "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(app.m_mensajes.size(), 1);
    // The old rows are back with their codes, places and name; a half-finished save would show a
    // missing row or the new surname.
    EXPECT_EQ(FilasDecl(), (QStringList{QStringLiteral("000000005 Sujeto Pasivo 1"),
                                        QStringLiteral("000000006 Presentador 2")}));
    EXPECT_EQ(Cuenta(QStringLiteral("DENOMBRE = 'GARCIA##ANA'")), 2);
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_MODIFICACION_DECL);

    // Mended, the same form saves: the failed attempt left no stamp behind.
    Sql(QStringLiteral("DROP TRIGGER falla"));
    app.m_mensajes.clear();
    // The save compares the row's stamp with the one read on opening. Had the failed attempt
    // changed the stamp held by the form, this press would be refused as another user's change.
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    // This participant has no book row, so not even the message about updating the book appears.
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_EQ(Cuenta(QStringLiteral("DENOMBRE = 'GARCES##ANA'")), 2);
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_REPOSO);
}

TEST_F(EdicionInterv, ModificarTrasElCambioDeOtraInstanciaNoGuarda)
{
    Participante(QStringLiteral("000000005"), QStringLiteral("D1"), kSP, kNif1, QStringLiteral("GARCIA##ANA"), 1);
    auto v = Ventana();
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 1);
    Pulsar(*v, Dlg::IDC_MODIFICAR);
    Escribir(*v, Dlg::IDC_APELLIDO1, QStringLiteral("GARCES"));

    // A second connection to the same database file plays the other user. It writes after the form
    // has read the row, and its new stamp no longer matches the one the form holds.
    CDaoDatabase otra;
    otra.Open(bd.ruta());
    otra.Execute(QStringLiteral("UPDATE PAINTERVIN SET DENOMBRE = 'OTRO##NOMBRE', FETIMESTAMP = ?"),
                 {QStringLiteral("2030-01-01 10:00:00")});
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_MODIFICADO_POR_OTRO)});
    // The other user's name stands, and the form stays in modification with what was typed.
    EXPECT_EQ(Columna(QStringLiteral("000000005"), QStringLiteral("DENOMBRE")), QStringLiteral("OTRO##NOMBRE"));
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_MODIFICACION_DECL);
}

TEST_F(EdicionInterv, ModificarEnElLibroPreguntaSiParticipa)
{
    Participante(QStringLiteral("000000001"), {}, {}, kNif1, QStringLiteral("GARCIA##ANA"));
    Participante(QStringLiteral("000000002"), QStringLiteral("D2"), kSP, kNif1, QStringLiteral("GARCIA##ANA"), 1);
    auto v = Ventana();
    // No comes first: after a Yes the row would already read GARCIA##EVA, and a No could not show
    // that it leaves the row alone.
    for (int nRespuesta : {IDNO, IDYES}) {
        Seleccionar(*v, Dlg::IDC_REJILLA_BD, 1);
        Pulsar(*v, Dlg::IDC_MODIFICAR);
        Escribir(*v, Dlg::IDC_NOMBRE, QStringLiteral("EVA"));
        app.Responder({nRespuesta});
        Pulsar(*v, Dlg::IDC_ACEPTAR);
        EXPECT_EQ(Columna(QStringLiteral("000000001"), QStringLiteral("DENOMBRE")),
                  nRespuesta == IDYES ? QStringLiteral("GARCIA##EVA") : QStringLiteral("GARCIA##ANA"));
    }
    // The messages are not cleared between rounds, so the question is expected twice, once for
    // each answer.
    EXPECT_EQ(Textos(), QStringList(2, CargarTexto(Dlg::IDS_PARTICIPA_EN_DECLARACIONES)));
    // The declarations are not changed.
    EXPECT_EQ(Columna(QStringLiteral("000000002"), QStringLiteral("DENOMBRE")), QStringLiteral("GARCIA##ANA"));
}

TEST_F(EdicionInterv, Baja)
{
    // The participant is in the book, holds two roles in D1 and, by the preferences below, is the
    // default presenter, so one set of rows serves the three removals.
    Participante(QStringLiteral("000000001"), {}, {}, kNif1, QStringLiteral("GARCIA##ANA"));
    Participante(QStringLiteral("000000002"), QStringLiteral("D1"), kSP, kNif1, QStringLiteral("GARCIA##ANA"), 1);
    Participante(QStringLiteral("000000003"), QStringLiteral("D1"), kPresentador, kNif1,
                 QStringLiteral("GARCIA##ANA"), 2);
    EscribirPreferencia(kNif1, CargarTexto(IDS_NIF_PRESENTADOR_POR_DEFECTO));
    EscribirPreferencia(QStringLiteral("GARCIA##ANA"), CargarTexto(IDS_PRESENTADOR_POR_DEFECTO));
    auto v = Ventana();

    // One of two roles goes unasked; the book row stays on No.
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 2);
    app.Responder({IDNO});
    Pulsar(*v, Dlg::IDC_BAJA);
    EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_BAJA_TAMBIEN_DE_BD)});
    EXPECT_EQ(FilasDecl(), QStringList{QStringLiteral("000000002 Sujeto Pasivo 1")});

    // The last role asks first.
    app.m_mensajes.clear();
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 1);
    // The first No keeps the role in the declaration, yet the question about the book still
    // follows and needs its own reply.
    app.Responder({IDNO, IDNO});
    Pulsar(*v, Dlg::IDC_BAJA);
    EXPECT_EQ(Textos(),
              (QStringList{CargarTexto(Dlg::IDS_BAJA_DE_DECLARACION), CargarTexto(Dlg::IDS_BAJA_TAMBIEN_DE_BD)}));
    EXPECT_EQ(FilasDecl().size(), 1);

    // The presenter's book row: both keys go; it still takes part elsewhere.
    Participante(QStringLiteral("000000004"), QStringLiteral("D2"), kSP, kNif1, QStringLiteral("GARCIA##ANA"), 1);
    app.m_mensajes.clear();
    Seleccionar(*v, Dlg::IDC_REJILLA_BD, 1);
    Pulsar(*v, Dlg::IDC_BAJA);
    EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_ELIMINADO_PARTICIPA)});
    // The book row goes although the participant has rows in declarations: the message only
    // informs, and no reply is queued for it.
    EXPECT_EQ(Cuenta(QStringLiteral("CDDECLAR IS NULL")), 0);
    EXPECT_EQ(Presentador(), QString());
    EXPECT_EQ(NombrePresentador(), QString());
    EXPECT_EQ(Filas(*v, Dlg::IDC_REJILLA_BD), 1);
}

TEST_F(EdicionInterv, IncluirDelLibroConSusRoles)
{
    Participante(QStringLiteral("000000001"), {}, {}, kNif1, QStringLiteral("GARCIA##ANA"));
    Participante(QStringLiteral("000000002"), QStringLiteral("D1"), kSP, kNif1, QStringLiteral("GARCIA##ANA"), 3);
    auto v = Ventana();
    Seleccionar(*v, Dlg::IDC_REJILLA_BD, 1);
    // The dialog is modal, so its answerer has to exist before IDC_INCLUIR is pressed; the press
    // returns only once the dialog has closed.
    CContestador<CIntervieneComoDlg> roles([](CIntervieneComoDlg& dlg) {
        dlg.Roles = {CONST_ROL_SUJETO_PASIVO, CONST_ROL_DONANTE};
        dlg.done(IDOK);
    });
    Pulsar(*v, Dlg::IDC_INCLUIR);
    EXPECT_EQ(roles.m_nVistos, 1);
    // The NIF's rows are replaced by one for each role, from the book's data.
    EXPECT_EQ(FilasDecl(), (QStringList{QStringLiteral("000000002 Sujeto Pasivo 3"),
                                        QStringLiteral("000000003 Donante 4")}));
    EXPECT_EQ(Columna(QStringLiteral("000000003"), QStringLiteral("DECODPOS")), QStringLiteral("28001"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

namespace {

// Modifying a participant of the declaration who is in the book as well
// (the declaration's rows go and come back, and the book's row follows), and
// a book participant who takes part in a declaration, with each statement of
// "Aceptar" failing in turn as the engine may fail it: the rows are all as
// before or all as after, the user is told once, with the engine's error and
// not as another user's change, and the form keeps what was typed for
// "Aceptar" again.
struct ModificacionConFallos : CVentanaTest, ::testing::WithParamInterface<int>
{
};

TEST_P(ModificacionConFallos, LaTablaQuedaComoAntesOComoDespues)
{
    Participante(QStringLiteral("000000001"), {}, {}, kNif1);
    Participante(QStringLiteral("000000002"), QStringLiteral("D1"), kSP, kNif1, QStringLiteral("GARCIA##ANA"), 1);
    Participante(QStringLiteral("000000003"), QStringLiteral("D1"), kPresentador, kNif1,
                 QStringLiteral("GARCIA##ANA"), 2);
    const int nRejilla = GetParam();
    CAceptarEnVentana orden(bd, app,
                            {[this, nRejilla] {
                                 // The window is created inside the function, so each call opens
                                 // the form afresh from the rows then in the table and types the
                                 // surname again.
                                 std::unique_ptr<CVentana> v = Ventana();
                                 Seleccionar(*v, nRejilla, 1);
                                 Pulsar(*v, Dlg::IDC_MODIFICAR);
                                 Escribir(*v, Dlg::IDC_APELLIDO1, QStringLiteral("GARCES"));
                                 return std::unique_ptr<QDialog>(std::move(v));
                             },
                             [](QDialog& v) { Pulsar(v, Dlg::IDC_ACEPTAR); },
                             [](const QDialog& v) {
                                 // The cast holds because the first function above creates nothing
                                 // but a CVentana. The mode shows whether the form is still open
                                 // for editing or the save has closed it.
                                 return QString::number(static_cast<const CVentana&>(v).m_nModoEdicion);
                             }});
    EXPECT_GT(BarrerFallos(orden), 0);

    // The book's row always; the declaration's when it was the one opened.
    EXPECT_EQ(Cuenta(QStringLiteral("DENOMBRE = 'GARCES##ANA'")), nRejilla == Dlg::IDC_REJILLA_DECL ? 3 : 1);
    EXPECT_EQ(Columna(QStringLiteral("000000001"), QStringLiteral("DENOMBRE")), QStringLiteral("GARCES##ANA"));
}

// The parameter is the grid whose first row is opened, so the same body covers both ways of
// modifying.
INSTANTIATE_TEST_SUITE_P(Participantes, ModificacionConFallos,
                         ::testing::Values(int(CMtoIntervDlg::IDC_REJILLA_DECL), int(CMtoIntervDlg::IDC_REJILLA_BD)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ within the suite.
                             return std::string(info.param == CMtoIntervDlg::IDC_REJILLA_DECL ? "DeLaDeclaracion"
                                                                                              : "DelLibro");
                         });

} // namespace
