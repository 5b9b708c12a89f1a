#include "form660/vistasdocumentopelvan.h"

#include "form660/declaracionpelvan.h"
#include "form660/paginaspelvan.h"

// Page P1 of the private inheritance document: the declarant, who acts for
// the heirs and legatees; the date of death and the deceased's residence;
// the heirs and legatees, twenty a page. The province and municipalities are
// codes shown by their names: the declarant's municipality among those of
// the declarant's province, the deceased's among those of Vardel.

using namespace Pelvan;

namespace {

using T = stControlPagina;

constexpr int kHerederos = 20;
// The rows of the heirs: NIFs 8500 on, names 8520 on.
constexpr int kPrimerNif = 8500;
constexpr int kPrimerNombre = 8520;
constexpr int kYHerederos = 286;

// Their controls: the names in a run from 9998; the first NIF 10018, the
// others from 10170 in steps of two.
int IdNombre(int r)
{
    return 9998 + r;
}

int IdNif(int r)
{
    return r == 0 ? 10018 : 10170 + 2 * (r - 1);
}

stPaginaPelvan DeclararP1()
{
    using V = stVinculoPelvan;
    CDeclaracionPelvan decl(kPaginaP1, kPaginaP1, ReglaOcurrencia::Ninguna);
    decl.Cabecera()
        .Marco({330, 14, 160, 36}, "Espacio reservado para la Administración")
        .Rotulo({45, 62, 440, 10}, "DOCUMENTO PRIVADO DE MANIFESTACIÓN DE HERENCIA");
    CasillasRemitente(decl, {8540, 9990, 8541, 9986, 8542, 9987, 8543, 9988, 8544, 9989, true}, 96);
    decl.Rotulo({45, 134, 440, 20}, "en nombre propio y/o en representación de los herederos y legatarios que se "
                                    "identifican a continuación,")
        .Rotulo({45, 158, 60, 10}, "EXPONE:");
    // The date of death and the deceased, whose municipality is one of
    // Vardel's.
    CasillasLinea(decl,
                  {{8497, 9991, 45, 16, "Que con fecha", kEstiloCentrado, T::EditNumero},
                   {8498, 9992, 126, 78, "de", kEstiloCentrado},
                   {8499, 9993, 217, 24, "de", kEstiloCentrado, T::EditNumero}},
                  182);
    CasillasLinea(decl, {{8546, 9995, 73, 67, "con NIF"}}, 204);
    CasillasLinea(decl, {{8545, 9994, 293, 184, "falleció D/Dña."}}, 182);
    CasillasLinea(decl, {{8547, 9996, 287, 193, "teniendo su residencia habitual en"}}, 204);
    CasillasLinea(decl, {{8548, 9997, 81, 74, "Municipio", kEstiloTexto, T::Edit, V::Municipio}}, 226);
    decl.EnProvincia("VARDEL")
        .Rotulo({160, 227, 150, 10}, "provincia de Vardel")
        .Rotulo({45, 250, 440, 20}, "Que los herederos y legatarios del causante son, con su nombre y apellidos "
                                    "completos y su NIF:");
    // The heirs, NIFs before names, as the document numbers them.
    for (int nColumna : {kPrimerNif, kPrimerNombre})
        for (int r = 0; r < kHerederos; ++r) {
            const bool bNif = nColumna == kPrimerNif;
            decl.Casilla(nColumna + r, bNif ? IdNif(r) : IdNombre(r), T::Edit,
                         bNif ? QRect(383, kYHerederos + r * kPasoFila, 65, kAltoFila)
                              : QRect(68, kYHerederos + r * kPasoFila, 288, kAltoFila),
                         kEstiloTexto, bNif ? "NIF" : "D/Dña.");
        }
    decl.ImprimirEnOrden(QList<int>{8541, 8540, 8542, 8543, 8544, 8497, 8498, 8499, 8546, 8545, 8547, 8548}
                         + Casillas(kPrimerNif, kPrimerNombre + kHerederos - 1));
    return decl.Pagina();
}

} // namespace

const stPaginaPelvan& Pelvan::PaginaP1()
{
    static const stPaginaPelvan pagina = DeclararP1();
    return pagina;
}

CPelvanPP1View::CPelvanPP1View(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, PaginaP1())
{
}
