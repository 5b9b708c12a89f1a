#pragma once

// Boxes of the first annex-1 page (page 0) that the generation and the
// private document read: the parties and the date of death.
namespace Pelvan::Anexo1 {

enum : int {
    CAS_NIF_REPRESENTANTE = 17,
    CAS_NUMERO_CAUSANTE = 22,
    CAS_VIA_CAUSANTE = 23,
    CAS_SIGLAS_CAUSANTE = 24,
    CAS_MUNICIPIO_CAUSANTE = 26,
    CAS_NOMBRE_CAUSANTE = 28,
    CAS_NIF_CAUSANTE = 29,
    // The accrual date as three texts: day, month number and year.
    CAS_DIA_DEVENGO = 176,
    CAS_MES_DEVENGO = 177,
    CAS_ANIO_DEVENGO = 178,
    CAS_NIF_PRESENTADOR = 180,
    CAS_NOMBRE_PRESENTADOR = 181,
    CAS_TERCERO_PRESENTADOR = 182,
};

} // namespace Pelvan::Anexo1
