#include "form660/anexo10casillas.h"
#include "form660/importespelvan.h"
#include "form660/paginaspelvan.h"
#include "form660/pelvandoc.h"

#include <algorithm>
#include <utility>

using namespace Pelvan;

namespace {

// A taxpayer slot of a page "1".
struct stSujetoPasivo
{
    int nNombre;
    int nNif;
};
const stSujetoPasivo kSujetosPasivos[] = {{88, 87}, {76, 77}, {64, 65}, {52, 53}, {40, 41}};

// The boxes of heir slot k (1 to 5) of a page "10".
struct stHeredero
{
    explicit stHeredero(int k)
        : nBase(Anexo10::CasillaBase(k))
        , nImporteBase(9100 + k)
    {
    }
    int Donaciones() const { return nBase - Anexo10::DESP_COLUMNA_37; }
    int ValorNeto() const { return nBase - Anexo10::DESP_COLUMNA_36; }
    int Exenciones() const { return nBase - Anexo10::DESP_COLUMNA_35; }
    int Legados() const { return nBase - Anexo10::DESP_COLUMNA_34; }
    int Seguros() const { return nBase - Anexo10::DESP_COLUMNA_33; }
    int Adicionables() const { return nBase - Anexo10::DESP_COLUMNA_32; }
    int ValorCuota() const { return nBase - Anexo10::DESP_CAUDAL; }
    int Porcentaje() const { return nBase - Anexo10::DESP_PORCENTAJE; }
    int Nombre() const { return nBase - Anexo10::DESP_NOMBRE; }
    int Nif() const { return nBase; }

    // The slot's NIF box.
    int nBase;
    // The amount the share percentage applies to.
    int nImporteBase;
};

// An amount of each heir from a per-heir grid of annexes 6 and 7: the box
// of the heir slot, where the grid's key column (the heir's NIF) begins,
// and its rows.
struct stImporteHeredero
{
    int (stHeredero::*pCasilla)() const;
    int nPrimeraClave;
    int nFilas;
};
// The goods added to the individual share, the accumulated donations.
const stImporteHeredero kImportesAnexo6[] = {{&stHeredero::Adicionables, 3527, 3}, {&stHeredero::Donaciones, 3542, 2}};
// The exemptions on legacies and individual shares, the bequeathed goods.
const stImporteHeredero kImportesAnexo7[] = {{&stHeredero::Exenciones, 3731, 4}, {&stHeredero::Legados, 3796, 4}};

// The annex-9 totals: a beneficiary's name and amount.
const std::pair<int, int> kSumasSeguro[] = {
    {9080, 9085}, {9081, 9086}, {9082, 9087}, {9083, 9088}, {9084, 9089}, {9401, 9402},
};

// The successions whose shares are typed by hand.
const QString kTipoTestadaOtros = QStringLiteral("006");
const QString kTipoIntestadaOtros = QStringLiteral("013");

const QString kCeroImporte = QStringLiteral("0,00");

// At most this many decimals for a share percentage derived from a share
// value, before the one more it always gets.
constexpr int kMaxDecimalesPorcentaje = 24;

// Calls alSujeto (slot, index of its page "1", index of the page "10" of the
// heir slot, heir slot) for each filled taxpayer slot, the i-th page "1"
// with the i-th page "10".
template<typename F>
void RecorrerSujetosPasivos(const CPelvanDoc& doc, F&& alSujeto)
{
    const int nPrimera10 = doc.PosPag(kPagina10);
    const int nPaginas10 = doc.NumeroPaginasTipo(kPagina10);
    for (int i = 0; i < nPaginas10; ++i)
        for (int k = 1; k <= 5; ++k) {
            const stSujetoPasivo& sujeto = kSujetosPasivos[k - 1];
            if (!doc.GetCasilla(sujeto.nNombre, i).isEmpty())
                alSujeto(sujeto, i, nPrimera10 + i, stHeredero(k));
        }
}

// Calls alHeredero (index of the page, heir slot) for the five heir slots of
// each of the pages.
template<typename F>
void RecorrerHerederos(const QList<int>& aPaginas10, F&& alHeredero)
{
    for (int n : aPaginas10)
        for (int k = 1; k <= 5; ++k)
            alHeredero(n, stHeredero(k));
}

// Writes each amount, as fTotal (the slot's NIF, the amount) sums it, into
// the heir slot of every filled taxpayer slot.
template<std::size_t N, typename F>
void ImportesHerederos(CPelvanDoc& doc, const stImporteHeredero (&aImportes)[N], F&& fTotal)
{
    RecorrerSujetosPasivos(doc, [&](const stSujetoPasivo& sujeto, int i, int n10, const stHeredero& heredero) {
        const QString sNif = doc.GetCasilla(sujeto.nNif, i);
        for (const stImporteHeredero& importe : aImportes)
            doc.SetCasilla((heredero.*importe.pCasilla)(), n10, TextoImporteOVacio(fTotal(sNif, importe)));
    });
}

// The net value of the heir: share value, added goods, insurance and
// bequeathed goods less exemptions, not below 0; empty when all five boxes
// are. The accumulated donations do not count.
void CalcularValorNeto(CPelvanDoc& doc, int nPagina, const stHeredero& heredero)
{
    bool bVacio = true;
    double dNeto = 0;
    for (const auto& [nCasilla, nSigno] : {std::pair(heredero.ValorCuota(), 1), std::pair(heredero.Adicionables(), 1),
                                           std::pair(heredero.Seguros(), 1), std::pair(heredero.Legados(), 1),
                                           std::pair(heredero.Exenciones(), -1)}) {
        const QString sTexto = doc.GetCasilla(nCasilla, nPagina);
        bVacio = bVacio && sTexto.isEmpty();
        dNeto += nSigno * Currency2Double(sTexto);
    }
    doc.SetCasilla(heredero.ValorNeto(), nPagina, bVacio ? QString() : TextoImporte(std::max(0.0, dNeto)));
}

} // namespace

void CPelvanDoc::CalcularAnexo6()
{
    ImportesHerederos(*this, kImportesAnexo6, [this](const QString& sNif, const stImporteHeredero& importe) {
        return TotalValor(sNif, importe.nPrimeraClave, importe.nFilas, kPagina6, true);
    });
}

void CPelvanDoc::CalcularAnexo7()
{
    ImportesHerederos(*this, kImportesAnexo7, [this](const QString& sNif, const stImporteHeredero& importe) {
        return TotalValor(sNif, importe.nPrimeraClave, importe.nFilas, kPagina7, true);
    });
}

void CPelvanDoc::CalcularAnexo8()
{
    const QString sCaudalNeto = GetCasilla(8011, PosPag(kPagina8));
    const int nPrimera10 = PosPag(kPagina10);
    const int nPaginas1 = NumeroPaginasTipo(kPagina1);
    for (int i = 0; i < nPaginas1; ++i)
        for (int k = 1; k <= 5; ++k)
            if (!GetCasilla(kSujetosPasivos[k - 1].nNombre, i).isEmpty())
                SetCasilla(stHeredero(k).nImporteBase, nPrimera10 + i, sCaudalNeto);
}

void CPelvanDoc::CalcularAnexo9()
{
    RecorrerSujetosPasivos(*this, [this](const stSujetoPasivo& sujeto, int i, int n10, const stHeredero& heredero) {
        SetCasilla(heredero.Seguros(), n10, TextoImporteOVacio(ObtenerSumaSeguro(GetCasilla(sujeto.nNombre, i))));
    });
}

double CPelvanDoc::ObtenerSumaSeguro(const QString& sNombre) const
{
    for (int n : PaginasTipo(kPagina9))
        for (const auto& [nNombre, nImporte] : kSumasSeguro)
            if (GetCasilla(nNombre, n) == sNombre)
                return ImporteCasilla(nImporte, n);
    return 0;
}

void CPelvanDoc::CalcularValoresNetos()
{
    RecorrerHerederos(PaginasTipo(kPagina10), [this](int n, const stHeredero& heredero) {
        const QString sPorcentaje = GetCasilla(heredero.Porcentaje(), n);
        const QString sImporteBase = GetCasilla(heredero.nImporteBase, n);
        if (!GetModImporte(GetCasilla(heredero.Nif(), n), GetCasilla(heredero.Nombre(), n)) &&
            !sPorcentaje.isEmpty() && !sImporteBase.isEmpty())
            SetCasilla(heredero.ValorCuota(), n,
                       TextoImporte(Currency2Double(sPorcentaje) * Currency2Double(sImporteBase) * 0.01));
        CalcularValorNeto(*this, n, heredero);
    });
}

void CPelvanDoc::RecalcularValorNeto()
{
    RecorrerHerederos(PaginasTipo(kPagina10), [this](int n, const stHeredero& heredero) {
        const QString sNif = GetCasilla(heredero.Nif(), n);
        if (sNif.isEmpty())
            SetCasilla(heredero.Porcentaje(), n, QString());
        const QString sValor = GetCasilla(heredero.ValorCuota(), n);
        const QString sImporteBase = GetCasilla(heredero.nImporteBase, n);
        if (GetModImporte(sNif, GetCasilla(heredero.Nombre(), n)) && !sValor.isEmpty() && !sImporteBase.isEmpty()) {
            const double dImporteBase = Currency2Double(sImporteBase);
            if (sValor == kCeroImporte && sImporteBase == kCeroImporte) {
                SetCasilla(heredero.Porcentaje(), n, kCeroImporte);
            } else if (dImporteBase != 0.0) {
                // As many decimals as the base amount has integer digits,
                // and one more: the share value comes back to the cent.
                int nDecimales = 0;
                for (double dPotencia = 1; dPotencia < dImporteBase && nDecimales < kMaxDecimalesPorcentaje;
                     dPotencia *= 10)
                    ++nDecimales;
                SetCasilla(heredero.Porcentaje(), n,
                           Double2Currency(100 * Currency2Double(sValor) / dImporteBase, nDecimales + 1, true, false));
            }
        }
        CalcularValorNeto(*this, n, heredero);
    });
}

bool CPelvanDoc::EsSucesionRepartoManual() const
{
    return EsSucesionRepartoManual(m_bSucesionTestada, m_sTipoSucesion);
}

bool CPelvanDoc::EsSucesionRepartoManual(bool bTestada, const QString& sTipo)
{
    return bTestada ? sTipo == kTipoTestadaOtros : sTipo == kTipoIntestadaOtros;
}

void CPelvanDoc::SetModImporte(const QString& sNif, const QString& sNombre, bool bModificado)
{
    for (int n = 0; n < m_aNifSujetoPasivo.size() && n < m_aImporteModificado.size(); ++n)
        if (m_aNifSujetoPasivo[n] == sNif && QuitarSep(m_aDescripcionesSujetoPasivo.value(n)) == sNombre)
            m_aImporteModificado[n] = bModificado;
}

bool CPelvanDoc::GetModImporte(const QString& sNif, const QString& sNombre) const
{
    if (!EsSucesionRepartoManual())
        return false;
    for (int n = 0; n < m_aNifSujetoPasivo.size() && n < m_aImporteModificado.size(); ++n)
        if (m_aNifSujetoPasivo[n] == sNif && QuitarSep(m_aDescripcionesSujetoPasivo.value(n)) == sNombre)
            return m_aImporteModificado[n];
    return false;
}

double CPelvanDoc::BaseLiquidableTeorica(const QString& sCaso, int nHerederos, double dCuota,
                                         const QList<double>& aSumandos, const QList<double>& aDeducciones)
{
    const bool bCasoReparto = sCaso == QLatin1String("02") || sCaso == QLatin1String("03") || sCaso == QLatin1String("04");
    double dBase = 0;
    if (bCasoReparto && nHerederos > 0) {
        // Case "04" shares two thirds of the estate among the heirs.
        dBase = sCaso == QLatin1String("04") ? 2 * dCuota / (3 * nHerederos) : dCuota / nHerederos;
        for (double dSumando : aSumandos)
            dBase += dSumando;
    }
    for (double dDeduccion : aDeducciones)
        dBase -= dDeduccion;
    return std::max(0.0, dBase);
}
