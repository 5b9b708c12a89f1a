#pragma once

#include "form620/cavrel_global.h"

#include <QString>

// What the pickers of the first page remember between the focus arriving at
// a field and the changes that follow: the text the field had on entry, the
// model codes chosen and whether the first choice since the entry has been
// turned from its code into its description. A change compares against the
// text of the entry, which later changes do not renew.
class CAVREL_EXPORT CSelectoresCavrel
{
public:
    void EntrarTipo(const QString& sTexto) { m_strTipoAnterior = sTexto; }
    bool TipoCambiado(const QString& sTexto) const { return sTexto != m_strTipoAnterior; }

    void EntrarMarca(const QString& sTexto) { m_strMarcaAnterior = sTexto; }
    bool MarcaCambiada(const QString& sTexto) const { return sTexto != m_strMarcaAnterior; }

    void EntrarFabricante(const QString& sTexto) { m_strFabricanteAnterior = sTexto; }
    bool FabricanteCambiado(const QString& sTexto) const { return sTexto != m_strFabricanteAnterior; }

    // The model field got the focus; with a brand (or maker) shown its list
    // is offered, and the next choice is to be described.
    void EntrarModelo(bool bConLista);
    void EntrarModeloBarco(bool bConLista);
    // A model code written into its field; true when its description is to
    // be shown in its place (the first change since the entry).
    bool ElegirModelo(const QString& sCodigo);
    bool ElegirModeloBarco(const QString& sCodigo);
    // The model differs from the one held when its field got the focus.
    bool ModeloCambiado() const { return m_strCodModelo != m_strCodModeloAnterior; }
    bool ModeloBarcoCambiado() const { return m_strCodModeloBarco != m_strCodModeloBarcoAnterior; }

    QString m_strTipoAnterior;
    QString m_strMarcaAnterior;
    QString m_strFabricanteAnterior;
    QString m_strCodModelo;
    QString m_strCodModeloAnterior;
    QString m_strCodModeloBarco;
    QString m_strCodModeloBarcoAnterior;
    bool m_bModeloTraducido = false;

private:
    bool Traducir();
};
