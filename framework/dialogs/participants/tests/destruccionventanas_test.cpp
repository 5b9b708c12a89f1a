#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "dialogosprueba.h"
#include "manejoventana.h"

#include "dialogs/filing/numpresentdlg.h"
#include "dialogs/gambling/mtoestablecimientosdlg.h"
#include "dialogs/participants/intervienecomodlg.h"
#include "dialogs/participants/mtointervdlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The windows whose edits check what the user leaves in them, destroyed
// while such an edit holds the focus: the edit loses the focus on its way
// out, and its check must not run on what the window has already destroyed.
// A late check crashes the program, or shows its message; built with
// -fsanitize=address and run with ASAN_OPTIONS=max_free_fill_size=65536,
// the crash is reported where the check reads a destroyed control.

namespace {

using Dlg = CMtoIntervDlg;
using DlgEst = CMtoEstablecimientosDlg;
using DlgRol = CIntervieneComoDlg;
using DlgPresent = CNumPresentDlg;

// Runs the window modally, does what the user does once it shows, closes it
// if that did not, and hands it back closed.
template <class TVentana>
std::unique_ptr<QDialog> Recorrer(std::unique_ptr<TVentana> v, const std::function<void(TVentana&)>& usuario)
{
    TVentana& ventana = *v;
    QTimer::singleShot(0, &ventana, [&ventana, usuario] {
        QApplication::setActiveWindow(&ventana);
        usuario(ventana);
        if (ventana.isVisible())
            ventana.done(-1);
    });
    ventana.DoModal();
    return v;
}

// Escape where the focus is.
void Escape()
{
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, Qt::Key_Escape);
}

class DestruccionVentanas : public ::testing::Test
{
protected:
    DestruccionVentanas()
    {
        app.m_pDB = &bd.db();
        // A participant and an establishment in the books, complete.
        Sql(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, DENIF, DENOMBRE, CDPROVIN, CDMUNICI, CDSIGLAS, "
                           "DENOMVIA, DENUMERO, DECODPOS) VALUES ('000000001', '11111111H', 'GARCIA##ANA', '28', "
                           "'079', 'CL', 'MAYOR', '3', '28001')"));
        Sql(QStringLiteral("INSERT INTO FUESTABLECIMIENTOS (CDESTABL, CDTIPO, DENUMLOCAL, DENOMBRE, CDSIGLAS, "
                           "CDPROVIN, CDMUNICI, DENOMVIA, DENUMERO, DECODPOS) VALUES ('000000001', 'HO', '000002', "
                           "'BAR SOL', 'CL', '28', '079', 'PEZ', '7', '28001')"));
        Sql(QStringLiteral("INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR) VALUES "
                           "('MUN', '28', '079', 'VARDEL'), ('LOC', NULL, 'HO', 'HOSTELERIA'), "
                           "('TIN', '620A1', '01', 'Transmitente')"));
    }

    void Sql(const QString& sql) { bd.db().Execute(sql, {}); }

    // Destroys the window as it stands, the checked edit `nCampo` holding
    // the focus: the check of that edit must not run any more.
    void Destruir(std::unique_ptr<QDialog> v, int nCampo)
    {
        const QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        EXPECT_EQ(foco->objectName(), QString::number(nCampo));
        const qsizetype nMensajes = app.m_mensajes.size();
        v.reset();
        EXPECT_EQ(app.m_mensajes.size(), nMensajes);
    }

    CBaseDatosPrueba bd;
    CAppGrabadora app{bd.carpeta()};
};

} // namespace

TEST_F(DestruccionVentanas, UnaVentanaConElFocoEnUnCampoComprobadoSeDestruyeSinComprobarlo)
{
    const struct
    {
        const char* szVentana;
        std::function<void()> recorrer;
    } ventanas[] = {
        // A book row chosen, Modificar, Escape: the NIF keeps the focus.
        {"participantes",
         [&] {
             auto v = Recorrer<Dlg>(std::make_unique<Dlg>(true, QStringLiteral("651A2"), QStringLiteral("D1"),
                                                          QDateTime(QDate(2024, 6, 15), QTime())),
                                    [](Dlg& v) {
                                        Seleccionar(v, Dlg::IDC_REJILLA_BD, 1);
                                        Pulsar(v, Dlg::IDC_MODIFICAR);
                                        Escape();
                                    });
             Destruir(std::move(v), Dlg::IDC_NIF);
         }},
        // The same: the focus goes on to the premises number.
        {"establecimientos",
         [&] {
             auto v = Recorrer<DlgEst>(std::make_unique<DlgEst>(true, QStringLiteral("050A1"), QStringLiteral("D1")),
                                       [](DlgEst& v) {
                                           Seleccionar(v, DlgEst::IDC_REJILLA_BD, 1);
                                           Pulsar(v, DlgEst::IDC_MODIFICAR);
                                           Escape();
                                       });
             Destruir(std::move(v), DlgEst::IDC_NUM_LOCAL);
         }},
        // Closing gives the focus to Aceptar: destroyed while open, a
        // percentage out of range typed, whose check speaks when it runs.
        {"papel en la declaración",
         [&] {
             auto v = std::make_unique<DlgRol>(QStringLiteral("620"), QStringLiteral("A1"),
                                               QDateTime(QDate(2024, 6, 15), QTime()), false, QStringLiteral("D1"));
             v->Roles = {QStringLiteral("Transmitente")};
             v->DatosIntervencion.Igualitaria = false;
             DlgRol& ventana = *v;
             QTimer::singleShot(0, &ventana, [&] {
                 QApplication::setActiveWindow(&ventana);
                 QLineEdit* porcentaje = Control<QLineEdit>(ventana, DlgRol::IDC_PORC_PARCIAL);
                 porcentaje->setFocus();
                 QTest::keyClicks(porcentaje, QStringLiteral("150"));
                 Destruir(std::move(v), DlgRol::IDC_PORC_PARCIAL);
             });
             // The modal loop ends with the window.
             ventana.DoModal();
         }},
        // A presentation number half typed, completed when its field is left.
        {"número de presentación",
         [&] {
             auto v = std::make_unique<DlgPresent>(true);
             DlgPresent& ventana = *v;
             QTimer::singleShot(0, &ventana, [&] {
                 QApplication::setActiveWindow(&ventana);
                 QLineEdit* numero = Control<QLineEdit>(ventana, DlgPresent::IDC_NUMERO_ACTUAL);
                 numero->setFocus();
                 QTest::keyClicks(numero, QStringLiteral("47"));
                 Destruir(std::move(v), DlgPresent::IDC_NUMERO_ACTUAL);
             });
             ventana.DoModal();
         }},
    };
    for (const auto& ventana : ventanas) {
        SCOPED_TRACE(ventana.szVentana);
        ventana.recorrer();
    }
}
