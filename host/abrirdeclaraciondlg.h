#pragma once

#include "view/listas/listagrid.h"

#include <QDialog>
#include <QList>
#include <QPushButton>
#include <QStringList>

// "Abrir...": the stored declarations of the forms the program has, newest
// first, with code, model, state and date saved. The one chosen (button or
// double click) is the dialog's answer.
class CAbrirDeclaracionDlg : public QDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 31100,
        IDC_ABRIR = 1,
        IDC_CANCELAR = 2,
        IDC_LISTA = 31101,
    };

    struct stDeclaracion
    {
        QString sCodigo;
        QString sModelo;
        QString sEstado;
        QDateTime fechaGrabacion;
    };

    // The declarations of the host's database whose model key is one of
    // `aModelos`, newest first; empty when there are none or the database
    // could not be read (its error is shown).
    static QList<stDeclaracion> LeerDeclaraciones(const QStringList& aModelos);

    CAbrirDeclaracionDlg(const QList<stDeclaracion>& aDeclaraciones, QWidget* parent = nullptr);

    CListaGrid& Lista() { return m_lista; }
    // The declaration picked; the empty record when none.
    stDeclaracion Elegida() const;

private:
    void Abrir();

    QList<stDeclaracion> m_aDeclaraciones;
    CListaGrid m_lista;
    QPushButton m_btnAbrir;
    QPushButton m_btnCancelar;
};
