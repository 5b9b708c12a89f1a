#pragma once

#include "dialogs/filing/dialogomodal.h"
#include "view/controles/editnumber.h"
#include "view/listas/listagrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

class CConSegVidDetailSet;
class CDaoDatabase;

// The life-insurance reductions of a declaration: one row per beneficiary
// of its policies (FUBIECSVDETAIL), in the order of their first policy,
// with the total amount to be received and the total reduction. "Modificar"
// edits the picked beneficiary's reduction, which "Aceptar" writes at once to
// every row of that beneficiary, all of them or none; "Continuar" closes.
class CDlgRedSegVida : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1224,
        IDC_CONTINUAR = 1,
        IDC_REJILLA = 1695,
        IDC_BENEFICIARIO = 1708,
        IDC_MODIFICAR = 1749,
        IDC_ACEPTAR = 1750,
        IDC_CANCELAR = 1751,
        IDC_IMPORTE = 1752,
        IDC_REDUCCION = 1753,
    };

    // The flag and the text are the callers' own and not used here.
    CDlgRedSegVida(bool bIndicador, const QString& sTexto, const QString& sCodDeclar);


    // The grid's columns and headers, with one empty row.
    void SetupDetailGrid();
    // Reads the declaration's rows and fills the grid; a database error is
    // shown and leaves the grid as it was.
    void InicializarSumas();
    // One grid row per beneficiary: its name, amount and reduction.
    void RellenarSumas(const QStringList& aBeneficiarios, CConSegVidDetailSet& rs);
    static bool EstaEnLista(const QStringList& aLista, const QString& sTexto);

protected:
    void OnInitDialog() override;

private:
    void OnSelChangeGridBeneficiarios();
    void OnModificarBtn();
    void OnAceptarBtn();
    void OnCancelarBtn();
    // Writes the reduction to every row of the beneficiary in one statement.
    bool GrabarReduccion(const QString& sBeneficiario, double dReduccion);

    CListaGrid m_rejilla;
    QPushButton m_btnModificar;
    QGroupBox m_marcoEdicion;
    QLabel m_rotuloBeneficiario;
    QLineEdit m_edtBeneficiario;
    QLabel m_rotuloImporte;
    QLineEdit m_edtImporte;
    QLabel m_rotuloReduccion;
    CEditDecNumber m_edtReduccion;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;
    QPushButton m_btnContinuar;

    QString m_strCodDeclar;
    CDaoDatabase* m_pDB;
    // The distinct beneficiaries; element i is shown in grid row i + 1.
    QStringList m_aBeneficiarios;
};
