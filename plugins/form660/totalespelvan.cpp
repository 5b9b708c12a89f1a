#include "form660/pelvandoc.h"
#include "form660/importespelvan.h"
#include "form660/paginaspelvan.h"

#include <algorithm>

using namespace Pelvan;

namespace {

const QString kPrivativo = QStringLiteral("P");
const QString kGanancial = QStringLiteral("G");
// The ownership mark of the property annexes.
const QString kMarcado = QStringLiteral("S");

// A grid of an annex and its three total boxes: privately owned, half the
// community property, their sum.
struct stRejillaTotales
{
    const QString& sTipo;
    int nPrimera;
    int nFilas;
    int nColumnaValor;
    int aTotales[3];
};

const stRejillaTotales kRejillas2A = {kPagina2A, 2301, 4, 28, {2413, 2414, 2415}};
const stRejillaTotales kRejillas2B = {kPagina2B, 2501, 4, 28, {2613, 2614, 2615}};
const stRejillaTotales kRejillas3A = {kPagina3A, 2740, 4, 19, {2816, 2817, 2818}};
const stRejillaTotales kRejillas3B = {kPagina3B, 2830, 4, 19, {2906, 2907, 2908}};

const stRejillaTotales kRejillasAnexo5[] = {
    {kPagina5, 2913, 4, 6, {2937, 2938, 2939}}, // current-account deposits
    {kPagina5, 2940, 4, 7, {2968, 2969, 2970}}, // negotiated securities
    {kPagina5, 2971, 4, 8, {3003, 3004, 3005}}, // non-negotiated securities
    {kPagina5, 3006, 4, 6, {3030, 3031, 3032}}, // vehicles, boats and aircraft
    {kPagina5, 3033, 3, 5, {3048, 3049, 3050}}, // other goods
};
const stRejillaTotales kRejillasAnexo6[] = {
    {kPagina6, 3500, 3, 5, {3515, 3516, 3517}}, // goods added to the estate
    {kPagina6, 3518, 3, 5, {3533, 3534, 3535}}, // goods added to individual shares
    {kPagina6, 3536, 2, 5, {3546, 3547, 3548}}, // accumulated donations
    {kPagina6, 3549, 4, 4, {3565, 3566, 3567}}, // debts
};
const stRejillaTotales kRejillasAnexo7[] = {
    {kPagina7, 3700, 4, 4, {3716, 3717, 3718}}, // common exemptions
    {kPagina7, 3719, 4, 5, {3739, 3740, 3741}}, // exemptions on legacies and individual shares
    {kPagina7, 3784, 4, 5, {3804, 3805, 3806}}, // bequeathed goods and rights
};

// The deductible expenses of annex 6: every row, no ownership split.
constexpr int kGastosPrimera = 3568;
constexpr int kGastosFilas = 3;
constexpr int kGastosColumnaValor = 2;
constexpr int kCasTotalGastos = 3574;

// Annex 4: the activity's urban properties, its rustic property, and the
// activity itself.
const stRejillaTotales kRejillasAnexo4[] = {
    {kPagina4, 4521, 2, 28, {4596, 4597, 4598}},
    {kPagina4, 4577, 1, 19, {4596, 4597, 4598}},
};
constexpr int kCasNumActividad = 4500;
constexpr int kCasActividadPrivativa = 4501;
constexpr int kCasValorActividad = 4506;

// The privately owned total and half the community-property total of a
// grid.
struct stTotales
{
    double dPrivativo = 0;
    double dGanancial = 0;
};

} // namespace

double CPelvanDoc::TotalBienes(int nPrimera, int nFilas, int nColumnaValor, const QString& sTipoPag,
                               const QString& sCaracter) const
{
    const bool bInmueble = EsPaginaBienImueble(sTipoPag);
    double dTotal = 0;
    for (int n : PaginasTipo(sTipoPag)) {
        for (int j = 0; j < nFilas; ++j) {
            bool bCuenta = false;
            if (!bInmueble)
                bCuenta = GetCasilla(nPrimera + j, n) == sCaracter || GetCasilla(nPrimera + nFilas + j, n) == sCaracter;
            else if (sCaracter == kPrivativo)
                bCuenta = GetCasilla(nPrimera + j, n) == kMarcado;
            else if (sCaracter == kGanancial)
                bCuenta = GetCasilla(nPrimera + nFilas + j, n) == kMarcado;
            if (bCuenta)
                dTotal += Currency2Double(GetCasilla(nPrimera + (nColumnaValor - 1) * nFilas + j, n));
        }
    }
    return dTotal;
}

double CPelvanDoc::TotalBienes(int nPrimera, int nFilas, int nColumnaValor, const QString& sTipoPag) const
{
    double dTotal = 0;
    for (int n : PaginasTipo(sTipoPag)) {
        for (int j = 0; j < nFilas; ++j)
            dTotal += Currency2Double(GetCasilla(nPrimera + (nColumnaValor - 1) * nFilas + j, n));
    }
    return dTotal;
}

double CPelvanDoc::TotalValor(const QString& sClave, int nPrimeraClave, int nFilas, const QString& sTipoPag,
                              bool bMitadGanancial) const
{
    double dTotal = 0;
    for (int n : PaginasTipo(sTipoPag)) {
        for (int k = 0; k < nFilas; ++k) {
            if (!sClave.isEmpty() && GetCasilla(nPrimeraClave + k, n) != sClave)
                continue;
            double dImporte = Currency2Double(GetCasilla(nPrimeraClave + nFilas + k, n));
            if (bMitadGanancial && !GetCasilla(nPrimeraClave - 2 * nFilas + k, n).isEmpty())
                dImporte *= 0.5;
            dTotal += dImporte;
        }
    }
    return dTotal;
}

double CPelvanDoc::TotalValorConcepto(const QString& sClave1, const QString& sClave2, int nPrimera, int nFilas, int,
                                      int nColumnaClave1, int nColumnaValor, int nColumnaClave2,
                                      const QString& sTipoPag) const
{
    const auto casilla = [&](int nColumna, int k) { return nPrimera + (nColumna - 1) * nFilas + k; };
    double dTotal = 0;
    for (int n : PaginasTipo(sTipoPag)) {
        for (int k = 0; k < nFilas; ++k) {
            if (!sClave1.isEmpty()
                && (GetCasilla(casilla(nColumnaClave1, k), n) != sClave1
                    || GetCasilla(casilla(nColumnaClave2, k), n) != sClave2))
                continue;
            dTotal += ImporteCasilla(casilla(nColumnaValor, k), n);
        }
    }
    return dTotal;
}

namespace {

// The three totals of a property annex on one page, each box empty when its
// own value is 0.
void EscribirTotalesInmueble(CPelvanDoc& doc, const int (&aCasillas)[3], const stTotales& totales, int nPagina)
{
    doc.SetCasilla(aCasillas[0], nPagina, TextoImporteOVacio(totales.dPrivativo));
    doc.SetCasilla(aCasillas[1], nPagina, TextoImporteOVacio(totales.dGanancial));
    doc.SetCasilla(aCasillas[2], nPagina, TextoImporteOVacio(totales.dPrivativo + totales.dGanancial));
}

stTotales TotalesRejilla(const CPelvanDoc& doc, const stRejillaTotales& rejilla)
{
    stTotales totales;
    totales.dPrivativo = doc.TotalBienes(rejilla.nPrimera, rejilla.nFilas, rejilla.nColumnaValor, rejilla.sTipo, kPrivativo);
    totales.dGanancial =
        doc.TotalBienes(rejilla.nPrimera, rejilla.nFilas, rejilla.nColumnaValor, rejilla.sTipo, kGanancial) * 0.5;
    return totales;
}

// The totals of annexes 5 to 7, on the first page of the type: the sum is
// empty only when both parts are 0.
void TotalesPrimeraPagina(CPelvanDoc& doc, const stRejillaTotales& rejilla)
{
    const stTotales totales = TotalesRejilla(doc, rejilla);
    const int nPagina = doc.PosPag(rejilla.sTipo);
    doc.SetCasilla(rejilla.aTotales[0], nPagina, TextoImporteOVacio(totales.dPrivativo));
    doc.SetCasilla(rejilla.aTotales[1], nPagina, TextoImporteOVacio(totales.dGanancial));
    const bool bVacio = totales.dPrivativo == 0.0 && totales.dGanancial == 0.0;
    doc.SetCasilla(rejilla.aTotales[2], nPagina,
                   bVacio ? QString() : TextoImporte(totales.dPrivativo + totales.dGanancial));
}

void TotalesInmueble(CPelvanDoc& doc, const stRejillaTotales& rejilla, const QList<int>& aPaginas)
{
    const stTotales totales = TotalesRejilla(doc, rejilla);
    for (int n : aPaginas)
        EscribirTotalesInmueble(doc, rejilla.aTotales, totales, n);
}

} // namespace

QList<int> CPelvanDoc::PaginasTipo(const QString& sTipoPag) const
{
    QList<int> aPaginas;
    for (int n = 0; n < GetNumPaginas(); ++n)
        if (GetPagina(n).sTipoPag == sTipoPag)
            aPaginas << n;
    return aPaginas;
}

void CPelvanDoc::CalcularTotalesAnexo2A()
{
    TotalesInmueble(*this, kRejillas2A, PaginasTipo(kPagina2A));
}

void CPelvanDoc::CalcularTotalesAnexo2B()
{
    TotalesInmueble(*this, kRejillas2B, PaginasTipo(kPagina2B));
}

void CPelvanDoc::CalcularTotalesAnexo3A()
{
    TotalesInmueble(*this, kRejillas3A, PaginasTipo(kPagina3A));
}

void CPelvanDoc::CalcularTotalesAnexo3B()
{
    TotalesInmueble(*this, kRejillas3B, PaginasTipo(kPagina3B));
}

void CPelvanDoc::CalcularTotalesAnexos2_3()
{
    const stRejillaTotales* const aRejillas[] = {&kRejillas2A, &kRejillas2B, &kRejillas3A, &kRejillas3B};
    stTotales aTotales[4];
    for (int n = 0; n < 4; ++n)
        aTotales[n] = TotalesRejilla(*this, *aRejillas[n]);
    for (int nPagina = 0; nPagina < GetNumPaginas(); ++nPagina)
        for (int n = 0; n < 4; ++n)
            if (GetPagina(nPagina).sTipoPag == aRejillas[n]->sTipo)
                EscribirTotalesInmueble(*this, aRejillas[n]->aTotales, aTotales[n], nPagina);
}

void CPelvanDoc::CalcularTotalesAnexo4()
{
    stTotales totales;
    for (const stRejillaTotales& rejilla : kRejillasAnexo4) {
        const stTotales parcial = TotalesRejilla(*this, rejilla);
        totales.dPrivativo += parcial.dPrivativo;
        totales.dGanancial += parcial.dGanancial;
    }
    // Each activity heads every page it runs over: it counts on the first of
    // them.
    QString sActividad;
    for (int n : PaginasTipo(kPagina4)) {
        const QString sNumero = GetCasilla(kCasNumActividad, n);
        if (sNumero.isEmpty() || sNumero == sActividad)
            continue;
        sActividad = sNumero;
        const double dValor = Currency2Double(GetCasilla(kCasValorActividad, n));
        if (GetCasilla(kCasActividadPrivativa, n) == kMarcado)
            totales.dPrivativo += dValor;
        else
            totales.dGanancial += dValor * 0.5;
    }
    for (int n : PaginasTipo(kPagina4))
        EscribirTotalesInmueble(*this, kRejillasAnexo4[0].aTotales, totales, n);
}

void CPelvanDoc::CalcularTotalesAnexo5()
{
    for (const stRejillaTotales& rejilla : kRejillasAnexo5)
        TotalesPrimeraPagina(*this, rejilla);
}

void CPelvanDoc::CalcularTotalesAnexo6()
{
    for (const stRejillaTotales& rejilla : kRejillasAnexo6)
        TotalesPrimeraPagina(*this, rejilla);
    SetCasilla(kCasTotalGastos, PosPag(kPagina6),
               TextoImporteOVacio(TotalBienes(kGastosPrimera, kGastosFilas, kGastosColumnaValor, kPagina6)));
}

void CPelvanDoc::CalcularTotalesAnexo7()
{
    for (const stRejillaTotales& rejilla : kRejillasAnexo7)
        TotalesPrimeraPagina(*this, rejilla);
}

// ---- Totals page ---------------------------------------------------------------

namespace {

// Boxes of the totals page "8".
enum : int {
    CAS_BIENES_URBANOS = 8001,
    CAS_BIENES_RUSTICOS = 8002,
    CAS_TOTAL_BIENES = 8003,
    CAS_TRES_POR_CIENTO_BIENES = 8004,
    CAS_VALOR_CATASTRAL = 8005,
    CAS_TRES_POR_CIENTO_CATASTRAL = 8006,
    CAS_AJUAR_CALCULADO = 8007,
    CAS_AJUAR_DECLARADO = 8008,
    CAS_CAUDAL = 8009,
    CAS_DEDUCCIONES = 8010,
    CAS_CAUDAL_NETO = 8011,
};

// A total box of the first page of an annex.
struct stTotalAnexo
{
    const QString& sTipo;
    int nCasilla;
};

// What the assets add besides the urban and rural property: business
// assets, accounts, securities, vehicles and other goods.
const stTotalAnexo kOtrosBienes[] = {
    {kPagina4, 4598}, {kPagina5, 2939}, {kPagina5, 2970}, {kPagina5, 3005}, {kPagina5, 3032}, {kPagina5, 3050},
};
const stTotalAnexo kUrbanos[] = {{kPagina2A, 2415}, {kPagina2B, 2615}};
const stTotalAnexo kRusticos[] = {{kPagina3A, 2818}, {kPagina3B, 2908}};
const stTotalAnexo kAdicionables = {kPagina6, 3517};
const stTotalAnexo kExenciones = {kPagina7, 3718};
// The two debt totals and the deductible expenses.
const stTotalAnexo kDeducciones[] = {{kPagina6, 6001}, {kPagina6, 6002}, {kPagina6, kCasTotalGastos}};

double Importe(const CPelvanDoc& doc, const stTotalAnexo& total)
{
    return Currency2Double(doc.GetCasilla(total.nCasilla, doc.PosPag(total.sTipo)));
}

template<std::size_t N>
double Suma(const CPelvanDoc& doc, const stTotalAnexo (&totales)[N])
{
    double dSuma = 0;
    for (const stTotalAnexo& total : totales)
        dSuma += Importe(doc, total);
    return dSuma;
}

} // namespace

double CPelvanDoc::ImporteCasilla(int nCasilla, int nPagina) const
{
    return Currency2Double(GetCasilla(nCasilla, nPagina));
}

void CPelvanDoc::CalcularBienes(int nPagina)
{
    SetCasilla(CAS_BIENES_URBANOS, nPagina, TextoImporte(Suma(*this, kUrbanos)));
    SetCasilla(CAS_BIENES_RUSTICOS, nPagina, TextoImporte(Suma(*this, kRusticos)));
    const double dTotal = ImporteCasilla(CAS_BIENES_URBANOS, nPagina) + ImporteCasilla(CAS_BIENES_RUSTICOS, nPagina) +
                          Suma(*this, kOtrosBienes);
    SetCasilla(CAS_TOTAL_BIENES, nPagina, TextoImporteOVacio(dTotal));
}

void CPelvanDoc::CalcularPorcentajeCatastral(int nPagina)
{
    SetCasilla(CAS_TRES_POR_CIENTO_BIENES, nPagina, TextoImporte(ImporteCasilla(CAS_TOTAL_BIENES, nPagina) * 3 * 0.01));
    SetCasilla(CAS_TRES_POR_CIENTO_CATASTRAL, nPagina,
               TextoImporte(ImporteCasilla(CAS_VALOR_CATASTRAL, nPagina) * 3 * 0.01));
    const double dAjuar =
        ImporteCasilla(CAS_TRES_POR_CIENTO_BIENES, nPagina) - ImporteCasilla(CAS_TRES_POR_CIENTO_CATASTRAL, nPagina);
    SetCasilla(CAS_AJUAR_CALCULADO, nPagina, TextoImporte(std::max(0.0, dAjuar)));
}

void CPelvanDoc::CalcularPorcentajeBienes(int nPagina)
{
    // The household goods declared stand in for the 3 % rule when there are
    // any.
    const double dDeclarado = ImporteCasilla(CAS_AJUAR_DECLARADO, nPagina);
    const double dAjuar = dDeclarado > 0 ? dDeclarado : ImporteCasilla(CAS_AJUAR_CALCULADO, nPagina);
    const double dCaudal =
        ImporteCasilla(CAS_TOTAL_BIENES, nPagina) + dAjuar + Importe(*this, kAdicionables) - Importe(*this, kExenciones);
    SetCasilla(CAS_CAUDAL, nPagina, TextoImporte(std::max(0.0, dCaudal)));
}

void CPelvanDoc::CalcularValorCalculado(int nPagina)
{
    SetCasilla(CAS_DEDUCCIONES, nPagina, TextoImporte(Suma(*this, kDeducciones)));
    const double dNeto = ImporteCasilla(CAS_CAUDAL, nPagina) - ImporteCasilla(CAS_DEDUCCIONES, nPagina);
    SetCasilla(CAS_CAUDAL_NETO, nPagina, TextoImporte(std::max(0.0, dNeto)));
}

void CPelvanDoc::CalcularValorDeclarado(int nPagina)
{
    const QString s1896 = GetCasilla(1896, nPagina);
    const QString s1895 = GetCasilla(1895, nPagina);
    const double d1896 = Currency2Double(s1896);
    const double d1895 = Currency2Double(s1895);
    if (d1896 == 0.0 && d1895 == 0.0)
        SetCasilla(1894, nPagina, QString());
    else
        SetCasilla(1894, nPagina, d1896 >= d1895 ? s1896 : s1895);
}

void CPelvanDoc::CalcularHereditarioBruto(int nPagina)
{
    const double dBruto = ImporteCasilla(1900, nPagina) + ImporteCasilla(1894, nPagina) + ImporteCasilla(1589, nPagina);
    SetCasilla(1893, nPagina, TextoImporteOVacio(dBruto));
}

void CPelvanDoc::CalcularHereditarioNeto(int nPagina)
{
    const double dNeto = ImporteCasilla(1893, nPagina) - ImporteCasilla(1453, nPagina) - ImporteCasilla(1452, nPagina)
                         - ImporteCasilla(1780, nPagina);
    // A negative estate reads as nothing to inherit, which is not the same
    // as no estate at all.
    SetCasilla(1892, nPagina, dNeto < 0 ? TextoImporte(0) : TextoImporteOVacio(dNeto));
}

void CPelvanDoc::CalcularHereditarioNetoRepartir(int nPagina)
{
    const double dRepartir = ImporteCasilla(1892, nPagina) - ImporteCasilla(1891, nPagina);
    SetCasilla(1890, nPagina, TextoImporte(std::max(0.0, dRepartir)));
}
