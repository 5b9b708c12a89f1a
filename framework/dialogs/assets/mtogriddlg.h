#pragma once

#include "dialogs/assets/mtodlg.h"

// The grid dialogs: the rows of the list are bound to their place in it (the
// recordset's position), a modified row takes the first free number and moves
// to its place in the list, and each accepted row is checked field by field
// in the declared order. A dialog is its declaration handed to CMtoGridDlg,
// plus the few virtual hooks its own rules need.
class CMtoGridDlg : public CMtoDlg
{
    Q_OBJECT

public:
    enum WORKING_MODE { MODE_NONE = 0, MODE_BROWSE = 1, MODE_ADD = 2, MODE_MODIFY = 3, MODE_CONSULT = 4 };

    // IDOK from Continuar and the close box, IDCANCEL from Escape (unless
    // the declaration makes Escape act as Cancelar).
    int DoModal() { return exec(); }

    void reject() override;

protected:
    // Opens the declaration's table on the host's database. The model code
    // and the flag are kept for the dialogs opened from this one.
    CMtoGridDlg(const CDeclaracionMto& decl, bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                bool bFlag, QWidget* parent);

    // ---- The steps -----------------------------------------------------------

    // False when the table cannot be opened (shown); the dialog then lists
    // nothing and never enables Añadir.
    bool SetupDatabase(const QString& sTabla);
    // Browse and consult are always taken, add and modify only when the
    // dialog is editable; any other value is none.
    void SetupMode(const WORKING_MODE& eModo);
    // Fills every combo from its code list.
    virtual void SetupCombos();
    void SetupGrid();
    // Enables the buttons, the detail fields and the grid by mode.
    virtual void SetupButtons();
    // Lists the declaration's rows; an empty list shows one empty row.
    virtual void FillGrid();
    virtual void FillDetail();
    virtual void ClearDetail();
    // Every mandatory field holds something; shows nothing.
    bool OnlyValidateFields() const;
    // The fields' checks in order; the first that fails is shown.
    virtual bool ValidateFields();
    bool SaveFields();
    bool UpdateFields();
    bool DeleteFields();
    // The first order number, counting from 1, that the declaration's rows
    // read in ascending order do not hold in their place.
    int GetValidCode(const QString& sTabla);

    // ---- Handlers --------------------------------------------------------------

    void OnSelChangeGrid() override;
    void OnBtnAlta() override;
    void OnBtnBaja() override;
    void OnBtnModif() override;
    void OnBtnCons() override;
    void OnBtnCancel() override;
    void OnBtnOk() override;
    void OnBtnCerrar() override;
    // Any change of a detail field: Aceptar follows OnlyValidateFields, and
    // stays enabled in consult mode.
    void OnCambioDetalle(int nIdCampo) override;

    // ---- Hooks for a dialog's own rules -----------------------------------------

    // The rows listed: the declaration's.
    virtual void CondicionLista(QString& sFiltro, QVariantList& aParametros) const;
    // Called with the recordset on each row listed, at grid row nFila.
    virtual void AlListarFila(int nFila);
    // The grid row picked once the list is filled: none.
    virtual int FilaTrasListar() const;
    // A last word on a row about to be written, before the time-stamp guard;
    // a refusal has told the user why.
    virtual bool PuedeEscribir(bool bAlta);
    // Columns of the dialog's own, set after the declared ones.
    virtual void EscribirColumnasPropias(bool bAlta);
    // What is written with the row, in its transaction: false (shown)
    // undoes the row's write too.
    virtual bool EscribirDependientes(bool bAlta);

    // ---- For the dialogs' own code ----------------------------------------------

    enum class EAceptar { NoValido, GuardiaRechazada, FalloEscritura, Escrito, Consultado, SinDetalle };
    // Aceptar's work; OnBtnOk is this with nothing more.
    EAceptar AceptarDetalle();
    // After a write: back to browse mode with the list read anew.
    void Refrescar();
    // Moves the recordset to the picked grid row; false for none, the empty
    // row of an empty list, or a failure.
    bool PosicionarFila();

    QString m_sCodModelo;
    bool m_bFlag;
    WORKING_MODE m_eModo = MODE_NONE;

private:
    void OnInitDialog() override;
    bool Escribir(bool bAlta);

    int m_nFilasListadas = 0;
};

// A dialog that is its declaration and nothing more: it passes the opener's
// edit flag, model code, declaration code and last flag on with it.
template <const CDeclaracionMto& decl>
class CMtoGridDeclarado : public CMtoGridDlg
{
public:
    CMtoGridDeclarado(bool bEditable, const QString& sCodModelo, const QString& sCodDeclar, bool bFlag,
                      QWidget* parent = nullptr)
        : CMtoGridDlg(decl, bEditable, sCodModelo, sCodDeclar, bFlag, parent)
    {
    }
};
