// Form 660 in the program: the real Pelvan plug-in, with Sorvik beside it for
// the heirs' self-assessments, over a real user database and a loopback code
// service. Every input goes through the page windows and the dialogs they
// open; the test writes only parameter rows (code lists and parameters the
// program does not ship). The printed copies are read back as the
// administration reads them: their symbols decoded on a 300 dpi raster and
// compared byte for byte with the payloads written out below.
#include "abrirdeclaraciondlg.h"
#include "ayudahost.h"
#include "lecturacodigos.h"

#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "dialogs/assets/mtobienurbdlg.h"
#include "dialogs/assets/mtocuentasbancariasdlg.h"
#include "dialogs/assets/mtosujpasreducciondlg.h"
#include "dialogs/filing/erroresdlg.h"
#include "dialogs/filing/sucesiondlg.h"
#include "dialogs/participants/intervienecomodlg.h"
#include "dialogs/participants/mtointervdlg.h"
#include "document/declaracionesguardadas.h"
#include "form660/pelvandoc.h"
#include "form660/pelvanp10view.h"
#include "form660/pelvanp1view.h"
#include "foundation/cargadormodelos.h"
#include "foundation/constantes.h"
#include "view/impresion/impresiondlg.h"
#include "view/listas/listagrid.h"
#include "view/pagina/tesalview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <utility>

inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

namespace {

using I = CMtoIntervDlg;
using R = CIntervieneComoDlg;
using U = CMtoBienUrbDlgKPW;
using C = CMtoCuentasBancariasDlg;
using P1 = CPelvanP1View;

const QString kOficial = QStringLiteral("A650000000001");

// The payloads of the generated declaration, in Windows-1252 bytes ("É" is
// 0xC9): the header (the official code and the XSD version of model A65A1,
// which has no row of its own among the versions: its key's last character
// and 1), the page's marker and the deceased's block (NIF, then the three
// parts of the name as the participants window stored it), then the page's
// body; the field separator "#", the lists between "[" and "]" with ";"
// between rows, and the payload closer "#".
#define CABECERA "A650000000001#1.1#"
#define CAUSANTE "00000001R#P\xC9REZ#GIL#JUAN#"
// A child of the deceased, heir, in Vardel: the slot's block, heir "S",
// legatee and beneficiary "N"; the domicile with the texts of its road
// type, province and municipality; no telephone; born 20/05/1990, not
// disabled ("N", "S", degree 0); kinship "HI", group II as "2", the first
// bracket of wealth ("Tramo1") by its last character.
#define HIJO(NIF, NOMBRE)                                                                                      \
    NIF "#P\xC9REZ#SANZ#" NOMBRE "#S#N#N#CL#Calle#MAYOR#3####28#VARDEL#079#VILLAMAYOR#28001##20/05/1990#N#S#0#" \
        "HI#2#1"
// Page 8's section: the 22 boxes from 8001 to 8011 in the summary's order;
// the debt sums 6001 and 6002 "0,00" without debts.
#define RESUMEN                                                                                               \
    CABECERA "8#" CAUSANTE "100.000,00#0,00##20.000,00#####120.000,00#3.600,00##0,00#3.600,00####123.600,00#"   \
             "0,00#0,00##0,00#123.600,00"

const QByteArray kPayload1 = QByteArrayLiteral(
    CABECERA "1#" CAUSANTE
    "15/03/2021#"                                  // 6 the date of death, boxes 176/177/178
    "CL#Calle#MAYOR#3####"                         // 7-13 the residence: road type and its text, street, number
    "28#VARDEL#079#VILLAMAYOR#28001#"              // 14-18 province, municipality, each with its text; postcode
    "N#S#S#N#"                                     // 19-22 will yes/no, private and public document
    "######"                                       // 23-28 notary, protocol; the document date only if public
    "01#"                                          // 29 the calculation case
    "[" HIJO("11111111H", "ANA") ";" HIJO("22222222J", "LUIS") "]#" // 30 the taxpayers' slots 1 and 2
    "####"                                         // 31-34 no representative: empty NIF, name and parts
    "############"                                 // 35-46 the representative's domicile
    " #"                                           // 47 the representative's telephone, a blank without one
    RESUMEN                                        // 48 page 8's section
    "#");                                          // closer

const QByteArray kPayload2A = QByteArrayLiteral(
    CABECERA "2#" CAUSANTE
    "[S#N#S#"                                      // private, not community, the habitual home
    "CL#MAYOR#3######28#079##VIV####"              // address (no postcode), type; no area, year, situation
    "9872023VH5797S0001WX#100,00#"                 // cadastral reference, percentage
    "N#S##N#S#N#S##"                               // not leased, not protected housing, no maximum price
    "100.000,00]"                                  // declared value
    "100.000,00##100.000,00#");                    // the totals p, g, p + g; closer

const QByteArray kPayload5 = QByteArrayLiteral(
    CABECERA "5#" CAUSANTE
    "[P##100,00#CAJA VARDEL#2100   0418   45   0200051332#20.000,00]" // the account, its number in four parts
    "20.000,00##20.000,00"                                              // its section's totals
    "#[]##"                                                             // traded securities
    "#[]##"                                                             // non-traded securities
    "#[]##"                                                             // vehicles
    "#[]##"                                                             // other goods
    "#");

#undef CABECERA
#undef CAUSANTE
#undef HIJO
#undef RESUMEN

struct stPersona
{
    const char* szNif;
    const char* szApellido1;
    const char* szApellido2;
    const char* szNombre;
    QString sRol;
    // A taxpayer's kinship and succession title, as the role dialog lists
    // them.
    const char* szParentesco = "Hijo";
    const char* szTitulo = "Heredero";
};

const stPersona kCausante{"00000001R", "PÉREZ", "GIL", "JUAN", CONST_ROL_CAUSANTE};
const stPersona kHija{"11111111H", "PÉREZ", "SANZ", "ANA", CONST_ROL_SUJETO_PASIVO};
const stPersona kHijo{"22222222J", "PÉREZ", "SANZ", "LUIS", CONST_ROL_SUJETO_PASIVO};
const stPersona kPresentador{"55555555K", "GIL", "ROS", "EVA", CONST_ROL_PRESENTADOR};

struct Pelvan660EnElPrograma : ::testing::Test
{
    Pelvan660EnElPrograma()
    {
        app.m_pDB = &bd.db();
        app.SetDirectorio(carpeta.path());
        app.m_strVersionPrograma = QStringLiteral("2.1.0");
        // Form 660's roles come with the database; the kind of urban
        // property that can be a habitual home and a municipality of Vardel
        // with its office are the administration's.
        Concepto("TBI", "URB", QStringLiteral("VIV"), QStringLiteral("VIVIENDA"));
        Concepto("MUN", "28", QStringLiteral("079"), QStringLiteral("VILLAMAYOR"));
        bd.Sql(QStringLiteral("UPDATE PACONCOD SET DEOBSERV = 'L079' WHERE CDCONCEP = 'MUN'"));
        bd.Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"),
               {QStringLiteral("Codigos_TBI_Vivienda_Habitual"), QStringLiteral("VIV;")});
        servicio.servidor.m_responder = [](const CPeticionHttp& peticion) {
            if (!peticion.m_cuerpo.contains("obtenerCodigo"))
                return RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("OK"));
            return RespuestaRpc(QStringLiteral("obtenerCodigo"), kOficial);
        };
        modelos = CCargadorModelos::CargarModelos(CCargadorModelos::RutaEnPrograma(QString()),
                                                  {QStringLiteral("libPelvan.so"), QStringLiteral("libSorvik.so")});
        ventana = VentanaConModelos(modelos);
    }
    ~Pelvan660EnElPrograma() override { ventana.reset(); }

    void Concepto(const char* szConcepto, const char* szFiltro, const QString& sCodigo, const QString& sValor)
    {
        bd.Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR"},
                {QLatin1String(szConcepto), QLatin1String(szFiltro), sCodigo, sValor});
    }

    CPelvanDoc* Doc() const { return dynamic_cast<CPelvanDoc*>(ventana->DocumentoActivo()); }
    // The page of that type, shown as the user goes to it.
    CTesalView* Mostrar(const QString& sTipo)
    {
        EXPECT_TRUE(Doc()->IrPagina(Doc()->PosPag(sTipo))) << sTipo.toStdString();
        QApplication::processEvents();
        return dynamic_cast<CTesalView*>(Doc()->GetVistaActual());
    }
    // The texts the page shows for those boxes.
    static QStringList Mostrado(const CTesalView* pVista, const QList<int>& casillas)
    {
        QStringList textos;
        for (int nCasilla : casillas) {
            QString sTexto = QStringLiteral("<sin casilla>");
            for (const stControlPagina& c : pVista->Declaracion())
                if (c.nCasilla == nCasilla)
                    sTexto = pVista->Control<QLineEdit>(c.nId)->text();
            textos << sTexto;
        }
        return textos;
    }
    static QStringList Textos(const CTesalView* pVista, const QList<int>& ids)
    {
        QStringList textos;
        for (int nId : ids)
            textos << pVista->Control<QLineEdit>(nId)->text();
        return textos;
    }
    QStringList Mensajes() const
    {
        QStringList textos;
        for (const auto& m : app.m_mensajes)
            textos << m.texto;
        return textos;
    }
    int Filas(const char* szTabla, const QString& sCodigo)
    {
        return bd.Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE CDDECLAR = ?").arg(QLatin1String(szTabla)),
                        {sCodigo})
            .toInt();
    }

    // ---- What the user enters --------------------------------------------------------------

    // In the participants window: a person living in Vardel, with the role.
    static void Alta(QDialog& d, const stPersona& p)
    {
        Hijo<QAbstractButton>(d, I::IDC_ALTA)->click();
        Teclear(d, I::IDC_NIF, QString::fromLatin1(p.szNif));
        Teclear(d, I::IDC_APELLIDO1, QString::fromUtf8(p.szApellido1));
        Teclear(d, I::IDC_APELLIDO2, QString::fromUtf8(p.szApellido2));
        Teclear(d, I::IDC_NOMBRE, QString::fromUtf8(p.szNombre));
        Elegir(d, I::IDC_SIGLAS, QStringLiteral("Calle"));
        Teclear(d, I::IDC_NOMBRE_VIA, QStringLiteral("MAYOR"));
        Teclear(d, I::IDC_NUMERO, QStringLiteral("3"));
        Elegir(d, I::IDC_PROVINCIA, QStringLiteral("VARDEL"));
        Elegir(d, I::IDC_MUNICIPIO, QStringLiteral("VILLAMAYOR"));
        Teclear(d, I::IDC_CODPOSTAL, QStringLiteral("28001"));
        // The window keeps one role dialog for all its people: it is
        // answered here each time it shows.
        QTimer reloj;
        QObject::connect(&reloj, &QTimer::timeout, &reloj, [&p, &reloj] {
            if (auto* pRoles = qobject_cast<R*>(QApplication::activeModalWidget()); pRoles && pRoles->isVisible()) {
                reloj.stop();
                Roles(*pRoles, p);
            }
        });
        reloj.start(5);
        Hijo<QAbstractButton>(d, I::IDC_PARTICIP)->click();
        Hijo<QAbstractButton>(d, I::IDC_ACEPTAR)->click();
    }
    // In the role dialog: the person's role; a taxpayer is a child born in
    // 1990, of the person's title, in the first bracket of wealth.
    static void Roles(QDialog& d, const stPersona& p)
    {
        for (int nId : {R::IDC_ROL_1, R::IDC_ROL_2, R::IDC_ROL_3, R::IDC_ROL_4})
            if (auto* pRol = Hijo<QAbstractButton>(d, nId); pRol->text() == p.sRol)
                pRol->click();
        if (p.sRol == CONST_ROL_SUJETO_PASIVO) {
            Elegir(d, R::IDC_PARENTESCO, QString::fromUtf8(p.szParentesco));
            Hijo<QDateTimeEdit>(d, R::IDC_FECHA_NACIMIENTO)->setDate(QDate(1990, 5, 20));
            Elegir(d, R::IDC_TITULO_SUCESORIO, QString::fromUtf8(p.szTitulo));
            Elegir(d, R::IDC_PATRIMONIO, QStringLiteral("De 0 a 402.678,11 euros"));
        }
        Hijo<QAbstractButton>(d, R::IDC_ACEPTAR)->click();
    }

    // Page 1: those people, by default the deceased, the two children and
    // the presenter; no will unless IDC_TESTAMENTO_SI is given, a private
    // document.
    void Identificacion(int nTestamento = P1::IDC_TESTAMENTO_NO,
                        const QList<const stPersona*>& personas = {&kCausante, &kHija, &kHijo, &kPresentador})
    {
        Personas(personas);
        auto* p1 = dynamic_cast<P1*>(Doc()->GetVistaActual());
        ASSERT_TRUE(p1);
        QTest::mouseClick(p1->Control<QAbstractButton>(nTestamento), Qt::LeftButton);
        QTest::mouseClick(p1->Control<QAbstractButton>(P1::IDC_PRIVADO), Qt::LeftButton);
    }
    // Page 1: the accrual date typed into the calendar; those people in the
    // participants window, in that order.
    void Personas(const QList<const stPersona*>& personas)
    {
        auto* p1 = dynamic_cast<P1*>(Doc()->GetVistaActual());
        ASSERT_TRUE(p1);
        auto* pCalendario = p1->Control<QDateTimeEdit>(P1::IDC_FECHA_DEVENGO);
        pCalendario->setFocus();
        pCalendario->setDate(QDate(2021, 3, 15));
        p1->Control(P1::IDC_INTERV_SUJETO)->setFocus();
        QApplication::processEvents();
        CContestador contestador([&personas](QDialog* d) {
            // The role dialog is answered by the person's entry.
            if (!qobject_cast<I*>(d))
                return;
            for (const stPersona* p : personas)
                Alta(*d, *p);
            Hijo<QAbstractButton>(*d, I::IDC_CERRAR)->click();
        });
        QTest::mouseClick(p1->Control<QAbstractButton>(P1::IDC_INTERV_SUJETO), Qt::LeftButton);
        EXPECT_EQ(contestador.m_aVistos, QStringList({"CMtoIntervDlg", "CIntervieneComoDlg"}));
    }

    // Page 2A: the habitual home, private, in Vardel; its reduction's
    // window, which opens once the home is written, left as it comes.
    void Vivienda()
    {
        CTesalView* p2A = Mostrar(QStringLiteral("2A"));
        CContestador contestador([](QDialog* d) {
            if (!qobject_cast<U*>(d))
                return Hijo<QAbstractButton>(*d, CMtoSujPasReduccionDlg::IDC_BTN_CONTINUAR_RED)->click();
            Hijo<QAbstractButton>(*d, IDC_BTN_ALTA)->click();
            Elegir(*d, U::IDC_PROVINCIA, QStringLiteral("VARDEL"));
            Elegir(*d, U::IDC_MUNICIPIO, QStringLiteral("VILLAMAYOR"));
            Elegir(*d, U::IDC_TIPOBIEN, QStringLiteral("VIVIENDA"));
            Elegir(*d, U::IDC_TIPOVIA, QStringLiteral("Calle"));
            Teclear(*d, U::IDC_NOMBREVIA, QStringLiteral("MAYOR"));
            Teclear(*d, U::IDC_NUMERO, QStringLiteral("3"));
            Elegir(*d, U::IDC_ARRENDAMIENTO, QStringLiteral("No"));
            Elegir(*d, U::IDC_VPO, QStringLiteral("No"));
            Teclear(*d, U::IDC_PORCENTAJE, QStringLiteral("100"));
            Teclear(*d, U::IDC_VALDEC, QStringLiteral("100000"));
            Elegir(*d, U::IDC_CARACTER, QStringLiteral("Privativo"));
            Teclear(*d, U::IDC_REFCAT, QStringLiteral("9872023VH5797S0001WX"));
            Hijo<QCheckBox>(*d, U::IDC_VIVIENDA_HABITUAL)->click();
            Hijo<QAbstractButton>(*d, IDC_BTN_OK_LISTA)->click();
            Hijo<QAbstractButton>(*d, IDC_BTN_CONTINUAR)->click();
        });
        QTest::mouseClick(p2A->Control<QAbstractButton>(9614), Qt::LeftButton);
        EXPECT_EQ(contestador.m_aVistos, QStringList({"CMtoBienUrbDlgKPW", "CMtoSujPasReduccionDlg"}));
    }

    // Page 5: a private bank account.
    void Cuenta()
    {
        CTesalView* p5 = Mostrar(QStringLiteral("5"));
        CContestador contestador([](QDialog* d) {
            Hijo<QAbstractButton>(*d, IDC_BTN_ALTA)->click();
            Elegir(*d, C::IDC_CARACTER, QStringLiteral("Privativo"));
            Teclear(*d, C::IDC_PORCTIT, QStringLiteral("100"));
            Teclear(*d, C::IDC_ENTIDAD, QStringLiteral("CAJA VARDEL"));
            Teclear(*d, C::IDC_CUENTA1, QStringLiteral("2100"));
            Teclear(*d, C::IDC_CUENTA2, QStringLiteral("0418"));
            Teclear(*d, C::IDC_CUENTA3, QStringLiteral("45"));
            Teclear(*d, C::IDC_CUENTA4, QStringLiteral("0200051332"));
            Teclear(*d, C::IDC_VALDEC, QStringLiteral("20000"));
            Hijo<QAbstractButton>(*d, IDC_BTN_ACEPTAR)->click();
            Hijo<QAbstractButton>(*d, IDC_BTN_CONTINUAR)->click();
        });
        QTest::mouseClick(p5->Control<QAbstractButton>(9597), Qt::LeftButton);
        EXPECT_EQ(contestador.m_aVistos, QStringList{"CMtoCuentasBancariasDlg"});
    }

    // Page 10: the participation, by default "Causante viudo con hijos"; with
    // a will, "Otros casos" is kOtrosCasosTestada, without one
    // kOtrosCasosIntestada.
    static constexpr int kViudoConHijos = 1532;
    static constexpr int kOtrosCasosIntestada = 1543;
    static constexpr int kConyugeEHijos = 1533;
    static constexpr int kOtrosCasosTestada = 1549;
    CTesalView* Participacion(int nCaso = kViudoConHijos)
    {
        CTesalView* p10 = Mostrar(QStringLiteral("10"));
        CContestador contestador([nCaso](QDialog* d) {
            Hijo<QAbstractButton>(*d, nCaso)->click();
            Hijo<QAbstractButton>(*d, CSucesionDlg::IDC_ACEPTAR)->click();
        });
        QTest::mouseClick(p10->Control<QAbstractButton>(CPelvanP10View::IDC_PARTICIPACION), Qt::LeftButton);
        EXPECT_EQ(contestador.m_aVistos.size(), 1);
        return p10;
    }

    // Page 10: "Otros casos", by default a will's, and those percentages
    // typed into those slots; another page shown and page 10 again. The
    // page, null when a slot would not take its percentage.
    CTesalView* TeclearReparto(const QList<std::pair<int, const char*>>& reparto, int nOtrosCasos = kOtrosCasosTestada)
    {
        CTesalView* p10 = Participacion(nOtrosCasos);
        // Back in the window from the succession dialog.
        QApplication::setActiveWindow(ventana.get());
        for (const auto& [nSlot, szPorcentaje] : reparto) {
            auto* pPorcentaje = p10->Control<QLineEdit>(CPelvanP10View::IdPorcentaje(nSlot));
            pPorcentaje->setFocus();
            if (!pPorcentaje->isEnabled() || !QTest::qWaitFor([pPorcentaje] { return pPorcentaje->hasFocus(); })) {
                ADD_FAILURE() << "slot " << nSlot;
                return nullptr;
            }
            QTest::keyClicks(pPorcentaje, QString::fromLatin1(szPorcentaje));
        }
        Mostrar(QStringLiteral("8"));
        return Mostrar(QStringLiteral("10"));
    }

    // ---- Closing and opening again --------------------------------------------------------

    // The active declaration's window closed, as the user closes it.
    void Cerrar()
    {
        QPointer<QWidget> marco = ventana->VentanaActiva();
        ASSERT_TRUE(marco);
        qobject_cast<QMdiSubWindow*>(marco->parentWidget())->close();
        ASSERT_TRUE(QTest::qWaitFor([&marco] { return marco.isNull(); }));
    }
    // "Abrir...", the declaration chosen in its list.
    void Abrir(const QString& sCodigo)
    {
        CContestador abrir([&sCodigo](QDialog* d) {
            auto* pAbrir = qobject_cast<CAbrirDeclaracionDlg*>(d);
            ASSERT_TRUE(pAbrir);
            for (int r = 1; r < pAbrir->Lista().GetRows(); ++r)
                if (pAbrir->Lista().GetTextMatrix(r, CAbrirDeclaracionDlg::COL_CODIGO) == sCodigo)
                    pAbrir->Lista().SetRow(r);
            pAbrir->accept();
        });
        ventana->Accion(QStringLiteral("Abrir"))->trigger();
        ASSERT_TRUE(Doc());
        ASSERT_EQ(Doc()->GetCodDeclar(), sCodigo);
    }
    // The first column of each row of the query, in order.
    QStringList Columna(const QString& sConsulta, const QVariantList& valores)
    {
        QStringList filas;
        QSqlQuery q = bd.db().Consultar(sConsulta, valores);
        while (q.next())
            filas << q.value(0).toString();
        return filas;
    }
    // The declaration's boxes of annexes 1 and 10 as stored, each as
    // "box/occurrence=value", and its succession record.
    QStringList Guardado(const QString& sCodigo)
    {
        return Columna(QStringLiteral("SELECT CDCASILLA || '/' || CDCASREC || '=' || IFNULL(DEVALOR, '') "
                                      "FROM FUDETADE D "
                                      "WHERE CDDECLAR = ? AND CDCASILLA IN (SELECT CDCASILLA FROM PADEMOTIPA "
                                      "WHERE CDMODELO = D.CDMODELO AND DETIPOPAG IN ('1', '10')) "
                                      "UNION ALL SELECT 'FUCARSUC ' || SWSUCTES || ' ' || CDTIPSUC FROM FUCARSUC "
                                      "WHERE CDDECLAR = ? ORDER BY 1"),
                       {sCodigo, sCodigo});
    }
    // Those heirs in the declaration's order: "NIF code order" of their
    // taxpayer rows, then their NIFs as the annex-1 slots hold them.
    QStringList PuestosGuardados(const QString& sCodigo, const QStringList& aNifs)
    {
        QStringList puestos;
        const auto anadir = [&](const QStringList& aFilas) {
            for (const QString& sFila : aFilas)
                if (aNifs.contains(sFila.section(u' ', 0, 0)))
                    puestos << sFila;
        };
        anadir(Columna(QStringLiteral("SELECT DENIF || ' ' || CDINTERVIN || ' ' || IFNULL(NUMORDEN, '') FROM "
                                      "PAINTERVIN WHERE CDDECLAR = ? AND CDROL = ? ORDER BY NUMORDEN, CDINTERVIN"),
                       {sCodigo, CONST_ROL_SUJETO_PASIVO}));
        anadir(Columna(QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CAST(CDCASILLA AS "
                                      "INTEGER) IN (87, 77, 65, 53) ORDER BY CDCASREC, CAST(CDCASILLA AS INTEGER) "
                                      "DESC"),
                       {sCodigo}));
        return puestos;
    }
    // The stored annex-10 columns of those heirs below their NIF and name,
    // "NIF: place below the NIF=value" with values as the engine quotes
    // them, found by the NIF wherever the heir's slot is.
    QStringList ColumnasGuardadas(const QString& sCodigo, const QStringList& aNifs)
    {
        QMap<std::pair<QString, int>, QMap<int, QString>> aSlots;
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT CDCASREC, CAST(CDCASILLA AS INTEGER), DEVALOR, "
                                                       "quote(DEVALOR) FROM FUDETADE WHERE CDDECLAR = ? AND "
                                                       "CAST(CDCASILLA AS INTEGER) BETWEEN 1901 AND 1950"),
                                        {sCodigo});
        while (q.next()) {
            const int nDesde1950 = 1950 - q.value(1).toInt();
            QMap<int, QString>& slot = aSlots[{q.value(0).toString(), nDesde1950 / 10}];
            slot[nDesde1950 % 10] = nDesde1950 % 10 == 0 ? q.value(2).toString() : q.value(3).toString();
        }
        QStringList columnas;
        for (const QMap<int, QString>& slot : std::as_const(aSlots)) {
            if (!aNifs.contains(slot.value(0)))
                continue;
            QStringList valores;
            for (auto it = slot.constBegin(); it != slot.constEnd(); ++it)
                if (it.key() > 1)
                    valores << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
            columnas << slot.value(0) + QStringLiteral(": ") + valores.join(u' ');
        }
        columnas.sort();
        return columnas;
    }
    // Box 188 of every page and the succession record as stored, values as
    // the engine quotes them.
    QStringList SucesionGuardada(const QString& sCodigo)
    {
        return Columna(QStringLiteral("SELECT 'casilla 188/' || CDCASREC || '=' || quote(DEVALOR) FROM FUDETADE "
                                      "WHERE CDDECLAR = ? AND CAST(CDCASILLA AS INTEGER) = 188 UNION ALL "
                                      "SELECT 'FUCARSUC ' || quote(SWSUCTES) || ' ' || quote(CDTIPSUC) FROM FUCARSUC "
                                      "WHERE CDDECLAR = ? ORDER BY 1"),
                       {sCodigo, sCodigo});
    }
    // The stored boxes that no page of their occurrence takes when the
    // declaration is opened: the model gives them no page type of it.
    QStringList SinPagina(const QString& sCodigo)
    {
        return Columna(QStringLiteral("SELECT CDCASILLA || '/' || CDCASREC FROM FUDETADE D WHERE CDDECLAR = ? "
                                      "AND NOT EXISTS (SELECT 1 FROM FUESTRUDE E JOIN PADEMOTIPA T "
                                      "ON T.DETIPOPAG = E.DETIPOPAG WHERE E.CDDECLAR = D.CDDECLAR "
                                      "AND E.CDCASREC = D.CDCASREC AND T.CDMODELO = D.CDMODELO "
                                      "AND T.CDCASILLA = D.CDCASILLA) ORDER BY 1"),
                       {sCodigo});
    }
    // The codes of what the active declaration's validation finds.
    QStringList Hallazgos() const
    {
        QList<CTesalDoc::stError> aErrores;
        Doc()->Validar(aErrores);
        QStringList codigos;
        for (const CTesalDoc::stError& e : aErrores)
            codigos << e.sCodigo;
        return codigos;
    }

    // ---- Printing ---------------------------------------------------------------------------

    // A sheet as it reads back: its page (by the text it begins with), its
    // text and its PDF417 symbol's bytes (empty when it has none).
    struct stHoja
    {
        QString sTexto;
        bool bSimbolo;
        QByteArray bytes;
    };
    // "Imprimir a PDF" of the active declaration: the annex copies, or the
    // draft of a declaration not yet generated; each dialog on the way
    // accepted, their classes in `aVistos`.
    QList<stHoja> ImprimirAPdf(const QString& sNombre, QStringList& aVistos)
    {
        const QString sPdf = carpeta.filePath(sNombre);
        CContestador contestador([](QDialog* d) {
            if (qobject_cast<CImpresionDlg*>(d))
                for (QCheckBox* pCasilla : d->findChildren<QCheckBox*>())
                    if (pCasilla->isEnabled())
                        pCasilla->setChecked(pCasilla->objectName()
                                             == QString::number(CImpresionDlg::IDC_EJ_ANEXOS));
            d->accept();
        });
        EXPECT_TRUE(ventana->ImprimirAPdf(sPdf));
        aVistos = contestador.m_aVistos;
        QString sError;
        const QStringList aTextos = TextoHojasPdf(sPdf, &sError);
        const QList<QImage> aImagenes = RasterizarPdf(sPdf, 300, &sError);
        EXPECT_TRUE(sError.isEmpty()) << qPrintable(sError);
        EXPECT_EQ(aTextos.size(), aImagenes.size());
        QList<stHoja> hojas;
        for (int k = 0; k < aImagenes.size(); ++k) {
            const Lectura l = Leer(aImagenes[k], ZXing::BarcodeFormat::PDF417);
            hojas << stHoja{aTextos.value(k).simplified(), l.valida, l.bytes};
        }
        return hojas;
    }

    // The sheets of the two annex copies of the generated declaration, each
    // copy pages 1, 2A, 5 and 8 and the private document's pages that hold
    // something (P3 holds nothing): the symbol of pages 1, 2A and 5 reads as
    // its payload, the others have none.
    static void ComprobarAnexos(const QList<stHoja>& hojas)
    {
        const struct
        {
            const char* szComienzo; // a text the sheet of that page carries
            QByteArray payload;
        } paginas[] = {
            {"29 N.I.F. 28 Apellidos y Nombre", kPayload1},
            {"A.- BIENES INMUEBLES", kPayload2A},
            {"D.- CUENTAS BANCARIAS", kPayload5},
            {"OBTENCIÓN DEL VALOR REAL", {}},
            {"DOCUMENTO PRIVADO DE MANIFESTACIÓN DE HERENCIA", {}},
            {"Los bienes y derechos inmuebles pertenecientes al causante son", {}},
            {"Seguros de vida:", {}},
        };
        constexpr int kPaginas = int(std::size(paginas));
        ASSERT_EQ(hojas.size(), 2 * kPaginas);
        for (int k = 0; k < hojas.size(); ++k) {
            SCOPED_TRACE(k);
            const auto& pagina = paginas[k % kPaginas];
            EXPECT_TRUE(hojas[k].sTexto.contains(QString::fromUtf8(pagina.szComienzo)))
                << qPrintable(hojas[k].sTexto.left(200));
            EXPECT_EQ(hojas[k].bSimbolo, !pagina.payload.isEmpty());
            EXPECT_EQ(hojas[k].bytes, pagina.payload);
        }
    }

    QTemporaryDir carpeta;
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    CServicioCodigos servicio{bd.db(), kOficial};
    QList<stModeloCargado> modelos;
    std::unique_ptr<CVentanaPrincipal> ventana;
};

} // namespace

TEST_F(Pelvan660EnElPrograma, DeLasPaginasALosSimbolosDeSusEjemplares)
{
    ASSERT_EQ(modelos.size(), 2);
    ASSERT_EQ(modelos.first().Clave(), QStringLiteral("A65A1"));
    ventana->AccionNuevo(0)->trigger();
    ASSERT_TRUE(Doc());
    const QString sTemporal = Doc()->GetCodDeclar();

    // 1. The people and the will; the heirs, children without a will, make
    // the first case of the calculation.
    Identificacion();
    EXPECT_EQ(Doc()->m_sTipoSucesion, QStringLiteral("001"));
    EXPECT_EQ(Doc()->GetCasilla(188, 0), QStringLiteral("01"));
    EXPECT_EQ(Mostrado(dynamic_cast<CTesalView*>(Doc()->GetVistaActual()), {29, 28, 87, 88, 77, 76}),
              QStringList({"00000001R", "PÉREZ GIL JUAN", "11111111H", "PÉREZ SANZ ANA", "22222222J",
                           "PÉREZ SANZ LUIS"}));
    EXPECT_EQ(Doc()->GetCasilla(180, 0) + u'|' + Doc()->GetCasilla(181, 0), QStringLiteral("55555555K|GIL ROS EVA"));

    // 2. The home and the account.
    Vivienda();
    Cuenta();

    // 3. The estate's totals; no spouse, so no cadastral value of the home.
    CTesalView* p8 = Mostrar(QStringLiteral("8"));
    EXPECT_EQ(Mostrado(p8, {8001, 8002, 8003, 8004, 8006, 8007, 8009, 8010, 8011}),
              QStringList({"100.000,00", "0,00", "120.000,00", "3.600,00", "0,00", "3.600,00", "123.600,00", "0,00",
                           "123.600,00"}));
    EXPECT_FALSE(p8->Control(9813)->isEnabled());

    // 4. Each child half of the net estate.
    CTesalView* p10 = Participacion();
    EXPECT_EQ(Mostrado(p10, {9101, 9102, 1947, 1937, 1942, 1932}),
              QStringList({"123.600,00", "123.600,00", "61.800,00", "61.800,00", "61.800,00", "61.800,00"}));

    // 5. Nothing to mend.
    QList<CTesalDoc::stError> aErrores;
    Doc()->Validar(aErrores);
    EXPECT_FALSE(CTesalDoc::HayErroresGravesEnLista(aErrores));
    for (const CTesalDoc::stError& e : aErrores)
        ADD_FAILURE() << qPrintable(e.sCodigo) << "@" << e.nCasilla << " " << qPrintable(e.sTexto);
    {
        CContestador contestador;
        ventana->Accion(QStringLiteral("Validar"))->trigger();
        EXPECT_FALSE(ventana->ListaErrores()->isVisible());
    }

    // A draft prints no code and no symbol on any page.
    QStringList aVistos;
    const QList<stHoja> borrador = ImprimirAPdf(QStringLiteral("borrador.pdf"), aVistos);
    EXPECT_EQ(aVistos.value(0), QStringLiteral("CAvisoGenerarDlg"));
    ASSERT_FALSE(borrador.isEmpty());
    for (const stHoja& hoja : borrador) {
        EXPECT_FALSE(hoja.bSimbolo) << qPrintable(hoja.sTexto.left(80));
        EXPECT_FALSE(hoja.sTexto.contains(sTemporal)) << qPrintable(hoja.sTexto.left(80));
    }

    // 6. Generated with the private document.
    app.m_mensajes.clear();
    app.Responder({IDYES});
    {
        CContestador contestador;
        ventana->Accion(QStringLiteral("Generar"))->trigger();
        EXPECT_EQ(contestador.m_aVistos, QStringList{"CClaseLiquidacionDlg"});
    }
    // Then each heir's form 650.
    ASSERT_EQ(Mensajes().size(), 2);
    EXPECT_EQ(Mensajes().first(), QStringLiteral("¿Desea generar documento privado de manifestación de herencia?"));
    EXPECT_TRUE(Mensajes().last().startsWith(
        QStringLiteral("Autoliquidaciones del modelo 650 creadas en borrador con la declaración A650000000001, "
                       "listas para generarlas:")));
    ASSERT_EQ(Doc()->GetCodDeclar(), kOficial);
    EXPECT_EQ(Doc()->GetEstado(), QStringLiteral("1"));
    EXPECT_FALSE(Doc()->EsModoEdicion());
    EXPECT_EQ(Filas("FUDECLAR", sTemporal), 0);
    for (const QString& sTabla : CTesalDoc::TablasCodDecl())
        EXPECT_EQ(Filas(qPrintable(sTabla), sTemporal), 0) << qPrintable(sTabla);
    for (const char* szTabla :
         {"FUDECLAR", "FUESTRUDE", "FUDETADE", "PAINTERVIN", "FUBIEURB", "FUBIECB", "FUCARSUC"})
        EXPECT_GT(Filas(szTabla, kOficial), 0) << szTabla;
    for (const char* szTipo : {"P1", "P2", "P3", "P4"})
        EXPECT_GE(Doc()->PosPag(QString::fromLatin1(szTipo)), 0) << szTipo;
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT CDESTADO FROM FUDECLAR WHERE CDDECLAR = ?"), {kOficial}),
              QStringLiteral("1"));
    // Every box the form stored comes back when it is opened.
    EXPECT_EQ(SinPagina(kOficial), QStringList());
    CTesalView* pP1 = Mostrar(QStringLiteral("P1"));
    EXPECT_EQ(Textos(pP1, {10018, 9998, 10170, 9999, 9994, 9997}),
              QStringList({"11111111H", "PÉREZ SANZ ANA", "22222222J", "PÉREZ SANZ LUIS", "PÉREZ GIL JUAN",
                           "VILLAMAYOR"}));
    CTesalView* pP2 = Mostrar(QStringLiteral("P2"));
    EXPECT_EQ(Textos(pP2, {10171, 10195, 10248, 9475}),
              QStringList({"VIV CL MAYOR 3 VILLAMAYOR", "100.000,00", "CAJA VARDEL 2100   0418   45   0200051332",
                           "20.000,00"}));
    // One form 650 for each heir, stored with the heir as its taxpayer and
    // the heir's share.
    QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT D.CDDECLAR, I.DENIF FROM FUDECLAR D JOIN PAINTERVIN I ON "
                                                   "I.CDDECLAR = D.CDDECLAR WHERE D.CDMODELO = '650A1' AND I.CDROL = ? "
                                                   "ORDER BY I.DENIF"),
                                    {CONST_ROL_SUJETO_PASIVO});
    QStringList herederos;
    while (q.next()) {
        const QString sCodigo = q.value(0).toString();
        const auto casilla = [&](int n) {
            return bd.Valor(QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND "
                                           "CAST(CDCASILLA AS INTEGER) = ?"),
                            {sCodigo, n});
        };
        herederos << QStringList{q.value(1).toString(), casilla(1), casilla(35), casilla(105), casilla(95)}.join(u'|');
    }
    EXPECT_EQ(herederos, QStringList({"11111111H|11111111H|61.800,00|123.600,00|" + kOficial,
                                      "22222222J|22222222J|61.800,00|123.600,00|" + kOficial}));

    // 7. The annex copies.
    const QList<stHoja> generada = ImprimirAPdf(QStringLiteral("generada.pdf"), aVistos);
    EXPECT_EQ(aVistos, QStringList({"CImpresionDlg", "CAvisoImpresionDlg"}));
    ComprobarAnexos(generada);

    // 8. Closed, opened again from "Abrir..." and printed again: annex 10
    // builds the symbol it was generated with and shows the shares.
    const int n10 = Doc()->PosPag(QStringLiteral("10"));
    const QString sSimbolo10 = Doc()->GenerarCodigoPDF417(n10);
    const QStringList guardado = Guardado(kOficial);
    Cerrar();
    {
        CContestador abrir([](QDialog* d) {
            using D = CAbrirDeclaracionDlg;
            auto* pAbrir = qobject_cast<D*>(d);
            ASSERT_TRUE(pAbrir);
            const CListaGrid& lista = pAbrir->Lista();
            // Each heir's form 650 tells itself apart by its taxpayer, and
            // names the succession declaration it was made from.
            QStringList aHerederos;
            for (int r = 1; r < lista.GetRows(); ++r)
                if (lista.GetTextMatrix(r, D::COL_MODELO) == u"650A1")
                    aHerederos << QStringList{lista.GetTextMatrix(r, D::COL_NIF), lista.GetTextMatrix(r, D::COL_NOMBRE),
                                              lista.GetTextMatrix(r, D::COL_ORIGEN)}
                                      .join(u'|');
            aHerederos.sort();
            EXPECT_EQ(aHerederos, QStringList({"11111111H|PÉREZ SANZ ANA|" + kOficial,
                                               "22222222J|PÉREZ SANZ LUIS|" + kOficial}));
            for (int r = 1; r < lista.GetRows(); ++r)
                if (lista.GetTextMatrix(r, D::COL_CODIGO) == kOficial)
                    pAbrir->Lista().SetRow(r);
            pAbrir->accept();
        });
        ventana->Accion(QStringLiteral("Abrir"))->trigger();
    }
    ASSERT_TRUE(Doc());
    EXPECT_EQ(Doc()->GetCodDeclar(), kOficial);
    EXPECT_FALSE(Doc()->EsModoEdicion());
    EXPECT_EQ(Doc()->GenerarCodigoPDF417(n10), sSimbolo10);
    EXPECT_EQ(Mostrado(Mostrar(QStringLiteral("10")), {1948, 1938, 1947, 1937}),
              QStringList({"50,00", "50,00", "61.800,00", "61.800,00"}));
    const QList<stHoja> reabierta = ImprimirAPdf(QStringLiteral("reabierta.pdf"), aVistos);
    ComprobarAnexos(reabierta);
    EXPECT_EQ(Guardado(kOficial), guardado);
}

// Shares typed by hand (a will, "Otros casos"), saved, closed and opened
// again from "Abrir...": page 10 shows them, validation finds what it found
// before, and saving again stores annexes 1 and 10 and the succession
// record as they were.
TEST_F(Pelvan660EnElPrograma, UnRepartoTecleadoVuelveAlAbrirDeNuevo)
{
    ventana->AccionNuevo(0)->trigger();
    ASSERT_TRUE(Doc());
    const QString sCodigo = Doc()->GetCodDeclar();
    Identificacion(P1::IDC_TESTAMENTO_SI);
    Vivienda();
    Cuenta();
    CTesalView* p10 = TeclearReparto({{1, "60"}, {2, "40"}});
    ASSERT_TRUE(p10);
    ASSERT_TRUE(Doc()->m_bSucesionTestada);
    ASSERT_EQ(Doc()->m_sTipoSucesion, QStringLiteral("006"));
    const QStringList tecleado({"60,00", "40,00", "74.160,00", "49.440,00"});
    ASSERT_EQ(Mostrado(p10, {1948, 1938, 1947, 1937}), tecleado);
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    const QStringList guardado = Guardado(sCodigo);
    // With a will (the engine's true) and "Otros casos".
    ASSERT_TRUE(guardado.contains(QStringLiteral("FUCARSUC -1 006")));
    EXPECT_EQ(SinPagina(sCodigo), QStringList());
    const QStringList hallazgos = Hallazgos();
    for (const char* sCodigoError : {"660A100007", "660A100009"})
        EXPECT_FALSE(hallazgos.contains(QLatin1String(sCodigoError))) << sCodigoError;

    app.m_mensajes.clear();
    Cerrar();
    // Nothing was left to save.
    EXPECT_EQ(Mensajes(), QStringList());
    Abrir(sCodigo);
    EXPECT_TRUE(Doc()->EsModoEdicion());
    EXPECT_EQ(Mostrado(Mostrar(QStringLiteral("10")), {1948, 1938, 1947, 1937}), tecleado);
    EXPECT_EQ(Hallazgos(), hallazgos);
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    EXPECT_EQ(Guardado(sCodigo), guardado);
}

// A succession whose shares are typed by hand: with a will or without one,
// and the "Otros casos" of its group in the succession dialog.
struct stSucesionTecleada
{
    const char* szCaso;
    int nTestamento;
    int nOtrosCasos;
    const char* szRegistro; // FUCARSUC as stored
};
void PrintTo(const stSucesionTecleada& sucesion, std::ostream* os)
{
    *os << sucesion.szCaso;
}
const stSucesionTecleada kSucesionesTecleadas[] = {
    {"ConTestamento", P1::IDC_TESTAMENTO_SI, Pelvan660EnElPrograma::kOtrosCasosTestada, "FUCARSUC -1 '006'"},
    {"SinTestamento", P1::IDC_TESTAMENTO_NO, Pelvan660EnElPrograma::kOtrosCasosIntestada, "FUCARSUC 0 '013'"},
};

// What the user does in the participants window opened again from page 1,
// and whether it changes who inherits.
struct stCambioPartes
{
    const char* szCaso;
    void (*cambio)(QDialog&);
    bool bOtrosHerederos;
};
void PrintTo(const stCambioPartes& cambio, std::ostream* os)
{
    *os << cambio.szCaso;
}

// A niece who takes a legacy, and a nephew heir: beside a child, no
// kinship that decides a succession without a will by itself.
const stPersona kLegataria{"44444444A", "PÉREZ", "LUNA", "ROSA", CONST_ROL_SUJETO_PASIVO, "Sobrina", "Legatario"};
const stPersona kSobrino{"22222222J", "PÉREZ", "SANZ", "LUIS", CONST_ROL_SUJETO_PASIVO, "Sobrino"};

// The row of the declaration's list with that name, picked.
void ElegirEnDeclaracion(QDialog& d, const QString& sNombre)
{
    auto* pLista = Hijo<CListaGrid>(d, I::IDC_REJILLA_DECL);
    for (int r = 1; r < pLista->GetRows(); ++r)
        if (pLista->GetTextMatrix(r, 1) == sNombre)
            return pLista->SetRow(r);
    ADD_FAILURE() << qPrintable(sNombre);
}

const stCambioPartes kCambiosPartes[] = {
    {"UnPresentador", [](QDialog& d) { Pelvan660EnElPrograma::Alta(d, kPresentador); }, false},
    {"UnRepresentante",
     [](QDialog& d) {
         Pelvan660EnElPrograma::Alta(d, {"66666666Q", "LUNA", "MAS", "PEDRO", CONST_ROL_REPRESENTANTE});
     },
     false},
    {"ElDomicilioDeUnHeredero",
     [](QDialog& d) {
         ElegirEnDeclaracion(d, QStringLiteral("PÉREZ SANZ ANA"));
         Hijo<QAbstractButton>(d, I::IDC_MODIFICAR)->click();
         Teclear(d, I::IDC_NUMERO, QStringLiteral("5"));
         Hijo<QAbstractButton>(d, I::IDC_ACEPTAR)->click();
     },
     false},
    {"FueraLaLegataria",
     [](QDialog& d) {
         ElegirEnDeclaracion(d, QStringLiteral("PÉREZ LUNA ROSA"));
         Hijo<QAbstractButton>(d, I::IDC_RETIRAR)->click();
     },
     false},
    {"OtroHeredero",
     [](QDialog& d) {
         Pelvan660EnElPrograma::Alta(d, {"33333333P", "PÉREZ", "SANZ", "EVA", CONST_ROL_SUJETO_PASIVO});
     },
     true},
};

struct RepartoTecleadoYPartes : Pelvan660EnElPrograma,
                                ::testing::WithParamInterface<std::tuple<stSucesionTecleada, stCambioPartes>>
{
};

// A reopened declaration whose shares were typed by hand ("Otros casos"; a
// legatee between the two heirs), and the participants window opened again
// from page 1. The heirs keep their codes, order and places; while they stay
// who they were, their columns of annex 10, box 188 and the succession
// record stay as stored. Another heir resets
// the succession, which the user is told; the heirs who stay keep their
// columns.
TEST_P(RepartoTecleadoYPartes, LasCuotasDeLosHerederosQueSiguenSeQuedan)
{
    const auto& [sucesion, cambio] = GetParam();
    ventana->AccionNuevo(0)->trigger();
    ASSERT_TRUE(Doc());
    const QString sCodigo = Doc()->GetCodDeclar();
    Identificacion(sucesion.nTestamento, {&kCausante, &kHija, &kLegataria, &kSobrino});
    Vivienda();
    Cuenta();
    ASSERT_TRUE(TeclearReparto({{1, "60"}, {3, "40"}}, sucesion.nOtrosCasos));
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    Cerrar();
    Abrir(sCodigo);
    const QStringList herederos{QString::fromLatin1(kHija.szNif), QString::fromLatin1(kSobrino.szNif)};
    const QStringList columnas = ColumnasGuardadas(sCodigo, herederos);
    ASSERT_EQ(columnas.size(), 2);
    const QStringList puestos = PuestosGuardados(sCodigo, herederos);
    ASSERT_EQ(puestos.size(), 4) << qPrintable(puestos.join(u'|'));
    ASSERT_TRUE(columnas[0].startsWith(QStringLiteral("11111111H: 2='60' 3='74.160,00'"))) << qPrintable(columnas[0]);
    const QStringList guardada = SucesionGuardada(sCodigo);
    ASSERT_EQ(guardada, QStringList({sucesion.szRegistro, "casilla 188/000='06'"}));

    auto* p1 = dynamic_cast<P1*>(Mostrar(QStringLiteral("1")));
    ASSERT_TRUE(p1);
    app.m_mensajes.clear();
    {
        CContestador contestador([&cambio](QDialog* d) {
            if (!qobject_cast<I*>(d))
                return;
            cambio.cambio(*d);
            Hijo<QAbstractButton>(*d, I::IDC_CERRAR)->click();
        });
        QTest::mouseClick(p1->Control<QAbstractButton>(P1::IDC_INTERV_SUJETO), Qt::LeftButton);
        ASSERT_EQ(contestador.m_aVistos.value(0), QStringLiteral("CMtoIntervDlg"));
    }
    ventana->Accion(QStringLiteral("Guardar"))->trigger();

    EXPECT_EQ(ColumnasGuardadas(sCodigo, herederos), columnas);
    EXPECT_EQ(PuestosGuardados(sCodigo, herederos), puestos);
    const QString sReiniciada = QStringLiteral(
        "Han cambiado los herederos de la declaración: se han borrado el tipo de sucesión y el caso de cálculo "
        "(casilla 188). Elija de nuevo el reparto con el botón de participación de la página 10; los herederos que "
        "siguen conservan sus porcentajes e importes.");
    EXPECT_EQ(Mensajes().count(sReiniciada), cambio.bOtrosHerederos ? 1 : 0);
    if (!cambio.bOtrosHerederos)
        EXPECT_EQ(SucesionGuardada(sCodigo), guardada);
    else
        // No record, and no case: box 188 is empty.
        EXPECT_TRUE(QList<QStringList>({{"casilla 188/000=NULL"}, {"casilla 188/000=''"}})
                        .contains(SucesionGuardada(sCodigo)))
            << qPrintable(SucesionGuardada(sCodigo).join(u'|'));
}

INSTANTIATE_TEST_SUITE_P(
    Cambios, RepartoTecleadoYPartes, ::testing::Combine(::testing::ValuesIn(kSucesionesTecleadas),
                                                        ::testing::ValuesIn(kCambiosPartes)),
    [](const ::testing::TestParamInfo<RepartoTecleadoYPartes::ParamType>& info) {
        return std::string(std::get<0>(info.param).szCaso) + "_" + std::get<1>(info.param).szCaso;
    });

// The kinships whose descriptions carry accented letters, and a plain one,
// chosen in the role dialog as the list spells them: page 1 shows them in
// capitals ("CÓNYUGE"), and leaving each annex-1 page and saving stores
// their codes.
TEST_F(Pelvan660EnElPrograma, CadaParentescoSeGuardaConSuCodigo)
{
    const struct
    {
        stPersona persona;
        const char* szCodigo;
    } casos[] = {
        {{"33333333P", "SANZ", "ROS", "MARIA", CONST_ROL_SUJETO_PASIVO, "Cónyuge"}, "CO"},
        {{"44444444A", "PÉREZ", "LUNA", "ROSA", CONST_ROL_SUJETO_PASIVO, "Tío"}, "TI"},
        {{"66666666Q", "PÉREZ", "LUNA", "ELENA", CONST_ROL_SUJETO_PASIVO, "Tía"}, "TA"},
        {{"77777777B", "SANZ", "ROS", "PABLO", CONST_ROL_SUJETO_PASIVO, "Cuñado"}, "CU"},
        {{"88888888Y", "GIL", "MAS", "JAIME", CONST_ROL_SUJETO_PASIVO,
          "Colateral de cuarto grado, de grado más distante o extraño"},
         "OT"},
        {{"22222222J", "PÉREZ", "SANZ", "LUIS", CONST_ROL_SUJETO_PASIVO, "Hijo"}, "HI"},
    };
    ventana->AccionNuevo(0)->trigger();
    ASSERT_TRUE(Doc());
    QList<const stPersona*> personas{&kCausante};
    for (const auto& caso : casos)
        personas << &caso.persona;
    Personas(personas << &kPresentador);
    app.m_mensajes.clear();

    // Each annex-1 page shown and left, as the user goes through them.
    // Annex 1's pages stand first.
    ASSERT_EQ(Doc()->NumeroPaginasTipo(QStringLiteral("1")), 2);
    const QList<int> paginas1{0, 1};
    for (int n : paginas1) {
        ASSERT_TRUE(Doc()->IrPagina(n));
        QApplication::processEvents();
        Mostrar(QStringLiteral("5"));
    }
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'\n'));

    // The NIF and kinship boxes of the four slots of an annex-1 page.
    const std::pair<int, int> kSlots[] = {{87, 125}, {77, 136}, {65, 148}, {53, 160}};
    const auto guardada = [this](int nCasilla, int nCasRec) {
        return bd.Valor(QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CAST(CDCASILLA AS "
                                       "INTEGER) = ? AND CAST(CDCASREC AS INTEGER) = ?"),
                        {Doc()->GetCodDeclar(), nCasilla, nCasRec});
    };
    for (int k = 0; k < int(std::size(casos)); ++k) {
        SCOPED_TRACE(casos[k].persona.szParentesco);
        const auto [nNif, nParentesco] = kSlots[k % 4];
        ASSERT_EQ(guardada(nNif, k / 4), QLatin1String(casos[k].persona.szNif));
        EXPECT_EQ(guardada(nParentesco, k / 4), QLatin1String(casos[k].szCodigo));
        EXPECT_EQ(Doc()->GetCasilla(nParentesco, paginas1[k / 4]), QLatin1String(casos[k].szCodigo));
    }
    ASSERT_TRUE(Doc()->IrPagina(paginas1[0]));
    QApplication::processEvents();
    EXPECT_EQ(Mostrado(dynamic_cast<CTesalView*>(Doc()->GetVistaActual()), {125, 136}),
              QStringList({"CÓNYUGE", "TÍO"}));
}

// A spouse and two children, with an account, generated from the program:
// the spouse's kinship reaches page 1's symbol, and the user is told each
// heir's form 650. A form 650 that cannot be stored leaves the draft as it
// was, which the user is told with the error in one message; generated
// again, every heir gets one.
TEST_F(Pelvan660EnElPrograma, ElConyugeLlegaAlSimboloYSeDiceLaAutoliquidacionDeCadaHeredero)
{
    const stPersona conyuge{"33333333P", "SANZ", "ROS", "MARIA", CONST_ROL_SUJETO_PASIVO, "Cónyuge"};
    ventana->AccionNuevo(0)->trigger();
    ASSERT_TRUE(Doc());
    const QString sTemporal = Doc()->GetCodDeclar();
    Personas({&kCausante, &conyuge, &kHija, &kHijo, &kPresentador});
    auto* p1 = dynamic_cast<P1*>(Doc()->GetVistaActual());
    ASSERT_TRUE(p1);
    QTest::mouseClick(p1->Control<QAbstractButton>(P1::IDC_TESTAMENTO_NO), Qt::LeftButton);
    QTest::mouseClick(p1->Control<QAbstractButton>(P1::IDC_PRIVADO), Qt::LeftButton);
    Cuenta();
    Participacion(kConyugeEHijos);
    QList<CTesalDoc::stError> aErrores;
    Doc()->Validar(aErrores);
    for (const CTesalDoc::stError& e : aErrores)
        ADD_FAILURE() << qPrintable(e.sCodigo) << "@" << e.nCasilla << " " << qPrintable(e.sTexto);

    const auto generar = [this] {
        app.m_mensajes.clear();
        // No acquisitions in bare ownership, no private document.
        app.Responder({IDNO, IDNO});
        CContestador contestador;
        ventana->Accion(QStringLiteral("Generar"))->trigger();
        EXPECT_EQ(contestador.m_aVistos, QStringList{"CClaseLiquidacionDlg"});
    };
    const QString sPrimero = QStringLiteral("SANZ ROS MARIA, N.I.F. 33333333P");
    const QString sSegundo = QStringLiteral("PÉREZ SANZ ANA, N.I.F. 11111111H");
    const QString sTercero = QStringLiteral("PÉREZ SANZ LUIS, N.I.F. 22222222J");

    // The second heir's form 650 cannot be stored.
    bd.Sql(QStringLiteral("CREATE TRIGGER segundo BEFORE INSERT ON FUDECLAR WHEN NEW.CDMODELO = '650A1' AND "
                          "(SELECT COUNT(*) FROM FUDECLAR WHERE CDMODELO = '650A1') >= 1 "
                          "BEGIN SELECT RAISE(ABORT, 'sin sitio'); END"));
    generar();
    // Told once: the database's error, and what became of each heir.
    EXPECT_EQ(Mensajes(),
              (QStringList{QStringLiteral("¿Hay adquisiciones en nuda propiedad?"),
                           QStringLiteral("¿Desea generar documento privado de manifestación de herencia?"),
                           QStringLiteral("Los datos no cumplen una regla de validación de la base de datos y no se "
                                          "han guardado.\nInformación Técnica: sin sitio\n\nLa declaración %1 no se "
                                          "ha generado y sigue en borrador: no se ha hecho ninguna autoliquidación del "
                                          "modelo 650.\n\n%2: sin autoliquidación, no se pudo hacer la de PÉREZ SANZ "
                                          "ANA, N.I.F. 11111111H\n%3: sin autoliquidación, no se ha podido guardar su "
                                          "autoliquidación\n%4: sin autoliquidación, no se pudo hacer la de PÉREZ SANZ "
                                          "ANA, N.I.F. 11111111H")
                               .arg(sTemporal, sPrimero, sSegundo, sTercero)}));
    EXPECT_EQ(app.m_mensajes.last().tipo, unsigned(MB_OK | MB_ICONERROR));
    EXPECT_EQ(Doc()->GetCodDeclar(), sTemporal);
    EXPECT_TRUE(Doc()->EsModoEdicion());
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT COUNT(*) FROM FUDECLAR WHERE CDMODELO = '650A1'")), QStringLiteral("0"));
    EXPECT_EQ(Filas("FUDECLAR", kOficial), 0);

    bd.Sql(QStringLiteral("DROP TRIGGER segundo"));
    generar();
    ASSERT_EQ(Doc()->GetCodDeclar(), kOficial);
    EXPECT_FALSE(Doc()->EsModoEdicion());
    // Each heir's form 650, as stored.
    const auto codigo650 = [this](const char* szNif) {
        return bd.Valor(QStringLiteral("SELECT I.CDDECLAR FROM PAINTERVIN I JOIN FUDECLAR D ON D.CDDECLAR = "
                                       "I.CDDECLAR WHERE D.CDMODELO = '650A1' AND I.CDROL = ? AND I.DENIF = ?"),
                        {CONST_ROL_SUJETO_PASIVO, QLatin1String(szNif)});
    };
    EXPECT_EQ(Mensajes().last(),
              QStringLiteral("Autoliquidaciones del modelo 650 creadas en borrador con la declaración %1, listas para "
                             "generarlas:\n\n%2: %3\n%4: %5\n%6: %7")
                  .arg(kOficial, sPrimero, codigo650("33333333P"), sSegundo, codigo650("11111111H"), sTercero,
                       codigo650("22222222J")));
    EXPECT_EQ(app.m_mensajes.last().tipo, unsigned(MB_OK | MB_ICONINFORMATION));

    // Page 1's symbol: the spouse's slot, heir, not disabled, kinship "CO"
    // of group II as "2", the first bracket of wealth.
    QStringList aVistos;
    const QList<stHoja> hojas = ImprimirAPdf(QStringLiteral("conyuge.pdf"), aVistos);
    ASSERT_FALSE(hojas.isEmpty());
    ASSERT_TRUE(hojas.first().sTexto.contains(QStringLiteral("29 N.I.F. 28 Apellidos y Nombre")));
    EXPECT_TRUE(hojas.first().bytes.contains(
        "#[33333333P#SANZ#ROS#MARIA#S#N#N#CL#Calle#MAYOR#3####28#VARDEL#079#VILLAMAYOR#28001##20/05/1990#N#S#0#"
        "CO#2#1;"))
        << hojas.first().bytes.constData();
}

// Another instance deletes the draft while its official code is asked for:
// "Generar" tells the user so once, and nothing is stored under either code.
TEST_F(Pelvan660EnElPrograma, UnBorradorDadoDeBajaMientrasSeGeneraSeDiceUnaVez)
{
    ventana->AccionNuevo(0)->trigger();
    ASSERT_TRUE(Doc());
    const QString sTemporal = Doc()->GetCodDeclar();
    Identificacion();
    Vivienda();
    Cuenta();
    Participacion();
    bool bBorrada = false;
    servicio.servidor.m_responder = [&](const CPeticionHttp& peticion) {
        if (!peticion.m_cuerpo.contains("obtenerCodigo"))
            return RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("OK"));
        // The other instance does not wait for a lock: none is held.
        CDaoDatabase otra;
        otra.Open(bd.ruta());
        otra.SetEsperaBloqueo(0);
        bBorrada = EliminarDeclaracion(otra, sTemporal);
        return RespuestaRpc(QStringLiteral("obtenerCodigo"), kOficial);
    };
    app.m_mensajes.clear();
    app.Responder({IDYES});
    {
        CContestador contestador;
        ventana->Accion(QStringLiteral("Generar"))->trigger();
        EXPECT_EQ(contestador.m_aVistos, QStringList{"CClaseLiquidacionDlg"});
    }
    EXPECT_TRUE(bBorrada);
    EXPECT_EQ(Mensajes(), (QStringList{QStringLiteral("¿Desea generar documento privado de manifestación de herencia?"),
                                       QStringLiteral("La declaración ha sido dada de baja por otro usuario.")}));
    ASSERT_TRUE(Doc());
    EXPECT_EQ(Doc()->GetCodDeclar(), sTemporal);
    EXPECT_EQ(Doc()->GetEstado(), QStringLiteral("0"));
    EXPECT_TRUE(Doc()->EsModoEdicion());
    EXPECT_EQ(Doc()->NumeroPaginasTipo(QStringLiteral("P1")), 0);
    for (const QString& sCodigo : {sTemporal, kOficial}) {
        EXPECT_EQ(Filas("FUDECLAR", sCodigo), 0) << qPrintable(sCodigo);
        for (const QString& sTabla : CTesalDoc::TablasCodDecl())
            EXPECT_EQ(Filas(qPrintable(sTabla), sCodigo), 0) << qPrintable(sTabla + u' ' + sCodigo);
    }
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT COUNT(*) FROM FUDECLAR WHERE CDMODELO = '650A1'")), QStringLiteral("0"));
    EXPECT_EQ(bd.db().GetNivelTransaccion(), 0);
}
