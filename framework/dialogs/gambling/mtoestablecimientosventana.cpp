/*
 * Builds the window's controls, fills its grids and lists and turns button clicks into operations.
 * Opening an operation means looking the selected row up, showing it with BD_a_Ventana and then
 * setting m_nModoEdicion, from which later steps know what is being done. Texts travel both ways
 * through DoDataExchange, so a handler reads the window, alters the members and writes them back.
 * The lists show names, and codes are found again through parallel arrays. Grids and lookups share
 * m_pSet, so filling a grid also moves the current row.
 */
#include "dialogs/gambling/mtoestablecimientosdlg.h"

#include "dialogs/filing/listaordenada.h"
#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "view/controles/validadormayusculas.h"
#include "view/plantilladialogo.h"

// The window "Establecimientos": its own controls, the grids and lists, and
// the handlers.

namespace {

using Dlg = CMtoEstablecimientosDlg;

// Field limits of the establishment.
enum : int {
    // Serves both as the typing limit of the edit and as the width given to Padding when the edit
    // is left.
    kMaxNumLocal = 6,
    kMaxNombre = 75,
};

} // namespace

// ---- Controls ------------------------------------------------------------------------------

void CMtoEstablecimientosDlg::Colocar()
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Establecimientos"), 480, 262);

    ColocarLibro(plantilla);
    plantilla.ColocarCampo(m_lblTipoLocal, QStringLiteral("Tipo de local.:*"), m_cmbTipoLocal, IDC_TIPO_LOCAL, 14, 124,
                           55, 120);
    plantilla.ColocarRotulo(m_lblNumLocal, QStringLiteral("Número de local:*"), 200, 124, 60);
    plantilla.Colocar(m_edtCodTipo, IDC_COD_TIPO, 262, 124, 20, 12);
    plantilla.Colocar(m_edtNumLocal, IDC_NUM_LOCAL, 284, 124, 40, 12);
    plantilla.ColocarCampo(m_lblNombre, QStringLiteral("Nombre comercial del establecimiento:*"), m_edtNombre,
                           IDC_NOMBRE, 14, 140, 130, 300);
    ColocarDomicilio(plantilla);
    ColocarPie(plantilla);
    // Done once the other controls are in place, so that the frame lies behind them and does not
    // cover them.
    m_marcoDatos.lower();

    m_edtCodTipo.setAlignment(Qt::AlignCenter);
    m_cmbTipoLocal.setMaxVisibleItems(12);
    m_edtNumLocal.setMaxLength(kMaxNumLocal);
    m_edtNombre.setMaxLength(kMaxNombre);
    m_edtNombre.setValidator(new CValidadorMayusculas(this));
    // The data fields open with an operation.
    HabilitarCamposDatos(false);
}

void CMtoEstablecimientosDlg::ConectarAcciones()
{
    const std::pair<QPushButton*, void (CMtoEstablecimientosDlg::*)()> botones[] = {
        {&m_btnAlta, &Dlg::OnBtnAlta},      {&m_btnBaja, &Dlg::OnBtnBaja},       {&m_btnModificar, &Dlg::OnBtnModif},
        {&m_btnConsultar, &Dlg::OnBtnCons}, {&m_btnIncluir, &Dlg::OnBtnIncluir}, {&m_btnRetirar, &Dlg::OnBtnRetirar},
    };
    for (const auto& [btn, manejador] : botones)
        connect(btn, &QPushButton::clicked, this, manejador);

    // The cast gives both pointers one type; a braced list of a CEditNumber* and a QLineEdit*
    // would not compile in this loop.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(&m_edtNumLocal), &m_edtNombre})
        connect(edit, &QLineEdit::textChanged, this, &Dlg::OnChangeObligatorios);
    connect(&m_domicilio, &CCamposDomicilio::ProvinciaElegida, this, &Dlg::OnChangeObligatorios);
    // `activated` is raised by the user's choice and not by setCurrentIndex, so filling the form
    // from a row does not run the handler.
    connect(&m_cmbTipoLocal, &QComboBox::activated, this, &Dlg::OnSelchangeTipoLocal);
    for (QLineEdit* edit : EditsComprobados())
        edit->installEventFilter(this);
}

std::array<QLineEdit*, 2> CMtoEstablecimientosDlg::EditsComprobados()
{
    // The installation of the event filter and its removal in the destructor share this list. An
    // edit added here also needs its branch in OnKillfocus.
    return {&m_edtNumLocal, &m_domicilio.m_edtNumero};
}

void CMtoEstablecimientosDlg::OnKillfocus(QObject* pEdit)
{
    if (pEdit == &m_edtNumLocal)
        OnKillfocusNumlocal2();
    else if (pEdit == &m_domicilio.m_edtNumero)
        OnKillfocusNum();
}

// ---- Opening and the exchange with the controls --------------------------------------------

void CMtoEstablecimientosDlg::OnInitDialog()
{
    m_edtNumLocal.m_bFondoSolido = true;
    CargarDatosCombos();
    InicializarRejillas();
    m_nModoEdicion = MODO_REPOSO;
    RevisarEstadoBotones();
    RellenarListaBD();
    RellenarListaDecl();
    // Repeated because the first call ran while the grids were still empty.
    RevisarEstadoBotones();
}

void CMtoEstablecimientosDlg::DoDataExchange(bool bLeerVentana)
{
    // The list of local types is not part of the exchange: CodigoTipoLocal reads its choice and
    // ElegirCodigo sets it.
    const std::pair<QLineEdit*, QString*> textos[] = {
        {&m_edtNombre, &m_strNombre}, {&m_edtCodTipo, &m_strCodTipo}, {&m_edtNumLocal, &m_strNumLocal}};
    for (const auto& [edit, campo] : textos) {
        if (bLeerVentana) {
            *campo = edit->text();
        } else {
            // The change notices wait until every field is in place.
            const QSignalBlocker bloqueo(edit);
            edit->setText(*campo);
        }
    }
    m_domicilio.DoDataExchange(bLeerVentana);
}

// ---- Which controls can be used ------------------------------------------------------------

bool CMtoEstablecimientosDlg::FormularioCompleto() const
{
    // Looks at the member texts and not at the edits, so it judges the form as of the last
    // DoDataExchange(true). The list of local types is asked directly.
    return !SinBlancosDelante(m_strNombre).isEmpty() && !SinBlancosDelante(m_strCodTipo).isEmpty()
           && !SinBlancosDelante(m_strNumLocal).isEmpty() && m_domicilio.Completo()
           && !m_cmbTipoLocal.currentText().isEmpty();
}

void CMtoEstablecimientosDlg::HabilitarCamposDatos(bool bHabilitar)
{
    for (QWidget* control : std::initializer_list<QWidget*>{&m_cmbTipoLocal, &m_edtNumLocal, &m_edtNombre})
        control->setEnabled(bHabilitar);
    // Has to come before the two lines that disable the province and the code box, as it may
    // enable the province again. The code box follows the list of types and is not typed in.
    m_domicilio.HabilitarCampos(bHabilitar);
    // The establishment always lies in the region's province.
    m_domicilio.m_cmbProvincia.setEnabled(false);
    m_edtCodTipo.setEnabled(false);
}

// ---- Lists and grids -----------------------------------------------------------------------

void CMtoEstablecimientosDlg::CargarDatosCombos()
{
    CTesalDoc& doc = *m_pDocumento;
    QComboBox& provincias = m_domicilio.m_cmbProvincia;
    QStringList aCodigos, aNombres;
    doc.IniConceptosUsandoFiltro(aCodigos, aNombres, CONST_CON_PRV_EST, CONST_ZQR_EST, false, false, false, QString(),
                                 false);
    // The document keeps these lists because BD_a_Ventana later translates province codes through
    // it.
    doc.SetListaProvincias(aCodigos, aNombres);
    RellenarComboOrdenado(provincias, doc.GetNomProvincias());
    provincias.setCurrentIndex(provincias.count() > 0 ? 0 : -1);

    doc.IniMunicipios(CONST_VARDEL_EST, false);
    doc.AnteponerVacioMunicipios();
    RellenarComboOrdenado(m_domicilio.m_cmbMunicipio, doc.GetNomMunicipios());

    doc.IniciarConceptos();
    doc.AnteponerVacioSiglas();
    RellenarComboOrdenado(m_domicilio.m_cmbSiglas, doc.GetNomSiglas());

    doc.IniConceptos(m_aCodTiposLocal, m_aNomTiposLocal, CONST_CON_LOC, QString(), false, false, QString(), false,
                     QString(), QString(), false);
    // Goes into codes and names together, so that the two arrays stay parallel and the list offers
    // an empty choice.
    AnteponerCodigoVacio(m_aCodTiposLocal, m_aNomTiposLocal);
    RellenarComboOrdenado(m_cmbTipoLocal, m_aNomTiposLocal);
}

QString CMtoEstablecimientosDlg::CodigoTipoLocal() const
{
    // Translates by text and not by position: the list is filled through RellenarComboOrdenado, so
    // its order need not be that of the arrays.
    return TraducirCodigo(m_cmbTipoLocal.currentText(), m_aNomTiposLocal, m_aCodTiposLocal);
}

void CMtoEstablecimientosDlg::ElegirCodigo(QComboBox& combo, const QString& sCodigo, const QStringList& aCodigos,
                                           const QStringList& aNombres)
{
    // A code that is not in the array gives an empty name and so no choice. findText also returns
    // -1 when the list lacks the name, with the same effect; the match takes the whole text and
    // ignores case.
    const QString sNombre = TraducirCodigo(sCodigo, aCodigos, aNombres);
    combo.setCurrentIndex(sNombre.isEmpty() ? -1 : combo.findText(sNombre, Qt::MatchFixedString));
}

void CMtoEstablecimientosDlg::RellenarListaBD()
{
    Rellenar(
        m_rejillaBD, m_aCodigosBD, *m_pSet,
        [&] {
            // Set before Filtrar, which reads the rows again with it. The order stays in the
            // shared recordset until another step replaces it.
            m_pSet->m_strSort = QStringLiteral("[DENOMBRE] ASC");
            Filtrar(QStringLiteral("[CDDECLAR] IS NULL"), {});
        },
        [&] { return QStringList{m_pSet->m_CDESTABL, m_pSet->m_DENOMBRE}; });
}

void CMtoEstablecimientosDlg::RellenarListaDecl()
{
    // Without a declaration the window works on the book alone and this grid stays unfilled.
    if (m_sCodDeclar.isEmpty())
        return;
    Rellenar(
        m_rejillaDecl, m_aCodigosDecl, *m_pSet,
        [&] {
            m_pSet->m_strSort = QStringLiteral("[CDESTABL] ASC");
            Filtrar(QStringLiteral("[CDDECLAR] = ?"), {m_sCodDeclar});
        },
        [&] {
            return QStringList{m_pSet->m_CDESTABL, m_pSet->m_DENOMBRE, m_pSet->m_CDTIPO + u' ' + m_pSet->m_DENUMLOCAL};
        });
}

// ---- The form ------------------------------------------------------------------------------

void CMtoEstablecimientosDlg::BD_a_Ventana()
{
    CTesalDoc& doc = *m_pDocumento;
    QComboBox& provincias = m_domicilio.m_cmbProvincia;
    ElegirCodigo(provincias, m_pSet->m_CDPROVIN, doc.GetCodProvincias(), doc.GetNomProvincias());
    const QString sProvincia = provincias.currentText();
    if (!sProvincia.isEmpty()) {
        // The municipalities depend on the province, so they are loaded for the row's province
        // before its municipality code is looked up among them.
        doc.IniMunicipios(sProvincia, false);
        RellenarComboOrdenado(m_domicilio.m_cmbMunicipio, doc.GetNomMunicipios());
        ElegirCodigo(m_domicilio.m_cmbMunicipio, m_pSet->m_CDMUNICI, doc.GetCodMunicipios(), doc.GetNomMunicipios());
    } else {
        m_domicilio.m_cmbMunicipio.clear();
    }
    ElegirCodigo(m_domicilio.m_cmbSiglas, m_pSet->m_CDSIGLAS, doc.GetCodSiglas(), doc.GetNomSiglas());
    ElegirCodigo(m_cmbTipoLocal, m_pSet->m_CDTIPO, m_aCodTiposLocal, m_aNomTiposLocal);
    // Reads the window first so that a member the row does not set keeps what is shown; the row's
    // values then go on top, and the last call writes the result back.
    DoDataExchange(true);
    m_strCodTipo = m_pSet->m_CDTIPO;
    m_strNumLocal = m_pSet->m_DENUMLOCAL;
    m_strNombre = m_pSet->m_DENOMBRE;
    m_domicilio.DeFila(*m_pSet);
    DoDataExchange(false);
}

void CMtoEstablecimientosDlg::LimpiarEstablecimiento()
{
    for (QString* campo : {&m_strNombre, &m_strCodTipo, &m_strNumLocal})
        campo->clear();
    m_domicilio.LimpiarTextos();
    DoDataExchange(false);
    for (QComboBox* lista : {&m_domicilio.m_cmbMunicipio, &m_domicilio.m_cmbSiglas, &m_cmbTipoLocal})
        lista->setCurrentIndex(-1);
    // Empties the list itself and not just its choice, which is why OnBtnAlta loads the lists
    // again.
    m_domicilio.m_cmbMunicipio.clear();
    // Data rows count from 1, as the handlers subtract 1 to find the code, so row 0 stands for no
    // selection.
    m_rejillaBD.SetRow(0);
    m_rejillaDecl.SetRow(0);
}

void CMtoEstablecimientosDlg::OnKillfocusNumlocal2()
{
    DoDataExchange(true);
    // The lookups compare DENUMLOCAL as exact text, so the number has to be brought to one form
    // before it is searched for or stored.
    Padding(m_strNumLocal, kMaxNumLocal);
    DoDataExchange(false);
}

void CMtoEstablecimientosDlg::OnKillfocusNum()
{
    DoDataExchange(true);
    QString& sNumero = m_domicilio.m_strNumero;
    // "S/N" and "12" stay; "12B" is emptied, so the field has to be filled in again.
    if (sNumero != QLatin1String("S/N") && !EsNumero(sNumero))
        sNumero.clear();
    DoDataExchange(false);
    // Called by hand because the number may just have been emptied by code and not by typing.
    OnChangeObligatorios();
}

void CMtoEstablecimientosDlg::OnSelchangeTipoLocal()
{
    // The code box first: Aceptar waits for it.
    m_edtCodTipo.setText(CodigoTipoLocal());
    OnChangeObligatorios();
}

// ---- Buttons -------------------------------------------------------------------------------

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
    // The name is obligatory in the form, so an empty one is taken to mean that the lookup found
    // no row. The mode is left unset in that case.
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
    // AbrirSeleccion returns nothing; the mode tells whether a row was really opened.
    if (m_nModoEdicion != MODO_MODIFICACION_BD && m_nModoEdicion != MODO_MODIFICACION_DECL)
        return;
    // Kept apart from the recordset, whose current row changes with each lookup.
    m_sCodigoAbierto = m_pSet->m_CDESTABL;
    m_cmbTipoLocal.setFocus();
    // This is the stamp that PuedoActualizarTimeStamp will require the row still to have.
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
    // Without a selected row, value() gives an empty code for the index out of range, and the
    // lookup decides as it does for a vanished row.
    if (LocalizarEstablecimiento(m_aCodigosBD.value(m_rejillaBD.GetRow() - 1)).isEmpty()) {
        // Taking a vanished row in would write an empty establishment.
        MostrarMensaje(CargarTexto(IDS_ELIMINADO_POR_OTRO), MB_OK | MB_ICONERROR);
        TerminarAccion();
        return;
    }
    if (!PermiteTipoLocal(m_pSet->m_CDTIPO))
        return;
    // The insertion reads the whole table to draw a code and so leaves this row; the copy record
    // carries its values across.
    BD_a_Copia();
    InsertarEstablecimientoCopiaDecl();
    TerminarAccion();
}

void CMtoEstablecimientosDlg::OnBtnRetirar()
{
    // Takes the row out of the declaration without a question and does not touch the book. A row
    // that has already gone needs no message, since the result is the one wanted.
    if (!LocalizarEstablecimiento(m_aCodigosDecl.value(m_rejillaDecl.GetRow() - 1)).isEmpty())
        EliminarRegistroActual();
    TerminarAccion();
}

bool CMtoEstablecimientosDlg::Modificar()
{
    // A refused write leaves as an exception, so true also covers a modification the user declined
    // at the question.
    Modif();
    return true;
}

void CMtoEstablecimientosDlg::TomarElegido(const QString& sCodigo)
{
    // When the row has vanished, both results stay as they were, empty unless set before.
    if (!LocalizarEstablecimiento(sCodigo).isEmpty()) {
        m_strCodEstabl = m_pSet->m_CDESTABL;
        m_strNombreEstabl = m_pSet->m_DENOMBRE;
    }
}
