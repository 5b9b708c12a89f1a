#pragma once

#include "services/descubrimientoproxy.h"
#include "services/soap/soapcliente.h"

#include <QString>

#include <memory>

class CCryptoAPI;
class CTraza;

// Client of the census web service: who a tax identity number belongs to
// and where the holder lives (GetInformacion), the application login
// (Conectar) and the usage statistics (Estadistica). Endpoint, fixed request
// fields and the field cipher come from the system parameters, the user name
// and password from the caller. An object may serve any number of calls;
// the status keeps the outcome of the last one.
class CSoapCenso
{
public:
    explicit CSoapCenso(EToolkitSoap toolkit = ToolkitActual());
    virtual ~CSoapCenso();
    CSoapCenso(const CSoapCenso&) = delete;
    CSoapCenso& operator=(const CSoapCenso&) = delete;

    // True when the service grants access (status 0); -2 refused, -1 the
    // service's database unreachable, 1 anything else.
    bool Conectar(const QString& usuario, const QString& password);

    // Looks up the number in `consulta`. `resultado` always gets
    // "status;count;" followed by the 16 fields of each record, each field
    // without trailing blanks and followed by ";". True when the status is 0
    // and at least one record came.
    bool GetInformacion(const QString& usuario, const QString& password, const QString& consulta,
                        QString& resultado);

    // Records one use: the user, the model (3 characters) and the
    // declaration code, never enciphered. True when the service says "OK".
    bool Estadistica(const QString& usuario, const QString& modelo, const QString& numero);

    int GetLastError() const { return m_nEstado; }
    QString GetTextLastError() const;

protected:
    enum class EPasos { Ninguno, Conector, Todos };

    // The four texts padded with blanks on the right to their widths (never
    // cut) and joined: application code, group code, password, user name.
    QString CadenaConexion(const QString& aplicacion, const QString& grupo, const QString& password,
                           const QString& usuario) const;
    QString CadenaConexion(const QString& usuario, const QString& password) const;
    // With enciphering on, the text through the field cipher (empty when that
    // fails); off, the text unchanged.
    QString Cifrar(const QString& texto) const;
    bool Descifrar(const QString& texto, QString& claro) const;
    // The record cut into its 16 fields, each followed by ";"; the empty
    // text when a field holds a ";" (its fields would not read back).
    QString LeerDatosInterviniente(const QString& registro);

    // One exchange of `cuerpo` with the service method. The connector steps
    // (and with Todos also the serializer steps) go to the trace behind
    // `prefijo`; the proxy line ends with `etiquetaProxy`.
    CSoapRespuesta Intercambiar(const QString& metodo, const CSoapElemento& cuerpo, EPasos pasos,
                                const QString& prefijo, const QString& etiquetaProxy,
                                CDescubrimientoProxy::EOrigen* origenProxy = nullptr);
    // The three nested elements of the census requests, all named after
    // `nombres` and in the endpoint's namespace, the innermost holding `texto`.
    CSoapElemento Cuerpo(const QStringList& nombres, const QString& texto) const;

    void Trazar(const QString& tipo, const QString& texto);
    QString Clase() const;

    EToolkitSoap m_toolkit;
    QString m_strCodAplicacion;
    QString m_strCodGrupo;
    QString m_strUrl;
    bool m_bCifrado = false;
    int m_nEstado = 0;
    std::unique_ptr<CCryptoAPI> m_pCripto;
    std::unique_ptr<CTraza> m_pTraza;
    int m_nLongCodAplicacion = 0;
    int m_nLongCodGrupo = 0;
    int m_nLongPassword = 0;
    int m_nLongUsuario = 0;
    int m_nTimeOut = 30;
};
