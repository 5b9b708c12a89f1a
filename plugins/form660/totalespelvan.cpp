/*
 * Works out the boxes of the totals page and the chain of estate boxes that ends in 1890, taking
 * the amounts from the text of other boxes. Most steps read what an earlier one wrote, so order
 * matters: CalcularBienes, CalcularPorcentajeCatastral, CalcularPorcentajeBienes and
 * CalcularValorCalculado on the totals page; CalcularValorDeclarado, CalcularHereditarioBruto,
 * CalcularHereditarioNeto and CalcularHereditarioNetoRepartir for the estate. The annex totals
 * must have been written beforehand.
 */
#include "form660/pelvandoc.h"
#include "form660/importespelvan.h"
#include "form660/paginaspelvan.h"

#include <algorithm>

using namespace Pelvan;

// Indices come in ascending page order, which the activity count of annex 4 relies on. The list is
// empty when no page has the type.
QList<int> CPelvanDoc::PaginasTipo(const QString& sTipoPag) const
{
    QList<int> aPaginas;
    for (int n = 0; n < GetNumPaginas(); ++n)
        if (GetPagina(n).sTipoPag == sTipoPag)
            aPaginas << n;
    return aPaginas;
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
// These are the third boxes under their grids, the sum of both parts, so community property comes
// in already halved.
const stTotalAnexo kUrbanos[] = {{kPagina2A, 2415}, {kPagina2B, 2615}};
const stTotalAnexo kRusticos[] = {{kPagina3A, 2818}, {kPagina3B, 2908}};
const stTotalAnexo kAdicionables = {kPagina6, 3517};
const stTotalAnexo kExenciones = {kPagina7, 3718};
// The two debt totals and the deductible expenses.
const stTotalAnexo kDeducciones[] = {{kPagina6, 6001}, {kPagina6, 6002}, {kPagina6, 3574}};

double Importe(const CPelvanDoc& doc, const stTotalAnexo& total)
{
    return Currency2Double(doc.GetCasilla(total.nCasilla, doc.PosPag(total.sTipo)));
}

// The array is taken by reference so that N is deduced; a new table entry is added in without
// further changes.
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
    // The two subtotals are read back from their boxes, so the total rests on the amounts as
    // written there.
    const double dTotal = ImporteCasilla(CAS_BIENES_URBANOS, nPagina) + ImporteCasilla(CAS_BIENES_RUSTICOS, nPagina) +
                          Suma(*this, kOtrosBienes);
    SetCasilla(CAS_TOTAL_BIENES, nPagina, TextoImporteOVacio(dTotal));
}

void CPelvanDoc::CalcularPorcentajeCatastral(int nPagina)
{
    SetCasilla(CAS_TRES_POR_CIENTO_BIENES, nPagina, TextoImporte(ImporteCasilla(CAS_TOTAL_BIENES, nPagina) * 3 * 0.01));
    SetCasilla(CAS_TRES_POR_CIENTO_CATASTRAL, nPagina,
               TextoImporte(ImporteCasilla(CAS_VALOR_CATASTRAL, nPagina) * 3 * 0.01));
    // With assets of 200000 and a cadastral value of 50000, this is 6000 - 1500 = 4500. A
    // cadastral value above the assets would make it negative, and 0 is written instead.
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
    // For example, 200000 of assets, 4500 of household goods, 10000 added and 5000 exempt give
    // 209500.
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

// Copies the text of the larger box as it stands, without formatting it again; on a tie 1896 is
// taken. With 1500 in 1896 and 1200 in 1895, box 1894 gets the text of 1896.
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

// Needs 1893 already calculated. A gross 1000 less 600 and 500 writes a zero amount, while 1000
// less 600 and 400 leaves the box empty.
void CPelvanDoc::CalcularHereditarioNeto(int nPagina)
{
    const double dNeto = ImporteCasilla(1893, nPagina) - ImporteCasilla(1453, nPagina) - ImporteCasilla(1452, nPagina)
                         - ImporteCasilla(1780, nPagina);
    // A negative estate reads as nothing to inherit, which is not the same
    // as no estate at all.
    SetCasilla(1892, nPagina, dNeto < 0 ? TextoImporte(0) : TextoImporteOVacio(dNeto));
}

// Unlike 1892, this box gets an amount even when nothing is left to share.
void CPelvanDoc::CalcularHereditarioNetoRepartir(int nPagina)
{
    const double dRepartir = ImporteCasilla(1892, nPagina) - ImporteCasilla(1891, nPagina);
    SetCasilla(1890, nPagina, TextoImporte(std::max(0.0, dRepartir)));
}
