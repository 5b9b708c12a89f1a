#include "document/paginasimportadas.h"

#include "basedatosprueba.h"
#include "database/dao/daodatabase.h"

#include <gtest/gtest.h>

namespace {

const QString kModelo = QStringLiteral("T01A1");

// A model of four page types: the form "1", its copy "2" repeating box 2,
// the repeated annex "A", and the copy "C" the model lists no box for; box
// 5 heads every page the model lists boxes for.
struct PaginasImportadas : ::testing::Test
{
    PaginasImportadas()
    {
        const std::pair<int, const char*> casillas[] = {{1, "1"}, {2, "1"}, {2, "2"}, {10, "A"}, {11, "A"},
                                                        {5, "1"}, {5, "2"}, {5, "A"}};
        for (const auto& [nCasilla, szTipo] : casillas)
            bd.Fila(QStringLiteral("PADEMOTIPA"), {QStringLiteral("CDMODELO"), QStringLiteral("CDCASILLA"),
                                                   QStringLiteral("DETIPOPAG")},
                    {kModelo, QString::asprintf("%03d", nCasilla), QString::fromLatin1(szTipo)});
    }

    // The rows of a table, each as its columns' values by name.
    static CLectorFilasXml::Valores Valores(CDaoDatabase& db, const QString& sTabla,
                                            const QList<std::pair<QString, QString>>& columnas)
    {
        const QStringList aColumnas = db.ColumnasTabla(sTabla);
        CLectorFilasXml::Valores aValores(aColumnas.size());
        for (const auto& [sColumna, sValor] : columnas)
            aValores[CDaoDatabase::IndiceColumna(aColumnas, sColumna)] = sValor;
        return aValores;
    }

    // Why the file of those pages (type, occurrence) and box values (box,
    // occurrence) is refused; empty when it is taken.
    QString Comprobar(const QList<std::pair<QString, int>>& paginas, const QList<std::pair<int, int>>& casillas)
    {
        CPaginasImportadas importadas(bd.db(), kModelo, {QStringLiteral("1"), QStringLiteral("2"),
                                                          QStringLiteral("A"), QStringLiteral("C")});
        qint64 nLinea = 1;
        for (int n = 0; n < paginas.size(); ++n)
            EXPECT_EQ(importadas.Fila(QStringLiteral("FUESTRUDE"),
                                      Valores(bd.db(), QStringLiteral("FUESTRUDE"),
                                              {{QStringLiteral("CDNUMPAG"), QString::asprintf("%03d", n)},
                                               {QStringLiteral("DETIPOPAG"), paginas.at(n).first},
                                               {QStringLiteral("CDCASREC"), QString::asprintf("%03d", paginas.at(n).second)},
                                               {QStringLiteral("DEVISIBLE"), QStringLiteral("S")}}),
                                      {n + 1, nLinea += 7}),
                      QString());
        for (int n = 0; n < casillas.size(); ++n)
            EXPECT_EQ(importadas.Fila(QStringLiteral("FUDETADE"),
                                      Valores(bd.db(), QStringLiteral("FUDETADE"),
                                              {{QStringLiteral("CDCASILLA"), QString::asprintf("%03d", casillas.at(n).first)},
                                               {QStringLiteral("CDCASREC"), QString::asprintf("%03d", casillas.at(n).second)},
                                               {QStringLiteral("DEVALOR"), QStringLiteral("V")}}),
                                      {n + 1, nLinea += 7}),
                      QString());
        return importadas.Comprobar();
    }

    CBaseDatosPrueba bd;
};

} // namespace

// A page that none of the file's box values go on is taken, as a new one is,
// unless box values of its type name an occurrence no page of that type
// holds: then the page was given another occurrence than its boxes', and the
// first such box value is named.
TEST_F(PaginasImportadas, UnaPaginaSinSusCasillasSeRechazaSiSusCasillasNombranOtraOcurrencia)
{
    const struct
    {
        const char* szCaso;
        QList<std::pair<QString, int>> paginas;
        QList<std::pair<int, int>> casillas;
        QString sMotivo;
    } casos[] = {
        {"every page with its boxes", {{"1", 0}, {"2", 0}, {"A", 0}, {"A", 1}, {"C", 0}},
         {{1, 0}, {2, 0}, {5, 0}, {10, 0}, {5, 1}, {10, 1}}, QString()},
        {"a new annex page with none", {{"1", 0}, {"A", 0}, {"A", 1}}, {{1, 0}, {5, 0}, {10, 0}}, QString()},
        {"a new page with none and a box of every page at another occurrence",
         {{"1", 0}, {"A", 0}, {"A", 1}, {"A", 2}}, {{1, 0}, {5, 0}, {10, 0}, {5, 2}, {11, 2}}, QString()},
        {"a declaration without box values", {{"1", 0}, {"2", 0}}, {}, QString()},
        {"the copy at another occurrence", {{"1", 0}, {"2", 1}}, {{1, 0}, {2, 0}, {5, 0}},
         QStringLiteral("La fila 2 de la tabla FUDETADE (línea 29 del fichero) es la casilla 002 de la ocurrencia "
                        "000, que va en una página de tipo 2 de esa ocurrencia, y el fichero no trae ninguna: su "
                        "página 001, de tipo 2, es de la ocurrencia 001, y no va en ella ninguna casilla del "
                        "fichero.")},
        {"the annex at another occurrence, its boxes on the form's page", {{"1", 0}, {"A", 3}}, {{1, 0}, {5, 0}},
         QStringLiteral("La fila 2 de la tabla FUDETADE (línea 29 del fichero) es la casilla 005 de la ocurrencia "
                        "000, que va en una página de tipo A de esa ocurrencia, y el fichero no trae ninguna: su "
                        "página 001, de tipo A, es de la ocurrencia 003")},
        {"a copy with no listed boxes at another occurrence", {{"1", 0}, {"C", 2}}, {{1, 0}, {5, 0}},
         QStringLiteral("La fila 1 de la tabla FUDETADE (línea 22 del fichero) es la casilla 001 de la ocurrencia "
                        "000, que va en una página de tipo C de esa ocurrencia, y el fichero no trae ninguna: su "
                        "página 001, de tipo C, es de la ocurrencia 002")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.szCaso);
        const QString sMotivo = Comprobar(caso.paginas, caso.casillas);
        if (caso.sMotivo.isEmpty())
            EXPECT_EQ(sMotivo, QString());
        else
            EXPECT_TRUE(sMotivo.startsWith(caso.sMotivo)) << qPrintable(sMotivo);
    }
}
