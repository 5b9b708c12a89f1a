#pragma once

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
    enum : int { IDD = 1303, IDC_GRID = 1515, IDC_PORCENTAJE = 1702, IDC_DESCRIPCION = 1514, IDC_VALDEC = 1505 };

    // The document is not used.
    CMtoBienMoblrioDlg(CTesalDoc* pDoc, bool bEditable, const QString& sCodDeclar, QWidget* parent = nullptr);
};
