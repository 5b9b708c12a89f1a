/*
 * Drives the machine maintenance dialog as a user would, against a test database, and checks its
 * grid, its buttons, the messages shown and the machines it hands back. Tests put rows into
 * FUMAQUINA through the fixture, build the dialog with three arguments (multiple selection,
 * taxpayer code, editable) and run their steps as a lambda inside Ejecutar, which returns the
 * dialog's result. An empty taxpayer code makes a free search, where the user types the criteria.
 * Messages gather in app.m_mensajes, so a test that loops over cases clears them before each one.
 * Answers to questions and steps for a window opened by a button are registered before the press
 * that needs them.
 */
#include "maquinasprueba.h"

#include "dialogs/gambling/datosmaquinadlg.h"
#include "dialogs/gambling/mtomaquinasdlg.h"
#include "dialogs/gambling/textosmaquinas.h"
#include "dialogs/participants/mtointervdlg.h"
#include "view/listas/listagrid.h"
#include "view/listas/multirowselgrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QStringDecoder>

namespace {

using Dlg = CMtoMaquinasDlg;

// The dialog, its listing going to a file of the test's folder.
class CMaquinas : public CMtoMaquinasDlg
{
public:
    using CMtoMaquinasDlg::CMtoMaquinasDlg;

    // Replaces the choice of a file: it keeps the path the dialog proposes, for the test to check,
    // and answers at once with m_strRuta.
    QString ElegirFicheroListado(const QString& sPropuesta) override
    {
        m_strPropuesta = sPropuesta;
        return m_strRuta;
    }

    // Has to be set before Listado is pressed; a test that leaves it alone answers with an empty
    // path.
    QString m_strRuta;
    QString m_strPropuesta;
};

// The day the dates are counted from. Maquinas starts one day later, so "S-1" is dated 06/03/2024.
const QDate kDia(2024, 3, 5);

class MtoMaquinasTest : public CMaquinasTest
{
protected:
    // Takes the limit as text, because cases store values that are not plain numbers. INSERT OR
    // REPLACE lets a loop set it again for its next case.
    void Limite(const QString& valor)
    {
        Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES ('MMQNMaxMaq', ?)"), {valor});
    }

    // `n` machines of the first taxpayer, serials "S-1" on, on consecutive days.
    void Maquinas(int n, const QString& estado = QStringLiteral("A"))
    {
        // Serial, authorisation and date share the same number, so a row can be told by any of
        // them: i = 4 gives "S-4", "AU4" and 9 March at 12:00.
        for (int i = 1; i <= n; ++i)
            Maquina(kCodigo, QStringLiteral("S-%1").arg(i), QStringLiteral("C"),
                    QDateTime(kDia.addDays(i), QTime(12, 0)), QStringLiteral("AU%1").arg(i), QStringLiteral("28"),
                    estado);
    }

    static CMultiRowSelGrid* Rejilla(const QWidget& dlg) { return Control<CMultiRowSelGrid>(dlg, Dlg::IDC_REJILLA); }
    static QString Celda(const QWidget& dlg, int fila, int columna)
    {
        // A cell with nothing set has a null item. Reading it as an empty text is what lets Series
        // skip the rows without a machine.
        const QTableWidgetItem* celda = Rejilla(dlg)->item(fila, columna);
        return celda ? celda->text() : QString();
    }
    // The serial numbers of the grid's rows that show a machine.
    static QStringList Series(const QWidget& dlg)
    {
        QStringList series;
        // rowCount is no count of machines: after a search without matches the grid still has 50
        // rows. The serial's text decides whether a row counts.
        for (int f = 0; f < Rejilla(dlg)->rowCount(); ++f)
            if (!Celda(dlg, f, Dlg::COL_NUMFABSE).isEmpty())
                series << Celda(dlg, f, Dlg::COL_NUMFABSE);
        return series;
    }
    // Marks the rows from code and then emits FilaPulsada once, as a click would, so that the
    // dialog reacts to the whole selection. Rows selected earlier are not unselected here.
    static void Seleccionar(const QWidget& dlg, std::initializer_list<int> filas)
    {
        for (int f : filas)
            Rejilla(dlg)->SelectRow(true, f);
        emit Rejilla(dlg)->FilaPulsada();
    }
};

TEST_F(MtoMaquinasTest, ElLimiteDeFilasYSuAviso)
{
    // As many machines as the limit give no warning; one more is cut off and warned of: limit 3
    // with 4 machines shows 3 rows. "2 máquinas" counts as 2, so text after the number does no
    // harm. The last case makes no search and expects 50 rows.
    const struct
    {
        const char* limite;
        int nMaquinas;
        int nFilas;
        bool bAviso;
    } casos[] = {
        {"3", 3, 3, false},
        {"3", 4, 3, true},
        {"2 máquinas", 2, 2, false},
        {"", 0, 50, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.limite);
        // The cases use the same serials from "S-1" on, so the machines of the case before have to
        // go first.
        Sql(QStringLiteral("DELETE FROM FUMAQUINA"));
        app.m_mensajes.clear();
        Limite(QString::fromUtf8(c.limite));
        // Limit and machines are in the database before the dialog is built, so it finds them
        // whenever it reads them.
        Maquinas(c.nMaquinas);
        CMaquinas dlg(true, kCodigo, true);
        Ejecutar(dlg, [&] {
            // A search without machines would show the message that there are none, and the last
            // case expects no message.
            if (c.nMaquinas > 0)
                Pulsar(dlg, Dlg::IDC_BUSCAR);
            EXPECT_EQ(Rejilla(dlg)->rowCount(), c.nFilas);
        });
        // Cumplimentar was not pressed, so m_aMaquinas still holds what the search loaded: min(4,
        // 3) = 3 when the list was cut.
        EXPECT_EQ(dlg.m_aMaquinas.size(), std::min(c.nMaquinas, c.nFilas));
        EXPECT_EQ(Mensajes(), c.bAviso ? QStringList{T(IDS_MAQ_DEMASIADAS)} : QStringList{});
    }
}

TEST_F(MtoMaquinasTest, ConUnSujetoPasivoMuestraSusDatosYBuscaSusMaquinas)
{
    Maquinas(2);
    // A machine of another taxpayer, which must stay out of the grid when the search is tied to
    // kCodigo.
    Maquina(kCodigo2, QStringLiteral("OTRA"), QStringLiteral("C"), QDateTime(kDia, QTime(12, 0)));
    CMaquinas dlg(true, kCodigo, true);
    Ejecutar(dlg, [&] {
        EXPECT_EQ(Texto(dlg, Dlg::IDC_NIF), kNif);
        EXPECT_EQ(Texto(dlg, Dlg::IDC_NOMBRE), kNombre);
        // The taxpayer was given by the caller, so neither the NIF nor the button that chooses
        // another one may be used.
        EXPECT_FALSE(Activo(dlg, Dlg::IDC_NIF));
        EXPECT_FALSE(Activo(dlg, Dlg::IDC_SEL_INTERV));
        EXPECT_TRUE(Activo(dlg, Dlg::IDC_LISTADO));
        Pulsar(dlg, Dlg::IDC_BUSCAR);
        EXPECT_EQ(Series(dlg), QStringList({"S-1", "S-2"}));
        // The first row is "S-1", one day after kDia. The cells below show names for the codes
        // stored: "C" as TIPO C, "28" as VARDEL and "A" as ALTA.
        EXPECT_EQ(Celda(dlg, 0, Dlg::COL_FECHA), "06/03/2024");
        EXPECT_EQ(Celda(dlg, 0, Dlg::COL_TIPO), "TIPO C");
        EXPECT_EQ(Celda(dlg, 0, Dlg::COL_PROVINCIA), "VARDEL");
        EXPECT_EQ(Celda(dlg, 0, Dlg::COL_ESTADO), "ALTA");
        EXPECT_EQ(Celda(dlg, 0, Dlg::COL_INTERV), kCodigo);
    });
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// A free search by each criterion; the taxpayer's needs the name found too.
TEST_F(MtoMaquinasTest, CriteriosDeBusqueda)
{
    // The three dates lie around one midnight: S-1 at 5 March 00:00, S-2 at 6 March 00:00 and S-3
    // one second later. S-3 belongs to the second taxpayer; the other two differ in type, province
    // and state.
    Maquina(kCodigo, QStringLiteral("S-1"), QStringLiteral("B"), QDateTime(kDia, QTime(0, 0)), QStringLiteral("AU1"),
            QStringLiteral("28"), QStringLiteral("A"));
    Maquina(kCodigo, QStringLiteral("S-2"), QStringLiteral("C"), QDateTime(kDia.addDays(1), QTime(0, 0)),
            QStringLiteral("AU2"), QStringLiteral("45"), QStringLiteral("B"));
    Maquina(kCodigo2, QStringLiteral("S-3"), QStringLiteral("C"), QDateTime(kDia.addDays(1), QTime(0, 0, 1)),
            QStringLiteral("AU3"), QStringLiteral("28"), QStringLiteral("A"));
    const struct
    {
        const char* caso;
        // Fills in the criteria of the case, before Buscar is pressed. It gets the dialog as a
        // plain QWidget, which is enough to reach the controls by their identifiers.
        std::function<void(const QWidget&)> criterio;
        QStringList series;
    } casos[] = {
        {"NIF del libro", [](const QWidget& d) { Teclear(d, Dlg::IDC_NIF, kNif2); }, {"S-3"}},
        {"NIF sin entrada",
         [](const QWidget& d) {
             // AU1 alone would match S-1. With this NIF typed as well the result has to be empty,
             // so the NIF is not passed over in favour of the other criterion.
             Teclear(d, Dlg::IDC_NIF, QStringLiteral("33333333P"));
             Teclear(d, Dlg::IDC_NUMAUTOR, QStringLiteral("AU1"));
         },
         {}},
        {"autorización", [](const QWidget& d) { Teclear(d, Dlg::IDC_NUMAUTOR, QStringLiteral("AU2")); }, {"S-2"}},
        {"estado",
         [](const QWidget& d) {
             // The first taxpayer has S-1 in ALTA and S-2 in BAJA, so the state is what leaves S-1
             // out.
             Teclear(d, Dlg::IDC_NIF, kNif);
             Elegir(d, Dlg::IDC_ESTADO, QStringLiteral("BAJA"));
         },
         {"S-2"}},
        {"tipo y provincia",
         [](const QWidget& d) {
             // Type and province both point to S-1: S-2 is of type C and of province "45".
             Teclear(d, Dlg::IDC_NIF, kNif);
             Elegir(d, Dlg::IDC_TIPO, QStringLiteral("TIPO B"));
             Elegir(d, Dlg::IDC_PROVINCIA, QStringLiteral("VARDEL"));
         },
         {"S-1"}},
        // The last day takes in the machines of midnight after it.
        {"hasta el día",
         [](const QWidget& d) {
             Teclear(d, Dlg::IDC_NIF, kNif);
             auto* hasta = Control<CDateTimeOptCtrl>(d, Dlg::IDC_FECHA_HASTA);
             // S-2 is dated 6 March 00:00. A bound of 5 March at 8:00 would leave it out;
             // expecting it shows that the hour chosen does not cut the day short.
             hasta->SetTime(QDateTime(kDia, QTime(8, 0)));
             hasta->MostrarFecha();
         },
         {"S-1", "S-2"}},
        {"desde el día siguiente",
         [](const QWidget& d) {
             Teclear(d, Dlg::IDC_NUMAUTOR, QStringLiteral("AU2"));
             auto* desde = Control<CDateTimeOptCtrl>(d, Dlg::IDC_FECHA_DESDE);
             // Again the hour must not count: S-2 is of 00:00 that day, earlier than the 8:00 set
             // here, and still has to be found.
             desde->SetTime(QDateTime(kDia.addDays(1), QTime(8, 0)));
             desde->MostrarFecha();
         },
         {"S-2"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A new dialog for each case keeps the criteria of one from narrowing the search of the
        // next.
        CMaquinas dlg(true, {}, true);
        Ejecutar(dlg, [&] {
            c.criterio(dlg);
            Pulsar(dlg, Dlg::IDC_BUSCAR);
            EXPECT_EQ(Series(dlg), c.series);
        });
    }
}

TEST_F(MtoMaquinasTest, SinCoincidenciasRejillaVaciaYAviso)
{
    CMaquinas dlg(true, {}, true);
    Ejecutar(dlg, [&] {
        // With no taxpayer and no criterion there is nothing to search by, so Buscar waits.
        EXPECT_FALSE(Activo(dlg, Dlg::IDC_BUSCAR));
        Teclear(dlg, Dlg::IDC_NUMAUTOR, QStringLiteral("   "));
        // Spaces alone do not stay in the field, so they do not count as a criterion and Buscar
        // stays disabled.
        EXPECT_EQ(Texto(dlg, Dlg::IDC_NUMAUTOR), "");
        EXPECT_FALSE(Activo(dlg, Dlg::IDC_BUSCAR));
        EXPECT_FALSE(Activo(dlg, Dlg::IDC_LISTADO));
        Teclear(dlg, Dlg::IDC_NUMAUTOR, QStringLiteral("X"));
        // Enter ends nothing and searches nothing.
        QTest::keyClick(Control<QLineEdit>(dlg, Dlg::IDC_NUMAUTOR), Qt::Key_Return);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(app.m_mensajes.isEmpty());
        Pulsar(dlg, Dlg::IDC_BUSCAR);
        // The rows are still there although no machine was found; that is why the next step can
        // select one.
        EXPECT_EQ(Rejilla(dlg)->rowCount(), 50);
        // A row of the empty grid enables nothing.
        Seleccionar(dlg, {0});
        for (int id : {int(Dlg::IDC_CONSULTAR), int(Dlg::IDC_MODIFICAR), int(Dlg::IDC_ELIMINAR),
                       int(Dlg::IDC_CUMPLIMENTAR)})
            EXPECT_FALSE(Activo(dlg, id)) << id;
        // Alta needs no machine selected, unlike the four buttons above.
        EXPECT_TRUE(Activo(dlg, Dlg::IDC_ALTA));
    });
    // One message for the whole run, that of the search by Buscar; Enter and the selection of an
    // empty row added none.
    EXPECT_EQ(Mensajes(), QStringList{T(IDS_MAQ_NINGUNA)});
}

TEST_F(MtoMaquinasTest, BotonesSegunSeleccionEstadoYAjustes)
{
    Maquinas(2);
    // Dated after the other two and in BAJA. The cases below count on finding it in row 2.
    Maquina(kCodigo, QStringLiteral("S-9"), QStringLiteral("C"), QDateTime(kDia.addDays(9), QTime(12, 0)),
            QStringLiteral("AU9"), QStringLiteral("28"), QStringLiteral("B"));
    // Consultar needs exactly one row; Modificar and Eliminar also need an editable dialog.
    // Cumplimentar takes several rows, but needs an editable dialog opened on a taxpayer and no
    // machine in BAJA among them: {0, 1} enables it and {0, 1, 2} does not, as row 2 is S-9.
    // Selecting the three rows also ticks the box for all.
    const struct
    {
        const char* caso;
        QString codigo;
        bool bEditable;
        std::initializer_list<int> filas;
        bool bConsultar, bModificar, bCumplimentar, bTodas;
    } casos[] = {
        {"una en alta", kCodigo, true, {0}, true, true, true, false},
        {"dos en alta", kCodigo, true, {0, 1}, false, false, true, false},
        {"una de baja", kCodigo, true, {2}, true, true, false, false},
        {"todas", kCodigo, true, {0, 1, 2}, false, false, false, true},
        {"búsqueda libre", {}, true, {0}, true, true, false, false},
        {"no editable", kCodigo, false, {0}, true, false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        CMaquinas dlg(true, c.codigo, c.bEditable);
        Ejecutar(dlg, [&] {
            // In a free search Buscar is disabled until there is a criterion, so the NIF is typed
            // first; with a taxpayer given that field is disabled.
            if (c.codigo.isEmpty())
                Teclear(dlg, Dlg::IDC_NIF, kNif);
            Pulsar(dlg, Dlg::IDC_BUSCAR);
            Seleccionar(dlg, c.filas);
            EXPECT_EQ(Activo(dlg, Dlg::IDC_CONSULTAR), c.bConsultar);
            EXPECT_EQ(Activo(dlg, Dlg::IDC_MODIFICAR), c.bModificar);
            // Eliminar has no column of its own because it follows the same conditions as
            // Modificar.
            EXPECT_EQ(Activo(dlg, Dlg::IDC_ELIMINAR), c.bModificar);
            EXPECT_EQ(Activo(dlg, Dlg::IDC_ALTA), c.bEditable);
            EXPECT_EQ(Activo(dlg, Dlg::IDC_CUMPLIMENTAR), c.bCumplimentar);
            EXPECT_EQ(Control<QCheckBox>(dlg, Dlg::IDC_SELTODAS)->isChecked(), c.bTodas);
        });
    }
}

TEST_F(MtoMaquinasTest, CumplimentarDevuelveLasElegidasEnOrden)
{
    // Five machines, so that the two chosen are neither the first ones nor next to each other.
    Maquinas(5);
    CMaquinas dlg(true, kCodigo, true);
    EXPECT_EQ(Ejecutar(dlg,
                       [&] {
                           Pulsar(dlg, Dlg::IDC_BUSCAR);
                           // Chosen in the order 3, 1, which are S-4 and S-2. They have to come
                           // back in the order of the grid, S-2 first.
                           Seleccionar(dlg, {3, 1});
                           Pulsar(dlg, Dlg::IDC_CUMPLIMENTAR);
                       }),
              IDOK);
    // The search had found five; after Cumplimentar the two chosen remain. ASSERT stops the test
    // here if not, before the elements are indexed.
    ASSERT_EQ(dlg.m_aMaquinas.size(), 2);
    EXPECT_EQ(dlg.m_aMaquinas[0].m_NUMFABSE, "S-2");
    EXPECT_EQ(dlg.m_aMaquinas[1].m_NUMFABSE, "S-4");
    EXPECT_EQ(dlg.m_aMaquinas[1].m_NUMAUTOR, "AU4");
    EXPECT_EQ(dlg.m_aMaquinas[1].m_FECAUTSO, QDateTime(kDia.addDays(4), QTime(12, 0)));
    // The place and the number of players are not set by this test: they are the values the
    // fixture's Maquina gives a machine.
    EXPECT_EQ(dlg.m_aMaquinas[1].m_LUGARINS, "BAR SOL");
    EXPECT_EQ(dlg.m_aMaquinas[1].m_NUMJUGAD, 4);
}

// With several machines to choose, each needs its authorisation number.
TEST_F(MtoMaquinasTest, SinNumeroDeAutorizacionSoloSeDevuelveSinMultiseleccion)
{
    // Leaves out the authorisation argument, so the machine has no number.
    Maquina(kCodigo, QStringLiteral("S-1"), QStringLiteral("C"), QDateTime(kDia, QTime(12, 0)));
    for (const bool bMulti : {true, false}) {
        SCOPED_TRACE(bMulti);
        app.m_mensajes.clear();
        CMaquinas dlg(bMulti, kCodigo, true);
        const int resultado = Ejecutar(dlg, [&] {
            Pulsar(dlg, Dlg::IDC_BUSCAR);
            Seleccionar(dlg, {0});
            Pulsar(dlg, Dlg::IDC_CUMPLIMENTAR);
        });
        // With multiple selection Cumplimentar only warns and the dialog is not accepted, for
        // which Ejecutar gives -1. With single selection the same machine is returned with IDOK
        // and no message.
        EXPECT_EQ(resultado, bMulti ? -1 : IDOK);
        EXPECT_EQ(Mensajes(), bMulti ? QStringList{T(IDS_MAQ_SIN_AUTORIZACION)} : QStringList{});
    }
}

// Alta and Modificar open the machine data dialog on the taxpayer or on
// the machine of the selected row, and the grid shows the result.
TEST_F(MtoMaquinasTest, AltaYModificarPorLaFichaDeLaMaquina)
{
    Maquinas(1);
    CMaquinas dlg(true, kCodigo, true);
    Ejecutar(dlg, [&] {
        Pulsar(dlg, Dlg::IDC_BUSCAR);
        // Registered before Alta is pressed, since these steps run in the window that the press
        // opens. By the time Pulsar returns they are done and the grid can be checked.
        AlAbrirse<CDatosMaquinaDlg>([](CDatosMaquinaDlg& ficha) {
            EXPECT_EQ(Texto(ficha, CDatosMaquinaDlg::IDC_NIF_SP), kNif);
            // The new machine belongs to the taxpayer of the calling dialog, so another one cannot
            // be chosen here.
            EXPECT_FALSE(Activo(ficha, CDatosMaquinaDlg::IDC_SEL_INTERV));
            Elegir(ficha, CDatosMaquinaDlg::IDC_TIPO, QStringLiteral("TIPO E"));
            Teclear(ficha, CDatosMaquinaDlg::IDC_NUMFABSE, QStringLiteral("NUEVA"));
            Elegir(ficha, CDatosMaquinaDlg::IDC_PROVINCIA, QStringLiteral("TOLMERA"));
            Elegir(ficha, CDatosMaquinaDlg::IDC_ESTADO, QStringLiteral("ALTA"));
            QTest::keyClick(Control<CDateTimeOptCtrl>(ficha, CDatosMaquinaDlg::IDC_FECHA), Qt::Key_Right);
            Pulsar(ficha, CDatosMaquinaDlg::IDC_ACEPTAR);
        });
        Pulsar(dlg, Dlg::IDC_ALTA);
        EXPECT_EQ(Series(dlg), QStringList({"S-1", "NUEVA"}));

        // Row 0 is S-1. It has to be selected again after Alta, because Modificar works on the
        // selected row and the grid now lists NUEVA too.
        Seleccionar(dlg, {0});
        AlAbrirse<CDatosMaquinaDlg>([](CDatosMaquinaDlg& ficha) {
            EXPECT_EQ(Texto(ficha, CDatosMaquinaDlg::IDC_NUMAUTOR), "AU1");
            Elegir(ficha, CDatosMaquinaDlg::IDC_ESTADO, QStringLiteral("BAJA"));
            Pulsar(ficha, CDatosMaquinaDlg::IDC_ACEPTAR);
        });
        Pulsar(dlg, Dlg::IDC_MODIFICAR);
        EXPECT_EQ(Celda(dlg, 0, Dlg::COL_NUMFABSE), "S-1");
        EXPECT_EQ(Celda(dlg, 0, Dlg::COL_ESTADO), "BAJA");
    });
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    // Reads the table itself, as the grid alone would not prove that the change was saved.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADOMA FROM FUMAQUINA WHERE NUMFABSE = 'S-1'")), "B");
    // The taxpayer's code was not typed at any point; it has to come from the dialog that opened
    // the window.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CDINTERVIN FROM FUMAQUINA WHERE NUMFABSE = 'NUEVA'")), kCodigo);
}

TEST_F(MtoMaquinasTest, EliminarPreguntaYBuscaDeNuevoSinAvisos)
{
    Maquinas(1);
    CMaquinas dlg(true, kCodigo, true);
    // The answers are used in order: No to the first press of Eliminar, which leaves S-1 in place,
    // and Yes to the second.
    app.Responder({IDNO, IDYES});
    Ejecutar(dlg, [&] {
        Pulsar(dlg, Dlg::IDC_BUSCAR);
        Seleccionar(dlg, {0});
        Pulsar(dlg, Dlg::IDC_ELIMINAR);
        EXPECT_EQ(Series(dlg), QStringList{"S-1"});
        Seleccionar(dlg, {0});
        Pulsar(dlg, Dlg::IDC_ELIMINAR);
        EXPECT_EQ(Series(dlg), QStringList{});
    });
    // The two questions and nothing else. The search made after deleting finds no machine, but
    // unlike one made with Buscar it does not say so.
    EXPECT_EQ(Mensajes(), QStringList({T(IDS_MAQ_BAJA), T(IDS_MAQ_BAJA)}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FUMAQUINA")), "0");
}

TEST_F(MtoMaquinasTest, UnaMaquinaQueOtroUsuarioEliminoSeAvisa)
{
    Maquinas(1);
    for (const int id : {int(Dlg::IDC_ELIMINAR), int(Dlg::IDC_CONSULTAR)}) {
        SCOPED_TRACE(id);
        Maquinas(1);
        app.m_mensajes.clear();
        CMaquinas dlg(true, kCodigo, true);
        Ejecutar(dlg, [&] {
            Pulsar(dlg, Dlg::IDC_BUSCAR);
            Seleccionar(dlg, {0});
            // Deletes the machine behind the dialog's back: the grid still shows the row and it is
            // still selected when the button is pressed.
            Sql(QStringLiteral("DELETE FROM FUMAQUINA"));
            Pulsar(dlg, id);
        });
        // Eliminar tells that the machine is gone without asking first. Consultar tells it as
        // well, and the search that follows adds its own notice that none is left.
        EXPECT_EQ(Mensajes(), id == Dlg::IDC_ELIMINAR ? QStringList{T(IDS_MAQ_ELIMINADA)}
                                                       : QStringList({T(IDS_MAQ_ELIMINADA), T(IDS_MAQ_NINGUNA)}));
    }
}

TEST_F(MtoMaquinasTest, ElCierreDeLaVentanaPreguntaSoloConSujetoPasivoEditable)
{
    const struct
    {
        QString codigo;
        bool bEditable;
        // In the first case the first close is answered No, so the window stays, and the second
        // Yes: two questions. The other cases queue no answer because they expect no question.
        std::initializer_list<int> respuestas;
        int nPreguntas;
    } casos[] = {
        {kCodigo, true, {IDNO, IDYES}, 2},
        {kCodigo, false, {}, 0},
        {{}, true, {}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nPreguntas);
        app.m_mensajes.clear();
        app.Responder(c.respuestas);
        CMaquinas dlg(true, c.codigo, c.bEditable);
        EXPECT_EQ(Ejecutar(dlg,
                           [&] {
                               dlg.close();
                               // Still visible means the first close was refused. Closing again
                               // then takes the second answer; otherwise the dialog has already
                               // ended.
                               if (dlg.isVisible())
                                   dlg.close();
                           }),
                  IDCANCEL);
        EXPECT_EQ(app.m_mensajes.size(), c.nPreguntas);
    }
}

TEST_F(MtoMaquinasTest, ElListadoEnWindows1252)
{
    // The Ñ of the serial and the accents of the heading are there to show the file's encoding.
    Maquina(kCodigo, QStringLiteral("Ñ-1"), QStringLiteral("B"), QDateTime(kDia, QTime(12, 0)),
            QStringLiteral("AU1"));
    // Maquina is not given the price nor the establishment's NIF here, so they are set directly.
    // The price 0.2 has to be listed with six decimals, as 0.200000.
    Sql(QStringLiteral("UPDATE FUMAQUINA SET PRECIOPA = 0.2, NIFESTAB = '22222222J'"));
    const QString ruta = bd.carpeta() + QStringLiteral("/lista.xls");
    // Twelve columns separated by tabs, with CR LF at the end of the line: the .xls file is plain
    // text.
    const QString cabecera = QStringLiteral(
        "Nº Autorización\tFecha\tSerie/NºFabricación\tTipo Máquina\tPrecio Partida\tNº Jugadores\tLugar "
        "Instalación\tNIF Titular del Establecimiento\tTitular del Establecimiento\tProvincia Ubicación\tEstado\t"
        "Código de Interviniente\r\n");
    // AU1 lists one machine; the two tabs in a row are the establishment's owner, which is empty.
    // AU7 matches nothing, and the file is still written, with the heading alone.
    const struct
    {
        const char* numAutor;
        QString contenido;
    } casos[] = {
        {"AU1", cabecera + "AU1\t05/03/2024\tÑ-1\tTIPO B\t0.200000\t4\tBAR SOL\t22222222J\t\tVARDEL\tALTA\t" + kCodigo +
                    "\r\n"},
        {"AU7", cabecera},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numAutor);
        app.m_mensajes.clear();
        CMaquinas dlg(true, {}, true);
        dlg.m_strRuta = ruta;
        Ejecutar(dlg, [&] {
            Teclear(dlg, Dlg::IDC_NUMAUTOR, QString::fromUtf8(c.numAutor));
            // Pressed without a search before it: the listing reads the criteria by itself.
            Pulsar(dlg, Dlg::IDC_LISTADO);
        });
        // With no taxpayer fixed the proposed name is the general one; a test below covers the
        // name taken from the taxpayer.
        EXPECT_TRUE(dlg.m_strPropuesta.endsWith("/Listado de Maquinas.xls")) << qPrintable(dlg.m_strPropuesta);
        QFile fichero(ruta);
        ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
        const QByteArray bytes = fichero.readAll();
        // In Windows-1252 º is the one byte BA and ó the byte F3. In UTF-8 they would be C2 BA and
        // C3 B3, and this text would not be found.
        EXPECT_TRUE(bytes.contains("N\xBA Autorizaci\xF3n")) << "Windows-1252";
        QStringDecoder decodificador("windows-1252");
        // Compares the whole file. Both cases write to the same path, so the second also shows
        // that the earlier listing is replaced and not added to.
        EXPECT_EQ(QString(decodificador.decode(bytes)), c.contenido);
        EXPECT_EQ(Mensajes(), QStringList{T(IDS_MAQ_LISTADO_GUARDADO).replace("%1", ruta)});
    }
}

TEST_F(MtoMaquinasTest, ElListadoDeUnSujetoPasivoLlevaSuNombre)
{
    CMaquinas dlg(true, kCodigo, true);
    Ejecutar(dlg, [&] { Pulsar(dlg, Dlg::IDC_LISTADO); });
    // The path answered is empty here, so nothing is saved and no message follows; the name
    // proposed is what counts.
    EXPECT_TRUE(dlg.m_strPropuesta.endsWith("/" + kNombre + ".xls")) << qPrintable(dlg.m_strPropuesta);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

} // namespace

namespace {

// Leaving the NIF for Buscar fills the NIF to nine, looks the taxpayer up
// and then searches.
TEST_F(MtoMaquinasTest, DejarElNifPorBuscarBuscaTrasElegirAlSujetoPasivo)
{
    // The NIF in the book starts with 0. The test types it without that digit, so it is found only
    // once filled up to nine characters.
    Libro(QStringLiteral("000000003"), QStringLiteral("01234567L"), QStringLiteral("SANZ MORA, PILAR"));
    Maquina(QStringLiteral("000000003"), QStringLiteral("S-3"), QStringLiteral("C"), QDateTime(kDia, QTime(12, 0)));
    CMaquinas dlg(true, {}, true);
    Ejecutar(dlg, [&] {
        QApplication::setActiveWindow(&dlg);
        QLineEdit* nif = Control<QLineEdit>(dlg, Dlg::IDC_NIF);
        nif->setFocus();
        // The search hangs on the field losing the focus, so the field must really have it first;
        // the window system may take a moment to give it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return nif->hasFocus(); }));
        Teclear(dlg, Dlg::IDC_NIF, QStringLiteral("1234567L"));
        // Buscar is not pressed: moving the focus to it has to be enough. The NIF is completed and
        // the taxpayer found before the search, which would otherwise have no taxpayer to search
        // by.
        Control<QWidget>(dlg, Dlg::IDC_BUSCAR)->setFocus();
        EXPECT_EQ(Texto(dlg, Dlg::IDC_NIF), "01234567L");
        EXPECT_EQ(Texto(dlg, Dlg::IDC_NOMBRE), "SANZ MORA, PILAR");
        EXPECT_EQ(Series(dlg), QStringList{"S-3"});
    });
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

} // namespace

namespace {

// In a free search the picture button chooses the taxpayer in the
// participants book; leaving that window otherwise clears the taxpayer.
TEST_F(MtoMaquinasTest, ElBotonEligeElSujetoPasivoEnElLibro)
{
    Maquina(kCodigo2, QStringLiteral("S-2"), QStringLiteral("C"), QDateTime(kDia, QTime(12, 0)));
    CMaquinas dlg(true, {}, true);
    Ejecutar(dlg, [&] {
        // Registered before the press that opens the book. Its steps go to the row of the second
        // taxpayer and close the window, which takes that row as the choice.
        AlAbrirse<CMtoIntervDlg>([](CMtoIntervDlg& libro) {
            CListaGrid* rejilla = Control<CListaGrid>(libro, CMtoIntervDlg::IDC_REJILLA_BD);
            for (int r = 1; r < rejilla->GetRows(); ++r)
                if (rejilla->GetTextMatrix(r, 1) == kNombre2)
                    rejilla->SetRow(r);
            // Emitted by hand so that the book learns of the row set from code as it would of one
            // the user picks.
            emit rejilla->SelChange();
            libro.close();
        });
        Pulsar(dlg, Dlg::IDC_SEL_INTERV);
        EXPECT_EQ(Texto(dlg, Dlg::IDC_NIF), kNif2);
        EXPECT_EQ(Texto(dlg, Dlg::IDC_NOMBRE), kNombre2);
        Pulsar(dlg, Dlg::IDC_BUSCAR);
        EXPECT_EQ(Series(dlg), QStringList{"S-2"});

        // Leaving with reject chooses nobody, and the taxpayer chosen before must not remain: NIF
        // and name are emptied. With that the only criterion is gone and Buscar is disabled again.
        AlAbrirse<CMtoIntervDlg>([](CMtoIntervDlg& libro) { libro.reject(); });
        Pulsar(dlg, Dlg::IDC_SEL_INTERV);
        EXPECT_EQ(Texto(dlg, Dlg::IDC_NIF), "");
        EXPECT_EQ(Texto(dlg, Dlg::IDC_NOMBRE), "");
        EXPECT_FALSE(Activo(dlg, Dlg::IDC_BUSCAR));
        EXPECT_TRUE(Activo(dlg, Dlg::IDC_SEL_INTERV));
    });
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

} // namespace
