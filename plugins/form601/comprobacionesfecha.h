#pragma once

#include "document/tesaldoc.h"

#include <QList>

// The document's date checks that page 1 runs on its own when the user
// leaves a date or changes the expression. A document that does not offer
// one of them reports nothing for it.
namespace Dorsen {

template <class Doc>
void ComprobarFechaDevengo(Doc& doc, QList<CTesalDoc::stError>& aErrores)
{
    if constexpr (requires { doc.ValidarFechaDevengo(aErrores); })
        doc.ValidarFechaDevengo(aErrores);
}

template <class Doc>
void ComprobarFechaExpresion(Doc& doc, QList<CTesalDoc::stError>& aErrores)
{
    if constexpr (requires { doc.ValidarFechaExpresion(aErrores); })
        doc.ValidarFechaExpresion(aErrores);
}

template <class Doc>
void ComprobarFechaPresentacion(Doc& doc, QList<CTesalDoc::stError>& aErrores)
{
    if constexpr (requires { doc.ValidarFechaPresentacion(aErrores); })
        doc.ValidarFechaPresentacion(aErrores);
}

template <class Doc>
void ComprobarFechaLiquidacionComplementaria(Doc& doc, QList<CTesalDoc::stError>& aErrores)
{
    if constexpr (requires { doc.ValidarFechaLiquidacionComplementaria(aErrores); })
        doc.ValidarFechaLiquidacionComplementaria(aErrores);
}

} // namespace Dorsen
