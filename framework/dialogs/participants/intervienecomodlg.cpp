#include "dialogs/participants/intervienecomodlg.h"

#include "database/dao/daodatabase.h"
#include "database/excepciondao.h"
#include "database/intervset.h"
#include "database/sellotiempo.h"
#include "dialogs/participants/anexosinterviniente.h"
#include "dialogs/participants/mtointervdlg.h"
#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/combobox.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "view/plantilladialogo.h"

#include <QFocusEvent>
#include <QTimer>
#include <algorithm>

namespace {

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

const CRegistroTextos registro({
    {IDS_PORCENTAJE_PARCIAL, "Por favor, introduzca el porcentaje de Transmisión Parcial."},
    {IDS_PORCENTAJE_FUERA_DE_RANGO, "Por favor, introduzca un número entre 0 y 100."},
    {IDS_PORCENTAJE_NO_IGUALITARIA, "Por favor, introduzca el porcentaje de Participación No Igualitaria."},
    {IDS_SIN_INTERVENCION, "No hay ningún tipo de intervención seleccionado. Seleccione al menos uno."},
    {IDS_ROLES_INCOMPATIBLES, "Un interviniente no puede ser %1 y %2 al mismo tiempo."},
    {IDS_PARENTESCO_CONYUGE_DONANTE, "Señale el parentesco del Sujeto Pasivo con el Cónyuge del Donante."},
    {IDS_FECHA_NACIMIENTO_FUTURA, "La fecha de nacimiento no puede ser superior a la fecha actual."},
    {IDS_AVISO_CONYUGE_DONANTE,
     "Deberá cumplimentar los datos del Cónyuge del Donante sólo en el caso de que la presente donación se realice "
     "desde la sociedad de gananciales y el Sujeto Pasivo tenga un grado de parentesco diferente con cada uno de los "
     "miembros de la sociedad de gananciales.\nPara realizar una Donación desde una Sociedad de Gananciales a una "
     "Sociedad de Gananciales deberá cumplimentar dos autoliquidaciones.\n"},
    {IDS_AVISO_CONYUGE_SUJETO_PASIVO,
     "Deberá cumplimentar los datos del Cónyuge del Sujeto Pasivo sólo en el caso de que la presente donación se "
     "realice a la Sociedad de Gananciales.\nPara realizar una Donación desde una Sociedad de Gananciales a una "
     "Sociedad de Gananciales deberá cumplimentar dos autoliquidaciones.\n"},
    {IDS_SUJETO_PASIVO_EN_ANEXOS,
     "No se pudo completar la operación. El sujeto pasivo está siendo utilizado en los siguientes anexos:"},
    {IDS_SUJETO_PASIVO_ANTES, "Por favor, introduzca antes el sujeto pasivo."},
    {IDS_BIENES_LEGADOS, "Debe cumplimentar sus bienes y derechos legados en el Apartado P del Anexo 7."},
    {IDS_DONACION_GANANCIALES,
     "Si la donación se realiza por una sociedad de gananciales deberán cumplimentarse dos autoliquidaciones."},
});

// ---- Role rules per form ---------------------------------------------------------------

// Roles that one participant of the declaration may hold only, in the order
// they are processed.
struct CRolesUnicos
{
    QStringList formularios;
    QStringList roles;
};
const CRolesUnicos kRolesUnicos[] = {
    {{"039", "040", "041", "042", "043", "044", "045", "048", "097", "098", "670"},
     {CONST_ROL_SUJETO_PASIVO, CONST_ROL_PRESENTADOR, CONST_ROL_REPRESENTANTE}},
    {{"600", "601"}, {CONST_ROL_PRESENTADOR, CONST_ROL_TRANSMITENTE, CONST_ROL_SUJETO_PASIVO}},
    {{"610", "615", "630"}, {CONST_ROL_SUJETO_PASIVO, CONST_ROL_REPRESENTANTE, CONST_ROL_PRESENTADOR}},
    {{"620"}, {CONST_ROL_SUJETO_PASIVO, CONST_ROL_PRESENTADOR, CONST_ROL_TRANSMITENTE}},
    {{"651"},
     {CONST_ROL_SUJETO_PASIVO, CONST_ROL_PRESENTADOR, CONST_ROL_DONANTE, CONST_ROL_CONYUGE_SUJETO_PASIVO,
      CONST_ROL_CONYUGE_DONANTE}},
    {{"655"},
     {CONST_ROL_SUJETO_PASIVO, CONST_ROL_PRESENTADOR, CONST_ROL_TRANSMITENTE, CONST_ROL_USUFRUCTUARIO,
      CONST_ROL_CAUSANTE_DONANTE, CONST_ROL_CAUSANTE, CONST_ROL_DONANTE}},
    {{"A65"}, {CONST_ROL_PRESENTADOR, CONST_ROL_CAUSANTE, CONST_ROL_REPRESENTANTE}},
};

// Pairs of roles one participant may not hold together, in the order they
// are checked; each refused pair is one line of the message.
struct CRolesIncompatibles
{
    QStringList formularios;
    QList<std::pair<QString, QString>> pares;
};
const CRolesIncompatibles kRolesIncompatibles[] = {
    {{"600", "601", "620"}, {{CONST_ROL_SUJETO_PASIVO, CONST_ROL_TRANSMITENTE}}},
    {{"651"},
     {{CONST_ROL_SUJETO_PASIVO, CONST_ROL_DONANTE},
      {CONST_ROL_SUJETO_PASIVO, CONST_ROL_CONYUGE_SUJETO_PASIVO},
      {CONST_ROL_DONANTE, CONST_ROL_CONYUGE_DONANTE},
      {CONST_ROL_CONYUGE_DONANTE, CONST_ROL_CONYUGE_SUJETO_PASIVO},
      {CONST_ROL_DONANTE, CONST_ROL_CONYUGE_SUJETO_PASIVO}}},
    {{"655"},
     {{CONST_ROL_CAUSANTE, CONST_ROL_DONANTE},
      {CONST_ROL_CAUSANTE, CONST_ROL_PRESENTADOR},
      {CONST_ROL_SUJETO_PASIVO, CONST_ROL_CAUSANTE},
      {CONST_ROL_SUJETO_PASIVO, CONST_ROL_DONANTE},
      {CONST_ROL_SUJETO_PASIVO, CONST_ROL_USUFRUCTUARIO},
      {CONST_ROL_SUJETO_PASIVO, CONST_ROL_TRANSMITENTE},
      {CONST_ROL_CAUSANTE_DONANTE, CONST_ROL_PRESENTADOR},
      {CONST_ROL_SUJETO_PASIVO, CONST_ROL_CAUSANTE_DONANTE}}},
    {{"A65"},
     {{CONST_ROL_SUJETO_PASIVO, CONST_ROL_CAUSANTE},
      {CONST_ROL_PRESENTADOR, CONST_ROL_CAUSANTE},
      {CONST_ROL_CAUSANTE, CONST_ROL_REPRESENTANTE}}},
};

QStringList rolesUnicos(const QString& sFormulario)
{
    for (const CRolesUnicos& regla : kRolesUnicos)
        if (regla.formularios.contains(sFormulario))
            return regla.roles;
    return {};
}

QList<std::pair<QString, QString>> paresIncompatibles(const QString& sFormulario)
{
    for (const CRolesIncompatibles& regla : kRolesIncompatibles)
        if (regla.formularios.contains(sFormulario))
            return regla.pares;
    return {};
}

// ---- Kinship ---------------------------------------------------------------------------

const QString kConceptoRoles = QStringLiteral("TIN");
const QString kConceptoParentesco = QStringLiteral("PAR");
const QString kConceptoTitulo = QStringLiteral("TSU");
const QString kConceptoPatrimonio = QStringLiteral("PAT");

const QString kHijo = QStringLiteral("HI");
const QString kNieto = QStringLiteral("NI");
const QString kOtros = QStringLiteral("OT");
const QString kGrupoI = QStringLiteral("I");
const QString kGrupoII = QStringLiteral("II");
const QString kTituloLegatario = QStringLiteral("L");
const QString kTituloSV = QStringLiteral("SV");
constexpr int kEdadGrupoII = 21;

bool esDescendiente(const QString& sParentesco)
{
    return sParentesco == kHijo || sParentesco == kNieto;
}

// Kinships of the taxpayer with which the kinship field of the other
// participants stays closed (form 651).
const QStringList kParentescosSujetoPasivo = {"HI", "MA", "PA", "OT", "TI", "PR", "SO",
                                              "SU", "HE", "HT", "HJ", "NI", "NY"};

// The kinship and group of the taxpayer's spouse with the donor, by the
// taxpayer's kinship.
struct CDerivacionConyuge
{
    QStringList parentescosSujetoPasivo;
    QString sParentesco;
    QString sGrupo;
};
const CDerivacionConyuge kDerivacionConyuge[] = {
    {{"HI", "MA", "PA", "NI"}, QStringLiteral("NY"), QStringLiteral("III")},
    {{"OT", "PR", "SO", "SU", "HE", "HT", "HJ", "TI", "NY"}, QStringLiteral("OT"), QStringLiteral("IV")},
};

const CDerivacionConyuge* derivacionConyuge(const QString& sParentesco)
{
    for (const CDerivacionConyuge& derivacion : kDerivacionConyuge)
        if (derivacion.parentescosSujetoPasivo.contains(sParentesco))
            return &derivacion;
    return nullptr;
}

QString grupoPorEdad(const QDateTime& nacimiento, const QDateTime& devengo)
{
    return Edad(nacimiento, devengo) < kEdadGrupoII ? kGrupoI : kGrupoII;
}

// Annexes in which a taxpayer's succession title cannot change while the
// taxpayer appears there.
const CAnexoInterviniente kAnexosTituloL[] = {
    {"FUBIEBAP", "DENIFSUJPASIVO", "Anexo 6.J -> Bienes Adicionales a la Porción Hereditaria Individual."},
};
const CAnexoInterviniente kAnexosTituloSV[] = {
    {"FUBIEBAP", "DENIFSUJPASIVO", "Anexo 6.J -> Bienes Adicionales a la Porción Hereditaria Individual."},
    {"FUBIEACD", "DENIFSUJPASIVO", "Anexo 6.K -> Acumulación de Donaciones."},
    {"FUBIEEFL", "DENIFSUJPASIVO", "Anexo 7.N2 -> Exención Fiscal en Legado o Porción Hereditaria Individual."},
    {"FUBIEBDL", "DENIFSUJPASIVO", "Anexo 7.P -> Relación de Bienes y Derechos Legados."},
    {"FUBIERBF", "DENIFSUJPASIVO", "Anexo 7.O -> Reducciones por beneficios fiscales."},
};

// ---- Controls ----------------------------------------------------------------------------

// The role boxes in box order, three rows of three.
constexpr int kIdsRoles[CIntervieneComoDlg::kNumRoles] = {
    CIntervieneComoDlg::IDC_ROL_1, CIntervieneComoDlg::IDC_ROL_2, CIntervieneComoDlg::IDC_ROL_3,
    CIntervieneComoDlg::IDC_ROL_4, CIntervieneComoDlg::IDC_ROL_5, CIntervieneComoDlg::IDC_ROL_6,
    CIntervieneComoDlg::IDC_ROL_7, CIntervieneComoDlg::IDC_ROL_8, CIntervieneComoDlg::IDC_ROL_9,
};
const char* const kTextosRoles[CIntervieneComoDlg::kNumRoles] = {
    "Sujeto Pasivo", "Transmitente", "Presentador", "Causante", "Otros", "Otros", "Otros", "Otros", "Otros",
};

// Layout in dialog units: the role boxes on top, under them the one section
// the form shows, then the buttons.
constexpr int kAnchoDialogo = 326;
constexpr int kYSeccion = 70;
constexpr int kAltoParentesco = 134;
constexpr int kAltoPorcentajes = 50;
constexpr int kAltoBotones = 20;

constexpr int kDecimalesPorcentaje = 2;
constexpr int kDigitosPorcentaje = 5;
constexpr double kPorcentajeTotal = 100.0;

void habilitar(std::initializer_list<QWidget*> controles, bool bHabilitar)
{
    for (QWidget* control : controles)
        control->setEnabled(bHabilitar);
}

// Unticks both radios of a pair that otherwise always keeps one ticked.
void desmarcar(QButtonGroup& grupo)
{
    grupo.setExclusive(false);
    for (QAbstractButton* boton : grupo.buttons())
        boton->setChecked(false);
    grupo.setExclusive(true);
}

bool ningunoMarcado(const QButtonGroup& grupo)
{
    return grupo.checkedButton() == nullptr;
}

// Fills a sorted drop list.
void rellenarOrdenado(QComboBox& combo, QStringList textos)
{
    std::stable_sort(textos.begin(), textos.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    RellenarComboBox(combo, textos);
}

// Selects the first entry that begins with the text, in any case; none for
// an empty text.
void seleccionar(QComboBox& combo, const QString& sTexto)
{
    combo.setCurrentIndex(sTexto.isEmpty() ? -1 : combo.findText(sTexto, Qt::MatchStartsWith));
}

} // namespace

// ---- Construction --------------------------------------------------------------------------

CIntervieneComoDlg::CIntervieneComoDlg(const QString& sFormulario, const QString& sVersion,
                                       const QDateTime& fechaDevengo, bool bSoloLectura, const QString& sCodDeclar,
                                       QWidget* parent)
    : QDialog(parent)
    , SoloLectura(bSoloLectura)
    , m_sFormulario(sFormulario)
    , m_sVersion(sVersion)
    , m_dtFechaDevengo(fechaDevengo)
    , m_sCodDeclar(sCodDeclar)
    , m_seccion(EsFormulario({"651", "A65"})          ? Seccion::Parentesco
                : EsFormulario({"600", "601"})       ? Seccion::Coeficiente
                : EsFormulario({"620"})              ? Seccion::Transmision
                                                     : Seccion::Ninguna)
    , m_pDocumento(std::make_unique<CTesalDoc>())
    , m_grupoRoles(QStringLiteral("Interviene como:"))
    , m_grupoParentesco(QStringLiteral("Parentesco"))
    , m_lblFechaNacimiento(QStringLiteral("Fecha de Nacimiento:*"))
    , m_lblParentesco(QStringLiteral("Parentesco:*"))
    , m_lblGrupo(QStringLiteral("Grupo:"))
    , m_lblTituloSucesorio(QStringLiteral("Título Sucesorio:*"))
    , m_lblPatrimonio(QStringLiteral("Patrimonio Preexistente:*"))
    , m_lblObligatorios(QStringLiteral("Atención: Los datos marcados con * son de cumplimentación obligatoria"))
    , m_chkMinusvalia(QStringLiteral("Minusvalía"))
    , m_radMinusvalia33(QStringLiteral("Mayor o igual al 33% y menor al 65%"))
    , m_radMinusvalia65(QStringLiteral("Igual o mayor al 65%"))
    , m_grupoCoeficiente(QStringLiteral("Coef. de Participación"))
    , m_radIgualitaria(QStringLiteral("Participación Igualitaria"))
    , m_radNoIgualitaria(QStringLiteral("Participación No Igualitaria"))
    , m_lblPorcIgualitaria(QStringLiteral("%"))
    , m_lblPorcNoIgualitaria(QStringLiteral("%"))
    , m_grupoTransmision(QStringLiteral("Porc. de Transmisión"))
    , m_radTotal(QStringLiteral("Total"))
    , m_radParcial(QStringLiteral("Parcial"))
    , m_lblPorcTotal(QStringLiteral("%"))
    , m_lblPorcParcial(QStringLiteral("%"))
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
{
    Colocar();
    Conectar();
    CargarListas();
    LimpiarDatos();
    Roles.clear();
}

CIntervieneComoDlg::~CIntervieneComoDlg() = default;

void CIntervieneComoDlg::Colocar()
{
    int nAltoSeccion = 0;
    if (m_seccion == Seccion::Parentesco)
        nAltoSeccion = kAltoParentesco;
    else if (m_seccion != Seccion::Ninguna)
        nAltoSeccion = kAltoPorcentajes;
    const int yBotones = kYSeccion + nAltoSeccion;
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Interviene como..."), kAnchoDialogo,
                                      yBotones + kAltoBotones);

    plantilla.Colocar(m_grupoRoles, IDC_GRUPO_ROLES, 7, 5, 312, 60);
    for (int i = 0; i < kNumRoles; ++i) {
        QCheckBox& rol = m_aRoles[size_t(i)];
        rol.setText(QString::fromUtf8(kTextosRoles[i]));
        plantilla.Colocar(rol, kIdsRoles[i], 15 + (i % 3) * 100, 17 + (i / 3) * 15, 96, 10);
        rol.hide();
    }

    // The three sections share the place under the role boxes; the frames
    // come first so that the controls lie over them. No control is the
    // frame's child: a frame is enabled apart from what it holds.
    const int y = kYSeccion;
    plantilla.Colocar(m_grupoParentesco, IDC_GRUPO_PARENTESCO, 7, y, 312, 128);
    plantilla.Colocar(m_grupoGrado, IDC_GRUPO_GRADO, 90, y + 90, 222, 26);
    plantilla.Colocar(m_lblFechaNacimiento, IDC_LBL_FECHA_NACIMIENTO, 15, y + 14, 92, 8);
    plantilla.Colocar(m_fechaNacimiento, IDC_FECHA_NACIMIENTO, 110, y + 12, 65, 12);
    plantilla.Colocar(m_lblParentesco, IDC_LBL_PARENTESCO, 15, y + 30, 92, 8);
    plantilla.Colocar(m_cmbParentesco, IDC_PARENTESCO, 110, y + 28, 200, 12);
    plantilla.Colocar(m_lblGrupo, IDC_LBL_GRUPO, 15, y + 46, 92, 8);
    plantilla.Colocar(m_edtGrupo, IDC_GRUPO, 110, y + 44, 30, 12);
    plantilla.Colocar(m_lblTituloSucesorio, IDC_LBL_TITULO_SUCESORIO, 15, y + 62, 92, 8);
    plantilla.Colocar(m_cmbTituloSucesorio, IDC_TITULO_SUCESORIO, 110, y + 60, 200, 12);
    plantilla.Colocar(m_lblPatrimonio, IDC_LBL_PATRIMONIO, 15, y + 78, 92, 8);
    plantilla.Colocar(m_cmbPatrimonio, IDC_PATRIMONIO, 110, y + 76, 200, 12);
    plantilla.Colocar(m_chkMinusvalia, IDC_MINUSVALIA, 15, y + 96, 70, 10);
    plantilla.Colocar(m_radMinusvalia33, IDC_MINUSVALIA_33, 96, y + 94, 210, 10);
    plantilla.Colocar(m_radMinusvalia65, IDC_MINUSVALIA_65, 96, y + 104, 210, 10);
    plantilla.Colocar(m_lblObligatorios, IDC_LBL_OBLIGATORIOS, 15, y + 118, 296, 8);
    m_edtGrupo.setReadOnly(true);
    m_edtGrupo.setAlignment(Qt::AlignCenter);

    const std::pair<stPorcentajes, std::array<int, 7>> porcentajes[] = {
        {Coeficiente(),
         {IDC_GRUPO_COEFICIENTE, IDC_IGUALITARIA, IDC_PORC_IGUALITARIA, IDC_LBL_PORC_IGUALITARIA, IDC_NO_IGUALITARIA,
          IDC_PORC_NO_IGUALITARIA, IDC_LBL_PORC_NO_IGUALITARIA}},
        {Transmision(),
         {IDC_GRUPO_TRANSMISION, IDC_TOTAL, IDC_PORC_TOTAL, IDC_LBL_PORC_TOTAL, IDC_PARCIAL, IDC_PORC_PARCIAL,
          IDC_LBL_PORC_PARCIAL}},
    };
    for (const auto& [seccion, ids] : porcentajes) {
        plantilla.Colocar(seccion.grupo, ids[0], 7, y, 312, 44);
        plantilla.Colocar(seccion.radIgual, ids[1], 15, y + 13, 120, 10);
        plantilla.Colocar(seccion.edtIgual, ids[2], 140, y + 12, 40, 12);
        plantilla.Colocar(seccion.lblIgual, ids[3], 183, y + 14, 10, 8);
        plantilla.Colocar(seccion.radDesigual, ids[4], 15, y + 29, 120, 10);
        plantilla.Colocar(seccion.edtDesigual, ids[5], 140, y + 28, 40, 12);
        plantilla.Colocar(seccion.lblDesigual, ids[6], 183, y + 30, 10, 8);
        for (CEditDecNumber* edit : {&seccion.edtIgual, &seccion.edtDesigual}) {
            edit->m_nMaxDigitos = kDigitosPorcentaje;
            edit->m_nDecimales = kDecimalesPorcentaje;
            edit->m_bFondoSolido = true;
        }
        for (QRadioButton* radio : {&seccion.radIgual, &seccion.radDesigual}) {
            radio->setAutoExclusive(false);
            seccion.radios.addButton(radio);
        }
        for (QWidget* control : std::initializer_list<QWidget*>{&seccion.grupo, &seccion.radIgual, &seccion.edtIgual,
                                                                 &seccion.lblIgual, &seccion.radDesigual,
                                                                 &seccion.edtDesigual, &seccion.lblDesigual}) {
            control->hide();
            control->setEnabled(false);
        }
    }

    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 101, yBotones, 55, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 170, yBotones, 55, 14);
    m_btnAceptar.setDefault(true);

    for (QRadioButton* radio : {&m_radMinusvalia33, &m_radMinusvalia65}) {
        radio->setAutoExclusive(false);
        m_grpGrado.addButton(radio);
    }

    // Every section starts hidden and closed; the opening shows the form's.
    for (QWidget* control : std::initializer_list<QWidget*>{
             &m_grupoParentesco,    &m_grupoGrado,          &m_lblFechaNacimiento,   &m_fechaNacimiento,
             &m_lblParentesco,      &m_cmbParentesco,       &m_lblGrupo,             &m_edtGrupo,
             &m_lblTituloSucesorio, &m_cmbTituloSucesorio,  &m_lblPatrimonio,        &m_cmbPatrimonio,
             &m_chkMinusvalia,      &m_radMinusvalia33,     &m_radMinusvalia65,      &m_lblObligatorios}) {
        control->hide();
        control->setEnabled(false);
    }
}

void CIntervieneComoDlg::Conectar()
{
    for (QCheckBox& rol : m_aRoles)
        connect(&rol, &QCheckBox::clicked, this, &CIntervieneComoDlg::OnClickRol);
    connect(&m_chkMinusvalia, &QCheckBox::clicked, this, &CIntervieneComoDlg::OnMinusvalia);
    connect(&m_radIgualitaria, &QRadioButton::clicked, this, &CIntervieneComoDlg::OnParticipacion);
    connect(&m_radNoIgualitaria, &QRadioButton::clicked, this, &CIntervieneComoDlg::OnParticipacion);
    connect(&m_radTotal, &QRadioButton::clicked, this, &CIntervieneComoDlg::OnTransmision);
    connect(&m_radParcial, &QRadioButton::clicked, this, &CIntervieneComoDlg::OnTransmision);
    connect(&m_radMinusvalia33, &QRadioButton::clicked, this, &CIntervieneComoDlg::RevisarEstadoBotones);
    connect(&m_radMinusvalia65, &QRadioButton::clicked, this, &CIntervieneComoDlg::RevisarEstadoBotones);
    connect(&m_cmbParentesco, &QComboBox::activated, this, &CIntervieneComoDlg::OnSelchangeParentesco);
    connect(&m_cmbTituloSucesorio, &QComboBox::activated, this, &CIntervieneComoDlg::OnSelchangeTituloSucesorio);
    connect(&m_cmbPatrimonio, &QComboBox::activated, this, &CIntervieneComoDlg::RevisarEstadoBotones);
    connect(&m_edtPorcNoIgualitaria, &QLineEdit::textChanged, this, &CIntervieneComoDlg::RevisarEstadoBotones);
    connect(&m_edtPorcParcial, &QLineEdit::textChanged, this, &CIntervieneComoDlg::RevisarEstadoBotones);
    m_edtPorcNoIgualitaria.installEventFilter(this);
    m_edtPorcParcial.installEventFilter(this);
    connect(&m_fechaNacimiento, &CDateTimeOptCtrl::CambioFecha, this,
            &CIntervieneComoDlg::OnDatetimechangeFechaNacimiento);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CIntervieneComoDlg::OnAceptar);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CIntervieneComoDlg::OnCancelar);
}

void CIntervieneComoDlg::CargarListas()
{
    m_pDocumento->IniConceptos(m_aCodParentesco, m_aNomParentesco, kConceptoParentesco, QString(), false, true,
                               QStringLiteral("CDFILTRO"), false, QString(), QString(), false);
    m_pDocumento->IniConceptos(m_aCodTitulo, m_aNomTitulo, kConceptoTitulo, QString(), false, true,
                               QStringLiteral("CDFILTRO"), false, QString(), QString(), false);
    // The wealth brackets in force: the list of the latest year up to the
    // accrual year.
    QStringList anios;
    CTesalDoc::EjecutaSQL(QStringLiteral("SELECT CDFILTRO FROM PACONCOD WHERE CDCONCEP = ? AND CDFILTRO <= ? "
                                         "ORDER BY CDFILTRO DESC"),
                          {kConceptoPatrimonio, m_dtFechaDevengo.toString(QStringLiteral("yyyy"))}, anios);
    m_pDocumento->IniConceptosUsandoFiltro(m_aCodPatrimonio, m_aNomPatrimonio, kConceptoPatrimonio, anios.value(0),
                                           false, false, true, QStringLiteral("CDFILTRO"), false);
}

void CIntervieneComoDlg::LimpiarDatos()
{
    DatosIntervencion = stDatosIntervencion();
}

bool CIntervieneComoDlg::EsFormulario(const QStringList& formularios) const
{
    return ElementoEnLista(formularios, m_sFormulario);
}

// ---- Opening -------------------------------------------------------------------------------

int CIntervieneComoDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void CIntervieneComoDlg::OnInitDialog()
{
    m_dtFechaRecordada = QDateTime();
    m_bAbriendo = true;
    m_aConyuges.clear();
    CargarRoles();
    MarcarRolesIniciales();
    Datos_a_Ventana();
    AjustarVentana();
    DeshabilitarRolesOcupados();
    m_bAvisoConyugeSujetoPasivo = false;
    m_sTituloAlAbrir = DatosIntervencion.TituloSucesorio;
    if (m_bBloqueoSujetoPasivo)
        DeshabilitarRol(CONST_ROL_SUJETO_PASIVO);
    m_bAbriendo = false;
}

QStringList CIntervieneComoDlg::LeerRoles()
{
    QStringList codigos;
    QStringList roles;
    m_pDocumento->IniConceptosUsandoFiltro(codigos, roles, kConceptoRoles, m_sFormulario + m_sVersion, false, true,
                                           true, QStringLiteral("CDCODIGO"), false);
    return roles;
}

void CIntervieneComoDlg::CargarRoles()
{
    const QStringList roles = LeerRoles();
    for (int i = 0; i < kNumRoles; ++i) {
        QCheckBox& rol = m_aRoles[size_t(i)];
        rol.setVisible(i < roles.size());
        if (i >= roles.size())
            continue;
        rol.setText(roles.at(i));
        rol.setEnabled(!SoloLectura);
    }
}

void CIntervieneComoDlg::MarcarRolesIniciales()
{
    for (QCheckBox& rol : m_aRoles)
        rol.setChecked(false);
    m_bSujetoPasivoAlAbrir = false;
    for (const QString& sRol : std::as_const(Roles)) {
        for (QCheckBox& rol : m_aRoles)
            if (rol.text().toUpper() == sRol.toUpper())
                rol.setChecked(true);
        if (sRol == CONST_ROL_SUJETO_PASIVO && EsFormulario({"651"}))
            m_bSujetoPasivoAlAbrir = true;
    }
}

void CIntervieneComoDlg::Datos_a_Ventana()
{
    const stDatosIntervencion& datos = DatosIntervencion;
    m_bSujetoPasivoInicial = false;
    m_bTransmitenteInicial = false;
    switch (m_seccion) {
    case Seccion::Parentesco: {
        const QDateTime fecha = datos.FechaNacimiento.isValid() ? datos.FechaNacimiento : QDateTime::currentDateTime();
        if (RolMarcado(CONST_ROL_SUJETO_PASIVO))
            m_fechaNacimiento.MostrarFecha();
        else
            m_fechaNacimiento.OcultarFecha();
        m_fechaNacimiento.SetTime(fecha);
        m_edtGrupo.setText(datos.Grupo);
        rellenarOrdenado(m_cmbParentesco, m_aNomParentesco);
        seleccionar(m_cmbParentesco, DescripcionParentesco());
        rellenarOrdenado(m_cmbTituloSucesorio, m_aNomTitulo);
        seleccionar(m_cmbTituloSucesorio, TraducirCodigo(datos.TituloSucesorio, m_aCodTitulo, m_aNomTitulo));
        rellenarOrdenado(m_cmbPatrimonio, m_aNomPatrimonio);
        seleccionar(m_cmbPatrimonio, TraducirCodigo(datos.Patrimonio, m_aCodPatrimonio, m_aNomPatrimonio));
        m_chkMinusvalia.setChecked(datos.Minusvalia);
        (datos.Minusvalia65 ? m_radMinusvalia65 : m_radMinusvalia33).setChecked(true);
        break;
    }
    case Seccion::Coeficiente:
    case Seccion::Transmision: {
        const stPorcentajes seccion = m_seccion == Seccion::Coeficiente ? Coeficiente() : Transmision();
        (datos.Igualitaria ? seccion.radIgual : seccion.radDesigual).setChecked(true);
        if (m_seccion == Seccion::Coeficiente)
            m_bSujetoPasivoInicial = RolMarcado(CONST_ROL_SUJETO_PASIVO);
        m_bTransmitenteInicial = RolMarcado(CONST_ROL_TRANSMITENTE);
        seccion.edtIgual.clear();
        if (datos.Porcentaje == -1.0)
            seccion.edtDesigual.clear();
        else
            seccion.edtDesigual.SetDouble(datos.Porcentaje);
        break;
    }
    case Seccion::Ninguna:
        break;
    }
}

QString CIntervieneComoDlg::DescripcionParentesco() const
{
    const stDatosIntervencion& datos = DatosIntervencion;
    // Descendants of group II are listed under the description of group I.
    const QString sGrupo = datos.Grupo == kGrupoII && esDescendiente(datos.Parentesco) ? kGrupoI : datos.Grupo;
    QStringList descripciones;
    CTesalDoc::EjecutaSQL(QStringLiteral("SELECT DEVALOR FROM PACONCOD WHERE CDCONCEP = ? AND CDFILTRO = ? "
                                         "AND CDCODIGO = ?"),
                          {kConceptoParentesco, sGrupo, datos.Parentesco}, descripciones);
    return descripciones.value(0);
}

void CIntervieneComoDlg::AjustarVentana()
{
    RevisarEstadoBotones();
    m_btnCancelar.setEnabled(!SoloLectura);
    // The form's section already sits right under the role boxes, and the
    // dialog ends under the buttons.
    switch (m_seccion) {
    case Seccion::Coeficiente:
    case Seccion::Transmision: {
        const stPorcentajes seccion = m_seccion == Seccion::Coeficiente ? Coeficiente() : Transmision();
        for (QWidget* control : std::initializer_list<QWidget*>{&seccion.grupo, &seccion.lblIgual,
                                                                 &seccion.lblDesigual, &seccion.radIgual,
                                                                 &seccion.radDesigual, &seccion.edtIgual,
                                                                 &seccion.edtDesigual})
            control->show();
        if (m_seccion == Seccion::Coeficiente)
            RevisarCoefParticipacion();
        else
            RevisarPorcTransmision();
        break;
    }
    case Seccion::Parentesco:
        for (QWidget* control : std::initializer_list<QWidget*>{
                 &m_grupoParentesco, &m_lblFechaNacimiento, &m_lblParentesco, &m_lblGrupo, &m_lblTituloSucesorio,
                 &m_lblPatrimonio, &m_lblObligatorios, &m_grupoGrado, &m_cmbParentesco, &m_cmbTituloSucesorio,
                 &m_cmbPatrimonio, &m_edtGrupo, &m_chkMinusvalia, &m_fechaNacimiento, &m_radMinusvalia33,
                 &m_radMinusvalia65})
            control->show();
        RevisarParentesco();
        break;
    case Seccion::Ninguna:
        break;
    }
}

// ---- Role boxes ----------------------------------------------------------------------------

bool CIntervieneComoDlg::RolMarcado(const QString& sRol) const
{
    const QString rol = sRol.toUpper();
    return std::any_of(m_aRoles.begin(), m_aRoles.end(),
                       [&](const QCheckBox& caja) { return caja.isChecked() && caja.text().toUpper() == rol; });
}

void CIntervieneComoDlg::DeshabilitarRol(const QString& sRol)
{
    for (QCheckBox& caja : m_aRoles)
        if (caja.text() == sRol)
            caja.setEnabled(false);
}

void CIntervieneComoDlg::MarcarRol(const QString& sRol, bool bMarcado)
{
    for (QCheckBox& caja : m_aRoles)
        if (caja.text() == sRol)
            caja.setChecked(bMarcado);
}

QStringList CIntervieneComoDlg::RolesElegidos() const
{
    QStringList roles;
    for (const QCheckBox& caja : m_aRoles)
        if (!caja.isHidden() && caja.isChecked())
            roles << caja.text();
    return roles;
}

// ---- Role rules and checks -----------------------------------------------------------------

void CIntervieneComoDlg::DeshabilitarRolesOcupados()
{
    for (const QString& sRol : rolesUnicos(m_sFormulario))
        if (RolesOcupados.contains(sRol))
            DeshabilitarRol(sRol);
}

bool CIntervieneComoDlg::HayRolesDisponibles()
{
    QStringList roles = LeerRoles();
    for (const QString& sRol : rolesUnicos(m_sFormulario))
        if (RolesOcupados.contains(sRol))
            roles.removeAll(sRol);
    return !roles.isEmpty();
}

bool CIntervieneComoDlg::RolesCompatibles(const QString& sRol1, const QString& sRol2) const
{
    return !(m_aRolesMarcados.contains(sRol1) && m_aRolesMarcados.contains(sRol2));
}

QString CIntervieneComoDlg::MensajeRolesIncompatibles(const QString& sRol1, const QString& sRol2)
{
    return CargarTexto(IDS_ROLES_INCOMPATIBLES).replace(QLatin1String("%1"), sRol1).replace(QLatin1String("%2"), sRol2)
           + u'\n';
}

QString CIntervieneComoDlg::ComprobarRolesIncompatibles() const
{
    QString sMensaje;
    for (const auto& [sRol1, sRol2] : paresIncompatibles(m_sFormulario))
        if (!RolesCompatibles(sRol1, sRol2))
            sMensaje += MensajeRolesIncompatibles(sRol1, sRol2);
    return sMensaje;
}

bool CIntervieneComoDlg::ValidarDatos()
{
    m_aRolesMarcados = RolesElegidos();
    if (m_aRolesMarcados.isEmpty()) {
        MostrarMensaje(CargarTexto(IDS_SIN_INTERVENCION), MB_OK | MB_ICONERROR);
        return false;
    }
    if (const QString sIncompatibles = ComprobarRolesIncompatibles(); !sIncompatibles.isEmpty()) {
        MostrarMensaje(sIncompatibles, MB_OK | MB_ICONERROR);
        return false;
    }
    // A percentage the user left above 100 when the focus went straight to
    // OK is refused here as on leaving its edit.
    const std::pair<QRadioButton*, CEditDecNumber*> porcentajes[] = {
        {&m_radNoIgualitaria, &m_edtPorcNoIgualitaria},
        {&m_radParcial, &m_edtPorcParcial},
    };
    for (const auto& [radio, edit] : porcentajes) {
        if (!edit->isEnabled() || !radio->isChecked())
            continue;
        if (edit->text().isEmpty()) {
            MostrarMensaje(CargarTexto(edit == &m_edtPorcParcial ? IDS_PORCENTAJE_PARCIAL
                                                                  : IDS_PORCENTAJE_NO_IGUALITARIA),
                           MB_OK | MB_ICONERROR);
            edit->setFocus();
            return false;
        }
        if (edit->GetDouble() > kPorcentajeTotal) {
            MostrarMensaje(CargarTexto(IDS_PORCENTAJE_FUERA_DE_RANGO), MB_OK | MB_ICONERROR);
            edit->selectAll();
            edit->setFocus();
            return false;
        }
    }
    if (m_seccion == Seccion::Parentesco && m_fechaNacimiento.isEnabled()
        && m_fechaNacimiento.GetTime() > QDateTime::currentDateTime()) {
        MostrarMensaje(CargarTexto(IDS_FECHA_NACIMIENTO_FUTURA), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

void CIntervieneComoDlg::OnClickRol()
{
    if (EsFormulario({"651"}) && !SoloLectura) {
        if (m_sVersion >= QLatin1String("A2") && RolMarcado(CONST_ROL_DONANTE))
            MostrarMensaje(CargarTexto(IDS_DONACION_GANANCIALES), MB_OK | MB_ICONINFORMATION);
        // A spouse comes after the taxpayer, who cannot be a spouse too.
        const bool bSinSujetoPasivo = NumSujetosPasivos == 0 || m_bSujetoPasivoAlAbrir;
        if (!m_bAvisoConyugeDonante && RolMarcado(CONST_ROL_CONYUGE_DONANTE)) {
            if (bSinSujetoPasivo) {
                MostrarMensaje(CargarTexto(IDS_SUJETO_PASIVO_ANTES), MB_OK | MB_ICONINFORMATION);
                MarcarRol(CONST_ROL_CONYUGE_DONANTE, false);
            } else {
                MostrarMensaje(CargarTexto(IDS_AVISO_CONYUGE_DONANTE), MB_OK | MB_ICONINFORMATION);
                MostrarMensaje(CargarTexto(IDS_PARENTESCO_CONYUGE_DONANTE), MB_OK | MB_ICONINFORMATION);
                m_bAvisoConyugeDonante = true;
            }
        }
        if (m_bAvisoConyugeDonante && !RolMarcado(CONST_ROL_CONYUGE_DONANTE))
            m_bAvisoConyugeDonante = false;
        if (!m_bAvisoConyugeSujetoPasivo && RolMarcado(CONST_ROL_CONYUGE_SUJETO_PASIVO)) {
            if (bSinSujetoPasivo) {
                MostrarMensaje(CargarTexto(IDS_SUJETO_PASIVO_ANTES), MB_OK | MB_ICONINFORMATION);
                MarcarRol(CONST_ROL_CONYUGE_SUJETO_PASIVO, false);
            } else {
                MostrarMensaje(CargarTexto(IDS_AVISO_CONYUGE_SUJETO_PASIVO), MB_OK | MB_ICONINFORMATION);
                m_bAvisoConyugeSujetoPasivo = true;
            }
        }
    }
    if (EsFormulario({"651"}) && m_bAvisoConyugeSujetoPasivo && !RolMarcado(CONST_ROL_CONYUGE_SUJETO_PASIVO))
        m_bAvisoConyugeSujetoPasivo = false;
    RevisarParentesco();
    RevisarCoefParticipacion();
    RevisarPorcTransmision();
    RevisarEstadoBotones();
}

// ---- Coefficient, transmission and disability ----------------------------------------------

CIntervieneComoDlg::stPorcentajes CIntervieneComoDlg::Coeficiente()
{
    return {m_grupoCoeficiente,   m_radIgualitaria,     m_radNoIgualitaria,   m_edtPorcIgualitaria,
            m_edtPorcNoIgualitaria, m_lblPorcIgualitaria, m_lblPorcNoIgualitaria, m_grpParticipacion};
}

CIntervieneComoDlg::stPorcentajes CIntervieneComoDlg::Transmision()
{
    return {m_grupoTransmision, m_radTotal,     m_radParcial,     m_edtPorcTotal,
            m_edtPorcParcial,   m_lblPorcTotal, m_lblPorcParcial, m_grpTransmision};
}

void CIntervieneComoDlg::HabilitarPorcentajes(const stPorcentajes& seccion, bool bHabilitar)
{
    habilitar({&seccion.grupo, &seccion.lblIgual, &seccion.lblDesigual, &seccion.radIgual, &seccion.radDesigual,
               &seccion.edtDesigual},
              bHabilitar);
    if (bHabilitar && ningunoMarcado(seccion.radios))
        seccion.radIgual.setChecked(true);
}

void CIntervieneComoDlg::RevisarCoefParticipacion()
{
    // Forms 600 and 601 show the equal share but take no coefficient here.
    const bool e = !SoloLectura && RolMarcado(CONST_ROL_SUJETO_PASIVO) && !EsFormulario({"600", "601"});
    HabilitarPorcentajes(Coeficiente(), e);
    OnParticipacion();
}

void CIntervieneComoDlg::OnParticipacion()
{
    const bool bSujetoPasivo = RolMarcado(CONST_ROL_SUJETO_PASIVO);
    const bool bTransmitente = RolMarcado(CONST_ROL_TRANSMITENTE);
    if (!bSujetoPasivo && !bTransmitente && RolMarcado(CONST_ROL_PRESENTADOR)) {
        m_edtPorcIgualitaria.SetDouble(0);
        m_edtPorcNoIgualitaria.SetDouble(0);
    } else {
        if (m_radIgualitaria.isChecked()) {
            int n = bSujetoPasivo ? NumSujetosPasivos : NumTransmitentes;
            if (!(bSujetoPasivo ? m_bSujetoPasivoInicial : m_bTransmitenteInicial))
                ++n;
            if (n > 0) {
                DatosIntervencion.PorcentajeIgual = kPorcentajeTotal / n;
                m_edtPorcIgualitaria.SetDouble(DatosIntervencion.PorcentajeIgual);
            } else {
                m_edtPorcIgualitaria.clear(); // counters out of step with the declaration
            }
        } else {
            m_edtPorcIgualitaria.clear();
        }
        m_edtPorcNoIgualitaria.setEnabled(m_radNoIgualitaria.isEnabled() && m_radNoIgualitaria.isChecked());
    }
    RevisarEstadoBotones();
}

void CIntervieneComoDlg::RevisarPorcTransmision()
{
    const bool e = !SoloLectura && RolMarcado(CONST_ROL_TRANSMITENTE);
    HabilitarPorcentajes(Transmision(), e);
    OnTransmision();
}

void CIntervieneComoDlg::OnTransmision()
{
    if (m_radTotal.isChecked())
        m_edtPorcTotal.SetDouble(kPorcentajeTotal);
    else
        m_edtPorcTotal.clear();
    m_edtPorcParcial.setEnabled(m_radParcial.isEnabled() && m_radParcial.isChecked());
    RevisarEstadoBotones();
}

void CIntervieneComoDlg::OnMinusvalia()
{
    const bool bAbierta = m_chkMinusvalia.isEnabled() && m_chkMinusvalia.isChecked();
    habilitar({&m_radMinusvalia33, &m_radMinusvalia65}, bAbierta);
    if (bAbierta && ningunoMarcado(m_grpGrado))
        m_radMinusvalia33.setChecked(true);
    if (!m_chkMinusvalia.isChecked())
        desmarcar(m_grpGrado);
    RevisarEstadoBotones();
}

bool CIntervieneComoDlg::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
        if (objeto == &m_edtPorcNoIgualitaria)
            OnKillfocusPorcentaje(m_edtPorcNoIgualitaria);
        else if (objeto == &m_edtPorcParcial)
            OnKillfocusPorcentaje(m_edtPorcParcial);
    }
    return QDialog::eventFilter(objeto, evento);
}

void CIntervieneComoDlg::OnKillfocusPorcentaje(CEditDecNumber& edit)
{
    if (edit.GetDouble() <= kPorcentajeTotal)
        return;
    MostrarMensaje(CargarTexto(IDS_PORCENTAJE_FUERA_DE_RANGO), MB_OK | MB_ICONERROR);
    // The focus comes back once it has finished leaving.
    QTimer::singleShot(0, &edit, [&edit] {
        edit.setFocus();
        edit.selectAll();
    });
}

void CIntervieneComoDlg::RevisarEstadoBotones()
{
    if (SoloLectura) {
        m_btnAceptar.setEnabled(true);
        return;
    }
    const auto vacioAbierto = [](const QRadioButton& radio, const CEditDecNumber& edit) {
        return radio.isChecked() && edit.isEnabled() && edit.text().isEmpty();
    };
    const auto sinEleccion = [](const QComboBox& combo) { return combo.isEnabled() && combo.currentIndex() < 0; };
    m_btnAceptar.setEnabled(!RolesElegidos().isEmpty() && !vacioAbierto(m_radNoIgualitaria, m_edtPorcNoIgualitaria)
                            && !vacioAbierto(m_radParcial, m_edtPorcParcial)
                            && !(m_fechaNacimiento.isEnabled() && !m_fechaNacimiento.HayFecha())
                            && !sinEleccion(m_cmbParentesco) && !sinEleccion(m_cmbTituloSucesorio)
                            && !sinEleccion(m_cmbPatrimonio));
}

// ---- Kinship, group and succession title ---------------------------------------------------

std::optional<CIntervieneComoDlg::stSujetoPasivo> CIntervieneComoDlg::LeerSujetoPasivo() const
{
    CMtoIntervDlg consulta(m_sFormulario, m_sCodDeclar, QDateTime::currentDateTime());
    if (consulta.LocalizarIntervinientesDecl(CONST_ROL_SUJETO_PASIVO).isEmpty())
        return std::nullopt;
    return stSujetoPasivo{consulta.m_pIntervSet->m_DEFECHANAC, consulta.m_pIntervSet->m_CDPARENT};
}

QString CIntervieneComoDlg::CodigoParentescoElegido() const
{
    return TraducirCodigo(m_cmbParentesco.currentText(), m_aNomParentesco, m_aCodParentesco);
}

void CIntervieneComoDlg::MostrarFechaConocida()
{
    if (!m_fechaNacimiento.isEnabled())
        return;
    const QDateTime fecha = DatosIntervencion.FechaNacimiento.isValid() ? DatosIntervencion.FechaNacimiento
                                                                        : m_dtFechaRecordada;
    if (!fecha.isValid())
        return;
    m_fechaNacimiento.MostrarFecha();
    m_fechaNacimiento.SetTime(fecha);
}

void CIntervieneComoDlg::RevisarParentesco()
{
    const bool b651 = EsFormulario({"651"});
    const bool bSujetoPasivo = RolMarcado(CONST_ROL_SUJETO_PASIVO);
    const bool bDonante = RolMarcado(CONST_ROL_DONANTE);
    const bool bConyugeDonante = RolMarcado(CONST_ROL_CONYUGE_DONANTE);
    const bool bConyugeSujetoPasivo = RolMarcado(CONST_ROL_CONYUGE_SUJETO_PASIVO);
    const bool base = !SoloLectura
                      && ((EsFormulario({"A65"}) && bSujetoPasivo)
                          || (b651 && (bSujetoPasivo || bDonante || bConyugeDonante || bConyugeSujetoPasivo)));

    habilitar({&m_grupoParentesco, &m_lblFechaNacimiento, &m_lblParentesco, &m_lblGrupo, &m_lblTituloSucesorio,
               &m_lblPatrimonio, &m_lblObligatorios, &m_grupoGrado},
              base);
    if (SujetoPasivoConParentesco()) {
        m_cmbParentesco.setEnabled(base && (!b651 || bSujetoPasivo || bConyugeDonante));
        if (bConyugeSujetoPasivo)
            ActualizarParentescoConyuge();
    } else {
        m_cmbParentesco.setEnabled(base && (!b651 || bSujetoPasivo || bConyugeDonante || bConyugeSujetoPasivo));
    }
    const bool bPersona = CTesalDoc::Tratar_como_NIF(Nif);
    // A company taxpayer is always of kinship "others".
    if (bSujetoPasivo && !bPersona) {
        m_cmbParentesco.setEnabled(false);
        seleccionar(m_cmbParentesco, TraducirCodigo(kOtros, m_aCodParentesco, m_aNomParentesco));
        OnSelchangeParentesco();
    }
    m_edtGrupo.setEnabled(false);
    m_fechaNacimiento.setEnabled(base);
    m_cmbTituloSucesorio.setEnabled(base && !b651);
    m_cmbPatrimonio.setEnabled(base && (!b651 || bSujetoPasivo || bConyugeSujetoPasivo));
    m_chkMinusvalia.setEnabled(base && !b651);

    if (bSujetoPasivo) {
        MostrarFechaConocida();
        if (!bPersona)
            habilitar({&m_fechaNacimiento, &m_cmbPatrimonio, &m_chkMinusvalia}, false);
    } else if (bDonante) {
        MostrarFechaConocida();
        if (!bPersona)
            m_fechaNacimiento.setEnabled(false);
    } else {
        // Kept for the user who ticks the role again.
        if (!m_bAbriendo && m_fechaNacimiento.HayFecha())
            m_dtFechaRecordada = m_fechaNacimiento.GetTime();
        m_fechaNacimiento.OcultarFecha();
    }
    OnMinusvalia();
}

void CIntervieneComoDlg::OnSelchangeParentesco()
{
    QStringList grupos;
    CTesalDoc::EjecutaSQL(QStringLiteral("SELECT CDFILTRO FROM PACONCOD WHERE CDCONCEP = ? AND DEVALOR = ?"),
                          {kConceptoParentesco, m_cmbParentesco.currentText()}, grupos);
    m_edtGrupo.setText(esDescendiente(CodigoParentescoElegido()) ? CalcularGrupoDescendiente() : grupos.value(0));
    RevisarEstadoBotones();
}

void CIntervieneComoDlg::OnDatetimechangeFechaNacimiento()
{
    if (esDescendiente(CodigoParentescoElegido()))
        m_edtGrupo.setText(CalcularGrupoDescendiente());
    RevisarEstadoBotones();
}

QString CIntervieneComoDlg::CalcularGrupoDescendiente()
{
    // The donor's spouse gives the taxpayer's kinship: the taxpayer is the
    // descendant.
    if (RolMarcado(CONST_ROL_CONYUGE_DONANTE)) {
        const std::optional<stSujetoPasivo> sujetoPasivo = LeerSujetoPasivo();
        if (!sujetoPasivo || !sujetoPasivo->FechaNacimiento.isValid())
            return QString();
        return grupoPorEdad(sujetoPasivo->FechaNacimiento, m_dtFechaDevengo);
    }
    if (m_fechaNacimiento.isEnabled())
        return grupoPorEdad(m_fechaNacimiento.GetTime(), m_dtFechaDevengo);
    return QString();
}

bool CIntervieneComoDlg::SujetoPasivoConParentesco()
{
    const std::optional<stSujetoPasivo> sujetoPasivo = LeerSujetoPasivo();
    return sujetoPasivo && kParentescosSujetoPasivo.contains(sujetoPasivo->Parentesco);
}

void CIntervieneComoDlg::ActualizarParentescoConyuge()
{
    const bool bConyuge = RolMarcado(CONST_ROL_CONYUGE_SUJETO_PASIVO);
    QString sParentescoSujetoPasivo;
    if (!bConyuge)
        sParentescoSujetoPasivo = CodigoParentescoElegido();
    else if (const std::optional<stSujetoPasivo> sujetoPasivo = LeerSujetoPasivo())
        sParentescoSujetoPasivo = sujetoPasivo->Parentesco;
    const CDerivacionConyuge* derivacion = derivacionConyuge(sParentescoSujetoPasivo);
    if (!derivacion)
        return;
    if (bConyuge) {
        seleccionar(m_cmbParentesco, TraducirCodigo(derivacion->sParentesco, m_aCodParentesco, m_aNomParentesco));
        m_edtGrupo.setText(derivacion->sGrupo);
    } else {
        m_aConyuges << stConyuge{CONST_ROL_CONYUGE_SUJETO_PASIVO, derivacion->sParentesco, derivacion->sGrupo};
    }
}

void CIntervieneComoDlg::ActualizarGrupoConyugeDonante()
{
    ProtegerDao([&] {
        CTesalApp* app = CTesalApp::Actual();
        CIntervSet rs(app ? app->m_pDB : nullptr);
        CDaoCierre cierre(rs);
        rs.m_strFilter = QStringLiteral("[CDDECLAR] = ? AND [CDROL] = ?");
        rs.m_lstParametros = {m_sCodDeclar, CONST_ROL_CONYUGE_DONANTE};
        rs.Open(dbOpenSnapshot);
        if (!rs.IsEOF() && esDescendiente(rs.m_CDPARENT))
            m_aConyuges << stConyuge{CONST_ROL_CONYUGE_DONANTE, QString(),
                                     grupoPorEdad(m_fechaNacimiento.GetTime(), m_dtFechaDevengo)};
    });
}

void CIntervieneComoDlg::EscribirConyuges()
{
    CTesalApp* app = CTesalApp::Actual();
    CDaoDatabase* pDB = app ? app->m_pDB : nullptr;
    for (const stConyuge& conyuge : std::as_const(m_aConyuges)) {
        CIntervSet rs(pDB);
        CDaoCierre cierre(rs);
        rs.m_strFilter = QStringLiteral("[CDDECLAR] = ? AND [CDROL] = ?");
        rs.m_lstParametros = {m_sCodDeclar, conyuge.sRol};
        rs.Open(dbOpenSnapshot);
        if (rs.IsEOF())
            continue;
        pDB->Execute(QStringLiteral("UPDATE [PAINTERVIN] SET [CDPARENT] = ?, [CDGRUPO] = ?, [FETIMESTAMP] = ? "
                                    "WHERE [CDINTERVIN] = ?"),
                     {conyuge.sParentesco.isEmpty() ? rs.m_CDPARENT : conyuge.sParentesco,
                      conyuge.sGrupo.isEmpty() ? rs.m_CDGRUPO : conyuge.sGrupo,
                      TextoSello(NuevoSello(rs.m_FETIMESTAMP)), rs.m_CDINTERVIN});
    }
    m_aConyuges.clear();
}

void CIntervieneComoDlg::OnSelchangeTituloSucesorio()
{
    const QString sTitulo = TraducirCodigo(m_cmbTituloSucesorio.currentText(), m_aNomTitulo, m_aCodTitulo);
    const bool bRechazado = (sTitulo == kTituloLegatario && ComprobarAnexosTituloL())
                            || (sTitulo == kTituloSV && ComprobarAnexosTituloSV());
    if (bRechazado)
        seleccionar(m_cmbTituloSucesorio, TraducirCodigo(m_sTituloAlAbrir, m_aCodTitulo, m_aNomTitulo));
    RevisarEstadoBotones();
}

bool CIntervieneComoDlg::ComprobarAnexos(std::span<const CAnexoInterviniente> anexos)
{
    const QString sAnexos = AnexosConInterviniente(m_sCodDeclar, Nif, anexos);
    if (sAnexos.isEmpty())
        return false;
    MostrarMensaje(CargarTexto(IDS_SUJETO_PASIVO_EN_ANEXOS) + QStringLiteral("\n\n") + sAnexos, MB_OK | MB_ICONERROR);
    return true;
}

bool CIntervieneComoDlg::ComprobarAnexosTituloL()
{
    return ComprobarAnexos(kAnexosTituloL);
}

bool CIntervieneComoDlg::ComprobarAnexosTituloSV()
{
    return ComprobarAnexos(kAnexosTituloSV);
}

// ---- OK and Cancel -------------------------------------------------------------------------

void CIntervieneComoDlg::OnAceptar()
{
    if (!SoloLectura) {
        if (!ValidarDatos())
            return;
        // The spouses' rows follow this participant's kinship; the caller
        // writes them with the participant.
        if (EsFormulario({"651"}) && RolMarcado(CONST_ROL_SUJETO_PASIVO)) {
            ActualizarParentescoConyuge();
            ActualizarGrupoConyugeDonante();
        }
        Roles = RolesElegidos();
        Ventana_a_Datos();
        if (EsFormulario({"A65"}) && DatosIntervencion.TituloSucesorio == kTituloLegatario)
            MostrarMensaje(CargarTexto(IDS_BIENES_LEGADOS), MB_OK | MB_ICONINFORMATION);
    }
    m_bBloqueoSujetoPasivo = false;
    done(IDOK);
}

double CIntervieneComoDlg::Porcentaje(CEditDecNumber& edit)
{
    return edit.text().isEmpty() ? -1.0 : edit.GetDouble();
}

void CIntervieneComoDlg::Ventana_a_Datos()
{
    LimpiarDatos();
    stDatosIntervencion& datos = DatosIntervencion;
    // A role taken or left moves the counter it belongs to.
    const auto ajustar = [](int& nContador, bool bInicial, bool bAhora) {
        if (bAhora != bInicial)
            nContador += bAhora ? 1 : -1;
    };
    switch (m_seccion) {
    case Seccion::Coeficiente:
    case Seccion::Transmision: {
        const stPorcentajes seccion = m_seccion == Seccion::Coeficiente ? Coeficiente() : Transmision();
        if (seccion.radIgual.isEnabled())
            datos.Igualitaria = seccion.radIgual.isChecked();
        if (seccion.edtIgual.isEnabled())
            datos.PorcentajeIgual = Porcentaje(seccion.edtIgual);
        if (seccion.edtDesigual.isEnabled())
            datos.Porcentaje = Porcentaje(seccion.edtDesigual);
        if (m_seccion == Seccion::Coeficiente)
            ajustar(NumSujetosPasivos, m_bSujetoPasivoInicial, RolMarcado(CONST_ROL_SUJETO_PASIVO));
        else
            ajustar(NumTransmitentes, m_bTransmitenteInicial, RolMarcado(CONST_ROL_TRANSMITENTE));
        break;
    }
    case Seccion::Parentesco:
        if (m_fechaNacimiento.isEnabled())
            datos.FechaNacimiento = m_fechaNacimiento.HayFecha() ? m_fechaNacimiento.GetTime() : QDateTime();
        if (m_cmbParentesco.isEnabled() || RolMarcado(CONST_ROL_CONYUGE_SUJETO_PASIVO)
            || RolMarcado(CONST_ROL_SUJETO_PASIVO)) {
            datos.Parentesco = CodigoParentescoElegido();
            datos.Grupo = m_edtGrupo.text();
        }
        if (m_cmbTituloSucesorio.isEnabled())
            datos.TituloSucesorio =
                TraducirCodigo(m_cmbTituloSucesorio.currentText(), m_aNomTitulo, m_aCodTitulo);
        if (m_chkMinusvalia.isEnabled())
            datos.Minusvalia = m_chkMinusvalia.isChecked();
        if (m_radMinusvalia65.isEnabled())
            datos.Minusvalia65 = m_radMinusvalia65.isChecked();
        if (m_cmbPatrimonio.isEnabled())
            datos.Patrimonio = TraducirCodigo(m_cmbPatrimonio.currentText(), m_aNomPatrimonio, m_aCodPatrimonio);
        break;
    case Seccion::Ninguna:
        break;
    }
}

void CIntervieneComoDlg::OnCancelar()
{
    m_bAvisoConyugeDonante = false;
    m_bAvisoConyugeSujetoPasivo = false;
    m_bBloqueoSujetoPasivo = false;
    m_aConyuges.clear();
    done(IDCANCEL);
}
