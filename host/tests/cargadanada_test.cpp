// A donation (form 651) or a succession declaration (form 660) with many
// goods in each of its goods tables, its annex pages built by the program
// and saved; then one page of one table damaged, and the declaration opened
// as the user opens it ("Abrir..."): the load, then the annexes that the
// program rebuilds from the goods tables. The user is told once what
// happened and what became of the open; nothing is written. Damage in a
// goods table opens the declaration read-only with every page it was saved
// with; damage in what the pages and boxes are read from opens nothing.
#include "abrirdeclaraciondlg.h"
#include "ayudahost.h"

#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "paginadanada.h"

#include "textoshost.h"

#include "database/dao/daodatabase.h"
#include "document/declaracionesguardadas.h"
#include "document/tesaldoc.h"
#include "document/textosdoc.h"
#include "foundation/cargadormodelos.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>
#include <sqlite3.h>

namespace {

constexpr int kFilas = 150;

struct stCasoCarga
{
    const char* szBiblioteca;
    const char* szTabla;
};

// The rows of one goods table, the way the goods dialogs store them; `n`
// numbers the row.
struct stTablaBienes
{
    const char* szTabla;
    QStringList columnas;
    QVariantList (*fila)(int n);
};

const stTablaBienes kUrbanos{
    "FUBIEURB",
    {"NUMORDEN", "CDPROVIN", "CDMUNICI", "CDTIPVIA", "DELOCALI", "CDNUMERO", "CDTIPBIE", "DEREFCAT", "CDCARACTER",
     "DEVALDEC", "CDPORTRA"},
    [](int n) -> QVariantList {
        return {n, "28", "079", "CL", "MAYOR DE VILLAMAYOR", QString::number(n), "VIV", "9872023VH5797S0001WX", "P",
                90000.0 + n, 100.0};
    }};
const stTablaBienes kRusticos{
    "FUBIERUS",
    {"NUMORDEN", "CDPROVIN", "CDMUNICI", "CDREFCAT", "CDPOLIGO", "CDPARCEL", "CDPARAJE", "CDCARACTER", "DEVALDEC",
     "CDPORCTRANS", "CDSUPERF"},
    [](int n) -> QVariantList {
        return {n, "28", "079", "28079A001000010000LE", "1", QString::number(n), "LOS LLANOS DEL ARROYO", "P",
                12000.0 + n, 100.0, 1.5};
    }};
const stTablaBienes kCuentas{
    "FUBIECB",
    {"NUMORDEN", "CDCARACTER", "DEPORCTIT", "DEENTIDAD", "DECUENTA1", "DECUENTA2", "DECUENTA3", "DECUENTA4",
     "DEVALDEC"},
    [](int n) -> QVariantList {
        return {n,      "P",  100.0, "CAJA DE AHORROS DE VARDEL", "2100", "0418", "45",
                QStringLiteral("02%1").arg(n, 8, 10, QLatin1Char('0')), 2000.0 + n};
    }};
const stTablaBienes kValores{
    "FUBIEVMN",
    {"NUMORDEN", "CDCARACTER", "DENUMTIT", "DEDESC", "DEPORTIT", "DECOTIZ", "DEVALDEC"},
    [](int n) -> QVariantList {
        return {n, "P", "100", QStringLiteral("ACCIONES DE ELECTRICA DEL NORTE SERIE %1").arg(n), 100.0, 4.5,
                450.0 + n};
    }};
const stTablaBienes kOtros{
    "FUBIEOTR",
    {"NUMORDEN", "DESCRIPC", "DEVAREAL", "CDMETAL", "NUMPORCEN", "CDREDUCC", "NUMUNID"},
    [](int n) -> QVariantList {
        return {n, QStringLiteral("RELOJ DE ORO CON CADENA, PIEZA NÚMERO %1").arg(n), 500.0 + n, "N", 100.0, "N", 1};
    }};
const stTablaBienes kCargas{
    "FUBIECARG",
    {"NUMORDEN", "DESCRIPC", "IMPORTE"},
    [](int n) -> QVariantList {
        return {n, QStringLiteral("PRÉSTAMO HIPOTECARIO DE CAJA DE AHORROS DE VARDEL NÚMERO %1").arg(n), 1000.0 + n};
    }};

// The goods tables of each form.
QList<const stTablaBienes*> TablasDe(const QString& sBiblioteca)
{
    if (sBiblioteca == u"libPelvan.so")
        return {&kUrbanos, &kRusticos, &kCuentas, &kValores};
    return {&kUrbanos, &kRusticos, &kCargas, &kOtros};
}

struct CargaDanada : ::testing::TestWithParam<stCasoCarga>
{
    CargaDanada()
    {
        app.m_pDB = &bd.db();
        app.SetDirectorio(carpeta.path());
        modelos = CCargadorModelos::CargarModelos(CCargadorModelos::RutaEnPrograma(QString()),
                                                  {QString::fromLatin1(GetParam().szBiblioteca)});
        ventana = VentanaConModelos(modelos);
    }
    ~CargaDanada() override { ventana.reset(); }

    // A declaration of the form with kFilas rows in each goods table, its
    // annexes built by the program and saved; its code.
    QString DeclaracionConBienes()
    {
        std::unique_ptr<CTesalDoc> pDoc(modelos.value(0).pModulo->CrearModelo());
        EXPECT_TRUE(pDoc->NuevosDatos(QStringLiteral("15"), QStringLiteral("03"), QStringLiteral("2021"), QString()));
        const QString sCodigo = pDoc->GetCodDeclar();
        bd.db().BeginTrans();
        for (const stTablaBienes* pTabla : TablasDe(QString::fromLatin1(GetParam().szBiblioteca)))
            for (int n = 1; n <= kFilas; ++n)
                bd.Fila(QString::fromLatin1(pTabla->szTabla), QStringList{"CDDECLAR"} + pTabla->columnas,
                        QVariantList{sCodigo} + pTabla->fila(n));
        bd.db().CommitTrans();
        pDoc->CargarTablasAuxiliares();
        EXPECT_TRUE(pDoc->SalvarDatos());
        return sCodigo;
    }

    // Each stored box value, as "page/box=value", of the pages that hold it.
    QStringList CasillasGuardadas(const QString& sCodigo)
    {
        QStringList casillas;
        QSqlQuery q = bd.db().Consultar(
            QStringLiteral("SELECT e.CDNUMPAG, d.CDCASILLA, d.DEVALOR FROM FUESTRUDE e JOIN FUDETADE d "
                           "ON d.CDDECLAR = e.CDDECLAR AND d.CDCASREC = e.CDCASREC JOIN PADEMOTIPA t "
                           "ON t.CDMODELO = d.CDMODELO AND t.CDCASILLA = d.CDCASILLA AND t.DETIPOPAG = e.DETIPOPAG "
                           "WHERE e.CDDECLAR = ? ORDER BY 1, 2"),
            {sCodigo});
        while (bd.db().Siguiente(q))
            casillas << QStringLiteral("%1/%2=%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(
                q.value(2).toString());
        return casillas;
    }

    // The stored boxes the document does not hold as stored: "page/box=
    // stored, shown".
    static QStringList Diferencias(const CTesalDoc& doc, const QStringList& guardadas)
    {
        QStringList diferencias;
        for (const QString& guardada : guardadas) {
            const int nPagina = guardada.section(u'/', 0, 0).toInt();
            const int nCasilla = guardada.section(u'/', 1).section(u'=', 0, 0).toInt();
            const QString sMostrada = doc.GetCasilla(nCasilla, nPagina);
            if (sMostrada != guardada.section(u'=', 1))
                diferencias << guardada + QStringLiteral(", ") + sMostrada;
        }
        return diferencias;
    }

    // The declaration's rows in its goods tables.
    QStringList FilasBienes(const QString& sCodigo)
    {
        QStringList cuentas;
        for (const stTablaBienes* pTabla : TablasDe(QString::fromLatin1(GetParam().szBiblioteca)))
            cuentas << bd.Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDDECLAR = ?")
                                    .arg(QString::fromLatin1(pTabla->szTabla)),
                                {sCodigo});
        return cuentas;
    }

    QStringList Mensajes() const
    {
        QStringList textos;
        for (const CAppGrabadora::Mensaje& mensaje : app.m_mensajes)
            textos << mensaje.texto;
        return textos;
    }

    CBaseDatosPrueba bd;
    CAppGrabadora app;
    QTemporaryDir carpeta;
    QList<stModeloCargado> modelos;
    std::unique_ptr<CVentanaPrincipal> ventana;
    CPaginaDanada dano{bd.db()};
};

using AperturaRechazada = CargaDanada;
using BajaDuranteLaApertura = CargaDanada;

// While the object lives, the first statement of `db` that names table
// `sTabla` outside a transaction (a read on its own, not one of a read of
// several tables as one) runs `antes` just before it reads: as another
// instance that writes between two reads of the program.
class CAntesDeLeer
{
public:
    CAntesDeLeer(CDaoDatabase& db, const QString& sTabla, std::function<void()> antes)
        : m_sTabla(sTabla)
        , m_antes(std::move(antes))
    {
        const QVariant manejador = db.Conexion().driver()->handle();
        if (qstrcmp(manejador.typeName(), "sqlite3*") == 0)
            m_pConexion = *static_cast<sqlite3* const*>(manejador.constData());
        if (m_pConexion)
            sqlite3_trace_v2(m_pConexion, SQLITE_TRACE_STMT, &Sentencia, this);
    }
    ~CAntesDeLeer()
    {
        if (m_pConexion)
            sqlite3_trace_v2(m_pConexion, 0, nullptr, nullptr);
    }
    CAntesDeLeer(const CAntesDeLeer&) = delete;
    CAntesDeLeer& operator=(const CAntesDeLeer&) = delete;

    bool Hecho() const { return m_bHecho; }

private:
    // Called as the statement begins, before it takes the file's read lock.
    static int Sentencia(unsigned, void* pContexto, void*, void* pTexto)
    {
        auto* pEste = static_cast<CAntesDeLeer*>(pContexto);
        if (!pEste->m_bHecho && pEste->m_antes && sqlite3_get_autocommit(pEste->m_pConexion)
            && QString::fromUtf8(static_cast<const char*>(pTexto)).contains(pEste->m_sTabla)) {
            pEste->m_bHecho = true;
            pEste->m_antes();
        }
        return 0;
    }

    QString m_sTabla;
    std::function<void()> m_antes;
    sqlite3* m_pConexion = nullptr;
    bool m_bHecho = false;
};

} // namespace

TEST_P(CargaDanada, SeAbreDeSoloLecturaConTodasSusPaginasYUnSoloAviso)
{
    ASSERT_EQ(modelos.size(), 1);
    const QString sCodigo = DeclaracionConBienes();
    const int nPaginas = bd.Valor(QStringLiteral("SELECT COUNT(*) FROM FUESTRUDE WHERE CDDECLAR = ?"), {sCodigo}).toInt();
    const QStringList guardadas = CasillasGuardadas(sCodigo);
    const QStringList filas = FilasBienes(sCodigo);
    ASSERT_EQ(filas.join(u' ').toStdString(), QStringList(4, QString::number(kFilas)).join(u' ').toStdString());
    app.m_mensajes.clear();
    ASSERT_GE(dano.Danar(QString::fromLatin1(GetParam().szTabla)), 3);
    const QByteArray danado = dano.Contenido();

    CVentanaFormulario* pMarco = ventana->AbrirDeclaracion(sCodigo, modelos.value(0).Clave(), QStringLiteral("0"));
    ASSERT_NE(pMarco, nullptr);
    const CTesalDoc& doc = *pMarco->Documento();
    EXPECT_FALSE(doc.EsModoEdicion());
    EXPECT_EQ(Mensajes().join(u'|').toStdString(),
              (dano.Mensaje() + QStringLiteral("\n\n") + CargarTexto(IDS_CARGA_INCOMPLETA)).toStdString());
    EXPECT_EQ(doc.GetNumPaginas(), nPaginas);
    EXPECT_EQ(Diferencias(doc, guardadas).join(u'\n').toStdString(), "");

    ventana->AreaMdi()->closeAllSubWindows();
    EXPECT_TRUE(Ventanas(*ventana).isEmpty());
    EXPECT_TRUE(dano.Contenido() == danado) << "the file was written";
    dano.Reparar();
    EXPECT_EQ(FilasBienes(sCodigo).join(u' ').toStdString(), filas.join(u' ').toStdString());
    EXPECT_TRUE(CasillasGuardadas(sCodigo) == guardadas);
}

// "Abrir como copia" over the same damage: a copy of what cannot be read
// whole is not begun, and nothing is written, not even a new code; one
// message says what is wrong and that no copy was opened.
TEST_P(CargaDanada, LaCopiaNoSeHaceNiEscribeNadaYLoDiceUnaVez)
{
    ASSERT_EQ(modelos.size(), 1);
    const QString sCodigo = DeclaracionConBienes();
    const QStringList filas = FilasBienes(sCodigo);
    app.m_mensajes.clear();
    ASSERT_GE(dano.Danar(QString::fromLatin1(GetParam().szTabla)), 3);
    const QByteArray danado = dano.Contenido();

    ResponderAbrir(*ventana, sCodigo, [](CAbrirDeclaracionDlg& d) {
        Hijo<QAbstractButton>(d, CAbrirDeclaracionDlg::IDC_ABRIR_COPIA)->click();
    });
    EXPECT_TRUE(Ventanas(*ventana).isEmpty());
    EXPECT_EQ(Mensajes().join(u'|').toStdString(),
              (dano.Mensaje() + QStringLiteral("\n\n") + TextoHost(IDS_COPIA_FALLO).arg(sCodigo)).toStdString());
    EXPECT_EQ(app.m_mensajes.value(0).tipo, unsigned(MB_OK | MB_ICONERROR));
    EXPECT_TRUE(dano.Contenido() == danado) << "the file was written";
    dano.Reparar();
    EXPECT_EQ(FilasBienes(sCodigo).join(u' ').toStdString(), filas.join(u' ').toStdString());
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT count(*) FROM FUDECLAR")), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Formas, CargaDanada,
                         ::testing::Values(stCasoCarga{"libMiltra.so", "FUBIEURB"},
                                           stCasoCarga{"libMiltra.so", "FUBIERUS"},
                                           stCasoCarga{"libMiltra.so", "FUBIECARG"},
                                           stCasoCarga{"libMiltra.so", "FUBIEOTR"},
                                           stCasoCarga{"libPelvan.so", "FUBIEURB"},
                                           stCasoCarga{"libPelvan.so", "FUBIERUS"},
                                           stCasoCarga{"libPelvan.so", "FUBIECB"},
                                           stCasoCarga{"libPelvan.so", "FUBIEVMN"}),
                         [](const auto& info) {
                             return std::string(info.param.szBiblioteca[3] == 'M' ? "651_" : "660_")
                                    + info.param.szTabla;
                         });

// The header, the pages or the boxes cannot be read: no window, and one
// message that says the file is damaged, what to do, and that the
// declaration was not opened.
TEST_P(AperturaRechazada, NoSeAbreYLoDiceUnaVez)
{
    ASSERT_EQ(modelos.size(), 1);
    const QString sCodigo = DeclaracionConBienes();
    const QStringList guardadas = CasillasGuardadas(sCodigo);
    app.m_mensajes.clear();
    ASSERT_GE(dano.Danar(QString::fromLatin1(GetParam().szTabla)), 1);
    const QByteArray danado = dano.Contenido();

    EXPECT_EQ(ventana->AbrirDeclaracion(sCodigo, modelos.value(0).Clave(), QStringLiteral("0")), nullptr);
    EXPECT_TRUE(Ventanas(*ventana).isEmpty());
    EXPECT_EQ(Mensajes().join(u'|').toStdString(),
              (dano.Mensaje() + QStringLiteral("\n\n") + TextoHost(IDS_ABRIR_FALLO).arg(sCodigo)).toStdString());
    EXPECT_EQ(app.m_mensajes.value(0).tipo, unsigned(MB_OK | MB_ICONERROR));
    EXPECT_TRUE(dano.Contenido() == danado) << "the file was written";
    dano.Reparar();
    EXPECT_TRUE(CasillasGuardadas(sCodigo) == guardadas);
}

INSTANTIATE_TEST_SUITE_P(Tablas, AperturaRechazada,
                         ::testing::Values(stCasoCarga{"libMiltra.so", "FUDECLAR"},
                                           stCasoCarga{"libMiltra.so", "FUESTRUDE"},
                                           stCasoCarga{"libMiltra.so", "FUDETADE"}),
                         [](const auto& info) { return std::string(info.param.szTabla); });

// Another instance deletes the declaration as the user opens it: before the
// load, or once the load has read it and the program rebuilds its annexes
// from its goods (then from none). Either way the user reads that it was
// deleted, and no window opens.
TEST_P(BajaDuranteLaApertura, LoDiceYNoAbreNada)
{
    ASSERT_EQ(modelos.size(), 1);
    for (const bool bLeida : {false, true}) {
        SCOPED_TRACE(bLeida ? "once read" : "before the load");
        const QString sCodigo = DeclaracionConBienes();
        ASSERT_GT(bd.Valor(QStringLiteral("SELECT COUNT(*) FROM FUESTRUDE WHERE CDDECLAR = ?"), {sCodigo}).toInt(), 2);
        CDaoDatabase otra;
        otra.Open(bd.ruta());
        const std::function<void()> borrar = [&] { EXPECT_TRUE(EliminarDeclaracion(otra, sCodigo)); };
        if (!bLeida)
            borrar();
        app.m_mensajes.clear();
        CAntesDeLeer antes(bd.db(), QString::fromLatin1(GetParam().szTabla), bLeida ? borrar : nullptr);
        EXPECT_EQ(ventana->AbrirDeclaracion(sCodigo, modelos.value(0).Clave(), QStringLiteral("0")), nullptr);
        EXPECT_TRUE(antes.Hecho() || !bLeida);
        EXPECT_TRUE(Ventanas(*ventana).isEmpty());
        EXPECT_EQ(Mensajes(), QStringList{CargarTexto(IDS_DECLARACION_DADA_DE_BAJA)});
        EXPECT_EQ(bd.Valor(QStringLiteral("SELECT COUNT(*) FROM FUESTRUDE WHERE CDDECLAR = ?"), {sCodigo}),
                  QStringLiteral("0"));
    }
}

INSTANTIATE_TEST_SUITE_P(Formas, BajaDuranteLaApertura,
                         ::testing::Values(stCasoCarga{"libMiltra.so", "FUBIEURB"},
                                           stCasoCarga{"libPelvan.so", "FUBIERUS"}),
                         [](const auto& info) { return std::string(info.param.szBiblioteca[3] == 'M' ? "651" : "660"); });
