#pragma once

#include "form660/pelvanview.h"

#include <initializer_list>
#include <span>

// What the declarations of the pages share: the styles of their boxes
// (every box is shown, never typed into, but on page 8), their sizes, the
// fields of a rustic property, which pages 3A, 3B and 4 show alike, the
// sections laid out as tables and the list dialogs opened the same way.
namespace Pelvan {

inline constexpr unsigned kEstiloTexto = EstiloPlantilla::kMayus | EstiloPlantilla::kInhabilitado;
inline constexpr unsigned kEstiloCentrado =
    EstiloPlantilla::kMayus | EstiloPlantilla::kCentro | EstiloPlantilla::kInhabilitado;
inline constexpr unsigned kEstiloImporte = EstiloPlantilla::kDerecha | EstiloPlantilla::kInhabilitado;
inline constexpr unsigned kEstiloMarca = EstiloPlantilla::kInhabilitado;
inline constexpr int kAltoCasilla = 12;
inline constexpr int kLadoMarca = 8;

// A field of a rustic property, placed on one of the four lines of its
// block.
struct stCampoRustico
{
    const char* pszRotulo;
    stControlPagina::Tipo tipo;
    unsigned nEstilo;
    stVinculoPelvan::Forma forma;
    const stListaCodigos* pLista;
    int nX;
    int nLinea;
    int nAncho;
};

// Fields 0 to 18 of a rustic property, in box order.
extern const stCampoRustico kCamposRusticos[19];
inline constexpr int kCamposRustico = 19;
// Height of a property block laid on four lines.
inline constexpr int kAltoBloqueRustico = 100;

// Field k of a rustic property whose block starts at y, as box nCasilla on
// control nId.
void CasillaRustica(CDeclaracionPelvan& decl, int k, int nCasilla, int nId, int nY);

// A section laid out as a table under its title. The box of row r (from 0)
// in column c is nPrimera + nFilas * c + r; the first row carries the
// captions of the columns, the rows below show their numbers alone. The
// totals, when the section has them, are the boxes after the rows', on a
// line under them.
struct stColumnaTabla
{
    const char* pszRotulo;
    stControlPagina::Tipo tipo;
    unsigned nEstilo;
    int nX;
    int nAncho;
    QList<int> ids; // the control of each row
    // The box of row 0 the column shows when its own is empty (the rows
    // follow it); 0 for none.
    int nAlterna = 0;
};

struct stTotalTabla
{
    const char* pszRotulo;
    int nId;
    int nX;
    int nAncho;
};

struct stTablaPelvan
{
    const char* pszTitulo;
    int nPrimera;
    int nFilas;
    QList<stColumnaTabla> columnas;
    QList<stTotalTabla> totales;
    unsigned nEstiloTotales = kEstiloImporte;
    // The lines of a row's height the title takes.
    int nLineasTitulo = 1;
};

// The height of a table's rows and the distance from one to the next; a
// table's title takes the height of a row.
inline constexpr int kAltoFila = 9;
inline constexpr int kPasoFila = 16;
// Between one table and the next.
inline constexpr int kSeparacionTablas = 4;

// Adds the table with its title at y: the boxes row by row, then the
// totals. Answers the y below the table.
int CasillasTabla(CDeclaracionPelvan& decl, const stTablaPelvan& tabla, int nY);

// The character columns that begin a table of owned goods, P (private) and
// G (community property), and where the table's next column begins, clear
// of their captions.
QList<stColumnaTabla> ColumnasCaracter(const QList<int>& idsP, const QList<int>& idsG);
inline constexpr int kXTrasCaracter = 96;
// The three totals under such a table: the private goods, half the
// community property, and their sum.
QList<stTotalTabla> TotalesCaracter(const char* pszP, int nIdP, const char* pszG, int nIdG, const char* pszTotal,
                                    int nIdTotal);

// A section whose rows a list keeps: its table, the button of the list at
// the left of its title and the section's help button on the title's line.
struct stSeccionLista
{
    stTablaPelvan tabla;
    stBotonLista lista;
    int nIdAyuda;
    int nXAyuda;
    const char* pszAncla;
};

// A section's help button at the end of its title's line.
inline constexpr int kXAyudaAlFinal = 478;

// The sections one under the other from y; answers the y below the last.
int CasillasSecciones(CDeclaracionPelvan& decl, std::span<const stSeccionLista> secciones, int nY);

// The deceased's line at y: the name (box 28) and the NIF (box 29) on
// their controls, added in that order unless the NIF goes first.
void CasillasCausante(CDeclaracionPelvan& decl, int nIdNif, int nIdNombre, int nY, bool bNifPrimero = false);

// A box on a line of a page that reads as a letter: where it stands along
// the line and the printed words before it.
struct stCasillaLinea
{
    int nCasilla;
    int nId;
    int nX;
    int nAncho;
    const char* pszRotulo;
    unsigned nEstilo = kEstiloTexto;
    stControlPagina::Tipo tipo = stControlPagina::Edit;
    stVinculoPelvan::Forma forma = stVinculoPelvan::Texto;
};

// The boxes, in the order given, a box high on the line at y. The lines of
// a letter stand kPasoLineaCarta apart.
inline constexpr int kPasoLineaCarta = 22;
void CasillasLinea(CDeclaracionPelvan& decl, std::initializer_list<stCasillaLinea> casillas, int nY);

// Who writes a letter page, on two lines from y: the name and the NIF; the
// address, the province and the municipality, a code shown by its name among
// the province's. Each box on its control, the NIF first when bNifPrimero.
struct stRemitente
{
    int nNombre, nIdNombre;
    int nNif, nIdNif;
    int nDomicilio, nIdDomicilio;
    int nMunicipio, nIdMunicipio;
    int nProvincia, nIdProvincia;
    bool bNifPrimero = false;
};
void CasillasRemitente(CDeclaracionPelvan& decl, const stRemitente& r, int nY);

// The end of a letter page: "Vardel, a" the day, "de" the month, "de" the
// year, boxes nDia to nDia + 2 on their controls, on the line at y; the
// signature on the line at nYFirma.
void CasillasFechaYFirma(CDeclaracionPelvan& decl, int nDia, const int (&idsFecha)[3], int nFirma, int nIdFirma,
                         int nY, int nYFirma);

// The boxes nDesde to nHasta, ascending.
QList<int> Casillas(int nDesde, int nHasta);

// A list dialog that takes the edit mode, the model and declaration codes
// and a flag that the page leaves false.
template <class TDialogo>
int AbrirDialogoLista(CPelvanDoc&, bool bEdicion, const QString& sModelo, const QString& sDeclaracion,
                      QWidget* pPadre)
{
    TDialogo dlg(bEdicion, sModelo, sDeclaracion, false, pPadre);
    return dlg.DoModal();
}

} // namespace Pelvan
