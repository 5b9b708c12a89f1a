#pragma once

// The code lists in which the payload, the batch review and the annex page
// find the name of a code (CCavrelDoc::NombreCodigo). The brand, model and
// maker lists are read anew, at the accrual date of box 5, each time.
enum class CListaCavrel : int {
    Oficinas,
    Siglas,
    Provincias,
    Municipios,      // of the province code given
    TiposTransporte, // concept "VEH"
    Marcas,          // of the type letter given
    Modelos,         // of the type letter and brand given
    Fabricantes,     // boat makers
    ModelosBarco,    // of the boat maker given
    Fundamentos,     // legal grounds of exemption and non-subjection
};
