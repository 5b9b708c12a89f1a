// A page of a stored declaration left for the next one, or with its window
// closed, while a list that its save reads cannot be read: the window and
// page stay with what they show, the user is told once, and "Guardar" then
// stores the rows as they were.
#include "rellenoformas.h"

#include "document/tesaldoc.h"
#include "foundation/constantes.h"

#include <QAction>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct stListaFallida
{
    const char* szNombre;
    const char* szBiblioteca;
    void (*rellenar)(CFormaRellenada& t);
    // What the statement that reads the list holds.
    const char* szLectura;
};

void PrintTo(const stListaFallida& caso, std::ostream* os)
{
    *os << caso.szNombre;
}

// Form 620's makes and models of vehicles, form 651's municipalities of a
// province.
const stListaFallida kListas[] = {
    {"Marcas620", "libCavrel.so", &RellenarGenerable620, "FROM PATIPVEH WHERE"},
    {"Modelos620", "libCavrel.so", &RellenarGenerable620, "FROM PATECAUT"},
    {"Municipios651", "libMiltra.so", &Rellenar651, "[CDFILTRO] LIKE"},
};

struct PaginaDejadaConListaFallida : ::testing::TestWithParam<stListaFallida>
{
    // Opens the stored declaration and runs `dejar` on its first page, once
    // without a fault to find where the list is read, then once per kind of
    // fault with that read failing: the window and its page stay, one
    // message tells the error, and "Guardar" stores the rows as they were.
    void DejarConListaFallida(const std::function<void(CFormaRellenada&)>& dejar);
};

void PaginaDejadaConListaFallida::DejarConListaFallida(const std::function<void(CFormaRellenada&)>& dejar)
{
    const stListaFallida& caso = GetParam();
    CFormaRellenada t(caso.szBiblioteca);
    if (caso.rellenar == &RellenarGenerable620)
        ListasDeVehiculos620(t);
    const QString sCodigo = t.NuevaGuardada(caso.rellenar);
    ASSERT_FALSE(sCodigo.isEmpty());
    const QString sModelo = t.Doc()->GetCodModelo();
    ASSERT_TRUE(CerrarVentana(t.ventana->VentanaActiva()));
    const QStringList aAntes = t.bd.FilasDeclaracion(sCodigo);
    const auto abrir = [&] {
        t.app.m_mensajes.clear();
        return t.ventana->AbrirDeclaracion(sCodigo, sModelo, CONST_ESTADO_0);
    };

    // Where the list is read among the statements of leaving the page.
    ASSERT_NE(abrir(), nullptr);
    int nLectura = 0;
    {
        CFalloProgramado ninguno(kTiposFallo[0], 0);
        dejar(t);
        const QStringList& aCorridas = ninguno.Corridas();
        for (qsizetype i = 0; i < aCorridas.size() && !nLectura; ++i)
            if (aCorridas.at(i).startsWith(u"SELECT") && aCorridas.at(i).contains(QLatin1String(caso.szLectura)))
                nLectura = int(i + 1);
    }
    ASSERT_GT(nLectura, 0) << "leaving the page reads no list of " << caso.szLectura;
    if (CVentanaFormulario* pMarco = t.ventana->VentanaActiva()) {
        ASSERT_TRUE(CerrarVentana(pMarco));
    }

    for (const stTipoFallo& tipo : kTiposFallo) {
        SCOPED_TRACE(tipo.szNombre);
        CVentanaFormulario* pMarco = abrir();
        ASSERT_NE(pMarco, nullptr);
        CTesalDoc* pDoc = t.Doc();
        const int nPagina = pDoc->GetNumPaginaAct();
        {
            CFalloProgramado fallo(tipo, nLectura);
            dejar(t);
            EXPECT_TRUE(fallo.Fallida().contains(QLatin1String(caso.szLectura))) << fallo.Fallida().toStdString();
        }
        ASSERT_EQ(t.ventana->VentanaActiva(), pMarco);
        EXPECT_EQ(pDoc->GetNumPaginaAct(), nPagina);
        EXPECT_EQ(t.Mensajes().size(), 1) << t.Mensajes().join(u'|').toStdString();
        EXPECT_TRUE(t.Mensajes().value(0).contains(tipo.mensaje(t.bd.ruta())))
            << t.Mensajes().join(u'|').toStdString();

        t.Accion("Guardar")->trigger();
        EXPECT_EQ(t.Mensajes().size(), 1) << t.Mensajes().join(u'|').toStdString();
        EXPECT_EQ(Diferencias(aAntes, t.bd.FilasDeclaracion(sCodigo)).join(u'\n').toStdString(), "");
        ASSERT_TRUE(CerrarVentana(pMarco));
    }
}

TEST_P(PaginaDejadaConListaFallida, SeQuedaEnLaPaginaYGuardarNoCambiaNada)
{
    DejarConListaFallida([](CFormaRellenada& t) { t.Accion("PaginaSiguiente")->trigger(); });
}

// Closing asks the page to store itself before "¿Desea guardar...?": a
// failed read there must neither ask nor close.
TEST_P(PaginaDejadaConListaFallida, AlCerrarSigueAbiertaYGuardarNoCambiaNada)
{
    DejarConListaFallida([](CFormaRellenada& t) { CerrarVentana(t.ventana->VentanaActiva()); });
}

INSTANTIATE_TEST_SUITE_P(Formas, PaginaDejadaConListaFallida, ::testing::ValuesIn(kListas),
                         [](const ::testing::TestParamInfo<stListaFallida>& info) {
                             return std::string(info.param.szNombre);
                         });

} // namespace
