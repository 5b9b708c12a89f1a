#include "form601/dorsenpaaview.h"

#include "form601/dorsendoc.h"
#include "view/controles/botonscroll.h"
#include "view/controles/edittrans.h"

using namespace Dorsen;

namespace {

using T = stControlPagina;

const stControlPlantilla kPlantilla[] = {
    {IDC_TITULO1, T::StaticBold, {73, 12, 120, 20}, 0, 0, 0},
    {IDC_TITULO2, T::StaticBold, {73, 30, 155, 14}, 0, 0, 0},
    {IDC_CODIGO_PDF417, T::Static, {45, 70, 186, 47}, 0, 0, 0},
    {IDC_CODIGO_ANEXO, T::Edit, {399, 89, 101, 14}, kMayus | kCentro | kInhabilitado, 0, 0},
    {24135, T::Edit, {44, 166, 34, 12}, kMayus|kCentro|kInhabilitado, 91, 0},
    {24166, T::Edit, {44, 249, 34, 12}, kMayus|kCentro|kInhabilitado, 104, 0},
    {24190, T::Edit, {44, 332, 34, 12}, kMayus|kCentro|kInhabilitado, 117, 0},
    {24195, T::Edit, {44, 415, 34, 12}, kMayus|kCentro|kInhabilitado, 965, 0},
    {24136, T::Edit, {81, 166, 149, 12}, kMayus|kInhabilitado, 92, 0},
    {24137, T::Edit, {81, 249, 149, 12}, kMayus|kInhabilitado, 105, 0},
    {24193, T::Edit, {81, 332, 149, 12}, kMayus|kInhabilitado, 118, 0},
    {24198, T::Edit, {81, 415, 149, 12}, kMayus|kInhabilitado, 966, 0},
    {24116, T::EditNumero, {234, 166, 21, 12}, kMayus|kCentro|kInhabilitado, 93, 0},
    {24138, T::EditNumero, {234, 249, 21, 12}, kMayus|kCentro|kInhabilitado, 106, 0},
    {24196, T::EditNumero, {234, 332, 21, 12}, kMayus|kCentro|kInhabilitado, 119, 0},
    {24200, T::EditNumero, {234, 415, 21, 12}, kMayus|kCentro|kInhabilitado, 967, 0},
    {24142, T::EditNumero, {259, 166, 41, 12}, kMayus|kCentro|kInhabilitado, 920, 0},
    {24145, T::EditNumero, {259, 249, 41, 12}, kMayus|kCentro|kInhabilitado, 921, 0},
    {24147, T::EditNumero, {259, 332, 41, 12}, kMayus|kCentro|kInhabilitado, 922, 0},
    {24150, T::EditNumero, {259, 415, 41, 12}, kMayus|kCentro|kInhabilitado, 923, 0},
    {24119, T::Edit, {305, 166, 23, 12}, kMayus|kCentro|kInhabilitado, 95, 0},
    {24172, T::Edit, {305, 249, 23, 12}, kMayus|kCentro|kInhabilitado, 108, 0},
    {24203, T::Edit, {305, 332, 23, 12}, kMayus|kCentro|kInhabilitado, 121, 0},
    {24202, T::EditNumero, {305, 415, 23, 12}, kMayus|kCentro|kInhabilitado, 968, 0},
    {24120, T::Edit, {331, 166, 20, 12}, kMayus|kCentro|kInhabilitado, 96, 0},
    {24173, T::Edit, {331, 249, 20, 12}, kMayus|kCentro|kInhabilitado, 109, 0},
    {24206, T::Edit, {331, 332, 20, 12}, kMayus|kCentro|kInhabilitado, 122, 0},
    {24205, T::EditNumero, {331, 415, 20, 12}, kMayus|kCentro|kInhabilitado, 969, 0},
    {24121, T::Edit, {45, 186, 32, 12}, kMayus|kCentro|kInhabilitado, 97, 0},
    {24174, T::Edit, {45, 269, 32, 12}, kMayus|kCentro|kInhabilitado, 110, 0},
    {24209, T::Edit, {45, 352, 32, 12}, kMayus|kCentro|kInhabilitado, 123, 0},
    {24208, T::EditNumero, {45, 435, 32, 12}, kMayus|kCentro|kInhabilitado, 970, 0},
    {24118, T::EditNumero, {80, 186, 50, 12}, kMayus|kCentro|kInhabilitado, 924, 0},
    {24154, T::EditNumero, {80, 269, 50, 12}, kMayus|kCentro|kInhabilitado, 925, 0},
    {24156, T::EditNumero, {80, 352, 50, 12}, kMayus|kCentro|kInhabilitado, 926, 0},
    {24159, T::EditNumero, {80, 435, 50, 12}, kMayus|kCentro|kInhabilitado, 927, 0},
    {24115, T::Edit, {132, 186, 101, 12}, kMayus|kInhabilitado, 89, 0},
    {24129, T::Edit, {132, 269, 101, 12}, kMayus|kInhabilitado, 102, 0},
    {24184, T::Edit, {132, 352, 101, 12}, kMayus|kInhabilitado, 115, 0},
    {24222, T::Edit, {132, 435, 101, 12}, kMayus|kInhabilitado, 135, 0},
    {24134, T::Edit, {237, 186, 115, 12}, kMayus|kInhabilitado, 90, 0},
    {24130, T::Edit, {237, 269, 115, 12}, kMayus|kInhabilitado, 103, 0},
    {24187, T::Edit, {237, 352, 115, 12}, kMayus|kInhabilitado, 116, 0},
    {24225, T::Edit, {237, 435, 115, 12}, kMayus|kInhabilitado, 134, 0},
    {24122, T::EditNumero, {45, 205, 62, 12}, kMayus|kCentro|kInhabilitado, 98, 0},
    {24175, T::EditNumero, {45, 288, 62, 12}, kMayus|kCentro|kInhabilitado, 111, 0},
    {24212, T::EditNumero, {45, 371, 62, 12}, kMayus|kCentro|kInhabilitado, 124, 0},
    {24211, T::EditNumero, {45, 454, 62, 12}, kMayus|kCentro|kInhabilitado, 971, 0},
    {24435, T::Edit, {110, 205, 122, 12}, kMayus|kInhabilitado, 140, 0},
    {24436, T::Edit, {110, 288, 122, 12}, kMayus|kInhabilitado, 141, 0},
    {24437, T::Edit, {110, 371, 122, 12}, kMayus|kInhabilitado, 142, 0},
    {24438, T::Edit, {110, 454, 122, 12}, kMayus|kInhabilitado, 143, 0},
    {24165, T::EditDecimal, {236, 205, 64, 12}, kMayus|kInhabilitado, 928, 0},
    {24179, T::EditDecimal, {236, 288, 64, 12}, kMayus|kInhabilitado, 929, 0},
    {24186, T::EditDecimal, {236, 371, 64, 12}, kMayus|kInhabilitado, 930, 0},
    {24217, T::EditDecimal, {236, 454, 64, 12}, kMayus|kInhabilitado, 931, 0},
    {24162, T::EditNumero, {304, 205, 47, 12}, kMayus|kCentro|kInhabilitado, 932, 0},
    {24181, T::EditNumero, {304, 288, 47, 12}, kMayus|kCentro|kInhabilitado, 933, 0},
    {24189, T::EditNumero, {304, 371, 47, 12}, kMayus|kCentro|kInhabilitado, 934, 0},
    {24221, T::EditNumero, {304, 454, 47, 12}, kMayus|kCentro|kInhabilitado, 935, 0},
    {24168, T::Edit, {45, 226, 47, 12}, kMayus|kInhabilitado, 961, 0},
    {24183, T::Edit, {45, 309, 47, 12}, kMayus|kInhabilitado, 962, 0},
    {24192, T::Edit, {45, 392, 47, 12}, kMayus|kInhabilitado, 963, 0},
    {24214, T::Edit, {45, 475, 47, 12}, kMayus|kInhabilitado, 964, 0},
    {24447, T::Edit, {95, 226, 255, 12}, kMayus|kInhabilitado, 136, 0},
    {24448, T::Edit, {95, 309, 255, 12}, kMayus|kInhabilitado, 137, 0},
    {24449, T::Edit, {95, 392, 255, 12}, kMayus|kInhabilitado, 138, 0},
    {24450, T::Edit, {95, 475, 255, 12}, kMayus|kInhabilitado, 139, 0},
    {24123, T::EditDecimal, {444, 163, 45, 12}, kMayus|kDerecha|kInhabilitado, 99, 0},
    {24176, T::EditDecimal, {444, 246, 45, 12}, kMayus|kDerecha|kInhabilitado, 112, 0},
    {24215, T::EditDecimal, {444, 329, 45, 12}, kMayus|kDerecha|kInhabilitado, 125, 0},
    {24219, T::Edit, {444, 412, 45, 12}, kMayus|kDerecha|kInhabilitado, 936, 0},
    {24527, T::Casilla, {410, 178, 8, 8}, kInhabilitado, 325, 0},
    {24528, T::Casilla, {410, 261, 8, 8}, kInhabilitado, 327, 0},
    {24529, T::Casilla, {410, 344, 8, 8}, kInhabilitado, 329, 0},
    {24570, T::Casilla, {410, 427, 8, 8}, kInhabilitado, 972, 0},
    {24246, T::Casilla, {430, 178, 8, 8}, kInhabilitado, 326, 0},
    {24248, T::Casilla, {430, 261, 8, 8}, kInhabilitado, 328, 0},
    {24250, T::Casilla, {430, 344, 8, 8}, kInhabilitado, 330, 0},
    {24571, T::Casilla, {430, 427, 8, 8}, kInhabilitado, 973, 0},
    {24126, T::EditNumero, {463, 178, 35, 12}, kMayus|kCentro|kInhabilitado, 937, 0},
    {24128, T::EditNumero, {463, 261, 35, 12}, kMayus|kCentro|kInhabilitado, 938, 0},
    {24133, T::EditNumero, {463, 344, 35, 12}, kMayus|kCentro|kInhabilitado, 939, 0},
    {24140, T::EditNumero, {463, 427, 35, 12}, kMayus|kCentro|kInhabilitado, 940, 0},
    {24558, T::Casilla, {396, 191, 8, 8}, kInhabilitado, 941, 0},
    {24562, T::Casilla, {396, 274, 8, 8}, kInhabilitado, 942, 0},
    {24566, T::Casilla, {396, 357, 8, 8}, kInhabilitado, 943, 0},
    {24572, T::Casilla, {396, 440, 8, 8}, kInhabilitado, 944, 0},
    {24559, T::Casilla, {417, 191, 8, 8}, kInhabilitado, 945, 0},
    {24563, T::Casilla, {417, 274, 8, 8}, kInhabilitado, 946, 0},
    {24567, T::Casilla, {417, 357, 8, 8}, kInhabilitado, 947, 0},
    {24573, T::Casilla, {417, 440, 8, 8}, kInhabilitado, 948, 0},
    {24560, T::Casilla, {476, 191, 8, 8}, kInhabilitado, 949, 0},
    {24564, T::Casilla, {476, 274, 8, 8}, kInhabilitado, 950, 0},
    {24568, T::Casilla, {476, 357, 8, 8}, kInhabilitado, 951, 0},
    {24574, T::Casilla, {476, 440, 8, 8}, kInhabilitado, 952, 0},
    {24561, T::Casilla, {493, 191, 8, 8}, kInhabilitado, 953, 0},
    {24565, T::Casilla, {493, 274, 8, 8}, kInhabilitado, 954, 0},
    {24569, T::Casilla, {493, 357, 8, 8}, kInhabilitado, 955, 0},
    {24575, T::Casilla, {493, 440, 8, 8}, kInhabilitado, 956, 0},
    {24546, T::EditDecimal, {408, 204, 76, 12}, kMayus|kDerecha|kInhabilitado, 957, 0},
    {24547, T::EditDecimal, {408, 287, 76, 12}, kMayus|kDerecha|kInhabilitado, 958, 0},
    {24548, T::EditDecimal, {408, 370, 76, 12}, kMayus|kDerecha|kInhabilitado, 959, 0},
    {24549, T::EditDecimal, {408, 453, 76, 12}, kMayus|kDerecha|kInhabilitado, 960, 0},
    {24451, T::Edit, {410, 222, 74, 12}, kMayus|kDerecha|kInhabilitado, 144, 0},
    {24452, T::Edit, {410, 305, 74, 12}, kMayus|kDerecha|kInhabilitado, 145, 0},
    {24453, T::Edit, {410, 388, 74, 12}, kMayus|kDerecha|kInhabilitado, 146, 0},
    {24454, T::Edit, {410, 471, 74, 12}, kMayus|kDerecha|kInhabilitado, 147, 0},
    {23586, T::Casilla, {390, 161, 8, 8}, kInhabilitado, 1101, 0},
    {24339, T::Edit, {45, 521, 132, 12}, kMayus|kInhabilitado, 152, 0},
    {24358, T::Edit, {45, 604, 132, 12}, kMayus|kInhabilitado, 160, 0},
    {24376, T::Edit, {179, 521, 176, 12}, kMayus|kInhabilitado, 153, 0},
    {24379, T::Edit, {179, 604, 176, 12}, kMayus|kInhabilitado, 161, 0},
    {24345, T::Edit, {45, 541, 189, 12}, kMayus|kInhabilitado, 974, 0},
    {24366, T::Edit, {45, 624, 189, 12}, kMayus|kInhabilitado, 975, 0},
    {24343, T::Edit, {237, 541, 40, 12}, kMayus|kCentro|kInhabilitado, 155, 0},
    {24364, T::Edit, {237, 624, 40, 12}, kMayus|kCentro|kInhabilitado, 163, 0},
    {24346, T::Edit, {281, 541, 34, 12}, kMayus|kCentro|kInhabilitado, 156, 0},
    {24367, T::Edit, {281, 624, 34, 12}, kMayus|kCentro|kInhabilitado, 164, 0},
    {24354, T::Edit, {317, 541, 38, 12}, kMayus|kCentro|kInhabilitado, 976, 0},
    {24375, T::Edit, {317, 624, 38, 12}, kMayus|kCentro|kInhabilitado, 977, 0},
    {24348, T::Edit, {45, 561, 58, 12}, kMayus|kInhabilitado, 978, 0},
    {24369, T::Edit, {45, 644, 58, 12}, kMayus|kInhabilitado, 991, 0},
    {24352, T::Edit, {107, 561, 130, 12}, kMayus|kInhabilitado, 158, 0},
    {24373, T::Edit, {107, 644, 130, 12}, kMayus|kInhabilitado, 166, 0},
    {24360, T::Edit, {239, 561, 41, 12}, kMayus|kInhabilitado, 979, 0},
    {24378, T::Edit, {239, 644, 41, 12}, kMayus|kInhabilitado, 980, 0},
    {24363, T::Edit, {282, 561, 72, 12}, kMayus|kInhabilitado, 981, 0},
    {24381, T::Edit, {282, 644, 72, 12}, kMayus|kInhabilitado, 982, 0},
    {24351, T::Edit, {46, 581, 47, 12}, kMayus|kInhabilitado, 983, 0},
    {24372, T::Edit, {46, 664, 47, 12}, kMayus|kInhabilitado, 984, 0},
    {24341, T::Edit, {96, 581, 258, 12}, kMayus|kInhabilitado, 154, 0},
    {24361, T::Edit, {96, 664, 258, 12}, kMayus|kInhabilitado, 162, 0},
    {24224, T::Edit, {440, 517, 45, 12}, kMayus|kDerecha|kInhabilitado, 985, 0},
    {24227, T::Edit, {440, 600, 45, 12}, kMayus|kDerecha|kInhabilitado, 986, 0},
    {24349, T::EditDecimal, {441, 533, 42, 12}, kMayus|kDerecha|kInhabilitado, 157, 0},
    {24370, T::EditDecimal, {441, 616, 42, 12}, kMayus|kDerecha|kInhabilitado, 165, 0},
    {24229, T::EditDecimal, {441, 546, 42, 12}, kMayus|kDerecha|kInhabilitado, 987, 0},
    {24233, T::EditDecimal, {441, 629, 42, 12}, kMayus|kDerecha|kInhabilitado, 988, 0},
    {24231, T::EditDecimal, {441, 559, 42, 12}, kMayus|kDerecha|kInhabilitado, 989, 0},
    {24235, T::EditDecimal, {441, 642, 42, 12}, kMayus|kDerecha|kInhabilitado, 990, 0},
    {24355, T::EditDecimal, {410, 577, 79, 12}, kMayus|kDerecha|kInhabilitado, 159, 0},
    {24382, T::EditDecimal, {410, 660, 79, 12}, kMayus|kDerecha|kInhabilitado, 167, 0},
};

const QList<stControlPagina> kControles = Declaracion(kPlantilla);

// The code lists of the coded boxes.
enum class Lista { Provincias, Municipios, TiposBien, ClcComun, Clc, Gan, Otr, Exp };

struct stCasillaLista
{
    int nCasilla;
    Lista carga;
    Lista salvado;
};
// In load order: each province before its municipality.
constexpr stCasillaLista kListas[] = {
    {89, Lista::Provincias, Lista::Provincias},   {90, Lista::Municipios, Lista::Municipios},
    {102, Lista::Provincias, Lista::Provincias},  {103, Lista::Municipios, Lista::Municipios},
    {115, Lista::Provincias, Lista::Provincias},  {116, Lista::Municipios, Lista::Municipios},
    {135, Lista::Provincias, Lista::Provincias},  {134, Lista::Municipios, Lista::Municipios},
    {152, Lista::Provincias, Lista::Provincias},  {153, Lista::Municipios, Lista::Municipios},
    {160, Lista::Provincias, Lista::Provincias},  {161, Lista::Municipios, Lista::Municipios},
    {140, Lista::TiposBien, Lista::TiposBien},    {141, Lista::TiposBien, Lista::TiposBien},
    {142, Lista::TiposBien, Lista::TiposBien},    {143, Lista::TiposBien, Lista::TiposBien},
    {981, Lista::TiposBien, Lista::TiposBien},    {982, Lista::TiposBien, Lista::TiposBien},
    // The kind of cultivation shows through the shared list and is stored
    // through the form's own.
    {158, Lista::ClcComun, Lista::Clc},           {166, Lista::ClcComun, Lista::Clc},
    {978, Lista::Gan, Lista::Gan},                {991, Lista::Gan, Lista::Gan},
    {979, Lista::Otr, Lista::Otr},                {980, Lista::Otr, Lista::Otr},
    {983, Lista::Exp, Lista::Exp},                {984, Lista::Exp, Lista::Exp},
};

std::pair<const QStringList&, const QStringList&> Listas(const CDorsenDoc& doc, Lista lista)
{
    switch (lista) {
    case Lista::Provincias:
        return {doc.m_aCodProvincias, doc.m_aNomProvincias};
    case Lista::Municipios:
        return {doc.m_aCodMunicipios, doc.m_aNomMunicipios};
    case Lista::TiposBien:
        return {doc.m_CodTiposBien, doc.m_DescTiposBien};
    case Lista::ClcComun:
        return {doc.m_aCodCLC, doc.m_aNomCLC};
    case Lista::Clc:
        return {doc.m_CodCLC, doc.m_DescCLC};
    case Lista::Gan:
        return {doc.m_CodGAN, doc.m_DescGAN};
    case Lista::Otr:
        return {doc.m_CodOTR, doc.m_DescOTR};
    case Lista::Exp:
        break;
    }
    return {doc.m_CodEXP, doc.m_DescEXP};
}

bool EsCasillaDeDatos(const stControlPlantilla& c)
{
    return c.nCasilla > 0;
}

} // namespace

const QList<stControlPagina>& CDorsenPAAView::Controles()
{
    return kControles;
}

CDorsenPAAView::CDorsenPAAView(CDorsenDoc* pDoc)
    : CVistaAnexoDorsen(pDoc, kPlantilla)
{
}

bool CDorsenPAAView::CargarDatos()
{
    if (!CTesalView::CargarDatos())
        return false;
    CDorsenDoc* pDoc = Documento();
    for (const stControlPlantilla& c : kPlantilla) {
        if (!EsCasillaDeDatos(c))
            continue;
        if (auto* pCasilla = Control<CScrollButton>(c.nId))
            CargarControlCasilla(*pCasilla, c.nCasilla);
        else if (std::none_of(std::begin(kListas), std::end(kListas),
                              [&c](const stCasillaLista& l) { return l.nCasilla == c.nCasilla; }))
            CargarControlCasilla(*Edit(c.nCasilla), c.nCasilla);
    }
    for (const stCasillaLista& l : kListas) {
        const auto [aCodigos, aNombres] = Listas(*pDoc, l.carga);
        CargarControlCasilla(*Edit(l.nCasilla), l.nCasilla, aCodigos, aNombres);
        if (l.carga == Lista::Provincias)
            pDoc->IniMunicipios(Edit(l.nCasilla)->ObtenerCadena(), false);
    }
    CargarCabecera();
    return true;
}

bool CDorsenPAAView::SalvarDatos()
{
    if (!CTesalView::SalvarDatos())
        return false;
    CDorsenDoc* pDoc = Documento();
    for (const stControlPlantilla& c : kPlantilla) {
        if (!EsCasillaDeDatos(c))
            continue;
        if (auto* pCasilla = Control<CScrollButton>(c.nId))
            SalvarControlCasilla(*pCasilla, c.nCasilla);
        else if (std::none_of(std::begin(kListas), std::end(kListas),
                              [&c](const stCasillaLista& l) { return l.nCasilla == c.nCasilla; }))
            SalvarControlCasilla(*Edit(c.nCasilla), c.nCasilla);
    }
    for (const stCasillaLista& l : kListas) {
        if (l.carga == Lista::Provincias)
            pDoc->IniMunicipios(Edit(l.nCasilla)->ObtenerCadena(), false);
        // A code its list has no name for shows empty: it is kept as stored.
        const auto [aCodigos, aNombres] = Listas(*pDoc, l.salvado);
        if (Edit(l.nCasilla)->ObtenerCadena().isEmpty())
            continue;
        SalvarControlCasilla(*Edit(l.nCasilla), l.nCasilla, aCodigos, aNombres);
    }
    return true;
}

QList<int> CDorsenPAAView::ControlesImpresion() const
{
    QList<int> aControles;
    for (const stControlPlantilla& c : kPlantilla)
        if (EsCasillaDeDatos(c))
            aControles << c.nId;
    return aControles;
}
