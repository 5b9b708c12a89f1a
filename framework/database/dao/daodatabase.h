#pragma once

#include <QSqlDatabase>
#include <QString>

// The one user database, over a QtSql connection of its own.
class CDaoDatabase
{
public:
    CDaoDatabase();
    ~CDaoDatabase();
    CDaoDatabase(const CDaoDatabase&) = delete;
    CDaoDatabase& operator=(const CDaoDatabase&) = delete;

    // Opens the database file. Throws CDaoException: 3024 when the file does
    // not exist, 3343 when it is not a database, 3051 when it cannot be opened.
    void Open(const QString& ruta);
    void Close();
    bool IsOpen() const;
    QString GetName() const;

    QSqlDatabase& Conexion() { return m_db; }

    // Creates a new database file from the schema and the shipped rows.
    // Throws CDaoException when the file cannot be written.
    static void Crear(const QString& ruta);

private:
    QSqlDatabase m_db;
    QString m_strConexion;
};
