// Every page of every form reads as a printed form: nothing past the page's
// edge, no box over another, every box with its number and caption, no text
// hidden, no block title crossed by a frame.
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "geometriapagina.h"

#include "form601/dorsenp1view.h"
#include "form601/dorsenp2view.h"
#include "form601/dorsenpa2view.h"
#include "form601/dorsenpaaview.h"
#include "form620/cavreldoc.h"
#include "form620/cavrelp1view.h"
#include "form620/cavrelp2view.h"
#include "form620/mod430p1view.h"
#include "form650/sorvikp1view.h"
#include "form650/sorvikp2view.h"
#include "form651/controlesmiltra.h"
#include "form651/miltrap1view.h"
#include "form651/miltrap2view.h"
#include "form651/miltrapaview.h"
#include "form660/vistascaudalpelvan.h"
#include "form660/vistasdocumentopelvan.h"
#include "form660/vistaspelvan.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The pages whose views keep their declaration to themselves are built on
// a document of their form.
class PaginaLegible : public ::testing::TestWithParam<const char*>
{
protected:
    PaginaLegible() { app.m_pDB = &bd.db(); }

    template <class Vista>
    static QList<stControlPagina> DeSuVista()
    {
        CCavrelDoc doc;
        return Vista(&doc).Declaracion();
    }

    struct stPagina
    {
        std::function<QList<stControlPagina>()> declaracion;
        // The boxes the page prints with their number alone.
        QSet<int> casillasSinRotulo = {};
    };

    // A page of form 660 with the texts that belong to no box; the rows of
    // its tables show their numbers alone.
    static stPagina Pelvan660(const Pelvan::stPaginaPelvan& pagina)
    {
        return {[&pagina] { return Pelvan::FormaImpresa(pagina); }, pagina.casillasSinRotulo};
    }

    static stPagina Pagina(const QString& sPagina)
    {
        // Boxes whose meaning the form leaves to whoever fills them.
        const QSet<int> kSinSignificado650 = {103, 104, 118, 119, 120, 107, 114, 115, 116, 117, 124, 125, 126, 127};
        const QSet<int> kSinSignificado430 = {550, 551};
        // Form 620's three options each choose the row of boxes they start.
        const QSet<int> kOpciones620 = {50, 51, 52};
        // The rows of the annexes' tables below the first, under the headings.
        QSet<int> filasAnexo651 = {353, 354, 420, 421, 340, 341, 418, 419};
        for (int n = 2; n <= 9; ++n)
            filasAnexo651 << 364 + n << 397 + n << 375 + n;
        QSet<int> filasAnexoB601;
        for (int nCasilla = 505; nCasilla <= 540; ++nCasilla)
            filasAnexoB601 << nCasilla;
        const QMap<QString, stPagina> paginas = {
            {"650_1", {[] { return CSorvikP1View::Controles(); }, kSinSignificado650}},
            {"650_2", {[] { return CSorvikP2View::Controles(); }, kSinSignificado650}},
            {"651_1", {[] { return CMiltraP1View::Controles(); }}},
            {"651_2", {[] { return CMiltraP2View::Controles(); }}},
            {"651_A", {[] { return CMiltraPAView::Controles(); }, filasAnexo651}},
            {"620_1", {[] { return CCavrelP1View::Controles(); }, kOpciones620}},
            {"620_2", {[] { return DeSuVista<CCavrelP2View>(); }}},
            {"430", {[] { return DeSuVista<CMod430P1View>(); }, kSinSignificado430}},
            {"601_1", {[] { return CDorsenP1View::Controles(); }}},
            {"601_2", {[] { return CDorsenP2View::Controles(); }}},
            {"601_A", {[] { return CDorsenPAAView::Controles(); }}},
            {"601_B", {[] { return CDorsenPA2View::Controles(); }, filasAnexoB601}},
            {"660_1", Pelvan660(Pelvan::Pagina1())},
            {"660_2A", Pelvan660(Pelvan::Pagina2A())},
            {"660_2B", Pelvan660(Pelvan::Pagina2B())},
            {"660_3A", Pelvan660(Pelvan::Pagina3A())},
            {"660_3B", Pelvan660(Pelvan::Pagina3B())},
            {"660_4", Pelvan660(Pelvan::Pagina4())},
            {"660_5", Pelvan660(Pelvan::Pagina5())},
            {"660_6", Pelvan660(Pelvan::Pagina6())},
            {"660_7", Pelvan660(Pelvan::Pagina7())},
            {"660_8", Pelvan660(Pelvan::Pagina8())},
            {"660_9", Pelvan660(Pelvan::Pagina9())},
            {"660_10", Pelvan660(Pelvan::Pagina10())},
            {"660_P1", Pelvan660(Pelvan::PaginaP1())},
            {"660_P2", Pelvan660(Pelvan::PaginaP2())},
            {"660_P3", Pelvan660(Pelvan::PaginaP3())},
            {"660_P4", Pelvan660(Pelvan::PaginaP4())},
            {"660_P5", Pelvan660(Pelvan::PaginaP5())},
            {"660_S1", Pelvan660(Pelvan::PaginaS1())},
            {"660_S2", Pelvan660(Pelvan::PaginaS2())},
        };
        return paginas.value(sPagina);
    }

    CAppGrabadora app;
    CBaseDatosPrueba bd;
};

TEST_P(PaginaLegible, SeLeeComoElFormularioImpreso)
{
    const stPagina pagina = Pagina(QString::fromLatin1(GetParam()));
    const QList<stControlPagina> controles = pagina.declaracion();
    ASSERT_FALSE(controles.isEmpty());
    const QStringList problemas = ProblemasGeometriaPagina(controles, pagina.casillasSinRotulo);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formularios, PaginaLegible,
                         ::testing::Values("650_1", "650_2", "651_1", "651_2", "651_A", "620_1", "620_2", "430",
                                           "601_1", "601_2", "601_A", "601_B", "660_1", "660_2A", "660_2B", "660_3A",
                                           "660_3B", "660_4", "660_5", "660_6", "660_7", "660_8", "660_9", "660_10",
                                           "660_P1", "660_P2", "660_P3", "660_P4", "660_P5", "660_S1", "660_S2"),
                         [](const auto& info) { return std::string(info.param); });

// A box of the liquidation block moved onto its neighbour is what the check
// is there to catch.
TEST(PaginaIlegible, UnaCasillaDel651SobreSuVecina)
{
    QList<stControlPagina> controles = CMiltraP1View::Controles();
    QRect vecina;
    for (const stControlPagina& c : controles)
        if (c.nId == miltra::IDC_CASILLA48)
            vecina = c.rect;
    for (stControlPagina& c : controles)
        if (c.nId == miltra::IDC_CASILLA47)
            c.rect = vecina.translated(0, -vecina.height() / 2);
    const QStringList problemas = ProblemasGeometriaPagina(controles);
    EXPECT_TRUE(problemas.contains("el control 8165 (casilla 47) y el control 8176 (casilla 48) se solapan"))
        << problemas.join(QLatin1Char('\n')).toStdString();
}

} // namespace
