// The exchange commands of the program's menus, under the offscreen
// platform, with the real plug-ins: the files are chosen in the file
// dialogs, the questions answered by the recording host.
#include "abrirdeclaraciondlg.h"
#include "ayudahost.h"
#include "comandosintercambio.h"
#include "dialogosfichero.h"
#include "intercambioprueba.h"
#include "servidorhttp.h"
#include "textoshost.h"
#include "traducciones.h"

#include "dialogs/filing/notariosdlg.h"
#include "dialogs/participants/mtointervdlg.h"
#include "database/dao/daodatabase.h"
#include "document/tesaldoc.h"
#include "form620/cavrelp1view.h"
#include "form651/controlesmiltra.h"
#include "form651/miltradoc.h"
#include "form651/miltrap1view.h"
#include "foundation/constantes.h"
#include "foundation/generandodlg.h"
#include "foundation/textos.h"
#include "serviciosprueba.h"
#include "view/controles/edittrans.h"
#include "view/listas/listagrid.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

// Answers a file dialog with that file.
CContestador::Respuesta ElegirFichero(const QString& sRuta)
{
    // The lambda keeps its own copy of the path, so the answer can outlive the string it was made
    // from. It is also called directly, as ElegirFichero(sRuta)(d), from inside a longer answer
    // that first notes something down.
    return [sRuta](QDialog* d) {
        auto* dialogo = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(dialogo, nullptr);
        // The name typed in, as the user types it.
        auto* nombre = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // ASSERT_NE returns from the lambda alone, not from the test, so after a failure here the
        // dialog is left unaccepted and the test body goes on with its own checks.
        ASSERT_NE(nombre, nullptr);
        nombre->setText(sRuta);
        // Accepted through the QDialog pointer because QFileDialog declares its accept()
        // protected. The call is virtual, so the file dialog's own handling of the typed name
        // still runs.
        d->accept();
    };
}

// The rows of boxes that hold a value. A reopened page writes a few boxes
// it leaves without one, which read as the boxes absent.
QStringList ConValor(QStringList aFilas)
{
    // The match is on the end of the row's text, which relies on DEVALOR being its last column:
    // "CDCASILLA=302|CDCASREC=000|DEVALOR=77" stays, the same row ending in "DEVALOR=NULL" goes.
    // The list is taken by value, so the caller's rows are untouched.
    aFilas.removeIf([](const QString& sFila) { return sFila.endsWith(QLatin1String("|DEVALOR=NULL")); });
    return aFilas;
}

// Types the names into the window's name field as the user does, each in
// quotes, once the window lists the files of that folder, and presses Enter
// (after `antesDeIntro`, when given).
void TeclearNombres(QFileDialog& dialogo, const QString& sCarpeta, const QStringList& aNombres,
                    const std::function<void()>& antesDeIntro = {})
{
    // The folder is set before the names are typed, because names without a path are looked up in
    // the folder the window shows.
    dialogo.setDirectory(sCarpeta);
    const auto* vista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(vista, nullptr);
    // The file model reads the folder in the background, so the rows arrive some time after
    // setDirectory. The wait asks for at least as many rows as names, not exactly as many, since a
    // folder may hold other files too and a caller may type a name that is not there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return vista->model()->rowCount(vista->rootIndex()) >= aNombres.size(); }));
    auto* nombre = dialogo.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nombre, nullptr);
    dialogo.activateWindow();
    nombre->setFocus();
    // Focus arrives through the event loop, so it is waited for. The typing and the Enter that
    // follow are meant to reach a field that behaves as it does under the user's hands, completion
    // included.
    ASSERT_TRUE(QTest::qWaitFor([nombre] { return nombre->hasFocus(); }));
    // The separator closes one name's quotes and opens the next, and the outer pair closes the
    // ends: two names a.xml and b.xml are typed as "a.xml" "b.xml", a single one as "a.xml".
    QTest::keyClicks(nombre, u'"' + aNombres.join(QStringLiteral("\" \"")) + u'"');
    // The hook runs after the last key and before Enter, so whatever it selects in the list is
    // what the window finds when it accepts; run earlier, the typing could change the selection
    // again.
    if (antesDeIntro)
        antesDeIntro();
    // Enter goes through the window's own key handling and not through a direct accept(), so a
    // refusal by the window is exercised as well.
    QTest::keyClick(nombre, Qt::Key_Return);
}

// The fixture of the command tests: one main window over the models of the base class. The helpers
// drive it as a user would, through its actions and dialogs, and read the results back from the
// database with the base's Filas and Valor, so a test compares what was stored as well as what is
// shown.
struct ComandosIntercambio : CIntercambioTest
{
    // The base class is constructed before this initialiser runs, so modelos is there to be handed
    // to the window.
    ComandosIntercambio() : ventana(VentanaConModelos(modelos)) {}
    // The window is dropped in the destructor's body, before the base class and the modelos the
    // window was built on are destroyed.
    ~ComandosIntercambio() override { ventana.reset(); }

    CComandosIntercambio& Comandos() const { return *ventana->Intercambio(); }
    // "Nuevo" of the form of that library: its new window.
    CVentanaFormulario* Nuevo(const QString& sBiblioteca)
    {
        // The "Nuevo" actions go by position in modelos, so the library's model is found by
        // comparing module pointers and its index used. With no match nothing is triggered, and
        // what comes back is whichever window was active already.
        const CModuloModelo* pModulo = Modelo(sBiblioteca).pModulo;
        for (qsizetype n = 0; n < modelos.size(); ++n)
            if (modelos[n].pModulo == pModulo)
                ventana->AccionNuevo(int(n))->trigger();
        // The new form is taken to be the active window once its action has run. The tests check
        // the pointer for null before they use it.
        return ventana->VentanaActiva();
    }
    // Runs the action through the file dialog it opens, answered with the file.
    void Disparar(QAction* pAccion, const QString& sRuta)
    {
        // The file dialog runs its own event loop inside trigger(), so the answer has to be in
        // place beforehand and stay in scope until trigger() returns.
        CContestador contestador(ElegirFichero(sRuta));
        ASSERT_TRUE(pAccion->isEnabled());
        pAccion->trigger();
        // The list must hold exactly one entry. A second dialog, or none at all, fails here, in
        // the helper shared by the import and export tests.
        EXPECT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("QFileDialog")});
    }

    // Every row of the declaration in the tables of the schema that keep
    // rows under a declaration code, table by table, but the columns named.
    QMap<QString, QStringList> FilasDeclaracion(const QString& sCodigo, const QStringList& aSinComparar = {})
    {
        // Keyed by table name, so two declarations compare with a single ==, whatever the order
        // the schema gives its tables in. A declaration with no rows anywhere yields an empty map,
        // which is how a complete deletion is recognised.
        QMap<QString, QStringList> filas;
        for (const QString& sTabla : CDaoDatabase::TablasEsquema()) {
            if (Valor(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = 'CDDECLAR'"), {sTabla})
                != u"1")
                continue;
            // Tables without rows are left out altogether instead of being entered as empty lists,
            // so contains() tells whether the declaration has anything in a table.
            if (const QStringList aFilas = Filas(sTabla, sCodigo, aSinComparar); !aFilas.isEmpty())
                filas.insert(sTabla, aFilas);
        }
        return filas;
    }
    void Abrir(const QString& sCodigo, const std::function<void(CAbrirDeclaracionDlg&)>& responder)
    {
        ResponderAbrir(*ventana, sCodigo, responder);
    }
    // The controls are found by their number written as text, which is their object name. click()
    // runs the connected handler before it returns, including the questions that handler asks, so
    // the effects can be checked on the next line.
    static void Pulsar(QDialog& d, int nId) { d.findChild<QAbstractButton*>(QString::number(nId))->click(); }
    // "Nuevo" 651 as the user fills its page: the donation date, the donee
    // and the donor through the participants window, the office from its
    // list. Its window; null when it did not open.
    CVentanaFormulario* Donacion651()
    {
        using namespace miltra;
        // The office is stored before the form opens, so that the list of offices read further
        // down has an entry to choose.
        Fila(QStringLiteral("PACONCOD"), {{"CDCONCEP", CONST_CON_ST}, {"CDFILTRO", CONST_CON_OL}, {"CDCODIGO", "28001"},
                                          {"DEVALOR", "OFICINA DE VARDEL"}});
        CVentanaFormulario* pMarco = Nuevo(QStringLiteral("libMiltra.so"));
        // dynamic_cast of a null pointer is null, so a window that did not open, a document of
        // another class and a page of another class all end in a null pPagina, and one check
        // covers the three.
        auto* pDoc = pMarco ? dynamic_cast<CMiltraDoc*>(pMarco->Documento()) : nullptr;
        auto* pPagina = pDoc ? dynamic_cast<CMiltraP1View*>(pDoc->GetVistaActual()) : nullptr;
        // EXPECT and an explicit return are used because ASSERT macros need a function that
        // returns void, and this one returns the window.
        EXPECT_NE(pPagina, nullptr);
        if (!pPagina)
            return nullptr;
        const QString sCodigo = pDoc->GetCodDeclar();
        pPagina->Control<QDateTimeEdit>(IDC_FECHA_DONACION)->setDate(QDate(2023, 3, 5));
        // Setting the date from code moves no focus, so the page's handler for leaving the field
        // is called by hand. Box 35 is later expected to hold this date as 05/03/2023.
        pPagina->OnKillfocus35FecDonacion();
        // The participants are written straight to the table under the document's code. The name
        // is one string whose parts are separated by '#', and "Abrir..." shows the same name with
        // spaces in their place.
        Fila(QStringLiteral("PAINTERVIN"), {{"CDINTERVIN", "000000001"}, {"CDDECLAR", sCodigo},
                                            {"CDROL", CONST_ROL_SUJETO_PASIVO}, {"DENIF", "12345678Z"},
                                            {"DENOMBRE", "GARCÍA#LÓPEZ#ANA"}, {"CDGRUPO", "II"}, {"CDPARENT", "HI"},
                                            {"CDPROVIN", "28"}, {"NUMORDEN", 1}});
        Fila(QStringLiteral("PAINTERVIN"), {{"CDINTERVIN", "000000002"}, {"CDDECLAR", sCodigo}, {"CDROL", CONST_ROL_DONANTE},
                                            {"DENIF", "87654321X"}, {"DENOMBRE", "GARCÍA#RUIZ#LUIS"}, {"NUMORDEN", 2}});
        {
            // The rows already exist, so the participants window has nothing to enter and is
            // closed with IDOK at once. The inner block ends this answer's life before the steps
            // that follow.
            CContestador participantes([](QDialog* d) { d->done(IDOK); });
            QTest::mouseClick(pPagina->Control<QAbstractButton>(IDC_INTERV_SUJETO), Qt::LeftButton);
            EXPECT_EQ(participantes.m_aVistos.size(), 1);
        }
        // A failed EXPECT does not stop the function. value(0) on an empty list gives an empty
        // string, so the next line stays valid even then.
        EXPECT_FALSE(pDoc->GetNomServTerr().isEmpty());
        pPagina->Control<CEditTrans>(IDC_SERV_TERR)->FijarCadena(pDoc->GetNomServTerr().value(0));
        return pMarco;
    }

    std::unique_ptr<CVentanaPrincipal> ventana;
};

} // namespace

// Nuevo 651, filled in its page, Guardar, Exportar declaración; the
// declaration deleted; Importar declaración: it opens, as a draft under a
// new code, with the same boxes, participants and goods.
TEST_F(ComandosIntercambio, DeclaracionDe651FueraYDeVueltaEnElPrograma)
{
    using namespace miltra;
    // The tests trigger the actions directly, so that they also hang from the menu where the user
    // looks for them has to be checked separately.
    EXPECT_TRUE(ventana->Menu(CVentanaPrincipal::EMenu::Archivo)->actions().contains(ventana->Accion(u"ExportarDeclaracion"_qs)));
    EXPECT_TRUE(ventana->Menu(CVentanaPrincipal::EMenu::Archivo)->actions().contains(ventana->Accion(u"ImportarDeclaracion"_qs)));
    CVentanaFormulario* pMarco = Donacion651();
    ASSERT_NE(pMarco, nullptr);
    CTesalDoc* pDoc = pMarco->Documento();
    auto* pPagina = dynamic_cast<CMiltraP1View*>(pDoc->GetVistaActual());
    const QString sCodigo = pDoc->GetCodDeclar();
    // The description carries an accented letter, an ampersand and angle brackets, the characters
    // an XML writer has to encode or escape. Comparing this row after the round trip shows that
    // they come back unchanged.
    Fila(QStringLiteral("FUBIEOTR"), {{"CDDECLAR", sCodigo}, {"NUMORDEN", 1}, {"DEVAREAL", 20000.0},
                                      {"DESCRIPC", "METÁLICO & <JOYAS>"}, {"CDMETAL", "S"}, {"NUMUNID", 1}});
    Fila(QStringLiteral("FUBIECARG"), {{"CDDECLAR", sCodigo}, {"NUMORDEN", 1}, {"IMPORTE", 2000.0}, {"DESCRIPC", "DEUDA"}});
    ventana->Accion(u"Guardar"_qs)->trigger();
    // The donee's NIF was never typed on the page: it reaches box 1 from the participant row, so
    // this confirms the page took the participants in before anything is exported.
    EXPECT_EQ(pPagina->Control<QLineEdit>(IDC_CASILLA1)->text(), QStringLiteral("12345678Z"));

    const QList<int> aCasillas{0, 1, 2, 17, 35, 291, 292, 293};
    QStringList aValores;
    for (int n : aCasillas)
        aValores << pDoc->GetCasilla(n, 0);
    // Two values are pinned to known texts: position 0 is box 0, the office, and position 4 is box
    // 35, the date. Without them the comparison after the import would also hold if every box were
    // empty both times.
    EXPECT_EQ(aValores.at(0), QStringLiteral("28001"));
    EXPECT_EQ(aValores.at(4), QStringLiteral("05/03/2023"));
    // CDINTERVIN is left out because the imported participants are given codes of their own; the
    // other columns must match exactly.
    const QStringList aParticipantes = Filas(QStringLiteral("PAINTERVIN"), sCodigo, {QStringLiteral("CDINTERVIN")});
    const QStringList aBienes = Filas(QStringLiteral("FUBIEOTR"), sCodigo) + Filas(QStringLiteral("FUBIECARG"), sCodigo);
    ASSERT_EQ(aParticipantes.size(), 2);

    const QString sFichero = Fichero(QStringLiteral("donacion.xml"));
    Disparar(ventana->Accion(u"ExportarDeclaracion"_qs), sFichero);
    ASSERT_TRUE(QFile::exists(sFichero)) << qPrintable(Mensajes().join(u'|')) << qPrintable(ventana->statusBar()->currentMessage());
    // The window is closed while its rows still exist. It also takes the old code off the list of
    // open declarations, which at the end of the test must name the imported one and nothing else.
    ASSERT_TRUE(CerrarVentana(pMarco));
    // With the detail tables and the FUDECLAR header emptied for this code, what the import brings
    // back can come from the file alone.
    for (const QString& sTabla : CTesalDoc::TablasCodDecl() + QStringList{QStringLiteral("FUDECLAR")})
        Sql(QStringLiteral("DELETE FROM %1 WHERE CDDECLAR = ?").arg(sTabla), {sCodigo});

    // The declaration taken in opens while the progress window is still up.
    QString sProgreso;
    // The signal fires while the import command is still running, the one moment at which the
    // progress window can be read from outside. The lambda writes to a local by reference, so the
    // connection must not outlive that local.
    const QMetaObject::Connection abierta =
        QObject::connect(ventana->AreaMdi(), &QMdiArea::subWindowActivated, ventana.get(), [&sProgreso] {
            // With no progress window up, the text stays as it was. If none is ever seen it stays
            // empty, and the comparison with "Importando..." fails.
            if (const CGenerandoDlg* pProgreso = DialogoProgreso())
                sProgreso = pProgreso->findChild<QLabel*>(QString::number(CGenerandoDlg::IDC_TEXTO))->text();
        });
    Disparar(ventana->Accion(u"ImportarDeclaracion"_qs), sFichero);
    // Disconnected as soon as the command is done: later activations, such as those of windows
    // closing in the fixture's destructor, would otherwise write to sProgreso after it is gone.
    QObject::disconnect(abierta);
    EXPECT_EQ(sProgreso, QStringLiteral("Importando..."));
    // The progress window has to be gone by the time the command returns, not merely hidden behind
    // the form.
    EXPECT_EQ(DialogoProgreso(), nullptr);
    CVentanaFormulario* pImportada = ventana->VentanaActiva();
    ASSERT_NE(pImportada, nullptr) << qPrintable(Mensajes().join(u'|'));
    CTesalDoc* pNuevo = pImportada->Documento();
    // The code differs even though the exported declaration was deleted and its code was free
    // again: the file's code is not reused.
    EXPECT_NE(pNuevo->GetCodDeclar(), sCodigo);
    EXPECT_EQ(pNuevo->GetEstado(), CONST_ESTADO_0);
    EXPECT_TRUE(pNuevo->EsModoEdicion());
    for (qsizetype i = 0; i < aCasillas.size(); ++i)
        EXPECT_EQ(pNuevo->GetCasilla(aCasillas[i], 0), aValores[i]) << aCasillas[i];
    auto* pPaginaNueva = dynamic_cast<CMiltraP1View*>(pNuevo->GetVistaActual());
    // The document and the page are checked separately, since a box can hold the right value while
    // the control that shows it was never refreshed.
    ASSERT_NE(pPaginaNueva, nullptr);
    EXPECT_EQ(pPaginaNueva->Control<QLineEdit>(IDC_CASILLA1)->text(), QStringLiteral("12345678Z"));
    EXPECT_EQ(pPaginaNueva->Control<CEditTrans>(IDC_SERV_TERR)->ObtenerCadena(), QStringLiteral("OFICINA DE VARDEL"));
    EXPECT_EQ(Filas(QStringLiteral("PAINTERVIN"), pNuevo->GetCodDeclar(), {QStringLiteral("CDINTERVIN")}), aParticipantes);
    EXPECT_EQ(Filas(QStringLiteral("FUBIEOTR"), pNuevo->GetCodDeclar()) + Filas(QStringLiteral("FUBIECARG"), pNuevo->GetCodDeclar()),
              aBienes);
    // The list holds one code, the new one: the exported declaration left it on closing and the
    // import added its own.
    EXPECT_EQ(app.m_lstDeclaracionesAbiertas, QStringList{pNuevo->GetCodDeclar()});
}

// A form-620 file with a vehicle and a boat fills page 0's boxes of both
// groups and the page shown; an element the form does not know is left out
// of the count the user is told.
TEST_F(ComandosIntercambio, DatosDe620ConDosMediosDeTransporte)
{
    using C = CCavrelP1View;
    CVentanaFormulario* pMarco = Nuevo(QStringLiteral("libCavrel.so"));
    ASSERT_NE(pMarco, nullptr);
    CTesalDoc* pDoc = pMarco->Documento();
    // The values are written the Spanish way, with a decimal comma and a point for thousands. The
    // two groups, the empty Manga and the unknown element each stand for a case that the count and
    // the boxes below tell apart.
    const QByteArray contenido = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<Autoliquidacion620>\n"
                                 "  <NumMatricula>1234BCD</NumMatricula>\n"
                                 "  <Vehiculos><Potencia>12,50</Potencia><Cilindrada>1.598,00</Cilindrada>"
                                 "<Bastidor>VSSZZZ6JZ1R000001</Bastidor></Vehiculos>\n"
                                 "  <Embarcaciones><Fabricante>BEN</Fabricante><Eslora>12,00</Eslora><Manga></Manga></Embarcaciones>\n"
                                 "  <ElementoDesconocido>x</ElementoDesconocido>\n"
                                 "</Autoliquidacion620>\n";
    const QString sRuta = Escribir(QStringLiteral("620.xml"), contenido);

    ASSERT_TRUE(ventana->Menu(CVentanaPrincipal::EMenu::Declaracion)->actions().contains(ventana->Accion(u"ImportarDatosXml"_qs)));
    Disparar(ventana->Accion(u"ImportarDatosXml"_qs), sRuta);
    // Box 64 gets "0,00" from the empty Manga: an empty element still counts as a value, written
    // as a zero amount. Box 7 has no element in the file; its "ES" is expected in the form all the
    // same.
    const std::pair<int, const char*> casillas[] = {
        {80, "1234BCD"}, {56, "12,50"}, {59, "1.598,00"}, {60, "VSSZZZ6JZ1R000001"},
        {61, "BEN"},     {63, "12,00"}, {64, "0,00"},     {7, "ES"},
    };
    for (const auto& [nCasilla, sValor] : casillas)
        EXPECT_EQ(pDoc->GetCasilla(nCasilla, 0), QString::fromUtf8(sValor)) << nCasilla;
    ASSERT_EQ(Mensajes().size(), 1);
    // The count is seven: NumMatricula, Potencia, Cilindrada, Bastidor, Fabricante, Eslora and the
    // empty Manga. ElementoDesconocido is not among them.
    EXPECT_EQ(Mensajes().first(), QStringLiteral("Del fichero 620.xml se han importado 7 valores en la declaración %1.")
                                      .arg(pDoc->GetCodDeclar()));
    auto* pPagina = dynamic_cast<C*>(pDoc->GetVistaActual());
    ASSERT_NE(pPagina, nullptr);
    // The page on screen must show the imported values as well, so the command has to refresh it
    // after writing to the document.
    EXPECT_EQ(pPagina->Control<QLineEdit>(C::IDC_BASTIDOR)->text(), QStringLiteral("VSSZZZ6JZ1R000001"));
    EXPECT_EQ(pPagina->Control<QLineEdit>(C::IDC_MATRICULA)->text(), QStringLiteral("1234BCD"));
    EXPECT_TRUE(pDoc->EstaModificado());

    // A file that is not XML changes nothing and says so.
    app.m_mensajes.clear();
    // The closing tag is missing, so the text is not well-formed XML. The file takes the place of
    // the earlier one, and sRuta still leads to it.
    Escribir(QStringLiteral("620.xml"), "<Autoliquidacion620><NumMatricula>9999ZZZ</NumMatricula>");
    Disparar(ventana->Accion(u"ImportarDatosXml"_qs), sRuta);
    // The broken file gives 9999ZZZ before the point where it breaks off. The box still holding
    // 1234BCD shows that no value is applied until the whole file has been read.
    EXPECT_EQ(pDoc->GetCasilla(80, 0), QStringLiteral("1234BCD"));
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_TRUE(Mensajes().first().startsWith(QStringLiteral("No se ha importado ningún dato del fichero 620.xml.")))
        << qPrintable(Mensajes().first());
}

// The batch is for generated declarations: of a draft it goes only when
// the user says so, which is asked before the file.
TEST_F(ComandosIntercambio, LaRemesaDeUnBorradorPreguntaAntes)
{
    // One record layout with one field, box 035 under the tag FechaDonacion, is the least a batch
    // needs. Without a layout the command ends with a message before it asks anything, and the
    // questions under test would never come.
    Fila(QStringLiteral("PATIPINFMOD"), {{"CDMODELO", Modelo(QStringLiteral("libMiltra.so")).Clave()},
                                         {"CDREGISTRO", "01"}, {"NUMORDEN", 1}, {"XMLTAG", "Autoliquidacion"}});
    Fila(QStringLiteral("PATIPINFCAS"), {{"CDMODELO", Modelo(QStringLiteral("libMiltra.so")).Clave()},
                                         {"CDREGISTRO", "01"}, {"NUMREG", 1}, {"NUMORDEN", 1}, {"CDCASILLA", "035"},
                                         {"XMLTAG", "FechaDonacion"}});
    CVentanaFormulario* pMarco = Nuevo(QStringLiteral("libMiltra.so"));
    ASSERT_NE(pMarco, nullptr);
    const QString sCodigo = pMarco->Documento()->GetCodDeclar();
    const QString sRuta = Fichero(QStringLiteral("remesa.xml"));

    // Not saved yet: saved first, then the question, answered No: no file
    // is asked for.
    app.Responder({IDYES, IDNO});
    {
        // The queued answers are used in order, Yes to saving and No to the question about the
        // draft. The file answer is set although no dialog is expected: one that did open would be
        // closed and listed in m_aVistos, and not leave the test waiting.
        CContestador contestador(ElegirFichero(sRuta));
        ventana->Accion(u"ExportarRemesa"_qs)->trigger();
        EXPECT_TRUE(contestador.m_aVistos.isEmpty()) << qPrintable(contestador.m_aVistos.join(u'|'));
    }
    EXPECT_FALSE(QFile::exists(sRuta));
    // Two messages: position 0 is the question about saving, position 1 the one about the
    // declaration not being generated.
    ASSERT_EQ(Mensajes().size(), 2);
    EXPECT_TRUE(Mensajes()[1].startsWith(QStringLiteral("La declaración %1 no está generada").arg(sCodigo)));
    // The save agreed to in the first question stands although the second was answered No, so the
    // header row is there.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FUDECLAR WHERE CDDECLAR = ?"), {sCodigo}), QStringLiteral("1"));

    // Answered Yes, the file is asked for after the question.
    app.m_mensajes.clear();
    app.Responder({IDYES});
    // Starts at -1, a count no list can have, so a file dialog that never opened cannot be
    // mistaken for one that opened before any question.
    qsizetype nPreguntasAntes = -1;
    {
        CContestador contestador([&](QDialog* d) {
            // The messages are counted at the moment the file dialog appears: 1 means the draft
            // question had already been asked by then. The dialog is then answered as usual by the
            // shared helper.
            nPreguntasAntes = Mensajes().size();
            ElegirFichero(sRuta)(d);
        });
        ventana->Accion(u"ExportarRemesa"_qs)->trigger();
        EXPECT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("QFileDialog")});
    }
    EXPECT_EQ(nPreguntasAntes, 1);
    ASSERT_TRUE(QFile::exists(sRuta));
    // One message in all: the declaration was saved the first time round, so nothing is asked
    // about saving again.
    EXPECT_EQ(Mensajes().size(), 1);
    QFile remesa(sRuta);
    ASSERT_TRUE(remesa.open(QIODevice::ReadOnly));
    // The match includes the line break and the eight spaces of indentation, so it fixes the
    // layout of the batch file too. The test enters no donation date; the date expected is the
    // current day's, which the new form starts with.
    EXPECT_TRUE(remesa.readAll().contains("<Autoliquidacion>\n        <FechaDonacion>"
                                          + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toLatin1()
                                          + "</FechaDonacion>"));
}

// A new declaration goes out only once saved, which is asked before the
// file: answered No, no file is asked for.
TEST_F(ComandosIntercambio, LaDeclaracionSinGuardarPreguntaAntesDelFichero)
{
    CVentanaFormulario* pMarco = Nuevo(QStringLiteral("libMiltra.so"));
    ASSERT_NE(pMarco, nullptr);
    app.Responder({IDNO});
    {
        // As the command must stop at the question, this answer is expected to go unused. It is
        // there so that an unexpected file dialog would be closed and show up in m_aVistos.
        CContestador contestador(ElegirFichero(Fichero(QStringLiteral("d.xml"))));
        ventana->Accion(u"ExportarDeclaracion"_qs)->trigger();
        EXPECT_TRUE(contestador.m_aVistos.isEmpty()) << qPrintable(contestador.m_aVistos.join(u'|'));
    }
    ASSERT_EQ(Mensajes().size(), 1);
    // The message names the declaration by its code, so the user can tell which of several open
    // forms it is about.
    EXPECT_TRUE(Mensajes().first().startsWith(
        QStringLiteral("La declaración %1 no está guardada").arg(pMarco->Documento()->GetCodDeclar())));
    EXPECT_FALSE(QFile::exists(Fichero(QStringLiteral("d.xml"))));
}

// The administration's offices and notaries, loaded from their file,
// appear in the lists of a new declaration; the load says what it stored.
// The participants window names this command for missing municipalities,
// and the notaries window for missing notaries.
TEST_F(ComandosIntercambio, LasTablasCargadasSalenEnLasListas)
{
    using namespace miltra;
    // Menu texts carry an '&' before their shortcut letter, which the messages do not, so it is
    // removed before comparing.
    const auto sinMarca = [](const QAction* pAccion) { return pAccion->text().remove(u'&'); };
    // The path "menu > command" is put together from the live menus and not written out, so
    // renaming either entry without changing the two messages that send the user there makes this
    // test fail.
    const QString sOrden = sinMarca(ventana->Menu(CVentanaPrincipal::EMenu::Archivo)->menuAction())
                           + QStringLiteral(" > ") + sinMarca(ventana->Accion(u"CargarTablas"_qs));
    for (int nTexto : {int(CMtoIntervDlg::IDS_SIN_MUNICIPIOS), int(IDS_NOTARIOS_SIN_CARGAR)})
        EXPECT_TRUE(CargarTexto(nTexto).contains(sOrden)) << nTexto;
    // The file mixes CRLF line ends, spaces after the tags, an element holding a line break alone,
    // an escaped ampersand, and a notary row with no CDFILTRO at all. The three rows are expected
    // to load regardless.
    const QByteArray contenido = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<PACONCOD> \r\n"
                                 "<Row> \r\n<CDCONCEP>ST</CDCONCEP> \r\n<CDFILTRO>OL</CDFILTRO> \r\n<CDCODIGO>28001</CDCODIGO> \r\n"
                                 "<DEVALOR>OFICINA LIQUIDADORA DE VARDEL</DEVALOR> \r\n<DEOBSERV>\n</DEOBSERV> \r\n</Row> \r\n"
                                 "<Row><CDCONCEP>ST</CDCONCEP><CDFILTRO>OL</CDFILTRO><CDCODIGO>28002</CDCODIGO>"
                                 "<DEVALOR>OFICINA DE ALCORA &amp; MONTES</DEVALOR></Row>\r\n"
                                 "<Row><CDCONCEP>NOT</CDCONCEP><CDCODIGO>7</CDCODIGO><DEVALOR>PÉREZ PÉREZ#JUAN</DEVALOR></Row>\r\n"
                                 "</PACONCOD> \r\n";
    const QString sRuta = Escribir(QStringLiteral("paconcod.xml"), contenido);
    {
        CContestador contestador([&sRuta](QDialog* d) {
            auto* dialogo = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(dialogo, nullptr);
            // The mode has to be ExistingFiles, because the tables can come in several files that
            // the user picks together.
            EXPECT_EQ(dialogo->fileMode(), QFileDialog::ExistingFiles);
            dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(sRuta);
            d->accept();
        });
        ventana->Accion(u"CargarTablas"_qs)->trigger();
        EXPECT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("QFileDialog")});
    }
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_TRUE(Mensajes().first().startsWith(QStringLiteral("PACONCOD: 3 filas (paconcod.xml)")))
        << qPrintable(Mensajes().first());
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PACONCOD WHERE CDCONCEP IN ('ST', 'NOT')")),
              QStringLiteral("3"));
    // NULL in all three rows: two have no DEOBSERV element, and in the first it holds a line break
    // alone, which must count as no value and not as text.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PACONCOD WHERE CDCONCEP IN ('ST', 'NOT') AND DEOBSERV IS NULL")),
              QStringLiteral("3"));

    CVentanaFormulario* pMarco = Nuevo(QStringLiteral("libMiltra.so"));
    ASSERT_NE(pMarco, nullptr);
    CTesalDoc* pDoc = pMarco->Documento();
    // The offices come in order of name and not in the file's order: "OFICINA DE ALCORA" goes
    // before "OFICINA LIQUIDADORA" although 28001 was listed first. The escaped ampersand reads as
    // a plain one.
    EXPECT_EQ(pDoc->GetNomServTerr(), (QStringList{QStringLiteral("OFICINA DE ALCORA & MONTES"),
                                                   QStringLiteral("OFICINA LIQUIDADORA DE VARDEL")}));
    // The codes run parallel to the names, so position 0 is 28002 in this list and its office in
    // the other. Sorting one without the other would file declarations under the wrong office.
    EXPECT_EQ(pDoc->GetCodServTerr(), (QStringList{QStringLiteral("28002"), QStringLiteral("28001")}));
    auto* pPagina = dynamic_cast<CMiltraP1View*>(pDoc->GetVistaActual());
    ASSERT_NE(pPagina, nullptr);
    QTest::mouseClick(pPagina->Control<QAbstractButton>(IDC_CASILLA289), Qt::LeftButton);
    {
        // The notary is looked for by surname, then the first result is taken: row 0 of the grid
        // is its headings, so row 1 is the first notary found.
        CContestador contestador([](QDialog* d) {
            const auto control = [d](int nId) { return d->findChild<QWidget*>(QString::number(nId)); };
            qobject_cast<QLineEdit*>(control(CNotariosDlg::IDC_APELLIDOS))->setText(QStringLiteral("PÉREZ"));
            qobject_cast<QAbstractButton*>(control(CNotariosDlg::IDC_BUSCAR))->click();
            qobject_cast<CListaGrid*>(control(CNotariosDlg::IDC_GRID))->SetRow(1);
            qobject_cast<QAbstractButton*>(control(CNotariosDlg::IDC_ACEPTAR))->click();
        });
        QTest::mouseClick(pPagina->Control<QAbstractButton>(IDC_NOTARIO), Qt::LeftButton);
        EXPECT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("CNotariosDlg")});
    }
    // The stored "PÉREZ PÉREZ#JUAN" is split at the '#': the surnames go to box 300 and the first
    // name to box 422.
    EXPECT_EQ(pPagina->Control<QLineEdit>(IDC_CASILLA300)->text(), QStringLiteral("PÉREZ PÉREZ"));
    EXPECT_EQ(pPagina->Control<QLineEdit>(IDC_CASILLA422)->text(), QStringLiteral("JUAN"));
}

// "Abrir..." lists each declaration with its taxpayer: the NIF, and the
// name as the user reads it.
TEST_F(ComandosIntercambio, AbrirMuestraElSujetoPasivoDeCadaDeclaracion)
{
    std::unique_ptr<CTesalDoc> pDoc = Nueva(Modelo(QStringLiteral("libMiltra.so")));
    ASSERT_TRUE(pDoc && pDoc->SalvarDatos());
    const QString sCodigo = pDoc->GetCodDeclar();
    // The taxpayer has order number 2 and the donor 1, so the list must choose by role. Taking the
    // first participant would show the donor.
    Fila(QStringLiteral("PAINTERVIN"), {{"CDINTERVIN", "000000002"}, {"CDDECLAR", sCodigo}, {"CDROL", CONST_ROL_SUJETO_PASIVO},
                                        {"DENIF", "12345678Z"}, {"DENOMBRE", "GARCÍA#LÓPEZ#ANA"}, {"NUMORDEN", 2}});
    Fila(QStringLiteral("PAINTERVIN"), {{"CDINTERVIN", "000000003"}, {"CDDECLAR", sCodigo}, {"CDROL", CONST_ROL_DONANTE},
                                        {"DENIF", "87654321X"}, {"DENOMBRE", "GARCÍA#RUIZ#LUIS"}, {"NUMORDEN", 1}});
    // A second declaration with no participants at all, to see that it is still listed and not
    // dropped for want of a taxpayer.
    std::unique_ptr<CTesalDoc> pSinNadie = Nueva(Modelo(QStringLiteral("libMiltra.so")));
    ASSERT_TRUE(pSinNadie && pSinNadie->SalvarDatos());

    Abrir(sCodigo, [&](CAbrirDeclaracionDlg& d) {
        using D = CAbrirDeclaracionDlg;
        const CListaGrid& lista = d.Lista();
        // Row 0 carries the headings, which is why the loop that gathers the declarations starts
        // at 1.
        EXPECT_EQ(lista.GetTextMatrix(0, D::COL_NIF), QStringLiteral("NIF"));
        EXPECT_EQ(lista.GetTextMatrix(0, D::COL_NOMBRE), QStringLiteral("Sujeto pasivo"));
        QStringList aFilas;
        for (int r = 1; r < lista.GetRows(); ++r)
            aFilas << QStringList{lista.GetTextMatrix(r, D::COL_CODIGO), lista.GetTextMatrix(r, D::COL_NIF),
                                  lista.GetTextMatrix(r, D::COL_NOMBRE), lista.GetTextMatrix(r, D::COL_ORIGEN)}
                          .join(u'|');
        // Both lists are sorted before they are compared, as the order in the window is not what
        // is tested here.
        aFilas.sort();
        // The four columns are code, NIF, name and origin. For these drafts the origin is empty,
        // hence the trailing bar; the declaration without a taxpayer is its code and three bars.
        QStringList aEsperadas{sCodigo + QStringLiteral("|12345678Z|GARCÍA LÓPEZ ANA|"),
                               pSinNadie->GetCodDeclar() + QStringLiteral("|||")};
        aEsperadas.sort();
        EXPECT_EQ(aFilas, aEsperadas);
        d.reject();
    });
}

// A 651 with participants, goods, debts, reductions, documents and files,
// opened with "Abrir como copia": a new draft under a new temporary code
// with the same boxes and a copy of every row. Saved and closed, the copy
// is removed with "Eliminar" after the question: the original is as it
// was, no row of the copy is left, and the original, opened and saved
// again, keeps every row.
TEST_F(ComandosIntercambio, DeclaracionDe651AbiertaComoCopiaYLaCopiaEliminada)
{
    CVentanaFormulario* pMarco = Donacion651();
    ASSERT_NE(pMarco, nullptr);
    CTesalDoc* pDoc = pMarco->Documento();
    const QString sCodigo = pDoc->GetCodDeclar();
    // One row in each kind of table that a declaration can fill: urban, rural and other goods,
    // charges, reductions, documents and files. A table that the copy or the deletion overlooks
    // then shows up in the comparisons below.
    Fila(QStringLiteral("FUBIEURB"), {{"CDDECLAR", sCodigo}, {"NUMORDEN", 1}, {"DEVALDEC", 100000.0}, {"DEREFCAT", "REF"}});
    Fila(QStringLiteral("FUBIERUS"), {{"CDDECLAR", sCodigo}, {"NUMORDEN", 1}, {"DEVALDEC", 30000.0}});
    Fila(QStringLiteral("FUBIEOTR"), {{"CDDECLAR", sCodigo}, {"NUMORDEN", 1}, {"DEVAREAL", 20000.0},
                                      {"DESCRIPC", "METÁLICO"}, {"CDMETAL", "S"}, {"NUMUNID", 1}});
    Fila(QStringLiteral("FUBIECARG"), {{"CDDECLAR", sCodigo}, {"NUMORDEN", 1}, {"IMPORTE", 2000.0}, {"DESCRIPC", "DEUDA"}});
    Fila(QStringLiteral("FUBIEMRE"), {{"CDDECLAR", sCodigo}, {"NUMORDEN", 1}, {"DEDESC", "01"}, {"DEIMPORTE", 500.0}});
    Fila(QStringLiteral("FUDOCUMENTOS"), {{"CDDECLAR", sCodigo}, {"NUMORDEN", 1}, {"CDMODELO", "651"}, {"TIPO", "ESC"},
                                          {"DESCRIPCION", "Escritura de donación"}, {"IMPORTE", 1234.5}});
    Fila(QStringLiteral("FUFICHEROS"), {{"CDDECLAR", sCodigo}, {"NUMORDEN", 1}, {"FICHERO", "/tmp/escritura.pdf"}});
    // The annexes follow the goods rows, as they do after the goods windows.
    pDoc->CargarTablasAuxiliares();
    ventana->Accion(u"Guardar"_qs)->trigger();
    // Two snapshots of the same rows. The full one holds as long as nobody saves the original
    // again; the one without FEGRABA and FETIMESTAMP serves after it has been saved, when those
    // times have moved on.
    const QMap<QString, QStringList> original = FilasDeclaracion(sCodigo);
    const QStringList aTiempos{QStringLiteral("FEGRABA"), QStringLiteral("FETIMESTAMP")};
    const QMap<QString, QStringList> originalSinTiempos = FilasDeclaracion(sCodigo, aTiempos);
    // The snapshot must include each of these tables. Otherwise two maps both lacking one would
    // compare equal and hide a table that was never saved or copied.
    for (const char* szTabla : {"FUDECLAR", "FUESTRUDE", "FUDETADE", "PAINTERVIN", "FUBIEURB", "FUBIERUS", "FUBIEOTR",
                                "FUBIECARG", "FUBIEMRE", "FUDOCUMENTOS", "FUFICHEROS"})
        EXPECT_TRUE(original.contains(QString::fromLatin1(szTabla))) << szTabla;
    const QList<int> aCasillas{0, 1, 2, 17, 35, 291, 292, 293, 67};
    QStringList aValores;
    for (int n : aCasillas)
        aValores << pDoc->GetCasilla(n, 0);
    ASSERT_TRUE(CerrarVentana(pMarco));

    // The window ends with the copy open, so the new form is simply the active window afterwards.
    Abrir(sCodigo, [](CAbrirDeclaracionDlg& d) { Pulsar(d, CAbrirDeclaracionDlg::IDC_ABRIR_COPIA); });
    CVentanaFormulario* pCopia = ventana->VentanaActiva();
    ASSERT_NE(pCopia, nullptr) << qPrintable(Mensajes().join(u'|'));
    CTesalDoc* pDocCopia = pCopia->Documento();
    const QString sCopia = pDocCopia->GetCodDeclar();
    EXPECT_NE(sCopia, sCodigo);
    // A code ending in T is a temporary one. Its official code comes when the declaration is
    // generated.
    EXPECT_TRUE(sCopia.endsWith(u'T'));
    // The copy counts as new until it is saved, even though its boxes are already filled.
    EXPECT_TRUE(pDocCopia->EsNuevo());
    EXPECT_TRUE(pDocCopia->EsModoEdicion());
    EXPECT_EQ(pDocCopia->GetEstado(), CONST_ESTADO_0);
    for (qsizetype i = 0; i < aCasillas.size(); ++i)
        EXPECT_EQ(pDocCopia->GetCasilla(aCasillas[i], 0), aValores[i]) << aCasillas[i];
    ventana->Accion(u"Guardar"_qs)->trigger();
    // Every row again under the copy's code; participants take codes of
    // their own, and the header its own times.
    const QStringList aPropias{QStringLiteral("CDINTERVIN"), QStringLiteral("FEGRABA"), QStringLiteral("FETIMESTAMP")};
    // Compared after the copy has been saved, so that its own rows are complete. Beyond the
    // columns named in aPropias, nothing may differ between the two.
    EXPECT_EQ(FilasDeclaracion(sCopia, aPropias), FilasDeclaracion(sCodigo, aPropias));
    ASSERT_TRUE(CerrarVentana(pCopia));
    // Copying, saving and closing have to pass without a message, which also leaves the list empty
    // for the count of questions below.
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));

    // Removed, after the one question of a draft.
    Abrir(sCopia, [&](CAbrirDeclaracionDlg& d) {
        // The number includes the row of headings. It does no harm, since the count before and the
        // count after both include it.
        const int nFilas = d.Lista().GetRows();
        Pulsar(d, CAbrirDeclaracionDlg::IDC_ELIMINAR);
        EXPECT_EQ(d.Lista().GetRows(), nFilas - 1);
        for (int r = 1; r < d.Lista().GetRows(); ++r)
            EXPECT_NE(d.Lista().GetTextMatrix(r, CAbrirDeclaracionDlg::COL_CODIGO), sCopia);
        d.reject();
    });
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(app.m_mensajes[0].texto.startsWith(QStringLiteral("¿Desea eliminar la declaración %1?").arg(sCopia)));
    // MB_DEFBUTTON2 makes No the default button, so a hasty Enter keeps the declaration.
    EXPECT_EQ(app.m_mensajes[0].tipo, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_TRUE(FilasDeclaracion(sCopia).isEmpty());
    // Compared with its times included: neither making the copy nor deleting it may write to the
    // original, not even to its time of saving.
    EXPECT_EQ(FilasDeclaracion(sCodigo), original);

    // The original through the program's own open, saved again.
    ASSERT_NE(ventana->AbrirDeclaracion(sCodigo, Modelo(QStringLiteral("libMiltra.so")).Clave(), CONST_ESTADO_0), nullptr);
    ventana->Accion(u"Guardar"_qs)->trigger();
    // This save may change the two times, so the snapshot without them is the one used.
    EXPECT_EQ(FilasDeclaracion(sCodigo, aTiempos), originalSinTiempos);
}

// "Eliminar" leaves a declaration open in a window where it is; a
// generated one is asked about twice, the second time as the copy of what
// was filed, and a "No" to either question keeps it.
TEST_F(ComandosIntercambio, EliminarUnaGeneradaPreguntaDosVeces)
{
    const QString sModelo = Modelo(QStringLiteral("libMiltra.so")).Clave();
    std::unique_ptr<CTesalDoc> pDoc = Nueva(Modelo(QStringLiteral("libMiltra.so")));
    ASSERT_TRUE(pDoc && pDoc->SalvarDatos());
    const QString sCodigo = pDoc->GetCodDeclar();
    // The loose document is let go first, so that from here on nothing but a window can hold the
    // declaration open.
    pDoc.reset();
    // The questions are asked and answered while the button's handler runs, so when this returns
    // the declaration has been deleted or kept for good and the header count can be read.
    const auto eliminar = [&] {
        Abrir(sCodigo, [](CAbrirDeclaracionDlg& d) {
            Pulsar(d, CAbrirDeclaracionDlg::IDC_ELIMINAR);
            d.reject();
        });
    };
    const auto cabeceras = [&] { return Valor(u"SELECT count(*) FROM FUDECLAR WHERE CDDECLAR = ?"_qs, {sCodigo}); };

    CVentanaFormulario* pMarco = ventana->AbrirDeclaracion(sCodigo, sModelo, CONST_ESTADO_0);
    ASSERT_NE(pMarco, nullptr);
    eliminar();
    // The whole list is compared, so a refusal must be the one thing said: no question about
    // deleting comes before it.
    EXPECT_EQ(Mensajes(), QStringList{u"La declaración %1 está abierta. Ciérrela antes de eliminarla."_qs.arg(sCodigo)});
    EXPECT_EQ(cabeceras(), u"1"_qs);
    // Closed here, because the cases below would otherwise be refused as open and never get to
    // their questions.
    ASSERT_TRUE(CerrarVentana(pMarco));

    // The state is set straight in the database, which makes the declaration count as generated
    // without going through the service that gives official codes.
    Sql(QStringLiteral("UPDATE FUDECLAR SET CDESTADO = ? WHERE CDDECLAR = ?"), {CONST_ESTADO_1, sCodigo});
    // No to the first question ends it after one and the header stays. Yes then No takes two and
    // the header stays. Yes twice takes two and leaves 0 headers. The case that deletes has to
    // come last, since the others need the declaration still there.
    const struct
    {
        std::initializer_list<int> respuestas;
        int nPreguntas;
        const char* szCabeceras;
    } casos[] = {{{IDNO}, 1, "1"}, {{IDYES, IDNO}, 2, "1"}, {{IDYES, IDYES}, 2, "0"}};
    for (const auto& caso : casos) {
        app.m_mensajes.clear();
        app.Responder(caso.respuestas);
        eliminar();
        // An ASSERT, because the next lines read the second message by its position.
        ASSERT_EQ(app.m_mensajes.size(), caso.nPreguntas);
        if (caso.nPreguntas == 2) {
            EXPECT_TRUE(app.m_mensajes[1].texto.contains(u"es la copia de la autoliquidación presentada"_qs))
                << qPrintable(app.m_mensajes[1].texto);
            // The second question carries the warning icon where the plain one for a draft has the
            // question mark; No remains the default in both.
            EXPECT_EQ(app.m_mensajes[1].tipo, unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
        }
        EXPECT_EQ(cabeceras(), QString::fromLatin1(caso.szCabeceras));
    }
}

// A draft listed in the window that another instance of the program
// generates before "Eliminar" is pressed has its rows under its official
// code: "Eliminar" deletes none of them, says why and takes it off the list.
TEST_F(ComandosIntercambio, EliminarUnaQueOtroHaGeneradoLoDiceYNoBorraNada)
{
    std::unique_ptr<CTesalDoc> pDoc = Nueva(Modelo(QStringLiteral("libMiltra.so")));
    ASSERT_TRUE(pDoc && pDoc->SalvarDatos());
    const QString sCodigo = pDoc->GetCodDeclar();
    const QString sOficial = QStringLiteral("6512000000001");
    const QStringList aSinCodigo{QStringLiteral("CDDECLAR")};
    // The rows are taken without CDDECLAR, the one column that changes when the official code
    // replaces the temporary one, so they can be compared with the rows found under the new code.
    const QMap<QString, QStringList> filas = FilasDeclaracion(sCodigo, aSinCodigo);
    Abrir(sCodigo, [&](CAbrirDeclaracionDlg& d) {
        const int nFilas = d.Lista().GetRows();
        // The code changes while the window is open and its list already built. The list therefore
        // still shows the temporary code, under which the tables no longer hold anything, just as
        // if another instance had done it.
        ASSERT_TRUE(pDoc->ActualizarCodDecl(sCodigo, sOficial));
        Pulsar(d, CAbrirDeclaracionDlg::IDC_ELIMINAR);
        EXPECT_EQ(d.Lista().GetRows(), nFilas - 1);
        for (int r = 1; r < d.Lista().GetRows(); ++r)
            EXPECT_NE(d.Lista().GetTextMatrix(r, CAbrirDeclaracionDlg::COL_CODIGO), sCodigo);
        d.reject();
    });
    // The question comes first, as the window cannot know yet; the warning follows once the
    // deletion has found nothing under the listed code.
    ASSERT_EQ(app.m_mensajes.size(), 2) << qPrintable(Mensajes().join(u'|'));
    EXPECT_TRUE(app.m_mensajes[0].texto.startsWith(QStringLiteral("¿Desea eliminar la declaración %1?").arg(sCodigo)));
    EXPECT_EQ(app.m_mensajes[1].texto, TextoHost(IDS_ELIMINAR_NO_GUARDADA).arg(sCodigo));
    EXPECT_EQ(app.m_mensajes[1].tipo, unsigned(MB_OK | MB_ICONWARNING));
    // Found whole under the official code: the deletion neither followed the declaration to its
    // new code nor removed part of it.
    EXPECT_EQ(FilasDeclaracion(sOficial, aSinCodigo), filas);
}

// The file windows open in the user's documents folder, then in the
// folder of the file last chosen (back in the documents folder once that
// folder is gone); they name the kinds of entry and write the sizes and
// dates in the program's Spanish, whatever the system's language, in
// columns wide enough for them.
TEST_F(ComandosIntercambio, LasVentanasDeFicherosAbrenEnDocumentosYHablanEspanol)
{
    const QString sCasa = Fichero(QStringLiteral("casa"));
    const QString sDocumentos = sCasa + QStringLiteral("/Documents");
    // mkpath creates the missing parents too, so this one call makes the home folder, its
    // Documents folder and the Cartas folder that gives the list an entry of the folder kind.
    ASSERT_TRUE(QDir().mkpath(sDocumentos + QStringLiteral("/Cartas")));
    const QString sDatos = sDocumentos + QStringLiteral("/datos.xml");
    {
        // The inner block closes the file, so that its 354 bytes are on disk before its size and
        // date are read.
        QFile datos(sDatos);
        ASSERT_TRUE(datos.open(QIODevice::WriteOnly));
        datos.write(QByteArray(354, 'x'));
    }
    const QString sOtra = Fichero(QStringLiteral("otra"));
    ASSERT_TRUE(QDir().mkpath(sOtra));
    const QString sElegido = sOtra + QStringLiteral("/elegido.xml");
    // Opening for writing creates the file, and the temporary object closes it again at once,
    // leaving it empty. The import will refuse it, yet choosing it must still be remembered as the
    // last folder.
    QFile(sElegido).open(QIODevice::WriteOnly);
    const QByteArray casaAntes = qgetenv("HOME");
    const QLocale idiomaAntes;
    // HOME and the default locale belong to the whole process. The guard is set up before either
    // is changed and also runs when an ASSERT leaves the test early, so the other tests never see
    // these values.
    const auto restaurar = qScopeGuard([&] {
        qputenv("HOME", casaAntes);
        QLocale::setDefault(idiomaAntes);
    });
    qputenv("HOME", QFile::encodeName(sCasa));
    EstablecerEspanol(*QCoreApplication::instance());

    // The folder each window opens in, and how it answers.
    const auto importar = [&](const std::function<void(QFileDialog&)>& responder) {
        // The folder is noted before the answer runs, since the answer may move the window
        // elsewhere or close it. The variable is filled during trigger() and returned afterwards.
        QString sCarpeta;
        CContestador contestador([&](QDialog* d) {
            auto* dialogo = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(dialogo, nullptr);
            sCarpeta = dialogo->directory().absolutePath();
            responder(*dialogo);
        });
        ventana->Accion(u"ImportarDeclaracion"_qs)->trigger();
        EXPECT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("QFileDialog")});
        return sCarpeta;
    };
    const QDateTime modificado = QFileInfo(sDatos).lastModified();
    QMap<QString, QStringList> entradas;
    EXPECT_EQ(importar([&](QFileDialog& d) {
                  const auto* vista = d.findChild<QTreeView*>(QStringLiteral("treeView"));
                  ASSERT_NE(vista, nullptr);
                  const QAbstractItemModel* modelo = vista->model();
                  const auto* delegado = dynamic_cast<const CDelegadoFicheros*>(vista->itemDelegate());
                  ASSERT_NE(delegado, nullptr);
                  // Exactly two entries are waited for, the Cartas folder and datos.xml. Read any
                  // sooner, the list could still be partly filled.
                  EXPECT_TRUE(QTest::qWaitFor([&] { return modelo->rowCount(vista->rootIndex()) == 2; }));
                  for (int r = 0; r < modelo->rowCount(vista->rootIndex()); ++r) {
                      QStringList aColumnas;
                      // Column 0, the name, becomes the key, so the list starts at column 1:
                      // position 0 is the size, 1 the kind and 2 the date. The texts are asked of
                      // the delegate, because that is where they are put into Spanish.
                      for (int c = 1; c < modelo->columnCount(vista->rootIndex()); ++c)
                          aColumnas << delegado->Texto(modelo->index(r, c, vista->rootIndex()));
                      entradas.insert(modelo->index(r, 0, vista->rootIndex()).data().toString(), aColumnas);
                  }
                  EXPECT_EQ(modelo->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tipo"));
                  // Every text of the list shows whole: no column is narrower
                  // than what it writes.
                  const QAbstractItemView& lista = *vista;
                  // Gives the first column narrower than its contents, or 0 when there is none; 0
                  // is free for that because the name column is not looked at. The width needed is
                  // asked through the base class, since QTreeView makes sizeHintForColumn
                  // protected.
                  const auto estrecha = [&] {
                      for (int c = 1; c < modelo->columnCount(vista->rootIndex()); ++c)
                          if (vista->header()->sectionSize(c) < lista.sizeHintForColumn(c))
                              return c;
                      return 0;
                  };
                  // The columns are widened after the entries have arrived, so the check is
                  // repeated until none is too narrow or the wait runs out.
                  EXPECT_TRUE(QTest::qWaitFor([&] { return estrecha() == 0; })) << estrecha();
                  d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(sElegido);
                  static_cast<QDialog&>(d).accept(); // QFileDialog's own accept() is protected
              }),
              sDocumentos);
    // Position 1 is the kind of entry and, in the next two checks, position 0 the size and
    // position 2 the date.
    EXPECT_EQ(entradas.value(QStringLiteral("Cartas")).value(1), QStringLiteral("Carpeta"));
    EXPECT_EQ(entradas.value(QStringLiteral("datos.xml")).value(0), QStringLiteral("354 bytes"));
    // The expected date is written with an explicit Spanish locale and not the default one, so the
    // check does not depend on the language of the system that runs it.
    EXPECT_EQ(entradas.value(QStringLiteral("datos.xml")).value(2),
              QLocale(QLocale::Spanish, QLocale::Spain).toString(modificado, QLocale::ShortFormat));
    EXPECT_FALSE(Mensajes().isEmpty()); // the empty file is no declaration

    // The folder of the chosen file is remembered even though its import was refused. Cancelling
    // this window leaves that memory as it is.
    EXPECT_EQ(importar([](QFileDialog& d) { d.reject(); }), sOtra);
    ASSERT_TRUE(QDir(sOtra).removeRecursively());
    // The remembered folder no longer exists, so the window falls back to the documents folder.
    EXPECT_EQ(importar([](QFileDialog& d) { d.reject(); }), sDocumentos);
}

// The names typed into a file window, each in quotes, all come back, or
// the window refuses them.
TEST_F(ComandosIntercambio, LosNombresTecleadosVuelvenTodos)
{
    const QStringList aFicheros{QStringLiteral("lista1.xml"), QStringLiteral("lista2.xml"), QStringLiteral("lista3.xml"),
                                QStringLiteral("lista4.xml")};
    for (const QString& sNombre : aFicheros)
        Escribir(sNombre, "<PACONCOD/>");
    // One name, then two, up to the four: the window has to read a single quoted name as well as
    // several in a row.
    for (qsizetype n = 1; n <= aFicheros.size(); ++n) {
        const QStringList aNombres = aFicheros.mid(0, n);
        CContestador contestador([&](QDialog* d) {
            auto* dialogo = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(dialogo, nullptr);
            TeclearNombres(*dialogo, carpeta.path(), aNombres);
        });
        QStringList aEsperados;
        for (const QString& sNombre : aNombres)
            aEsperados << Fichero(sNombre);
        QStringList aElegidos = ElegirFicherosAbrir(ventana.get(), QStringLiteral("Ficheros"), QString());
        // The order in which the window returns the files is not part of what is tested. The
        // expected paths are already in order, as the names run from lista1 to lista4.
        aElegidos.sort();
        EXPECT_EQ(aElegidos, aEsperados) << n;
        EXPECT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("QFileDialog")});
    }

    // Files Ctrl+clicked in the list all come back too.
    {
        CContestador contestador([&](QDialog* d) {
            auto* dialogo = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(dialogo, nullptr);
            dialogo->setDirectory(carpeta.path());
            auto* vista = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
            const auto* modelo = qobject_cast<const QFileSystemModel*>(vista->model());
            ASSERT_NE(modelo, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return modelo->rowCount(vista->rootIndex()) >= aFicheros.size(); }));
            // lista1.xml is left unclicked, so a window that returned everything in the folder
            // would not pass.
            for (const QString& sNombre : aFicheros.mid(1)) {
                // The file's row is found by its path, whatever the sorting of the list.
                // visualRect gives viewport coordinates, so the click must go to the viewport and
                // not to the view.
                const QRect celda = vista->visualRect(modelo->index(dialogo->directory().filePath(sNombre)));
                QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::ControlModifier, celda.center());
            }
            // The window's own button is pressed, since the selection in the list, not a typed
            // text, has to decide what comes back.
            dialogo->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Open)->click();
        });
        QStringList aEsperados;
        for (const QString& sNombre : aFicheros.mid(1))
            aEsperados << Fichero(sNombre);
        QStringList aElegidos = ElegirFicherosAbrir(ventana.get(), QStringLiteral("Ficheros"), QString());
        aElegidos.sort();
        EXPECT_EQ(aElegidos, aEsperados);
    }

    // A name typed that is not there is refused with a message, though the
    // list holds the other one selected, as Qt's completion may leave it;
    // the window then cancelled gives nothing back.
    QPointer<QFileDialog> pVentana;
    // This one answer serves two dialogs in turn. The first call gets the file window, remembers
    // it and types the names; the second gets the message box the window raises for the missing
    // file, which is not a QFileDialog and so goes past the branch.
    CContestador contestador([&](QDialog* d) {
        if (auto* dialogo = qobject_cast<QFileDialog*>(d)) {
            pVentana = dialogo;
            TeclearNombres(*dialogo, carpeta.path(), {aFicheros.first(), QStringLiteral("nada.xml")}, [&, dialogo] {
                auto* vista = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
                const auto* modelo = qobject_cast<const QFileSystemModel*>(vista->model());
                ASSERT_NE(modelo, nullptr);
                // The existing file is selected again after the typing, so on Enter the list
                // offers one good name while the text gives two. Returning just the selected one
                // would lose the missing name without a word.
                vista->selectionModel()->select(modelo->index(dialogo->directory().filePath(aFicheros.first())),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            });
            return;
        }
        d->accept();
        // The message box runs inside the file window's handling of Enter, so the cancelling is
        // put off until control is back in the event loop. The QPointer is the timer's context
        // too: should the window be gone by then, nothing is called.
        QTimer::singleShot(0, pVentana, [pVentana] { pVentana->reject(); });
    });
    const QStringList aDevueltos = ElegirFicherosAbrir(ventana.get(), QStringLiteral("Ficheros"), QString());
    EXPECT_TRUE(aDevueltos.isEmpty()) << qPrintable(aDevueltos.join(u'|'));
    // The order matters as well: first the file window, then the message about the missing name.
    EXPECT_EQ(contestador.m_aVistos, (QStringList{QStringLiteral("QFileDialog"), QStringLiteral("QMessageBox")}));
}

// Of two files chosen together, one refused: the message names it with the
// row and the column at fault, and the other file's rows stay.
TEST_F(ComandosIntercambio, UnFicheroRechazadoSeNombraYElOtroQueda)
{
    Escribir(QStringLiteral("notarios.xml"), "<PACONCOD><Row><CDCONCEP>NOT</CDCONCEP><CDCODIGO>7</CDCODIGO>"
                                             "<DEVALOR>PÉREZ PÉREZ#JUAN</DEVALOR></Row></PACONCOD>");
    Escribir(QStringLiteral("fundamentos.xml"), "<PA_FUNDAMENTOS>\n<Row><CDCONCEP>FEX</CDCONCEP><CDCODIGO>1</CDCODIGO>"
                                                "<FEDESDE>2024-12-25</FEDESDE></Row>\n</PA_FUNDAMENTOS>");
    // The table may already hold rows of its own, so the count is noted now and compared at the
    // end in place of an expected zero.
    const QString sFundamentos = Valor(QStringLiteral("SELECT count(*) FROM PA_FUNDAMENTOS"));
    {
        CContestador contestador([&](QDialog* d) {
            auto* dialogo = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(dialogo, nullptr);
            dialogo->setDirectory(carpeta.path());
            // The names have no path, so they are looked up in the folder set just before.
            dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("\"notarios.xml\" \"fundamentos.xml\""));
            d->accept();
        });
        ventana->Accion(u"CargarTablas"_qs)->trigger();
        EXPECT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("QFileDialog")});
    }
    ASSERT_EQ(Mensajes().size(), 1);
    // 2024-12-25 is a real date but not in the order the files use, so it is refused, and the
    // message shows how it should look: 25/12/2024 00:00:00.
    EXPECT_TRUE(Mensajes().first().contains(
        QStringLiteral("No se ha cargado nada del fichero fundamentos.xml:\nLa fila 1 de la tabla PA_FUNDAMENTOS "
                       "(línea 2 del fichero) no se ha guardado: la columna FEDESDE trae «2024-12-25», que no es una "
                       "fecha: las fechas se escriben dd/mm/yyyy hh:mm:ss, como 25/12/2024 00:00:00.")))
        << qPrintable(Mensajes().first());
    EXPECT_TRUE(Mensajes().first().contains(QStringLiteral("PACONCOD: 1 fila (notarios.xml)")))
        << qPrintable(Mensajes().first());
    EXPECT_EQ(Valor(QStringLiteral("SELECT DEVALOR FROM PACONCOD WHERE CDCONCEP = 'NOT'")),
              QStringLiteral("PÉREZ PÉREZ#JUAN"));
    // The count is the one from before the load: the refused file left no row behind, while the
    // notary of the other file was stored.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PA_FUNDAMENTOS")), sFundamentos);
}

// The sample files of the README's lists, loaded as the user does through
// "Cargar tablas de la administración...": the four files typed together
// into the window's name field. Every shipped list stays, and both
// municipality lists; a new form-651 declaration offers the offices, the
// province's municipalities in the participants window, the notary and the
// property types, and its office gives the territorial code.
TEST_F(ComandosIntercambio, LasListasDelReadmeSeCarganYSeOfrecen)
{
    using namespace miltra;
    // The text is read from the README itself, so an example there that stops loading makes this
    // test fail.
    QFile readme(QStringLiteral(README_PLORIN));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString sTexto = QString::fromUtf8(readme.readAll());
    const qsizetype nSeccion = sTexto.indexOf(QStringLiteral("### The lists a form needs"));
    ASSERT_GE(nSeccion, 0);
    // The dot has to match line breaks too, as a block spans many lines. The lazy .*? stops at the
    // first closing fence; a greedy one would run on to the last and join the blocks into one.
    static const QRegularExpression bloque(QStringLiteral("```xml\n(.*?)```"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QStringList aNombres;
    // The search starts at the section's heading, so blocks earlier in the README are not taken.
    // Files are numbered as they are found: the list is empty at the first, which becomes
    // lista1.xml.
    for (auto it = bloque.globalMatch(sTexto, nSeccion); it.hasNext();) {
        aNombres << QStringLiteral("lista%1.xml").arg(aNombres.size() + 1);
        Escribir(aNombres.last(), it.next().captured(1).toUtf8());
    }
    // Exactly four blocks from the heading to the end of the README. One added or removed there
    // has to be reflected in the expected counts below.
    ASSERT_EQ(aNombres.size(), 4);
    // Gives one text with an entry for each list, as concept/filter=rows: "MUN/12=1 MUN/28=2" is
    // one municipality under filter 12 and two under 28. A missing filter reads as '-'. The inner
    // ORDER BY keeps the order steady, so two such texts can be compared.
    const QString sListas = QStringLiteral("SELECT group_concat(l, ' ') FROM (SELECT CDCONCEP || '/' || "
                                           "ifnull(CDFILTRO, '-') || '=' || count(*) AS l FROM PACONCOD GROUP BY "
                                           "CDCONCEP, CDFILTRO ORDER BY CDCONCEP, CDFILTRO)");
    const QString sEnviadas = Valor(sListas);
    // The four files typed together into the window's name field.
    {
        CContestador contestador([&](QDialog* d) {
            auto* dialogo = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(dialogo, nullptr);
            TeclearNombres(*dialogo, carpeta.path(), aNombres);
        });
        ventana->Accion(u"CargarTablas"_qs)->trigger();
        EXPECT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("QFileDialog")});
    }
    ASSERT_EQ(Mensajes().size(), 1);
    // The total is read back from the table, so the check does not depend on how many rows the
    // program ships with.
    EXPECT_TRUE(Mensajes().first().startsWith(QStringLiteral("PACONCOD: 2 filas (lista1.xml)\nPACONCOD: 1 fila "
                                                             "(lista2.xml)\nPACONCOD: 4 filas (lista3.xml)\n"
                                                             "PACONCOD: 4 filas (lista4.xml)\n\n"
                                                             "La tabla PACONCOD tiene ahora %1 filas.")
                                                  .arg(Valor(QStringLiteral("SELECT count(*) FROM PACONCOD")))))
        << qPrintable(Mensajes().first());
    QString sNuevas = Valor(sListas);
    // The new entries are cut out of the text one by one, and what is left must be the text from
    // before the load. They add up to eleven rows, the 2, 1, 4 and 4 of the message. A new list
    // that had mixed with a shipped one would show another count and not be found.
    for (const char* sLista : {"COT/-=2 ", "MUN/12=1 MUN/28=2 ", "NOT/-=1 ", "OL/-=1 ", "ST/-=1 ", "TBI/RUS=1 TBI/URB=2 "}) {
        EXPECT_TRUE(sNuevas.contains(QLatin1String(sLista))) << sLista << " " << qPrintable(sNuevas);
        sNuevas.remove(QLatin1String(sLista));
    }
    EXPECT_EQ(sNuevas, sEnviadas);

    CVentanaFormulario* pMarco = Nuevo(QStringLiteral("libMiltra.so"));
    ASSERT_NE(pMarco, nullptr);
    auto* pDoc = dynamic_cast<CMiltraDoc*>(pMarco->Documento());
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetNomServTerr(), (QStringList{QStringLiteral("OFICINA LIQUIDADORA DE ALCORA DEL MONTE"),
                                                   QStringLiteral("SERVICIO TERRITORIAL DE VARDEL")}));
    // The document's own list takes the property types of both filters together, two urban and one
    // rural; the filtered reading follows.
    EXPECT_EQ(pDoc->m_aDesTipoBien,
              (QStringList{QStringLiteral("VIVIENDA"), QStringLiteral("LOCAL COMERCIAL"),
                           QStringLiteral("RÚSTICA DE SECANO")}));
    // The urban and rural property windows read the types of their filter.
    for (const auto& [sFiltro, aTipos] :
         {std::pair{CONST_URB, QStringList{QStringLiteral("VIVIENDA"), QStringLiteral("LOCAL COMERCIAL")}},
          std::pair{CONST_RUS, QStringList{QStringLiteral("RÚSTICA DE SECANO")}}}) {
        // Fresh lists for each filter, so that the types of the first cannot be carried into the
        // second.
        QStringList aCodigos;
        QStringList aValores;
        ASSERT_TRUE(pDoc->IniConceptosUsandoFiltro(aCodigos, aValores, CONST_TBI, sFiltro, false, false, true,
                                                   QString(), false));
        EXPECT_EQ(aValores, aTipos) << qPrintable(sFiltro);
    }
    // The window is never shown: it is made empty and used for its lookup by code alone, which
    // must find the notary loaded from the README.
    CNotariosDlg notarios{QString(), QString(), QString(), QString()};
    ASSERT_TRUE(notarios.BuscarNotario(QStringLiteral("2801")));
    EXPECT_EQ(notarios.GetNotario(), QStringLiteral("PÉREZ PÉREZ"));
    auto* pPagina = dynamic_cast<CMiltraP1View*>(pDoc->GetVistaActual());
    ASSERT_NE(pPagina, nullptr);
    pPagina->Control<CEditTrans>(IDC_SERV_TERR)->FijarCadena(QStringLiteral("OFICINA LIQUIDADORA DE ALCORA DEL MONTE"));
    ventana->Accion(u"Guardar"_qs)->trigger();
    // The user chose an office by name; the save turns that into the office code in box 0 and the
    // territorial code in box 290.
    EXPECT_EQ(pDoc->GetCasilla(0, 0), QStringLiteral("28002"));
    EXPECT_EQ(pDoc->GetCasilla(290, 0), QStringLiteral("02"));

    // The municipalities each province offers, as the window lists them.
    QMap<QString, QStringList> municipios;
    {
        CContestador participantes([&municipios](QDialog* d) {
            // The window is put into adding a participant first, and the provinces are then chosen
            // as the user would, because the list of municipalities depends on the province.
            Hijo<QAbstractButton>(*d, CMtoIntervDlg::IDC_ALTA)->click();
            for (const QString& sProvincia : {QStringLiteral("VARDEL"), QStringLiteral("CASTELLÓN/CASTELLÓ")}) {
                Elegir(*d, CMtoIntervDlg::IDC_PROVINCIA, sProvincia);
                const auto* pLista = Hijo<QComboBox>(*d, CMtoIntervDlg::IDC_MUNICIPIO);
                // Blank entries are skipped, so the comparison looks at the municipalities alone.
                // The order of the list is kept.
                for (int i = 0; i < pLista->count(); ++i)
                    if (!pLista->itemText(i).isEmpty())
                        municipios[sProvincia] << pLista->itemText(i);
            }
            // Closed with IDCANCEL, as the new participant was opened just to read the lists and
            // is not to be stored.
            d->done(IDCANCEL);
        });
        QTest::mouseClick(pPagina->Control<QAbstractButton>(IDC_INTERV_SUJETO), Qt::LeftButton);
        EXPECT_EQ(participantes.m_aVistos, QStringList{QStringLiteral("CMtoIntervDlg")});
    }
    // VARDEL offers the two municipalities loaded under filter 28, and the other province the
    // single one under 12, so neither shows those of the other.
    EXPECT_EQ(municipios.value(QStringLiteral("VARDEL")),
              (QStringList{QStringLiteral("ALCORA DEL MONTE"), QStringLiteral("VARDEL")}));
    EXPECT_EQ(municipios.value(QStringLiteral("CASTELLÓN/CASTELLÓ")), QStringList{QStringLiteral("BENIFAR")});
    EXPECT_EQ(pDoc->ObtenerCodOficina(QStringLiteral("005")), QStringLiteral("28002"));
    // Still the one message of the load: opening the form, saving it and using the participants
    // window raised no warning about lists not loaded.
    EXPECT_EQ(Mensajes().size(), 1) << qPrintable(Mensajes().join(u'|'));
}

// A value longer than a box holds is refused with its element and box
// named, and the file's other values are taken; the declaration saves,
// and reopens through the program's own open with the rows it saved.
TEST_F(ComandosIntercambio, UnValorMasLargoQueUnaCasillaNoSeImporta)
{
    CVentanaFormulario* pMarco = Nuevo(QStringLiteral("libMiltra.so"));
    ASSERT_NE(pMarco, nullptr);
    CTesalDoc* pDoc = pMarco->Documento();
    const QString sCodigo = pDoc->GetCodDeclar();
    const QString sRuta = Fichero(QStringLiteral("datos.xml"));
    // A first, valid import fills the notary's boxes, so that the later refusals have values to
    // leave untouched.
    Escribir(QStringLiteral("datos.xml"), "<Remesa><DocPublico>S</DocPublico><ApellidoNotario>GÓMEZ</ApellidoNotario>"
                                          "<NombreNotario>LUIS</NombreNotario></Remesa>");
    Disparar(ventana->Accion(u"ImportarDatosXml"_qs), sRuta);
    ASSERT_EQ(pDoc->GetCasilla(300, 0), QStringLiteral("GÓMEZ")) << qPrintable(Mensajes().join(u'|'));

    // The notary's names take what their edits take; the notary's code,
    // whose edit has no limit of its own, what a box holds, counted in
    // characters.
    app.m_mensajes.clear();
    // 300 and 900000 characters both exceed the 80 of their edits. The 256 emoji are one over the
    // 255 of a box, yet each takes two UTF-16 units and four UTF-8 bytes, so reporting 256 shows
    // that characters are counted and not units or bytes. NumProtocolo fits, which makes one value
    // imported.
    Escribir(QStringLiteral("datos.xml"), "<Remesa><ApellidoNotario>" + QByteArray(300, 'A')
                                              + "</ApellidoNotario><NumProtocolo>77</NumProtocolo><NombreNotario>"
                                              + QByteArray(900000, 'N') + "</NombreNotario><CodNotario>"
                                              + QStringLiteral("\U0001F600").repeated(256).toUtf8()
                                              + "</CodNotario></Remesa>");
    Disparar(ventana->Accion(u"ImportarDatosXml"_qs), sRuta);
    ASSERT_EQ(Mensajes().size(), 1);
    // Compared whole, so it also fixes the singular "se ha importado 1 valor" and the order of the
    // refusals, which is that of the elements in the file.
    EXPECT_EQ(Mensajes().first(),
              QStringLiteral("Del fichero datos.xml se ha importado 1 valor en la declaración %1.\n\n"
                             "No se han importado los valores más largos de lo que guarda una casilla:\n"
                             "El elemento ApellidoNotario trae un valor de 300 caracteres, y la casilla 300 guarda "
                             "como mucho 80: no se ha importado.\n"
                             "El elemento NombreNotario trae un valor de 900000 caracteres, y la casilla 422 guarda "
                             "como mucho 80: no se ha importado.\n"
                             "El elemento CodNotario trae un valor de 256 caracteres, y la casilla 416 guarda "
                             "como mucho 255: no se ha importado.")
                  .arg(sCodigo));
    // A refused value leaves its box as it was: neither emptied nor filled with the beginning of
    // the long text.
    EXPECT_EQ(pDoc->GetCasilla(300, 0), QStringLiteral("GÓMEZ"));
    EXPECT_EQ(pDoc->GetCasilla(422, 0), QStringLiteral("LUIS"));
    EXPECT_EQ(pDoc->GetCasilla(302, 0), QStringLiteral("77"));

    app.m_mensajes.clear();
    ventana->Accion(u"Guardar"_qs)->trigger();
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
    const QStringList aGuardadas = Filas(QStringLiteral("FUDETADE"), sCodigo);
    // Box 302 is stored with the one value the second file gave.
    EXPECT_TRUE(aGuardadas.contains(QStringLiteral("CDMODELO=%1|CDCASILLA=302|CDCASREC=000|DEVALOR=77")
                                        .arg(pDoc->GetCodModelo())))
        << qPrintable(aGuardadas.join(u'\n'));
    ASSERT_TRUE(CerrarVentana(pMarco));
    CVentanaFormulario* pReabierta = ventana->AbrirDeclaracion(sCodigo, Modelo(QStringLiteral("libMiltra.so")).Clave(),
                                                               CONST_ESTADO_0);
    ASSERT_NE(pReabierta, nullptr);
    EXPECT_EQ(pReabierta->Documento()->GetCasilla(300, 0), QStringLiteral("GÓMEZ"));
    ventana->Accion(u"Guardar"_qs)->trigger();
    // Compared without the empty boxes, since saving a reopened page writes some boxes without a
    // value that the first save did not.
    EXPECT_EQ(ConValor(Filas(QStringLiteral("FUDETADE"), sCodigo)), ConValor(aGuardadas));
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
}

// A value one character longer than the page's own edit of its box takes
// is refused, naming the box and its limit, and the next "Guardar" stores
// the box as it was; a value as long as the edit takes goes in and is
// stored whole.
TEST_F(ComandosIntercambio, UnValorMasLargoQueSuControlNoSeImporta)
{
    // Each row gives an element, its box and how many characters the edit of that box takes. The
    // limit is tested from both sides: one character over must be refused, exactly the limit must
    // be stored.
    const struct
    {
        const char* sBiblioteca;
        const char* sGrupo; // the element around the value's, or none
        const char* sElemento;
        int nCasilla;
        int nLimite;
    } casos[] = {
        {"libMiltra.so", nullptr, "AnoDonacionAnterior", 307, 4},
        {"libMiltra.so", nullptr, "ApellidoNotario", 300, 80},
        {"libCavrel.so", "Vehiculos", "Bastidor", 60, 21},
        {"libDorsen.so", nullptr, "ApellidoNotario", 39, 80},
    };
    for (const auto& caso : casos) {
        // Names the library and the element in the output of any failure inside the loop, where
        // the line alone would not tell the cases apart.
        SCOPED_TRACE(std::string(caso.sBiblioteca) + " " + caso.sElemento);
        CVentanaFormulario* pMarco = Nuevo(QString::fromLatin1(caso.sBiblioteca));
        ASSERT_NE(pMarco, nullptr);
        const QString sCodigo = pMarco->Documento()->GetCodDeclar();
        app.Responder({IDYES});
        ventana->Accion(u"Guardar"_qs)->trigger();
        const QStringList aGuardadas = Filas(QStringLiteral("FUDETADE"), sCodigo);
        // With no rows at all, the later check that nothing changed would hold without proving
        // anything.
        ASSERT_FALSE(aGuardadas.isEmpty());
        // Imports one value and saves straight away, so the caller can look at the stored rows.
        // The messages are cleared first, which makes the first one afterwards the import's own.
        const auto importar = [&](const QByteArray& valor) {
            app.m_mensajes.clear();
            QByteArray xml = QByteArray("<") + caso.sElemento + '>' + valor + "</" + caso.sElemento + '>';
            // For an element with a group the file reads <Remesa><Vehiculos><Bastidor>...; the
            // others sit directly under Remesa.
            if (caso.sGrupo)
                xml = QByteArray("<") + caso.sGrupo + '>' + xml + "</" + caso.sGrupo + '>';
            Disparar(ventana->Accion(u"ImportarDatosXml"_qs), Escribir(QStringLiteral("datos.xml"), "<Remesa>" + xml + "</Remesa>"));
            ventana->Accion(u"Guardar"_qs)->trigger();
        };
        // "2023" and "20231", "AAA...", as the user would write them.
        const auto valor = [](int nLargo) {
            // For a limit of 4 this gives "20231", five characters, and then "2023". For 21 it
            // gives "20231" followed by sixteen A's, and one more for the value that is too long.
            QByteArray texto = "20231";
            while (texto.size() < nLargo)
                texto += 'A';
            return texto.left(nLargo);
        };

        importar(valor(caso.nLimite + 1));
        ASSERT_FALSE(Mensajes().isEmpty());
        // The message gives an element inside a group with the group before it, as in
        // Vehiculos/Bastidor.
        const QString sElemento = caso.sGrupo ? QStringLiteral("%1/%2").arg(caso.sGrupo, caso.sElemento)
                                              : QString::fromLatin1(caso.sElemento);
        EXPECT_TRUE(Mensajes().first().endsWith(QStringLiteral("El elemento %1 trae un valor de %2 caracteres, y la "
                                                               "casilla %3 guarda como mucho %4: no se ha importado.")
                                                    .arg(sElemento)
                                                    .arg(caso.nLimite + 1)
                                                    .arg(caso.nCasilla)
                                                    .arg(caso.nLimite)))
            << qPrintable(Mensajes().join(u'|'));
        // Compared after the save that follows the refused import: the stored rows are the same,
        // so the box was neither changed nor cut to fit.
        EXPECT_EQ(Filas(QStringLiteral("FUDETADE"), sCodigo), aGuardadas);

        importar(valor(caso.nLimite));
        // The box number is stored with three digits, so 60 is looked for as 060 and 39 as 039.
        // The value has to be there to its last character.
        EXPECT_TRUE(Filas(QStringLiteral("FUDETADE"), sCodigo)
                        .contains(QStringLiteral("CDMODELO=%1|CDCASILLA=%2|CDCASREC=000|DEVALOR=%3")
                                      .arg(pMarco->Documento()->GetCodModelo())
                                      .arg(caso.nCasilla, 3, 10, QLatin1Char('0'))
                                      .arg(QString::fromLatin1(valor(caso.nLimite)))))
            << qPrintable(Filas(QStringLiteral("FUDETADE"), sCodigo).join(u'\n'));
        ASSERT_TRUE(CerrarVentana(pMarco));
    }
}

// A box stored longer than its page's edit takes (by an older program, or
// another one) opens whole and unmodified, and a "Guardar" that did not
// touch it leaves every row as stored.
TEST_F(ComandosIntercambio, UnValorGuardadoMasLargoQueSuControlQuedaComoEsta)
{
    using namespace miltra;
    CVentanaFormulario* pMarco = Nuevo(QStringLiteral("libMiltra.so"));
    ASSERT_NE(pMarco, nullptr);
    const QString sCodigo = pMarco->Documento()->GetCodDeclar();
    const QString sModelo = pMarco->Documento()->GetCodModelo();
    app.Responder({IDYES});
    ventana->Accion(u"Guardar"_qs)->trigger();
    ASSERT_TRUE(CerrarVentana(pMarco));
    // A hundred characters, over the 80 that the import tests show for this box, and two bytes
    // each in UTF-8.
    const QString sApellidos = QStringLiteral("Á").repeated(100);
    // Written past the program, which would refuse the length, and after the window is closed, so
    // no open document can write over it. OR REPLACE is needed because the first save may already
    // have stored a row for this box.
    Sql(QStringLiteral("INSERT OR REPLACE INTO FUDETADE (CDDECLAR, CDMODELO, CDCASILLA, CDCASREC, DEVALOR) "
                       "VALUES (?, ?, '300', '000', ?)"),
        {sCodigo, sModelo, sApellidos});
    const QStringList aGuardadas = Filas(QStringLiteral("FUDETADE"), sCodigo);

    CVentanaFormulario* pAbierta = AbrirDeLaLista(*ventana, sCodigo);
    ASSERT_NE(pAbierta, nullptr);
    auto* pPagina = dynamic_cast<CMiltraP1View*>(pAbierta->Documento()->GetVistaActual());
    ASSERT_NE(pPagina, nullptr);
    // A QLineEdit with a maximum length cuts what setText gives it, so seeing the hundred
    // characters shows that the page does not lose the end of the value when it opens.
    EXPECT_EQ(pPagina->Control<QLineEdit>(IDC_CASILLA300)->text(), sApellidos);
    // Showing a value longer than the edit takes must not count as an edit by the user, or closing
    // the form would ask about changes nobody made.
    EXPECT_FALSE(pAbierta->Documento()->EstaModificado());
    ventana->Accion(u"Guardar"_qs)->trigger();
    const QStringList aTrasGuardar = Filas(QStringLiteral("FUDETADE"), sCodigo);
    // Looked for by its full text before the general comparison, so that a value cut by the save
    // is reported on its own.
    EXPECT_TRUE(aTrasGuardar.contains(
        QStringLiteral("CDMODELO=%1|CDCASILLA=300|CDCASREC=000|DEVALOR=%2").arg(sModelo, sApellidos)));
    EXPECT_EQ(ConValor(aTrasGuardar), ConValor(aGuardadas));
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
}

// "Exportar remesa..." of a model without record layouts says so at once:
// no file is asked for and no question about saving or the draft.
TEST_F(ComandosIntercambio, SinRegistrosDeRemesaNoSePreguntaNada)
{
    CVentanaFormulario* pMarco = Nuevo(QStringLiteral("libMiltra.so"));
    ASSERT_NE(pMarco, nullptr);
    const QString sCodigo = pMarco->Documento()->GetCodDeclar();
    {
        // Rejects whatever opens. None is expected, but one that did would be closed and listed
        // and would not hold up the test.
        CContestador contestador([](QDialog* d) { d->reject(); });
        ventana->Accion(u"ExportarRemesa"_qs)->trigger();
        EXPECT_TRUE(contestador.m_aVistos.isEmpty()) << qPrintable(contestador.m_aVistos.join(u'|'));
    }
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(Mensajes().first(), QStringLiteral("El modelo %1 no tiene registros de remesa en la tabla PATIPINFMOD: "
                                                 "cargue antes las tablas de la administración.")
                                      .arg(pMarco->Documento()->GetCodModelo()));
    // The declaration was never saved and still is not: the command stops before the step that
    // would store it.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FUDECLAR WHERE CDDECLAR = ?"), {sCodigo}), QStringLiteral("0"));
}

namespace {

// The test form in the program's window against a loopback service that
// gives the code and answers the usage record as `sEstadistica`.
struct EstadisticaDeUso : CIntercambioTest, ::testing::WithParamInterface<const char*>
{
    EstadisticaDeUso()
    {
        // The settings are registered by address, not copied here, so the destructor has to
        // withdraw them before the internet member is destroyed.
        CAjustesInternet::EstablecerPrueba(&internet);
        DirigirServiciosAutoliquidacion(bd.db(), servidor.Url(QString()), kMetodo, 5);
        // Switches the trace on; the test reads Traza.log to see whether the refused record left
        // its line.
        Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES ('Traza', 'S')"));
        app.m_strUsuario = QStringLiteral("usuarioWS");
        // One server plays both services, told apart by the end of the address asked for: /censo
        // gets the answer under test, and any other request gets the official code. The parameter
        // is copied into the lambda, which goes on being called long after the constructor.
        servidor.m_responder = [sRespuesta = QString::fromLatin1(GetParam())](const CPeticionHttp& peticion) {
            return peticion.m_destino.endsWith("/censo")
                       ? RespuestaRpc(QStringLiteral("insertarEstadisticas"), sRespuesta)
                       : RespuestaRpc(kMetodo, kCodigoOficial);
        };
        // The test form comes from its own folder and is the one model of this window, so its
        // "Nuevo" action is number 0.
        formas = CCargadorModelos::CargarModelos(QStringLiteral(CARPETA_FORMAS), {QStringLiteral("libFormaPrueba.so")});
        ventana = VentanaConModelos(formas);
    }
    ~EstadisticaDeUso() override
    {
        // The window goes first, while the server and the settings it may still use exist; only
        // then are the settings withdrawn.
        ventana.reset();
        CAjustesInternet::EstablecerPrueba(nullptr);
    }

    static inline const QString kMetodo = QStringLiteral("obtenerCodigo");
    static inline const QString kCodigoOficial = QStringLiteral("6501234567890");
    CServidorHttp servidor;
    CAjustesInternet internet;
    QList<stModeloCargado> formas;
    std::unique_ptr<CVentanaPrincipal> ventana;
};

} // namespace

// A generated self-assessment is counted once with the census service;
// the answer changes nothing for the user, and a refused record leaves a
// trace line.
TEST_P(EstadisticaDeUso, TrasGenerarSeEnviaUnaVez)
{
    // Checked first, since the action with index 0 below belongs to this form and means nothing if
    // it did not load.
    ASSERT_EQ(formas.size(), 1);
    ventana->AccionNuevo(0)->trigger();
    CTesalDoc* pDoc = ventana->DocumentoActivo();
    ASSERT_NE(pDoc, nullptr);
    // The test form's one check: the notes of its second page.
    pDoc->SetCasilla(6, 1, QStringLiteral("Notas"));
    ventana->Accion(u"Generar"_qs)->trigger();
    // Generating has to succeed whether the record was accepted or refused, and it swaps the
    // temporary code for the official one that the service gave.
    ASSERT_EQ(pDoc->GetEstado(), CONST_ESTADO_1) << qPrintable(Mensajes().join(u'|'));
    EXPECT_EQ(pDoc->GetCodDeclar(), kCodigoOficial);
    // No message for either answer: the user is not told when the record is refused.
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));

    QList<CPeticionHttp> censo;
    // The server keeps the requests for both services, so those for the census are picked out
    // before counting. as_const keeps the loop from detaching the shared list.
    for (const CPeticionHttp& p : std::as_const(servidor.m_peticiones))
        if (p.m_destino.endsWith("/censo"))
            censo << p;
    ASSERT_EQ(censo.size(), 1);
    QStringList aCampos;
    // Elements at level 3 are the fields of the record; those at other levels, such as the ones
    // around the call, are left out. The order is compared too.
    for (const CElementoLeido& e : ElementosCuerpo(censo.first().m_cuerpo))
        if (e.m_nNivel == 3)
            aCampos << e.m_strNombre + u'=' + e.m_strTexto;
    EXPECT_EQ(aCampos, (QStringList{QStringLiteral("modAutoLiquida=650"), QStringLiteral("numAutoLiquida=") + kCodigoOficial,
                                    QStringLiteral("usuarioAutoLiquida=usuarioWS")}));

    QFile traza(Fichero(QStringLiteral("Traza.log")));
    // A log that does not exist reads as empty, so the run with "OK" passes whether or not a log
    // was written.
    const QByteArray lineas = traza.open(QIODevice::ReadOnly) ? traza.readAll() : QByteArray();
    // Both sides are true or false: the error line must be there when the answer is not "OK", and
    // must be missing when it is.
    EXPECT_EQ(lineas.contains("\tERR\tCTesalDoc::GuardarEstadistica : "), QByteArray(GetParam()) != "OK")
        << lineas.toStdString();
}

// The whole test runs once for each answer, with a new window, server and settings each time.
INSTANTIATE_TEST_SUITE_P(Respuestas, EstadisticaDeUso, ::testing::Values("OK", "KO"));

// A file of which the form takes nothing (a value longer than its box, a
// name it does not know) leaves a saved declaration unchanged: closing it
// asks nothing. A value given twice is taken once, its first, and the
// message names the element.
TEST_F(ComandosIntercambio, NadaTomadoNoCambiaNadaYUnValorRepetidoSeDice)
{
    // Each value is one character over what its edit takes: 81 against 80 for the surname, 22
    // against 21 for the Bastidor.
    const struct
    {
        const char* szBiblioteca;
        QByteArray largo;
    } casos[] = {
        {"libMiltra.so", "<ApellidoNotario>" + QByteArray(81, 'A') + "</ApellidoNotario>"},
        {"libCavrel.so", "<Vehiculos><Bastidor>" + QByteArray(22, 'B') + "</Bastidor></Vehiculos>"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.szBiblioteca);
        CVentanaFormulario* pMarco = Nuevo(QString::fromLatin1(caso.szBiblioteca));
        ASSERT_NE(pMarco, nullptr);
        CTesalDoc* pDoc = pMarco->Documento();
        app.Responder({IDYES});
        ventana->Accion(u"Guardar"_qs)->trigger();
        // The starting point of the case: if the form counted as modified here, the later check
        // could not show that the import left it alone.
        ASSERT_FALSE(pDoc->EstaModificado());
        app.m_mensajes.clear();
        // The file gives one value too long and one element the form does not know, so there is
        // nothing left to take and the message must count 0.
        Disparar(ventana->Accion(u"ImportarDatosXml"_qs),
                 Escribir(QStringLiteral("datos.xml"), "<Remesa>" + caso.largo + "<Desconocido>x</Desconocido></Remesa>"));
        ASSERT_EQ(Mensajes().size(), 1);
        EXPECT_TRUE(Mensajes().first().startsWith(
            QStringLiteral("Del fichero datos.xml se han importado 0 valores en la declaración %1.").arg(pDoc->GetCodDeclar())))
            << qPrintable(Mensajes().first());
        EXPECT_FALSE(pDoc->EstaModificado());
        EXPECT_TRUE(CerrarVentana(pMarco));
        // Still the import's message alone: closing did not ask whether to save.
        EXPECT_EQ(Mensajes().size(), 1) << qPrintable(Mensajes().join(u'|'));
    }

    CVentanaFormulario* pMarco = Nuevo(QStringLiteral("libMiltra.so"));
    ASSERT_NE(pMarco, nullptr);
    CTesalDoc* pDoc = pMarco->Documento();
    app.m_mensajes.clear();
    Disparar(ventana->Accion(u"ImportarDatosXml"_qs),
             Escribir(QStringLiteral("datos.xml"),
                      "<Remesa><NumProtocolo>4</NumProtocolo><NumProtocolo>5</NumProtocolo></Remesa>"));
    // The values 4 and 5 both name box 302. The first one stays and the second does not replace
    // it.
    EXPECT_EQ(pDoc->GetCasilla(302, 0), QStringLiteral("4"));
    // Counted as one value, not two. The repeated element is named once, under its own heading
    // after a blank line.
    EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("Del fichero datos.xml se ha importado 1 valor en la declaración "
                                                     "%1.\n\nEstos elementos vienen repetidos en el fichero, y de cada "
                                                     "uno se ha importado solo el primer valor:\nNumProtocolo")
                                          .arg(pDoc->GetCodDeclar())});
}
