// The administration's parameter tables loaded from their files: each file
// all or nothing, each table replaced whole, only the parameter tables the
// program does not write itself.
#include "intercambioprueba.h"

#include "services/tablasadministracion.h"

#include <QBuffer>

namespace {

struct TablasAdministracion : CIntercambioTest
{
    bool Cargar(const QByteArray& contenido)
    {
        QBuffer fuente;
        fuente.setData(contenido);
        fuente.open(QIODevice::ReadOnly);
        return carga.Cargar(fuente);
    }

    CCargaTablasAdministracion carga{&bd.db()};
};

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
         "La tabla PAPARSIS no tiene la columna CDVALORX"},
        {"columna repetida",
         "<Tablas>" + kFundamentos + "<PAPARSIS><Row><CDPARSIS>a</CDPARSIS><CDPARSIS>b</CDPARSIS></Row></PAPARSIS></Tablas>",
         "trae dos veces la columna CDPARSIS"},
        {"clave repetida",
         "<Tablas>" + kFundamentos + "<PAPARSIS><Row><CDPARSIS>Traza</CDPARSIS></Row><Row><CDPARSIS>traza</CDPARSIS>"
                                     "</Row></PAPARSIS></Tablas>",
         "La fila 2 de la tabla PAPARSIS no ha podido guardarse"},
        {"valor que no es número",
         "<Tablas>" + kFundamentos + "<PATECAUT><Row><CDMARVEH>SE</CDMARVEH><CDMODVEH>X</CDMODVEH>"
                                     "<VCILINDR>mil</VCILINDR><FECDESDE>01/01/2020 00:00:00</FECDESDE></Row></PATECAUT></Tablas>",
         "La fila 1 de la tabla PATECAUT no ha podido guardarse"},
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
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT group_concat(CDCODIGO) FROM PA_FUNDAMENTOS")), sFundamentos);
}
