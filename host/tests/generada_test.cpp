// A generated declaration in its window, forms 651 and 601, each filled as
// the user fills it and generated against a loopback code service: the page
// offers no list and takes no change, whatever keys and clicks reach it, the
// declaration asks for no save, and its printed page carries what is stored.
#include "rellenoformas.h"

#include "document/tesaldoc.h"
#include "lecturacodigos.h"
#include "view/listas/droplist.h"
#include "view/pagina/tesalview.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct stFormaGenerada
{
    const char* szNombre;
    const char* szBiblioteca;
    void (*rellenar)(CFormaRellenada& prueba);
    // The office edit of page 1; the office is box 0 of both.
    int nIdOficina;
};
void PrintTo(const stFormaGenerada& forma, std::ostream* os)
{
    *os << forma.szNombre;
}

const stFormaGenerada kFormas[] = {
    {"Miltra", "libMiltra.so", &RellenarGenerable651, 8121},
    // Two taxpayers at 50 %: one code each.
    {"Dorsen", "libDorsen.so", &RellenarGenerable601, 24132},
};

struct GeneradaEnElPrograma : ::testing::TestWithParam<stFormaGenerada>, CFormaRellenada
{
    GeneradaEnElPrograma()
        : CFormaRellenada(GetParam().szBiblioteca)
    {
        // Another office in the lists, for the page to have somewhere to go.
        Concepto("ST", nullptr, "X02", "OFICINA DE ALCORA");
        Concepto("ST", "OL", "28002", "OFICINA LIQUIDADORA DE ALCORA DEL MONTE");
        // A code of its own for each self-assessment asked for.
        servicio.servidor.m_responder = [this](const CPeticionHttp& peticion) {
            if (!peticion.m_cuerpo.contains("obtenerCodigo"))
                return RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("OK"));
            return RespuestaRpc(QStringLiteral("obtenerCodigo"),
                                QStringLiteral("%1%2").arg(Doc()->GetCodModelo().left(3)).arg(++nCodigos, 10, 10,
                                                                                              QChar(u'0')));
        };
    }

    // Up and Enter as the page's window gets them, where the focus is.
    void ArribaEIntro() const
    {
        for (Qt::Key tecla : {Qt::Key_Up, Qt::Key_Return}) {
            QWidget* pFoco = QApplication::focusWidget();
            QTest::keyClick(pFoco ? pFoco : ventana.get(), tecla);
            QApplication::processEvents();
        }
    }
    // The lists of the page shown, their popups included.
    QStringList ListasVisibles() const
    {
        QStringList aVisibles;
        for (QWidget* pVentana : QApplication::topLevelWidgets())
            if (qobject_cast<CVentanaDropList*>(pVentana) && pVentana->isVisible())
                aVisibles << QStringLiteral("popup");
        for (CDynDropList* pLista : ventana->findChildren<CDynDropList*>())
            if (pLista->GetDroppedState())
                aVisibles << QStringLiteral("lista desplegada");
        return aVisibles;
    }

    CServicioCodigos servicio{bd.db(), QString()};
    int nCodigos = 0;
};

} // namespace

TEST_P(GeneradaEnElPrograma, NoCambiaYSeImprimeLoGuardado)
{
    const QString sBorrador = NuevaGuardada(GetParam().rellenar);
    ASSERT_FALSE(sBorrador.isEmpty());
    auto* pOficina = Pagina()->Control<QLineEdit>(GetParam().nIdOficina);
    const QString sOficina = pOficina->text();
    ASSERT_FALSE(sOficina.isEmpty());
    // The user was in the office box when generating.
    QApplication::setActiveWindow(ventana.get());
    pOficina->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(pOficina->hasFocus() || Pagina()->DropListAbierta());
    {
        CContestador contestador;
        Accion("Generar")->trigger();
    }
    // The window is active again, as the window system leaves it once the
    // generation's messages have gone.
    QApplication::setActiveWindow(ventana.get());
    QApplication::processEvents();
    CTesalDoc* pDoc = Doc();
    ASSERT_EQ(pDoc->GetEstado(), QStringLiteral("1")) << qPrintable(Mensajes().join(u'|'));
    const QString sCodigo = pDoc->GetCodDeclar();
    ASSERT_NE(sCodigo, sBorrador);
    const QString sCasilla = pDoc->GetCasilla(0, 0);
    const QStringList guardadas = bd.FilasDeclaracion(sCodigo);
    app.m_mensajes.clear();

    EXPECT_EQ(ListasVisibles(), QStringList());
    pOficina = Pagina()->Control<QLineEdit>(GetParam().nIdOficina);
    EXPECT_FALSE(pOficina->isEnabled() && !pOficina->isReadOnly());
    ArribaEIntro();
    QTest::mouseClick(pOficina, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(ListasVisibles(), QStringList());
    ArribaEIntro();
    EXPECT_EQ(pOficina->text().toStdString(), sOficina.toStdString());
    EXPECT_EQ(pDoc->GetCasilla(0, 0).toStdString(), sCasilla.toStdString());
    EXPECT_FALSE(pDoc->EstaModificado());

    // Printed, the page's symbol carries the rows as stored: what the
    // declaration opened without a window gives.
    const QString sPdf = carpeta.filePath(QStringLiteral("generada.pdf"));
    {
        CContestador contestador;
        ASSERT_TRUE(ventana->ImprimirAPdf(sPdf));
    }
    std::unique_ptr<CTesalDoc> pGuardada(modelos.first().pModulo->CrearModelo());
    ASSERT_TRUE(pGuardada->CargarDatos(sCodigo, false, false));
    QString sError;
    const QList<QImage> hojas = RasterizarPdf(sPdf, 300, &sError);
    ASSERT_FALSE(hojas.isEmpty()) << qPrintable(sError);
    const Lectura pdf417 = Leer(hojas.first(), ZXing::BarcodeFormat::PDF417);
    ASSERT_TRUE(pdf417.valida);
    EXPECT_EQ(pdf417.bytes.toStdString(), pGuardada->GenerarCodigoPDF417(0).toLatin1().toStdString());
    EXPECT_FALSE(pDoc->EstaModificado());
    EXPECT_EQ(bd.FilasDeclaracion(sCodigo).join(u'\n').toStdString(), guardadas.join(u'\n').toStdString());
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
}

INSTANTIATE_TEST_SUITE_P(Formas, GeneradaEnElPrograma, ::testing::ValuesIn(kFormas),
                         [](const auto& info) { return std::string(info.param.szNombre); });
