// The asset pages of form 660 in a form window over a real declaration: their
// declarations, the boxes through their controls, the list dialogs run as
// themselves, the copies of a page type and positioning.
#include "vistasprueba.h"

#include "foundation/tesalapp.h"
#include "view/controles/botonscroll.h"

#include <QTest>
#include <algorithm>
#include <set>

using namespace Pelvan;

namespace {

// sTipo must be a type that PaginasDeclaradas() holds. The reference is to the declaration itself
// and not to the local list of pointers, so it outlives the call.
const stPaginaPelvan& Declaracion(const QString& sTipo)
{
    const QList<const stPaginaPelvan*> paginas = PaginasDeclaradas();
    const auto it = std::find_if(paginas.cbegin(), paginas.cend(), [&](const stPaginaPelvan* p) { return p->sTipo == sTipo; });
    return **it;
}

// The page's bindings by box.
const stVinculoPelvan* Vinculo(const stPaginaPelvan& pagina, int nCasilla)
{
    // Taken by reference, because the address returned must point into pagina.vinculos and not to
    // a copy; it holds as long as the declaration does.
    for (const stVinculoPelvan& v : pagina.vinculos)
        if (v.nCasilla == nCasilla)
            return &v;
    // Null for a box the page does not bind, so a caller checks it before use unless the box is
    // known to be there.
    return nullptr;
}

} // namespace

// ---- Declarations ---------------------------------------------------------------------------

TEST(DeclaracionesPelvan, CadaPaginaTieneUnControlPorCasilla)
{
    // Controls outnumber boxes because buttons and other unbound controls count too. On page 2B
    // one of the 118 bound boxes is not printed, hence 117.
    const struct
    {
        const char* sTipo;
        int nCasillas, nMarcas, nControles, nImpresas;
    } casos[] = {
        {"2A", 118, 33, 124, 118}, {"2B", 118, 33, 124, 117}, {"3A", 81, 8, 87, 81},
        {"3B", 81, 8, 87, 81},     {"4", 101, 24, 107, 101},  {"5", 140, 0, 154, 140},
        {"6", 77, 0, 91, 77},      {"7", 109, 0, 121, 109},   {"8", 24, 0, 27, 24},
        {"9", 88, 8, 94, 88},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sTipo);
        const stPaginaPelvan& pagina = Declaracion(QString::fromLatin1(caso.sTipo));
        EXPECT_EQ(pagina.plantilla.size(), caso.nControles);
        EXPECT_EQ(pagina.vinculos.size(), caso.nCasillas);
        EXPECT_EQ(std::count_if(pagina.vinculos.cbegin(), pagina.vinculos.cend(),
                                [](const stVinculoPelvan& v) { return v.forma == stVinculoPelvan::Marca; }),
                  caso.nMarcas);
        EXPECT_EQ(pagina.impresion.size(), caso.nImpresas);
        // Every control once; every box once, on a control of its own that
        // the form numbers with it. Where they lie on the sheet the check of
        // every form's pages sees to.
        std::set<int> ids, casillas;
        // insert() gives false in second when the id was already there, which is how a repeated
        // control shows; the same test serves the boxes below.
        for (const stControlPlantilla& c : pagina.plantilla)
            EXPECT_TRUE(ids.insert(c.nId).second) << c.nId;
        for (const stVinculoPelvan& v : pagina.vinculos) {
            EXPECT_TRUE(casillas.insert(v.nCasilla).second) << v.nCasilla;
            const auto it = std::find_if(pagina.plantilla.cbegin(), pagina.plantilla.cend(),
                                         [&](const stControlPlantilla& c) { return c.nId == v.nId; });
            // ASSERT and not EXPECT, since the next line reads through the iterator.
            ASSERT_NE(it, pagina.plantilla.cend()) << v.nId;
            EXPECT_EQ(it->nCasilla, v.nCasilla) << v.nId;
        }
        // Controls without a box: two on any page, two more with bCodigoPuntos, and one for each
        // list and help. On page 8, 27 controls less 24 boxes and the fixed 2 leave 1.
        EXPECT_EQ(int(casillas.size()) + 2 + (pagina.bCodigoPuntos ? 2 : 0) + int(pagina.listas.size())
                      + int(pagina.ayudas.size()),
                  int(ids.size()));
    }
}

// Samples of the box to control mapping, mostly at the ends of blocks, where a slip of one row or
// column in a formula shows. For example 2815 = 2740 + 4 × 18 + 3 is k = 18, r = 4 of page 3A, and
// 9024 = 9000 + 20 × 1 + 4 is field 4 of block 2 on page 9.
TEST(DeclaracionesPelvan, LasCasillasSiguenLasFormulasDeSusPaginas)
{
    // Control ids do not follow the boxes without gaps: on page 5 box 3042 has 9596 and 3045 has
    // 9598, as 9597 is a list button. A new sample needs its id from the form, not from counting
    // on.
    const struct
    {
        const char* sTipo;
        int nCasilla;
        int nId;
    } casos[] = {
        // 2301 + 4k + r, block r from 0; 2B 200 boxes further on.
        {"2A", 2301, 9970}, {"2A", 2412, 9256}, {"2A", 2300, 9448}, {"2A", 2415, 9402},
        {"2B", 2501, 9415}, {"2B", 2612, 9256}, {"2B", 2500, 9448}, {"2B", 2615, 9402},
        // B + 4k + (r - 1), B = 2740 / 2830.
        {"3A", 2740, 9415}, {"3A", 2815, 9549}, {"3A", 2818, 9552}, {"3B", 2830, 9415},
        {"3B", 2906, 9550}, {"3B", 2907, 9551}, {"3B", 2908, 9552},
        // C.1 4521 + 2k + (r - 1); C.2 4577 + k.
        {"4", 4576, 9254}, {"4", 4521, 9415}, {"4", 4595, 9501}, {"4", 4577, 9513}, {"4", 4500, 9525},
        // Page 5: first + rows × column + row.
        {"5", 3033, 9593}, {"5", 3036, 9594}, {"5", 3039, 9595}, {"5", 3042, 9596}, {"5", 3045, 9598},
        {"5", 2913, 9400}, {"5", 2936, 9489}, {"5", 3002, 9648}, {"5", 3050, 10158},
        // Pages 6 and 7 likewise; page 9, 9000 + 20 (block - 1) + field, the
        // summary's sixth row apart.
        {"6", 3524, 9452}, {"6", 3532, 9673}, {"6", 3574, 9710}, {"7", 3755, 9777}, {"7", 3783, 9802},
        {"7", 3806, 9743}, {"9", 9024, 9899}, {"9", 9070, 9927}, {"9", 9076, 9949}, {"9", 9401, 9963},
        {"9", 9403, 10315}, {"9", 9094, 9959}, {"8", 8005, 9813}, {"8", 8008, 9816},
    };
    for (const auto& caso : casos) {
        const stVinculoPelvan* v = Vinculo(Declaracion(QString::fromLatin1(caso.sTipo)), caso.nCasilla);
        // A missing binding ends the test here, as the next line reads through the pointer.
        ASSERT_NE(v, nullptr) << caso.sTipo << " " << caso.nCasilla;
        EXPECT_EQ(v->nId, caso.nId) << caso.sTipo << " " << caso.nCasilla;
    }
    // Each municipality loads right after the province it belongs to.
    for (const stPaginaPelvan* pagina : PaginasDeclaradas())
        for (int i = 0; i < pagina->vinculos.size(); ++i) {
            // A municipality code has meaning only within a province, so the province must be
            // loaded first. Bindings with a pszProvincia of their own are left out of the rule.
            if (pagina->vinculos[i].forma == stVinculoPelvan::Municipio && !pagina->vinculos[i].pszProvincia) {
                EXPECT_EQ(pagina->vinculos[i - 1].forma, stVinculoPelvan::Provincia) << pagina->vinculos[i].nCasilla;
            }
        }
}

// ---- Views ------------------------------------------------------------------------------------

TEST_F(CVistasPelvanTest, CadaTipoDePaginaTieneSuVista)
{
    const struct
    {
        const char* sTipo;
        const char* sClase;
    } casos[] = {{"1", "CPelvanP1View"},   {"10", "CPelvanP10View"}, {"2A", "CPelvanP2AView"},
                 {"2B", "CPelvanP2BView"}, {"3A", "CPelvanP3AView"},  {"3B", "CPelvanP3BView"},
                 {"4", "CPelvanP4View"},   {"5", "CPelvanP5View"},   {"6", "CPelvanP6View"},
                 {"7", "CPelvanP7View"},   {"8", "CPelvanP8View"},   {"9", "CPelvanP9View"}};
    for (const auto& caso : casos) {
        const CPelvanView* pVista = Vista(Pagina(QString::fromLatin1(caso.sTipo)));
        ASSERT_NE(pVista, nullptr) << caso.sTipo;
        EXPECT_STREQ(pVista->metaObject()->className(), caso.sClase);
    }
}

// The title counts pages from 1 while the index starts at 0: page "10", index 11, is "Página 12".
// It follows the current page, so Mostrar is what changes it.
TEST_F(CVistasPelvanTest, LaVentanaNombraElModelo660)
{
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Modelo 660A1 - Página 1 de 12"));
    Mostrar(Pagina(QStringLiteral("10")));
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Modelo 660A1 - Página 12 de 12"));
}

// Round trip through the controls: values go straight into the document, RefrescarPagina loads
// them into the view, SalvarDatos writes them back, and the whole map of the page is compared.
TEST_F(CVistasPelvanTest, CargarYSalvarDejanCadaCasillaComoEstabaSalvoLasMarcasVacias)
{
    // Positions are 0-based, so one equal to the number of pages is no page: a declared type that
    // this declaration lacks is skipped.
    for (const stPaginaPelvan* pagina : PaginasDeclaradas()) {
        // Pages 1 and 10 derive boxes as they load (pelvanp1view_test.cpp,
        // pelvanp10view_test.cpp); the generation adds the private document
        // (documentopelvan_test.cpp).
        if (pagina->sTipo == kPagina1 || pagina->sTipo == kPagina10
            || doc.PosPag(pagina->sTipo) == doc.GetNumPaginas())
            continue;
        SCOPED_TRACE(pagina->sTipo.toStdString());
        const int n = Pagina(pagina->sTipo);
        CPelvanView* pVista = Mostrar(n);
        QMap<int, QString> esperado;
        int i = 0;
        for (const stVinculoPelvan& v : pagina->vinculos) {
            QString sValor;
            switch (v.forma) {
            case stVinculoPelvan::Marca:
                // The counter advances on marks only, so successive marks take S, N and empty in
                // turn, and two neighbours never share a value.
                sValor = QStringList{"S", "N", ""}.at(i++ % 3);
                break;
            case stVinculoPelvan::Provincia:
                // The province and the municipality below must be a pair that the lists know, 28
                // with 079, because the municipality is looked up within its province.
                sValor = QStringLiteral("28");
                break;
            case stVinculoPelvan::Municipio:
                sValor = QStringLiteral("079");
                break;
            case stVinculoPelvan::Codigo:
                // The first code of the box's own list, so that it can be translated to a name and
                // back.
                sValor = v.lista.pCodigos(doc).value(0);
                break;
            case stVinculoPelvan::Fecha:
            case stVinculoPelvan::Texto:
                // A text longer than any box holds, kept as far as the box
                // goes, and amounts as the document writes them.
                sValor = v.nCasilla == 28 ? QString(300, u'X') : QString::asprintf("1.234,%02d", v.nCasilla % 100);
                break;
            }
            doc.SetCasilla(v.nCasilla, n, sValor);
            sValor.truncate(CTesalDoc::kLongitudCasilla);
            // The one change allowed by the round trip: an empty mark comes back as "N".
            // Everything else must return as stored, up to the box length.
            esperado[v.nCasilla] = v.forma == stVinculoPelvan::Marca && sValor.isEmpty() ? QStringLiteral("N") : sValor;
        }
        // Saving page 4 copies the activity of box 4500 to these three boxes, so they get that
        // value beforehand; otherwise the comparison would report them as changed.
        if (pagina->sTipo == kPagina4)
            for (int nCasilla : {4603, 4604, 4605})
                doc.SetCasilla(nCasilla, n, esperado[4500]);
        // A copy and not a reference, since saving changes the map. It also holds the boxes no
        // control is bound to, which the save must leave alone.
        const CMapaCasillas antes = *doc.GetPagina(n).pCasillas;
        doc.RefrescarPagina();
        // Checks that the control received the text already cut; the later comparison alone would
        // not tell where it was shortened.
        EXPECT_EQ(pVista->Control<QLineEdit>(Vinculo(*pagina, 28)->nId)->text(),
                  QString(CTesalDoc::kLongitudCasilla, u'X'));
        ASSERT_TRUE(pVista->SalvarDatos());
        // The empty marks, which hold no value, come back as the page's "N".
        CMapaCasillas previsto = antes;
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            previsto.insert(it.key(), it.value());
        // Comparing whole maps also catches a box the save adds or drops, not just wrong values in
        // the bound ones.
        EXPECT_EQ(*doc.GetPagina(n).pCasillas, previsto);
    }
}

// A code missing from its list leaves the control empty, yet saving must keep the code and not
// replace it with the empty text on screen. The boxes follow 2740 + 4k + (r - 1): 2748 is k = 2, r
// = 1 and 2749 is k = 2, r = 2.
TEST_F(CVistasPelvanTest, LosCodigosSeTraducenPorSuNombreYLosQueFaltanEnSuListaSeConservan)
{
    const int n = Pagina(kPagina3A);
    const QList<std::pair<int, const char*>> casillas = {
        {2748, "99"}, {2752, "123"}, {2772, "ZZ"},  // row 1: a province, its municipality and a livestock type no list holds
        {2749, "28"}, {2753, "005"}, {2773, "o"},   // row 2: a code in lower case
    };
    // The page is shown first, because RefrescarPagina reloads the page on screen.
    Mostrar(n);
    for (const auto& [nCasilla, sValor] : casillas)
        doc.SetCasilla(nCasilla, n, QString::fromLatin1(sValor));
    doc.RefrescarPagina();
    EXPECT_EQ(Texto(n, 9400), "");
    EXPECT_EQ(Texto(n, 9401), "");
    EXPECT_EQ(Texto(n, 9406), "");
    EXPECT_EQ(Texto(n, 9411), "VARDEL");
    EXPECT_EQ(Texto(n, 9412), "ALCALA DE HENARES");
    // The lower-case "o" finds its name all the same, but the save below must return it as "o" and
    // not in the list's spelling.
    EXPECT_EQ(Texto(n, 10278), "OVINO");
    ASSERT_TRUE(Vista(n)->SalvarDatos());
    EXPECT_EQ(doc.GetCasilla(2748, n), "99");
    EXPECT_EQ(doc.GetCasilla(2752, n), "123");
    EXPECT_EQ(doc.GetCasilla(2772, n), "ZZ");
    EXPECT_EQ(doc.GetCasilla(2749, n), "28");
    EXPECT_EQ(doc.GetCasilla(2753, n), "005");
    EXPECT_EQ(doc.GetCasilla(2773, n), "o");
    // An empty box stays empty.
    EXPECT_EQ(doc.GetCasilla(2750, n), "");
}

// The one activity of the page, box 4500, goes to the three boxes whether the rows have data or
// not.
TEST_F(CVistasPelvanTest, LaPagina4GuardaSuActividadEnLasTresCasillasDeSusFilas)
{
    const int n = Pagina(kPagina4);
    for (bool bUnaUrbana : {false, true}) {
        SCOPED_TRACE(bUnaUrbana ? "una fila urbana" : "ninguna fila");
        Mostrar(n);
        doc.SetCasilla(4500, n, QStringLiteral("3"));
        // With a row, the first of the three already holds the activity and the other two are
        // empty; without one, all three are. Either way the save has to complete them.
        doc.SetCasilla(4603, n, bUnaUrbana ? QStringLiteral("3") : QString());
        doc.SetCasilla(4604, n, QString());
        doc.SetCasilla(4605, n, QString());
        // Box 4527 is 4521 + 2 × 3, r = 1: the text that makes the first row a used one.
        doc.SetCasilla(4527, n, bUnaUrbana ? QStringLiteral("MAYOR") : QString());
        doc.RefrescarPagina();
        ASSERT_TRUE(Vista(n)->SalvarDatos());
        for (int nCasilla : {4603, 4604, 4605})
            EXPECT_EQ(doc.GetCasilla(nCasilla, n), "3") << nCasilla;
    }
}

// The list button takes the size of its picture. The number in its tooltip, 9202, is the box that
// opens the same dialog when the document is positioned on it.
TEST_F(CVistasPelvanTest, LosBotonesLlevanSusDibujosYSusAyudas)
{
    const CPelvanView* pVista = Mostrar(Pagina(kPagina3A));
    const auto* pLista = pVista->Control<CScrollBitmapButton>(9964);
    const auto* pAyuda = pVista->Control<CScrollBitmapButton>(10314);
    EXPECT_EQ(pLista->size(), ImagenBotonPelvan(IDB_LISTA_ARRIBA).size());
    EXPECT_EQ(pLista->toolTip(), "Lista 9202");
    EXPECT_EQ(pAyuda->toolTip(), "Acceso a la Ayuda");
    // Four different pictures for each button.
    for (const std::initializer_list<int>& estados :
         {std::initializer_list<int>{IDB_LISTA_ARRIBA, IDB_LISTA_ABAJO, IDB_LISTA_FOCO, IDB_LISTA_INHABILITADO},
          std::initializer_list<int>{IDB_AYUDA_ARRIBA, IDB_AYUDA_ABAJO, IDB_AYUDA_FOCO, IDB_AYUDA_INHABILITADO}}) {
        QList<QImage> imagenes;
        for (int nId : estados) {
            // Turned into QImage because QPixmap has no comparison operator.
            imagenes << ImagenBotonPelvan(nId).toImage();
            // A picture that fails to load is reported here by its own id, apart from the check
            // for repeated pictures.
            EXPECT_FALSE(imagenes.last().isNull()) << nId;
        }
        for (int i = 0; i < imagenes.size(); ++i)
            for (int j = i + 1; j < imagenes.size(); ++j)
                EXPECT_NE(imagenes[i], imagenes[j]);
    }
    // The loop compares pictures within a button only, so list and help are compared with each
    // other here.
    EXPECT_NE(ImagenBotonPelvan(IDB_LISTA_ARRIBA).toImage(), ImagenBotonPelvan(IDB_AYUDA_ARRIBA).toImage());
}

// ---- The list dialogs ---------------------------------------------------------------------------

TEST_F(CVistasPelvanTest, ElDialogoRusticoConfirmadoEnEdicionReconstruyeLosAnexos3A7Y10)
{
    // The order matters: the tables are emptied on each round but the document is not, so the case
    // that fills the boxes has to come last.
    const struct
    {
        int nResultado;
        bool bEdicion;
        bool bCambia;
    } casos[] = {{IDCANCEL, true, false}, {IDOK, false, false}, {IDOK, true, true}};
    // The heir of the first slot of annex 1.
    doc.SetCasilla(87, 0, QStringLiteral("11111111H"));
    doc.SetCasilla(88, 0, QStringLiteral("GARCIA#LOPEZ#ANA"));
    // Page 1, on screen, shows them, so that leaving it keeps them.
    doc.RefrescarPagina();
    const int n = Pagina(kPagina3A);
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.nResultado << (caso.bEdicion ? " edición" : " lectura"));
        // Leftover rows from the round before would mix with the new ones, so the three tables
        // used here are emptied first.
        bd.Sql(QStringLiteral("DELETE FROM FUBIERUS"));
        bd.Sql(QStringLiteral("DELETE FROM FUBIERBF"));
        bd.Sql(QStringLiteral("DELETE FROM FUBIEBDL"));
        doc.FijarEdicion(caso.bEdicion);
        Mostrar(n);
        doc.RefrescarPagina();
        // The answer must exist before the click, because click() returns only when the modal
        // dialog has closed. The rows arrive through the answer and not before, so a change on the
        // pages comes from the dialog.
        CRespuestaDialogo respuesta(caso.nResultado, [&] {
            Rustica(1, "LA VEGA", 1000);
            Fila("FUBIERBF", 1, {{"DENIFSUJPASIVO", "11111111H"}, {"DEDESC", "05"}, {"DEVALRED", 750.0}, {"CDCLAVE", 1}});
            Fila("FUBIEBDL", 1,
                 {{"CDCARACTER", "P"}, {"DENIFSUJPASIVO", "11111111H"}, {"DEDESC", "PISO"}, {"DEVALLEG", 5000.0}});
        });
        Vista(n)->Control<QAbstractButton>(9964)->click();
        // Without exactly one dialog the checks below would say nothing, so the test stops here.
        ASSERT_EQ(respuesta.m_nVeces, 1);
        EXPECT_EQ(respuesta.m_sClase, "CMtoBienRustDlg");
        // The dialog opens in reading mode too, but then m_bAnadir is false.
        EXPECT_EQ(respuesta.m_bAnadir, caso.bEdicion);
        // Expected text of a box: the given one in the round that changes the document, empty in
        // the others.
        const auto si = [&](const char* sTexto) { return caso.bCambia ? QString::fromUtf8(sTexto) : QString(); };
        // 9415 is the control of box 2740, the first mark of page 3A.
        EXPECT_EQ(Vista(n)->Control<QAbstractButton>(9415)->isChecked(), caso.bCambia);
        EXPECT_EQ(Texto(n, 9400), si("VARDEL"));
        EXPECT_EQ(Texto(n, 9401), si("MADRID"));
        EXPECT_EQ(Texto(n, 9402), si("LA VEGA"));
        // The single asset of 1000 shows the same figure in its row and in the totals.
        EXPECT_EQ(Texto(n, 9501), si("1.000,00"));
        EXPECT_EQ(Texto(n, 9550), si("1.000,00"));
        EXPECT_EQ(Texto(n, 9552), si("1.000,00"));
        EXPECT_EQ(doc.GetCasilla(3742, Pagina(kPagina7)),
                  si("Reducción por Adquisición de explotación agraria o fincas rústicas"));
        // Box 1944 is the bequest box of heir slot 1, 1940 + 4. The row has character "P", so the
        // 5000 enters whole and not at half.
        EXPECT_EQ(doc.GetCasilla(1944, Pagina(kPagina10)), si("5.000,00"));
    }
}

// All five list buttons of page 5 rebuild that page after OK, but only 9978 goes on to annex 7.
TEST_F(CVistasPelvanTest, EnLaPagina5SoloLosValoresNoNegociadosReconstruyenElAnexo7)
{
    const int n = Pagina(kPagina5);
    for (int nLista : {9597, 9979, 9978, 9980, 9982}) {
        SCOPED_TRACE(nLista);
        bd.Sql(QStringLiteral("DELETE FROM FUBIEOBD"));
        bd.Sql(QStringLiteral("DELETE FROM FUBIERBF"));
        // Clears what an earlier round left on page 7. Without it the rounds after 9978 would
        // still find box 3756 filled. It comes after the DELETEs so that it starts from empty
        // tables.
        doc.InicializarDatosAnexo7();
        Mostrar(n);
        CRespuestaDialogo respuesta(IDOK, [&] {
            // The same two rows in each round: the asset shows that page 5 was rebuilt, and the
            // reduction gives annex 7 something to show, so an empty box 3756 means it was not
            // rebuilt.
            Fila("FUBIEOBD", 1, {{"CDCARACTER", "P"}, {"DEPORTIT", 100.0}, {"DEDESC", "JOYAS"}, {"DEVALDEC", 300.0}});
            Fila("FUBIERBF", 1, {{"DENIFSUJPASIVO", "11111111H"}, {"DEDESC", "04"}, {"DEVALRED", 10.0}, {"CDCLAVE", 1}});
        });
        Vista(n)->Control<QAbstractButton>(nLista)->click();
        ASSERT_EQ(respuesta.m_nVeces, 1);
        EXPECT_EQ(Texto(n, 9596), "JOYAS");
        EXPECT_EQ(doc.GetCasilla(3050, n), "300,00");
        // Both sides are booleans: the box must be empty for four of the buttons and filled for
        // 9978.
        EXPECT_EQ(doc.GetCasilla(3756, Pagina(kPagina7)).isEmpty(), nLista != 9978);
    }
}

// ---- Copies of a page type ------------------------------------------------------------------------

TEST_F(CVistasPelvanTest, SoloLaPrimeraCopiaDeUnTipoAbreSusListasYTodasSuAyuda)
{
    const struct
    {
        const QString& sTipo;
        int nLista;
        int nAyuda;
    } casos[] = {{kPagina2A, 9614, 9627}, {kPagina3A, 9964, 10314}, {kPagina4, 9969, 9968}, {kPagina5, 9978, 9611}};
    // The copies are added before the loops, so both modes see the same pages; a new copy stands
    // right after the first of its type.
    for (const auto& caso : casos)
        doc.AnadirPagina(caso.sTipo);
    for (bool bEdicion : {true, false}) {
        doc.FijarEdicion(bEdicion);
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.sTipo.toStdString() + (bEdicion ? " edición" : " lectura"));
            const int nPrimera = Pagina(caso.sTipo);
            Mostrar(nPrimera + 1);
            EXPECT_FALSE(Habilitado(nPrimera + 1, caso.nLista));
            ASSERT_TRUE(Habilitado(nPrimera + 1, caso.nAyuda));
            // Counted just before the click, so that the check sees the message of this help
            // button and not one from an earlier round.
            const qsizetype nMensajes = app.m_mensajes.size();
            Vista(nPrimera + 1)->Control<QAbstractButton>(caso.nAyuda)->click();
            ASSERT_EQ(app.m_mensajes.size(), nMensajes + 1);
            // The help file is not there in the tests, so its name in the message is the proof
            // that the button asked for it.
            EXPECT_TRUE(app.m_mensajes.last().texto.contains(u"ModA65A1.chm"_qs));
            Mostrar(nPrimera);
            EXPECT_TRUE(Habilitado(nPrimera, caso.nLista));
        }
    }
}

// IrPaginaCasilla returns true and runs the dialog only for the box number of a list on a page
// that has its button. Ordinary boxes such as 2913, and 9203 and 9201 on pages 3B and 2B, give
// false and open nothing.
TEST_F(CVistasPelvanTest, PosicionarEnLaCasillaDeUnaListaAbreSuDialogo)
{
    const struct
    {
        const QString& sTipo;
        int nCasilla;
        bool bAbre;
        const char* sClase;
    } casos[] = {
        {kPagina2A, 9200, true, "CMtoBienUrbDlgKPW"}, {kPagina3A, 9202, true, "CMtoBienRustDlg"},
        {kPagina4, 9204, true, "CMtoActividadesDlg"}, {kPagina5, 9207, true, "CMtoValMobNoNeg"},
        {kPagina5, 2913, false, ""},                  {kPagina3B, 9203, false, ""},
        {kPagina3B, 2830, false, ""},                 {kPagina2B, 9201, false, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sTipo.toStdString() + " " + std::to_string(caso.nCasilla));
        // Answered with cancel so that no case changes the declaration for the next. A new object
        // for each round starts its count and class name afresh.
        CRespuestaDialogo respuesta(IDCANCEL);
        EXPECT_EQ(doc.IrPaginaCasilla(Pagina(caso.sTipo), caso.nCasilla), caso.bAbre);
        EXPECT_EQ(respuesta.m_nVeces, caso.bAbre ? 1 : 0);
        EXPECT_EQ(respuesta.m_sClase, caso.sClase);
    }
}

// Positioning from the second copy opens the list although the button there is disabled. The
// rebuilt annex then fits on one page, so the copy that asked for the dialog disappears during the
// call.
TEST_F(CVistasPelvanTest, LaListaAbiertaDesdeLaSegundaCopiaLaQuitaYMuestraLaPrimera)
{
    // A page 3A holds four assets, so five need two pages and "PARAJE 5" heads the second. The
    // temporary byte array lives until the end of the statement, which keeps the pointer good
    // during the call.
    for (int i = 1; i <= 5; ++i)
        Rustica(i, QStringLiteral("PARAJE %1").arg(i).toLatin1().constData(), 100.0 * i);
    doc.InicializarDatosAnexo3A();
    doc.CalcularTotalesAnexo3A();
    const int nPrimera = Pagina(kPagina3A);
    ASSERT_EQ(doc.NumeroPaginasTipo(kPagina3A), 2);
    // A QPointer turns null when its object is destroyed, so it can still be asked about the view
    // after the page has gone.
    QPointer<CPelvanView> pSegunda = Mostrar(nPrimera + 1);
    EXPECT_EQ(Texto(nPrimera + 1, 9402), "PARAJE 5");

    // Leaves only the first asset, worth 100, while the dialog is being answered; the totals must
    // drop to 100,00 accordingly.
    CRespuestaDialogo respuesta(IDOK, [&] { bd.Sql(QStringLiteral("DELETE FROM FUBIERUS WHERE NUMORDEN > 1")); });
    EXPECT_TRUE(doc.IrPaginaCasilla(nPrimera + 1, 9202));
    ASSERT_EQ(respuesta.m_nVeces, 1);
    EXPECT_EQ(doc.NumeroPaginasTipo(kPagina3A), 1);
    // The page that was on screen no longer exists, so the document must have moved to the first
    // copy, with its view visible.
    EXPECT_EQ(doc.GetNumPaginaAct(), nPrimera);
    EXPECT_TRUE(Vista(nPrimera)->isVisible());
    EXPECT_EQ(Texto(nPrimera, 9402), "PARAJE 1");
    EXPECT_EQ(Texto(nPrimera, 9552), "100,00");
    // The second copy's view goes once the handler has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pSegunda.isNull());
}

// IrTipoPaginaCasilla takes a page code and the id of a button, not a box number as
// IrPaginaCasilla does. The page types with a letter have their own constants, the others go by
// their number.
TEST_F(CVistasPelvanTest, ElArbolDeSeccionesPulsaLosBotonesDeLasPaginas)
{
    const struct
    {
        int nPagina;
        int nId;
        const char* sClase; // empty: a help button
    } casos[] = {
        {CPelvanDoc::COD_PAGINA_2A, 9614, "CMtoBienUrbDlgKPW"}, {CPelvanDoc::COD_PAGINA_3A, 9964, "CMtoBienRustDlg"},
        {4, 9969, "CMtoActividadesDlg"},                         {5, 9597, "CMtoCuentasBancariasDlg"},
        {5, 9982, "CMtoBienDerechoDlg"},                         {CPelvanDoc::COD_PAGINA_3B, 10314, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nId);
        const qsizetype nMensajes = app.m_mensajes.size();
        // Set up for the help button too: no dialog runs there, so the class name must stay empty.
        CRespuestaDialogo respuesta(IDCANCEL);
        EXPECT_TRUE(doc.IrTipoPaginaCasilla(caso.nPagina, caso.nId));
        EXPECT_EQ(respuesta.m_sClase, caso.sClase);
        // The help of a page without its file tells so.
        if (!*caso.sClase) {
            // Only the help adds a message; the call still returns true for it, as the button was
            // found and pressed.
            EXPECT_EQ(app.m_mensajes.size(), nMensajes + 1);
        }
    }
}
