#pragma once

#include <QStringList>

class QComboBox;

// The sorted drop-down lists of the filing dialogs, as a sorted list box
// keeps them: items in Spanish alphabetical order regardless of letter case
// and accents, and no item chosen until the dialog chooses one.
void RellenarComboOrdenado(QComboBox& combo, const QStringList& textos);

// Chooses the first item that begins with the text, regardless of letter
// case (the empty text chooses the first item); the choice stays as it was
// when no item does. Returns the index chosen, -1 when none.
int SeleccionarPorPrefijo(QComboBox& combo, const QString& texto);
