#pragma once

#include "document/ejemplar.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <array>
#include <optional>

// The print-options dialog of official copies: a draft, or the copies of
// the declaration the user ticks. Which copies may be chosen depends on the
// form (the first three characters of the model code) and on whether its
// annexes may be printed; a form that can only print a draft offers nothing
// else. Accepting copies shows the altered-copies notice (see
// AvisarAlteracionesImpresion).
class CImpresionDlg : public QDialog
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1060,
        IDC_ACEPTAR = 1,
        IDC_CANCELAR = 2,
        IDC_AVISO_DOBLE_CARA = 60000,
        IDC_BORRADOR = 1490,
        IDC_EJEMPLARES = 1492,
        IDC_GRUPO_EJEMPLARES = 1493,
        IDC_EJ_ADMINISTRACION = 1482,
        IDC_EJ_CARTA_PAGO = 1486,
        IDC_EJ_INTERESADO = 1488,
        IDC_EJ_ENTIDAD = 1444,
        IDC_EJ_ANEXOS = 1725,
        IDC_EJ_430_ADMINISTRACION = 1726,
        IDC_EJ_430_COMPRADOR = 1446,
        IDC_EJ_430_VENDEDOR = 1449,
    };
    // Pixels the dialog gives up when the form has no annex 430.
    static constexpr int kAlto430 = 55;

    // `sModelo` the document's model code; `bAnexos` whether annex copies
    // may be chosen; `bBorrador` whether only a draft can be printed;
    // `bVistaPrevia` whether the job is a print preview; `bImpresora`
    // whether it goes to a printer (false: a PDF file).
    CImpresionDlg(const QString& sModelo, bool bAnexos, bool bBorrador, bool bVistaPrevia, bool bImpresora,
                  QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal() { return exec(); }

    // After IDOK: the draft choice and the copies asked for, in print order.
    bool GetBorrador() const { return m_bBorrador; }
    const QList<Ejemplar>& GetEjemplares() const { return m_aEjemplares; }

    void accept() override;
    void reject() override;

protected:
    // Moves a child control up by `dy` pixels, keeping its size.
    static void MoverVentanaArriba(QWidget& control, int dy);

private:
    enum : int { kNumCasillas = 8 };

    void OnInitDialog(bool bBorrador, bool bVistaPrevia, bool bImpresora);
    // Enables the copy boxes the form allows while copies are chosen, and
    // ticks every enabled one.
    void OnRadioClicked();
    bool Habilitada(int nId) const;
    QList<Ejemplar> EjemplaresDe(int nId) const;
    bool EsFormulario(std::initializer_list<const char*> formularios) const;

    QLabel m_avisoDobleCara;
    QRadioButton m_radBorrador;
    QRadioButton m_radEjemplares;
    QGroupBox m_grupoEjemplares;
    // The copy boxes from top to bottom.
    std::array<QCheckBox, kNumCasillas> m_aCasillas;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;

    QString m_sFormulario;
    bool m_bAnexos;
    bool m_bBorrador = false;
    QList<Ejemplar> m_aEjemplares;
};

// What the user chose for a print job of official copies.
struct COpcionesImpresion
{
    bool bBorrador = false;
    QList<Ejemplar> aEjemplares;
};

// Runs the print-options dialog (arguments as for CImpresionDlg); no value
// when the user cancels. An empty copy list means there is nothing to print.
std::optional<COpcionesImpresion> ElegirOpcionesImpresion(const QString& sModelo, bool bAnexos, bool bBorrador,
                                                          bool bVistaPrevia, bool bImpresora,
                                                          QWidget* parent = nullptr);
