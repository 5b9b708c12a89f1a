// The generation of a succession declaration of 20 taxpayers on five annex-1
// pages, each with its share and a tax-benefit reduction, on a SQLite file
// and against a code service on the loopback: its official code, then the
// 20 form-650 declarations made, filled, saved and given their parties
// through the form-650 plug-in beside this program. Each round generates a
// declaration of its own; prints the medians over the rounds:
// generation_ms= for the whole generation and ms_per_heir= for it divided by
// the taxpayers. The code request waits 250 ms before it asks, as the
// program does.
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "servidorhttp.h"
#include "serviciosprueba.h"

#include "form660/pelvandoc.h"
#include "foundation/constantes.h"
#include "services/ajustesinternet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kSujetos = 20;
constexpr int kRondas = 7;
const char* const kMetodo = "obtenerCodigo";

// The class of liquidation given as the user would in its dialog.
class CPelvanBanco : public CPelvanDoc
{
protected:
    bool PedirClaseLiquidacion(QString& sClase, QString& sFecha) override
    {
        sClase = QStringLiteral("T");
        sFecha = QStringLiteral("20/05/2025");
        return true;
    }
};

[[noreturn]] void fallar(const char* sPaso)
{
    std::fprintf(stderr, "falló: %s\n", sPaso);
    std::exit(1);
}

QString nif(int nNumero)
{
    return QStringLiteral("%1").arg(nNumero, 8, 10, QChar(u'0')) + QChar(u"TRWAGMYFPDXBNJZSQVHLCKE"[nNumero % 23]);
}

void participante(CBaseDatosPrueba& bd, const QString& sCodigo, int nOrden, const QString& sRol, int nNif,
                  const QString& sNombre)
{
    bd.Fila(QStringLiteral("PAINTERVIN"),
            {"CDINTERVIN", "CDDECLAR", "CDROL", "DENIF", "DENOMBRE", "NUMORDEN", "CDTITSUC", "CDPARENT", "CDGRUPO",
             "DEFECHANAC"},
            {sCodigo.right(8) + QString::number(nOrden), sCodigo, sRol, nif(nNif), sNombre, nOrden, "H", "HI", "II",
             QDateTime(QDate(1980, 1, 1 + nOrden % 28), QTime(0, 0))});
}

// A new declaration, filled and saved as the pages and dialogs leave it.
void rellenar(CPelvanBanco& doc, CBaseDatosPrueba& bd)
{
    if (!doc.NuevosDatos(QStringLiteral("15"), QStringLiteral("3"), QStringLiteral("2024"), QString()))
        fallar("NuevosDatos");
    const QString sCodigo = doc.GetCodDeclar();
    participante(bd, sCodigo, 90, CONST_ROL_CAUSANTE, 1, QStringLiteral("DIFUNTO#PEREZ#JUAN"));
    participante(bd, sCodigo, 91, CONST_ROL_PRESENTADOR, 55555555, QStringLiteral("GESTOR#GIL#ANA"));
    for (int n = 1; n <= kSujetos; ++n) {
        participante(bd, sCodigo, n, CONST_ROL_SUJETO_PASIVO, 10000000 + n, QStringLiteral("HEREDERO#%1").arg(n));
        bd.Fila(QStringLiteral("FUBIERBF"), {"CDDECLAR", "NUMORDEN", "DENIFSUJPASIVO", "DEDESC", "DEVALRED", "CDCLAVE"},
                {sCodigo, n, nif(10000000 + n), "06", 100.0 * n, 0});
    }
    bd.Fila(QStringLiteral("FUBIECB"), {"CDDECLAR", "NUMORDEN", "CDCARACTER", "DEPORCTIT", "DEENTIDAD", "DEVALDEC"},
            {sCodigo, 1, "P", 100, "BANCO", 1000000});
    doc.CargarTablasAuxiliares();
    doc.CalcularTotalesAnexo5();
    // Equal shares of 5 %, four heirs to each annex-10 page.
    for (int n = doc.PosPag(QStringLiteral("10")); n < doc.GetNumPaginas(); ++n)
        for (int s = 1; s <= 4; ++s)
            doc.SetCasilla(CPelvanDoc::IdsCas31SujetoPasivo11(s), n, 100.0 / kSujetos, 25);
    doc.ReplicarDatos();
    doc.CalcularValoresNetos();
    if (!doc.SalvarDatos())
        fallar("SalvarDatos");
}

double mediana(QList<double> valores)
{
    std::sort(valores.begin(), valores.end());
    return valores.at(valores.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    // The pages' views are widgets, never shown here.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    app.m_pDB = &bd.db();
    CAjustesInternet internet;
    CAjustesInternet::EstablecerPrueba(&internet);
    CServidorHttp servidor;
    int nCodigos = 0;
    servidor.m_responder = [&](const CPeticionHttp& peticion) {
        if (!peticion.m_cuerpo.contains(kMetodo))
            return RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("OK"));
        return RespuestaRpc(QLatin1String(kMetodo), QStringLiteral("A65%1").arg(++nCodigos, 10, 10, QChar(u'0')));
    };
    DirigirServiciosAutoliquidacion(bd.db(), servidor.Url(QString()), QLatin1String(kMetodo), 5);
    for (const auto& [sClave, sValor] : {std::pair{"MMFinPVig", "31/12/2099"}, {"MMPVigA65", "100"}})
        bd.Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"),
               {QLatin1String(sClave), QLatin1String(sValor)});

    QList<double> tiempos;
    for (int r = 0; r < kRondas; ++r) {
        CPelvanBanco doc;
        rellenar(doc, bd);
        QList<CTesalDoc::stError> errores;
        QString sModelo;
        QStringList aCodigos;
        QElapsedTimer reloj;
        reloj.start();
        const bool bGenerada = doc.GenerarAutoliquidacion(errores, sModelo, aCodigos);
        tiempos << reloj.nsecsElapsed() / 1e6;
        if (!bGenerada || aCodigos.size() != kSujetos) {
            for (const CTesalDoc::stError& e : std::as_const(errores))
                std::fprintf(stderr, "%s\n", qPrintable(e.sTexto));
            fallar("GenerarAutoliquidacion");
        }
    }
    CAjustesInternet::EstablecerPrueba(nullptr);
    const double dMediana = mediana(tiempos);
    std::printf("generation_ms=%.1f\nms_per_heir=%.1f\n", dMediana, dMediana / kSujetos);
    return 0;
}
