/*
 * Fills drop-down lists in alphabetical order and chooses entries by their beginning.
 */
#include "dialogs/filing/listaordenada.h"

#include "foundation/codigos.h"
#include "foundation/combobox.h"

#include <QComboBox>
#include <algorithm>

void RellenarComboOrdenado(QComboBox& combo, const QStringList& textos)
{
    QStringList ordenados = textos;
    std::stable_sort(ordenados.begin(), ordenados.end(), PrecedeAlfabeticamente);
    RellenarComboBox(combo, ordenados);
    // A QComboBox makes its first item current when filled from empty, so the choice is cleared
    // afterwards.
    combo.setCurrentIndex(-1);
}

int SeleccionarPorPrefijo(QComboBox& combo, const QString& texto)
{
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemText(i).startsWith(texto, Qt::CaseInsensitive)) {
            combo.setCurrentIndex(i);
            return i;
        }
    }
    return -1;
}
