/*
 * Works out the succession type from the heirs' kinship and spreads the hereditary portions over
 * the declaration. Both entry variants first clear the calculation base of annex 10, then hand a
 * succession dialog to AplicarCasoSucesion, which calculates the portions, copies them into the
 * document and returns the type as three digits. An empty result means that no type was decided.
 */
#include "form660/paginaspelvan.h"
#include "form660/pelvandoc.h"

#include "dialogs/filing/sucesiondlg.h"
#include "foundation/fechasmoneda.h"

#include <algorithm>
#include <iterator>

using namespace Pelvan;

namespace {

// Calculation case of the successions whose heirs live abroad, and the
// succession type it stands for.
const QString kCasoNoResidentes = QStringLiteral("00");
const QString kTipoNoResidentes = QStringLiteral("000");

// The intestate cases the heirs' kinship decides by itself.
constexpr int kCasosAutomaticos[] = {0, 1, 6, 7, 8, 9};

} // namespace

QString CPelvanDoc::ActualizarCaracSucesion(bool bSoloLimpiar)
{
    return ActualizarCaracSucesion_CENSO(bSoloLimpiar);
}

QString CPelvanDoc::ActualizarCaracSucesion_CENSO(bool bSoloLimpiar)
{
    LimpiarBaseCalculosAnexo10();
    // Tested before bSoloLimpiar, so this case gives its type even when only clearing was asked.
    if (GetCasilla(CAS_CASO_CALCULO, 0) == kCasoNoResidentes)
        return kTipoNoResidentes;
    if (bSoloLimpiar)
        return QString();
    // The dialog, never shown, as the calculator of the portions.
    SucesionDlgCENSO dialogo(EsModoEdicion(), GetCodDeclar(), Str2Time(GetCasilla(CAS_FECHA_DEVENGO, 0)));
    return AplicarCasoSucesion(dialogo);
}

QString CPelvanDoc::ActualizarCaracSucesion_WEB(bool bSoloLimpiar)
{
    LimpiarBaseCalculosAnexo10();
    if (bSoloLimpiar)
        return QString();
    CSucesionDlg dialogo(EsModoEdicion(), GetCodDeclar(), Str2Time(GetCasilla(CAS_FECHA_DEVENGO, 0)));
    return AplicarCasoSucesion(dialogo);
}

QString CPelvanDoc::AplicarCasoSucesion(CHerederosSucesion& herederos)
{
    const int nCaso = herederos.ComprobarParentesco(false);
    // Cases such as 2 to 5 stop here: no portions are calculated, though annex 10's base is
    // already cleared.
    if (std::find(std::begin(kCasosAutomaticos), std::end(kCasosAutomaticos), nCaso) == std::end(kCasosAutomaticos))
        return QString();
    herederos.CalcularPorcionesHereditarias(false, nCaso);
    herederos.AplicarPorcionesHereditarias();
    m_bControlReparto = false;
    m_bEdicionImportes = false;
    RellenarPorcionesHereditarias(herederos);
    // Types count from one and cases from zero: case 6 gives "007", case 9 "010".
    return QString::asprintf("%03d", nCaso + 1);
}

void CPelvanDoc::RellenarPorcionesHereditarias(const CHerederosSucesion& herederos)
{
    // Parallel lists: one index is the same heir in all three.
    QStringList aNifs, aNombres;
    QList<double> aPorcentajes;
    for (const CHerederosSucesion::stInterviniente& heredero : herederos.m_aHerederos) {
        aNifs << heredero.strNIF;
        aNombres << QuitarSep(heredero.strNombre);
        aPorcentajes << heredero.dPorcentaje;
    }
    RellenarPorcentajes(aNifs, aNombres, aPorcentajes);
    CalcularValoresNetos();
}
