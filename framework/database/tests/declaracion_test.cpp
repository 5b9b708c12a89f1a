/*
 * Exercises the recordsets over declaration data against a test database: rows go in as plain SQL,
 * come back through a recordset or as XML text, and are compared exactly, spaces and line ends
 * included. The fixture ties an application object to that database, and its list of messages
 * shows whether a read told the user of an error. Two tests build joins from filter, parameters
 * and sort. The last two cover how each kind of value prints and what a locked file does to the
 * XML.
 */
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "database/dao/daoexception.h"
#include "database/declaracionsets.h"
#include "database/filasxml.h"
#include "database/referenciasets.h"
#include "foundation/codigos.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so rows inserted by one are not seen by another.
// bd is declared before app because app keeps a pointer to its database: members are destroyed in
// reverse order, so the pointer outlives nothing it needs.
struct Declaracion : ::testing::Test
{
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    Declaracion() { app.m_pDB = &bd.db(); }

    // Adds one row of model 650A1. The statement follows the column order of the table, where the
    // occurrence comes before the value, while rec is last here so that it can default to 000.
    void Casilla(const QString& decl, const QString& casilla, const QString& valor, const QString& rec = "000")
    {
        bd.db().Execute(QStringLiteral("INSERT INTO FUDETADE VALUES (?, '650A1', ?, ?, ?)"), {decl, casilla, rec, valor});
    }
};

// A declaration table with a column of every kind.
class CTodoSet : public CDaoRecordset
{
public:
    explicit CTodoSet(CDaoDatabase* pDB)
        : CDaoRecordset(pDB)
    {
        // The XML lists its tags in the order of these columns, so the expected text of
        // ValoresDeCadaTipoComoXml must follow any change here.
        Columnas({{"CDDECLAR", &m_CDDECLAR},
                  {"NUMORDEN", &m_NUMORDEN},
                  {"DEIMPORTE", &m_DEIMPORTE},
                  {"FLMARCA", &m_FLMARCA},
                  {"DEFECHA", &m_DEFECHA}});
    }
    QString GetDefaultSQL() const override { return QStringLiteral("[FUTODO]"); }

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    double m_DEIMPORTE = 0;
    bool m_FLMARCA = false;
    QDateTime m_DEFECHA = FechaCero();
};

} // namespace

TEST_F(Declaracion, GetModelo)
{
    // The apostrophe in the key would end a quoted SQL literal early, so both the insert and the
    // lookup must cope with it.
    bd.db().Execute(QStringLiteral("INSERT INTO FUDECLAR (CDDECLAR, CDMODELO, CDESTADO) VALUES (?, '651', '0')"),
                    {QStringLiteral("T'1")});
    CCabDeclarSet rs(&bd.db());
    EXPECT_EQ(rs.GetModelo(QStringLiteral("T'1")), QStringLiteral("651"));
    EXPECT_EQ(rs.GetModelo(QStringLiteral("otra")), QString());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Declaracion, CasillasComoXml)
{
    CDetDeclarSet rs(&bd.db());
    // A declaration without rows still gives the outer pair of tags; wholly empty text is kept for
    // a failed read.
    EXPECT_EQ(rs.GetDetDeclar(QStringLiteral("D1")), QStringLiteral("<FUDETADE> \r\n</FUDETADE> \r\n"));

    // Holds the characters that XML reserves, and a %1 that a second pass of arg() over the built
    // text would replace.
    const QString raro = QStringLiteral("a<b & \"c\" 'd' > %1");
    Casilla(QStringLiteral("D1"), QStringLiteral("001"), raro);
    Casilla(QStringLiteral("D2"), QStringLiteral("002"), QStringLiteral("otra"));
    const QString xml = rs.GetDetDeclar(QStringLiteral("D1"));
    EXPECT_EQ(xml, QStringLiteral("<FUDETADE> \r\n<Row> \r\n<CDDECLAR> D1 </CDDECLAR> \r\n<CDMODELO> 650A1 </CDMODELO> \r\n"
                                  "<CDCASILLA> 001 </CDCASILLA> \r\n<CDCASREC> 000 </CDCASREC> \r\n"
                                  "<DEVALOR> %1 </DEVALOR> \r\n</Row> \r\n</FUDETADE> \r\n")
                       .arg(XMLEncode(raro)));
    // The value comes back exact from between its tags.
    const qsizetype desde = xml.indexOf(QStringLiteral("<DEVALOR> ")) + 10;
    // The 10 added above is the length of the opening tag with its trailing space, so the cut
    // starts at the first character of the value.
    EXPECT_EQ(XMLDecode(xml.mid(desde, xml.indexOf(QStringLiteral(" </DEVALOR>")) - desde)), raro);
    EXPECT_FALSE(rs.IsOpen());

    CEstructDeclSet paginas(&bd.db());
    EXPECT_EQ(paginas.GetEstrude(QStringLiteral("D1")), QStringLiteral("<FUESTRUDE> \r\n</FUESTRUDE> \r\n"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Declaracion, UnaCasillaPorDeclaracionModeloCasillaYOcurrencia)
{
    Casilla(QStringLiteral("D1"), QStringLiteral("001"), QStringLiteral("1"));
    // Differs from the first row in its occurrence alone, which is enough to be accepted. The
    // third repeats D1, 650A1, 001 and 000, and its different value does not save it.
    Casilla(QStringLiteral("D1"), QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("001"));
    EXPECT_THROW(Casilla(QStringLiteral("D1"), QStringLiteral("001"), QStringLiteral("3")), CDaoException);
}

TEST_F(Declaracion, JuntaConElTipoDePagina)
{
    // Emptied first, so that the two page types inserted next are the whole table.
    bd.db().Execute(QStringLiteral("DELETE FROM PADEMOTIPA"));
    bd.db().Execute(QStringLiteral("INSERT INTO PADEMOTIPA VALUES ('650A1', '001', 'P1'), ('650A1', '002', 'P2')"));
    Casilla(QStringLiteral("D1"), QStringLiteral("001"), QStringLiteral("uno"));
    Casilla(QStringLiteral("D1"), QStringLiteral("002"), QStringLiteral("dos"));
    Casilla(QStringLiteral("D1"), QStringLiteral("999"), QStringLiteral("huérfana"));

    CTipoCasillaSet rs(&bd.db());
    // The join condition travels in the filter, with names found in both tables qualified. The
    // parameters fill the question marks from left to right. Box 999 has no page type and so drops
    // out of the result.
    rs.m_strFilter = QStringLiteral("FUDETADE.CDMODELO = PADEMOTIPA.CDMODELO AND FUDETADE.CDCASILLA = "
                                    "PADEMOTIPA.CDCASILLA AND FUDETADE.CDMODELO = ? AND CDDECLAR = ? AND CDCASREC = ?");
    rs.m_lstParametros = {QStringLiteral("650A1"), QStringLiteral("D1"), QStringLiteral("000")};
    rs.m_strSort = QStringLiteral("FUDETADE.CDCASILLA ASC");
    rs.Open();
    QStringList vistos;
    for (; !rs.IsEOF(); rs.MoveNext())
        vistos << rs.m_FUDETADE_CDCASILLA + u'=' + rs.m_DETIPOPAG;
    EXPECT_EQ(vistos, QStringList({"001=P1", "002=P2"}));
}

TEST_F(Declaracion, JuntaConLosRegistrosDeRemesa)
{
    // Box 001 has order 2 and box 002 order 1, the reverse of their codes, so the first row read
    // can be B only if the sort on NUMORDEN took effect.
    bd.db().Execute(QStringLiteral("INSERT INTO PATIPINFCAS VALUES ('650A1', 'R1', 1, 2, '001', 'A'), "
                                   "('650A1', 'R1', 1, 1, '002', 'B')"));
    Casilla(QStringLiteral("D1"), QStringLiteral("001"), QStringLiteral("uno"));
    Casilla(QStringLiteral("D1"), QStringLiteral("002"), QStringLiteral("dos"));

    CRegsCasillasSet rs(&bd.db());
    rs.m_strFilter = QStringLiteral("FUDETADE.CDMODELO = PATIPINFCAS.CDMODELO AND FUDETADE.CDCASILLA = "
                                    "PATIPINFCAS.CDCASILLA AND CDREGISTRO = ? AND CDDECLAR = ?");
    rs.m_lstParametros = {QStringLiteral("R1"), QStringLiteral("D1")};
    rs.m_strSort = QStringLiteral("CDCASREC ASC, NUMREG ASC, NUMORDEN ASC");
    rs.Open();
    ASSERT_EQ(rs.GetRecordCount(), 2);
    EXPECT_EQ(rs.m_XMLTAG, QStringLiteral("B"));
    EXPECT_EQ(rs.m_NUMORDEN, 1);
    rs.MoveNext();
    EXPECT_EQ(rs.m_DEVALOR, QStringLiteral("uno"));
    EXPECT_EQ(rs.m_NUMREG, 1);
}

TEST_F(Declaracion, ValoresDeCadaTipoComoXml)
{
    bd.db().Execute(QStringLiteral("CREATE TABLE FUTODO (CDDECLAR VARCHAR(255), NUMORDEN INTEGER, DEIMPORTE DOUBLE, "
                                   "FLMARCA BOOLEAN, DEFECHA DATETIME)"));
    // The first row holds a value in each column, with -1 as a true flag; the second holds NULL
    // wherever the expected text shows nothing between the two spaces of a tag. The zero date is a
    // value, so it prints and is not taken for NULL.
    bd.db().Execute(QStringLiteral("INSERT INTO FUTODO VALUES ('D1', 3, 1500, -1, ?), ('D1', NULL, NULL, 0, NULL)"),
                    {FechaCero()});
    CTodoSet rs(&bd.db());
    EXPECT_EQ(FilasXml(rs, QStringLiteral("FUTODO"), QStringLiteral("D1")),
              QStringLiteral("<FUTODO> \r\n"
                             "<Row> \r\n<CDDECLAR> D1 </CDDECLAR> \r\n<NUMORDEN> 3 </NUMORDEN> \r\n"
                             "<DEIMPORTE> 1500.000000 </DEIMPORTE> \r\n<FLMARCA> TRUE </FLMARCA> \r\n"
                             "<DEFECHA> 30/12/1899 00:00:00 </DEFECHA> \r\n</Row> \r\n"
                             "<Row> \r\n<CDDECLAR> D1 </CDDECLAR> \r\n<NUMORDEN>  </NUMORDEN> \r\n"
                             "<DEIMPORTE>  </DEIMPORTE> \r\n<FLMARCA> FALSE </FLMARCA> \r\n"
                             "<DEFECHA>  </DEFECHA> \r\n</Row> \r\n"
                             "</FUTODO> \r\n"));
}

TEST_F(Declaracion, XmlTrasUnErrorDaTextoVacio)
{
    CDaoDatabase otra;
    otra.Open(bd.ruta());
    // The exclusive transaction of this second connection keeps the first from reading until the
    // COMMIT below; the short wait set next makes the refusal come soon.
    otra.Conexion().exec(QStringLiteral("BEGIN EXCLUSIVE"));
    bd.db().SetEsperaBloqueo(20);

    CDetDeclarSet rs(&bd.db());
    EXPECT_EQ(rs.GetDetDeclar(QStringLiteral("D1")), QString());
    EXPECT_FALSE(rs.IsOpen());
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(app.m_mensajes[0].texto.startsWith(QStringLiteral("No se puede acceder a los datos")));
    otra.Conexion().exec(QStringLiteral("COMMIT"));
}
