// The rows that declarations never saved left behind: those under a
// temporary code that no header names, and only those.
#include "formaprueba.h"

#include "document/declaracionesguardadas.h"

namespace {

struct SinGuardar : EntornoDoc
{
    // One row of the declaration's in each of two tables its windows write.
    void Filas(const QString& sCodigo, const QString& sIntervin)
    {
        bd.Sql(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL) VALUES (?, ?, 'Causante')"),
               {sIntervin, sCodigo});
        bd.Sql(QStringLiteral("INSERT INTO FUBIEOTR (CDDECLAR, NUMORDEN, DEVALDEC) VALUES (?, 1, 100)"), {sCodigo});
    }
    QString Recuento(const QString& sCodigo)
    {
        return Valor(QStringLiteral("SELECT (SELECT count(*) FROM PAINTERVIN WHERE CDDECLAR IS ?) || '/' || "
                                    "(SELECT count(*) FROM FUBIEOTR WHERE CDDECLAR IS ?)"),
                     {sCodigo, sCodigo});
    }
};

} // namespace

TEST_F(SinGuardar, SoloLoDeUnCodigoTemporalSinCabeceraSeBorra)
{
    // A saved declaration, and a new one whose windows wrote rows before
    // its first save.
    const QString sGuardada = DeclaracionGuardada();
    Filas(sGuardada, QStringLiteral("000000101"));
    CFormaPrueba nueva;
    ASSERT_TRUE(nueva.NuevosDatos("1", "1", "2024", ""));
    const QString sNueva = nueva.GetCodDeclar();
    ASSERT_TRUE(sNueva.endsWith(u'T')) << qPrintable(sNueva);
    Filas(sNueva, QStringLiteral("000000102"));
    // Rows under a code that is not one the program gives a new
    // declaration, and a participant of the book.
    Filas(QStringLiteral("ABCDEF"), QStringLiteral("000000103"));
    bd.Sql(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, DENIF) VALUES ('000000104', '12345678Z')"));

    EXPECT_EQ(DeclaracionesSinGuardar(db()), QStringList{sNueva});
    EXPECT_EQ(BorrarDeclaracionesSinGuardar(db()), QStringList{sNueva});
    EXPECT_EQ(Recuento(sNueva), QStringLiteral("0/0"));
    EXPECT_EQ(Recuento(sGuardada), QStringLiteral("1/1"));
    EXPECT_EQ(Recuento(QStringLiteral("ABCDEF")), QStringLiteral("1/1"));
    EXPECT_EQ(Recuento(QString()), QStringLiteral("1/0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FUDETADE WHERE CDDECLAR = ?"), {sGuardada}),
              QStringLiteral("1"));
    EXPECT_EQ(DeclaracionesSinGuardar(db()), QStringList());
}
