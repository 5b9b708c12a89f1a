// A stored declaration that contradicts itself is not filed. Each form's
// declaration filled in the program's window as the user fills it, then
// given what an older program, another office or a stale row leaves: its
// stored rows changed, its boxes taken in with "Importar datos de la
// declaración desde XML...", or its file changed and taken in with
// "Importar declaración...". "Generar autoliquidación" against a loopback
// code service, with its page in the program's window and without a window,
// lists the severe finding at the box that gives the contradiction away and
// asks the service for no code; the declaration stays a draft. The forms
// from the program's folder.
#include "rellenoformas.h"

#include "comandosintercambio.h"
#include "document/intercambiodeclaracion.h"
#include "document/tesaldoc.h"
#include "foundation/constantes.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// What the program must do with the declaration.
enum class Desenlace {
    // Generated, as the declaration as filled is (a code asked for each of
    // its self-assessments).
    Generada,
    // The severe finding named, and no code asked.
    Hallazgo,
    // Refused by "Importar declaración...", naming the row, with nothing
    // stored.
    Rechazada,
};

struct stContradiccion
{
    const char* szNombre;
    const char* szBiblioteca;
    // The fill through the window, one that generates as it stands.
    void (*rellenar)(CFormaRellenada& prueba);
    // Before the first save, a file of boxes taken in with "Importar datos
    // de la declaración desde XML..." (none when null).
    const char* szDatosXml;
    // The stored rows changed after it.
    QList<stCambio> cambios;
    // The declaration written out with "Exportar declaración..." and taken
    // in again with "Importar declaración...", as another program gives it.
    bool bFichero;
    Desenlace desenlace;
    // The severe finding expected: its code (any code at the box when
    // null: a check that no form rule numbers yet), box and page (-1: the
    // page of that type the check names, which the fill places).
    const char* szCodigo = nullptr;
    int nCasilla = 0;
    int nPagina = 0;
};
void PrintTo(const stContradiccion& caso, std::ostream* os)
{
    *os << caso.szNombre;
}

// Each finding as "code box page type".
QStringList Lineas(const QList<CTesalDoc::stError>& aErrores)
{
    QStringList aLineas;
    for (const CTesalDoc::stError& e : aErrores)
        aLineas << QStringLiteral("%1 %2 %3 %4").arg(e.sCodigo).arg(e.nCasilla).arg(e.nPagina).arg(e.sTipo);
    return aLineas;
}

struct Contradictoria : ::testing::TestWithParam<stContradiccion>, CFormaRellenada
{
    Contradictoria()
        : CFormaRellenada(GetParam().szBiblioteca,
                          QLatin1String(GetParam().szBiblioteca) == u"libPelvan.so" ? "libSorvik.so" : nullptr)
    {
        // A code of its own for each self-assessment asked for.
        servicio.servidor.m_responder = [this](const CPeticionHttp& peticion) {
            if (!peticion.m_cuerpo.contains("obtenerCodigo"))
                return RespuestaRpc(u"insertarEstadisticas"_qs, u"OK"_qs);
            return RespuestaRpc(u"obtenerCodigo"_qs,
                                Prefijo() + u"%1"_qs.arg(++nCodigos + 100 * nRonda, 10, 10, QChar(u'0')));
        };
    }

    // The model the form's codes begin with.
    static QString Prefijo()
    {
        const QLatin1String sBiblioteca(GetParam().szBiblioteca);
        return sBiblioteca == u"libMiltra.so"   ? u"651"_qs
               : sBiblioteca == u"libCavrel.so" ? u"620"_qs
               : sBiblioteca == u"libDorsen.so" ? u"601"_qs
               : sBiblioteca == u"libPelvan.so" ? u"A65"_qs
                                                : u"650"_qs;
    }

    // The declaration filled, its boxes taken in, saved, closed and changed
    // in its rows: its code.
    QString Guardada()
    {
        const stContradiccion& caso = GetParam();
        ventana->AccionNuevo(0)->trigger();
        if (!Doc())
            return QString();
        const QString sCodigo = Doc()->GetCodDeclar();
        caso.rellenar(*this);
        if (caso.szDatosXml) {
            const QString sFichero = carpeta.filePath(u"datos.xml"_qs);
            QFile fichero(sFichero);
            EXPECT_TRUE(fichero.open(QIODevice::WriteOnly));
            fichero.write(caso.szDatosXml);
            fichero.close();
            CFicheroElegido elegido(sFichero);
            Accion("ImportarDatosXml")->trigger();
            EXPECT_TRUE(Mensajes().value(0).startsWith(u"Del fichero datos.xml se ha importado"_qs))
                << qPrintable(Mensajes().join(u'|'));
        }
        Accion("Guardar")->trigger();
        if (!CerrarVentana(ventana->VentanaActiva()))
            return QString();
        for (const stCambio& c : caso.cambios)
            Cambiar(sCodigo, c);
        app.m_mensajes.clear();
        return sCodigo;
    }

    // The file "Exportar declaración..." writes of it.
    QString Exportada(const QString& sCodigo)
    {
        const QString sRuta = carpeta.filePath(u"declaracion.xml"_qs);
        EXPECT_TRUE(CIntercambioDeclaracion(&bd.db()).Exportar(sCodigo, sRuta));
        return sRuta;
    }

    // "Generar autoliquidación" of the declaration of that code opened
    // without a window: its findings, and whether it stayed a draft.
    QList<CTesalDoc::stError> GenerarSinVentana(const QString& sCodigo, bool& bBorrador)
    {
        QList<CTesalDoc::stError> aErrores;
        std::unique_ptr<CTesalDoc> pDoc(modelos.first().pModulo->CrearModelo());
        // The generated declarations' forms are looked up through it.
        pDoc->SetInstance(modelos.first().pModulo->Instancia());
        bBorrador = false;
        if (!pDoc->CargarDatos(sCodigo, true, false)) {
            ADD_FAILURE() << "not opened: " << qPrintable(Mensajes().join(u'|'));
            return aErrores;
        }
        QString sModelo;
        QStringList aTextos;
        // Form 660 asks the class of liquidation in a window of its own.
        CContestador contestador;
        pDoc->GenerarAutoliquidacion(aErrores, sModelo, aTextos);
        bBorrador = pDoc->GetEstado() == CONST_ESTADO_0 && pDoc->GetCodDeclar() == sCodigo;
        return aErrores;
    }

    // "Generar autoliquidación" of the declaration in the window open:
    // the findings its list shows, and whether it stayed a draft.
    QList<CTesalDoc::stError> GenerarConPagina(bool& bBorrador)
    {
        CVentanaFormulario* pMarco = ventana->VentanaActiva();
        const QString sCodigo = Doc()->GetCodDeclar();
        {
            CContestador contestador;
            Accion("Generar")->trigger();
        }
        bBorrador = Doc()->GetEstado() == CONST_ESTADO_0 && Doc()->GetCodDeclar() == sCodigo;
        return pMarco->Hallazgos();
    }

    // What one path gave against what the case expects; `sCamino` names
    // the path.
    void Comprobar(const char* szCamino, const QList<CTesalDoc::stError>& aErrores, bool bBorrador, int nPedidos)
    {
        SCOPED_TRACE(szCamino);
        const stContradiccion& caso = GetParam();
        const QStringList aHallazgos = Lineas(aErrores);
        const QString sHallazgos = aHallazgos.join(u'\n') + u'\n' + Mensajes().join(u'|');
        if (caso.desenlace == Desenlace::Generada) {
            EXPECT_FALSE(bBorrador) << qPrintable(sHallazgos);
            EXPECT_GT(nPedidos, 0) << qPrintable(sHallazgos);
            return;
        }
        EXPECT_TRUE(bBorrador) << qPrintable(sHallazgos);
        EXPECT_EQ(nPedidos, 0) << qPrintable(sHallazgos);
        const bool bHallado = std::any_of(aErrores.cbegin(), aErrores.cend(), [&caso](const CTesalDoc::stError& e) {
            return e.sTipo == CONST_TIPERR_1 && (!caso.szCodigo || e.sCodigo == QLatin1String(caso.szCodigo))
                   && e.nCasilla == caso.nCasilla && (caso.nPagina < 0 || e.nPagina == caso.nPagina);
        });
        EXPECT_TRUE(bHallado) << "expected the severe finding " << (caso.szCodigo ? caso.szCodigo : "(any code)")
                              << " at box " << caso.nCasilla << " of page " << caso.nPagina << ", got:\n"
                              << qPrintable(sHallazgos);
    }

    CServicioCodigos servicio{bd.db(), QString()};
    // The codes asked for on the path being run, and the path (so that the
    // codes of the two never meet).
    int nCodigos = 0;
    int nRonda = 0;
};

} // namespace

TEST_P(Contradictoria, NoSePideCodigoNiConSuPaginaNiSinVentana)
{
    const stContradiccion& caso = GetParam();
    const QString sCodigo = Guardada();
    ASSERT_FALSE(sCodigo.isEmpty()) << qPrintable(Mensajes().join(u'|'));
    bool bBorrador = false;

    if (caso.bFichero) {
        const QString sRuta = Exportada(sCodigo);
        // Without a window: taken in as the program takes it, and opened.
        QString sModelo;
        const QString sImportada =
            CIntercambioDeclaracion(&bd.db()).Importar(sRuta, CComandosIntercambio::Formularios(modelos), sModelo);
        if (caso.desenlace == Desenlace::Rechazada) {
            EXPECT_TRUE(sImportada.isEmpty()) << "taken in as " << qPrintable(sImportada);
        } else {
            ASSERT_FALSE(sImportada.isEmpty()) << qPrintable(Mensajes().join(u'|'));
            const QList<CTesalDoc::stError> aErrores = GenerarSinVentana(sImportada, bBorrador);
            Comprobar("sin ventana", aErrores, bBorrador, nCodigos);
        }
        app.m_mensajes.clear();
        // With its page: "Importar declaración..." in the program's window.
        nCodigos = 0;
        ++nRonda;
        const int nDeclaraciones = bd.Valor(u"SELECT count(*) FROM FUDECLAR"_qs).toInt();
        CVentanaFormulario* pMarco = ventana->Intercambio()->ImportarDeclaracion(sRuta);
        if (caso.desenlace == Desenlace::Rechazada) {
            EXPECT_EQ(pMarco, nullptr);
            EXPECT_EQ(bd.Valor(u"SELECT count(*) FROM FUDECLAR"_qs).toInt(), nDeclaraciones);
            EXPECT_EQ(Mensajes().size(), 1) << qPrintable(Mensajes().join(u'|'));
            EXPECT_TRUE(Mensajes().value(0).startsWith(u"No se ha importado la declaración del fichero "_qs))
                << qPrintable(Mensajes().join(u'|'));
            return;
        }
        ASSERT_NE(pMarco, nullptr) << qPrintable(Mensajes().join(u'|'));
        const QList<CTesalDoc::stError> aErrores = GenerarConPagina(bBorrador);
        Comprobar("con página", aErrores, bBorrador, nCodigos);
        return;
    }

    // Without a window, then with its page on the same rows.
    Apartar(sCodigo);
    {
        const QList<CTesalDoc::stError> aErrores = GenerarSinVentana(sCodigo, bBorrador);
        Comprobar("sin ventana", aErrores, bBorrador, nCodigos);
    }
    Restaurar(sCodigo);
    app.m_mensajes.clear();
    nCodigos = 0;
    ++nRonda;
    ASSERT_NE(AbrirDeLaLista(*ventana, sCodigo), nullptr) << qPrintable(Mensajes().join(u'|'));
    const QList<CTesalDoc::stError> aErrores = GenerarConPagina(bBorrador);
    Comprobar("con página", aErrores, bBorrador, nCodigos);
}

namespace {

using D = Desenlace;

void Rellenar660ConDos(CFormaRellenada& t)
{
    Rellenar660(t, 2);
}

const stContradiccion kCasos[] = {
    // Each fill generates as it stands.
    {"Sorvik", "libSorvik.so", &RellenarGenerable650, nullptr, {}, false, D::Generada},
    {"Miltra", "libMiltra.so", &RellenarGenerable651, nullptr, {}, false, D::Generada},
    {"Cavrel", "libCavrel.so", &RellenarGenerable620ConListas, nullptr, {}, false, D::Generada},
    {"Dorsen", "libDorsen.so", &RellenarGenerable601, nullptr, {}, false, D::Generada},
    {"Dorsen_Notarial", "libDorsen.so", &RellenarNotarial601, nullptr, {}, false, D::Generada},
    {"Pelvan", "libPelvan.so", &Rellenar660ConDos, nullptr, {}, false, D::Generada},

    // Form 650: a taxable base past the twelve digits page 1 types, and a
    // quota that is not its base's.
    {"Sorvik_BaseDeDoceCifras", "libSorvik.so", &RellenarGenerable650, nullptr,
     BaseDeDoceCifras650(), false, D::Hallazgo, nullptr, 45},
    {"Sorvik_BaseDeDoceCifrasEnFichero", "libSorvik.so", &RellenarGenerable650, nullptr,
     BaseDeDoceCifras650(), true, D::Rechazada},
    {"Sorvik_CuotaQueNoEsLaDeSuBase", "libSorvik.so", &RellenarGenerable650, nullptr, {{46, "1,00"}}, false,
     D::Hallazgo, "650A100017", 46},

    // Form 651: totals the goods and debts do not give, figures of a case
    // not marked, notary data of a private document.
    {"Miltra_CargasSinDeudas", "libMiltra.so", &RellenarGenerable651, nullptr, CargasSinDeudas651(), false,
     D::Hallazgo, "651A100029", 0},
    {"Miltra_CargasSinDeudasEnFichero", "libMiltra.so", &RellenarGenerable651, nullptr, CargasSinDeudas651(), true,
     D::Hallazgo, "651A100029", 0},
    {"Miltra_ValorRealViejo", "libMiltra.so", &RellenarGenerable651, nullptr, {{47, "25.000,00"}}, false,
     D::Hallazgo, "651A100028", 0},
    {"Miltra_ValorRealViejoEnFichero", "libMiltra.so", &RellenarGenerable651, nullptr, {{47, "25.000,00"}}, true,
     D::Hallazgo, "651A100028", 0},
    {"Miltra_TeoricaEnPlenoDominio", "libMiltra.so", &RellenarGenerable651, nullptr,
     {{56, "30.000,00"}, {60, "12,00"}}, false, D::Hallazgo, "651A100037", 0},
    {"Miltra_NotarioEnDocumentoPrivado", "libMiltra.so", &RellenarGenerable651, nullptr, {{416, "1234"}}, false,
     D::Hallazgo, "651A100025", 0},

    // Form 620 taken in from a file: a rate not in force, a base its quota
    // is not of, a base past the digits page 1 shows, a share transmitted
    // past the whole; and a vehicle whose age the tables give no
    // percentage.
    {"Cavrel_TipoQueNoRigeEnFichero", "libCavrel.so", &RellenarGenerable620ConListas, nullptr, {{96, "100,00"}},
     true, D::Hallazgo, "620A200040", 0},
    {"Cavrel_BaseQueNoEsLaDeSuCuotaEnFichero", "libCavrel.so", &RellenarGenerable620ConListas, nullptr,
     {{95, "50.000,00"}}, true, D::Hallazgo, "620A200041", 0},
    {"Cavrel_BaseDeMasDeDoceCifrasEnFichero", "libCavrel.so", &RellenarGenerable620ConListas, nullptr,
     {{95, "99.999.999.999,99"}}, true, D::Rechazada},
    {"Cavrel_TransmitidoDeMasEnFichero", "libCavrel.so", &RellenarGenerable620ConListas, nullptr, {{24, "150,00"}},
     true, D::Hallazgo, "620A300004", 0},
    {"Cavrel_SinPorcentajeDeSuAntiguedad", "libCavrel.so", &RellenarGenerable620ConListas, nullptr,
     SinPorcentajeDeSuAntiguedad620(), false, D::Hallazgo, nullptr, 94},

    // Form 601: a document date given by the box import that is not a date
    // (told at its box), or not the accrual date; a bonus of an expression
    // the list does not hold.
    {"Dorsen_FechaDelDocumentoImposible", "libDorsen.so", &RellenarNotarial601,
     "<Remesa><FechaDocumento>29/02/2023</FechaDocumento></Remesa>", {}, false, D::Hallazgo, "601A100077", 852},
    {"Dorsen_FechaDelDocumentoInexistente", "libDorsen.so", &RellenarNotarial601,
     "<Remesa><FechaDocumento>31/02/2024</FechaDocumento></Remesa>", {}, false, D::Hallazgo, "601A100077", 852},
    {"Dorsen_FechaDelDocumentoIlegible", "libDorsen.so", &RellenarNotarial601,
     "<Remesa><FechaDocumento>xx</FechaDocumento></Remesa>", {}, false, D::Hallazgo, "601A100077", 852},
    {"Dorsen_FechaDelDocumentoDeOtroDia", "libDorsen.so", &RellenarNotarial601,
     "<Remesa><FechaDocumento>01/03/2024</FechaDocumento></Remesa>", {}, false, D::Hallazgo, "601A100043", 0},
    {"Dorsen_BonificacionSinExpresion", "libDorsen.so", &RellenarGenerable601, nullptr,
     BonificacionSinExpresion601(), false, D::Hallazgo, "601A100045", 58},

    // Form 660: the heirs' percentages past the whole, and shares typed past
    // the estate to share.
    {"Pelvan_PorcentajesPasanDeCien", "libPelvan.so", &Rellenar660ConDos, nullptr, {{1948, "60,00"}}, false,
     D::Hallazgo, "660A100002", 1948, -1},
    {"Pelvan_CuotasPasanDelCaudal", "libPelvan.so", &Rellenar660ConDos, nullptr,
     CuotasTecleadas660("81.576,16", "50,0000981"), false, D::Hallazgo, "660A100006", 1947, -1},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Formas, Contradictoria, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.szNombre); });
