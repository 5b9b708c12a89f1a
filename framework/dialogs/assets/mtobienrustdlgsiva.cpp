/*
 * Fills the detail of a rustic property from the cadastral web service. InformacionCatastral
 * gathers year, reference and place and gives up if one is missing, WebService_GetInformation
 * makes the request and keeps the record in m_datos, and MostrarDatosCatastro copies that record
 * to the controls. None of this writes to the database; saving remains with the inherited dialog.
 */
#include "dialogs/assets/mtobienrustdlgsiva.h"

#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "services/soapcadastredata.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

struct CCasillaDevengo
{
    const char* szPrefijo;
    int nCasilla;
};

// Box 0 is a real entry, for A65, which is why CasillaDevengo reports an unknown model as -1 and
// its caller tests for a negative number.
constexpr CCasillaDevengo kCasillas[] = {{"600", 31}, {"601", 31}, {"650", 27}, {"A65", 0}, {"651", 35}};

constexpr int kLongitudAnio = 4;

// The record's fields the detail takes.
enum : int { CAMPO_CP = 4, CAMPO_TIPO = 10, CAMPO_SUPERFICIE = 11, CAMPO_POLIGONO = 16, CAMPO_PARAJE = 18,
             CAMPO_UNIDAD = 19, CAMPO_PARCELA = 20 };

} // namespace

CMtoBienRustDlgSIVA::CMtoBienRustDlgSIVA(bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                                         bool bActividad, int nActividad, int nRegion, bool bReduccion,
                                         QWidget* parent)
    : CMtoBienRustDlg(bEditable, sCodModelo, sCodDeclar, bActividad, nActividad, nRegion, bReduccion, parent)
{
}

int CMtoBienRustDlgSIVA::CasillaDevengo() const
{
    for (const CCasillaDevengo& c : kCasillas) {
        if (m_sPrefijo == QLatin1String(c.szPrefijo))
            return c.nCasilla;
    }
    return -1;
}

bool CMtoBienRustDlgSIVA::InformacionCatastral()
{
    CTesalApp* pApp = CTesalApp::Actual();
    const CTesalDoc* pDeclaracion = pApp ? pApp->GetDocumentoActivo() : nullptr;
    const int nCasilla = CasillaDevengo();
    if (!pDeclaracion || nCasilla < 0)
        return false;
    // Takes the last four characters of the box, so 15/03/2021 gives 2021; a shorter text fails
    // the size test below.
    const QString sAnio = pDeclaracion->GetCasilla(nCasilla, 0).right(kLongitudAnio);
    const QString sReferencia = Edit(IDC_REFCAT)->text();
    if (sAnio.size() != kLongitudAnio || sReferencia.isEmpty())
        return false;
    if (ValidarReferenciaCatastral(sReferencia) != 1) {
        // The flag covers the time the rejection is being shown: if that leads back into this
        // method, the inner call returns false without a second message.
        if (!m_bAvisoReferencia) {
            m_bAvisoReferencia = true;
            RechazarReferencia();
            m_bAvisoReferencia = false;
        }
        return false;
    }
    if (Combo(IDC_MUNICIPIO)->currentIndex() < 0 || Combo(IDC_PROVINCIA)->currentIndex() < 0)
        return false;
    return WebService_GetInformation(sAnio, sReferencia, CodigoElegido(IDC_MUNICIPIO), CodigoProvincia(), 0);
}

bool CMtoBienRustDlgSIVA::WebService_GetInformation(const QString& sAnio, const QString& sReferencia,
                                                    const QString& sMunicipio, const QString& sProvincia,
                                                    int nEstado)
{
    if (sReferencia.isEmpty() || sMunicipio.isEmpty() || sProvincia.isEmpty())
        return false;
    CTesalApp* pApp = CTesalApp::Actual();
    if (!pApp)
        return false;
    CSoapCadastreData cliente;
    // The client receives the address of this method's own copy of nEstado, so the caller does not
    // see what is written there.
    if (!cliente.GetCadastreInformation(pApp->m_strUsuario, pApp->m_strPassword, sAnio, CONST_TIPO_R, sReferencia,
                                        sMunicipio, sProvincia, &nEstado))
        return false;
    m_datos.readCadastreData(cliente.GetRegistro());
    MostrarDatosCatastro();
    // Must follow the filling, because HabilitarCamposDatos looks at the parcela field to decide
    // whether the subparcela is enabled or cleared.
    HabilitarCamposDatos(true);
    return true;
}

bool CMtoBienRustDlgSIVA::MostrarDatosCatastro()
{
    // A code the list does not hold leaves the combo as it was.
    const auto elegir = [this](int nId, const QString& sCodigo) {
        const QString sNombre = TraducirCodigo(sCodigo.trimmed(), Codigos(nId), Descripciones(nId));
        const int nIndice = sNombre.isEmpty() ? -1 : Combo(nId)->findText(sNombre);
        if (nIndice >= 0)
            Combo(nId)->setCurrentIndex(nIndice);
    };
    PonerTexto(IDC_CODPOSTAL, m_datos.GetCampo(CAMPO_CP));
    elegir(IDC_TIPOBIEN, m_datos.GetCampo(CAMPO_TIPO));
    PonerTexto(IDC_SUPERFICIE, m_datos.GetCampo(CAMPO_SUPERFICIE));
    PonerTexto(IDC_POLIGONO, m_datos.GetCampo(CAMPO_POLIGONO));
    PonerTexto(IDC_PARAJE, m_datos.GetCampo(CAMPO_PARAJE));
    // Without a surface, the unit chosen earlier is kept.
    if (!Edit(IDC_SUPERFICIE)->text().isEmpty())
        elegir(IDC_UNIDAD, m_datos.GetCampo(CAMPO_UNIDAD));
    PonerTexto(IDC_PARCELA, m_datos.GetCampo(CAMPO_PARCELA));
    return true;
}
