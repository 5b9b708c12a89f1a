/*
 * Describes the parameter, batch and backup tables to the shared recordset base class. Each
 * constructor registers column names with the addresses of the members that stand for them, and
 * GetDefaultSQL gives the table, in brackets, that has those columns. The constructors differ in
 * one more step: some set the default type to a snapshot, the rest leave what the base class
 * chose.
 */
#include "database/referenciasets.h"

CPaModeloSet::CPaModeloSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDMODELO", &m_CDMODELO},
        {"DEMODELO", &m_DEMODELO},
    });
    // Set here so that opening without an explicit type gives a DAO snapshot, which cannot be
    // edited; the table is reference data.
    m_nDefaultType = dbOpenSnapshot;
}

QString CPaModeloSet::GetDefaultSQL() const
{
    return QStringLiteral("[PAMODELO]");
}

CConceptosSet::CConceptosSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDCONCEP", &m_CDCONCEP},
        {"CDFILTRO", &m_CDFILTRO},
        {"CDCODIGO", &m_CDCODIGO},
        {"DEVALOR", &m_DEVALOR},
        {"DEOBSERV", &m_DEOBSERV},
    });
    m_nDefaultType = dbOpenSnapshot;
}

QString CConceptosSet::GetDefaultSQL() const
{
    return QStringLiteral("[PACONCOD]");
}

CDetModeloSet::CDetModeloSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    // The names must match the table's columns letter by letter: DETAMAÑO keeps its Ñ although its
    // member is spelled with N. The default type is not changed in this constructor, unlike in the
    // model, concept and error text sets.
    Columnas({
        {"CDMODELO", &m_CDMODELO},
        {"CDCASILLA", &m_CDCASILLA},
        {"DECASILLA", &m_DECASILLA},
        {"CDFORMATO", &m_CDFORMATO},
        {"DETAMAÑO", &m_DETAMANO},
        {"CDXCASILLA", &m_CDXCASILLA},
        {"CDYCASILLA", &m_CDYCASILLA},
        {"DETABULA", &m_DETABULA},
        {"CDTIPO", &m_CDTIPO},
        {"CDCONTROL", &m_CDCONTROL},
        {"FLOBLIGA", &m_FLOBLIGA},
        {"DEAYUDA", &m_DEAYUDA},
        {"FLCASREC", &m_FLCASREC},
        {"DEMAXREC", &m_DEMAXREC},
    });
}

QString CDetModeloSet::GetDefaultSQL() const
{
    return QStringLiteral("[PADETAMO]");
}

CErrSisSet::CErrSisSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDERRSIS", &m_CDERRSIS},
        {"DEERRSIS", &m_DEERRSIS},
        {"CDTIPERR", &m_CDTIPERR},
    });
    m_nDefaultType = dbOpenSnapshot;
}

QString CErrSisSet::GetDefaultSQL() const
{
    return QStringLiteral("[PAERRSIS]");
}

CPatecautSet::CPatecautSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    // The model columns and the FECDESDE and FECHASTA dates have the same names in CPatecembSet;
    // the technical columns between them differ.
    Columnas({
        {"CDMARVEH", &m_CDMARVEH},
        {"CDMODVEH", &m_CDMODVEH},
        {"DSMODVEH", &m_DSMODVEH},
        {"ICLAVEHI", &m_ICLAVEHI},
        {"VCILINDR", &m_VCILINDR},
        {"NUMCILIN", &m_NUMCILIN},
        {"DSTECNIC", &m_DSTECNIC},
        {"VPOTFISC", &m_VPOTFISC},
        {"FECDESDE", &m_FECDESDE},
        {"FECHASTA", &m_FECHASTA},
    });
    m_nDefaultType = dbOpenSnapshot;
}

QString CPatecautSet::GetDefaultSQL() const
{
    return QStringLiteral("[PATECAUT]");
}

CPatecembSet::CPatecembSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDMARVEH", &m_CDMARVEH},
        {"CDMODVEH", &m_CDMODVEH},
        {"DSMODVEH", &m_DSMODVEH},
        {"CDTIPO", &m_CDTIPO},
        {"VESLORA", &m_VESLORA},
        {"VMANGA", &m_VMANGA},
        {"CDCASCO", &m_CDCASCO},
        {"VMETVELA", &m_VMETVELA},
        {"FECDESDE", &m_FECDESDE},
        {"FECHASTA", &m_FECHASTA},
    });
    m_nDefaultType = dbOpenSnapshot;
}

QString CPatecembSet::GetDefaultSQL() const
{
    return QStringLiteral("[PATECEMB]");
}

CRemesaSet::CRemesaSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    // No snapshot type is set here, nor in the two sets below: these are user tables, not shipped
    // parameters.
    Columnas({
        {"CDREMESA", &m_CDREMESA},
        {"DEREMITT", &m_DEREMITT},
        {"DEFICHERO", &m_DEFICHERO},
        {"DEDIRENV", &m_DEDIRENV},
        {"FEREMISI", &m_FEREMISI},
        {"CDESTADO", &m_CDESTADO},
        {"DEOBSERVA", &m_DEOBSERVA},
    });
}

QString CRemesaSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUREMESA]");
}

CRemesaDeclSet::CRemesaDeclSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    // A row holds just the pair of codes that links a batch to a declaration; CDREMESA is also a
    // column of CRemesaSet.
    Columnas({
        {"CDREMESA", &m_CDREMESA},
        {"CDDECLAR", &m_CDDECLAR},
    });
}

QString CRemesaDeclSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUDECREM]");
}

CCopiaSegSet::CCopiaSegSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"DEFECHA", &m_DEFECHA},
        {"DENOMBD", &m_DENOMBD},
        {"DERUTA", &m_DERUTA},
        {"DEVERSION", &m_DEVERSION},
    });
}

QString CCopiaSegSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUCOPIASEG]");
}
