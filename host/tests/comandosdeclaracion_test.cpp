// The host's commands on the active declaration, through the real main
// window offscreen with the test form and the real form-660, form-651,
// form-620 and form-601 plug-ins: which models offer which dialog, the
// annex pages of form 660, the census look-up of every participants window
// and the cadastral look-up of the rustic properties against loopback
// services, the succession characteristics, household goods and box
// reductions.
#include "arbolsecciones.h"
#include "ayudahost.h"
#include "bienrusticocatastrodlg.h"
#include "servidorhttp.h"

#include "dialogs/assets/mtobienmoblriodlg.h"
#include "dialogs/assets/mtobienrustdlg.h"
#include "dialogs/assets/mtoreduccion.h"
#include "dialogs/filing/caracsucesiondlg.h"
#include "dialogs/participants/mtointervdlg.h"
#include "document/tesaldoc.h"
#include "formaprueba.h"
#include "foundation/constantes.h"
#include "services/ajustesinternet.h"
#include "serviciosprueba.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

// Texts read as texts in the failure messages.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

namespace {

using M = CVentanaPrincipal::EMenu;

// A cadastral reference with the right control letters.
const QString kReferencia = QStringLiteral("9872023VH5797S0001WX");

struct DeclaracionEnElPrograma : EntornoDoc
{
    DeclaracionEnElPrograma()
    {
        app.SetDirectorio(carpeta.path());
        app.m_strDirTraza = carpeta.path() + u'/';
        app.m_nCascada = 0;
        modelos = CCargadorModelos::CargarModelos(QStringLiteral(CARPETA_FORMAS), {QStringLiteral("libFormaPrueba.so")})
                  + CCargadorModelos::CargarModelos(CCargadorModelos::RutaEnPrograma(QString()),
                                                    {QStringLiteral("libPelvan.so"), QStringLiteral("libMiltra.so"),
                                                     QStringLiteral("libCavrel.so"), QStringLiteral("libDorsen.so")});
        ventana = VentanaConModelos(modelos);
        Fila(u"PACONCOD"_qs, {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR"}, {u"MUN"_qs, u"28"_qs, u"079"_qs, u"VARDEL"_qs});
    }
    ~DeclaracionEnElPrograma() override { ventana.reset(); }

    void Fila(const QString& sTabla, const QStringList& aColumnas, const QVariantList& aValores)
    {
        db().Execute(u"INSERT INTO %1 (%2) VALUES (%3)"_qs.arg(sTabla, aColumnas.join(u','),
                                                               QStringList(aColumnas.size(), u"?"_qs).join(u',')),
                     aValores);
    }
    void Parametro(const QString& sClave, const QString& sValor)
    {
        db().Execute(u"INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"_qs, {sClave, sValor});
    }

    // A new declaration of the model (its first three characters), active.
    CTesalDoc* Nueva(const QString& sModelo)
    {
        for (int i = 0; i < modelos.size(); ++i)
            if (modelos.at(i).sCodigo == sModelo)
                ventana->AccionNuevo(i)->trigger();
        CTesalDoc* pDoc = ventana->DocumentoActivo();
        EXPECT_TRUE(pDoc && pDoc->GetCodModelo().startsWith(sModelo)) << qPrintable(sModelo);
        return pDoc;
    }
    QAction* Accion(const char* szNombre) const { return ventana->Accion(QString::fromLatin1(szNombre)); }
    // Whether the command is offered as its menu opens.
    bool Ofrecida(const char* szNombre) const
    {
        emit ventana->Menu(M::Declaracion)->aboutToShow();
        return Accion(szNombre)->isEnabled();
    }

    QTemporaryDir carpeta;
    QList<stModeloCargado> modelos;
    std::unique_ptr<CVentanaPrincipal> ventana;
};

} // namespace

// Each dialog no form opens is offered for the models it serves; the
// documents of a declaration for every model.
TEST_F(DeclaracionEnElPrograma, CadaDialogoParaSusModelos)
{
    ASSERT_EQ(modelos.size(), 5);
    const char* const aComandos[] = {"CaracteristicasSucesion", "AjuarDomestico", "Reducciones", "BienesRusticos",
                                     "DocumentosFicheros"};
    const struct
    {
        const char* szModelo;
        const char* szOfrecidos; // one letter per command: S offered, N not
    } casos[] = {
        {"650", "SSNNS"},
        {"A65", "SSNSS"},
        {"651", "NNSSS"},
        {"620", "NNNNS"},
        {"601", "NNNSS"},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(Nueva(QString::fromLatin1(c.szModelo)));
        QString sOfrecidos;
        for (const char* szComando : aComandos)
            sOfrecidos += Ofrecida(szComando) ? u'S' : u'N';
        EXPECT_EQ(sOfrecidos, QString::fromLatin1(c.szOfrecidos)) << c.szModelo;
    }
}

// Form 660: a further annex-4 page where the annex's block is full, and the
// page given back; the page structure is stored each time.
TEST_F(DeclaracionEnElPrograma, PaginaDeAnexoDelModelo660)
{
    constexpr int kPaginaAnexo4 = 5;
    CTesalDoc* pDoc = Nueva(u"A65"_qs);
    ASSERT_TRUE(pDoc);
    ASSERT_TRUE(pDoc->IrPagina(kPaginaAnexo4));
    ASSERT_EQ(pDoc->GetTipoPaginaAct(), u"4"_qs);
    const int nPaginas = pDoc->GetNumPaginas();
    EXPECT_FALSE(Ofrecida("AnadirAnexo"));
    for (int nCasilla = 768; nCasilla < 768 + 13; ++nCasilla)
        pDoc->SetCasilla(nCasilla, kPaginaAnexo4, QStringLiteral("X"));
    EXPECT_TRUE(Ofrecida("AnadirAnexo"));
    EXPECT_FALSE(Ofrecida("QuitarAnexo"));

    Accion("AnadirAnexo")->trigger();
    EXPECT_EQ(pDoc->GetNumPaginas(), nPaginas + 1);
    EXPECT_EQ(pDoc->GetNumPaginaAct(), kPaginaAnexo4 + 1);
    EXPECT_EQ(pDoc->GetTipoPaginaAct(), u"4"_qs);
    EXPECT_TRUE(ventana->ArbolSecciones()->isVisible());
    Accion("Guardar")->trigger();
    const auto estructura = [&] {
        return Valor(u"SELECT group_concat(CDNUMPAG || ':' || CDCASREC, ' ') FROM FUESTRUDE WHERE CDDECLAR = ? "
                     u"AND DETIPOPAG = '4'"_qs,
                     {pDoc->GetCodDeclar()});
    };
    EXPECT_EQ(estructura(), u"005:000 006:001"_qs);

    // The page goes only once the user says so.
    ASSERT_TRUE(Ofrecida("QuitarAnexo"));
    app.Responder({IDNO});
    Accion("QuitarAnexo")->trigger();
    EXPECT_EQ(pDoc->GetNumPaginas(), nPaginas + 1);
    Accion("QuitarAnexo")->trigger();
    EXPECT_EQ(Mensajes().value(1), u"¿Desea quitar la página 7 de la declaración?\n\nSe perderán los datos que "
                                   u"contiene."_qs);
    EXPECT_EQ(pDoc->GetNumPaginas(), nPaginas);
    EXPECT_EQ(pDoc->GetNumPaginaAct(), kPaginaAnexo4);
    Accion("Guardar")->trigger();
    EXPECT_EQ(estructura(), u"005:000"_qs);
}

// The census look-up every participants window gets: a known NIF fills the
// participant; one without a record leaves only the NIF; a user without
// permission ends the window and reaches the host.
TEST_F(DeclaracionEnElPrograma, ConsultaDelCensoEnLosIntervinientes)
{
    using I = CMtoIntervDlg;
    CTesalDoc* pDoc = Nueva(u"650"_qs);
    ASSERT_TRUE(pDoc);
    CServidorHttp censo;
    CAjustesInternet internet;
    CAjustesInternet::EstablecerPrueba(&internet);
    DirigirServiciosAutoliquidacion(db(), censo.Url(QString()), u"obtenerCodigo"_qs, 5);
    for (const auto& [sClave, sValor] : {std::pair{CONST_WSCENCODAP, u"APL"_qs}, std::pair{CONST_WSCENCODGR, u"G1"_qs},
                                          std::pair{CONST_WSCENCIF, u"N"_qs}})
        Parametro(sClave, sValor);
    const auto responder = [&censo](const QString& sAcceso, const QString& sRegistro) {
        QString sCuerpo = u"<ns1:consultaCensoResponse xmlns:ns1=\"urn:censo\"><acceso>%1</acceso>"_qs.arg(sAcceso);
        if (!sRegistro.isEmpty())
            sCuerpo += u"<registro>%1</registro>"_qs.arg(sRegistro);
        censo.ResponderSiempre(RespuestaSoap(sCuerpo + u"</ns1:consultaCensoResponse>"_qs));
    };
    // A census record as the service writes it: fixed widths.
    const auto registro = [](const QStringList& aCampos) {
        static const int anchuras[] = {9, 25, 25, 25, 75, 5, 50, 5, 2, 2, 2, 2, 3, 5, 9, 10};
        QString sRegistro;
        for (int i = 0; i < 16; ++i)
            sRegistro += aCampos.value(i).leftJustified(anchuras[i], u' ', true);
        return sRegistro;
    };
    const auto formulario = [](const QWidget& d) {
        QStringList aCampos;
        for (int nId : {I::IDC_NIF, I::IDC_NOMBRE, I::IDC_APELLIDO1, I::IDC_APELLIDO2, I::IDC_NOMBRE_VIA,
                        I::IDC_CODPOSTAL})
            aCampos << Hijo<QLineEdit>(d, nId)->text();
        return aCampos.join(u'|');
    };
    // The window as a form's page opens it, on a new participant whose NIF
    // and name the user typed; then the look-up.
    const auto consultar = [&](std::function<void(I&)> comprobar) {
        I dialogo(true, pDoc->GetCodModelo(), pDoc->GetCodDeclar(), QDateTime::currentDateTime());
        CContestador contestador([&](QDialog*) {
            Hijo<QAbstractButton>(dialogo, I::IDC_ALTA)->click();
            Teclear(dialogo, I::IDC_NIF, u"11111111H"_qs);
            Teclear(dialogo, I::IDC_APELLIDO1, u"TECLEADO"_qs);
            auto* pNif = Hijo<QLineEdit>(dialogo, I::IDC_NIF);
            auto* pConsulta = pNif->findChild<QAction*>(u"ConsultarCenso"_qs);
            ASSERT_TRUE(pConsulta);
            // F3 in the field asks as the button does.
            pNif->setFocus();
            QTest::keyClick(pNif, Qt::Key_F3);
            comprobar(dialogo);
            if (dialogo.isVisible())
                dialogo.done(-1);
        });
        return dialogo.DoModal();
    };

    responder(CONST_ACCESO_CONCEDIDO, registro({u"11111111H"_qs, u"ANA"_qs, u"PEÑA"_qs, u"RUIZ"_qs, QString(),
                                                u"CL"_qs, u"SOL"_qs, u"1"_qs, QString(), QString(), QString(),
                                                u"28"_qs, u"079"_qs, u"28003"_qs}));
    QString sVisto;
    consultar([&](I& d) { sVisto = formulario(d); });
    EXPECT_EQ(sVisto, u"11111111H|ANA|PEÑA|RUIZ|SOL|28003"_qs);

    responder(CONST_ACCESO_CONCEDIDO, QString());
    consultar([&](I& d) { sVisto = formulario(d); });
    EXPECT_EQ(sVisto, u"11111111H|||||"_qs);
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));

    responder(CONST_ACCESO_DENEGADO, QString());
    EXPECT_EQ(consultar([](I&) {}), IDCANCEL);
    EXPECT_EQ(Mensajes(), QStringList{u"El Usuario no tiene permisos para esta aplicación."_qs});
    EXPECT_EQ(app.m_nExcepciones, 1);
    EXPECT_EQ(censo.m_peticiones.size(), 3);
    CAjustesInternet::EstablecerPrueba(nullptr);
}

// "Bienes rústicos..." where the reference-values service is set up: the
// cadastral variant fills the property from the loopback cadastral service
// at the click of "Consultar catastro". Without it, the plain dialog.
TEST_F(DeclaracionEnElPrograma, BienesRusticosConElCatastro)
{
    using R = CMtoBienRustDlg;
    CTesalDoc* pDoc = Nueva(u"A65"_qs);
    ASSERT_TRUE(pDoc);
    // The year of the query is the accrual's.
    pDoc->SetCasilla(0, 0, u"15/03/2021"_qs);
    Fila(u"PACONCOD"_qs, {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR"}, {u"TBI"_qs, u"RUS"_qs, u"R"_qs, u"RUSTICA"_qs});

    {
        CContestador sinCatastro([](QDialog* d) {
            EXPECT_EQ(d->findChild<QAbstractButton*>(CBienRusticoCatastroDlg::kNombreBoton), nullptr);
            d->close();
        });
        Accion("BienesRusticos")->trigger();
        EXPECT_EQ(sinCatastro.m_aVistos, QStringList{u"CMtoBienRustDlg"_qs});
    }

    CServidorHttp catastro;
    CAjustesInternet internet;
    CAjustesInternet::EstablecerPrueba(&internet);
    DirigirServiciosAutoliquidacion(db(), catastro.Url(QString()), u"obtenerCodigo"_qs, 5);
    Parametro(CONST_WSCENCIF, u"N"_qs);
    Parametro(CONST_MBVALORES_SIVA, u"https://valores.vardel.example/"_qs);
    QString sBien(152, u' ');
    for (const auto& [nDesde, sValor] : {std::pair{61, u"28001"_qs}, std::pair{76, u"R"_qs},
                                         std::pair{78, u"000012345"_qs}, std::pair{108, u"012"_qs},
                                         std::pair{116, u"LOS LLANOS"_qs}, std::pair{146, u"M2"_qs},
                                         std::pair{148, u"00345"_qs}})
        sBien.replace(nDesde - 1, sValor.size(), sValor);
    catastro.ResponderSiempre(RespuestaSoap(
        u"<ns1:consultaRefCatastralResponse xmlns:ns1=\"urn:cat\"><consultaRefCatastralReturn href=\"#id0\"/>"
        u"</ns1:consultaRefCatastralResponse><multiRef id=\"id0\"><accesoAplicacion>%1</accesoAplicacion>"
        u"<bien>%2</bien><mensaje>%3</mensaje></multiRef>"_qs.arg(CONST_ACCESO_CONCEDIDO, sBien,
                                                               CONST_RESULTADO_CORRECTO)));
    QStringList aVistos;
    CContestador conCatastro([&](QDialog* d) {
        auto* pConsulta = d->findChild<QAbstractButton*>(CBienRusticoCatastroDlg::kNombreBoton);
        ASSERT_TRUE(pConsulta);
        aVistos << QString::number(pConsulta->isEnabled());
        Hijo<QAbstractButton>(*d, IDC_BTN_ALTA)->click();
        aVistos << QString::number(pConsulta->isEnabled());
        Elegir(*d, R::IDC_PROVINCIA, u"VARDEL"_qs);
        Elegir(*d, R::IDC_MUNICIPIO, u"VARDEL"_qs);
        Teclear(*d, R::IDC_REFCAT, kReferencia);
        pConsulta->click();
        for (int nId : {int(R::IDC_CODPOSTAL), int(R::IDC_SUPERFICIE), int(R::IDC_POLIGONO), int(R::IDC_PARAJE),
                        int(R::IDC_PARCELA)})
            aVistos << Hijo<QLineEdit>(*d, nId)->text();
        // The close box leaves the dialog in any mode.
        d->close();
    });
    Accion("BienesRusticos")->trigger();
    EXPECT_EQ(conCatastro.m_aVistos, QStringList{u"CBienRusticoCatastroDlg"_qs});
    EXPECT_EQ(aVistos, (QStringList{u"0"_qs, u"1"_qs, u"28001"_qs, u"12.345,00"_qs, u"012"_qs, u"LOS LLANOS"_qs,
                                    u"00345"_qs}));
    ASSERT_EQ(catastro.m_peticiones.size(), 1);
    EXPECT_TRUE(catastro.m_peticiones.first().m_cuerpo.contains("202128079R" + kReferencia.toLatin1()));
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
    CAjustesInternet::EstablecerPrueba(nullptr);
}

// "Características de la sucesión...": the portions of two heirs in equal
// parts are shown, and the choice is there when the dialog opens again; a
// case the heirs do not fit is told.
TEST_F(DeclaracionEnElPrograma, CaracteristicasDeLaSucesion)
{
    using S = CCaracSucesionDlg;
    CTesalDoc* pDoc = Nueva(u"650"_qs);
    ASSERT_TRUE(pDoc);
    int nCodigo = 0;
    for (const auto& [sNif, sNombre] : {std::pair{u"12345678Z"_qs, u"GOMEZ#RUIZ#ANA"_qs},
                                        std::pair{u"87654321X"_qs, u"GOMEZ#RUIZ#LUIS"_qs}})
        Fila(u"PAINTERVIN"_qs, {"CDINTERVIN", "CDDECLAR", "CDROL", "DENIF", "DENOMBRE", "CDPARENT", "CDTITSUC"},
             {QString::asprintf("%09d", ++nCodigo), pDoc->GetCodDeclar(), CONST_ROL_SUJETO_PASIVO, sNif, sNombre,
              u"HI"_qs, u"H"_qs});
    const auto elegir = [](QDialog* d, int nCaso) {
        Hijo<QAbstractButton>(*d, S::IDC_TESTAMENTO)->click();
        Hijo<QAbstractButton>(*d, nCaso)->click();
        Hijo<QAbstractButton>(*d, S::IDC_ACEPTAR)->click();
    };
    {
        CContestador contestador([&](QDialog* d) { elegir(d, 1690); });
        Accion("CaracteristicasSucesion")->trigger();
    }
    EXPECT_EQ(Mensajes(), QStringList{u"Porcentaje hereditario de cada heredero:\n\n12345678Z GOMEZ RUIZ ANA: 50,00 %\n"
                                      u"87654321X GOMEZ RUIZ LUIS: 50,00 %"_qs});
    app.m_mensajes.clear();

    QStringList aMarcados;
    CContestador contestador([&](QDialog* d) {
        for (int nId : {int(S::IDC_TESTAMENTO), 1690})
            aMarcados << QString::number(Hijo<QAbstractButton>(*d, nId)->isChecked());
        // The spouse's usufruct needs a spouse.
        elegir(d, 1691);
    });
    Accion("CaracteristicasSucesion")->trigger();
    EXPECT_EQ(aMarcados, (QStringList{u"1"_qs, u"1"_qs}));
    EXPECT_EQ(Mensajes(), QStringList{u"El tipo de sucesión seleccionado es incompatible con los sujetos pasivos "
                                      u"existentes en la declaración. Por favor, modifique el tipo de la sucesión para "
                                      u"obtener el porcentaje hereditario correspondiente a cada sujeto pasivo."_qs});
}

// "Características de la sucesión..." of a succession declaration with
// "Otros casos": no heir's portion is computed, and the user is told where
// to type them.
TEST_F(DeclaracionEnElPrograma, OtrosCasosDeLaSucesionDicenDondeTeclearLasPorciones)
{
    using S = CCaracSucesionDlg;
    CTesalDoc* pDoc = Nueva(u"A65"_qs);
    ASSERT_TRUE(pDoc);
    Fila(u"PAINTERVIN"_qs, {"CDINTERVIN", "CDDECLAR", "CDROL", "DENIF", "DENOMBRE", "CDPARENT", "CDTITSUC"},
         {u"000000001"_qs, pDoc->GetCodDeclar(), CONST_ROL_SUJETO_PASIVO, u"12345678Z"_qs, u"GOMEZ#RUIZ#ANA"_qs,
          u"SO"_qs, u"H"_qs});
    CContestador contestador([](QDialog* d) {
        Hijo<QAbstractButton>(*d, S::IDC_TESTAMENTO)->click();
        Hijo<QAbstractButton>(*d, 1694)->click();
        Hijo<QAbstractButton>(*d, S::IDC_ACEPTAR)->click();
    });
    Accion("CaracteristicasSucesion")->trigger();
    EXPECT_EQ(Mensajes(), QStringList{u"Porcentaje hereditario de cada heredero:\n\n12345678Z GOMEZ RUIZ ANA: sin "
                                      u"determinar\n\nCon este caso el programa no calcula el porcentaje "
                                      u"hereditario: tecléelo para cada heredero en la columna 31 del anexo 10, "
                                      u"«Valor neto de las adquisiciones individuales»."_qs});
}

// "Ajuar doméstico..." and "Reducciones..." write their rows on the active
// declaration; once it is generated they open read-only.
TEST_F(DeclaracionEnElPrograma, AjuarYReduccionesDeLaDeclaracion)
{
    using A = CMtoBienMoblrioDlg;
    using D = CMtoReduccion;
    CTesalDoc* pHerencia = Nueva(u"650"_qs);
    ASSERT_TRUE(pHerencia);
    {
        CContestador contestador([](QDialog* d) {
            Hijo<QAbstractButton>(*d, IDC_BTN_ALTA)->click();
            Teclear(*d, A::IDC_PORCENTAJE, u"100"_qs);
            Teclear(*d, A::IDC_DESCRIPCION, u"muebles del salon"_qs);
            Teclear(*d, A::IDC_VALDEC, u"3000"_qs);
            Hijo<QAbstractButton>(*d, IDC_BTN_OK_LISTA)->click();
            Hijo<QAbstractButton>(*d, IDC_BTN_CONTINUAR)->click();
        });
        Accion("AjuarDomestico")->trigger();
    }
    EXPECT_EQ(Valor(u"SELECT DESCRIPC || '|' || NUMPORCEN || '|' || DEVALDEC || '|' || NUMUNID FROM FUBIEOTR "
                    u"WHERE CDDECLAR = ?"_qs,
                    {pHerencia->GetCodDeclar()}),
              u"MUEBLES DEL SALON|100.0|3000.0|1"_qs);

    Fila(u"PACONCOD"_qs, {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR"},
         {u"MRE"_qs, u"0104"_qs, u"R1"_qs, u"REDUCCION POR PARENTESCO"_qs});
    CTesalDoc* pDonacion = Nueva(u"651"_qs);
    ASSERT_TRUE(pDonacion);
    {
        CContestador contestador([](QDialog* d) {
            Hijo<QAbstractButton>(*d, D::IDC_BTN_ALTA_RED)->click();
            Elegir(*d, D::IDC_DESCRIPCION, u"REDUCCION POR PARENTESCO"_qs);
            Teclear(*d, D::IDC_IMPORTE, u"250,5"_qs);
            Hijo<QAbstractButton>(*d, D::IDC_BTN_OK)->click();
            Hijo<QAbstractButton>(*d, D::IDC_BTN_CERRAR_RED)->click();
        });
        Accion("Reducciones")->trigger();
        EXPECT_EQ(contestador.m_aVistos, QStringList{u"CMtoReduccion"_qs});
    }
    EXPECT_EQ(ventana->statusBar()->currentMessage(), u"Total de las reducciones de la casilla 04: 250,50"_qs);
    EXPECT_EQ(Valor(u"SELECT DEDESC || '|' || DEIMPORTE FROM FUBIEMRE WHERE CDDECLAR = ?"_qs,
                    {pDonacion->GetCodDeclar()}),
              u"R1|250.5"_qs);
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));

    // Generated, the inheritance's goods are only shown.
    pHerencia->SetCasilla(6, 1, u"Sin observaciones"_qs);
    CServicioCodigos servicio{db(), u"6501234567890"_qs};
    ventana->AreaMdi()->setActiveSubWindow(ventana->AreaMdi()->subWindowList().first());
    ASSERT_EQ(ventana->DocumentoActivo(), pHerencia);
    Accion("Generar")->trigger();
    ASSERT_FALSE(pHerencia->EsModoEdicion());
    QStringList aActivos;
    CContestador contestador([&](QDialog* d) {
        aActivos << QString::number(Hijo(*d, IDC_BTN_ALTA)->isEnabled());
        Hijo<QAbstractButton>(*d, IDC_BTN_CONTINUAR)->click();
    });
    Accion("AjuarDomestico")->trigger();
    EXPECT_EQ(aActivos, QStringList{u"0"_qs});
}
