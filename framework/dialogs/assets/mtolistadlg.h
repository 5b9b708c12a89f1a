#pragma once

#include "dialogs/assets/mtodlg.h"

// The list dialogs: the grid shows the declaration's rows with their order
// numbers kept behind it, and every row command finds its row again by that
// number first (a row another user removed meanwhile is reported, 1154). A
// new row equal to one of the declaration in the declared columns is
// refused; a modified row is written anew (the old row deleted and the new
// one inserted in one transaction) and takes the first free number. A
// read-only dialog opens with its first row picked, so that Consultar works
// at once. Escape does nothing; Continuar and the close box end the dialog
// with IDOK once ValidarBienes accepts.
//
// A dialog is its declaration (CDeclaracionMto, with the list members)
// handed to CMtoListaDlg, plus overrides of the steps below for its own
// rules.
class CMtoListaDlg : public CMtoDlg
{
    Q_OBJECT

public:
    enum : int { MODO_EXAMINAR = 0, MODO_CONSULTA = 1, MODO_ALTA = 2, MODO_MODIFICACION = 3 };

    // IDOK from Continuar and the close box; IDCANCEL at once, without
    // showing the dialog, when its table could not be opened.
    int DoModal();
    // Escape leaves the dialog open.
    void reject() override {}

protected:
    // Opens the declaration's table on the host's database; a failure is
    // shown.
    CMtoListaDlg(const CDeclaracionMto& decl, bool bEditable, const QString& sCodDeclar, QWidget* parent);

    // ---- The steps ---------------------------------------------------------------

    // Fills the combos from their code lists.
    virtual void CargarDatosCombos();
    // The grid's columns and one empty row, none picked.
    void InicializarRejillas();
    // Lists the declaration's rows; a database error ends the list where it
    // is, shown.
    virtual void RellenarLista();
    // Enables the grid, the buttons and the fields by mode, picked row and
    // what the fields hold; runs after every change.
    virtual void RevisarEstadoBotones();
    // The detail fields, in add and modify modes.
    virtual void HabilitarCamposDatos(bool bHabilitar);
    // A row of the list is picked.
    bool HaySeleccionEnGrid() const;
    // What Aceptar needs in add and modify modes: the mandatory fields hold
    // something.
    virtual bool DatosCompletos() const;
    // The fields emptied, no row picked.
    virtual void LimpiarBien();
    // The recordset's current row into the fields, in the declared order.
    virtual void BD_a_Ventana();
    // The fields into the record being written, then the fixed columns.
    virtual void Ventana_a_BD();
    // The checks of the fields in order; the first that fails is shown and
    // its field takes the focus.
    virtual bool ValidarDatos();
    // The new row equals one of the rows listed in the declared columns;
    // the user was told (nothing is written then).
    bool AltaDuplicada();
    // The new row of the fields, and what follows it; whether it was written.
    virtual bool Alta();
    // The old row, the new one and what hangs on the old row's number in one
    // transaction: a failure leaves them all as they were. The new row keeps
    // the declared columns the dialog never shows. Whether it was written.
    virtual bool Modif();
    // Asks first; only a Yes stamps the declaration and deletes the row with
    // what hangs on its number, in one transaction.
    void Baja();
    // A new row of the fields under the first free number: that number, or 0
    // after a database error (shown).
    int InsertarRegistroVentanaBD();
    bool EliminarRegistroActual();
    // The first free order number of the declaration.
    int GetCodigoBien();
    // Puts the recordset on the declaration's row of that number: the number,
    // or 0 when there is none.
    int LocalizarRegistroCodigo(int nNumOrden);
    // Puts the recordset on the first row listed that equals the fields in
    // the declared columns: its number, or 0.
    int LocalizarRegistroBD();
    // The whole-list check before leaving: every list is accepted.
    virtual bool ValidarBienes();
    // The declaration's time-stamp guard before every write: on the host's
    // active document.
    virtual bool PasarGuardia();
    // A read-only dialog picks the first row when it holds one.
    void SeleccionarPrimeraFila();
    // The order number of the picked row, 0 when none.
    int NumOrdenElegido() const;

    // ---- Handlers ---------------------------------------------------------------------

    void OnInitDialog() override;
    void OnSelChangeGrid() override;
    void OnBtnAlta() override;
    void OnBtnBaja() override;
    void OnBtnModif() override;
    void OnBtnCons() override;
    void OnBtnOk() override;
    void OnBtnCancel() override;
    void OnBtnCerrar() override;
    void OnCambioDetalle(int nIdCampo) override;
    // Any change of a field: RevisarEstadoBotones.
    virtual void OnChangeObligatorios();

    // ---- Hooks ---------------------------------------------------------------------------

    // The rows listed: the declaration's.
    virtual void CondicionLista(QString& sFiltro, QVariantList& aParametros) const;
    // Called with the recordset on each row listed, at grid row nFila.
    virtual void AlListarFila(int nFila);
    // The rows of other tables keyed by a row's number, inside the
    // transaction of its modification or deletion: false (shown) undoes it.
    virtual bool RenumerarDependientes(int nViejo, int nNuevo);
    virtual bool EliminarDependientes(int nNumOrden);

    int m_nModo = MODO_EXAMINAR;
    // The order number of each listed row, by grid row less one.
    QList<int> m_anNumOrden;
    // The row being modified.
    int m_nNumOrdenModif = 0;

private:
    // Puts the focus on the declared field of Añadir and Modificar.
    void EnfocarEdicion();
    // Shows the picked row found again for modifying or consulting; 1154
    // and the list anew when it is gone.
    bool MostrarElegida();

    // What the row being replaced holds in the declared kept columns.
    QVariantList m_aConservados;
};
