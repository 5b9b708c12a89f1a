/*
 * Writes a stored declaration to XML and brings such a file back as a new declaration. Exportar
 * sends out a root element with the model and code, then the rows of the tables that TablasCodDecl
 * lists. Importar works inside one transaction: it inserts a header row under a fresh code,
 * inserts the file's rows one by one while CPaginasImportadas examines them, then runs the checks
 * that need the complete declaration, and confirms last. A refusal returns an empty code before
 * the confirmation, with its reason held in sMotivo or in the reader, and the user is told once
 * the transaction's scope has ended.
 */
#include "document/intercambiodeclaracion.h"

#include "database/contadorset.h"
#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "database/erroresdiferidos.h"
#include "database/declaracionsets.h"
#include "database/excepciondao.h"
#include "database/paramsisset.h"
#include "database/sellotiempo.h"
#include "document/paginasimportadas.h"
#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/escriturafichero.h"
#include "foundation/constantes.h"
#include "foundation/progreso.h"
#include "foundation/tesalapp.h"
#include "services/exportimporttabletoxml.h"
#include "services/lectorfilasxml.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

constexpr long kContadorDeclaraciones = 1;
const QString kModelo = QStringLiteral("modelo");
const QString kCodigo = QStringLiteral("codigo");
const QString kColumnaModelo = QStringLiteral("CDMODELO");

// The tables a form keeps one row of per declaration: its open reads the
// first, its save writes that one alone.
bool UnaFilaPorDeclaracion(const QString& sTabla)
{
    static const QStringList aTablas{QStringLiteral("FUCARSUC"), QStringLiteral("FUDERREAL"), QStringLiteral("FUTIPREN")};
    return aTablas.contains(sTabla);
}

void Avisar(const QString& sTexto)
{
    MostrarMensaje(sTexto, MB_OK | MB_ICONERROR);
}

// The row's columns are the table's, in its order.
bool MismasColumnas(const QStringList& aColumnas, const QStringList& aTabla)
{
    // Equal sizes let the loop read both lists at the same index. Letter case is ignored, while a
    // missing, extra or moved column fails.
    if (aColumnas.size() != aTabla.size())
        return false;
    for (qsizetype i = 0; i < aTabla.size(); ++i)
        if (aColumnas.at(i).compare(aTabla.at(i), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// The first row of the file, by where each table's first row stands, that
// the open would delete: why it is refused; empty when it deletes none.
QString FilaBorrada(const CTesalDoc::stAperturaSegunDatos& apertura,
                    const QHash<QString, CLectorFilasXml::stPosicion>& primerasFilas)
{
    const CLectorFilasXml::stPosicion* pPrimera = nullptr;
    QString sMotivo;
    for (auto it = apertura.aTablasBorradas.cbegin(); it != apertura.aTablasBorradas.cend(); ++it) {
        const auto fila = primerasFilas.constFind(it.key());
        if (fila == primerasFilas.cend() || (pPrimera && pPrimera->nLinea <= fila->nLinea))
            continue;
        pPrimera = &*fila;
        sMotivo = QStringLiteral("%1 %2").arg(CLectorFilasXml::DescribirFila(it.key(), *fila), it.value());
    }
    return sMotivo;
}

// The first table, by name, that the file brings no row of and of which
// the open would write one: why it is refused, at the table's place in the
// file or, when the file lacks it, at the end of its tables; empty when
// there is none.
QString FilaAnadida(const CTesalDoc::stAperturaSegunDatos& apertura,
                    const QHash<QString, CLectorFilasXml::stPosicion>& primerasFilas,
                    const QHash<QString, QString>& lugaresTablas, const QString& sFinTablas)
{
    // primerasFilas decides whether the file has rows of a table, lugaresTablas only where to
    // point: a table that stands empty in the file is in the second and not in the first.
    for (auto it = apertura.aTablasAnadidas.cbegin(); it != apertura.aTablasAnadidas.cend(); ++it)
        if (!primerasFilas.contains(it.key()))
            return QStringLiteral("El fichero no trae ninguna fila de la tabla %1 %2, %3")
                .arg(it.key(), lugaresTablas.value(it.key(), sFinTablas), it.value());
    return QString();
}

} // namespace

const QString CIntercambioDeclaracion::kRaiz = QStringLiteral("Declaracion");

CIntercambioDeclaracion::CIntercambioDeclaracion(CDaoDatabase* pDB)
    : m_pDB(pDB)
{
}

bool CIntercambioDeclaracion::Exportar(const QString& sCodigo, const QString& sRuta)
{
    return EscribirFichero(sRuta, [&](QIODevice& destino) { return Exportar(sCodigo, destino); });
}

bool CIntercambioDeclaracion::Exportar(const QString& sCodigo, QIODevice& destino)
{
    // An empty model is taken to mean that nothing is saved under this code. The model is also
    // needed for the root attribute, by which Importar finds the form.
    const QString sModelo = CCabDeclarSet(m_pDB).GetModelo(sCodigo);
    if (sModelo.isEmpty()) {
        Avisar(QStringLiteral("La declaración %1 no está guardada: guárdela antes de exportarla.").arg(sCodigo));
        return false;
    }
    // A short write counts as a failure. The comparison is in UTF-8 bytes, which outnumber the
    // characters as soon as a value has an accent.
    const auto escribir = [&destino](const QString& sTexto) {
        const QByteArray bytes = sTexto.toUtf8();
        return destino.write(bytes) == bytes.size();
    };
    bool bEscrito = escribir(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<%1 %2=\"%3\" %4=\"%5\"> \r\n")
                                 .arg(kRaiz, kModelo, XMLEncode(sModelo), kCodigo, XMLEncode(sCodigo)));
    CExportImportTableToXML xml(m_pDB);
    for (const QString& sTabla : CTesalDoc::TablasCodDecl()) {
        if (!bEscrito)
            break;
        AnimarBarra();
        // Empty text is taken as a failed read, not as a table without rows, and ends the export
        // with no message from here.
        const QString sFilas = xml.GetExport(sCodigo, sTabla);
        if (sFilas.isEmpty())
            return false;
        // Written, the file could not be read back.
        if (!EsTextoXml(sFilas)) {
            Avisar(QStringLiteral("Un valor de la tabla %1 de la declaración %2 tiene caracteres de control, que un "
                                  "fichero XML no admite: la declaración no se ha exportado.")
                       .arg(sTabla, sCodigo));
            return false;
        }
        bEscrito = escribir(sFilas);
    }
    // After a failed write the closing tag is not attempted, and both cases share the device's
    // error text.
    if (!bEscrito || !escribir(QStringLiteral("</%1> \r\n").arg(kRaiz))) {
        Avisar(QStringLiteral("No se ha podido escribir la declaración %1: %2").arg(sCodigo, destino.errorString()));
        return false;
    }
    return true;
}

QString CIntercambioDeclaracion::Importar(const QString& sRuta, const Formularios& formularios, QString& sModelo)
{
    QFile fichero(sRuta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        Avisar(QStringLiteral("No se ha podido abrir el fichero %1: %2").arg(sRuta, fichero.errorString()));
        return QString();
    }
    return Importar(fichero, formularios, sModelo, QFileInfo(sRuta).fileName());
}

QString CIntercambioDeclaracion::Importar(QIODevice& origen, const Formularios& formularios, QString& sModelo,
                                          const QString& sFichero)
{
    // Declared outside the guarded block because its error is still read once the block has ended.
    CLectorFilasXml lector(origen);
    QString sMotivo;
    // The transaction ends before the user is told, once, of what the
    // database could not do and of what became of the import.
    CErroresDiferidos errores;
    const QString sNuevo = ProtegerDao(QString(), [&]() -> QString {
        if (!lector.LeerRaiz())
            return QString();
        if (lector.Raiz() != kRaiz) {
            sMotivo = QStringLiteral("El fichero no es una declaración exportada por el programa.");
            return QString();
        }
        const QString sModeloFichero = lector.AtributoRaiz(kModelo);
        if (!formularios.contains(sModeloFichero)) {
            sMotivo = QStringLiteral("El fichero es una declaración del modelo %1, que no está instalado en el "
                                     "programa.")
                          .arg(sModeloFichero);
            return QString();
        }

        // Thrown inside the guard, so a missing connection is handled like other database failures
        // and the pointer is not dereferenced below.
        if (!m_pDB)
            throw CDaoException(DAO_CONEXION_PERDIDA, QStringLiteral("No hay conexión con la base de datos."));
        // Opened before the counter is asked, so that the new number, the header and the rows
        // belong to one unit. A return before Confirmar leaves it unconfirmed.
        CDaoTransaccion transaccion(*m_pDB);
        const long nValor = CContadorSet(m_pDB).GetNuevoValor(kContadorDeclaraciones);
        // A negative value is the counter's failure; it becomes an empty code so that one test
        // below covers it together with an empty answer from CodigoTemporal.
        const QString sCodigo = nValor < 0 ? QString()
                                           : CTesalDoc::CodigoTemporal(nValor, sModeloFichero,
                                                                       CParamSisSet(m_pDB).GetValorParam(CONST_ORIGEN));
        if (sCodigo.isEmpty()) {
            sMotivo = QStringLiteral("No se ha podido obtener un código nuevo para la declaración.");
            return QString();
        }
        const QString sSello = TextoSello(NuevoSello(QDateTime()));
        // The header takes the new code and the file's model, and both stamp columns get the same
        // text, so they start equal. The code written in the file is not read; ImportarFila is
        // given the new one for each row.
        m_pDB->Execute(QStringLiteral("INSERT INTO FUDECLAR (CDDECLAR, CDMODELO, CDESTADO, FEGRABA, FETIMESTAMP) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {sCodigo, sModeloFichero, CONST_ESTADO_0, sSello, sSello});

        CExportImportTableToXML xml(m_pDB);
        const stFormulario formulario = formularios.value(sModeloFichero);
        // Sees a row after the database has taken it, and judges the rows as a whole once the
        // tables have been read.
        CPaginasImportadas paginas(*m_pDB, sModeloFichero, formulario.aTipos);
        QString sTabla;
        QStringList aColumnas;
        CLectorFilasXml::Valores aValores;
        // The rows of each table of one row, wherever in the file.
        QHash<QString, int> filasUnicas;
        // Where each table's first row stands, and where the table begins.
        QHash<QString, CLectorFilasXml::stPosicion> primerasFilas;
        QHash<QString, QString> lugaresTablas;
        // A false result may be the last table or a fault in the file, so LeerFin is asked
        // afterwards.
        while (lector.SiguienteTabla(sTabla)) {
            if (!lugaresTablas.contains(sTabla))
                lugaresTablas.insert(sTabla, lector.Lugar());
            // The name comes from the file and is used below to ask the database for columns and
            // to insert rows, so it has to be on the list first.
            if (!CTesalDoc::TablasCodDecl().contains(sTabla)) {
                sMotivo = QStringLiteral("El fichero trae la tabla %1, que no es de las que guardan una declaración.")
                              .arg(sTabla);
                return QString();
            }
            const QStringList columnas = m_pDB->ColumnasTabla(sTabla);
            // Negative when the table has no such column, which turns off the model test below.
            const int nColumnaModelo = CDaoDatabase::IndiceColumna(columnas, kColumnaModelo);
            const bool bPaginas = CPaginasImportadas::Comprueba(sTabla);
            const bool bUnaFila = UnaFilaPorDeclaracion(sTabla);
            while (lector.SiguienteFila(aColumnas, aValores, columnas.count())) {
                AnimarBarra();
                if (!primerasFilas.contains(sTabla))
                    primerasFilas.insert(sTabla, lector.Posicion());
                // This must pass before nColumnaModelo is used, as that index counts the table's
                // columns and not the file's.
                if (!MismasColumnas(aColumnas, columnas)) {
                    sMotivo = QStringLiteral("%1 no trae las columnas de la tabla, en su orden.")
                                  .arg(lector.DescribirFila(sTabla));
                    return QString();
                }
                // A null model is accepted; one that is present must equal the root's.
                if (nColumnaModelo >= 0 && aValores.at(nColumnaModelo) && *aValores.at(nColumnaModelo) != sModeloFichero) {
                    sMotivo = QStringLiteral("%1 es del modelo %2, y la declaración del fichero es del modelo %3.")
                                  .arg(lector.DescribirFila(sTabla), *aValores.at(nColumnaModelo), sModeloFichero);
                    return QString();
                }
                // A missing count starts at 0, so the first row makes it 1 and the second is
                // refused, even when it stands in a later element of the same table.
                if (bUnaFila && ++filasUnicas[sTabla] > 1) {
                    sMotivo = lector.FilaRechazada(sTabla, QStringLiteral("una declaración tiene una sola fila en esta "
                                                                          "tabla, y esta es otra más"));
                    return QString();
                }
                QStringList aTextos;
                aTextos.reserve(aValores.size());
                // Nulls are converted too and not skipped, so the positions in aTextos keep
                // matching the columns.
                for (const std::optional<QString>& valor : std::as_const(aValores))
                    aTextos << CExportImportTableToXML::TextoImportable(valor);
                // Filled by whichever check refuses. An empty result from ImportarFila is its
                // failure, and then paginas.Fila is not asked; otherwise the assignment inside the
                // condition both stores and tests the page's reason.
                QString sRechazo;
                // What the database refuses is told first, in its terms.
                if (xml.ImportarFila(sCodigo, sTabla, aTextos, sRechazo).isEmpty()
                    || (bPaginas && !(sRechazo = paginas.Fila(sTabla, aValores, lector.Posicion())).isEmpty())) {
                    sMotivo = lector.FilaRechazada(sTabla, sRechazo);
                    return QString();
                }
            }
        }
        const QString sFinTablas = lector.Lugar();
        if (!lector.LeerFin())
            return QString();
        // From here on the checks need all the rows. Each runs only while no reason has been
        // found, so the user reads the first one.
        sMotivo = paginas.Comprobar();
        if (sMotivo.isEmpty() && formulario.excesoCasilla)
            sMotivo = paginas.ComprobarLimites(formulario.excesoCasilla);
        if (!sMotivo.isEmpty())
            return QString();
        // The rows already stand under sCodigo in the open transaction, so the form can work out
        // what opening the declaration would do to them before anything is confirmed.
        if (formulario.aperturaSegunDatos) {
            const auto apertura = formulario.aperturaSegunDatos(sCodigo);
            // What rows read in part make says nothing of the file.
            if (errores.HayErrores())
                return QString();
            // Without an answer these checks are skipped. Otherwise deleted rows are looked for
            // first, then added ones, then the contents of the pages.
            if (apertura) {
                sMotivo = FilaBorrada(*apertura, primerasFilas);
                if (sMotivo.isEmpty())
                    sMotivo = FilaAnadida(*apertura, primerasFilas, lugaresTablas, sFinTablas);
                if (sMotivo.isEmpty())
                    sMotivo = paginas.ComprobarSegunDatos(apertura->aPaginas);
            }
            if (!sMotivo.isEmpty())
                return QString();
        }
        // Confirming comes before sModelo is set, so the caller's variable changes only when the
        // import has succeeded.
        transaccion.Confirmar();
        sModelo = sModeloFichero;
        return sCodigo;
    });
    // Stays empty after a successful import; deferred errors, if there are some, are then told
    // without it.
    QString sDesenlace;
    if (sNuevo.isEmpty()) {
        sDesenlace = sFichero.isEmpty()
                         ? QStringLiteral("No se ha importado la declaración.")
                         : QStringLiteral("No se ha importado la declaración del fichero %1.").arg(sFichero);
        // A reading error takes precedence over sMotivo. With neither, as after a database
        // failure, the outcome stands without a reason and the deferred errors supply it.
        if (lector.HayError() || !sMotivo.isEmpty())
            sDesenlace += QStringLiteral("\n\n") + (lector.HayError() ? lector.Error() : sMotivo);
    }
    if (errores.HayErrores())
        errores.Terminar(sDesenlace);
    else if (sNuevo.isEmpty() && (lector.HayError() || !sMotivo.isEmpty()))
        Avisar(sDesenlace);
    return sNuevo;
}
