#include "foundation/codigos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// The control letter worked out from its definition: the characters of the
// part and the four digits, each worth its place in 0-9 then A..N, Ñ, O..Z
// (A = 1), weighted by 7^(10 - i), summed modulo 23.
QChar LetraControl(const QString& onceCaracteres)
{
    const QString alfabeto = QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ");
    const QString letras = QStringLiteral("MQWERTYUIOPASDFGHJKLBZX");
    long long suma = 0;
    for (int i = 0; i < 11; ++i) {
        const QChar c = onceCaracteres[i];
        const int valor = c.isDigit() ? c.digitValue() : int(alfabeto.indexOf(c) + 1);
        long long peso = 1;
        for (int k = 0; k < 10 - i; ++k)
            peso *= 7;
        suma += valor * peso;
    }
    return letras[int(suma % 23)];
}

QString Referencia(const QString& parte1, const QString& parte2, const QString& numero)
{
    return parte1 + parte2 + numero + LetraControl(parte1 + numero) + LetraControl(parte2 + numero);
}

// The function of a copy of libModelo.so placed in a folder of its own,
// with a copy of Tengal beside it when asked; every other file the folder
// should hold is in `otros` (path inside the folder, file of bin/).
using Validar = int (*)(const QString&);
Validar ValidarDeCopia(const QString& carpeta, bool conTengal,
                       const QList<std::pair<QString, QString>>& otros = {})
{
    const QString bin = QCoreApplication::applicationDirPath();
    if (!QFile::copy(bin + QStringLiteral("/libModelo.so"), carpeta + QStringLiteral("/libModelo.so")))
        return nullptr;
    if (conTengal && !QFile::copy(bin + QStringLiteral("/libTengal.so"), carpeta + QStringLiteral("/libTengal.so")))
        return nullptr;
    for (const auto& [destino, origen] : otros) {
        const QString ruta = carpeta + u'/' + destino;
        if (!QDir().mkpath(QFileInfo(ruta).absolutePath()) || !QFile::copy(bin + u'/' + origen, ruta))
            return nullptr;
    }
    // Left loaded on purpose: the test process ends soon.
    void* copia = dlopen(QFile::encodeName(carpeta + QStringLiteral("/libModelo.so")).constData(),
                         RTLD_NOW | RTLD_LOCAL);
    if (!copia)
        return nullptr;
    return reinterpret_cast<Validar>(dlsym(copia, "_Z26ValidarReferenciaCatastralRK7QString"));
}

} // namespace

TEST(ValidarReferenciaCatastral, AceptaLasLetrasDeControlCorrectas)
{
    const QString referencias[] = {
        Referencia(QStringLiteral("9872023"), QStringLiteral("VH5797S"), QStringLiteral("0001")),
        Referencia(QStringLiteral("0000000"), QStringLiteral("0000000"), QStringLiteral("0000")),
        Referencia(QStringLiteral("ZZZZZZZ"), QStringLiteral("ÑAÑA123"), QStringLiteral("9999")),
        Referencia(QStringLiteral("1234567"), QStringLiteral("AB12CD3"), QStringLiteral("0420")),
    };
    for (const QString& referencia : referencias) {
        ASSERT_EQ(referencia.size(), 20);
        EXPECT_EQ(ValidarReferenciaCatastral(referencia), 1) << qPrintable(referencia);
        // Tengal upper-cases the ASCII letters of the parts, not the control
        // letters.
        QString minusculas = referencia;
        for (int i = 0; i < 14; ++i) {
            if (minusculas[i] >= u'A' && minusculas[i] <= u'Z')
                minusculas[i] = minusculas[i].toLower();
        }
        EXPECT_EQ(ValidarReferenciaCatastral(minusculas), 1) << qPrintable(minusculas);
        EXPECT_EQ(ValidarReferenciaCatastral(referencia.left(18) + referencia.mid(18).toLower()), 0);
    }
}

TEST(ValidarReferenciaCatastral, RechazaUnaLetraDeControlErronea)
{
    const QString buena = Referencia(QStringLiteral("9872023"), QStringLiteral("VH5797S"), QStringLiteral("0001"));
    for (int posicion : {18, 19}) {
        QString mala = buena;
        mala[posicion] = mala[posicion] == u'A' ? u'B' : u'A';
        EXPECT_EQ(ValidarReferenciaCatastral(mala), 0) << qPrintable(mala);
    }
    // Another number changes both letters.
    EXPECT_EQ(ValidarReferenciaCatastral(buena.left(14) + QStringLiteral("0002") + buena.right(2)), 0);
}

TEST(ValidarReferenciaCatastral, FormatoErroneo)
{
    const QString buena = Referencia(QStringLiteral("9872023"), QStringLiteral("VH5797S"), QStringLiteral("0001"));
    EXPECT_EQ(ValidarReferenciaCatastral(buena.left(19)), 0);
    EXPECT_EQ(ValidarReferenciaCatastral(buena + u'A'), 0);
    EXPECT_EQ(ValidarReferenciaCatastral(QString()), 0);
    // The number part must be four digits, not read by its leading ones.
    for (const char* numero : {"000A", "0 01", " 001", "-001", "+001", "1e01", "ABCD"}) {
        const QString referencia = buena.left(14) + QLatin1StringView(numero) + buena.right(2);
        EXPECT_EQ(ValidarReferenciaCatastral(referencia), 2) << numero;
    }
}

TEST(ValidarReferenciaCatastral, CargaTengalDeLaCarpetaDeModelo)
{
    const QString buena = Referencia(QStringLiteral("9872023"), QStringLiteral("VH5797S"), QStringLiteral("0001"));

    QTemporaryDir sinTengal;
    const Validar validarSin = ValidarDeCopia(sinTengal.path(), false);
    ASSERT_NE(validarSin, nullptr) << dlerror();
    ASSERT_NE(validarSin, &ValidarReferenciaCatastral);
    // The Tengal beside the program is not found by name from elsewhere.
    EXPECT_EQ(validarSin(buena), 0);
    EXPECT_EQ(ValidarReferenciaCatastral(buena), 1);

    QTemporaryDir conTengal;
    const Validar validarCon = ValidarDeCopia(conTengal.path(), true);
    ASSERT_NE(validarCon, nullptr) << dlerror();
    EXPECT_EQ(validarCon(buena), 1);
}

TEST(ValidarReferenciaCatastral, SoloCargaElFicheroExactoDeTengal)
{
    QString mala = Referencia(QStringLiteral("9872023"), QStringLiteral("VH5797S"), QStringLiteral("0001"));
    mala[19] = mala[19] == u'A' ? u'B' : u'A';

    // Where a loader that widens the name looks first on this machine.
    QList<std::pair<QString, QString>> impostores;
    for (const char* sub : {"haswell", "x86_64", "tls", "glibc-hwcaps/x86-64-v2", "glibc-hwcaps/x86-64-v3",
                            "glibc-hwcaps/x86-64-v4"})
        impostores.append({QString::fromLatin1(sub) + QStringLiteral("/libTengal.so"),
                           QStringLiteral("libtengal_impostor.so")});
    QTemporaryDir carpeta;
    const Validar validar = ValidarDeCopia(carpeta.path(), true, impostores);
    ASSERT_NE(validar, nullptr) << dlerror();
    EXPECT_EQ(validar(mala), 0);

    // Without the Tengal beside it, none of those is taken instead.
    QTemporaryDir sinTengal;
    const Validar validarSin = ValidarDeCopia(sinTengal.path(), false, impostores);
    ASSERT_NE(validarSin, nullptr) << dlerror();
    EXPECT_EQ(validarSin(mala), 0);
}
