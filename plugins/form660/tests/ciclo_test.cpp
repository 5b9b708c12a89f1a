/*
 * Takes declarations through their whole cycle against the test database: created from a date and
 * a tag, filled, saved, cancelled, and opened again for editing or reading. The tests put rows in
 * the code, participant or reduction tables, let the document read them, then compare its boxes
 * and lists, or the stored rows, with literal values. Order matters throughout, since code lists,
 * default presenter and page layout are settled inside NuevosDatos or CargarDatos, so what those
 * calls need must be in place beforehand. Most tests end by checking that the application
 * collected no messages.
 */
#include "pelvanprueba.h"

#include "foundation/ficheroini.h"
#include "foundation/textos.h"

#include <QSqlQuery>
#include <memory>

namespace {

class CicloPelvan : public CPelvanTest
{
protected:
    CicloPelvan() { app.SetDirectorio(bd.carpeta()); }

    // Adds one row to PACONCOD. Without a filter the default QVariant stores NULL in CDFILTRO,
    // which is not the same as an empty text. The value is read as UTF-8 because some descriptions
    // carry accents; the concept and the code are plain Latin-1.
    void Concepto(const char* sConcepto, const char* sCodigo, const char* sValor, const QVariant& filtro = {})
    {
        bd.Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDCODIGO", "DEVALOR", "CDFILTRO"},
                {QString::fromLatin1(sConcepto), QString::fromLatin1(sCodigo), QString::fromUtf8(sValor), filtro});
    }
    // A participant of the book (no declaration, no role) or of a declaration.
    void Interviniente(const QString& sCodigo, const QVariant& declaracion, const QVariant& rol, const QString& sNif,
                       const QString& sNombre, const QString& sTelefono, int nOrden)
    {
        bd.Fila(QStringLiteral("PAINTERVIN"), {"CDINTERVIN", "CDDECLAR", "CDROL", "DENIF", "DENOMBRE", "DETLF", "NUMORDEN"},
                {sCodigo, declaracion, rol, sNif, sNombre, sTelefono, nOrden});
    }
    // Stores the default presenter, each value under the key text loaded from the resources. It
    // has to run before NuevosDatos, which is the call that fills in the presenter.
    void Preferencias(const QString& sNif, const QString& sNombre)
    {
        EscribirPreferencia(sNif, CargarTexto(IDS_NIF_PRESENTADOR_POR_DEFECTO));
        EscribirPreferencia(sNombre, CargarTexto(IDS_PRESENTADOR_POR_DEFECTO));
    }
    // A new declaration of that kind saved with its succession record; its code.
    QString Guardada(const QString& sTipo, bool bTestada, const QString& sTipoSucesion,
                     const std::function<void(CPelvan&)>& rellenar = {})
    {
        // The checks here are EXPECT and not ASSERT because an ASSERT returns without a value,
        // which a function returning QString cannot do. A failure is therefore recorded and the
        // helper goes on.
        CPelvan doc;
        EXPECT_TRUE(doc.NuevosDatos(QStringLiteral("07"), QStringLiteral("03"), QStringLiteral("2009"), sTipo));
        doc.m_bSucesionTestada = bTestada;
        doc.m_sTipoSucesion = sTipoSucesion;
        // Runs after the succession fields are set and before the save, so whatever the callback
        // writes is part of what gets stored.
        if (rellenar)
            rellenar(doc);
        EXPECT_TRUE(doc.SalvarDatos());
        return doc.GetCodDeclar();
    }
    QString Valor(const QString& sql, const QVariantList& valores) { return bd.Valor(sql, valores); }
};

} // namespace

TEST_F(CicloPelvan, UnaDeclaracionNuevaGuardaSuTagYSuFechaDeDevengo)
{
    // A tag is the kind, a semicolon and the reference. Kind 2 has a single page and puts the
    // first three characters of the reference in box 90: "ABCDEFG" gives "ABC", and "AB" stays
    // whole because it is shorter. Kind 1 and the empty kind have twelve pages and leave box 90
    // empty even when there is a reference, as with "1;X".
    const struct
    {
        const char* sTag;
        const char* sTipo;
        const char* sReferencia;
        const char* sPrefijo;
        int nPaginas;
    } casos[] = {
        {"2;ABCDEFG", "2", "ABCDEFG", "ABC", 1},
        {"2;AB", "2", "AB", "AB", 1},
        {"1;X", "1", "X", "", 12},
        {"1", "1", "", "", 12},
        {"", "", "", "", 12},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sTag);
        CPelvan doc;
        ASSERT_TRUE(doc.NuevosDatos(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("2009"),
                                    QString::fromLatin1(caso.sTag)));
        EXPECT_EQ(doc.GetNumPaginas(), caso.nPaginas);
        EXPECT_EQ(doc.TipoDeclaracion(), QString::fromLatin1(caso.sTipo));
        EXPECT_EQ(doc.GetCasilla(8754, 0), QString::fromLatin1(caso.sTipo));
        EXPECT_EQ(doc.GetCasilla(91, 0), QString::fromLatin1(caso.sReferencia));
        EXPECT_EQ(doc.GetCasilla(90, 0), QString::fromLatin1(caso.sPrefijo));
        // The tag comes back exactly as it was given, so without a reference it has no trailing
        // semicolon: "1" stays "1".
        EXPECT_EQ(doc.GetTag(), QString::fromLatin1(caso.sTag));
        // Day and month are padded in the full date, "7" and "3" giving "07/03/2009", while boxes
        // 176 to 178 keep the three parts as they were passed.
        EXPECT_EQ(doc.GetCasilla(0, 0), QStringLiteral("07/03/2009"));
        EXPECT_EQ(doc.GetCasilla(9999, 0), QStringLiteral("07/03/2009"));
        EXPECT_EQ(doc.GetCasilla(176, 0) + u'|' + doc.GetCasilla(177, 0) + u'|' + doc.GetCasilla(178, 0),
                  QStringLiteral("7|3|2009"));
        EXPECT_EQ(doc.FechaDevengo(), QDateTime(QDate(2009, 3, 7), QTime(0, 0)));
    }
    // Checked before the rejected tag below, so it speaks only for the five accepted ones.
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    // A tag of another kind builds no pages and fails.
    CPelvan otro;
    EXPECT_FALSE(otro.NuevosDatos(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("2009"),
                                  QStringLiteral("5;R")));
    EXPECT_EQ(otro.GetNumPaginas(), 0);
}

TEST_F(CicloPelvan, UnTagSinReferenciaConservaLaQueTeniaElDocumento)
{
    // The same object is used for both calls on purpose: the reference survives from one to the
    // next only inside a document. The second tag, "2", brings no reference, so boxes 91 and 90
    // stay at "REF1" and "REF", while the date is replaced by the new one.
    CPelvan doc;
    ASSERT_TRUE(doc.NuevosDatos(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("2009"),
                                QStringLiteral("2;REF1")));
    // Started afresh the same way the host clears the pages.
    ASSERT_TRUE(doc.NuevosDatos(QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("2010"), QStringLiteral("2")));
    EXPECT_EQ(doc.GetCasilla(8754, 0), QStringLiteral("2"));
    EXPECT_EQ(doc.GetCasilla(91, 0), QStringLiteral("REF1"));
    EXPECT_EQ(doc.GetCasilla(90, 0), QStringLiteral("REF"));
    EXPECT_EQ(doc.GetCasilla(0, 0), QStringLiteral("08/04/2010"));
}

TEST_F(CicloPelvan, LasListasDeCodigosSeCarganSegunComoSeAbreLaDeclaracion)
{
    // Empties the table first, so that the lists compared below can hold only the rows added here.
    bd.Sql(QStringLiteral("DELETE FROM PACONCOD"));
    // Added ahead of the OL row, although the expected list is O1 and then S2: the order of
    // insertion must not show in the result.
    Concepto("ST", "S2", "Oficina B", "2");
    Concepto("OL", "O1", "Oficina A", "1");
    Concepto("CAR", "P", "Privativo");
    Concepto("PAR", "HI", "Hijo", "I");
    // One concept feeds two lists, told apart by the filter: "0N1" goes to the exemption codes and
    // "0N2" to the exemption concept codes.
    Concepto("EXE", "E1", "Exención uno", "0N1");
    Concepto("EXE", "E2", "Exención dos", "0N2");
    Concepto("CLC", "A", "Almendro");
    Concepto("SIT", "1", "Situación");
    Concepto("UNI", "HA", "Hectárea");
    Concepto("TBI", "U", "Urbano");
    Concepto("TBIR", "R", "Rústico");

    QString sCodigo;
    {
        CPelvan doc;
        ASSERT_TRUE(doc.NuevosDatos(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("2009"), QString()));
        // Started again: each list is replaced, not extended.
        ASSERT_TRUE(doc.NuevosDatos(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("2009"), QString()));
        // The extra parentheses keep the preprocessor from splitting the braced list at its comma
        // into two macro arguments.
        EXPECT_EQ(doc.GetCodServTerr(), (QStringList{"O1", "S2"}));
        EXPECT_EQ(doc.m_aCodigosCAR, QStringList{"P"});
        EXPECT_EQ(doc.m_aDescripcionesPAR, QStringList{"Hijo"});
        EXPECT_EQ(doc.m_aFiltrosPAR, QStringList{"I"});
        EXPECT_EQ(doc.m_aCodigosExencion, QStringList{"E1"});
        EXPECT_EQ(doc.m_aCodigosConceptoExencion, QStringList{"E2"});
        EXPECT_EQ(doc.m_aCodigosCLC, QStringList{"A"});
        EXPECT_EQ(doc.m_aCodigosClaseCultivo, QStringList{"A"});
        // The crop class list has the same codes as CLC, but its descriptions join code and text:
        // "A" and "Almendro" become "A-Almendro".
        EXPECT_EQ(doc.m_aDescripcionesClaseCultivo, QStringList{"A-Almendro"});
        EXPECT_EQ(doc.m_aCodigosSIT, QStringList{"1"});
        // A new declaration gets the TBI and TBIR rows in one list, and no units at all, although
        // a UNI row exists. The loop below shows both points changing when a saved declaration is
        // opened.
        EXPECT_EQ(doc.m_aCodigosTBI.size(), 2);
        EXPECT_TRUE(doc.m_aCodigosUNI.isEmpty());
        ASSERT_TRUE(doc.SalvarDatos());
        sCodigo = doc.GetCodDeclar();
    }
    // Opening for editing leaves only the TBI row in the list, whereas opening to read adds the
    // TBIR row after it. The units are loaded in both modes.
    for (bool bEdicion : {true, false}) {
        SCOPED_TRACE(bEdicion ? "edición" : "lectura");
        CPelvan doc;
        ASSERT_TRUE(doc.CargarDatos(sCodigo, bEdicion, false));
        EXPECT_EQ(doc.m_aCodigosTBI, bEdicion ? QStringList{"U"} : (QStringList{"U", "R"}));
        EXPECT_EQ(doc.m_aDescripcionesUNI, QStringList{"Hectárea"});
        EXPECT_EQ(doc.m_aCodigosClaseCultivo, QStringList{"A"});
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(CicloPelvan, ElPresentadorPorDefectoSeBuscaEnElLibroConSuNifYSuNombre)
{
    // The apostrophe checks that the search copes with a quote inside the name; the "#" marks
    // belong to the stored name and must reach box 181 untouched.
    const QString sNombre = QStringLiteral("O'NEILL#GARCIA#ANA");
    // Three participants share the NIF. The first two also share the name, and the one with the
    // lower NUMORDEN wins, so the phone is "111" even though "222" was inserted first. The third
    // has order 0 and would win if the name were not compared as well.
    Interviniente(QStringLiteral("000000010"), {}, {}, QStringLiteral("12345678Z"), sNombre, QStringLiteral("222"), 2);
    Interviniente(QStringLiteral("000000011"), {}, {}, QStringLiteral("12345678Z"), sNombre, QStringLiteral("111"), 1);
    Interviniente(QStringLiteral("000000012"), {}, {}, QStringLiteral("12345678Z"), QStringLiteral("OTRA"),
                  QStringLiteral("333"), 0);
    Preferencias(QStringLiteral("12345678Z"), sNombre);

    CPelvan doc;
    ASSERT_TRUE(doc.NuevosDatos(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("2009"), QString()));
    EXPECT_EQ(doc.GetCasilla(180, 0), QStringLiteral("12345678Z"));
    EXPECT_EQ(doc.GetCasilla(181, 0), sNombre);
    EXPECT_EQ(doc.GetCasilla(182, 0), QStringLiteral("111"));
    // The presenter is already in the table for this declaration before any save. group_concat
    // also exposes duplicates: a second copy would give "111,111".
    EXPECT_EQ(Valor(QStringLiteral("SELECT group_concat(DETLF) FROM PAINTERVIN WHERE CDDECLAR = ? AND CDROL = ?"),
                    {doc.GetCodDeclar(), QStringLiteral("Presentador")}),
              QStringLiteral("111"));

    // Without a date nothing is looked up.
    CPelvan sinFecha;
    // The preferences are still set here, so the empty boxes are due to the missing date alone.
    // The declaration is created all the same.
    ASSERT_TRUE(sinFecha.NuevosDatos(QString(), QString(), QString(), QString()));
    EXPECT_EQ(sinFecha.GetCasilla(180, 0) + sinFecha.GetCasilla(181, 0) + sinFecha.GetCasilla(182, 0), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PAINTERVIN WHERE CDDECLAR = ?"), {sinFecha.GetCodDeclar()}),
              QStringLiteral("0"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(CicloPelvan, ElRegistroDeSucesionSeGuardaConLaDeclaracionYUnaCancelacionLoConserva)
{
    CPelvan doc;
    ASSERT_TRUE(doc.NuevosDatos(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("2009"), QString()));
    doc.m_bSucesionTestada = true;
    doc.m_sTipoSucesion = QStringLiteral("006");
    ASSERT_TRUE(doc.SalvarDatos());
    // Comparing with zero turns any non-zero flag into 1, so the text does not depend on how the
    // flag is stored: will and type "006" read "1/006".
    const QString sFila = QStringLiteral("SELECT (SWSUCTES <> 0) || '/' || CDTIPSUC FROM FUCARSUC WHERE CDDECLAR = ?");
    EXPECT_EQ(Valor(sFila, {doc.GetCodDeclar()}), QStringLiteral("1/006"));
    // The save also fills box 188, which nobody has set in this test: a testate succession of type
    // "006" gives "06".
    EXPECT_EQ(doc.GetCasilla(188, 0), QStringLiteral("06"));

    // The snapshot of the save holds the record just written.
    doc.CancelarCambios();
    EXPECT_EQ(Valor(sFila, {doc.GetCodDeclar()}), QStringLiteral("1/006"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(CicloPelvan, ElCasoDeCalculoSeGuardaConElRegistroYSeLeeAlAbrir)
{
    // One declaration saved again and again as the user changes the
    // succession, in the same window or after opening it again: each save
    // stores box 188 with the record, and the declaration opened afterwards
    // reads both back.
    const struct
    {
        // True replaces the document with a new one loaded from the database before the change;
        // false goes on with the one already open.
        bool bAbrirAntes;
        bool bTestada;
        const char* sTipo;
        // Expected content of box 188. The third case expects it blank right after a case that
        // stored "02", so a save must also clear an old value and not just write new ones.
        const char* sCaso;
    } guardados[] = {
        {false, false, "003", "06"}, {false, false, "002", "02"}, {true, true, "001", ""}, {false, true, "004", "04"},
    };
    const QString sFila = QStringLiteral("SELECT (SWSUCTES <> 0) || '/' || CDTIPSUC FROM FUCARSUC WHERE CDDECLAR = ?");
    const QString sCasilla =
        QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CDCASILLA = '188' AND CDCASREC = '000'");
    // Held by pointer so that a case can swap in a freshly loaded document. The code is copied out
    // below because it must outlive the first one.
    auto doc = std::make_unique<CPelvan>();
    ASSERT_TRUE(doc->NuevosDatos(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("2009"), QString()));
    const QString sCodigo = doc->GetCodDeclar();
    for (const auto& guardado : guardados) {
        SCOPED_TRACE(std::string(guardado.sTipo) + (guardado.bTestada ? " testada" : " intestada"));
        if (guardado.bAbrirAntes) {
            doc = std::make_unique<CPelvan>();
            ASSERT_TRUE(doc->CargarDatos(sCodigo, true, false));
        }
        doc->m_bSucesionTestada = guardado.bTestada;
        doc->m_sTipoSucesion = QString::fromLatin1(guardado.sTipo);
        ASSERT_TRUE(doc->SalvarDatos());
        EXPECT_FALSE(doc->EstaModificado());
        EXPECT_EQ(Valor(sCasilla, {sCodigo}), QString::fromLatin1(guardado.sCaso));
        EXPECT_EQ(Valor(sFila, {sCodigo}), (guardado.bTestada ? QStringLiteral("1/") : QStringLiteral("0/"))
                                               + QString::fromLatin1(guardado.sTipo));

        CPelvan abierta;
        // Opened by a separate object, so box 188 and the type can only come from what was stored
        // and not from the memory of the document that saved them.
        ASSERT_TRUE(abierta.CargarDatos(sCodigo, false, false));
        EXPECT_EQ(abierta.GetCasilla(188, 0), QString::fromLatin1(guardado.sCaso));
        EXPECT_EQ(abierta.m_sTipoSucesion, QString::fromLatin1(guardado.sTipo));
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(CicloPelvan, UnRegistroDeSucesionQueNoSePuedeEscribirDeshaceElGuardado)
{
    CPelvan doc;
    ASSERT_TRUE(doc.NuevosDatos(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("2009"), QString()));
    doc.m_sTipoSucesion = QStringLiteral("002");
    // The trigger makes every insert into FUCARSUC fail. It is created after NuevosDatos, so the
    // failure is met while saving.
    bd.Sql(QStringLiteral("CREATE TRIGGER sin_sucesion BEFORE INSERT ON FUCARSUC BEGIN SELECT RAISE(ABORT, 'no'); END"));
    EXPECT_FALSE(doc.SalvarDatos());
    EXPECT_FALSE(app.m_mensajes.isEmpty());
    // The declaration row must not remain without its succession record: a failure in the second
    // undoes the first, and the count is 0.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FUDECLAR WHERE CDDECLAR = ?"), {doc.GetCodDeclar()}),
              QStringLiteral("0"));
}

TEST_F(CicloPelvan, AlAbrirParaEditarUnaDeclaracionOrdinariaSeAnulanSusReduccionesAutomaticas)
{
    const struct
    {
        const char* sTipo;
        bool bTestada;
        const char* sSucesion;
        bool bEdicion;
        // Reductions are zeroed only when the declaration is opened for editing, its kind is "1"
        // or empty, and the succession qualifies. Type "013" shows that the will counts too:
        // zeroed when testate, kept when not. The "002" case appears again with kind "3" and in
        // reading mode, and both times the amounts stay.
        bool bAnuladas;
    } casos[] = {
        {"1", false, "002", true, true},  {"", true, "003", true, true},    {"1", false, "013", true, false},
        {"1", true, "006", true, false},  {"3", false, "002", true, false}, {"1", false, "002", false, false},
        {"1", true, "013", true, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.sTipo) + "/" + caso.sSucesion + (caso.bEdicion ? " edición" : " lectura"));
        // For the empty kind the first character is the terminator, so it counts as ordinary, like
        // "1".
        const bool bOrdinaria = caso.sTipo[0] != '3';
        const QString sCodigo = Guardada(QString::fromLatin1(caso.sTipo), caso.bTestada,
                                         QString::fromLatin1(caso.sSucesion), [&](CPelvan& doc) {
                                             if (!bOrdinaria)
                                                 return;
                                             // A second annex-7 page that
                                             // differs from the first.
                                             doc.AnadirPagina(QStringLiteral("7"));
                                             // Index 8 is the annex 7 page of an ordinary
                                             // declaration, and the added page comes right after
                                             // it at 9.
                                             doc.SetCasilla(3716, 8, QStringLiteral("1,00"));
                                             doc.SetCasilla(3716, 9, QStringLiteral("2,00"));
                                         });
        // Inserted after the save, directly in the table, so the amounts are those present when
        // the declaration is opened. Only the row with DEDESC "01" may be zeroed; "07" is there to
        // show that other reductions are left alone.
        bd.Fila(QStringLiteral("FUBIERBF"), {"CDDECLAR", "NUMORDEN", "DEDESC", "DEVALRED"},
                {sCodigo, 1, QStringLiteral("01"), 500.0});
        bd.Fila(QStringLiteral("FUBIERBF"), {"CDDECLAR", "NUMORDEN", "DEDESC", "DEVALRED"},
                {sCodigo, 2, QStringLiteral("07"), 70.0});

        CPelvan doc;
        ASSERT_TRUE(doc.CargarDatos(sCodigo, caso.bEdicion, false));
        // The inner query fixes the order, which group_concat does not promise by itself, and the
        // format drops the decimals: 500.0 and 70.0 read "500/70", or "0/70" once zeroed.
        EXPECT_EQ(Valor(QStringLiteral("SELECT group_concat(printf('%.0f', DEVALRED), '/') FROM (SELECT DEVALRED FROM FUBIERBF "
                                       "WHERE CDDECLAR = ? ORDER BY NUMORDEN)"),
                        {sCodigo}),
                  caso.bAnuladas ? QStringLiteral("0/70") : QStringLiteral("500/70"));
        // Annex 7 is rebuilt from the stored rows, back to one page with
        // none to show, whether or not its reductions were zeroed.
        if (bOrdinaria)
            EXPECT_EQ(doc.NumeroPaginasTipo(QStringLiteral("7")), 1);
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(CicloPelvan, LasTablasAuxiliaresTraenElNotarioDeSuCodigo)
{
    Concepto("NOT", "1234", "GARCIA PEREZ#JUAN");
    CPelvan doc;
    ASSERT_TRUE(doc.NuevosDatos(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("2009"), QString()));
    // Marker texts that show whether the call below writes to the boxes.
    doc.SetCasilla(168, 0, QStringLiteral("antes"));
    doc.SetCasilla(186, 0, QStringLiteral("antes"));
    // Neither an empty code nor one absent from the table may blank the notary's name: both boxes
    // keep what they had.
    for (const char* sCodigo : {"", "9999"}) {
        doc.SetCasilla(184, 0, QString::fromLatin1(sCodigo));
        doc.CargarTablasAuxiliares();
        EXPECT_EQ(doc.GetCasilla(168, 0) + u'|' + doc.GetCasilla(186, 0), QStringLiteral("antes|antes")) << sCodigo;
    }
    // With a listed code the stored value is split at "#", the part before it going to box 168 and
    // the part after it to box 186. The two members take the same parts.
    doc.SetCasilla(184, 0, QStringLiteral("1234"));
    doc.CargarTablasAuxiliares();
    EXPECT_EQ(doc.GetCasilla(168, 0), QStringLiteral("GARCIA PEREZ"));
    EXPECT_EQ(doc.GetCasilla(186, 0), QStringLiteral("JUAN"));
    EXPECT_EQ(doc.m_sNotarioNombre1 + u'|' + doc.m_sNotarioNombre2, QStringLiteral("GARCIA PEREZ|JUAN"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
