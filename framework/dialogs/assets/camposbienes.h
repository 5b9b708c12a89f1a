#pragma once

#include "dialogs/assets/mtodlg.h"
#include "dialogs/assets/textosbienes.h"

// Fields and grid columns that several asset dialogs share, at their usual
// places in the detail area.

enum : int { IDC_CARACTER = 1594, IDC_PORCTIT = 1625 };

// The character of the asset: the texts of the list "CAR", sorted; a choice
// is required, and Aceptar checks it (message 1176) unless told not to.
constexpr CCampoMto CampoCaracter(const char* szEtiqueta, bool bComprobar = true)
{
    return {.nId = IDC_CARACTER, .eTipo = ETipoCampoMto::Caracter, .szColumna = "CDCARACTER",
            .szEtiqueta = szEtiqueta, .rEtiqueta = {14, 98, 40, 8}, .rControl = {56, 96, 90, 12},
            .eCondicion = bComprobar ? ECondicionMto::Seleccion : ECondicionMto::Ninguna,
            .nMensaje = IDS_SELECCIONE_CARACTER, .szConcepto = "CAR"};
}

// The percentage of ownership (DEPORTIT), above 0 and at most 100
// (message 1273).
constexpr CCampoMto CampoPorcentajeTitularidad()
{
    return {.nId = IDC_PORCTIT, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEPORTIT",
            .szEtiqueta = "%Titularidad:*", .rEtiqueta = {160, 98, 52, 8}, .rControl = {214, 96, 50, 12},
            .eCondicion = ECondicionMto::Porcentaje, .nMensaje = IDS_PORCENTAJE_TITULARIDAD, .nDigitos = 5};
}

// The stored character translated through the list "CAR".
constexpr CColumnaMto ColumnaCaracter(int nTwips)
{
    return {.szTitulo = "Carácter", .nTwips = nTwips, .szColumna = "CDCARACTER",
            .eFormato = EFormatoColumnaMto::Traduccion, .nCampo = IDC_CARACTER};
}

constexpr CColumnaMto kColumnaPorcentajeTitularidad{.szTitulo = "% Titularidad", .nTwips = 1050,
                                                    .szColumna = "DEPORTIT",
                                                    .eFormato = EFormatoColumnaMto::Importe, .bDerecha = true};
