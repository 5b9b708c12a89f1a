/*
 * Asks for a raffle's prize amount, duration, population band and rate, and keeps OK closed until
 * they fit together. OnInitDialog copies the string members into the controls; accept copies the
 * amount and days back, while the band and rates reach their members as the user clicks. A change
 * of amount or days goes through OnChangeImporteODias, which may force the general rate. The
 * handlers end in RevisarBtnAceptar, which reads the rate members and not the boxes, so those
 * members must be updated before it is called.
 */
#include "dialogs/gambling/tombolasdlg.h"

#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/combobox.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "view/controles/imagenesboton.h"
#include "view/pagina/tesalview.h"
#include "view/plantilladialogo.h"

#include <QSignalBlocker>

#include <cmath>
#include <initializer_list>

namespace {

const CRegistroTextos registro({
    {IDS_TOMBOLA_IMPORTE, "Introduzca el importe de los premios."},
    {IDS_TOMBOLA_DIAS, "Introduzca los días de duración de la tómbola."},
    {IDS_TOMBOLA_POBLACION, "Seleccione el tramo de población."},
});

// Values of the two rate members. They are compared with kSi alone, so an empty member counts as
// not chosen, just like kNo.
const QString kSi = QStringLiteral("S");
const QString kNo = QStringLiteral("N");
// Prizes above this amount or raffles of this many days take the general rate.
constexpr double kImporteTipoGeneral = 60.0;
constexpr double kDiasTipoGeneral = 15.0;
constexpr int kMaxCaracteresDias = 2;
constexpr int kLadoAyuda = 20;

// Drops the fraction before the days are compared: 14.9 counts as 14 and stays under the limit of
// 15, and 0.5 counts as 0, which keeps OK closed.
double Dias(const QString& texto)
{
    return std::trunc(Currency2Double(texto));
}

// Draws one state of the help button. The picture number sets at most one of the three flags
// (pressed, focused, disabled); IDB_AYUDA sets none and gives the normal look.
QPixmap ImagenAyuda(int nId)
{
    return DibujarBoton(QSize(kLadoAyuda, kLadoAyuda), DibujoBoton::Informacion,
                        nId == CTombolasDlg::IDB_AYUDA_PULSADO, nId == CTombolasDlg::IDB_AYUDA_FOCO,
                        nId == CTombolasDlg::IDB_AYUDA_INHABILITADO);
}

} // namespace

CTombolasDlg::CTombolasDlg(bool bEdicion, const QString& sModelo, QWidget* parent)
    : CDialogoModal(parent)
    , m_bEdicion(bEdicion)
    , m_strModelo(sModelo)
    , m_lblImporte(QStringLiteral("Importe premios:"))
    , m_lblEuros(QStringLiteral("€"))
    , m_lblDias(QStringLiteral("Días de duración:"))
    , m_editDias(kMaxCaracteresDias)
    , m_lblUnidadDias(QStringLiteral("días"))
    , m_lblPoblacion(QStringLiteral("Población:"))
    , m_chkTipo(QStringLiteral("Tipo General"))
    , m_chkEurosDia(QStringLiteral("€/DÍA"))
    , m_btnAceptar(QStringLiteral("Ace&ptar"))
    , m_btnCancelar(QStringLiteral("Ca&ncelar"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Tómbolas"), 206, 112);
    plantilla.Colocar(m_lblImporte, 0, 30, 10, 62, 8);
    plantilla.Colocar(m_editImporte, IDC_IMPORTE, 96, 8, 80, 12);
    plantilla.Colocar(m_lblEuros, 0, 180, 10, 12, 8);
    plantilla.Colocar(m_lblDias, 0, 30, 28, 62, 8);
    plantilla.Colocar(m_editDias, IDC_DIAS, 96, 26, 24, 12);
    plantilla.Colocar(m_lblUnidadDias, 0, 124, 28, 20, 8);
    plantilla.Colocar(m_lblPoblacion, 0, 30, 46, 62, 8);
    plantilla.Colocar(m_cmbPoblacion, IDC_POBLACION, 96, 44, 100, 12);
    plantilla.Colocar(m_chkTipo, IDC_TIPO_GENERAL, 30, 66, 70, 10);
    plantilla.Colocar(m_chkEurosDia, IDC_EUROS_DIA, 110, 66, 60, 10);
    // The tab order is the order the controls are placed in.
    plantilla.Colocar(m_btnAyuda, IDC_AYUDA, 7, 7, 14, 14);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 94, 90, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 148, 90, 50, 14);
    // The list is as tall as one entry; it drops down over the dialog.
    m_cmbPoblacion.setFixedHeight(m_editImporte.height());

    m_editImporte.m_nMaxDigitos = 12;
    m_editImporte.m_nDecimales = 2;
    m_editImporte.setAlignment(Qt::AlignRight);
    m_editDias.setAlignment(Qt::AlignRight);
    m_btnAceptar.setDefault(true);

    // textChanged also fires when code sets the text, unlike the activated and clicked signals
    // connected below, which answer the user alone. Code that ticks a box or moves the list
    // therefore has to update the matching string member itself.
    connect(&m_editImporte, &QLineEdit::textChanged, this, &CTombolasDlg::OnChangeImporteODias);
    connect(&m_editDias, &QLineEdit::textChanged, this, &CTombolasDlg::OnChangeImporteODias);
    connect(&m_cmbPoblacion, &QComboBox::activated, this, &CTombolasDlg::OnSelchangePoblacion);
    connect(&m_chkTipo, &QCheckBox::clicked, this, &CTombolasDlg::OnChkTipo);
    connect(&m_chkEurosDia, &QCheckBox::clicked, this, &CTombolasDlg::OnChkEurosdia);
    connect(&m_btnAyuda, &QAbstractButton::clicked, this, &CTombolasDlg::OnBtnAyudaTombola);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CTombolasDlg::accept);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CTombolasDlg::reject);
}

void CTombolasDlg::OnInitDialog()
{
    {
        // The state is worked out once everything is in place, below.
        const QSignalBlocker bloqueoImporte(m_editImporte);
        // Were the signals let through, a dialog opened again would judge the new amount with the
        // old days: 20 days left in the field would force the general rate and wipe the stored
        // band before the new days arrive.
        const QSignalBlocker bloqueoDias(m_editDias);
        m_editImporte.setText(m_strImporte);
        m_editDias.setText(m_strDias);
    }
    m_editImporte.m_bFondoSolido = true;
    m_editDias.m_bFondoSolido = true;
    m_editImporte.setToolTip(CargarTexto(IDS_TOMBOLA_IMPORTE));
    m_editDias.setToolTip(CargarTexto(IDS_TOMBOLA_DIAS));
    m_cmbPoblacion.setToolTip(CargarTexto(IDS_TOMBOLA_POBLACION));

    // The bands are loaded and the stored one selected before OnChangeImporteODias runs, because
    // the check of OK reads the list's current text.
    CargarPoblaciones();
    m_chkTipo.setChecked(m_strTipo == kSi);
    m_chkEurosDia.setChecked(m_strEuroDia == kSi);
    // Applies the limits to the loaded data too: a stored amount of 80 with the daily rate opens
    // with the general rate ticked and the band emptied, in the members as well as on screen.
    OnChangeImporteODias();

    m_btnAyuda.LoadBitmaps(ImagenAyuda(IDB_AYUDA), ImagenAyuda(IDB_AYUDA_PULSADO), ImagenAyuda(IDB_AYUDA_FOCO),
                           ImagenAyuda(IDB_AYUDA_INHABILITADO));
    m_btnAyuda.SizeToContent();

    // This has to follow OnChangeImporteODias, which enables the list and both boxes whenever the
    // general rate is not forced and would undo the lock.
    if (!m_bEdicion) {
        for (QWidget* control :
             std::initializer_list<QWidget*>{&m_editImporte, &m_editDias, &m_cmbPoblacion, &m_chkTipo, &m_chkEurosDia})
            control->setEnabled(false);
    }
}

void CTombolasDlg::CargarPoblaciones()
{
    // A document of no declaration loads the code list; a database error is
    // shown by it and leaves the bands read until then.
    {
        CTesalDoc doc;
        doc.IniciarConceptos();
        doc.IniConceptos(m_aCodPoblacion, m_aNomPoblacion, QStringLiteral("POB"), QString(), false, false, QString(),
                         false, QString(), QString(), false);
    }
    // Both lists get the empty entry, so that a code and its name keep the same index. It also
    // lets the user go back to no band.
    m_aCodPoblacion.prepend(QString());
    m_aNomPoblacion.prepend(QString());
    RellenarComboBox(m_cmbPoblacion, m_aNomPoblacion);
    // Starts with nothing selected, which reads as empty text, the same as the empty entry.
    m_cmbPoblacion.setCurrentIndex(-1);
    if (!m_strPoblacion.isEmpty()) {
        // An unknown code gives the empty name, so the empty entry.
        const QString sNombre = TraducirCodigo(m_strPoblacion, m_aCodPoblacion, m_aNomPoblacion);
        m_cmbPoblacion.setCurrentIndex(m_cmbPoblacion.findText(sNombre, Qt::MatchFixedString));
    }
}

// The two limits differ in kind: an amount of exactly 60 is not enough but 60.01 is, while exactly
// 15 days already suffice. It reads the fields, not the members, which stay at their old values
// until accept.
bool CTombolasDlg::EsTipoGeneral() const
{
    return Currency2Double(m_editImporte.text()) > kImporteTipoGeneral ||
           Dias(m_editDias.text()) >= kDiasTipoGeneral;
}

// Works one way: going over a limit overwrites the rates and band, but coming back under it just
// enables the controls again. After changing 100 to 50 with 10 days, the general rate is still
// ticked and the band is empty, so OK stays closed until a band is picked.
void CTombolasDlg::OnChangeImporteODias()
{
    const bool bGeneral = EsTipoGeneral();
    if (bGeneral) {
        m_chkTipo.setChecked(true);
        m_strTipo = kSi;
        m_chkEurosDia.setChecked(false);
        m_strEuroDia = kNo;
        m_cmbPoblacion.setCurrentIndex(-1);
        m_strPoblacion.clear();
    }
    m_cmbPoblacion.setEnabled(!bGeneral);
    m_chkTipo.setEnabled(!bGeneral);
    m_chkEurosDia.setEnabled(!bGeneral);
    RevisarBtnAceptar();
}

void CTombolasDlg::OnChkTipo(bool bMarcado)
{
    ElegirTipo(bMarcado, m_strTipo, m_chkEurosDia, m_strEuroDia);
}

void CTombolasDlg::OnChkEurosdia(bool bMarcado)
{
    ElegirTipo(bMarcado, m_strEuroDia, m_chkTipo, m_strTipo);
}

// Serves both boxes, with the clicked one's member first and the other box and member after it.
// Unticking leaves the other rate alone, so both can end as kNo, and then OK is closed.
void CTombolasDlg::ElegirTipo(bool bMarcado, QString& sValor, QCheckBox& chkOtro, QString& sValorOtro)
{
    sValor = bMarcado ? kSi : kNo;
    if (bMarcado) {
        chkOtro.setChecked(false);
        sValorOtro = kNo;
    }
    RevisarBtnAceptar();
}

// Looks the code up from the name, the reverse of what CargarPoblaciones does, by passing the
// parallel lists in the opposite order.
void CTombolasDlg::OnSelchangePoblacion()
{
    m_strPoblacion = TraducirCodigo(m_cmbPoblacion.currentText(), m_aNomPoblacion, m_aCodPoblacion);
    RevisarBtnAceptar();
}

// An amount of 50 for 10 days needs a rate and a band; with 61 the band is no longer asked for.
// Zero is refused as well as empty text, and the days are truncated first.
void CTombolasDlg::RevisarBtnAceptar()
{
    const QString sImporte = m_editImporte.text();
    const QString sDias = m_editDias.text();
    const bool bDatos = !sImporte.isEmpty() && !sDias.isEmpty() && Currency2Double(sImporte) != 0.0 &&
                        Dias(sDias) != 0.0;
    const bool bTipo = m_strTipo == kSi || m_strEuroDia == kSi;
    const bool bPoblacion = EsTipoGeneral() || !m_cmbPoblacion.currentText().isEmpty();
    m_btnAceptar.setEnabled(bDatos && bTipo && bPoblacion);
}

void CTombolasDlg::OnBtnAyudaTombola()
{
    CTesalView::AbrirAyudaBloque(m_strModelo, QStringLiteral("1"), QStringLiteral("Hecho_Imp"));
}

// Stores the texts as typed, without conversion. The band and rates need no copying, since their
// handlers have already stored them.
void CTombolasDlg::accept()
{
    m_strImporte = m_editImporte.text();
    m_strDias = m_editDias.text();
    done(IDOK);
}
