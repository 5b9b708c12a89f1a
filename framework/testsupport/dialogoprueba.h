#pragma once

#include <QAbstractButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Controls of a dialog by their numbers, clicked as the user clicks them.

template <class T = QWidget> T* Control(const QWidget& dlg, int id)
{
    T* control = dlg.findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

inline QAbstractButton* Boton(const QWidget& dlg, int id)
{
    return Control<QAbstractButton>(dlg, id);
}

inline void Pulsar(const QWidget& dlg, int id)
{
    QAbstractButton* boton = Boton(dlg, id);
    ASSERT_TRUE(boton->isVisible() && boton->isEnabled()) << id;
    // Near the left edge: a radio button takes clicks on its mark and text only.
    QTest::mouseClick(boton, Qt::LeftButton, {}, QPoint(qMin(6, boton->width() / 2), boton->height() / 2));
}

// Runs a modal dialog and does `accion` on it once it shows; a dialog that
// `accion` left open ends with -1.
template <class TDialogo> int Ejecutar(TDialogo& dlg, const std::function<void()>& accion)
{
    QTimer::singleShot(0, &dlg, [&dlg, accion] {
        accion();
        if (dlg.isVisible())
            dlg.done(-1);
    });
    return dlg.DoModal();
}
