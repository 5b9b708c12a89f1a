/*
 * Entering a model field saves the code it holds and, with a list, rearms the one flag both fields
 * share; the first choice in either field then returns true and later ones false until it is
 * rearmed.
 */
#include "form620/selectorescavrel.h"

void CSelectoresCavrel::EntrarModelo(bool bConLista)
{
    m_strCodModeloAnterior = m_strCodModelo;
    if (bConLista)
        m_bModeloTraducido = false;
}

void CSelectoresCavrel::EntrarModeloBarco(bool bConLista)
{
    m_strCodModeloBarcoAnterior = m_strCodModeloBarco;
    if (bConLista)
        m_bModeloTraducido = false;
}

bool CSelectoresCavrel::ElegirModelo(const QString& sCodigo)
{
    m_strCodModelo = sCodigo;
    return Traducir();
}

bool CSelectoresCavrel::ElegirModeloBarco(const QString& sCodigo)
{
    m_strCodModeloBarco = sCodigo;
    return Traducir();
}

bool CSelectoresCavrel::Traducir()
{
    if (m_bModeloTraducido)
        return false;
    m_bModeloTraducido = true;
    return true;
}
