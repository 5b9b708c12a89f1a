/*
 * Checks where CPelvan::SetCasillaXSD puts imported values. Its two forms are exercised apart: an
 * element name with a page index writes to that page, while an element with a sub-element finds
 * the totals page by itself. Most checks compare text dumps of the whole declaration taken before
 * and after a call, so a stray write on another page shows as well as a missing one. The last test
 * carries imported values through saving, the database and a second document, where annex totals
 * no longer come from the import.
 */
#include "pelvanprueba.h"

namespace {

class ImportacionPelvan : public CPelvanTest
{
protected:
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and gtest
    // does not allow that in a constructor.
    ImportacionPelvan() { EXPECT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString())); }

    // Every box value of the declaration as "page:box=value", in page order.
    QStringList Casillas() const
    {
        // The list holds copies as text, so a dump taken earlier stays as it was while the
        // document goes on changing. Pages are named by type and not by index: a value written to
        // two copies of page 2A gives the same entry twice.
        QStringList casillas;
        for (int n = 0; n < doc.GetNumPaginas(); ++n) {
            const CTesalDoc::stPagina pagina = doc.GetPagina(n);
            for (auto it = pagina.pCasillas->cbegin(); it != pagina.pCasillas->cend(); ++it)
                casillas << QStringLiteral("%1:%2=%3").arg(pagina.sTipoPag).arg(it.key()).arg(it.value());
        }
        return casillas;
    }

    CPelvan doc;
};

} // namespace

TEST_F(ImportacionPelvan, LosDatosDeLaDeclaracionVanASuCasillaEnLaPaginaDada)
{
    // Element names with the box each one must reach; the page is the caller's choice, here index
    // 1.
    const struct
    {
        const char* sElemento;
        int nCasilla;
    } casos[] = {
        {"FechaDevengo", 0},   {"TestamentoSi", 171},    {"TestamentoNo", 173},   {"DocPublico", 175},
        {"DocPrivado", 174},   {"CodNotario", 184},      {"NumProtocolo", 170},   {"NumProtocoloBis", 185},
        {"FechaDocumento", 9999}, {"CodCalculoHerencia", 188},
    };
    const QStringList antes = Casillas();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sElemento);
        // The value contains the element's own name, so two names crossed between boxes would fail
        // the comparison below.
        doc.SetCasillaXSD(QLatin1String(caso.sElemento), 1, QStringLiteral("v ") + QLatin1String(caso.sElemento));
        EXPECT_EQ(doc.GetCasilla(caso.nCasilla, 1), QStringLiteral("v ") + QLatin1String(caso.sElemento));
    }
    // Ten names must add exactly ten entries. If two shared a box, or one wrote to a second page,
    // the count would differ even though each value read back well.
    EXPECT_EQ(Casillas().size(), antes.size() + std::size(casos));

    // Unknown names, and known ones in another case, store nothing.
    const QStringList conocidas = Casillas();
    // Comparing the full dumps also catches a known box whose value was overwritten, which a count
    // would miss.
    for (const char* sElemento : {"fechadevengo", "TESTAMENTOSI", "Otro", ""})
        doc.SetCasillaXSD(QLatin1String(sElemento), 1, QStringLiteral("x"));
    EXPECT_EQ(Casillas(), conocidas);
}

TEST_F(ImportacionPelvan, LosTotalesVanALaPrimeraPaginaDeSuTipo)
{
    // Further copies of the page types that come before the totals' pages.
    doc.AnadirPagina("2A");
    doc.AnadirPagina("5");
    doc.AnadirPagina("6");
    // A pair of element and sub-element picks the box, and not each pair has one:
    // TotalGastosDeducibles takes Valor_Adicionable alone of the three sums tried. Names match by
    // exact case in both parts, as the last three rows show.
    const struct
    {
        const char* sElemento;
        const char* sSub;
        const char* sTipo;
        int nCasilla; // -1: nothing stored
        // A box of the annex-8 page's summary, which that page takes too.
        bool bAnexo8 = false;
    } casos[] = {
        {"TotalBienesUrbanosVardel", "Valor_Bien_Privativos", "2A", 2413},
        {"TotalBienesUrbanosVardel", "Valor_Transmitido", "2A", 2415},
        {"TotalBienesUrbanosFueraVardel", "Valor_Bien_Gananciales", "2B", 2614},
        {"TotalBienesRusticosFueraVardel", "Valor_Transmitido", "3B", 2908},
        {"TotalBienesActEmpresariales", "Valor_Transmitido", "4", 4598},
        {"TotalBienesActEmpresariales", "Valor_Adicionable", "4", -1},
        {"TotalValoresNoNegociados", "Valor_Bien_Gananciales", "5", 3004},
        {"Total_Vehiculos", "Valor_Adicionable", "5", 3032},
        {"Total_Vehiculos", "Valor_Transmitido", "5", -1},
        {"TotalDeudas", "Valor_Bien_Privativos", "6", 3565},
        {"TotalGastosDeducibles", "Valor_Adicionable", "6", 3574},
        {"TotalGastosDeducibles", "Valor_Bien_Privativos", "6", -1},
        {"TotalGastosDeducibles", "Valor_Bien_Gananciales", "6", -1},
        {"TotalBienesDchosLegados", "Valor_Adicionable", "7", 3806},
        {"Resumen", "A", "7", 8001, true},
        {"Resumen", "D", "7", 2939},
        {"Resumen", "C10", "7", 6001, true},
        {"Resumen", "C14", "7", 8011, true},
        {"Resumen", "C15", "7", -1},
        {"Resumen", "Valor_Adicionable", "7", -1},
        {"resumen", "A", "7", -1},
        {"totaldeudas", "Valor_Adicionable", "6", -1},
        {"TotalDeudas", "valor_adicionable", "6", -1},
    };
    int nValor = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.sElemento) + "/" + caso.sSub);
        // Taken anew for each case, because boxes written by earlier cases stay in the document.
        const QStringList antes = Casillas();
        // A value of its own, so that a box written twice shows.
        const QString sValor = QString::number(++nValor) + QStringLiteral(",00");
        // The fifteenth case, Resumen/A, writes "15,00" and must add "7:8001=15,00" followed by
        // "8:8001=15,00".
        doc.SetCasillaXSD(QLatin1String(caso.sElemento), QLatin1String(caso.sSub), sValor);
        const QStringList despues = Casillas();
        if (caso.nCasilla < 0) {
            // The counter advances for these cases too, so their value is new to the document and
            // any write of it would alter the dump.
            EXPECT_EQ(despues, antes);
            continue;
        }
        // That box alone, on no other page but the annex-8 page that shares
        // its stored row.
        QStringList aNuevas;
        // Entries are compared as text with their value, so a box that already existed counts as
        // new once its value changes.
        for (const QString& sCasilla : despues)
            if (!antes.contains(sCasilla))
                aNuevas << sCasilla;
        QStringList aEsperadas{QStringLiteral("%1:%2=%3").arg(QLatin1String(caso.sTipo)).arg(caso.nCasilla).arg(sValor)};
        if (caso.bAnexo8)
            aEsperadas << QStringLiteral("8:%1=%2").arg(caso.nCasilla).arg(sValor);
        // The order counts as well: the dump runs in page order, so the entry of page 7 has to
        // come before that of page 8.
        EXPECT_EQ(aNuevas, aEsperadas);
    }
}

TEST_F(ImportacionPelvan, SinPaginasDeTotalesNoSeGuardaNada)
{
    CPelvan soloAnexo1;
    // With "3" as last argument the document has a single page, so neither total finds the page it
    // belongs to.
    ASSERT_TRUE(soloAnexo1.NuevosDatos(QString(), QString(), QString(), QStringLiteral("3")));
    soloAnexo1.SetCasillaXSD(QStringLiteral("Resumen"), QStringLiteral("A"), QStringLiteral("1,00"));
    soloAnexo1.SetCasillaXSD(QStringLiteral("TotalDeudas"), QStringLiteral("Valor_Adicionable"),
                             QStringLiteral("1,00"));
    // The import must not create the page it lacks either.
    EXPECT_EQ(soloAnexo1.GetNumPaginas(), 1);
    // Asks the page's map for the key itself, so a box created with an empty text would fail too.
    EXPECT_FALSE(soloAnexo1.GetPagina(0).pCasillas->contains(8001));
    EXPECT_FALSE(soloAnexo1.GetPagina(0).pCasillas->contains(3567));
}

TEST_F(ImportacionPelvan, LoImportadoSeGuardaYAlLeerloCadaTotalEsElDeSusFilas)
{
    doc.SetCasillaXSD(QStringLiteral("FechaDocumento"), 0, QStringLiteral("02/05/2019"));
    doc.SetCasillaXSD(QStringLiteral("CodNotario"), 0, QStringLiteral("N-17"));
    doc.SetCasillaXSD(QStringLiteral("TotalBienesUrbanosVardel"), QStringLiteral("Valor_Bien_Gananciales"),
                      QStringLiteral("10,00"));
    doc.SetCasillaXSD(QStringLiteral("TotalDeudas"), QStringLiteral("Valor_Bien_Privativos"), QStringLiteral("20,00"));
    // The summary's boxes are the totals page's too: the household goods
    // typed there stay, the debt sums are those of the declaration's debts
    // (none).
    doc.SetCasillaXSD(QStringLiteral("Resumen"), QStringLiteral("C06"), QStringLiteral("30,00"));
    doc.SetCasillaXSD(QStringLiteral("Resumen"), QStringLiteral("C11"), QStringLiteral("40,00"));
    ASSERT_TRUE(doc.SalvarDatos());
    // Reads the stored row straight from the database, past any recalculation a load makes. The
    // cast compares box codes as numbers, whatever leading zeros the column holds.
    const auto guardada = [&](int nCasilla) {
        return bd.Valor(QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND "
                                       "CAST(CDCASILLA AS INTEGER) = ? AND CDCASREC = '000'"),
                        {doc.GetCodDeclar(), nCasilla});
    };
    // Both totals reach the database as imported. This shows that the blanks expected further down
    // arise on reading and not on saving.
    EXPECT_EQ(QStringList({guardada(2414), guardada(3565)}), QStringList({"10,00", "20,00"}));

    // Read back, an annex total is what its rows give (none here), as when
    // the page opens it.
    CPelvan leido;
    ASSERT_TRUE(leido.CargarDatos(doc.GetCodDeclar(), true, false));
    // Boxes 9999 and 184 belong to no computed total and come back as imported. Boxes 2414 and
    // 3565 were saved as "10,00" and "20,00" and come back empty, while 8008 reads the same from
    // pages 7 and 8.
    EXPECT_EQ(QStringList({leido.GetCasilla(9999, 0), leido.GetCasilla(184, 0),
                           leido.GetCasilla(2414, leido.PosPag("2A")), leido.GetCasilla(3565, leido.PosPag("6")),
                           leido.GetCasilla(8008, leido.PosPag("7")), leido.GetCasilla(8008, leido.PosPag("8")),
                           leido.GetCasilla(6002, leido.PosPag("7"))}),
              QStringList({"02/05/2019", "N-17", "", "", "30,00", "30,00", "0,00"}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
