#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// The pages of a document in their order. A page's number is its position:
// finding, inserting and removing one costs the logarithm of the page count,
// and the pages after it are renumbered by that alone. Beside the count it
// keeps how many pages are visible (T::bVisible), before any position too,
// for the visible-page numbering of a long declaration.
//
// A balanced tree of random priorities over the positions; every node knows
// the size and the visible count of its subtree.
template <class T>
class CSecuenciaPaginas
{
public:
    CSecuenciaPaginas() = default;
    ~CSecuenciaPaginas() { Vaciar(); }
    CSecuenciaPaginas(const CSecuenciaPaginas&) = delete;
    CSecuenciaPaginas& operator=(const CSecuenciaPaginas&) = delete;

    int Tamano() const { return Tam(m_pRaiz); }
    bool EstaVacia() const { return m_pRaiz == nullptr; }
    int Visibles() const { return Vis(m_pRaiz); }

    // The page at position n, 0 <= n < Tamano(). The page last found is
    // kept at hand, as a form reads and writes the boxes of one page in a
    // row.
    const T& En(int n) const
    {
        if (!m_pUltimo || m_nUltimo != n) {
            m_pUltimo = NodoEn(n);
            m_nUltimo = n;
        }
        return m_pUltimo->valor;
    }
    // Changes the page at position n, its visibility included.
    template <class F>
    void Cambiar(int n, F&& cambio)
    {
        Cambiar(m_pRaiz, n, cambio);
    }
    // Puts the page at position n, 0 <= n <= Tamano(); the pages from n on
    // move up one.
    void Insertar(int n, T valor)
    {
        m_pUltimo = nullptr;
        Nodo* pNuevo = new Nodo{std::move(valor), nullptr, nullptr, Azar(), 1, 0};
        Actualizar(pNuevo);
        Nodo* pAntes = nullptr;
        Nodo* pDespues = nullptr;
        Partir(m_pRaiz, n, pAntes, pDespues);
        m_pRaiz = Unir(Unir(pAntes, pNuevo), pDespues);
    }
    // Takes out the page at position n, 0 <= n < Tamano(); the later ones
    // move down one.
    T Quitar(int n)
    {
        m_pUltimo = nullptr;
        Nodo* pAntes = nullptr;
        Nodo* pResto = nullptr;
        Nodo* pQuitado = nullptr;
        Nodo* pDespues = nullptr;
        Partir(m_pRaiz, n, pAntes, pResto);
        Partir(pResto, 1, pQuitado, pDespues);
        m_pRaiz = Unir(pAntes, pDespues);
        T valor = std::move(pQuitado->valor);
        delete pQuitado;
        return valor;
    }
    void Vaciar()
    {
        m_pUltimo = nullptr;
        std::vector<Nodo*> pendientes;
        if (m_pRaiz)
            pendientes.push_back(m_pRaiz);
        while (!pendientes.empty()) {
            Nodo* p = pendientes.back();
            pendientes.pop_back();
            if (p->pIzq)
                pendientes.push_back(p->pIzq);
            if (p->pDer)
                pendientes.push_back(p->pDer);
            delete p;
        }
        m_pRaiz = nullptr;
    }

    // The visible pages among positions 0 to n - 1.
    int VisiblesAntes(int n) const
    {
        int nVisibles = 0;
        for (const Nodo* p = m_pRaiz; p && n > 0;) {
            if (n <= Tam(p->pIzq)) {
                p = p->pIzq;
                continue;
            }
            nVisibles += Vis(p->pIzq) + (p->valor.bVisible ? 1 : 0);
            n -= Tam(p->pIzq) + 1;
            p = p->pDer;
        }
        return nVisibles;
    }
    // The position of the k-th visible page, counted from 1; -1 when there
    // is none.
    int PosicionVisible(int k) const
    {
        if (k < 1 || k > Visibles())
            return -1;
        int nPosicion = 0;
        const Nodo* p = m_pRaiz;
        while (true) {
            const int nIzq = Vis(p->pIzq);
            if (k <= nIzq) {
                p = p->pIzq;
                continue;
            }
            if (p->valor.bVisible && k == nIzq + 1)
                return nPosicion + Tam(p->pIzq);
            k -= nIzq + (p->valor.bVisible ? 1 : 0);
            nPosicion += Tam(p->pIzq) + 1;
            p = p->pDer;
        }
    }

    // Calls f(position, page) for every page, in order.
    template <class F>
    void Recorrer(F&& f) const
    {
        std::vector<const Nodo*> pila;
        int nPosicion = 0;
        for (const Nodo* p = m_pRaiz; p || !pila.empty();) {
            for (; p; p = p->pIzq)
                pila.push_back(p);
            p = pila.back();
            pila.pop_back();
            f(nPosicion++, p->valor);
            p = p->pDer;
        }
    }

private:
    struct Nodo
    {
        T valor;
        Nodo* pIzq;
        Nodo* pDer;
        std::uint32_t nPrioridad;
        int nTamano;
        int nVisibles;
    };

    static int Tam(const Nodo* p) { return p ? p->nTamano : 0; }
    static int Vis(const Nodo* p) { return p ? p->nVisibles : 0; }
    static void Actualizar(Nodo* p)
    {
        p->nTamano = Tam(p->pIzq) + 1 + Tam(p->pDer);
        p->nVisibles = Vis(p->pIzq) + (p->valor.bVisible ? 1 : 0) + Vis(p->pDer);
    }

    const Nodo* NodoEn(int n) const
    {
        const Nodo* p = m_pRaiz;
        while (n != Tam(p->pIzq)) {
            if (n < Tam(p->pIzq)) {
                p = p->pIzq;
            } else {
                n -= Tam(p->pIzq) + 1;
                p = p->pDer;
            }
        }
        return p;
    }

    template <class F>
    static void Cambiar(Nodo* p, int n, F& cambio)
    {
        const int nIzq = Tam(p->pIzq);
        if (n < nIzq)
            Cambiar(p->pIzq, n, cambio);
        else if (n > nIzq)
            Cambiar(p->pDer, n - nIzq - 1, cambio);
        else
            cambio(p->valor);
        Actualizar(p);
    }

    // The first n pages of p into pAntes, the rest into pDespues.
    static void Partir(Nodo* p, int n, Nodo*& pAntes, Nodo*& pDespues)
    {
        if (!p) {
            pAntes = pDespues = nullptr;
            return;
        }
        if (Tam(p->pIzq) < n) {
            Partir(p->pDer, n - Tam(p->pIzq) - 1, p->pDer, pDespues);
            pAntes = p;
        } else {
            Partir(p->pIzq, n, pAntes, p->pIzq);
            pDespues = p;
        }
        Actualizar(p);
    }

    // The pages of pAntes followed by those of pDespues.
    static Nodo* Unir(Nodo* pAntes, Nodo* pDespues)
    {
        if (!pAntes)
            return pDespues;
        if (!pDespues)
            return pAntes;
        if (pAntes->nPrioridad > pDespues->nPrioridad) {
            pAntes->pDer = Unir(pAntes->pDer, pDespues);
            Actualizar(pAntes);
            return pAntes;
        }
        pDespues->pIzq = Unir(pAntes, pDespues->pIzq);
        Actualizar(pDespues);
        return pDespues;
    }

    // The priorities need only be unrelated to the positions.
    std::uint32_t Azar()
    {
        m_nAzar ^= m_nAzar << 13;
        m_nAzar ^= m_nAzar >> 17;
        m_nAzar ^= m_nAzar << 5;
        return m_nAzar;
    }

    Nodo* m_pRaiz = nullptr;
    std::uint32_t m_nAzar = 2463534242u;
    // The page En found last and its position, until pages come or go.
    mutable const Nodo* m_pUltimo = nullptr;
    mutable int m_nUltimo = -1;
};
