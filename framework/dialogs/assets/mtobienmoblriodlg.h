#pragma once

#include "dialogs/assets/camposbienes.h"
#include "dialogs/assets/mtolistadlg.h"

class CTesalDoc;

extern const CDeclaracionMto kDeclaracionBienMoblrio;

// The household and other movable goods of a declaration, as rows of the
// other-goods table (FUBIEOTR): percentage transmitted, description and
// declared value; one unit each, not in cash, no real value.
class CMtoBienMoblrioDlg : public CMtoListaDlg
{
    Q_OBJECT

public:
    enum : int {
        IDD = 1303,
        IDC_GRID = 1515,
        IDC_PORCENTAJE = IDC_PORCENTAJE_TRANSMISION,
        IDC_DESCRIPCION = IDC_DESCRIPCION_BIEN,
        IDC_VALDEC = IDC_VALOR_BIEN,
    };

    // The document is not used.
    CMtoBienMoblrioDlg(CTesalDoc* pDoc, bool bEditable, const QString& sCodDeclar, QWidget* parent = nullptr);
};
