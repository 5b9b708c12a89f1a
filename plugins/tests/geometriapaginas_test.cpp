// Every page of every form reads as a printed form: nothing past the page's
// edge, no box over another, every box with its number and caption, no text
// hidden or run into another, no block title crossed by a frame, and every
// box wide enough for its widest value on the page's view.
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "geometriapagina.h"

#include "form601/dorsendoc.h"
#include "form601/dorsenp1view.h"
#include "form620/cavreldoc.h"
#include "form620/cavrelp1view.h"
#include "form620/cavrelp2view.h"
#include "form620/mod430p1view.h"
#include "form650/sorvikdoc.h"
#include "form651/controlesmiltra.h"
#include "form651/miltradoc.h"
#include "form651/miltrap1view.h"
#include "form660/pelvandoc.h"
#include "form660/pelvanview.h"
#include "form660/vistascaudalpelvan.h"
#include "form660/vistasdocumentopelvan.h"
#include "form660/vistaspelvan.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Valores = QMap<int, QStringList>;

// The month names a month box of a signature takes from its list.
const QStringList kMeses = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO",
                            "JULIO", "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

// One page type of a form: a new declaration of the form, the page's view
// made by its document, and what the check needs beside the view.
struct stPagina
{
    std::function<std::unique_ptr<CTesalDoc>()> documento;
    QString sTipo;
    // The boxes the page prints with their number alone.
    QSet<int> casillasSinRotulo = {};
    // The widest texts of the boxes that show a list's names or a value the
    // program writes, by control number.
    std::function<Valores(CTesalDoc&)> valores = [](CTesalDoc&) { return Valores(); };
    // The page's whole declaration, when the view keeps part of it to its
    // background: form 660's texts that belong to no box.
    std::function<QList<stControlPagina>()> declaracion = {};
};

template <class Documento>
std::function<std::unique_ptr<CTesalDoc>()> Nuevo()
{
    return [] {
        auto pDoc = std::make_unique<Documento>();
        EXPECT_TRUE(pDoc->NuevosDatos(QStringLiteral("15"), QStringLiteral("06"), QStringLiteral("2021"), QString()));
        return pDoc;
    };
}

// The province names on each of these controls.
std::function<Valores(CTesalDoc&)> Provincias(QList<int> aIds, Valores otros = {})
{
    return [aIds, otros](CTesalDoc& doc) {
        Valores valores = otros;
        for (int nId : aIds)
            valores[nId] = doc.m_aNomProvincias;
        return valores;
    };
}

// A page of form 660, with the names of the lists its boxes show.
stPagina Pelvan660(const Pelvan::stPaginaPelvan& pagina, const Valores& otros = {})
{
    return {Nuevo<CPelvanDoc>(), pagina.sTipo, pagina.casillasSinRotulo,
            [&pagina, otros](CTesalDoc& doc) {
                auto& pelvan = static_cast<CPelvanDoc&>(doc);
                Valores valores = otros;
                for (const Pelvan::stVinculoPelvan& v : pagina.vinculos) {
                    if (v.forma == Pelvan::stVinculoPelvan::Provincia)
                        valores[v.nId] = doc.m_aNomProvincias;
                    else if (v.forma == Pelvan::stVinculoPelvan::Codigo && v.lista.pNombres)
                        valores[v.nId] = pelvan.*v.lista.pNombres;
                }
                return valores;
            },
            [&pagina] { return Pelvan::FormaImpresa(pagina); }};
}

stPagina Pagina(const QString& sPagina)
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
    using C = CCavrelP1View;
    // A bank account as the accounts' list writes it on page 5: its four
    // parts apart.
    const QStringList kCuenta = {QStringLiteral("0000   0000   00   0000000000")};
    const auto tipos620 = [](CTesalDoc& doc) { return static_cast<CCavrelDoc&>(doc).m_DescTiposTransporte; };
    const QMap<QString, stPagina> paginas = {
        {"650_1", {Nuevo<CSorvikDoc>(), "1", kSinSignificado650}},
        {"650_2", {Nuevo<CSorvikDoc>(), "2", kSinSignificado650}},
        {"651_1", {Nuevo<CMiltraDoc>(), "1", {},
                   Provincias({miltra::IDC_CASILLA3, miltra::IDC_CASILLA21}, {{miltra::IDC_CASILLA295, kMeses}})}},
        {"651_2", {Nuevo<CMiltraDoc>(), "2"}},
        {"651_A", {Nuevo<CMiltraDoc>(), "A", filasAnexo651}},
        {"620_1", {Nuevo<CCavrelDoc>(), "1", kOpciones620,
                   [tipos620](CTesalDoc& doc) {
                       return Provincias({C::IDC_PROVINCIA_COMPRADOR, C::IDC_PROVINCIA_VENDEDOR},
                                         {{C::IDC_TIPO, tipos620(doc)}, {C::IDC_MES_FIRMA, kMeses}})(doc);
                   }}},
        {"620_2", {Nuevo<CCavrelDoc>(), "2", {},
                   Provincias({CCavrelP2View::IDC_PROVINCIA}, {{CCavrelP2View::IDC_MES_FIRMA, kMeses}})}},
        {"430", {Nuevo<CCavrelDoc>(), "A", kSinSignificado430,
                 [tipos620](CTesalDoc& doc) {
                     using A = CMod430P1View;
                     return Provincias({A::IDC_PROVINCIA_SUJETO_PASIVO, A::IDC_PROVINCIA_VENDEDOR},
                                       {{A::IDC_MEDIO_TRANSPORTE, tipos620(doc)},
                                        {A::IDC_MES_FIRMA_1, kMeses},
                                        {A::IDC_MES_FIRMA_2, kMeses}})(doc);
                 }}},
        {"601_1", {Nuevo<CDorsenDoc>(), "1", {}, Provincias({24134, 24137}, {{24314, kMeses}})}},
        {"601_2", {Nuevo<CDorsenDoc>(), "2"}},
        {"601_A", {Nuevo<CDorsenDoc>(), "A"}},
        {"601_B", {Nuevo<CDorsenDoc>(), "B", filasAnexoB601}},
        {"660_1", Pelvan660(Pelvan::Pagina1())},
        {"660_2A", Pelvan660(Pelvan::Pagina2A())},
        {"660_2B", Pelvan660(Pelvan::Pagina2B())},
        {"660_3A", Pelvan660(Pelvan::Pagina3A())},
        {"660_3B", Pelvan660(Pelvan::Pagina3B())},
        {"660_4", Pelvan660(Pelvan::Pagina4())},
        {"660_5", Pelvan660(Pelvan::Pagina5(), {{9404, kCuenta}, {9509, kCuenta}, {10104, kCuenta}, {9486, kCuenta}})},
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

class PaginaLegible : public ::testing::TestWithParam<const char*>
{
protected:
    PaginaLegible() { app.m_pDB = &bd.db(); }

    CAppGrabadora app;
    CBaseDatosPrueba bd;
};

TEST_P(PaginaLegible, SeLeeComoElFormularioImpreso)
{
    const stPagina pagina = Pagina(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(pagina.documento);
    const std::unique_ptr<CTesalDoc> pDoc = pagina.documento();
    std::unique_ptr<IVistaPagina> pPagina(pDoc->CrearVistaTipo(pagina.sTipo));
    auto* pVista = dynamic_cast<CTesalView*>(pPagina.get());
    ASSERT_NE(pVista, nullptr);
    ASSERT_TRUE(pVista->InicializarControles());
    const QList<stControlPagina> controles = pagina.declaracion ? pagina.declaracion() : pVista->Declaracion();
    ASSERT_FALSE(controles.isEmpty());
    const QStringList problemas =
        ProblemasGeometriaPagina(controles, *pVista, pagina.casillasSinRotulo, pagina.valores(*pDoc));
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
