/*
 * Drives the notary search dialog through its real widgets against a test database and checks the
 * grid, the messages and the getters. A test normally inserts its rows, builds the dialog and
 * calls Buscar, which types the filters, presses the button and reads the codes back from the
 * grid. Messages are recorded by the application object instead of being answered by a user, so a
 * test can demand silence as well as an exact text. Read errors are provoked by renaming a column
 * of the code table while the dialog exists. One parameterised suite covers the row limit and its
 * fallback.
 */
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "controlesprueba.h"
#include "dialogoprueba.h"
#include "dialogs/filing/notariosdlg.h"
#include "foundation/textos.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

using Dlg = CNotariosDlg;

class NotariosDlg : public ::testing::Test
{
protected:
    // Both members are already built when the constructor body runs, so the application gets a
    // pointer to a live database before a test creates its dialog.
    NotariosDlg() { app.m_pDB = &bd.db(); }

    // The value packs surnames and name into one string around '#': "PÉREZ#MARÍA" is shown as name
    // MARÍA and surnames PÉREZ.
    void Notario(const QString& codigo, const QString& valor)
    {
        bd.db().Execute(QStringLiteral("INSERT INTO PACONCOD VALUES ('NOT', NULL, ?, ?, NULL)"), {codigo, valor});
    }
    // Stores the row limit as text, so that unusable values such as "muchos" can be tried. Tests
    // that never call it run with the default of 50.
    void Limite(const QString& valor)
    {
        bd.db().Execute(QStringLiteral("INSERT INTO PAPARSIS VALUES ('M600MaxNot', ?)"), {valor});
    }

    // Types the filters and presses "Buscar"; the codes the grid shows.
    QStringList Buscar(Dlg& dlg, const QString& apellidos, const QString& nombre = QString())
    {
        for (auto [id, texto] : {std::pair{int(Dlg::IDC_APELLIDOS), apellidos}, {int(Dlg::IDC_NOMBRE), nombre}}) {
            auto* edit = Control<QLineEdit>(dlg, id);
            // Typing adds to what the field holds, so it is emptied first. Both fields are
            // rewritten on each call, and an omitted name cannot inherit the filter of the
            // previous search.
            edit->clear();
            Teclear(edit, texto);
        }
        Pulsar(dlg, Dlg::IDC_BUSCAR);
        return Codigos(dlg);
    }
    // The codes of the filled rows.
    static QStringList Codigos(const Dlg& dlg)
    {
        const auto* grid = Control<CListaGrid>(dlg, Dlg::IDC_GRID);
        QStringList codigos;
        // Row 0 holds the headings and column 3 the code. The grid keeps blank rows up to its
        // limit, so GetRows says nothing about how many notaries were found and rows without a
        // code are skipped.
        for (int fila = 1; fila < grid->GetRows(); ++fila) {
            if (const QString codigo = grid->GetTextMatrix(fila, 3); !codigo.isEmpty())
                codigos << codigo;
        }
        return codigos;
    }
    static CListaGrid* Grid(const Dlg& dlg) { return Control<CListaGrid>(dlg, Dlg::IDC_GRID); }
    QStringList Mensajes() const
    {
        QStringList textos;
        for (const auto& m : app.m_mensajes)
            textos << m.texto;
        return textos;
    }
    // The table and its rows stay, but a query that names DEVALOR fails from here on. Nothing
    // undoes it within the test, so call it after the steps that need a readable list.
    void RomperNotarios() { bd.db().Execute(QStringLiteral("ALTER TABLE PACONCOD RENAME COLUMN DEVALOR TO OTRO")); }

    CAppGrabadora app;
    CBaseDatosPrueba bd;
};

TEST_F(NotariosDlg, AcentosGuionesYMayusculasDaIgual)
{
    Notario("1", "GARCÍA-LÓPEZ#JOSÉ");
    Notario("2", "GARCIA LOPEZ#ANA");
    Notario("3", "MARTÍNEZ GARCÍA#JUAN");
    Notario("4", "PÉREZ#MARÍA");
    Notario("5", "GARCIAS#PEDRO");
    Dlg dlg("", "", "", "650");
    dlg.show();

    // Matching ignores accents, hyphens and case, but the order does not: plain GARCIA sorts
    // before GARCÍA, which puts code 2 ahead of 1. In the wider search further down, GARCIAS (5)
    // falls between them for the same reason.
    EXPECT_EQ(Buscar(dlg, "garcía-lópez"), QStringList({"2", "1"}));
    // The field turns typing into capitals but keeps the accent and the hyphen, so the folding
    // used for matching must not be written back into the text.
    EXPECT_EQ(Control<QLineEdit>(dlg, Dlg::IDC_APELLIDOS)->text(), "GARCÍA-LÓPEZ");
    EXPECT_EQ(Buscar(dlg, "GARCIA LOPEZ"), QStringList({"2", "1"}));
    // The surnames match from the start, the name anywhere, surnames too.
    EXPECT_EQ(Buscar(dlg, "  GARCIA "), QStringList({"2", "5", "1"}));
    EXPECT_EQ(Buscar(dlg, "MARTINEZ", "GARCIA"), QStringList{"3"});
    EXPECT_EQ(Buscar(dlg, "GARCIA", "jose"), QStringList{"1"});
    EXPECT_EQ(Buscar(dlg, "perez", "MARIA"), QStringList{"4"});
    EXPECT_TRUE(Mensajes().isEmpty());
    // The last search left only code 4. The grid shows the stored spelling with its accents,
    // although the filters were typed without them.
    EXPECT_EQ(Grid(dlg)->GetTextMatrix(1, 1), "MARÍA");
    EXPECT_EQ(Grid(dlg)->GetTextMatrix(1, 2), "PÉREZ");
    EXPECT_EQ(Grid(dlg)->GetTextMatrix(0, 2), "Apellidos del Notario");
    EXPECT_EQ(Grid(dlg)->GetColWidth(0), 0);
    EXPECT_EQ(Grid(dlg)->GetColWidth(1), 3000);
}

// The characters %, _, [, * and ? are wildcards in SQL patterns. Some rows are decoys: "100 A"
// would answer to "100%" and "AXB" to "A_B" if the typed text reached a pattern unescaped.
TEST_F(NotariosDlg, LoTecleadoSeBuscaTalCual)
{
    Notario("1", "100%#X");
    Notario("2", "100 A#Y");
    Notario("3", "A_B#Z");
    Notario("4", "AXB#W");
    Notario("5", "[A]*?#V");
    Notario("6", "AB#U");
    Dlg dlg("", "", "", "650");
    dlg.show();
    EXPECT_EQ(Buscar(dlg, "100%"), QStringList{"1"});
    EXPECT_EQ(Buscar(dlg, "A_B"), QStringList{"3"});
    EXPECT_EQ(Buscar(dlg, "[A]*?"), QStringList{"5"});
    // The name filter runs over the whole stored value, separator included, so "#" excludes nobody
    // and the surnames starting with A decide. The order is by character code: B, X, underscore,
    // hence AB, AXB, A_B.
    EXPECT_EQ(Buscar(dlg, "A", "#"), QStringList({"6", "4", "3"}));
    EXPECT_EQ(Buscar(dlg, "A*"), QStringList{});
    // The only message comes from the "A*" search, as each earlier one found somebody.
    EXPECT_EQ(Mensajes(), QStringList{CargarTexto(IDS_NOTARIOS_NINGUNO)});
}

// A database without the administration's notaries says so and how to load
// them, whatever was typed; with them, a search that finds none asks to
// review the criteria.
TEST_F(NotariosDlg, SinNotariosCargadosLoDiceYComoCargarlos)
{
    Dlg dlg("", "", "", "650");
    dlg.show();
    EXPECT_TRUE(Buscar(dlg, "PEREZ").isEmpty());
    // The single message also shows that opening the dialog on an empty table is silent. It is an
    // ASSERT because the next lines index the list.
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto,
              "No se han cargado en la base de datos los notarios, así que todavía no se puede buscar el notario de "
              "la escritura.\n\nPuede cargarlos con Archivo > Cargar tablas de la administración..., eligiendo el "
              "fichero de la administración que trae los notarios.");
    EXPECT_EQ(app.m_mensajes[0].tipo, unsigned(MB_OK | MB_ICONINFORMATION));

    // Added while the dialog is open: whether notaries are loaded has to be looked up when
    // searching, not remembered from the opening.
    Notario("1", "SANZ ROS#LUIS");
    EXPECT_TRUE(Buscar(dlg, "PEREZ").isEmpty());
    EXPECT_EQ(Mensajes().value(1), CargarTexto(IDS_NOTARIOS_NINGUNO));
}

TEST_F(NotariosDlg, SinApellidosNoSeBusca)
{
    Notario("1", "PÉREZ#MARÍA");
    Dlg dlg("", "", "", "650");
    dlg.show();
    // The code list cannot be read: a search would show that error.
    RomperNotarios();
    // Blanks count as no surnames, and a name alone does not make up for them. Exactly one message
    // proves that this check comes before the list is read.
    Buscar(dlg, "   ", "MARIA");
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto, "Es obligatorio indicar los apellidos del Notario para realizar la búsqueda.");
    EXPECT_EQ(app.m_mensajes[0].tipo, unsigned(MB_OK | MB_ICONWARNING));
}

struct CasoLimite
{
    const char* parametro; // null: no parameter
    int notarios;
    // The smaller of the notaries inserted and the limit in force.
    int filas;  // data rows of the grid
    bool aviso; // 1105 shown
};

class LimiteNotarios : public NotariosDlg, public ::testing::WithParamInterface<CasoLimite>
{
};

// The notice depends on matches left out, not on a full grid: 50 notaries with the default limit
// fill it silently, while 51 show 50 rows and warn.
TEST_P(LimiteNotarios, SeAvisaSoloCuandoQuedanSinMostrar)
{
    if (GetParam().parametro)
        Limite(GetParam().parametro);
    // Zero padding makes text order equal numeric order, so "000" must stay first even when the
    // list is cut.
    for (int i = 0; i < GetParam().notarios; ++i)
        Notario(QString::asprintf("%03d", i), QString::asprintf("RUIZ %03d#N", i));
    Dlg dlg("", "", "", "650");
    dlg.show();
    const QStringList codigos = Buscar(dlg, "RUIZ");
    EXPECT_EQ(codigos.size(), GetParam().filas);
    EXPECT_EQ(codigos.value(0), "000");
    EXPECT_EQ(Mensajes(), GetParam().aviso ? QStringList{CargarTexto(IDS_NOTARIOS_DEMASIADOS)} : QStringList());
}

// Leading blanks and trailing words are tolerated, so " 3 notarios" limits to 3 and the fourth
// notary triggers the notice. Zero and negatives fall back to 50, which is why 5 notaries all
// appear without one.
INSTANTIATE_TEST_SUITE_P(Parametro, LimiteNotarios,
                         ::testing::Values(CasoLimite{nullptr, 50, 50, false}, CasoLimite{nullptr, 51, 50, true},
                                           CasoLimite{"3", 3, 3, false}, CasoLimite{"3", 4, 3, true},
                                           CasoLimite{"3", 2, 2, false}, CasoLimite{" 3 notarios", 4, 3, true},
                                           // Not a positive number: the default.
                                           CasoLimite{"muchos", 51, 50, true}, CasoLimite{"0", 5, 5, false},
                                           CasoLimite{"-4", 5, 5, false}));

TEST_F(NotariosDlg, ElGridSinResultadosConservaSusFilasVacias)
{
    Notario("1", "PÉREZ#MARÍA");
    Limite("5");
    Dlg dlg("", "", "", "650");
    dlg.show();
    // Five data rows for the limit plus the heading row, present before any search and kept after
    // one that finds nobody.
    EXPECT_EQ(Grid(dlg)->GetRows(), 6);
    EXPECT_FALSE(Boton(dlg, Dlg::IDC_ACEPTAR)->isEnabled());
    Buscar(dlg, "NADIE");
    EXPECT_EQ(Grid(dlg)->GetRows(), 6);
    EXPECT_EQ(Mensajes(), QStringList{CargarTexto(IDS_NOTARIOS_NINGUNO)});
    // A blank row cannot be accepted.
    Grid(dlg)->SetRow(1);
    EXPECT_FALSE(Boton(dlg, Dlg::IDC_ACEPTAR)->isEnabled());
}

TEST_F(NotariosDlg, ConFiltrosSeLlenaAlAbrirSinAvisos)
{
    Notario("7", "SANZ ROS#LUIS");
    Notario("8", "SANZ ROS#ANA");
    Dlg dlg("", "", "", "651");
    // Filters set before the dialog opens are enough to run the search on opening, without
    // pressing the button.
    dlg.SetFiltroApellidos("SANZ");
    dlg.SetFiltroNombre("LUIS");
    const int nResultado = Ejecutar(dlg, [&] {
        EXPECT_EQ(Control<QLineEdit>(dlg, Dlg::IDC_APELLIDOS)->text(), "SANZ");
        EXPECT_EQ(Control<QLineEdit>(dlg, Dlg::IDC_NOMBRE)->text(), "LUIS");
        EXPECT_EQ(Codigos(dlg), QStringList{"7"});
        // Filling the grid on opening selects no row, so even a single match has to be chosen
        // before it can be accepted.
        EXPECT_FALSE(Boton(dlg, Dlg::IDC_ACEPTAR)->isEnabled());
        Grid(dlg)->SetRow(1);
        EXPECT_TRUE(Boton(dlg, Dlg::IDC_ACEPTAR)->isEnabled());
        // Editing a filter after choosing a row does not disturb the choice: code 7 is still
        // returned, while GetFiltroNombre reports the new text.
        Control<QLineEdit>(dlg, Dlg::IDC_NOMBRE)->setText("OTRO");
        Pulsar(dlg, Dlg::IDC_ACEPTAR);
    });
    EXPECT_EQ(nResultado, IDOK);
    EXPECT_EQ(dlg.GetCodNotario(), "7");
    QString apellidos, nombre;
    dlg.GetNotario(apellidos, nombre);
    EXPECT_EQ(apellidos, "SANZ ROS");
    EXPECT_EQ(nombre, "LUIS");
    EXPECT_EQ(dlg.GetNotario(), "SANZ ROS");
    EXPECT_FALSE(dlg.GetNuevo());
    EXPECT_EQ(dlg.GetFiltroNombre(), "OTRO");
    EXPECT_EQ(dlg.GetFiltroApellidos(), "SANZ");
    EXPECT_TRUE(Mensajes().isEmpty());

    // The second argument is the surname filter. A search made on opening that finds nobody stays
    // silent, unlike one started with the button.
    Dlg vacio("", "NADIE", "", "651");
    vacio.show();
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(NotariosDlg, LaLeyendaRojaSoloParaEl650)
{
    Dlg dlg650("", "", "", "650");
    Dlg dlg651("", "", "", "651");
    dlg650.show();
    dlg651.show();
    const auto* leyenda = Control<QLabel>(dlg650, Dlg::IDC_AVISO_ESCRITURA);
    EXPECT_EQ(leyenda->text(), "Los datos a cumplimentar corresponden a la escritura pública de aceptación de "
                               "herencia, NO a los datos del Testamento.");
    EXPECT_EQ(leyenda->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(leyenda->font().bold());
    // The label exists for 651 too; only its text is missing.
    EXPECT_TRUE(Control<QLabel>(dlg651, Dlg::IDC_AVISO_ESCRITURA)->text().isEmpty());
    EXPECT_EQ(dlg650.windowTitle(), "Notario o Fedatario");
    EXPECT_FALSE(Control(dlg650, Dlg::IDC_CODIGO)->isVisible());
    EXPECT_FALSE(Control(dlg650, Dlg::IDC_NUEVO)->isVisible());
}

TEST_F(NotariosDlg, CumplimentarManualmente)
{
    // Every value is preset, so the empty getters below prove that filling in by hand clears them.
    // The name filter is the exception and survives.
    Dlg dlg("LUIS", "SANZ", "7", "650");
    dlg.SetCodNotario("7");
    dlg.SetApeNotario("SANZ");
    dlg.SetNomNotario("LUIS");
    // The button is hidden, but click() works on a button that is not visible as long as it is
    // enabled.
    const int nResultado = Ejecutar(dlg, [&] { Boton(dlg, Dlg::IDC_NUEVO)->click(); });
    EXPECT_EQ(nResultado, IDOK);
    EXPECT_TRUE(dlg.GetNuevo());
    EXPECT_TRUE(dlg.GetCodNotario().isEmpty());
    EXPECT_TRUE(dlg.GetNotario().isEmpty());
    EXPECT_TRUE(dlg.GetFiltroApellidos().isEmpty());
    EXPECT_TRUE(dlg.GetFiltroCodigo().isEmpty());
    EXPECT_EQ(dlg.GetFiltroNombre(), "LUIS");
}

// Enter in "Apellidos" searches; in the grid, on the row chosen, it accepts.
TEST_F(NotariosDlg, IntroBuscaDesdeLosCriteriosYAceptaDesdeLaLista)
{
    Notario("7", "SANZ ROS#LUIS");
    Notario("8", "SANZ GIL#ANA");
    Dlg dlg("", "", "", "651");
    const int nResultado = Ejecutar(dlg, [&] {
        auto* apellidos = Control<QLineEdit>(dlg, Dlg::IDC_APELLIDOS);
        apellidos->setFocus();
        // Lets pending focus events be delivered before keys are sent, since what Enter does
        // depends on the field that has the focus.
        QApplication::processEvents();
        ASSERT_TRUE(apellidos->hasFocus());
        Teclear(apellidos, "SANZ{ENTER}");
        // Sorted by surnames, GIL before ROS, not by code; code 7 is therefore in row 2, the one
        // chosen below.
        EXPECT_EQ(Codigos(dlg), QStringList({"8", "7"}));
        ASSERT_TRUE(dlg.isVisible());
        CListaGrid* grid = Grid(dlg);
        grid->setFocus();
        QApplication::processEvents();
        grid->SetRow(2);
        Teclear(grid, "{ENTER}");
    });
    EXPECT_EQ(nResultado, IDOK);
    EXPECT_EQ(dlg.GetCodNotario(), "7");
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(NotariosDlg, BuscarNotarioPorCodigoSinVentana)
{
    // Only the first '#' separates: the surnames are "SANZ ROS" and the rest, "LUIS#X", is the
    // name.
    Notario("7", "SANZ ROS#LUIS#X");
    // Without a separator the whole value counts as the name and the surnames stay empty.
    Notario("9", "NOTARÍA ÚNICA");
    Dlg dlg("", "", "", "650");
    EXPECT_TRUE(dlg.BuscarNotario("7"));
    QString apellidos, nombre;
    dlg.GetNotario(apellidos, nombre);
    EXPECT_EQ(apellidos, "SANZ ROS");
    EXPECT_EQ(nombre, "LUIS#X");

    EXPECT_TRUE(dlg.BuscarNotario("9"));
    dlg.GetNotario(apellidos, nombre);
    EXPECT_TRUE(apellidos.isEmpty());
    EXPECT_EQ(nombre, "NOTARÍA ÚNICA");

    EXPECT_FALSE(dlg.BuscarNotario("8"));
    EXPECT_EQ(dlg.GetNotario(), "");
    EXPECT_TRUE(Mensajes().isEmpty());

    // An unreadable code list is shown and finds nobody.
    RomperNotarios();
    EXPECT_FALSE(dlg.BuscarNotario("7"));
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].tipo & MB_ICONERROR, unsigned(MB_ICONERROR));
}

TEST_F(NotariosDlg, UnErrorAlBuscarSeMuestraYNoQuedanFilas)
{
    Notario("7", "SANZ ROS#LUIS");
    Dlg dlg("", "", "", "650");
    dlg.show();
    RomperNotarios();
    EXPECT_TRUE(Buscar(dlg, "SANZ").isEmpty());
    // The read error comes first and the usual "none found" message follows it, so a failed read
    // still ends as a search without results.
    ASSERT_EQ(app.m_mensajes.size(), 2);
    EXPECT_EQ(app.m_mensajes[1].texto, CargarTexto(IDS_NOTARIOS_NINGUNO));
}

} // namespace
