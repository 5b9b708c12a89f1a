#pragma once

#include "document/casillaspagina.h"
#include "document/tesaldoc.h"
#include "foundation/fechasmoneda.h"

#include <QMap>
#include <QSet>

// A page's boxes as a table of texts, as the page would show them, for
// trying a form's computations without widgets.
class CCasillasMapa : public ICasillasPagina
{
public:
    CCasillasMapa(CTesalDoc& doc, FuncionDecimales decimales)
        : m_doc(doc)
        , m_decimales(decimales)
    {
    }

    double Importe(int n) override { return Currency2Double(m_textos.value(n)); }
    void FijarImporte(int n, double d) override { m_textos[n] = Double2Currency(d, m_decimales(n), true, false); }
    QString Texto(int n) const override { return m_textos.value(n); }
    void FijarTexto(int n, const QString& s) override { m_textos[n] = s; }
    bool Marcada(int n) const override { return m_marcadas.contains(n); }
    void Marcar(int n, bool b) override
    {
        if (b)
            m_marcadas.insert(n);
        else
            m_marcadas.remove(n);
    }
    void Habilitar(int n, bool b) override { m_habilitadas[n] = b; }
    // Every box with a text goes to row 0 of the document's current page.
    void SalvarPagina() override
    {
        for (auto it = m_textos.constBegin(); it != m_textos.constEnd(); ++it)
            m_doc.SetCasilla(it.key(), 0, it.value());
    }
    void Enfocar(int n) override { m_nFoco = n; }

    QMap<int, QString> m_textos;
    QSet<int> m_marcadas;
    QMap<int, bool> m_habilitadas;
    int m_nFoco = 0;

private:
    CTesalDoc& m_doc;
    FuncionDecimales m_decimales;
};
