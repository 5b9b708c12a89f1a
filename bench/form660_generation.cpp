// The generation of a succession declaration of 20 taxpayers on five annex-1
// pages, each with its share and a tax-benefit reduction, on a SQLite file
// and against a code service on the loopback: its official code, then the
// 20 form-650 declarations made, filled, saved and given their parties
// through the form-650 plug-in beside this program. Each round generates two
// declarations of their own and times each generation; prints the medians
// over the rounds:
//  - generation_ms= and ms_per_heir=: the document driven without windows,
//    as another library would drive it: no question asked, no private
//    document, no automatic reduction;
//  - generar_ms= and generar_ms_per_heir=: the program's "Generar" on a
//    declaration open in its window, the way the user generates it: the
//    class of liquidation given in its dialog and the private-document
//    question answered by the host, the private document built, the
//    automatic reductions of the heirs' habitual home written, the pages
//    refreshed and the usage statistics sent.
// The code request waits 250 ms before it asks, as the program does.
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "servidorhttp.h"
#include "serviciosprueba.h"
#include "ventanaprincipal.h"

#include "form660/pelvandoc.h"
#include "foundation/constantes.h"
#include "services/ajustesinternet.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QTimer>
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

// A new declaration filled and saved as the pages and dialogs leave it. As
// the user fills it: a privative habitual home in the region, whose
// reduction each heir holds, an intestate succession of children alone, and
// the private document asked for.
void rellenar(CPelvanDoc& doc, CBaseDatosPrueba& bd, bool bComoElUsuario)
{
    const QString sCodigo = doc.GetCodDeclar();
    participante(bd, sCodigo, 90, CONST_ROL_CAUSANTE, 1, QStringLiteral("DIFUNTO#PEREZ#JUAN"));
    participante(bd, sCodigo, 91, CONST_ROL_PRESENTADOR, 55555555, QStringLiteral("GESTOR#GIL#ANA"));
    for (int n = 1; n <= kSujetos; ++n) {
        participante(bd, sCodigo, n, CONST_ROL_SUJETO_PASIVO, 10000000 + n, QStringLiteral("HEREDERO#%1").arg(n));
        bd.Fila(QStringLiteral("FUBIERBF"), {"CDDECLAR", "NUMORDEN", "DENIFSUJPASIVO", "DEDESC", "DEVALRED", "CDCLAVE"},
                {sCodigo, n, nif(10000000 + n), "06", 100.0 * n, 0});
        if (bComoElUsuario)
            bd.Fila(QStringLiteral("FUBIERBF"),
                    {"CDDECLAR", "NUMORDEN", "DENIFSUJPASIVO", "DEDESC", "DEVALRED", "CDCLAVE"},
                    {sCodigo, kSujetos + n, nif(10000000 + n), "01", -1, 0});
    }
    bd.Fila(QStringLiteral("FUBIECB"), {"CDDECLAR", "NUMORDEN", "CDCARACTER", "DEPORCTIT", "DEENTIDAD", "DEVALDEC"},
            {sCodigo, 1, "P", 100, "BANCO", 1000000});
    if (bComoElUsuario)
        bd.Fila(QStringLiteral("FUBIEURB"),
                {"CDDECLAR", "NUMORDEN", "CDPROVIN", "CDMUNICI", "CDTIPVIA", "DEREFCAT", "CDCARACTER", "DEVALDEC",
                 "CDVIVHAB", "CDPORTRA"},
                {sCodigo, 1, "28", "079", "CL", "", "P", 200000, "S", 100});
    doc.CargarTablasAuxiliares();
    doc.CalcularTotalesAnexo2A();
    doc.CalcularTotalesAnexo5();
    if (bComoElUsuario) {
        doc.SetCasilla(173, 0, CONST_SI);
        doc.SetCasilla(174, 0, CONST_SI);
        doc.m_bSucesionTestada = false;
        doc.m_sTipoSucesion = QStringLiteral("001");
    }
    // Equal shares of 5 %, four heirs to each annex-10 page.
    for (int n = doc.PosPag(QStringLiteral("10")); n < doc.GetNumPaginas(); ++n)
        for (int s = 1; s <= 4; ++s)
            doc.SetCasilla(CPelvanDoc::IdsCas31SujetoPasivo11(s), n, 100.0 / kSujetos, 25);
    doc.ReplicarDatos();
    doc.CalcularValoresNetos();
    doc.RefrescarPagina();
    if (!doc.SalvarDatos())
        fallar("SalvarDatos");
}

// Accepts every dialog that shows modally while it lives, as the user
// accepting the class of liquidation does.
class CAceptarDialogos
{
public:
    CAceptarDialogos()
    {
        QObject::connect(&m_reloj, &QTimer::timeout, &m_reloj, [] {
            if (auto* pDialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                QTimer::singleShot(0, pDialogo, &QDialog::accept);
        });
        m_reloj.start(5);
    }

private:
    QTimer m_reloj;
};

double mediana(QList<double> valores)
{
    std::sort(valores.begin(), valores.end());
    return valores.at(valores.size() / 2);
}

void informar(const CTesalDoc& doc, const QList<CTesalDoc::stError>& errores, const char* sPaso)
{
    for (const CTesalDoc::stError& e : errores)
        std::fprintf(stderr, "%s\n", qPrintable(e.sTexto));
    for (const CTesalDoc::stAutoliquidacionDerivada& d : doc.GetAutoliquidacionesDerivadas())
        std::fprintf(stderr, "%s %s %s\n", qPrintable(d.sNif), qPrintable(d.sCodigo), qPrintable(d.sMotivo));
    fallar(sPaso);
}

bool todas(const CTesalDoc& doc)
{
    const QList<CTesalDoc::stAutoliquidacionDerivada>& derivadas = doc.GetAutoliquidacionesDerivadas();
    return doc.GetEstado() == CONST_ESTADO_1 && derivadas.size() == kSujetos
           && std::none_of(derivadas.cbegin(), derivadas.cend(),
                           [](const CTesalDoc::stAutoliquidacionDerivada& d) { return d.sCodigo.isEmpty(); });
}

} // namespace

int main(int argc, char** argv)
{
    // The pages' views are widgets, never shown on a screen here.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    CBaseDatosPrueba bd;
    // Every question answered yes: the private document is asked for.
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

    const QList<stModeloCargado> modelos =
        CCargadorModelos::CargarModelos(CCargadorModelos::RutaEnPrograma(QString()), {QStringLiteral("libPelvan.so")});
    if (modelos.size() != 1)
        fallar("libPelvan.so");
    CVentanaPrincipal ventana(modelos);
    ventana.show();
    QApplication::setActiveWindow(&ventana);

    QList<double> tiempos, tiemposGenerar;
    for (int r = 0; r < kRondas; ++r) {
        {
            CPelvanBanco doc;
            if (!doc.NuevosDatos(QStringLiteral("15"), QStringLiteral("3"), QStringLiteral("2024"), QString()))
                fallar("NuevosDatos");
            rellenar(doc, bd, false);
            QList<CTesalDoc::stError> errores;
            QString sModelo;
            QStringList aCodigos;
            QElapsedTimer reloj;
            reloj.start();
            const bool bGenerada = doc.GenerarAutoliquidacion(errores, sModelo, aCodigos);
            tiempos << reloj.nsecsElapsed() / 1e6;
            if (!bGenerada || aCodigos.size() != kSujetos || !todas(doc))
                informar(doc, errores, "GenerarAutoliquidacion");
        }

        if (!ventana.NuevaDeclaracion(modelos.first(), QDate(2024, 3, 15)))
            fallar("Nuevo");
        auto* pDoc = dynamic_cast<CPelvanDoc*>(ventana.DocumentoActivo());
        if (!pDoc)
            fallar("Nuevo");
        rellenar(*pDoc, bd, true);
        {
            CAceptarDialogos aceptar;
            QElapsedTimer reloj;
            reloj.start();
            ventana.Accion(QStringLiteral("Generar"))->trigger();
            tiemposGenerar << reloj.nsecsElapsed() / 1e6;
        }
        if (!todas(*pDoc) || pDoc->PosPag(QStringLiteral("P1")) < 0)
            informar(*pDoc, {}, "Generar");
        // Each heir's reduction of the home, written by the generation.
        if (bd.Valor(QStringLiteral("SELECT COUNT(*) FROM FUBIERBF WHERE CDDECLAR = ? AND DEDESC = '01' AND "
                                    "DEVALRED > 0"),
                     {pDoc->GetCodDeclar()})
            != QString::number(kSujetos))
            informar(*pDoc, {}, "reducciones");
        ventana.AreaMdi()->closeAllSubWindows();
        QApplication::processEvents();
    }
    CAjustesInternet::EstablecerPrueba(nullptr);
    const double dMediana = mediana(tiempos);
    const double dMedianaGenerar = mediana(tiemposGenerar);
    std::printf("generation_ms=%.1f\nms_per_heir=%.1f\ngenerar_ms=%.1f\ngenerar_ms_per_heir=%.1f\n", dMediana,
                dMediana / kSujetos, dMedianaGenerar, dMedianaGenerar / kSujetos);
    return 0;
}
