/*
 * Checks a settings file in INI form, written plainly by CFicheroIni or with sections, keys and
 * values substituted character by character by CFicheroIniCifrado. Fixture tests write through one
 * of these classes, then read back through it or look at the raw file, since the layout on disk
 * matters as much as the values. Writing returns non-zero on success and 0 on failure. The last
 * test reaches the same kind of file through the application object and the preference functions.
 */
#include "foundation/ficheroini.h"
#include "foundation/textos.h"

#include "appgrabadora.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The framework builds a new fixture for each test, so each one starts with an empty directory and
// no settings file.
class FicheroIniTest : public ::testing::Test
{
protected:
    // Builds the path without creating the file, which the test on reading a missing file relies
    // on.
    QString ruta() const { return m_dir.filePath(QStringLiteral("ModSet.dat")); }

    QString contenido() const
    {
        QFile f(ruta());
        // Opened without text mode so that \r\n arrives as it is on disk; the line-end checks need
        // that. A file that cannot be opened gives empty text.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Deletes the directory and its contents when the fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST(Cifrar, SustituyeCadaGrupoEnSiMismoYEsSuPropiaInversa)
{
    const QString letrasYDigitos = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    const QString signos = QStringLiteral(":-\\+");
    for (const QString& grupo : {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
                                QStringLiteral("0123456789"), signos}) {
        // The image must stay within its group, leave no character as it was and decode back to
        // the group. Two characters sharing one image would make decoding impossible.
        const QString imagen = CFicheroIniCifrado::Cifrar(grupo);
        ASSERT_EQ(imagen.size(), grupo.size());
        for (qsizetype i = 0; i < grupo.size(); ++i) {
            EXPECT_TRUE(grupo.contains(imagen[i])) << grupo.toStdString();
            EXPECT_NE(imagen[i], grupo[i]) << "fixed point " << QString(grupo[i]).toStdString();
        }
        EXPECT_EQ(CFicheroIniCifrado::Descifrar(imagen), grupo);
    }
    // Case survives, so names still match without regard to case.
    EXPECT_EQ(CFicheroIniCifrado::Cifrar(letrasYDigitos.toLower()),
              CFicheroIniCifrado::Cifrar(letrasYDigitos).toLower());

    // Brackets, the equals sign and line ends are left alone, and no group maps onto them, so an
    // encoded name or value cannot gain a character that the file format uses.
    const QString fuera = QStringLiteral("ñÁé ü[]=;\"'.,_/\t\r\n€");
    EXPECT_EQ(CFicheroIniCifrado::Cifrar(fuera), fuera);
}

TEST_F(FicheroIniTest, IdaYVueltaSinNadaLegibleEnElFichero)
{
    struct Entrada
    {
        // Same order as the arguments of EscribirValorCifrado. Reading takes the key and then the
        // section; as all are QString, the compiler does not notice a swap.
        QString valor, clave, seccion;
    };
    const QList<Entrada> entradas = {
        {QStringLiteral("12345678Z"), QStringLiteral("NifPresentadorPorDefecto"), QStringLiteral("Plorin")},
        {QStringLiteral("GARCIA LOPEZ, MARÍA"), QStringLiteral("PresentadorPorDefecto"), QStringLiteral("Plorin")},
        {QStringLiteral("0"), QStringLiteral("AvisoAltFisicas"), QStringLiteral("Plorin")},
        {QStringLiteral("C:\\datos\\a-b+c"), QStringLiteral("Ruta"), QStringLiteral("Otra")},
    };
    CFicheroIniCifrado ini(ruta());
    for (const Entrada& e : entradas)
        EXPECT_NE(ini.EscribirValorCifrado(e.valor, e.clave, e.seccion), 0);
    // Rewriting a key replaces its value and leaves the rest alone.
    ini.EscribirValorCifrado(QStringLiteral("87654321X"), QStringLiteral("NifPresentadorPorDefecto"),
                             QStringLiteral("Plorin"));

    // A second object on the same path shows that the values come from the file and not from
    // memory held by the first.
    CFicheroIniCifrado otra(ruta());
    EXPECT_EQ(otra.LeerValorCifrado(QStringLiteral("NifPresentadorPorDefecto"), QStringLiteral("Plorin")),
              QStringLiteral("87654321X"));
    // Skips the first entry, whose value was replaced above.
    for (const Entrada& e : entradas.mid(1))
        EXPECT_EQ(otra.LeerValorCifrado(e.clave, e.seccion), e.valor) << e.clave.toStdString();
    // Ruta was written under Otra, so looking for it in another section finds nothing.
    EXPECT_TRUE(otra.LeerValorCifrado(QStringLiteral("Ruta"), QStringLiteral("Plorin")).isEmpty());
    EXPECT_TRUE(otra.LeerValorCifrado(QStringLiteral("Nada"), QStringLiteral("Plorin")).isEmpty());

    const QString bruto = contenido();
    for (const QString& legible : {QStringLiteral("Plorin"), QStringLiteral("Otra"), QStringLiteral("Presentador"),
                                   QStringLiteral("Aviso"), QStringLiteral("12345678"), QStringLiteral("87654321"),
                                   QStringLiteral("GARCIA"), QStringLiteral("datos")})
        EXPECT_FALSE(bruto.contains(legible, Qt::CaseInsensitive)) << legible.toStdString();
    // Two section lines plus four entries; the rewritten key added no line.
    EXPECT_EQ(bruto.count(QStringLiteral("\r\n")), 6) << bruto.toStdString();
    EXPECT_TRUE(bruto.startsWith(u'[' + CFicheroIniCifrado::Cifrar(QStringLiteral("Plorin")) + QStringLiteral("]\r\n")));
}

TEST_F(FicheroIniTest, LeerNoCreaElFicheroYEscribirSi)
{
    CFicheroIniCifrado ini(ruta());
    // A missing file reads as an empty value with result 0, and reading must not leave a file
    // behind.
    EXPECT_TRUE(ini.LeerValorCifrado(QStringLiteral("AvisoAltFisicas"), QStringLiteral("Plorin")).isEmpty());
    EXPECT_EQ(ini.GetResultado(), 0);
    EXPECT_FALSE(QFile::exists(ruta()));

    EXPECT_NE(ini.EscribirValorCifrado(QStringLiteral("0"), QStringLiteral("AvisoAltFisicas"), QStringLiteral("Plorin")), 0);
    EXPECT_TRUE(QFile::exists(ruta()));

    // Writing creates the file but not its directory, so this write fails with 0.
    CFicheroIniCifrado sinCarpeta(m_dir.filePath(QStringLiteral("falta/ModSet.dat")));
    EXPECT_EQ(sinCarpeta.EscribirValorCifrado(QStringLiteral("0"), QStringLiteral("A"), QStringLiteral("B")), 0);
    EXPECT_EQ(sinCarpeta.GetResultado(), 0);
}

TEST_F(FicheroIniTest, ValorVacioQuedaComoClaveSinValor)
{
    CFicheroIniCifrado ini(ruta());
    // A value is stored first, so that the empty write has something to clear.
    ini.EscribirValorCifrado(QStringLiteral("Pérez"), QStringLiteral("PresentadorPorDefecto"), QStringLiteral("Plorin"));
    EXPECT_NE(ini.EscribirValorCifrado(QString(), QStringLiteral("PresentadorPorDefecto"), QStringLiteral("Plorin")), 0);
    EXPECT_TRUE(contenido().contains(u'\n' + CFicheroIniCifrado::Cifrar(QStringLiteral("PresentadorPorDefecto"))
                                     + QStringLiteral("=\r\n")));
    // Reading gives the same empty text for a key without a value as for a key that does not
    // exist; the file alone shows the difference.
    EXPECT_TRUE(ini.LeerValorCifrado(QStringLiteral("PresentadorPorDefecto"), QStringLiteral("Plorin")).isEmpty());
}

TEST_F(FicheroIniTest, UnSaltoDeLineaEnElValorNoCreaEntradas)
{
    CFicheroIniCifrado ini(ruta());
    // A \r\n pair becomes one blank, and a lone \r or \n becomes one blank each, so "a\rb\n\nc"
    // has two blanks before the c. Written as they are, the line ends would turn the rest of the
    // value into entries or sections of their own.
    const struct
    {
        const char* valor;
        const char* leido;
    } casos[] = {
        {"GARCIA\nAvisoAltFisicas=0", "GARCIA AvisoAltFisicas=0"},
        {"uno\r\n[Otra]\r\nclave=dos", "uno [Otra] clave=dos"},
        {"a\rb\n\nc", "a b  c"},
    };
    for (const auto& c : casos) {
        // Each row overwrites the same key, so the count of two lines holds for all of them.
        ASSERT_NE(ini.EscribirValorCifrado(QString::fromLatin1(c.valor), QStringLiteral("PresentadorPorDefecto"),
                                           QStringLiteral("Plorin")),
                  0);
        EXPECT_EQ(ini.LeerValorCifrado(QStringLiteral("PresentadorPorDefecto"), QStringLiteral("Plorin")),
                  QString::fromLatin1(c.leido));
        // One section line and one entry, nothing else.
        EXPECT_EQ(contenido().count(u'\n'), 2) << c.valor;
    }
    EXPECT_TRUE(ini.LeerValorCifrado(QStringLiteral("AvisoAltFisicas"), QStringLiteral("Plorin")).isEmpty());
    EXPECT_TRUE(ini.LeerValorCifrado(QStringLiteral("clave"), QStringLiteral("Otra")).isEmpty());
}

TEST_F(FicheroIniTest, ValoresLargosVuelvenCortadosA254)
{
    CFicheroIni ini(ruta());
    const QString largo(300, u'n');
    ini.EscribirValor(largo, QStringLiteral("k"), QStringLiteral("s"));
    // Reading returns at most 254 characters, with no error for the cut; GetResultado gives the
    // length returned.
    EXPECT_EQ(ini.LeerValor(QStringLiteral("k"), QStringLiteral("s")), largo.left(254));
    EXPECT_EQ(ini.GetResultado(), 254);
}

TEST_F(FicheroIniTest, LeeLoEscritoAManoConLasReglasDeSiempre)
{
    QFile f(ruta());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // This file has bare \n line ends, blanks around the equals sign, a repeated key and a section
    // repeated in another case.
    f.write("; comentario\n[Uno]\nclave = valor con espacios  \n\n[DOS]\nClave=primera\nclave=segunda\n[uno]\nclave=tarde\n");
    // Closing flushes the text to disk before the class reads it.
    f.close();

    CFicheroIni ini(ruta());
    // Names match without regard to case, blanks around the value are dropped, and the first of
    // two equal sections wins, so "tarde" is not reached.
    EXPECT_EQ(ini.LeerValor(QStringLiteral("CLAVE"), QStringLiteral("uno")), QStringLiteral("valor con espacios"));
    EXPECT_EQ(ini.LeerValor(QStringLiteral("clave"), QStringLiteral("dos")), QStringLiteral("primera"));

    // A new key joins its section after the last entry; other lines stay.
    ASSERT_NE(ini.EscribirValor(QStringLiteral("v"), QStringLiteral("nueva"), QStringLiteral("UNO")), 0);
    // Saving turns the line ends into \r\n. The new key goes above the blank line that closes the
    // section, and the trailing blanks that reading drops are still in the file.
    EXPECT_EQ(contenido(), QStringLiteral("; comentario\r\n[Uno]\r\nclave = valor con espacios  \r\nnueva=v\r\n\r\n"
                                          "[DOS]\r\nClave=primera\r\nclave=segunda\r\n[uno]\r\nclave=tarde\r\n"));
}

TEST(Preferencias, VanAlFicheroDelAnfitrion)
{
    QTemporaryDir dir;
    // The preference functions receive neither a path nor this object, yet they use its file, so
    // it has to be alive while they are called. The directory is declared first and therefore
    // outlives it.
    CAppGrabadora app(dir.path());
    const QString clave = CargarTexto(IDS_MOSTRAR_INFO_VALIDACION);
    ASSERT_EQ(clave, QStringLiteral("MostrarInfoValidacion"));

    EXPECT_TRUE(LeerPreferencia(clave).isEmpty());
    EXPECT_NE(EscribirPreferencia(QStringLiteral("0"), clave), 0);

    const QString ruta = dir.filePath(QStringLiteral("ModSet.dat"));
    EXPECT_EQ(app.GetRutaFicheroIni(), ruta);
    CFicheroIniCifrado* propio = app.GetFicheroIni();
    ASSERT_NE(propio, nullptr);
    // Asking again returns the same object instead of a new one.
    EXPECT_EQ(app.GetFicheroIni(), propio);
    EXPECT_EQ(propio->GetRuta(), ruta);
    // Reads past the preference functions to pin where they store a value: encoded, in the section
    // Plorin.
    EXPECT_EQ(propio->LeerValorCifrado(clave, QStringLiteral("Plorin")), QStringLiteral("0"));
    EXPECT_EQ(LeerPreferencia(clave), QStringLiteral("0"));
}

} // namespace
