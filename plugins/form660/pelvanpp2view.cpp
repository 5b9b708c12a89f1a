#include "form660/vistasdocumentopelvan.h"

#include "form660/declaracionpelvan.h"
#include "form660/paginaspelvan.h"

// Page P2 of the private inheritance document: three lists of a
// description and its declared value, the amounts as the document writes
// them: the immovable goods, the movable goods, the charges, debts and
// expenses.

using namespace Pelvan;

namespace {

using T = stControlPagina;

constexpr unsigned kImporte = kEstiloImporte | EstiloPlantilla::kMayus;

// A list whose row r has its description in box nPrimera + r and its value
// nFilas boxes further on.
stTablaPelvan Lista(const char* pszTitulo, int nPrimera, QList<int> idsDescripcion, QList<int> idsImporte,
                    int nLineasTitulo = 1)
{
    const int nFilas = int(idsDescripcion.size());
    return {pszTitulo,
            nPrimera,
            nFilas,
            {{"Descripción", T::Edit, kEstiloTexto, 45, 268, std::move(idsDescripcion)},
             {"Valor declarado.", T::Edit, kImporte, 381, 84, std::move(idsImporte)}},
            {},
            kEstiloImporte,
            nLineasTitulo};
}

// The controls of a list that number on in steps of two.
QList<int> DeDosEnDos(int nPrimero, int nCuantos)
{
    QList<int> ids;
    for (int k = 0; k < nCuantos; ++k)
        ids << nPrimero + 2 * k;
    return ids;
}

stPaginaPelvan DeclararP2()
{
    CDeclaracionPelvan decl(kPaginaP2, kPaginaP2, ReglaOcurrencia::Ninguna);
    decl.Cabecera();
    int nY = CasillasTabla(decl,
                           Lista("Los bienes y derechos inmuebles pertenecientes al causante son:", 9300,
                                 DeDosEnDos(10171, 12),
                                 {10195, 9438, 9442, 9446, 9450, 9454, 9458, 9462, 9466, 9470, 9491, 9496}),
                           58);
    nY = CasillasTabla(decl,
                       Lista("Los bienes y derechos muebles (cuentas, fondos de inversión, acciones, vehículos, otros "
                             "bienes y derechos) pertenecientes al causante son:",
                             9324, {10248, 10252, 10256, 10264, 10268, 10272, 10276, 10280, 10288, 10292, 10296, 10300},
                             {9475, 10302, 10306, 10310, 9499, 9504, 9506, 9510, 9512, 9514, 9516, 9518}, 2),
                       nY + 2 * kSeparacionTablas);
    CasillasTabla(decl,
                  Lista("Cargas, Deudas y Gastos (describa las cargas, deudas y gastos y su valor):", 9348,
                        DeDosEnDos(10020, 9) << 10062, DeDosEnDos(10103, 10)),
                  nY + 2 * kSeparacionTablas);
    // Each list, its descriptions and then its values.
    decl.ImprimirEnOrden(Casillas(9300, 9367));
    return decl.Pagina();
}

} // namespace

const stPaginaPelvan& Pelvan::PaginaP2()
{
    static const stPaginaPelvan pagina = DeclararP2();
    return pagina;
}

CPelvanPP2View::CPelvanPP2View(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, PaginaP2())
{
}
