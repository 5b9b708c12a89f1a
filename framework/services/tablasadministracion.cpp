/*
 * Loads XML rows of parameter tables into the database, one transaction per file. The overload for
 * a path turns away a file already taken and hands the rest to the overload for a device, which
 * pulls tables and rows from the reader, deletes the stored rows of a scope when its first row
 * turns up, and imports row after row. What the load remembers between files (scopes replaced,
 * tables written, paths taken) grows after the commit, so a refused file leaves it as it was.
 */
#include "services/tablasadministracion.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "database/excepciondao.h"
#include "foundation/progreso.h"
#include "services/exportimporttabletoxml.h"
#include "services/lectorfilasxml.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <algorithm>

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
    // The prefix alone is enough, even for a name the schema lacks: taken as a table, it is
    // refused by name in Cargar instead of being read as a container of tables.
    return sNombre.startsWith(QLatin1String("PA"), Qt::CaseInsensitive)
           || CDaoDatabase::TablasEsquema().contains(sNombre, Qt::CaseInsensitive);
}

// What one row of a table replaces of the rows stored: the rows that share
// its values of these columns, or the whole table when there are none.
struct stAlcance
{
    // Their order counts: Cargar builds the WHERE clause, the bound values and the scope's key in
    // this same order.
    QStringList aColumnas;
    // The columns are the table's key, which compares without regard to
    // case: each file replaces the row anew, and no two rows of one file
    // may name it.
    bool bClave = false;
};

// Compares exactly, so it needs the schema's spelling that TablaCargable returns; another spelling
// of PAPARSIS would fall through to the empty scope, which stands for the whole table.
stAlcance AlcanceDe(const QString& sTabla)
{
    if (sTabla == u"PACONCOD")
        return {{QStringLiteral("CDCONCEP"), QStringLiteral("CDFILTRO")}, false};
    if (sTabla == u"PAPARSIS")
        return {{QStringLiteral("CDPARSIS")}, true};
    return {};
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
    // Picked twice, a file would add its rows to those it brought already.
    const QString sFichero = QFileInfo(sRuta).canonicalFilePath();
    // A path that does not exist has an empty canonical path; it skips this check and fails on
    // opening, where the reason is known.
    if (!sFichero.isEmpty() && m_aFicheros.contains(sFichero)) {
        m_filas.clear();
        m_sError = QStringLiteral("El fichero ya se ha cargado antes en esta misma carga, y sus filas se cargan una "
                                  "sola vez.");
        return false;
    }
    QFile fichero(sRuta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        m_filas.clear();
        m_sError = QStringLiteral("No se ha podido abrir el fichero: %1.").arg(fichero.errorString());
        return false;
    }
    if (!Cargar(fichero))
        return false;
    // Noted after success, so a refused file can be corrected and picked again.
    m_aFicheros << sFichero;
    return true;
}

bool CCargaTablasAdministracion::Cargar(QIODevice& origen)
{
    m_filas.clear();
    m_sError.clear();
    CLectorFilasXml lector(origen);
    // What this file replaces, added to the load's once it is stored.
    QSet<QString> reemplazados;
    const bool bCargado = ProtegerDao(false, [&] {
        if (!lector.LeerRaiz())
            return false;
        if (EsNombreDeTabla(lector.Raiz()))
            lector.RaizEsTabla();

        if (!m_pDB)
            throw CDaoException(DAO_CONEXION_PERDIDA, QStringLiteral("No hay conexión con la base de datos."));
        // Each return before Confirmar leaves the transaction unconfirmed, which undoes the
        // deletes and rows of this file.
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
            const QStringList columnas = m_pDB->ColumnasTabla(sNombre);
            const stAlcance alcance = AlcanceDe(sNombre);
            QList<int> aAlcance;
            for (const QString& sColumna : alcance.aColumnas)
                aAlcance << CDaoDatabase::IndiceColumna(columnas, sColumna);
            // For PACONCOD this gives DELETE FROM [PACONCOD] WHERE [CDCONCEP] IS ? AND [CDFILTRO]
            // IS ?, and for a table without scope columns no WHERE at all. IS matches a null with
            // a null, which = would not.
            const QString sBorrado =
                QStringLiteral("DELETE FROM [%1]").arg(sNombre)
                + (alcance.aColumnas.isEmpty()
                       ? QString()
                       : QStringLiteral(" WHERE [") + alcance.aColumnas.join(QLatin1String("] IS ? AND ["))
                             + QStringLiteral("] IS ?"));

            // A table that comes in several blocks of one file keeps a single entry. With two
            // entries and a new name the search ends at position 2, equal to the size, and the
            // append puts the entry there.
            qsizetype nCargada = std::find_if(m_filas.cbegin(), m_filas.cend(),
                                              [&](const auto& tabla) { return tabla.first == sNombre; })
                                 - m_filas.cbegin();
            if (nCargada == m_filas.size())
                m_filas.append({sNombre, 0});
            // Counts this block alone, so an empty block is refused even when an earlier one of
            // the same table had rows.
            int nFilasTabla = 0;
            while (lector.SiguienteFila(aColumnas, aValores, columnas.count())) {
                AnimarBarra();
                // aTextos holds the form to import, aLeidos the value as read, for the scope.
                // aVistas is kept apart because a null that was read looks the same in aLeidos as
                // a column left out.
                QStringList aTextos(columnas.count(), CExportImportTableToXML::TextoImportable(std::nullopt));
                CLectorFilasXml::Valores aLeidos(columnas.count());
                QList<bool> aVistas(columnas.count(), false);
                for (qsizetype i = 0; i < aColumnas.size(); ++i) {
                    const int nColumna = CDaoDatabase::IndiceColumna(columnas, aColumnas.at(i));
                    if (nColumna < 0 || aVistas.at(nColumna)) {
                        m_sError = (nColumna < 0 ? QStringLiteral("%1 trae la columna %2, que la tabla no tiene.")
                                                 : QStringLiteral("%1 trae dos veces la columna %2."))
                                       .arg(lector.DescribirFila(sNombre), aColumnas.at(i));
                        return false;
                    }
                    aVistas[nColumna] = true;
                    aLeidos[nColumna] = aValores.at(i);
                    aTextos[nColumna] = CExportImportTableToXML::TextoImportable(aValores.at(i));
                }

                // The first row of a list, a parameter or a table takes the
                // rows stored before the load away.
                QString sClave = sNombre;
                QVariantList aParametros;
                // With concept A and a null filter the key is PACONCOD, 1F, A, 1E; an empty filter
                // would end in 1F instead, so the two lists are replaced separately.
                for (int nColumna : std::as_const(aAlcance)) {
                    const std::optional<QString>& valor = aLeidos.at(nColumna);
                    // A null and every text stand apart.
                    if (!valor)
                        sClave += u'\x1e';
                    else
                        sClave += u'\x1f' + (alcance.bClave ? valor->toCaseFolded() : *valor);
                    aParametros << (valor ? QVariant(*valor) : QVariant());
                }
                // A list that an earlier file brought is found in m_reemplazados and only gains
                // rows; a parameter ignores that set, so the later file deletes and writes it
                // again. A second row of the same key in this file deletes nothing and meets the
                // first one in the table.
                if (!reemplazados.contains(sClave) && (alcance.bClave || !m_reemplazados.contains(sClave))) {
                    m_pDB->Execute(sBorrado, aParametros);
                    reemplazados.insert(sClave);
                }

                QString sMotivo;
                if (xml.ImportarFila(QString(), sNombre, aTextos, sMotivo).isEmpty()) {
                    m_sError = lector.FilaRechazada(sNombre, sMotivo);
                    return false;
                }
                ++nFilasTabla;
                ++m_filas[nCargada].second;
            }
            // After a reading error the block may also end without rows; the reader's own message
            // is wanted then, so this one stays out.
            if (!lector.HayError() && nFilasTabla == 0) {
                m_sError = QStringLiteral("El fichero trae la tabla %1 sin ninguna fila: un fichero así no se carga, "
                                          "porque no trae nada que guardar.")
                               .arg(sNombre);
                return false;
            }
        }
        // The rest of the document is read before the commit, so an error after the last table
        // still refuses the file.
        if (!lector.LeerFin())
            return false;
        if (m_filas.isEmpty()) {
            m_sError = QStringLiteral("El fichero no trae ninguna tabla: un fichero así no se carga, porque no trae "
                                      "nada que guardar.");
            return false;
        }
        transaccion.Confirmar();
        return true;
    });
    if (!bCargado) {
        if (m_sError.isEmpty())
            m_sError = lector.HayError() ? lector.Error()
                                         : QStringLiteral("No se ha podido escribir en la base de datos.");
        m_filas.clear();
        return false;
    }
    // Had a refused file's scopes been added, the next file would add to stored rows it has to
    // replace.
    m_reemplazados.unite(reemplazados);
    for (const auto& [sTabla, nFilas] : std::as_const(m_filas))
        if (!m_aEscritas.contains(sTabla))
            m_aEscritas << sTabla;
    return true;
}

CCargaTablasAdministracion::Recuento CCargaTablasAdministracion::Guardadas() const
{
    // The count covers the whole table, including lists and parameters stored before the load.
    // Until a first file succeeds the list is empty and the connection is not touched.
    return ProtegerDao(Recuento(), [&] {
        Recuento guardadas;
        for (const QString& sTabla : m_aEscritas) {
            QSqlQuery q = m_pDB->Consultar(QStringLiteral("SELECT count(*) FROM [%1]").arg(sTabla), {});
            guardadas.append({sTabla, m_pDB->Siguiente(q) ? q.value(0).toInt() : 0});
        }
        return guardadas;
    });
}
