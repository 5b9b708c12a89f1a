/*
 * Sends one encrypted cadastral query through the census client's exchange and reduces the answer
 * to a status and a fixed-length record. The answer's parts are looked for in the multi-reference
 * elements of the Body, each deciphered as it is found. The first status other than 0 ends the
 * search, and from it come the member state, the caller's `estado`, the message shown and the
 * return value.
 */
#include "services/soapcadastredata.h"

#include "foundation/constantes.h"
#include "foundation/tesalapp.h"

namespace {
// The exact size of a deciphered record, in characters; any other length is rejected as -3.
constexpr qsizetype LONGITUD_REGISTRO = 152;
} // namespace

CSoapCadastreData::CSoapCadastreData(EToolkitSoap toolkit)
    : CSoapCenso(toolkit)
{
}

CSoapCadastreData::~CSoapCadastreData() = default;

bool CSoapCadastreData::GetCadastreInformation(const QString& usuario, const QString& password,
                                               const QString& valor3, const QString& valor4,
                                               const QString& valor5, const QString& valor6,
                                               const QString& valor7, int* estado)
{
    const QString clase = m_toolkit == EToolkitSoap::Soap3 ? QStringLiteral("CSoap3CadastreData")
                                                           : QStringLiteral("CSoap2CadastreData");
    const QString prefijo = u'(' + clase + QStringLiteral("::GetCadastreInformation) : ");
    const QString metodo = QStringLiteral("consultaRefCatastral");
    // Emptied before the exchange, so a record from an earlier call cannot be taken for this
    // one's.
    m_strRegistro.clear();

    const CSoapRespuesta respuesta = Intercambiar(
        metodo,
        Cuerpo({metodo, metodo, metodo},
               Cifrar(CadenaConexion(usuario, password) + valor3 + valor7 + valor6 + valor4 + valor5)),
        m_toolkit == EToolkitSoap::Soap3 ? EPasos::Conector : EPasos::Ninguno, prefijo,
        QStringLiteral("Proxy : "));

    int nEstado = 0;
    QString acceso;
    if (!respuesta.Correcta()) {
        nEstado = 1;
    } else if (respuesta.HayFault()) {
        Trazar(QStringLiteral("ERR"), prefijo + respuesta.FaultCode() + u' ' + respuesta.FaultString());
        // Only the service's general exception means its database failed; any other fault counts
        // as a connection error.
        nEstado = respuesta.FaultCode() == CONST_SOAP_GENERAL_EXCEPTION ? -1 : 1;
    } else {
        bool bAcceso = false, bBien = false, bMensaje = false;
        // Tested after each child and again after each element, since a break leaves only the
        // inner loop. With access granted, record and success message seen, nothing further is
        // read; a refused access stops at once, so a later message cannot turn -4 into -7.
        auto terminado = [&] { return nEstado != 0 || (bAcceso && bBien && bMensaje); };
        for (const CSoapNodo& nodo : respuesta.Cuerpo()) {
            if (nodo.m_strNombreLocal != CONST_MULTIREF)
                continue;
            for (const CSoapNodo& hijo : nodo.m_hijos) {
                QString texto;
                if (hijo.m_strNombreLocal == CONST_ACCESO_APLICACION) {
                    bAcceso = true;
                    Descifrar(hijo.m_strTexto, texto);
                    // Kept outside the loop because the text for -5 quotes the answer.
                    acceso = texto;
                    if (texto == CONST_ACCESO_CONCEDIDO)
                        Trazar(QStringLiteral("INF"), prefijo + texto);
                    else
                        nEstado = texto == CONST_ACCESO_DENEGADO ? -4 : -5;
                } else if (hijo.m_strNombreLocal == CONST_BIEN) {
                    bBien = true;
                    Descifrar(hijo.m_strTexto, texto);
                    m_strRegistro = texto;
                } else if (hijo.m_strNombreLocal == CONST_MENSAJE) {
                    bMensaje = true;
                    Descifrar(hijo.m_strTexto, texto);
                    if (texto == CONST_NO_HAY_DATOS)
                        nEstado = -6;
                    else if (texto != CONST_RESULTADO_CORRECTO)
                        nEstado = -7;
                }
                if (terminado())
                    break;
            }
            if (terminado())
                break;
        }
        // Without a whole record there is nothing to show: an empty,
        // unreadable or cut "bien" is a failed call, never fields read from
        // the wrong places.
        if (nEstado == 0 && (m_strRegistro.trimmed().isEmpty() || m_strRegistro.size() != LONGITUD_REGISTRO))
            nEstado = -3;
        if (nEstado != 0)
            Trazar(QStringLiteral("ERR"), prefijo + QStringLiteral("Estado %1").arg(nEstado));
    }
    // GetRegistro() is thus empty whenever the call returns false, even if a record came together
    // with an error message.
    if (nEstado != 0)
        m_strRegistro.clear();
    m_nEstado = nEstado;
    if (estado)
        *estado = nEstado;

    QString mensaje;
    // These texts are specific to this query: GetTextLastError() words -3 as a missing NIF/CIF and
    // has no text for -5 to -7. State 0 has no case, so success shows nothing.
    switch (nEstado) {
    case 1:
        mensaje = QStringLiteral("Error de conexión al web-service");
        break;
    case -1:
        mensaje = QStringLiteral("Error de conexion a base de datos de catastrales.");
        break;
    case -3:
        mensaje = QStringLiteral("Error, se esperaba el envio de datos catastrales.");
        break;
    case -4:
        mensaje = QStringLiteral("Error denegado el acceso a consulta de datos de catastro");
        break;
    case -5:
        mensaje = QStringLiteral("Error, respuesta de autoriazacion de acceso no esperada :[") + acceso + u']';
        break;
    case -6:
        mensaje = QStringLiteral("Error, referencia catastral no encontrada.");
        break;
    case -7:
        mensaje = QStringLiteral("Error, imposible acceder a datos catastrales.");
        break;
    default:
        break;
    }
    if (!mensaje.isEmpty())
        MostrarMensaje(mensaje, MB_OK | MB_ICONERROR);
    return nEstado == 0;
}
