#pragma once

#include "dialogosprueba.h"
#include "view/listas/listagrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

// The controls of a maintenance window driven and read as the user does,
// each found by its number.

inline bool Activo(const QWidget& v, int nId)
{
    return Control<QWidget>(v, nId)->isEnabled();
}

inline void Pulsar(const QWidget& v, int nId)
{
    Control<QAbstractButton>(v, nId)->click();
}

inline QString Texto(const QWidget& v, int nId)
{
    return Control<QLineEdit>(v, nId)->text();
}

inline QString Elegido(const QWidget& v, int nId)
{
    return Control<QComboBox>(v, nId)->currentText();
}

// Types into a field and leaves it.
inline void Escribir(const QWidget& v, int nId, const QString& texto)
{
    QLineEdit* edit = Control<QLineEdit>(v, nId);
    edit->setText(texto);
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &salida);
}

// Chooses an entry of a list.
inline void Elegir(const QWidget& v, int nId, const QString& texto)
{
    QComboBox* combo = Control<QComboBox>(v, nId);
    const int i = combo->findText(texto);
    ASSERT_GE(i, 0) << qPrintable(texto);
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// Picks grid row r (1 the first data row).
inline void Seleccionar(const QWidget& v, int nRejilla, int r)
{
    CListaGrid* rejilla = Control<CListaGrid>(v, nRejilla);
    rejilla->SetRow(r);
    emit rejilla->SelChange();
}

inline QString Celda(const QWidget& v, int nRejilla, int r, int c)
{
    return Control<CListaGrid>(v, nRejilla)->GetTextMatrix(r, c);
}

// Rows of a grid, its header row included.
inline int Filas(const QWidget& v, int nRejilla)
{
    return Control<CListaGrid>(v, nRejilla)->GetRows();
}
