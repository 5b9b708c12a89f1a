/*
 * Edits a presentation number through three masked fields, one for the whole current format and
 * two for the parts of the previous one. OnShowWindow loads the stored number and format, so the
 * setters must run before the dialog is shown. From then on RevisarEstadoBotones follows the
 * chosen radio button and the text, and decides which fields and buttons are enabled. Leaving a
 * field passes its data through one of the Completar functions, where '_' stands for an empty
 * place. accept and OnBorrar write the result back to m_strNumero and m_bFormatoActual and end
 * with IDOK; cancelling leaves both as they were.
 */
#include "dialogs/filing/numpresentdlg.h"

#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

#include <QFocusEvent>

namespace {

// Set as the fields' prompt in OnShowWindow; the completion functions and the check for "Aceptar"
// search for this same character, so they must agree.
constexpr QChar kPrompt = u'_';
const QString kMascaraActual = QStringLiteral("##-AAAA-AAA-AAA-##-######");
const QString kMascaraNumero = QStringLiteral("AAAAAAAA");
const QString kMascaraAnio = QStringLiteral("####");
const QString kSeparadorAnio = QStringLiteral("/");

// 2+4+3+3+2+6 = 20 places plus five dashes; the previous format has 8 places, a slash and 4 more,
// 13 in all.
constexpr int kLongitudActual = 25;
constexpr int kLongitudAnterior = 13;
constexpr int kLongitudNumero = 8;
// The places before the last group of the current format, and the window
// text up to the first digit of that group.
constexpr int kPlazasAntesDelUltimoGrupo = 14;
// The 14 places are counted without dashes, as in the input data; the 20 characters are window
// text: 14 places, five dashes and the first digit of the last group.
constexpr int kTextoHastaUltimoGrupo = 20;

// The current format with digits typed in its last group: that group
// filled with leading zeros.
QString CompletarActual(const QString& sDatos)
{
    // Returns full data (-1), data with a gap in an earlier group and data whose last group has
    // its first place, index 14, still empty.
    if (sDatos.indexOf(kPrompt) <= kPlazasAntesDelUltimoGrupo)
        return sDatos;
    // "47DIR8PREPRE0325____" loses its four prompts and gets four zeros at index 14:
    // "47DIR8PREPRE03000025".
    QString sCompleto = QString(sDatos).remove(kPrompt);
    while (sCompleto.size() < sDatos.size())
        sCompleto.insert(kPlazasAntesDelUltimoGrupo, u'0');
    return sCompleto;
}

// A previous-format number begun but not finished: leading zeros.
QString CompletarNumero(const QString& sDatos)
{
    // -1 is a full number and 0 one whose first place is empty; both stay as they are.
    if (sDatos.indexOf(kPrompt) <= 0)
        return sDatos;
    // The size is taken with the prompts still in, so "A184F___" becomes "000A184F".
    return QString(sDatos).remove(kPrompt).rightJustified(sDatos.size(), u'0');
}

// A year of two or three digits: its century (up to 50 and 500 the
// twenty-first, after them the twentieth and the second millennium).
QString CompletarAnio(const QString& sDatos)
{
    const qsizetype nPrompt = sDatos.indexOf(kPrompt);
    // A full year gives -1; with fewer than two leading digits there is nothing to derive a
    // century from.
    if (nPrompt < 2)
        return sDatos;
    // The number of the digits typed before the first empty place.
    const int nAnio = sDatos.left(nPrompt).toInt();
    const QString sAnio = QString(sDatos).remove(kPrompt);
    // "50__" gives "2050" and "89__" gives "1989".
    if (sAnio.size() == 2)
        return (nAnio <= 50 ? QStringLiteral("20") : QStringLiteral("19")) + sAnio;
    // Only the millennium is missing: "005_" gives "2005" and "989_" gives "1989".
    if (sAnio.size() == 3)
        return (nAnio <= 500 ? QStringLiteral("2") : QStringLiteral("1")) + sAnio;
    return sAnio;
}

} // namespace

CNumPresentDlg::CNumPresentDlg(QWidget* parent)
    : CNumPresentDlg(true, parent)
{
}

// Builds and connects the controls only. Masks, number and format wait for OnShowWindow, which
// lets the caller use the setters in between.
CNumPresentDlg::CNumPresentDlg(bool bEditable, QWidget* parent)
    : CDialogoModal(parent)
    , m_bEditable(bEditable)
    , m_marco(QStringLiteral("Nº Expediente de Presentación Relacionado"))
    , m_radActual(QStringLiteral("Con formato actual"))
    , m_lblEjemploActual(QStringLiteral("(Ej: 47-DIR8-PRE-PRE-03-000025)"))
    , m_radAnterior(QStringLiteral("Con formato anterior"))
    , m_lblBarra(QStringLiteral("/"))
    , m_lblEjemploAnterior(QStringLiteral("(Ej: A184F935/1989)"))
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
    , m_btnBorrar(QStringLiteral("&Borrar"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Número de Presentación"), 265, 90);
    plantilla.Colocar(m_marco, 0, 7, 4, 251, 60);
    plantilla.Colocar(m_radActual, IDC_FORMATO_ACTUAL, 14, 16, 80, 10);
    plantilla.Colocar(m_editActual, IDC_NUMERO_ACTUAL, 98, 15, 110, 12);
    plantilla.Colocar(m_lblEjemploActual, 0, 98, 28, 150, 8);
    plantilla.Colocar(m_radAnterior, IDC_FORMATO_ANTERIOR, 14, 40, 80, 10);
    plantilla.Colocar(m_editNumero, IDC_NUMERO_ANTERIOR, 98, 39, 45, 12);
    plantilla.Colocar(m_lblBarra, 0, 146, 41, 5, 8);
    plantilla.Colocar(m_editAnio, IDC_ANIO_ANTERIOR, 153, 39, 25, 12);
    plantilla.Colocar(m_lblEjemploAnterior, 0, 98, 52, 150, 8);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 95, 70, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 151, 70, 50, 14);
    plantilla.Colocar(m_btnBorrar, IDC_BORRAR, 207, 70, 50, 14);

    m_grupoFormato.addButton(&m_radActual);
    m_grupoFormato.addButton(&m_radAnterior);
    m_btnAceptar.setDefault(true);
    // buttonClicked comes from the user's clicks and not from setChecked, so choosing the format
    // in OnShowWindow does not empty the fields.
    connect(&m_grupoFormato, &QButtonGroup::buttonClicked, this, &CNumPresentDlg::OnRadioChecked);
    for (CEditMascara* pCampo : Campos()) {
        // The filter lets the dialog see each field's loss of focus without a subclass of its own;
        // the destructor has to take it off again.
        pCampo->installEventFilter(this);
        connect(pCampo, &QLineEdit::textChanged, this, &CNumPresentDlg::RevisarEstadoBotones);
    }
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CNumPresentDlg::accept);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CNumPresentDlg::reject);
    connect(&m_btnBorrar, &QPushButton::clicked, this, &CNumPresentDlg::OnBorrar);
}

CNumPresentDlg::~CNumPresentDlg()
{
    // A field that holds the focus loses it while it is destroyed, when
    // what its completion reads is already gone.
    for (CEditMascara* pCampo : Campos())
        pCampo->removeEventFilter(this);
}

void CNumPresentDlg::OnShowWindow()
{
    const struct
    {
        CEditMascara* pCampo;
        const QString& sMascara;
    } campos[] = {{&m_editActual, kMascaraActual}, {&m_editNumero, kMascaraNumero}, {&m_editAnio, kMascaraAnio}};
    for (const auto& c : campos) {
        c.pCampo->SetPromptSymbol(kPrompt);
        c.pCampo->SetMask(c.sMascara);
        c.pCampo->SetInsertMode(true);
    }
    (m_bFormatoActual ? m_radActual : m_radAnterior).setChecked(true);
    // A number whose length does not match its format is not loaded. This one goes in as window
    // text because it carries its dashes.
    if (m_bFormatoActual && m_strNumero.size() == kLongitudActual) {
        m_editActual.SetTextoVentana(m_strNumero);
    } else if (!m_bFormatoActual && m_strNumero.size() == kLongitudAnterior
               && m_strNumero.mid(kLongitudNumero, 1) == kSeparadorAnio) {
        // "A184F935/1989" has its slash at index 8, which splits it into "A184F935" and "1989".
        m_editNumero.SetInputData(m_strNumero.left(kLongitudNumero));
        m_editAnio.SetInputData(m_strNumero.mid(kLongitudNumero + 1));
    }
    // Needed even when no number was loaded: without a change of text or a click, nothing else
    // would set the initial state.
    RevisarEstadoBotones();
}

void CNumPresentDlg::RevisarEstadoBotones()
{
    // A read-only dialog leaves just "Cancelar" to press.
    if (!m_bEditable) {
        for (QWidget* pControl : std::initializer_list<QWidget*>{
                 &m_editActual, &m_editNumero, &m_editAnio, &m_radActual, &m_radAnterior, &m_btnAceptar, &m_btnBorrar})
            pControl->setEnabled(false);
        return;
    }
    const bool bActual = m_radActual.isChecked();
    m_editActual.setEnabled(bActual);
    m_editNumero.setEnabled(!bActual);
    m_editAnio.setEnabled(!bActual);
    // Position of the first empty place in the year: "19__" gives 2, "1___" gives 1 and a full
    // year -1.
    const int nPromptAnio = int(m_editAnio.text().indexOf(kPrompt));
    // "Aceptar" asks only for what the completion can work with: in the current format the earlier
    // groups and the first digit of the last one; in the previous format a first character in the
    // number and a year that is full or starts with two digits.
    m_btnAceptar.setEnabled(bActual
                                ? !m_editActual.text().left(kTextoHastaUltimoGrupo).contains(kPrompt)
                                : m_editNumero.text().indexOf(kPrompt) != 0 && (nPromptAnio < 0 || nPromptAnio >= 2));
    m_btnBorrar.setEnabled(true);
}

// What was typed belongs to one format, so the fields are emptied on a click; clicking the format
// already chosen empties them too.
void CNumPresentDlg::OnRadioChecked()
{
    if (!m_bEditable)
        return;
    for (CEditMascara* pCampo : Campos())
        pCampo->EmptyData();
    RevisarEstadoBotones();
}

bool CNumPresentDlg::eventFilter(QObject* objeto, QEvent* evento)
{
    // A popup such as the context menu takes the focus for a moment only; completing then would
    // change the text under the user's hands.
    if (evento->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
        for (CEditMascara* pCampo : Campos()) {
            if (objeto == pCampo)
                OnKillfocus(*pCampo);
        }
    }
    // The event is passed on, so the field still handles its own loss of focus.
    return CDialogoModal::eventFilter(objeto, evento);
}

void CNumPresentDlg::OnKillfocus(CEditMascara& campo)
{
    const QString sDatos = campo.GetInputData();
    // The field is told by its address, and what matches neither of the first two is the year.
    const QString sCompleto = &campo == &m_editActual   ? CompletarActual(sDatos)
                              : &campo == &m_editNumero ? CompletarNumero(sDatos)
                                                        : CompletarAnio(sDatos);
    // Writing only a real change spares a needless textChanged and the check it triggers.
    if (sCompleto != sDatos)
        campo.SetInputData(sCompleto);
}

void CNumPresentDlg::accept()
{
    // Enter leaves no field: the one being edited is completed here.
    for (CEditMascara* pCampo : Campos()) {
        if (pCampo->hasFocus())
            OnKillfocus(*pCampo);
    }
    m_bFormatoActual = m_radActual.isChecked();
    // Window text keeps the dashes, so a finished number has the 25 or 13 characters that
    // OnShowWindow requires when it loads it again.
    m_strNumero = m_bFormatoActual ? m_editActual.text() : m_editNumero.text() + kSeparadorAnio + m_editAnio.text();
    done(IDOK);
}

// Ends with IDOK like accept, so the caller recognises a deletion by the empty number; the format
// still follows the chosen radio button.
void CNumPresentDlg::OnBorrar()
{
    m_bFormatoActual = m_radActual.isChecked();
    m_strNumero.clear();
    done(IDOK);
}
