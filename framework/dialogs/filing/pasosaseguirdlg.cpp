#include "dialogs/filing/pasosaseguirdlg.h"

#include "dialogs/filing/imagenesfiling.h"
#include "foundation/tesalapp.h"
#include "view/impresion/avisogenerardlg.h"
#include "view/plantilladialogo.h"

namespace {

constexpr int kLadoImagen = 16;

} // namespace

CPasosASeguirDlg::CPasosASeguirDlg(QWidget* parent)
    : CDialogoModal(parent)
    , m_paso1(QStringLiteral("1) Para que la autoliquidación confeccionada sea válida para la presentación y "
                             "pago, debe generar previamente el correspondiente código de autoliquidación con "
                             "el icono "))
    , m_paso2(QStringLiteral("2) Una vez generado el código de autoliquidación, puede:"))
    , m_paso2a(QStringLiteral("a) Imprimir la autoliquidación para su presentación y pago por el procedimiento "
                              "tradicional, con el icono"))
    , m_nota2a(QStringLiteral("(Para esta opción, debe imprimir tanto los ejemplares de la autoliquidación como "
                              "los anexos)"))
    , m_paso2b(QStringLiteral(" b) Presentar telemáticamente la autoliquidación a través de la oficina virtual "
                              "con el icono"))
    , m_nota2b(QStringLiteral("(La impresión de las autoliquidaciones y anexos debe hacerse desde la Oficina "
                              "Virtual)"))
    , m_chkNoMostrar(QStringLiteral("No volver a mostrar este aviso"))
    , m_btnAceptar(QStringLiteral("Aceptar"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Pasos a seguir"), 300, 177);
    plantilla.Colocar(m_paso1, 0, 7, 7, 260, 27);
    plantilla.ColocarImagen(m_imagenGenerar, IDC_IMAGEN_GENERAR, ImagenGenerar(), 273, 15);
    plantilla.Colocar(m_paso2, 0, 7, 39, 280, 9);
    plantilla.Colocar(m_paso2a, 0, 17, 52, 250, 18);
    plantilla.ColocarImagen(m_imagenImprimir, IDC_IMAGEN_IMPRIMIR, ImagenImprimir(), 273, 56);
    plantilla.Colocar(m_nota2a, 0, 27, 72, 260, 18);
    plantilla.Colocar(m_paso2b, 0, 17, 94, 250, 18);
    plantilla.ColocarImagen(m_imagenOficina, IDC_IMAGEN_OFICINA_VIRTUAL, ImagenGlobo(kLadoImagen), 273, 98);
    plantilla.Colocar(m_nota2b, 0, 27, 114, 260, 18);
    plantilla.Colocar(m_chkNoMostrar, IDC_NO_MOSTRAR, 7, 140, 150, 10);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 125, 156, 50, 14);

    for (QLabel* texto : {&m_paso1, &m_paso2a, &m_nota2a, &m_paso2b, &m_nota2b})
        texto->setWordWrap(true);
    m_btnAceptar.setDefault(true);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CPasosASeguirDlg::accept);
}

void CPasosASeguirDlg::accept()
{
    done(m_chkNoMostrar.isChecked() ? IDOK : IDCANCEL);
}
