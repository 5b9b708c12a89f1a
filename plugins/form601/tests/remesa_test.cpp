/*
 * Checks how a declaration takes in data from outside, by two routes. One hands a list of records
 * to RevisarRegRemesa, which completes their texts and flags in place; the other feeds named XML
 * elements one at a time to SetCasillaXSD, which writes the boxes. Both depend on what the
 * document already holds, such as its goods, its marks or its type, so each test prepares that
 * state before the call. The catalogue rows a test needs are inserted first.
 */
#include "dorsenprueba.h"

namespace {

using Registro = CTesalDoc::stRegRemesa;

// Opens a new declaration and gives it its own short lists of property kinds, so the expected
// descriptions do not depend on the catalogue.
class RemesaDorsen : public CDorsenTest
{
protected:
    RemesaDorsen()
    {
        Nueva();
        // Codes and descriptions are matched by position, so each pair of lists must keep the same
        // order and length. RU is in both pairs with different texts, RUSTICA and SECANO, which
        // shows which list an answer came from.
        doc.m_CodTiposBien = QStringList{"VI", "RU"};
        doc.m_DescTiposBien = QStringList{"VIVIENDA", "RUSTICA"};
        doc.m_CodCLC = QStringList{"RU"};
        doc.m_DescCLC = QStringList{"SECANO"};
    }

    // The record of that box after the review.
    Registro Revisado(const QString& casilla, const QString& valor, const QString& texto = QString())
    {
        // The record for box 999 goes first as a control, and the one under test second, which is
        // why the result is read from position 1.
        QList<Registro> registros{
            Registro(QStringLiteral("999"), QStringLiteral("0"), QStringLiteral("x"), QStringLiteral("antes"), false,
                     1, 1, QStringLiteral("Otra")),
            Registro(casilla, QStringLiteral("0"), valor, texto, false, 1, 2, QStringLiteral("Campo"))};
        EXPECT_TRUE(doc.RevisarRegRemesa(QString(), doc.GetCodDeclar(), QString(), registros));
        // A box the review does not know stays as it was.
        EXPECT_EQ(registros.first().sTexto2, QStringLiteral("antes"));
        EXPECT_FALSE(registros.first().bIndicador);
        return registros.at(1);
    }

    void Importar(std::initializer_list<std::pair<const char*, const char*>> elementos, int pagina = 0)
    {
        // Elements are applied in the order given, all on the fixture's document, so values from
        // an earlier call remain for the next one.
        for (const auto& [elemento, valor] : elementos)
            doc.SetCasillaXSD(QLatin1String(elemento), pagina, QString::fromUtf8(valor));
    }
};

TEST_F(RemesaDorsen, LaClaseDeBienSegunLosBienesDeLaDeclaracion)
{
    // With no property in the declaration there is nothing to choose a list by, and the text is
    // the bare code.
    EXPECT_EQ(Revisado(QStringLiteral("042"), QStringLiteral("RU")).sTexto2, QStringLiteral("RU"));

    // One rustic property selects the m_DescCLC text, SECANO; adding a second one below switches
    // the answer to the general RUSTICA.
    Bien(QStringLiteral("FUBIERUS"), 1, {});
    const Registro uno = Revisado(QStringLiteral("042"), QStringLiteral("RU"));
    EXPECT_EQ(uno.sTexto2, QStringLiteral("SECANO"));
    EXPECT_TRUE(uno.bIndicador);

    Bien(QStringLiteral("FUBIERUS"), 2, {});
    EXPECT_EQ(Revisado(QStringLiteral("042"), QStringLiteral("RU")).sTexto2, QStringLiteral("RUSTICA"));
}

TEST_F(RemesaDorsen, ElFundamentoSoloConExencionONoSujecion)
{
    Sql(QStringLiteral("INSERT INTO PA_FUNDAMENTOS (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR, ITBAJA, FEDESDE, "
                       "FEHASTA) VALUES ('FEX', '601', '19', 'EXENCION 19', 'N', '1990-01-01', '2099-12-31')"));
    // With neither exemption nor non-subjection marked, the record keeps its previous text
    // although ground 19 exists in the table, but its flag is set all the same.
    Casillas({{49, "N"}, {50, "N"}});
    const Registro sinMarcas = Revisado(QStringLiteral("51"), QStringLiteral("19"), QStringLiteral("previo"));
    EXPECT_EQ(sinMarcas.sTexto2, QStringLiteral("previo"));
    EXPECT_TRUE(sinMarcas.bIndicador);

    Casillas({{49, "S"}});
    EXPECT_EQ(Revisado(QStringLiteral("51"), QStringLiteral("19")).sTexto2, QStringLiteral("EXENCION 19"));
}

TEST_F(RemesaDorsen, ElementosConReglaPropia)
{
    Importar({{"FechaDevengo", "05/03/2021"}, {"NumDocumento", "123"}, {"FechaDocumento", "01/02/2020"},
              {"Reduccion", "20"}, {"ReduccImporte", "300,00"}, {"Cuota", "12,50"}, {"FundamentoLegalDesc", "X"}});
    EXPECT_EQ(QStringList({Casilla(31), Casilla(900), Casilla(901), Casilla(902)}),
              QStringList({"05/03/2021", "05", "03", "2021"}));
    // The number is padded to six digits, and box 907 takes its year from FechaDocumento, 2020,
    // not from the accrual date of 2021.
    EXPECT_EQ(Casilla(913), QStringLiteral("000123"));
    EXPECT_EQ(Casilla(907), QStringLiteral("2020"));
    // The reduction is not taken over as given: the 20 leaves box 53 empty and the 300,00 becomes
    // 0,00, without raising the difference flag.
    EXPECT_EQ(Casilla(53), QString());
    EXPECT_EQ(Casilla(54), QStringLiteral("0,00"));
    EXPECT_EQ(Casilla(57), QStringLiteral("12,50"));
    EXPECT_FALSE(doc.m_DiferenciaImportacion);

    // An empty number empties the box instead of being padded to zeros. Element names are
    // case-sensitive: had "numdocumento" matched, box 913 would hold 000999.
    Importar({{"NumDocumento", ""}, {"numdocumento", "999"}});
    EXPECT_EQ(Casilla(913), QString());
}

TEST_F(RemesaDorsen, LosImportesDeUnaPrescritaOUnaSegundaCopia)
{
    const struct {
        const char* elemento;
        const char* tipo;
        const char* importe;
        const char* casilla;
        bool bDiferencia;
    } casos[] = {
        {"Prescrita", "3", "12,50", "0,00", true},
        {"Prescrita", "3", "0,00", "0,00", false},
        {"SegundaCopia", "2", "10,00", "", true},
    };
    for (const auto& caso : casos) {
        // Each case gets a new document because the type and the difference flag would otherwise
        // carry over from the previous one.
        CDorsen documento;
        ASSERT_TRUE(documento.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2024"),
                                          QStringLiteral("1")));
        // The mark goes in before the amounts, so these meet a document already of type 3 or 2.
        documento.SetCasillaXSD(QLatin1String(caso.elemento), 0, QStringLiteral("S"));
        EXPECT_EQ(documento.TipoDeclaracion(), QLatin1String(caso.tipo));
        EXPECT_EQ(documento.GetCasilla(8754, 0), QLatin1String(caso.tipo));
        documento.SetCasillaXSD(QStringLiteral("Cuota"), 0, QLatin1String(caso.importe));
        documento.SetCasillaXSD(QStringLiteral("TotalIngresar"), 0, QLatin1String(caso.importe));
        EXPECT_EQ(documento.GetCasilla(57, 0), QLatin1String(caso.casilla)) << caso.elemento;
        EXPECT_EQ(documento.GetCasilla(62, 0), QLatin1String(caso.casilla)) << caso.elemento;
        // The flag tells whether an amount was lost: 12,50 turned into 0,00 raises it, while 0,00
        // kept as 0,00 does not.
        EXPECT_EQ(documento.m_DiferenciaImportacion, caso.bDiferencia) << caso.elemento << " " << caso.importe;
    }
    // A second copy also marks page 0.
    Importar({{"SegundaCopia", "N"}});
    EXPECT_EQ(Casilla(402), QStringLiteral("N"));
}

TEST_F(RemesaDorsen, LaBonificacionSeTraduceDelCodigoDeLaAdministracion)
{
    Concepto(QStringLiteral("BON"), QStringLiteral("601"), QStringLiteral("B09"), QStringLiteral("PRESTAMO"), "NBA");
    Concepto(QStringLiteral("XML-TR-BON"), QStringLiteral("601A1"), QStringLiteral("B09"),
             QStringLiteral("PRESTAMO XML"), QStringLiteral("T09"));
    // A document of its own is opened once the rows are in, since the fixture's was opened before
    // them.
    CDorsen documento;
    ASSERT_TRUE(
        documento.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("1")));
    // T09 is looked up in the XML-TR-BON row, which ties it to B09; the description is likewise
    // exchanged for the BON one, so PRESTAMO XML becomes PRESTAMO.
    documento.SetCasillaXSD(QStringLiteral("BonificacionCodigo"), 0, QStringLiteral("T09"));
    documento.SetCasillaXSD(QStringLiteral("BonificacionDescripcion"), 0, QStringLiteral("PRESTAMO XML"));
    EXPECT_EQ(documento.m_CodBonificacion, QStringLiteral("B09"));
    EXPECT_EQ(documento.GetCasilla(996, 0), QStringLiteral("B09"));
    EXPECT_EQ(documento.m_DescBonificacion, QStringLiteral("PRESTAMO"));
    EXPECT_EQ(documento.GetCasilla(998, 0), QStringLiteral("PRESTAMO"));

    // An unknown code and a description that is not its own stay as given.
    documento.SetCasillaXSD(QStringLiteral("BonificacionCodigo"), 0, QStringLiteral("ZZ"));
    documento.SetCasillaXSD(QStringLiteral("BonificacionDescripcion"), 0, QStringLiteral("OTRA"));
    // The member and box 996 move together here too, so nothing of the earlier B09 remains.
    EXPECT_EQ(documento.GetCasilla(996, 0), QStringLiteral("ZZ"));
    EXPECT_EQ(documento.m_CodBonificacion, QStringLiteral("ZZ"));
    EXPECT_EQ(documento.GetCasilla(998, 0), QStringLiteral("OTRA"));
}

} // namespace
