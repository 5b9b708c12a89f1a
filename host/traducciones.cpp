#include "traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

QLocale Espanol()
{
    return QLocale(QLocale::Spanish, QLocale::Spain);
}

} // namespace

bool CargarTraduccionQt(QCoreApplication& aplicacion)
{
    auto* traductor = new QTranslator(&aplicacion);
    if (!traductor->load(Espanol(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    return QCoreApplication::installTranslator(traductor);
}

bool EstablecerEspanol(QCoreApplication& aplicacion)
{
    QLocale::setDefault(Espanol());
    return CargarTraduccionQt(aplicacion);
}
