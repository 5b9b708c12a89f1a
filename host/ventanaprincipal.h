#pragma once

#include <QMainWindow>

class QMdiArea;
class QMenu;

// Main window of the program: the form windows live in its MDI area.
class CVentanaPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    explicit CVentanaPrincipal(QWidget* parent = nullptr);

    QMdiArea* AreaMdi() const { return m_pMdi; }

    QMenu* MenuArchivo() const { return m_pMenuArchivo; }
    QMenu* MenuVentana() const { return m_pMenuVentana; }
    QMenu* MenuAyuda() const { return m_pMenuAyuda; }

private:
    void CrearMenus();
    void AcercaDe();

    QMdiArea* m_pMdi;
    QMenu* m_pMenuArchivo = nullptr;
    QMenu* m_pMenuVentana = nullptr;
    QMenu* m_pMenuAyuda = nullptr;
};
