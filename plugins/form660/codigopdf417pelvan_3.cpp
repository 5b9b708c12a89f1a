#include "form660/codigopdf417pelvan.h"

#include "form660/pelvandoc.h"

#include "form660/paginaspelvan.h"

// The PDF417 payload of annexes 3A and 3B, the rustic properties in the
// region and elsewhere: one grid of four properties and the page's totals.

using namespace Pelvan;

namespace {

const QString kMarca3 = QStringLiteral("3");

constexpr int kBase3A = 2740;
constexpr int kBase3B = 2830;
// Column c of property r at base + 4c + r; the province is the column that
// makes a property count.
constexpr int kInmueblesPorPagina = 4;
constexpr int kColumnas = 19;
constexpr int kColumnaProvincia = 2;
// After the grid: privately owned, half the community property, their sum.
constexpr int kDesplTotales[] = {76, 77, 78};

} // namespace

QString CCodigoPDF417Pelvan::GenerarCodigoPDF417_4(int nPagina)
{
    return InmueblesRusticosPDF417(nPagina, kPagina3A, kBase3A);
}

QString CCodigoPDF417Pelvan::GenerarCodigoPDF417_5(int nPagina)
{
    return InmueblesRusticosPDF417(nPagina, kPagina3B, kBase3B);
}

QString CCodigoPDF417Pelvan::InmueblesRusticosPDF417(int nPagina, const QString& sTipoPag, int nBase)
{
    QString sCodigo;
    if (!AbrirSeccionPDF417(nPagina, sTipoPag, kMarca3, true, sCodigo))
        return QString();
    const auto casilla
        = [&](int nCasilla) { return m_doc.EliminarCaracteresEspeciales(m_doc.GetCasilla(nCasilla, nPagina)); };

    const auto presente = [&](int r) {
        return !casilla(nBase + kInmueblesPorPagina * kColumnaProvincia + r).isEmpty();
    };
    const auto fila = [&](int r) {
        QStringList aCampos;
        for (int c = 0; c < kColumnas; ++c)
            aCampos << casilla(nBase + kInmueblesPorPagina * c + r);
        return aCampos.join(m_doc.GetSepCampo());
    };
    sCodigo += ListaPDF417(kInmueblesPorPagina, presente, fila);

    QStringList totales;
    for (int nDespl : kDesplTotales)
        totales << casilla(nBase + nDespl);
    return sCodigo + totales.join(m_doc.GetSepCampo()) + m_doc.GetSepFinFin();
}
