// Form 601 in the program: the real Dorsen plug-in from the program's
// folder, a declaration of two taxpayers with equal shares, a transferor and
// a presenter filled on page 1 through its buttons and dialogs, with the
// expression's urban dialog opening by itself; printed as a draft, validated,
// generated into one self-assessment per taxpayer against a loopback code
// service, printed again with its barcodes read back, and the second
// taxpayer's self-assessment opened.
#include "abrirdeclaraciondlg.h"
#include "ayudahost.h"
#include "lecturacodigos.h"
#include "servidorhttp.h"

#include "dorsenprueba.h"

#include "dialogs/filing/erroresdlg.h"
#include "dialogs/filing/notariosdlg.h"
#include "dialogs/filing/numprotocolodlg.h"
#include "form601/dorsenp1view.h"
#include "view/listas/listagrid.h"
#include "foundation/cargadormodelos.h"
#include "foundation/constantes.h"
#include "services/ajustesinternet.h"

#include <QAbstractButton>
#include <QDir>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

using V = CDorsenP1View;

const QString kMetodo = QStringLiteral("obtenerCodigo");
const QString kCodigoA = QStringLiteral("6010000000011");
const QString kCodigoB = QStringLiteral("6010000000022");

// The expression CV1 of urban property at 7 %.
struct Dorsen601EnElPrograma : CDorsenTest
{
    Dorsen601EnElPrograma()
    {
        CAjustesInternet::EstablecerPrueba(&internet);
        for (const auto& [sClave, sValor] : std::initializer_list<std::pair<QString, QString>>{
                 {QStringLiteral("MMFinPVig"), QStringLiteral("31/12/2099")},
                 {QStringLiteral("MMPVig601"), QStringLiteral("100")},
                 {CONST_Z_CLAVE_ENTORNO, QStringLiteral("PRU")},
                 {QStringLiteral("PRUWSUrl"), servidor.Url(QStringLiteral("/autoliq"))},
                 {QStringLiteral("PRUWSCenUrl"), servidor.Url(QStringLiteral("/censo"))},
                 {CONST_WSMETODO, kMetodo},
                 {CONST_WSURLXML, QStringLiteral("http://ws.vardel.example/autoliq")},
                 {CONST_WSTIMEOUT, QStringLiteral("5")}})
            Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"), {sClave, sValor});
        // The code requests get A's code, then B's; the census statistics an answer.
        servidor.m_responder = [this](const CPeticionHttp& peticion) {
            if (!peticion.m_cuerpo.contains(kMetodo.toUtf8()))
                return RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("OK"));
            return RespuestaRpc(kMetodo, m_nCodigos++ == 0 ? kCodigoA : kCodigoB);
        };
        Sql(QStringLiteral("DELETE FROM PA_EXPR_ABREVIADAS WHERE CDMODELO = '601'"));
        Fila(QStringLiteral("PA_EXPR_ABREVIADAS"),
            {"CDMODELO", "CDCODIGO", "DEVALOR", "ADMITE_BIENES", "NATURALEZA_BIEN"},
            {QStringLiteral("601"), QStringLiteral("CV1"), QStringLiteral("COMPRAVENTA"), QStringLiteral("S"),
                QStringLiteral("U")});
        Tarifas({{"CV1", "PORCENTAJE", 7.0}});
        Concepto(QStringLiteral("NOT"), QString(), QStringLiteral("N001"), QStringLiteral("GARCIA LOPEZ#JUAN"));
        // The liquidating office the user picks.
        Concepto(QStringLiteral("ST"), QString(), QStringLiteral("X01"), QStringLiteral("OFICINA DE VARDEL"));
        modelos = CCargadorModelos::CargarModelos(CCargadorModelos::RutaEnPrograma(QString()),
                                                  {QStringLiteral("libDorsen.so")});
        ventana = VentanaConModelos(modelos);
    }
    ~Dorsen601EnElPrograma() override
    {
        ventana.reset();
        CAjustesInternet::EstablecerPrueba(nullptr);
    }

    // The declaration's participants.
    void Participantes(const QString& sCodigo)
    {
        const auto fila = [this, &sCodigo](const char* sId, const QString& sRol, const char* sNif, int nOrden,
                                           const QVariantMap& columnas) {
            QStringList nombres{"CDINTERVIN", "CDDECLAR", "CDROL", "DENIF", "DENOMBRE", "NUMORDEN"};
            QVariantList valores{QLatin1String(sId), sCodigo, sRol, QLatin1String(sNif),
                                 QStringLiteral("APELLIDO#SEGUNDO#NOMBRE") + QString::number(nOrden), nOrden};
            for (auto it = columnas.constBegin(); it != columnas.constEnd(); ++it) {
                nombres << it.key();
                valores << it.value();
            }
            Fila(QStringLiteral("PAINTERVIN"), nombres, valores);
        };
        fila("I1", CONST_ROL_SUJETO_PASIVO, "12345678Z", 1, m_parte);
        fila("I2", CONST_ROL_SUJETO_PASIVO, "87654321X", 2, m_parte);
        fila("I3", CONST_ROL_TRANSMITENTE, "11111111H", 1, {});
        fila("I4", CONST_ROL_PRESENTADOR, "22222222J", 1, {});
    }
    // The property the user adds in the urban dialog.
    void Inmueble(const QString& sCodigo)
    {
        Fila(QStringLiteral("FUBIEURB"),
             {"CDDECLAR", "NUMORDEN", "DEVALDEC", "CDPORTRA", "CDTIPBIE", "CDTIPVIA", "DELOCALI"},
             {sCodigo, 1, 1000.0, 100.0, QStringLiteral("VI"), QStringLiteral("CL"), QStringLiteral("MAYOR")});
    }

    // A new declaration: its office and accrual date typed, its
    // participants taken in the participants window. Its page 1.
    V* NuevaConParticipantes()
    {
        {
            CContestador contestador;
            ventana->AccionNuevo(0)->trigger();
        }
        EXPECT_EQ(Ventanas(*ventana).size(), 1);
        CTesalDoc* doc = Ventanas(*ventana).value(0)->Documento();
        auto* p1 = dynamic_cast<V*>(doc->GetVistaActual());
        if (!p1)
            return nullptr;
        Participantes(doc->GetCodDeclar());
        p1->Control<QLineEdit>(24132)->setText(QStringLiteral("OFICINA DE VARDEL"));
        p1->Control<QDateTimeEdit>(V::IDC_FECHA_DEVENGO)->setDate(QDate(2024, 3, 5));
        p1->OnKillfocusFechaDevengo();
        EXPECT_EQ(doc->GetCasilla(31, 0), QStringLiteral("05/03/2024"));
        // The participants are in the book already: the dialog closes with OK.
        CContestador contestador([](QDialog* d) { d->done(IDOK); });
        QTest::mouseClick(p1->Control<QAbstractButton>(V::IDC_BTN_SUJETO), Qt::LeftButton);
        EXPECT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("CMtoIntervDlg")});
        return p1;
    }
    // A notarial document: the notary searched and chosen from the list,
    // the protocol typed.
    void Notario(V* p1)
    {
        QTest::mouseClick(p1->Control<QAbstractButton>(24206), Qt::LeftButton);
        CContestador contestador([](QDialog* d) {
            if (auto* pApellidos = d->findChild<QLineEdit*>(QString::number(CNotariosDlg::IDC_APELLIDOS))) {
                pApellidos->setText(QStringLiteral("GARCIA"));
                d->findChild<QAbstractButton*>(QString::number(CNotariosDlg::IDC_BUSCAR))->click();
            }
            if (auto* pGrid = d->findChild<CListaGrid*>(QString::number(CNotariosDlg::IDC_GRID)))
                pGrid->SetRow(1);
            if (auto* pNumero = d->findChild<QLineEdit*>(QString::number(CNumProtocoloDlg::IDC_NUM_PROTOCOLO)))
                pNumero->setText(QStringLiteral("1234"));
            d->accept();
        });
        QTest::mouseClick(p1->Control<QAbstractButton>(V::IDC_BTN_NOTARIO), Qt::LeftButton);
        QTest::mouseClick(p1->Control<QAbstractButton>(V::IDC_BTN_PROTOCOLO), Qt::LeftButton);
        EXPECT_EQ(contestador.m_aVistos,
                  QStringList({QStringLiteral("CNotariosDlg"), QStringLiteral("CNumProtocoloDlg")}));
    }
    // The expression chosen from the list, which opens its urban dialog.
    void Expresion(V* p1, CTesalDoc* doc)
    {
        CContestador contestador([this, doc](QDialog* d) {
            Inmueble(doc->GetCodDeclar());
            d->done(IDOK);
        });
        p1->Control<QLineEdit>(V::IDC_CONCEPTO)->setText(QStringLiteral("CV1 COMPRAVENTA"));
        EXPECT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("CMtoBienUrbDlgKPW")});
    }

    // A notarial declaration with the expression's property, filled on its
    // page and saved.
    CTesalDoc* NotarialGuardada()
    {
        V* p1 = NuevaConParticipantes();
        if (!p1)
            return nullptr;
        CTesalDoc* doc = p1->GetDocument();
        Notario(p1);
        Expresion(p1, doc);
        ventana->Accion(QStringLiteral("Guardar"))->trigger();
        return doc;
    }

    // "Validar" finds nothing, and "Generar" files two self-assessments.
    void ValidarYGenerarDos(CTesalDoc* doc)
    {
        QList<CTesalDoc::stError> aErrores;
        doc->Validar(aErrores);
        for (const CTesalDoc::stError& e : aErrores)
            ADD_FAILURE() << qPrintable(e.sCodigo) << "@" << e.nCasilla << "/" << e.nPagina << " "
                          << qPrintable(e.sTexto);
        CContestador contestador;
        app.m_mensajes.clear();
        ventana->Accion(QStringLiteral("Generar"))->trigger();
        QStringList aMensajes;
        for (const auto& m : app.m_mensajes)
            aMensajes << m.texto;
        EXPECT_TRUE(aMensajes.contains(QStringLiteral("Se han generado 2 liquidaciones")))
            << aMensajes.join(u'|').toStdString();
    }
    // "Validar" in the window: the texts of its list.
    QStringList Listados()
    {
        ventana->Accion(QStringLiteral("Validar"))->trigger();
        return TextosDeLaLista();
    }
    // The texts of the window's list of findings, while it is shown.
    QStringList TextosDeLaLista() const
    {
        auto* rejilla = ventana->ListaErrores()->findChild<CListaGrid*>(QString::number(CErroresDlg::IDC_REJILLA));
        QStringList aTextos;
        for (int nFila = 1; ventana->ListaErrores()->isVisible() && nFila < rejilla->GetRows(); ++nFila)
            aTextos << rejilla->GetTextMatrix(nFila, 1);
        return aTextos;
    }
    // "Importar datos de la declaración desde XML..." with a file of that
    // content, chosen in the file dialog.
    void ImportarDatosXml(const QString& sNombre, const QByteArray& contenido)
    {
        const QString sRuta = carpeta.filePath(sNombre);
        QFile fichero(sRuta);
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
        fichero.write(contenido);
        fichero.close();
        CContestador elegir([&](QDialog* d) {
            if (auto* dialogo = qobject_cast<QFileDialog*>(d)) {
                dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(sRuta);
                d->accept();
            }
        });
        ventana->Accion(QStringLiteral("ImportarDatosXml"))->trigger();
    }
    // The texts of the liquidation's findings among aTextos.
    QStringList DeLaLiquidacion(const QStringList& aTextos)
    {
        QStringList aLiquidacion;
        for (const char* sCodigo : {"601A100036", "601A100078", "601A100079"}) {
            const QString sTexto = Valor(QStringLiteral("SELECT DEERRSIS FROM PAERRSIS WHERE CDERRSIS = ?"),
                                         {QLatin1String(sCodigo)});
            for (const QString& s : aTextos)
                if (s.startsWith(sTexto.left(40)))
                    aLiquidacion << s;
        }
        return aLiquidacion;
    }

    // Each taxpayer's share as its participant row holds it.
    QVariantMap m_parte{{"DEPARTICIGUAL", false}, {"DEGDOPARTINIG", 50.0}};
    QTemporaryDir carpeta;
    CServidorHttp servidor;
    CAjustesInternet internet;
    int m_nCodigos = 0;
    QList<stModeloCargado> modelos;
    std::unique_ptr<CVentanaPrincipal> ventana;
};

} // namespace

TEST_F(Dorsen601EnElPrograma, DosSujetosPasivosConUnInmuebleUrbano)
{
    ASSERT_EQ(modelos.size(), 1);
    V* p1 = NuevaConParticipantes();
    ASSERT_NE(p1, nullptr);
    CTesalDoc* doc = p1->GetDocument();
    Notario(p1);
    EXPECT_EQ(p1->Texto(39), QStringLiteral("GARCIA LOPEZ"));
    EXPECT_EQ(p1->Texto(994), QStringLiteral("JUAN"));
    EXPECT_EQ(p1->Texto(41), QStringLiteral("1234"));
    EXPECT_EQ(p1->Texto(907), QStringLiteral("2024"));
    EXPECT_EQ(doc->GetCasilla(852, 0), QStringLiteral("05/03/2024"));
    Expresion(p1, doc);
    const auto caja = [p1](int nCasilla) { return p1->Texto(nCasilla); };
    EXPECT_EQ(caja(37), QStringLiteral("CV1"));
    EXPECT_EQ(caja(47), QStringLiteral("1.000,00"));
    EXPECT_EQ(caja(52), QStringLiteral("1.000,00"));
    EXPECT_EQ(doc->GetCasilla(992, 0), QStringLiteral("50,00"));
    EXPECT_EQ(caja(54), QStringLiteral("0,00"));
    EXPECT_EQ(caja(55), QStringLiteral("500,00"));
    EXPECT_EQ(caja(56), QStringLiteral("7,00"));
    EXPECT_EQ(caja(57), QStringLiteral("35,00"));
    EXPECT_EQ(caja(59), QStringLiteral("0,00"));
    EXPECT_EQ(caja(60), QStringLiteral("35,00"));
    EXPECT_EQ(caja(62), QStringLiteral("35,00"));

    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    QStringList aTipos;
    QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT DETIPOPAG FROM FUESTRUDE WHERE CDDECLAR = ? "
                                                   "ORDER BY CAST(CDNUMPAG AS INTEGER)"),
                                    {doc->GetCodDeclar()});
    while (q.next())
        aTipos << q.value(0).toString();
    EXPECT_EQ(aTipos, QStringList({"1", "2", "1", "2", "A"}));
    // B's page holds B's share of the same liquidation.
    EXPECT_EQ(doc->GetCasilla(1, 2), QStringLiteral("87654321X"));
    EXPECT_EQ(doc->GetCasilla(55, 2), QStringLiteral("500,00"));
    EXPECT_EQ(doc->GetCasilla(62, 2), QStringLiteral("35,00"));
    EXPECT_EQ(doc->GetCasilla(40, 0), QStringLiteral("N001"));
    EXPECT_EQ(doc->GetCasilla(41, 0), QStringLiteral("1234"));

    // The draft prints the taxpayers' pages 1 and the annex, with their
    // boxes and no barcode.
    const QString sPdf = carpeta.filePath(QStringLiteral("borrador.pdf"));
    {
        CContestador contestador;
        ASSERT_TRUE(ventana->ImprimirAPdf(sPdf));
    }
    QString sError;
    const QStringList aHojas = TextoHojasPdf(sPdf, &sError);
    ASSERT_TRUE(sError.isEmpty()) << qPrintable(sError);
    ASSERT_EQ(aHojas.size(), 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(QString(aHojas[i]).remove(u' ').contains(QStringLiteral("BORRADOR"))) << i;
        EXPECT_TRUE(aHojas[i].contains(QStringLiteral("35,00"))) << i << aHojas[i].toStdString();
        EXPECT_TRUE(aHojas[i].contains(QStringLiteral("GARCIA LOPEZ"))) << i;
    }
    EXPECT_TRUE(aHojas[0].contains(QStringLiteral("12345678Z")));
    EXPECT_TRUE(aHojas[1].contains(QStringLiteral("87654321X")));
    EXPECT_TRUE(aHojas[2].contains(QStringLiteral("1.000,00"))) << aHojas[2].toStdString();
    for (const QImage& hoja : RasterizarPdf(sPdf, 300, &sError))
        EXPECT_FALSE(Leer(hoja, ZXing::BarcodeFormat::PDF417).valida);

    ValidarYGenerarDos(doc);
    EXPECT_EQ(doc->GetCodDeclar(), kCodigoA);
    EXPECT_EQ(doc->GetEstado(), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FUDECLAR WHERE CDDECLAR = ?"), {kCodigoB}),
              QStringLiteral("1"));

    // A's declaration printed: page 1 as copies 0, 1 and 2, page 2 as the
    // bank's, the annex as its two copies; the PDF417 on pages 1 and the
    // annex, the linear barcode of the code on pages 1 and 2.
    const QString sGenerada = carpeta.filePath(QStringLiteral("generada.pdf"));
    {
        CContestador contestador;
        ASSERT_TRUE(ventana->ImprimirAPdf(sGenerada));
    }
    const QList<QImage> aGeneradas = RasterizarPdf(sGenerada, 300, &sError);
    ASSERT_EQ(aGeneradas.size(), 6);
    // Each symbol carries its page's payload: page 1 on the first three
    // sheets, the annex (page 2 of A's declaration) on the last two.
    const QByteArray aPaginas[] = {doc->GenerarCodigoPDF417(0).toLatin1(), doc->GenerarCodigoPDF417(2).toLatin1()};
    // Page 1's payload field by field: the code and the XSD version, "0",
    // then each field closed by "#", and the page end "#". The signature
    // date is the day the declaration was made.
    const QDate hoy = QDate::currentDate();
    const QByteArray sPagina1 = QByteArrayLiteral("6010000000011#1.1#0#")
                                + "X01#OFICINA DE VARDEL#05/03/2024#"                // office, its text, 31
                                + "12345678Z#APELLIDO#SEGUNDO#NOMBRE1#"              // 1, 2, 903, 904
                                + "#############1#"                                  // address 5 to 12, 15
                                + "11111111H#APELLIDO#SEGUNDO#NOMBRE1#"              // 16, 17, 905, 906
                                + "#############1#"                                  // address 20 to 27, 30
                                + "S#N#N#N001#GARCIA LOPEZ#JUAN#05/03/2024#1234#N#"  // 33-35, 40, 39, 994, 852, 41, 856
                                + "CV1#COMPRAVENTA#1.000,00#N#N#N#"                  // 37, 38, 47, 908, 49, 50
                                + "##"                                               // no ground: empty, 51
                                + "N####T##"                                         // 909 to 913
                                + "1.000,00##0,00#500,00#7,00#35,00#0,00#0,00#35,00###35,00#" // 52 to 62
                                + "22222222J#APELLIDO#SEGUNDO#NOMBRE1#"              // 63 and the row's name
                                + "#############"                                    // the row's address
                                + "VARDEL a#" + QByteArray::number(hoy.day()).rightJustified(2, '0') + '#'
                                + CTesalDoc::GetMesLetra(hoy.month()).toLatin1() + '#'
                                + QByteArray::number(hoy.year()) + '#'               // 915 to 918
                                + "#N##"                                             // 400, 402, 401
                                + "#";                                               // page end
    EXPECT_EQ(aPaginas[0], sPagina1);
    // The annex's: "1", the urban list "1", its one property between "[" and
    // "]" with its fields apart (none closes the last), then the page end.
    const QByteArray sAnexo = QByteArrayLiteral("6010000000011#1.1#1#1#[")
                              + "CL#Calle#MAYOR#"          // 91 and its text, 92
                              + "###########"              // 93, 920, 95, 96, 97, 924, 89 and its text, 90 and its text, 98
                              + "VI##"                     // 140 and its text
                              + "#####"                    // 928, 932, 961 and its text, 136
                              + "100,00#N#S##N#S#N#S##"    // 99, 325, 326, 937, 941, 945, 949, 953, 957
                              + "1.000,00#N"               // 144, 1101
                              + "]#";
    EXPECT_EQ(aPaginas[1], sAnexo);
    for (int i = 0; i < 6; ++i) {
        const Lectura pdf417 = Leer(aGeneradas[i], ZXing::BarcodeFormat::PDF417);
        EXPECT_EQ(pdf417.valida, i != 3) << i;
        if (pdf417.valida) {
            EXPECT_EQ(pdf417.bytes, aPaginas[i < 3 ? 0 : 1]) << i;
        }
        const Lectura lineal = Leer(aGeneradas[i], ZXing::BarcodeFormat::Code128);
        EXPECT_EQ(lineal.valida, i <= 3) << i;
        if (lineal.valida) {
            EXPECT_EQ(lineal.texto, QStringLiteral("90017680070") + kCodigoA) << i;
        }
    }

    // B's declaration under "Abrir...": B's page with B's share.
    {
        CContestador abrir([](QDialog* d) {
            if (auto* dialogo = qobject_cast<CAbrirDeclaracionDlg*>(d)) {
                auto& lista = dialogo->Lista();
                for (int nFila = 1; nFila < lista.GetRows(); ++nFila)
                    for (int nColumna = 0; nColumna < lista.columnCount(); ++nColumna)
                        if (lista.GetTextMatrix(nFila, nColumna) == kCodigoB)
                            lista.SetRow(nFila);
                dialogo->accept();
            }
        });
        ventana->Accion(QStringLiteral("Abrir"))->trigger();
    }
    const QList<CVentanaFormulario*> aVentanas = Ventanas(*ventana);
    ASSERT_EQ(aVentanas.size(), 2);
    CTesalDoc* pB = aVentanas.last()->Documento();
    EXPECT_EQ(pB->GetCodDeclar(), kCodigoB);
    EXPECT_EQ(pB->GetCasilla(1, 0), QStringLiteral("87654321X"));
    EXPECT_EQ(pB->GetCasilla(62, 0), QStringLiteral("35,00"));
}

// Line 10 (the surcharge) is locked on the page: it comes in with
// "Importar datos de la declaración desde XML..." on the declaration filled
// on its page. "Validar" lists one finding, at box 61, that says it must be
// empty; nothing is emptied, and "Generar" asks for no code. Without it the
// list has no finding of the liquidation.
TEST_F(Dorsen601EnElPrograma, UnRecargoImportadoSeDiceEnSuCasilla)
{
    V* p1 = NuevaConParticipantes();
    ASSERT_NE(p1, nullptr);
    CTesalDoc* doc = p1->GetDocument();
    Expresion(p1, doc);
    ASSERT_EQ(p1->Texto(62), QStringLiteral("35,00"));

    {
        CContestador contestador;
        EXPECT_EQ(DeLaLiquidacion(Listados()), QStringList());
    }

    ImportarDatosXml(QStringLiteral("recargo.xml"),
                     "<Autoliquidacion601><Auxiliar1>100,00</Auxiliar1></Autoliquidacion601>");
    ASSERT_EQ(p1->Texto(61), QStringLiteral("100,00"));
    ASSERT_EQ(p1->Texto(62), QStringLiteral("135,00"));

    CContestador contestador;
    EXPECT_EQ(DeLaLiquidacion(Listados()),
              QStringList{QStringLiteral("El recargo (casilla 61) debe quedar vacío: la autoliquidación del programa no "
                                         "lleva recargo ni intereses de demora, y con un importe en esa casilla no se "
                                         "puede generar. Bórrelo: el total a ingresar (casilla 62) será el de la "
                                         "casilla 60.")});
    EXPECT_EQ(QStringList({p1->Texto(61), p1->Texto(62), doc->GetCasilla(61, 0), doc->GetCasilla(62, 0)}),
              QStringList({"100,00", "135,00", "100,00", "135,00"}));
    ventana->Accion(QStringLiteral("Generar"))->trigger();
    EXPECT_EQ(m_nCodigos, 0);
    EXPECT_EQ(doc->GetEstado(), QStringLiteral("0"));
}

// The second taxpayer's own further amounts (boxes 61 and 79 of its page, as
// a stored declaration holds them, its total 62 with them): "Abrir..." keeps
// them on its page, and "Guardar" its total with them and every row as
// stored. "Validar" says each must be empty at its box on that page, as it
// does on the first taxpayer's, and "Generar" asks for no code.
TEST_F(Dorsen601EnElPrograma, LosImportesPropiosDelSegundoSujetoPasivoSeQuedan)
{
    ASSERT_EQ(modelos.size(), 1);
    V* p1 = NuevaConParticipantes();
    ASSERT_NE(p1, nullptr);
    CTesalDoc* doc = p1->GetDocument();
    const QString sCodigo = doc->GetCodDeclar();
    Expresion(p1, doc);
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    ASSERT_EQ(doc->GetCasilla(1, 2), QStringLiteral("87654321X"));
    ASSERT_EQ(doc->GetCasilla(62, 2), QStringLiteral("35,00"));

    // The second taxpayer's page is occurrence 1 of page "1"; its rows are
    // spelled as the stored total's.
    const QString sTotal = QStringLiteral("SELECT CDMODELO, CDCASILLA, CDCASREC FROM FUDETADE WHERE CDDECLAR = ? AND "
                                          "CAST(CDCASILLA AS INTEGER) = 62 AND CAST(CDCASREC AS INTEGER) = 1");
    QSqlQuery q = bd.db().Consultar(sTotal, {sCodigo});
    ASSERT_TRUE(q.next());
    const QString sModelo = q.value(0).toString();
    const qsizetype nCifras = q.value(1).toString().size();
    const QString sCasRec = q.value(2).toString();
    for (const auto& [nCasilla, szValor] : {std::pair{61, "10,00"}, std::pair{79, "5,00"}, std::pair{62, "50,00"}})
        Sql(QStringLiteral("INSERT OR REPLACE INTO FUDETADE (CDDECLAR, CDMODELO, CDCASILLA, CDCASREC, DEVALOR) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {sCodigo, sModelo, QStringLiteral("%1").arg(nCasilla, int(nCifras), 10, QLatin1Char('0')), sCasRec,
             QLatin1String(szValor)});
    const QStringList guardadas = bd.FilasDeclaracion(sCodigo);

    ASSERT_TRUE(CerrarVentana(Ventanas(*ventana).first()));
    CVentanaFormulario* marco = AbrirDeLaLista(*ventana, sCodigo);
    ASSERT_TRUE(marco);
    CTesalDoc* abierta = marco->Documento();
    ASSERT_EQ(abierta->GetCasilla(1, 2), QStringLiteral("87654321X"));
    EXPECT_EQ(QStringList({abierta->GetCasilla(61, 2), abierta->GetCasilla(79, 2)}), QStringList({"10,00", "5,00"}));
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    EXPECT_EQ(abierta->GetCasilla(62, 2), QStringLiteral("50,00"));
    EXPECT_EQ(bd.FilasDeclaracion(sCodigo).join(u'\n').toStdString(), guardadas.join(u'\n').toStdString());

    CContestador contestador;
    EXPECT_EQ(DeLaLiquidacion(Listados()).size(), 2);
    QList<CTesalDoc::stError> aErrores;
    abierta->Validar(aErrores);
    QStringList aEnCasilla;
    for (const CTesalDoc::stError& e : aErrores)
        if (e.sCodigo == QLatin1String("601A100078") || e.sCodigo == QLatin1String("601A100079"))
            aEnCasilla << QStringLiteral("%1@%2/%3").arg(e.sCodigo).arg(e.nCasilla).arg(e.nPagina);
    EXPECT_EQ(aEnCasilla, QStringList({"601A100078@61/2", "601A100079@79/2"}));
    ventana->Accion(QStringLiteral("Generar"))->trigger();
    EXPECT_EQ(m_nCodigos, 0);
    EXPECT_EQ(abierta->GetEstado(), QStringLiteral("0"));
}

// The taxpayers' rows mark their shares equal, with no percentage of their
// own: each page shows half, and "Generar" files one self-assessment per
// taxpayer, each with its half, and leaves no draft.
TEST_F(Dorsen601EnElPrograma, ConLasPartesMarcadasIgualesCadaSujetoPasivoSeGenera)
{
    ASSERT_EQ(modelos.size(), 1);
    m_parte = {{"DEPARTICIGUAL", true}};
    CTesalDoc* doc = NotarialGuardada();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(QStringList({doc->GetCasilla(992, 0), doc->GetCasilla(62, 0), doc->GetCasilla(992, 2),
                           doc->GetCasilla(62, 2)}),
              QStringList({"50,00", "35,00", "50,00", "35,00"}));
    ValidarYGenerarDos(doc);
    EXPECT_EQ(m_nCodigos, 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FUDECLAR WHERE CDESTADO <> '1'")), QStringLiteral("0"));
    EXPECT_EQ(doc->GetCodDeclar(), kCodigoA);
    for (const QString& sCodigo : {kCodigoA, kCodigoB}) {
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PAINTERVIN WHERE CDDECLAR = ? AND CDROL = ?"),
                        {sCodigo, CONST_ROL_SUJETO_PASIVO}),
                  QStringLiteral("1"))
            << sCodigo.toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND "
                                       "CAST(CDCASILLA AS INTEGER) = 62"),
                        {sCodigo}),
                  QStringLiteral("35,00"))
            << sCodigo.toStdString();
    }
}

// Another instance of the program on the same database: while the service
// answers each code request of a generation of two taxpayers, its
// connection takes the write lock at once, without waiting.
TEST_F(Dorsen601EnElPrograma, OtraInstanciaEscribeMientrasElServicioDaLosCodigos)
{
    ASSERT_EQ(modelos.size(), 1);
    CTesalDoc* doc = NotarialGuardada();
    ASSERT_NE(doc, nullptr);

    const QString sConexion = QStringLiteral("otra instancia");
    QStringList aBloqueos;
    {
        QSqlDatabase otra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), sConexion);
        otra.setDatabaseName(bd.ruta());
        otra.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        ASSERT_TRUE(otra.open());
        const auto responder = servidor.m_responder;
        servidor.m_responder = [&](const CPeticionHttp& peticion) {
            if (peticion.m_cuerpo.contains(kMetodo.toUtf8())) {
                QSqlQuery q(otra);
                aBloqueos << (q.exec(QStringLiteral("BEGIN IMMEDIATE")) && q.exec(QStringLiteral("ROLLBACK"))
                                  ? QStringLiteral("escribe")
                                  : q.lastError().text());
            }
            return responder(peticion);
        };
        ValidarYGenerarDos(doc);
        servidor.m_responder = responder;
        otra.close();
    }
    QSqlDatabase::removeDatabase(sConexion);
    EXPECT_EQ(aBloqueos, QStringList({QStringLiteral("escribe"), QStringLiteral("escribe")}));
    EXPECT_EQ(doc->GetCodDeclar(), kCodigoA);
}

// A generation whose second taxpayer's self-assessment meets a full disk:
// every step that met it would say so; the user reads it once.
TEST_F(Dorsen601EnElPrograma, UnDiscoLlenoEnLaGeneracionSeDiceUnaVez)
{
    ASSERT_NE(NotarialGuardada(), nullptr);
    // Not a page more than the saved draft takes.
    bd.db().Execute(QStringLiteral("PRAGMA max_page_count = %1").arg(Valor(QStringLiteral("PRAGMA page_count"))));
    {
        CContestador contestador;
        app.m_mensajes.clear();
        ventana->Accion(QStringLiteral("Generar"))->trigger();
    }
    bd.db().Execute(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    const QString sLleno = QStringLiteral("No queda espacio en el disco del fichero de base de datos '%1'.")
                               .arg(QDir::toNativeSeparators(bd.ruta()));
    QStringList aMensajes;
    qsizetype nLleno = 0;
    for (const auto& m : app.m_mensajes) {
        aMensajes << m.texto;
        nLleno += m.texto.count(sLleno);
    }
    EXPECT_EQ(nLleno, 1) << aMensajes.join(u'|').toStdString();
}

// A notarial declaration filled on its page, whose document date (box 852)
// comes in with "Importar datos de la declaración desde XML..." as a day the
// calendar lacks: "Generar" lists that finding, which names box 852, keeps
// the date as it came for the user to mend, and asks for no code.
TEST_F(Dorsen601EnElPrograma, UnaFechaDelDocumentoImportadaQueNoExisteNoSeGenera)
{
    CTesalDoc* doc = NotarialGuardada();
    ASSERT_NE(doc, nullptr);

    ImportarDatosXml(QStringLiteral("fecha.xml"),
                     "<Autoliquidacion601><FechaDocumento>29/02/2023</FechaDocumento></Autoliquidacion601>");
    ASSERT_EQ(doc->GetCasilla(852, 0), QStringLiteral("29/02/2023"));

    {
        CContestador contestador;
        ventana->Accion(QStringLiteral("Generar"))->trigger();
    }
    EXPECT_EQ(m_nCodigos, 0);
    EXPECT_EQ(doc->GetEstado(), QStringLiteral("0"));
    const QStringList aTextos = TextosDeLaLista();
    EXPECT_TRUE(aTextos.contains(
        QStringLiteral("La fecha 29/02/2023 de la casilla 852 no existe en el calendario: indique una fecha válida.")))
        << aTextos.join(u'|').toStdString();
    EXPECT_EQ(doc->GetCasilla(852, 0), QStringLiteral("29/02/2023"));
    QList<CTesalDoc::stError> aErrores;
    doc->Validar(aErrores);
    QStringList aEnCasilla;
    for (const CTesalDoc::stError& e : aErrores)
        if (e.nCasilla == 852)
            aEnCasilla << QStringLiteral("%1 %2").arg(e.sCodigo, e.sTipo);
    EXPECT_EQ(aEnCasilla, QStringList{QStringLiteral("601A100077 1")});
}

// A declaration of two taxpayers opened from the list and saved, with the
// second taxpayer's page shown or not: every row stays as the first save
// stored it, the notary's code (box 40) included.
TEST_F(Dorsen601EnElPrograma, LaPaginaDelSegundoSujetoPasivoNoCambiaLasFilasGuardadas)
{
    CTesalDoc* doc = NotarialGuardada();
    ASSERT_NE(doc, nullptr);
    const QString sCodigo = doc->GetCodDeclar();
    const auto verSegundo = [this](CTesalDoc* pDoc) {
        for (int i = 0; i < 4 && pDoc->GetNumPaginaAct() != 2; ++i)
            ventana->Accion(QStringLiteral("PaginaSiguiente"))->trigger();
        EXPECT_EQ(pDoc->GetNumPaginaAct(), 2);
        EXPECT_EQ(pDoc->GetCasilla(1, 2), QStringLiteral("87654321X"));
        ventana->Accion(QStringLiteral("PrimeraPagina"))->trigger();
    };
    const QStringList guardadas = bd.FilasDeclaracion(sCodigo);
    const auto notario = [](const QStringList& aFilas) { return aFilas.filter(QStringLiteral("|'040'|")); };
    ASSERT_EQ(notario(guardadas).size(), 1);
    EXPECT_TRUE(notario(guardadas).first().endsWith(QStringLiteral("'N001'")));

    for (bool bVerSegundo : {false, true, false}) {
        SCOPED_TRACE(bVerSegundo ? "visto" : "sin ver");
        ASSERT_TRUE(CerrarVentana(Ventanas(*ventana).first()));
        CVentanaFormulario* marco = AbrirDeLaLista(*ventana, sCodigo);
        ASSERT_TRUE(marco);
        if (bVerSegundo)
            verSegundo(marco->Documento());
        ventana->Accion(QStringLiteral("Guardar"))->trigger();
        EXPECT_EQ(bd.FilasDeclaracion(sCodigo).join(u'\n').toStdString(), guardadas.join(u'\n').toStdString());
    }
}
