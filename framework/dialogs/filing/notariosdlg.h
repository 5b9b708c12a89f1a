#pragma once

#include "dialogs/filing/dialogomodal.h"
#include "foundation/textos.h"
#include "view/listas/listagrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

class CTesalDoc;

enum : int {
    IDS_NOTARIOS_DEMASIADOS = 1105,
    IDS_NOTARIOS_NINGUNO = 1106,
    IDS_NOTARIOS_SIN_APELLIDOS = 1281,
    IDS_NOTARIOS_SIN_CARGAR = 1313,
};

// "Notario o Fedatario": the user finds the notary who authorised the deed
// by the surnames (from their start) and, optionally, the name (anywhere),
// and picks one row; accents, letter case and a hyphen against a blank make
// no difference, and every typed character stands for itself. The notaries
// are the code-list rows of concept "NOT": the code, and the surnames and
// name joined by "#". The same object looks a notary up by code without a
// window (BuscarNotario).
class CNotariosDlg : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1069,
        IDC_NOMBRE = 1772,
        IDC_APELLIDOS = 1554,
        IDC_CODIGO = 1557,
        IDC_BUSCAR = 1402,
        IDC_GRID = 1553,
        IDC_NUEVO = 1555,
        IDC_OBLIGATORIO = 1578,
        IDC_AVISO_ESCRITURA = 1882,
        IDC_ACEPTAR = 1,
        IDC_CANCELAR = 2,
    };

    // The model only decides the legend, shown for "650" alone.
    CNotariosDlg(const QString& sFiltroNombre, const QString& sFiltroApellidos, const QString& sFiltroCodigo,
                 const QString& sModelo, QWidget* parent = nullptr);
    ~CNotariosDlg() override;

    void SetFiltroNombre(const QString& sFiltro) { m_strFiltroNombre = sFiltro; }
    void SetFiltroApellidos(const QString& sFiltro) { m_strFiltroApellidos = sFiltro; }
    void SetFiltroCodigo(const QString& sFiltro) { m_strFiltroCodigo = sFiltro; }
    QString GetFiltroNombre() const { return m_strFiltroNombre; }
    QString GetFiltroApellidos() const { return m_strFiltroApellidos; }
    QString GetFiltroCodigo() const { return m_strFiltroCodigo; }

    // The chosen notary.
    QString GetCodNotario() const { return m_strCodNotario; }
    void GetNotario(QString& sApellidos, QString& sNombre) const;
    QString GetNotario() const { return m_strApeNotario; }
    bool GetNuevo() const { return m_bNuevo; }
    void SetNomNotario(const QString& sNombre) { m_strNomNotario = sNombre; }
    void SetApeNotario(const QString& sApellidos) { m_strApeNotario = sApellidos; }
    void SetCodNotario(const QString& sCodigo) { m_strCodNotario = sCodigo; }

    // Makes the notary of that code (and of the name and surnames last in
    // the edits) the chosen one: the text before the first "#" the
    // surnames, the rest the name. False when there is none, or the code
    // list cannot be read (shown); the chosen notary then stays.
    bool BuscarNotario(const QString& sCodigo);

    // "Aceptar": the edits become the filters, the grid's row the notary.
    void accept() override;

protected:
    void OnShowWindow() override;
    // Enter searches from the criteria and accepts from the grid: the
    // default button follows the focus.
    bool eventFilter(QObject* pObjeto, QEvent* e) override;

private:
    struct CFilaNotario
    {
        QString sCodigo;
        QString sValor;
    };

    void OnBuscar();
    void OnNuevo();
    // Fills the grid from the edits; messages only when interactive.
    void RellenarGrid(bool bInteractivo);
    void ConfigurarGrid();
    void RevisarEstadoBotones();
    void LeerVentana();
    void EscribirVentana();
    // The matching notaries in order, at most `nMaximo`; `pHayFilas` tells
    // whether the code list gave any notary at all to compare. Throws
    // CDaoException.
    QList<CFilaNotario> Consultar(int nMaximo, bool* pHayFilas = nullptr) const;

    QString m_strFiltroNombre;
    QString m_strFiltroApellidos;
    QString m_strFiltroCodigo;
    // The edits' values, as last read or written.
    QString m_strNombre;
    QString m_strApellidos;
    QString m_strCodigo;
    QString m_strNomNotario;
    QString m_strApeNotario;
    QString m_strCodNotario;
    bool m_bNuevo = false;
    QString m_strModelo;
    int m_nMaxNotarios;
    // Splits the stored text at the field separator.
    std::unique_ptr<CTesalDoc> m_pDoc;

    QGroupBox m_marco;
    QLabel m_lblNombre;
    QLineEdit m_editNombre;
    QLabel m_lblApellidos;
    QLineEdit m_editApellidos;
    QLabel m_lblObligatorio;
    QLabel m_lblAviso;
    QPushButton m_btnBuscar;
    CListaGrid m_grid;
    QLineEdit m_editCodigo;
    QPushButton m_btnNuevo;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;
};
