/*
 * Renders row stamps as text, moves them forward and builds the SQL test that a stored one is
 * unchanged.
 */
#include "database/sellotiempo.h"

#include "database/dao/daodatabase.h"

namespace {

const QString kFormatoSello = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

} // namespace

QString TextoSello(const QDateTime& sello)
{
    return sello.toString(kFormatoSello);
}

QDateTime NuevoSello(const QDateTime& anterior)
{
    const QDateTime ahora = QDateTime::currentDateTime();
    // With anterior at 10:00:00.500 and the clock at or behind it, the result is 10:00:00.501.
    return anterior.isValid() && ahora <= anterior ? anterior.addMSecs(1) : ahora;
}

QString CondicionSello(const QDateTime& leido, QVariantList& parametros)
{
    // In SQL an equals test against null matches no row.
    if (!leido.isValid())
        return QStringLiteral("FETIMESTAMP IS NULL");
    parametros << TextoSello(leido);
    if (leido.time().msec() != 0)
        return QStringLiteral("FETIMESTAMP = ?");
    parametros << CDaoDatabase::ValorMotor(leido);
    return QStringLiteral("FETIMESTAMP IN (?, ?)");
}
