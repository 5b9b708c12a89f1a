#pragma once

#include <QApplication>

// The program's Qt application: its name (which names the user's data
// folder) and its Spanish (Spain) language, set before any window exists.
// A database exception that reaches the event
// loop is a connection lost while working, which the translator has already
// told the user about ("La aplicación se cerrará."): the program leaves its
// event loops and ends in order instead of aborting.
class CAplicacionPlorin : public QApplication
{
public:
    // The exit code of a program ended by a lost database connection.
    static constexpr int kSalidaConexionPerdida = 3;

    CAplicacionPlorin(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;

    // Runs the event loop; its exit code.
    int Ejecutar();
};
