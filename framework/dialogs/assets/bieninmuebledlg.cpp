/*
 * Supplies the province, municipality, postcode and cadastral-reference handling on which property
 * dialogs are built. The model, region and activity given at construction decide which provinces
 * are offered and which rows CondicionLista lets through. The combos are filled from the document,
 * provinces first, because the municipality list is reloaded from the province selected. A change
 * of province by the user arrives through OnCambioDetalle and takes the same path.
 */
#include "dialogs/assets/bieninmuebledlg.h"

#include "dialogs/assets/textosbienes.h"
#include "dialogs/filing/leyfraudefiscaldlg.h"
#include "dialogs/filing/msjrefcatdlg.h"
#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"

#include <QComboBox>
#include <QLineEdit>

const QString kProvinciaRegion = CONST_PROV_28_URB;
const QString kNombreRegion = CONST_VARDEL;

namespace {

constexpr int kLongitudReferencia = 20;
constexpr int kLongitudCodigoPostal = 5;

} // namespace

bool CMtoBienInmuebleDlg::SinControlReferencia(const QString& sProvincia)
{
    static const QStringList kProvincias = {QStringLiteral("01"), QStringLiteral("20"), QStringLiteral("31"),
                                            QStringLiteral("48")};
    return kProvincias.contains(sProvincia);
}

bool CMtoBienInmuebleDlg::ReferenciaCorrecta(const QString& sReferencia, const QString& sProvincia)
{
    // The length is tested first, so the control letters are only ever computed on a reference of
    // 20 characters.
    return sReferencia.size() == kLongitudReferencia
           && (SinControlReferencia(sProvincia) || ValidarReferenciaCatastral(sReferencia) == 1);
}

CMtoBienInmuebleDlg::CMtoBienInmuebleDlg(const CDeclaracionMto& decl, CTesalDoc* pDoc, bool bEditable,
                                         const QString& sCodModelo, const QString& sCodDeclar, bool bActividad,
                                         int nActividad, int nRegion, QWidget* parent)
    : CMtoListaDlg(decl, bEditable, sCodDeclar, parent)
    , m_pDoc(pDoc)
    , m_sPrefijo(sCodModelo.left(3))
    , m_bActividad(bActividad)
    , m_nActividad(nActividad)
    , m_nRegion(nRegion)
    , m_btnReduccion(QStringLiteral("&Reducción"))
{
    // From here on m_pDoc is not null. Only a document created here is owned by the dialog; one
    // passed in must outlive it.
    if (!m_pDoc) {
        m_pDocPropio = std::make_unique<CTesalDoc>();
        m_pDoc = m_pDocPropio.get();
    }
    m_btnReduccion.setEnabled(false);
    // The lambda defers the virtual call to the click, when the derived object is complete and its
    // override is reached.
    connect(&m_btnReduccion, &QPushButton::clicked, this, [this] { OnBtnReduccion(); });
    if (QWidget* catastro = Control(IDC_BTN_CATASTRO))
        catastro->setToolTip(CargarTexto(IDS_PAGINA_CATASTRO));
    if (QLineEdit* actividad = Edit(IDC_ACTIVIDAD)) {
        actividad->setReadOnly(true);
        if (m_bActividad)
            actividad->setText(QString::number(m_nActividad));
    }
}

CMtoBienInmuebleDlg::~CMtoBienInmuebleDlg() = default;

bool CMtoBienInmuebleDlg::EsFormulario660() const
{
    return m_sPrefijo == CONST_MODELO_A65_URB;
}

bool CMtoBienInmuebleDlg::ProvinciaFija() const
{
    // The province is open to choice only for the model EsFormulario660 recognises, and then only
    // outside REGION_PROPIA; for every other model it is fixed whatever m_nRegion holds.
    return !EsFormulario660() || m_nRegion == REGION_PROPIA;
}

void CMtoBienInmuebleDlg::CargarProvincias()
{
    m_pDoc->IniciarConceptos();
    QStringList aCodigos;
    QStringList aNombres;
    if (ProvinciaFija())
        m_pDoc->IniConceptosUsandoFiltro(aCodigos, aNombres, CONST_CON_PRV_URB, CONST_ZQR_URB, false, false, true,
                                         QString(), false);
    else
        m_pDoc->IniConceptos(aCodigos, aNombres, CONST_CON_PRV_URB, QString(), false, true, QString(), false,
                             QString(), QString(), false);
    // Codes and names are parallel lists, so the region leaves both; dropping it from one alone
    // would pair the later codes with the wrong names.
    if (m_nRegion == REGION_OTRAS) {
        aCodigos.removeOne(kProvinciaRegion);
        aNombres.removeOne(kNombreRegion);
    }
    PonerLista(IDC_PROVINCIA, aCodigos, aNombres);
    // A fixed province gets no choice from the user that would load its municipalities, so they
    // are loaded now; otherwise the list stays empty until a province is chosen.
    if (ProvinciaFija())
        CargarMunicipios(kNombreRegion);
    else
        PonerLista(IDC_MUNICIPIO, {}, {});
}

void CMtoBienInmuebleDlg::CargarMunicipios(const QString& sProvincia)
{
    // This call fills the document's municipality lists, which the two getters below then return,
    // so it has to come first.
    m_pDoc->IniMunicipios(sProvincia, false);
    PonerLista(IDC_MUNICIPIO, m_pDoc->GetCodMunicipios(), m_pDoc->GetNomMunicipios());
}

void CMtoBienInmuebleDlg::FijarProvincia()
{
    if (!ProvinciaFija())
        return;
    QComboBox* provincia = Combo(IDC_PROVINCIA);
    // CargarProvincias must have filled the combo before this; a name not found gives index -1,
    // which leaves nothing selected.
    provincia->setCurrentIndex(provincia->findText(kNombreRegion));
    provincia->setEnabled(false);
}

void CMtoBienInmuebleDlg::OnSelchangeProvincia()
{
    CargarMunicipios(Combo(IDC_PROVINCIA)->currentText());
    RevisarEstadoBotones();
}

void CMtoBienInmuebleDlg::MostrarProvinciaMunicipio(const QString& sProvincia, const QString& sMunicipio)
{
    QComboBox* provincia = Combo(IDC_PROVINCIA);
    const QString sNombre = TraducirCodigo(sProvincia, Codigos(IDC_PROVINCIA), Descripciones(IDC_PROVINCIA));
    // An untranslated code leaves the current selection alone, so a province set by FijarProvincia
    // survives it.
    if (!sNombre.isEmpty())
        provincia->setCurrentIndex(provincia->findText(sNombre));
    if (provincia->currentIndex() < 0) {
        PonerLista(IDC_MUNICIPIO, {}, {});
        return;
    }
    // Loads by the name the combo shows, not by sNombre, which may be empty. The municipality is
    // looked up only afterwards, since it is searched for in the new list.
    CargarMunicipios(provincia->currentText());
    QComboBox* municipio = Combo(IDC_MUNICIPIO);
    municipio->setCurrentIndex(
        municipio->findText(TraducirCodigo(sMunicipio, Codigos(IDC_MUNICIPIO), Descripciones(IDC_MUNICIPIO))));
}

bool CMtoBienInmuebleDlg::ComprobarCodigoPostal(const QString& sProvincia)
{
    const QString sCodigo = Edit(IDC_CODPOSTAL)->text();
    // An empty postcode passes both checks. The length goes first, so ValidarCP only sees codes of
    // five characters.
    if (!sCodigo.isEmpty() && sCodigo.size() != kLongitudCodigoPostal) {
        Rechazar(IDC_CODPOSTAL, CargarTexto(IDS_CP_CINCO_CARACTERES));
        return false;
    }
    if (!sCodigo.isEmpty() && !CTesalDoc::ValidarCP(sCodigo, sProvincia)) {
        Rechazar(IDC_CODPOSTAL, CargarTexto(IDS_CP_ERRONEO));
        return false;
    }
    return true;
}

void CMtoBienInmuebleDlg::RechazarReferencia()
{
    CMsjRefCatDlg aviso(this, CMsjRefCatDlg::MODO_FORMATO);
    aviso.DoModal();
    QLineEdit* referencia = Edit(IDC_REFCAT);
    referencia->setFocus();
    referencia->selectAll();
}

QString CMtoBienInmuebleDlg::AvisoLeyFraude(const QString& sClave, bool bMostrar)
{
    const QDateTime fecha = m_pDoc->GetNumPaginaAct() >= 0 ? m_pDoc->FechaDevengo() : QDateTime::currentDateTime();
    const QString sTexto = CLeyFraudeFiscalDlg::ObtenerTexto(sClave, fecha);
    // The text is returned whether or not it is shown; an empty one opens no dialog.
    if (bMostrar && !sTexto.isEmpty()) {
        CLeyFraudeFiscalDlg aviso(this);
        aviso.SetTexto(sTexto);
        aviso.DoModal();
    }
    return sTexto;
}

void CMtoBienInmuebleDlg::CondicionLista(QString& sFiltro, QVariantList& aParametros) const
{
    // The base condition goes first and each "?" is added together with its value, because the
    // placeholders are matched by position.
    CMtoListaDlg::CondicionLista(sFiltro, aParametros);
    if (m_bActividad) {
        sFiltro += QStringLiteral(" AND [CDACTIVIDAD] = ?");
        aParametros << QString::number(m_nActividad);
    } else {
        // In SQL a comparison with NULL is never true, so rows without an activity need IS NULL
        // instead of a parameter.
        sFiltro += QStringLiteral(" AND [CDACTIVIDAD] IS NULL");
    }
    if (m_nRegion == REGION_PROPIA) {
        sFiltro += QStringLiteral(" AND [CDPROVIN] = ?");
        aParametros << kProvinciaRegion;
    } else if (m_nRegion == REGION_OTRAS) {
        // A row whose CDPROVIN is NULL meets neither this condition nor the equality above, so
        // this method lets it through only for REGION_TODAS.
        sFiltro += QStringLiteral(" AND [CDPROVIN] <> ?");
        aParametros << kProvinciaRegion;
    }
}

void CMtoBienInmuebleDlg::OnCambioDetalle(int nIdCampo)
{
    // The province is not passed on to the base class, so an override of OnSelchangeProvincia has
    // to keep the municipality reload and the button refresh.
    if (nIdCampo == IDC_PROVINCIA)
        OnSelchangeProvincia();
    else
        CMtoListaDlg::OnCambioDetalle(nIdCampo);
}
