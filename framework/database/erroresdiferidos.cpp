/*
 * Two thread-local stacks, one of error keepers and one of witnesses, are linked through the
 * objects themselves: each constructor saves the current top in m_pExterior and puts itself there.
 * Errors come in through Anotar and Notar, and Terminar takes a keeper off its stack before
 * passing its texts outward or to the screen. The objects must therefore end in the reverse order
 * of their creation, as locals do.
 */
#include "database/erroresdiferidos.h"

#include "foundation/tesalapp.h"

namespace {
thread_local CErroresDiferidos* s_pActual = nullptr;
thread_local CTestigoErrores* s_pTestigo = nullptr;
} // namespace

CErroresDiferidos::CErroresDiferidos()
    : m_pExterior(s_pActual)
{
    s_pActual = this;
}

CErroresDiferidos::~CErroresDiferidos()
{
    Terminar(QString());
}

CErroresDiferidos* CErroresDiferidos::Actual()
{
    return s_pActual;
}

bool CErroresDiferidos::HayErroresEnCurso()
{
    for (const CErroresDiferidos* p = s_pActual; p; p = p->m_pExterior)
        if (p->m_bErrores)
            return true;
    return false;
}

void CErroresDiferidos::Anotar(const QString& sTexto, bool bDicho)
{
    m_bErrores = true;
    if (!bDicho && !m_aTextos.contains(sTexto))
        m_aTextos << sTexto;
}

void CErroresDiferidos::Terminar(const QString& sDesenlace)
{
    if (m_bTerminado)
        return;
    // Set before the rest, so that the destructor's call after an explicit Terminar does not pop
    // the stack again.
    m_bTerminado = true;
    s_pActual = m_pExterior;
    if (!m_bErrores)
        return;
    if (m_pExterior) {
        // Set directly because m_aTextos may be empty when the user had been told every error; the
        // loop alone would lose the fact.
        m_pExterior->m_bErrores = true;
        for (const QString& sTexto : std::as_const(m_aTextos))
            m_pExterior->Anotar(sTexto);
        return;
    }
    // Every error was one the command had told already (a file moved,
    // which refuses everything after it): that message said what becomes of
    // the rest.
    if (m_aTextos.isEmpty())
        return;
    QStringList aPartes = m_aTextos;
    if (!sDesenlace.isEmpty())
        aPartes << sDesenlace;
    MostrarMensaje(aPartes.join(QStringLiteral("\n\n")), MB_OK | MB_ICONERROR);
}

CTestigoErrores::CTestigoErrores()
    : m_pExterior(s_pTestigo)
{
    s_pTestigo = this;
}

CTestigoErrores::~CTestigoErrores()
{
    s_pTestigo = m_pExterior;
}

void CTestigoErrores::Notar()
{
    for (CTestigoErrores* p = s_pTestigo; p; p = p->m_pExterior)
        p->m_bErrores = true;
}
