#include "document/tesaldoc.h"

#include "database/dao/daodatabase.h"
#include "database/documentossets.h"
#include "database/erroresdiferidos.h"
#include "database/excepciondao.h"
#include "database/paramuserset.h"
#include "document/vistapagina.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/progreso.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "foundation/traza.h"
#include "services/autoliquidacionsoap.h"
#include "services/avisos/avisoversion.h"
#include "services/parametrosws.h"
#include "services/soapcenso.h"

#include <QEventLoop>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTimer>

namespace {

enum : int {
    IDS_CONTINUAR_CON_ADVERTENCIAS = 1101,
    IDS_ERROR_CONEXION = 1160,
    IDS_YA_GENERADA = 1292,
    IDS_SOLO_LECTURA = 1293,
};

const CRegistroTextos registro({
    {IDS_CONTINUAR_CON_ADVERTENCIAS,
     "La declaración actual no contiene errores, pero existen advertencias. Si continúa no podrá modificar los "
     "datos afectados. ¿Desea continuar generando autoliquidación?."},
    {IDS_ERROR_CONEXION,
     "Se ha producido un error de conexión. Por favor, verifique que tiene conexión a Internet. Si la conexión a "
     "Internet es por medio de proxy, puede configurar el acceso en la opción de menú 'Conexión a Internet > "
     "Configuración'.\n\nEn caso de que persista el error, inténtelo de nuevo más tarde."},
    {IDS_YA_GENERADA, "La autoliquidación de esta declaración ya está generada y no se puede generar de nuevo."},
    {IDS_SOLO_LECTURA, "La declaración está abierta solo para consulta: no se puede generar su autoliquidación."},
});

// Restarting would not help: the service is set up in the database.
const QString kErrorSinParametro = QStringLiteral(
    "No está configurado el parámetro del sistema %1 del servicio de códigos de autoliquidación. Indíquelo en la "
    "tabla PAPARSIS de la base de datos de usuario y vuelva a generar la autoliquidación.");
const QString kErrorSinParametros = QStringLiteral(
    "No están configurados los parámetros del sistema %1 del servicio de códigos de autoliquidación. Indíquelos "
    "en la tabla PAPARSIS de la base de datos de usuario y vuelva a generar la autoliquidación.");
const QString kErrorVersionNoVigente = QStringLiteral(
    "La versión del plorin que está utilizando ya no se encuentra vigente. Por favor, descárguese la última "
    "versión del plorin.");

constexpr int kRanuraPrueba = 1;

// The finding for the service's parameters left empty: each named, in quotes.
QString ErrorParametrosVacios(QStringList aClaves)
{
    for (QString& sClave : aClaves)
        sClave = u'"' + sClave + u'"';
    if (aClaves.size() == 1)
        return kErrorSinParametro.arg(aClaves.first());
    const QString sUltima = aClaves.takeLast();
    return kErrorSinParametros.arg(aClaves.join(QStringLiteral(", ")) + QStringLiteral(" y ") + sUltima);
}

// Before each code request; tests whose service answers at once set it
// shorter.
std::chrono::milliseconds g_pausaReintento = CTesalDoc::kPausaCodigo;

// The pause before each request. The user's input waits, as during the
// request itself.
void Pausa()
{
    QEventLoop bucle;
    QTimer::singleShot(g_pausaReintento, &bucle, &QEventLoop::quit);
    bucle.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

const QStringList& CTesalDoc::TablasCodDecl()
{
    static const QStringList tablas{
        QStringLiteral("FUBIEOTR"),   QStringLiteral("FUBIERUS"),       QStringLiteral("FUBIEURB"),
        QStringLiteral("FUBIECARG"),  QStringLiteral("FUCARSUC"),       QStringLiteral("FUDECREM"),
        QStringLiteral("FUDERREAL"),  QStringLiteral("FUDETADE"),       QStringLiteral("FUESTRUDE"),
        QStringLiteral("FUTIPREN"),   QStringLiteral("PAINTERVIN"),     QStringLiteral("FUBIEACT"),
        QStringLiteral("FUBIECB"),    QStringLiteral("FUBIEVMN"),       QStringLiteral("FUBIEVMNN"),
        QStringLiteral("FUBIEVAE"),   QStringLiteral("FUBIEOBD"),       QStringLiteral("FUBIEBAC"),
        QStringLiteral("FUBIEBAP"),   QStringLiteral("FUBIEACD"),       QStringLiteral("FUBIEDCD"),
        QStringLiteral("FUBIEGDD"),   QStringLiteral("FUBIEEFC"),       QStringLiteral("FUBIEEFL"),
        QStringLiteral("FUBIERBF"),   QStringLiteral("FUBIEBDL"),       QStringLiteral("FUBIECSVDETAIL"),
        QStringLiteral("FUBIECSV"),   QStringLiteral("FUBIEINU"),       QStringLiteral("FUBIEMRE"),
        QStringLiteral("FUBIERBDL"),  QStringLiteral("FUESTABLECIMIENTOS"),
    };
    return tablas;
}

// ---- Generation ------------------------------------------------------------------------

bool CTesalDoc::GenerarAutoliquidacion(QList<stError>& aErrores, QString&, QStringList& aTextos)
{
    m_bErrorConexion = false;
    m_bGenerando = true;
    const auto fin = qScopeGuard([this] { m_bGenerando = false; });
    aTextos.clear();
    m_aDerivadas.clear();
    AnimarBarra();
    return Generar(aErrores, aTextos);
}

void CTesalDoc::SetPausaCodigoPrueba(std::chrono::milliseconds pausa)
{
    g_pausaReintento = pausa;
}

bool CTesalDoc::GenerarAutoliquidacionesDerivadas(QStringList&)
{
    return true;
}

bool CTesalDoc::ObtenerCodigosGeneracion(QString& sNuevo, QList<stError>& aErrores)
{
    stAjustesCodigo ajustes;
    return LeerAjustesCodigo(ajustes) && ObtenerCodAutoliquidacion(ajustes, m_sCodModelo, sNuevo, aErrores);
}

bool CTesalDoc::RechazarGeneracion(QList<stError>& aErrores)
{
    if (m_sEstado != CONST_ESTADO_1 && m_bModoEdicion)
        return false;
    const QString sTexto = CargarTexto(m_sEstado == CONST_ESTADO_1 ? IDS_YA_GENERADA : IDS_SOLO_LECTURA);
    if (m_nPaginaActual != -1)
        MostrarMensaje(sTexto, MB_OK | MB_ICONWARNING);
    else
        aErrores.append(stError(0, 0, m_sCodDeclar, sTexto, CONST_TIPERR_1));
    return true;
}

bool CTesalDoc::Generar(QList<stError>& aErrores, QStringList& aTextos)
{
    const bool bConVentanas = m_nPaginaActual != -1;
    if (RechazarGeneracion(aErrores))
        return false;

    if (bConVentanas && !PrepararVistaActual())
        return false;
    AnimarBarra();
    if (!SalvarDatos())
        return false;

    AnimarBarra();
    // Checks that could not read what they check against would let pass, or
    // work out from nothing, what the code is then asked for.
    if (!ValidarParaGenerar(aErrores)) {
        aErrores.clear();
        return false;
    }
    AnimarBarra();
    const bool bGraves = HayErroresGravesEnLista(aErrores);
    if (bConVentanas && !aErrores.isEmpty() && !bGraves
        && MostrarMensaje(CargarTexto(IDS_CONTINUAR_CON_ADVERTENCIAS), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return true;
    AnimarBarra();
    if (bGraves)
        return true;
    aErrores.clear();

    // The payload is tried under the temporary code, which is as long as the
    // official one, before a code is issued that a refused payload would
    // leave unused. Characters it cannot carry stop it with findings.
    if (bConVentanas && !ComprobarCodigoPDF417(aErrores))
        return HayErroresGravesEnLista(aErrores);

    // The request stays outside the transaction: the write lock is not held
    // while the service is waited for.
    QString sNuevo;
    if (!ObtenerCodigosGeneracion(sNuevo, aErrores))
        return false;
    const QString sViejo = m_sCodDeclar;
    if (!RegistrarGeneracion(sNuevo, aErrores, aTextos))
        return false;

    if (bConVentanas) {
        if (CTesalApp* pApp = CTesalApp::Actual()) {
            QStringList& abiertas = pApp->m_lstDeclaracionesAbiertas;
            for (qsizetype i = 0; i < abiertas.size();) {
                AnimarBarra();
                if (abiertas.at(i) == sViejo)
                    abiertas.removeAt(i);
                else
                    ++i;
            }
            abiertas.append(sNuevo);
        }
    }
    AnimarBarra();
    m_bModoEdicion = false;
    if (bConVentanas)
        RefrescarPagina();
    AnimarBarra();
    return true;
}

bool CTesalDoc::ValidarParaGenerar(QList<stError>& aErrores)
{
    // What the checks store, such as the boxes they correct, is one
    // transaction: after a database error met meanwhile none of it stays,
    // as none of the boxes it wrote does.
    const stBorrador borrador = Borrador();
    const int nNivel = m_pDB->GetNivelTransaccion();
    if (!ProtegerDao(false, [&] { m_pDB->BeginTrans(); return true; }))
        return false;
    if (SinFallosDeBase([&] { Validar(aErrores); }) && ProtegerDao(false, [&] { m_pDB->CommitTrans(); return true; }))
        return true;
    // A commit that failed has already rolled its level back.
    if (m_pDB->GetNivelTransaccion() > nNivel)
        ProtegerDao([&] { m_pDB->Rollback(); });
    VolverABorrador(borrador);
    return false;
}

bool CTesalDoc::RegistrarGeneracion(const QString& sNuevo, QList<stError>& aErrores, QStringList& aTextos)
{
    const stBorrador borrador = Borrador();
    // A crash, or any step refused, leaves none of it: never a declaration
    // generated without what its generation makes, nor its documents and
    // files under a code it no longer has.
    const int nNivel = m_pDB->GetNivelTransaccion();
    if (!ProtegerDao(false, [&] { m_pDB->BeginTrans(); return true; }))
        return false;
    bool bHecha = ActualizarCodDecl(borrador.sCodigo, sNuevo) && TrasladarDocumentosFicheros(borrador.sCodigo, sNuevo);
    if (bHecha) {
        m_sCodDeclar = sNuevo;
        bHecha = m_nPaginaActual == -1 || ComprobarCodigoPDF417(aErrores);
    }
    if (bHecha) {
        m_sEstado = CONST_ESTADO_1;
        bHecha = SalvarDatos() && GenerarAutoliquidacionesDerivadas(aTextos)
                 && ProtegerDao(false, [&] { m_pDB->CommitTrans(); return true; });
    }
    if (bHecha)
        return true;

    // A commit that failed has already rolled its level back.
    if (m_pDB->GetNivelTransaccion() > nNivel)
        ProtegerDao([&] { m_pDB->Rollback(); });
    VolverABorrador(borrador);
    aTextos.clear();
    return false;
}

void CTesalDoc::VolverABorrador(const stBorrador& borrador)
{
    if (CTesalApp* pApp = CTesalApp::Actual(); pApp && m_sCodDeclar != borrador.sCodigo)
        if (const qsizetype i = pApp->m_lstDeclaracionesAbiertas.indexOf(m_sCodDeclar); i >= 0)
            pApp->m_lstDeclaracionesAbiertas[i] = borrador.sCodigo;
    m_sCodDeclar = borrador.sCodigo;
    m_sEstado = CONST_ESTADO_0;
    m_bModoEdicion = true;
    m_pTimeStamp = borrador.sello;
    m_bModificado = borrador.bModificado;
    ReescribirTodo();
    GuardarRegistrosAdicionales();
}

bool CTesalDoc::TrasladarDocumentosFicheros(const QString& sViejo, const QString& sNuevo)
{
    return ProtegerDao(false, [&] {
        for (const QString& sTabla : TablasDocumentosFicheros())
            m_pDB->Execute(QStringLiteral("UPDATE %1 SET CDDECLAR = ? WHERE CDDECLAR = ?").arg(sTabla), {sNuevo, sViejo});
        return true;
    });
}

bool CTesalDoc::ComprobarCodigoPDF417(QList<stError>& aErrores)
{
    const QString sCodigo = GenerarCodigoPDF417(m_nPaginaActual);
    AnimarBarra();
    if (sCodigo.isEmpty())
        return true;
    if (!ComprobarCaracteresCodigoPDF417(sCodigo, aErrores) || !LongitudCodigoPDF417Valida(sCodigo))
        return false;
    if (auto* pVista = dynamic_cast<IVistaCodigosBarras*>(GetPagina(0).pVista))
        if (!pVista->DrawBarCode2D(nullptr, sCodigo, kRanuraPrueba))
            return false;
    AnimarBarra();
    return true;
}

// ---- Code request ----------------------------------------------------------------------

bool CTesalDoc::LeerAjustesCodigo(stAjustesCodigo& ajustes)
{
    // A read that fails stops the request, told as the database's error,
    // rather than sending it with a setting missing.
    CErroresDiferidos lectura;
    ajustes.aVacios = ParametrosAutoliquidacionVacios(m_pDB);
    ajustes.sUrl = ParametroSistema(ParametroSistema(CONST_Z_CLAVE_ENTORNO) + CONST_WSURL);
    ajustes.sMetodo = ParametroSistema(CONST_WSMETODO);
    ajustes.sUrlXml = ParametroSistema(CONST_WSURLXML);
    ajustes.sTimeOut = ParametroSistema(CONST_WSTIMEOUT);
    CParamUserSet usuario(m_pDB);
    ajustes.aProxy.clear();
    for (const QString& sClave :
         {CONST_PROXYCONFIGMANUAL, CONST_PROXYADDRESS, CONST_PROXYPORT, CONST_PROXYUSER, CONST_PROXYPWD})
        ajustes.aProxy << usuario.GetValorParam(sClave);
    return !lectura.HayErrores();
}

bool CTesalDoc::ObtenerCodAutoliquidacion(const stAjustesCodigo& ajustes, const QString& sModelo, QString& sCodigo,
                                          QList<stError>& aErrores)
{
    const bool bConVentanas = m_nPaginaActual != -1;
    auto hallazgo = [&](const QString& sTexto) {
        aErrores.append(stError(0, 0, m_sCodDeclar, sTexto, CONST_TIPERR_1));
    };

    // A request without its method or namespace names no operation, which a
    // service refuses without saying why: none is sent.
    if (!ajustes.aVacios.isEmpty()) {
        hallazgo(ErrorParametrosVacios(ajustes.aVacios));
        return false;
    }
    const EToolkitSoap toolkit = ToolkitActual();
    const QString sTimeOut = ajustes.sTimeOut.isEmpty() ? QStringLiteral("30") : ajustes.sTimeOut;
    const QDateTime limite = QDateTime::currentDateTime().addSecs(qint64(Currency2Double(sTimeOut)));
    const QStringList& aProxy = ajustes.aProxy;

    int nEstado = -1;
    bool bVencido = QDateTime::currentDateTime() > limite;
    while (nEstado == -1 && !bVencido) {
        Pausa();
        AnimarBarra();
        CAutoliquidacionSoap cliente(toolkit);
        cliente.SetUrl(ajustes.sUrl);
        cliente.SetMetodo(ajustes.sMetodo);
        cliente.SetUrlXml(ajustes.sUrlXml);
        cliente.SetModelo(sModelo);
        cliente.SetProxyConfigManual(aProxy.at(0));
        cliente.SetProxyAddress(aProxy.at(1));
        cliente.SetProxyPort(aProxy.at(2));
        cliente.SetProxyUser(aProxy.at(3));
        cliente.SetProxyPwd(aProxy.at(4));
        nEstado = cliente.ObtenerCodAutoliquidacion(sCodigo);
        bVencido = QDateTime::currentDateTime() > limite;
    }

    switch (nEstado) {
    case 0:
        return true;
    case AVISO_VERSION_NUEVA:
        // The answer still carries a code: the user is told and goes on.
        if (bConVentanas)
            MostrarAvisoVersion(AVISO_VERSION_NUEVA);
        return true;
    case AVISO_VERSION_NO_VIGENTE:
        if (bConVentanas)
            MostrarAvisoVersion(AVISO_VERSION_NO_VIGENTE);
        else
            hallazgo(kErrorVersionNoVigente);
        m_bErrorConexion = true;
        return false;
    case -1: {
        const QString sTexto = CargarTexto(IDS_ERROR_CONEXION);
        if (bConVentanas)
            MostrarMensaje(sTexto, MB_OK | MB_ICONERROR);
        else
            hallazgo(QString(sTexto).remove(u'\n'));
        m_bErrorConexion = true;
        return false;
    }
    default:
        return false;
    }
}

// ---- Code renaming ---------------------------------------------------------------------

bool CTesalDoc::ActualizarCodDecl(const QString& sViejo, const QString& sNuevo)
{
    return ProtegerDao(false, [&] {
        CDaoTransaccion transaccion(*m_pDB);

        // The header is copied first and the old one deleted last, so the
        // declaration has a header while its rows move.
        QVariantList cabecera{sNuevo, QString(), QString(), CDaoDatabase::ValorMotor(FechaCero()),
                              CDaoDatabase::ValorMotor(FechaCero())};
        QSqlQuery leida = m_pDB->Consultar(
            QStringLiteral("SELECT CDMODELO, CDESTADO, FEGRABA, FETIMESTAMP FROM FUDECLAR WHERE CDDECLAR = ?"),
            {sViejo});
        if (m_pDB->Siguiente(leida))
            for (int i = 0; i < 4; ++i)
                cabecera[i + 1] = leida.value(i);
        m_pDB->Execute(QStringLiteral("INSERT INTO FUDECLAR (CDDECLAR, CDMODELO, CDESTADO, FEGRABA, FETIMESTAMP) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       cabecera);

        for (const QString& sTabla : TablasCodDecl()) {
            AnimarBarra();
            if (!ActualizarCodDeclTabla(sTabla, sViejo, sNuevo))
                return false;
        }
        m_pDB->Execute(QStringLiteral("DELETE FROM FUDECLAR WHERE CDDECLAR = ?"), {sViejo});
        transaccion.Confirmar();
        return true;
    });
}

bool CTesalDoc::ActualizarCodDeclTabla(const QString& sTabla, const QString& sViejo, const QString& sNuevo)
{
    // Only the fixed names enter the statement.
    if (!TablasCodDecl().contains(sTabla))
        return false;
    return ProtegerDao(false, [&] {
        m_pDB->Execute(QStringLiteral("UPDATE %1 SET CDDECLAR = ? WHERE CDDECLAR = ?").arg(sTabla), {sNuevo, sViejo});
        return true;
    });
}

// ---- Usage statistics ------------------------------------------------------------------

void CTesalDoc::GuardarEstadistica()
{
    const CTesalApp* pApp = CTesalApp::Actual();
    CSoapCenso censo(ToolkitActual());
    // Nothing the user does depends on it: a failure leaves a trace line.
    if (!censo.Estadistica(pApp ? pApp->m_strUsuario : QString(), m_sCodModelo.left(3), m_sCodDeclar))
        CTraza(ParametroSistema(CONST_TRAZA))
            .Traza(QStringLiteral("ERR"), QStringLiteral("CTesalDoc::GuardarEstadistica : ") + censo.GetTextLastError());
}
