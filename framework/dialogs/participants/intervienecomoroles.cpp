/*
 * Holds the role rules of the forms and applies them in the role dialog. Two tables keyed by form
 * number say which roles only one participant may hold and which pairs one participant may not
 * combine. The first closes roles already taken and tells whether any remain; the second is
 * checked by ValidarDatos, which must store the ticked roles in m_aRolesMarcados beforehand.
 * OnClickRol gives the notices of form 651, takes back a spouse's tick that comes too early and
 * then refreshes the sections that depend on the roles.
 */
#include "dialogs/participants/intervienecomodlg.h"

#include "document/tesaldoc.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"

// The role rules of the forms and the checks of the role dialog.

namespace {

// Only the text for incompatible roles has placeholders; MensajeRolesIncompatibles puts the two
// role names in place of %1 and %2.
const CRegistroTextos registro({
    {CIntervieneComoDlg::IDS_PORCENTAJE_PARCIAL,
     "Por favor, introduzca el porcentaje de Transmisión Parcial."},
    {CIntervieneComoDlg::IDS_PORCENTAJE_NO_IGUALITARIA,
     "Por favor, introduzca el porcentaje de Participación No Igualitaria."},
    {CIntervieneComoDlg::IDS_SIN_INTERVENCION,
     "No hay ningún tipo de intervención seleccionado. Seleccione al menos uno."},
    {CIntervieneComoDlg::IDS_ROLES_INCOMPATIBLES, "Un interviniente no puede ser %1 y %2 al mismo tiempo."},
    {CIntervieneComoDlg::IDS_PARENTESCO_CONYUGE_DONANTE,
     "Señale el parentesco del Sujeto Pasivo con el Cónyuge del Donante."},
    {CIntervieneComoDlg::IDS_FECHA_NACIMIENTO_FUTURA,
     "La fecha de nacimiento no puede ser superior a la fecha actual."},
    {CIntervieneComoDlg::IDS_AVISO_CONYUGE_DONANTE,
     "Deberá cumplimentar los datos del Cónyuge del Donante sólo en el caso de que la presente donación se realice "
     "desde la sociedad de gananciales y el Sujeto Pasivo tenga un grado de parentesco diferente con cada uno de los "
     "miembros de la sociedad de gananciales.\nPara realizar una Donación desde una Sociedad de Gananciales a una "
     "Sociedad de Gananciales deberá cumplimentar dos autoliquidaciones.\n"},
    {CIntervieneComoDlg::IDS_AVISO_CONYUGE_SUJETO_PASIVO,
     "Deberá cumplimentar los datos del Cónyuge del Sujeto Pasivo sólo en el caso de que la presente donación se "
     "realice a la Sociedad de Gananciales.\nPara realizar una Donación desde una Sociedad de Gananciales a una "
     "Sociedad de Gananciales deberá cumplimentar dos autoliquidaciones.\n"},
    {CIntervieneComoDlg::IDS_SUJETO_PASIVO_ANTES, "Por favor, introduzca antes el sujeto pasivo."},
    {CIntervieneComoDlg::IDS_DONACION_GANANCIALES,
     "Si la donación se realiza por una sociedad de gananciales deberán cumplimentarse dos autoliquidaciones."},
});

// Roles that one participant of the declaration may hold only, in the order
// they are processed.
struct CRolesUnicos
{
    QStringList formularios;
    QStringList roles;
};
// Each form stands in a single row, and the search stops at the first match, so a form repeated
// further down would have no effect. A role left out of its row is not restricted: in A65 the
// taxpayer is missing, and several participants can hold that role.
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
// The order inside a pair only decides which role the message names first, since the test itself
// is symmetric. A form without a row has no forbidden pairs.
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

// A form in no row gets an empty list, so none of its roles is treated as exclusive.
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

const QString kConceptoRoles = QStringLiteral("TIN");

} // namespace

// The list is filtered by form and version joined together, so form 651 in version A2 reads the
// filter 651A2. The names are returned and not the codes, because HayRolesDisponibles compares
// them with the role constants. The optional flag tells a failed read from a list that is really
// empty.
QStringList CIntervieneComoDlg::LeerRoles(bool* pbLeidos)
{
    QStringList codigos;
    QStringList roles;
    const bool bLeidos = m_pDocumento->IniConceptosUsandoFiltro(codigos, roles, kConceptoRoles,
                                                               m_sFormulario + m_sVersion, false, true, true,
                                                               QStringLiteral("CDCODIGO"), false);
    if (pbLeidos)
        *pbLeidos = bLeidos;
    return roles;
}

// ---- Role rules and checks -----------------------------------------------------------------

void CIntervieneComoDlg::DeshabilitarRolesOcupados()
{
    // Both conditions are needed: a role that another participant holds stays open when the form
    // lets several share it.
    for (const QString& sRol : rolesUnicos(m_sFormulario))
        if (RolesOcupados.contains(sRol))
            DeshabilitarRol(sRol);
}

// Starts from the roles in the database and not from the controls, and removes the exclusive ones
// already taken. The caller should look at pbError before trusting a false result, which may also
// come from a list that could not be read.
bool CIntervieneComoDlg::HayRolesDisponibles(bool* pbError)
{
    bool bLeidos = true;
    QStringList roles = LeerRoles(&bLeidos);
    if (pbError)
        *pbError = !bLeidos;
    for (const QString& sRol : rolesUnicos(m_sFormulario))
        if (RolesOcupados.contains(sRol))
            roles.removeAll(sRol);
    return !roles.isEmpty();
}

// Looks at m_aRolesMarcados, the copy taken by ValidarDatos, and not at the ticks on screen.
// Called before that copy is renewed, it would judge an old selection.
bool CIntervieneComoDlg::RolesCompatibles(const QString& sRol1, const QString& sRol2) const
{
    return !(m_aRolesMarcados.contains(sRol1) && m_aRolesMarcados.contains(sRol2));
}

QString CIntervieneComoDlg::MensajeRolesIncompatibles(const QString& sRol1, const QString& sRol2)
{
    return CargarTexto(IDS_ROLES_INCOMPATIBLES).replace(QLatin1String("%1"), sRol1).replace(QLatin1String("%2"), sRol2)
           + u'\n';
}

// Collects all the refused pairs instead of stopping at the first, so the user can correct them in
// one go. In 651, ticking taxpayer, donor and donor's spouse together gives two lines: taxpayer
// with donor, and donor with donor's spouse. An empty text means that the roles fit together.
QString CIntervieneComoDlg::ComprobarRolesIncompatibles() const
{
    QString sMensaje;
    for (const auto& [sRol1, sRol2] : paresIncompatibles(m_sFormulario))
        if (!RolesCompatibles(sRol1, sRol2))
            sMensaje += MensajeRolesIncompatibles(sRol1, sRol2);
    return sMensaje;
}

// Runs the checks in order and stops at the first that fails, after telling the user; only a true
// result lets the data be accepted.
bool CIntervieneComoDlg::ValidarDatos()
{
    // Has to come first, because the compatibility check below reads this member.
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
        // A percentage matters only when its own option is chosen and its edit is open; text left
        // behind in the other one must not block the dialog.
        if (!edit->isEnabled() || !radio->isChecked())
            continue;
        if (edit->text().isEmpty()) {
            MostrarMensaje(CargarTexto(edit == &m_edtPorcParcial ? IDS_PORCENTAJE_PARCIAL
                                                                  : IDS_PORCENTAJE_NO_IGUALITARIA),
                           MB_OK | MB_ICONERROR);
            edit->setFocus();
            return false;
        }
        // The limit itself is accepted and only a larger value is refused. Selecting the text
        // before giving the focus lets the user type over it.
        if (edit->GetDouble() > kPorcentajeTotal) {
            MostrarMensaje(CargarTexto(IDS_PORCENTAJE_FUERA_DE_RANGO), MB_OK | MB_ICONERROR);
            edit->selectAll();
            edit->setFocus();
            return false;
        }
    }
    // The date is tested only where the dialog uses it, in the kinship section with the control
    // open. A closed control may hold a value the user never entered.
    if (m_seccion == Seccion::Parentesco && m_fechaNacimiento.isEnabled()
        && m_fechaNacimiento.GetTime() > QDateTime::currentDateTime()) {
        MostrarMensaje(CargarTexto(IDS_FECHA_NACIMIENTO_FUTURA), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// The notices belong to form 651 and to a dialog that can be edited, but the sections and buttons
// are refreshed for all forms. One flag per spouse role remembers that its notice was given, so
// clicking another role does not repeat it.
void CIntervieneComoDlg::OnClickRol()
{
    if (EsFormulario({"651"}) && !SoloLectura) {
        // Versions are compared as text: A1 stays out, while A2 and A3 qualify.
        if (m_sVersion >= QLatin1String("A2") && RolMarcado(CONST_ROL_DONANTE))
            MostrarMensaje(CargarTexto(IDS_DONACION_GANANCIALES), MB_OK | MB_ICONINFORMATION);
        // A spouse comes after the taxpayer, who cannot be a spouse too.
        const bool bSinSujetoPasivo = NumSujetosPasivos == 0 || m_bSujetoPasivoAlAbrir;
        if (!m_bAvisoConyugeDonante && RolMarcado(CONST_ROL_CONYUGE_DONANTE)) {
            // The condition is also true when the dialog was opened on the taxpayer: with
            // NumSujetosPasivos at 1 and m_bSujetoPasivoAlAbrir set, the tick is still taken back.
            if (bSinSujetoPasivo) {
                MostrarMensaje(CargarTexto(IDS_SUJETO_PASIVO_ANTES), MB_OK | MB_ICONINFORMATION);
                // The notice flag stays unset here, so another attempt is checked and answered
                // again.
                MarcarRol(CONST_ROL_CONYUGE_DONANTE, false);
            } else {
                MostrarMensaje(CargarTexto(IDS_AVISO_CONYUGE_DONANTE), MB_OK | MB_ICONINFORMATION);
                MostrarMensaje(CargarTexto(IDS_PARENTESCO_CONYUGE_DONANTE), MB_OK | MB_ICONINFORMATION);
                m_bAvisoConyugeDonante = true;
            }
        }
        // Unticking the role resets the flag, and ticking it later shows the notices once more.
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
    // Stands outside the block above so that the flag is also cleared in read-only mode.
    if (EsFormulario({"651"}) && m_bAvisoConyugeSujetoPasivo && !RolMarcado(CONST_ROL_CONYUGE_SUJETO_PASIVO))
        m_bAvisoConyugeSujetoPasivo = false;
    // Runs after the notices, so a tick taken back above no longer counts when the sections are
    // recomputed. The buttons come last, once the controls have their final state.
    RevisarParentesco();
    RevisarCoefParticipacion();
    RevisarPorcTransmision();
    RevisarEstadoBotones();
}
