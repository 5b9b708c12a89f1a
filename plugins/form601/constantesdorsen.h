#pragma once

#include <QString>

// The fixed texts and box numbers of form 601, shared by the document and
// its page views.
namespace Dorsen {

// Page types: a taxpayer's form and bank copy, the annex of urban or rustic
// property and the annex of mortgaged goods.
inline const QString kTipoPagina1 = QStringLiteral("1");
inline const QString kTipoPagina2 = QStringLiteral("2");
inline const QString kTipoPaginaAnexoA = QStringLiteral("A");
inline const QString kTipoPaginaAnexoB = QStringLiteral("B");

// Page 0 is the first taxpayer's form and holds the declaration's common
// boxes; page 1 is its bank copy.
enum : int { PAG_FORMULARIO = 0, PAG_BANCO = 1 };

// Kind of property of the declaration (m_TipoBien).
enum : int { BIEN_NINGUNO = -1, BIEN_URBANO = 0, BIEN_RUSTICO = 1, BIEN_HIPOTECADO = 2 };

// Declaration types of box 8754.
inline const QString kTipoSegundaCopia = QStringLiteral("2");
inline const QString kTipoPrescrita = QStringLiteral("3");
// Separator of the type and the earlier document's number in NuevosDatos.
inline const QChar kSepTipoNumero = u';';

inline const QString kLugarFirma = QStringLiteral("VARDEL a");
inline const QString kLetraNumeroAnterior = QStringLiteral("T");
inline const QString kCeroMoneda = QStringLiteral("0,00");

// Concepts of the code table.
inline const QString kConceptoBonificacion = QStringLiteral("BON");
inline const QString kConceptoBonificacionXml = QStringLiteral("XML-TR-BON");
inline const QString kObservacionTodas = QStringLiteral("***");
inline const QString kConceptoFundamentos = QStringLiteral("FEX");
inline const QString kFundamentoNoSujeto = QStringLiteral("99");

// Tariff kinds and the scale expressions.
inline const QString kTarifaPorcentaje = QStringLiteral("PORCENTAJE");
inline const QString kTarifaEscala = QStringLiteral("ESCALA");
inline const QString kExprEscalaUrbana = QStringLiteral("AU0");
inline const QString kExprEscalaRustica = QStringLiteral("AR0");
// What the first page shows in the rate box for a scale expression.
inline const QString kTextoEscala = QStringLiteral("ESCALA");
// Expressions that carry no rate: an exemption and a non-subjection.
inline const QString kExprExenta = QStringLiteral("CH1");
inline const QString kExprNoSujeta = QStringLiteral("AJ0");

// A code chosen from one of the lists against a code the rules name: the
// lists may spell it in another case.
inline bool EsCodigo(const QString& sCodigo, const QString& sNombrado)
{
    return sCodigo.compare(sNombrado, Qt::CaseInsensitive) == 0;
}
inline bool EsExpresionEscala(const QString& sExpresion)
{
    return EsCodigo(sExpresion, kExprEscalaUrbana) || EsCodigo(sExpresion, kExprEscalaRustica);
}
inline bool EsExpresionSinTipo(const QString& sExpresion)
{
    return EsCodigo(sExpresion, kExprExenta) || EsCodigo(sExpresion, kExprNoSujeta);
}

// Bonus codes with rules of their own, the expression "B09" belongs to and
// the kinds of urban property the home bonuses count.
inline const QString kBonPrestamoVivienda = QStringLiteral("B09");
inline const QString kBonViviendaHabitual = QStringLiteral("B10");
inline const QString kBonViviendaHabitual2 = QStringLiteral("B12");
inline const QString kExprPrestamoVivienda = QStringLiteral("NBA");
inline const QString kBienGaraje = QStringLiteral("PG");
inline const QString kBienTrastero = QStringLiteral("CT");

// Natures of an abbreviated expression's property.
inline const QString kNaturalezaUrbana = QStringLiteral("U");
inline const QString kNaturalezaTodas = QStringLiteral("T");
inline const QString kNaturalezaHipotecaria = QStringLiteral("P");

// Boxes of page 0 (and of every taxpayer page) read or written by name.
enum : int {
    CAS_OFICINA = 0,
    CAS_NIF_SUJETO_PASIVO = 1,
    CAS_NUM_SUJETOS_PAGINA = 15,
    CAS_NIF_TRANSMITENTE = 16,
    CAS_NUM_TRANSMITENTES = 30,
    CAS_FECHA_DEVENGO = 31,
    CAS_EXPRESION = 37,
    CAS_APELLIDOS_NOTARIO = 39,
    CAS_NOTARIO = 40,
    CAS_NUM_PROTOCOLO = 41,
    CAS_VALOR_DECLARADO = 47,
    CAS_EXENTO = 49,
    CAS_NO_SUJETO = 50,
    CAS_FUNDAMENTO = 51,
    CAS_BASE_IMPONIBLE = 52,
    CAS_PORCENTAJE_REDUCCION = 53,
    CAS_REDUCCION = 54,
    CAS_BASE_LIQUIDABLE = 55,
    CAS_TIPO = 56,
    CAS_CUOTA = 57,
    CAS_PORCENTAJE_BONIFICACION = 58,
    CAS_BONIFICACION = 59,
    CAS_A_INGRESAR = 60,
    CAS_AUXILIAR_1 = 61,
    CAS_TOTAL_INGRESAR = 62,
    CAS_NIF_PRESENTADOR = 63,
    CAS_NOMBRE_PRESENTADOR = 64,
    CAS_TELEFONO_PRESENTADOR = 76,
    CAS_AUXILIAR_2 = 79,
    CAS_OFICINA_ANTERIOR = 401,
    CAS_SEGUNDA_COPIA = 402,
    CAS_FECHA_DOCUMENTO = 852,
    CAS_TEXTO_TARIFA = 854,
    CAS_PROTOCOLO_BIS = 856,
    CAS_DIA_DEVENGO = 900,
    CAS_MES_DEVENGO = 901,
    CAS_ANIO_DEVENGO = 902,
    CAS_PRESCRITA = 908,
    CAS_ANIO_ANTERIOR = 912,
    CAS_NUMERO_ANTERIOR = 913,
    CAS_LUGAR_FIRMA = 915,
    CAS_DIA_FIRMA = 916,
    CAS_MES_FIRMA = 917,
    CAS_ANIO_FIRMA = 918,
    CAS_PARTICIPACION = 992,
    CAS_FECHA_PRESENTACION = 993,
    CAS_NOMBRE_NOTARIO = 994,
    CAS_LETRA_ANTERIOR = 995,
    CAS_CODIGO_BONIFICACION = 996,
    CAS_DESC_BONIFICACION = 998,
    CAS_TIPO_DECLARACION = 8754,
};

// Error codes of the checks.
inline const QString ERR_BASE_MENOR_VALOR = QStringLiteral("601A100003");
inline const QString ERR_BASE_PH1 = QStringLiteral("601A100023");
inline const QString ERR_BASE_PH2 = QStringLiteral("601A100024");
inline const QString ERR_BASE_PH3 = QStringLiteral("601A100025");
inline const QString ERR_TIPO = QStringLiteral("601A100031");
inline const QString ERR_PORCENTAJE_BONIFICACION = QStringLiteral("601A100032");
inline const QString ERR_CALCULOS = QStringLiteral("601A100036");
inline const QString ERR_BONIFICACION_SIN_PORCENTAJE = QStringLiteral("601A100044");
inline const QString ERR_BONIFICACION = QStringLiteral("601A100045");
inline const QString ERR_BONIFICACION_NO_PERSONA = QStringLiteral("601A100070");
inline const QString ERR_BONIFICACION_BIENES = QStringLiteral("601A100071");
inline const QString ERR_BONIFICACION_VALOR_MAXIMO = QStringLiteral("601A100072");
inline const QString ERR_BONIFICACION_NO_HABITUAL = QStringLiteral("601A100073");
// A rate or bonus percentage the liquidation needs is not in force on the
// accrual date: the tariff tables lack it.
inline const QString ERR_TARIFA_SIN_VIGENCIA = QStringLiteral("601A100074");
// A further taxpayer's own declaration would not pass its validation.
inline const QString ERR_DECLARACION_SUJETO_PASIVO = QStringLiteral("601A100075");
// A date box holds a date the calendar does not have.
inline const QString ERR_FECHA_INEXISTENTE = QStringLiteral("601A100077");
// A surcharge (box 61) or late-payment interest (box 79) on the declaration.
inline const QString ERR_RECARGO = QStringLiteral("601A100078");
inline const QString ERR_INTERESES = QStringLiteral("601A100079");
// A reduction percentage outside 0 to 100, or a reduction amount that is
// not that percentage of the base.
inline const QString ERR_PORCENTAJE_REDUCCION = QStringLiteral("601A100080");
inline const QString ERR_REDUCCION = QStringLiteral("601A100081");
// A taxed act with a base and no abbreviated expression (box 37): without
// it the rate, and so the tax, is unknown.
inline const QString ERR_SIN_EXPRESION = QStringLiteral("601A100082");
// A negative declared value (box 47) or taxable base (box 52), which the
// page cannot hold.
inline const QString ERR_IMPORTE_NEGATIVO = QStringLiteral("601A100083");

} // namespace Dorsen
