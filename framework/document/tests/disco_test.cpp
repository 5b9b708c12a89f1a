// A declaration on a disk that fills up, and on a file or a folder the
// program may not write: the user reads what happened to which file and what
// to do; nothing stored changes; once the disk has room again the same
// document saves.
#include "discolleno.h"
#include "formaprueba.h"
#include "sinsaltarpermisos.h"

#include "database/dao/daoexception.h"
#include "document/textosdoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <memory>

namespace {

// Where the full disk comes from: a small file system of its own that a
// filler file fills (when this machine lets the test mount one), or the
// engine's limit on the pages of the file.
enum class Disco { Pequeno, LimitePaginas };

struct DiscoDeLaBase : EntornoDoc, ::testing::WithParamInterface<Disco>
{
    ~DiscoDeLaBase() override
    {
        app.m_pDB = &bd.db();
        m_db.Close();
    }

    // The test's database moved onto the disk; false when it cannot be had.
    bool Preparar()
    {
        QString sRuta = bd.ruta();
        if (GetParam() == Disco::Pequeno) {
            m_pDisco = std::make_unique<CDiscoPequeno>();
            if (!m_pDisco->Montado())
                return false;
            sRuta = m_pDisco->Carpeta() + QStringLiteral("/BDUsuario.db");
            bd.db().Close();
            if (!QFile::copy(bd.ruta(), sRuta))
                return false;
        }
        m_db.Open(sRuta);
        app.m_pDB = &m_db;
        return true;
    }

    void Llenar()
    {
        if (GetParam() == Disco::LimitePaginas)
            m_db.Execute(QStringLiteral("PRAGMA max_page_count = 1"));
        else
            m_pDisco->Llenar();
    }

    void Liberar()
    {
        if (GetParam() == Disco::LimitePaginas)
            m_db.Execute(QStringLiteral("PRAGMA max_page_count = 1073741823"));
        else
            m_pDisco->Liberar();
    }

    // Pages, boxes and stamp stored for the declaration.
    QString Guardado(const QString& sCodigo)
    {
        QSqlQuery q = m_db.Consultar(QStringLiteral("SELECT (SELECT count(*) FROM FUESTRUDE WHERE CDDECLAR = ?) || "
                                                    "'/' || (SELECT count(*) FROM FUDETADE WHERE CDDECLAR = ?) || "
                                                    "'/' || (SELECT FETIMESTAMP FROM FUDECLAR WHERE CDDECLAR = ?)"),
                                     {sCodigo, sCodigo, sCodigo});
        return m_db.Siguiente(q) ? q.value(0).toString() : QString();
    }

    std::unique_ptr<CDiscoPequeno> m_pDisco;
    CDaoDatabase m_db;
};

} // namespace

TEST_P(DiscoDeLaBase, LlenoNoCambiaNadaYTrasLiberarSeGuarda)
{
    const QString sCodigo = DeclaracionGuardada();
    if (!Preparar())
        GTEST_SKIP() << "this machine does not let the test mount a file system of its own";
    CFormaPrueba doc;
    Llenar();
    ASSERT_TRUE(doc.CargarDatos(sCodigo, true, false));
    EXPECT_TRUE(doc.EsModoEdicion()) << "a full disk may have room again by the next save";
    const QString antes = Guardado(sCodigo);

    // Far more than the file has room for.
    doc.MostrarPagina(0);
    for (int n = 0; n < 200; ++n) {
        ASSERT_TRUE(doc.AnadirPagina(QStringLiteral("1"), n + 1));
        for (int casilla = 1; casilla <= 3; ++casilla)
            doc.SetCasilla(casilla, doc.GetNumPaginas() - 1, QString(200, QChar(u'a' + casilla)));
    }
    EXPECT_FALSE(doc.SalvarDatos());
    // Each step of the save that met the full disk says so.
    const QString sLleno = QStringLiteral("No queda espacio en el disco del fichero de base de datos '%1'. Los cambios "
                                          "no se han guardado. Libere espacio en ese disco y vuelva a intentarlo")
                               .arg(QDir::toNativeSeparators(m_db.GetName()));
    ASSERT_FALSE(Mensajes().isEmpty());
    EXPECT_EQ(Mensajes().join(u'|').toStdString(), QStringList(Mensajes().size(), sLleno).join(u'|').toStdString());
    EXPECT_EQ(app.m_mensajes.value(0).tipo, unsigned(MB_OK | MB_ICONERROR));
    EXPECT_EQ(Guardado(sCodigo), antes);
    EXPECT_TRUE(doc.EstaModificado());

    Liberar();
    app.m_mensajes.clear();
    EXPECT_TRUE(doc.SalvarDatos());
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
    EXPECT_TRUE(Guardado(sCodigo).startsWith(QStringLiteral("202/601/")));
}

INSTANTIATE_TEST_SUITE_P(Discos, DiscoDeLaBase, ::testing::Values(Disco::Pequeno, Disco::LimitePaginas),
                         [](const auto& info) {
                             return std::string(info.param == Disco::Pequeno ? "Pequeno" : "LimitePaginas");
                         });

using BaseSinEscritura = EntornoDoc;

// A file the program may not write, or a folder where the engine cannot put
// its journal beside it: a stored declaration opens read-only and says why,
// its save writes nothing, and a new one cannot be started.
TEST_F(BaseSinEscritura, UnaDeclaracionGuardadaSeAbreDeSoloLectura)
{
    const QString sCodigo = DeclaracionGuardada();
    const QString sCarpeta = QFileInfo(bd.ruta()).absolutePath();
    const QString sMensaje =
        QStringLiteral("No se puede escribir en el fichero de base de datos '%1': el fichero o la carpeta en que está "
                       "son de sólo lectura. Pida permiso de escritura sobre ambos o trabaje con una copia en una "
                       "carpeta propia")
            .arg(QDir::toNativeSeparators(bd.ruta()));
    const struct
    {
        const char* nombre;
        QString sRuta;
        QFile::Permissions permisos;
    } casos[] = {
        {"read-only file", bd.ruta(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther},
        {"read-only folder", sCarpeta,
         QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QFile::Permissions antes = QFile::permissions(caso.sRuta);
        bd.db().Close();
        {
            CSinSaltarPermisos sinSaltar;
            ASSERT_TRUE(sinSaltar.Vale());
            ASSERT_TRUE(QFile::setPermissions(caso.sRuta, caso.permisos));
            bd.db().Open(bd.ruta());
            QFile fichero(bd.ruta());
            ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
            const QByteArray contenido = fichero.readAll();
            app.m_mensajes.clear();

            CFormaPrueba doc;
            EXPECT_TRUE(doc.CargarDatos(sCodigo, true, false));
            EXPECT_FALSE(doc.EsModoEdicion());
            EXPECT_EQ(Mensajes().join(u'|').toStdString(),
                      (sMensaje + QStringLiteral("\n\n") + CargarTexto(IDS_ABIERTA_SOLO_LECTURA)).toStdString());
            EXPECT_EQ(app.m_mensajes.value(0).tipo, unsigned(MB_OK | MB_ICONWARNING));
            doc.MostrarPagina(0);
            doc.SetCasilla(1, 0, QStringLiteral("cambiado"));
            EXPECT_TRUE(doc.SalvarDatos());

            app.m_mensajes.clear();
            CFormaPrueba nueva;
            EXPECT_FALSE(nueva.NuevosDatos("1", "1", "2024", ""));
            EXPECT_EQ(Mensajes().join(u'|').toStdString(), sMensaje.toStdString());
            fichero.seek(0);
            EXPECT_TRUE(fichero.readAll() == contenido) << "the file was written";
            bd.db().Close();
            QFile::setPermissions(caso.sRuta, antes);
        }
        bd.db().Open(bd.ruta());
    }
    EXPECT_EQ(Valor("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ?", {sCodigo}), QStringLiteral("uno"));
}

// A connection is tried for writing once: a folder that stops taking writes
// later is met by the save, which says so, writes nothing and keeps the
// changes for when it can write again.
TEST_F(BaseSinEscritura, UnaCarpetaQueDejaDeAdmitirEscrituraLoDiceAlGuardar)
{
    const QString sCodigo = DeclaracionGuardada();
    const QString sCarpeta = QFileInfo(bd.ruta()).absolutePath();
    CFormaPrueba abierta;
    ASSERT_TRUE(abierta.CargarDatos(sCodigo, true, false));
    ASSERT_TRUE(abierta.EsModoEdicion());

    const QFile::Permissions antes = QFile::permissions(sCarpeta);
    CSinSaltarPermisos sinSaltar;
    ASSERT_TRUE(sinSaltar.Vale());
    ASSERT_TRUE(QFile::setPermissions(sCarpeta, QFile::ReadOwner | QFile::ExeOwner));
    app.m_mensajes.clear();
    CFormaPrueba doc;
    ASSERT_TRUE(doc.CargarDatos(sCodigo, true, false));
    doc.MostrarPagina(0);
    doc.SetCasilla(1, 0, QStringLiteral("cambiado"));
    EXPECT_FALSE(doc.SalvarDatos());
    EXPECT_EQ(Mensajes().join(u'|').toStdString(),
              QStringLiteral("No se puede escribir en el fichero de base de datos '%1': el fichero o la carpeta en que "
                             "está son de sólo lectura. Pida permiso de escritura sobre ambos o trabaje con una copia "
                             "en una carpeta propia")
                  .arg(QDir::toNativeSeparators(bd.ruta()))
                  .toStdString());
    EXPECT_TRUE(doc.EstaModificado());
    EXPECT_EQ(Valor("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ?", {sCodigo}), QStringLiteral("uno"));

    QFile::setPermissions(sCarpeta, antes);
    app.m_mensajes.clear();
    EXPECT_TRUE(doc.SalvarDatos());
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
    EXPECT_EQ(Valor("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ?", {sCodigo}), QStringLiteral("cambiado"));
}
