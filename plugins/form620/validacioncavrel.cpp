/*
 * Checks a declaration's boxes and, where they disagree with the database tables, clears or
 * rewrites them. Validar drives it all: it first appends findings on mandatory boxes, documents,
 * dates, amounts and missing rates or valuations, then hands over to RevisarDeclaracion for the
 * comparison with the tables. The checks share the document's boxes and the list aErrores, so a
 * later check reads what an earlier one left in a box and the order of calls in RevisarConTablas
 * matters. A declaration outside edit mode goes through the same checks, but its box writes are
 * undone afterwards and only the findings remain.
 */
#include "form620/cavreldoc.h"

#include "database/participantesdeclaracion.h"
#include "form620/constantescavrel.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/textos.h"

#include <QDate>
#include <algorithm>
#include <cmath>

// The validation of form 620: the driver, the mandatory boxes, the dates,
// the amounts the page cannot hold, and the checks and recomputations of
// the declaration's data against the tables.

using namespace Cavrel;

namespace {

// Types whose base is cleared when it falls below the computed one; ValidarBaseImponible gives the
// other types a finding and leaves their base as typed.
const QStringList kTiposVehiculoConBase = {"A", "B", "C", "D"};
// The types the age scale values; the others are not depreciated.
const QStringList kTiposConAntiguedad = {"A", "B", "C", "D", "G", "H"};

// Rate kind that turns box 6's years outside 2008 and 2009 into one code.
const QString kTagVigenciaPropia = QStringLiteral("2");
const QString kVarianteVigencia = QStringLiteral("620A3");
// These four years are compared and assigned as text. That gives the numeric order as long as the
// years have four digits, so 2007 sorts before 2008 and 2010 after 2009.
const QString kAnioDesdeVigencia = QStringLiteral("2008");
const QString kAnioHastaVigencia = QStringLiteral("2009");
const QString kAnioAntesVigencia = QStringLiteral("1900");
const QString kAnioTrasVigencia = QStringLiteral("2200");

// Compared with the box as text, so a box holding "100" differs from it and is rewritten with a
// finding.
const QString kPorcentajeEntero = QStringLiteral("100,00");
constexpr int kLargoAnioFabricacion = 4;
// Days allowed on either side of the present moment by the text overload of ValidarFecha.
constexpr qint64 kDiasCercania = 38;

// The finding of a missing rate; the text takes the tariff (%1) and the
// accrual date (%2).
const QString kErrorSinTipoGravamen = QStringLiteral("620A300010");
// A boat's, and a vehicle's value when new or percentage by age, that the
// valuation tables lack: what they lack (%1) and the accrual date (%2).
const QString kErrorSinValoracionBarco = QStringLiteral("620A300011");
const QString kErrorSinValoracion = QStringLiteral("620A300014");
// A date box holding what is no date: the box (%1) and its text (%2).
const QString kErrorFechaIlegible = QStringLiteral("620A100025");
// An amount the page's edit cannot hold: the box (%1), the amount (%2) and
// the digits the edit takes (%3).
const QString kErrorCifrasImporte = QStringLiteral("620A300012");
// A seller's share above the whole, or below nothing.
const QString kErrorPorcentajeTransmision = QStringLiteral("620A300013");
// The office corrected to the taxpayer's municipality's; a municipality
// the table gives no office, which leaves the office unchecked (%1: the
// municipality code).
const QString kErrorOficinaDeOtroMunicipio = QStringLiteral("620A200051");
const QString kAvisoMunicipioSinOficina = QStringLiteral("620A200054");

// Amounts as their money text: two decimals, thousands marks, rounded.
QString Importe(double dValor)
{
    // The table checks compare this text with the box character for character. An equal amount
    // written in another format therefore counts as a difference, and changing the format here
    // changes which boxes are found wrong.
    return Double2Currency(dValor, 2, true, false);
}

// Gives 0 for text that is no date. Callers that must not compare against year 0 have to rule out
// such text first.
int AnioDe(const QString& sFecha)
{
    const QDateTime fecha = Str2Time(sFecha);
    return fecha.isValid() ? fecha.date().year() : 0;
}

// ---- Mandatory boxes ------------------------------------------------------------------

// When a rule applies.
enum class Cuando {
    Siempre,
    NingunMedio,           // 50, 51 and 52 all "N"
    Vehiculo,              // 50 "S"
    VehiculoCatalogo,      // and type "A" or "B"
    VehiculoSinCatalogo,   // and any other type
    VehiculoCilindrada,    // and type "C" or "D"
    Barco,                 // 51 "S", 50 not
    BarcoMotorSinPotencia, // and an engine ticked with no power
    Aeronave,              // 52 "S", 50 and 51 not
    MatriculaExigida,      // not a vehicle, or one registered here
    ExentoONoSujeto,
    BaseCero,
    Anexo,
    AnexoSinMarca, // neither 550 nor 551 "S"
};

// Required: the box must hold a value; otherwise the finding is added
// whenever the rule applies.
enum class Regla { Obligatoria, Hallazgo };

// One row of the mandatory table. A box may have several rows, each with its own code and
// condition: the make and model of a vehicle carry one code for catalogue types and another for
// the rest.
struct CReglaObligatoria
{
    int nCasilla;
    int nPagina;
    const char* sCodigo;
    Cuando cuando;
    // Rows that name no kind of rule are plain required boxes; only the rows that test a
    // combination of values say Hallazgo.
    Regla regla = Regla::Obligatoria;
};

// Rows are read from top to bottom, so their order is the order of the findings. The two signature
// places of the annex share a code and are told apart only by the box number stored in the
// finding.
const CReglaObligatoria kReglasObligatorias[] = {
    {CAS_FECHA_DEVENGO, PAG_FORMULARIO, "620A100001", Cuando::Siempre},
    {CAS_NIF_SUJETO_PASIVO, PAG_FORMULARIO, "620A100012", Cuando::Siempre},
    {CAS_NIF_TRANSMITENTE, PAG_FORMULARIO, "620A100013", Cuando::Siempre},
    {CAS_ES_VEHICULO, PAG_FORMULARIO, "620A200025", Cuando::NingunMedio, Regla::Hallazgo},
    {CAS_TIPO_TRANSPORTE, PAG_FORMULARIO, "620A100002", Cuando::Vehiculo},
    {CAS_MARCA_VEHICULO, PAG_FORMULARIO, "620A100005", Cuando::VehiculoCatalogo},
    {CAS_MODELO_VEHICULO, PAG_FORMULARIO, "620A100006", Cuando::VehiculoCatalogo},
    {CAS_MARCA_VEHICULO, PAG_FORMULARIO, "620A100022", Cuando::VehiculoSinCatalogo},
    {CAS_MODELO_VEHICULO, PAG_FORMULARIO, "620A100023", Cuando::VehiculoSinCatalogo},
    {CAS_CILINDRADA, PAG_FORMULARIO, "620A100011", Cuando::VehiculoCilindrada},
    {CAS_FABRICANTE_BARCO, PAG_FORMULARIO, "620A200026", Cuando::Barco},
    {CAS_MODELO_BARCO, PAG_FORMULARIO, "620A200027", Cuando::Barco},
    {CAS_POTENCIA_BARCO, PAG_FORMULARIO, "620A200028", Cuando::BarcoMotorSinPotencia, Regla::Hallazgo},
    {CAS_MARCA_AERONAVE, PAG_FORMULARIO, "620A200029", Cuando::Aeronave},
    {CAS_MODELO_AERONAVE, PAG_FORMULARIO, "620A200030", Cuando::Aeronave},
    {CAS_FECHA_MATRICULACION, PAG_FORMULARIO, "620A100004", Cuando::Siempre},
    {CAS_NUM_MATRICULA, PAG_FORMULARIO, "620A100003", Cuando::MatriculaExigida},
    {CAS_FUNDAMENTO, PAG_FORMULARIO, "620A100010", Cuando::ExentoONoSujeto},
    {CAS_BASE_IMPONIBLE, PAG_FORMULARIO, "620A100008", Cuando::Siempre},
    {CAS_BASE_IMPONIBLE, PAG_FORMULARIO, "620A100018", Cuando::BaseCero, Regla::Hallazgo},
    {CAS_NIF_PRESENTADOR, PAG_FORMULARIO, "620A100014", Cuando::Siempre},
    {CAS_LUGAR_FIRMA, PAG_FORMULARIO, "620A100024", Cuando::Siempre},
    {CAS430_NIF_SUJETO_PASIVO, PAG_ANEXO, "430A100002", Cuando::Anexo},
    {CAS430_NOMBRE_SUJETO_PASIVO, PAG_ANEXO, "430A100001", Cuando::Anexo},
    {CAS430_PROVINCIA_SUJETO_PASIVO, PAG_ANEXO, "430A100004", Cuando::Anexo},
    {CAS430_MUNICIPIO_SUJETO_PASIVO, PAG_ANEXO, "430A100003", Cuando::Anexo},
    {506, PAG_ANEXO, "430A100005", Cuando::Anexo},
    {507, PAG_ANEXO, "430A100006", Cuando::Anexo},
    {CAS430_CANTIDAD, PAG_ANEXO, "430A100008", Cuando::Anexo},
    {CAS430_NOMBRE_TRANSMITENTE, PAG_ANEXO, "430A100007", Cuando::Anexo},
    {CAS430_PRIMERA_MARCA, PAG_ANEXO, "430A100009", Cuando::AnexoSinMarca, Regla::Hallazgo},
    {CAS430_LUGAR_FIRMA_VENDEDOR, PAG_ANEXO, "430A100013", Cuando::Anexo},
    {CAS430_LUGAR_FIRMA_COMPRADOR, PAG_ANEXO, "430A100013", Cuando::Anexo},
};

// The identity documents of the annex, in checking order.
struct CDocumentoAnexo
{
    // Box and code of one document. An empty box is passed over by the document check, because a
    // missing value is the mandatory table's concern.
    int nCasilla;
    const char* sCodigo;
};
const CDocumentoAnexo kDocumentosAnexo[] = {
    {CAS430_NIF_SEGUNDO, "430A100010"},
    {CAS430_NIF_SUJETO_PASIVO, "430A100012"},
    {CAS430_NIF_TRANSMITENTE, "430A100015"},
};

// The two signature dates of the annex: day, month name and year boxes.
struct CFechaFirmaAnexo
{
    // The month box holds a name, so it goes through MesNumero before it can be used as part of a
    // numeric date.
    int nDia, nMes, nAnio;
};
const CFechaFirmaAnexo kFirmasAnexo[] = {
    {CAS430_DIA_FIRMA_VENDEDOR, CAS430_MES_FIRMA_VENDEDOR, CAS430_ANIO_FIRMA_VENDEDOR},
    {CAS430_DIA_FIRMA_COMPRADOR, CAS430_MES_FIRMA_COMPRADOR, CAS430_ANIO_FIRMA_COMPRADOR},
};

// ---- One kind of means of transport -----------------------------------------------

enum class Grupo { Vehiculo, Embarcacion, Aeronave };
// Ties the tick of one kind to the two groups of boxes that contradict it, and to the single
// finding that covers both.
struct CMedioTransporte
{
    int nMarca;      // the tick of the kind declared
    Grupo otros[2];  // the groups that must then be empty
    const char* sCodigo;
};
// The order sets the priority when several kinds are ticked: the first ticked row is the one
// applied. It matches the order vehicle, boat, aircraft used by ValidarDatosObligatorios, and the
// two should be changed together.
const CMedioTransporte kMediosTransporte[] = {
    {CAS_ES_VEHICULO, {Grupo::Embarcacion, Grupo::Aeronave}, "620A200046"},
    {CAS_ES_BARCO, {Grupo::Vehiculo, Grupo::Aeronave}, "620A200047"},
    {CAS_ES_AERONAVE, {Grupo::Vehiculo, Grupo::Embarcacion}, "620A200048"},
};

// Both ends belong to the range.
struct CRango
{
    int nPrimera, nUltima;
};
// The ticks 50, 51 and 52 lie outside the three ranges, so a group counts as used by its data and
// not by the tick of its kind.
constexpr CRango kCasillasVehiculo{54, 60};
constexpr CRango kCasillasEmbarcacion{61, 68};
constexpr CRango kCasillasAeronave{70, 75};

// The boxes of the first page's amount edits.
constexpr int kCasillasImporte[] = {24, 56, 59, 63, 64, 68, 93, 94, 95, 96, 97};

// The fuel of a boat's engine ticked in boxes 66 and 67; empty for none.
QString CombustibleBarco(const CTesalDoc& doc)
{
    // Petrol is tested first and wins if both boxes are ticked. During the revision ValidarMotor
    // has already unticked such a pair, so the valuation that follows finds no fuel at all.
    if (doc.GetCasilla(CAS_GASOLINA_BARCO, PAG_FORMULARIO) == CONST_SI)
        return kCombustibleGasolina;
    if (doc.GetCasilla(CAS_DIESEL_BARCO, PAG_FORMULARIO) == CONST_SI)
        return kCombustibleDiesel;
    // Callers take the empty text to mean a boat without an engine, and add no engine value for
    // it.
    return QString();
}

} // namespace

// ---- Driver ------------------------------------------------------------------------------

void CCavrelDoc::Anadir(QList<stError>& aErrores, const QString& sCodigo, int nCasilla)
{
    // Text and type stay empty here; Validar asks for the details of the whole list once the
    // checks are over.
    aErrores.append(stError(nCasilla, PAG_FORMULARIO, sCodigo, QString(), QString()));
}

// Adds a finding whose type is fixed at CONST_TIPERR_1, whatever type the look-up returns. It
// fills the text itself because the values belong to this declaration: a date finding with values
// 24 and "abc" puts 24 in place of %1 and "abc" in place of %2.
void CCavrelDoc::AnadirGrave(QList<stError>& aErrores, const QString& sCodigo, int nCasilla,
                             const QStringList& aValores)
{
    QString sTexto, sTipo;
    ObtenerDetallesError(sCodigo, sTexto, sTipo);
    // The list counts from 0 and the placeholders from 1, hence i + 1. The order of aValores must
    // follow the numbering in the finding's text.
    for (qsizetype i = 0; i < aValores.size(); ++i)
        sTexto.replace(u'%' + QString::number(i + 1), aValores.at(i));
    aErrores.append(stError(nCasilla, PAG_FORMULARIO, sCodigo, sTexto, CONST_TIPERR_1));
}

// Guards the look-ups that depend on the accrual date; text that cannot be read as a date counts
// as no date.
bool CCavrelDoc::HayDevengo() const
{
    return Str2Time(Casilla(CAS_FECHA_DEVENGO)).isValid();
}

// True only for text that is present and unreadable. An empty or blank box gives false, so a
// missing date is not reported a second time as an unreadable one.
bool CCavrelDoc::FechaIlegible(int nCasilla) const
{
    const QString sFecha = Casilla(nCasilla);
    return !sFecha.trimmed().isEmpty() && !Str2Time(sFecha).isValid();
}

// The result is true whatever is found, so callers must look at aErrores to know how the
// validation went. RevisarDeclaracion may change boxes, which is why the checks that should judge
// the data as delivered come before it.
bool CCavrelDoc::Validar(QList<stError>& aErrores)
{
    CTesalDoc::Validar(aErrores);
    ValidarCodTerr(aErrores, 1, CAS_OFICINA, PAG_FORMULARIO);
    ValidarDatosObligatorios(aErrores);
    // Pages are numbered by index, so the annex exists only if the page count is above its index.
    // Reading annex boxes is kept behind this test.
    const bool bAnexo = GetNumPaginas() > PAG_ANEXO;
    if (bAnexo)
        for (const CDocumentoAnexo& documento : kDocumentosAnexo) {
            const QString sDocumento = GetCasilla(documento.nCasilla, PAG_ANEXO);
            if (!sDocumento.isEmpty() && !Es_Documento_Identificacion_Valido(sDocumento, false))
                aErrores.append(stError(documento.nCasilla, PAG_ANEXO, QLatin1String(documento.sCodigo), QString(),
                                        QString()));
        }
    // Counts characters and not the value: "99" gets the finding, an empty box does not. Whether
    // the year fits the other dates is left to ValidarFechaFabricacion.
    const QString sFabricacion = Casilla(CAS_ANIO_FABRICACION);
    if (!sFabricacion.isEmpty() && sFabricacion.size() != kLargoAnioFabricacion)
        Anadir(aErrores, QStringLiteral("620A100009"), CAS_ANIO_FABRICACION);
    ValidarFechaDevengo(aErrores);
    ValidarFechaMatriculacion(aErrores);
    ValidarFechaFabricacion(aErrores);
    ValidarFechaFirma(aErrores, CAS_DIA_FIRMA, CAS_MES_FIRMA, CAS_ANIO_FIRMA, PAG_FORMULARIO,
                      QStringLiteral("620A100015"));
    ValidarFechaPresentacion(aErrores);
    if (bAnexo)
        for (const CFechaFirmaAnexo& firma : kFirmasAnexo)
            ValidarFechaFirma(aErrores, firma.nDia, firma.nMes, firma.nAnio, PAG_ANEXO, QStringLiteral("430A100011"));
    ValidarCifrasImportes(aErrores);
    // This check and the next report rates and valuations the tables lack. They write no box, and
    // they run before the revision can clear the boxes they read.
    ValidarTipoGravamenEnVigor(aErrores);
    ValidarValoracionBarcoEnVigor(aErrores);

    // Whatever filled the declaration (the page, an imported file, a row
    // changed since), the liquidation filed is the one the tables give:
    // the page does not compute it again when it only shows it.
    RevisarDeclaracion(aErrores);
    Validar_Intervinientes_Errores_2012(aErrores, CAS_NIF_SUJETO_PASIVO, GetCodDeclar());
    // Has to stay after the last check: findings added through Anadir, and those built with empty
    // strings, carry no text or type until here.
    ObtenerDetallesListaErrores(aErrores);
    return true;
}

// Runs the table checks under one of two regimes. In edit mode the corrections stay and are saved
// if anything was written; outside it the writes are recorded and taken back. The checks still
// write in both cases, so that each one sees the values the previous one left and the findings
// come out the same way.
void CCavrelDoc::RevisarDeclaracion(QList<stError>& aErrores)
{
    // A declaration that may not change, a generated one, keeps what it
    // holds: the findings are all it gets.
    const bool bSoloInformar = !EsModoEdicion();
    // The document holds a pointer to this local list while recording, so recording must be
    // switched off before the function ends.
    QList<stEscrituraCasilla> aEscrituras;
    if (bSoloInformar)
        AnotarEscrituras(&aEscrituras);
    // Compared again at the end to decide on saving: a revision that wrote no box leaves the
    // stored declaration untouched.
    const quint64 nEscriturasAntes = GetEscriturasCasillas();
    // Marks where the table findings begin. With 5 findings before and 3 added, a failed read cuts
    // the list back to 5, keeping those of the earlier checks.
    const qsizetype nHallazgosAntes = aErrores.size();
    // A table that could not be read would have the checks clear or
    // recompute right boxes, and name a row as missing: then nothing they
    // wrote stays and nothing they found is listed; the error is told.
    const bool bLeidas = SinFallosDeBase([&] { RevisarConTablas(aErrores); });
    // Left out after a failed read, because in edit mode this check deletes a participant's row
    // and not just a box.
    if (bLeidas)
        ValidarNIFRepetidos(aErrores);
    else
        aErrores.resize(nHallazgosAntes);
    if (bSoloInformar) {
        // Recording stops first, so that taking the writes back does not add to the list being
        // worked through.
        AnotarEscrituras(nullptr);
        DeshacerEscrituras(aEscrituras);
    } else if (bLeidas && GetEscriturasCasillas() != nEscriturasAntes) {
        // Reached only in edit mode, with the tables read and at least one box written, including
        // what ValidarNIFRepetidos may have reloaded.
        GuardarRevision();
    }
}

// The sequence is part of the logic. Checks that clear contradictory data come first, the quota is
// compared next, and then the valuation is recomputed step by step from the boxes the earlier
// steps settled.
void CCavrelDoc::RevisarConTablas(QList<stError>& aErrores)
{
    // The look-ups need the accrual date: without one they would find
    // nothing and clear what is right; the date's own finding tells.
    const bool bDevengo = HayDevengo();
    // Comes first because it may clear the taxpayer's data, and it needs no accrual date.
    ValidarProvincia(aErrores);
    // The vehicle check runs even without an accrual date, since its power and registration rules
    // do not use one; it tests the date itself before its look-up. The boat check is nothing but a
    // look-up, so the date is required here.
    if (Casilla(CAS_ES_VEHICULO) == CONST_SI)
        ValidarDatosVehiculo(aErrores);
    else if (Casilla(CAS_ES_BARCO) == CONST_SI && bDevengo)
        ValidarDatosBarco(aErrores);
    ValidarMediosTransporte(aErrores);
    // Settles the engine ticks before ValidarValorDeclarado reads the fuel to value a boat's
    // engine.
    ValidarMotor(aErrores);
    // Must come before the base, which is computed with this share.
    ValidarPorcentajeTransmision(aErrores);
    // The quota is compared with base and rate as they stand, before
    // either is recomputed or cleared.
    ValidarCuotaTributaria(aErrores);
    if (bDevengo) {
        // These four build on each other: the age percentage and the value when new are written to
        // their boxes, and ValidarBaseImponible reads both from there. Run the other way round,
        // the base would be judged against stale figures.
        ValidarPorcentajeAntiguedad(aErrores);
        ValidarValorDeclarado(aErrores);
        ValidarBaseImponible(aErrores);
        ValidarTipoGravamen(aErrores);
    }
    // Runs after the rate check, which therefore judges the exempt and not-subject ticks as
    // declared, before a contradictory pair is unticked here.
    ValidarExentoNoSujeto_en_Importar_Ficheros(aErrores);
}

void CCavrelDoc::GuardarRevision()
{
    RefrescarPagina();
    SalvarDatos();
}

// Walks the table of rules and lets the lambda decide which apply. Rules for a required box go
// through ValidarObligatorio; for the rest the condition itself is the fault, so the finding is
// added directly.
bool CCavrelDoc::ValidarDatosObligatorios(QList<stError>& aErrores)
{
    const auto marcada = [this](int nCasilla) { return Casilla(nCasilla) == CONST_SI; };
    // The three flags exclude each other. With 50 and 51 both "S" only the vehicle is true, so the
    // declaration is not asked for the boxes of two kinds at once.
    const bool bVehiculo = marcada(CAS_ES_VEHICULO);
    const bool bBarco = !bVehiculo && marcada(CAS_ES_BARCO);
    const bool bAeronave = !bVehiculo && !bBarco && marcada(CAS_ES_AERONAVE);
    const bool bAnexo = GetNumPaginas() > PAG_ANEXO;
    const auto aplica = [&](Cuando cuando) {
        switch (cuando) {
        case Cuando::Siempre:
            return true;
        case Cuando::NingunMedio:
            // Needs an explicit "N" in all three boxes; an empty one is enough for the rule not to
            // apply.
            return Casilla(CAS_ES_VEHICULO) == CONST_NO && Casilla(CAS_ES_BARCO) == CONST_NO
                   && Casilla(CAS_ES_AERONAVE) == CONST_NO;
        case Cuando::Vehiculo:
            return bVehiculo;
        case Cuando::VehiculoCatalogo:
            // The type comes from the member m_TipoTransporte and not from its box, so the member
            // must match the declaration before this runs.
            return bVehiculo && EsTipo(m_TipoTransporte, kTiposCatalogo);
        case Cuando::VehiculoSinCatalogo:
            return bVehiculo && !EsTipo(m_TipoTransporte, kTiposCatalogo);
        case Cuando::VehiculoCilindrada:
            return bVehiculo && EsTipo(m_TipoTransporte, kTiposCilindrada);
        case Cuando::Barco:
            return bBarco;
        case Cuando::BarcoMotorSinPotencia:
            return bBarco && (marcada(CAS_DIESEL_BARCO) || marcada(CAS_GASOLINA_BARCO))
                   && Currency2Double(Casilla(CAS_POTENCIA_BARCO)) == 0;
        case Cuando::Aeronave:
            return bAeronave;
        case Cuando::MatriculaExigida:
            // Everything that is not a vehicle needs its registration number; a vehicle needs it
            // only when its origin is kMatriculaNacional.
            return !bVehiculo || Casilla(CAS_MATRICULA_ORIGEN) == kMatriculaNacional;
        case Cuando::ExentoONoSujeto:
            return marcada(CAS_EXENTO) || marcada(CAS_NO_SUJETO);
        case Cuando::BaseCero:
            return Currency2Double(Casilla(CAS_BASE_IMPONIBLE)) == 0;
        case Cuando::Anexo:
            return bAnexo;
        case Cuando::AnexoSinMarca:
            // Tests for "not S", so here empty boxes count as unticked, unlike the rule on the
            // three kinds of transport.
            return bAnexo && GetCasilla(CAS430_PRIMERA_MARCA, PAG_ANEXO) != CONST_SI
                   && GetCasilla(CAS430_SEGUNDA_MARCA, PAG_ANEXO) != CONST_SI;
        }
        return false;
    };
    // No early exit: each rule that applies is tested, so one pass can report several missing
    // boxes.
    for (const CReglaObligatoria& regla : kReglasObligatorias) {
        if (!aplica(regla.cuando))
            continue;
        const QString sCodigo = QLatin1String(regla.sCodigo);
        if (regla.regla == Regla::Obligatoria)
            ValidarObligatorio(aErrores, regla.nCasilla, regla.nPagina, sCodigo);
        else
            aErrores.append(stError(regla.nCasilla, regla.nPagina, sCodigo, QString(), QString()));
    }
    return true;
}

// Accepts a list in which no known role is repeated and no unknown role appears. Missing roles are
// allowed, so an empty list passes; taxpayer plus transferor passes, and two transferors fail.
bool CCavrelDoc::ValidarIntervinientes(QStringList& aRoles)
{
    const QStringList roles = {CONST_ROL_SUJETO_PASIVO, CONST_ROL_TRANSMITENTE, CONST_ROL_PRESENTADOR};
    for (const QString& sRol : roles)
        if (aRoles.count(sRol) > 1)
            return false;
    // The const view avoids detaching the caller's list, which is only read.
    for (const QString& sRol : std::as_const(aRoles))
        if (!roles.contains(sRol))
            return false;
    return true;
}

// Judges only types with a cylinder capacity. An empty box passes, because the mandatory table
// already reports it; "0" gets the finding. Unlike most checks here, it returns false when it
// finds something.
bool CCavrelDoc::Validar_Cilindrada(QList<stError>& aErrores)
{
    if (!EsTipo(m_TipoTransporte, kTiposCilindrada))
        return true;
    const QString sCilindrada = Casilla(CAS_CILINDRADA).trimmed();
    if (sCilindrada.isEmpty() || Currency2Double(sCilindrada) > 0)
        return true;
    Anadir(aErrores, QStringLiteral("620A300002"), CAS_CILINDRADA);
    return false;
}

// ---- Dates -----------------------------------------------------------------------------------

bool CCavrelDoc::AnadirSiFechaIlegible(QList<stError>& aErrores, int nCasilla)
{
    // The result tells the caller that the date has been reported, so that it can skip comparisons
    // that make no sense with unreadable text.
    if (!FechaIlegible(nCasilla))
        return false;
    AnadirGrave(aErrores, kErrorFechaIlegible, nCasilla, {QString::number(nCasilla), Casilla(nCasilla)});
    return true;
}

// Splits the date into parts and passes them to the overload that answers with a finding code,
// empty when there is nothing to report.
bool CCavrelDoc::ValidarFechaDevengo(QList<stError>& aErrores)
{
    if (AnadirSiFechaIlegible(aErrores, CAS_FECHA_DEVENGO))
        return true;
    CPartesFecha devengo(Casilla(CAS_FECHA_DEVENGO));
    QString sVariante;
    // Works on the split parts, so the box keeps its date. With box 6 at "2", an accrual in 2015
    // is checked as year 2200 and one in 2005 as year 1900, both with the variant; 2008 and 2009
    // go through unchanged and without it.
    if (Casilla(CAS_TIPO_GRAVAMEN) == kTagVigenciaPropia && !devengo.sAnio.isEmpty()) {
        if (devengo.sAnio < kAnioDesdeVigencia) {
            devengo.sAnio = kAnioAntesVigencia;
            sVariante = kVarianteVigencia;
        } else if (devengo.sAnio > kAnioHastaVigencia) {
            devengo.sAnio = kAnioTrasVigencia;
            sVariante = kVarianteVigencia;
        }
    }
    const QString sCodigo =
        ValidarFechaDevengo(CargarTexto(IDS_MODELO), devengo.sDia, devengo.sMes, devengo.sAnio, sVariante);
    if (!sCodigo.isEmpty())
        Anadir(aErrores, sCodigo, CAS_FECHA_DEVENGO);
    return true;
}

// True means nothing to report. Equal dates pass: a means of transport registered on 10/03/2010
// may accrue that same day, but not on 09/03/2010.
bool CCavrelDoc::ValidarFechaMatriculacion(const QString& sMatriculacion, const QString& sDevengo) const
{
    if (sMatriculacion.isEmpty())
        return true;
    // A date that is no date is its own box's finding.
    const QDateTime matriculacion = Str2Time(sMatriculacion);
    const QDateTime devengo = Str2Time(sDevengo);
    // An unreadable date on either side ends the check here; a blank accrual date does not, and
    // goes on to the comparison.
    if (!matriculacion.isValid() || (!devengo.isValid() && !sDevengo.trimmed().isEmpty()))
        return true;
    return devengo >= matriculacion;
}

bool CCavrelDoc::ValidarFechaMatriculacion(QList<stError>& aErrores)
{
    // The order of the two conditions matters: an unreadable registration date adds its own
    // finding and the comparison is skipped, so the box is not reported twice.
    if (!AnadirSiFechaIlegible(aErrores, CAS_FECHA_MATRICULACION)
        && !ValidarFechaMatriculacion(Casilla(CAS_FECHA_MATRICULACION), Casilla(CAS_FECHA_DEVENGO)))
        Anadir(aErrores, QStringLiteral("620A100016"), CAS_FECHA_MATRICULACION);
    return true;
}

// The manufacturing year may equal the year of the other dates but not exceed it: 2012 against an
// accrual in 2011 gets a finding. An empty or non-numeric year becomes 0 and is later than
// nothing.
bool CCavrelDoc::ValidarFechaFabricacion(QList<stError>& aErrores)
{
    const int nFabricacion = Casilla(CAS_ANIO_FABRICACION).toInt();
    if (!FechaIlegible(CAS_FECHA_DEVENGO) && nFabricacion > AnioDe(Casilla(CAS_FECHA_DEVENGO)))
        Anadir(aErrores, QStringLiteral("620A100017"), CAS_ANIO_FABRICACION);
    const QString sMatriculacion = Casilla(CAS_FECHA_MATRICULACION);
    // The test for an empty box is needed because AnioDe gives 0 for it, and any manufacturing
    // year would then seem later than the registration.
    if (!sMatriculacion.isEmpty() && !FechaIlegible(CAS_FECHA_MATRICULACION)
        && nFabricacion > AnioDe(sMatriculacion))
        Anadir(aErrores, QStringLiteral("620A100019"), CAS_ANIO_FABRICACION);
    return true;
}

// Makes two separate comparisons: filing against accrual, through the overload that works on date
// parts, and filing against the present moment.
bool CCavrelDoc::ValidarFechaPresentacion(QList<stError>& aErrores)
{
    const bool bIlegible = AnadirSiFechaIlegible(aErrores, CAS_FECHA_PRESENTACION);
    const CPartesFecha devengo(Casilla(CAS_FECHA_DEVENGO));
    const CPartesFecha presentacion(Casilla(CAS_FECHA_PRESENTACION));
    // Both dates must be readable or blank; the accrual date's own check has already reported it
    // if it is not.
    if (!bIlegible && !FechaIlegible(CAS_FECHA_DEVENGO)) {
        const QString sCodigo = ValidarFechaPresentacion(devengo.sDia, devengo.sMes, devengo.sAnio,
                                                         presentacion.sDia, presentacion.sMes, presentacion.sAnio);
        // The finding points at the accrual box, although the comparison involves both dates.
        if (!sCodigo.isEmpty())
            Anadir(aErrores, sCodigo, CAS_FECHA_DEVENGO);
    }
    // Missing parts become 0, which makes an invalid QDate, so a blank filing date skips the
    // comparison with the clock.
    const QDate fecha(presentacion.sAnio.toInt(), presentacion.sMes.toInt(), presentacion.sDia.toInt());
    // Uses midnight at the start of the filing day: today's date is never later than now and
    // passes, while tomorrow's is reported.
    if (fecha.isValid() && QDateTime(fecha, QTime(0, 0)) > Ahora())
        Anadir(aErrores, QStringLiteral("620A100021"), CAS_FECHA_PRESENTACION);
    return true;
}

// Treats each annex signature as if it were the filing date and compares it with the accrual date.
// Both signatures use the same code and box, so two findings can be added.
bool CCavrelDoc::ValidarFechaPresentacion430(QList<stError>& aErrores)
{
    if (FechaIlegible(CAS_FECHA_DEVENGO))
        return true;
    const CPartesFecha devengo(Casilla(CAS_FECHA_DEVENGO));
    for (const CFechaFirmaAnexo& firma : kFirmasAnexo) {
        const QString sDia = GetCasilla(firma.nDia, PAG_ANEXO);
        const QString sMes = GetCasilla(firma.nMes, PAG_ANEXO);
        const QString sAnio = GetCasilla(firma.nAnio, PAG_ANEXO);
        // An impossible date is the signature check's to report.
        if (!ValidarFecha(sDia.toInt(), sMes, sAnio.toInt()))
            continue;
        if (!ValidarFechaPresentacion(devengo.sDia, devengo.sMes, devengo.sAnio, sDia, MesNumero(sMes), sAnio)
                 .isEmpty())
            Anadir(aErrores, QStringLiteral("430A100014"), CAS_FECHA_DEVENGO);
    }
    return true;
}

// Tells whether a date lies close to the present moment, in the past or in the future.
bool CCavrelDoc::ValidarFecha(const QString& sFecha) const
{
    const QDateTime fecha = Str2Time(sFecha);
    if (!fecha.isValid())
        return false;
    // The division is between integers and drops the fraction of a day: 38 days and 20 hours count
    // as 38 and pass, 39 full days do not.
    return qAbs(fecha.secsTo(Ahora())) / (24 * 3600) <= kDiasCercania;
}

// Completed years between both dates. The sign is dropped, so dates in reverse order give the same
// count as in the right one.
int CCavrelDoc::AntiguedadEnAnyos(const QDate& devengo, const QDate& matriculacion)
{
    const int nAnios = devengo.year() - matriculacion.year();
    const int nMeses = devengo.month() - matriculacion.month();
    // Days matter only within the same month. From 15/03/2015 to 10/03/2020 it is 5 - 5/31, about
    // 4.84, so 4 years; from 10/09/2015 to 15/06/2020 it is 5 - 3/12 = 4.75, also 4. The day
    // difference is at most 30 and the month difference at most 11, so neither fraction can reach
    // a whole year.
    const double dAntiguedad = nMeses == 0 ? nAnios + (devengo.day() - matriculacion.day()) * (1.0 / 31)
                                           : nAnios + nMeses * (1.0 / 12);
    return std::abs(int(std::trunc(dAntiguedad)));
}

// ---- Amounts the page cannot hold ---------------------------------------------------------

bool CCavrelDoc::ImporteCabe(const QString& sImporte, int nCifras)
{
    // Counted as the page's edits count them: at two decimals, the sign
    // and the comma left out.
    const QString sNumero = Double2Currency(Currency2Double(sImporte), 2, false, false);
    // For "1.234,5" the text counted is "1234,50", which has six digits; the decimals use up part
    // of the allowance.
    return std::count_if(sNumero.cbegin(), sNumero.cend(), [](QChar c) { return c.isDigit(); }) <= nCifras;
}

// Only reports: the amount stays in its box. The finding quotes it as written, not in the
// normalised form that was counted.
bool CCavrelDoc::ValidarCifrasImportes(QList<stError>& aErrores)
{
    for (int nCasilla : kCasillasImporte) {
        const QString sImporte = Casilla(nCasilla);
        if (!sImporte.isEmpty() && !ImporteCabe(sImporte))
            AnadirGrave(aErrores, kErrorCifrasImporte, nCasilla,
                        {QString::number(nCasilla), sImporte, QString::number(kCifrasImporte)});
    }
    return true;
}

// ---- Checks of the declaration's data ------------------------------------------------------

bool CCavrelDoc::ValidarProvincia(QList<stError>& aErrores)
{
    // Without a taxpayer there is nobody to derive an office from, so a leftover office is removed
    // without a finding.
    if (Casilla(CAS_NIF_SUJETO_PASIVO).isEmpty()) {
        if (!Casilla(CAS_OFICINA).isEmpty())
            SetCasilla(CAS_OFICINA, PAG_FORMULARIO, QString());
        return true;
    }
    // The finding goes in before the data is cleared, and the function then continues with
    // whatever the clearing left.
    if (Casilla(CAS_PROVINCIA_SUJETO_PASIVO) != CONST_PROV_28_RUS) {
        Anadir(aErrores, QStringLiteral("620A200042"));
        LimpiarDatosSujetoPasivo();
    }
    // Read after the possible clearing above, so that a municipality just removed is not looked
    // up.
    const QString sMunicipio = Casilla(CAS_MUNICIPIO_SUJETO_PASIVO);
    if (sMunicipio.isEmpty())
        return true;
    const QString sOficina = OficinaDelSujetoPasivo();
    if (sOficina.isEmpty()) {
        // Nothing to correct it with: the office stays as given.
        QString sTexto, sTipo;
        // Takes the type from the look-up instead of forcing the severe one, as AnadirGrave would:
        // the office could not be checked, which does not make it wrong.
        ObtenerDetallesError(kAvisoMunicipioSinOficina, sTexto, sTipo);
        aErrores.append(stError(CAS_OFICINA, PAG_FORMULARIO, kAvisoMunicipioSinOficina,
                                sTexto.replace(QLatin1String("%1"), sMunicipio), sTipo));
    } else if (sOficina != Casilla(CAS_OFICINA)) {
        Anadir(aErrores, kErrorOficinaDeOtroMunicipio);
        SetCasilla(CAS_OFICINA, PAG_FORMULARIO, sOficina);
        // Printed beside it: the old office's would stay without a page.
        SetCasilla(CAS_COD_TERRITORIAL, PAG_FORMULARIO, ObtenerCodTerr(sOficina));
    }
    return true;
}

// Looks up the office from the municipality box. The empty result stands both for no municipality
// and for one without an office; ValidarProvincia tells them apart by testing the municipality
// beforehand.
QString CCavrelDoc::OficinaDelSujetoPasivo()
{
    const QString sMunicipio = Casilla(CAS_MUNICIPIO_SUJETO_PASIVO);
    return sMunicipio.isEmpty() ? QString() : ObtenerCodOficina(sMunicipio);
}

// Catalogue types are compared with the catalogue's figures; other types may not carry a fiscal
// power at all. The registration rule at the end applies to both.
bool CCavrelDoc::ValidarDatosVehiculo(QList<stError>& aErrores)
{
    const QString sTipo = Casilla(CAS_TIPO_TRANSPORTE);
    const QString sMarca = Casilla(CAS_MARCA_VEHICULO);
    const QString sModelo = Casilla(CAS_MODELO_VEHICULO);
    if (!EsTipo(sTipo, kTiposCatalogo)) {
        if (!Casilla(CAS_POTENCIA_VEHICULO).isEmpty()) {
            SetCasilla(CAS_POTENCIA_VEHICULO, PAG_FORMULARIO, QString());
            Anadir(aErrores, QStringLiteral("620A200049"));
        }
    } else if (!sMarca.isEmpty() && !sModelo.isEmpty() && HayDevengo()) {
        // Make, model and accrual date go in; GetValoresAutomovil fills in the cylinder capacity
        // and the fiscal power, with -1 marking a figure it did not find.
        stAutomovil automovil;
        automovil.marca = sMarca;
        automovil.modelo = sModelo;
        automovil.fecha = Casilla(CAS_FECHA_DEVENGO);
        GetValoresAutomovil(automovil);
        if (automovil.cilindrada == -1.0 || automovil.potenciaFiscal == -1.0) {
            Anadir(aErrores, QStringLiteral("620A200032"));
            LimpiarDatosVehiculo();
        } else if (Casilla(CAS_CILINDRADA) != Importe(automovil.cilindrada)
                   || Casilla(CAS_POTENCIA_VEHICULO) != Importe(automovil.potenciaFiscal)) {
            Anadir(aErrores, QStringLiteral("620A200033"));
            // A mismatch clears the vehicle's data instead of putting in the catalogue's figures,
            // since the difference does not tell whether the model or the figures are wrong.
            LimpiarDatosVehiculo();
        }
    }
    // For any other origin the finding is added whether or not a number is filled in.
    if (Casilla(CAS_MATRICULA_ORIGEN) == kMatriculaNacional)
        ValidarObligatorio(aErrores, CAS_NUM_MATRICULA, PAG_FORMULARIO, QStringLiteral("620A100003"));
    else
        Anadir(aErrores, QStringLiteral("620A300005"), CAS_NUM_MATRICULA);
    return true;
}

// Relies on its caller for two things: the declaration is a boat's and the accrual date is
// readable. Without maker or model there is nothing to look up, and the mandatory table reports
// them.
bool CCavrelDoc::ValidarDatosBarco(QList<stError>& aErrores)
{
    const QString sFabricante = Casilla(CAS_FABRICANTE_BARCO);
    const QString sModelo = Casilla(CAS_MODELO_BARCO);
    if (!EsTipo(Casilla(CAS_TIPO_TRANSPORTE), kTiposBarco) || sFabricante.isEmpty() || sModelo.isEmpty())
        return true;
    stEmbarcacion embarcacion;
    embarcacion.fabricante = sFabricante;
    embarcacion.modelo = sModelo;
    embarcacion.fecha = Casilla(CAS_FECHA_DEVENGO);
    GetValoresEmbarcacion(embarcacion);
    // The hull is text, so its "not found" mark is the string "-1", while the two lengths use the
    // number.
    if (embarcacion.eslora == -1.0 || embarcacion.manga == -1.0 || embarcacion.casco == QLatin1String("-1")) {
        Anadir(aErrores, QStringLiteral("620A200034"));
        LimpiarDatosEmbarcacion();
    } else if (Casilla(CAS_ESLORA_BARCO) != Importe(embarcacion.eslora)
               || Casilla(CAS_MANGA_BARCO) != Importe(embarcacion.manga)
               || Casilla(CAS_CASCO_BARCO) != embarcacion.casco) {
        // As with vehicles, a difference in any of the three figures clears the boat's data
        // instead of correcting it.
        Anadir(aErrores, QStringLiteral("620A200035"));
        LimpiarDatosEmbarcacion();
    }
    return true;
}

namespace {

// The engine ticks of the vehicle and boat groups.
bool EsMarcaMotor(int nCasilla)
{
    return nCasilla == CAS_GASOLINA_VEHICULO || nCasilla == CAS_DIESEL_VEHICULO || nCasilla == CAS_GASOLINA_BARCO
           || nCasilla == CAS_DIESEL_BARCO;
}

// Any box of the group holds a value. The page stores "N" into every
// engine box it leaves unticked, of every group, so only a ticked one
// tells that the group is used: with the page and without it alike.
bool GrupoEnUso(const CTesalDoc& doc, CRango rango)
{
    for (int n = rango.nPrimera; n <= rango.nUltima; ++n) {
        const QString sValor = doc.GetCasilla(n, PAG_FORMULARIO);
        if (!sValor.isEmpty() && !(EsMarcaMotor(n) && sValor == CONST_NO))
            return true;
    }
    return false;
}

} // namespace

bool CCavrelDoc::ComprobarCasillasVehiculo() const
{
    return GrupoEnUso(*this, kCasillasVehiculo);
}

bool CCavrelDoc::ComprobarCasillasEmbarcacion() const
{
    return GrupoEnUso(*this, kCasillasEmbarcacion);
}

bool CCavrelDoc::ComprobarCasillasAeronave() const
{
    return GrupoEnUso(*this, kCasillasAeronave);
}

// Lets only the declared kind keep data. If either of the other groups holds something, both are
// cleared under a single finding.
bool CCavrelDoc::ValidarMediosTransporte(QList<stError>& aErrores)
{
    const auto enUso = [this](Grupo grupo) {
        switch (grupo) {
        case Grupo::Vehiculo:
            return ComprobarCasillasVehiculo();
        case Grupo::Embarcacion:
            return ComprobarCasillasEmbarcacion();
        case Grupo::Aeronave:
            return ComprobarCasillasAeronave();
        }
        return false;
    };
    const auto limpiar = [this](Grupo grupo) {
        switch (grupo) {
        case Grupo::Vehiculo:
            LimpiarDatosVehiculo();
            break;
        case Grupo::Embarcacion:
            LimpiarDatosEmbarcacion();
            break;
        case Grupo::Aeronave:
            LimpiarDatosAeronave();
            break;
        }
    };
    for (const CMedioTransporte& medio : kMediosTransporte) {
        if (Casilla(medio.nMarca) != CONST_SI)
            continue;
        if (enUso(medio.otros[0]) || enUso(medio.otros[1])) {
            limpiar(medio.otros[0]);
            limpiar(medio.otros[1]);
            Anadir(aErrores, QLatin1String(medio.sCodigo));
        }
        // Stops at the first ticked kind. If 50 and 51 were both "S", going on to the boat's row
        // would clear the vehicle group that the first row had just kept.
        break;
    }
    return true;
}

// An engine has one fuel. With both ticked nothing tells which is right, so both go back to "N".
// Aircraft have no engine ticks and are left alone.
bool CCavrelDoc::ValidarMotor(QList<stError>& aErrores)
{
    const auto marcada = [this](int nCasilla) { return Casilla(nCasilla) == CONST_SI; };
    const auto desmarcar = [this](int nGasolina, int nDiesel) {
        SetCasilla(nGasolina, PAG_FORMULARIO, CONST_NO);
        SetCasilla(nDiesel, PAG_FORMULARIO, CONST_NO);
    };
    if (marcada(CAS_ES_VEHICULO)) {
        if (marcada(CAS_GASOLINA_VEHICULO) && marcada(CAS_DIESEL_VEHICULO)) {
            Anadir(aErrores, QStringLiteral("620A200036"), CAS_DIESEL_VEHICULO);
            desmarcar(CAS_GASOLINA_VEHICULO, CAS_DIESEL_VEHICULO);
        }
    } else if (marcada(CAS_ES_BARCO)) {
        if (marcada(CAS_GASOLINA_BARCO) && marcada(CAS_DIESEL_BARCO)) {
            Anadir(aErrores, QStringLiteral("620A200036"), CAS_DIESEL_BARCO);
            desmarcar(CAS_GASOLINA_BARCO, CAS_DIESEL_BARCO);
        } else if (Casilla(CAS_DIESEL_BARCO) == CONST_NO && Casilla(CAS_GASOLINA_BARCO) == CONST_NO
                   && !Casilla(CAS_POTENCIA_BARCO).isEmpty()) {
            Anadir(aErrores, QStringLiteral("620A200037"), CAS_POTENCIA_BARCO);
            SetCasilla(CAS_POTENCIA_BARCO, PAG_FORMULARIO, QString());
        }
    }
    return true;
}

// The share transferred must be the whole when there is no seller, and above 0 up to 100 when
// there is one.
bool CCavrelDoc::ValidarPorcentajeTransmision(QList<stError>& aErrores)
{
    const QString sPorcentaje = Casilla(CAS_PORCENTAJE_TRANSMISION);
    if (Casilla(CAS_NIF_TRANSMITENTE).isEmpty()) {
        if (sPorcentaje != kPorcentajeEntero) {
            Anadir(aErrores, QStringLiteral("620A200044"));
            SetCasilla(CAS_PORCENTAJE_TRANSMISION, PAG_FORMULARIO, kPorcentajeEntero);
        }
        return true;
    }
    const double dPorcentaje = Currency2Double(sPorcentaje);
    if (sPorcentaje.isEmpty() || dPorcentaje == 0) {
        Anadir(aErrores, QStringLiteral("620A200052"));
        // An empty or zero share is filled in again by this call, after the finding has been
        // added.
        GetPorcentajeTransmision();
    } else if (dPorcentaje < 0 || dPorcentaje > 100) {
        // No share of a seller can be given to the base: it is the user's
        // to mend.
        Anadir(aErrores, kErrorPorcentajeTransmision, CAS_PORCENTAJE_TRANSMISION);
    }
    return true;
}

// The two ticks exclude each other, and the legal ground only makes sense with one of them.
// Contradictory ticks are both removed along with the ground, and a ground with neither tick is
// removed too.
bool CCavrelDoc::ValidarExentoNoSujeto_en_Importar_Ficheros(QList<stError>& aErrores)
{
    const QString sExento = Casilla(CAS_EXENTO);
    const QString sNoSujeto = Casilla(CAS_NO_SUJETO);
    if (sExento == CONST_SI && sNoSujeto == CONST_SI) {
        Anadir(aErrores, QStringLiteral("620A200038"));
        SetCasilla(CAS_EXENTO, PAG_FORMULARIO, CONST_NO);
        SetCasilla(CAS_NO_SUJETO, PAG_FORMULARIO, CONST_NO);
        SetCasilla(CAS_FUNDAMENTO, PAG_FORMULARIO, QString());
    } else if (sExento == CONST_NO && sNoSujeto == CONST_NO && !Casilla(CAS_FUNDAMENTO).isEmpty()) {
        Anadir(aErrores, QStringLiteral("620A200043"));
        SetCasilla(CAS_FUNDAMENTO, PAG_FORMULARIO, QString());
    }
    // Reads the boxes again because the step above may have unticked them; the ground is looked up
    // only if one tick still stands.
    if (Casilla(CAS_EXENTO) != CONST_SI && Casilla(CAS_NO_SUJETO) != CONST_SI)
        return true;
    QStringList aCodigos, aTextos;
    Obtener_Fundamentos(aCodigos, aTextos, kConceptoFundamentos, kFiltroFundamentos);
    // A ground is accepted only if its code translates to a text in the list just loaded;
    // otherwise it is cleared and the user has to choose again.
    if (TraducirCodigo(Casilla(CAS_FUNDAMENTO), aCodigos, aTextos).isEmpty()) {
        Anadir(aErrores, QStringLiteral("620A200050"));
        SetCasilla(CAS_FUNDAMENTO, PAG_FORMULARIO, QString());
    }
    return true;
}

// The same person cannot be both seller and taxpayer. The seller is the one removed, and the boxes
// are then loaded again from the remaining participants.
bool CCavrelDoc::ValidarNIFRepetidos(QList<stError>& aErrores)
{
    const QString sTransmitente = Casilla(CAS_NIF_TRANSMITENTE);
    if (sTransmitente.isEmpty() || sTransmitente != Casilla(CAS_NIF_SUJETO_PASIVO))
        return true;
    Anadir(aErrores, QStringLiteral("620A200053"), CAS_NIF_SUJETO_PASIVO);
    // Outside edit mode only the finding is given: the undo list covers box writes and could not
    // bring back a deleted participant.
    if (!EsModoEdicion())
        return true;
    {
        // The inner block ends this object's life before the participants are loaded again.
        CParticipantesDeclaracion intervinientes(GetDatabase(), GetCodDeclar());
        intervinientes.EliminarIntervinienteDecl(sTransmitente, QString(), CONST_ROL_TRANSMITENTE);
    }
    InicializarDatosIntervinientes(true);
    return true;
}

// ---- Recomputation of the valuation -----------------------------------------------------------

QString CCavrelDoc::CalcularCuotaTributaria() const
{
    // An empty rate gives an empty quota and not 0,00, so a declaration without a rate agrees with
    // an empty quota box.
    const QString sTipo = Casilla(CAS_TIPO_IMPOSITIVO);
    if (sTipo.isEmpty())
        return QString();
    // The rate is a percentage, hence the 0.01: a rate of 4,00 on a base of 5.000,00 gives 200,00.
    return Importe(Currency2Double(sTipo) * Currency2Double(Casilla(CAS_BASE_IMPONIBLE)) * 0.01);
}

bool CCavrelDoc::ValidarCuotaTributaria(QList<stError>& aErrores)
{
    const QString sCuota = Casilla(CAS_CUOTA_TRIBUTARIA);
    // Without a base no quota is owed, empty or 0,00.
    const bool bSinBaseNiCuota = Casilla(CAS_BASE_IMPONIBLE).isEmpty() && sCuota.isEmpty();
    // Any difference in text counts: 201,00 where 200,00 is due is cleared, not replaced. The
    // exception for an empty base is needed because a rate without a base computes to 0,00, which
    // would not match an empty quota.
    if (!bSinBaseNiCuota && sCuota != CalcularCuotaTributaria()) {
        Anadir(aErrores, QStringLiteral("620A200041"));
        SetCasilla(CAS_CUOTA_TRIBUTARIA, PAG_FORMULARIO, QString());
    }
    return true;
}

// Recomputes the percentage from the completed years between registration and accrual and writes
// it to the box, with a finding when the box held something else.
bool CCavrelDoc::ValidarPorcentajeAntiguedad(QList<stError>& aErrores)
{
    const QString sTipo = Casilla(CAS_TIPO_TRANSPORTE);
    const QString sDevengo = Casilla(CAS_FECHA_DEVENGO);
    const QDateTime devengo = Str2Time(sDevengo);
    const QDateTime matriculacion = Str2Time(Casilla(CAS_FECHA_MATRICULACION));
    // Without both dates there is no age, and without a type no scale; the
    // mandatory and date rules report them.
    if (sTipo.isEmpty() || !devengo.isValid() || !matriculacion.isValid())
        return true;
    const int nAnios = AntiguedadEnAnyos(devengo.date(), matriculacion.date());
    // For types with an age scale, a missing table entry ends the check with a severe finding and
    // leaves the box as it was, instead of writing a percentage that no entry supports.
    if (EsTipo(sTipo, kTiposConAntiguedad) && !PorcentajeAntiguedad(sTipo, nAnios, sDevengo)) {
        AnadirGrave(aErrores, kErrorSinValoracion, CAS_PORCENTAJE_ANTIGUEDAD,
                    {QStringLiteral("el porcentaje según la antigüedad de %1 años del tipo %2").arg(nAnios).arg(sTipo),
                     sDevengo});
        return true;
    }
    const QString sPorcentaje = Importe(GetPorcentajeSegunAnyos(sTipo, nAnios, sDevengo));
    if (Casilla(CAS_PORCENTAJE_ANTIGUEDAD) != sPorcentaje) {
        Anadir(aErrores, QStringLiteral("620A200045"));
        SetCasilla(CAS_PORCENTAJE_ANTIGUEDAD, PAG_FORMULARIO, sPorcentaje);
    }
    return true;
}

// Recomputes the value when new by one of three routes: make and model, cylinder capacity, or boat
// plus engine. If the type or its data fits none of them, the value stays unset and the box is
// emptied.
bool CCavrelDoc::ValidarValorDeclarado(QList<stError>& aErrores)
{
    const QString sTipo = Casilla(CAS_TIPO_TRANSPORTE);
    const QString sFecha = Casilla(CAS_FECHA_DEVENGO);
    const QString sMarca = Casilla(CAS_MARCA_VEHICULO);
    const QString sModelo = Casilla(CAS_MODELO_VEHICULO);
    const QString sCilindrada = Casilla(CAS_CILINDRADA).trimmed();
    const QString sFabricante = Casilla(CAS_FABRICANTE_BARCO);
    const QString sModeloBarco = Casilla(CAS_MODELO_BARCO);
    // None where the tables value nothing: the page then leaves the value
    // empty, and its base step computes no base over a typed one.
    std::optional<double> valor;
    QString sFalta;
    if (EsTipo(sTipo, kTiposCatalogo) && !sMarca.isEmpty() && !sModelo.isEmpty()) {
        valor = PrecioModelo(sTipo, sMarca, sModelo, sFecha);
        if (!valor)
            sFalta = QStringLiteral("el valor a nuevo del modelo %1 de %2").arg(sModelo, sMarca);
    } else if (EsTipo(sTipo, kTiposCilindrada) && !sCilindrada.isEmpty()) {
        valor = PrecioCilindrada(Currency2Double(sCilindrada), sFecha);
        if (!valor)
            sFalta = QStringLiteral("el valor a nuevo de la cilindrada %1").arg(sCilindrada);
    } else if (EsTipo(sTipo, kTiposBarco) && !sFabricante.isEmpty() && !sModeloBarco.isEmpty()) {
        const QString sCombustible = CombustibleBarco(*this);
        const double dPotencia = Currency2Double(Casilla(CAS_POTENCIA_BARCO));
        // What the tables lack for a boat is the boat check's finding.
        if (!FaltaValoracionBarco(sTipo, sFabricante, sModeloBarco, sCombustible, dPotencia, sFecha).isEmpty())
            return true;
        // Adds the engine to the boat only if a fuel is ticked: a boat at 12.000 with an engine at
        // 3.000 gives 15.000,00, and without a fuel 12.000,00.
        valor = GetValorPrimerAnyo(sTipo, sFabricante, sModeloBarco, sFecha)
                + (sCombustible.isEmpty() ? 0 : GetValorMotorBarco(sCombustible, dPotencia, sFecha));
    }
    // A missing table price leaves the box as it is; emptying it would hide the figure the finding
    // is about.
    if (!sFalta.isEmpty()) {
        AnadirGrave(aErrores, kErrorSinValoracion, CAS_VALOR_PRIMER_ANIO, {sFalta, sFecha});
        return true;
    }
    // The optional keeps a value of zero, written as 0,00, apart from no value, written as an
    // empty box.
    const QString sValor = valor ? Importe(*valor) : QString();
    // Corrected without a finding, unlike the age percentage. The test avoids a needless write,
    // since RevisarDeclaracion saves when the count of writes has moved.
    if (Casilla(CAS_VALOR_PRIMER_ANIO) != sValor)
        SetCasilla(CAS_VALOR_PRIMER_ANIO, PAG_FORMULARIO, sValor);
    return true;
}

// Takes the computed base as a minimum: declaring more is accepted, declaring less is reported.
bool CCavrelDoc::ValidarBaseImponible(QList<stError>& aErrores)
{
    const QString sTipo = Casilla(CAS_TIPO_TRANSPORTE);
    const double dValor = Currency2Double(Casilla(CAS_VALOR_PRIMER_ANIO));
    // Without a type or a positive value there is no minimum to compute, and a typed base stays.
    if (sTipo.isEmpty() || dValor <= 0)
        return true;
    // Rounded to cents because the box holds two decimals. Without it a computed 1234.5678 would
    // reject a declared 1.234,57 or more only by chance of its fraction; rounded, both sides are
    // 1234.57.
    const double dCalculada = std::round(GetBaseImponible(sTipo, EsTipo(sTipo, kTipoConMotor), dValor,
                                                          Currency2Double(Casilla(CAS_PORCENTAJE_TRANSMISION)),
                                                          Currency2Double(Casilla(CAS_PORCENTAJE_ANTIGUEDAD)),
                                                          Casilla(CAS_FECHA_DEVENGO))
                                         * 100)
                               / 100;
    if (Currency2Double(Casilla(CAS_BASE_IMPONIBLE)) >= dCalculada)
        return true;
    if (EsTipo(sTipo, kTiposVehiculoConBase)) {
        Anadir(aErrores, QStringLiteral("620A300004"));
        SetCasilla(CAS_BASE_IMPONIBLE, PAG_FORMULARIO, QString());
    } else {
        Anadir(aErrores, QStringLiteral("620A300001"));
    }
    return true;
}

bool CCavrelDoc::ValidarTipoGravamen(QList<stError>& aErrores)
{
    // Only the rate in force of the declaration's own kind (box 6): a kind
    // without a rate in the tables would pass as 0,00.
    const std::optional<double> tipo = TipoGravamenEnVigor(GetTag(), Casilla(CAS_FECHA_DEVENGO));
    const QString sTipo = Casilla(CAS_TIPO_IMPOSITIVO);
    const bool bSinGravamen = Casilla(CAS_EXENTO) == CONST_SI || Casilla(CAS_NO_SUJETO) == CONST_SI;
    // An exempt or not-subject declaration must have an empty rate; any other must show exactly
    // the rate in force. The test for a missing rate comes before the dereference, and a missing
    // rate clears the box whatever it holds.
    if (bSinGravamen ? !sTipo.isEmpty() : !tipo || Importe(*tipo) != sTipo) {
        Anadir(aErrores, QStringLiteral("620A200040"));
        SetCasilla(CAS_TIPO_IMPOSITIVO, PAG_FORMULARIO, QString());
    }
    return true;
}

// Reports that the tables have no rate for the declaration's kind on its accrual date. Exempt and
// not-subject declarations need none, and a missing date is reported elsewhere.
bool CCavrelDoc::ValidarTipoGravamenEnVigor(QList<stError>& aErrores)
{
    const QString sFecha = Casilla(CAS_FECHA_DEVENGO);
    if (Casilla(CAS_EXENTO) == CONST_SI || Casilla(CAS_NO_SUJETO) == CONST_SI || !Str2Time(sFecha).isValid())
        return true;
    // The finding names the tariff of this kind, or the kind's own code when it has no tariff
    // name.
    const QString sTipo = GetTag();
    // Tests whether a rate exists, not its amount, so a rate of zero in the tables is accepted.
    if (TipoGravamenEnVigor(sTipo, sFecha))
        return true;
    // Severe whatever the table says: the quota would rest on no rate.
    AnadirGrave(aErrores, kErrorSinTipoGravamen, CAS_TIPO_IMPOSITIVO,
                {TarifaGravamen(sTipo).isEmpty() ? sTipo : TarifaGravamen(sTipo), sFecha});
    return true;
}

// Reports what the valuation tables lack for a boat. ValidarValorDeclarado makes the same query
// and then stops without a finding, relying on this one, so the conditions of both should be kept
// in step.
bool CCavrelDoc::ValidarValoracionBarcoEnVigor(QList<stError>& aErrores)
{
    const QString sTipo = Casilla(CAS_TIPO_TRANSPORTE);
    const QString sFabricante = Casilla(CAS_FABRICANTE_BARCO);
    const QString sModelo = Casilla(CAS_MODELO_BARCO);
    const QString sFecha = Casilla(CAS_FECHA_DEVENGO);
    // A ticked vehicle takes precedence over a ticked boat, as in the other checks, and an
    // incomplete boat is left to the mandatory table.
    if (Casilla(CAS_ES_VEHICULO) == CONST_SI || Casilla(CAS_ES_BARCO) != CONST_SI || !EsTipo(sTipo, kTiposBarco)
        || sFabricante.isEmpty() || sModelo.isEmpty() || !Str2Time(sFecha).isValid())
        return true;
    const QString sFalta = FaltaValoracionBarco(sTipo, sFabricante, sModelo, CombustibleBarco(*this),
                                                Currency2Double(Casilla(CAS_POTENCIA_BARCO)), sFecha);
    if (!sFalta.isEmpty())
        AnadirGrave(aErrores, kErrorSinValoracionBarco, CAS_VALOR_PRIMER_ANIO, {sFalta, sFecha});
    return true;
}
