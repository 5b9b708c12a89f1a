#include "pelvanprueba.h"

#include "document/vistapagina.h"
#include "form660/pelvanview.h"

namespace {

using PaginasPelvan = CPelvanTest;

const QList<Ejemplar> kEjemplaresAnexo = {EJ_ANEXO_ADMINISTRACION, EJ_ANEXO_INTERESADO, EJ_BORRADOR};

} // namespace

TEST_F(PaginasPelvan, LasPaginasInicialesDependenDelTipoDeDeclaracion)
{
    const struct
    {
        const char* sTipo;
        bool bCreada;
        QStringList paginas;
    } casos[] = {
        {"", true, PaginasOrdinarias()},
        {"1", true, PaginasOrdinarias()},
        {"2", true, {"1"}},
        {"3", true, {"1"}},
        {"4", true, {"1"}},
        {"5", false, {}},
        {"1 ", false, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sTipo);
        CPelvan doc;
        EXPECT_EQ(doc.NuevosDatos(QString(), QString(), QString(), QString::fromUtf8(caso.sTipo)), caso.bCreada);
        EXPECT_EQ(doc.Tipos(), caso.paginas);
        for (int n = 0; n < doc.GetNumPaginas(); ++n) {
            const CTesalDoc::stPagina pagina = doc.GetPagina(n);
            EXPECT_EQ(pagina.nNumPag, n);
            EXPECT_EQ(pagina.nCasRec, 0);
            EXPECT_TRUE(pagina.bVisible);
            ASSERT_NE(pagina.pVista, nullptr);
            EXPECT_FALSE(pagina.pVista->TieneVentana());
            // Annex 10 is never printed.
            EXPECT_EQ(pagina.aEjemplares, pagina.sTipoPag == u"10" ? QList<Ejemplar>() : kEjemplaresAnexo)
                << qPrintable(pagina.sTipoPag);
        }
    }
}

TEST_F(PaginasPelvan, CadaTipoDelFormularioTieneSuVistaYNingunOtro)
{
    CPelvan doc;
    for (const char* sTipo : {"1", "2A", "2B", "3A", "3B", "4", "5", "6", "7", "8", "9", "10", "P1", "P2", "P3", "P4",
                              "P5", "S1", "S2"}) {
        const std::unique_ptr<IVistaPagina> vista(doc.CrearVistaTipo(QString::fromLatin1(sTipo)));
        EXPECT_NE(dynamic_cast<CPelvanView*>(vista.get()), nullptr) << sTipo;
    }
    // Keys are compared byte for byte.
    for (const char* sTipo : {"", "0", "11", "2a", "p1", "S3", "10 "})
        EXPECT_EQ(doc.CrearVistaTipo(QString::fromLatin1(sTipo)), nullptr) << sTipo;

    // The private document's pages print like the annexes; a page type the
    // form does not know gets the same copies.
    for (const char* sTipo : {"P3", "S2", "X"}) {
        CTesalDoc::stPagina pagina(0, QString::fromLatin1(sTipo), 0, true);
        EXPECT_TRUE(doc.AsociarTiposEjemplares(&pagina));
        EXPECT_EQ(pagina.aEjemplares, kEjemplaresAnexo) << sTipo;
    }
}

TEST_F(PaginasPelvan, LasBusquedasPorTipoCuentanLasPaginasRepetidas)
{
    CPelvan doc;
    ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString()));
    EXPECT_EQ(doc.PosPag(QStringLiteral("1")), 0);
    EXPECT_EQ(doc.PosPag(QStringLiteral("10")), 11);
    // No private document yet: one past the last page.
    EXPECT_EQ(doc.PosPag(QStringLiteral("P1")), 12);
    EXPECT_EQ(doc.GetPagina(doc.PosPag(QStringLiteral("P1"))).nNumPag, -1);

    doc.AnadirPagina(QStringLiteral("2B"));
    doc.AnadirPagina(QStringLiteral("2B"));
    EXPECT_EQ(doc.NumeroPaginasTipo(QStringLiteral("2B")), 3);
    EXPECT_EQ(doc.NumeroPaginasTipo(QStringLiteral("2A")), 1);
    EXPECT_EQ(doc.NumeroPaginasTipo(QStringLiteral("P1")), 0);
    EXPECT_EQ(doc.PosPag(QStringLiteral("3A")), 5);
    EXPECT_EQ(doc.PosPag(QStringLiteral("10")), 13);

    for (const char* sTipo : {"2A", "2B", "3A", "3B", "4"})
        EXPECT_TRUE(CPelvanDoc::EsPaginaBienImueble(QString::fromLatin1(sTipo))) << sTipo;
    for (const char* sTipo : {"1", "5", "9", "10", "P1", "2a"})
        EXPECT_FALSE(CPelvanDoc::EsPaginaBienImueble(QString::fromLatin1(sTipo))) << sTipo;
}

TEST_F(PaginasPelvan, CrearAnexosDejaSoloLaPrimeraPaginaDelTipo)
{
    CPelvan doc;
    ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString()));
    doc.AnadirPagina(QStringLiteral("2A"));
    doc.AnadirPagina(QStringLiteral("2A"));
    doc.AnadirPagina(QStringLiteral("5"));
    doc.SetCasilla(2415, 2, QStringLiteral("de la segunda 2A"));
    doc.SetCasilla(2615, 4, QStringLiteral("de la 2B"));
    ASSERT_EQ(doc.GetNumPaginas(), 15);

    EXPECT_TRUE(doc.CrearAnexos(QStringLiteral("2A")));
    QStringList esperadas = PaginasOrdinarias();
    esperadas.insert(7, QStringLiteral("5"));
    EXPECT_EQ(doc.Tipos(), esperadas);
    EXPECT_EQ(doc.GetPagina(1).nCasRec, 0);
    // The pages after the removed ones move down and are renumbered, boxes
    // and all.
    for (int n = 0; n < doc.GetNumPaginas(); ++n)
        EXPECT_EQ(doc.GetPagina(n).nNumPag, n);
    EXPECT_EQ(doc.GetCasilla(2615, 2), QStringLiteral("de la 2B"));
    EXPECT_EQ(doc.NumeroPaginasTipo(QStringLiteral("5")), 2);
}

TEST_F(PaginasPelvan, CrearAnexosNoQuitaLasDosPrimerasPaginas)
{
    // A declaration of another kind whose first two pages are repeated pages
    // of one type.
    CPelvan doc;
    ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QStringLiteral("2")));
    doc.AnadirPagina(QStringLiteral("1"));
    doc.AnadirPagina(QStringLiteral("1"));
    ASSERT_EQ(doc.Tipos(), QStringList({"1", "1", "1"}));
    EXPECT_TRUE(doc.CrearAnexos(QStringLiteral("1")));
    ASSERT_EQ(doc.GetNumPaginas(), 2);
    EXPECT_EQ(doc.GetPagina(1).nCasRec, 1);

    EXPECT_TRUE(doc.DestruirAnexo(1));
    EXPECT_EQ(doc.Tipos(), QStringList({"1"}));
}

TEST_F(PaginasPelvan, UnaPaginaRepetidaSePuedeQuitarSiSigueAOtraVisibleDeSuTipo)
{
    CPelvan doc;
    ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString()));
    for (const char* sTipo : {"1", "2A", "2B", "5", "9", "10"})
        doc.AnadirPagina(QString::fromLatin1(sTipo));
    for (const char* sTipo : {"P1", "P1", "S1", "S1"})
        doc.CrearPagina(doc.GetNumPaginas(), CTesalDoc::stPagina(doc.GetNumPaginas(), QString::fromLatin1(sTipo),
                                                                 0, true));
    doc.InicializarPaginas(nullptr);

    QStringList quitables;
    for (int n = 0; n < doc.GetNumPaginas(); ++n) {
        ASSERT_TRUE(doc.IrPagina(n));
        if (doc.PosibleDestruirAnexo())
            quitables << QStringLiteral("%1:%2").arg(n).arg(doc.GetTipoPaginaAct());
    }
    // Never the first page of a type, nor repeated pages of "1", "10" and of
    // the private document.
    EXPECT_EQ(quitables, QStringList({"3:2A", "5:2B", "10:5", "15:9"}));

    // A repeated page whose visible predecessor is of another type stays.
    CTesalDoc::stPagina oculta = doc.GetPagina(4);
    oculta.bVisible = false;
    doc.SetPagina(4, oculta);
    ASSERT_TRUE(doc.IrPagina(5));
    EXPECT_FALSE(doc.PosibleDestruirAnexo());
    doc.FinalizarPaginas();
}

TEST_F(PaginasPelvan, UnaPaginaAdmiteOtraDeSuTipoCuandoUnBloqueEstaLleno)
{
    CPelvan doc;
    ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString()));
    doc.InicializarPaginas(nullptr);
    const auto llenar = [&](int nPagina, int nInicio, int nCasillas) {
        for (int n = nInicio; n < nInicio + nCasillas; ++n)
            doc.SetCasilla(n, nPagina, QStringLiteral("x"));
    };
    const auto posible = [&](int nPagina) {
        EXPECT_TRUE(doc.IrPagina(nPagina));
        return doc.PosibleCrearAnexo();
    };

    // Empty pages: no page may take another.
    for (int n = 0; n < doc.GetNumPaginas(); ++n)
        EXPECT_FALSE(posible(n)) << n;

    // Annex 4 (page 5): the second block full but for its last box, then full.
    llenar(5, 885, 12);
    EXPECT_FALSE(posible(5));
    llenar(5, 885, 13);
    EXPECT_TRUE(posible(5));
    // Annex 9 (page 10): its last block of nine boxes.
    llenar(10, 1881, 9);
    EXPECT_TRUE(posible(10));
    // The blocks are read on the current page only.
    EXPECT_FALSE(posible(9));

    // Types without blocks never take another page, whatever they hold.
    for (int nPagina : {0, 1, 2, 3, 4, 11}) {
        for (int nInicio : {768, 885, 1028, 1115, 1180, 1881})
            llenar(nPagina, nInicio, 13);
        EXPECT_FALSE(posible(nPagina)) << nPagina;
    }
    doc.FinalizarPaginas();
}
