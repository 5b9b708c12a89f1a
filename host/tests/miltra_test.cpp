// Form 651 in the program: the Miltra plug-in from the program's folder, a
// donation filled through page 1 and its dialogs, validated, generated
// against a loopback code service and printed to PDF with every copy, the
// barcodes read back from a 300 dpi raster.
#include "ayudahost.h"
#include "lecturacodigos.h"
#include "servidorhttp.h"

#include "miltraprueba.h"

#include "dialogs/filing/notariosdlg.h"
#include "document/tesaldoc.h"
#include "form651/controlesmiltra.h"
#include "form651/miltrap1view.h"
#include "foundation/cargadormodelos.h"
#include "foundation/constantes.h"
#include "services/ajustesinternet.h"
#include "view/controles/edittrans.h"
#include "view/listas/listagrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QTest>

#include <functional>

using namespace miltra;

namespace {

const QString kMetodo = QStringLiteral("obtenerCodigo");
const QString kCodigoOficial = QStringLiteral("6511234567890");

struct Miltra651EnElPrograma : CMiltraTest
{
    Miltra651EnElPrograma()
        : CMiltraTest(true)
    {
        app.SetDirectorio(carpeta.path());
        app.m_strVersionPrograma = QStringLiteral("2.1.0");
        CAjustesInternet::EstablecerPrueba(&internet);
        for (const auto& [clave, valor] : std::initializer_list<std::pair<QString, QString>>{
                 {CONST_Z_CLAVE_ENTORNO, u"PRU"_qs},
                 {u"PRUWSUrl"_qs, servidor.Url(u"/autoliq"_qs)},
                 {u"PRUWSCenUrl"_qs, servidor.Url(u"/censo"_qs)},
                 {CONST_WSMETODO, kMetodo},
                 {CONST_WSURLXML, u"http://ws.vardel.example/autoliq"_qs},
                 {CONST_WSTIMEOUT, u"5"_qs},
                 {CONST_MMFINPVIG, u"31/12/2026"_qs},
                 {CONST_MMPVIG + u"651"_qs, u"10"_qs}})
            Sql(u"INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"_qs, {clave, valor});
        servidor.ResponderSiempre(RespuestaRpc(kMetodo, kCodigoOficial));
        // The shipped state scale and coefficients, a 99 % bonus for group
        // II, and the automatic reduction "04" at 95 % up to 10.000.
        Tarifas({{"651A1", "BG2", "PORCENTAJE", {}, {}, {}, 99.0},
                 {"651A2", "04", "IMPORTE", {}, {}, 10000.0, 95.0}});
        Concepto("RED651", "651", "04", "Participaciones", "AUTO");
        Concepto(CONST_CON_ST, CONST_CON_OL, "28001", "OFICINA LIQUIDADORA DE VARDEL");
        Concepto("XML-TR-RED", "651A2", "04", "Participaciones en entidades", "T04");

        modelos = CCargadorModelos::CargarModelos(CCargadorModelos::RutaEnPrograma(QString()),
                                                  {QStringLiteral("libMiltra.so")});
        ventana = VentanaConModelos(modelos);
    }
    ~Miltra651EnElPrograma() override
    {
        ventana.reset();
        CAjustesInternet::EstablecerPrueba(nullptr);
    }

    // The closing marks of `n` empty fields.
    static QString Vacios(int n) { return QString(n, u'#'); }
    static QByteArray Prefijo() { return (kCodigoOficial + u'#' + CTesalDoc::GetVersionXSD(u"651A2"_qs) + u'#').toLatin1(); }

    // Page 1's payload of the declaration below, field by field: each field
    // closed by "#", the last one by the end mark "#".
    static QByteArray PayloadPagina1()
    {
        const QDate hoy = QDate::currentDate();
        const QStringList campos = {
            u"0"_qs,                                                  // page 1
            u"28001"_qs, u"OFICINA LIQUIDADORA DE VARDEL"_qs,          // 1-2 office and its name
            u"05/03/2023"_qs,                                         // 3 donation date
            u"12345678Z"_qs, u"GARCIA"_qs, u"LOPEZ"_qs, u"ANA"_qs,      // 4-7 taxpayer
            Vacios(8) + u"28"_qs, u"VARDEL"_qs,                        // 8-15 address empty, 16-17 province
            Vacios(4) + u"HI"_qs,                                     // 18-21 empty, 22 kinship
            u""_qs, u"2"_qs, u""_qs, u"1"_qs, u"N"_qs,                  // 23 box 413, 24 group II, 25, 26 TRAMO1, 27
            Vacios(21) + u"N"_qs, u"S"_qs,                            // 28-48 empty, 49-50 private/public
            u"7"_qs, u"PEREZ PEREZ"_qs, u"JUAN"_qs,                     // 51-53 notary
            u"05/03/2023"_qs, u"123456"_qs, u"N"_qs,                   // 54-56 document date, protocol, bis
            u"87654321X"_qs, u"GARCIA"_qs, u"RUIZ"_qs, u"LUIS"_qs,      // 57-60 donor
            Vacios(14) + u"N"_qs,                                     // 61-74 empty, 75
            Vacios(18) + u"S"_qs, u"N"_qs,                            // 76-93 empty, 94-95 full ownership
            u"120.000,00"_qs, u"20.000,00"_qs, u"100.000,00"_qs, u""_qs, // 96-99 boxes 47, 48, 50, 308
            u"10.000,00"_qs, u"90.000,00"_qs, u"90.000,00"_qs,          // 100-102 boxes 309, 52, 415
            u"79.880,52"_qs, u"9.166,06"_qs, u"10.119,48"_qs, u"16,15"_qs, // 103-106 boxes 97, 87, 99, 88
            u"1.634,30"_qs, u"10.800,36"_qs, u"1,0000"_qs, u"10.800,36"_qs, // 107-110 boxes 89, 53, 54, 55
            u"N"_qs, u"N"_qs, u"N"_qs, u""_qs, u""_qs, u"S"_qs,          // 111-116 boxes 41, 305, 42, 306, 307, 424
            Vacios(4) + u"10.800,36"_qs, u""_qs, u"10.800,36"_qs,     // 117-120 empty, 121-123 boxes 62, 63, 64
            u""_qs, u"10.692,36"_qs, u"108,00"_qs,                      // 124-126 boxes 310, 311, 66
            u"11111111H"_qs, u"SOTO"_qs, u"VIDAL"_qs, u"EVA"_qs,        // 127-130 presenter
            Vacios(13) + u"VARDEL a "_qs,                             // 131-143 address empty, 144 place
            hoy.toString(u"dd"_qs), CTesalDoc::GetMesLetra(hoy.month()).toUpper(), QString::number(hoy.year()),
            u"T04"_qs,                                                // 148 the reduction's Tarko code
        };
        return Prefijo() + campos.join(u'#').toLatin1() + "#";
    }

    // The annex: no urban item (its first box, the street type, is empty),
    // no rustic one, the cash good, the debt.
    static QByteArray PayloadAnexo()
    {
        return Prefijo() + "1#[]#[]#[100,00#METALICO#S#20.000,00#S]#[DEUDA##20.000,00]##";
    }

    QString Caja(int nId) const { return pagina->Control<QLineEdit>(nId)->text(); }
    void Pulsar(int nId) { QTest::mouseClick(pagina->Control<QAbstractButton>(nId), Qt::LeftButton); }

    QTemporaryDir carpeta;
    CServidorHttp servidor;
    CAjustesInternet internet;
    QList<stModeloCargado> modelos;
    std::unique_ptr<CVentanaPrincipal> ventana;
    CMiltraP1View* pagina = nullptr;
};

} // namespace

TEST_F(Miltra651EnElPrograma, DonacionRellenadaValidadaGeneradaEImpresa)
{
    ASSERT_EQ(modelos.size(), 1);
    ventana->AccionNuevo(0)->trigger();
    ASSERT_EQ(Ventanas(*ventana).size(), 1);
    auto* doc = dynamic_cast<CMiltraDoc*>(Ventanas(*ventana)[0]->Documento());
    ASSERT_NE(doc, nullptr);
    pagina = dynamic_cast<CMiltraP1View*>(doc->GetVistaActual());
    ASSERT_NE(pagina, nullptr);
    const QString sDecl = doc->GetCodDeclar();

    // The donation date.
    pagina->Control<QDateTimeEdit>(IDC_FECHA_DONACION)->setDate(QDate(2023, 3, 5));
    pagina->OnKillfocus35FecDonacion();
    EXPECT_EQ(Caja(IDC_CASILLA293), "2023");

    // Taxpayer, donor and presenter, through the participants dialog.
    Interviniente("000000001", sDecl, CONST_ROL_SUJETO_PASIVO, "12345678Z", "GARCIA#LOPEZ#ANA",
                  {{"CDGRUPO", "II"}, {"CDPARENT", "HI"}, {"DEPATRIMON", "TRAMO1"}, {"CDPROVIN", "28"}});
    Interviniente("000000002", sDecl, CONST_ROL_DONANTE, "87654321X", "GARCIA#RUIZ#LUIS");
    Interviniente("000000003", sDecl, CONST_ROL_PRESENTADOR, "11111111H", "SOTO#VIDAL#EVA");
    {
        // Closed as the user closes it, after its own checks.
        CContestador contestador([](QDialog* d) {
            d->close();
            EXPECT_FALSE(d->isVisible());
            if (d->isVisible())
                d->done(IDOK);
        });
        Pulsar(IDC_INTERV_SUJETO);
        EXPECT_EQ(contestador.m_aVistos.size(), 1);
    }
    for (const auto& m : app.m_mensajes)
        ADD_FAILURE() << m.texto.toStdString();
    EXPECT_EQ(Caja(IDC_CASILLA1), "12345678Z");
    EXPECT_EQ(Caja(IDC_CASILLA17), "II");

    // The office, picked from its list.
    ASSERT_FALSE(doc->GetNomServTerr().isEmpty());
    pagina->Control<CEditTrans>(IDC_SERV_TERR)->FijarCadena(doc->GetNomServTerr().first());

    // A notarial document: the notary looked up in the list, the protocol
    // number; full ownership.
    Sql(u"INSERT INTO PACONCOD (CDCONCEP, CDCODIGO, DEVALOR) VALUES ('NOT', '7', 'PEREZ PEREZ#JUAN')"_qs);
    Pulsar(IDC_CASILLA289);
    {
        using Dlg = CNotariosDlg;
        CContestador contestador([](QDialog* d) {
            const auto control = [d](int nId) { return d->findChild<QWidget*>(QString::number(nId)); };
            qobject_cast<QLineEdit*>(control(Dlg::IDC_APELLIDOS))->setText(u"PEREZ"_qs);
            qobject_cast<QAbstractButton*>(control(Dlg::IDC_BUSCAR))->click();
            qobject_cast<CListaGrid*>(control(Dlg::IDC_GRID))->SetRow(1);
            qobject_cast<QAbstractButton*>(control(Dlg::IDC_ACEPTAR))->click();
        });
        Pulsar(IDC_NOTARIO);
        EXPECT_EQ(contestador.m_aVistos.size(), 1);
    }
    EXPECT_EQ(Caja(IDC_CASILLA300), "PEREZ PEREZ");
    EXPECT_EQ(Caja(IDC_CASILLA422), "JUAN");
    {
        CContestador contestador([](QDialog* d) {
            d->findChild<QLineEdit*>()->setText(u"123456"_qs);
            d->accept();
        });
        Pulsar(IDC_PROTOCOLO);
    }
    EXPECT_EQ(Caja(IDC_CASILLA302), "123456");
    Pulsar(IDC_CASILLA303);

    // One cash good of 20.000,00 marked for the reduction and a property of
    // 100.000,00, through the goods dialog; a debt of 20.000,00.
    Fila("FUBIEOTR", {{"CDDECLAR", sDecl}, {"NUMORDEN", 1}, {"DEVAREAL", 20000.0}, {"DESCRIPC", "METALICO"},
                      {"CDREDUCC", "S"}, {"CDMETAL", "S"}, {"NUMUNID", 1}, {"NUMPORCEN", 100.0}});
    Fila("FUBIEURB", {{"CDDECLAR", sDecl}, {"NUMORDEN", 1}, {"DEVALDEC", 100000.0}});
    Fila("FUBIECARG", {{"CDDECLAR", sDecl}, {"NUMORDEN", 1}, {"IMPORTE", 20000.0}, {"DESCRIPC", "DEUDA"}});
    doc->m_nHayBienUrb = 1;
    doc->m_nHayOtrosBienes = 1;
    {
        CContestador contestador;
        Pulsar(IDC_BIENES);
    }

    const std::pair<int, const char*> esperadas[] = {
        {IDC_CASILLA47, "120.000,00"}, {IDC_CASILLA48, "20.000,00"}, {IDC_CASILLA50, "100.000,00"},
        {IDC_CASILLA309, "10.000,00"}, {IDC_CASILLA52, "90.000,00"}, {IDC_CASILLA415, "90.000,00"},
        {IDC_CASILLA97, "79.880,52"},  {IDC_CASILLA87, "9.166,06"},  {IDC_CASILLA99, "10.119,48"},
        {IDC_CASILLA88, "16,15"},      {IDC_CASILLA89, "1.634,30"},  {IDC_CASILLA53, "10.800,36"},
        {IDC_CASILLA54, "1,0000"},     {IDC_CASILLA55, "10.800,36"}, {IDC_CASILLA62, "10.800,36"},
        {IDC_CASILLA64, "10.800,36"},  {IDC_CASILLA311, "10.692,36"}, {IDC_CASILLA66, "108,00"},
    };
    for (const auto& [nId, s] : esperadas)
        EXPECT_EQ(Caja(nId), QString::fromUtf8(s)) << nId;
    EXPECT_EQ(Caja(IDC_CASILLA601), "T04");
    EXPECT_EQ(doc->GetNumPaginas(), 3);

    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    QList<CTesalDoc::stError> aErrores;
    doc->Validar(aErrores);
    EXPECT_FALSE(CTesalDoc::HayErroresGravesEnLista(aErrores));
    for (const CTesalDoc::stError& e : aErrores)
        if (e.sTipo == QLatin1String("1"))
            ADD_FAILURE() << qPrintable(e.sCodigo) << "@" << e.nCasilla << " " << qPrintable(e.sTexto);

    {
        CContestador contestador;
        ventana->Accion(QStringLiteral("Generar"))->trigger();
    }
    ASSERT_EQ(doc->GetCodDeclar(), kCodigoOficial);
    EXPECT_EQ(doc->GetEstado(), QStringLiteral("1"));

    // The generated page is read-only, no box takes the focus: F1 still
    // answers, whether it reaches a widget or the window.
    app.m_mensajes.clear();
    QWidget* pFecha = pagina->Control(IDC_FECHA_DONACION);
    ASSERT_FALSE(pFecha->isEnabled());
    for (bool bSinFoco : {false, true}) {
        SCOPED_TRACE(bSinFoco);
        ClicYF1(pFecha, bSinFoco);
        ASSERT_EQ(app.m_mensajes.size(), 1);
        EXPECT_EQ(app.m_mensajes[0].texto, u"El fichero de Ayuda \"Mod651A2.chm\" no se encuentra disponible."_qs);
        app.m_mensajes.clear();
    }

    const QString sPdf = carpeta.filePath(u"651.pdf"_qs);
    {
        CContestador contestador;
        ASSERT_TRUE(ventana->ImprimirAPdf(sPdf));
    }
    QString sError;
    const QList<QImage> hojas = RasterizarPdf(sPdf, 300, &sError);
    ASSERT_TRUE(sError.isEmpty()) << qPrintable(sError);
    // Page 1's three copies, the bank's copy, the annex's two.
    ASSERT_EQ(hojas.size(), 6);
    const QByteArray pagina1 = PayloadPagina1();
    const QByteArray anexo = PayloadAnexo();
    EXPECT_EQ(doc->GenerarCodigoPDF417(0), QString::fromLatin1(pagina1));
    EXPECT_EQ(doc->GenerarCodigoPDF417(2).toLatin1(), anexo);
    const QString sLineal = doc->GenerarCodBarras(kCodigoOficial);
    for (int i = 0; i < hojas.size(); ++i) {
        const Lectura pdf417 = Leer(hojas[i], ZXing::BarcodeFormat::PDF417);
        if (i == 3) {
            EXPECT_FALSE(pdf417.valida);
        } else {
            ASSERT_TRUE(pdf417.valida) << i;
            EXPECT_EQ(pdf417.bytes, i < 3 ? pagina1 : anexo) << i;
        }
        if (i <= 3) {
            const Lectura lineal = Leer(hojas[i], ZXing::BarcodeFormat::Code128);
            ASSERT_TRUE(lineal.valida) << i;
            EXPECT_EQ(lineal.texto, sLineal) << i;
        }
    }
}

// A child of group II: the kinship list holds "HI" under groups I and II,
// and box 16 shows the group chosen and stored in box 17, on page 1 and on
// the bank's copy, on screen and printed; saved, opened again through
// "Abrir..." and saved, every row stays as stored.
TEST_F(Miltra651EnElPrograma, ElParentescoMuestraElGrupoElegido)
{
    ASSERT_EQ(modelos.size(), 1);
    ventana->AccionNuevo(0)->trigger();
    ASSERT_EQ(Ventanas(*ventana).size(), 1);
    CTesalDoc* doc = Ventanas(*ventana)[0]->Documento();
    pagina = dynamic_cast<CMiltraP1View*>(doc->GetVistaActual());
    ASSERT_NE(pagina, nullptr);
    const QString sDecl = doc->GetCodDeclar();
    Interviniente("000000001", sDecl, CONST_ROL_SUJETO_PASIVO, "12345678Z", "GARCIA#LOPEZ#ANA",
                  {{"CDGRUPO", "II"}, {"CDPARENT", "HI"}, {"DEPATRIMON", "TRAMO1"}});
    {
        CContestador contestador([](QDialog* d) { d->done(IDOK); });
        Pulsar(IDC_INTERV_SUJETO);
        EXPECT_EQ(contestador.m_aVistos.size(), 1);
    }
    EXPECT_EQ(Caja(IDC_CASILLA16), "II");
    EXPECT_EQ(Caja(IDC_CASILLA17), "II");
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    EXPECT_EQ(Valor(u"SELECT quote(DEVALOR) FROM FUDETADE WHERE CDDECLAR = ? AND CAST(CDCASILLA AS INTEGER) = 16"_qs,
                    {sDecl}),
              "'HI'");
    const QStringList guardadas = bd.FilasDeclaracion(sDecl);

    ASSERT_TRUE(CerrarVentana(Ventanas(*ventana).first()));
    CVentanaFormulario* marco = AbrirDeLaLista(*ventana, sDecl);
    ASSERT_TRUE(marco);
    pagina = dynamic_cast<CMiltraP1View*>(marco->Documento()->GetVistaActual());
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(Caja(IDC_CASILLA16), "II");
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    EXPECT_EQ(bd.FilasDeclaracion(sDecl).join(u'\n').toStdString(), guardadas.join(u'\n').toStdString());

    const QString sPdf = carpeta.filePath(u"grupo.pdf"_qs);
    {
        CContestador contestador;
        ASSERT_TRUE(ventana->ImprimirAPdf(sPdf));
    }
    QString sError;
    const QStringList hojas = TextoHojasPdf(sPdf, &sError);
    ASSERT_TRUE(sError.isEmpty()) << qPrintable(sError);
    ASSERT_FALSE(hojas.isEmpty());
    // Below the captions of boxes 16, 413, 17, 414 and 18: box 16, box 17
    // and the wealth bracket.
    EXPECT_TRUE(hojas.first().simplified().contains(u"18 Patrimonio Preexistente II II TRAMO1"_qs))
        << qPrintable(hojas.first());
}

TEST_F(Miltra651EnElPrograma, NuevoPasaElDiaYElMesEnDosCifras)
{
    ASSERT_EQ(modelos.size(), 1);
    CVentanaFormulario* marco = ventana->NuevaDeclaracion(modelos[0], QDate(2023, 3, 5));
    ASSERT_NE(marco, nullptr);
    CTesalDoc* doc = marco->Documento();
    EXPECT_EQ(doc->GetCasilla(35, 0), u"05/03/2023"_qs);
    EXPECT_EQ(doc->GetCasilla(291, 0), u"05"_qs);
    EXPECT_EQ(doc->GetCasilla(292, 0), u"03"_qs);
    EXPECT_EQ(doc->GetCasilla(293, 0), u"2023"_qs);
    EXPECT_TRUE(doc->GenerarCodigoPDF417(0).contains(u"#05/03/2023#"_qs));
}


// Closing asks only after a change of the user's. What page 1 shows of its
// own for a box that holds nothing (the unticked options, the place of
// signature), a click on a read-only box with F1 and the participants
// window cancelled are none: not in a new declaration, which then leaves
// nothing stored, nor in one saved and opened again through "Abrir...",
// whose rows stay as its save stored them. A value the user changes is.
TEST_F(Miltra651EnElPrograma, CerrarSoloPreguntaTrasUnCambioDelUsuario)
{
    // The declaration's rows with a value: to the document a box stored
    // empty is one not stored.
    const auto filas = [this](const QString& sDecl) {
        QStringList aFilas;
        QSqlQuery q = bd.db().Consultar(u"SELECT CDMODELO, CDCASREC, CDCASILLA, DEVALOR FROM FUDETADE "
                                        "WHERE CDDECLAR = ? AND DEVALOR <> '' "
                                        "ORDER BY CDMODELO, CDCASREC, CDCASILLA"_qs,
                                        {sDecl});
        while (q.next())
            aFilas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString()}
                          .join(u'|');
        return aFilas;
    };
    const auto pagina1 = [this](CVentanaFormulario* marco) {
        pagina = dynamic_cast<CMiltraP1View*>(marco->Documento()->GetVistaActual());
        ASSERT_NE(pagina, nullptr);
    };
    const std::pair<const char*, std::function<void()>> acciones[] = {
        {"sin tocar", [] {}},
        {"F1 en una casilla de solo lectura",
         [this] {
             QWidget* nif = pagina->Control(IDC_CASILLA1);
             ASSERT_FALSE(nif->isEnabled());
             // The focus where loading the page puts it.
             pagina->Control(IDC_FECHA_DONACION)->setFocus();
             QTest::mouseClick(nif, Qt::LeftButton, {}, nif->rect().center());
             ASSERT_EQ(QApplication::focusWidget(), pagina->Control(IDC_FECHA_DONACION));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
             ASSERT_EQ(app.m_mensajes.size(), 1);
             EXPECT_EQ(app.m_mensajes[0].texto, u"El fichero de Ayuda \"Mod651A2.chm\" no se encuentra disponible."_qs);
             app.m_mensajes.clear();
         }},
        {"participantes cancelados",
         [this] {
             CContestador contestador([](QDialog* d) { d->reject(); });
             Pulsar(IDC_INTERV_SUJETO);
             EXPECT_EQ(contestador.m_aVistos, QStringList{u"CMtoIntervDlg"_qs});
         }},
    };

    for (const auto& [sAccion, accion] : acciones) {
        SCOPED_TRACE(std::string("nueva, ") + sAccion);
        ventana->AccionNuevo(0)->trigger();
        CVentanaFormulario* marco = ventana->VentanaActiva();
        ASSERT_NE(marco, nullptr);
        const QString sDecl = marco->Documento()->GetCodDeclar();
        pagina1(marco);
        accion();
        EXPECT_TRUE(CerrarVentana(marco));
        EXPECT_TRUE(app.m_mensajes.isEmpty()) << qPrintable(app.m_mensajes.value(0).texto);
        EXPECT_EQ(Valor(u"SELECT count(*) FROM FUDECLAR WHERE CDDECLAR = ?"_qs, {sDecl}), u"0"_qs);
        app.m_mensajes.clear();
    }

    // The user chooses a private document and full ownership; the options
    // left unticked are stored as such.
    ventana->AccionNuevo(0)->trigger();
    CVentanaFormulario* marco = ventana->VentanaActiva();
    ASSERT_NE(marco, nullptr);
    const QString sDecl = marco->Documento()->GetCodDeclar();
    pagina1(marco);
    Pulsar(IDC_CASILLA288);
    Pulsar(IDC_CASILLA303);
    ventana->Accion(u"Guardar"_qs)->trigger();
    const QStringList aGuardadas = filas(sDecl);
    for (const char* sFila : {"651A2|000|288|S", "651A2|000|289|N", "651A2|000|303|S", "651A2|000|304|N",
                              "651A2|000|041|N", "651A2|000|297|VARDEL a "})
        EXPECT_TRUE(aGuardadas.contains(QString::fromLatin1(sFila))) << sFila;
    EXPECT_TRUE(CerrarVentana(marco));
    EXPECT_TRUE(app.m_mensajes.isEmpty()) << qPrintable(app.m_mensajes.value(0).texto);

    for (const auto& [sAccion, accion] : acciones) {
        SCOPED_TRACE(std::string("guardada, ") + sAccion);
        marco = AbrirDeLaLista(*ventana, sDecl);
        ASSERT_NE(marco, nullptr);
        pagina1(marco);
        accion();
        EXPECT_TRUE(CerrarVentana(marco));
        EXPECT_TRUE(app.m_mensajes.isEmpty()) << qPrintable(app.m_mensajes.value(0).texto);
        app.m_mensajes.clear();
        EXPECT_EQ(filas(sDecl), aGuardadas);
    }

    // Saved again with nothing changed, it stores the same rows.
    marco = AbrirDeLaLista(*ventana, sDecl);
    ASSERT_NE(marco, nullptr);
    ventana->Accion(u"Guardar"_qs)->trigger();
    EXPECT_EQ(filas(sDecl), aGuardadas);

    // A public document instead: closing asks; No keeps the stored rows.
    pagina1(marco);
    Pulsar(IDC_CASILLA289);
    app.Responder({IDNO});
    EXPECT_TRUE(CerrarVentana(marco));
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto, u"La declaración %1 tiene cambios sin guardar.\n\n"
                                       "¿Desea guardarlos antes de cerrarla?"_qs.arg(sDecl));
    EXPECT_EQ(filas(sDecl), aGuardadas);
}
