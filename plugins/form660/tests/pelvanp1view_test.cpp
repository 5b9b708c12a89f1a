// Page 1 of form 660 in a form window over a real declaration: its
// declaration, its boxes, its modes and copies, the calendar of the accrual
// date, the participants dialog, and its printing.
#include "identificacionprueba.h"
#include "impresionprueba.h"
#include "lecturacodigos.h"

#include "foundation/fechasmoneda.h"
#include "view/controles/botonscroll.h"
#include "view/controles/statictrans.h"
#include "view/fuentes.h"

#include <QCalendarWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Pelvan;
using P1 = CPelvanP1View;

namespace {

// Follows values round page 1 in both directions: boxes set on the document reach the controls
// when the page is refreshed or shown again, and controls reach the boxes through SalvarDatos(). A
// test that sets a linked box must therefore reload the page before looking at a control, and save
// before looking at a box. The participants come from the database, changed while their dialog is
// supposedly open. The printing tests take the last step, a PDF whose page 1 is located first and
// then read back as text, fonts and picture, for which the poppler tools must be installed.
class Pagina1 : public CIdentificacionTest
{
protected:
    QDateTimeEdit* Calendario() const { return P1()->Control<QDateTimeEdit>(P1::IDC_FECHA_DEVENGO); }
    QString Texto1(int nId) const { return P1()->Control<QLineEdit>(nId)->text(); }
    // Day, month and year in this order; joined, they must equal boxes 176, 177 and 178 put
    // together.
    QStringList FechaFallecimiento() const
    {
        return {Texto1(P1::IDC_DIA_FALLECIMIENTO), Texto1(P1::IDC_MES_FALLECIMIENTO),
                Texto1(P1::IDC_ANO_FALLECIMIENTO)};
    }
    // The user picks a date in the calendar's drop-down, which closes.
    void ElegirEnCalendario(const QDate& fecha)
    {
        QDateTimeEdit* pCalendario = Calendario();
        pCalendario->setFocus();
        // Qt gives a calendar widget only while the editor's calendarPopup property is on, and
        // null otherwise. Its window() is the drop-down itself.
        QWidget* pDesplegable = pCalendario->calendarWidget()->window();
        pDesplegable->show();
        // Stands for the user's click on a day, with no need to know where that day is drawn. Qt's
        // drop-down takes the date from this signal and closes.
        emit pCalendario->calendarWidget()->clicked(fecha);
        // Lets the events of the closing run before the caller reads messages or dates.
        ProcesarEventos();
        // The offscreen platform gives no window back its activation when a
        // drop-down closes.
        QApplication::setActiveWindow(&area);
    }
    // The user types a date into the calendar and leaves it.
    void TeclearEnCalendario(const QDate& fecha)
    {
        QDateTimeEdit* pCalendario = Calendario();
        pCalendario->setFocus();
        pCalendario->setDate(fecha);
        // The calendar must lose the focus as when the user moves on, since that is when Qt takes
        // the editing as finished. The button serves only as a place for the focus to go.
        P1()->Control(P1::IDC_INTERV_SUJETO)->setFocus();
        ProcesarEventos();
    }

    // The declaration's deceased and four taxpayers, each in a province of
    // its own; a representative.
    void Familia()
    {
        // "#" separates first surname, second surname and name; the page shows "PEREZ GIL JUAN".
        // The representative's "RUIZ##ANA" has an empty second surname and keeps both separators.
        Participante(CONST_ROL_CAUSANTE, "22222222J", "PEREZ#GIL#JUAN", 1,
                     {{"CDPROVIN", "28"}, {"CDMUNICI", "079"}, {"DENOMVIA", "MAYOR"}});
        // Four different provinces, so that a municipality looked up under another person's
        // province would show. The first taxpayer shares province 28 with the deceased but not the
        // municipality, 005 against 079.
        const struct
        {
            const char* sNif;
            const char* sProvincia;
            const char* sMunicipio;
        } hijos[] = {{"11111111H", "28", "005"}, {"33333333P", "45", "168"}, {"44444444A", "08", "019"},
                     {"55555555K", "41", "091"}};
        // Numbers run on through the family: 1 is the deceased, 2 to 5 the taxpayers and 6 the
        // representative.
        int n = 1;
        for (const auto& hijo : hijos)
            SujetoPasivo(hijo.sNif, ++n, "H", "HI",
                         {{"CDPROVIN", hijo.sProvincia}, {"CDMUNICI", hijo.sMunicipio}, {"CDSIGLAS", "CL"}});
        Participante(CONST_ROL_REPRESENTANTE, "66666666Q", "RUIZ##ANA", ++n, {{"CDPROVIN", "45"}, {"CDMUNICI", "168"}});
    }

    // The sheet that prints page 1 in a PDF of the region's copy, counted
    // from 0.
    int ImprimirPagina1(const QString& sPdf)
    {
        // Page 1 need not be the first sheet printed, so each sheet is asked which page it
        // carries. The index found serves for both the PDF's text and its rasterized pictures.
        const int nHojas = ImprimirEjemplaresEnPdf(*P1(), {EJ_ANEXO_ADMINISTRACION}, sPdf);
        for (int k = 0; k < nHojas; ++k)
            if (doc.GetPaginaImpresion(k) == 0)
                return k;
        // This marks the test as failed but does not stop it, so callers must check for -1 before
        // using the result as an index.
        ADD_FAILURE() << "page 1 not printed";
        return -1;
    }
    // What a poppler tool says of one sheet of the PDF.
    static QString Poppler(const char* sHerramienta, const QString& sPdf, int nHoja, const QStringList& opciones = {})
    {
        QProcess proceso;
        // Sheets count from 0 here and from 1 in poppler, so sheet 0 is asked for as "-f 1 -l 1".
        const QString sHoja = QString::number(nHoja + 1);
        // pdftotext writes to a file unless its output is given as "-"; the other tool used here,
        // pdffonts, prints its answer anyway. If the tool is not installed the path is empty,
        // nothing starts and the wait below fails.
        proceso.start(QStandardPaths::findExecutable(QString::fromLatin1(sHerramienta)),
                      opciones + QStringList{"-f", sHoja, "-l", sHoja, sPdf}
                          + (QLatin1String(sHerramienta) == u"pdftotext" ? QStringList{"-"} : QStringList{}));
        EXPECT_TRUE(proceso.waitForFinished(60000)) << sHerramienta;
        return QString::fromUtf8(proceso.readAllStandardOutput());
    }

    // Each test has its own fixture and so its own folder, deleted with it together with the PDFs.
    QTemporaryDir carpeta;
};

// Gives every text box a value of its own, "V53" for box 53, so that two boxes loaded or saved
// crosswise cannot pass for each other.
QString CasillaEnTexto(int nCasilla)
{
    return QStringLiteral("V%1").arg(nCasilla);
}

} // namespace

// ---- The declaration ----------------------------------------------------------------------------

TEST(DeclaracionPagina1, ImprimeSusCientoVeintidosCasillasYCargaLasPersonasEnSuOrden)
{
    // Needs neither window nor database: it checks only the static table that says which control
    // belongs to which box.
    const stPaginaPelvan& pagina = Pelvan::Pagina1();
    // Every box but the calendar's is printed.
    EXPECT_EQ(pagina.impresion.size(), 122);
    EXPECT_EQ(pagina.vinculos.size(), 123);
    // The sizes, 123 links and 122 printed, would also agree if a wrong id stood in for a right
    // one; going link by link rules that out.
    for (const stVinculoPelvan& v : pagina.vinculos)
        EXPECT_EQ(pagina.impresion.contains(v.nId), v.nId != P1::IDC_FECHA_DEVENGO) << v.nCasilla;
    // The taxpayers first, then the deceased, the document, the date of
    // death, the representative, and the accrual date last.
    QList<int> orden;
    // Turns each box into its position among the links. A box that is not there counts as 123, one
    // past the end: that breaks the ascending order or, for box 0, the check that the last
    // position is 122.
    for (int nCasilla : {87, 53, 29, 168, 171, 176, 17, 179, 0})
        orden << int(std::find_if(pagina.vinculos.cbegin(), pagina.vinculos.cend(),
                                  [&](const stVinculoPelvan& v) { return v.nCasilla == nCasilla; })
                     - pagina.vinculos.cbegin());
    EXPECT_TRUE(std::is_sorted(orden.cbegin(), orden.cend()));
    EXPECT_EQ(orden.last(), pagina.vinculos.size() - 1);
    // The document keeps these, or the actions write them.
    for (int nCasilla : {90, 184, 185, 187, 188, 9999})
        EXPECT_TRUE(std::none_of(pagina.vinculos.cbegin(), pagina.vinculos.cend(),
                                 [&](const stVinculoPelvan& v) { return v.nCasilla == nCasilla; }))
            << nCasilla;
}

// ---- Boxes ----------------------------------------------------------------------------------------

TEST_F(Pagina1, CargarYSalvarDejanCadaCasillaComoEstabaYLaOficinaDelMunicipioDelCausante)
{
    // What each box should hold after loading and saving, gathered while the boxes are filled.
    QMap<int, QString> esperado;
    int i = 0;
    for (const stVinculoPelvan& v : Pelvan::Pagina1().vinculos) {
        QString sValor;
        switch (v.forma) {
        // The counter moves only on marks, so they take "S", "N" and empty in turn and the fourth
        // is "S" again.
        case stVinculoPelvan::Marca:
            sValor = QStringList{"S", "N", ""}.at(i++ % 3);
            break;
        case stVinculoPelvan::Provincia:
            // Province and municipality have to be a real pair for a name to be found: boxes 27
            // and 26, the deceased's, get 28 and 079, and the others 45 and 168.
            sValor = v.nCasilla == 27 ? QStringLiteral("28") : QStringLiteral("45");
            break;
        case stVinculoPelvan::Municipio:
            sValor = v.nCasilla == 26 ? QStringLiteral("079") : QStringLiteral("168");
            break;
        case stVinculoPelvan::Codigo:
            sValor = QStringLiteral("HI");
            break;
        case stVinculoPelvan::Fecha:
            sValor = QStringLiteral("15/06/2024");
            break;
        case stVinculoPelvan::Texto:
            sValor = CasillaEnTexto(v.nCasilla);
            break;
        }
        doc.SetCasilla(v.nCasilla, 0, sValor);
        // The one value that does not come back as it went in: a mark loaded empty is an unticked
        // control, and that is saved as "N".
        esperado[v.nCasilla] = v.forma == stVinculoPelvan::Marca && sValor.isEmpty() ? QStringLiteral("N") : sValor;
    }
    // These boxes have no control on the page. 9999 and 185 must survive the round trip, 184 is
    // written from the document's member, and the "VIEJA" in 90 must give way to the deceased's
    // office.
    for (const auto& [nCasilla, sValor] : std::initializer_list<std::pair<int, const char*>>{
             {9999, "20/06/2024"}, {184, "N123"}, {185, "S"}, {90, "VIEJA"}})
        doc.SetCasilla(nCasilla, 0, QString::fromLatin1(sValor));
    doc.RefrescarPagina();

    EXPECT_EQ(Texto1(9407), "HIJO");
    EXPECT_EQ(Texto1(9346), "VARDEL");
    EXPECT_EQ(Texto1(9347), "MADRID");
    EXPECT_EQ(Texto1(9322), "TOLEDO");
    EXPECT_EQ(Texto1(9323), "TOLEDO");
    EXPECT_EQ(Calendario()->date(), QDate(2024, 6, 15));
    // Already replaced by loading alone, before any save: municipality 079 gives office "L079".
    EXPECT_EQ(Casilla(90), "L079");
    EXPECT_EQ(doc.m_sCodNotario, "N123");
    EXPECT_EQ(doc.m_sProtocoloBis, "S");

    // Differs from the "N123" loaded, so the save shows that box 184 is written from this member
    // and not left as it was.
    doc.m_sCodNotario = QStringLiteral("N999");
    ASSERT_TRUE(P1()->SalvarDatos());
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        EXPECT_EQ(Casilla(it.key()), it.value()) << it.key();
    EXPECT_EQ(Casilla(9999), "20/06/2024");
    EXPECT_EQ(Casilla(184), "N999");
    EXPECT_EQ(Casilla(185), "S");
}

TEST_F(Pagina1, LaOficinaLiquidadoraSoloSeEscribeEnUnaDeclaracionQueSeEdita)
{

    // Two conditions must both hold for box 90 to be written: the declaration is being edited and
    // the deceased has a municipality. The last two rows differ only in state, "1" and "0", and
    // both keep "VIEJA", so it is the editing mode that decides.
    const struct
    {
        bool bEdicion;
        const char* sEstado;
        const char* sMunicipio;
        const char* sOficina;
    } casos[] = {{true, "0", "079", "L079"}, {true, "0", "", "VIEJA"}, {false, "1", "079", "VIEJA"},
                 {false, "0", "079", "VIEJA"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.bEdicion << caso.sEstado << caso.sMunicipio);
        doc.FijarEdicion(caso.bEdicion);
        doc.FijarEstado(QString::fromLatin1(caso.sEstado));
        // The modified flag is cleared last in the callback, after the boxes are set, so that
        // anything it says afterwards comes from showing the page. Only the first row may raise
        // it.
        MostrarDeNuevo(0, [&] {
            doc.SetCasilla(26, 0, QString::fromLatin1(caso.sMunicipio));
            doc.SetCasilla(90, 0, QStringLiteral("VIEJA"));
            doc.FijarModificado(false);
        });
        EXPECT_EQ(Casilla(90), caso.sOficina);
        // Only showing a declaration it may not change changes nothing.
        EXPECT_EQ(doc.Modificado(), caso.bEdicion && *caso.sMunicipio);
    }
}

// ---- Modes and copies -----------------------------------------------------------------------------

TEST_F(Pagina1, SoloLaPrimeraPagina1OfreceCalendarioBotonesYMarcasDelCausante)
{
    // The third case shows copy 1, which does not exist until a second page 1 is added.
    doc.AnadirPagina(kPagina1);
    // Controls that belong to the first copy alone; a further copy has all of them disabled, even
    // with the declaration in edition.
    const QList<int> propias = {P1::IDC_FECHA_DEVENGO, P1::IDC_INTERV_CAUSANTE, P1::IDC_INTERV_SUJETO,
                                P1::IDC_INTERV_REPRESENTANTE, P1::IDC_TESTAMENTO_SI, P1::IDC_TESTAMENTO_NO,
                                P1::IDC_PRIVADO, P1::IDC_PUBLICO};
    const QList<int> ayudas = {P1::IDC_AYUDA_CAUSANTE, P1::IDC_AYUDA_SUJETO, P1::IDC_AYUDA_REPRESENTANTE};
    // The notary and protocol buttons need three things at once: edition, the first copy and a
    // public document. Each row after the second takes one away, and the first lacks only the
    // public document. The help buttons stay enabled throughout.
    const struct
    {
        bool bEdicion;
        int nCopia;
        bool bPublico;
        QList<int> habilitados;
        QList<int> inhabilitados;
    } casos[] = {
        {true, 0, false, propias + ayudas, {P1::IDC_NOTARIO, P1::IDC_PROTOCOLO}},
        {true, 0, true, propias + ayudas + QList<int>{P1::IDC_NOTARIO, P1::IDC_PROTOCOLO}, {}},
        {true, 1, true, ayudas, propias + QList<int>{P1::IDC_NOTARIO, P1::IDC_PROTOCOLO}},
        // Read-only, the participants can still be seen.
        {false, 0, true,
         ayudas + QList<int>{P1::IDC_INTERV_CAUSANTE, P1::IDC_INTERV_SUJETO, P1::IDC_INTERV_REPRESENTANTE},
         {P1::IDC_FECHA_DEVENGO, P1::IDC_TESTAMENTO_SI, P1::IDC_PUBLICO, P1::IDC_NOTARIO, P1::IDC_PROTOCOLO,
          P1::IDC_NOTARIO_APELLIDOS}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.bEdicion << " " << caso.nCopia << " " << caso.bPublico);
        doc.FijarEdicion(caso.bEdicion);
        MostrarDeNuevo(caso.nCopia, [&] {
            // Box 175 is set on the copy about to be shown, since each copy has boxes of its own.
            doc.SetCasilla(175, caso.nCopia, caso.bPublico ? QStringLiteral("S") : QStringLiteral("N"));
        });
        for (int nId : caso.habilitados)
            EXPECT_TRUE(Habilitado(caso.nCopia, nId)) << nId;
        for (int nId : caso.inhabilitados)
            EXPECT_FALSE(Habilitado(caso.nCopia, nId)) << nId;
    }
}

TEST_F(Pagina1, LosBotonesLlevanSusDibujosYSusTextosDeAyuda)
{
    // Tooltips come from this table, by model and box number. Box 87 belongs to control 9284,
    // while 184, with no control linked to it, gives its text to the notary button.
    for (const auto& [nCasilla, sAyuda] : std::initializer_list<std::pair<int, const char*>>{
             {87, "NIF del primer sujeto pasivo"}, {184, "Elija el notario"}, {0, "Fecha de devengo"}})
        bd.Fila(QStringLiteral("PADETAMO"), {"CDMODELO", "CDCASILLA", "DEAYUDA"},
                {QStringLiteral("A65A1"), QString::number(nCasilla), QString::fromUtf8(sAyuda)});
    // The order matters: rows first, then this call to take them in, then the page shown again so
    // that its controls receive the texts.
    doc.IniAyudas();
    MostrarDeNuevo(0);
    const auto* pInterv = P1()->Control<CScrollBitmapButton>(P1::IDC_INTERV_SUJETO);
    EXPECT_EQ(pInterv->toolTip(), "Acceso a la ventana de Identificación de Intervinientes");
    EXPECT_EQ(pInterv->size(), ImagenBotonPelvan(IDB_INTERV_ARRIBA).size());
    // Checks that the drawings are really different: two empty pictures would compare equal and
    // fail here.
    EXPECT_NE(ImagenBotonPelvan(IDB_INTERV_ARRIBA).toImage(), ImagenBotonPelvan(IDB_AYUDA_ARRIBA).toImage());
    EXPECT_NE(ImagenBotonPelvan(IDB_INTERV_ARRIBA).toImage(), ImagenBotonPelvan(IDB_INTERV_INHABILITADO).toImage());
    EXPECT_EQ(P1()->Control(9284)->toolTip(), "NIF del primer sujeto pasivo");
    EXPECT_EQ(P1()->Control(P1::IDC_NOTARIO)->toolTip(), "Elija el notario");
    EXPECT_EQ(Calendario()->toolTip(), "Fecha de devengo");
    EXPECT_EQ(P1()->Control(P1::IDC_AYUDA_REPRESENTANTE)->toolTip(), "Acceso a la Ayuda");
    // Every help button opens the identification block of page 1.
    for (int nId : {P1::IDC_AYUDA_CAUSANTE, P1::IDC_AYUDA_SUJETO, P1::IDC_AYUDA_REPRESENTANTE}) {
        const qsizetype n = app.m_mensajes.size();
        P1()->Control<QAbstractButton>(nId)->click();
        // In the tests, opening the help arrives as a message that names the help file. The
        // assertion guards the last() that follows.
        ASSERT_EQ(app.m_mensajes.size(), n + 1) << nId;
        EXPECT_TRUE(app.m_mensajes.last().texto.contains(u"ModA65A1.chm"_qs)) << nId;
    }
}

// ---- Participants ------------------------------------------------------------------------------

TEST_F(Pagina1, UnCambioDeOtroUsuarioAvisaYNoAbreLosIntervinientes)
{
    // The reminder to enter the participants comes before the check on the other user, so both
    // messages appear, in that order, and the dialog does not open in spite of the IDOK prepared.
    OtroUsuarioGuarda();
    CRespuestaDialogo respuesta(IDOK);
    QTest::mouseClick(P1()->Control<QAbstractButton>(P1::IDC_INTERV_CAUSANTE), Qt::LeftButton);
    EXPECT_EQ(respuesta.m_nVeces, 0);
    EXPECT_EQ(Mensajes(), (QStringList{"Introduzca los Datos de todos los Intervinientes de la Sucesión.",
                                       "La declaración ya ha sido modificada por otro usuario. Las modificaciones "
                                       "realizadas no serán guardadas."}));
}

TEST_F(Pagina1, LosIntervinientesConfirmadosLlenanCadaPersonaConSuMunicipioYRehacenLaSucesion)
{
    // No will, and a type of succession the heirs no longer fit.
    P1()->Control<QAbstractButton>(P1::IDC_TESTAMENTO_NO)->setChecked(true);
    doc.m_sTipoSucesion = QStringLiteral("013");
    // Needs no refresh, as box 188 has no control on the page.
    doc.SetCasilla(188, 0, QStringLiteral("06"));
    // Cancelled first, then confirmed. The second round relies on the first having changed
    // nothing: the people's texts still blank, type "013" and case "06".
    const struct
    {
        int nResultado;
        bool bCambia;
    } casos[] = {{IDCANCEL, false}, {IDOK, true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nResultado);
        const qsizetype nMensajes = app.m_mensajes.size();
        // What the user enters in the dialog, confirmed.
        CRespuestaDialogo respuesta(caso.nResultado, [&] {
            if (caso.bCambia)
                Familia();
        });
        QTest::mouseClick(P1()->Control<QAbstractButton>(P1::IDC_INTERV_SUJETO), Qt::LeftButton);
        ASSERT_EQ(respuesta.m_nVeces, 1);
        EXPECT_EQ(respuesta.m_sClase, "CMtoIntervDlg");
        EXPECT_EQ(Mensajes(nMensajes), QStringList{"Introduzca los Datos de todos los Intervinientes de la Sucesión."});
        // Gives the expected text when the dialog was confirmed and an empty one when it was
        // cancelled, so a single list of checks serves both rounds.
        const auto si = [&](const char* sTexto) { return caso.bCambia ? QString::fromUtf8(sTexto) : QString(); };
        // Each taxpayer's municipality is one of its own province.
        EXPECT_EQ(Texto1(9286), si("VARDEL"));
        // Code 005 means this town only within province 28, whose name the page shows as "VARDEL".
        EXPECT_EQ(Texto1(9287), si("ALCALA DE HENARES"));
        EXPECT_EQ(Texto1(9298), si("TOLEDO"));
        EXPECT_EQ(Texto1(9299), si("TOLEDO"));
        EXPECT_EQ(Texto1(9310), si("BARCELONA"));
        EXPECT_EQ(Texto1(9311), si("BARCELONA"));
        EXPECT_EQ(Texto1(9322), si("SEVILLA"));
        EXPECT_EQ(Texto1(9323), si("SEVILLA"));
        EXPECT_EQ(Texto1(9359), si("TOLEDO"));
        EXPECT_EQ(Texto1(9345), si("PEREZ GIL JUAN"));
        // The office follows the deceased's municipality, 079, and none of the taxpayers', which
        // are 005, 168, 019 and 091.
        EXPECT_EQ(Casilla(90), si("L079"));
        // Four children and no spouse: the deceased was a widower.
        EXPECT_EQ(doc.m_sTipoSucesion, caso.bCambia ? "001" : "013");
        EXPECT_EQ(Casilla(188), caso.bCambia ? "01" : "06");
    }
    // The controls show names but the boxes keep codes: "TOLEDO" on the page is saved as "168" for
    // the second taxpayer. The four boxes are listed in the order of the taxpayers.
    ASSERT_TRUE(P1()->SalvarDatos());
    EXPECT_EQ((QStringList{Casilla(86), Casilla(74), Casilla(62), Casilla(50)}),
              (QStringList{"005", "168", "019", "091"}));
}

// With a will the confirmed parties leave the succession to be chosen again
// on page 10; each heir keeps the share annex 10 had for the heir.
TEST_F(Pagina1, LosIntervinientesConfirmadosConTestamentoDejanLaSucesionPorElegir)
{
    // setChecked() emits no clicked(), unlike a user's click, which would empty the type of
    // succession and the shares of annex 10 that this test sets up.
    P1()->Control<QAbstractButton>(P1::IDC_TESTAMENTO_SI)->setChecked(true);
    Familia();
    Intervinientes();
    // Set after the participants are in, so these are the values the confirmed dialog finds and
    // has to undo.
    doc.m_bSucesionTestada = true;
    doc.m_sTipoSucesion = QStringLiteral("006");
    doc.m_bControlReparto = doc.m_bEdicionImportes = true;
    const int n10 = doc.PosPag(Pelvan::kPagina10);
    doc.SetCasilla(1948, n10, QStringLiteral("70"));

    // One heir removed in the dialog: the others keep their shares.
    CRespuestaDialogo respuesta(IDOK, [this] {
        bd.Sql(QStringLiteral("DELETE FROM PAINTERVIN WHERE DENIF = '55555555K'"));
    });
    QTest::mouseClick(P1()->Control<QAbstractButton>(P1::IDC_INTERV_SUJETO), Qt::LeftButton);
    ASSERT_EQ(respuesta.m_nVeces, 1);
    EXPECT_FALSE(doc.m_bSucesionTestada);
    EXPECT_EQ(doc.m_sTipoSucesion, QString());
    EXPECT_FALSE(doc.m_bControlReparto);
    EXPECT_FALSE(doc.m_bEdicionImportes);
    // The heir's NIF is checked beside the share, since "70" in the right box would mean nothing
    // if another heir had moved into that place.
    EXPECT_EQ(Casilla(1950, n10), QStringLiteral("11111111H"));
    EXPECT_EQ(Casilla(1948, n10), QStringLiteral("70"));
}

// ---- The accrual date -------------------------------------------------------------------------

TEST_F(Pagina1, ElCalendarioCompruebaLaFechaYEscribeLaDelFallecimiento)
{
    // Taken once, so every row means the same tomorrow. The refused dates are reckoned from today
    // because any fixed one would in time be past.
    const QDate hoy = QDate::currentDate();
    const QDate anterior(2024, 3, 5);
    // Two outcomes: a date after today is refused and the calendar goes back to the one before,
    // while a date before the model's validity stays and is at most warned about. When several
    // rules fail at once, as in the third row, their lines come in a single message.
    const struct
    {
        const char* sTipo;
        // The year is read out of the reference: "ABC20200000001" stands for 2020, which is
        // earlier than the year of tomorrow's date. With no reference that rule says nothing.
        const char* sReferencia;
        QDate fecha;
        bool bCalendario; // picked in the drop-down rather than typed
        QStringList mensajes;
        QDate queda;
    } casos[] = {
        {"", "", QDate(2024, 7, 9), false, {}, QDate(2024, 7, 9)},
        {"", "", hoy.addDays(1), true, {"- La fecha de devengo no puede ser posterior a la fecha actual.\n"}, anterior},
        {"2", "ABC20200000001", hoy.addDays(1), false,
         {"- La fecha de devengo no puede ser posterior a la fecha actual.\n- El año de la referencia es anterior al "
          "año de la fecha de devengo.\n"},
         anterior},
        // Before the model's validity, told only when the calendar closes.
        {"2", "", QDate(2005, 6, 15), false, {}, QDate(2005, 6, 15)},
        {"2", "", QDate(2005, 6, 15), true,
         {"- La fecha de devengo es anterior al periodo de vigencia del modelo.\n"}, QDate(2005, 6, 15)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.sTipo << " " << caso.fecha.toString().toStdString());
        doc.SetCasilla(8754, 0, QString::fromLatin1(caso.sTipo));
        doc.SetCasilla(91, 0, QString::fromLatin1(caso.sReferencia));
        // Puts the page back on the date in "anterior", so that a refused date has a known one to
        // return to in each round.
        doc.SetCasilla(0, 0, QStringLiteral("05/03/2024"));
        doc.RefrescarPagina();
        const qsizetype nMensajes = app.m_mensajes.size();
        if (caso.bCalendario)
            ElegirEnCalendario(caso.fecha);
        else
            TeclearEnCalendario(caso.fecha);
        EXPECT_EQ(Mensajes(nMensajes), caso.mensajes);
        EXPECT_EQ(Calendario()->date(), caso.queda);
        const QDate q = caso.queda;
        // Day and month are padded to two digits: 9 July 2024 must read "09", "07", "2024".
        EXPECT_EQ(FechaFallecimiento(), (QStringList{QStringLiteral("%1").arg(q.day(), 2, 10, QLatin1Char('0')),
                                                      QStringLiteral("%1").arg(q.month(), 2, 10, QLatin1Char('0')),
                                                      QString::number(q.year())}));
        ASSERT_TRUE(P1()->SalvarDatos());
        EXPECT_EQ(Casilla(0), Time2Str(QDateTime(q, QTime())));
        // Saved, the three boxes joined give for instance "09072024", the same date that box 0
        // holds whole.
        EXPECT_EQ(Casilla(176) + Casilla(177) + Casilla(178), FechaFallecimiento().join(QString()));
    }
}

// ---- Printing ------------------------------------------------------------------------------------

TEST_F(Pagina1, EnBorradorNoHaySimboloNiCodigoDeBarrasNiCodigo)
{
    // The fixture's declaration is still a draft, with no state set here, so the three controls
    // must be hidden or empty on screen before the paper is checked.
    EXPECT_FALSE(P1()->Control(IDC_CODIGO_PDF417)->isVisible());
    EXPECT_FALSE(P1()->Control(P1::IDC_CODIGO_BARRAS)->isVisible());
    EXPECT_TRUE(P1()->Control<CStaticTransBold>(P1::IDC_CODIGO)->text().isEmpty());
    const QString sPdf = carpeta.filePath(QStringLiteral("borrador.pdf"));
    const int k = ImprimirPagina1(sPdf);
    ASSERT_GE(k, 0);
    EXPECT_FALSE(Poppler("pdftotext", sPdf, k).contains(doc.GetCodDeclar()));
    // The symbol is drawn, not written, so the text of the PDF cannot prove its absence; the sheet
    // is turned into a picture and a reader looks for it.
    const QList<QImage> imagenes = RasterizarPdf(sPdf, 300);
    ASSERT_LT(k, imagenes.size());
    EXPECT_FALSE(Leer(imagenes[k], ZXing::BarcodeFormat::PDF417).valida);
}

TEST_F(Pagina1, GeneradaImprimeElCodigoCentradoEnLetraFijaYElSimboloDeLaPagina)
{
    Familia();
    Intervinientes();
    // State "1" is what brings out the symbol, the barcode and the code, but only once the page is
    // shown again.
    doc.FijarEstado(QStringLiteral("1"));
    MostrarDeNuevo(0);
    EXPECT_TRUE(P1()->Control(IDC_CODIGO_PDF417)->isVisible());
    EXPECT_TRUE(P1()->Control(P1::IDC_CODIGO_BARRAS)->isVisible());
    // On page 1 the code goes in IDC_CODIGO, and this other control must stay hidden.
    EXPECT_FALSE(P1()->Control(IDC_CODIGO_DECLARACION)->isVisible());
    EXPECT_EQ(P1()->Control<CStaticTransBold>(P1::IDC_CODIGO)->text(), doc.GetCodDeclar());

    const QString sPdf = carpeta.filePath(QStringLiteral("generada.pdf"));
    const int k = ImprimirPagina1(sPdf);
    ASSERT_GE(k, 0);
    const QList<QImage> imagenes = RasterizarPdf(sPdf, 300);
    ASSERT_LT(k, imagenes.size());
    const Lectura lectura = Leer(imagenes[k], ZXing::BarcodeFormat::PDF417);
    ASSERT_TRUE(lectura.valida);
    // Compared byte by byte, hence the conversion to Latin-1. The NIF check that follows makes
    // sure the two are not equal merely for being empty.
    EXPECT_EQ(lectura.bytes, doc.GenerarCodigoPDF417(0).toLatin1());
    EXPECT_TRUE(lectura.bytes.contains("11111111H"));
    // The people's boxes print too.
    const QString sTexto = Poppler("pdftotext", sPdf, k);
    // One sample of each kind: first and last taxpayer, the deceased's name, a place name and the
    // representative.
    for (const char* sCaja : {"11111111H", "55555555K", "PEREZ GIL JUAN", "SEVILLA", "66666666Q"})
        EXPECT_TRUE(sTexto.contains(QLatin1String(sCaja))) << sCaja;

    // The code under the barcode, centred on its box from its top.
    const QString html = Poppler("pdftotext", sPdf, k, {"-bbox"});
    // Only one sheet was asked for, so the first page element is the right one. Its size is needed
    // to scale the positions of the words.
    const QRegularExpressionMatch hoja =
        QRegularExpression(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re")).match(html);
    ASSERT_TRUE(hoja.hasMatch()) << qPrintable(html);
    // Three of the four edges are captured, left, top and right, as groups 1 to 3. The code is
    // escaped so that none of its characters acts as a pattern.
    const QRegularExpressionMatch codigo =
        QRegularExpression(
            QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">%1</word>)re")
                .arg(QRegularExpression::escape(doc.GetCodDeclar())))
            .match(html);
    ASSERT_TRUE(codigo.hasMatch()) << qPrintable(html);
    // Page units per unit of poppler's output, one factor for each axis. They bring the printed
    // word into the same units as the box it is compared with.
    const double sx = kAnchoPagina / hoja.captured(1).toDouble();
    const double sy = kAltoPagina / hoja.captured(2).toDouble();
    const QRect caja = RectPlantilla(301, 132, 186, 10);
    // The middle of the word, half the sum of its left and right edges, against the middle of the
    // box. A few units are allowed, as QRect works in whole numbers and the word's edges do not.
    EXPECT_NEAR((codigo.captured(1).toDouble() + codigo.captured(3).toDouble()) / 2 * sx, caja.center().x(), 3);
    EXPECT_NEAR(codigo.captured(2).toDouble() * sy, caja.top(), 6);
    EXPECT_TRUE(Poppler("pdffonts", sPdf, k).contains(u"LiberationMono"_qs));
}

TEST_F(Pagina1, LaLeyendaDeLaPagina1SeImprimeMasPequenaQueEnLasDemas)
{
    // At two device pixels a page unit: 14 × 2 × 0,5775, and × 0,805.
    const QFont propia = P1()->GetFontLOPD(QFont(), 2.0, 2.0);
    // The sizes round to the nearest pixel: 14 × 2 × 0.5775 = 16.17 gives 16, and 14 × 2 × 0.805 =
    // 22.54 gives 23.
    const QFont otra = Vista(Pagina(kPagina2A))->GetFontLOPD(QFont(), 2.0, 2.0);
    // The expected font is made by CrearFuente() too, so any adjustment it makes to the size
    // counts on both sides. The direct comparison below then checks that the two pages still
    // differ.
    EXPECT_EQ(propia.pixelSize(), CrearFuente(QStringLiteral("Myriad Web Pro"), 16).pixelSize());
    EXPECT_EQ(otra.pixelSize(), CrearFuente(QStringLiteral("Myriad Web Pro"), 23).pixelSize());
    EXPECT_LT(propia.pixelSize(), otra.pixelSize());
    EXPECT_TRUE(propia.italic());
}
