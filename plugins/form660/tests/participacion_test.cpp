// The heirs' participation from page 10 of form 660: the succession dialog
// answered as the user answers it, and what the declaration keeps of it.
#include "identificacionprueba.h"
#include "manejoventana.h"

#include "dialogs/filing/sucesiondlg.h"

using namespace Pelvan;
using P10 = CPelvanP10View;

namespace {

const QString kHijo1 = QStringLiteral("11111111H");
const QString kHijo2 = QStringLiteral("33333333P");
// Half as the heirs' portions write it, with 25 decimals. A percentage the document derives from a
// typed share value has seven instead, as in "26,6666667", so the number of decimals tells which
// path produced the figure.
const QString kCincuenta = QStringLiteral("50,") + QString(25, u'0');

class Participacion : public CIdentificacionTest
{
protected:
    // Box 0 of page 0 is the accrual date. Fixing it keeps the tests off the current time, which
    // FechaDevengo returns while that box is empty.
    Participacion() { doc.SetCasilla(0, 0, QStringLiteral("15/06/2024")); }

    int N10() const { return Pagina(kPagina10); }
    // Two children, heirs, with the estate to share and a share each typed
    // by hand.
    void DosHijos()
    {
        // The heirs are written before Intervinientes and Caudal, and the shares last, straight
        // into the boxes. Slot 1 has its value in 1947 and its percentage in 1948, slot 2 in 1937
        // and 1938. The two values add up to the estate, 40.000 + 110.000 = 150.000, but are not
        // halves, so a new sharing out shows at once as 75.000,00.
        SujetoPasivo(kHijo1, 1);
        SujetoPasivo(kHijo2, 2);
        Intervinientes();
        Caudal(150000);
        doc.SetCasilla(1947, N10(), QStringLiteral("40.000,00"));
        doc.SetCasilla(1937, N10(), QStringLiteral("110.000,00"));
    }
    void Sucesion(bool bTestada, const char* sTipo)
    {
        doc.m_bSucesionTestada = bTestada;
        doc.m_sTipoSucesion = QString::fromLatin1(sTipo);
        // Both flags take the answer of one predicate, so a test starts with flags that agree with
        // its succession. Setting only the type would leave those of the previous case in place.
        doc.m_bControlReparto = doc.m_bEdicionImportes = CPelvanDoc::EsSucesionRepartoManual(bTestada, doc.m_sTipoSucesion);
    }
    // Page 10 shown and its button pressed; the dialog answered by
    // `respuesta`. How many dialogs were seen.
    int Participar(const std::function<void(CSucesionDlg&)>& respuesta)
    {
        Mostrar(N10());
        // The answerer has to exist before the handler runs, and its count is read once the
        // handler has returned, so it covers the dialogs of this press alone.
        CContestador<CSucesionDlg> contestador(respuesta);
        P10()->OnBtnParticipacion();
        return contestador.m_nVistos;
    }
    // The case the user clicks, then "Aceptar".
    static std::function<void(CSucesionDlg&)> Elegir(int nBoton)
    {
        return [nBoton](CSucesionDlg& dlg) {
            // Button 0 clicks no case: "Aceptar" then takes whatever case the dialog has settled
            // on by itself.
            if (nBoton)
                Pulsar(dlg, nBoton);
            Pulsar(dlg, CSucesionDlg::IDC_ACEPTAR);
            // "Aceptar" can leave the dialog open, as with a case that does not fit the heirs.
            // Rejecting it then ends the press as a cancel instead of leaving the dialog waiting
            // for an answer.
            if (dlg.isVisible())
                dlg.reject();
        };
    }
    QString Casilla10(int nCasilla) const { return Casilla(nCasilla, N10()); }
    bool Activa(int nSlot) const { return Habilitado(N10(), P10::IdPorcentaje(nSlot)); }
};

} // namespace

// The case of box 188 of each succession, without and with a will; the heirs
// abroad have one only where the dialog offers them.
TEST(CasoCalculo, CadaTipoDeSucesionDaSuCasoYLosNoResidentesSegunElDialogo)
{
    // The same type number means different things with and without a will: "001" gives "01"
    // without one and nothing with one. Types outside the known ones, such as "014" or an empty
    // one, give an empty case.
    const struct
    {
        bool bTestada;
        const char* sTipo;
        const char* sCaso;
    } casos[] = {
        {false, "001", "01"}, {false, "002", "02"}, {false, "003", "06"}, {false, "004", "06"}, {false, "005", "01"},
        {false, "006", "02"}, {false, "007", "01"}, {false, "008", "06"}, {false, "009", "01"}, {false, "010", "01"},
        {false, "011", "06"}, {false, "012", "01"}, {false, "013", "06"}, {true, "001", ""},    {true, "002", "01"},
        {true, "003", "02"},  {true, "004", "04"},  {true, "005", "03"},  {true, "006", "06"},  {false, "014", ""},
        {true, "007", ""},    {false, "", ""},
    };
    for (const auto& caso : casos) {
        // For these types the third argument must make no difference, so each row is checked with
        // both values.
        for (bool bNoResidentes : {true, false})
            EXPECT_EQ(CasoCalculo(caso.bTestada, QString::fromLatin1(caso.sTipo), bNoResidentes), caso.sCaso)
                << caso.bTestada << caso.sTipo << bNoResidentes;
    }
    // Type "000" is where that argument counts: "00" when it is left at its default, nothing when
    // it is false, with or without a will.
    for (bool bTestada : {false, true}) {
        EXPECT_EQ(CasoCalculo(bTestada, QStringLiteral("000")), "00");
        EXPECT_EQ(CasoCalculo(bTestada, QStringLiteral("000"), false), "");
    }
}

TEST_F(Participacion, UnCambioDeOtroUsuarioNoAbreElDialogo)
{
    DosHijos();
    Sucesion(false, "013");
    OtroUsuarioGuarda();
    // A count of zero shows that the press stops before the dialog is built, and not that a dialog
    // was opened and cancelled.
    EXPECT_EQ(Participar(Elegir(0)), 0);
    EXPECT_EQ(Mensajes(), QStringList{"La declaración ya ha sido modificada por otro usuario. Las modificaciones "
                                      "realizadas no serán guardadas."});
    EXPECT_EQ(doc.m_sTipoSucesion, "013");
}

TEST_F(Participacion, CancelarGuardaLaPaginaYLaCargaDeNuevoSinCambiarLaSucesion)
{
    DosHijos();
    Sucesion(false, "013");
    ASSERT_TRUE(doc.SalvarDatos());
    Mostrar(N10());
    // The new figure goes into the control, not into the document, which still holds 40.000,00.
    // Reading 41.000,00 in box 1947 afterwards shows that cancelling the dialog does not lose what
    // was on the page.
    Vista(N10())->Control<QLineEdit>(P10::IdValorCuota(1))->setText(QStringLiteral("41.000,00"));
    CContestador<CSucesionDlg> contestador([](CSucesionDlg& dlg) { dlg.reject(); });
    P10()->OnBtnParticipacion();
    ASSERT_EQ(contestador.m_nVistos, 1);
    EXPECT_EQ(Casilla10(1947), "41.000,00");
    EXPECT_EQ(doc.m_sTipoSucesion, "013");
    // The test never writes box 188: "06" is the case of type "013" without a will, as in the
    // table of CasoCalculo.
    EXPECT_EQ(Casilla(188), "06");
    // The stamp was renewed: the next save is no one else's change.
    EXPECT_TRUE(doc.SalvarDatos());
}

TEST_F(Participacion, ConHerederosNoResidentesLasCuotasSeTecleanYLaOtraVarianteLasReparte)
{
    // Share values, and no percentage yet.
    DosHijos();
    Sucesion(false, "");
    // Choosing heirs abroad empties the shares already typed, 40.000,00 and 110.000,00, and leaves
    // both slots open for typing, with both flags up.
    EXPECT_EQ(Participar(Elegir(SucesionDlgCENSO::IDC_NO_RESIDENTES_INTESTADO)), 1);
    EXPECT_EQ(doc.m_sTipoSucesion, "000");
    EXPECT_EQ(Casilla(188), "00");
    EXPECT_EQ(Casilla10(1947), "");
    EXPECT_EQ(Casilla10(1937), "");
    EXPECT_EQ(Casilla10(1948), "");
    EXPECT_TRUE(doc.m_bControlReparto);
    EXPECT_TRUE(doc.m_bEdicionImportes);
    EXPECT_TRUE(Activa(1));
    EXPECT_TRUE(Activa(2));

    // The plain dialog has no such choice: a type "000" is any other case
    // there, shared out by the heirs' portions.
    CContestador<CSucesionDlg> contestador([](CSucesionDlg& dlg) {
        dlg.m_strCaso = QStringLiteral("000");
        // The order matters: the case is set first, the portions are worked out for it, and only
        // then are they applied and the dialog closed with IDOK.
        dlg.CalcularPorcionesHereditarias(false, 0);
        dlg.AplicarPorcionesHereditarias();
        dlg.done(IDOK);
    });
    P10()->OnBtnParticipacion_WEB();
    ASSERT_EQ(contestador.m_nVistos, 1);
    // Without the choice of heirs abroad "000" has no case, so the "00" left by the first dialog
    // must go. Each child gets half of 150.000 and typing is closed again.
    EXPECT_EQ(Casilla(188), "");
    EXPECT_EQ(Casilla10(1948), kCincuenta);
    EXPECT_EQ(Casilla10(1947), "75.000,00");
    EXPECT_FALSE(doc.m_bControlReparto);
    EXPECT_FALSE(doc.m_bEdicionImportes);
    EXPECT_FALSE(Activa(1));
}

TEST_F(Participacion, DejarOtrosCasosConReduccionesAutomaticasPreguntaAntesDeBorrarlas)
{
    // "Yes" moves to type "001", clears the reduction and shares out in halves. "No" keeps type
    // "013", the 1200 and the typed share, whose percentage is 40.000 / 150.000 = 26,6666667.
    const struct
    {
        int nRespuesta;
        const char* sTipo;
        const char* sCaso;
        const char* sReduccion;
        QString sPorcentaje;
        const char* sCuota;
    } casos[] = {{IDYES, "001", "01", "0.0", kCincuenta, "75.000,00"},
                 // The document derived the percentage from the typed share.
                 {IDNO, "013", "06", "1200.0", "26,6666667", "40.000,00"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nRespuesta);
        // Both rounds use the same database and document, so the heirs and reductions of the first
        // must go before DosHijos writes the same two children again.
        bd.Sql(QStringLiteral("DELETE FROM PAINTERVIN"));
        bd.Sql(QStringLiteral("DELETE FROM FUBIERBF"));
        bd.Sql(QStringLiteral("DELETE FROM FUBIEOBD"));
        // The document sees the previous case's heirs go.
        Intervinientes();
        Mostrar(0);
        DosHijos();
        Sucesion(false, "013");
        doc.SetCasilla(188, 0, QStringLiteral("06"));
        Fila("FUBIERBF", 1, {{"DENIFSUJPASIVO", kHijo1}, {"DEDESC", "01"}, {"DEVALRED", 1200.0}, {"CDCLAVE", 0}});
        // Messages pile up across the rounds; counting from here compares only those of this
        // press.
        const qsizetype nMensajes = app.m_mensajes.size();
        app.Responder({caso.nRespuesta});
        // The two children decide the case themselves: the widower's.
        EXPECT_EQ(Participar(Elegir(0)), 1);
        ASSERT_EQ(Mensajes(nMensajes),
                  QStringList{"Si selecciona una opción distinta a \"Otros Casos\" se borrarán los valores de las "
                              "reducciones automáticas introducidas manualmente. ¿Desea continuar?"});
        EXPECT_EQ(app.m_mensajes.last().tipo, unsigned(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(doc.m_sTipoSucesion, caso.sTipo);
        EXPECT_EQ(Casilla(188), caso.sCaso);
        EXPECT_EQ(bd.Valor(QStringLiteral("SELECT DEVALRED FROM FUBIERBF")).toDouble(),
                  QString::fromLatin1(caso.sReduccion).toDouble());
        EXPECT_EQ(Casilla10(1948), caso.sPorcentaje);
        EXPECT_EQ(Casilla10(1947), caso.sCuota);
        EXPECT_EQ(Activa(1), caso.nRespuesta == IDNO);
        EXPECT_EQ(doc.m_bEdicionImportes, caso.nRespuesta == IDNO);
    }
}

TEST_F(Participacion, EntreCasosQueNoSeTecleanNoSePreguntaYSeReparteDeNuevo)
{
    DosHijos();
    Sucesion(true, "005");
    Fila("FUBIERBF", 1, {{"DENIFSUJPASIVO", kHijo1}, {"DEDESC", "01"}, {"DEVALRED", 1200.0}, {"CDCLAVE", 0}});
    // The case left behind, type "005" with a will, is not one whose shares are typed. So there is
    // no question, the reduction of 1200 stays, and the 40.000 and 110.000 are replaced by halves.
    EXPECT_EQ(Participar(Elegir(1545)), 1);
    EXPECT_TRUE(Mensajes().isEmpty());
    EXPECT_TRUE(doc.m_bSucesionTestada);
    EXPECT_EQ(doc.m_sTipoSucesion, "002");
    EXPECT_EQ(Casilla(188), "01");
    EXPECT_EQ(Casilla10(1948), kCincuenta);
    EXPECT_EQ(Casilla10(1938), kCincuenta);
    EXPECT_EQ(Casilla10(1937), "75.000,00");
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT DEVALRED FROM FUBIERBF")).toDouble(), 1200.0);
}

TEST_F(Participacion, UnicoHerederoNoTieneCasoYUnCasoQueNoEncajaNoGuardaNada)
{
    SujetoPasivo(kHijo1, 1);
    Intervinientes();
    Caudal(150000);
    // The will names one heir.
    Sucesion(true, "001");
    // A leftover case is planted so that the empty box checked below proves it was cleared, not
    // merely never filled.
    doc.SetCasilla(188, 0, QStringLiteral("02"));
    EXPECT_EQ(Participar(Elegir(0)), 1);
    EXPECT_EQ(doc.m_sTipoSucesion, "001");
    EXPECT_EQ(Casilla(188), "");
    EXPECT_EQ(Casilla10(1948), QStringLiteral("100,") + QString(25, u'0'));
    EXPECT_EQ(Casilla10(1947), "150.000,00");

    // A spouse's share with no spouse among the heirs.
    EXPECT_EQ(Participar(Elegir(1547)), 1);
    EXPECT_EQ(Mensajes(), QStringList{"El tipo de sucesión seleccionado es incompatible con los sujetos pasivos "
                                      "existentes en la declaración. Por favor, modifique el tipo de la sucesión "
                                      "para obtener el porcentaje hereditario correspondiente a cada sujeto pasivo."});
    EXPECT_EQ(app.m_mensajes.last().tipo, unsigned(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(doc.m_sTipoSucesion, "001");
    EXPECT_EQ(Casilla(188), "");
    EXPECT_EQ(Casilla10(1947), "150.000,00");
}
