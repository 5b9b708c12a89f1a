// Exports and imports a form-660 declaration of 500 pages (1,465
// urban properties on its "2A" pages, a dozen participants) through the
// declaration file of the Archivo menu, each operation paired with a raw
// twin run right after it on the same connection, so that the ratio of each
// pair holds however busy the machine is. The twin copies the same rows with
// SQLite in one transaction: for each table that holds the declaration, one
// select of its rows and one prepared insert of each under another code.
// Prints the medians of the times and of the pairs' ratios: export_ratio=,
// import_ratio=.
#include "banco.h"
#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "document/intercambiodeclaracion.h"
#include "document/tesaldoc.h"
#include "form660/pelvandoc.h"
#include "foundation/tesalapp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kInmuebles = 1465; // three to a "2A" page
constexpr int kIntervinientes = 12;
constexpr int kPares = 9;

[[noreturn]] void fallar(const char* que)
{
    std::fprintf(stderr, "exchange: %s failed\n", que);
    std::exit(1);
}

void ejecutar(CDaoDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    try {
        db.Execute(sql, valores);
    } catch (const CDaoException& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.m_ErrorInfo.m_strDescription));
        fallar("a statement");
    }
}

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

int contar(CDaoDatabase& db, const QString& tabla, const QString& codigo)
{
    QSqlQuery q = db.Consultar(QStringLiteral("SELECT count(*) FROM %1 WHERE CDDECLAR = ?").arg(tabla), {codigo});
    q.next();
    return q.value(0).toInt();
}

// The raw twin: every row of the declaration copied under `nuevo`, each
// table's rows read with one select and stored with one prepared insert; a
// participant takes a code of its own, as on import.
void copiarCrudo(CDaoDatabase& db, const QString& codigo, const QString& nuevo)
{
    db.BeginTrans();
    int nParticipante = 0;
    for (const QString& tabla : CTesalDoc::TablasCodDecl()) {
        QSqlQuery lectura(db.Conexion());
        lectura.setForwardOnly(true);
        lectura.prepare(QStringLiteral("SELECT * FROM %1 WHERE CDDECLAR = ?").arg(tabla));
        lectura.addBindValue(codigo);
        if (!lectura.exec())
            fallar("raw select");
        const QSqlRecord columnas = lectura.record();
        QSqlQuery escritura(db.Conexion());
        escritura.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                              .arg(tabla, QStringList(columnas.count(), QStringLiteral("?")).join(u',')));
        const int nDeclar = columnas.indexOf(QStringLiteral("CDDECLAR"));
        const int nClave = tabla == u"PAINTERVIN" ? columnas.indexOf(QStringLiteral("CDINTERVIN")) : -1;
        while (lectura.next()) {
            for (int i = 0; i < columnas.count(); ++i)
                escritura.bindValue(i, i == nDeclar  ? QVariant(nuevo)
                                       : i == nClave ? QVariant(QString::asprintf("B%08d", ++nParticipante))
                                                     : lectura.value(i));
            if (!escritura.exec())
                fallar("raw insert");
        }
    }
    db.CommitTrans();
}

void borrar(CDaoDatabase& db, const QString& codigo)
{
    db.BeginTrans();
    for (const QString& tabla : CTesalDoc::TablasCodDecl())
        ejecutar(db, QStringLiteral("DELETE FROM %1 WHERE CDDECLAR = ?").arg(tabla), {codigo});
    ejecutar(db, QStringLiteral("DELETE FROM FUDECLAR WHERE CDDECLAR = ?"), {codigo});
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
    try {
        CDaoDatabase::Crear(ruta);
        db.Open(ruta);
    } catch (const CDaoException& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.m_ErrorInfo.m_strDescription));
        return 1;
    }
    app.m_pDB = &db;

    const QString codigo = crearDeclaracion(db);
    const QString modelo = CPelvanDoc().GetCodModelo();
    std::printf(" box_values=%d properties=%d participants=%d\n", contar(db, QStringLiteral("FUDETADE"), codigo),
                contar(db, QStringLiteral("FUBIEURB"), codigo), contar(db, QStringLiteral("PAINTERVIN"), codigo));

    CIntercambioDeclaracion intercambio(&db);
    const QString crudo = QStringLiteral("CRUDO");
    QList<double> exportaciones, importaciones, copias, razonesExportacion, razonesImportacion;
    for (int par = 0; par < kPares; ++par) {
        const double exportar = milisegundos([&] {
            if (!intercambio.Exportar(codigo, fichero))
                fallar("Exportar");
        });
        const double copiar = milisegundos([&] { copiarCrudo(db, codigo, crudo); });
        borrar(db, crudo);
        QString importado, sModelo;
        const double importar = milisegundos([&] {
            importado = intercambio.Importar(fichero, {modelo}, sModelo);
            if (importado.isEmpty())
                fallar("Importar");
        });
        borrar(db, importado);
        const double copiarOtra = milisegundos([&] { copiarCrudo(db, codigo, crudo); });
        borrar(db, crudo);
        exportaciones << exportar;
        importaciones << importar;
        copias << copiar << copiarOtra;
        razonesExportacion << exportar / copiar;
        razonesImportacion << importar / copiarOtra;
    }
    std::printf("file_bytes=%lld pairs=%d (medians)\n", QFileInfo(fichero).size(), kPares);
    std::printf("export_ms=%.1f import_ms=%.1f raw_copy_ms=%.1f\n", mediana(exportaciones), mediana(importaciones),
                mediana(copias));
    std::printf("export_ratio=%.2f import_ratio=%.2f\n", mediana(razonesExportacion), mediana(razonesImportacion));
    app.m_pDB = nullptr;
    CTesalApp::EstablecerActual(nullptr);
    return 0;
}
