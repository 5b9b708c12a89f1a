/*
 * Checks the document by itself, with no page shown: the state of one just built, the tag made
 * from boxes 8754 and 91, the accrual date taken from box 0, and the texts the library registers.
 * A document just built has no pages, so the tests that write boxes call NuevosDatos first. The
 * test of the texts uses no fixture, as they must be there from loading alone.
 */
#include "pelvanprueba.h"

#include "foundation/textos.h"

namespace {

using DocumentoPelvan = CPelvanTest;

} // namespace

TEST_F(DocumentoPelvan, UnDocumentoNuevoEsDelModeloA65A1YNoTienePaginas)
{
    CPelvan doc;
    EXPECT_EQ(doc.GetCodModelo(), QStringLiteral("A65A1"));
    EXPECT_EQ(doc.GetNumPaginas(), 0);
    EXPECT_TRUE(doc.m_aCodigosGAN.isEmpty());
    EXPECT_TRUE(doc.m_bNudaPropiedad);
    EXPECT_FALSE(doc.m_bControlReparto);
    EXPECT_FALSE(doc.m_bEdicionImportes);
    EXPECT_FALSE(doc.m_bSucesionTestada);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(DocumentoPelvan, LaEtiquetaUneElTipoYLaReferenciaSoloCuandoHayReferencia)
{
    // The separator hangs on the reference only: a type alone gives "2", a reference alone
    // ";REF-7".
    const struct
    {
        const char* sTipo;
        const char* sReferencia;
        const char* sEtiqueta;
    } casos[] = {
        {"", "", ""},
        {"2", "", "2"},
        {"1", "REF-7", "1;REF-7"},
        {"", "REF-7", ";REF-7"},
    };
    CPelvan doc;
    ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString()));
    for (const auto& caso : casos) {
        doc.SetCasilla(8754, 0, QString::fromUtf8(caso.sTipo));
        doc.SetCasilla(91, 0, QString::fromUtf8(caso.sReferencia));
        // Boxes of the same numbers on another page play no part.
        doc.SetCasilla(91, 1, QStringLiteral("OTRA"));
        EXPECT_EQ(doc.GetTag(), QString::fromUtf8(caso.sEtiqueta)) << caso.sTipo << " / " << caso.sReferencia;
    }
}

TEST_F(DocumentoPelvan, LaFechaDeDevengoEsLaDeLaCasilla0OAhora)
{
    CPelvan doc;
    ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString()));
    // With box 0 empty the answer is the current time, so it is held between two clock readings
    // rather than compared exactly.
    const QDateTime antes = QDateTime::currentDateTime();
    const QDateTime ahora = doc.FechaDevengo();
    EXPECT_GE(ahora, antes);
    EXPECT_LE(ahora, QDateTime::currentDateTime());

    doc.SetCasilla(0, 0, QStringLiteral("07/03/2009"));
    EXPECT_EQ(doc.FechaDevengo(), QDateTime(QDate(2009, 3, 7), QTime(0, 0)));
}

TEST(TextosPelvan, LosTextosDeLaBibliotecaSeRegistranAlCargarla)
{
    EXPECT_EQ(CargarTexto(CPelvanDoc::IDS_MODELO), QStringLiteral("A65"));
    EXPECT_EQ(CargarTexto(CPelvanDoc::IDS_ETIQUETA_FECHA), QStringLiteral("DEVENGO"));
}
