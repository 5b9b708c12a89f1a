// Closing a form window in the program, for each form with its plug-in from
// the program's folder: it asks to save only after a change of the user's.
// Nothing done, a click on a read-only box, F1, paging through every page
// or a window opened and cancelled is none, in a new declaration, in one
// filled, saved and opened again through "Abrir...", in a generated one,
// and in one taken in from a file that has its pages but no box values;
// and no stored row changes.
#include "rellenoformas.h"

#include "documentosficherosdlg.h"

#include "document/intercambiodeclaracion.h"
#include "document/tesaldoc.h"
#include "foundation/constantes.h"
#include "view/pagina/tesalview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

// Texts read as texts in the failure messages.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

namespace {

struct stFormaCierre
{
    const char* szNombre;
    const char* szBiblioteca;
    // What the user fills in the new declaration's windows.
    void (*rellenar)(CFormaRellenada& prueba);
    // The plug-in of the form whose drafts its generation makes (none when
    // null).
    const char* szDerivada = nullptr;
};
void PrintTo(const stFormaCierre& forma, std::ostream* os)
{
    *os << forma.szNombre;
}

const stFormaCierre kFormas[] = {
    {"Sorvik", "libSorvik.so", &Rellenar650}, {"Miltra", "libMiltra.so", &Rellenar651},
    {"Cavrel", "libCavrel.so", &Rellenar620}, {"Dorsen", "libDorsen.so", &Rellenar601},
    {"Pelvan", "libPelvan.so", [](CFormaRellenada& t) { Rellenar660(t, 2); }, "libSorvik.so"},
};

struct CierreEnElPrograma : ::testing::TestWithParam<stFormaCierre>, CFormaRellenada
{
    CierreEnElPrograma()
        : CFormaRellenada(GetParam().szBiblioteca, GetParam().szDerivada)
    {
    }

    // The stored declaration: every row, and when its header was last written.
    QStringList Guardada(const QString& sCodigo)
    {
        return bd.FilasDeclaracion(sCodigo)
               << bd.Valor(u"SELECT quote(FEGRABA) || quote(FETIMESTAMP) FROM FUDECLAR WHERE CDDECLAR = ?"_qs,
                           {sCodigo});
    }

    // A new declaration filled, saved and closed: its code.
    QString Guardar()
    {
        ventana->AccionNuevo(0)->trigger();
        const QString sCodigo = Doc()->GetCodDeclar();
        GetParam().rellenar(*this);
        Accion("Guardar")->trigger();
        app.m_mensajes.clear();
        EXPECT_TRUE(CerrarVentana(ventana->VentanaActiva()));
        EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
        return sCodigo;
    }

    // For each step: the window `abrir` opens, the step, and the window
    // closed: no question, and every row as stored before it opened (that
    // of `sCodigo`), or once it opened.
    void CerrarTrasCadaPaso(const std::function<CVentanaFormulario*()>& abrir, const QString& sCodigo = {});
};

// What the user does before closing, none of it a change.
struct stPaso
{
    const char* szNombre;
    void (*dar)(CierreEnElPrograma& t);
};

// A box the page shows and the user cannot type into.
QLineEdit* CasillaSoloLectura(const CierreEnElPrograma& t)
{
    for (QLineEdit* pCasilla : t.Pagina()->findChildren<QLineEdit*>())
        if (pCasilla->isVisible() && !pCasilla->isEnabled())
            return pCasilla;
    return nullptr;
}

const stPaso kPasos[] = {
    {"nada", [](CierreEnElPrograma&) {}},
    {"clic en una casilla de solo lectura",
     [](CierreEnElPrograma& t) {
         QLineEdit* pCasilla = CasillaSoloLectura(t);
         ASSERT_NE(pCasilla, nullptr);
         QTest::mouseClick(pCasilla, Qt::LeftButton, {}, pCasilla->rect().center());
     }},
    {"F1",
     [](CierreEnElPrograma& t) {
         QLineEdit* pCasilla = CasillaSoloLectura(t);
         ASSERT_NE(pCasilla, nullptr);
         ClicYF1(pCasilla, false);
         // The help files are not installed: the user is told so.
         EXPECT_EQ(t.app.m_mensajes.size(), 1);
         t.app.m_mensajes.clear();
     }},
    {"todas las páginas", [](CierreEnElPrograma& t) { t.RecorrerPaginas(); }},
    {"ventana cancelada",
     [](CierreEnElPrograma& t) {
         CContestador contestador([](QDialog* d) { d->reject(); });
         t.Accion("DocumentosFicheros")->trigger();
         EXPECT_EQ(contestador.m_aVistos, QStringList{u"CDocumentosFicherosDlg"_qs});
     }},
};

void CierreEnElPrograma::CerrarTrasCadaPaso(const std::function<CVentanaFormulario*()>& abrir,
                                            const QString& sCodigo)
{
    const QStringList guardada = sCodigo.isEmpty() ? QStringList() : Guardada(sCodigo);
    for (const stPaso& paso : kPasos) {
        SCOPED_TRACE(paso.szNombre);
        CVentanaFormulario* marco = abrir();
        ASSERT_NE(marco, nullptr);
        const QString sAbierta = marco->Documento()->GetCodDeclar();
        const QStringList antes = sCodigo.isEmpty() ? Guardada(sAbierta) : guardada;
        paso.dar(*this);
        EXPECT_TRUE(CerrarVentana(marco));
        EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
        app.m_mensajes.clear();
        EXPECT_EQ(Diferencias(antes, Guardada(sAbierta)), QStringList());
    }
}

} // namespace

// Made with "Nuevo" and closed after each step: no question, nothing
// stored under its code.
TEST_P(CierreEnElPrograma, NuevaSinCambiosNoPregunta)
{
    CerrarTrasCadaPaso([this] {
        ventana->AccionNuevo(0)->trigger();
        return ventana->VentanaActiva();
    });
}

// Filled, saved and closed, then opened through "Abrir..." and closed
// after each step: no question, every row as saved.
TEST_P(CierreEnElPrograma, GuardadaYAbiertaSinCambiosNoPregunta)
{
    const QString sCodigo = Guardar();
    CerrarTrasCadaPaso([&] { return AbrirDeLaLista(*ventana, sCodigo); }, sCodigo);
}

// Filled, saved and marked generated as its generation stores it: opened
// read-only, it closes after each step without a question, and its rows
// stay as stored.
TEST_P(CierreEnElPrograma, GeneradaNoPregunta)
{
    const QString sCodigo = Guardar();
    bd.Sql(u"UPDATE FUDECLAR SET CDESTADO = ? WHERE CDDECLAR = ?"_qs, {CONST_ESTADO_1, sCodigo});
    CerrarTrasCadaPaso(
        [&] {
            CVentanaFormulario* marco = AbrirDeLaLista(*ventana, sCodigo);
            EXPECT_TRUE(marco && !marco->Documento()->EsModoEdicion());
            return marco;
        },
        sCodigo);
}

// A file with the declaration's pages and none of its box values, taken in
// through "Importar declaración...": the window it opens closes after each
// step without a question, and the rows stay as taken in.
TEST_P(CierreEnElPrograma, ImportadaSinCasillasNoPregunta)
{
    ventana->AccionNuevo(0)->trigger();
    ASSERT_NE(Doc(), nullptr);
    const QString sOrigen = Doc()->GetCodDeclar();
    Accion("Guardar")->trigger();
    ASSERT_TRUE(CerrarVentana(ventana->VentanaActiva()));
    bd.Sql(u"DELETE FROM FUDETADE WHERE CDDECLAR = ?"_qs, {sOrigen});
    ASSERT_GT(Filas(u"FUESTRUDE"_qs, sOrigen), 0);
    const QString sFichero = carpeta.filePath(QStringLiteral("sincasillas.xml"));
    ASSERT_TRUE(CIntercambioDeclaracion(&bd.db()).Exportar(sOrigen, sFichero));
    app.m_mensajes.clear();

    CerrarTrasCadaPaso([&]() -> CVentanaFormulario* {
        CFicheroElegido fichero(sFichero);
        Accion("ImportarDeclaracion")->trigger();
        CVentanaFormulario* marco = ventana->VentanaActiva();
        return marco && marco->Documento()->GetCodDeclar() != sOrigen ? marco : nullptr;
    });
}

// Made with "Nuevo", with nothing but a document given in "Documentos y
// ficheros": closing asks, as the document would go with the declaration,
// and "Sí" keeps both.
TEST_P(CierreEnElPrograma, NuevaConSoloUnDocumentoPreguntaYLoGuarda)
{
    using D = CDocumentosFicherosDlg;
    ventana->AccionNuevo(0)->trigger();
    CVentanaFormulario* marco = ventana->VentanaActiva();
    ASSERT_NE(marco, nullptr);
    const QString sCodigo = marco->Documento()->GetCodDeclar();
    {
        CContestador contestador([](QDialog* d) {
            d->findChild<QPushButton*>(D::kAnadirDocumento)->click();
            d->findChild<QTableWidget*>(D::kDocumentos)->item(0, D::COL_DESCRIPCION)->setText(u"Escritura de donación"_qs);
            d->accept();
        });
        Accion("DocumentosFicheros")->trigger();
        ASSERT_EQ(contestador.m_aVistos, QStringList{u"CDocumentosFicherosDlg"_qs});
    }
    ASSERT_EQ(Filas(u"FUDOCUMENTOS"_qs, sCodigo), 1);
    app.m_mensajes.clear();

    app.Responder({IDYES});
    EXPECT_TRUE(CerrarVentana(marco));
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(Filas(u"FUDOCUMENTOS"_qs, sCodigo), 1);
    EXPECT_EQ(Filas(u"FUDECLAR"_qs, sCodigo), 1);
}

// The forms whose generation makes drafts of another form.
struct CierreDeSusBorradores : CierreEnElPrograma
{
};

// Filled, saved and generated: each draft the generation made, opened
// through "Abrir...", closes after each step without a question and with
// its rows as the generation stored them. Saved, it stores what its page
// works out; saved again, no row changes.
TEST_P(CierreDeSusBorradores, GeneradosNoPreguntan)
{
    // The deceased's office and its territorial code, which the form-650
    // page writes.
    bd.Sql(u"UPDATE PACONCOD SET DEOBSERV = 'X01' WHERE CDCONCEP = 'MUN' AND CDCODIGO = '079'"_qs);
    Concepto("COT", nullptr, "X01", "2801");
    const QString sCodigo = Guardar();
    ASSERT_NE(AbrirDeLaLista(*ventana, sCodigo), nullptr);
    CServicioCodigos servicio{bd.db(), u"A650000000001"_qs};
    {
        CContestador contestador;
        Accion("Generar")->trigger();
        ASSERT_EQ(Doc()->GetEstado(), CONST_ESTADO_1) << qPrintable(Mensajes().join(u'|'));
    }
    QStringList aBorradores;
    QSqlQuery q = bd.db().Consultar(u"SELECT CDDECLAR FROM FUDECLAR WHERE CDDECLAR <> ? AND CDESTADO = ?"_qs,
                                    {Doc()->GetCodDeclar(), CONST_ESTADO_0});
    while (q.next())
        aBorradores << q.value(0).toString();
    ASSERT_EQ(aBorradores.size(), 2);
    app.m_mensajes.clear();

    for (const QString& sBorrador : std::as_const(aBorradores)) {
        SCOPED_TRACE(qPrintable(sBorrador));
        CerrarTrasCadaPaso([&] { return AbrirDeLaLista(*ventana, sBorrador); }, sBorrador);
        CVentanaFormulario* marco = AbrirDeLaLista(*ventana, sBorrador);
        ASSERT_NE(marco, nullptr);
        Accion("Guardar")->trigger();
        // The quota the page works out among them.
        EXPECT_NE(bd.Valor(u"SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CAST(CDCASILLA AS INTEGER) = 46"_qs,
                           {sBorrador}),
                  u"<ninguna>"_qs);
        const QStringList guardada = bd.FilasDeclaracion(sBorrador);
        Accion("Guardar")->trigger();
        EXPECT_EQ(Diferencias(guardada, bd.FilasDeclaracion(sBorrador)), QStringList());
        EXPECT_TRUE(CerrarVentana(marco));
        EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
    }
}

const auto kNombreForma = [](const ::testing::TestParamInfo<stFormaCierre>& info) {
    return std::string(info.param.szNombre);
};
INSTANTIATE_TEST_SUITE_P(Formas, CierreEnElPrograma, ::testing::ValuesIn(kFormas), kNombreForma);
INSTANTIATE_TEST_SUITE_P(Formas, CierreDeSusBorradores,
                         ::testing::ValuesIn([] {
                             std::vector<stFormaCierre> aFormas;
                             for (const stFormaCierre& forma : kFormas)
                                 if (forma.szDerivada)
                                     aFormas.push_back(forma);
                             return aFormas;
                         }()),
                         kNombreForma);
