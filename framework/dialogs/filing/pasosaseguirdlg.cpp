/*
 * Shows a fixed text of two steps, the second with two alternatives and a note to each, and tells
 * the caller through the result code whether the notice should appear again. Nothing is stored
 * here: the caller has to act on IDOK and must not read IDCANCEL as a refusal of the steps.
 */
#include "dialogs/filing/pasosaseguirdlg.h"

#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

CPasosASeguirDlg::CPasosASeguirDlg(QWidget* parent)
    : CDialogoModal(parent)
    , m_paso1(QStringLiteral("1) Para que la autoliquidación confeccionada sea válida para la presentación y "
                             "pago, debe generar previamente el correspondiente código de autoliquidación con "
                             "la orden \"Generar autoliquidación\" del menú Declaración."))
    , m_paso2(QStringLiteral("2) Una vez generado el código de autoliquidación, puede:"))
    , m_paso2a(QStringLiteral("a) Imprimir la autoliquidación para su presentación y pago por el procedimiento "
                              "tradicional, con la orden \"Imprimir...\" del menú Archivo (o con \"Imprimir a "
                              "PDF...\" del menú Archivo, para imprimirla en otro equipo)."))
    , m_nota2a(QStringLiteral("(Para esta opción, debe imprimir tanto los ejemplares de la autoliquidación como "
                              "los anexos)"))
    , m_paso2b(QStringLiteral("b) Presentar telemáticamente la autoliquidación a través de la oficina virtual de "
                              "la administración, fuera de este programa."))
    , m_nota2b(QStringLiteral("(La impresión de las autoliquidaciones y anexos debe hacerse desde la Oficina "
                              "Virtual)"))
    , m_chkNoMostrar(QStringLiteral("No volver a mostrar este aviso"))
    , m_btnAceptar(QStringLiteral("Aceptar"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Pasos a seguir"), 300, 182);
    plantilla.Colocar(m_paso1, 0, 7, 7, 286, 27);
    plantilla.Colocar(m_paso2, 0, 7, 38, 286, 9);
    // The left edge shows the level: 7 for a step, 17 for an alternative, 27 for its note.
    plantilla.Colocar(m_paso2a, 0, 17, 50, 276, 27);
    plantilla.Colocar(m_nota2a, 0, 27, 79, 266, 18);
    plantilla.Colocar(m_paso2b, 0, 17, 99, 276, 18);
    plantilla.Colocar(m_nota2b, 0, 27, 119, 266, 18);
    plantilla.Colocar(m_chkNoMostrar, IDC_NO_MOSTRAR, 7, 145, 150, 10);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 125, 161, 50, 14);

    // These texts have room for two or three lines of 9 units and would be cut off without
    // wrapping; m_paso2 has one line and is left out.
    for (QLabel* texto : {&m_paso1, &m_paso2a, &m_nota2a, &m_paso2b, &m_nota2b})
        texto->setWordWrap(true);
    m_btnAceptar.setDefault(true);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CPasosASeguirDlg::accept);
}

// Replaces the usual meaning of the button: with the box unticked the result is IDCANCEL although
// the user pressed "Aceptar".
void CPasosASeguirDlg::accept()
{
    done(m_chkNoMostrar.isChecked() ? IDOK : IDCANCEL);
}
