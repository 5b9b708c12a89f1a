/*
 * Manages the taxpayers attached to one reduction of one asset. The declaration table hands
 * columns, field and buttons to CMtoListaDlg, and the overrides narrow that generic list to a
 * single type and key. The pair m_sTipo and m_nClave both filters the rows read (CondicionLista)
 * and is stamped on the rows written (Ventana_a_BD); if the two methods drifted apart, a row just
 * added would not appear in its own list. The name column has no database column behind it and is
 * looked up for each row while the list is filled.
 */
#include "dialogs/assets/mtosujpasreducciondlg.h"

#include "database/dao/daorecordset.h"
#include "database/intervset.h"
#include "database/participantesdeclaracion.h"
#include "database/reduccionessets.h"
#include "dialogs/assets/textosbienes.h"
#include "document/tesaldoc.h"
#include "foundation/tesalapp.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

using D = CMtoSujPasReduccionDlg;

// Position of the name column within kColumnas; AlListarFila writes to the grid by this index, so
// it must follow any reordering of the columns.
constexpr int kColumnaNombre = 0;

constexpr CColumnaMto kColumnas[] = {
    {.szTitulo = "Sujeto pasivo", .nTwips = 3580},
    {.szTitulo = "NIF", .nTwips = 2050, .szColumna = "DENIFSUJPASIVO"},
};

constexpr CCampoMto kCampos[] = {
    {.nId = D::IDC_SUJETO, .eTipo = ETipoCampoMto::SujetoPasivo, .szColumna = "DENIFSUJPASIVO",
     .szEtiqueta = "Sujeto pasivo a quien afecta la reducción", .rEtiqueta = {14, 100, 200, 8},
     .rControl = {14, 110, 253, 12}, .nTipoSujetos = 1},
};

constexpr const char* kDuplicado[] = {"DENIFSUJPASIVO"};

struct CTituloReduccion
{
    const char* szTipo;
    const char* szTitulo;
};

constexpr CTituloReduccion kTitulos[] = {
    {"01", "Reducción por Adquisición de Vivienda habitual "},
    {"10", "Reducción por Adquisición de empresa individual o negocio profesional"},
    {"04", "Reducción por Adquisición de participaciones en entidades"},
    {"05", "Reducción por Adquisición de explotación agraria o fincas rústicas"},
};

} // namespace

// Modification and consultation have no control number here (0), and the constructor hides both
// buttons to match.
const CDeclaracionMto kDeclaracionSujPasReduccion{
    .nIdd = D::IDD, .nAncho = 374, .nAlto = 186, .szTabla = "FUBIERBF", .pCrearSet = &CrearSet<CRedBenFiscalesSet>,
    .nIdGrid = D::IDC_GRID, .rGrid = {7, 7, 253, 77}, .columnas = kColumnas, .campos = kCampos,
    .nPreguntaBaja = IDS_BAJA_SUJETO_REDUCCION, .szNota = "",
    .botones = {.nAlta = D::IDC_BTN_ALTA_RED, .nBaja = D::IDC_BTN_BAJA_RED, .nModif = 0, .nCons = 0,
                .nAceptar = D::IDC_BTN_ACEPTAR_RED, .nCancelar = D::IDC_BTN_CANCELAR_RED,
                .nContinuar = D::IDC_BTN_CONTINUAR_RED},
    .aszDuplicado = kDuplicado, .nMensajeDuplicado = IDS_SUJETO_YA_BENEFICIA, .nFocoEdicion = D::IDC_SUJETO};

QString CMtoSujPasReduccionDlg::Titulo(const QString& sTipo)
{
    // Codes are compared as text: "04" finds the title for holdings in entities, while "4" would
    // match no entry and give an empty caption.
    for (const CTituloReduccion& titulo : kTitulos) {
        if (sTipo == QLatin1String(titulo.szTipo))
            return QString::fromUtf8(titulo.szTitulo);
    }
    return {};
}

CMtoSujPasReduccionDlg::CMtoSujPasReduccionDlg(const QString& sCodDeclar, const QString&, bool bEditable,
                                               const QString& sTipo, int nClave, QWidget* parent)
    : CMtoListaDlg(kDeclaracionSujPasReduccion, bEditable, sCodDeclar, parent)
    , m_sTipo(sTipo)
    , m_nClave(nClave)
    , m_pDoc(std::make_unique<CTesalDoc>())
{
    setWindowTitle(Titulo(sTipo));
    m_btnModif.hide();
    m_btnCons.hide();
    const std::pair<QPushButton*, const char*> textos[] = {
        {&m_btnAlta, "Añadir"},     {&m_btnBaja, "Eliminar"},   {&m_btnAceptar, "Aceptar"},
        {&m_btnCancelar, "Cancelar"}, {&m_btnContinuar, "Continuar"},
    };
    for (const auto& [boton, szTexto] : textos) {
        boton->setText(QString::fromUtf8(szTexto));
        boton->setDefault(false);
    }
}

// Defined here because the header only forward-declares CTesalDoc and CParticipantesDeclaracion,
// and unique_ptr needs the complete types to destroy them.
CMtoSujPasReduccionDlg::~CMtoSujPasReduccionDlg() = default;

void CMtoSujPasReduccionDlg::reject()
{
    // QDialog's own reject would end with QDialog::Rejected; ending with IDCANCEL keeps the result
    // in the codes used for DoModal.
    done(IDCANCEL);
}

void CMtoSujPasReduccionDlg::keyPressEvent(QKeyEvent* e)
{
    // No button is the default: Enter outside the buttons is the dialog's
    // own OK.
    const bool bIntro = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (bIntro && !qobject_cast<QPushButton*>(focusWidget())) {
        done(IDOK);
        // Without this return the base class would handle the same Enter on a dialog that has
        // already ended.
        return;
    }
    CMtoListaDlg::keyPressEvent(e);
}

void CMtoSujPasReduccionDlg::CondicionLista(QString& sFiltro, QVariantList& aParametros) const
{
    // A type that is no reduction of the code table lists nothing.
    sFiltro = QStringLiteral("[CDDECLAR] = ? AND [DEDESC] = ? AND [CDCLAVE] = ? AND [DEDESC] IN "
                             "(SELECT [CDCODIGO] FROM [PACONCOD] WHERE [CDCONCEP] = ?)");
    // Values bind by position, in the order of the question marks. The key needs the type beside
    // it because each asset table numbers its own rows: with "04" and 7, a "05" reduction of key 7
    // stays out of the list.
    aParametros = {m_sCodDeclar, m_sTipo, m_nClave, QStringLiteral("RED")};
}

// The look-up must exist before the base fills the list, since AlListarFila dereferences m_pInterv
// without testing it, and it is dropped as soon as the filling ends.
void CMtoSujPasReduccionDlg::RellenarLista()
{
    m_pInterv = std::make_unique<CParticipantesDeclaracion>(BaseDatosAnfitrion(), m_sCodDeclar);
    CMtoListaDlg::RellenarLista();
    m_pInterv.reset();
}

void CMtoSujPasReduccionDlg::AlListarFila(int nFila)
{
    // A NIF no participant holds any more shows no name.
    QString sNombre;
    if (!m_pInterv->LocalizarIntervinienteDecl(Valor("DENIFSUJPASIVO").toString(), QString()).isEmpty())
        sNombre = m_pDoc->QuitarSep(m_pInterv->m_pIntervSet->m_DENOMBRE);
    m_grid.SetTextMatrix(nFila, kColumnaNombre, sNombre);
}

void CMtoSujPasReduccionDlg::Ventana_a_BD()
{
    // The base writes the declared field first; type and key have no control on the window, so
    // they are added to the same record afterwards.
    CMtoListaDlg::Ventana_a_BD();
    m_pSet->SetFieldValue(QStringLiteral("DEDESC"), m_sTipo);
    m_pSet->SetFieldValue(QStringLiteral("CDCLAVE"), m_nClave);
}

void CMtoSujPasReduccionDlg::OnBtnBaja()
{
    // Baja runs only when the picked row is still found. The steps after it run in either case, so
    // the list is read again and the buttons are revised last, once mode and rows are settled.
    if (LocalizarRegistroCodigo(NumOrdenElegido()))
        Baja();
    m_nModo = MODO_EXAMINAR;
    LimpiarBien();
    RellenarLista();
    RevisarEstadoBotones();
}
