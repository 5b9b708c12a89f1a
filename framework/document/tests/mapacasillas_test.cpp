/*
 * Puts a CMapaCasillas and a std::map through the same seeded run of random writes and removals
 * and expects the same content from both. Comparar checks size, key order and lookups every 500
 * steps, after the loop, after a bulk removal and after a clear. A step that changes one container
 * must change the other too, or every later comparison fails.
 */
#include "document/mapacasillas.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

using CModelo = std::map<int, QString>;

// Every answer of the page's boxes against a plain ordered map that went
// through the same writes.
void Comparar(const CMapaCasillas& casillas, const CModelo& modelo)
{
    // A wrong size leaves Comparar here, before the walk that advances both iterators in step; the
    // calling test goes on.
    ASSERT_EQ(casillas.size(), qsizetype(modelo.size()));
    EXPECT_EQ(casillas.isEmpty(), modelo.empty());
    auto it = casillas.cbegin();
    for (const auto& [nCasilla, sValor] : modelo) {
        ASSERT_NE(it, casillas.cend());
        EXPECT_EQ(it.key(), nCasilla);
        EXPECT_EQ(*it, sValor);
        ++it;
    }
    EXPECT_EQ(it, casillas.cend());
    // The test writes keys 0 to 999 only, so -1, 1000 and 1001 check absent keys beyond both ends.
    for (int n = -1; n <= 1001; ++n) {
        const auto enModelo = modelo.find(n);
        EXPECT_EQ(casillas.contains(n), enModelo != modelo.end()) << n;
        EXPECT_EQ(casillas.value(n, QStringLiteral("-")), enModelo != modelo.end() ? enModelo->second : "-") << n;
        EXPECT_EQ(casillas.constFind(n) == casillas.cend(), enModelo == modelo.end()) << n;
    }
}

TEST(MapaCasillas, EscriturasYBorradosEnCualquierOrdenQuedanEnElOrdenDeLasCasillas)
{
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    QRandomGenerator azar(650);
    CMapaCasillas casillas;
    CModelo modelo;
    for (int paso = 0; paso < 3000; ++paso) {
        const int n = int(azar.bounded(1000));
        const QString sValor = QString::number(paso);
        // Of the draws 0 to 5, four insert or replace, so boxes build up faster than they are
        // removed.
        switch (azar.bounded(6)) {
        case 0:
            EXPECT_EQ(casillas.remove(n), qsizetype(modelo.erase(n)));
            break;
        case 1: {
            // The writes through an iterator found.
            const auto it = casillas.find(n);
            if (it != casillas.end()) {
                *it = sValor;
                modelo[n] = sValor;
            }
            break;
        }
        default: {
            const auto it = casillas.insert(n, sValor);
            EXPECT_EQ(it.key(), n);
            EXPECT_EQ(*it, sValor);
            modelo[n] = sValor;
        }
        }
        if (paso % 500 == 0)
            Comparar(casillas, modelo);
    }
    Comparar(casillas, modelo);

    // Those whose value ends in an odd digit go.
    const auto impar = [](const QString& s) { return s.back().digitValue() % 2 == 1; };
    qsizetype nQuitadas = 0;
    for (auto it = modelo.begin(); it != modelo.end();)
        it = impar(it->second) ? (++nQuitadas, modelo.erase(it)) : std::next(it);
    // The predicate gets an iterator, not a value, and the result is the number of boxes removed.
    EXPECT_EQ(casillas.removeIf([&](CMapaCasillas::iterator it) { return impar(*it); }), nQuitadas);
    Comparar(casillas, modelo);

    EXPECT_EQ(casillas.keys().size(), qsizetype(modelo.size()));
    casillas.clear();
    Comparar(casillas, {});
}

} // namespace
