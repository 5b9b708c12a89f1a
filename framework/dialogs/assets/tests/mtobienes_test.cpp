// The bequeathed goods, vehicles and traded securities dialogs: character,
// percentage, optional date, quotation and the two web buttons.
#include "entornobienes.h"

#include "dialogs/assets/mtorelbienesdlg.h"
#include "dialogs/assets/mtovalmobneg.h"
#include "dialogs/assets/mtovehiculosdlg.h"
#include "dialogs/assets/textosbienes.h"
#include "view/controles/fecha.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// Takes the addresses handed to the desktop, so that no browser starts.
class CNavegadorPrueba : public QObject
{
    Q_OBJECT

public:
    // Each scheme is tied to a slot by its name in text, so a renamed slot would still compile and
    // the addresses would then be lost at run time. The lookup needs the meta-object code, hence
    // Q_OBJECT here and the moc include at the end.
    CNavegadorPrueba()
    {
        // The file scheme is taken too: if a dialog passed on a local path, it would land in
        // m_abiertas and fail the size check instead of reaching the desktop.
        for (const char* esquema : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(esquema), this, "Abrir");
    }
    // Handlers belong to the whole process, so they are given back here and the tests that follow
    // find the three schemes as they were.
    ~CNavegadorPrueba() override
    {
        for (const char* esquema : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(esquema));
    }

    // Filled in order of arrival. One object serves all the cases of its test, so the list has to
    // be cleared before each press.
    QList<QUrl> m_abiertas;

public slots:
    void Abrir(const QUrl& url) { m_abiertas << url; }
};

struct Bienes : EntornoBienes
{
    Bienes()
    {
        // P is listed before G, while the first test expects Ganancial at position 0 of the combo
        // box. The order given here is therefore not the order shown.
        Conceptos(QStringLiteral("CAR"), {{QStringLiteral("P"), QStringLiteral("Privativo")},
                                          {QStringLiteral("G"), QStringLiteral("Ganancial")}});
        // The name is stored in parts split by '#'. The dialog's list shows it after the NIF as
        // surnames, comma, first name, and that whole text is what the tests choose by.
        SujetoPasivo(QStringLiteral("11111111H"), QStringLiteral("GARCIA#LOPEZ#ANA"), QStringLiteral("L"));
    }

    // Works for any dialog whose constructor takes these four arguments. The caller owns the
    // result, so the dialog goes away at the end of the caller's scope, before the fixture's data.
    template <class TDlg>
    std::unique_ptr<TDlg> Abrir()
    {
        auto dlg = std::make_unique<TDlg>(true, QStringLiteral("A65A1"), codigo, true);
        dlg->show();
        return dlg;
    }

    void Parametro(const QString& sClave, const QString& sValor)
    {
        // Deleting first lets a test set the same key several times and still leave a single row
        // for it.
        Sql(QStringLiteral("DELETE FROM PAPARSIS WHERE CDPARSIS = ?"), {sClave});
        Sql(QStringLiteral("INSERT INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"), {sClave, sValor});
    }

    // The NIF is fixed to the one the constructor registers, so that modifying the row can find
    // its entry in the list of taxpayers.
    void Legado(int nOrden, const QString& sCaracter)
    {
        Sql(QStringLiteral("INSERT INTO FUBIEBDL (CDDECLAR, NUMORDEN, CDCARACTER, DENIFSUJPASIVO, DEDESC, DEVALLEG) "
                           "VALUES (?, ?, ?, '11111111H', 'CASA', 10)"),
            {codigo, nOrden, sCaracter});
    }
};

using L = CMtoRelBienesDlg;
using V = CMtoVehiculosDlg;
using M = CMtoValMobNeg;

// Covers both directions of the character: how a stored code is shown, in the grid and in the
// form, and which code each text is saved as.
TEST_F(Bienes, ElCaracterGuardaGSoloParaGanancialYLoMuestraPorSuPosicion)
{
    Legado(1, QStringLiteral("G"));
    // X is not among the codes of CAR. The grid shows it blank, yet the form further down shows
    // the same row as Privativo: there, what is not G falls on the second entry.
    Legado(2, QStringLiteral("X"));
    auto dlg = Abrir<L>();
    // The grid translates through the list; an unknown code shows nothing.
    EXPECT_EQ(ColumnaGrid(*dlg, L::IDC_GRID, 0), (QStringList{QStringLiteral("Ganancial"), QString()}));
    EXPECT_EQ(ColumnaGrid(*dlg, L::IDC_GRID, 1), QStringList(2, QStringLiteral("11111111H")));
    const QComboBox* caracter = Control<QComboBox>(*dlg, L::IDC_CARACTER);
    EXPECT_EQ(caracter->itemText(0), QStringLiteral("Ganancial"));

    for (const auto& [nFila, sMostrado] :
         {std::pair{1, QStringLiteral("Ganancial")}, {2, QStringLiteral("Privativo")}}) {
        ElegirFila(*dlg, L::IDC_GRID, nFila);
        Pulsar(*dlg, IDC_BTN_MODIF);
        EXPECT_EQ(caracter->currentText(), sMostrado) << nFila;
        EXPECT_EQ(Elegido(*dlg, L::IDC_NIF), QStringLiteral("11111111H GARCIA LOPEZ, ANA"));
        // Leaves the modification without saving, so that the next turn can choose another row and
        // press Modificar again.
        Pulsar(*dlg, IDC_BTN_CANCELAR);
    }

    for (const auto& [sTexto, sCodigo] : {std::pair{QStringLiteral("Ganancial"), QStringLiteral("G")},
                                          {QStringLiteral("Privativo"), QStringLiteral("P")}}) {
        Pulsar(*dlg, IDC_BTN_ALTA);
        Elegir(*dlg, L::IDC_CARACTER, sTexto);
        Elegir(*dlg, L::IDC_NIF, QStringLiteral("11111111H GARCIA LOPEZ, ANA"));
        Teclear(*dlg, L::IDC_VALLEG, QStringLiteral("5"));
        // Blanks alone do not count as a description: with everything else filled in, Aceptar
        // stays disabled until a real text is typed.
        Teclear(*dlg, L::IDC_DESCRIPCION, QStringLiteral("   "));
        EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_ACEPTAR));
        Teclear(*dlg, L::IDC_DESCRIPCION, QStringLiteral("piso"));
        // The field turns to capitals while typing, before anything is saved, so "piso" already
        // reads back as "PISO".
        EXPECT_EQ(Texto(*dlg, L::IDC_DESCRIPCION), QStringLiteral("PISO"));
        Pulsar(*dlg, IDC_BTN_ACEPTAR);
        // Relies on the row just added coming last in the column. The turns leave G and then P
        // after the two rows inserted by hand.
        EXPECT_EQ(Columna(QStringLiteral("FUBIEBDL"), QStringLiteral("CDCARACTER")).last(), sCodigo);
    }
    // The entry was chosen by its full text, NIF and name, but just the NIF reaches the table.
    EXPECT_EQ(Columna(QStringLiteral("FUBIEBDL"), QStringLiteral("DENIFSUJPASIVO")).last(),
              QStringLiteral("11111111H"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Bienes, SinPoderLeerLosSujetosLosLegadosAbrenConLaListaVacia)
{
    // Renaming a column makes the read of the taxpayers fail while the table itself remains. The
    // characters come from elsewhere, so their two entries are still expected, along with one
    // message and an open dialog.
    Sql(QStringLiteral("ALTER TABLE PAINTERVIN RENAME COLUMN DENOMBRE TO DENOMBRE_FUERA"));
    auto dlg = Abrir<L>();
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(Control<QComboBox>(*dlg, L::IDC_NIF)->count(), 0);
    EXPECT_EQ(Control<QComboBox>(*dlg, L::IDC_CARACTER)->count(), 2);
}

// Aceptar on a new row with a character, a text, that percentage and no
// value: the message.
template <class TDlg>
QStringList ComprobarPorcentaje(Bienes& entorno, int nIdTexto, const QString& sPorcentaje)
{
    auto dlg = entorno.template Abrir<TDlg>();
    // The fixture is shared by several calls in one test. Clearing after opening leaves just the
    // messages that Aceptar gives.
    entorno.app.m_mensajes.clear();
    Pulsar(*dlg, IDC_BTN_ALTA);
    Elegir(*dlg, TDlg::IDC_CARACTER, QStringLiteral("Privativo"));
    Teclear(*dlg, TDlg::IDC_PORCTIT, sPorcentaje);
    // The zero is deliberate. A percentage that passes its check runs into the check of the
    // declared value next, and that message is the proof that it passed.
    Teclear(*dlg, TDlg::IDC_VALDEC, QStringLiteral("0"));
    // The required text lives in a different control in each dialog, the make in one and the
    // description in the other, so the caller gives its identifier.
    Teclear(*dlg, nIdTexto, QStringLiteral("X"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    return entorno.Mensajes();
}

TEST_F(Bienes, PorcentajeDeTitularidadEntreCeroYCien)
{
    // The range is open at 0 and closed at 100: "100" goes on to the complaint about the declared
    // value, while "0" and "100,01" stop at the percentage. The comma is the decimal separator.
    const struct
    {
        const char* szPorcentaje;
        int nMensaje;
    } casos[] = {
        {"100", IDS_VALOR_DECLARADO_POSITIVO},
        {"0", IDS_PORCENTAJE_TITULARIDAD},
        {"100,01", IDS_PORCENTAJE_TITULARIDAD},
    };
    for (const auto& caso : casos) {
        const QString sPorcentaje = QString::fromLatin1(caso.szPorcentaje);
        // A list of one element: the comparison also fails if a second message follows the first.
        const QStringList esperado{Msj(caso.nMensaje)};
        EXPECT_EQ(ComprobarPorcentaje<V>(*this, V::IDC_MARCA, sPorcentaje), esperado) << caso.szPorcentaje;
        EXPECT_EQ(ComprobarPorcentaje<M>(*this, M::IDC_DESCRIPCION, sPorcentaje), esperado) << caso.szPorcentaje;
    }
}

// The rows carry two faults, a character that cannot be selected and a percentage of 0. Getting
// the first message alone fixes the order of the checks, and shows that Aceptar validates in
// consultation too.
TEST_F(Bienes, SinCaracterLaConsultaLoPideAntesQueElPorcentaje)
{
    Conceptos(QStringLiteral("CAR"), {});
    for (const char* szTabla : {"FUBIEVAE", "FUBIEVMN"})
        Sql(QStringLiteral("INSERT INTO %1 (CDDECLAR, NUMORDEN, CDCARACTER, DEPORTIT, DEVALDEC) "
                           "VALUES (?, 1, 'G', 0, 0)")
                .arg(QLatin1String(szTabla)),
            {codigo});
    for (const bool bVehiculo : {true, false}) {
        // Held through the common base so that both dialogs go through the same steps. The grid
        // identifiers are cast to int because they belong to different classes.
        std::unique_ptr<CMtoGridDlg> dlg;
        if (bVehiculo)
            dlg = Abrir<V>();
        else
            dlg = Abrir<M>();
        app.m_mensajes.clear();
        ElegirFila(*dlg, bVehiculo ? int(V::IDC_GRID) : int(M::IDC_GRID), 1);
        Pulsar(*dlg, IDC_BTN_CONS);
        Pulsar(*dlg, IDC_BTN_ACEPTAR);
        EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_SELECCIONE_CARACTER)}) << bVehiculo;
    }
}

TEST_F(Bienes, VehiculoConFechaDePrimeraMatriculaOpcional)
{
    auto dlg = Abrir<V>();
    auto* fecha = Control<CDateTimeOptCtrl>(*dlg, V::IDC_FECPRIMAT);
    Pulsar(*dlg, IDC_BTN_ALTA);
    Elegir(*dlg, V::IDC_CARACTER, QStringLiteral("Ganancial"));
    Teclear(*dlg, V::IDC_PORCTIT, QStringLiteral("50"));
    Teclear(*dlg, V::IDC_MARCA, QStringLiteral("seat ibiza"));
    Teclear(*dlg, V::IDC_VALDEC, QStringLiteral("3000"));
    // A new row starts with no date, and it is saved like that: the first vehicle proves that the
    // field is optional.
    EXPECT_FALSE(fecha->HayFecha());
    Pulsar(*dlg, IDC_BTN_ACEPTAR);

    Pulsar(*dlg, IDC_BTN_ALTA);
    Elegir(*dlg, V::IDC_CARACTER, QStringLiteral("Privativo"));
    Teclear(*dlg, V::IDC_PORCTIT, QStringLiteral("100"));
    Teclear(*dlg, V::IDC_MARCA, QStringLiteral("Vespa"));
    Teclear(*dlg, V::IDC_VALDEC, QStringLiteral("800"));
    // SetTime gives the value and MostrarFecha makes the field show it as present. The time of day
    // is dropped on the way to the grid, which shows 07/03/2015.
    fecha->SetTime(QDateTime(QDate(2015, 3, 7), QTime(10, 30)));
    fecha->MostrarFecha();
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    // Rows come back in the order they were added: the undated vehicle first, the dated one
    // second. The grid checks below rely on the same order.
    EXPECT_EQ(Columna(QStringLiteral("FUBIEVAE"), QStringLiteral("CDCARACTER")),
              (QStringList{QStringLiteral("G"), QStringLiteral("P")}));
    EXPECT_EQ(Columna(QStringLiteral("FUBIEVAE"), QStringLiteral("DEMARMOD")),
              (QStringList{QStringLiteral("SEAT IBIZA"), QStringLiteral("VESPA")}));
    EXPECT_EQ(ColumnaGrid(*dlg, V::IDC_GRID, 2), (QStringList{QString(), QStringLiteral("07/03/2015")}));
    EXPECT_EQ(ColumnaGrid(*dlg, V::IDC_GRID, 1), (QStringList{QStringLiteral("50,00"), QStringLiteral("100,00")}));

    // Modifying the dated one and emptying the date stores no date.
    ElegirFila(*dlg, V::IDC_GRID, 2);
    Pulsar(*dlg, IDC_BTN_MODIF);
    EXPECT_TRUE(fecha->HayFecha());
    // The character is chosen after the texts, without a notification.
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_ACEPTAR));
    // Hiding the date is what marks it as absent. The signal is then emitted by hand, as the
    // dialog learns of the change through it and Aceptar has to be enabled for the press that
    // follows.
    fecha->OcultarFecha();
    emit fecha->CambioFecha();
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    // Both rows count: the first was saved without a date and the second has just lost its own.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FUBIEVAE WHERE DEFEPRIMA IS NULL")), QStringLiteral("2"));
}

// Follows one quotation through its formats: typed as "12,5", stored as 12.5, shown in the grid
// with four decimals as "12,5000" and given back for editing with two as "12,50".
TEST_F(Bienes, CotizacionYNumeroDeTitulos)
{
    auto dlg = Abrir<M>();
    Pulsar(*dlg, IDC_BTN_ALTA);
    Elegir(*dlg, M::IDC_CARACTER, QStringLiteral("Privativo"));
    Teclear(*dlg, M::IDC_PORCTIT, QStringLiteral("100"));
    Teclear(*dlg, M::IDC_VALDEC, QStringLiteral("1250"));
    Teclear(*dlg, M::IDC_COTIZACION, QStringLiteral("12,5"));
    Teclear(*dlg, M::IDC_DESCRIPCION, QStringLiteral("  "));
    EXPECT_FALSE(Habilitado(*dlg, IDC_BTN_ACEPTAR));
    Teclear(*dlg, M::IDC_DESCRIPCION, QStringLiteral("Acciones"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_EQ(Columna(QStringLiteral("FUBIEVMN"), QStringLiteral("DECOTIZ")), QStringList{QStringLiteral("12.5")});
    // The comparison is made by the database, so "1" means true: a number of titles left untouched
    // in a new row is stored as an empty text.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DENUMTIT = '' FROM FUBIEVMN")), QStringLiteral("1"));
    EXPECT_EQ(ColumnaGrid(*dlg, M::IDC_GRID, 3), QStringList{QStringLiteral("12,5000")});
    EXPECT_EQ(ColumnaGrid(*dlg, M::IDC_GRID, 2), QStringList{QStringLiteral("ACCIONES")});

    ElegirFila(*dlg, M::IDC_GRID, 1);
    Pulsar(*dlg, IDC_BTN_MODIF);
    EXPECT_EQ(Texto(*dlg, M::IDC_COTIZACION), QStringLiteral("12,50"));
    // Choosing the same character again is a change the dialog hears of, which enables Aceptar
    // without altering the data.
    Elegir(*dlg, M::IDC_CARACTER, QStringLiteral("Privativo"));
    Pulsar(*dlg, IDC_BTN_ACEPTAR);
    // Saving the row a second time turns the empty number of titles into 0, so code that reads
    // this column has to accept both forms.
    EXPECT_EQ(Columna(QStringLiteral("FUBIEVMN"), QStringLiteral("DENUMTIT")), QStringList{QStringLiteral("0")});
}

TEST_F(Bienes, LosBotonesWebSoloAbrenDireccionesWeb)
{
    CNavegadorPrueba navegador;
    // The missing parameter and the address that is not a web one must end alike, with nothing
    // opened and a message. The web address opens once and gives no message.
    const struct
    {
        const char* szValor; // null: no parameter
        bool bAbre;
    } casos[] = {
        {nullptr, false},
        {"file:///etc/passwd", false},
        {"https://bolsa.example/cotizaciones", true},
    };
    for (const auto& caso : casos) {
        // Each parameter is paired with the button and the dialog that use it. The first tuple is
        // spelled out in full so that the others can take its type.
        for (const auto& [sParametro, nBoton, bVehiculo] :
             {std::tuple{QStringLiteral("MBValores"), int(V::IDC_NAVEGADOR), true},
              {QStringLiteral("MMUrlBolsa"), int(M::IDC_BTN_COTIZACION), false}}) {
            // Removed in every case, also before the one with no value, so that neither an earlier
            // turn nor the initial data leaves an address behind.
            Sql(QStringLiteral("DELETE FROM PAPARSIS WHERE CDPARSIS = ?"), {sParametro});
            if (caso.szValor)
                Parametro(sParametro, QString::fromLatin1(caso.szValor));
            app.m_mensajes.clear();
            navegador.m_abiertas.clear();
            std::unique_ptr<CMtoGridDlg> dlg;
            if (bVehiculo)
                dlg = Abrir<V>();
            else
                dlg = Abrir<M>();
            // Only while a row is being written.
            EXPECT_FALSE(Habilitado(*dlg, nBoton));
            // The button was disabled on opening. Adding a row is what enables it, and without
            // this step the press below would prove nothing.
            Pulsar(*dlg, IDC_BTN_ALTA);
            Pulsar(*dlg, nBoton);
            EXPECT_EQ(navegador.m_abiertas.size(), caso.bAbre ? 1 : 0) << sParametro.toStdString();
            EXPECT_EQ(Mensajes(), caso.bAbre ? QStringList() : QStringList{CargarTexto(1040)})
                << sParametro.toStdString();
        }
    }
}

} // namespace

#include "mtobienes_test.moc"
