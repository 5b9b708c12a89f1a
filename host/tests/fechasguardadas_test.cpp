// A stored date no picker can show, an impossible day or none at all, in the
// program with each form's plug-in from its folder: opened with its page,
// validated and saved, every row of the declaration stays as stored, its
// symbol's payload is the one the stored rows give, and "Validar" finds
// what the declaration opened without a window finds.
#include "rellenoformas.h"

#include "document/tesaldoc.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

struct stCasillaFecha
{
    const char* szNombre;
    const char* szBiblioteca;
    void (*rellenar)(CFormaRellenada& prueba);
    int nCasilla;
    // Whether the form's validation checks the box's date; form 650 only
    // looks its rates up with it.
    bool bSeComprueba;
    // Form 620 without a page checks its values again as imported ones.
    bool bRevisaSinPagina;
};

const stCasillaFecha kCasillas[] = {
    {"Dorsen31", "libDorsen.so", &Rellenar601, 31, true, false},
    {"Dorsen993", "libDorsen.so", &Rellenar601, 993, true, false},
    {"Miltra35", "libMiltra.so", &Rellenar651, 35, true, false},
    {"Cavrel5", "libCavrel.so", &Rellenar620, 5, true, true},
    {"Sorvik27", "libSorvik.so", &Rellenar650, 27, false, false},
};

// A date that does not exist, or none: the box without a row, as the
// program stores an empty box.
struct stValorFecha
{
    const char* szNombre;
    const char* szValor;
};

const stValorFecha kValores[] = {
    {"Imposible", "29/02/2023"},
    {"Vacia", ""},
};

using Caso = std::tuple<stCasillaFecha, stValorFecha>;
void PrintTo(const Caso& caso, std::ostream* os)
{
    *os << std::get<0>(caso).szNombre << '/' << std::get<1>(caso).szNombre;
}

// Each finding as "code box page type", sorted; only those at that box
// when one is given.
QStringList Hallazgos(const QList<CTesalDoc::stError>& aErrores, int nCasilla = -1)
{
    QStringList aHallazgos;
    for (const CTesalDoc::stError& e : aErrores)
        if (nCasilla < 0 || e.nCasilla == nCasilla)
            aHallazgos << QStringLiteral("%1 %2 %3 %4").arg(e.sCodigo).arg(e.nCasilla).arg(e.nPagina).arg(e.sTipo);
    aHallazgos.sort();
    return aHallazgos;
}

std::string Lineas(const QStringList& aLineas)
{
    return aLineas.join(u'\n').toStdString();
}

struct FechaGuardada : ::testing::TestWithParam<Caso>, CFormaRellenada
{
    FechaGuardada()
        : CFormaRellenada(std::get<0>(GetParam()).szBiblioteca)
    {
    }

    int Casilla() const { return std::get<0>(GetParam()).nCasilla; }
    QString Valor() const { return QString::fromLatin1(std::get<1>(GetParam()).szValor); }

    // The value stored in every row of the box.
    void Guardar(const QString& sCodigo)
    {
        const QString sCasilla = QStringLiteral("CDDECLAR = ? AND CAST(CDCASILLA AS INTEGER) = ?");
        if (Valor().isEmpty()) {
            bd.Sql(QStringLiteral("DELETE FROM FUDETADE WHERE ") + sCasilla, {sCodigo, Casilla()});
            return;
        }
        if (bd.Sql(QStringLiteral("UPDATE FUDETADE SET DEVALOR = ? WHERE ") + sCasilla, {Valor(), sCodigo, Casilla()})
            == 0)
            bd.Sql(QStringLiteral("INSERT INTO FUDETADE SELECT CDDECLAR, CDMODELO, ?, '000', ? FROM FUDETADE "
                                  "WHERE CDDECLAR = ? LIMIT 1"),
                   {QString::asprintf("%03d", Casilla()), Valor(), sCodigo});
    }
    // What changed in the declaration's rows; empty when nothing did.
    std::string Cambios(const QString& sCodigo, const QStringList& guardadas)
    {
        return Diferencias(guardadas, bd.FilasDeclaracion(sCodigo)).join(u'\n').toStdString();
    }
};

} // namespace

TEST_P(FechaGuardada, SeQuedaComoEstaConLaPaginaYSinElla)
{
    const stCasillaFecha& forma = std::get<0>(GetParam());
    const QString sCodigo = NuevaGuardada(forma.rellenar);
    ASSERT_FALSE(sCodigo.isEmpty());
    ASSERT_TRUE(CerrarVentana(Ventanas(*ventana).first()));
    Guardar(sCodigo);
    const QString sFilasCasilla =
        QStringLiteral("SELECT group_concat(quote(CDCASILLA) || quote(CDCASREC) || quote(DEVALOR), ' ') FROM "
                       "(SELECT * FROM FUDETADE WHERE CDDECLAR = ? AND CAST(CDCASILLA AS INTEGER) = ? "
                       "ORDER BY CDCASREC)");
    const QString sCasilla = bd.Valor(sFilasCasilla, {sCodigo, Casilla()});
    const auto validarYGuardar = [this](QList<CTesalDoc::stError>& aErrores) {
        {
            CContestador contestador;
            Accion("Validar")->trigger();
        }
        Doc()->Validar(aErrores);
        Accion("Guardar")->trigger();
    };

    // Opened with its page, validated and saved: the box is as stored, and
    // the amounts the page's rules compute from it are the page's.
    ASSERT_TRUE(AbrirDeLaLista(*ventana, sCodigo));
    Accion("Guardar")->trigger();
    EXPECT_EQ(bd.Valor(sFilasCasilla, {sCodigo, Casilla()}).toStdString(), sCasilla.toStdString());
    QList<CTesalDoc::stError> aConPagina;
    validarYGuardar(aConPagina);
    EXPECT_EQ(bd.Valor(sFilasCasilla, {sCodigo, Casilla()}).toStdString(), sCasilla.toStdString());
    const QStringList guardadas = bd.FilasDeclaracion(sCodigo);

    // Opened again, nothing changes.
    ASSERT_TRUE(CerrarVentana(Ventanas(*ventana).first()));
    ASSERT_TRUE(AbrirDeLaLista(*ventana, sCodigo));
    Accion("Guardar")->trigger();
    EXPECT_EQ(Cambios(sCodigo, guardadas), "");
    const QString sSimbolo = Doc()->GenerarCodigoPDF417(0);
    aConPagina.clear();
    validarYGuardar(aConPagina);
    EXPECT_EQ(Doc()->GetCasilla(Casilla(), 0), Valor());
    EXPECT_EQ(Cambios(sCodigo, guardadas), "");

    // The same rows without a window.
    std::unique_ptr<CTesalDoc> pSola(modelos.first().pModulo->CrearModelo());
    ASSERT_TRUE(pSola->CargarDatos(sCodigo, false, false));
    EXPECT_EQ(pSola->GetCasilla(Casilla(), 0), Valor());
    EXPECT_EQ(pSola->GenerarCodigoPDF417(0).toStdString(), sSimbolo.toStdString());
    pSola->ReplicarSinModificar();
    QList<CTesalDoc::stError> aSinPagina;
    pSola->Validar(aSinPagina);
    const QStringList sinPagina = Hallazgos(aSinPagina);
    EXPECT_EQ(Lineas(Hallazgos(aConPagina, Casilla())), Lineas(Hallazgos(aSinPagina, Casilla())));
    if (forma.bSeComprueba && !Valor().isEmpty()) {
        EXPECT_NE(Hallazgos(aSinPagina, Casilla()), QStringList()) << Lineas(sinPagina);
    }
    if (!forma.bRevisaSinPagina) {
        EXPECT_EQ(Lineas(Hallazgos(aConPagina)), Lineas(sinPagina));
    } else {
        for (const QString& sHallazgo : Hallazgos(aConPagina))
            EXPECT_TRUE(sinPagina.contains(sHallazgo)) << qPrintable(sHallazgo);
    }
}

INSTANTIATE_TEST_SUITE_P(Formas, FechaGuardada,
                         ::testing::Combine(::testing::ValuesIn(kCasillas), ::testing::ValuesIn(kValores)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).szNombre) + "_"
                                    + std::get<1>(info.param).szNombre;
                         });
