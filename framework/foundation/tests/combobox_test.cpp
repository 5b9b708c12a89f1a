/*
 * Checks that RellenarComboBox replaces the old entries, keeps the order given and empties the box
 * for an empty list.
 */
#include "foundation/combobox.h"

#include <QComboBox>

#include <gtest/gtest.h>

TEST(RellenarComboBox, SustituyeLaListaEnSuOrden)
{
    QComboBox combo;
    combo.addItems({QStringLiteral("vieja 1"), QStringLiteral("vieja 2")});

    // These names are in neither alphabetical nor reverse order, so sorting would show.
    RellenarComboBox(combo, {QStringLiteral("Zamora"), QStringLiteral("Ávila"), QStringLiteral("León")});
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Zamora"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Ávila"));
    EXPECT_EQ(combo.itemText(2), QStringLiteral("León"));

    RellenarComboBox(combo, {});
    EXPECT_EQ(combo.count(), 0);
}
