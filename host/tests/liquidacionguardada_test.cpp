// Declarations of forms 650 and 651 filled in the program, then changed in
// their stored rows as an older version or another program may leave them:
// an amount with more figures than the page's box takes, totals that do not
// match the annexes. Opened in the program's window, the page keeps what is
// stored, "Generar" asks the loopback code service for no code and the error
// list takes the user to the box of each finding; or the page works the box
// out again from the rows it comes from, and that is what is filed.
#include "rellenoformas.h"

#include "dialogs/filing/erroresdlg.h"
#include "document/tesaldoc.h"
#include "view/listas/listagrid.h"

#include <QAbstractButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A box of page 1 of the stored declaration := the value (its row added
// when there is none); or a statement, with the declaration's code for its
// "?".
struct stCambio
{
    int nCasilla;
    const char* szValor;
    const char* szSql = nullptr;
};

struct stCaso
{
    const char* szNombre;
    const char* szBiblioteca;
    void (*rellenar)(CFormaRellenada& prueba);
    QList<stCambio> cambios;
    // The box of the severe finding the list must take the user to, and
    // the text of its row.
    int nCasilla;
    const char* szTexto;
};

void PrintTo(const stCaso& caso, std::ostream* os)
{
    *os << caso.szNombre;
}

const char* const kLargo = "99.999.999.999,99";

const stCaso kCasos[] = {
    // An heir's base of 13 figures, where the boxes take 12.
    {"Sorvik_BaseDeMasCifras",
     "libSorvik.so",
     &Rellenar650,
     {{1, "12345678Z"},
      {2, "GÓMEZ PEÑA, ANA"},
      {15, "87654321X"},
      {16, "GÓMEZ RUIZ, LUIS"},
      {27, "15/03/2021"},
      {108, "S"},
      {35, kLargo},
      {44, "0,00"},
      {45, kLargo}},
     45,
     "El importe de la casilla 45 (99.999.999.999,99) tiene más cifras de las 12 que admite la casilla, con 2 "
     "decimales, así que la autoliquidación no se puede presentar con él. Revise los importes de la declaración."},
    // Charges of -100,00 beside a debt of 2.000,00.
    {"Miltra_CargasViejas",
     "libMiltra.so",
     &RellenarGenerable651,
     {{48, "-100,00"}},
     48,
     "Las cargas y deudas (casilla 48) no coinciden con el total de las cargas y deudas del anexo."},
    // A value of the goods that their rows no longer add up to.
    {"Miltra_ValorRealViejo",
     "libMiltra.so",
     &RellenarGenerable651,
     {{47, "25.000,00"}},
     47,
     "El valor real (casilla 47) no coincide con el total de los bienes de los anexos."},
};

// The program with the form, against a loopback code service that gives a
// code to whatever asks for one.
struct CLiquidacionEnElPrograma : CFormaRellenada
{
    explicit CLiquidacionEnElPrograma(const char* szBiblioteca)
        : CFormaRellenada(szBiblioteca)
    {
        servicio.servidor.m_responder = [](const CPeticionHttp& peticion) {
            if (!peticion.m_cuerpo.contains("obtenerCodigo"))
                return RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("OK"));
            return RespuestaRpc(QStringLiteral("obtenerCodigo"), QStringLiteral("6510000000001"));
        };
    }

    void Cambiar(const QString& sCodigo, const stCambio& c)
    {
        if (c.szSql) {
            bd.Sql(QString::fromUtf8(c.szSql), {sCodigo});
            return;
        }
        const QString sCasilla = QString::asprintf("%03d", c.nCasilla);
        const QString sValor = QString::fromUtf8(c.szValor);
        if (bd.Sql(QStringLiteral("UPDATE FUDETADE SET DEVALOR = ? WHERE CDDECLAR = ? AND CDCASILLA = ? AND "
                                  "CDCASREC = '000'"),
                   {sValor, sCodigo, sCasilla})
            == 0)
            bd.Sql(QStringLiteral("INSERT INTO FUDETADE (CDDECLAR, CDMODELO, CDCASILLA, CDCASREC, DEVALOR) "
                                  "SELECT CDDECLAR, CDMODELO, ?, '000', ? FROM FUDETADE WHERE CDDECLAR = ? "
                                  "LIMIT 1"),
                   {sCasilla, sValor, sCodigo});
    }

    QString Guardada(const QString& sCodigo, int nCasilla)
    {
        return bd.Valor(QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CDCASILLA = ? AND "
                                       "CDCASREC = '000'"),
                        {sCodigo, QString::asprintf("%03d", nCasilla)});
    }

    // The requests that asked the service for a code.
    int PeticionesDeCodigo() const
    {
        int nPeticiones = 0;
        for (const CPeticionHttp& peticion : servicio.servidor.m_peticiones)
            nPeticiones += peticion.m_cuerpo.contains("obtenerCodigo") ? 1 : 0;
        return nPeticiones;
    }

    CServicioCodigos servicio{bd.db(), QString()};
};

struct LiquidacionGuardada : ::testing::TestWithParam<stCaso>, CLiquidacionEnElPrograma
{
    LiquidacionGuardada()
        : CLiquidacionEnElPrograma(GetParam().szBiblioteca)
    {
    }
};

struct CargasSinDeudas : ::testing::Test, CLiquidacionEnElPrograma
{
    CargasSinDeudas()
        : CLiquidacionEnElPrograma("libMiltra.so")
    {
    }
};

} // namespace

TEST_P(LiquidacionGuardada, NoSeGeneraYLaListaLlevaALaCasilla)
{
    const stCaso& caso = GetParam();
    const QString sCodigo = NuevaGuardada(caso.rellenar);
    ASSERT_FALSE(sCodigo.isEmpty());
    ASSERT_TRUE(CerrarVentana(Ventanas(*ventana).first()));
    for (const stCambio& c : caso.cambios)
        Cambiar(sCodigo, c);
    const QString sGuardada = Guardada(sCodigo, caso.nCasilla);

    // Opened and saved, the page leaves the box as it was stored.
    ASSERT_TRUE(AbrirDeLaLista(*ventana, sCodigo));
    CTesalDoc* pDoc = Doc();
    EXPECT_EQ(pDoc->GetCasilla(caso.nCasilla, 0).toStdString(), sGuardada.toStdString());
    Accion("Guardar")->trigger();
    EXPECT_EQ(Guardada(sCodigo, caso.nCasilla).toStdString(), sGuardada.toStdString());

    CErroresDlg* pLista = ventana->ListaErrores();
    {
        CContestador contestador;
        Accion("Generar")->trigger();
    }
    EXPECT_EQ(PeticionesDeCodigo(), 0);
    EXPECT_EQ(pDoc->GetEstado(), QStringLiteral("0"));
    EXPECT_EQ(pDoc->GetCodDeclar(), sCodigo);
    EXPECT_TRUE(pDoc->EsModoEdicion());
    ASSERT_TRUE(pLista->isVisible()) << qPrintable(Mensajes().join(u'|'));
    auto* pRejilla = pLista->findChild<CListaGrid*>(QString::number(CErroresDlg::IDC_REJILLA));
    ASSERT_NE(pRejilla, nullptr);
    QStringList aTextos;
    for (int nFila = 1; nFila < pRejilla->GetRows(); ++nFila)
        aTextos << pRejilla->GetTextMatrix(nFila, 1);
    const int nFila = int(aTextos.indexOf(QString::fromUtf8(caso.szTexto))) + 1;
    ASSERT_GT(nFila, 0) << qPrintable(aTextos.join(u'\n'));

    // "Revisar" on its row asks for the box; a window the box opens is
    // closed.
    pRejilla->SetRow(nFila);
    QSignalSpy pedidas(pLista, &CErroresDlg::IrACasilla);
    {
        CContestador contestador([](QDialog* d) { d->reject(); });
        pLista->findChild<QAbstractButton*>(QString::number(CErroresDlg::IDC_REVISAR))->click();
    }
    ASSERT_EQ(pedidas.count(), 1);
    EXPECT_EQ(pedidas.at(0), QVariantList({0, caso.nCasilla}));
    EXPECT_EQ(PeticionesDeCodigo(), 0);
}

INSTANTIATE_TEST_SUITE_P(Formas, LiquidacionGuardada, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.szNombre); });

// With its debt rows gone, form 651 works box 48 out again from them as its
// page opens: what is filed is 0,00 and the bases that follow, never the
// -100,00 stored.
TEST_F(CargasSinDeudas, LaPaginaRehaceLaCasilla48AntesDelCodigo)
{
    const QString sCodigo = NuevaGuardada(&RellenarGenerable651);
    ASSERT_FALSE(sCodigo.isEmpty());
    ASSERT_TRUE(CerrarVentana(Ventanas(*ventana).first()));
    bd.Sql(QStringLiteral("DELETE FROM FUBIECARG WHERE CDDECLAR = ?"), {sCodigo});
    Cambiar(sCodigo, {48, "-100,00"});
    const QString s47 = Guardada(sCodigo, 47);

    ASSERT_TRUE(AbrirDeLaLista(*ventana, sCodigo));
    {
        CContestador contestador;
        Accion("Generar")->trigger();
    }
    CTesalDoc* pDoc = Doc();
    ASSERT_EQ(pDoc->GetEstado(), QStringLiteral("1")) << qPrintable(Mensajes().join(u'|'));
    EXPECT_EQ(PeticionesDeCodigo(), 1);
    const QString sGenerada = pDoc->GetCodDeclar();
    EXPECT_EQ(Guardada(sGenerada, 48).toStdString(), "0,00");
    EXPECT_EQ(Guardada(sGenerada, 47).toStdString(), s47.toStdString());
    EXPECT_EQ(Guardada(sGenerada, 50).toStdString(), s47.toStdString());
}
