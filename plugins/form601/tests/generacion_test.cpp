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

namespace {

const QString kMetodo = QStringLiteral("obtenerCodigo");
const QString kPresentador = QStringLiteral("55555555K");
const QString kTransmitente = QStringLiteral("44444444A");

struct CSujeto
{
    QString nif;
    QString nombre;
    double dParticipacion;
};
const CSujeto kA{QStringLiteral("11111111H"), QStringLiteral("ALBA#ROS#ANA"), 50};
const CSujeto kB{QStringLiteral("22222222J"), QStringLiteral("BLANCO#SOL#BEA"), 25};
const CSujeto kC{QStringLiteral("33333333P"), QStringLiteral("CANO#MAR#CARLOS"), 25};

class GeneracionDorsen : public ::testing::Test
{
protected:
    GeneracionDorsen()
    {
        app.m_pDB = &bd.db();
        CAjustesInternet::EstablecerPrueba(&internet);
        Parametro(CONST_Z_CLAVE_ENTORNO, QStringLiteral("PRU"));
        Parametro(QStringLiteral("PRUWSUrl"), servidor.Url(QStringLiteral("/autoliq")));
        Parametro(QStringLiteral("PRUWSCenUrl"), servidor.Url(QStringLiteral("/censo")));
        Parametro(CONST_WSMETODO, kMetodo);
        Parametro(CONST_WSURLXML, QStringLiteral("http://ws.vardel.example/autoliq"));
        Parametro(CONST_WSTIMEOUT, QStringLiteral("1"));
        Parametro(QStringLiteral("MMFinPVig"), QStringLiteral("31/12/2099"));
        Parametro(QStringLiteral("MMPVig601"), QStringLiteral("100"));
        bd.db().Execute(QStringLiteral("INSERT INTO PACONCOD (CDCONCEP, CDCODIGO, DEVALOR) VALUES ('NOT', 'N01', "
                                       "'NOTARIO#LUIS')"));
        // The census statistics are answered too; the code requests get
        // the codes in turn.
        Responder({QStringLiteral("6010000000011"), QStringLiteral("6010000000022"), QStringLiteral("6010000000033")});

        QString error;
        modulo = CCargadorModelos::Cargar(CCargadorModelos::RutaEnPrograma(QStringLiteral("libDorsen.so")), &error);
        EXPECT_NE(modulo, nullptr) << qPrintable(error);
        biblioteca.setFileName(modulo ? modulo->Ruta() : QString());
    }
    ~GeneracionDorsen() override { CAjustesInternet::EstablecerPrueba(nullptr); }

    void Parametro(const QString& clave, const QString& valor)
    {
        bd.db().Execute(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"),
                        {clave, valor});
    }
    void Responder(const QStringList& codigos)
    {
        servidor.m_responder = [this, codigos](const CPeticionHttp& peticion) {
            if (!peticion.m_cuerpo.contains(kMetodo.toUtf8()))
                return RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("OK"));
            const int n = m_nCodigos++;
            return RespuestaRpc(kMetodo, codigos.value(n, codigos.last()));
        };
    }
    QString Valor(const QString& sql, const QVariantList& valores)
    {
        QSqlQuery q = bd.db().Consultar(sql, valores);
        return q.next() ? q.value(0).toString() : QString();
    }
    int Filas(const QString& tabla, const QString& codigo)
    {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDDECLAR = ?").arg(tabla), {codigo}).toInt();
    }
    QStringList Sujetos(const QString& codigo)
    {
        QStringList nifs;
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT DENIF FROM PAINTERVIN WHERE CDDECLAR = ? AND CDROL = "
                                                       "'Sujeto Pasivo' ORDER BY DENIF"),
                                        {codigo});
        while (q.next())
            nifs << q.value(0).toString();
        return nifs;
    }

    void Interviniente(const QString& codigo, const QString& rol, const QString& nif, const QString& nombre, int orden,
                       double dParticipacion = 100)
    {
        bd.db().Execute(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL, DENIF, DENOMBRE, "
                                       "NUMORDEN, DEPARTICIGUAL, DEGDOPARTINIG) VALUES (?, ?, ?, ?, ?, ?, 0, ?)"),
                        {QStringLiteral("I%1%2").arg(rol.left(3)).arg(orden), codigo, rol, nif, nombre, orden,
                         dParticipacion});
    }

    // A saved act on urban property of 10.000,00 with these taxpayers, a
    // transferor and a presenter, its pages built from its rows.
    std::unique_ptr<CTesalDoc> Declaracion(const QList<CSujeto>& sujetos)
    {
        std::unique_ptr<CTesalDoc> doc(modulo->CrearModelo());
        doc->SetInstance(&biblioteca);
        EXPECT_TRUE(doc->NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2024"),
                                     QStringLiteral("1")));
        const std::pair<int, const char*> casillas[] = {
            {0, "X01"},          {33, "S"},           {34, "N"},           {35, "N"},     {37, "AJG"},
            {38, "COMPRAVENTA"}, {39, "NOTARIO"},     {994, "LUIS"},       {40, "N01"},   {41, "77"},
            {852, "05/03/2024"}, {856, "N"},          {907, "2024"},       {47, "10.000,00"},
            {52, "10.000,00"},   {53, "0,00"},        {54, "0,00"},        {56, "0,50"},  {59, "0,00"},
        };
        for (const auto& [casilla, valor] : casillas)
            doc->SetCasilla(casilla, 0, QString::fromLatin1(valor));
        EXPECT_TRUE(doc->SalvarDatos());
        const QString codigo = doc->GetCodDeclar();
        for (int i = 0; i < sujetos.size(); ++i)
            Interviniente(codigo, QStringLiteral("Sujeto Pasivo"), sujetos.at(i).nif, sujetos.at(i).nombre, i + 1,
                          sujetos.at(i).dParticipacion);
        Interviniente(codigo, QStringLiteral("Transmitente"), kTransmitente, QStringLiteral("TRES#TRES#TERESA"), 1);
        Interviniente(codigo, QStringLiteral("Presentador"), kPresentador, QStringLiteral("PEREZ#PEREZ#PABLO"), 1);
        bd.db().Execute(QStringLiteral("INSERT INTO FUBIEURB (CDDECLAR, NUMORDEN, CDTIPBIE, DEVALDEC, CDPORTRA) "
                                       "VALUES (?, 1, 'VI', 10000, 100)"),
                        {codigo});
        doc->CargarTablasAuxiliares();
        // Page 0 liquidates the first taxpayer's share at 0,50 %.
        const double dBase = 100 * sujetos.first().dParticipacion;
        const QString sCuota = QString::number(dBase * 0.005, 'f', 2).replace(u'.', u',');
        doc->SetCasilla(55, 0, QStringLiteral("%1.000,00").arg(int(dBase / 1000)));
        for (int casilla : {57, 60, 62})
            doc->SetCasilla(casilla, 0, sCuota);
        EXPECT_TRUE(doc->SalvarDatos());
        return doc;
    }

    bool Generar(CTesalDoc& doc, QStringList& codigos)
    {
        QString codigo;
        codigos = {QStringLiteral("previo")};
        return doc.GenerarAutoliquidacion(errores, codigo, codigos);
    }

    QStringList Mensajes() const
    {
        QStringList textos;
        for (const auto& m : app.m_mensajes)
            textos << m.texto;
        return textos;
    }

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
    const std::unique_ptr<CTesalDoc> origen(modulo->CrearModelo());
    ASSERT_TRUE(origen->CargarDatos(doc->GetCodDeclar(), false, false));
    EXPECT_EQ(origen->GetNumPaginas(), 3);

    const CSujeto* sujetos[] = {&kC, &kB};
    for (int i = 0; i < 2; ++i) {
        const QString codigo = codigos.at(i);
        SCOPED_TRACE(codigo.toStdString());
        EXPECT_EQ(Valor(QStringLiteral("SELECT CDESTADO FROM FUDECLAR WHERE CDDECLAR = ?"), {codigo}),
                  QStringLiteral("1"));
        EXPECT_EQ(Sujetos(codigo), QStringList{sujetos[i]->nif});
        EXPECT_EQ(Filas(QStringLiteral("PAINTERVIN"), codigo), 3);
        EXPECT_EQ(Filas(QStringLiteral("FUBIEURB"), codigo), 1);
        const std::unique_ptr<CTesalDoc> nuevo(modulo->CrearModelo());
        ASSERT_TRUE(nuevo->CargarDatos(codigo, false, false));
        EXPECT_EQ(nuevo->GetCasilla(1, 0), sujetos[i]->nif);
        EXPECT_EQ(nuevo->GetCasilla(16, 0), kTransmitente);
        EXPECT_EQ(nuevo->GetCasilla(40, 0), QStringLiteral("N01"));
        EXPECT_EQ(nuevo->GetCasilla(47, 0), QStringLiteral("10.000,00"));
        EXPECT_EQ(nuevo->GetCasilla(31, 0), QStringLiteral("05/03/2024"));
    }
}

TEST_F(GeneracionDorsen, UnSoloSujetoPasivoNoSeParte)
{
    ASSERT_NE(modulo, nullptr);
    const auto doc = Declaracion({kA});
    QStringList codigos;
    ASSERT_TRUE(Generar(*doc, codigos));
    EXPECT_TRUE(codigos.isEmpty());
    EXPECT_EQ(doc->GetEstado(), QStringLiteral("1"));
    EXPECT_FALSE(Mensajes().join(u'\n').contains(QStringLiteral("liquidaciones")));
}

TEST_F(GeneracionDorsen, UnaPeticionRechazadaDejaSuBorradorFueraDeLaLista)
{
    ASSERT_NE(modulo, nullptr);
    // C's request is refused; B's gets a code.
    Responder({QStringLiteral("6010000000011"), QStringLiteral("-5;otro"), QStringLiteral("6010000000033")});
    const auto doc = Declaracion({kA, kB, kC});
    QStringList codigos;
    ASSERT_TRUE(Generar(*doc, codigos));
    EXPECT_EQ(codigos, QStringList{"6010000000033"});
    const QStringList mensajes = Mensajes();
    ASSERT_GE(mensajes.size(), 2);
    EXPECT_TRUE(mensajes.at(mensajes.size() - 2).startsWith(
        QStringLiteral("No se ha generado la liquidación del sujeto pasivo ") + kC.nif))
        << qPrintable(mensajes.join(u'\n'));
    EXPECT_EQ(mensajes.last(), QStringLiteral("Se han generado 2 liquidaciones"));
    // C stays with the source; its draft keeps its own rows.
    EXPECT_EQ(Sujetos(doc->GetCodDeclar()), QStringList({kA.nif, kC.nif}));
    const QString borrador = Valor(QStringLiteral("SELECT CDDECLAR FROM PAINTERVIN WHERE DENIF = ? AND CDDECLAR "
                                                  "NOT IN (?, ?)"),
                                   {kC.nif, doc->GetCodDeclar(), codigos.first()});
    ASSERT_FALSE(borrador.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT CDESTADO FROM FUDECLAR WHERE CDDECLAR = ?"), {borrador}),
              QStringLiteral("0"));
    EXPECT_EQ(Filas(QStringLiteral("PAINTERVIN"), borrador), 3);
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
        doc->SetInstance(pBiblioteca);
        QStringList codigos;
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
    QTemporaryDir carpeta;
    QFile falsa(carpeta.filePath(QStringLiteral("libDorsen.so")));
    ASSERT_TRUE(falsa.open(QIODevice::WriteOnly));
    falsa.write("no es una biblioteca");
    falsa.close();
    QLibrary bibliotecaFalsa(falsa.fileName());
    ComprobarQueNoSeParte(&bibliotecaFalsa, QStringLiteral("Error: El fichero \"libDorsen.so\" no es válido"));
}

} // namespace
