/*
 * Exercises recordsets and query definitions against a real SQLite file, checking what ends up
 * stored as well as what the recordset holds in its fields. Each test builds its own
 * CBaseDatosPrueba, so no rows pass from one test to another. Rows usually go in through
 * altaRemesa or plain SQL, are read or edited through a set, and are then checked by a second set
 * or a direct query. Expected failures go through codigoDe, which turns the exception into a
 * number to compare. Where two users matter, a second CDaoDatabase is opened on the same path, and
 * the order of its writes relative to the set's read is what the test is about.
 */
#include "basedatosprueba.h"
#include "database/dao/daoexception.h"
#include "database/cargadeudaset.h"
#include "database/dao/daoquerydef.h"
#include "database/declaracionsets.h"
#include "database/paramsisset.h"
#include "database/paramuserset.h"
#include "database/referenciasets.h"
#include "foundation/fechasmoneda.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Gives the error code of the CDaoException that the operation throws, or 0 when it ends without
// one, so a test can also expect 0 as success. An exception of another type is not caught here and
// fails the test.
long codigoDe(const std::function<void()>& operacion)
{
    try {
        operacion();
    } catch (const CDaoException& e) {
        return e.m_ErrorInfo.m_lErrorCode;
    }
    return 0;
}

// Stores one row through the AddNew, assign, Update sequence. The fields not assigned here stay
// NULL, and later tests count on that for DEREMITT, DEFICHERO and DEOBSERVA. An error of the
// engine, such as a repeated key, leaves through the exception of Update.
void altaRemesa(CDaoDatabase& db, const QString& codigo, const QDateTime& fecha)
{
    CRemesaSet rs(&db);
    rs.Open();
    rs.AddNew();
    rs.m_CDREMESA = codigo;
    rs.m_FEREMISI = fecha;
    rs.Update();
    rs.Close();
}

} // namespace

// Keeps three values apart that are easily merged: a NULL, the zero date and an empty text. R1 has
// the zero date and a NULL sender, R2 a NULL date and an empty sender, so each column is seen both
// ways.
TEST(CDaoRecordset, NuloFechaCeroYTextoVacioSonDistintos)
{
    CBaseDatosPrueba bd;
    altaRemesa(bd.db(), QStringLiteral("R1"), FechaCero());
    altaRemesa(bd.db(), QStringLiteral("R2"), QDateTime());
    {
        CRemesaSet rs(&bd.db());
        rs.AbrirPorClave(QStringLiteral("CDREMESA"), QStringLiteral("R2"));
        rs.Edit();
        // An empty but non-null string must count as a change from NULL, or Update would write
        // nothing and the field would still read as null below.
        rs.m_DEREMITT = QStringLiteral("");
        rs.Update();
    }

    CRemesaSet rs(&bd.db());
    // The order puts R1 first, which the checks before and after MoveNext depend on.
    rs.m_strSort = QStringLiteral("CDREMESA ASC");
    rs.Open();
    ASSERT_EQ(rs.GetRecordCount(), 2);
    EXPECT_EQ(rs.m_FEREMISI, FechaCero());
    EXPECT_FALSE(rs.IsFieldNull(&rs.m_FEREMISI));
    EXPECT_TRUE(rs.IsFieldNull(&rs.m_DEREMITT));
    rs.MoveNext();
    EXPECT_FALSE(rs.m_FEREMISI.isValid());
    EXPECT_TRUE(rs.IsFieldNull(&rs.m_FEREMISI));
    EXPECT_TRUE(rs.m_DEREMITT.isEmpty());
    EXPECT_FALSE(rs.IsFieldNull(&rs.m_DEREMITT));
    EXPECT_TRUE(rs.IsFieldNull(&rs.m_DEFICHERO));
}

// Walks a filtered and sorted set in both directions, with a deletion in the middle. The filter
// drops D, so the rows are C, B, A at positions 0, 1 and 2.
TEST(CDaoRecordset, RecorridoOrdenFiltroYBorrado)
{
    CBaseDatosPrueba bd;
    // Added out of order, so that the sequence read back can only come from the requested sort.
    for (const char* c : {"C", "A", "B", "D"})
        altaRemesa(bd.db(), QString::fromLatin1(c), FechaCero());

    CRemesaSet rs(&bd.db());
    rs.m_strFilter = QStringLiteral("[CDREMESA] <> ?");
    rs.m_lstParametros = {QStringLiteral("D")};
    rs.m_strSort = QStringLiteral("CDREMESA DESC");
    rs.Open();
    EXPECT_FALSE(rs.IsBOF());
    QStringList vistos;
    for (; !rs.IsEOF(); rs.MoveNext())
        vistos << rs.m_CDREMESA;
    EXPECT_EQ(vistos, QStringList({"C", "B", "A"}));
    // The loop has left the set at its end, and moving further is an error rather than a step
    // without effect.
    EXPECT_THROW(rs.MoveNext(), CDaoException);

    // Positions count from zero, so 1 is B, the second of C, B, A.
    rs.SetAbsolutePosition(1);
    EXPECT_EQ(rs.m_CDREMESA, QStringLiteral("B"));
    rs.Delete();
    // After a deletion the caller still has to move on: this single step lands on A and does not
    // skip it. A then has position 1 of the two rows left.
    rs.MoveNext();
    EXPECT_EQ(rs.m_CDREMESA, QStringLiteral("A"));
    EXPECT_EQ(rs.GetRecordCount(), 2);
    EXPECT_EQ(rs.GetAbsolutePosition(), 1);
    // Going back from A must pass over the place B had and reach C. One more step back leaves the
    // first row and sets BOF.
    rs.MovePrev();
    EXPECT_EQ(rs.m_CDREMESA, QStringLiteral("C"));
    rs.MovePrev();
    EXPECT_TRUE(rs.IsBOF());

    // Requery runs the same filter and sort with the value now in the list, so D comes back and A
    // goes out.
    rs.m_lstParametros = {QStringLiteral("A")};
    rs.Requery();
    EXPECT_EQ(rs.GetRecordCount(), 2); // C and D; B is gone
    rs.Close();

    CRemesaSet vacio(&bd.db());
    vacio.AbrirPorClave(QStringLiteral("CDREMESA"), QStringLiteral("Z"));
    // A set without rows is at its beginning and its end at once, which is how callers tell it
    // from one they have walked through.
    EXPECT_TRUE(vacio.IsEOF());
    EXPECT_TRUE(vacio.IsBOF());
    EXPECT_EQ(vacio.GetRecordCount(), 0);
}

// One set object is reopened with a different type, sort or filter each time. A statement or an
// updatable flag kept from the previous opening would show up as a wrong order or a wrong
// CanUpdate.
TEST(CDaoRecordset, AbiertoDeNuevoSigueSuTipoSuFiltroYSuOrden)
{
    CBaseDatosPrueba bd;
    for (const char* c : {"C", "A", "B"})
        altaRemesa(bd.db(), QString::fromLatin1(c), FechaCero());
    // Reads to the end and closes the set, since each following Open needs it closed.
    const auto leer = [](CRemesaSet& rs) {
        QStringList vistos;
        for (; !rs.IsEOF(); rs.MoveNext())
            vistos << rs.m_CDREMESA;
        rs.Close();
        return vistos;
    };

    // The same set opened again and again, each time as something else.
    CRemesaSet rs(&bd.db());
    rs.m_strSort = QStringLiteral("CDREMESA ASC");
    rs.Open(dbOpenSnapshot);
    EXPECT_FALSE(rs.CanUpdate());
    EXPECT_EQ(leer(rs), QStringList({"A", "B", "C"}));
    rs.Open(dbOpenDynaset);
    EXPECT_TRUE(rs.CanUpdate());
    EXPECT_EQ(leer(rs), QStringList({"A", "B", "C"}));
    rs.m_strSort = QStringLiteral("CDREMESA DESC");
    rs.Open(dbOpenSnapshot);
    EXPECT_FALSE(rs.CanUpdate());
    EXPECT_EQ(leer(rs), QStringList({"C", "B", "A"}));
    // Filter and parameter are set while the sort stays as it was, so C and A are expected in
    // descending order.
    rs.m_strFilter = QStringLiteral("[CDREMESA] <> ?");
    rs.m_lstParametros = {QStringLiteral("B")};
    rs.Open(dbOpenDynaset);
    EXPECT_TRUE(rs.CanUpdate());
    EXPECT_EQ(leer(rs), QStringList({"C", "A"}));
}

// Update must write only the columns whose value changed since the row was read, and CancelUpdate
// must bring back the values last stored.
TEST(CDaoRecordset, EditEscribeSoloLoCambiadoYCancelUpdateDeshace)
{
    CBaseDatosPrueba bd;
    altaRemesa(bd.db(), QStringLiteral("R1"), FechaCero());

    CRemesaSet rs(&bd.db());
    rs.Open();
    // Another user changes a column this recordset does not touch.
    bd.db().Execute(QStringLiteral("UPDATE FUREMESA SET DEOBSERVA = 'otro'"));
    // The set still holds the NULL it read for DEOBSERVA. If Update wrote every column, that old
    // NULL would replace the other user's text.
    rs.Edit();
    rs.m_CDESTADO = QStringLiteral("1");
    rs.Update();
    rs.Edit();
    rs.m_CDESTADO = QStringLiteral("2");
    rs.CancelUpdate();
    // The value restored is the one saved by the Update just before, not the one the row had when
    // the set was opened.
    EXPECT_EQ(rs.m_CDESTADO, QStringLiteral("1"));
    rs.Close();

    // Read with a direct query, so the check is on the stored row and not on the copy held by the
    // set.
    QSqlQuery q(bd.db().Conexion());
    q.exec(QStringLiteral("SELECT CDESTADO, DEOBSERVA FROM FUREMESA"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("1"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("otro"));
}

// Covers how numbers, flags and dates travel between fields and columns, and a column whose name
// has a letter outside ASCII, reached in the set through the member m_DETAMANO.
TEST(CDaoRecordset, TiposNumericosBooleanosYColumnaConEnie)
{
    CBaseDatosPrueba bd;
    {
        CDetModeloSet rs(&bd.db());
        rs.Open();
        rs.AddNew();
        rs.m_CDMODELO = QStringLiteral("650A1");
        rs.m_CDCASILLA = QStringLiteral("001");
        rs.m_DETAMANO = QStringLiteral("12");
        rs.m_FLOBLIGA = true;
        rs.Update();
    }
    QSqlQuery q(bd.db().Conexion());
    q.exec(QStringLiteral("SELECT FLOBLIGA, FLCASREC, [DETAMAÑO] FROM PADETAMO"));
    ASSERT_TRUE(q.next());
    // True is stored as -1, not 1, so SQL that compares a flag with 1 would miss these rows.
    EXPECT_EQ(q.value(0).toInt(), -1);
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("12"));

    bd.db().Execute(QStringLiteral("INSERT INTO PATECAUT (CDMARVEH, CDMODVEH, ICLAVEHI, VCILINDR, FECDESDE) "
                                   "VALUES ('M', 'X', 7, 1598.5, ?)"),
                    {QDateTime(QDate(2020, 1, 1), QTime(0, 0))});
    CPatecautSet rs(&bd.db());
    rs.m_strFilter = QStringLiteral("FECDESDE <= ? AND (FECHASTA IS NULL OR FECHASTA >= ?)");
    const QDateTime dia(QDate(2021, 6, 1), QTime(12, 0));
    // The filter has two marks and they take values by position, so the same day is given twice. 1
    // June 2021 is after the start date of 2020, and the NULL end date lets the row through as
    // still in force.
    rs.m_lstParametros = {dia, dia};
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_ICLAVEHI, 7);
    EXPECT_DOUBLE_EQ(rs.m_VCILINDR, 1598.5);
    EXPECT_TRUE(rs.IsFieldNull(&rs.m_NUMCILIN));
    EXPECT_TRUE(rs.IsFieldNull(&rs.m_FECHASTA));
    EXPECT_EQ(rs.m_FECDESDE, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    EXPECT_THROW(rs.AddNew(), CDaoException); // a snapshot is read-only
}

// Checks a recordset without bound fields, and then that rows copied by field index survive a full
// round trip: read to plain values, deleted, and written back.
TEST(CDaoRecordset, CamposSinVincularYCopiaGenericaDeFilas)
{
    CBaseDatosPrueba bd;
    CDaoDatabase& db = bd.db();
    db.Execute(QStringLiteral("INSERT INTO FUCOPIASEG (DEFECHA, DENOMBD, DERUTA) VALUES (?, 'a.db', NULL)"),
               {QDateTime(QDate(2024, 2, 29), QTime(10, 30, 5))});
    db.Execute(QStringLiteral("INSERT INTO FUCOPIASEG (DEFECHA, DENOMBD, DERUTA) VALUES (NULL, '', 'x')"));

    // A recordset that binds nothing learns its fields from the statement.
    CDaoRecordset libre(&db);
    libre.m_lstParametros = {QStringLiteral("a.db")};
    // The parameter list is filled before Open, which binds it to the mark in the caller's own
    // statement.
    libre.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM [FUCOPIASEG] WHERE [DENOMBD] = ?"));
    ASSERT_EQ(libre.GetFieldCount(), 4);
    CDaoFieldInfo info;
    libre.GetFieldInfo(0, info);
    EXPECT_EQ(info.m_strName, QStringLiteral("DEFECHA"));
    EXPECT_EQ(info.m_nType, dbDate);
    libre.GetFieldInfo(QStringLiteral("DERUTA"), info);
    EXPECT_EQ(info.m_nType, dbText);
    EXPECT_EQ(libre.GetFieldValue(0).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(10, 30, 5)));
    EXPECT_TRUE(libre.GetFieldValue(QStringLiteral("DERUTA")).isNull());
    libre.Close();

    // Snapshot of every row as plain values, then written back whole.
    QList<QVariantList> copia;
    {
        CCopiaSegSet rs(&db);
        CDaoCierre cierre(rs);
        rs.Open(dbOpenSnapshot);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QVariantList fila;
            // The field index is the only link between the copy and the write below, so both sides
            // must use the same field order. The same set class on both sides ensures it.
            for (int i = 0; i < rs.GetFieldCount(); ++i)
                fila << rs.GetFieldValue(i);
            copia << fila;
        }
    }
    // The table is emptied first, so the two rows found at the end can only be the ones written
    // back.
    db.Execute(QStringLiteral("DELETE FROM FUCOPIASEG"));
    {
        CCopiaSegSet rs(&db);
        CDaoCierre cierre(rs);
        rs.Open();
        for (const QVariantList& fila : std::as_const(copia)) {
            rs.AddNew();
            for (int i = 0; i < fila.size(); ++i)
                rs.SetFieldValue(i, fila.at(i));
            rs.Update();
        }
    }
    CCopiaSegSet rs(&db);
    rs.Open(dbOpenSnapshot);
    QList<QVariantList> vuelta;
    for (; !rs.IsEOF(); rs.MoveNext())
        vuelta << QVariantList{rs.GetFieldValue(0), rs.GetFieldValue(1), rs.GetFieldValue(2), rs.GetFieldValue(3)};
    ASSERT_EQ(vuelta.size(), 2);
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < 4; ++i) {
            // Nullness is compared apart from the value, because a null QString and an empty one
            // compare equal. The rows hold both cases: a NULL path in one and an empty name in the
            // other.
            EXPECT_EQ(vuelta[f][i].isNull(), copia[f][i].isNull()) << f << ',' << i;
            EXPECT_EQ(vuelta[f][i], copia[f][i]) << f << ',' << i;
        }
}

// The limit on a text is counted in characters: 255 are stored whole and one more is refused
// instead of being cut.
TEST(CDaoRecordset, TextoDeLaLongitudMaximaLlegaEntero)
{
    CBaseDatosPrueba bd;
    // 254 plus 1 makes 255 characters, but the last one takes two bytes in UTF-8, 256 in all. A
    // limit counted in bytes would refuse this text.
    const QString largo = QString(254, u'x') + u'ñ';
    CParamUserSet rs(&bd.db());
    rs.SetValorParam(QStringLiteral("Largo"), largo);
    EXPECT_EQ(rs.GetValorParam(QStringLiteral("Largo")), largo);

    rs.AbrirPorClave(QStringLiteral("CDPARAM"), QStringLiteral("Largo"));
    rs.Edit();
    rs.m_DEVALOR = largo + u'x';
    // Now 256 characters long, the text fails at Update; assigning it to the field raises nothing.
    EXPECT_EQ(codigoDe([&] { rs.Update(); }), 3163);
}

// Constraint failures of the engine must reach callers as distinct codes: 3022 for a repeated key,
// 3315 for an empty text as key and 3200 for a row still referred to.
TEST(CDaoRecordset, ErroresDelMotor)
{
    CBaseDatosPrueba bd;
    CDaoDatabase& db = bd.db();
    altaRemesa(db, QStringLiteral("R1"), FechaCero());

    EXPECT_EQ(codigoDe([&] { altaRemesa(db, QStringLiteral("R1"), FechaCero()); }), 3022);
    // Built from an empty literal, the string is empty but not null, so it is the empty text that
    // gets refused here and not a NULL key.
    EXPECT_EQ(codigoDe([&] { altaRemesa(db, QString(QLatin1String("")), FechaCero()); }), 3315);

    // A row that another table refers to cannot be deleted.
    db.Execute(QStringLiteral("CREATE TABLE HIJA (CDREMESA VARCHAR(255) REFERENCES FUREMESA (CDREMESA))"));
    // SQLite enforces references only on connections where foreign keys are enabled, so the
    // refusal below also shows that this connection has them on.
    db.Execute(QStringLiteral("INSERT INTO HIJA VALUES ('R1')"));
    CRemesaSet rs(&db);
    rs.Open();
    EXPECT_EQ(codigoDe([&] { rs.Delete(); }), 3200);
    rs.Close();

}

// A file locked by another connection gives 3260 once the wait runs out, and the same set can be
// opened when the lock is gone.
TEST(CDaoRecordset, OtraConexionConElFicheroBloqueado)
{
    CBaseDatosPrueba bd;
    CDaoDatabase otra;
    otra.Open(bd.ruta());
    // An exclusive transaction is used because the operation under test is a read, which a plain
    // write reservation would let through.
    otra.Conexion().exec(QStringLiteral("BEGIN EXCLUSIVE"));

    bd.db().SetEsperaBloqueo(50);
    CParamUserSet rs(&bd.db());
    EXPECT_EQ(codigoDe([&] {
                  rs.AbrirPorClave(QStringLiteral("CDPARAM"), QStringLiteral("x"));
              }),
              3260);
    // The failed opening must leave the set closed; otherwise the retry below would start from a
    // half-open one.
    EXPECT_FALSE(rs.IsOpen());

    otra.Conexion().exec(QStringLiteral("COMMIT"));
    EXPECT_NO_THROW(rs.AbrirPorClave(QStringLiteral("CDPARAM"), QStringLiteral("x")));
}

// An open snapshot must hold no read lock on the file, even while it stands on its first row, or a
// window left open would block the other users' saves.
TEST(CDaoRecordset, UnSnapshotAbiertoNoImpideEscribirAOtros)
{
    CBaseDatosPrueba bd;
    CParamSisSet rs(&bd.db());
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());

    CDaoDatabase otra;
    otra.Open(bd.ruta());
    // With no wait, a lock still held by the snapshot would make the update fail at once instead
    // of being hidden by a retry.
    otra.SetEsperaBloqueo(0);
    EXPECT_EQ(otra.Execute(QStringLiteral("UPDATE PAPARSIS SET CDVALOR = ? WHERE CDPARSIS = ?"),
                           {QStringLiteral("8"), QStringLiteral("MMProrroga")}),
              1);
}

// Asking for a dynaset over two tables gives a readable set that cannot be edited. CanUpdate tells
// so beforehand, and Edit itself refuses with 3326, before a field is changed.
TEST(CDaoRecordset, UnaJuntaSeLeePeroNoSeEscribe)
{
    CBaseDatosPrueba bd;
    bd.db().Execute(QStringLiteral("INSERT INTO PAMODELO VALUES ('650A1', 'Sucesiones')"));
    bd.db().Execute(QStringLiteral("INSERT INTO PADETAMO (CDMODELO, CDCASILLA) VALUES ('650A1', '001')"));
    CDaoRecordset rs(&bd.db());
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM PAMODELO, PADETAMO WHERE PAMODELO.CDMODELO = PADETAMO.CDMODELO"));
    EXPECT_EQ(rs.GetRecordCount(), 1);
    EXPECT_FALSE(rs.CanUpdate());
    EXPECT_EQ(codigoDe([&] { rs.Edit(); }), 3326);
}

// A query definition takes its values by position, like a recordset, and reports how many rows it
// changed.
TEST(CDaoQueryDef, BorraLasFilasDeUnaDeclaracionConElCodigoVinculado)
{
    CBaseDatosPrueba bd;
    // The quote in the code would end a text literal if the value were pasted into the SQL; bound,
    // it is plain data.
    const QString codigo = QStringLiteral("O'Neil");
    for (const QString& decl : {codigo, QStringLiteral("otra")})
        for (const char* casilla : {"001", "002"})
            bd.db().Execute(QStringLiteral("INSERT INTO FUDETADE VALUES (?, 'M', ?, '000', 'v')"),
                            {decl, QString::fromLatin1(casilla)});

    CDaoQueryDef qd(&bd.db());
    qd.Create(QStringLiteral("DELETE FROM [FUDETADE] WHERE [CDDECLAR] = ?"));
    qd.m_lstParametros = {codigo};
    qd.Execute(dbFailOnError);
    // Four rows went in, two for each code, so two are deleted and the two of the other code stay.
    EXPECT_EQ(qd.GetRecordsAffected(), 2);
    qd.Close();

    CDaoRecordset rs(&bd.db());
    rs.Open(dbOpenSnapshot, QStringLiteral("SELECT CDDECLAR FROM FUDETADE"));
    EXPECT_EQ(rs.GetRecordCount(), 2);
    EXPECT_EQ(rs.GetFieldValue(0).toString(), QStringLiteral("otra"));

    // Without a database the failure comes at Create, before anything is executed.
    CDaoQueryDef sinBase(nullptr);
    EXPECT_EQ(codigoDe([&] { sinBase.Create(QStringLiteral("DELETE FROM FUDETADE")); }), 3043);
}

// ---- Edits and deletions meet only the row read ------------------------------------------

namespace {

// Two connections to one file, standing for two running programs. The second is declared after the
// database it opens, so it is destroyed first and is not left open on a file already disposed of.
struct DosInstancias : ::testing::Test
{
    DosInstancias() { otra.Open(bd.ruta()); }

    void Declaracion(CDaoDatabase& db, const QString& codigo, const QString& estado)
    {
        db.Execute(QStringLiteral("INSERT INTO FUDECLAR (CDDECLAR, CDMODELO, CDESTADO) VALUES (?, '650A1', ?)"),
                   {codigo, estado});
    }
    // Reads the stored state afresh through the first connection. A missing row gives a text of
    // its own, so that it cannot be taken for a row with an empty state.
    QString Estado(const QString& codigo)
    {
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT CDESTADO FROM FUDECLAR WHERE CDDECLAR = ?"), {codigo});
        return q.next() ? q.value(0).toString() : QStringLiteral("sin fila");
    }

    CBaseDatosPrueba bd;
    CDaoDatabase otra;
};

} // namespace

// A set that found its row again by rowid alone would write over a different declaration here. A
// has rowid 1 and B rowid 2; with B deleted the highest is 1, so SQLite gives 2 to C.
TEST_F(DosInstancias, UnaFilaBorradaCuyoRowidSeReusaNoCambiaOtraDeclaracion)
{
    Declaracion(bd.db(), QStringLiteral("A"), QStringLiteral("0"));
    Declaracion(bd.db(), QStringLiteral("B"), QStringLiteral("0"));
    CCabDeclarSet rs(&bd.db());
    rs.AbrirPorClave(QStringLiteral("CDDECLAR"), QStringLiteral("B"));

    // The other instance deletes B and stores C, which takes B's rowid.
    otra.Execute(QStringLiteral("DELETE FROM FUDECLAR WHERE CDDECLAR = 'B'"));
    Declaracion(otra, QStringLiteral("C"), QStringLiteral("0"));
    {
        // Makes sure C did take rowid 2. Without the reuse, the refusals below would prove nothing
        // about it.
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT COUNT(*) FROM FUDECLAR WHERE rowid = 2 AND CDDECLAR = 'C'"), {});
        ASSERT_TRUE(q.next());
        ASSERT_EQ(q.value(0).toInt(), 1);
    }

    rs.Edit();
    rs.m_CDESTADO = QStringLiteral("1");
    // The row read is gone, although its rowid exists, so both the update and the deletion give
    // 3167, and C keeps its state.
    EXPECT_EQ(codigoDe([&] { rs.Update(); }), 3167);
    EXPECT_EQ(codigoDe([&] { rs.Delete(); }), 3167);
    rs.Close();
    EXPECT_EQ(Estado(QStringLiteral("C")), QStringLiteral("0"));
    EXPECT_EQ(Estado(QStringLiteral("A")), QStringLiteral("0"));

    // Deleted without anything in its place: the same.
    Declaracion(bd.db(), QStringLiteral("D"), QStringLiteral("0"));
    rs.AbrirPorClave(QStringLiteral("CDDECLAR"), QStringLiteral("D"));
    otra.Execute(QStringLiteral("DELETE FROM FUDECLAR WHERE CDDECLAR = 'D'"));
    rs.Edit();
    rs.m_CDESTADO = QStringLiteral("1");
    EXPECT_EQ(codigoDe([&] { rs.Update(); }), 3167);
    EXPECT_EQ(Estado(QStringLiteral("D")), QStringLiteral("sin fila"));
}

// A row that still exists but was changed by another user gives 3197, unlike the 3167 of a deleted
// one, and the other user's value stays.
TEST_F(DosInstancias, UnCambioDeOtroEnLoQueSeEscribeSeRechaza)
{
    Declaracion(bd.db(), QStringLiteral("A"), QStringLiteral("0"));
    CCabDeclarSet rs(&bd.db());
    rs.AbrirPorClave(QStringLiteral("CDDECLAR"), QStringLiteral("A"));
    otra.Execute(QStringLiteral("UPDATE FUDECLAR SET CDESTADO = '1'"));
    // Edit works from the values read before the other user's change; the conflict is only found
    // when Update writes.
    rs.Edit();
    rs.m_CDESTADO = QStringLiteral("2");
    EXPECT_EQ(codigoDe([&] { rs.Update(); }), 3197);
    EXPECT_EQ(Estado(QStringLiteral("A")), QStringLiteral("1"));

    // Read again, the edit goes through, and a second edit of the same row
    // finds it as it was written.
    rs.Requery();
    // The second pass works only if Update refreshes what the set remembers of the row. Were it
    // still comparing with the '1' read by Requery, its own '2' would look like another user's
    // change.
    for (const char* estado : {"2", "3"}) {
        rs.Edit();
        rs.m_CDESTADO = QLatin1String(estado);
        rs.Update();
        EXPECT_EQ(Estado(QStringLiteral("A")), QLatin1String(estado));
    }
    rs.Close();

    // A table without a key: any change of another user is a change.
    otra.Execute(QStringLiteral("INSERT INTO FUBIECARG (CDDECLAR, NUMORDEN, DESCRIPC, IMPORTE) VALUES ('A', 1, 'x', 1.5)"));
    CCargaDeudaSet cargas(&bd.db());
    cargas.AbrirPorClave(QStringLiteral("CDDECLAR"), QStringLiteral("A"));
    otra.Execute(QStringLiteral("UPDATE FUBIECARG SET IMPORTE = 2.5"));
    EXPECT_EQ(codigoDe([&] { cargas.Delete(); }), 3197);
    cargas.Requery();
    // The zero means that no exception came: once the row has been read again, the deletion
    // matches it.
    EXPECT_EQ(codigoDe([&] { cargas.Delete(); }), 0);
}

// The set's filter is joined to whatever statement the caller passes, which may bring its own
// WHERE, ORDER BY or LIMIT. Only B and C have state '1', so A or D in a result means that the
// filter was lost or misplaced.
TEST(CDaoRecordset, ElFiltroSeAnadeAlaCondicionDelLlamador)
{
    CBaseDatosPrueba bd;
    for (const char* c : {"A", "B", "C", "D"})
        altaRemesa(bd.db(), QString::fromLatin1(c), FechaCero());
    bd.db().Execute(QStringLiteral("UPDATE FUREMESA SET CDESTADO = '1' WHERE CDREMESA IN ('B', 'C')"));

    const auto leer = [&](const QString& sql, const QString& orden = QString()) {
        CRemesaSet rs(&bd.db());
        rs.m_strFilter = QStringLiteral("[CDESTADO] = ?");
        rs.m_strSort = orden;
        // The caller's marks come first in the final statement, so its values go before the
        // filter's. With A or B asked for and state '1' required, only B remains; without brackets
        // around the OR, AND would bind tighter and A would come back too.
        rs.m_lstParametros = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1")};
        if (!sql.contains(u'?'))
            rs.m_lstParametros = {QStringLiteral("1")};
        rs.Open(dbOpenDynaset, sql);
        QStringList vistos;
        for (; !rs.IsEOF(); rs.MoveNext())
            vistos << rs.m_CDREMESA;
        return vistos;
    };
    // An OR of the caller's stays inside its own condition.
    EXPECT_EQ(leer(QStringLiteral("SELECT * FROM [FUREMESA] WHERE CDREMESA = ? OR CDREMESA = ?")), QStringList{"B"});
    // The filter goes before the caller's ORDER BY; a requested sort first.
    EXPECT_EQ(leer(QStringLiteral("SELECT * FROM [FUREMESA] ORDER BY CDREMESA DESC")), (QStringList{"C", "B"}));
    EXPECT_EQ(leer(QStringLiteral("SELECT * FROM [FUREMESA] WHERE DEOBSERVA IS NULL ORDER BY CDREMESA DESC")),
              (QStringList{"C", "B"}));
    // B and C tie on the requested sort, as both have state '1', so the order between them comes
    // from the caller's own ORDER BY, kept as the second criterion.
    EXPECT_EQ(leer(QStringLiteral("SELECT * FROM [FUREMESA] ORDER BY CDREMESA ASC"), QStringLiteral("CDESTADO")),
              (QStringList{"B", "C"}));
    // Keywords inside texts and brackets are no clauses.
    EXPECT_EQ(leer(QStringLiteral("SELECT * FROM [FUREMESA] WHERE IFNULL(DEOBSERVA, 'x ORDER BY y') <> 'a WHERE b' "
                                  "ORDER BY CDREMESA DESC")),
              (QStringList{"C", "B"}));
    // A statement of the caller's own, read as it stands but filtered.
    CDaoRecordset rs(&bd.db());
    rs.m_strFilter = QStringLiteral("CDESTADO = ?");
    rs.m_lstParametros = {QStringLiteral("A"), QStringLiteral("1")};
    // The filter must act before the LIMIT. The caller's condition admits all four rows and the
    // filter leaves B and C, so the first in descending order is C. Limiting first would pick D
    // and then drop it.
    rs.Open(dbOpenSnapshot, QStringLiteral("SELECT CDREMESA, CDESTADO FROM FUREMESA WHERE CDREMESA > ? OR CDREMESA = 'A' "
                                           "ORDER BY CDREMESA DESC LIMIT 1"));
    ASSERT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.GetFieldValue(0).toString(), QStringLiteral("C"));
}

// A column name cannot be bound like a value and has to go into the SQL text, so AbrirPorClave
// accepts only the columns the set declares and gives 3265 for the rest.
TEST(CDaoRecordset, AbrirPorClaveSoloConUnaColumnaDeclarada)
{
    CBaseDatosPrueba bd;
    altaRemesa(bd.db(), QStringLiteral("A"), FechaCero());
    altaRemesa(bd.db(), QStringLiteral("B"), FechaCero());
    CRemesaSet rs(&bd.db());
    // The first name would close its bracket and make the condition true for every row. The second
    // is valid for SQLite but is not a field of the set; the others are an unknown name and an
    // empty one.
    for (const char* columna : {"CDREMESA] = 'A' OR 1 = 1 OR [CDREMESA", "rowid", "DEOTRA", ""})
        EXPECT_EQ(codigoDe([&] { rs.AbrirPorClave(QString::fromLatin1(columna), QStringLiteral("B")); }), 3265)
            << columna;
    EXPECT_FALSE(rs.IsOpen());
    // Case does not matter in the name, and the set opens normally after the refused attempts.
    rs.AbrirPorClave(QStringLiteral("cdremesa"), QStringLiteral("B"));
    ASSERT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.m_CDREMESA, QStringLiteral("B"));
}
