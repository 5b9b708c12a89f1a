#pragma once

#include "database/dao/daorecordset.h"

class CTesalApp;

// The user's own parameters (FUPARAMETROS): the proxy settings that the host
// writes and the self-assessment request reads, and the user's account at the
// administration's web services. The two passwords are stored enciphered
// (secretolocal.h) and read back in clear.
class CParamUserSet : public CDaoRecordset
{
public:
    explicit CParamUserSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    // The parameter's value in clear; empty when absent or after an error
    // (shown), a password that cannot be read back included.
    QString GetValorParam(const QString& clave);
    // Stores the value under the key, adding the row when the key is absent;
    // false when nothing was stored (the user was told why). A password that
    // would need a new key in place of a lost one on which the other stored
    // password depends is stored only when the user says so.
    bool SetValorParam(const QString& clave, const QString& valor);

    // The most characters a value keeps, as the table stores it.
    static constexpr qsizetype kLongitudValor = 255;
    // Whether the value fits as it is stored: a password enciphered, which
    // takes about a third more than its UTF-8 bytes and some 60 characters
    // besides.
    static bool CabeValor(const QString& clave, const QString& valor);

    // The account kept under "WSUsuario" and "WSPassword", as the program's
    // web-service credentials.
    static void CargarCuentaServicios(CTesalApp& app);

    QString m_CDPARAM;
    QString m_DEVALOR;

private:
    // The words that name the other password ("del proxy") when it is
    // stored protected, so that it depends on the key file; empty when it is
    // not. Throws CDaoException.
    QString OtroSecretoProtegido(const QString& clave);
};
