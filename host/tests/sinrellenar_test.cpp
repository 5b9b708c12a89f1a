// Each form's declaration made with "Nuevo" and validated and generated as
// it opens, in the program with the real plug-ins from its folder: the
// validation stops the generation with a severe finding on the taxpayer's
// identity, so that no empty self-assessment is given an official code.
#include "ayudahost.h"

#include "appgrabadora.h"
#include "basedatosprueba.h"

#include "dialogs/filing/erroresdlg.h"
#include "document/tesaldoc.h"
#include "foundation/cargadormodelos.h"
#include "form650/controlessorvik.h"
#include "foundation/constantes.h"
#include "view/pagina/tesalview.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct NuevaSinRellenar : ::testing::Test
{
    NuevaSinRellenar()
    {
        app.m_pDB = &bd.db();
        app.SetDirectorio(carpeta.path());
        modelos = CCargadorModelos::CargarModelos(CCargadorModelos::RutaEnPrograma(QString()),
                                                  {QStringLiteral("libSorvik.so"), QStringLiteral("libMiltra.so"),
                                                   QStringLiteral("libCavrel.so"), QStringLiteral("libDorsen.so")});
        ventana = VentanaConModelos(modelos);
    }
    ~NuevaSinRellenar() override { ventana.reset(); }

    CBaseDatosPrueba bd;
    CAppGrabadora app;
    QTemporaryDir carpeta;
    CServicioCodigos servicio{bd.db(), QStringLiteral("0001234567890")};
    QList<stModeloCargado> modelos;
    std::unique_ptr<CVentanaPrincipal> ventana;
};

} // namespace

TEST_F(NuevaSinRellenar, NoSeGeneraSinSujetoPasivo)
{
    // The severe findings on the identity boxes, as "code@box", per form.
    const QMap<QString, QStringList> esperados{
        {QStringLiteral("650"), {QStringLiteral("650A100015@1"), QStringLiteral("650A100016@15")}},
        {QStringLiteral("651"), {QStringLiteral("651A100001@1")}},
        {QStringLiteral("620"), {QStringLiteral("620A100012@10")}},
        {QStringLiteral("601"), {QStringLiteral("601A100008@1")}},
    };
    ASSERT_EQ(modelos.size(), esperados.size());
    for (int i = 0; i < modelos.size(); ++i) {
        const QString sModelo = modelos[i].sCodigo;
        SCOPED_TRACE(sModelo.toStdString());
        ventana->AccionNuevo(i)->trigger();
        ASSERT_EQ(Ventanas(*ventana).size(), i + 1);
        CTesalDoc* doc = Ventanas(*ventana).last()->Documento();
        const QString sTemporal = doc->GetCodDeclar();
        // Form 650 opens with everything read-only but its case boxes: the
        // user can only pick one, and nothing else is then missing.
        if (sModelo == u"650")
            QTest::mouseClick(dynamic_cast<CTesalView*>(doc->GetVistaActual())
                                  ->Control<QAbstractButton>(sorvik::IDC_PLENO_DOMINIO),
                              Qt::LeftButton);

        {
            // A list without findings would say so in a dialog.
            CContestador sinErrores;
            ventana->Accion(QStringLiteral("Validar"))->trigger();
            EXPECT_EQ(sinErrores.m_aVistos, QStringList());
        }
        EXPECT_TRUE(ventana->ListaErrores()->isVisible());
        QList<CTesalDoc::stError> aErrores;
        doc->Validar(aErrores);
        QStringList aIdentidad;
        for (const CTesalDoc::stError& e : std::as_const(aErrores)) {
            const QString sHallazgo = QStringLiteral("%1@%2").arg(e.sCodigo).arg(e.nCasilla);
            if (esperados.value(sModelo).contains(sHallazgo) && e.sTipo == CONST_TIPERR_1 && !e.sTexto.isEmpty())
                aIdentidad << sHallazgo;
        }
        EXPECT_EQ(aIdentidad, esperados.value(sModelo));

        // Nothing is asked: no dialog opens on the way to a code.
        CContestador contestador([](QDialog* d) { d->reject(); });
        ventana->Accion(QStringLiteral("Generar"))->trigger();
        EXPECT_EQ(contestador.m_aVistos, QStringList());
        EXPECT_TRUE(servicio.servidor.m_peticiones.isEmpty());
        EXPECT_EQ(doc->GetCodDeclar(), sTemporal);
        EXPECT_EQ(doc->GetEstado(), QStringLiteral("0"));
    }
}
