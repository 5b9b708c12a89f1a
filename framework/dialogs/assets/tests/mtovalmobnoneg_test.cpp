// The unlisted securities and the per-taxpayer reductions they carry.
#include "entornobienes.h"

#include "dialogs/assets/mtosujpasreducciondlg.h"
#include "dialogs/assets/mtovalmobnoneg.h"
#include "dialogs/assets/textosbienes.h"

#include <QApplication>

namespace {

using D = CMtoValMobNoNeg;
using R = CMtoSujPasReduccionDlg;

// Runs `accion` once on the next modal dialog other than `padre`.
void AlAbrirse(QWidget* padre, std::function<void(QDialog&)> accion)
{
    // Set this up before the press that opens the dialog, as that press blocks until the dialog
    // closes. The timer has no parent and removes itself once it has found its dialog.
    auto* espera = new QTimer;
    espera->setInterval(5);
    // The captures are copies because this function returns before the timer first fires. Whatever
    // `accion` itself refers to must live until then.
    QObject::connect(espera, &QTimer::timeout, [=] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dlg || dlg == padre)
            return;
        // Stopped before the action runs: the action may process events, and another timeout would
        // then run it a second time.
        espera->stop();
        // Deleted later and not at once, because this code is still running inside the timer's own
        // signal.
        espera->deleteLater();
        accion(*dlg);
    });
    espera->start();
}

// Stores what the two dialogs offer to choose from: two kinds of ownership, reduction type 04 and
// two taxpayers. Each test adds its own securities and reductions.
struct Valores : EntornoBienes
{
    Valores()
    {
        Conceptos(QStringLiteral("CAR"), {{QStringLiteral("P"), QStringLiteral("Privativo")},
                                          {QStringLiteral("G"), QStringLiteral("Ganancial")}});
        Conceptos(QStringLiteral("RED"), {{QStringLiteral("04"), QStringLiteral("Participaciones")}});
        SujetoPasivo(QStringLiteral("11111111H"), QStringLiteral("ANA"), QStringLiteral("H"));
        SujetoPasivo(QStringLiteral("22222222J"), QStringLiteral("LUIS"), QStringLiteral("H"));
    }

    void Fila(int nOrden, const QString& sCaracter = QStringLiteral("P"), const QString& sDesc = QStringLiteral("SL"))
    {
        Sql(QStringLiteral("INSERT INTO FUBIEVMNN (CDDECLAR, NUMORDEN, CDCARACTER, DEPORCTIT, DEDESCRIP, DEVALDEC) "
                           "VALUES (?, ?, ?, 50, ?, 1000)"),
            {codigo, nOrden, sCaracter, sDesc});
    }

    // The link between the tables is nClave, stored in CDCLAVE: it holds the NUMORDEN of the
    // security the reduction belongs to. nOrden only numbers the reductions themselves.
    void Reduccion(int nOrden, int nClave, const QString& sNif = QStringLiteral("11111111H"))
    {
        Sql(QStringLiteral("INSERT INTO FUBIERBF (CDDECLAR, NUMORDEN, DENIFSUJPASIVO, DEDESC, CDCLAVE) "
                           "VALUES (?, ?, ?, '04', ?)"),
            {codigo, nOrden, sNif, nClave});
    }

    std::unique_ptr<D> Abrir(bool bEditable = true)
    {
        auto dlg = std::make_unique<D>(bEditable, QStringLiteral("660A1"), codigo);
        dlg->show();
        return dlg;
    }

    // Fills an entry that can be accepted. The CIF stays empty unless given, which is valid, and
    // two further columns, DEVALOR and DENUMTIT, are left without a value.
    static void Rellenar(const D& dlg, const QString& sCif = {})
    {
        Elegir(dlg, D::IDC_CARACTER, QStringLiteral("Ganancial"));
        Teclear(dlg, D::IDC_PORCTIT, QStringLiteral("50"));
        Teclear(dlg, D::IDC_DESCRIPCION, QStringLiteral("ACCIONES"));
        Teclear(dlg, D::IDC_VALDEC, QStringLiteral("300"));
        Teclear(dlg, D::IDC_CIF, sCif);
    }

    QStringList Col(const char* sz) { return Columna(QStringLiteral("FUBIEVMNN"), QString::fromUtf8(sz)); }
    QStringList Claves() { return Columna(QStringLiteral("FUBIERBF"), QStringLiteral("CDCLAVE")); }
};

TEST_F(Valores, UnAltaEscribeLaFilaYAbreSusReducciones)
{
    Fila(1);
    auto dlg = Abrir();
    QString sTitulo;
    QStringList nifs;
    AlAbrirse(dlg.get(), [&](QDialog& red) {
        sTitulo = red.windowTitle();
        // Read while the reductions dialog is still open. Despite the name, nifs holds the order
        // numbers of the securities stored at that moment.
        nifs = Col("NUMORDEN");
        Pulsar(red, R::IDC_BTN_ALTA_RED);
        Elegir(red, R::IDC_SUJETO, QStringLiteral("22222222J LUIS, "));
        Pulsar(red, R::IDC_BTN_ACEPTAR_RED);
        Pulsar(red, R::IDC_BTN_CONTINUAR_RED);
    });
    Pulsar(*dlg, IDC_BTN_ALTA);
    Rellenar(*dlg);
    // Returns only after the action above has pressed Continuar in the inner dialog.
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_EQ(sTitulo, QStringLiteral("Reducción por Adquisición de participaciones en entidades"));
    // Written before the reductions dialog opened.
    EXPECT_EQ(nifs, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The new security took number 2, so the reduction added for it carries that key.
    EXPECT_EQ(Claves(), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Col("CDCARACTER").value(1), QStringLiteral("G"));
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 0), (QStringList{QStringLiteral("Privativo"), QStringLiteral("Ganancial")}));
    // Percentages are shown with four decimals, unlike amounts, which have two.
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 1).value(1), QStringLiteral("50,0000"));
}

TEST_F(Valores, ElCifSeCompruebaYVacioQuedaNulo)
{
    auto dlg = Abrir();
    Pulsar(*dlg, IDC_BTN_ALTA);
    Rellenar(*dlg, QStringLiteral("A1234"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_CIF_NO_VALIDO)});
    EXPECT_EQ(dlg->focusWidget(), Control<QWidget>(*dlg, D::IDC_CIF));
    // The refusal comes before the write, and the entry stays open, so the test can correct the
    // CIF and accept again.
    EXPECT_TRUE(Col("NUMORDEN").isEmpty());
    Teclear(*dlg, D::IDC_CIF, QString());
    // This time the security is accepted and its reductions dialog opens; something has to close
    // it or the press would not return.
    AlAbrirse(dlg.get(), [](QDialog& red) { red.close(); });
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    // IS NULL does not match an empty string, so a count of 1 shows that the fields left blank
    // were stored as nulls.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FUBIEVMNN WHERE DECIF IS NULL AND DEVALOR IS NULL "
                                   "AND DENUMTIT IS NULL")),
              QStringLiteral("1"));
}

// Accepting a modification can give the security another order number, and its reductions must
// follow or they would point at a number that no longer exists.
TEST_F(Valores, UnaModificacionLlevaSusReduccionesAlNumeroNuevo)
{
    Fila(1);
    // Number 2 is left free on purpose of the case: the second security has number 3 and its
    // reduction has key 3.
    Fila(3, QStringLiteral("G"));
    Reduccion(1, 3);
    Reduccion(2, 1);
    auto dlg = Abrir();
    ElegirFila(*dlg, D::IDC_GRID, 2);
    Pulsar(*dlg, IDC_BTN_MODIF);
    EXPECT_EQ(Elegido(*dlg, D::IDC_CARACTER), QStringLiteral("Ganancial"));
    Teclear(*dlg, D::IDC_VALDEC, QStringLiteral("2000"));
    // Nothing waits for a dialog here: unlike adding, accepting a modification does not open the
    // reductions.
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_EQ(Col("NUMORDEN"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The security went from 3 to 2 and its reduction with it; the reduction of security 1 keeps
    // its key.
    EXPECT_EQ(Claves(), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));

    // A re-key that fails undoes the whole modification.
    Sql(QStringLiteral("CREATE TRIGGER FALLA BEFORE UPDATE ON FUBIERBF "
                       "BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
    // With security 1 gone, the next modification would move number 2 down to 1. That needs an
    // update of its reduction, which the trigger refuses.
    Sql(QStringLiteral("DELETE FROM FUBIEVMNN WHERE NUMORDEN = 1"));
    // Opened anew because the table was changed behind the previous dialog. That one is destroyed
    // once its replacement has been built.
    dlg = Abrir();
    ElegirFila(*dlg, D::IDC_GRID, 1);
    Pulsar(*dlg, IDC_BTN_MODIF);
    // No field is changed; the renumbering alone is enough to reach the failing update.
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(Col("NUMORDEN"), QStringList{QStringLiteral("2")});
    // Number, value and keys are all as the first modification left them, so no half of the second
    // one remains.
    EXPECT_EQ(Col("DEVALDEC"), QStringList{QStringLiteral("2000")});
    EXPECT_EQ(Claves(), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
}

// Security 2 has two reductions, one per taxpayer, and security 1 has one. Deleting security 2
// must take exactly its two.
TEST_F(Valores, EliminarBorraSusReduccionesYLuegoLaFila)
{
    Fila(1);
    Fila(2);
    Reduccion(1, 1);
    Reduccion(2, 2);
    Reduccion(3, 2, QStringLiteral("22222222J"));
    auto dlg = Abrir();
    ElegirFila(*dlg, D::IDC_GRID, 2);
    app.Responder({IDNO});
    Pulsar(*dlg, IDC_BTN_BAJA);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_BAJA_VALOR_NO_NEGOCIADO)});
    // After a No, not even the reductions may have been deleted.
    EXPECT_EQ(Claves().size(), 3);
    ElegirFila(*dlg, D::IDC_GRID, 2);
    app.Responder({IDYES});
    Pulsar(*dlg, IDC_BTN_BAJA);
    EXPECT_EQ(Col("NUMORDEN"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Claves(), QStringList{QStringLiteral("1")});
}

// Without permission to edit, the reductions can still be opened and read, but not added or
// deleted.
TEST_F(Valores, SoloLecturaLaReduccionSoloLista)
{
    Fila(1);
    Reduccion(1, 1);
    auto dlg = Abrir(false);
    EXPECT_TRUE(Habilitado(*dlg, D::IDC_BTN_REDUCCION));
    bool bVisto = false;
    AlAbrirse(dlg.get(), [&](QDialog& red) {
        // The checks in this action run only if the dialog opens, so the flag keeps the test from
        // passing without them.
        bVisto = true;
        EXPECT_FALSE(Habilitado(red, R::IDC_BTN_ALTA_RED));
        EXPECT_FALSE(Habilitado(red, R::IDC_BTN_BAJA_RED));
        EXPECT_EQ(ColumnaGrid(red, R::IDC_GRID, 0), QStringList{QStringLiteral("ANA")});
        // Closes the inner dialog, which lets the press that opened it return.
        Tecla(red, Qt::Key_Escape);
    });
    Pulsar(*dlg, D::IDC_BTN_REDUCCION);
    EXPECT_TRUE(bVisto);
}

// Opens the reductions dialog directly, with no securities dialog behind it. No security needs to
// exist for the key used.
struct SujetosReduccion : Valores
{
    std::unique_ptr<R> AbrirRed(int nClave, bool bEditable = true)
    {
        auto dlg = std::make_unique<R>(codigo, QStringLiteral("660"), bEditable, QStringLiteral("04"), nClave);
        dlg->show();
        return dlg;
    }

    // Accepting writes to FUBIERBF at once, so tests can look at the table with the dialog still
    // open.
    static void Anadir(const R& dlg, const QString& sSujeto)
    {
        Pulsar(dlg, R::IDC_BTN_ALTA_RED);
        Elegir(dlg, R::IDC_SUJETO, sSujeto);
        Pulsar(dlg, R::IDC_BTN_ACEPTAR_RED);
    }

    QStringList Numeros() { return Columna(QStringLiteral("FUBIERBF"), QStringLiteral("NUMORDEN")); }
};

// Two rules with different reach: a taxpayer may appear once for each key, while order numbers are
// shared by every reduction of the declaration.
TEST_F(SujetosReduccion, UnSujetoUnaVezPorClaveYNumerosSobreTodaLaDeclaracion)
{
    Reduccion(1, 7);
    Reduccion(2, 8);
    // A reduction of another type and key takes number 4, so 1, 2 and 4 are in use before the
    // dialog adds its own.
    Sql(QStringLiteral("INSERT INTO FUBIERBF (CDDECLAR, NUMORDEN, DENIFSUJPASIVO, DEDESC, CDCLAVE) "
                       "VALUES (?, 4, '11111111H', '01', 0)"),
        {codigo});
    auto dlg = AbrirRed(5);
    EXPECT_EQ(dlg->windowTitle(), R::Titulo(QStringLiteral("04")));
    // ANA already has reductions under keys 7 and 8, which does not stop her from being added
    // under key 5. The new row takes the free number 3.
    Anadir(*dlg, QStringLiteral("11111111H ANA, "));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_EQ(Numeros(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4")}));
    // The row should be key 5, type 04 and no reduced value, joined as 504nulo. COALESCE is needed
    // because joining a null would turn the whole text into null.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CDCLAVE || DEDESC || COALESCE(DEVALRED, 'nulo') FROM FUBIERBF "
                                   "WHERE NUMORDEN = 3")),
              QStringLiteral("504nulo"));
    EXPECT_EQ(ColumnaGrid(*dlg, R::IDC_GRID, 1), QStringList{QStringLiteral("11111111H")});
    // The same taxpayer under the same key is refused, and the table keeps its four rows.
    Anadir(*dlg, QStringLiteral("11111111H ANA, "));
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_SUJETO_YA_BENEFICIA)});
    EXPECT_EQ(Numeros().size(), 4);
}

TEST_F(SujetosReduccion, EliminarPreguntaYEscapeCancelaIntroAcepta)
{
    Reduccion(1, 5);
    {
        auto dlg = AbrirRed(5);
        ElegirFila(*dlg, R::IDC_GRID, 1);
        app.Responder({IDYES});
        Pulsar(*dlg, R::IDC_BTN_BAJA_RED);
        EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_BAJA_SUJETO_REDUCCION)});
        EXPECT_TRUE(Numeros().isEmpty());
    }
    R esc(codigo, QStringLiteral("660"), true, QStringLiteral("04"), 5);
    // With no entry in progress, Escape closes this dialog, unlike the reductions dialog of a box.
    EXPECT_EQ(EjecutarModal(esc, [&] { Tecla(esc, Qt::Key_Escape); }), IDCANCEL);
    R intro(codigo, QStringLiteral("660"), true, QStringLiteral("04"), 5);
    EXPECT_EQ(EjecutarModal(intro,
                            [&] {
                                // The focus goes to the grid so that no focused button decides
                                // what Enter does.
                                Control<QWidget>(intro, R::IDC_GRID)->setFocus();
                                Tecla(intro, Qt::Key_Return);
                            }),
              IDOK);
}

} // namespace
