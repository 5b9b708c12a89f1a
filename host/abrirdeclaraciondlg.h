#pragma once

#include "document/declaracionesguardadas.h"
#include "view/listas/listagrid.h"

#include <QDialog>
#include <QList>
#include <QPushButton>
#include <QStringList>

#include <optional>

// "Abrir...": the stored declarations of the forms the program has, newest
// first, with code, model, state, date saved, the taxpayer's NIF and name
// and, for a form 650 made from a form 660, that 660's code. The one chosen
// is opened (button or double click) or opened as a copy: the dialog's
// answer. "Eliminar" removes the one chosen from the database, after asking
// (twice for a generated one: it is the copy of what was filed), and leaves
// the dialog open on the others.
class CAbrirDeclaracionDlg : public QDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 31100,
        IDC_ABRIR = 1,
        IDC_CANCELAR = 2,
        IDC_LISTA = 31101,
        IDC_ABRIR_COPIA = 31102,
        IDC_ELIMINAR = 31103,
    };

    // Columns of the list.
    enum : int { COL_CODIGO, COL_MODELO, COL_ESTADO, COL_FECHA, COL_NIF, COL_NOMBRE, COL_ORIGEN, NUM_COLUMNAS };

    // How the declaration chosen is to be opened.
    enum class EApertura { Abrir, Copia };

    // The declarations of the host's database whose model key is one of
    // `aModelos`, newest first; none when the database could not be read
    // (its error is shown).
    static std::optional<QList<stDeclaracionGuardada>> LeerDeclaraciones(const QStringList& aModelos);

    CAbrirDeclaracionDlg(const QList<stDeclaracionGuardada>& aDeclaraciones, QWidget* parent = nullptr);

    CListaGrid& Lista() { return m_lista; }
    // The declaration picked; the empty record when none.
    stDeclaracionGuardada Elegida() const;
    EApertura Apertura() const { return m_eApertura; }

private:
    void Rellenar();
    void Abrir(EApertura eApertura);
    void Eliminar();
    // Asks before the removal: once, and a generated declaration once more.
    bool ConfirmarEliminacion(const stDeclaracionGuardada& d) const;
    void RevisarBotones();

    QList<stDeclaracionGuardada> m_aDeclaraciones;
    EApertura m_eApertura = EApertura::Abrir;
    CListaGrid m_lista;
    QPushButton m_btnAbrir;
    QPushButton m_btnCopia;
    QPushButton m_btnEliminar;
    QPushButton m_btnCancelar;
};
