/*
 * Turns stored codes into readable text for the batch, and imported XML elements into boxes. Both
 * jobs are driven by tables: a box number selects the source of a description, and an element name
 * selects a box and a rule. RevisarRegRemesa reads the boxes and lists of the document and changes
 * the records it is given. SetCasillaXSD handles one element per call and leaves state for later
 * calls: the type of declaration decides how amounts are stored, and the bonus code decides how
 * its description is translated, so the order of the elements matters.
 */
#include "form601/dorsendoc.h"

#include "database/colecciones/inmuebles.h"
#include "document/enterodoc.h"
#include "form601/constantesdorsen.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"

#include <algorithm>

// The review of the batch records of a declaration and the import of its
// XML elements into boxes.

using namespace Dorsen;

namespace {

enum : int {
    kCasTipoBien = 42,
    kCasProvincia = 43,
    kCasMunicipio = 44,
    kCasAnioDocumento = 907,
};

// The boxes whose batch records get the description of their value, and
// where it comes from.
enum class Descripcion { Oficina, TipoBien, Provincia, Municipio, Fundamento };

// Box numbers missing from this table leave their records untouched in RevisarRegRemesa.
const std::pair<int, Descripcion> kDescripciones[] = {
    {CAS_OFICINA, Descripcion::Oficina},         {kCasTipoBien, Descripcion::TipoBien},
    {kCasProvincia, Descripcion::Provincia},     {kCasMunicipio, Descripcion::Municipio},
    {CAS_FUNDAMENTO, Descripcion::Fundamento},
};

// How an imported element reaches its box.
enum class Regla {
    Valor,
    // Also day, month and year into 900, 901, 902.
    FechaDevengo,
    // Also its year into 907.
    FechaDocumento,
    Prescrita,
    SegundaCopia,
    // Into page 0 whatever the page.
    ValorPagina0,
    Ignorada,
    // Padded with "0" to six characters.
    NumeroDocumento,
    Importe,
    // An amount that an ordinary declaration leaves empty / at zero.
    ImporteVacio,
    ImporteCero,
    CodigoBonificacion,
    DescripcionBonificacion,
};

// A row that names no rule stores the value as it comes, on the page it comes for.
struct CElemento
{
    const char* sNombre;
    int nCasilla;
    Regla regla = Regla::Valor;
};

// Names are compared whole and with their case, so "Fecha" and "FechaDevengo" do not get mixed up.
// An element without a row is dropped silently by SetCasillaXSD.
const CElemento kElementos[] = {
    {"OficinaLiquidadora", 0},
    {"Num_Sujetos", 15},
    {"Num_Transmitentes", 30},
    {"FechaDevengo", CAS_FECHA_DEVENGO, Regla::FechaDevengo},
    {"DocPublico", 33},
    {"DocJudicial", 34},
    {"DocAdministrativo", 35},
    {"ApellidoNotario", CAS_APELLIDOS_NOTARIO},
    {"NombreNotario", CAS_NOMBRE_NOTARIO},
    {"CodNotario", CAS_NOTARIO},
    {"NumProtocolo", CAS_NUM_PROTOCOLO},
    {"NumProtocoloBis", CAS_PROTOCOLO_BIS},
    {"FechaDocumento", CAS_FECHA_DOCUMENTO, Regla::FechaDocumento},
    {"ExpAbreviada", CAS_EXPRESION},
    {"Concepto", 38},
    {"ValorDeclarado", CAS_VALOR_DECLARADO},
    {"TextoDocJudAdmin", 400},
    {"Prescrita", CAS_PRESCRITA, Regla::Prescrita},
    {"SegundaCopia", CAS_SEGUNDA_COPIA, Regla::SegundaCopia},
    {"OficinaDocumento", CAS_OFICINA_ANTERIOR, Regla::ValorPagina0},
    {"Exento", CAS_EXENTO},
    {"NoSujeto", CAS_NO_SUJETO},
    {"FundamentoLegal", CAS_FUNDAMENTO},
    {"FundamentoLegalDesc", -1, Regla::Ignorada},
    {"LiquidacionComplementaria", 909},
    {"NumJustificantePrimeraLiquidacion", 910},
    {"Fecha", 911},
    {"anoDocumento", CAS_ANIO_ANTERIOR},
    {"TipoImpuesto", CAS_TIPO},
    {"NumDocumento", CAS_NUMERO_ANTERIOR, Regla::NumeroDocumento},
    {"BaseImponible", CAS_BASE_IMPONIBLE, Regla::Importe},
    {"Reduccion", CAS_PORCENTAJE_REDUCCION, Regla::ImporteVacio},
    {"ReduccImporte", CAS_REDUCCION, Regla::ImporteCero},
    {"BaseLiquidable", CAS_BASE_LIQUIDABLE, Regla::Importe},
    {"Tipo", CAS_TIPO, Regla::Importe},
    {"Cuota", CAS_CUOTA, Regla::Importe},
    {"BonificacionCodigo", CAS_CODIGO_BONIFICACION, Regla::CodigoBonificacion},
    {"BonificacionDescripcion", CAS_DESC_BONIFICACION, Regla::DescripcionBonificacion},
    {"BonificacionCuota", CAS_PORCENTAJE_BONIFICACION, Regla::Importe},
    {"BonificacionCuotaImporte", CAS_BONIFICACION, Regla::Importe},
    {"Aingresar", CAS_A_INGRESAR, Regla::Importe},
    {"Auxiliar1", CAS_AUXILIAR_1, Regla::Importe},
    {"Auxiliar2", CAS_AUXILIAR_2, Regla::Importe},
    {"TotalIngresar", CAS_TOTAL_INGRESAR, Regla::Importe},
};

// An amount above this in a prescribed declaration or a second copy was
// replaced on import.
constexpr double kImporteDespreciable = 0.0099;
constexpr int kLongitudNumeroDocumento = 6;

} // namespace

// Only the records are modified, through the reference in the loop; the result is true even when
// no record matches the table.
bool CDorsenDoc::RevisarRegRemesa(const QString&, const QString& sDeclaracion, const QString&,
                                  QList<stRegRemesa>& aRegistros)
{
    for (stRegRemesa& registro : aRegistros) {
        const int nCasilla = EnteroInicial(registro.sCasilla);
        const auto it = std::find_if(std::begin(kDescripciones), std::end(kDescripciones),
                                     [&](const auto& d) { return d.first == nCasilla; });
        if (it == std::end(kDescripciones))
            continue;
        const QString& sValor = registro.sValor;
        switch (it->second) {
        case Descripcion::Oficina:
            registro.sTexto2 = TraducirCodigo(sValor, GetCodServTerr(), GetNomServTerr());
            break;
        // The list depends on the properties stored for this declaration. Exactly one rustic
        // property selects the CLC list, whatever the number of urban ones; two rustic, or none
        // and one urban, select the list of property types. Without properties the value itself
        // serves as the text.
        case Descripcion::TipoBien: {
            const int nRusticos = m_BienesRusticos->ObtenerNumRegistros(sDeclaracion);
            const int nUrbanos = m_BienesUrbanos->ObtenerNumRegistros(sDeclaracion);
            if (nRusticos == 1)
                registro.sTexto2 = TraducirCodigo(sValor, m_CodCLC, m_DescCLC);
            else if (nRusticos + nUrbanos > 0)
                registro.sTexto2 = TraducirCodigo(sValor, m_CodTiposBien, m_DescTiposBien);
            else
                registro.sTexto2 = sValor;
            break;
        }
        case Descripcion::Provincia:
            registro.sTexto2 = TraducirCodigo(sValor, m_CodProvincias, m_DescProvincias);
            break;
        // The default municipality may arrive as its code or as its description, and either one is
        // looked up in the lists already held in the members. Any other value first needs the
        // municipalities of the province in box 43 loaded, and is then looked up in those.
        case Descripcion::Municipio:
            if (sValor != m_CodMunicipioDefecto && sValor != m_DescMunicipioDefecto) {
                IniMunicipios(Casilla(kCasProvincia), true);
                registro.sTexto2 = TraducirCodigo(sValor, GetCodMunicipios(), GetNomMunicipios());
            } else {
                registro.sTexto2 = TraducirCodigo(sValor, m_CodMunicipios, m_DescMunicipios);
            }
            break;
        // Legal grounds are translated only when the declaration is marked exempt or not subject.
        // Otherwise sTexto2 keeps what it had, though the record is still marked below.
        case Descripcion::Fundamento:
            if (Casilla(CAS_EXENTO) == CONST_SI || Casilla(CAS_NO_SUJETO) == CONST_SI) {
                QStringList aCodigos, aTextos;
                Obtener_Fundamentos(aCodigos, aTextos, kConceptoFundamentos, CodigoModelo());
                registro.sTexto2 = TraducirCodigo(sValor, aCodigos, aTextos);
            }
            break;
        }
        registro.bIndicador = true;
    }
    return true;
}

void CDorsenDoc::SetCasillaXSD(const QString& sElemento, int nPagina, const QString& sValor)
{
    const auto it = std::find_if(std::begin(kElementos), std::end(kElementos),
                                 [&](const CElemento& e) { return sElemento == QLatin1String(e.sNombre); });
    if (it == std::end(kElementos))
        return;
    const int nCasilla = it->nCasilla;
    // Read anew for each element, before its rule runs. An amount that arrives before the element
    // that makes the declaration prescribed or a second copy is therefore stored as in an ordinary
    // one.
    const QString sTipo = Casilla(CAS_TIPO_DECLARACION);
    const bool bSinImportes = sTipo == kTipoPrescrita || sTipo == kTipoSegundaCopia;
    // sOrdinaria is what an ordinary declaration stores, which for two of the rules is not the
    // imported value. The other two types ignore it: prescribed stores a zero amount and second
    // copy an empty box.
    const auto importe = [&](const QString& sOrdinaria) {
        if (!bSinImportes) {
            SetCasilla(nCasilla, nPagina, sOrdinaria);
            return;
        }
        // The imported value is tested, not the one stored, so the flag tells that a real amount
        // was lost: 0,01 sets it and 0,00 does not. Nothing here clears it, so one such element is
        // enough for the whole import.
        if (Currency2Double(sValor) > kImporteDespreciable)
            m_DiferenciaImportacion = true;
        SetCasilla(nCasilla, nPagina, sTipo == kTipoPrescrita ? kCeroMoneda : QString());
    };

    switch (it->regla) {
    case Regla::Valor:
        SetCasilla(nCasilla, nPagina, sValor);
        break;
    // The parts are cut by position, which needs two digits, a separator, two digits, a separator
    // and a four-digit year: 05/11/2023 gives 05, 11 and 2023.
    case Regla::FechaDevengo:
        SetCasilla(nCasilla, nPagina, sValor);
        SetCasilla(CAS_DIA_DEVENGO, nPagina, sValor.left(2));
        SetCasilla(CAS_MES_DEVENGO, nPagina, sValor.mid(3, 2));
        SetCasilla(CAS_ANIO_DEVENGO, nPagina, sValor.right(4));
        break;
    case Regla::FechaDocumento:
        SetCasilla(nCasilla, nPagina, sValor);
        SetCasilla(kCasAnioDocumento, nPagina, sValor.right(4));
        break;
    // Only a yes changes the type of declaration; any other value is stored in its box and leaves
    // the type alone. Box and member are set together so that they agree.
    case Regla::Prescrita:
        SetCasilla(nCasilla, nPagina, sValor);
        if (sValor == CONST_SI) {
            SetCasilla(CAS_TIPO_DECLARACION, PAG_FORMULARIO, kTipoPrescrita);
            m_sTipoDeclaracion = kTipoPrescrita;
        }
        break;
    // Unlike the prescribed mark, the value is normalised: anything but a yes, even an empty text,
    // is stored as a no.
    case Regla::SegundaCopia:
        if (sValor == CONST_SI) {
            SetCasilla(CAS_TIPO_DECLARACION, nPagina, kTipoSegundaCopia);
            m_sTipoDeclaracion = kTipoSegundaCopia;
            SetCasilla(nCasilla, PAG_FORMULARIO, CONST_SI);
        } else {
            SetCasilla(nCasilla, PAG_FORMULARIO, CONST_NO);
        }
        break;
    case Regla::ValorPagina0:
        SetCasilla(nCasilla, PAG_FORMULARIO, sValor);
        break;
    case Regla::Ignorada:
        break;
    // An empty number stays empty; padding it would produce six zeros that look like a real
    // document number.
    case Regla::NumeroDocumento: {
        QString sNumero = sValor;
        if (!sNumero.isEmpty())
            Padding(sNumero, kLongitudNumeroDocumento);
        SetCasilla(nCasilla, nPagina, sNumero);
        break;
    }
    case Regla::Importe:
        importe(sValor);
        break;
    case Regla::ImporteVacio:
        importe(QString());
        break;
    case Regla::ImporteCero:
        importe(kCeroMoneda);
        break;
    // The code of the XML is exchanged for the program's own, and kept as it came when the map has
    // no entry for it. The member is set as well because the description rule below starts from
    // it.
    case Regla::CodigoBonificacion:
        m_CodBonificacion = sValor.isEmpty() ? QString() : m_XmlBonCodigo.value(sValor);
        if (m_CodBonificacion.isEmpty())
            m_CodBonificacion = sValor;
        SetCasilla(nCasilla, PAG_FORMULARIO, m_CodBonificacion);
        break;
    // Needs the bonus code already imported. The code is mapped back to its XML form to find the
    // description the XML gives it; if that equals the imported text, the program's own
    // description replaces it. Any other text is kept as imported.
    case Regla::DescripcionBonificacion:
        m_DescBonificacion.clear();
        if (!m_CodBonificacion.isEmpty()
            && m_XmlBonDescripcion.value(m_BonCodigoXml.value(m_CodBonificacion)) == sValor)
            m_DescBonificacion = m_BonDescripcion.value(m_CodBonificacion);
        if (m_DescBonificacion.isEmpty())
            m_DescBonificacion = sValor;
        SetCasilla(nCasilla, PAG_FORMULARIO, m_DescBonificacion);
        break;
    }
}
