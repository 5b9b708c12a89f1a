// The list mechanism, on the bank-accounts dialog: rows found again by their
// number, duplicates refused, modify as one replacement, read-only opening
// and the account number's own rules.
#include "entornobienes.h"

#include "dialogs/assets/mtocuentasbancariasdlg.h"
#include "dialogs/assets/textosbienes.h"
#include "document/textosdoc.h"
#include "database/dao/daodatabase.h"
#include "fallosconexion.h"

#include <QApplication>
#include <QFocusEvent>

namespace {

using D = CMtoCuentasBancariasDlg;

// An account that passes the checks as it stands. Tests change the one field they are about and
// leave the others at these values.
struct Cuenta
{
    QString caracter = QStringLiteral("Privativo");
    QString porcentaje = QStringLiteral("100");
    QString entidad = QStringLiteral("BANCO DE PRUEBA");
    // The four boxes of the account number. "06" are the check digits that go with the other
    // parts; "05" in their place is refused.
    QStringList partes = {QStringLiteral("1234"), QStringLiteral("5678"), QStringLiteral("06"),
                          QStringLiteral("1234567890")};
    QString valor = QStringLiteral("1000");
};

struct Cuentas : EntornoBienes
{
    Cuentas()
    {
        Conceptos(QStringLiteral("CAR"), {{QStringLiteral("P"), QStringLiteral("Privativo")},
                                          {QStringLiteral("G"), QStringLiteral("Ganancial")}});
        // The one entity code with a known name: typing 2100 in the first box brings it up.
        Conceptos(QStringLiteral("CCC"), {{QStringLiteral("2100"), QStringLiteral("CAJA DE VARDEL")}});
    }

    // Writes a row directly, without moving the stamp. The account number is the same in each row,
    // so the tests tell rows apart by percentage or entity.
    void Fila(int nOrden, double dPorcentaje = 100, const QString& sEntidad = QStringLiteral("BANCO"))
    {
        Sql(QStringLiteral("INSERT INTO FUBIECB (CDDECLAR, NUMORDEN, CDCARACTER, DEPORCTIT, DEENTIDAD, DECUENTA1, "
                           "DECUENTA2, DECUENTA3, DECUENTA4, DEVALDEC) "
                           "VALUES (?, ?, 'P', ?, ?, '1234', '5678', '06', '1234567890', 1000)"),
            {codigo, nOrden, dPorcentaje, sEntidad});
    }

    std::unique_ptr<D> Abrir(bool bEditable = true)
    {
        auto dlg = std::make_unique<D>(bEditable, QStringLiteral("A65A1"), codigo);
        dlg->show();
        return dlg;
    }

    // Needs the dialog in add or modify mode, as the fields are locked otherwise.
    static void Rellenar(const D& dlg, const Cuenta& c)
    {
        Elegir(dlg, D::IDC_CARACTER, c.caracter);
        Teclear(dlg, D::IDC_PORCTIT, c.porcentaje);
        Teclear(dlg, D::IDC_ENTIDAD, c.entidad);
        // Relies on the four boxes having consecutive numbers from IDC_CUENTA1. value(i) gives
        // empty text if there are fewer than four parts.
        for (int i = 0; i < 4; ++i)
            Teclear(dlg, D::IDC_CUENTA1 + i, c.partes.value(i));
        Teclear(dlg, D::IDC_VALDEC, c.valor);
    }

    // Called without an account it enters the default one. A refused row may leave the dialog in
    // add mode, so callers check the state afterwards.
    static void Anadir(const D& dlg, const Cuenta& c = {})
    {
        Pulsar(dlg, IDC_BTN_ALTA);
        Rellenar(dlg, c);
        Pulsar(dlg, IDC_BTN_ACEPTAR);
    }

    // The user leaves the entity-code box.
    static void SalirDeEntidad(const D& dlg)
    {
        // The event is sent straight to the box, without moving the real focus. sendEvent delivers
        // it before returning and does not take ownership, so a local object will do.
        QFocusEvent evento(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(Control<QWidget>(dlg, D::IDC_CUENTA1), &evento);
    }

    QStringList Numeros() { return Columna(QStringLiteral("FUBIECB"), QStringLiteral("NUMORDEN")); }
};

TEST_F(Cuentas, UnaCuentaCorrectaSeGuardaYSeListaConSuFormato)
{
    auto dlg = Abrir();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Cuentas Bancarias"));
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 0), QStringList{QString()});
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_CONS));

    Pulsar(*dlg, IDC_BTN_ALTA);
    EXPECT_EQ(dlg->focusWidget(), Control<QWidget>(*dlg, D::IDC_CARACTER));
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_CONTINUAR));
    Rellenar(*dlg, {});
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_EQ(Columna(QStringLiteral("FUBIECB"), QStringLiteral("CDCARACTER")), QStringList{QStringLiteral("P")});
    // The leading zero has to survive: the parts are text, not numbers.
    EXPECT_EQ(Columna(QStringLiteral("FUBIECB"), QStringLiteral("DECUENTA3")), QStringList{QStringLiteral("06")});
    EXPECT_EQ(Columna(QStringLiteral("FUBIECB"), QStringLiteral("DEVALDEC")), QStringList{QStringLiteral("1000")});
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 0), QStringList{QStringLiteral("Privativo")});
    // The grid shows the percentage with four decimals, the edit box with two.
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 1), QStringList{QStringLiteral("100,0000")});
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 2), QStringList{QStringLiteral("BANCO DE PRUEBA")});
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 3), QStringList{QStringLiteral("1234.5678.06.1234567890")});
    // Back to browsing, the fields empty.
    EXPECT_TRUE(Texto(*dlg, D::IDC_CUENTA4).isEmpty());
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CONTINUAR));
}

TEST_F(Cuentas, AceptarSoloConTodosLosCampos)
{
    auto dlg = Abrir();
    Pulsar(*dlg, IDC_BTN_ALTA);
    Cuenta sinEntidad;
    // Blanks alone do not count as a name, so Aceptar stays disabled.
    sinEntidad.entidad = QStringLiteral("   ");
    Rellenar(*dlg, sinEntidad);
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_ACEPTAR));
    // Typed in lower case, held in capitals.
    Teclear(*dlg, D::IDC_ENTIDAD, QStringLiteral("banco"));
    EXPECT_EQ(Texto(*dlg, D::IDC_ENTIDAD), QStringLiteral("BANCO"));
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_ACEPTAR));
    // Emptying one mandatory field is enough to disable Aceptar again.
    Teclear(*dlg, D::IDC_CUENTA3, QString());
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_ACEPTAR));
}

// Runs one addition for each row of the table. The short first box is reported as missing digits
// and not as wrong check digits, so the length is looked at first.
TEST_F(Cuentas, LasComprobacionesVanEnOrdenYLaPrimeraQueFallaSeMuestra)
{
    const struct
    {
        QString porcentaje;
        QString valor;
        // Empty means the default account number, not an empty one.
        QStringList partes;
        QString mensaje; // empty: accepted
        // The box that must have the focus after the refusal. Both faults of the account number
        // lead to its first box.
        int nFoco;
    } casos[] = {
        {QStringLiteral("0"), QStringLiteral("1000"), {}, Msj(IDS_PORCENTAJE_TITULARIDAD), D::IDC_PORCTIT},
        {QStringLiteral("100,01"), QStringLiteral("1000"), {}, Msj(IDS_PORCENTAJE_TITULARIDAD), D::IDC_PORCTIT},
        {QStringLiteral("50"), QStringLiteral("0"), {}, Msj(IDS_VALOR_DECLARADO_POSITIVO), D::IDC_VALDEC},
        {QStringLiteral("50"), QStringLiteral("1000"),
         {QStringLiteral("123"), QStringLiteral("5678"), QStringLiteral("06"), QStringLiteral("1234567890")},
         QStringLiteral("Faltan digitos de la cuenta bancaria"), D::IDC_CUENTA1},
        {QStringLiteral("50"), QStringLiteral("1000"),
         {QStringLiteral("1234"), QStringLiteral("5678"), QStringLiteral("05"), QStringLiteral("1234567890")},
         QStringLiteral("Los dígitos de control de la cuenta bancaria no son correctos."), D::IDC_CUENTA1},
        {QStringLiteral("100"), QStringLiteral("1000"), {}, QString(), 0},
    };
    for (const auto& caso : casos) {
        app.m_mensajes.clear();
        // Starts each case from an empty table, so the accepted one gets number 1 and does not
        // meet an equal row.
        Sql(QStringLiteral("DELETE FROM FUBIECB"));
        auto dlg = Abrir();
        Cuenta c;
        c.porcentaje = caso.porcentaje;
        c.valor = caso.valor;
        if (!caso.partes.isEmpty())
            c.partes = caso.partes;
        Anadir(*dlg, c);
        if (caso.mensaje.isEmpty()) {
            EXPECT_TRUE(app.m_mensajes.isEmpty());
            EXPECT_EQ(Numeros(), QStringList{QStringLiteral("1")});
            // An accepted row leaves add mode, so the checks on message and focus below do not
            // apply to it.
            continue;
        }
        EXPECT_EQ(Mensajes(), QStringList{caso.mensaje}) << caso.porcentaje.toStdString();
        // value(0) gives a default entry if there is no message, so a missing one fails the test
        // without reading past the list.
        EXPECT_EQ(app.m_mensajes.value(0).tipo, unsigned(MB_OK | MB_ICONERROR));
        EXPECT_TRUE(Numeros().isEmpty());
        // Still adding, the field to mend picked.
        EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CANCELAR));
        QLineEdit* foco = Control<QLineEdit>(*dlg, caso.nFoco);
        EXPECT_EQ(dlg->focusWidget(), foco);
        // The whole text is selected, ready to be typed over.
        EXPECT_EQ(foco->selectedText(), foco->text());
    }
}

// The name is looked up when the first box loses the focus. An unknown code leaves the typed name
// alone; a known one replaces it and locks the box.
TEST_F(Cuentas, UnCodigoDeEntidadConocidoPoneYBloqueaElNombre)
{
    auto dlg = Abrir();
    Pulsar(*dlg, IDC_BTN_ALTA);
    Teclear(*dlg, D::IDC_ENTIDAD, QStringLiteral("OTRO"));
    Teclear(*dlg, D::IDC_CUENTA1, QStringLiteral("9999"));
    SalirDeEntidad(*dlg);
    EXPECT_EQ(Texto(*dlg, D::IDC_ENTIDAD), QStringLiteral("OTRO"));
    EXPECT_TRUE(Habilitado(*dlg, D::IDC_ENTIDAD));

    // The code the fixture stored, so "OTRO" gives way to the stored name.
    Teclear(*dlg, D::IDC_CUENTA1, QStringLiteral("2100"));
    SalirDeEntidad(*dlg);
    EXPECT_EQ(Texto(*dlg, D::IDC_ENTIDAD), QStringLiteral("CAJA DE VARDEL"));
    EXPECT_FALSE(Habilitado(*dlg, D::IDC_ENTIDAD));
    // Still locked while the other fields change; a new add unlocks it.
    Teclear(*dlg, D::IDC_VALDEC, QStringLiteral("5"));
    EXPECT_FALSE(Habilitado(*dlg, D::IDC_ENTIDAD));
    Pulsar(*dlg, IDC_BTN_CANCELAR);
    Pulsar(*dlg, IDC_BTN_ALTA);
    EXPECT_TRUE(Habilitado(*dlg, D::IDC_ENTIDAD));
}

// The stored row equals the default account in every field. The comparison comes before the stamp
// is written, so a refused duplicate does not disturb other instances.
TEST_F(Cuentas, UnaCuentaRepetidaSeRechazaSinTocarElSello)
{
    Fila(1, 100, QStringLiteral("BANCO DE PRUEBA"));
    const auto otroUsuario = OtraInstancia();
    const QString sello = Sello();
    auto dlg = Abrir();
    Anadir(*dlg);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_CUENTA_BANCARIA_EXISTE)});
    EXPECT_EQ(Numeros(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Sello(), sello);
    // Unlike the other refusals, a duplicate ends the addition: the fields are emptied and the
    // dialog goes back to browsing.
    EXPECT_TRUE(Texto(*dlg, D::IDC_CUENTA4).isEmpty());
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_ALTA));

    // The same account with another percentage is another row.
    app.m_mensajes.clear();
    Cuenta otra;
    otra.porcentaje = QStringLiteral("50");
    Anadir(*dlg, otra);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_EQ(Numeros(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The second addition did write and moved the stamp, so the instance opened earlier can no
    // longer save.
    otroUsuario->SetCasilla(1, 0, QStringLiteral("tarde"));
    EXPECT_FALSE(otroUsuario->SalvarDatos());
}

// An addition fills the gap between 2 and 4. A modification also takes the first free number, even
// one lower than its own.
TEST_F(Cuentas, LasAltasYLasModificacionesTomanElPrimerNumeroLibre)
{
    Fila(1, 10);
    Fila(2, 20);
    Fila(4, 40);
    auto dlg = Abrir();
    Cuenta c;
    c.porcentaje = QStringLiteral("30");
    Anadir(*dlg, c);
    EXPECT_EQ(Numeros(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4")}));
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 1).value(2), QStringLiteral("30,0000"));

    // Row 4 modified with 1 free takes 1; modified into a copy of another
    // row it is accepted.
    Sql(QStringLiteral("DELETE FROM FUBIECB WHERE NUMORDEN = 1"));
    dlg = Abrir();
    // The rows are now 2, 3 and 4, so the third line of the grid is number 4, the one with 40.
    ElegirFila(*dlg, D::IDC_GRID, 3);
    Pulsar(*dlg, IDC_BTN_MODIF);
    EXPECT_EQ(Texto(*dlg, D::IDC_PORCTIT), QStringLiteral("40,00"));
    EXPECT_EQ(Texto(*dlg, D::IDC_CUENTA3), QStringLiteral("06"));
    EXPECT_EQ(Elegido(*dlg, D::IDC_CARACTER), QStringLiteral("Privativo"));
    EXPECT_EQ(dlg->focusWidget(), Control<QWidget>(*dlg, D::IDC_CARACTER));
    // Makes the row equal to number 2. The search for duplicates does not stop a modification, as
    // the empty message list shows.
    Teclear(*dlg, D::IDC_PORCTIT, QStringLiteral("20"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_EQ(Numeros(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Number 1 is the modified row with 20, number 2 the one it copies and number 3 the addition
    // with 30.
    EXPECT_EQ(Columna(QStringLiteral("FUBIECB"), QStringLiteral("DEPORCTIT")),
              (QStringList{QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("30")}));
}

// Modifying replaces the old row by a new one, so a refused insertion must bring the old row back.
TEST_F(Cuentas, UnaModificacionQueNoSePuedeInsertarDejaLaFilaAntigua)
{
    Fila(1, 10);
    Fila(2, 20, QStringLiteral("ANTIGUO"));
    // ABORT undoes just the failed statement in SQLite. A deletion made before it in the same
    // transaction would stand unless the dialog rolls it back.
    Sql(QStringLiteral("CREATE TRIGGER FALLA_ALTA BEFORE INSERT ON FUBIECB WHEN NEW.DEENTIDAD = 'FALLO' "
                       "BEGIN SELECT RAISE(ABORT, 'alta rechazada'); END"));
    auto dlg = Abrir();
    ElegirFila(*dlg, D::IDC_GRID, 2);
    Pulsar(*dlg, IDC_BTN_MODIF);
    Teclear(*dlg, D::IDC_ENTIDAD, QStringLiteral("FALLO"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(Numeros(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(Columna(QStringLiteral("FUBIECB"), QStringLiteral("DEENTIDAD")).value(1), QStringLiteral("ANTIGUO"));
    // The list has to show the old row too, not the text that was refused.
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 2).value(1), QStringLiteral("ANTIGUO"));
}

// A new row the database refuses stays typed in add mode, and "Aceptar"
// again stores it; a failed read of the numbers writes nothing rather than
// a number another row may hold.
TEST_F(Cuentas, UnAltaNoEscritaQuedaEnLosCamposParaAceptarOtraVez)
{
    Fila(1, 10);
    Fila(2, 20);
    // Refuses a row by its entity name, so the test can mend the cause by typing another name and
    // press Aceptar again.
    Sql(QStringLiteral("CREATE TRIGGER FALLA_ALTA BEFORE INSERT ON FUBIECB WHEN NEW.DEENTIDAD = 'FALLO' "
                       "BEGIN SELECT RAISE(ABORT, 'alta rechazada'); END"));
    auto dlg = Abrir();
    Cuenta c;
    c.entidad = QStringLiteral("FALLO");
    Anadir(*dlg, c);
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(Numeros(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(Texto(*dlg, D::IDC_ENTIDAD), QStringLiteral("FALLO"));
    EXPECT_EQ(Texto(*dlg, D::IDC_CUENTA4), QStringLiteral("1234567890"));
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CANCELAR));
    Teclear(*dlg, D::IDC_ENTIDAD, QStringLiteral("BANCO"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_EQ(Numeros(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    // The numbers read, once the declaration is stamped, fail at the second
    // row: 2, which the second row holds, is not taken.
    app.m_mensajes.clear();
    Pulsar(*dlg, IDC_BTN_ALTA);
    Rellenar(*dlg, {});
    // Set once the stamp update goes by. The search for duplicates reads the same table before
    // that, and a failure there would test something else.
    bool bSellada = false;
    bool bFallada = false;
    // The function holds references to the two local flags, so it has to be taken out before they
    // go away. Returning nullopt lets the step run as usual.
    CDaoDatabase::SetFalloPrueba([&](const CDaoDatabase::stPasoPrueba& paso) -> std::optional<QSqlError> {
        bSellada |= paso.sql.startsWith(u"UPDATE FUDECLAR SET FETIMESTAMP");
        if (!bSellada || bFallada || paso.paso != CDaoDatabase::EPasoPrueba::FilaSiguiente
            || !paso.sql.contains(u"FUBIECB"))
            return std::nullopt;
        // One failure is enough: the flag lets later reads through.
        bFallada = true;
        return kTiposFallo[0].Error();
    });
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    CDaoDatabase::SetFalloPrueba({});
    // Proves that the failure took place; without it the test could pass with the hook never
    // reached.
    EXPECT_TRUE(bFallada);
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(Numeros(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CANCELAR));
    // With the hook gone the same typed row goes in, as number 4.
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_EQ(Numeros(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4")}));
}

// The stamp is written after the "yes", not before the question, so a "no" leaves both the table
// and the other instances as they were.
TEST_F(Cuentas, EliminarPreguntaPrimeroYSoloUnSiSellaYBorra)
{
    Fila(1, 10);
    Fila(2, 20);
    const auto otroUsuario = OtraInstancia();
    const QString sello = Sello();
    auto dlg = Abrir();
    ElegirFila(*dlg, D::IDC_GRID, 2);
    app.Responder({IDNO});
    Pulsar(*dlg, IDC_BTN_BAJA);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_BAJA_CUENTA_BANCARIA)});
    EXPECT_EQ(app.m_mensajes.value(0).tipo, unsigned(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(Numeros(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(Sello(), sello);
    // Back to browsing with the list anew, nothing picked.
    EXPECT_EQ(Control<CListaGrid>(*dlg, D::IDC_GRID)->GetRow(), 0);
    EXPECT_TRUE(Texto(*dlg, D::IDC_PORCTIT).isEmpty());

    // Picked again because the refused deletion read the list anew and dropped the pick.
    ElegirFila(*dlg, D::IDC_GRID, 2);
    app.Responder({IDYES});
    Pulsar(*dlg, IDC_BTN_BAJA);
    EXPECT_EQ(Numeros(), QStringList{QStringLiteral("1")});
    EXPECT_NE(Sello(), sello);
    EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 1), QStringList{QStringLiteral("10,0000")});
    otroUsuario->SetCasilla(1, 0, QStringLiteral("tarde"));
    EXPECT_FALSE(otroUsuario->SalvarDatos());
}

TEST_F(Cuentas, UnaFilaQueOtroBorroSeAvisaYLaListaSeLeeDeNuevo)
{
    Fila(1, 10);
    Fila(2, 20);
    // The three buttons that work on a stored row look it up by number first. Each has to give the
    // same warning when it is gone.
    for (int nBoton : {IDC_BTN_MODIF, IDC_BTN_CONS, IDC_BTN_BAJA}) {
        app.m_mensajes.clear();
        auto dlg = Abrir();
        Sql(QStringLiteral("DELETE FROM FUBIECB WHERE NUMORDEN = 2"));
        ElegirFila(*dlg, D::IDC_GRID, 2);
        Pulsar(*dlg, nBoton);
        EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_BIEN_ELIMINADO)}) << nBoton;
        EXPECT_EQ(ColumnaGrid(*dlg, D::IDC_GRID, 1), QStringList{QStringLiteral("10,0000")});
        EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_ALTA));
        // Puts the row back for the next button.
        Fila(2, 20);
    }
}

TEST_F(Cuentas, OtraInstanciaGuardoAntesYNadaSeEscribe)
{
    const auto primero = OtraInstancia();
    // Saving moves the stamp past the one the active document holds, which is what the addition
    // must notice.
    primero->SetCasilla(1, 0, QStringLiteral("del primero"));
    ASSERT_TRUE(primero->SalvarDatos());
    const QString sello = Sello();
    auto dlg = Abrir();
    Anadir(*dlg);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_DECLARACION_MODIFICADA)});
    EXPECT_TRUE(Numeros().isEmpty());
    EXPECT_EQ(Sello(), sello);
    // Still adding, with what was typed.
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CANCELAR));
    EXPECT_EQ(Texto(*dlg, D::IDC_CUENTA4), QStringLiteral("1234567890"));
}

TEST_F(Cuentas, SinDocumentoActivoNoSeEscribe)
{
    app.m_pDocumentoActivo = nullptr;
    auto dlg = Abrir();
    Anadir(*dlg);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_SIN_DECLARACION_ACTIVA)});
    EXPECT_TRUE(Numeros().isEmpty());
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CANCELAR));
}

// Read-only opening picks row 1 by itself, so a consultation can start at once. The editable
// dialog leaves that to the user.
TEST_F(Cuentas, SoloLecturaAbreConLaPrimeraFilaElegidaYSoloConsulta)
{
    Fila(1, 10);
    Fila(2, 20);
    auto dlg = Abrir(false);
    EXPECT_EQ(Control<CListaGrid>(*dlg, D::IDC_GRID)->GetRow(), 1);
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CONS));
    for (int nId : {IDC_BTN_ALTA, IDC_BTN_MODIF, IDC_BTN_BAJA, IDC_BTN_ACEPTAR})
        EXPECT_FALSE(Habilitado(*dlg, nId)) << nId;
    Pulsar(*dlg, IDC_BTN_CONS);
    EXPECT_EQ(Texto(*dlg, D::IDC_PORCTIT), QStringLiteral("10,00"));
    EXPECT_FALSE(Habilitado(*dlg, D::IDC_PORCTIT));
    // There is no leaving the dialog in the middle of a consultation; Aceptar goes back to the
    // list.
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_CONTINUAR));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    // Picked again after the consultation.
    EXPECT_EQ(Control<CListaGrid>(*dlg, D::IDC_GRID)->GetRow(), 1);
    EXPECT_TRUE(Texto(*dlg, D::IDC_PORCTIT).isEmpty());
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CONTINUAR));
}

TEST_F(Cuentas, EscapeNoCierraYContinuarYElCierreDanAceptar)
{
    {
        D dlg(true, QStringLiteral("A65A1"), codigo);
        EXPECT_EQ(EjecutarModal(dlg,
                                [&] {
                                    // Pressed while browsing. The addition that follows would not
                                    // be stored if Escape had closed the dialog.
                                    Tecla(dlg, Qt::Key_Escape);
                                    EXPECT_TRUE(dlg.isVisible());
                                    Anadir(dlg);
                                    Pulsar(dlg, IDC_BTN_CONTINUAR);
                                }),
                  IDOK);
    }
    EXPECT_EQ(Numeros(), QStringList{QStringLiteral("1")});
    D dlg(true, QStringLiteral("A65A1"), codigo);
    EXPECT_EQ(EjecutarModal(dlg,
                            [&] {
                                // Closing the window during an addition is allowed and still
                                // returns IDOK.
                                Pulsar(dlg, IDC_BTN_ALTA);
                                dlg.close();
                            }),
              IDOK);
}

// The table is tried while the dialog is being built: the message is there before DoModal, which
// then returns IDCANCEL without showing anything. The expenses dialog, in contrast, opens with its
// buttons disabled.
TEST_F(Cuentas, SinTablaElDialogoNoSeMuestra)
{
    Sql(QStringLiteral("ALTER TABLE FUBIECB RENAME COLUMN DEVALDEC TO DEVALOR"));
    D dlg(true, QStringLiteral("A65A1"), codigo);
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(dlg.isVisible());
}

} // namespace
