#include "dialogs/participants/mtointervdlg.h"

#include "database/excepciondao.h"
#include "dialogs/filing/listaordenada.h"
#include "dialogs/participants/intervienecomodlg.h"
#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "services/navegador.h"
#include "view/controles/imagenesboton.h"
#include "view/controles/validadormayusculas.h"
#include "view/plantilladialogo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <algorithm>

// The window "Datos de Identificación": its controls, the edit modes and
// what each one lets the user do, the grids and lists, and the handlers.

namespace {

using Dlg = CMtoIntervDlg;

// What decides which controls can be used.
struct CEstadoVentana
{
    int m;          // edit mode
    bool bd;        // a book row is picked
    bool decl;      // a declaration row is picked
    bool D;         // the window works on a declaration
    bool E;         // editable
    bool completo;  // the form holds what a participant needs
};

bool formularioAbierto(const CEstadoVentana& e)
{
    return e.m >= Dlg::MODO_ALTA_BD && e.m <= Dlg::MODO_MODIFICACION_DECL;
}

// Each control with the state in which it can be used; the form fields
// follow HabilitarCamposDatos.
struct CReglaControl
{
    int nId;
    bool (*habilitado)(const CEstadoVentana&);
};
const CReglaControl kReglas[] = {
    {Dlg::IDC_REJILLA_BD, [](const CEstadoVentana& e) { return e.m == Dlg::MODO_REPOSO && e.E; }},
    {Dlg::IDC_REJILLA_DECL, [](const CEstadoVentana& e) { return e.m == Dlg::MODO_REPOSO && e.D; }},
    {Dlg::IDC_INCLUIR, [](const CEstadoVentana& e) { return e.m == Dlg::MODO_REPOSO && e.bd && e.D && e.E; }},
    {Dlg::IDC_RETIRAR, [](const CEstadoVentana& e) { return e.m == Dlg::MODO_REPOSO && e.decl && e.E; }},
    {Dlg::IDC_ALTA, [](const CEstadoVentana& e) { return e.m == Dlg::MODO_REPOSO && e.E; }},
    {Dlg::IDC_BAJA, [](const CEstadoVentana& e) { return e.m == Dlg::MODO_REPOSO && (e.bd || e.decl) && e.E; }},
    {Dlg::IDC_MODIFICAR, [](const CEstadoVentana& e) { return e.m == Dlg::MODO_REPOSO && (e.bd || e.decl) && e.E; }},
    {Dlg::IDC_CONSULTAR, [](const CEstadoVentana& e) { return e.m == Dlg::MODO_REPOSO && (e.bd || e.decl); }},
    {Dlg::IDC_CERRAR, [](const CEstadoVentana& e) { return e.m == Dlg::MODO_REPOSO; }},
    {Dlg::IDC_PARTICIP,
     [](const CEstadoVentana& e) {
         return e.m == Dlg::MODO_CONSULTA_DECL || e.m == Dlg::MODO_ALTA_DECL || e.m == Dlg::MODO_MODIFICACION_DECL;
     }},
    {Dlg::IDC_ACEPTAR,
     [](const CEstadoVentana& e) {
         return e.m == Dlg::MODO_CONSULTA_BD || e.m == Dlg::MODO_CONSULTA_DECL || (formularioAbierto(e) && e.completo);
     }},
    {Dlg::IDC_CANCELAR, formularioAbierto},
    {Dlg::IDC_CORREOS, formularioAbierto},
    {Dlg::IDC_PRESENTADOR,
     [](const CEstadoVentana& e) { return e.m == Dlg::MODO_ALTA_BD || e.m == Dlg::MODO_MODIFICACION_BD; }},
};

// Grid columns: 0 is a hidden fixed column.
enum : int { kColNombre = 1, kColRol = 2 };

// Field limits of the form.
enum : int {
    kMaxNif = 9,
    kMaxRazon = 75,
    kMaxApellido = 25,
    kMaxNombreVia = 50,
    kMaxNumero = 5,
    kMaxPiso = 2,
    kMaxTelefono = 9,
    kMaxCodPostal = 5,
    kMaxNombreBD = 80,
};

} // namespace

// ---- Controls ------------------------------------------------------------------------------

void CMtoIntervDlg::Colocar()
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Datos de Identificación"), 480, 296);

    plantilla.ColocarRotulo(m_lblBD, QStringLiteral("Base de Datos de Intervinientes"), 7, 2, 150);
    plantilla.Colocar(m_rejillaBD, IDC_REJILLA_BD, 7, 14, 150, 100);
    plantilla.ColocarBoton(m_btnIncluir, IDC_INCLUIR, QStringLiteral("Incluir  > >"), 163, 40, 58);
    plantilla.ColocarBoton(m_btnRetirar, IDC_RETIRAR, QStringLiteral("Retirar  < <"), 163, 60, 58);
    plantilla.ColocarRotulo(m_lblDecl, QStringLiteral("Intervinientes en la Declaración"), 227, 2, 190);
    plantilla.Colocar(m_rejillaDecl, IDC_REJILLA_DECL, 227, 14, 190, 100);
    plantilla.ColocarBoton(m_btnAlta, IDC_ALTA, QStringLiteral("&Añadir"), 423, 14, 50);
    plantilla.ColocarBoton(m_btnBaja, IDC_BAJA, QStringLiteral("&Eliminar"), 423, 32, 50);
    plantilla.ColocarBoton(m_btnModificar, IDC_MODIFICAR, QStringLiteral("&Modificar"), 423, 50, 50);
    plantilla.ColocarBoton(m_btnConsultar, IDC_CONSULTAR, QStringLiteral("&Consultar"), 423, 68, 50);

    m_marcoDatos.setTitle(QStringLiteral("Datos del Interviniente"));
    plantilla.Colocar(m_marcoDatos, 0, 7, 120, 466, 152);
    plantilla.ColocarCampo(m_lblNif, QStringLiteral("N.I.F.:*"), m_edtNif, IDC_NIF, 14, 134, 40, 60);
    plantilla.ColocarCampo(m_lblRazon, QStringLiteral("Razón Social:*"), m_edtRazon, IDC_RAZON, 130, 134, 50, 284);
    plantilla.ColocarCampo(m_lblApellido1, QStringLiteral("Apellido 1:*"), m_edtApellido1, IDC_APELLIDO1, 14, 150, 40,
                           110);
    plantilla.ColocarCampo(m_lblApellido2, QStringLiteral("Apellido 2:"), m_edtApellido2, IDC_APELLIDO2, 172, 150, 40,
                           110);
    plantilla.ColocarCampo(m_lblNombre, QStringLiteral("Nombre:*"), m_edtNombre, IDC_NOMBRE, 330, 150, 30, 104);
    plantilla.ColocarCampo(m_lblSiglas, QStringLiteral("Sigla:*"), m_cmbSiglas, IDC_SIGLAS, 14, 166, 40, 90);
    plantilla.ColocarCampo(m_lblNombreVia, QStringLiteral("Nombre Vía:*"), m_edtNombreVia, IDC_NOMBRE_VIA, 152, 166, 45,
                           190);
    plantilla.ColocarCampo(m_lblNumero, QStringLiteral("Número:*"), m_edtNumero, IDC_NUMERO, 395, 166, 31, 38);
    plantilla.ColocarCampo(m_lblEscalera, QStringLiteral("Esc.:"), m_edtEscalera, IDC_ESCALERA, 14, 182, 40, 25);
    plantilla.ColocarCampo(m_lblPiso, QStringLiteral("Piso:"), m_edtPiso, IDC_PISO, 90, 182, 25, 25);
    plantilla.ColocarCampo(m_lblPuerta, QStringLiteral("Puerta:"), m_edtPuerta, IDC_PUERTA, 152, 182, 30, 25);
    plantilla.ColocarCampo(m_lblTelefono, QStringLiteral("Telf.:"), m_edtTelefono, IDC_TELEFONO, 220, 182, 26, 60);
    plantilla.ColocarCampo(m_lblProvincia, QStringLiteral("Provincia:*"), m_cmbProvincia, IDC_PROVINCIA, 14, 198, 40,
                           120);
    plantilla.ColocarCampo(m_lblMunicipio, QStringLiteral("Municipio:*"), m_cmbMunicipio, IDC_MUNICIPIO, 182, 198, 40,
                           150);
    plantilla.ColocarCampo(m_lblCodPostal, QStringLiteral("C.P.:*"), m_edtCodPostal, IDC_CODPOSTAL, 380, 198, 22, 36);
    plantilla.Colocar(m_btnCorreos, IDC_CORREOS, 444, 197, 16, 14);
    m_btnCorreos.LoadBitmaps(DibujarSobreCorreos(EImagenCorreos::Normal), DibujarSobreCorreos(EImagenCorreos::Pulsada),
                             DibujarSobreCorreos(EImagenCorreos::Foco),
                             DibujarSobreCorreos(EImagenCorreos::Inhabilitada));
    m_btnCorreos.SizeToContent();
    m_btnCorreos.setToolTip(CargarTexto(IDS_TIP_CORREOS));
    plantilla.ColocarRotulo(m_lblInterviene, QStringLiteral("Interviene como..."), 14, 216, 60);
    plantilla.ColocarBoton(m_btnParticip, IDC_PARTICIP, QStringLiteral("&Interviene como..."), 76, 216, 80);
    m_chkPresentador.setText(QStringLiteral("Marcar como Presentador por defecto"));
    plantilla.Colocar(m_chkPresentador, IDC_PRESENTADOR, 170, 218, 150, 10);
    plantilla.ColocarBoton(m_btnAceptar, IDC_ACEPTAR, QStringLiteral("Ace&ptar"), 330, 236, 60);
    plantilla.ColocarBoton(m_btnCancelar, IDC_CANCELAR, QStringLiteral("Ca&ncelar"), 400, 236, 60);
    plantilla.ColocarRotulo(
        m_lblAtencion,
        QStringLiteral(
            "Atención: Los datos marcados con * son de cumplimentación obligatoria. El resto son opcionales."),
        14, 254, 440);
    plantilla.ColocarBoton(m_btnCerrar, IDC_CERRAR, QStringLiteral("Con&tinuar"), 413, 278, 60);
    plantilla.Colocar(m_edtNombreBD, IDC_NOMBRE_BD, 14, 278, 100, 12);
    m_edtNombreBD.hide();
    m_edtNombreBD.setEnabled(false);
    m_marcoDatos.lower();

    m_btnAceptar.setDefault(true);
    for (QComboBox* lista : {&m_cmbSiglas, &m_cmbProvincia, &m_cmbMunicipio})
        lista->setMaxVisibleItems(12);
    const std::pair<QLineEdit*, int> limites[] = {
        {&m_edtNif, kMaxNif},           {&m_edtRazon, kMaxRazon},       {&m_edtApellido1, kMaxApellido},
        {&m_edtApellido2, kMaxApellido}, {&m_edtNombre, kMaxApellido},   {&m_edtNombreVia, kMaxNombreVia},
        {&m_edtNumero, kMaxNumero},     {&m_edtEscalera, kMaxPiso},     {&m_edtPiso, kMaxPiso},
        {&m_edtPuerta, kMaxPiso},       {&m_edtTelefono, kMaxTelefono}, {&m_edtCodPostal, kMaxCodPostal},
        {&m_edtNombreBD, kMaxNombreBD},
    };
    auto* mayusculas = new CValidadorMayusculas(this);
    for (const auto& [edit, nLimite] : limites) {
        edit->setMaxLength(nLimite);
        if (edit != &m_edtTelefono && edit != &m_edtCodPostal)
            edit->setValidator(mayusculas);
    }
}

void CMtoIntervDlg::Conectar()
{
    const std::pair<QPushButton*, void (CMtoIntervDlg::*)()> botones[] = {
        {&m_btnAlta, &CMtoIntervDlg::OnBtnAlta},         {&m_btnBaja, &CMtoIntervDlg::OnBtnBaja},
        {&m_btnModificar, &CMtoIntervDlg::OnBtnModificar}, {&m_btnConsultar, &CMtoIntervDlg::OnBtnConsultar},
        {&m_btnIncluir, &CMtoIntervDlg::OnBtnIncluir},   {&m_btnRetirar, &CMtoIntervDlg::OnBtnRetirar},
        {&m_btnParticip, &CMtoIntervDlg::OnBtnParticip}, {&m_btnAceptar, &CMtoIntervDlg::OnBtnOk},
        {&m_btnCancelar, &CMtoIntervDlg::OnBtnCancel},   {&m_btnCerrar, &CMtoIntervDlg::OnBtnCerrar},
    };
    for (const auto& [btn, manejador] : botones)
        connect(btn, &QPushButton::clicked, this, manejador);
    connect(&m_btnCorreos, &QAbstractButton::clicked, this, &CMtoIntervDlg::OnBtnCorreos);

    for (QLineEdit* edit : {&m_edtNombreBD, &m_edtNif, static_cast<QLineEdit*>(&m_edtCodPostal), &m_edtNumero,
                            &m_edtNombreVia, &m_edtRazon, &m_edtApellido1, &m_edtNombre})
        connect(edit, &QLineEdit::textChanged, this, &CMtoIntervDlg::OnChangeObligatorios);
    // Only the user's choice counts, as a list box tells its parent.
    connect(&m_cmbSiglas, &QComboBox::activated, this, &CMtoIntervDlg::OnChangeObligatorios);
    connect(&m_cmbMunicipio, &QComboBox::activated, this, &CMtoIntervDlg::OnChangeObligatorios);
    connect(&m_cmbProvincia, &QComboBox::activated, this, &CMtoIntervDlg::OnSelchangeProvincia);
    connect(&m_rejillaBD, &CListaGrid::SelChange, this, &CMtoIntervDlg::OnSelChangeGridBD);
    connect(&m_rejillaDecl, &CListaGrid::SelChange, this, &CMtoIntervDlg::OnSelChangeGridDecl);
    for (QLineEdit* edit : EditsComprobados())
        edit->installEventFilter(this);
}

std::array<QLineEdit*, 6> CMtoIntervDlg::EditsComprobados()
{
    return {&m_edtNif, &m_edtRazon, &m_edtApellido1, &m_edtApellido2, &m_edtNombre, &m_edtNumero};
}

QWidget* CMtoIntervDlg::Control(int nId) const
{
    return findChild<QWidget*>(QString::number(nId), Qt::FindDirectChildrenOnly);
}

void CMtoIntervDlg::Enfocar(QLineEdit& edit)
{
    edit.setFocus();
    edit.selectAll();
}

bool CMtoIntervDlg::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
        if (objeto == &m_edtNif)
            OnKillfocusNif();
        else if (objeto == &m_edtRazon)
            OnKillfocusRazon();
        else if (objeto == &m_edtApellido1 || objeto == &m_edtApellido2 || objeto == &m_edtNombre)
            OnKillfocusApellido();
        else if (objeto == &m_edtNumero)
            OnKillfocusNum();
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---- Opening, closing and the exchange with the controls -----------------------------------

void CMtoIntervDlg::OnInitDialog()
{
    m_edtTelefono.m_bFondoSolido = true;
    m_edtCodPostal.m_bFondoSolido = true;
    CargarDatosCombos();
    InicializarRejillas();
}

void CMtoIntervDlg::OnShowWindow()
{
    // Each run starts idle on the rows as they are now.
    TerminarAccion();
}

void CMtoIntervDlg::closeEvent(QCloseEvent* evento)
{
    OnBtnCerrar();
    if (isVisible())
        evento->ignore();
    else
        evento->accept();
}

void CMtoIntervDlg::DoDataExchange(bool bLeerVentana)
{
    const std::pair<QLineEdit*, QString*> textos[] = {
        {&m_edtNif, &m_strNif},           {&m_edtNombreBD, &m_strNombreBD},   {&m_edtRazon, &m_strRazon},
        {&m_edtApellido1, &m_strApellido1}, {&m_edtApellido2, &m_strApellido2}, {&m_edtNombre, &m_strNombre},
        {&m_edtNombreVia, &m_strNombreVia}, {&m_edtNumero, &m_strNumero},       {&m_edtEscalera, &m_strEscalera},
        {&m_edtPiso, &m_strPiso},         {&m_edtPuerta, &m_strPuerta},       {&m_edtTelefono, &m_strTelefono},
        {&m_edtCodPostal, &m_strCodPostal},
    };
    const std::pair<QComboBox*, int*> listas[] = {
        {&m_cmbSiglas, &m_nSiglas}, {&m_cmbProvincia, &m_nProvincia}, {&m_cmbMunicipio, &m_nMunicipio}};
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
        const QSignalBlocker bloqueoEdit(edit);
        edit->setText(*campo);
    }
    for (const auto& [lista, campo] : listas)
        lista->setCurrentIndex(*campo);
    m_chkPresentador.setChecked(m_bPresentador);
}

// ---- Which controls can be used ------------------------------------------------------------

bool CMtoIntervDlg::EsPersona(const QString& sNif) const
{
    return CTesalDoc::Tratar_como_NIF(sNif) && !Es_DocIdentif_QX(sNif);
}

bool CMtoIntervDlg::FormularioCompleto() const
{
    const bool bDomicilio = !m_strNif.isEmpty() && !m_cmbSiglas.currentText().isEmpty()
                            && !SinBlancosDelante(m_strNombreVia).isEmpty() && !m_strNumero.isEmpty()
                            && !m_cmbProvincia.currentText().isEmpty() && !m_cmbMunicipio.currentText().isEmpty()
                            && !m_strCodPostal.isEmpty();
    if (!bDomicilio)
        return false;
    if (EsPersona(m_strNif))
        return !SinBlancosDelante(m_strNombre).isEmpty() && !SinBlancosDelante(m_strApellido1).isEmpty();
    return !SinBlancosDelante(m_strRazon).isEmpty();
}

void CMtoIntervDlg::RevisarEstadoBotones()
{
    DoDataExchange(true);
    const CEstadoVentana estado{m_nModoEdicion,          HaySeleccionEnGridBD(),
                                HaySeleccionEnGridDecl(), !m_sCodDeclar.isEmpty(),
                                m_bEditable,             FormularioCompleto()};
    for (const CReglaControl& regla : kReglas)
        Control(regla.nId)->setEnabled(regla.habilitado(estado));
    HabilitarCamposDatos(formularioAbierto(estado));
    const QWidget* foco = QApplication::focusWidget();
    if (isVisible() && (!foco || !foco->isEnabled()))
        setFocus();
}

void CMtoIntervDlg::HabilitarCamposDatos(bool bHabilitar)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             &m_cmbSiglas, &m_cmbProvincia, &m_cmbMunicipio, &m_edtNif, &m_edtCodPostal, &m_edtNombreVia, &m_edtNumero,
             &m_edtEscalera, &m_edtPiso, &m_edtPuerta, &m_edtTelefono})
        control->setEnabled(bHabilitar);
    m_edtNombreBD.setEnabled(false);

    const QString sNif = m_edtNif.text();
    const bool bPersona = EsPersona(sNif);
    m_edtRazon.setEnabled(!sNif.isEmpty() && !bPersona && bHabilitar);
    for (QLineEdit* edit : {&m_edtApellido1, &m_edtApellido2, &m_edtNombre})
        edit->setEnabled(!sNif.isEmpty() && bPersona && bHabilitar);

    if (m_nModoEdicion == MODO_MODIFICACION_DECL && m_bBloqueoAnexos) {
        for (QLineEdit* edit : {&m_edtNif, &m_edtRazon, &m_edtApellido1, &m_edtApellido2, &m_edtNombre})
            edit->setEnabled(false);
    }
}

// ---- Lists and grids -----------------------------------------------------------------------

void CMtoIntervDlg::CargarDatosCombos()
{
    m_pDocumento->IniciarConceptos();
    QStringList aCodigos = m_pDocumento->GetCodProvincias(), aNombres = m_pDocumento->GetNomProvincias();
    AnteponerCodigoVacio(aCodigos, aNombres);
    m_pDocumento->SetListaProvincias(aCodigos, aNombres);
    RellenarComboOrdenado(m_cmbProvincia, m_pDocumento->GetNomProvincias());
    aCodigos = m_pDocumento->GetCodSiglas();
    aNombres = m_pDocumento->GetNomSiglas();
    AnteponerCodigoVacio(aCodigos, aNombres);
    m_pDocumento->SetListaSiglas(aCodigos, aNombres);
    RellenarComboOrdenado(m_cmbSiglas, m_pDocumento->GetNomSiglas());
}

void CMtoIntervDlg::CargarMunicipios(const QString& sProvincia)
{
    m_pDocumento->IniMunicipios(sProvincia, false);
    if (!sProvincia.isEmpty()) {
        QStringList aCodigos = m_pDocumento->GetCodMunicipios(), aNombres = m_pDocumento->GetNomMunicipios();
        AnteponerCodigoVacio(aCodigos, aNombres);
        m_pDocumento->SetListaMunicipios(aCodigos, aNombres);
    }
    RellenarComboOrdenado(m_cmbMunicipio, m_pDocumento->GetNomMunicipios());
}

void CMtoIntervDlg::OnSelchangeProvincia()
{
    const QString sProvincia = m_cmbProvincia.currentText();
    CargarMunicipios(sProvincia);
    // Without a municipality "Ace&ptar" stays disabled: the user is told why.
    const QStringList& aMunicipios = m_pDocumento->GetNomMunicipios();
    if (!sProvincia.isEmpty()
        && std::all_of(aMunicipios.cbegin(), aMunicipios.cend(), [](const QString& s) { return s.isEmpty(); }))
        MostrarMensaje(CargarTexto(IDS_SIN_MUNICIPIOS).arg(sProvincia), MB_OK | MB_ICONINFORMATION);
    RevisarEstadoBotones();
}

bool CMtoIntervDlg::SeleccionarEnLista(QComboBox& combo, const QString& sTexto)
{
    const int i = combo.findText(sTexto, Qt::MatchFixedString);
    if (i < 0)
        return false;
    combo.setCurrentIndex(i);
    return true;
}

QString CMtoIntervDlg::CodigoElegido(const QComboBox& combo, const QStringList& aNombres,
                                     const QStringList& aCodigos)
{
    return TraducirCodigo(combo.currentText(), aNombres, aCodigos);
}

void CMtoIntervDlg::InicializarRejillas()
{
    m_rejillaBD.Preparar({0, 2350});
    m_rejillaDecl.Preparar({0, 2300, 2000});
    RevisarEstadoBotones();
}

void CMtoIntervDlg::RellenarListaBD()
{
    m_rejillaBD.SetRows(1);
    m_aCodigosBD.clear();
    ProtegerDao([&] {
        m_pIntervSet->m_strSort = QStringLiteral("[DENOMBRE] ASC");
        Filtrar(QStringLiteral("[CDDECLAR] IS NULL"), {});
        for (; !m_pIntervSet->IsEOF(); m_pIntervSet->MoveNext()) {
            m_rejillaBD.SetTextMatrix(m_rejillaBD.AnadirFila(), kColNombre,
                                      m_pDocumento->QuitarSep(m_pIntervSet->m_DENOMBRE));
            m_aCodigosBD << m_pIntervSet->m_CDINTERVIN;
        }
    });
}

void CMtoIntervDlg::RellenarListaDecl()
{
    if (m_sCodDeclar.isEmpty())
        return;
    m_rejillaDecl.SetRows(1);
    m_aCodigosDecl.clear();
    m_nNumSujetosPasivos = 0;
    m_nNumTransmitentes = 0;
    ProtegerDao([&] {
        m_pIntervSet->m_strSort = QStringLiteral("[NUMORDEN] ASC");
        Filtrar(QStringLiteral("[CDDECLAR] = ?"), {m_sCodDeclar});
        for (; !m_pIntervSet->IsEOF(); m_pIntervSet->MoveNext()) {
            const int nFila = m_rejillaDecl.AnadirFila();
            m_rejillaDecl.SetTextMatrix(nFila, kColNombre, m_pDocumento->QuitarSep(m_pIntervSet->m_DENOMBRE));
            m_rejillaDecl.SetTextMatrix(nFila, kColRol, m_pIntervSet->m_CDROL);
            m_aCodigosDecl << m_pIntervSet->m_CDINTERVIN;
            const QString sRol = m_pIntervSet->m_CDROL.toUpper();
            if (sRol == CONST_ROL_SUJETO_PASIVO.toUpper())
                ++m_nNumSujetosPasivos;
            else if (sRol == CONST_ROL_TRANSMITENTE.toUpper())
                ++m_nNumTransmitentes;
        }
    });
}

void CMtoIntervDlg::OnSelChangeGridBD()
{
    // Picking in one grid drops the other's pick; dropping it calls back.
    if (HaySeleccionEnGridBD())
        m_rejillaDecl.SetRow(0);
    RevisarEstadoBotones();
}

void CMtoIntervDlg::OnSelChangeGridDecl()
{
    if (HaySeleccionEnGridDecl())
        m_rejillaBD.SetRow(0);
    RevisarEstadoBotones();
}

bool CMtoIntervDlg::HaySeleccionEnGridBD() const
{
    return m_rejillaBD.GetRow() != 0;
}

bool CMtoIntervDlg::HaySeleccionEnGridDecl() const
{
    return m_rejillaDecl.GetRow() != 0;
}

// ---- The form ------------------------------------------------------------------------------

void CMtoIntervDlg::LimpiarInterviniente()
{
    for (QString* campo : {&m_strNif, &m_strNombreBD, &m_strCodPostal, &m_strEscalera, &m_strNumero, &m_strPiso,
                           &m_strRazon, &m_strApellido1, &m_strApellido2, &m_strNombre, &m_strPuerta,
                           &m_strTelefono, &m_strNombreVia})
        campo->clear();
    m_bPresentador = false;
    m_bBloqueoAnexos = false;
    m_nSiglas = m_nProvincia = m_nMunicipio = -1;
    m_cmbMunicipio.clear();
    DoDataExchange(false);
    m_pIntervieneComo->LimpiarDatos();
    m_pIntervieneComo->Roles.clear();
    m_pIntervieneComo->DescartarConyuges();
    m_rejillaBD.SetRow(0);
    m_rejillaDecl.SetRow(0);
}

QString CMtoIntervDlg::NombreDelFormulario() const
{
    if (!m_strRazon.isEmpty())
        return m_strRazon;
    QString sNombre;
    m_pDocumento->GenerarCadBD(sNombre, m_strApellido1, m_strApellido2, m_strNombre);
    return sNombre;
}

void CMtoIntervDlg::OnKillfocusNif()
{
    DoDataExchange(true);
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
    m_strNumero = SinBlancosDelante(m_strNumero);
    if (m_strNumero != QLatin1String("S/N") && !EsNumero(m_strNumero))
        m_strNumero.clear();
    DoDataExchange(false);
    RevisarEstadoBotones();
}

void CMtoIntervDlg::OnChangeObligatorios()
{
    RevisarEstadoBotones();
}

void CMtoIntervDlg::Cambio_de_Foco()
{
    if (EsPersona(m_edtNif.text()))
        m_edtApellido1.setFocus();
    else
        m_edtRazon.setFocus();
}

// ---- Buttons -------------------------------------------------------------------------------

void CMtoIntervDlg::TerminarAccion()
{
    m_nModoEdicion = MODO_REPOSO;
    LimpiarInterviniente();
    RellenarListaBD();
    RellenarListaDecl();
    RevisarEstadoBotones();
}

void CMtoIntervDlg::OnBtnAlta()
{
    m_nModoEdicion = m_sCodDeclar.isEmpty() ? MODO_ALTA_BD : MODO_ALTA_DECL;
    if (!m_sCodDeclar.isEmpty())
        BD_a_ListaRolesPreexistentes(QString(), QString());
    RevisarEstadoBotones();
    m_edtNif.setFocus();
}

void CMtoIntervDlg::AbrirSeleccion(bool bModificar)
{
    if (HaySeleccionEnGridDecl()) {
        LocalizarInterviniente(m_aCodigosDecl.value(m_rejillaDecl.GetRow() - 1));
        if (bModificar)
            m_bBloqueoAnexos = SujetoPasivoEnUso(1, 1) != 0;
        BD_a_Ventana();
        BD_a_Dialogo();
        const QString sNif = m_pIntervSet->m_DENIF;
        BD_a_ListaRoles(sNif, QString());
        BD_a_ListaRolesPreexistentes(sNif, m_pIntervSet->m_DENOMBRE);
        m_nModoEdicion = bModificar ? MODO_MODIFICACION_DECL : MODO_CONSULTA_DECL;
    } else {
        LocalizarInterviniente(m_aCodigosBD.value(m_rejillaBD.GetRow() - 1));
        BD_a_Ventana();
        m_nModoEdicion = bModificar ? MODO_MODIFICACION_BD : MODO_CONSULTA_BD;
    }
    if (m_strNombreBD.isEmpty()) {
        MostrarMensaje(CargarTexto(IDS_ELIMINADO_POR_OTRO), MB_OK | MB_ICONERROR);
        OnBtnCancel();
        return;
    }
    RevisarEstadoBotones();
    if (bModificar) {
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
    const bool bEnDeclaracion = HaySeleccionEnGridDecl();
    LocalizarInterviniente(bEnDeclaracion ? m_aCodigosDecl.value(m_rejillaDecl.GetRow() - 1)
                                          : m_aCodigosBD.value(m_rejillaBD.GetRow() - 1));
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
    m_pIntervieneComo->SoloLectura = false;
    m_pIntervieneComo->NumSujetosPasivos = m_nNumSujetosPasivos;
    m_pIntervieneComo->NumTransmitentes = m_nNumTransmitentes;
    LocalizarInterviniente(m_aCodigosBD.value(m_rejillaBD.GetRow() - 1));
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
    if (!LocalizarIntervinienteDecl(sNif, QString()).isEmpty())
        BD_a_Dialogo();
    if (m_pIntervieneComo->DoModal() == IDOK)
        SustituirEnDeclaracion(sNif, false);
    TerminarAccion();
}

void CMtoIntervDlg::OnBtnRetirar()
{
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
    if (m_nModoEdicion == MODO_MODIFICACION_DECL && m_bBloqueoAnexos)
        roles.BloquearSujetoPasivo();
    roles.DoModal();
    m_nNumSujetosPasivos = roles.NumSujetosPasivos;
    m_nNumTransmitentes = roles.NumTransmitentes;
}

void CMtoIntervDlg::OnBtnOk()
{
    DoDataExchange(true);
    const bool bConsulta = m_nModoEdicion == MODO_CONSULTA_BD || m_nModoEdicion == MODO_CONSULTA_DECL;
    if (!bConsulta && !ValidarDatos())
        return;
    bool bTerminado = true;
    if (m_nModoEdicion == MODO_MODIFICACION_BD || m_nModoEdicion == MODO_MODIFICACION_DECL) {
        // A save that failed left the recordset elsewhere.
        LocalizarInterviniente(m_sCodigoAbierto);
        if (!PuedoActualizarTimeStamp()) {
            MostrarMensaje(CargarTexto(IDS_MODIFICADO_POR_OTRO), MB_OK | MB_ICONERROR);
            return;
        }
        bTerminado = Modificar();
    } else if (m_nModoEdicion == MODO_ALTA_BD || m_nModoEdicion == MODO_ALTA_DECL) {
        bTerminado = Alta();
    }
    // A second spouse or a failed save: the user corrects the form.
    if (bTerminado)
        TerminarAccion();
}

void CMtoIntervDlg::OnBtnCancel()
{
    TerminarAccion();
}

void CMtoIntervDlg::OnBtnCerrar()
{
    if (m_bEditable && !(Validar_Intervinientes_particulas_NULL_Boton_Cerrar() && ValidarIntervinientes()))
        return;
    if (HaySeleccionEnGridBD()) {
        LocalizarInterviniente(m_aCodigosBD.value(m_rejillaBD.GetRow() - 1));
        m_sNif = m_pIntervSet->m_DENIF;
        m_sNombre = m_pIntervSet->m_DENOMBRE;
        m_sCodigo = m_pIntervSet->m_CDINTERVIN;
    }
    done(IDOK);
}

void CMtoIntervDlg::OnBtnCorreos()
{
    AbrirParametroEnNavegador(CONST_MMURLCOR);
}
