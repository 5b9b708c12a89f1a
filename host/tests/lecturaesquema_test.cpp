// A read of the database's schema (its tables, a table's columns) that
// fails, in the commands that read it: told once as the error it is, never
// as a table or a column the database lacks; the command stores nothing,
// and the program goes on.
#include "rellenoformas.h"

#include "document/intercambiodeclaracion.h"
#include "document/tesaldoc.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct stLecturaEsquema
{
    const char* szNombre;
    // What the command takes, made beforehand into that folder; by another
    // program, on a database of its own, when it is a declaration.
    void (*fuera)(const QString& sCarpeta);
    // What the command works on, made in the program as the user makes it.
    void (*preparar)(CFormaRellenada& t);
    void (*orden)(CFormaRellenada& t, const QString& sCarpeta);
};

void PrintTo(const stLecturaEsquema& caso, std::ostream* os)
{
    *os << caso.szNombre;
}

void Guardada(CFormaRellenada& t)
{
    ASSERT_FALSE(t.NuevaGuardada(&Rellenar651).isEmpty());
}

void Nada(CFormaRellenada&) {}

const stLecturaEsquema kCasos[] = {
    {"ImportarDeclaracion",
     [](const QString& sCarpeta) {
         CFormaRellenada otro("libMiltra.so");
         Guardada(otro);
         ASSERT_TRUE(CIntercambioDeclaracion(&otro.bd.db())
                         .Exportar(otro.Doc()->GetCodDeclar(), sCarpeta + QStringLiteral("/651.xml")));
     },
     &Nada,
     [](CFormaRellenada& t, const QString& sCarpeta) {
         CFicheroElegido fichero(sCarpeta + QStringLiteral("/651.xml"));
         t.Accion("ImportarDeclaracion")->trigger();
     }},
    {"ExportarDeclaracion", nullptr, &Guardada,
     [](CFormaRellenada& t, const QString& sCarpeta) {
         // A new file each time: the file window asks nothing.
         const QString sFichero = sCarpeta + QStringLiteral("/exportada.xml");
         QFile::remove(sFichero);
         CFicheroElegido fichero(sFichero);
         t.Accion("ExportarDeclaracion")->trigger();
     }},
    {"CargarTablas",
     [](const QString& sCarpeta) {
         QFile fichero(sCarpeta + QStringLiteral("/fundamentos.xml"));
         ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
         fichero.write("<PA_FUNDAMENTOS>\n<Row><CDCONCEP>FEX</CDCONCEP><CDCODIGO>1</CDCODIGO>"
                       "<FEDESDE>25/12/2024 00:00:00</FEDESDE></Row>\n</PA_FUNDAMENTOS>");
     },
     &Nada,
     [](CFormaRellenada& t, const QString& sCarpeta) {
         CFicheroElegido fichero(sCarpeta + QStringLiteral("/fundamentos.xml"));
         t.Accion("CargarTablas")->trigger();
     }},
    {"Validar", nullptr, &Guardada,
     [](CFormaRellenada& t, const QString&) {
         CContestador contestador;
         t.Accion("Validar")->trigger();
     }},
};

bool LeeElEsquema(const QString& sPaso)
{
    return sPaso.contains(u"pragma_table_info", Qt::CaseInsensitive)
           || sPaso.contains(u"sqlite_master", Qt::CaseInsensitive);
}

// The steps that read the schema before the command's first commit (all of
// them when it commits none): each read's preparation, its run and its
// second row.
QList<int> LecturasDelEsquema(const QStringList& aPasos)
{
    QList<int> aLecturas;
    bool bSegundaFila = true;
    for (int i = 0; i < aPasos.size(); ++i) {
        const QString& sPaso = aPasos.at(i);
        if (sPaso.trimmed().compare(u"COMMIT", Qt::CaseInsensitive) == 0)
            break;
        if (!LeeElEsquema(sPaso))
            continue;
        const bool bFila = sPaso.startsWith(u"fila siguiente");
        if (bFila && bSegundaFila)
            continue;
        bSegundaFila = bFila;
        aLecturas << i + 1;
    }
    return aLecturas;
}

struct LecturaDelEsquema : ::testing::TestWithParam<stLecturaEsquema>
{
};

} // namespace

TEST_P(LecturaDelEsquema, SeDiceComoElErrorQueEs)
{
    const stLecturaEsquema& caso = GetParam();
    const stTipoFallo& disco = kTiposFallo[0];
    QTemporaryDir carpeta;
    if (caso.fuera) {
        ASSERT_NO_FATAL_FAILURE(caso.fuera(carpeta.path()));
    }
    QList<int> aLecturas;
    {
        CFormaRellenada t("libMiltra.so");
        ASSERT_NO_FATAL_FAILURE(caso.preparar(t));
        CFalloProgramado ninguno(disco, 0);
        caso.orden(t, carpeta.path());
        aLecturas = LecturasDelEsquema(ninguno.Corridas());
    }
    ASSERT_FALSE(aLecturas.isEmpty()) << "the command reads no schema";
    for (const int n : std::as_const(aLecturas)) {
        SCOPED_TRACE(n);
        CFormaRellenada t("libMiltra.so");
        ASSERT_NO_FATAL_FAILURE(caso.preparar(t));
        const QStringList aAntes = FilasBase(t.bd.ruta(), {});
        t.app.m_mensajes.clear();
        {
            CFalloProgramado fallo(disco, n);
            caso.orden(t, carpeta.path());
            ASSERT_TRUE(LeeElEsquema(fallo.Fallida())) << fallo.Fallida().toStdString();
        }
        const QStringList aMensajes = t.Mensajes();
        ASSERT_EQ(aMensajes.size(), 1) << aMensajes.join(u'|').toStdString();
        EXPECT_TRUE(aMensajes.constFirst().contains(disco.mensaje(t.bd.ruta()))) << aMensajes.constFirst().toStdString();
        const QStringList aCambios = Diferencias(aAntes, FilasBase(t.bd.ruta(), {}));
        EXPECT_TRUE(aCambios.isEmpty()) << aCambios.join(u'\n').toStdString();
        // The program goes on: the same command, given again, does its work.
        t.app.m_mensajes.clear();
        caso.orden(t, carpeta.path());
        EXPECT_EQ(t.Mensajes().filter(disco.mensaje(t.bd.ruta())), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Ordenes, LecturaDelEsquema, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.szNombre); });
