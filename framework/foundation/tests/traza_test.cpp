/*
 * Runs CTraza against a real temporary folder and reads back the files it leaves there. Each test
 * gets a new folder and a new CAppGrabadora, whose public fields stand for the host's state: the
 * trace folder, the user name and the password. Tests change those fields between calls on one
 * CTraza, because the trace looks them up at every line. Checks go by the bytes, the existence and
 * the permissions of Traza.log and Traza.old.
 */
#include "foundation/traza.h"

#include "appgrabadora.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TrazaTest : public ::testing::Test
{
protected:
    QString ruta(const QString& nombre) const { return m_dir.filePath(nombre); }

    // A file that cannot be opened reads as empty, just like an empty one, so tests about absence
    // ask QFile::exists instead.
    QByteArray leer(const QString& nombre) const
    {
        QFile f(ruta(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Replaces the whole content, but a file that was already there keeps its permissions. A
    // failed ASSERT leaves only this helper: the calling test goes on.
    void escribir(const QString& nombre, const QByteArray& contenido) const
    {
        QFile f(ruta(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }

    // Must stay declared before m_app, which is built from its path; the folder is then also
    // removed after m_app is gone.
    QTemporaryDir m_dir;
    CAppGrabadora m_app{m_dir.path()};
};

TEST_F(TrazaTest, EscribeFechaTipoYTextoSeparadosPorTabuladores)
{
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    CTraza traza(QStringLiteral("S"));
    traza.Traza(QStringLiteral("INFO"), QStringLiteral("(CSoap2Censo::Conectar) : Error de conexión %s"));
    traza.Traza(QStringLiteral("ERR"), QStringLiteral("segunda"));

    const QString log = QString::fromUtf8(leer(QStringLiteral("Traza.log")));
    // The text holds a "%s" that has to come out as it is: the trace must not treat its text as a
    // format.
    const QRegularExpression patron(QStringLiteral(
        "^(\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d)\\tINFO\\t\\(CSoap2Censo::Conectar\\) : "
        "Error de conexión %s\\r\\n"
        "\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\\tERR\\tsegunda\\r\\n$"));
    const auto encaje = patron.match(log);
    ASSERT_TRUE(encaje.hasMatch()) << log.toStdString();
    const QDateTime hora = QDateTime::fromString(encaje.captured(1), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // The log keeps whole seconds, so the lower bound drops its milliseconds too. With a start at
    // 10:00:05.700, antes is 10:00:04.700 and the bound 10:00:04.000, which a line stamped
    // 10:00:05 meets.
    EXPECT_GE(hora, antes.addMSecs(-antes.time().msec()));
    EXPECT_LE(hora, QDateTime::currentDateTime());
}

TEST_F(TrazaTest, SoloSeActivaConSMayusculaExacta)
{
    // The comparison takes no account of near misses: lower case, blanks around the letter and
    // longer words all leave tracing off, and then not even an empty log is created.
    for (const char* activar : {"s", "S ", " S", "", "N", "SI"}) {
        CTraza(QString::fromLatin1(activar)).Traza(QStringLiteral("INFO"), QStringLiteral("x"));
        EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("Traza.log")))) << activar;
    }
    // A copy keeps the switch of its original.
    const CTraza activa(QStringLiteral("S"));
    CTraza copia = activa;
    copia.Traza(QStringLiteral("INFO"), QStringLiteral("x"));
    EXPECT_TRUE(QFile::exists(ruta(QStringLiteral("Traza.log"))));
}

TEST_F(TrazaTest, RotaSoloPasadosLos100000Bytes)
{
    struct Caso
    {
        qint64 tamano;
        bool hayOldPrevio;
        bool rota;
    };
    // The size is taken before the new line is added and must exceed 100000. A log of exactly
    // 100000 bytes therefore stays and grows past the limit; one of 100001 is moved first.
    for (const Caso caso : {Caso{100000, false, false}, Caso{100001, false, true}, Caso{100001, true, true}}) {
        SCOPED_TRACE(caso.tamano);
        // The case before may have left a Traza.old; from here its presence depends on
        // hayOldPrevio alone.
        QFile::remove(ruta(QStringLiteral("Traza.old")));
        const QByteArray previo(caso.tamano, 'x');
        escribir(QStringLiteral("Traza.log"), previo);
        if (caso.hayOldPrevio)
            escribir(QStringLiteral("Traza.old"), "antiguo");

        CTraza(QStringLiteral("S")).Traza(QStringLiteral("INFO"), QStringLiteral("nueva"));

        const QByteArray log = leer(QStringLiteral("Traza.log"));
        EXPECT_TRUE(log.endsWith("\tINFO\tnueva\r\n"));
        if (caso.rota) {
            // Equality shows that an older Traza.old is replaced, not added to: "antiguo" is gone.
            EXPECT_EQ(leer(QStringLiteral("Traza.old")), previo);
            // The filler has no line ends, so a single one means the new log holds just the new
            // line.
            EXPECT_EQ(log.count('\n'), 1);
            EXPECT_FALSE(log.startsWith('x'));
        } else {
            EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("Traza.old"))));
            EXPECT_TRUE(log.startsWith(previo));
            EXPECT_GT(log.size(), caso.tamano);
        }
    }
}

TEST_F(TrazaTest, LaCarpetaSeLeeEnCadaLineaYSeLePegaElNombre)
{
    // One object serves all three folders, which proves that the path is not fixed at
    // construction.
    CTraza traza(QStringLiteral("S"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("otra")));
    m_app.m_strDirTraza = ruta(QStringLiteral("otra/"));
    traza.Traza(QStringLiteral("INFO"), QStringLiteral("uno"));
    EXPECT_TRUE(QFile::exists(ruta(QStringLiteral("otra/Traza.log"))));

    // Without a trailing separator the name runs on from the folder's.
    m_app.m_strDirTraza = ruta(QStringLiteral("otra"));
    traza.Traza(QStringLiteral("INFO"), QStringLiteral("dos"));
    EXPECT_TRUE(QFile::exists(ruta(QStringLiteral("otraTraza.log"))));

    // A folder that does not exist loses the line quietly.
    m_app.m_strDirTraza = ruta(QStringLiteral("falta/"));
    traza.Traza(QStringLiteral("INFO"), QStringLiteral("tres"));
    // Opening a file does not create its missing folder.
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("falta"))));
}

TEST_F(TrazaTest, NuncaEscribeLasCredencialesDelAnfitrion)
{
    // The password contains the user name. Were the name blanked first, "ana.S3creta" would become
    // "********.S3creta" and the password would no longer be found.
    m_app.m_strUsuario = QStringLiteral("ana");
    m_app.m_strPassword = QStringLiteral("ana.S3creta");
    CTraza traza(QStringLiteral("S"));
    traza.Traza(QStringLiteral("INFO"), QStringLiteral("usuario ana clave ana.S3creta; otra vez ana.S3creta"));
    // Empty credentials must blank nothing, and "ana" is ordinary text again once it is no longer
    // the current user.
    m_app.m_strUsuario.clear();
    m_app.m_strPassword.clear();
    traza.Traza(QStringLiteral("INFO"), QStringLiteral("sin credenciales: ana"));

    const QByteArray log = leer(QStringLiteral("Traza.log"));
    EXPECT_FALSE(log.contains("S3creta"));
    EXPECT_TRUE(log.contains("\tINFO\tusuario ******** clave ********; otra vez ********\r\n"));
    EXPECT_TRUE(log.contains("\tINFO\tsin credenciales: ana\r\n"));
}

TEST_F(TrazaTest, SoloElPropietarioLeeLaTraza)
{
    constexpr QFile::Permissions soloPropietario = QFile::ReadOwner | QFile::WriteOwner;
    // The owner's, group's and others' bits, leaving out what the current
    // user may do.
    const auto permisos = [this](const char* nombre) {
        return QFile::permissions(ruta(QString::fromLatin1(nombre)))
               & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    CTraza traza(QStringLiteral("S"));
    traza.Traza(QStringLiteral("INFO"), QStringLiteral("nueva"));
    EXPECT_EQ(permisos("Traza.log"), soloPropietario);

    // A log an earlier version left readable by others is closed to them,
    // and so is the one that follows a rotation.
    escribir(QStringLiteral("Traza.log"), QByteArray(100001, 'x'));
    QFile::setPermissions(ruta(QStringLiteral("Traza.log")),
                          soloPropietario | QFile::ReadGroup | QFile::ReadOther);
    // The first opening narrows the permissions of the large log, the rename carries them over to
    // Traza.old, and the second opening creates the new log for its owner only.
    traza.Traza(QStringLiteral("INFO"), QStringLiteral("rota"));
    EXPECT_EQ(permisos("Traza.old"), soloPropietario);
    EXPECT_EQ(permisos("Traza.log"), soloPropietario);
    escribir(QStringLiteral("Traza.log"), "x");
    // This log is too small to rotate, so here the narrowing is tested on a plain append.
    QFile::setPermissions(ruta(QStringLiteral("Traza.log")), soloPropietario | QFile::ReadOther);
    traza.Traza(QStringLiteral("INFO"), QStringLiteral("otra"));
    EXPECT_EQ(permisos("Traza.log"), soloPropietario);
}

} // namespace
