// Form 620 in the program: the real Cavrel plug-in from the program's
// folder. A declaration is filled in page 1's window as the user fills it,
// given its annex 430, validated, generated against a loopback code service
// and printed; the barcodes of the sheets are read back.
#include "abrirdeclaraciondlg.h"
#include "ayudahost.h"

#include "tablascavrel.h"

#include "dialogs/filing/erroresdlg.h"
#include "document/tesaldoc.h"
#include "document/vistapagina.h"
#include "form620/cavrelp1view.h"
#include "form620/constantescavrel.h"
#include "form620/mod430p1view.h"
#include "foundation/constantes.h"
#include "lecturacodigos.h"
#include "view/controles/edittrans.h"
#include "view/controles/fecha.h"
#include "view/listas/listagrid.h"
#include "view/pagina/tesalview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using C = CCavrelP1View;
using C4 = CMod430P1View;

const QString kCodigoOficial = QStringLiteral("6201234567890");

struct Cavrel620EnElPrograma : CTablasCavrelTest
{
    Cavrel620EnElPrograma()
    {
        app.SetDirectorio(carpeta.path());
        app.m_strVersionPrograma = QStringLiteral("2.1.0");
        // The program takes accruals of the ten years up to 2030.
        for (const auto& [clave, valor] : {std::pair{"MMFinPVig", "31/12/2030"}, std::pair{"MMPVig620", "10"}})
            Sql(u"INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"_qs,
                {QString::fromLatin1(clave), QString::fromLatin1(valor)});
        // The buyer's municipality and its office.
        Concepto(QStringLiteral("ST"), QStringLiteral("OL"), QStringLiteral("OF1"), QStringLiteral("OFICINA UNO"));
        Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR", "DEOBSERV"},
             {QStringLiteral("MUN"), QStringLiteral("28"), QStringLiteral("079"), QStringLiteral("VARDEL"),
              QStringLiteral("OF1")});

        modelos = CCargadorModelos::CargarModelos(CCargadorModelos::RutaEnPrograma(QString()),
                                                  {QStringLiteral("libCavrel.so")});
        ventana = VentanaConModelos(modelos);
    }
    ~Cavrel620EnElPrograma() override { ventana.reset(); }

    static CTesalView* Actual(CTesalDoc* doc) { return dynamic_cast<CTesalView*>(doc->GetVistaActual()); }
    static QString Texto(CTesalView* p, int nId) { return p->Control<CEditTrans>(nId)->ObtenerCadena(); }
    // A text written into the field as its drop list writes the choice.
    static void Elegir(CTesalView* p, int nId, const QString& sTexto)
    {
        Entrar(p->Control(nId));
        p->Control<QLineEdit>(nId)->setText(sTexto);
        Salir(p->Control(nId));
    }

    // The participants the dialog leaves: buyer, seller of the whole and
    // presenter.
    void Intervinientes(const QString& sDecl)
    {
        const QVariantMap domicilio{{"CDPROVIN", "28"}, {"CDMUNICI", "079"}, {"CDSIGLAS", "CL"},
                                    {"DENOMVIA", "MAYOR"}, {"DENUMERO", "12"}, {"DECODPOS", "28013"}};
        Interviniente(u"000000001"_qs, sDecl, CONST_ROL_SUJETO_PASIVO, u"12345678Z"_qs, u"MUÑOZ#GARCIA#ANA"_qs,
                      domicilio);
        QVariantMap vendedor = domicilio;
        vendedor.insert(QStringLiteral("DEPARTICIGUAL"), -1);
        Interviniente(u"000000002"_qs, sDecl, CONST_ROL_TRANSMITENTE, u"87654321X"_qs, u"RUIZ#PEREZ#LUIS"_qs,
                      vendedor);
        Interviniente(u"000000003"_qs, sDecl, CONST_ROL_PRESENTADOR, u"11111111H"_qs, u"SOTO#VIDAL#EVA"_qs, domicilio);
    }

    // The active declaration printed with its copies into a PDF of the
    // folder, read back as a scanner sees it.
    QList<QImage> Imprimir(const QString& sNombre)
    {
        const QString sPdf = carpeta.filePath(sNombre);
        CContestador opciones;
        EXPECT_TRUE(ventana->ImprimirAPdf(sPdf));
        EXPECT_EQ(opciones.m_aVistos, (QStringList{u"CImpresionDlg"_qs, u"CAvisoImpresionDlg"_qs}));
        QString error;
        const QList<QImage> hojas = RasterizarPdf(sPdf, 300, &error);
        EXPECT_FALSE(hojas.isEmpty()) << qPrintable(error);
        return hojas;
    }

    // Page 1's payload of the declaration filled below, field by field: the
    // code and XSD version; office and accrual; buyer and seller with the
    // names of their street type, province and municipality; the means of
    // transport; the vehicle, boat and aircraft groups; registration, ticks
    // and legal ground; the liquidation with the base twice; the presenter
    // from the participants' book; the signature, then the page end. "Ñ"
    // travels as "$4$".
    static QString CargaPagina1()
    {
        const auto campos = [](const QStringList& aCampos) { return aCampos.join(u'#') + u'#'; };
        const QStringList domicilio{u"CL"_qs, u"Calle"_qs, u"MAYOR"_qs, u"12"_qs};
        const QStringList localidad{u"28"_qs, u"VARDEL"_qs, u"079"_qs, u"VARDEL"_qs, u"28013"_qs};
        const QDate hoy = QDate::currentDate();
        return campos({kCodigoOficial, u"3.1"_qs, u"0"_qs, u"OF1"_qs, u"OFICINA UNO"_qs, u"10/05/2023"_qs})
               + campos(QStringList{u"12345678Z"_qs, u"MU$4$OZ"_qs, u"GARCIA"_qs, u"ANA"_qs} + domicilio
                        + QStringList{{}, {}, {}, {}} + localidad)
               + campos(QStringList{u"87654321X"_qs, u"RUIZ"_qs, u"PEREZ"_qs, u"LUIS"_qs} + domicilio
                        + QStringList{{}, {}, {}, {}} + localidad)
               + campos({u"A"_qs, u"Vehículo valorado por marca y modelo (A)"_qs})
               + u"["_qs
               + campos({u"SE"_qs, u"SEAT"_qs, u"IBZ"_qs, u"IBIZA"_qs, u"12,50"_qs, u"N"_qs, u"N"_qs, u"1.598,00"_qs})
               + u"]#"_qs + u"["_qs + campos(QStringList(9)) + u"]#"_qs + u"["_qs + campos(QStringList(5))
               + u"]"_qs + campos({u"2020"_qs, u"20/05/2020"_qs, u"1234BCD"_qs, u"N"_qs, u"N"_qs, {}, {}})
               + campos({u"10.000,00"_qs, u"50,00"_qs, u"100,00"_qs, u"10.000,00"_qs, u"4,00"_qs, u"400,00"_qs})
               + campos(QStringList{u"11111111H"_qs, u"SOTO"_qs, u"VIDAL"_qs, u"EVA"_qs} + domicilio
                        + QStringList{{}, {}, {}, {}} + localidad)
               + campos({u"VARDEL a"_qs, QStringLiteral("%1").arg(hoy.day(), 2, 10, QChar(u'0')), CTesalDoc::GetMesLetra(hoy.month()),
                         QString::number(hoy.year())});
    }

    QTemporaryDir carpeta;
    CServicioCodigos servicio{bd.db(), kCodigoOficial};
    QList<stModeloCargado> modelos;
    std::unique_ptr<CVentanaPrincipal> ventana;
};

} // namespace

TEST_F(Cavrel620EnElPrograma, RellenadaConAnexoGeneradaEImpresa)
{
    ASSERT_EQ(modelos.size(), 1);
    ventana->AccionNuevo(0)->trigger();
    ASSERT_EQ(Ventanas(*ventana).size(), 1);
    CVentanaFormulario* marco = Ventanas(*ventana)[0];
    CTesalDoc* doc = marco->Documento();
    EXPECT_EQ(marco->windowTitle(), QStringLiteral("Modelo 620A3 - Página 1 de 1"));

    // The annex: once, for this declaration of two pages in edit mode, and
    // never given back.
    ASSERT_TRUE(ventana->Accion(QStringLiteral("AnadirAnexo"))->isEnabled());
    EXPECT_FALSE(ventana->Accion(QStringLiteral("QuitarAnexo"))->isEnabled());
    ventana->Accion(QStringLiteral("AnadirAnexo"))->trigger();
    ASSERT_EQ(doc->GetNumPaginas(), 3);
    EXPECT_EQ(marco->windowTitle(), QStringLiteral("Modelo 620A3 - Página 1 de 2"));
    EXPECT_FALSE(ventana->Accion(QStringLiteral("AnadirAnexo"))->isEnabled());
    EXPECT_FALSE(ventana->Accion(QStringLiteral("QuitarAnexo"))->isEnabled());

    CTesalView* p1 = Actual(doc);
    ASSERT_NE(p1, nullptr);
    auto* devengo = p1->Control<QDateTimeEdit>(C::IDC_FECHA_DEVENGO);
    Entrar(devengo);
    devengo->setDate(QDate(2023, 5, 10));
    Salir(devengo);
    EXPECT_EQ(doc->GetCasilla(5, 0), QStringLiteral("10/05/2023"));
    for (const auto& m : app.m_mensajes)
        ADD_FAILURE() << qPrintable(m.texto);
    EXPECT_EQ(Texto(p1, C::IDC_ANIO_DEVENGO), QStringLiteral("2023"));

    {
        CContestador participantes([&](QDialog* d) {
            Intervinientes(doc->GetCodDeclar());
            d->done(QDialog::Accepted);
        });
        QTest::mouseClick(p1->Control<QAbstractButton>(C::IDC_INTERV_COMPRADOR), Qt::LeftButton);
        EXPECT_EQ(participantes.m_aVistos, QStringList{u"CMtoIntervDlg"_qs});
    }
    EXPECT_EQ(Texto(p1, C::IDC_NIF_COMPRADOR), QStringLiteral("12345678Z"));
    EXPECT_EQ(Texto(p1, C::IDC_APELLIDO1_COMPRADOR), QStringLiteral("MUÑOZ"));
    EXPECT_EQ(Texto(p1, C::IDC_NIF_VENDEDOR), QStringLiteral("87654321X"));
    EXPECT_EQ(Texto(p1, C::IDC_NIF_PRESENTADOR), QStringLiteral("11111111H"));
    // The buyer's municipality gave the office.
    EXPECT_EQ(doc->GetCasilla(0, 0), QStringLiteral("OF1"));
    EXPECT_EQ(Texto(p1, C::IDC_OFICINA), QStringLiteral("OFICINA UNO"));

    {
        CContestador origen([](QDialog* d) {
            d->findChild<QAbstractButton*>(QStringLiteral("1821"))->click();
            d->accept();
        });
        QTest::mouseClick(p1->Control<QAbstractButton>(C::IDC_VEHICULO), Qt::LeftButton);
        EXPECT_EQ(origen.m_aVistos, QStringList{u"COrigenVehiculoDlg"_qs});
    }
    EXPECT_EQ(doc->GetCasilla(Cavrel::CAS_MATRICULA_ORIGEN, 0), QStringLiteral("ES"));
    Elegir(p1, C::IDC_TIPO, kTurismo);
    Elegir(p1, C::IDC_MARCA, QStringLiteral("SEAT"));
    Elegir(p1, C::IDC_MODELO, QStringLiteral("IBZ"));
    EXPECT_EQ(Texto(p1, C::IDC_MODELO), QStringLiteral("IBIZA"));

    auto* matricula = p1->Control<CDateTimeOptCtrl>(C::IDC_FECHA_MATRICULA);
    Entrar(matricula);
    matricula->SetTime(QDateTime(QDate(2020, 5, 20), QTime()));
    matricula->MostrarFecha();
    emit matricula->CambioFecha();
    Salir(matricula);
    p1->Control<QLineEdit>(C::IDC_MATRICULA)->setText(QStringLiteral("1234BCD"));
    auto* fabricacion = p1->Control<QLineEdit>(C::IDC_ANIO_FABRICACION);
    Entrar(fabricacion);
    fabricacion->setText(QStringLiteral("2020"));
    Salir(fabricacion);

    const std::pair<int, const char*> esperadas[] = {
        {C::IDC_PORCENTAJE_TRANSMISION, "100,00"}, {C::IDC_CILINDRADA, "1.598,00"}, {C::IDC_POTENCIA, "12,50"},
        {C::IDC_VALOR, "20.000,00"}, {C::IDC_PORCENTAJE_ANTIGUEDAD, "50,00"}, {C::IDC_BASE, "10.000,00"},
        {C::IDC_TIPO_GRAVAMEN, "4,00"}, {C::IDC_CUOTA, "400,00"},
    };
    for (const auto& [nId, sTexto] : esperadas)
        EXPECT_EQ(Texto(p1, nId), QString::fromUtf8(sTexto)) << nId;
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    EXPECT_EQ(doc->GetCasilla(Cavrel::CAS430_CANTIDAD, Cavrel::PAG_ANEXO), QStringLiteral("10.000,00"));

    // The annex shows the taxpayer and leaves the seller to page 1.
    ventana->Accion(QStringLiteral("UltimaPagina"))->trigger();
    ASSERT_EQ(doc->GetNumPaginaAct(), 2);
    CTesalView* anexo = Actual(doc);
    EXPECT_EQ(Texto(anexo, C4::IDC_NIF_SUJETO_PASIVO), QStringLiteral("12345678Z"));
    EXPECT_EQ(Texto(anexo, C4::IDC_CANTIDAD), QStringLiteral("10.000,00"));
    EXPECT_FALSE(anexo->Control(C4::IDC_NIF_VENDEDOR)->isEnabled());
    ventana->Accion(QStringLiteral("PrimeraPagina"))->trigger();
    ASSERT_EQ(Actual(doc), p1);

    QList<CTesalDoc::stError> aErrores;
    doc->Validar(aErrores);
    for (const CTesalDoc::stError& e : aErrores)
        EXPECT_NE(e.sTipo, QStringLiteral("1")) << qPrintable(e.sCodigo) << "@" << e.nCasilla << " "
                                                << qPrintable(e.sTexto);
    app.m_mensajes.clear();
    ventana->Accion(QStringLiteral("Generar"))->trigger();
    ASSERT_EQ(doc->GetCodDeclar(), kCodigoOficial);
    EXPECT_EQ(doc->GetEstado(), QStringLiteral("1"));
    EXPECT_FALSE(ventana->Accion(QStringLiteral("AnadirAnexo"))->isEnabled());

    // Page 1 on copies 0, 1 and 2, the bank's copy, the annex on 4, 5 and 8.
    const QList<QImage> hojas = Imprimir(QStringLiteral("620.pdf"));
    ASSERT_EQ(hojas.size(), 7);
    const QByteArray carga = CargaPagina1().toLatin1();
    const QString sLineal = doc->GenerarCodBarras(kCodigoOficial);
    for (int i = 0; i < hojas.size(); ++i) {
        const Lectura pdf417 = Leer(hojas[i], ZXing::BarcodeFormat::PDF417);
        EXPECT_EQ(pdf417.valida, i < 3) << i;
        if (pdf417.valida) {
            EXPECT_EQ(pdf417.bytes, carga) << i;
        }
        const Lectura lineal = Leer(hojas[i], ZXing::BarcodeFormat::Code128);
        EXPECT_EQ(lineal.valida, i < 4) << i;
        if (lineal.valida) {
            EXPECT_EQ(lineal.texto, sLineal) << i;
        }
    }

    // Closed, opened again from the list, and printed again: the same sheets.
    QPointer<CVentanaFormulario> p = marco;
    qobject_cast<QMdiSubWindow*>(marco->parentWidget())->close();
    ASSERT_TRUE(QTest::qWaitFor([&p] { return p.isNull(); }, 2000));
    {
        CContestador abrir([](QDialog* d) {
            if (auto* dialogo = qobject_cast<CAbrirDeclaracionDlg*>(d)) {
                dialogo->Lista().SetRow(1);
                dialogo->accept();
            }
        });
        ventana->Accion(QStringLiteral("Abrir"))->trigger();
    }
    ASSERT_EQ(Ventanas(*ventana).size(), 1);
    CTesalDoc* abierto = Ventanas(*ventana)[0]->Documento();
    ASSERT_EQ(abierto->GetCodDeclar(), kCodigoOficial);
    EXPECT_EQ(abierto->GetNumPaginas(), 3);
    const QList<QImage> otra = Imprimir(QStringLiteral("otra.pdf"));
    ASSERT_EQ(otra.size(), hojas.size());
    for (int i = 0; i < otra.size(); ++i) {
        EXPECT_EQ(Leer(otra[i], ZXing::BarcodeFormat::PDF417).bytes, Leer(hojas[i], ZXing::BarcodeFormat::PDF417).bytes)
            << i;
        EXPECT_EQ(Leer(otra[i], ZXing::BarcodeFormat::Code128).texto,
                  Leer(hojas[i], ZXing::BarcodeFormat::Code128).texto)
            << i;
        EXPECT_TRUE(otra[i] == hojas[i]) << i;
    }
}

TEST_F(Cavrel620EnElPrograma, AlAbrirseLosIntervinientesSeLeenDeNuevo)
{
    EXPECT_FALSE(ventana->Accion(QStringLiteral("AnadirAnexo"))->isEnabled());
    ventana->AccionNuevo(0)->trigger();
    ASSERT_EQ(Ventanas(*ventana).size(), 1);
    CVentanaFormulario* marco = Ventanas(*ventana)[0];
    const QString sDecl = marco->Documento()->GetCodDeclar();
    Intervinientes(sDecl);
    marco->Documento()->CargarTablasAuxiliares();
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    QPointer<CVentanaFormulario> p = marco;
    qobject_cast<QMdiSubWindow*>(marco->parentWidget())->close();
    ASSERT_TRUE(QTest::qWaitFor([&p] { return p.isNull(); }, 2000));
    EXPECT_FALSE(ventana->Accion(QStringLiteral("AnadirAnexo"))->isEnabled());

    // Another user renames the buyer while the declaration is closed.
    Sql(QStringLiteral("UPDATE PAINTERVIN SET DENOMBRE = ? WHERE CDDECLAR = ? AND CDROL = ?"),
        {QStringLiteral("IBAÑEZ#GARCIA#ANA"), sDecl, CONST_ROL_SUJETO_PASIVO});
    ASSERT_NE(ventana->AbrirDeclaracion(sDecl, QStringLiteral("620A3"), QStringLiteral("0")), nullptr);
    CTesalDoc* doc = Ventanas(*ventana)[0]->Documento();
    EXPECT_EQ(doc->GetCasilla(11, 0), QStringLiteral("IBAÑEZ"));
    EXPECT_EQ(Texto(Actual(doc), C::IDC_APELLIDO1_COMPRADOR), QStringLiteral("IBAÑEZ"));
    // A stored draft of two pages takes the annex.
    EXPECT_TRUE(ventana->Accion(QStringLiteral("AnadirAnexo"))->isEnabled());
}

// A base typed before the annex is added, or an annex stored without its
// amount, gives the annex the base, so that nothing is missing from it.
TEST_F(Cavrel620EnElPrograma, ElAnexoLlevaLaBaseTecleadaAntesDeAnadirlo)
{
    ventana->AccionNuevo(0)->trigger();
    ASSERT_EQ(Ventanas(*ventana).size(), 1);
    CVentanaFormulario* marco = Ventanas(*ventana)[0];
    CTesalDoc* doc = marco->Documento();
    const QString sDecl = doc->GetCodDeclar();
    doc->SetCasilla(81, 0, QStringLiteral("20/05/2020"));
    CTesalView* p1 = Actual(doc);
    p1->CargarDatos();
    auto* base = p1->Control<QLineEdit>(C::IDC_BASE);
    Entrar(base);
    QTest::keyClicks(base, QStringLiteral("6000"));
    Salir(base);
    ASSERT_EQ(doc->GetCasilla(Cavrel::CAS_BASE_IMPONIBLE, 0), QStringLiteral("6.000,00"));

    ventana->Accion(QStringLiteral("AnadirAnexo"))->trigger();
    ASSERT_EQ(doc->GetNumPaginas(), 3);
    ventana->Accion(QStringLiteral("UltimaPagina"))->trigger();
    ASSERT_EQ(doc->GetNumPaginaAct(), Cavrel::PAG_ANEXO);
    EXPECT_EQ(Texto(Actual(doc), C4::IDC_CANTIDAD), QStringLiteral("6.000,00"));
    QList<CTesalDoc::stError> aErrores;
    doc->Validar(aErrores);
    for (const CTesalDoc::stError& e : aErrores)
        EXPECT_NE(e.sCodigo, QStringLiteral("430A100008"));

    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    ASSERT_EQ(Sql(u"DELETE FROM FUDETADE WHERE CDDECLAR = ? AND CDCASILLA = '534'"_qs, {sDecl}), 1);
    QPointer<CVentanaFormulario> p = marco;
    qobject_cast<QMdiSubWindow*>(marco->parentWidget())->close();
    ASSERT_TRUE(QTest::qWaitFor([&p] { return p.isNull(); }, 2000));
    ASSERT_NE(ventana->AbrirDeclaracion(sDecl, QStringLiteral("620A3"), QStringLiteral("0")), nullptr);
    CTesalDoc* abierto = Ventanas(*ventana)[0]->Documento();
    EXPECT_EQ(abierto->GetCasilla(Cavrel::CAS430_CANTIDAD, Cavrel::PAG_ANEXO), QStringLiteral("6.000,00"));
}

// "Importar datos de la declaración desde XML..." into a new declaration
// on its page, as the user does: "Validar" checks the imported liquidation
// (a quota of 999,00 where 4 % of 10.000,00 is 400,00, an aircraft's value
// when new, which the tables do not give) with the page shown, "Generar"
// asks for no code, and the declaration saved, closed and opened again is
// checked again.
TEST_F(Cavrel620EnElPrograma, LosDatosImportadosSeRevisanConLaPaginaDelante)
{
    ventana->AccionNuevo(0)->trigger();
    ASSERT_EQ(Ventanas(*ventana).size(), 1);
    CVentanaFormulario* marco = Ventanas(*ventana)[0];
    CTesalDoc* doc = marco->Documento();
    const QString sDecl = doc->GetCodDeclar();
    const QString sRuta = carpeta.filePath(QStringLiteral("620.xml"));
    {
        QFile fichero(sRuta);
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
        fichero.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<Autoliquidacion620>\n"
                      "  <FechaDevengo>10/05/2023</FechaDevengo>\n"
                      "  <Tipo>J</Tipo>\n"
                      "  <Aeronaves><MarcaDesc>CESSNA</MarcaDesc><ModeloDesc>172</ModeloDesc></Aeronaves>\n"
                      "  <Valor>30.000,00</Valor>\n"
                      "  <Porcentaje>100,00</Porcentaje>\n"
                      "  <Base>10.000,00</Base>\n"
                      "  <TipoGravamen>4,00</TipoGravamen>\n"
                      "  <Cuota>999,00</Cuota>\n"
                      "</Autoliquidacion620>\n");
    }
    {
        CContestador elegir([&](QDialog* d) {
            auto* dialogo = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(dialogo, nullptr);
            dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(sRuta);
            d->accept();
        });
        ventana->Accion(QStringLiteral("ImportarDatosXml"))->trigger();
        EXPECT_EQ(elegir.m_aVistos, QStringList{QStringLiteral("QFileDialog")});
    }
    CTesalView* p1 = Actual(doc);
    ASSERT_NE(p1, nullptr);
    ASSERT_EQ(Texto(p1, C::IDC_CUOTA), QStringLiteral("999,00"));
    ASSERT_EQ(Texto(p1, C::IDC_VALOR), QStringLiteral("30.000,00"));

    // The texts the list shows, one row per code.
    const auto listados = [&] {
        ventana->Accion(QStringLiteral("Validar"))->trigger();
        auto* rejilla = ventana->ListaErrores()->findChild<CListaGrid*>(QString::number(CErroresDlg::IDC_REJILLA));
        QStringList aTextos;
        for (int nFila = 1; rejilla && nFila < rejilla->GetRows(); ++nFila)
            aTextos << rejilla->GetTextMatrix(nFila, 1);
        return aTextos;
    };
    const QString sCuota = Valor(u"SELECT DEERRSIS FROM PAERRSIS WHERE CDERRSIS = '620A200041'"_qs);
    const QStringList aListados = listados();
    ASSERT_TRUE(aListados.contains(sCuota));
    // The finding is kept at box 0; "Revisar" on it asks for the box its
    // text names, the quota, not for the office. The quota takes no focus:
    // the page, scrolled away from it, is brought to it and frames it.
    auto* rejilla = ventana->ListaErrores()->findChild<CListaGrid*>(QString::number(CErroresDlg::IDC_REJILLA));
    rejilla->SetRow(int(aListados.indexOf(sCuota)) + 1);
    QWidget* pCuota = p1->Control(C::IDC_CUOTA);
    ASSERT_FALSE(pCuota->isEnabled());
    const auto visible = [&] {
        const QRect enVista(pCuota->mapTo(p1->viewport(), QPoint()), pCuota->size());
        return p1->viewport()->rect().contains(enVista);
    };
    marco->parentWidget()->resize(600, 300);
    p1->verticalScrollBar()->setValue(p1->verticalScrollBar()->maximum());
    ASSERT_FALSE(visible());
    QSignalSpy pedidas(ventana->ListaErrores(), &CErroresDlg::IrACasilla);
    ventana->ListaErrores()->findChild<QAbstractButton*>(QString::number(CErroresDlg::IDC_REVISAR))->click();
    ASSERT_EQ(pedidas.count(), 1);
    EXPECT_EQ(pedidas.at(0), QVariantList({0, Cavrel::CAS_CUOTA_TRIBUTARIA}));
    EXPECT_TRUE(visible());
    ASSERT_NE(p1->MarcaCasilla(), nullptr);
    EXPECT_TRUE(p1->MarcaCasilla()->geometry().contains(pCuota->geometry()));
    // A click on the page takes the frame away.
    QTest::mouseClick(p1->Hoja(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(p1->MarcaCasilla(), nullptr);
    EXPECT_EQ(doc->GetCasilla(Cavrel::CAS_CUOTA_TRIBUTARIA, 0), QString());
    EXPECT_EQ(Texto(p1, C::IDC_CUOTA), QString());
    EXPECT_EQ(doc->GetCasilla(Cavrel::CAS_VALOR_PRIMER_ANIO, 0), QString());
    EXPECT_EQ(Texto(p1, C::IDC_VALOR), QString());

    {
        CContestador contestador([](QDialog* d) { d->reject(); });
        ventana->Accion(QStringLiteral("Generar"))->trigger();
        EXPECT_EQ(contestador.m_aVistos, QStringList());
    }
    EXPECT_TRUE(servicio.servidor.m_peticiones.isEmpty());
    EXPECT_EQ(doc->GetCodDeclar(), sDecl);
    EXPECT_EQ(doc->GetEstado(), QStringLiteral("0"));

    // Saved, closed and opened again: every value as stored, and the quota
    // still refused until the page computes it. (The open writes the empty
    // boxes of the missing seller as rows of their own.)
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    const QString sFilas = u"SELECT group_concat(CDCASILLA || '/' || CDCASREC || '=' || DEVALOR, ';') FROM "
                           u"(SELECT * FROM FUDETADE WHERE CDDECLAR = ? AND DEVALOR <> '' ORDER BY CDCASILLA, CDCASREC)"_qs;
    const QString sGuardadas = Valor(sFilas, {sDecl});
    EXPECT_TRUE(sGuardadas.contains(QLatin1String(";096/000=4,00;110/000="))) << qPrintable(sGuardadas);
    EXPECT_FALSE(sGuardadas.contains(QLatin1String(";093/"))) << qPrintable(sGuardadas);
    QPointer<CVentanaFormulario> p = marco;
    qobject_cast<QMdiSubWindow*>(marco->parentWidget())->close();
    ASSERT_TRUE(QTest::qWaitFor([&p] { return p.isNull(); }, 2000));
    ASSERT_NE(ventana->AbrirDeclaracion(sDecl, QStringLiteral("620A3"), QStringLiteral("0")), nullptr);
    EXPECT_TRUE(listados().contains(sCuota));
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    EXPECT_EQ(Valor(sFilas, {sDecl}), sGuardadas);
}
