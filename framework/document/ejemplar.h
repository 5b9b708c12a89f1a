#pragma once

// Kinds of printed copy. Each page lists the kinds it is printed in, a print
// request lists the kinds asked for, and the page view picks the caption it
// prints from the kind.
enum Ejemplar : int {
    EJ_ADMINISTRACION = 0,         // the region's copy of the main form
    EJ_CARTA_PAGO = 1,             // payment letter
    EJ_INTERESADO = 2,             // copy for the interested party
    EJ_ENTIDAD_COLABORADORA = 3,   // copy for the collaborating bank
    EJ_430_VENDEDOR = 4,           // annex 430, seller's copy
    EJ_430_COMPRADOR = 5,          // annex 430, buyer's copy
    EJ_ANEXO_ADMINISTRACION = 6,   // annexes, administration's copy
    EJ_ANEXO_INTERESADO = 7,       // annexes, interested party's copy
    EJ_430_ADMINISTRACION = 8,     // annex 430, printed with the caption of 0
    EJ_ANEXO_039_043 = 9,          // annexes of models 039 and 043, no caption
    EJ_BORRADOR = 10,              // draft, no caption
    EJ_ADMINISTRACION_GESTION = 11,
    EJ_ADMINISTRACION_CARGO = 12,
    EJ_INTERESADO_OTRAS = 13,      // other administrations or public offices
    EJ_CAJA = 14,                  // kept by the cash office
};
