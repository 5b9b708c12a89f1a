#pragma once

#include "dialogs/assets/mtogriddlg.h"

class CTesalDoc;

extern const CDeclaracionMto kDeclaracionBienDerecho;

// The other goods and rights of a succession (FUBIEOBD): character,
// percentage of ownership, description and declared value. Continuar stays
// available while a row is added or modified, and leaves without writing it.
class CMtoBienDerechoDlg : public CMtoGridDlg
{
    Q_OBJECT

public:
    enum : int { IDD = 1188, IDC_GRID = 1659, IDC_DESCRIPCION = 1645, IDC_VALDEC = 1628 };

    // The document is not used: writes are guarded on the host's active
    // document. The last flag is kept and has no effect.
    CMtoBienDerechoDlg(CTesalDoc* pDoc, bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                       bool bFlag, QWidget* parent = nullptr);

protected:
    void SetupButtons() override;
};
