#pragma once

#include "dialogs/gambling/dialogomaquina.h"
#include "view/controles/botonscroll.h"
#include "view/controles/fecha.h"
#include "view/listas/multirowselgrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QVariantList>

class CMaquinaSet;
class CParamSisSet;
class QCloseEvent;

// "Alta y Seguimiento de Máquinas" (template 1056): searches the gambling
// machines (FUMAQUINA) by taxpayer, authorisation number, state, type,
// province and a range of authorisation days; lists up to the row limit
// (system parameter "MMQNMaxMaq", 50 by default) in a grid; adds, consults,
// changes and deletes them through the machine data dialog; and writes
// every machine that matches to a tab-separated listing in Windows-1252.
//
// Opened for one taxpayer (a participant code), "Cumplimentar Modelo" ends
// it with IDOK and m_aMaquinas holds exactly the chosen machines, in grid
// order. Every other ending is IDCANCEL. The machines added, changed or
// deleted are written already, however it ends. Every entered value reaches
// the database as a bound value.
class CMtoMaquinasDlg : public CDialogoMaquina
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1056,
        IDC_NIF = 1426,
        IDC_SEL_INTERV = 1560,
        IDC_FECHA_DESDE = 1400,
        IDC_FECHA_HASTA = 1401,
        IDC_BUSCAR = 1010,
        IDC_LISTADO = 1157,
        IDC_SELTODAS = 1450,
        IDC_REJILLA = 1435,
        IDC_CUMPLIMENTAR = 1014,
        IDC_ALTA = 1013,
        IDC_ELIMINAR = 1012,
        IDC_MODIFICAR = 1011,
        IDC_CONSULTAR = 1009,
    };

    // Grid columns.
    enum : int { COL_NUMAUTOR, COL_FECHA, COL_NUMFABSE, COL_TIPO, COL_PROVINCIA, COL_ESTADO, COL_INTERV, NUM_COLUMNAS };

    // `bMultiSel`: several machines may be chosen; `sCodInterv`: the
    // taxpayer whose machines are searched, empty for a free search;
    // `bEditable`: machines may be added, changed, deleted and handed back.
    explicit CMtoMaquinasDlg(bool bMultiSel = true, const QString& sCodInterv = QString(), bool bEditable = true,
                             QWidget* parent = nullptr);
    ~CMtoMaquinasDlg() override;

    // The machines of the grid's rows (position p in row p); after IDOK the
    // machines handed back.
    QList<stMaquina> m_aMaquinas;

protected:
    void OnInitDialog() override;
    void reject() override { OnCancel(); }
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

    // The file the listing goes to, proposed as `sPropuesta`; empty when
    // the user cancels.
    virtual QString ElegirFicheroListado(const QString& sPropuesta);

    void DoDataExchange(bool bGuardar);
    void OnCancel();
    void OnAltaClicked();
    void OnConsultaClicked();
    void OnBuscar();
    void OnModifClicked();
    void OnBajaClicked();
    void OnSeltodasClicked();
    void OnChangeNif();
    void OnKillfocusNif();
    void OnChangeNumAut();
    void OnCumplimentarModelo();
    void OnSelIntervClick();
    void OnListarMaquinas();
    void OnSelChangeGrid();
    void OnDblClickGrid();

    void InicializarRejilla();
    void RevisarEstadoBotones();
    void RevisarEstadoBotonBuscar();
    void RellenarGrid(bool bMensajes);
    // The search statement of the criteria shown; their values go to `parametros`.
    QString GenerarConsulta(QVariantList& parametros);
    bool ValidarMaquinaAutorizacion();
    void ComprobarNifRepe();

    QGroupBox m_marcoCriterios;
    QLineEdit m_edtNif;
    CScrollBitmapButton m_btnSelInterv;
    QLineEdit m_edtNombre;
    QLineEdit m_edtNumAutor;
    CDateTimeOptCtrl m_fechaDesde;
    CDateTimeOptCtrl m_fechaHasta;
    QPushButton m_btnBuscar;
    QPushButton m_btnListado;
    QCheckBox m_chkSelTodas;
    CMultiRowSelGrid m_rejilla;
    QPushButton m_btnCumplimentar;
    QPushButton m_btnAlta;
    QPushButton m_btnEliminar;
    QPushButton m_btnModificar;
    QPushButton m_btnConsultar;

private:
    // Opens `rs` on the machines of the criteria shown, in the search's order.
    void AbrirBusqueda(CMaquinaSet& rs);
    bool ExisteMaquina(const QString& sCodInterv, const QString& sNumFabSe, const QString& sTipoMaqu,
                       const QDateTime& fecha);
    // The key of the machine in the first selected row.
    void ClaveSeleccionada(QString& sCodInterv, QString& sNumFabSe, QString& sTipoMaqu, QDateTime& fecha) const;
    // Consults or changes the selected machine, then searches again.
    void AbrirSeleccionada(int nModo);
    // The taxpayer selection by the NIF shown; false when cancelled. Sets
    // `bVarios` when the user had a choice.
    bool SeleccionarPorNif(bool& bVarios);
    void VaciarSujetoPasivo();
    QString Celda(int nFila, int nColumna) const;
    void PonerCelda(int nFila, int nColumna, const QString& sTexto);
    void EscribirFila(int nFila, const stMaquina& maquina);

    bool m_bMultiSel;
    QString m_strCodInterv;
    bool m_bEditable;
    QString m_strUltimoNif;
    bool m_bCerrando = false;
    bool m_bOcupado = false;
    int m_nMaxMaquinas;
    std::unique_ptr<CParamSisSet> m_pParamSisSet;

    QString m_strNif;
    QString m_strNombre;
    QString m_strNumAutor;

    QLabel m_lblNif, m_lblNombre, m_lblNumAutor, m_lblEstado, m_lblTipo, m_lblFecha, m_lblFechaA, m_lblProvincia;
};
