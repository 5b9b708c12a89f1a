// A save writes only the rows that changed; what it leaves stored must be
// exactly what rewriting every row would have left.
#include "formaprueba.h"

#include <QRandomGenerator>
#include <QSqlQuery>

namespace {

class CFormaGuardada : public CFormaPrueba
{
public:
    using CFormaPrueba::CFormaPrueba;
    using CTesalDoc::CopiarCasilla;
    using CTesalDoc::ReescribirTodo;

    // Runs `reconstruir` as a rebuild of pages.
    void Reconstruir(const std::function<void()>& reconstruir)
    {
        const CReconstruccionPaginas reconstruccion(*this);
        reconstruir();
    }
};

// The declaration's page and box rows, one text a row, in key order.
QStringList FilasGuardadas(CDaoDatabase& db, const QString& codigo)
{
    QStringList filas;
    QSqlQuery paginas = db.Consultar(QStringLiteral("SELECT CDNUMPAG, DETIPOPAG, CDCASREC, DEVISIBLE FROM FUESTRUDE "
                                                    "WHERE CDDECLAR = ? ORDER BY CDNUMPAG"),
                                     {codigo});
    while (paginas.next())
        filas << QStringLiteral("página %1 %2 %3 %4")
                     .arg(paginas.value(0).toString(), paginas.value(1).toString(), paginas.value(2).toString(),
                          paginas.value(3).toString());
    QSqlQuery casillas = db.Consultar(QStringLiteral("SELECT CDMODELO, CDCASILLA, CDCASREC, DEVALOR FROM FUDETADE "
                                                     "WHERE CDDECLAR = ? ORDER BY CDMODELO, CDCASILLA, CDCASREC"),
                                      {codigo});
    while (casillas.next())
        filas << QStringLiteral("casilla %1 %2 %3 [%4]")
                     .arg(casillas.value(0).toString(), casillas.value(1).toString(), casillas.value(2).toString(),
                          casillas.value(3).toString());
    return filas;
}

struct Salvado : EntornoDoc
{
    // Rows written by the next save of `doc`, the stamp check and the header
    // included.
    qint64 FilasEscritasAlSalvar(CTesalDoc& doc)
    {
        const qint64 antes = db().GetFilasEscritas();
        EXPECT_TRUE(doc.SalvarDatos());
        return db().GetFilasEscritas() - antes;
    }
};

// The stamp check, which writes the header too, is one row of every save of
// a stored declaration; the pages and boxes add only what changed.
TEST_F(Salvado, EscribeSoloLoQueCambio)
{
    const QString codigo = DeclaracionGuardada();
    CFormaGuardada doc;
    ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
    doc.SetCasilla(2, 0, QStringLiteral("dos"));
    doc.SetCasilla(11, 1, QStringLiteral("once"));
    ASSERT_TRUE(doc.SalvarDatos());
    const QStringList guardadas = FilasGuardadas(db(), codigo);

    // The last page removed and made again by a rebuild, with its values
    // but those of `cambios`.
    const auto rehacerUltima = [&doc](const QMap<int, QString>& cambios) {
        doc.Reconstruir([&] {
            const int n = doc.GetNumPaginas() - 1;
            const CTesalDoc::stPagina antes = doc.GetPagina(n);
            QMap<int, QString> valores;
            for (auto it = antes.pCasillas->cbegin(); it != antes.pCasillas->cend(); ++it)
                valores.insert(it.key(), *it);
            valores.insert(cambios);
            doc.EliminarPagina(n);
            ASSERT_TRUE(doc.CrearPagina(n, CTesalDoc::stPagina(n, antes.sTipoPag, antes.nCasRec, antes.bVisible)));
            for (auto it = valores.cbegin(); it != valores.cend(); ++it)
                doc.SetCasilla(it.key(), n, *it);
        });
    };
    const struct
    {
        const char* nombre;
        std::function<void()> cambio;
        qint64 filas;
    } casos[] = {
        {"nothing changed", [] {}, 1},
        {"a value written again as it was", [&] { doc.SetCasilla(1, 0, QStringLiteral("uno")); }, 1},
        {"one value", [&] { doc.SetCasilla(1, 0, QStringLiteral("otro")); }, 2},
        {"an empty value over a box without one", [&] { doc.SetCasilla(3, 0, QString()); }, 1},
        {"one new box", [&] { doc.SetCasilla(3, 0, QStringLiteral("tres")); }, 2},
        {"that box emptied", [&] { doc.SetCasilla(3, 0, QString()); }, 2},
        {"and emptied again", [&] { doc.SetCasilla(3, 0, QStringLiteral("")); }, 1},
        {"one value copied to another page",
         [&] {
             CTesalDoc::stPagina destino = doc.GetPagina(1);
             doc.CopiarCasilla(doc.GetPagina(0), destino, 1, 12);
         },
         2},
        {"the last page made again as it was", [&] { rehacerUltima({}); }, 1},
        {"made again with one value changed", [&] { rehacerUltima({{12, QStringLiteral("doce")}}); }, 2},
        {"a page added: the page rows deleted and written again", [&] { ASSERT_TRUE(doc.AnadirPagina("2", 1)); },
         1 + 2 + 3},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        caso.cambio();
        EXPECT_EQ(FilasEscritasAlSalvar(doc), caso.filas);
    }
    EXPECT_NE(FilasGuardadas(db(), codigo), guardadas);
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join('\n').toStdString();
}

// A save inside a caller's transaction is stored only once that commits:
// the next save compares every box row with what is stored, and writes the
// boxes that differ rather than every one anew.
TEST_F(Salvado, TrasUnSalvadoDentroDeOtraTransaccionComparaLasCasillas)
{
    const QString codigo = DeclaracionGuardada();
    CFormaGuardada doc;
    ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
    db().BeginTrans();
    doc.SetCasilla(1, 0, QStringLiteral("dentro"));
    ASSERT_TRUE(doc.SalvarDatos());
    db().CommitTrans();

    doc.SetCasilla(2, 0, QStringLiteral("fuera"));
    // The header, the two page rows deleted and written again, one box.
    EXPECT_EQ(FilasEscritasAlSalvar(doc), 1 + 2 + 2 + 1);
    const QStringList guardadas = FilasGuardadas(db(), codigo);
    EXPECT_TRUE(guardadas.contains(u"casilla 650A1 001 000 [dentro]"_qs)) << guardadas.join('\n').toStdString();
    doc.ReescribirTodo();
    ASSERT_TRUE(doc.SalvarDatos());
    EXPECT_EQ(FilasGuardadas(db(), codigo), guardadas);
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join('\n').toStdString();
}

// Rows the document does not hold as it would write them go at the first
// save, as a full rewrite drops them: a box the page type does not place,
// and a box number spelt otherwise.
TEST_F(Salvado, FilasQueNingunaPaginaTieneSeBorran)
{
    const QString codigo = DeclaracionGuardada();
    db().Execute(QStringLiteral("INSERT INTO FUDETADE VALUES (?, '650A1', '099', '000', 'suelta'), "
                                "(?, '650A1', '002', '007', 'sin página')"),
                 {codigo, codigo});
    for (const char* ajena : {"", "2"}) {
        SCOPED_TRACE(ajena);
        if (*ajena)
            db().Execute(QStringLiteral("INSERT INTO FUDETADE VALUES (?, '650A1', ?, '000', 'ajena')"),
                         {codigo, QString::fromLatin1(ajena)});
        CFormaGuardada doc;
        ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
        doc.SetCasilla(1, 0, QStringLiteral("uno"));
        ASSERT_TRUE(doc.SalvarDatos());
        EXPECT_EQ(FilasGuardadas(db(), codigo),
                  (QStringList{"página 000 1 000 S", "página 001 2 000 S", "casilla 650A1 001 000 [uno]"}));
    }
}

// A save that compares every row reads them from the database; a row spelt
// otherwise that appeared there since the load makes it rewrite them all.
TEST_F(Salvado, FilaAjenaTrasLaCargaSeReescribeTodo)
{
    const QString codigo = DeclaracionGuardada();
    CFormaGuardada doc;
    ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
    db().Execute(QStringLiteral("INSERT INTO FUDETADE VALUES (?, '650A1', '1', '000', 'ajena')"), {codigo});
    ASSERT_TRUE(doc.AnadirPagina("2", 1));
    ASSERT_TRUE(doc.SalvarDatos());
    const QStringList guardadas = FilasGuardadas(db(), codigo);
    EXPECT_FALSE(guardadas.join('\n').contains(QStringLiteral("ajena")));
    doc.ReescribirTodo();
    ASSERT_TRUE(doc.SalvarDatos());
    EXPECT_EQ(FilasGuardadas(db(), codigo), guardadas);
}

// A rebuild that brings a page of an occurrence before another of it, or
// takes one past a page kept between them, changes which of them gives a
// box's row, though every page made holds what the one it replaced held:
// the save stores what rewriting every row stores.
TEST_F(Salvado, UnaReconstruccionQueReordenaUnaOcurrenciaGuardaComoReescribirloTodo)
{
    // A page of type "1" appended, holding `valor` in box 2.
    const auto anadir = [](CFormaGuardada& doc, int nCasRec, const char* valor, int n = -1) {
        n = n < 0 ? doc.GetNumPaginas() : n;
        ASSERT_TRUE(doc.CrearPagina(n, CTesalDoc::stPagina(n, QStringLiteral("1"), nCasRec, true)));
        doc.SetCasilla(2, n, QString::fromLatin1(valor));
    };
    const struct
    {
        const char* nombre;
        std::function<void(CFormaGuardada&)> paginas;
        std::function<void(CFormaGuardada&)> reconstruir;
        const char* valor; // what box 2 of occurrence 0 stores then
    } casos[] = {
        {"the last page made again before another of its occurrence",
         [&](CFormaGuardada& doc) {
             anadir(doc, 0, "b");
             anadir(doc, 0, "z");
         },
         [&](CFormaGuardada& doc) {
             doc.EliminarPagina(3);
             anadir(doc, 0, "z", 2);
         },
         "z"},
        {"two pages made again in each other's places, past a page kept",
         [&](CFormaGuardada& doc) {
             anadir(doc, 0, "x");
             anadir(doc, 0, "p");
             anadir(doc, 1, "y");
         },
         [&](CFormaGuardada& doc) {
             doc.EliminarPagina(4);
             doc.EliminarPagina(2);
             anadir(doc, 1, "y", 2);
             anadir(doc, 0, "x");
         },
         "p"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString codigo = DeclaracionGuardada();
        CFormaGuardada doc;
        ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
        caso.paginas(doc);
        ASSERT_TRUE(doc.SalvarDatos());
        doc.Reconstruir([&] { caso.reconstruir(doc); });
        ASSERT_TRUE(doc.SalvarDatos());
        const QStringList guardadas = FilasGuardadas(db(), codigo);
        EXPECT_TRUE(guardadas.contains(QStringLiteral("casilla 650A1 002 000 [%1]").arg(caso.valor)))
            << guardadas.join('\n').toStdString();
        doc.ReescribirTodo();
        ASSERT_TRUE(doc.SalvarDatos());
        EXPECT_EQ(FilasGuardadas(db(), codigo), guardadas);
    }
}

// Two documents take the same long random run of edits, saves, reloads,
// page insertions and removals and rebuilds of pages, each on a database of
// its own: one saves
// what changed, the other rewrites every row at each save. After every save
// both databases hold the same rows.
TEST(SalvadoAleatorio, IgualQueReescribirloTodo)
{
    CBaseDatosPrueba bases[2];
    CAppGrabadora app;
    for (CBaseDatosPrueba& bd : bases) {
        bd.db().Execute(QStringLiteral("INSERT INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES ('Origen', 'X')"));
        // The shipped box page types of form 650 give way to these. Box 20
        // lies on both page types; box 99 on neither.
        bd.db().Execute(QStringLiteral("DELETE FROM PADEMOTIPA WHERE CDMODELO = '650A1'"));
        for (const auto& [casilla, tipo] : {std::pair{"001", "1"}, {"002", "1"}, {"003", "1"}, {"010", "2"},
                                            {"011", "2"}, {"020", "1"}, {"020", "2"}})
            bd.db().Execute(QStringLiteral("INSERT INTO PADEMOTIPA VALUES ('650A1', ?, ?)"),
                            {QString::fromLatin1(casilla), QString::fromLatin1(tipo)});
    }
    std::unique_ptr<CFormaGuardada> docs[2];
    for (int i = 0; i < 2; ++i) {
        docs[i] = std::make_unique<CFormaGuardada>(&bases[i].db());
        app.m_pDB = &bases[i].db();
        ASSERT_TRUE(docs[i]->NuevosDatos("1", "1", "2024", ""));
    }
    ASSERT_EQ(docs[0]->GetCodDeclar(), docs[1]->GetCodDeclar());
    const QString codigo = docs[0]->GetCodDeclar();
    const auto ambos = [&](const std::function<void(CFormaGuardada&)>& paso) {
        for (int i = 0; i < 2; ++i) {
            app.m_pDB = &bases[i].db();
            paso(*docs[i]);
        }
    };

    QRandomGenerator azar(37);
    const QList<int> casillas = {1, 2, 3, 10, 11, 20, 99};
    const QStringList valores = {QString(), "a", "b", "ñ", "1.234,56"};
    int nGuardados = 0;
    const auto guardar = [&](int paso) {
        docs[1]->ReescribirTodo();
        ambos([&](CFormaGuardada& doc) { ASSERT_TRUE(doc.SalvarDatos()); });
        ASSERT_EQ(FilasGuardadas(bases[0].db(), codigo), FilasGuardadas(bases[1].db(), codigo))
            << "after step " << paso;
        ++nGuardados;
    };
    for (int paso = 0; paso < 800; ++paso) {
        const int nPaginas = docs[0]->GetNumPaginas();
        const int pagina = azar.bounded(nPaginas);
        const int casilla = casillas.at(azar.bounded(casillas.size()));
        const QString valor = valores.at(azar.bounded(valores.size()));
        const int accion = azar.bounded(100);
        if (accion < 55) {
            ambos([&](CFormaGuardada& doc) { doc.SetCasilla(casilla, pagina, valor); });
        } else if (accion < 62) {
            const int destino = azar.bounded(nPaginas);
            const int otra = casillas.at(azar.bounded(casillas.size()));
            ambos([&](CFormaGuardada& doc) {
                CTesalDoc::stPagina registro = doc.GetPagina(destino);
                doc.CopiarCasilla(doc.GetPagina(pagina), registro, casilla, otra);
            });
        } else if (accion < 70) {
            const QString tipo = azar.bounded(2) ? QStringLiteral("1") : QStringLiteral("2");
            const int casRec = azar.bounded(3);
            const int donde = azar.bounded(nPaginas + 1);
            ambos([&](CFormaGuardada& doc) {
                ASSERT_TRUE(doc.CrearPagina(donde, CTesalDoc::stPagina(donde, tipo, casRec, true)));
            });
        } else if (accion < 76 && nPaginas > 1) {
            ambos([&](CFormaGuardada& doc) { doc.EliminarPagina(pagina); });
        } else if (accion < 79) {
            ambos([&](CFormaGuardada& doc) {
                CTesalDoc::stPagina registro = doc.GetPagina(pagina);
                registro.bVisible = !registro.bVisible;
                doc.SetPagina(pagina, registro);
            });
        } else if (accion < 84) {
            // A rebuild, as a form makes its annexes again: pages removed,
            // the last ones mostly, and others made in their place or at the
            // end, most of the type, occurrence and values of the one they
            // replace; a save mostly follows at once.
            const int nQuitadas = azar.bounded(std::min(3, nPaginas - 1) + 1);
            const int nDesde =
                azar.bounded(4) > 0 ? nPaginas - nQuitadas : azar.bounded(nPaginas - nQuitadas + 1);
            const bool bAlFinal = nDesde + nQuitadas < nPaginas && azar.bounded(2);
            struct stNueva
            {
                QString sTipo;
                int nCasRec = 0;
                QList<std::pair<int, QString>> valores;
            };
            QList<stNueva> nuevas;
            for (int k = azar.bounded(4); k > 0; --k) {
                const int nSitio = nDesde + int(nuevas.size());
                stNueva nueva;
                if (nSitio < nDesde + nQuitadas && azar.bounded(4) > 0) {
                    const CTesalDoc::stPagina antes = docs[0]->GetPagina(nSitio);
                    nueva.sTipo = antes.sTipoPag;
                    nueva.nCasRec = antes.nCasRec;
                    for (auto it = antes.pCasillas->cbegin(); it != antes.pCasillas->cend(); ++it)
                        nueva.valores << std::pair{it.key(), *it};
                } else {
                    nueva.sTipo = azar.bounded(2) ? QStringLiteral("1") : QStringLiteral("2");
                    nueva.nCasRec = azar.bounded(3);
                }
                if (azar.bounded(2))
                    nueva.valores << std::pair{casillas.at(azar.bounded(casillas.size())),
                                               valores.at(azar.bounded(valores.size()))};
                nuevas << nueva;
            }
            ambos([&](CFormaGuardada& doc) {
                doc.Reconstruir([&] {
                    for (int k = 0; k < nQuitadas; ++k)
                        doc.EliminarPagina(nDesde);
                    int n = bAlFinal ? doc.GetNumPaginas() : nDesde;
                    for (const stNueva& nueva : std::as_const(nuevas)) {
                        ASSERT_TRUE(doc.CrearPagina(n, CTesalDoc::stPagina(n, nueva.sTipo, nueva.nCasRec, true)));
                        for (const auto& [casilla, valor] : nueva.valores)
                            doc.SetCasilla(casilla, n, valor);
                        ++n;
                    }
                });
            });
            if (azar.bounded(4) > 0)
                guardar(paso);
        } else if (accion < 95) {
            guardar(paso);
        } else {
            for (int i = 0; i < 2; ++i) {
                app.m_pDB = &bases[i].db();
                docs[i] = std::make_unique<CFormaGuardada>(&bases[i].db());
                ASSERT_TRUE(docs[i]->CargarDatos(codigo, true, false));
            }
        }
    }
    EXPECT_GT(nGuardados, 50);
    EXPECT_GT(FilasGuardadas(bases[0].db(), codigo).size(), 10);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

} // namespace

// A text longer than a box holds, as a page or a form's code may give it, is
// cut to the characters the column keeps, a character of two UTF-16 units
// counting as one and never split: the save goes through, and the
// declaration reopens with what the page showed after it.
TEST_F(Salvado, UnTextoMasLargoQueLaCasillaSeCorta)
{
    const QString sPar = QStringLiteral("\U0001F600");
    const struct
    {
        int nCasilla;
        QString sDado;
        QString sGuardado;
    } casos[] = {
        {1, QString(300, u'a'), QString(255, u'a')},
        {2, QString(254, u'b') + sPar + u'c', QString(254, u'b') + sPar},
        {3, QString(255, u'c') + sPar, QString(255, u'c')},
        // 256 units, 255 characters: it fits.
        {10, QString(254, u'd') + sPar, QString(254, u'd') + sPar},
        {11, sPar.repeated(300), sPar.repeated(255)},
    };
    CFormaGuardada doc;
    ASSERT_TRUE(doc.NuevosDatos("1", "1", "2024", ""));
    // What the first page's view holds goes in as the page is stored.
    doc.MostrarPagina(0);
    doc.Vista(0)->m_controles.insert(casos[0].nCasilla, casos[0].sDado);
    for (const auto& caso : casos)
        if (caso.nCasilla != casos[0].nCasilla)
            doc.SetCasilla(caso.nCasilla, caso.nCasilla < 10 ? 0 : 1, caso.sDado);
    ASSERT_TRUE(doc.SalvarDatos());
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    CFormaGuardada reabierta;
    ASSERT_TRUE(reabierta.CargarDatos(doc.GetCodDeclar(), true, false));
    for (const auto& caso : casos) {
        const int nPagina = caso.nCasilla < 10 ? 0 : 1;
        EXPECT_EQ(doc.GetCasilla(caso.nCasilla, nPagina), caso.sGuardado) << caso.nCasilla;
        EXPECT_EQ(reabierta.GetCasilla(caso.nCasilla, nPagina), caso.sGuardado) << caso.nCasilla;
    }
    // Saved again with nothing changed, every row stays as it is.
    const QStringList aFilas = FilasGuardadas(db(), doc.GetCodDeclar());
    reabierta.SetCasilla(1, 0, QString(400, u'a'));
    ASSERT_TRUE(reabierta.SalvarDatos());
    EXPECT_EQ(FilasGuardadas(db(), doc.GetCodDeclar()), aFilas);
}
