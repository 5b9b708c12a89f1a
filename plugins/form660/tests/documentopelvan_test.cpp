// The pages of the private inheritance document (P1 to P5) and of the letter
// that presents the life-insurance policies (S1, S2) in a form window, over
// a declaration whose pages the generation's own builders add and fill from
// its participants, annexes and insurance tables.
#include "generacionprueba.h"
#include "vistasprueba.h"

#include "form660/vistasdocumentopelvan.h"
#include "view/pagina/tesalview.h"

#include <QAbstractButton>
#include <QDate>
#include <QImage>
#include <QPainter>

using namespace Pelvan;

namespace {

// What a view registered for printing, by control number, in order.
struct CImpresionRegistrada : CTesalView
{
    static QList<int> De(const CTesalView& vista)
    {
        QList<int> ids;
        for (const QWidget* pControl : vista.*(&CImpresionRegistrada::m_aControlesImpresion))
            ids << pControl->objectName().toInt();
        return ids;
    }
};

QList<int> DeDosEnDos(int nPrimero, int nCuantos)
{
    QList<int> ids;
    for (int k = 0; k < nCuantos; ++k)
        ids << nPrimero + 2 * k;
    return ids;
}

QList<int> Seguidos(int nDesde, int nHasta)
{
    QList<int> ids;
    for (int n = nDesde; n <= nHasta; ++n)
        ids << n;
    return ids;
}

const QList<int> kTitulos = {IDC_TITULO1, IDC_TITULO2};

// The private document and the letter of a declaration accrued on 15/03/2024
// (its deceased, presenter and heirs as the participants dialog leaves
// them), shown in a form window.
class DocumentoEnPantalla : public CAreaVistas, public CGeneracionTest
{
protected:
    DocumentoEnPantalla()
    {
        // Municipality 079 is in both provinces, under other names.
        for (const auto& [sProvincia, sCodigo, sNombre] :
             std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"28", "079", "VILLAMAYOR"}, {"28", "0A1", "VILLA ALTA"}, {"45", "079", "CAMARENA"},
                 {"45", "168", "TOLEDO"}})
            bd.Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR"},
                    {"MUN", sProvincia, sCodigo, QString::fromUtf8(sNombre)});
        area.resize(1024, 700);
        area.show();
        QApplication::setActiveWindow(&area);
        app.m_pDocumentoActivo = &doc;
        doc.InicializarPaginas(MarcoPaginas(area));
    }
    ~DocumentoEnPantalla() override { doc.FinalizarPaginas(); }

    // nCuantos heirs, as the participants dialog leaves them and page 1,
    // on screen, shows them.
    void Participantes(int nCuantos)
    {
        Herederos(nCuantos);
        doc.RefrescarPagina();
    }
    void Documento()
    {
        ASSERT_TRUE(doc.CrearAnexo());
        doc.RellenarAnexosContratoPrivado();
    }
    void Carta()
    {
        ASSERT_TRUE(doc.CrearAnexoSeguros());
        doc.RellenarDatosIntervSV();
        doc.RellenarAnexosSV();
    }
    // The presenter shows on the document when the representative.
    void PresentadorRepresenta() { doc.SetCasilla(17, 0, kPresentador); }

    // Contracts "P1".. of company "CP1".. on 07/03/2024, policy n with
    // nBeneficiarios[n - 1] beneficiaries "P<n>-<j>" of NIF "0000000<j>T".
    void Seguros(std::initializer_list<int> beneficiarios)
    {
        int n = 0;
        int nOrden = 1;
        for (int nCuantos : beneficiarios) {
            const QString sPoliza = QStringLiteral("P%1").arg(++n);
            bd.Fila(QStringLiteral("FUBIECSV"),
                    {"CDDECLAR", "NUMORDEN", "DENUMPOL", "DECOMP", "DETIPPOL", "DEFECCON"},
                    {doc.GetCodDeclar(), n, sPoliza, QStringLiteral("C") + sPoliza, "G",
                     QDateTime(QDate(2024, 3, 7), QTime(9, 0))});
            for (int j = 1; j <= nCuantos; ++j)
                bd.Fila(QStringLiteral("FUBIECSVDETAIL"),
                        {"CDDECLAR", "NUMORDEN", "DENUMPOL", "DEBENEFICIARIO", "DEIMPORTE"},
                        {doc.GetCodDeclar(), nOrden++, sPoliza, QStringLiteral("%1-%2 0000000%2T").arg(sPoliza).arg(j),
                         100.0 * j + n / 100.0});
        }
    }

    // The k-th page of the type, shown as the user goes to it.
    CPelvanView* Mostrar(const QString& sTipo, int k = 0)
    {
        const int nPagina = doc.PosPag(sTipo) + k;
        EXPECT_EQ(doc.GetPagina(nPagina).sTipoPag, sTipo) << k;
        EXPECT_TRUE(doc.IrPagina(nPagina));
        QApplication::processEvents();
        return dynamic_cast<CPelvanView*>(doc.GetPagina(nPagina).pVista);
    }
    static QString Texto(const CPelvanView* pVista, int nId) { return pVista->Control<QLineEdit>(nId)->text(); }
    static QStringList Textos(const CPelvanView* pVista, const QList<int>& ids)
    {
        QStringList textos;
        for (int nId : ids)
            textos << Texto(pVista, nId);
        return textos;
    }
    QString Casilla(int nCasilla) const { return doc.GetCasilla(nCasilla, doc.GetNumPaginaAct()); }
    static QString Hoy(const char* sParte)
    {
        const QDate hoy = QDate::currentDate();
        if (*sParte == 'd')
            return QString::number(hoy.day());
        return *sParte == 'm' ? CTesalDoc::GetMesLetra(hoy.month()) : QString::number(hoy.year());
    }

    // The document a generation builds from heirs with an account, an urban
    // property, a debt, an addition to the estate and seven policies.
    void DocumentoCompleto()
    {
        bd.Fila(QStringLiteral("FUBIEURB"),
                {"CDDECLAR", "NUMORDEN", "CDPROVIN", "CDMUNICI", "CDTIPVIA", "DELOCALI", "CDNUMERO", "CDTIPBIE",
                 "CDCARACTER", "DEVALDEC", "CDPORTRA"},
                {doc.GetCodDeclar(), 1, "28", "079", "CL", "MAYOR", "1", "VIV", "P", 120000, 100});
        bd.Fila(QStringLiteral("FUBIEBAC"), {"CDDECLAR", "NUMORDEN", "CDCARACTER", "DEDESCLOCBIENDER", "DEVALDEC"},
                {doc.GetCodDeclar(), 1, "G", "CUADRO", 2000});
        Seguros({2, 1, 1, 1, 1, 1, 1});
        Participantes(2);
        PresentadorRepresenta();
        Documento();
    }
};

// The first and last columns with ink inside the box of the control, on a
// sheet printed at two pixels a page unit; -1 when blank.
std::pair<int, int> Tinta(const QImage& hoja, const QWidget* pControl)
{
    const QRect interior = pControl->geometry().adjusted(3, 3, -3, -3);
    int nPrimera = -1;
    int nUltima = -1;
    for (int x = 2 * interior.left(); x <= 2 * interior.right(); ++x)
        for (int y = 2 * interior.top(); y <= 2 * interior.bottom(); ++y)
            if (qGray(hoja.pixel(x, y)) < 100) {
                if (nPrimera < 0)
                    nPrimera = x / 2 - pControl->geometry().left();
                nUltima = x / 2 - pControl->geometry().left();
                break;
            }
    return {nPrimera, nUltima};
}

QImage Imprimir(CPelvanView& vista)
{
    QImage hoja(2 * kAnchoPagina, 2 * kAltoPagina, QImage::Format_RGB32);
    hoja.fill(Qt::white);
    QPainter pintor(&hoja);
    CInfoImpresion info;
    vista.Imprimir(&pintor, &info, false, EJ_ANEXO_ADMINISTRACION);
    return hoja;
}

} // namespace

// ---- Every page -------------------------------------------------------------------------------

// Each page type has its view, which shows every box the builders wrote as
// the document holds it, stores each back as it was, prints its boxes in the
// form's order and offers nothing to type or press, whatever the mode.
TEST_F(DocumentoEnPantalla, CadaPaginaMuestraGuardaEImprimeLoQueElDocumentoEscribio)
{
    DocumentoCompleto();
    const QStringList tipos = doc.Tipos();
    ASSERT_EQ(tipos.mid(tipos.lastIndexOf(QStringLiteral("10")) + 1),
              QStringList({"P1", "P2", "P3", "P4", "P5", "P5"}));
    const struct
    {
        const char* sTipo;
        const char* sClase;
        QList<int> impresion; // after the titles
    } casos[] = {
        {"P1", "CPelvanPP1View",
         QList<int>{9986, 9990, 9987, 9988, 9989, 9991, 9992, 9993, 9995, 9994, 9996, 9997, 10018}
             + DeDosEnDos(10170, 19) + Seguidos(9998, 10017)},
        {"P2", "CPelvanPP2View",
         DeDosEnDos(10171, 12) + QList<int>{10195, 9438, 9442, 9446, 9450, 9454, 9458, 9462, 9466, 9470, 9491, 9496}
             + QList<int>{10248, 10252, 10256, 10264, 10268, 10272, 10276, 10280, 10288, 10292, 10296, 10300}
             + QList<int>{9475, 10302, 10306, 10310, 9499, 9504, 9506, 9510, 9512, 9514, 9516, 9518}
             + (DeDosEnDos(10020, 9) << 10062) + DeDosEnDos(10103, 10)},
        {"P3", "CPelvanPP3View",
         QList<int>{10197, 10199, 10201, 10203, 10205, 10207, 10038, 10039, 10040, 10041}
             + QList<int>{10042, 10043, 10044, 10045, 10046, 10047, 10048, 9423, 9432, 9434}
             + QList<int>{10049, 10124, 10050, 10127, 10141, 10143, 10147, 10151, 10051, 10145, 10149, 10316}
             + QList<int>{10130, 10133, 10136, 10139, 10155, 10159, 10163, 10167, 10157, 10161, 10165, 10169}},
        {"P4", "CPelvanPP4View", Seguidos(10052, 10061) + Seguidos(10063, 10101)},
        {"P5", "CPelvanPP5View", Seguidos(10052, 10061) + Seguidos(10063, 10097)},
    };
    for (const auto& caso : casos) {
        for (int k = 0; k < doc.NumeroPaginasTipo(QString::fromLatin1(caso.sTipo)); ++k) {
            SCOPED_TRACE(testing::Message() << caso.sTipo << " " << k);
            CPelvanView* pVista = Mostrar(QString::fromLatin1(caso.sTipo), k);
            ASSERT_NE(pVista, nullptr);
            EXPECT_STREQ(pVista->metaObject()->className(), caso.sClase);
            EXPECT_EQ(CImpresionRegistrada::De(*pVista), kTitulos + caso.impresion);
            EXPECT_TRUE(pVista->findChildren<QAbstractButton*>().isEmpty());
            // A province or municipality shows its name: P1's test.
            for (const stVinculoPelvan& v : pVista->Pagina().vinculos) {
                if (v.forma == stVinculoPelvan::Texto) {
                    EXPECT_EQ(Texto(pVista, v.nId), Casilla(v.nCasilla)) << v.nCasilla;
                }
            }
            const CMapaCasillas antes = *doc.GetPagina(doc.GetNumPaginaAct()).pCasillas;
            for (bool bEdicion : {true, false, true}) {
                if (bEdicion)
                    pVista->ModoEdicion();
                else
                    pVista->ModoSoloLectura();
                for (const QLineEdit* pEdit : pVista->findChildren<QLineEdit*>())
                    EXPECT_FALSE(pEdit->isEnabled()) << pEdit->objectName().toStdString();
            }
            ASSERT_TRUE(pVista->SalvarDatos());
            // An empty box may now be held as an empty text.
            const CMapaCasillas despues = *doc.GetPagina(doc.GetNumPaginaAct()).pCasillas;
            for (auto it = despues.cbegin(); it != despues.cend(); ++it)
                EXPECT_EQ(it.value(), antes.value(it.key())) << it.key();
            for (auto it = antes.cbegin(); it != antes.cend(); ++it)
                EXPECT_EQ(despues.value(it.key()), it.value()) << it.key();
        }
    }
    // A sample of what the builders wrote, on its page as the page shows it:
    // P2's amounts as texts, P3's and P4's in their number edits, unchanged.
    CPelvanView* pP2 = Mostrar(kPaginaP2);
    EXPECT_EQ(Texto(pP2, 10171), QStringLiteral("VIV CL MAYOR 1 VILLAMAYOR"));
    EXPECT_EQ(Texto(pP2, 10195), QStringLiteral("120.000,00"));
    EXPECT_EQ(Texto(pP2, 9475), QStringLiteral("100.000,00"));
    CPelvanView* pP3 = Mostrar(kPaginaP3);
    EXPECT_EQ(Textos(pP3, {10197, 10042}), QStringList({"CUADRO", "1.000,00"}));
    CPelvanView* pP4 = Mostrar(kPaginaP4);
    EXPECT_EQ(Textos(pP4, {10052, 10055, 10058, 10061, 10080, 10063}),
              QStringList({"CP1", "07/03/2024", "P1", "P1-1", "100,01", "P1-2"}));
    EXPECT_EQ(Textos(pP4, {10098, 10099, 10100, 10101}),
              QStringList({Hoy("d"), Hoy("m"), Hoy("a"), QStringLiteral("GESTOR GIL ANA")}));
    // The first P5 holds contracts 4 to 6, the next the seventh; neither
    // has the request, the date or the signature.
    for (int k = 0; k < 2; ++k) {
        CPelvanView* pP5 = Mostrar(kPaginaP5, k);
        EXPECT_EQ(Textos(pP5, {10052, 10053, 10054}),
                  k == 0 ? QStringList({"CP4", "CP5", "CP6"}) : QStringList({"CP7", "", ""}));
        EXPECT_EQ(Texto(pP5, 10061), k == 0 ? QStringLiteral("P4-1") : QStringLiteral("P7-1"));
        for (int nId : {10098, 10099, 10100, 10101})
            EXPECT_EQ(pP5->Control(nId), nullptr) << nId;
        for (const stRotuloPelvan& r : pP5->Pagina().rotulos)
            EXPECT_FALSE(QString::fromUtf8(r.pszTexto).startsWith(u"SOLICITA")) << r.pszTexto;
    }
}

// P5 is P4's contracts part: the same controls, boxes and places.
TEST(DeclaracionesDocumentoPelvan, P5EsLaParteDeSegurosDeP4)
{
    const stPaginaPelvan& p4 = PaginaP4();
    const stPaginaPelvan& p5 = PaginaP5();
    int nEdits = 0;
    for (const stControlPlantilla& c : p5.plantilla) {
        const auto it = std::find_if(p4.plantilla.cbegin(), p4.plantilla.cend(),
                                     [&](const stControlPlantilla& d) { return d.nId == c.nId; });
        ASSERT_NE(it, p4.plantilla.cend()) << c.nId;
        EXPECT_EQ(it->rect, c.rect) << c.nId;
        EXPECT_EQ(it->nCasilla, c.nCasilla) << c.nId;
        EXPECT_EQ(it->tipo, c.tipo) << c.nId;
        nEdits += c.nCasilla ? 1 : 0;
    }
    EXPECT_EQ(nEdits, 45);
    EXPECT_EQ(p4.vinculos.size(), 49);
}

// ---- P1 ---------------------------------------------------------------------------------------

// Twenty heirs a page: the 21st opens a second P1 in its first row, and the
// deceased and the declarant stand on the first only.
TEST_F(DocumentoEnPantalla, ElHeredero21AbreUnSegundoP1EnSuPrimeraFila)
{
    Participantes(21);
    PresentadorRepresenta();
    Documento();
    ASSERT_EQ(doc.NumeroPaginasTipo(kPaginaP1), 2);
    CPelvanView* pPrimera = Mostrar(kPaginaP1);
    EXPECT_EQ(Textos(pPrimera, {10018, 9998, 10206, 10017}),
              QStringList({Nif(1), NombreSinSep(Nif(1)), Nif(20), NombreSinSep(Nif(20))}));
    EXPECT_EQ(Textos(pPrimera, {9991, 9992, 9993, 9994, 9995, 9990, 9986}),
              QStringList({"15", "MARZO", "2024", "DIFUNTO PEREZ JUAN", kCausante, "GESTOR GIL ANA", kPresentador}));
    CPelvanView* pSegunda = Mostrar(kPaginaP1, 1);
    EXPECT_EQ(Textos(pSegunda, {10018, 9998}), QStringList({Nif(21), NombreSinSep(Nif(21))}));
    EXPECT_EQ(Textos(pSegunda, {10170, 9999, 9991, 9994, 9990, 9997}), QStringList({"", "", "", "", "", ""}));
}

// The declarant's municipality is one of the declarant's province; the
// deceased's always one of Vardel's, whatever province the declarant has.
// Codes are found whatever their case and saved back as they were; a code
// the list lacks shows empty and is kept. After a load and after a
// save the document holds Vardel's municipalities.
TEST_F(DocumentoEnPantalla, LosMunicipiosDeP1SeBuscanEnSuProvinciaYElDelCausanteEnVardel)
{
    Participantes(1);
    Documento();
    const struct
    {
        const char* sProvincia;
        const char* sMunicipio;
        const char* sMunicipioCausante;
        QStringList mostrados; // 8544, 8543, 8548
        QStringList guardados;
    } casos[] = {
        {"28", "079", "079", {"VARDEL", "VILLAMAYOR", "VILLAMAYOR"}, {"28", "079", "079"}},
        {"45", "079", "079", {"TOLEDO", "CAMARENA", "VILLAMAYOR"}, {"45", "079", "079"}},
        {"45", "168", "0a1", {"TOLEDO", "TOLEDO", "VILLA ALTA"}, {"45", "168", "0a1"}},
        {"45", "0A1", "168", {"TOLEDO", "", ""}, {"45", "0A1", "168"}},
        {"99", "079", "079", {"", "", "VILLAMAYOR"}, {"99", "079", "079"}},
    };
    QStringList vardel;
    for (const char* sNombre : {"VILLA ALTA", "VILLAMAYOR"})
        vardel << QString::fromLatin1(sNombre);
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.sProvincia << "/" << caso.sMunicipio << " " << caso.sMunicipioCausante);
        bd.Sql(QStringLiteral("UPDATE PAINTERVIN SET CDPROVIN = ?, CDMUNICI = ? WHERE DENIF = ?"),
               {QLatin1String(caso.sProvincia), QLatin1String(caso.sMunicipio), kPresentador});
        bd.Sql(QStringLiteral("UPDATE PAINTERVIN SET CDMUNICI = ? WHERE DENIF = ?"),
               {QLatin1String(caso.sMunicipioCausante), kCausante});
        doc.CargarTablasAuxiliares();
        PresentadorRepresenta();
        doc.RellenarIntervinientesP1();
        CPelvanView* pVista = Mostrar(kPaginaP1);
        doc.RefrescarPagina();
        EXPECT_EQ(Textos(pVista, {9989, 9988, 9997}), caso.mostrados);
        EXPECT_EQ(doc.GetNomMunicipios(), vardel);
        ASSERT_TRUE(pVista->SalvarDatos());
        EXPECT_EQ(QStringList({Casilla(8544), Casilla(8543), Casilla(8548)}), caso.guardados);
        EXPECT_EQ(doc.GetNomMunicipios(), vardel);
    }
}

// ---- S1 and S2 --------------------------------------------------------------------------------

// The letter names the presenter only when the representative or a
// taxpayer; the date of death and the deceased always. The signature shows
// the presenter's name again and is what box 8650 keeps.
TEST_F(DocumentoEnPantalla, LaCartaSoloNombraAlPresentadorQueRepresentaYGuardaLaFirma)
{
    Participantes(1);
    const QList<int> kPresentadorS1 = {10208, 10209, 10210, 10211, 10212, 10312};
    const QList<int> kCausanteS1 = {10213, 10214, 10215, 10216, 10217, 10218, 10226, 10227, 10228};
    const QStringList causante = {"DIFUNTO PEREZ JUAN", "15", "MARZO", "2024", "DIFUNTO PEREZ JUAN", kCausante,
                                  Hoy("d"), Hoy("m"), Hoy("a")};
    Carta();
    CPelvanView* pVista = Mostrar(kPaginaS1);
    ASSERT_NE(pVista, nullptr);
    EXPECT_STREQ(pVista->metaObject()->className(), "CPelvanPS1View");
    EXPECT_EQ(Textos(pVista, kPresentadorS1), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(Textos(pVista, kCausanteS1), causante);
    const QList<int> impresion = kTitulos + QList<int>{10208, 10209, 10210, 10212, 10211} + Seguidos(10213, 10218)
                                 + Seguidos(10226, 10228) + QList<int>{10312};
    EXPECT_EQ(CImpresionRegistrada::De(*pVista), impresion);

    PresentadorRepresenta();
    doc.RellenarDatosIntervSV();
    doc.RefrescarPagina();
    EXPECT_EQ(Textos(pVista, kPresentadorS1),
              QStringList({"GESTOR GIL ANA", kPresentador, "AV SOL 9", "VILLAMAYOR", "VARDEL", "GESTOR GIL ANA"}));
    EXPECT_EQ(Textos(pVista, kCausanteS1), causante);
    ASSERT_TRUE(pVista->SalvarDatos());
    EXPECT_EQ(QStringList({Casilla(8653), Casilla(8654)}), QStringList({"079", "28"}));
    // The two lines differ only when something other than the document
    // wrote one of them: the signature's text is the one kept.
    pVista->Control<QLineEdit>(10312)->setText(QStringLiteral("FIRMA"));
    ASSERT_TRUE(pVista->SalvarDatos());
    EXPECT_EQ(Casilla(8650), QStringLiteral("FIRMA"));
    doc.RefrescarPagina();
    EXPECT_EQ(Textos(pVista, {10208, 10312}), QStringList({"FIRMA", "FIRMA"}));
}

// Block k of the annex shows contract k with its five beneficiaries on its
// own controls; the fourth block of a page with three contracts is empty.
// The amounts stand right on screen and print from the left of their boxes,
// where P4's print at the right.
TEST_F(DocumentoEnPantalla, CadaBloqueDelAnexoMuestraSuContratoYSusImportesSeImprimenALaIzquierda)
{
    Participantes(1);
    Seguros({1, 2, 5});
    Carta();
    ASSERT_EQ(doc.NumeroPaginasTipo(kPaginaS2), 1);
    CPelvanView* pVista = Mostrar(kPaginaS2);
    ASSERT_NE(pVista, nullptr);
    EXPECT_STREQ(pVista->metaObject()->className(), "CPelvanPS2View");
    const struct
    {
        int nBloque;
        QList<int> cabecera, nifs, nombres, importes;
        QStringList valores;
    } bloques[] = {
        {1, {10229, 10230, 10231}, {10232, 10233}, {10236, 10237}, {10241, 10242},
         {"07/03/2024", "CP1", "P1", "00000001T", "", "P1-1", "", "100,01", ""}},
        {3, {9469, 9465, 9467}, {9493, 10247, 10253, 10259, 10265}, {9471, 9495, 10249, 10255, 10261},
         {9473, 10245, 10251, 10257, 10263},
         {"07/03/2024", "CP3", "P3", "00000001T", "00000002T", "00000003T", "00000004T", "00000005T", "P3-1",
          "P3-2", "P3-3", "P3-4", "P3-5", "100,03", "200,03", "300,03", "400,03", "500,03"}},
        {4, {10271, 10267, 10269}, {10277}, {10273}, {10275}, {"", "", "", "", "", ""}},
    };
    for (const auto& b : bloques) {
        SCOPED_TRACE(b.nBloque);
        EXPECT_EQ(Textos(pVista, b.cabecera + b.nifs + b.nombres + b.importes), b.valores);
    }
    // Block 3 on its boxes.
    EXPECT_EQ(QStringList({Casilla(8704), Casilla(8708), Casilla(8724), Casilla(8728), Casilla(8744), Casilla(8748)}),
              QStringList({"00000001T", "00000005T", "P3-1", "P3-5", "100,03", "500,03"}));
    const QList<int> registrados = CImpresionRegistrada::De(*pVista);
    ASSERT_EQ(registrados.size(), 2 + 4 * 18);
    EXPECT_EQ(registrados.mid(2, 18), (QList<int>{10229, 10230, 10231, 10232, 10233, 10234, 10235, 9420, 10236, 10237,
                                                  10238, 10239, 10240, 10241, 10242, 10243, 10244, 9417}));
    EXPECT_EQ(registrados.mid(38, 6), (QList<int>{9469, 9465, 9467, 9493, 10247, 10253}));

    QLineEdit* pImporte = pVista->Control<QLineEdit>(9473);
    EXPECT_TRUE(pImporte->alignment() & Qt::AlignRight);
    const auto [nIzquierda, nDerecha] = Tinta(Imprimir(*pVista), pImporte);
    EXPECT_GE(nIzquierda, 0);
    EXPECT_LT(nIzquierda, 8);
    EXPECT_LT(nDerecha, pImporte->width() / 2);

    Documento();
    CPelvanView* pP4 = Mostrar(kPaginaP4);
    const QWidget* pImporteP4 = pP4->Control(10080);
    ASSERT_EQ(Texto(pP4, 10080), QStringLiteral("100,01"));
    const auto [nIzquierdaP4, nDerechaP4] = Tinta(Imprimir(*pP4), pImporteP4);
    EXPECT_GT(nIzquierdaP4, pImporteP4->width() / 2);
    EXPECT_GT(nDerechaP4, pImporteP4->width() - 8);
}
