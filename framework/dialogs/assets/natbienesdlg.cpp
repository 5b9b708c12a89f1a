/*
 * Lets the user tick the kinds of goods donated and turns the ticks into a text that names the
 * object of the donation. The three public ints fill the check boxes when the dialog opens; from
 * then on TomarMarcas copies the boxes back into them, at each click and again before closing. The
 * urban and rustic buttons go through function pointers shared by all instances, while the dialog
 * for other goods is built here directly. Continuar and reject share one path that composes the
 * text; accept closes without it.
 */
#include "dialogs/assets/natbienesdlg.h"

#include "database/colecciones/bienesmuebles.h"
#include "dialogs/assets/mtootrosbienesdlg.h"
#include "dialogs/assets/textosbienes.h"
#include "foundation/tesalapp.h"
#include "view/pagina/tesalview.h"
#include "view/plantilladialogo.h"

#include <QKeyEvent>
#include <QStyle>

namespace {

// Null until RegistrarDialogos runs; while one is null, its button does nothing when clicked.
CNatBienesDlg::AbridorBienes g_pAbrirUrbanos = nullptr;
CNatBienesDlg::AbridorBienes g_pAbrirRusticos = nullptr;

// By (urban, rustic, other) as the bits 4, 2, 1.
constexpr int kTextosObjeto[] = {
    0,
    IDS_OBJETO_OTROS_BIENES,
    IDS_OBJETO_BIENES_RUSTICOS,
    IDS_OBJETO_RUSTICOS_OTROS,
    IDS_OBJETO_BIENES_URBANOS,
    IDS_OBJETO_URBANOS_OTROS,
    IDS_OBJETO_URBANOS_RUSTICOS,
    IDS_OBJETO_TODOS,
};

// The mask with only the bit of other goods set, the one combination whose text may come from the
// data instead of the table.
constexpr int kSoloOtros = 1;

} // namespace

QString TextoObjetoDonacion(bool bUrbanos, bool bRusticos, bool bOtros, int nNumOtros, const QString& sDescOtro)
{
    // The table depends on these weights: urban and other goods without rustic give 4 | 0 | 1 = 5,
    // the entry IDS_OBJETO_URBANOS_OTROS.
    const int nClase = (bUrbanos ? 4 : 0) | (bRusticos ? 2 : 0) | (bOtros ? 1 : 0);
    // With no rows, or with two or more, the general text for other goods is used instead.
    if (nClase == kSoloOtros && nNumOtros == 1)
        return sDescOtro;
    // Entry 0 only keeps the positions aligned; with nothing ticked no text is loaded.
    return nClase == 0 ? QString() : CargarTexto(kTextosObjeto[nClase]);
}

void CNatBienesDlg::RegistrarDialogos(AbridorBienes pUrbanos, AbridorBienes pRusticos)
{
    g_pAbrirUrbanos = pUrbanos;
    g_pAbrirRusticos = pRusticos;
}

CNatBienesDlg::CNatBienesDlg(CTesalDoc* pDoc, bool bEditable, const QString& sModelo, const QString& sCodDeclar,
                             const QString& sPaginaAyuda, QWidget* parent)
    : CDialogoModal(parent)
    , m_pDoc(pDoc)
    , m_bEditable(bEditable)
    , m_sModelo(sModelo)
    , m_sCodDeclar(sCodDeclar)
    , m_sPaginaAyuda(sPaginaAyuda)
    , m_chkUrbanos(QStringLiteral("Inmuebles Urbanos"))
    , m_btnUrbanos(QStringLiteral("Identificación\nBienes Urbanos"))
    , m_chkRusticos(QStringLiteral("Inmuebles Rústicos"))
    , m_btnRusticos(QStringLiteral("Identificación\nBienes Rústicos"))
    , m_chkOtros(QStringLiteral("Otros Bienes y Derechos"))
    , m_btnOtros(QStringLiteral("Identificación\nOtros Bienes y Derechos"))
    , m_btnContinuar(QStringLiteral("Continuar"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Naturaleza de los Bienes Donados"), 237, 105);
    plantilla.Colocar(m_chkUrbanos, IDC_CHK_URBANOS, 14, 14, 100, 10);
    plantilla.Colocar(m_btnUrbanos, IDC_BTN_URBANOS, 130, 8, 92, 22);
    plantilla.Colocar(m_chkRusticos, IDC_CHK_RUSTICOS, 14, 40, 100, 10);
    plantilla.Colocar(m_btnRusticos, IDC_BTN_RUSTICOS, 130, 34, 92, 22);
    plantilla.Colocar(m_chkOtros, IDC_CHK_OTROS, 14, 66, 110, 10);
    plantilla.Colocar(m_btnOtros, IDC_BTN_OTROS, 130, 60, 92, 22);
    plantilla.Colocar(m_btnContinuar, IDC_BTN_CONTINUAR, 172, 86, 50, 14);
    m_btnAyuda.setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    plantilla.Colocar(m_btnAyuda, IDC_BTN_AYUDA, 14, 86, 16, 16);
    // Qt makes the push buttons of a dialog auto-default, so a focused one would take Enter as a
    // click; switched off, the key is left to keyPressEvent.
    for (QPushButton* boton : {&m_btnUrbanos, &m_btnRusticos, &m_btnOtros, &m_btnContinuar, &m_btnAyuda})
        boton->setAutoDefault(false);
    for (QPushButton* boton : {&m_btnUrbanos, &m_btnRusticos, &m_btnOtros})
        boton->setEnabled(false);

    // Connected to clicked, which setChecked does not emit. With toggled, ticking the first box in
    // OnInitDialog would run TomarMarcas while the other two are still empty and zero the caller's
    // values before they are shown.
    for (QCheckBox* marca : {&m_chkUrbanos, &m_chkRusticos, &m_chkOtros})
        connect(marca, &QCheckBox::clicked, this, [this] { RevisarEstadoBotones(); });
    connect(&m_btnUrbanos, &QPushButton::clicked, this, [this] { OnBtnBienesUrbanos(); });
    connect(&m_btnRusticos, &QPushButton::clicked, this, [this] { OnBtnBienesRusticos(); });
    connect(&m_btnOtros, &QPushButton::clicked, this, [this] { OnBtnOtrosBienes(); });
    connect(&m_btnContinuar, &QPushButton::clicked, this, [this] { OnBtnContinuar(); });
    connect(&m_btnAyuda, &QPushButton::clicked, this, [this] { OnBtnAyuda(); });
}

void CNatBienesDlg::OnInitDialog()
{
    m_chkUrbanos.setChecked(m_nBienesUrbanos != 0);
    m_chkRusticos.setChecked(m_nBienesRusticos != 0);
    m_chkOtros.setChecked(m_nOtrosBienes != 0);
}

// Needs the boxes already filled by OnInitDialog, since it reads them back into the ints; run
// earlier it would reset the caller's ticks to 0.
void CNatBienesDlg::OnShowWindow()
{
    RevisarEstadoBotones();
}

void CNatBienesDlg::RevisarEstadoBotones()
{
    TomarMarcas();
    m_btnUrbanos.setEnabled(m_nBienesUrbanos != 0);
    m_btnRusticos.setEnabled(m_nBienesRusticos != 0);
    m_btnOtros.setEnabled(m_nOtrosBienes != 0);
    // Only the boxes depend on the edit flag. In consultation the button of a ticked kind stays
    // enabled, and the dialog it opens receives the flag.
    for (QCheckBox* marca : {&m_chkUrbanos, &m_chkRusticos, &m_chkOtros})
        marca->setEnabled(m_bEditable);
}

void CNatBienesDlg::TomarMarcas()
{
    m_nBienesUrbanos = m_chkUrbanos.isChecked() ? 1 : 0;
    m_nBienesRusticos = m_chkRusticos.isChecked() ? 1 : 0;
    m_nOtrosBienes = m_chkOtros.isChecked() ? 1 : 0;
}

void CNatBienesDlg::OnBtnBienesUrbanos()
{
    if (g_pAbrirUrbanos)
        g_pAbrirUrbanos(m_pDoc, m_bEditable, m_sModelo, m_sCodDeclar, this);
}

void CNatBienesDlg::OnBtnBienesRusticos()
{
    if (g_pAbrirRusticos)
        g_pAbrirRusticos(m_pDoc, m_bEditable, m_sModelo, m_sCodDeclar, this);
}

void CNatBienesDlg::OnBtnOtrosBienes()
{
    // The result is not used: whatever was added or removed in there is picked up when
    // OnBtnContinuar asks for the number of rows.
    CMtoOtrosBienesDlg dlg(m_pDoc, m_bEditable, m_sCodDeclar, this);
    dlg.DoModal();
}

void CNatBienesDlg::OnBtnContinuar()
{
    TomarMarcas();
    const bool bSoloOtros = !m_nBienesUrbanos && !m_nBienesRusticos && m_nOtrosBienes;
    // The rows are counted only when other goods are ticked alone, and the description is fetched
    // only for a count of 1; in the remaining cases TextoObjetoDonacion ignores both arguments.
    const int nNumOtros = bSoloOtros ? COtrosBienes().ObtenerNumRegistros(m_sCodDeclar) : 0;
    m_sObjetoDonacion =
        TextoObjetoDonacion(m_nBienesUrbanos, m_nBienesRusticos, m_nOtrosBienes, nNumOtros,
                            nNumOtros == 1 ? COtrosBienes::ObtenerDescOtroBien(m_sCodDeclar) : QString());
    done(IDOK);
}

void CNatBienesDlg::OnBtnAyuda()
{
    CTesalView::AbrirAyudaBloque(m_sModelo, m_sPaginaAyuda, QStringLiteral("ObjDonacion"));
}

void CNatBienesDlg::accept()
{
    // The ticks are brought up to date, but m_sObjetoDonacion keeps its previous value, empty if
    // Continuar has not run.
    TomarMarcas();
    done(IDOK);
}

void CNatBienesDlg::reject()
{
    // Escape and the close box leave as Continuar does.
    OnBtnContinuar();
}

void CNatBienesDlg::keyPressEvent(QKeyEvent* e)
{
    // No button is the default: Enter is the dialog's own OK.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        accept();
        // Enter stops here, so the base class does not handle it a second time on a dialog already
        // closed.
        return;
    }
    CDialogoModal::keyPressEvent(e);
}
