/*
 * Collects the addresses opened through QDesktopServices for one scheme while the object lives,
 * and creates empty files for tests.
 */
#include "abridorurls.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

CAbridorUrls::CAbridorUrls(const QString& sEsquema)
    : m_strEsquema(sEsquema)
{
    // Qt calls the slot by this name, so renaming Abrir means changing the text too.
    QDesktopServices::setUrlHandler(m_strEsquema, this, "Abrir");
}

CAbridorUrls::~CAbridorUrls()
{
    QDesktopServices::unsetUrlHandler(m_strEsquema);
}

void CAbridorUrls::Abrir(const QUrl& url)
{
    m_urls << url;
}

void CrearFicheroVacio(const QString& ruta)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
}
