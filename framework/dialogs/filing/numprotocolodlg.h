#pragma once

#include "dialogs/filing/dialogomodal.h"
#include "foundation/textos.h"
#include "view/controles/botonscroll.h"
#include "view/controles/editnumber.h"
#include "view/controles/fecha.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>

enum : int { IDS_FECHA_DOCUMENTO_FUTURA = 1115 };

// "Nº de Protocolo": the notary's protocol number of the public deed (up to
// six digits), whether it is a bis protocol, and, for the callers that ask
// for it, the date of the deed, which may not lie in the future. Yes/no
// values pass as "S" and "N".
class CNumProtocoloDlg : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1119,
        IDC_NUM_PROTOCOLO = 1572,
        IDC_BIS = 1577,
        IDC_FECHA = 1573,
        IDC_ACEPTAR = 1,
        IDC_CANCELAR = 2,
    };

    // Without date the date shows the one given and cannot be changed.
    explicit CNumProtocoloDlg(bool bConFecha, QWidget* parent = nullptr);

    void SetNumProtocolo(const QString& sNumero) { m_strNumProtocolo = sNumero; }
    QString GetNumProtocolo() const { return m_strNumProtocolo; }
    void SetProtocoloBis(const QString& sBis) { m_bBis = sBis == QLatin1String("S"); }
    QString GetProtocoloBis() const { return SiNo(m_bBis); }
    void SetFechaDocumento(const QDateTime& fecha) { m_fechaDocumento = fecha; }
    QDateTime GetFechaDocumento() const { return m_fechaDocumento; }
    void SetFechaSelected(const QString& sElegida) { m_bFechaSelected = sElegida == QLatin1String("S"); }
    QString GetFechaSelected() const { return SiNo(m_bFechaSelected); }

    // "Aceptar": the window's values are kept; a future date is refused
    // (1115) and the dialog stays open.
    void accept() override;

protected:
    void OnShowWindow() override;

private:
    static QString SiNo(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }
    void Variables2Ventana();
    void Ventana2Variables();
    void RevisarEstadoBotones();

    QString m_strNumProtocolo;
    bool m_bBis = false;
    QDateTime m_fechaDocumento;
    bool m_bFechaSelected = false;
    bool m_bConFecha;

    QLabel m_lblNumero;
    CEditNumber m_editNumero;
    QLabel m_marcaNumero;
    QLabel m_lblBis;
    CScrollButton m_chkBis;
    QLabel m_lblFecha;
    CDateTimeOptCtrl m_fecha;
    QLabel m_marcaFecha;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;
};
