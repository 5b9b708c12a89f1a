// The database file moved away, or replaced by another, while the program
// has it open: each command of the program's window that reaches it tells
// the user once what became of the file, and shows nothing it could not
// read; once the file is back where it was, the command does its work.
#include "rellenoformas.h"

#include "document/tesaldoc.h"
#include "foundation/constantes.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct stOrdenMovida
{
    const char* szNombre;
    void (*orden)(CFormaRellenada& t);
    // Whether the command did its work, the windows open before it given;
    // null when nothing but its silence shows it.
    bool (*hecha)(CFormaRellenada& t, qsizetype nVentanas);
};

void PrintTo(const stOrdenMovida& orden, std::ostream* os)
{
    *os << orden.szNombre;
}

const stOrdenMovida kOrdenes[] = {
    {"Nuevo", [](CFormaRellenada& t) { t.ventana->AccionNuevo(0)->trigger(); },
     [](CFormaRellenada& t, qsizetype nVentanas) { return Ventanas(*t.ventana).size() > nVentanas; }},
    {"Validar",
     [](CFormaRellenada& t) {
         CContestador contestador;
         t.Accion("Validar")->trigger();
     },
     nullptr},
    {"Guardar", [](CFormaRellenada& t) { t.Accion("Guardar")->trigger(); }, nullptr},
    {"Generar",
     [](CFormaRellenada& t) {
         CContestador contestador;
         t.Accion("Generar")->trigger();
     },
     [](CFormaRellenada& t, qsizetype) { return t.Doc()->GetEstado() == CONST_ESTADO_1; }},
};

struct FicheroMovido : ::testing::TestWithParam<std::tuple<stOrdenMovida, bool>>
{
};

} // namespace

TEST_P(FicheroMovido, CadaOrdenLoDiceUnaVez)
{
    const auto& [orden, bSustituido] = GetParam();
    CFormaRellenada t("libMiltra.so");
    const QString sCodigo = t.NuevaGuardada(&RellenarGenerable651);
    ASSERT_FALSE(sCodigo.isEmpty());
    CServicioCodigos servicio(t.bd.db(), QStringLiteral("6510000000001"));

    const QString sAparte = t.bd.ruta() + QStringLiteral(".aparte");
    ASSERT_TRUE(QFile::rename(t.bd.ruta(), sAparte));
    if (bSustituido) {
        ASSERT_TRUE(QFile::copy(sAparte, t.bd.ruta()));
    }
    t.app.m_mensajes.clear();
    orden.orden(t);
    const QString sMensaje =
        QStringLiteral("El fichero de base de datos '%1' %2 mientras el programa lo tenía abierto")
            .arg(QDir::toNativeSeparators(t.bd.ruta()),
                 bSustituido ? QStringLiteral("se ha sustituido por otro") : QStringLiteral("se ha movido o borrado"));
    ASSERT_EQ(t.Mensajes().size(), 1) << t.Mensajes().join(u'|').toStdString();
    EXPECT_TRUE(t.Mensajes().constFirst().contains(sMensaje)) << t.Mensajes().constFirst().toStdString();
    if (CVentanaFormulario* pMarco = t.ventana->VentanaActiva()) {
        EXPECT_TRUE(pMarco->Hallazgos().isEmpty());
    }

    if (bSustituido) {
        ASSERT_TRUE(QFile::remove(t.bd.ruta()));
    }
    ASSERT_TRUE(QFile::rename(sAparte, t.bd.ruta()));
    // The next command, from the program's event loop.
    QTimer::singleShot(0, [] {});
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    t.app.m_mensajes.clear();
    const qsizetype nVentanas = Ventanas(*t.ventana).size();
    orden.orden(t);
    for (const QString& sOtro : t.Mensajes())
        EXPECT_FALSE(sOtro.contains(QStringLiteral("El fichero de base de datos"))) << sOtro.toStdString();
    if (orden.hecha) {
        EXPECT_TRUE(orden.hecha(t, nVentanas)) << t.Mensajes().join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Ordenes, FicheroMovido, ::testing::Combine(::testing::ValuesIn(kOrdenes), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).szNombre)
                                    + (std::get<1>(info.param) ? "Sustituido" : "Movido");
                         });
