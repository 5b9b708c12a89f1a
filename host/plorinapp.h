#pragma once

#include "foundation/tesalapp.h"

#include <QString>
#include <memory>

class QWidget;

// The host services of the Plorin program: message boxes on screen, the
// folders of its writable files and the one user database.
class CPlorinApp : public CTesalApp
{
public:
    // `rutaBaseDatos` empty means the default BD/BDUsuario.db in the data
    // folder.
    explicit CPlorinApp(const QString& rutaBaseDatos = QString());
    ~CPlorinApp() override;

    int MostrarMensaje(const QString& texto, unsigned tipo) override;
    void ProcessWndProcException(CDaoException* e) override;

    // Opens the user database, creating it from the shipped schema when the
    // file is missing. On failure tells the user and goes on without one.
    bool AbrirBaseDatos();

    QString RutaBaseDatos() const { return m_strRutaBD; }

    // Parent of the message boxes; null shows them on their own.
    void SetVentana(QWidget* ventana) { m_pVentana = ventana; }

    // Folder for the writable files: the program folder when it can be
    // written, otherwise the user's data folder.
    static QString CarpetaDatos();

private:
    QString m_strRutaBD;
    std::unique_ptr<CDaoDatabase> m_baseDatos;
    QWidget* m_pVentana = nullptr;
};
