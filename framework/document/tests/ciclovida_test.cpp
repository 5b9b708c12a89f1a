/*
 * Follows declarations through their life: created, saved, reopened, copied, cancelled, discarded,
 * and opened when their rows are damaged or unreadable. The tests drive a document through its
 * public calls, then read the tables directly, since what counts is which rows exist and under
 * which code. Failures are provoked with triggers, renamed columns or deleted rows, and the tests
 * check that a failed operation leaves the tables as they were. Messages gather in the fixture's
 * application object, so a test that counts them after earlier steps clears them first. The
 * fixture's helpers fill tables from the schema itself, not from fixed column lists.
 */
#include "formaprueba.h"

#include "database/dao/daoexception.h"
#include "document/declaracionesguardadas.h"
#include "document/textosdoc.h"

#include <QSqlQuery>

namespace {

struct CicloVida : EntornoDoc
{
    // The table name is put into the text because SQL cannot bind an identifier; only the code is
    // bound. The table must have a CDDECLAR column.
    int Filas(const QString& tabla, const QString& codigo)
    {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDDECLAR = ?").arg(tabla), {codigo}).toInt();
    }
    // Writes straight to the table and leaves the declaration's stamp alone, so a document already
    // open still holds a current one.
    void Participante(const QString& codigo, const QString& interv, const QString& nombre)
    {
        db().Execute(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL, DENOMBRE) "
                                    "VALUES (?, ?, 'Sujeto Pasivo', ?)"),
                     {interv, codigo, nombre});
    }
    // One row of the declaration in every one of those tables, with a value
    // of its type in every column that needs one, or with `bLlena` in every
    // column.
    void FilaEnCadaTabla(const QString& codigo, const QStringList& tablas = CTesalDoc::TablasCodDecl(),
                         bool bLlena = false)
    {
        for (const QString& tabla : tablas) {
            QStringList columnas;
            QVariantList valores;
            QSqlQuery q = db().Consultar(QStringLiteral("SELECT name, type, [notnull] OR pk FROM pragma_table_info(?)"),
                                         {tabla});
            while (db().Siguiente(q)) {
                const QString columna = q.value(0).toString();
                const QString tipo = q.value(1).toString().toUpper();
                QVariant valor;
                // Tested first, so the row carries the declaration's code even where the column
                // may be null; otherwise an optional CDDECLAR would be skipped just below.
                if (columna == QLatin1String("CDDECLAR"))
                    valor = codigo;
                else if (!bLlena && !q.value(2).toBool())
                    continue;
                else if (tipo.contains(QLatin1String("INT")))
                    valor = ++m_nValor;
                else if (tipo.contains(QLatin1String("DOUBLE")) || tipo.contains(QLatin1String("REAL")))
                    valor = 1.5;
                else if (tipo.contains(QLatin1String("DATE")))
                    valor = QStringLiteral("2024-01-01 00:00:00");
                else
                    valor = QStringLiteral("V%1").arg(++m_nValor);
                // Only the columns given a value are named; a skipped one takes its default or
                // NULL.
                columnas << columna;
                valores << valor;
            }
            // One placeholder for each value: three columns give "?, ?, ?".
            db().Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(tabla, columnas.join(u", "), QStringList(valores.size(), QStringLiteral("?")).join(u", ")),
                         valores);
        }
    }
    // The tables where the declaration has rows.
    QStringList TablasCon(const QString& codigo)
    {
        // Keeps the order of TablasCodDecl, so the result can be compared directly with that whole
        // list.
        QStringList tablas;
        for (const QString& tabla : CTesalDoc::TablasCodDecl())
            if (Filas(tabla, codigo) > 0)
                tablas << tabla;
        return tablas;
    }

    // The declaration's rows in the table, each as its columns but `fuera`
    // quote them, sorted.
    QStringList FilasSin(const QString& tabla, const QString& codigo, const QStringList& fuera)
    {
        // quote() turns a NULL into the text NULL, which keeps one null column from making the
        // whole joined row null. It also tells the number 1 from the text '1'.
        QStringList columnas;
        QSqlQuery q = db().Consultar(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabla});
        while (db().Siguiente(q))
            if (!fuera.contains(q.value(0).toString()))
                columnas << QStringLiteral("quote([%1])").arg(q.value(0).toString());
        QStringList filas;
        q = db().Consultar(QStringLiteral("SELECT %1 FROM [%2] WHERE CDDECLAR = ?")
                               .arg(columnas.join(QStringLiteral(" || '|' || ")), tabla),
                           {codigo});
        while (db().Siguiente(q))
            filas << q.value(0).toString();
        // The query sets no order, so sorting is what makes two lists comparable.
        filas.sort();
        return filas;
    }

    // Rises with each number or text FilaEnCadaTabla makes up and is not reset between calls, so
    // rows written for the same table differ and do not clash on such keys.
    int m_nValor = 0;
};

// Follows values by both ways into a document, the page's view and SetCasilla, through two saves
// and into a second document.
TEST_F(CicloVida, NuevaGuardadaYAbiertaDeNuevo)
{
    // 36 is 10 in base 36, and 10 is what the expected code shows before its last letter; the
    // decimal digits 36 do not appear in it.
    db().Execute(QStringLiteral("UPDATE PACONTADOR SET DEVALOR = 36 WHERE CDCONT = 1"));
    QString codigo;
    {
        CFormaPrueba doc;
        ASSERT_TRUE(doc.NuevosDatos("5", "3", "2024", ""));
        EXPECT_EQ(doc.GetCodDeclar(), QStringLiteral("650X10000010T"));
        EXPECT_TRUE(doc.EsNuevo());
        EXPECT_TRUE(doc.EsModoEdicion());
        EXPECT_EQ(doc.GetNumPaginas(), 2);
        EXPECT_FALSE(doc.EstaModificado());

        doc.MostrarPagina(0);
        // The values are put into the view's controls, not into the document, so the save has to
        // collect them from the page on display.
        doc.Vista(0)->m_controles = {{1, "uno"}, {2, ""}};
        doc.SetCasilla(11, 1, QStringLiteral("once"));
        // Adds a second page of type 1 as occurrence 1, hidden by the last argument. Its box 1
        // must stay apart from box 1 of the first page.
        ASSERT_TRUE(doc.AnadirPagina("1", 1, false));
        doc.SetCasilla(1, 2, QStringLiteral("uno bis"));
        EXPECT_TRUE(doc.EstaModificado());

        ASSERT_TRUE(doc.SalvarDatos());
        EXPECT_FALSE(doc.EsNuevo());
        EXPECT_FALSE(doc.EstaModificado());
        codigo = doc.GetCodDeclar();

        // The second save goes through the stamp the first one wrote.
        doc.SetCasilla(3, 0, QStringLiteral("tres"));
        ASSERT_TRUE(doc.SalvarDatos());
    }
    EXPECT_EQ(Valor("SELECT CDMODELO || CDESTADO FROM FUDECLAR WHERE CDDECLAR = ?", {codigo}), "650A10");
    // The comparison is made by the database and gives 1 when both dates are equal: a save writes
    // the same moment to both.
    EXPECT_EQ(Valor("SELECT FEGRABA = FETIMESTAMP FROM FUDECLAR WHERE CDDECLAR = ?", {codigo}), "1");
    // Each piece joins page number, type, occurrence and visibility: 0021001N is page 002, type 1,
    // occurrence 001, not visible.
    EXPECT_EQ(Valor("SELECT group_concat(CDNUMPAG || DETIPOPAG || CDCASREC || DEVISIBLE, ',') FROM "
                    "(SELECT * FROM FUESTRUDE WHERE CDDECLAR = ? ORDER BY CDNUMPAG)", {codigo}),
              "0001000S,0012000S,0021001N");
    // Box 2, shown empty and never given a value, has no row.
    EXPECT_EQ(Filas("FUDETADE", codigo), 4);

    // A box row whose box is not on the page type never reaches a page.
    db().Execute(QStringLiteral("INSERT INTO FUDETADE VALUES (?, '650A1', '099', '000', 'suelta')"), {codigo});

    // A new document, after the first has been destroyed, so what it shows can only come from the
    // tables.
    CFormaPrueba doc;
    ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
    EXPECT_FALSE(doc.EsNuevo());
    EXPECT_TRUE(doc.EsModoEdicion());
    EXPECT_FALSE(doc.EstaModificado());
    ASSERT_EQ(doc.GetNumPaginas(), 3);
    EXPECT_FALSE(doc.GetPagina(2).bVisible);
    EXPECT_EQ(*doc.GetPagina(0).pCasillas, (CMapaCasillas{{1, "uno"}, {3, "tres"}}));
    EXPECT_EQ(*doc.GetPagina(1).pCasillas, (CMapaCasillas{{11, "once"}}));
    // Box 1 has two rows that differ in their occurrence; each page must receive the one with its
    // own.
    EXPECT_EQ(*doc.GetPagina(2).pCasillas, (CMapaCasillas{{1, "uno bis"}}));
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join('\n').toStdString();
}

// Past page 999 the page numbers and occurrences take four digits: a
// declaration of more pages opens with each page where it was saved, its
// boxes with it, after a full save, a save of one value and a save after
// every later page moved down one.
TEST_F(CicloVida, MasDeMilPaginasSeAbrenEnSuOrden)
{
    // Pages 1000 to 1104 have numbers of four digits. Sorted as text, 1000 would come between 100
    // and 101, so a load that trusted text order would shuffle the pages.
    constexpr int kPaginas = 1105;
    // Makes a new document on each call, so each comparison reads the declaration again from the
    // database.
    const auto abierta = [&](const QString& codigo) {
        auto doc = std::make_unique<CFormaPrueba>();
        EXPECT_TRUE(doc->CargarDatos(codigo, true, false));
        return doc;
    };
    QStringList guardadas;
    // The first page of `doc` that is not what `guardadas` says, told; an
    // empty text when none.
    const auto diferencia = [&](CFormaPrueba& doc) {
        // Gives back only the first difference, because one shifted page would otherwise report
        // about a thousand failures.
        if (doc.GetNumPaginas() != guardadas.size())
            return QStringLiteral("%1 pages").arg(doc.GetNumPaginas()).toStdString();
        for (int n = 0; n < doc.GetNumPaginas(); ++n) {
            const CTesalDoc::stPagina pagina = doc.GetPagina(n);
            const QString leida = QStringLiteral("%1 %2 %3 %4")
                                      .arg(pagina.sTipoPag)
                                      .arg(pagina.nCasRec)
                                      .arg(pagina.bVisible ? QStringLiteral("S") : QStringLiteral("N"))
                                      .arg(doc.GetCasilla(pagina.sTipoPag == u"1" ? 1 : 10, n));
            if (leida != guardadas.at(n))
                return QStringLiteral("page %1: %2, saved as %3").arg(n).arg(leida, guardadas.at(n)).toStdString();
        }
        return std::string();
    };

    CFormaPrueba nueva;
    ASSERT_TRUE(nueva.NuevosDatos("5", "3", "2024", ""));
    for (int n = 0; n < kPaginas; ++n) {
        // A new declaration already has pages 0 and 1, one of each type; those only get their
        // visibility set, and the rest are added.
        if (n >= nueva.GetNumPaginas()) {
            // Types alternate and each pair shares an occurrence: page 1050 is type 1, occurrence
            // 525, hidden since 1050 is a multiple of 7; page 1051 is type 2, occurrence 525,
            // visible.
            ASSERT_TRUE(nueva.AnadirPagina(n % 2 ? QStringLiteral("2") : QStringLiteral("1"), n / 2, n % 7 != 0));
        } else {
            CTesalDoc::stPagina pagina = nueva.GetPagina(n);
            pagina.bVisible = n % 7 != 0;
            nueva.SetPagina(n, pagina);
        }
        nueva.SetCasilla(n % 2 ? 10 : 1, n, QStringLiteral("página %1").arg(n));
        guardadas << QStringLiteral("%1 %2 %3 página %4")
                         .arg(n % 2 ? QStringLiteral("2") : QStringLiteral("1"))
                         .arg(n / 2)
                         .arg(n % 7 ? QStringLiteral("S") : QStringLiteral("N"))
                         .arg(n);
    }
    ASSERT_TRUE(nueva.SalvarDatos());
    const QString codigo = nueva.GetCodDeclar();
    EXPECT_EQ(diferencia(*abierta(codigo)), "");

    {
        const auto doc = abierta(codigo);
        // Page 1051 is of type 2, whose value here is in box 10. Only this one value changes
        // before the save.
        doc->SetCasilla(10, 1051, QStringLiteral("cambiada"));
        ASSERT_TRUE(doc->SalvarDatos());
    }
    guardadas[1051] = QStringLiteral("2 525 S cambiada");
    EXPECT_EQ(diferencia(*abierta(codigo)), "");

    // A page taken out near the start moves every later one down.
    {
        const auto doc = abierta(codigo);
        doc->EliminarPagina(2);
        ASSERT_TRUE(doc->SalvarDatos());
    }
    // The remaining entries keep their type, occurrence and value; just their position moves, so
    // the page once numbered 1000 is now expected as 999, with a number one digit shorter.
    guardadas.removeAt(2);
    EXPECT_EQ(diferencia(*abierta(codigo)), "");
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join('\n').toStdString();
}

// Without its counter row no code can be made, so creation must answer false and leave the code
// empty.
TEST_F(CicloVida, ContadorQueFaltaNoDaCodigo)
{
    db().Execute(QStringLiteral("DELETE FROM PACONTADOR"));
    CFormaPrueba doc;
    EXPECT_FALSE(doc.NuevosDatos("1", "1", "2024", ""));
    EXPECT_TRUE(doc.GetCodDeclar().isEmpty());
}

// The stored state '1' overrides the edit mode asked for in CargarDatos. The save still answers
// true, so a caller is not told of an error, but neither the box nor the stamp changes.
TEST_F(CicloVida, GeneradaSeAbreSoloLecturaYSuGuardadoNoEscribe)
{
    const QString codigo = DeclaracionGuardada();
    db().Execute(QStringLiteral("UPDATE FUDECLAR SET CDESTADO = '1' WHERE CDDECLAR = ?"), {codigo});
    const QString sello = Valor("SELECT FETIMESTAMP FROM FUDECLAR WHERE CDDECLAR = ?", {codigo});

    CFormaPrueba doc;
    ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
    EXPECT_FALSE(doc.EsModoEdicion());
    EXPECT_EQ(doc.GetEstado(), QStringLiteral("1"));
    EXPECT_FALSE(doc.PosibleCrearAnexo());

    doc.SetCasilla(1, 0, QStringLiteral("cambiado"));
    EXPECT_TRUE(doc.SalvarDatos());
    EXPECT_EQ(Valor("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ?", {codigo}), "uno");
    EXPECT_EQ(Valor("SELECT FETIMESTAMP FROM FUDECLAR WHERE CDDECLAR = ?", {codigo}), sello);
}

// Only the header is deleted; its page and box rows are still there. The header alone decides
// whether the declaration exists.
TEST_F(CicloVida, CabeceraQueFaltaEsBajaDeOtroUsuario)
{
    const QString codigo = DeclaracionGuardada();
    db().Execute(QStringLiteral("DELETE FROM FUDECLAR WHERE CDDECLAR = ?"), {codigo});
    CFormaPrueba doc;
    EXPECT_FALSE(doc.CargarDatos(codigo, true, false));
    EXPECT_EQ(Mensajes(), QStringList{CargarTexto(IDS_DECLARACION_DADA_DE_BAJA)});
}

TEST_F(CicloVida, CopiaEsNuevaConSusParticipantes)
{
    const QString origen = DeclaracionGuardada();
    // The source is no longer editable, which makes visible that the copy starts again in state
    // '0' and in edit mode.
    db().Execute(QStringLiteral("UPDATE FUDECLAR SET CDESTADO = '1' WHERE CDDECLAR = ?"), {origen});
    Participante(origen, "000000101", "GARCIA#LOPEZ#JUAN");
    Participante(origen, "000000102", "PEREZ#RUIZ#ANA");

    CFormaPrueba doc;
    ASSERT_TRUE(doc.CargarDatos(origen, true, true));
    const QString copia = doc.GetCodDeclar();
    EXPECT_NE(copia, origen);
    EXPECT_TRUE(doc.EsNuevo());
    EXPECT_TRUE(doc.EsModoEdicion());
    EXPECT_EQ(doc.GetEstado(), QStringLiteral("0"));
    // Nothing has been edited, but the copy's pages and boxes exist only in the document, so it
    // counts as modified until saved.
    EXPECT_TRUE(doc.EstaModificado());
    EXPECT_EQ(doc.GetCasilla(1, 0), QStringLiteral("uno"));
    // Participants are copied into their table during the load, before any save, under the new
    // code; the box row appears only after SalvarDatos, as the last check shows.
    EXPECT_EQ(Filas("PAINTERVIN", copia), 2);
    EXPECT_EQ(Filas("PAINTERVIN", origen), 2);

    ASSERT_TRUE(doc.SalvarDatos());
    EXPECT_EQ(Valor("SELECT CDESTADO FROM FUDECLAR WHERE CDDECLAR = ?", {copia}), "0");
    EXPECT_EQ(Filas("FUDETADE", copia), 1);
}

// A copy holds every row of every table the declaration holds rows in,
// every value as it is but the code: order numbers with gaps, and the
// numbers and texts by which rows point to others, stay, so each copy points
// to the copy of its row. A participant or an establishment, whose code is
// unique over the table, takes the next free one and no time stamp. Pages
// and boxes wait for the copy's save; a batch the source went in does not
// hold the copy. The source is left as it was.
TEST_F(CicloVida, UnaCopiaLlevaCadaFilaConElCodigoNuevo)
{
    // Every table whose rows a declaration holds under its code is copied,
    // or is written by the copy's save, or is the batches'.
    const QStringList aGuardadas{"FUDECLAR", "FUESTRUDE", "FUDETADE"};
    // Rows of this table tie a declaration to a batch. They are written for the source below and
    // must not appear under the copy's code.
    const QString kLotes = QStringLiteral("FUDECREM");
    QStringList aSinCopia;
    // Goes through the schema, so a table with a CDDECLAR column that none of the three lists
    // covers is reported here by name.
    for (const QString& tabla : CDaoDatabase::TablasEsquema())
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = 'CDDECLAR'"), {tabla}) == u"1"
            && !CCopiaDeclaracion::Tablas().contains(tabla) && !aGuardadas.contains(tabla) && tabla != kLotes)
            aSinCopia << tabla;
    EXPECT_EQ(aSinCopia, QStringList());

    const QString origen = DeclaracionGuardada();
    // Two rows in each table, with all columns filled, so that a column left out of the copy or a
    // second row dropped would show.
    for (int n = 0; n < 2; ++n)
        FilaEnCadaTabla(origen, CCopiaDeclaracion::Tablas() + QStringList{kLotes}, true);
    // This participant belongs to no declaration, yet the copies are expected to get 000000778 and
    // 000000779: the next free code is sought over the whole table.
    db().Execute(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, DENOMBRE) VALUES ('000000777', 'LIBRO')"));
    const QStringList guardadas = bd.FilasDeclaracion(origen);

    CFormaPrueba doc;
    ASSERT_TRUE(doc.CargarDatos(origen, true, true));
    const QString copia = doc.GetCodDeclar();
    ASSERT_NE(copia, origen);
    // The columns in which a copied row may differ from its source; all others are compared value
    // by value.
    const QStringList aPropias{"CDDECLAR", "CDINTERVIN", "CDESTABL", "FETIMESTAMP"};
    for (const QString& tabla : CCopiaDeclaracion::Tablas()) {
        EXPECT_EQ(FilasSin(tabla, copia, aPropias), FilasSin(tabla, origen, aPropias)) << qPrintable(tabla);
        EXPECT_EQ(Filas(tabla, copia), 2) << qPrintable(tabla);
    }
    // quote() makes the empty stamp readable as NULL; joining a plain null would make the whole
    // text null, and group_concat would skip it.
    EXPECT_EQ(Valor("SELECT group_concat(CDINTERVIN || '/' || quote(FETIMESTAMP)) FROM (SELECT * FROM PAINTERVIN "
                    "WHERE CDDECLAR = ? ORDER BY CDINTERVIN)",
                    {copia}),
              "000000778/NULL,000000779/NULL");
    // Counts the copy's establishments whose code is not one of the source's and that have no
    // stamp; both rows must qualify.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM FUESTABLECIMIENTOS WHERE CDDECLAR = ? AND FETIMESTAMP IS NULL AND CDESTABL "
                    "NOT IN (SELECT CDESTABL FROM FUESTABLECIMIENTOS WHERE CDDECLAR = ?)",
                    {copia, origen}),
              "2");
    for (const QString& tabla : aGuardadas + QStringList{kLotes})
        EXPECT_EQ(Filas(tabla, copia), 0) << qPrintable(tabla);
    // Compared with the list taken before the copy, so a row of the source that was changed or
    // moved would show.
    EXPECT_EQ(bd.FilasDeclaracion(origen), guardadas);
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
}

TEST_F(CicloVida, CopiaQueFallaNoDejaNada)
{
    const QString origen = DeclaracionGuardada();
    Participante(origen, "000000101", "GARCIA#LOPEZ#JUAN");
    // The document keeps the source, read-only and unchanged.
    const auto copiaFallida = [&](CFormaPrueba& doc) {
        // Run for both failures, one before a new code exists and one halfway through the rows,
        // because the document must end in the same state in both.
        EXPECT_FALSE(doc.CargarDatos(origen, true, true));
        EXPECT_EQ(doc.GetCodDeclar(), origen);
        EXPECT_FALSE(doc.EsNuevo());
        EXPECT_FALSE(doc.EstaModificado());
        EXPECT_FALSE(doc.EsModoEdicion());
    };

    // No counter: no new code.
    db().Execute(QStringLiteral("DELETE FROM PACONTADOR"));
    {
        CFormaPrueba doc;
        copiaFallida(doc);
    }
    // With the counter back, a new code can be made again, so the next failure comes from the
    // participant and not from the code.
    db().Execute(QStringLiteral("INSERT INTO PACONTADOR VALUES (1, 500, 'x')"));

    // The second participant cannot be copied: the copy is undone.
    Participante(origen, "000000102", QString(300, u'x').left(255));
    // Only rows under a code other than the source's are refused, and only names starting with
    // xxx, so the first participant is copied before the second fails. A trigger cannot hold bound
    // values, so the source's code is written into its text.
    db().Execute(QStringLiteral("CREATE TRIGGER sin_copia BEFORE INSERT ON PAINTERVIN "
                                "WHEN NEW.CDDECLAR <> ? AND NEW.DENOMBRE LIKE 'xxx%' "
                                "BEGIN SELECT RAISE(ABORT, 'copia rechazada'); END").replace("?", "'" + origen + "'"));
    // Counted over the whole table, because the code the failed copy used is not known here; a row
    // left under any code would change the total.
    const int antes = Valor("SELECT COUNT(*) FROM PAINTERVIN").toInt();
    {
        CFormaPrueba doc;
        copiaFallida(doc);
        // The document has gone back to the source, so cancelling must not remove or double the
        // source's participants.
        doc.CancelarCambios();
    }
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM PAINTERVIN").toInt(), antes);
    EXPECT_EQ(Filas("PAINTERVIN", origen), 2);
    EXPECT_FALSE(app.m_mensajes.isEmpty());
}

// Between load and cancel the only loaded participant is replaced by two others. The cancel must
// take out both and bring back the first under its old number, from what the load remembered.
TEST_F(CicloVida, CancelarDevuelveLosParticipantesDeLaUltimaCarga)
{
    const QString codigo = DeclaracionGuardada();
    Participante(codigo, "000000101", "GARCIA#LOPEZ#JUAN");
    CFormaPrueba doc;
    ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
    db().Execute(QStringLiteral("DELETE FROM PAINTERVIN WHERE CDDECLAR = ?"), {codigo});
    Participante(codigo, "000000201", "NUEVO#NUEVO#NUEVO");
    Participante(codigo, "000000202", "OTRO#OTRO#OTRO");
    doc.CancelarCambios();
    EXPECT_EQ(Valor("SELECT group_concat(CDINTERVIN) FROM PAINTERVIN WHERE CDDECLAR = ?", {codigo}), "000000101");
}

TEST_F(CicloVida, MismaCasillaDeDosPaginasIgualesSeGuardaUnaVez)
{
    CFormaPrueba doc;
    ASSERT_TRUE(doc.NuevosDatos("1", "1", "2024", ""));
    // Same type and occurrence as page 0, so a box on both pages would need the same row: box 001,
    // occurrence 000.
    ASSERT_TRUE(doc.AnadirPagina("1", 0));
    doc.SetCasilla(1, 0, QStringLiteral("primera"));
    doc.SetCasilla(1, 2, QStringLiteral("segunda"));
    doc.SetCasilla(2, 2, QStringLiteral("dos"));
    ASSERT_TRUE(doc.SalvarDatos());
    // For the shared box the value of the earlier page is kept; box 2 has a value only on the
    // later page and is stored from there.
    EXPECT_EQ(Valor("SELECT group_concat(CDCASILLA || '=' || DEVALOR) FROM FUDETADE WHERE CDDECLAR = ?",
                    {doc.GetCodDeclar()}),
              "001=primera,002=dos");
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(CicloVida, CasillaDeDosTiposDePaginaSeCargaEnAmbos)
{
    // Places box 20 on both page types. Pages 0 and 1 have different types but the same
    // occurrence, 000, so they share one row for it.
    db().Execute(QStringLiteral("INSERT INTO PADEMOTIPA VALUES ('650A1', '020', '1'), ('650A1', '020', '2')"));
    CFormaPrueba doc;
    ASSERT_TRUE(doc.NuevosDatos("1", "1", "2024", ""));
    ASSERT_TRUE(doc.AnadirPagina("2", 1));
    doc.SetCasilla(20, 0, QStringLiteral("de las dos"));
    doc.SetCasilla(20, 1, QStringLiteral("de las dos"));
    doc.SetCasilla(20, 2, QStringLiteral("segunda copia"));
    ASSERT_TRUE(doc.SalvarDatos());
    // Three values were set but two rows are expected: pages 0 and 1 share occurrence 000, and
    // page 2 has 001.
    EXPECT_EQ(Valor("SELECT group_concat(CDCASREC || '=' || DEVALOR) FROM FUDETADE WHERE CDDECLAR = ? AND "
                    "CDCASILLA = '020' ORDER BY CDCASREC",
                    {doc.GetCodDeclar()}),
              "000=de las dos,001=segunda copia");

    CFormaPrueba otro;
    ASSERT_TRUE(otro.CargarDatos(doc.GetCodDeclar(), true, false));
    // One stored row fills the box on both pages of its occurrence; page 2 reads the other row.
    EXPECT_EQ(otro.GetCasilla(20, 0), QStringLiteral("de las dos"));
    EXPECT_EQ(otro.GetCasilla(20, 1), QStringLiteral("de las dos"));
    EXPECT_EQ(otro.GetCasilla(20, 2), QStringLiteral("segunda copia"));
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(CicloVida, UnaFilaDeCasillaRechazadaHaceFallarElGuardado)
{
    const QString codigo = DeclaracionGuardada();
    // A rule of the database refuses one box value: nothing of the save may
    // stand, and the user is told.
    db().Execute(QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON FUDETADE WHEN NEW.CDCASILLA = '002' "
                                "BEGIN SELECT RAISE(ABORT, 'valor no admitido'); END"));
    CFormaPrueba doc;
    ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
    doc.MostrarPagina(0);
    // This value is acceptable on its own; finding 'uno' still stored at the end shows that the
    // refusal of box 2 undid box 1 too.
    doc.SetCasilla(1, 0, QStringLiteral("nuevo"));
    doc.SetCasilla(2, 0, QStringLiteral("rechazado"));
    EXPECT_FALSE(doc.SalvarDatos());
    ASSERT_EQ(Mensajes().size(), 1);
    // The database's own text must reach the user, as it says which rule refused the value.
    EXPECT_TRUE(Mensajes().first().contains(QStringLiteral("valor no admitido")));
    EXPECT_TRUE(doc.EstaModificado());
    EXPECT_EQ(Valor("SELECT group_concat(CDCASILLA || '=' || DEVALOR) FROM FUDETADE WHERE CDDECLAR = ?", {codigo}),
              "001=uno");
}

TEST_F(CicloVida, UnaCargaIncompletaQuedaDeSoloLectura)
{
    const QString codigo = DeclaracionGuardada();
    // Renaming the column makes reading the boxes fail, while header and pages can still be read.
    db().Execute(QStringLiteral("ALTER TABLE FUDETADE RENAME COLUMN DEVALOR TO OTRO"));
    CFormaPrueba doc;
    EXPECT_FALSE(doc.CargarDatos(codigo, true, false));
    EXPECT_FALSE(doc.EsModoEdicion());
    // One message: what failed, then that the declaration was not opened.
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_TRUE(Mensajes().at(0).endsWith(QStringLiteral("\n\n") + CargarTexto(IDS_CARGA_RECHAZADA)))
        << Mensajes().at(0).toStdString();
    db().Execute(QStringLiteral("ALTER TABLE FUDETADE RENAME COLUMN OTRO TO DEVALOR"));

    // Saved now, it would have replaced the box rows by none.
    doc.MostrarPagina(0);
    doc.SetCasilla(2, 0, QStringLiteral("parcial"));
    // The column is back and writing would work; it is the read-only mode left by the failed load
    // that keeps the stored box rows. The save answers true all the same.
    EXPECT_TRUE(doc.SalvarDatos());
    EXPECT_EQ(Valor("SELECT group_concat(CDCASILLA || '=' || DEVALOR) FROM FUDETADE WHERE CDDECLAR = ?", {codigo}),
              "001=uno");

    // A header that is gone leaves no edit mode behind either.
    CFormaPrueba otro;
    ASSERT_TRUE(otro.CargarDatos(codigo, true, false));
    // Edit mode is first established by a good load, so the failed second load on the same
    // document has something to withdraw.
    ASSERT_TRUE(otro.EsModoEdicion());
    db().Execute(QStringLiteral("DELETE FROM FUDECLAR WHERE CDDECLAR = ?"), {codigo});
    EXPECT_FALSE(otro.CargarDatos(codigo, true, false));
    EXPECT_FALSE(otro.EsModoEdicion());
}

// A page, box or occurrence number is one the save writes only up to what
// an int holds: a larger one is not read as another number (0, where the
// first page's boxes are), but not read at all, and the declaration opens
// read-only, saying so once, with every row as stored.
TEST_F(CicloVida, UnNumeroMayorQueUnEnteroNoSeLeeComoOtro)
{
    // 2147483647 is the largest 32-bit int and 2147483648 the first that does not fit; the twenty
    // nines do not fit 64 bits either. 0001 would fit, but a save writes that number as 001.
    const struct
    {
        const char* szNumero;
        bool bGuardado;
    } numeros[] = {{"000", true},         {"2147483647", true},  {"2147483648", false},
                   {"10000000000", false}, {"0001", false},       {"99999999999999999999", false}};
    for (const auto& n : numeros)
        EXPECT_EQ(CTesalDoc::EsNumeroGuardado(QLatin1String(n.szNumero)), n.bGuardado) << n.szNumero;
    EXPECT_EQ(CTesalDoc::NumeroGuardado(QStringLiteral("2147483647")), 2147483647);

    // Each case adds one row with a number too large in a single column; the message must name
    // that column.
    const struct
    {
        const char* szCaso;
        const char* szFila;
        const char* szColumna;
    } casos[] = {
        {"box of that occurrence",
         "INSERT INTO FUDETADE VALUES (?, '650A1', '001', '10000000000', 'OTRO')", "CDCASREC"},
        {"box of that number",
         "INSERT INTO FUDETADE VALUES (?, '650A1', '10000000001', '000', 'OTRO')", "CDCASILLA"},
        {"page of that number", "INSERT INTO FUESTRUDE VALUES (?, '10000000000', '1', '001', 'S')", "CDNUMPAG"},
        {"page of that occurrence", "INSERT INTO FUESTRUDE VALUES (?, '002', '1', '10000000000', 'S')", "CDCASREC"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.szCaso);
        // A new declaration for each case, so that the damaged row of one cannot affect the next.
        const QString codigo = DeclaracionGuardada();
        db().Execute(QLatin1String(c.szFila), {codigo});
        const QStringList filas = bd.FilasDeclaracion(codigo);
        app.m_mensajes.clear();
        CFormaPrueba doc;
        // Unlike a load whose query fails, this one answers true: the readable part is shown, but
        // read-only.
        EXPECT_TRUE(doc.CargarDatos(codigo, true, false));
        EXPECT_FALSE(doc.EsModoEdicion());
        EXPECT_EQ(doc.GetNumPaginas(), 2);
        // The added rows say 'OTRO', so 'uno' here proves that none of them landed on the first
        // page.
        EXPECT_EQ(doc.GetCasilla(1, 0), QStringLiteral("uno"));
        ASSERT_EQ(Mensajes().size(), 1);
        EXPECT_TRUE(Mensajes().at(0).contains(QLatin1String(c.szColumna))) << Mensajes().at(0).toStdString();
        EXPECT_TRUE(Mensajes().at(0).endsWith(CargarTexto(IDS_CARGA_INCOMPLETA))) << Mensajes().at(0).toStdString();
        doc.MostrarPagina(0);
        EXPECT_TRUE(doc.SalvarDatos());
        // The row that could not be read is in this comparison too: a real save would have
        // rewritten the rows without it.
        EXPECT_EQ(bd.FilasDeclaracion(codigo), filas);
    }
}

TEST_F(CicloVida, FalloEnLasCasillasDeshaceCabeceraYPaginas)
{
    const QString codigo = DeclaracionGuardada();
    // Save date, stamp and state in one text, so one comparison shows whether any of the three
    // moved.
    const QString cabecera = Valor("SELECT FEGRABA || FETIMESTAMP || CDESTADO FROM FUDECLAR WHERE CDDECLAR = ?",
                                   {codigo});
    CFormaPrueba doc;
    ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
    doc.MostrarPagina(0);
    ASSERT_TRUE(doc.AnadirPagina("2", 4));
    doc.SetCasilla(2, 0, QStringLiteral("nuevo"));
    // The database refuses this one box row.
    db().Execute(QStringLiteral("CREATE TRIGGER rehusar BEFORE INSERT ON FUDETADE WHEN NEW.DEVALOR = 'rehusado' "
                                "BEGIN SELECT RAISE(ABORT, 'rehusado'); END"));
    // The refused value is on the page just added, so the page rows and the other boxes of this
    // save have to be undone with it.
    doc.SetCasilla(10, 2, QStringLiteral("rehusado"));
    EXPECT_FALSE(doc.SalvarDatos());
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(doc.EstaModificado());

    EXPECT_EQ(Valor("SELECT FEGRABA || FETIMESTAMP || CDESTADO FROM FUDECLAR WHERE CDDECLAR = ?", {codigo}),
              cabecera);
    EXPECT_EQ(Filas("FUESTRUDE", codigo), 2);
    EXPECT_EQ(Filas("FUDETADE", codigo), 1);

    // Mended, the same document saves.
    doc.SetCasilla(10, 2, QStringLiteral("9"));
    EXPECT_TRUE(doc.SalvarDatos());
    EXPECT_EQ(Filas("FUESTRUDE", codigo), 3);
    // Box 1 as stored before, box 2 and the mended box 10.
    EXPECT_EQ(Filas("FUDETADE", codigo), 3);
}

// Closed without saving, a new declaration leaves nothing under its code in
// any table, whatever the dialogs wrote there; a stored declaration and the
// participants book keep theirs. The rows go all together or not at all.
TEST_F(CicloVida, UnaNuevaQueSeDescartaNoDejaFilas)
{
    const QString guardada = DeclaracionGuardada();
    FilaEnCadaTabla(guardada);
    db().Execute(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, DENOMBRE) VALUES ('000000777', 'LIBRO')"));
    const QStringList todas = CTesalDoc::TablasCodDecl();
    // Makes sure each table really holds a row; an empty one would pass the later checks without
    // proving anything.
    ASSERT_EQ(TablasCon(guardada), todas);

    // The refused delete comes first; its trigger is dropped before the second round, which runs
    // with a new declaration.
    for (const bool bFalla : {true, false}) {
        SCOPED_TRACE(bFalla ? "a table refuses the delete" : "every table deletes");
        CFormaPrueba doc;
        ASSERT_TRUE(doc.NuevosDatos("1", "1", "2024", ""));
        doc.MostrarPagina(0);
        doc.SetCasilla(1, 0, QStringLiteral("sin guardar"));
        // Stands in for what dialogs write under the new code before the declaration itself is
        // ever saved.
        FilaEnCadaTabla(doc.GetCodDeclar());
        ASSERT_EQ(TablasCon(doc.GetCodDeclar()), todas);
        app.m_mensajes.clear();
        if (bFalla)
            db().Execute(QStringLiteral("CREATE TRIGGER sin_borrado BEFORE DELETE ON FUBIEVAE "
                                        "BEGIN SELECT RAISE(ABORT, 'borrado rechazado'); END"));
        doc.CancelarCambios();
        if (bFalla) {
            // One table refused, and still all of them hold their rows: the deletes made before
            // the refusal were rolled back.
            EXPECT_EQ(TablasCon(doc.GetCodDeclar()), todas);
            ASSERT_EQ(Mensajes().size(), 1);
            EXPECT_TRUE(Mensajes().first().contains(QStringLiteral("borrado rechazado")));
            db().Execute(QStringLiteral("DROP TRIGGER sin_borrado"));
        } else {
            EXPECT_EQ(TablasCon(doc.GetCodDeclar()), QStringList());
            EXPECT_TRUE(Mensajes().isEmpty());
        }
    }
    EXPECT_EQ(TablasCon(guardada), todas);
    // The participant without a declaration survives both rounds, so the delete goes by the
    // discarded code only.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM PAINTERVIN WHERE CDDECLAR IS NULL"), "1");
}

} // namespace
