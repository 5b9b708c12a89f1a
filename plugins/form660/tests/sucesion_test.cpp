/*
 * Checks how the document writes, reads back and clears its succession record in FUCARSUC. The
 * record is a pair of fields, m_bSucesionTestada and m_sTipoSucesion: SalvarSucesion stores them
 * as one row and puts the calculation case they lead to in box 188, and CargarSucesion restores
 * them and sets the marks m_bControlReparto and m_bEdicionImportes. The tests run from the table
 * of cases to a missing type, a row without a type, and database failures provoked by triggers or
 * a renamed column. A refused write must return false, add a message and leave the old row in
 * place.
 */
#include "pelvanprueba.h"

namespace {

class SucesionPelvan : public CPelvanTest
{
protected:
    // Runs before the test body, so GetCodDeclar() already gives the code that Filas() and Fila()
    // use. It is an EXPECT because googletest's fatal ASSERT macros cannot be used in a
    // constructor.
    SucesionPelvan() { EXPECT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString())); }

    // The declaration's rows of FUCARSUC as TextoFila gives them, in table
    // order.
    QStringList Filas()
    {
        QStringList filas;
        // A null type reads as an empty string, so Filas() shows it like an empty one.
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT SWSUCTES, CDTIPSUC FROM FUCARSUC WHERE CDDECLAR = ?"),
                                        {doc.GetCodDeclar()});
        while (q.next())
            filas << TextoFila(q.value(0).toInt() != 0, q.value(1).toString());
        return filas;
    }
    // "S/type" with a will, "N/type" without.
    static QString TextoFila(bool bTestada, const QString& sTipo)
    {
        return (bTestada ? QStringLiteral("S/") : QStringLiteral("N/")) + sTipo;
    }
    // A row of FUCARSUC, of this declaration unless told.
    void Fila(const QVariant& testada, const QVariant& tipo, const QString& codigo = QString())
    {
        // An empty codigo means this declaration, so a row with an empty code cannot be made here.
        bd.Fila(QStringLiteral("FUCARSUC"), {"CDDECLAR", "SWSUCTES", "CDTIPSUC"},
                {codigo.isEmpty() ? doc.GetCodDeclar() : codigo, testada, tipo});
    }
    QString Caso() const { return doc.GetCasilla(188, 0); }

    CPelvan doc;
};

} // namespace

TEST_F(SucesionPelvan, ElRegistroSeGuardaConSuCasoDeCalculoYVuelveASuLectura)
{
    // The case depends on type and will together: "002" gives "02" without a will and "01" with
    // one, while "000" gives "00" either way. A pair without a case, such as "001" with a will,
    // gives an empty text. "13" does not count as "013".
    const struct
    {
        bool bTestada;
        const char* sTipo;
        const char* sCaso;
        // Expected in both marks after the load. It does not follow from the case: "003" without a
        // will also gives "06" but is not special.
        bool bEspecial;
    } casos[] = {
        {false, "000", "00", false}, {true, "000", "00", false}, {true, "001", "", false},
        {false, "002", "02", false}, {true, "002", "01", false}, {false, "003", "06", false},
        {true, "004", "04", false},  {true, "005", "03", false}, {false, "006", "02", false},
        {true, "006", "06", true},   {false, "012", "01", false}, {false, "013", "06", true},
        {true, "013", "", false},    {false, "014", "", false},   {false, "13", "", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.sTipo) + (caso.bTestada ? " testada" : " intestada"));
        // The stale text shows that a pair without a case empties the box instead of leaving it
        // alone.
        doc.SetCasilla(188, 0, QStringLiteral("previo"));
        doc.m_bSucesionTestada = caso.bTestada;
        doc.m_sTipoSucesion = QString::fromLatin1(caso.sTipo);
        // Cleared on each turn, so that the true left by "006" with a will cannot carry over to
        // "012".
        doc.m_bControlReparto = doc.m_bEdicionImportes = false;
        EXPECT_TRUE(doc.SalvarSucesion());
        EXPECT_EQ(Caso(), QString::fromLatin1(caso.sCaso));
        // Each save replaces the row of the one before.
        EXPECT_EQ(Filas(), QStringList(TextoFila(caso.bTestada, QString::fromLatin1(caso.sTipo))));

        // Without this reset the comparisons after the load would pass even if nothing were read,
        // since the fields would still hold what was saved.
        doc.InicializarSucesion();
        EXPECT_FALSE(doc.m_bSucesionTestada);
        EXPECT_TRUE(doc.m_sTipoSucesion.isEmpty());
        EXPECT_TRUE(doc.CargarSucesion());
        EXPECT_EQ(doc.m_bSucesionTestada, caso.bTestada);
        EXPECT_EQ(doc.m_sTipoSucesion, QString::fromLatin1(caso.sTipo));
        EXPECT_EQ(doc.m_bControlReparto, caso.bEspecial);
        EXPECT_EQ(doc.m_bEdicionImportes, caso.bEspecial);
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(SucesionPelvan, SinTipoSeBorranLasFilasDeLaDeclaracionYNoSeEscribeNada)
{
    // Two rows of this declaration show that the deletion takes them all; the third belongs to
    // another one.
    Fila(true, QStringLiteral("006"));
    Fila(false, QStringLiteral("013"));
    Fila(true, QStringLiteral("006"), QStringLiteral("OTRA"));
    doc.SetCasilla(188, 0, QStringLiteral("previo"));
    doc.InicializarSucesion();
    EXPECT_TRUE(doc.SalvarSucesion());
    EXPECT_TRUE(Filas().isEmpty());
    // An empty type leaves box 188 untouched, whereas a type without a case empties it.
    EXPECT_EQ(Caso(), QStringLiteral("previo"));
    // Other declarations keep theirs.
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT COUNT(*) FROM FUCARSUC")), QStringLiteral("1"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(SucesionPelvan, UnaFilaConTestamentoYSinTipoSeLeeYLaSiguienteGrabacionLaQuita)
{
    Fila(true, QVariant());
    ASSERT_TRUE(doc.CargarSucesion());
    EXPECT_TRUE(doc.m_bSucesionTestada);
    EXPECT_TRUE(doc.m_sTipoSucesion.isEmpty());
    EXPECT_TRUE(doc.SalvarSucesion());
    EXPECT_TRUE(Filas().isEmpty());

    // No row: the reset record; the marks are left as they were.
    doc.m_bSucesionTestada = true;
    doc.m_sTipoSucesion = QStringLiteral("006");
    doc.m_bControlReparto = doc.m_bEdicionImportes = true;
    // Finding no row still counts as a successful load.
    ASSERT_TRUE(doc.CargarSucesion());
    EXPECT_FALSE(doc.m_bSucesionTestada);
    EXPECT_TRUE(doc.m_sTipoSucesion.isEmpty());
    EXPECT_TRUE(doc.m_bControlReparto);
    EXPECT_TRUE(doc.m_bEdicionImportes);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(SucesionPelvan, UnaAltaRechazadaSeAvisaDejaLaFilaGuardadaYElCasoSeEscribeIgual)
{
    // Inserted before the trigger exists, because the trigger would refuse this row as well.
    Fila(false, QStringLiteral("002"));
    bd.Sql(QStringLiteral("CREATE TRIGGER sin_altas BEFORE INSERT ON FUCARSUC BEGIN SELECT RAISE(ABORT, 'no'); END"));
    doc.m_bSucesionTestada = true;
    doc.m_sTipoSucesion = QStringLiteral("004");
    EXPECT_FALSE(doc.SalvarSucesion());
    EXPECT_EQ(app.m_mensajes.size(), 1);
    // The old row stays: its deletion went with the refused insertion.
    EXPECT_EQ(Filas(), QStringList(QStringLiteral("N/002")));
    // Level 0 shows that the failed save closed the transaction it had opened.
    EXPECT_EQ(bd.db().GetNivelTransaccion(), 0);
    EXPECT_EQ(Caso(), QStringLiteral("04"));

    // The same inside a save's transaction: the save is refused whole.
    doc.SetCasilla(1, 0, QStringLiteral("cambiada"));
    EXPECT_FALSE(doc.SalvarDatos());
    EXPECT_EQ(Filas(), QStringList(QStringLiteral("N/002")));
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT COUNT(*) FROM FUDECLAR WHERE CDDECLAR = ?"), {doc.GetCodDeclar()}),
              QStringLiteral("0"));
    EXPECT_EQ(bd.db().GetNivelTransaccion(), 0);
}

TEST_F(SucesionPelvan, UnaLecturaFallidaDejaElRegistroComoEstaba)
{
    Fila(true, QStringLiteral("013"));
    // The query that names CDTIPSUC now fails while the row stays. Filas() names that column too,
    // so it is of no use from here on.
    bd.Sql(QStringLiteral("ALTER TABLE FUCARSUC RENAME COLUMN CDTIPSUC TO OTRA"));
    doc.m_bSucesionTestada = false;
    doc.m_sTipoSucesion = QStringLiteral("003");
    EXPECT_FALSE(doc.CargarSucesion());
    EXPECT_FALSE(doc.m_bSucesionTestada);
    EXPECT_EQ(doc.m_sTipoSucesion, QStringLiteral("003"));
    EXPECT_FALSE(doc.m_bControlReparto);
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

TEST_F(SucesionPelvan, UnBorradoFallidoNoDaPasoAlAltaYSeAvisa)
{
    // The trigger fires for a deleted row, so it needs the row inserted next: on an empty table
    // the deletion would succeed.
    bd.Sql(QStringLiteral("CREATE TRIGGER sin_bajas BEFORE DELETE ON FUCARSUC BEGIN SELECT RAISE(ABORT, 'no'); END"));
    Fila(false, QStringLiteral("002"));
    doc.m_bSucesionTestada = true;
    doc.m_sTipoSucesion = QStringLiteral("006");
    EXPECT_FALSE(doc.SalvarSucesion());
    EXPECT_EQ(Caso(), QStringLiteral("06"));
    // Had the insertion gone ahead, "S/006" would stand beside the old row.
    EXPECT_EQ(Filas(), QStringList(QStringLiteral("N/002")));
    EXPECT_EQ(app.m_mensajes.size(), 1);

    // Without a type the failed deletion is reported too.
    doc.InicializarSucesion();
    EXPECT_FALSE(doc.SalvarSucesion());
    EXPECT_EQ(Filas(), QStringList(QStringLiteral("N/002")));
    EXPECT_EQ(app.m_mensajes.size(), 2);
}
