/*
 * Stands in for the program's host during a test, keeping messages and answering them from a
 * queue, and gives the previous host back when destroyed.
 */
#include "appgrabadora.h"

CAppGrabadora::CAppGrabadora(const QString& directorio)
    : m_pAnterior(CTesalApp::Actual())
{
    SetDirectorio(directorio);
    if (!directorio.isEmpty())
        m_strDirTraza = directorio + u'/';
    CTesalApp::EstablecerActual(this);
}

CAppGrabadora::~CAppGrabadora()
{
    CTesalApp::EstablecerActual(m_pAnterior);
}

int CAppGrabadora::MostrarMensaje(const QString& texto, unsigned tipo)
{
    m_mensajes.append({texto, tipo});
    if (!m_respuestas.isEmpty())
        return m_respuestas.takeFirst();
    // The low four bits hold the button set; masking drops icon flags such as MB_ICONERROR.
    const unsigned botones = tipo & 0xF;
    return (botones == MB_YESNO || botones == MB_YESNOCANCEL) ? IDYES : IDOK;
}

void CAppGrabadora::ProcessWndProcException(CDaoException*)
{
    ++m_nExcepciones;
}

void CAppGrabadora::Responder(std::initializer_list<int> respuestas)
{
    m_respuestas.append(QList<int>(respuestas));
}
