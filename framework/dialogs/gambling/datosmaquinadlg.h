#pragma once

#include "dialogs/gambling/dialogomaquina.h"
#include "view/controles/botonscroll.h"
#include "view/controles/editnumber.h"
#include "view/controles/fecha.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// "Datos de la Máquina" (template 1058): adds a gambling machine of a
// taxpayer of the participants book, shows one or changes one. The machine
// is a FUMAQUINA row located by its key (taxpayer, serial number, type and
// authorisation day). On Aceptar the row is written at once and the dialog
// ends with IDOK; nothing else is handed back.
//
// Authorisation numbers are unique over the table. A change is saved only
// when the row still carries the time stamp read when the dialog opened:
// the check renews the stamp in the same statement, so of two users changing
// one machine only the first saves. Every value compared with a column goes
// to the database as a bound value.
class CDatosMaquinaDlg : public CDialogoMaquina
{
    Q_OBJECT

public:
    enum Modos { MODO_ALTA = 0, MODO_CONSULTA = 1, MODO_MODIFICACION = 2 };

    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1058,
        IDC_NIF_SP = 1442,
        IDC_SEL_INTERV = 1559,
        IDC_NUMFABSE = 1451,
        IDC_FECHA = 1453,
        IDC_PRECIO = 1429,
        IDC_JUGADORES = 1432,
        IDC_LUGAR = 1436,
        IDC_NIF_TIT = 1438,
        IDC_TITULAR = 1440,
        IDC_ACEPTAR = 1405,
        IDC_CANCELAR = 1406,
    };

    // `bElegirSP`: the taxpayer may be chosen or changed here. The key
    // (`sCodInterv` to `fecAutSo`, of which only the day counts) names the
    // machine to show or change; for a new machine `sCodInterv` is the
    // taxpayer's code or empty, and the rest is not used.
    CDatosMaquinaDlg(bool bElegirSP, Modos modo, const QString& sCodInterv, const QString& sNumFabSe,
                     const QString& sTipoMaqu, const QDateTime& fecAutSo, QWidget* parent = nullptr);
    ~CDatosMaquinaDlg() override;

protected:
    void OnInitDialog() override;
    void reject() override { OnCancel(); }
    bool eventFilter(QObject* objeto, QEvent* e) override;

    void DoDataExchange(bool bGuardar);
    void OnCancel();
    void OnBtnCancel();
    void OnBtnOk();
    void OnChangeObligatorio();
    void OnSelchangeTipomaq();
    void OnKillfocusNifSP();
    void OnKillfocusNifTit();
    void OnDatetimechangeSolicitud();
    void OnSelIntervClick();

    bool ValidarDatos();
    bool ValidarNumAutor();
    void ComprobarNifRepe();
    void ObtenerPrecioPartida();
    void HabilitarNumJugadores();
    void Ventana_a_BD();
    void BD_a_Ventana();

    // The controls, for the dialog's own code and its tests.
    QLineEdit m_edtNifSP;
    CScrollBitmapButton m_btnSelInterv;
    QLineEdit m_edtNombre;
    QLineEdit m_edtNumAutor;
    QLineEdit m_edtNumFabSe;
    CDateTimeOptCtrl m_fecha;
    CEditDecNumber m_edtPrecio;
    CEditNumber m_edtJugadores;
    QLineEdit m_edtLugar;
    QLineEdit m_edtNifTit;
    QLineEdit m_edtTitular;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;

private:
    QDateTime GetTimeStamp();
    bool PuedoActualizarTimeStamp();

    // The selection of one address-book entry by NIF, after the NIF was
    // remembered: taken or cleared; answers whether more than one entry
    // was listed.
    bool SeleccionarPorNif();
    // The entry chosen for the NIF shown; without a name it is refused.
    void TomarSujetoPasivo(const QString& sNombre, const QString& sCodigo);
    void LimpiarSujetoPasivo();
    bool FocoEnCancelar() const;
    bool TipoElegido(const char* pszCodigo) const;

    Modos m_nModo;
    bool m_bElegirSP;
    QString m_strCodInterv;
    QString m_strUltimoNif;
    QDateTime m_timeStamp;
    bool m_bCerrando = false;
    // Set while the program shows the fields, so that no change handler runs.
    bool m_bMostrando = false;
    // Set while the user types into the taxpayer NIF.
    bool m_bTecleandoNif = false;
    // The row's authorisation number as read.
    QString m_strNumAutorLeido;

    // The field values (DoDataExchange moves them to and from the controls).
    QString m_strNifSP;
    QString m_strNombre;
    QString m_strNumAutor;
    QString m_strNumFabSe;
    QString m_strPrecio;
    QString m_strJugadores;
    QString m_strLugar;
    QString m_strNifTit;
    QString m_strTitular;

    QLabel m_lblNifSP, m_lblNombre, m_lblNumAutor, m_lblNumFabSe, m_lblFecha, m_lblTipo, m_lblPrecio,
        m_lblJugadores, m_lblLugar, m_lblNifTit, m_lblTitular, m_lblProvincia, m_lblEstado, m_lblObligatorio;
};
