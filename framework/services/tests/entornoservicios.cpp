#include "entornoservicios.h"

#include "foundation/constantes.h"

#include <QFile>
#include <QSqlQuery>

CEntornoServicios::CEntornoServicios()
    : m_app(m_dir.path())
{
    m_app.m_pDB = &m_bd.db();
    m_app.m_strUsuario = QStringLiteral("usuarioWS");
    m_app.m_strPassword = QStringLiteral("secretoWS");
    m_app.m_strVersionPrograma = QStringLiteral("2.1.0");
    CAjustesInternet::EstablecerPrueba(&m_internet);
    Parametro(CONST_WSTIMEOUT, QStringLiteral("2"));
    Parametro(CONST_TRAZA, QStringLiteral("s"));
}

CEntornoServicios::~CEntornoServicios()
{
    CAjustesInternet::EstablecerPrueba(nullptr);
}

void CEntornoServicios::Parametro(const QString& clave, const QString& valor)
{
    QSqlQuery consulta(m_bd.db().Conexion());
    consulta.prepare(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"));
    consulta.addBindValue(clave);
    consulta.addBindValue(valor);
    consulta.exec();
}

QString CEntornoServicios::Traza() const
{
    QFile fichero(m_dir.filePath(QStringLiteral("Traza.log")));
    if (!fichero.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(fichero.readAll());
}
