// Exports and imports a form-660 declaration of 500 pages (1,465
// urban properties on its "2A" pages, a dozen participants) through the
// declaration file of the Archivo menu, on a database whose participants
// book holds 100,000 rows, each operation paired with a raw twin run right
// after it on the same connection, so that the ratio of each pair holds
// however busy the machine is:
// - the export against a raw read of the same rows, one select per table
//   that holds the declaration, written into the same XML text and file (the
//   twin's file must equal the export's byte for byte);
// - the import against a raw import of the same file in one transaction:
//   read and parsed with the XML stream reader, each table's rows stored
//   through one prepared insert under another code.
// Prints the medians of the times and of the pairs' ratios: export_ratio=,
// import_ratio=.
#include "banco.h"
#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "document/declaracionesguardadas.h"
#include "document/intercambiodeclaracion.h"
#include "document/tesaldoc.h"
#include "form660/pelvandoc.h"
#include "foundation/tesalapp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

constexpr int kInmuebles = 1465; // three to a "2A" page
constexpr int kIntervinientes = 12;
constexpr int kLibro = 100000;
constexpr int kPares = 9;

// The declaration: the deceased, heirs and presenter, the properties, the
// pages they fill, saved.
QString crearDeclaracion(CDaoDatabase& db)
{
    CPelvanDoc doc;
    if (!doc.NuevosDatos(QStringLiteral("15"), QStringLiteral("06"), QStringLiteral("2021"), QString()))
        fallar("NuevosDatos");
    const QString codigo = doc.GetCodDeclar();
    db.BeginTrans();
    for (int i = 0; i < kIntervinientes; ++i)
        ejecutar(db,
                 QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL, DENIF, DENOMBRE, CDPROVIN, "
                                "CDMUNICI, DENOMVIA, DENUMERO, DEPARTICIGUAL, DEGDOPARTINIG, DEFECHANAC, NUMORDEN) "
                                "VALUES (?, ?, ?, ?, ?, '28', '079', 'CALLE MAYOR', ?, 0, ?, ?, ?)"),
                 {QString::asprintf("%09d", i + 1), codigo, i == 0 ? QStringLiteral("CAU") : QStringLiteral("HER"),
                  QString::asprintf("%08dZ", i + 1), QStringLiteral("APELLIDO#SEGUNDO#NOMBRE %1").arg(i),
                  QString::number(i + 1), 100.0 / kIntervinientes, QDateTime(QDate(1950 + i, 1, 1), QTime()), i});
    for (int i = 1; i <= kInmuebles; ++i)
        ejecutar(db,
                 QStringLiteral("INSERT INTO FUBIEURB (CDDECLAR, NUMORDEN, CDCARACTER, CDTIPVIA, DELOCALI, CDNUMERO, "
                                "CDPROVIN, CDMUNICI, CDCODPOS, CDTIPBIE, CDSUPCON, DEREFCAT, CDPORTRA, DEVALDEC) "
                                "VALUES (?, ?, 'P', 'CL', ?, ?, '28', '079', '28001', 'VIV', 90.5, ?, 100, ?)"),
                 {codigo, i, QStringLiteral("CALLE %1 & <NÚMERO>").arg(i), QString::number(i),
                  QStringLiteral("%1AB1234N0001XY").arg(i, 6, 10, QLatin1Char('0')), 150000.0 + i});
    db.CommitTrans();
    doc.InicializarDatosAnexo2A();
    if (!doc.SalvarDatos())
        fallar("SalvarDatos");
    std::printf("pages=%d", doc.GetNumPaginas());
    return codigo;
}

// The participants book: rows of no declaration, coded above the
// declaration's participants.
void crearLibro(CDaoDatabase& db)
{
    db.BeginTrans();
    for (int i = 1; i <= kLibro; ++i)
        ejecutar(db,
                 QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, DENIF, DENOMBRE, CDPROVIN, CDMUNICI, DENOMVIA, "
                                "DENUMERO, NUMORDEN) VALUES (?, ?, ?, '28', '079', 'CALLE MAYOR', ?, ?)"),
                 {QString::asprintf("%09d", kIntervinientes + i), QString::asprintf("%08dZ", kIntervinientes + i),
                  QStringLiteral("APELLIDO#SEGUNDO#LIBRO %1").arg(i), QString::number(i % 200), i});
    db.CommitTrans();
}

int contar(CDaoDatabase& db, const QString& tabla, const QString& codigo)
{
    QSqlQuery q = db.Consultar(QStringLiteral("SELECT count(*) FROM %1 WHERE CDDECLAR = ?").arg(tabla), {codigo});
    q.next();
    return q.value(0).toInt();
}

// A value as the declaration file writes it: nulls as a line feed, dates
// turned from the stored "yyyy-MM-dd HH:mm:ss[.zzz]" into "dd/MM/yyyy
// HH:mm:ss[.zzz]" (the zero date as nothing), booleans as TRUE / FALSE,
// doubles with six decimals, texts with the markup characters and line
// breaks as references.
QString textoCrudo(const QVariant& valor, short tipo)
{
    if (valor.isNull())
        return QStringLiteral("\n");
    switch (tipo) {
    case dbBoolean: return valor.toLongLong() != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case dbInteger:
    case dbLong: return QString::number(valor.toLongLong());
    case dbSingle:
    case dbDouble: return QString::number(valor.toDouble(), 'f', 6);
    case dbDate: {
        const QString s = valor.toString();
        if (s == QLatin1String("1899-12-30 00:00:00"))
            return QString();
        return s.mid(8, 2) + u'/' + s.mid(5, 2) + u'/' + s.left(4) + u' ' + s.mid(11);
    }
    default: {
        QString s = valor.toString();
        if (std::none_of(s.cbegin(), s.cend(), [](QChar c) {
                return c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\'' || c == u'\n' || c == u'\r';
            }))
            return s;
        return s.replace(u'&', QLatin1String("&amp;"))
            .replace(u'<', QLatin1String("&lt;"))
            .replace(u'>', QLatin1String("&gt;"))
            .replace(u'"', QLatin1String("&quot;"))
            .replace(u'\'', QLatin1String("&apos;"))
            .replace(u'\n', QLatin1String("&#10;"))
            .replace(u'\r', QLatin1String("&#13;"));
    }
    }
}

// The declaration's rows of one table, read straight from the engine.
QSqlQuery filasCrudas(CDaoDatabase& db, const QString& tabla, const QString& codigo)
{
    QSqlQuery lectura(db.Conexion());
    lectura.setForwardOnly(true);
    lectura.prepare(QStringLiteral("SELECT * FROM %1 WHERE CDDECLAR = ?").arg(tabla));
    lectura.addBindValue(codigo);
    if (!lectura.exec())
        fallar("raw select");
    return lectura;
}

// The raw twin of the export: each table's rows of the declaration read
// with one select and written as the declaration file writes them.
void leerCrudo(CDaoDatabase& db, const QString& codigo, const QString& modelo, const QString& ruta)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Declaracion modelo=\"%1\" "
                                 "codigo=\"%2\"> \r\n")
                      .arg(modelo, codigo);
    for (const QString& tabla : CTesalDoc::TablasCodDecl()) {
        QSqlQuery lectura = filasCrudas(db, tabla, codigo);
        const QSqlRecord columnas = lectura.record();
        QStringList abre, cierra;
        QList<short> tipos;
        for (int i = 0; i < columnas.count(); ++i) {
            abre << u'<' + columnas.fieldName(i) + u'>';
            cierra << QStringLiteral("</%1> \r\n").arg(columnas.fieldName(i));
            tipos << db.TipoColumna(tabla, columnas.fieldName(i));
        }
        xml += u'<';
        xml += tabla;
        xml += QLatin1String("> \r\n");
        while (lectura.next()) {
            xml += QLatin1String("<Row> \r\n");
            for (int i = 0; i < columnas.count(); ++i) {
                xml += abre.at(i);
                xml += textoCrudo(lectura.value(i), tipos.at(i));
                xml += cierra.at(i);
            }
            xml += QLatin1String("</Row> \r\n");
        }
        xml += QLatin1String("</");
        xml += tabla;
        xml += QLatin1String("> \r\n");
    }
    xml += QStringLiteral("</Declaracion> \r\n");
    QSaveFile fichero(ruta);
    const QByteArray bytes = xml.toUtf8();
    if (!fichero.open(QIODevice::WriteOnly) || fichero.write(bytes) != bytes.size() || !fichero.commit())
        fallar("raw write");
}

QByteArray contenido(const QString& ruta)
{
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        fallar("reading a file back");
    return fichero.readAll();
}

// A value of the declaration file as the engine stores it: the inverse of
// textoCrudo (the reader has already turned the references back).
QVariant valorCrudo(const QString& texto, short tipo)
{
    if (texto == u'\n')
        return QVariant();
    switch (tipo) {
    case dbBoolean: return texto == QLatin1String("TRUE") ? -1 : 0;
    case dbInteger:
    case dbLong: return texto.toLongLong();
    case dbSingle:
    case dbDouble: return texto.toDouble();
    case dbDate:
        if (texto.isEmpty())
            return QStringLiteral("1899-12-30 00:00:00");
        return QString(texto.mid(6, 4) + u'-' + texto.mid(3, 2) + u'-' + texto.left(2) + u' ' + texto.mid(11));
    default: return texto;
    }
}

// The raw twin of the import: the same file read and parsed with the XML
// stream reader, and every row stored under `nuevo` in one transaction, each
// table's through one prepared insert; a participant takes a code of its
// own, as on import.
void importarCrudo(CDaoDatabase& db, const QString& ruta, const QString& nuevo)
{
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        fallar("opening the file");
    QXmlStreamReader xml(&fichero);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Declaracion"))
        fallar("the file's document element");
    db.BeginTrans();
    int nParticipante = 0;
    while (xml.readNextStartElement()) {
        const QString tabla = xml.name().toString();
        std::optional<QSqlQuery> escritura;
        QList<short> tipos;
        int nDeclar = -1;
        int nClave = -1;
        QVariantList fila;
        while (xml.readNextStartElement()) { // a row
            fila.clear();
            QStringList columnas;
            while (xml.readNextStartElement()) {
                columnas << xml.name().toString();
                fila << xml.readElementText();
            }
            if (!escritura) {
                escritura.emplace(db.Conexion());
                escritura->prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(tabla, columnas.join(u','),
                                            QStringList(columnas.size(), QStringLiteral("?")).join(u',')));
                for (const QString& columna : std::as_const(columnas))
                    tipos << db.TipoColumna(tabla, columna);
                nDeclar = int(columnas.indexOf(QStringLiteral("CDDECLAR")));
                nClave = tabla == u"PAINTERVIN" ? int(columnas.indexOf(QStringLiteral("CDINTERVIN"))) : -1;
            }
            for (int i = 0; i < fila.size(); ++i)
                escritura->bindValue(i, i == nDeclar  ? QVariant(nuevo)
                                        : i == nClave ? QVariant(QString::asprintf("B%08d", ++nParticipante))
                                                      : valorCrudo(fila.at(i).toString(), tipos.value(i)));
            if (!escritura->exec())
                fallar("raw insert");
        }
    }
    if (xml.hasError())
        fallar("the file's XML");
    db.CommitTrans();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    CAppBanco app;
    CTesalApp::EstablecerActual(&app);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("banco.db"));
    const QString fichero = dir.filePath(QStringLiteral("declaracion.xml"));
    CDaoDatabase db;
    crearYAbrir(db, ruta);
    app.m_pDB = &db;

    const QString codigo = crearDeclaracion(db);
    crearLibro(db);
    const QString modelo = CPelvanDoc().GetCodModelo();
    const CIntercambioDeclaracion::Formularios formularios{{modelo, CPelvanDoc().TiposPagina()}};
    std::printf(" box_values=%d properties=%d participants=%d book=%d\n", contar(db, QStringLiteral("FUDETADE"), codigo),
                contar(db, QStringLiteral("FUBIEURB"), codigo), contar(db, QStringLiteral("PAINTERVIN"), codigo),
                kLibro);

    CIntercambioDeclaracion intercambio(&db);
    const QString crudo = QStringLiteral("CRUDO");
    const QString ficheroCrudo = dir.filePath(QStringLiteral("crudo.xml"));
    QList<double> exportaciones, importaciones, lecturas, copias, razonesExportacion, razonesImportacion;
    for (int par = 0; par < kPares; ++par) {
        const double exportar = milisegundos([&] {
            if (!intercambio.Exportar(codigo, fichero))
                fallar("Exportar");
        });
        const double leer = milisegundos([&] { leerCrudo(db, codigo, modelo, ficheroCrudo); });
        if (par == 0 && contenido(fichero) != contenido(ficheroCrudo))
            fallar("the raw read's text equal to the export's");
        QString importado, sModelo;
        const double importar = milisegundos([&] {
            importado = intercambio.Importar(fichero, formularios, sModelo);
            if (importado.isEmpty())
                fallar("Importar");
        });
        if (!EliminarDeclaracion(db, importado))
            fallar("EliminarDeclaracion");
        const double importarCrudamente = milisegundos([&] { importarCrudo(db, fichero, crudo); });
        if (par == 0 && contar(db, QStringLiteral("FUDETADE"), crudo) != contar(db, QStringLiteral("FUDETADE"), codigo))
            fallar("the raw import's rows");
        if (!EliminarDeclaracion(db, crudo))
            fallar("EliminarDeclaracion");
        exportaciones << exportar;
        importaciones << importar;
        lecturas << leer;
        copias << importarCrudamente;
        razonesExportacion << exportar / leer;
        razonesImportacion << importar / importarCrudamente;
    }
    std::printf("file_bytes=%lld pairs=%d (medians)\n", QFileInfo(fichero).size(), kPares);
    std::printf("export_ms=%.1f raw_read_ms=%.1f import_ms=%.1f raw_import_ms=%.1f\n", mediana(exportaciones),
                mediana(lecturas), mediana(importaciones), mediana(copias));
    std::printf("export_ratio=%.2f import_ratio=%.2f\n", mediana(razonesExportacion), mediana(razonesImportacion));
    app.m_pDB = nullptr;
    CTesalApp::EstablecerActual(nullptr);
    return 0;
}
