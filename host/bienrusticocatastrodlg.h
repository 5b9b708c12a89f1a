#pragma once

#include "dialogs/assets/mtobienrustdlgsiva.h"

#include <QPushButton>

// The rustic properties of a declaration as the host opens them where the
// reference-values service is configured: the cadastral variant of the
// dialog with its "Consultar catastro" button, which fills the property
// being added or changed from the cadastral service, given its reference,
// province and municipality.
class CBienRusticoCatastroDlg : public CMtoBienRustDlgSIVA
{
    Q_OBJECT

public:
    // `sCodModelo` and `sCodDeclar` of the declaration; every province is
    // offered, no business activity, no reduction.
    CBienRusticoCatastroDlg(bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                            QWidget* parent = nullptr);

    static inline const QString kNombreBoton = QStringLiteral("ConsultarCatastro");

protected:
    void RevisarEstadoBotones() override;

private:
    QPushButton m_btnCatastro;
};
