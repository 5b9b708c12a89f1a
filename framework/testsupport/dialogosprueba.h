#pragma once

#include "appgrabadora.h"
#include "basedatosprueba.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Shared by the tests of the filing dialogs: controls found by their
// number, modal dialogs answered once each, and a database with a host.

template <class T> T* Control(const QWidget& dlg, int nId)
{
    T* control = dlg.findChild<T*>(QString::number(nId));
    EXPECT_NE(control, nullptr) << nId;
    return control;
}

// Runs the modal dialog and does `accion` on it once it shows.
template <class TDialogo> int Ejecutar(TDialogo& dlg, const std::function<void()>& accion)
{
    QTimer::singleShot(0, &dlg, accion);
    return dlg.DoModal();
}

// Answers every modal dialog of class TDialogo that comes up while it lives,
// each one once, by passing it to `respuesta`.
template <class TDialogo> class CContestador
{
public:
    explicit CContestador(std::function<void(TDialogo&)> respuesta)
        : m_respuesta(std::move(respuesta))
    {
        QObject::connect(&m_reloj, &QTimer::timeout, &m_reloj, [this] { Mirar(); });
        m_reloj.start(5);
    }

    int m_nVistos = 0;

private:
    void Mirar()
    {
        auto* dlg = qobject_cast<TDialogo*>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible())
            return;
        for (const QPointer<QDialog>& respondido : std::as_const(m_respondidos)) {
            if (respondido == dlg)
                return;
        }
        m_respondidos.append(dlg);
        ++m_nVistos;
        m_respuesta(*dlg);
    }

    std::function<void(TDialogo&)> m_respuesta;
    QTimer m_reloj;
    QList<QPointer<QDialog>> m_respondidos;
};

// A fresh user database, open as the host's, and a host that records what
// it shows and keeps its preferences file in the database's folder.
struct EntornoDialogos : ::testing::Test
{
    EntornoDialogos() { app.m_pDB = &bd.db(); }

    void Sql(const QString& sql, const QVariantList& parametros = {}) { bd.db().Execute(sql, parametros); }
    // The texts of the messages shown so far.
    QStringList Mensajes() const
    {
        QStringList textos;
        for (const CAppGrabadora::Mensaje& m : app.m_mensajes)
            textos << m.texto;
        return textos;
    }

    CBaseDatosPrueba bd;
    CAppGrabadora app{bd.carpeta()};
};
