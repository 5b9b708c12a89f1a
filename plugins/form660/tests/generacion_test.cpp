// The generation of a succession declaration: its official code from the
// loopback service, then one form-650 declaration per taxpayer made through
// the form-650 plug-in beside the program, read back from the database.
#include "generacionprueba.h"

#include "document/declaracionesguardadas.h"
#include "foundation/bibliotecadinamica.h"
#include "foundation/fechasmoneda.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <ostream>

namespace {

const QString kSi = QStringLiteral("S");
const QString kNo = QStringLiteral("N");

class GeneracionPelvan : public CGeneracionTest
{
protected:
    // The parties of a form-650 declaration, "role NIF" in role order.
    QStringList Partes(const QString& sCodigo)
    {
        QStringList partes;
        QSqlQuery q = bd.db().Consultar(
            QStringLiteral("SELECT CDROL, DENIF FROM PAINTERVIN WHERE CDDECLAR = ? ORDER BY CDROL, DENIF"), {sCodigo});
        while (q.next())
            partes << q.value(0).toString() + u' ' + q.value(1).toString();
        return partes;
    }
    QStringList Partes650(const QString& sNif)
    {
        return {QStringLiteral("Causante ") + kCausante, QStringLiteral("Presentador ") + kPresentador,
                QStringLiteral("Sujeto Pasivo ") + sNif};
    }
    QString Estado(const QString& sCodigo)
    {
        return bd.Valor(QStringLiteral("SELECT CDESTADO FROM FUDECLAR WHERE CDDECLAR = ?"), {sCodigo});
    }
    int Declaraciones650()
    {
        return bd.Valor(QStringLiteral("SELECT COUNT(*) FROM FUDECLAR WHERE CDMODELO = '650A1'")).toInt();
    }
    // The declaration's home, a privative one worth 100.000,00 in the
    // region, its habitual-home reduction for the first heir not yet
    // computed (-1), and a succession of calculation case "01".
    void ViviendaConReduccion()
    {
        bd.Fila(QStringLiteral("FUBIEURB"),
                {"CDDECLAR", "NUMORDEN", "CDPROVIN", "CDMUNICI", "CDTIPVIA", "DEREFCAT", "CDCARACTER", "DEVALDEC",
                 "CDVIVHAB", "CDPORTRA"},
                {doc.GetCodDeclar(), 1, "28", "079", "CL", "", "P", 100000, "S", 100});
        bd.Fila(QStringLiteral("FUBIERBF"), {"CDDECLAR", "NUMORDEN", "DENIFSUJPASIVO", "DEDESC", "DEVALRED", "CDCLAVE"},
                {doc.GetCodDeclar(), 1, Nif(1), "01", -1, 0});
        doc.CargarTablasAuxiliares();
        doc.CalcularTotalesAnexo5();
        Repartir();
        // Intestate, the children alone: calculation case "01".
        doc.m_sTipoSucesion = QStringLiteral("001");
    }
    // That many heirs and the home with its reduction, the private document
    // marked, saved.
    void BorradorGuardado(int nHerederos)
    {
        Herederos(nHerederos);
        ViviendaConReduccion();
        doc.SetCasilla(174, 0, kSi);
        ASSERT_TRUE(doc.SalvarDatos());
    }
    double ReduccionVivienda()
    {
        return bd.Valor(QStringLiteral("SELECT DEVALRED FROM FUBIERBF WHERE CDDECLAR = ? AND DEDESC = '01'"),
                        {doc.GetCodDeclar()})
            .toDouble();
    }
};

} // namespace

TEST_F(GeneracionPelvan, OchoSujetosEnDosPaginasDanOchoAutoliquidacionesEnElOrdenDelAnexo1)
{
    Herederos(8);
    ASSERT_EQ(Paginas(QStringLiteral("1")), QList<int>({0, 1}));
    // The heirs of the second pair of pages take less, so that each form
    // 650 shows which annex-10 page it read. The estate: the account and 3 %
    // of household goods, 103.000,00.
    Repartir({15, 15, 15, 15, 10, 10, 10, 10});
    ASSERT_TRUE(Generar());
    EXPECT_EQ(Hallazgos(), QStringList());

    EXPECT_EQ(doc.GetCodDeclar(), CodigoOficial(1));
    EXPECT_EQ(Estado(CodigoOficial(1)), QStringLiteral("1"));
    EXPECT_EQ(sModelo, QStringLiteral("650"));
    ASSERT_EQ(aCodigos.size(), 8);
    for (int n = 1; n <= 8; ++n) {
        const QString& sCodigo = aCodigos[n - 1];
        SCOPED_TRACE(n);
        EXPECT_EQ(Casilla650(sCodigo, 1), Nif(n));
        EXPECT_EQ(Casilla650(sCodigo, 2), NombreSinSep(Nif(n)));
        EXPECT_EQ(Casilla650(sCodigo, 95), CodigoOficial(1));
        EXPECT_EQ(Casilla650(sCodigo, 129), n <= 4 ? QStringLiteral("15,0000000000000000000000000")
                                                  : QStringLiteral("10,0000000000000000000000000"));
        EXPECT_EQ(Casilla650(sCodigo, 35), n <= 4 ? QStringLiteral("15.450,00") : QStringLiteral("10.300,00"));
        EXPECT_EQ(Partes(sCodigo), Partes650(Nif(n)));
        EXPECT_EQ(Estado(sCodigo), QStringLiteral("0"));
    }
    EXPECT_EQ(app.m_mensajes.size(), 0);
}

TEST_F(GeneracionPelvan, UnHuecoSinNifSeSaltaSinPerderLosSujetosQueLeSiguen)
{
    Herederos(3);
    // Slot 2 emptied on page 1; slot 3 still holds its taxpayer.
    doc.SetCasilla(77, 0, QString());
    doc.SetCasilla(76, 0, QString());
    ASSERT_TRUE(Generar());
    ASSERT_EQ(aCodigos.size(), 2) << Hallazgos().join(u'\n').toStdString();
    EXPECT_EQ(Casilla650(aCodigos[0], 1), Nif(1));
    EXPECT_EQ(Casilla650(aCodigos[1], 1), Nif(3));
}

// ---- Kinds of declaration --------------------------------------------------------------------

namespace {

struct stTipo
{
    const char* sTag;
    // The class of liquidation chosen.
    const char* sClase;
    // Form-650 boxes expected, "box=value"; "box=" for an empty one.
    QStringList casillas;
};

class TiposGeneracion : public CGeneracionTest, public ::testing::WithParamInterface<stTipo>
{
protected:
    TiposGeneracion()
        : CGeneracionTest(QString::fromLatin1(GetParam().sTag))
    {
        doc.m_clase->first = QString::fromLatin1(GetParam().sClase);
    }
};

} // namespace

TEST_P(TiposGeneracion, CadaTipoDeDeclaracionDaSusCasillas)
{
    Herederos(1);
    const QString sTipo = doc.GetCasilla(8754, 0);
    ASSERT_TRUE(Generar());
    ASSERT_EQ(aCodigos.size(), 1) << Hallazgos().join(u'\n').toStdString();
    for (const QString& sCasilla : GetParam().casillas) {
        const QStringList partes = sCasilla.split(u'=');
        EXPECT_EQ(Casilla650(aCodigos[0], partes[0].toInt()), partes[1]) << sCasilla.toStdString();
    }
    EXPECT_EQ(Casilla650(aCodigos[0], 146), sTipo);
    if (sTipo == u"4") {
        EXPECT_EQ(doc.m_nClasesPedidas, 0);
        EXPECT_EQ(doc.GetCasilla(2, 0), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(doc.GetCasilla(183, 0), QStringLiteral("T"));
    } else {
        EXPECT_EQ(doc.m_nClasesPedidas, 1);
        EXPECT_EQ(doc.GetCasilla(2, 0), QStringLiteral("20/05/2025"));
        EXPECT_EQ(doc.GetCasilla(183, 0), QLatin1String(GetParam().sClase));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pelvan, TiposGeneracion,
    ::testing::Values(
        // Ordinary: the annex-10 part (the account and 3 % of household
        // goods), the place and date of the presentation.
        stTipo{"1", "T",
               {"110=N", "120=N", "105=103.000,00", "35=103.000,00", "116=103.000,00", "148=H", "150=", "119=N",
                "118=N", "127=VARDEL a", "124=20", "125=MAYO", "126=2025"}},
        stTipo{"1", "A", {"119=S", "118=N"}},
        stTipo{"1", "P", {"119=N", "118=S"}},
        stTipo{"4", "A", {"110=S", "120=N", "119=N", "118=N", "105=", "35=", "129=", "148=", "36="}},
        stTipo{"3", "T", {"120=S", "110=N", "105="}},
        // The reference's last eleven characters split in four, one and six;
        // what precedes them is its prefix.
        stTipo{"2;20241234567", "T", {"150=S", "151=", "112=2024", "153=1", "113=234567", "149=20241234567"}},
        stTipo{"2;ABC20241234567", "T", {"151=ABC", "112=2024", "153=1", "113=234567"}},
        stTipo{"2;X20241234567", "T", {"151=X", "112=2024", "153=1", "113=234567"}}));

// ---- Failures ----------------------------------------------------------------------------------

TEST_F(GeneracionPelvan, SinClaseDeLiquidacionNoSeGeneraNada)
{
    Herederos(1);
    doc.m_clase.reset();
    EXPECT_FALSE(Generar());
    EXPECT_TRUE(doc.HuboErrorConexion());
    EXPECT_EQ(PeticionesCodigo(), 0);
    EXPECT_EQ(doc.GetEstado(), QStringLiteral("0"));
    EXPECT_EQ(Declaraciones650(), 0);
}

TEST_F(GeneracionPelvan, UnPrimerGuardadoRechazadoNoPreguntaNiEscribeReducciones)
{
    Herederos(1);
    ViviendaConReduccion();
    ASSERT_TRUE(doc.SalvarDatos());
    // Another user saved the declaration meanwhile.
    bd.Sql(QStringLiteral("UPDATE FUDECLAR SET FETIMESTAMP = '2001-01-01T00:00:00' WHERE CDDECLAR = ?"),
           {doc.GetCodDeclar()});
    QStringList codigos;
    EXPECT_FALSE(doc.GenerarAutoliquidacion(errores, sModelo, codigos));
    EXPECT_EQ(doc.m_nClasesPedidas, 0);
    EXPECT_EQ(ReduccionVivienda(), -1.0);
    EXPECT_EQ(PeticionesCodigo(), 0);
}

// The common generation would refuse them only after the first save, the
// class of liquidation, the private document and the automatic reductions,
// whose undo would clear what the declaration keeps.
TEST_F(GeneracionPelvan, GeneradaOAbiertaParaConsultaSeRechazaSinPreguntarNiTocarSusReducciones)
{
    Herederos(1);
    ViviendaConReduccion();
    doc.SetCasilla(174, 0, kSi);
    const auto reducciones = [this](const QString& sCodigo) {
        QStringList filas;
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT NUMORDEN, DENIFSUJPASIVO, DEDESC, DEVALRED, CDCLAVE "
                                                       "FROM FUBIERBF WHERE CDDECLAR = ? ORDER BY NUMORDEN"),
                                        {sCodigo});
        while (q.next())
            filas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toString(), q.value(4).toString()}
                         .join(u' ');
        return filas;
    };
    const auto rechazada = [&](CPelvanGenerado& generado, const QString& sTexto) {
        const QStringList antes = reducciones(generado.GetCodDeclar());
        ASSERT_FALSE(antes.isEmpty());
        const int nClases = generado.m_nClasesPedidas;
        const int nPeticiones = PeticionesCodigo();
        app.m_mensajes.clear();
        errores.clear();
        aCodigos = {QStringLiteral("previo")};
        EXPECT_FALSE(generado.GenerarAutoliquidacion(errores, sModelo, aCodigos));
        EXPECT_EQ(Hallazgos(), QStringList{generado.GetCodDeclar() + QStringLiteral("@0/0 1 ") + sTexto});
        EXPECT_EQ(aCodigos, QStringList());
        EXPECT_EQ(generado.m_nClasesPedidas, nClases);
        EXPECT_EQ(Mensajes(), QStringList());
        EXPECT_EQ(PeticionesCodigo(), nPeticiones);
        EXPECT_EQ(reducciones(generado.GetCodDeclar()), antes);
        EXPECT_EQ(generado.Tipos(), PaginasOrdinarias());
    };

    // A draft whose reduction was stored, opened for reading only.
    bd.Sql(QStringLiteral("UPDATE FUBIERBF SET DEVALRED = 95000 WHERE CDDECLAR = ?"), {doc.GetCodDeclar()});
    ASSERT_TRUE(doc.SalvarDatos());
    {
        SCOPED_TRACE("solo lectura");
        CPelvanGenerado consulta;
        ASSERT_TRUE(consulta.CargarDatos(doc.GetCodDeclar(), false, false));
        rechazada(consulta, QStringLiteral(
                                "La declaración está abierta solo para consulta: no se puede generar su autoliquidación."));
    }

    // Generated: its private document declined, its reductions computed.
    app.Responder({IDNO});
    ASSERT_TRUE(Generar());
    ASSERT_EQ(doc.GetEstado(), QStringLiteral("1"));
    ASSERT_GT(ReduccionVivienda(), 0.0);
    SCOPED_TRACE("generada");
    rechazada(doc, QStringLiteral("La autoliquidación de esta declaración ya está generada y no se puede generar de "
                                  "nuevo."));
}

TEST_F(GeneracionPelvan, SinElModelo650LaDeclaracionQuedaEnBorrador)
{
    const struct
    {
        QString sRuta;
        QString sMensaje;
    } casos[] = {
        {QStringLiteral("/no/existe/libSorvik.so"), QStringLiteral("Error: El modelo 650 no está disponible")},
        {CCargadorModelos::RutaEnPrograma(QStringLiteral("libTengal.so")),
         QStringLiteral("Error: El fichero \"libTengal.so\" no es válido")},
    };
    Herederos(1);
    ViviendaConReduccion();
    doc.SetCasilla(174, 0, kSi);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sRuta.toStdString());
        doc.m_sRuta650 = caso.sRuta;
        app.m_mensajes.clear();
        // The private document asked for, then the error.
        app.Responder({IDYES});
        EXPECT_FALSE(Generar());
        ASSERT_FALSE(app.m_mensajes.isEmpty());
        EXPECT_EQ(app.m_mensajes.last().texto, caso.sMensaje);
        EXPECT_EQ(app.m_mensajes.last().tipo, unsigned(MB_OK | MB_ICONERROR));
        EXPECT_EQ(doc.GetEstado(), QStringLiteral("0"));
        EXPECT_NE(doc.GetCodDeclar(), CodigoOficial(1));
        EXPECT_EQ(PeticionesCodigo(), 0);
        // Undone: no private page, the reduction as stored before.
        EXPECT_EQ(doc.Tipos(), PaginasOrdinarias());
        EXPECT_EQ(ReduccionVivienda(), -1.0);
    }
}

TEST_F(GeneracionPelvan, ConHallazgosGravesSeDeshaceElDocumentoPrivadoYNoHay650)
{
    Herederos(1);
    ViviendaConReduccion();
    doc.SetCasilla(174, 0, kSi);
    // No taxpayer NIF on annex 1: a severe finding.
    doc.SetCasilla(87, 0, QString());
    app.Responder({IDYES});
    EXPECT_TRUE(Generar());
    EXPECT_TRUE(CTesalDoc::HayErroresGravesEnLista(errores));
    EXPECT_EQ(sModelo, QStringLiteral("650"));
    EXPECT_EQ(aCodigos, QStringList());
    EXPECT_EQ(Declaraciones650(), 0);
    EXPECT_EQ(doc.GetEstado(), QStringLiteral("0"));
    EXPECT_EQ(doc.Tipos(), PaginasOrdinarias());
    EXPECT_EQ(ReduccionVivienda(), -1.0);
}

// A generation that stops, before its code is asked or without one, stores
// none of the private document and automatic reductions it made: the
// declaration read back from the database is the draft the undo left, as the
// user's own save of it would store it.
struct CasoDeshecha
{
    const char* sCaso;
    bool bHallazgoGrave; // else the code service refuses the request
};

void PrintTo(const CasoDeshecha& caso, std::ostream* os)
{
    *os << caso.sCaso;
}

class GeneracionDeshecha : public GeneracionPelvan, public ::testing::WithParamInterface<CasoDeshecha>
{
protected:
    // The stored declaration opened again: its page types and each page's
    // boxes.
    std::pair<QStringList, QList<CMapaCasillas>> Guardada()
    {
        CPelvan leida;
        EXPECT_TRUE(leida.CargarDatos(doc.GetCodDeclar(), false, false));
        QList<CMapaCasillas> casillas;
        for (int n = 0; n < leida.GetNumPaginas(); ++n)
            casillas << (leida.GetPagina(n).pCasillas ? *leida.GetPagina(n).pCasillas : CMapaCasillas());
        return {leida.Tipos(), casillas};
    }
};

TEST_P(GeneracionDeshecha, LaDeclaracionGuardadaEsElBorradorQueDejaElDeshacer)
{
    Herederos(1);
    ViviendaConReduccion();
    doc.SetCasilla(174, 0, kSi);
    if (GetParam().bHallazgoGrave)
        doc.SetCasilla(87, 0, QString()); // no taxpayer NIF on annex 1
    else
        servidor.m_responder = [](const CPeticionHttp& peticion) {
            return peticion.m_cuerpo.contains(kMetodo)
                       ? RespuestaRpc(QLatin1String(kMetodo), QStringLiteral("-5;rechazada"))
                       : RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("OK"));
        };
    app.Responder({IDYES});
    EXPECT_EQ(Generar(), GetParam().bHallazgoGrave);
    EXPECT_EQ(PeticionesCodigo(), GetParam().bHallazgoGrave ? 0 : 1);
    EXPECT_EQ(doc.GetEstado(), QStringLiteral("0"));
    ASSERT_EQ(doc.Tipos(), PaginasOrdinarias());
    ASSERT_EQ(ReduccionVivienda(), -1.0);

    // Closed without saving and opened again.
    const auto guardada = Guardada();
    EXPECT_EQ(guardada.first, PaginasOrdinarias());
    ASSERT_TRUE(doc.SalvarDatos());
    EXPECT_EQ(guardada, Guardada());
}

INSTANTIATE_TEST_SUITE_P(Casos, GeneracionDeshecha,
                         ::testing::Values(CasoDeshecha{"HallazgoGrave", true},
                                           CasoDeshecha{"SinCodigoOficial", false}),
                         [](const ::testing::TestParamInfo<CasoDeshecha>& info) {
                             return std::string(info.param.sCaso);
                         });

// Another instance deletes the draft while its code is asked for: the
// generation stops with one message, stores nothing under the code it got,
// and leaves the document the draft it was.
TEST_F(GeneracionPelvan, UnBorradorDadoDeBajaMientrasSePideSuCodigoSeDiceUnaVezYNoSeGuardaNada)
{
    BorradorGuardado(1);
    const QString sTemporal = doc.GetCodDeclar();
    bool bBorrada = false;
    servidor.m_responder = [&](const CPeticionHttp& peticion) {
        if (!peticion.m_cuerpo.contains(kMetodo))
            return RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("OK"));
        // Deleted from another connection that does not wait: no write
        // lock is held while the code is waited for.
        CDaoDatabase otra;
        otra.Open(bd.ruta());
        otra.SetEsperaBloqueo(0);
        bBorrada = EliminarDeclaracion(otra, sTemporal);
        return RespuestaRpc(QLatin1String(kMetodo), CodigoOficial(++m_nCodigos));
    };
    app.Responder({IDYES});
    EXPECT_FALSE(Generar());
    EXPECT_TRUE(bBorrada);
    EXPECT_EQ(PeticionesCodigo(), 1);
    // The private document asked for, then what happened, once.
    EXPECT_EQ(Mensajes(), (QStringList{QStringLiteral("¿Desea generar documento privado de manifestación de herencia?"),
                                       QStringLiteral("La declaración ha sido dada de baja por otro usuario.")}));

    EXPECT_EQ(doc.GetCodDeclar(), sTemporal);
    EXPECT_EQ(doc.GetEstado(), QStringLiteral("0"));
    EXPECT_TRUE(doc.EsModoEdicion());
    EXPECT_EQ(doc.Tipos(), PaginasOrdinarias());
    EXPECT_TRUE(aCodigos.isEmpty());
    EXPECT_EQ(bd.FilasDeclaracion(CodigoOficial(1)), QStringList());
    EXPECT_EQ(bd.FilasDeclaracion(sTemporal), QStringList());
    EXPECT_EQ(Declaraciones650(), 0);
    EXPECT_EQ(bd.db().GetNivelTransaccion(), 0);
}

namespace {

const char* const kVariableHijo = "PELVAN_GENERACION_INTERRUMPIDA";
const char* const kVariableCodigo = "PELVAN_GENERACION_CODIGO";

} // namespace

// Run by the test below as a child process: opens the stored draft as its
// window does and generates it, the private document asked for.
TEST(GeneracionInterrumpida, Hijo)
{
    const QString sRuta = qEnvironmentVariable(kVariableHijo);
    if (sRuta.isEmpty())
        GTEST_SKIP() << "only as the child of GeneracionPelvan.UnProcesoQueMuereEsperandoSuCodigoDejaElBorradorComoEstaba";
    CAppGrabadora app;
    CDaoDatabase db;
    db.Open(sRuta);
    app.m_pDB = &db;
    CAjustesInternet internet;
    CAjustesInternet::EstablecerPrueba(&internet);
    CPelvanGenerado doc;
    ASSERT_TRUE(doc.CargarDatos(qEnvironmentVariable(kVariableCodigo), true, false));
    doc.CargarTablasAuxiliares();
    app.Responder({IDYES});
    QList<CTesalDoc::stError> errores;
    QString sModelo;
    QStringList codigos;
    doc.GenerarAutoliquidacion(errores, sModelo, codigos);
    CAjustesInternet::EstablecerPrueba(nullptr);
}

// A program that ends while it waits for the official code leaves the draft
// as its last save stored it: no presentation date nor class, no private
// pages, the reductions as they were; and it holds no write lock meanwhile.
TEST_F(GeneracionPelvan, UnProcesoQueMuereEsperandoSuCodigoDejaElBorradorComoEstaba)
{
    BorradorGuardado(2);
    const QString sCodigo = doc.GetCodDeclar();
    // The draft as an instance that opens it and saves it stores it.
    {
        CPelvanGenerado abierta;
        ASSERT_TRUE(abierta.CargarDatos(sCodigo, true, false));
        abierta.CargarTablasAuxiliares();
        ASSERT_TRUE(abierta.SalvarDatos());
    }
    const QStringList antes = bd.FilasDeclaracion(sCodigo);
    ASSERT_EQ(bd.Valor(QStringLiteral("SELECT COUNT(*) FROM FUESTRUDE WHERE CDDECLAR = ?"), {sCodigo}),
              QStringLiteral("12"));
    const double dReduccion = ReduccionVivienda();

    // The service keeps its answer; the child would wait a minute for it.
    DirigirServiciosAutoliquidacion(bd.db(), servidor.Url(QString()), QLatin1String(kMetodo), 60);
    servidor.m_responder = [](const CPeticionHttp& peticion) {
        if (!peticion.m_cuerpo.contains(kMetodo))
            return RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("OK"));
        CRespuestaHttp silencio;
        silencio.m_bSilencio = true;
        return silencio;
    };
    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(kVariableHijo), bd.ruta());
    entorno.insert(QString::fromLatin1(kVariableCodigo), sCodigo);
    hijo.setProcessEnvironment(entorno);
    hijo.setProcessChannelMode(QProcess::MergedChannels);
    hijo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=GeneracionInterrumpida.Hijo")});
    const bool bEsperando =
        QTest::qWaitFor([&] { return PeticionesCodigo() > 0 || hijo.state() == QProcess::NotRunning; }, 60000);
    ASSERT_TRUE(bEsperando && PeticionesCodigo() == 1) << hijo.readAll().constData();
    ASSERT_EQ(hijo.state(), QProcess::Running) << hijo.readAll().constData();

    // Another instance takes the write lock at once while the child waits.
    bool bLibre = false;
    EXPECT_NO_THROW({
        bd.db().BeginTransSinEspera();
        bLibre = true;
        bd.db().Rollback();
    });
    EXPECT_TRUE(bLibre);

    hijo.kill();
    ASSERT_TRUE(hijo.waitForFinished(10000));
    EXPECT_EQ(bd.FilasDeclaracion(sCodigo), antes);
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT COUNT(*) FROM FUESTRUDE WHERE CDDECLAR = ?"), {sCodigo}),
              QStringLiteral("12"));
    EXPECT_EQ(ReduccionVivienda(), dReduccion);
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT COUNT(*) FROM FUDECLAR WHERE CDDECLAR <> ? AND CDMODELO LIKE '6%'"),
                       {sCodigo}),
              QStringLiteral("0"));
}

TEST_F(GeneracionPelvan, UnaPaginaQueNoCabeEnSuCodigoParaLaGeneracionAntesDelCodigo)
{
    Herederos(1);
    // Four urban properties in the region with long descriptions: the
    // page's payload runs past what a symbol carries.
    const int n2A = doc.PosPag(QStringLiteral("2A"));
    for (int r = 0; r < 4; ++r) {
        doc.SetCasilla(2309 + r, n2A, QStringLiteral("CL"));
        for (int nColumna = 2313; nColumna < 2409; nColumna += 4)
            doc.SetCasilla(nColumna + r, n2A, QString(20, QChar(u'A' + r)));
    }
    ASSERT_GT(doc.GenerarCodigoPDF417(n2A).size(), CTesalDoc::MAX_LONG_CODIGO_PDF417);
    EXPECT_TRUE(Generar());
    EXPECT_EQ(PeticionesCodigo(), 0);
    EXPECT_EQ(doc.GetEstado(), QStringLiteral("0"));
    QStringList paginas;
    for (const CTesalDoc::stError& e : std::as_const(errores))
        if (e.sTexto.contains(QStringLiteral("no caben en su código de barras")))
            paginas << QStringLiteral("%1 %2").arg(e.nPagina).arg(e.sTipo);
    EXPECT_EQ(paginas, QStringList{QStringLiteral("%1 1").arg(n2A)}) << Hallazgos().join(u'\n').toStdString();
}

// A form 650 that cannot be made, saved or given its parties undoes the whole
// generation, whatever was made before it: the declaration is the draft it
// was, under its temporary code with its documents and files, and no form
// 650 nor any of their parties is stored. Saved again and, once the cause is
// gone, generated anew, it gets every form 650 with its parties.
TEST_F(GeneracionPelvan, UnFallo650DejaElBorradorSinNingunoYLuegoSeHacenTodos)
{
    const QString sAgotado = CCargadorModelos::RutaEnPrograma(QStringLiteral("libSorvikAgotado.so"));
    CBibliotecaDinamica agotado;
    ASSERT_TRUE(agotado.Abrir(sAgotado)) << agotado.GetError().toStdString();
    const struct
    {
        const char* sNombre;
        int nFallido; // the taxpayer whose form 650 fails
        QString sPreparar, sDeshacer; // the database's side of it
        int nDocumentos; // what the plug-in makes; -1: the real one
        const char* sMensaje;
        const char* sMotivo;
    } casos[] = {
        // The header of the fifth form 650 is refused, on the file.
        {"fifth save", 5,
         QStringLiteral("CREATE TRIGGER quinto BEFORE INSERT ON FUDECLAR WHEN NEW.CDMODELO = '650A1' AND "
                        "(SELECT COUNT(*) FROM FUDECLAR WHERE CDMODELO = '650A1') >= 4 "
                        "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"),
         QStringLiteral("DROP TRIGGER quinto"), -1, "disco lleno", "no se ha podido guardar su autoliquidación"},
        {"no third document", 3, {}, {}, 2, "Error: No hay memoria para crear un nuevo modelo",
         "no se ha podido preparar su autoliquidación"},
        {"the second's parties", 2,
         QStringLiteral("CREATE TRIGGER partes BEFORE INSERT ON PAINTERVIN WHEN NEW.DENIF = '%1' AND "
                        "NEW.CDDECLAR LIKE '650%' BEGIN SELECT RAISE(ABORT, 'sin partes'); END")
             .arg(Nif(2)),
         QStringLiteral("DROP TRIGGER partes"), -1, "sin partes",
         "no se han podido copiar sus intervinientes a su autoliquidación"},
    };
    Herederos(6);
    const QString sTemporal = doc.GetCodDeclar();
    bd.Sql(QStringLiteral("INSERT INTO FUDOCUMENTOS (CDDECLAR, NUMORDEN, DESCRIPCION) VALUES (?, 1, 'Escritura')"),
           {sTemporal});
    bd.Sql(QStringLiteral("INSERT INTO FUFICHEROS (CDDECLAR, NUMORDEN, FICHERO) VALUES (?, 1, 'escritura.pdf')"),
           {sTemporal});
    const auto filas = [this](const char* sTabla, const QString& sCodigo) {
        return bd.Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDDECLAR = ?").arg(QLatin1String(sTabla)),
                        {sCodigo})
            .toInt();
    };
    const int nPartes660 = filas("PAINTERVIN", sTemporal);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sNombre);
        if (!caso.sPreparar.isEmpty())
            bd.Sql(caso.sPreparar);
        if (caso.nDocumentos >= 0) {
            agotado.Funcion<void (*)(int)>("PermitirDocumentos")(caso.nDocumentos);
            doc.m_sRuta650 = sAgotado;
        }
        app.m_mensajes.clear();
        const int nCodigo = m_nCodigos + 1;
        EXPECT_FALSE(Generar());
        ASSERT_FALSE(Mensajes().isEmpty());
        EXPECT_TRUE(Mensajes().last().contains(QLatin1String(caso.sMensaje))) << Mensajes().last().toStdString();
        EXPECT_EQ(PeticionesCodigo(), nCodigo);

        // Nothing generated.
        EXPECT_EQ(doc.GetCodDeclar(), sTemporal);
        EXPECT_EQ(doc.GetEstado(), QStringLiteral("0"));
        EXPECT_TRUE(doc.EsModoEdicion());
        EXPECT_TRUE(aCodigos.isEmpty());
        EXPECT_EQ(Estado(sTemporal), QStringLiteral("0"));
        EXPECT_EQ(filas("FUDECLAR", CodigoOficial(nCodigo)), 0);
        EXPECT_EQ(Declaraciones650(), 0);
        EXPECT_EQ(bd.Valor(QStringLiteral("SELECT COUNT(*) FROM PAINTERVIN WHERE CDDECLAR <> ?"), {sTemporal}),
                  QStringLiteral("0"));
        EXPECT_EQ(filas("PAINTERVIN", sTemporal), nPartes660);
        EXPECT_EQ(filas("FUDOCUMENTOS", sTemporal), 1);
        EXPECT_EQ(filas("FUFICHEROS", sTemporal), 1);
        // Each taxpayer told why it has none.
        const QString sFallido = QStringLiteral("no se pudo hacer la de %1, N.I.F. %2")
                                     .arg(NombreSinSep(Nif(caso.nFallido)), Nif(caso.nFallido));
        QList<CTesalDoc::stAutoliquidacionDerivada> esperadas;
        for (int n = 1; n <= 6; ++n)
            esperadas.append({NombreSinSep(Nif(n)), Nif(n), QString(),
                              n == caso.nFallido ? QString::fromUtf8(caso.sMotivo) : sFallido});
        EXPECT_EQ(doc.GetAutoliquidacionesDerivadas(), esperadas);

        // The draft is stored as the user leaves it.
        EXPECT_TRUE(doc.SalvarDatos());
        EXPECT_EQ(Estado(sTemporal), QStringLiteral("0"));
        if (!caso.sDeshacer.isEmpty())
            bd.Sql(caso.sDeshacer);
        doc.m_sRuta650.clear();
    }

    // Generated at last: every taxpayer has a form 650 with its parties.
    ASSERT_TRUE(Generar());
    EXPECT_EQ(Hallazgos(), QStringList());
    const QString sOficial = CodigoOficial(m_nCodigos);
    EXPECT_EQ(doc.GetCodDeclar(), sOficial);
    EXPECT_EQ(Estado(sOficial), QStringLiteral("1"));
    EXPECT_EQ(filas("FUDECLAR", sTemporal), 0);
    EXPECT_EQ(filas("FUDOCUMENTOS", sOficial), 1);
    EXPECT_EQ(filas("FUFICHEROS", sOficial), 1);
    ASSERT_EQ(aCodigos.size(), 6);
    EXPECT_EQ(Declaraciones650(), 6);
    QList<CTesalDoc::stAutoliquidacionDerivada> esperadas;
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Casilla650(aCodigos[n - 1], 1), Nif(n));
        EXPECT_EQ(Partes(aCodigos[n - 1]), Partes650(Nif(n)));
        esperadas.append({NombreSinSep(Nif(n)), Nif(n), aCodigos[n - 1], QString()});
    }
    EXPECT_EQ(doc.GetAutoliquidacionesDerivadas(), esperadas);
}

// A generation that fails once every form 650 is made, at its commit, takes
// them all with it: the draft stays as it was, and no form 650 is named.
TEST_F(GeneracionPelvan, UnaConfirmacionFallidaTrasLos650NoDejaNingunoNiLosNombra)
{
    Herederos(2);
    const QString sTemporal = doc.GetCodDeclar();
    // Each form 650's header breaks a key that is checked at the commit.
    bd.Sql(QStringLiteral("PRAGMA foreign_keys = ON"));
    bd.Sql(QStringLiteral("CREATE TABLE nada (y PRIMARY KEY)"));
    bd.Sql(QStringLiteral("CREATE TABLE vigia (x REFERENCES nada (y) DEFERRABLE INITIALLY DEFERRED)"));
    bd.Sql(QStringLiteral("CREATE TRIGGER vigilar AFTER INSERT ON FUDECLAR WHEN NEW.CDMODELO = '650A1' "
                          "BEGIN INSERT INTO vigia VALUES (1); END"));
    EXPECT_FALSE(Generar());
    EXPECT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(doc.GetCodDeclar(), sTemporal);
    EXPECT_EQ(Estado(sTemporal), QStringLiteral("0"));
    EXPECT_EQ(Declaraciones650(), 0);
    EXPECT_TRUE(aCodigos.isEmpty());
    EXPECT_EQ(doc.GetAutoliquidacionesDerivadas(), QList<CTesalDoc::stAutoliquidacionDerivada>());
}

// A taxpayer with a name but no NIF gets no form 650, and is told why; the
// others get theirs.
TEST_F(GeneracionPelvan, UnSujetoSinNifSeListaSinAutoliquidacion)
{
    Herederos(3);
    doc.SetCasilla(77, 0, QString());
    ASSERT_TRUE(Generar());
    ASSERT_EQ(aCodigos.size(), 2);
    EXPECT_EQ(doc.GetAutoliquidacionesDerivadas(),
              (QList<CTesalDoc::stAutoliquidacionDerivada>{
                  {NombreSinSep(Nif(1)), Nif(1), aCodigos[0], QString()},
                  {NombreSinSep(Nif(2)), QString(), QString(), QStringLiteral("no tiene N.I.F.")},
                  {NombreSinSep(Nif(3)), Nif(3), aCodigos[1], QString()}}));
}

// ---- Boxes of the heir ---------------------------------------------------------------------------

TEST_F(GeneracionPelvan, LaBaseLiquidableNuncaEsNegativaNiLaNudaPropiedadFallida)
{
    Herederos(1);
    // A tax-benefit reduction above what the heir acquires.
    bd.Fila(QStringLiteral("FUBIERBF"), {"CDDECLAR", "NUMORDEN", "DENIFSUJPASIVO", "DEDESC", "DEVALRED", "CDCLAVE"},
            {doc.GetCodDeclar(), 1, Nif(1), "06", 500000, 0});
    doc.CargarTablasAuxiliares();
    doc.CalcularTotalesAnexo5();
    Repartir();
    ASSERT_TRUE(Generar());
    ASSERT_EQ(aCodigos.size(), 1) << Hallazgos().join(u'\n').toStdString();
    EXPECT_GT(Currency2Double(Casilla650(aCodigos[0], 44)), 500000.0);
    EXPECT_EQ(Casilla650(aCodigos[0], 45), QStringLiteral("0,00"));
    // No succession type gives no bare-ownership share.
    EXPECT_EQ(Casilla650(aCodigos[0], 128), QStringLiteral("0,00"));
}

TEST_F(GeneracionPelvan, HijosPadresYNietosSoloEnLosGruposIYII)
{
    const struct
    {
        const char* sParentesco;
        const char* sGrupo;
        int nHijos, nPadres, nNietos;
    } casos[] = {
        {"HI", "I", 1, 0, 0},  {"HI", "II", 1, 0, 0}, {"HI", "III", 0, 0, 0}, {"NI", "II", 0, 0, 1},
        {"NI", "IV", 0, 0, 0}, {"PA", "II", 0, 1, 0}, {"MA", "II", 0, 1, 0},  {"PA", "I", 0, 0, 0},
        {"CO", "II", 0, 0, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.sParentesco) + " " + caso.sGrupo);
        // Slot 4 of the first page; the other rows are empty.
        doc.SetCasilla(160, 0, QString::fromLatin1(caso.sParentesco));
        doc.SetCasilla(161, 0, QString::fromLatin1(caso.sGrupo));
        int nHijos = -1, nPadres = -1, nNietos = -1;
        doc.CalcularNumHijosPadresNietos(nHijos, nPadres, nNietos);
        EXPECT_EQ(std::tuple(nHijos, nPadres, nNietos), std::tuple(caso.nHijos, caso.nPadres, caso.nNietos));
    }
    // Every page "1" counts, up to the first page of another type.
    doc.AnadirPagina(QStringLiteral("1"));
    doc.SetCasilla(125, 1, QStringLiteral("HI"));
    doc.SetCasilla(126, 1, QStringLiteral("I"));
    doc.SetCasilla(125, doc.PosPag(QStringLiteral("2A")), QStringLiteral("HI"));
    doc.SetCasilla(126, doc.PosPag(QStringLiteral("2A")), QStringLiteral("I"));
    int nHijos = 0, nPadres = 0, nNietos = 0;
    doc.CalcularNumHijosPadresNietos(nHijos, nPadres, nNietos);
    EXPECT_EQ(nHijos, 1);
}

TEST_F(GeneracionPelvan, LaReduccionDeSegurosCuentaUnaFilaPorPaginaDelAnexo9)
{
    const QString sNombre = NombreSinSep(Nif(1));
    const int n9 = doc.PosPag(QStringLiteral("9"));
    // Rows 2 and 6 of the first page name the heir; row 6 has boxes apart.
    doc.SetCasilla(9082, n9, sNombre);
    doc.SetCasilla(9092, n9, QStringLiteral("1.000,00"));
    doc.SetCasilla(9401, n9, sNombre);
    doc.SetCasilla(9403, n9, QStringLiteral("50,00"));
    double dImporte = -1;
    EXPECT_FALSE(doc.GetReduccionSeguros(sNombre, dImporte, true));
    EXPECT_EQ(dImporte, 1000.0);
    // A second page "9" adds its own row: the sixth one there.
    doc.AnadirPagina(QStringLiteral("9"));
    doc.SetCasilla(9401, n9 + 1, sNombre);
    doc.SetCasilla(9403, n9 + 1, QStringLiteral("50,00"));
    doc.GetReduccionSeguros(sNombre, dImporte, true);
    EXPECT_EQ(dImporte, 1050.0);
    // By the plain numbering the row's amount is its total column.
    doc.SetCasilla(9087, n9, QStringLiteral("7,00"));
    doc.GetReduccionSeguros(sNombre, dImporte, false);
    EXPECT_EQ(dImporte, 7.0);
    doc.GetReduccionSeguros(QStringLiteral("OTRO"), dImporte, true);
    EXPECT_EQ(dImporte, 0.0);
}
