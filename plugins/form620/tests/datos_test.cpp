/*
 * Checks how the boxes of a declaration, its pages and its participant rows in PAINTERVIN are kept
 * in step. Values start in the form on page 0, and ReplicarDatos copies them to the bank's page 1
 * and to the annex on page 2, whose own boxes are numbered from 500. Participants go from their
 * rows to the boxes, while the seller's share can go either way, depending on whether a page is on
 * view. Rows that belong to a declaration are added after it is created, because they carry its
 * code.
 */
#include "cavrelprueba.h"

#include "foundation/ficheroini.h"
#include "foundation/textos.h"
#include "document/textosdoc.h"

#include <QWidget>

namespace {

// Fixture with one document per test and shortcuts for the seller's row. Vendedor and Cuota share
// the fixed row number 000000002, so Cuota reads back the row that Vendedor wrote.
class Datos : public CCavrelTest
{
protected:
    // The boxes of a page that hold a value, by number.
    static QList<int> Casillas(const CTesalDoc::stPagina& pagina)
    {
        // A page may have no box map at all. Callers count on ascending numbers: one compares the
        // list in order and another takes last() as the highest box.
        return pagina.pCasillas ? pagina.pCasillas->keys() : QList<int>();
    }

    // A new declaration whose participants are the rows given later.
    void Nueva(bool bAnexo = false)
    {
        // With no date the default presenter is not looked up, so the declaration starts without
        // participant rows.
        ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString()));
        if (bAnexo) {
            ASSERT_TRUE(doc.CrearAnexo());
        }
    }

    void Vendedor(const QString& nif, const QString& nombre, const QVariantMap& columnas = {})
    {
        // The role text is what sends this row to the seller's boxes, from 30 on.
        Interviniente(QStringLiteral("000000002"), doc.GetCodDeclar(), QStringLiteral("Transmitente"), nif, nombre,
                      columnas);
    }

    QString Cuota(const QString& columna)
    {
        // A column name cannot be a bound parameter in SQL, so it is put into the statement as
        // text.
        return Valor(QStringLiteral("SELECT %1 FROM PAINTERVIN WHERE CDINTERVIN = '000000002'").arg(columna));
    }

    QWidget marco; // outlives the document's page windows
    // Members are destroyed in reverse order, so doc has to stay declared below marco.
    CCavrel doc;
};

} // namespace

// ---- New and stored declarations --------------------------------------------------------

TEST_F(Datos, UnaDeclaracionNuevaTomaSuFechaYSusValoresIniciales)
{
    ASSERT_TRUE(doc.NuevosDatos(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2008"), QString()));
    // Two dates are involved. Boxes 2 to 5 hold the date passed in, as given and then padded to
    // "05/03/2008"; boxes 111 to 114 hold the signature date, 07/03/2008, which is not among the
    // arguments.
    const QMap<int, QString> esperadas = {
        {2, "5"},    {3, "3"},        {4, "2008"},   {5, "05/03/2008"}, {6, "1"},    {7, ""},
        {50, "S"},   {110, "VARDEL a"}, {111, "07"}, {112, "MARZO"},    {113, "2008"}, {114, "07/03/2008"},
    };
    for (auto it = esperadas.constBegin(); it != esperadas.constEnd(); ++it)
        EXPECT_EQ(doc.GetCasilla(it.key(), 0), it.value()) << it.key();
    EXPECT_TRUE(doc.m_TipoTransporte.isEmpty());
    // The shipped means of transport: the type list offers the road
    // vehicles; boats and aircraft are only named.
    QStringList codigos = doc.m_CodTiposTransporte;
    // Sorted first, so only the codes are checked and not the order in which they were read.
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "J"}));
    EXPECT_EQ(doc.m_DescTiposTransporte.size(), 9);
    // This list is compared unsorted, so here the order from A to F counts too.
    EXPECT_EQ(doc.m_CodTiposTransporteFiltro, (QStringList{"A", "B", "C", "D", "E", "F"}));
    for (const QString& sDescripcion : doc.m_DescTiposTransporteFiltro)
        EXPECT_TRUE(sDescripcion.startsWith(QStringLiteral("Vehículo"))) << qPrintable(sDescripcion);
}

TEST_F(Datos, LaEtiquetaDaElTipoDeGravamenYLaMatricula)
{
    // The tag is cut at its first semicolon only: "2;XX;Y" gives type "2" and "XX;Y" for box 7. An
    // empty tag falls back to type "1".
    const struct {
        const char* sTag;
        const char* sTipo;
        const char* sMatricula;
    } casos[] = {
        {"", "1", ""}, {"2", "2", ""}, {"1;ES", "1", "ES"}, {"2;XX;Y", "2", "XX;Y"}, {"2;", "2", ""},
    };
    for (const auto& caso : casos) {
        CCavrel nueva;
        ASSERT_TRUE(nueva.NuevosDatos(QString(), QString(), QString(), QString::fromLatin1(caso.sTag)));
        EXPECT_EQ(nueva.GetCasilla(6, 0), QString::fromLatin1(caso.sTipo)) << caso.sTag;
        EXPECT_EQ(nueva.GetCasilla(7, 0), QString::fromLatin1(caso.sMatricula)) << caso.sTag;
    }
}

TEST_F(Datos, ElPresentadorPorDefectoSoloSeBuscaConFecha)
{
    app.SetDirectorio(bd.carpeta());
    EscribirPreferencia(QStringLiteral("12345678Z"), CargarTexto(IDS_NIF_PRESENTADOR_POR_DEFECTO));
    EscribirPreferencia(QStringLiteral("GARCIA#LOPEZ#JUAN"), CargarTexto(IDS_PRESENTADOR_POR_DEFECTO));
    // The book holds the presenter; another declaration's row of the same
    // person is no book row.
    Interviniente(QStringLiteral("000000007"), QVariant(), QVariant(), QStringLiteral("12345678Z"),
                  QStringLiteral("GARCIA#LOPEZ#JUAN"), {{"DETLF", "911223344"}});
    // The telephone differs from that of the book row, so box 102 tells which of the two rows was
    // used.
    Interviniente(QStringLiteral("000000008"), QStringLiteral("OTRA"), QStringLiteral("Presentador"),
                  QStringLiteral("12345678Z"), QStringLiteral("GARCIA#LOPEZ#JUAN"), {{"DETLF", "000"}});

    ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString()));
    EXPECT_EQ(doc.GetCasilla(100, 0), QString());

    CCavrel conFecha;
    ASSERT_TRUE(conFecha.NuevosDatos(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2008"), QString()));
    EXPECT_EQ(conFecha.GetCasilla(100, 0), QStringLiteral("12345678Z"));
    // The "#" between the parts of the stored name becomes a space in the box.
    EXPECT_EQ(conFecha.GetCasilla(101, 0), QStringLiteral("GARCIA LOPEZ JUAN"));
    EXPECT_EQ(conFecha.GetCasilla(102, 0), QStringLiteral("911223344"));
    // Besides filling the boxes, the presenter gets a row of its own under the new declaration,
    // with the telephone taken from the book.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DENIF || ' ' || DETLF FROM PAINTERVIN WHERE CDDECLAR = ? AND CDROL = ?"),
                    {conFecha.GetCodDeclar(), QStringLiteral("Presentador")}),
              QStringLiteral("12345678Z 911223344"));
    // The declaration without a date has left no row behind either.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PAINTERVIN WHERE CDDECLAR = ?"), {doc.GetCodDeclar()}),
              QStringLiteral("0"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Datos, UnaDeclaracionLeidaSinVerSigueSuPropioTipoDeTransporte)
{
    Marca(QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("SEAT"));
    ModeloTurismo(QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("IBZ"), QStringLiteral("IBIZA 1.6"));
    QString codigo;
    {
        // The block destroys the saved document before the reading, so whatever doc holds
        // afterwards comes from the database.
        CCavrel guardada;
        ASSERT_TRUE(guardada.NuevosDatos(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2008"), QString()));
        ASSERT_TRUE(guardada.CrearAnexo());
        for (const auto& [nCasilla, sValor] : {std::pair{53, "A"}, {54, "SE"}, {55, "IBZ"}, {80, "1234BCD"}})
            guardada.SetCasilla(nCasilla, 0, QString::fromLatin1(sValor));
        guardada.SetCasilla(521, 2, QStringLiteral("vendedor"));
        ASSERT_TRUE(guardada.SalvarDatos());
        codigo = guardada.GetCodDeclar();
    }

    ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
    ASSERT_EQ(doc.GetNumPaginas(), 3);
    // Loading restores the type from the stored box 53 although no page has been shown.
    EXPECT_EQ(doc.m_TipoTransporte, QStringLiteral("A"));
    EXPECT_EQ(doc.m_CodTiposTransporte.size(), 9);
    // Every box comes back on its page.
    EXPECT_EQ(doc.GetCasilla(5, 0), QStringLiteral("05/03/2008"));
    EXPECT_EQ(doc.GetCasilla(521, 2), QStringLiteral("vendedor"));
    EXPECT_EQ(doc.GetCasilla(540, 2), QStringLiteral("VARDEL"));
    // The same box number on another page stays empty: boxes are stored by page as well as by
    // number.
    EXPECT_EQ(doc.GetCasilla(521, 0), QString());

    ASSERT_TRUE(doc.ReplicarDatos());
    // The annex keeps the brand as its code but shows the model by its catalogue name: "IBZ"
    // becomes "IBIZA 1.6".
    EXPECT_EQ(doc.GetCasilla(531, 2), QStringLiteral("SE"));
    EXPECT_EQ(doc.GetCasilla(532, 2), QStringLiteral("IBIZA 1.6"));
    EXPECT_EQ(doc.GetCasilla(533, 2), QStringLiteral("1234BCD"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// ---- Replication ---------------------------------------------------------------------

TEST_F(Datos, LaCopiaDelBancoRepiteSusCasillas)
{
    Nueva();
    const QList<int> banco = {0,  1,  2,  3,  4,  10,  11,  12,  13,  14,  15,  16, 17, 18,
                              19, 20, 21, 22, 23, 97, 100, 101, 102, 110, 111, 112, 113};
    // Each box gets a different text, so a value copied into the wrong box would be noticed.
    for (int n = 0; n <= 114; ++n)
        doc.SetCasilla(n, 0, QStringLiteral("v%1").arg(n));
    // Box 24 is not one of the bank's boxes. The replication must leave its text alone, neither
    // overwriting nor clearing it.
    doc.SetCasilla(24, 1, QStringLiteral("antes"));
    ASSERT_TRUE(doc.ReplicarDatos());
    EXPECT_EQ(doc.GetCasilla(24, 1), QStringLiteral("antes"));
    doc.SetCasilla(24, 1, QString());
    QList<int> copiadas = Casillas(doc.GetPagina(1));
    // An emptied box may still be listed, so 24 is taken out before the comparison; removeOne does
    // nothing if it is absent.
    copiadas.removeOne(24);
    EXPECT_EQ(copiadas, banco);
    for (int n : banco)
        EXPECT_EQ(doc.GetCasilla(n, 1), QStringLiteral("v%1").arg(n)) << n;
    // Two pages: nothing above box 499 anywhere.
    EXPECT_TRUE(Casillas(doc.GetPagina(0)).last() < 500);
}

TEST_F(Datos, ElAnexoRecibeElMedioDeTransporteSegunSuClase)
{
    Marca(QStringLiteral("G"), QStringLiteral("BEN"), QStringLiteral("BENETEAU"));
    ModeloBarco(QStringLiteral("G"), QStringLiteral("BEN"), QStringLiteral("F25"), QStringLiteral("FIRST 25"));
    // The catalogue does have a name for this model, but type "C" must not use it: the annex is
    // expected to show "X1" as typed.
    ModeloTurismo(QStringLiteral("C"), QStringLiteral("YA"), QStringLiteral("X1"), QStringLiteral("NO SE USA"));
    // Each class reads its own boxes: "C" takes 54 and 55, "G" takes 61 and 62, "J" takes 70 and
    // 71. Only "G" goes through a catalogue here, turning "F25" into "FIRST 25". The empty type
    // and "K" have no class.
    const struct {
        const char* sTipo;
        const char* sMarca;
        const char* sModelo;
    } casos[] = {
        {"C", "YA", "X1"},
        {"J", "CESSNA", "172"},
        {"G", "BEN", "FIRST 25"},
        {"", "", ""},
        {"K", "", ""},
    };
    Nueva(true);
    doc.SetCasilla(5, 0, QStringLiteral("05/03/2008"));
    for (const auto& [nCasilla, sValor] : {std::pair{54, "YA"}, {55, "X1"}, {61, "BEN"}, {62, "F25"}, {70, "CESSNA"},
                                           {71, "172"}, {24, "50,00"}, {10, "nif"}, {13, "parte"}, {80, "M"}})
        doc.SetCasilla(nCasilla, 0, QString::fromLatin1(sValor));
    for (const auto& caso : casos) {
        // The old text tells a box that was left alone from one that was cleared; without a class
        // both must keep it.
        doc.SetCasilla(531, 2, QStringLiteral("antes"));
        doc.SetCasilla(532, 2, QStringLiteral("antes"));
        doc.SetCasilla(53, 0, QString::fromLatin1(caso.sTipo));
        // The type lives both in box 53 and in this member, and the two are set together so that
        // they agree.
        doc.m_TipoTransporte = QString::fromLatin1(caso.sTipo);
        ASSERT_TRUE(doc.ReplicarDatos());
        const bool bSinClase = QString::fromLatin1(caso.sMarca).isEmpty();
        EXPECT_EQ(doc.GetCasilla(531, 2), bSinClase ? QStringLiteral("antes") : caso.sMarca) << caso.sTipo;
        EXPECT_EQ(doc.GetCasilla(532, 2), bSinClase ? QStringLiteral("antes") : caso.sModelo) << caso.sTipo;
        // The type itself is copied whatever its class, to box 53 and to box 530 of the annex.
        EXPECT_EQ(doc.GetCasilla(53, 2), QString::fromLatin1(caso.sTipo));
        EXPECT_EQ(doc.GetCasilla(530, 2), QString::fromLatin1(caso.sTipo));
    }
    // Some sources are not obvious: 511 receives "parte" from box 13, box 80 goes both to 80 and
    // to 533, and 535 is the percentage of box 24.
    const QMap<int, QString> copias = {{80, "M"},         {510, "nif"}, {511, "parte"},
                                       {533, "M"},        {535, "50,00"}};
    for (auto it = copias.constBegin(); it != copias.constEnd(); ++it)
        EXPECT_EQ(doc.GetCasilla(it.key(), 2), it.value()) << it.key();
}

TEST_F(Datos, UnModeloDeCatalogoQueNoEstaDejaElNombreVacio)
{
    Nueva(true);
    // Type "B" looks its models up. Brand "SE" has no model "NADA", so the name is left empty and
    // the unknown code is not shown instead.
    doc.SetCasilla(53, 0, QStringLiteral("B"));
    doc.SetCasilla(54, 0, QStringLiteral("SE"));
    doc.SetCasilla(55, 0, QStringLiteral("NADA"));
    doc.m_TipoTransporte = QStringLiteral("B");
    ASSERT_TRUE(doc.ReplicarDatos());
    EXPECT_EQ(doc.GetCasilla(532, 2), QString());
    // Without a brand the typed model stands.
    doc.SetCasilla(54, 0, QString());
    ASSERT_TRUE(doc.ReplicarDatos());
    EXPECT_EQ(doc.GetCasilla(532, 2), QStringLiteral("NADA"));
}

// ---- Participants -----------------------------------------------------------------------

TEST_F(Datos, LosIntervinientesPasanASusCasillasYAlAnexo)
{
    Nueva(true);
    Interviniente(QStringLiteral("000000001"), doc.GetCodDeclar(), QStringLiteral("Sujeto Pasivo"),
                  QStringLiteral("12345678Z"), QStringLiteral("GARCIA#LOPEZ#JUAN"),
                  {{"CDPROVIN", "28"}, {"CDMUNICI", "079"}, {"CDSIGLAS", "CL"}, {"DENOMVIA", "MAYOR"},
                   {"DENUMERO", "3"}, {"DEESCALE", "A"}, {"DEPISO", "2"}, {"DEPUERTA", "B"}, {"DECODPOS", "28001"},
                   {"DETLF", "600"}});
    // The "#" in a company's name does not split it: box 31 keeps "TALLERES#SA" whole, and only
    // the annex shows a space in its place.
    Vendedor(QStringLiteral("B12345674"), QStringLiteral("TALLERES#SA"),
             {{"CDPROVIN", "45"}, {"DENOMVIA", "REAL"}, {"DENUMERO", "S/N"}, {"DEPARTICIGUAL", -1}});
    // The presenter's name goes into a single box with every "#" turned into a space, so the final
    // one leaves "RUIZ ANA " with a trailing space.
    Interviniente(QStringLiteral("000000003"), doc.GetCodDeclar(), QStringLiteral("Presentador"),
                  QStringLiteral("X1234567L"), QStringLiteral("RUIZ#ANA#"), {{"DETLF", "700"}});
    // Old text in a box the seller does not fill has to disappear when the row is loaded.
    doc.SetCasilla(32, 0, QStringLiteral("antes"));
    doc.SetCasilla(24, 0, QStringLiteral("100,00"));

    doc.CargarTablasAuxiliares();
    const QMap<int, QString> formulario = {
        {10, "12345678Z"}, {11, "GARCIA"}, {12, "LOPEZ"},  {13, "JUAN"},    {14, "CL"},      {15, "MAYOR"},
        {16, "3"},         {17, "A"},      {18, "2"},      {19, "B"},       {20, "600"},     {21, "28"},
        {22, "079"},       {23, "28001"},  {30, "B12345674"}, {31, "TALLERES#SA"}, {32, ""}, {33, ""},
        {35, "REAL"},      {36, "S/N"},    {41, "45"},     {100, "X1234567L"}, {101, "RUIZ ANA "}, {102, "700"},
    };
    for (auto it = formulario.constBegin(); it != formulario.constEnd(); ++it)
        EXPECT_EQ(doc.GetCasilla(it.key(), 0), it.value()) << it.key();
    // Box 523 is empty because the seller's row gives no town, while 522 has its province.
    const QMap<int, QString> anexo = {
        {500, "GARCIA LOPEZ JUAN"}, {501, "12345678Z"}, {504, "079"}, {505, "28"}, {506, "MAYOR"}, {507, "3"},
        {520, "B12345674"},         {521, "TALLERES SA"}, {522, "45"}, {523, ""}, {525, "REAL"}, {526, "S/N"},
    };
    for (auto it = anexo.constBegin(); it != anexo.constEnd(); ++it)
        EXPECT_EQ(doc.GetCasilla(it.key(), 2), it.value()) << it.key();
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Datos, SinPaginaLaCuotaDelVendedorSaleDeLaCasilla24)
{
    // With no page on view the box decides and the row is updated. Empty, "0,00" and "100,00" all
    // count as equal shares, stored as flag -1 and share 0; "25,50" is stored as flag 0 and share
    // 25.5.
    const struct {
        const char* sCasilla24;
        const char* sIgual;
        const char* sCuota;
    } casos[] = {
        {"", "-1", "0"}, {"0,00", "-1", "0"}, {"100,00", "-1", "0"}, {"25,50", "0", "25.5"},
    };
    Nueva();
    // The share starts at 10, which no case expects, so a row left unwritten would show.
    Vendedor(QStringLiteral("B12345674"), QStringLiteral("TALLERES SA"),
             {{"DEPARTICIGUAL", 0}, {"DEGDOPARTINIG", 10.0}});
    for (const auto& caso : casos) {
        doc.SetCasilla(24, 0, QString::fromLatin1(caso.sCasilla24));
        doc.InicializarDatosIntervinientes(false);
        EXPECT_EQ(Cuota(QStringLiteral("DEPARTICIGUAL")), caso.sIgual) << caso.sCasilla24;
        EXPECT_EQ(Cuota(QStringLiteral("DEGDOPARTINIG")), caso.sCuota) << caso.sCasilla24;
        // The box itself stays as it was.
        EXPECT_EQ(doc.GetCasilla(24, 0), QString::fromLatin1(caso.sCasilla24));
    }
    // Two pages: nothing written above box 499.
    for (int n = 0; n < doc.GetNumPaginas(); ++n)
        for (int nCasilla : Casillas(doc.GetPagina(n)))
            EXPECT_LT(nCasilla, 500) << n;
}

TEST_F(Datos, ConLaPaginaALaVistaLaCuotaDelVendedorVaALaCasilla24)
{
    Nueva();
    Vendedor(QStringLiteral("B12345674"), QStringLiteral("TALLERES SA"),
             {{"DEPARTICIGUAL", 0}, {"DEGDOPARTINIG", 40.0}});
    // This makes page 0 the current one, and that turns the direction round: from here on the row
    // decides and the box is overwritten.
    doc.InicializarPaginas(&marco);
    ASSERT_EQ(doc.GetNumPaginaAct(), 0);
    doc.SetCasilla(24, 0, QStringLiteral("25,00"));
    doc.InicializarDatosIntervinientes(false);
    // The box said 25,00 and the row 40, and the row wins; it also keeps its own value.
    EXPECT_EQ(doc.GetCasilla(24, 0), QStringLiteral("40,00"));
    EXPECT_EQ(Cuota(QStringLiteral("DEGDOPARTINIG")), QStringLiteral("40"));

    // Flag -1 outweighs the share: the row still says 40, yet the box must show 100,00.
    Sql(QStringLiteral("UPDATE PAINTERVIN SET DEPARTICIGUAL = -1"));
    doc.InicializarDatosIntervinientes(false);
    EXPECT_EQ(doc.GetCasilla(24, 0), QStringLiteral("100,00"));
}

TEST_F(Datos, ElPorcentajeTransmitidoYLaCantidadDelAnexo)
{
    Nueva();
    // With no seller row at all, the whole is taken as transferred.
    doc.GetPorcentajeTransmision();
    EXPECT_EQ(doc.GetCasilla(24, 0), QStringLiteral("100,00"));
    Vendedor(QStringLiteral("B12345674"), QStringLiteral("TALLERES SA"),
             {{"DEPARTICIGUAL", 0}, {"DEGDOPARTINIG", 33.333}});
    // The share is written with two decimals, so 33.333 becomes "33,33".
    doc.GetPorcentajeTransmision();
    EXPECT_EQ(doc.GetCasilla(24, 0), QStringLiteral("33,33"));

    // There is no page 2 yet, so the amount has nowhere to go and the box reads as empty.
    doc.CalcularCantidad430(1234.5);
    EXPECT_EQ(doc.GetCasilla(534, 2), QString());
    ASSERT_TRUE(doc.CrearAnexo());
    doc.CalcularCantidad430(1234.5);
    // The amount is written with a point for thousands and a comma for decimals.
    EXPECT_EQ(doc.GetCasilla(534, 2), QStringLiteral("1.234,50"));
}

TEST_F(Datos, SinVendedorElAnexoLoPierdeSoloSiSePide)
{
    Nueva(true);
    const QList<int> vendedorAnexo = {520, 521, 522, 523, 525, 526};
    for (bool bLimpiar : {false, true}) {
        for (int n : vendedorAnexo)
            doc.SetCasilla(n, 2, QStringLiteral("antes"));
        // Set again in each round, because the call empties the form's box 30 whatever the
        // argument; only the annex boxes depend on it.
        doc.SetCasilla(30, 0, QStringLiteral("B12345674"));
        doc.InicializarDatosIntervinientes(bLimpiar);
        EXPECT_EQ(doc.GetCasilla(30, 0), QString());
        for (int n : vendedorAnexo)
            EXPECT_EQ(doc.GetCasilla(n, 2), bLimpiar ? QString() : QStringLiteral("antes")) << n;
    }
}

TEST_F(Datos, UnErrorDeLaBaseDeDatosSeMuestraYDejaLasCasillasEscritas)
{
    Nueva();
    Interviniente(QStringLiteral("000000001"), doc.GetCodDeclar(), QStringLiteral("Sujeto Pasivo"),
                  QStringLiteral("12345678Z"), QStringLiteral("GARCIA#LOPEZ#JUAN"));
    // The trigger blocks updates but not inserts, so the seller's row can still be added below.
    // What fails is the later update of the seller's share.
    Sql(QStringLiteral("CREATE TRIGGER sin_cambios BEFORE UPDATE ON PAINTERVIN BEGIN "
                       "SELECT RAISE(ABORT, 'bloqueado'); END"));
    Vendedor(QStringLiteral("B12345674"), QStringLiteral("TALLERES SA"));
    doc.InicializarDatosIntervinientes(false);
    // The failure must not undo the boxes of either participant, and it is reported with a single
    // message.
    EXPECT_EQ(doc.GetCasilla(10, 0), QStringLiteral("12345678Z"));
    EXPECT_EQ(doc.GetCasilla(30, 0), QStringLiteral("B12345674"));
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

// ---- Clearing ---------------------------------------------------------------------------

TEST_F(Datos, CadaLimpiezaVaciaSuGrupo)
{
    // Box 53, the transport type, is in none of the groups, so clearing a vehicle, boat or
    // aircraft keeps the type chosen. The participants' group includes the taxpayer's boxes but
    // not the percentage in box 24.
    const struct {
        void (CCavrelDoc::*pLimpiar)();
        QList<int> casillas;
    } casos[] = {
        {&CCavrelDoc::LimpiarDatosSujetoPasivo, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
        {&CCavrelDoc::LimpiarDatosVehiculo, {54, 55, 56, 57, 58, 59, 60}},
        {&CCavrelDoc::LimpiarDatosEmbarcacion, {61, 62, 63, 64, 65, 66, 67, 68}},
        {&CCavrelDoc::LimpiarDatosAeronave, {70, 71, 72, 73, 74, 75}},
        {&CCavrelDoc::LimpiarDatosIntervinientes,
         {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
          43, 100, 101, 102}},
    };
    Nueva();
    for (const auto& caso : casos) {
        // Every box is filled again before each call, so boxes emptied by the previous case cannot
        // hide a mistake.
        for (int n = 0; n <= 114; ++n)
            doc.SetCasilla(n, 0, QStringLiteral("x"));
        (doc.*caso.pLimpiar)();
        // The check works both ways: a listed box must be empty, and an unlisted one must still
        // hold its text.
        for (int n = 0; n <= 114; ++n)
            EXPECT_EQ(doc.GetCasilla(n, 0).isEmpty(), caso.casillas.contains(n)) << n;
    }
}
