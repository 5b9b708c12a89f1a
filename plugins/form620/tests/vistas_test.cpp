/*
 * Drives the pages of the declaration as a user would and checks what they show, store and print.
 * The Vistas fixture creates a document with its pages inside one widget; Mostrar writes boxes of
 * page 0, passes through that page and opens another, so that the data travels by the same
 * replication as in use. Tests then read controls by identifier, leave or enter them to set off
 * their checks, and compare boxes or the messages kept by the host. Printed sheets are checked by
 * writing a PDF and reading its words back with their positions.
 */
#include "cavrelprueba.h"

#include "form620/cavrelp1view.h"
#include "form620/cavrelp2view.h"
#include "form620/constantescavrel.h"
#include "form620/mod430p1view.h"
#include "view/controles/botonscroll.h"
#include "view/controles/editnumber.h"
#include "view/controles/fecha.h"
#include "view/fuentes.h"
#include "view/controles/edittrans.h"
#include "view/controles/statictrans.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// Page 0 is the first page, page 1 the bank copy and page 2 annex 430, which exists only when
// Nueva is told to create it.
class Vistas : public CCavrelTest
{
protected:
    // A declaration accrued on 05/03/2008, its pages in `marco`.
    void Nueva(bool bAnexo)
    {
        // ASSERT in a helper leaves only the helper: the test that called it goes on with the
        // failure recorded.
        ASSERT_TRUE(doc.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2008"), QString()));
        // The annex is created before the pages are set up, so that its view is built along with
        // the others.
        if (bAnexo) {
            ASSERT_TRUE(doc.CrearAnexo());
        }
        doc.InicializarPaginas(&marco);
        ASSERT_EQ(doc.GetNumPaginaAct(), 0);
    }
    // Page 0's boxes given, the page shown (which replicates page 0).
    template <class Vista>
    Vista* Mostrar(int nPagina, const QMap<int, QString>& formulario = {})
    {
        // The second argument of SetCasilla is the page: what a test gives goes to page 0 and
        // reaches the others by replication. Boxes given in an earlier call keep their values.
        for (auto it = formulario.constBegin(); it != formulario.constEnd(); ++it)
            doc.SetCasilla(it.key(), 0, it.value());
        // The first page shows what was stored, and keeps it when left.
        if (doc.GetNumPaginaAct() == 0)
            doc.GetVistaActual()->CargarDatos();
        // On a second call another page is showing; going back to page 0 first makes the document
        // leave it again, which is what carries the new boxes over.
        EXPECT_TRUE(doc.CambiarVista(0));
        EXPECT_TRUE(doc.CambiarVista(nPagina));
        // A page of another class gives nullptr, which is why callers check the result before
        // using it.
        return dynamic_cast<Vista*>(doc.GetPagina(nPagina).pVista);
    }
    static QString Texto(CTesalView* pVista, int nId) { return pVista->Control<CEditTrans>(nId)->ObtenerCadena(); }

    QWidget marco; // outlives the document's page windows
    CCavrel doc;
};

using C2 = CCavrelP2View;
using C4 = CMod430P1View;

// A word of a printed sheet, with its box in page units.
struct stPalabra
{
    QString sTexto;
    // In the same units as the geometry of the controls, so a word can be compared with the
    // control it was printed over.
    QRectF caja;
};

// The words of the sheet of that copy of the page, as its PDF reads back.
QList<stPalabra> PalabrasImpresas(CTesalView& vista, Ejemplar ejemplar)
{
    // The external program pdftotext has to be installed; without it the tests that print fail
    // here.
    const QString sPdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    EXPECT_FALSE(sPdftotext.isEmpty());
    QTemporaryDir carpeta;
    const QString sPdf = carpeta.filePath(QStringLiteral("hoja.pdf"));
    {
        // The inner block matters: the painter and then the writer are destroyed at its end, which
        // completes the file before pdftotext opens it.
        QPdfWriter pdf(sPdf);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // With no margins the drawing starts at the corner of the sheet, so positions read back
        // need scaling but no shift.
        pdf.setPageMargins(QMarginsF());
        QPainter pintor(&pdf);
        CInfoImpresion info;
        vista.Imprimir(&pintor, &info, false, ejemplar);
    }
    QProcess proceso;
    // With -bbox the output is XHTML with a box for each word, and the final dash sends it to
    // standard output.
    proceso.start(sPdftotext, {QStringLiteral("-bbox"), sPdf, QStringLiteral("-")});
    EXPECT_TRUE(proceso.waitForFinished(60000));
    const QString html = QString::fromUtf8(proceso.readAllStandardOutput());
    static const QRegularExpression hoja(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    const QRegularExpressionMatch medidas = hoja.match(html);
    EXPECT_TRUE(medidas.hasMatch()) << qPrintable(html);
    // The PDF measures in points, about 595 by 842 for A4. Multiplying by page width over sheet
    // width turns them into page units: a word at half of the 595 points lands at half of
    // kAnchoPagina.
    const double sx = kAnchoPagina / medidas.captured(1).toDouble();
    const double sy = kAltoPagina / medidas.captured(2).toDouble();
    static const QRegularExpression palabra(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<stPalabra> aPalabras;
    // Captures 1 to 4 are left, top, right and bottom, and 5 is the text. Words are split at
    // spaces, so a phrase comes back as several entries.
    for (auto it = palabra.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        aPalabras << stPalabra{m.captured(5), QRectF(QPointF(m.captured(1).toDouble() * sx, m.captured(2).toDouble() * sy),
                                                     QPointF(m.captured(3).toDouble() * sx, m.captured(4).toDouble() * sy))};
    }
    return aPalabras;
}

} // namespace

// ---- Bank copy ---------------------------------------------------------------------------------

TEST_F(Vistas, LaCopiaDelBancoPoneElNombreSegunElNif)
{
    Nueva(false);
    // Only the NIF of a company, here the one starting with B, asks for a single wide name box. A
    // foreigner's X number counts as a person, and so does an empty NIF.
    const struct {
        const char* sNif;
        bool bPersona;
    } casos[] = {{"B12345674", false}, {"12345678Z", true}, {"", true}, {"X1234567L", true}};
    for (const auto& caso : casos) {
        auto* pVista = Mostrar<CCavrelP2View>(1, {{10, QLatin1String(caso.sNif)}, {11, "TALLERES"}, {13, "SA"}});
        ASSERT_NE(pVista, nullptr);
        const QWidget* pNombre = pVista->Control(C2::IDC_NOMBRE_1);
        // For a company the first box grows from 180 to 550 and the other two are hidden; the
        // position and height stay the same. As the cases alternate, the layout must also go back
        // to the narrow form.
        EXPECT_EQ(pNombre->width(), caso.bPersona ? 180 : 550) << caso.sNif;
        EXPECT_EQ(pNombre->height(), 12);
        EXPECT_EQ(pNombre->pos(), QPoint(170, 220));
        for (int nId : {C2::IDC_NOMBRE_2, C2::IDC_NOMBRE_3})
            EXPECT_EQ(pVista->Control(nId)->isHidden(), !caso.bPersona) << caso.sNif;
        EXPECT_EQ(Texto(pVista, C2::IDC_NIF), QLatin1String(caso.sNif));
        EXPECT_EQ(Texto(pVista, C2::IDC_NOMBRE_1), QStringLiteral("TALLERES"));
    }
}

TEST_F(Vistas, LaCopiaDelBancoMuestraElCodigoSoloUnaVezGenerada)
{
    Nueva(false);
    // Before the declaration is generated there is no code to show, but the amount and the place
    // of signature already appear.
    auto* pVista = Mostrar<CCavrelP2View>(1, {{97, "400,00"}, {110, "VARDEL a"}});
    ASSERT_NE(pVista, nullptr);
    EXPECT_TRUE(pVista->Control<CStaticTransBold>(C2::IDC_CODIGO_DECLARACION)->text().isEmpty());
    EXPECT_TRUE(pVista->Control(C2::IDC_CODIGO_BARRAS)->isHidden());
    EXPECT_EQ(Texto(pVista, C2::IDC_CUOTA), QStringLiteral("400,00"));
    EXPECT_EQ(Texto(pVista, C2::IDC_LUGAR_FIRMA), QStringLiteral("VARDEL a"));
    EXPECT_EQ(pVista->Control<CEditDecNumber>(C2::IDC_CUOTA)->m_nMaxDigitos, 14);
    // Compared through CrearFuente, so the test follows whatever family that function settles on.
    EXPECT_EQ(pVista->Control(C2::IDC_CODIGO_BARRAS)->font().family(),
              CrearFuente(QStringLiteral("Courier New"), 14).family());

    doc.Generada();
    // The page is shown again because the code is put on it when its data is loaded, not by
    // Generada itself.
    pVista = Mostrar<CCavrelP2View>(1);
    EXPECT_EQ(pVista->Control<CStaticTransBold>(C2::IDC_CODIGO_DECLARACION)->text(), doc.GetCodDeclar());
}

TEST_F(Vistas, LaCopiaDelBancoImprimeElCodigoCentradoSobreElCodigoDeBarras)
{
    Nueva(false);
    doc.Generada();
    auto* pVista = Mostrar<CCavrelP2View>(1);
    ASSERT_NE(pVista, nullptr);
    const QList<stPalabra> aPalabras = PalabrasImpresas(*pVista, EJ_ENTIDAD_COLABORADORA);
    // The code must come back as one whole word; if it were cut or printed with gaps the search
    // would find nothing.
    const auto codigo = std::find_if(aPalabras.cbegin(), aPalabras.cend(),
                                     [&](const stPalabra& p) { return p.sTexto == doc.GetCodDeclar(); });
    // Stops the test before the iterator is dereferenced.
    ASSERT_NE(codigo, aPalabras.cend());
    // Over the barcode's box (470, 12, 280 wide): centred, from its top.
    EXPECT_NEAR(codigo->caja.center().x(), 470 + 280 / 2.0, 4);
    EXPECT_NEAR(codigo->caja.top(), 12, 6);
}

TEST_F(Vistas, GuardarLaCopiaDelBancoRecalculaElCodigoTerritorial)
{
    // The office OF1 has a name under OL and a number under COT. With the prefix T from PAPARSIS
    // the territorial code is T + 281 = T281.
    Concepto(QStringLiteral("OL"), QString(), QStringLiteral("OF1"), QStringLiteral("OFICINA UNO"));
    Concepto(QStringLiteral("COT"), QString(), QStringLiteral("OF1"), QStringLiteral("281"));
    Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES ('PrefCodTer', 'T')"));
    // Run after the rows are written and before the pages exist, so that the office is known when
    // the first page is left.
    ASSERT_TRUE(doc.IniciarConceptos());
    Nueva(false);
    // The value given to box 1 is wrong on purpose, to show that the code of the office replaces
    // it.
    auto* pVista = Mostrar<CCavrelP2View>(1, {{0, "OF1"}, {1, "ZZZZZ"}});
    ASSERT_NE(pVista, nullptr);
    EXPECT_EQ(Texto(pVista, C2::IDC_OFICINA), QStringLiteral("OFICINA UNO"));
    // The first page, left, gave box 1 the code of its office.
    EXPECT_EQ(doc.GetCasilla(1, 0), QStringLiteral("T281"));
    // The code is spread one character to a control. T281 has four, so the first shows T and the
    // fifth a blank.
    EXPECT_EQ(Texto(pVista, C2::IDC_CODTERR_1) + Texto(pVista, C2::IDC_CODTERR_5), QStringLiteral("T "));
    ASSERT_TRUE(pVista->SalvarDatos());
    // Saving writes to the boxes of page 1, which are separate from those of page 0.
    EXPECT_EQ(doc.GetCasilla(0, 1), QStringLiteral("OF1"));
    EXPECT_EQ(doc.GetCasilla(1, 1), QStringLiteral("T281"));
    // Every time: even with the box already right.
    doc.SetCasilla(1, 1, QStringLiteral("X"));
    ASSERT_TRUE(pVista->SalvarDatos());
    EXPECT_EQ(doc.GetCasilla(1, 1), QStringLiteral("T281"));
    // Boxes 11 and 12 are shown, not stored.
    pVista->Control<CEditTrans>(C2::IDC_NOMBRE_1)->FijarCadena(QStringLiteral("OTRO"));
    ASSERT_TRUE(pVista->SalvarDatos());
    // The changed name stays out of page 1, so it cannot part from the one on page 0.
    EXPECT_EQ(doc.GetCasilla(11, 1), QString());
}

TEST_F(Vistas, UnCodigoPostalDeCuatroCifrasDaElAvisoDeLongitud)
{
    Nueva(false);
    auto* pVista = Mostrar<CCavrelP2View>(1);
    ASSERT_NE(pVista, nullptr);
    auto* pPostal = pVista->Control<CEditTrans>(C2::IDC_CODIGO_POSTAL);
    // An empty code is allowed and five digits are right; both must pass in silence before the
    // short one is tried.
    for (const char* sPostal : {"", "28001"}) {
        pPostal->setText(QLatin1String(sPostal));
        Salir(pPostal);
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    pPostal->setText(QStringLiteral("2800"));
    // The length is checked on leaving the control, so setting the text alone would raise nothing.
    Salir(pPostal);
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(app.m_mensajes.first().texto.contains(u'5')) << qPrintable(app.m_mensajes.first().texto);
}

// ---- Annex 430 -----------------------------------------------------------------------------------

TEST_F(Vistas, LaFirmaDelAnexoEsLaDelVendedorDeLaPrimeraPagina)
{
    Nueva(true);
    // The name is put together from boxes 31, 32 and 33. With 32 empty the result is GARCIA ANA,
    // with one space and not two.
    auto* pVista = Mostrar<CMod430P1View>(2, {{30, "12345678Z"}, {31, "GARCIA"}, {32, ""}, {33, "ANA"}});
    ASSERT_NE(pVista, nullptr);
    EXPECT_EQ(Texto(pVista, C4::IDC_NOMBRE_FIRMA_VENDEDOR), QStringLiteral("GARCIA ANA"));
    EXPECT_EQ(Texto(pVista, C4::IDC_NIF_FIRMA_VENDEDOR), QStringLiteral("12345678Z"));
    // A seller on page 0 is not edited here.
    for (int nId : {4210, 4211, 4212, 4213, 4214, 4215})
        EXPECT_FALSE(pVista->Control(nId)->isEnabled()) << nId;
    EXPECT_TRUE(pVista->Control(C4::IDC_LUGAR_FIRMA_1)->isEnabled());
    EXPECT_FALSE(pVista->Control(C4::IDC_CANTIDAD)->isEnabled());

    // Boxes 520 and 521 of the annex hold the seller's NIF and name. Loading the page again takes
    // the signature from them.
    doc.SetCasilla(520, 2, QStringLiteral("B12345674"));
    doc.SetCasilla(521, 2, QStringLiteral("TALLERES SA"));
    ASSERT_TRUE(pVista->CargarDatos());
    EXPECT_EQ(Texto(pVista, C4::IDC_NOMBRE_FIRMA_VENDEDOR), QStringLiteral("TALLERES SA"));
    EXPECT_EQ(Texto(pVista, C4::IDC_NIF_FIRMA_VENDEDOR), QStringLiteral("B12345674"));

    // Without a seller on page 0 the annex names one, and its name and NIF
    // go to the signature as they are left.
    pVista = Mostrar<CMod430P1View>(2, {{30, ""}});
    for (int nId : {4210, 4211, 4212, 4213, 4214, 4215})
        EXPECT_TRUE(pVista->Control(nId)->isEnabled()) << nId;
    pVista->Control<CEditTrans>(C4::IDC_NOMBRE_VENDEDOR)->FijarCadena(QStringLiteral("LOPEZ PEDRO"));
    Salir(pVista->Control(C4::IDC_NOMBRE_VENDEDOR));
    EXPECT_EQ(Texto(pVista, C4::IDC_NOMBRE_FIRMA_VENDEDOR), QStringLiteral("LOPEZ PEDRO"));
    // Seven digits and a letter are completed with a zero on leaving, and the signature must
    // receive the completed NIF, not the one typed.
    pVista->Control<CEditTrans>(C4::IDC_NIF_VENDEDOR)->FijarCadena(QStringLiteral("1234567L"));
    Salir(pVista->Control(C4::IDC_NIF_VENDEDOR));
    EXPECT_EQ(Texto(pVista, C4::IDC_NIF_VENDEDOR), QStringLiteral("01234567L"));
    EXPECT_EQ(Texto(pVista, C4::IDC_NIF_FIRMA_VENDEDOR), QStringLiteral("01234567L"));

    // These controls were editable a moment ago, among them 4210, so it is read-only mode that
    // closes them.
    pVista->ModoSoloLectura();
    for (int nId : {4210, 4220, 4106, 4230})
        EXPECT_FALSE(pVista->Control(nId)->isEnabled()) << nId;
}

TEST_F(Vistas, ElAnexoTieneSuBotonSinUsoFueraDeLaVista)
{
    Nueva(true);
    auto* pVista = Mostrar<CMod430P1View>(2);
    ASSERT_NE(pVista, nullptr);
    auto* pBoton = qobject_cast<QAbstractButton*>(pVista->Control(C4::IDC_BOTON_SIN_USO));
    ASSERT_NE(pBoton, nullptr);
    // The control exists, so code that asks for it by identifier finds it, but the user does not
    // see it.
    EXPECT_TRUE(pBoton->isHidden());
}

TEST_F(Vistas, ElAnexoNombraElMedioDeTransporte)
{
    // The catalogue rows go in before the document so that the names can be found when the annex
    // is shown.
    Marca(QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("SEAT"));
    Marca(QStringLiteral("G"), QStringLiteral("BEN"), QStringLiteral("BENETEAU"));
    Precio(QStringLiteral("G"), QStringLiteral("BEN"), QStringLiteral("F25"), 30000.0);
    Nueva(true);
    // With type A the code SE becomes SEAT, with C the same text is kept as it was written. Boats
    // take the maker from box 61 and aircraft the text of box 70. The document is the same for all
    // four cases, so each one also clears the boxes of the one before.
    const struct {
        QMap<int, QString> formulario;
        const char* sMarca;
    } casos[] = {
        {{{50, "S"}, {53, "A"}, {54, "SE"}}, "SEAT"},
        {{{50, "S"}, {53, "C"}, {54, "SE"}}, "SE"},
        {{{50, "N"}, {51, "S"}, {53, "G"}, {54, ""}, {61, "BEN"}}, "BENETEAU"},
        {{{51, "N"}, {52, "S"}, {53, "J"}, {61, ""}, {70, "CESSNA"}}, "CESSNA"},
    };
    for (const auto& caso : casos) {
        auto* pVista = Mostrar<CMod430P1View>(2, caso.formulario);
        ASSERT_NE(pVista, nullptr);
        const QString sTipo = caso.formulario.value(53);
        EXPECT_EQ(Texto(pVista, C4::IDC_MARCA), QLatin1String(caso.sMarca)) << qPrintable(sTipo);
        EXPECT_EQ(Texto(pVista, C4::IDC_MEDIO_TRANSPORTE),
                  doc.m_DescTiposTransporte.value(doc.m_CodTiposTransporte.indexOf(sTipo)));
        // An unknown type would have index -1 and give an empty expected text, which an empty
        // control would match; this check rules that out.
        EXPECT_FALSE(Texto(pVista, C4::IDC_MEDIO_TRANSPORTE).isEmpty());
    }
}

TEST_F(Vistas, ElAnexoNoGuardaLoQueTraeDeLaPrimeraPagina)
{
    Nueva(true);
    auto* pVista = Mostrar<CMod430P1View>(2, {{53, "C"}, {54, "VESPA"}, {55, "PX"}, {80, "1234BCD"}, {24, "50,00"}});
    ASSERT_NE(pVista, nullptr);
    // Boxes 53, 54, 55, 80 and 24 of page 0 arrive in the annex as 530, 531, 532, 533 and 535.
    const QMap<int, QString> antes = {{530, "C"}, {531, "VESPA"}, {532, "PX"}, {533, "1234BCD"}, {535, "50,00"}};
    for (auto it = antes.constBegin(); it != antes.constEnd(); ++it)
        ASSERT_EQ(doc.GetCasilla(it.key(), 2), it.value()) << it.key();
    // The controls are changed by program, which a user could not do, to prove that saving skips
    // them.
    for (int nId : {C4::IDC_MEDIO_TRANSPORTE, C4::IDC_MARCA, C4::IDC_MODELO, C4::IDC_MATRICULA, C4::IDC_PORCENTAJE})
        pVista->Control<CEditTrans>(nId)->FijarCadena(QStringLiteral("CAMBIADO"));
    // Boxes that belong to the annex are changed in the same save, so the test would notice if
    // nothing were stored at all.
    pVista->Control<CEditTrans>(C4::IDC_LUGAR_FIRMA_2)->FijarCadena(QStringLiteral("CIUDAD"));
    pVista->Control<CScrollButton>(C4::IDC_MARCA_2)->setChecked(true);
    ASSERT_TRUE(pVista->SalvarDatos());
    for (auto it = antes.constBegin(); it != antes.constEnd(); ++it)
        EXPECT_EQ(doc.GetCasilla(it.key(), 2), it.value()) << it.key();
    EXPECT_EQ(doc.GetCasilla(552, 2), QStringLiteral("CIUDAD"));
    EXPECT_EQ(doc.GetCasilla(551, 2), QStringLiteral("S"));
    // Not touched by the test: it already stands at S.
    EXPECT_EQ(doc.GetCasilla(550, 2), QStringLiteral("S"));
}

namespace {

// A host that, while its message is up, brings the focus back to the
// control that raised it, as the window system does.
class CAppReentrante : public CAppGrabadora
{
public:
    // The focus comes back before the message is recorded. If the control did not hold back its
    // warning while one is up, each message would raise another without end.
    int MostrarMensaje(const QString& texto, unsigned tipo) override
    {
        if (m_pReentrar)
            Entrar(m_pReentrar);
        return CAppGrabadora::MostrarMensaje(texto, tipo);
    }
    // Not owned. With nullptr the host behaves like its base class.
    QWidget* m_pReentrar = nullptr;
};

} // namespace

TEST_F(Vistas, ElMunicipioAntesQueLaProvinciaAvisaUnaSolaVez)
{
    Nueva(true);
    auto* pVista = Mostrar<CMod430P1View>(2);
    ASSERT_NE(pVista, nullptr);
    CAppReentrante host;
    // This host takes the place of the fixture's while it lives, so it needs the same database.
    host.m_pDB = &bd.db();
    for (int nMunicipio : {C4::IDC_MUNICIPIO_SUJETO_PASIVO, C4::IDC_MUNICIPIO_VENDEDOR}) {
        // Both controls share the host, so the count starts again for each.
        host.m_mensajes.clear();
        host.m_pReentrar = pVista->Control(nMunicipio);
        Entrar(pVista->Control(nMunicipio));
        ASSERT_EQ(host.m_mensajes.size(), 1) << nMunicipio;
        EXPECT_EQ(host.m_mensajes.first().texto, QStringLiteral("Por favor, seleccione la provincia en primer lugar"));
        // The mask keeps the icon bits of the message type and drops the button bits below them.
        EXPECT_EQ(host.m_mensajes.first().tipo & 0xF0, unsigned(MB_ICONERROR));
        // Once it is closed, the next entry warns again.
        host.m_pReentrar = nullptr;
        Entrar(pVista->Control(nMunicipio));
        // Shows that the guard against a second warning is released when the message closes.
        EXPECT_EQ(host.m_mensajes.size(), 2) << nMunicipio;
    }
}


// ---- First page ------------------------------------------------------------------------------

TEST_F(Vistas, SeleccionarLaBaseConControlATeclearLaSustituye)
{
    Nueva(false);
    auto* pVista = Mostrar<CCavrelP1View>(0, {{81, "20/05/2020"}, {95, "6.000,00"}});
    ASSERT_NE(pVista, nullptr);
    auto* pBase = pVista->Control<QLineEdit>(CCavrelP1View::IDC_BASE);
    ASSERT_TRUE(pBase->isEnabled());
    Entrar(pBase);
    // Entering may select the text by itself; End removes that, so the selection checked next can
    // only come from Ctrl+A.
    QTest::keyClick(pBase, Qt::Key_End);
    ASSERT_FALSE(pBase->hasSelectedText());
    QTest::keyClick(pBase, Qt::Key_A, Qt::ControlModifier);
    // While the control is being edited the thousands point is gone: 6.000,00 reads 6000,00.
    EXPECT_EQ(pBase->selectedText(), QStringLiteral("6000,00"));
    QTest::keyClicks(pBase, QStringLiteral("7000"));
    Salir(pBase);
    // Leaving puts the point and the decimals back, and box 95 receives the same text.
    EXPECT_EQ(pBase->text(), QStringLiteral("7.000,00"));
    EXPECT_EQ(doc.GetCasilla(95, 0), QStringLiteral("7.000,00"));
}

TEST_F(Vistas, UnVehiculoNuevoSinOrigenAdmiteLaMatricula)
{
    // The tag's origin as the declaration was made: none, national, foreign.
    const std::pair<const char*, bool> casos[] = {{"", true}, {"1;ES", true}, {"1;XX", false}};
    for (const auto& [sEtiqueta, bMatricula] : casos) {
        // The tag is read when the declaration is made, so each case needs a document of its own.
        CCavrel nueva;
        ASSERT_TRUE(nueva.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2008"),
                                      QString::fromLatin1(sEtiqueta)));
        nueva.InicializarPaginas(&marco);
        auto* pVista = dynamic_cast<CCavrelP1View*>(nueva.GetPagina(0).pVista);
        ASSERT_NE(pVista, nullptr);
        ASSERT_TRUE(pVista->Control<QAbstractButton>(CCavrelP1View::IDC_VEHICULO)->isChecked());
        EXPECT_EQ(pVista->Control(CCavrelP1View::IDC_MATRICULA)->isEnabled(), bMatricula) << sEtiqueta;
        // With no origin in the tag the vehicle is taken as national, ES, and may have a plate; a
        // foreign origin closes that control.
        EXPECT_EQ(nueva.GetCasilla(Cavrel::CAS_MATRICULA_ORIGEN, 0), bMatricula ? u"ES"_qs : u"XX"_qs) << sEtiqueta;
        // Takes the pages down before the document goes, leaving `marco` free for the next case.
        nueva.FinalizarPaginas();
    }
}

TEST_F(Vistas, LaHojaMarcaElVehiculoYNoMontaNumerosNiFechasVacias)
{
    Nueva(false);
    auto* pVista = Mostrar<CCavrelP1View>(0, {{57, "S"}, {55, "IBIZA"}});
    ASSERT_NE(pVista, nullptr);
    ASSERT_TRUE(pVista->Control<QAbstractButton>(CCavrelP1View::IDC_VEHICULO)->isChecked());
    // Makes sure the date really is empty, so that finding no words over it means something.
    ASSERT_FALSE(pVista->Control<CDateTimeOptCtrl>(CCavrelP1View::IDC_FECHA_MATRICULA)->HayFecha());
    const QList<stPalabra> aPalabras = PalabrasImpresas(*pVista, EJ_ADMINISTRACION);
    // The words printed over the box of a control.
    const auto sobre = [&](int nId) {
        const QRectF caja = pVista->Control(nId)->geometry();
        QStringList aTextos;
        // A word belongs to a control when its centre falls inside; asking for the whole word
        // would lose those whose box sticks out a little.
        for (const stPalabra& p : aPalabras)
            if (caja.contains(p.caja.center()))
                aTextos << p.sTexto;
        return aTextos;
    };
    EXPECT_EQ(sobre(CCavrelP1View::IDC_VEHICULO), QStringList{u"X"_qs});
    EXPECT_EQ(sobre(CCavrelP1View::IDC_GASOLINA), QStringList{u"X"_qs});
    // An unchecked option leaves the paper blank, with no outline or mark that reads as text.
    EXPECT_EQ(sobre(CCavrelP1View::IDC_DIESEL), QStringList());
    EXPECT_EQ(sobre(CCavrelP1View::IDC_MODELO), QStringList{u"IBIZA"_qs});
    EXPECT_EQ(sobre(CCavrelP1View::IDC_FECHA_MATRICULA), QStringList());
}
