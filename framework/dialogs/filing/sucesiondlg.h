#pragma once

#include "dialogs/filing/casossucesion.h"
#include "dialogs/filing/dialogomodal.h"
#include "dialogs/filing/herederossucesion.h"
#include "foundation/textos.h"

#include <QButtonGroup>
#include <QList>
#include <QPushButton>

class CPlantillaDialogo;

// Shown by the callers when the chosen case does not fit the heirs.
enum : int { IDS_SUCESION_INCOMPATIBLE = 1088 };

// "Características de la Sucesión": the user confirms the succession case,
// intestate or testate as m_bTestamento says (the dialog never switches
// between them). The intestate cases the heirs decide by themselves are
// hidden buttons, checked on showing. On accepting, the heirs are read
// again and checked against the case; when they fit, their portions are
// computed. It always ends with IDOK: GetError tells a misfit (no portion is
// then computed). Cancel ends with IDCANCEL.
class CSucesionDlg : public CDialogoModal, public CHerederosSucesion
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1007,
        IDC_NO_TESTAMENTO = 1530,
        IDC_TESTAMENTO = 1529,
        IDC_ACEPTAR = 1,  // IDOK
        IDC_CANCELAR = 2, // IDCANCEL
    };

    CSucesionDlg(bool bEditable, const QString& sCodDeclar, const QDateTime& fechaDevengo, QWidget* parent = nullptr);
    CSucesionDlg(const QString& sCodDeclar, const QDateTime& fechaDevengo, QWidget* parent = nullptr);

    // OK: the code of the selection, the heirs read again, the check, and
    // when it passes the portions; always IDOK.
    void accept() override;

protected:
    // A variant on another template with its census cases: each is shown
    // above the "Otros casos" of its group.
    CSucesionDlg(int nIdd, int nAlto, std::span<const CCasoSucesion> aCensoIntestado,
                 std::span<const CCasoSucesion> aCensoTestado, bool bEditable, const QString& sCodDeclar,
                 const QDateTime& fechaDevengo, QWidget* parent);

    void OnShowWindow() override;

    // Whether the heirs fit the case of that index of the testate or the
    // intestate group.
    bool ValidarContadoresParentesco(bool bTestamento, int nCaso) const;

    // The selection of each group from the buttons, and back.
    void LeerBotones();
    void EscribirBotones();
    void Variables2Ventana();
    void Ventana2Variables();
    // Checks the case the heirs decide, when intestate.
    void ActivarParentesco(bool bTestamento);

    virtual void RevisarEstadoBotones();
    // Whether a case button of the testate or the intestate group may be
    // chosen, its group being the active one.
    virtual bool CasoHabilitado(const CCasoSucesion& caso, bool bTestado) const;
    // A click on a case button of the testate or the intestate group.
    virtual void OnRadioChecked(bool bTestado);

    QButtonGroup& Grupo(bool bTestado) { return bTestado ? m_grupoTestado : m_grupoIntestado; }

    bool m_bEditable;
    int m_nIntestado = -1;
    int m_nTestado = -1;

private:
    void Construir(int nIdd, int nAlto);
    // Lays out a group from `y` down; answers where it ends.
    int ColocarGrupo(const CPlantillaDialogo& plantilla, bool bTestado, int y, int nIdOculto, const QString& sTitulo);
    const QList<CCasoSucesion>& Casos(bool bTestado) const { return bTestado ? m_aCasosTestado : m_aCasosIntestado; }
    // The index the case code stands for in a group, -1 for none.
    int IndiceDeCodigo(bool bTestado) const;

    QList<CCasoSucesion> m_aCasosIntestado;
    QList<CCasoSucesion> m_aCasosTestado;
    QButtonGroup m_grupoIntestado;
    QButtonGroup m_grupoTestado;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;
};

// The census variant (template 1299): both groups add "Con herederos no
// residentes" (code "000", whose heirs keep their portions), and while the
// heirs decide an intestate case by themselves no other intestate case can
// be chosen; a second click on a chosen case lets it go (to the heirs' own
// case in the intestate group).
class SucesionDlgCENSO : public CSucesionDlg
{
    Q_OBJECT

public:
    enum : int {
        IDD = 1299,
        IDC_NO_RESIDENTES_INTESTADO = 1552,
        IDC_NO_RESIDENTES_TESTADO = 1551,
        IDC_ETIQUETA_NO_RESIDENTES_INTESTADO = 1796,
        IDC_ETIQUETA_NO_RESIDENTES_TESTADO = 1797,
    };

    SucesionDlgCENSO(bool bEditable, const QString& sCodDeclar, const QDateTime& fechaDevengo,
                     QWidget* parent = nullptr);
    SucesionDlgCENSO(const QString& sCodDeclar, const QDateTime& fechaDevengo, QWidget* parent = nullptr);

    // Nothing at all for the code "000".
    void AplicarPorcionesHereditarias() override;

protected:
    void RevisarEstadoBotones() override;
    bool CasoHabilitado(const CCasoSucesion& caso, bool bTestado) const override;
    void OnRadioChecked(bool bTestado) override;

private:
    bool m_bHayCasoAutomatico = false;
};
