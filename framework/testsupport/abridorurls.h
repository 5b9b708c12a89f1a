#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

// Takes, for its lifetime, the addresses of one scheme that the program asks
// the desktop to open (help files, web pages), so that a test can read them.
class CAbridorUrls : public QObject
{
    Q_OBJECT

public:
    explicit CAbridorUrls(const QString& sEsquema = QStringLiteral("file"));
    ~CAbridorUrls() override;

    QList<QUrl> m_urls;

public slots:
    void Abrir(const QUrl& url);

private:
    QString m_strEsquema;
};

// An empty file at that path, its folders made as needed.
void CrearFicheroVacio(const QString& ruta);
