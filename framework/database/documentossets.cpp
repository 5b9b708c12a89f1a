/*
 * Binds the document and file tables of a declaration to members, and lists both table names for
 * code that handles them together by CDDECLAR.
 */
#include "database/documentossets.h"

CDocumentosSet::CDocumentosSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"CDMODELO", &m_CDMODELO},
        {"EJERCICIO", &m_EJERCICIO},
        {"MES", &m_MES},
        {"NIFDECLARANTE", &m_NIFDECLARANTE},
        {"NIFDECLARADO", &m_NIFDECLARADO},
        {"DENOMINACION", &m_DENOMINACION},
        {"TIPO", &m_TIPO},
        {"DESCRIPCION", &m_DESCRIPCION},
        {"NUMDOCUMENTO", &m_NUMDOCUMENTO},
        {"IMPORTE", &m_IMPORTE},
    });
}

QString CDocumentosSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUDOCUMENTOS]");
}

CFicherosSet::CFicherosSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"FICHERO", &m_FICHERO},
    });
}

QString CFicherosSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUFICHEROS]");
}

const QStringList& TablasDocumentosFicheros()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program ends. The names carry no square brackets, unlike those from GetDefaultSQL.
    static const QStringList tablas{QStringLiteral("FUDOCUMENTOS"), QStringLiteral("FUFICHEROS")};
    return tablas;
}
