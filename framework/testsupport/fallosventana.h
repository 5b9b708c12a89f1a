#pragma once

#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "fallosconexion.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <functional>
#include <memory>

// The acceptance of what the user typed in a window of a test, for
// BarrerFallos: before each run the test's database is put back as it was
// when this was made, and the window is opened anew and filled.
class CAceptarEnVentana : public IOrdenConFallos
{
public:
    struct stPasos
    {
        // The window opened and filled as the user fills it.
        std::function<std::unique_ptr<QDialog>()> abrir;
        // What the user does to accept it.
        std::function<void(QDialog&)> aceptar;
        // What the window is at (its mode, open or closed).
        std::function<QString(const QDialog&)> estado;
    };

    CAceptarEnVentana(CBaseDatosPrueba& bd, CAppGrabadora& app, stPasos pasos)
        : m_bd(bd)
        , m_app(app)
        , m_pasos(std::move(pasos))
        , m_sInicio(bd.carpeta() + QStringLiteral("/inicio.db"))
    {
        m_bd.Copiar(m_sInicio);
    }

    void Preparar() override
    {
        m_pVentana.reset();
        m_bd.Reponer(m_sInicio);
        m_pVentana = m_pasos.abrir();
        m_app.m_mensajes.clear();
    }
    void Ejecutar() override { m_pasos.aceptar(*m_pVentana); }
    QString RutaBase() const override { return m_bd.ruta(); }
    CDaoDatabase* Conexion() const override { return &m_bd.db(); }
    // What the user was told; the questions are the test's to answer.
    QStringList Mensajes() const override
    {
        QStringList aTextos;
        for (const CAppGrabadora::Mensaje& m : m_app.m_mensajes)
            if ((m.tipo & 0xF) != MB_YESNO)
                aTextos << m.texto;
        return aTextos;
    }
    QStringList Estado() const override { return {m_pasos.estado(*m_pVentana)}; }
    // The texts and choices the window shows.
    QStringList Ventanas() const override
    {
        QStringList aCampos;
        for (const QLineEdit* p : m_pVentana->findChildren<QLineEdit*>())
            if (!p->objectName().isEmpty() && !p->text().isEmpty())
                aCampos << p->objectName() + u'=' + p->text();
        for (const QComboBox* p : m_pVentana->findChildren<QComboBox*>())
            if (!p->objectName().isEmpty())
                aCampos << p->objectName() + u'=' + p->currentText();
        aCampos.sort();
        return aCampos;
    }

private:
    CBaseDatosPrueba& m_bd;
    CAppGrabadora& m_app;
    stPasos m_pasos;
    QString m_sInicio;
    std::unique_ptr<QDialog> m_pVentana;
};
