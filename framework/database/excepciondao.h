#pragma once

#include "database/dao/daoexception.h"

#include <QString>
#include <utility>

// Turns a caught CDaoException into the program's Spanish message and shows
// it. A connection lost while the host has a database is passed on (the
// exception leaves the caller's handler towards the host); a connection that
// could never be made is handed to the host's ProcessWndProcException.
class CExcepcionDao : public CDaoException
{
public:
    CExcepcionDao();
    // Keeps a reference to `e`, which must outlive the wrapper.
    explicit CExcepcionDao(const CDaoException& e);
    ~CExcepcionDao() override;

    // Chooses the message for the error number, shows it when `mostrar` is
    // true (and in the connection cases regardless; never for 3343), stores
    // it and returns false only for a number it does not know. While
    // errors are being kept (erroresdiferidos.h) the message goes there
    // instead of on screen; the connection cases are shown at once. A file
    // moved or replaced is told once for each command: until the event loop
    // the command ran from waits again, the same text is not shown again.
    bool Traducir(bool mostrar);
    QString GetDescripcion() const { return m_strMensaje; }

protected:
    // The item quoted in the engine's description, apostrophes included.
    QString ExtraerDato() const;

private:
    bool Conexion();

    const CDaoException* m_pExcepcion = nullptr;
    const CDaoErrorInfo* m_pErrorInfo = nullptr;
    QString m_strMensaje;
};

// Runs one database operation the way every handler of the system does: an
// engine error is translated and shown, and the operation gives `neutro`.
// Only a lost connection leaves, as the CDaoException. Recordsets opened
// inside the operation close through their CDaoCierre guards.
template <typename R, typename F>
R ProtegerDao(R neutro, F&& operacion)
{
    try {
        return std::forward<F>(operacion)();
    } catch (const CDaoException& e) {
        CExcepcionDao(e).Traducir(true);
        return neutro;
    }
}

template <typename F>
void ProtegerDao(F&& operacion)
{
    try {
        std::forward<F>(operacion)();
    } catch (const CDaoException& e) {
        CExcepcionDao(e).Traducir(true);
    }
}
