/*
 * Checks the collections of the inheritance tables: life insurance, bank accounts, debts,
 * expenses, reductions, exemptions and legacies. One typed test runs the same copy, snapshot,
 * restore and delete sequence over eleven classes, with rows that Fila builds from the table's own
 * column list, so a new column is covered without touching the test. The other tests cover what is
 * particular to some tables: the policy that joins contracts and beneficiaries, the starting date,
 * the XML text and the renumbering on copy. Rows are read back with SQL in rowid order, apart from
 * the classes being tested.
 */
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "database/colecciones/cuentasbancarias.h"
#include "database/colecciones/deudasgastos.h"
#include "database/colecciones/exenciones.h"
#include "database/colecciones/legados.h"
#include "database/colecciones/reducciones.h"
#include "database/colecciones/segurosvida.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

// Readable failures.
void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

namespace {

// The table name, reached from outside.
template <class TColeccion>
struct Abierta : TColeccion
{
    using TColeccion::NombreDeTabla;
};

// bd is declared before app and so is destroyed after it, which keeps app.m_pDB valid throughout.
struct TablasHerencia : ::testing::Test
{
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    TablasHerencia() { app.m_pDB = &bd.db(); }

    void Sql(const QString& sql, const QVariantList& valores = {}) { bd.db().Execute(sql, valores); }

    // Column names and declared types of the table, in order.
    QList<QPair<QString, QString>> Columnas(const QString& tabla)
    {
        QList<QPair<QString, QString>> columnas;
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {tabla});
        while (q.next())
            columnas << qMakePair(q.value(0).toString(), q.value(1).toString().toUpper());
        return columnas;
    }

    // A row with a value in every column: order 7 gives zeros and empty
    // texts, order 9 nulls, any other order plain values.
    void Fila(const QString& tabla, const QString& decl, int orden)
    {
        // For order 5 an integer column gets 55, a double 5.1, a date 2019-05-06 07:08:05, and a
        // text its own column name followed by 005'ñ. The column name makes two swapped text
        // columns visible, and the apostrophe tests the quoting. Order 7 still gets a real date,
        // as there is no zero for it.
        QStringList marcas;
        QVariantList valores;
        // The key columns are tested before the null case, so even the row of order 9 can be found
        // by declaration and number.
        for (const auto& [columna, tipo] : Columnas(tabla)) {
            marcas << QStringLiteral("?");
            QVariant v;
            if (columna == u"CDDECLAR")
                v = decl;
            else if (columna == u"NUMORDEN")
                v = orden;
            else if (orden == 9)
                v = QVariant();
            else if (tipo == u"INTEGER")
                v = orden == 7 ? 0 : orden * 11;
            else if (tipo == u"DOUBLE")
                v = orden == 7 ? 0.0 : orden + 0.1;
            else if (tipo == u"DATETIME")
                v = QStringLiteral("2019-05-06 07:08:%1").arg(orden, 2, 10, QLatin1Char('0'));
            else
                v = orden == 7 ? QStringLiteral("") : QStringLiteral("%1 %2'ñ").arg(columna).arg(orden, 3, 10, QLatin1Char('0'));
            valores << v;
        }
        // The marks follow the column order of the table, so no column names are needed.
        Sql(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(tabla, marcas.join(u',')), valores);
    }

    // The declaration's rows in the engine's order, each value as SQLite
    // quotes it (so type and null show), without the columns left out.
    QStringList Filas(const QString& tabla, const QString& decl, const QStringList& fuera = {QStringLiteral("CDDECLAR")})
    {
        // quote() also turns null into the text NULL; joined without it, one null column would
        // make the whole row null. The declaration is left out by default so that rows of two
        // declarations can be compared directly.
        QStringList expresiones;
        for (const auto& columna : Columnas(tabla))
            if (!fuera.contains(columna.first))
                expresiones << QStringLiteral("quote(%1)").arg(columna.first);
        QSqlQuery q = bd.db().Consultar(
            QStringLiteral("SELECT %1 FROM %2 WHERE CDDECLAR = ? ORDER BY rowid").arg(expresiones.join(u"||'|'||"), tabla),
            {decl});
        QStringList filas;
        while (q.next())
            filas << q.value(0).toString();
        return filas;
    }

    QList<int> Ordenes(const QString& tabla, const QString& decl)
    {
        // In rowid order, which is the order of insertion here, so the list shows both the numbers
        // and the sequence in which rows were copied.
        QList<int> ordenes;
        QSqlQuery q =
            bd.db().Consultar(QStringLiteral("SELECT NUMORDEN FROM %1 WHERE CDDECLAR = ? ORDER BY rowid").arg(tabla), {decl});
        while (q.next())
            ordenes << q.value(0).toInt();
        return ordenes;
    }
};

// Gives the typed test its fixture. The base depends on the type parameter, so the test body has
// to reach the helpers through this->.
template <class TColeccion>
struct CadaTabla : TablasHerencia
{
};

using Colecciones = ::testing::Types<CConSegVid, CConSegVidDetail, CCuentasBancarias, CDeuCarDeducibles,
                                     CGastosDeducibles, CRedBenFiscales, CMantReduccion, CExeFisComunes,
                                     CExeFisLegPorHer, CRelBieDerLeg, CRelBienes>;
TYPED_TEST_SUITE(CadaTabla, Colecciones);

} // namespace

TEST_F(TablasHerencia, CadaColeccionNombraSuTabla)
{
    const QStringList tablas = {
        Abierta<CConSegVid>().NombreDeTabla(),        Abierta<CConSegVidDetail>().NombreDeTabla(),
        Abierta<CCuentasBancarias>().NombreDeTabla(), Abierta<CDeuCarDeducibles>().NombreDeTabla(),
        Abierta<CGastosDeducibles>().NombreDeTabla(), Abierta<CRedBenFiscales>().NombreDeTabla(),
        Abierta<CMantReduccion>().NombreDeTabla(),    Abierta<CExeFisComunes>().NombreDeTabla(),
        Abierta<CExeFisLegPorHer>().NombreDeTabla(),  Abierta<CRelBieDerLeg>().NombreDeTabla(),
        Abierta<CRelBienes>().NombreDeTabla(),
    };
    // Both lists follow the same order. A class with the wrong name would copy and delete in
    // another class's table, and the typed test would not notice, because it takes the name from
    // the class itself.
    EXPECT_EQ(tablas, (QStringList{"FUBIECSV", "FUBIECSVDETAIL", "FUBIECB", "FUBIEDCD", "FUBIEGDD", "FUBIERBF",
                                   "FUBIEMRE", "FUBIEEFC", "FUBIEEFL", "FUBIEBDL", "FUBIERBDL"}));
}

// Copy, snapshot, restore, delete, existence and count over every column of
// the table: zeros, empty texts, nulls, dates and apostrophes come back
// exactly; only CRelBienes renumbers on copy.
TYPED_TEST(CadaTabla, CopiaInstantaneaYBorradoDeCadaColumna)
{
    const QString tabla = Abierta<TypeParam>().NombreDeTabla();
    const QString origen = QStringLiteral("O'1");
    const QString destino = QStringLiteral("DEST");
    // Stored as 5, 9, 7 so that the order of insertion differs from the order by number, and a
    // copy sorted by NUMORDEN would fail.
    for (int orden : {5, 9, 7})
        this->Fila(tabla, origen, orden);
    this->Fila(tabla, QStringLiteral("OTRA"), 5);
    const QStringList filas = this->Filas(tabla, origen);
    // Kept with every column, the declaration too, to prove at the end that a third declaration
    // was not touched.
    const QStringList otra = this->Filas(tabla, QStringLiteral("OTRA"), {});
    // With no rows, the comparisons that follow would hold without proving anything, so the test
    // stops here.
    ASSERT_EQ(filas.size(), 3);

    TypeParam::CopiarRegistros(origen, destino);
    // The second copy must add to the first, not replace it: six rows in the end, with repeated
    // numbers in the tables that keep them.
    TypeParam::CopiarRegistros(origen, destino);
    constexpr bool renumera = std::is_same_v<TypeParam, CRelBienes>;
    EXPECT_EQ(this->Ordenes(tabla, destino), renumera ? (QList<int>{1, 2, 3, 4, 5, 6}) : (QList<int>{5, 9, 7, 5, 9, 7}));
    const QStringList sinOrden = {QStringLiteral("CDDECLAR"), QStringLiteral("NUMORDEN")};
    // The number is left out because one class changes it; all other columns must match the source
    // twice over, in the same order.
    EXPECT_EQ(this->Filas(tabla, destino, sinOrden), this->Filas(tabla, origen, sinOrden) + this->Filas(tabla, origen, sinOrden));
    EXPECT_EQ(this->Filas(tabla, origen), filas);

    TypeParam coleccion;
    coleccion.GuardarRegistros(origen);
    // Three kinds of change after the snapshot: a row deleted, the remaining ones given the same
    // number, and a new row. Restoring has to undo them all and put the rows back in their first
    // order.
    this->Sql(QStringLiteral("DELETE FROM %1 WHERE CDDECLAR = ? AND NUMORDEN = 5").arg(tabla), {origen});
    this->Sql(QStringLiteral("UPDATE %1 SET NUMORDEN = 1 WHERE CDDECLAR = ?").arg(tabla), {origen});
    this->Fila(tabla, origen, 4);
    coleccion.RestaurarRegistros(origen);
    EXPECT_EQ(this->Filas(tabla, origen), filas);
    // The snapshot is not used up by restoring, and a second time must not double the rows.
    coleccion.RestaurarRegistros(origen);
    EXPECT_EQ(this->Filas(tabla, origen), filas);

    // Called through the constant interface, the way code that handles annexes of any kind would
    // see them.
    const IAnexo& anexo = coleccion;
    EXPECT_EQ(anexo.ObtenerNumRegistros(origen), 3);
    EXPECT_TRUE(anexo.ExisteAlgunRegistro(origen));
    TypeParam::BorrarRegistros(origen);
    EXPECT_EQ(anexo.ObtenerNumRegistros(origen), 0);
    EXPECT_FALSE(anexo.ExisteAlgunRegistro(origen));
    // The six copies stand on their own: deleting the source declaration does not take them along.
    EXPECT_EQ(anexo.ObtenerNumRegistros(destino), 6);
    EXPECT_EQ(this->Filas(tabla, QStringLiteral("OTRA"), {}), otra);
    EXPECT_TRUE(this->app.m_mensajes.isEmpty());
}

TEST_F(TablasHerencia, ContratosYBeneficiariosSiguenUnidosPorLaPoliza)
{
    // Only the declaration, the number and the policy matter here; the rest is fixed. The policy
    // is the text that beneficiaries refer to.
    const auto contrato = [&](const QString& decl, int orden, const QString& poliza) {
        Sql(QStringLiteral("INSERT INTO FUBIECSV VALUES (?, ?, '2001-02-03 04:05:06', 'Aseguradora', ?, 'G')"),
            {decl, orden, poliza});
    };
    const auto beneficiario = [&](const QString& decl, int orden, const QString& poliza, const QString& quien,
                                  double importe) {
        Sql(QStringLiteral("INSERT INTO FUBIECSVDETAIL VALUES (?, ?, ?, ?, ?, 0)"), {decl, orden, poliza, quien, importe});
    };
    // Contract numbers and beneficiary numbers follow no common order.
    contrato(QStringLiteral("D1"), 2, QStringLiteral("POL-A"));
    contrato(QStringLiteral("D1"), 1, QStringLiteral("POL-B"));
    // Contract 1 is POL-B and contract 2 is POL-A, so pairing by NUMORDEN would give wrong
    // partners. The same person is in both policies, so the name cannot serve as the link either.
    beneficiario(QStringLiteral("D1"), 1, QStringLiteral("POL-B"), QStringLiteral("ANA PEREZ 12345678Z"), 1000);
    beneficiario(QStringLiteral("D1"), 2, QStringLiteral("POL-A"), QStringLiteral("ANA PEREZ 12345678Z"), 250.5);
    beneficiario(QStringLiteral("D1"), 3, QStringLiteral("POL-A"), QStringLiteral("LUIS GIL 87654321X"), 0.01);
    // A beneficiary whose policy has no contract: it must be copied and restored like the others,
    // not dropped.
    beneficiario(QStringLiteral("D1"), 4, QStringLiteral("POL-HUERFANA"), QStringLiteral("LUIS GIL 87654321X"), 7);

    // (contract NUMORDEN, beneficiary NUMORDEN, policy, amount); a beneficiary
    // without its contract shows a null contract.
    const auto pares = [&](const QString& decl) {
        QStringList lista;
        // The left join keeps the orphan, and quote() turns its missing contract number into the
        // text NULL. The declaration is part of the join because D1 and D2 end up with the same
        // policies.
        QSqlQuery q = bd.db().Consultar(
            QStringLiteral("SELECT quote(c.NUMORDEN) || '/' || d.NUMORDEN || '/' || d.DENUMPOL || '/' || d.DEIMPORTE "
                           "FROM FUBIECSVDETAIL d LEFT JOIN FUBIECSV c ON c.CDDECLAR = d.CDDECLAR AND c.DENUMPOL = d.DENUMPOL "
                           "WHERE d.CDDECLAR = ? ORDER BY d.NUMORDEN"),
            {decl});
        while (q.next())
            lista << q.value(0).toString();
        return lista;
    };
    const QStringList esperados = {"1/1/POL-B/1000.0", "2/2/POL-A/250.5", "2/3/POL-A/0.01", "NULL/4/POL-HUERFANA/7.0"};
    // Checks the query itself on the original rows, before it is used to judge the copies.
    ASSERT_EQ(pares(QStringLiteral("D1")), esperados);

    // Beneficiaries first, as the form document does.
    CConSegVidDetail::CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D2"));
    CConSegVid::CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D2"));
    // Equal pairs mean that numbers and policies were both kept; renumbering the contracts would
    // change the first figure of a pair.
    EXPECT_EQ(pares(QStringLiteral("D2")), esperados);

    CConSegVidDetail beneficiarios;
    CConSegVid contratos;
    beneficiarios.GuardarRegistros(QStringLiteral("D1"));
    contratos.GuardarRegistros(QStringLiteral("D1"));
    // The maintenance dialog renames a policy in both tables and drops a
    // beneficiary; then the user abandons the changes.
    Sql(QStringLiteral("UPDATE FUBIECSV SET DENUMPOL = 'POL-Z' WHERE CDDECLAR = 'D1' AND DENUMPOL = 'POL-A'"));
    Sql(QStringLiteral("UPDATE FUBIECSVDETAIL SET DENUMPOL = 'POL-Z' WHERE CDDECLAR = 'D1' AND DENUMPOL = 'POL-A'"));
    Sql(QStringLiteral("DELETE FROM FUBIECSVDETAIL WHERE CDDECLAR = 'D1' AND NUMORDEN = 1"));
    // Each class restores its own table only. With just one of the two restored, POL-Z would stay
    // in the other and its pairs would break.
    beneficiarios.RestaurarRegistros(QStringLiteral("D1"));
    contratos.RestaurarRegistros(QStringLiteral("D1"));
    EXPECT_EQ(pares(QStringLiteral("D1")), esperados);
    // D2 has the same policy names, so this shows that the restore kept to its own declaration.
    EXPECT_EQ(pares(QStringLiteral("D2")), esperados);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(TablasHerencia, FechaDelContratoEmpiezaEnElMomentoActual)
{
    // Taken just before and just after the set is built, so the starting date must fall between
    // them without any margin for time.
    const QDateTime antes = QDateTime::currentDateTime();
    // Not opened, so the values read below are those given by the constructor and not by a row.
    const CConSegVidSet contratos(&bd.db());
    const QDateTime despues = QDateTime::currentDateTime();
    EXPECT_LE(antes, contratos.m_DEFECCON);
    EXPECT_LE(contratos.m_DEFECCON, despues);
    EXPECT_EQ(contratos.m_DEFECCON.timeSpec(), Qt::LocalTime);

    // Every other member starts empty or at zero.
    EXPECT_TRUE(contratos.m_CDDECLAR.isEmpty() && contratos.m_DENUMPOL.isEmpty() && contratos.m_DETIPPOL.isEmpty());
    EXPECT_EQ(contratos.m_NUMORDEN, 0);
    const CConSegVidDetailSet beneficiarios(&bd.db());
    EXPECT_EQ(beneficiarios.m_DEIMPORTE, 0);
    EXPECT_EQ(beneficiarios.m_DEREDUCCION, 0);
    // Six bound fields, as many as the values that the inserts into these two tables supply.
    EXPECT_EQ(contratos.m_nFields, 6);
    EXPECT_EQ(beneficiarios.m_nFields, 6);
}

TEST_F(TablasHerencia, TextoXmlDeCuentasYDeudas)
{
    // Without rows the text is still the opening and closing tag of the table, each followed by a
    // blank and a line end, not an empty text.
    const auto raiz = [](const char* tabla) { return QStringLiteral("<%1> \r\n</%1> \r\n").arg(QLatin1String(tabla)); };
    EXPECT_EQ(CCuentasBancariasSet(&bd.db()).GetCuentasBancarias(QStringLiteral("D1")), raiz("FUBIECB"));
    EXPECT_EQ(CDeuCarDeduciblesSet(&bd.db()).GetDeuCarDeducibles(QStringLiteral("D1")), raiz("FUBIEDCD"));

    // The share has more decimals than the text will show, and the account number has leading
    // zeros. The D2 row must not appear in the text of D1.
    Sql(QStringLiteral("INSERT INTO FUBIECB VALUES ('D1', 3, 'P', 33.333333333, 'Banco Uno', '0049', '0001', '07', "
                       "'0000012345', 1500), ('D2', 1, 'G', 100, 'Otro', '1', '2', '3', '4', 5)"));
    // Two debts that differ only in their character.
    Sql(QStringLiteral("INSERT INTO FUBIEDCD VALUES ('D1', 1, 'G', '03', 250.25), ('D1', 1, 'P', '03', 250.25), "
                       "('D2', 1, 'P', '01', 1)"));

    const QString fila = QStringLiteral("<Row> \r\n");
    const QString finFila = QStringLiteral("</Row> \r\n");
    // The value has a blank on each side; a reader of this text has to allow for it.
    const auto e = [](const char* nombre, const char* valor) {
        return QStringLiteral("<%1> %2 </%1> \r\n").arg(QLatin1String(nombre), QLatin1String(valor));
    };
    // Doubles are written with six decimals, so 33.333333333 becomes 33.333333 and 1500 becomes
    // 1500.000000, while the account parts keep their zeros because they are texts.
    EXPECT_EQ(CCuentasBancariasSet(&bd.db()).GetCuentasBancarias(QStringLiteral("D1")),
              "<FUBIECB> \r\n" + fila + e("CDDECLAR", "D1") + e("NUMORDEN", "3") + e("CDCARACTER", "P")
                  + e("DEPORCTIT", "33.333333") + e("DEENTIDAD", "Banco Uno") + e("DECUENTA1", "0049")
                  + e("DECUENTA2", "0001") + e("DECUENTA3", "07") + e("DECUENTA4", "0000012345")
                  + e("DEVALDEC", "1500.000000") + finFila + "</FUBIECB> \r\n");
    // The character is not part of the text, so the two debts, G and P, come out as two identical
    // rows; neither may be dropped as a repetition.
    const QString deuda = fila + e("CDDECLAR", "D1") + e("NUMORDEN", "1") + e("DEDESC", "03") + e("DEVALDEC", "250.250000")
                          + finFila;
    EXPECT_EQ(CDeuCarDeduciblesSet(&bd.db()).GetDeuCarDeducibles(QStringLiteral("D1")),
              "<FUBIEDCD> \r\n" + deuda + deuda + "</FUBIEDCD> \r\n");
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    // After a database error: the message, and no text.
    Sql(QStringLiteral("ALTER TABLE FUBIECB RENAME COLUMN DECUENTA4 TO OTRO"));
    Sql(QStringLiteral("ALTER TABLE FUBIEDCD RENAME COLUMN DEDESC TO OTRO"));
    CCuentasBancariasSet cuentas(&bd.db());
    // An empty text means an error here, as a declaration without rows would still give its tags.
    EXPECT_EQ(cuentas.GetCuentasBancarias(QStringLiteral("D1")), QString());
    EXPECT_FALSE(cuentas.IsOpen());
    EXPECT_EQ(CDeuCarDeduciblesSet(&bd.db()).GetDeuCarDeducibles(QStringLiteral("D1")), QString());
    // One message for each of the two calls.
    EXPECT_EQ(app.m_mensajes.size(), 2);
}

TEST_F(TablasHerencia, ReduccionesConservanClaveEImporteCero)
{
    Sql(QStringLiteral("INSERT INTO FUBIERBF VALUES ('D1', 1, '12345678Z', '05', 0, 3), "
                       "('D1', 4, '87654321X', '01', 1200.5, 0), ('D1', 2, '12345678Z', '10', 0, 0)"));
    const QStringList filas = Filas(QStringLiteral("FUBIERBF"), QStringLiteral("D1"));
    // Shows the stored types: the key 05 is a text with its zero, the amount is a real 0.0 and the
    // last column an integer.
    ASSERT_EQ(filas.at(0), QStringLiteral("1|'12345678Z'|'05'|0.0|3"));

    CRedBenFiscales::CopiarRegistros(QStringLiteral("D1"), QStringLiteral("D2"));
    // Same numbers 1, 4, 2 in the same order: reductions are not renumbered or sorted when copied.
    EXPECT_EQ(Filas(QStringLiteral("FUBIERBF"), QStringLiteral("D2")), filas);

    // The document core zeroes the automatic reductions in place; the
    // snapshot gives back the zeros and keys as they were.
    CRedBenFiscales reducciones;
    reducciones.GuardarRegistros(QStringLiteral("D1"));
    // Overwrites every row of D1, so any zero found afterwards can only come from the snapshot.
    Sql(QStringLiteral("UPDATE FUBIERBF SET DEVALRED = 99, CDCLAVE = 8 WHERE CDDECLAR = 'D1'"));
    reducciones.RestaurarRegistros(QStringLiteral("D1"));
    EXPECT_EQ(Filas(QStringLiteral("FUBIERBF"), QStringLiteral("D1")), filas);
    // Counts in SQL, where a null is not equal to 0: amounts restored as null would not be
    // counted. Two of the three rows had amount zero.
    QSqlQuery q = bd.db().Consultar(
        QStringLiteral("SELECT count(*) FROM FUBIERBF WHERE CDDECLAR = 'D1' AND DEVALRED = 0 AND DEVALRED IS NOT NULL"), {});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(TablasHerencia, SoloLaRelacionDeBienesRenumeraAlCopiar)
{
    // The same rows go into both tables, so any difference in the results comes from the classes
    // and not from the data.
    for (int orden : {5, 7, 9}) {
        Sql(QStringLiteral("INSERT INTO FUBIEBDL VALUES ('D1', ?, 'P', '12345678Z', 'legado', 10)"), {orden});
        Sql(QStringLiteral("INSERT INTO FUBIERBDL VALUES ('D1', ?, 'P', '12345678Z', 'bien', 10)"), {orden});
    }
    for (int orden : {1, 2}) {
        Sql(QStringLiteral("INSERT INTO FUBIEBDL VALUES ('LLENA', ?, 'G', 'X', 'previo', 1)"), {orden});
        Sql(QStringLiteral("INSERT INTO FUBIERBDL VALUES ('LLENA', ?, 'G', 'X', 'previo', 1)"), {orden});
    }

    CRelBieDerLeg::CopiarRegistros(QStringLiteral("D1"), QStringLiteral("VACIA"));
    CRelBienes::CopiarRegistros(QStringLiteral("D1"), QStringLiteral("VACIA"));
    // The legacies keep 5, 7, 9 even though the target is empty; the goods list starts again at 1.
    EXPECT_EQ(Ordenes(QStringLiteral("FUBIEBDL"), QStringLiteral("VACIA")), (QList<int>{5, 7, 9}));
    EXPECT_EQ(Ordenes(QStringLiteral("FUBIERBDL"), QStringLiteral("VACIA")), (QList<int>{1, 2, 3}));

    CRelBieDerLeg::CopiarRegistros(QStringLiteral("D1"), QStringLiteral("LLENA"));
    CRelBienes::CopiarRegistros(QStringLiteral("D1"), QStringLiteral("LLENA"));
    EXPECT_EQ(Ordenes(QStringLiteral("FUBIEBDL"), QStringLiteral("LLENA")), (QList<int>{1, 2, 5, 7, 9}));
    // With 1 and 2 taken, the goods continue at 3. In the legacies 5, 7 and 9 simply follow the
    // old rows, gaps included.
    EXPECT_EQ(Ordenes(QStringLiteral("FUBIERBDL"), QStringLiteral("LLENA")), (QList<int>{1, 2, 3, 4, 5}));

    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
