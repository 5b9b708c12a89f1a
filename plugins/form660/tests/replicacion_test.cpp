#include "pelvanprueba.h"

namespace {

// The document with a current page of the test's choosing, as the page
// windows would leave it.
class CPelvanPaginaActual : public CPelvan
{
public:
    using CPelvan::FijarPaginaActual;
};

class ReplicacionPelvan : public CPelvanTest
{
protected:
    ReplicacionPelvan()
    {
        EXPECT_TRUE(doc.NuevosDatos(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("2009"), QString()));
    }

    // Every page of the type, in order.
    QList<int> Paginas(const QString& sTipo) const
    {
        QList<int> paginas;
        for (int n = 0; n < doc.GetNumPaginas(); ++n)
            if (doc.Tipos().at(n) == sTipo)
                paginas << n;
        return paginas;
    }
    void Poner(int nPagina, std::initializer_list<std::pair<int, const char*>> valores)
    {
        for (const auto& [nCasilla, sValor] : valores)
            doc.SetCasilla(nCasilla, nPagina, QString::fromUtf8(sValor));
    }
    QString Casillas(int nPagina, std::initializer_list<int> casillas) const
    {
        QStringList valores;
        for (int nCasilla : casillas)
            valores << doc.GetCasilla(nCasilla, nPagina);
        return valores.join(u'|');
    }
    // Leaves the page as the host does when it asks whether anything changed.
    bool Replicar(int nActual)
    {
        doc.FijarPaginaActual(nActual);
        return doc.EstaModificado();
    }

    CPelvanPaginaActual doc;
};

} // namespace

TEST_F(ReplicacionPelvan, LasCopiasDelTipoTomanLosTotalesDeLaPaginaActualYElAnexo8SuUltimoTotal)
{
    doc.AnadirPagina(QStringLiteral("2A"));
    doc.AnadirPagina(QStringLiteral("2A"));
    const QList<int> anexos2A = Paginas(QStringLiteral("2A"));
    ASSERT_EQ(anexos2A.size(), 3);
    const int nAnexo8 = doc.PosPag(QStringLiteral("8"));
    for (int nPagina : {anexos2A[0], anexos2A[2], nAnexo8})
        Poner(nPagina, {{2413, "viejo"}, {2414, "viejo"}, {2415, "viejo"}});
    // 2414 is unset on the source: the copies lose theirs.
    Poner(anexos2A[1], {{2413, "10,00"}, {2415, "30,00"}, {29, "11111111H"}, {28, "CAUSANTE"}});
    // Kind "2": replication alone, without the recomputation that follows
    // it on an ordinary declaration.
    Poner(0, {{29, "anterior"}, {8754, "2"}});

    // Replication writes no box through the modified flag.
    EXPECT_FALSE(Replicar(anexos2A[1]));
    for (int nPagina : {anexos2A[0], anexos2A[2]})
        EXPECT_EQ(Casillas(nPagina, {2413, 2414, 2415}), QStringLiteral("10,00||30,00")) << nPagina;
    EXPECT_EQ(Casillas(nAnexo8, {2413, 2414, 2415}), QStringLiteral("viejo|viejo|30,00"));
    // The deceased goes forward from the page left, never back.
    EXPECT_EQ(Casillas(0, {29, 28}), QStringLiteral("anterior|"));
    EXPECT_EQ(Casillas(anexos2A[0], {29, 28}), QStringLiteral("|"));
    for (int n = anexos2A[2]; n < doc.GetNumPaginas(); ++n)
        EXPECT_EQ(Casillas(n, {29, 28}), QStringLiteral("11111111H|CAUSANTE")) << n;
}

TEST_F(ReplicacionPelvan, ElAnexo7ReplicaSiempreDesdeSuPrimeraPagina)
{
    doc.AnadirPagina(QStringLiteral("7"));
    doc.AnadirPagina(QStringLiteral("7"));
    const QList<int> anexos7 = Paginas(QStringLiteral("7"));
    const int nAnexo8 = doc.PosPag(QStringLiteral("8"));
    Poner(anexos7[0], {{3716, "1,00"}, {3741, "2,00"}, {3718, "3,00"}});
    Poner(anexos7[1], {{3716, "tecleado"}, {3806, "tecleado"}});

    Replicar(anexos7[1]);
    for (int nPagina : {anexos7[1], anexos7[2]})
        EXPECT_EQ(Casillas(nPagina, {3716, 3741, 3718, 3806}), QStringLiteral("1,00|2,00|3,00|")) << nPagina;
    EXPECT_EQ(Casillas(nAnexo8, {3716, 3718}), QStringLiteral("|3,00"));
}

TEST_F(ReplicacionPelvan, ElAnexo8RecibeLosResultadosDelAnexo6BajoSusPropiosNumeros)
{
    const int nAnexo6 = doc.PosPag(QStringLiteral("6"));
    const int nAnexo8 = doc.PosPag(QStringLiteral("8"));
    Poner(nAnexo6, {{3515, "1"}, {3517, "2"}, {6001, "3"}, {6002, "4"}, {3574, "5"}});

    Replicar(nAnexo6);
    EXPECT_EQ(Casillas(nAnexo8, {3515, 3517, 6001, 6002, 3574}), QStringLiteral("|2|3|4|5"));
    // Pages of other types get none of them; annex 7's copy of the summary
    // follows the annex-8 page.
    EXPECT_EQ(Casillas(doc.PosPag(QStringLiteral("7")), {3517, 6001, 6002}), QStringLiteral("|3|4"));
}

// The recomputation shows on the annex-8 page the annex totals it adds up,
// and leaves annex 7's boxes of the summary, which share the annex-8 page's
// stored rows and are saved first, as the annex-8 page has them.
TEST_F(ReplicacionPelvan, ElAnexo8MuestraLoQueSumaYElAnexo7GuardaSuResumen)
{
    const int nAnexo7 = doc.PosPag(QStringLiteral("7"));
    const int nAnexo8 = doc.PosPag(QStringLiteral("8"));
    Poner(doc.PosPag(QStringLiteral("5")), {{2939, "40.000,00"}});
    Poner(nAnexo8, {{2939, "20.000,00"}, {8005, "1.000,00"}});
    Poner(nAnexo7, {{8003, "20.000,00"}, {8004, "0,00"}, {8011, "0,00"}});

    Replicar(0);
    EXPECT_EQ(Casillas(nAnexo8, {2939, 8003, 8004, 8005, 8006, 8007, 8011}),
              QStringLiteral("40.000,00|40.000,00|1.200,00|1.000,00|30,00|1.170,00|41.170,00"));
    const std::initializer_list<int> resumen{8001, 8002, 8003, 8004, 8005, 8006, 8007,
                                             8008, 8009, 8010, 8011, 6001, 6002};
    EXPECT_EQ(Casillas(nAnexo7, resumen), Casillas(nAnexo8, resumen));
}

TEST_F(ReplicacionPelvan, ElAnexo1LlevaSuCabeceraASusCopiasYSusSujetosPasivosAlAnexo10DeSuPareja)
{
    doc.AnadirPagina(QStringLiteral("1"));
    doc.AnadirPagina(QStringLiteral("10"));
    const QList<int> anexos1 = Paginas(QStringLiteral("1"));
    const QList<int> anexos10 = Paginas(QStringLiteral("10"));
    ASSERT_EQ(anexos1, (QList<int>{0, 1}));
    ASSERT_EQ(anexos10.size(), 2);
    Poner(0, {{90, "ABC"}, {176, "7"}, {184, "1234"}, {179, "X"}, {188, "06"}, {29, "11111111H"},
              {53, "NIF1"}, {52, "NOMBRE1"}, {64, "sin NIF"}, {87, "NIF4"}, {88, "NOMBRE4"}});
    Poner(1, {{90, "propio"}, {53, "NIF5"}, {52, "NOMBRE5"}});
    Poner(anexos10[0], {{64, "queda"}});

    // No page current: page 0 is the source of everything.
    Replicar(-1);
    EXPECT_EQ(Casillas(1, {4000, 4001, 176, 184, 179, 188, 90}),
              QStringLiteral("ABC|07/03/2009|7|1234|X|06|propio"));
    for (int n = 1; n < doc.GetNumPaginas(); ++n)
        EXPECT_EQ(doc.GetCasilla(29, n), QStringLiteral("11111111H")) << n;
    EXPECT_EQ(Casillas(anexos10[0], {53, 52, 65, 64, 87, 88}), QStringLiteral("NIF1|NOMBRE1||queda|NIF4|NOMBRE4"));
    EXPECT_EQ(Casillas(anexos10[1], {53, 52, 87, 88}), QStringLiteral("NIF5|NOMBRE5||"));
    // Page 0 takes nothing from its copies.
    EXPECT_EQ(Casillas(0, {4000, 4001}), QStringLiteral("|"));

    // Leaving the second annex-1 page: its header still comes from the first.
    Poner(1, {{176, "tecleado"}, {29, "22222222J"}});
    Replicar(1);
    EXPECT_EQ(doc.GetCasilla(176, 1), QStringLiteral("7"));
    EXPECT_EQ(doc.GetCasilla(29, 0), QStringLiteral("11111111H"));
    EXPECT_EQ(doc.GetCasilla(29, anexos10[1]), QStringLiteral("22222222J"));
}

TEST_F(ReplicacionPelvan, UnaPaginaSinCopiasSoloLlevaAdelanteElCausante)
{
    doc.AnadirPagina(QStringLiteral("9"));
    const int nAnexo10 = doc.PosPag(QStringLiteral("10"));
    const QList<int> anexos9 = Paginas(QStringLiteral("9"));
    Poner(anexos9[0], {{9002, "1,00"}, {29, "11111111H"}});
    Poner(anexos9[1], {{9002, "2,00"}});
    Poner(0, {{53, "NIF1"}});

    Replicar(anexos9[0]);
    EXPECT_EQ(doc.GetCasilla(9002, anexos9[1]), QStringLiteral("2,00"));
    EXPECT_EQ(doc.GetCasilla(29, anexos9[1]), QStringLiteral("11111111H"));
    EXPECT_EQ(doc.GetCasilla(53, nAnexo10), QString());
}
