#pragma once

#include "document/casillaspagina.h"
#include "document/tesaldoc.h"
#include "view/pagina/tesalview.h"

// The amounts a page cannot hold. A page shows and keeps a stored amount
// longer than its edit takes as it is (CEditDecNumber), so that nothing of
// it is lost; the declaration is not filed with it.

// A severe finding of code `sCodigo` at each amount box of `aControles` (a
// page's declaration: its CEditDecNumber edits, of the digits and decimals
// `digitos` and `decimales` give each box) whose value on page `nPagina` of
// `doc` has more figures than the edit takes. The code's text, from the
// error table, takes the box (%1), its value (%2) and the edit's digits
// (%3) and decimals (%4). The same with the page and without it: the page
// is not asked.
void ValidarCabidaImportes(CTesalDoc& doc, int nPagina, const QList<stControlPagina>& aControles,
                           FuncionDecimales digitos, FuncionDecimales decimales, const QString& sCodigo,
                           QList<CTesalDoc::stError>& aErrores);
