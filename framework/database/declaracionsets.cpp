/*
 * Binds the declaration tables to member variables: each constructor hands Columnas pairs of
 * column name and member address, and GetDefaultSQL names the table or tables they come from.
 * CDaoRecordset does the rest, filling the members from the current row and writing them back on
 * Update. The addresses point into the object itself, which holds because a recordset can't be
 * copied. GetModelo, GetEstrude and GetDetDeclar open and read in one call; with the other sets
 * the caller sets the filter, opens and moves.
 */
#include "database/declaracionsets.h"

#include "database/excepciondao.h"
#include "database/filasxml.h"

CCabDeclarSet::CCabDeclarSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"CDMODELO", &m_CDMODELO},
        {"CDESTADO", &m_CDESTADO},
        {"FEGRABA", &m_FEGRABA},
        {"FETIMESTAMP", &m_FETIMESTAMP},
    });
}

QString CCabDeclarSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUDECLAR]");
}

QString CCabDeclarSet::GetModelo(const QString& codigo)
{
    // ProtegerDao turns a database error into its first argument, so a caller can't tell a failed
    // read from an unknown code. AbrirPorClave replaces m_strFilter and m_lstParametros, so a
    // filter set earlier on this object is lost.
    return ProtegerDao(QString(), [&] {
        CDaoCierre cierre(*this);
        AbrirPorClave(QStringLiteral("CDDECLAR"), codigo);
        // The result is copied before cierre closes the recordset, so it doesn't depend on what
        // Close does to the members.
        return IsEOF() ? QString() : m_CDMODELO;
    });
}

CEstructDeclSet::CEstructDeclSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"CDNUMPAG", &m_CDNUMPAG},
        {"DETIPOPAG", &m_DETIPOPAG},
        {"CDCASREC", &m_CDCASREC},
        {"DEVISIBLE", &m_DEVISIBLE},
    });
}

QString CEstructDeclSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUESTRUDE]");
}

QString CEstructDeclSet::GetEstrude(const QString& codigo)
{
    return FilasXml(*this, QStringLiteral("FUESTRUDE"), codigo);
}

CDetDeclarSet::CDetDeclarSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"CDMODELO", &m_CDMODELO},
        {"CDCASILLA", &m_CDCASILLA},
        {"CDCASREC", &m_CDCASREC},
        {"DEVALOR", &m_DEVALOR},
    });
}

QString CDetDeclarSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUDETADE]");
}

QString CDetDeclarSet::GetDetDeclar(const QString& codigo)
{
    return FilasXml(*this, QStringLiteral("FUDETADE"), codigo);
}

CTipoCasillaSet::CTipoCasillaSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    // CDMODELO and CDCASILLA exist in both tables, so each is bound twice under its table's name.
    // Nothing here ties the two sides: without a filter that equates them, 3 box rows and 4
    // page-type rows would give 12 rows.
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"FUDETADE.CDMODELO", &m_FUDETADE_CDMODELO},
        {"FUDETADE.CDCASILLA", &m_FUDETADE_CDCASILLA},
        {"CDCASREC", &m_CDCASREC},
        {"DEVALOR", &m_DEVALOR},
        {"PADEMOTIPA.CDMODELO", &m_PADEMOTIPA_CDMODELO},
        {"PADEMOTIPA.CDCASILLA", &m_PADEMOTIPA_CDCASILLA},
        {"DETIPOPAG", &m_DETIPOPAG},
    });
}

QString CTipoCasillaSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUDETADE],[PADEMOTIPA]");
}

CRegsCasillasSet::CRegsCasillasSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"FUDETADE.CDMODELO", &m_FUDETADE_CDMODELO},
        {"FUDETADE.CDCASILLA", &m_FUDETADE_CDCASILLA},
        {"CDCASREC", &m_CDCASREC},
        {"DEVALOR", &m_DEVALOR},
        {"PATIPINFCAS.CDMODELO", &m_PATIPINFCAS_CDMODELO},
        {"CDREGISTRO", &m_CDREGISTRO},
        {"NUMREG", &m_NUMREG},
        {"NUMORDEN", &m_NUMORDEN},
        {"PATIPINFCAS.CDCASILLA", &m_PATIPINFCAS_CDCASILLA},
        {"XMLTAG", &m_XMLTAG},
    });
}

QString CRegsCasillasSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUDETADE],[PATIPINFCAS]");
}

CRegsModeloSet::CRegsModeloSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    // There is no CDDECLAR here: the rows belong to a model, so AbrirPorClave needs CDMODELO, and
    // asking for CDDECLAR throws 3265.
    Columnas({
        {"CDMODELO", &m_CDMODELO},
        {"CDREGISTRO", &m_CDREGISTRO},
        {"CDORIINF", &m_CDORIINF},
        {"NUMORDEN", &m_NUMORDEN},
        {"XMLTAG", &m_XMLTAG},
    });
}

QString CRegsModeloSet::GetDefaultSQL() const
{
    return QStringLiteral("[PATIPINFMOD]");
}

CCabDeclarExtSet::CCabDeclarExtSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    // The prefixed names take the header's CDMODELO, FEGRABA and CDDECLAR. A null DEFECHANAC
    // replaces the initial FechaCero() with an invalid QDateTime, so test isValid() before using
    // it.
    Columnas({
        {"CDESTADO", &m_CDESTADO},
        {"CDGRUPO", &m_CDGRUPO},
        {"CDINTERVIN", &m_CDINTERVIN},
        {"FUDECLAR.CDMODELO", &m_CDMODELO},
        {"CDMUNICI", &m_CDMUNICI},
        {"CDPARENT", &m_CDPARENT},
        {"CDPROVIN", &m_CDPROVIN},
        {"CDROL", &m_CDROL},
        {"CDSIGLAS", &m_CDSIGLAS},
        {"CDTITSUC", &m_CDTITSUC},
        {"DECODPOS", &m_DECODPOS},
        {"DEESCALE", &m_DEESCALE},
        {"DEFECHANAC", &m_DEFECHANAC},
        {"DEGDOMINUSV", &m_DEGDOMINUSV},
        {"DEGDOPARTINIG", &m_DEGDOPARTINIG},
        {"DEMINUSVA", &m_DEMINUSVA},
        {"DENIF", &m_DENIF},
        {"DENOMBRE", &m_DENOMBRE},
        {"DENOMVIA", &m_DENOMVIA},
        {"DENUMERO", &m_DENUMERO},
        {"DEPARTICIGUAL", &m_DEPARTICIGUAL},
        {"DEPATRIMON", &m_DEPATRIMON},
        {"DEPISO", &m_DEPISO},
        {"DEPUERTA", &m_DEPUERTA},
        {"DETLF", &m_DETLF},
        {"FUDECLAR.FEGRABA", &m_FEGRABA},
        {"FUDECLAR.CDDECLAR", &m_FUDECLAR_CDDECLAR},
    });
    // Replaces the base default of dbOpenDynaset, since a dynaset writes to one table and this
    // statement reads two. It applies when Open gets no type of its own.
    m_nDefaultType = dbOpenSnapshot;
}

QString CCabDeclarExtSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUDECLAR],[PAINTERVIN]");
}
