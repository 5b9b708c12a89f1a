// The private inheritance statement (pages "P1" to "P5") and the letter that
// presents the life-insurance policies ("S1", "S2"), built from the
// declaration's annexes, participants and insurance tables.
#include "generacionprueba.h"

#include "foundation/fechasmoneda.h"

#include <QDate>

namespace {

// Builds the private statement or the policies letter from a declaration held in a test database,
// then reads back page types and numbered boxes to check paging, ordering and amounts. Most tests
// first create heirs and insert rows, then call the build, and compare through helpers that
// address a box by page type and position rather than by absolute page. The builder reads both the
// document's own boxes and the database. The property tests therefore load the auxiliary tables
// between inserting and building, while the contract tests build straight after inserting. The
// last two tests check what a copy drops and what a generation stores.
class DocumentoPrivado : public CGeneracionTest
{
protected:
    // The box on the k-th page of the type (from 0).
    QString Casilla(int nCasilla, const QString& sTipo, int k = 0) const
    {
        // A missing page gives a marker text instead of an empty string. Otherwise a check that a
        // box is blank, such as box 9336 on the second "P2", would also pass when that page was
        // not created at all.
        const QList<int> paginas = Paginas(sTipo);
        return k < paginas.size() ? doc.GetCasilla(nCasilla, paginas[k]) : QStringLiteral("<sin página>");
    }
    // Collects nCasRec from each page of the type, in document order, so a test can check how
    // repeated pages are numbered.
    QList<int> Recurrencias(const QString& sTipo) const
    {
        QList<int> recurrencias;
        for (int n : Paginas(sTipo))
            recurrencias << doc.GetPagina(n).nCasRec;
        return recurrencias;
    }
    // The lines of a list of the k-th page of the type: description and
    // value boxes of its first nLineas lines that hold something, "a | b".
    QStringList Lineas(const QString& sTipo, int nDescripcion, int nValor, int nLineas, int k = 0) const
    {
        // Description and value share the offset j, so a value written on the wrong line shows up
        // as a wrong pair. Lines with an empty description are skipped: a gap leaves no trace in
        // the result, and neither does a value without a description.
        QStringList lineas;
        for (int j = 0; j < nLineas; ++j)
            if (!Casilla(nDescripcion + j, sTipo, k).isEmpty())
                lineas << Casilla(nDescripcion + j, sTipo, k) + QStringLiteral(" | ") + Casilla(nValor + j, sTipo, k);
        return lineas;
    }
    // The page types after the last annex-10 page.
    QStringList TiposPrivados() const
    {
        // With no page "10", lastIndexOf gives -1 and mid(0) returns the whole list, so a
        // comparison with the private types alone fails visibly.
        const QStringList tipos = doc.Tipos();
        return tipos.mid(tipos.lastIndexOf(QStringLiteral("10")) + 1);
    }

    // The pages have to exist before they can be filled. A failed assertion here leaves this
    // helper only; the calling test goes on to its own expectations.
    void Documento()
    {
        ASSERT_TRUE(doc.CrearAnexo());
        doc.RellenarAnexosContratoPrivado();
    }

    // The name of the municipality of the properties and parties.
    void Municipio()
    {
        // Filter 28 and code 079 match the province and municipality that Urbano writes, which is
        // how the expected descriptions end in this name. Tests that don't insert this row expect
        // the bare code "079" in the address boxes.
        bd.Sql(QStringLiteral("INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR) VALUES ('MUN', '28', "
                              "'079', 'VILLA DEL RÍO')"));
    }
    // An urban property in the region: privative (P) or community (G).
    void Urbano(int nOrden, const char* sCaracter, double dValor, const QString& sVia = QStringLiteral("MAYOR"))
    {
        // nOrden is both the row's order and its street number, so "CL MAYOR 12" in a box tells
        // which row filled it. Each call within a test needs a different nOrden.
        bd.Fila(QStringLiteral("FUBIEURB"),
                {"CDDECLAR", "NUMORDEN", "CDPROVIN", "CDMUNICI", "CDTIPVIA", "DELOCALI", "CDNUMERO", "CDTIPBIE",
                 "CDCARACTER", "DEVALDEC", "CDPORTRA"},
                {doc.GetCodDeclar(), nOrden, "28", "079", "CL", sVia, QString::number(nOrden), "VIV", sCaracter,
                 dValor, 100});
    }
    // The company is the policy number with a "C" in front, so "CP2" next to "P2" shows that the
    // boxes belong to the same contract. The date is a QVariant so that a test can also store a
    // null one.
    void Contrato(int nOrden, const QString& sPoliza, const QVariant& fecha = QDateTime(QDate(2024, 3, 7), QTime(9, 0)))
    {
        bd.Fila(QStringLiteral("FUBIECSV"), {"CDDECLAR", "NUMORDEN", "DENUMPOL", "DECOMP", "DETIPPOL", "DEFECCON"},
                {doc.GetCodDeclar(), nOrden, sPoliza, QStringLiteral("C") + sPoliza, "G", fecha});
    }
    // Beneficiaries "<policy>-<n> 0000000nT" of the policy, the detail rows
    // numbered on from nOrden.
    void Beneficiarios(int& nOrden, const QString& sPoliza, int nCuantos)
    {
        // The pattern uses %2 twice, so n goes into both name and NIF: policy P1 with n = 6 gives
        // "P1-6 00000006T" and 600. Keep n below 10, or the NIF grows past nine characters. nOrden
        // is taken by reference so that the next policy's rows continue the numbering.
        for (int n = 1; n <= nCuantos; ++n)
            bd.Fila(QStringLiteral("FUBIECSVDETAIL"),
                    {"CDDECLAR", "NUMORDEN", "DENUMPOL", "DEBENEFICIARIO", "DEIMPORTE"},
                    {doc.GetCodDeclar(), nOrden++, sPoliza, QStringLiteral("%1-%2 0000000%2T").arg(sPoliza).arg(n),
                     100.0 * n});
    }
    // Looks at the first letter only: 'd' gives the day, 'm' the month in letters, and any other
    // letter the year.
    static QString Hoy(const char* sParte)
    {
        const QDate hoy = QDate::currentDate();
        if (*sParte == 'd')
            return QString::number(hoy.day());
        return *sParte == 'm' ? CTesalDoc::GetMesLetra(hoy.month()) : QString::number(hoy.year());
    }
};

} // namespace

TEST_F(DocumentoPrivado, P1ListaVeinteSujetosPorPaginaYElCausante)
{
    // One heir more than the twenty lines of a "P1": NIFs fill boxes 8500 to 8519 and names start
    // at 8520, so heir 21 falls on the first line of a second page.
    Herederos(21);
    Documento();
    EXPECT_EQ(TiposPrivados(), QStringList({"P1", "P1", "P2", "P3", "P4"}));
    EXPECT_EQ(Recurrencias(QStringLiteral("P1")), QList<int>({0, 1}));
    EXPECT_EQ(Casilla(8500, "P1"), Nif(1));
    EXPECT_EQ(Casilla(8520, "P1"), NombreSinSep(Nif(1)));
    EXPECT_EQ(Casilla(8519, "P1"), Nif(20));
    EXPECT_EQ(Casilla(8500, "P1", 1), Nif(21));
    EXPECT_EQ(Casilla(8520, "P1", 1), NombreSinSep(Nif(21)));
    EXPECT_EQ(Casilla(8501, "P1", 1), QString());

    // The seven values sit in two separate runs: the first three in boxes 8497 to 8499, the other
    // four in 8545 to 8548. The second "P1" must leave them all blank.
    const QStringList causante = {"15", "MARZO", "2024", "DIFUNTO PEREZ JUAN", kCausante, "CL MAYOR 3", "079"};
    for (int i = 0; i < causante.size(); ++i) {
        const int nCasilla = i < 3 ? 8497 + i : 8545 + i - 3;
        EXPECT_EQ(Casilla(nCasilla, "P1"), causante[i]) << nCasilla;
        EXPECT_EQ(Casilla(nCasilla, "P1", 1), QString()) << nCasilla;
    }
    // The presenter is neither the representative nor a taxpayer.
    for (int nCasilla = 8540; nCasilla <= 8544; ++nCasilla)
        EXPECT_EQ(Casilla(nCasilla, "P1"), QString()) << nCasilla;
    EXPECT_EQ(Casilla(8648, "P4"), QString());
    EXPECT_EQ(Casilla(8645, "P4") + Casilla(8646, "P4") + Casilla(8647, "P4"), Hoy("d") + Hoy("m") + Hoy("a"));
}

// The builder is called again on the same pages for each case, so one document goes through all
// three.
TEST_F(DocumentoPrivado, ElPresentadorFirmaSiRepresentaOEsSujetoPasivo)
{
    // Each page "1" holds four taxpayers, so six heirs give two pages, and slot 2 of the second
    // one (box 77) belongs to heir 6.
    Herederos(6);
    Documento();
    const struct
    {
        QString sNif17;
        QString sNifSlot;
        bool bMuestra;
    } casos[] = {
        {QString(), QString(), false},
        {kPresentador, QString(), true},
        // A taxpayer in slot 2 of the second page "1".
        {QString(), kPresentador, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sNif17.toStdString() + " / " + caso.sNifSlot.toStdString());
        doc.SetCasilla(17, 0, caso.sNif17);
        // Heir 6 is put back when the case doesn't use the slot, so that nothing carries over from
        // an earlier case.
        doc.SetCasilla(77, 1, caso.sNifSlot.isEmpty() ? Nif(6) : caso.sNifSlot);
        EXPECT_EQ(doc.bMostrar_Datos_Presentador(), caso.bMuestra);
        doc.RellenarIntervinientesP1();
        doc.RellenarPresentacionP4();
        const QStringList presentador = {"GESTOR GIL ANA", kPresentador, "AV SOL 9", "079", "28"};
        for (int i = 0; i < presentador.size(); ++i)
            EXPECT_EQ(Casilla(8540 + i, "P1"), caso.bMuestra ? presentador[i] : QString()) << 8540 + i;
        EXPECT_EQ(Casilla(8648, "P4"), caso.bMuestra ? presentador[0] : QString());
    }
    // Box 17 is already empty from the last case, and the presenter's NIF is still in the taxpayer
    // slot. With box 180 empty too, two blanks must not count as a match.
    doc.SetCasilla(180, 0, QString());
    EXPECT_FALSE(doc.bMostrar_Datos_Presentador());
}

// Items marked "P" are expected at full value and those marked "G" at half: the 120.000 property
// in SOL becomes 60.000,00, and the jewels at 800 become 400,00.
TEST_F(DocumentoPrivado, P2YP3ListanLosBienesEnteroOALaMitadSegunSuTitularidad)
{
    Municipio();
    // The debt and expense codes the dialogs offer.
    bd.Sql(QStringLiteral("INSERT INTO PACONCOD (CDCONCEP, CDCODIGO, DEVALOR) VALUES ('DED', 'CFD', 'Préstamo "
                          "personal'), ('GSD', 'GSE', 'Gastos de entierro')"));
    Herederos(1);
    Urbano(1, "P", 120000);
    Urbano(2, "G", 120000, QStringLiteral("SOL"));
    const QString sCodigo = doc.GetCodDeclar();
    bd.Fila(QStringLiteral("FUBIEDCD"), {"CDDECLAR", "NUMORDEN", "CDCARACTER", "DEDESC", "DEVALDEC"},
            {sCodigo, 1, "G", "CFD", 1000});
    bd.Fila(QStringLiteral("FUBIEGDD"), {"CDDECLAR", "NUMORDEN", "DEDESC", "DEVALDEC"}, {sCodigo, 1, "GSE", 300});
    bd.Fila(QStringLiteral("FUBIEBAC"), {"CDDECLAR", "NUMORDEN", "CDCARACTER", "DEDESCLOCBIENDER", "DEVALDEC"},
            {sCodigo, 1, "P", "CUADRO", 2000});
    bd.Fila(QStringLiteral("FUBIEBAP"),
            {"CDDECLAR", "NUMORDEN", "CDCARACTER", "DENIFSUJPASIVO", "DEDESCLOCBIENDER", "DEVALDEC"},
            {sCodigo, 1, "G", Nif(1), "JOYAS", 800});
    // This table keeps its value in DEVALLEG and its description in DEDESC, unlike the two inserts
    // before it.
    bd.Fila(QStringLiteral("FUBIEBDL"), {"CDDECLAR", "NUMORDEN", "CDCARACTER", "DENIFSUJPASIVO", "DEDESC", "DEVALLEG"},
            {sCodigo, 1, "P", Nif(1), "COCHE", 3000});
    // Opened again, as the declaration is after the dialogs wrote its rows.
    ASSERT_TRUE(doc.SalvarDatos());
    // The second argument opens the declaration for editing; the third, false, opens it as itself
    // and not as a copy.
    ASSERT_TRUE(doc.CargarDatos(sCodigo, true, false));
    doc.CargarTablasAuxiliares();
    Documento();

    EXPECT_EQ(Lineas("P2", 9300, 9312, 12),
              QStringList({"VIV CL MAYOR 1 VILLA DEL RÍO | 120.000,00", "VIV CL SOL 2 VILLA DEL RÍO | 60.000,00"}));
    // The account's description is taken from page "5", so the expectation follows whatever
    // account the fixture sets up.
    const int p5 = doc.PosPag(QStringLiteral("5"));
    const QString sCuenta = doc.GetCasilla(2925, p5) + u' ' + doc.GetCasilla(2929, p5);
    EXPECT_EQ(Lineas("P2", 9324, 9336, 12), QStringList{sCuenta + QStringLiteral(" | 100.000,00")});
    // A community debt at half, an expense always whole.
    EXPECT_EQ(Lineas("P2", 9348, 9358, 10),
              QStringList({"Préstamo personal | 500,00", "Gastos de entierro | 300,00"}));
    EXPECT_EQ(Lineas("P3", 8550, 8560, 10), QStringList{"CUADRO | 2.000,00"});
    EXPECT_EQ(Lineas("P3", 8570, 8574, 4), QStringList{"JOYAS | 400,00"});
    EXPECT_EQ(Casilla(8578, "P3"), NombreSinSep(Nif(1)));
    EXPECT_EQ(Lineas("P3", 8582, 8586, 4), QStringList{"COCHE | 3.000,00"});
    EXPECT_EQ(Casilla(8590, "P3"), NombreSinSep(Nif(1)));
}

// Lists "2A" and "7" skip an empty row and go on to row 3; lists "2B" and "6" stop at it, so row 3
// is lost from the expected lines.
TEST_F(DocumentoPrivado, UnaFilaVaciaSeSaltaOTerminaLaPaginaSegunLaLista)
{
    Herederos(1);
    // Rows 1 and 3 of each page filled, row 2 empty.
    // The first part of the description, the row's test box, its value.
    const struct
    {
        const char* sTipo;
        // nPrueba is the box that decides whether a source row counts as empty. In "7" and "6" it
        // is the description box itself; in "2A" and "2B" it is a different one.
        int nDescripcionOrigen, nPrueba, nValor;
        const char* sDestino;
        int nDescripcion, nValorDestino, nLineas;
        QStringList lineas;
    } casos[] = {
        {"2A", 2353, 2309, 2409, "P2", 9300, 9312, 12, {"CL | 1,00", "CL | 3,00"}},
        {"2B", 2553, 2509, 2609, "P2", 9300, 9312, 12, {"CL | 1,00"}},
        {"7", 3792, 3792, 3800, "P3", 8582, 8586, 4, {"CL | 1,00", "CL | 3,00"}},
        {"6", 3557, 3557, 3561, "P2", 9348, 9358, 10, {"CL | 1,00"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sTipo);
        // A new document for each case, because "2A" and "2B" both write to the lines from box
        // 9300 and would otherwise mix.
        CPelvanGenerado vacio;
        ASSERT_TRUE(vacio.NuevosDatos(QString(), QString(), QString(), QString()));
        const int n = vacio.PosPag(QString::fromLatin1(caso.sTipo));
        // Offsets 0 and 2 are rows 1 and 3. The value is r + 1, so "3,00" in the result can only
        // come from the third row.
        for (int r : {0, 2}) {
            vacio.SetCasilla(caso.nDescripcionOrigen + r, n, QStringLiteral("CL"));
            vacio.SetCasilla(caso.nPrueba + r, n, QStringLiteral("CL"));
            vacio.SetCasilla(caso.nValor + r, n, QStringLiteral("%1,00").arg(r + 1));
            // Privative, whatever mark the list reads.
            vacio.SetCasilla(2301 + r, n, QStringLiteral("S"));
            vacio.SetCasilla(2501 + r, n, QStringLiteral("S"));
            vacio.SetCasilla(3784 + r, n, QStringLiteral("P"));
            vacio.SetCasilla(3549 + r, n, QStringLiteral("P"));
        }
        ASSERT_TRUE(vacio.CrearAnexo());
        vacio.RellenarAnexosContratoPrivado();
        const int nDestino = vacio.PosPag(QString::fromLatin1(caso.sDestino));
        QStringList lineas;
        // Only the first word of the description is compared, since the built text may join
        // further parts to it.
        for (int j = 0; j < caso.nLineas; ++j)
            if (const QString s = vacio.GetCasilla(caso.nDescripcion + j, nDestino); !s.isEmpty())
                lineas << s.split(u' ').first() + QStringLiteral(" | ") +
                              vacio.GetCasilla(caso.nValorDestino + j, nDestino);
        EXPECT_EQ(lineas, caso.lineas);
    }
}

TEST_F(DocumentoPrivado, LaLineaTreceDeInmueblesAbreUnSegundoP2)
{
    Municipio();
    Herederos(1);
    // A "P2" has twelve property lines, so the thirteenth must open a second page. Each value is a
    // thousand times its row number, which makes 13.000,00 unmistakable there.
    for (int n = 1; n <= 13; ++n)
        Urbano(n, "P", 1000 * n);
    doc.CargarTablasAuxiliares();
    Documento();
    EXPECT_EQ(TiposPrivados(), QStringList({"P1", "P2", "P2", "P3", "P4"}));
    EXPECT_EQ(Recurrencias(QStringLiteral("P2")), QList<int>({0, 1}));
    EXPECT_EQ(Casilla(9311, "P2"), QStringLiteral("VIV CL MAYOR 12 VILLA DEL RÍO"));
    EXPECT_EQ(Casilla(9300, "P2", 1), QStringLiteral("VIV CL MAYOR 13 VILLA DEL RÍO"));
    EXPECT_EQ(Casilla(9312, "P2", 1), QStringLiteral("13.000,00"));
    // The movables start on the first page all the same.
    EXPECT_EQ(Casilla(9336, "P2"), QStringLiteral("100.000,00"));
    // Each list on "P2" runs on its own: the extra page is for properties, and the account isn't
    // repeated on it.
    EXPECT_EQ(Casilla(9336, "P2", 1), QString());
}

TEST_F(DocumentoPrivado, UnaActividadEnDosPaginasSeguidasEsUnaLinea)
{
    Herederos(1);
    // Two more pages make three of type "4", addressed below as p4 + k, which relies on them being
    // next to each other.
    const int p4 = doc.PosPag(QStringLiteral("4"));
    doc.AnadirPagina(QStringLiteral("4"));
    doc.AnadirPagina(QStringLiteral("4"));
    // The second page repeats key "7" with no amount, as the continuation of the same activity;
    // the third has a new key and so starts a new line.
    const char* actividades[][4] = {
        {"7", "TALLER", "S", "1.000,00"}, {"7", "TALLER", "S", ""}, {"8", "TIENDA", "S", "500,00"}};
    for (int k = 0; k < 3; ++k) {
        doc.SetCasilla(4500, p4 + k, QString::fromLatin1(actividades[k][0]));
        doc.SetCasilla(4505, p4 + k, QString::fromLatin1(actividades[k][1]));
        doc.SetCasilla(4501, p4 + k, QString::fromLatin1(actividades[k][2]));
        doc.SetCasilla(4506, p4 + k, QString::fromLatin1(actividades[k][3]));
        doc.SetCasilla(4511, p4 + k, QStringLiteral("CL"));
        doc.SetCasilla(4512, p4 + k, QStringLiteral("SOL"));
    }
    Documento();
    // The amounts come from CalcularValorActividad for each key, so this test fixes the grouping
    // and order of the lines, not how an activity is valued.
    EXPECT_EQ(Lineas("P2", 9300, 9312, 12),
              QStringList({"CL SOL TALLER | " + Double2Currency(doc.CalcularValorActividad("7"), 2, true, false),
                           "CL SOL TIENDA | " + Double2Currency(doc.CalcularValorActividad("8"), 2, true, false)}));
}

// A page holds three policies with six beneficiaries each. Names start at box 8609 and amounts at
// 8627, so the sixth of the first policy is in 8614 and 8632.
TEST_F(DocumentoPrivado, LasPolizasDeP4SiguenEnP5YSeConservanAlReabrir)
{
    Herederos(1);
    Contrato(1, QStringLiteral("P1"));
    Contrato(2, QStringLiteral("P2"));
    // A contract whose date was stored as the zero date, a null date.
    Contrato(3, QStringLiteral("P3"), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    Contrato(4, QStringLiteral("P4"));
    // One counter runs through the three calls, giving rows 1 to 8, 9 to 15 and 16.
    int nOrden = 1;
    Beneficiarios(nOrden, QStringLiteral("P1"), 8);
    Beneficiarios(nOrden, QStringLiteral("P2"), 7);
    Beneficiarios(nOrden, QStringLiteral("P4"), 1);
    Documento();

    // The group's page for the beneficiaries past the sixth, then the
    // fourth policy's page; both number on from "P4".
    EXPECT_EQ(TiposPrivados(), QStringList({"P1", "P2", "P3", "P4", "P5", "P5"}));
    // The "P4" page counts as number 0 of the series, so the first "P5" is 1.
    EXPECT_EQ(Recurrencias(QStringLiteral("P5")), QList<int>({1, 2}));
    // The header of slot s: company, date and policy number, in three runs of three boxes each.
    const auto poliza = [&](int s, int k, const QString& sTipo) {
        return QStringList{Casilla(8600 + s, sTipo, k), Casilla(8603 + s, sTipo, k), Casilla(8606 + s, sTipo, k)};
    };
    EXPECT_EQ(poliza(0, 0, "P4"), QStringList({"CP1", "07/03/2024", "P1"}));
    // The null date leaves its box blank, but the contract still takes its slot.
    EXPECT_EQ(poliza(2, 0, "P4"), QStringList({"CP3", "", "P3"}));
    EXPECT_EQ(Casilla(8614, "P4"), QStringLiteral("P1-6"));
    EXPECT_EQ(Casilla(8632, "P4"), QStringLiteral("600,00"));
    // Lines 7 and 8 of the first policy, the seventh of the second, under
    // their own headers.
    EXPECT_EQ(poliza(0, 0, "P5"), QStringList({"CP1", "07/03/2024", "P1"}));
    EXPECT_EQ(Casilla(8609, "P5"), QStringLiteral("P1-7"));
    EXPECT_EQ(Casilla(8610, "P5"), QStringLiteral("P1-8"));
    EXPECT_EQ(poliza(1, 0, "P5"), QStringList({"CP2", "07/03/2024", "P2"}));
    EXPECT_EQ(Casilla(8615, "P5"), QStringLiteral("P2-7"));
    // The third policy has no beneficiaries left over, so its slot stays blank here even though
    // its header is on "P4".
    EXPECT_EQ(poliza(2, 0, "P5"), QStringList({"", "", ""}));
    EXPECT_EQ(poliza(0, 1, "P5"), QStringList({"CP4", "07/03/2024", "P4"}));
    EXPECT_EQ(Casilla(8609, "P5", 1), QStringLiteral("P4-1"));
    EXPECT_EQ(doc.m_aContratosSeguro, QStringList({"P1", "P2", "P3", "P4"}));

    ASSERT_TRUE(doc.SalvarDatos());
    // Read back through a plain CPelvan from the database, so these boxes must come from what was
    // saved and not from the document in memory.
    CPelvan reabierto;
    ASSERT_TRUE(reabierto.CargarDatos(doc.GetCodDeclar(), true, false));
    const QStringList tipos = reabierto.Tipos();
    const qsizetype p4 = tipos.indexOf(QStringLiteral("P4"));
    ASSERT_EQ(tipos.mid(p4), QStringList({"P4", "P5", "P5"}));
    const struct
    {
        // Pages counted from "P4": 0 is "P4" itself, 1 the overflow page and 2 the page of the
        // fourth policy.
        int nDesplazamiento;
        int nCasilla;
        const char* sValor;
    } guardadas[] = {{0, 8600, "CP1"}, {0, 8614, "P1-6"}, {1, 8600, "CP1"}, {1, 8610, "P1-8"},
                     {1, 8601, "CP2"}, {2, 8600, "CP4"},  {2, 8609, "P4-1"}, {0, 8646, ""}};
    // Box 8646 has today's month, which can't be a constant in the table, so its empty entry is
    // replaced by Hoy("m").
    for (const auto& g : guardadas)
        EXPECT_EQ(reabierto.GetCasilla(g.nCasilla, int(p4) + g.nDesplazamiento),
                  g.nCasilla == 8646 ? Hoy("m") : QLatin1String(g.sValor))
            << g.nDesplazamiento << " " << g.nCasilla;
}

// An "S2" holds four policies with five beneficiaries each: NIFs from box 8694, names from 8714
// and amounts from 8734. Seven beneficiaries and a fifth contract therefore need three pages.
TEST_F(DocumentoPrivado, LaCartaDeSegurosYSuAnexoDeCuatroPolizasPorPagina)
{
    Herederos(1);
    for (int n = 1; n <= 4; ++n)
        Contrato(n, QStringLiteral("P%1").arg(n));
    // The fifth contract has no date: its page keeps its own header.
    Contrato(5, QStringLiteral("P5"), QVariant());
    int nOrden = 1;
    Beneficiarios(nOrden, QStringLiteral("P1"), 7);
    // nOrden is 8 here, after the seven rows of P1. The text has no separate NIF, unlike those
    // made by Beneficiarios.
    bd.Fila(QStringLiteral("FUBIECSVDETAIL"), {"CDDECLAR", "NUMORDEN", "DENUMPOL", "DEBENEFICIARIO", "DEIMPORTE"},
            {doc.GetCodDeclar(), nOrden++, "P5", "CORTO", 1234.5});
    ASSERT_TRUE(doc.CrearAnexoSeguros());
    doc.RellenarDatosIntervSV();
    doc.RellenarAnexosSV();

    EXPECT_EQ(TiposPrivados(), QStringList({"S1", "S2", "S2", "S2"}));
    EXPECT_EQ(Recurrencias(QStringLiteral("S2")), QList<int>({0, 1, 2}));
    const QStringList carta = {"", "", "", "", "", "DIFUNTO PEREZ JUAN", "15", "MARZO", "2024", "DIFUNTO PEREZ JUAN",
                               kCausante};
    for (int i = 0; i < carta.size(); ++i)
        EXPECT_EQ(Casilla(8650 + i, "S1"), carta[i]) << 8650 + i;
    EXPECT_EQ(Casilla(8679, "S1") + Casilla(8680, "S1") + Casilla(8681, "S1"), Hoy("d") + Hoy("m") + Hoy("a"));

    // The twelve header boxes come in three runs of four: dates, companies and policy numbers. An
    // entry's position within its run is the policy's block.
    const auto cabecera = [&](int k) {
        QStringList casillas;
        for (int n = 8682; n <= 8693; ++n)
            casillas << Casilla(n, "S2", k);
        return casillas;
    };
    const QStringList cuatro = {"07/03/2024", "07/03/2024", "07/03/2024", "07/03/2024", "CP1", "CP2",
                                "CP3",        "CP4",        "P1",         "P2",         "P3",  "P4"};
    EXPECT_EQ(cabecera(0), cuatro);
    EXPECT_EQ(Casilla(8694, "S2"), QStringLiteral("00000001T"));
    EXPECT_EQ(Casilla(8714, "S2"), QStringLiteral("P1-1"));
    EXPECT_EQ(Casilla(8734, "S2"), QStringLiteral("100,00"));
    EXPECT_EQ(Casilla(8718, "S2"), QStringLiteral("P1-5"));
    // Beneficiaries 6 and 7 on a page that repeats the whole header.
    EXPECT_EQ(cabecera(1), cuatro);
    EXPECT_EQ(Casilla(8714, "S2", 1), QStringLiteral("P1-6"));
    EXPECT_EQ(Casilla(8715, "S2", 1), QStringLiteral("P1-7"));
    // The second line of the block's amounts, 8734 + 1, holds beneficiary 7 with 700.
    EXPECT_EQ(Casilla(8735, "S2", 1), QStringLiteral("700,00"));
    EXPECT_EQ(Casilla(8716, "S2", 1), QString());
    // The fifth contract in block 0 of the group's page.
    EXPECT_EQ(cabecera(2), QStringList({"", "", "", "", "CP5", "", "", "", "P5", "", "", ""}));
    // A beneficiary text of nine characters or fewer is its NIF and name.
    EXPECT_EQ(Casilla(8694, "S2", 2), QStringLiteral("CORTO"));
    EXPECT_EQ(Casilla(8714, "S2", 2), QStringLiteral("CORTO"));
    EXPECT_EQ(Casilla(8734, "S2", 2), QStringLiteral("1.234,50"));
}

// With no contracts the build must not leave an empty "S2" behind.
TEST_F(DocumentoPrivado, SinContratosLaCartaEsSoloS1)
{
    Herederos(1);
    ASSERT_TRUE(doc.CrearAnexoSeguros());
    doc.RellenarDatosIntervSV();
    doc.RellenarAnexosSV();
    EXPECT_EQ(TiposPrivados(), QStringList{"S1"});
}

TEST_F(DocumentoPrivado, UnaCopiaNoSeLlevaElDocumentoPrivado)
{
    Herederos(1);
    // Five pages are added by hand at the end, without filling them, because only their types
    // matter here.
    for (const char* sTipo : {"P1", "P2", "S1", "S2", "S2"}) {
        const int n = doc.GetNumPaginas();
        doc.CrearPagina(n, CTesalDoc::stPagina(n, QString::fromLatin1(sTipo), 0, true));
    }
    ASSERT_TRUE(doc.SalvarDatos());
    CPelvanGenerado copia;
    ASSERT_TRUE(copia.CargarDatos(doc.GetCodDeclar(), true, true));
    EXPECT_EQ(copia.Tipos(), PaginasOrdinarias());
    EXPECT_EQ(copia.m_nPasos, 5);
    // Opened as it is, it keeps them.
    CPelvanGenerado original;
    ASSERT_TRUE(original.CargarDatos(doc.GetCodDeclar(), true, false));
    // The twelve ordinary pages plus the five added above.
    EXPECT_EQ(original.GetNumPaginas(), 17);
}

// Box 174 set to "S" makes the generation ask about the private document, so the answer has to be
// queued before generating. The pages created beforehand must be replaced, not doubled: one set of
// four types is expected.
TEST_F(DocumentoPrivado, LaGeneracionLoConstruyeUnaVezYLoGuardaConLaDeclaracion)
{
    Herederos(2);
    doc.SetCasilla(174, 0, QStringLiteral("S"));
    // A document left by a generation that did not go through.
    ASSERT_TRUE(doc.CrearAnexo());
    app.Responder({IDYES});
    ASSERT_TRUE(Generar());
    ASSERT_EQ(aCodigos.size(), 2) << Hallazgos().join(u'\n').toStdString();
    EXPECT_EQ(Mensajes().first(), QStringLiteral("¿Desea generar documento privado de manifestación de herencia?"));
    EXPECT_EQ(TiposPrivados(), QStringList({"P1", "P2", "P3", "P4"}));
    EXPECT_EQ(Casilla(8501, "P1"), Nif(2));

    CPelvan generada;
    // Loaded under the official code, which the declaration takes on when it is generated. The
    // private pages follow the twelve ordinary ones, hence mid(12).
    ASSERT_TRUE(generada.CargarDatos(CodigoOficial(1), false, false));
    EXPECT_EQ(generada.Tipos().mid(12), QStringList({"P1", "P2", "P3", "P4"}));
    EXPECT_EQ(generada.GetCasilla(8501, generada.PosPag(QStringLiteral("P1"))), Nif(2));
}
