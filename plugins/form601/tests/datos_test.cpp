// New, load and save of a declaration; the real right and income rows; the
// replication of the shared boxes to the further taxpayers.
#include "dorsenprueba.h"

#include "database/sucesionsets.h"
#include "database/tiporentaset.h"

namespace {

// The tests fill doc, then look at what a second document makes of the stored rows. Opening for
// editing adjusts the declaration and may delete rows in the database, while opening for reading
// leaves the amounts and the rows as they are.
class DatosDorsen : public CDorsenTest
{
protected:
    // The declaration saved and opened again in another document.
    std::unique_ptr<CDorsen> Reabrir(bool bEdicion)
    {
        // Saves doc as it stands on each call. What the reopened document changed never reaches
        // doc, so a later call stores doc's own boxes again.
        EXPECT_TRUE(doc.SalvarDatos());
        auto otro = std::make_unique<CDorsen>();
        EXPECT_TRUE(otro->CargarDatos(doc.GetCodDeclar(), bEdicion, false));
        return otro;
    }
};

// The calculated and declared amounts that a prescribed declaration starts at zero and a second
// copy loses when it is edited.
constexpr int kImportes[] = {58, 57, 59, 60, 61, 79, 62, 52, 54, 55, 56, 47, 53};

// Two dates are in play: the accrual date passed in, 5 March, and the signing date, 7 March. The
// bonus tables are already loaded at this point.
TEST_F(DatosDorsen, UnaDeclaracionNuevaLlevaSusFechasYMarcas)
{
    Nueva();
    EXPECT_EQ(Casilla(31), QStringLiteral("05/03/2024"));
    EXPECT_EQ(QStringList({Casilla(900), Casilla(901), Casilla(902)}), QStringList({"05", "03", "2024"}));
    EXPECT_EQ(QStringList({Casilla(916), Casilla(917), Casilla(918)}), QStringList({"07", "MARZO", "2024"}));
    EXPECT_EQ(Casilla(993), QStringLiteral("07/03/2024"));
    EXPECT_EQ(QStringList({Casilla(8754), Casilla(402), Casilla(908), Casilla(915), Casilla(995)}),
              QStringList({"1", "N", "N", "VARDEL a", "T"}));
    EXPECT_EQ(doc.m_FechaProtocolo, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(doc.m_TipoBien, -1);
    EXPECT_EQ(doc.m_BonDescripcion.value(QStringLiteral("B10")), QStringLiteral("VIVIENDA HABITUAL"));
    EXPECT_EQ(doc.m_XmlBonCodigo.value(QStringLiteral("B10")), QStringLiteral("B10"));
}

TEST_F(DatosDorsen, SinBonificacionesLaDeclaracionNoEmpieza)
{
    Sql(QStringLiteral("DELETE FROM PACONCOD WHERE CDCONCEP = 'BON'"));
    // Confirms that the rows are gone, so that the failure below can be put down to the missing
    // bonuses.
    ASSERT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PACONCOD WHERE CDCONCEP = 'BON'")), QStringLiteral("0"));
    EXPECT_FALSE(doc.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2024"),
                                 QStringLiteral("1")));
}

// The part before the semicolon is the kind of declaration. In 1232023T000123 the last six digits
// are the number, the four before the T are the year, and what precedes them is the office, which
// may be missing. With just two characters, the same text lands in the three boxes and the
// declaration still starts.
TEST_F(DatosDorsen, LaSegundaCopiaTomaElNumeroDelDocumentoAnterior)
{
    const struct {
        const char* sNumero;
        const char* sOficina;
        const char* sAnio;
        const char* sNumeroAnterior;
    } casos[] = {
        {"2;1232023T000123", "123", "2023", "000123"},
        {"2;2023T000123", "", "2023", "000123"},
        // A number too short takes what there is.
        {"2;12", "12", "12", "12"},
    };
    for (const auto& caso : casos) {
        CDorsen copia;
        ASSERT_TRUE(copia.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2024"),
                                      QLatin1String(caso.sNumero)));
        EXPECT_EQ(copia.TipoDeclaracion(), QStringLiteral("2"));
        EXPECT_EQ(QStringList({copia.GetCasilla(401, 0), copia.GetCasilla(912, 0), copia.GetCasilla(913, 0),
                               copia.GetCasilla(402, 0), copia.GetCasilla(0, 0)}),
                  QStringList({caso.sOficina, caso.sAnio, caso.sNumeroAnterior, "S", ""}))
            << caso.sNumero;
    }
}

// The amounts are written as 0,00, not left empty, and box 908 carries the mark.
TEST_F(DatosDorsen, LaDeclaracionPrescritaEmpiezaConImportesCero)
{
    Nueva(QStringLiteral("3"));
    EXPECT_EQ(Casilla(908), QStringLiteral("S"));
    for (int nCasilla : kImportes)
        EXPECT_EQ(Casilla(nCasilla), QStringLiteral("0,00")) << nCasilla;
}

TEST_F(DatosDorsen, LaSegundaCopiaAbiertaParaEditarPierdeImportesBienesYAnexos)
{
    Nueva(QStringLiteral("2;1232023T000123"));
    for (int nCasilla : kImportes)
        doc.SetCasilla(nCasilla, 0, QStringLiteral("1,00"));
    Casillas({{996, "B10"}, {998, "VIVIENDA HABITUAL"}});
    Bien(QStringLiteral("FUBIEURB"), 1, {{"DEVALDEC", 1000}, {"CDPORTRA", 100}});
    Bien(QStringLiteral("FUBIEOTR"), 1, {{"DEVALDEC", 1000}});

    // Read before the edit, because opening for editing deletes the property rows from the
    // database, and there would be nothing left to count.
    const auto lectura = Reabrir(false);
    EXPECT_EQ(lectura->GetCasilla(57, 0), QStringLiteral("1,00"));
    EXPECT_EQ(lectura->NumPresentacion(), QStringLiteral("1232023T000123"));
    EXPECT_EQ(Filas(QStringLiteral("FUBIEURB")), 1);

    const auto edicion = Reabrir(true);
    for (int nCasilla : {58, 57, 996, 998, 59, 60, 61, 79, 62, 52, 54, 55, 56, 47, 53})
        EXPECT_EQ(edicion->GetCasilla(nCasilla, 0), QString()) << nCasilla;
    // The rows are already gone although the edited document has not been saved.
    EXPECT_EQ(Filas(QStringLiteral("FUBIEURB")) + Filas(QStringLiteral("FUBIEOTR")), 0);
    EXPECT_EQ(edicion->Tipos(), QStringList({"1", "2"}));
}

TEST_F(DatosDorsen, LaPrescritaDeSoloLecturaSoloMarcaLaCasilla908)
{
    Nueva(QStringLiteral("3"));
    // Both boxes are changed from what a prescribed declaration starts with, so the test can tell
    // the mark being restored from the amounts being reset.
    Casillas({{908, "N"}, {57, "5,00"}});
    Bien(QStringLiteral("FUBIEURB"), 1, {{"DEVALDEC", 1000}, {"CDPORTRA", 100}});
    const auto lectura = Reabrir(false);
    EXPECT_EQ(lectura->GetCasilla(908, 0), QStringLiteral("S"));
    EXPECT_EQ(lectura->GetCasilla(57, 0), QStringLiteral("5,00"));
    EXPECT_EQ(Filas(QStringLiteral("FUBIEURB")), 1);
}

TEST_F(DatosDorsen, UnaBonificacionDesconocidaSeBorraAlAbrir)
{
    Nueva();
    // No bonus B99 exists, so opening for editing drops the code and also the percentage that came
    // with it.
    Casillas({{996, "B99"}, {58, "10,00"}});
    const auto edicion = Reabrir(true);
    EXPECT_EQ(QStringList({edicion->GetCasilla(996, 0), edicion->GetCasilla(998, 0), edicion->GetCasilla(58, 0)}),
              QStringList({"", "", ""}));

    // A known code gets its text.
    Casillas({{996, "B10"}, {58, "10,00"}});
    const auto otra = Reabrir(true);
    EXPECT_EQ(otra->GetCasilla(998, 0), QStringLiteral("VIVIENDA HABITUAL"));
    // The percentage is kept as typed, although this test stores no rate for B10.
    EXPECT_EQ(otra->GetCasilla(58, 0), QStringLiteral("10,00"));
}

TEST_F(DatosDorsen, AlAbrirSePoneLaBonificacionPropiaDeLaExpresion)
{
    Tarifas({{"B11", "PORCENTAJE", 20.0}});
    // The third argument ties the bonus to expression AJG. It is stored before the declaration
    // starts, like the other bonuses.
    Bonificacion(QStringLiteral("B11"), QStringLiteral("AUTOMATICA"), QStringLiteral("AJG"));
    Nueva();
    // Box 996 stays empty: the code must come from the expression, and the old description must
    // give way to the catalogue's.
    Casillas({{37, "AJG"}, {998, "VIEJA"}});
    const auto edicion = Reabrir(true);
    EXPECT_EQ(QStringList({edicion->GetCasilla(996, 0), edicion->GetCasilla(998, 0), edicion->GetCasilla(58, 0)}),
              QStringList({"B11", "AUTOMATICA", "20,00"}));

    // Without a percentage in force the boxes keep what they held.
    Sql(QStringLiteral("DELETE FROM PATARIFA WHERE CDTARIFA = 'B11'"));
    // doc still holds VIEJA and no code, since the first reopening filled in another document.
    // With no rate for B11 nothing is written, neither the boxes nor the member.
    const auto otra = Reabrir(true);
    EXPECT_EQ(QStringList({otra->GetCasilla(996, 0), otra->GetCasilla(998, 0), otra->GetCasilla(58, 0)}),
              QStringList({"", "VIEJA", ""}));
    EXPECT_EQ(otra->m_CodBonificacion, QString());
}

TEST_F(DatosDorsen, ReplicarCalculaLosTotalesDeCadaSujetoPasivo)
{
    Tarifas({{"AU0", "ESCALA", 3.0, 0.0, 0.0, 1e9}});
    Nueva();
    Interviniente(QStringLiteral("Sujeto Pasivo"), QStringLiteral("11111111H"), 1, {{"DEPARTICIGUAL", true}});
    Interviniente(QStringLiteral("Sujeto Pasivo"), QStringLiteral("22222222J"), 2, {{"DEPARTICIGUAL", true}});
    // Rebuilds the pages from the two taxpayers. Each one has a page of type 1 and the bank's copy
    // of type 2, so page 2 is the second taxpayer's and page 3 its copy.
    doc.CargarTablasAuxiliares();
    ASSERT_EQ(doc.Tipos(), QStringList({"1", "2", "1", "2"}));
    // Two equal taxpayers hold 50 % each: 1.000,00 less 200,00 is 800,00, half of it is 400,00,
    // and 7 % of that is 28,00. A bonus of zero leaves 28,00 as the total.
    Casillas({{52, "1.000,00"}, {54, "200,00"}, {56, "7,00"}, {58, "0,00"}, {37, "AJG"}});
    ASSERT_TRUE(doc.ReplicarDatos());
    EXPECT_EQ(QStringList({Casilla(992, 2), Casilla(55, 2), Casilla(57, 2), Casilla(59, 2), Casilla(60, 2),
                           Casilla(62, 2)}),
              QStringList({"50,00", "400,00", "28,00", "0,00", "28,00", "28,00"}));
    // The bank copies get the shared boxes; the taxpayer's own stay.
    EXPECT_EQ(Casilla(52, 3), QString());
    EXPECT_EQ(Casilla(916, 3), QStringLiteral("07"));
    EXPECT_EQ(Casilla(1, 2), QStringLiteral("22222222J"));
    EXPECT_EQ(Casilla(1, 1), QStringLiteral("11111111H"));

    // A scale's rate box reads "ESCALA": the quota takes the scale's rate.
    Casillas({{37, "AU0"}, {56, "ESCALA"}});
    ASSERT_TRUE(doc.ReplicarDatos());
    // The scale's 3 % on the same 400,00.
    EXPECT_EQ(Casilla(57, 2), QStringLiteral("12,00"));

    // Exempt, not subject or prescribed, the further taxpayer owes what page
    // 0 owes: nothing, the exempt one not even its surcharges.
    const struct {
        int nMarca;
        const char* sCuota;
        const char* sTotal;
    } casos[] = {{49, "0,00", "0,00"}, {50, "0,00", "0,00"}, {908, "0,00", "5,00"}};
    for (const auto& caso : casos) {
        // The three marks are reset before one is set, so a mark from the previous case does not
        // carry over.
        Casillas({{49, "N"}, {50, "N"}, {908, "N"}, {caso.nMarca, "S"}});
        // The surcharge goes on page 2, the further taxpayer's own page. The prescribed case adds
        // it to a quota of zero and owes 5,00.
        Casillas({{61, "5,00"}}, 2);
        ASSERT_TRUE(doc.ReplicarDatos());
        EXPECT_EQ(QStringList({Casilla(57, 2), Casilla(60, 2), Casilla(62, 2)}),
                  QStringList({caso.sCuota, "0,00", caso.sTotal}))
            << caso.nMarca;
    }
}

// Nothing was entered, and still one row is stored and read back. -1 stands for a number not
// given, and the birth date falls back to the document's current time.
TEST_F(DatosDorsen, ElDerechoRealYLaRentaSeGuardanConLaDeclaracion)
{
    Nueva();
    ASSERT_TRUE(doc.SalvarDatos());
    CDorsen otro;
    ASSERT_TRUE(otro.CargarDatos(doc.GetCodDeclar(), true, false));
    EXPECT_EQ(otro.m_TipoDerecho, QString());
    EXPECT_FALSE(otro.m_TemporalVitalicio);
    EXPECT_EQ(otro.m_NumAnos, -1.0f);
    EXPECT_EQ(otro.m_FechaNacimiento, doc.Ahora());
    EXPECT_TRUE(otro.m_RentaGlobal);
    EXPECT_EQ(otro.m_NumPeriodos, -1);
    EXPECT_EQ(Filas(QStringLiteral("FUDERREAL")), 1);

    // Without an income row the defaults stand.
    Sql(QStringLiteral("DELETE FROM FUTIPREN"));
    // Moved away from its default, so the check below shows that loading without a row writes the
    // default again.
    otro.m_RentaGlobal = false;
    ASSERT_TRUE(otro.CargarTipoRenta());
    EXPECT_TRUE(otro.m_RentaGlobal);
    EXPECT_FALSE(otro.m_RentaMenorAnual);
    EXPECT_EQ(otro.m_NumPeriodos, -1);
    EXPECT_EQ(otro.m_ImporteRenta, -1.0);
}

TEST_F(DatosDorsen, UnaSegundaFilaDeDerechoRealDesapareceAlGuardar)
{
    Nueva();
    ASSERT_TRUE(doc.SalvarDatos());
    // Put in behind the document's back, so the declaration has two rows when it is saved again.
    // Saving must replace both with the current one.
    Fila(QStringLiteral("FUDERREAL"), {"CDDECLAR", "CDTIPDER"}, {doc.GetCodDeclar(), QStringLiteral("OTRO")});
    doc.m_TipoDerecho = QStringLiteral("USU");
    doc.SetCasilla(47, 0, QStringLiteral("1,00"));
    ASSERT_TRUE(doc.SalvarDatos());
    EXPECT_EQ(Filas(QStringLiteral("FUDERREAL")), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CDTIPDER FROM FUDERREAL WHERE CDDECLAR = ?"), {doc.GetCodDeclar()}),
              QStringLiteral("USU"));
}

// Storing the new row and the boxes must succeed or fail as a whole. If the old row were removed
// for good before the new one went in, a failed insert would lose it.
TEST_F(DatosDorsen, UnAltaFallidaDejaLaFilaAnteriorYRechazaElGuardado)
{
    Nueva();
    doc.m_TipoDerecho = QStringLiteral("USU");
    ASSERT_TRUE(doc.SalvarDatos());
    // The trigger aborts any insert into the table, while updates, deletions and the other tables
    // still work, so the failure comes in the middle of the save.
    Sql(QStringLiteral("CREATE TRIGGER NO_ALTA BEFORE INSERT ON FUDERREAL BEGIN SELECT RAISE(ABORT, 'no'); END"));
    doc.m_TipoDerecho = QStringLiteral("NUDA");
    doc.SetCasilla(47, 0, QStringLiteral("5,00"));
    EXPECT_FALSE(doc.SalvarDatos());
    EXPECT_FALSE(app.m_mensajes.isEmpty());
    // Still the value of the first save, not NUDA.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CDTIPDER FROM FUDERREAL WHERE CDDECLAR = ?"), {doc.GetCodDeclar()}),
              QStringLiteral("USU"));
    // The boxes went back with the row.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FUDETADE WHERE CDDECLAR = ? AND CDCASILLA = '047'"),
                    {doc.GetCodDeclar()}),
              QStringLiteral("0"));
}

} // namespace
