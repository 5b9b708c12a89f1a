/*
 * Checks how PrepararRegRemesa turns the box values stored for a declaration into the fields of an
 * exchange record. The fixture writes field definitions, rules and values straight into the
 * database, so they must be in place before the call. Each field is then flattened to one line of
 * text and compared, which checks order and content together. The rules tried here format amounts,
 * cut texts, translate codes through a stored query and fill in descriptions.
 */
#include "formaprueba.h"

#include <QSqlQuery>

namespace {

using Registros = QList<CTesalDoc::stRegRemesa>;

// Counts the revisions and answers what the test asks.
class CFormaRemesa : public CFormaPrueba
{
public:
    // The base revision runs first, so m_bRevision can turn its success into a failure but not the
    // other way round.
    bool RevisarRegRemesa(const QString& sFiltro, const QString& sDeclaracion, const QString& sRegistro,
                          Registros& aRegistros) override
    {
        ++m_nRevisiones;
        return CFormaPrueba::RevisarRegRemesa(sFiltro, sDeclaracion, sRegistro, aRegistros) && m_bRevision;
    }

    int m_nRevisiones = 0;
    // When false, the revision fails, and PrepararRegRemesa answers false with it.
    bool m_bRevision = true;
};

// Record type "R1" of the test form: record 1 holds an amount, a name and a
// province code, record 2 the province's name and a free text.
struct Remesas : EntornoDoc
{
    Remesas()
    {
        SinListasDeCodigos();
        Campo("R1", 1, 1, "001", "Importe");
        Campo("R1", 1, 2, "002", "Nombre");
        Campo("R1", 1, 3, "003", "CodProv");
        Campo("R1", 2, 1, "010", "DescProv");
        Campo("R1", 2, 2, "011", "Libre");
        // A later test counts these two PRV rows to show that no rule's query has changed the
        // table.
        Concepto("PRV", "", "28", "VARDEL");
        Concepto("PRV", "", "01", "ALAVA");
    }
    // Stores the definition of one field of model 650A1: its record type, record number, order
    // within the record, box and tag.
    void Campo(const char* registro, int numReg, int numOrden, const char* casilla, const char* tag)
    {
        db().Execute(QStringLiteral("INSERT INTO PATIPINFCAS VALUES ('650A1', ?, ?, ?, ?, ?)"),
                     {QString::fromLatin1(registro), numReg, numOrden, QString::fromLatin1(casilla),
                      QString::fromLatin1(tag)});
    }
    void Concepto(const QString& concepto, const QString& filtro, const QString& codigo, const QString& valor,
                  const QString& observ = QString())
    {
        db().Execute(QStringLiteral("INSERT INTO PACONCOD VALUES (?, ?, ?, ?, ?)"),
                     {concepto, filtro, codigo, valor, observ});
    }
    // A rule is a PACONCOD row of concept XML and filter F. The record type goes in the code
    // column, the key in the value column and the rule's data in the last one: Regla("R1",
    // "001Importe", "2") stores XML, F, R1, 001Importe, 2.
    void Regla(const QString& registro, const QString& clave, const QString& dato)
    {
        Concepto(QStringLiteral("XML"), QStringLiteral("F"), registro, clave, dato);
    }
    // Stores a box value, by default for D1, the declaration the tests prepare. This overload
    // would hide the inherited Valor that runs a query, hence the using declaration below.
    void Valor(const char* casilla, const char* casRec, const QString& valor, const char* decl = "D1")
    {
        db().Execute(QStringLiteral("INSERT INTO FUDETADE VALUES (?, '650A1', ?, ?, ?)"),
                     {QString::fromLatin1(decl), QString::fromLatin1(casilla), QString::fromLatin1(casRec), valor});
    }
    using EntornoDoc::Valor;
    // One rule of each kind: an amount with two decimals, a name of at most five characters, a
    // translated code and a description. The first column of the translating query becomes the
    // value and the second its description, so code 28 gives 28-X for CodProv and VARDEL for
    // DescProv.
    void ReglasR1()
    {
        Regla("R1", "001Importe", "2");
        Regla("R1", "002Nombre", "longitud-maxima:5");
        Regla("R1", "TRADUCE:003CodProv",
              "SELECT CDCODIGO || '-X', DEVALOR FROM PACONCOD WHERE CDCONCEP = 'PRV' AND CDCODIGO = '%1'");
        // The data is the tag of the translated field whose description is taken, not a query.
        Regla("R1", "DESCRIBE:010DescProv", "CodProv");
    }
    // The fields as "box/occurrence/record.order/tag=value".
    static QStringList Textos(const Registros& registros)
    {
        QStringList textos;
        for (const auto& r : registros) {
            // The text built below leaves these two members out, so they are checked here.
            EXPECT_TRUE(r.sTexto2.isEmpty());
            EXPECT_FALSE(r.bIndicador);
            textos << QStringLiteral("%1/%2/%3.%4/%5=%6")
                          .arg(r.sCasilla, r.sCasRec)
                          .arg(r.lNumReg)
                          .arg(r.lNumOrden)
                          .arg(r.sXmlTag, r.sValor);
        }
        return textos;
    }
    // The exchange value of one box under one translating rule.
    QString Traducido(const QString& consulta, const QString& valor)
    {
        // Drops the rules and values of the previous call, so that one box under one rule is left.
        // The PRV rows stay because the queries read them.
        db().Execute(QStringLiteral("DELETE FROM PACONCOD WHERE CDCONCEP = 'XML'"));
        db().Execute(QStringLiteral("DELETE FROM FUDETADE"));
        Regla("R1", "TRADUCE:003CodProv", consulta);
        Valor("003", "000", valor);
        Registros registros;
        EXPECT_TRUE(doc.PrepararRegRemesa("F", "D1", "R1", registros));
        // Any count other than one comes back as a text with that count, so the caller's
        // comparison fails and shows it.
        return registros.size() == 1 ? registros.first().sValor : QStringLiteral("<%1 campos>").arg(registros.size());
    }

    CFormaRemesa doc;
};

TEST_F(Remesas, SinReglasLosValoresPasanTalCual)
{
    Valor("011", "000", "libre");
    Valor("001", "000", "1234,5");
    // This value of another declaration, and the next one, whose box has no field in R1, must not
    // come out.
    Valor("002", "000", "fuera", "D2");
    Valor("099", "000", "sin campo");

    // The list is not empty beforehand: new fields go after the entries the caller already had.
    Registros registros{CTesalDoc::stRegRemesa("900", "000", "previo", "", false, 9, 9, "Previo")};
    EXPECT_TRUE(doc.PrepararRegRemesa("F", "D1", "R1", registros));
    EXPECT_EQ(Textos(registros), QStringList({"900/000/9.9/Previo=previo", "001/000/1.1/Importe=1234,5",
                                              "011/000/2.2/Libre=libre"}));
    EXPECT_EQ(doc.m_nRevisiones, 1);

    // A record type without fields appends nothing and answers the revision.
    doc.m_bRevision = false;
    EXPECT_FALSE(doc.PrepararRegRemesa("F", "D1", "R2", registros));
    EXPECT_EQ(registros.size(), 3);
    EXPECT_EQ(doc.m_nRevisiones, 2);
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(Remesas, ReglasPorOcurrencia)
{
    ReglasR1();
    // Occurrence 000.
    Valor("001", "000", "1234,5");
    // Seven characters against a limit of five: ABCDE is left.
    Valor("002", "000", "ABCDEFG");
    Valor("003", "000", "28");
    // The stored text is replaced by the description of code 28; it only has to be non-empty for
    // the rule to act.
    Valor("010", "000", "x");
    Valor("011", "000", "libre");
    // Occurrence 001: an empty amount stays empty.
    Valor("011", "001", "otro");
    // This occurrence is stored in reverse box order, with the description ahead of the code it
    // depends on, and must still give ALAVA.
    Valor("010", "001", "y");
    Valor("003", "001", "01");
    Valor("002", "001", "ABC");
    Valor("001", "001", "");
    // Occurrence 002: a code without translation leaves its description empty.
    Valor("003", "002", "99");
    Valor("010", "002", "z");

    Registros registros;
    EXPECT_TRUE(doc.PrepararRegRemesa("F", "D1", "R1", registros));
    // Fields come by occurrence, then by record and order. A box stored empty still gives a field,
    // as 001 does in occurrence 001, while a box with no row, such as 001 in occurrence 002, gives
    // none.
    EXPECT_EQ(Textos(registros), QStringList({
                                     "001/000/1.1/Importe=1.234,50",
                                     "002/000/1.2/Nombre=ABCDE",
                                     "003/000/1.3/CodProv=28-X",
                                     "010/000/2.1/DescProv=VARDEL",
                                     "011/000/2.2/Libre=libre",
                                     "001/001/1.1/Importe=",
                                     "002/001/1.2/Nombre=ABC",
                                     "003/001/1.3/CodProv=01-X",
                                     "010/001/2.1/DescProv=ALAVA",
                                     "011/001/2.2/Libre=otro",
                                     "003/002/1.3/CodProv=",
                                     "010/002/2.1/DescProv=",
                                 }));
    EXPECT_TRUE(Mensajes().isEmpty());

    // Another filter has no rules.
    registros.clear();
    EXPECT_TRUE(doc.PrepararRegRemesa("G", "D1", "R1", registros));
    EXPECT_EQ(registros.first().sValor, "1234,5");
}

TEST_F(Remesas, ReglaDeDescripcionSinTraduccionEnSuOcurrencia)
{
    ReglasR1();
    // The translated box lies on the main page only: every occurrence takes
    // its description.
    Valor("003", "000", "28");
    // Occurrences 001 and 002 store no CodProv, so they take the description found for occurrence
    // 000. In ReglasPorOcurrencia, occurrence 002 has its own code 99, and its missing translation
    // leaves the description empty instead of falling back.
    Valor("010", "001", "y");
    Valor("010", "002", "z");
    // A describing rule that meets an empty value leaves it empty.
    Valor("010", "003", "");

    Registros registros;
    EXPECT_TRUE(doc.PrepararRegRemesa("F", "D1", "R1", registros));
    EXPECT_EQ(Textos(registros), QStringList({"003/000/1.3/CodProv=28-X", "010/001/2.1/DescProv=VARDEL",
                                              "010/002/2.1/DescProv=VARDEL", "010/003/2.1/DescProv="}));
}

TEST_F(Remesas, PrimeraReglaQueNombraLaClave)
{
    // Two rules name 001Importe, and the length rule is the one applied: it comes first both as
    // inserted and in text order. The rule's word is also accepted in capitals.
    Regla("R1", "001Importe", "LONGITUD-MAXIMA:3");
    Regla("R1", "TRADUCE:001Importe", "SELECT 'no', 'no'");
    // Zero decimals: 1.234,56 is read with a point for thousands and a comma for decimals, and
    // rounds to 1.235.
    Regla("R1", "002Nombre", "0");
    Valor("001", "000", "ABCDEFG");
    Valor("002", "000", "1.234,56");

    Registros registros;
    EXPECT_TRUE(doc.PrepararRegRemesa("F", "D1", "R1", registros));
    EXPECT_EQ(Textos(registros), QStringList({"001/000/1.1/Importe=ABC", "002/000/1.2/Nombre=1.235"}));
}

TEST_F(Remesas, ElValorDeLaCasillaVaComoParametro)
{
    // Ends at the comparison so that each case can add the marker quoted or bare.
    const QString porCodigo = QStringLiteral("SELECT DEVALOR, CDCODIGO FROM PACONCOD WHERE CDCONCEP = 'PRV' "
                                             "AND CDCODIGO = ");
    // The marker %1 may stand in single or double quotes, bare, or inside a longer literal: with
    // VAR, '%1%' matches as VAR%. The value goes in as data, so 28' OR '1'='1 is compared whole
    // with the codes, matches none and gives an empty text, and the apostrophe in a'b comes
    // through unchanged.
    const struct {
        QString consulta;
        const char* valor;
        const char* traducido;
    } casos[] = {
        {porCodigo + "'%1'", "28", "VARDEL"},
        {porCodigo + "\"%1\"", "28", "VARDEL"},
        {porCodigo + "%1", "01", "ALAVA"},
        {porCodigo + "'%1'", "28' OR '1'='1", ""},
        {porCodigo + "%1", "01 OR 1 = 1", ""},
        {"SELECT DEVALOR, '' FROM PACONCOD WHERE CDCONCEP = 'PRV' AND DEVALOR LIKE '%1%'", "VAR", "VARDEL"},
        {"SELECT 'O''Brien %1', '' WHERE '%1' = '28'", "28", "O'Brien 28"},
        {"SELECT '%1' || \"-%1-\", ''", "a'b", "a'b-a'b-"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Traducido(c.consulta, QString::fromUtf8(c.valor)), QString::fromUtf8(c.traducido)) << c.consulta.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PACONCOD WHERE CDCONCEP = 'PRV'")), "2");
    EXPECT_TRUE(Mensajes().isEmpty());

    // A query that fails shows its message and translates to nothing.
    EXPECT_EQ(Traducido(QStringLiteral("SELECT DEVALOR FROM PACONCOD WHERE CDCODIGO = '%1'"), "28"), "");
    EXPECT_EQ(Traducido(QStringLiteral("SELECT NO_HAY, DEVALOR FROM PACONCOD WHERE CDCODIGO = '%1'"), "28"), "");
    // One message for the query with a single column and one for the unknown column NO_HAY.
    EXPECT_EQ(Mensajes().size(), 2);

    // A table that is not in the database never reaches the engine, where
    // it would read as a lost connection.
    for (const char* consulta : {"SELECT X, Y FROM NO_EXISTE WHERE X = '%1'",
                                 "SELECT P.DEVALOR, '' FROM [PACONCOD] P, \"NO_EXISTE\" N WHERE P.CDCODIGO = '%1'",
                                 "SELECT DEVALOR, '' FROM PACONCOD JOIN NO_EXISTE ON 1 WHERE CDCODIGO = '%1'",
                                 "SELECT X, '' FROM (SELECT 1 AS X FROM no_existe) WHERE X = '%1'"})
        EXPECT_EQ(Traducido(QString::fromLatin1(consulta), "28"), "") << consulta;
    // Bracketed, quoted and aliased table names are recognised, and the words FROM NO_EXISTE
    // inside a text literal do not count as a table.
    EXPECT_EQ(Traducido(QStringLiteral("SELECT P.DEVALOR, '' FROM [PACONCOD] AS P, \"PAPARSIS\" S "
                                       "WHERE S.CDPARSIS = 'CPSEPCAM' AND P.CDCODIGO = '%1' "
                                       "AND P.CDCONCEP = 'PRV' AND 'FROM NO_EXISTE' <> ''"),
                        "28"),
              "VARDEL");
    // Still the two messages from before: a query on a missing table gives an empty value without
    // showing one.
    EXPECT_EQ(Mensajes().size(), 2);
    EXPECT_EQ(app.m_nExcepciones, 0);

    // A stored rule that is anything but one SELECT runs nothing.
    for (const char* consulta : {"SELECT DEVALOR, '' FROM PACONCOD WHERE CDCODIGO = '%1'; DELETE FROM PACONCOD",
                                 "DELETE FROM PACONCOD WHERE CDCODIGO = '%1'"})
        EXPECT_EQ(Traducido(QString::fromLatin1(consulta), "28"), "") << consulta;
    // Either DELETE would have lowered this count, the first to 0 and the second to 1.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PACONCOD WHERE CDCONCEP = 'PRV'")), "2");
    EXPECT_EQ(Mensajes().size(), 2);
}

TEST_F(Remesas, ErrorAlLeerLosCampos)
{
    Valor("001", "000", "1");
    Registros registros{CTesalDoc::stRegRemesa("900", "000", "previo", "", false, 9, 9, "Previo")};
    // The table is made again with five columns where Campo fills six, leaving out the tag, so the
    // table exists but reading its fields fails.
    db().Execute(QStringLiteral("DROP TABLE PATIPINFCAS"));
    db().Execute(QStringLiteral("CREATE TABLE PATIPINFCAS (CDMODELO TEXT, CDREGISTRO TEXT, NUMREG INTEGER, "
                                "NUMORDEN INTEGER, CDCASILLA TEXT)"));
    EXPECT_FALSE(doc.PrepararRegRemesa("F", "D1", "R1", registros));
    // After the failed read the caller's entry is still there alone, the revision is not reached,
    // and one message is shown.
    EXPECT_EQ(registros.size(), 1);
    EXPECT_EQ(doc.m_nRevisiones, 0);
    EXPECT_EQ(Mensajes().size(), 1);
}

} // namespace
