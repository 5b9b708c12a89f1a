#pragma once

#include "document/tesaldoc.h"

#include <QDate>
#include <QString>

// What the declaration's checks share.
namespace Pelvan {

// Annex 10 has five heir slots; slot s holds the boxes of slot 1 less
// 10 * (s - 1). Slots 1 to 4 carry the taxpayers of the annex-1 page.
constexpr int kSlotsValidacion = 5;
constexpr int kSlotsAnexo1Validacion = 4;
constexpr int kPasoSlotValidacion = 10;

// Page 0: the two kinds of document and the first taxpayer's NIF.
constexpr int kCasDocPrivado = 174;
constexpr int kCasDocPublico = 175;
constexpr int kCasNifSujeto1 = 87;
// The totals page: the assets.
constexpr int kCasTotalBienes = 8003;

// A finding whose text and type the error table gives.
inline CTesalDoc::stError Hallazgo(int nCasilla, int nPagina, const QString& sCodigo)
{
    return CTesalDoc::stError(nCasilla, nPagina, sCodigo, QString(), QString());
}

// Day, month and year of a date as the date checks take them ("07", "03",
// "2024"); all three empty for a date that is not valid.
struct stPartesFecha
{
    explicit stPartesFecha(const QDate& fecha)
    {
        if (!fecha.isValid())
            return;
        sDia = fecha.toString(QStringLiteral("dd"));
        sMes = fecha.toString(QStringLiteral("MM"));
        sAnio = fecha.toString(QStringLiteral("yyyy"));
    }
    QString sDia, sMes, sAnio;
};

} // namespace Pelvan
