/*
 * Sums the value columns of the annex grids over the pages of a type and writes the results into
 * the total boxes under them. The CalcularTotales methods take a grid description from the tables
 * below, obtain the privately owned sum and half the community sum, and write three boxes.
 * CPelvanDoc forwards its methods of the same names to this class through m_pTotales, while this
 * class reads and writes boxes through m_doc, so the helpers that call doc.TotalBienes come back
 * to the code here. No sum is cached: after a row changes, the totals must be calculated again.
 */
#include "form660/totalesanexospelvan.h"

#include "form660/importespelvan.h"
#include "form660/paginaspelvan.h"
#include "form660/pelvandoc.h"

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
    // Held by reference, so the page-type text must outlive the table entry that names it.
    const QString& sTipo;
    int nPrimera;
    int nFilas;
    // Counted from 1, like the columns in the box formula.
    int nColumnaValor;
    int aTotales[3];
};

// The numbers of an entry can be checked against each other: the value column ends just before the
// first total box. Here column 28 of 4 rows starts at 2301 + 27 * 4 = 2409 and ends at 2412, and
// the totals begin at 2413.
const stRejillaTotales kRejillas2A = {kPagina2A, 2301, 4, 28, {2413, 2414, 2415}};
const stRejillaTotales kRejillas2B = {kPagina2B, 2501, 4, 28, {2613, 2614, 2615}};
const stRejillaTotales kRejillas3A = {kPagina3A, 2740, 4, 19, {2816, 2817, 2818}};
const stRejillaTotales kRejillas3B = {kPagina3B, 2830, 4, 19, {2906, 2907, 2908}};

// Each grid of this annex starts at the box after the previous grid's last total: 2939 is followed
// by 2940, 2970 by 2971.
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
// With 3 rows and the value in column 2, the amounts are in boxes 3571 to 3573, just before their
// total in 3574.
constexpr int kGastosFilas = 3;
constexpr int kGastosColumnaValor = 2;
constexpr int kCasTotalGastos = 3574;

// Annex 4: the activity's urban properties, its rustic property, and the
// activity itself.
const stRejillaTotales kRejillasAnexo4[] = {
    {kPagina4, 4521, 2, 28, {4596, 4597, 4598}},
    {kPagina4, 4577, 1, 19, {4596, 4597, 4598}},
};
// The number in this box tells whether a page carries on with the activity of the page before it.
constexpr int kCasNumActividad = 4500;
constexpr int kCasActividadPrivativa = 4501;
constexpr int kCasValorActividad = 4506;

// The privately owned total and half the community-property total of a
// grid.
struct stTotales
{
    double dPrivativo = 0;
    // Already halved when it is stored, so both fields can be added as they stand to give the
    // third total box.
    double dGanancial = 0;
};

} // namespace

CTotalesAnexosPelvan::CTotalesAnexosPelvan(CPelvanDoc& doc)
    : m_doc(doc)
{
}

// Returns the full amount of the matching rows; halving the community property is left to the
// caller. The type of page decides how a row shows its owner, so the same two mark columns are
// read in two ways.
double CTotalesAnexosPelvan::TotalBienes(int nPrimera, int nFilas, int nColumnaValor, const QString& sTipoPag,
                                         const QString& sCaracter) const
{
    const bool bInmueble = CPelvanDoc::EsPaginaBienImueble(sTipoPag);
    double dTotal = 0;
    for (int n : m_doc.PaginasTipo(sTipoPag)) {
        for (int j = 0; j < nFilas; ++j) {
            // Stays false on a property page when sCaracter is neither "P" nor "G", so such a call
            // returns 0.
            bool bCuenta = false;
            // Outside the property annexes the code may be in either of the first two columns. For
            // row 0 of the grid at 2913 with 4 rows, boxes 2913 and 2917 are compared, and the
            // amount comes from 2933.
            if (!bInmueble)
                bCuenta = m_doc.GetCasilla(nPrimera + j, n) == sCaracter
                          || m_doc.GetCasilla(nPrimera + nFilas + j, n) == sCaracter;
            else if (sCaracter == kPrivativo)
                bCuenta = m_doc.GetCasilla(nPrimera + j, n) == kMarcado;
            else if (sCaracter == kGanancial)
                bCuenta = m_doc.GetCasilla(nPrimera + nFilas + j, n) == kMarcado;
            if (bCuenta)
                dTotal += Currency2Double(m_doc.GetCasilla(nPrimera + (nColumnaValor - 1) * nFilas + j, n));
        }
    }
    return dTotal;
}

double CTotalesAnexosPelvan::TotalBienes(int nPrimera, int nFilas, int nColumnaValor, const QString& sTipoPag) const
{
    double dTotal = 0;
    for (int n : m_doc.PaginasTipo(sTipoPag)) {
        for (int j = 0; j < nFilas; ++j)
            dTotal += Currency2Double(m_doc.GetCasilla(nPrimera + (nColumnaValor - 1) * nFilas + j, n));
    }
    return dTotal;
}

// All positions are relative to the key column. With keys from box 3731 and 4 rows, row 0 has its
// amount in 3735 and its community mark in 3723.
double CTotalesAnexosPelvan::TotalValor(const QString& sClave, int nPrimeraClave, int nFilas, const QString& sTipoPag,
                                        bool bMitadGanancial) const
{
    double dTotal = 0;
    for (int n : m_doc.PaginasTipo(sTipoPag)) {
        for (int k = 0; k < nFilas; ++k) {
            if (!sClave.isEmpty() && m_doc.GetCasilla(nPrimeraClave + k, n) != sClave)
                continue;
            double dImporte = Currency2Double(m_doc.GetCasilla(nPrimeraClave + nFilas + k, n));
            // Whatever text is in the mark box halves the row; it is not compared with a code as
            // in TotalBienes. The box is read just when bMitadGanancial is set, so a grid without
            // that column can be summed by passing false.
            if (bMitadGanancial && !m_doc.GetCasilla(nPrimeraClave - 2 * nFilas + k, n).isEmpty())
                dImporte *= 0.5;
            dTotal += dImporte;
        }
    }
    return dTotal;
}

// Amounts are added in full, with no split by owner. When sClave1 is empty sClave2 is ignored too;
// otherwise an empty sClave2 matches just the rows whose second key box is empty.
double CTotalesAnexosPelvan::TotalValorConcepto(const QString& sClave1, const QString& sClave2, int nPrimera,
                                                int nFilas, int, int nColumnaClave1, int nColumnaValor,
                                                int nColumnaClave2, const QString& sTipoPag) const
{
    // Columns count from 1 and rows from 0: for a grid at 3549 with 4 rows, column 4 and row 2
    // give 3549 + 12 + 2 = 3563.
    const auto casilla = [&](int nColumna, int k) { return nPrimera + (nColumna - 1) * nFilas + k; };
    double dTotal = 0;
    for (int n : m_doc.PaginasTipo(sTipoPag)) {
        for (int k = 0; k < nFilas; ++k) {
            if (!sClave1.isEmpty()
                && (m_doc.GetCasilla(casilla(nColumnaClave1, k), n) != sClave1
                    || m_doc.GetCasilla(casilla(nColumnaClave2, k), n) != sClave2))
                continue;
            dTotal += m_doc.ImporteCasilla(casilla(nColumnaValor, k), n);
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

// The community sum is halved once, here. Callers must not halve dGanancial again.
stTotales TotalesRejilla(const CPelvanDoc& doc, const stRejillaTotales& rejilla)
{
    stTotales totales;
    totales.dPrivativo
        = doc.TotalBienes(rejilla.nPrimera, rejilla.nFilas, rejilla.nColumnaValor, rejilla.sTipo, kPrivativo);
    totales.dGanancial
        = doc.TotalBienes(rejilla.nPrimera, rejilla.nFilas, rejilla.nColumnaValor, rejilla.sTipo, kGanancial) * 0.5;
    return totales;
}

// The totals of annexes 5 to 7, on the first page of the type: the sum is
// empty only when both parts are 0.
void TotalesPrimeraPagina(CPelvanDoc& doc, const stRejillaTotales& rejilla)
{
    const stTotales totales = TotalesRejilla(doc, rejilla);
    // The totals page finds these boxes through PosPag as well, so the sums of all the pages have
    // to be written on this one.
    const int nPagina = doc.PosPag(rejilla.sTipo);
    doc.SetCasilla(rejilla.aTotales[0], nPagina, TextoImporteOVacio(totales.dPrivativo));
    doc.SetCasilla(rejilla.aTotales[1], nPagina, TextoImporteOVacio(totales.dGanancial));
    // Parts that cancel out, such as 100 and -100, still write a zero amount here, whereas
    // EscribirTotalesInmueble would leave the third box empty.
    const bool bVacio = totales.dPrivativo == 0.0 && totales.dGanancial == 0.0;
    doc.SetCasilla(rejilla.aTotales[2], nPagina,
                   bVacio ? QString() : TextoImporte(totales.dPrivativo + totales.dGanancial));
}

// Sums once for the whole type and repeats the same three figures on each page given, so a page
// shows the total of the annex and not a subtotal of its own rows.
void TotalesInmueble(CPelvanDoc& doc, const stRejillaTotales& rejilla, const QList<int>& aPaginas)
{
    const stTotales totales = TotalesRejilla(doc, rejilla);
    for (int n : aPaginas)
        EscribirTotalesInmueble(doc, rejilla.aTotales, totales, n);
}

} // namespace

void CTotalesAnexosPelvan::CalcularTotalesAnexo2A()
{
    TotalesInmueble(m_doc, kRejillas2A, m_doc.PaginasTipo(kPagina2A));
}

void CTotalesAnexosPelvan::CalcularTotalesAnexo2B()
{
    TotalesInmueble(m_doc, kRejillas2B, m_doc.PaginasTipo(kPagina2B));
}

void CTotalesAnexosPelvan::CalcularTotalesAnexo3A()
{
    TotalesInmueble(m_doc, kRejillas3A, m_doc.PaginasTipo(kPagina3A));
}

void CTotalesAnexosPelvan::CalcularTotalesAnexo3B()
{
    TotalesInmueble(m_doc, kRejillas3B, m_doc.PaginasTipo(kPagina3B));
}

// Gives the same boxes as the four separate methods. All the sums are taken before the first box
// is written, and entry n of aTotales belongs to entry n of aRejillas.
void CTotalesAnexosPelvan::CalcularTotalesAnexos2_3()
{
    const stRejillaTotales* const aRejillas[] = {&kRejillas2A, &kRejillas2B, &kRejillas3A, &kRejillas3B};
    stTotales aTotales[4];
    for (int n = 0; n < 4; ++n)
        aTotales[n] = TotalesRejilla(m_doc, *aRejillas[n]);
    for (int nPagina = 0; nPagina < m_doc.GetNumPaginas(); ++nPagina)
        for (int n = 0; n < 4; ++n)
            if (m_doc.GetPagina(nPagina).sTipoPag == aRejillas[n]->sTipo)
                EscribirTotalesInmueble(m_doc, aRejillas[n]->aTotales, aTotales[n], nPagina);
}

void CTotalesAnexosPelvan::CalcularTotalesAnexo4()
{
    stTotales totales;
    // Both grids name the same total boxes, 4596 to 4598, so their sums are gathered before
    // writing; writing after each grid would leave just the last one's figures.
    for (const stRejillaTotales& rejilla : kRejillasAnexo4) {
        const stTotales parcial = TotalesRejilla(m_doc, rejilla);
        totales.dPrivativo += parcial.dPrivativo;
        totales.dGanancial += parcial.dGanancial;
    }
    // Each activity heads every page it runs over: it counts on the first of
    // them.
    QString sActividad;
    // The number is compared with the last one seen, so the pages of an activity must be together.
    // Pages numbered 1, 1, 2 add two amounts, while 1, 2, 1 would add three. A page with no number
    // is passed over and does not end the activity.
    for (int n : m_doc.PaginasTipo(kPagina4)) {
        const QString sNumero = m_doc.GetCasilla(kCasNumActividad, n);
        if (sNumero.isEmpty() || sNumero == sActividad)
            continue;
        sActividad = sNumero;
        const double dValor = Currency2Double(m_doc.GetCasilla(kCasValorActividad, n));
        // An activity without the private mark is taken as community property: an amount of 1000
        // adds 500 to dGanancial.
        if (m_doc.GetCasilla(kCasActividadPrivativa, n) == kMarcado)
            totales.dPrivativo += dValor;
        else
            totales.dGanancial += dValor * 0.5;
    }
    for (int n : m_doc.PaginasTipo(kPagina4))
        EscribirTotalesInmueble(m_doc, kRejillasAnexo4[0].aTotales, totales, n);
}

void CTotalesAnexosPelvan::CalcularTotalesAnexo5()
{
    for (const stRejillaTotales& rejilla : kRejillasAnexo5)
        TotalesPrimeraPagina(m_doc, rejilla);
}

void CTotalesAnexosPelvan::CalcularTotalesAnexo6()
{
    for (const stRejillaTotales& rejilla : kRejillasAnexo6)
        TotalesPrimeraPagina(m_doc, rejilla);
    // This calls the overload without an owner, so each expense row counts in full, and the result
    // goes to a single box.
    m_doc.SetCasilla(kCasTotalGastos, m_doc.PosPag(kPagina6),
                     TextoImporteOVacio(TotalBienes(kGastosPrimera, kGastosFilas, kGastosColumnaValor, kPagina6)));
}

void CTotalesAnexosPelvan::CalcularTotalesAnexo7()
{
    for (const stRejillaTotales& rejilla : kRejillasAnexo7)
        TotalesPrimeraPagina(m_doc, rejilla);
}

// ---- The document's names for the totals ---------------------------------------------

double CPelvanDoc::TotalBienes(int nPrimera, int nFilas, int nColumnaValor, const QString& sTipoPag,
                               const QString& sCaracter) const
{
    // The forwarding methods use m_pTotales without testing it, so it must be set before the first
    // call.
    return m_pTotales->TotalBienes(nPrimera, nFilas, nColumnaValor, sTipoPag, sCaracter);
}

double CPelvanDoc::TotalBienes(int nPrimera, int nFilas, int nColumnaValor, const QString& sTipoPag) const
{
    return m_pTotales->TotalBienes(nPrimera, nFilas, nColumnaValor, sTipoPag);
}

double CPelvanDoc::TotalValor(const QString& sClave, int nPrimeraClave, int nFilas, const QString& sTipoPag,
                              bool bMitadGanancial) const
{
    return m_pTotales->TotalValor(sClave, nPrimeraClave, nFilas, sTipoPag, bMitadGanancial);
}

double CPelvanDoc::TotalValorConcepto(const QString& sClave1, const QString& sClave2, int nPrimera, int nFilas,
                                      int nNoLeido, int nColumnaClave1, int nColumnaValor, int nColumnaClave2,
                                      const QString& sTipoPag) const
{
    // nNoLeido just fills the fifth place; the method called leaves that parameter unnamed.
    return m_pTotales->TotalValorConcepto(sClave1, sClave2, nPrimera, nFilas, nNoLeido, nColumnaClave1, nColumnaValor,
                                          nColumnaClave2, sTipoPag);
}

// The annex totals have to be up to date before CalcularBienes, CalcularPorcentajeBienes and
// CalcularValorCalculado run, because those read the boxes written here instead of the rows.
void CPelvanDoc::CalcularTotalesAnexo2A()
{
    m_pTotales->CalcularTotalesAnexo2A();
}

void CPelvanDoc::CalcularTotalesAnexo2B()
{
    m_pTotales->CalcularTotalesAnexo2B();
}

void CPelvanDoc::CalcularTotalesAnexo3A()
{
    m_pTotales->CalcularTotalesAnexo3A();
}

void CPelvanDoc::CalcularTotalesAnexo3B()
{
    m_pTotales->CalcularTotalesAnexo3B();
}

void CPelvanDoc::CalcularTotalesAnexo4()
{
    m_pTotales->CalcularTotalesAnexo4();
}

void CPelvanDoc::CalcularTotalesAnexo5()
{
    m_pTotales->CalcularTotalesAnexo5();
}

void CPelvanDoc::CalcularTotalesAnexo6()
{
    m_pTotales->CalcularTotalesAnexo6();
}

void CPelvanDoc::CalcularTotalesAnexo7()
{
    m_pTotales->CalcularTotalesAnexo7();
}

void CPelvanDoc::CalcularTotalesAnexos2_3()
{
    m_pTotales->CalcularTotalesAnexos2_3();
}
