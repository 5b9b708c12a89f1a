#include "form660/codigopdf417pelvan.h"

#include "form660/pelvandoc.h"

#include "database/participantesdeclaracion.h"
#include "form660/paginaspelvan.h"

#include <QList>
#include <algorithm>
#include <array>

// The PDF417 sections of annex 7 (exemptions, reductions and legacies) and
// annex 9 (life insurance).

using namespace Pelvan;

namespace {

const QString kMarca7 = QStringLiteral("7");
const QString kMarca9 = QStringLiteral("9");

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

// ---- Annex 9 -------------------------------------------------------------------------

constexpr int kContratos = 4;
constexpr int kBeneficiarios = 6;

// Per contract: the policy number, which decides whether the contract is
// written; date, insurer, policy number and the two policy-type marks; the
// beneficiaries' names and their amounts.
constexpr std::array<int, kContratos> kPruebaContrato = {9002, 9022, 9042, 9062};
constexpr int kCabeceraContrato[kContratos][5] = {
    {9000, 9001, 9002, 9003, 9004},
    {9020, 9021, 9022, 9023, 9024},
    {9040, 9041, 9042, 9043, 9044},
    {9060, 9061, 9062, 9063, 9064},
};
constexpr int kNombreBeneficiario[kContratos][kBeneficiarios] = {
    {9005, 9006, 9007, 9008, 9009, 9010},
    {9025, 9026, 9027, 9028, 9029, 9030},
    {9045, 9046, 9047, 9048, 9049, 9050},
    {9065, 9066, 9067, 9068, 9069, 9070},
};
constexpr int kImporteBeneficiario[kContratos][kBeneficiarios] = {
    {9011, 9012, 9013, 9014, 9015, 9016},
    {9031, 9032, 9033, 9034, 9035, 9036},
    {9051, 9052, 9053, 9054, 9055, 9056},
    {9071, 9072, 9073, 9074, 9075, 9076},
};

// The beneficiaries' totals over the contracts: name, total amount,
// reduction.
constexpr int kNombreTotal[kBeneficiarios] = {9080, 9081, 9082, 9083, 9084, 9401};
constexpr int kImporteTotal[kBeneficiarios] = {9085, 9086, 9087, 9088, 9089, 9402};
constexpr int kReduccionTotal[kBeneficiarios] = {9090, 9091, 9092, 9093, 9094, 9403};

} // namespace

// ---- Annex 7 -------------------------------------------------------------------------

QString CCodigoPDF417Pelvan::GenerarCodigoPDF417_9(int nPagina)
{
    QString sCodigo;
    if (!AbrirSeccionPDF417(nPagina, kPagina7, kMarca7, true, sCodigo))
        return QString();
    const auto casilla
        = [&](int nCasilla) { return m_doc.EliminarCaracteresEspeciales(m_doc.GetCasilla(nCasilla, nPagina)); };

    QStringList listas;
    for (const CListaAnexo7PDF417& lista : kListasAnexo7) {
        const auto presente = [&](int i) {
            return std::any_of(lista.pruebas.begin(), lista.pruebas.end(),
                               [&](int nPrimera) { return !casilla(nPrimera + i).isEmpty(); });
        };
        const auto fila = [&](int i) {
            QStringList campos;
            for (int nPrimera : lista.columnas)
                campos << casilla(nPrimera + i);
            return campos.join(m_doc.GetSepCampo());
        };
        QStringList totales;
        for (int nCasilla : lista.totales)
            totales << casilla(nCasilla);
        listas << ListaPDF417(lista.nFilas, presente, fila) + totales.join(m_doc.GetSepCampo());
    }
    // Each list's totals end with the field separator but the last list's;
    // the reductions, which have none, leave one empty field.
    return sCodigo + listas.join(m_doc.GetSepCampo()) + m_doc.GetSepFinFin();
}

// ---- Annex 9 -------------------------------------------------------------------------

QString CCodigoPDF417Pelvan::GenerarCodigoPDF417_11(int nPagina)
{
    const std::unique_ptr<CParticipantesDeclaracion> participantes = ParticipantesPDF417();
    QString sCodigo;
    if (!AbrirSeccionPDF417(nPagina, kPagina9, kMarca9, true, sCodigo))
        return QString();
    return sCodigo + ContratosSeguroPDF417(nPagina, true, *participantes) + TotalesSeguroPDF417(nPagina, *participantes)
           + m_doc.GetSepFinFin();
}

QString CCodigoPDF417Pelvan::GenerarCodigoPDF417_11_Nuevo(int nPagina)
{
    QString sCodigo;
    if (!AbrirSeccionPDF417(nPagina, kPagina9, kMarca9, false, sCodigo))
        return QString();
    return sCodigo + Nube_Puntos_Causante_Pag_1(nPagina) + Tratar_Polizas_Beneficiarios(nPagina)
           + Tratar_Polizas_Beneficiarios_Totales(nPagina) + m_doc.GetSepFinFin();
}

QString CCodigoPDF417Pelvan::Tratar_Polizas_Beneficiarios(int nPagina)
{
    return ContratosSeguroPDF417(nPagina, false, *ParticipantesPDF417());
}

QString CCodigoPDF417Pelvan::Tratar_Polizas_Beneficiarios_Totales(int nPagina)
{
    return TotalesSeguroPDF417(nPagina, *ParticipantesPDF417());
}

QString CCodigoPDF417Pelvan::ContratosSeguroPDF417(int nPagina, bool bPrimerBeneficiario,
                                                   CParticipantesDeclaracion& participantes)
{
    const auto vacia = [&](int nCasilla) {
        return m_doc.EliminarCaracteresEspeciales(m_doc.GetCasilla(nCasilla, nPagina)).isEmpty();
    };
    const auto beneficiario = [&](int nNombre, int nImporte) {
        return PersonaPorNombrePDF417(m_doc.GetCasilla(nNombre, nPagina), participantes)
               + m_doc.EliminarCaracteresEspeciales(m_doc.GetCasilla(nImporte, nPagina));
    };

    QString sCodigo;
    for (int p = 0; p < kContratos; ++p) {
        if (vacia(kPruebaContrato[p]))
            continue;
        for (int nCasilla : kCabeceraContrato[p])
            sCodigo += CasillaPDF417(nCasilla, nPagina);
        const auto presente = [&](int j) {
            return (j == 0 && bPrimerBeneficiario) || !vacia(kNombreBeneficiario[p][j]);
        };
        const auto fila = [&](int j) { return beneficiario(kNombreBeneficiario[p][j], kImporteBeneficiario[p][j]); };
        sCodigo += ListaPDF417(kBeneficiarios, presente, fila);
    }
    return sCodigo + m_doc.GetSepCampo();
}

QString CCodigoPDF417Pelvan::TotalesSeguroPDF417(int nPagina, CParticipantesDeclaracion& participantes)
{
    const auto presente = [&](int r) {
        return !m_doc.EliminarCaracteresEspeciales(m_doc.GetCasilla(kNombreTotal[r], nPagina)).isEmpty();
    };
    const auto fila = [&](int r) {
        return PersonaPorNombrePDF417(m_doc.GetCasilla(kNombreTotal[r], nPagina), participantes)
               + CasillaPDF417(kImporteTotal[r], nPagina)
               + m_doc.EliminarCaracteresEspeciales(m_doc.GetCasilla(kReduccionTotal[r], nPagina));
    };
    return ListaPDF417(kBeneficiarios, presente, fila);
}
