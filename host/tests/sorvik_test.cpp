// Form 650 in the program: the real Sorvik plug-in from the program's
// folder, a declaration filled, validated, and generated against a loopback
// code service, then opened again from the database.
//
// The boxes the form-660 generator fills are set through the document and
// shown again in page 1's window; the user completes the case there.
#include "arbolsecciones.h"
#include "ayudahost.h"
#include "abrirdeclaraciondlg.h"

#include "sorvikprueba.h"

#include "dialogs/filing/erroresdlg.h"
#include "document/tesaldoc.h"
#include "document/vistapagina.h"
#include "form650/controlessorvik.h"
#include "foundation/constantes.h"
#include "view/pagina/tesalview.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kCodigoOficial = QStringLiteral("6501234567890");

// The plug-in's own test base gives the database with the shipped tariffs.
struct Sorvik650EnElPrograma : CSorvikTest
{
    Sorvik650EnElPrograma()
        : CSorvikTest(true)
    {
        app.SetDirectorio(carpeta.path());
        app.m_strVersionPrograma = QStringLiteral("2.1.0");
        modelos = CCargadorModelos::CargarModelos(CCargadorModelos::RutaEnPrograma(QString()),
                                                  {QStringLiteral("libSorvik.so")});
        ventana = VentanaConModelos(modelos);
    }
    ~Sorvik650EnElPrograma() override { ventana.reset(); }

    int Filas(const QString& sTabla, const QString& sCodigo)
    {
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT count(*) FROM %1 WHERE CDDECLAR = ?").arg(sTabla),
                                        {sCodigo});
        return q.next() ? q.value(0).toInt() : -1;
    }

    // The declaration's participants and boxes, as the form-660 generator
    // leaves a form 650, shown again in its page.
    void Rellenar(CTesalDoc* doc)
    {
        const QString sDecl = doc->GetCodDeclar();
        Interviniente(u"000000001"_qs, sDecl, CONST_ROL_SUJETO_PASIVO, u"12345678Z"_qs, u"GÓMEZ#PEÑA#ANA"_qs,
                      {{"CDGRUPO", "II"}, {"DEPATRIMON", "Tramo2"}});
        Interviniente(u"000000002"_qs, sDecl, CONST_ROL_CAUSANTE, u"87654321X"_qs, u"GÓMEZ#RUIZ#LUIS"_qs);
        Interviniente(u"000000003"_qs, sDecl, CONST_ROL_PRESENTADOR, u"11111111H"_qs, u"SOTO#VIDAL#EVA"_qs,
                      {{"CDSIGLAS", "CL"}, {"DENOMVIA", "MAYOR"}, {"DENUMERO", "12"}, {"CDPROVIN", "28"},
                       {"CDMUNICI", "079"}, {"DECODPOS", "28013"}});
        const std::pair<int, const char*> casillas[] = {
            {1, "12345678Z"}, {2, "GÓMEZ PEÑA, ANA"}, {15, "87654321X"}, {16, "GÓMEZ RUIZ, LUIS"},
            {62, "11111111H"}, {63, "SOTO VIDAL, EVA"}, {27, "15/03/2020"}, {35, "60.123,45"},
            {36, "20.000,00"}, {44, "20.000,00"}, {45, "40.123,45"}, {116, "0,00"},
        };
        for (const auto& [nCasilla, sValor] : casillas)
            doc->SetCasilla(nCasilla, 0, QString::fromUtf8(sValor));
        doc->GetVistaActual()->CargarDatos();
    }

    QTemporaryDir carpeta;
    CServicioCodigos servicio{bd.db(), kCodigoOficial};
    QList<stModeloCargado> modelos;
    std::unique_ptr<CVentanaPrincipal> ventana;
};

} // namespace

TEST_F(Sorvik650EnElPrograma, NuevaValidadaGeneradaYAbiertaDeNuevo)
{
    ASSERT_EQ(modelos.size(), 1);
    EXPECT_EQ(ventana->AccionNuevo(0)->text(),
              QStringLiteral("Modelo 650 - Impto. s/ Suc. y Don. Autoliquidación Sucesiones."));
    ventana->AccionNuevo(0)->trigger();
    ASSERT_EQ(Ventanas(*ventana).size(), 1);
    CVentanaFormulario* marco = Ventanas(*ventana)[0];
    CTesalDoc* doc = marco->Documento();
    EXPECT_EQ(marco->windowTitle(), QStringLiteral("Modelo 650A1 - Página 1 de 1"));
    // Form 650 has no section tree.
    EXPECT_TRUE(ventana->ArbolSecciones()->isHidden());

    const QString sTemporal = doc->GetCodDeclar();
    Rellenar(doc);
    // The user picks full ownership and types a deduction. The shipped state
    // tariffs give no bonus, so the deduction comes straight off the quota.
    auto* pagina = dynamic_cast<CTesalView*>(doc->GetVistaActual());
    ASSERT_NE(pagina, nullptr);
    QTest::mouseClick(pagina->Control<QAbstractButton>(sorvik::IDC_PLENO_DOMINIO), Qt::LeftButton);
    const QLineEdit* casilla61 = pagina->Control<QLineEdit>(sorvik::IDC_CASILLA61);
    EXPECT_EQ(casilla61->text(), QStringLiteral("3.943,83"));
    QLineEdit* casilla58 = pagina->Control<QLineEdit>(sorvik::IDC_CASILLA58);
    casilla58->setFocus(Qt::TabFocusReason);
    casilla58->selectAll();
    QTest::keyClicks(casilla58, QStringLiteral("10,00"));
    pagina->Control(sorvik::IDC_CASILLA59)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return casilla61->text() == u"3.933,83"; })) << qPrintable(casilla61->text());
    ventana->AccionGuardar()->trigger();
    ASSERT_EQ(Filas(u"FUDECLAR"_qs, sTemporal), 1);

    QList<CTesalDoc::stError> aErrores;
    doc->Validar(aErrores);
    EXPECT_FALSE(CTesalDoc::HayErroresGravesEnLista(aErrores));
    for (const CTesalDoc::stError& e : aErrores)
        ADD_FAILURE() << qPrintable(e.sCodigo) << "@" << e.nCasilla << " " << qPrintable(e.sTexto);
    CContestador contestador;
    ventana->AccionValidar()->trigger();
    EXPECT_FALSE(ventana->ListaErrores()->isVisible());

    app.m_mensajes.clear();
    ventana->AccionGenerar()->trigger();
    ASSERT_EQ(doc->GetCodDeclar(), kCodigoOficial);
    EXPECT_EQ(doc->GetEstado(), QStringLiteral("1"));
    EXPECT_FALSE(doc->EsModoEdicion());
    for (const char* tabla : {"FUDECLAR", "FUESTRUDE", "FUDETADE", "PAINTERVIN"}) {
        EXPECT_EQ(Filas(QString::fromLatin1(tabla), sTemporal), 0) << tabla;
        EXPECT_GT(Filas(QString::fromLatin1(tabla), kCodigoOficial), 0) << tabla;
    }
    EXPECT_EQ(app.m_lstDeclaracionesAbiertas, QStringList{kCodigoOficial});
    EXPECT_FALSE(ventana->AccionGuardar()->isEnabled());
    EXPECT_FALSE(ventana->AccionGenerar()->isEnabled());

    // Closed and opened again from the list: read-only, under its code.
    QPointer<CVentanaFormulario> p = marco;
    qobject_cast<QMdiSubWindow*>(marco->parentWidget())->close();
    ASSERT_TRUE(QTest::qWaitFor([&p] { return p.isNull(); }, 2000));
    CContestador abrir([](QDialog* d) {
        if (auto* dialogo = qobject_cast<CAbrirDeclaracionDlg*>(d)) {
            EXPECT_EQ(dialogo->Lista().GetTextMatrix(1, 2), QStringLiteral("Generada"));
            dialogo->Lista().SetRow(1);
            dialogo->accept();
        }
    });
    ventana->AccionAbrir()->trigger();
    ASSERT_EQ(Ventanas(*ventana).size(), 1);
    CTesalDoc* abierto = Ventanas(*ventana)[0]->Documento();
    EXPECT_EQ(abierto->GetCodDeclar(), kCodigoOficial);
    EXPECT_FALSE(abierto->EsModoEdicion());
    EXPECT_EQ(abierto->GetCasilla(1, 0), QStringLiteral("12345678Z"));
}
