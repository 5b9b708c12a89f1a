// A form-650 declaration filled in the program, then changed in its stored
// rows as an older version or another program may leave them: an amount
// with more figures than the page's box takes. Opened in the program's
// window, the page keeps what is stored, "Generar" asks the loopback code
// service for no code and the error list takes the user to the box of the
// finding.
#include "rellenoformas.h"

#include "dialogs/filing/erroresdlg.h"
#include "document/tesaldoc.h"
#include "view/listas/listagrid.h"

#include <QAbstractButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The program with form 650, against a loopback code service that gives a
// code to whatever asks for one.
struct LiquidacionGuardada : ::testing::Test, CFormaRellenada
{
    LiquidacionGuardada()
        : CFormaRellenada("libSorvik.so")
    {
        servicio.servidor.m_responder = [](const CPeticionHttp& peticion) {
            if (!peticion.m_cuerpo.contains("obtenerCodigo"))
                return RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("OK"));
            return RespuestaRpc(QStringLiteral("obtenerCodigo"), QStringLiteral("6500000000001"));
        };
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

} // namespace

// An heir's base of 13 figures, where the boxes take 12.
TEST_F(LiquidacionGuardada, UnaBaseDeMasCifrasNoSeGeneraYLaListaLlevaASuCasilla)
{
    const int nCasilla = 45;
    const QString sCodigo = NuevaGuardada(&RellenarGenerable650);
    ASSERT_FALSE(sCodigo.isEmpty());
    ASSERT_TRUE(CerrarVentana(Ventanas(*ventana).first()));
    for (const stCambio& c : BaseDeDoceCifras650())
        Cambiar(sCodigo, c);
    const QString sGuardada = Guardada(sCodigo, nCasilla);
    ASSERT_EQ(sGuardada.toStdString(), "99.999.999.999,99");

    // Opened and saved, the page leaves the box as it was stored.
    ASSERT_TRUE(AbrirDeLaLista(*ventana, sCodigo));
    CTesalDoc* pDoc = Doc();
    EXPECT_EQ(pDoc->GetCasilla(nCasilla, 0).toStdString(), sGuardada.toStdString());
    Accion("Guardar")->trigger();
    EXPECT_EQ(Guardada(sCodigo, nCasilla).toStdString(), sGuardada.toStdString());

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
    const int nFila = int(aTextos.indexOf(QStringLiteral(
        "El importe de la casilla 45 (99.999.999.999,99) tiene más cifras de las 12 que admite la casilla, con 2 "
        "decimales, así que la autoliquidación no se puede presentar con él. Revise los importes de la "
        "declaración."))) + 1;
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
    EXPECT_EQ(pedidas.at(0), QVariantList({0, nCasilla}));
    EXPECT_EQ(PeticionesDeCodigo(), 0);
}
