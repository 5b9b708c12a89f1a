#pragma once

#include "form660/pelvan_global.h"

#include <QString>

// The page types of form 660, as the page structure of a declaration stores
// them.
namespace Pelvan {

inline const QString kPagina1 = QStringLiteral("1");
inline const QString kPagina2A = QStringLiteral("2A");
inline const QString kPagina2B = QStringLiteral("2B");
inline const QString kPagina3A = QStringLiteral("3A");
inline const QString kPagina3B = QStringLiteral("3B");
inline const QString kPagina4 = QStringLiteral("4");
inline const QString kPagina5 = QStringLiteral("5");
inline const QString kPagina6 = QStringLiteral("6");
inline const QString kPagina7 = QStringLiteral("7");
inline const QString kPagina8 = QStringLiteral("8");
inline const QString kPagina9 = QStringLiteral("9");
inline const QString kPagina10 = QStringLiteral("10");
// The private inheritance document.
inline const QString kPaginaP1 = QStringLiteral("P1");
inline const QString kPaginaP2 = QStringLiteral("P2");
inline const QString kPaginaP3 = QStringLiteral("P3");
inline const QString kPaginaP4 = QStringLiteral("P4");
inline const QString kPaginaP5 = QStringLiteral("P5");
// The letter presenting the life-insurance policies, and its annex.
inline const QString kPaginaS1 = QStringLiteral("S1");
inline const QString kPaginaS2 = QStringLiteral("S2");

// Boxes of page 0 that the document reads by name.
enum : int {
    CAS_FECHA_DEVENGO = 0,
    CAS_REFERENCIA_TAG = 91,
    // The calculation case of the heirs' reductions, from the succession record.
    CAS_CASO_CALCULO = 188,
    CAS_TIPO_DECLARACION = 8754,
};

// The summary of the annex-8 page: its own boxes and the debt sums it
// shows. Annex 7 holds boxes of the same numbers, where the XML import puts
// the summary, and the two pages of an occurrence share their stored rows.
inline constexpr int kCasillasResumenAnexo8[] = {8001, 8002, 8003, 8004, 8005, 8006, 8007,
                                                 8008, 8009, 8010, 8011, 6001, 6002};

// The calculation case of box 188 for a succession with or without a will
// and of that type; none for any other type. The heirs abroad (type "000")
// have case "00" where the succession dialog offers them (bNoResidentes),
// none where it does not.
PELVAN_EXPORT QString CasoCalculo(bool bTestada, const QString& sTipo, bool bNoResidentes = true);

// The ordinary kind of declaration ("1", or none given): it has every annex
// and its amounts are recomputed.
inline bool EsTipoOrdinario(const QString& sTipo)
{
    return sTipo.isEmpty() || sTipo == u"1";
}

} // namespace Pelvan
