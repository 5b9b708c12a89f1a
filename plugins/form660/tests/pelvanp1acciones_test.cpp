// What the user does on page 1 of form 660 besides the participants: the
// will and the kind of document, with what they recompute, the notary and
// protocol dialogs, and the jump from an error to the dialog that fixes it.
#include "identificacionprueba.h"
#include "manejoventana.h"

#include "dialogs/filing/notariosdlg.h"
#include "dialogs/filing/numprotocolodlg.h"
#include "view/controles/fecha.h"

#include <QLabel>
#include <QTest>

using namespace Pelvan;
using P1 = CPelvanP1View;

namespace {

// Works page 1 through its own controls, then reads the outcome in three places: the view's texts
// and marks, the document's boxes and members, and the database. The fixture supplies the
// document, the database and the recorder of messages that all of them share. A dialog or question
// blocks the click that opens it, so whatever answers it has to be in place before that click.
// Table tests run all their rounds on one declaration, so a round either puts back what it needs
// or counts on the round before having left it alone.
class AccionesPagina1 : public CIdentificacionTest
{
protected:
    AccionesPagina1()
    {
        // The single text field holds surnames and first name split by "#": "SANZ ROS#LUIS" must
        // reach the page as "SANZ ROS" and "LUIS". The insert names no columns, so its five values
        // have to match the table's columns in number and order.
        bd.db().Execute(QStringLiteral("INSERT INTO PACONCOD VALUES ('NOT', NULL, 'N7', 'SANZ ROS#LUIS', NULL)"));
    }

    // A real press and release, so a disabled button ignores it as it would the user's. This
    // member hides the free function of the same name, which is why the dialog handlers below
    // write ::Pulsar.
    void Pulsar(int nId) { QTest::mouseClick(P1()->Control<QAbstractButton>(nId), Qt::LeftButton); }
    QString Texto1(int nId) const { return P1()->Control<QLineEdit>(nId)->text(); }
    void Escribir1(int nId, const QString& sTexto) { P1()->Control<CEditTrans>(nId)->FijarCadena(sTexto); }
    // Two children, heirs, on annex 1 and annex 10, with a share each.
    void DosHijos()
    {
        SujetoPasivo(QStringLiteral("11111111H"), 1);
        SujetoPasivo(QStringLiteral("33333333P"), 2);
        // The order counts: both heirs must be stored before this call takes them into the
        // document, and the shares are written after it, as the last values page 10 receives.
        Intervinientes();
        doc.SetCasilla(1948, Pagina(kPagina10), QStringLiteral("50,00"));
        doc.SetCasilla(1947, Pagina(kPagina10), QStringLiteral("700,00"));
    }
    // The notary's and protocol's texts of page 1, and box 187.
    QStringList Documento() const
    {
        // Comparisons go by position: surnames, name, protocol year, protocol number, then box
        // 187. A cleared document therefore reads {"", "", "", "", "NO"}.
        return {Texto1(P1::IDC_NOTARIO_APELLIDOS), Texto1(P1::IDC_NOTARIO_NOMBRE), Texto1(P1::IDC_PROTOCOLO_ANO),
                Texto1(P1::IDC_PROTOCOLO_NUMERO), Casilla(187)};
    }
    // A public document with its notary and protocol, as saved.
    void DocumentoPublico()
    {
        // The boxes are set inside the callback so that the page shown again loads them. 174 and
        // 175 are the private and public marks, 168 and 186 the notary's names, 169 and 170 the
        // protocol's year and number, 184 the notary's code and 185 the bis mark.
        MostrarDeNuevo(0, [this] {
            for (const auto& [nCasilla, sValor] : std::initializer_list<std::pair<int, const char*>>{
                     {174, "N"}, {175, "S"}, {168, "SANZ ROS"}, {186, "LUIS"}, {169, "2024"}, {170, "1234"},
                     {184, "N1"}, {185, "S"}, {187, "S"}})
                doc.SetCasilla(nCasilla, 0, QString::fromLatin1(sValor));
        });
    }
};

} // namespace

// ---- Will -------------------------------------------------------------------------------------------

TEST_F(AccionesPagina1, SinTestamentoElTipoDeSucesionDaElCasoDeCalculo)
{
    DosHijos();
    // Box 188 follows the resulting type. Class "1" with "013" and "06" ends at "001" and "01",
    // while class "3" keeps the same "013" and has its empty box filled with "06". Two types may
    // share a case, as "001" and "005" do, and "099" has none, so the "01" that stood there must
    // go.
    const struct
    {
        const char* sClase;   // kind of declaration
        const char* sTipo;    // the succession type before
        // In an ordinary declaration "00" here is what tells that the heirs are abroad: the type
        // before is empty in that row, yet "000" comes out. With "06" or nothing the type becomes
        // "001".
        const char* sCaso188; // box 188 before
        const char* sTipoDespues;
        const char* sCaso;
    } casos[] = {
        // An ordinary declaration asks the heirs: two children, no spouse.
        {"", "", "", "001", "01"},
        {"1", "013", "06", "001", "01"},
        // Heirs abroad keep their type.
        {"", "", "00", "000", "00"},
        // Any other kind keeps the type it has.
        {"3", "013", "", "013", "06"},
        {"3", "000", "", "000", "00"},
        {"3", "005", "", "005", "01"},
        {"3", "002", "", "002", "02"},
        {"3", "099", "01", "099", ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << "«" << caso.sClase << "» " << caso.sTipo);
        doc.SetCasilla(8754, 0, QString::fromLatin1(caso.sClase));
        doc.SetCasilla(188, 0, QString::fromLatin1(caso.sCaso188));
        // "Yes" starts ticked and "no" clear, so one click must turn both round. Were "no" already
        // ticked, the first click would untick it and the expectations of the two clicks would
        // change places.
        doc.SetCasilla(171, 0, QStringLiteral("S"));
        doc.SetCasilla(173, 0, QStringLiteral("N"));
        doc.RefrescarPagina();
        // Set after the refresh, so that loading the page cannot replace these starting values.
        doc.m_bSucesionTestada = true;
        doc.m_sTipoSucesion = QString::fromLatin1(caso.sTipo);
        Pulsar(P1::IDC_TESTAMENTO_NO);
        EXPECT_TRUE(Marcada(P1(), P1::IDC_TESTAMENTO_NO));
        EXPECT_FALSE(Marcada(P1(), P1::IDC_TESTAMENTO_SI));
        EXPECT_FALSE(doc.m_bSucesionTestada);
        EXPECT_EQ(doc.m_sTipoSucesion, caso.sTipoDespues);
        EXPECT_EQ(Casilla(188), caso.sCaso);
        // Ticked off, no type and no case are left.
        Pulsar(P1::IDC_TESTAMENTO_NO);
        EXPECT_EQ(doc.m_sTipoSucesion, "");
        EXPECT_EQ(Casilla(188), "");
    }
}

// Whatever the class, "yes" empties the type and box 188. The shares in boxes 1948 and 1947 depend
// on it: for "" and "1" they are emptied, for "3" the "50,00" and "700,00" stay.
TEST_F(AccionesPagina1, ConTestamentoSeVaciaElTipoConSuCasoYEnLaOrdinariaLaBaseDelAnexo10)
{
    const struct
    {
        const char* sClase;
        bool bLimpia;
    } casos[] = {{"", true}, {"1", true}, {"3", false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sClase);
        // Each round enters the same two heirs again, so the rows of the round before must go
        // first. DosHijos() also writes back the shares that an ordinary round has emptied.
        bd.Sql(QStringLiteral("DELETE FROM PAINTERVIN"));
        DosHijos();
        doc.SetCasilla(8754, 0, QString::fromLatin1(caso.sClase));
        doc.SetCasilla(173, 0, QStringLiteral("S"));
        doc.SetCasilla(188, 0, QStringLiteral("06"));
        doc.RefrescarPagina();
        doc.m_sTipoSucesion = QStringLiteral("013");
        Pulsar(P1::IDC_TESTAMENTO_SI);
        EXPECT_TRUE(Marcada(P1(), P1::IDC_TESTAMENTO_SI));
        EXPECT_FALSE(Marcada(P1(), P1::IDC_TESTAMENTO_NO));
        EXPECT_TRUE(doc.m_bSucesionTestada);
        EXPECT_EQ(doc.m_sTipoSucesion, "");
        EXPECT_EQ(Casilla(188), "");
        EXPECT_EQ(Casilla(1948, Pagina(kPagina10)), caso.bLimpia ? "" : "50,00");
        EXPECT_EQ(Casilla(1947, Pagina(kPagina10)), caso.bLimpia ? "" : "700,00");
        // The page is not saved by the click.
        EXPECT_EQ(Casilla(171), "");
    }
}

// ---- Kind of document ---------------------------------------------------------------------------

TEST_F(AccionesPagina1, UnDocumentoPrivadoQuitaNotarioYProtocoloYPreguntaPorLaReduccionAgraria)
{
    // With no agrarian reduction there is nothing to ask, so the first row's IDYES is not used.
    // With one, IDNO keeps it and IDYES deletes it. The answer touches only the reduction: in all
    // three rounds the document becomes private and loses its notary and protocol.
    const struct
    {
        bool bReduccion;
        int nRespuesta;
        bool bPregunta;
        bool bQueda;
    } casos[] = {{false, IDYES, false, false}, {true, IDNO, true, true}, {true, IDYES, true, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.bReduccion << " " << caso.nRespuesta);
        bd.Sql(QStringLiteral("DELETE FROM FUBIERBF"));
        if (caso.bReduccion)
            Fila("FUBIERBF", 1, {{"DENIFSUJPASIVO", "11111111H"}, {"DEDESC", "05"}, {"DEVALRED", 750.0}, {"CDCLAVE", 1}});
        // The table has just been changed by SQL, without the document, so annex 7 is set up again
        // before the click. Otherwise box 3742 could still show the round before.
        doc.InicializarDatosAnexo7();
        DocumentoPublico();
        // Messages pile up over the rounds; counting from here leaves only those the clicks of
        // this round cause.
        const qsizetype nMensajes = app.m_mensajes.size();
        if (caso.bPregunta)
            app.Responder({caso.nRespuesta});
        Pulsar(P1::IDC_PRIVADO);
        EXPECT_EQ(Mensajes(nMensajes).size(), caso.bPregunta ? 1 : 0);
        if (caso.bPregunta) {
            EXPECT_EQ(app.m_mensajes.last().texto,
                      "Para contrato privado, no pueden existir reducciones por Adquisición de explotación agraria o "
                      "fincas rústicas. ¿Desea eliminarlas ahora?");
            EXPECT_EQ(app.m_mensajes.last().tipo, unsigned(MB_YESNO | MB_ICONQUESTION));
        }
        // The answer has to act on the table and on annex 7 alike: after IDNO one row and a filled
        // box 3742, after IDYES no row and an empty box.
        EXPECT_EQ(bd.Valor(QStringLiteral("SELECT COUNT(*) FROM FUBIERBF")), caso.bQueda ? "1" : "0");
        EXPECT_EQ(Casilla(3742, Pagina(kPagina7)).isEmpty(), !caso.bQueda);
        EXPECT_FALSE(Marcada(P1(), P1::IDC_PUBLICO));
        // Box 187 says "NO" when there is no document, not the "N" found in the mark boxes, so a
        // comparison with "N" would fail.
        EXPECT_EQ(Documento(), (QStringList{"", "", "", "", "NO"}));
        for (int nId : {P1::IDC_NOTARIO, P1::IDC_PROTOCOLO, P1::IDC_NOTARIO_APELLIDOS, P1::IDC_NOTARIO_NOMBRE})
            EXPECT_FALSE(Habilitado(0, nId)) << nId;
        // Saved at once, the notary and the bis mark gone with it.
        EXPECT_EQ(Casilla(174), "S");
        EXPECT_EQ(Casilla(175), "N");
        EXPECT_EQ(Casilla(184), "");
        EXPECT_EQ(Casilla(185), "");
        // Ticked off, nothing is asked.
        Pulsar(P1::IDC_PRIVADO);
        EXPECT_EQ(Casilla(174), "N");
        EXPECT_EQ(Mensajes(nMensajes).size(), caso.bPregunta ? 1 : 0);
    }
}

// Unticking "public" is milder than ticking "private": both empty the four texts and set box 187
// to "NO", but here the notary's code "N1" and the bis mark "S" stay in boxes 184 and 185, where
// the private document clears them.
TEST_F(AccionesPagina1, QuitarElDocumentoPublicoVaciaSusCasillasPeroGuardaElNotarioElegido)
{
    DocumentoPublico();
    Pulsar(P1::IDC_PUBLICO);
    EXPECT_EQ(Documento(), (QStringList{"", "", "", "", "NO"}));
    EXPECT_FALSE(Habilitado(0, P1::IDC_NOTARIO));
    EXPECT_FALSE(Habilitado(0, P1::IDC_PROTOCOLO));
    EXPECT_EQ(Casilla(175), "N");
    EXPECT_EQ(Casilla(184), "N1");
    EXPECT_EQ(Casilla(185), "S");
    for (int nCasilla : {168, 186, 169, 170})
        EXPECT_EQ(Casilla(nCasilla), "") << nCasilla;
    // Ticking it again only enables the two buttons. Box 187 stays at "NO".
    Pulsar(P1::IDC_PUBLICO);
    EXPECT_TRUE(Habilitado(0, P1::IDC_NOTARIO));
    EXPECT_TRUE(Habilitado(0, P1::IDC_PROTOCOLO));
    EXPECT_EQ(Casilla(187), "NO");
}

// ---- Notary and protocol ------------------------------------------------------------------------

TEST_F(AccionesPagina1, ElNotarioElegidoSeMuestraYGuardaSuCodigoYLaBusquedaSeConserva)
{
    DocumentoPublico();
    // Holds what the search field shows each time the dialog opens. Its size also tells the
    // handler which visit this is: 1 picks from the list, 2 asks for a new notary.
    QStringList filtros;
    // Must outlive both clicks, since it answers each opening of the dialog while Pulsar() is
    // still waiting for it to close. m_nVistos counts the openings.
    CContestador<CNotariosDlg> contestador([&](CNotariosDlg& dlg) {
        filtros << ::Texto(dlg, CNotariosDlg::IDC_APELLIDOS);
        // The dialog as form 650's, with its legend on the deed.
        EXPECT_FALSE(Control<QLabel>(dlg, CNotariosDlg::IDC_AVISO_ESCRITURA)->text().isEmpty());
        if (filtros.size() == 1) {
            ::Escribir(dlg, CNotariosDlg::IDC_APELLIDOS, QStringLiteral("SANZ"));
            ::Pulsar(dlg, CNotariosDlg::IDC_BUSCAR);
            Seleccionar(dlg, CNotariosDlg::IDC_GRID, 1);
            ::Pulsar(dlg, CNotariosDlg::IDC_ACEPTAR);
        } else {
            // A notary the list lacks: the user types it.
            ::Pulsar(dlg, CNotariosDlg::IDC_NUEVO);
        }
    });
    // Text already on the page must not become the search: the first filter is expected empty, not
    // "OTRO".
    Escribir1(P1::IDC_NOTARIO_APELLIDOS, QStringLiteral("OTRO"));
    Pulsar(P1::IDC_NOTARIO);
    ASSERT_EQ(contestador.m_nVistos, 1);
    EXPECT_EQ(Texto1(P1::IDC_NOTARIO_APELLIDOS), "SANZ ROS");
    EXPECT_EQ(Texto1(P1::IDC_NOTARIO_NOMBRE), "LUIS");
    // A notary picked from the list cannot be retyped on the page; one entered as new, further
    // down, leaves both name fields open.
    EXPECT_FALSE(Habilitado(0, P1::IDC_NOTARIO_APELLIDOS));
    // The document's member takes the code as soon as the dialog closes; box 184 is looked at once
    // SalvarDatos() has run.
    EXPECT_EQ(doc.m_sCodNotario, "N7");
    ASSERT_TRUE(P1()->SalvarDatos());
    EXPECT_EQ(Casilla(184), "N7");
    EXPECT_EQ(Casilla(168), "SANZ ROS");

    Pulsar(P1::IDC_NOTARIO);
    ASSERT_EQ(contestador.m_nVistos, 2);
    // The second visit finds the "SANZ" typed in the first, so the search outlives the dialog
    // object.
    EXPECT_EQ(filtros, (QStringList{"", "SANZ"}));
    EXPECT_TRUE(doc.m_bNotarioNuevo);
    EXPECT_EQ(Texto1(P1::IDC_NOTARIO_APELLIDOS), "");
    EXPECT_TRUE(Habilitado(0, P1::IDC_NOTARIO_APELLIDOS));
    EXPECT_TRUE(Habilitado(0, P1::IDC_NOTARIO_NOMBRE));
    // The window's focus, once the dialog has gone.
    EXPECT_EQ(P1()->window()->focusWidget(), P1()->Control(P1::IDC_NOTARIO_APELLIDOS));
    // No more than 80 characters are typed.
    QTest::keyClicks(P1()->Control(P1::IDC_NOTARIO_APELLIDOS), QString(85, u'A'));
    EXPECT_EQ(Texto1(P1::IDC_NOTARIO_APELLIDOS).size(), 80);
    // A notary typed by hand has no code, so saving must replace the "N7" in box 184 with nothing.
    ASSERT_TRUE(P1()->SalvarDatos());
    EXPECT_EQ(Casilla(184), "");
}

// The read-only round comes first because nothing is reset in between: it must leave "1234" and
// "S" as they were, and the second round starts from them.
TEST_F(AccionesPagina1, ElProtocoloSoloCambiaLaPaginaEnUnaDeclaracionQueSeEdita)
{
    DocumentoPublico();
    for (bool bEdicion : {false, true}) {
        SCOPED_TRACE(bEdicion);
        doc.FijarEdicion(bEdicion);
        QString sElegida;
        CContestador<CNumProtocoloDlg> contestador([&](CNumProtocoloDlg& dlg) {
            // Read before the handler changes anything. Both rounds expect the "S" that box 185
            // holds at that moment.
            sElegida = dlg.GetFechaSelected();
            auto* pFecha = Control<CDateTimeOptCtrl>(dlg, CNumProtocoloDlg::IDC_FECHA);
            pFecha->MostrarFecha();
            pFecha->SetTime(QDateTime(QDate(2024, 11, 3), QTime()));
            Control<QAbstractButton>(dlg, CNumProtocoloDlg::IDC_BIS)->setChecked(false);
            Control<QLineEdit>(dlg, CNumProtocoloDlg::IDC_NUM_PROTOCOLO)->setText(QStringLiteral("98765"));
            ::Pulsar(dlg, CNumProtocoloDlg::IDC_ACEPTAR);
            // Not left open should "Aceptar" refuse.
            if (dlg.isVisible())
                dlg.reject();
        });
        // Goes by the box and not by the button, which is disabled while the declaration is
        // read-only. The jump opens the dialog in either mode.
        ASSERT_TRUE(P1()->PosicionarEnCasilla(170));
        ASSERT_EQ(contestador.m_nVistos, 1);
        EXPECT_EQ(sElegida, "S");
        // The number and the bis mark tell the rounds apart, "1234" with "S" against "98765" with
        // "N". The year is 2024 on the page and in the date entered, so it reads the same in both.
        EXPECT_EQ(Texto1(P1::IDC_PROTOCOLO_NUMERO), bEdicion ? "98765" : "1234");
        EXPECT_EQ(Texto1(P1::IDC_PROTOCOLO_ANO), bEdicion ? "2024" : "2024");
        // No SalvarDatos() has run yet: the bis mark reaches box 185 when the dialog is accepted.
        // Boxes 170 and 9999 are checked only after the save below.
        EXPECT_EQ(Casilla(185), bEdicion ? "N" : "S");
        EXPECT_EQ(Casilla(187), "S");
        EXPECT_EQ(doc.m_sProtocoloBis, bEdicion ? "N" : "S");
    }
    ASSERT_TRUE(P1()->SalvarDatos());
    EXPECT_EQ(Casilla(170), "98765");
    EXPECT_EQ(Casilla(9999), "03/11/2024");
    EXPECT_EQ(Casilla(185), "N");
}

// ---- From an error to what fixes it --------------------------------------------------------------

TEST_F(AccionesPagina1, LasCasillasDeLasPersonasElNotarioYElProtocoloAbrenSuDialogo)
{
    // Boxes of any person lead to the one participants dialog. Box 184 has no control of its own
    // on the page and still leads to the notary.
    const struct
    {
        int nCasilla;
        const char* sClase;
    } casos[] = {{17, "CMtoIntervDlg"},     {29, "CMtoIntervDlg"},     {87, "CMtoIntervDlg"},
                 {180, "CMtoIntervDlg"},    {168, "CNotariosDlg"},     {184, "CNotariosDlg"},
                 {170, "CNumProtocoloDlg"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nCasilla);
        // Cancelled, so that no case alters the declaration for the next, and made anew in each
        // round so that one opening is the whole count. The jump returns true even though the user
        // cancels.
        CRespuestaDialogo respuesta(IDCANCEL);
        EXPECT_TRUE(doc.IrPaginaCasilla(0, caso.nCasilla));
        EXPECT_EQ(respuesta.m_nVeces, 1);
        EXPECT_EQ(respuesta.m_sClase, caso.sClase);
    }
    // The others focus their control.
    QApplication::setActiveWindow(&area);
    // hasFocus() holds only in the active window, hence the activation first. Box 0 is the accrual
    // date's.
    for (const auto& [nCasilla, nId] : std::initializer_list<std::pair<int, int>>{
             {0, P1::IDC_FECHA_DEVENGO}, {171, P1::IDC_TESTAMENTO_SI}, {174, P1::IDC_PRIVADO}}) {
        EXPECT_TRUE(doc.IrPaginaCasilla(0, nCasilla));
        EXPECT_TRUE(P1()->Control(nId)->hasFocus()) << nCasilla;
    }
    // Box 88 leads nowhere on page 1, and false is how the caller learns it.
    EXPECT_FALSE(doc.IrPaginaCasilla(0, 88));
}

// The other user's save is noticed before the dialog opens: the IDOK waiting here is never used
// and the warning is the only message of the whole test.
TEST_F(AccionesPagina1, UnCambioDeOtroUsuarioNoDejaElegirNotario)
{
    DocumentoPublico();
    OtroUsuarioGuarda();
    CRespuestaDialogo respuesta(IDOK);
    Pulsar(P1::IDC_NOTARIO);
    EXPECT_EQ(respuesta.m_nVeces, 0);
    EXPECT_EQ(Mensajes(), QStringList{"La declaración ya ha sido modificada por otro usuario. Las modificaciones "
                                      "realizadas no serán guardadas."});
}
