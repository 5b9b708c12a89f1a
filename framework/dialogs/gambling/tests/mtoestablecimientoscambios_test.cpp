/*
 * Works the window through each kind of change and compares the whole table and the list of
 * messages afterwards. Book rows and declaration rows share one table and differ in whether they
 * name a declaration, so a change may touch one, the other or both. Answers to questions are
 * queued with Responder before the button is pressed, because the question is put and answered
 * within that press. The last part repeats two modifications while the database statements fail in
 * turn.
 */
#include "establecimientosprueba.h"
#include "fallosventana.h"

#include "foundation/tesalapp.h"

// What the establishments window writes: new rows and their codes, the
// changes and deletions of book and declaration rows, including and
// retiring, and the guard against another user's change.

namespace {

const QString kBI = QStringLiteral("BI");
const QString kHO = QStringLiteral("HO");
const QString k1 = QStringLiteral("000000001");
const QString k2 = QStringLiteral("000000002");
const QString k3 = QStringLiteral("000000003");

using EstablecimientosCambios = CEstablecimientosTest;

TEST_F(EstablecimientosCambios, AddingToAFreeDeclarationAsksWhetherToKeepItInTheBook)
{
    // Both answers start from an empty table, so the codes begin at 000000001 in each round.
    for (int nRespuesta : {IDYES, IDNO}) {
        SCOPED_TRACE(nRespuesta);
        Sql(QStringLiteral("DELETE FROM FUESTABLECIMIENTOS"));
        app.m_mensajes.clear();
        auto v = Ventana();
        Pulsar(*v, Dlg::IDC_ALTA);
        Formulario(*v);
        app.Responder({nRespuesta});
        // One second of slack, so that a stamp stored in whole seconds does not come out earlier
        // than the moment taken here.
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        Pulsar(*v, Dlg::IDC_ACEPTAR);

        EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_GUARDAR_EN_BD)});
        // The declaration's row is written with either answer and takes the first code. With IDYES
        // a copy without declaration follows under the next code, 000000002.
        QStringList esperadas{QStringLiteral("000000001 D1 HO 000012 BAR SOL")};
        if (nRespuesta == IDYES)
            esperadas << QStringLiteral("000000002 - HO 000012 BAR SOL");
        EXPECT_EQ(Tabla(), esperadas);
        EXPECT_GE(Columna(k1, QStringLiteral("FETIMESTAMP")).toDateTime(), antes);
        // Every field went to its column; the empty ones as null.
        EXPECT_EQ(Columna(k1, QStringLiteral("CDSIGLAS")).toString(), QStringLiteral("CL"));
        EXPECT_EQ(Columna(k1, QStringLiteral("CDPROVIN")).toString(), QStringLiteral("28"));
        EXPECT_EQ(Columna(k1, QStringLiteral("CDMUNICI")).toString(), QStringLiteral("079"));
        EXPECT_EQ(Columna(k1, QStringLiteral("DECODPOS")).toString(), QStringLiteral("28001"));
        EXPECT_TRUE(Columna(k1, QStringLiteral("DEPISO")).isNull());
        // The declaration has its establishment now.
        EXPECT_EQ(Filas(*v, Dlg::IDC_REJILLA_DECL), 2);
        EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_REPOSO);
    }
}

TEST_F(EstablecimientosCambios, AddingToADeclarationThatHasOneGoesToTheBookOnly)
{
    // D1 is occupied by another local, so the new one cannot go to the declaration. The user is
    // told so and the row is stored in the book under the next code.
    Establecimiento(k1, QStringLiteral("D1"), kBI, QStringLiteral("000001"), QStringLiteral("BINGO"));
    auto v = Ventana();
    Pulsar(*v, Dlg::IDC_ALTA);
    Formulario(*v);
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_YA_HAY_EN_DECLARACION)});
    EXPECT_EQ(Tabla(), QStringList({QStringLiteral("000000001 D1 BI 000001 BINGO"),
                                    QStringLiteral("000000002 - HO 000012 BAR SOL")}));

    // The same establishment again is refused.
    app.m_mensajes.clear();
    // The same type and number, HO 000012, are now in the book. This time the addition is
    // cancelled and the table keeps its two rows.
    Pulsar(*v, Dlg::IDC_ALTA);
    Formulario(*v);
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_EXISTE_EN_BD_CANCELADA)});
    EXPECT_EQ(Tabla().size(), 2);
}

TEST_F(EstablecimientosCambios, AddingWhatTheBookHoldsPointsToIncluir)
{
    Establecimiento(k1, {}, kHO, QStringLiteral("000012"), QStringLiteral("BAR SOL"));
    // The same duplicate is tried with and without a declaration. With D1, which is still free,
    // the message points to including the book's row; with no declaration there is nowhere to
    // include it, so the addition is just cancelled.
    for (const QString& decl : {QStringLiteral("D1"), QString()}) {
        SCOPED_TRACE(decl.toStdString());
        app.m_mensajes.clear();
        auto v = Ventana(decl);
        Pulsar(*v, Dlg::IDC_ALTA);
        Formulario(*v);
        Pulsar(*v, Dlg::IDC_ACEPTAR);
        EXPECT_EQ(Textos(), QStringList{CargarTexto(decl.isEmpty() ? Dlg::IDS_EXISTE_EN_BD_CANCELADA
                                                                   : Dlg::IDS_EXISTE_EN_BD_INCLUIR)});
        EXPECT_EQ(Tabla().size(), 1);
    }
}

TEST_F(EstablecimientosCambios, ALocalTypeTheModelRefusesCanStillGoToTheBook)
{
    // This model refuses bingo halls in its declarations.
    auto v = Ventana(QStringLiteral("D1"), true, QStringLiteral("097A1"));
    Pulsar(*v, Dlg::IDC_ALTA);
    Formulario(*v, QStringLiteral("SALA DE BINGO"));
    app.Responder({IDYES});
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(Textos(), QStringList({QStringLiteral("Para este modelo sólo pueden introducirse Establecimientos de "
                                                    "Hostelería."),
                                     CargarTexto(Dlg::IDS_GUARDAR_EN_BD)}));
    // The refusal concerns the declaration alone. After it the user is still asked about the book,
    // and with IDYES the row is stored there with code 000000001, since no declaration row was
    // written before it.
    EXPECT_EQ(Tabla(), QStringList{QStringLiteral("000000001 - BI 000012 BAR SOL")});
}

TEST_F(EstablecimientosCambios, ModifyingABookRowInUseAsksAndKeepsTheDeclarations)
{
    Establecimiento(k1, {}, kBI, QStringLiteral("000001"), QStringLiteral("BINGO"));
    // The same local is used by D2, not by the D1 of the window: use in other declarations also
    // brings the question.
    Establecimiento(k2, QStringLiteral("D2"), kBI, QStringLiteral("000001"), QStringLiteral("BINGO"));
    // IDNO goes first because it leaves the table as it was, so the IDYES round can start from the
    // same rows without seeding them again.
    for (int nRespuesta : {IDNO, IDYES}) {
        SCOPED_TRACE(nRespuesta);
        app.m_mensajes.clear();
        // A model that refuses bingo halls in declarations: the book takes them.
        auto v = Ventana(QStringLiteral("D1"), true, QStringLiteral("097A1"));
        Seleccionar(*v, Dlg::IDC_REJILLA_BD, 1);
        Pulsar(*v, Dlg::IDC_MODIFICAR);
        ASSERT_EQ(v->m_nModoEdicion, Dlg::MODO_MODIFICACION_BD);
        Escribir(*v, Dlg::IDC_NOMBRE, QStringLiteral("BINGO NUEVO"));
        app.Responder({nRespuesta});
        Pulsar(*v, Dlg::IDC_ACEPTAR);
        EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_PARTICIPA_EN_DECLARACIONES)});
        // With either answer the row of D2 keeps the old name: changing the book does not reach
        // the declarations that used it.
        EXPECT_EQ(Tabla(), QStringList({nRespuesta == IDYES ? QStringLiteral("000000001 - BI 000001 BINGO NUEVO")
                                                            : QStringLiteral("000000001 - BI 000001 BINGO"),
                                        QStringLiteral("000000002 D2 BI 000001 BINGO")}));
    }
}

TEST_F(EstablecimientosCambios, ModifyingADeclarationRowGivesItANewCodeAndUpdatesTheBook)
{
    Establecimiento(k1, QStringLiteral("D1"), kHO, QStringLiteral("000002"), QStringLiteral("BAR"));
    Establecimiento(k2, {}, kHO, QStringLiteral("000002"), QStringLiteral("BAR"));
    auto v = Ventana();
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 1);
    Pulsar(*v, Dlg::IDC_MODIFICAR);
    ASSERT_EQ(v->m_nModoEdicion, Dlg::MODO_MODIFICACION_DECL);
    EXPECT_EQ(Texto(*v, Dlg::IDC_NUM_LOCAL), QStringLiteral("000002"));
    Escribir(*v, Dlg::IDC_NOMBRE, QStringLiteral("BAR LUNA"));
    Pulsar(*v, Dlg::IDC_ACEPTAR);

    EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_ACTUALIZAR_EN_BD)});
    // The declaration's row is not updated in place: 000000001 goes and a new row enters with
    // 000000003, after the greatest code, 2. The book's row of the same local keeps its code
    // 000000002 and takes the new name.
    EXPECT_EQ(Tabla(), QStringList({QStringLiteral("000000002 - HO 000002 BAR LUNA"),
                                    QStringLiteral("000000003 D1 HO 000002 BAR LUNA")}));
    // What the form showed of the old row goes back with it.
    EXPECT_EQ(Columna(k3, QStringLiteral("DEPUERTA")).toString(), QStringLiteral("B"));
}

TEST_F(EstablecimientosCambios, ModifyingADeclarationRowChecksTheModel)
{
    Establecimiento(k1, QStringLiteral("D1"), kHO, QStringLiteral("000002"), QStringLiteral("BAR"));
    auto v = Ventana(QStringLiteral("D1"), true, QStringLiteral("097A1"));
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 1);
    Pulsar(*v, Dlg::IDC_MODIFICAR);
    // The row was accepted as HO; the change of type is what makes the model refuse it.
    Elegir(*v, Dlg::IDC_TIPO_LOCAL, QStringLiteral("SALA DE BINGO"));
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(Textos(),
              QStringList{QStringLiteral("Para este modelo sólo pueden introducirse Establecimientos de Hostelería.")});
    // The form stays open for another try, and the old row is still there: the model is checked
    // before the row is removed.
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_MODIFICACION_DECL);
    EXPECT_EQ(Tabla(), QStringList{QStringLiteral("000000001 D1 HO 000002 BAR")});
}

TEST_F(EstablecimientosCambios, AChangeByAnotherUserIsNotOverwritten)
{
    // A stamped row, and one nobody stamped yet: both are guarded.
    for (const QVariant& sello : {QVariant(QStringLiteral("2024-01-01 10:00:00")), QVariant()}) {
        SCOPED_TRACE(sello.toString().toStdString());
        Sql(QStringLiteral("DELETE FROM FUESTABLECIMIENTOS"));
        app.m_mensajes.clear();
        Establecimiento(k1, {}, kHO, QStringLiteral("000002"), QStringLiteral("BAR"), QStringLiteral("3"), sello);
        auto v = Ventana();
        Seleccionar(*v, Dlg::IDC_REJILLA_BD, 1);
        Pulsar(*v, Dlg::IDC_MODIFICAR);
        Escribir(*v, Dlg::IDC_NOMBRE, QStringLiteral("MIO"));
        // Runs after the form has loaded the row and before accepting, and sets a new stamp as
        // another user's window would.
        Sql(QStringLiteral("UPDATE FUESTABLECIMIENTOS SET DENOMBRE = 'SUYO', FETIMESTAMP = '2025-02-02 12:00:00'"));
        Pulsar(*v, Dlg::IDC_ACEPTAR);

        EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_MODIFICADO_POR_OTRO)});
        // The other user's name survives and "MIO" is not written.
        EXPECT_EQ(Tabla(), QStringList{QStringLiteral("000000001 - HO 000002 SUYO")});
        // The typed data stay in the form, and cancelling is still possible.
        EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_MODIFICACION_BD);
        EXPECT_TRUE(Activo(*v, Dlg::IDC_CANCELAR));
    }
}

TEST_F(EstablecimientosCambios, AnUntouchedRowIsModifiedTwiceInARow)
{
    // The row starts without a stamp, so the first round covers saving over a null one. The second
    // round opens the row that the first has just saved: the window must not take its own change
    // for that of another user.
    Establecimiento(k1, {}, kHO, QStringLiteral("000002"), QStringLiteral("BAR"), QStringLiteral("3"), QVariant());
    auto v = Ventana();
    for (const QString& nombre : {QStringLiteral("UNO"), QStringLiteral("DOS")}) {
        Seleccionar(*v, Dlg::IDC_REJILLA_BD, 1);
        Pulsar(*v, Dlg::IDC_MODIFICAR);
        Escribir(*v, Dlg::IDC_NOMBRE, nombre);
        Pulsar(*v, Dlg::IDC_ACEPTAR);
        EXPECT_TRUE(app.m_mensajes.isEmpty()) << Textos().join(u'|').toStdString();
        EXPECT_EQ(Tabla(), QStringList{QStringLiteral("000000001 - HO 000002 ") + nombre});
    }
}

TEST_F(EstablecimientosCambios, DeletingADeclarationRowAsksAboutTheBookWhateverTheFirstAnswer)
{
    Establecimiento(k1, {}, kHO, QStringLiteral("000002"), QStringLiteral("BAR"));
    Establecimiento(k2, QStringLiteral("D1"), kHO, QStringLiteral("000002"), QStringLiteral("BAR"));
    auto v = Ventana();
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 1);
    // The answers are used in order: no to removing the row from the declaration, yes to removing
    // it from the book. The second question comes even after a no to the first.
    app.Responder({IDNO, IDYES});
    Pulsar(*v, Dlg::IDC_BAJA);
    EXPECT_EQ(Textos(),
              QStringList({CargarTexto(Dlg::IDS_BAJA_DE_DECLARACION), CargarTexto(Dlg::IDS_BAJA_TAMBIEN_DE_BD)}));
    // The two answers act separately: the declaration keeps its row and the book loses its own.
    EXPECT_EQ(Tabla(), QStringList{QStringLiteral("000000002 D1 HO 000002 BAR")});
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_REPOSO);
    EXPECT_EQ(Filas(*v, Dlg::IDC_REJILLA_BD), 1);
}

TEST_F(EstablecimientosCambios, DeletingABookRowAsksNothingAndTellsItIsInUse)
{
    Establecimiento(k1, {}, kHO, QStringLiteral("000002"), QStringLiteral("BAR"));
    // Used by D7, a declaration other than the window's own.
    Establecimiento(k2, QStringLiteral("D7"), kHO, QStringLiteral("000002"), QStringLiteral("BAR"));
    auto v = Ventana();
    Seleccionar(*v, Dlg::IDC_REJILLA_BD, 1);
    Pulsar(*v, Dlg::IDC_BAJA);
    EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_ELIMINADO_PARTICIPA)});
    // No Yes/No buttons: the message is a notice given with the deletion, not a question before
    // it.
    EXPECT_EQ(app.m_mensajes.first().tipo & MB_YESNO, 0u);
    // The declaration's row stays although the book no longer has the local.
    EXPECT_EQ(Tabla(), QStringList{QStringLiteral("000000002 D7 HO 000002 BAR")});
}

TEST_F(EstablecimientosCambios, IncluirCopiesTheBookRowAndRetirarTakesItOut)
{
    Establecimiento(k1, {}, kHO, QStringLiteral("000002"), QStringLiteral("BAR"));
    auto v = Ventana();
    Seleccionar(*v, Dlg::IDC_REJILLA_BD, 1);
    Pulsar(*v, Dlg::IDC_INCLUIR);
    EXPECT_EQ(Tabla(), QStringList({QStringLiteral("000000001 - HO 000002 BAR"),
                                    QStringLiteral("000000002 D1 HO 000002 BAR")}));
    // Tabla already covers the type, number and name; this loop compares the remaining columns
    // that the copy must take over from the book's row.
    for (const QString columna : {"CDSIGLAS", "CDPROVIN", "CDMUNICI", "DENOMVIA", "DENUMERO", "DEESCALE", "DEPISO",
                                  "DEPUERTA", "DECODPOS", "DETLF"})
        EXPECT_EQ(Columna(k2, columna).toString(), Columna(k1, columna).toString()) << columna.toStdString();
    // The book row's stamp is not compared with the copy's; the copy just has to have a valid one.
    EXPECT_TRUE(Columna(k2, QStringLiteral("FETIMESTAMP")).toDateTime().isValid());
    EXPECT_EQ(Filas(*v, Dlg::IDC_REJILLA_DECL), 2);
    Seleccionar(*v, Dlg::IDC_REJILLA_BD, 1);
    // D1 has its establishment now, so a second inclusion is barred until the first is retired,
    // after which the button comes back below.
    EXPECT_FALSE(Activo(*v, Dlg::IDC_INCLUIR));

    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 1);
    Pulsar(*v, Dlg::IDC_RETIRAR);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_EQ(Tabla(), QStringList{QStringLiteral("000000001 - HO 000002 BAR")});
    Seleccionar(*v, Dlg::IDC_REJILLA_BD, 1);
    EXPECT_TRUE(Activo(*v, Dlg::IDC_INCLUIR));
}

TEST_F(EstablecimientosCambios, NewCodesFollowTheGreatestOfTheTable)
{
    // The greatest code belongs to another declaration and still counts, because codes are unique
    // across the whole table and not per declaration or book.
    Establecimiento(QStringLiteral("000000012"), QStringLiteral("D9"), kHO, QStringLiteral("000002"),
                    QStringLiteral("BAR"));
    Establecimiento(QStringLiteral("000000007"), {}, kBI, QStringLiteral("000001"), QStringLiteral("BINGO"));
    auto v = Ventana();
    // 12 + 1 gives 13, padded to nine digits; the gaps below 12 are not filled.
    EXPECT_EQ(v->GetCodigoEstabl(), QStringLiteral("000000013"));
    Sql(QStringLiteral("DELETE FROM FUESTABLECIMIENTOS"));
    // With no rows there is no greatest code, and numbering starts at 1. The code is worked out
    // from the table at each call, not remembered from the previous one.
    EXPECT_EQ(v->GetCodigoEstabl(), k1);
}

TEST_F(EstablecimientosCambios, ModifyingRemovesEveryCopyOfTheLocalInTheDeclaration)
{
    Establecimiento(k1, QStringLiteral("D1"), kHO, QStringLiteral("000002"), QStringLiteral("BAR"));
    Establecimiento(k2, QStringLiteral("D1"), kHO, QStringLiteral("000002"), QStringLiteral("BAR"));
    Establecimiento(k3, QStringLiteral("D2"), kHO, QStringLiteral("000002"), QStringLiteral("BAR"));
    auto v = Ventana();
    // The second of the two equal rows of D1 is picked, but both must go: leaving the other would
    // keep the old data in the declaration.
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 2);
    Pulsar(*v, Dlg::IDC_MODIFICAR);
    Escribir(*v, Dlg::IDC_NOMBRE, QStringLiteral("BAR LUNA"));
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    EXPECT_TRUE(app.m_mensajes.isEmpty()) << Textos().join(u'|').toStdString();
    // Two rows of D1 become one, with code 4 because 3 is still the greatest. The row of D2 is
    // untouched, and no message about the book appears because the book does not hold this local.
    EXPECT_EQ(Tabla(), QStringList({QStringLiteral("000000003 D2 HO 000002 BAR"),
                                    QStringLiteral("000000004 D1 HO 000002 BAR LUNA")}));
}

TEST_F(EstablecimientosCambios, ADuplicateThatNeverClearsEndsWithOneError)
{
    // Every new row of the declaration collides, whatever its code.
    Sql(QStringLiteral("CREATE UNIQUE INDEX UNA_POR_DECLARACION ON FUESTABLECIMIENTOS (CDDECLAR)"));
    Establecimiento(k1, QStringLiteral("D1"), kHO, QStringLiteral("000002"), QStringLiteral("BAR"));
    auto v = Ventana();
    // D1 already has a row, so the insertion breaks the index with any code it tries. It has to
    // give up, report once and leave the table with its one row, rather than look for a free code
    // forever.
    v->InsertarEstablecimientoCopiaDecl();
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(Tabla().size(), 1);
}

// Modifying a declaration's establishment (its row goes and comes back,
// with the book's row of the local) and a book's establishment that a
// declaration uses, with each statement of "Aceptar" failing in turn as the
// engine may fail it: the rows are all as before or all as after, the user
// is told once, and the form keeps what was typed for "Aceptar" again.
struct ModificacionConFallos : CEstablecimientosTest, ::testing::WithParamInterface<int>
{
};

// The parameter is the grid whose first row is modified, so the same body covers the declaration's
// row and the book's row.
TEST_P(ModificacionConFallos, LaTablaQuedaComoAntesOComoDespues)
{
    Establecimiento(k1, QStringLiteral("D1"), kHO, QStringLiteral("000002"), QStringLiteral("BAR"));
    Establecimiento(k2, {}, kHO, QStringLiteral("000002"), QStringLiteral("BAR"));
    Establecimiento(k3, QStringLiteral("D2"), kHO, QStringLiteral("000002"), QStringLiteral("BAR"));
    const int nRejilla = GetParam();
    // The first function builds a window with the change typed and ready to accept, the second
    // presses the button, and the third gives the form's state as text so that it can be compared.
    CAceptarEnVentana orden(
        bd, app,
        {[this, nRejilla] {
             // Built inside the function, so the form loads the rows as they are in the table at
             // that moment.
             std::unique_ptr<CVentanaEstablecimientos> v = Ventana();
             Seleccionar(*v, nRejilla, 1);
             Pulsar(*v, Dlg::IDC_MODIFICAR);
             Escribir(*v, Dlg::IDC_NOMBRE, QStringLiteral("BAR LUNA"));
             return std::unique_ptr<QDialog>(std::move(v));
         },
         [](QDialog& v) { Pulsar(v, Dlg::IDC_ACEPTAR); },
         [](const QDialog& v) {
             // The cast holds because the first function creates exactly this class and passes it
             // on as a QDialog.
             return QString::number(static_cast<const CVentanaEstablecimientos&>(v).m_nModoEdicion);
         }});
    // A result of zero would mean that the sweep had exercised nothing, and the test would pass
    // without proof.
    EXPECT_GT(BarrerFallos(orden), 0);

    // These two rows are common to both cases: the book's row takes the new name and the row of D2
    // keeps the old one.
    QStringList aDespues{QStringLiteral("000000002 - HO 000002 BAR LUNA"), QStringLiteral("000000003 D2 HO 000002 BAR")};
    // Modifying the declaration's row replaces 000000001 by a new row with code 4, after the
    // greatest, 3. Modifying the book's row leaves 000000001 as it was, and it goes in front
    // because the lines are in code order.
    if (nRejilla == Dlg::IDC_REJILLA_DECL)
        aDespues << QStringLiteral("000000004 D1 HO 000002 BAR LUNA");
    else
        aDespues.prepend(QStringLiteral("000000001 D1 HO 000002 BAR"));
    EXPECT_EQ(Tabla(), aDespues);
}

// The identifiers are converted to int to match the parameter type of the fixture.
INSTANTIATE_TEST_SUITE_P(Establecimientos, ModificacionConFallos,
                         ::testing::Values(int(CMtoEstablecimientosDlg::IDC_REJILLA_DECL),
                                           int(CMtoEstablecimientosDlg::IDC_REJILLA_BD)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // googletest accepts letters, digits and underscores in these names,
                             // and they must differ from one another.
                             return std::string(info.param == CMtoEstablecimientosDlg::IDC_REJILLA_DECL ? "DeLaDeclaracion"
                                                                                                       : "DelLibro");
                         });

} // namespace
