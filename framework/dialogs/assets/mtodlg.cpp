/*
 * Builds a maintenance dialog from a declaration and moves data between its table, its grid and
 * its detail fields. The constructor creates the controls and the recordset, and the first show
 * calls OnInitDialog for the rest of the setup. CargarListas fills the combos, MostrarFila copies
 * the current row of m_pSet into the fields, and EscribirCampos takes them back inside GrabarFila.
 * The lists must be loaded before a row is shown, since stored codes are found through m_listas.
 * Grid cells are likewise made from the current row and those lists.
 */
#include "dialogs/assets/mtodlg.h"

#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/combobox.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "services/navegador.h"
#include "view/controles/editnumber.h"
#include "view/controles/fecha.h"
#include "view/controles/validadormayusculas.h"
#include "view/plantilladialogo.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

namespace {

// Layout around the grid and the detail area, in dialog units.
constexpr int kMargen = 7;
constexpr int kAnchoBoton = 50;
// In dialog units, like the other sizes here.
constexpr int kAltoBoton = 14;
// Button height plus a gap of 3, so the column of buttons starts at 0, 17, 34 and 51 below the top
// of the grid.
constexpr int kSaltoBoton = 17;
// Used for combos and for a control whose declared height is 0.
constexpr int kAltoControl = 12;
// Characters taken from the start of a taxpayer's entry as the NIF to store.
constexpr int kAnchoNif = 9;

// Compared with the text of the combo, so the entry must read exactly like this to be stored as G.
const QString kGanancial = QStringLiteral("Ganancial");
const QString kCodGanancial = QStringLiteral("G");
const QString kCodPrivativo = QStringLiteral("P");

// Must name the same types for which CrearCampo makes a QComboBox, because callers use Combo() on
// them without a null check.
bool EsLista(ETipoCampoMto eTipo)
{
    return eTipo == ETipoCampoMto::Lista || eTipo == ETipoCampoMto::ListaOrdenada || eTipo == ETipoCampoMto::Caracter
           || eTipo == ETipoCampoMto::SujetoPasivo;
}

// The types whose control is a QLineEdit or derives from it; Edit() is used on them without a null
// check.
bool EsEdit(ETipoCampoMto eTipo)
{
    return eTipo == ETipoCampoMto::Texto || eTipo == ETipoCampoMto::Numero || eTipo == ETipoCampoMto::Importe;
}

// Only the start is trimmed: "  ab " gives "ab ", and a text of blanks gives an empty one.
QString SinBlancosIniciales(const QString& texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i).isSpace())
        ++i;
    return texto.mid(i);
}

// A null pointer gives an empty string, which lets optional texts of the declaration be passed
// straight in.
QString Texto(const char* sz)
{
    return QString::fromUtf8(sz);
}

} // namespace

// Null while there is no application object.
CDaoDatabase* BaseDatosAnfitrion()
{
    CTesalApp* pApp = CTesalApp::Actual();
    return pApp ? pApp->m_pDB : nullptr;
}

CMtoDlg::CMtoDlg(const CDeclaracionMto& decl, bool bEditable, const QString& sCodDeclar, QWidget* parent)
    : QDialog(parent)
    , m_decl(decl)
    , m_bEditable(bEditable)
    , m_sCodDeclar(sCodDeclar)
    , m_btnAlta(QStringLiteral("&Añadir"))
    , m_btnBaja(QStringLiteral("&Eliminar"))
    , m_btnModif(QStringLiteral("&Modificar"))
    , m_btnCons(QStringLiteral("&Consultar"))
    , m_btnAceptar(QStringLiteral("Ace&ptar"))
    , m_btnCancelar(QStringLiteral("Ca&ncelar"))
    , m_btnContinuar(QStringLiteral("Con&tinuar"))
{
    // The template has to exist before anything is placed, as it positions every control,
    // including those a derived dialog adds later through Colocar.
    m_pPlantilla = std::make_unique<CPlantillaDialogo>(*this, decl.nIdd, Texto(decl.szTitulo), decl.nAncho, decl.nAlto);
    const CPlantillaDialogo& plantilla = *m_pPlantilla;
    const CRectDlu& g = decl.rGrid;
    plantilla.Colocar(m_grid, decl.nIdGrid, g.x, g.y, g.ancho, g.alto);
    const CBotonesMto& b = decl.botones;
    const int xFila = g.x + g.ancho + 11;
    plantilla.Colocar(m_btnAlta, b.nAlta, xFila, g.y, kAnchoBoton, kAltoBoton);
    plantilla.Colocar(m_btnBaja, b.nBaja, xFila, g.y + kSaltoBoton, kAnchoBoton, kAltoBoton);
    plantilla.Colocar(m_btnModif, b.nModif, xFila, g.y + 2 * kSaltoBoton, kAnchoBoton, kAltoBoton);
    plantilla.Colocar(m_btnCons, b.nCons, xFila, g.y + 3 * kSaltoBoton, kAnchoBoton, kAltoBoton);

    const CRectDlu grupo{kMargen, g.y + g.alto + 4, decl.nAncho - 2 * kMargen, 0};
    // The group ends above the bottom row: with a height of 199 it ends at 175, while Continuar
    // starts at 180.
    const int yFinGrupo = decl.nAlto - kAltoBoton - 10;
    plantilla.Colocar(m_grupo, 0, grupo.x, grupo.y, grupo.ancho, yFinGrupo - grupo.y);
    for (const CGrupoMto& titulado : decl.grupos) {
        auto marco = std::make_unique<QGroupBox>(Texto(titulado.szTitulo));
        const CRectDlu& r = titulado.r;
        plantilla.Colocar(*marco, 0, r.x, r.y, r.ancho, r.alto);
        m_aControles.push_back(std::move(marco));
    }
    for (const CCampoMto& campo : decl.campos)
        CrearCampo(plantilla, campo);
    // Needs all fields created and placed, because it sorts them by position.
    OrdenarTabulacion();
    const int xFinGrupo = grupo.x + grupo.ancho;
    // Counted back from the right edge of the group: Aceptar starts 112 units before it and
    // Cancelar 56, which leaves gaps of 6.
    plantilla.Colocar(m_btnAceptar, b.nAceptar, xFinGrupo - 2 * (kAnchoBoton + 6), yFinGrupo - kAltoBoton - 6,
                      kAnchoBoton, kAltoBoton);
    plantilla.Colocar(m_btnCancelar, b.nCancelar, xFinGrupo - kAnchoBoton - 6, yFinGrupo - kAltoBoton - 6,
                      kAnchoBoton, kAltoBoton);
    // Leaves room for the two buttons on the right, so that the default note does not run under
    // them.
    const int nAnchoNota = grupo.ancho - 2 * (kAnchoBoton + 6) - 18;
    const CRectDlu nota =
        decl.rNota.ancho > 0 ? decl.rNota : CRectDlu{grupo.x + kMargen, yFinGrupo - 24, nAnchoNota, 18};
    m_nota.setText(Texto(decl.szNota));
    m_nota.setWordWrap(true);
    plantilla.Colocar(m_nota, 0, nota.x, nota.y, nota.ancho, nota.alto);
    plantilla.Colocar(m_btnContinuar, b.nContinuar, decl.nAncho - kMargen - kAnchoBoton,
                      decl.nAlto - kAltoBoton - 5, kAnchoBoton, kAltoBoton);

    m_btnAceptar.setDefault(true);
    // The template's states until the dialog sets itself up.
    for (QPushButton* boton : {&m_btnBaja, &m_btnModif, &m_btnCons, &m_btnAceptar, &m_btnCancelar})
        boton->setEnabled(false);
    HabilitarDetalle(false);

    // The lambdas call the handlers when the signal arrives, by which time the derived dialog is
    // complete and its overrides are the ones that run.
    connect(&m_grid, &CListaGrid::SelChange, this, [this] { OnSelChangeGrid(); });
    connect(&m_btnAlta, &QPushButton::clicked, this, [this] { OnBtnAlta(); });
    connect(&m_btnBaja, &QPushButton::clicked, this, [this] { OnBtnBaja(); });
    connect(&m_btnModif, &QPushButton::clicked, this, [this] { OnBtnModif(); });
    connect(&m_btnCons, &QPushButton::clicked, this, [this] { OnBtnCons(); });
    connect(&m_btnAceptar, &QPushButton::clicked, this, [this] { OnBtnOk(); });
    connect(&m_btnCancelar, &QPushButton::clicked, this, [this] { OnBtnCancel(); });
    connect(&m_btnContinuar, &QPushButton::clicked, this, [this] { OnBtnCerrar(); });

    // Created but not opened: reading or writing through m_pSet has to wait for it to be opened.
    m_pSet = decl.pCrearSet(BaseDatosAnfitrion());
}

CMtoDlg::~CMtoDlg()
{
    // The flows' handlers are gone by now: nothing the controls still send
    // on their way out may reach them.
    m_grid.disconnect(this);
    for (const std::unique_ptr<QWidget>& control : m_aControles)
        control->disconnect(this);
    if (m_pSet)
        m_pSet->Close();
}

void CMtoDlg::OrdenarTabulacion()
{
    // The fields are declared in the order of their checks; the user moves
    // through them as they stand, row by row.
    QList<QWidget*> campos;
    for (const CCampoMto& campo : m_decl.campos)
        campos << Control(campo.nId);
    // Fields count as one row only if their tops are equal. In the charges dialog the amount is
    // declared first, but the description stands at 96 and the amount at 114, so the description
    // comes first.
    std::stable_sort(campos.begin(), campos.end(), [](const QWidget* a, const QWidget* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    QWidget* anterior = &m_btnCons;
    for (QWidget* campo : campos) {
        setTabOrder(anterior, campo);
        anterior = campo;
    }
}

// Creates the optional label and the control for one declared field, connects its change signal to
// OnCambioDetalle with the field's id, and registers it for Control().
void CMtoDlg::CrearCampo(const CPlantillaDialogo& plantilla, const CCampoMto& campo)
{
    if (campo.szEtiqueta) {
        auto etiqueta = std::make_unique<QLabel>(Texto(campo.szEtiqueta));
        const CRectDlu& r = campo.rEtiqueta;
        plantilla.Colocar(*etiqueta, 0, r.x, r.y, r.ancho, r.alto);
        m_aControles.push_back(std::move(etiqueta));
    }

    std::unique_ptr<QWidget> control;
    // Stays null for combos, dates and buttons, which thereby skip the edit settings after the
    // switch.
    QLineEdit* pEdit = nullptr;
    switch (campo.eTipo) {
    case ETipoCampoMto::Texto:
        control = std::make_unique<QLineEdit>();
        pEdit = static_cast<QLineEdit*>(control.get());
        break;
    case ETipoCampoMto::Numero: {
        auto numero = std::make_unique<CEditNumber>();
        numero->m_bFondoSolido = true;
        pEdit = numero.get();
        control = std::move(numero);
        break;
    }
    case ETipoCampoMto::Importe: {
        auto importe = std::make_unique<CEditDecNumber>();
        importe->m_bFondoSolido = true;
        importe->m_nMaxDigitos = campo.nDigitos;
        importe->m_nDecimales = campo.nDecimales;
        pEdit = importe.get();
        control = std::move(importe);
        break;
    }
    case ETipoCampoMto::Lista:
    case ETipoCampoMto::ListaOrdenada:
    case ETipoCampoMto::Caracter:
    case ETipoCampoMto::SujetoPasivo: {
        auto combo = std::make_unique<QComboBox>();
        // Only the user's choice notifies, not the dialog's own.
        connect(combo.get(), &QComboBox::activated, this, [this, nId = campo.nId] { OnCambioDetalle(nId); });
        control = std::move(combo);
        break;
    }
    case ETipoCampoMto::Fecha: {
        auto fecha = std::make_unique<CDateTimeOptCtrl>();
        connect(fecha.get(), &CDateTimeOptCtrl::CambioFecha, this, [this, nId = campo.nId] { OnCambioDetalle(nId); });
        control = std::move(fecha);
        break;
    }
    case ETipoCampoMto::BotonWeb: {
        auto boton = std::make_unique<QPushButton>();
        if (campo.pDibujo)
            boton->setIcon(campo.pDibujo());
        // Push buttons in a dialog are auto-default, so with the focus here Enter would open the
        // page instead of pressing Aceptar.
        boton->setAutoDefault(false);
        connect(boton.get(), &QPushButton::clicked, this,
                [sParametro = Texto(campo.szParametro)] { AbrirParametroEnNavegador(sParametro); });
        control = std::move(boton);
        break;
    }
    }

    if (pEdit) {
        if (campo.nLongitud > 0)
            pEdit->setMaxLength(campo.nLongitud);
        // The edit is the validator's parent and deletes it.
        if (campo.bMayusculas)
            pEdit->setValidator(new CValidadorMayusculas(pEdit));
        if (campo.bDerecha)
            pEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Unlike activated on a combo, textChanged also reports text set from code; PonerTexto
        // builds on this.
        connect(pEdit, &QLineEdit::textChanged, this, [this, nId = campo.nId] { OnCambioDetalle(nId); });
    }
    const CRectDlu& r = campo.rControl;
    // A combo's height in a template is that of its dropped list: closed it
    // is one line high.
    const int nAlto = r.alto > 0 && !EsLista(campo.eTipo) ? r.alto : kAltoControl;
    plantilla.Colocar(*control, campo.nId, r.x, r.y, r.ancho, nAlto);
    // The pointer is noted before the next line moves the ownership away, after which control is
    // null.
    m_controles.insert(campo.nId, control.get());
    m_aControles.push_back(std::move(control));
}

void CMtoDlg::Colocar(QWidget& control, int nId, const CRectDlu& r) const
{
    m_pPlantilla->Colocar(control, nId, r.x, r.y, r.ancho, r.alto);
}

void CMtoDlg::showEvent(QShowEvent* e)
{
    // Show events come again, for instance after hiding the dialog, and must not set it up twice.
    // The setup waits until here because a virtual call in the constructor would not reach the
    // derived class.
    if (!m_bIniciado) {
        // Set before the call, so that a show event arriving during the setup does not start it
        // again.
        m_bIniciado = true;
        OnInitDialog();
    }
    QDialog::showEvent(e);
}

void CMtoDlg::closeEvent(QCloseEvent* e)
{
    // Closing the window takes the same path as Continuar, and the event is accepted whatever that
    // did.
    OnBtnCerrar();
    e->accept();
}

// ---- The table ----------------------------------------------------------------------

bool CMtoDlg::AbrirTabla(const QString& sTabla)
{
    // The first argument of ProtegerDao is the result if the database fails, so false means the
    // table is not open.
    return ProtegerDao(false, [&] {
        m_pSet->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + sTabla);
        return true;
    });
}

// Finds the first gap in the declaration's row numbers: 1, 2, 4 gives 3, no rows give 1, and 1, 2,
// 3 gives 4. A failure gives 0, which is not a valid number for a row.
int CMtoDlg::PrimerNumOrdenLibre()
{
    return ProtegerDao(0, [&] {
        int n = 1;
        // A recordset of its own, on the same connection: the rows a pending
        // transaction removed are already gone for it.
        std::unique_ptr<CDaoRecordset> rs = m_decl.pCrearSet(BaseDatosAnfitrion());
        CDaoCierre cierre(*rs);
        rs->m_strSort = QStringLiteral("NUMORDEN ASC");
        rs->m_strFilter = QStringLiteral("[CDDECLAR] = ?");
        rs->m_lstParametros = {m_sCodDeclar};
        rs->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + Texto(m_decl.szTabla));
        // Relies on the ascending sort and on numbers that are unique within the declaration,
        // since it stops at the first row that differs from n.
        for (; !rs->IsEOF() && rs->GetFieldValue(QStringLiteral("NUMORDEN")).toInt() == n; rs->MoveNext())
            ++n;
        return n;
    });
}

QVariant CMtoDlg::Valor(const char* szColumna) const
{
    return m_pSet->GetFieldValue(Texto(szColumna));
}

// Opens the edit buffer for a new or the current row, lets rellenar fill it and writes it. The
// callback runs inside the try, so a failed SetFieldValue also discards the whole row.
bool CMtoDlg::GrabarFila(bool bNueva, const std::function<void()>& rellenar)
{
    try {
        if (bNueva)
            m_pSet->AddNew();
        else
            m_pSet->Edit();
        rellenar();
        m_pSet->Update();
        return true;
    } catch (const CDaoException& e) {
        // AddNew or Edit may itself have failed, and then there is no pending edit to cancel.
        if (m_pSet->GetEditMode() != dbEditNone)
            m_pSet->CancelUpdate();
        CExcepcionDao(e).Traducir(true);
        return false;
    }
}

// Needs an open edit buffer, so it belongs in the callback given to GrabarFila, as does
// EscribirCampos.
void CMtoDlg::EscribirClave(int nNumOrden)
{
    m_pSet->SetFieldValue(QStringLiteral("CDDECLAR"), m_sCodDeclar);
    m_pSet->SetFieldValue(QStringLiteral("NUMORDEN"), nNumOrden);
}

void CMtoDlg::EscribirCampos()
{
    for (const CCampoMto& campo : m_decl.campos) {
        // Fields without a column are left for the derived dialog to store.
        if (campo.szColumna)
            m_pSet->SetFieldValue(Texto(campo.szColumna), ValorDeCampo(campo));
    }
}

// Works on the caller's recordset and leaves the position of m_pSet alone. It is not wrapped in
// ProtegerDao, so an exception from Open reaches the caller.
void CMtoDlg::AbrirFilasDeclaracion(CDaoRecordset& rs, const QString& sOrden) const
{
    rs.m_strFilter = QStringLiteral("[CDDECLAR] = ?");
    rs.m_lstParametros = {m_sCodDeclar};
    rs.m_strSort = sOrden;
    rs.Open(dbOpenSnapshot);
}

bool CMtoDlg::BorrarFilaActual()
{
    return ProtegerDao(false, [&] {
        m_pSet->Delete();
        return true;
    });
}

// ---- The fields -------------------------------------------------------------------------

void CMtoDlg::CargarListas()
{
    CTesalDoc doc;
    for (const CCampoMto& campo : m_decl.campos) {
        if (EsLista(campo.eTipo))
            CargarLista(campo, doc);
    }
}

// Fills the combo anew, which also drops its current choice; an id that is not declared is
// ignored.
void CMtoDlg::RecargarLista(int nIdCampo)
{
    if (const CCampoMto* campo = Campo(nIdCampo)) {
        CTesalDoc doc;
        CargarLista(*campo, doc);
    }
}

void CMtoDlg::CargarLista(const CCampoMto& campo, CTesalDoc& doc)
{
    // Refers to the entry inside the hash, so nothing may be added to m_listas while it is in use.
    CListaCodigos& lista = m_listas[campo.nId];
    if (campo.eTipo == ETipoCampoMto::SujetoPasivo) {
        // Taxpayers have no separate codes: the NIF is part of the displayed text.
        lista.aCodigos.clear();
        // A failed read leaves the combo empty rather than half filled.
        if (!ProtegerDao(false, [&] {
                doc.ObtenerSujetosPasivos(m_sCodDeclar, lista.aValores, campo.nTipoSujetos);
                return true;
            }))
            lista.aValores.clear();
    } else if (!campo.elementos.empty()) {
        // Emptied first because the loop appends, and a reload would otherwise double the entries.
        lista = {};
        for (const CElementoListaMto& elemento : campo.elementos) {
            lista.aCodigos << Texto(elemento.szCodigo);
            lista.aValores << Texto(elemento.szTexto);
        }
    } else {
        const QString sConcepto = Texto(campo.szConcepto);
        const QString sFiltro = FiltroConcepto(campo);
        if (sFiltro.isEmpty())
            doc.IniConceptos(lista.aCodigos, lista.aValores, sConcepto, QString(), false, true, QString(), false,
                             QString(), QString(), false);
        else
            doc.IniConceptosUsandoFiltro(lista.aCodigos, lista.aValores, sConcepto, sFiltro, campo.bFiltroFinal,
                                         false, true, QString(), false);
    }
    MostrarLista(campo);
}

// Code and text belong together by index, so both lists must run in the same order. They are kept
// even if the id is no declared field, and a grid column can still refer to them through nCampo.
void CMtoDlg::PonerLista(int nIdCampo, const QStringList& aCodigos, const QStringList& aValores)
{
    m_listas[nIdCampo] = {aCodigos, aValores};
    if (const CCampoMto* campo = Campo(nIdCampo))
        MostrarLista(*campo);
}

void CMtoDlg::MostrarLista(const CCampoMto& campo)
{
    // Sorts a copy. The stored texts keep the order of their codes, so in a sorted combo the index
    // does not lead to the code.
    QStringList textos = m_listas.value(campo.nId).aValores;
    if (campo.eTipo == ETipoCampoMto::Caracter || campo.eTipo == ETipoCampoMto::ListaOrdenada)
        std::sort(textos.begin(), textos.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QComboBox* combo = Combo(campo.nId);
    RellenarComboBox(*combo, textos);
    // A list filled anew has no entry chosen.
    combo->setCurrentIndex(-1);
}

QString CMtoDlg::FiltroConcepto(const CCampoMto& campo) const
{
    return Texto(campo.szFiltro);
}

// Null for an id that is not declared.
const CCampoMto* CMtoDlg::Campo(int nId) const
{
    for (const CCampoMto& campo : m_decl.campos) {
        if (campo.nId == nId)
            return &campo;
    }
    return nullptr;
}

// Null if the control is of another kind, as with Edit and Importe.
QComboBox* CMtoDlg::Combo(int nId) const
{
    return qobject_cast<QComboBox*>(Control(nId));
}

QLineEdit* CMtoDlg::Edit(int nId) const
{
    return qobject_cast<QLineEdit*>(Control(nId));
}

CEditDecNumber* CMtoDlg::Importe(int nId) const
{
    return qobject_cast<CEditDecNumber*>(Control(nId));
}

QString CMtoDlg::CodigoElegido(int nIdCampo) const
{
    const QComboBox* combo = Combo(nIdCampo);
    if (!combo)
        return {};
    const CCampoMto* campo = Campo(nIdCampo);
    // A sorted combo goes from text back to code: with texts Zeta, Alfa stored in that order,
    // entry 0 is Alfa but its code is the second. The texts must differ for this to find the right
    // code.
    if (campo->eTipo == ETipoCampoMto::ListaOrdenada)
        return combo->currentIndex() < 0
                   ? QString()
                   : TraducirCodigo(combo->currentText(), Descripciones(nIdCampo), Codigos(nIdCampo));
    // With no choice the index is -1, and value() then gives an empty string.
    return Codigos(nIdCampo).value(combo->currentIndex());
}

void CMtoDlg::HabilitarDetalle(bool bHabilitar)
{
    for (const CCampoMto& campo : m_decl.campos)
        Control(campo.nId)->setEnabled(bHabilitar);
}

// Gives the order for showing and emptying fields, or that of the declaration if none is set.
// Callers dereference the entries, so each id listed must be a declared field.
QList<const CCampoMto*> CMtoDlg::OrdenDetalle() const
{
    QList<const CCampoMto*> orden;
    if (m_decl.anOrdenDetalle.empty()) {
        for (const CCampoMto& campo : m_decl.campos)
            orden << &campo;
    } else {
        for (int nId : m_decl.anOrdenDetalle)
            orden << Campo(nId);
    }
    return orden;
}

void CMtoDlg::PonerTexto(int nIdCampo, const QString& sTexto)
{
    QLineEdit* edit = Edit(nIdCampo);
    // A line edit does not signal a text equal to its own, so the handler is called directly.
    // Whatever depends on the field is thus refreshed even if two rows share a value.
    if (edit->text() == sTexto)
        OnCambioDetalle(nIdCampo);
    else
        edit->setText(sTexto);
}

void CMtoDlg::VaciarCampos()
{
    for (const CCampoMto* campo : OrdenDetalle())
        VaciarCampo(*campo);
}

void CMtoDlg::VaciarCampo(const CCampoMto& campo)
{
    if (EsEdit(campo.eTipo))
        PonerTexto(campo.nId, QString());
    else if (EsLista(campo.eTipo))
        Combo(campo.nId)->setCurrentIndex(-1);
    else if (campo.eTipo == ETipoCampoMto::Fecha)
        static_cast<CDateTimeOptCtrl*>(Control(campo.nId))->OcultarFecha();
}

// The order matters: each text field set calls OnCambioDetalle while the later fields still hold
// their previous contents.
void CMtoDlg::MostrarFila()
{
    for (const CCampoMto* campo : OrdenDetalle())
        MostrarCampo(*campo);
}

void CMtoDlg::MostrarCampo(const CCampoMto& campo)
{
    // A field of no column is the dialog's own to show.
    if (campo.eTipo == ETipoCampoMto::BotonWeb || !campo.szColumna)
        return;
    const QVariant valor = Valor(campo.szColumna);
    switch (campo.eTipo) {
    case ETipoCampoMto::Texto:
    case ETipoCampoMto::Numero:
        PonerTexto(campo.nId, valor.toString());
        break;
    case ETipoCampoMto::Importe: {
        const QString sImporte = Double2Currency(valor.toDouble(), campo.nDecimales, true, false);
        // Zero is judged after formatting, so with two decimals 0.001 also counts as zero and
        // leaves the box empty.
        PonerTexto(campo.nId, campo.bCeroVacio && Currency2Double(sImporte) == 0 ? QString() : sImporte);
        break;
    }
    case ETipoCampoMto::Lista:
        // A code no longer in the list shows no entry.
        Combo(campo.nId)->setCurrentIndex(int(Codigos(campo.nId).indexOf(valor.toString())));
        break;
    case ETipoCampoMto::ListaOrdenada: {
        QComboBox* combo = Combo(campo.nId);
        // Goes through the text because the combo is sorted and its indexes do not match those of
        // the codes.
        const QString sTexto = TraducirCodigo(valor.toString(), Codigos(campo.nId), Descripciones(campo.nId));
        combo->setCurrentIndex(sTexto.isEmpty() ? -1 : combo->findText(sTexto));
        break;
    }
    case ETipoCampoMto::Caracter:
        // Counts on Ganancial coming first in the sorted combo. Any code other than G, a null
        // included, selects the second entry.
        Combo(campo.nId)->setCurrentIndex(valor.toString() == kCodGanancial ? 0 : 1);
        break;
    case ETipoCampoMto::SujetoPasivo: {
        QComboBox* combo = Combo(campo.nId);
        const QString sNif = valor.toString();
        combo->setCurrentIndex(-1);
        // An empty NIF is contained in every text and would select the first taxpayer, hence the
        // test in the loop condition.
        for (int i = 0; !sNif.isEmpty() && i < combo->count(); ++i) {
            if (combo->itemText(i).contains(sNif)) {
                combo->setCurrentIndex(i);
                break;
            }
        }
        break;
    }
    case ETipoCampoMto::Fecha: {
        auto* fecha = static_cast<CDateTimeOptCtrl*>(Control(campo.nId));
        const QDateTime dia = valor.toDateTime();
        if (dia.isValid()) {
            fecha->SetTime(dia);
            fecha->MostrarFecha();
        } else {
            fecha->OcultarFecha();
        }
        break;
    }
    case ETipoCampoMto::BotonWeb:
        break;
    }
}

// The reverse of MostrarCampo: turns what a control holds into the value for its column.
QVariant CMtoDlg::ValorDeCampo(const CCampoMto& campo) const
{
    const bool bNulo = campo.bVacioNulo
                       && (EsEdit(campo.eTipo) ? Edit(campo.nId)->text().isEmpty()
                                               : EsLista(campo.eTipo) && CodigoElegido(campo.nId).isEmpty());
    if (bNulo)
        return {};
    switch (campo.eTipo) {
    case ETipoCampoMto::Texto:
        return Edit(campo.nId)->text();
    case ETipoCampoMto::Numero:
        // As text, leading zeros survive: "0049" stays so, while with bEntero it becomes 49.
        return campo.bEntero ? QVariant(Edit(campo.nId)->text().toInt()) : QVariant(Edit(campo.nId)->text());
    case ETipoCampoMto::Importe:
        return Importe(campo.nId)->GetDouble();
    case ETipoCampoMto::Lista:
    case ETipoCampoMto::ListaOrdenada:
        return CodigoElegido(campo.nId);
    case ETipoCampoMto::Caracter:
        // Anything but the text Ganancial is stored as P, even when no entry is chosen.
        return Combo(campo.nId)->currentText() == kGanancial ? kCodGanancial : kCodPrivativo;
    case ETipoCampoMto::SujetoPasivo:
        // Requires each entry to begin with the NIF.
        return Combo(campo.nId)->currentText().left(kAnchoNif);
    case ETipoCampoMto::Fecha: {
        const auto* fecha = static_cast<const CDateTimeOptCtrl*>(Control(campo.nId));
        return fecha->HayFecha() ? QVariant(GetDate(fecha->GetTime())) : QVariant();
    }
    case ETipoCampoMto::BotonWeb:
        break;
    }
    return {};
}

// Tells whether the mandatory fields are filled in, without any message. Whether the values are
// acceptable is left to Cumple, so an amount of 0 is complete here and fails Positivo there.
bool CMtoDlg::CamposCompletos() const
{
    for (const CCampoMto& campo : m_decl.campos) {
        if (!campo.bObligatorio || campo.eTipo == ETipoCampoMto::BotonWeb)
            continue;
        if (EsLista(campo.eTipo) && Combo(campo.nId)->currentIndex() < 0)
            return false;
        // A text of blanks counts as empty; for numbers and amounts the plain test below is
        // enough.
        if (campo.eTipo == ETipoCampoMto::Texto && SinBlancosIniciales(Edit(campo.nId)->text()).isEmpty())
            return false;
        if (EsEdit(campo.eTipo) && Edit(campo.nId)->text().isEmpty())
            return false;
        if (campo.eTipo == ETipoCampoMto::Fecha && !static_cast<CDateTimeOptCtrl*>(Control(campo.nId))->HayFecha())
            return false;
    }
    return true;
}

// Stops at the first field that fails, so the user sees one message at a time, in the order of the
// declaration.
bool CMtoDlg::ComprobarCampos()
{
    for (const CCampoMto& campo : m_decl.campos) {
        if (!Cumple(campo)) {
            Rechazar(campo.nId, CargarTexto(campo.nMensaje));
            return false;
        }
    }
    return true;
}

void CMtoDlg::Rechazar(int nIdCampo, const QString& sMensaje)
{
    MostrarMensaje(sMensaje, MB_OK | MB_ICONERROR);
    QWidget* control = Control(nIdCampo);
    // Done after the message, so that the field has the focus once the box is closed; the selected
    // text is replaced by the next key typed.
    control->setFocus();
    if (QLineEdit* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

// True if the user really moves on. Opening a popup or switching windows also takes the focus, but
// the field gets it back afterwards.
bool CMtoDlg::SaleDelCampo(const QEvent* pEvento)
{
    if (pEvento->type() != QEvent::FocusOut)
        return false;
    // The cast is valid because the event type was tested above.
    const Qt::FocusReason eMotivo = static_cast<const QFocusEvent*>(pEvento)->reason();
    return eMotivo != Qt::PopupFocusReason && eMotivo != Qt::ActiveWindowFocusReason;
}

// The condition must suit the field's type: Seleccion needs a combo, Texto an edit, and Positivo
// and Porcentaje an Importe field, or the pointer used here is null.
bool CMtoDlg::Cumple(const CCampoMto& campo)
{
    const int nId = campo.nId;
    switch (campo.eCondicion) {
    case ECondicionMto::Ninguna:
        break;
    case ECondicionMto::Seleccion:
        return Combo(nId)->currentIndex() >= 0;
    case ECondicionMto::Texto:
        return !Edit(nId)->text().isEmpty();
    case ECondicionMto::Positivo:
        return Importe(nId)->GetDouble() > 0;
    case ECondicionMto::Porcentaje: {
        const double dPorcentaje = Importe(nId)->GetDouble();
        // 0 is refused, 100 is accepted and 100.01 is refused.
        return dPorcentaje > 0 && dPorcentaje <= 100;
    }
    case ECondicionMto::RefCatastral: {
        const QString sReferencia = Edit(nId)->text();
        // The reference is optional, but one that is entered must validate with the result 1.
        return sReferencia.isEmpty() || ValidarReferenciaCatastral(sReferencia) == 1;
    }
    }
    return true;
}

// ---- The grid -----------------------------------------------------------------------------

void CMtoDlg::InicializarColumnas()
{
    // Keeps SelChange from reaching OnSelChangeGrid while the grid is being rebuilt.
    const QSignalBlocker bloqueo(m_grid);
    m_grid.SetCols(int(m_decl.columnas.size()));
    m_grid.Clear();
    for (int c = 0; c < int(m_decl.columnas.size()); ++c) {
        const CColumnaMto& columna = m_decl.columnas[size_t(c)];
        m_grid.SetColWidth(c, columna.nTwips);
        m_grid.SetColDerecha(c, columna.bDerecha);
        m_grid.SetTextMatrix(0, c, Texto(columna.szTitulo));
    }
    m_grid.SetRow(0);
}

// Loads the lists of columns that have a concept of their own, keyed by column index. The caller
// gets them once and passes them to EscribirFila, which spares a load for each row.
QHash<int, CMtoDlg::CListaCodigos> CMtoDlg::ListasDeColumnas() const
{
    QHash<int, CListaCodigos> listas;
    for (int c = 0; c < int(m_decl.columnas.size()); ++c) {
        const CColumnaMto& columna = m_decl.columnas[size_t(c)];
        if (columna.szConcepto) {
            CTesalDoc doc;
            CListaCodigos& lista = listas[c];
            doc.IniConceptos(lista.aCodigos, lista.aValores, Texto(columna.szConcepto), QString(), false, true,
                             QString(), false, QString(), QString(), false);
        }
    }
    return listas;
}

// Writes the current row of m_pSet, so the caller positions the recordset first. Row 0 holds the
// titles, and data starts at 1.
void CMtoDlg::EscribirFila(int nFila, const QHash<int, CListaCodigos>& listasColumnas)
{
    for (int c = 0; c < int(m_decl.columnas.size()); ++c) {
        const CColumnaMto& columna = m_decl.columnas[size_t(c)];
        m_grid.SetTextMatrix(nFila, c, TextoCelda(columna, listasColumnas));
        if (columna.bEntera)
            m_grid.AjustarACelda(nFila, c);
    }
}

QString CMtoDlg::TextoCelda(const CColumnaMto& columna, const QHash<int, CListaCodigos>& listasColumnas) const
{
    // A text function takes precedence over column and format.
    if (columna.pTexto)
        return columna.pTexto(*m_pSet);
    if (!columna.szColumna)
        return {};
    const QVariant valor = Valor(columna.szColumna);
    // The index comes from the address, so columna must be an element of the declaration's own
    // array and not a copy.
    const int nColumna = int(&columna - m_decl.columnas.data());
    const CListaCodigos lista =
        columna.szConcepto ? listasColumnas.value(nColumna) : m_listas.value(columna.nCampo);
    switch (columna.eFormato) {
    case EFormatoColumnaMto::Importe:
        return Double2Currency(valor.toDouble(), columna.nDecimales, true, false);
    case EFormatoColumnaMto::Decimal:
        // Plain digits with a point and no grouping: 1234.5 with two decimals gives 1234.50.
        return QString::number(valor.toDouble(), 'f', columna.nDecimales);
    case EFormatoColumnaMto::Fecha:
        return Time2Str(valor.toDateTime());
    case EFormatoColumnaMto::Descripcion:
        // An unknown code gives index -1 and so an empty cell.
        return lista.aValores.value(lista.aCodigos.indexOf(valor.toString()));
    case EFormatoColumnaMto::Traduccion:
        return TraducirCodigo(valor.toString(), lista.aCodigos, lista.aValores);
    case EFormatoColumnaMto::Texto:
        break;
    }
    return valor.toString();
}
