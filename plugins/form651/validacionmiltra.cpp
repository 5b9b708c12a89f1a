/*
 * Checks the boxes of a declaration and gathers the findings in the caller's list. Validar drives
 * the run: mandatory data and dates come first, then checks that work each figure out again and
 * compare its money text with the box. A box that differs gets a finding and is emptied, and
 * m_bCorregidas records that something changed, which GuardarCorregidas reads at the end. The
 * order of the calls matters: the figures are checked from the result back to its origin (62, then
 * 59 and 60, 55, 53, 415 and 52), so each is compared with its source before that source can be
 * emptied.
 */
#include "form651/miltradoc.h"

#include "database/participantesdeclaracion.h"
#include "database/erroresdiferidos.h"
#include "dialogs/filing/notariosdlg.h"
#include "document/enterodoc.h"
#include "form651/constantesmiltra.h"
#include "form651/liquidacionmiltra.h"
#include "form651/miltrap1view.h"
#include "foundation/fechasmoneda.h"
#include "foundation/textos.h"
#include "view/pagina/cabidaimportes.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

// The validation of a donation self-assessment. Several checks reset the
// boxes they found out of line, so that the user enters those figures again
// and the later checks read them empty; the declaration is saved with them
// once the checks are done.

namespace {

// The money text the liquidation boxes hold.
QString Importe(double dValor)
{
    return Double2Currency(dValor, 2, true, false);
}

// Rounds to whole cents, halves away from zero: 12.346 becomes 1234.6, then 1235, then 12.35.
double Centimos(double dValor)
{
    return std::round(dValor * 100.0) / 100.0;
}

// "%1" to "%4" of an error text, each replaced once, in one pass.
QString Rellenar(const QString& sTexto, const QStringList& aValores)
{
    // Static, so the pattern is built on the first call and reused afterwards. A marker such as
    // "%5" does not match and stays in the text.
    static const QRegularExpression marca(QStringLiteral("%([1-4])"));
    QString sResultado;
    qsizetype nDesde = 0;
    for (auto it = marca.globalMatch(sTexto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype nIndice = m.captured(1).toInt() - 1;
        // Copies the text between the previous marker and this one. Inserted values are not
        // searched again, so a value that itself contains "%2" comes out unchanged.
        sResultado += sTexto.mid(nDesde, m.capturedStart() - nDesde);
        // A marker without a value stays as it is: "%1 de %2" with the single value "A" gives "A
        // de %2".
        sResultado += nIndice < aValores.size() ? aValores.at(nIndice) : m.captured();
        nDesde = m.capturedEnd();
    }
    return sResultado + sTexto.mid(nDesde);
}

} // namespace

// ---- Helpers ----------------------------------------------------------------------------------

bool CMiltraDoc::Marcada(int nCasilla) const
{
    return Casilla(nCasilla) == CONST_SI;
}

// Looser than Marcada: whatever differs from CONST_NO counts, so a box holding neither CONST_SI
// nor CONST_NO counts here but not there. The checks for options that exclude each other use this
// one.
bool CMiltraDoc::ContadaComoMarcada(int nCasilla) const
{
    return Casilla(nCasilla) != CONST_NO;
}

bool CMiltraDoc::PlenoDominioOUsufructo() const
{
    return Marcada(303) || Marcada(304);
}

bool CMiltraDoc::NudaPropiedadOAcumulacion() const
{
    return Marcada(41) || Marcada(42);
}

bool CMiltraDoc::Consolidacion() const
{
    return Marcada(305);
}

double CMiltraDoc::ValorCasilla(int nCasilla) const
{
    return Currency2Double(Casilla(nCasilla));
}

// Adds a finding on page 0 with its code alone, leaving the text and type empty. Findings whose
// text carries values are built by the check itself.
void CMiltraDoc::Anotar(QList<stError>& aErrores, int nCasilla, const QString& sCodigo)
{
    aErrores.append(stError(nCasilla, 0, sCodigo, QString(), QString()));
}

// Writes the same value into each box of page 0 and raises m_bCorregidas. Code that changes boxes
// by another way has to raise the flag itself, or GuardarCorregidas will not save the change.
void CMiltraDoc::Restablecer(std::initializer_list<int> casillas, const QString& sValor)
{
    for (int nCasilla : casillas)
        SetCasilla(nCasilla, 0, sValor);
    m_bCorregidas = true;
}

// Saves only if some box was reset and no deferred error came up. The exchange lowers the flag in
// both cases, so a run that saves nothing does not leave it raised for the next.
void CMiltraDoc::GuardarCorregidas(const CErroresDiferidos& errores)
{
    // Checks that could not read what they check against reset boxes that
    // were right: nothing of theirs is stored.
    if (!std::exchange(m_bCorregidas, false) || errores.HayErrores())
        return;
    // The page shown takes the boxes first: its save would write back what
    // it showed before.
    if (IVistaPagina* pVista = GetVistaActual()) {
        // The flag is off only while CargarDatos refills the page, and is set to true afterwards
        // whatever it was before.
        pVista->m_bInteractivo = false;
        pVista->CargarDatos();
        pVista->m_bInteractivo = true;
    }
    SalvarDatos();
}

bool CMiltraDoc::FechaValida(int nCasilla) const
{
    return Str2Time(Casilla(nCasilla)).isValid();
}

// Returns true only when the box holds a date that can be read. An empty box gets the code sVacia
// and an unreadable one gets sImposible, so callers can stop on false without adding a finding of
// their own.
bool CMiltraDoc::ValidarFechaCasilla(QList<stError>& aErrores, int nCasilla, const QString& sVacia,
                                     const QString& sImposible)
{
    const QString sFecha = Casilla(nCasilla);
    if (sFecha.trimmed().isEmpty()) {
        Anotar(aErrores, nCasilla, sVacia);
        return false;
    }
    if (FechaValida(nCasilla))
        return true;
    QString sTexto, sTipo;
    ObtenerDetallesError(sImposible, sTexto, sTipo);
    // The text is completed here because it quotes what the box holds in place of "%1".
    aErrores.append(stError(nCasilla, 0, sImposible, sTexto.replace(QLatin1String("%1"), sFecha), sTipo));
    return false;
}

// ---- The whole validation ---------------------------------------------------------------------

bool CMiltraDoc::Validar(QList<stError>& aErrores)
{
    // Created before the first check, so that GuardarCorregidas can ask it at the end about the
    // whole run.
    CErroresDiferidos errores;
    m_bCorregidas = false;
    CTesalDoc::Validar(aErrores);
    ValidarCodTerr(aErrores, 290, 0);
    ValidarCabidaImportes(*this, 0, CMiltraP1View::Controles(), &CLiquidacionMiltra::DigitosCasilla,
                          &CLiquidacionMiltra::DecimalesCasilla, CONST_ERR_651A200055, aErrores);
    ValidarDatosObligatorios(aErrores);
    ValidarFechaDevengo(aErrores);
    ValidarFechaPresentacion(aErrores);
    ValidarBaseLiquidableTeorica(aErrores);
    if (Casilla(3) != CONST_PROVINCIA_REGION && HayDonacionMetalico())
        Anotar(aErrores, 47, CONST_ERR_651A100020);
    ValidarTarifasEnVigor(aErrores);

    // With the page shown as without it: the page works nothing out again
    // on opening a stored declaration, and what would be filed is what is
    // stored. What rests on the tariffs or reductions in force at the
    // donation date waits for a date: box 35's finding says why.
    const bool bFecha = FechaValida(35);
    ValidarNIFRepetidos(aErrores);
    // Runs before the notary check: if it sets 289 to CONST_NO, the notary boxes are then treated
    // as not applying and are emptied too.
    ValidarUnTipoDoc(aErrores);
    ValidarDatosNotario(aErrores);
    ValidarUnCaso(aErrores);
    if (bFecha)
        ValidarReduccion(aErrores);
    // Compares 62 with boxes 52, 55, 59 and 60, so it has to run before the checks below that may
    // empty them.
    ValidarTotalAIngresar(aErrores);
    ValidarDatosTeoricos(aErrores);
    ValidarAcumulacionDonaciones(aErrores);
    if (bFecha) {
        ValidarCuotaTributaria(aErrores);
        ValidarCuotaIntegra(aErrores);
    }
    ValidarBaseAplicacionTarifa(aErrores);
    if (bFecha)
        ValidarBonificacion(aErrores);
    ValidarBaseLiquidable(aErrores);
    // Comes after the last check that resets boxes; a reset made later would not be saved by this
    // run.
    GuardarCorregidas(errores);

    Validar_Intervinientes_Errores_2012(aErrores, 1, GetCodDeclar());
    ObtenerDetallesListaErrores(aErrores);
    return true;
}

// ---- Mandatory data, dates and parties ------------------------------------------------------

bool CMiltraDoc::ValidarDatosObligatorios(QList<stError>& aErrores)
{
    ValidarObligatorio(aErrores, 0, 0, CONST_ERR_651A100004);
    ValidarObligatorio(aErrores, 1, 0, CONST_ERR_651A100001);
    ValidarObligatorio(aErrores, 19, 0, CONST_ERR_651A100002);
    ValidarObligatorio(aErrores, 67, 0, CONST_ERR_651A100003);

    // Asks for one of the two options only when both boxes are explicitly CONST_NO.
    if (Casilla(288) == CONST_NO && Casilla(289) == CONST_NO)
        Anotar(aErrores, 288, CONST_ERR_651A100012);

    // With 289 marked, boxes 300, 422 and 302 are required, and 416 only once 300 is filled.
    if (Marcada(289)) {
        ValidarObligatorio(aErrores, 300, 0, CONST_ERR_651A100014);
        ValidarObligatorio(aErrores, 422, 0, CONST_ERR_651A100014);
        ValidarObligatorio(aErrores, 302, 0, CONST_ERR_651A100015);
        if (!Casilla(300).isEmpty())
            ValidarObligatorio(aErrores, 416, 0, CONST_ERR_0000000013);
    }

    if (Marcada(42)) {
        for (int nCasilla : {307, 306, 38})
            ValidarObligatorio(aErrores, nCasilla, 0, CONST_ERR_651A100005);
        if (!Casilla(307).isEmpty() && Casilla(307).size() != 4)
            Anotar(aErrores, 307, CONST_ERR_651A100019);
    }

    const int casos[] = {303, 304, 41, 42, 305};
    // Raised only if all five boxes are CONST_NO. More than one case at a time is looked at by
    // ValidarUnCaso.
    if (std::all_of(std::begin(casos), std::end(casos), [this](int n) { return Casilla(n) == CONST_NO; }))
        Anotar(aErrores, 303, CONST_ERR_651A100006);

    // Outside the 305 case, box 47 must be filled and must not be zero; both failures share one
    // code.
    if (Casilla(305) == CONST_NO && (NudaPropiedadOAcumulacion() || PlenoDominioOUsufructo())) {
        ValidarObligatorio(aErrores, 47, 0, CONST_ERR_651A100007);
        if (Casilla(47) == u"0,00")
            Anotar(aErrores, 47, CONST_ERR_651A100007);
    }

    if (NudaPropiedadOAcumulacion() || Consolidacion()) {
        ValidarObligatorio(aErrores, 56, 0, CONST_ERR_651A100008);
        if (Casilla(60) == u"0,00")
            Anotar(aErrores, 60, CONST_ERR_651A100009);
    }

    // Box 307 holds a year, so it is tested as the first of January of that year. It may equal the
    // year in box 293 but not pass it: 2021 against 2020 gets the finding.
    if (const QString s307 = Casilla(307); !s307.isEmpty()) {
        if (!ValidarFechaString(QStringLiteral("01"), QStringLiteral("01"), s307))
            Anotar(aErrores, 307, CONST_ERR_651A100019);
        else if (EnteroInicial(s307) > EnteroInicial(Casilla(293)))
            Anotar(aErrores, 307, CONST_ERR_651A100023);
    }
    return true;
}

bool CMiltraDoc::ValidarFechaDevengo(QList<stError>& aErrores)
{
    if (!ValidarFechaCasilla(aErrores, 35, CONST_ERR_651A200056, CONST_ERR_651A200057))
        return true;
    // The base class takes the date as day, month and year texts and answers with an error code,
    // empty when the date is accepted.
    const CPartesFecha devengo(Casilla(35));
    const QString sCodigo =
        CTesalDoc::ValidarFechaDevengo(CargarTexto(IDS_MODELO), devengo.sDia, devengo.sMes, devengo.sAnio, QString());
    if (!sCodigo.isEmpty())
        Anotar(aErrores, 35, sCodigo);
    return true;
}

bool CMiltraDoc::ValidarFechaPresentacion(QList<stError>& aErrores)
{
    // Box 35's own finding came with the accrual date's.
    if (!ValidarFechaCasilla(aErrores, 96, CONST_ERR_651A200058, CONST_ERR_651A200059))
        return true;
    // The two dates are compared only if both can be read. A finding from that comparison is
    // placed on box 35, whereas a date in the future is placed on box 96.
    if (FechaValida(35)) {
        const CPartesFecha devengo(Casilla(35));
        const CPartesFecha firma(Casilla(96));
        const QString sCodigo = CTesalDoc::ValidarFechaPresentacion(devengo.sDia, devengo.sMes, devengo.sAnio,
                                                                    firma.sDia, firma.sMes, firma.sAnio);
        if (!sCodigo.isEmpty())
            Anotar(aErrores, 35, sCodigo);
    }
    if (Str2Time(Casilla(96)) > Ahora())
        Anotar(aErrores, 96, CONST_ERR_651A100018);
    return true;
}

// Compares the date written in three boxes of page 2 with the accrual date. If the three do not
// form a real date, the check ends without a finding.
bool CMiltraDoc::ValidarFechaPresentacionAnexo(QList<stError>& aErrores)
{
    constexpr int kPaginaAnexo = 2;
    const QString sDia = GetCasilla(101, kPaginaAnexo);
    const QString sMes = GetCasilla(102, kPaginaAnexo);
    const QString sAnio = GetCasilla(103, kPaginaAnexo);
    if (!ValidarFecha(EnteroInicial(sDia), sMes, EnteroInicial(sAnio)))
        return true;
    const CPartesFecha devengo(Casilla(35));
    // The month box holds a text that MesNumero turns into the number the base class check works
    // with.
    if (!CTesalDoc::ValidarFechaPresentacion(devengo.sDia, devengo.sMes, devengo.sAnio, sDia, MesNumero(sMes), sAnio)
             .isEmpty())
        Anotar(aErrores, 35, CONST_ERR_651A100011);
    return true;
}

// Boxes 1 and 19 must not hold the same NIF. If they do, the participant with that NIF in the
// CONST_ROL_DONANTE role is removed and the parties are set up again. An empty box 19 is not taken
// as a repeat.
bool CMiltraDoc::ValidarNIFRepetidos(QList<stError>& aErrores)
{
    const QString sNif = Casilla(19);
    if (sNif.isEmpty() || Casilla(1) != sNif)
        return true;
    Anotar(aErrores, 1, CONST_ERR_651A200045);
    {
        // The inner block ends the life of this object before the parties are initialised again.
        CParticipantesDeclaracion participantes(GetDatabase(), GetCodDeclar());
        participantes.EliminarIntervinienteDecl(sNif, QString(), CONST_ROL_DONANTE);
    }
    InicializarDatosIntervinientes();
    // Raised by hand, since these changes do not go through Restablecer.
    m_bCorregidas = true;
    return true;
}

// The options exclude each other. When both count as marked, nothing tells which one was meant, so
// both go back to CONST_NO.
void CMiltraDoc::ValidarUnTipoDoc(QList<stError>& aErrores)
{
    if (!ContadaComoMarcada(288) || !ContadaComoMarcada(289))
        return;
    Anotar(aErrores, 0, CONST_ERR_651A100024);
    Restablecer({288, 289}, CONST_NO);
}

void CMiltraDoc::ValidarDatosNotario(QList<stError>& aErrores)
{
    CNotariosDlg notarios{QString(), QString(), QString(), QString()};
    // Without 289 none of the six notary boxes may be filled; a single one is enough to empty them
    // all, with one finding.
    if (!Marcada(289)) {
        const int datos[] = {300, 416, 302, 422, 301, 417};
        if (std::any_of(std::begin(datos), std::end(datos), [this](int n) { return !Casilla(n).isEmpty(); })) {
            Anotar(aErrores, 0, CONST_ERR_651A100025);
            Restablecer({300, 416, 302, 422, 301, 417});
        }
        return;
    }
    if (!notarios.BuscarNotario(Casilla(416))) {
        Anotar(aErrores, 0, CONST_ERR_651A100043);
        Restablecer({416});
    }
    // If either box is empty both are written: 417 gets CONST_NO and 301 gets the year of box 293.
    // The values differ, so Restablecer is not used and the flag is raised below.
    if (Casilla(417).isEmpty() || Casilla(301).isEmpty()) {
        Anotar(aErrores, 0, CONST_ERR_651A100044);
        SetCasilla(417, 0, CONST_NO);
        SetCasilla(301, 0, Casilla(293));
        m_bCorregidas = true;
    }
}

void CMiltraDoc::ValidarUnCaso(QList<stError>& aErrores)
{
    // Counts groups and not boxes: 303 with 304 is one group and passes, while 303 with 41 makes
    // two and sets all five boxes to CONST_NO. The later checks that ask for a case then find none
    // marked.
    const int nGrupos = int(ContadaComoMarcada(303) || ContadaComoMarcada(304))
                        + int(ContadaComoMarcada(41) || ContadaComoMarcada(42)) + int(ContadaComoMarcada(305));
    if (nGrupos < 2)
        return;
    Anotar(aErrores, 0, CONST_ERR_651A100026);
    Restablecer({303, 304, 41, 42, 305}, CONST_NO);
}

// Boxes 306, 307 and 38 belong to the accumulation in box 42, so they must be empty when that box
// is CONST_NO.
void CMiltraDoc::ValidarAcumulacionDonaciones(QList<stError>& aErrores)
{
    if (Casilla(42) != CONST_NO)
        return;
    if (Casilla(306).isEmpty() && Casilla(307).isEmpty() && Casilla(38).isEmpty())
        return;
    Anotar(aErrores, 0, CONST_ERR_651A100036);
    Restablecer({306, 307, 38});
}

bool CMiltraDoc::ValidarFechaDonacionesAcumulables(const QString& sFechaAnterior, const QString& sFechaDonacion)
{
    if (sFechaAnterior.isEmpty())
        return false;
    const QDate anterior = Str2Time(sFechaAnterior).date();
    const QDate donacion = Str2Time(sFechaDonacion).date();
    if (!anterior.isValid() || !donacion.isValid())
        return false;
    // The limit day itself counts: for a donation on 10 May, the 10 May three years earlier is
    // accepted and the 9 May is not. From a 29 February Qt goes back to 28 February when the year
    // has no such day.
    return anterior >= donacion.addYears(-3);
}

// ---- Liquidation ------------------------------------------------------------------------------

bool CMiltraDoc::ValidarBaseLiquidableTeorica(QList<stError>& aErrores)
{
    if (Casilla(52).isEmpty() || Casilla(56).isEmpty())
        return true;
    // Box 56 may not be lower than 52 plus 306. The margin is just under a cent, so that
    // floating-point noise passes but a whole cent does not: 100 + 50 against 149.99 is reported,
    // against 150 it is not.
    if (ValorCasilla(52) + ValorCasilla(306) - ValorCasilla(56) > 0.0099)
        Anotar(aErrores, 56, CONST_ERR_651A100010);
    return true;
}

bool CMiltraDoc::ValidarReduccion(QList<stError>& aErrores)
{
    const QString sCodigo = Casilla(601);
    // The small amount taken off lets an equal reduction pass the comparison at the end, and makes
    // a declared zero negative, which the tests for "nothing declared" rely on.
    const double dDeclarada = ValorCasilla(309) - 0.00001;
    // Adds the finding with its values filled in and returns false, so a check can report and fail
    // in one return statement.
    const auto hallazgo = [&](const QString& sError, const QStringList& aValores) {
        QString sTexto, sTipo;
        ObtenerDetallesError(sError, sTexto, sTipo);
        aErrores.append(stError(0, 0, sError, Rellenar(sTexto, aValores), sTipo));
        return false;
    };

    // Without a reduction code there must be no reduced amount either.
    if (sCodigo.isEmpty())
        return dDeclarada <= 0.0 || hallazgo(CONST_ERR_651A200050, {Importe(dDeclarada)});

    // Has to come before the maps are read. value() gives an empty text for a missing code and
    // does not insert it, so the contains() tests below still tell whether the code is listed.
    GetListaReducciones(QString());
    const QString sTarko = m_mapMelfoTarko.value(sCodigo);
    const QString sDescripcion = m_mapDesMelfo.value(sCodigo);
    if (!m_mapDesMelfo.contains(sCodigo))
        return hallazgo(CONST_ERR_651A200048, {sTarko, sDescripcion});
    if (sDescripcion != Casilla(602))
        return hallazgo(CONST_ERR_651A200048, {sCodigo, sDescripcion});
    if (!m_mapDesReduccion.contains(sCodigo))
        return hallazgo(CONST_ERR_651A200047, {sTarko, sDescripcion, Casilla(35)});
    if (!ReduccionCondiciones(sCodigo))
        return hallazgo(CONST_ERR_651A200049, {sTarko, sDescripcion});
    if (dDeclarada <= 0.0) {
        Anotar(aErrores, 309, CONST_ERR_651A200051);
        return false;
    }
    double dBase = 0, dReduccion = 0, dLimite = 0;
    // When CalculaReduccion returns false, the limit it gives takes the place of the reduction.
    const double dAplicable = CalculaReduccion(sCodigo, dBase, dReduccion, dLimite) ? dReduccion : dLimite;
    // Declaring less than what applies is accepted. With 1000 applicable, a declared 1000 is
    // compared as 999.99999 and passes, while 1000.01 is reported.
    if (dAplicable > 0.0 && dAplicable < dDeclarada)
        return hallazgo(CONST_ERR_651A200046, {Casilla(309), sTarko, sDescripcion, Importe(dAplicable)});
    return true;
}

void CMiltraDoc::ValidarTotalAIngresar(QList<stError>& aErrores)
{
    // Where box 62 comes from depends on the case: box 55 for 303 or 304; 52 at the rate in 60 for
    // 41 or 42, so 10000 at 8 gives 800; and for 305, box 59 if there is a rate in 60, or 55 if
    // not.
    const bool bDeuda = (PlenoDominioOUsufructo() && Casilla(62) != Casilla(55))
                        || (NudaPropiedadOAcumulacion()
                            && Importe(ValorCasilla(52) * ValorCasilla(60) * 0.01) != Casilla(62))
                        || (Consolidacion() && Casilla(60).isEmpty() && Casilla(55) != Casilla(62))
                        || (Consolidacion() && !Casilla(60).isEmpty() && Casilla(59) != Casilla(62));
    if (bDeuda) {
        Anotar(aErrores, 0, CONST_ERR_651A100040);
        Restablecer({62});
    }
    // With 500 in 62 and 50 in 63, box 64 must show 450. The subtraction never goes below zero.
    const double dAjustada = std::max(0.0, ValorCasilla(62) - ValorCasilla(63));
    if (Importe(dAjustada) != Casilla(64)) {
        Anotar(aErrores, 0, CONST_ERR_651A100041);
        Restablecer({64});
    }
    // Starts from the computed figure and not from box 64, so emptying 64 does not alter this
    // comparison. With 450, less 100 in 310 and 20 in 311, box 66 must show 330.
    const double dIngresar = std::max(0.0, dAjustada - ValorCasilla(310) - ValorCasilla(311));
    if (Importe(dIngresar) != Casilla(66)) {
        Anotar(aErrores, 0, CONST_ERR_651A100041);
        Restablecer({66});
    }
}

void CMiltraDoc::ValidarDatosTeoricos(QList<stError>& aErrores)
{
    // In these cases there is no theoretical calculation, so its base, rate and quota must all be
    // empty.
    if (PlenoDominioOUsufructo() && (!Casilla(56).isEmpty() || !Casilla(60).isEmpty() || !Casilla(59).isEmpty())) {
        Anotar(aErrores, 0, CONST_ERR_651A100037);
        Restablecer({56, 60, 59});
    }

    if (NudaPropiedadOAcumulacion()) {
        if (Casilla(59) != Casilla(55)) {
            Anotar(aErrores, 0, CONST_ERR_651A100038);
            Restablecer({59});
        }
        // Without a theoretical base there is no rate to divide out: the
        // scale's lowest applies, which needs the date.
        if (!FechaValida(35))
            return;
        const double dBaseTeorica = ValorCasilla(56);
        // The mean rate is the quota as a percentage of the theoretical base: 800 over 10000 gives
        // 8. The test for zero avoids the division, and the next line raises the result to the
        // minimum rate for the date.
        double dTipo = dBaseTeorica == 0.0 ? 0.0 : ValorCasilla(59) / dBaseTeorica * 100.0;
        dTipo = std::max(dTipo, GetMinimoTipoMedioGravamen(Casilla(35)));
        if (Double2Currency(dTipo, 2, true, true) != Casilla(60)) {
            Anotar(aErrores, 0, CONST_ERR_651A100039);
            Restablecer({60});
        }
    }

    if (Consolidacion()) {
        // With no rate in 60 there can be no quota in 59; with one, 59 must be 56 at that rate.
        const bool bMal = Casilla(60).isEmpty()
                              ? !Casilla(59).isEmpty()
                              : Importe(ValorCasilla(56) * ValorCasilla(60) * 0.01) != Casilla(59);
        if (bMal) {
            Anotar(aErrores, 0, CONST_ERR_651A100038);
            Restablecer({59});
        }
    }
}

void CMiltraDoc::ValidarCuotaTributaria(QList<stError>& aErrores)
{
    if (Consolidacion() && !Casilla(60).isEmpty()) {
        // With a rate in 60 for the 305 case, 54 and 55 must be empty. They are looked at one by
        // one, so each filled box adds its own finding.
        for (int nCasilla : {55, 54}) {
            if (Casilla(nCasilla).isEmpty())
                continue;
            Anotar(aErrores, 0, CONST_ERR_651A100042);
            Restablecer({nCasilla});
        }
        return;
    }
    if (Casilla(1).isEmpty())
        return;
    const QString sCoeficiente =
        Double2Currency(GetCoeficienteMultiplicador(Casilla(17), Casilla(18).toUpper(), Casilla(35)), 4, true, false);
    if (sCoeficiente != Casilla(54)) {
        Anotar(aErrores, 0, CONST_ERR_651A100033);
        Restablecer({54});
    }
    // Multiplies by the coefficient as written with four decimals, so the product agrees with the
    // figures shown. Box 54 is not read, so having just emptied it does not matter.
    if (Importe(ValorCasilla(53) * Currency2Double(sCoeficiente)) != Casilla(55)) {
        Anotar(aErrores, 0, CONST_ERR_651A100035);
        Restablecer({55});
    }
}

// Works the tariff out again from box 415. If the band starts at 10000 with a quota of 800 and the
// rest pays 10, a base of 15000 leaves 5000, which adds 500 and gives 1300 in box 53.
void CMiltraDoc::ValidarCuotaIntegra(QList<stError>& aErrores)
{
    if (Consolidacion() && !Casilla(60).isEmpty()) {
        const int tarifa[] = {415, 97, 99, 87, 88, 89, 53};
        if (std::any_of(std::begin(tarifa), std::end(tarifa), [this](int n) { return !Casilla(n).isEmpty(); })) {
            Anotar(aErrores, 0, CONST_ERR_651A100042);
            Restablecer({415, 97, 99, 87, 88, 89, 53});
        }
        return;
    }
    const double dBase = ValorCasilla(415);
    // A base outside every band compares zeros.
    double dInicio = 0.0, dCuota = 0.0, dPorcentaje = 0.0;
    GetInformacionTarifa(Casilla(35), dBase, dInicio, dCuota, dPorcentaje);
    const double dResto = dBase - dInicio;
    const double dCuotaResto = dResto * dPorcentaje * 0.01;
    // Box 53 adds the quota of the rest already rounded to cents, as box 89 shows it, and rounds
    // the sum again. Every figure is computed before the comparisons, so emptying one box does not
    // affect the next.
    const std::pair<int, double> cifras[] = {
        {97, dInicio},     {87, dCuota},     {88, dPorcentaje},
        {99, dResto},      {89, dCuotaResto}, {53, Centimos(Centimos(dCuotaResto) + dCuota)},
    };
    for (const auto& [nCasilla, dCifra] : cifras) {
        if (Importe(dCifra) == Casilla(nCasilla))
            continue;
        Anotar(aErrores, 0, CONST_ERR_651A100032);
        Restablecer({nCasilla});
    }
}

void CMiltraDoc::ValidarBaseAplicacionTarifa(QList<stError>& aErrores)
{
    bool bMal = false;
    // The tariff applies to 52 for 303 or 304 and to 56 for 41 or 42. For 305 it applies to 56
    // only while 60 is empty; with a rate there, 415 must be empty.
    if (PlenoDominioOUsufructo())
        bMal = Casilla(415) != Casilla(52);
    else if (NudaPropiedadOAcumulacion())
        bMal = Casilla(415) != Casilla(56);
    else if (Consolidacion())
        bMal = Casilla(60).isEmpty() ? Casilla(415) != Casilla(56) : !Casilla(415).isEmpty();
    if (!bMal)
        return;
    Anotar(aErrores, 0, CONST_ERR_651A100031);
    Restablecer({415});
}

void CMiltraDoc::ValidarBonificacion(QList<stError>& aErrores)
{
    // An empty box is accepted, since leaving the allowance out is not an error here.
    if (Casilla(311).isEmpty() || Importe(CalcularBonificacion()) == Casilla(311))
        return;
    Anotar(aErrores, 0, CONST_ERR_651A100034);
    Restablecer({311});
}

void CMiltraDoc::ValidarBaseLiquidable(QList<stError>& aErrores)
{
    if (Consolidacion()) {
        const int base[] = {47, 48, 50, 601, 309, 52};
        if (std::any_of(std::begin(base), std::end(base), [this](int n) { return !Casilla(n).isEmpty(); })) {
            Anotar(aErrores, 0, CONST_ERR_651A100027);
            Restablecer({47, 48, 50, 601, 308, 309, 52});
        }
        return;
    }
    double dDeudas = 0.0, dBienes = 0.0, dReduccion = 0.0;
    // Gives back the totals of debts and goods that boxes 48 and 47 are compared with.
    CrearAnexos(true, true, true, true, dDeudas, dBienes, dReduccion);
    // The bases in 50 and 52 are derived from this total, so they are emptied along with it.
    if (Importe(dBienes) != Casilla(47)) {
        Anotar(aErrores, 0, CONST_ERR_651A100028);
        Restablecer({47, 50, 52});
    }
    if (Importe(dDeudas) != Casilla(48)) {
        Anotar(aErrores, 0, CONST_ERR_651A100029);
        Restablecer({48, 50, 52});
    }
    // The bases are written floored at 0: debts above the goods, or a
    // reduction above the base, leave 0.
    if (Importe(std::max(0.0, ValorCasilla(47) - ValorCasilla(48))) != Casilla(50)) {
        Anotar(aErrores, 0, CONST_ERR_651A100030);
        Restablecer({50, 47, 48, 52, 601, 308, 309});
    }
    // With 700 in 50 and reductions adding up to 200 in 308 and 309, box 52 must show 500.
    if (Importe(std::max(0.0, ValorCasilla(50) - (ValorCasilla(308) + ValorCasilla(309)))) != Casilla(52)) {
        Anotar(aErrores, 0, CONST_ERR_651A100030);
        Restablecer({52, 47, 48, 50, 601, 308, 309});
    }
}
