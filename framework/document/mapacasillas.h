#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

// Box number to value text of one page, in the boxes' order. A page's values
// lie side by side in one block: a declaration of many pages holds one
// allocation per page for its boxes rather than one per value, and a load,
// which brings each page's boxes in ascending order, adds each at the end.
// An insert or a remove moves the page's other values: iterators and
// references into the page hold until the next one.
class CMapaCasillas
{
    using CFila = std::pair<int, QString>;
    using CFilas = std::vector<CFila>;

    template <typename Base, typename Valor>
    class CIterador
    {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = QString;
        using difference_type = std::ptrdiff_t;
        using pointer = Valor*;
        using reference = Valor&;

        CIterador() = default;
        explicit CIterador(Base it)
            : m_it(it)
        {
        }
        // An iterator reads as a const one.
        template <typename OtraBase, typename OtroValor>
        CIterador(const CIterador<OtraBase, OtroValor>& otro)
            : m_it(otro.m_it)
        {
        }

        int key() const { return m_it->first; }
        reference value() const { return m_it->second; }
        reference operator*() const { return m_it->second; }
        pointer operator->() const { return &m_it->second; }
        CIterador& operator++()
        {
            ++m_it;
            return *this;
        }
        CIterador operator++(int) { return CIterador(m_it++); }
        CIterador& operator--()
        {
            --m_it;
            return *this;
        }
        CIterador operator--(int) { return CIterador(m_it--); }
        template <typename OtraBase, typename OtroValor>
        bool operator==(const CIterador<OtraBase, OtroValor>& otro) const
        {
            return m_it == otro.m_it;
        }

    private:
        template <typename, typename>
        friend class CIterador;

        Base m_it{};
    };

public:
    using iterator = CIterador<CFilas::iterator, QString>;
    using const_iterator = CIterador<CFilas::const_iterator, const QString>;

    CMapaCasillas() = default;
    // A box given twice keeps its last value.
    CMapaCasillas(std::initializer_list<std::pair<int, QString>> filas)
    {
        for (const auto& fila : filas)
            insert(fila.first, fila.second);
    }

    bool isEmpty() const { return m_filas.empty(); }
    qsizetype size() const { return qsizetype(m_filas.size()); }
    void clear() { m_filas.clear(); }
    // Room for so many boxes, made at once.
    void reserve(qsizetype nCasillas) { m_filas.reserve(size_t(nCasillas)); }

    iterator begin() { return iterator(m_filas.begin()); }
    iterator end() { return iterator(m_filas.end()); }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }
    const_iterator cbegin() const { return const_iterator(m_filas.cbegin()); }
    const_iterator cend() const { return const_iterator(m_filas.cend()); }
    const_iterator constBegin() const { return cbegin(); }
    const_iterator constEnd() const { return cend(); }

    iterator find(int nCasilla)
    {
        const auto it = Posicion(nCasilla);
        return it != m_filas.end() && it->first == nCasilla ? iterator(it) : end();
    }
    const_iterator find(int nCasilla) const { return constFind(nCasilla); }
    const_iterator constFind(int nCasilla) const
    {
        const auto it = Posicion(nCasilla);
        return it != m_filas.cend() && it->first == nCasilla ? const_iterator(it) : cend();
    }
    bool contains(int nCasilla) const { return constFind(nCasilla) != cend(); }
    QString value(int nCasilla, const QString& sPorDefecto = QString()) const
    {
        const auto it = constFind(nCasilla);
        return it != cend() ? *it : sPorDefecto;
    }
    QList<int> keys() const
    {
        QList<int> claves;
        claves.reserve(size());
        for (const CFila& fila : m_filas)
            claves << fila.first;
        return claves;
    }

    // Sets the box's value, adding the box where it is missing; a box past
    // the last goes at the end at once.
    iterator insert(int nCasilla, QString sValor)
    {
        if (m_filas.empty() || m_filas.back().first < nCasilla) {
            m_filas.emplace_back(nCasilla, std::move(sValor));
            return iterator(std::prev(m_filas.end()));
        }
        auto it = Posicion(nCasilla);
        if (it != m_filas.end() && it->first == nCasilla)
            it->second = std::move(sValor);
        else
            it = m_filas.emplace(it, nCasilla, std::move(sValor));
        return iterator(it);
    }
    // How many boxes went: 0 or 1.
    qsizetype remove(int nCasilla)
    {
        const auto it = Posicion(nCasilla);
        if (it == m_filas.end() || it->first != nCasilla)
            return 0;
        m_filas.erase(it);
        return 1;
    }
    // The boxes whose iterator the predicate accepts go; how many went.
    template <typename Predicado>
    qsizetype removeIf(Predicado quitar)
    {
        auto destino = m_filas.begin();
        for (auto it = m_filas.begin(); it != m_filas.end(); ++it) {
            if (quitar(iterator(it)))
                continue;
            if (destino != it)
                *destino = std::move(*it);
            ++destino;
        }
        const qsizetype nQuitadas = qsizetype(m_filas.end() - destino);
        m_filas.erase(destino, m_filas.end());
        return nQuitadas;
    }

    friend bool operator==(const CMapaCasillas& a, const CMapaCasillas& b) { return a.m_filas == b.m_filas; }

private:
    // Where the box is, or where it would go.
    CFilas::const_iterator Posicion(int nCasilla) const
    {
        return std::lower_bound(m_filas.cbegin(), m_filas.cend(), nCasilla,
                                [](const CFila& fila, int n) { return fila.first < n; });
    }
    CFilas::iterator Posicion(int nCasilla)
    {
        return m_filas.begin() + (std::as_const(*this).Posicion(nCasilla) - m_filas.cbegin());
    }

    CFilas m_filas;
};
