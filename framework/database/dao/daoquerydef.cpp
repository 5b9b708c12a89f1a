/*
 * Keeps one SQL statement and runs it through its CDaoDatabase; Create must precede Execute, which
 * passes the text with m_lstParametros and stores the affected row count.
 */
#include "database/dao/daoquerydef.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"

CDaoQueryDef::CDaoQueryDef(CDaoDatabase* pDatabase)
    : m_pDatabase(pDatabase)
{
}

CDaoQueryDef::~CDaoQueryDef()
{
    Close();
}

void CDaoQueryDef::Create(const QString& sql)
{
    if (!m_pDatabase)
        throw CDaoException(DAO_CONEXION_PERDIDA, QStringLiteral("No hay conexión con la base de datos."));
    m_pDatabase->ComprobarConexion();
    m_strSQL = sql;
    m_lAfectadas = 0;
    m_bAbierta = true;
}

void CDaoQueryDef::Execute(int)
{
    // Create opens the query only after checking m_pDatabase, so this test also guards the call
    // below.
    if (!m_bAbierta)
        throw CDaoException(DAO_OPERACION_NO_VALIDA, QStringLiteral("La consulta no está creada."));
    m_lAfectadas = m_pDatabase->Execute(m_strSQL, m_lstParametros);
}

void CDaoQueryDef::Close()
{
    m_bAbierta = false;
}
