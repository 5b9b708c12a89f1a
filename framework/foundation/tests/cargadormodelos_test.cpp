/*
 * Exercises the form plug-in loader with real libraries from the program folder: a complete
 * plug-in, one lacking its factory function, a library of another kind, a missing file and plain
 * text. The early tests load one path at a time, the next loads a list of names from a folder, and
 * the last runs a separate program to see which files the system loader picks. Loaded plug-ins
 * stay in the test process, so tests may compare module pointers obtained by separate calls.
 */
#include "foundation/cargadormodelos.h"

#include "document/tesaldoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString Ruta(const char* fichero)
{
    return CCargadorModelos::RutaEnPrograma(QString::fromLatin1(fichero));
}

// Whether the process holds the library at that path, without loading it.
bool Cargada(const QString& ruta)
{
    // RTLD_NOLOAD gives a handle only when the library is already in the process, but that handle
    // counts as one more reference. It has to be closed again, or the check itself would keep the
    // library loaded.
    void* p = dlopen(QFile::encodeName(ruta).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (p)
        dlclose(p);
    return p != nullptr;
}

} // namespace

TEST(CargadorModelos, UnModuloCompletoDaSuInformacionYDocumentosYQuedaCargado)
{
    const QString ruta = Ruta("libModuloPrueba.so");
    // Starts with text so that the empty error expected below proves a successful load clears it.
    QString error = QStringLiteral("antes");
    const CModuloModelo* modulo = CCargadorModelos::Cargar(ruta, &error);
    ASSERT_NE(modulo, nullptr) << qPrintable(error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(modulo->Ruta(), ruta);

    // The label is filled beforehand too, so a ModInfo that left it untouched would fail the
    // comparison.
    QString codigo, version, descripcion, etiqueta = QStringLiteral("antes");
    EXPECT_TRUE(modulo->ModInfo(codigo, version, descripcion, etiqueta));
    EXPECT_EQ(QStringList({codigo, version, descripcion, etiqueta}),
              QStringList({"999", "Z9", "Modelo de prueba", "FECHA"}));

    // The caller owns the document that CrearModelo returns, hence the unique_ptr.
    const std::unique_ptr<CTesalDoc> doc(modulo->CrearModelo());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetCodModelo(), QStringLiteral("999Z9"));

    // Another spelling of the same path is the same plug-in.
    EXPECT_EQ(CCargadorModelos::Cargar(ruta), modulo);
    // The extra "./" makes a different string for the same file; equal pointers show that no
    // second module object was made for it.
    EXPECT_EQ(CCargadorModelos::Cargar(CCargadorModelos::RutaEnPrograma(QStringLiteral("./libModuloPrueba.so"))),
              modulo);
    EXPECT_TRUE(Cargada(ruta));
}

TEST(CargadorModelos, SoloAbrePorRutaAbsoluta)
{
    // The first two differ only in the "./" prefix, the third names a subfolder and the last is
    // empty; all must end in the same message about the path.
    for (const char* ruta : {"libModuloPrueba.so", "./libModuloPrueba.so", "bin/libModuloPrueba.so", ""}) {
        QString error;
        EXPECT_EQ(CCargadorModelos::Cargar(QString::fromLatin1(ruta), &error), nullptr) << ruta;
        EXPECT_TRUE(error.startsWith(QStringLiteral("La ruta del módulo no es absoluta"))) << qPrintable(error);
    }
}

TEST(CargadorModelos, RechazaLoQueNoEsUnModuloDeModelo)
{
    QString error;
    // This library can be opened but has no DllCrearModelo, so the refusal comes after loading and
    // the loader has to unload it again.
    const QString sinCrear = Ruta("libModuloPruebaSinCrear.so");
    EXPECT_EQ(CCargadorModelos::Cargar(sinCrear, &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("El módulo %1 no es un modelo: le falta DllCrearModelo.").arg(sinCrear));
    // Refused, it does not stay in the process.
    EXPECT_FALSE(Cargada(sinCrear));

    const QString tengal = Ruta("libTengal.so");
    EXPECT_EQ(CCargadorModelos::Cargar(tengal, &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("no es un modelo"))) << qPrintable(error);

    const QString falta = Ruta("libNoExiste.so");
    EXPECT_EQ(CCargadorModelos::Cargar(falta, &error), nullptr);
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se puede cargar el módulo %1: No se encuentra").arg(falta)))
        << qPrintable(error);

    // Here the file exists but is no library, so the message is checked only up to the colon; what
    // follows is the cause of the failure.
    QTemporaryDir carpeta;
    const QString texto = carpeta.filePath(QStringLiteral("libTexto.so"));
    QFile fichero(texto);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write("no es una biblioteca\n");
    fichero.close();
    EXPECT_EQ(CCargadorModelos::Cargar(texto, &error), nullptr);
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se puede cargar el módulo %1: ").arg(texto))) << qPrintable(error);
}

// The forms of a folder: only the files named, in their order; an absent one
// is skipped without a word, one that is no form plug-in is named.
TEST(CargadorModelos, CargaLosModelosNombradosDeUnaCarpeta)
{
    // An empty file name yields the program folder itself, in the form CargarModelos takes.
    const QString carpeta = CCargadorModelos::RutaEnPrograma(QString());
    QStringList rechazos;
    const QList<stModeloCargado> modelos = CCargadorModelos::CargarModelos(
        carpeta,
        {QStringLiteral("libNoEsta.so"), QStringLiteral("libModuloPruebaSinCrear.so"),
         QStringLiteral("libModuloPrueba.so"), QStringLiteral("../bin/libModuloPrueba.so")},
        &rechazos);
    // Four names give one model and one refusal: the missing file adds to neither list, and
    // neither does "../bin/libModuloPrueba.so", which is a path instead of a plain file name.
    ASSERT_EQ(modelos.size(), 1);
    EXPECT_EQ(modelos[0].pModulo, CCargadorModelos::Cargar(Ruta("libModuloPrueba.so")));
    EXPECT_EQ(QStringList({modelos[0].sCodigo, modelos[0].sVersion, modelos[0].sDescripcion,
                           modelos[0].sEtiquetaFecha}),
              QStringList({"999", "Z9", "Modelo de prueba", "FECHA"}));
    // The key joins code and version, "999" and "Z9", the same text the document gives as its
    // model code.
    EXPECT_EQ(modelos[0].Clave(), QStringLiteral("999Z9"));
    ASSERT_EQ(rechazos.size(), 1);
    EXPECT_TRUE(rechazos[0].contains(QStringLiteral("libModuloPruebaSinCrear.so"))) << qPrintable(rechazos[0]);

    // A relative folder yields no models, even for a plug-in that loads by absolute path.
    EXPECT_TRUE(CCargadorModelos::CargarModelos(QStringLiteral("bin"), {QStringLiteral("libModuloPrueba.so")}).isEmpty());
    EXPECT_EQ(CCargadorModelos::BibliotecasConocidas(),
              QStringList({"libSorvik.so", "libMiltra.so", "libCavrel.so", "libDorsen.so", "libPelvan.so"}));
}

// Copied with its libraries into a folder of its own, the program loads
// Modelo and the form-660 and form-650 plug-ins from that folder itself:
// not from the processor subfolders the loader tries first for a name it
// searches, where a file of that name has been planted in each.
TEST(CargadorModelos, LasBibliotecasDelProgramaSonLasDeSuCarpeta)
{
    // The genuine copies go in the top folder; the probe program must be copied as well, since the
    // libraries are expected beside it.
    QTemporaryDir carpeta;
    for (const char* fichero : {"sonda_carga", "libModelo.so", "libSorvik.so", "libPelvan.so"})
        ASSERT_TRUE(QFile::copy(Ruta(fichero), carpeta.filePath(QLatin1String(fichero)))) << fichero;
    // The glibc-hwcaps names belong to the newer search scheme of the loader, the combinations of
    // tls, haswell, avx512_1 and x86_64 to the older one, so the planted files cover both.
    const char* subcarpetas[] = {
        "glibc-hwcaps/x86-64-v4", "glibc-hwcaps/x86-64-v3", "glibc-hwcaps/x86-64-v2", "tls/haswell/avx512_1/x86_64",
        "tls/haswell/avx512_1", "tls/haswell/x86_64", "tls/haswell", "tls/avx512_1/x86_64", "tls/avx512_1",
        "tls/x86_64", "tls", "haswell/avx512_1/x86_64", "haswell/avx512_1", "haswell/x86_64", "haswell",
        "avx512_1/x86_64", "avx512_1", "x86_64",
    };
    // Eighteen subfolders with three files each make 54 planted copies. Loading any of them would
    // show as a path with a subfolder in it and fail the final comparison.
    for (const char* subcarpeta : subcarpetas) {
        const QDir destino(carpeta.filePath(QLatin1String(subcarpeta)));
        ASSERT_TRUE(QDir().mkpath(destino.path()));
        for (const char* fichero : {"libModelo.so", "libSorvik.so", "libPelvan.so"})
            ASSERT_TRUE(QFile::copy(Ruta("libbiblioteca_impostora.so"), destino.filePath(QLatin1String(fichero))));
    }

    QProcess sonda;
    // Loader errors go to the error channel; merged, they appear in the text printed when a check
    // fails.
    sonda.setProcessChannelMode(QProcess::MergedChannels);
    sonda.start(carpeta.filePath(QStringLiteral("sonda_carga")), {});
    ASSERT_TRUE(sonda.waitForFinished(60000));
    const QString salida = QString::fromLocal8Bit(sonda.readAll());
    EXPECT_EQ(sonda.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sonda.exitCode(), 0) << qPrintable(salida);
    // The probe prints one library path per line. Canonical paths remove links and "./" parts, so
    // only the real location counts.
    QStringList cargadas = salida.split(u'\n', Qt::SkipEmptyParts);
    for (QString& cargada : cargadas)
        cargada = QFileInfo(cargada).canonicalFilePath();
    // Sorting makes the comparison independent of load order.
    cargadas.sort();
    // The temporary folder may itself be reached through a link, so it is made canonical like the
    // paths compared with it.
    const QString dentro = QFileInfo(carpeta.path()).canonicalFilePath() + u'/';
    EXPECT_EQ(cargadas, QStringList({dentro + QStringLiteral("libModelo.so"), dentro + QStringLiteral("libPelvan.so"),
                                     dentro + QStringLiteral("libSorvik.so")}))
        << qPrintable(salida);
}
