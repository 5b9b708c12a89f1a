/*
 * Reads and writes the user's parameters by key, passing those listed in kSecretos through the
 * encipherment of secretolocal.h and leaving the rest as plain text. Each read or write opens the
 * recordset on the row of its key and closes it on the way out, so one object can serve several
 * calls in turn. The enciphered values share one key file, which is why SetValorParam() looks at
 * the other password before a lost key is replaced.
 */
#include "database/paramuserset.h"

#include "database/dao/daodatabase.h"
#include "database/excepciondao.h"
#include "database/secretolocal.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"

#include <QSqlQuery>

#include <algorithm>

namespace {
// The parameters kept protected, with the words that name them to the user.
struct stSecreto
{
    QString sClave;
    const char* szNombre;
};
// A key listed here is enciphered on writing, deciphered on reading and measured by its enciphered
// length, so adding one also changes how values already stored under it are read.
const stSecreto kSecretos[] = {{CONST_PROXYPWD, "del proxy"}, {CONST_WSPASSWORD, "de los servicios web"}};

// Null stands for an ordinary parameter; otherwise the pointer leads into the static kSecretos and
// must not be freed.
const stSecreto* secreto(const QString& clave)
{
    const auto it = std::find_if(std::cbegin(kSecretos), std::cend(kSecretos), [&clave](const stSecreto& s) {
        return clave.compare(s.sClave, Qt::CaseInsensitive) == 0;
    });
    return it == std::cend(kSecretos) ? nullptr : it;
}

bool esSecreto(const QString& clave)
{
    return secreto(clave) != nullptr;
}

// `sClave` names the missing key file, `sOtro` the password of this
// database that depends on it, when there is one.
QString preguntaClaveNueva(const QString& sClave, const QString& sOtro)
{
    if (sOtro.isEmpty())
        return QStringLiteral("No existe %1, que ya se creó con esta configuración: las contraseñas que se guardaron "
                              "con él, en esta o en otra base de datos de usuario, sólo se pueden leer con ese "
                              "fichero.\n\n"
                              "Si tiene una copia de seguridad de ese fichero, responda No, restáurelo y vuelva a "
                              "guardar: esas contraseñas se podrán leer de nuevo.\n\n"
                              "Si responde Sí, se creará una clave nueva: esas contraseñas no se podrán leer con ella "
                              "y tendrá que volver a introducirlas, y si más adelante restaura el fichero perdido, no "
                              "se podrá leer la que guarda ahora.\n\n"
                              "¿Desea crear una clave nueva?")
            .arg(sClave);
    // Giving both texts to one arg() call replaces them in a single pass, so a file path that
    // itself holds "%2" is left as it is.
    return QStringLiteral("No existe %1, con el que se protegió la contraseña guardada %2.\n\n"
                          "Si tiene una copia de seguridad de ese fichero, responda No, restáurelo y vuelva a "
                          "guardar: la contraseña guardada %2 se podrá leer de nuevo.\n\n"
                          "Si responde Sí, se creará una clave nueva: la contraseña guardada %2 no se podrá leer con "
                          "ella y tendrá que volver a introducirla, y si más adelante restaura el fichero perdido, no "
                          "se podrá leer la que guarda ahora.\n\n"
                          "¿Desea crear una clave nueva?")
        .arg(sClave, sOtro);
}
} // namespace

CParamUserSet::CParamUserSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDPARAM", &m_CDPARAM},
        {"DEVALOR", &m_DEVALOR},
    });
    m_nDefaultType = dbOpenDynaset;
}

QString CParamUserSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUPARAMETROS]");
}

QString CParamUserSet::GetValorParam(const QString& clave)
{
    return ProtegerDao(QString(), [&] {
        CDaoCierre cierre(*this);
        AbrirPorClave(QStringLiteral("CDPARAM"), clave);
        if (IsEOF())
            return QString();
        if (!esSecreto(clave))
            return m_DEVALOR;
        QString sError;
        const QString claro = DesprotegerSecreto(m_DEVALOR, sError);
        if (!sError.isEmpty())
            MostrarMensaje(QStringLiteral("No se puede leer la contraseña guardada %1.\n\n%2")
                               .arg(QString::fromUtf8(secreto(clave)->szNombre), sError),
                           MB_OK | MB_ICONWARNING);
        return claro;
    });
}

bool CParamUserSet::SetValorParam(const QString& clave, const QString& valor)
{
    return ProtegerDao(false, [&] {
        CDaoCierre cierre(*this);
        AbrirPorClave(QStringLiteral("CDPARAM"), clave, dbOpenDynaset);
        // The row is only prepared here: nothing reaches the table before Update(), so the early
        // returns below leave the stored value as it was.
        if (IsEOF()) {
            AddNew();
            m_CDPARAM = clave;
        } else {
            Edit();
        }
        QString sError;
        if (esSecreto(clave)) {
            const QString sOtro = OtroSecretoProtegido(clave);
            // True when no other protected password was found, or once the user has accepted the
            // loss; ProtegerSecreto() receives it in either case.
            bool bSinDependientes = sOtro.isEmpty();
            // A new key in place of a lost one leaves the passwords stored
            // with that one unreadable, and this one once the lost key is
            // restored: only when the user, told so, wants it. The key is
            // the configuration's: passwords of other databases opened with
            // it may depend on the one it made before. An empty password
            // needs no key.
            if (const QString sFalta = ClaveQueFalta();
                (!bSinDependientes || ClaveCreadaAntes()) && !valor.isEmpty() && !sFalta.isEmpty()) {
                // No is the default button, and any answer but Yes stores nothing. With the proxy
                // password protected, the key file missing and "abc" to be stored for the web
                // services, the question names "del proxy"; for an empty value it is not asked.
                if (MostrarMensaje(preguntaClaveNueva(sFalta, sOtro), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)
                    != IDYES)
                    return false;
                bSinDependientes = true;
            }
            m_DEVALOR = ProtegerSecreto(valor, bSinDependientes, sError);
        } else {
            m_DEVALOR = valor;
        }
        // An empty result for a non-empty value means that the protection failed. An empty value
        // passes, so a password can be cleared.
        if (m_DEVALOR.isEmpty() && !valor.isEmpty()) {
            // Never stored in clear, never silently dropped.
            MostrarMensaje(QStringLiteral("No se ha podido proteger la contraseña; no se ha guardado.\n\n") + sError,
                           MB_OK | MB_ICONERROR);
            return false;
        }
        Update();
        return true;
    });
}

QString CParamUserSet::OtroSecretoProtegido(const QString& clave)
{
    for (const stSecreto& otro : kSecretos) {
        if (otro.sClave.compare(clave, Qt::CaseInsensitive) == 0)
            continue;
        QSqlQuery q =
            m_pDatabase->Consultar(QStringLiteral("SELECT DEVALOR FROM FUPARAMETROS WHERE CDPARAM = ?"), {otro.sClave});
        // A value that is not in the protected form does not depend on the key file and is passed
        // over.
        while (m_pDatabase->Siguiente(q))
            if (EsSecretoProtegido(q.value(0).toString()))
                return QString::fromUtf8(otro.szNombre);
    }
    return QString();
}

bool CParamUserSet::CabeValor(const QString& clave, const QString& valor)
{
    // The two lengths are counted differently: enciphering works on UTF-8 bytes, plain text counts
    // code points. So "ñ" counts as two bytes in a password but as one character elsewhere.
    const qsizetype nLongitud = esSecreto(clave) ? LongitudProtegida(valor.toUtf8().size()) : valor.toUcs4().size();
    return nLongitud <= kLongitudValor;
}

void CParamUserSet::CargarCuentaServicios(CTesalApp& app)
{
    // A missing or unreadable parameter leaves its credential empty, replacing what the
    // application held before.
    CParamUserSet parametros(app.m_pDB);
    app.m_strUsuario = parametros.GetValorParam(CONST_WSUSUARIO);
    app.m_strPassword = parametros.GetValorParam(CONST_WSPASSWORD);
}
