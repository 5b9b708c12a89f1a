/*
 * Shows a message about the cadastral reference, with one of two icons and a picture set inside a
 * line of text. The constructor does all the work: nModo picks wording and icon, and the picture
 * is moved to a position measured from the text that precedes it.
 */
#include "dialogs/filing/msjrefcatdlg.h"

#include "dialogs/filing/imagenesfiling.h"
#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

namespace {

constexpr int kLargoMensaje = 100;
// The blanks of the fixed text where the picture of the command goes.
const QString kAntesDelHueco = QStringLiteral("Si no conoce este dato, podrá obtenerlo a través del icono ");

} // namespace

CMsjRefCatDlg::CMsjRefCatDlg(QWidget* parent, int nModo)
    : CDialogoModal(parent)
    , m_mensaje(nModo == MODO_FORMATO
                    ? QStringLiteral("El formato de la referencia catastral es incorrecto. Por favor, revise el "
                                     "dato introducido.")
                    : QStringLiteral("Por favor, introduzca la referencia catastral."))
    , m_catastro(kAntesDelHueco + QStringLiteral("        mediante el acceso a la aplicación de Catastro"))
    , m_btnAceptar(QStringLiteral("OK"))
{
    // The longer of the two texts has 91 characters, so neither is cut; a wording beyond 100 would
    // lose its end.
    m_mensaje.setText(m_mensaje.text().left(kLargoMensaje));
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Plorin"), 335, 80);
    plantilla.ColocarIcono(m_iconoAviso, 7, 7, QStyle::SP_MessageBoxWarning);
    m_iconoAviso.setObjectName(QString::number(IDC_ICONO_AVISO));
    // Both icons take the same place, so exactly one may be visible; the mode decides it below.
    plantilla.ColocarIcono(m_iconoError, 7, 7, QStyle::SP_MessageBoxCritical);
    m_iconoError.setObjectName(QString::number(IDC_ICONO_ERROR));
    plantilla.Colocar(m_mensaje, IDC_MENSAJE, 38, 9, 290, 18);
    plantilla.Colocar(m_catastro, IDC_CATASTRO, 38, 34, 290, 18);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 142, 59, 50, 14);
    m_mensaje.setWordWrap(true);
    m_btnAceptar.setDefault(true);

    // The picture stands in the gap of the fixed text's first line.
    const QPixmap imagen = ImagenCatastro();
    plantilla.ColocarImagen(m_imagenCatastro, IDC_IMAGEN_CATASTRO, imagen, 0, 0);
    const QRect linea = m_catastro.geometry();
    m_imagenCatastro.move(linea.x() + m_catastro.fontMetrics().horizontalAdvance(kAntesDelHueco) + 2,
                          linea.y() + (m_catastro.fontMetrics().height() - imagen.height()) / 2);
    m_catastro.setWordWrap(true);
    // The position of the picture assumes that the first line starts at the top of the label, so
    // the text must not be centred vertically.
    m_catastro.setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const bool bError = nModo == MODO_OBLIGATORIA || nModo == MODO_FORMATO;
    m_iconoError.setVisible(bError);
    m_iconoAviso.setVisible(!bError);
    connect(&m_btnAceptar, &QPushButton::clicked, this, [this] { done(IDOK); });
}
