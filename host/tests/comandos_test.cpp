// The program's commands that the libraries leave to the host, through the
// real main window offscreen with the test form loaded as a plug-in: the
// progress window around a long generation, the Internet connection
// settings used by the next request and kept across a restart, and the
// documents and files of a declaration.
#include "ayudahost.h"
#include "conexioninternetdlg.h"
#include "documentosficherosdlg.h"
#include "plorinapp.h"
#include "paginaprueba.h"

#include "dialogs/gambling/datosmaquinadlg.h"
#include "dialogs/gambling/mtoestablecimientosdlg.h"
#include "dialogs/gambling/mtomaquinasdlg.h"
#include "dialogs/gambling/pliegosdlg.h"
#include "dialogs/gambling/tombolasdlg.h"
#include "document/tesaldoc.h"
#include "foundation/constantes.h"
#include "foundation/generandodlg.h"
#include "view/listas/listagrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

// Texts read as texts in the failure messages.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

namespace {

const QString kCodigoOficial = QStringLiteral("6501234567890");
const QString kMetodo = QStringLiteral("obtenerCodigo");

// Paint events a widget receives.
class CPintados : public QObject
{
public:
    explicit CPintados(QWidget* pWidget) { pWidget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++m_n;
        return false;
    }
    int m_n = 0;
};

// The requests for a self-assessment code a server received; a generation
// then also records its usage statistics, at the census service.
qsizetype PeticionesDeCodigo(const CServidorHttp& servidor)
{
    return std::count_if(servidor.m_peticiones.cbegin(), servidor.m_peticiones.cend(),
                         [](const CPeticionHttp& p) { return p.m_destino.endsWith("/autoliq"); });
}

struct ComandosConFormaPrueba : EntornoDoc
{
    ComandosConFormaPrueba()
    {
        app.SetDirectorio(carpeta.path());
        app.m_strDirTraza = carpeta.path() + u'/';
        app.m_nCascada = 0;
        modelos = CCargadorModelos::CargarModelos(QStringLiteral(CARPETA_FORMAS), {QStringLiteral("libFormaPrueba.so")});
        ventana = VentanaConModelos(modelos);
    }
    ~ComandosConFormaPrueba() override { ventana.reset(); }

    // A new declaration that passes the test form's validation.
    CTesalDoc* NuevaCompleta()
    {
        ventana->AccionNuevo(0)->trigger();
        CTesalDoc* pDoc = ventana->DocumentoActivo();
        EXPECT_NE(pDoc, nullptr);
        if (pDoc)
            pDoc->SetCasilla(6, 1, QStringLiteral("Sin observaciones"));
        return pDoc;
    }
    QAction* Accion(const char* szNombre) const { return ventana->Accion(QString::fromLatin1(szNombre)); }

    QTemporaryDir carpeta;
    QList<stModeloCargado> modelos;
    std::unique_ptr<CVentanaPrincipal> ventana;
};

} // namespace

// A code service that takes its time: the progress window shows while the
// program waits for it, and the main window still repaints. The service
// holds its answer until both are seen, three seconds at most.
TEST_F(ComandosConFormaPrueba, LaGeneracionLentaMuestraElProgresoYLaVentanaSigueViva)
{
    CServicioCodigos servicio{bd.db(), kCodigoOficial};
    CPintados pintados(ventana.get());
    bool bProgresoVisto = false;
    bool bRepintada = false;
    QString sTextoProgreso;
    servicio.servidor.m_responder = [&](const CPeticionHttp&) {
        bProgresoVisto = QTest::qWaitFor([] { return DialogoProgreso() && DialogoProgreso()->isVisible(); }, 3000);
        if (bProgresoVisto)
            sTextoProgreso = DialogoProgreso()->findChild<QLabel*>(QString::number(CGenerandoDlg::IDC_TEXTO))->text();
        const int nAntes = pintados.m_n;
        ventana->update();
        bRepintada = QTest::qWaitFor([&] { return pintados.m_n > nAntes; }, 3000);
        return RespuestaRpc(kMetodo, kCodigoOficial);
    };
    CTesalDoc* pDoc = NuevaCompleta();
    ASSERT_TRUE(pDoc);
    Accion("Generar")->trigger();
    EXPECT_TRUE(bProgresoVisto);
    EXPECT_EQ(sTextoProgreso, QStringLiteral("Se está generando la Autoliquidación"));
    EXPECT_TRUE(bRepintada);
    EXPECT_EQ(pDoc->GetCodDeclar(), kCodigoOficial);
    EXPECT_EQ(DialogoProgreso(), nullptr);
    EXPECT_EQ(PeticionesDeCodigo(servicio.servidor), 1);
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
}

// The proxy given in "Conexión a Internet > Configuración..." is the one the
// next code request goes through, with its user and password; the password
// is stored protected and never traced, and the settings are there again
// when the program starts anew.
TEST_F(ComandosConFormaPrueba, ElProxyManualSirveALaPeticionYSeConserva)
{
    const QString sClave = QStringLiteral("S3creta.Proxy");
    CServicioCodigos servicio{bd.db(), kCodigoOficial};
    CServidorHttp proxy;
    const QByteArray credenciales = "Basic " + QByteArray("pepe:" + sClave.toUtf8()).toBase64();
    proxy.m_responder = [&](const CPeticionHttp& peticion) {
        if (peticion.Cabecera("Proxy-Authorization") != credenciales)
            return CRespuestaHttp{407, {}, {{"Proxy-Authenticate", "Basic realm=\"px\""}}, false};
        return RespuestaRpc(kMetodo, kCodigoOficial);
    };
    db().Execute(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, 'S')"), {CONST_TRAZA});

    // The message of a failed connection names the command to use.
    const auto ruta = [](const QAction* pAccion) { return pAccion->text().remove(u'&').remove(QStringLiteral("...")); };
    EXPECT_EQ(ruta(ventana->Menu(CVentanaPrincipal::EMenu::Internet)->menuAction()) + QStringLiteral(" > ")
                  + ruta(Accion("ConfiguracionInternet")),
              QStringLiteral("Conexión a Internet > Configuración"));

    const auto campo = [](QDialog* d, const QString& sNombre) { return d->findChild<QLineEdit*>(sNombre); };
    {
        CContestador contestador([&](QDialog* d) {
            d->findChild<QRadioButton*>(CConexionInternetDlg::kManual)->click();
            // Without an address and a port a manual proxy is refused.
            d->accept();
            campo(d, CConexionInternetDlg::kDireccion)->setText(QStringLiteral("127.0.0.1"));
            campo(d, CConexionInternetDlg::kPuerto)->setText(QString::number(proxy.Puerto()));
            campo(d, CConexionInternetDlg::kUsuario)->setText(QStringLiteral("pepe"));
            campo(d, CConexionInternetDlg::kContrasena)->setText(sClave);
            d->accept();
        });
        Accion("ConfiguracionInternet")->trigger();
        EXPECT_EQ(contestador.m_aVistos, QStringList{QStringLiteral("CConexionInternetDlg")});
    }
    EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("Indique la dirección y el puerto (de 1 a 65535) del servidor proxy.")});
    app.m_mensajes.clear();
    const auto parametro = [this](const QString& sClave) {
        return Valor(QStringLiteral("SELECT DEVALOR FROM FUPARAMETROS WHERE CDPARAM = ?"), {sClave});
    };
    EXPECT_EQ(parametro(CONST_PROXYCONFIGMANUAL), CONST_SI);
    EXPECT_EQ(parametro(CONST_PROXYUSER), QStringLiteral("pepe"));
    EXPECT_TRUE(parametro(CONST_PROXYPWD).startsWith(QStringLiteral("{AES}")));
    EXPECT_FALSE(parametro(CONST_PROXYPWD).contains(sClave));

    CTesalDoc* pDoc = NuevaCompleta();
    ASSERT_TRUE(pDoc);
    Accion("Generar")->trigger();
    EXPECT_EQ(pDoc->GetCodDeclar(), kCodigoOficial);
    EXPECT_EQ(PeticionesDeCodigo(servicio.servidor), 0);
    ASSERT_FALSE(proxy.m_peticiones.isEmpty());
    EXPECT_EQ(proxy.m_peticiones.last().m_destino, servicio.servidor.Url(QStringLiteral("/autoliq")).toLatin1());
    QFile traza(carpeta.filePath(QStringLiteral("Traza.log")));
    ASSERT_TRUE(traza.open(QIODevice::ReadOnly));
    const QByteArray sTraza = traza.readAll();
    EXPECT_TRUE(sTraza.contains("127.0.0.1:" + QByteArray::number(proxy.Puerto())));
    EXPECT_FALSE(sTraza.contains(sClave.toUtf8()));

    // A new start of the program shows what was set.
    ventana.reset();
    ventana = VentanaConModelos(modelos);
    QStringList aVistos;
    CContestador contestador([&](QDialog* d) {
        aVistos << QString::number(d->findChild<QRadioButton*>(CConexionInternetDlg::kManual)->isChecked())
                << campo(d, CConexionInternetDlg::kDireccion)->text() << campo(d, CConexionInternetDlg::kUsuario)->text()
                << campo(d, CConexionInternetDlg::kContrasena)->text();
        // Going back to the automatic discovery keeps the proxy's values.
        d->findChild<QRadioButton*>(CConexionInternetDlg::kAutomatica)->click();
        d->accept();
    });
    Accion("ConfiguracionInternet")->trigger();
    EXPECT_EQ(aVistos, QStringList({QStringLiteral("1"), QStringLiteral("127.0.0.1"), QStringLiteral("pepe"), sClave}));
    EXPECT_EQ(parametro(CONST_PROXYCONFIGMANUAL), CONST_NO);
    EXPECT_EQ(parametro(CONST_PROXYADDRESS), QStringLiteral("127.0.0.1"));
}

// The account at the administration's web services given in the same window
// is the program's at once and after a new start, its password protected.
TEST_F(ComandosConFormaPrueba, LaCuentaDeLosServiciosWebSeGuardaYSeUsaAlArrancar)
{
    const QString sClave = QStringLiteral("Clave.Censo.7");
    CContestador contestador([&](QDialog* d) {
        d->findChild<QLineEdit*>(CConexionInternetDlg::kUsuarioServicios)->setText(QStringLiteral(" GESTORIA1 "));
        d->findChild<QLineEdit*>(CConexionInternetDlg::kContrasenaServicios)->setText(sClave);
        d->accept();
    });
    Accion("ConfiguracionInternet")->trigger();
    EXPECT_EQ(app.m_strUsuario, QStringLiteral("GESTORIA1"));
    EXPECT_EQ(app.m_strPassword, sClave);
    const auto parametro = [this](const QString& sNombre) {
        return Valor(QStringLiteral("SELECT DEVALOR FROM FUPARAMETROS WHERE CDPARAM = ?"), {sNombre});
    };
    EXPECT_EQ(parametro(CONST_WSUSUARIO), QStringLiteral("GESTORIA1"));
    EXPECT_TRUE(parametro(CONST_WSPASSWORD).startsWith(QStringLiteral("{AES}")));
    EXPECT_FALSE(parametro(CONST_WSPASSWORD).contains(sClave));

    // The program started again on the same database has the account.
    {
        CPlorinApp programa(bd.ruta());
        ASSERT_TRUE(programa.AbrirBaseDatos());
        EXPECT_EQ(programa.m_strUsuario, QStringLiteral("GESTORIA1"));
        EXPECT_EQ(programa.m_strPassword, sClave);
    }
    CTesalApp::EstablecerActual(&app);
}

// "Documentos y ficheros...": a document and a file added to the declaration
// are stored with it, a wrong amount or too long a text first refused; once
// generated, the declaration keeps them under its official code and shows
// them read-only.
TEST_F(ComandosConFormaPrueba, DocumentosYFicherosDeLaDeclaracion)
{
    using D = CDocumentosFicherosDlg;
    CServicioCodigos servicio{bd.db(), kCodigoOficial};
    CTesalDoc* pDoc = NuevaCompleta();
    ASSERT_TRUE(pDoc);
    const QString sTemporal = pDoc->GetCodDeclar();
    const QString sFichero = carpeta.filePath(QStringLiteral("escritura.pdf"));
    QFile(sFichero).open(QIODevice::WriteOnly);

    {
        // The file dialog opens from a posted click and is answered at once
        // from a clock of its own; the rest follows once it has closed.
        std::function<void()> continuar;
        CFicheroElegido fichero(sFichero, [&continuar] { continuar(); });
        CContestador contestador([&](QDialog* d) {
            if (qobject_cast<QFileDialog*>(d))
                return;
            auto* pDocumentos = d->findChild<QTableWidget*>(D::kDocumentos);
            d->findChild<QPushButton*>(D::kAnadirDocumento)->click();
            const QStringList aTextos{u"650"_qs, u"2024"_qs, u"03"_qs, u"12345678Z"_qs, u"87654321X"_qs,
                                      u"HERENCIA GOMEZ"_qs, u"ESC"_qs, u"Escritura de aceptación"_qs, u"1234"_qs,
                                      u"mil"_qs};
            for (int c = 0; c < D::NUM_COLUMNAS; ++c)
                pDocumentos->item(0, c)->setText(aTextos.at(c));
            continuar = [d = QPointer<QDialog>(d), pDocumentos] {
                if (!d)
                    return;
                d->accept();
                pDocumentos->item(0, D::COL_IMPORTE)->setText(u"1.234,5"_qs);
                pDocumentos->item(0, D::COL_DESCRIPCION)->setText(QString(256, u'x'));
                d->accept();
                pDocumentos->item(0, D::COL_DESCRIPCION)->setText(u"Escritura de aceptación"_qs);
                // A row left empty is not kept.
                d->findChild<QPushButton*>(D::kAnadirDocumento)->click();
                d->accept();
                if (d->isVisible())
                    d->done(-1);
            };
            QMetaObject::invokeMethod(d->findChild<QPushButton*>(D::kAnadirFichero), &QPushButton::click,
                                      Qt::QueuedConnection);
        });
        Accion("DocumentosFicheros")->trigger();
        EXPECT_EQ(contestador.m_aVistos.first(), u"CDocumentosFicherosDlg"_qs);
    }
    EXPECT_EQ(Mensajes(), (QStringList{u"El importe del documento de la fila 1 no es un número válido."_qs,
                                        u"La columna \"Descripción\" de la fila 1 de los documentos admite como mucho "
                                        u"255 caracteres."_qs}));
    const auto documentos = [this](const QString& sCodigo) {
        return Valor(u"SELECT group_concat(NUMORDEN || '|' || CDMODELO || '|' || DESCRIPCION || '|' || IMPORTE) "
                     u"FROM FUDOCUMENTOS WHERE CDDECLAR = ?"_qs,
                     {sCodigo});
    };
    const auto ficheros = [this](const QString& sCodigo) {
        return Valor(u"SELECT group_concat(NUMORDEN || '|' || FICHERO) FROM FUFICHEROS WHERE CDDECLAR = ?"_qs,
                     {sCodigo});
    };
    EXPECT_EQ(documentos(sTemporal), u"1|650|Escritura de aceptación|1234.5"_qs);
    EXPECT_EQ(ficheros(sTemporal), u"1|"_qs + QDir::toNativeSeparators(sFichero));

    Accion("Generar")->trigger();
    ASSERT_EQ(pDoc->GetCodDeclar(), kCodigoOficial);
    EXPECT_EQ(documentos(kCodigoOficial), u"1|650|Escritura de aceptación|1234.5"_qs);
    EXPECT_EQ(ficheros(kCodigoOficial), u"1|"_qs + QDir::toNativeSeparators(sFichero));
    EXPECT_EQ(documentos(sTemporal), u""_qs);

    QStringList aVistos;
    CContestador contestador([&](QDialog* d) {
        const auto* pDocumentos = d->findChild<QTableWidget*>(D::kDocumentos);
        aVistos << pDocumentos->item(0, D::COL_IMPORTE)->text()
                << d->findChild<QTableWidget*>(D::kFicheros)->item(0, 0)->text()
                << QString::number(pDocumentos->editTriggers() == QAbstractItemView::NoEditTriggers)
                << QString::number(d->findChild<QPushButton*>(D::kAnadirDocumento)->isEnabled());
        d->reject();
    });
    Accion("DocumentosFicheros")->trigger();
    EXPECT_EQ(aVistos, (QStringList{u"1.234,50"_qs, QDir::toNativeSeparators(sFichero), u"1"_qs, u"0"_qs}));
}

// A new declaration closed without saving takes with it the document its
// dialog stored under the code that was never saved.
TEST_F(ComandosConFormaPrueba, UnaNuevaCerradaSinGuardarNoDejaSusDocumentos)
{
    using D = CDocumentosFicherosDlg;
    ventana->AccionNuevo(0)->trigger();
    CTesalDoc* pDoc = ventana->DocumentoActivo();
    ASSERT_TRUE(pDoc);
    const QString sTemporal = pDoc->GetCodDeclar();
    {
        CContestador contestador([](QDialog* d) {
            d->findChild<QPushButton*>(D::kAnadirDocumento)->click();
            d->findChild<QTableWidget*>(D::kDocumentos)
                ->item(0, D::COL_DESCRIPCION)
                ->setText(u"Escritura de aceptación"_qs);
            d->accept();
        });
        Accion("DocumentosFicheros")->trigger();
        ASSERT_EQ(contestador.m_aVistos, QStringList{u"CDocumentosFicherosDlg"_qs});
    }
    const QString sFilas = u"SELECT count(*) FROM FUDOCUMENTOS WHERE CDDECLAR = ?"_qs;
    ASSERT_EQ(Valor(sFilas, {sTemporal}), u"1"_qs);

    QPointer<QWidget> marco = ventana->VentanaActiva();
    ASSERT_TRUE(marco);
    app.Responder({IDNO});
    ASSERT_TRUE(marco->parentWidget()->close());
    ASSERT_TRUE(QTest::qWaitFor([&marco] { return marco.isNull(); }));
    EXPECT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(Valor(sFilas, {sTemporal}), u"0"_qs);
}

namespace {

// The gambling dialogs' code lists and a taxpayer in the participants book.
struct JuegoEnElPrograma : ComandosConFormaPrueba
{
    JuegoEnElPrograma()
    {
        const char* conceptos[][4] = {
            {"PRV", "CCAA", "28", "VARDEL"}, {"MQE", nullptr, "A", "ALTA"},
            {"MAQ", nullptr, "C", "TIPO C"}, {"LOC", nullptr, "HO", "HOSTELERIA"},
            {"MUN", "28", "079", "VARDEL"},  {"POB", nullptr, "01", "HASTA 5.000 HABITANTES"},
        };
        for (const auto& c : conceptos)
            db().Execute(u"INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR) VALUES (?, ?, ?, ?)"_qs,
                         {QString::fromUtf8(c[0]), c[1] ? QVariant(QString::fromUtf8(c[1])) : QVariant(),
                          QString::fromUtf8(c[2]), QString::fromUtf8(c[3])});
        db().Execute(u"INSERT INTO PAINTERVIN (CDINTERVIN, DENIF, DENOMBRE) VALUES ('000000901', ?, ?)"_qs,
                     {kNif, u"GARCIA#LOPEZ#JUAN"_qs});
    }
    static inline const QString kNif = QStringLiteral("11111111H");
};

} // namespace

// Máquinas: a machine added through its data dialog is found again when the
// dialog is opened anew.
TEST_F(JuegoEnElPrograma, MaquinasAnadeYEncuentraDeNuevo)
{
    using M = CMtoMaquinasDlg;
    using F = CDatosMaquinaDlg;
    {
        CContestador contestador([](QDialog* d) {
            if (auto* pFicha = qobject_cast<F*>(d)) {
                TeclearMaquina(*pFicha, kNif);
                Hijo<QAbstractButton>(*pFicha, F::IDC_ACEPTAR)->click();
                // Then the machines dialog is left.
                if (auto* pMaquinas = qobject_cast<QDialog*>(pFicha->parentWidget()))
                    QTimer::singleShot(1, pMaquinas, [pMaquinas] { pMaquinas->reject(); });
                return;
            }
            PulsarDesdeElBucle(*d, M::IDC_ALTA);
        });
        Accion("Maquinas")->trigger();
        EXPECT_EQ(contestador.m_aVistos, (QStringList{u"CMtoMaquinasDlg"_qs, u"CDatosMaquinaDlg"_qs}));
    }
    EXPECT_EQ(Valor(u"SELECT CDINTERVIN || '|' || NUMAUTOR || '|' || TIPOMAQU FROM FUMAQUINA WHERE NUMFABSE = 'S-77'"_qs),
              u"000000901|AU77|C"_qs);

    QStringList aSeries;
    CContestador contestador([&](QDialog* d) {
        Teclear(*d, M::IDC_NIF, kNif);
        Hijo<QAbstractButton>(*d, M::IDC_BUSCAR)->click();
        const auto* pRejilla = Hijo<QTableWidget>(*d, M::IDC_REJILLA);
        for (int f = 0; f < pRejilla->rowCount(); ++f)
            if (const QTableWidgetItem* pCelda = pRejilla->item(f, M::COL_NUMFABSE); pCelda && !pCelda->text().isEmpty())
                aSeries << pCelda->text();
        d->reject();
    });
    Accion("Maquinas")->trigger();
    EXPECT_EQ(aSeries, QStringList{u"S-77"_qs});
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
}

// Establecimientos: the book alone; a new establishment is listed when the
// dialog opens again.
TEST_F(JuegoEnElPrograma, EstablecimientosAnadeAlLibro)
{
    using E = CMtoEstablecimientosDlg;
    {
        CContestador contestador([](QDialog* d) {
            EXPECT_FALSE(Hijo(*d, E::IDC_REJILLA_DECL)->isEnabled());
            Hijo<QAbstractButton>(*d, E::IDC_ALTA)->click();
            Elegir(*d, E::IDC_TIPO_LOCAL, u"HOSTELERIA"_qs);
            Teclear(*d, E::IDC_NUM_LOCAL, u"12"_qs);
            Teclear(*d, E::IDC_NOMBRE, u"BAR SOL"_qs);
            Elegir(*d, E::IDC_SIGLAS, u"Calle"_qs);
            Teclear(*d, E::IDC_NOMBRE_VIA, u"PEZ"_qs);
            Teclear(*d, E::IDC_NUMERO, u"7"_qs);
            Elegir(*d, E::IDC_MUNICIPIO, u"VARDEL"_qs);
            Teclear(*d, E::IDC_CODPOSTAL, u"28001"_qs);
            Hijo<QAbstractButton>(*d, E::IDC_ACEPTAR)->click();
            Hijo<QAbstractButton>(*d, E::IDC_CERRAR)->click();
        });
        Accion("Establecimientos")->trigger();
        EXPECT_EQ(contestador.m_aVistos, QStringList{u"CMtoEstablecimientosDlg"_qs});
    }
    EXPECT_EQ(Valor(u"SELECT ifnull(CDDECLAR, '-') || '|' || CDTIPO || '|' || DENUMLOCAL FROM FUESTABLECIMIENTOS "
                    u"WHERE DENOMBRE = 'BAR SOL'"_qs),
              u"-|HO|000012"_qs);

    QString sLibro;
    CContestador contestador([&](QDialog* d) {
        sLibro = Hijo<CListaGrid>(*d, E::IDC_REJILLA_BD)->GetTextMatrix(1, 1);
        d->reject();
    });
    Accion("Establecimientos")->trigger();
    EXPECT_EQ(sLibro, u"BAR SOL"_qs);
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
}

// Pliegos and Rifas y tómbolas give back what was accepted last when they
// open again.
TEST_F(JuegoEnElPrograma, PliegosYTombolasConservanLoAceptado)
{
    using P = CPliegosDlg;
    using T = CTombolasDlg;
    {
        CContestador contestador([](QDialog* d) {
            Teclear(*d, P::IDC_NUM_PLIEGOS, u"30"_qs);
            Hijo<QAbstractButton>(*d, P::IDC_ACEPTAR)->click();
        });
        Accion("Pliegos")->trigger();
    }
    {
        CContestador contestador([](QDialog* d) {
            // Prizes above 60 euros: the general rate, with no band.
            Teclear(*d, T::IDC_IMPORTE, u"100"_qs);
            Teclear(*d, T::IDC_DIAS, u"3"_qs);
            EXPECT_TRUE(Hijo<QCheckBox>(*d, T::IDC_TIPO_GENERAL)->isChecked());
            Hijo<QAbstractButton>(*d, T::IDC_ACEPTAR)->click();
        });
        Accion("Tombolas")->trigger();
    }
    QStringList aVistos;
    CContestador contestador([&](QDialog* d) {
        if (qobject_cast<P*>(d)) {
            aVistos << Hijo<QLineEdit>(*d, P::IDC_NUM_PLIEGOS)->text();
        } else {
            aVistos << Hijo<QLineEdit>(*d, T::IDC_IMPORTE)->text() << Hijo<QLineEdit>(*d, T::IDC_DIAS)->text()
                    << QString::number(Hijo<QCheckBox>(*d, T::IDC_TIPO_GENERAL)->isChecked());
        }
        d->reject();
    });
    Accion("Pliegos")->trigger();
    Accion("Tombolas")->trigger();
    EXPECT_EQ(aVistos, (QStringList{u"30"_qs, u"100,00"_qs, u"3"_qs, u"1"_qs}));
}

// "Generar" on a full disk says so, and that the declaration stays a draft
// with its changes.
TEST_F(ComandosConFormaPrueba, LaGeneracionEnUnDiscoLlenoLoDiceUnaVez)
{
    CServicioCodigos servicio{bd.db(), kCodigoOficial};
    CTesalDoc* pDoc = NuevaCompleta();
    ASSERT_TRUE(pDoc);
    // Far more than the file has room for.
    for (int nCasilla = 1; nCasilla <= 500; ++nCasilla)
        pDoc->SetCasilla(nCasilla, 0, QString(200, QChar(u'a' + nCasilla % 26)));
    bd.db().Execute(QStringLiteral("PRAGMA max_page_count = 1"));
    Accion("Generar")->trigger();
    bd.db().Execute(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("No queda espacio en el disco del fichero de base de datos '%1'. "
                                                     "Los cambios no se han guardado. Libere espacio en ese disco y "
                                                     "vuelva a intentarlo\n\nNo se ha generado la autoliquidación de "
                                                     "la declaración %2: sigue en borrador.")
                                          .arg(QDir::toNativeSeparators(bd.ruta()), pDoc->GetCodDeclar())});
    EXPECT_EQ(PeticionesDeCodigo(servicio.servidor), 0);
    EXPECT_EQ(pDoc->GetEstado(), QStringLiteral("0"));
    EXPECT_TRUE(pDoc->EstaModificado());
}
