/*
 * Lays a declaration's stored goods and debts out on the annex pages and works out the page 1
 * boxes that depend on their totals. Constant tables tie each kind's columns to box numbers, and
 * one routine reads any kind's rows and fills its places from them. CrearAnexos rebuilds the
 * annexes and hands the totals back to its caller; CargarValoresBienes and
 * CargarImporteCargasDeudas put such totals on page 1 and refresh the bases. RehacerAnexos drops
 * the totals and instead raises a flag when the goods' boxes changed, which TomarBienesPorLiquidar
 * reads and clears.
 */
#include "form651/miltradoc.h"

#include "database/cargadeudaset.h"
#include "database/colecciones/anexos.h"
#include "database/colecciones/bienesmuebles.h"
#include "database/colecciones/inmuebles.h"
#include "database/dao/daodatabase.h"
#include "database/excepciondao.h"
#include "database/inmueblesets.h"
#include "database/otrosbienessets.h"
#include "form651/constantesmiltra.h"
#include "foundation/fechasmoneda.h"

#include <QSet>
#include <QSqlQuery>
#include <memory>
#include <utility>

// The annex pages: each kind of donated goods, and the charges and debts,
// laid out from the first annex page on, so many places a page; page 1's
// totals of goods and debts.

namespace {

// How a column's value is written into its boxes.
enum class Escritura {
    Texto,
    Importe,       // money text with the column's decimals
    ImporteNoCero, // the same, nothing for 0
    Entero,
    SiNo,          // "S" / "N" in the first box, the opposite in the second
};

// One column of a kind and its boxes at each place of the page (one box, or
// two for a yes/no pair).
struct CColumnaAnexo
{
    // Read by name from the recordset that the kind's `crear` makes, so it has to be a column of
    // that set.
    QString sColumna;
    Escritura escritura;
    // Indexed by place - 1, so it needs an entry for each of the kind's places. With {{361, 363},
    // {362, 364}}, a yes at place 2 writes "S" in box 362 and "N" in box 364.
    QList<QList<int>> casillasPorPlaza;
    int nDecimales = 2;
};

// One kind of rows on the annex pages.
struct CTipoAnexo
{
    // A plain function pointer, so that kinds with different recordset classes fit one table type;
    // each call gives a new recordset that the caller owns.
    std::unique_ptr<CDaoRecordset> (*crear)(CDaoDatabase*);
    // Rows of this kind that fit on one page; the next row goes to place 1 of the following page.
    int nPlazas;
    QString sColumnaValor;
    // Rows whose column holds "S" add their value to the second total.
    QString sColumnaMarca;
    QList<CColumnaAnexo> columnas;
};

// Gives every set class the same signature, so that its address can be stored in
// CTipoAnexo::crear.
template <class TSet>
std::unique_ptr<CDaoRecordset> Crear(CDaoDatabase* pDB)
{
    return std::make_unique<TSet>(pDB);
}

// One box per place: `nPrimera` + place - 1.
QList<QList<int>> Serie(int nPrimera, int nPlazas)
{
    // Serie(365, 9) gives boxes 365 to 373, each in a list of its own.
    QList<QList<int>> casillas;
    for (int n = 0; n < nPlazas; ++n)
        casillas.append(QList<int>{nPrimera + n});
    return casillas;
}

// The PDF417 annex payload reads these boxes by number, with its own count of places per page; a
// box or place changed here has to be changed there too. The same holds for the other three kinds.
const CTipoAnexo kUrbanos = {
    &Crear<CBienUrbSet>, 2, QStringLiteral("DEVALDEC"), QString(),
    {
        {QStringLiteral("CDPROVIN"), Escritura::Texto, {{199}, {284}}},
        {QStringLiteral("CDMUNICI"), Escritura::Texto, {{147}, {286}}},
        {QStringLiteral("CDTIPBIE"), Escritura::Texto, {{255}, {256}}},
        {QStringLiteral("CDANOCTC"), Escritura::Texto, {{122}, {123}}},
        {QStringLiteral("DELOCALI"), Escritura::Texto, {{143}, {144}}},
        {QStringLiteral("DEREFCAT"), Escritura::Texto, {{217}, {218}}},
        {QStringLiteral("DEVALDEC"), Escritura::Importe, {{259}, {260}}},
        {QStringLiteral("CDTIPVIA"), Escritura::Texto, {{315}, {316}}},
        {QStringLiteral("CDNUMERO"), Escritura::Texto, {{335}, {336}}},
        {QStringLiteral("CDDUPTRP"), Escritura::Texto, {{344}, {345}}},
        {QStringLiteral("CDESCALE"), Escritura::Texto, {{342}, {343}}},
        {QStringLiteral("CDPLANTA"), Escritura::Texto, {{332}, {333}}},
        {QStringLiteral("CDPUERTA"), Escritura::Texto, {{326}, {327}}},
        {QStringLiteral("CDNUMLOC"), Escritura::Texto, {{337}, {338}}},
        {QStringLiteral("CDCODPOS"), Escritura::Texto, {{359}, {360}}},
        {QStringLiteral("CDSUPCON"), Escritura::ImporteNoCero, {{320}, {321}}},
        {QStringLiteral("CDSITUAC"), Escritura::Texto, {{323}, {324}}},
        {QStringLiteral("CDPORTRA"), Escritura::Importe, {{328}, {329}}},
        {QStringLiteral("CDARREND"), Escritura::SiNo, {{361, 363}, {362, 364}}},
        {QStringLiteral("CDVPO"), Escritura::SiNo, {{348, 350}, {349, 351}}},
        {QStringLiteral("CDDESCAL"), Escritura::SiNo, {{355, 357}, {356, 358}}},
        {QStringLiteral("CDANOCON"), Escritura::Texto, {{346}, {347}}},
        {QStringLiteral("CDPVPMAX"), Escritura::ImporteNoCero, {{409}, {410}}},
    },
};

const CTipoAnexo kRusticos = {
    &Crear<CBienRustSet>, 1, QStringLiteral("DEVALDEC"), QString(),
    {
        {QStringLiteral("CDPROVIN"), Escritura::Texto, {{285}}},
        {QStringLiteral("CDMUNICI"), Escritura::Texto, {{287}}},
        {QStringLiteral("CDREFCAT"), Escritura::Texto, {{219}}},
        {QStringLiteral("CDPOLIGO"), Escritura::Texto, {{331}}},
        {QStringLiteral("CDPARCEL"), Escritura::Texto, {{334}}},
        {QStringLiteral("CDSUBPARCEL"), Escritura::Texto, {{322}}},
        {QStringLiteral("CDPARAJE"), Escritura::Texto, {{145}}},
        {QStringLiteral("CDTIPOGAN"), Escritura::Texto, {{314}}},
        {QStringLiteral("CDTIPCUL"), Escritura::Texto, {{411}}},
        {QStringLiteral("CDOTROS"), Escritura::Texto, {{412}}},
        {QStringLiteral("CDSISTEXP"), Escritura::Texto, {{325}}},
        {QStringLiteral("CDPORCTRANS"), Escritura::Importe, {{330}}},
        {QStringLiteral("CDSUPERF"), Escritura::ImporteNoCero, {{317}}},
        {QStringLiteral("CDSUPERFCA"), Escritura::ImporteNoCero, {{318}}},
        {QStringLiteral("CDSUPERFA"), Escritura::ImporteNoCero, {{319}}, 4},
        {QStringLiteral("CDTIPOBIEN"), Escritura::Texto, {{257}}},
        {QStringLiteral("DEVALDEC"), Escritura::Importe, {{261}}},
    },
};

constexpr int kPlazasOtrosBienes = 9;
// The one kind with a mark column: CDREDUCC is written to its box and also decides whether the
// row's DEVAREAL enters the second total. Its yes/no has a single box per place, with no opposite
// box.
const CTipoAnexo kOtrosBienes = {
    &Crear<COtrosbienesSet>, kPlazasOtrosBienes, QStringLiteral("DEVAREAL"), QStringLiteral("CDREDUCC"),
    {
        {QStringLiteral("NUMPORCEN"), Escritura::Importe, Serie(365, kPlazasOtrosBienes)},
        {QStringLiteral("NUMUNID"), Escritura::Entero, Serie(387, kPlazasOtrosBienes)},
        {QStringLiteral("CDMETAL"), Escritura::Texto, Serie(501, kPlazasOtrosBienes)},
        {QStringLiteral("DESCRIPC"), Escritura::Texto, Serie(398, kPlazasOtrosBienes)},
        {QStringLiteral("DEVAREAL"), Escritura::Importe, Serie(376, kPlazasOtrosBienes)},
        {QStringLiteral("CDREDUCC"), Escritura::SiNo, Serie(621, kPlazasOtrosBienes)},
    },
};

const CTipoAnexo kCargasDeudas = {
    &Crear<CCargaDeudaSet>, 5, QStringLiteral("IMPORTE"), QString(),
    {
        {QStringLiteral("DESCRIPC"), Escritura::Texto, {{352}, {353}, {354}, {420}, {421}}},
        {QStringLiteral("IMPORTE"), Escritura::Importe, {{339}, {340}, {341}, {418}, {419}}},
    },
};

// A null or empty value reads as no, as does any text other than CONST_SI.
bool EsSi(const QVariant& valor)
{
    return valor.toString() == CONST_SI;
}

// Pages count from 0 and page 1 of the form is page 0, so this is the index of the first annex and
// also the number of pages that stay when the annexes are destroyed.
constexpr int kPrimerAnexo = 2;

// The totals of one kind.
struct CTotalesAnexo
{
    // Includes the marked rows; dMarcados is the part of it that they add up to.
    double dTotal = 0;
    double dMarcados = 0;
};

// Writes one row into place `nPlaza` of annex page `nPagina`.
void RellenarPlaza(CTesalDoc& doc, const CTipoAnexo& tipo, const CDaoRecordset& rs, int nPagina, int nPlaza)
{
    for (const CColumnaAnexo& columna : tipo.columnas) {
        const QList<int>& casillas = columna.casillasPorPlaza.at(nPlaza - 1);
        const QVariant valor = rs.GetFieldValue(columna.sColumna);
        switch (columna.escritura) {
        case Escritura::Texto:
            doc.SetCasilla(casillas.first(), nPagina, valor.toString());
            break;
        case Escritura::ImporteNoCero:
            // A null column converts to 0 as well, so the box is then left unwritten. A plain
            // Importe column would write the zero amount.
            if (valor.toDouble() == 0.0)
                break;
            [[fallthrough]];
        case Escritura::Importe:
            doc.SetCasilla(casillas.first(), nPagina, valor.toDouble(), columna.nDecimales);
            break;
        case Escritura::Entero:
            doc.SetCasilla(casillas.first(), nPagina, QString::number(valor.toInt()));
            break;
        case Escritura::SiNo: {
            const bool bSi = EsSi(valor);
            doc.SetCasilla(casillas.first(), nPagina, bSi ? CONST_SI : CONST_NO);
            // Only columns with a pair of boxes have a second one to fill.
            if (casillas.size() > 1)
                doc.SetCasilla(casillas.at(1), nPagina, bSi ? CONST_NO : CONST_SI);
            break;
        }
        }
    }
}

// Fills one kind from the first annex page on, adding pages where none is
// yet; a read that fails is shown and ends the kind with what it added up.
CTotalesAnexo RellenarTipo(CMiltraDoc& doc, CDaoDatabase* pDB, const CTipoAnexo& tipo)
{
    // Declared outside the guarded block, so that what was added before a failed read is still
    // returned.
    CTotalesAnexo totales;
    ProtegerDao([&] {
        const std::unique_ptr<CDaoRecordset> rs = tipo.crear(pDB);
        CDaoCierre cierre(*rs);
        rs->m_strFilter = QStringLiteral("[CDDECLAR] = ?");
        rs->m_lstParametros = {doc.GetCodDeclar()};
        // The row order decides each row's page and place, and so which boxes it fills.
        rs->m_strSort = QStringLiteral("[NUMORDEN] ASC");
        rs->Open(dbOpenSnapshot);
        // Every kind starts again at the first annex, sharing pages with the others; their boxes
        // do not overlap. Three urban goods and five debts take two annex pages: the urban goods
        // fill places 1 and 2 of page 2 and place 1 of page 3, and the debts all fit on page 2.
        int nPagina = kPrimerAnexo;
        int nPlaza = 1;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            if (nPlaza > tipo.nPlazas) {
                ++nPagina;
                nPlaza = 1;
            }
            // The page number grows by one at a time, so the page needed is at most the one just
            // past the end. It is added only when a row needs it: a kind without rows adds no
            // page.
            if (doc.GetNumPaginas() == nPagina)
                doc.CrearAnexo();
            RellenarPlaza(doc, tipo, *rs, nPagina, nPlaza);
            const double dValor = rs->GetFieldValue(tipo.sColumnaValor).toDouble();
            totales.dTotal += dValor;
            if (!tipo.sColumnaMarca.isEmpty() && EsSi(rs->GetFieldValue(tipo.sColumnaMarca)))
                totales.dMarcados += dValor;
            ++nPlaza;
        }
    });
    return totales;
}

} // namespace

// The totals come back through the reference parameters; page 1 is not written here. A false flag
// is destructive: it deletes that kind's stored rows before the annexes are read again.
void CMiltraDoc::CrearAnexos(bool bUrbanos, bool bRusticos, bool bOtros, bool bDeudas, double& dDeudas,
                             double& dBienes, double& dReduccion)
{
    dReduccion = 0;
    const QString sCodigo = GetCodDeclar();
    if (!bUrbanos)
        CBienUrb::BorrarRegistros(sCodigo);
    if (!bRusticos)
        CBienRust::BorrarRegistros(sCodigo);
    if (!bOtros)
        COtrosBienes::BorrarRegistros(sCodigo);
    if (!bDeudas)
        CCargaDeuda::BorrarRegistros(sCodigo);

    // What a shown annex page stored for its empty places stays, and so
    // does what is stored of the pages that come back as they were.
    const CPorDefectoPaginas aPorDefecto = GetPorDefectoDesde(kPrimerAnexo);
    // Lives until the method returns, so it spans both the destruction of the old pages and their
    // refilling.
    const CReconstruccionPaginas reconstruccion(*this);
    while (GetNumPaginas() > kPrimerAnexo)
        DestruirAnexo();

    const double dUrbanos = RellenarTipo(*this, GetDatabase(), kUrbanos).dTotal;
    const double dRusticos = RellenarTipo(*this, GetDatabase(), kRusticos).dTotal;
    const CTotalesAnexo otros = RellenarTipo(*this, GetDatabase(), kOtrosBienes);
    dReduccion = otros.dMarcados;
    // The marked total has to be in dReduccion before this point, since it is passed to the
    // calculation. dBase and dLimite serve only this call and are dropped.
    if (m_aCodReduccionAuto.contains(CONST_RED_04_651) && ReduccionCondiciones(CONST_RED_04_651)) {
        double dBase = 0, dLimite = 0;
        CalculaReduccion(CONST_RED_04_651, dBase, dReduccion, dLimite);
    }
    dDeudas = RellenarTipo(*this, GetDatabase(), kCargasDeudas).dTotal;
    dBienes = otros.dTotal + dRusticos + dUrbanos;
    // Has to come after the last kind is laid out, when the pages that receive the kept values
    // exist again.
    ReponerPorDefecto(aPorDefecto);
}

// Gives one text per stored box, such as "3/217=X" for box 217 on a page whose nCasRec is 3, so
// that two layouts can be compared as lists. The value is substituted last, so a "%1" inside it is
// not taken for a placeholder.
QStringList CMiltraDoc::CasillasBienesAnexos() const
{
    // The debts have a window of their own, which works their total out
    // when it closes.
    QSet<int> deudas;
    for (const CColumnaAnexo& columna : kCargasDeudas.columnas)
        for (const QList<int>& casillas : columna.casillasPorPlaza)
            for (int nCasilla : casillas)
                deudas.insert(nCasilla);
    QStringList aCasillas;
    for (int nPagina = kPrimerAnexo; nPagina < GetNumPaginas(); ++nPagina)
        if (const stPagina pagina = GetPagina(nPagina); pagina.pCasillas)
            for (auto it = pagina.pCasillas->cbegin(); it != pagina.pCasillas->cend(); ++it)
                if (!deudas.contains(it.key()))
                    aCasillas << QStringLiteral("%1/%2=%3").arg(pagina.nCasRec).arg(it.key()).arg(*it);
    return aCasillas;
}

void CMiltraDoc::RehacerAnexos()
{
    // Taken before the rebuild, which destroys the pages it reads.
    const QStringList aAnexos = CasillasBienesAnexos();
    double dDeudas = 0, dBienes = 0, dReduccion = 0;
    CrearAnexos(true, true, true, true, dDeudas, dBienes, dReduccion);
    // A flag already raised stays raised until it is taken, even if this rebuild changes nothing.
    // Outside edit mode a difference does not raise it.
    m_bBienesPorLiquidar = m_bBienesPorLiquidar || (EsModoEdicion() && CasillasBienesAnexos() != aAnexos);
}

bool CMiltraDoc::TomarBienesPorLiquidar()
{
    // Reading clears the flag, so a change is reported once; a caller that takes it has to act on
    // it.
    return std::exchange(m_bBienesPorLiquidar, false);
}

void CMiltraDoc::InicializarNaturalezaBien()
{
    // The three goods objects are used without a check, so they have to exist by now.
    const QString sCodigo = GetCodDeclar();
    m_nHayBienUrb = m_pBienUrb->ExisteAlgunRegistro(sCodigo) ? 1 : 0;
    m_nHayOtrosBienes = m_pOtrosBienes->ExisteAlgunRegistro(sCodigo) ? 1 : 0;
    m_nHayBienRust = m_pBienRust->ExisteAlgunRegistro(sCodigo) ? 1 : 0;
}

bool CMiltraDoc::HayDonacionMetalico()
{
    // No message: a failed read only means no cash is known of.
    try {
        QSqlQuery q =
            GetDatabase()->Consultar(QStringLiteral("SELECT COUNT(*) FROM FUBIEOTR WHERE CDDECLAR = ? AND CDMETAL = ?"),
                                     {GetCodDeclar(), CONST_SI});
        // The count is read only after the query has moved onto its row.
        return GetDatabase()->Siguiente(q) && q.value(0).toInt() > 0;
    } catch (const CDaoException&) {
        return false;
    }
}

// Neither base goes below zero. With 50000 in box 47, 8000 in box 48 and 15000 in box 309, box 50
// gets 42000 and box 52 gets 27000; with 60000 in box 48 both get 0.
void CMiltraDoc::RecalcularBaseLiquidable()
{
    const double dBase = Currency2Double(Casilla(47)) - Currency2Double(Casilla(48));
    SetCasilla(50, 0, dBase > 0 ? dBase : 0.0, 2);
    // Box 50 is read back, so it has to be written first: the reduction in box 309 is taken from
    // the floored base, not from the raw difference.
    const double dNeta = Currency2Double(Casilla(50)) - Currency2Double(Casilla(309));
    SetCasilla(52, 0, dNeta > 0 ? dNeta : 0.0, 2);
}

bool CMiltraDoc::CargarValoresBienes(double dValor)
{
    // Box 47 has to hold the new total before the bases are worked out from it; the same goes for
    // box 48 when the debts are loaded.
    SetCasilla(47, 0, dValor, 2);
    RecalcularBaseLiquidable();
    return true;
}

bool CMiltraDoc::CargarImporteCargasDeudas(double dImporte)
{
    SetCasilla(48, 0, dImporte, 2);
    RecalcularBaseLiquidable();
    return true;
}
