/*
 * Shows one gaming machine as a form to add, change or consult, and writes it to FUMAQUINA through
 * the recordset m_pMaquinaSet. The constructor lays out and connects the controls and opens the
 * recordset; OnInitDialog then loads the row or prepares a new one. From there the handlers copy
 * edits to members and back with DoDataExchange, and OnChangeObligatorio decides whether Accept is
 * enabled. The taxpayer is held in NIF, name, participant code and last NIF searched, which must
 * change together. OnBtnOk validates, checks that nobody else changed the row, and writes it in
 * one transaction.
 */
#include "dialogs/gambling/datosmaquinadlg.h"

#include "database/dao/daodatabase.h"
#include "database/excepciondao.h"
#include "database/intervset.h"
#include "database/juegosets.h"
#include "dialogs/gambling/textosmaquinas.h"
#include "dialogs/participants/mtointervdlg.h"
#include "dialogs/participants/seleccionintervdlg.h"
#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

#include <QApplication>
#include <QEvent>

namespace {

// The type preselected for a new machine, the only one with a price.
constexpr const char* kTipoConPrecio = "B";
// Types whose number of players must be given, and the one without players.
constexpr const char* kTipoConJugadores = "C";
constexpr const char* kTipoSinJugadores = "D";

// The price per game of type "B" machines in the tariff table.
const QString kModeloTarifa = QStringLiteral("045A1");
const QString kTarifaPrecio = QStringLiteral("032");
const QString kTipoTarifaImporte = QStringLiteral("IMPORTE");

// Returns null when there is no application object.
CDaoDatabase* BaseDatos()
{
    const CTesalApp* pApp = CTesalApp::Actual();
    return pApp ? pApp->m_pDB : nullptr;
}

void Error(int nTexto)
{
    MostrarMensaje(CargarTexto(nTexto), MB_OK | MB_ICONERROR);
}

// Turns an empty text into a null QString. The two compare equal, but isNull tells them apart, and
// Ventana_a_BD assigns the null form to the text fields.
QString TextoONulo(const QString& sTexto)
{
    return sTexto.isEmpty() ? QString() : sTexto;
}

} // namespace

// The participant code, serial number, type and date form the key of an existing row. For a new
// machine just the participant code counts, and it may be empty.
CDatosMaquinaDlg::CDatosMaquinaDlg(bool bElegirSP, Modos modo, const QString& sCodInterv, const QString& sNumFabSe,
                                   const QString& sTipoMaqu, const QDateTime& fecAutSo, QWidget* parent)
    : CDialogoMaquina(parent)
    , m_btnAceptar(QStringLiteral("&Aceptar"))
    , m_btnCancelar(QStringLiteral("&Cancelar"))
    , m_nModo(modo)
    , m_bElegirSP(bElegirSP)
    , m_strCodInterv(sCodInterv)
    , m_timeStamp(FechaCero())
    , m_lblNifSP(QStringLiteral("N.I.F. Sujeto Pasivo:*"))
    , m_lblNombre(QStringLiteral("Apellidos y Nombre o Razón Social:*"))
    , m_lblNumAutor(QStringLiteral("Nº Autorización:"))
    , m_lblNumFabSe(QStringLiteral("Serie/Nº Fabricación:*"))
    , m_lblFecha(QStringLiteral("F. Autorización / Solicitud:*"))
    , m_lblTipo(QStringLiteral("Tipo Máquina:*"))
    , m_lblPrecio(QStringLiteral("Precio por Partida:"))
    , m_lblJugadores(QStringLiteral("Nº Jugadores:*"))
    , m_lblLugar(QStringLiteral("Lugar de Instalación:"))
    , m_lblNifTit(QStringLiteral("N.I.F. Titular\ndel Establecimiento:"))
    , m_lblTitular(QStringLiteral("Titular del Establecimiento:"))
    , m_lblProvincia(QStringLiteral("Provincia de Ubicación:*"))
    , m_lblEstado(QStringLiteral("Estado:*"))
    , m_lblObligatorio(QStringLiteral("*  Campo de cumplimentación obligatoria"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Datos de la Máquina"), 330, 222);
    plantilla.Colocar(m_lblNifSP, 0, 7, 9, 90, 8);
    plantilla.Colocar(m_edtNifSP, IDC_NIF_SP, 100, 7, 60, 12);
    plantilla.Colocar(m_btnSelInterv, IDC_SEL_INTERV, 164, 6, 14, 14);
    plantilla.Colocar(m_lblNombre, 0, 7, 25, 90, 16);
    plantilla.Colocar(m_edtNombre, IDC_NOMBRE, 100, 25, 222, 12);
    plantilla.Colocar(m_lblNumAutor, 0, 7, 45, 90, 8);
    plantilla.Colocar(m_edtNumAutor, IDC_NUMAUTOR, 100, 43, 50, 12);
    plantilla.Colocar(m_lblNumFabSe, 0, 160, 45, 70, 8);
    plantilla.Colocar(m_edtNumFabSe, IDC_NUMFABSE, 234, 43, 88, 12);
    plantilla.Colocar(m_lblFecha, 0, 7, 63, 90, 8);
    plantilla.Colocar(m_fecha, IDC_FECHA, 100, 61, 60, 12);
    plantilla.Colocar(m_lblTipo, 0, 7, 81, 90, 8);
    plantilla.Colocar(m_cmbTipo, IDC_TIPO, 100, 79, 120, 12);
    plantilla.Colocar(m_lblPrecio, 0, 7, 99, 90, 8);
    plantilla.Colocar(m_edtPrecio, IDC_PRECIO, 100, 97, 50, 12);
    plantilla.Colocar(m_lblJugadores, 0, 160, 99, 70, 8);
    plantilla.Colocar(m_edtJugadores, IDC_JUGADORES, 232, 97, 20, 12);
    plantilla.Colocar(m_lblLugar, 0, 7, 117, 90, 8);
    plantilla.Colocar(m_edtLugar, IDC_LUGAR, 100, 115, 222, 12);
    plantilla.Colocar(m_lblNifTit, 0, 7, 131, 90, 16);
    plantilla.Colocar(m_edtNifTit, IDC_NIF_TIT, 100, 133, 60, 12);
    plantilla.Colocar(m_lblTitular, 0, 7, 153, 90, 8);
    plantilla.Colocar(m_edtTitular, IDC_TITULAR, 100, 151, 222, 12);
    plantilla.Colocar(m_lblProvincia, 0, 7, 171, 90, 8);
    plantilla.Colocar(m_cmbProvincia, IDC_PROVINCIA, 100, 169, 120, 12);
    plantilla.Colocar(m_lblEstado, 0, 7, 189, 90, 8);
    plantilla.Colocar(m_cmbEstado, IDC_ESTADO, 100, 187, 120, 12);
    plantilla.Colocar(m_lblObligatorio, 0, 7, 207, 150, 8);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 216, 203, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 272, 203, 50, 14);

    Mayusculas(m_edtNifSP, 9);
    Mayusculas(m_edtNumAutor, 7);
    Mayusculas(m_edtNumFabSe, 30);
    Mayusculas(m_edtLugar, 40);
    Mayusculas(m_edtNifTit, 9);
    Mayusculas(m_edtTitular, 50);
    m_edtNombre.setEnabled(false);
    m_edtPrecio.setAlignment(Qt::AlignRight);
    m_edtJugadores.setMaxLength(2);
    // No default button: Enter ends nothing.
    m_btnAceptar.setAutoDefault(false);
    m_btnCancelar.setAutoDefault(false);

    connect(&m_btnCancelar, &QPushButton::clicked, this, &CDatosMaquinaDlg::OnBtnCancel);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CDatosMaquinaDlg::OnBtnOk);
    connect(&m_btnSelInterv, &QAbstractButton::clicked, this, &CDatosMaquinaDlg::OnSelIntervClick);
    // The NIF typed by the user; the program's own texts run no handler.
    connect(&m_edtNifSP, &QLineEdit::textEdited, this, [this] {
        // The flag is on just during this call. It lets OnChangeObligatorio tell typing from its
        // other callers, so that only typing drops the name and starts a search.
        m_bTecleandoNif = true;
        OnChangeObligatorio();
        m_bTecleandoNif = false;
    });
    for (QLineEdit* pEdit : {static_cast<QLineEdit*>(&m_edtNumFabSe), static_cast<QLineEdit*>(&m_edtJugadores)})
        connect(pEdit, &QLineEdit::textChanged, this, [this] {
            // textChanged also fires when the program sets a text, hence the check of
            // m_bMostrando.
            if (!m_bMostrando)
                OnChangeObligatorio();
        });
    // activated is emitted for a choice by the user and not for one made in code, so loading the
    // form does not run these handlers.
    connect(&m_cmbProvincia, &QComboBox::activated, this, &CDatosMaquinaDlg::OnChangeObligatorio);
    connect(&m_cmbEstado, &QComboBox::activated, this, &CDatosMaquinaDlg::OnChangeObligatorio);
    connect(&m_cmbTipo, &QComboBox::activated, this, &CDatosMaquinaDlg::OnSelchangeTipomaq);
    connect(&m_fecha, &CDateTimeOptCtrl::CambioFecha, this, &CDatosMaquinaDlg::OnDatetimechangeSolicitud);
    m_edtNifSP.installEventFilter(this);
    m_edtNifTit.installEventFilter(this);

    // A new machine opens the whole set to add to it; the other modes open it by the key of the
    // row. Later methods test IsOpen and IsEOF, since opening may fail or find nothing.
    ProtegerDao([&] {
        if (m_nModo == MODO_ALTA)
            m_pMaquinaSet->Open(dbOpenDynaset);
        else
            AbrirPorClaveMaquina(*m_pMaquinaSet, sCodInterv, sNumFabSe, sTipoMaqu, fecAutSo);
    });
}

// With the filters still in place, that loss of focus would run the NIF handlers, and with them
// searches and messages, on a dialog being torn down.
CDatosMaquinaDlg::~CDatosMaquinaDlg()
{
    // The edits lose the focus while they are destroyed.
    m_edtNifSP.removeEventFilter(this);
    m_edtNifTit.removeEventFilter(this);
}

// Acts on the loss of focus and then passes the event on, so that the edit still does its own
// handling.
bool CDatosMaquinaDlg::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        if (objeto == &m_edtNifSP)
            OnKillfocusNifSP();
        else if (objeto == &m_edtNifTit)
            OnKillfocusNifTit();
    }
    return CDialogoMaquina::eventFilter(objeto, e);
}

// With true copies the edits into the members, with false the members into the edits. The combos
// and the date are not part of it and are read directly where needed.
void CDatosMaquinaDlg::DoDataExchange(bool bGuardar)
{
    struct
    {
        QLineEdit& edit;
        QString& valor;
    } campos[] = {{m_edtNifSP, m_strNifSP},       {m_edtNombre, m_strNombre},     {m_edtNumAutor, m_strNumAutor},
                  {m_edtNumFabSe, m_strNumFabSe}, {m_edtPrecio, m_strPrecio},     {m_edtJugadores, m_strJugadores},
                  {m_edtLugar, m_strLugar},       {m_edtNifTit, m_strNifTit},     {m_edtTitular, m_strTitular}};
    if (bGuardar) {
        for (auto& c : campos)
            c.valor = c.edit.text();
        return;
    }
    // Without the flag, setting the number of players or the serial number would run
    // OnChangeObligatorio in the middle of the loop. That reads all the edits back, and the old
    // text of those not yet shown would overwrite their new values.
    m_bMostrando = true;
    // Equal texts are skipped because setText moves the cursor to the end, which would disturb a
    // user typing in the middle.
    for (auto& c : campos)
        if (c.edit.text() != c.valor)
            c.edit.setText(c.valor);
    m_bMostrando = false;
}

void CDatosMaquinaDlg::OnInitDialog()
{
    m_edtPrecio.m_nMaxDigitos = 5;
    m_edtPrecio.m_nDecimales = 2;
    PrepararBotonInterviniente(m_btnSelInterv);

    // The combos are filled before anything is selected in them by code.
    CargarDatosCombos(false);

    if (m_nModo != MODO_ALTA) {
        BD_a_Ventana();
    } else if (!m_strCodInterv.isEmpty()) {
        CIntervSet(BaseDatos()).ObtenerInterviniente(m_strCodInterv, m_strNifSP, m_strNombre);
        DoDataExchange(false);
    }
    if (m_nModo == MODO_ALTA) {
        // A new machine starts with type "B". The type must be chosen before the price is looked
        // up, since the lookup depends on it.
        ElegirCodigo(m_cmbTipo, QString::fromLatin1(kTipoConPrecio));
        DoDataExchange(true);
        ObtenerPrecioPartida();
    }

    // A new form has to earn its Accept through OnChangeObligatorio. When consulting, Cancel is
    // disabled and Accept just closes the form.
    m_btnAceptar.setEnabled(m_nModo != MODO_ALTA);
    m_btnCancelar.setEnabled(m_nModo != MODO_CONSULTA);

    const bool bEditable = m_nModo != MODO_CONSULTA;
    // The NIF is open while no participant is fixed, or in a modification that allows choosing
    // one. BD_a_Ventana has already set the participant code here, so an existing machine without
    // that permission keeps its NIF locked.
    m_edtNifSP.setEnabled((bEditable && m_strCodInterv.isEmpty()) || (m_nModo == MODO_MODIFICACION && m_bElegirSP));
    for (QWidget* pCampo : std::initializer_list<QWidget*>{&m_edtNumAutor, &m_edtNumFabSe, &m_fecha, &m_cmbTipo,
                                                            &m_edtLugar, &m_edtNifTit, &m_cmbEstado, &m_edtTitular,
                                                            &m_cmbProvincia})
        pCampo->setEnabled(bEditable);
    m_edtPrecio.setEnabled(false);
    m_edtJugadores.setEnabled(bEditable && !TipoElegido(kTipoSinJugadores));
    m_btnSelInterv.setEnabled(m_bElegirSP && bEditable);

    DoDataExchange(false);
    // The stamp is read last, as the reference for the check on Accept.
    if (m_nModo != MODO_ALTA)
        m_timeStamp = GetTimeStamp();
}

bool CDatosMaquinaDlg::TipoElegido(const char* pszCodigo) const
{
    return CodigoElegido(m_cmbTipo) == QLatin1String(pszCodigo);
}

// Reads the row again for its current stamp. The result is invalid if the row is gone, and
// PuedoActualizarTimeStamp then leaves the stamp out of its condition.
QDateTime CDatosMaquinaDlg::GetTimeStamp()
{
    return ProtegerDao(QDateTime(), [&] {
        m_pMaquinaSet->Requery();
        return m_pMaquinaSet->IsEOF() ? QDateTime() : m_pMaquinaSet->m_FETIMESTAMP;
    });
}

void CDatosMaquinaDlg::BD_a_Ventana()
{
    CMaquinaSet& rs = *m_pMaquinaSet;
    if (!rs.IsOpen() || rs.IsEOF())
        return;
    ElegirCodigo(m_cmbTipo, rs.m_TIPOMAQU);
    ElegirCodigo(m_cmbProvincia, rs.m_PROVUBIC);
    ElegirCodigo(m_cmbEstado, rs.m_ESTADOMA);

    m_bMostrando = true;
    // A price of 0 is shown as a blank box, and Ventana_a_BD turns the blank back into 0.
    if (rs.m_PRECIOPA != 0)
        m_edtPrecio.SetDouble(rs.m_PRECIOPA);
    else
        m_edtPrecio.clear();
    if (rs.m_TIPOMAQU != QLatin1String(kTipoSinJugadores))
        m_edtJugadores.SetInt(rs.m_NUMJUGAD);
    else
        m_edtJugadores.clear();
    m_bMostrando = false;
    // Collects the price and players just formatted by their edits. It must come before the
    // members below are filled, because it copies all the edits and would replace those values
    // with the boxes' old texts.
    DoDataExchange(true);

    m_strCodInterv = rs.m_CDINTERVIN;
    if (!m_strCodInterv.isEmpty()) {
        CIntervSet(BaseDatos()).ObtenerInterviniente(m_strCodInterv, m_strNifSP, m_strNombre);
        // The loaded NIF counts as already searched, so leaving the box unchanged does not open
        // the selection dialog.
        m_strUltimoNif = m_strNifSP;
    }
    m_strNumAutor = rs.m_NUMAUTOR;
    // Kept as read so that ValidarNumAutor can tell whether the number was changed.
    m_strNumAutorLeido = rs.m_NUMAUTOR;
    m_strNumFabSe = rs.m_NUMFABSE;
    m_strLugar = rs.m_LUGARINS;
    m_strNifTit = rs.m_NIFESTAB;
    m_strTitular = rs.m_TITESTAB;
    DoDataExchange(false);
    m_fecha.SetTime(rs.m_FECAUTSO);
    m_fecha.MostrarFecha();
}

// Central check after a change: takes in the edits, deals with a NIF being typed, and enables
// Accept when the mandatory data are complete.
void CDatosMaquinaDlg::OnChangeObligatorio()
{
    if (m_nModo == MODO_CONSULTA)
        return;
    DoDataExchange(true);
    if (m_bTecleandoNif) {
        // The name belonged to the previous NIF. Clearing it also disables Accept until a
        // participant is found again.
        if (!m_strNombre.isEmpty()) {
            m_strNombre.clear();
            m_btnSelInterv.setEnabled(m_bElegirSP);
            DoDataExchange(false);
        }
        // The ninth character starts the search without waiting for the focus to leave. The flag
        // is dropped first because the search can call this method again, which would otherwise
        // wipe the name just found.
        if (m_strNifSP.length() == 9) {
            m_bTecleandoNif = false;
            ComprobarNifRepe();
        }
    }
    // Types "B" and "C" need a number of players. For "D" the box is empty and disabled, and for
    // another type it may stay blank.
    const bool bJugadores = TipoElegido(kTipoConPrecio) || TipoElegido(kTipoConJugadores);
    m_btnAceptar.setEnabled(!m_strNifSP.isEmpty() && !m_strNombre.isEmpty() && !m_strNumFabSe.isEmpty()
                            && !CodigoElegido(m_cmbTipo).isEmpty() && !CodigoElegido(m_cmbProvincia).isEmpty()
                            && !CodigoElegido(m_cmbEstado).isEmpty() && m_fecha.HayFecha()
                            && (!bJugadores || !m_strJugadores.isEmpty()));
}

void CDatosMaquinaDlg::OnDatetimechangeSolicitud()
{
    OnChangeObligatorio();
}

// The price and the players are settled first, so that the check of Accept sees their final state.
void CDatosMaquinaDlg::OnSelchangeTipomaq()
{
    ObtenerPrecioPartida();
    HabilitarNumJugadores();
    OnChangeObligatorio();
}

// Clears the price for types other than "B". For "B" it takes the first amount in the tariff
// table, and if the query fails or finds nothing the box keeps what it had.
void CDatosMaquinaDlg::ObtenerPrecioPartida()
{
    if (!TipoElegido(kTipoConPrecio)) {
        m_edtPrecio.clear();
    } else {
        QStringList aImportes;
        if (CTesalDoc::EjecutaSQL(QStringLiteral("SELECT VIMPORTE FROM PATARIFA WHERE CDMODELO = ? AND CDTARIFA = ? "
                                                 "AND CDTIPTAF = ?"),
                                  {kModeloTarifa, kTarifaPrecio, kTipoTarifaImporte}, aImportes)
            && !aImportes.isEmpty())
            m_edtPrecio.SetDouble(aImportes.first().toDouble());
    }
    DoDataExchange(true);
}

// Going from "C" with 4 players to "D" empties the box. Going back to "C" enables it still blank,
// so Accept stays disabled until a number is typed.
void CDatosMaquinaDlg::HabilitarNumJugadores()
{
    if (!TipoElegido(kTipoSinJugadores)) {
        m_edtJugadores.setEnabled(true);
    } else {
        m_edtJugadores.setEnabled(false);
        m_edtJugadores.clear();
    }
    DoDataExchange(true);
}

// When the loss of focus is reported, Qt already names the widget that gains it. A user who leaves
// the NIF for Cancel is thus not held up by a search or an error.
bool CDatosMaquinaDlg::FocoEnCancelar() const
{
    return QApplication::focusWidget() == &m_btnCancelar;
}

// Normalises the NIF, shows it, and searches just when it differs from the last one searched, so
// tabbing through the field costs nothing.
void CDatosMaquinaDlg::OnKillfocusNifSP()
{
    DoDataExchange(true);
    PaddingNIFCIF(m_strNifSP);
    DoDataExchange(false);
    if (m_strNifSP != m_strUltimoNif)
        ComprobarNifRepe();
}

void CDatosMaquinaDlg::OnKillfocusNifTit()
{
    DoDataExchange(true);
    PaddingNIFCIF(m_strNifTit);
    DoDataExchange(false);
}

// Empties the taxpayer as a whole, so that no participant code outlives its NIF, and returns the
// focus to the NIF. Accept ends up disabled because the NIF is empty.
void CDatosMaquinaDlg::LimpiarSujetoPasivo()
{
    m_strNifSP.clear();
    m_strNombre.clear();
    m_strCodInterv.clear();
    m_strUltimoNif.clear();
    DoDataExchange(false);
    m_edtNifSP.setFocus();
    OnChangeObligatorio();
}

// Lets the selection dialog resolve the NIF to a participant. Returns true when more than one
// shares it, which callers use to keep the selection button enabled; cancelling clears the
// taxpayer.
bool CDatosMaquinaDlg::SeleccionarPorNif()
{
    // Noted before the focus moves, because setFocus runs OnKillfocusNifSP at once and it would
    // otherwise start a second search for the same NIF.
    m_strUltimoNif = m_strNifSP;
    m_edtNumAutor.setFocus();
    CSeleccionIntervDlg dlg(m_strNifSP);
    if (dlg.DoModal() != IDOK) {
        LimpiarSujetoPasivo();
        return false;
    }
    TomarSujetoPasivo(dlg.GetNombreInterv(), dlg.GetCodigoInterv());
    return dlg.NumIntervinientes > 1;
}

void CDatosMaquinaDlg::TomarSujetoPasivo(const QString& sNombre, const QString& sCodigo)
{
    m_strNombre = sNombre;
    // The name must reach its box before OnChangeObligatorio runs, since that reads all the boxes
    // back and would restore the old name.
    DoDataExchange(false);
    m_strCodInterv = sCodigo;
    // A NIF without a name means that no participant was found. The NIF stays for correction, but
    // the last search is forgotten so that leaving the box again repeats it.
    if (m_strNombre.isEmpty() && !m_strNifSP.isEmpty()) {
        Error(IDS_MAQ_NIF_NO_INTERVINIENTE);
        m_edtNifSP.setFocus();
        m_strCodInterv.clear();
        m_strUltimoNif.clear();
    } else {
        OnChangeObligatorio();
    }
}

void CDatosMaquinaDlg::ComprobarNifRepe()
{
    DoDataExchange(true);
    // Nothing is checked for an empty NIF, or while the user is closing or heading for Cancel.
    if (m_strNifSP.isEmpty() || m_bCerrando || FocoEnCancelar())
        return;
    if (!CTesalDoc::Es_Documento_Identificacion_Valido(m_strNifSP, false)) {
        Error(IDS_MAQ_NIF_NO_VALIDO);
        m_edtNifSP.setFocus();
        return;
    }
    const bool bVarios = SeleccionarPorNif();
    // Several participants with one NIF keep the button enabled even when free choice is not
    // allowed, so the user can pick another of them.
    m_btnSelInterv.setEnabled(bVarios || m_bElegirSP);
}

void CDatosMaquinaDlg::OnSelIntervClick()
{
    DoDataExchange(true);
    if (m_bCerrando || FocoEnCancelar())
        return;
    // Without free choice the button just repeats the search for the NIF typed, and stays enabled
    // only if several participants share it.
    if (!m_bElegirSP) {
        if (m_strNifSP.isEmpty())
            return;
        if (!CTesalDoc::Es_Documento_Identificacion_Valido(m_strNifSP, false)) {
            Error(IDS_MAQ_NIF_NO_VALIDO);
            m_edtNifSP.setFocus();
            return;
        }
        m_btnSelInterv.setEnabled(SeleccionarPorNif());
        return;
    }
    // As in SeleccionarPorNif, the NIF is noted before the focus leaves its box.
    m_strUltimoNif = m_strNifSP;
    m_edtNumAutor.setFocus();
    CMtoIntervDlg dlg(QString(), QString(), QDateTime::currentDateTime());
    if (dlg.DoModal() == IDOK) {
        // The NIF may differ from the one typed, so it is set along with the last one searched
        // before TomarSujetoPasivo shows it.
        m_strNifSP = dlg.GetNIF();
        m_strUltimoNif = m_strNifSP;
        TomarSujetoPasivo(dlg.GetNombre(), dlg.GetCodigo());
    } else {
        LimpiarSujetoPasivo();
    }
    m_btnSelInterv.setEnabled(true);
}

// Stops at the first failure, with its message and the focus on the field concerned. The owner's
// NIF is optional and checked just when given.
bool CDatosMaquinaDlg::ValidarDatos()
{
    if (!CTesalDoc::Es_Documento_Identificacion_Valido(m_strNifSP, false)) {
        Error(IDS_MAQ_NIF_NO_VALIDO);
        m_edtNifSP.setFocus();
        return false;
    }
    QStringList aNifs;
    // The NIF is refused only when the query succeeds and finds nothing; a failed query is not
    // taken as absence.
    if (CTesalDoc::EjecutaSQL(QStringLiteral("SELECT DENIF FROM PAINTERVIN WHERE DENIF = ?"), {m_strNifSP}, aNifs)
        && aNifs.isEmpty()) {
        Error(IDS_MAQ_NIF_NO_INTERVINIENTE);
        m_edtNifSP.setFocus();
        return false;
    }
    if (!m_strNifTit.isEmpty() && !CTesalDoc::Es_Documento_Identificacion_Valido(m_strNifTit, false)) {
        Error(IDS_MAQ_NIF_TITULAR_NO_VALIDO);
        m_edtNifTit.setFocus();
        return false;
    }
    return ValidarNumAutor();
}

// Refuses an authorisation number that another machine already has. It is optional, and an
// unchanged one is not searched in a modification, because the search would find this very
// machine.
bool CDatosMaquinaDlg::ValidarNumAutor()
{
    const bool bBuscar = !m_strNumAutor.isEmpty()
                         && (m_nModo == MODO_ALTA
                             || (m_nModo == MODO_MODIFICACION && m_strNumAutor != m_strNumAutorLeido));
    if (!bBuscar)
        return true;
    QStringList aNumeros;
    if (CTesalDoc::EjecutaSQL(QStringLiteral("SELECT NUMAUTOR FROM FUMAQUINA WHERE NUMAUTOR = ?"), {m_strNumAutor},
                              aNumeros)
        && !aNumeros.isEmpty()) {
        Error(IDS_MAQ_AUTORIZACION_EXISTE);
        m_edtNumAutor.setFocus();
        return false;
    }
    return true;
}

// Checks and renews the stamp in a single UPDATE. One row affected means that the row still has
// its key and the stamp read on opening; none means that it was changed or deleted meanwhile.
// Other modes have nothing to check.
bool CDatosMaquinaDlg::PuedoActualizarTimeStamp()
{
    if (m_nModo != MODO_MODIFICACION)
        return true;
    const CMaquinaSet& rs = *m_pMaquinaSet;
    if (!rs.IsOpen() || rs.IsEOF())
        return false;
    // Dates compare to the second, whatever fraction a row may carry.
    QString sSql = QStringLiteral("UPDATE FUMAQUINA SET FETIMESTAMP = ? WHERE CDINTERVIN = ? AND NUMFABSE = ? AND "
                                  "TIPOMAQU = ? AND substr(FECAUTSO, 1, 19) = substr(?, 1, 19)");
    QVariantList parametros = {Ahora(), rs.m_CDINTERVIN, rs.m_NUMFABSE, rs.m_TIPOMAQU, rs.m_FECAUTSO};
    if (m_timeStamp.isValid()) {
        // The first 19 characters reach the seconds: 2024-06-01 10:30:00.100 and 2024-06-01
        // 10:30:00.900 both count as 2024-06-01 10:30:00.
        sSql += QStringLiteral(" AND substr(FETIMESTAMP, 1, 19) = substr(?, 1, 19)");
        parametros << m_timeStamp;
    }
    // A database that refuses the update is told as such, not as another
    // user's change.
    return BaseDatos()->Execute(sSql, parametros) == 1;
}

// Fills the recordset from the form, and must run between AddNew or Edit and Update.
void CDatosMaquinaDlg::Ventana_a_BD()
{
    CMaquinaSet& rs = *m_pMaquinaSet;
    // All fields start as null, so whatever is not assigned below does not keep an old value.
    for (int i = 0; i < rs.GetFieldCount(); ++i)
        rs.SetFieldNull(i);
    DoDataExchange(true);
    rs.m_TIPOMAQU = TextoONulo(CodigoElegido(m_cmbTipo));
    rs.m_PROVUBIC = TextoONulo(CodigoElegido(m_cmbProvincia));
    rs.m_ESTADOMA = TextoONulo(CodigoElegido(m_cmbEstado));
    rs.m_CDINTERVIN = TextoONulo(m_strCodInterv);
    rs.m_NUMAUTOR = TextoONulo(m_strNumAutor);
    QDateTime fecha = m_fecha.GetTime();
    // Drops the milliseconds, so 10:30:15.250 is stored as 10:30:15. The date is part of the row's
    // key.
    fecha.setTime(QTime(fecha.time().hour(), fecha.time().minute(), fecha.time().second()));
    rs.m_FECAUTSO = fecha;
    rs.m_NUMFABSE = TextoONulo(m_strNumFabSe);
    // The null mark is lifted explicitly on the two numbers so that a blank box is stored as 0 and
    // not as null.
    rs.SetFieldNull(&rs.m_PRECIOPA, false);
    rs.m_PRECIOPA = m_strPrecio.isEmpty() ? 0 : m_edtPrecio.GetDouble();
    rs.SetFieldNull(&rs.m_NUMJUGAD, false);
    rs.m_NUMJUGAD = m_strJugadores.isEmpty() ? 0 : m_edtJugadores.GetInt();
    rs.m_LUGARINS = TextoONulo(m_strLugar);
    rs.m_NIFESTAB = TextoONulo(m_strNifTit);
    rs.m_TITESTAB = TextoONulo(m_strTitular);
    rs.m_FETIMESTAMP = Ahora();
}

void CDatosMaquinaDlg::OnBtnOk()
{
    DoDataExchange(true);
    if (m_nModo != MODO_CONSULTA && !ValidarDatos())
        return;
    // When consulting, Accept closes the form without validating or writing.
    if (m_nModo == MODO_CONSULTA) {
        m_bCerrando = true;
        done(IDOK);
        return;
    }
    CMaquinaSet& rs = *m_pMaquinaSet;
    // Separates a row changed by someone else from a database error, since both make the write
    // return false.
    bool bModificadaPorOtro = false;
    const bool bEscrita = ProtegerDao(false, [&] {
        // The check renews the row's stamp: it goes with the write, so that
        // a write that fails leaves the stamp as read and the form can be
        // accepted again.
        CDaoTransaccion transaccion(*BaseDatos());
        if (m_nModo == MODO_ALTA) {
            rs.AddNew();
        } else {
            // Leaving here skips Confirmar, and the message waits until the transaction object is
            // gone.
            if (!PuedoActualizarTimeStamp()) {
                bModificadaPorOtro = true;
                return false;
            }
            // Read the row again, with its renewed stamp, to write it.
            rs.Requery();
            rs.Edit();
        }
        try {
            Ventana_a_BD();
            rs.Update();
        } catch (const CDaoException&) {
            // Drops the pending edit so that a later attempt starts from a clean recordset, then
            // passes the error on to ProtegerDao.
            rs.CancelUpdate();
            throw;
        }
        transaccion.Confirmar();
        m_timeStamp = rs.m_FETIMESTAMP;
        return true;
    });
    if (bModificadaPorOtro)
        Error(IDS_MAQ_MODIFICADA);
    if (bEscrita) {
        // Set before closing, so that a loss of focus on the way out does not start a NIF search.
        // OnCancel does the same.
        m_bCerrando = true;
        done(IDOK);
    }
}

void CDatosMaquinaDlg::OnBtnCancel()
{
    OnCancel();
}

void CDatosMaquinaDlg::OnCancel()
{
    m_bCerrando = true;
    done(IDCANCEL);
}
