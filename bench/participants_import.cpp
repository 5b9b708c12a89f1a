// Imports a declaration file holding 200 participants ("Importar
// declaración..." of the Archivo menu) into a database whose participants
// book is empty, then into one whose book holds 300,000 rows: every imported
// participant takes a code of its own above every code of the table. Prints
// the median time of each: import_empty_ms=, import_book_ms=.
#include "banco.h"
#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "document/intercambiodeclaracion.h"
#include "document/tesaldoc.h"
#include "form651/miltradoc.h"
#include "foundation/tesalapp.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kParticipantes = 200;
constexpr int kLibro = 300000;
constexpr int kVueltas = 5;

// A saved donation with its participants, written into `fichero`.
void exportarDeclaracion(CDaoDatabase& db, const QString& fichero)
{
    CMiltraDoc doc;
    if (!doc.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2024"), QString())
        || !doc.SalvarDatos())
        fallar("the new declaration");
    db.BeginTrans();
    for (int i = 1; i <= kParticipantes; ++i)
        ejecutar(db,
                 QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL, DENIF, DENOMBRE, CDPROVIN, "
                                "CDMUNICI, DENOMVIA, DENUMERO, NUMORDEN) "
                                "VALUES (?, ?, ?, ?, ?, '28', '079', 'CALLE MAYOR', ?, ?)"),
                 {QString::asprintf("%09d", i), doc.GetCodDeclar(),
                  i == 1 ? QStringLiteral("Sujeto Pasivo") : QStringLiteral("Donante"), QString::asprintf("%08dZ", i),
                  QStringLiteral("APELLIDO#SEGUNDO#NOMBRE %1").arg(i), QString::number(i), i});
    db.CommitTrans();
    if (!CIntercambioDeclaracion(&db).Exportar(doc.GetCodDeclar(), fichero))
        fallar("Exportar");
}

// The book: rows of no declaration.
void crearLibro(CDaoDatabase& db)
{
    db.BeginTrans();
    for (int i = 1; i <= kLibro; ++i)
        ejecutar(db,
                 QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, DENIF, DENOMBRE, NUMORDEN) VALUES (?, ?, ?, ?)"),
                 {QString::asprintf("%09d", 1000 + i), QString::asprintf("%08dZ", 1000 + i),
                  QStringLiteral("APELLIDO#SEGUNDO#LIBRO %1").arg(i), i});
    db.CommitTrans();
}

// The median of kVueltas imports of `fichero`, each removed again; checks
// that the participants took the codes after the table's greatest.
double importar(CDaoDatabase& db, const QString& fichero, int nPrimero)
{
    CIntercambioDeclaracion intercambio(&db);
    const CIntercambioDeclaracion::Formularios modelos{{CMiltraDoc().GetCodModelo(), CMiltraDoc().TiposPagina()}};
    QList<double> tiempos;
    for (int v = 0; v < kVueltas; ++v) {
        QString codigo, modelo;
        tiempos << milisegundos([&] {
            codigo = intercambio.Importar(fichero, modelos, modelo);
            if (codigo.isEmpty())
                fallar("Importar");
        });
        QSqlQuery q = db.Consultar(QStringLiteral("SELECT MIN(CDINTERVIN), MAX(CDINTERVIN), COUNT(*) FROM PAINTERVIN "
                                                  "WHERE CDDECLAR = ?"),
                                   {codigo});
        if (!q.next() || q.value(0).toString() != QString::asprintf("%09d", nPrimero)
            || q.value(1).toString() != QString::asprintf("%09d", nPrimero + kParticipantes - 1)
            || q.value(2).toInt() != kParticipantes)
            fallar("the imported participants' codes");
        db.BeginTrans();
        for (const QString& tabla : CTesalDoc::TablasCodDecl())
            ejecutar(db, QStringLiteral("DELETE FROM %1 WHERE CDDECLAR = ?").arg(tabla), {codigo});
        ejecutar(db, QStringLiteral("DELETE FROM FUDECLAR WHERE CDDECLAR = ?"), {codigo});
        db.CommitTrans();
    }
    return mediana(tiempos);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    CAppBanco app;
    CTesalApp::EstablecerActual(&app);
    QTemporaryDir dir;
    const QString fichero = dir.filePath(QStringLiteral("declaracion.xml"));

    {
        CDaoDatabase db;
        crearYAbrir(db, dir.filePath(QStringLiteral("origen.db")));
        app.m_pDB = &db;
        exportarDeclaracion(db, fichero);
        app.m_pDB = nullptr;
    }
    CDaoDatabase db;
    crearYAbrir(db, dir.filePath(QStringLiteral("destino.db")));
    app.m_pDB = &db;
    const double vacio = importar(db, fichero, 1);
    crearLibro(db);
    const double libro = importar(db, fichero, 1001 + kLibro);
    std::printf("participants=%d book=%d imports=%d (medians)\n", kParticipantes, kLibro, kVueltas);
    std::printf("import_empty_ms=%.1f import_book_ms=%.1f\n", vacio, libro);
    app.m_pDB = nullptr;
    CTesalApp::EstablecerActual(nullptr);
    return 0;
}
