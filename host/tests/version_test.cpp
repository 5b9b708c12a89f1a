// A user database of the version before data versions, made by that
// version's schema and shipped rows, with what its user put there: the
// program's start brings it up to this version, and form 601 finds in it
// what this version ships; the user's rows stay as they were.
#include "plorinapp.h"
#include "rellenoformas.h"

#include "database/dao/daodatabase.h"
#include "database/versiondatos.h"
#include "dialogs/filing/erroresdlg.h"
#include "document/tesaldoc.h"
#include "foundation/tesalapp.h"
#include "services/tablasadministracion.h"
#include "view/listas/listagrid.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// The tables whose rows the program owns, and the version's own.
const QStringList kDelPrograma{u"PAERRSIS"_qs, u"PADEMOTIPA"_qs, u"PATIPINFCAS"_qs, u"FUVERSIONBD"_qs};
// The tables whose rows the program adds to, keeping every stored one.
const QStringList kAnadidas{u"PAPARSIS"_qs, u"PACONCOD"_qs};

// Statements on a file through a connection of their own, whatever its
// version.
class CFichero
{
public:
    explicit CFichero(const QString& ruta)
        : m_sNombre(QStringLiteral("fichero-") + ruta)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_sNombre);
        db.setDatabaseName(ruta);
        EXPECT_TRUE(db.open());
    }
    ~CFichero()
    {
        QSqlDatabase::database(m_sNombre, false).close();
        QSqlDatabase::removeDatabase(m_sNombre);
    }
    CFichero(const CFichero&) = delete;
    CFichero& operator=(const CFichero&) = delete;

    void Sql(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database(m_sNombre));
        EXPECT_TRUE(q.exec(sql)) << qPrintable(sql);
    }
    // Every row of the table as "value|value..." quoted as SQLite quotes
    // them, sorted.
    QStringList Filas(const QString& sTabla) const
    {
        QSqlQuery q(QSqlDatabase::database(m_sNombre));
        QStringList aColumnas;
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(sTabla)));
        while (q.next())
            aColumnas << QStringLiteral("quote([%1])").arg(q.value(0).toString());
        QStringList aFilas;
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM [%2]").arg(aColumnas.join(QLatin1String(" || '|' || ")), sTabla)));
        while (q.next())
            aFilas << q.value(0).toString();
        aFilas.sort();
        return aFilas;
    }

    QString Valor(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database(m_sNombre));
        EXPECT_TRUE(q.exec(sql)) << qPrintable(sql);
        return q.next() ? q.value(0).toString() : QStringLiteral("<ninguna>");
    }

    // Each table of the file, by name, with the statement that creates it.
    QMap<QString, QString> Tablas() const
    {
        QSqlQuery q(QSqlDatabase::database(m_sNombre));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table'")));
        QMap<QString, QString> tablas;
        while (q.next())
            tablas.insert(q.value(0).toString().toUpper(), q.value(1).toString());
        return tablas;
    }

private:
    QString m_sNombre;
};

// The user database as the earlier version created it, from its scripts.
void CrearVersionAnterior(const QString& ruta)
{
    QFile guion(QStringLiteral(BD_VERSION_1));
    ASSERT_TRUE(guion.open(QIODevice::ReadOnly));
    const CFichero fichero(ruta);
    fichero.Sql(QStringLiteral("BEGIN"));
    for (const QString& sql : CDaoDatabase::SentenciasGuion(QString::fromUtf8(guion.readAll())))
        fichero.Sql(sql);
    fichero.Sql(QStringLiteral("COMMIT"));
}

bool Cargar(CDaoDatabase& db, const QByteArray& contenido)
{
    QBuffer fuente;
    fuente.setData(contenido);
    fuente.open(QIODevice::ReadOnly);
    CCargaTablasAdministracion carga(&db);
    const bool bCargado = carga.Cargar(fuente);
    EXPECT_TRUE(bCargado) << qPrintable(carga.Error());
    return bCargado;
}

// The findings "Generar" lists for the active declaration, one text each.
QStringList HallazgosDeGenerar(CFormaRellenada& t)
{
    t.Accion("Generar")->trigger();
    CErroresDlg* lista = t.ventana->ListaErrores();
    auto* rejilla = lista->findChild<CListaGrid*>(QString::number(CErroresDlg::IDC_REJILLA));
    QStringList aTextos;
    for (int nFila = 1; lista->isVisible() && nFila < rejilla->GetRows(); ++nFila)
        aTextos << rejilla->GetTextMatrix(nFila, 1);
    return aTextos;
}

} // namespace

TEST(VersionAnterior, AlArrancarSePoneAlDiaYLoDelUsuarioSeQueda)
{
    CFormaRellenada t("libDorsen.so");
    // The database the program creates now: what this version ships.
    const QString sNueva = t.bd.ruta();
    const QString sAnterior = t.carpeta.filePath(QStringLiteral("BDUsuario.db"));
    CrearVersionAnterior(sAnterior);
    ASSERT_FALSE(HasFatalFailure());

    // Its user's work, done through this version's windows (the earlier
    // program stores the same rows): the version's table only for that
    // while, as the connection asks for it.
    // So are the tables this version added since, as they are created now.
    QStringList aPosteriores;
    {
        const CFichero fichero(sAnterior);
        fichero.Sql(QStringLiteral("CREATE TABLE FUVERSIONBD (NUMVERSION INTEGER)"));
        fichero.Sql(QStringLiteral("INSERT INTO FUVERSIONBD VALUES (1)"));
        const QMap<QString, QString> anteriores = fichero.Tablas();
        const QMap<QString, QString> actuales = CFichero(sNueva).Tablas();
        for (auto tabla = actuales.cbegin(); tabla != actuales.cend(); ++tabla)
            if (!anteriores.contains(tabla.key())) {
                aPosteriores << tabla.key();
                fichero.Sql(tabla.value());
            }
    }
    CDaoDatabase& db = t.bd.db();
    db.Close();
    db.Open(sAnterior);
    t.ListasDeLaAdministracion();
    const QString sCodigo = t.NuevaGuardada(&Rellenar601);
    ASSERT_FALSE(sCodigo.isEmpty());
    // The surcharge in box 61, from the box import, saved.
    const QString sRecargo = t.carpeta.filePath(QStringLiteral("recargo.xml"));
    {
        QFile fichero(sRecargo);
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
        fichero.write("<Autoliquidacion601><Auxiliar1>100,00</Auxiliar1></Autoliquidacion601>");
    }
    {
        CFicheroElegido elegir(sRecargo);
        t.Accion("ImportarDatosXml")->trigger();
    }
    ASSERT_EQ(t.Doc()->GetCasilla(61, 0), QStringLiteral("100,00"));
    t.Accion("Guardar")->trigger();
    ASSERT_TRUE(CerrarVentana(t.ventana->VentanaActiva()));
    // A participant of the book, and lists and parameters loaded with
    // "Cargar tablas de la administración...", shipped ones among them.
    t.bd.Sql(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, DENIF, DENOMBRE, CDPROVIN) "
                            "VALUES ('000000900', '33333333P', 'SANZ#MOLINA#RAQUEL', '28')"));
    ASSERT_TRUE(Cargar(db, "<PACONCOD><Row><CDCONCEP>PRV</CDCONCEP><CDCODIGO>28</CDCODIGO><DEVALOR>VARDEL</DEVALOR>"
                           "</Row></PACONCOD>"));
    ASSERT_TRUE(Cargar(db, "<PAPARSIS><Row><CDPARSIS>MMFinPVig</CDPARSIS><CDVALOR>31/12/2030</CDVALOR></Row>"
                           "<Row><CDPARSIS>MMPVig601</CDPARSIS><CDVALOR>25</CDVALOR></Row></PAPARSIS>"));
    t.app.m_mensajes.clear();
    db.Close();

    QMap<QString, QStringList> delUsuario;
    {
        const CFichero fichero(sAnterior);
        fichero.Sql(QStringLiteral("DROP TABLE FUVERSIONBD"));
        for (const QString& sTabla : std::as_const(aPosteriores))
            fichero.Sql(QStringLiteral("DROP TABLE [%1]").arg(sTabla));
        for (const QString& sTabla : CDaoDatabase::TablasEsquema())
            if (!kDelPrograma.contains(sTabla) && !aPosteriores.contains(sTabla.toUpper()))
                delUsuario.insert(sTabla, fichero.Filas(sTabla));
    }
    ASSERT_EQ(delUsuario.value(u"FUDECLAR"_qs).size(), 1);

    // The program starts on it; then the windows' host records again.
    {
        CPlorinApp host(sAnterior);
        ASSERT_TRUE(host.AbrirBaseDatos());
    }
    CTesalApp::EstablecerActual(&t.app);

    // What the program owns is as this version ships it, the version's own
    // row with it; the rest is as the user left it, the program's additions
    // to its lists and parameters aside.
    {
        const CFichero nueva(sNueva);
        const CFichero anterior(sAnterior);
        for (const QString& sTabla : kDelPrograma.mid(0, 3))
            EXPECT_EQ(Diferencias(nueva.Filas(sTabla), anterior.Filas(sTabla)), QStringList()) << qPrintable(sTabla);
        EXPECT_EQ(anterior.Valor(QStringLiteral("SELECT group_concat(NUMVERSION) FROM FUVERSIONBD")),
                  QString::number(CVersionDatos::Programa()));
        EXPECT_EQ(anterior.Valor(QStringLiteral("SELECT CDTIPERR || '/' || length(DEERRSIS) FROM PAERRSIS "
                                                "WHERE CDERRSIS = '601A100078'")).left(2),
                  QStringLiteral("1/"));
        for (auto tabla = delUsuario.cbegin(); tabla != delUsuario.cend(); ++tabla) {
            QStringList aFaltan = Diferencias(tabla.value(), anterior.Filas(tabla.key()));
            if (kAnadidas.contains(tabla.key()))
                aFaltan = aFaltan.filter(QRegularExpression(QStringLiteral("^falta ")));
            EXPECT_EQ(aFaltan, QStringList()) << qPrintable(tabla.key());
        }
    }

    // The surcharge stops "Generar", its finding the one the list tells, in
    // a declaration it would generate without it.
    db.Open(sAnterior);
    CServicioCodigos servicio(db, QStringLiteral("6010000000001"));
    ASSERT_NE(AbrirDeLaLista(*t.ventana, sCodigo), nullptr) << qPrintable(t.Mensajes().join(u'|'));
    t.Pulsar(24212);
    const QString sTexto =
        t.bd.Valor(QStringLiteral("SELECT DEERRSIS FROM PAERRSIS WHERE CDERRSIS = '601A100078'"));
    EXPECT_EQ(HallazgosDeGenerar(t), QStringList{sTexto});
    EXPECT_EQ(t.Doc()->GetEstado(), QStringLiteral("0"));
    EXPECT_TRUE(t.Mensajes().isEmpty()) << qPrintable(t.Mensajes().join(u'|'));
}
