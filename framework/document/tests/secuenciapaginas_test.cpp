#include "document/secuenciapaginas.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct stHoja
{
    int nId = 0;
    bool bVisible = true;
};

using CHojas = CSecuenciaPaginas<stHoja>;

// The sequence as a plain list of ids, in order.
std::vector<int> Ids(const CHojas& hojas)
{
    std::vector<int> ids;
    hojas.Recorrer([&](int nPosicion, const stHoja& hoja) {
        EXPECT_EQ(nPosicion, int(ids.size()));
        ids.push_back(hoja.nId);
    });
    return ids;
}

// Every answer of the sequence against a plain list that went through the
// same insertions, removals and visibility changes, at every place.
void Comparar(const CHojas& hojas, const std::vector<stHoja>& modelo)
{
    ASSERT_EQ(hojas.Tamano(), int(modelo.size()));
    std::vector<int> ids;
    std::vector<int> visibles; // positions of the visible ones
    for (int n = 0; n < int(modelo.size()); ++n) {
        ids.push_back(modelo[n].nId);
        if (modelo[n].bVisible)
            visibles.push_back(n);
        ASSERT_EQ(hojas.En(n).nId, modelo[n].nId) << n;
    }
    EXPECT_EQ(Ids(hojas), ids);
    EXPECT_EQ(hojas.Visibles(), int(visibles.size()));
    int nAntes = 0;
    for (int n = 0; n <= int(modelo.size()); ++n) {
        ASSERT_EQ(hojas.VisiblesAntes(n), nAntes) << n;
        if (n < int(modelo.size()) && modelo[n].bVisible)
            ++nAntes;
    }
    for (int k = 0; k <= int(visibles.size()) + 1; ++k)
        ASSERT_EQ(hojas.PosicionVisible(k), k >= 1 && k <= int(visibles.size()) ? visibles[k - 1] : -1) << k;
}

TEST(SecuenciaPaginas, VaciaNoTieneNiPaginasNiVisibles)
{
    CHojas hojas;
    EXPECT_TRUE(hojas.EstaVacia());
    Comparar(hojas, {});
    hojas.Insertar(0, {7, false});
    Comparar(hojas, {{7, false}});
    EXPECT_EQ(hojas.Quitar(0).nId, 7);
    EXPECT_TRUE(hojas.EstaVacia());
}

// Insertions at the front, the back and in the middle, removals anywhere
// and visibility changes, in a long random run checked now and then.
TEST(SecuenciaPaginas, GuardaElOrdenYLosVisiblesComoUnaLista)
{
    CHojas hojas;
    std::vector<stHoja> modelo;
    QRandomGenerator azar(72);
    int nSiguiente = 0;
    for (int paso = 0; paso < 4000; ++paso) {
        const int nTamano = int(modelo.size());
        const int accion = int(azar.bounded(10));
        if (accion < 5 || nTamano == 0) {
            // Appends most often, as a form builds its pages.
            const int n = accion < 2 ? nTamano : int(azar.bounded(nTamano + 1));
            const stHoja hoja{nSiguiente++, azar.bounded(4) != 0};
            hojas.Insertar(n, hoja);
            modelo.insert(modelo.begin() + n, hoja);
        } else if (accion < 8) {
            const int n = accion == 5 ? nTamano - 1 : int(azar.bounded(nTamano));
            EXPECT_EQ(hojas.Quitar(n).nId, modelo[n].nId);
            modelo.erase(modelo.begin() + n);
        } else {
            const int n = int(azar.bounded(nTamano));
            hojas.Cambiar(n, [](stHoja& hoja) { hoja.bVisible = !hoja.bVisible; });
            modelo[n].bVisible = !modelo[n].bVisible;
        }
        if (paso % 97 == 0)
            Comparar(hojas, modelo);
    }
    Comparar(hojas, modelo);
    hojas.Vaciar();
    Comparar(hojas, {});
}

} // namespace
