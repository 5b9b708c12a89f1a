/*
 * Follows a form 651 document through its life: creation, loading for reading, for editing or as a
 * copy, saving and cancelling. The boxes belong to the document, while goods, debts and reductions
 * are rows in five tables keyed by the declaration code, which windows can change directly. Much
 * of what is tested is keeping the two in step: a cancel returns the tables to the last save or,
 * failing that, to the opening, and a copy takes its rows along under a new code. The three flows
 * share CargarDatos, whose second argument opens for editing and whose third makes a copy. The
 * last tests check the registered texts and the details of the error codes.
 */
#include "miltraprueba.h"

#include "document/vistapagina.h"
#include "form651/constantesmiltra.h"
#include "foundation/ficheroini.h"
#include "foundation/textos.h"

namespace {

// The 50 boxes of page 1 that the bank's copy repeats. The test also relies on boxes 8 and 13 not
// being here.
const QList<int> kCasillasBanco = {0,   290, 1,   2,   3,   4,   5,   6,   7,   9,   10,  11,  12,
                                   14,  15,  16,  17,  18,  66,  67,  68,  69,  70,  71,  72,  73,
                                   75,  76,  77,  78,  80,  96,  98,  19,  35,  291, 292, 293, 294,
                                   295, 296, 297, 300, 301, 302, 417, 288, 289, 413, 414};

using CicloVida = CMiltraTest;

} // namespace

TEST_F(CicloVida, UnaDonacionNuevaTomaSuFechaYLaDeFirma)
{
    CMiltra doc;
    // Fixes the document's clock before NuevosDatos, which takes the signing date from it; with
    // the real clock the expected dates would change daily.
    doc.m_ahora = QDateTime(QDate(2023, 4, 10), QTime(9, 30));
    EXPECT_EQ(doc.GetCodModelo(), QStringLiteral("651A2"));
    ASSERT_TRUE(doc.NuevosDatos(QStringLiteral("5"), QStringLiteral("03"), QStringLiteral("2023"), QString()));
    EXPECT_TRUE(doc.EsModoEdicion());
    EXPECT_TRUE(doc.GetCodDeclar().startsWith(QStringLiteral("651"))) << qPrintable(doc.GetCodDeclar());

    const QList<std::pair<int, QString>> esperadas = {
        {35, "05/03/2023"}, {291, "5"},     {292, "03"}, {293, "2023"}, {96, "10/04/2023"}, {294, "10"},
        {295, "ABRIL"},     {296, "2023"}, {424, "S"},  {601, ""},     {602, ""},           {67, ""},
    };
    for (const auto& [nCasilla, sValor] : esperadas)
        EXPECT_EQ(doc.GetCasilla(nCasilla, 0), sValor) << nCasilla;
    EXPECT_EQ(doc.m_dtFechaProtocolo, QDateTime(QDate(2023, 3, 5), QTime(0, 0)));
    EXPECT_TRUE(doc.m_sNumProtocolo.isEmpty());
    // The accrual date comes from box 35 at midnight, not from the clock's 9:30.
    EXPECT_EQ(doc.FechaDevengo(), QDateTime(QDate(2023, 3, 5), QTime(0, 0)));

    ASSERT_EQ(doc.GetNumPaginas(), 2);
    const CTesalDoc::stPagina formulario = doc.GetPagina(0);
    EXPECT_EQ(formulario.sTipoPag, QStringLiteral("1"));
    EXPECT_TRUE(formulario.bVisible);
    EXPECT_EQ(formulario.aEjemplares, (QList<Ejemplar>{EJ_ADMINISTRACION, EJ_CARTA_PAGO, EJ_INTERESADO, EJ_BORRADOR}));
    const CTesalDoc::stPagina banco = doc.GetPagina(1);
    EXPECT_EQ(banco.sTipoPag, QStringLiteral("2"));
    // The bank page is part of the document from the start but not shown; it is only there to be
    // printed.
    EXPECT_FALSE(banco.bVisible);
    EXPECT_EQ(banco.aEjemplares, QList<Ejemplar>{EJ_ENTIDAD_COLABORADORA});
    for (const CTesalDoc::stPagina& pagina : {formulario, banco}) {
        ASSERT_NE(pagina.pVista, nullptr);
        // Both pages have a view object at once, but no window is made for it at this point.
        EXPECT_FALSE(pagina.pVista->TieneVentana());
    }
    // These two answers do not bind the calls below: CrearAnexo and DestruirAnexo succeed although
    // both queries said no.
    EXPECT_FALSE(doc.PosibleCrearAnexo());
    EXPECT_FALSE(doc.PosibleDestruirAnexo());

    // Annex pages come at the end and go from the end.
    ASSERT_TRUE(doc.CrearAnexo());
    ASSERT_TRUE(doc.CrearAnexo());
    // Page 3 is the second annex, after the two fixed pages and the first one; nCasRec counts
    // annexes from zero.
    const CTesalDoc::stPagina anexo = doc.GetPagina(3);
    EXPECT_EQ(anexo.sTipoPag, QStringLiteral("A"));
    EXPECT_EQ(anexo.nCasRec, 1);
    EXPECT_EQ(anexo.aEjemplares, (QList<Ejemplar>{EJ_ANEXO_ADMINISTRACION, EJ_ANEXO_INTERESADO, EJ_BORRADOR}));
    ASSERT_TRUE(doc.DestruirAnexo());
    EXPECT_EQ(doc.GetNumPaginas(), 3);

    // Type 3 does not exist in this form: no view is created, and the page is refused with its
    // list of copies left empty.
    EXPECT_EQ(doc.CrearVistaTipo(QStringLiteral("3")), nullptr);
    CTesalDoc::stPagina otra(4, QStringLiteral("3"), 0, true);
    EXPECT_FALSE(doc.AsociarTiposEjemplares(&otra));
    EXPECT_TRUE(otra.aEjemplares.isEmpty());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(CicloVida, SinFechaElDevengoEsAhora)
{
    CMiltra doc;
    doc.m_ahora = QDateTime(QDate(2024, 2, 29), QTime(18, 5));
    ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString()));
    EXPECT_EQ(doc.GetCasilla(35, 0), QString());
    // With box 35 empty the accrual falls back to the clock, time of day included. Once the box
    // holds a date, that date at midnight takes over.
    EXPECT_EQ(doc.FechaDevengo(), doc.m_ahora);
    doc.SetCasilla(35, 0, QStringLiteral("29/02/2024"));
    EXPECT_EQ(doc.FechaDevengo(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
}

// Sets up the address book from which a new declaration may copy its presenter: rows stored with
// no declaration code and no role.
struct PresentadorPorDefecto : CMiltraTest
{
    PresentadorPorDefecto()
    {
        app.SetDirectorio(bd.carpeta());
        Interviniente("000000010", {}, {}, "12345678Z", "GARCIA#LOPEZ#JUAN", {{"DETLF", "910000000"}, {"NUMORDEN", 2}});
        // Same NIF under another name: not the presenter.
        Interviniente("000000011", {}, {}, "12345678Z", "OTRO#NOMBRE#", {{"DETLF", "999"}, {"NUMORDEN", 1}});
    }
    void Preferencias(const QString& nif, const QString& nombre)
    {
        // The value goes first and the name of the preference second.
        EscribirPreferencia(nif, CargarTexto(IDS_NIF_PRESENTADOR_POR_DEFECTO));
        EscribirPreferencia(nombre, CargarTexto(IDS_PRESENTADOR_POR_DEFECTO));
    }
    QString Presentadores(const QString& decl)
    {
        // Joins the presenters into one text, so a row copied twice would show. With no rows
        // group_concat gives NULL, which reads as an empty text.
        return Valor("SELECT group_concat(DENIF || ':' || DENOMBRE) FROM PAINTERVIN WHERE CDDECLAR = ? AND CDROL = ?",
                     {decl, CONST_ROL_PRESENTADOR});
    }
};

TEST_F(PresentadorPorDefecto, SeCopiaCuandoElLibroTieneSuNifYSuNombre)
{
    Preferencias("12345678Z", "GARCIA#LOPEZ#JUAN");
    CMiltra doc;
    ASSERT_TRUE(doc.NuevosDatos("05", "03", "2023", QString()));
    EXPECT_EQ(doc.GetCasilla(67, 0), QStringLiteral("12345678Z"));
    // The book keeps the name with #, the box shows it with spaces, and the participant row stored
    // for the declaration keeps the # form.
    EXPECT_EQ(doc.GetCasilla(68, 0), QStringLiteral("GARCIA LOPEZ JUAN"));
    EXPECT_EQ(doc.GetCasilla(80, 0), QStringLiteral("910000000"));
    EXPECT_EQ(Presentadores(doc.GetCodDeclar()), QStringLiteral("12345678Z:GARCIA#LOPEZ#JUAN"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(PresentadorPorDefecto, NoSeCopiaSinFilaQueCoincidaNiSinFecha)
{
    struct Caso
    {
        const char* sNif;
        const char* sNombre;
        bool bFecha;
    };
    // In turn: a name that lacks its last part, an unknown NIF, no name, and matching data but no
    // date. bFecha decides just whether a year is passed; day and month are empty in all four.
    for (const Caso& caso : {Caso{"12345678Z", "GARCIA#LOPEZ", true}, Caso{"00000000T", "GARCIA#LOPEZ#JUAN", true},
                             Caso{"12345678Z", "", true}, Caso{"12345678Z", "GARCIA#LOPEZ#JUAN", false}}) {
        Preferencias(caso.sNif, caso.sNombre);
        CMiltra doc;
        const QString fecha = caso.bFecha ? QStringLiteral("2023") : QString();
        ASSERT_TRUE(doc.NuevosDatos(QString(), QString(), fecha, QString()));
        // The three texts are joined, so the result is empty only if the NIF, the name and the
        // phone all are.
        EXPECT_EQ(doc.GetCasilla(67, 0) + doc.GetCasilla(68, 0) + doc.GetCasilla(80, 0), QString()) << caso.sNombre;
        EXPECT_EQ(Presentadores(doc.GetCodDeclar()), QString()) << caso.sNombre;
    }
}

TEST_F(CicloVida, AlCargarLaReduccionDe308PasaA309)
{
    Concepto("TBI", {}, "U", "Urbano");
    Concepto("TBIR", {}, "R", "Rústico");
    QString codigo;
    {
        CMiltra doc;
        codigo = NuevaDeclaracion(doc);
        doc.SetCasilla(308, 0, QStringLiteral("1.000,50"));
        doc.SetCasilla(309, 0, QStringLiteral("200,25"));
        doc.SetCasilla(601, 0, QStringLiteral("99"));
        doc.SetCasilla(602, 0, QStringLiteral("guardada"));
        doc.SetCasilla(302, 0, QStringLiteral("001234"));
        doc.SetCasilla(417, 0, QStringLiteral("S"));
        ASSERT_TRUE(doc.SalvarDatos());
    }

    CMiltra lectura;
    ASSERT_TRUE(lectura.CargarDatos(codigo, false, false));
    EXPECT_EQ(lectura.GetCasilla(308, 0), QString());
    // 1.000,50 + 200,25. Box 308 is emptied in the same step, so the amount is not counted twice.
    EXPECT_EQ(lectura.GetCasilla(309, 0), QStringLiteral("1.200,75"));
    // A document opened for reading lists both kinds of goods; the one opened for editing below
    // lists the TBI codes alone.
    EXPECT_EQ(lectura.m_aCodTipoBien, (QStringList{"U", "R"}));
    // The protocol number is kept as text, so its leading zeros survive.
    EXPECT_EQ(lectura.m_sNumProtocolo, QStringLiteral("001234"));
    EXPECT_EQ(lectura.m_sProtocoloBis, QStringLiteral("S"));

    // An unknown reduction keeps its stored description; an empty code
    // empties it.
    CMiltra edicion;
    ASSERT_TRUE(edicion.CargarDatos(codigo, true, false));
    EXPECT_EQ(edicion.m_aCodTipoBien, QStringList{"U"});
    EXPECT_EQ(edicion.GetCasilla(602, 0), QStringLiteral("guardada"));
    EXPECT_EQ(edicion.GetCasilla(309, 0), QStringLiteral("1.200,75"));
    // The description is still in box 602 at this point; it is gone once the document has been
    // saved and opened again.
    edicion.SetCasilla(601, 0, QString());
    ASSERT_TRUE(edicion.SalvarDatos());
    CMiltra otraVez;
    ASSERT_TRUE(otraVez.CargarDatos(codigo, true, false));
    EXPECT_EQ(otraVez.GetCasilla(602, 0), QString());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(CicloVida, LaCopiaDelBancoRepiteLasCincuentaCasillas)
{
    CMiltra doc;
    ASSERT_TRUE(doc.NuevosDatos("15", "06", "2021", QString()));
    // Each box gets a text with its own number, so a value copied to the wrong box is noticed.
    for (int nCasilla : kCasillasBanco)
        doc.SetCasilla(nCasilla, 0, QStringLiteral("v%1").arg(nCasilla));
    for (int nCasilla : {8, 13})
        doc.SetCasilla(nCasilla, 0, QStringLiteral("no"));
    doc.SetCasilla(16, 0, QString());
    // An old text on the bank page against an empty box on page 1: the copy must overwrite it with
    // nothing, not skip empty sources.
    doc.SetCasilla(16, 1, QStringLiteral("antes"));
    ASSERT_TRUE(doc.ReplicarDatos());
    for (int nCasilla : kCasillasBanco)
        EXPECT_EQ(doc.GetCasilla(nCasilla, 1), nCasilla == 16 ? QString() : QStringLiteral("v%1").arg(nCasilla))
            << nCasilla;
    EXPECT_EQ(doc.GetCasilla(8, 1), QString());
    EXPECT_EQ(doc.GetCasilla(13, 1), QString());

    // Stored and read again, the bank copy and the annex boxes keep their pages.
    doc.CrearAnexo();
    doc.SetCasilla(259, 2, QStringLiteral("1,00"));
    ASSERT_TRUE(doc.SalvarDatos());
    CMiltra lectura;
    ASSERT_TRUE(lectura.CargarDatos(doc.GetCodDeclar(), false, false));
    // Two fixed pages and the annex. Page 1 and page 2 hold boxes with the same numbers, so the
    // page has to be stored with each value.
    ASSERT_EQ(lectura.GetNumPaginas(), 3);
    EXPECT_EQ(lectura.GetCasilla(2, 1), QStringLiteral("v2"));
    EXPECT_EQ(lectura.GetCasilla(259, 2), QStringLiteral("1,00"));
}

namespace {

// The five tables of a declaration, one text per table.
struct CincoTablas : CMiltraTest
{
    CincoTablas()
    {
        // The rows are keyed by the declaration code, so the declaration is created before them.
        codigo = NuevaDeclaracion(doc);
        Filas(codigo);
    }
    void Filas(const QString& decl)
    {
        Fila("FUBIEURB", {{"CDDECLAR", decl}, {"NUMORDEN", 1}, {"DEVALDEC", 100.0}});
        Fila("FUBIERUS", {{"CDDECLAR", decl}, {"NUMORDEN", 1}, {"DEVALDEC", 200.0}});
        Fila("FUBIEOTR", {{"CDDECLAR", decl}, {"NUMORDEN", 1}, {"DEVAREAL", 300.0}});
        Fila("FUBIECARG", {{"CDDECLAR", decl}, {"NUMORDEN", 1}, {"IMPORTE", 50.0}});
        Fila("FUBIEMRE", {{"CDDECLAR", decl}, {"NUMORDEN", 1}, {"DEIMPORTE", 10.0}});
    }
    // Returns the row counts in the order of the list, as in "1 1 1 1 1", so one comparison covers
    // the five tables.
    QString Tablas(const QString& decl)
    {
        QStringList partes;
        for (const char* tabla : {"FUBIEURB", "FUBIERUS", "FUBIEOTR", "FUBIECARG", "FUBIEMRE"})
            partes << Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDDECLAR = ?").arg(tabla), {decl});
        return partes.join(u' ');
    }

    CMiltra doc;
    QString codigo;
};

} // namespace

TEST_F(CincoTablas, CancelarDevuelveLoQueBorraronLosAnexos)
{
    CMiltra edicion;
    ASSERT_TRUE(edicion.CargarDatos(codigo, true, false));
    double dDeudas = 0, dBienes = 0, dReduccion = 0;
    // Laying out the annexes again clears rows from the tables in an editing document. The
    // reductions are deleted by hand so that all five tables are empty before the cancel.
    edicion.CrearAnexos(false, false, false, false, dDeudas, dBienes, dReduccion);
    Sql("DELETE FROM FUBIEMRE");
    EXPECT_EQ(Tablas(codigo), QStringLiteral("0 0 0 0 0"));
    edicion.CancelarCambios();
    EXPECT_EQ(Tablas(codigo), QStringLiteral("1 1 1 1 1"));
    // The count alone would accept blank rows, so a stored amount is checked too.
    EXPECT_EQ(Valor("SELECT DEVAREAL FROM FUBIEOTR WHERE CDDECLAR = ?", {codigo}).toDouble(), 300.0);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// A save of one typed value keeps what the windows changed before it; a
// cancel after later changes goes back to what that save found, the tables
// no window had touched since the open included.
TEST_F(CincoTablas, CancelarTrasGuardarUnValorVuelveALoGuardado)
{
    CMiltra edicion;
    ASSERT_TRUE(edicion.CargarDatos(codigo, true, false));
    // These two changes go straight to the tables, as a window would make them, and the save that
    // follows has to take them in.
    Fila("FUBIEURB", {{"CDDECLAR", codigo}, {"NUMORDEN", 2}, {"DEVALDEC", 110.0}});
    Sql(QStringLiteral("UPDATE FUBIERUS SET DEVALDEC = 250 WHERE CDDECLAR = ?"), {codigo});
    edicion.SetCasilla(80, 0, QStringLiteral("910000000"));
    ASSERT_TRUE(edicion.SalvarDatos());
    // A snapshot of the saved rows, against which the state after the cancel is compared whole.
    const QStringList guardadas = bd.FilasDeclaracion(codigo);

    for (const char* tabla : {"FUBIEURB", "FUBIERUS", "FUBIEOTR", "FUBIECARG", "FUBIEMRE"})
        Sql(QStringLiteral("DELETE FROM %1 WHERE CDDECLAR = ?").arg(QLatin1String(tabla)), {codigo});
    // The cancel has to remove this new row as well as bring back the deleted ones.
    Fila("FUBIEOTR", {{"CDDECLAR", codigo}, {"NUMORDEN", 7}, {"DEVAREAL", 999.0}});
    edicion.CancelarCambios();
    EXPECT_EQ(bd.FilasDeclaracion(codigo), guardadas);
    // The two urban rows and the 250 below belong to the save; going back to the opening would
    // give one row and 200.
    EXPECT_EQ(Tablas(codigo), QStringLiteral("2 1 1 1 1"));
    EXPECT_EQ(Valor("SELECT DEVALDEC FROM FUBIERUS WHERE CDDECLAR = ?", {codigo}).toDouble(), 250.0);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(CincoTablas, UnaCopiaLlevaLasFilasConElCodigoNuevo)
{
    CMiltra copia;
    ASSERT_TRUE(copia.CargarDatos(codigo, true, true));
    ASSERT_NE(copia.GetCodDeclar(), codigo);
    // The rows are already stored under the new code when the load returns, before any save of the
    // copy.
    EXPECT_EQ(Tablas(copia.GetCodDeclar()), QStringLiteral("1 1 1 1 1"));
    EXPECT_EQ(Tablas(codigo), QStringLiteral("1 1 1 1 1"));

    // Starting over under the same code deletes them.
    copia.LimpiarRegistrosAdicionales();
    // The deletion is limited to the copy's code, and the first declaration keeps its rows.
    EXPECT_EQ(Tablas(copia.GetCodDeclar()), QStringLiteral("0 0 0 0 0"));
    EXPECT_EQ(Tablas(codigo), QStringLiteral("1 1 1 1 1"));
}

TEST_F(CincoTablas, UnaCopiaQueFallaNoDejaNingunaFila)
{
    // The reductions cannot be copied: nothing of the copy stays.
    Sql(QStringLiteral("CREATE TRIGGER sin_copia BEFORE INSERT ON FUBIEMRE WHEN NEW.CDDECLAR <> '%1' "
                       "BEGIN SELECT RAISE(ABORT, 'copia rechazada'); END")
            .arg(codigo));
    CMiltra copia;
    EXPECT_FALSE(copia.CargarDatos(codigo, true, true));
    // After the failure the document is left with the code it was asked to copy, not with one for
    // which nothing is stored.
    EXPECT_EQ(copia.GetCodDeclar(), codigo);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM FUBIEURB WHERE CDDECLAR <> ?", {codigo}), QStringLiteral("0"));
    EXPECT_FALSE(app.m_mensajes.isEmpty());
}

// A plain test with no fixture or document: the texts have to be available without creating
// either.
TEST(TextosMiltra, LaBibliotecaRegistraLosSuyos)
{
    EXPECT_EQ(CargarTexto(CMiltraDoc::IDS_MODELO), QStringLiteral("651"));
    EXPECT_EQ(CargarTexto(CMiltraDoc::IDS_VERSION), QStringLiteral("A2"));
    EXPECT_EQ(CargarTexto(CMiltraDoc::IDS_APLICAR_BONIFICACION), QStringLiteral("¿Desea aplicar la bonificación?"));
}

TEST_F(CicloVida, CadaCodigoDeErrorTieneSuTextoYSuTipo)
{
    CMiltra doc;
    for (const QString& codigo : CodigosErrorMiltra()) {
        QString texto, tipo;
        ASSERT_TRUE(doc.ObtenerDetallesError(codigo, texto, tipo));
        EXPECT_FALSE(texto.isEmpty()) << qPrintable(codigo);
        // The type is a text with one of two values, 0 or 1.
        EXPECT_TRUE(tipo == u"0" || tipo == u"1") << qPrintable(codigo);
    }
    // The texts with values carry them.
    for (const auto& [codigo, nMarcas] : QList<std::pair<QString, int>>{{CONST_ERR_651A200046, 4},
                                                                         {CONST_ERR_651A200047, 3},
                                                                         {CONST_ERR_651A200048, 2},
                                                                         {CONST_ERR_651A200049, 2},
                                                                         {CONST_ERR_651A200050, 1},
                                                                         {CONST_ERR_651A200055, 4},
                                                                         {CONST_ERR_651A200057, 1},
                                                                         {CONST_ERR_651A200059, 1}}) {
        QString texto, tipo;
        doc.ObtenerDetallesError(codigo, texto, tipo);
        // In "%%1" the first % is literal and %1 is replaced by n, so n = 3 searches for "%3".
        // Testing up to 4 also catches a mark too many.
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(texto.contains(QStringLiteral("%%1").arg(n)), n <= nMarcas) << qPrintable(codigo) << n;
    }
}
