/*
 * Opens the window on seeded rows, picks rows and presses buttons as a user would, and compares
 * the enabled controls, the edit mode, the messages and the table with what is expected. Rows
 * without a declaration form the book, the others belong to the declaration they name, and
 * Ventana() without arguments opens for declaration "D1". The grids are filled when the window is
 * built, so rows must be seeded before it. Checks of the closing result run inside Ejecutar, whose
 * action works the window while it is open.
 */
#include "establecimientosprueba.h"

#include "foundation/tesalapp.h"

#include <QTest>

// The establishments window: its grids, what each mode lets the user do,
// the checks of the form and the ways out.

namespace {

const QString kBI = QStringLiteral("BI");
const QString kHO = QStringLiteral("HO");

using EstablecimientosVentana = CEstablecimientosTest;

// Two book rows, one row of D1 and one of D2 are seeded; the D2 row must appear in neither grid.
TEST_F(EstablecimientosVentana, ListsBookByNameAndTheDeclarationRowWithItsLocal)
{
    Establecimiento(QStringLiteral("000000001"), {}, kHO, QStringLiteral("000002"), QStringLiteral("ZETA"));
    Establecimiento(QStringLiteral("000000002"), {}, kBI, QStringLiteral("000001"), QStringLiteral("ALFA"));
    Establecimiento(QStringLiteral("000000003"), QStringLiteral("D1"), kBI, QStringLiteral("000001"),
                    QStringLiteral("ALFA"));
    Establecimiento(QStringLiteral("000000004"), QStringLiteral("D2"), kHO, QStringLiteral("000002"),
                    QStringLiteral("ZETA"));
    auto v = Ventana();

    // The count includes the header row: two book rows give 3, and the single row of D1 gives 2
    // below. Data rows are therefore numbered from 1.
    ASSERT_EQ(Filas(*v, Dlg::IDC_REJILLA_BD), 3);
    // The order is by name and not by code: ALFA has code 000000002 and still comes before ZETA,
    // which has 000000001.
    EXPECT_EQ(Celda(*v, Dlg::IDC_REJILLA_BD, 1, 1), QStringLiteral("ALFA"));
    EXPECT_EQ(Celda(*v, Dlg::IDC_REJILLA_BD, 2, 1), QStringLiteral("ZETA"));
    ASSERT_EQ(Filas(*v, Dlg::IDC_REJILLA_DECL), 2);
    EXPECT_EQ(Celda(*v, Dlg::IDC_REJILLA_DECL, 1, 2), QStringLiteral("BI 000001"));

    // The declaration already has its establishment: nothing more to include.
    Seleccionar(*v, Dlg::IDC_REJILLA_BD, 2);
    EXPECT_FALSE(Activo(*v, Dlg::IDC_INCLUIR));
    EXPECT_TRUE(Activo(*v, Dlg::IDC_MODIFICAR));
    // One grid holds the pick at a time.
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 1);
    // Row 0 is the header, so it stands for no pick: choosing in the declaration grid has cleared
    // the choice made in the book grid.
    EXPECT_EQ(Control<CListaGrid>(*v, Dlg::IDC_REJILLA_BD)->GetRow(), 0);
    EXPECT_TRUE(Activo(*v, Dlg::IDC_RETIRAR));
}

TEST_F(EstablecimientosVentana, WithoutDeclarationWorksOnTheBookAlone)
{
    Establecimiento(QStringLiteral("000000001"), {}, kHO, QStringLiteral("000002"), QStringLiteral("ZETA"));
    Establecimiento(QStringLiteral("000000002"), QStringLiteral("D1"), kHO, QStringLiteral("000002"),
                    QStringLiteral("ZETA"));
    // An empty declaration leaves that grid with its header alone and disabled, although the table
    // has a row of D1. With nothing to include into, the include button stays off even with a book
    // row picked.
    auto v = Ventana(QString());

    EXPECT_EQ(Filas(*v, Dlg::IDC_REJILLA_DECL), 1);
    EXPECT_FALSE(Activo(*v, Dlg::IDC_REJILLA_DECL));
    Seleccionar(*v, Dlg::IDC_REJILLA_BD, 1);
    EXPECT_FALSE(Activo(*v, Dlg::IDC_INCLUIR));

    Pulsar(*v, Dlg::IDC_ALTA);
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_ALTA_BD);
    Formulario(*v, QStringLiteral("SALA DE BINGO"), QStringLiteral("9"), QStringLiteral("BINGO 9"));
    Pulsar(*v, Dlg::IDC_ACEPTAR);

    EXPECT_TRUE(app.m_mensajes.isEmpty()) << Textos().join(u'|').toStdString();
    // Tabla gives one line per row: code, declaration or "-", local type, local number and name.
    // The new row takes code 3, after the greatest one in the table, the hall type is stored as
    // BI, and the typed "9" as 000009.
    EXPECT_EQ(Tabla(),
              QStringList({QStringLiteral("000000001 - HO 000002 ZETA"), QStringLiteral("000000002 D1 HO 000002 ZETA"),
                           QStringLiteral("000000003 - BI 000009 BINGO 9")}));
}

TEST_F(EstablecimientosVentana, ReadOnlyOnlyConsultsAndLeavesWithoutTheStreetNumberCheck)
{
    Establecimiento(QStringLiteral("000000001"), {}, kHO, QStringLiteral("000002"), QStringLiteral("ZETA"));
    Establecimiento(QStringLiteral("000000002"), QStringLiteral("D1"), kHO, QStringLiteral("000002"),
                    QStringLiteral("ZETA"), QStringLiteral("12B"));
    // The false argument opens the window without permission to change. The row of D1 has the
    // street number "12B", which holds a writable window open on leaving.
    auto v = Ventana(QStringLiteral("D1"), false);

    EXPECT_FALSE(Activo(*v, Dlg::IDC_REJILLA_BD));
    Seleccionar(*v, Dlg::IDC_REJILLA_DECL, 1);
    // These stay off even though a declaration row is picked, which shows that the lack of
    // permission, and not the lack of a pick, disables them.
    for (int nId : {Dlg::IDC_ALTA, Dlg::IDC_BAJA, Dlg::IDC_MODIFICAR, Dlg::IDC_INCLUIR, Dlg::IDC_RETIRAR})
        EXPECT_FALSE(Activo(*v, nId)) << nId;
    ASSERT_TRUE(Activo(*v, Dlg::IDC_CONSULTAR));

    Pulsar(*v, Dlg::IDC_CONSULTAR);
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_CONSULTA_DECL);
    EXPECT_EQ(Texto(*v, Dlg::IDC_NOMBRE), QStringLiteral("ZETA"));
    EXPECT_EQ(Texto(*v, Dlg::IDC_COD_TIPO), kHO);
    EXPECT_EQ(Control<QComboBox>(*v, Dlg::IDC_MUNICIPIO)->currentText(), QStringLiteral("ALCOLEA"));
    EXPECT_EQ(Control<QComboBox>(*v, Dlg::IDC_TIPO_LOCAL)->currentText(), QStringLiteral("HOSTELERIA"));
    EXPECT_FALSE(Activo(*v, Dlg::IDC_NOMBRE));
    ASSERT_TRUE(Activo(*v, Dlg::IDC_ACEPTAR));
    // When consulting, accepting just ends the consultation: the mode returns to rest and the form
    // is emptied, with nothing written.
    Pulsar(*v, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_REPOSO);
    EXPECT_TRUE(Texto(*v, Dlg::IDC_NOMBRE).isEmpty());

    const int nFin = Ejecutar(*v, [&] { Pulsar(*v, Dlg::IDC_CERRAR); });
    // The window closes with IDOK and without a message in spite of the "12B" in the row of D1.
    EXPECT_EQ(nFin, IDOK);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(EstablecimientosVentana, LeavingFieldsPadsTheLocalAndDropsABadStreetNumber)
{
    auto v = Ventana();
    Pulsar(*v, Dlg::IDC_ALTA);
    // Escribir also leaves the field, which is what triggers the padding: "12" is filled with
    // zeros on the left up to six digits.
    Escribir(*v, Dlg::IDC_NUM_LOCAL, QStringLiteral("12"));
    EXPECT_EQ(Texto(*v, Dlg::IDC_NUM_LOCAL), QStringLiteral("000012"));

    // Each pair is what is typed and what remains after leaving the field. A number with a letter
    // is emptied, while "S/N" and plain digits stay.
    const std::pair<const char*, const char*> numeros[] = {{"12B", ""}, {"S/N", "S/N"}, {"15", "15"}};
    for (const auto& [escrito, queda] : numeros) {
        Escribir(*v, Dlg::IDC_NUMERO, QString::fromUtf8(escrito));
        EXPECT_EQ(Texto(*v, Dlg::IDC_NUMERO), QString::fromUtf8(queda)) << escrito;
    }
}

TEST_F(EstablecimientosVentana, AcceptWaitsForEveryRequiredField)
{
    auto v = Ventana();
    Pulsar(*v, Dlg::IDC_ALTA);
    // D1 has no establishment yet, so the new row is meant for the declaration and not for the
    // book.
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_ALTA_DECL);
    EXPECT_TRUE(Activo(*v, Dlg::IDC_NOMBRE));
    // The province is already set and cannot be changed by the user.
    EXPECT_FALSE(Activo(*v, Dlg::IDC_PROVINCIA));
    EXPECT_EQ(Control<QComboBox>(*v, Dlg::IDC_PROVINCIA)->currentText(), QStringLiteral("VARDEL"));
    Formulario(*v);
    EXPECT_EQ(Texto(*v, Dlg::IDC_COD_TIPO), kHO);
    ASSERT_TRUE(Activo(*v, Dlg::IDC_ACEPTAR));

    // Three blanks count as an empty name, so accepting is switched off again.
    Escribir(*v, Dlg::IDC_NOMBRE, QStringLiteral("   "));
    EXPECT_FALSE(Activo(*v, Dlg::IDC_ACEPTAR));
    // The name is put right first, so that the empty street type is the sole reason left for the
    // button to be off.
    Escribir(*v, Dlg::IDC_NOMBRE, QStringLiteral("BAR"));
    Elegir(*v, Dlg::IDC_SIGLAS, QString());
    EXPECT_FALSE(Activo(*v, Dlg::IDC_ACEPTAR));

    // Cancelar writes nothing.
    Pulsar(*v, Dlg::IDC_CANCELAR);
    EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_REPOSO);
    EXPECT_TRUE(Tabla().isEmpty());
}

// One postcode and telephone to type into an otherwise complete form, with the message that
// accepting must bring.
struct CasoDatos
{
    const char* cp;
    const char* telefono;
    int nTexto; // 0: accepted
};

TEST_F(EstablecimientosVentana, PostcodeAndTelephoneChecks)
{
    // "2800" is one character short. "28000" and "08001" have five characters and are still
    // refused, the second because it does not begin with the 28 of the form's province. "91000000"
    // has eight digits, one too few.
    const CasoDatos casos[] = {
        {"2800", "", Dlg::IDS_CP_CINCO_CARACTERES},
        {"28000", "", Dlg::IDS_CP_ERRONEO},
        {"08001", "", Dlg::IDS_CP_ERRONEO},
        {"28001", "91000000", Dlg::IDS_TELEFONO_NUEVE_DIGITOS},
        {"28001", "", 0},
        {"28001", "910000000", 0},
    };
    // Each case gets its own local number, because accepted rows stay in the table and a repeated
    // type and number would be refused as a duplicate. The fifth case is the first one accepted,
    // so its row has code 000000001, the one read after the loop.
    int nLocal = 0;
    for (const CasoDatos& caso : casos) {
        SCOPED_TRACE(std::string(caso.cp) + " / " + caso.telefono);
        // Messages pile up in the application, so they are cleared for each case; otherwise the
        // comparison would include those of earlier cases.
        app.m_mensajes.clear();
        auto v = Ventana(QString());
        Pulsar(*v, Dlg::IDC_ALTA);
        Formulario(*v, QStringLiteral("HOSTELERIA"), QString::number(++nLocal));
        Escribir(*v, Dlg::IDC_CODPOSTAL, QString::fromUtf8(caso.cp));
        Escribir(*v, Dlg::IDC_TELEFONO, QString::fromUtf8(caso.telefono));
        // Counted before accepting, because earlier accepted cases have left rows: a refusal must
        // keep this number and an acceptance must raise it by one.
        const int nFilas = int(Tabla().size());
        Pulsar(*v, Dlg::IDC_ACEPTAR);
        if (caso.nTexto) {
            EXPECT_EQ(Textos(), QStringList{CargarTexto(caso.nTexto)});
            // After a refusal the form stays in the same mode, so the user can correct the data.
            EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_ALTA_BD);
            EXPECT_EQ(Tabla().size(), nFilas);
        } else {
            EXPECT_TRUE(app.m_mensajes.isEmpty()) << Textos().join(u'|').toStdString();
            EXPECT_EQ(Tabla().size(), nFilas + 1);
        }
    }
    // The accepted empty telephone is stored as null.
    EXPECT_TRUE(Columna(QStringLiteral("000000001"), QStringLiteral("DETLF")).isNull());
}

// A declaration model, the type of the local in the book and, if the model refuses that type, the
// wording that its message puts in place of %1.
struct CasoModelo
{
    const char* modelo;
    const char* tipo;
    const char* permitidos; // null: accepted
};

TEST_F(EstablecimientosVentana, ModelsRefuseSomeLocalTypesInTheDeclaration)
{
    // 097A1 refuses BI, 043A1 and 039A1 refuse HO, and 050A1 takes both.
    const CasoModelo casos[] = {
        {"097A1", "BI", "Establecimientos de Hostelería"},
        {"097A1", "HO", nullptr},
        {"043A1", "HO", "Salas de Bingo"},
        {"039A1", "HO", "Salas de Bingo"},
        {"043A1", "BI", nullptr},
        {"050A1", "BI", nullptr},
        {"050A1", "HO", nullptr},
    };
    for (const CasoModelo& caso : casos) {
        SCOPED_TRACE(std::string(caso.modelo) + " " + caso.tipo);
        // With the table emptied, each case starts from its single book row: a refusal leaves 1
        // row and an inclusion leaves 2, the book row and its copy.
        Sql(QStringLiteral("DELETE FROM FUESTABLECIMIENTOS"));
        app.m_mensajes.clear();
        Establecimiento(QStringLiteral("000000001"), {}, QString::fromUtf8(caso.tipo), QStringLiteral("000001"),
                        QStringLiteral("LOCAL"));
        auto v = Ventana(QStringLiteral("D1"), true, QString::fromUtf8(caso.modelo));
        Seleccionar(*v, Dlg::IDC_REJILLA_BD, 1);
        // The button is enabled for a refused type as well; the model is checked when it is
        // pressed.
        ASSERT_TRUE(Activo(*v, Dlg::IDC_INCLUIR));
        Pulsar(*v, Dlg::IDC_INCLUIR);
        if (caso.permitidos) {
            EXPECT_EQ(Textos(), QStringList{QStringLiteral("Para este modelo sólo pueden introducirse %1.")
                                                .arg(QString::fromUtf8(caso.permitidos))});
            EXPECT_EQ(Tabla().size(), 1);
        } else {
            EXPECT_TRUE(app.m_mensajes.isEmpty());
            EXPECT_EQ(Tabla().size(), 2);
        }
    }
}

TEST_F(EstablecimientosVentana, ContinuarHandsBackThePickedBookRow)
{
    Establecimiento(QStringLiteral("000000005"), {}, kHO, QStringLiteral("000002"), QStringLiteral("ZETA"));
    {
        // With no row picked the window still closes with IDOK, but the code and the name it hands
        // back are empty. The block ends this window before the second one opens.
        auto v = Ventana();
        const int nFin = Ejecutar(*v, [&] { Pulsar(*v, Dlg::IDC_CERRAR); });
        EXPECT_EQ(nFin, IDOK);
        EXPECT_TRUE(v->m_strCodEstabl.isEmpty());
        EXPECT_TRUE(v->m_strNombreEstabl.isEmpty());
    }
    auto v = Ventana();
    const int nFin = Ejecutar(*v, [&] {
        // The pick is made while the window is running; its code and name are then read from the
        // members, which outlive the modal loop.
        Seleccionar(*v, Dlg::IDC_REJILLA_BD, 1);
        Pulsar(*v, Dlg::IDC_CERRAR);
    });
    EXPECT_EQ(nFin, IDOK);
    EXPECT_EQ(v->m_strCodEstabl, QStringLiteral("000000005"));
    EXPECT_EQ(v->m_strNombreEstabl, QStringLiteral("ZETA"));
}

TEST_F(EstablecimientosVentana, ContinuarStaysOpenOnABadStreetNumberAndEscapeCancels)
{
    Establecimiento(QStringLiteral("000000001"), {}, kHO, QStringLiteral("000002"), QStringLiteral("ZETA"));
    // The bad number is in the row of D1, not in the picked book row: leaving is refused because
    // of the declaration's own establishment.
    Establecimiento(QStringLiteral("000000002"), QStringLiteral("D1"), kHO, QStringLiteral("000002"),
                    QStringLiteral("ZETA"), QStringLiteral("12B"));
    auto v = Ventana();
    bool bAbierta = false;
    bool bAbiertaTrasCierre = false;
    // Visibility is noted inside the action, since the window is gone once Ejecutar returns.
    // Escape must come last: it is what ends the modal loop, with IDCANCEL and without the street
    // number check.
    const int nFin = Ejecutar(*v, [&] {
        Seleccionar(*v, Dlg::IDC_REJILLA_BD, 1);
        Pulsar(*v, Dlg::IDC_CERRAR);
        bAbierta = v->isVisible();
        // The close box leaves the way Continuar does.
        v->close();
        bAbiertaTrasCierre = v->isVisible();
        QTest::keyClick(v.get(), Qt::Key_Escape);
    });
    EXPECT_TRUE(bAbierta);
    EXPECT_TRUE(bAbiertaTrasCierre);
    EXPECT_EQ(nFin, IDCANCEL);
    const QString sAviso = QStringLiteral("El número del domicilio del establecimiento no es válido");
    // One notice for each refused attempt, the button and the close box, and none for Escape.
    EXPECT_EQ(Textos(), QStringList({sAviso, sAviso}));
    // A book row was picked, yet after cancelling no code is handed back.
    EXPECT_TRUE(v->m_strCodEstabl.isEmpty());
}

TEST_F(EstablecimientosVentana, ARowDeletedByAnotherUserIsReported)
{
    Establecimiento(QStringLiteral("000000001"), {}, kHO, QStringLiteral("000002"), QStringLiteral("ZETA"));
    for (int nBoton : {Dlg::IDC_CONSULTAR, Dlg::IDC_MODIFICAR, Dlg::IDC_BAJA, Dlg::IDC_INCLUIR}) {
        SCOPED_TRACE(nBoton);
        app.m_mensajes.clear();
        auto v = Ventana();
        // Deleted after the window has filled its grids, so the book grid still shows a row that
        // is no longer in the table.
        Sql(QStringLiteral("DELETE FROM FUESTABLECIMIENTOS"));
        Seleccionar(*v, Dlg::IDC_REJILLA_BD, 1);
        Pulsar(*v, nBoton);
        EXPECT_EQ(Textos(), QStringList{CargarTexto(Dlg::IDS_ELIMINADO_POR_OTRO)});
        EXPECT_EQ(v->m_nModoEdicion, Dlg::MODO_REPOSO);
        // Only the header is left: the window reloads the grid after reporting the loss.
        EXPECT_EQ(Filas(*v, Dlg::IDC_REJILLA_BD), 1);
        EXPECT_TRUE(Tabla().isEmpty());
        // Puts the row back, because the next window needs it in its grid before it is deleted
        // again.
        Establecimiento(QStringLiteral("000000001"), {}, kHO, QStringLiteral("000002"), QStringLiteral("ZETA"));
    }
}

TEST_F(EstablecimientosVentana, PostcodePageWithoutAnAddressIsReported)
{
    auto v = Ventana();
    Pulsar(*v, Dlg::IDC_ALTA);
    ASSERT_TRUE(Activo(*v, Dlg::IDC_CORREOS));
    EXPECT_EQ(Control<QWidget>(*v, Dlg::IDC_CORREOS)->toolTip(),
              QStringLiteral("Consultar CP en la página web de Correos"));
    Pulsar(*v, Dlg::IDC_CORREOS);
    // Asserted rather than expected, since first() needs a list that is not empty.
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes.first().texto, QStringLiteral("Se produjo un error al abrir el navegador."));
    EXPECT_EQ(app.m_mensajes.first().tipo & MB_ICONERROR, unsigned(MB_ICONERROR));
}

TEST_F(EstablecimientosVentana, WithoutItsTableTheWindowNeverShows)
{
    // A table of an older layout, without the telephone column.
    Sql(QStringLiteral("ALTER TABLE FUESTABLECIMIENTOS RENAME COLUMN DETLF TO DETELEFONO"));
    // The table is changed before the window is built, and the constructor itself reports the
    // failed read, once.
    CVentanaEstablecimientos v(true, QStringLiteral("043A1"), QStringLiteral("D1"));
    EXPECT_EQ(app.m_mensajes.size(), 1);
    // DoModal returns at once with IDCANCEL. Nothing here would close the window, so showing it
    // would block the test.
    EXPECT_EQ(v.DoModal(), IDCANCEL);
    EXPECT_FALSE(v.isVisible());
}

} // namespace
