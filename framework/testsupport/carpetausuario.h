#pragma once

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QString>

// The user's own folders (the key of the passwords goes to the
// configuration one) inside `carpeta` while the object lives.
class CCarpetaUsuario
{
public:
    explicit CCarpetaUsuario(const QString& carpeta)
        : m_antes(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(carpeta));
    }
    ~CCarpetaUsuario() { qputenv("HOME", m_antes); }
    CCarpetaUsuario(const CCarpetaUsuario&) = delete;
    CCarpetaUsuario& operator=(const CCarpetaUsuario&) = delete;

    static QString Configuracion() { return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation); }
    static QString Clave() { return Configuracion() + QStringLiteral("/clave-parametros"); }

private:
    QByteArray m_antes;
};
