/*
 * Checks the recordsets and collections of the goods, documents, establishments and succession
 * tables against a real database. Tests write rows with plain SQL, call the collection, and read
 * the table back as text through Filas or Columna, so the result does not depend on the code under
 * test. CopiarRegistros and BorrarRegistros are static and work straight on the table, while
 * GuardarRegistros and RestaurarRegistros are a pair on one object, which holds the snapshot
 * between the two calls. Most tests end by requiring that m_mensajes is empty, because some
 * operations report a database error there instead of throwing.
 */
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "database/colecciones/bienesmuebles.h"
#include "database/colecciones/documentos.h"
#include "database/colecciones/establecimientos.h"
#include "database/colecciones/sucesion.h"
#include "database/dao/daoexception.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The code rule, reached from outside.
struct CEstablecimientoPrueba : CEstablecimiento
{
    using CEstablecimiento::ObtenerCodigo;
};

// bd is declared before app, so the database outlives the pointer that the constructor stores in
// app.m_pDB.
struct TablasBienes : ::testing::Test
{
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    TablasBienes() { app.m_pDB = &bd.db(); }

    // A failing statement throws CDaoException, which ends the test unless it is caught; the
    // duplicate code test depends on that.
    void Sql(const QString& sql, const QVariantList& valores = {}) { bd.db().Execute(sql, valores); }

    // Every column of the rows exactly as the engine holds it (type, null,
    // full precision), in the given order.
    QStringList Filas(const QString& tabla, const QVariant& decl, const QString& orden = QStringLiteral("rowid"))
    {
        // IS instead of = lets a null declaration select the book rows, as = never matches null in
        // SQL. The table and the order are put in as text because identifiers cannot be bound;
        // rowid settles ties.
        QSqlQuery q = bd.db().Consultar(
            QStringLiteral("SELECT * FROM %1 WHERE CDDECLAR IS ? ORDER BY %2, rowid").arg(tabla, orden), {decl});
        QStringList filas;
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                // Null is written as NULL to tell it from an empty text, which leaves nothing
                // between two bars. Seventeen digits are enough to tell any two doubles apart, so
                // a copy that rounds a value shows up.
                valores << (v.isNull()                              ? QStringLiteral("NULL")
                            : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                                    : v.toString());
            }
            filas << valores.join(u'|');
        }
        return filas;
    }

    QStringList Columna(const QString& sql, const QVariantList& valores = {})
    {
        // Takes the first column only; a query that needs more joins them in SQL.
        QSqlQuery q = bd.db().Consultar(sql, valores);
        QStringList lista;
        while (q.next())
            lista << (q.isNull(0) ? QStringLiteral("NULL") : q.value(0).toString());
        return lista;
    }

    void Establecimiento(const QString& codigo, const QVariant& decl, const QString& nombre = QStringLiteral("Bar"))
    {
        // The values go by position, so they must follow the column order of the table. The row
        // has a NULL, an empty text and a time stamp, the three things a copy could confuse or
        // carry over by mistake.
        Sql(QStringLiteral("INSERT INTO FUESTABLECIMIENTOS VALUES (?, ?, 'T1', 'L2', ?, '48', '020', 'CL', 'Mayor', "
                           "'7', NULL, '', '2', '48001', '944000000', '2024-05-06 07:08:09')"),
            {codigo, decl, nombre});
    }

    // The next insert into the table with that key value fails as if another
    // program had stored the value a moment before: that program's row is
    // left behind.
    void ChoqueCon(const QString& tabla, const QString& columna, const QString& valor)
    {
        // Counts the clashes still to come. It goes from 1 to 0 at the first one, so the retry
        // with another code, or even the same one, is let through. A second call in the same test
        // would fail, since the table and the trigger already exist.
        Sql(QStringLiteral("CREATE TABLE choque (n INTEGER)"));
        Sql(QStringLiteral("INSERT INTO choque VALUES (1)"));
        // The trigger runs before the row is stored. FAIL keeps what the statement has done so
        // far, so both the lowered counter and the foreign row remain after the error.
        Sql(QStringLiteral("CREATE TRIGGER otro_programa BEFORE INSERT ON %1 "
                           "WHEN NEW.%2 = '%3' AND (SELECT n FROM choque) > 0 BEGIN "
                           "UPDATE choque SET n = n - 1; "
                           "INSERT INTO %1 (%2, CDDECLAR) VALUES (NEW.%2, 'OTRO'); "
                           // A real duplicate, failing so that the other row stays.
                           "INSERT OR FAIL INTO %1 (%2, CDDECLAR) VALUES (NEW.%2, 'OTRO'); END")
                .arg(tabla, columna, valor));
    }
};

} // namespace

TEST_F(TablasBienes, CadaRecordsetVinculaLasColumnasDeSuTabla)
{
    // Held through the base class so that one loop can check them all with the generic field
    // calls.
    std::unique_ptr<CDaoRecordset> sets[] = {
        std::make_unique<COtrBienDerSet>(&bd.db()),    std::make_unique<COtrosbienesSet>(&bd.db()),
        std::make_unique<CValMobNegSet>(&bd.db()),     std::make_unique<CValMobNoNegSet>(&bd.db()),
        std::make_unique<CVehiculosAerEmbSet>(&bd.db()), std::make_unique<CSucesionSet>(&bd.db()),
        std::make_unique<CCaracSucesionSet>(&bd.db()), std::make_unique<CDchoRealSet>(&bd.db()),
        std::make_unique<CDocumentosSet>(&bd.db()),    std::make_unique<CFicherosSet>(&bd.db()),
        std::make_unique<CEstablecimientoSet>(&bd.db()), std::make_unique<CMaquinaSet>(&bd.db()),
        std::make_unique<CTipoRentaSet>(&bd.db()),
    };
    for (const auto& rs : sets) {
        // The default SQL is the table name, possibly in brackets, which have to go before it can
        // be looked up in the catalogue.
        const QString tabla = rs->GetDefaultSQL().remove(u'[').remove(u']');
        QStringList vinculadas;
        CDaoFieldInfo info;
        for (int i = 0; i < rs->GetFieldCount(); ++i) {
            rs->GetFieldInfo(i, info);
            vinculadas << info.m_strName;
            // Type by type against the column of the same name: a wrong binding could otherwise
            // read a converted value without any error.
            EXPECT_EQ(info.m_nType, bd.db().TipoColumna(tabla, info.m_strName)) << qPrintable(info.m_strName);
        }
        // Compares the whole list in table order, so a column that is missing, extra or out of
        // place fails here.
        EXPECT_EQ(vinculadas, Columna(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {tabla}))
            << qPrintable(tabla);
        // Opening makes the engine accept the statement built from the bound names; an error would
        // appear in m_mensajes at the end.
        rs->Open();
        rs->Close();
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(TablasBienes, SiguienteCodigoDeEstablecimiento)
{
    // The next code is one more than the highest number found over declarations and book together,
    // padded to nine digits. Only the leading number of a code counts: 12AB is 12 and beats
    // 000000005, so 000000013 follows; ABC counts as 0. Blanks and a sign are accepted, so "
    // +40x" is 40 and gives 000000041. Past 999999999 the code grows to ten digits instead of
    // being cut.
    const struct
    {
        QStringList declaracion;
        QStringList libro;
        const char* siguiente;
    } casos[] = {
        {{}, {}, "000000001"},
        {{"000000007", "000000012"}, {"000000030"}, "000000031"},
        {{"ABC"}, {}, "000000001"},
        {{"12AB", "ABC"}, {"000000005"}, "000000013"},
        {{"999999999"}, {"000000001"}, "1000000000"},
        {{"  +40x", "-77"}, {"0"}, "000000041"},
    };
    for (const auto& caso : casos) {
        // The highest code is taken over the whole table, so rows left by the case before would
        // change the result.
        Sql(QStringLiteral("DELETE FROM FUESTABLECIMIENTOS"));
        for (const QString& codigo : caso.declaracion)
            Establecimiento(codigo, QStringLiteral("D1"));
        for (const QString& codigo : caso.libro)
            Establecimiento(codigo, QVariant());

        CEstablecimientoSet rs(&bd.db());
        EXPECT_EQ(rs.GetMaxCodigoEstabl(), QLatin1String(caso.siguiente));
        // Left open, at its end, for the caller to close.
        EXPECT_TRUE(rs.IsOpen());
        EXPECT_TRUE(rs.IsEOF());
        rs.Close();
        // The same rule through its three entrances; they must agree on every case. This one takes
        // no database, and the fixture has set app.m_pDB to the test one.
        EXPECT_EQ(CEstablecimientoPrueba::ObtenerCodigo(), QLatin1String(caso.siguiente));
        EXPECT_EQ(CEstablecimientoSet::CodigoSiguiente(&bd.db()), QLatin1String(caso.siguiente));
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    // After an error no code is made up; the user is told.
    Sql(QStringLiteral("ALTER TABLE FUESTABLECIMIENTOS RENAME COLUMN DETLF TO OTRO"));
    CEstablecimientoSet rs(&bd.db());
    // The two calls that return text handle the error themselves, with an empty code and one
    // message each, so their callers must check for empty.
    EXPECT_EQ(rs.GetMaxCodigoEstabl(), QString());
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(CEstablecimientoPrueba::ObtenerCodigo(), QString());
    EXPECT_EQ(app.m_mensajes.size(), 2);
    // This one leaves the error to its caller, who must be ready to catch it.
    EXPECT_THROW(CEstablecimientoSet::CodigoSiguiente(&bd.db()), CDaoException);
}

TEST_F(TablasBienes, LosCodigosDeEstablecimientoSonUnicos)
{
    // The code is unique over the whole table, not within each declaration: the book row already
    // blocks it for D1.
    Establecimiento(QStringLiteral("000000003"), QVariant());
    // Caught by hand rather than with EXPECT_THROW, because the error number is also checked.
    try {
        Establecimiento(QStringLiteral("000000003"), QStringLiteral("D1"));
        ADD_FAILURE() << "duplicate code stored";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.m_ErrorInfo.m_lErrorCode, 3022);
    }
}

TEST_F(TablasBienes, CopiaDeEstablecimientosConCodigosNuevos)
{
    // The highest code in the table belongs to the book, so the copies must start at 000000042
    // even though the declaration copied only reaches 000000030.
    Establecimiento(QStringLiteral("000000041"), QVariant(), QStringLiteral("Libro"));
    // Stored out of code order, and each name holds its old code, so the result shows which source
    // row got which new code. The apostrophe in the declaration would break a statement that
    // pasted the key in as text.
    for (const char* codigo : {"000000010", "000000002", "000000030"})
        Establecimiento(QLatin1String(codigo), QStringLiteral("O'1"), QStringLiteral("Bar %1").arg(QLatin1String(codigo)));
    const QStringList origen = Filas(QStringLiteral("FUESTABLECIMIENTOS"), QStringLiteral("O'1"));

    CEstablecimiento::CopiarRegistros(QStringLiteral("O'1"), QStringLiteral("D2"));
    // The last column is NULL although the source rows have a time stamp: the copy does not carry
    // it over. The empty text and the other NULL stay as they were.
    const QString resto = QStringLiteral("|T1|L2|Bar %1|48|020|CL|Mayor|7|NULL||2|48001|944000000|NULL");
    EXPECT_EQ(Filas(QStringLiteral("FUESTABLECIMIENTOS"), QStringLiteral("D2")),
              (QStringList{QStringLiteral("000000042|D2") + resto.arg(QStringLiteral("000000010")),
                           QStringLiteral("000000043|D2") + resto.arg(QStringLiteral("000000002")),
                           QStringLiteral("000000044|D2") + resto.arg(QStringLiteral("000000030"))}));
    // The source must come out unchanged, its time stamps included.
    EXPECT_EQ(Filas(QStringLiteral("FUESTABLECIMIENTOS"), QStringLiteral("O'1")), origen);

    // A code another program stores first is drawn again.
    ChoqueCon(QStringLiteral("FUESTABLECIMIENTOS"), QStringLiteral("CDESTABL"), QStringLiteral("000000045"));
    // The highest code is now 000000044, so the first copy asks for 000000045 and meets the clash.
    // It draws 000000046 and the other two rows follow on, with none lost or repeated.
    CEstablecimiento::CopiarRegistros(QStringLiteral("D2"), QStringLiteral("D3"));
    EXPECT_EQ(Columna(QStringLiteral("SELECT CDESTABL FROM FUESTABLECIMIENTOS WHERE CDDECLAR = 'D3' ORDER BY rowid")),
              (QStringList{"000000046", "000000047", "000000048"}));
    EXPECT_EQ(Columna(QStringLiteral("SELECT CDESTABL FROM FUESTABLECIMIENTOS WHERE CDDECLAR = 'OTRO'")),
              (QStringList{"000000045"}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(TablasBienes, InstantaneaDeEstablecimientosSinSelloDeTiempo)
{
    // The book row is there to show that restoring and deleting D1 leave it alone.
    Establecimiento(QStringLiteral("000000001"), QVariant(), QStringLiteral("Libro"));
    Establecimiento(QStringLiteral("000000005"), QStringLiteral("D1"));
    Establecimiento(QStringLiteral("000000009"), QStringLiteral("D1"));
    const QStringList libro = Filas(QStringLiteral("FUESTABLECIMIENTOS"), QVariant());

    CEstablecimiento coleccion;
    coleccion.GuardarRegistros(QStringLiteral("D1"));
    Sql(QStringLiteral("UPDATE FUESTABLECIMIENTOS SET DENOMBRE = 'otro' WHERE CDDECLAR = 'D1'"));
    coleccion.RestaurarRegistros(QStringLiteral("D1"));
    // ifnull is needed because joining a null with || makes the whole text null. The codes and the
    // name Bar come back, but the time stamp the rows had before the snapshot does not.
    EXPECT_EQ(Columna(QStringLiteral("SELECT CDESTABL || DENOMBRE || ifnull(FETIMESTAMP, 'NULL') "
                                     "FROM FUESTABLECIMIENTOS WHERE CDDECLAR = 'D1' ORDER BY rowid")),
              (QStringList{"000000005BarNULL", "000000009BarNULL"}));

    CEstablecimiento::BorrarRegistros(QStringLiteral("D1"));
    EXPECT_TRUE(Filas(QStringLiteral("FUESTABLECIMIENTOS"), QStringLiteral("D1")).isEmpty());
    EXPECT_EQ(Filas(QStringLiteral("FUESTABLECIMIENTOS"), QVariant()), libro);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(TablasBienes, OtrosBienesRenumeranYLosDemasConservanElOrden)
{
    // The numbers 9, 2 and 5 are out of order and LLENA has a gap at 3, so both the order of
    // copying and the choice of new numbers can be seen.
    Sql(QStringLiteral("INSERT INTO FUBIEOTR VALUES ('O1', 9, 'primero', 10.5, 'S', 50, NULL, 'S', 3), "
                       "('O1', 2, 'segundo', 0, 'N', 100, 1.25, 'N', 1), ('O1', 5, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                       "('LLENA', 1, 'a', 1, 'N', 1, 1, 'N', 1), ('LLENA', 2, 'b', 1, 'N', 1, 1, 'N', 1), "
                       "('LLENA', 4, 'c', 1, 'N', 1, 1, 'N', 1)"));
    COtrosBienes::CopiarRegistros(QStringLiteral("O1"), QStringLiteral("VACIA"));
    COtrosBienes::CopiarRegistros(QStringLiteral("O1"), QStringLiteral("LLENA"));
    // Rows are copied in the order they were stored, not by NUMORDEN, and numbered from 1: the old
    // 9, 2, 5 become 1, 2, 3. The nulls of the third row do not turn into zeros or empty texts.
    EXPECT_EQ(Filas(QStringLiteral("FUBIEOTR"), QStringLiteral("VACIA")),
              (QStringList{"VACIA|1|primero|10.5|S|50|NULL|S|3", "VACIA|2|segundo|0|N|100|1.25|N|1",
                           "VACIA|3|NULL|NULL|NULL|NULL|NULL|NULL|NULL"}));
    // New rows take the free numbers from the lowest up: LLENA has 1, 2 and 4, so the copies get
    // 3, 5 and 6 and no number is repeated.
    EXPECT_EQ(Columna(QStringLiteral("SELECT NUMORDEN FROM FUBIEOTR WHERE CDDECLAR = 'LLENA' ORDER BY rowid")),
              (QStringList{"1", "2", "4", "3", "5", "6"}));

    COtrosBienes otros;
    EXPECT_EQ(otros.ObtenerNumRegistros(QStringLiteral("O1")), 3);
    EXPECT_TRUE(otros.ExisteAlgunRegistro(QStringLiteral("O1")));
    EXPECT_EQ(otros.ObtenerNumRegistros(QStringLiteral("NINGUNA")), 0);
    EXPECT_FALSE(otros.ExisteAlgunRegistro(QStringLiteral("NINGUNA")));
    // Takes the row stored first, although its number 9 is the highest; a declaration without rows
    // gives an empty text.
    EXPECT_EQ(COtrosBienes::ObtenerDescOtroBien(QStringLiteral("O1")), QStringLiteral("primero"));
    EXPECT_EQ(COtrosBienes::ObtenerDescOtroBien(QStringLiteral("NINGUNA")), QString());

    // The annexes and lists that keep their numbers, gaps and clashes included.
    Sql(QStringLiteral("INSERT INTO FUBIEOBD VALUES ('O1', 9, 'G', 50, 'x', 1), ('O1', 2, 'P', 100, 'y', 2), "
                       "('LLENA', 2, 'P', 1, 'z', 3)"));
    // 007 must stay a text: read as a number it would lose its zeros. The same goes for 0012 with
    // its blanks in the next table.
    Sql(QStringLiteral("INSERT INTO FUBIEVMN VALUES ('O1', 5, 'G', '007', 'acc', 50, 12.5, 100)"));
    Sql(QStringLiteral("INSERT INTO FUBIEVMNN VALUES ('O1', 9, 'P', 25, 'A1', 'sl', 10, ' 0012 ', 2.5)"));
    Sql(QStringLiteral("INSERT INTO FUDOCUMENTOS VALUES ('O1', 2, '651', '2024', '05', 'N1', 'N2', 'd', 't', "
                       "'desc', '99', 12.75), ('O1', 9, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
    // Characters that mean something in XML must be stored and copied as they are, without
    // escapes.
    Sql(QStringLiteral("INSERT INTO FUFICHEROS VALUES ('O1', 5, '<texto & más>'), ('LLENA', 5, 'f')"));
    COtrBienDer::CopiarRegistros(QStringLiteral("O1"), QStringLiteral("LLENA"));
    CValMobNeg::CopiarRegistros(QStringLiteral("O1"), QStringLiteral("LLENA"));
    CValMobNoNeg::CopiarRegistros(QStringLiteral("O1"), QStringLiteral("LLENA"));
    CDocumentos::CopiarRegistros(QStringLiteral("O1"), QStringLiteral("LLENA"));
    CFicheros::CopiarRegistros(QStringLiteral("O1"), QStringLiteral("LLENA"));
    // LLENA already had number 2 and receives another 2: the copy adds rows without looking at the
    // numbers in use, so in these tables NUMORDEN does not identify a row.
    EXPECT_EQ(Filas(QStringLiteral("FUBIEOBD"), QStringLiteral("LLENA")),
              (QStringList{"LLENA|2|P|1|z|3", "LLENA|9|G|50|x|1", "LLENA|2|P|100|y|2"}));
    EXPECT_EQ(Filas(QStringLiteral("FUBIEVMN"), QStringLiteral("LLENA")),
              (QStringList{"LLENA|5|G|007|acc|50|12.5|100"}));
    EXPECT_EQ(Filas(QStringLiteral("FUBIEVMNN"), QStringLiteral("LLENA")),
              (QStringList{"LLENA|9|P|25|A1|sl|10| 0012 |2.5"}));
    EXPECT_EQ(Filas(QStringLiteral("FUDOCUMENTOS"), QStringLiteral("LLENA")),
              (QStringList{"LLENA|2|651|2024|05|N1|N2|d|t|desc|99|12.75",
                           "LLENA|9|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL"}));
    EXPECT_EQ(Filas(QStringLiteral("FUFICHEROS"), QStringLiteral("LLENA")),
              (QStringList{"LLENA|5|f", "LLENA|5|<texto & más>"}));

    // Each list counts its own table only.
    EXPECT_EQ(CDocumentos().ObtenerNumRegistros(QStringLiteral("O1")), 2);
    EXPECT_EQ(CFicheros().ObtenerNumRegistros(QStringLiteral("O1")), 1);
    // The earlier copy into VACIA filled FUBIEOTR only, so the files list must still find nothing
    // there.
    EXPECT_FALSE(CFicheros().ExisteAlgunRegistro(QStringLiteral("VACIA")));
    EXPECT_EQ(CValMobNoNeg().ObtenerNumRegistros(QStringLiteral("LLENA")), 1);
    EXPECT_EQ(COtrBienDer().ObtenerNumRegistros(QStringLiteral("LLENA")), 3);
    EXPECT_TRUE(CValMobNeg().ExisteAlgunRegistro(QStringLiteral("O1")));
    EXPECT_FALSE(CVehiculosAerEmb().ExisteAlgunRegistro(QStringLiteral("O1")));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(TablasBienes, FechaDePrimeraMatriculacionTalComoSeLeyo)
{
    // A new set starts with the current time, not with a null date. Five seconds of margin allow
    // for a slow run.
    EXPECT_LE(qAbs(CVehiculosAerEmbSet(&bd.db()).m_DEFEPRIMA.secsTo(QDateTime::currentDateTime())), 5);

    // Three dates that are easily mixed up: one with a time of day, a null, and 1899-12-30, day
    // zero of OLE dates. Each must come back as itself.
    Sql(QStringLiteral("INSERT INTO FUBIEVAE VALUES ('D1', 'G', 2, 50, '1999-04-05 06:07:08', 'Seat Ibiza', 3000), "
                       "('D1', 'P', 1, 100, NULL, 'Velero', 0), ('D1', NULL, 3, NULL, '1899-12-30 00:00:00', NULL, NULL)"));
    const QStringList antes = Filas(QStringLiteral("FUBIEVAE"), QStringLiteral("D1"));

    CVehiculosAerEmb coleccion;
    coleccion.GuardarRegistros(QStringLiteral("D1"));
    // Without WHERE, but D1 has the only rows at this point.
    Sql(QStringLiteral("UPDATE FUBIEVAE SET DEFEPRIMA = '2020-01-01 00:00:00'"));
    coleccion.RestaurarRegistros(QStringLiteral("D1"));
    EXPECT_EQ(Filas(QStringLiteral("FUBIEVAE"), QStringLiteral("D1")), antes);

    // Takes number 2 in D2 beforehand, so the copy of the Seat row repeats it.
    Sql(QStringLiteral("INSERT INTO FUBIEVAE (CDDECLAR, NUMORDEN) VALUES ('D2', 2)"));
    CVehiculosAerEmb::CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D2"));
    QStringList copiadas = antes;
    // The expected rows are the source rows with the declaration changed; D1 followed by a bar
    // occurs only at the start of each, so nothing else is touched.
    copiadas.replaceInStrings(QStringLiteral("D1|"), QStringLiteral("D2|"));
    // The row that D2 already had comes first, since reading goes by rowid and copies are added
    // after it.
    copiadas.prepend(QStringLiteral("D2|NULL|2|NULL|NULL|NULL|NULL"));
    EXPECT_EQ(Filas(QStringLiteral("FUBIEVAE"), QStringLiteral("D2")), copiadas);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(TablasBienes, LasDosPilasDeSucesionSeRestauranLaUnaALaOtra)
{
    // Written through one stack, read through the other.
    {
        CSucesionSet rs(&bd.db());
        rs.Open();
        // The values must be assigned between AddNew and Update, which is the call that stores the
        // row.
        rs.AddNew();
        rs.m_CDDECLAR = QStringLiteral("D'1");
        rs.m_SWSUCTES = true;
        rs.m_CDTIPSUC = QStringLiteral("006");
        rs.Update();
        rs.Close();
    }
    // Adds a row of nulls to the same declaration, so that restoring has to keep two rows, and a
    // D2 row that must survive everything below.
    Sql(QStringLiteral("INSERT INTO FUCARSUC VALUES ('D''1', NULL, NULL), ('D2', 0, '001')"));
    CCaracSucesionSet leido(&bd.db());
    // Two rows match the key; the set stands on the first one, stored by the other class. The key
    // is passed as it is, apostrophe included.
    leido.AbrirPorClave(QStringLiteral("CDDECLAR"), QStringLiteral("D'1"));
    EXPECT_TRUE(leido.m_SWSUCTES);
    EXPECT_EQ(leido.m_CDTIPSUC, QStringLiteral("006"));
    leido.Close();
    const QStringList antes = Filas(QStringLiteral("FUCARSUC"), QStringLiteral("D'1"));
    // True is stored as -1. Later checks compare with this list, so the test stops here if it is
    // wrong.
    ASSERT_EQ(antes, (QStringList{"D'1|-1|006", "D'1|NULL|NULL"}));

    CSucesion sucesion;
    CCaracSucesion carac;
    // Both snapshots are taken before any change, so either object alone can bring the rows back.
    sucesion.GuardarRegistros(QStringLiteral("D'1"));
    carac.GuardarRegistros(QStringLiteral("D'1"));

    // Each restores the rows the other one's snapshot holds.
    Sql(QStringLiteral("UPDATE FUCARSUC SET SWSUCTES = 0, CDTIPSUC = 'X' WHERE CDDECLAR = 'D''1'"));
    carac.RestaurarRegistros(QStringLiteral("D'1"));
    EXPECT_EQ(Filas(QStringLiteral("FUCARSUC"), QStringLiteral("D'1")), antes);
    Sql(QStringLiteral("DELETE FROM FUCARSUC WHERE CDDECLAR = 'D''1'"));
    sucesion.RestaurarRegistros(QStringLiteral("D'1"));
    EXPECT_EQ(Filas(QStringLiteral("FUCARSUC"), QStringLiteral("D'1")), antes);
    // Restoring over rows already in place must replace them; adding them would leave four.
    carac.RestaurarRegistros(QStringLiteral("D'1"));
    EXPECT_EQ(Filas(QStringLiteral("FUCARSUC"), QStringLiteral("D'1")), antes);

    CSucesion::CopiarRegistros(QStringLiteral("D'1"), QStringLiteral("D3"));
    CCaracSucesion::CopiarRegistros(QStringLiteral("D'1"), QStringLiteral("D4"));
    EXPECT_EQ(Filas(QStringLiteral("FUCARSUC"), QStringLiteral("D3")), (QStringList{"D3|-1|006", "D3|NULL|NULL"}));
    EXPECT_EQ(Filas(QStringLiteral("FUCARSUC"), QStringLiteral("D4")), (QStringList{"D4|-1|006", "D4|NULL|NULL"}));
    // Crossed on purpose: each class deletes the rows that the other one copied.
    CCaracSucesion::BorrarRegistros(QStringLiteral("D3"));
    CSucesion::BorrarRegistros(QStringLiteral("D4"));
    EXPECT_TRUE(Filas(QStringLiteral("FUCARSUC"), QStringLiteral("D3")).isEmpty());
    EXPECT_TRUE(Filas(QStringLiteral("FUCARSUC"), QStringLiteral("D4")).isEmpty());
    EXPECT_EQ(Filas(QStringLiteral("FUCARSUC"), QStringLiteral("D2")), (QStringList{"D2|0|001"}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(TablasBienes, DerechoRealYTipoDeRenta)
{
    CDchoRealSet derecho(&bd.db());
    EXPECT_EQ(derecho.m_FECNACIM, FechaCero());
    derecho.Open();
    derecho.AddNew();
    derecho.m_CDDECLAR = QStringLiteral("D1");
    derecho.m_CDTIPDER = QStringLiteral("USU");
    derecho.m_SWTEMVIT = false;
    // 12.5 has an exact binary form, so it can be compared with == after being stored and read.
    derecho.m_NUMANYOS = 12.5f;
    derecho.m_FECNACIM = QDateTime(QDate(1950, 2, 3), QTime(0, 0));
    derecho.Update();
    derecho.Close();
    // Opening again by key reads the values from the table, so the checks below do not just see
    // what was assigned above.
    derecho.AbrirPorClave(QStringLiteral("CDDECLAR"), QStringLiteral("D1"));
    EXPECT_EQ(derecho.m_NUMANYOS, 12.5f);
    EXPECT_FALSE(derecho.m_SWTEMVIT);
    EXPECT_EQ(derecho.m_FECNACIM, QDateTime(QDate(1950, 2, 3), QTime(0, 0)));
    derecho.Close();

    Sql(QStringLiteral("INSERT INTO FUTIPREN VALUES ('D1', -1, 0, 36, 1234.56, 'S'), ('D1', NULL, -1, NULL, NULL, NULL)"));
    CTipoRenta::CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D2"));
    // 1234.56 has no exact double, and seventeen digits show its nearest one. Equality here means
    // that the amount was not rounded on the way. The flags keep -1, 0 and null apart.
    EXPECT_EQ(Filas(QStringLiteral("FUTIPREN"), QStringLiteral("D2")),
              (QStringList{"D2|-1|0|36|1234.5599999999999|S", "D2|NULL|-1|NULL|NULL|NULL"}));
    CTipoRenta renta;
    EXPECT_EQ(renta.ObtenerNumRegistros(QStringLiteral("D2")), 2);
    EXPECT_FALSE(renta.ExisteAlgunRegistro(QStringLiteral("D3")));
    EXPECT_EQ(renta.ObtenerNumRegistros(QStringLiteral("D3")), 0);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
