/*
 * Checks the exchange of database tables with XML by exporting the rows of one declaration,
 * importing them under another code and comparing what the database then holds. Each test gets a
 * fresh database, a host that records messages and an exchanger on that database. The usual path
 * is Sql to store rows, GetExport to write them, Valores to cut the text into values, GetImport to
 * store those again, and Filas or Cuenta to look at the result. A refusal is recognised by an
 * empty result, the recorded messages and unchanged row counts.
 */
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "services/exportimporttabletoxml.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

struct XmlTablas : ::testing::Test
{
    // Declared before xml, whose initialiser takes the address of this database; destruction in
    // reverse order then keeps it alive until xml and app are gone.
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    CExportImportTableToXML xml{&bd.db()};

    XmlTablas()
    {
        app.m_pDB = &bd.db();
        // A table with a column of every type the exchange carries.
        Sql(QStringLiteral("CREATE TABLE FUPRUEBA (CDDECLAR VARCHAR(255), TEXTO VARCHAR(255), NOTAS MEMO, "
                           "CORTO SMALLINT, LARGO INTEGER, SIMPLE REAL, DOBLE DOUBLE, SW BOOLEAN, FECHA DATETIME)"));
    }

    void Sql(const QString& sql, const QVariantList& valores = {}) { bd.db().Execute(sql, valores); }

    // Every column of the rows exactly as the engine holds it, CDDECLAR
    // left out, in the order they were stored.
    QStringList Filas(const QString& tabla, const QString& decl)
    {
        // The table name is pasted in because a name cannot be bound, whereas the declaration code
        // is bound, so D'1 needs no doubling of its quote here.
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT * FROM %1 WHERE CDDECLAR = ? ORDER BY rowid").arg(tabla),
                                        {decl});
        QStringList filas;
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.record().count(); ++i) {
                if (q.record().fieldName(i) == u"CDDECLAR")
                    continue;
                const QVariant v = q.value(i);
                // The type name goes with the value, so the integer 1 and the text 1 differ:
                // qlonglong:1 against QString:1. NULL has no prefix and cannot be taken for an
                // empty text, which gives "QString:" alone. Doubles get 17 significant digits,
                // enough to tell two different ones apart.
                valores << (v.isNull() ? QStringLiteral("NULL")
                                       : QString::fromUtf8(v.typeName()) + u':'
                                             + (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                                                : v.toString()));
            }
            filas << valores.join(u'|');
        }
        return filas;
    }

    int Cuenta(const QString& tabla)
    {
        // Counts the rows of all declarations, so a refused import that stored something under
        // whatever code would show.
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT count(*) FROM %1").arg(tabla), {});
        q.next();
        return q.value(0).toInt();
    }

    // The value texts of each row, as a host reads them out of the export.
    static QList<QStringList> Valores(const QString& texto)
    {
        QList<QStringList> filas;
        // The separator is space, carriage return and line feed together. A null is written as a
        // bare line feed and a carriage return inside a text as an entity, so neither splits a
        // value.
        const QStringList lineas = texto.split(QStringLiteral(" \r\n"));
        for (const QString& linea : lineas) {
            if (linea == u"<Row>") {
                filas.append(QStringList());
            } else if (linea.startsWith(u'<') && !linea.startsWith(u"</") && linea.contains(u"</") && !filas.isEmpty()) {
                // On the CORTO line of value -7 the first '>' is at 6, so the value starts at 7;
                // the closing tag starts at 9, which leaves the two characters of -7. Entities are
                // not turned back here; GetImport receives them as written.
                const qsizetype inicio = linea.indexOf(u'>') + 1;
                filas.last() << linea.mid(inicio, linea.lastIndexOf(u"</") - inicio);
            }
        }
        return filas;
    }

    QStringList Textos() const
    {
        QStringList textos;
        for (const auto& m : app.m_mensajes)
            textos << m.texto;
        return textos;
    }
};

} // namespace

TEST_F(XmlTablas, ExportacionDeCadaTipoDeColumna)
{
    // Ordinary values, empty and zero values, nulls, and a row of another declaration that must
    // stay out of the export.
    Sql(QStringLiteral("INSERT INTO FUPRUEBA VALUES ('D''1', '<a & \"b\" ''c''>', 'línea 1\nlínea 2', -7, 123456789, "
                       "0.25, 1500, -1, '1999-04-05 06:07:08'), "
                       "('D''1', '', '\n', 0, 0, 0, 0.000001, 0, '1899-12-30 00:00:00'), "
                       "('D''1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                       "('OTRA', 'x', 'x', 1, 1, 1, 1, 1, NULL)"));
    // The format must keep these apart: an empty element is an empty text or, in FECHA, the zero
    // date 1899-12-30; a bare line feed is a null; a line feed stored in a text is an entity. SW
    // goes from -1 to TRUE, reals get six decimals, and dates go day first, so 1999-04-05 becomes
    // 05/04/1999.
    const QString esperado = QStringLiteral(
        "<FUPRUEBA> \r\n"
        "<Row> \r\n"
        "<CDDECLAR>D&apos;1</CDDECLAR> \r\n"
        "<TEXTO>&lt;a &amp; &quot;b&quot; &apos;c&apos;&gt;</TEXTO> \r\n"
        "<NOTAS>línea 1&#10;línea 2</NOTAS> \r\n"
        "<CORTO>-7</CORTO> \r\n"
        "<LARGO>123456789</LARGO> \r\n"
        "<SIMPLE>0.250000</SIMPLE> \r\n"
        "<DOBLE>1500.000000</DOBLE> \r\n"
        "<SW>TRUE</SW> \r\n"
        "<FECHA>05/04/1999 06:07:08</FECHA> \r\n"
        "</Row> \r\n"
        "<Row> \r\n"
        "<CDDECLAR>D&apos;1</CDDECLAR> \r\n"
        "<TEXTO></TEXTO> \r\n"
        "<NOTAS>&#10;</NOTAS> \r\n"
        "<CORTO>0</CORTO> \r\n"
        "<LARGO>0</LARGO> \r\n"
        "<SIMPLE>0.000000</SIMPLE> \r\n"
        "<DOBLE>0.000001</DOBLE> \r\n"
        "<SW>FALSE</SW> \r\n"
        "<FECHA></FECHA> \r\n"
        "</Row> \r\n"
        "<Row> \r\n"
        "<CDDECLAR>D&apos;1</CDDECLAR> \r\n"
        "<TEXTO>\n</TEXTO> \r\n"
        "<NOTAS>\n</NOTAS> \r\n"
        "<CORTO>\n</CORTO> \r\n"
        "<LARGO>\n</LARGO> \r\n"
        "<SIMPLE>\n</SIMPLE> \r\n"
        "<DOBLE>\n</DOBLE> \r\n"
        "<SW>\n</SW> \r\n"
        "<FECHA>\n</FECHA> \r\n"
        "</Row> \r\n"
        "</FUPRUEBA> \r\n");
    const QString texto = xml.GetExport(QStringLiteral("D'1"), QStringLiteral("FUPRUEBA"));
    EXPECT_EQ(texto.toStdString(), esperado.toStdString());
    EXPECT_FALSE(xml.IsOpen());

    // Every value comes back as it was: empty text, lone line feed, zero
    // date, six-decimal numbers and nulls included.
    const QList<QStringList> filas = Valores(texto);
    ASSERT_EQ(filas.size(), 3);
    // Each list still begins with the old code. The code stored is the one passed as first
    // argument, as the query for D2 below relies on.
    for (const QStringList& valores : filas)
        EXPECT_FALSE(xml.GetImport(QStringLiteral("D2"), QStringLiteral("FUPRUEBA"), valores).isEmpty());
    EXPECT_EQ(Filas(QStringLiteral("FUPRUEBA"), QStringLiteral("D2")), Filas(QStringLiteral("FUPRUEBA"), QStringLiteral("D'1")));
    EXPECT_EQ(xml.GetExport(QStringLiteral("D2"), QStringLiteral("FUPRUEBA")),
              QString(esperado).replace(QStringLiteral("D&apos;1"), QStringLiteral("D2")));

    // A declaration without rows is not a refusal: the table element is still written, with
    // nothing inside. The lower-case name is found and comes out in capitals.
    EXPECT_EQ(xml.GetExport(QStringLiteral("NINGUNA"), QStringLiteral("fuprueba")),
              QStringLiteral("<FUPRUEBA> \r\n</FUPRUEBA> \r\n"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(XmlTablas, LaImportacionDaClaveNuevaSoloAParticipantesYEstablecimientos)
{
    // The highest code, 41, belongs to a row without a declaration, while D1 has 7. The copy must
    // get 42, one more than the highest of the whole table, and not 8, which looking at D1 alone
    // would give.
    Sql(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, DENOMBRE, NUMORDEN) VALUES "
                       "('000000041', NULL, 'Libro', NULL), ('000000007', 'D1', 'Ana', 1)"));
    Sql(QStringLiteral("INSERT INTO FUESTABLECIMIENTOS (CDESTABL, CDDECLAR, DENOMBRE) VALUES "
                       "('000000030', NULL, 'Libro'), ('000000012', 'D1', 'Bar')"));
    // The rows of this table get no new key, so the copy must equal the original in every column
    // outside CDDECLAR.
    Sql(QStringLiteral("INSERT INTO FUBIEOTR VALUES ('D1', 9, 'piso', 10.5, 'S', 50, NULL, 'S', 3)"));

    for (const char* tabla : {"PAINTERVIN", "FUESTABLECIMIENTOS", "FUBIEOTR"}) {
        const QList<QStringList> filas = Valores(xml.GetExport(QStringLiteral("D1"), QLatin1String(tabla)));
        ASSERT_EQ(filas.size(), 1) << tabla;
        EXPECT_FALSE(xml.GetImport(QStringLiteral("D2"), QLatin1String(tabla), filas.first()).isEmpty()) << tabla;
    }
    QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT CDINTERVIN, DENOMBRE, NUMORDEN FROM PAINTERVIN WHERE CDDECLAR = 'D2'"), {});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("000000042"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Ana"));
    EXPECT_EQ(q.value(2).toInt(), 1);
    q = bd.db().Consultar(QStringLiteral("SELECT CDESTABL, DENOMBRE FROM FUESTABLECIMIENTOS WHERE CDDECLAR = 'D2'"), {});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("000000031"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Bar"));
    EXPECT_EQ(Filas(QStringLiteral("FUBIEOTR"), QStringLiteral("D2")), Filas(QStringLiteral("FUBIEOTR"), QStringLiteral("D1")));

    // A code another program stores first is drawn again.
    Sql(QStringLiteral("CREATE TABLE choque (n INTEGER)"));
    Sql(QStringLiteral("INSERT INTO choque VALUES (1)"));
    // With 31 as the highest code, the import first tries 32. The trigger lowers n to 0, stores 32
    // under OTRO and then fails on the duplicate, leaving that row in place. The next draw finds
    // 32 as the highest and takes 33; with n at 0 the trigger cannot get in the way twice.
    Sql(QStringLiteral("CREATE TRIGGER otro_programa BEFORE INSERT ON FUESTABLECIMIENTOS "
                       "WHEN NEW.CDESTABL = '000000032' AND (SELECT n FROM choque) > 0 BEGIN "
                       "UPDATE choque SET n = n - 1; "
                       "INSERT INTO FUESTABLECIMIENTOS (CDESTABL, CDDECLAR) VALUES (NEW.CDESTABL, 'OTRO'); "
                       // A real duplicate, failing so that the other row stays.
                       "INSERT OR FAIL INTO FUESTABLECIMIENTOS (CDESTABL, CDDECLAR) VALUES (NEW.CDESTABL, 'OTRO'); "
                       "END"));
    const QList<QStringList> filas = Valores(xml.GetExport(QStringLiteral("D1"), QStringLiteral("FUESTABLECIMIENTOS")));
    EXPECT_FALSE(xml.GetImport(QStringLiteral("D3"), QStringLiteral("FUESTABLECIMIENTOS"), filas.first()).isEmpty());
    q = bd.db().Consultar(QStringLiteral("SELECT CDESTABL FROM FUESTABLECIMIENTOS WHERE CDDECLAR = 'D3'"), {});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("000000033"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(XmlTablas, LaSentenciaImportadaLlevaSusValoresAparte)
{
    // The x stands in the place of CDDECLAR and is not stored, as D'9 takes its place. The last
    // value holds a quote and SQL text; being bound, it must end up in the column character by
    // character.
    const QString sql = xml.GetImport(QStringLiteral("D'9"), QStringLiteral("FUCARSUC"),
                                      {QStringLiteral("x"), QStringLiteral("TRUE"), QStringLiteral("'); DROP TABLE FUCARSUC; --")});
    EXPECT_EQ(sql, QStringLiteral("INSERT INTO [FUCARSUC] ([CDDECLAR], [SWSUCTES], [CDTIPSUC]) VALUES (?, ?, ?)"));
    EXPECT_EQ(Filas(QStringLiteral("FUCARSUC"), QStringLiteral("D'9")),
              (QStringList{"qlonglong:-1|QString:'); DROP TABLE FUCARSUC; --"}));
}

TEST_F(XmlTablas, NombresDeTablaAjenosAlEsquemaSeRechazan)
{
    Sql(QStringLiteral("INSERT INTO FUBIEOTR (CDDECLAR, NUMORDEN) VALUES ('D1', 1)"));
    // Besides an unknown name there are a closing bracket that would end the quoted name early, an
    // empty name, and sqlite_master, which the engine has but the exchange must refuse.
    const QString nombres[] = {QStringLiteral("NOEXISTE"), QStringLiteral("FUBIEOTR]"),
                               QStringLiteral("FUBIEOTR] WHERE 1 = 1; DROP TABLE [FUBIEOTR"), QStringLiteral(""),
                               QStringLiteral("sqlite_master")};
    for (const QString& nombre : nombres) {
        app.m_mensajes.clear();
        EXPECT_EQ(xml.GetExport(QStringLiteral("D1"), nombre), QString()) << qPrintable(nombre);
        EXPECT_EQ(xml.GetImport(QStringLiteral("D2"), nombre, {QStringLiteral("a"), QStringLiteral("1")}), QString());
        // Told as a table the database does not have, not as a lost connection.
        ASSERT_EQ(app.m_mensajes.size(), 2) << qPrintable(nombre);
        EXPECT_EQ(app.m_mensajes.at(0).texto,
                  QStringLiteral("La base de datos de usuario es de una versión anterior al programa. Por favor, "
                                 "revise la instalación"));
    }
    // The refusals are told through MostrarMensaje; one that went through ProcessWndProcException
    // would have raised this count.
    EXPECT_EQ(app.m_nExcepciones, 0);
    EXPECT_EQ(Cuenta(QStringLiteral("FUBIEOTR")), 1);
}

TEST_F(XmlTablas, ImportacionesQueNoInsertanNada)
{
    // In the order of the columns, which the indices below refer to: 0 is CDDECLAR, 3 CORTO, 4
    // LARGO, 5 SIMPLE, 6 DOBLE, 7 SW and 8 FECHA.
    const QStringList completa = {QStringLiteral("D1"), QStringLiteral("t"), QStringLiteral("n"), QStringLiteral("1"),
                                  QStringLiteral("2"),  QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("TRUE"),
                                  QStringLiteral("01/02/2003 04:05:06")};
    // Each case spoils one thing. 40000 is above 32767, the largest SMALLINT; 1.5 is no whole
    // number for LARGO; 1,5 has a comma where the decimal point belongs; and 31 February does not
    // exist.
    const struct
    {
        int indice; // value changed, or -1 to drop the last value, -2 to add one
        const char* valor;
        const char* mensaje;
    } casos[] = {
        {-1, "", "El número de campos de la tabla no es el mismo que el leído del XML."},
        {-2, "", "El número de campos de la tabla no es el mismo que el leído del XML."},
        {3, "abc", "Error no traducido"},
        {3, "40000", "Error no traducido"},
        {4, "1.5", "Error no traducido"},
        {5, "1,5", "Error no traducido"},
        {8, "31/02/2003 00:00:00", "Error no traducido"},
        // Only plain decimal numbers come in from outside.
        {6, "inf", "Error no traducido"},
        {6, "-inf", "Error no traducido"},
        {5, "nan", "Error no traducido"},
        {6, "1e5", "Error no traducido"},
        {6, "0x10", "Error no traducido"},
        {4, "0x10", "Error no traducido"},
        {3, "1e2", "Error no traducido"},
        {6, "1.5.2", "Error no traducido"},
        {6, "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
            "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
            "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
            "9999999999",
         "Error no traducido"},
    };
    for (const auto& caso : casos) {
        app.m_mensajes.clear();
        // A new copy each time, so that changes do not pile up and a refusal comes from this
        // case's change alone.
        QStringList valores = completa;
        if (caso.indice == -1)
            valores.removeLast();
        else if (caso.indice == -2)
            valores << QStringLiteral("x");
        else
            valores[caso.indice] = QLatin1String(caso.valor);
        EXPECT_EQ(xml.GetImport(QStringLiteral("D2"), QStringLiteral("FUPRUEBA"), valores), QString()) << caso.valor;
        ASSERT_EQ(app.m_mensajes.size(), 1) << caso.valor;
        EXPECT_TRUE(app.m_mensajes.at(0).texto.startsWith(QString::fromUtf8(caso.mensaje))) << qPrintable(app.m_mensajes.at(0).texto);
        EXPECT_EQ(app.m_mensajes.at(0).tipo, unsigned(MB_OK | MB_ICONERROR));
    }
    EXPECT_EQ(Cuenta(QStringLiteral("FUPRUEBA")), 0);
    // The unchanged list goes in, which shows that the refusals above came from the changes and
    // not from the list itself.
    EXPECT_FALSE(xml.GetImport(QStringLiteral("D2"), QStringLiteral("FUPRUEBA"), completa).isEmpty());
    EXPECT_EQ(Filas(QStringLiteral("FUPRUEBA"), QStringLiteral("D2")),
              (QStringList{"QString:t|QString:n|qlonglong:1|qlonglong:2|double:3|double:4|qlonglong:-1|QString:2003-02-01 04:05:06"}));

    // The code of an establishment cannot be drawn: the database's error,
    // told once.
    app.m_mensajes.clear();
    Sql(QStringLiteral("ALTER TABLE FUESTABLECIMIENTOS RENAME COLUMN DETLF TO OTRO"));
    EXPECT_EQ(xml.GetImport(QStringLiteral("D2"), QStringLiteral("FUESTABLECIMIENTOS"), QStringList(16, QStringLiteral("x"))),
              QString());
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_NE(app.m_mensajes.at(0).texto, QStringLiteral("El codigo máximo de Establecimiento no pudo ser obtenido."));
    EXPECT_EQ(Cuenta(QStringLiteral("FUESTABLECIMIENTOS")), 0);
}

TEST_F(XmlTablas, FechasConMilisegundosYRetornosDeCarro)
{
    // char(13) is a lone carriage return and char(13, 10) the pair. Written unescaped, an XML
    // reader would turn both into a plain line feed.
    Sql(QStringLiteral("INSERT INTO FUPRUEBA (CDDECLAR, TEXTO, NOTAS, FECHA) VALUES "
                       "('D1', 'a' || char(13) || 'b', 'c' || char(13, 10) || 'd', '2024-03-04 05:06:07.089')"));
    const QString texto = xml.GetExport(QStringLiteral("D1"), QStringLiteral("FUPRUEBA"));
    EXPECT_TRUE(texto.contains(QStringLiteral("<TEXTO>a&#13;b</TEXTO> \r\n"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("<NOTAS>c&#13;&#10;d</NOTAS> \r\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<FECHA>04/03/2024 05:06:07.089</FECHA> \r\n")));
    // The only carriage returns are those of the line ends.
    EXPECT_EQ(texto.count(u'\r'), texto.count(QStringLiteral(" \r\n")));

    const QList<QStringList> filas = Valores(texto);
    ASSERT_EQ(filas.size(), 1);
    EXPECT_FALSE(xml.GetImport(QStringLiteral("D2"), QStringLiteral("FUPRUEBA"), filas.first()).isEmpty());
    EXPECT_EQ(Filas(QStringLiteral("FUPRUEBA"), QStringLiteral("D2")), Filas(QStringLiteral("FUPRUEBA"), QStringLiteral("D1")));
    EXPECT_EQ(xml.GetExport(QStringLiteral("D2"), QStringLiteral("FUPRUEBA")), QString(texto).replace(QStringLiteral("D1"), QStringLiteral("D2")));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// A date is written from what the engine holds, however it is spelt there:
// milliseconds only when there are some, the zero date as nothing, and a
// text that is no date as a null.
TEST_F(XmlTablas, FechasComoLasGuardaElMotor)
{
    // A bare line feed stands for a null and an empty text for the zero date, but one millisecond
    // after the zero date is written in full. Hour 24 counts as the midnight that follows, so 4
    // March at 24:00 becomes 5 March at 00:00. A fraction of .5 is filled up to .500.
    const struct
    {
        const char* guardada;
        const char* escrita;
    } casos[] = {
        {"2024-03-04 05:06:07", "04/03/2024 05:06:07"},
        {"2024-03-04 05:06:07.000", "04/03/2024 05:06:07"},
        {"2024-03-04 05:06:07.5", "04/03/2024 05:06:07.500"},
        {"2024-03-04T05:06:07", "04/03/2024 05:06:07"},
        {"2024-03-04", "04/03/2024 00:00:00"},
        {"1899-12-30 00:00:00.000", ""},
        {"1899-12-30 00:00:00.001", "30/12/1899 00:00:00.001"},
        {"2024-02-30 00:00:00", "\n"},
        {"2024-03-04 24:00:00", "05/03/2024 00:00:00"},
        {"2024-03-04 05:06:07.0x9", "\n"},
        {"+024-03-04 05:06:07", "\n"},
        {"ayer", "\n"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.guardada);
        Sql(QStringLiteral("DELETE FROM FUPRUEBA"));
        // Stored directly, since the import would rewrite the date in its own form before the
        // export could see it.
        Sql(QStringLiteral("INSERT INTO FUPRUEBA (CDDECLAR, FECHA) VALUES ('D1', ?)"),
            {QString::fromLatin1(caso.guardada)});
        const QList<QStringList> filas = Valores(xml.GetExport(QStringLiteral("D1"), QStringLiteral("FUPRUEBA")));
        ASSERT_EQ(filas.size(), 1);
        EXPECT_EQ(filas.first().last().toStdString(), caso.escrita);
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(XmlTablas, ColumnasBinariasNoSeIntercambian)
{
    Sql(QStringLiteral("CREATE TABLE FUBINARIO (CDDECLAR VARCHAR(255), DATOS BLOB)"));
    Sql(QStringLiteral("INSERT INTO FUBINARIO VALUES ('D1', x'0102')"));
    const QString mensaje = QStringLiteral("El tipo LongBinary en el campo DATOS de la tabla FUBINARIO no es soportado.");

    EXPECT_EQ(xml.GetExport(QStringLiteral("D1"), QStringLiteral("FUBINARIO")), QString());
    EXPECT_EQ(xml.GetImport(QStringLiteral("D2"), QStringLiteral("FUBINARIO"), {QStringLiteral("D1"), QStringLiteral("x")}),
              QString());
    // Export and import each tell the same message once, naming the column that stopped them.
    EXPECT_EQ(Textos(), (QStringList{mensaje, mensaje}));
    EXPECT_EQ(Cuenta(QStringLiteral("FUBINARIO")), 1);
    EXPECT_FALSE(xml.IsOpen());
}
