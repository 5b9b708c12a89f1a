#pragma once

#include "view/controles/editnumber.h"
#include "view/controles/fecha.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>

class CTesalDoc;
struct CAnexoInterviniente;

// How one participant takes part in a declaration, as the role dialog edits
// it; the participants object copies it to and from the participant's rows.
struct stDatosIntervencion
{
    QDateTime FechaNacimiento; // invalid: not given
    QString Parentesco;        // kinship code (concept PAR)
    QString Grupo;             // kinship group, "I" to "IV"
    QString TituloSucesorio;   // succession title code (concept TSU)
    bool Minusvalia = false;
    bool Minusvalia65 = false; // 65 % or more, else 33 % to under 65 %
    QString Patrimonio;        // pre-existing wealth code (concept PAT)
    // Equal participation (forms 600, 601) or total transmission (620).
    bool Igualitaria = true;
    // Equal share or total percentage; -1 when empty.
    double PorcentajeIgual = -1.0;
    // Unequal coefficient or partial percentage; -1 when its edit was open
    // and empty.
    double Porcentaje = 0.0;
};

// The role dialog "Interviene como..." (template 1054): the roles one
// participant holds in the declaration, as the form's role list (concept TIN
// of the form and version) offers them, under the form's role rules, and the
// data each form asks for with them: kinship, group, succession title,
// wealth and disability (forms 651 and A65), participation coefficient
// (600, 601) or transmission percentage (620).
//
// The caller sets the public members, runs DoModal and, after IDOK, reads
// Roles, DatosIntervencion and the two counters back; after IDCANCEL they
// are as it left them. The dialog writes no row itself: the kinship of the
// donor's and the taxpayer's spouses that an OK derives (form 651) is kept
// for the caller to write with the participant's own rows
// (EscribirConyuges), and dropped when the dialog opens again.
class CIntervieneComoDlg : public QDialog
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1054,
        IDC_GRUPO_ROLES = 57206,
        IDC_ROL_1 = 1431,
        IDC_ROL_2 = 1434,
        IDC_ROL_3 = 1437,
        IDC_ROL_4 = 1439,
        IDC_ROL_5 = 1441,
        IDC_ROL_6 = 1445,
        IDC_ROL_7 = 1448,
        IDC_ROL_8 = 1456,
        IDC_ROL_9 = 1459,
        IDC_GRUPO_PARENTESCO = 1463,
        IDC_LBL_FECHA_NACIMIENTO = 1464,
        IDC_LBL_PARENTESCO = 1467,
        IDC_LBL_GRUPO = 1468,
        IDC_LBL_TITULO_SUCESORIO = 1465,
        IDC_LBL_PATRIMONIO = 1466,
        IDC_LBL_OBLIGATORIOS = 1470,
        IDC_GRUPO_GRADO = 1469,
        IDC_FECHA_NACIMIENTO = 1458,
        IDC_PARENTESCO = 1460,
        IDC_GRUPO = 1461,
        IDC_TITULO_SUCESORIO = 1462,
        IDC_PATRIMONIO = 1457,
        IDC_MINUSVALIA = 1443,
        IDC_MINUSVALIA_33 = 1452,
        IDC_MINUSVALIA_65 = 1455,
        IDC_GRUPO_COEFICIENTE = 1471,
        IDC_IGUALITARIA = 1474,
        IDC_NO_IGUALITARIA = 1475,
        IDC_PORC_IGUALITARIA = 1476,
        IDC_PORC_NO_IGUALITARIA = 1477,
        IDC_LBL_PORC_IGUALITARIA = 1472,
        IDC_LBL_PORC_NO_IGUALITARIA = 1473,
        IDC_GRUPO_TRANSMISION = 1487,
        IDC_TOTAL = 1479,
        IDC_PARCIAL = 1483,
        IDC_PORC_TOTAL = 1481,
        IDC_PORC_PARCIAL = 1485,
        IDC_LBL_PORC_TOTAL = 1489,
        IDC_LBL_PORC_PARCIAL = 1491,
        IDC_ACEPTAR = 1405,
        IDC_CANCELAR = 1406,
    };
    static constexpr int kNumRoles = 9;

    // Numbered texts of the dialog.
    enum : int {
        IDS_PORCENTAJE_PARCIAL = 1000,
        IDS_PORCENTAJE_FUERA_DE_RANGO = 1026,
        IDS_PORCENTAJE_NO_IGUALITARIA = 1027,
        IDS_SIN_INTERVENCION = 1028,
        IDS_ROLES_INCOMPATIBLES = 1041,
        IDS_PARENTESCO_CONYUGE_DONANTE = 1102,
        IDS_FECHA_NACIMIENTO_FUTURA = 1104,
        IDS_AVISO_CONYUGE_DONANTE = 1209,
        IDS_AVISO_CONYUGE_SUJETO_PASIVO = 1210,
        IDS_SUJETO_PASIVO_EN_ANEXOS = 1219,
        IDS_SUJETO_PASIVO_ANTES = 1220,
        IDS_BIENES_LEGADOS = 1277,
        IDS_DONACION_GANANCIALES = 1286,
    };

    // `sFormulario` the form number ("651", "A65"), `sVersion` its version
    // ("A2"); `sCodDeclar` the declaration the participant belongs to.
    CIntervieneComoDlg(const QString& sFormulario, const QString& sVersion, const QDateTime& fechaDevengo,
                       bool bSoloLectura, const QString& sCodDeclar, QWidget* parent = nullptr);
    ~CIntervieneComoDlg() override;

    // IDOK or IDCANCEL.
    int DoModal();

    // The data of a new participant.
    void LimpiarDatos();
    // The next opening keeps the role "Sujeto Pasivo" as it is (the
    // taxpayer is used in annexes); OK and Cancel lift it.
    void BloquearSujetoPasivo() { m_bBloqueoSujetoPasivo = true; }
    // Whether a role of the form is still open to one more participant: the
    // form's roles less the single-holder ones RolesOcupados holds. False
    // when the role list cannot be read (the error was shown), and then
    // `pbError` is set.
    bool HayRolesDisponibles(bool* pbError = nullptr);
    // Writes the spouses' kinship and group derived at the last OK to their
    // rows, for the caller's transaction over the participant's rows.
    // Throws CDaoException.
    void EscribirConyuges();
    // Drops what the last OK derived for the spouses, unwritten.
    void DescartarConyuges() { m_aConyuges.clear(); }

    // Read-only opening: nothing can be changed, OK gives IDOK at once.
    bool SoloLectura;
    // Taxpayer and transferor rows of the declaration; OK adjusts them when
    // this participant took or left the role.
    int NumSujetosPasivos = 0;
    int NumTransmitentes = 0;
    // In: the roles the participant holds; after OK: the ticked roles.
    QStringList Roles;
    // The roles the other participants hold, one entry a row.
    QStringList RolesOcupados;
    QString Nif;
    QString Nombre; // stored form; kept, not used
    stDatosIntervencion DatosIntervencion;

    void accept() override { OnAceptar(); }
    void reject() override { OnCancelar(); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // Role rules and checks.
    void DeshabilitarRolesOcupados();
    bool ValidarDatos();
    void OnClickRol();
    bool RolesCompatibles(const QString& sRol1, const QString& sRol2) const;
    static QString MensajeRolesIncompatibles(const QString& sRol1, const QString& sRol2);
    QString ComprobarRolesIncompatibles() const;

    // Kinship, group and succession title.
    void RevisarParentesco();
    void OnSelchangeParentesco();
    void OnDatetimechangeFechaNacimiento();
    void OnSelchangeTituloSucesorio();
    QString CalcularGrupoDescendiente();
    bool SujetoPasivoConParentesco();
    void ActualizarParentescoConyuge();
    void ActualizarGrupoConyugeDonante();
    bool ComprobarAnexosTituloL();
    bool ComprobarAnexosTituloSV();

private:
    enum class Seccion { Ninguna, Parentesco, Coeficiente, Transmision };
    struct stSujetoPasivo
    {
        QDateTime FechaNacimiento;
        QString Parentesco;
    };
    // A spouse row's kinship and group, each written only when not empty.
    struct stConyuge
    {
        QString sRol;
        QString sParentesco;
        QString sGrupo;
    };

    // The coefficient and the transmission sections, laid out, opened and
    // read alike: the equal (total) radio and its edit, the unequal
    // (partial) radio and its edit.
    struct stPorcentajes
    {
        QGroupBox& grupo;
        QRadioButton& radIgual;
        QRadioButton& radDesigual;
        CEditDecNumber& edtIgual;
        CEditDecNumber& edtDesigual;
        QLabel& lblIgual;
        QLabel& lblDesigual;
        QButtonGroup& radios;
    };
    stPorcentajes Coeficiente();
    stPorcentajes Transmision();
    // Opens or closes a section (the equal edit is never typed into), and
    // ticks its equal radio when it opens with neither ticked.
    static void HabilitarPorcentajes(const stPorcentajes& seccion, bool bHabilitar);

    static void Habilitar(std::initializer_list<QWidget*> controles, bool bHabilitar);
    static constexpr double kPorcentajeTotal = 100.0;
    // The succession title of a legatee.
    static inline const QString kTituloLegatario = QStringLiteral("L");

    void Colocar();
    void Conectar();
    void CargarListas();

    void OnInitDialog();
    void CargarRoles();
    // The role boxes in their columns, each column as wide as its longest
    // caption needs and the room left over shared among them.
    void RepartirRoles();
    // The form's role labels; `pbLeidos` false after a failed read.
    QStringList LeerRoles(bool* pbLeidos = nullptr);
    void MarcarRolesIniciales();
    void Datos_a_Ventana();
    void Parentesco_a_Ventana();
    void AjustarVentana();
    void RevisarCoefParticipacion();
    void OnParticipacion();
    void RevisarPorcTransmision();
    void OnTransmision();
    void OnMinusvalia();
    void RevisarEstadoBotones();
    void OnKillfocusPorcentaje(CEditDecNumber& edit);
    // The percentage edits whose leaving is checked, through eventFilter.
    std::array<CEditDecNumber*, 2> EditsComprobados();
    void OnAceptar();
    void Ventana_a_Datos();
    void Ventana_a_Parentesco();
    void OnCancelar();

    bool RolMarcado(const QString& sRol) const;
    void DeshabilitarRol(const QString& sRol);
    void MarcarRol(const QString& sRol, bool bMarcado);
    // The captions of the shown ticked boxes, in box order.
    QStringList RolesElegidos() const;

    bool EsFormulario(const QStringList& formularios) const;
    // The kinship description whose entry the combo selects for the record.
    QString DescripcionParentesco() const;
    QString CodigoParentescoElegido() const;
    void MostrarFechaConocida();
    bool ComprobarAnexos(std::span<const CAnexoInterviniente> anexos);
    std::optional<stSujetoPasivo> LeerSujetoPasivo() const;
    static double Porcentaje(CEditDecNumber& edit);

    // Form, version, accrual date and declaration.
    QString m_sFormulario;
    QString m_sVersion;
    QDateTime m_dtFechaDevengo;
    QString m_sCodDeclar;
    Seccion m_seccion;
    std::unique_ptr<CTesalDoc> m_pDocumento;
    // Code lists: kinship, succession title, pre-existing wealth.
    QStringList m_aCodParentesco, m_aNomParentesco;
    QStringList m_aCodTitulo, m_aNomTitulo;
    QStringList m_aCodPatrimonio, m_aNomPatrimonio;

    // Ticked roles at the last OK, for the checks.
    QStringList m_aRolesMarcados;
    bool m_bSujetoPasivoInicial = false;
    bool m_bTransmitenteInicial = false;
    bool m_bSujetoPasivoAlAbrir = false;
    bool m_bAvisoConyugeDonante = false;
    bool m_bAvisoConyugeSujetoPasivo = false;
    bool m_bBloqueoSujetoPasivo = false;
    // The birth date typed before the role that needs it was unticked.
    QDateTime m_dtFechaRecordada;
    bool m_bAbriendo = false;
    QString m_sTituloAlAbrir;
    QList<stConyuge> m_aConyuges;

    QGroupBox m_grupoRoles;
    std::array<QCheckBox, kNumRoles> m_aRoles;
    // Where the role boxes go, and the room between two columns.
    QRect m_rectRoles;
    int m_nSeparacionRoles = 0;
    QGroupBox m_grupoParentesco;
    QLabel m_lblFechaNacimiento;
    QLabel m_lblParentesco;
    QLabel m_lblGrupo;
    QLabel m_lblTituloSucesorio;
    QLabel m_lblPatrimonio;
    QLabel m_lblObligatorios;
    QGroupBox m_grupoGrado;
    CDateTimeOptCtrl m_fechaNacimiento;
    QComboBox m_cmbParentesco;
    QLineEdit m_edtGrupo;
    QComboBox m_cmbTituloSucesorio;
    QComboBox m_cmbPatrimonio;
    QCheckBox m_chkMinusvalia;
    QRadioButton m_radMinusvalia33;
    QRadioButton m_radMinusvalia65;
    QGroupBox m_grupoCoeficiente;
    QRadioButton m_radIgualitaria;
    QRadioButton m_radNoIgualitaria;
    CEditDecNumber m_edtPorcIgualitaria;
    CEditDecNumber m_edtPorcNoIgualitaria;
    QLabel m_lblPorcIgualitaria;
    QLabel m_lblPorcNoIgualitaria;
    QGroupBox m_grupoTransmision;
    QRadioButton m_radTotal;
    QRadioButton m_radParcial;
    CEditDecNumber m_edtPorcTotal;
    CEditDecNumber m_edtPorcParcial;
    QLabel m_lblPorcTotal;
    QLabel m_lblPorcParcial;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;
    // Each pair of radios excludes itself only.
    QButtonGroup m_grpGrado;
    QButtonGroup m_grpParticipacion;
    QButtonGroup m_grpTransmision;
};
