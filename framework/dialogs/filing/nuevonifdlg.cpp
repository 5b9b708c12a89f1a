/*
 * Lays out a fixed notice of an icon, two texts and an OK button whose click ends it with IDOK;
 * the new number is joined to its sentence once, in the constructor.
 */
#include "dialogs/filing/nuevonifdlg.h"

#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

CNuevoNifDlg::CNuevoNifDlg(const QString& sNuevoNif, QWidget* parent)
    : CDialogoModal(parent)
    , m_aviso(QStringLiteral("Esta entidad ha cambiado su NIF según Orden EHA/451/2008"))
    , m_nuevoNif(QStringLiteral("Su nuevo NIF es: ") + sNuevoNif)
    , m_btnAceptar(QStringLiteral("OK"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Plorin"), 264, 78);
    plantilla.Colocar(m_marco, IDC_MARCO, 7, 7, 250, 44);
    plantilla.ColocarIcono(m_icono, 14, 13);
    m_icono.setObjectName(QString::number(IDC_ICONO));
    plantilla.Colocar(m_aviso, IDC_AVISO, 45, 16, 206, 9);
    plantilla.Colocar(m_nuevoNif, IDC_NUEVO_NIF, 45, 32, 206, 9);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 107, 58, 50, 14);

    m_marco.setFrameShape(QFrame::Box);
    // The frame's area covers the icon and both texts, so it goes to the bottom of the stacking
    // order.
    m_marco.lower();
    m_btnAceptar.setDefault(true);
    connect(&m_btnAceptar, &QPushButton::clicked, this, [this] { done(IDOK); });
}
