// The estate pages 6, 7 and 9 of form 660 in a form window over a real
// declaration: their list dialogs run as themselves, the copies of a page
// type, the reference-or-description column of section J, the reductions'
// calculation case, the annex-10 sums after a bequest, the life-insurance
// blocks and their marks, help and printing.
#include "caudalprueba.h"
#include "impresionprueba.h"
#include "lecturacodigos.h"

#include "abridorurls.h"
#include "foundation/codigos.h"
#include "view/listas/listagrid.h"

#include <QTemporaryDir>

using namespace Pelvan;

// The class name comes from the meta-object, so it is that of the view really created for the
// page, even though Vista hands it over through the common base CPelvanView.
TEST_F(CCaudalPelvanTest, CadaPaginaDelCaudalTieneSuVista)
{
    const struct
    {
        const QString& sTipo;
        const char* sClase;
    } casos[] = {{kPagina6, "CPelvanP6View"}, {kPagina7, "CPelvanP7View"}, {kPagina8, "CPelvanP8View"},
                 {kPagina9, "CPelvanP9View"}};
    for (const auto& caso : casos) {
        const CPelvanView* pVista = Vista(Pagina(caso.sTipo));
        ASSERT_NE(pVista, nullptr) << caso.sTipo.toStdString();
        EXPECT_STREQ(pVista->metaObject()->className(), caso.sClase);
    }
}

TEST_F(CCaudalPelvanTest, CadaBotonDeListaAbreElDialogoDeSuSeccion)
{
    // Each list's tooltip is the help text of the box that stands for it.
    const struct
    {
        const QString& sTipo;
        int nBoton;
        const char* sClase;
        const char* sAyuda;
    } casos[] = {
        {kPagina6, 9712, "CMtoBienAdicionalDlg", "Lista 9210"},
        {kPagina6, 9718, "CMtoBienAdicionalPorcDlg", "Lista 9211"},
        {kPagina6, 9722, "CMtoAcumDonacionesDlg", "Lista 9212"},
        {kPagina6, 9726, "CMtoDeudasDlg", "Lista 9213"},
        {kPagina6, 9982, "CMtoGastosDlg", "Lista 9214"},
        {kPagina7, 9884, "CMtoEFCHDlg", "Lista 9215"},
        {kPagina7, 9883, "CMtoEFLDlg", "Lista 9216"},
        {kPagina7, 9882, "CMtoReducBenFiscDlg", "Lista 9217"},
        {kPagina7, 9881, "CMtoRelBienesDlg", "Lista 9218"},
        {kPagina9, 9387, "CMtoSegurosDlg", "Lista 9219"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nBoton);
        Mostrar(Pagina(caso.sTipo));
        // The list dialog is modal and the click returns only once it closes, so the object that
        // answers it must exist beforehand. It cancels the dialog and keeps its class name for the
        // checks below.
        CRespuestaDialogo respuesta(IDCANCEL);
        Vista(Pagina(caso.sTipo))->Control<QAbstractButton>(caso.nBoton)->click();
        ASSERT_EQ(respuesta.m_nVeces, 1);
        EXPECT_EQ(respuesta.m_sClase, caso.sClase);
        EXPECT_EQ(Vista(Pagina(caso.sTipo))->Control(caso.nBoton)->toolTip(), caso.sAyuda);
    }
}

TEST_F(CCaudalPelvanTest, PosicionarSoloAbreLaListaDeReduccionesEnSuPrimeraCasilla)
{
    const struct
    {
        const QString& sTipo;
        int nCasilla;
        bool bAbre;
    } casos[] = {
        {kPagina6, 9210, false}, {kPagina6, 3500, false}, {kPagina7, 3742, true},
        {kPagina7, 9217, false}, {kPagina9, 9219, false}, {kPagina9, 9003, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sTipo.toStdString() + " " + std::to_string(caso.nCasilla));
        CRespuestaDialogo respuesta(IDCANCEL);
        // The return value and the number of dialogs must agree. Of these boxes only 3742 on page
        // 7 opens the list; 9217, which gives that list's button its tooltip, opens nothing.
        EXPECT_EQ(doc.IrPaginaCasilla(Pagina(caso.sTipo), caso.nCasilla), caso.bAbre);
        EXPECT_EQ(respuesta.m_nVeces, caso.bAbre ? 1 : 0);
        EXPECT_EQ(respuesta.m_sClase, caso.bAbre ? "CMtoReducBenFiscDlg" : "");
    }
}

// ---- Page 6 -------------------------------------------------------------------------------------

TEST_F(CCaudalPelvanTest, CuatroBienesAdicionablesLlenanDosPaginas6ConLasListasSoloEnLaPrimera)
{
    const int n6 = Pagina(kPagina6);
    Mostrar(n6);
    // The steps run while the dialog is open, one round for each good. A failed assertion inside a
    // DialogoAbierto helper leaves only that helper, so the rest of the round still runs and the
    // checks after the click show the result.
    CRespuestaDialogo respuesta(IDOK, [] {
        for (int i = 1; i <= 4; ++i) {
            DialogoAbierto::Pulsar(1413);
            DialogoAbierto::Elegir(1594, u"Privativo"_qs);
            DialogoAbierto::Teclear(1645, QStringLiteral("FINCA %1").arg(i));
            DialogoAbierto::Teclear(1628, QString::number(1000 * i));
            DialogoAbierto::Pulsar(57201);
        }
    });
    Vista(n6)->Control<QAbstractButton>(9712)->click();
    ASSERT_EQ(respuesta.m_nVeces, 1);
    // A page 6 holds three goods, so the fourth starts a second page in its first row, box 3509.
    // The total covers both pages, 1000 + 2000 + 3000 + 4000 = 10.000,00, and stands on the first
    // one alone; 3517 stays empty on the second.
    ASSERT_EQ(doc.NumeroPaginasTipo(kPagina6), 2);
    EXPECT_EQ(Texto(n6, 9651), "FINCA 1");
    EXPECT_EQ(Texto(n6, 9653), "FINCA 3");
    EXPECT_EQ(Texto(n6, 9633), "P");
    EXPECT_EQ(Texto(n6, 9659), "10.000,00");
    EXPECT_EQ(doc.GetCasilla(3509, n6 + 1), "FINCA 4");
    EXPECT_EQ(doc.GetCasilla(3517, n6 + 1), "");

    // The copy keeps its list buttons disabled in edit mode as well as in read-only mode, while
    // the help button 9714 works in both. The first page keeps its list enabled even in read-only
    // mode, so that it can be consulted.
    for (bool bEdicion : {true, false}) {
        SCOPED_TRACE(bEdicion ? "edición" : "lectura");
        doc.FijarEdicion(bEdicion);
        Mostrar(n6 + 1);
        EXPECT_EQ(Texto(n6 + 1, 9651), "FINCA 4");
        for (int nLista : {9712, 9718, 9722, 9726, 9982})
            EXPECT_FALSE(Habilitado(n6 + 1, nLista)) << nLista;
        EXPECT_TRUE(Habilitado(n6 + 1, 9714));
        Mostrar(n6);
        EXPECT_TRUE(Habilitado(n6, 9712));
    }
}

TEST_F(CCaudalPelvanTest, LaColumnaJDevuelveCadaTextoALaCasillaDeLaQueSalio)
{
    const QString sValida = QStringLiteral("000000000000000000MM");
    const QString sNoValida = QStringLiteral("000000000000000000AB");
    // The cases below rest on one text passing the check and the other failing it, so both are
    // confirmed first. They differ only in their last two characters.
    ASSERT_EQ(ValidarReferenciaCatastral(sValida), 1);
    ASSERT_EQ(ValidarReferenciaCatastral(sNoValida), 0);
    const struct
    {
        QString sReferencia;
        const char* sMostrado;
    } casos[] = {
        {sValida, "000000000000000000MM"},
        // Whatever the check says of it, a text loaded from the reference
        // box is no description.
        {sNoValida, "000000000000000000AB"},
        {QString(), "PISO EN LA PLAZA"},
    };
    const int n6 = Pagina(kPagina6);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sMostrado);
        Mostrar(n6);
        // Both boxes are filled with the page already on screen, so the refresh below has to bring
        // them into the control. The reference wins when there is one; the description shows only
        // when box 3524 is empty.
        doc.SetCasilla(3524, n6, caso.sReferencia);
        doc.SetCasilla(3575, n6, QStringLiteral("PISO EN LA PLAZA"));
        doc.RefrescarPagina();
        EXPECT_EQ(Texto(n6, 9452), caso.sMostrado);
        // Filling the boxes is setup, so the flag is lowered here. What Modificado says afterwards
        // then depends on the save alone, and saving an untouched page must not count as a change.
        doc.FijarModificado(false);
        ASSERT_TRUE(Vista(n6)->SalvarDatos());
        EXPECT_EQ(doc.GetCasilla(3524, n6), caso.sReferencia);
        // The description keeps its own text even while the control shows the reference, so the
        // save must not write the shown text into both boxes.
        EXPECT_EQ(doc.GetCasilla(3575, n6), "PISO EN LA PLAZA");
        EXPECT_FALSE(doc.Modificado());
    }
}

// ---- Page 7 -------------------------------------------------------------------------------------

namespace {

// Whether the reductions dialog open lets an automatic reduction be
// changed: its first row, an automatic one, shown for consultation.
bool ModificaLaAutomatica()
{
    // This runs from the answer to the dialog, while it is still the active modal window;
    // DialogoAbierto::Control finds nothing once it has closed.
    auto* pGrid = qobject_cast<CListaGrid*>(DialogoAbierto::Control(1669));
    if (!pGrid)
        return false;
    // Row 1 is the first reduction. Selecting it makes the dialog set the state of button 1416,
    // which is the answer returned.
    pGrid->SetRow(1);
    return DialogoAbierto::Control(1416)->isEnabled();
}

} // namespace

TEST_F(CCaudalPelvanTest, LasReduccionesAutomaticasSeCambianSoloConElCaso06)
{
    // The reduction below names this heir by the same NIF.
    Heredero(QStringLiteral("11111111H"));
    Fila("FUBIERBF", 1, {{"DENIFSUJPASIVO", "11111111H"}, {"DEDESC", "01"}, {"DEVALRED", 750.0}, {"CDCLAVE", 1}});
    // The case is compared as text, so "6" does not count as "06". With a succession type in
    // memory the old value of box 188 does not matter: 003 turns 01 into 06 and allows the change,
    // 002 turns 06 into 02 and forbids it.
    const struct
    {
        const char* sTipoSucesion; // the succession record
        const char* sCaso;         // box 188 before the list opens
        bool bModifica;
        const char* sCasoDespues;
    } casos[] = {
        {"", "06", true, "06"},
        {"", "6", false, "6"},
        {"", "", false, ""},
        // The record is written first, and box 188 follows it.
        {"003", "01", true, "06"},
        {"002", "06", false, "02"},
    };
    const int n7 = Pagina(kPagina7);
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.sTipoSucesion) + "/" + caso.sCaso);
        doc.m_sTipoSucesion = QString::fromLatin1(caso.sTipoSucesion);
        doc.m_bSucesionTestada = false;
        doc.SetCasilla(CAS_CASO_CALCULO, 0, QString::fromLatin1(caso.sCaso));
        Mostrar(n7);
        bool bModifica = false;
        // The question is put inside the dialog, after the click has written the record and
        // updated box 188. For 003 with 01 the list therefore already works with case 06.
        CRespuestaDialogo respuesta(IDCANCEL, [&] { bModifica = ModificaLaAutomatica(); });
        Vista(n7)->Control<QAbstractButton>(9882)->click();
        ASSERT_EQ(respuesta.m_nVeces, 1);
        EXPECT_EQ(bModifica, caso.bModifica);
        EXPECT_EQ(doc.GetCasilla(CAS_CASO_CALCULO, 0), caso.sCasoDespues);
        // Without a type no record is written, and the query gives "<ninguna>". Those three cases
        // come first, while the declaration has no row in FUCARSUC; a row left by a later case
        // could change their result.
        EXPECT_EQ(bd.Valor(QStringLiteral("SELECT CDTIPSUC FROM FUCARSUC WHERE CDDECLAR = ?"), {doc.GetCodDeclar()}),
                  *caso.sTipoSucesion ? caso.sTipoSucesion : "<ninguna>");
    }
}

TEST_F(CCaudalPelvanTest, EnSoloLecturaLasReduccionesNoEscribenLaSucesion)
{
    // The stored type differs from the one in memory, so a write would show as 003. Box 188 would
    // likewise move from 01 to 06, as it does in edit mode.
    bd.Fila(QStringLiteral("FUCARSUC"), {"CDDECLAR", "SWSUCTES", "CDTIPSUC"}, {doc.GetCodDeclar(), false, "005"});
    doc.m_sTipoSucesion = QStringLiteral("003");
    doc.SetCasilla(CAS_CASO_CALCULO, 0, QStringLiteral("01"));
    doc.FijarEdicion(false);
    const int n7 = Pagina(kPagina7);
    Mostrar(n7);
    CRespuestaDialogo respuesta(IDCANCEL);
    Vista(n7)->Control<QAbstractButton>(9882)->click();
    ASSERT_EQ(respuesta.m_nVeces, 1);
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT CDTIPSUC FROM FUCARSUC WHERE CDDECLAR = ?"), {doc.GetCodDeclar()}),
              "005");
    EXPECT_EQ(doc.GetCasilla(CAS_CASO_CALCULO, 0), "01");
}

// The record the list writes first cannot come in: the one stored stays,
// the user is told once, and the list opens all the same.
TEST_F(CCaudalPelvanTest, UnaSucesionRechazadaAlAbrirLasReduccionesDejaLaGuardada)
{
    bd.Fila(QStringLiteral("FUCARSUC"), {"CDDECLAR", "SWSUCTES", "CDTIPSUC"}, {doc.GetCodDeclar(), false, "005"});
    // The trigger comes after the stored row, which it would otherwise reject too. It stops
    // inserts only, so a row deleted ahead of the failed insert has to be brought back by undoing
    // the transaction.
    bd.Sql(QStringLiteral(
        "CREATE TRIGGER sin_altas BEFORE INSERT ON FUCARSUC BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    doc.m_sTipoSucesion = QStringLiteral("003");
    doc.SetCasilla(CAS_CASO_CALCULO, 0, QStringLiteral("01"));
    const int n7 = Pagina(kPagina7);
    Mostrar(n7);
    CRespuestaDialogo respuesta(IDCANCEL);
    Vista(n7)->Control<QAbstractButton>(9882)->click();
    ASSERT_EQ(respuesta.m_nVeces, 1);
    // Count and type are read together: "1/005" shows that the old row was neither lost nor joined
    // by a second one.
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT COUNT(*) || '/' || MAX(CDTIPSUC) FROM FUCARSUC WHERE CDDECLAR = ?"),
                       {doc.GetCodDeclar()}),
              "1/005");
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(app.m_mensajes.first().texto.contains(QStringLiteral("disco lleno")))
        << app.m_mensajes.first().texto.toStdString();
    // A level above zero would mean that the failed write had left its transaction open for
    // whatever is saved next.
    EXPECT_EQ(bd.db().GetNivelTransaccion(), 0);
    // The case follows the record in memory.
    EXPECT_EQ(doc.GetCasilla(CAS_CASO_CALCULO, 0), "06");
}

TEST_F(CCaudalPelvanTest, LaDecimoquintaReduccionVaALaSegundaPagina7)
{
    const int n7 = Pagina(kPagina7);
    Mostrar(n7);
    // The rows go straight into the table while the list is open, and closing it with OK makes the
    // page read them. NIFs are padded to eight digits, so row 14 is 00000014T with 10 × 14 =
    // 140,00.
    CRespuestaDialogo respuesta(IDOK, [&] {
        for (int i = 1; i <= 15; ++i)
            Fila("FUBIERBF", i,
                 {{"DENIFSUJPASIVO", QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')) + u'T'},
                  {"DEDESC", "05"},
                  {"DEVALRED", 10.0 * i},
                  {"CDCLAVE", i}});
    });
    Vista(n7)->Control<QAbstractButton>(9882)->click();
    ASSERT_EQ(respuesta.m_nVeces, 1);
    // Fourteen reductions fit on a page 7, so the fifteenth opens a second page and takes its
    // first row, box 3756, with 150,00.
    ASSERT_EQ(doc.NumeroPaginasTipo(kPagina7), 2);
    EXPECT_EQ(Texto(n7, 9790), "00000014T");
    EXPECT_EQ(Texto(n7, 9802), "140,00");
    EXPECT_EQ(doc.GetCasilla(3756, n7 + 1), "00000015T");
    EXPECT_EQ(doc.GetCasilla(3770, n7 + 1), "150,00");
    // O has no totals.
    EXPECT_EQ(doc.GetCasilla(3718, n7), "");

    Mostrar(n7 + 1);
    for (int nLista : {9884, 9883, 9882, 9881})
        EXPECT_FALSE(Habilitado(n7 + 1, nLista)) << nLista;
    CRespuestaDialogo reducciones(IDCANCEL);
    // The disabled button closes only one way in: going to box 3742 opens the reductions from the
    // second page too.
    EXPECT_TRUE(doc.IrPaginaCasilla(n7 + 1, 3742));
    EXPECT_EQ(reducciones.m_sClase, "CMtoReducBenFiscDlg");
}

TEST_F(CCaudalPelvanTest, UnLegadoAnadidoEnSuListaLlegaEnseguidaAlAnexo10)
{
    // The heir must be in the declaration before the dialog opens, because the legatee is chosen
    // below by this NIF from drop list 1724.
    Heredero(QStringLiteral("11111111H"));
    const int n7 = Pagina(kPagina7);
    Mostrar(n7);
    CRespuestaDialogo respuesta(IDOK, [] {
        DialogoAbierto::Pulsar(1413);
        DialogoAbierto::Elegir(1594, u"Ganancial"_qs);
        DialogoAbierto::Elegir(1724, u"11111111H"_qs);
        DialogoAbierto::Teclear(1514, u"PISO EN LA PLAZA"_qs);
        DialogoAbierto::Teclear(1672, u"5000"_qs);
        DialogoAbierto::Pulsar(57201);
    });
    Vista(n7)->Control<QAbstractButton>(9881)->click();
    ASSERT_EQ(respuesta.m_nVeces, 1);
    EXPECT_EQ(Texto(n7, 9478), "PISO EN LA PLAZA");
    EXPECT_EQ(Texto(n7, 10118), "G");
    // The typed 5000 is already halved on page 7, and annex 10 must carry the same 2.500,00 as
    // soon as the list closes, with no other step in between.
    EXPECT_EQ(Texto(n7, 9743), "2.500,00");
    // Community property counts at half.
    EXPECT_EQ(doc.GetCasilla(1944, Pagina(kPagina10)), "2.500,00");
}

// ---- Page 9 -------------------------------------------------------------------------------------

TEST_F(CCaudalPelvanTest, LaPagina9GuardaLaSextaFilaDelResumenYCadaMarcaPorSuCuenta)
{
    const int n9 = Pagina(kPagina9);
    Mostrar(n9);
    // Blocks 1 and 3 hold a contract with opposite marks, S and N, so that a mark saved into its
    // neighbour's box would show. Boxes 9099 and 9400 must come through the save unchanged.
    const QMap<int, QString> casillas = {
        {9002, "P1"}, {9003, "S"},  {9004, "N"},       {9042, "P3"},       {9043, "S"},         {9044, "N"},
        {9084, "QUINTO"}, {9401, "SEXTO"}, {9402, "600,00"}, {9403, "60,00"}, {9089, "500,00"},
        // The summary's NIFs are the document's own.
        {9099, "55555555K"}, {9400, "66666666Q"},
    };
    for (auto it = casillas.cbegin(); it != casillas.cend(); ++it)
        doc.SetCasilla(it.key(), n9, it.value());
    doc.RefrescarPagina();
    EXPECT_EQ(Texto(n9, 9963), "SEXTO");
    EXPECT_EQ(Texto(n9, 10313), "600,00");
    EXPECT_EQ(Texto(n9, 10315), "60,00");
    EXPECT_EQ(Texto(n9, 9909), "QUINTO");
    EXPECT_TRUE(Vista(n9)->Control<QAbstractButton>(9888)->isChecked());
    EXPECT_TRUE(Vista(n9)->Control<QAbstractButton>(9898)->isChecked());

    // Only the sixth row's name changes. It must go back to 9401, and the fifth row's QUINTO in
    // 9084 must stay as it was.
    Vista(n9)->Control<QLineEdit>(9963)->setText(QStringLiteral("OTRO"));
    ASSERT_TRUE(Vista(n9)->SalvarDatos());
    EXPECT_EQ(doc.GetCasilla(9401, n9), "OTRO");
    EXPECT_EQ(doc.GetCasilla(9085, n9), "");
    for (auto it = casillas.cbegin(); it != casillas.cend(); ++it)
        if (it.key() != 9401) {
            EXPECT_EQ(doc.GetCasilla(it.key(), n9), it.value()) << it.key();
        }
    // Block 2 holds no contract.
    EXPECT_EQ(doc.GetCasilla(9023, n9), "N");
    EXPECT_EQ(doc.GetCasilla(9024, n9), "N");
    EXPECT_EQ(Vista(n9)->Control(9899)->toolTip(), "Lista 9024");
}

TEST_F(CCaudalPelvanTest, UnQuintoContratoAbreUnaSegundaPagina9SinBotones)
{
    const int n9 = Pagina(kPagina9);
    Mostrar(n9);
    // Each policy needs a row in both tables, joined by DENUMPOL. Only the fifth is of type M, so
    // its marks on the second page can be told from those of the four G policies.
    CRespuestaDialogo respuesta(IDOK, [&] {
        for (int i = 1; i <= 5; ++i) {
            const QString sPoliza = QStringLiteral("POL%1").arg(i);
            Fila("FUBIECSV", i,
                 {{"DENUMPOL", sPoliza},
                  {"DECOMP", u"VIDA SEGURA"_qs},
                  {"DETIPPOL", i == 5 ? "M" : "G"},
                  {"DEFECCON", QDateTime(QDate(2024, 3, i), QTime(0, 0))}});
            Fila("FUBIECSVDETAIL", i,
                 {{"DENUMPOL", sPoliza},
                  {"DEBENEFICIARIO", u"GARCIA LOPEZ ANA 11111111H"_qs},
                  {"DEIMPORTE", 100.0 * i}});
        }
    });
    Vista(n9)->Control<QAbstractButton>(9387)->click();
    ASSERT_EQ(respuesta.m_nVeces, 1);
    // A page 9 has four blocks: POL4 closes the first page and POL5 opens the second in block 1,
    // box 9002.
    ASSERT_EQ(doc.NumeroPaginasTipo(kPagina9), 2);
    EXPECT_EQ(Texto(n9, 9896), "POL4");
    EXPECT_EQ(doc.GetCasilla(9002, n9 + 1), "POL5");
    for (bool bEdicion : {true, false}) {
        SCOPED_TRACE(bEdicion ? "edición" : "lectura");
        doc.FijarEdicion(bEdicion);
        Mostrar(n9 + 1);
        EXPECT_EQ(Texto(n9 + 1, 9887), "POL5");
        // Type M checks 9889 and leaves 9888 clear. Both modes are tried because the copy must
        // keep 9387 and 9960 disabled even when editing, and the first page must keep them enabled
        // even when reading.
        EXPECT_TRUE(Vista(n9 + 1)->Control<QAbstractButton>(9889)->isChecked());
        EXPECT_FALSE(Vista(n9 + 1)->Control<QAbstractButton>(9888)->isChecked());
        EXPECT_FALSE(Habilitado(n9 + 1, 9387));
        EXPECT_FALSE(Habilitado(n9 + 1, 9960));
        Mostrar(n9);
        EXPECT_TRUE(Habilitado(n9, 9387));
        EXPECT_TRUE(Habilitado(n9, 9960));
    }
}

// ---- Help ---------------------------------------------------------------------------------------

TEST_F(CCaudalPelvanTest, CadaAyudaAbreSuTemaEnSuAncla)
{
    QTemporaryDir programa;
    app.SetDirectorio(programa.path());
    // The parameter sends the section tree's help to the folder Ayudas, while F1 looks in Ayuda
    // under the program directory. Page 9's topic exists only in the second, so each route is seen
    // to use its own folder.
    bd.Fila(QStringLiteral("PAPARSIS"), {"CDPARSIS", "CDVALOR"}, {"MPathAyuda", programa.filePath("Ayudas")});
    for (const char* sPagina : {"6", "7", "8"})
        CrearFicheroVacio(programa.filePath(QStringLiteral("Ayudas/html/ModA65A1/ModA65A1P%1.html").arg(sPagina)));
    CrearFicheroVacio(programa.filePath(u"Ayudas/ModA65A1.chm"_qs));
    CrearFicheroVacio(programa.filePath(u"Ayuda/ModA65A1.chm"_qs));
    CrearFicheroVacio(programa.filePath(u"Ayuda/html/ModA65A1/ModA65A1P9.html"_qs));
    // It must exist before the first request for help, since it collects the addresses that would
    // otherwise go to the desktop's browser.
    CAbridorUrls abridor;

    const struct
    {
        const QString& sTipo;
        int nControl;
        const char* sTema;
        const char* sAncla;
    } casos[] = {
        {kPagina6, 9714, "Ayudas/html/ModA65A1/ModA65A1P6.html", "Bienes_Adicio"},
        {kPagina6, 9716, "Ayudas/html/ModA65A1/ModA65A1P6.html", "Bienes_Adicio"},
        {kPagina6, 9981, "Ayudas/html/ModA65A1/ModA65A1P6.html", "Gastos_Deduc"},
        {kPagina7, 9634, "Ayudas/html/ModA65A1/ModA65A1P7.html", "Reducc_Ben_Fisc"},
        {kPagina7, ID_AYUDA_DEDUCCIONES, "Ayudas/html/ModA65A1/ModA65A1P7.html", "Deducciones"},
        {kPagina8, IDC_AYUDA_AJUAR, "Ayudas/html/ModA65A1/ModA65A1P8.html", "Obtenc_Valor"},
        // F1 on block 2's M.PAZ mark.
        {kPagina9, 9899, "Ayuda/html/ModA65A1/ModA65A1P9.html", "A65A1_9024"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sAncla);
        // The list of opened addresses grows over the cases, so the count beforehand shows that
        // each request opens exactly one.
        const qsizetype nAbiertas = abridor.m_urls.size();
        const int nPagina = Pagina(caso.sTipo);
        if (caso.sTipo == kPagina9) {
            Mostrar(nPagina);
            // F1 goes from the control to its box and then to the anchor: 9899 stands for box
            // 9024, which gives A65A1_9024.
            EXPECT_TRUE(Vista(nPagina)->OnHelpInfo(caso.nControl));
        } else {
            // As the section tree asks for it.
            EXPECT_TRUE(doc.IrTipoPaginaCasilla(caso.sTipo.toInt(), caso.nControl));
        }
        ASSERT_EQ(abridor.m_urls.size(), nAbiertas + 1);
        EXPECT_EQ(abridor.m_urls.last().toLocalFile(), programa.filePath(QString::fromLatin1(caso.sTema)));
        EXPECT_EQ(abridor.m_urls.last().fragment(), caso.sAncla);
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// ---- Printing -----------------------------------------------------------------------------------

TEST_F(CCaudalPelvanTest, SoloUnaDeclaracionGeneradaImprimeSuCodigoEnLasPaginas679)
{
    // One filled box on each of pages 6, 7 and 9 gives them data to print. Page 8 gets none here,
    // yet it is expected among the sheets.
    doc.SetCasilla(3517, Pagina(kPagina6), QStringLiteral("5.000,00"));
    doc.SetCasilla(3718, Pagina(kPagina7), QStringLiteral("1.000,00"));
    doc.SetCasilla(9002, Pagina(kPagina9), QStringLiteral("POL1"));
    QTemporaryDir carpeta;
    const QString sPdf = carpeta.filePath(QStringLiteral("660.pdf"));
    for (const char* sEstado : {"0", "1"}) {
        SCOPED_TRACE(sEstado);
        const bool bGenerada = *sEstado == '1';
        doc.FijarEstado(QString::fromLatin1(sEstado));
        Mostrar(Pagina(kPagina2A));
        // Printing starts from the view of annex 2A but covers the whole copy, so the sheets of
        // the other pages come out of the same call.
        const int nHojas = ImprimirEjemplaresEnPdf(*Vista(Pagina(kPagina2A)), {EJ_ANEXO_ADMINISTRACION}, sPdf);
        const QStringList texto = TextoHojasPdf(sPdf);
        ASSERT_EQ(texto.size(), nHojas);
        QStringList vistas;
        for (int k = 0; k < nHojas; ++k) {
            // A sheet's number is not its page's number, so GetPaginaImpresion must translate it
            // before the type is read.
            const QString sTipo = doc.GetPagina(doc.GetPaginaImpresion(k)).sTipoPag;
            if (sTipo != kPagina6 && sTipo != kPagina7 && sTipo != kPagina8 && sTipo != kPagina9)
                continue;
            vistas << sTipo;
            // Page 8 is the exception: it goes without the code even when the declaration is
            // generated. In state 0 none of the four may show it.
            const bool bConCodigo = bGenerada && sTipo != kPagina8;
            EXPECT_EQ(texto[k].contains(doc.GetCodDeclar()), bConCodigo) << sTipo.toStdString();
        }
        // This also guards the loop above, which would check nothing if the four sheets were
        // missing; it requires each of them once and in page order.
        EXPECT_EQ(vistas, (QStringList{"6", "7", "8", "9"}));
    }
}
