#pragma once

#include "partesprueba.h"
#include "servidorhttp.h"
#include "serviciosprueba.h"

#include "form660/anexo10casillas.h"
#include "form660/paginaspelvan.h"
#include "foundation/constantes.h"
#include "foundation/cargadormodelos.h"
#include "services/ajustesinternet.h"

#include <QSqlQuery>
#include <optional>
#include <utility>

// The document as the generation meets it, the user's side played by the
// test: the class of liquidation it gives (none: the dialog is cancelled),
// the form-650 plug-in it finds, the progress steps it sees.
class CPelvanGenerado : public CPelvanPartes
{
public:
    using CPelvanDoc::GenerarAutoliquidacion;

    std::optional<std::pair<QString, QString>> m_clase = std::pair{QStringLiteral("T"), QStringLiteral("20/05/2025")};
    int m_nClasesPedidas = 0;
    // In place of libSorvik.so beside the program, when not empty.
    QString m_sRuta650;
    int m_nPasos = 0;

protected:
    bool PedirClaseLiquidacion(QString& sClase, QString& sFecha) override
    {
        ++m_nClasesPedidas;
        if (!m_clase)
            return false;
        std::tie(sClase, sFecha) = *m_clase;
        return true;
    }
    QString RutaModelo650() const override
    {
        return m_sRuta650.isEmpty() ? CPelvanDoc::RutaModelo650() : m_sRuta650;
    }
    void PasoProgreso() override { ++m_nPasos; }
};

// A succession declaration accrued on 15/03/2024, its deceased and its
// presenter entered, a model valid up to 2099; the code service on the
// loopback gives the official codes CodigoOficial(1), (2)... in turn.
class CGeneracionTest : public CPartesTestDe<CPelvanGenerado>
{
protected:
    static constexpr const char* kMetodo = "obtenerCodigo";
    static inline const QString kCausante = QStringLiteral("00000001R");
    static inline const QString kPresentador = QStringLiteral("55555555K");

    explicit CGeneracionTest(const QString& sTag = QString())
        : CPartesTestDe(sTag)
    {
        CAjustesInternet::EstablecerPrueba(&internet);
        DirigirServiciosAutoliquidacion(bd.db(), servidor.Url(QString()), QLatin1String(kMetodo), 5);
        for (const auto& [sClave, sValor] : {std::pair{"MMFinPVig", "31/12/2099"}, {"MMPVigA65", "100"}})
            bd.Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"),
                   {QLatin1String(sClave), QLatin1String(sValor)});
        servidor.m_responder = [this](const CPeticionHttp& peticion) {
            if (!peticion.m_cuerpo.contains(kMetodo))
                return RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("OK"));
            return RespuestaRpc(QLatin1String(kMetodo), CodigoOficial(++m_nCodigos));
        };
        for (const auto& [nCasilla, sValor] :
             {std::pair{0, "15/03/2024"}, {176, "15"}, {177, "3"}, {178, "2024"}, {9999, "15/03/2024"}})
            doc.SetCasilla(nCasilla, 0, QString::fromLatin1(sValor));
        Participante(CONST_ROL_CAUSANTE, kCausante, QStringLiteral("DIFUNTO#PEREZ#JUAN"), 1,
                     {{"CDPROVIN", "28"}, {"CDMUNICI", "079"}, {"CDSIGLAS", "CL"}, {"DENOMVIA", "MAYOR"},
                      {"DENUMERO", "3"}});
        Participante(CONST_ROL_PRESENTADOR, kPresentador, QStringLiteral("GESTOR#GIL#ANA"), 1,
                     {{"DETLF", "600000000"}, {"CDSIGLAS", "AV"}, {"DENOMVIA", "SOL"}, {"DENUMERO", "9"},
                      {"CDMUNICI", "079"}, {"CDPROVIN", "28"}});
    }
    ~CGeneracionTest() override { CAjustesInternet::EstablecerPrueba(nullptr); }

    static QString CodigoOficial(int n) { return QStringLiteral("A65%1").arg(n, 10, 10, QChar(u'0')); }

    // Taxpayers of NIF Nif(n) (n from 1) named "NOMBRE#<NIF>", heirs,
    // children of group II, and for an ordinary declaration an account of
    // 100.000,00: the annexes built from them as after the participants and
    // accounts dialogs, each heir with an equal share.
    void Herederos(int nCuantos)
    {
        for (int n = 1; n <= nCuantos; ++n)
            SujetoPasivo(Nif(n), n, QStringLiteral("H"), QStringLiteral("HI"),
                         {{"CDGRUPO", "II"}, {"DEFECHANAC", Fecha(QDate(1980, 1, n))}});
        const bool bOrdinaria = Pelvan::EsTipoOrdinario(doc.GetCasilla(Pelvan::CAS_TIPO_DECLARACION, 0));
        if (bOrdinaria)
            bd.Fila(QStringLiteral("FUBIECB"),
                    {"CDDECLAR", "NUMORDEN", "CDCARACTER", "DEPORCTIT", "DEENTIDAD", "DEVALDEC"},
                    {doc.GetCodDeclar(), 1, "P", 100, "BANCO", 100000});
        doc.CargarTablasAuxiliares();
        if (bOrdinaria) {
            doc.CalcularTotalesAnexo5();
            Repartir();
        }
    }
    // A valid NIF: the number 10000000 + n and its letter.
    static QString Nif(int n) { return NifDe(10000000 + n); }
    static QString NifDe(int nNumero)
    {
        return QStringLiteral("%1").arg(nNumero, 8, 10, QChar(u'0')) + QChar(u"TRWAGMYFPDXBNJZSQVHLCKE"[nNumero % 23]);
    }

    // The heirs' percentages of annex 10, in annex order, equal parts when
    // none are given; then the document recomputed as page 10 does.
    void Repartir(const QList<double>& aPorcentajes = {})
    {
        QList<std::pair<int, int>> herederos;
        for (int n : Paginas(QStringLiteral("10")))
            for (int s = 1; s <= Pelvan::Anexo10::kSlotsAnexo1; ++s)
                if (!doc.GetCasilla(Pelvan::Anexo10::CasillaBase(s), n).isEmpty())
                    herederos << std::pair{n, s};
        for (int i = 0; i < herederos.size(); ++i)
            doc.SetCasilla(CPelvanDoc::IdsCas31SujetoPasivo11(herederos[i].second), herederos[i].first,
                           aPorcentajes.value(i, 100.0 / herederos.size()), 25);
        doc.ReplicarDatos();
        doc.CalcularValoresNetos();
    }

    QList<int> Paginas(const QString& sTipo) const { return doc.PaginasTipo(sTipo); }

    bool Generar()
    {
        EXPECT_TRUE(doc.SalvarDatos());
        sModelo.clear();
        aCodigos = {QStringLiteral("previo")};
        errores.clear();
        return doc.GenerarAutoliquidacion(errores, sModelo, aCodigos);
    }

    // A box of a stored form-650 declaration as its save wrote it; empty
    // when it wrote none.
    QString Casilla650(const QString& sCodigo, int nCasilla)
    {
        const QString sValor =
            bd.Valor(QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CAST(CDCASILLA AS INTEGER) "
                                    "= ? AND CAST(CDCASREC AS INTEGER) = 0"),
                     {sCodigo, nCasilla});
        return sValor == u"<ninguna>" ? QString() : sValor;
    }
    QStringList Mensajes() const
    {
        QStringList textos;
        for (const auto& m : app.m_mensajes)
            textos << m.texto;
        return textos;
    }
    QStringList Hallazgos() const
    {
        QStringList textos;
        for (const auto& e : errores)
            textos << QStringLiteral("%1@%2/%3 %4 %5")
                          .arg(e.sCodigo)
                          .arg(e.nCasilla)
                          .arg(e.nPagina)
                          .arg(e.sTipo, e.sTexto);
        return textos;
    }
    int PeticionesCodigo() const
    {
        int n = 0;
        for (const CPeticionHttp& p : servidor.m_peticiones)
            n += p.m_cuerpo.contains(kMetodo) ? 1 : 0;
        return n;
    }

    CServidorHttp servidor;
    CAjustesInternet internet;
    int m_nCodigos = 0;
    QList<CTesalDoc::stError> errores;
    QString sModelo;
    QStringList aCodigos;
};
