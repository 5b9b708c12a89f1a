// The pages of form 601 in form windows: page 1's boxes loaded, saved and
// guarded through its controls, the bank copy and the two annex pages.
#include "clicenlista.h"
#include "marcopaginas.h"
#include "liquidacionprueba.h"

#include "document/importacioncasillasxml.h"
#include "form601/dorsenp1view.h"
#include "form601/dorsenp2view.h"
#include "form601/dorsenpa2view.h"
#include "form601/dorsenpaaview.h"
#include "view/controles/botonscroll.h"
#include "view/controles/edittrans.h"
#include "view/controles/statictrans.h"
#include "view/listas/droplist.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using V = CDorsenP1View;

// The MDI area of the form windows, before the document: the document takes
// its page views out of the windows first.
struct CAreaPrueba
{
    QMdiArea area;
};

// Answers, once, every modal dialog that opens while it lives: records its
// class and gives the answer, by default Cancel.
class CContestador
{
public:
    explicit CContestador(std::function<void(QDialog*)> respuesta = [](QDialog* d) { d->done(IDCANCEL); })
    {
        m_espera.setInterval(5);
        QObject::connect(&m_espera, &QTimer::timeout, [this, respuesta] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg || m_aVistos.contains(dlg))
                return;
            m_aVistos << dlg;
            m_aClases << QString::fromLatin1(dlg->metaObject()->className());
            respuesta(dlg);
        });
        m_espera.start();
    }

    QStringList m_aClases;

private:
    QList<QPointer<QDialog>> m_aVistos;
    QTimer m_espera;
};

class VistaDorsen : public CAreaPrueba, public CLiquidacionDorsenTest
{
protected:
    VistaDorsen()
    {
        area.resize(1024, 700);
        area.show();
        QApplication::setActiveWindow(&area);
    }
    ~VistaDorsen() override
    {
        doc.FinalizarPaginas();
        if (otro)
            otro->FinalizarPaginas();
    }

    void Mostrar(CTesalDoc& d)
    {
        QWidget* marco = MarcoPaginas(area);
        d.InicializarPaginas(marco);
        QApplication::processEvents();
    }
    void Mostrar() { Mostrar(doc); }
    static V* P1(const CDorsen& d, int nPagina = 0) { return static_cast<V*>(d.GetPagina(nPagina).pVista); }
    V* P1() const { return P1(doc); }
    QLineEdit* Edit(int nId) const { return P1()->Control<QLineEdit>(nId); }
    bool Habilitado(int nId) const { return P1()->Control(nId)->isEnabled(); }

    // The declaration saved and read again, editable or not, into another
    // document shown in its own window.
    CDorsen& Releer(bool bEdicion)
    {
        EXPECT_TRUE(doc.SalvarDatos());
        otro = std::make_unique<CDorsen>();
        EXPECT_TRUE(otro->CargarDatos(doc.GetCodDeclar(), bEdicion, false));
        Mostrar(*otro);
        return *otro;
    }

    // Types the text into the box's control as a user does and leaves it.
    void Teclear(int nCasilla, const QString& sTexto)
    {
        QWidget* pCasilla = P1()->ControlCasilla(nCasilla);
        auto* pEdit = qobject_cast<QLineEdit*>(pCasilla);
        ASSERT_NE(pEdit, nullptr) << nCasilla;
        ASSERT_TRUE(pEdit->isEnabled()) << nCasilla;
        pEdit->setFocus(Qt::TabFocusReason);
        pEdit->selectAll();
        QTest::keyClicks(pEdit, sTexto);
        if (sTexto.isEmpty())
            QTest::keyClick(pEdit, Qt::Key_Delete);
        P1()->Control(V::IDC_BTN_SUJETO)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Page 1 filled as a user fills it: the taxpayer with the whole share,
    // the act CV1 at 7 % chosen from the list, a base of 1.000,00.
    void Liquidar()
    {
        Interviniente(QStringLiteral("Sujeto Pasivo"), QStringLiteral("11111111H"), 1, {{"DEPARTICIGUAL", true}});
        doc.CargarTablasAuxiliares();
        Mostrar();
        Edit(V::IDC_CONCEPTO)->setText(QStringLiteral("CV1 ACTO CV1"));
        Teclear(52, QStringLiteral("1000"));
    }
    // The findings of those codes as "code@box"; each severe.
    QStringList Hallazgos(CDorsenDoc& d, const QStringList& aCodigos)
    {
        QList<CTesalDoc::stError> errores;
        EXPECT_TRUE(d.Validar(errores));
        QStringList hallazgos;
        for (const auto& e : std::as_const(errores))
            if (aCodigos.contains(e.sCodigo)) {
                hallazgos << QStringLiteral("%1@%2").arg(e.sCodigo).arg(e.nCasilla);
                EXPECT_EQ(e.sTipo, QStringLiteral("1")) << qPrintable(e.sCodigo);
                m_aTextos << e.sTexto;
            }
        return hallazgos;
    }

    std::unique_ptr<CDorsen> otro;
    QStringList m_aTextos;
};

TEST_F(VistaDorsen, UnaEmpresaOcupaConSuNombreLosTresCampos)
{
    for (const auto& [sNif, nAncho, bVisibles] :
        {std::tuple{"B12345674", 540, false}, {"12345678Z", 180, true}, {"", 180, true}}) {
        Casillas({{1, sNif}, {16, sNif}});
        Mostrar();
        EXPECT_EQ(P1()->Control(V::IDC_NOMBRE_SUJETO)->width(), nAncho) << sNif;
        EXPECT_EQ(P1()->Control(V::IDC_NOMBRE_TRANSMITENTE)->width(), nAncho) << sNif;
        for (int nId : {V::IDC_APELLIDO2_SUJETO, V::IDC_NOMBRE1_SUJETO, V::IDC_APELLIDO2_TRANSMITENTE,
                        V::IDC_NOMBRE1_TRANSMITENTE})
            EXPECT_EQ(P1()->Control(nId)->isVisibleTo(P1()->Hoja()), bVisibles) << sNif << ' ' << nId;
        doc.FinalizarPaginas();
    }
}

TEST_F(VistaDorsen, UnaSegundaCopiaLlevaSuMarca)
{
    Casillas({{8754, "2"}});
    Mostrar();
    EXPECT_EQ(P1()->Control<CStaticTransBold>(V::IDC_MARCA_SEGUNDA_COPIA)->text(), QStringLiteral("SEGUNDA COPIA"));
    EXPECT_EQ(V::RotuloSegundaCopia(QStringLiteral("20241000123")), QStringLiteral("LIQUIDADO EN  2024 1 000123"));
    EXPECT_EQ(V::RotuloSegundaCopia(QStringLiteral("60120241000123")),
              QStringLiteral("LIQUIDADO EN 601 2024 1 000123"));
}

TEST_F(VistaDorsen, AlGuardarSeNormalizanLosImportesYLaBonificacionSinPorcentaje)
{
    Mostrar();
    P1()->Habilitar(47, true);
    QLineEdit* p47 = Edit(24240);
    p47->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(p47, QStringLiteral("1234,5"));
    ASSERT_TRUE(p47->hasFocus());
    ASSERT_TRUE(P1()->SalvarDatos());
    EXPECT_EQ(Casilla(47), QStringLiteral("1.234,50"));
    EXPECT_EQ(Casilla(58), QStringLiteral("0,00"));
}

// A stored bonus percentage in force that the stored amounts leave out, of
// a bonus the lists lack: opened for editing with the page and without a
// window, the declaration works the same amounts out of it, keeps the bonus
// as stored, and tells it at box 58 on both.
TEST_F(VistaDorsen, LaLiquidacionGuardadaSaleIgualConPaginaYSinVentana)
{
    Tarifas({{"B77", "PORCENTAJE", 50.0}});
    Liquidar();
    ASSERT_EQ(P1()->Texto(62), QStringLiteral("70,00"));
    Casillas({{996, "B77"}, {998, "BONIFICACION ANTIGUA"}, {58, "50,00"}});
    const QStringList kLiquidacion{"B77", "BONIFICACION ANTIGUA", "50,00", "35,00", "35,00", "35,00"};
    const auto liquidacion = [](const CDorsen& d) {
        QStringList aCasillas;
        for (int n : {996, 998, 58, 59, 60, 62})
            aCasillas << d.GetCasilla(n, 0);
        return aCasillas;
    };

    CDorsen& conPagina = Releer(true);
    ASSERT_EQ(Valor(QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CDCASILLA = '059' AND "
                                   "CDCASREC = '000'"),
                    {doc.GetCodDeclar()}),
              QStringLiteral("0,00"));
    EXPECT_EQ(liquidacion(conPagina), kLiquidacion);
    EXPECT_EQ(P1(conPagina)->Texto(60), QStringLiteral("35,00"));
    CDorsen sinVentana;
    ASSERT_TRUE(sinVentana.CargarDatos(doc.GetCodDeclar(), true, false));
    EXPECT_EQ(liquidacion(sinVentana), kLiquidacion);

    const QStringList kCodigos{"601A100045", "601A100036", "601A100032"};
    EXPECT_EQ(Hallazgos(sinVentana, kCodigos), QStringList{"601A100045@58"});
    EXPECT_EQ(Hallazgos(conPagina, kCodigos), QStringList{"601A100045@58"});
}

TEST_F(VistaDorsen, UnaBonificacionSinCodigoDePaginaSeConservaAlGuardar)
{
    Casillas({{996, "B77"}, {998, "BONIFICACION ANTIGUA"}, {58, "10,00"}});
    Mostrar();
    EXPECT_EQ(Edit(V::IDC_BONIFICACION)->text(), QString());
    ASSERT_TRUE(P1()->SalvarDatos());
    EXPECT_EQ(Casilla(996), QStringLiteral("B77"));
    EXPECT_EQ(Casilla(998), QStringLiteral("BONIFICACION ANTIGUA"));
    EXPECT_EQ(Casilla(58), QStringLiteral("10,00"));
}

TEST_F(VistaDorsen, UnaDeclaracionDeSoloLecturaMuestraSusImportesGuardados)
{
    Casillas({{37, "CV1"}, {52, "1.000,00"}, {55, "1.000,00"}, {56, "7,00"}, {57, "99,00"}, {60, "99,00"},
              {62, "99,00"}, {992, "100,00"}});
    CDorsen& leida = Releer(false);
    EXPECT_EQ(P1(leida)->Control<QLineEdit>(24264)->text(), QStringLiteral("99,00"));
    EXPECT_EQ(P1(leida)->Control<QLineEdit>(24276)->text(), QStringLiteral("99,00"));
    EXPECT_FALSE(P1(leida)->Control(24255)->isEnabled());
}

TEST_F(VistaDorsen, ElConceptoElegidoSeAplicaAunqueLoEscribaOtro)
{
    Mostrar();
    // A text set on the concept alone runs its handler; loading the page does not.
    Edit(V::IDC_CONCEPTO)->setText(QStringLiteral("CH1 ACTO CH1"));
    EXPECT_EQ(Edit(24141)->text(), QStringLiteral("CH1"));
    EXPECT_EQ(Edit(V::IDC_CONCEPTO)->text(), QStringLiteral("ACTO CH1"));
    EXPECT_TRUE(P1()->Marcada(49));
    EXPECT_FALSE(Habilitado(24244));
    EXPECT_EQ(Edit(V::IDC_FUNDAMENTO)->text(), QStringLiteral("EXENCION DEL ARTICULO 19"));
    ASSERT_TRUE(P1()->SalvarDatos());
    EXPECT_EQ(Casilla(51), QStringLiteral("19"));
    P1()->CargarDatos();
    EXPECT_EQ(Edit(24141)->text(), QStringLiteral("CH1"));
}

TEST_F(VistaDorsen, LaListaDeActosSeAbreEnCadaClicAunqueSeHayaCerrado)
{
    Mostrar();
    QLineEdit* p38 = Edit(V::IDC_CONCEPTO);
    const auto abierta = [this] {
        const CDynDropList* pLista = P1()->DropListAbierta();
        return pLista && pLista->GetDroppedState() == 1 && pLista->GetVentana()->isVisible();
    };
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(p38, Qt::LeftButton);
        ASSERT_TRUE(abierta()) << i;
        EXPECT_TRUE(P1()->DropListAbierta()->hasFocus()) << i;
        // A click elsewhere on the page closes it, the act as it was.
        QTest::mouseClick(P1()->Hoja(), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_FALSE(abierta()) << i;
        EXPECT_EQ(p38->text(), QString()) << i;
    }
}

TEST_F(VistaDorsen, LaFechaDeDevengoEscribeSusPartes)
{
    c.m_marcadas.clear();
    Mostrar();
    P1()->Marcar(33, true);
    P1()->Control<QDateTimeEdit>(V::IDC_FECHA_DEVENGO)->setDate(QDate(2024, 3, 5));
    P1()->OnKillfocusFechaDevengo();
    EXPECT_EQ(QStringList({Edit(24346)->text(), Edit(24349)->text(), Edit(24352)->text(), Edit(24545)->text()}),
        QStringList({QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("2024")}));
    // Signed the day after the accrual, before the document's today.
    P1()->Control<QDateTimeEdit>(V::IDC_FECHA_FIRMA)->setDate(QDate(2024, 3, 6));
    P1()->OnKillfocusFechaFirma();
    EXPECT_EQ(QStringList({Edit(24312)->text(), Edit(24314)->text(), Edit(24316)->text()}),
              QStringList({QStringLiteral("06"), QStringLiteral("MARZO"), QStringLiteral("2024")}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(VistaDorsen, UnaSegundaCopiaDeUnAnoAnteriorNoCambiaLaFechaDeDevengo)
{
    Casillas({{402, "S"}, {912, "2020"}, {31, "15/06/2023"}});
    Mostrar();
    auto* pFecha = P1()->Control<QDateTimeEdit>(V::IDC_FECHA_DEVENGO);
    pFecha->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([pFecha] { return pFecha->hasFocus(); }));
    pFecha->setDate(QDate(2024, 3, 5));
    // The calendar closes: the message, then leaving the picker takes the
    // date back without another.
    pFecha->calendarWidget()->window()->show();
    pFecha->calendarWidget()->window()->hide();
    ASSERT_TRUE(QTest::qWaitFor([pFecha] { return pFecha->date() == QDate(2023, 6, 15); }));
    QApplication::processEvents();
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(app.m_mensajes[0].texto.startsWith(QStringLiteral("El año del documento anterior")));
    EXPECT_EQ(Edit(24352)->text(), QStringLiteral("2023"));
}

TEST_F(VistaDorsen, OtroUsuarioQueCambiaLaDeclaracionParaLosBotones)
{
    CDorsen& leida = Releer(true);
    Sql(QStringLiteral("UPDATE FUDECLAR SET FETIMESTAMP = ? WHERE CDDECLAR = ?"),
        {QStringLiteral("2030-01-01 00:00:00"), leida.GetCodDeclar()});
    app.m_mensajes.clear();
    P1(leida)->OnBtnNotario();
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(app.m_mensajes[0].texto.startsWith(QStringLiteral("La declaración ya ha sido modificada")));
}

TEST_F(VistaDorsen, LaMarcaDeSegundaCopiaSeImprimeEnRojoEnElCentro)
{
    Mostrar();
    QImage hoja(770, 1125, QImage::Format_RGB32);
    hoja.fill(Qt::white);
    QPainter pintor(&hoja);
    P1()->ImprimirMarcaSegundaCopia(&pintor, 1.0, 1.0, QString());
    pintor.end();
    bool bRojo = false;
    for (int y = 700; y < 800 && !bRojo; ++y)
        for (int x = 335; x < 435 && !bRojo; ++x)
            bRojo = hoja.pixelColor(x, y).red() > 200 && hoja.pixelColor(x, y).green() < 80;
    EXPECT_TRUE(bRojo);
}

TEST_F(VistaDorsen, LaPaginaDeOtroSujetoPasivoEsDeSoloLectura)
{
    for (int i = 1; i <= 2; ++i)
        Interviniente(QStringLiteral("Sujeto Pasivo"),
            i == 1 ? QStringLiteral("12345678Z") : QStringLiteral("87654321X"), i,
            {{"DEPARTICIGUAL", false}, {"DEGDOPARTINIG", 50.0}});
    doc.CrearAnexos();
    doc.InicializarDatosIntervinientes();
    ASSERT_GE(doc.GetNumPaginas(), 4);
    Mostrar();
    ASSERT_TRUE(doc.IrPagina(2));
    QApplication::processEvents();
    V* pSegunda = P1(doc, 2);
    for (int nId : std::initializer_list<int>{V::IDC_BTN_SUJETO, V::IDC_BTN_TRANSMITENTE, V::IDC_BTN_PRESENTADOR,
             V::IDC_BTN_BIENES, V::IDC_BTN_BONIFICACION, V::IDC_BTN_NOTARIO, V::IDC_BTN_PROTOCOLO, V::IDC_CONCEPTO,
             24255, 24132, 24319})
        EXPECT_FALSE(pSegunda->Control(nId)->isEnabled()) << nId;
    EXPECT_TRUE(P1()->Control(V::IDC_BTN_SUJETO)->isEnabled());
}

TEST_F(VistaDorsen, UnErrorDeLosBienesAbreSuDialogo)
{
    Sql(QStringLiteral("UPDATE PA_EXPR_ABREVIADAS SET ADMITE_BIENES = 'S', NATURALEZA_BIEN = 'U' "
                       "WHERE CDMODELO = '601' AND CDCODIGO = 'CV1'"));
    Casillas({{37, "CV1"}});
    Mostrar();
    // An error of a box with its own control focuses it.
    EXPECT_TRUE(P1()->PosicionarEnCasilla(909));
    EXPECT_TRUE(P1()->Control(24343)->hasFocus());
    CContestador contestador;
    EXPECT_TRUE(P1()->PosicionarEnCasilla(846));
    EXPECT_EQ(contestador.m_aClases, QStringList{QStringLiteral("CMtoBienUrbDlgKPW")});
}

TEST_F(VistaDorsen, UnDerechoRealSinBaseDejaLaBaseParaTeclearla)
{
    Casillas({{37, "TU7"}, {47, "1.000,00"}, {52, "500,00"}});
    Mostrar();
    // No right chosen: no base can be computed.
    CContestador contestador([](QDialog* d) {
        d->findChild<QComboBox*>(QStringLiteral("1516"))->setCurrentIndex(-1);
        d->accept();
    });
    P1()->OnBtnBase();
    EXPECT_EQ(contestador.m_aClases, QStringList{QStringLiteral("CDchoRealDlg")});
    QLineEdit* p52 = Edit(24255);
    EXPECT_EQ(p52->text(), QString());
    EXPECT_TRUE(p52->isEnabled());
    // The window's focus, whichever window is active after the dialog.
    EXPECT_EQ(p52->window()->focusWidget(), p52);
}

// ---- The liquidation at validation ----------------------------------------------------------

// Lines 10 and 11 are locked on the page: a surcharge or interest comes in
// with "Importar datos de la declaración desde XML..." on the declaration
// filled on its page. One finding at each box that holds one, saying it
// must be empty, the rest of the liquidation in order and nothing emptied;
// with the page shown, and read again without it.
struct CRecargoIntereses
{
    const char* s61;
    const char* s79;
    QStringList hallazgos;
    const char* s62;
};

class RecargoIntereses : public VistaDorsen, public ::testing::WithParamInterface<CRecargoIntereses>
{
};

TEST_P(RecargoIntereses, SeDicenEnSuCasillaSinBorrarNada)
{
    const QStringList kCodigos{"601A100078", "601A100079", "601A100036"};
    const CRecargoIntereses& caso = GetParam();
    Liquidar();
    ASSERT_EQ(P1()->Texto(62), QStringLiteral("70,00"));
    QByteArray xml("<Autoliquidacion601>");
    for (const auto& [sElemento, sValor] : {std::pair{"Auxiliar1", caso.s61}, {"Auxiliar2", caso.s79}})
        if (*sValor)
            xml += QByteArray("<") + sElemento + '>' + sValor + "</" + sElemento + '>';
    QTemporaryDir carpeta;
    const QString sRuta = carpeta.filePath(QStringLiteral("recargo.xml"));
    QFile fichero(sRuta);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write(xml + "</Autoliquidacion601>");
    fichero.close();
    // As the program's command takes the file into the page shown.
    P1()->SalvarDatos();
    QString sError;
    QStringList aRechazados;
    QStringList aRepetidos;
    ASSERT_GE(CImportacionCasillasXml::Importar(doc, sRuta, sError, aRechazados, aRepetidos), 0) << qPrintable(sError);
    doc.ReplicarDatos();
    doc.RefrescarPagina();
    ASSERT_EQ(P1()->Texto(62), QLatin1String(caso.s62));

    EXPECT_EQ(Hallazgos(doc, kCodigos), caso.hallazgos);
    for (int n : {55, 57, 60, 61, 79, 62})
        EXPECT_EQ(P1()->Texto(n), Casilla(n)) << n;
    EXPECT_EQ(QStringList({Casilla(61), Casilla(79), Casilla(62)}),
              QStringList({QLatin1String(caso.s61), QLatin1String(caso.s79), QLatin1String(caso.s62)}));
    if (*caso.s61 && !*caso.s79) {
        ASSERT_EQ(m_aTextos.size(), 1);
        EXPECT_EQ(m_aTextos.first(),
                  QStringLiteral("El recargo (casilla 61) debe quedar vacío: la autoliquidación del programa no "
                                 "lleva recargo ni intereses de demora, y con un importe en esa casilla no se puede "
                                 "generar. Bórrelo: el total a ingresar (casilla 62) será el de la casilla 60."));
    }

    // Stored and validated without a page: the same, and the rows stay.
    ASSERT_TRUE(doc.SalvarDatos());
    CDorsen leida;
    ASSERT_TRUE(leida.CargarDatos(doc.GetCodDeclar(), true, false));
    EXPECT_EQ(Hallazgos(leida, kCodigos), caso.hallazgos);
    CDorsen otraVez;
    ASSERT_TRUE(otraVez.CargarDatos(doc.GetCodDeclar(), true, false));
    EXPECT_EQ(QStringList({otraVez.GetCasilla(61, 0), otraVez.GetCasilla(79, 0), otraVez.GetCasilla(62, 0)}),
              QStringList({QLatin1String(caso.s61), QLatin1String(caso.s79), QLatin1String(caso.s62)}));
}

INSTANTIATE_TEST_SUITE_P(Casillas61y79, RecargoIntereses,
                         ::testing::Values(CRecargoIntereses{"", "", {}, "70,00"},
                                           CRecargoIntereses{"100,00", "", {"601A100078@61"}, "170,00"},
                                           CRecargoIntereses{"", "25,50", {"601A100079@79"}, "95,50"},
                                           CRecargoIntereses{"100,00", "25,50",
                                                             {"601A100078@61", "601A100079@79"}, "195,50"}));

// The liquidation that validation empties stays empty on the page, which
// shows what the document holds; the finding names the emptied boxes, and
// the base typed again computes them.
TEST_F(VistaDorsen, LaLiquidacionBorradaSeVeBorradaYSeCalculaAlTeclearLaBase)
{
    Liquidar();
    ASSERT_EQ(P1()->Texto(55), QStringLiteral("1.000,00"));
    // The share as the participants' rows now give it, which the page has
    // not computed.
    Sql(QStringLiteral("UPDATE PAINTERVIN SET DEPARTICIGUAL = 0, DEGDOPARTINIG = 50"));
    doc.InicializarDatosIntervinientes();
    ASSERT_EQ(Casilla(992), QStringLiteral("50,00"));

    EXPECT_EQ(Hallazgos(doc, {QStringLiteral("601A100036")}), QStringList{"601A100036@0"});
    ASSERT_EQ(m_aTextos.size(), 1);
    EXPECT_EQ(m_aTextos.first(),
              QStringLiteral("Los importes de la liquidación no son los que resultan de sus datos: en la página, "
                             "vuelva a escribir la base imponible (casilla 52) o el porcentaje de reducción "
                             "(casilla 53) para que se calculen de nuevo. Se han borrado las casillas 54, 55, 57, "
                             "59, 60 y 62."));
    for (int n : {54, 55, 57, 59, 60, 62}) {
        EXPECT_EQ(Casilla(n), QString()) << n;
        EXPECT_EQ(P1()->Texto(n), QString()) << n;
    }
    CDorsen guardada;
    ASSERT_TRUE(guardada.CargarDatos(doc.GetCodDeclar(), false, false));
    EXPECT_EQ(guardada.GetCasilla(57, 0), QString());

    Teclear(52, QStringLiteral("1000"));
    EXPECT_EQ(P1()->Texto(55), QStringLiteral("500,00"));
    EXPECT_EQ(P1()->Texto(62), QStringLiteral("35,00"));
    EXPECT_EQ(Hallazgos(doc, {QStringLiteral("601A100036")}), QStringList());
}

// A further taxpayer's own surcharge or interest (boxes 61 and 79 of its
// page, as a stored declaration holds them) is a finding at that box of
// that page, as on the first taxpayer's: with the page shown, and read
// again without it. Nothing is emptied.
TEST_F(VistaDorsen, ElRecargoDeOtroSujetoPasivoSeDiceEnSuPagina)
{
    const QStringList kCodigos{"601A100078", "601A100079", "601A100036"};
    const auto hallazgos = [&](CDorsenDoc& d) {
        QList<CTesalDoc::stError> errores;
        d.Validar(errores);
        QStringList aHallazgos;
        for (const auto& e : std::as_const(errores))
            if (kCodigos.contains(e.sCodigo))
                aHallazgos << QStringLiteral("%1@%2/%3").arg(e.sCodigo).arg(e.nCasilla).arg(e.nPagina);
        return aHallazgos;
    };
    for (int i = 1; i <= 2; ++i)
        Interviniente(QStringLiteral("Sujeto Pasivo"),
            i == 1 ? QStringLiteral("12345678Z") : QStringLiteral("87654321X"), i, {{"DEPARTICIGUAL", true}});
    doc.CargarTablasAuxiliares();
    Mostrar();
    Edit(V::IDC_CONCEPTO)->setText(QStringLiteral("CV1 ACTO CV1"));
    Teclear(52, QStringLiteral("1000"));
    ASSERT_TRUE(doc.SalvarDatos());
    ASSERT_EQ(Casilla(1, 2), QStringLiteral("87654321X"));
    ASSERT_EQ(Casilla(62, 2), QStringLiteral("35,00"));

    const struct {
        const char* s61;
        const char* s79;
        QStringList hallazgos;
    } casos[] = {
        {"", "", {}},
        {"10,00", "", {"601A100078@61/2"}},
        {"", "5,00", {"601A100079@79/2"}},
        {"10,00", "5,00", {"601A100078@61/2", "601A100079@79/2"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.s61) + " / " + caso.s79);
        Casillas({{61, caso.s61}, {79, caso.s79}}, 2);
        ASSERT_TRUE(doc.SalvarDatos());
        const QStringList aSegundo{Casilla(61, 2), Casilla(79, 2), Casilla(62, 2)};
        EXPECT_EQ(hallazgos(doc), caso.hallazgos);
        EXPECT_EQ(QStringList({Casilla(61, 2), Casilla(79, 2), Casilla(62, 2)}), aSegundo);

        // As the program opens it, without its page.
        CDorsen leida;
        ASSERT_TRUE(leida.CargarDatos(doc.GetCodDeclar(), true, false));
        leida.CargarTablasAuxiliares();
        EXPECT_EQ(hallazgos(leida), caso.hallazgos);
        EXPECT_EQ(QStringList({leida.GetCasilla(61, 2), leida.GetCasilla(79, 2)}), aSegundo.mid(0, 2));
    }
}

// An act with a base and no abbreviated expression (the page takes a base
// only with one: here as a stored or imported declaration holds it) has no
// known rate, so its tax is not 0. Every validation says so at box 37,
// without the page and with it, and none writes a rate of 0 into the
// liquidation.
TEST_F(VistaDorsen, UnaBaseSinExpresionAbreviadaEsUnErrorGraveEnCadaValidacion)
{
    const QStringList kCodigos{"601A100082", "601A100031", "601A100036"};
    const QList<int> kLiquidacion{52, 55, 56, 57, 59, 60, 62};
    Interviniente(QStringLiteral("Sujeto Pasivo"), QStringLiteral("11111111H"), 1, {{"DEPARTICIGUAL", true}});
    doc.CargarTablasAuxiliares();
    Casillas({{47, "300.000,00"}, {52, "300.000,00"}, {53, "0,00"}, {54, "0,00"}, {55, "300.000,00"}, {56, ""},
              {57, "0,00"}, {59, "0,00"}, {60, "0,00"}, {62, "0,00"}});
    ASSERT_TRUE(doc.SalvarDatos());
    const auto liquidacion = [&kLiquidacion](const CTesalDoc& d) {
        QStringList aTextos;
        for (int n : kLiquidacion)
            aTextos << d.GetCasilla(n, 0);
        return aTextos;
    };
    const QStringList aGuardada = liquidacion(doc);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Hallazgos(doc, kCodigos), QStringList{"601A100082@37"}) << i;
        EXPECT_EQ(liquidacion(doc), aGuardada) << i;
    }
    EXPECT_EQ(m_aTextos.value(0), QStringLiteral("Debe indicar la expresión abreviada del acto (casilla 37): sin ella "
                                                 "no se conoce el tipo de gravamen, y la cuota no se puede liquidar."));

    CDorsen& vista = Releer(true);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Hallazgos(vista, kCodigos), QStringList{"601A100082@37"}) << i;
        EXPECT_EQ(liquidacion(vista), aGuardada) << i;
        for (int n : kLiquidacion)
            EXPECT_EQ(P1(vista)->Texto(n), vista.GetCasilla(n, 0)) << n;
    }
}

// ---- The same checks with the page and without it ---------------------------------------------

using Valores = std::initializer_list<std::pair<int, const char*>>;

// A notarial declaration of the act CV1 at 7 % over 1.000,00 for one
// taxpayer, liquidated as the page liquidates it.
const Valores kNotarialCV1 = {
    {31, "05/03/2024"}, {33, "S"},        {34, "N"},       {35, "N"},        {37, "CV1"},     {38, "ACTO CV1"},
    {39, "NOTARIO"},    {994, "LUIS"},    {40, "N01"},     {41, "77"},       {852, "05/03/2024"}, {856, "N"},
    {907, "2024"},      {47, "1.000,00"}, {49, "N"},       {50, "N"},        {51, ""},        {52, "1.000,00"},
    {53, "0,00"},       {54, "0,00"},     {55, "1.000,00"}, {56, "7,00"},    {57, "70,00"},   {58, "0,00"},
    {59, "0,00"},       {60, "70,00"},    {62, "70,00"},   {996, ""},        {998, ""}};

// The severe findings as "code@box: text", sorted.
QStringList Graves(CDorsenDoc& d)
{
    QList<CTesalDoc::stError> errores;
    EXPECT_TRUE(d.Validar(errores));
    QStringList graves;
    for (const auto& e : std::as_const(errores))
        if (e.sTipo == u"1")
            graves << QStringLiteral("%1@%2: %3").arg(e.sCodigo).arg(e.nCasilla).arg(e.sTexto);
    graves.sort();
    return graves;
}

// That declaration with the boxes as a file, an older program or a stale
// row may store them: read without its page and shown in its window, it
// gets the same severe findings, each at the box of its cause, and what a
// check corrects it corrects on both.
TEST_F(VistaDorsen, LoGuardadoDaLosMismosErroresGravesConPaginaYSinElla)
{
    Concepto(QStringLiteral("NOT"), QString(), QStringLiteral("N01"), QStringLiteral("NOTARIO#LUIS"));
    Interviniente(QStringLiteral("Sujeto Pasivo"), QStringLiteral("11111111H"), 1, {{"DEPARTICIGUAL", true}});
    doc.CargarTablasAuxiliares();
    const struct {
        const char* nombre;
        Valores casillas;
        QStringList esperados; // each once
        QStringList ausentes;  // codes
        Valores despues;
    } casos[] = {
        {"fecha del documento inexistente",
         {{852, "29/02/2023"}},
         {"601A100077@852: La fecha 29/02/2023 de la casilla 852 no existe en el calendario: indique una fecha "
          "válida."},
         {"601A100043"},
         {{852, "29/02/2023"}}},
        {"fecha del documento imposible", {{852, "31/02/2024"}}, {"601A100077@852"}, {"601A100043"}, {}},
        {"fecha del documento ilegible", {{852, "xx"}}, {"601A100077@852"}, {"601A100043"}, {}},
        {"fecha del documento ajena", {{852, "01/03/2024"}}, {"601A100043@0"}, {"601A100077"},
         {{852, "05/03/2024"}, {856, "N"}}},
        {"sin marca bis", {{856, ""}}, {"601A100043@0"}, {}, {{852, "05/03/2024"}, {856, "N"}}},
        {"notario desconocido", {{40, "N99"}}, {"601A100041@0"}, {"601A100043"}, {{40, ""}}},
        {"dos clases de documento", {{33, "S"}, {35, "S"}}, {"601A100028@0"}, {},
         {{33, "N"}, {34, "N"}, {35, "N"}}},
        {"expresión desconocida con bonificación",
         {{37, "ZZ9"}, {996, "B09"}, {998, "PRESTAMO VIVIENDA"}, {58, "50,00"}, {59, "35,00"}, {60, "35,00"},
          {62, "35,00"}},
         {"601A100076@37", "601A100045@58"},
         {"601A100031", "601A100036"},
         {{56, "7,00"}, {57, "70,00"}, {58, "50,00"}, {59, "35,00"}, {60, "35,00"}, {62, "35,00"}}},
        {"base negativa",
         {{52, "-1.000,00"}, {55, "0,00"}, {57, "0,00"}, {60, "0,00"}, {62, "0,00"}},
         {"601A100083@52: El importe -1.000,00 de la casilla 52 es negativo: el valor declarado y la base "
          "imponible no pueden ser negativos."},
         {"601A100003", "601A100081", "601A100036"},
         {{52, "-1.000,00"}}},
        {"sin fecha de devengo", {{31, ""}}, {"0000000005@31"}, {"601A100014", "601A100031", "601A100074"}, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Casillas(kNotarialCV1);
        Casillas(caso.casillas);
        doc.ActualizarTimeStamp();
        ASSERT_TRUE(doc.SalvarDatos());
        const auto comprobar = [&caso](CDorsenDoc& d, const QStringList& graves) {
            QStringList aHallazgos;
            for (const QString& sGrave : graves)
                aHallazgos << sGrave.section(u':', 0, 0);
            // With its text when the case gives one.
            for (const QString& sEsperado : caso.esperados)
                EXPECT_EQ((sEsperado.contains(u':') ? graves : aHallazgos).count(sEsperado), 1)
                    << qPrintable(sEsperado + u'\n' + graves.join(u'\n'));
            for (const QString& sAusente : caso.ausentes)
                EXPECT_FALSE(aHallazgos.join(u' ').contains(sAusente)) << qPrintable(sAusente);
            for (const auto& [nCasilla, sValor] : caso.despues)
                EXPECT_EQ(d.GetCasilla(nCasilla, 0), QString::fromUtf8(sValor)) << nCasilla << (d.GetNumPaginaAct() < 0 ? " sin página" : " con página");
        };

        // The corrections save: each path starts from the case's rows.
        Sql(QStringLiteral("DROP TABLE IF EXISTS temp.copia"));
        Sql(QStringLiteral("CREATE TEMP TABLE copia AS SELECT * FROM FUDETADE WHERE CDDECLAR = ?"),
            {doc.GetCodDeclar()});
        CDorsen sinPagina;
        ASSERT_TRUE(sinPagina.CargarDatos(doc.GetCodDeclar(), true, false));
        sinPagina.CargarTablasAuxiliares();
        const QStringList aSinPagina = Graves(sinPagina);
        comprobar(sinPagina, aSinPagina);

        const auto reponer = [this] {
            Sql(QStringLiteral("DELETE FROM FUDETADE WHERE CDDECLAR = ?"), {doc.GetCodDeclar()});
            Sql(QStringLiteral("INSERT INTO FUDETADE SELECT * FROM copia"));
            doc.ActualizarTimeStamp();
        };
        reponer();
        CDorsen& vista = Releer(true);
        const QStringList aConPagina = Graves(vista);
        comprobar(vista, aConPagina);
        EXPECT_EQ(aConPagina, aSinPagina);
        otro->FinalizarPaginas();
        reponer();
    }
}

// The notary and the bonus are the act's, on page 0: showing the second
// taxpayer's page and saving, or saving unseen, leaves the stored rows as
// the first page left them.
TEST_F(VistaDorsen, LaPaginaDeOtroSujetoPasivoNoCambiaLasFilasGuardadas)
{
    Concepto(QStringLiteral("NOT"), QString(), QStringLiteral("N01"), QStringLiteral("NOTARIO#LUIS"));
    for (int i = 1; i <= 2; ++i)
        Interviniente(QStringLiteral("Sujeto Pasivo"), i == 1 ? QStringLiteral("12345678Z") : QStringLiteral("87654321X"),
                      i, {{"DEPARTICIGUAL", true}});
    doc.CargarTablasAuxiliares();
    Casillas(kNotarialCV1);
    Casillas({{37, "NBA"}, {38, "ACTO NBA"}, {55, "500,00"}, {56, "1,00"}, {57, "5,00"}, {58, "50,00"},
              {59, "2,50"}, {60, "2,50"}, {62, "2,50"}, {996, "B09"}, {998, "PRESTAMO VIVIENDA"}});
    CDorsen& vista = Releer(true);
    ASSERT_GT(vista.GetNumPaginas(), 3);
    ASSERT_EQ(vista.GetPagina(2).sTipoPag, QStringLiteral("1"));
    ASSERT_TRUE(vista.SalvarDatos());
    const QStringList aGuardadas = bd.FilasDeclaracion(vista.GetCodDeclar());
    ASSERT_TRUE(aGuardadas.join(u'\n').contains(QStringLiteral("'040'|'000'|'N01'")));

    ASSERT_TRUE(vista.IrPagina(2));
    ASSERT_EQ(vista.GetNumPaginaAct(), 2);
    ASSERT_TRUE(vista.SalvarDatos());
    EXPECT_EQ(bd.FilasDeclaracion(vista.GetCodDeclar()), aGuardadas);
    ASSERT_TRUE(vista.IrPagina(0));
    otro->FinalizarPaginas();

    CDorsen sinPagina;
    ASSERT_TRUE(sinPagina.CargarDatos(vista.GetCodDeclar(), true, false));
    sinPagina.CargarTablasAuxiliares();
    ASSERT_TRUE(sinPagina.SalvarDatos());
    EXPECT_EQ(bd.FilasDeclaracion(vista.GetCodDeclar()), aGuardadas);
}

// Rows the program never writes on a further taxpayer's page (the bonus is
// page 0's), and the pages of a taxpayer the book no longer holds: opened
// for editing without a window, and with the page as the program opens it,
// the declaration lays its taxpayers' pages out again from the book, so
// that a save drops them alike.
TEST_F(VistaDorsen, LasPaginasDeLosDemasSujetosPasivosSalenDelLibroConPaginaYSinVentana)
{
    const QStringList kNifs{"12345678Z", "87654321X", "11111111H"};
    for (int i = 1; i <= kNifs.size(); ++i)
        Interviniente(QStringLiteral("Sujeto Pasivo"), kNifs[i - 1], i, {{"DEPARTICIGUAL", true}});
    doc.CargarTablasAuxiliares();
    Casillas({{996, "B10"}, {998, "VIVIENDA HABITUAL"}, {58, "0,00"}});
    ASSERT_TRUE(doc.SalvarDatos());
    const QString sCodigo = doc.GetCodDeclar();
    ASSERT_EQ(doc.GetNumPaginas(), 6);
    Sql(QStringLiteral("DELETE FROM PAINTERVIN WHERE CDDECLAR = ? AND DENIF = ?"), {sCodigo, kNifs[2]});
    Sql(QStringLiteral("INSERT INTO FUDETADE (CDDECLAR, CDMODELO, CDCASILLA, CDCASREC, DEVALOR) SELECT CDDECLAR, "
                       "CDMODELO, CDCASILLA, '001', DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CDCASREC = '000' "
                       "AND CDCASILLA IN ('996', '998')"),
        {sCodigo});
    const QStringList kTablas{"FUESTRUDE", "FUDETADE"};
    for (const QString& sTabla : kTablas)
        Sql(QStringLiteral("CREATE TEMP TABLE copia%1 AS SELECT * FROM %1 WHERE CDDECLAR = ?").arg(sTabla), {sCodigo});
    const auto filas = [&] {
        QStringList aFilas = bd.FilasDeclaracion(sCodigo);
        for (const QString& sFila : std::as_const(aFilas))
            for (const char* szFila : {"'996'|'001'", "'998'|'001'", "'11111111H'"})
                EXPECT_FALSE(sFila.startsWith(u"FUDETADE") && sFila.contains(QLatin1String(szFila)))
                    << qPrintable(sFila);
        return aFilas;
    };

    CDorsen sinVentana;
    ASSERT_TRUE(sinVentana.CargarDatos(sCodigo, true, false));
    EXPECT_EQ(sinVentana.GetNumPaginas(), 4);
    ASSERT_TRUE(sinVentana.SalvarDatos());
    const QStringList aSinVentana = filas();

    for (const QString& sTabla : kTablas) {
        Sql(QStringLiteral("DELETE FROM %1 WHERE CDDECLAR = ?").arg(sTabla), {sCodigo});
        Sql(QStringLiteral("INSERT INTO %1 SELECT * FROM copia%1").arg(sTabla));
    }
    otro = std::make_unique<CDorsen>();
    ASSERT_TRUE(otro->CargarDatos(sCodigo, true, false));
    otro->CargarTablasAuxiliares();
    Mostrar(*otro);
    ASSERT_TRUE(otro->SalvarDatos());
    EXPECT_EQ(filas(), aSinVentana);
}

// ---- The bank copy and the annexes -----------------------------------------------------------

TEST_F(VistaDorsen, LaCopiaDelBancoMuestraElCodigoDeLaOficinaSinCasilla857)
{
    Concepto(QStringLiteral("COT"), QString(), QStringLiteral("OF1"), QStringLiteral("123"));
    Mostrar();
    const QString sOficina = QStringLiteral("OF1");
    doc.SetListaServTerr(QStringList{sOficina}, QStringList{QStringLiteral("OFICINA UNO")});
    ASSERT_FALSE(doc.ObtenerCodTerr(sOficina).isEmpty());
    Casillas({{0, "OF1"}, {857, ""}, {37, "CV1"}});
    CDorsenP2View vista(&doc);
    ASSERT_TRUE(vista.CargarDatos());
    QString sCodigo;
    for (int nId = 24100; nId <= 24104; ++nId)
        sCodigo += vista.Control<QLineEdit>(nId)->text();
    EXPECT_EQ(sCodigo.trimmed(), doc.ObtenerCodTerr(sOficina).left(5).trimmed());
    EXPECT_FALSE(vista.Control(24132)->isEnabled());
    vista.ModoEdicion();
    EXPECT_TRUE(vista.Control(24132)->isEnabled());
    ASSERT_TRUE(vista.SalvarDatos());
    EXPECT_EQ(Casilla(857), doc.ObtenerCodTerr(sOficina));
    EXPECT_EQ(Casilla(37), QStringLiteral("CV1"));
}

TEST_F(VistaDorsen, ElAnexoBMuestraElValorDeclaradoALaDerechaDelReal)
{
    Mostrar();
    CDorsenPA2View vista(&doc);
    const auto control = [&vista](int nCasilla) {
        for (const stControlPagina& c : CDorsenPA2View::Controles())
            if (c.nCasilla == nCasilla)
                return vista.Control(c.nId);
        return static_cast<QWidget*>(nullptr);
    };
    for (int nFila = 0; nFila < 10; ++nFila)
        EXPECT_GT(control(503 + 4 * nFila)->x(), control(504 + 4 * nFila)->x()) << nFila;
    Casillas({{501, "100,00"}, {502, "PISO"}, {503, "1.000,00"}, {504, "1.200,00"}});
    ASSERT_TRUE(vista.CargarDatos());
    EXPECT_EQ(qobject_cast<QLineEdit*>(control(503))->text(), QStringLiteral("1.000,00"));
    for (const stControlPagina& c : CDorsenPA2View::Controles()) {
        if (c.nCasilla > 0) {
            EXPECT_FALSE(vista.Control(c.nId)->isEnabled()) << c.nId;
        }
    }
    ASSERT_TRUE(vista.SalvarDatos());
    EXPECT_EQ(Casilla(502), QStringLiteral("PISO"));
    EXPECT_EQ(Casilla(540), QString());
}

TEST_F(VistaDorsen, ElAnexoAMuestraNombresYGuardaCodigos)
{
    Mostrar();
    doc.SetListaCLC(QStringList{QStringLiteral("R1")}, QStringList{QStringLiteral("REGADIO")});
    doc.m_CodCLC = QStringList{QStringLiteral("RG")};
    doc.m_DescCLC = QStringList{QStringLiteral("REGADIO")};
    Casillas({{158, "R1"}, {166, "ZZ"}, {325, "S"}, {326, "X"}, {92, "CALLE MAYOR"}});
    CDorsenPAAView vista(&doc);
    ASSERT_TRUE(vista.CargarDatos());
    EXPECT_EQ(vista.Control<QLineEdit>(24352)->text(), QStringLiteral("REGADIO"));
    EXPECT_EQ(vista.Control<QLineEdit>(24373)->text(), QString());
    EXPECT_TRUE(vista.Control<QAbstractButton>(24527)->isChecked());
    EXPECT_FALSE(vista.Control<QAbstractButton>(24246)->isChecked());
    ASSERT_TRUE(vista.SalvarDatos());
    // Shown through the shared list, stored through the form's own.
    EXPECT_EQ(Casilla(158), QStringLiteral("RG"));
    // A code without a name stays as it was.
    EXPECT_EQ(Casilla(166), QStringLiteral("ZZ"));
    // So does a mark that shows unticked.
    EXPECT_EQ(Casilla(326), QStringLiteral("X"));
    EXPECT_EQ(Casilla(92), QStringLiteral("CALLE MAYOR"));
}

// The first control after `nId` in the page's order that Tab can reach.
QWidget* SiguienteEnLaPagina(CTesalView& vista, int nId)
{
    const QList<stControlPagina>& controles = vista.Declaracion();
    auto it = std::find_if(controles.begin(), controles.end(), [nId](const stControlPagina& c) { return c.nId == nId; });
    for (++it; it != controles.end(); ++it)
        if (QWidget* w = vista.Control(it->nId); w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

TEST_F(VistaDorsen, LaOficinaSeEligeConUnClicDelRaton)
{
    Concepto(QStringLiteral("COT"), QString(), QStringLiteral("OF2"), QStringLiteral("45678"));
    doc.SetListaServTerr(QStringList{QStringLiteral("OF1"), QStringLiteral("OF2")},
                         QStringList{QStringLiteral("OFICINA UNO"), QStringLiteral("OFICINA DOS")});
    Mostrar();
    QTest::mouseClick(Edit(24132), Qt::LeftButton);
    const CDynDropList* pLista = P1()->DropListAbierta();
    ASSERT_TRUE(pLista && pLista->GetVentana());
    ASSERT_TRUE(ClicEnFila(*pLista, 1));
    ASSERT_TRUE(QTest::qWaitFor([pLista] { return !pLista->GetVentana(); }));
    EXPECT_EQ(Edit(24132)->text(), QStringLiteral("OFICINA DOS"));
    QString sCodigo;
    for (int nId = 24100; nId <= 24104; ++nId)
        sCodigo += Edit(nId)->text();
    EXPECT_EQ(sCodigo, QStringLiteral("45678"));
    ASSERT_TRUE(P1()->SalvarDatos());
    EXPECT_EQ(Casilla(0), QStringLiteral("OF2"));
}

// A click on the page outside any box, or on a closed box, leaves the focus
// where it is, so that Tab goes on from there and not from the top.
TEST_F(VistaDorsen, TabSigueElOrdenDeLaPaginaTrasUnClicEnUnaCasillaCerrada)
{
    Mostrar();
    QTest::mouseClick(Edit(V::IDC_CONCEPTO), Qt::LeftButton);
    ASSERT_TRUE(P1()->DropListAbierta() && P1()->DropListAbierta()->hasFocus());
    QWidget* pSiguiente = SiguienteEnLaPagina(*P1(), V::IDC_CONCEPTO);
    ASSERT_NE(pSiguiente, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), pSiguiente);
    const int nDesplazamiento = P1()->verticalScrollBar()->value();
    EXPECT_GT(nDesplazamiento, 0);

    QWidget* pCerrada = P1()->Control(24240);
    ASSERT_FALSE(pCerrada->isEnabled());
    QTest::mouseClick(pCerrada, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), pSiguiente);
    QTest::mouseClick(P1()->Hoja(), Qt::LeftButton, {}, pCerrada->geometry().topLeft() - QPoint(4, 4));
    EXPECT_EQ(QApplication::focusWidget(), pSiguiente);
    EXPECT_EQ(P1()->verticalScrollBar()->value(), nDesplazamiento);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), SiguienteEnLaPagina(*P1(), pSiguiente->objectName().toInt()));
    EXPECT_GT(P1()->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(P1()->DropListAbierta() && P1()->DropListAbierta()->GetVentana());
}

} // namespace
