/*
 * Refills a combo box, clearing first because addItems only appends.
 */
#include "foundation/combobox.h"

#include <QComboBox>

void RellenarComboBox(QComboBox& combo, const QStringList& textos)
{
    combo.clear();
    combo.addItems(textos);
}
