/*
 * Checks the reductions claimed in annex 7 against the heirs' kinship, group and age, against a
 * limit and against the marks of annex 4, and appends what fails to the caller's list. Three of
 * the four checks walk annex 7 through one shared row walker, which hands them each row with its
 * code already translated; the other starts from annex 4 and looks for the reduction in the
 * database. Several findings point at the button of the asset dialog concerned instead of the
 * annex-7 row. Two queries over annex 10 close the code, and the first of them decides how strict
 * the business check is, so annexes 1 and 10 have to be filled in before that check means
 * anything.
 */
#include "form660/constantespelvan.h"
#include "form660/paginaspelvan.h"
#include "form660/pelvandoc.h"
#include "form660/validacionpelvan.h"

#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "database/reduccionessets.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/progreso.h"

#include <algorithm>
#include <functional>

using namespace Pelvan;

// The checks of the reductions that annex 7 claims.

namespace {

// Annex 7: up to 14 reduction rows per page, by columns.
constexpr int kFilasReduccion = 14;
// Each column is a run of 14 consecutive boxes, so row r adds r to all three bases: row 2 is boxes
// 3744, 3758 and 3772. Descriptions end at 3755, right before the NIF column.
constexpr int kCasDescReduccion = 3742;
constexpr int kCasNifReduccion = 3756;
constexpr int kCasImporteReduccion = 3770;

// Annex 4: the activity's reduction mark.
constexpr int kCasMarcaReduccionActividad = 4507;

// The boxes that stand for the asset dialogs of their pages.
constexpr int kBotonBienesUrbanos = 9200;
constexpr int kBotonBienesRusticos = 9202;
constexpr int kBotonActividades = 9204;
constexpr int kBotonValoresNoNegociados = 9207;

// Annex 10: the NIF, name and accumulated-donations boxes of the first
// heir slot; the four slots that the queries examine follow 10 boxes lower.
constexpr int kCasNifHeredero = 1950;
constexpr int kCasNombreHeredero = 1949;
constexpr int kCasAcumulacionHeredero = 1941;
constexpr int kSlotsHerederoReduccion = 4;

// Inclusive: an heir who is exactly 65 at the accrual date qualifies.
constexpr int kEdadMinimaColaterales = 65;

const QString kRedViviendaHabitual = QStringLiteral("01");
const QString kRedEmpresa2 = QStringLiteral("02");
const QString kRedEmpresa3 = QStringLiteral("03");
const QString kRedParticipaciones = QStringLiteral("04");
const QString kRedExpAgraria = QStringLiteral("05");
const QString kRedEmpresa = QStringLiteral("10");
// Built from the constants above it, so it has to stay below them: objects of one source file are
// initialised in the order of their definitions.
const QStringList kReduccionesEmpresa = {kRedEmpresa2, kRedEmpresa3, kRedEmpresa};

// Kinship codes entitled to the habitual-home reduction at any age, and
// those entitled from 65 on.
const QStringList kParentescosVivienda = {QStringLiteral("CO"), QStringLiteral("UH"), QStringLiteral("PA"),
                                          QStringLiteral("MA"), QStringLiteral("HI"), QStringLiteral("NI"),
                                          QStringLiteral("AB")};
const QStringList kParentescosViviendaMayores = {QStringLiteral("HE"), QStringLiteral("TI"), QStringLiteral("SO"),
                                                 QStringLiteral("CU"), QStringLiteral("TA"), QStringLiteral("SA")};
// Heirs that restrict the business reductions of groups II and III.
const QStringList kParentescosDescendientes = {QStringLiteral("HI"), QStringLiteral("NI"), QStringLiteral("CO"),
                                               QStringLiteral("UH")};
const QStringList kAscendientes = {QStringLiteral("PA"), QStringLiteral("MA"), QStringLiteral("AB")};
const QString kConyuge = QStringLiteral("CO");
const QString kGrupoII = QStringLiteral("II");
const QString kGrupoIII = QStringLiteral("III");
const QString kGrupoIV = QStringLiteral("IV");

// One reduction row of annex 7, its code translated from its description.
struct stFilaReduccion
{
    // The page the row was read from; the legatee check points there when no asset dialog
    // corresponds to the reduction.
    int nPagina = 0;
    QString sDescripcion;
    QString sNif;
    QString sImporte;
    QString sCodigo;
};

// Walks the rows of the annex-7 pages, a page ending at its first row with
// an empty description (or, bHastaNifVacio, an empty NIF).
void RecorrerReducciones(const CPelvanDoc& doc, const QList<int>& anexo7, bool bHastaNifVacio,
                         const std::function<void(const stFilaReduccion&)>& revisar)
{
    for (const int nPagina : anexo7) {
        for (int r = 0; r < kFilasReduccion; ++r) {
            AnimarBarra();
            stFilaReduccion fila;
            fila.nPagina = nPagina;
            fila.sDescripcion = doc.GetCasilla(kCasDescReduccion + r, nPagina);
            fila.sNif = doc.GetCasilla(kCasNifReduccion + r, nPagina);
            fila.sImporte = doc.GetCasilla(kCasImporteReduccion + r, nPagina);
            // The break leaves this page only and the walk goes on with the next one. Rows below a
            // gap on the same page are not visited.
            if ((bHastaNifVacio ? fila.sNif : fila.sDescripcion).isEmpty())
                break;
            fila.sCodigo = TraducirCodigo(fila.sDescripcion, doc.m_aDescripcionesRED, doc.m_aCodigosRED);
            revisar(fila);
        }
    }
}

// The table's text with its placeholders "%1", "%2", ... replaced in order.
QString Texto(QString sPlantilla, const QStringList& valores)
{
    // The doubled percent sign leaves a literal one in front of the number, so i = 0 searches for
    // "%1" and i = 1 for "%2". The callers here pass at most three values, so "%1" cannot match
    // the start of a "%10".
    for (int i = 0; i < valores.size(); ++i)
        sPlantilla.replace(QStringLiteral("%%1").arg(i + 1), valores.at(i));
    return sPlantilla;
}

} // namespace

// Every path returns true; the outcome is read from aErrores. A home-reduction row adds at most
// one finding, either for lack of entitlement or for exceeding the limit.
bool CPelvanDoc::ValidarReduccionAdqVivienda(QList<stError>& aErrores)
{
    const QDateTime devengo = Str2Time(GetCasilla(CAS_FECHA_DEVENGO, 0));
    const double dLimite = LimiteRedAdqViviendaHabitual();
    // Both templates are fetched once, under the bare error codes, before the walk; each finding
    // then only fills in its own values.
    QString sPlantillaSinDerecho, sTipoSinDerecho, sPlantillaLimite, sTipoLimite;
    ObtenerDetallesError(CONST_ERR_660A100018, sPlantillaSinDerecho, sTipoSinDerecho);
    ObtenerDetallesError(CONST_ERR_660A100019, sPlantillaLimite, sTipoLimite);
    const QString sAnio = devengo.isValid() ? devengo.toString(QStringLiteral("yyyy")) : QString();
    const QString sLimite = Double2Currency(dLimite, 0, true, false);
    const int nAnexo2A = PosPag(kPagina2A);
    const int nAnexo7 = PosPag(kPagina7);

    RecorrerReducciones(*this, PaginasTipo(kPagina7), false, [&](const stFilaReduccion& fila) {
        if (fila.sCodigo != kRedViviendaHabitual)
            return;
        QString sGrupo, sFechaNac, sGrado, sParentesco;
        GetCaracteristicasHeredero(fila.sNif, QString(), sGrupo, sFechaNac, sGrado, sParentesco);
        // A child ("HI") qualifies whatever the age. A sibling ("HE") qualifies at 65 but not at
        // 64, and not at all when the birth date cannot be read, because age is then not computed.
        const bool bConDerecho =
            kParentescosVivienda.contains(sParentesco)
            || (kParentescosViviendaMayores.contains(sParentesco) && Str2Time(sFechaNac).isValid()
                && Edad(Str2Time(sFechaNac), devengo) >= kEdadMinimaColaterales);
        const QString sDescripcion = fila.sDescripcion.toLower();
        if (!bConDerecho) {
            // The code carries the NIF and the description, so findings for different heirs have
            // different codes. The text and type are passed along explicitly, having been looked
            // up under the bare code.
            aErrores.append(stError(kBotonBienesUrbanos, nAnexo2A, CONST_ERR_660A100018 + fila.sNif + sDescripcion,
                                    Texto(sPlantillaSinDerecho, {fila.sNif, sDescripcion}), sTipoSinDerecho));
            return;
        }
        // An amount equal to the limit passes; only a larger one is reported.
        if (Currency2Double(fila.sImporte) > dLimite)
            aErrores.append(stError(kCasDescReduccion, nAnexo7, CONST_ERR_660A100019 + fila.sNif + sDescripcion,
                                    Texto(sPlantillaLimite, {sAnio, sLimite, fila.sNif}), sTipoLimite));
    });
    return true;
}

// Adds at most one finding however many activities are marked, and places it on the first marked
// page of annex 4.
void CPelvanDoc::ValidarReduccionAdquisEmpresa(QList<stError>& aErrores)
{
    const QList<int> anexo4 = PaginasTipo(kPagina4);
    const auto marcada = std::find_if(anexo4.cbegin(), anexo4.cend(), [&](int nPagina) {
        return GetCasilla(kCasMarcaReduccionActividad, nPagina) == CONST_SI;
    });
    // Without a marked activity there is nothing to match, and the database is not queried.
    if (marcada == anexo4.cend())
        return;

    bool bHayEmpresa = false;
    ProtegerDao([&] {
        CRedBenFiscalesSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        rs.m_strFilter = QStringLiteral("[CDDECLAR] = ?");
        rs.m_lstParametros = {GetCodDeclar()};
        rs.m_strSort = QStringLiteral("[NUMORDEN] ASC");
        rs.Open(dbOpenSnapshot);
        // The field is compared with the codes "02", "03" and "10" directly, with no translation
        // from a description as the annex-7 rows need. One match is enough to end the loop.
        for (; !rs.IsEOF() && !bHayEmpresa; rs.MoveNext())
            bHayEmpresa = kReduccionesEmpresa.contains(rs.m_DEDESC);
    });
    if (!bHayEmpresa)
        aErrores.append(Hallazgo(kBotonActividades, *marcada, CONST_ERR_660A100016));
}

void CPelvanDoc::ValidarReduccionPartYAdqEmp(QList<stError>& aErrores)
{
    // Depends on annex 10 and not on the row, so it is worked out once before the walk.
    const bool bHayDescendientes = HayHerederoRedIoIIsalvoPMA();
    QString sPlantilla, sTipo;
    ObtenerDetallesError(CONST_ERR_660A100018, sPlantilla, sTipo);

    RecorrerReducciones(*this, PaginasTipo(kPagina7), false, [&](const stFilaReduccion& fila) {
        const bool bParticipaciones = fila.sCodigo == kRedParticipaciones;
        if (!bParticipaciones && !kReduccionesEmpresa.contains(fila.sCodigo))
            return;
        QString sGrupo, sFechaNac, sGrado, sParentesco;
        GetCaracteristicasHeredero(fila.sNif, QString(), sGrupo, sFechaNac, sGrado, sParentesco);
        // Group IV never keeps these reductions. Groups III and II are restricted only when annex
        // 10 has an heir with one of the codes of kParentescosDescendientes: group III then loses
        // them entirely, group II just for ascendants. With a child present, a parent ("PA") in
        // group II is reported while another child in that group is not; with no such heir,
        // neither is.
        const bool bSinDerecho =
            sGrupo == kGrupoIV
            || (bHayDescendientes
                && (sGrupo == kGrupoIII || (sGrupo == kGrupoII && kAscendientes.contains(sParentesco))));
        if (!bSinDerecho)
            return;
        // Code "04" leads to the securities on page 5, the three business codes to the activities
        // on page 4.
        const int nCasilla = bParticipaciones ? kBotonValoresNoNegociados : kBotonActividades;
        const int nPagina = PosPag(bParticipaciones ? kPagina5 : kPagina4);
        aErrores.append(stError(nCasilla, nPagina, CONST_ERR_660A100018 + fila.sNif + fila.sCodigo,
                                Texto(sPlantilla, {fila.sNif, fila.sDescripcion.toLower()}), sTipo));
    });
}

void CPelvanDoc::ValidarReduccionLegatario(QList<stError>& aErrores)
{
    QString sPlantilla, sTipo;
    ObtenerDetallesError(CONST_ERR_660A100025, sPlantilla, sTipo);

    // Rows are walked until the first empty NIF, so a row that has a NIF but no description yet is
    // still checked.
    RecorrerReducciones(*this, PaginasTipo(kPagina7), true, [&](const stFilaReduccion& fila) {
        if (!EsLegatario(fila.sNif, QString()))
            return;
        // The default for a reduction without an asset dialog here: the first description box of
        // the page that holds the row. The branches below replace both the box and the page, which
        // must change together.
        int nCasilla = kCasDescReduccion;
        int nPagina = fila.nPagina;
        if (fila.sCodigo == kRedViviendaHabitual) {
            nCasilla = kBotonBienesUrbanos;
            nPagina = PosPag(kPagina2A);
        } else if (fila.sCodigo == kRedExpAgraria) {
            nCasilla = kBotonBienesRusticos;
            nPagina = PosPag(kPagina3A);
        } else if (kReduccionesEmpresa.contains(fila.sCodigo)) {
            nCasilla = kBotonActividades;
            nPagina = PosPag(kPagina4);
        } else if (fila.sCodigo == kRedParticipaciones) {
            nCasilla = kBotonValoresNoNegociados;
            nPagina = PosPag(kPagina5);
        }
        aErrores.append(stError(nCasilla, nPagina, CONST_ERR_660A100025 + fila.sNif, Texto(sPlantilla, {fila.sNif}),
                                sTipo));
    });
}

namespace {

// Whether some heir in the first four slots of an annex-10 page passes the
// test, the slot's NIF and name both being those of an heir of annex 1.
bool HayHerederoAnexo10(const CPelvanDoc& doc, const QList<int>& anexo10,
                        const std::function<bool(const QString&, int, int)>& cumple)
{
    // Unlike the annex-7 walk, an empty or unmatched slot does not end the page; the following
    // slots are still examined.
    for (const int nPagina : anexo10)
        for (int s = 0; s < kSlotsHerederoReduccion; ++s) {
            // For s = 2 the offset is 20, which gives NIF box 1930 and name box 1929. The test
            // receives the same offset to reach other boxes of the slot.
            const int nDesfase = kPasoSlotValidacion * s;
            const QString sNif = doc.GetCasilla(kCasNifHeredero - nDesfase, nPagina);
            // The match with annex 1 comes first, so the test runs only for slots that hold a
            // known heir.
            if (doc.EsHeredero(sNif, doc.GetCasilla(kCasNombreHeredero - nDesfase, nPagina))
                && cumple(sNif, nPagina, nDesfase))
                return true;
        }
    return false;
}

// Looks the heir up by NIF alone, with an empty name, and keeps just the kinship code of the four
// values obtained.
QString Parentesco(const CPelvanDoc& doc, const QString& sNif)
{
    QString sGrupo, sFechaNac, sGrado, sParentesco;
    doc.GetCaracteristicasHeredero(sNif, QString(), sGrupo, sFechaNac, sGrado, sParentesco);
    return sParentesco;
}

} // namespace

// The spouse codes "CO" and "UH" count here as well as children and grandchildren; ascendants do
// not. ValidarReduccionPartYAdqEmp relies on this to decide whether groups II and III are
// restricted.
bool CPelvanDoc::HayHerederoRedIoIIsalvoPMA() const
{
    return HayHerederoAnexo10(*this, PaginasTipo(kPagina10), [&](const QString& sNif, int, int) {
        return kParentescosDescendientes.contains(Parentesco(*this, sNif));
    });
}

bool CPelvanDoc::HayHerederoSinAcumulacion() const
{
    return HayHerederoAnexo10(*this, PaginasTipo(kPagina10), [&](const QString& sNif, int nPagina, int nDesfase) {
        // Tests for an empty box, not for a zero amount: a donations box with "0,00" counts as
        // filled in. The kinship is looked up only when the box is empty.
        return GetCasilla(kCasAcumulacionHeredero - nDesfase, nPagina).isEmpty()
               && Parentesco(*this, sNif) != kConyuge;
    });
}
