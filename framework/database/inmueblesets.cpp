/*
 * Binds three real estate tables to their recordsets and answers whether an activity owns any
 * urban or rural property. Each constructor hands Columnas the pairs of column name and member,
 * and GetDefaultSQL names the table. The two ExistBienesFromActividad methods share
 * existenDeActividad, which opens the very set it is given, looks for rows and closes it.
 */
#include "database/inmueblesets.h"

#include "database/excepciondao.h"

namespace {

// Needs a set whose table has both CDDECLAR and CDACTIVIDAD. It replaces any filter and parameters
// that rs carried.
bool existenDeActividad(CDaoRecordset& rs, const QString& codigo, int actividad)
{
    return ProtegerDao(false, [&] {
        CDaoCierre cierre(rs);
        rs.m_strFilter = QStringLiteral("[CDDECLAR] = ? AND [CDACTIVIDAD] = ?");
        // The values fill the marks in order, the declaration first. The activity goes as text
        // without padding, so 3 looks for "3" and not "03".
        rs.m_lstParametros = {codigo, QString::number(actividad)};
        rs.Open();
        // Only zero or not matters, so the count need not be the full number of rows.
        return rs.GetRecordCount() > 0;
    });
}

} // namespace

CBienUrbSet::CBienUrbSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    // The order of the pairs matters beyond this class: FilasXml called without a list of elements
    // writes the columns in binding order, so moving a pair would change that text.
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"CDPROVIN", &m_CDPROVIN},
        {"CDMUNICI", &m_CDMUNICI},
        {"NUMORDEN", &m_NUMORDEN},
        {"DELOCALI", &m_DELOCALI},
        {"CDANTIGU", &m_CDANTIGU},
        {"CDTIPBIE", &m_CDTIPBIE},
        {"DEREFCAT", &m_DEREFCAT},
        {"DEVALDEC", &m_DEVALDEC},
        {"DEVAREAL", &m_DEVAREAL},
        {"CDTIPVIA", &m_CDTIPVIA},
        {"CDDUPTRP", &m_CDDUPTRP},
        {"CDSITUAC", &m_CDSITUAC},
        {"CDARREND", &m_CDARREND},
        {"CDVPO", &m_CDVPO},
        {"CDDESCAL", &m_CDDESCAL},
        {"CDPORTRA", &m_CDPORTRA},
        {"CDNUMERO", &m_CDNUMERO},
        {"CDCODPOS", &m_CDCODPOS},
        {"CDSUPCON", &m_CDSUPCON},
        {"CDANOCTC", &m_CDANOCTC},
        {"CDANOCON", &m_CDANOCON},
        {"CDPVPMAX", &m_CDPVPMAX},
        {"CDESCALE", &m_CDESCALE},
        {"CDPLANTA", &m_CDPLANTA},
        {"CDPUERTA", &m_CDPUERTA},
        {"CDDESCUP", &m_CDDESCUP},
        {"CDCARACTER", &m_CDCARACTER},
        {"CDACTIVIDAD", &m_CDACTIVIDAD},
        {"CDVIVHAB", &m_CDVIVHAB},
        {"CDNUMLOC", &m_CDNUMLOC},
    });
}

QString CBienUrbSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIEURB]");
}

// The query runs on this object, so a caller still reading its rows must ask through another set.
bool CBienUrbSet::ExistBienesFromActividad(const QString& codigo, int actividad)
{
    return existenDeActividad(*this, codigo, actividad);
}

CBienRustSet::CBienRustSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    // Column names do not carry over between the sets: this one binds CDREFCAT where the other two
    // bind DEREFCAT, so a pair copied from them has to be checked against this table.
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"CDPROVIN", &m_CDPROVIN},
        {"CDMUNICI", &m_CDMUNICI},
        {"NUMORDEN", &m_NUMORDEN},
        {"CDREFCAT", &m_CDREFCAT},
        {"CDTIPCUL", &m_CDTIPCUL},
        {"CDPOLIGO", &m_CDPOLIGO},
        {"CDPARCEL", &m_CDPARCEL},
        {"CDSUPERF", &m_CDSUPERF},
        {"DEVALDEC", &m_DEVALDEC},
        {"DEVAREAL", &m_DEVAREAL},
        {"CDCARACTER", &m_CDCARACTER},
        {"CDACTIVIDAD", &m_CDACTIVIDAD},
        {"CDPORCTRANS", &m_CDPORCTRANS},
        {"CDPARAJE", &m_CDPARAJE},
        {"CDSUBPARCEL", &m_CDSUBPARCEL},
        {"CDTIPOGAN", &m_CDTIPOGAN},
        {"CDOTROS", &m_CDOTROS},
        {"CDTIPOBIEN", &m_CDTIPOBIEN},
        {"CDSISTEXP", &m_CDSISTEXP},
        {"CDSUPERFA", &m_CDSUPERFA},
        {"CDSUPERFCA", &m_CDSUPERFCA},
        {"CDCODPOS", &m_CDCODPOS},
    });
}

QString CBienRustSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIERUS]");
}

bool CBienRustSet::ExistBienesFromActividad(const QString& codigo, int actividad)
{
    return existenDeActividad(*this, codigo, actividad);
}

CBieInmNatUrbSet::CBieInmNatUrbSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    // No CDACTIVIDAD is bound here, and the class offers no search by activity.
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"DEPORTIT", &m_DEPORTIT},
        {"DEVIVHABCAU", &m_DEVIVHABCAU},
        {"DETIPOVIA", &m_DETIPOVIA},
        {"DENOMVIAPUBLICA", &m_DENOMVIAPUBLICA},
        {"DENUMERO", &m_DENUMERO},
        {"DEDUPTRIP", &m_DEDUPTRIP},
        {"DEESCALERA", &m_DEESCALERA},
        {"DEPISO", &m_DEPISO},
        {"DEPUERTA", &m_DEPUERTA},
        {"DENUMLOCAL", &m_DENUMLOCAL},
        {"DEPROVINCIA", &m_DEPROVINCIA},
        {"DEMUNICIPIO", &m_DEMUNICIPIO},
        {"DECP", &m_DECP},
        {"DETIPINMUEBLE", &m_DETIPINMUEBLE},
        {"DESUPCONST", &m_DESUPCONST},
        {"DEANYOCONST", &m_DEANYOCONST},
        {"DESITUACION", &m_DESITUACION},
        {"DEREFCAT", &m_DEREFCAT},
        {"DEARRENDAMIENTO", &m_DEARRENDAMIENTO},
        {"DEANYOCONTRATO", &m_DEANYOCONTRATO},
        {"DEVPO", &m_DEVPO},
        {"DEDESCALIFICADO", &m_DEDESCALIFICADO},
        {"DEPREMAXVENTA", &m_DEPREMAXVENTA},
        {"DEVALDEC", &m_DEVALDEC},
    });
}

QString CBieInmNatUrbSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIEINU]");
}
