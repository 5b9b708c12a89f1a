#pragma once

#include "database/juegosets.h"
#include "dialogs/filing/dialogomodal.h"
#include "view/controles/botonscroll.h"
#include "view/controles/editnumber.h"
#include "view/listas/listagrid.h"

#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class CTesalDoc;
class QCloseEvent;
class QEvent;

// "Establecimientos" (template 1255): the establishments book (rows of
// FUESTABLECIMIENTOS without a declaration code) and the establishment of one
// gambling-tax declaration, in two grids, with a form to add, consult,
// modify and delete them and to take a book establishment into the
// declaration. A book row and a declaration row are the same establishment
// when they share the local type and number (CDTIPO, DENUMLOCAL); each row
// has a code of its own.
//
// The caller runs it modally; after IDOK (Continuar or the close box)
// m_strCodEstabl and m_strNombreEstabl name the book row that was picked,
// and stay empty when none was. Every change is written when the user
// accepts it: nothing is left for the caller to save.
//
// Every value compared with a column is a bound value. A database error is
// shown to the user and the operation goes on with what it has; only a lost
// connection leaves it. Modifications are guarded by the row's FETIMESTAMP:
// a row another user changed since it was opened is not written.
class CMtoEstablecimientosDlg : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1255,
        IDC_REJILLA_BD = 1480,
        IDC_REJILLA_DECL = 1478,
        IDC_ALTA = 1413,
        IDC_BAJA = 1414,
        IDC_MODIFICAR = 1416,
        IDC_CONSULTAR = 1427,
        IDC_INCLUIR = 1430,
        IDC_RETIRAR = 1447,
        IDC_TIPO_LOCAL = 1419,
        IDC_COD_TIPO = 1769,
        IDC_NUM_LOCAL = 1595,
        IDC_NOMBRE = 1770,
        IDC_SIGLAS = 1417,
        IDC_NOMBRE_VIA = 1411,
        IDC_NUMERO = 1412,
        IDC_ESCALERA = 1421,
        IDC_PISO = 1422,
        IDC_PUERTA = 1424,
        IDC_TELEFONO = 1506,
        IDC_PROVINCIA = 1415,
        IDC_MUNICIPIO = 1407,
        IDC_CODPOSTAL = 1409,
        IDC_CORREOS = 1579,
        IDC_ACEPTAR = 1405,
        IDC_CANCELAR = 1406,
        IDC_CERRAR = 1454,
    };

    // Numbered texts of the window.
    enum : int {
        IDS_CP_CINCO_CARACTERES = 1039,
        IDS_TELEFONO_NUEVE_DIGITOS = 1123,
        IDS_CP_ERRONEO = 1280,
        IDS_ELIMINADO_POR_OTRO = 1257,
        IDS_SOLO_TIPO_LOCAL = 1258,
        IDS_BAJA_DE_DECLARACION = 1259,
        IDS_BAJA_TAMBIEN_DE_BD = 1260,
        IDS_ELIMINADO_PARTICIPA = 1261,
        IDS_EXISTE_EN_BD_INCLUIR = 1262,
        IDS_PARTICIPA_EN_DECLARACION = 1263,
        IDS_EXISTE_EN_BD_CANCELADA = 1264,
        IDS_GUARDAR_EN_BD = 1265,
        IDS_YA_HAY_EN_DECLARACION = 1266,
        IDS_PARTICIPA_EN_DECLARACIONES = 1268,
        IDS_ACTUALIZAR_EN_BD = 1269,
        IDS_MODIFICADO_POR_OTRO = 1271,
        IDS_TIP_CORREOS = 57207,
    };

    // Edit modes of the window; the time-stamp guard acts in 5 and 6 only.
    enum : int {
        MODO_REPOSO = 0,
        MODO_CONSULTA_BD = 1,
        MODO_CONSULTA_DECL = 2,
        MODO_ALTA_BD = 3,
        MODO_ALTA_DECL = 4,
        MODO_MODIFICACION_BD = 5,
        MODO_MODIFICACION_DECL = 6,
    };

    // `sModelo` is the gambling form's model key ("043A1"); only its first
    // three characters count. With an empty `sCodDeclar` the window works on
    // the book alone. Not editable, it only lets the rows be consulted.
    CMtoEstablecimientosDlg(bool bEditable, const QString& sModelo, const QString& sCodDeclar);
    ~CMtoEstablecimientosDlg() override;

    // IDCANCEL at once, showing nothing, when the table could not be opened
    // (the error was shown when the window was built).
    int DoModal();

    // The book row picked when the user left with IDOK.
    QString m_strCodEstabl;
    QString m_strNombreEstabl;

    // ---- The window's steps

    void OnInitDialog() override;
    void RevisarEstadoBotones();
    void CargarDatosCombos();
    void InicializarRejillas();
    void RellenarListaBD();
    void RellenarListaDecl();
    bool HaySeleccionEnGridBD() const;
    bool HaySeleccionEnGridDecl() const;
    void HabilitarCamposDatos(bool bHabilitar);
    // False, after the message, when a declaration row has a street number
    // that is neither "S/N" nor digits.
    bool ValidarEstablecimientos();
    void LimpiarEstablecimiento();
    // The recordset's current row into the form.
    void BD_a_Ventana();
    bool ValidarDatos();
    static bool EsNumero(const QString& sTexto);

    // ---- Lookups: the code of the first row found, empty when there is
    // none; the row found is left current in the recordset.

    QString LocalizarEstablecimiento(const QString& sCodigo);
    QString LocalizarEstablecimientoBD(const QString& sTipo, const QString& sNumero);
    QString LocalizarEstablecimientoCualquierDecl(const QString& sTipo, const QString& sNumero);
    QString LocalizarEstablecimientoDecl(const QString& sTipo, const QString& sNumero);
    bool HayEstablecimientoEnDeclaracion();

    // ---- Changes to the table

    // The form as a new establishment (modes 3 and 4). False when the
    // database refused the write of the form, which the window then keeps.
    bool Alta();
    // The form over the row opened for modification (modes 5 and 6), after
    // the time-stamp guard.
    void Modif();
    // Deletes the row the recordset stands on: a declaration row or a book
    // row, with the questions and notices each one takes.
    void Baja(bool bEnDeclaracion);

    // A new book row from the form; whether it was stored.
    bool InsertarEstablecimientoVentanaBD();
    // Rewrites the row of that code from the form.
    void ActualizarEstablecimientoVentanaBD(const QString& sCodigo);
    // A new declaration row from the form or from the copy record; a code
    // another user took meanwhile is drawn again, up to 10 times. Whether
    // it was stored.
    bool InsertarEstablecimientoDecl(bool bDesdeVentana);
    bool InsertarEstablecimientoVentanaDecl() { return InsertarEstablecimientoDecl(true); }
    void InsertarEstablecimientoCopiaDecl() { InsertarEstablecimientoDecl(false); }
    // The pending row from the form; the row keeps its code and declaration.
    void Ventana_a_BD();
    // The copy record's non-empty values into the pending row, and the
    // current row's values into the copy record.
    void Copia_a_BD();
    void BD_a_Copia();
    // The next free code: one above the greatest code of the table, nine
    // digits; none after a database error (which is shown).
    QString GetCodigoEstabl();
    void EliminarRegistroActual();
    // Deletes the declaration's rows of that local type and number.
    void EliminarEstablecimientoDecl(const QString& sTipo, const QString& sNumero);

    void accept() override {}

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    void OnBtnAlta();
    void OnBtnBaja();
    void OnBtnModif();
    void OnBtnCons();
    void OnBtnOk();
    void OnBtnCancel();
    void OnBtnCerrar();
    void OnBtnIncluir();
    void OnBtnRetirar();
    void OnBtnCor();
    void OnChangeObligatorios();
    void OnSelchangeTipoLocal();
    void OnKillfocusNumlocal2();
    void OnKillfocusNum();
    void OnSelChangeGridBD();
    void OnSelChangeGridDecl();

    // Exchanges the field texts with the controls: from the controls with
    // `bLeerVentana`, to them otherwise.
    void DoDataExchange(bool bLeerVentana);

    int m_nModoEdicion = MODO_REPOSO;

private:
    // Reads the recordset again with FETIMESTAMP of its current row: an
    // invalid date for a null stamp, the zero date without a row or after a
    // failure.
    QDateTime GetTimeStamp();
    // In modes 5 and 6: moves the stamp of the current row forward, only
    // while it still is the one read when the row was opened. True in any
    // other mode.
    bool PuedoActualizarTimeStamp();

    // Whether the form's model takes a declaration establishment of that
    // local type; the user is told when it does not.
    bool PermiteTipoLocal(const QString& sTipo) const;

    // Sets the filter of the recordset (its sort stays) and reads it again;
    // without a row every column reads as empty. Throws CDaoException.
    void Filtrar(const QString& sFiltro, const QVariantList& parametros);
    // Filtrar with the error shown; the code of the current row.
    QString Localizar(const QString& sFiltro, const QVariantList& parametros);
    bool HayFilaActual() const;
    // Stores the pending row with a fresh stamp; throws CDaoException.
    void GuardarFila();

    // Window pieces.
    void Colocar();
    void Conectar();
    void TerminarAccion();
    void AbrirSeleccion(int nModoBD, int nModoDecl);
    QString CodigoSeleccionado() const;
    // The edits whose leaving is checked, through eventFilter.
    std::array<QLineEdit*, 2> EditsComprobados();
    QWidget* Control(int nId) const;
    void Enfocar(QLineEdit& edit);
    // The code of the name a list shows, through its code lists.
    static QString CodigoElegido(const QComboBox& combo, const QStringList& aNombres, const QStringList& aCodigos);
    // Shows the name of that code, or no choice.
    static void ElegirCodigo(QComboBox& combo, const QString& sCodigo, const QStringList& aCodigos,
                             const QStringList& aNombres);
    bool FormularioCompleto() const;

    bool m_bEditable;
    QString m_sCodModelo;
    QString m_sCodDeclar;
    CDaoDatabase* m_pDB;
    std::unique_ptr<CEstablecimientoSet> m_pSet;
    // A plain document for the province, municipality and street-type lists.
    std::unique_ptr<CTesalDoc> m_pDocumento;
    QStringList m_aCodTiposLocal;
    QStringList m_aNomTiposLocal;
    // Codes of the grids' rows, in grid order.
    QStringList m_aCodigosBD;
    QStringList m_aCodigosDecl;
    // A book row being taken into the declaration: CDPROVIN, CDMUNICI,
    // CDSIGLAS, DENUMLOCAL, CDTIPO, DENOMBRE, DECODPOS, DENOMVIA, DENUMERO,
    // DEESCALE, DEPISO, DEPUERTA and DETLF.
    static constexpr size_t kColumnasCopia = 13;
    std::array<QString, kColumnasCopia> m_aCopia;
    static const std::array<QString CEstablecimientoSet::*, kColumnasCopia>& ColumnasCopia();
    // FETIMESTAMP as read when a row was opened for modification, or as this
    // window last wrote it; invalid for a null stamp.
    QDateTime m_TimeStamp;
    // The row opened for modification.
    QString m_sCodigoAbierto;

    // The field texts.
    QString m_strNombre;
    QString m_strCodTipo;
    QString m_strNumLocal;
    QString m_strCodPostal;
    QString m_strEscalera;
    QString m_strNumero;
    QString m_strPiso;
    QString m_strPuerta;
    QString m_strTelefono;
    QString m_strNombreVia;

    // Controls of template 1255.
    QLabel m_lblBD;
    QLabel m_lblDecl;
    CListaGrid m_rejillaBD;
    CListaGrid m_rejillaDecl;
    QPushButton m_btnAlta;
    QPushButton m_btnBaja;
    QPushButton m_btnModificar;
    QPushButton m_btnConsultar;
    QPushButton m_btnIncluir;
    QPushButton m_btnRetirar;
    QGroupBox m_marcoDatos;
    QLabel m_lblTipoLocal;
    QComboBox m_cmbTipoLocal;
    QLabel m_lblNumLocal;
    QLineEdit m_edtCodTipo;
    CEditNumber m_edtNumLocal;
    QLabel m_lblNombre;
    QLineEdit m_edtNombre;
    QLabel m_lblSiglas;
    QComboBox m_cmbSiglas;
    QLabel m_lblNombreVia;
    QLineEdit m_edtNombreVia;
    QLabel m_lblNumero;
    QLineEdit m_edtNumero;
    QLabel m_lblEscalera;
    QLineEdit m_edtEscalera;
    QLabel m_lblPiso;
    QLineEdit m_edtPiso;
    QLabel m_lblPuerta;
    QLineEdit m_edtPuerta;
    QLabel m_lblTelefono;
    CEditNumber m_edtTelefono;
    QLabel m_lblProvincia;
    QComboBox m_cmbProvincia;
    QLabel m_lblMunicipio;
    QComboBox m_cmbMunicipio;
    QLabel m_lblCodPostal;
    CEditNumber m_edtCodPostal;
    CScrollBitmapButton m_btnCorreos;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;
    QLabel m_lblAtencion;
    QPushButton m_btnCerrar;
};
