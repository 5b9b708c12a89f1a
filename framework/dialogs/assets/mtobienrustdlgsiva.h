#pragma once

#include "dialogs/assets/mtobienrustdlg.h"
#include "services/cadastredata.h"

// The rustic-property dialog that fills a property's detail from the
// cadastral web service, given its reference, province and municipality:
// postcode, asset type, surface and unit, polígono, paraje and parcela. The
// host starts the look-up; nothing in the dialog does.
class CMtoBienRustDlgSIVA : public CMtoBienRustDlg
{
    Q_OBJECT

public:
    CMtoBienRustDlgSIVA(bool bEditable, const QString& sCodModelo, const QString& sCodDeclar, bool bActividad,
                        int nActividad, int nRegion, bool bReduccion, QWidget* parent = nullptr);

    // The year from the accrual box of the host's active declaration, then
    // the look-up; whether the detail was filled. A reference with wrong
    // control letters is reported, once at a time, and nothing is asked.
    bool InformacionCatastral();
    // Asks the service with the host's credentials; on an answer its record
    // fills the detail, which is then enabled. The client reports failures.
    bool WebService_GetInformation(const QString& sAnio, const QString& sReferencia, const QString& sMunicipio,
                                   const QString& sProvincia, int nEstado);
    // The record into the fields; always true.
    bool MostrarDatosCatastro();

private:
    // The accrual box of page 0 by model, -1 for a model of no look-up.
    int CasillaDevengo() const;

    CCadastreData m_datos;
    bool m_bAvisoReferencia = false;
};
