/*
 * Checks the list of form error codes for its length, repeated entries, both end codes and the gap
 * in its numbering.
 */
#include "form660/constantespelvan.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(ConstantesPelvan, LosCodigosDeErrorSonLos29DelFormulario)
{
    const QStringList& codigos = CodigosErrorPelvan();
    EXPECT_EQ(codigos.size(), 29);
    // The set drops duplicates, so 29 here too means no code repeats.
    EXPECT_EQ(QSet<QString>(codigos.begin(), codigos.end()).size(), 29);
    EXPECT_EQ(codigos.first(), CONST_ERR_660A100001);
    EXPECT_EQ(codigos.last(), CONST_ERR_660A100030);
    // The numbering skips 17.
    EXPECT_FALSE(codigos.contains(QStringLiteral("660A100017")));
    EXPECT_EQ(codigos.indexOf(CONST_ERR_660A100018), codigos.indexOf(CONST_ERR_660A100016) + 1);
}
