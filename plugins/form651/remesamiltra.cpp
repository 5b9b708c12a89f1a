/*
 * Adapts the records of a batch to what the boxes of the document say, and stores the values of
 * imported XML elements in their boxes. An imported element is first looked up in the table of
 * plain copies; the few that need slicing, translating or padding follow as separate cases. Their
 * order matters: the donation date has to arrive before the document date, which is compared with
 * it, and before the reduction code, whose translation map it loads.
 */
#include "form651/miltradoc.h"

#include "document/enterodoc.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"

// The review of the batch records and the import of XML elements.

namespace {

const QString kRegistroReduccion = QStringLiteral("04");
const QString kCasillaCodigoReduccion = QStringLiteral("601");
const QString kCasillaDescripcionReduccion = QStringLiteral("602");
const QString kEtiquetaFechaDocumento = QStringLiteral("FechaDocumento");
const QString kEtiquetaDescripcionReduccion = QStringLiteral("ReduccionDescripcion");

// The kinship groups in the order of their digits.
const QStringList kGrupos = {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"),
                             QStringLiteral("IV")};

// The elements stored as they come, into one box of the page given.
struct CElemento
{
    const char* sElemento;
    int nCasilla;
};
// Names must match exactly, and a name found here never reaches the special cases of
// SetCasillaXSD. Box 0 is a target like the others, not a sign for "no box".
constexpr CElemento kElementos[] = {
    {"OficinaLiquidadora", 0},
    {"DocPublico", 289},
    {"DocPrivado", 288},
    {"ApellidoNotario", 300},
    {"NombreNotario", 422},
    {"CodNotario", 416},
    {"NumProtocolo", 302},
    {"NumProtocoloBis", 417},
    {"ValorReal", 47},
    {"CargasDeudas", 48},
    {"BaseImponible", 50},
    {"Reduccion05", 309},
    {"BaseLiquidable", 52},
    {"PlenoDominio", 303},
    {"Usufructo", 304},
    {"BaseAplicacionTarifa", 415},
    {"TarifaHasta", 97},
    {"AplicacionTarifa", 87},
    {"TarifaResto", 99},
    {"PorcentajeAplicacionTarifa", 88},
    {"AplicacionTarifa09", 89},
    {"CuotaIntegra", 53},
    {"CoeficienteMultiplicador", 54},
    {"CuotaTributaria", 55},
    {"AdquisicionNudaPropiedad", 41},
    {"ConsolidacionDominio", 305},
    {"AcumulacionDonaciones", 42},
    {"ImporteAcumulacionDonaciones", 306},
    {"AnoDonacionAnterior", 307},
    {"TipoImpuesto", 424},
    {"CuotaTributariaTeorica", 59},
    {"BaseLiquidableTeorica", 56},
    {"TipoMedioEfectivo", 60},
    {"CuotaTributariaDeuda", 62},
    {"ReduccionPorExceso", 63},
    {"CuotaTributariaAjustada", 64},
    {"Deduccion", 310},
    {"Bonificacion", 311},
    {"TotalIngresar", 66},
};

constexpr int kLongitudExpediente = 6;

} // namespace

// ---- Batch records ---------------------------------------------------------------------------

bool CMiltraDoc::RevisarRegRemesa(const QString&, const QString&, const QString& sRegistro,
                                  QList<stRegRemesa>& aRegistros)
{
    for (stRegRemesa& registro : aRegistros) {
        switch (EnteroInicial(registro.sCasilla)) {
        case 0:
            registro.sTexto2 = TraducirCodigo(registro.sValor, GetCodServTerr(), GetNomServTerr());
            break;
        case 46:
            // Box 44 selects the exemption texts and wins if both are marked; with 45 alone the
            // other list is used. With neither, the text stays as it came.
            if (Marcada(44) || Marcada(45)) {
                QStringList aCodigos, aTextos;
                GetFundamentoLegal(Marcada(44), aCodigos, aTextos);
                registro.sTexto2 = TraducirCodigo(registro.sValor, aCodigos, aTextos);
            }
            break;
        case 414:
            // The group comes from the document, not from the record, and is sent as its position:
            // "III" is at index 2 and becomes "3". An unknown group leaves the value alone.
            if (const qsizetype i = kGrupos.indexOf(Casilla(414)); i >= 0)
                registro.sValor = QString::number(i + 1);
            break;
        case 35:
            // Only the record tagged as document date is emptied; others on box 35 keep theirs.
            if (registro.sXmlTag == kEtiquetaFechaDocumento && Marcada(288))
                registro.sValor.clear();
            break;
        default:
            break;
        }
    }

    if (sRegistro == kRegistroReduccion) {
        // The size is read anew at each turn because the list grows. The record inserted is a 602,
        // so the next turn passes over it and nothing is inserted twice.
        for (qsizetype i = 0; i < aRegistros.size(); ++i) {
            if (aRegistros.at(i).sCasilla != kCasillaCodigoReduccion)
                continue;
            if (i + 1 < aRegistros.size() && aRegistros.at(i + 1).sCasilla == kCasillaDescripcionReduccion)
                continue;
            aRegistros.insert(i + 1, stRegRemesa(kCasillaDescripcionReduccion, QStringLiteral("000"), QString(),
                                                 QString(), false, 1, 5, kEtiquetaDescripcionReduccion));
        }
    }
    return true;
}

// ---- XML import ------------------------------------------------------------------------------

void CMiltraDoc::SetCasillaXSD(const QString& sElemento, int nPagina, const QString& sValor)
{
    for (const CElemento& elemento : kElementos) {
        if (sElemento == QLatin1String(elemento.sElemento)) {
            SetCasilla(elemento.nCasilla, nPagina, sValor);
            return;
        }
    }
    // The slices of a short date take what the value has.
    if (sElemento == u"FechaDonacion") {
        // "25/03/2020" fills box 35 whole, then 291 with "25", 292 with "03" and 293 with "2020".
        SetCasilla(35, nPagina, sValor);
        SetCasilla(291, nPagina, sValor.left(2));
        SetCasilla(292, nPagina, sValor.mid(3, 2));
        SetCasilla(293, nPagina, sValor.right(4));
        // The empty argument makes the load depend on box 35, hence the call after it is filled.
        GetListaReducciones(QString());
    } else if (sElemento == u"FechaDocumento") {
        // Just the year is stored, and only when both dates are equal; a different date empties
        // the box.
        SetCasilla(301, nPagina, sValor == GetCasilla(35, nPagina) ? sValor.right(4) : QString());
    } else if (sElemento == u"ReduccionCodigo") {
        // The imported code is turned into its paired one, or kept as it is when the map does not
        // know it. It goes to page 0 whatever nPagina says, and an empty value leaves the box
        // untouched.
        if (!sValor.isEmpty())
            SetCasilla(601, 0, m_mapTarkoMelfo.value(sValor, sValor));
    } else if (sElemento == u"ReduccionDescripcion") {
        if (!sValor.isEmpty())
            SetCasilla(602, 0, sValor);
    } else if (sElemento == u"NumeroExpedienteDonacion") {
        QString sExpediente = sValor;
        Padding(sExpediente, kLongitudExpediente);
        SetCasilla(38, nPagina, sExpediente);
    }
}
