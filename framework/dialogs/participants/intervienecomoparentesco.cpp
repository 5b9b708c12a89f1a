/*
 * Moves a participant's kinship data between DatosIntervencion and the dialog's controls and keeps
 * those controls in step with the ticked roles. CargarListas has to run first, because filling the
 * lists and translating between codes and descriptions both read what it loads. After a role
 * changes, RevisarParentesco decides which controls are open, and a new kinship or birth date
 * recomputes the group. Changes that affect a spouse's stored row are queued in m_aConyuges and
 * reach the database only through EscribirConyuges. Succession titles L and SV are refused while
 * certain annexes still use the taxpayer.
 */
#include "dialogs/participants/intervienecomodlg.h"

#include "database/dao/daodatabase.h"
#include "database/excepciondao.h"
#include "database/intervset.h"
#include "database/participantesdeclaracion.h"
#include "database/sellotiempo.h"
#include "dialogs/participants/anexosinterviniente.h"
#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/combobox.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"

#include <algorithm>

// The kinship section of the role dialog (forms 651 and A65): kinship and
// group, the spouses' kinship, and the succession title.

namespace {

const CRegistroTextos registro({
    {CIntervieneComoDlg::IDS_SUJETO_PASIVO_EN_ANEXOS,
     "No se pudo completar la operación. El sujeto pasivo está siendo utilizado en los siguientes anexos:"},
});

const QString kConceptoParentesco = QStringLiteral("PAR");
const QString kConceptoTitulo = QStringLiteral("TSU");
const QString kConceptoPatrimonio = QStringLiteral("PAT");

const QString kHijo = QStringLiteral("HI");
const QString kNieto = QStringLiteral("NI");
const QString kOtros = QStringLiteral("OT");
const QString kGrupoI = QStringLiteral("I");
const QString kGrupoII = QStringLiteral("II");
const QString kTituloSV = QStringLiteral("SV");
// The first age that belongs to group II: a descendant aged 20 at accrual is in group I, one aged
// 21 in group II.
constexpr int kEdadGrupoII = 21;

// These are the kinships whose group depends on age. OnSelchangeParentesco takes the group of the
// others from PACONCOD.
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
// The two lists share no code and together hold the same codes as kParentescosSujetoPasivo, so a
// taxpayer whose kinship closes the field also finds a derivation here. A taxpayer of kinship HI,
// for instance, gives the spouse NY and group III. Keep both tables in step when a code is added.
const CDerivacionConyuge kDerivacionConyuge[] = {
    {{"HI", "MA", "PA", "NI"}, QStringLiteral("NY"), QStringLiteral("III")},
    {{"OT", "PR", "SO", "SU", "HE", "HT", "HJ", "TI", "NY"}, QStringLiteral("OT"), QStringLiteral("IV")},
};

// The pointer refers to the constant table, so callers may keep it. Null means that the kinship is
// in neither row, and callers then leave the spouse as it is.
const CDerivacionConyuge* derivacionConyuge(const QString& sParentesco)
{
    for (const CDerivacionConyuge& derivacion : kDerivacionConyuge)
        if (derivacion.parentescosSujetoPasivo.contains(sParentesco))
            return &derivacion;
    return nullptr;
}

// Age is measured at the accrual date and not today, so reopening a declaration years later does
// not move a descendant to another group.
QString grupoPorEdad(const QDateTime& nacimiento, const QDateTime& devengo)
{
    return Edad(nacimiento, devengo) < kEdadGrupoII ? kGrupoI : kGrupoII;
}

// Annexes in which a taxpayer's succession title cannot change while the
// taxpayer appears there.
const CAnexoInterviniente kAnexosTituloL[] = {
    {"FUBIEBAP", "DENIFSUJPASIVO", "Anexo 6.J -> Bienes Adicionales a la Porción Hereditaria Individual."},
};
// Repeats the one annex of title L and adds four more, so a change to SV is refused in more cases
// than a change to L.
const CAnexoInterviniente kAnexosTituloSV[] = {
    {"FUBIEBAP", "DENIFSUJPASIVO", "Anexo 6.J -> Bienes Adicionales a la Porción Hereditaria Individual."},
    {"FUBIEACD", "DENIFSUJPASIVO", "Anexo 6.K -> Acumulación de Donaciones."},
    {"FUBIEEFL", "DENIFSUJPASIVO", "Anexo 7.N2 -> Exención Fiscal en Legado o Porción Hereditaria Individual."},
    {"FUBIEBDL", "DENIFSUJPASIVO", "Anexo 7.P -> Relación de Bienes y Derechos Legados."},
    {"FUBIERBF", "DENIFSUJPASIVO", "Anexo 7.O -> Reducciones por beneficios fiscales."},
};

// Fills a sorted drop list.
void rellenarOrdenado(QComboBox& combo, QStringList textos)
{
    // The list is a by-value copy: sorting the member list itself would break its pairing with the
    // list of codes. Being stable, the sort keeps texts that differ only in case in their loaded
    // order.
    std::stable_sort(textos.begin(), textos.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    RellenarComboBox(combo, textos);
}

// Selects the first entry that begins with the text, in any case; none for
// an empty text.
void seleccionar(QComboBox& combo, const QString& sTexto)
{
    // An empty text is a prefix of every entry and would select the first one, hence the separate
    // test. A text without a match also gives -1 and clears the selection.
    combo.setCurrentIndex(sTexto.isEmpty() ? -1 : combo.findText(sTexto, Qt::MatchStartsWith));
}

} // namespace

// ---- Kinship, group and succession title ---------------------------------------------------

void CIntervieneComoDlg::CargarListas()
{
    // Each call fills a list of codes and a list of descriptions that belong together.
    // TraducirCodigo goes from one to the other in either direction, depending on which list is
    // passed first.
    m_pDocumento->IniConceptos(m_aCodParentesco, m_aNomParentesco, kConceptoParentesco, QString(), false, true,
                               QStringLiteral("CDFILTRO"), false, QString(), QString(), false);
    m_pDocumento->IniConceptos(m_aCodTitulo, m_aNomTitulo, kConceptoTitulo, QString(), false, true,
                               QStringLiteral("CDFILTRO"), false, QString(), QString(), false);
    // The wealth brackets in force: the list of the latest year up to the
    // accrual year, in the order of their codes (Tramo1, Tramo2...).
    QStringList anios;
    // With lists for 2008 and 2015 and an accrual in 2012, only 2008 passes the condition. With an
    // accrual in 2016 both pass, and the descending order puts 2015 first, where value(0) picks
    // it.
    CTesalDoc::EjecutaSQL(QStringLiteral("SELECT CDFILTRO FROM PACONCOD WHERE CDCONCEP = ? AND CDFILTRO <= ? "
                                         "ORDER BY CDFILTRO DESC"),
                          {kConceptoPatrimonio, m_dtFechaDevengo.toString(QStringLiteral("yyyy"))}, anios);
    // If no year qualifies, value(0) gives an empty filter instead of reading past the end of the
    // list.
    m_pDocumento->IniConceptosUsandoFiltro(m_aCodPatrimonio, m_aNomPatrimonio, kConceptoPatrimonio, anios.value(0),
                                           false, true, true, QStringLiteral("CDCODIGO"), false);
}

// Fills the controls from DatosIntervencion; Ventana_a_Parentesco is the way back. It sets values
// and leaves the question of which controls are open to RevisarParentesco.
void CIntervieneComoDlg::Parentesco_a_Ventana()
{
    const stDatosIntervencion& datos = DatosIntervencion;
    // Without a valid stored birth date the control receives the current moment. Whether a date is
    // shown is settled separately, here by the taxpayer role alone.
    const QDateTime fecha = datos.FechaNacimiento.isValid() ? datos.FechaNacimiento : QDateTime::currentDateTime();
    if (RolMarcado(CONST_ROL_SUJETO_PASIVO))
        m_fechaNacimiento.MostrarFecha();
    else
        m_fechaNacimiento.OcultarFecha();
    m_fechaNacimiento.SetTime(fecha);
    m_edtGrupo.setText(datos.Grupo);
    rellenarOrdenado(m_cmbParentesco, m_aNomParentesco);
    // The kinship is looked up by group and code, unlike the title and the wealth bracket, for
    // which the code alone is enough.
    seleccionar(m_cmbParentesco, DescripcionParentesco());
    rellenarOrdenado(m_cmbTituloSucesorio, m_aNomTitulo);
    seleccionar(m_cmbTituloSucesorio, TraducirCodigo(datos.TituloSucesorio, m_aCodTitulo, m_aNomTitulo));
    // Sorted as texts, the brackets would lose their order.
    RellenarComboBox(m_cmbPatrimonio, m_aNomPatrimonio);
    seleccionar(m_cmbPatrimonio, TraducirCodigo(datos.Patrimonio, m_aCodPatrimonio, m_aNomPatrimonio));
    m_chkMinusvalia.setChecked(datos.Minusvalia);
    (datos.Minusvalia65 ? m_radMinusvalia65 : m_radMinusvalia33).setChecked(true);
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
    // With no matching row the result is an empty text, for which seleccionar leaves the list
    // without a selection.
    return descripciones.value(0);
}

void CIntervieneComoDlg::Ventana_a_Parentesco()
{
    stDatosIntervencion& datos = DatosIntervencion;
    // A closed control leaves its stored value alone, so data that the ticked roles do not open
    // survives the saving. An open date control that shows no date clears the stored one.
    if (m_fechaNacimiento.isEnabled())
        datos.FechaNacimiento = m_fechaNacimiento.HayFecha() ? m_fechaNacimiento.GetTime() : QDateTime();
    // The code itself can set the kinship while the list is closed: a spouse's by derivation, a
    // company taxpayer's as OT. Testing only isEnabled would lose those values, so the two roles
    // are tested as well.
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
}

// Reads the taxpayer from the stored declaration and not from the controls, so edits still pending
// in the dialog are not seen. An empty result means there is no taxpayer; one without a birth date
// is still returned, and the date has to be tested apart. Each call queries the database again.
std::optional<CIntervieneComoDlg::stSujetoPasivo> CIntervieneComoDlg::LeerSujetoPasivo() const
{
    CParticipantesDeclaracion consulta(m_pDocumento->GetDatabase(), m_sCodDeclar);
    if (consulta.LocalizarIntervinientesDecl(CONST_ROL_SUJETO_PASIVO).isEmpty())
        return std::nullopt;
    return stSujetoPasivo{consulta.m_pIntervSet->m_DEFECHANAC, consulta.m_pIntervSet->m_CDPARENT};
}

// The list on screen is sorted, so its index does not match the loaded lists. The code has to be
// found through the displayed text.
QString CIntervieneComoDlg::CodigoParentescoElegido() const
{
    return TraducirCodigo(m_cmbParentesco.currentText(), m_aNomParentesco, m_aCodParentesco);
}

// The stored birth date wins over the one remembered when the role was unticked. If neither is
// valid, or the control is closed, nothing changes, so callers must open the control first.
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

// Recomputes the state of the whole section from the roles ticked at this moment, so it can be
// called after any click. The flag base is the widest permission; the later conditions only narrow
// it for single controls.
void CIntervieneComoDlg::RevisarParentesco()
{
    const bool b651 = EsFormulario({"651"});
    const bool bSujetoPasivo = RolMarcado(CONST_ROL_SUJETO_PASIVO);
    const bool bDonante = RolMarcado(CONST_ROL_DONANTE);
    const bool bConyugeDonante = RolMarcado(CONST_ROL_CONYUGE_DONANTE);
    const bool bConyugeSujetoPasivo = RolMarcado(CONST_ROL_CONYUGE_SUJETO_PASIVO);
    // In A65 only the taxpayer opens the section; in 651 the donor and both spouses do too.
    // Read-only mode closes it for all of them.
    const bool base = !SoloLectura
                      && ((EsFormulario({"A65"}) && bSujetoPasivo)
                          || (b651 && (bSujetoPasivo || bDonante || bConyugeDonante || bConyugeSujetoPasivo)));

    Habilitar({&m_grupoParentesco, &m_lblFechaNacimiento, &m_lblParentesco, &m_lblGrupo, &m_lblTituloSucesorio,
               &m_lblPatrimonio, &m_lblObligatorios, &m_grupoGrado},
              base);
    // Once the stored taxpayer has a kinship of the list, the taxpayer's spouse in 651 is not
    // asked: the field stays closed and the value is derived. Without one, the spouse's kinship is
    // chosen by hand.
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
        // Called directly so that the group follows the kinship just forced on the list.
        OnSelchangeParentesco();
    }
    // The group comes from the kinship, the age or the stored data and is not typed in.
    m_edtGrupo.setEnabled(false);
    m_fechaNacimiento.setEnabled(base);
    // Since base holds only for A65 and 651, excluding 651 leaves the title and the disability box
    // to the A65 taxpayer.
    m_cmbTituloSucesorio.setEnabled(base && !b651);
    m_cmbPatrimonio.setEnabled(base && (!b651 || bSujetoPasivo || bConyugeSujetoPasivo));
    m_chkMinusvalia.setEnabled(base && !b651);

    if (bSujetoPasivo) {
        // Has to come before the closing below: MostrarFechaConocida does nothing on a closed
        // control, and a company's known date would then not be shown.
        MostrarFechaConocida();
        if (!bPersona)
            Habilitar({&m_fechaNacimiento, &m_cmbPatrimonio, &m_chkMinusvalia}, false);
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

// The group is searched by the displayed description. A descendant's is computed from the age
// instead, because the table cannot tell it; with no row found the group is left empty.
void CIntervieneComoDlg::OnSelchangeParentesco()
{
    QStringList grupos;
    CTesalDoc::EjecutaSQL(QStringLiteral("SELECT CDFILTRO FROM PACONCOD WHERE CDCONCEP = ? AND DEVALOR = ?"),
                          {kConceptoParentesco, m_cmbParentesco.currentText()}, grupos);
    m_edtGrupo.setText(esDescendiente(CodigoParentescoElegido()) ? CalcularGrupoDescendiente() : grupos.value(0));
    RevisarEstadoBotones();
}

// Only a descendant's group depends on the birth date, so for other kinships the group stays as it
// was.
void CIntervieneComoDlg::OnDatetimechangeFechaNacimiento()
{
    if (esDescendiente(CodigoParentescoElegido()))
        m_edtGrupo.setText(CalcularGrupoDescendiente());
    RevisarEstadoBotones();
}

// Decides whose birth date counts: the stored taxpayer's when the donor's spouse is ticked,
// otherwise the one in the dialog. An unknown taxpayer, an invalid stored date or a closed control
// gives an empty text, which the callers put in the group field rather than a guessed group.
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

// Works from either side. If the dialog is editing the taxpayer's spouse, the stored taxpayer's
// kinship fills the controls; otherwise the kinship chosen here is taken as the taxpayer's and the
// spouse's new values are queued. A kinship without a derivation changes neither.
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

// Writes the queued changes. A spouse who is not in the declaration is skipped, since the queue
// only updates rows and never creates them. Clearing the queue at the end keeps a second call from
// writing the same changes again.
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
        // An empty kinship or group in the entry means no change, so the value just read is
        // written back. The row is addressed by its own key, because the snapshot serves only for
        // reading.
        pDB->Execute(QStringLiteral("UPDATE [PAINTERVIN] SET [CDPARENT] = ?, [CDGRUPO] = ?, [FETIMESTAMP] = ? "
                                    "WHERE [CDINTERVIN] = ?"),
                     {conyuge.sParentesco.isEmpty() ? rs.m_CDPARENT : conyuge.sParentesco,
                      conyuge.sGrupo.isEmpty() ? rs.m_CDGRUPO : conyuge.sGrupo,
                      TextoSello(NuevoSello(rs.m_FETIMESTAMP)), rs.m_CDINTERVIN});
    }
    m_aConyuges.clear();
}

// A refused title goes back to the one the dialog opened with, not to the last one chosen. Each
// annex check runs only for its own title, so at most one message appears.
void CIntervieneComoDlg::OnSelchangeTituloSucesorio()
{
    const QString sTitulo = TraducirCodigo(m_cmbTituloSucesorio.currentText(), m_aNomTitulo, m_aCodTitulo);
    const bool bRechazado = (sTitulo == kTituloLegatario && ComprobarAnexosTituloL())
                            || (sTitulo == kTituloSV && ComprobarAnexosTituloSV());
    if (bRechazado)
        seleccionar(m_cmbTituloSucesorio, TraducirCodigo(m_sTituloAlAbrir, m_aCodTitulo, m_aNomTitulo));
    RevisarEstadoBotones();
}

// True means that the change must be refused and that the user has already seen the list of
// annexes; callers need not show anything more.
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
