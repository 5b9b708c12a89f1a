// Form 660's totals in the program, with its plug-in from the program's
// folder: what the totals page stores is what it computes from the goods
// stored, whichever way the goods reached their tables. A declaration
// filled through its windows (two heirs, or six over two annex-1 pages),
// saved and opened again; an account added in annex 5's window, which
// writes its row at once, and the program gone before any save; opened
// again and saved.
#include "abrirdeclaraciondlg.h"
#include "rellenoformas.h"

#include "dialogs/assets/mtocuentasbancariasdlg.h"
#include "form660/pelvandoc.h"
#include "view/pagina/tesalview.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <memory>

inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

namespace {

// The boxes of the totals page that the stored goods decide: the accounts'
// total it shows, the assets, the household goods, the gross estate, the
// deductions and the net estate.
const int kTotales[] = {2939, 8001, 8002, 8003, 8004, 8006, 8007, 8009, 8010, 8011, 6001, 6002};

struct TotalesPelvanEnElPrograma : ::testing::TestWithParam<int>, CFormaRellenada
{
    TotalesPelvanEnElPrograma()
        : CFormaRellenada("libPelvan.so")
    {
    }

    CPelvanDoc* Pelvan() const { return dynamic_cast<CPelvanDoc*>(Doc()); }

    // The declaration of the test's heirs filled through its windows and
    // saved, its window closed: its code.
    QString GuardadaYCerrada()
    {
        const QString sCodigo = NuevaGuardada(GetParam() == 2 ? +[](CFormaRellenada& t) { Rellenar660(t, 2); }
                                                              : +[](CFormaRellenada& t) { Rellenar660(t, 6); });
        EXPECT_FALSE(sCodigo.isEmpty());
        EXPECT_TRUE(CerrarVentana(ventana->VentanaActiva()));
        return sCodigo;
    }

    // The first-occurrence rows of the totals, as stored.
    QStringList Guardados(const QString& sCodigo)
    {
        QStringList valores;
        for (int nCasilla : kTotales)
            valores << QStringLiteral("%1=%2").arg(nCasilla).arg(
                           bd.Valor(u"SELECT quote(DEVALOR) FROM FUDETADE WHERE CDDECLAR = ? AND "
                                    u"CAST(CDCASILLA AS INTEGER) = ? AND CDCASREC = '000'"_qs,
                                    {sCodigo, nCasilla}));
        return valores;
    }
    // What the active declaration's totals page shows for them, as the
    // engine quotes a text.
    QStringList Mostrados()
    {
        EXPECT_TRUE(Pelvan()->IrPagina(Pelvan()->PosPag(u"8"_qs)));
        QStringList valores;
        for (int nCasilla : kTotales) {
            QString sTexto = u"NULL"_qs;
            for (const stControlPagina& c : Pagina()->Declaracion())
                if (c.nCasilla == nCasilla)
                    sTexto = u"'"_qs + Pagina()->Control<QLineEdit>(c.nId)->text() + u"'"_qs;
            valores << QStringLiteral("%1=%2").arg(nCasilla).arg(sTexto);
        }
        return valores;
    }
};

} // namespace

// The account's total and the assets (urban 100.000 and half of 60.000,
// two accounts of 20.000, vehicles 3.000 and half of 800, other goods
// 5.000) are what the goods give; every total is stored as the page shows
// it, and a copy carries them.
TEST_P(TotalesPelvanEnElPrograma, UnaCuentaAnadidaSinGuardarLlegaALosTotalesGuardados)
{
    const QString sCodigo = GuardadaYCerrada();
    ASSERT_FALSE(sCodigo.isEmpty());

    using CB = CMtoCuentasBancariasDlg;
    ASSERT_NE(AbrirDeLaLista(*ventana, sCodigo), nullptr);
    ASSERT_TRUE(Pelvan()->IrPagina(Pelvan()->PosPag(u"5"_qs)));
    BienesDesde([this] { Pulsar(9597); }, "CMtoCuentasBancariasDlg",
                {{{CB::IDC_CARACTER, u"Privativo"_qs}, {CB::IDC_PORCTIT, u"100"_qs},
                  {CB::IDC_ENTIDAD, u"BANCO DEL NORTE"_qs}, {CB::IDC_CUENTA1, u"0049"_qs},
                  {CB::IDC_CUENTA2, u"1500"_qs}, {CB::IDC_CUENTA3, u"06"_qs}, {CB::IDC_CUENTA4, u"1234567890"_qs},
                  {CB::IDC_VALDEC, u"20000"_qs}}},
                IDC_BTN_ACEPTAR);
    ASSERT_EQ(Filas(u"FUBIECB"_qs, sCodigo), 2);
    // Gone as a crash takes it: no question, nothing saved or put back.
    delete ventana->VentanaActiva()->parentWidget();

    ASSERT_NE(AbrirDeLaLista(*ventana, sCodigo), nullptr);
    Accion("Guardar")->trigger();
    const QStringList guardados = Guardados(sCodigo);
    EXPECT_TRUE(guardados.contains(u"2939='40.000,00'"_qs)) << qPrintable(guardados.join(u' '));
    EXPECT_TRUE(guardados.contains(u"8003='178.400,00'"_qs)) << qPrintable(guardados.join(u' '));
    EXPECT_EQ(guardados, Mostrados());

    // Exported and taken in again, and opened as a copy: the same totals.
    const QString sFichero = carpeta.filePath(u"totales.xml"_qs);
    {
        CFicheroElegido fichero(sFichero);
        Accion("ExportarDeclaracion")->trigger();
    }
    ASSERT_TRUE(CerrarVentana(ventana->VentanaActiva()));
    {
        CFicheroElegido fichero(sFichero);
        Accion("ImportarDeclaracion")->trigger();
    }
    ASSERT_NE(Doc(), nullptr) << qPrintable(Mensajes().join(u'|'));
    ASSERT_NE(Doc()->GetCodDeclar(), sCodigo);
    EXPECT_EQ(Guardados(Doc()->GetCodDeclar()), guardados);
    ASSERT_TRUE(CerrarVentana(ventana->VentanaActiva()));

    ResponderAbrir(*ventana, sCodigo, [](CAbrirDeclaracionDlg& d) {
        Hijo<QAbstractButton>(d, CAbrirDeclaracionDlg::IDC_ABRIR_COPIA)->click();
    });
    ASSERT_NE(Doc(), nullptr);
    const QString sCopia = Doc()->GetCodDeclar();
    ASSERT_NE(sCopia, sCodigo);
    EXPECT_EQ(Mostrados(), guardados);
    Accion("Guardar")->trigger();
    EXPECT_EQ(Guardados(sCopia), guardados);
}

// Annex totals stored without the sums of their rows (a box import, an
// older program): the declaration opened without a window sums them from
// its rows as its page does, so that both reach the same totals page and
// findings, those of the declaration stored whole, and the page's save
// stores them whole again.
TEST_P(TotalesPelvanEnElPrograma, UnTotalQueSusFilasNoDanSeSumaDeNuevoConPaginaYSinElla)
{
    const QString sCodigo = GuardadaYCerrada();
    ASSERT_FALSE(sCodigo.isEmpty());
    const QStringList guardados = Guardados(sCodigo);
    ASSERT_TRUE(guardados.contains(u"8003='158.400,00'"_qs)) << qPrintable(guardados.join(u' '));

    // The urban, account, vehicle and other-goods totals gone from every
    // page that holds them.
    ASSERT_GT(bd.Sql(u"DELETE FROM FUDETADE WHERE CDDECLAR = ? AND CAST(CDCASILLA AS INTEGER) IN "
                     u"(2413, 2414, 2415, 2937, 2938, 2939, 3030, 3031, 3032, 3048, 3049, 3050)"_qs,
                     {sCodigo}),
              0);
    const auto calculados = [](CTesalDoc& doc) {
        const int n8 = dynamic_cast<CPelvanDoc&>(doc).PosPag(u"8"_qs);
        QStringList valores;
        for (int nCasilla : kTotales)
            valores << QStringLiteral("%1='%2'").arg(nCasilla).arg(doc.GetCasilla(nCasilla, n8));
        return valores;
    };
    const auto hallazgos = [](CTesalDoc& doc) {
        doc.ReplicarSinModificar();
        QList<CTesalDoc::stError> aErrores;
        doc.Validar(aErrores);
        QStringList codigos;
        for (const CTesalDoc::stError& e : aErrores)
            codigos << QStringLiteral("%1 %2 %3 %4").arg(e.sCodigo).arg(e.nCasilla).arg(e.nPagina).arg(e.sTipo);
        codigos.sort();
        return codigos;
    };

    std::unique_ptr<CTesalDoc> pSola(modelos.first().pModulo->CrearModelo());
    ASSERT_TRUE(pSola->CargarDatos(sCodigo, true, false));
    const QStringList aSinPagina = hallazgos(*pSola);
    EXPECT_EQ(calculados(*pSola), guardados);
    pSola.reset();

    ASSERT_NE(AbrirDeLaLista(*ventana, sCodigo), nullptr);
    EXPECT_EQ(hallazgos(*Doc()), aSinPagina);
    EXPECT_EQ(calculados(*Doc()), guardados);
    EXPECT_EQ(Mostrados(), guardados);
    Accion("Guardar")->trigger();
    EXPECT_EQ(Guardados(sCodigo), guardados);
}

INSTANTIATE_TEST_SUITE_P(Herederos, TotalesPelvanEnElPrograma, ::testing::Values(2, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Herederos";
                         });
