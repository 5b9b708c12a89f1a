#include "form660/vistasdocumentopelvan.h"

#include "form660/declaracionpelvan.h"
#include "form660/paginaspelvan.h"

// Page S1: the letter that presents the deceased's life-insurance policies.
// The presenter, with address, municipality and province (codes shown by
// their names); the date of death and the deceased; the request; the place
// and date; the signature, which shows the presenter's name again and is
// stored last, so that it is what box 8650 keeps.

using namespace Pelvan;

namespace {

stPaginaPelvan DeclararS1()
{
    CDeclaracionPelvan decl(kPaginaS1, kPaginaS1, ReglaOcurrencia::Ninguna);
    decl.Cabecera()
        .Marco({330, 14, 160, 36}, "Espacio reservado para la Administración")
        .Rotulo({45, 62, 440, 10}, "PRESENTACIÓN DE PÓLIZAS DE SEGUROS SOBRE LA VIDA");
    CasillasRemitente(decl, {8650, 10208, 8651, 10209, 8652, 10210, 8653, 10211, 8654, 10212}, 96);
    CasillasLinea(decl, {{8655, 10213, 45, 440, "en nombre propio y/o en representación de los herederos de D/Dña."}},
                  140);
    decl.Rotulo({45, 158, 60, 10}, "EXPONE:");
    CasillasLinea(decl,
                  {{8656, 10214, 45, 16, "1. Que con fecha", kEstiloCentrado},
                   {8657, 10215, 126, 78, "de", kEstiloCentrado},
                   {8658, 10216, 217, 24, "de", kEstiloCentrado},
                   {8659, 10217, 293, 184, "falleció D/Dª"}},
                  182);
    CasillasLinea(decl, {{8660, 10218, 73, 67, "con NIF"}}, 204);
    decl.Rotulo({45, 222, 440, 20}, "2. Que el causante era titular de las pólizas de seguros sobre la vida que se "
                                    "relacionan en el anexo.")
        .Rotulo({45, 250, 60, 10}, "SOLICITA:")
        .Rotulo({45, 264, 440, 20}, "Que se tenga en cuenta la presentación de dichas pólizas a los efectos del "
                                    "Impuesto sobre Sucesiones y Donaciones.");
    // The signature shows the first line's box again.
    CasillasFechaYFirma(decl, 8679, {10226, 10227, 10228}, 8650, 10312, 310, 380);
    return decl.Pagina();
}

} // namespace

const stPaginaPelvan& Pelvan::PaginaS1()
{
    static const stPaginaPelvan pagina = DeclararS1();
    return pagina;
}

CPelvanPS1View::CPelvanPS1View(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, PaginaS1())
{
}
