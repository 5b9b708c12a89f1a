/*
 * Supplies fallback texts for system parameters: AplicarDefecto keeps a non-empty value and
 * otherwise looks its key up in ValorPorDefecto's table.
 */
#include "foundation/constantes.h"

#include <QHash>

QString ValorPorDefecto(const QString& clave)
{
    // Built once, on the first call; a key has a default only if it has a row here.
    static const QHash<QString, QString> defectos = {
        {CONST_MMPRORROGA, CONST_MMPRORROGA_DEF},
        {CONST_MRSEPARAD, CONST_MRSEPARAD_DEF},
        {CONST_CB_IDAPL, CONST_CB_IDAPL_DEF},
        {CONST_CB_TFORM, CONST_CB_TFORM_DEF},
        {CONST_CB_ORGA, CONST_CB_ORGA_DEF},
        {CONST_CB_DCTR, CONST_CB_DCTR_DEF},
        {CONST_CPSEPCAM, CONST_CPSEPCAM_DEF},
        {CONST_CDSEPSCA, CONST_CDSEPSCA_DEF},
        {CONST_CDSEPINI, CONST_CDSEPINI_DEF},
        {CONST_CDSEPFIN, CONST_CDSEPFIN_DEF},
        {CONST_CDSEPFINFI, CONST_CPSEPCAM_DEF},
        {CONST_CPSEPESP, CONST_CPSEPESP_DEF},
        {CONST_CPRSEPESP, CONST_CPRSEPESP_DEF},
        {CONST_CPRSEPESP2, CONST_CPRSEPESP2_DEF},
    };
    return defectos.value(clave);
}

QString AplicarDefecto(const QString& clave, const QString& valorLeido)
{
    // For MMProrroga an empty value gives "7", while a single blank is not empty and is kept.
    return valorLeido.isEmpty() ? ValorPorDefecto(clave) : valorLeido;
}
