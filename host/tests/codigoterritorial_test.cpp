// The territorial code of a declaration's office, in the program with each
// form's plug-in from its folder: stored while the code list had the office,
// it stays stored, with every other row, through "Abrir..." and "Guardar"
// once the list no longer gives the office a code; the office emptied, or
// another the list does not know chosen, the code goes with it. Without the
// list, a click on the office box says how to load it.
#include "ayudahost.h"

#include "document/tesaldoc.h"
#include "form650/controlessorvik.h"
#include "foundation/tesalapp.h"
#include "view/pagina/tesalview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct stFormaOficina
{
    const char* szBiblioteca;
    // The office edit of page 1 and the box of the territorial code.
    int nIdOficina;
    int nCasillaCodigo;
    // What the user does first for the office to be editable.
    int nIdPrimero = 0;
};
void PrintTo(const stFormaOficina& forma, std::ostream* os)
{
    *os << forma.szBiblioteca;
}

std::string NombreForma(const ::testing::TestParamInfo<stFormaOficina>& info)
{
    return QString::fromLatin1(info.param.szBiblioteca).mid(3).section(u'.', 0, 0).toStdString();
}

const stFormaOficina kFormas[] = {
    {"libSorvik.so", sorvik::IDC_SERV_TERR, 102, sorvik::IDC_PLENO_DOMINIO},
    {"libMiltra.so", 8121, 290},
    {"libCavrel.so", 4106, 1},
    {"libDorsen.so", 24132, 857},
};

struct CodigoTerritorialGuardado : ::testing::TestWithParam<stFormaOficina>, CProgramaConForma
{
    CodigoTerritorialGuardado()
        : CProgramaConForma(GetParam().szBiblioteca)
    {
        CargarOficinas();
    }

    // The office of the administration's list and its territorial code.
    void CargarOficinas()
    {
        for (const char* szConcepto : {"ST", "COT"})
            bd.Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR"},
                    {QLatin1String(szConcepto), QString(), QStringLiteral("X01"),
                     szConcepto == QLatin1String("ST") ? QStringLiteral("OFICINA DE VARDEL")
                                                       : QStringLiteral("28079")});
    }

    QString Codigo(const QString& sDeclaracion)
    {
        return bd.Valor(QStringLiteral("SELECT quote(DEVALOR) FROM FUDETADE WHERE CDDECLAR = ? AND "
                                       "CAST(CDCASILLA AS INTEGER) = ? AND CAST(CDCASREC AS INTEGER) = 0"),
                        {sDeclaracion, GetParam().nCasillaCodigo});
    }
};

} // namespace

TEST_P(CodigoTerritorialGuardado, SeQuedaCuandoLaListaYaNoTieneLaOficina)
{
    ASSERT_EQ(modelos.size(), 1);
    ventana->AccionNuevo(0)->trigger();
    ASSERT_EQ(Ventanas(*ventana).size(), 1);
    CTesalDoc* doc = Ventanas(*ventana).first()->Documento();
    const QString sCodigo = doc->GetCodDeclar();
    auto* p1 = dynamic_cast<CTesalView*>(doc->GetVistaActual());
    ASSERT_TRUE(p1);
    if (GetParam().nIdPrimero)
        QTest::mouseClick(p1->Control<QAbstractButton>(GetParam().nIdPrimero), Qt::LeftButton);
    p1->Control<QLineEdit>(GetParam().nIdOficina)->setText(QStringLiteral("OFICINA DE VARDEL"));
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    // Opened and saved again, as the program keeps it.
    const auto abrirYGuardar = [this, &sCodigo] {
        ASSERT_TRUE(CerrarVentana(Ventanas(*ventana).first()));
        ASSERT_TRUE(AbrirDeLaLista(*ventana, sCodigo));
        ventana->Accion(QStringLiteral("Guardar"))->trigger();
    };
    abrirYGuardar();
    ASSERT_EQ(Codigo(sCodigo), QStringLiteral("'28079'"));

    // The administration's list comes without the office's code.
    bd.Sql(QStringLiteral("DELETE FROM PACONCOD WHERE CDCONCEP = 'COT'"));
    const QStringList guardadas = bd.FilasDeclaracion(sCodigo);
    abrirYGuardar();
    EXPECT_EQ(Codigo(sCodigo), QStringLiteral("'28079'"));
    EXPECT_EQ(bd.FilasDeclaracion(sCodigo).join(u'\n').toStdString(), guardadas.join(u'\n').toStdString());

    // Without an office there is no code to keep.
    auto* abierta = dynamic_cast<CTesalView*>(Ventanas(*ventana).first()->Documento()->GetVistaActual());
    ASSERT_TRUE(abierta);
    abierta->Control<QLineEdit>(GetParam().nIdOficina)->clear();
    ventana->Accion(QStringLiteral("Guardar"))->trigger();
    EXPECT_TRUE(QStringList({"''", "NULL", ""}).contains(Codigo(sCodigo))) << qPrintable(Codigo(sCodigo));
}

// Another office, one the code list does not know, takes no code of the one
// before: the box is empty and "Validar" says that office has none. Back to
// the office of the list, its code returns.
TEST_P(CodigoTerritorialGuardado, OtraOficinaSinCodigoNoSeQuedaConElDeLaAnterior)
{
    bd.Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR"},
            {QStringLiteral("ST"), QString(), QStringLiteral("X02"), QStringLiteral("OFICINA DE ALCORA")});
    ventana->AccionNuevo(0)->trigger();
    ASSERT_EQ(Ventanas(*ventana).size(), 1);
    const QString sCodigo = Ventanas(*ventana).first()->Documento()->GetCodDeclar();
    const auto oficina = [this](const char* szOficina) {
        auto* pPagina = dynamic_cast<CTesalView*>(Ventanas(*ventana).first()->Documento()->GetVistaActual());
        ASSERT_TRUE(pPagina);
        if (GetParam().nIdPrimero && !pPagina->Control<QAbstractButton>(GetParam().nIdPrimero)->isChecked())
            QTest::mouseClick(pPagina->Control<QAbstractButton>(GetParam().nIdPrimero), Qt::LeftButton);
        pPagina->Control<QLineEdit>(GetParam().nIdOficina)->setText(QString::fromUtf8(szOficina));
        ventana->Accion(QStringLiteral("Guardar"))->trigger();
    };
    oficina("OFICINA DE VARDEL");
    ASSERT_EQ(Codigo(sCodigo), QStringLiteral("'28079'"));

    ASSERT_TRUE(CerrarVentana(Ventanas(*ventana).first()));
    ASSERT_TRUE(AbrirDeLaLista(*ventana, sCodigo));
    oficina("OFICINA DE ALCORA");
    EXPECT_TRUE(QStringList({"''", "NULL", "<ninguna>"}).contains(Codigo(sCodigo))) << qPrintable(Codigo(sCodigo));
    CTesalDoc* doc = Ventanas(*ventana).first()->Documento();
    QList<CTesalDoc::stError> aErrores;
    doc->Validar(aErrores);
    QStringList aSinCodigo;
    for (const CTesalDoc::stError& e : aErrores)
        if (e.sCodigo == QLatin1String("0000000630"))
            aSinCodigo << QStringLiteral("%1 %2 %3").arg(e.nCasilla).arg(e.nPagina).arg(e.sTexto);
    EXPECT_EQ(aSinCodigo, QStringList(QStringLiteral("%1 0 La oficina liquidadora OFICINA DE ALCORA no tiene código "
                                                     "territorial en la lista de códigos cargada: la declaración "
                                                     "queda sin él.")
                                          .arg(GetParam().nCasillaCodigo)));

    oficina("OFICINA DE VARDEL");
    EXPECT_EQ(Codigo(sCodigo), QStringLiteral("'28079'"));
}

INSTANTIATE_TEST_SUITE_P(Formas, CodigoTerritorialGuardado, ::testing::ValuesIn(kFormas), NombreForma);

namespace {

// The same forms on a database without the administration's lists.
struct OficinasSinCargar : CodigoTerritorialGuardado
{
    OficinasSinCargar() { bd.Sql(QStringLiteral("DELETE FROM PACONCOD WHERE CDCONCEP IN ('ST', 'COT')")); }

    // "Nuevo", made ready for the office: its page 1 and office box.
    std::pair<CTesalView*, QLineEdit*> Nueva()
    {
        ventana->AccionNuevo(0)->trigger();
        QApplication::processEvents();
        auto* p1 = dynamic_cast<CTesalView*>(ventana->DocumentoActivo()->GetVistaActual());
        EXPECT_TRUE(p1);
        if (!p1)
            return {};
        if (GetParam().nIdPrimero)
            QTest::mouseClick(p1->Control<QAbstractButton>(GetParam().nIdPrimero), Qt::LeftButton);
        return {p1, p1->Control<QLineEdit>(GetParam().nIdOficina)};
    }
};

const QString kOficinasSinCargar = QStringLiteral(
    "No se han cargado en la base de datos las oficinas liquidadoras, así que todavía no se puede elegir la "
    "oficina liquidadora de la declaración.\n\nPuede cargarlas con Archivo > Cargar tablas de la "
    "administración..., eligiendo el fichero de la administración que trae los servicios territoriales y las "
    "oficinas liquidadoras.");

} // namespace

// The office list has nothing to drop open: each click on its box says why
// and how to load the offices, whether the click gives it the focus or it
// has the focus already. The focus reaching the box otherwise, as the page
// opens or by Tab, says nothing. With the offices loaded, the click opens
// the list.
TEST_P(OficinasSinCargar, UnClicEnLaOficinaDiceComoCargarlas)
{
    const auto [p1, oficina] = Nueva();
    ASSERT_TRUE(oficina);
    const auto clic = [&, p1 = p1, oficina = oficina](qsizetype nAvisos) {
        QTest::mouseClick(oficina, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.m_mensajes.size() >= nAvisos; }));
        QApplication::processEvents();
        ASSERT_EQ(app.m_mensajes.size(), nAvisos);
        EXPECT_EQ(app.m_mensajes.last().texto, kOficinasSinCargar);
        EXPECT_EQ(app.m_mensajes.last().tipo, unsigned(MB_OK | MB_ICONINFORMATION));
        EXPECT_EQ(p1->DropListAbierta(), nullptr);
    };
    ASSERT_TRUE(oficina->isEnabled());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    oficina->clearFocus();
    clic(1);
    EXPECT_TRUE(oficina->hasFocus());
    oficina->clearFocus();
    oficina->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(app.m_mensajes.size(), 1);
    clic(2);

    CargarOficinas();
    const auto [p1Cargada, oficinaCargada] = Nueva();
    ASSERT_TRUE(oficinaCargada);
    oficinaCargada->clearFocus();
    QTest::mouseClick(oficinaCargada, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([p = p1Cargada] { return p->DropListAbierta() != nullptr; }));
    EXPECT_EQ(app.m_mensajes.size(), 2);
}

// Form 620 takes its office from the buyer's municipality: its box is
// never for the user.
INSTANTIATE_TEST_SUITE_P(Formas, OficinasSinCargar, ::testing::Values(kFormas[0], kFormas[1], kFormas[3]),
                         NombreForma);
