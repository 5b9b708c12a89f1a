#pragma once

#include <QString>
#include <QStringList>

// The fixed texts and box numbers of form 620 and its annex 430, shared by
// the document and its page views.
namespace Cavrel {

// Page types: the form, the bank's copy and the annex-430 page.
inline const QString kTipoPagina1 = QStringLiteral("1");
inline const QString kTipoPagina2 = QStringLiteral("2");
inline const QString kTipoPaginaAnexo = QStringLiteral("A");

// Page indices; the annex page exists only in a declaration of three pages.
enum : int { PAG_FORMULARIO = 0, PAG_BANCO = 1, PAG_ANEXO = 2 };

// The place of signature a new declaration and a new annex start with.
inline const QString kLugarFirma = QStringLiteral("VARDEL");
inline const QString kLugarFirmaFormulario = QStringLiteral("VARDEL a");

// Concept of the means of transport in the code table, and the filter of
// those the first page offers.
inline const QString kConceptoTransporte = QStringLiteral("VEH");
// Legal grounds of exemption and non-subjection of the form.
inline const QString kConceptoFundamentos = QStringLiteral("FEX");
inline const QString kFiltroFundamentos = QStringLiteral("620");

// Registration marks of box 7: a national and a foreign vehicle.
inline const QString kMatriculaNacional = QStringLiteral("ES");
inline const QString kMatriculaExtranjera = QStringLiteral("XX");

// Rate kinds of box 6 (the declaration's tag).
inline const QString kGravamenGeneral = QStringLiteral("1");
inline const QString kGravamenReducido = QStringLiteral("2");
// The tariff of each rate kind; none for any other kind.
inline QString TarifaGravamen(const QString& sTipo)
{
    if (sTipo == kGravamenGeneral || sTipo.isEmpty())
        return QStringLiteral("TIP");
    if (sTipo == kGravamenReducido)
        return QStringLiteral("TIR");
    return QString();
}

// General kinds of the means of transport (GetTipoGeneralTransporte).
enum : int { TRANSPORTE_NINGUNO = 0, TRANSPORTE_VEHICULO = 1, TRANSPORTE_BARCO = 2, TRANSPORTE_AERONAVE = 3 };

// Groups of the type letters of box 53. A letter is the means of transport
// list's own code, which may spell it in another case than the rules do:
// letters are tested with EsTipo.
inline const QStringList kTiposCatalogo = {QStringLiteral("A"), QStringLiteral("B")};
inline const QStringList kTiposCilindrada = {QStringLiteral("C"), QStringLiteral("D")};
inline const QStringList kTiposVehiculo = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                           QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")};
inline const QStringList kTiposBarco = {QStringLiteral("G"), QStringLiteral("H")};
inline const QString kTipoAeronave = QStringLiteral("J");
// The only type whose base takes the engine factor.
inline const QString kTipoConMotor = QStringLiteral("D");
inline bool EsTipo(const QString& sTipo, const QStringList& tipos)
{
    return tipos.contains(sTipo, Qt::CaseInsensitive);
}
inline bool EsTipo(const QString& sTipo, const QString& sNombrado)
{
    return sTipo.compare(sNombrado, Qt::CaseInsensitive) == 0;
}

// Fuel letters of a boat's engine.
inline const QString kCombustibleGasolina = QStringLiteral("G");
inline const QString kCombustibleDiesel = QStringLiteral("D");

// Boxes of page 0 that the document reads or writes by name.
enum : int {
    CAS_OFICINA = 0,
    // The office's territorial code.
    CAS_COD_TERRITORIAL = 1,
    CAS_DIA_DEVENGO = 2,
    CAS_MES_DEVENGO = 3,
    CAS_ANIO_DEVENGO = 4,
    CAS_FECHA_DEVENGO = 5,
    CAS_TIPO_GRAVAMEN = 6,
    CAS_MATRICULA_ORIGEN = 7,
    CAS_NIF_SUJETO_PASIVO = 10,
    CAS_PROVINCIA_SUJETO_PASIVO = 21,
    CAS_MUNICIPIO_SUJETO_PASIVO = 22,
    CAS_PORCENTAJE_TRANSMISION = 24,
    CAS_NIF_TRANSMITENTE = 30,
    CAS_ES_VEHICULO = 50,
    CAS_ES_BARCO = 51,
    CAS_ES_AERONAVE = 52,
    CAS_TIPO_TRANSPORTE = 53,
    CAS_MARCA_VEHICULO = 54,
    CAS_MODELO_VEHICULO = 55,
    CAS_POTENCIA_VEHICULO = 56,
    CAS_GASOLINA_VEHICULO = 57,
    CAS_DIESEL_VEHICULO = 58,
    CAS_CILINDRADA = 59,
    CAS_FABRICANTE_BARCO = 61,
    CAS_MODELO_BARCO = 62,
    CAS_ESLORA_BARCO = 63,
    CAS_MANGA_BARCO = 64,
    CAS_CASCO_BARCO = 65,
    CAS_GASOLINA_BARCO = 66,
    CAS_DIESEL_BARCO = 67,
    CAS_POTENCIA_BARCO = 68,
    CAS_MARCA_AERONAVE = 70,
    CAS_MODELO_AERONAVE = 71,
    CAS_NUM_MATRICULA = 80,
    CAS_FECHA_MATRICULACION = 81,
    CAS_ANIO_FABRICACION = 82,
    CAS_EXENTO = 90,
    CAS_NO_SUJETO = 91,
    CAS_FUNDAMENTO = 92,
    CAS_VALOR_PRIMER_ANIO = 93,
    CAS_PORCENTAJE_ANTIGUEDAD = 94,
    CAS_BASE_IMPONIBLE = 95,
    CAS_TIPO_IMPOSITIVO = 96,
    CAS_CUOTA_TRIBUTARIA = 97,
    CAS_NIF_PRESENTADOR = 100,
    CAS_NOMBRE_PRESENTADOR = 101,
    CAS_TELEFONO_PRESENTADOR = 102,
    CAS_LUGAR_FIRMA = 110,
    CAS_DIA_FIRMA = 111,
    CAS_MES_FIRMA = 112,
    CAS_ANIO_FIRMA = 113,
    CAS_FECHA_PRESENTACION = 114,
};

// The first box of the annex-430 page: every box from it on lies there.
constexpr int kPrimeraCasillaAnexo = 500;

// Boxes of the annex-430 page (page index 2).
enum : int {
    CAS430_NOMBRE_SUJETO_PASIVO = 500,
    CAS430_NIF_SUJETO_PASIVO = 501,
    CAS430_NIF_SEGUNDO = 503,
    CAS430_MUNICIPIO_SUJETO_PASIVO = 504,
    CAS430_PROVINCIA_SUJETO_PASIVO = 505,
    CAS430_PROVINCIA_SUJETO_PASIVO_REMESA = 512,
    CAS430_MUNICIPIO_SUJETO_PASIVO_REMESA = 513,
    CAS430_NIF_TRANSMITENTE = 520,
    CAS430_NOMBRE_TRANSMITENTE = 521,
    CAS430_PROVINCIA_TRANSMITENTE = 522,
    CAS430_MUNICIPIO_TRANSMITENTE = 523,
    CAS430_TIPO_TRANSPORTE = 530,
    CAS430_MARCA = 531,
    CAS430_MODELO = 532,
    CAS430_CANTIDAD = 534,
    CAS430_PORCENTAJE_TRANSMISION = 535,
    CAS430_LUGAR_FIRMA_VENDEDOR = 540,
    CAS430_DIA_FIRMA_VENDEDOR = 541,
    CAS430_MES_FIRMA_VENDEDOR = 542,
    CAS430_ANIO_FIRMA_VENDEDOR = 543,
    CAS430_PRIMERA_MARCA = 550,
    CAS430_SEGUNDA_MARCA = 551,
    CAS430_LUGAR_FIRMA_COMPRADOR = 552,
    CAS430_DIA_FIRMA_COMPRADOR = 553,
    CAS430_MES_FIRMA_COMPRADOR = 554,
    CAS430_ANIO_FIRMA_COMPRADOR = 555,
};

} // namespace Cavrel
