#pragma once

#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "servidorhttp.h"
#include "services/ajustesinternet.h"
#include "ventanaformulario.h"
#include "ventanaprincipal.h"

#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Answers each modal dialog once, by its identity (a dialog destroyed leaves
// a null pointer, so a new one at the same address counts as new): the
// answer given, by default accepting it. Keeps the class names in the order
// the dialogs showed.
class CContestador
{
public:
    using Respuesta = std::function<void(QDialog*)>;
    explicit CContestador(Respuesta respuesta = {});

    QStringList m_aVistos;

private:
    QTimer m_reloj;
    QList<QPointer<QDialog>> m_aContestados;
    Respuesta m_respuesta;
};

// Answers the next file window with that file, from a clock of its own, so
// that a window a dialog's handler opens is answered too; then runs
// `despues`, when given, once the window has closed.
class CFicheroElegido
{
public:
    explicit CFicheroElegido(const QString& sFichero, std::function<void()> despues = {});

private:
    QTimer m_reloj;
};

class CAbrirDeclaracionDlg;
class CDaoDatabase;

// A loopback code service that gives every generation the code `sCodigo`,
// the system parameters that send the program to it, and the tests'
// Internet settings while it lives.
class CServicioCodigos
{
public:
    CServicioCodigos(CDaoDatabase& db, const QString& sCodigo);
    ~CServicioCodigos();

    CServidorHttp servidor;
    CAjustesInternet internet;
};

// The main window of the program with those forms, shown and active.
std::unique_ptr<CVentanaPrincipal> VentanaConModelos(const QList<stModeloCargado>& aModelos);

// The program with one form's plug-in from the program's folder, on a new
// database and program folder, its main window shown and active.
struct CProgramaConForma
{
    explicit CProgramaConForma(const char* szBiblioteca);
    ~CProgramaConForma();

    CBaseDatosPrueba bd;
    CAppGrabadora app;
    QTemporaryDir carpeta;
    QList<stModeloCargado> modelos;
    std::unique_ptr<CVentanaPrincipal> ventana;
};

// The form windows of the MDI area, in their order.
QList<CVentanaFormulario*> Ventanas(const CVentanaPrincipal& ventana);

// "Abrir...", its list on the row of that code and answered by `responder`.
void ResponderAbrir(CVentanaPrincipal& ventana, const QString& sCodigo,
                    const std::function<void(CAbrirDeclaracionDlg&)>& responder);
// "Abrir...", the declaration of that code chosen in its list: its window,
// null when none opened.
CVentanaFormulario* AbrirDeLaLista(CVentanaPrincipal& ventana, const QString& sCodigo);
// Closes a form window as the user does and waits until it is gone; false
// when it stayed.
bool CerrarVentana(CVentanaFormulario* marco);

// The control of that number in a dialog.
template <class T = QWidget> T* Hijo(const QWidget& d, int nId)
{
    T* pHijo = d.findChild<T*>(QString::number(nId));
    EXPECT_NE(pHijo, nullptr) << nId;
    return pHijo;
}

// Types into a field as the user does, and leaves it.
void Teclear(const QWidget& d, int nId, const QString& sTexto);
// Chooses an entry of a drop list as the user does.
void Elegir(const QWidget& d, int nId, const QString& sTexto);
// A click the dialog's own loop runs: a dialog it opens is answered too.
void PulsarDesdeElBucle(const QWidget& d, int nId);
// A machine typed in the machines' data window as the user types it, for
// the taxpayer of that NIF: type C, in service in Vardel, authorized
// tomorrow.
void TeclearMaquina(const QWidget& ficha, const QString& sNif);

// A click on that widget, enabled or not, and then F1 as the window system
// delivers it: to the widget with the focus, or to the window when none has
// it; `bSinFoco`, none has it, as on a page whose boxes are all disabled.
void ClicYF1(QWidget* pWidget, bool bSinFoco);
