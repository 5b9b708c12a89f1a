// The administration's parameter tables loaded from their files: each file
// all or nothing; a code-table file replaces its lists, a parameters file
// its parameters, any other file its tables, the files of one load adding
// up; only the parameter tables the program does not write itself.
#include "intercambioprueba.h"

#include "services/tablasadministracion.h"

#include <QBuffer>
#include <QFile>

namespace {

struct TablasAdministracion : CIntercambioTest
{
    static bool Cargar(CCargaTablasAdministracion& destino, const QByteArray& contenido)
    {
        QBuffer fuente;
        fuente.setData(contenido);
        fuente.open(QIODevice::ReadOnly);
        return destino.Cargar(fuente);
    }
    bool Cargar(const QByteArray& contenido) { return Cargar(carga, contenido); }

    // Each list of the code table with its rows counted, in one text.
    QString Listas(const QString& sCondicion = QStringLiteral("1"))
    {
        return Valor(QStringLiteral("SELECT group_concat(l, ' ') FROM (SELECT CDCONCEP || '/' || ifnull(CDFILTRO, '-') "
                                    "|| '=' || count(*) AS l FROM PACONCOD WHERE %1 GROUP BY CDCONCEP, CDFILTRO "
                                    "ORDER BY CDCONCEP, CDFILTRO)")
                         .arg(sCondicion));
    }

    CCargaTablasAdministracion carga{&bd.db()};
};

// A code-table file of rows of one concept and filter.
QByteArray Lista(const char* sConcepto, const char* sFiltro, const QStringList& aNombres)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PACONCOD>\n";
    for (qsizetype i = 0; i < aNombres.size(); ++i)
        xml += QStringLiteral("<Row><CDCONCEP>%1</CDCONCEP>%2<CDCODIGO>%3</CDCODIGO><DEVALOR>%4</DEVALOR></Row>\n")
                   .arg(QLatin1String(sConcepto),
                        sFiltro ? QStringLiteral("<CDFILTRO>%1</CDFILTRO>").arg(QLatin1String(sFiltro)) : QString())
                   .arg(i + 1, 3, 10, QLatin1Char('0'))
                   .arg(aNombres.at(i))
                   .toUtf8();
    return xml + "</PACONCOD>\n";
}

// Two legal grounds, written as the export writes its rows.
const QByteArray kFundamentos = "<PA_FUNDAMENTOS> \r\n"
                                "<Row> \r\n<CDCONCEP>FEX</CDCONCEP> \r\n<CDFILTRO>620</CDFILTRO> \r\n"
                                "<CDCODIGO>19</CDCODIGO> \r\n<DEVALOR>Art. 19 &amp; 20</DEVALOR> \r\n"
                                "<DEOBSERV>\n</DEOBSERV> \r\n<FEDESDE>01/01/2020 00:00:00</FEDESDE> \r\n</Row> \r\n"
                                "<Row><CDCONCEP>FEX</CDCONCEP><CDCODIGO>99</CDCODIGO><DEVALOR>Otros</DEVALOR>"
                                "<FEDESDE></FEDESDE></Row>\r\n"
                                "</PA_FUNDAMENTOS> \r\n";

} // namespace

// Every table of the file is replaced by its rows, the shipped ones too;
// columns are taken by name, in any order, those left out being null, and
// each value is read into its column's type.
TEST_F(TablasAdministracion, CadaTablaDelFicheroSeSustituyeEntera)
{
    ASSERT_NE(Valor(QStringLiteral("SELECT count(*) FROM PA_FUNDAMENTOS")), QStringLiteral("0"));
    ASSERT_TRUE(Cargar("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tablas>\n" + kFundamentos
                       + "<PATECAUT><Row><FECDESDE>01/01/2020 00:00:00</FECDESDE><CDMODVEH>IBZ</CDMODVEH>"
                         "<CDMARVEH>SE</CDMARVEH><VCILINDR>1598.500000</VCILINDR><NUMCILIN>4</NUMCILIN>"
                         "<FECHASTA>31/12/2030 00:00:00</FECHASTA></Row></PATECAUT>\n"
                         "<PA_FUNDAMENTOS><Row><CDCONCEP>FNS</CDCONCEP><CDCODIGO>1</CDCODIGO></Row></PA_FUNDAMENTOS>\n"
                         "</Tablas>\n"))
        << qPrintable(carga.Error());
    EXPECT_EQ(carga.Filas(), (CCargaTablasAdministracion::Recuento{{QStringLiteral("PA_FUNDAMENTOS"), 3},
                                                                  {QStringLiteral("PATECAUT"), 1}}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT group_concat(CDCONCEP || '/' || CDCODIGO || '/' || ifnull(DEVALOR, '-') || '/' "
                                   "|| ifnull(DEOBSERV, 'NULL') || '/' || ifnull(CDFILTRO, 'NULL') || '/' || "
                                   "ifnull(FEDESDE, 'NULL'), ' ; ') FROM (SELECT * FROM PA_FUNDAMENTOS ORDER BY rowid)")),
              QStringLiteral("FEX/19/Art. 19 & 20/NULL/620/2020-01-01 00:00:00 ; FEX/99/Otros/NULL/NULL/1899-12-30 00:00:00 ; "
                             "FNS/1/-/NULL/NULL/NULL"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CDMARVEH || CDMODVEH || '/' || VCILINDR || '/' || NUMCILIN || '/' || FECHASTA "
                                   "|| '/' || ifnull(DSMODVEH, 'NULL') FROM PATECAUT")),
              QStringLiteral("SEIBZ/1598.5/4/2030-12-31 00:00:00/NULL"));
}

// A code-table file replaces the lists it holds and no other: the shipped
// lists stay, the files of one load add up, and a later load's file of a
// list takes the place of what the list held.
TEST_F(TablasAdministracion, UnFicheroDeCodigosSustituyeSoloSusListas)
{
    const QString sOtras = QStringLiteral("CDCONCEP NOT IN ('MUN', 'NOT')");
    const QString sEnviadas = Listas(sOtras);
    ASSERT_TRUE(sEnviadas.contains(QStringLiteral("PRV/-=51 PRV/ZQR=1"))) << qPrintable(sEnviadas);
    const int nEnviadas = Valor(QStringLiteral("SELECT count(*) FROM PACONCOD")).toInt();

    ASSERT_TRUE(Cargar(Lista("MUN", "28", {QStringLiteral("VARDEL"), QStringLiteral("ALCORA"), QStringLiteral("BELMONTE")})))
        << qPrintable(carga.Error());
    EXPECT_EQ(carga.Filas(), (CCargaTablasAdministracion::Recuento{{QStringLiteral("PACONCOD"), 3}}));
    ASSERT_TRUE(Cargar(Lista("NOT", nullptr, {QStringLiteral("PÉREZ PÉREZ#JUAN")}))) << qPrintable(carga.Error());
    ASSERT_TRUE(Cargar(Lista("MUN", "12", {QStringLiteral("BENIFAR")}))) << qPrintable(carga.Error());
    EXPECT_EQ(Listas(sOtras), sEnviadas);
    EXPECT_EQ(Listas(QStringLiteral("CDCONCEP IN ('MUN', 'NOT')")), QStringLiteral("MUN/12=1 MUN/28=3 NOT/-=1"));
    EXPECT_EQ(carga.Guardadas(), (CCargaTablasAdministracion::Recuento{{QStringLiteral("PACONCOD"), nEnviadas + 5}}));

    // The next load: its file of the municipalities of 28 replaces them,
    // and a second file of the same list in that load adds to the first.
    CCargaTablasAdministracion otra(&bd.db());
    ASSERT_TRUE(Cargar(otra, Lista("MUN", "28", {QStringLiteral("VARDEL NUEVO")}))) << qPrintable(otra.Error());
    EXPECT_EQ(Listas(QStringLiteral("CDCONCEP = 'MUN'")), QStringLiteral("MUN/12=1 MUN/28=1"));
    ASSERT_TRUE(Cargar(otra, Lista("MUN", "28", {QStringLiteral("CABAÑAS")}))) << qPrintable(otra.Error());
    EXPECT_EQ(Valor(QStringLiteral("SELECT group_concat(DEVALOR, '|') FROM (SELECT DEVALOR FROM PACONCOD "
                                   "WHERE CDCONCEP = 'MUN' AND CDFILTRO = '28' ORDER BY DEVALOR)")),
              QStringLiteral("CABAÑAS|VARDEL NUEVO"));
    EXPECT_EQ(Listas(sOtras), sEnviadas);
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
}

// A file chosen twice in one load, by its name or through a link to it,
// goes in once: its lists are not doubled.
TEST_F(TablasAdministracion, UnFicheroElegidoDosVecesEnUnaCargaEntraUnaVez)
{
    const QString sFichero = Escribir(QStringLiteral("mun28.xml"),
                                      Lista("MUN", "28", {QStringLiteral("VARDEL"), QStringLiteral("ALCORA")}));
    const QString sEnlace = Fichero(QStringLiteral("enlace.xml"));
    ASSERT_TRUE(QFile::link(sFichero, sEnlace));
    ASSERT_TRUE(carga.Cargar(sFichero)) << qPrintable(carga.Error());
    for (const QString& sOtraVez : {sFichero, sEnlace}) {
        EXPECT_FALSE(carga.Cargar(sOtraVez));
        EXPECT_EQ(carga.Error(), QStringLiteral("El fichero ya se ha cargado antes en esta misma carga, y sus filas "
                                                "se cargan una sola vez."));
        EXPECT_TRUE(carga.Filas().isEmpty());
    }
    EXPECT_EQ(Listas(QStringLiteral("CDCONCEP = 'MUN'")), QStringLiteral("MUN/28=2"));
    // The next load takes it again, in place of what it brought.
    CCargaTablasAdministracion otra(&bd.db());
    ASSERT_TRUE(otra.Cargar(sFichero)) << qPrintable(otra.Error());
    EXPECT_EQ(Listas(QStringLiteral("CDCONCEP = 'MUN'")), QStringLiteral("MUN/28=2"));
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
}

// A parameters file replaces the parameters it names, in whatever letter
// case: the program's own rows stay. Named again in a later file of the
// load, a parameter takes the later value.
TEST_F(TablasAdministracion, UnFicheroDeParametrosSustituyeSoloLosQueNombra)
{
    Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES ('WSUrl', 'https://propia/ws')"));
    const QString sOtros = Valor(QStringLiteral("SELECT group_concat(CDPARSIS || '=' || ifnull(CDVALOR, '-'), ' ') FROM "
                                                "(SELECT * FROM PAPARSIS WHERE CDPARSIS NOT IN ('MMFinPVig', 'Traza') "
                                                "ORDER BY CDPARSIS)"));
    ASSERT_TRUE(sOtros.contains(QStringLiteral("ClaveCifrado=")) && sOtros.contains(QStringLiteral("WSUrl=https://propia/ws")))
        << qPrintable(sOtros);
    const QByteArray fichero = "<PAPARSIS><Row><CDPARSIS>mmfinpvig</CDPARSIS><CDVALOR>31/12/2030</CDVALOR></Row>"
                               "<Row><CDPARSIS>Traza</CDPARSIS><CDVALOR>S</CDVALOR></Row></PAPARSIS>";
    ASSERT_TRUE(Cargar(fichero)) << qPrintable(carga.Error());
    ASSERT_TRUE(Cargar("<PAPARSIS><Row><CDPARSIS>TRAZA</CDPARSIS><CDVALOR>N</CDVALOR></Row></PAPARSIS>"))
        << qPrintable(carga.Error());
    EXPECT_EQ(Valor(QStringLiteral("SELECT group_concat(CDPARSIS || '=' || CDVALOR, ' ') FROM (SELECT * FROM PAPARSIS "
                                   "WHERE CDPARSIS IN ('MMFinPVig', 'Traza') ORDER BY CDPARSIS)")),
              QStringLiteral("mmfinpvig=31/12/2030 TRAZA=N"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT group_concat(CDPARSIS || '=' || ifnull(CDVALOR, '-'), ' ') FROM "
                                   "(SELECT * FROM PAPARSIS WHERE CDPARSIS NOT IN ('MMFinPVig', 'Traza') "
                                   "ORDER BY CDPARSIS)")),
              sOtros);
}

// Any other table comes whole in its load: its first file takes the rows
// stored before, the next files of the load add theirs.
TEST_F(TablasAdministracion, LosFicherosDeUnaCargaSeSuman)
{
    ASSERT_TRUE(Cargar(kFundamentos)) << qPrintable(carga.Error());
    ASSERT_TRUE(Cargar("<PA_FUNDAMENTOS><Row><CDCONCEP>FNS</CDCONCEP><CDCODIGO>1</CDCODIGO></Row></PA_FUNDAMENTOS>"))
        << qPrintable(carga.Error());
    EXPECT_EQ(Valor(QStringLiteral("SELECT group_concat(CDCODIGO) FROM (SELECT * FROM PA_FUNDAMENTOS ORDER BY rowid)")),
              QStringLiteral("19,99,1"));
    EXPECT_EQ(carga.Guardadas(), (CCargaTablasAdministracion::Recuento{{QStringLiteral("PA_FUNDAMENTOS"), 3}}));

    CCargaTablasAdministracion otra(&bd.db());
    ASSERT_TRUE(Cargar(otra, "<PA_FUNDAMENTOS><Row><CDCONCEP>FNS</CDCONCEP><CDCODIGO>2</CDCODIGO></Row></PA_FUNDAMENTOS>"))
        << qPrintable(otra.Error());
    EXPECT_EQ(Valor(QStringLiteral("SELECT group_concat(CDCODIGO) FROM PA_FUNDAMENTOS")), QStringLiteral("2"));
}

// A file refused is refused whole, with its reason: the table before the
// fault keeps its rows.
TEST_F(TablasAdministracion, UnFicheroRechazadoNoCambiaNada)
{
    const struct
    {
        const char* sCaso;
        QByteArray contenido;
        const char* sMotivo;
    } casos[] = {
        {"participantes", "<PAINTERVIN><Row><CDINTERVIN>1</CDINTERVIN></Row></PAINTERVIN>",
         "La tabla PAINTERVIN la escribe el programa"},
        {"contadores", "<Tablas>" + kFundamentos + "<PACONTADOR><Row><CDCONT>1</CDCONT><DEVALOR>1</DEVALOR></Row>"
                       "</PACONTADOR></Tablas>",
         "La tabla PACONTADOR la escribe el programa"},
        {"tabla auxiliar del libro", "<Tablas>" + kFundamentos + "<PAINTERVIN_SIN_BAJA></PAINTERVIN_SIN_BAJA></Tablas>",
         "la escribe el programa"},
        {"tabla de usuario", "<Tablas>" + kFundamentos + "<FUDETADE></FUDETADE></Tablas>",
         "la tabla FUDETADE, que no es una tabla de parámetros"},
        {"tabla que no existe", "<Tablas>" + kFundamentos + "<PAINVENTADA></PAINVENTADA></Tablas>",
         "la tabla PAINVENTADA, que no es una tabla de parámetros"},
        {"columna que no existe",
         "<Tablas>" + kFundamentos + "<PAPARSIS><Row><CDPARSIS>a</CDPARSIS><CDVALORX>b</CDVALORX></Row></PAPARSIS></Tablas>",
         "La fila 1 de la tabla PAPARSIS (línea 13 del fichero) trae la columna CDVALORX, que la tabla no tiene."},
        {"columna repetida",
         "<Tablas>" + kFundamentos + "<PAPARSIS><Row><CDPARSIS>a</CDPARSIS><CDPARSIS>b</CDPARSIS></Row></PAPARSIS></Tablas>",
         "trae dos veces la columna CDPARSIS"},
        {"clave repetida",
         "<Tablas>" + kFundamentos + "<PAPARSIS><Row><CDPARSIS>Traza</CDPARSIS></Row>\n<Row><CDPARSIS>traza</CDPARSIS>"
                                     "</Row></PAPARSIS></Tablas>",
         "La fila 2 de la tabla PAPARSIS (línea 14 del fichero) no se ha guardado: repite la clave de otra fila de la "
         "tabla (columna CDPARSIS)."},
        {"valor que no es número",
         "<Tablas>" + kFundamentos + "<PATECAUT><Row><CDMARVEH>SE</CDMARVEH><CDMODVEH>X</CDMODVEH>"
                                     "<VCILINDR>mil</VCILINDR><FECDESDE>01/01/2020 00:00:00</FECDESDE></Row></PATECAUT></Tablas>",
         "La fila 1 de la tabla PATECAUT (línea 13 del fichero) no se ha guardado: la columna VCILINDR trae «mil», que "
         "no es un número: los números se escriben con punto decimal y sin separador de miles, como 1234.50."},
        {"fecha al revés",
         "<PA_FUNDAMENTOS><Row><CDCONCEP>FEX</CDCONCEP><CDCODIGO>1</CDCODIGO><FEDESDE>2024-12-25</FEDESDE></Row>"
         "</PA_FUNDAMENTOS>",
         "La fila 1 de la tabla PA_FUNDAMENTOS (línea 1 del fichero) no se ha guardado: la columna FEDESDE trae "
         "«2024-12-25», que no es una fecha: las fechas se escriben dd/mm/yyyy hh:mm:ss, como 25/12/2024 00:00:00."},
        {"entero partido", "<PATECAUT><Row><CDMARVEH>SE</CDMARVEH><CDMODVEH>X</CDMODVEH><NUMCILIN>4,5</NUMCILIN></Row></PATECAUT>",
         "la columna NUMCILIN trae «4,5», que no es un número entero de -32768 a 32767"},
        {"columna obligatoria ausente", "<PACONCOD><Row><CDCONCEP>MUN</CDCONCEP><DEVALOR>VARDEL</DEVALOR></Row></PACONCOD>",
         "La fila 1 de la tabla PACONCOD (línea 1 del fichero) no se ha guardado: la columna CDCODIGO es obligatoria y "
         "la fila no le da valor."},
        {"texto demasiado largo",
         "<PACONCOD><Row><CDCONCEP>MUN</CDCONCEP><CDCODIGO>1</CDCODIGO><DEVALOR>" + QByteArray(256, 'x')
             + "</DEVALOR></Row></PACONCOD>",
         "no se ha guardado: el valor de la columna DEVALOR pasa de los 255 caracteres que caben en ella."},
        {"tabla sin filas", "<PACONCOD></PACONCOD>", "trae la tabla PACONCOD sin ninguna fila"},
        {"una tabla sin filas entre otras", "<Tablas>" + kFundamentos + "<PACONCOD/></Tablas>",
         "trae la tabla PACONCOD sin ninguna fila"},
        {"ninguna tabla", "<TABLAS></TABLAS>", "no trae ninguna tabla"},
        {"ninguna tabla, solo un comentario", "<Tablas><!-- nada --></Tablas>", "no trae ninguna tabla"},
        {"una segunda tabla tras la primera", kFundamentos + kFundamentos, "sigue después de cerrar su elemento principal"},
        {"texto suelto", "<Tablas>" + kFundamentos + "hola</Tablas>", "texto fuera de las columnas"},
        {"cortado", "<Tablas>" + kFundamentos.left(kFundamentos.size() - 10), "está cortado"},
        {"entidades", "<!DOCTYPE Tablas [<!ENTITY a \"b\">]><Tablas>" + kFundamentos + "</Tablas>",
         "tipo de documento o entidades propias"},
    };
    const QMap<QString, int> antes = Recuento();
    const QString sFundamentos = Valor(QStringLiteral("SELECT group_concat(CDCODIGO) FROM PA_FUNDAMENTOS"));
    for (const auto& caso : casos) {
        EXPECT_FALSE(Cargar(caso.contenido)) << caso.sCaso;
        EXPECT_TRUE(carga.Error().contains(QString::fromUtf8(caso.sMotivo))) << caso.sCaso << ": " << qPrintable(carga.Error());
        EXPECT_TRUE(carga.Filas().isEmpty()) << caso.sCaso;
        EXPECT_EQ(Recuento(), antes) << caso.sCaso;
        // The reason is told once, by the caller: the engine says nothing.
        EXPECT_TRUE(Mensajes().isEmpty()) << caso.sCaso << ": " << qPrintable(Mensajes().join(u'|'));
    }
    EXPECT_TRUE(carga.Guardadas().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT group_concat(CDCODIGO) FROM PA_FUNDAMENTOS")), sFundamentos);
}
