#pragma once

#include "dialogs/filing/casossucesion.h"
#include "dialogs/filing/dialogomodal.h"
#include "dialogs/filing/herederossucesion.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QStringList>

class CPlantillaDialogo;

// "Características de la Sucesión" as the host opens it: the user says
// whether the deceased made a will and which family situation applies; on
// accepting, the heirs are read again and checked against the case and,
// when they fit, their portions are computed, each cut down to hundredths.
// It always ends with IDOK after accepting: GetError tells a misfit.
// "Ca&ncelar", Esc and the close box end with IDCANCEL and change nothing.
class CCaracSucesionDlg : public CDialogoModal, public CHerederosSucesion
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1197,
        IDC_NO_TESTAMENTO = 1530,
        IDC_TESTAMENTO = 1529,
        IDC_NO_RESIDENTES_INTESTADO = 1696,
        IDC_NO_RESIDENTES_TESTADO = 1695,
        IDC_ACEPTAR = 57201,
        IDC_CANCELAR = 57200,
    };

    CCaracSucesionDlg(bool bEditable, const QString& sCodDeclar, const QDateTime& fecha, QWidget* parent = nullptr);
    CCaracSucesionDlg(const QString& sCodDeclar, const QDateTime& fecha, QWidget* parent = nullptr);

    void accept() override;

    // The testate and intestate cases of the code list (PACONCOD, concept
    // "SUC", filters "TES" and "INT"), for the caller.
    QStringList m_aCodTestado, m_aDesTestado;
    QStringList m_aCodIntestado, m_aDesIntestado;

protected:
    void OnShowWindow() override;

private:
    void Colocar(const CPlantillaDialogo& plantilla);
    int ColocarGrupo(const CPlantillaDialogo& plantilla, bool bTestado, int y);
    std::span<const CCasoSucesion> Casos(bool bTestado) const;
    QButtonGroup& Grupo(bool bTestado) { return bTestado ? m_grupoTestado : m_grupoIntestado; }

    void LeerBotones();
    void EscribirBotones();
    void Variables2Ventana();
    void Ventana2Variables();
    void RevisarEstadoBotones();
    bool ValidarContadoresParentesco(bool bTestamento, int nCaso) const;

    bool m_bEditable;
    int m_nIntestado = -1;
    int m_nTestado = -1;

    QButtonGroup m_grupoTestamento;
    QButtonGroup m_grupoIntestado;
    QButtonGroup m_grupoTestado;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;
};
