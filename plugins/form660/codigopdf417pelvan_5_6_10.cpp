#include "form660/codigopdf417pelvan.h"

#include "form660/pelvandoc.h"

#include "form660/paginaspelvan.h"
#include "foundation/codigos.h"

// The PDF417 sections of annexes 5 and 6, grid lists with their totals, and
// of annex 10, the heirs' net values.

using namespace Pelvan;

// A grid of an annex page: the box of row r of a column is the column's box
// for row 0 plus r.
struct CCodigoPDF417Pelvan::CListaPDF417
{
    // A column as it travels: the box, or, with a code list given, the
    // value that the list's keys map the box's text to.
    struct CColumna
    {
        int nCasilla;
        QStringList CPelvanDoc::*pClaves = nullptr;
        QStringList CPelvanDoc::*pValores = nullptr;
    };

    int nFilas;
    // The box of row 0 that decides whether a row travels.
    int nClave;
    QList<CColumna> columnas;
    QList<int> totales;
};

namespace {

const QString kMarca5 = QStringLiteral("5");
const QString kMarca6 = QStringLiteral("6");
const QString kMarca10 = QStringLiteral("10");

// ---- Annex 5 -------------------------------------------------------------------------
// Each grid: "P" and "G" marks, the percentage of ownership (the key), the
// asset's data, its declared value.

const QList<CCodigoPDF417Pelvan::CListaPDF417> kListasAnexo5 = {
    // Bank accounts: bank, account number.
    {4, 2921, {{2913}, {2917}, {2921}, {2925}, {2929}, {2933}}, {2937, 2938, 2939}},
    // Traded securities: description, quotation, number of securities.
    {4, 2948, {{2940}, {2944}, {2948}, {2952}, {2956}, {2960}, {2964}}, {2968, 2969, 2970}},
    // Non-traded securities: issuer, description, unit value, number.
    {4, 2979, {{2971}, {2975}, {2979}, {2983}, {2987}, {2991}, {2995}, {2999}}, {3003, 3004, 3005}},
    // Vehicles, boats and aircraft: date, make and model.
    {4, 3014, {{3006}, {3010}, {3014}, {3018}, {3022}, {3026}}, {3030, 3031, 3032}},
    // Other goods and rights, three rows: description.
    {3, 3039, {{3033}, {3036}, {3039}, {3042}, {3045}}, {3048, 3049, 3050}},
};

// ---- Annex 6 -------------------------------------------------------------------------

const QList<CCodigoPDF417Pelvan::CListaPDF417> kListasAnexo6 = {
    // Additions to the estate: marks, cadastral reference, description (the
    // key), value.
    {3, 3509, {{3500}, {3503}, {3506}, {3509}, {3512}}, {3515, 3516, 3517}},
    // Additions to an heir's share: marks, cadastral reference,
    // description, the heir's NIF (the key), value.
    {3, 3527, {{3518}, {3521}, {3524}, {3575}, {3527}, {3530}}, {3533, 3534, 3535}},
    // Accumulated donations: marks, description (the key), the heir's NIF,
    // value.
    {2, 3540, {{3536}, {3538}, {3540}, {3542}, {3544}}, {3546, 3547, 3548}},
    // Deductible debts: marks, the type's code, its description (the key),
    // value.
    {4,
     3557,
     {{3549},
      {3553},
      {3557, &CPelvanDoc::m_aDescripcionesDED, &CPelvanDoc::m_aCodigosDED},
      {3557},
      {3561}},
     {3565, 3566, 3567}},
    // Deductible expenses: the type's description (the key), value; one
    // total.
    {3, 3568, {{3568}, {3571}}, {3574}},
};

// ---- Annex 10 ------------------------------------------------------------------------

constexpr int kHerederosAnexo10 = 5;
// Slot k's boxes count down from 1960 - 10k; its estate amount is 9100 + k.
constexpr int kCasillaHeredero = 1960;
constexpr int kPasoHeredero = 10;
constexpr int kImporteBaseHeredero = 9100;
// Under the NIF and the name: the percentage, the share's amount, the goods
// added to it, life insurance, bequests, exemptions, the net value and the
// accumulated donations.
constexpr int kColumnasHeredero = 8;

// The boxes of heir slot k (1 to 5) in the order they travel.
QList<int> CasillasHeredero(int k)
{
    const int nNif = kCasillaHeredero - kPasoHeredero * k;
    QList<int> casillas{nNif, nNif - 1, kImporteBaseHeredero + k};
    for (int c = 1; c <= kColumnasHeredero; ++c)
        casillas << nNif - 1 - c;
    return casillas;
}

} // namespace

// ---- Annexes 5 and 6 -----------------------------------------------------------------

QString CCodigoPDF417Pelvan::GenerarCodigoPDF417_7(int nPagina)
{
    return ListasPDF417(nPagina, kPagina5, kMarca5, kListasAnexo5);
}

QString CCodigoPDF417Pelvan::GenerarCodigoPDF417_8(int nPagina)
{
    return ListasPDF417(nPagina, kPagina6, kMarca6, kListasAnexo6);
}

QString CCodigoPDF417Pelvan::ListasPDF417(int nPagina, const QString& sTipoPag, const QString& sMarca,
                                          const QList<CListaPDF417>& listas)
{
    QString sCodigo;
    if (!AbrirSeccionPDF417(nPagina, sTipoPag, sMarca, true, sCodigo))
        return QString();
    QStringList textos;
    for (const CListaPDF417& lista : listas)
        textos << ListaConTotalesPDF417(nPagina, lista);
    return sCodigo + textos.join(m_doc.GetSepCampo()) + m_doc.GetSepFinFin();
}

QString CCodigoPDF417Pelvan::ListaConTotalesPDF417(int nPagina, const CListaPDF417& lista) const
{
    const auto casilla
        = [&](int nCasilla) { return m_doc.EliminarCaracteresEspeciales(m_doc.GetCasilla(nCasilla, nPagina)); };

    const auto presente = [&](int r) { return !casilla(lista.nClave + r).isEmpty(); };
    const auto fila = [&](int r) {
        QStringList campos;
        for (const CListaPDF417::CColumna& columna : lista.columnas) {
            if (columna.pClaves)
                campos << m_doc.EliminarCaracteresEspeciales(TraducirCodigo(
                    m_doc.GetCasilla(columna.nCasilla + r, nPagina), m_doc.*columna.pClaves, m_doc.*columna.pValores));
            else
                campos << casilla(columna.nCasilla + r);
        }
        return campos.join(m_doc.GetSepCampo());
    };
    const QString sLista = ListaPDF417(lista.nFilas, presente, fila);

    QStringList totales;
    for (int nCasilla : lista.totales)
        totales << casilla(nCasilla);
    return sLista + totales.join(m_doc.GetSepCampo());
}

// ---- Annex 10 ------------------------------------------------------------------------

QString CCodigoPDF417Pelvan::GenerarCodigoPDF417_12(int nPagina)
{
    QString sCodigo;
    if (!AbrirSeccionPDF417(nPagina, kPagina10, kMarca10, false, sCodigo))
        return QString();
    sCodigo += m_doc.GetSepInicio() + m_doc.GetSepInicio();
    for (int k = 1; k <= kHerederosAnexo10; ++k) {
        if (k > 1)
            sCodigo += m_doc.GetSepSubcampo();
        for (int nCasilla : CasillasHeredero(k))
            sCodigo += CasillaPDF417(nCasilla, nPagina);
    }
    return sCodigo + m_doc.GetSepCampo() + m_doc.GetSepFin() + m_doc.GetSepCampo();
}
