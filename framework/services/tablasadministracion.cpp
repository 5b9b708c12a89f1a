#include "services/tablasadministracion.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "database/excepciondao.h"
#include "foundation/progreso.h"
#include "services/exportimporttabletoxml.h"
#include "services/lectorfilasxml.h"

#include <QFile>
#include <algorithm>
#include <QSqlRecord>

namespace {

// Written by the program, never loaded.
bool EsTablaDelPrograma(const QString& sTabla)
{
    return sTabla.startsWith(QLatin1String("PAINTERVIN"), Qt::CaseInsensitive)
           || sTabla.compare(QLatin1String("PACONTADOR"), Qt::CaseInsensitive) == 0;
}

// A document element of such a name is the file's one table, loadable or not.
bool EsNombreDeTabla(const QString& sNombre)
{
    return sNombre.startsWith(QLatin1String("PA"), Qt::CaseInsensitive)
           || CDaoDatabase::TablasEsquema().contains(sNombre, Qt::CaseInsensitive);
}

} // namespace

CCargaTablasAdministracion::CCargaTablasAdministracion(CDaoDatabase* pDB)
    : m_pDB(pDB)
{
}

QString CCargaTablasAdministracion::TablaCargable(const QString& sTabla)
{
    if (!sTabla.startsWith(QLatin1String("PA"), Qt::CaseInsensitive) || EsTablaDelPrograma(sTabla))
        return QString();
    const QStringList tablas = CDaoDatabase::TablasEsquema();
    for (const QString& sNombre : tablas)
        if (sNombre.compare(sTabla, Qt::CaseInsensitive) == 0)
            return sNombre;
    return QString();
}

bool CCargaTablasAdministracion::Cargar(const QString& sRuta)
{
    QFile fichero(sRuta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        m_filas.clear();
        m_sError = QStringLiteral("No se ha podido abrir el fichero: %1.").arg(fichero.errorString());
        return false;
    }
    return Cargar(fichero);
}

bool CCargaTablasAdministracion::Cargar(QIODevice& origen)
{
    m_filas.clear();
    m_sError.clear();
    CLectorFilasXml lector(origen);
    const bool bCargado = ProtegerDao(false, [&] {
        if (!lector.LeerRaiz())
            return false;
        if (EsNombreDeTabla(lector.Raiz()))
            lector.RaizEsTabla();

        if (!m_pDB)
            throw CDaoException(DAO_CONEXION_PERDIDA, QStringLiteral("No hay conexión con la base de datos."));
        CDaoTransaccion transaccion(*m_pDB);
        CExportImportTableToXML xml(m_pDB);
        QString sTabla;
        QStringList aColumnas;
        CLectorFilasXml::Valores aValores;
        while (lector.SiguienteTabla(sTabla)) {
            const QString sNombre = TablaCargable(sTabla);
            if (sNombre.isEmpty()) {
                m_sError = EsTablaDelPrograma(sTabla)
                               ? QStringLiteral("La tabla %1 la escribe el programa: no se carga de ningún fichero.")
                                     .arg(sTabla)
                               : QStringLiteral("El fichero trae la tabla %1, que no es una tabla de parámetros de la "
                                                "base de datos.")
                                     .arg(sTabla);
                return false;
            }
            const QSqlRecord columnas = m_pDB->Conexion().record(sNombre);
            qsizetype nCargada = std::find_if(m_filas.cbegin(), m_filas.cend(),
                                              [&](const auto& tabla) { return tabla.first == sNombre; })
                                 - m_filas.cbegin();
            // The table's rows go at its first appearance in the file.
            if (nCargada == m_filas.size()) {
                m_pDB->Execute(QStringLiteral("DELETE FROM [%1]").arg(sNombre));
                m_filas.append({sNombre, 0});
            }
            int& nFilas = m_filas[nCargada].second;
            while (lector.SiguienteFila(aColumnas, aValores, columnas.count())) {
                AnimarBarra();
                QStringList aTextos(columnas.count(), CExportImportTableToXML::TextoImportable(std::nullopt));
                QList<bool> aLeidas(columnas.count(), false);
                for (qsizetype i = 0; i < aColumnas.size(); ++i) {
                    const int nColumna = columnas.indexOf(aColumnas.at(i));
                    if (nColumna < 0 || aLeidas.at(nColumna)) {
                        m_sError = nColumna < 0 ? QStringLiteral("La tabla %1 no tiene la columna %2.")
                                                      .arg(sNombre, aColumnas.at(i))
                                                : QStringLiteral("Una fila de la tabla %1 trae dos veces la columna %2.")
                                                      .arg(sNombre, aColumnas.at(i));
                        return false;
                    }
                    aLeidas[nColumna] = true;
                    aTextos[nColumna] = CExportImportTableToXML::TextoImportable(aValores.at(i));
                }
                if (xml.GetImport(QString(), sNombre, aTextos).isEmpty()) {
                    m_sError = QStringLiteral("La fila %1 de la tabla %2 no ha podido guardarse.")
                                   .arg(nFilas + 1)
                                   .arg(sNombre);
                    return false;
                }
                ++nFilas;
            }
        }
        if (lector.HayError())
            return false;
        transaccion.Confirmar();
        return true;
    });
    if (!bCargado) {
        if (m_sError.isEmpty())
            m_sError = lector.HayError() ? lector.Error()
                                         : QStringLiteral("No se ha podido escribir en la base de datos.");
        m_filas.clear();
    }
    return bCargado;
}
