#include "dialogs/gambling/mtoestablecimientosdlg.h"

#include "database/excepciondao.h"
#include "dialogs/filing/listaordenada.h"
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

// The window "Establecimientos": its controls, the edit modes and what each
// one lets the user do, the grids and lists, and the handlers.

namespace {

using Dlg = CMtoEstablecimientosDlg;

// What decides which controls can be used.
struct CEstadoVentana
{
    int m;         // edit mode
    bool bd;       // a book row is picked
    bool decl;     // a declaration row is picked
    bool D;        // the window works on a declaration
    bool E;        // editable
    bool libre;    // the declaration has no establishment yet
    bool completo; // the form holds what an establishment needs
};

bool formularioAbierto(const CEstadoVentana& e)
{
    return e.m >= Dlg::MODO_ALTA_BD && e.m <= Dlg::MODO_MODIFICACION_DECL;
}

bool enReposo(const CEstadoVentana& e)
{
    return e.m == Dlg::MODO_REPOSO;
}

// Each control with the state in which it can be used; the form fields
// follow HabilitarCamposDatos.
struct CReglaControl
{
    int nId;
    bool (*habilitado)(const CEstadoVentana&);
};
const CReglaControl kReglas[] = {
    {Dlg::IDC_REJILLA_BD, [](const CEstadoVentana& e) { return enReposo(e) && e.E; }},
    {Dlg::IDC_REJILLA_DECL, [](const CEstadoVentana& e) { return enReposo(e) && e.D; }},
    {Dlg::IDC_INCLUIR, [](const CEstadoVentana& e) { return enReposo(e) && e.bd && e.D && e.E && e.libre; }},
    {Dlg::IDC_RETIRAR, [](const CEstadoVentana& e) { return enReposo(e) && e.decl && e.E; }},
    {Dlg::IDC_ALTA, [](const CEstadoVentana& e) { return enReposo(e) && e.E; }},
    {Dlg::IDC_BAJA, [](const CEstadoVentana& e) { return enReposo(e) && (e.bd || e.decl) && e.E; }},
    {Dlg::IDC_MODIFICAR, [](const CEstadoVentana& e) { return enReposo(e) && (e.bd || e.decl) && e.E; }},
    {Dlg::IDC_CONSULTAR, [](const CEstadoVentana& e) { return enReposo(e) && (e.bd || e.decl); }},
    {Dlg::IDC_CERRAR, enReposo},
    {Dlg::IDC_ACEPTAR,
     [](const CEstadoVentana& e) {
         return e.m == Dlg::MODO_CONSULTA_BD || e.m == Dlg::MODO_CONSULTA_DECL || (formularioAbierto(e) && e.completo);
     }},
    {Dlg::IDC_CANCELAR, formularioAbierto},
    {Dlg::IDC_CORREOS, formularioAbierto},
};

// Grid columns: 0 is a hidden fixed column.
enum : int { kColNombre = 1, kColLocal = 2 };

// Field limits of the form.
enum : int {
    kMaxNumLocal = 6,
    kMaxNombre = 75,
    kMaxNombreVia = 50,
    kMaxNumero = 5,
    kMaxPiso = 2,
    kMaxTelefono = 9,
    kMaxCodPostal = 5,
};

} // namespace

// ---- Controls ------------------------------------------------------------------------------

void CMtoEstablecimientosDlg::Colocar()
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Establecimientos"), 480, 262);

    plantilla.ColocarRotulo(m_lblBD, QStringLiteral("Base de Datos de Establecimientos"), 7, 2, 150);
    plantilla.Colocar(m_rejillaBD, IDC_REJILLA_BD, 7, 14, 150, 90);
    plantilla.ColocarBoton(m_btnIncluir, IDC_INCLUIR, QStringLiteral("Incluir  > >"), 163, 36, 58);
    plantilla.ColocarBoton(m_btnRetirar, IDC_RETIRAR, QStringLiteral("Retirar  < <"), 163, 56, 58);
    plantilla.ColocarRotulo(m_lblDecl, QStringLiteral("Establecimiento incluido en la Declaración"), 227, 2, 190);
    plantilla.Colocar(m_rejillaDecl, IDC_REJILLA_DECL, 227, 14, 190, 90);
    plantilla.ColocarBoton(m_btnAlta, IDC_ALTA, QStringLiteral("&Añadir"), 423, 14, 50);
    plantilla.ColocarBoton(m_btnBaja, IDC_BAJA, QStringLiteral("&Eliminar"), 423, 32, 50);
    plantilla.ColocarBoton(m_btnModificar, IDC_MODIFICAR, QStringLiteral("&Modificar"), 423, 50, 50);
    plantilla.ColocarBoton(m_btnConsultar, IDC_CONSULTAR, QStringLiteral("&Consultar"), 423, 68, 50);

    m_marcoDatos.setTitle(QStringLiteral("Datos del Establecimiento"));
    plantilla.Colocar(m_marcoDatos, 0, 7, 110, 466, 126);
    plantilla.ColocarCampo(m_lblTipoLocal, QStringLiteral("Tipo de local.:*"), m_cmbTipoLocal, IDC_TIPO_LOCAL, 14, 124,
                           55, 120);
    plantilla.ColocarRotulo(m_lblNumLocal, QStringLiteral("Número de local:*"), 200, 124, 60);
    plantilla.Colocar(m_edtCodTipo, IDC_COD_TIPO, 262, 124, 20, 12);
    plantilla.Colocar(m_edtNumLocal, IDC_NUM_LOCAL, 284, 124, 40, 12);
    plantilla.ColocarCampo(m_lblNombre, QStringLiteral("Nombre comercial del establecimiento:*"), m_edtNombre,
                           IDC_NOMBRE, 14, 140, 130, 300);
    plantilla.ColocarCampo(m_lblSiglas, QStringLiteral("Tipo vía:*"), m_cmbSiglas, IDC_SIGLAS, 14, 156, 40, 90);
    plantilla.ColocarCampo(m_lblNombreVia, QStringLiteral("Nombre Vía:*"), m_edtNombreVia, IDC_NOMBRE_VIA, 152, 156, 45,
                           190);
    plantilla.ColocarCampo(m_lblNumero, QStringLiteral("Número:*"), m_edtNumero, IDC_NUMERO, 395, 156, 31, 38);
    plantilla.ColocarCampo(m_lblEscalera, QStringLiteral("Esc.:"), m_edtEscalera, IDC_ESCALERA, 14, 172, 40, 25);
    plantilla.ColocarCampo(m_lblPiso, QStringLiteral("Piso:"), m_edtPiso, IDC_PISO, 90, 172, 25, 25);
    plantilla.ColocarCampo(m_lblPuerta, QStringLiteral("Puerta:"), m_edtPuerta, IDC_PUERTA, 152, 172, 30, 25);
    plantilla.ColocarCampo(m_lblTelefono, QStringLiteral("Telf.:"), m_edtTelefono, IDC_TELEFONO, 220, 172, 26, 60);
    plantilla.ColocarCampo(m_lblProvincia, QStringLiteral("Provincia:*"), m_cmbProvincia, IDC_PROVINCIA, 14, 188, 40,
                           120);
    plantilla.ColocarCampo(m_lblMunicipio, QStringLiteral("Municipio:*"), m_cmbMunicipio, IDC_MUNICIPIO, 182, 188, 40,
                           150);
    plantilla.ColocarCampo(m_lblCodPostal, QStringLiteral("C.P.:*"), m_edtCodPostal, IDC_CODPOSTAL, 380, 188, 22, 36);
    plantilla.Colocar(m_btnCorreos, IDC_CORREOS, 444, 187, 16, 14);
    m_btnCorreos.LoadBitmaps(DibujarSobreCorreos(EImagenCorreos::Normal), DibujarSobreCorreos(EImagenCorreos::Pulsada),
                             DibujarSobreCorreos(EImagenCorreos::Foco),
                             DibujarSobreCorreos(EImagenCorreos::Inhabilitada));
    m_btnCorreos.SizeToContent();
    plantilla.ColocarBoton(m_btnAceptar, IDC_ACEPTAR, QStringLiteral("Ace&ptar"), 330, 206, 60);
    plantilla.ColocarBoton(m_btnCancelar, IDC_CANCELAR, QStringLiteral("Ca&ncelar"), 400, 206, 60);
    plantilla.ColocarRotulo(
        m_lblAtencion,
        QStringLiteral(
            "Atención: Los datos marcados con * son de cumplimentación obligatoria. El resto son opcionales."),
        14, 222, 440);
    plantilla.ColocarBoton(m_btnCerrar, IDC_CERRAR, QStringLiteral("Con&tinuar"), 413, 244, 60);
    m_marcoDatos.lower();

    m_btnAceptar.setDefault(true);
    m_edtCodTipo.setAlignment(Qt::AlignCenter);
    for (QComboBox* lista : {&m_cmbTipoLocal, &m_cmbSiglas, &m_cmbProvincia, &m_cmbMunicipio})
        lista->setMaxVisibleItems(12);
    const std::pair<QLineEdit*, int> limites[] = {
        {&m_edtNumLocal, kMaxNumLocal},   {&m_edtNombre, kMaxNombre},     {&m_edtNombreVia, kMaxNombreVia},
        {&m_edtNumero, kMaxNumero},       {&m_edtEscalera, kMaxPiso},     {&m_edtPiso, kMaxPiso},
        {&m_edtPuerta, kMaxPiso},         {&m_edtTelefono, kMaxTelefono}, {&m_edtCodPostal, kMaxCodPostal},
    };
    auto* mayusculas = new CValidadorMayusculas(this);
    for (const auto& [edit, nLimite] : limites) {
        edit->setMaxLength(nLimite);
        if (!qobject_cast<CEditNumber*>(edit))
            edit->setValidator(mayusculas);
    }
    // The data fields open with an operation.
    HabilitarCamposDatos(false);
}

void CMtoEstablecimientosDlg::Conectar()
{
    const std::pair<QPushButton*, void (CMtoEstablecimientosDlg::*)()> botones[] = {
        {&m_btnAlta, &Dlg::OnBtnAlta},       {&m_btnBaja, &Dlg::OnBtnBaja},         {&m_btnModificar, &Dlg::OnBtnModif},
        {&m_btnConsultar, &Dlg::OnBtnCons},  {&m_btnIncluir, &Dlg::OnBtnIncluir},   {&m_btnRetirar, &Dlg::OnBtnRetirar},
        {&m_btnAceptar, &Dlg::OnBtnOk},      {&m_btnCancelar, &Dlg::OnBtnCancel},   {&m_btnCerrar, &Dlg::OnBtnCerrar},
    };
    for (const auto& [btn, manejador] : botones)
        connect(btn, &QPushButton::clicked, this, manejador);
    connect(&m_btnCorreos, &QAbstractButton::clicked, this, &Dlg::OnBtnCor);

    for (QLineEdit* edit : {static_cast<QLineEdit*>(&m_edtNumLocal), &m_edtNombre,
                            static_cast<QLineEdit*>(&m_edtCodPostal), &m_edtNumero, &m_edtNombreVia})
        connect(edit, &QLineEdit::textChanged, this, &Dlg::OnChangeObligatorios);
    // Only the user's choice counts, as a list box tells its parent.
    for (QComboBox* lista : {&m_cmbMunicipio, &m_cmbProvincia, &m_cmbSiglas})
        connect(lista, &QComboBox::activated, this, &Dlg::OnChangeObligatorios);
    connect(&m_cmbTipoLocal, &QComboBox::activated, this, &Dlg::OnSelchangeTipoLocal);
    connect(&m_rejillaBD, &CListaGrid::SelChange, this, &Dlg::OnSelChangeGridBD);
    connect(&m_rejillaDecl, &CListaGrid::SelChange, this, &Dlg::OnSelChangeGridDecl);
    for (QLineEdit* edit : EditsComprobados())
        edit->installEventFilter(this);
}

std::array<QLineEdit*, 2> CMtoEstablecimientosDlg::EditsComprobados()
{
    return {&m_edtNumLocal, &m_edtNumero};
}

QWidget* CMtoEstablecimientosDlg::Control(int nId) const
{
    return findChild<QWidget*>(QString::number(nId), Qt::FindDirectChildrenOnly);
}

void CMtoEstablecimientosDlg::Enfocar(QLineEdit& edit)
{
    edit.setFocus();
    edit.selectAll();
}

bool CMtoEstablecimientosDlg::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
        if (objeto == &m_edtNumLocal)
            OnKillfocusNumlocal2();
        else if (objeto == &m_edtNumero)
            OnKillfocusNum();
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---- Opening, closing and the exchange with the controls -----------------------------------

void CMtoEstablecimientosDlg::OnInitDialog()
{
    m_edtNumLocal.m_bFondoSolido = true;
    m_edtTelefono.m_bFondoSolido = true;
    m_edtCodPostal.m_bFondoSolido = true;
    CargarDatosCombos();
    InicializarRejillas();
    m_nModoEdicion = MODO_REPOSO;
    RevisarEstadoBotones();
    m_btnCorreos.setToolTip(CargarTexto(IDS_TIP_CORREOS));
    RellenarListaBD();
    RellenarListaDecl();
    RevisarEstadoBotones();
}

void CMtoEstablecimientosDlg::closeEvent(QCloseEvent* evento)
{
    OnBtnCerrar();
    if (isVisible())
        evento->ignore();
    else
        evento->accept();
}

void CMtoEstablecimientosDlg::DoDataExchange(bool bLeerVentana)
{
    const std::pair<QLineEdit*, QString*> textos[] = {
        {&m_edtNombre, &m_strNombre},       {&m_edtCodTipo, &m_strCodTipo},   {&m_edtNumLocal, &m_strNumLocal},
        {&m_edtCodPostal, &m_strCodPostal}, {&m_edtEscalera, &m_strEscalera}, {&m_edtNumero, &m_strNumero},
        {&m_edtPiso, &m_strPiso},           {&m_edtPuerta, &m_strPuerta},     {&m_edtTelefono, &m_strTelefono},
        {&m_edtNombreVia, &m_strNombreVia},
    };
    for (const auto& [edit, campo] : textos) {
        if (bLeerVentana) {
            *campo = edit->text();
        } else {
            // The change notices wait until every field is in place.
            const QSignalBlocker bloqueo(edit);
            edit->setText(*campo);
        }
    }
}

// ---- Which controls can be used ------------------------------------------------------------

bool CMtoEstablecimientosDlg::FormularioCompleto() const
{
    return !SinBlancosDelante(m_strNombre).isEmpty() && !SinBlancosDelante(m_strCodTipo).isEmpty()
           && !SinBlancosDelante(m_strNumLocal).isEmpty() && !SinBlancosDelante(m_strNombreVia).isEmpty()
           && !m_strNumero.isEmpty() && !m_strCodPostal.isEmpty() && !m_cmbSiglas.currentText().isEmpty()
           && !m_cmbProvincia.currentText().isEmpty() && !m_cmbMunicipio.currentText().isEmpty()
           && !m_cmbTipoLocal.currentText().isEmpty();
}

void CMtoEstablecimientosDlg::RevisarEstadoBotones()
{
    DoDataExchange(true);
    const bool bReposo = m_nModoEdicion == MODO_REPOSO;
    const bool bD = !m_sCodDeclar.isEmpty();
    // Only idle with a book row picked can Incluir be offered.
    const bool bLibre = bReposo && bD && HaySeleccionEnGridBD() && !HayEstablecimientoEnDeclaracion();
    const CEstadoVentana estado{m_nModoEdicion, HaySeleccionEnGridBD(), HaySeleccionEnGridDecl(), bD,
                                m_bEditable,    bLibre,                 FormularioCompleto()};
    for (const CReglaControl& regla : kReglas)
        Control(regla.nId)->setEnabled(regla.habilitado(estado));
    HabilitarCamposDatos(formularioAbierto(estado));
    const QWidget* foco = QApplication::focusWidget();
    if (isVisible() && (!foco || !foco->isEnabled()))
        setFocus();
}

void CMtoEstablecimientosDlg::HabilitarCamposDatos(bool bHabilitar)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             &m_cmbTipoLocal, &m_edtNumLocal, &m_edtNombre, &m_cmbSiglas, &m_edtNombreVia, &m_edtNumero,
             &m_edtEscalera, &m_edtPiso, &m_edtPuerta, &m_edtTelefono, &m_cmbMunicipio, &m_edtCodPostal})
        control->setEnabled(bHabilitar);
    // The establishment always lies in the region's province.
    m_cmbProvincia.setEnabled(false);
    m_edtCodTipo.setEnabled(false);
}

// ---- Lists and grids -----------------------------------------------------------------------

void CMtoEstablecimientosDlg::CargarDatosCombos()
{
    CTesalDoc& doc = *m_pDocumento;
    QStringList aCodigos, aNombres;
    doc.IniConceptosUsandoFiltro(aCodigos, aNombres, CONST_CON_PRV_EST, CONST_ZQR_EST, false, false, false, QString(),
                                 false);
    doc.SetListaProvincias(aCodigos, aNombres);
    RellenarComboOrdenado(m_cmbProvincia, doc.GetNomProvincias());
    m_cmbProvincia.setCurrentIndex(m_cmbProvincia.count() > 0 ? 0 : -1);

    doc.IniMunicipios(CONST_VARDEL_EST, false);
    aCodigos = doc.GetCodMunicipios();
    aNombres = doc.GetNomMunicipios();
    AnteponerCodigoVacio(aCodigos, aNombres);
    doc.SetListaMunicipios(aCodigos, aNombres);
    RellenarComboOrdenado(m_cmbMunicipio, doc.GetNomMunicipios());

    doc.IniciarConceptos();
    aCodigos = doc.GetCodSiglas();
    aNombres = doc.GetNomSiglas();
    AnteponerCodigoVacio(aCodigos, aNombres);
    doc.SetListaSiglas(aCodigos, aNombres);
    RellenarComboOrdenado(m_cmbSiglas, doc.GetNomSiglas());

    doc.IniConceptos(m_aCodTiposLocal, m_aNomTiposLocal, CONST_CON_LOC, QString(), false, false, QString(), false,
                     QString(), QString(), false);
    AnteponerCodigoVacio(m_aCodTiposLocal, m_aNomTiposLocal);
    RellenarComboOrdenado(m_cmbTipoLocal, m_aNomTiposLocal);
}

QString CMtoEstablecimientosDlg::CodigoElegido(const QComboBox& combo, const QStringList& aNombres,
                                               const QStringList& aCodigos)
{
    return TraducirCodigo(combo.currentText(), aNombres, aCodigos);
}

void CMtoEstablecimientosDlg::ElegirCodigo(QComboBox& combo, const QString& sCodigo, const QStringList& aCodigos,
                                           const QStringList& aNombres)
{
    const QString sNombre = TraducirCodigo(sCodigo, aCodigos, aNombres);
    combo.setCurrentIndex(sNombre.isEmpty() ? -1 : combo.findText(sNombre, Qt::MatchFixedString));
}

void CMtoEstablecimientosDlg::InicializarRejillas()
{
    m_rejillaBD.Preparar({0, 2350});
    m_rejillaDecl.Preparar({0, 2300, 2000});
}

void CMtoEstablecimientosDlg::RellenarListaBD()
{
    m_rejillaBD.SetRows(1);
    m_aCodigosBD.clear();
    ProtegerDao([&] {
        m_pSet->m_strSort = QStringLiteral("[DENOMBRE] ASC");
        Filtrar(QStringLiteral("[CDDECLAR] IS NULL"), {});
        for (; !m_pSet->IsEOF(); m_pSet->MoveNext()) {
            m_rejillaBD.SetTextMatrix(m_rejillaBD.AnadirFila(), kColNombre, m_pSet->m_DENOMBRE);
            m_aCodigosBD << m_pSet->m_CDESTABL;
        }
    });
}

void CMtoEstablecimientosDlg::RellenarListaDecl()
{
    if (m_sCodDeclar.isEmpty())
        return;
    m_rejillaDecl.SetRows(1);
    m_aCodigosDecl.clear();
    ProtegerDao([&] {
        m_pSet->m_strSort = QStringLiteral("[CDESTABL] ASC");
        Filtrar(QStringLiteral("[CDDECLAR] = ?"), {m_sCodDeclar});
        for (; !m_pSet->IsEOF(); m_pSet->MoveNext()) {
            const int nFila = m_rejillaDecl.AnadirFila();
            m_rejillaDecl.SetTextMatrix(nFila, kColNombre, m_pSet->m_DENOMBRE);
            m_rejillaDecl.SetTextMatrix(nFila, kColLocal, m_pSet->m_CDTIPO + u' ' + m_pSet->m_DENUMLOCAL);
            m_aCodigosDecl << m_pSet->m_CDESTABL;
        }
    });
}

void CMtoEstablecimientosDlg::OnSelChangeGridBD()
{
    // Picking in one grid drops the other's pick; dropping it calls back.
    if (HaySeleccionEnGridBD())
        m_rejillaDecl.SetRow(0);
    RevisarEstadoBotones();
}

void CMtoEstablecimientosDlg::OnSelChangeGridDecl()
{
    if (HaySeleccionEnGridDecl())
        m_rejillaBD.SetRow(0);
    RevisarEstadoBotones();
}

bool CMtoEstablecimientosDlg::HaySeleccionEnGridBD() const
{
    return m_rejillaBD.GetRow() != 0;
}

bool CMtoEstablecimientosDlg::HaySeleccionEnGridDecl() const
{
    return m_rejillaDecl.GetRow() != 0;
}

// ---- The form ------------------------------------------------------------------------------

void CMtoEstablecimientosDlg::BD_a_Ventana()
{
    CTesalDoc& doc = *m_pDocumento;
    ElegirCodigo(m_cmbProvincia, m_pSet->m_CDPROVIN, doc.GetCodProvincias(), doc.GetNomProvincias());
    const QString sProvincia = m_cmbProvincia.currentText();
    if (!sProvincia.isEmpty()) {
        doc.IniMunicipios(sProvincia, false);
        RellenarComboOrdenado(m_cmbMunicipio, doc.GetNomMunicipios());
        ElegirCodigo(m_cmbMunicipio, m_pSet->m_CDMUNICI, doc.GetCodMunicipios(), doc.GetNomMunicipios());
    } else {
        m_cmbMunicipio.clear();
    }
    ElegirCodigo(m_cmbSiglas, m_pSet->m_CDSIGLAS, doc.GetCodSiglas(), doc.GetNomSiglas());
    ElegirCodigo(m_cmbTipoLocal, m_pSet->m_CDTIPO, m_aCodTiposLocal, m_aNomTiposLocal);
    DoDataExchange(true);
    m_strCodTipo = m_pSet->m_CDTIPO;
    m_strNumLocal = m_pSet->m_DENUMLOCAL;
    m_strNombre = m_pSet->m_DENOMBRE;
    m_strCodPostal = m_pSet->m_DECODPOS;
    m_strNombreVia = m_pSet->m_DENOMVIA;
    m_strNumero = m_pSet->m_DENUMERO;
    m_strEscalera = m_pSet->m_DEESCALE;
    m_strPiso = m_pSet->m_DEPISO;
    m_strPuerta = m_pSet->m_DEPUERTA;
    m_strTelefono = m_pSet->m_DETLF;
    DoDataExchange(false);
}

void CMtoEstablecimientosDlg::LimpiarEstablecimiento()
{
    for (QString* campo : {&m_strNombre, &m_strCodTipo, &m_strNumLocal, &m_strCodPostal, &m_strEscalera,
                           &m_strNumero, &m_strPiso, &m_strPuerta, &m_strTelefono, &m_strNombreVia})
        campo->clear();
    DoDataExchange(false);
    for (QComboBox* lista : {&m_cmbMunicipio, &m_cmbSiglas, &m_cmbTipoLocal})
        lista->setCurrentIndex(-1);
    m_cmbMunicipio.clear();
    m_rejillaBD.SetRow(0);
    m_rejillaDecl.SetRow(0);
}

void CMtoEstablecimientosDlg::OnKillfocusNumlocal2()
{
    DoDataExchange(true);
    Padding(m_strNumLocal, kMaxNumLocal);
    DoDataExchange(false);
}

void CMtoEstablecimientosDlg::OnKillfocusNum()
{
    DoDataExchange(true);
    if (m_strNumero != QLatin1String("S/N") && !EsNumero(m_strNumero))
        m_strNumero.clear();
    DoDataExchange(false);
    OnChangeObligatorios();
}

void CMtoEstablecimientosDlg::OnChangeObligatorios()
{
    RevisarEstadoBotones();
}

void CMtoEstablecimientosDlg::OnSelchangeTipoLocal()
{
    // The code box first: Aceptar waits for it.
    m_edtCodTipo.setText(CodigoElegido(m_cmbTipoLocal, m_aNomTiposLocal, m_aCodTiposLocal));
    OnChangeObligatorios();
}

// ---- Buttons -------------------------------------------------------------------------------

void CMtoEstablecimientosDlg::TerminarAccion()
{
    m_nModoEdicion = MODO_REPOSO;
    LimpiarEstablecimiento();
    RellenarListaBD();
    RellenarListaDecl();
    RevisarEstadoBotones();
}

QString CMtoEstablecimientosDlg::CodigoSeleccionado() const
{
    return HaySeleccionEnGridDecl() ? m_aCodigosDecl.value(m_rejillaDecl.GetRow() - 1)
                                    : m_aCodigosBD.value(m_rejillaBD.GetRow() - 1);
}

void CMtoEstablecimientosDlg::OnBtnAlta()
{
    m_nModoEdicion = m_sCodDeclar.isEmpty() ? MODO_ALTA_BD : MODO_ALTA_DECL;
    CargarDatosCombos();
    RevisarEstadoBotones();
    m_cmbTipoLocal.setFocus();
}

void CMtoEstablecimientosDlg::AbrirSeleccion(int nModoBD, int nModoDecl)
{
    const bool bEnDeclaracion = HaySeleccionEnGridDecl();
    LocalizarEstablecimiento(CodigoSeleccionado());
    BD_a_Ventana();
    if (m_strNombre.isEmpty()) {
        MostrarMensaje(CargarTexto(IDS_ELIMINADO_POR_OTRO), MB_OK | MB_ICONERROR);
        OnBtnCancel();
        return;
    }
    m_nModoEdicion = bEnDeclaracion ? nModoDecl : nModoBD;
    RevisarEstadoBotones();
}

void CMtoEstablecimientosDlg::OnBtnCons()
{
    AbrirSeleccion(MODO_CONSULTA_BD, MODO_CONSULTA_DECL);
}

void CMtoEstablecimientosDlg::OnBtnModif()
{
    AbrirSeleccion(MODO_MODIFICACION_BD, MODO_MODIFICACION_DECL);
    if (m_nModoEdicion != MODO_MODIFICACION_BD && m_nModoEdicion != MODO_MODIFICACION_DECL)
        return;
    m_sCodigoAbierto = m_pSet->m_CDESTABL;
    m_cmbTipoLocal.setFocus();
    m_TimeStamp = GetTimeStamp();
}

void CMtoEstablecimientosDlg::OnBtnBaja()
{
    const bool bEnDeclaracion = HaySeleccionEnGridDecl();
    LocalizarEstablecimiento(CodigoSeleccionado());
    BD_a_Ventana();
    if (m_strNombre.isEmpty())
        MostrarMensaje(CargarTexto(IDS_ELIMINADO_POR_OTRO), MB_OK | MB_ICONERROR);
    else
        Baja(bEnDeclaracion);
    TerminarAccion();
}

void CMtoEstablecimientosDlg::OnBtnIncluir()
{
    if (LocalizarEstablecimiento(m_aCodigosBD.value(m_rejillaBD.GetRow() - 1)).isEmpty()) {
        // Taking a vanished row in would write an empty establishment.
        MostrarMensaje(CargarTexto(IDS_ELIMINADO_POR_OTRO), MB_OK | MB_ICONERROR);
        TerminarAccion();
        return;
    }
    if (!PermiteTipoLocal(m_pSet->m_CDTIPO))
        return;
    BD_a_Copia();
    InsertarEstablecimientoCopiaDecl();
    TerminarAccion();
}

void CMtoEstablecimientosDlg::OnBtnRetirar()
{
    if (!LocalizarEstablecimiento(m_aCodigosDecl.value(m_rejillaDecl.GetRow() - 1)).isEmpty())
        EliminarRegistroActual();
    TerminarAccion();
}

void CMtoEstablecimientosDlg::OnBtnOk()
{
    DoDataExchange(true);
    const bool bConsulta = m_nModoEdicion == MODO_CONSULTA_BD || m_nModoEdicion == MODO_CONSULTA_DECL;
    if (!bConsulta && !ValidarDatos())
        return;
    if (m_nModoEdicion == MODO_MODIFICACION_BD || m_nModoEdicion == MODO_MODIFICACION_DECL) {
        // Checks and earlier attempts may have left the recordset elsewhere.
        LocalizarEstablecimiento(m_sCodigoAbierto);
        if (!PuedoActualizarTimeStamp()) {
            MostrarMensaje(CargarTexto(IDS_MODIFICADO_POR_OTRO), MB_OK | MB_ICONERROR);
            return;
        }
        Modif();
    } else if ((m_nModoEdicion == MODO_ALTA_BD || m_nModoEdicion == MODO_ALTA_DECL) && !Alta()) {
        // What was typed stays, to be accepted again.
        return;
    }
    TerminarAccion();
}

void CMtoEstablecimientosDlg::OnBtnCancel()
{
    TerminarAccion();
}

void CMtoEstablecimientosDlg::OnBtnCerrar()
{
    if (m_bEditable && !ValidarEstablecimientos())
        return;
    if (HaySeleccionEnGridBD() && !LocalizarEstablecimiento(m_aCodigosBD.value(m_rejillaBD.GetRow() - 1)).isEmpty()) {
        m_strCodEstabl = m_pSet->m_CDESTABL;
        m_strNombreEstabl = m_pSet->m_DENOMBRE;
    }
    done(IDOK);
}

void CMtoEstablecimientosDlg::OnBtnCor()
{
    AbrirParametroEnNavegador(CONST_MMURLCOR);
}
