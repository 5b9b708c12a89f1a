#include "anexosprueba.h"

#include <QDateTime>

namespace {

const QString k9 = QStringLiteral("9");

class Anexo9Pelvan : public CAnexosPelvanTest
{
protected:
    // A contract told apart by its policy number, with the company "C" and
    // the policy number.
    void Contrato(int nOrden, const QString& sPoliza, const QString& sTipo = QStringLiteral("G"))
    {
        Fila("FUBIECSV", nOrden,
             {{"DENUMPOL", sPoliza},
              {"DECOMP", QStringLiteral("C") + sPoliza},
              {"DETIPPOL", sTipo},
              {"DEFECCON", QDateTime(QDate(2024, 3, 7), QTime(10, 30))}});
    }
    // Contracts "P1" to "P<nCuantos>" of group policies.
    void Contratos(int nCuantos)
    {
        for (int n = 1; n <= nCuantos; ++n)
            Contrato(n, QStringLiteral("P%1").arg(n));
    }
    void Beneficiario(int nOrden, const QString& sPoliza, const QString& sBeneficiario, double dImporte = 100,
                      double dReduccion = 0)
    {
        Fila("FUBIECSVDETAIL", nOrden,
             {{"DENUMPOL", sPoliza},
              {"DEBENEFICIARIO", sBeneficiario},
              {"DEIMPORTE", dImporte},
              {"DEREDUCCION", dReduccion}});
    }
    // Beneficiaries "<policy>-<n> 00000000T" for n from 1 to nCuantos, the
    // detail rows numbered on from nOrden.
    void Beneficiarios(int& nOrden, const QString& sPoliza, int nCuantos)
    {
        for (int n = 1; n <= nCuantos; ++n)
            Beneficiario(nOrden++, sPoliza, QStringLiteral("%1-%2 00000000T").arg(sPoliza).arg(n));
    }

    // The beneficiary names under contract slot s of the k-th page "9".
    QStringList Lineas(int nSlot, int k) const
    {
        QStringList nombres;
        for (int j = 0; j < 6; ++j)
            nombres << Casilla(9005 + 20 * nSlot + j, k9, k);
        return nombres;
    }
    // The contract boxes of slot s of the k-th page "9".
    QStringList ContratoEn(int nSlot, int k) const
    {
        QStringList casillas;
        for (int n = 9000; n <= 9004; ++n)
            casillas << Casilla(n + 20 * nSlot, k9, k);
        return casillas;
    }
    // The summary slot s (name, total, reduction, NIF) of the k-th page "9".
    QStringList Resumen(int nSlot, int k) const
    {
        QStringList casillas;
        for (int nBase : {9080, 9085, 9090, 9095})
            casillas << Casilla(CPelvanDoc::GetNumCasilla(nBase, nSlot), k9, k);
        return casillas;
    }
    // Page types after "8", where annex 9 lies.
    QStringList TiposDesde8() const { return doc.Tipos().mid(9); }
};

} // namespace

TEST(Anexo9PelvanCasillas, ElResumenTieneSuSextaFilaAparte)
{
    struct stCaso
    {
        int nBase, nSlot, nCasilla;
    };
    const stCaso casos[] = {{9080, 0, 9080}, {9080, 4, 9084}, {9080, 5, 9401}, {9085, 3, 9088},
                            {9085, 5, 9402}, {9090, 5, 9403}, {9095, 0, 9095}, {9095, 5, 9400},
                            {9005, 5, 5},    {9000, 2, 2}};
    for (const stCaso& caso : casos)
        EXPECT_EQ(CPelvanDoc::GetNumCasilla(caso.nBase, caso.nSlot), caso.nCasilla)
            << caso.nBase << " slot " << caso.nSlot;
}

TEST_F(Anexo9Pelvan, CincoContratosOcupanDosPaginasConSusMarcasDeTipo)
{
    Contrato(1, "P1", "G");
    Contrato(2, "P2", "M");
    Contrato(3, "P3", "X");
    Contrato(4, "P4", "");
    Contrato(5, "P5", "M");
    doc.InicializarDatosAnexo9();

    EXPECT_EQ(TiposDesde8(), QStringList({"8", "9", "9", "10"}));
    EXPECT_EQ(Recurrencias(k9), QList<int>({0, 1}));
    EXPECT_EQ(ContratoEn(0, 0), QStringList({"07/03/2024", "CP1", "P1", "S", "N"}));
    EXPECT_EQ(ContratoEn(1, 0), QStringList({"07/03/2024", "CP2", "P2", "N", "S"}));
    // Neither group nor mixed: no mark at all.
    EXPECT_EQ(ContratoEn(2, 0), QStringList({"07/03/2024", "CP3", "P3", "", ""}));
    EXPECT_EQ(ContratoEn(3, 0), QStringList({"07/03/2024", "CP4", "P4", "", ""}));
    EXPECT_EQ(ContratoEn(0, 1), QStringList({"07/03/2024", "CP5", "P5", "N", "S"}));
    EXPECT_EQ(ContratoEn(1, 1), QStringList({"", "", "", "", ""}));
    EXPECT_EQ(doc.m_aContratosSeguro, QStringList({"P1", "P2", "P3", "P4", "P5"}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Anexo9Pelvan, LosBeneficiariosQueNoCabenSiguenEnPaginasTrasLaDeSuGrupo)
{
    Contratos(5);
    int nOrden = 1;
    Beneficiarios(nOrden, "P1", 8);
    Beneficiarios(nOrden, "P2", 7);
    // Exactly six lines fit: no page for the third contract.
    Beneficiarios(nOrden, "P3", 6);
    // The second group's contract fills a page of its own beyond its first.
    Beneficiarios(nOrden, "P5", 13);
    doc.InicializarDatosAnexo9();

    // Group 1: its page and one extra; group 2: its page and two extras;
    // the summary of the 34 beneficiaries needs a sixth page at the end.
    EXPECT_EQ(TiposDesde8(), QStringList({"8", "9", "9", "9", "9", "9", "9", "10"}));
    EXPECT_EQ(Recurrencias(k9), QList<int>({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Resumen(3, 5), QStringList({"P5-13", "100,00", "0,00", "00000000T"}));
    EXPECT_EQ(Lineas(0, 5), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(Lineas(0, 0), QStringList({"P1-1", "P1-2", "P1-3", "P1-4", "P1-5", "P1-6"}));
    EXPECT_EQ(Lineas(0, 1), QStringList({"P1-7", "P1-8", "", "", "", ""}));
    EXPECT_EQ(Casilla(9011, k9, 0), QStringLiteral("100,00"));
    EXPECT_EQ(Casilla(9012, k9, 1), QStringLiteral("100,00"));
    EXPECT_EQ(Casilla(9013, k9, 1), QString());
    EXPECT_EQ(ContratoEn(0, 1), ContratoEn(0, 0));
    // The second contract's seventh shares the extra page of the first.
    EXPECT_EQ(Lineas(1, 1), QStringList({"P2-7", "", "", "", "", ""}));
    EXPECT_EQ(Casilla(9031, k9, 1), QStringLiteral("100,00"));
    EXPECT_EQ(ContratoEn(1, 1), QStringList({"07/03/2024", "CP2", "P2", "S", "N"}));
    EXPECT_EQ(Lineas(2, 0).last(), QStringLiteral("P3-6"));
    EXPECT_EQ(ContratoEn(2, 1), QStringList({"", "", "", "", ""}));
    // The fifth contract's group page moved down behind the first group's
    // extra page.
    EXPECT_EQ(ContratoEn(0, 2), QStringList({"07/03/2024", "CP5", "P5", "S", "N"}));
    EXPECT_EQ(Lineas(0, 2).first(), QStringLiteral("P5-1"));
    EXPECT_EQ(Lineas(0, 3), QStringList({"P5-7", "P5-8", "P5-9", "P5-10", "P5-11", "P5-12"}));
    EXPECT_EQ(Lineas(0, 4), QStringList({"P5-13", "", "", "", "", ""}));
    EXPECT_EQ(ContratoEn(0, 4), ContratoEn(0, 2));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Anexo9Pelvan, CadaBeneficiarioSumaSusImportesConLaReduccionDeSuUltimaFila)
{
    Contrato(1, "P1");
    Contrato(2, "P2");
    const QString sAna = QStringLiteral("ANA RUIZ 12345678Z");
    Beneficiario(1, "P1", sAna, 1000, 10);
    Beneficiario(2, "P1", QStringLiteral("B 87654321X"), 50, 0);
    Beneficiario(3, "P2", sAna, 250.5, 20);
    // Nine characters or fewer: the whole text is name and NIF.
    Beneficiario(4, "P2", QStringLiteral("X1234567L"), 1234567.891, 0);
    // Exactly ten characters: the name is empty.
    Beneficiario(5, "P2", QStringLiteral("-12345678Z"), 1, 0);
    doc.InicializarDatosAnexo9();

    EXPECT_EQ(doc.m_aBeneficiariosSeguro, QStringList({sAna, "B 87654321X", "X1234567L", "-12345678Z"}));
    EXPECT_EQ(Resumen(0, 0), QStringList({"ANA RUIZ", "1.250,50", "20,00", "12345678Z"}));
    EXPECT_EQ(Resumen(1, 0), QStringList({"B", "50,00", "0,00", "87654321X"}));
    EXPECT_EQ(Resumen(2, 0), QStringList({"X1234567L", "1.234.567,89", "0,00", "X1234567L"}));
    EXPECT_EQ(Resumen(3, 0), QStringList({"", "1,00", "0,00", "12345678Z"}));
    EXPECT_EQ(Resumen(4, 0), QStringList({"", "", "", ""}));
    // The lines show the name part.
    EXPECT_EQ(Lineas(0, 0), QStringList({"ANA RUIZ", "B", "", "", "", ""}));
    EXPECT_EQ(Casilla(9031, k9), QStringLiteral("250,50"));
    EXPECT_EQ(TiposDesde8(), QStringList({"8", "9", "10"}));
}

TEST_F(Anexo9Pelvan, ElSeptimoBeneficiarioPasaALaPaginaSiguienteExistenteONueva)
{
    int nOrden = 1;
    for (int n = 1; n <= 7; ++n)
        Beneficiario(nOrden++, "P1", QStringLiteral("B%1 0000000%1T").arg(n), n);

    // Without contracts no line is placed; the summary adds its own page.
    doc.InicializarDatosAnexo9();
    EXPECT_EQ(TiposDesde8(), QStringList({"8", "9", "9", "10"}));
    EXPECT_EQ(Resumen(4, 0), QStringList({"B5", "5,00", "0,00", "00000005T"}));
    EXPECT_EQ(Resumen(5, 0), QStringList({"B6", "6,00", "0,00", "00000006T"}));
    EXPECT_EQ(Casilla(9401, k9), QStringLiteral("B6"));
    EXPECT_EQ(Casilla(9400, k9), QStringLiteral("00000006T"));
    EXPECT_EQ(Resumen(0, 1), QStringList({"B7", "7,00", "0,00", "00000007T"}));
    EXPECT_EQ(Lineas(0, 0), QStringList({"", "", "", "", "", ""}));

    // With the contract, its lines made that page: the summary writes there.
    Contrato(1, "P1");
    doc.InicializarDatosAnexo9();
    EXPECT_EQ(TiposDesde8(), QStringList({"8", "9", "9", "10"}));
    EXPECT_EQ(Lineas(0, 1), QStringList({"B7", "", "", "", "", ""}));
    EXPECT_EQ(Resumen(0, 1), QStringList({"B7", "7,00", "0,00", "00000007T"}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Anexo9Pelvan, UnaReconstruccionSinFilasDejaUnaPaginaVaciaYOlvidaLosContratos)
{
    Contratos(5);
    // One beneficiary on seven lines: the seventh needs a page of its own.
    for (int n = 1; n <= 7; ++n)
        Beneficiario(n, "P1", QStringLiteral("ANA 12345678Z"));
    doc.InicializarDatosAnexo9();
    ASSERT_EQ(Paginas(k9).size(), 3);
    // A box of annex 9 outside the rebuilt ones is left alone.
    doc.SetCasilla(9017, Paginas(k9).first(), QStringLiteral("otro"));

    bd.Sql(QStringLiteral("DELETE FROM FUBIECSV"));
    doc.InicializarDatosAnexo9();
    EXPECT_EQ(doc.Tipos(), PaginasOrdinarias());
    EXPECT_TRUE(doc.m_aContratosSeguro.isEmpty());
    // The beneficiary rows of contracts gone have no slot to go under.
    EXPECT_EQ(Llenas(9000, 9076, k9), QStringList({"9017"}));
    EXPECT_EQ(Resumen(0, 0), QStringList({"ANA", "700,00", "0,00", "12345678Z"}));
    EXPECT_EQ(Casilla(9017, k9), QStringLiteral("otro"));

    bd.Sql(QStringLiteral("DELETE FROM FUBIECSVDETAIL"));
    doc.InicializarDatosAnexo9();
    EXPECT_EQ(Llenas(9000, 9099, k9), QStringList({"9017"}));
    EXPECT_EQ(Llenas(9400, 9403, k9), QStringList());
    EXPECT_TRUE(doc.m_aBeneficiariosSeguro.isEmpty());
}

TEST_F(Anexo9Pelvan, UnaTablaIlegibleSeAvisaYLasDemasSeEscriben)
{
    Contrato(1, "P1");
    Beneficiario(1, "P1", QStringLiteral("ANA 12345678Z"), 10);
    bd.Sql(QStringLiteral("ALTER TABLE FUBIECSV RENAME COLUMN DECOMP TO OTRA"));
    doc.InicializarDatosAnexo9();
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(Casilla(9002, k9), QString());
    EXPECT_EQ(Casilla(9005, k9), QString());
    EXPECT_EQ(Resumen(0, 0), QStringList({"ANA", "10,00", "0,00", "12345678Z"}));
}

TEST_F(Anexo9Pelvan, UnaDeclaracionSinAnexo9NoEscribeNada)
{
    CPelvan solo;
    ASSERT_TRUE(solo.NuevosDatos(QString(), QString(), QString(), QStringLiteral("2")));
    bd.Fila(QStringLiteral("FUBIECSV"), {"CDDECLAR", "NUMORDEN", "DENUMPOL"}, {solo.GetCodDeclar(), 1, "P1"});
    bd.Fila(QStringLiteral("FUBIECSVDETAIL"), {"CDDECLAR", "NUMORDEN", "DENUMPOL", "DEBENEFICIARIO"},
            {solo.GetCodDeclar(), 1, "P1", "ANA 12345678Z"});
    solo.InicializarDatosAnexo9();
    EXPECT_EQ(solo.Tipos(), QStringList({"1"}));
    EXPECT_EQ(solo.GetCasilla(9005, 0), QString());
    EXPECT_EQ(solo.GetCasilla(9080, 0), QString());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Anexo9Pelvan, LasPaginasInsertadasSeGuardanYVuelvenConSusCasillas)
{
    Contratos(5);
    int nOrden = 1;
    Beneficiarios(nOrden, "P1", 7);
    Beneficiarios(nOrden, "P5", 2);
    // The host's rebuild after opening the declaration.
    doc.CargarTablasAuxiliares();
    ASSERT_EQ(Paginas(k9).size(), 3);
    ASSERT_TRUE(doc.SalvarDatos());

    CPelvan leido;
    ASSERT_TRUE(leido.CargarDatos(doc.GetCodDeclar(), true, false));
    EXPECT_EQ(leido.Tipos(), doc.Tipos());
    const QList<int> paginas = Paginas(k9);
    EXPECT_EQ(leido.GetCasilla(9005, paginas[1]), QStringLiteral("P1-7"));
    EXPECT_EQ(leido.GetCasilla(9002, paginas[1]), QStringLiteral("P1"));
    EXPECT_EQ(leido.GetCasilla(9002, paginas[2]), QStringLiteral("P5"));
    EXPECT_EQ(leido.GetCasilla(9006, paginas[2]), QStringLiteral("P5-2"));
    EXPECT_EQ(leido.GetCasilla(9401, paginas[0]), QStringLiteral("P1-6"));
    EXPECT_EQ(leido.GetCasilla(9080, paginas[1]), QStringLiteral("P1-7"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
