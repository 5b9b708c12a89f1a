#pragma once

#include "foundation/tesalapp.h"

#include <QList>
#include <QString>

// A host for tests: records every message and answers questions from a
// script, in order; once the script runs out it answers IDOK / IDYES.
// It installs itself as the current host for its lifetime.
class CAppGrabadora : public CTesalApp
{
public:
    struct Mensaje
    {
        QString texto;
        unsigned tipo;
    };

    explicit CAppGrabadora(const QString& directorio = QString());
    ~CAppGrabadora() override;

    int MostrarMensaje(const QString& texto, unsigned tipo) override;
    void ProcessWndProcException(CDaoException* e) override;

    // Answers for the next questions, in order.
    void Responder(std::initializer_list<int> respuestas);

    QList<Mensaje> m_mensajes;
    int m_nExcepciones = 0;

private:
    QList<int> m_respuestas;
    CTesalApp* m_pAnterior;
};
