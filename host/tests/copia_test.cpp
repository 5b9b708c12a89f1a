// "Abrir como copia" in the program, for each form with its plug-in from the
// program's folder: a declaration filled through its page and the windows
// it and the menu open, saved and closed, then opened as a copy from the
// list of "Abrir..." and saved. The copy holds every row of every table the
// declaration holds, under its own code (its participants under codes of
// their own), and the declaration is left as it was stored.
#include "abrirdeclaraciondlg.h"
#include "plorinapp.h"
#include "rellenoformas.h"

#include "database/presenciabasedatos.h"
#include "document/tesaldoc.h"
#include "form620/cavrelp1view.h"
#include "form650/controlessorvik.h"
#include "foundation/tesalapp.h"
#include "view/pagina/tesalview.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>

// Texts read as texts in the failure messages.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

namespace {

struct stFormaCopia
{
    const char* szNombre;
    const char* szBiblioteca;
    // What the user fills in the new declaration's windows.
    void (*rellenar)(CFormaRellenada& prueba);
    // The rows that filling gives each table, besides header, pages and
    // boxes.
    QList<std::pair<const char*, int>> aFilas;
};
void PrintTo(const stFormaCopia& forma, std::ostream* os)
{
    *os << forma.szNombre;
}

struct CopiaEnElPrograma : ::testing::TestWithParam<stFormaCopia>, CFormaRellenada
{
    CopiaEnElPrograma()
        : CFormaRellenada(GetParam().szBiblioteca)
    {
    }
};

const stFormaCopia kFormas[] = {
    {"Sorvik", "libSorvik.so", &Rellenar650, {{"FUBIEOTR", 2}, {"FUDOCUMENTOS", 1}, {"FUFICHEROS", 1}}},
    {"Miltra", "libMiltra.so", &Rellenar651,
     {{"PAINTERVIN", 2}, {"FUBIEOTR", 2}, {"FUBIECARG", 1}, {"FUBIEMRE", 1}, {"FUDOCUMENTOS", 1}, {"FUFICHEROS", 1}}},
    {"Cavrel", "libCavrel.so", &Rellenar620, {{"PAINTERVIN", 3}, {"FUDOCUMENTOS", 1}, {"FUFICHEROS", 1}}},
    {"Dorsen", "libDorsen.so", &Rellenar601,
     {{"PAINTERVIN", 4}, {"FUBIEURB", 1}, {"FUDERREAL", 1}, {"FUTIPREN", 1}, {"FUDOCUMENTOS", 1}, {"FUFICHEROS", 1}}},
    // A notarial document, whose notary the second taxpayer's page keeps
    // too.
    {"Dorsen_Notarial", "libDorsen.so", &RellenarNotarial601,
     {{"PAINTERVIN", 4}, {"FUBIEURB", 1}, {"FUDERREAL", 1}, {"FUTIPREN", 1}, {"FUDOCUMENTOS", 1}, {"FUFICHEROS", 1}}},
    {"Pelvan", "libPelvan.so", [](CFormaRellenada& t) { Rellenar660(t, 2); },
     {{"PAINTERVIN", 4}, {"FUBIECB", 1}, {"FUBIEVAE", 2}, {"FUBIEOBD", 1}, {"FUCARSUC", 1}, {"FUDOCUMENTOS", 1},
      {"FUFICHEROS", 1}}},
};

// "Abrir como copia" of the declaration of that code from the list of
// "Abrir...", then "Guardar": the copy's code, empty when none opened, and
// whether it opened as a new declaration.
QString CopiaGuardada(CFormaRellenada& t, const QString& sCodigo, bool& bNueva)
{
    ResponderAbrir(*t.ventana, sCodigo, [](CAbrirDeclaracionDlg& d) {
        Hijo<QAbstractButton>(d, CAbrirDeclaracionDlg::IDC_ABRIR_COPIA)->click();
    });
    if (!t.Doc() || t.Doc()->GetCodDeclar() == sCodigo)
        return QString();
    const QString sCopia = t.Doc()->GetCodDeclar();
    bNueva = t.Doc()->EsNuevo();
    t.Accion("Guardar")->trigger();
    return sCopia;
}

// The rows of the declaration and of its copy that differ, codes aside.
QStringList DiferenciasConLaCopia(CFormaRellenada& t, const QString& sCodigo, const QString& sCopia)
{
    const QStringList aPropias{u"CDDECLAR"_qs, u"CDINTERVIN"_qs};
    return Diferencias(t.bd.FilasDeclaracion(sCodigo, aPropias), t.bd.FilasDeclaracion(sCopia, aPropias));
}

} // namespace

// The copy, saved, holds the declaration's rows in every table, codes
// aside, and the declaration stays as stored; nothing is told.
TEST_P(CopiaEnElPrograma, LaCopiaTieneCadaFilaYElOriginalQuedaComoEstaba)
{
    const QString sCodigo = NuevaGuardada(GetParam().rellenar);
    ASSERT_FALSE(sCodigo.isEmpty());
    for (const auto& [szTabla, nFilas] : GetParam().aFilas)
        EXPECT_EQ(Filas(QString::fromLatin1(szTabla), sCodigo), nFilas) << szTabla;
    // Opened and saved once more, it is stored as the program keeps it once
    // opened (form 660 rebuilds its annexes from their tables), as the copy,
    // opened the same way, is.
    ASSERT_TRUE(CerrarVentana(ventana->VentanaActiva()));
    ASSERT_NE(AbrirDeLaLista(*ventana, sCodigo), nullptr);
    Accion("Guardar")->trigger();
    ASSERT_TRUE(CerrarVentana(ventana->VentanaActiva()));
    const QStringList guardadas = bd.FilasDeclaracion(sCodigo);
    app.m_mensajes.clear();

    bool bNueva = false;
    const QString sCopia = CopiaGuardada(*this, sCodigo, bNueva);
    ASSERT_FALSE(sCopia.isEmpty()) << qPrintable(Mensajes().join(u'|'));
    EXPECT_TRUE(bNueva);

    EXPECT_EQ(DiferenciasConLaCopia(*this, sCodigo, sCopia), QStringList());
    EXPECT_EQ(bd.Valor(u"SELECT count(*) FROM PAINTERVIN c JOIN PAINTERVIN o ON o.CDINTERVIN = c.CDINTERVIN "
                       u"AND o.rowid <> c.rowid WHERE c.CDDECLAR = ?"_qs,
                       {sCopia}),
              u"0"_qs);
    EXPECT_EQ(Diferencias(guardadas, bd.FilasDeclaracion(sCodigo)), QStringList());
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
}

INSTANTIATE_TEST_SUITE_P(Formas, CopiaEnElPrograma, ::testing::ValuesIn(kFormas),
                         [](const ::testing::TestParamInfo<stFormaCopia>& info) {
                             return std::string(info.param.szNombre);
                         });

namespace {

// A form whose pages keep the territorial code of the declaration's office.
struct stFormaCodTerr
{
    const char* szNombre;
    const char* szBiblioteca;
    void (*rellenar)(CFormaRellenada& prueba);
    int nCasilla;
};
void PrintTo(const stFormaCodTerr& forma, std::ostream* os)
{
    *os << forma.szNombre;
}

// Form 650 with the office chosen on page 1, as the user does once a case
// of liquidation is marked.
void Rellenar650ConOficina(CFormaRellenada& t)
{
    Rellenar650(t);
    t.Pulsar(sorvik::IDC_PLENO_DOMINIO);
    t.Pagina()->Control<QLineEdit>(sorvik::IDC_SERV_TERR)->setText(u"OFICINA DE VARDEL"_qs);
}
// Form 620 with the office typed on page 1.
void Rellenar620ConOficina(CFormaRellenada& t)
{
    Rellenar620(t);
    t.Pagina()->Control<QLineEdit>(CCavrelP1View::IDC_OFICINA)->setText(u"OFICINA DE VARDEL"_qs);
}

const stFormaCodTerr kFormasCodTerr[] = {
    {"Sorvik", "libSorvik.so", &Rellenar650ConOficina, 102},
    {"Miltra", "libMiltra.so", &Rellenar651, 290},
    {"Cavrel", "libCavrel.so", &Rellenar620ConOficina, 1},
    {"Dorsen", "libDorsen.so", &Rellenar601, 857},
};

struct CopiaSinCodigosTerritoriales : ::testing::TestWithParam<stFormaCodTerr>, CFormaRellenada
{
    CopiaSinCodigosTerritoriales()
        : CFormaRellenada(GetParam().szBiblioteca)
    {
        // The territorial codes of the offices the fills choose.
        Concepto("COT", nullptr, "X01", "28079");
        Concepto("COT", nullptr, "28001", "28001");
    }

    QString Codigo(const QString& sDeclaracion)
    {
        return bd.Valor(u"SELECT group_concat(quote(DEVALOR), ' ') FROM FUDETADE WHERE CDDECLAR = ? AND "
                        u"CAST(CDCASILLA AS INTEGER) = ?"_qs,
                        {sDeclaracion, GetParam().nCasilla});
    }
};

} // namespace

// Stored with its office's territorial code, then the code list gone (the
// administration's lists not loaded): "Abrir como copia" keeps the code, as
// "Abrir..." of the declaration does, and the copy, saved, holds every row
// of the declaration, codes aside; the declaration stays as stored.
TEST_P(CopiaSinCodigosTerritoriales, LaCopiaGuardaElCodigoDeLaDeclaracion)
{
    const QString sCodigo = NuevaGuardada(GetParam().rellenar);
    ASSERT_FALSE(sCodigo.isEmpty());
    ASSERT_TRUE(CerrarVentana(ventana->VentanaActiva()));
    ASSERT_NE(AbrirDeLaLista(*ventana, sCodigo), nullptr);
    Accion("Guardar")->trigger();
    ASSERT_TRUE(CerrarVentana(ventana->VentanaActiva()));
    const QString sCodTerr = Codigo(sCodigo);
    ASSERT_TRUE(sCodTerr.contains(u"'28"_qs)) << qPrintable(sCodTerr);

    bd.Sql(u"DELETE FROM PACONCOD WHERE CDCONCEP = 'COT'"_qs);
    const QStringList guardadas = bd.FilasDeclaracion(sCodigo);
    app.m_mensajes.clear();
    bool bNueva = false;
    const QString sCopia = CopiaGuardada(*this, sCodigo, bNueva);
    ASSERT_FALSE(sCopia.isEmpty()) << qPrintable(Mensajes().join(u'|'));

    EXPECT_EQ(Codigo(sCopia), sCodTerr);
    EXPECT_EQ(DiferenciasConLaCopia(*this, sCodigo, sCopia), QStringList());
    EXPECT_EQ(Diferencias(guardadas, bd.FilasDeclaracion(sCodigo)), QStringList());
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
}

INSTANTIATE_TEST_SUITE_P(Formas, CopiaSinCodigosTerritoriales, ::testing::ValuesIn(kFormasCodTerr),
                         [](const ::testing::TestParamInfo<stFormaCodTerr>& info) {
                             return std::string(info.param.szNombre);
                         });

namespace {

// The rows of every table with the column CDDECLAR under a code that no
// header FUDECLAR names, as "TABLE: code × rows".
QStringList FilasSinCabecera(CBaseDatosPrueba& bd)
{
    QStringList aFilas;
    const QStringList aTablas =
        bd.Valor(QStringLiteral("SELECT group_concat(m.name) FROM sqlite_master m, pragma_table_info(m.name) c "
                                "WHERE m.type = 'table' AND c.name = 'CDDECLAR' AND m.name <> 'FUDECLAR'"))
            .split(u',');
    for (const QString& sTabla : aTablas) {
        const QString sHuerfanas = bd.Valor(
            QStringLiteral("SELECT group_concat(f, ' ') FROM (SELECT CDDECLAR || ' × ' || count(*) AS f FROM %1 "
                           "WHERE CDDECLAR NOT IN (SELECT CDDECLAR FROM FUDECLAR) GROUP BY CDDECLAR)")
                .arg(sTabla));
        if (!sHuerfanas.isEmpty())
            aFilas << sTabla + QStringLiteral(": ") + sHuerfanas;
    }
    return aFilas;
}

} // namespace

// A program killed between "Abrir como copia" and the copy's first save
// leaves the copy's rows under a code that no header names. The next start
// removes them once no other instance has the database, and the source stays
// as stored.
TEST(CopiaInterrumpida, LaSiguienteArrancadaQuitaLoQueLaCopiaDejo)
{
    CFormaRellenada t("libMiltra.so");
    const QString sCodigo = t.NuevaGuardada(&Rellenar651);
    ASSERT_FALSE(sCodigo.isEmpty());
    ASSERT_TRUE(CerrarVentana(t.ventana->VentanaActiva()));
    const QStringList aGuardadas = t.bd.FilasDeclaracion(sCodigo);
    const QString sModelo = t.bd.Valor(QStringLiteral("SELECT CDMODELO FROM FUDECLAR WHERE CDDECLAR = ?"), {sCodigo});
    ASSERT_EQ(FilasSinCabecera(t.bd), QStringList());

    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    hijo.setProcessEnvironment(entorno);
    hijo.start(QCoreApplication::applicationDirPath() + QStringLiteral("/host_copia_interrumpida"),
               {t.bd.ruta(), sCodigo, sModelo});
    QByteArray salida;
    while (!salida.contains("COPIA: ") && hijo.waitForReadyRead(30000))
        salida += hijo.readAllStandardOutput();
    ASSERT_TRUE(salida.contains("COPIA: ")) << salida.constData() << hijo.readAllStandardError().constData();
    hijo.kill();
    ASSERT_TRUE(hijo.waitForFinished(10000));
    const QString sCopia = QString::fromUtf8(salida.mid(salida.indexOf("COPIA: ") + 7)).section(u'\n', 0, 0);
    ASSERT_FALSE(sCopia.isEmpty());
    const QStringList aDejadas = FilasSinCabecera(t.bd);
    ASSERT_FALSE(aDejadas.isEmpty());
    EXPECT_TRUE(aDejadas.first().contains(sCopia)) << qPrintable(aDejadas.join(u'|'));

    const auto arrancar = [&t] {
        CPlorinApp host(t.bd.ruta());
        EXPECT_TRUE(host.AbrirBaseDatos());
        CTesalApp::EstablecerActual(&t.app);
    };
    // While another instance has the database, its new declarations may
    // hold such rows: they stay.
    {
        CPresenciaBaseDatos otra(t.bd.ruta());
        otra.Compartir();
        arrancar();
        EXPECT_EQ(FilasSinCabecera(t.bd), aDejadas);
    }
    arrancar();
    EXPECT_EQ(FilasSinCabecera(t.bd), QStringList());
    EXPECT_EQ(Diferencias(aGuardadas, t.bd.FilasDeclaracion(sCodigo)), QStringList());
    EXPECT_TRUE(t.Mensajes().isEmpty()) << qPrintable(t.Mensajes().join(u'|'));
}
