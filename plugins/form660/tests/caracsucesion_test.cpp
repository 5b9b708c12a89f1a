/*
 * Checks how ActualizarCaracSucesion turns the heirs' kinship codes into a case code and a
 * percentage for each heir on annex 10. Familia stores the taxpayers and rebuilds the annexes;
 * BaseAnterior then leaves old percentages, a type and raised flags, so that a test can tell what
 * the call cleared from what it computed. The tests cover a case found, no case, clearing alone
 * and heirs missing from annex 10.
 */
#include "partesprueba.h"

namespace {

class CaracSucesionPelvan : public CPartesTest
{
protected:
    CaracSucesionPelvan() { doc.SetCasilla(0, 0, QStringLiteral("15/06/2024")); }

    // Heirs of the kinship codes given, separated by blanks, as taxpayers
    // on annex 1 and annex 10.
    void Familia(const QString& sFamilia)
    {
        int n = 0;
        for (const QString& sParentesco : sFamilia.split(u' ', Qt::SkipEmptyParts)) {
            ++n;
            // The counter keeps repeated kinships apart: "HI HI" gives HI1 in order 1 and HI2 in
            // order 2.
            SujetoPasivo(sParentesco + QString::number(n), n, QStringLiteral("H"), sParentesco);
        }
        doc.InicializarDatosIntervinientes();
    }
    // The percentages of the four annex-1 slots of the first annex-10 page.
    QStringList Porcentajes() const
    {
        QStringList porcentajes;
        // Slot order runs downwards by ten, so a single heir fills 1948 and the other three read
        // empty.
        for (int nCasilla : {1948, 1938, 1928, 1918})
            porcentajes << Casilla(nCasilla, Pagina("10"));
        return porcentajes;
    }
    // The comparison is of text, so the 25 decimals count: 50 must read as "50," and 25 zeros.
    static QString Porcentaje(int nEntero) { return QString::number(nEntero) + u',' + QString(25, u'0'); }
    // The state a call must clear first.
    void BaseAnterior()
    {
        doc.m_sTipoSucesion = QStringLiteral("013");
        for (int nCasilla : {1948, 1947, 1938})
            doc.SetCasilla(nCasilla, Pagina("10"), QStringLiteral("1,00"));
        doc.m_bControlReparto = doc.m_bEdicionImportes = true;
    }
};

} // namespace

TEST_F(CaracSucesionPelvan, ElParentescoDeLosHerederosDaElCasoYSusPorcentajes)
{
    const QString P50 = Porcentaje(50), P25 = Porcentaje(25), P100 = Porcentaje(100);
    // The whole is split evenly: two heirs get 50 each, four get 25, a lone CO gets 100.
    const struct
    {
        const char* sFamilia;
        const char* sTipo;
        QStringList porcentajes;
    } casos[] = {
        {"HI HI", "001", {P50, P50, "", ""}},
        {"HI HI HI HI", "001", {P25, P25, P25, P25}},
        {"PA MA", "007", {P50, P50, "", ""}},
        {"CO", "009", {P100, "", "", ""}},
        {"HE HE", "010", {P50, P50, "", ""}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sFamilia);
        // The cases share one database, so the previous family must go before the next is added.
        bd.Sql(QStringLiteral("DELETE FROM PAINTERVIN"));
        Familia(QString::fromLatin1(caso.sFamilia));
        BaseAnterior();
        EXPECT_EQ(doc.ActualizarCaracSucesion(false), QString::fromLatin1(caso.sTipo));
        EXPECT_EQ(Porcentajes(), caso.porcentajes);
        // No percentage is written here, so an empty 1947 proves the clearing itself.
        EXPECT_EQ(Casilla(1947, Pagina("10")), QString());
        EXPECT_TRUE(doc.m_sTipoSucesion.isEmpty());
        EXPECT_FALSE(doc.m_bControlReparto);
        EXPECT_FALSE(doc.m_bEdicionImportes);
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(CaracSucesionPelvan, SinCasoQueEncajeSoloSeLimpiaLaBase)
{
    Familia(QStringLiteral("HI HE"));
    BaseAnterior();
    EXPECT_EQ(doc.ActualizarCaracSucesion(false), QString());
    EXPECT_EQ(Porcentajes(), (QStringList{"", "", "", ""}));
    EXPECT_TRUE(doc.m_sTipoSucesion.isEmpty());
    // Without a case the flags stay raised; only a computed split lowers them.
    EXPECT_TRUE(doc.m_bControlReparto);
    EXPECT_TRUE(doc.m_bEdicionImportes);
}

TEST_F(CaracSucesionPelvan, ConHerederosNoResidentesOSoloLimpiandoNoSeCalculaNada)
{
    Familia(QStringLiteral("HI HI"));
    BaseAnterior();
    EXPECT_EQ(doc.ActualizarCaracSucesion(true), QString());
    EXPECT_EQ(Porcentajes(), (QStringList{"", "", "", ""}));
    EXPECT_TRUE(doc.m_sTipoSucesion.isEmpty());
    EXPECT_TRUE(doc.m_bControlReparto);

    doc.SetCasilla(188, 0, QStringLiteral("00"));
    // The first call emptied the boxes, so old values are needed again to see this one clear them.
    BaseAnterior();
    EXPECT_EQ(doc.ActualizarCaracSucesion(false), QStringLiteral("000"));
    EXPECT_EQ(Porcentajes(), (QStringList{"", "", "", ""}));
    EXPECT_TRUE(doc.m_bControlReparto);

    // The plain dialog's variant computes whatever box 188 holds.
    EXPECT_EQ(doc.ActualizarCaracSucesion_WEB(false), QStringLiteral("001"));
    EXPECT_EQ(Porcentajes(), (QStringList{Porcentaje(50), Porcentaje(50), "", ""}));
    EXPECT_EQ(doc.ActualizarCaracSucesion_WEB(true), QString());
    EXPECT_EQ(Porcentajes(), (QStringList{"", "", "", ""}));
}

TEST_F(CaracSucesionPelvan, SoloLosHerederosDelAnexo10RecibenPorcentaje)
{
    // A legatee on annex 10 is no heir of the dialog; an heir added after
    // the rebuild is not on annex 10.
    SujetoPasivo(QStringLiteral("HI1"), 1, QStringLiteral("H"), QStringLiteral("HI"));
    SujetoPasivo(QStringLiteral("L2"), 2, QStringLiteral("L"), QStringLiteral("SO"));
    doc.InicializarDatosIntervinientes();
    SujetoPasivo(QStringLiteral("HI3"), 3, QStringLiteral("H"), QStringLiteral("HI"));
    // HI3 still counts in the split, hence 50 for HI1 and not 100, but has no slot to receive its
    // half.
    EXPECT_EQ(doc.ActualizarCaracSucesion(false), QStringLiteral("001"));
    EXPECT_EQ(Porcentajes(), (QStringList{Porcentaje(50), "", "", ""}));
}
