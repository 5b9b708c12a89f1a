// Form 620 filled on its page, its stored rows then changed into a
// liquidation that contradicts itself, exported and taken in again with
// "Importar declaración...": "Validar" with the page names the box of the
// contradiction as a severe finding, and "Generar" asks the loopback code
// service for nothing. The declaration without a window finds the same.
#include "rellenoformas.h"

#include "dialogs/filing/erroresdlg.h"
#include "document/intercambiodeclaracion.h"
#include "document/tesaldoc.h"
#include "form620/constantescavrel.h"
#include "foundation/constantes.h"
#include "view/listas/listagrid.h"

#include <QAbstractButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

struct stContradiccion
{
    const char* szNombre;
    // Boxes of page 1 given another stored value.
    QList<std::pair<int, const char*>> aCasillas;
    // A further change of the tables, or none.
    const char* szTablas;
    // The severe finding expected and the box it sends the user to.
    const char* szCodigo;
    int nCasilla;
    // The import refuses the file: the page could not show its value.
    bool bRechazada = false;
};
void PrintTo(const stContradiccion& caso, std::ostream* os)
{
    *os << caso.szNombre;
}

// The page leaves a SEAT IBIZA of 2020 accrued on 10/05/2023: value
// 20.000,00, 50 % for its two years, base 10.000,00, rate 4,00, quota
// 400,00.
const stContradiccion kContradicciones[] = {
    {"TipoConCuotaDeOtro", {{96, "100,00"}, {97, "177,60"}}, nullptr, "620A200041",
     Cavrel::CAS_CUOTA_TRIBUTARIA},
    {"TipoDeOtraTarifa", {{96, "100,00"}, {97, "10.000,00"}}, nullptr, "620A200040",
     Cavrel::CAS_TIPO_IMPOSITIVO},
    {"BaseMasLargaQueLaCasilla", {{95, "99.999.999.999,99"}, {97, "177,60"}}, nullptr, "620A300012",
     Cavrel::CAS_BASE_IMPONIBLE, true},
    {"TransmitidoMasDelTodo", {{24, "150,00"}}, nullptr, "620A300013", Cavrel::CAS_PORCENTAJE_TRANSMISION},
    {"SinPorcentajeParaSuAntiguedad", {},
     "DELETE FROM PATARIFA WHERE CDMODELO = '620A1' AND CDTARIFA = 'A' AND RANGOINI = 2", "620A300014",
     Cavrel::CAS_PORCENTAJE_ANTIGUEDAD},
    {"DevengoImposible", {{5, "29/02/2023"}}, nullptr, "620A100025", Cavrel::CAS_FECHA_DEVENGO},
};

struct CavrelImportado : ::testing::Test, CFormaRellenada
{
    CavrelImportado()
        : CFormaRellenada("libCavrel.so")
    {
        ListasDeVehiculos620(*this);
        servicio.servidor.m_responder = [](const CPeticionHttp& peticion) {
            if (!peticion.m_cuerpo.contains("obtenerCodigo"))
                return RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("OK"));
            return RespuestaRpc(QStringLiteral("obtenerCodigo"), QStringLiteral("6200000000001"));
        };
    }

    // The declaration filled on the page, saved and closed; its rows
    // changed as the case says and exported: the file.
    QString Exportada(const stContradiccion* pCaso)
    {
        m_sOrigen = NuevaGuardada(&RellenarGenerable620);
        EXPECT_FALSE(m_sOrigen.isEmpty());
        const QString sModelo = Doc()->GetCodModelo();
        EXPECT_TRUE(CerrarVentana(ventana->VentanaActiva()));
        if (pCaso) {
            for (const auto& [nCasilla, szValor] : pCaso->aCasillas)
                EXPECT_EQ(bd.Sql(u"UPDATE FUDETADE SET DEVALOR = ? WHERE CDDECLAR = ? AND CDMODELO = ? AND "
                                 u"CAST(CDCASILLA AS INTEGER) = ? AND CDCASREC = '000'"_qs,
                                 {QString::fromUtf8(szValor), m_sOrigen, sModelo, nCasilla}),
                          1)
                    << nCasilla;
            if (pCaso->szTablas)
                EXPECT_EQ(bd.Sql(QString::fromUtf8(pCaso->szTablas)), 1);
        }
        const QString sFichero = carpeta.filePath(QStringLiteral("620.xml"));
        EXPECT_TRUE(CIntercambioDeclaracion(&bd.db()).Exportar(m_sOrigen, sFichero));
        return sFichero;
    }

    // "Importar declaración..." with that file: the declaration taken in.
    CTesalDoc* Importada(const QString& sFichero)
    {
        {
            CFicheroElegido fichero(sFichero);
            Accion("ImportarDeclaracion")->trigger();
        }
        CTesalDoc* pDoc = Doc();
        if (!pDoc || pDoc->GetCodDeclar() == m_sOrigen) {
            ADD_FAILURE() << "nothing imported: " << Mensajes().join(u'|').toStdString();
            return nullptr;
        }
        return pDoc;
    }

    // "Validar": each finding of the list as its text and the page and box
    // that "Revisar" on it asks for.
    QList<std::pair<QString, QVariantList>> Revisados()
    {
        Accion("Validar")->trigger();
        CErroresDlg* pLista = ventana->ListaErrores();
        auto* pRejilla = pLista->findChild<CListaGrid*>(QString::number(CErroresDlg::IDC_REJILLA));
        QList<std::pair<QString, QVariantList>> aRevisados;
        for (int nFila = 1; pRejilla && nFila < pRejilla->GetRows(); ++nFila) {
            pRejilla->SetRow(nFila);
            QSignalSpy pedidas(pLista, &CErroresDlg::IrACasilla);
            pLista->findChild<QAbstractButton*>(QString::number(CErroresDlg::IDC_REVISAR))->click();
            aRevisados.append({pRejilla->GetTextMatrix(nFila, 1), pedidas.isEmpty() ? QVariantList() : pedidas.at(0)});
        }
        return aRevisados;
    }

    // The text the list shows for that code, up to its first value.
    QString Texto(const char* szCodigo)
    {
        return bd.Valor(u"SELECT DEERRSIS FROM PAERRSIS WHERE CDERRSIS = ?"_qs, {QString::fromLatin1(szCodigo)})
            .section(u'%', 0, 0);
    }

    CServicioCodigos servicio{bd.db(), QString()};
    QString m_sOrigen;
};

struct CavrelImportadoContradictorio : CavrelImportado, ::testing::WithParamInterface<stContradiccion>
{
};

} // namespace

// Unchanged, the declaration taken in is generated: the cases below fail
// for their contradiction only.
TEST_F(CavrelImportado, SinContradiccionSeGenera)
{
    CTesalDoc* pDoc = Importada(Exportada(nullptr));
    ASSERT_NE(pDoc, nullptr);
    {
        CContestador contestador;
        Accion("Generar")->trigger();
    }
    EXPECT_EQ(pDoc->GetEstado(), QStringLiteral("1")) << qPrintable(Mensajes().join(u'|'));
    EXPECT_EQ(pDoc->GetCodDeclar(), QStringLiteral("6200000000001"));
}

TEST_P(CavrelImportadoContradictorio, SeNombraSuCasillaYNoSePideCodigo)
{
    const stContradiccion& caso = GetParam();
    const QString sFichero = Exportada(&caso);
    const QString sTexto = Texto(caso.szCodigo);
    ASSERT_FALSE(sTexto.isEmpty());

    // Without a window, the stored declaration gives the severe finding.
    {
        std::unique_ptr<CTesalDoc> pSinPagina(modelos.first().pModulo->CrearModelo());
        ASSERT_TRUE(pSinPagina->CargarDatos(m_sOrigen, false, false));
        pSinPagina->CargarTablasAuxiliares();
        QList<CTesalDoc::stError> aErrores;
        pSinPagina->Validar(aErrores);
        const auto grave = std::find_if(aErrores.cbegin(), aErrores.cend(), [&](const CTesalDoc::stError& e) {
            return e.sCodigo == QLatin1String(caso.szCodigo);
        });
        ASSERT_NE(grave, aErrores.cend());
        EXPECT_EQ(grave->sTipo, CONST_TIPERR_1);
    }

    if (caso.bRechazada) {
        const int nDeclaraciones = bd.Valor(u"SELECT count(*) FROM FUDECLAR"_qs).toInt();
        const qsizetype nAntes = Mensajes().size();
        {
            CFicheroElegido fichero(sFichero);
            Accion("ImportarDeclaracion")->trigger();
        }
        EXPECT_EQ(bd.Valor(u"SELECT count(*) FROM FUDECLAR"_qs).toInt(), nDeclaraciones);
        const QStringList aMensajes = Mensajes().mid(nAntes);
        ASSERT_EQ(aMensajes.size(), 1) << qPrintable(aMensajes.join(u'|'));
        EXPECT_TRUE(aMensajes.at(0).startsWith(u"No se ha importado la declaración del fichero "_qs));
        EXPECT_TRUE(aMensajes.at(0).contains(u"la casilla %1 "_qs.arg(caso.nCasilla, 3, 10, QLatin1Char('0'))))
            << qPrintable(aMensajes.at(0));
        EXPECT_TRUE(servicio.servidor.m_peticiones.isEmpty());
        return;
    }

    CTesalDoc* pDoc = Importada(sFichero);
    ASSERT_NE(pDoc, nullptr);
    const QString sImportada = pDoc->GetCodDeclar();
    const QList<std::pair<QString, QVariantList>> aRevisados = Revisados();
    const auto hallado = std::find_if(aRevisados.cbegin(), aRevisados.cend(),
                                      [&](const auto& revisado) { return revisado.first.startsWith(sTexto); });
    ASSERT_NE(hallado, aRevisados.cend()) << qPrintable(sTexto);
    EXPECT_EQ(hallado->second, QVariantList({Cavrel::PAG_FORMULARIO, caso.nCasilla})) << qPrintable(hallado->first);

    {
        CContestador contestador([](QDialog* d) { d->reject(); });
        Accion("Generar")->trigger();
        EXPECT_EQ(contestador.m_aVistos, QStringList());
    }
    EXPECT_TRUE(servicio.servidor.m_peticiones.isEmpty());
    EXPECT_EQ(pDoc->GetCodDeclar(), sImportada);
    EXPECT_EQ(pDoc->GetEstado(), QStringLiteral("0"));
    for (const QString& sMensaje : Mensajes())
        EXPECT_FALSE(sMensaje.contains(QStringLiteral("no es válido"))) << qPrintable(sMensaje);
}

INSTANTIATE_TEST_SUITE_P(Casos, CavrelImportadoContradictorio, ::testing::ValuesIn(kContradicciones),
                         [](const ::testing::TestParamInfo<stContradiccion>& info) { return info.param.szNombre; });
