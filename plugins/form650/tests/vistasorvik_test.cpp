// Page 1 of form 650 in a form window: boxes loaded, saved and edited
// through its controls with clicks and focus changes.
#include "marcopaginas.h"
#include "liquidacionprueba.h"

#include "form650/controlessorvik.h"
#include "form650/sorvikp1view.h"
#include "form650/sorvikp2view.h"
#include "view/controles/botonscroll.h"
#include "view/controles/editnumber.h"
#include "view/controles/statictrans.h"

#include <QApplication>
#include <QMdiArea>
#include <QTest>

#include <memory>

using namespace sorvik;

namespace {

// A document of form 650 shown in a form window of an MDI area, its boxes
// set before the page loads as the declaration's creator sets them.
class VistaSorvik : public CAreaPrueba, public CLiquidacionTest
{
protected:
    VistaSorvik()
    {
        area.resize(1024, 700);
        area.show();
        QApplication::setActiveWindow(&area);
        Casillas({{1, "12345678Z"}, {2, "GARCIA#LOPEZ#ANA"}, {27, "15/03/2021"}, {116, "0,00"}});
    }
    ~VistaSorvik() override
    {
        doc.FinalizarPaginas();
        if (otro)
            otro->FinalizarPaginas();
    }

    void Casillas(std::initializer_list<std::pair<int, const char*>> valores, CTesalDoc* pDoc = nullptr)
    {
        for (const auto& [n, s] : valores)
            (pDoc ? pDoc : &doc)->SetCasilla(n, 0, QString::fromUtf8(s));
    }
    QWidget* Marco() { return MarcoPaginas(area); }
    void Mostrar(CTesalDoc& d)
    {
        d.InicializarPaginas(Marco());
        QApplication::processEvents();
    }
    void Mostrar() { Mostrar(doc); }
    static CSorvikP1View* P1(const CSorvik& d) { return static_cast<CSorvikP1View*>(d.GetPagina(0).pVista); }
    CSorvikP1View* P1() const { return P1(doc); }
    QLineEdit* Edit(int nId) const { return P1()->Control<QLineEdit>(nId); }
    QString Caja(int nId) const { return Edit(nId)->text(); }
    QAbstractButton* Boton(int nId) const { return P1()->Control<QAbstractButton>(nId); }
    bool Habilitado(int nId) const { return P1()->Control(nId)->isEnabled(); }

    // The document's findings of code sCodigo as "code@box", with their text
    // after it when bTexto.
    static QStringList Hallazgos(CTesalDoc& d, const QString& sCodigo, bool bTexto = false)
    {
        QList<CTesalDoc::stError> errores;
        d.Validar(errores);
        QStringList hallazgos;
        for (const CTesalDoc::stError& e : std::as_const(errores))
            if (e.sCodigo == sCodigo)
                hallazgos << QStringLiteral("%1@%2").arg(e.sCodigo).arg(e.nCasilla)
                                 + (bTexto ? u' ' + e.sTexto : QString());
        return hallazgos;
    }

    // Types into the edit and leaves it for another control.
    void Teclear(int nId, const QString& sTexto, int nSiguiente = IDC_CASILLA59)
    {
        QLineEdit* pEdit = Edit(nId);
        pEdit->setFocus(Qt::TabFocusReason);
        pEdit->selectAll();
        QTest::keyClicks(pEdit, sTexto);
        Edit(nSiguiente)->setFocus(Qt::TabFocusReason);
    }

    // The declaration saved, then read again into another document shown in
    // its own window.
    CSorvik& Releer(CSorvik& origen)
    {
        EXPECT_TRUE(origen.SalvarDatos());
        const QString sCodigo = origen.GetCodDeclar();
        auto siguiente = std::make_unique<CSorvik>();
        EXPECT_TRUE(siguiente->CargarDatos(sCodigo, true, false));
        Mostrar(*siguiente);
        if (otro)
            otro->FinalizarPaginas();
        previos.push_back(std::move(otro));
        otro = std::move(siguiente);
        return *otro;
    }

    std::unique_ptr<CSorvik> otro;
    std::vector<std::unique_ptr<CSorvik>> previos;
};

} // namespace

TEST_F(VistaSorvik, LasDosPaginasTienenSuVista)
{
    EXPECT_NE(dynamic_cast<CSorvikP1View*>(doc.GetPagina(0).pVista), nullptr);
    EXPECT_NE(dynamic_cast<CSorvikP2View*>(doc.GetPagina(1).pVista), nullptr);
    EXPECT_EQ(doc.CrearVistaTipo(QStringLiteral("3")), nullptr);
}

TEST_F(VistaSorvik, CasoGeneralAlPulsarYDeduccionAlSalir)
{
    Casillas({{35, "60.123,45"}, {36, "20.000,00"}, {44, "20.000,00"}, {45, "40.123,45"}});
    Mostrar();
    QTest::mouseClick(Boton(IDC_PLENO_DOMINIO), Qt::LeftButton);
    EXPECT_EQ(Caja(IDC_CASILLA46), "3.812,34");
    EXPECT_EQ(Caja(IDC_CASILLA46 + 1), "1,0500");
    EXPECT_EQ(Caja(IDC_CASILLA57), "4.002,96");
    EXPECT_EQ(Caja(IDC_CASILLA99), "3.962,93");
    EXPECT_EQ(Caja(IDC_CASILLA61), "40,03");
    EXPECT_FALSE(Habilitado(IDC_CASILLA49));

    Teclear(IDC_CASILLA58, QStringLiteral("10"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Caja(IDC_CASILLA61) == QStringLiteral("30,03"); })) << qPrintable(Caja(IDC_CASILLA61));
    EXPECT_EQ(Caja(IDC_CASILLA58), "10,00");
}

// The scale without its top band: a base above the bands left is taxed by
// none of them, on the page and in validation with the page and without
// it; the band below never takes it at its lower rate.
TEST_F(VistaSorvik, SinElTramoMasAltoDeLaEscalaLaBaseNoSeLiquida)
{
    Sql(QStringLiteral("DELETE FROM PATARIFA WHERE CDTARIFA = 'SYD' AND NUMORDEN = 3"));
    Casillas({{35, "100.000,00"}, {44, "0,00"}, {45, "100.000,00"}});
    Mostrar();
    QTest::mouseClick(Boton(IDC_PLENO_DOMINIO), Qt::LeftButton);
    // The second band would give 9.800,00.
    EXPECT_EQ(QStringList({Caja(IDC_CASILLA78 + 1), Caja(IDC_CASILLA78 + 3), Caja(IDC_CASILLA46)}),
              QStringList({"0,00", "0,00", "0,00"}));
    const auto tramoQueFalta = [](CTesalDoc& d) { return Hallazgos(d, QStringLiteral("650A100018"), true); };
    const QStringList esperado{QStringLiteral(
        "650A100018@46 La escala de la tarifa SYD en vigor a fecha 15/03/2021 no tiene el tramo de 50.000,00 a "
        "100.000,00, en el que está la base de 100.000,00, así que la casilla 46 no se puede calcular. Actualice "
        "las tarifas del programa.")};
    EXPECT_EQ(tramoQueFalta(doc), esperado);
    ASSERT_TRUE(doc.SalvarDatos());
    CSorvik sinVer;
    ASSERT_TRUE(sinVer.CargarDatos(doc.GetCodDeclar(), true, false));
    EXPECT_EQ(tramoQueFalta(sinVer), esperado);
}

// The general case stored with amounts of the average-rate case (left by
// the case marked before, or brought in by a file). Without the page each
// is a finding at its box, and no code would carry them; the page shows a
// liquidated declaration as stored, so that with it the same findings stop
// the same amounts, and what it stores and carries in its payload is the
// same.
TEST_F(VistaSorvik, LosImportesDelTipoMedioEnElCasoGeneralSeRechazanConLaPaginaYSinElla)
{
    const QList<int> kTipoMedio{83, 84, 85, 86, 87, 50, 51, 52, 53, 54};
    const auto liquidacion = [](CTesalDoc& d) { return Hallazgos(d, QStringLiteral("650A100017")); };
    Casillas({{35, "60.123,45"}, {36, "20.000,00"}, {44, "20.000,00"}, {45, "40.123,45"}, {109, "N"}, {33, "N"},
              {34, "N"}, {110, "N"}});
    Mostrar();
    QTest::mouseClick(Boton(IDC_PLENO_DOMINIO), Qt::LeftButton);
    ASSERT_EQ(Caja(IDC_CASILLA46), "3.812,34");
    ASSERT_TRUE(doc.SalvarDatos());
    ASSERT_EQ(liquidacion(doc), QStringList());
    {
        CSorvik sinVer;
        ASSERT_TRUE(sinVer.CargarDatos(doc.GetCodDeclar(), true, false));
        Casillas({{83, "39.943,26"}, {84, "3.734,59"}, {85, "180,19"}, {86, "11,90"}, {87, "21,44"},
                  {50, "3.756,03"}, {51, "1,0500"}, {52, "3.943,83"}, {53, "9,82"}, {54, "3.940,12"}},
                 &sinVer);
        ASSERT_TRUE(sinVer.SalvarDatos());
    }

    CSorvik guardada;
    ASSERT_TRUE(guardada.CargarDatos(doc.GetCodDeclar(), true, false));
    QStringList esperados;
    for (int n : kTipoMedio)
        esperados << QStringLiteral("650A100017@%1").arg(n);
    EXPECT_EQ(liquidacion(guardada), esperados);

    CSorvik& vista = Releer(guardada);
    EXPECT_EQ(liquidacion(vista), esperados);
    for (int n : kTipoMedio)
        EXPECT_EQ(vista.GetCasilla(n, 0), guardada.GetCasilla(n, 0)) << n;
    ASSERT_TRUE(vista.SalvarDatos());
    CSorvik releida;
    ASSERT_TRUE(releida.CargarDatos(doc.GetCodDeclar(), true, false));
    for (int n : kTipoMedio)
        EXPECT_EQ(releida.GetCasilla(n, 0), guardada.GetCasilla(n, 0)) << n;
    EXPECT_EQ(liquidacion(releida), esperados);
    EXPECT_EQ(vista.GenerarCodigoPDF417(0), releida.GenerarCodigoPDF417(0));
}

// A taxable base past the twelve figures of the page's amounts, as a file
// may bring it: the page shows it and keeps it as stored, liquidates it as
// validation does without the page, and tells nobody on opening; the
// declaration is refused at the box with the page and without it, and no
// zero self-assessment comes of it.
TEST_F(VistaSorvik, UnImporteDeMasCifrasDeLasQueCabenSeQuedaComoEstaba)
{
    Sql(QStringLiteral("UPDATE PATARIFA SET RANGOFIN = 999999999999.99 WHERE CDTARIFA = 'SYD' AND NUMORDEN = 3"));
    const QString kBase = QStringLiteral("99.999.999.999,99");
    Casillas({{35, "99.999.999.999,99"}, {44, "0,00"}, {45, "99.999.999.999,99"}, {108, "S"}, {109, "N"},
              {33, "N"}, {34, "N"}, {110, "N"}});
    CSorvik& vista = Releer(doc);
    EXPECT_EQ(P1(vista)->Control<QLineEdit>(IDC_CASILLA45)->text(), kBase);
    EXPECT_EQ(vista.GetCasilla(45, 0), kBase);
    // 4.800,00 and 20 % of the base above 50.000,00.
    EXPECT_EQ(vista.GetCasilla(46, 0), QStringLiteral("19.999.994.799,99"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    const auto hallazgos = [](CTesalDoc& d) {
        return Hallazgos(d, QStringLiteral("650A100019")) + Hallazgos(d, QStringLiteral("650A100017"));
    };
    const QStringList conPagina = hallazgos(vista);
    EXPECT_TRUE(conPagina.contains(QStringLiteral("650A100019@45"))) << qPrintable(conPagina.join(u' '));
    EXPECT_EQ(vista.GetCasilla(45, 0), kBase);
    ASSERT_TRUE(vista.SalvarDatos());
    CSorvik sinVer;
    ASSERT_TRUE(sinVer.CargarDatos(doc.GetCodDeclar(), true, false));
    EXPECT_EQ(sinVer.GetCasilla(45, 0), kBase);
    EXPECT_EQ(hallazgos(sinVer), conPagina);
}

TEST_F(VistaSorvik, LaColumnaIzquierdaSeReabreComoSeGuardo)
{
    // Stored in full ownership, box 116 left empty, never consolidated.
    Casillas({{116, ""}, {35, "0,00"}, {44, "0,00"}, {45, "0,00"}, {108, "S"}, {109, "N"}, {33, "N"}, {34, "N"},
              {110, "N"}});
    Mostrar();
    EXPECT_EQ(Caja(IDC_CASILLA44), "0,00");
    EXPECT_EQ(Caja(IDC_CASILLA45), "0,00");
    CSorvik& leida = Releer(doc);
    EXPECT_EQ(P1(leida)->Control<QLineEdit>(IDC_CASILLA44)->text(), "0,00");
    EXPECT_EQ(P1(leida)->Control<QLineEdit>(IDC_CASILLA45)->text(), "0,00");
    EXPECT_EQ(leida.GetCasilla(45, 0), "0,00");
}

TEST_F(VistaSorvik, AcumulacionCalculadaAlCargar)
{
    Casillas({{45, "40.000,00"}, {111, "20.000,00"}, {34, "S"}});
    Mostrar();
    EXPECT_EQ(Caja(IDC_CASILLA49), "60.000,00");
    EXPECT_FALSE(Habilitado(IDC_CASILLA49));
    EXPECT_EQ(Caja(IDC_CASILLA50 + 3), "11,90");
    EXPECT_EQ(Caja(IDC_CASILLA50 + 4), "4.760,00");
    EXPECT_EQ(Caja(IDC_CASILLA99), "4.712,40");
    EXPECT_EQ(Caja(IDC_CASILLA61), "47,60");
    EXPECT_TRUE(Habilitado(IDC_CASILLA112));
    EXPECT_FALSE(Habilitado(IDC_PLENO_DOMINIO));
}

TEST_F(VistaSorvik, LaBaseDeCreacionSeSumaUnaSolaVez)
{
    Casillas({{33, "S"}, {34, "S"}, {147, "02"}, {148, "H"}, {45, "40.000,00"}, {49, "30.000,00"},
              {111, "20.000,00"}});
    Mostrar();
    EXPECT_EQ(Caja(IDC_CASILLA49), "50.000,00");
    CSorvik& segundo = Releer(doc);
    EXPECT_EQ(P1(segundo)->Control<QLineEdit>(IDC_CASILLA49)->text(), "50.000,00");
    CSorvik& tercero = Releer(segundo);
    EXPECT_EQ(P1(tercero)->Control<QLineEdit>(IDC_CASILLA49)->text(), "50.000,00");
    EXPECT_EQ(tercero.GetCasilla(49, 0), "50.000,00");
    EXPECT_EQ(tercero.GetCasilla(kCasillaBaseCreacion, 0), "30.000,00");
}

TEST_F(VistaSorvik, LegatarioTecleaUnaReduccion)
{
    Casillas({{35, "60.123,45"}, {36, "20.000,00"}, {44, "20.000,00"}, {45, "40.123,45"}, {108, "S"}, {148, "L"},
              {147, "00"}});
    Mostrar();
    EXPECT_EQ(Caja(IDC_CASILLA61), "40,03");
    ASSERT_TRUE(Habilitado(IDC_CASILLA38));
    Teclear(IDC_CASILLA38, QStringLiteral("10000"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Caja(IDC_CASILLA45) == QStringLiteral("30.123,45"); })) << qPrintable(Caja(IDC_CASILLA45));
    EXPECT_EQ(Caja(IDC_CASILLA44), "30.000,00");
    EXPECT_EQ(Caja(IDC_CASILLA46), "2.812,34");
    EXPECT_EQ(Caja(IDC_CASILLA61), "29,53");
}

TEST_F(VistaSorvik, BotonDeBonificacionConLaConsolidacion)
{
    Casillas({{45, "40.000,00"}, {35, "40.000,00"}, {147, "00"}, {148, "H"}});
    Mostrar();
    auto* pBoton = P1()->Control<CScrollBitmapButton>(IDC_BONIFICACION);
    EXPECT_FALSE(pBoton->isEnabled());
    EXPECT_EQ(pBoton->size(), pBoton->ImagenActual().size());
    EXPECT_FALSE(pBoton->ImagenActual().isNull());
    // Consolidation is not open to this taxpayer in edit mode; the box is
    // enabled here as a creator of the declaration would leave it.
    Boton(IDC_CONSOLIDACION)->setEnabled(true);
    QTest::mouseClick(Boton(IDC_CONSOLIDACION), Qt::LeftButton);
    EXPECT_TRUE(pBoton->isEnabled());
    EXPECT_EQ(Caja(IDC_CASILLA35), "");
    EXPECT_EQ(doc.GetCasilla(131, 0), "40.000,00");

    Teclear(IDC_CASILLA49, QStringLiteral("50000"), IDC_CASILLA53);
    Teclear(IDC_CASILLA53, QStringLiteral("12"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Caja(IDC_CASILLA50 + 4) == QStringLiteral("6.000,00"); })) << qPrintable(Caja(IDC_CASILLA50 + 4));
    EXPECT_EQ(Caja(IDC_CASILLA61), "6.000,00");
    app.Responder({IDYES});
    QTest::mouseClick(pBoton, Qt::LeftButton);
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes.last().texto, u"¿Desea aplicar la bonificación?"_qs);
    EXPECT_EQ(Caja(IDC_CASILLA99), "5.940,00");
    EXPECT_EQ(Caja(IDC_CASILLA61), "60,00");

    QTest::mouseClick(Boton(IDC_CONSOLIDACION), Qt::LeftButton);
    EXPECT_FALSE(pBoton->isEnabled());
    EXPECT_EQ(Caja(IDC_CASILLA35), "40.000,00");
}

TEST_F(VistaSorvik, NumeroDePresentacionACerosAlSalir)
{
    Casillas({{34, "S"}, {45, "1.000,00"}});
    Mostrar();
    Teclear(IDC_CASILLA113, QStringLiteral("42"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Caja(IDC_CASILLA113) == QStringLiteral("000042"); })) << qPrintable(Caja(IDC_CASILLA113));
}

TEST_F(VistaSorvik, CasillasQueLaPaginaNoGuardaOQueSigueDeOtras)
{
    Concepto("COT", "", "SRV01", "28001");
    Casillas({{0, "SRV01"}, {126, "77"}, {95, "6501234567890"}, {112, "2019"}, {113, "000777"}, {150, "S"},
              {102, ""}});
    Mostrar();
    EXPECT_FALSE(Edit(IDC_CASILLA95)->isVisibleTo(P1()));
    EXPECT_EQ(Caja(IDC_CASILLA112), "");
    EXPECT_EQ(Caja(IDC_CASILLA126), "77");
    for (int nId = IDC_COD_TERR_1; nId <= IDC_COD_TERR_5; ++nId)
        Edit(nId)->setText(QStringLiteral("9"));
    Edit(IDC_CASILLA126)->setText(QStringLiteral("88"));
    Edit(IDC_CASILLA112)->setText(QStringLiteral("2020"));
    Edit(IDC_CASILLA95)->setText(QStringLiteral("OTRO"));
    ASSERT_TRUE(P1()->SalvarDatos());
    EXPECT_EQ(doc.GetCasilla(102, 0), doc.ObtenerCodTerr(doc.GetCasilla(0, 0)));
    EXPECT_NE(doc.GetCasilla(102, 0), "99999");
    EXPECT_EQ(doc.GetCasilla(126, 0), "77");
    EXPECT_EQ(doc.GetCasilla(95, 0), "6501234567890");
    EXPECT_EQ(doc.GetCasilla(112, 0), "2019");
    EXPECT_EQ(doc.GetCasilla(113, 0), "000777");
}

TEST_F(VistaSorvik, SoloLecturaSegunLaCasilla146)
{
    for (const char* s146 : {"", "1", "4", "2", "3"}) {
        CSorvik d;
        d.NuevosDatos();
        Casillas({{1, "12345678Z"}, {27, "15/03/2021"}, {116, "0,00"}, {146, s146}, {147, "00"}}, &d);
        Mostrar(d);
        const bool bEditable = QByteArray(s146).isEmpty() || s146 == QByteArray("1") || s146 == QByteArray("4");
        for (int nId : {IDC_PLENO_DOMINIO, IDC_CASILLA58, IDC_CASILLA59})
            EXPECT_EQ(P1(d)->Control(nId)->isEnabled(), bEditable) << s146 << " " << nId;
        d.FinalizarPaginas();
    }
}

TEST_F(VistaSorvik, RotuloDeLaSegundaCopia)
{
    const struct {
        const char* numero;
        const char* rotulo;
    } casos[] = {
        {"ABC12345678901", "LIQUIDADO EN ABC 1234 5 678901"},
        {"12345678901", "LIQUIDADO EN  1234 5 678901"},
        {"AB12345678901", "LIQUIDADO EN AB1 1234 5 678901"},
        {"1234", "LIQUIDADO EN 1234"},
        {"", "SEGUNDA COPIA"},
    };
    for (const auto& caso : casos) {
        CSorvik d;
        d.NuevosDatos();
        Casillas({{146, "2"}, {149, caso.numero}}, &d);
        Mostrar(d);
        EXPECT_EQ(P1(d)->Control<CStaticTransBold>(IDC_SEGUNDA_COPIA)->text(), caso.rotulo) << caso.numero;
        d.FinalizarPaginas();
    }
    Mostrar();
    EXPECT_EQ(P1()->Control<CStaticTransBold>(IDC_SEGUNDA_COPIA)->text(), "");
}
