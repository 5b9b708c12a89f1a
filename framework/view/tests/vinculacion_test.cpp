/*
 * Exercises a page view bound to a test document: values go from the document's boxes into
 * controls or variables, are left alone or changed as a user would, and are stored back. The
 * Vinculacion fixture holds the document and an active page in a shown window, and most tests
 * compare both the box afterwards and whether the declaration counts as modified. Other tests
 * cover the entry limit, field checks, the print list, focus placement, F1 help and the drop
 * lists, whose effects run when a list closes. Drop list tests need the page loaded first, and
 * several switch off interactive mode so that no list unfolds.
 */
#include "abridorurls.h"
#include "controlesprueba.h"
#include "formaprueba.h"
#include "view/controles/botonscroll.h"
#include "view/controles/edittrans.h"
#include "view/controles/fecha.h"
#include "view/listas/droplist.h"
#include "view/listas/editgrid.h"
#include "view/controles/pitido.h"
#include "view/controles/validadormayusculas.h"
#include "view/pagina/plantillapagina.h"
#include "view/pagina/tesalview.h"

#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QTemporaryDir>
#include <QUrl>
#include <cstring>
#include <functional>
#include <vector>

namespace {

enum : int {
    // These three are tied to boxes through kControles; the remaining ids have box 0 there and are
    // used by the tests as plain edits.
    IDC_TEXTO = 201,  // box 1
    IDC_MARCA = 202,  // box 2
    IDC_FECHA = 203,  // box 3
    IDC_ANO = 204,
    IDC_PROVINCIA = 205,
    IDC_MUNICIPIO = 206,
};

const QList<stControlPagina> kControles = {
    {IDC_TEXTO, 1, stControlPagina::Edit, {40, 100, 200, 24}, {}},
    {IDC_MARCA, 2, stControlPagina::Casilla, {300, 100, 20, 20}, {}},
    {IDC_FECHA, 3, stControlPagina::FechaOpcional, {40, 160, 160, 24}, {}},
    {IDC_ANO, 0, stControlPagina::Edit, {300, 160, 80, 24}, {}},
    {IDC_PROVINCIA, 0, stControlPagina::Edit, {40, 220, 200, 24}, {}},
    {IDC_MUNICIPIO, 0, stControlPagina::Edit, {300, 220, 200, 24}, {}},
};

// A page that opens its protected operations to the tests.
class CPaginaVinculada : public CTesalView
{
public:
    explicit CPaginaVinculada(CTesalDoc* pDoc)
        : CTesalView(pDoc, kControles)
    {
    }

    using CTesalView::ActivarDropList;
    using CTesalView::ActivarDropListDependientes;
    using CTesalView::ActivarDropListDosElem;
    using CTesalView::ActivarDropListMeses;
    using CTesalView::ActivarMunicipio;
    using CTesalView::ActivarMunicipioGrid;
    using CTesalView::ActivarProvincia;
    using CTesalView::ActivarProvinciaGrid;
    using CTesalView::CargarControl;
    using CTesalView::CargarControlCasilla;
    using CTesalView::CargarControlCasillaFecha;
    using CTesalView::CargarControlImpresora;
    using CTesalView::CargarControlImpresoraCodPuntos;
    using CTesalView::ComprobarAno;
    using CTesalView::ComprobarDia;
    using CTesalView::ComprobarMes;
    using CTesalView::LimpiarControlesImpresora;
    using CTesalView::MapearControlAyuda;
    using CTesalView::MapearControlValidacion;
    using CTesalView::Obtener_Nombre_Completo;
    using CTesalView::SalvarControl;
    using CTesalView::SalvarControlCasilla;
    using CTesalView::SalvarControlCasillaFecha;
    using CTesalView::StaticCodPuntos;

    // The result of Control is dereferenced unchecked, so nId must be one of the ids declared as
    // Edit in kControles.
    CEditTrans& Edit(int nId) { return *Control<CEditTrans>(nId); }
    // Gives the tests the length of the protected list, so they can tell an added control from one
    // merely accepted.
    int ControlesImpresion() const { return int(m_aControlesImpresion.size()); }
};

// The test form whose municipalities come from a fixed table.
class CFormaListas : public CFormaPrueba
{
public:
    using CFormaPrueba::CFormaPrueba;

    bool IniMunicipios(const QString& sProvincia, bool) override
    {
        // Each request is noted, in order, before the answer is given, so a test can check which
        // province the page asked for. The flag argument plays no part.
        m_aProvinciasPedidas << sProvincia;
        // Only the exact text ARABA has towns, two of them; another province gets an empty list,
        // and the call still returns true.
        SetListaMunicipios(GetCodMunicipios(),
                           sProvincia == u"ARABA" ? QStringList{"GASTEIZ", "LAUDIO"} : QStringList{});
        return true;
    }
    // The provinces asked for so far, oldest first; tests look at the last one.
    QStringList m_aProvinciasPedidas;
    using CFormaPrueba::SetModificado;
    using CFormaPrueba::SetNuevo;
};

// The test form in a new declaration, on its first page, with an active page
// view shown in a window.
struct Vinculacion : EntornoDoc
{
    Vinculacion()
    {
        // The document needs its data and its first page before the page view loads from it, so
        // the view's own steps come last.
        EXPECT_TRUE(doc.NuevosDatos("1", "1", "2024", ""));
        doc.MostrarPagina(0);
        // Codes and names are paired by position: "48" goes with BIZKAIA.
        doc.SetListaProvincias({"01", "48", "20"}, {"ARABA", "BIZKAIA", "GIPUZKOA"});
        pagina.resize(800, 600);
        pagina.show();
        // Qt gives keyboard focus only within the active window, and many tests check hasFocus or
        // send keys to the focused control.
        QApplication::setActiveWindow(&pagina);
        // Tests that build a second page without loading it get false from its checks and drop
        // lists, so this step has to come before any test body.
        pagina.CargarDatos();
        // Lets pending show and activation events run before the test starts.
        QApplication::processEvents();
    }

    // A coded box as stored, what the user types over its edit (null:
    // leaves the name shown), what the edit showed, what goes back.
    struct stCasoCodificado
    {
        const char* guardado;
        // Null and "" differ: null leaves the edit alone, while "" clears it.
        const char* tecleado;
        // The text right after loading, before anything is typed.
        const char* mostrado;
        const char* esperado;
    };
    // Each case loaded into the text edit of box 1 and stored back.
    void GuardarCodificada(const QStringList& aCodigos, const QStringList& aNombres,
                           std::initializer_list<stCasoCodificado> casos)
    {
        // The same edit serves each case, so a case starts from the state the load gives it and
        // not from a new control. A failed ASSERT leaves this helper, and the remaining cases are
        // not run.
        CEditTrans& edit = pagina.Edit(IDC_TEXTO);
        for (const stCasoCodificado& c : casos) {
            SCOPED_TRACE(std::string(c.guardado) + " / " + (c.tecleado ? c.tecleado : "(sin tocar)"));
            doc.SetCasilla(1, QString::fromUtf8(c.guardado));
            // Cleared after the box is filled, so that a change seen at the end can only come from
            // loading or storing.
            doc.SetModificado(false);
            ASSERT_TRUE(pagina.CargarControlCasilla(edit, 1, aCodigos, aNombres));
            EXPECT_EQ(edit.ObtenerCadena(), QString::fromUtf8(c.mostrado));
            // The pointer is tested, not the text, so an empty string still replaces what the edit
            // shows.
            if (c.tecleado)
                edit.FijarCadena(QString::fromUtf8(c.tecleado));
            pagina.SalvarControlCasilla(edit, 1, aCodigos, aNombres);
            EXPECT_EQ(doc.GetCasilla(1, -1), QString::fromUtf8(c.esperado));
            // Only a box the user changed marks the declaration modified.
            EXPECT_EQ(doc.TieneCambios(), strcmp(c.guardado, c.esperado) != 0);
        }
    }

    // Declared before the page, which takes its address: members are built in this order and
    // destroyed in reverse, so the document outlives the page.
    CFormaListas doc;
    CPaginaVinculada pagina{&doc};
};

// Paired by position with kNombres: "02" is at index 1 and so stands for CASADO.
const QStringList kCodigos = {"01", "02"};
const QStringList kNombres = {"SOLTERO", "CASADO"};

} // namespace

// ---- Binding ------------------------------------------------------------------------------

TEST_F(Vinculacion, CasillaDeMarcaSoloAceptaSyN)
{
    // Only capital "S" and "N" are recognised. Any other text loads as unticked and returns false,
    // and that result is what tells it from a real "N".
    const struct
    {
        const char* valor;
        int marca;
        bool resultado;
    } casos[] = {{"S", 1, true}, {"N", 0, true}, {"s", 0, false}, {"", 0, false}, {"X", 0, false}};
    for (const auto& c : casos) {
        doc.SetCasilla(2, QString::fromLatin1(c.valor));
        // Starts at a value no case expects, so a load that leaves the variable unwritten fails.
        int nMarca = -1;
        EXPECT_EQ(pagina.CargarControlCasilla(nMarca, 2), c.resultado) << c.valor;
        EXPECT_EQ(nMarca, c.marca) << c.valor;
        auto& boton = *pagina.Control<CScrollButton>(IDC_MARCA);
        // Ticked beforehand, so that the cases expecting an unticked button prove that the load
        // clears it.
        boton.setChecked(true);
        EXPECT_EQ(pagina.CargarControlCasilla(boton, 2), c.resultado) << c.valor;
        EXPECT_EQ(boton.isChecked(), c.marca == 1) << c.valor;
    }
    // Any non-zero mark is meant to count as ticked: 5 is stored as "S", not as a number.
    pagina.SalvarControlCasilla(5, 2);
    EXPECT_EQ(doc.GetCasilla(2, -1), "S");
    pagina.SalvarControlCasilla(0, 2);
    EXPECT_EQ(doc.GetCasilla(2, -1), "N");
    // The button overload stores its checked state; the box holds "N" from the line before, so "S"
    // can only come from this save.
    pagina.Control<CScrollButton>(IDC_MARCA)->setChecked(true);
    pagina.SalvarControlCasilla(*pagina.Control<CScrollButton>(IDC_MARCA), 2);
    EXPECT_EQ(doc.GetCasilla(2, -1), "S");
}

TEST_F(Vinculacion, ValorCodificadoGuardaElCodigoYMuestraElNombre)
{
    // The same code is loaded into a string and into an edit, and both must receive the name at
    // the code's position, not the code.
    doc.SetCasilla(1, QStringLiteral("02"));
    QString sMiembro;
    EXPECT_TRUE(pagina.CargarControlCasilla(sMiembro, 1, kCodigos, kNombres));
    EXPECT_EQ(sMiembro, "CASADO");
    EXPECT_TRUE(pagina.CargarControlCasilla(pagina.Edit(IDC_TEXTO), 1, kCodigos, kNombres));
    EXPECT_EQ(pagina.Edit(IDC_TEXTO).ObtenerCadena(), "CASADO");

    // A code missing from the list still loads with a true result, but the name is empty. The
    // member held CASADO, so this also shows that it is overwritten.
    doc.SetCasilla(1, QStringLiteral("07"));
    EXPECT_TRUE(pagina.CargarControlCasilla(sMiembro, 1, kCodigos, kNombres));
    EXPECT_EQ(sMiembro, "");

    // Names are matched without regard to case: "soltero" finds SOLTERO at index 0 and stores
    // "01".
    pagina.SalvarControlCasilla(QStringLiteral("soltero"), 1, kCodigos, kNombres);
    EXPECT_EQ(doc.GetCasilla(1, -1), "01");
    // A name with no entry empties the box; the text itself is not stored.
    pagina.Edit(IDC_TEXTO).FijarCadena(QStringLiteral("VIUDO"));
    pagina.SalvarControlCasilla(pagina.Edit(IDC_TEXTO), 1, kCodigos, kNombres);
    EXPECT_EQ(doc.GetCasilla(1, -1), "");

    // A combo outside the page works too, since the overload takes the control itself. Loading
    // selects CASADO for "02", and moving to index 0 makes the save store "01".
    QComboBox combo;
    combo.addItems(kNombres);
    doc.SetCasilla(1, QStringLiteral("02"));
    EXPECT_TRUE(pagina.CargarControlCasilla(combo, 1, kCodigos, kNombres));
    EXPECT_EQ(combo.currentText(), "CASADO");
    combo.setCurrentIndex(0);
    pagina.SalvarControlCasilla(combo, 1, kCodigos, kNombres);
    EXPECT_EQ(doc.GetCasilla(1, -1), "01");
}

TEST_F(Vinculacion, UnCodigoQueElUsuarioNoCambiaSeGuardaComoEstaba)
{
    // What decides is whether the text still means the entry that was loaded. Code "o" shows
    // OVINO, so storing OVINO or "ovino" keeps "o" and does not turn it into the list's "O". An
    // unknown "Z" shows nothing, so an edit left empty keeps "Z", yet the same empty edit over a
    // known "O" is a deletion.
    GuardarCodificada({"B", "O", "P"}, {"BOVINO", "OVINO", "PORCINO"},
                      {
                          {"Z", nullptr, "", "Z"},        // a code its list lacks
                          {"o", nullptr, "OVINO", "o"},   // a code in another case than its list's
                          {"o", "ovino", "OVINO", "o"},   // the same entry, typed in another case
                          {"", nullptr, "", ""},
                          {"o", "PORCINO", "OVINO", "P"}, // another entry: the list's spelling
                          {"Z", "bovino", "", "B"},
                          {"O", "", "OVINO", ""},         // a known code the user clears goes
                          {"Z", "CAPRINO", "", ""},       // a name no entry has
                      });
}

// An upper-case edit shows a list's description in capitals, accented
// letters included ("Cónyuge" as "CÓNYUGE"): the code still goes back to the
// box, whether the user leaves it or types the description in any case.
TEST_F(Vinculacion, UnaDescripcionConAcentosEnMayusculasGuardaSuCodigo)
{
    CEditTrans& edit = pagina.Edit(IDC_TEXTO);
    // The edit is the validator's parent and deletes it. It has to be in place before the cases
    // load, because the shown names are expected in capitals.
    edit.setValidator(new CValidadorMayusculas(&edit));
    // The names are mixed case on purpose: "CÓNYUGE" has to find "Cónyuge", which takes a case
    // comparison that knows accented letters. The accent itself counts, so "TIO" does not match
    // "Tío" and the box ends up empty.
    GuardarCodificada({"CO", "TI", "CU", "HI"}, {"Cónyuge", "Tío", "Cuñado", "Hijo"},
                      {
                          {"CO", nullptr, "CÓNYUGE", "CO"},
                          {"TI", nullptr, "TÍO", "TI"},
                          {"CU", nullptr, "CUÑADO", "CU"},
                          {"HI", nullptr, "HIJO", "HI"},
                          {"HI", "cónyuge", "HIJO", "CO"},
                          {"", "Cuñado", "", "CU"},
                          {"CO", "TIO", "CÓNYUGE", ""}, // without its accent it is no entry
                      });
}

// An upper-case edit shows a stored text in capitals: left as shown, the
// text goes back as stored, in its own spelling; typed, it goes as typed.
// Without that edit's capitals, the text shown is the text stored.
TEST_F(Vinculacion, UnTextoEnMayusculasDeLaEdicionSeGuardaComoEstaba)
{
    CEditTrans& edit = pagina.Edit(IDC_TEXTO);
    // Its capitals are what make shown and stored text differ: "Tramo1" appears as "TRAMO1". The
    // second half of the test removes it to show the contrast.
    edit.setValidator(new CValidadorMayusculas(&edit));
    const struct
    {
        const char* guardado;
        const char* tecleado; // nullptr: the user leaves the edit as it shows
        // Unlike in the coded cases, this is what the edit shows after any typing.
        const char* mostrado;
        const char* esperado;
    } casos[] = {
        {"Tramo1", nullptr, "TRAMO1", "Tramo1"},
        {"Cónyuge", nullptr, "CÓNYUGE", "Cónyuge"},
        {"Tramo1", "tramo1", "TRAMO1", "Tramo1"},
        {"Tramo1", "tramo2", "TRAMO2", "TRAMO2"},
        {"Tramo1", "", "", ""},
        {"", "tramo1", "TRAMO1", "TRAMO1"},
    };
    // Both "TRAMO1" left alone and "tramo1" typed again end as the shown "TRAMO1", so the stored
    // "Tramo1" is kept with no change. Typing "tramo2" gives a different text, which is stored in
    // the capitals the edit shows.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guardado + std::string(" / ") + (c.tecleado ? c.tecleado : "-"));
        doc.SetCasilla(1, QString::fromUtf8(c.guardado));
        // Setting up the box must not count, so the flag is cleared just before the load.
        doc.SetModificado(false);
        ASSERT_TRUE(pagina.CargarControlCasilla(edit, 1));
        if (c.tecleado) {
            // Cleared first, so the keys make up the whole text. With an empty string no key is
            // sent, and the case becomes a deletion.
            edit.clear();
            // Real key events are used because capitals are applied to what is entered through the
            // validator.
            QTest::keyClicks(&edit, QString::fromUtf8(c.tecleado));
        }
        EXPECT_EQ(edit.ObtenerCadena(), QString::fromUtf8(c.mostrado));
        pagina.SalvarControlCasilla(edit, 1);
        EXPECT_EQ(doc.GetCasilla(1, -1), QString::fromUtf8(c.esperado));
        EXPECT_EQ(doc.TieneCambios(), strcmp(c.guardado, c.esperado) != 0);
    }
    // Only detaches the validator, which stays a child of the edit. Now "TRAMO1" over a stored
    // "Tramo1" is a different text and must be stored as such, whereas with the validator it
    // counted as the same.
    edit.setValidator(nullptr);
    doc.SetCasilla(1, QStringLiteral("Tramo1"));
    ASSERT_TRUE(pagina.CargarControlCasilla(edit, 1));
    edit.setText(QStringLiteral("TRAMO1"));
    pagina.SalvarControlCasilla(edit, 1);
    EXPECT_EQ(doc.GetCasilla(1, -1), QStringLiteral("TRAMO1"));
}

TEST(PlantillaPagina, ElLimiteDeCaracteresSoloPesaEnLoQueEntraElUsuario)
{
    // Static, so that the lambda below can count in it without capturing anything.
    static int s_nPitidos = 0;
    // The beep function is replaced for the whole program, so the previous one is kept and put
    // back at the end. The checks between are EXPECT ones, which do not leave the test early; an
    // ASSERT here could skip the restoring.
    const FuncionPitido anterior = EstablecerPitido([] { ++s_nPitidos; });
    // The last two numbers tie the edit to box 1 and limit it to 3 characters.
    const stControlPlantilla plantilla[] = {{IDC_TEXTO, stControlPagina::Edit, {10, 10, 100, 12}, 0, 1, 3}};
    // This view has no document: the limit is a matter of the control and its template alone.
    CTesalView vista(nullptr, Declaracion(plantilla));
    AplicarPlantilla(vista, plantilla);
    CEditTrans* pEdit = vista.Control<CEditTrans>(IDC_TEXTO);
    // The limit is the box's too.
    EXPECT_EQ(vista.LimiteCasilla(1), 3);
    // A box the template does not mention reports 0, meaning no limit.
    EXPECT_EQ(vista.LimiteCasilla(2), 0);
    // A longer value given to the box is shown whole.
    pEdit->FijarCadena(QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(pEdit->ObtenerCadena(), "ABCDEFGH");
    pEdit->clear();
    // With room for three, A, B and C go in; D and E are each refused with a beep, which makes
    // two.
    QTest::keyClicks(pEdit, QStringLiteral("ABCDE"));
    EXPECT_EQ(pEdit->text(), "ABC");
    EXPECT_EQ(s_nPitidos, 2);
    // A key that replaces the selection still types.
    pEdit->selectAll();
    // The edit is full, but the selected "ABC" is about to go, so the room is worked out without
    // it.
    QTest::keyClicks(pEdit, QStringLiteral("Z"));
    EXPECT_EQ(pEdit->text(), "Z");

    // Pasting and dropping: as much as fits goes in at the caret; with no
    // room, text, caret and selection stay.
    QGuiApplication::clipboard()->setText(QStringLiteral("wxyz"));
    // Keys, the paste slot, insert and a drop reach the edit by different routes, and the limit
    // has to hold on each of them.
    const auto pegarConTeclas = [](QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier); };
    const auto pegarConInsertar = [](QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier); };
    const auto pegarDelMenu = [](QLineEdit& edit) { edit.paste(); };
    // Characters outside the 16-bit range count one each, and go whole.
    const auto pegarCaras = [](QLineEdit& edit) { edit.insert(QStringLiteral("\U0001F601\U0001F602")); };
    // Replays the sequence Qt sends for a drag: a widget has to accept the enter and move events
    // before it gets the drop. sendEvent returns once the event is handled, so the local mime data
    // lives long enough.
    const auto soltar = [](QLineEdit& edit) {
        QMimeData datos;
        datos.setText(QStringLiteral("wxyz"));
        // Past the end of the text.
        const QPoint punto(edit.width() - 2, edit.height() / 2);
        QDragEnterEvent entrada(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &entrada);
        QDragMoveEvent movida(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &movida);
        QDropEvent suelta(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &suelta);
    };
    // Room is 3 less the characters that stay. "AB" with A selected keeps one, so "wx" goes in and
    // the rest of "wxyz" is cut. "ABCDEFGH" is already over the limit, so even replacing C leaves
    // no room and nothing changes. A cut or refused entry beeps once, however many characters are
    // lost.
    const struct
    {
        const char* antes;
        // Positions count UTF-16 units, as QLineEdit does, while the limit counts characters. "A"
        // and one face are 2 characters but put the caret at 3; with another face there are 3
        // characters and the caret is at 5.
        int cursor;
        int seleccion; // characters selected after the caret
        std::function<void(QLineEdit&)> accion;
        const char* despues;
        // Equal to the old position only when nothing goes in; otherwise it lies just after the
        // inserted part.
        int cursorDespues;
        const char* seleccionDespues;
        // Zero only where everything fits: a face and B with the face selected leave one
        // character, so both pasted faces go in.
        int pitidos;
    } casos[] = {
        {"", 0, 0, pegarConTeclas, "wxy", 3, "", 1},
        {"AB", 1, 0, pegarConInsertar, "AwB", 2, "", 1},
        {"AB", 0, 1, pegarDelMenu, "wxB", 2, "", 1},
        {"ABC", 1, 0, pegarConTeclas, "ABC", 1, "", 1},
        {"ABC", 1, 1, pegarDelMenu, "AwC", 2, "", 1},
        {"ABCDEFGH", 2, 1, pegarConTeclas, "ABCDEFGH", 3, "C", 1},
        {"A", 1, 0, soltar, "Awx", 3, "", 1},
        {"AB", 2, 0, pegarCaras, "AB\U0001F601", 4, "", 1},
        {"A\U0001F600", 3, 0, pegarCaras, "A\U0001F600\U0001F601", 5, "", 1},
        {"\U0001F600B", 0, 2, pegarCaras, "\U0001F601\U0001F602B", 4, "", 0},
        // The face replaced shares its first half with the faces pasted.
        {"A\U0001F600B", 1, 2, pegarCaras, "A\U0001F601B", 3, "", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " -> " + c.despues);
        pEdit->setText(QString::fromUtf8(c.antes));
        // The caret is placed for the cases with no selection. With one, setSelection moves it to
        // the selection's end, so the case starting at 2 with one character selected expects it at
        // 3.
        pEdit->setCursorPosition(c.cursor);
        if (c.seleccion)
            pEdit->setSelection(c.cursor, c.seleccion);
        // Reset after the text and selection are prepared, so only the action under test is
        // counted.
        s_nPitidos = 0;
        c.accion(*pEdit);
        EXPECT_EQ(pEdit->text(), QString::fromUtf8(c.despues));
        EXPECT_EQ(pEdit->cursorPosition(), c.cursorDespues);
        EXPECT_EQ(pEdit->selectedText(), QString::fromUtf8(c.seleccionDespues));
        EXPECT_EQ(s_nPitidos, c.pitidos);
    }
    // Deleting from a longer value given to the box is no entry.
    pEdit->FijarCadena(QStringLiteral("ABCDEFGH"));
    s_nPitidos = 0;
    // Seven characters are still over the limit of 3, yet removing one must be allowed, and
    // silently.
    QTest::keyClick(pEdit, Qt::Key_Backspace);
    EXPECT_EQ(pEdit->text(), "ABCDEFG");
    EXPECT_EQ(s_nPitidos, 0);
    // Puts back the beep function that other tests expect.
    EstablecerPitido(anterior);
}

TEST_F(Vinculacion, ComboSeleccionaPorElPrincipioEnCualquierCaja)
{
    QComboBox combo;
    combo.addItems({"ARABA", "BIZKAIA"});
    // The text only has to match the start of an item, so "biz" selects BIZKAIA.
    EXPECT_TRUE(CPaginaVinculada::CargarControl(combo, QStringLiteral("biz")));
    EXPECT_EQ(combo.currentIndex(), 1);
    // With no match the result is false and the previous selection stays, so a caller must check
    // the result and not the index.
    EXPECT_FALSE(CPaginaVinculada::CargarControl(combo, QStringLiteral("LEON")));
    EXPECT_EQ(combo.currentIndex(), 1);
}

TEST_F(Vinculacion, FechasVaciasYOpcionales)
{
    // An empty box loads as today and stores back as today.
    QDateTime fecha;
    // The variable starts as a null date, so today can only come from the load.
    EXPECT_TRUE(pagina.CargarControlCasilla(fecha, 3));
    EXPECT_EQ(fecha.date(), QDate::currentDate());
    // The declaration is new here, which is why today is written into the empty box; a stored
    // declaration keeps its box as it was.
    pagina.SalvarControlCasilla(fecha, 3);
    EXPECT_EQ(doc.GetCasilla(3, -1), QDate::currentDate().toString("dd/MM/yyyy"));

    // The optional picker shows no date for an empty box and stores "".
    auto& opcional = *pagina.Control<CDateTimeOptCtrl>(IDC_FECHA);
    // Emptied again because the save above left today's date in it.
    doc.SetCasilla(3, QString());
    EXPECT_TRUE(pagina.CargarControlCasilla(opcional, fecha, 3));
    EXPECT_FALSE(opcional.HayFecha());
    // The date passed along is still today's, but the picker shows none, and that decides: the box
    // stays empty.
    pagina.SalvarControlCasilla(opcional, fecha, 3);
    EXPECT_EQ(doc.GetCasilla(3, -1), "");

    doc.SetCasilla(3, QStringLiteral("05/03/2024"));
    EXPECT_TRUE(pagina.CargarControlCasilla(opcional, fecha, 3));
    EXPECT_TRUE(opcional.HayFecha());
    // Day comes before month in the box, so "05/03/2024" is the fifth of March.
    EXPECT_EQ(opcional.GetTime().date(), QDate(2024, 3, 5));
    // For this overload false does not mean an error: it returned true for the empty box loaded as
    // today, and returns false for this box, which holds a date.
    EXPECT_FALSE(pagina.CargarControlCasilla(fecha, 3));
    pagina.SalvarControlCasilla(opcional, fecha, 3);
    EXPECT_EQ(doc.GetCasilla(3, -1), "05/03/2024");

    // Seeded with a text no box holds, so the load must overwrite it.
    QString sMiembro = QStringLiteral("x");
    EXPECT_TRUE(pagina.CargarControlCasillaFecha(sMiembro, 3));
    EXPECT_EQ(sMiembro, "05/03/2024");
    // An empty string clears the box, and loading it back gives an empty string. The string form
    // does not fall back to today as the date form does.
    pagina.SalvarControlCasillaFecha(QString(), 3);
    EXPECT_EQ(doc.GetCasilla(3, -1), "");
    EXPECT_TRUE(pagina.CargarControlCasillaFecha(sMiembro, 3));
    EXPECT_EQ(sMiembro, "");
}

// A declaration read from the database: a stored date no picker can show,
// a day that does not exist or none, loads as today and is stored back as
// it was, until the user gives the box a date.
TEST_F(Vinculacion, UnaFechaQueNoSePuedeMostrarSeGuardaComoEstaba)
{
    // Marks the declaration as one already stored; a new one would have today written into its
    // empty box.
    doc.SetNuevo(false);
    auto& opcional = *pagina.Control<CDateTimeOptCtrl>(IDC_FECHA);
    // 2023 is not a leap year, so the first value is no real day; the second is no value at all.
    // Both must behave alike.
    for (const QString& sGuardada : {u"29/02/2023"_qs, QString()}) {
        SCOPED_TRACE(sGuardada.toStdString());
        doc.SetCasilla(3, sGuardada);
        QDateTime fecha;
        pagina.CargarControlCasilla(fecha, 3);
        EXPECT_EQ(fecha.date(), QDate::currentDate());
        // Today is what the load gave, so storing it back means that the user changed nothing, and
        // the box keeps its text.
        pagina.SalvarControlCasilla(fecha, 3);
        EXPECT_EQ(doc.GetCasilla(3, -1), sGuardada);
        // Any date other than the one the load gave is the user's and replaces even an unreadable
        // text.
        pagina.SalvarControlCasilla(QDateTime(QDate(2024, 3, 5), QTime()), 3);
        EXPECT_EQ(doc.GetCasilla(3, -1), "05/03/2024");

        // The optional picker shows none and stores it back, or the date
        // typed into it.
        doc.SetCasilla(3, sGuardada);
        pagina.CargarControlCasilla(opcional, fecha, 3);
        EXPECT_FALSE(opcional.HayFecha());
        // With no date shown, the value passed in is ignored and the stored text is kept.
        pagina.SalvarControlCasilla(opcional, opcional.GetTime(), 3);
        EXPECT_EQ(doc.GetCasilla(3, -1), sGuardada);
        opcional.setFocus();
        // Only digits are typed; the picker puts them in day, month and year order without
        // separators being keyed.
        QTest::keyClicks(&opcional, u"05032024"_qs);
        ASSERT_TRUE(opcional.HayFecha());
        pagina.SalvarControlCasilla(opcional, opcional.GetTime(), 3);
        EXPECT_EQ(doc.GetCasilla(3, -1), "05/03/2024");
    }
}

// What an empty box shows of its own, unticked or today's date, is stored
// as it was before but is no change of the user's: only a value the user
// changed marks the declaration modified.
TEST_F(Vinculacion, LoQueMuestraUnaCasillaVaciaNoEsUnCambio)
{
    const QString sHoy = QDate::currentDate().toString(u"dd/MM/yyyy"_qs);
    // The value an empty date box loads as; storing it back stands for an untouched page.
    const QDateTime hoy = QDateTime::currentDateTime();
    const QDateTime otroDia(QDate(2024, 3, 5), QTime(0, 0));
    auto& opcional = *pagina.Control<CDateTimeOptCtrl>(IDC_FECHA);
    const struct
    {
        const char* nombre;
        int nCasilla;
        QString guardado;
        // Each case carries its own save call, since the controls and overloads differ. The
        // captures are references, which hold because the calls run inside this test.
        std::function<void()> salvar;
        QString esperado;
        // Kept apart from the expected text because the two can disagree: an unticked mark over an
        // empty box writes "N" without counting as a change.
        bool bModificado;
    } casos[] = {
        {"sin marcar sobre nada", 2, {}, [&] { pagina.SalvarControlCasilla(0, 2); }, u"N"_qs, false},
        {"sin marcar sobre N", 2, u"N"_qs, [&] { pagina.SalvarControlCasilla(0, 2); }, u"N"_qs, false},
        {"marcada sobre nada", 2, {}, [&] { pagina.SalvarControlCasilla(1, 2); }, u"S"_qs, true},
        {"desmarcada", 2, u"S"_qs, [&] { pagina.SalvarControlCasilla(0, 2); }, u"N"_qs, true},
        // Shown unticked, a value that is not "S" stays as the file or the
        // database brought it.
        {"sin marcar sobre Nx", 2, u"Nx"_qs, [&] { pagina.SalvarControlCasilla(0, 2); }, u"Nx"_qs, false},
        {"sin marcar sobre s", 2, u"s"_qs, [&] { pagina.SalvarControlCasilla(0, 2); }, u"s"_qs, false},
        {"marcada sobre Nx", 2, u"Nx"_qs, [&] { pagina.SalvarControlCasilla(1, 2); }, u"S"_qs, true},
        {"hoy sobre nada", 3, {}, [&] { pagina.SalvarControlCasilla(hoy, 3); }, sHoy, false},
        {"otro dia sobre nada", 3, {}, [&] { pagina.SalvarControlCasilla(otroDia, 3); }, u"05/03/2024"_qs, true},
        {"hoy sobre otro dia", 3, u"05/03/2024"_qs, [&] { pagina.SalvarControlCasilla(hoy, 3); }, sHoy, true},
        {"hoy elegido en la fecha opcional", 3, {},
         [&] {
             // Setting the date and then showing it stands for the user choosing it. The stored
             // text is the same as for today over an empty date box, but here it is a decision, so
             // it counts as a change. The picker keeps the date afterwards, which is harmless as
             // this is the last case.
             opcional.SetTime(hoy);
             opcional.MostrarFecha();
             pagina.SalvarControlCasilla(opcional, hoy, 3);
         },
         sHoy, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        doc.SetCasilla(c.nCasilla, c.guardado);
        // The stored value is part of the setup, so its effect on the flag is removed before
        // saving.
        doc.SetModificado(false);
        c.salvar();
        EXPECT_EQ(doc.GetCasilla(c.nCasilla, -1), c.esperado);
        // Checked after the save alone: the flag was cleared just before it.
        EXPECT_EQ(doc.TieneCambios(), c.bModificado);
    }
}

// A stored declaration's mark shown unticked keeps what its box holds, ''
// or no value at all, as it keeps any other text that is not "S": only a
// new declaration's empty box takes the unticked "N".
TEST_F(Vinculacion, UnaMarcaGuardadaSinMarcarSeQuedaComoEstaba)
{
    // The same unticked save over an empty box in a new declaration would write "N"; this flag is
    // what changes the outcome.
    doc.SetNuevo(false);
    const struct
    {
        const char* nombre;
        // An optional tells a box with no entry from one holding "", a difference that comparing
        // texts would lose.
        std::optional<QString> guardado;
        int nMarca;
        std::optional<QString> esperado;
        bool bModificado;
    } casos[] = {
        {"sin marcar sobre nada", std::nullopt, 0, std::nullopt, false},
        {"sin marcar sobre vacia", u""_qs, 0, u""_qs, false},
        {"sin marcar sobre N", u"N"_qs, 0, u"N"_qs, false},
        {"marcada sobre vacia", u""_qs, 1, u"S"_qs, true},
        {"desmarcada", u"S"_qs, 0, u"N"_qs, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The map is used directly so that an entry can be removed, not just emptied, and so that
        // the check can see whether the save created one.
        CMapaCasillas& casillas = *doc.GetPagina(0).pCasillas;
        // Removed first, so that the case with no value does not inherit the entry left by the
        // previous one.
        casillas.remove(2);
        if (c.guardado)
            casillas.insert(2, *c.guardado);
        doc.SetModificado(false);
        pagina.SalvarControlCasilla(c.nMarca, 2);
        // Asks for the key before the value, because value() would give an empty string for a
        // missing key.
        EXPECT_EQ(casillas.contains(2) ? std::optional(casillas.value(2)) : std::nullopt, c.esperado);
        EXPECT_EQ(doc.TieneCambios(), c.bModificado);
    }
}

namespace {

// Two radio marks of one group, boxes 4 and 5.
const QList<stControlPagina> kOpciones = {
    {301, 4, stControlPagina::Opcion, {40, 100, 20, 20}, {}},
    {302, 5, stControlPagina::Opcion, {80, 100, 20, 20}, {}},
};

// A page with nothing but the two radio marks, opening to the test just the box load and save it
// needs.
class CPaginaOpciones : public CTesalView
{
public:
    explicit CPaginaOpciones(CTesalDoc* pDoc)
        : CTesalView(pDoc, kOpciones)
    {
    }
    using CTesalView::CargarControlCasilla;
    using CTesalView::SalvarControlCasilla;
};

} // namespace

// Both radio marks of a group ticked in their boxes, as a file may bring
// them, both show ticked: loaded one after the other, the second does not
// untick the first, so an untouched page stores them as they were.
TEST_F(Vinculacion, DosOpcionesMarcadasSeMuestranYSeGuardanMarcadas)
{
    // A second view over the fixture's document, so the change flag checked at the end is that
    // document's.
    CPaginaOpciones opciones(&doc);
    // Loaded before the boxes are filled, so the two marks are ticked by the explicit loads below.
    opciones.CargarDatos();
    doc.SetCasilla(4, 0, u"S"_qs);
    doc.SetCasilla(5, 0, u"S"_qs);
    doc.SetModificado(false);
    auto& primera = *opciones.Control<CScrollButton>(301);
    auto& segunda = *opciones.Control<CScrollButton>(302);
    EXPECT_TRUE(opciones.CargarControlCasilla(primera, 4));
    // In Qt, ticking an auto-exclusive button unticks the others of its group, so a plain
    // setChecked here would lose the first mark.
    EXPECT_TRUE(opciones.CargarControlCasilla(segunda, 5));
    EXPECT_TRUE(primera.isChecked());
    EXPECT_TRUE(segunda.isChecked());
    // The group must still be exclusive after loading, so that a click by the user goes on
    // choosing just one.
    EXPECT_TRUE(primera.autoExclusive());
    opciones.SalvarControlCasilla(primera, 4);
    opciones.SalvarControlCasilla(segunda, 5);
    EXPECT_EQ(doc.GetCasilla(4, 0), u"S"_qs);
    EXPECT_EQ(doc.GetCasilla(5, 0), u"S"_qs);
    // Neither save may count as a change: both boxes already held "S".
    EXPECT_FALSE(doc.TieneCambios());
}

TEST_F(Vinculacion, NombreCompletoVacioSinPrimeraNiTercera)
{
    // The second part alone gives nothing, not "#PEREZ#". Once the first or third is present both
    // separators are written, even around empty parts, so "LOPEZ" and "ANA" give "LOPEZ##ANA" and
    // the positions stay readable.
    const struct
    {
        const char* s1;
        const char* s2;
        const char* s3;
        const char* esperado;
    } casos[] = {
        {"", "PEREZ", "", ""},
        {"LOPEZ", "", "ANA", "LOPEZ##ANA"},
        {"", "", "ANA", "##ANA"},
        {"LOPEZ", "PEREZ", "ANA", "LOPEZ#PEREZ#ANA"},
    };
    for (const auto& c : casos) {
        doc.SetCasilla(1, QString::fromLatin1(c.s1));
        doc.SetCasilla(2, QString::fromLatin1(c.s2));
        doc.SetCasilla(3, QString::fromLatin1(c.s3));
        // Seeded so that the case expecting an empty result proves that the output is cleared and
        // not just left untouched.
        QString sSalida = QStringLiteral("antes");
        pagina.Obtener_Nombre_Completo(sSalida, 1, 2, 3);
        EXPECT_EQ(sSalida, QString::fromLatin1(c.esperado));
    }
}

// ---- Checks -----------------------------------------------------------------------------------

TEST_F(Vinculacion, ComprobacionesDeAnoMesYDia)
{
    using Comprobacion = bool (CPaginaVinculada::*)(QLineEdit&);
    const struct
    {
        // The checks are protected in the base class; the using declarations of the test page make
        // it possible to take their addresses here.
        Comprobacion comprobar;
        const char* texto;
        bool valido;
        bool aviso; // a wrong length is told to the user
    } casos[] = {
        {&CPaginaVinculada::ComprobarAno, "", true, false},
        {&CPaginaVinculada::ComprobarAno, "2037", true, false},
        {&CPaginaVinculada::ComprobarAno, "2038", true, false},
        {&CPaginaVinculada::ComprobarAno, "2100", true, false},
        {&CPaginaVinculada::ComprobarAno, "9999", true, false},
        {&CPaginaVinculada::ComprobarAno, "0999", false, false},
        {&CPaginaVinculada::ComprobarAno, "20a4", false, false},
        {&CPaginaVinculada::ComprobarAno, "24", false, true},
        {&CPaginaVinculada::ComprobarMes, "12", true, false},
        {&CPaginaVinculada::ComprobarMes, "13", false, false},
        {&CPaginaVinculada::ComprobarMes, "00", false, false},
        {&CPaginaVinculada::ComprobarDia, "31", true, false},
        {&CPaginaVinculada::ComprobarDia, "32", false, false},
        {&CPaginaVinculada::ComprobarDia, "1", false, true},
    };
    QLineEdit& edit = pagina.Edit(IDC_ANO);
    for (const auto& c : casos) {
        // Messages and the error flag are reset for each case, so that one failure does not show
        // up in the next.
        app.m_mensajes.clear();
        doc.SetErrorEntrada(false);
        edit.setText(QString::fromLatin1(c.texto));
        EXPECT_EQ((pagina.*c.comprobar)(edit), c.valido) << c.texto;
        EXPECT_EQ(doc.HayErrorEntrada(), !c.valido) << c.texto;
        EXPECT_EQ(app.m_mensajes.size(), c.aviso ? 1 : 0) << c.texto;
        if (!c.valido) {
            // A refused entry gets the focus back with its whole text selected, so that typing
            // replaces it.
            EXPECT_TRUE(edit.hasFocus()) << c.texto;
            EXPECT_EQ(edit.selectedText(), edit.text()) << c.texto;
        }
    }
}

TEST_F(Vinculacion, LongitudIncorrectaAvisaConLaLongitud)
{
    QLineEdit& edit = pagina.Edit(IDC_TEXTO);
    // Empty or exactly nine characters pass; the eight tried below do not.
    for (const char* texto : {"", "123456789"}) {
        edit.setText(QString::fromLatin1(texto));
        EXPECT_TRUE(pagina.ComprobarLongitud(edit, 9)) << texto;
    }
    EXPECT_FALSE(doc.HayErrorEntrada());
    edit.setText(QStringLiteral("12345678"));
    EXPECT_FALSE(pagina.ComprobarLongitud(edit, 9));
    // The flag lets the rest of the form know that an entry was refused; the two accepted texts
    // left it unset.
    EXPECT_TRUE(doc.HayErrorEntrada());
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto, "El texto introducido supera la longitud máxima de 9 caracteres.");
    EXPECT_EQ(app.m_mensajes[0].tipo, unsigned(MB_OK | MB_ICONWARNING));

    // Before the page is active nothing is checked.
    CPaginaVinculada inactiva(&doc);
    // False even for a fresh edit, and here it means not checked, not wrong.
    EXPECT_FALSE(inactiva.ComprobarLongitud(inactiva.Edit(IDC_TEXTO), 9));
}

// ---- Print list and maps ------------------------------------------------------------------------

TEST_F(Vinculacion, ListaDeImpresionDeTrescientos)
{
    QWidget control;
    // Sized once at construction: QWidget cannot be copied or moved, so the vector must not grow,
    // and the pointers given to the page stay valid.
    std::vector<QWidget> otros(CTesalView::kMaxControlesImpresion);
    // A null control is refused and does not take up a place.
    EXPECT_FALSE(pagina.CargarControlImpresora(nullptr));
    ASSERT_TRUE(pagina.CargarControlImpresora(&otros[0]));
    // A repeated control reports success without being added, which is why the count stays at 1
    // and the loop below starts at index 1.
    EXPECT_TRUE(pagina.CargarControlImpresora(&otros[0])) << "once in the list";
    EXPECT_EQ(pagina.ControlesImpresion(), 1);
    for (int i = 1; i < CTesalView::kMaxControlesImpresion; ++i)
        ASSERT_TRUE(pagina.CargarControlImpresora(&otros[i]));
    // The list is full, so a control not yet in it is refused.
    EXPECT_FALSE(pagina.CargarControlImpresora(&control));
    EXPECT_FALSE(pagina.CargarControlImpresoraCodPuntos(&control));
    // The refused control must not be remembered either: the pointer is set only when the control
    // gets into the list.
    EXPECT_EQ(pagina.StaticCodPuntos(), nullptr);

    pagina.LimpiarControlesImpresora();
    EXPECT_EQ(pagina.ControlesImpresion(), 0);
    EXPECT_TRUE(pagina.CargarControlImpresoraCodPuntos(&control));
    pagina.LimpiarControlesImpresora();
    // Clearing the list does not forget this control, so the pointer outlives its entry in the
    // list.
    EXPECT_EQ(pagina.StaticCodPuntos(), &control);
}

TEST_F(Vinculacion, PosicionarEnCasillaYEnGrid)
{
    // Without a mapping there is nowhere to go, although kControles does tie box 1 to an edit: the
    // two tables are separate.
    EXPECT_FALSE(pagina.PosicionarEnCasilla(1));
    pagina.MapearControlValidacion(1, IDC_MARCA);
    // A second mapping for the same box replaces the first, so the focus goes to the text edit
    // below and not to the mark.
    pagina.MapearControlValidacion(1, IDC_TEXTO);
    // No control has this id, so box 2 is mapped but still cannot be reached.
    pagina.MapearControlValidacion(2, 999);
    EXPECT_FALSE(pagina.PosicionarEnCasilla(2));
    EXPECT_TRUE(pagina.PosicionarEnCasilla(1));
    EXPECT_TRUE(pagina.Edit(IDC_TEXTO).hasFocus());

    // A child of the page's sheet, but a local one: it is destroyed at the end of the test, before
    // the fixture's page, and leaves its parent then.
    CEditGrid grid(pagina.Hoja());
    grid.setRowCount(3);
    grid.setColumnCount(2);
    grid.setGeometry(40, 300, 300, 120);
    grid.show();
    // Starts away from the target in both row and column, so that each has to move.
    grid.setCurrentCell(0, 1);
    // The row is the box number less the first box, 10: 9 gives -1 and 13 gives 3, both outside
    // the three rows, while 12 gives row 2. The column goes to 0.
    EXPECT_FALSE(pagina.PosicionarEnGrid(9, grid, 10));
    EXPECT_FALSE(pagina.PosicionarEnGrid(13, grid, 10));
    EXPECT_TRUE(pagina.PosicionarEnGrid(12, grid, 10));
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(grid.currentColumn(), 0);
    EXPECT_TRUE(grid.hasFocus());
}

// ---- Help -------------------------------------------------------------------------------------------

TEST(AyudaVista, FicherosYTemas)
{
    const struct
    {
        const char* modelo;
        const char* pagina;
        int casilla;
        const char* fichero;
        const char* tema;
    } casos[] = {
        {"600A1", "1", 12, "Ayuda/Mod600A1.chm", "html/Mod600A1/Mod600A1P1.html#600A1_12"},
        {"650A1", "2", 5, "Ayuda/Mod650A1.chm", "html/ModA65A1/ModA65A1P2.html#650A1_5"},
        {"620A1", "10", 301, "Ayuda/Mod620A1.chm", "html/Mod620A1/Mod620A1P10.html#620A1_301"},
        {"A65A1", "1", 3, "Ayuda/ModA65A1.chm", "html/ModA65A1/ModA65A1P1.html#A65A1_3"},
    };
    for (const auto& c : casos) {
        // The help file follows the model name as it is; the replacement seen in the topics does
        // not touch it.
        EXPECT_EQ(CTesalView::FicheroAyuda(c.modelo), c.fichero);
        // Model 650A1 has its topics in the ModA65A1 folder, yet the part after # keeps 650A1, so
        // folder and anchor cannot be built from one name.
        EXPECT_EQ(CTesalView::TemaAyuda(c.modelo, c.pagina, c.casilla), c.tema);
    }
    // A block topic keeps the model's own folder even for 650A1, and its anchor is the block name
    // alone.
    EXPECT_EQ(CTesalView::TemaAyudaBloque("650A1", "3", "bloque2"), "html/Mod650A1/Mod650A1P3.html#bloque2");
}

TEST_F(Vinculacion, F1AbreElTemaDeLaCasillaOAvisa)
{
    // An empty folder stands in for the program's, so the help files exist only from the moment
    // the test creates them.
    QTemporaryDir programa;
    app.SetDirectorio(programa.path());
    CAbridorUrls abridor;
    // Help has its own mapping: box 5 here leads to the control that kControles ties to box 1, and
    // the anchor expected below ends in 5.
    pagina.MapearControlAyuda(5, IDC_TEXTO);
    pagina.Edit(IDC_TEXTO).setFocus();

    // Without the help file.
    PulsarTecla(&pagina.Edit(IDC_TEXTO), Qt::Key_F1);
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto, "El fichero de Ayuda \"Mod650A1.chm\" no se encuentra disponible.");
    // Nothing failed: the program ships no help files.
    EXPECT_EQ(app.m_mensajes[0].tipo, unsigned(MB_OK | MB_ICONINFORMATION));
    EXPECT_TRUE(abridor.m_urls.isEmpty());

    // The file, and then its topics unpacked beside it.
    CrearFicheroVacio(programa.filePath("Ayuda/Mod650A1.chm"));
    // With the help file but no unpacked topic page, the file itself is opened.
    PulsarTecla(&pagina.Edit(IDC_TEXTO), Qt::Key_F1);
    CrearFicheroVacio(programa.filePath("Ayuda/html/ModA65A1/ModA65A1P1.html"));
    PulsarTecla(&pagina.Edit(IDC_TEXTO), Qt::Key_F1);
    // One address for each of the last two key presses; the first press opened nothing.
    ASSERT_EQ(abridor.m_urls.size(), 2);
    EXPECT_EQ(abridor.m_urls[0], QUrl::fromLocalFile(programa.filePath("Ayuda/Mod650A1.chm")));
    // toLocalFile leaves the fragment out, so the page and its anchor are checked separately.
    EXPECT_EQ(abridor.m_urls[1].toLocalFile(), programa.filePath("Ayuda/html/ModA65A1/ModA65A1P1.html"));
    EXPECT_EQ(abridor.m_urls[1].fragment(), "650A1_5");
    EXPECT_EQ(app.m_mensajes.size(), 1);

    // A control no box's topic belongs to gets the form's help file itself.
    EXPECT_FALSE(pagina.OnHelpInfo(IDC_MARCA));
    pagina.Control(IDC_MARCA)->setFocus();
    PulsarTecla(pagina.Control(IDC_MARCA), Qt::Key_F1);
    ASSERT_EQ(abridor.m_urls.size(), 3);
    EXPECT_EQ(abridor.m_urls[2], QUrl::fromLocalFile(programa.filePath("Ayuda/Mod650A1.chm")));
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

// F1 after a click on a read-only box, which takes no focus, is for that
// box; once the focus moves, for the box that has it. Without the help
// file, each says so.
TEST_F(Vinculacion, F1TrasPulsarUnaCasillaDeSoloLectura)
{
    QTemporaryDir programa;
    app.SetDirectorio(programa.path());
    CAbridorUrls abridor;
    CrearFicheroVacio(programa.filePath("Ayuda/Mod650A1.chm"));
    CrearFicheroVacio(programa.filePath("Ayuda/html/ModA65A1/ModA65A1P1.html"));
    pagina.MapearControlAyuda(5, IDC_TEXTO);
    // Boxes 5 and 7 share a page, so only the anchor tells which one F1 took.
    pagina.MapearControlAyuda(7, IDC_MARCA);
    pagina.Edit(IDC_TEXTO).setFocus();
    QWidget* marca = pagina.Control(IDC_MARCA);
    // Disabled, the mark cannot take the focus; this is how the test gets a read-only box.
    marca->setEnabled(false);

    QTest::mouseClick(marca, Qt::LeftButton, {}, marca->rect().center());
    // Keys go to the focused control, still the text edit, but the topic must be that of the mark
    // just clicked.
    PulsarTecla(QApplication::focusWidget(), Qt::Key_F1);
    ASSERT_EQ(abridor.m_urls.size(), 1);
    EXPECT_EQ(abridor.m_urls[0].fragment(), "650A1_7");

    // The click leaves the focus in the text box; a click in it makes it
    // the box F1 is about.
    QTest::mouseClick(&pagina.Edit(IDC_TEXTO), Qt::LeftButton);
    PulsarTecla(&pagina.Edit(IDC_TEXTO), Qt::Key_F1);
    ASSERT_EQ(abridor.m_urls.size(), 2);
    EXPECT_EQ(abridor.m_urls[1].fragment(), "650A1_5");

    // Only the help file goes and the unpacked page stays. The topic must not open even so: the
    // file is what decides whether help is available.
    QFile::remove(programa.filePath("Ayuda/Mod650A1.chm"));
    QTest::mouseClick(marca, Qt::LeftButton, {}, marca->rect().center());
    PulsarTecla(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(abridor.m_urls.size(), 2);
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto, "El fichero de Ayuda \"Mod650A1.chm\" no se encuentra disponible.");
}

TEST_F(Vinculacion, AyudaDeBloqueDesdeLaCarpetaDelParametro)
{
    QTemporaryDir programa;
    app.SetDirectorio(programa.path());
    // The parameter replaces the default folder "Ayuda" and is taken relative to the program's
    // directory. It has to be stored before help is asked for.
    db().Execute(QStringLiteral("INSERT INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES ('MPathAyuda', 'Ayudas')"));
    CAbridorUrls abridor;

    // Called without a page: the model, page and block given are enough to find the topic.
    CTesalView::AbrirAyudaBloque("620A1", "2", "B3");
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto, "El fichero de Ayuda \"Mod620A1.chm\" no se encuentra disponible.");
    EXPECT_EQ(app.m_mensajes[0].tipo, unsigned(MB_OK | MB_ICONINFORMATION));

    CrearFicheroVacio(programa.filePath("Ayudas/Mod620A1.chm"));
    CrearFicheroVacio(programa.filePath("Ayudas/html/Mod620A1/Mod620A1P2.html"));
    CTesalView::AbrirAyudaBloque("620A1", "2", "B3");
    ASSERT_EQ(abridor.m_urls.size(), 1);
    EXPECT_EQ(abridor.m_urls[0].toLocalFile(), programa.filePath("Ayudas/html/Mod620A1/Mod620A1P2.html"));
    EXPECT_EQ(abridor.m_urls[0].fragment(), "B3");
    // Still the message from the first attempt: opening the topic adds none.
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

// ---- Page drop lists ----------------------------------------------------------------------------------

namespace {

// What choosing an item does: the text in the edit, then the close-up.
void Elegir(CTesalView& pagina, QLineEdit& edit, const QString& texto)
{
    // The text has to be in place before the signal, as the edit is the only way the new choice
    // reaches the page. A list must be open, since its pointer is used unchecked.
    edit.setText(texto);
    emit pagina.DropListAbierta()->CloseUp();
}

} // namespace

TEST_F(Vinculacion, ComoMuchoDosListasVivas)
{
    QLineEdit& edit = pagina.Edit(IDC_TEXTO);
    ASSERT_TRUE(pagina.ActivarDropListMeses(edit));
    // A QPointer turns null when its object is deleted, which is how the test sees which lists are
    // still alive.
    QPointer<CDynDropList> primera = pagina.DropListAbierta();
    EXPECT_EQ(primera->GetCount(), 12);
    // Positions start at 0 and this list has no blank entry, so 8 is the ninth month.
    EXPECT_EQ(primera->GetLBText(8), "SEPTIEMBRE");
    EXPECT_EQ(primera->GetIdControl(), CTesalView::kIdDropList);
    ASSERT_TRUE(pagina.ActivarDropListDosElem(edit, "SI", "NO"));
    QPointer<CDynDropList> segunda = pagina.DropListAbierta();
    // The two texts come after a blank entry, which makes three.
    EXPECT_EQ(segunda->GetCount(), 3);
    EXPECT_EQ(segunda->GetLBText(0), "");
    ASSERT_TRUE(pagina.ActivarDropList(edit, {"A"}));
    // Opening a third list deletes the oldest at once, while the one just replaced stays as the
    // previous list.
    EXPECT_TRUE(primera.isNull());
    EXPECT_FALSE(segunda.isNull());
    EXPECT_EQ(pagina.DropListPrevia(), segunda.data());

    CPaginaVinculada inactiva(&doc);
    // A page that has not been loaded opens no list and says so with false.
    EXPECT_FALSE(inactiva.ActivarDropList(inactiva.Edit(IDC_TEXTO), {"A"}));
}

TEST_F(Vinculacion, ListaPreseleccionaYSoloSeDespliegaEnInteraccion)
{
    QLineEdit& edit = pagina.Edit(IDC_TEXTO);
    edit.setText(QStringLiteral("02"));
    // Outside interactive mode the list is created and takes the focus but does not unfold.
    pagina.m_bInteractivo = false;
    ASSERT_TRUE(pagina.ActivarDropList(edit, kCodigos, kNombres));
    // The edit holds the code "02", but the list is made of names. SelectString gives the position
    // it finds, and reading that position back confirms the entry.
    EXPECT_EQ(pagina.DropListAbierta()->GetLBText(pagina.DropListAbierta()->SelectString(-1, "CASADO")), "CASADO");
    EXPECT_FALSE(pagina.DropListAbierta()->GetDroppedState());
    EXPECT_TRUE(pagina.DropListAbierta()->hasFocus());

    pagina.m_bInteractivo = true;
    edit.setText(QStringLiteral("soltero"));
    ASSERT_TRUE(pagina.ActivarDropList(edit, kCodigos, kNombres));
    EXPECT_TRUE(pagina.DropListAbierta()->GetDroppedState());
    pagina.DropListAbierta()->DesplegarLista();
}

TEST_F(Vinculacion, OtraProvinciaVaciaElMunicipio)
{
    QLineEdit& provincia = pagina.Edit(IDC_PROVINCIA);
    QLineEdit& municipio = pagina.Edit(IDC_MUNICIPIO);
    // Keeps the lists folded, so the choices can be made by Elegir alone.
    pagina.m_bInteractivo = false;
    const struct
    {
        // The province in the edit when the list opens, against which the choice is compared.
        const char* alAbrir;
        const char* elegida;
        const char* municipioTras;
    } casos[] = {
        {"ARABA", "ARABA", "LAUDIO"},
        {"ARABA", "BIZKAIA", ""},
        {"", "BIZKAIA", "LAUDIO"},
    };
    for (const auto& c : casos) {
        provincia.setText(QString::fromLatin1(c.alAbrir));
        municipio.setText(QStringLiteral("LAUDIO"));
        pagina.ActivarProvincia(provincia, municipio, true);
        // The last argument asks for a blank first entry; the town list below passes false and
        // starts directly with GASTEIZ.
        EXPECT_EQ(pagina.DropListAbierta()->GetLBText(0), "") << c.elegida;
        Elegir(pagina, provincia, QString::fromLatin1(c.elegida));
        EXPECT_EQ(municipio.text(), QString::fromLatin1(c.municipioTras)) << c.alAbrir << c.elegida;
    }

    provincia.setText(QStringLiteral("ARABA"));
    pagina.ActivarMunicipio(provincia, municipio, false);
    // The town list is requested for the province in the edit at the moment of opening.
    EXPECT_EQ(doc.m_aProvinciasPedidas.last(), "ARABA");
    EXPECT_EQ(pagina.DropListAbierta()->GetCount(), 2);
    EXPECT_EQ(pagina.DropListAbierta()->GetLBText(0), "GASTEIZ");
}

TEST_F(Vinculacion, MaestroYDependiente)
{
    QLineEdit& maestro = pagina.Edit(IDC_PROVINCIA);
    QLineEdit& dependiente = pagina.Edit(IDC_MUNICIPIO);
    pagina.m_bInteractivo = false;
    maestro.setText(QStringLiteral("A"));
    dependiente.setText(QStringLiteral("x"));
    // The dependent edit follows the rule of province and town: its text survives when the
    // master's choice is the one it already had, and is cleared when it changes.
    ASSERT_TRUE(pagina.ActivarDropListDependientes(maestro, dependiente, {"A", "B"}));
    Elegir(pagina, maestro, QStringLiteral("A"));
    EXPECT_EQ(dependiente.text(), "x");
    // Opened again for the second choice, with "A" once more the starting value.
    ASSERT_TRUE(pagina.ActivarDropListDependientes(maestro, dependiente, {"A", "B"}));
    Elegir(pagina, maestro, QStringLiteral("B"));
    EXPECT_EQ(dependiente.text(), "");
}

TEST_F(Vinculacion, ProvinciaEnGridVaciaElMunicipioAlAbrir)
{
    CEditGrid grid(pagina.Hoja());
    grid.setRowCount(2);
    grid.setColumnCount(2);
    // The town is in column 1 and its province in column 0 of the same row.
    grid.SetTextMatrix(1, 1, QStringLiteral("LAUDIO"));
    grid.SetTextMatrix(1, 0, QStringLiteral("ARABA"));
    pagina.m_bInteractivo = false;
    pagina.ActivarProvinciaGrid(pagina.Edit(IDC_PROVINCIA), grid, 1, 1);
    // In a grid the town goes as soon as the province list opens, with no choice made, unlike in
    // the edits, where it waits for the close-up.
    EXPECT_EQ(grid.TextMatrix(1, 1), "");
    // Three provinces and a blank entry.
    EXPECT_EQ(pagina.DropListAbierta()->GetCount(), 4);

    // The last two arguments are the row and the column where the province is read, here ARABA.
    pagina.ActivarMunicipioGrid(pagina.Edit(IDC_MUNICIPIO), grid, 1, 0);
    EXPECT_EQ(doc.m_aProvinciasPedidas.last(), "ARABA");
    // Two towns and a blank entry.
    EXPECT_EQ(pagina.DropListAbierta()->GetCount(), 3);
}

TEST_F(Vinculacion, ServicioTerritorialEnCincoCasillas)
{
    // Gives the territorial code of service "S2", which the list set below shows as NORTE.
    db().Execute(QStringLiteral("INSERT INTO PACONCOD (CDCONCEP, CDCODIGO, DEVALOR) VALUES ('COT', 'S2', '123')"));
    doc.SetListaServTerr({"S1", "S2"}, {"CENTRAL", "NORTE"});
    QLineEdit c[5];
    // A filled start shows whether an edit was written at all.
    for (QLineEdit& e : c)
        e.setText(QStringLiteral("x"));
    QLineEdit& lista = pagina.Edit(IDC_TEXTO);
    pagina.m_bInteractivo = false;

    lista.setText(QStringLiteral("NORTE"));
    pagina.ActivarServTerr(lista, c[0], c[1], c[2], c[3], c[4]);
    // The text is the one the list opened with, so the five edits are left alone.
    Elegir(pagina, lista, QStringLiteral("NORTE"));
    EXPECT_EQ(c[0].text(), "x");

    pagina.ActivarServTerr(lista, c[0], c[1], c[2], c[3], c[4]);
    // Compared exactly with NORTE this is a change, but the lookup of the name ignores case and
    // still finds "S2". Its value "123" is spread one character to an edit, and the places left
    // over get a blank.
    Elegir(pagina, lista, QStringLiteral("norte"));
    EXPECT_EQ(c[0].text(), "1");
    EXPECT_EQ(c[2].text(), "3");
    EXPECT_EQ(c[3].text(), " ");
    EXPECT_EQ(c[4].text(), " ");

    // Five edits take five characters: A to E are shown, and F and G are dropped.
    pagina.ActualizarCodTerr(c[0], c[1], c[2], c[3], c[4], QStringLiteral("ABCDEFG"));
    EXPECT_EQ(c[4].text(), "E");
    // The remembered edits were forgotten again.
    pagina.ActualizarCodTerr(QStringLiteral("ZZZZZ"));
    // The form with the code alone writes to the edits remembered from an earlier opening; with
    // none remembered it changes nothing, so "A" stays.
    EXPECT_EQ(c[0].text(), "A");

    // An empty code box shows the code of the municipality box.
    doc.SetCasilla(1, QString());
    doc.SetCasilla(2, QStringLiteral("S2"));
    EXPECT_TRUE(pagina.CargarControlCasilla(c[0], c[1], c[2], c[3], c[4], 1, 2));
    // Box 1 is empty, so "S2" from box 2 is looked up and gives "123" again, replacing the letters
    // left in the edits.
    EXPECT_EQ(c[0].text() + c[1].text() + c[2].text(), "123");
    doc.SetCasilla(1, QStringLiteral("98765"));
    EXPECT_TRUE(pagina.CargarControlCasilla(c[0], c[1], c[2], c[3], c[4], 1, 2));
    // A code in box 1 comes before the lookup: the fifth character of "98765" is shown although
    // box 2 still holds "S2".
    EXPECT_EQ(c[4].text(), "5");
}
