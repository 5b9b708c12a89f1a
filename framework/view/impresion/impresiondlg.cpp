/*
 * Asks which copies of a form to print or save and returns them as a list of Ejemplar codes. The
 * constructor lays out the controls, OnInitDialog adapts them to the form and the mode, and
 * OnRadioClicked ticks the boxes that Habilitada allows. On accepting, EjemplaresDe turns each
 * ticked box into its codes. The table kCasillas and the array m_aCasillas share their index, so
 * the order of the rows matters throughout.
 */
#include "view/impresion/impresiondlg.h"

#include "foundation/tesalapp.h"
#include "view/fuentes.h"
#include "view/impresion/avisoimpresiondlg.h"
#include "view/plantilladialogo.h"

#include <QPalette>
#include <iterator>

namespace {

struct CasillaEjemplar
{
    int nId;
    const char* szTexto;
};

// Top to bottom; the three annex-430 boxes are the lowest.
constexpr CasillaEjemplar kCasillas[] = {
    {CImpresionDlg::IDC_EJ_ADMINISTRACION, "Ejemplar para la Comunidad de Vardel"},
    {CImpresionDlg::IDC_EJ_CARTA_PAGO, "Carta de Pago"},
    {CImpresionDlg::IDC_EJ_INTERESADO, "Ejemplar para el interesado"},
    {CImpresionDlg::IDC_EJ_ENTIDAD, "Ejemplar para la entidad bancaria"},
    {CImpresionDlg::IDC_EJ_ANEXOS, "Anexos"},
    {CImpresionDlg::IDC_EJ_430_ADMINISTRACION, "Anexo 430: Ejemplar para la Comunidad de Vardel"},
    {CImpresionDlg::IDC_EJ_430_COMPRADOR, "Anexo 430: Ejemplar para el Comprador"},
    {CImpresionDlg::IDC_EJ_430_VENDEDOR, "Anexo 430: Ejemplar para el Vendedor"},
};
// These are positions in kCasillas, not control numbers: adding or moving a row means updating
// them. The rows from kPrimera430 to the end are hidden as a block.
constexpr int kAnexos = 4;
constexpr int kPrimera430 = 5;

// Layout of the template, in dialog units.
constexpr int kAnchoDialogo = 263;
constexpr int kAltoDialogo = 183;
// Box i sits at 64 + 12 * i, so the last one, i = 7, starts at 148 and ends at 158, inside the
// group box, which ends at 162.
constexpr int kYPrimeraCasilla = 64;
constexpr int kSaltoCasilla = 12;

} // namespace

// Only the first three characters of the model are kept, since EsFormulario compares form codes of
// that length: a model "620X" is treated as form 620.
CImpresionDlg::CImpresionDlg(const QString& sModelo, bool bAnexos, bool bBorrador, bool bVistaPrevia,
                             bool bImpresora, QWidget* parent)
    : QDialog(parent)
    , m_avisoDobleCara(QStringLiteral("POR FAVOR, NO IMPRIMA A DOBLE CARA"))
    , m_radBorrador(QStringLiteral("Imprimir Borrador"))
    , m_radEjemplares(QStringLiteral("Imprimir Ejemplares de Declaración"))
    , m_grupoEjemplares(QStringLiteral("Ejemplares de Declaración"))
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
    , m_sFormulario(sModelo.left(3))
    , m_bAnexos(bAnexos)
{
    // The loops index the table and the array of boxes together, so their sizes must agree.
    static_assert(std::size(kCasillas) == kNumCasillas);
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Impresión"), kAnchoDialogo, kAltoDialogo);
    plantilla.Colocar(m_avisoDobleCara, IDC_AVISO_DOBLE_CARA, 7, 7, 249, 12);
    plantilla.Colocar(m_radBorrador, IDC_BORRADOR, 14, 24, 220, 10);
    plantilla.Colocar(m_radEjemplares, IDC_EJEMPLARES, 14, 37, 220, 10);
    plantilla.Colocar(m_grupoEjemplares, IDC_GRUPO_EJEMPLARES, 7, 51, 249, 111);
    for (int i = 0; i < kNumCasillas; ++i) {
        QCheckBox& casilla = m_aCasillas[size_t(i)];
        casilla.setText(QString::fromUtf8(kCasillas[i].szTexto));
        plantilla.Colocar(casilla, kCasillas[i].nId, 20, kYPrimeraCasilla + i * kSaltoCasilla, 230, 10);
        casilla.setEnabled(false);
    }
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 74, 165, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 139, 165, 50, 14);
    m_grupoEjemplares.setEnabled(false);
    m_avisoDobleCara.setAlignment(Qt::AlignCenter);
    m_btnAceptar.setDefault(true);

    connect(&m_radBorrador, &QRadioButton::clicked, this, &CImpresionDlg::OnRadioClicked);
    connect(&m_radEjemplares, &QRadioButton::clicked, this, &CImpresionDlg::OnRadioClicked);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CImpresionDlg::accept);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CImpresionDlg::reject);

    // Must come after the layout and the texts: it moves and resizes controls from where they were
    // placed, and replaces some of the captions.
    OnInitDialog(bBorrador, bVistaPrevia, bImpresora);
}

void CImpresionDlg::OnInitDialog(bool bBorrador, bool bVistaPrevia, bool bImpresora)
{
    // The user cannot switch between a draft and copies.
    if (bBorrador) {
        // The boxes stay disabled and unticked, as the constructor left them, so accept returns
        // the draft alone.
        m_radBorrador.setChecked(true);
        m_radEjemplares.setChecked(false);
        m_radEjemplares.setEnabled(false);
    } else {
        m_radEjemplares.setChecked(true);
        m_radBorrador.setEnabled(false);
        // setChecked does not emit clicked, so the boxes must be brought up to date by hand.
        OnRadioClicked();
    }

    if (bVistaPrevia)
        setWindowTitle(QStringLiteral("Vista Previa"));
    // Comes after the preview title on purpose or not, it takes precedence: without a printer the
    // window shows the PDF title even for a preview.
    if (!bImpresora) {
        m_radBorrador.setText(QStringLiteral("Guardar Borrador"));
        m_radEjemplares.setText(QStringLiteral("Guardar Ejemplares de Declaración"));
        setWindowTitle(QStringLiteral("Guardar en Formato PDF"));
    }

    // Only form 620 has the annex-430 copies. For the others the group box, the buttons and the
    // dialog all give up the same height, which closes the gap. The hidden boxes cannot end up in
    // the result, because Habilitada refuses them and they are never ticked.
    if (!EsFormulario({"620"})) {
        for (int i = kPrimera430; i < kNumCasillas; ++i)
            m_aCasillas[size_t(i)].hide();
        m_grupoEjemplares.resize(m_grupoEjemplares.width(), m_grupoEjemplares.height() - kAlto430);
        MoverVentanaArriba(m_btnAceptar, kAlto430);
        MoverVentanaArriba(m_btnCancelar, kAlto430);
        setFixedSize(width(), height() - kAlto430);
    }

    if (EsFormulario({"039"}))
        m_aCasillas[kAnexos].setText(QStringLiteral("Modelo 039"));
    else if (EsFormulario({"043"}))
        m_aCasillas[kAnexos].setText(QStringLiteral("Anexo 039"));

    // The style is applied for every form; where the warning does not apply the label keeps its
    // place and only loses its text.
    m_avisoDobleCara.setFont(CrearFuente(QStringLiteral("Microsoft Sans Serif"), 14, 700));
    QPalette paleta = m_avisoDobleCara.palette();
    paleta.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_avisoDobleCara.setPalette(paleta);
    // Only these forms' sheets must not be printed on both sides.
    if (!EsFormulario({"600", "601", "620", "650", "A65", "651"}))
        m_avisoDobleCara.clear();
}

// Every call ticks all available boxes again, including those the user had cleared. Unavailable
// boxes are disabled but keep whatever tick they have.
void CImpresionDlg::OnRadioClicked()
{
    const bool bEjemplares = m_radEjemplares.isChecked();
    m_grupoEjemplares.setEnabled(bEjemplares);
    for (int i = 0; i < kNumCasillas; ++i) {
        QCheckBox& casilla = m_aCasillas[size_t(i)];
        const bool bHabilitada = bEjemplares && Habilitada(kCasillas[i].nId);
        casilla.setEnabled(bHabilitada);
        if (bHabilitada)
            casilla.setChecked(true);
    }
}

// Decides by form and annexes which copies exist. With annexes, form 600 offers the four main
// copies and "Anexos"; 620 offers the four main copies and the three annex-430 ones; 610 offers
// the interested party's copy and "Anexos"; 039 offers only the annex box.
bool CImpresionDlg::Habilitada(int nId) const
{
    switch (nId) {
    case IDC_EJ_ADMINISTRACION:
    case IDC_EJ_CARTA_PAGO:
    case IDC_EJ_ENTIDAD:
        return !EsFormulario({"A65", "039", "042", "610", "615", "041", "040", "670"});
    case IDC_EJ_INTERESADO:
        return !EsFormulario({"A65", "039"});
    case IDC_EJ_ANEXOS:
        return m_bAnexos && !EsFormulario({"620"});
    default: // the annex-430 copies
        return m_bAnexos && EsFormulario({"620"});
    }
}

// One box can stand for several copies: "Anexos" gives two, except for forms 043 and 039, where it
// gives one. A number not listed gives an empty list, which adds nothing to the result.
QList<Ejemplar> CImpresionDlg::EjemplaresDe(int nId) const
{
    switch (nId) {
    case IDC_EJ_ADMINISTRACION: return {EJ_ADMINISTRACION};
    case IDC_EJ_CARTA_PAGO: return {EJ_CARTA_PAGO};
    case IDC_EJ_INTERESADO: return {EJ_INTERESADO};
    case IDC_EJ_ENTIDAD: return {EJ_ENTIDAD_COLABORADORA};
    case IDC_EJ_ANEXOS:
        if (EsFormulario({"043", "039"}))
            return {EJ_ANEXO_039_043};
        return {EJ_ANEXO_ADMINISTRACION, EJ_ANEXO_INTERESADO};
    case IDC_EJ_430_ADMINISTRACION: return {EJ_430_ADMINISTRACION};
    case IDC_EJ_430_COMPRADOR: return {EJ_430_COMPRADOR};
    case IDC_EJ_430_VENDEDOR: return {EJ_430_VENDEDOR};
    default: return {};
    }
}

bool CImpresionDlg::EsFormulario(std::initializer_list<const char*> formularios) const
{
    for (const char* formulario : formularios) {
        if (m_sFormulario == QLatin1StringView(formulario))
            return true;
    }
    return false;
}

void CImpresionDlg::MoverVentanaArriba(QWidget& control, int dy)
{
    control.move(control.x(), control.y() - dy);
}

// Collects the codes in table order, after the draft if there is one. It looks at ticks only, not
// at whether a box is enabled, and so relies on OnRadioClicked ticking only available boxes. If
// the user clears every box the list is empty and the dialog still returns IDOK.
void CImpresionDlg::accept()
{
    m_bBorrador = m_radBorrador.isChecked();
    m_aEjemplares.clear();
    if (m_bBorrador)
        m_aEjemplares.append(EJ_BORRADOR);
    for (int i = 0; i < kNumCasillas; ++i) {
        if (m_aCasillas[size_t(i)].isChecked())
            m_aEjemplares.append(EjemplaresDe(kCasillas[i].nId));
    }
    // Shown while this dialog is still open, as its parent; the answer affects only later notices,
    // not this result.
    if (m_radEjemplares.isChecked())
        AvisarAlteracionesImpresion(this);
    done(IDOK);
}

void CImpresionDlg::reject()
{
    done(IDCANCEL);
}

std::optional<COpcionesImpresion> ElegirOpcionesImpresion(const QString& sModelo, bool bAnexos, bool bBorrador,
                                                          bool bVistaPrevia, bool bImpresora, QWidget* parent)
{
    CImpresionDlg dlg(sModelo, bAnexos, bBorrador, bVistaPrevia, bImpresora, parent);
    // An empty optional means cancelled, which callers must tell apart from accepted options with
    // an empty list of copies.
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    return COpcionesImpresion{dlg.GetBorrador(), dlg.GetEjemplares()};
}
