#pragma once

#include "dialogs/filing/dialogomodal.h"
#include "view/controles/fecha.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// The class of a settlement ("T" total, "A" additional, "P" partial) and
// its filing date. It opens on "Total" and today's date; "Aceptar" is
// refused (message 1169) while the picker shows no date.
class CClaseLiquidacionDlg : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1204,
        IDC_ACEPTAR = 1,
        IDC_CANCELAR = 2,
        IDC_TOTAL = 1714,
        IDC_ADICIONAL = 1715,
        IDC_PARCIAL = 1716,
        IDC_FECHA_PRESENTACION = 1717,
    };

    explicit CClaseLiquidacionDlg(QWidget* parent = nullptr);


    QString GetClaseLiquidacion() const { return m_strClase; }
    // The filing date as the picker shows it (dd/mm/yyyy).
    QString GetFecha() const { return m_strFecha; }

    void accept() override;

private:
    // Checks the option of the class and unchecks the other two, which are
    // groups of their own.
    void ElegirClase(QRadioButton& opcion, const QString& sClase);
    void OnDatetimechange();

    QLabel m_rotuloFecha;
    CDateTimeOptCtrl m_fecPresentacion;
    QGroupBox m_marcoClase;
    QRadioButton m_radParcial;
    QRadioButton m_radAdicional;
    QRadioButton m_radTotal;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;

    QString m_strFecha;
    QString m_strClase;
};
