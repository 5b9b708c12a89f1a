/*
 * Ties the columns of FUTIPREN to the members that hold them, by address, and names that table as
 * the default source.
 */
#include "database/tiporentaset.h"

CTipoRentaSet::CTipoRentaSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"SWGLOBAL", &m_SWGLOBAL},
        {"SWMENANU", &m_SWMENANU},
        {"NUMPERIO", &m_NUMPERIO},
        {"DEIMPORT", &m_DEIMPORT},
        {"ARRENVIV", &m_ARRENVIV},
    });
}

QString CTipoRentaSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUTIPREN]");
}
