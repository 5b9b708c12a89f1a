/*
 * Runs one participant form through the mode held in m_nModoEdicion: a button handler sets the
 * mode, loads the members and calls RevisarEstadoBotones to bring the controls in line. The
 * members are the working copy, and DoDataExchange moves them to or from the widgets, so a handler
 * reads the window, changes members and writes them back. Stored data comes through m_pIntervSet,
 * which LocalizarInterviniente must place on a row before anything reads it. An empty m_sCodDeclar
 * means that no declaration is open, which turns additions into MODO_ALTA_BD and leaves the
 * declaration grid unfilled.
 */
#include "dialogs/participants/mtointervdlg.h"

#include "dialogs/filing/listaordenada.h"
#include "dialogs/participants/intervienecomodlg.h"
#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "view/controles/validadormayusculas.h"
#include "view/plantilladialogo.h"

#include <algorithm>

// The window "Datos de Identificación": its own controls, what the edit
// modes let the user do with them, the grids and lists, and the handlers.

namespace {

// Grid columns: 0 is a hidden fixed column.
enum : int { kColNombre = 1, kColRol = 2 };

// Field limits of the participant.
enum : int {
    // Lengths in characters, given to setMaxLength in Colocar; the first name shares the surname
    // limit. QLineEdit also cuts text set by code, so a longer stored value would come back
    // shortened on the next DoDataExchange(true). Three name parts of 25 make 75, which leaves 5
    // of the 80 for whatever joins them.
    kMaxNif = 9,
    kMaxRazon = 75,
    kMaxApellido = 25,
    kMaxNombreBD = 80,
};

} // namespace

// ---- Controls ------------------------------------------------------------------------------

void CMtoIntervDlg::Colocar()
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Datos de Identificación"), 480, 296);

    ColocarLibro(plantilla);
    plantilla.ColocarCampo(m_lblNif, QStringLiteral("N.I.F.:*"), m_edtNif, IDC_NIF, 14, 134, 40, 60);
    plantilla.ColocarCampo(m_lblRazon, QStringLiteral("Razón Social:*"), m_edtRazon, IDC_RAZON, 130, 134, 50, 284);
    plantilla.ColocarCampo(m_lblApellido1, QStringLiteral("Apellido 1:*"), m_edtApellido1, IDC_APELLIDO1, 14, 150, 40,
                           110);
    plantilla.ColocarCampo(m_lblApellido2, QStringLiteral("Apellido 2:"), m_edtApellido2, IDC_APELLIDO2, 172, 150, 40,
                           110);
    plantilla.ColocarCampo(m_lblNombre, QStringLiteral("Nombre:*"), m_edtNombre, IDC_NOMBRE, 330, 150, 30, 104);
    ColocarDomicilio(plantilla);
    plantilla.ColocarRotulo(m_lblInterviene, QStringLiteral("Interviene como..."), 14, 216, 60);
    plantilla.ColocarBoton(m_btnParticip, IDC_PARTICIP, QStringLiteral("&Interviene como..."), 76, 216, 80);
    m_chkPresentador.setText(QStringLiteral("Marcar como Presentador por defecto"));
    plantilla.Colocar(m_chkPresentador, IDC_PRESENTADOR, 170, 218, 150, 10);
    ColocarPie(plantilla);
    plantilla.Colocar(m_edtNombreBD, IDC_NOMBRE_BD, 14, 278, 100, 12);
    // The user never sees this edit; it only carries m_strNombreBD through DoDataExchange like the
    // other texts.
    m_edtNombreBD.hide();
    m_edtNombreBD.setEnabled(false);
    // The frame goes to the bottom of the stacking order, because above its siblings it would
    // cover the fields and take their clicks.
    m_marcoDatos.lower();

    const std::pair<QLineEdit*, int> limites[] = {
        {&m_edtNif, kMaxNif},           {&m_edtRazon, kMaxRazon},     {&m_edtApellido1, kMaxApellido},
        {&m_edtApellido2, kMaxApellido}, {&m_edtNombre, kMaxApellido}, {&m_edtNombreBD, kMaxNombreBD},
    };
    // One validator serves all six edits. setValidator does not take ownership, so the window is
    // its parent and deletes it.
    auto* mayusculas = new CValidadorMayusculas(this);
    for (const auto& [edit, nLimite] : limites) {
        edit->setMaxLength(nLimite);
        edit->setValidator(mayusculas);
    }
}

void CMtoIntervDlg::ConectarAcciones()
{
    const std::pair<QPushButton*, void (CMtoIntervDlg::*)()> botones[] = {
        {&m_btnAlta, &CMtoIntervDlg::OnBtnAlta},         {&m_btnBaja, &CMtoIntervDlg::OnBtnBaja},
        {&m_btnModificar, &CMtoIntervDlg::OnBtnModificar}, {&m_btnConsultar, &CMtoIntervDlg::OnBtnConsultar},
        {&m_btnIncluir, &CMtoIntervDlg::OnBtnIncluir},   {&m_btnRetirar, &CMtoIntervDlg::OnBtnRetirar},
        {&m_btnParticip, &CMtoIntervDlg::OnBtnParticip},
    };
    for (const auto& [btn, manejador] : botones)
        connect(btn, &QPushButton::clicked, this, manejador);

    // m_edtApellido2 is left out because the second surname is optional: FormularioCompleto does
    // not look at it.
    for (QLineEdit* edit : {&m_edtNombreBD, &m_edtNif, &m_edtRazon, &m_edtApellido1, &m_edtNombre})
        connect(edit, &QLineEdit::textChanged, this, &CMtoIntervDlg::OnChangeObligatorios);
    connect(&m_domicilio, &CCamposDomicilio::ProvinciaElegida, this, &CMtoIntervDlg::OnSelchangeProvincia);
    for (QLineEdit* edit : EditsComprobados())
        edit->installEventFilter(this);
}

// The edits with work to do when they lose the focus. Each one has its branch in OnKillfocus, so a
// new edit needs an entry in both places.
std::array<QLineEdit*, 6> CMtoIntervDlg::EditsComprobados()
{
    return {&m_edtNif, &m_edtRazon, &m_edtApellido1, &m_edtApellido2, &m_edtNombre, &m_domicilio.m_edtNumero};
}

// Chooses the handler by the object's address and ignores an object it does not know. The three
// parts of a person's name share a handler because the composed name depends on all of them.
void CMtoIntervDlg::OnKillfocus(QObject* pEdit)
{
    if (pEdit == &m_edtNif)
        OnKillfocusNif();
    else if (pEdit == &m_edtRazon)
        OnKillfocusRazon();
    else if (pEdit == &m_edtApellido1 || pEdit == &m_edtApellido2 || pEdit == &m_edtNombre)
        OnKillfocusApellido();
    else if (pEdit == &m_domicilio.m_edtNumero)
        OnKillfocusNum();
}

// ---- Opening and the exchange with the controls --------------------------------------------

void CMtoIntervDlg::OnInitDialog()
{
    CargarDatosCombos();
    InicializarRejillas();
    RevisarEstadoBotones();
}

void CMtoIntervDlg::OnShowWindow()
{
    // Each run starts idle on the rows as they are now.
    TerminarAccion();
}

// With true the window is read into the members, with false the members are shown. Lists travel as
// an index, where -1 means nothing is selected, not as text.
void CMtoIntervDlg::DoDataExchange(bool bLeerVentana)
{
    const std::pair<QLineEdit*, QString*> textos[] = {
        {&m_edtNif, &m_strNif},           {&m_edtNombreBD, &m_strNombreBD},   {&m_edtRazon, &m_strRazon},
        {&m_edtApellido1, &m_strApellido1}, {&m_edtApellido2, &m_strApellido2}, {&m_edtNombre, &m_strNombre},
    };
    const std::pair<QComboBox*, int*> listas[] = {{&m_domicilio.m_cmbSiglas, &m_nSiglas},
                                                  {&m_domicilio.m_cmbProvincia, &m_nProvincia},
                                                  {&m_domicilio.m_cmbMunicipio, &m_nMunicipio}};
    m_domicilio.DoDataExchange(bLeerVentana);
    if (bLeerVentana) {
        for (const auto& [edit, campo] : textos)
            *campo = edit->text();
        for (const auto& [lista, campo] : listas)
            *campo = lista->currentIndex();
        m_bPresentador = m_chkPresentador.isChecked();
        return;
    }
    // The edits' change notices wait until every field is in place.
    for (const auto& [edit, campo] : textos) {
        // A blocked signal is dropped, not queued, so OnChangeObligatorios does not run for these
        // writes. That is why the focus handlers call RevisarEstadoBotones themselves afterwards.
        const QSignalBlocker bloqueoEdit(edit);
        edit->setText(*campo);
    }
    // An index has meaning only against the list loaded at this moment: the municipalities of the
    // right province must be in the combo before m_nMunicipio is shown.
    for (const auto& [lista, campo] : listas)
        lista->setCurrentIndex(*campo);
    m_chkPresentador.setChecked(m_bPresentador);
}

// ---- Which controls can be used ------------------------------------------------------------

bool CMtoIntervDlg::EsPersona(const QString& sNif) const
{
    // This one answer decides which name fields are enabled, which are emptied and which are
    // required, so those places must keep using the same test. Where an empty number matters, the
    // caller checks for it separately.
    return CTesalDoc::Tratar_como_NIF(sNif) && !Es_DocIdentif_QX(sNif);
}

// Judges the NIF and names by the members, so the window has to be read first. A person needs a
// first name and a first surname, a company its name. Leading blanks are removed before the test,
// so a field holding only spaces counts as empty.
bool CMtoIntervDlg::FormularioCompleto() const
{
    if (m_strNif.isEmpty() || !m_domicilio.Completo())
        return false;
    if (EsPersona(m_strNif))
        return !SinBlancosDelante(m_strNombre).isEmpty() && !SinBlancosDelante(m_strApellido1).isEmpty();
    return !SinBlancosDelante(m_strRazon).isEmpty();
}

void CMtoIntervDlg::RevisarEstadoPropio()
{
    // Roles exist only inside a declaration. Consultation is included because OnBtnParticip then
    // opens the roles as read-only.
    m_btnParticip.setEnabled(m_nModoEdicion == MODO_CONSULTA_DECL || m_nModoEdicion == MODO_ALTA_DECL
                             || m_nModoEdicion == MODO_MODIFICACION_DECL);
    m_chkPresentador.setEnabled(m_nModoEdicion == MODO_ALTA_BD || m_nModoEdicion == MODO_MODIFICACION_BD);
}

void CMtoIntervDlg::HabilitarCamposDatos(bool bHabilitar)
{
    m_domicilio.HabilitarCampos(bHabilitar);
    m_edtNif.setEnabled(bHabilitar);
    m_edtNombreBD.setEnabled(false);

    // The number is taken from the edit, not from m_strNif, so the choice follows text that has
    // not been exchanged yet. While it is empty, neither the company name nor the person's fields
    // open.
    const QString sNif = m_edtNif.text();
    const bool bPersona = EsPersona(sNif);
    m_edtRazon.setEnabled(!sNif.isEmpty() && !bPersona && bHabilitar);
    for (QLineEdit* edit : {&m_edtApellido1, &m_edtApellido2, &m_edtNombre})
        edit->setEnabled(!sNif.isEmpty() && bPersona && bHabilitar);

    // This lock overrides what was enabled above, so it has to stay last. It closes the identity
    // fields only; the address keeps the state given by bHabilitar.
    if (m_nModoEdicion == MODO_MODIFICACION_DECL && m_bBloqueoAnexos) {
        for (QLineEdit* edit : {&m_edtNif, &m_edtRazon, &m_edtApellido1, &m_edtApellido2, &m_edtNombre})
            edit->setEnabled(false);
    }
}

// ---- Lists and grids -----------------------------------------------------------------------

void CMtoIntervDlg::CargarDatosCombos()
{
    // Each blank entry is added to the document's list before the combo is filled from that list;
    // added later, it would not be among the choices.
    m_pDocumento->IniciarConceptos();
    m_pDocumento->AnteponerVacioProvincias();
    RellenarComboOrdenado(m_domicilio.m_cmbProvincia, m_pDocumento->GetNomProvincias());
    m_pDocumento->AnteponerVacioSiglas();
    RellenarComboOrdenado(m_domicilio.m_cmbSiglas, m_pDocumento->GetNomSiglas());
}

void CMtoIntervDlg::CargarMunicipios(const QString& sProvincia)
{
    m_pDocumento->IniMunicipios(sProvincia, false);
    // Without a province there is nothing to choose from, so no blank entry is added.
    if (!sProvincia.isEmpty())
        m_pDocumento->AnteponerVacioMunicipios();
    RellenarComboOrdenado(m_domicilio.m_cmbMunicipio, m_pDocumento->GetNomMunicipios());
}

void CMtoIntervDlg::OnSelchangeProvincia()
{
    const QString sProvincia = m_domicilio.m_cmbProvincia.currentText();
    CargarMunicipios(sProvincia);
    // Without a municipality "Ace&ptar" stays disabled: the user is told why.
    const QStringList& aMunicipios = m_pDocumento->GetNomMunicipios();
    // all_of is also true for an empty list, so this covers both no entries and just the blank one
    // added by CargarMunicipios: {""} gives the message, {"", "X"} does not.
    if (!sProvincia.isEmpty()
        && std::all_of(aMunicipios.cbegin(), aMunicipios.cend(), [](const QString& s) { return s.isEmpty(); }))
        MostrarMensaje(CargarTexto(IDS_SIN_MUNICIPIOS).arg(sProvincia), MB_OK | MB_ICONINFORMATION);
    RevisarEstadoBotones();
}

bool CMtoIntervDlg::SeleccionarEnLista(QComboBox& combo, const QString& sTexto)
{
    // Qt::MatchFixedString compares the whole text without regard to case. When nothing matches,
    // the combo keeps its selection and the caller learns of it from false.
    const int i = combo.findText(sTexto, Qt::MatchFixedString);
    if (i < 0)
        return false;
    combo.setCurrentIndex(i);
    return true;
}

void CMtoIntervDlg::RellenarListaBD()
{
    Rellenar(
        m_rejillaBD, m_aCodigosBD, *m_pIntervSet,
        [&] {
            // Rows with a null CDDECLAR belong to no declaration; they are the general list from
            // which OnBtnIncluir takes participants.
            m_pIntervSet->m_strSort = QStringLiteral("[DENOMBRE] ASC");
            m_pParticipantes->Filtrar(QStringLiteral("[CDDECLAR] IS NULL"), {});
        },
        [&] { return QStringList{m_pIntervSet->m_CDINTERVIN, m_pDocumento->QuitarSep(m_pIntervSet->m_DENOMBRE)}; });
}

void CMtoIntervDlg::RellenarListaDecl()
{
    if (m_sCodDeclar.isEmpty())
        return;
    // The row function below counts again from nothing; without this reset each refill would add
    // the same rows once more.
    m_nNumSujetosPasivos = 0;
    m_nNumTransmitentes = 0;
    Rellenar(
        m_rejillaDecl, m_aCodigosDecl, *m_pIntervSet,
        [&] {
            m_pIntervSet->m_strSort = QStringLiteral("[NUMORDEN] ASC");
            m_pParticipantes->Filtrar(QStringLiteral("[CDDECLAR] = ?"), {m_sCodDeclar});
        },
        [&] {
            // Counting happens while the row text is built, one per row. Both sides are put in
            // upper case so that case does not matter, and other roles change neither count.
            const QString sRol = m_pIntervSet->m_CDROL.toUpper();
            if (sRol == CONST_ROL_SUJETO_PASIVO.toUpper())
                ++m_nNumSujetosPasivos;
            else if (sRol == CONST_ROL_TRANSMITENTE.toUpper())
                ++m_nNumTransmitentes;
            return QStringList{m_pIntervSet->m_CDINTERVIN, m_pDocumento->QuitarSep(m_pIntervSet->m_DENOMBRE),
                               m_pIntervSet->m_CDROL};
        });
}

// ---- The form ------------------------------------------------------------------------------

void CMtoIntervDlg::LimpiarInterviniente()
{
    for (QString* campo : {&m_strNif, &m_strNombreBD, &m_strRazon, &m_strApellido1, &m_strApellido2, &m_strNombre})
        campo->clear();
    m_domicilio.LimpiarTextos();
    m_bPresentador = false;
    m_bBloqueoAnexos = false;
    // -1 leaves the three lists without a selection when DoDataExchange shows it. The
    // municipalities are also removed, since they belong to the province just dropped.
    m_nSiglas = m_nProvincia = m_nMunicipio = -1;
    m_domicilio.m_cmbMunicipio.clear();
    DoDataExchange(false);
    // The roles dialog object is kept between participants, so its data, roles and spouses must be
    // emptied here or the next participant would start with them.
    m_pIntervieneComo->LimpiarDatos();
    m_pIntervieneComo->Roles.clear();
    m_pIntervieneComo->DescartarConyuges();
    // Row 0 is the heading, so this leaves both grids with no participant selected.
    m_rejillaBD.SetRow(0);
    m_rejillaDecl.SetRow(0);
}

QString CMtoIntervDlg::NombreDelFormulario() const
{
    // The company name can decide alone because OnKillfocusNif empties it for a person and empties
    // the three name parts otherwise.
    if (!m_strRazon.isEmpty())
        return m_strRazon;
    QString sNombre;
    m_pDocumento->GenerarCadBD(sNombre, m_strApellido1, m_strApellido2, m_strNombre);
    return sNombre;
}

void CMtoIntervDlg::OnKillfocusNif()
{
    DoDataExchange(true);
    // The number is padded before EsPersona sees it, so the kind is judged on the form that will
    // be kept. The fields of the other kind are then emptied, or a name typed earlier would
    // survive behind a disabled edit.
    PaddingNIFCIF(m_strNif);
    if (EsPersona(m_strNif)) {
        m_strRazon.clear();
    } else {
        m_strApellido1.clear();
        m_strApellido2.clear();
        m_strNombre.clear();
    }
    DoDataExchange(false);
    RevisarEstadoBotones();
}

void CMtoIntervDlg::OnKillfocusRazon()
{
    DoDataExchange(true);
    // A company's name is used whole as the composed name; for a person OnKillfocusApellido builds
    // it from the three parts.
    m_strNombreBD = m_strRazon;
    DoDataExchange(false);
    RevisarEstadoBotones();
}

void CMtoIntervDlg::OnKillfocusApellido()
{
    DoDataExchange(true);
    m_pDocumento->GenerarCadBD(m_strNombreBD, m_strApellido1, m_strApellido2, m_strNombre);
    DoDataExchange(false);
    RevisarEstadoBotones();
}

void CMtoIntervDlg::OnKillfocusNum()
{
    DoDataExchange(true);
    // A reference, so the corrections go straight into the member that DoDataExchange(false)
    // shows. Text such as "KM 3" is neither S/N nor a number and leaves the field empty.
    QString& sNumero = m_domicilio.m_strNumero;
    sNumero = SinBlancosDelante(sNumero);
    if (sNumero != QLatin1String("S/N") && !EsNumero(sNumero))
        sNumero.clear();
    DoDataExchange(false);
    RevisarEstadoBotones();
}

void CMtoIntervDlg::Cambio_de_Foco()
{
    // The focus goes to the first name field that HabilitarCamposDatos can open for this kind of
    // number.
    if (EsPersona(m_edtNif.text()))
        m_edtApellido1.setFocus();
    else
        m_edtRazon.setFocus();
}

// ---- Buttons -------------------------------------------------------------------------------

void CMtoIntervDlg::OnBtnAlta()
{
    m_nModoEdicion = m_sCodDeclar.isEmpty() ? MODO_ALTA_BD : MODO_ALTA_DECL;
    if (!m_sCodDeclar.isEmpty())
        BD_a_ListaRolesPreexistentes(QString(), QString());
    // The controls are revised for the new mode first, because a disabled edit cannot take the
    // focus.
    RevisarEstadoBotones();
    m_edtNif.setFocus();
}

void CMtoIntervDlg::AbrirSeleccion(bool bModificar)
{
    if (HaySeleccionEnGridDecl()) {
        // Row 0 is the heading, so the key of row 3 is at index 2. QList::value gives an empty key
        // for an index outside the list instead of failing.
        LocalizarInterviniente(m_aCodigosDecl.value(m_rejillaDecl.GetRow() - 1));
        if (bModificar)
            m_bBloqueoAnexos = SujetoPasivoEnUso(1, 1) != 0;
        BD_a_Ventana();
        BD_a_Dialogo();
        // This number, the name two lines down and m_sCodigoAbierto are all read from
        // m_pIntervSet, so the calls in between must leave it on the row located above.
        const QString sNif = m_pIntervSet->m_DENIF;
        BD_a_ListaRoles(sNif, QString());
        BD_a_ListaRolesPreexistentes(sNif, m_pIntervSet->m_DENOMBRE);
        m_nModoEdicion = bModificar ? MODO_MODIFICACION_DECL : MODO_CONSULTA_DECL;
    } else {
        LocalizarInterviniente(m_aCodigosBD.value(m_rejillaBD.GetRow() - 1));
        BD_a_Ventana();
        m_nModoEdicion = bModificar ? MODO_MODIFICACION_BD : MODO_CONSULTA_BD;
    }
    // A stored participant has a name, so an empty one after loading means the row has gone since
    // the grid was filled. OnBtnCancel then leaves the mode set just above.
    if (m_strNombreBD.isEmpty()) {
        MostrarMensaje(CargarTexto(IDS_ELIMINADO_POR_OTRO), MB_OK | MB_ICONERROR);
        OnBtnCancel();
        return;
    }
    RevisarEstadoBotones();
    if (bModificar) {
        // Only a modification needs to remember which row it opened and when; a consultation
        // writes nothing back.
        m_sCodigoAbierto = m_pIntervSet->m_CDINTERVIN;
        m_edtNif.setFocus();
        m_TimeStamp = GetTimeStamp();
    }
}

void CMtoIntervDlg::OnBtnConsultar()
{
    AbrirSeleccion(false);
}

void CMtoIntervDlg::OnBtnModificar()
{
    AbrirSeleccion(true);
}

void CMtoIntervDlg::OnBtnBaja()
{
    // The answer is kept from the start because Baja needs it after the form has been loaded.
    const bool bEnDeclaracion = HaySeleccionEnGridDecl();
    LocalizarInterviniente(CodigoSeleccionado());
    // Leaving here changes neither the mode nor the form, since nothing has been loaded yet.
    if (SujetoPasivoEnUso(0, 0))
        return;
    BD_a_Ventana();
    if (!m_strNombreBD.isEmpty())
        Baja(bEnDeclaracion);
    else
        MostrarMensaje(CargarTexto(IDS_ELIMINADO_POR_OTRO), MB_OK | MB_ICONERROR);
    TerminarAccion();
}

void CMtoIntervDlg::OnBtnIncluir()
{
    // Set each time because a consultation through OnBtnParticip leaves the same dialog object
    // read-only.
    m_pIntervieneComo->SoloLectura = false;
    m_pIntervieneComo->NumSujetosPasivos = m_nNumSujetosPasivos;
    m_pIntervieneComo->NumTransmitentes = m_nNumTransmitentes;
    LocalizarInterviniente(m_aCodigosBD.value(m_rejillaBD.GetRow() - 1));
    // The row goes into m_aCopia instead of the form, as no participant is being edited here.
    BD_a_Copia();
    const QString sNif = m_aCopia[kCopiaNif];
    const QString sNombre = m_aCopia[kCopiaNombre];
    if (sNombre.isEmpty()) {
        MostrarMensaje(CargarTexto(IDS_ELIMINADO_POR_OTRO), MB_OK | MB_ICONERROR);
        TerminarAccion();
        return;
    }
    m_pIntervieneComo->Nif = sNif;
    m_pIntervieneComo->Nombre = sNombre;
    BD_a_ListaRoles(sNif, QString());
    BD_a_ListaRolesPreexistentes(sNif, sNombre);
    // If this NIF already takes part in the declaration, the dialog opens with the data it has
    // there. Only IDOK replaces it; any other answer leaves the declaration as it was.
    if (!LocalizarIntervinienteDecl(sNif, QString()).isEmpty())
        BD_a_Dialogo();
    if (m_pIntervieneComo->DoModal() == IDOK)
        SustituirEnDeclaracion(sNif, false);
    TerminarAccion();
}

void CMtoIntervDlg::OnBtnRetirar()
{
    // EliminarRegistroActual deletes the current record, so the row has to be located first, and
    // the check for use must come before the deletion.
    LocalizarInterviniente(m_aCodigosDecl.value(m_rejillaDecl.GetRow() - 1));
    if (SujetoPasivoEnUso(0, 0))
        return;
    EliminarRegistroActual();
    TerminarAccion();
}

void CMtoIntervDlg::OnBtnParticip()
{
    DoDataExchange(true);
    CIntervieneComoDlg& roles = *m_pIntervieneComo;
    roles.SoloLectura = m_nModoEdicion == MODO_CONSULTA_BD || m_nModoEdicion == MODO_CONSULTA_DECL;
    roles.NumSujetosPasivos = m_nNumSujetosPasivos;
    roles.NumTransmitentes = m_nNumTransmitentes;
    roles.Nif = m_strNif;
    roles.Nombre = NombreDelFormulario();
    // The same condition as in HabilitarCamposDatos, so the lock on the identity fields and the
    // one on the roles go together.
    if (m_nModoEdicion == MODO_MODIFICACION_DECL && m_bBloqueoAnexos)
        roles.BloquearSujetoPasivo();
    roles.DoModal();
    // The counts are taken back whatever DoModal answered, so the dialog must leave them right
    // after a cancel too.
    m_nNumSujetosPasivos = roles.NumSujetosPasivos;
    m_nNumTransmitentes = roles.NumTransmitentes;
}

bool CMtoIntervDlg::ValidarDeclaracion()
{
    // The second check does not run when the first fails.
    return Validar_Intervinientes_particulas_NULL_Boton_Cerrar() && ValidarIntervinientes();
}

void CMtoIntervDlg::TomarElegido(const QString& sCodigo)
{
    // The three values are copied into members because m_pIntervSet is shared and moves on with
    // the next search.
    LocalizarInterviniente(sCodigo);
    m_sNif = m_pIntervSet->m_DENIF;
    m_sNombre = m_pIntervSet->m_DENOMBRE;
    m_sCodigo = m_pIntervSet->m_CDINTERVIN;
}
