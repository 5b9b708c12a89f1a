/*
 * Follows a declaration's rows through copying, cancelling and clearing, table by table. The
 * fixture creates declarations through CPelvan, writes rows straight into the tables with bd, and
 * turns the row counts into "table:count" strings. The tests compare those lists with the expected
 * count for the whole set, so a mismatch names its table. The order of kTablas matters, because
 * one test replaces an entry by its position.
 */
#include "pelvanprueba.h"

namespace {

// The declaration's tables beside its boxes, participants included.
const char* const kTablas[] = {
    "PAINTERVIN", "FUCARSUC", "FUBIEURB", "FUBIERUS", "FUBIEACT", "FUBIECB",   "FUBIEVMN",
    "FUBIEVMNN",  "FUBIEVAE", "FUBIEOBD", "FUBIEBAC", "FUBIEBAP", "FUBIEACD",  "FUBIEDCD",
    "FUBIEGDD",   "FUBIEEFC", "FUBIEEFL", "FUBIERBF", "FUBIEBDL", "FUBIECSVDETAIL", "FUBIECSV",
};

class RegistrosPelvan : public CPelvanTest
{
protected:
    // A saved declaration; its code.
    QString Guardada()
    {
        // EXPECT is used because gtest's ASSERT macros need a function that returns void. A failed
        // save is reported, but the code is still returned.
        CPelvan doc;
        EXPECT_TRUE(doc.NuevosDatos(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("2009"), QString()));
        EXPECT_TRUE(doc.SalvarDatos());
        return doc.GetCodDeclar();
    }
    // One row of the declaration in every table, NUMORDEN `nOrden` where the
    // table has it.
    void Filas(const QString& sCodigo, int nOrden)
    {
        for (const char* sTabla : kTablas) {
            const QString tabla = QString::fromLatin1(sTabla);
            // The participant code depends on nOrden alone: 1 gives "000000101", whatever the
            // declaration. Tests that add rows twice therefore use a different order each time.
            // FUCARSUC gets no NUMORDEN, so there the order goes into CDTIPSUC.
            if (tabla == u"PAINTERVIN")
                bd.Fila(tabla, {"CDINTERVIN", "CDDECLAR", "CDROL", "DENIF", "NUMORDEN"},
                        {QStringLiteral("%1").arg(100 + nOrden, 9, 10, QLatin1Char('0')), sCodigo,
                         QStringLiteral("Sujeto Pasivo"), QStringLiteral("NIF%1").arg(nOrden), nOrden});
            else if (tabla == u"FUCARSUC")
                bd.Fila(tabla, {"CDDECLAR", "SWSUCTES", "CDTIPSUC"}, {sCodigo, false, QStringLiteral("%1").arg(nOrden)});
            else
                bd.Fila(tabla, {"CDDECLAR", "NUMORDEN"}, {sCodigo, nOrden});
        }
    }
    // "table:rows" of the declaration in every table, in table order.
    QStringList Cuentas(const QString& sCodigo)
    {
        // A table name cannot be a bound parameter, so it is put into the SQL text, while the code
        // is bound.
        QStringList cuentas;
        for (const char* sTabla : kTablas)
            cuentas << QString::fromLatin1(sTabla) + u':'
                           + bd.Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDDECLAR = ?").arg(QLatin1String(sTabla)),
                                      {sCodigo});
        return cuentas;
    }
    static QStringList Todas(const QString& sFilas)
    {
        QStringList cuentas;
        for (const char* sTabla : kTablas)
            cuentas << QString::fromLatin1(sTabla) + u':' + sFilas;
        return cuentas;
    }
    // Rows of any declaration but `sCodigo`, over every table.
    int Ajenas(const QString& sCodigo)
    {
        // SQL's <> is not true for NULL, so a row without a declaration code would not be counted
        // here.
        int nFilas = 0;
        for (const char* sTabla : kTablas)
            nFilas += bd.Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDDECLAR <> ?").arg(QLatin1String(sTabla)),
                               {sCodigo})
                          .toInt();
        return nFilas;
    }
};

} // namespace

TEST_F(RegistrosPelvan, UnaCopiaLlevaLasFilasDeTodasLasTablasAlNuevoCodigo)
{
    const QString sOrigen = Guardada();
    Filas(sOrigen, 1);
    Filas(sOrigen, 2);

    CPelvan copia;
    ASSERT_TRUE(copia.CargarDatos(sOrigen, true, true));
    // Stops here if the code did not change, since the counts below would then find the original's
    // own rows and prove nothing about the copy.
    ASSERT_NE(copia.GetCodDeclar(), sOrigen);
    EXPECT_EQ(Cuentas(copia.GetCodDeclar()), Todas(QStringLiteral("2")));
    EXPECT_EQ(Cuentas(sOrigen), Todas(QStringLiteral("2")));
    // Equal counts could hide renumbered rows. The inner query sorts before group_concat joins, so
    // "1,2" shows that both orders were kept.
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT group_concat(NUMORDEN) FROM (SELECT NUMORDEN FROM FUBIEURB "
                                      "WHERE CDDECLAR = ? ORDER BY NUMORDEN)"),
                       {copia.GetCodDeclar()}),
              QStringLiteral("1,2"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(RegistrosPelvan, UnaCopiaQueFallaEnUnaTablaNoDejaFilasDeLaCopia)
{
    const QString sOrigen = Guardada();
    Filas(sOrigen, 1);
    // The last table visited refuses the copy.
    bd.Sql(QStringLiteral("CREATE TRIGGER sin_copia BEFORE INSERT ON FUBIECSV WHEN NEW.CDDECLAR <> '%1' "
                          "BEGIN SELECT RAISE(ABORT, 'sin copia'); END")
               .arg(sOrigen));

    CPelvan copia;
    // The trigger refuses codes other than sOrigen, so the source rows stay valid and the failure
    // comes from the copy's insert alone.
    EXPECT_FALSE(copia.CargarDatos(sOrigen, true, true));
    EXPECT_FALSE(app.m_mensajes.isEmpty());
    EXPECT_EQ(copia.GetCodDeclar(), sOrigen);
    EXPECT_FALSE(copia.EsModoEdicion());
    // The document is back on sOrigen and no longer tells which code the copy had, so the check
    // looks for rows under any other code.
    EXPECT_EQ(Ajenas(sOrigen), 0);
}

TEST_F(RegistrosPelvan, CancelarDevuelveLasFilasAlUltimoGuardado)
{
    CPelvan doc;
    ASSERT_TRUE(doc.NuevosDatos(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("2009"), QString()));
    Filas(doc.GetCodDeclar(), 1);
    // The save writes the succession record the document holds.
    doc.m_sTipoSucesion = QStringLiteral("1");
    ASSERT_TRUE(doc.SalvarDatos());
    // Order 1 existed when the document was saved and order 2 comes after, so cancelling has to
    // drop the second and keep the first.
    Filas(doc.GetCodDeclar(), 2);
    doc.CancelarCambios();
    EXPECT_EQ(Cuentas(doc.GetCodDeclar()), Todas(QStringLiteral("1")));
    // A count of 1 would also pass if the wrong row had survived; the order tells them apart.
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT NUMORDEN FROM FUBIECB WHERE CDDECLAR = ?"), {doc.GetCodDeclar()}),
              QStringLiteral("1"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(RegistrosPelvan, UnaTablaQueFallaAlRestaurarNoDetieneALasDemas)
{
    CPelvan doc;
    ASSERT_TRUE(doc.NuevosDatos(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("2009"), QString()));
    ASSERT_TRUE(doc.SalvarDatos());
    // The save had no rows in these tables, so restoring means emptying them. The delete trigger
    // fires per row and needs this one to fail on.
    Filas(doc.GetCodDeclar(), 2);
    bd.Sql(QStringLiteral("CREATE TRIGGER sin_borrado BEFORE DELETE ON FUBIEVMN BEGIN SELECT RAISE(ABORT, 'no'); END"));

    doc.CancelarCambios();
    EXPECT_EQ(app.m_mensajes.size(), 1);
    QStringList esperadas = Todas(QStringLiteral("0"));
    // Position 6 of kTablas is FUBIEVMN, which keeps its row. The zeros after it show that the
    // restore went on past the failure.
    esperadas[6] = QStringLiteral("FUBIEVMN:1");
    EXPECT_EQ(Cuentas(doc.GetCodDeclar()), esperadas);
}

TEST_F(RegistrosPelvan, LimpiarLasPaginasBorraLasFilasDeLaDeclaracion)
{
    CPelvan doc;
    ASSERT_TRUE(doc.NuevosDatos(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("2009"), QString()));
    const QString sOtra = Guardada();
    Filas(doc.GetCodDeclar(), 1);
    // The second declaration shows that clearing is limited to the document's own code. Its order
    // is 2 so that the participant codes differ.
    Filas(sOtra, 2);
    doc.LimpiarPaginas();
    EXPECT_EQ(Cuentas(doc.GetCodDeclar()), Todas(QStringLiteral("0")));
    EXPECT_EQ(Cuentas(sOtra), Todas(QStringLiteral("1")));
}
