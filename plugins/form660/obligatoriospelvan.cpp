/*
 * Checks that a declaration holds its mandatory data and that its accrual date is acceptable. One
 * loop over the pages picks the check by page type, and some checks also read boxes of page 0 or
 * of other annexes. The findings appended to aErrores are the outcome; the methods themselves
 * return true whatever they find. The accrual date is examined from the page 0 check, and only
 * once that box has passed its own mandatory check.
 */
#include "form660/constantespelvan.h"
#include "form660/paginaspelvan.h"
#include "form660/pelvandoc.h"
#include "form660/validacionpelvan.h"

#include "document/enterodoc.h"
#include "foundation/fechasmoneda.h"
#include "foundation/progreso.h"
#include "foundation/textos.h"

// The mandatory data of each page and the accrual date.

using namespace Pelvan;

namespace {

// Page 0.
constexpr int kCasNifCausante = 29;
// The yes and no boxes of the will; a finding about the pair is placed on the first.
constexpr int kCasTestamentoSi = 171;
constexpr int kCasTestamentoNo = 173;
constexpr int kCasNotario1 = 168;
constexpr int kCasNotario2 = 186;
constexpr int kCasNotarioCodigo = 184;
constexpr int kCasProtocolo = 170;
constexpr int kCasNifPresentador = 180;
constexpr int kCasClaseLiquidacion = 183;

// An empty estate: the totals page, the first contract's policy, the
// goods bequeathed, and where it is reported.
constexpr int kCasPolizaSeguro = 9002;
constexpr int kCasBienLegado = 3792;
constexpr int kCasEstadoVacio = 2301;
// A reduction without value.
constexpr int kCasReduccion = 3742;

// Annex 9: four contracts, 20 boxes apart.
constexpr int kContratos = 4;
// Contract k, counted from 0, has its date in 9000 + 20k and its policy in 9002 + 20k, so the last
// one uses 9060 and 9062.
constexpr int kPasoContrato = 20;
constexpr int kCasFechaContrato = 9000;
constexpr int kCasPolizaContrato = 9002;

// Annex 10, heir slot 1, and the base amount that gates its shares.
constexpr int kCasNif = 1950;
constexpr int kCasNombre = 1949;
constexpr int kCasPorcentaje = 1948;
// The four boxes whose sum tells whether a slot acquires anything. Like the other slot boxes they
// belong to slot 1, and later slots lie below them.
constexpr int kCasAdquisiciones[] = {1947, 1946, 1945, 1944};
constexpr int kCasValorNeto = 1942;
constexpr int kCasBaseSlot1 = 9101;

// Compared as text with the content of a box, so it has to match the way amounts are written
// there.
const QString kCero = QStringLiteral("0,00");
const QString kClaseParcial = QStringLiteral("P");
const QStringList kCasosSinReduccionAutomatica = {QStringLiteral("06"), QStringLiteral("00")};
const QString kTipoPrescripcion = QStringLiteral("3");
const QString kTipoReferencia = QStringLiteral("2");
// The year in the reference: the first four of its last eleven characters.
constexpr qsizetype kColaReferencia = 11;
constexpr qsizetype kLongitudAnio = 4;

} // namespace

bool CPelvanDoc::ValidarDatosObligatorios(QList<stError>& aErrores)
{
    // The page type decides the check; types without a branch are passed over. Of the type "1"
    // pages only page 0 is checked, as the mandatory boxes of the declaration are there.
    for (int nPagina = 0; nPagina < GetNumPaginas(); ++nPagina) {
        AnimarBarra();
        const QString sTipo = GetPagina(nPagina).sTipoPag;
        if (sTipo == kPagina1) {
            if (nPagina == 0)
                ValidarDatosObligatorios1(0, aErrores);
        } else if (sTipo == kPagina7) {
            // The calculation case is read from page 0 and the reductions are looked up by
            // declaration code, so the finding goes to the position PosPag gives for annex 7, not
            // to nPagina.
            if (kCasosSinReduccionAutomatica.contains(GetCasilla(CAS_CASO_CALCULO, 0))
                && ExisteReduccionSinValor(GetCodDeclar()))
                aErrores.append(Hallazgo(kCasReduccion, PosPag(kPagina7), CONST_ERR_660A100022));
        } else if (sTipo == kPagina8) {
            ValidarDatosObligatorios8(nPagina, aErrores);
        } else if (sTipo == kPagina10) {
            ValidarDatosObligatorios10(nPagina, aErrores);
        } else if (sTipo == kPagina9) {
            ValidarDatosObligatorios_Anexo_9(nPagina, aErrores);
        }
    }
    return true;
}

bool CPelvanDoc::ValidarDatosObligatorios1(int nPagina, QList<stError>& aErrores)
{
    const auto valor = [&](int nCasilla) { return GetCasilla(nCasilla, nPagina); };

    if (ValidarObligatorio(aErrores, CAS_FECHA_DEVENGO, nPagina, CONST_ERR_660A100001))
        ValidarFechaDevengo(aErrores);
    ValidarObligatorio(aErrores, kCasNifCausante, nPagina, CONST_ERR_660A100004);
    AnimarBarra();

    // A finding needs CONST_NO in both boxes; one box with another value is enough to pass.
    if (valor(kCasTestamentoSi) == CONST_NO && valor(kCasTestamentoNo) == CONST_NO)
        aErrores.append(Hallazgo(kCasTestamentoSi, nPagina, CONST_ERR_660A100012));
    AnimarBarra();

    if (valor(kCasDocPrivado) == CONST_NO && valor(kCasDocPublico) == CONST_NO)
        aErrores.append(Hallazgo(kCasDocPrivado, nPagina, CONST_ERR_660A100011));
    // The notary's data and the protocol number are required for a public document only. The two
    // notary boxes share one finding code but are checked apart, so each can be reported at its
    // own box.
    if (valor(kCasDocPublico) == CONST_SI) {
        ValidarObligatorio(aErrores, kCasNotario1, nPagina, CONST_ERR_660A100013);
        ValidarObligatorio(aErrores, kCasNotario2, nPagina, CONST_ERR_660A100013);
        ValidarObligatorio(aErrores, kCasProtocolo, nPagina, CONST_ERR_660A100014);
        // The notary code is asked for only when the first notary box is filled; otherwise the
        // finding on that box is enough.
        if (!valor(kCasNotario1).isEmpty())
            ValidarObligatorio(aErrores, kCasNotarioCodigo, nPagina, CONST_ERR_0000000013);
    }
    AnimarBarra();

    ValidarObligatorio(aErrores, kCasNifSujeto1, nPagina, CONST_ERR_660A100003);
    AnimarBarra();
    ValidarObligatorio(aErrores, kCasNifPresentador, nPagina, CONST_ERR_660A100005);
    AnimarBarra();
    return true;
}

bool CPelvanDoc::ValidarDatosObligatorios8(int nPagina, QList<stError>& aErrores)
{
    // One filled box of the three is enough to pass. The test is for empty text, so "0,00" counts
    // as filled. The finding is placed on the first 2A page, although the boxes are in annexes 8,
    // 9 and 7.
    if (GetCasilla(kCasTotalBienes, nPagina).isEmpty() && GetCasilla(kCasPolizaSeguro, PosPag(kPagina9)).isEmpty()
        && GetCasilla(kCasBienLegado, PosPag(kPagina7)).isEmpty())
        aErrores.append(Hallazgo(kCasEstadoVacio, PosPag(kPagina2A), CONST_ERR_660A100008));
    return true;
}

bool CPelvanDoc::ValidarDatosObligatorios10(int nPagina, QList<stError>& aErrores)
{
    // Boxes run downwards by slot: slot 1 is the given box, and slot 3 lies two steps of
    // kPasoSlotValidacion below it.
    const auto casilla = [&](int nCasillaSlot1, int nSlot) {
        return GetCasilla(nCasillaSlot1 - kPasoSlotValidacion * (nSlot - 1), nPagina);
    };
    const QString sBase = GetCasilla(kCasBaseSlot1, nPagina);

    // With a base amount other than zero, an heir with a NIF must have a share percentage. Parties
    // who are not heirs are skipped.
    if (!sBase.isEmpty() && sBase != kCero)
        for (int nSlot = 1; nSlot <= kSlotsAnexo1Validacion; ++nSlot) {
            const QString sNif = casilla(kCasNif, nSlot);
            if (!sNif.isEmpty() && casilla(kCasPorcentaje, nSlot).isEmpty()
                && EsHeredero(sNif, casilla(kCasNombre, nSlot))) {
                aErrores.append(Hallazgo(kCasBaseSlot1, nPagina, CONST_ERR_660A100007));
                // The finding is on the base box, not on the slot, so the first heir without a
                // share settles it for the page.
                break;
            }
        }

    if (sBase != kCero && !HayHerederoEnDeclaracion())
        aErrores.append(Hallazgo(kCasNifSujeto1, 0, CONST_ERR_660A100021));

    // The settlement class on page 0 only changes which finding is reported; the test on the
    // amounts is the same.
    const QString sCodigo =
        GetCasilla(kCasClaseLiquidacion, 0) == kClaseParcial ? CONST_ERR_660A100028 : CONST_ERR_660A100009;
    for (int nSlot = 1; nSlot <= kSlotsValidacion; ++nSlot) {
        if (casilla(kCasNif, nSlot).isEmpty())
            continue;
        double dAdquirido = 0.0;
        for (const int nCasilla : kCasAdquisiciones)
            dAdquirido += Currency2Double(casilla(nCasilla, nSlot));
        // The sum is tested, not each box: 0, 0, 150 and 0 pass, while four empty or zero boxes
        // give a finding at the slot's net value box.
        if (dAdquirido <= 0.0)
            aErrores.append(Hallazgo(kCasValorNeto - kPasoSlotValidacion * (nSlot - 1), nPagina, sCodigo));
    }
    return true;
}

bool CPelvanDoc::ValidarDatosObligatorios_Anexo_9(int nPagina, QList<stError>& aErrores)
{
    const QDateTime devengo = Str2Time(GetCasilla(CAS_FECHA_DEVENGO, 0));
    QString sPlantilla, sTipo;
    // Looked up with the bare code, before the policy is appended to it below.
    ObtenerDetallesError(CONST_ERR_660A100027, sPlantilla, sTipo);
    // Without an accrual date (reported on page 1) no contract is late.
    if (!devengo.isValid())
        return true;

    for (int k = 0; k < kContratos; ++k) {
        const QString sFecha = GetCasilla(kCasFechaContrato + kPasoContrato * k, nPagina);
        if (sFecha.isEmpty())
            continue;
        const QDateTime fecha = Str2Time(sFecha);
        // A contract dated on the accrual date itself is accepted; only a later one is reported. A
        // date that cannot be read is skipped.
        if (!fecha.isValid() || fecha <= devengo)
            continue;
        const QString sPoliza =
            QStringLiteral("(Poliza: ") + GetCasilla(kCasPolizaContrato + kPasoContrato * k, nPagina) + u')';
        // The policy text goes into the code as well as the message, so findings of different
        // policies have different codes. The template is copied before the replacement because
        // QString::replace changes its object, and the next contract still needs the "%1".
        aErrores.append(stError(kCasFechaContrato + kPasoContrato * k, nPagina, CONST_ERR_660A100027 + sPoliza,
                                QString(sPlantilla).replace(QLatin1String("%1"), sPoliza), sTipo));
    }
    return true;
}

bool CPelvanDoc::ValidarFechaDevengo(QList<stError>& aErrores)
{
    const QString sModelo = CargarTexto(IDS_MODELO);
    const stPartesFecha devengo(Str2Time(GetCasilla(CAS_FECHA_DEVENGO, 0)).date());

    const QString sTipoDeclaracion = GetCasilla(CAS_TIPO_DECLARACION, 0);
    QString sCodigo;
    // Declarations of type "3" have their own date check; the others, an empty type included, use
    // the one of CTesalDoc. The qualified name is needed because this method has the same name.
    if (sTipoDeclaracion == kTipoPrescripcion) {
        sCodigo = ValidarFechaPrescrita(sModelo, devengo.sDia, devengo.sMes, devengo.sAnio);
    } else {
        sCodigo = CTesalDoc::ValidarFechaDevengo(sModelo, devengo.sDia, devengo.sMes, devengo.sAnio, QString());
        // Before the model's validity a declaration of this kind has a
        // finding of its own.
        if (sTipoDeclaracion == kTipoReferencia && sCodigo == CONST_ERR_0000000004) {
            aErrores.append(Hallazgo(CAS_FECHA_DEVENGO, 0, CONST_ERR_660A100030));
            // Cleared so that the same date is not reported a second time below.
            sCodigo.clear();
        }
    }
    if (!sCodigo.isEmpty())
        aErrores.append(Hallazgo(CAS_FECHA_DEVENGO, 0, sCodigo));

    const QString sReferencia = GetCasilla(CAS_REFERENCIA_TAG, 0);
    // A reference ending in "20231234567" gives 2023: an accrual year of 2024 is reported, 2023 is
    // not. A reference shorter than eleven characters is taken whole, and its first four are read.
    if (sTipoDeclaracion == kTipoReferencia && !sReferencia.isEmpty()
        && EnteroInicial(sReferencia.right(kColaReferencia).left(kLongitudAnio)) < EnteroInicial(devengo.sAnio))
        aErrores.append(Hallazgo(CAS_FECHA_DEVENGO, 0, CONST_ERR_660A100024));
    return true;
}
