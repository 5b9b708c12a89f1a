#pragma once

#include "dialogs/filing/dialogomodal.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

// The bonus on the tax due of a declaration. The bonuses offered are those
// of the model's family in the code table (concept "BON", for every
// abbreviated expression) with a tariff of the model in force on the accrual
// date, by description, after the empty entry (no bonus). The caller sets
// the stored bonus, opens the dialog and on IDOK reads the choice: its code,
// description and percentage (-1 without one). Cancel leaves what
// SetBonificacion set.
class CBonifCuotaDlg : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int { IDD = 1008, IDC_ACEPTAR = 1, IDC_CANCELAR = 2, IDC_BONIFICACION = 1531 };

    // `sModelo` is the model key ("601A1"); its first three characters are
    // the family of the code table.
    CBonifCuotaDlg(const QDateTime& fecha, const QString& sModelo, const QString& sExpresion);


    // Stores the code with its percentage and its description (that of a
    // bonus in force on the date for every expression or for this one,
    // empty otherwise), which `sDescripcion` receives.
    void SetBonificacion(const QString& sCodigo, QString& sDescripcion);
    QString GetBonificacion(QString& sDescripcion) const;
    double GetPorcentaje() const { return m_dPorcentaje; }

    void accept() override;

protected:
    void OnInitDialog() override;
    void OnShowWindow() override;

private:
    void CargarDatosCombo();
    QString CodigoDescripcion(const QString& sCodigo) const;
    void BuscarPorcentaje();
    void Variables2Ventana();
    void Ventana2Variables();
    void RevisarEstadoBotones();
    // The codes and descriptions of the family's bonuses in force on the
    // date whose remark is "***" or, when given, `sExpresion`.
    void BonificacionesVigentes(const QString& sExpresion, QStringList& aCodigos, QStringList& aDescripciones) const;

    QLabel m_rotulo;
    QComboBox m_cmbBonificacion;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;

    QString m_strTextoLista;
    QString m_strCodigo;
    QString m_strDescripcion;
    QString m_strTextoMostrado;
    double m_dPorcentaje = -1;
    QStringList m_aCodigos;
    QStringList m_aDescripciones;
    QString m_strModelo;
    QString m_strExpresion;
    QDateTime m_fecha;
};
