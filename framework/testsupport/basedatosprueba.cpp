#include "basedatosprueba.h"

CBaseDatosPrueba::CBaseDatosPrueba()
    : m_strRuta(m_dir.filePath(QStringLiteral("BD/BDUsuario.db")))
{
    CDaoDatabase::Crear(m_strRuta);
    m_db.Open(m_strRuta);
}
