/*
 * Checks the page structure of a declaration and a few small queries on it: the two pages a new
 * one starts with, the annex added as a third, the class of a transport code, the tag and the
 * registered texts. The cases that need a declaration call NuevosDatos first, because pages and
 * boxes are read from what it creates.
 */
#include "cavrelprueba.h"

#include "document/vistapagina.h"
#include "foundation/textos.h"

namespace {

using Paginas = CCavrelTest;

} // namespace

TEST_F(Paginas, UnaDeclaracionNuevaTieneElFormularioYLaCopiaDelBanco)
{
    CCavrel doc;
    EXPECT_EQ(doc.GetCodModelo(), QStringLiteral("620A3"));
    ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString()));
    EXPECT_TRUE(doc.GetCodDeclar().startsWith(QStringLiteral("620"))) << qPrintable(doc.GetCodDeclar());
    ASSERT_EQ(doc.GetNumPaginas(), 2);

    const CTesalDoc::stPagina formulario = doc.GetPagina(0);
    EXPECT_EQ(formulario.sTipoPag, QStringLiteral("1"));
    EXPECT_TRUE(formulario.bVisible);
    EXPECT_EQ(formulario.aEjemplares, (QList<Ejemplar>{EJ_ADMINISTRACION, EJ_CARTA_PAGO, EJ_INTERESADO, EJ_BORRADOR}));
    const CTesalDoc::stPagina banco = doc.GetPagina(1);
    EXPECT_EQ(banco.sTipoPag, QStringLiteral("2"));
    EXPECT_FALSE(banco.bVisible);
    EXPECT_EQ(banco.aEjemplares, QList<Ejemplar>{EJ_ENTIDAD_COLABORADORA});
    for (const CTesalDoc::stPagina& pagina : {formulario, banco}) {
        ASSERT_NE(pagina.pVista, nullptr);
        // The view objects exist at once but have no window yet, so a declaration can be worked on
        // without any parent widget.
        EXPECT_FALSE(pagina.pVista->TieneVentana());
    }

    // This page is built by hand and never joins the document: the copies follow from the page
    // type alone.
    CTesalDoc::stPagina anexo(2, QStringLiteral("A"), 0, true);
    EXPECT_TRUE(doc.AsociarTiposEjemplares(&anexo));
    EXPECT_EQ(anexo.aEjemplares,
              (QList<Ejemplar>{EJ_430_VENDEDOR, EJ_430_COMPRADOR, EJ_430_ADMINISTRACION, EJ_BORRADOR}));
    // Any other page type gets neither a view nor copies.
    EXPECT_EQ(doc.CrearVistaTipo(QStringLiteral("3")), nullptr);
    CTesalDoc::stPagina otra(2, QStringLiteral("3"), 0, true);
    EXPECT_FALSE(doc.AsociarTiposEjemplares(&otra));
    EXPECT_TRUE(otra.aEjemplares.isEmpty());

    // The host adds the annex itself; the plug-in offers neither.
    EXPECT_TRUE(doc.EsModoEdicion());
    EXPECT_FALSE(doc.PosibleCrearAnexo());
    EXPECT_FALSE(doc.PosibleDestruirAnexo());
    // Without a page number the payload is empty; with one it has at least the header, as the
    // PDF417 cases show.
    EXPECT_EQ(doc.GenerarCodigoPDF417(), QString());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Paginas, ElAnexoSeAnadeConSusFirmasYNoSeQuita)
{
    CCavrel doc;
    ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString()));
    ASSERT_TRUE(doc.CrearAnexo());
    ASSERT_EQ(doc.GetNumPaginas(), 3);
    const CTesalDoc::stPagina anexo = doc.GetPagina(2);
    EXPECT_EQ(anexo.sTipoPag, QStringLiteral("A"));
    EXPECT_EQ(anexo.nCasRec, 0);
    EXPECT_TRUE(anexo.bVisible);
    EXPECT_EQ(anexo.aEjemplares.size(), 4);
    // CrearAnexo alone fills both signature groups, 540 to 543 and 552 to 555, each with place,
    // day, month name and year.
    const QMap<int, QString> esperadas = {
        {540, "VARDEL"}, {541, "07"}, {542, "MARZO"}, {543, "2008"}, {550, "S"},
        {552, "VARDEL"}, {553, "07"}, {554, "MARZO"}, {555, "2008"},
    };
    for (auto it = esperadas.constBegin(); it != esperadas.constEnd(); ++it)
        EXPECT_EQ(doc.GetCasilla(it.key(), 2), it.value()) << it.key();

    // The call reports success and still leaves three pages, so its result must not be read as a
    // change in the page count.
    EXPECT_TRUE(doc.DestruirAnexo());
    EXPECT_EQ(doc.GetNumPaginas(), 3);
}

TEST(ModeloCavrel, ClaseGeneralDelMedioDeTransporte)
{
    // Class 0 means that no class applies. "AB" begins with a valid letter and still gives 0, so
    // the whole code is compared and not its first letter.
    const struct {
        const char* sTipo;
        int nClase;
    } casos[] = {
        {"A", 1}, {"F", 1}, {"G", 2}, {"H", 2}, {"J", 3}, {"I", 0}, {"K", 0}, {"AB", 0}, {"", 0},
        // A list that spells its letters in lower case.
        {"a", 1}, {"h", 2}, {"j", 3},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(CCavrelDoc::GetTipoGeneralTransporte(QString::fromLatin1(caso.sTipo)), caso.nClase) << caso.sTipo;
}

TEST_F(Paginas, LaEtiquetaEsElTipoDeGravamenYElTransmitenteSuNif)
{
    CCavrel doc;
    // Only the part before the semicolon is the tag: "2;XX" gives "2".
    ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QStringLiteral("2;XX")));
    EXPECT_EQ(doc.GetTag(), QStringLiteral("2"));
    // Whether there is a transferor depends on box 30, which is still empty here.
    EXPECT_FALSE(doc.HayTransmitente());
    doc.SetCasilla(30, 0, QStringLiteral("B12345674"));
    EXPECT_TRUE(doc.HayTransmitente());
}

TEST(TextosCavrel, SeRegistranAlCargarLaBiblioteca)
{
    // No document is created here, so the texts must be registered by loading the library itself.
    EXPECT_EQ(CargarTexto(CCavrelDoc::IDS_MODELO), QStringLiteral("620"));
    EXPECT_EQ(CargarTexto(CCavrelDoc::IDS_DESCRIPCION),
              QStringLiteral("Impto. TP y AJD. Autoliquidación Medios de Transporte Usados."));
}
