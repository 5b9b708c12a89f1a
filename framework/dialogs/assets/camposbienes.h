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

// The goods of the other-goods table (FUBIEOTR) as both its dialogs show
// them: percentage transmitted, description and a declared value, the
// figures as the program writes amounts.
enum : int { IDC_PORCENTAJE_TRANSMISION = 1702, IDC_DESCRIPCION_BIEN = 1514, IDC_VALOR_BIEN = 1505 };

constexpr CColumnaMto kColumnaPorcentajeTransmision{.szTitulo = "% Transmisión", .nTwips = 1200,
                                                    .szColumna = "NUMPORCEN",
                                                    .eFormato = EFormatoColumnaMto::Importe, .bDerecha = true};
constexpr CColumnaMto kColumnaDescripcionBien{.szTitulo = "Descripción del bien", .nTwips = 4300,
                                              .szColumna = "DESCRIPC"};

constexpr CColumnaMto ColumnaValorBien(const char* szColumna)
{
    return {.szTitulo = "Valor declarado", .nTwips = 1850, .szColumna = szColumna,
            .eFormato = EFormatoColumnaMto::Importe, .bDerecha = true};
}

constexpr CCampoMto CampoPorcentajeTransmision()
{
    return {.nId = IDC_PORCENTAJE_TRANSMISION, .eTipo = ETipoCampoMto::Importe, .szColumna = "NUMPORCEN",
            .szEtiqueta = "% Transmisión:*", .rEtiqueta = {14, 98, 56, 8}, .rControl = {72, 96, 50, 12},
            .eCondicion = ECondicionMto::Porcentaje, .nMensaje = IDS_PORCENTAJE_TITULARIDAD, .nDigitos = 5,
            .bDerecha = true};
}

constexpr CCampoMto CampoValorBien(const char* szColumna)
{
    return {.nId = IDC_VALOR_BIEN, .eTipo = ETipoCampoMto::Importe, .szColumna = szColumna,
            .szEtiqueta = "Valor declarado:*", .rEtiqueta = {14, 134, 60, 8}, .rControl = {76, 132, 80, 12},
            .eCondicion = ECondicionMto::Positivo, .nMensaje = IDS_VALOR_DECLARADO_POSITIVO, .nDigitos = 12,
            .bDerecha = true};
}

// bVacioNulo: an empty description is stored as null.
constexpr CCampoMto CampoDescripcionBien(bool bVacioNulo)
{
    return {.nId = IDC_DESCRIPCION_BIEN, .eTipo = ETipoCampoMto::Texto, .szColumna = "DESCRIPC",
            .szEtiqueta = "Descripción del Bien:*", .rEtiqueta = {14, 116, 80, 8}, .rControl = {96, 114, 293, 12},
            .nLongitud = 50, .bMayusculas = true, .bVacioNulo = bVacioNulo};
}
