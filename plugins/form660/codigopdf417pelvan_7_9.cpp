#include "form660/pelvandoc.h"

#include "form660/paginaspelvan.h"

#include <QList>
#include <algorithm>

// The PDF417 section of annex 7 (exemptions, reductions and legacies).

using namespace Pelvan;

namespace {

const QString kMarca7 = QStringLiteral("7");

// ---- Annex 7 -------------------------------------------------------------------------

// One list of annex 7: the box of column c and row i is columnas[c] + i. A
// row is written when one of its test boxes is not empty; the totals follow
// the list's closer.
struct CListaAnexo7PDF417
{
    int nFilas;
    QList<int> columnas;
    QList<int> pruebas;
    QList<int> totales;
};

const CListaAnexo7PDF417 kListasAnexo7[] = {
    // Exemptions common to the heirs: "P", "G", concept, amount.
    {4, {3700, 3704, 3708, 3712}, {3700, 3704}, {3716, 3717, 3718}},
    // Exemptions of a legacy or a share: "P", "G", concept, NIF, amount.
    {4, {3719, 3723, 3727, 3731, 3735}, {3719, 3723}, {3739, 3740, 3741}},
    // Reductions for tax benefits: description, NIF, amount; no totals.
    {14, {3742, 3756, 3770}, {3742}, {}},
    // Goods left as legacies: "P", "G", description, NIF, value.
    {4, {3784, 3788, 3792, 3796, 3800}, {3792}, {3804, 3805, 3806}},
};

} // namespace

// ---- Annex 7 -------------------------------------------------------------------------

QString CPelvanDoc::GenerarCodigoPDF417_9(int nPagina)
{
    QString sCodigo;
    if (!AbrirSeccionPDF417(nPagina, kPagina7, kMarca7, true, sCodigo))
        return QString();
    const auto casilla = [&](int nCasilla) { return EliminarCaracteresEspeciales(GetCasilla(nCasilla, nPagina)); };

    QStringList listas;
    for (const CListaAnexo7PDF417& lista : kListasAnexo7) {
        QString sLista = m_sSepInicio;
        for (int i = 0; i < lista.nFilas; ++i) {
            const bool bEscrita = std::any_of(lista.pruebas.begin(), lista.pruebas.end(),
                                              [&](int nPrimera) { return !casilla(nPrimera + i).isEmpty(); });
            if (!bEscrita)
                continue;
            if (i > 0)
                sLista += m_sSepSubcampo;
            QStringList campos;
            for (int nPrimera : lista.columnas)
                campos << casilla(nPrimera + i);
            sLista += campos.join(m_sSepCampo);
        }
        QStringList totales;
        for (int nCasilla : lista.totales)
            totales << casilla(nCasilla);
        listas << sLista + m_sSepFin + totales.join(m_sSepCampo);
    }
    // Each list's totals end with the field separator but the last list's;
    // the reductions, which have none, leave one empty field.
    return sCodigo + listas.join(m_sSepCampo) + m_sSepFinFin;
}
