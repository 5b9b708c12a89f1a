// The rustic-property dialog (the province by form, surfaces by unit,
// duplicates, renumbering with its reduction "05", the reference rule, the
// one-province rule of form 600), its cadastral look-up against a loopback
// service, and the property-identification dialog that opens it.
#include "entornobienes.h"
#include "servidorhttp.h"

#include "dialogs/assets/identbienesdlg.h"
#include "dialogs/assets/mtobienrustdlg.h"
#include "dialogs/assets/mtobienrustdlgsiva.h"
#include "dialogs/assets/natbienesdlg.h"
#include "dialogs/assets/textosbienes.h"
#include "document/modelodoc.h"
#include "foundation/constantes.h"
#include "services/ajustesinternet.h"
#include "services/cryptoapi.h"

#include <QLabel>
#include <QRadioButton>

namespace {

using R = CMtoBienRustDlg;

const QString kReferencia = QStringLiteral("9872023VH5797S0001WX");
// The right length and the same first eighteen characters, but other control letters, so just the
// check of those letters can tell it from the good one.
const QString kLetrasMal = kReferencia.left(18) + QStringLiteral("AA");

struct Rusticos : EntornoBienes
{
    Rusticos()
    {
        Conceptos(QStringLiteral("TBI"), {{QStringLiteral("RUS"), QStringLiteral("R"), QStringLiteral("RUSTICA")}});
        // Each municipality hangs from a province code, 28 for MADRID and 48 for BILBAO. The
        // province chosen in a dialog decides which of them its list offers.
        Conceptos(QStringLiteral("MUN"), {{QStringLiteral("28"), QStringLiteral("079"), QStringLiteral("MADRID")},
                                          {QStringLiteral("48"), QStringLiteral("020"), QStringLiteral("BILBAO")}});
    }

    std::unique_ptr<R> Abrir(const QString& sModelo, int nRegion = 0, bool bReduccion = false)
    {
        auto dlg = std::make_unique<R>(&doc, true, sModelo, codigo, false, 0, nRegion, bReduccion);
        dlg->show();
        return dlg;
    }

    // Fills a new property; `ajustar` changes what the case needs, then
    // Aceptar.
    static void Anadir(const R& dlg, const std::function<void()>& ajustar = {})
    {
        Pulsar(dlg, IDC_BTN_ALTA);
        // Some forms fix the province and disable its list, and there it must not be touched.
        // Where it can be chosen it goes before the municipality, whose list depends on it.
        if (Habilitado(dlg, R::IDC_PROVINCIA))
            Elegir(dlg, R::IDC_PROVINCIA, QStringLiteral("VARDEL"));
        Elegir(dlg, R::IDC_MUNICIPIO, QStringLiteral("MADRID"));
        Teclear(dlg, R::IDC_PARAJE, QStringLiteral("LOS LLANOS"));
        Teclear(dlg, R::IDC_POLIGONO, QStringLiteral("12"));
        Teclear(dlg, R::IDC_PARCELA, QStringLiteral("345"));
        Teclear(dlg, R::IDC_SUPERFICIE, QStringLiteral("12,5"));
        Elegir(dlg, R::IDC_UNIDAD, QStringLiteral("Hectáreas"));
        Teclear(dlg, R::IDC_PORCENTAJE, QStringLiteral("100"));
        Teclear(dlg, R::IDC_VALDEC, QStringLiteral("3000"));
        Teclear(dlg, R::IDC_REFCAT, kReferencia);
        // The character is hidden in some forms. isVisible is true just for a dialog already
        // shown, which Abrir takes care of.
        if (Control<QWidget>(dlg, R::IDC_CARACTER)->isVisible())
            Elegir(dlg, R::IDC_CARACTER, QStringLiteral("Privativo"));
        // Runs once every field has a good value and before the press, so a case can spoil or
        // change a field, or even the database, at the last moment.
        if (ajustar)
            ajustar();
        Pulsar(dlg, IDC_BTN_OK_LISTA);
    }

    void Fila(int nOrden, const QString& sProvincia = QStringLiteral("28"))
    {
        // The polygon repeats the order number, so the rows are different properties. CDTIPCUL
        // holds a value that the dialog does not show, to see whether it survives a modification.
        Sql(QStringLiteral("INSERT INTO FUBIERUS (CDDECLAR, NUMORDEN, CDPROVIN, CDMUNICI, CDPARAJE, CDPOLIGO, "
                           "CDPARCEL, CDSUPERF, CDPORCTRANS, DEVALDEC, CDCARACTER, CDTIPOBIEN, CDTIPCUL) "
                           "VALUES (?, ?, ?, '079', 'P', ?, '1', 2, 100, 500, 'P', 'R', 'SECANO')"),
            {codigo, nOrden, sProvincia, QString::number(nOrden)});
    }

    // The key is given apart from the order so that a test can see whether both follow a
    // renumbering.
    void Reduccion(int nOrden, int nClave)
    {
        Sql(QStringLiteral("INSERT INTO FUBIERBF (CDDECLAR, NUMORDEN, DENIFSUJPASIVO, DEDESC, CDCLAVE) "
                           "VALUES (?, ?, '11111111H', '05', ?)"),
            {codigo, nOrden, nClave});
    }

    // The text goes into the query as it is, so it can also be an expression: several columns
    // joined with || are checked as one string.
    QStringList Col(const char* sz) { return Columna(QStringLiteral("FUBIERUS"), QString::fromUtf8(sz)); }
    QStringList Claves() { return Columna(QStringLiteral("FUBIERBF"), QStringLiteral("CDCLAVE")); }

    // Notes the class of each modal dialog that opens, which is how the tests tell that the
    // cadastral notice came up.
    CContestador modales;
};

TEST_F(Rusticos, Los651Y601FijanLaRegionSinCaracterNiActividad)
{
    for (const QString& sModelo : {QStringLiteral("651A1"), QStringLiteral("601A1")}) {
        auto dlg = Abrir(sModelo);
        Pulsar(*dlg, IDC_BTN_ALTA);
        EXPECT_EQ(Elegido(*dlg, R::IDC_PROVINCIA), QStringLiteral("VARDEL"));
        EXPECT_FALSE(Habilitado(*dlg, R::IDC_PROVINCIA));
        // The list of municipalities is already filled for the fixed province, without the user
        // having chosen one.
        EXPECT_EQ(Control<QComboBox>(*dlg, R::IDC_MUNICIPIO)->findText(QStringLiteral("MADRID")), 0);
        // isHidden looks at the control itself, so this shows that the dialog hid each one on
        // purpose.
        for (int nId : {int(R::IDC_CARACTER), int(R::IDC_ACTIVIDAD), int(R::IDC_BTN_REDUCCION)})
            EXPECT_TRUE(Control<QWidget>(*dlg, nId)->isHidden()) << nId;
        EXPECT_EQ(Control<QLabel>(*dlg, R::IDC_LBL_PORCENTAJE)->text(), QStringLiteral("% Trans.:*"));
    }
}

TEST_F(Rusticos, LaUnidadDecideLaColumnaDeLaSuperficie)
{
    auto dlg = Abrir(QStringLiteral("651A1"));
    Anadir(*dlg, [&] { Elegir(*dlg, R::IDC_UNIDAD, QStringLiteral("Áreas")); });
    // The figure is stored as typed, 12.5, in the column of its unit, and the other two stay at
    // zero: nothing is converted between units.
    EXPECT_EQ(Col("CDSUPERF || '/' || CDSUPERFA || '/' || CDSUPERFCA || '/' || CDTIPOBIEN || '/' || DEVAREAL"),
              QStringList{QStringLiteral("0.0/12.5/0.0/R/0.0")});
    EXPECT_EQ(ColumnaGrid(*dlg, R::IDC_GRID, 4), QStringList{QStringLiteral("12,5000")});
    EXPECT_EQ(ColumnaGrid(*dlg, R::IDC_GRID, 5), QStringList{QStringLiteral("A")});
    ElegirFila(*dlg, R::IDC_GRID, 1);
    Pulsar(*dlg, IDC_BTN_CONS);
    // Reading the record back gives the same unit and figure, although the surface was spread over
    // three columns.
    EXPECT_EQ(Elegido(*dlg, R::IDC_UNIDAD), QStringLiteral("Áreas"));
    EXPECT_EQ(Texto(*dlg, R::IDC_SUPERFICIE), QStringLiteral("12,50"));
}

TEST_F(Rusticos, UnBienRepetidoNoSeAnadeNiSellaLaDeclaracion)
{
    auto dlg = Abrir(QStringLiteral("651A1"));
    Anadir(*dlg);
    // Taken after the first property was saved, which stamps the declaration. The refused one must
    // leave it as it is.
    const QString sSello = Sello();
    Anadir(*dlg);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_BIEN_RUSTICO_EXISTE)});
    EXPECT_EQ(Col("NUMORDEN").size(), 1);
    EXPECT_EQ(Sello(), sSello);
    // Still adding: another reference is another property.
    Teclear(*dlg, R::IDC_REFCAT, QString());
    Teclear(*dlg, R::IDC_VALDEC, QStringLiteral("3001"));
    Pulsar(*dlg, IDC_BTN_OK_LISTA);
    EXPECT_EQ(Col("NUMORDEN").size(), 2);
}

TEST_F(Rusticos, UnaBusquedaFallidaNoEsUnDuplicadoYNoEscribe)
{
    auto dlg = Abrir(QStringLiteral("651A1"));
    // The column is renamed after filling the form and before Aceptar, so the dialog opens
    // normally and the search for duplicates is what fails.
    Anadir(*dlg, [&] { Sql(QStringLiteral("ALTER TABLE FUBIERUS RENAME COLUMN CDPARAJE TO CDPARAJE_APARTE")); });
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_FALSE(Mensajes().contains(Msj(IDS_BIEN_RUSTICO_EXISTE)));
    // The user is still adding and loses nothing of what was typed. The column gets its name back
    // below, before the test reads the table.
    EXPECT_TRUE(Habilitado(*dlg, IDC_BTN_CANCEL_LISTA));
    Sql(QStringLiteral("ALTER TABLE FUBIERUS RENAME COLUMN CDPARAJE_APARTE TO CDPARAJE"));
    EXPECT_TRUE(Col("NUMORDEN").isEmpty());
}

// The orders 1, 2 and 4 leave a gap. Modifying closes it, so the property numbered 4 becomes 3
// together with its reduction; deleting number 2 later leaves 1 and 3 as they are.
TEST_F(Rusticos, ModificarRenumeraYLlevaSuReduccionConservandoLoQueNoMuestra)
{
    for (int n : {1, 2, 4}) {
        Fila(n);
        Reduccion(n, n);
    }
    auto dlg = Abrir(QStringLiteral("A65A1"), CMtoBienInmuebleDlg::REGION_PROPIA, true);
    // Counts rows of the grid, not order numbers: the third row is the property numbered 4.
    ElegirFila(*dlg, R::IDC_GRID, 3);
    Pulsar(*dlg, IDC_BTN_MODIF);
    Teclear(*dlg, R::IDC_VALDEC, QStringLiteral("700"));
    Pulsar(*dlg, IDC_BTN_OK_LISTA);
    // Besides the new number and value, SECANO is still there, although the dialog has no field
    // for it.
    EXPECT_EQ(Col("NUMORDEN || CDTIPCUL || DEVALDEC"),
              (QStringList{QStringLiteral("1SECANO500.0"), QStringLiteral("2SECANO500.0"),
                           QStringLiteral("3SECANO700.0")}));
    EXPECT_EQ(Claves(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    ElegirFila(*dlg, R::IDC_GRID, 2);
    app.Responder({IDYES});
    Pulsar(*dlg, IDC_BTN_BAJA);
    EXPECT_EQ(Col("NUMORDEN"), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    // The reduction of the deleted property goes with it; otherwise a later property with that
    // number would inherit it.
    EXPECT_EQ(Claves(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(Mensajes().last(), Msj(IDS_BAJA_BIEN_RUSTICO));
}

// The same wrong letters are treated in two ways. In BIZKAIA the property is saved and no notice
// appears; in the region's own province the notice opens and nothing is added.
TEST_F(Rusticos, FueraDeLaRegionUnaReferenciaSinLetrasDeControlSeGuarda)
{
    auto dlg = Abrir(QStringLiteral("A65A1"));
    Anadir(*dlg, [&] {
        // Province first, then municipality: BILBAO belongs to code 48 and could not be chosen
        // under the province that Anadir set.
        Elegir(*dlg, R::IDC_PROVINCIA, QStringLiteral("BIZKAIA"));
        Elegir(*dlg, R::IDC_MUNICIPIO, QStringLiteral("BILBAO"));
        Teclear(*dlg, R::IDC_REFCAT, kLetrasMal);
    });
    EXPECT_EQ(Col("CDPROVIN || CDREFCAT"), QStringList{QStringLiteral("48") + kLetrasMal});
    EXPECT_TRUE(modales.m_aClases.isEmpty());
    Anadir(*dlg, [&] { Teclear(*dlg, R::IDC_REFCAT, kLetrasMal); });
    EXPECT_EQ(modales.m_aClases, QStringList{QStringLiteral("CMsjRefCatDlg")});
    EXPECT_EQ(Col("NUMORDEN").size(), 1);
}

// The form cannot be left while its properties lie in two provinces: the message appears and the
// dialog stays open.
TEST_F(Rusticos, ElModelo600NoSeDejaConBienesEnDosProvincias)
{
    Fila(1);
    Fila(2, QStringLiteral("48"));
    auto dlg = Abrir(QStringLiteral("600A1"));
    Pulsar(*dlg, IDC_BTN_CONTINUAR);
    EXPECT_EQ(Mensajes(), QStringList{Msj(IDS_RUSTICOS_MISMA_PROVINCIA)});
    EXPECT_TRUE(dlg->isVisible());
    // Changed in the table behind the dialog's back. The second press succeeds because the check
    // reads the stored data again.
    Sql(QStringLiteral("UPDATE FUBIERUS SET CDPROVIN = '28'"));
    Pulsar(*dlg, IDC_BTN_CONTINUAR);
    EXPECT_FALSE(dlg->isVisible());
}

// ---- The cadastral look-up -------------------------------------------------------------------

const QString kClave = QStringLiteral("Rb6mTz0yLs4nVx9c");

// The service's 152-character record with the fields the dialog reads.
QString Registro(const QString& sSuperficie)
{
    QString sRegistro(152, u' ');
    // Positions count from 1, as in a record layout, and the string from 0. The replacement is as
    // long as the text it covers, so the total stays at 152; the last field, five characters from
    // 148, ends exactly there.
    const auto poner = [&](int nDesde, const QString& sValor) { sRegistro.replace(nDesde - 1, sValor.size(), sValor); };
    poner(61, QStringLiteral("28001"));
    poner(76, QStringLiteral("R"));
    poner(78, sSuperficie);
    poner(108, QStringLiteral("012"));
    poner(116, QStringLiteral("LOS LLANOS"));
    poner(146, QStringLiteral("M2"));
    poner(148, QStringLiteral("00345"));
    return sRegistro;
}

struct Catastro : Rusticos
{
    Catastro()
    {
        // These settings are shared by the whole program, so the test puts its own in place before
        // any dialog asks for them.
        CAjustesInternet::EstablecerPrueba(&internet);
        Parametro(CONST_Z_CLAVE_ENTORNO, QStringLiteral("PRU"));
        // The key of the address starts with the environment name stored one line above; the two
        // must agree for the dialog to find the local server.
        Parametro(QStringLiteral("PRU") + CONST_WSCENURL, servidor.Url(QStringLiteral("/catastro")));
        Parametro(CONST_WSCENCODAP, QStringLiteral("APL"));
        Parametro(CONST_WSCENCODGR, QStringLiteral("G1"));
        Parametro(CONST_WSCENLONGCODAPL, QStringLiteral("4"));
        Parametro(CONST_WSCENCIF, QStringLiteral("S"));
        Parametro(CONST_WSTIMEOUT, QStringLiteral("5"));
        app.m_strUsuario = QStringLiteral("usr");
        app.m_strPassword = QStringLiteral("pw");
        // This box holds the accrual date. The look-up takes its year, 2021, for the request.
        doc.SetCasilla(27, 0, QStringLiteral("15/03/2021"));
    }
    // Withdrawn in the destructor body, which runs before the members are destroyed, so no pointer
    // to `internet` is left behind.
    ~Catastro() override { CAjustesInternet::EstablecerPrueba(nullptr); }

    void Parametro(const QString& sClave, const QString& sValor)
    {
        Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"), {sClave, sValor});
    }

    void Responder(const QString& sRegistro)
    {
        // The fields are encrypted one by one with the test key, as the dialog decrypts each of
        // them with its own.
        const auto cifrado = [&](const QString& sClaro) {
            QString sCifrado;
            cripto.Cifrar(sClaro, sCifrado);
            return sCifrado;
        };
        // The return element carries no data, just a reference to the multiRef block, so reading
        // the answer also means following that link. The reply is given to every request.
        servidor.ResponderSiempre(RespuestaSoap(
            QStringLiteral("<ns1:consultaRefCatastralResponse xmlns:ns1=\"urn:cat\">"
                           "<consultaRefCatastralReturn href=\"#id0\"/></ns1:consultaRefCatastralResponse>"
                           "<multiRef id=\"id0\"><accesoAplicacion>%1</accesoAplicacion><bien>%2</bien>"
                           "<mensaje>%3</mensaje></multiRef>")
                .arg(cifrado(CONST_ACCESO_CONCEDIDO), cifrado(sRegistro), cifrado(CONST_RESULTADO_CORRECTO))));
    }

    // Leaves a new property with municipality and reference, which the look-up needs. No document
    // is passed: this dialog takes it from the application's active one.
    std::unique_ptr<CMtoBienRustDlgSIVA> AbrirSiva(const QString& sReferencia)
    {
        auto dlg = std::make_unique<CMtoBienRustDlgSIVA>(true, QStringLiteral("650A1"), codigo, false, 0, 0, false);
        dlg->show();
        Pulsar(*dlg, IDC_BTN_ALTA);
        Elegir(*dlg, R::IDC_MUNICIPIO, QStringLiteral("MADRID"));
        Teclear(*dlg, R::IDC_REFCAT, sReferencia);
        return dlg;
    }

    CAjustesInternet internet;
    CServidorHttp servidor;
    // The same key serves both ends: it encrypts what the server answers and opens what the dialog
    // sent.
    CCryptoAPI cripto{kClave};
};

TEST_F(Catastro, ElAnoDelDevengoPideYLaRespuestaRellenaElBien)
{
    Responder(Registro(QStringLiteral("000012345")));
    auto dlg = AbrirSiva(kReferencia);
    ASSERT_TRUE(dlg->InformacionCatastral());
    ASSERT_EQ(servidor.m_peticiones.size(), 1);
    // The encrypted query is the last element of the request body, so it is found by position and
    // not by name.
    const QList<CElementoLeido> elementos = ElementosCuerpo(servidor.m_peticiones.first().m_cuerpo);
    QString sEnviado;
    cripto.Descifrar(elementos.last().m_strTexto, sEnviado);
    // Read from left to right: the application code padded from three to the four characters set
    // in the parameters, the group, the password, the user, the year, 28 and 079 for province and
    // municipality, R and the reference.
    EXPECT_EQ(sEnviado, QStringLiteral("APL G1pwusr202128079R") + kReferencia);
    EXPECT_EQ(Texto(*dlg, R::IDC_CODPOSTAL), QStringLiteral("28001"));
    // The nine digits 000012345 lose their zeros and gain the format of the field, while the
    // polygon and the parcel are texts and keep theirs.
    EXPECT_EQ(Texto(*dlg, R::IDC_SUPERFICIE), QStringLiteral("12.345,00"));
    EXPECT_EQ(Texto(*dlg, R::IDC_POLIGONO), QStringLiteral("012"));
    EXPECT_EQ(Texto(*dlg, R::IDC_PARAJE), QStringLiteral("LOS LLANOS"));
    EXPECT_EQ(Texto(*dlg, R::IDC_PARCELA), QStringLiteral("00345"));
    // M2 in the record becomes centiares, which are the same measure.
    EXPECT_EQ(Elegido(*dlg, R::IDC_UNIDAD), QStringLiteral("Centiáreas"));
    EXPECT_EQ(Elegido(*dlg, R::IDC_TIPOBIEN), QStringLiteral("RUSTICA"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Catastro, UnaSuperficieCeroNoTocaLaUnidad)
{
    Responder(Registro(QStringLiteral("000000000")));
    auto dlg = AbrirSiva(kReferencia);
    // Chosen before the look-up. The record says M2 as well, but with a surface of zero the field
    // stays empty and the user's unit is respected.
    Elegir(*dlg, R::IDC_UNIDAD, QStringLiteral("Hectáreas"));
    ASSERT_TRUE(dlg->InformacionCatastral());
    EXPECT_TRUE(Texto(*dlg, R::IDC_SUPERFICIE).isEmpty());
    EXPECT_EQ(Elegido(*dlg, R::IDC_UNIDAD), QStringLiteral("Hectáreas"));
}

// The reference is checked before the network is used: the notice opens, the look-up returns false
// and the server receives nothing, although it had an answer ready.
TEST_F(Catastro, LetrasDeControlMalUnAvisoYNingunaPeticion)
{
    Responder(Registro(QStringLiteral("000012345")));
    auto dlg = AbrirSiva(kLetrasMal);
    EXPECT_FALSE(dlg->InformacionCatastral());
    EXPECT_EQ(modales.m_aClases, QStringList{QStringLiteral("CMsjRefCatDlg")});
    EXPECT_TRUE(servidor.m_peticiones.isEmpty());
    // Without a declaration window there is no year to ask for.
    app.m_pDocumentoActivo = nullptr;
    // With a good reference, the missing document is the one reason left for the look-up to fail.
    Teclear(*dlg, R::IDC_REFCAT, kReferencia);
    EXPECT_FALSE(dlg->InformacionCatastral());
    EXPECT_TRUE(servidor.m_peticiones.isEmpty());
}

// ---- The property-identification dialog ----------------------------------------------------

TEST_F(Rusticos, LaIdentificacionAbreElDialogoElegido)
{
    CModeloDoc doc601;
    CIdentBienesDlg dlg(&doc601, true, QStringLiteral("601A1"), codigo, false);
    // Set before opening, since the dialog marks its option from this value.
    dlg.m_nTipoBien = CIdentBienesDlg::TIPO_RUSTICOS;
    // This dialog is modal too. Leaving it out of the count means that the list holds just the one
    // it opens.
    modales.Ignorar(&dlg);
    EXPECT_EQ(EjecutarModal(dlg,
                            [&] {
                                EXPECT_TRUE(Control<QRadioButton>(dlg, CIdentBienesDlg::IDC_RUSTICOS)->isChecked());
                                Pulsar(dlg, CIdentBienesDlg::IDC_ACEPTAR);
                            }),
              IDOK);
    EXPECT_EQ(modales.m_aClases, QStringList{QStringLiteral("CMtoBienRustDlg")});

    CIdentBienesDlg lectura(&doc601, false, QStringLiteral("601A1"), codigo, false);
    modales.Ignorar(&lectura);
    EXPECT_EQ(EjecutarModal(lectura,
                            [&] {
                                EXPECT_FALSE(Habilitado(lectura, CIdentBienesDlg::IDC_URBANOS));
                                Pulsar(lectura, CIdentBienesDlg::IDC_CANCELAR);
                            }),
              IDCANCEL);
    // The default kind is kept after cancelling, and the count below is still 1: nothing else was
    // opened.
    EXPECT_EQ(lectura.m_nTipoBien, CIdentBienesDlg::TIPO_URBANOS);
    EXPECT_EQ(modales.m_aClases.size(), 1);
}

TEST_F(Rusticos, LaNaturalezaDeLosBienesAbreLosDialogosDeInmuebles)
{
    CNatBienesDlg dlg(&doc, true, QStringLiteral("651A1"), codigo, QString());
    // Both kinds are marked as present before the dialog opens, so that each button has properties
    // to lead to.
    dlg.m_nBienesUrbanos = 1;
    dlg.m_nBienesRusticos = 1;
    modales.Ignorar(&dlg);
    EjecutarModal(dlg, [&] {
        Pulsar(dlg, CNatBienesDlg::IDC_BTN_URBANOS);
        Pulsar(dlg, CNatBienesDlg::IDC_BTN_RUSTICOS);
        Pulsar(dlg, CNatBienesDlg::IDC_BTN_CONTINUAR);
    });
    // The urban button opens a derived class here and the rustic one the plain class. The names
    // come in the order of the presses.
    EXPECT_EQ(modales.m_aClases, (QStringList{QStringLiteral("CMtoBienUrbDlgKPW"), QStringLiteral("CMtoBienRustDlg")}));
}

} // namespace
