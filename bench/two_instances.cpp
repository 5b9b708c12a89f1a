// Two program instances at the same moment, round after round:
// - "claves": on one user database and one configuration folder, new in
//   each round, one instance stores the proxy password and the other the
//   web-service password, their first ones; afterwards both must read back;
// - "arranque": on one new data folder, both open the user database at
//   once (one creates it); both must end with it open and without a message.
// Both instances wait, ready, until they are told to go together. Prints,
// for each check, the rounds run and those that failed with what went
// wrong, and the time per round: claves_fallos=, arranque_fallos=.
//
//   two_instances [claves_rounds [arranque_rounds]]   (200 and 20 by default)
#include "banco.h"
#include "database/paramuserset.h"
#include "foundation/constantes.h"
#include "plorinapp.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

// A host whose messages go to the standard output, one line each, for the
// parent to count.
class CPlorinImpresa : public CPlorinApp
{
public:
    using CPlorinApp::CPlorinApp;
    int MostrarMensaje(const QString& texto, unsigned) override
    {
        std::printf("MENSAJE: %s\n", qPrintable(QString(texto).replace(u'\n', u' ')));
        std::fflush(stdout);
        return IDOK;
    }
};

// An instance: ready, then waits for the word to go on its standard input.
void esperarSalida()
{
    std::printf("LISTO\n");
    std::fflush(stdout);
    std::string linea;
    std::getline(std::cin, linea);
}

int guardarContrasena(const QString& sBase, const QString& sClave, const QString& sValor)
{
    CPlorinImpresa host(sBase);
    if (!host.AbrirBaseDatos())
        return 1;
    esperarSalida();
    return CParamUserSet(host.m_pDB).SetValorParam(sClave, sValor) ? 0 : 1;
}

int arrancar(const QString& sBase)
{
    esperarSalida();
    CPlorinImpresa host(sBase);
    if (host.AbrirBaseDatos())
        std::printf("BASE: %s\n", qPrintable(host.RutaBaseDatos()));
    return 0;
}

// Two instances of this program with those arguments, started together;
// what went wrong, empty when both ended well with nothing said.
QString dosALaVez(const QProcessEnvironment& entorno, const QStringList& aPrimera, const QStringList& aSegunda,
                  const QString& sBaseEsperada = QString())
{
    QProcess instancias[2];
    const QStringList* argumentos[2] = {&aPrimera, &aSegunda};
    for (int i = 0; i < 2; ++i) {
        instancias[i].setProcessEnvironment(entorno);
        instancias[i].start(QCoreApplication::applicationFilePath(), *argumentos[i]);
    }
    for (QProcess& p : instancias)
        while (!p.canReadLine())
            if (!p.waitForReadyRead(60000))
                return QStringLiteral("an instance never got ready: ") + QString::fromUtf8(p.readAllStandardError());
    for (QProcess& p : instancias) {
        if (p.readLine().trimmed() != "LISTO")
            return QStringLiteral("an instance said something before it was ready");
    }
    for (QProcess& p : instancias)
        p.write("\n");
    QStringList fallos;
    for (QProcess& p : instancias) {
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
            fallos << QStringLiteral("an instance did not end");
            continue;
        }
        const QString salida = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& linea : salida.split(u'\n', Qt::SkipEmptyParts))
            if (linea.startsWith(u"MENSAJE: "))
                fallos << linea;
        if (p.exitCode() != 0)
            fallos << QStringLiteral("exit code %1").arg(p.exitCode());
        if (!sBaseEsperada.isEmpty() && !salida.contains(QStringLiteral("BASE: ") + sBaseEsperada))
            fallos << QStringLiteral("no database open");
    }
    return fallos.join(QStringLiteral(" | "));
}

// Runs the rounds of one check; prints the failed ones and the summary.
void rondas(const char* szNombre, int nRondas, const std::function<QString(const QString& sCarpeta)>& ronda)
{
    int nFallos = 0;
    const double ms = milisegundos([&] {
        for (int r = 1; r <= nRondas; ++r) {
            QTemporaryDir carpeta;
            const QString sFallo = ronda(carpeta.path());
            if (!sFallo.isEmpty()) {
                ++nFallos;
                std::printf("%s round %d: %s\n", szNombre, r, qPrintable(sFallo));
            }
        }
    });
    std::printf("%s_rondas=%d %s_fallos=%d ms_por_ronda=%.0f\n", szNombre, nRondas, szNombre, nFallos,
                ms / qMax(nRondas, 1));
    std::fflush(stdout);
}

// Each instance its first password, at once; then both read back, as a
// third instance does, with the key the two left.
QString rondaClaves(const QString& sCarpeta)
{
    const QString sBase = sCarpeta + QStringLiteral("/BDUsuario.db");
    CDaoDatabase::Crear(sBase);
    const QString sConfiguracion = sCarpeta + QStringLiteral("/config");
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), sConfiguracion);
    const QString sProxy = QStringLiteral("proxy-") + QFileInfo(sCarpeta).fileName();
    const QString sServicios = QStringLiteral("servicios-") + QFileInfo(sCarpeta).fileName();
    QString sFallo = dosALaVez(entorno, {QStringLiteral("--guardar"), sBase, CONST_PROXYPWD, sProxy},
                               {QStringLiteral("--guardar"), sBase, CONST_WSPASSWORD, sServicios});
    if (!sFallo.isEmpty())
        return sFallo;

    qputenv("XDG_CONFIG_HOME", QFile::encodeName(sConfiguracion));
    CPlorinImpresa lector(sBase);
    if (!lector.AbrirBaseDatos())
        return QStringLiteral("the database does not open");
    CParamUserSet parametros(lector.m_pDB);
    QStringList fallos;
    if (parametros.GetValorParam(CONST_PROXYPWD) != sProxy)
        fallos << QStringLiteral("the proxy password does not read back");
    if (parametros.GetValorParam(CONST_WSPASSWORD) != sServicios)
        fallos << QStringLiteral("the web-service password does not read back");
    return fallos.join(QStringLiteral(" | "));
}

QString rondaArranque(const QString& sCarpeta)
{
    const QString sBase = sCarpeta + QStringLiteral("/datos/BD/BDUsuario.db");
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), sCarpeta + QStringLiteral("/config"));
    const QStringList argumentos{QStringLiteral("--arrancar"), sBase};
    return dosALaVez(entorno, argumentos, argumentos, sBase);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication aplicacion(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Plorin"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vardel"));
    const QStringList args = QCoreApplication::arguments();
    if (args.value(1) == u"--guardar" && args.size() == 5)
        return guardarContrasena(args[2], args[3], args[4]);
    if (args.value(1) == u"--arrancar" && args.size() == 3)
        return arrancar(args[2]);

    const int nClaves = args.size() > 1 ? args[1].toInt() : 200;
    const int nArranques = args.size() > 2 ? args[2].toInt() : 20;
    rondas("claves", nClaves, rondaClaves);
    rondas("arranque", nArranques, rondaArranque);
    return 0;
}
