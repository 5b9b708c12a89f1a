#pragma once

// The heir slots of an annex-10 page: five slots of ten boxes, slot 1 at the
// top. Box b of a slot is its NIF, the boxes below it its other columns.
namespace Pelvan::Anexo10 {

constexpr int kSlots = 5;
// Slots 1 to 4 carry the taxpayers of the annex-1 page beside them.
constexpr int kSlotsAnexo1 = 4;
constexpr int kCasillasSlot = 10;

// The NIF box of a slot (1 to 5).
constexpr int CasillaBase(int nSlot)
{
    return 1950 - kCasillasSlot * (nSlot - 1);
}

// Below the NIF box of a slot.
enum : int {
    DESP_NOMBRE = 1,
    DESP_PORCENTAJE = 2, // column 31
    DESP_CAUDAL = 3,     // the heir's part of the estate, the value of the share
    DESP_COLUMNA_32 = 4, // goods added to the individual share
    DESP_COLUMNA_33 = 5, // life insurance
    DESP_COLUMNA_34 = 6, // bequeathed goods
    DESP_COLUMNA_35 = 7, // exemptions
    DESP_COLUMNA_36 = 8, // net value
    DESP_COLUMNA_37 = 9, // accumulated donations
};

} // namespace Pelvan::Anexo10
