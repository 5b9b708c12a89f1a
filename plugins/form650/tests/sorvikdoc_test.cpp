/*
 * Checks how a form 650 document sets up its two pages and keeps them in step: the visible form
 * and the hidden bank copy, which repeats a fixed list of boxes. The tests go from a new
 * declaration, through ReplicarDatos, to one saved and read back, where the copy must already be
 * filled. A last test reads the registered texts.
 */
#include "sorvikprueba.h"

#include "document/vistapagina.h"
#include "foundation/textos.h"

namespace {

// The bank copy's boxes, as page 1 holds them.
const QList<int> kCasillasBanco = {0,  102, 27, 121, 122, 123, 103, 104, 118, 119, 120, 1,
                                   2,  15,  16, 61,  62,  63,  75,  127, 124, 125, 126};

using Paginas = CSorvikTest;

} // namespace

TEST_F(Paginas, UnaDeclaracionNuevaTieneElFormularioYLaCopiaDelBanco)
{
    CSorvik doc;
    EXPECT_EQ(doc.GetCodModelo(), QStringLiteral("650A1"));
    ASSERT_TRUE(doc.NuevosDatos());
    EXPECT_TRUE(doc.EsModoEdicion());
    EXPECT_TRUE(doc.GetCodDeclar().startsWith(QStringLiteral("650"))) << qPrintable(doc.GetCodDeclar());
    ASSERT_EQ(doc.GetNumPaginas(), 2);

    const CTesalDoc::stPagina formulario = doc.GetPagina(0);
    EXPECT_EQ(formulario.sTipoPag, QStringLiteral("1"));
    EXPECT_TRUE(formulario.bVisible);
    EXPECT_EQ(formulario.nCasRec, 0);
    EXPECT_EQ(formulario.aEjemplares, (QList<Ejemplar>{EJ_ADMINISTRACION, EJ_CARTA_PAGO, EJ_INTERESADO, EJ_BORRADOR}));
    const CTesalDoc::stPagina banco = doc.GetPagina(1);
    EXPECT_EQ(banco.sTipoPag, QStringLiteral("2"));
    EXPECT_FALSE(banco.bVisible);
    EXPECT_EQ(banco.aEjemplares, QList<Ejemplar>{EJ_ENTIDAD_COLABORADORA});
    // Both pages have their view from the start, but no window has been opened for it.
    for (const CTesalDoc::stPagina& pagina : {formulario, banco}) {
        ASSERT_NE(pagina.pVista, nullptr);
        EXPECT_FALSE(pagina.pVista->TieneVentana());
    }

    // Any other page type gets neither a view nor copies.
    EXPECT_EQ(doc.CrearVistaTipo(QStringLiteral("3")), nullptr);
    // Built by hand with an unknown type and passed straight in, so the refusal and the empty list
    // depend on the page's own data.
    CTesalDoc::stPagina otra(2, QStringLiteral("3"), 0, true);
    EXPECT_FALSE(doc.AsociarTiposEjemplares(&otra));
    EXPECT_TRUE(otra.aEjemplares.isEmpty());
    // No annexes, even in edit mode.
    EXPECT_FALSE(doc.PosibleCrearAnexo());
    EXPECT_FALSE(doc.PosibleDestruirAnexo());

    // The virtual with four empty texts starts the same declaration.
    CSorvik otroDoc;
    ASSERT_TRUE(otroDoc.NuevosDatos(QString(), QString(), QString(), QString()));
    ASSERT_EQ(otroDoc.GetNumPaginas(), 2);
    EXPECT_EQ(otroDoc.GetPagina(1).sTipoPag, banco.sTipoPag);
    EXPECT_EQ(otroDoc.EsModoEdicion(), doc.EsModoEdicion());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Paginas, LaCopiaDelBancoRepiteSusCasillasDelFormulario)
{
    CSorvik doc;
    ASSERT_TRUE(doc.NuevosDatos());
    // Box 49 is set along with four boxes of the bank copy, so its absence there below shows that
    // the copy follows a list and not whatever the form holds.
    for (int nCasilla : {1, 2, 15, 62, 49})
        doc.SetCasilla(nCasilla, 0, QStringLiteral("v%1").arg(nCasilla));
    doc.SetCasilla(16, 1, QStringLiteral("antes"));
    ASSERT_TRUE(doc.ReplicarDatos());
    for (int nCasilla : {1, 2, 15, 62})
        EXPECT_EQ(doc.GetCasilla(nCasilla, 1), QStringLiteral("v%1").arg(nCasilla)) << nCasilla;
    // A box page 1 does not hold empties it on page 2; box 49 is not repeated.
    EXPECT_EQ(doc.GetCasilla(16, 1), QString());
    EXPECT_EQ(doc.GetCasilla(49, 1), QString());

    // A second pass must overwrite what the first one copied.
    doc.SetCasilla(2, 0, QStringLiteral("otro"));
    ASSERT_TRUE(doc.ReplicarDatos());
    EXPECT_EQ(doc.GetCasilla(2, 1), QStringLiteral("otro"));
}

TEST_F(Paginas, UnaDeclaracionLeidaSoloLecturaTieneLaCopiaDelBancoLlena)
{
    QString codigo;
    {
        // The document that saves ends with this block, so the one below has to get its boxes from
        // the database.
        CSorvik doc;
        ASSERT_TRUE(doc.NuevosDatos());
        for (int nCasilla : kCasillasBanco)
            doc.SetCasilla(nCasilla, 0, QStringLiteral("v%1").arg(nCasilla));
        doc.SetCasilla(49, 0, QStringLiteral("1.000,00"));
        ASSERT_TRUE(doc.SalvarDatos());
        codigo = doc.GetCodDeclar();
    }

    CSorvik doc;
    // The second argument, false, opens the declaration outside edit mode. The test does not call
    // ReplicarDatos itself: loading has to leave the copy filled.
    ASSERT_TRUE(doc.CargarDatos(codigo, false, false));
    EXPECT_FALSE(doc.EsModoEdicion());
    ASSERT_EQ(doc.GetNumPaginas(), 2);
    EXPECT_FALSE(doc.GetPagina(1).bVisible);
    for (int nCasilla : kCasillasBanco) {
        EXPECT_EQ(doc.GetCasilla(nCasilla, 0), QStringLiteral("v%1").arg(nCasilla)) << nCasilla;
        EXPECT_EQ(doc.GetCasilla(nCasilla, 1), QStringLiteral("v%1").arg(nCasilla)) << nCasilla;
    }
    EXPECT_EQ(doc.GetCasilla(49, 0), QStringLiteral("1.000,00"));
    EXPECT_EQ(doc.GetCasilla(49, 1), QString());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// Uses no fixture and builds no document, so the texts must be there once the library is loaded.
TEST(TextosSorvik, SeRegistranAlCargarLaBiblioteca)
{
    EXPECT_EQ(CargarTexto(CSorvikDoc::IDS_MODELO), QStringLiteral("650"));
    EXPECT_EQ(CargarTexto(CSorvikDoc::IDS_APLICAR_BONIFICACION), QStringLiteral("¿Desea aplicar la bonificación?"));
}
