// The split of a generated declaration per taxpayer, on Dorsen as the host
// loads it (through the loader, never linked) and against a loopback code
// service.
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "servidorhttp.h"

#include "database/dao/daodatabase.h"
#include "document/tesaldoc.h"
#include "foundation/cargadormodelos.h"
#include "foundation/constantes.h"
#include "services/ajustesinternet.h"

#include <QFile>
#include <QLibrary>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <tuple>

// Texts read as texts in the failure messages.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

namespace {

// The same text configures the client and lets the test server recognise a code request by its
// body, so the two cannot drift apart.
const QString kMetodo = QStringLiteral("obtenerCodigo");
const QString kPresentador = QStringLiteral("55555555K");
const QString kTransmitente = QStringLiteral("44444444A");

struct CSujeto
{
    QString nif;
    QString nombre;
    double dParticipacion;
    bool bIgual = false; // marked as an equal share (DEPARTICIGUAL)
};
// The three shares add up to 100. Parte and Igual keep the identity of these taxpayers and replace
// just the share.
const CSujeto kA{QStringLiteral("11111111H"), QStringLiteral("ALBA#ROS#ANA"), 50};
const CSujeto kB{QStringLiteral("22222222J"), QStringLiteral("BLANCO#SOL#BEA"), 25};
const CSujeto kC{QStringLiteral("33333333P"), QStringLiteral("CANO#MAR#CARLOS"), 25};

CSujeto Parte(const CSujeto& sujeto, double dParticipacion)
{
    return {sujeto.nif, sujeto.nombre, dParticipacion};
}
// An equal share, as the participants window stores it: the mark and no
// percentage.
CSujeto Igual(const CSujeto& sujeto)
{
    return {sujeto.nif, sujeto.nombre, 0, true};
}

// The act on urban property that a declaration liquidates, with page 0's
// boxes as the page computes them for the first taxpayer.
struct CActo
{
    // The defaults fit together for a taxpayer with half: 10.000,00 without reduction gives a base
    // of 5.000,00, and 0,50 % of that is 25,00. A test that changes one figure has to recompute
    // the later ones, because Declaracion stores them as given.
    const char* sExpresion = "AJG";
    const char* sValor = "10.000,00"; // the property's value: declared value and base
    const char* sPorcentajeReduccion = "0,00";
    const char* sReduccion = "0,00";
    const char* sBaseLiquidable = "5.000,00";
    const char* sTipo = "0,50";
    const char* sCuota = "25,00";
    bool bExento = false;
};

// Each test gets its own database, recording application and loopback server. Declaracion builds
// and stores a draft, Generar runs the generation on it, and the small query helpers read the
// outcome straight from the tables, apart from what the document says of itself.
class GeneracionDorsen : public ::testing::Test
{
protected:
    GeneracionDorsen()
    {
        app.m_pDB = &bd.db();
        // This installs a pointer to a member of the fixture in a place that outlives it, so the
        // destructor has to take it back before the member goes.
        CAjustesInternet::EstablecerPrueba(&internet);
        // The environment's value is the prefix of the two address keys below; changing one
        // without the other would leave the loopback addresses under keys of another environment.
        Parametro(CONST_Z_CLAVE_ENTORNO, QStringLiteral("PRU"));
        Parametro(QStringLiteral("PRUWSUrl"), servidor.Url(QStringLiteral("/autoliq")));
        Parametro(QStringLiteral("PRUWSCenUrl"), servidor.Url(QStringLiteral("/censo")));
        Parametro(CONST_WSMETODO, kMetodo);
        Parametro(CONST_WSURLXML, QStringLiteral("http://ws.vardel.example/autoliq"));
        Parametro(CONST_WSTIMEOUT, QStringLiteral("1"));
        Parametro(QStringLiteral("MMFinPVig"), QStringLiteral("31/12/2099"));
        Parametro(QStringLiteral("MMPVig601"), QStringLiteral("100"));
        // The notary's list entry matches what Declaracion writes: code N01 in box 40, and the two
        // parts around the # in boxes 39 and 994. The test of an unknown notary relies on N77
        // being absent here.
        bd.db().Execute(QStringLiteral("INSERT INTO PACONCOD (CDCONCEP, CDCODIGO, DEVALOR) VALUES ('NOT', 'N01', "
                                       "'NOTARIO#LUIS')"));
        // The census statistics are answered too; the code requests get
        // the codes in turn.
        Responder({QStringLiteral("6010000000011"), QStringLiteral("6010000000022"), QStringLiteral("6010000000033")});

        QString error;
        // A fatal assertion cannot be used in a constructor, so a failed load is just recorded
        // here and the tests check the module again before they use it.
        modulo = CCargadorModelos::Cargar(CCargadorModelos::RutaEnPrograma(QStringLiteral("libDorsen.so")), &error);
        EXPECT_NE(modulo, nullptr) << qPrintable(error);
        // Documents receive this library through SetInstance and need it to split a declaration.
        // It points at the file the loader really opened, or at no file when the load failed.
        biblioteca.setFileName(modulo ? modulo->Ruta() : QString());
    }
    ~GeneracionDorsen() override { CAjustesInternet::EstablecerPrueba(nullptr); }

    void Parametro(const QString& clave, const QString& valor)
    {
        // Replacing lets a parameter be set again, or override one that the test database already
        // holds, without a duplicate key.
        bd.db().Execute(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"),
                        {clave, valor});
    }
    void Responder(const QStringList& codigos)
    {
        // The lambda keeps its own copy of the codes, which must not be empty because last() is
        // evaluated on every code request. Requests of another kind are answered OK and not
        // counted, so m_nCodigos measures code requests alone.
        servidor.m_responder = [this, codigos](const CPeticionHttp& peticion) {
            if (!peticion.m_cuerpo.contains(kMetodo.toUtf8()))
                return RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("OK"));
            // The running count is the index: the first request gets the first code, and requests
            // past the end repeat the last one. Responder does not reset the count, so a caller
            // that wants its list served from the start sets m_nCodigos to 0.
            const int n = m_nCodigos++;
            return RespuestaRpc(kMetodo, codigos.value(n, codigos.last()));
        };
    }
    QString Valor(const QString& sql, const QVariantList& valores)
    {
        QSqlQuery q = bd.db().Consultar(sql, valores);
        // A missing row, a null and an empty text all come back as an empty string, so a test
        // cannot tell them apart through this helper.
        return q.next() ? q.value(0).toString() : QString();
    }
    int Filas(const QString& tabla, const QString& codigo)
    {
        // A table name cannot be a bound parameter, so it is put into the text; the code is bound
        // as usual.
        return Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDDECLAR = ?").arg(tabla), {codigo}).toInt();
    }
    QStringList Sujetos(const QString& codigo)
    {
        QStringList nifs;
        // The order is by tax number and not by NUMORDEN, so expected lists must be written in
        // ascending tax number, as kA, kB, kC are.
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT DENIF FROM PAINTERVIN WHERE CDDECLAR = ? AND CDROL = "
                                                       "'Sujeto Pasivo' ORDER BY DENIF"),
                                        {codigo});
        while (q.next())
            nifs << q.value(0).toString();
        return nifs;
    }

    void Interviniente(const QString& codigo, const QString& rol, const QString& nif, const QString& nombre, int orden,
                       double dParticipacion = 100, bool bIgual = false)
    {
        bd.db().Execute(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL, DENIF, DENOMBRE, "
                                       "NUMORDEN, DEPARTICIGUAL, DEGDOPARTINIG) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {QStringLiteral("I%1%2%3").arg(codigo, rol.left(3)).arg(orden), codigo, rol, nif, nombre,
                         orden, bIgual, dParticipacion});
    }

    // The scale of "AU0": bands of the net base (both ends included) and
    // their percentage.
    void Escala(std::initializer_list<std::tuple<double, double, double>> tramos)
    {
        // The fixed amount is 0, so the fee comes from the percentage alone. The validity dates
        // enclose the 2024 accrual date, without which the bands would not apply.
        for (const auto& [dDesde, dHasta, dPorcentaje] : tramos)
            bd.db().Execute(QStringLiteral("INSERT INTO PATARIFA (CDMODELO, CDTARIFA, CDTIPTAF, NUMORDEN, RANGOINI, "
                                           "RANGOFIN, VIMPORTE, PORCENTJ, FECDESDE, FECHASTA) VALUES ('601A1', "
                                           "'AU0', 'ESCALA', 1, ?, ?, 0, ?, '2000-01-01 00:00:00', "
                                           "'2099-12-31 00:00:00')"),
                            {dDesde, dHasta, dPorcentaje});
    }

    // A saved act on one urban property with these taxpayers, a transferor
    // and a presenter, its pages built from its rows.
    std::unique_ptr<CTesalDoc> Declaracion(const QList<CSujeto>& sujetos, const CActo& acto = {})
    {
        // The order matters. A first save stores the declaration, the participants and the
        // property are inserted under its code, and then CargarTablasAuxiliares builds the pages
        // from those rows: two for each taxpayer plus the annex, so one, two or three taxpayers
        // give 3, 5 or 7 pages.
        std::unique_ptr<CTesalDoc> doc(modulo->CrearModelo());
        doc->SetInstance(&biblioteca);
        EXPECT_TRUE(doc->NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2024"),
                                     QStringLiteral("1")));
        // Boxes 47 and 52 both carry the full value of the property, before reduction and share.
        // An exempt act turns box 49 to S and gives box 51 a value; otherwise 51 stays empty.
        const std::pair<int, const char*> casillas[] = {
            {0, "X01"},          {33, "S"},           {34, "N"},           {35, "N"},
            {37, acto.sExpresion}, {38, "COMPRAVENTA"}, {39, "NOTARIO"},   {994, "LUIS"},
            {40, "N01"},         {41, "77"},          {852, "05/03/2024"}, {856, "N"},
            {907, "2024"},       {47, acto.sValor},   {52, acto.sValor},   {53, acto.sPorcentajeReduccion},
            {54, acto.sReduccion}, {56, acto.sTipo},  {59, "0,00"},        {49, acto.bExento ? "S" : "N"},
            {50, "N"},           {51, acto.bExento ? "19" : ""},
        };
        for (const auto& [casilla, valor] : casillas)
            doc->SetCasilla(casilla, 0, QString::fromLatin1(valor));
        EXPECT_TRUE(doc->SalvarDatos());
        const QString codigo = doc->GetCodDeclar();
        // Orders start at 1 while pages start at 0 and go in pairs, so the taxpayer at index i has
        // its own page at 2*i: the second one is on page 2.
        for (int i = 0; i < sujetos.size(); ++i)
            Interviniente(codigo, QStringLiteral("Sujeto Pasivo"), sujetos.at(i).nif, sujetos.at(i).nombre, i + 1,
                          sujetos.at(i).dParticipacion, sujetos.at(i).bIgual);
        Interviniente(codigo, QStringLiteral("Transmitente"), kTransmitente, QStringLiteral("TRES#TRES#TERESA"), 1);
        Interviniente(codigo, QStringLiteral("Presentador"), kPresentador, QStringLiteral("PEREZ#PEREZ#PABLO"), 1);
        // The dots go first and the comma becomes a dot afterwards: 10.000,00 turns into 10000,00
        // and then 10000.00. In the opposite order the decimal point would be removed too, giving
        // 1000000.
        bd.db().Execute(QStringLiteral("INSERT INTO FUBIEURB (CDDECLAR, NUMORDEN, CDTIPBIE, DEVALDEC, CDPORTRA, "
                                       "DEREFCAT) VALUES (?, 1, 'VI', ?, 100, '9872023VH5797S0001WX')"),
                        {codigo, QString::fromLatin1(acto.sValor).remove(u'.').replace(u',', u'.').toDouble()});
        doc->CargarTablasAuxiliares();
        // These results are written once the pages exist, as the first taxpayer's page would leave
        // them. The other taxpayers' bases are not set here: they come from building the pages.
        doc->SetCasilla(55, 0, QString::fromLatin1(acto.sBaseLiquidable));
        for (int casilla : {57, 60, 62})
            doc->SetCasilla(casilla, 0, QString::fromLatin1(acto.sCuota));
        // The second save puts the results in the tables as well, which the tests that reopen the
        // declaration in another document depend on.
        EXPECT_TRUE(doc->SalvarDatos());
        return doc;
    }

    // The severe findings.
    QList<CTesalDoc::stError> Graves() const
    {
        QList<CTesalDoc::stError> graves;
        // Type "1" marks a finding that stops the generation. Tests that expect a clean run look
        // at errores itself, where milder findings count too.
        for (const auto& e : errores)
            if (e.sTipo == u"1")
                graves << e;
        return graves;
    }

    bool Generar(CTesalDoc& doc, QStringList& codigos)
    {
        QString codigo;
        // The list starts with a stale entry, so an empty list afterwards proves that the
        // generation cleared it, even when it stopped early. The code returned through the other
        // argument is not used; tests ask the document for it.
        codigos = {QStringLiteral("previo")};
        return doc.GenerarAutoliquidacion(errores, codigo, codigos);
    }

    QStringList Mensajes() const
    {
        // Messages pile up over the whole test, drafts and earlier generations included, which is
        // why tests look at the last ones or count occurrences instead of comparing the full list.
        QStringList textos;
        for (const auto& m : app.m_mensajes)
            textos << m.texto;
        return textos;
    }

    // Members are destroyed in reverse order, so the database must stay declared before the
    // application that keeps a pointer to it.
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    CAjustesInternet internet;
    CServidorHttp servidor;
    int m_nCodigos = 0;
    const CModuloModelo* modulo = nullptr;
    QLibrary biblioteca;
    QList<CTesalDoc::stError> errores;
};

TEST_F(GeneracionDorsen, CadaSujetoPasivoTieneSuAutoliquidacion)
{
    ASSERT_NE(modulo, nullptr);
    const auto doc = Declaracion({kA, kB, kC});
    // Three pairs of pages and the annex.
    ASSERT_EQ(doc->GetNumPaginas(), 7);
    QStringList codigos;
    ASSERT_TRUE(Generar(*doc, codigos));
    for (const auto& e : errores)
        ADD_FAILURE() << qPrintable(e.sCodigo + u' ' + e.sTexto + u' ' + e.sTipo);

    // C first, from the last taxpayer back to the second.
    EXPECT_EQ(codigos, QStringList({"6010000000022", "6010000000033"}));
    EXPECT_EQ(doc->GetCodDeclar(), QStringLiteral("6010000000011"));
    EXPECT_EQ(Mensajes().last(), QStringLiteral("Se han generado 3 liquidaciones"));

    // The source keeps A, its pair and the annex, saved so.
    EXPECT_EQ(doc->GetNumPaginas(), 3);
    EXPECT_EQ(Sujetos(doc->GetCodDeclar()), QStringList{kA.nif});
    // A second document reads the stored rows, so the check does not depend on what the generated
    // one holds in memory.
    const std::unique_ptr<CTesalDoc> origen(modulo->CrearModelo());
    ASSERT_TRUE(origen->CargarDatos(doc->GetCodDeclar(), false, false));
    EXPECT_EQ(origen->GetNumPaginas(), 3);

    // This order follows the codes: the first one in the list belongs to the last taxpayer.
    const CSujeto* sujetos[] = {&kC, &kB};
    for (int i = 0; i < 2; ++i) {
        const QString codigo = codigos.at(i);
        SCOPED_TRACE(codigo.toStdString());
        EXPECT_EQ(Valor(QStringLiteral("SELECT CDESTADO FROM FUDECLAR WHERE CDDECLAR = ?"), {codigo}),
                  QStringLiteral("1"));
        EXPECT_EQ(Sujetos(codigo), QStringList{sujetos[i]->nif});
        // The three rows are the declaration's own taxpayer plus copies of the transferor and the
        // presenter; the other taxpayers must not come along.
        EXPECT_EQ(Filas(QStringLiteral("PAINTERVIN"), codigo), 3);
        EXPECT_EQ(Filas(QStringLiteral("FUBIEURB"), codigo), 1);
        const std::unique_ptr<CTesalDoc> nuevo(modulo->CrearModelo());
        ASSERT_TRUE(nuevo->CargarDatos(codigo, false, false));
        EXPECT_EQ(nuevo->GetCasilla(1, 0), sujetos[i]->nif);
        EXPECT_EQ(nuevo->GetCasilla(16, 0), kTransmitente);
        EXPECT_EQ(nuevo->GetCasilla(40, 0), QStringLiteral("N01"));
        // The property's value is copied whole. The taxpayer's share is applied later, in the
        // base, and not here.
        EXPECT_EQ(nuevo->GetCasilla(47, 0), QStringLiteral("10.000,00"));
        EXPECT_EQ(nuevo->GetCasilla(31, 0), QStringLiteral("05/03/2024"));
    }
}

TEST_F(GeneracionDorsen, CadaSujetoPasivoLiquidaSuParteDeLaBaseTrasLaReduccion)
{
    ASSERT_NE(modulo, nullptr);
    // Both ends belong to a band, so the second begins a cent above the first and no amount in
    // cents falls in two bands or in none.
    Escala({{0, 5000, 1}, {5000.01, 1e9, 2}});
    const QList<CSujeto> mitades = {Parte(kA, 50), Parte(kB, 50)};
    const QList<CSujeto> sesentaCuarenta = {Parte(kA, 60), Parte(kB, 40)};
    // The share is taken after the reduction, and each taxpayer's own base picks its band, whose
    // percentage applies to the whole base. With 10 % off 10.000,00, the 9.000,00 left split into
    // 5.400,00 at 2 %, which is 108,00, and 3.600,00 at 1 %, which is 36,00. The undivided
    // 9.000,00 would have put both in the upper band. An exempt act keeps its bases and has no
    // fee.
    const struct {
        const char* sNombre;
        QList<CSujeto> sujetos;
        CActo acto;
        const char* sBaseSegundo;
        const char* sCuotaSegundo;
    } casos[] = {
        {"reducción a partes iguales", mitades, {"AJG", "1.000,00", "20,00", "200,00", "400,00", "0,50", "2,00"},
         "400,00", "2,00"},
        {"escala de dos tramos", sesentaCuarenta,
         {"AU0", "10.000,00", "0,00", "0,00", "6.000,00", "ESCALA", "120,00"}, "4.000,00", "40,00"},
        {"escala con reducción", sesentaCuarenta,
         {"AU0", "10.000,00", "10,00", "1.000,00", "5.400,00", "ESCALA", "108,00"}, "3.600,00", "36,00"},
        {"escala exenta", sesentaCuarenta, {"AU0", "10.000,00", "0,00", "0,00", "6.000,00", "", "0,00", true},
         "4.000,00", "0,00"},
    };
    int nCaso = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sNombre);
        ++nCaso;
        // Without this reset the second case would start at index 2 and get its last code for both
        // requests.
        m_nCodigos = 0;
        // The database is shared by the cases, so the case number goes into the codes to keep them
        // distinct: the second case uses codes ending in 21 and 22.
        Responder({QStringLiteral("60100000000%1%2").arg(nCaso).arg(1), QStringLiteral("60100000000%1%2").arg(nCaso).arg(2)});
        const auto doc = Declaracion(caso.sujetos, caso.acto);
        // Each taxpayer's page carries its share of the base after the
        // reduction.
        EXPECT_EQ(QStringList({doc->GetCasilla(55, 0), doc->GetCasilla(55, 2)}),
                  QStringList({caso.acto.sBaseLiquidable, caso.sBaseSegundo}));

        QStringList codigos;
        EXPECT_TRUE(Generar(*doc, codigos)) << qPrintable(Mensajes().join(u'\n'));
        for (const auto& e : errores)
            ADD_FAILURE() << qPrintable(e.sCodigo + u' ' + e.sTexto + u' ' + e.sTipo);
        EXPECT_EQ(doc->GetEstado(), QStringLiteral("1"));
        EXPECT_EQ(doc->GetCasilla(57, 0), QLatin1String(caso.acto.sCuota));
        // Fatal, because first() below needs an element.
        ASSERT_EQ(codigos.size(), 1);
        // The second taxpayer's own self-assessment passed its validation.
        const std::unique_ptr<CTesalDoc> segundo(modulo->CrearModelo());
        ASSERT_TRUE(segundo->CargarDatos(codigos.first(), false, false));
        EXPECT_EQ(segundo->GetEstado(), QStringLiteral("1"));
        EXPECT_EQ(segundo->GetCasilla(1, 0), kB.nif);
        // Read without rebuilding the pages, so these are the amounts the generation itself stored
        // for the second taxpayer.
        EXPECT_EQ(QStringList({segundo->GetCasilla(55, 0), segundo->GetCasilla(57, 0), segundo->GetCasilla(62, 0)}),
                  QStringList({caso.sBaseSegundo, caso.sCuotaSegundo, caso.sCuotaSegundo}));
    }
}

// However the participants window stores the shares, each taxpayer gets a
// self-assessment of its own share, and no declaration is left a draft. The
// act of 20.000,00 at 0,50 %.
TEST_F(GeneracionDorsen, CadaSujetoPasivoSeGeneraSeaCualSeaLaFormaDeSuParte)
{
    ASSERT_NE(modulo, nullptr);
    // Equal marks are turned into percentages with two decimals, and the remainder is not handed
    // to anyone. Three equal shares give 33,33 each: 33,33 % of 20.000,00 is 6.666,00, and 0,50 %
    // of that is 33,33. The three bases add up to 19.998,00.
    const struct {
        const char* sNombre;
        QList<CSujeto> sujetos;
        QStringList participaciones; // box 992 of each taxpayer, in order
        QStringList bases;           // box 55
        QStringList cuotas;          // boxes 57, 60 and 62
    } casos[] = {
        {"partes iguales marcadas", {Igual(kA), Igual(kB)}, {"50,00", "50,00"}, {"10.000,00", "10.000,00"},
         {"50,00", "50,00"}},
        {"mitades", {Parte(kA, 50), Parte(kB, 50)}, {"50,00", "50,00"}, {"10.000,00", "10.000,00"},
         {"50,00", "50,00"}},
        {"setenta y treinta", {Parte(kA, 70), Parte(kB, 30)}, {"70,00", "30,00"}, {"14.000,00", "6.000,00"},
         {"70,00", "30,00"}},
        {"tres a partes iguales", {Igual(kA), Igual(kB), Igual(kC)}, {"33,33", "33,33", "33,33"},
         {"6.666,00", "6.666,00", "6.666,00"}, {"33,33", "33,33", "33,33"}},
    };
    int nCaso = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sNombre);
        ++nCaso;
        m_nCodigos = 0;
        QStringList aCodigos;
        for (int i = 1; i <= caso.sujetos.size(); ++i)
            aCodigos << QStringLiteral("60100000000%1%2").arg(nCaso).arg(i);
        Responder(aCodigos);
        // CActo holds plain pointers, so these arrays have to live until Declaracion has copied
        // their text into the boxes.
        const QByteArray sBase = caso.bases.first().toLatin1();
        const QByteArray sCuota = caso.cuotas.first().toLatin1();
        const auto doc = Declaracion(
            caso.sujetos, {.sValor = "20.000,00", .sBaseLiquidable = sBase.constData(), .sCuota = sCuota.constData()});
        // Taken now because generating gives the document its issued code; the draft's code is
        // needed later to show that no participant stays under it.
        const QString sTemporal = doc->GetCodDeclar();
        QStringList codigos;
        EXPECT_TRUE(Generar(*doc, codigos)) << qPrintable(Mensajes().join(u'\n'));
        for (const auto& e : errores)
            ADD_FAILURE() << qPrintable(e.sCodigo + u' ' + e.sTexto + u' ' + e.sTipo);

        // One code per taxpayer, each asked once: the source's, then the
        // last taxpayer's back to the second's.
        EXPECT_EQ(m_nCodigos, caso.sujetos.size());
        // Fatal because the lookup below indexes the list by the number of taxpayers. The source's
        // code is left out, as the document itself carries it.
        ASSERT_EQ(codigos, aCodigos.mid(1));
        EXPECT_EQ(Mensajes().last(), QStringLiteral("Se han generado %1 liquidaciones").arg(caso.sujetos.size()));
        // No draft is left: every declaration there is, is generated.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FUDECLAR WHERE CDESTADO <> '1'"), {}),
                  QStringLiteral("0"));
        EXPECT_EQ(Filas(QStringLiteral("PAINTERVIN"), sTemporal), 0);

        // Each declaration, opened as the program opens it, holds one
        // taxpayer with that taxpayer's share and amounts.
        const QStringList todos = QStringList{doc->GetCodDeclar()} + codigos;
        for (int i = 0; i < caso.sujetos.size(); ++i) {
            // After the source, the list runs backwards. With three taxpayers, index 1 is found at
            // position 2 and index 2 at position 1; index 0 would fall past the end, hence its own
            // branch.
            const QString codigo = i == 0 ? todos.first() : todos.at(caso.sujetos.size() - i);
            SCOPED_TRACE(codigo.toStdString());
            EXPECT_EQ(Sujetos(codigo), QStringList{caso.sujetos.at(i).nif});
            const std::unique_ptr<CTesalDoc> abierta(modulo->CrearModelo());
            ASSERT_TRUE(abierta->CargarDatos(codigo, false, false));
            // Rebuilding the pages must not turn a lone taxpayer's share into the whole: the one
            // with 30 still shows 30,00 in box 992, and a third still shows 33,33.
            abierta->CargarTablasAuxiliares();
            EXPECT_EQ(abierta->GetEstado(), QStringLiteral("1"));
            EXPECT_EQ(abierta->GetNumPaginas(), 3);
            EXPECT_EQ(abierta->GetCasilla(1, 0), caso.sujetos.at(i).nif);
            const QString cuota = caso.cuotas.at(i);
            // Box 52 keeps the full value while box 55 holds the share of it, so a share applied
            // twice or not at all would show up here.
            EXPECT_EQ(QStringList({abierta->GetCasilla(992, 0), abierta->GetCasilla(52, 0), abierta->GetCasilla(55, 0),
                                   abierta->GetCasilla(57, 0), abierta->GetCasilla(60, 0), abierta->GetCasilla(62, 0)}),
                      QStringList({caso.participaciones.at(i), "20.000,00", caso.bases.at(i), cuota, cuota, cuota}));
        }
    }
}

TEST_F(GeneracionDorsen, UnSujetoPasivoQueNoPasariaLaValidacionDetieneLaGeneracion)
{
    ASSERT_NE(modulo, nullptr);
    // The scale ends at 5.000,00: A's 4.000,00 has its band, B's 6.000,00 none.
    Escala({{0, 5000, 1}});
    const auto doc = Declaracion({Parte(kA, 40), Parte(kB, 60)},
                                 {"AU0", "10.000,00", "0,00", "0,00", "4.000,00", "ESCALA", "40,00"});
    const QString codigo = doc->GetCodDeclar();
    QStringList codigos;
    // The call returns true although nothing was generated. The result does not report the
    // validation, so a caller has to read the severe findings.
    ASSERT_TRUE(Generar(*doc, codigos));

    // Found before any code was asked, on B's page.
    EXPECT_EQ(m_nCodigos, 0);
    const QList<CTesalDoc::stError> graves = Graves();
    ASSERT_EQ(graves.size(), 1);
    EXPECT_EQ(graves.first().sCodigo, QStringLiteral("601A100075"));
    // Page 2 is the second taxpayer's and box 1 holds its tax number, so the finding leads the
    // user to the person whose base has no band, not to the first page.
    EXPECT_EQ(graves.first().nPagina, 2);
    EXPECT_EQ(graves.first().nCasilla, 1);
    EXPECT_TRUE(graves.first().sTexto.contains(kB.nif)) << qPrintable(graves.first().sTexto);
    EXPECT_TRUE(graves.first().sTexto.contains(QStringLiteral("6.000,00"))) << qPrintable(graves.first().sTexto);

    // Nothing is split: the source is a draft with both taxpayers, and it
    // is the only declaration.
    EXPECT_TRUE(codigos.isEmpty());
    EXPECT_EQ(doc->GetEstado(), QStringLiteral("0"));
    EXPECT_EQ(doc->GetCodDeclar(), codigo);
    EXPECT_EQ(Sujetos(codigo), QStringList({kA.nif, kB.nif}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FUDECLAR WHERE CDDECLAR <> ?"), {codigo}),
              QStringLiteral("0"));
    // The detail tables are checked on their own, since rows left under another code would not
    // show in a count of declarations.
    for (const char* tabla : {"FUDETADE", "PAINTERVIN", "FUBIEURB"})
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDDECLAR <> ?").arg(QLatin1String(tabla)),
                        {codigo}),
                  QStringLiteral("0"))
            << tabla;
}

// A notary the user adds in the notaries window, not in its list, and a
// document dated before the accrual date, as the page stores them: each
// taxpayer's declaration passes as the source does.
// A notary code the list lacks, and a document date other than the accrual
// date without its "bis" mark, stop the generation before any code.
TEST_F(GeneracionDorsen, UnNotarioDesconocidoYUnaFechaDelDocumentoAjenaNoSeGeneran)
{
    ASSERT_NE(modulo, nullptr);
    // Two taxpayers are used so that each problem is seen to be reported once for the declaration,
    // not once per taxpayer.
    const auto doc = Declaracion({Igual(kA), Igual(kB)});
    for (const auto& [casilla, valor] : {std::pair{39, "NUEVO NOTARIO"}, {994, "EVA"}, {40, "N77"},
                                         {852, "01/03/2024"}, {856, ""}})
        doc->SetCasilla(casilla, 0, QString::fromLatin1(valor));
    ASSERT_TRUE(doc->SalvarDatos());
    QStringList codigos;
    // The result is left aside here; the findings, the empty list and the state tell whether it
    // was generated.
    Generar(*doc, codigos);
    QStringList graves;
    for (const auto& e : Graves())
        graves << e.sCodigo;
    // Sorting keeps the test independent of the order in which the validations run.
    graves.sort();
    EXPECT_EQ(graves, QStringList({"601A100041", "601A100043"}));
    EXPECT_TRUE(codigos.isEmpty());
    EXPECT_EQ(doc->GetEstado(), QStringLiteral("0"));
}

TEST_F(GeneracionDorsen, UnSoloSujetoPasivoNoSeParte)
{
    ASSERT_NE(modulo, nullptr);
    const auto doc = Declaracion({kA});
    QStringList codigos;
    ASSERT_TRUE(Generar(*doc, codigos));
    EXPECT_TRUE(codigos.isEmpty());
    EXPECT_EQ(doc->GetEstado(), QStringLiteral("1"));
    // The message with the number of declarations belongs to a split, so it must not appear for a
    // single taxpayer.
    EXPECT_FALSE(Mensajes().join(u'\n').contains(QStringLiteral("liquidaciones")));
}

// A reduction the page would not give, in the stored rows or brought in by
// the program's import: a severe finding at its box, and no code is asked.
// A's half of the base after the reduction is taxed at 0,50 %.
TEST_F(GeneracionDorsen, UnaReduccionQueLaPaginaNoDaraNoSeGenera)
{
    ASSERT_NE(modulo, nullptr);
    // The percentage must lie between 0 and 100 and the amount must match it. For 10.000,00 at 10
    // % that is 1.000,00, so 996,00 is refused at box 54 even though base and fee follow from it:
    // 9.004,00 halved is 4.502,00. At 100,01 % and -1,00 % the amounts do match, so the range
    // alone is reported, at box 53. The last row is consistent and passes.
    const struct {
        CActo acto;
        const char* sHallazgo; // null: it is generated
    } casos[] = {
        {{.sPorcentajeReduccion = "50,00", .sReduccion = "0,00", .sBaseLiquidable = "5.000,00", .sCuota = "25,00"},
         "601A100081@54"},
        {{.sPorcentajeReduccion = "10,00", .sReduccion = "996,00", .sBaseLiquidable = "4.502,00", .sCuota = "22,51"},
         "601A100081@54"},
        {{.sPorcentajeReduccion = "100,01", .sReduccion = "10.001,00", .sBaseLiquidable = "0,00", .sCuota = "0,00"},
         "601A100080@53"},
        {{.sPorcentajeReduccion = "-1,00", .sReduccion = "-100,00", .sBaseLiquidable = "5.050,00", .sCuota = "25,25"},
         "601A100080@53"},
        {{.sPorcentajeReduccion = "10,00", .sReduccion = "1.000,00", .sBaseLiquidable = "4.500,00", .sCuota = "22,50"},
         nullptr},
    };
    for (const auto& caso : casos)
        for (bool bImportada : {false, true}) {
            SCOPED_TRACE(std::string(caso.acto.sPorcentajeReduccion) + " " + caso.acto.sReduccion
                         + (bImportada ? ", importada" : ", guardada"));
            const auto guardada = Declaracion({kA}, caso.acto);
            // A new document loads the declaration, so the validation works on what the tables
            // hold and not on values left in memory by Declaracion.
            std::unique_ptr<CTesalDoc> doc(modulo->CrearModelo());
            doc->SetInstance(&biblioteca);
            const QString sCodigo =
                bImportada ? bd.Reimportar(*guardada, QStringLiteral("601A1")) : guardada->GetCodDeclar();
            // As the program opens a declaration.
            ASSERT_TRUE(doc->CargarDatos(sCodigo, true, false));
            doc->CargarTablasAuxiliares();
            // The counter runs on through all the turns, so each one compares against its own
            // starting point.
            const int nPedidos = m_nCodigos;
            QStringList codigos;
            Generar(*doc, codigos);
            QStringList graves;
            for (const auto& e : Graves())
                graves << QStringLiteral("%1@%2").arg(e.sCodigo).arg(e.nCasilla);
            EXPECT_EQ(graves, caso.sHallazgo ? QStringList{QLatin1String(caso.sHallazgo)} : QStringList());
            EXPECT_EQ(m_nCodigos - nPedidos, caso.sHallazgo ? 0 : 1);
            EXPECT_EQ(doc->GetEstado(), QLatin1String(caso.sHallazgo ? "0" : "1"));
        }
}

// A base without an abbreviated expression has no rate: no code is asked,
// on the first generation or on a second one.
TEST_F(GeneracionDorsen, UnaBaseSinExpresionAbreviadaNoSeGenera)
{
    ASSERT_NE(modulo, nullptr);
    const auto doc =
        Declaracion({kA}, {.sExpresion = "", .sValor = "300.000,00", .sBaseLiquidable = "300.000,00", .sTipo = "",
                           .sCuota = "0,00"});
    // The findings are not cleared between turns. Finding exactly one on the second turn shows
    // that a generation starts its list anew, and that the first attempt left the draft as it was.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QStringList codigos;
        EXPECT_TRUE(Generar(*doc, codigos));
        QStringList graves;
        for (const auto& e : Graves())
            graves << QStringLiteral("%1@%2").arg(e.sCodigo).arg(e.nCasilla);
        EXPECT_EQ(graves, QStringList{"601A100082@37"});
        EXPECT_EQ(m_nCodigos, 0);
        EXPECT_EQ(doc->GetEstado(), QStringLiteral("0"));
        EXPECT_EQ(QStringList({doc->GetCasilla(56, 0), doc->GetCasilla(57, 0), doc->GetCasilla(62, 0)}),
                  QStringList({"", "0,00", "0,00"}));
    }
}

// C's request is refused: C leaves A's self-assessment all the same, into
// a draft of its own with its participants and the property, which is
// listed and told, and which can be generated later on its own.
TEST_F(GeneracionDorsen, UnSujetoPasivoCuyoCodigoSeRechazaQuedaEnUnBorradorPropio)
{
    ASSERT_NE(modulo, nullptr);
    // The second request is for the last taxpayer, so the refusal falls on C, while A and B take
    // the first and third answers.
    Responder({QStringLiteral("6010000000011"), QStringLiteral("-5;otro"), QStringLiteral("6010000000033")});
    const auto doc = Declaracion({kA, kB, kC});
    QStringList codigos;
    // A refused code is not a failure of the whole generation: the call still returns true, and
    // the list holds the draft's code next to the issued one. A caller has to look at each
    // declaration's state to tell them apart.
    ASSERT_TRUE(Generar(*doc, codigos));
    ASSERT_EQ(codigos.size(), 2);
    const QString borrador = codigos.first();
    EXPECT_EQ(codigos.last(), QStringLiteral("6010000000033"));
    const QStringList mensajes = Mensajes();
    // Fatal, because the slice below would start at a negative position with fewer messages. The
    // refusal is told before the total, which counts the generated ones: 2, not 3.
    ASSERT_GE(mensajes.size(), 2);
    EXPECT_EQ(mensajes.mid(mensajes.size() - 2),
              QStringList({QStringLiteral("No se ha generado la liquidación del sujeto pasivo %1: el servicio no ha dado "
                                          "su código de autoliquidación. Queda como borrador %2, que puede generar "
                                          "después.")
                               .arg(kC.nif, borrador),
                           QStringLiteral("Se han generado 2 liquidaciones")}));

    EXPECT_EQ(Sujetos(doc->GetCodDeclar()), QStringList{kA.nif});
    EXPECT_EQ(doc->GetNumPaginas(), 3);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CDESTADO FROM FUDECLAR WHERE CDDECLAR = ?"), {borrador}),
              QStringLiteral("0"));
    EXPECT_EQ(Sujetos(borrador), QStringList{kC.nif});
    EXPECT_EQ(Filas(QStringLiteral("PAINTERVIN"), borrador), 3);
    EXPECT_EQ(Filas(QStringLiteral("FUBIEURB"), borrador), 1);

    // Opened as the program opens it, the draft is C's and is generated.
    Responder({QStringLiteral("6010000000044")});
    const std::unique_ptr<CTesalDoc> propio(modulo->CrearModelo());
    propio->SetInstance(&biblioteca);
    ASSERT_TRUE(propio->CargarDatos(borrador, true, false));
    propio->CargarTablasAuxiliares();
    EXPECT_EQ(propio->GetCasilla(1, 0), kC.nif);
    // The first generation's findings are dropped so that those read below belong to this draft.
    errores.clear();
    EXPECT_TRUE(Generar(*propio, codigos));
    for (const auto& e : Graves())
        ADD_FAILURE() << qPrintable(e.sCodigo + u' ' + e.sTexto);
    EXPECT_EQ(propio->GetCodDeclar(), QStringLiteral("6010000000044"));
    EXPECT_EQ(propio->GetEstado(), QStringLiteral("1"));
}

// The service stops answering after A's code: the generation stops, nothing
// stored but that code, kept with the draft; given again, it asks only for
// B's.
TEST_F(GeneracionDorsen, UnaGeneracionSinRespuestaDelServicioSeRepiteSinPedirElCodigoYaDado)
{
    ASSERT_NE(modulo, nullptr);
    const auto doc = Declaracion({kA, kB});
    const QString sBorrador = doc->GetCodDeclar();
    // This responder replaces the usual one: the first code request is answered and the later ones
    // get status 503. Other requests still succeed, so the failure can come from the code request
    // alone.
    servidor.m_responder = [this](const CPeticionHttp& peticion) {
        if (!peticion.m_cuerpo.contains(kMetodo.toUtf8()))
            return RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("OK"));
        CRespuestaHttp caido;
        caido.m_nEstado = 503;
        return m_nCodigos++ == 0 ? RespuestaRpc(kMetodo, QStringLiteral("6010000000011")) : caido;
    };
    QStringList codigos;
    // A lost connection returns false, unlike a refused code, which returns true and leaves a
    // draft for that taxpayer. Here the split must not begin, since the remaining codes may still
    // be obtained later.
    EXPECT_FALSE(Generar(*doc, codigos));
    EXPECT_TRUE(doc->HuboErrorConexion());
    QStringList graves;
    for (const auto& e : Graves())
        graves << e.sTexto.left(40);
    EXPECT_EQ(graves, QStringList{QStringLiteral("Se ha producido un error de conexión. Po")});
    EXPECT_TRUE(codigos.isEmpty());
    EXPECT_EQ(QStringList({doc->GetCodDeclar(), doc->GetEstado()}), QStringList({sBorrador, "0"}));
    // Five pages are two pairs and the annex, so the document in memory is still undivided, as the
    // tables are.
    EXPECT_EQ(doc->GetNumPaginas(), 5);
    EXPECT_EQ(Sujetos(sBorrador), QStringList({kA.nif, kB.nif}));
    for (const char* tabla : {"FUDECLAR", "FUDETADE", "PAINTERVIN", "FUBIEURB"})
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDDECLAR <> ?").arg(QLatin1String(tabla)),
                        {sBorrador}),
                  QStringLiteral("0"))
            << tabla;

    m_nCodigos = 0;
    // The service now offers just B's code. If A's had not been kept, the source would take this
    // one and the checks below would differ.
    Responder({QStringLiteral("6010000000022")});
    errores.clear();
    ASSERT_TRUE(Generar(*doc, codigos));
    EXPECT_EQ(m_nCodigos, 1);
    EXPECT_EQ(doc->GetCodDeclar(), QStringLiteral("6010000000011"));
    EXPECT_EQ(codigos, QStringList{QStringLiteral("6010000000022")});
    EXPECT_EQ(Sujetos(QStringLiteral("6010000000022")), QStringList{kB.nif});
}

// A database error once every code is issued undoes the generation, told
// once, but not its codes: given again, it takes them and asks none.
TEST_F(GeneracionDorsen, UnErrorAlGuardarLaGeneracionConservaSusCodigos)
{
    ASSERT_NE(modulo, nullptr);
    const auto doc = Declaracion({kA, kB});
    const QString sBorrador = doc->GetCodDeclar();
    // The trigger rejects the row of the second code, which is B's declaration. Both codes have
    // been issued by then, so the failure happens while the split is being stored and there is
    // work to undo.
    bd.db().Execute(QStringLiteral("CREATE TEMP TRIGGER sin_espacio BEFORE INSERT ON FUDECLAR WHEN NEW.CDDECLAR = "
                                   "'6010000000022' BEGIN SELECT RAISE(ABORT, 'disco sin espacio'); END"));
    QStringList codigos;
    EXPECT_FALSE(Generar(*doc, codigos));
    EXPECT_EQ(m_nCodigos, 2);
    EXPECT_EQ(Mensajes().join(u'\n').count(QStringLiteral("disco sin espacio")), 1) << qPrintable(Mensajes().join(u'\n'));
    // Undoing the tables is not enough: the document in memory must also return to the draft's
    // code, state and pages, or another attempt would start from a half-split declaration.
    EXPECT_EQ(QStringList({doc->GetCodDeclar(), doc->GetEstado()}), QStringList({sBorrador, "0"}));
    EXPECT_EQ(doc->GetNumPaginas(), 5);
    EXPECT_EQ(Sujetos(sBorrador), QStringList({kA.nif, kB.nif}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FUDECLAR WHERE CDDECLAR <> ?"), {sBorrador}),
              QStringLiteral("0"));

    bd.db().Execute(QStringLiteral("DROP TRIGGER sin_espacio"));
    m_nCodigos = 0;
    ASSERT_TRUE(Generar(*doc, codigos));
    // The service would still answer if asked, so a count of 0 shows that both codes came from
    // what the draft had kept.
    EXPECT_EQ(m_nCodigos, 0);
    EXPECT_EQ(doc->GetCodDeclar(), QStringLiteral("6010000000011"));
    EXPECT_EQ(codigos, QStringList{QStringLiteral("6010000000022")});
    EXPECT_EQ(Sujetos(QStringLiteral("6010000000022")), QStringList{kB.nif});
}

// Without its library, or with a file that is no plug-in, the source is
// generated alone and keeps all its taxpayers.
class GeneracionDorsenSinBiblioteca : public GeneracionDorsen
{
protected:
    void ComprobarQueNoSeParte(QLibrary* pBiblioteca, const QString& sMensaje)
    {
        ASSERT_NE(modulo, nullptr);
        const auto doc = Declaracion({kA, kB, kC});
        // This replaces the valid library that Declaracion set, so the draft is built normally and
        // the generation alone meets the missing or invalid one.
        doc->SetInstance(pBiblioteca);
        QStringList codigos;
        // False does not mean here that nothing was generated: the source reaches state 1, and it
        // is the split that did not take place. The result alone therefore cannot be used to
        // decide on a new attempt.
        EXPECT_FALSE(Generar(*doc, codigos));
        EXPECT_TRUE(codigos.isEmpty());
        EXPECT_EQ(Mensajes().last(), sMensaje);
        EXPECT_EQ(doc->GetEstado(), QStringLiteral("1"));
        EXPECT_EQ(Sujetos(doc->GetCodDeclar()), QStringList({kA.nif, kB.nif, kC.nif}));
    }
};

TEST_F(GeneracionDorsenSinBiblioteca, SinSuBibliotecaNoSeParte)
{
    ComprobarQueNoSeParte(nullptr, QStringLiteral("Error: El modelo 601 no está disponible"));
}

TEST_F(GeneracionDorsenSinBiblioteca, ConUnFicheroQueNoEsElModeloNoSeParte)
{
    // The folder is declared before the library object that names a file in it, so it is removed
    // after that object is gone.
    QTemporaryDir carpeta;
    QFile falsa(carpeta.filePath(QStringLiteral("libDorsen.so")));
    ASSERT_TRUE(falsa.open(QIODevice::WriteOnly));
    falsa.write("no es una biblioteca");
    // Closing writes the text to disk before anyone tries to load the file. Its name is the right
    // one, so the content is what has to be rejected; the message gives the name without its
    // folder.
    falsa.close();
    QLibrary bibliotecaFalsa(falsa.fileName());
    ComprobarQueNoSeParte(&bibliotecaFalsa, QStringLiteral("Error: El fichero \"libDorsen.so\" no es válido"));
}

} // namespace
