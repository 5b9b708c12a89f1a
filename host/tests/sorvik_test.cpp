// Form 650 in the program: the real Sorvik plug-in from the program's
// folder, a declaration filled, validated, generated against a loopback
// code service and printed to PDF, then opened again from the database and
// printed again. The sheets are read back as the administration reads them:
// their text by pdftotext, their barcodes by a decoder on a 300 dpi raster.
//
// The boxes the form-660 generator fills are set through the document and
// shown again in page 1's window; the user completes the case there.
#include "arbolsecciones.h"
#include "ayudahost.h"
#include "abrirdeclaraciondlg.h"
#include "lecturacodigos.h"

#include "sorvikprueba.h"

#include "dialogs/filing/erroresdlg.h"
#include "document/tesaldoc.h"
#include "document/vistapagina.h"
#include "form650/controlessorvik.h"
#include "foundation/constantes.h"
#include "view/impresion/avisogenerardlg.h"
#include "view/impresion/avisoimpresiondlg.h"
#include "view/impresion/impresiondlg.h"
#include "view/pagina/tesalview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kCodigoOficial = QStringLiteral("6501234567890");
// The linear barcode: application, form type, organisation and control
// digit before the code.
const QString kCodigoLineal = QStringLiteral("90017680070") + kCodigoOficial;

// The class name of a dialog, as the answering machine notes it.
template <class Dialogo>
QString Clase()
{
    return QString::fromLatin1(Dialogo::staticMetaObject.className());
}

// Page 1's PDF417 payload of the generated declaration below, field by field
// in Windows-1252 bytes: the code and the XSD version, the 95 fields each
// closed by "#", then the end mark "#". Special letters go as their tokens
// ("Ñ" as "$4$").
const QByteArray kPayload = QByteArrayLiteral(
    "6501234567890#1.1#"                       // code, XSD version of 650A1
    "0####//#"                                 // 1 "0", 2 box 95, 3 box 0, 4 its office, 5 boxes 121/122/123
    "N#N#N#N#N#"                               // 6-10 boxes 103, 104, 118, 119, 120
    "12345678Z#G\xD3" "MEZ#PE$4$A#ANA#"        // 11 box 1, 12-14 the taxpayer's stored name
    "87654321X#G\xD3" "MEZ#RUIZ#LUIS#"         // 15 box 15, 16-18 the deceased's stored name
    "#0,00#"                                   // 19 box 105, 20 box 129 as money
    "60.123,45##0,00#20.000,00#"               // 21-24 boxes 35, 117, 116, 36
    "#########"                                // 25-33 boxes 37 to 42, 106, 107, 43
    "20.000,00#40.123,45#"                     // 34-35 boxes 44, 45
    "S#N#"                                     // 36-37 boxes 108 (full ownership), 109
    "39.943,26#3.734,59#180,19#11,90#21,44#"   // 38-42 boxes 78 to 82
    "3.756,03#1,0500#3.943,83#"                // 43-45 boxes 46, 47, 48
    "N#N#N###"                                 // 46-50 boxes 33, 34, 110, 111, 112
    "S#"                                       // 51 "S"
    "##############"                           // 52-65 boxes 113, 114, 115, 49, 83 to 87, 50 to 54
    "3.943,83##3.943,83#"                      // 66-68 boxes 55, 56, 57
    "#10,00##3.933,83#"                        // 69-72 boxes 99, 58, 59, 61
    "11111111H#SOTO#VIDAL#EVA#"                // 73 box 62, 74-76 the presenter's stored name
    "CL#Calle#MAYOR#12#####"                   // 77-84 street type and its text, street, number, stair, floor, door, phone
    "28#VARDEL#079#VILLAMAYOR#28013#"          // 85-89 province and its text, municipality and its text, postcode
    "######"                                   // 90-95 boxes 127, 124, 125, 126, 150, 151
    "#");                                      // end mark

// The plug-in's own test base gives the database with the shipped tariffs.
struct Sorvik650EnElPrograma : CSorvikTest
{
    Sorvik650EnElPrograma()
        : CSorvikTest(true)
    {
        app.SetDirectorio(carpeta.path());
        app.m_strVersionPrograma = QStringLiteral("2.1.0");
        // The presenter's municipality, named in the payload.
        Concepto(u"MUN"_qs, u"28"_qs, u"079"_qs, u"VILLAMAYOR"_qs);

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

    // "Imprimir a PDF" of the active declaration, each dialog on the way
    // accepted as it stands (the generate-first notice, the print options
    // with the copies the form offers ticked, the altered-copies notice);
    // the dialogs' classes in `aVistos`.
    struct stImpresion
    {
        QStringList aVistos;
        QStringList aTextos;
        QList<QImage> aHojas;
    };
    stImpresion ImprimirAPdf(const QString& sNombre)
    {
        const QString sPdf = carpeta.filePath(sNombre);
        CContestador contestador;
        EXPECT_TRUE(ventana->ImprimirAPdf(sPdf));
        stImpresion impresion{contestador.m_aVistos, {}, {}};
        QString sError;
        impresion.aTextos = TextoHojasPdf(sPdf, &sError);
        impresion.aHojas = RasterizarPdf(sPdf, 300, &sError);
        EXPECT_TRUE(sError.isEmpty()) << qPrintable(sError);
        EXPECT_EQ(impresion.aTextos.size(), impresion.aHojas.size());
        return impresion;
    }

    // The four sheets of the generated declaration: page 1 as the region's
    // copy, the payment letter and the taxpayer's copy, each with the PDF417
    // and the linear barcode; page 2 as the bank's copy, with the code, the
    // linear barcode and page 1's shared boxes, and no PDF417.
    static void ComprobarEjemplares(const stImpresion& impresion)
    {
        EXPECT_EQ(impresion.aVistos, QStringList({Clase<CImpresionDlg>(), Clase<CAvisoImpresionDlg>()}));
        ASSERT_EQ(impresion.aHojas.size(), 4);
        const QString rotulos[] = {u"EJEMPLAR PARA LA COMUNIDAD DE VARDEL"_qs, u"CARTA DE PAGO"_qs,
                                   u"EJEMPLAR PARA EL INTERESADO"_qs, u"EJEMPLAR PARA LA ENTIDAD COLABORADORA"_qs};
        for (int i = 0; i < 4; ++i) {
            const QString& sTexto = impresion.aTextos[i];
            EXPECT_TRUE(sTexto.contains(rotulos[i])) << i << sTexto.toStdString();
            EXPECT_TRUE(sTexto.contains(kCodigoOficial)) << i;
            const Lectura lineal = Leer(impresion.aHojas[i], ZXing::BarcodeFormat::Code128);
            EXPECT_TRUE(lineal.valida) << i;
            EXPECT_EQ(lineal.texto, kCodigoLineal) << i;
            const Lectura pdf417 = Leer(impresion.aHojas[i], ZXing::BarcodeFormat::PDF417);
            if (i < 3) {
                EXPECT_TRUE(pdf417.valida) << i;
                EXPECT_EQ(pdf417.bytes, kPayload) << i;
            } else {
                EXPECT_FALSE(pdf417.valida);
            }
        }
        const QString& sBanco = impresion.aTextos[3];
        for (const char* sCompartida : {"12345678Z", "GÓMEZ PEÑA, ANA", "87654321X", "GÓMEZ RUIZ, LUIS", "11111111H",
                                        "SOTO VIDAL, EVA", "3.933,83"})
            EXPECT_TRUE(sBanco.contains(QString::fromUtf8(sCompartida))) << sCompartida;
    }

    QTemporaryDir carpeta;
    CServicioCodigos servicio{bd.db(), kCodigoOficial};
    QList<stModeloCargado> modelos;
    std::unique_ptr<CVentanaPrincipal> ventana;
};

} // namespace

TEST_F(Sorvik650EnElPrograma, NuevaValidadaGeneradaImpresaYAbiertaDeNuevo)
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
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    ASSERT_EQ(Filas(u"FUDECLAR"_qs, sTemporal), 1);

    QList<CTesalDoc::stError> aErrores;
    doc->Validar(aErrores);
    EXPECT_FALSE(CTesalDoc::HayErroresGravesEnLista(aErrores));
    for (const CTesalDoc::stError& e : aErrores)
        ADD_FAILURE() << qPrintable(e.sCodigo) << "@" << e.nCasilla << " " << qPrintable(e.sTexto);
    {
        // Only until the print job, which answers its own dialogs once.
        CContestador contestador;
        ventana->Accion(QStringLiteral("Validar"))->trigger();
        EXPECT_FALSE(ventana->ListaErrores()->isVisible());

        app.m_mensajes.clear();
        ventana->Accion(QStringLiteral("Generar"))->trigger();
    }
    ASSERT_EQ(doc->GetCodDeclar(), kCodigoOficial);
    EXPECT_EQ(doc->GetEstado(), QStringLiteral("1"));
    EXPECT_FALSE(doc->EsModoEdicion());
    for (const char* tabla : {"FUDECLAR", "FUESTRUDE", "FUDETADE", "PAINTERVIN"}) {
        EXPECT_EQ(Filas(QString::fromLatin1(tabla), sTemporal), 0) << tabla;
        EXPECT_GT(Filas(QString::fromLatin1(tabla), kCodigoOficial), 0) << tabla;
    }
    EXPECT_EQ(app.m_lstDeclaracionesAbiertas, QStringList{kCodigoOficial});
    EXPECT_FALSE(ventana->Accion(QStringLiteral("Guardar"))->isEnabled());
    EXPECT_FALSE(ventana->Accion(QStringLiteral("Generar"))->isEnabled());
    ComprobarEjemplares(ImprimirAPdf(u"generada.pdf"_qs));

    // Closed and opened again from the list: read-only, under its code.
    QPointer<CVentanaFormulario> p = marco;
    qobject_cast<QMdiSubWindow*>(marco->parentWidget())->close();
    ASSERT_TRUE(QTest::qWaitFor([&p] { return p.isNull(); }, 2000));
    {
        CContestador abrir([](QDialog* d) {
            if (auto* dialogo = qobject_cast<CAbrirDeclaracionDlg*>(d)) {
                EXPECT_EQ(dialogo->Lista().GetTextMatrix(1, 2), QStringLiteral("Generada"));
                dialogo->Lista().SetRow(1);
                dialogo->accept();
            }
        });
        ventana->Accion(QStringLiteral("Abrir"))->trigger();
    }
    ASSERT_EQ(Ventanas(*ventana).size(), 1);
    CTesalDoc* abierto = Ventanas(*ventana)[0]->Documento();
    EXPECT_EQ(abierto->GetCodDeclar(), kCodigoOficial);
    EXPECT_FALSE(abierto->EsModoEdicion());
    EXPECT_EQ(abierto->GetCasilla(1, 0), QStringLiteral("12345678Z"));
    ComprobarEjemplares(ImprimirAPdf(u"reabierta.pdf"_qs));
}

// The error list follows the last generation. With the code service's
// address alone, as a first set-up gives it, nothing is sent and the one
// finding names the method and the namespace still to set; with them, the
// code is issued and the list of the failed attempt is gone.
TEST_F(Sorvik650EnElPrograma, LaListaDeErroresSigueALaUltimaGeneracion)
{
    ventana->AccionNuevo(0)->trigger();
    ASSERT_EQ(Ventanas(*ventana).size(), 1);
    CTesalDoc* doc = Ventanas(*ventana)[0]->Documento();
    Rellenar(doc);
    auto* pagina = dynamic_cast<CTesalView*>(doc->GetVistaActual());
    ASSERT_NE(pagina, nullptr);
    QTest::mouseClick(pagina->Control<QAbstractButton>(sorvik::IDC_PLENO_DOMINIO), Qt::LeftButton);
    const QString sMetodo = bd.Valor(QStringLiteral("SELECT CDVALOR FROM PAPARSIS WHERE CDPARSIS = 'WSMetodo'"));
    const QString sEspacio = bd.Valor(QStringLiteral("SELECT CDVALOR FROM PAPARSIS WHERE CDPARSIS = 'WSUrlXml'"));
    bd.db().Execute(QStringLiteral("DELETE FROM PAPARSIS WHERE CDPARSIS IN ('WSMetodo', 'WSUrlXml')"));

    CContestador contestador;
    CErroresDlg* lista = ventana->ListaErrores();
    ventana->Accion(QStringLiteral("Generar"))->trigger();
    ASSERT_TRUE(lista->isVisible());
    auto* rejilla = lista->findChild<CListaGrid*>(QString::number(CErroresDlg::IDC_REJILLA));
    ASSERT_EQ(rejilla->GetRows(), 2);
    EXPECT_EQ(rejilla->GetTextMatrix(1, 1),
              QStringLiteral("No están configurados los parámetros del sistema \"WSMetodo\" y \"WSUrlXml\" del "
                             "servicio de códigos de autoliquidación. Indíquelos en la tabla PAPARSIS de la base de "
                             "datos de usuario y vuelva a generar la autoliquidación."));
    EXPECT_TRUE(servicio.servidor.m_peticiones.isEmpty());
    EXPECT_EQ(doc->GetEstado(), QStringLiteral("0"));
    EXPECT_TRUE(doc->EsModoEdicion());

    bd.db().Execute(QStringLiteral("INSERT INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES ('WSMetodo', ?), ('WSUrlXml', ?)"),
                    {sMetodo, sEspacio});
    ventana->Accion(QStringLiteral("Generar"))->trigger();
    EXPECT_EQ(doc->GetCodDeclar(), kCodigoOficial);
    EXPECT_FALSE(lista->isVisible());
}

// F1 on a box of page 1 whose help the page does not map, read-only or
// not, says that the help file is not available, as on every box.
TEST_F(Sorvik650EnElPrograma, F1EnUnaCasillaDiceQueNoHayAyuda)
{
    ventana->AccionNuevo(0)->trigger();
    ASSERT_EQ(Ventanas(*ventana).size(), 1);
    auto* pagina = dynamic_cast<CTesalView*>(Ventanas(*ventana)[0]->Documento()->GetVistaActual());
    ASSERT_NE(pagina, nullptr);
    QWidget* nif = pagina->Control(sorvik::IDC_NIF_CONTRIBUYENTE);
    ASSERT_NE(nif, nullptr);
    for (bool bSoloLectura : {false, true}) {
        SCOPED_TRACE(bSoloLectura);
        nif->setEnabled(!bSoloLectura);
        QTest::mouseClick(nif, Qt::LeftButton, {}, nif->rect().center());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        ASSERT_EQ(app.m_mensajes.size(), 1);
        EXPECT_EQ(app.m_mensajes[0].texto, QStringLiteral("El fichero de Ayuda \"Mod650A1.chm\" no se encuentra disponible."));
        app.m_mensajes.clear();
    }
}

// A new declaration closed untouched asks nothing and leaves nothing
// stored: its unticked boxes and the accrual date its empty box shows are
// the page's own. Saved, it opens again and closes without a question too.
TEST_F(Sorvik650EnElPrograma, SinCambiosSeCierraSinPreguntar)
{
    ventana->AccionNuevo(0)->trigger();
    CVentanaFormulario* marco = ventana->VentanaActiva();
    ASSERT_NE(marco, nullptr);
    const QString sDecl = marco->Documento()->GetCodDeclar();
    EXPECT_TRUE(CerrarVentana(marco));
    EXPECT_TRUE(app.m_mensajes.isEmpty()) << qPrintable(app.m_mensajes.value(0).texto);
    EXPECT_EQ(Filas(u"FUDECLAR"_qs, sDecl), 0);

    ventana->AccionNuevo(0)->trigger();
    marco = ventana->VentanaActiva();
    ASSERT_NE(marco, nullptr);
    const QString sGuardada = marco->Documento()->GetCodDeclar();
    ventana->Accion(u"Guardar"_qs)->trigger();
    EXPECT_TRUE(CerrarVentana(marco));
    marco = AbrirDeLaLista(*ventana, sGuardada);
    ASSERT_NE(marco, nullptr);
    EXPECT_TRUE(CerrarVentana(marco));
    EXPECT_TRUE(app.m_mensajes.isEmpty()) << qPrintable(app.m_mensajes.value(0).texto);
}

// A declaration not yet generated prints one draft sheet of page 1, after
// the generate-first notice: the stamp and the boxes, no code and no barcode.
TEST_F(Sorvik650EnElPrograma, BorradorEnUnaHojaSinCodigos)
{
    ventana->AccionNuevo(0)->trigger();
    ASSERT_EQ(Ventanas(*ventana).size(), 1);
    CTesalDoc* doc = Ventanas(*ventana)[0]->Documento();
    Rellenar(doc);

    const stImpresion impresion = ImprimirAPdf(u"borrador.pdf"_qs);
    EXPECT_EQ(impresion.aVistos, QStringList({Clase<CAvisoGenerarDlg>(), Clase<CImpresionDlg>()}));
    ASSERT_EQ(impresion.aHojas.size(), 1);
    const QString& sTexto = impresion.aTextos[0];
    // The stamp rises up the sheet's edge; pdftotext spaces its letters its own way.
    EXPECT_TRUE(QString(sTexto).remove(u' ').contains(u"BORRADOR"_qs)) << sTexto.toStdString();
    EXPECT_TRUE(sTexto.contains(u"GÓMEZ PEÑA, ANA"_qs));
    EXPECT_FALSE(sTexto.contains(doc->GetCodDeclar()));
    EXPECT_FALSE(sTexto.contains(u"EJEMPLAR"_qs));
    EXPECT_FALSE(Leer(impresion.aHojas[0], ZXing::BarcodeFormat::PDF417).valida);
    EXPECT_FALSE(Leer(impresion.aHojas[0], ZXing::BarcodeFormat::Code128).valida);
}

namespace {

// Forms 650, 660 and 620 side by side in the program's window, the form 650
// filled as above.
class VentanaDelante : public Sorvik650EnElPrograma, public ::testing::WithParamInterface<const char*>
{
protected:
    VentanaDelante()
    {
        ventana.reset();
        modelos = CCargadorModelos::CargarModelos(
            CCargadorModelos::RutaEnPrograma(QString()),
            {QStringLiteral("libSorvik.so"), QStringLiteral("libPelvan.so"), QStringLiteral("libCavrel.so")});
        ventana = VentanaConModelos(modelos);
    }

    // A new declaration of that form from the tool bar, in front.
    CVentanaFormulario* Nueva(const QString& sCodigo)
    {
        for (qsizetype i = 0; i < modelos.size(); ++i)
            if (modelos[i].sCodigo == sCodigo)
                ventana->AccionNuevo(int(i))->trigger();
        CVentanaFormulario* marco = ventana->VentanaActiva();
        EXPECT_TRUE(marco && marco->Documento()->GetCodModelo().startsWith(sCodigo)) << qPrintable(sCodigo);
        return marco;
    }

    static QMdiSubWindow* Subventana(const CVentanaFormulario* marco)
    {
        return marco ? qobject_cast<QMdiSubWindow*>(marco->parentWidget()) : nullptr;
    }

    // The name "Imprimir a PDF..." proposes for the file.
    QString NombreOfrecido()
    {
        QString sNombre;
        CContestador contestador([&sNombre](QDialog* d) {
            if (auto* pNombre = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                sNombre = pNombre->text();
            d->reject();
        });
        ventana->Accion(QStringLiteral("ImprimirPdf"))->trigger();
        EXPECT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("QFileDialog")});
        return sNombre;
    }

    // The one in front is that window: the active one, shown like the
    // others, and the one the commands act on.
    void ComprobarDelante(CVentanaFormulario* marco, bool bMaximizada)
    {
        QApplication::processEvents();
        ASSERT_NE(marco, nullptr);
        EXPECT_EQ(ventana->AreaMdi()->activeSubWindow(), Subventana(marco));
        EXPECT_EQ(ventana->VentanaActiva(), marco);
        EXPECT_EQ(Subventana(marco)->isMaximized(), bMaximizada);
        // A maximised one names itself in the main window's title.
        if (bMaximizada) {
            EXPECT_TRUE(ventana->windowTitle().endsWith(QStringLiteral(" - [") + marco->windowTitle() + u']'))
                << qPrintable(ventana->windowTitle());
        }
        EXPECT_EQ(NombreOfrecido(), marco->Documento()->GetCodDeclar() + QStringLiteral(".pdf"));
    }
};

} // namespace

// A stored declaration opened with "Abrir..." over another one maximised,
// and a new one from the tool bar, come in front, maximised like it.
TEST_P(VentanaDelante, LaDeclaracionAbiertaQuedaDelante)
{
    const QString sCodigo = QString::fromLatin1(GetParam());
    CVentanaFormulario* marco = Nueva(sCodigo);
    ASSERT_NE(marco, nullptr);
    const QString sGuardada = marco->Documento()->GetCodDeclar();
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    ASSERT_TRUE(CerrarVentana(marco));

    CVentanaFormulario* otra = Nueva(QStringLiteral("650"));
    ASSERT_NE(otra, nullptr);
    Subventana(otra)->showMaximized();
    QString sModeloListado;
    ResponderAbrir(*ventana, sGuardada, [&sModeloListado](CAbrirDeclaracionDlg& d) {
        sModeloListado = d.Lista().GetTextMatrix(d.Lista().GetRow(), CAbrirDeclaracionDlg::COL_MODELO);
        d.reject();
    });
    marco = AbrirDeLaLista(*ventana, sGuardada);
    ComprobarDelante(marco, true);
    // The list names the form as its window does.
    EXPECT_TRUE(marco->windowTitle().startsWith(QStringLiteral("Modelo ") + sModeloListado + QStringLiteral(" - ")))
        << qPrintable(sModeloListado) << " / " << qPrintable(marco->windowTitle());

    ComprobarDelante(Nueva(sCodigo), true);
}

INSTANTIATE_TEST_SUITE_P(Formularios, VentanaDelante, ::testing::Values("650", "A65", "620"),
                         [](const auto& info) { return std::string(info.param); });

// A form 650 generated with another declaration open stays in front, and
// the print command offers it under its official code.
TEST_F(VentanaDelante, LaDeclaracionGeneradaSigueDelante)
{
    CVentanaFormulario* otra = Nueva(QStringLiteral("620"));
    ASSERT_NE(otra, nullptr);
    CVentanaFormulario* marco = Nueva(QStringLiteral("650"));
    ASSERT_NE(marco, nullptr);
    CTesalDoc* doc = marco->Documento();
    Rellenar(doc);
    auto* pagina = dynamic_cast<CTesalView*>(doc->GetVistaActual());
    ASSERT_NE(pagina, nullptr);
    QTest::mouseClick(pagina->Control<QAbstractButton>(sorvik::IDC_PLENO_DOMINIO), Qt::LeftButton);
    {
        CContestador contestador;
        ventana->Accion(QStringLiteral("Generar"))->trigger();
    }
    ASSERT_EQ(doc->GetCodDeclar(), kCodigoOficial);
    // The desktop gives the main window back once the messages have gone.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(ventana.get());
    ComprobarDelante(marco, false);

    // Its page is read-only, no box takes the focus: F1 still answers,
    // whether it reaches a widget or the window.
    app.m_mensajes.clear();
    QWidget* pNif = pagina->Control(sorvik::IDC_NIF_CONTRIBUYENTE);
    ASSERT_FALSE(pNif->isEnabled());
    for (bool bSinFoco : {false, true}) {
        SCOPED_TRACE(bSinFoco);
        ClicYF1(pNif, bSinFoco);
        ASSERT_EQ(app.m_mensajes.size(), 1);
        EXPECT_EQ(app.m_mensajes[0].texto, QStringLiteral("El fichero de Ayuda \"Mod650A1.chm\" no se encuentra disponible."));
        app.m_mensajes.clear();
    }
}
