/*
 * Exercises the collections and recordsets of a declaration's annexes against a test database:
 * numbering, copying, snapshot and restore, deletion, XML text and lookups. A test seeds rows with
 * plain SQL through the fixture, calls the class under test and reads the tables back with Filas
 * or Ordenes, so that results are compared with what the engine holds and not with what the
 * classes report. Database errors inside the collections surface as messages in app.m_mensajes,
 * whose size tells whether a call failed quietly. The static calls take no database, so the
 * fixture hands it to the app before a test body runs.
 */
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "database/colecciones/anexos.h"
#include "database/colecciones/inmuebles.h"
#include "database/colecciones/intervinientes.h"
#include "database/codigonumerico.h"
#include "database/dao/daoexception.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// Draws that collide with a code another program instance stored first:
// the first s_nChoques draws give the stored code 000000001.
struct CReglasConChoque
{
    // Static, so it keeps its value from one copy to the next and must be set before a copy whose
    // draws matter. The postfix decrement runs on every draw, also below zero.
    static inline int s_nChoques = 0;
    static void Definir(CDefColeccion& def)
    {
        // The ordinary rules go first, so that the generator set below is the one that stays; the
        // rest of the definition remains as it is for real participants.
        CReglasIntervinientes::Definir(def);
        // With s_nChoques at 3, the first three draws return the stored code, the fourth asks
        // CodigoSiguiente, and the counter ends that draw at -1.
        def.valorNuevo = [](const CDefColeccion&, CDaoDatabase* pDB, const QString&) -> QVariant {
            return s_nChoques-- > 0 ? QStringLiteral("000000001") : CIntervSet::CodigoSiguiente(pDB);
        };
    }
};
// Runs the shared CColeccion code on the ordinary participant recordset, with nothing but the
// colliding generator exchanged.
class CIntervConChoque : public CColeccion<CIntervSet, CReglasConChoque>
{
};

// The order-number rule, reached from outside.
struct CCargaDeudaPrueba : CCargaDeuda
{
    using CCargaDeuda::ObtenerCodigo;
};

// Fixture with a database of its own for each test, plus helpers that write and read it without
// going through the collections.
struct Colecciones : ::testing::Test
{
    // Declared before app, so it is built first and destroyed last; the pointer that app keeps to
    // it stays valid for the whole life of app.
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    Colecciones() { app.m_pDB = &bd.db(); }

    // A refused statement leaves here as a CDaoException instead of a message in app.m_mensajes;
    // Error depends on that.
    void Sql(const QString& sql, const QVariantList& valores = {}) { bd.db().Execute(sql, valores); }

    void Carga(const QString& decl, int orden, const QString& desc = QStringLiteral("x"), double importe = 1)
    {
        // The statement names no columns, so the four values must keep the table's column order.
        Sql(QStringLiteral("INSERT INTO FUBIECARG VALUES (?, ?, ?, ?)"), {decl, orden, desc, importe});
    }

    // Every column of the declaration's rows exactly as the engine holds it
    // (type, null, full precision), in NUMORDEN order.
    QStringList Filas(const QString& tabla, const QString& decl, const QString& orden = QStringLiteral("NUMORDEN"))
    {
        // IS, unlike =, also matches null, so passing QString() as the declaration selects the
        // book rows, whose CDDECLAR is null. The rowid settles the order of rows that share a
        // number.
        QSqlQuery q = bd.db().Consultar(
            QStringLiteral("SELECT * FROM %1 WHERE CDDECLAR IS ? ORDER BY %2, rowid").arg(tabla, orden), {decl});
        QStringList filas;
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                // NULL is spelled out so that it differs from an empty text, which gives QString:
                // with nothing behind it. Seventeen significant digits tell any two different
                // doubles apart, and the type name tells the text 1 from the integer 1.
                valores << (v.isNull()                              ? QStringLiteral("NULL")
                            : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                                    : QString::fromUtf8(v.typeName()) + u':' + v.toString());
            }
            filas << valores.join(u'|');
        }
        return filas;
    }

    QList<int> Ordenes(const QString& tabla, const QString& decl)
    {
        QList<int> ordenes;
        // Sorted by rowid and not by number, so the list shows which number each newly inserted
        // row received: 1, 3, 2 means that the last one filled a gap.
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT NUMORDEN FROM %1 WHERE CDDECLAR = ? ORDER BY rowid").arg(tabla),
                                        {decl});
        while (q.next())
            ordenes << q.value(0).toInt();
        return ordenes;
    }

    void Interviniente(const QString& codigo, const QVariant& decl, const QString& nif, int orden = 1)
    {
        // A null decl makes a book row, which gets a null role as well. The name derives from the
        // NIF, and the fixed FETIMESTAMP is there so that a test can see whether a copy or a
        // restore carries it over.
        Sql(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL, DENOMBRE, DENIF, DEPARTICIGUAL, "
                           "DEGDOPARTINIG, DEFECHANAC, DEPATRIMON, NUMORDEN, FETIMESTAMP) "
                           "VALUES (?, ?, ?, ?, ?, -1, 12.5, '1960-03-01 00:00:00', '-1', ?, '2024-01-02 03:04:05')"),
            {codigo, decl, decl.isNull() ? QVariant() : QVariant(QStringLiteral("Causante")), QStringLiteral("Nombre ") + nif,
             nif, orden});
    }

    long Error(const std::function<void()>& operacion)
    {
        // Zero means that the operation went through. Exceptions of other types are not caught and
        // make the test fail.
        try {
            operacion();
        } catch (const CDaoException& e) {
            return e.m_ErrorInfo.m_lErrorCode;
        }
        return 0;
    }
};

} // namespace

// The apostrophe in D'1 would break a query that pasted the declaration code into its text
// unescaped.
TEST_F(Colecciones, ObtenerCodigoDaElPrimerNumeroLibre)
{
    // Numbers 1 and 3 leave 2 free, and 2 and 3 leave 1. The unsorted 3, 1, 2, 2 gives 4, so
    // neither order nor a repeated number may mislead the search, and 0 and -1 do not count as
    // used places.
    const struct
    {
        QList<int> ordenes;
        int siguiente;
    } casos[] = {{{1, 2, 3}, 4}, {{1, 3}, 2}, {{2, 3}, 1}, {{}, 1}, {{3, 1, 2, 2}, 4}, {{0, -1, 1}, 2}};
    for (const auto& caso : casos) {
        Sql(QStringLiteral("DELETE FROM FUBIECARG"));
        for (int orden : caso.ordenes)
            Carga(QStringLiteral("D'1"), orden);
        // Another declaration holds exactly the expected number. A search that forgot to filter by
        // declaration would see it as taken and answer with a different one.
        Carga(QStringLiteral("otra"), caso.siguiente);
        EXPECT_EQ(CCargaDeudaPrueba::ObtenerCodigo(QStringLiteral("D'1")), caso.siguiente) << caso.ordenes.size();
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Colecciones, LosGeneradoresNoInventanNumerosTrasUnFallo)
{
    Carga(QStringLiteral("D1"), 1);
    Interviniente(QStringLiteral("000000007"), QVariant(), QStringLiteral("1X"));
    // Renaming a column that the queries name is how these tests provoke a database error in a
    // table that still has its rows.
    Sql(QStringLiteral("ALTER TABLE FUBIECARG RENAME COLUMN NUMORDEN TO OTRO"));
    Sql(QStringLiteral("ALTER TABLE PAINTERVIN RENAME COLUMN CDINTERVIN TO OTRO"));

    // A failed read must not look like an empty table. Falling back to the first number would give
    // 1 here, which D1 already uses, so the answers are -1 or an empty text, with one message per
    // call.
    EXPECT_EQ(CCargaDeudaPrueba::ObtenerCodigo(QStringLiteral("D1")), -1);
    EXPECT_EQ(CIntervSet(&bd.db()).GetMaxCodInterv(), QString());
    EXPECT_EQ(CIntervinientes::ObtenerCodigo(), QString());
    EXPECT_EQ(app.m_mensajes.size(), 3);
}

TEST_F(Colecciones, CopiaConYSinRenumerar)
{
    // Stored out of order on purpose: the copy numbers rows as it reads them, so 5, 9, 7 become 1,
    // 2, 3 in that same sequence.
    for (int orden : {5, 9, 7})
        Carga(QStringLiteral("O'1"), orden, QStringLiteral("carga %1").arg(orden), orden * 100.25);
    Carga(QStringLiteral("LLENA"), 1);
    Carga(QStringLiteral("LLENA"), 3);

    CCargaDeuda::CopiarRegistros(QStringLiteral("O'1"), QStringLiteral("VACIA"));
    EXPECT_EQ(Ordenes(QStringLiteral("FUBIECARG"), QStringLiteral("VACIA")), (QList<int>{1, 2, 3}));
    // LLENA already holds 1 and 3. The first copied row takes the gap at 2, the next two take 4
    // and 5, and the rows that were there keep their numbers.
    CCargaDeuda::CopiarRegistros(QStringLiteral("O'1"), QStringLiteral("LLENA"));
    EXPECT_EQ(Ordenes(QStringLiteral("FUBIECARG"), QStringLiteral("LLENA")), (QList<int>{1, 3, 2, 4, 5}));
    // Every other column comes across unchanged, in the order the rows are read.
    EXPECT_EQ(Filas(QStringLiteral("FUBIECARG"), QStringLiteral("VACIA"), QStringLiteral("rowid")),
              (QStringList{"QString:VACIA|qlonglong:1|QString:carga 5|501.25",
                           "QString:VACIA|qlonglong:2|QString:carga 9|902.25",
                           "QString:VACIA|qlonglong:3|QString:carga 7|701.75"}));

    Sql(QStringLiteral("INSERT INTO FUBIEBAP VALUES ('O1', 4, 'G', '12345678Z', NULL, 'piso', 1500), "
                       "('O1', 2, 'P', '87654321X', '', NULL, NULL), ('D2', 1, 'G', 'otro', '', '', 0)"));
    // This collection keeps the source numbers: 2 and 4 arrive unchanged beside the 1 that D2 had.
    // The null and the empty text in the two source rows must stay distinct in the copy.
    CBienAdcPorHerInd::CopiarRegistros(QStringLiteral("O1"), QStringLiteral("D2"));
    EXPECT_EQ(Filas(QStringLiteral("FUBIEBAP"), QStringLiteral("D2")),
              (QStringList{"QString:D2|qlonglong:1|QString:G|QString:otro|QString:|QString:|0",
                           "QString:D2|qlonglong:2|QString:P|QString:87654321X|QString:|NULL|NULL",
                           "QString:D2|qlonglong:4|QString:G|QString:12345678Z|NULL|QString:piso|1500"}));
    EXPECT_EQ(Filas(QStringLiteral("FUBIEBAP"), QStringLiteral("O1")).size(), 2);

    // A source without rows adds nothing and does not clear the target, which still has its three
    // rows; nor does it count as an error.
    CCargaDeuda::CopiarRegistros(QStringLiteral("NINGUNA"), QStringLiteral("VACIA"));
    EXPECT_EQ(Ordenes(QStringLiteral("FUBIECARG"), QStringLiteral("VACIA")).size(), 3);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Colecciones, InstantaneaDevuelveCadaColumnaExacta)
{
    // All 26 columns, with nulls, empty texts, awkward numbers and a long text.
    const QString largo(255, u'ñ');
    // Values such as 0.1, 1e300 and 123456789.123 would come back altered from a snapshot that
    // kept them as rounded text, and the 255 letters outside ASCII would show a cut or a wrong
    // encoding.
    Sql(QStringLiteral("INSERT INTO FUBIEINU VALUES (?, 2, 0.1, 'S', 'CL', ?, '5', NULL, '', 'B', 'iz', '007', '28', "
                       "'079', '28001', 'VIV', 1e300, '1999', NULL, '1234567AB1234C0001XY', 'N', '', 'S', 'N', "
                       "-0.000001, 123456789.123)"),
        {QStringLiteral("D'1"), largo});
    // Columns left out of the insert are null, so this row checks that a restore does not turn
    // nulls into empty texts or zeros.
    Sql(QStringLiteral("INSERT INTO FUBIEINU (CDDECLAR, NUMORDEN) VALUES ('D''1', 1)"));
    Sql(QStringLiteral("INSERT INTO FUBIEINU (CDDECLAR, NUMORDEN, DEVALDEC) VALUES ('OTRA', 1, 5)"));
    const QStringList antes = Filas(QStringLiteral("FUBIEINU"), QStringLiteral("D'1"));
    const QStringList otra = Filas(QStringLiteral("FUBIEINU"), QStringLiteral("OTRA"));
    // ASSERT and not EXPECT, since the next check reads the second element and must not run on a
    // shorter list.
    ASSERT_EQ(antes.size(), 2);
    // Twenty-five separators mean 26 columns; the count holds because none of the seeded values
    // contains the separator.
    ASSERT_EQ(antes.at(1).count(u'|'), 25);

    CBieInmNatUrb coleccion;
    coleccion.GuardarRegistros(QStringLiteral("D'1"));
    // Changes both saved rows, and the insert after it adds a third, so the restore has to undo an
    // update as well as remove a row that the snapshot does not know.
    Sql(QStringLiteral("UPDATE FUBIEINU SET DEPORTIT = 7, DEPISO = NULL WHERE CDDECLAR = 'D''1'"));
    Sql(QStringLiteral("INSERT INTO FUBIEINU (CDDECLAR, NUMORDEN) VALUES ('D''1', 3)"));

    coleccion.RestaurarRegistros(QStringLiteral("D'1"));
    EXPECT_EQ(Filas(QStringLiteral("FUBIEINU"), QStringLiteral("D'1")), antes);
    // The second call shows that a restore does not use up the snapshot.
    coleccion.RestaurarRegistros(QStringLiteral("D'1"));
    EXPECT_EQ(Filas(QStringLiteral("FUBIEINU"), QStringLiteral("D'1")), antes);
    EXPECT_EQ(Filas(QStringLiteral("FUBIEINU"), QStringLiteral("OTRA")), otra);

    // An empty snapshot restores an empty declaration.
    coleccion.GuardarRegistros(QStringLiteral("NINGUNA"));
    // The snapshot came from NINGUNA but is applied to D'1: the code passed here decides which
    // rows are replaced, and both saved rows disappear.
    coleccion.RestaurarRegistros(QStringLiteral("D'1"));
    EXPECT_TRUE(Filas(QStringLiteral("FUBIEINU"), QStringLiteral("D'1")).isEmpty());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Colecciones, RestaurarSinInstantaneaDejaLaDeclaracionVacia)
{
    Carga(QStringLiteral("D1"), 1);
    Carga(QStringLiteral("D2"), 1);
    // A collection that never took a snapshot behaves as if it held an empty one. Call
    // GuardarRegistros first, or the declaration loses its rows without a message; other
    // declarations are not touched.
    CCargaDeuda().RestaurarRegistros(QStringLiteral("D1"));
    EXPECT_TRUE(Ordenes(QStringLiteral("FUBIECARG"), QStringLiteral("D1")).isEmpty());
    EXPECT_EQ(Ordenes(QStringLiteral("FUBIECARG"), QStringLiteral("D2")).size(), 1);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Colecciones, UnFalloAMitadDeRestaurarDejaLaTablaComoEstaba)
{
    for (int orden : {1, 2, 3})
        Carga(QStringLiteral("D1"), orden);
    CCargaDeuda coleccion;
    coleccion.GuardarRegistros(QStringLiteral("D1"));
    // After this and the next insert the table holds 1, 2 and 8 while the snapshot holds 1, 2 and
    // 3, so a half-done restore would be visible.
    Sql(QStringLiteral("DELETE FROM FUBIECARG WHERE NUMORDEN = 3"));
    Carga(QStringLiteral("D1"), 8, QStringLiteral("nueva"));
    const QStringList antes = Filas(QStringLiteral("FUBIECARG"), QStringLiteral("D1"));

    // The second row written back is refused.
    Sql(QStringLiteral("CREATE TRIGGER fallo BEFORE INSERT ON FUBIECARG WHEN NEW.NUMORDEN = 2 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The restore is all or nothing: when row 2 is refused, whatever was already removed or
    // written must be rolled back, leaving 1, 2 and 8 with their former contents and one message.
    coleccion.RestaurarRegistros(QStringLiteral("D1"));
    EXPECT_EQ(Filas(QStringLiteral("FUBIECARG"), QStringLiteral("D1")), antes);
    EXPECT_EQ(app.m_mensajes.size(), 1);
    // A level above zero would mean that the failed restore left its transaction open, and later
    // writes would become part of it.
    EXPECT_EQ(bd.db().GetNivelTransaccion(), 0);

    Sql(QStringLiteral("DROP TRIGGER fallo"));
    // The failure does not spoil the snapshot; once the obstacle is gone, the same collection can
    // restore from it.
    coleccion.RestaurarRegistros(QStringLiteral("D1"));
    EXPECT_EQ(Ordenes(QStringLiteral("FUBIECARG"), QStringLiteral("D1")), (QList<int>{1, 2, 3}));
}

TEST_F(Colecciones, UnaDeclaracionRenombradaConservaSusFilasAlRestaurar)
{
    Interviniente(QStringLiteral("000000002"), QStringLiteral("650X1000001T"), QStringLiteral("11111111H"), 1);
    Interviniente(QStringLiteral("000000005"), QStringLiteral("650X1000001T"), QStringLiteral("22222222J"), 2);
    CIntervinientes coleccion;
    coleccion.GuardarRegistros(QStringLiteral("650X1000001T"));
    const QStringList antes = Filas(QStringLiteral("PAINTERVIN"), QStringLiteral("650X1000001T"));

    // The declaration takes its official code; then one of its rows changes.
    Sql(QStringLiteral("UPDATE PAINTERVIN SET CDDECLAR = '6501234567890' WHERE CDDECLAR = '650X1000001T'"));
    // This difference makes the restore write. Both rows are then stored anew, which is why the
    // expected text below has a null stamp for 000000002 too, although that row kept its contents.
    Sql(QStringLiteral("UPDATE PAINTERVIN SET DENOMBRE = 'otro' WHERE CDINTERVIN = '000000005'"));
    // The snapshot was taken under the old code. The rows must be written with the code passed
    // here, or they would return to a declaration that no longer exists under that name.
    coleccion.RestaurarRegistros(QStringLiteral("6501234567890"));

    // The rows are back under the declaration's code, none under the old one.
    EXPECT_TRUE(Filas(QStringLiteral("PAINTERVIN"), QStringLiteral("650X1000001T")).isEmpty());
    // (The time stamp is carried by no snapshot.)
    QStringList renombradas = antes;
    // The expected rows are the old ones with two replacements, code and stamp; any other
    // difference, such as a new CDINTERVIN, makes the comparison fail.
    for (QString& fila : renombradas)
        fila.replace(QStringLiteral("650X1000001T"), QStringLiteral("6501234567890"))
            .replace(QStringLiteral("QString:2024-01-02 03:04:05"), QStringLiteral("NULL"));
    EXPECT_EQ(Filas(QStringLiteral("PAINTERVIN"), QStringLiteral("6501234567890")), renombradas);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Colecciones, RestaurarFilasQueNoCambiaronNoEscribeNada)
{
    for (int orden : {1, 2})
        Carga(QStringLiteral("D1"), orden);
    CCargaDeuda coleccion;
    coleccion.GuardarRegistros(QStringLiteral("D1"));
    // The database's count of written rows shows what a comparison of contents cannot: deleting
    // rows and inserting them again unchanged would leave the same text but raise the count.
    const qint64 antes = bd.db().GetFilasEscritas();
    coleccion.RestaurarRegistros(QStringLiteral("D1"));
    EXPECT_EQ(bd.db().GetFilasEscritas(), antes);

    Sql(QStringLiteral("UPDATE FUBIECARG SET IMPORTE = 9 WHERE NUMORDEN = 2"));
    // Read after the UPDATE, so that its own write is not mistaken for one made by the restore.
    const qint64 cambiada = bd.db().GetFilasEscritas();
    coleccion.RestaurarRegistros(QStringLiteral("D1"));
    EXPECT_GT(bd.db().GetFilasEscritas(), cambiada);
    EXPECT_EQ(Filas(QStringLiteral("FUBIECARG"), QStringLiteral("D1")),
              (QStringList{QStringLiteral("QString:D1|qlonglong:1|QString:x|1"),
                           QStringLiteral("QString:D1|qlonglong:2|QString:x|1")}));
}

TEST_F(Colecciones, UnaInstantaneaFallidaNoSeRestaura)
{
    Carga(QStringLiteral("D1"), 1);
    CCargaDeuda coleccion;
    coleccion.GuardarRegistros(QStringLiteral("D1"));
    Carga(QStringLiteral("D1"), 2);
    // With IMPORTE gone the next snapshot cannot be read. The column gets its name back before the
    // restore, so that the restore has no database reason of its own to fail.
    Sql(QStringLiteral("ALTER TABLE FUBIECARG RENAME COLUMN IMPORTE TO OTRO"));
    // The failed attempt also invalidates the good snapshot taken earlier, which held row 1 alone.
    coleccion.GuardarRegistros(QStringLiteral("D1"));
    ASSERT_EQ(app.m_mensajes.size(), 1);
    Sql(QStringLiteral("ALTER TABLE FUBIECARG RENAME COLUMN OTRO TO IMPORTE"));

    // Refused with a message that names the table. Using the older snapshot would lose row 2, and
    // treating the failed one as empty would lose both rows.
    coleccion.RestaurarRegistros(QStringLiteral("D1"));
    EXPECT_EQ(Ordenes(QStringLiteral("FUBIECARG"), QStringLiteral("D1")), (QList<int>{1, 2}));
    ASSERT_EQ(app.m_mensajes.size(), 2);
    EXPECT_TRUE(app.m_mensajes.at(1).texto.contains(QStringLiteral("FUBIECARG")));

    // A later snapshot that succeeds is usable again.
    coleccion.GuardarRegistros(QStringLiteral("D1"));
    // Row 3 is newer than the snapshot just taken, so its disappearance proves that this snapshot,
    // with rows 1 and 2, is the one applied.
    Carga(QStringLiteral("D1"), 3);
    coleccion.RestaurarRegistros(QStringLiteral("D1"));
    EXPECT_EQ(Ordenes(QStringLiteral("FUBIECARG"), QStringLiteral("D1")), (QList<int>{1, 2}));
    EXPECT_EQ(app.m_mensajes.size(), 2);
}

TEST_F(Colecciones, LasFilasDelLibroSobrevivenATodo)
{
    Interviniente(QStringLiteral("000000001"), QVariant(), QStringLiteral("11111111H"));
    Interviniente(QStringLiteral("000000002"), QStringLiteral("D1"), QStringLiteral("11111111H"), 1);
    Interviniente(QStringLiteral("000000005"), QStringLiteral("D1"), QStringLiteral("22222222J"), 2);
    // The null declaration selects the book rows; this text is the reference for all the later
    // checks on them.
    const QStringList libro = Filas(QStringLiteral("PAINTERVIN"), QString());
    const QStringList antes = Filas(QStringLiteral("PAINTERVIN"), QStringLiteral("D1"));

    CIntervinientes coleccion;
    // No snapshot and a declaration without rows: the clearing that a restore does must not reach
    // the rows whose declaration is null.
    coleccion.RestaurarRegistros(QStringLiteral("SIN"));
    coleccion.GuardarRegistros(QStringLiteral("D1"));
    CIntervinientes::BorrarRegistros(QStringLiteral("D1"));
    EXPECT_TRUE(Filas(QStringLiteral("PAINTERVIN"), QStringLiteral("D1")).isEmpty());
    EXPECT_EQ(Filas(QStringLiteral("PAINTERVIN"), QString()), libro);

    // Restored twice: first into an emptied declaration, then over rows that are already back.
    // Neither may add duplicates or touch the book.
    coleccion.RestaurarRegistros(QStringLiteral("D1"));
    coleccion.RestaurarRegistros(QStringLiteral("D1"));
    EXPECT_EQ(Filas(QStringLiteral("PAINTERVIN"), QString()), libro);
    // Former codes back, the time stamp left null.
    QStringList esperadas = antes;
    for (QString& fila : esperadas)
        fila.replace(QStringLiteral("|QString:2024-01-02 03:04:05"), QStringLiteral("|NULL"));
    EXPECT_EQ(Filas(QStringLiteral("PAINTERVIN"), QStringLiteral("D1")), esperadas);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Colecciones, CopiaDeIntervinientesConCodigosNuevos)
{
    // The greatest number sits in a book row, not in the declaration being copied, and X99999999
    // begins with a letter and counts for nothing; so the next code is 13 and not 8.
    Interviniente(QStringLiteral("000000012"), QVariant(), QStringLiteral("11111111H"));
    Interviniente(QStringLiteral("000000003"), QStringLiteral("D1"), QStringLiteral("11111111H"), 4);
    Interviniente(QStringLiteral("000000007"), QStringLiteral("D1"), QStringLiteral("22222222J"), 6);
    Interviniente(QStringLiteral("X99999999"), QStringLiteral("D9"), QStringLiteral("33333333P"));

    EXPECT_EQ(CIntervinientes::ObtenerCodigo(), QStringLiteral("000000013"));
    // Participants get new codes, 13 and 14, because a code is unique across the table, but keep
    // their order numbers 4 and 6. The stamp is not copied and stays null.
    CIntervinientes::CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D2"));
    QSqlQuery q = bd.db().Consultar(
        QStringLiteral("SELECT CDINTERVIN, DENIF, NUMORDEN, FETIMESTAMP, DEGDOPARTINIG FROM PAINTERVIN WHERE CDDECLAR = ? "
                       "ORDER BY CDINTERVIN"),
        {QStringLiteral("D2")});
    QStringList copias;
    while (q.next())
        copias << QStringLiteral("%1 %2 %3 %4 %5").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                        q.value(3).isNull() ? "null" : "set", q.value(4).toString());
    EXPECT_EQ(copias, (QStringList{"000000013 11111111H 4 null 12.5", "000000014 22222222J 6 null 12.5"}));
    EXPECT_EQ(Filas(QStringLiteral("PAINTERVIN"), QStringLiteral("D1")).size(), 2);
    // The copies now count as well: 14 is the greatest stored, so 15 follows.
    EXPECT_EQ(CIntervSet(&bd.db()).GetMaxCodInterv(), QStringLiteral("000000015"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// The next code is one above the greatest leading number of every code,
// whatever its shape: the same as a walk over the whole table gives.
TEST_F(Colecciones, ElCodigoSiguienteEsElDeTodaLaTabla)
{
    // Taking the greatest code as text would mislead. For 9 and 000000100 it would pick 9 and give
    // 000000010, where the right answer is 000000101. A leading letter or a negative number never
    // raises the result, so -5 alone gives 000000001, and a no-break space is skipped like a
    // blank.
    const struct
    {
        QStringList codigos;
        const char* siguiente;
    } casos[] = {
        {{}, "000000001"},
        {{"000000012", "000000007", "A00000099"}, "000000013"},
        // Shorter codes sort above the nine-digit ones they do not outnumber.
        {{"9", "000000100"}, "000000101"},
        {{"99", "000000050"}, "000000100"},
        {{"12345678", "000000005"}, "012345679"},
        {{"000000015abc", "000000014"}, "000000016"},
        // Blanks and a sign before the digits, as atoi reads them.
        {{" 42", "000000007"}, "000000043"},
        {{"+77", "-900000000"}, "000000078"},
        {{QStringLiteral("\u00A0") + "500", "\u00D1000000900"}, "000000501"},
        {{"-5"}, "000000001"},
        {{"000000000", "000000000"}, "000000001"},
        // Once nine digits are used up, the tenth.
        {{"999999999"}, "1000000000"},
        {{"1000000000", "999999999", "000000001"}, "1000000001"},
    };
    for (const auto& caso : casos) {
        Sql(QStringLiteral("DELETE FROM PAINTERVIN"));
        // Book and declaration rows alike.
        for (int n = 0; n < caso.codigos.size(); ++n)
            Interviniente(caso.codigos.at(n), n % 2 ? QVariant(QStringLiteral("D1")) : QVariant(), QString::number(n));
        // Starting from zero makes an empty table, or one with nothing but negative or lettered
        // codes, end in CodigoTras(0), that is 000000001.
        qint64 mayor = 0;
        QSqlQuery todos = bd.db().Consultar(QStringLiteral("SELECT CDINTERVIN FROM PAINTERVIN"), {});
        while (todos.next())
            mayor = std::max(mayor, NumeroDeCodigo(todos.value(0).toString()));
        const std::string tabla = caso.codigos.join(u',').toStdString();
        // The generator and the full walk are both held against the expected text, so a shortcut
        // in the generator cannot drift away from the plain definition. The joined codes identify
        // the failing case.
        EXPECT_EQ(CIntervSet::CodigoSiguiente(&bd.db()), QLatin1String(caso.siguiente)) << tabla;
        EXPECT_EQ(CodigoTras(mayor), QLatin1String(caso.siguiente)) << tabla;
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Colecciones, ElCodigoDeIntervinienteEsUnicoEnTodaLaTabla)
{
    Interviniente(QStringLiteral("000000001"), QVariant(), QStringLiteral("11111111H"));
    // 3022 is the DAO error for a duplicate key. The code clashes between book and declaration
    // rows as well as within the book.
    EXPECT_EQ(Error([&] { Interviniente(QStringLiteral("000000001"), QStringLiteral("D1"), QStringLiteral("2")); }), 3022);
    EXPECT_EQ(Error([&] { Interviniente(QStringLiteral("000000001"), QVariant(), QStringLiteral("3")); }), 3022);
    // Imported rows wait for their codes under the placeholder.
    Interviniente(QStringLiteral("000000000"), QStringLiteral("D1"), QStringLiteral("4"));
    // A second row under 000000000 must be accepted. An exception would not be caught here and
    // would fail the test.
    Interviniente(QStringLiteral("000000000"), QStringLiteral("D1"), QStringLiteral("5"));
}

TEST_F(Colecciones, UnaCopiaReintentaConOtroCodigoTrasUnDuplicado)
{
    Interviniente(QStringLiteral("000000001"), QVariant(), QStringLiteral("11111111H"));
    Interviniente(QStringLiteral("000000002"), QStringLiteral("D1"), QStringLiteral("11111111H"), 1);
    Interviniente(QStringLiteral("000000003"), QStringLiteral("D1"), QStringLiteral("22222222J"), 2);

    // The first copied row meets all three collisions and is stored on its fourth draw as
    // 000000004; the second needs a single draw and becomes 000000005. The user sees no message
    // for the retries.
    CReglasConChoque::s_nChoques = 3;
    CIntervConChoque::CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D2"));
    QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT CDINTERVIN FROM PAINTERVIN WHERE CDDECLAR = 'D2' ORDER BY 1"), {});
    QStringList codigos;
    while (q.next())
        codigos << q.value(0).toString();
    EXPECT_EQ(codigos, (QStringList{"000000004", "000000005"}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    // Ten duplicates for one row end the copy; the rows stored before stay.
    CReglasConChoque::s_nChoques = 0;
    Sql(QStringLiteral("UPDATE PAINTERVIN SET NUMORDEN = 9 WHERE CDINTERVIN = '000000003'"));
    CReglasConChoque::s_nChoques = 0;
    // With the counter at zero no draw collides, so both rows reach D3.
    CIntervConChoque::CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D3"));
    EXPECT_EQ(Filas(QStringLiteral("PAINTERVIN"), QStringLiteral("D3")).size(), 2);
    CReglasConChoque::s_nChoques = 1000;
    CIntervConChoque::CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D4"));
    // From 1000 to 990 is ten draws, all spent on the first row: the copy stops there and does not
    // go on to the second, so D4 stays empty and one message appears.
    EXPECT_EQ(CReglasConChoque::s_nChoques, 990);
    EXPECT_TRUE(Filas(QStringLiteral("PAINTERVIN"), QStringLiteral("D4")).isEmpty());
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(app.m_mensajes.at(0).texto.contains(QStringLiteral("clave primaria")));
}

TEST_F(Colecciones, BusquedasDeIntervinientes)
{
    CIntervSet rs(&bd.db());
    // Despite its name, the method returns the next free code, not the greatest one stored:
    // 000000001 for an empty table.
    EXPECT_EQ(rs.GetMaxCodInterv(), QStringLiteral("000000001"));
    Interviniente(QStringLiteral("000000007"), QVariant(), QStringLiteral("11111111H"));
    Interviniente(QStringLiteral("000000012"), QStringLiteral("D1"), QStringLiteral("11111111H"));
    Interviniente(QStringLiteral("A00000099"), QStringLiteral("D1"), QStringLiteral("22222222J"));
    // A00000099 is the greatest as text but has no leading number, so 12 decides and the answer is
    // 000000013.
    EXPECT_EQ(rs.GetMaxCodInterv(), QStringLiteral("000000013"));

    // The starting text shows that both arguments are overwritten, also for an unknown code, when
    // both receive ERROR instead of keeping the previous person's data.
    QString nif = QStringLiteral("antes"), nombre = QStringLiteral("antes");
    rs.ObtenerInterviniente(QStringLiteral("000000012"), nif, nombre);
    EXPECT_EQ(nif, QStringLiteral("11111111H"));
    EXPECT_EQ(nombre, QStringLiteral("Nombre 11111111H"));
    rs.ObtenerInterviniente(QStringLiteral("999"), nif, nombre);
    EXPECT_EQ(nif, QStringLiteral("ERROR"));
    EXPECT_EQ(nombre, QStringLiteral("ERROR"));

    // Only the book row answers, never a declaration row of the same person.
    EXPECT_EQ(rs.ObtenerCodigo(QStringLiteral("11111111H"), QStringLiteral("Nombre 11111111H")), QStringLiteral("000000007"));
    // This person has a declaration row but no book row, so the answer is an empty text and not
    // A00000099.
    EXPECT_EQ(rs.ObtenerCodigo(QStringLiteral("22222222J"), QStringLiteral("Nombre 22222222J")), QString());
    // The lookups leave the recordset closed, so the caller has nothing to close after them.
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Colecciones, ElementosXmlDeCadaOperacion)
{
    // A declaration without rows still gives the table's root element, with a blank and a line
    // break after each tag.
    const auto raiz = [](const char* tabla) { return QStringLiteral("<%1> \r\n</%1> \r\n").arg(QLatin1String(tabla)); };
    EXPECT_EQ(CIntervSet(&bd.db()).GetInterv(QStringLiteral("D1")), raiz("PAINTERVIN"));
    EXPECT_EQ(CAcmDonacionesSet(&bd.db()).GetAcmDonaciones(QStringLiteral("D1")), raiz("FUBIEACD"));
    EXPECT_EQ(CBienAdcCauHerSet(&bd.db()).GetBienAdcCauHer(QStringLiteral("D1")), raiz("FUBIEBAC"));
    EXPECT_EQ(CCargaDeudaSet(&bd.db()).GetCargaDeuda(QStringLiteral("D1")), raiz("FUBIECARG"));

    Interviniente(QStringLiteral("000000002"), QStringLiteral("D1"), QStringLiteral("a<b&c"));
    Sql(QStringLiteral("INSERT INTO FUBIEACD VALUES ('D1', 1, 'G', '12345678Z', ?, 1500), "
                       "('D2', 1, 'P', 'otro', 'otra', 1)"),
        {QStringLiteral("casa\r\n</DEVALDEC> \r\n")});
    Sql(QStringLiteral("INSERT INTO FUBIEBAC VALUES ('D1', 3, 'P', '', 'finca', 0.5)"));
    Carga(QStringLiteral("D1"), 2, QStringLiteral("hipoteca"), 1500);

    const QString fila = QStringLiteral("<Row> \r\n");
    const QString finFila = QStringLiteral("</Row> \r\n");
    // Puts a blank on both sides of the value, so an empty or null column appears as two blanks
    // between its tags.
    const auto e = [](const char* nombre, const char* valor) {
        return QStringLiteral("<%1> %2 </%1> \r\n").arg(QLatin1String(nombre), QString::fromUtf8(valor));
    };
    // Traces the conversions: -1 in the yes/no column becomes TRUE, while the text -1 in
    // DEPATRIMON stays as it is; 12.5 gets six decimals, 1960-03-01 turns into 01/03/1960, and
    // null columns keep their element.
    EXPECT_EQ(CIntervSet(&bd.db()).GetInterv(QStringLiteral("D1")),
              "<PAINTERVIN> \r\n" + fila + e("CDINTERVIN", "000000002") + e("CDDECLAR", "D1") + e("CDROL", "Causante")
                  + e("DENOMBRE", "Nombre a&lt;b&amp;c") + e("DENIF", "a&lt;b&amp;c") + e("CDPROVIN", "")
                  + e("CDMUNICI", "") + e("CDSIGLAS", "") + e("DENOMVIA", "") + e("DENUMERO", "") + e("DEESCALE", "")
                  + e("DEPISO", "") + e("DEPUERTA", "") + e("DECODPOS", "") + e("DETLF", "") + e("DEPARTICIGUAL", "TRUE")
                  + e("DEGDOPARTINIG", "12.500000") + e("DEFECHANAC", "01/03/1960 00:00:00") + e("CDPARENT", "")
                  + e("CDTITSUC", "") + e("CDGRUPO", "") + e("DEPATRIMON", "-1") + e("DEMINUSVA", "")
                  + e("DEGDOMINUSV", "") + e("NUMORDEN", "1") + e("FETIMESTAMP", "02/01/2024 03:04:05") + finFila
                  + "</PAINTERVIN> \r\n");
    // The value holds a closing tag of another column; escaped, it cannot end an element early,
    // while its line breaks pass through unchanged. The D2 row must not appear.
    EXPECT_EQ(CAcmDonacionesSet(&bd.db()).GetAcmDonaciones(QStringLiteral("D1")),
              "<FUBIEACD> \r\n" + fila + e("CDDECLAR", "D1") + e("NUMORDEN", "1") + e("DENIFSUJETOPASIVO", "12345678Z")
                  + e("DEDESCBIENDERDON", "casa\r\n&lt;/DEVALDEC&gt; \r\n") + e("DEVALDEC", "1500.000000") + finFila + "</FUBIEACD> \r\n");
    // CDCARACTER closes the row although its value is third in the insert: the elements follow an
    // order of their own, not the table's.
    EXPECT_EQ(CBienAdcCauHerSet(&bd.db()).GetBienAdcCauHer(QStringLiteral("D1")),
              "<FUBIEBAC> \r\n" + fila + e("CDDECLAR", "D1") + e("NUMORDEN", "3") + e("DEREFCAST", "")
                  + e("DEDESCLOCBIENDER", "finca") + e("DEVALDEC", "0.500000") + e("CDCARACTER", "P") + finFila
                  + "</FUBIEBAC> \r\n");
    EXPECT_EQ(CCargaDeudaSet(&bd.db()).GetCargaDeuda(QStringLiteral("D1")),
              "<FUBIECARG> \r\n" + fila + e("CDDECLAR", "D1") + e("NUMORDEN", "2") + e("DESCRIPC", "hipoteca")
                  + e("IMPORTE", "1500.000000") + finFila + "</FUBIECARG> \r\n");
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    // After a database error: the message, and no text.
    Sql(QStringLiteral("ALTER TABLE FUBIEACD RENAME COLUMN DEVALDEC TO OTRO"));
    EXPECT_EQ(CAcmDonacionesSet(&bd.db()).GetAcmDonaciones(QStringLiteral("D1")), QString());
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

TEST_F(Colecciones, BienesUrbanosYAvales)
{
    const auto bien = [&](const QString& decl, int orden, const QVariant& tipo, const QVariant& actividad) {
        Sql(QStringLiteral("INSERT INTO FUBIEURB (CDDECLAR, NUMORDEN, CDTIPBIE, CDACTIVIDAD) VALUES (?, ?, ?, ?)"),
            {decl, orden, tipo, actividad});
    };
    // Refills the table before each deletion, since the previous one has removed rows. Row 2 has a
    // null type and row 3 is the guarantee; D2 shows whether a deletion crosses declarations.
    const auto llenar = [&] {
        Sql(QStringLiteral("DELETE FROM FUBIEURB"));
        bien(QStringLiteral("D1"), 1, QStringLiteral("VIV"), QStringLiteral("12"));
        bien(QStringLiteral("D1"), 2, QVariant(), QVariant());
        bien(QStringLiteral("D1"), 3, QStringLiteral("AVAL"), QVariant());
        bien(QStringLiteral("D2"), 1, QStringLiteral("AVAL"), QStringLiteral("2"));
    };
    llenar();
    EXPECT_TRUE(CAvalHipotecario().BorrarAvalesHipotecarios(QStringLiteral("D1")));
    EXPECT_EQ(Ordenes(QStringLiteral("FUBIEURB"), QStringLiteral("D1")), (QList<int>{1, 2}));
    llenar();
    // Row 2 has to go too. In SQL a null type is neither equal to nor different from AVAL, so a
    // bare inequality would leave it behind.
    EXPECT_TRUE(CBienUrbano().BorrarBienesUrbanos(QStringLiteral("D1")));
    EXPECT_EQ(Ordenes(QStringLiteral("FUBIEURB"), QStringLiteral("D1")), (QList<int>{3}));
    llenar();
    // Unlike the two deletions above, this one ignores the type and clears the whole declaration.
    CBienUrb::BorrarRegistros(QStringLiteral("D1"));
    EXPECT_TRUE(Ordenes(QStringLiteral("FUBIEURB"), QStringLiteral("D1")).isEmpty());
    EXPECT_EQ(Ordenes(QStringLiteral("FUBIEURB"), QStringLiteral("D2")).size(), 1);

    llenar();
    CBienUrbSet urbanos(&bd.db());
    EXPECT_TRUE(urbanos.ExistBienesFromActividad(QStringLiteral("D1"), 12));
    // Activity 2 must not match the stored 12, nor the row of D2 that does hold 2.
    EXPECT_FALSE(urbanos.ExistBienesFromActividad(QStringLiteral("D1"), 2));
    EXPECT_FALSE(urbanos.ExistBienesFromActividad(QStringLiteral("D3"), 1));
    EXPECT_FALSE(urbanos.IsOpen());
    Sql(QStringLiteral("INSERT INTO FUBIERUS (CDDECLAR, NUMORDEN, CDACTIVIDAD) VALUES ('D1', 1, '2')"));
    EXPECT_TRUE(CBienRustSet(&bd.db()).ExistBienesFromActividad(QStringLiteral("D1"), 2));
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    Sql(QStringLiteral("ALTER TABLE FUBIEURB RENAME COLUMN CDTIPBIE TO OTRO"));
    // On a database error the result is false, with one message added; a true here would report a
    // deletion that did not happen.
    EXPECT_FALSE(CBienUrbano().BorrarBienesUrbanos(QStringLiteral("D1")));
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

TEST_F(Colecciones, CopiaDeRusticosRenumeraCadaVez)
{
    Sql(QStringLiteral("INSERT INTO FUBIERUS (CDDECLAR, NUMORDEN, CDPARAJE) VALUES ('D1', 3, 'a'), ('D1', 7, 'b')"));
    // The first copy takes 1 and 2. The second finds them in use and takes 3 and 4, so repeating a
    // copy appends rows and does not replace them.
    CBienRust::CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D2"));
    CBienRust::CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D2"));
    EXPECT_EQ(Ordenes(QStringLiteral("FUBIERUS"), QStringLiteral("D2")), (QList<int>{1, 2, 3, 4}));
    // A copy that keeps the numbers stores them twice.
    Sql(QStringLiteral("INSERT INTO FUBIEACT (CDDECLAR, NUMORDEN, DENUMACTIVIDAD) VALUES ('D1', 2, 5)"));
    CActividades::CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D2"));
    CActividades::CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D2"));
    // Nothing in this table prevents two rows with the same declaration and number, so a repeated
    // copy leaves duplicates.
    EXPECT_EQ(Ordenes(QStringLiteral("FUBIEACT"), QStringLiteral("D2")), (QList<int>{2, 2}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Colecciones, ExistenciaYCuenta)
{
    Sql(QStringLiteral("INSERT INTO FUBIEACD (CDDECLAR, NUMORDEN) VALUES ('D''1', 1), ('D''1', 2), ('D2', 1)"));
    Carga(QStringLiteral("D'1"), 1);
    CAcmDonaciones donaciones;
    // Called through the const interface, as code that does not know the concrete collection would
    // do.
    const IAnexo& anexo = donaciones;
    EXPECT_TRUE(anexo.ExisteAlgunRegistro(QStringLiteral("D'1")));
    EXPECT_EQ(anexo.ObtenerNumRegistros(QStringLiteral("D'1")), 2);
    EXPECT_FALSE(anexo.ExisteAlgunRegistro(QStringLiteral("NINGUNA")));
    EXPECT_EQ(anexo.ObtenerNumRegistros(QStringLiteral("NINGUNA")), 0);
    // The same declaration has rows in other tables; a collection counts those of its own table
    // alone.
    EXPECT_EQ(CBieInmNatUrb().ObtenerNumRegistros(QStringLiteral("D'1")), 0);
    EXPECT_EQ(CCargaDeuda().ObtenerNumRegistros(QStringLiteral("D'1")), 1);
    EXPECT_FALSE(CBienUrb().ExisteAlgunRegistro(QStringLiteral("D'1")));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
