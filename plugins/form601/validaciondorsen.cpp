/*
 * Runs the checks of a declaration in a fixed order and gathers their findings in one list.
 * Validar drives the sequence: codes and mandatory data first, then dates, barcode length and tax
 * base, and after them the bonus, the amounts and the parties. The bonus code and description live
 * both in members and in two boxes, and the bonus checks may replace them together with the
 * amounts that follow from them. The expression, filing and bonus checks ask DevengoExiste first,
 * so they make no comparison with an accrual date that is empty or absent from the calendar.
 */
#include "form601/dorsendoc.h"

#include "form601/constantesdorsen.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"

#include <algorithm>

// The validation driver of form 601 and the checks of its dates.
//
// The same checks run with a page shown and without one: a declaration
// opened from a file, an older program or a stale row passes through them
// as the page would have left it. The few that correct boxes save the
// corrected declaration, the page shown (if any) reloaded first.

using namespace Dorsen;

namespace {

enum : int {
    IDS_BONIFICACION_SUSTITUIDA = 24100,
    IDS_POR_LA_BONIFICACION = 24101,
};

// The object is not used by name again: the texts are read through CargarTexto with their number.
// The second text carries a space at each end because it is joined between two descriptions.
const CRegistroTextos registro({
    {IDS_BONIFICACION_SUSTITUIDA, "Sustituida la bonificacion"},
    {IDS_POR_LA_BONIFICACION, " Por la bonificacion "},
});

const QString kErrorCodigoBarras = QStringLiteral("601A100013");
const QString kErrorFechaExpresion = QStringLiteral("601A100014");
const QString kErrorCodigoExpresion = QStringLiteral("601A100076");
const QString kErrorFechaPrimeraLiquidacion = QStringLiteral("601A100015");
const QString kErrorFechaFirma = QStringLiteral("601A100018");
const QString kErrorFechaPresentacion = QStringLiteral("601A100021");
const QString kErrorPrescripcion = QStringLiteral("0000000600");
const QString kErrorDevengoAnterior = QStringLiteral("0000000004");
const QString kAvisoImportesSustituidos = QStringLiteral("0000000610");
// These two words replace the %1 of the notice about substituted amounts, according to the
// declaration type.
const QString kTextoPrescrita = QStringLiteral("Prescrita");
const QString kTextoSegundaCopia = QStringLiteral("Segunda Copia");

// The box that the barcode-length finding points at.
constexpr int kCasillaLongitudCodigo = 42;
constexpr int kCasillaConcepto = 38;
constexpr int kCasillaComplementaria = 909;
constexpr int kCasillaFechaPrimeraLiquidacion = 911;
constexpr int kCasillaFechaPresentacion = 993;
// Whole days that a date may lie from now, before or after, and still pass ValidarFecha.
constexpr int kDiasFechaReciente = 38;

const QString kSangria = QStringLiteral("     ");

// Pads day and month to two digits and the year to four, so 5 March 2024 gives 05/03/2024.
QString FechaTexto(const QDate& fecha)
{
    return QString::asprintf("%02d/%02d/%04d", fecha.day(), fecha.month(), fecha.year());
}

// A box's text that is no date of the calendar, such as 29/02/2023.
bool EsFechaInexistente(const QString& sFecha)
{
    // Empty text does not count as a wrong date, so callers that need a date must test for
    // emptiness themselves, as DevengoExiste does.
    return !sFecha.isEmpty() && !Str2Time(sFecha).isValid();
}

} // namespace

// ---- Driver ----------------------------------------------------------------------------

bool CDorsenDoc::Validar(QList<stError>& aErrores)
{
    const QString sExpresion = Casilla(CAS_EXPRESION);
    QString sTransmitente, sAdmiteBienes, sNaturaleza, sRefCatastral, sObservaciones;
    // The details of the expression are fetched once and handed to the mandatory data check and
    // later to the goods check, so both judge by the same set.
    GetInfoExprAbreviada(CodigoModelo(), sExpresion, sTransmitente, sAdmiteBienes, sNaturaleza, sRefCatastral,
                         sObservaciones);

    CModeloDoc::Validar(aErrores);
    ValidarCodTerr(aErrores, 857, CAS_OFICINA, PAG_FORMULARIO);
    ValidarCodigoExpresion(sExpresion, aErrores);
    ValidarDatosObligatorios(sExpresion, sTransmitente, sAdmiteBienes, sNaturaleza, sRefCatastral, aErrores);
    const bool bSegundaCopia = Casilla(CAS_SEGUNDA_COPIA) == CONST_SI;
    // A second copy skips this check and the tax base check further down. Both go by the
    // CAS_SEGUNDA_COPIA box, whereas ValidarDatosYLiquidacion decides by the declaration type.
    if (!bSegundaCopia)
        ValidarExentoNoSujeto(aErrores);
    ValidarFechaDevengo(aErrores);
    ValidarFechaExpresion(aErrores);
    ValidarFechaPresentacion(aErrores);
    ValidarFechaFirma(aErrores, CAS_DIA_FIRMA, CAS_MES_FIRMA, CAS_ANIO_FIRMA, PAG_FORMULARIO, kErrorFechaFirma);
    // The date of the first assessment is compared only when the complementary box is set and a
    // date was given. An empty one raises no finding here.
    if (Casilla(kCasillaComplementaria) == CONST_SI && !Casilla(kCasillaFechaPrimeraLiquidacion).isEmpty())
        ValidarFechaLiquidacionComplementaria(aErrores);

    // An unseen declaration is printed from page 0: its payload is the one
    // that must fit.
    const bool bModoPagina = GetNumPaginaAct() >= 0;
    if (!LongitudCodigoPDF417Valida(GenerarCodigoPDF417(bModoPagina ? GetNumPaginaAct() : PAG_FORMULARIO)))
        aErrores.append(stError(kCasillaLongitudCodigo, PAG_FORMULARIO, kErrorCodigoBarras, QString(), QString()));
    if (!bSegundaCopia)
        ValidarBaseImponible(aErrores);
    ValidarDatosLiqComplementaria(aErrores);
    ValidarDatosYLiquidacion(sExpresion, sAdmiteBienes, sNaturaleza, aErrores);

    ValidarTarifasEnVigor(aErrores);
    Validar_Intervinientes_Errores_2012(aErrores, CAS_NIF_SUJETO_PASIVO, GetCodDeclar());
    // Several findings above carry only a code, with empty text and type. This call takes the
    // gathered list before HayErroresGravesEnLista looks in it for serious errors, so a new check
    // belongs above it.
    ObtenerDetallesListaErrores(aErrores);
    // A declaration of several taxpayers is generated only when each
    // further taxpayer's own declaration would pass too.
    if (EstaGenerando() && !HayErroresGravesEnLista(aErrores))
        PrepararDeclaracionesSujetos(aErrores);
    // The page's controls still hold what they showed before the checks
    // corrected boxes: its next save must not write them back.
    if (bModoPagina)
        RefrescarPagina();
    // Cleared after the checks, so that they run before the flag is reset. The return value tells
    // nothing about the findings: it is true even when the list holds errors.
    m_bLiquidacionBorrada = false;
    return true;
}

// Looks for the exact code, case included, in the model's whole list of expressions, whatever the
// accrual date. Whether the expression applies on that date is the separate question of
// ValidarFechaExpresion.
bool CDorsenDoc::ExpresionDelModelo(const QString& sExpresion)
{
    QStringList aCodigos, aTextos;
    Get_Listas_Expr_Abreviadas(aCodigos, aTextos, CodigoModelo());
    return aCodigos.contains(sExpresion, Qt::CaseSensitive);
}

void CDorsenDoc::ValidarCodigoExpresion(const QString& sExpresion, QList<stError>& aErrores)
{
    // An empty expression passes here. An unknown one is put into the text of the finding, so the
    // user sees which code was refused.
    if (!sExpresion.isEmpty() && !ExpresionDelModelo(sExpresion))
        AnadirConTexto(aErrores, CAS_EXPRESION, PAG_FORMULARIO, kErrorCodigoExpresion, {sExpresion});
}

void CDorsenDoc::ValidarDatosYLiquidacion(const QString& sExpresion, const QString& sAdmiteBienes,
                                          const QString& sNaturaleza, QList<stError>& aErrores)
{
    ValidarNIFRepetidos(aErrores);
    ValidarUnTipoDoc(aErrores);
    ValidarDatosNotario(aErrores);

    const QString sTipo = Casilla(CAS_TIPO_DECLARACION);
    if (sTipo != kTipoSegundaCopia && sTipo != kTipoPrescrita) {
        // The order of the conditions matters. Without a usable accrual date the bonus is not
        // looked at, a bonus refused by BonificacionAceptada is not validated further, and only a
        // valid one may be exchanged for the automatic one. The exchange rewrites amounts, so it
        // comes before ValidarCalculos, which then works on the new ones. A refused bonus does not
        // stop the checks below.
        if (DevengoExiste() && BonificacionAceptada(aErrores) && ValidarBonificacion(aErrores))
            RevisarBonifAutomatica(aErrores);
        ValidarCalculos(aErrores);
        ValidarBienes(sExpresion, sAdmiteBienes, sNaturaleza, aErrores);
        ValidarValorDeclarado(aErrores);
        ValidarExentoNoSujeto_en_Importar_Ficheros(aErrores);
    }
    ValidarExpresionAbreviada(aErrores);

    if (m_DiferenciaImportacion) {
        QString sTexto, sTipoError;
        ObtenerDetallesError(kAvisoImportesSustituidos, sTexto, sTipoError);
        const QString sDeclaracion = sTipo == kTipoPrescrita      ? kTextoPrescrita
                                     : sTipo == kTipoSegundaCopia ? kTextoSegundaCopia
                                                                  : QString();
        // For any other declaration type the replacement is empty, which simply removes the %1
        // from the text.
        sTexto.replace(QLatin1String("%1"), sDeclaracion);
        aErrores.append(stError(0, PAG_FORMULARIO, kAvisoImportesSustituidos, sTexto, sTipoError));
    }
}

// ---- Quota bonus -------------------------------------------------------------------------

bool CDorsenDoc::BonificacionAceptada(QList<stError>& aErrores)
{
    // No bonus at all is acceptable. If just one of the two members is filled, the pair goes
    // through the lookup below like any other.
    if (m_CodBonificacion.isEmpty() && m_DescBonificacion.isEmpty())
        return true;
    const auto it = m_BonDescripcion.constFind(m_CodBonificacion);
    // The end test must come first, since an iterator at the end has no value to read. The stored
    // description has to equal the table's exactly; a known code with another text is refused.
    if (it != m_BonDescripcion.constEnd() && it.value() == m_DescBonificacion && ExprAbrvBonifCompatible())
        return true;
    aErrores.append(stError(CAS_PORCENTAJE_BONIFICACION, PAG_FORMULARIO, ERR_BONIFICACION, QString(), QString()));
    return false;
}

// Keeps members and boxes in step. BonificacionAceptada reads the members while
// RevisarBonifAutomatica takes its messages from the boxes, so changing one side alone would make
// them disagree.
void CDorsenDoc::EscribirBonificacion(const QString& sCodigo, const QString& sDescripcion)
{
    m_CodBonificacion = sCodigo;
    m_DescBonificacion = sDescripcion;
    SetCasilla(CAS_CODIGO_BONIFICACION, PAG_FORMULARIO, sCodigo);
    SetCasilla(CAS_DESC_BONIFICACION, PAG_FORMULARIO, sDescripcion);
}

// Tries out a bonus by writing it first, because ValidarBonificacion is given no code and works on
// the document's state. The candidate stays written even when the answer is false, so the caller
// must restore the old one. The findings of the trial are thrown away.
bool CDorsenDoc::BonificacionValida(const QString& sCodigo, const QString& sDescripcion)
{
    EscribirBonificacion(sCodigo, sDescripcion);
    QList<stError> aDescartados;
    return ValidarBonificacion(aDescartados);
}

// Recomputes the four boxes that depend on the bonus percentage. With a quota of 200 and 25
// percent, the bonus is 50 and the amount to pay 150. If the two auxiliary boxes hold 10 and 5,
// the total is 165, but for an exempt or not subject act it stays 150.
void CDorsenDoc::AplicarPorcentajeBonificacion()
{
    double dPorcentaje = -1;
    AppBonifValorMaximoBienes(dPorcentaje);
    const double dCuota = Currency2Double(Casilla(CAS_CUOTA));
    const double dBonificacion = dCuota * (dPorcentaje * 0.01);
    // The liquidation chain never lets the amount to pay go below 0, and
    // adds surcharge and interest to the total of a taxed act.
    const double dIngresar = std::max(dCuota - dBonificacion, 0.0);
    const bool bSinCuota = Casilla(CAS_EXENTO) == CONST_SI || Casilla(CAS_NO_SUJETO) == CONST_SI;
    const double dTotal = bSinCuota ? dIngresar
                                    : Currency2Double(Casilla(CAS_AUXILIAR_1)) + dIngresar
                                          + Currency2Double(Casilla(CAS_AUXILIAR_2));
    SetCasilla(CAS_PORCENTAJE_BONIFICACION, PAG_FORMULARIO, dPorcentaje, 2);
    SetCasilla(CAS_BONIFICACION, PAG_FORMULARIO, dBonificacion, 2);
    SetCasilla(CAS_A_INGRESAR, PAG_FORMULARIO, dIngresar, 2);
    SetCasilla(CAS_TOTAL_INGRESAR, PAG_FORMULARIO, dTotal, 2);
}

// Exchanges the declared bonus for the automatic one of the expression if that has a different
// code and proves valid. If there is no automatic bonus, or it is the same one, nothing changes.
void CDorsenDoc::RevisarBonifAutomatica(QList<stError>& aErrores)
{
    // Members and boxes are saved separately because they may differ on entry. For the same reason
    // the restoring below sets each side itself instead of calling EscribirBonificacion, which
    // would write one pair to both.
    const QString sCodigo = m_CodBonificacion;
    const QString sDescripcion = m_DescBonificacion;
    const QString s996 = Casilla(CAS_CODIGO_BONIFICACION);
    const QString s998 = Casilla(CAS_DESC_BONIFICACION);
    QString sAutomatica, sDescAutomatica;
    if (!BonifAutomatica(sAutomatica, sDescAutomatica) || sAutomatica == sCodigo)
        return;
    if (!BonificacionValida(sAutomatica, sDescAutomatica)) {
        m_CodBonificacion = sCodigo;
        m_DescBonificacion = sDescripcion;
        SetCasilla(CAS_CODIGO_BONIFICACION, PAG_FORMULARIO, s996);
        SetCasilla(CAS_DESC_BONIFICACION, PAG_FORMULARIO, s998);
        return;
    }
    AplicarPorcentajeBonificacion();
    // With no earlier code in the box nothing was substituted from the user's view, so the new
    // bonus is applied without a message.
    if (s996.isEmpty())
        return;
    // Unseen, the user learns it from the list of findings, as a warning:
    // the declaration goes on with the expression's own bonus.
    if (GetNumPaginaAct() < 0) {
        aErrores.append(stError(CAS_PORCENTAJE_BONIFICACION, PAG_FORMULARIO, ERR_BONIFICACION + sAutomatica,
                                CargarTexto(IDS_BONIFICACION_SUSTITUIDA) + u' ' + s998
                                    + CargarTexto(IDS_POR_LA_BONIFICACION) + sDescAutomatica,
                                CONST_TIPERR_0));
        return;
    }
    MostrarMensaje(CargarTexto(IDS_BONIFICACION_SUSTITUIDA) + u'\n' + kSangria + s998 + u'\n'
                       + CargarTexto(IDS_POR_LA_BONIFICACION) + u'\n' + kSangria + sDescAutomatica,
                   MB_OK | MB_ICONWARNING);
}

// ---- Dates ---------------------------------------------------------------------------------

bool CDorsenDoc::DevengoExiste() const
{
    const QString sFecha = Casilla(CAS_FECHA_DEVENGO);
    return !sFecha.isEmpty() && !EsFechaInexistente(sFecha);
}

// Returns true when it has added a finding, that is, when the date is wrong. An empty box gives
// false and no finding.
bool CDorsenDoc::ValidarFechaExistente(int nCasilla, QList<stError>& aErrores)
{
    const QString sFecha = Casilla(nCasilla);
    if (!EsFechaInexistente(sFecha))
        return false;
    AnadirConTexto(aErrores, nCasilla, PAG_FORMULARIO, ERR_FECHA_INEXISTENTE, {sFecha, QString::number(nCasilla)});
    return true;
}

// Returns true on every path, so the result is to be read from the list. The base class check
// answers with an error code, empty when it has no objection.
bool CDorsenDoc::ValidarFechaDevengo(QList<stError>& aErrores)
{
    // Its parts would read as an incomplete date.
    if (ValidarFechaExistente(CAS_FECHA_DEVENGO, aErrores))
        return true;
    const CPartesFecha devengo(Casilla(CAS_FECHA_DEVENGO));
    const bool bPrescrita = Casilla(CAS_PRESCRITA) == CONST_SI;
    QString sCodigo =
        CTesalDoc::ValidarFechaDevengo(CargarTexto(IDS_MODELO), devengo.sDia, devengo.sMes, devengo.sAnio, QString());
    // A prescribed declaration lies before the program's period by nature.
    if (bPrescrita && sCodigo == kErrorDevengoAnterior)
        sCodigo.clear();
    if (!sCodigo.isEmpty()) {
        aErrores.append(stError(CAS_FECHA_DEVENGO, PAG_FORMULARIO, sCodigo, QString(), QString()));
        return true;
    }
    if (bPrescrita)
        AvisoPrescripcion(aErrores);
    return true;
}

// Warns when the declaration is marked as prescribed before its time has come. If it prescribes on
// 15/03/2030, the warning appears up to 14/03/2030 and no longer on the 15th. The text is
// completed here because it needs the date, and the type is fixed as a warning whatever the error
// table gives.
void CDorsenDoc::AvisoPrescripcion(QList<stError>& aErrores)
{
    const QDateTime devengo = CPartesFecha(Casilla(CAS_FECHA_DEVENGO)).Fecha();
    if (!devengo.isValid())
        return;
    const QDate prescribe = DeclaracionPrescribe(devengo).date();
    if (Ahora().date() >= prescribe)
        return;
    QString sTexto, sTipo;
    ObtenerDetallesError(kErrorPrescripcion, sTexto, sTipo);
    aErrores.append(stError(CAS_FECHA_DEVENGO, PAG_FORMULARIO, kErrorPrescripcion,
                            sTexto.replace(QLatin1String("%1"), FechaTexto(prescribe)), CONST_TIPERR_0));
}

bool CDorsenDoc::ValidarFechaExpresion(QList<stError>& aErrores)
{
    const QString sExpresion = Casilla(CAS_EXPRESION);
    if (Casilla(CAS_PRESCRITA) == CONST_SI || sExpresion.isEmpty() || !DevengoExiste())
        return true;
    QStringList aCodigos, aTextos;
    Get_Listas_Expr_Abreviadas_por_Fecha(aCodigos, aTextos, Casilla(CAS_FECHA_DEVENGO), CargarTexto(IDS_MODELO));
    const QString sTexto = TraducirCodigo(sExpresion, aCodigos, aTextos);
    // An empty translation, or one equal to the code itself, is taken to mean that the code is not
    // among the expressions of that date. The finding points at the concept box, not at the
    // expression's.
    if (sTexto.isEmpty() || sTexto == sExpresion)
        aErrores.append(stError(kCasillaConcepto, PAG_FORMULARIO, kErrorFechaExpresion, QString(), QString()));
    return true;
}

bool CDorsenDoc::ValidarFechaPresentacion(QList<stError>& aErrores)
{
    // A date the calendar lacks is told once, at its own box: the accrual
    // date's by its own check.
    if (ValidarFechaExistente(kCasillaFechaPresentacion, aErrores))
        return true;
    const CPartesFecha devengo(Casilla(CAS_FECHA_DEVENGO));
    const CPartesFecha presentacion(Casilla(kCasillaFechaPresentacion));
    if (DevengoExiste()) {
        // This objection concerns both dates together and is shown at the accrual box, while a
        // filing date in the future is shown at its own box below.
        const QString sCodigo = CTesalDoc::ValidarFechaPresentacion(devengo.sDia, devengo.sMes, devengo.sAnio,
                                                                    presentacion.sDia, presentacion.sMes,
                                                                    presentacion.sAnio);
        if (!sCodigo.isEmpty())
            aErrores.append(stError(CAS_FECHA_DEVENGO, PAG_FORMULARIO, sCodigo, QString(), QString()));
    }
    const QDateTime fecha = presentacion.Fecha();
    if (fecha.isValid() && fecha > Ahora())
        aErrores.append(
            stError(kCasillaFechaPresentacion, PAG_FORMULARIO, kErrorFechaPresentacion, QString(), QString()));
    return true;
}

bool CDorsenDoc::ValidarFechaLiquidacionComplementaria(QList<stError>& aErrores)
{
    const QDateTime devengo = CPartesFecha(Casilla(CAS_FECHA_DEVENGO)).Fecha();
    const QDateTime primera = CPartesFecha(Casilla(kCasillaFechaPrimeraLiquidacion)).Fecha();
    // The comparison is strict, so a first assessment on the accrual date itself passes. If either
    // date cannot be read, nothing is compared here.
    if (devengo.isValid() && primera.isValid() && primera < devengo)
        aErrores.append(stError(kCasillaFechaPrimeraLiquidacion, PAG_FORMULARIO, kErrorFechaPrimeraLiquidacion,
                                QString(), QString()));
    return true;
}

bool CDorsenDoc::ValidarFecha(const QString& sFecha)
{
    const QDateTime fecha = Str2Time(sFecha);
    if (!fecha.isValid())
        return false;
    // The distance is taken without sign, so future dates count as well as past ones. Integer
    // division drops the part of a day: 38 days and 23 hours still give 38 and pass, while 39 full
    // days fail.
    return std::abs(fecha.secsTo(Ahora())) / (24 * 3600) <= kDiasFechaReciente;
}
