#pragma once

#include <QStringList>

class QComboBox;

// Empties the combo box's list and adds every text in list order.
void RellenarComboBox(QComboBox& combo, const QStringList& textos);
