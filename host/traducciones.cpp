/*
 * Puts the application into Spanish by setting the default locale and stacking two translators,
 * both owned by the application object. A text is sought first in Qt's own catalogue, then in a
 * small built-in table, and stays in English when neither has it. That precedence rests on the
 * installation order in EstablecerEspanol.
 */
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

// Qt's texts that its Spanish translation leaves in English, by context and
// source text, whatever their disambiguation.
class CTraduccionPropia : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char* szContexto, const char* szTexto, const char* = nullptr, int = -1) const override
    {
        static const struct
        {
            const char* szContexto;
            const char* szTexto;
            const char* szTraduccion;
        } kTextos[] = {
            {"QAbstractFileIconProvider", "Folder", "Carpeta"},
            {"QAbstractFileIconProvider", "Drive", "Unidad"},
            {"QAbstractFileIconProvider", "Unknown", "Desconocido"},
        };
        if (!szContexto || !szTexto)
            return QString();
        for (const auto& t : kTextos)
            if (qstrcmp(szContexto, t.szContexto) == 0 && qstrcmp(szTexto, t.szTexto) == 0)
                return QString::fromUtf8(t.szTraduccion);
        // A null string, unlike an empty one, sends Qt on to the next translator.
        return QString();
    }
    // With no file loaded the base class reports itself empty, and installTranslator would then
    // send no LanguageChange event.
    bool isEmpty() const override { return false; }
};

} // namespace

bool CargarTraduccionQt(QCoreApplication& aplicacion)
{
    auto* traductor = new QTranslator(&aplicacion);
    // The locale's names are tried from specific to general: qtbase_es_ES, then qtbase_es.
    if (!traductor->load(Espanol(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    return QCoreApplication::installTranslator(traductor);
}

void CargarTraduccionPropia(QCoreApplication& aplicacion)
{
    QCoreApplication::installTranslator(new CTraduccionPropia(&aplicacion));
}

bool EstablecerEspanol(QCoreApplication& aplicacion)
{
    QLocale::setDefault(Espanol());
    // Installed first: a translator installed later is asked first.
    CargarTraduccionPropia(aplicacion);
    // False concerns Qt's catalogue alone: the locale and the table are already in place.
    return CargarTraduccionQt(aplicacion);
}
