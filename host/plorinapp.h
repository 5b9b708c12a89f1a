#pragma once

#include "foundation/tesalapp.h"

#include <QString>
#include <memory>

class CPresenciaBaseDatos;
class QWidget;

// The host services of the Plorin program: message boxes on screen, the
// folders of its writable files and the one user database.
class CPlorinApp : public CTesalApp
{
public:
    // `rutaBaseDatos` empty means the user's own database,
    // RutaBaseDatosUsuario.
    explicit CPlorinApp(const QString& rutaBaseDatos = QString());
    ~CPlorinApp() override;

    int MostrarMensaje(const QString& texto, unsigned tipo) override;
    // A database exception leaves the program without its database; none
    // (the census service refused the user) only leaves a trace line.
    void ProcessWndProcException(CDaoException* e) override;

    // Opens the user database, creating it from the shipped schema when the
    // file is missing; when another instance creates it meanwhile, opens
    // that one. A database of an earlier version is first brought up to
    // this one's (CVersionDatos). When no other instance has it open, the
    // rows that declarations never saved left behind are removed
    // (BorrarDeclaracionesSinGuardar); the instances that start meanwhile
    // wait for that. On failure tells the user and goes on without one.
    // The user's own database is first moved from where earlier versions
    // kept it, RutaBaseDatosAntigua, when it is there and not yet in its
    // place: copied, the copy brought up to date and opened to check it,
    // then the old file removed, and the user told. When that fails the old
    // file stays, and is the one opened. A move cut short by a crash is
    // finished, or undone and made again, at the next start. A database of
    // a later version than the program's is opened as it is, and the user
    // told so.
    bool AbrirBaseDatos();

    QString RutaBaseDatos() const { return m_strRutaBD; }

    // "BD/BDUsuario.db" in the user's data folder, out of the program's
    // folder: a new build or installation keeps the declarations.
    static QString RutaBaseDatosUsuario();
    // "BD/BDUsuario.db" in the program folder.
    static QString RutaBaseDatosAntigua();

    // Parent of the message boxes; null shows them on their own.
    void SetVentana(QWidget* ventana) { m_pVentana = ventana; }

    // Folder for the writable files: the program folder when it can be
    // written, otherwise the user's data folder.
    static QString CarpetaDatos();

private:
    void TrasladarBaseDatosAntigua();
    void AvisarTraslado(const QString& antigua);

    QString m_strRutaBD;
    bool m_bBaseDatosUsuario;
    // Outlives the connection to the file, as it must.
    std::unique_ptr<CPresenciaBaseDatos> m_pPresencia;
    std::unique_ptr<CDaoDatabase> m_baseDatos;
    QWidget* m_pVentana = nullptr;
};
