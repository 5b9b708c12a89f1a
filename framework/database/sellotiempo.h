#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>

// Time stamps (FETIMESTAMP) that guard a row against another user's change:
// a writer moves the stamp only where it still holds the value it read.

// A stamp as it is stored: with its milliseconds, so that two writes within
// one second still tell each other apart.
QString TextoSello(const QDateTime& sello);

// The current time, later than `anterior` in any case: a stamp never comes
// back to a value another instance may still hold.
QDateTime NuevoSello(const QDateTime& anterior);

// The condition on FETIMESTAMP that holds only while the stored stamp is the
// one read (null matching null); a stamp written by code that keeps whole
// seconds matches too. Appends its values to `parametros`.
QString CondicionSello(const QDateTime& leido, QVariantList& parametros);
