#include "form660/vistaspelvan.h"

#include "dialogs/assets/mtobienderechodlg.h"
#include "dialogs/assets/mtocuentasbancariasdlg.h"
#include "dialogs/assets/mtovalmobneg.h"
#include "dialogs/assets/mtovalmobnoneg.h"
#include "dialogs/assets/mtovehiculosdlg.h"
#include "form660/declaracionpelvan.h"
#include "form660/paginaspelvan.h"

// Page 5: the sections D (bank accounts), E (securities traded on organised
// markets), F (securities not traded there), G (vehicles, aircraft and
// boats) and H (other goods and rights), each a grid of rows with its three
// totals, and a list button and a help button per section.

using namespace Pelvan;

namespace {

using T = stControlPagina;

// The grid rows are closer than a box is high on the printed form; a box
// takes the height between two rows.
constexpr int kAltoFila = 9;

struct stColumna5
{
    const char* pszRotulo;
    T::Tipo tipo;
    int nX;
    int nAncho;
    int nIds[4];
};

struct stSeccion5
{
    const char* pszTitulo;
    QRect rectTitulo;
    int nPrimera;          // box of column 0, row 0
    int nFilas;
    int nY[4];             // the rows
    QList<stColumna5> columnas;
    int nYTotales;
    int nIdsTotales[3];
    QRect rectTotales[3];  // x and width; the y is nYTotales
    const char* pszTotal;  // the caption of the section's total
    int nIdLista;
    QPoint lista;
    int nCasillaLista;     // the list's pseudo box
    int nIdAyuda;
    QPoint ayuda;
    const char* pszAncla;
};

const stSeccion5 kSecciones[] = {
    {"D.- CUENTAS BANCARIAS", {45, 183, 92, 10}, 2913, 4, {210, 220, 229, 239},
     {{"P", T::Edit, 44, 10, {9400, 10278, 10262, 10116}},
      {"G", T::Edit, 57, 8, {9401, 10294, 10025, 9477}},
      {"% TITULARIDAD", T::EditDecimal, 69, 27, {9402, 9476, 10033, 9480}},
      {"ENTIDAD DE DEPÓSITOS", T::Edit, 101, 176, {9403, 9497, 10284, 9483}},
      {"N.º DE CUENTA O DEPÓSITO", T::Edit, 283, 119, {9404, 9509, 10104, 9486}},
      {"VALOR DECLARADO", T::EditDecimal, 407, 66, {9405, 9515, 10110, 9489}}},
     259, {9406, 9407, 9408}, {{77, 0, 55, 0}, {213, 0, 55, 0}, {362, 0, 56, 0}}, "D Total de los bienes (p+g)",
     9597, {31, 208}, 9205, 9603, {139, 183}, "Cuentas"},
    {"E.- VALORES MOBILIARIOS NEGOCIADOS EN MERCADOS ORGANIZADOS", {45, 279, 252, 10}, 2940, 4, {311, 321, 331, 341},
     {{"P", T::Edit, 44, 10, {10162, 9523, 9533, 9539}},
      {"G", T::Edit, 57, 8, {10164, 9524, 9534, 9540}},
      {"% TITULARIDAD", T::EditDecimal, 69, 27, {10166, 9525, 9535, 9541}},
      {"DESCRIPCIÓN", T::Edit, 101, 211, {10168, 9527, 9536, 9542}},
      {"COTIZACIÓN", T::EditDecimal, 318, 35, {9520, 9529, 9537, 9543}},
      {"N.º TÍTULOS", T::EditNumero, 374, 28, {9522, 9531, 9538, 9544}},
      {"VALOR DECLARADO", T::EditDecimal, 407, 66, {9632, 9635, 9638, 9640}}},
     360, {9490, 9492, 10128}, {{78, 0, 55, 0}, {214, 0, 55, 0}, {362, 0, 56, 0}}, "E Total de los bienes (p+g)",
     9979, {31, 309}, 9206, 9609, {299, 279}, "Valores_Neg"},
    {"F.-VALORES MOBILIARIOS NO NEGOCIADOS EN MERCADOS ORGANIZADOS", {45, 376, 262, 10}, 2971, 4,
     {411, 420, 430, 440},
     {{"P", T::Edit, 44, 10, {9545, 9551, 9557, 9563}},
      {"G", T::Edit, 58, 8, {9546, 9552, 9558, 9564}},
      {"% TITULARIDAD", T::EditDecimal, 70, 27, {9547, 9553, 9559, 9565}},
      {"NIF", T::Edit, 102, 57, {9548, 9554, 9560, 9566}},
      {"DESCRIPCIÓN", T::Edit, 164, 149, {9549, 9555, 9561, 9567}},
      {"VALOR", T::EditDecimal, 318, 36, {9550, 9556, 9562, 9568}},
      {"N.º TÍTULOS", T::EditNumero, 375, 28, {9618, 9620, 9622, 9624}},
      {"VALOR DECLARADO", T::EditDecimal, 407, 66, {9642, 9644, 9646, 9648}}},
     460, {10134, 9498, 9500}, {{77, 0, 55, 0}, {213, 0, 55, 0}, {362, 0, 56, 0}}, "F Total de los bienes (p+g)",
     9978, {31, 410}, 9207, 9611, {310, 376}, "Valores_No_Neg"},
    {"G.- VEHÍCULOS, AERONAVES Y EMBARCACIONES", {45, 477, 172, 10}, 3006, 4, {507, 516, 526, 536},
     {{"P", T::Edit, 44, 10, {9569, 9575, 9581, 9587}},
      {"G", T::Edit, 58, 8, {9570, 9576, 9582, 9588}},
      {"% TITULARIDAD", T::EditDecimal, 70, 27, {9571, 9577, 9583, 9589}},
      {"FECHA 1.ª MATRICULACIÓN", T::Edit, 102, 74, {9572, 9578, 9584, 9590}},
      {"MARCA / MODELO", T::Edit, 182, 219, {9573, 9579, 9585, 9591}},
      {"VALOR DECLARADO", T::EditDecimal, 408, 66, {9574, 9580, 9586, 9592}}},
     557, {9501, 10142, 10146}, {{77, 0, 55, 0}, {213, 0, 55, 0}, {362, 0, 56, 0}}, "G Total de los bienes (p+g)",
     9980, {31, 505}, 9208, 9612, {219, 477}, "Vehiculos"},
    {"H.- OTROS BIENES Y DERECHOS", {45, 573, 114, 10}, 3033, 3, {603, 612, 622},
     {{"P", T::Edit, 44, 10, {9593, 9599, 9605}},
      {"G", T::Edit, 58, 8, {9594, 9600, 9606}},
      {"% TITULARIDAD", T::EditDecimal, 70, 27, {9595, 9601, 9607}},
      {"DESCRIPCIÓN", T::Edit, 102, 300, {9596, 9602, 9608}},
      {"VALOR DECLARADO", T::EditDecimal, 408, 66, {9598, 9604, 9610}}},
     645, {9508, 10154, 10158}, {{74, 0, 55, 0}, {213, 0, 55, 0}, {360, -1, 57, 0}}, "H Total de los bienes (p+g)",
     9982, {31, 603}, 9209, 9981, {161, 573}, "Otros_Bienes"},
};

const char* const kRotulosTotales[] = {"Total Bienes Privativos (p)", "Total Bienes Gananciales/2 (g)"};

// The rows of every section, each its dialog; only the non-traded securities
// feed the exemptions of annex 7 as well (their reductions).
DialogoLista Dialogo(int nIdLista)
{
    switch (nIdLista) {
    case 9597:
        return [](CPelvanDoc&, bool bEdicion, const QString& sModelo, const QString& sDeclaracion, QWidget* pPadre) {
            CMtoCuentasBancariasDlg dlg(bEdicion, sModelo, sDeclaracion, pPadre);
            return dlg.DoModal();
        };
    case 9979:
        return [](CPelvanDoc&, bool bEdicion, const QString& sModelo, const QString& sDeclaracion, QWidget* pPadre) {
            CMtoValMobNeg dlg(bEdicion, sModelo, sDeclaracion, true, pPadre);
            return dlg.DoModal();
        };
    case 9978:
        return [](CPelvanDoc&, bool bEdicion, const QString& sModelo, const QString& sDeclaracion, QWidget* pPadre) {
            CMtoValMobNoNeg dlg(bEdicion, sModelo, sDeclaracion, pPadre);
            return dlg.DoModal();
        };
    case 9980:
        return [](CPelvanDoc&, bool bEdicion, const QString& sModelo, const QString& sDeclaracion, QWidget* pPadre) {
            CMtoVehiculosDlg dlg(bEdicion, sModelo, sDeclaracion, true, pPadre);
            return dlg.DoModal();
        };
    default:
        return [](CPelvanDoc& doc, bool bEdicion, const QString& sModelo, const QString& sDeclaracion,
                  QWidget* pPadre) {
            CMtoBienDerechoDlg dlg(&doc, bEdicion, sModelo, sDeclaracion, true, pPadre);
            return dlg.DoModal();
        };
    }
}

stPaginaPelvan Declarar5()
{
    CDeclaracionPelvan decl(kPagina5, kPagina5, ReglaOcurrencia::PrimeraHabilita);
    decl.Cabecera({47, 86, 186, 47}, {368, 103, 101, 14})
        .Rotulo({45, 150, 440, 10}, "BIENES Y DERECHOS DEL CAUSANTE")
        .Rotulo({45, 660, 300, 10}, "P Privativos, G Gananciales")
        .Casilla(28, IDC_NOMBRE_CAUSANTE, T::Edit, {129, 167, 360, kAltoCasilla}, kEstiloTexto, "Apellidos y Nombre")
        .Casilla(29, IDC_NIF_CAUSANTE, T::Edit, {45, 167, 78, kAltoCasilla}, kEstiloTexto, "N.I.F.");
    for (const stSeccion5& s : kSecciones) {
        decl.Rotulo(s.rectTitulo, s.pszTitulo);
        for (int r = 0; r < s.nFilas; ++r) {
            for (int c = 0; c < s.columnas.size(); ++c) {
                const stColumna5& col = s.columnas[c];
                // The second N.º TÍTULOS box of section F sits a unit lower.
                const int nY = s.nY[r] + (s.nPrimera == 2971 && c == 6 && r == 1 ? 1 : 0);
                decl.Casilla(s.nPrimera + s.nFilas * c + r, col.nIds[r], col.tipo, {col.nX, nY, col.nAncho, kAltoFila},
                             kEstiloTexto, r == 0 ? col.pszRotulo : nullptr);
            }
        }
        const int nTotales = s.nPrimera + s.nFilas * int(s.columnas.size());
        for (int i = 0; i < 3; ++i) {
            const QRect& t = s.rectTotales[i];
            decl.Casilla(nTotales + i, s.nIdsTotales[i], T::EditDecimal,
                         {t.x(), s.nYTotales + t.y(), t.width(), kAltoCasilla}, kEstiloTexto,
                         i < 2 ? kRotulosTotales[i] : s.pszTotal);
        }
        QList<PasoDocumento> pasos{&CPelvanDoc::InicializarDatosAnexo5, &CPelvanDoc::CalcularTotalesAnexo5};
        if (s.nIdLista == 9978)
            pasos << &CPelvanDoc::InicializarDatosAnexo7 << &CPelvanDoc::CalcularTotalesAnexo7
                  << &CPelvanDoc::CalcularAnexo7;
        decl.Lista(s.lista, {s.nIdLista, s.nCasillaLista, s.nIdLista == 9978, Dialogo(s.nIdLista), pasos})
            .Ayuda(s.ayuda, s.nIdAyuda, s.pszAncla);
    }
    return decl.Pagina();
}

} // namespace

const stPaginaPelvan& Pelvan::Pagina5()
{
    static const stPaginaPelvan pagina = Declarar5();
    return pagina;
}

CPelvanP5View::CPelvanP5View(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, Pagina5())
{
}
