#pragma once

// The form-651 donation the page benchmarks open: made, with its goods and
// its annex pages, by a child run of the same program (so that nothing of
// its making stays in the measuring process), then opened on its file.
#include "banco.h"
#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "form651/miltradoc.h"
#include "foundation/tesalapp.h"

#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <functional>

// The goods of the donation: two urban properties, one rustic property and
// nine other goods fill an annex page.
struct stBienesDonacion
{
    int nUrbanos = 0;
    int nRusticos = 0;
    int nOtros = 0;
};

// The argument that makes a run of the program the child.
inline const QString kPrepararDonacion = QStringLiteral("--preparar");

// A donation with those goods in `db`, saved with its annex pages, as a
// declaration the user reopens; its code.
inline QString crearDonacion(CDaoDatabase& db, const stBienesDonacion& bienes)
{
    CMiltraDoc doc;
    if (!doc.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2024"), QString())
        || !doc.SalvarDatos())
        fallar("the new declaration");
    const QString codigo = doc.GetCodDeclar();
    db.BeginTrans();
    for (int i = 1; i <= bienes.nUrbanos; ++i)
        ejecutar(db,
                 QStringLiteral("INSERT INTO FUBIEURB (CDDECLAR, NUMORDEN, CDCARACTER, CDTIPVIA, DELOCALI, CDNUMERO, "
                                "CDPROVIN, CDMUNICI, CDCODPOS, CDTIPBIE, CDSUPCON, DEREFCAT, CDPORTRA, DEVALDEC) "
                                "VALUES (?, ?, 'P', 'CL', ?, ?, '28', '079', '28001', 'VIV', 90.5, ?, 100, ?)"),
                 {codigo, i, QStringLiteral("CALLE %1").arg(i), QString::number(i),
                  QStringLiteral("%1AB1234N0001XY").arg(i, 6, 10, QLatin1Char('0')), 150000.0 + i});
    for (int i = 1; i <= bienes.nRusticos; ++i)
        ejecutar(db,
                 QStringLiteral("INSERT INTO FUBIERUS (CDDECLAR, NUMORDEN, CDPROVIN, CDMUNICI, CDREFCAT, CDPOLIGO, "
                                "CDPARCEL, CDPARAJE, CDSUPERF, CDPORCTRANS, DEVALDEC) "
                                "VALUES (?, ?, '28', '079', ?, '12', ?, 'EL PRADO', 2.5, 100, ?)"),
                 {codigo, i, QStringLiteral("28079A%1").arg(i, 9, 10, QLatin1Char('0')), QString::number(i),
                  20000.0 + i});
    for (int i = 1; i <= bienes.nOtros; ++i)
        ejecutar(db,
                 QStringLiteral("INSERT INTO FUBIEOTR (CDDECLAR, NUMORDEN, DESCRIPC, DEVAREAL, CDMETAL, NUMPORCEN, "
                                "CDREDUCC, NUMUNID) VALUES (?, ?, ?, ?, 'N', 100, 'N', 1)"),
                 {codigo, i, QStringLiteral("ACCIONES SERIE %1").arg(i), 1000.0 + i});
    db.CommitTrans();
    CMiltraDoc anexos;
    if (!anexos.CargarDatos(codigo, true, false))
        fallar("the first CargarDatos");
    anexos.CargarTablasAuxiliares();
    if (!anexos.SalvarDatos())
        fallar("the save of the annex pages");
    return codigo;
}

// Whether this run of the program is the child, given its arguments.
inline bool esPreparacion(const QStringList& argumentos)
{
    return argumentos.size() == 6 && argumentos.at(1) == kPrepararDonacion;
}

// The child's work: a new file at the path its arguments give, holding the
// donation with the goods they count, whose code it prints.
inline int prepararDonacion(CTesalApp& app, const QStringList& argumentos)
{
    CDaoDatabase db;
    crearYAbrir(db, argumentos.at(2));
    app.m_pDB = &db;
    std::printf("%s\n", qPrintable(crearDonacion(
                             db, {argumentos.at(3).toInt(), argumentos.at(4).toInt(), argumentos.at(5).toInt()})));
    app.m_pDB = nullptr;
    return 0;
}

// Has a child run of this program make the file at `ruta` holding a
// donation with `bienes`; the donation's code.
inline QString hacerDonacion(const QString& ruta, const stBienesDonacion& bienes)
{
    QProcess preparacion;
    preparacion.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    preparacion.start(QCoreApplication::applicationFilePath(),
                      {kPrepararDonacion, ruta, QString::number(bienes.nUrbanos), QString::number(bienes.nRusticos),
                       QString::number(bienes.nOtros)});
    if (!preparacion.waitForFinished(-1) || preparacion.exitCode() != 0)
        fallar("the preparation");
    return QString::fromLatin1(preparacion.readAllStandardOutput()).trimmed();
}

// The whole of a program that measures donations in their windows: the
// platform without a screen, the host, and then the child's work or
// `medir`'s; the program's exit code.
inline int mainDonacion(int argc, char** argv, const std::function<int(CTesalApp&, const QStringList&)>& medir)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    CAppBanco app;
    CTesalApp::EstablecerActual(&app);
    const QStringList argumentos = qapp.arguments();
    const int resultado = esPreparacion(argumentos) ? prepararDonacion(app, argumentos) : medir(app, argumentos);
    CTesalApp::EstablecerActual(nullptr);
    return resultado;
}

// Opens the file at `ruta` in `db`; a failure ends the program with the
// engine's text.
inline void abrirFichero(CDaoDatabase& db, const QString& ruta)
{
    try {
        db.Open(ruta);
    } catch (const CDaoException& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.m_ErrorInfo.m_strDescription));
        fallar("the database");
    }
}

// hacerDonacion, then the file opened in `db`; the donation's code.
inline QString abrirDonacion(CDaoDatabase& db, const QString& ruta, const stBienesDonacion& bienes)
{
    const QString codigo = hacerDonacion(ruta, bienes);
    abrirFichero(db, ruta);
    return codigo;
}
