/*
 * Checks data that spans several pages of a declaration, such as dates, parties and the heirs'
 * shares, and appends the findings to the caller's list. Validar drives the sequence: the base
 * class checks, the general ones, those reserved for ordinary declarations, and the comparison of
 * the shares with 100 % and with the net estate. A finding does not stop the run and Validar
 * returns true regardless, so the outcome is in the list. The two grid checks and the check on a
 * list of roles answer through their result instead.
 */
#include "form660/constantespelvan.h"
#include "form660/paginaspelvan.h"
#include "form660/pelvandoc.h"
#include "form660/validacionpelvan.h"

#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "database/intervset.h"
#include "document/vistapagina.h"
#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"
#include "foundation/progreso.h"

#include <algorithm>


using namespace Pelvan;

// The checks that span the declaration's pages.

namespace {

// Page 0: the document date and the date of the liquidation.
constexpr int kCasFechaDocumento = 9999;
constexpr int kCasFechaLiquidacion = 2;

// Annex 10, heir slot 1.
constexpr int kCasPorcentaje = 1948;
constexpr int kCasValorCuota = 1947;

// Totals page: the net estate to share.
constexpr int kCasCaudalNeto = 8011;
// Annex 7, the goods bequeathed; annex 9, the first contract.
constexpr int kCasTotalLegados = 3806;
constexpr int kCasPrimerSeguro = 9000;

// Tolerances of the sums of the heirs' shares. The amounts are compared in
// cents: 15 either way pass. The percentages pass below 0,009 either way: a
// sum typed as 100,009 or 99,991 lies beyond it however the binary sum of its
// parts falls, whose noise stays far below kRuido.
constexpr qint64 kMargenImportesCentimos = 15;
constexpr double kMargenPorcentajes = 0.009;
// Taken off the percentage margin when comparing, so that a sum typed exactly 0.009 away from 100
// is still reported if its binary value falls slightly short.
constexpr double kRuido = 1e-9;
// These two margins apply to succession type "000" alone and are not symmetrical: sums above
// 99.9999 and below 100.00001 are treated as 100.
constexpr double kMargenCienInferior = 0.0001;
constexpr double kMargenCienSuperior = 0.00001;

// Whole cents remove binary noise before comparing: 10.1 + 20.2 is slightly under 30.3 as a
// double, yet gives 3030.
qint64 Centimos(double dImporte)
{
    return qRound64(dImporte * 100.0);
}

const QString kSinTipoSucesion = QStringLiteral("000");
const QString kTituloLegatario = QStringLiteral("L");
const QString kTituloBeneficiario = QStringLiteral("SV");
const QString kConceptoTitulos = QStringLiteral("TSU");
const QString kFiltroSujeto = QStringLiteral("[CDDECLAR] = ? AND [CDROL] = ? AND [DENIF] = ?");

// The sum of one box of every heir slot over the pages of annex 10, empty
// boxes left out.
double SumaSlots(const CPelvanDoc& doc, const QList<int>& paginas, int nCasillaSlot1)
{
    // The step is subtracted: slot s, from 0, has its box s steps below the box of slot 1.
    double dSuma = 0.0;
    for (const int nPagina : paginas)
        for (int s = 0; s < kSlotsValidacion; ++s)
            if (const QString sValor = doc.GetCasilla(nCasillaSlot1 - kPasoSlotValidacion * s, nPagina); !sValor.isEmpty())
                dSuma += Currency2Double(sValor);
    return dSuma;
}

} // namespace

bool CPelvanDoc::Validar(QList<stError>& aErrores)
{
    CModeloDoc::Validar(aErrores);
    AnimarBarra();
    ReplicarDatos();
    ValidarDatosObligatorios(aErrores);
    AnimarBarra();

    if (GetCasilla(kCasDocPublico, 0) == CONST_SI)
        ValidarFechaDevengoProtocolo(aErrores);

    const bool bOrdinaria = EsDeclaracionOrdinaria();
    if (bOrdinaria) {
        ValidarIntervinientes(aErrores);
        ValidarReduccionAdqVivienda(aErrores);
        AnimarBarra();
        ValidarReduccionAdquisEmpresa(aErrores);
        ValidarReduccionPartYAdqEmp(aErrores);
        ValidarReduccionLegatario(aErrores);
    }
    AnimarBarra();

    // Findings about the shares are placed on this page, whichever annex 10 page holds the share
    // at fault.
    const int nAnexo10 = PosPag(kPagina10);
    if (bOrdinaria) {
        const bool bSinTipo = m_sTipoSucesion == kSinTipoSucesion;
        // A sum of 100.02 is an excess for whatever succession type. A sum of 99.98 is reported
        // just when there is a type and m_bControlReparto is set. With a type, 100.005 passes.
        const double d = SumaPorcentajes() - 100.0;
        const auto error = [&](const QString& sCodigo) {
            aErrores.append(Hallazgo(kCasPorcentaje, nAnexo10, sCodigo));
        };
        if (d == 0.0) {
            if (bSinTipo)
                error(CONST_ERR_660A100029);
        } else if (d > kMargenPorcentajes - kRuido) {
            error(CONST_ERR_660A100002);
        } else if (!bSinTipo) {
            if (d < -(kMargenPorcentajes - kRuido) && m_bControlReparto)
                error(CONST_ERR_660A100010);
        } else if ((-kMargenCienInferior < d && d < 0.0) || (0.0 < d && d < kMargenCienSuperior)) {
            // Sums of fractions may miss 100 by binary noise, so a near miss gets the same code as
            // an exact 100 without a succession type.
            error(CONST_ERR_660A100029);
        }
    }

    if (bOrdinaria && m_bEdicionImportes) {
        // Too much shared out is reported for whatever type; too little just when there is a
        // succession type.
        const int r = VerificaSumaImportes();
        if (r == 1)
            aErrores.append(Hallazgo(kCasValorCuota, nAnexo10, CONST_ERR_660A100006));
        else if (r == -1 && m_sTipoSucesion != kSinTipoSucesion)
            aErrores.append(Hallazgo(kCasValorCuota, nAnexo10, CONST_ERR_660A100020));
    }

    if (ExisteReduccionExpAgraria(GetCodDeclar()) && GetCasilla(kCasDocPrivado, 0) == CONST_SI)
        aErrores.append(Hallazgo(kCasDocPublico, 0, CONST_ERR_660A100023));

    Validar_Intervinientes_Errores_2012(aErrores, kCasNifSujeto1, GetCodDeclar());
    // Before the official code is asked for, every page must fit its symbol.
    if (EstaGenerando())
        ValidarLongitudCodigosPDF417(aErrores);
    // Comes after the last check so that it receives the complete list.
    ObtenerDetallesListaErrores(aErrores);

    if (GetNumPaginaAct() != -1)
        RefrescarPagina();
    AnimarBarra();
    return true;
}

// CONST_ROL_SUJETO_PASIVO may repeat, the roles in kUnicos may appear once at most, and a role
// outside these four fails. An empty list passes.
bool CPelvanDoc::ValidarIntervinientes(QStringList& aRoles)
{
    const QStringList kUnicos = {CONST_ROL_CAUSANTE, CONST_ROL_REPRESENTANTE, CONST_ROL_PRESENTADOR};
    for (const QString& sRol : kUnicos)
        if (aRoles.count(sRol) > 1)
            return false;
    return std::all_of(aRoles.cbegin(), aRoles.cend(), [&](const QString& sRol) {
        return kUnicos.contains(sRol) || sRol == CONST_ROL_SUJETO_PASIVO;
    });
}

// Compares each heir's title stored in the database with the one the annexes call for. It applies
// just when the total assets box is empty and there are bequests or a first insurance contract;
// otherwise it returns without findings.
bool CPelvanDoc::ValidarIntervinientes(QList<stError>& aErrores)
{
    QStringList aCodigos, aDescripciones;
    IniConceptos(aCodigos, aDescripciones, kConceptoTitulos, QString(), true, true, QStringLiteral("CDFILTRO"), false,
                 QString(), QString(), false);
    QString sPlantilla, sTipo;
    ObtenerDetallesError(CONST_ERR_660A100026, sPlantilla, sTipo);

    if (!GetCasilla(kCasTotalBienes, PosPag(kPagina8)).isEmpty())
        return true;
    const bool bLegados = !GetCasilla(kCasTotalLegados, PosPag(kPagina7)).isEmpty();
    if (!bLegados && GetCasilla(kCasPrimerSeguro, PosPag(kPagina9)).isEmpty())
        return true;

    const int nAnexo10 = PosPag(kPagina10);
    ProtegerDao([&] {
        CIntervSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        rs.m_strFilter = kFiltroSujeto;
        // Page k of the heirs is paired with page nAnexo10 + k, so both page types must keep the
        // same order. The walk starts at page 0 and ends at the first page of another type.
        for (int k = 0; GetPagina(k).sTipoPag == kPagina1; ++k) {
            for (int nSlot = 1; nSlot <= kSlotsAnexo1Validacion; ++nSlot) {
                const QString sNif = GetCasilla(Ids_Nif_Sujeto_Pasivo(nSlot), k);
                // Slots are filled from the first one on: an empty NIF ends this page, and the
                // next page is still visited.
                if (sNif.isEmpty())
                    break;
                QString sEsperado = kTituloBeneficiario;
                // With bequests, a filled box 34 calls for the legatee title and a filled box 33
                // for the beneficiary one; a slot with neither is skipped. Without bequests each
                // heir must be a beneficiary.
                if (bLegados) {
                    if (!GetCasilla(IdsCas34SujetoPasivo11(nSlot), nAnexo10 + k).isEmpty())
                        sEsperado = kTituloLegatario;
                    else if (GetCasilla(IdsCas33SujetoPasivo11(nSlot), nAnexo10 + k).isEmpty())
                        continue;
                }
                // The order must match the three question marks of kFiltroSujeto.
                rs.m_lstParametros = {GetCodDeclar(), CONST_ROL_SUJETO_PASIVO, sNif};
                if (rs.IsOpen())
                    rs.Requery();
                else
                    rs.Open(dbOpenSnapshot);
                // An heir with no record gets an empty title, which matches neither expected one
                // and is therefore reported.
                const QString sTitulo = rs.IsEOF() ? QString() : rs.m_CDTITSUC;
                if (sTitulo == sEsperado)
                    continue;
                const QString sTexto =
                    QString(sPlantilla)
                        .replace(QLatin1String("%1"), sNif)
                        .replace(QLatin1String("%2"), TraducirCodigo(sEsperado, aCodigos, aDescripciones).toLower());
                // The NIF is joined to the code, so the findings of different heirs have different
                // codes.
                aErrores.append(stError(kCasNifSujeto1, 0, CONST_ERR_660A100026 + sNif, sTexto, sTipo));
            }
        }
    });
    return true;
}

double CPelvanDoc::SumaPorcentajes() const
{
    return SumaSlots(*this, PaginasTipo(kPagina10), kCasPorcentaje);
}

// Returns 1 when the shares exceed the net estate, -1 when they fall short and 0 within the
// margin. Against 1000.00, shares of 1000.15 give 0 and shares of 1000.16 give 1.
int CPelvanDoc::VerificaSumaImportes() const
{
    const qint64 d = Centimos(SumaSlots(*this, PaginasTipo(kPagina10), kCasValorCuota))
                     - Centimos(Currency2Double(GetCasilla(kCasCaudalNeto, PosPag(kPagina8))));
    if (d > kMargenImportesCentimos)
        return 1;
    if (d < -kMargenImportesCentimos)
        return -1;
    return 0;
}

bool CPelvanDoc::ValidarFechaDevengoProtocolo(QList<stError>& aErrores)
{
    // An empty or unreadable date is not earlier than anything.
    const QDateTime documento = Str2Time(GetCasilla(kCasFechaDocumento, 0));
    const QDateTime devengo = Str2Time(GetCasilla(CAS_FECHA_DEVENGO, 0));
    // Equal dates pass.
    if (documento.isValid() && devengo.isValid() && documento < devengo)
        aErrores.append(Hallazgo(kCasFechaDocumento, 0, CONST_ERR_660A100015));
    return true;
}

bool CPelvanDoc::ValidarFechaPresentacion(QList<stError>& aErrores)
{
    const stPartesFecha devengo(Str2Time(GetCasilla(CAS_FECHA_DEVENGO, 0)).date());
    const stPartesFecha liquidacion(Str2Time(GetCasilla(kCasFechaLiquidacion, 0)).date());
    // An empty code means there is nothing to report. A finding is placed on the accrual date,
    // even though both dates take part.
    if (const QString sCodigo = CTesalDoc::ValidarFechaPresentacion(devengo.sDia, devengo.sMes, devengo.sAnio,
                                                                    liquidacion.sDia, liquidacion.sMes,
                                                                    liquidacion.sAnio);
        !sCodigo.isEmpty())
        aErrores.append(Hallazgo(CAS_FECHA_DEVENGO, 0, sCodigo));
    return true;
}

// A column with some text must have all its required rows filled; an empty column passes, and
// blanks count as empty. These grids number their boxes along the rows, unlike the annex totals:
// from box 100 with 3 columns, row 2 and column 1, both from 0, give 107.
bool CPelvanDoc::ComprobarGridRequerido(int nPagina, int nPrimera, int nColumnas, int nFilas,
                                        const QList<int>& aFilasRequeridas) const
{
    for (int nColumna = 0; nColumna < nColumnas; ++nColumna) {
        int nLlenas = 0;
        qsizetype nRequeridas = 0;
        for (int nFila = 0; nFila < nFilas; ++nFila) {
            if (GetCasilla(nPrimera + nFila * nColumnas + nColumna, nPagina).trimmed().isEmpty())
                continue;
            ++nLlenas;
            nRequeridas += aFilasRequeridas.count(nFila);
        }
        if (nLlenas > 0 && nRequeridas != aFilasRequeridas.size())
            return false;
    }
    return true;
}

// Looks at one row alone, and a text of exactly nLimite characters after trimming passes.
bool CPelvanDoc::ValidarLimiteGrid(int nPagina, int nPrimera, int nColumnas, int /*nFilas*/, int nFila,
                                   int nLimite) const
{
    for (int nColumna = 0; nColumna < nColumnas; ++nColumna)
        if (GetCasilla(nPrimera + nFila * nColumnas + nColumna, nPagina).trimmed().size() > nLimite)
            return false;
    return true;
}
