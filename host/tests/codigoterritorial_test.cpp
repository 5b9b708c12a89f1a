// The territorial code of a declaration's office, in the program with each
// form's plug-in from its folder: stored while the code list had the office,
// it stays stored, with every other row, through "Abrir..." and "Guardar"
// once the list no longer gives the office a code; the office emptied, the
// code goes with it.
#include "ayudahost.h"

#include "appgrabadora.h"
#include "basedatosprueba.h"

#include "document/tesaldoc.h"
#include "form650/controlessorvik.h"
#include "foundation/cargadormodelos.h"
#include "view/pagina/tesalview.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTemporaryDir>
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

const stFormaOficina kFormas[] = {
    {"libSorvik.so", sorvik::IDC_SERV_TERR, 102, sorvik::IDC_PLENO_DOMINIO},
    {"libMiltra.so", 8121, 290},
    {"libCavrel.so", 4106, 1},
    {"libDorsen.so", 24132, 857},
};

struct CodigoTerritorialGuardado : ::testing::TestWithParam<stFormaOficina>
{
    CodigoTerritorialGuardado()
    {
        app.m_pDB = &bd.db();
        app.SetDirectorio(carpeta.path());
        for (const char* szConcepto : {"ST", "COT"})
            bd.Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR"},
                    {QLatin1String(szConcepto), QString(), QStringLiteral("X01"),
                     szConcepto == QLatin1String("ST") ? QStringLiteral("OFICINA DE VARDEL") : QStringLiteral("28079")});
        modelos = CCargadorModelos::CargarModelos(CCargadorModelos::RutaEnPrograma(QString()),
                                                  {QLatin1String(GetParam().szBiblioteca)});
        ventana = VentanaConModelos(modelos);
    }
    ~CodigoTerritorialGuardado() override { ventana.reset(); }

    QString Codigo(const QString& sDeclaracion)
    {
        return bd.Valor(QStringLiteral("SELECT quote(DEVALOR) FROM FUDETADE WHERE CDDECLAR = ? AND "
                                       "CAST(CDCASILLA AS INTEGER) = ? AND CAST(CDCASREC AS INTEGER) = 0"),
                        {sDeclaracion, GetParam().nCasillaCodigo});
    }

    CBaseDatosPrueba bd;
    CAppGrabadora app;
    QTemporaryDir carpeta;
    QList<stModeloCargado> modelos;
    std::unique_ptr<CVentanaPrincipal> ventana;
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

INSTANTIATE_TEST_SUITE_P(Formas, CodigoTerritorialGuardado, ::testing::ValuesIn(kFormas),
                         [](const ::testing::TestParamInfo<stFormaOficina>& info) {
                             return QString::fromLatin1(info.param.szBiblioteca).mid(3).section(u'.', 0, 0).toStdString();
                         });
