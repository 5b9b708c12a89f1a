/*
 * Checks which reductions a donation may use on its date, how the amount of "04" is worked out and
 * when it applies. The fixture stores descriptions, code pairs, rates and two goods; the document
 * turns the first three into lists, and the calculation combines those with the goods read from
 * the database. The lists are a snapshot, so a test that changes a rate has to call
 * GetListaReducciones again before it calculates or applies anything.
 */
#include "miltraprueba.h"

namespace {

// Reductions "04" (automatic, paired), "07" (in force, unpaired) and "09"
// (paired, out of force since 2001) of a donation of 15/06/2021.
struct Reducciones : CMiltraTest
{
    // Order matters: creating the declaration also loads the reduction lists, so descriptions and
    // rates must be stored before it, and the goods need the code it returns.
    Reducciones()
    {
        Concepto("RED651", "651", "04", "Participaciones", "AUTO");
        Concepto("RED651", "651", "07", "Otra reducción");
        Concepto("RED651", "651", "09", "Antigua");
        // "05" has a rate for 651A2 below but a description only under 650, so it must stay out of
        // the lists.
        Concepto("RED651", "650", "05", "De otro modelo");
        Concepto("XML-TR-RED", "651A2", "04", "Participaciones en entidades", "T04");
        Concepto("XML-TR-RED", "651A2", "09", "Antigua", "T09");
        Tarifas({
            {"651A2", "04", "IMPORTE", {}, {}, 5000.0, 95.0},
            {"651A2", "07", "IMPORTE", {}, {}, 3000.0, 50.0},
            {"651A2", "09", "IMPORTE", {}, {}, 1.0, 1.0, "1990-01-01 00:00:00", "2001-12-31 00:00:00"},
            {"651A2", "05", "IMPORTE", {}, {}, 1.0, 1.0},
        });
        codigo = NuevaDeclaracion(doc);
        // The goods add up to 16000, of which only the 6000 marked "S" count towards the
        // reduction.
        Bien(1, 10000.0, "N");
        Bien(2, 6000.0, "S");
    }

    void Bien(int nOrden, double dValor, const QString& sReduccion)
    {
        Fila("FUBIEOTR", {{"CDDECLAR", codigo}, {"NUMORDEN", nOrden}, {"DEVAREAL", dValor}, {"CDREDUCC", sReduccion}});
    }
    // Changes the cap of "04" and reloads the lists, which would otherwise keep the old amount. A
    // failed ASSERT here leaves only this helper; the calling test goes on.
    void Limite(double dLimite)
    {
        Sql("UPDATE PATARIFA SET VIMPORTE = ? WHERE CDTARIFA = '04'", {dLimite});
        ASSERT_TRUE(doc.GetListaReducciones(QString()));
    }
    void Condiciones(const char* s289, const char* s17, const char* s16)
    {
        doc.SetCasilla(289, 0, QString::fromLatin1(s289));
        doc.SetCasilla(17, 0, QString::fromLatin1(s17));
        doc.SetCasilla(16, 0, QString::fromLatin1(s16));
    }

    CMiltra doc;
    QString codigo;
};

} // namespace

TEST_F(Reducciones, LasListasDescribenLaFechaDeLaDonacion)
{
    // The description of the pair wins over the plain one for "04"; "07" has no pair and keeps its
    // own.
    EXPECT_EQ(doc.m_mapDesReduccion, (QMap<QString, QString>{{"04", "Participaciones en entidades"},
                                                             {"07", "Otra reducción"}}));
    // The code, amount and percentage lists run in parallel by index. "07" is missing from them
    // because it has no pair, though the map above holds it.
    EXPECT_EQ(doc.m_aCodReduccion, QStringList{"04"});
    EXPECT_EQ(doc.m_aImporteReduccion, QList<double>{5000.0});
    EXPECT_EQ(doc.m_aPorcReduccion, QList<double>{95.0});
    EXPECT_EQ(doc.m_aCodReduccionAuto, QStringList{"04"});
    // The pair maps do not depend on the date: "09" is here although it is out of force.
    EXPECT_EQ(doc.m_mapDesMelfo.value("09"), QStringLiteral("Antigua"));
    EXPECT_EQ(doc.m_mapTarkoMelfo.value("T04"), QStringLiteral("04"));
    EXPECT_EQ(doc.m_mapDesTarko.value("T09"), QStringLiteral("Antigua"));
    EXPECT_EQ(doc.CodReduccMelfotoTarko("04"), QStringLiteral("T04"));
    // In force without a pair: not offered, no code of its own.
    EXPECT_EQ(doc.CodReduccMelfotoTarko("07"), QString());
    EXPECT_EQ(doc.CodReduccMelfotoTarko(""), QString());
    EXPECT_TRUE(doc.ReduccionAutomatica("04"));
    EXPECT_FALSE(doc.ReduccionAutomatica("07"));
    doc.SetCasilla(601, 0, "04");
    EXPECT_TRUE(doc.ReduccionAutomatica());

    // Box 35 decides the date; without it and without an argument nothing
    // changes.
    EXPECT_TRUE(doc.GetListaReducciones("01/01/2000"));
    EXPECT_FALSE(doc.m_mapDesReduccion.contains("09"));
    doc.SetCasilla(35, 0, "");
    // With no date from either source the call fails and the earlier lists survive, as the next
    // check shows.
    EXPECT_FALSE(doc.GetListaReducciones(""));
    EXPECT_EQ(doc.m_aCodReduccion, QStringList{"04"});
    EXPECT_TRUE(doc.GetListaReducciones("01/01/2000"));
    EXPECT_EQ(doc.m_aCodReduccion, (QStringList{"04", "09"}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Reducciones, DosTarifasEnVigorDanDosEntradas)
{
    Tarifas({{"651A2", "04", "PORCENTAJE", {}, {}, {}, 1.0}});
    ASSERT_TRUE(doc.GetListaReducciones(QString()));
    // Each rate row in force adds an entry, so the code repeats; both entries carry the 5000 of
    // the IMPORTE row.
    EXPECT_EQ(doc.m_aCodReduccion, (QStringList{"04", "04"}));
    EXPECT_EQ(doc.m_aImporteReduccion, (QList<double>{5000.0, 5000.0}));
}

TEST_F(Reducciones, La04EsElPorcentajeDeLosBienesMarcadosHastaSuLimite)
{
    // Starting at -1 exposes an output that the call forgets to write.
    double dBase = -1, dReduccion = -1, dLimite = -1;
    ASSERT_TRUE(doc.CalculaReduccion("04", dBase, dReduccion, dLimite));
    EXPECT_DOUBLE_EQ(dBase, 16000.0);
    // 95% of the 6000 marked is 5700, cut to the cap of 5000. With the cap raised to 10000 below,
    // the full 5700 remains.
    EXPECT_DOUBLE_EQ(dReduccion, 5000.0);
    EXPECT_DOUBLE_EQ(dLimite, 5000.0);

    Limite(10000.0);
    ASSERT_TRUE(doc.CalculaReduccion("04", dBase, dReduccion, dLimite));
    EXPECT_DOUBLE_EQ(dReduccion, 5700.0);
    ASSERT_TRUE(doc.AplicaReduccion("04"));
    EXPECT_EQ(doc.GetCasilla(601, 0), QStringLiteral("04"));
    EXPECT_EQ(doc.GetCasilla(602, 0), QStringLiteral("Participaciones en entidades"));
    EXPECT_EQ(doc.GetCasilla(309, 0), QStringLiteral("5.700,00"));

    // Any other code has no computation of its own.
    EXPECT_FALSE(doc.CalculaReduccion("07", dBase, dReduccion, dLimite));
    // The outputs still held 16000, 5700 and 10000, so a zero sum shows that they are reset even
    // when the call returns false.
    EXPECT_EQ(dBase + dReduccion + dLimite, 0.0);

    Sql("DELETE FROM FUBIEOTR");
    // Having no goods is not a failure: the call succeeds with zeros.
    ASSERT_TRUE(doc.CalculaReduccion("04", dBase, dReduccion, dLimite));
    EXPECT_EQ(dBase + dReduccion, 0.0);
}

TEST_F(Reducciones, SinImporteALaFechaLa04NoReduceNada)
{
    // In force through another row, but without its amount.
    Sql("UPDATE PATARIFA SET CDTIPTAF = 'PORCENTAJE' WHERE CDTARIFA = '04'");
    ASSERT_TRUE(doc.GetListaReducciones(QString()));
    // -1 marks a percentage that was not found. The calculation must give zero for it rather than
    // multiply by it.
    ASSERT_EQ(doc.m_aPorcReduccion, QList<double>{-1.0});
    double dBase = -1, dReduccion = -1, dLimite = -1;
    ASSERT_TRUE(doc.CalculaReduccion("04", dBase, dReduccion, dLimite));
    EXPECT_DOUBLE_EQ(dBase, 16000.0);
    EXPECT_EQ(dReduccion, 0.0);
    EXPECT_EQ(dLimite, 0.0);
    doc.SetCasilla(309, 0, "123,00");
    ASSERT_TRUE(doc.AplicaReduccion("04"));
    EXPECT_EQ(doc.GetCasilla(309, 0), QStringLiteral("0,00"));
}

TEST_F(Reducciones, AplicarSoloLasQueEstanEnVigor)
{
    doc.SetCasilla(309, 0, "1,00");
    EXPECT_FALSE(doc.AplicaReduccion("09"));
    EXPECT_EQ(doc.GetCasilla(601, 0) + doc.GetCasilla(602, 0), QString());
    ASSERT_TRUE(doc.AplicaReduccion("07"));
    EXPECT_EQ(doc.GetCasilla(601, 0), QStringLiteral("07"));
    EXPECT_EQ(doc.GetCasilla(602, 0), QStringLiteral("Otra reducción"));
    // "07" has no calculation, so applying it writes code and description but leaves the amount
    // already in box 309.
    EXPECT_EQ(doc.GetCasilla(309, 0), QStringLiteral("1,00"));
}

TEST_F(Reducciones, CondicionesDeLa04)
{
    struct Caso
    {
        const char* s289;
        const char* s17;
        const char* s16;
        bool bCumple;
    };
    for (const Caso& caso : {Caso{"S", "I", "", true}, Caso{"S", "II", "", true}, Caso{"S", "III", "HE", true},
                             Caso{"S", "III", "TI", false}, Caso{"S", "IV", "HE", false}, Caso{"", "I", "", false},
                             Caso{"N", "I", "", false}}) {
        Condiciones(caso.s289, caso.s17, caso.s16);
        EXPECT_EQ(doc.ReduccionCondiciones("04"), caso.bCumple) << caso.s289 << caso.s17 << caso.s16;
        EXPECT_TRUE(doc.ReduccionCondiciones("07"));
    }
    Condiciones("S", "I", "");
    // With every box in order, "04" still needs at least one marked good.
    Sql("UPDATE FUBIEOTR SET CDREDUCC = 'N'");
    EXPECT_FALSE(doc.ReduccionCondiciones("04"));
}

TEST_F(Reducciones, LosAnexosDanLa04CuandoEsAutomaticaYSeCumple)
{
    double dDeudas = 0, dBienes = 0, dReduccion = 0;
    Condiciones("S", "I", "");
    doc.CrearAnexos(true, true, true, true, dDeudas, dBienes, dReduccion);
    EXPECT_DOUBLE_EQ(dBienes, 16000.0);
    EXPECT_DOUBLE_EQ(dReduccion, 5000.0);

    // Without its conditions, the value of the marked goods.
    Condiciones("N", "I", "");
    doc.CrearAnexos(true, true, true, true, dDeudas, dBienes, dReduccion);
    // Neither percentage nor cap applies here. The variable held 5000 from the first call, so 6000
    // also shows that it is overwritten, not added to.
    EXPECT_DOUBLE_EQ(dReduccion, 6000.0);
}
