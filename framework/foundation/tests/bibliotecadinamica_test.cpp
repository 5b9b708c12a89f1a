/*
 * Checks the dynamic library wrapper against a real library placed beside the test program:
 * opening, symbol lookup, moving, closing and refused paths. Each refusal must leave the object
 * closed with an error text, and one object can be tried again after a failure.
 */
#include "foundation/bibliotecadinamica.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using FuncionVRef = int (*)(char*, char*, int, const char*, const char*);

QString Impostor()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libtengal_impostor.so");
}

} // namespace

TEST(CBibliotecaDinamica, AbreElFicheroYBuscaSusSimbolos)
{
    CBibliotecaDinamica biblioteca;
    ASSERT_TRUE(biblioteca.Abrir(Impostor())) << qPrintable(biblioteca.GetError());
    EXPECT_TRUE(biblioteca.EstaAbierta());
    EXPECT_EQ(biblioteca.GetRuta(), Impostor());
    const auto vref = biblioteca.Funcion<FuncionVRef>("VRef");
    ASSERT_NE(vref, nullptr);
    // The call goes through the pointer found, so the answer 1 shows that the symbol is usable
    // code and not just a non-null address.
    EXPECT_EQ(vref(nullptr, nullptr, 0, nullptr, nullptr), 1);
    EXPECT_EQ(biblioteca.Simbolo("NoExiste"), nullptr);
    EXPECT_FALSE(biblioteca.GetError().isEmpty());

    // Moved, the library stays loaded in its new owner only.
    CBibliotecaDinamica otra = std::move(biblioteca);
    EXPECT_FALSE(biblioteca.EstaAbierta());
    EXPECT_EQ(biblioteca.Simbolo("VRef"), nullptr);
    EXPECT_NE(otra.Simbolo("VRef"), nullptr);
    otra.Cerrar();
    EXPECT_FALSE(otra.EstaAbierta());
    EXPECT_TRUE(otra.GetRuta().isEmpty());
}

TEST(CBibliotecaDinamica, SoloRutasAbsolutasDeFicherosQueExisten)
{
    QTemporaryDir carpeta;
    const QString copia = carpeta.filePath(QStringLiteral("libTengal.so"));
    ASSERT_TRUE(QFile::copy(Impostor(), copia));
    // A relative name would be searched for by the loader; a bare one too.
    QDir::setCurrent(carpeta.path());
    // With the current folder changed, the first two names do point to an existing library, so
    // their refusal is due to the path being relative. The rest are an empty path, a missing file
    // and a folder.
    for (const QString& ruta : {QStringLiteral("libTengal.so"), QStringLiteral("./libTengal.so"), QString(),
                                carpeta.filePath(QStringLiteral("libOtra.so")), carpeta.path()}) {
        CBibliotecaDinamica biblioteca;
        EXPECT_FALSE(biblioteca.Abrir(ruta)) << qPrintable(ruta);
        EXPECT_FALSE(biblioteca.EstaAbierta());
        EXPECT_FALSE(biblioteca.GetError().isEmpty());
    }
    // The working folder is process-wide and the temporary one is deleted at the end, so later
    // tests need it put back.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    // A file that is no library.
    const QString texto = carpeta.filePath(QStringLiteral("texto.so"));
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no soy una biblioteca");
    f.close();
    CBibliotecaDinamica biblioteca;
    EXPECT_FALSE(biblioteca.Abrir(texto));
    EXPECT_FALSE(biblioteca.GetError().isEmpty());
    // The same object opens a good file after the failure, and the copy refused above by relative
    // name loads by its absolute one.
    EXPECT_TRUE(biblioteca.Abrir(copia));
}
