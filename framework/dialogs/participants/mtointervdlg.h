#pragma once

#include "database/participantesdeclaracion.h"
#include "dialogs/books/mtolibrodlg.h"
#include "dialogs/participants/nifduplicadodlg.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <span>

class CIntervieneComoDlg;

// The participants of a declaration and the participants book (PAINTERVIN).
// Shown modally it is the window "Datos de Identificación" (template 1051):
// the book and the declaration's participants in two grids, and a form to
// add, consult, modify and delete them. It works on the declaration's
// participants through a CParticipantesDeclaracion of its own, whose lookups,
// deletions and copies it offers as well; code that shows nothing uses one by
// itself.
//
// Every value compared with a column goes to the database as a bound value.
// A database error inside an operation is shown to the user and the
// operation gives its failure value (empty text, false, 0); only a lost
// connection leaves it. The rows of one participant in a declaration (its
// old rows when it is saved again, and the spouses' kinship its role dialog
// derived) are written in one transaction: all of them or none.
class CMtoIntervDlg : public CMtoLibroDlg
{
    Q_OBJECT

public:
    // Numbers of the dialog and of its own controls, also their object names.
    static constexpr int IDD = 1051;
    static constexpr int IDC_NIF = 1426;
    static constexpr int IDC_RAZON = 1593;
    static constexpr int IDC_APELLIDO1 = 1590;
    static constexpr int IDC_APELLIDO2 = 1591;
    static constexpr int IDC_NOMBRE = 1592;
    static constexpr int IDC_PARTICIP = 1433;
    static constexpr int IDC_PRESENTADOR = 1583;
    static constexpr int IDC_NOMBRE_BD = 1404;

    // Numbered texts of the participants object.
    enum : int {
        IDS_SUJETO_PASIVO_ANEXOS_MODIFICAR = 1276,
        IDS_SUMA_COEF_SUJETOS_PASIVOS = 1038,
        IDS_SUMA_COEF_TRANSMITENTES = 1052,
        IDS_TIPO_COEF_SUJETOS_PASIVOS = 1087,
        IDS_TIPO_COEF_TRANSMITENTES = 1089,
        IDS_NO_PERSONA_FISICA = 1270,
        IDS_DOMICILIO_VARDEL = 1158,
        IDS_NO_EMPRESA = 1168,
        IDS_GANANCIALES_A_GANANCIALES = 1275,
        IDS_GRADO_GANANCIALES = 1223,
        IDS_EMPRESA_CON_CONYUGE = 1231,
        IDS_NIF_NO_VALIDO = 1037,
        IDS_DECLARACION_COMPLETA = 1090,
        IDS_SIN_TIPO_INTERVENCION = 1033,
        IDS_PARTICULA_NULL = 1289,
        IDS_INTERVINIENTE_NO_VALIDO = 1288,
        IDS_CORREGIR_O_RETIRAR = 1290,
        IDS_ELIMINADO_POR_OTRO = 1128,
        IDS_MODIFICADO_POR_OTRO = 1131,
        IDS_CAMBIAR_PRESENTADOR = 1155,
        IDS_EXISTE_EN_BD_CANCELADA = 1048,
        IDS_EXISTE_EN_BD_INCLUIR = 1049,
        IDS_PARTICIPA_EN_DECLARACION = 1053,
        IDS_GUARDAR_EN_BD = 1032,
        IDS_UN_CONYUGE = 1156,
        IDS_PARTICIPA_EN_DECLARACIONES = 1055,
        IDS_ACTUALIZAR_EN_BD = 1044,
        IDS_BAJA_DE_DECLARACION = 1045,
        IDS_BAJA_TAMBIEN_DE_BD = 1029,
        IDS_ELIMINADO_PARTICIPA = 1047,
        IDS_CENSO_NO_VALIDO = 1311,
        IDS_SIN_MUNICIPIOS = 1312,
    };

    // The participants window over the declaration; its role dialog works
    // on the same declaration. `sModelo` is the model key ("651A2"): its
    // first three characters are the form, its last two the version. Not
    // editable, it only shows the declaration's participants.
    CMtoIntervDlg(bool bEditable, const QString& sModelo, const QString& sCodDeclar, const QDateTime& fechaDevengo);
    // Editable, its role dialog without a declaration; with an empty model
    // key and declaration code, the book chooser of the gambling-machine
    // dialogs.
    explicit CMtoIntervDlg(const QString& sModelo = QString(), const QString& sCodDeclar = QString(),
                           const QDateTime& fechaDevengo = QDateTime::currentDateTime());
    ~CMtoIntervDlg() override;

    // DoModal shows the window, idle with an empty form: IDOK from
    // "Con&tinuar" or the close box (after the declaration's checks),
    // IDCANCEL from Escape.

    // ---- The declaration's participants, those of the window's
    // CParticipantesDeclaracion

    QString LocalizarIntervinienteDecl(const QString& sNif, const QString& sNombre)
    {
        return m_pParticipantes->LocalizarIntervinienteDecl(sNif, sNombre);
    }
    QString LocalizarIntervinienteDecl(const QString& sNif, const QString& sNombre, const QString& sRol)
    {
        return m_pParticipantes->LocalizarIntervinienteDecl(sNif, sNombre, sRol);
    }
    QString LocalizarIntervinientesDecl(const QString& sRol)
    {
        return m_pParticipantes->LocalizarIntervinientesDecl(sRol);
    }
    QString LocalizarIntervinientesDeclFromNombre(const QString& sNombre)
    {
        return m_pParticipantes->LocalizarIntervinientesDeclFromNombre(sNombre);
    }
    QString LocalizarNombreIntervinienteDecl(const QString& sRol)
    {
        return m_pParticipantes->LocalizarNombreIntervinienteDecl(sRol);
    }
    void EliminarIntervinienteDecl(const QString& sNif, const QString& sNombre, const QString& sRol)
    {
        m_pParticipantes->EliminarIntervinienteDecl(sNif, sNombre, sRol);
    }
    bool BorrarIntervinientesDecl() { return m_pParticipantes->BorrarIntervinientesDecl(); }
    bool CopiarRegistros(const QString& sDe, const QString& sA, const QStringList& aNifs, const QStringList& aNombres,
                         const QStringList& aRoles)
    {
        return m_pParticipantes->CopiarRegistros(sDe, sA, aNifs, aNombres, aRoles);
    }

    // The recordset of the window's participants, open from construction
    // on; closed when it could not be opened.
    CIntervSet* m_pIntervSet = nullptr;

    // Gives the first row of the placeholder code "000000000" (imported
    // declarations) a code and a new time stamp and leaves it current;
    // false when there is none or after a failure.
    bool NuevoIntervinienteXSD();

    // ---- Gambling machines of a participant (FUMAQUINA)

    bool ExisteAlgunaMaquina(const QString& sCodigo);
    void EliminarMaquina(const QString& sCodigo);

    // ---- The book entry chosen in the window ("Con&tinuar")

    QString GetNIF() const { return m_sNif; }
    QString GetNombre() const { return m_sNombre; }
    QString GetCodigo() const { return m_sCodigo; }

    // ---- The window's helpers for the form

    // Focuses the first surname for a person, the company name otherwise.
    void Cambio_de_Foco();
    // Looks the NIF typed up in the census and fills the form from the
    // answer. False when nothing was filled: no NIF, an invalid one (the
    // user is told), no record (the form is emptied but for the NIF) or a
    // failed look-up (the user is told the reason; the form is kept).
    bool WebService_GetInformacion();
    // Cuts the text before the first `sSeparador` off the front of `sLinea`
    // (the separator goes with it) and returns it; with no separator, the
    // whole line, which is left empty.
    static QString GetColumna(QString& sLinea, const QString& sSeparador);

    // Whether the participant the recordset stands on is a taxpayer named in
    // an annex of the declaration; the user is told which annexes. With both
    // arguments non-zero any participant is checked (its identity is about
    // to be locked, text 1276), otherwise only a "Sujeto Pasivo" row (its
    // removal is refused, text 1219). An annex that cannot be read counts as
    // naming it.
    int SujetoPasivoEnUso(int nComprobar, int nPreguntar);

protected:
    // ---- Data operations

    // The code a new row takes.
    virtual QString CodigoNuevo();

    // The next participant code; empty after a failure. m_pIntervSet is
    // not moved.
    QString GetCodigoInterv();
    // One above the declaration's highest NUMORDEN, rows without one
    // counting as none; 1 for none; 0 after a failure.
    long ObtSiguienteNumOrden();

    // Reads m_pIntervSet again with its filter: FETIMESTAMP of its current
    // row, an invalid date for a null stamp; the zero date when there is no
    // row or after a failure.
    QDateTime GetTimeStamp();
    // The time-stamp guard of the row current in m_pIntervSet, in modes 5
    // and 6 (true in any other mode, touching nothing): its stamp moves
    // forward, and becomes the remembered one, only while it still is the
    // remembered one. False, without a message, when another user changed
    // or deleted the row or the guard failed.
    bool PuedoActualizarTimeStamp() override;
    // Moves the stamp of the current row forward (past the remembered stamp
    // with `bSiNoCambio`, else past its own) and remembers it; with
    // `bSiNoCambio` only while the row still holds the remembered stamp.
    // Stamps keep their milliseconds, so rows this object writes take their
    // stamp from here. True when the row was stamped. Throws CDaoException.
    bool SellarFilaActual(bool bSiNoCambio);

    // Lookups whose row is left current.
    void LocalizarInterviniente(const QString& sCodigo);
    // In any declaration.
    QString LocalizarIntervinienteCualquierDecl(const QString& sNif, const QString& sNombre);
    // A book row of that NIF other than `sExcluido` (when not empty).
    QString LocalizarIntervinienteBD(const QString& sNif, const QString& sNombre, const QString& sExcluido);
    // The book row of that NIF, as part of a larger write. Throws
    // CDaoException.
    QString BuscarIntervinienteBD(const QString& sNif);

    // The role dialog's roles of this NIF in the declaration, in table order.
    void BD_a_ListaRoles(const QString& sNif, const QString& sNombre);
    // The role dialog's roles held in the declaration by participants other
    // than this NIF; by all of them when the NIF or the name is empty.
    void BD_a_ListaRolesPreexistentes(const QString& sNif, const QString& sNombre);

    void EliminarRegistroActual();

    // ---- The window

    void OnInitDialog() override;
    void OnShowWindow() override;
    // Exchanges the form fields with the controls: from the controls with
    // `bLeerVentana`, to them otherwise.
    void DoDataExchange(bool bLeerVentana) override;
    void HabilitarCamposDatos(bool bHabilitar) override;
    void LimpiarInterviniente();
    void CargarDatosCombos();
    void RellenarListaBD() override;
    void RellenarListaDecl() override;

    void OnSelchangeProvincia();
    void OnKillfocusNif();
    void OnKillfocusRazon();
    void OnKillfocusApellido();
    void OnKillfocusNum();

    void OnBtnAlta();
    void OnBtnBaja();
    void OnBtnModificar();
    void OnBtnConsultar();
    void OnBtnIncluir();
    void OnBtnRetirar();
    void OnBtnParticip();

    // ---- Writing participants

    // The form (and the default presenter) into the pending row.
    void Ventana_a_BD();
    // The current row into the form.
    void BD_a_Ventana();
    // The role dialog's data into the pending row, and back.
    void Dialogo_a_BD();
    void BD_a_Dialogo();
    // The identity and address of the current row into the copy buffer, and
    // the buffer's non-empty values into the pending row.
    void BD_a_Copia();
    void Copia_a_BD();
    // A new book row from the form; false when nothing was written.
    bool InsertarIntervinienteVentanaBD();
    // Its write: a code drawn afresh while the NIF has not come into the
    // book meanwhile, which sets `bYaExiste`. Throws CDaoException.
    void InsertarFilaLibro(bool& bYaExiste);
    // Rewrites the row of that code from the form; false after a failure.
    bool ActualizarIntervinienteVentanaBD(const QString& sCodigo);
    // ActualizarIntervinienteVentanaBD's writes. Throws CDaoException.
    void ReescribirFilaLibro(const QString& sCodigo);
    // One declaration row for each role chosen in the role dialog, from the
    // form or from the copy buffer. False when nothing was written: a second
    // spouse (text 1156, the spouse counter above 1) or a failure.
    bool InsertarIntervinienteDecl(bool bDesdeVentana);
    bool InsertarIntervinienteVentanaDecl() { return InsertarIntervinienteDecl(true); }
    bool InsertarIntervinienteCopiaDecl() { return InsertarIntervinienteDecl(false); }
    // Saves the new participant of the form (modes 3 and 4), the modified
    // one (modes 5 and 6). False when the save did not happen and the form
    // must stay open: a second spouse or a failure.
    bool Alta() override;
    bool Modificar() override;
    // Deletes the participant the recordset stands on, shown in the form.
    void Baja(bool bEnDeclaracion);

    // ---- Checks

    bool ValidarDatos() override;
    bool ValidarIntervinientes();
    bool Validar_Intervinientes_particulas_NULL_Boton_OK();
    bool Validar_Intervinientes_particulas_NULL_Boton_Cerrar();
    static bool Tiene_particula_NULL(const QString& sTexto);

    // ---- The census answer

    // Fills the form from a census answer ("status;count;" and 16 fields a
    // record): one record at once, several through the chooser.
    void MostrarDatosIntervinientes(const QString& sResultado);
    // Regional identity documents: none is treated apart.
    static bool Es_DocIdentif_QX(const QString& sDocumento);

    // The chosen book entry.
    QString m_sNombre;
    QString m_sNif;
    QString m_sCodigo;
    // Spouses counted by the editing flows.
    int m_nNumConyuges = 0;
    QString m_sVersion;
    QDateTime m_dtFechaDevengo;
    int m_nNumSujetosPasivos = 0;
    int m_nNumTransmitentes = 0;
    // Answers of the last census look-up.
    QList<CensoRegistro> m_aCenso;
    std::unique_ptr<CIntervieneComoDlg> m_pIntervieneComo;
    // Identity and address of a book row being taken into the declaration:
    // CDPROVIN, CDMUNICI, CDSIGLAS, DENIF, DENOMBRE, DECODPOS, DENOMVIA,
    // DENUMERO, DEESCALE, DEPISO, DEPUERTA and DETLF.
    static constexpr size_t kColumnasCopia = 12;
    static constexpr size_t kCopiaNif = 3;
    static constexpr size_t kCopiaNombre = 4;
    std::array<QString, kColumnasCopia> m_aCopia;
    // The taxpayer opened for modification is named in annexes: its
    // identity stays as it is.
    bool m_bBloqueoAnexos = false;

    // The form fields of the participant itself; the address is m_domicilio's.
    QString m_strNif;
    QString m_strNombreBD; // stored form
    QString m_strRazon;
    QString m_strApellido1;
    QString m_strApellido2;
    QString m_strNombre;
    int m_nSiglas = -1;
    int m_nProvincia = -1;
    int m_nMunicipio = -1;
    bool m_bPresentador = false;

private:
    // The declaration's participants as the window reads and writes them;
    // the rows it adds take their codes from the window (CodigoNuevo).
    class CParticipantes : public CParticipantesDeclaracion
    {
    public:
        CParticipantes(CMtoIntervDlg& ventana, CDaoDatabase* pDB, const QString& sCodDeclar);

        using CParticipantesDeclaracion::BorrarFilasDecl;
        using CParticipantesDeclaracion::EliminarFilaActual;
        using CParticipantesDeclaracion::Filtrar;
        using CParticipantesDeclaracion::HayFilaActual;
        using CParticipantesDeclaracion::Localizar;
        using CParticipantesDeclaracion::MostrarErrorBaja;
        using CParticipantesDeclaracion::VaciarSinFila;
        // The table's own rule for a new code.
        QString CodigoDeLaTabla() { return CParticipantesDeclaracion::CodigoNuevo(); }

    protected:
        QString CodigoNuevo() override { return m_ventana.CodigoNuevo(); }

    private:
        CMtoIntervDlg& m_ventana;
    };

    CMtoIntervDlg(bool bEditable, const QString& sModelo, const QString& sCodDeclar, const QDateTime& fechaDevengo,
                  const QString& sDeclaracionRoles);

    // The roles of the declaration's rows under `sCondicion`.
    QStringList RolesDonde(const QString& sCondicion, const QVariantList& parametros);
    // ObtSiguienteNumOrden for a row being added to m_pIntervSet, which
    // cannot be read again meanwhile. Throws CDaoException.
    long SiguienteNumOrden();
    // Stamps the row of that code past `anterior` (and past the remembered
    // stamp), only while it holds `anterior` with `bSiNoCambio`; remembers
    // the stamp. True when the row was stamped. Throws CDaoException.
    bool Sellar(const QString& sCodigo, const QDateTime& anterior, bool bSiNoCambio);

    // Adds one row to m_pIntervSet, `rellenar` filling it with a code drawn
    // afresh at every attempt, and stamps it. A duplicate code is tried
    // again up to 10 times, while `reintentar` (when given) allows it; the
    // first attempt takes `sCodigoAnterior` when given. Throws CDaoException.
    void InsertarFila(const std::function<void(const QString& sCodigo)>& rellenar,
                      const std::function<bool()>& reintentar = {}, const QString& sCodigoAnterior = {});
    // In one transaction: the NIF's rows of the declaration go (when the NIF
    // is not empty), a row for each chosen role comes, and the spouses'
    // kinship the role dialog derived is written; then `despues`, which
    // may throw CDaoException. False when nothing was written (a second
    // spouse, or a failure, which was shown).
    bool SustituirEnDeclaracion(const QString& sNifAnterior, bool bDesdeVentana,
                                const std::function<void()>& despues = {});
    // SustituirEnDeclaracion's writes; false at a second spouse. Throws
    // CDaoException.
    bool EscribirEnDeclaracion(const QString& sNifAnterior, const QStringList& aRoles, bool bDesdeVentana);
    // Whether the participant in those roles, with the kinship the role
    // dialog gives, would be a spouse beside `nConyuges` others.
    bool SeriaSegundoConyuge(const QStringList& aRoles, int nConyuges) const;
    // The declaration's rows of a spouse that counts as one ("CO" in any
    // role but presenter and representative), but those of `sNifExcluido`;
    // `pNifUltimo` gets the NIF of the last one. Throws CDaoException.
    int ContarConyuges(const QString& sNifExcluido, QString* pNifUltimo = nullptr);
    // The form's stored name: the three name fields joined for a person,
    // the company name otherwise.
    QString NombreDelFormulario() const;
    bool EsPersona(const QString& sNif) const;
    // Whether the form holds what a participant needs (the asterisks).
    bool FormularioCompleto() const;

    // The address fields of the form, each with its census field.
    struct CCampoCenso
    {
        QString CCamposDomicilio::*campo;
        QString CensoRegistro::*censo;
    };
    static std::span<const CCampoCenso> CamposCenso();
    // The columns of the copy buffer, in its order.
    static const std::array<QString CIntervSet::*, kColumnasCopia>& ColumnasCopia();

    // The shared steps of the window.
    void RevisarEstadoPropio() override;
    void Limpiar() override { LimpiarInterviniente(); }
    void LocalizarFila(const QString& sCodigo) override;
    bool ValidarDeclaracion() override;
    void TomarElegido(const QString& sCodigo) override;
    void OnKillfocus(QObject* pEdit) override;

    // Window pieces.
    void Colocar();
    void ConectarAcciones();
    void AbrirSeleccion(bool bModificar);
    void CargarMunicipios(const QString& sProvincia);
    // The edits whose leaving is checked, through eventFilter.
    std::array<QLineEdit*, 6> EditsComprobados();
    // Selects the entry of that text, regardless of letter case (the empty
    // text selects the empty entry); false, the list as it was, when there
    // is none.
    static bool SeleccionarEnLista(QComboBox& combo, const QString& sTexto);

    // Checks.
    using ReglaModelo = bool (CMtoIntervDlg::*)();
    bool ReglaSujetoPasivoNoPersona();
    bool ReglaCoeficientes();
    bool ReglaSujetoPasivoEnVardel();
    bool ReglaPorFila();
    bool ReglaGananciales();
    bool ReglasComunes();
    // The declaration's rows in that sort: `visitar` sees each row current
    // in m_pIntervSet and answers false to stop. Throws CDaoException.
    void RecorrerDeclaracion(const QString& sOrden, const std::function<bool()>& visitar);

    // The census records the answer announces; false when it holds more
    // fields than they take.
    bool LeerCenso(QString sResultado, QString& sEstado, QString& sCuenta, QString& sNifNuevo);
    void TomarRegistroCenso(const CensoRegistro& registro);

    std::unique_ptr<CParticipantes> m_pParticipantes;

    // Controls of template 1051 of the participant itself.
    QLabel m_lblNif;
    QLineEdit m_edtNif;
    QLabel m_lblRazon;
    QLineEdit m_edtRazon;
    QLabel m_lblApellido1;
    QLineEdit m_edtApellido1;
    QLabel m_lblApellido2;
    QLineEdit m_edtApellido2;
    QLabel m_lblNombre;
    QLineEdit m_edtNombre;
    QLabel m_lblInterviene;
    QPushButton m_btnParticip;
    QCheckBox m_chkPresentador;
    QLineEdit m_edtNombreBD;
};
