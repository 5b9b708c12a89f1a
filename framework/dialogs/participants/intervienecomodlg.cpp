/*
 * Lets the user choose the roles a participant has in a declaration, together with one section of
 * details picked by the form: kinship for 651 and A65, a share for 600 and 601, a transmission
 * percentage for 620. The constructor builds all sections hidden and disabled; DoModal loads Roles
 * and DatosIntervencion into the controls, shows the form's section and runs the dialog. The
 * handlers recompute what depends on a choice and end in RevisarEstadoBotones, which opens or
 * closes OK. OnAceptar validates, then writes the roles, the data and the participant counters
 * back for the caller.
 */
#include "dialogs/participants/intervienecomodlg.h"

#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "view/plantilladialogo.h"

#include <QFocusEvent>
#include <QTimer>
#include <algorithm>
#include <numeric>

namespace {

const CRegistroTextos registro({
    {CIntervieneComoDlg::IDS_PORCENTAJE_FUERA_DE_RANGO, "Por favor, introduzca un número entre 0 y 100."},
    {CIntervieneComoDlg::IDS_BIENES_LEGADOS,
     "Debe cumplimentar sus bienes y derechos legados en el Apartado P del Anexo 7."},
});

// The role boxes in box order, three rows of three.
constexpr int kColumnasRoles = 3;
// The position in this table, in kTextosRoles and in m_aRoles is the same box, so the tables must
// be kept in the same order.
constexpr int kIdsRoles[CIntervieneComoDlg::kNumRoles] = {
    CIntervieneComoDlg::IDC_ROL_1, CIntervieneComoDlg::IDC_ROL_2, CIntervieneComoDlg::IDC_ROL_3,
    CIntervieneComoDlg::IDC_ROL_4, CIntervieneComoDlg::IDC_ROL_5, CIntervieneComoDlg::IDC_ROL_6,
    CIntervieneComoDlg::IDC_ROL_7, CIntervieneComoDlg::IDC_ROL_8, CIntervieneComoDlg::IDC_ROL_9,
};
// First texts of the boxes; CargarRoles replaces them with the role names it reads. Roles are
// later found by the text of their box, not by its number.
const char* const kTextosRoles[CIntervieneComoDlg::kNumRoles] = {
    "Sujeto Pasivo", "Transmitente", "Presentador", "Causante", "Otros", "Otros", "Otros", "Otros", "Otros",
};

// Layout in dialog units: the role boxes on top, under them the one section
// the form shows, then the buttons.
constexpr int kAnchoDialogo = 326;
// The role frame starts at 5 and is 60 tall, so it ends at 65 and leaves 5 units before the
// section.
constexpr int kYSeccion = 70;
// The section heights include a gap of 6 units above the buttons: the kinship frame takes 128 of
// 134 and a percentage frame 44 of 50. A frame made taller in Colocar needs its constant raised
// too.
constexpr int kAltoParentesco = 134;
constexpr int kAltoPorcentajes = 50;
constexpr int kAltoBotones = 20;

constexpr int kDecimalesPorcentaje = 2;
constexpr int kDigitosPorcentaje = 5;

// Unticks both radios of a pair that otherwise always keeps one ticked.
void desmarcar(QButtonGroup& grupo)
{
    // An exclusive group does not let its ticked button be unticked, so exclusivity is lifted for
    // the loop and then restored.
    grupo.setExclusive(false);
    for (QAbstractButton* boton : grupo.buttons())
        boton->setChecked(false);
    grupo.setExclusive(true);
}

bool ningunoMarcado(const QButtonGroup& grupo)
{
    return grupo.checkedButton() == nullptr;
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
    // The controls are placed and given their first state before any signal is connected, so that
    // building the window runs no handler.
    Colocar();
    Conectar();
    CargarListas();
    LimpiarDatos();
    Roles.clear();
}

CIntervieneComoDlg::~CIntervieneComoDlg()
{
    // An edit that holds the focus loses it while it is destroyed, when what
    // its check reads is already gone.
    for (CEditDecNumber* edit : EditsComprobados())
        edit->removeEventFilter(this);
}

void CIntervieneComoDlg::Colocar()
{
    int nAltoSeccion = 0;
    if (m_seccion == Seccion::Parentesco)
        nAltoSeccion = kAltoParentesco;
    else if (m_seccion != Seccion::Ninguna)
        nAltoSeccion = kAltoPorcentajes;
    // With kinship the buttons lie at 70 + 134 = 204 and the dialog is 224 high; with percentages
    // they lie at 120 and it is 140 high; with no section it is 70 and 90.
    const int yBotones = kYSeccion + nAltoSeccion;
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Interviene como..."), kAnchoDialogo,
                                      yBotones + kAltoBotones);

    plantilla.Colocar(m_grupoRoles, IDC_GRUPO_ROLES, 7, 5, 312, 60);
    // Fills the grid row by row: box 4 falls in column 1 of row 1, at x 115 and y 32. The boxes
    // stay hidden until CargarRoles knows how many roles there are.
    for (int i = 0; i < kNumRoles; ++i) {
        QCheckBox& rol = m_aRoles[size_t(i)];
        rol.setText(QString::fromUtf8(kTextosRoles[i]));
        plantilla.Colocar(rol, kIdsRoles[i], 15 + (i % kColumnasRoles) * 100, 17 + (i / kColumnasRoles) * 15, 96,
                          10);
        rol.hide();
    }
    // Kept in pixels for RepartirRoles. The 296 units run from the left edge of the first column
    // to the right edge of the third (15 + 200 + 96 = 311), and 4 is the gap between columns 96
    // wide set 100 apart.
    m_rectRoles = plantilla.Rect(15, 17, 296, 40);
    m_nSeparacionRoles = plantilla.Rect(0, 0, 4, 0).width();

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

    // The numbers follow one fixed order: frame, equal radio with its edit and label, then unequal
    // radio with its edit and label. The loop below takes them by index, so a swapped pair would
    // give a control another's number.
    const std::pair<stPorcentajes, std::array<int, 7>> porcentajes[] = {
        {Coeficiente(),
         {IDC_GRUPO_COEFICIENTE, IDC_IGUALITARIA, IDC_PORC_IGUALITARIA, IDC_LBL_PORC_IGUALITARIA, IDC_NO_IGUALITARIA,
          IDC_PORC_NO_IGUALITARIA, IDC_LBL_PORC_NO_IGUALITARIA}},
        {Transmision(),
         {IDC_GRUPO_TRANSMISION, IDC_TOTAL, IDC_PORC_TOTAL, IDC_LBL_PORC_TOTAL, IDC_PARCIAL, IDC_PORC_PARCIAL,
          IDC_LBL_PORC_PARCIAL}},
    };
    // The structure refers to the dialog's own widgets, which is why a constant copy of it can
    // still place and change them.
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
            // All the radios have the dialog as parent, where automatic exclusivity would treat
            // them as one set. The button group keeps exclusivity within the pair.
            radio->setAutoExclusive(false);
            seccion.radios.addButton(radio);
        }
        for (QWidget* control : std::initializer_list<QWidget*>{&seccion.grupo, &seccion.radIgual, &seccion.edtIgual,
                                                                 &seccion.lblIgual, &seccion.radDesigual,
                                                                 &seccion.edtDesigual, &seccion.lblDesigual}) {
            control->hide();
            // Disabling matters as much as hiding: RevisarEstadoBotones asks for a value only from
            // enabled controls, so a section the form does not use can't keep OK closed.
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
    // clicked and activated are sent for the user's actions, not for setChecked or
    // setCurrentIndex. Loading data therefore runs none of these handlers, and the opening calls
    // the ones it needs by name.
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
    // textChanged is also sent when code fills the edit, so this check may run in the middle of
    // the opening. That does no harm to the result, because it is worked out afresh from the
    // controls on every call.
    connect(&m_edtPorcNoIgualitaria, &QLineEdit::textChanged, this, &CIntervieneComoDlg::RevisarEstadoBotones);
    connect(&m_edtPorcParcial, &QLineEdit::textChanged, this, &CIntervieneComoDlg::RevisarEstadoBotones);
    // The filter lets the dialog see these edits lose the focus, which is when their range is
    // checked.
    for (CEditDecNumber* edit : EditsComprobados())
        edit->installEventFilter(this);
    connect(&m_fechaNacimiento, &CDateTimeOptCtrl::CambioFecha, this,
            &CIntervieneComoDlg::OnDatetimechangeFechaNacimiento);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CIntervieneComoDlg::OnAceptar);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CIntervieneComoDlg::OnCancelar);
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
    // The caller sets Roles, DatosIntervencion and the two counters beforehand. Loading happens on
    // every call, so the same object can be opened again for other data.
    OnInitDialog();
    return exec();
}

// The order counts. The boxes need their role names before they can be ticked by name, the data
// loading notes which roles are ticked, and the section is enabled according to them. Roles are
// locked after that, because CargarRoles enables the boxes in use.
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
    // The lock serves one opening: OnAceptar and OnCancelar both clear the flag, so the caller has
    // to set it again for the next.
    if (m_bBloqueoSujetoPasivo)
        DeshabilitarRol(CONST_ROL_SUJETO_PASIVO);
    m_bAbriendo = false;
}

// Roles beyond the number of boxes are not shown, and boxes beyond the number of roles are hidden.
// The columns are shared out last, since their widths depend on the texts just set.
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
    RepartirRoles();
}

void CIntervieneComoDlg::RepartirRoles()
{
    // The template's columns were drawn for a narrower face than ours.
    std::array<int, kColumnasRoles> anchos{};
    // Takes the widest box of each column. isHidden is asked instead of isVisible because the
    // dialog itself is not on screen yet, and until then no child counts as visible.
    for (int i = 0; i < kNumRoles; ++i)
        if (const QCheckBox& rol = m_aRoles[size_t(i)]; !rol.isHidden())
            anchos[size_t(i % kColumnasRoles)] = std::max(anchos[size_t(i % kColumnasRoles)], rol.sizeHint().width());
    const int nOcupado =
        std::accumulate(anchos.cbegin(), anchos.cend(), 0) + (kColumnasRoles - 1) * m_nSeparacionRoles;
    // With 600 pixels, columns of 150, 120 and 90 and gaps of 8, 376 are taken and 224 left, so
    // each column gains 74. They become 224, 194 and 164 wide, starting at 0, 232 and 434 from the
    // left edge. The division leaves 2 pixels over. If the texts need more than the room there is,
    // nothing is added and the columns run past the rectangle.
    const int nSobra = std::max(0, m_rectRoles.width() - nOcupado) / kColumnasRoles;
    std::array<int, kColumnasRoles> columnas{};
    int x = m_rectRoles.left();
    for (size_t c = 0; c < columnas.size(); ++c) {
        columnas[c] = x;
        anchos[c] += nSobra;
        x += anchos[c] + m_nSeparacionRoles;
    }
    for (int i = 0; i < kNumRoles; ++i) {
        QCheckBox& rol = m_aRoles[size_t(i)];
        const size_t c = size_t(i % kColumnasRoles);
        rol.setGeometry(columnas[c], rol.y(), anchos[c], rol.height());
    }
}

void CIntervieneComoDlg::MarcarRolesIniciales()
{
    // Ticks from an earlier opening must go first, as the loop below adds ticks and removes none.
    for (QCheckBox& rol : m_aRoles)
        rol.setChecked(false);
    m_bSujetoPasivoAlAbrir = false;
    for (const QString& sRol : std::as_const(Roles)) {
        // Case is ignored here. A role for which no box has that text is passed over without a
        // message.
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
    // These two flags record whether the participant already had the role at opening, and so is
    // already in the counter. OnParticipacion and Ventana_a_Datos need them to avoid counting the
    // same person twice.
    m_bSujetoPasivoInicial = false;
    m_bTransmitenteInicial = false;
    switch (m_seccion) {
    case Seccion::Parentesco:
        Parentesco_a_Ventana();
        break;
    case Seccion::Coeficiente:
    case Seccion::Transmision: {
        const stPorcentajes seccion = m_seccion == Seccion::Coeficiente ? Coeficiente() : Transmision();
        (datos.Igualitaria ? seccion.radIgual : seccion.radDesigual).setChecked(true);
        if (m_seccion == Seccion::Coeficiente)
            m_bSujetoPasivoInicial = RolMarcado(CONST_ROL_SUJETO_PASIVO);
        m_bTransmitenteInicial = RolMarcado(CONST_ROL_TRANSMITENTE);
        // The equal edit is not loaded from the data: AjustarVentana runs the section's handler
        // next, which works its value out again.
        seccion.edtIgual.clear();
        // -1 means that no percentage was given and shows as an empty edit, while a stored 0 shows
        // as a number. Porcentaje makes the opposite conversion.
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

void CIntervieneComoDlg::AjustarVentana()
{
    // For a form with no section this is the one check of OK during this step; the percentage
    // sections repeat it once their controls are enabled.
    RevisarEstadoBotones();
    // In read-only mode OK is the button left to close with, and OnAceptar then writes nothing.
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
        // Showing does not enable. These calls decide from the ticked roles what the user may
        // change, so they also have to be repeated when those roles change.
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
    // Ignores case, whereas DeshabilitarRol and MarcarRol look for the exact text of the box.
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

// Ticking by code sends no clicked signal, so the handler of the role boxes does not run and
// whatever depends on the role has to be refreshed by the caller.
void CIntervieneComoDlg::MarcarRol(const QString& sRol, bool bMarcado)
{
    for (QCheckBox& caja : m_aRoles)
        if (caja.text() == sRol)
            caja.setChecked(bMarcado);
}

// Gives the roles in box order, not in the order they were ticked. Hidden boxes are left out, and
// isHidden makes this work during the opening too, when the dialog is not yet on screen.
QStringList CIntervieneComoDlg::RolesElegidos() const
{
    QStringList roles;
    for (const QCheckBox& caja : m_aRoles)
        if (!caja.isHidden() && caja.isChecked())
            roles << caja.text();
    return roles;
}

// ---- Coefficient, transmission and disability ----------------------------------------------

void CIntervieneComoDlg::Habilitar(std::initializer_list<QWidget*> controles, bool bHabilitar)
{
    for (QWidget* control : controles)
        control->setEnabled(bHabilitar);
}

// Packs the section's widgets under common names, so that share and transmission can go through
// the same code. The order must match the fields of stPorcentajes.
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

// The equal edit is left out on purpose of the list: the dialog fills it in, so it stays disabled
// as Colocar left it.
void CIntervieneComoDlg::HabilitarPorcentajes(const stPorcentajes& seccion, bool bHabilitar)
{
    Habilitar({&seccion.grupo, &seccion.lblIgual, &seccion.lblDesigual, &seccion.radIgual, &seccion.radDesigual,
               &seccion.edtDesigual},
              bHabilitar);
    // An open section needs a choice, so the equal one is taken by default. A choice already
    // loaded from the data is kept.
    if (bHabilitar && ningunoMarcado(seccion.radios))
        seccion.radIgual.setChecked(true);
}

void CIntervieneComoDlg::RevisarCoefParticipacion()
{
    // Forms 600 and 601 show the equal share but take no coefficient here.
    const bool e = !SoloLectura && RolMarcado(CONST_ROL_SUJETO_PASIVO) && !EsFormulario({"600", "601"});
    // Enabling comes before OnParticipacion, which opens the unequal edit only if its radio is
    // enabled at that moment.
    HabilitarPorcentajes(Coeficiente(), e);
    OnParticipacion();
}

void CIntervieneComoDlg::OnParticipacion()
{
    const bool bSujetoPasivo = RolMarcado(CONST_ROL_SUJETO_PASIVO);
    const bool bTransmitente = RolMarcado(CONST_ROL_TRANSMITENTE);
    // A presenter who is neither taxpayer nor transmitter has no share, so both edits show 0
    // whatever the radios say.
    if (!bSujetoPasivo && !bTransmitente && RolMarcado(CONST_ROL_PRESENTADOR)) {
        m_edtPorcIgualitaria.SetDouble(0);
        m_edtPorcNoIgualitaria.SetDouble(0);
    } else {
        if (m_radIgualitaria.isChecked()) {
            // The share is divided among those with the same role. Someone who is both taxpayer
            // and transmitter is counted among the taxpayers.
            int n = bSujetoPasivo ? NumSujetosPasivos : NumTransmitentes;
            // The counter includes this participant only if the role was held at opening. With a
            // counter of 2, someone new to the role makes it 3 and gets a third of
            // kPorcentajeTotal; someone who already had it gets a half.
            if (!(bSujetoPasivo ? m_bSujetoPasivoInicial : m_bTransmitenteInicial))
                ++n;
            // Guards the division.
            if (n > 0) {
                DatosIntervencion.PorcentajeIgual = kPorcentajeTotal / n;
                m_edtPorcIgualitaria.SetDouble(DatosIntervencion.PorcentajeIgual);
            } else {
                m_edtPorcIgualitaria.clear(); // counters out of step with the declaration
            }
        } else {
            m_edtPorcIgualitaria.clear();
        }
        // The unequal edit accepts typing just while its radio is both ticked and enabled. Its
        // text is not erased when the user goes over to the equal share.
        m_edtPorcNoIgualitaria.setEnabled(m_radNoIgualitaria.isEnabled() && m_radNoIgualitaria.isChecked());
    }
    RevisarEstadoBotones();
}

// Same order as for the share: the radios are enabled first, because OnTransmision reads their
// state to open the partial edit.
void CIntervieneComoDlg::RevisarPorcTransmision()
{
    const bool e = !SoloLectura && RolMarcado(CONST_ROL_TRANSMITENTE);
    HabilitarPorcentajes(Transmision(), e);
    OnTransmision();
}

// The full transmission is a fixed figure and needs no counter. Choosing the partial one empties
// it and opens the other edit.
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
    // The grade can be chosen only if the box is both ticked and enabled, so this also gives the
    // right state when it is called after the box has been locked.
    const bool bAbierta = m_chkMinusvalia.isEnabled() && m_chkMinusvalia.isChecked();
    Habilitar({&m_radMinusvalia33, &m_radMinusvalia65}, bAbierta);
    // A ticked disability must have a grade, and the lower one is proposed.
    if (bAbierta && ningunoMarcado(m_grpGrado))
        m_radMinusvalia33.setChecked(true);
    // The grade is wiped when the box is unticked, not when it is merely disabled, so a locked box
    // goes on showing the grade it had.
    if (!m_chkMinusvalia.isChecked())
        desmarcar(m_grpGrado);
    RevisarEstadoBotones();
}

bool CIntervieneComoDlg::eventFilter(QObject* objeto, QEvent* evento)
{
    // Opening a popup, such as the edit's context menu, also takes the focus but does not mean
    // that the user has finished with the field.
    if (evento->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
        if (objeto == &m_edtPorcNoIgualitaria)
            OnKillfocusPorcentaje(m_edtPorcNoIgualitaria);
        else if (objeto == &m_edtPorcParcial)
            OnKillfocusPorcentaje(m_edtPorcParcial);
    }
    // The event is passed on in either case, so the edit still does its own work on losing the
    // focus.
    return QDialog::eventFilter(objeto, evento);
}

std::array<CEditDecNumber*, 2> CIntervieneComoDlg::EditsComprobados()
{
    return {&m_edtPorcNoIgualitaria, &m_edtPorcParcial};
}

// A value equal to kPorcentajeTotal is accepted. Above it the text is left as typed and selected
// again, so that the user can correct it or type over it.
void CIntervieneComoDlg::OnKillfocusPorcentaje(CEditDecNumber& edit)
{
    if (edit.GetDouble() <= kPorcentajeTotal)
        return;
    MostrarMensaje(CargarTexto(IDS_PORCENTAJE_FUERA_DE_RANGO), MB_OK | MB_ICONERROR);
    // The focus comes back once it has finished leaving.
    QTimer::singleShot(0, &edit, [&edit] {
        // The timer has the edit as its context object, so this does not run if the edit has been
        // destroyed in the meantime, and the captured reference stays valid.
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
    // An empty percentage counts as pending only if its radio is ticked and the edit can be typed
    // in. On form 620, a role with the partial radio ticked and no figure closes OK, and the first
    // digit typed opens it again.
    const auto vacioAbierto = [](const QRadioButton& radio, const CEditDecNumber& edit) {
        return radio.isChecked() && edit.isEnabled() && edit.text().isEmpty();
    };
    // A disabled list is never pending. An enabled one needs a selected entry.
    const auto sinEleccion = [](const QComboBox& combo) { return combo.isEnabled() && combo.currentIndex() < 0; };
    // At least one role is always needed, whatever the section. Only the presence of the values is
    // looked at here, not their range.
    m_btnAceptar.setEnabled(!RolesElegidos().isEmpty() && !vacioAbierto(m_radNoIgualitaria, m_edtPorcNoIgualitaria)
                            && !vacioAbierto(m_radParcial, m_edtPorcParcial)
                            && !(m_fechaNacimiento.isEnabled() && !m_fechaNacimiento.HayFecha())
                            && !sinEleccion(m_cmbParentesco) && !sinEleccion(m_cmbTituloSucesorio)
                            && !sinEleccion(m_cmbPatrimonio));
}

// ---- OK and Cancel -------------------------------------------------------------------------

void CIntervieneComoDlg::OnAceptar()
{
    // In read-only mode everything is skipped and the dialog ends with OK, leaving the roles, data
    // and counters as they were.
    if (!SoloLectura) {
        // If validation fails the dialog stays open and nothing has been written back yet.
        if (!ValidarDatos())
            return;
        // The spouses' rows follow this participant's kinship; the caller
        // writes them with the participant.
        if (EsFormulario({"651"}) && RolMarcado(CONST_ROL_SUJETO_PASIVO)) {
            ActualizarParentescoConyuge();
            ActualizarGrupoConyugeDonante();
        }
        // The roles and data are stored after the spouses' updates above, so those still find the
        // previous Roles and DatosIntervencion.
        Roles = RolesElegidos();
        Ventana_a_Datos();
        // Asked after Ventana_a_Datos, which resets the data and fills it from the controls, so
        // the title is the one just chosen.
        if (EsFormulario({"A65"}) && DatosIntervencion.TituloSucesorio == kTituloLegatario)
            MostrarMensaje(CargarTexto(IDS_BIENES_LEGADOS), MB_OK | MB_ICONINFORMATION);
    }
    m_bBloqueoSujetoPasivo = false;
    done(IDOK);
}

// Tells an empty edit from a typed 0. Datos_a_Ventana turns the -1 back into an empty edit at the
// next opening.
double CIntervieneComoDlg::Porcentaje(CEditDecNumber& edit)
{
    return edit.text().isEmpty() ? -1.0 : edit.GetDouble();
}

// To be run once per opening: the counters move by comparison with the flags noted when the dialog
// was loaded, and those are not renewed here, so a second run would move them again.
void CIntervieneComoDlg::Ventana_a_Datos()
{
    // Starts from default values because disabled controls are not read below; without this they
    // would leave the previous participant's or the previous choice's data in place.
    LimpiarDatos();
    stDatosIntervencion& datos = DatosIntervencion;
    // A role taken or left moves the counter it belongs to.
    const auto ajustar = [](int& nContador, bool bInicial, bool bAhora) {
        // A role held now but not at opening adds 1, one given up takes 1 away, and no change
        // leaves the counter alone, even if the box was ticked and unticked several times in
        // between.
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
        // The share section moves the count of taxpayers and the transmission section that of
        // transmitters.
        if (m_seccion == Seccion::Coeficiente)
            ajustar(NumSujetosPasivos, m_bSujetoPasivoInicial, RolMarcado(CONST_ROL_SUJETO_PASIVO));
        else
            ajustar(NumTransmitentes, m_bTransmitenteInicial, RolMarcado(CONST_ROL_TRANSMITENTE));
        break;
    }
    case Seccion::Parentesco:
        Ventana_a_Parentesco();
        break;
    case Seccion::Ninguna:
        break;
    }
}

// Neither the roles nor the counters are written on this path. The spouses' rows are dropped so
// that the caller finds none to save, and the notices and the taxpayer lock do not carry over to
// the next opening.
void CIntervieneComoDlg::OnCancelar()
{
    m_bAvisoConyugeDonante = false;
    m_bAvisoConyugeSujetoPasivo = false;
    m_bBloqueoSujetoPasivo = false;
    m_aConyuges.clear();
    done(IDCANCEL);
}
