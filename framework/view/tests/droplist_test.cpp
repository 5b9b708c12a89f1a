/*
 * Checks the drop list that opens over a page edit, in two parts. The first feeds
 * GeometriaDropList plain numbers for an 800 x 600 screen and compares the popup's rectangle. The
 * second opens real lists on the fixture's window: Abrir builds one and Preparar records its
 * notices in m_avisos, picks the row that matches the edit, drops the list and focuses it. The
 * tests then send keys, clicks and wheel turns to it and compare the edit's text, the current row,
 * the focus and the order of the notices.
 */
#include "clicenlista.h"
#include "listasprueba.h"
#include "view/listas/droplist.h"
#include "view/controles/edittrans.h"

#include <QScreen>
#include <QScrollBar>

namespace {

// The tests count on this order: MARZO comes before MAYO and JUNIO before JULIO, and rows are
// given as indexes from 0.
const QStringList kMeses = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO",
                            "JULIO", "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

// ---------------------------------------------------------------------------
// Where the popup goes

struct CasoGeometria
{
    const char* nombre;
    // In screen coordinates, like the rectangle expected.
    QRect edit;
    int elementos;
    int anchoTexto;
    QRect esperado;
};

void PrintTo(const CasoGeometria& caso, std::ostream* os)
{
    *os << caso.nombre;
}

class GeometriaDropListTest : public ::testing::TestWithParam<CasoGeometria>
{
};

TEST_P(GeometriaDropListTest, BajoOEncimaDelEditYDentroDeLaPantalla)
{
    const CasoGeometria& caso = GetParam();
    GeometriaDropList geometria;
    geometria.edit = caso.edit;
    geometria.pantalla = QRect(0, 0, 800, 600);
    geometria.elementos = caso.elementos;
    geometria.altoElemento = 16;
    geometria.anchoTexto = caso.anchoTexto;
    geometria.anchoBarra = 16;
    EXPECT_EQ(geometria.Calcular(), caso.esperado);
}

// Rows are 16 high and the border adds 2, so 3 rows take 50. An edit at 520 ends at 540 and leaves
// 60 pixels, less than 5 * 16 = 80, so the popup goes above, at 520 - 50 = 470. An edit ending at
// 500 leaves 100, enough for 5 rows, and the popup is cut to that. An empty list still gets 16
// pixels. At the right edge a popup 224 wide starts at 800 - 224 = 576.
INSTANTIATE_TEST_SUITE_P(
    Casos, GeometriaDropListTest,
    ::testing::Values(
        // 16 rows of 30 and the border, capped at 256 pixels.
        CasoGeometria{"treinta_bajo", QRect(100, 100, 80, 20), 30, 40, QRect(100, 120, 80, 256)},
        // 60 pixels of room hold fewer than 5 rows: above, ending at the top.
        CasoGeometria{"encima", QRect(100, 520, 80, 20), 3, 40, QRect(100, 470, 80, 50)},
        CasoGeometria{"encima_tope", QRect(100, 520, 80, 20), 30, 40, QRect(100, 262, 80, 256)},
        // Room for 6 rows: below, cut at the bottom of the screen.
        CasoGeometria{"cortado_abajo", QRect(100, 480, 80, 20), 30, 40, QRect(100, 500, 80, 100)},
        CasoGeometria{"vacio", QRect(100, 100, 80, 20), 0, 0, QRect(100, 120, 80, 16)},
        // Wider items widen it; past the right edge it moves left.
        CasoGeometria{"ancho", QRect(100, 100, 80, 20), 3, 200, QRect(100, 120, 224, 50)},
        CasoGeometria{"borde_derecho", QRect(700, 100, 80, 20), 3, 200, QRect(576, 120, 224, 50)},
        CasoGeometria{"mas_ancho_que_pantalla", QRect(700, 100, 80, 20), 3, 900, QRect(0, 120, 800, 50)}));

// ---------------------------------------------------------------------------
// The drop list over a page edit

class DropListTest : public CControlesTest
{
protected:
    void SetUp() override
    {
        CControlesTest::SetUp();
        m_edit = new CEditTrans(&m_ventana);
        m_edit->setGeometry(100, 100, 120, 22);
        // Created after the edit, so it follows it in the tab order; tests look at its focus to
        // see that a choice or Tab moved on.
        m_siguiente = new QLineEdit(&m_ventana);
        m_siguiente->setGeometry(100, 140, 120, 22);
        m_edit->show();
        m_siguiente->show();
    }
    void TearDown() override
    {
        // The list works on the edit, so it goes before the base class tears the fixture down. A
        // test that opened none deletes a null pointer, which does nothing.
        delete m_lista;
        CControlesTest::TearDown();
    }

    // The list opened and given the focus, as a page opens it.
    template <class... TArgs>
    CDynDropList* Abrir(TArgs&&... args)
    {
        return Preparar(new CDynDropList(&m_ventana, std::forward<TArgs>(args)..., m_edit, 44444));
    }
    // Keeps the list's own type, so a test can call methods of a derived class on the result.
    template <class TLista>
    TLista* Preparar(TLista* lista)
    {
        m_lista = lista;
        // The connections come before the list opens, or its first DropDown would be missed.
        QObject::connect(lista, &CDynDropList::DropDown, [this] { m_avisos << "DropDown"; });
        QObject::connect(lista, &CDynDropList::CloseUp, [this] { m_avisos << "CloseUp"; });
        QObject::connect(lista, &CDynDropList::SelEndOk, [this] { m_avisos << "SelEndOk"; });
        QObject::connect(lista, &CDynDropList::SelEndCancel, [this] { m_avisos << "SelEndCancel"; });
        QObject::connect(lista, &CDynDropList::SelChange, [this] { m_avisos << "SelChange"; });
        QObject::connect(lista, &CDynDropList::KillFocus, [this] { m_avisos << "KillFocus"; });
        // Picks the row of the edit's text before the list drops: with MARZO in the edit the
        // months open at row 2.
        lista->SelectString(-1, m_edit->text());
        lista->DesplegarLista();
        lista->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        return lista;
    }

    // Needs the list open, since GetVentana gives null once it is closed.
    int FilaLista() const { return m_lista->GetVentana()->Lista()->currentRow(); }

    CEditTrans* m_edit = nullptr;
    QLineEdit* m_siguiente = nullptr;
    CDynDropList* m_lista = nullptr;
    QStringList m_avisos;
};

TEST_F(DropListTest, AbreBajoElEditConSusFilasYTomaElFoco)
{
    QStringList elementos;
    for (int i = 1; i <= 30; ++i)
        elementos << QStringLiteral("ELEMENTO %1").arg(i);
    Abrir(elementos);
    EXPECT_TRUE(m_lista->hasFocus());
    EXPECT_EQ(m_lista->GetDroppedState(), 1);
    CVentanaDropList* ventana = m_lista->GetVentana();
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(ventana->isVisible());
    const QPoint bajoEdit = m_edit->mapToGlobal(QPoint(0, m_edit->height()));
    EXPECT_EQ(ventana->geometry().topLeft(), bajoEdit);
    // 16 of the 30 rows and 2 pixels of border, with 256 as the upper limit whatever the font's
    // row height.
    EXPECT_EQ(ventana->height(), std::min(16 * ventana->Lista()->AltoElemento() + 2, 256));
    EXPECT_GE(ventana->width(), m_edit->width());
    EXPECT_EQ(m_avisos, QStringList{"DropDown"});
}

TEST_F(DropListTest, CercaDelBordeInferiorAbreEncima)
{
    // A list without a parent is made just to ask the height of a row, which the edit's position
    // depends on.
    const int alto = CListaDropList(nullptr).AltoElemento();
    // One past the last pixel row of the screen, as QRect's bottom is inclusive.
    const int bajo = m_ventana.screen()->geometry().bottom() + 1;
    // Room below the edit for just under, then just, the 5 rows asked for.
    for (const bool encima : {true, false}) {
        // With rows of 16 the room is 79 pixels, which sends the popup above, and then 80, which
        // keeps it below.
        const int hueco = 5 * alto - (encima ? 1 : 0);
        m_edit->move(100, m_ventana.mapFromGlobal(QPoint(0, bajo - hueco - m_edit->height())).y());
        delete m_lista;
        Abrir(kMeses);
        CVentanaDropList* ventana = m_lista->GetVentana();
        ASSERT_NE(ventana, nullptr);
        if (encima)
            EXPECT_EQ(ventana->geometry().bottom() + 1, m_edit->mapToGlobal(QPoint(0, 0)).y());
        else
            EXPECT_EQ(ventana->geometry().top(), m_edit->mapToGlobal(QPoint(0, m_edit->height())).y());
        EXPECT_LE(ventana->geometry().bottom(), bajo - 1);
    }
}

TEST_F(DropListTest, ModoCodigosEscribeElCodigoDeLaFilaElegida)
{
    const QStringList codigos = {"01", "02", "03", "04", "05"};
    const QStringList nombres = {"UNO", "DOS", "TRES", "CUATRO", "CINCO"};
    Abrir(codigos, nombres);
    // Hot tracking over row 3, then the button released on it.
    CListaDropList* lista = m_lista->GetVentana()->Lista();
    // The rectangle is in the viewport's coordinates, so the mouse events must go to the viewport
    // and not to the list.
    const QPoint fila3 = lista->visualItemRect(lista->item(3)).center();
    EnviarRaton(lista->viewport(), QEvent::MouseMove, fila3, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(lista->currentRow(), 3);
    // The release alone chooses the row; no press was sent before it.
    EnviarRaton(lista->viewport(), QEvent::MouseButtonRelease, fila3, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(m_edit->text(), "04");
    EXPECT_EQ(m_lista->GetText(), "04");
    EXPECT_EQ(m_lista->GetVentana(), nullptr);
    // The focus went on past the edit.
    EXPECT_TRUE(m_siguiente->hasFocus());
}

// A click as the window system delivers it: the pointer moves onto the row,
// presses and releases there. The last row shown is the one a short list or
// a popup cut at the bottom of the screen shows only partly.
TEST_F(DropListTest, UnClicEnUnaFilaLaElige)
{
    const QStringList codigos = {"01", "02", "03", "04", "05"};
    const QStringList nombres = {"UNO", "DOS", "TRES", "CUATRO", "CINCO"};
    for (int nFila : {2, 4}) {
        // Each round starts with an empty edit, no notices and a new list, so the second choice
        // owes nothing to the first.
        m_avisos.clear();
        m_edit->clear();
        delete m_lista;
        Abrir(codigos, nombres);
        ASSERT_TRUE(ClicEnFila(*m_lista, nFila));
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_lista->GetVentana() == nullptr; }));
        EXPECT_EQ(m_edit->text(), codigos[nFila]);
        EXPECT_TRUE(m_siguiente->hasFocus());
        // The popup closes before the choice is reported, so even a successful choice sends
        // SelEndCancel and CloseUp ahead of SelEndOk.
        EXPECT_EQ(m_avisos, QStringList({"DropDown", "SelEndCancel", "CloseUp", "SelEndOk", "SelChange"}));
    }
}

TEST_F(DropListTest, UnClicEnLaFilaCortadaAlPieDeLaPantallaLaElige)
{
    // Room below the edit for six rows and three quarters of the seventh.
    const int nAlto = CListaDropList(nullptr).AltoElemento();
    const int nBajo = m_ventana.screen()->geometry().bottom() + 1;
    // With rows of 16 this is 96 + 12 + 2 = 110 pixels: at least 5 rows, so the popup stays below,
    // but fewer than the 12 months need. Without the border's 2, the seventh row shows 12 of its
    // 16 pixels.
    const int nHueco = 6 * nAlto + nAlto * 3 / 4 + 2;
    m_edit->move(100, m_ventana.mapFromGlobal(QPoint(0, nBajo - nHueco - m_edit->height())).y());
    Abrir(kMeses);
    CListaDropList* pFilas = m_lista->GetVentana()->Lista();
    // The row under the last visible pixel line is the one that is cut.
    const int nCortada = pFilas->indexAt(QPoint(1, pFilas->viewport()->height() - 1)).row();
    ASSERT_EQ(nCortada, 6);
    ASSERT_TRUE(ClicEnFila(*m_lista, nCortada));
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_lista->GetVentana() == nullptr; }));
    EXPECT_EQ(m_edit->text(), "JULIO");
}

TEST_F(DropListTest, EscTrasMoverConFlechasRestauraElValorPrevio)
{
    m_edit->setText("MARZO");
    Abrir(kMeses);
    EXPECT_EQ(FilaLista(), 2);
    // While the list is open the arrows move its row and leave the edit alone.
    Teclear(m_lista, "{DOWN}{DOWN}");
    EXPECT_EQ(FilaLista(), 4);
    EXPECT_EQ(m_edit->text(), "MARZO");
    Teclear(m_lista, "{ESC}");
    EXPECT_EQ(m_lista->GetVentana(), nullptr);
    EXPECT_EQ(m_edit->text(), "MARZO");
    EXPECT_EQ(m_lista->GetCurSel(), 2);

    // Nothing chosen before: Esc empties the edit.
    m_edit->setText("OTRO");
    delete m_lista;
    // OTRO is not among the months, so the list opens without a matching row to go back to.
    Abrir(kMeses);
    Teclear(m_lista, "{DOWN}{ESC}");
    EXPECT_EQ(m_edit->text(), "");
}

TEST_F(DropListTest, EnterEligeLaFilaDeLaListaYFlechasConLaListaCerradaMuevenElValor)
{
    Abrir(kMeses);
    // The edit is empty, so no row is selected at first: the keys go to rows 0, 1 and 0, and Enter
    // takes ENERO.
    Teclear(m_lista, "{DOWN}{DOWN}{UP}{ENTER}");
    EXPECT_EQ(m_edit->text(), "ENERO");
    // Closed: the arrows change the value at once.
    m_lista->setFocus();
    m_avisos.clear();
    Teclear(m_lista, "{DOWN}{DOWN}");
    EXPECT_EQ(m_edit->text(), "MARZO");
    EXPECT_EQ(m_avisos, QStringList({"SelEndOk", "SelChange", "SelEndOk", "SelChange"}));
    m_avisos.clear();
    // From MARZO two steps reach ENERO and the third has nowhere to go: two changes of two notices
    // each.
    Teclear(m_lista, "{UP}{UP}{UP}");
    EXPECT_EQ(m_edit->text(), "ENERO");
    // Not before the first: no change, no notice.
    EXPECT_EQ(m_avisos.size(), 4);
}

TEST_F(DropListTest, OrdenDeLosAvisos)
{
    Abrir(kMeses);
    Teclear(m_lista, "{DOWN}{ENTER}");
    EXPECT_EQ(m_avisos, QStringList({"DropDown", "SelEndCancel", "CloseUp", "SelEndOk", "SelChange"}));

    // The closing after a choice sends no SelEndCancel; the next one does.
    m_avisos.clear();
    // DesplegarLista toggles: the first call of each pair opens the list and the second closes it.
    m_lista->DesplegarLista();
    m_lista->DesplegarLista();
    EXPECT_EQ(m_avisos, QStringList({"DropDown", "CloseUp"}));
    m_avisos.clear();
    m_lista->DesplegarLista();
    m_lista->DesplegarLista();
    EXPECT_EQ(m_avisos, QStringList({"DropDown", "SelEndCancel", "CloseUp"}));
}

TEST_F(DropListTest, EstiloDropDownListAvisaAlPerderElFoco)
{
    auto* lista = Abrir(kMeses);
    lista->SetEstilo(CBS_DROPDOWNLIST);
    m_avisos.clear();
    Salir();
    EXPECT_EQ(lista->GetVentana(), nullptr);
    // The first two notices belong to the closing of the popup; the loss of focus then adds a
    // SelEndCancel of its own before KillFocus.
    EXPECT_EQ(m_avisos, QStringList({"SelEndCancel", "CloseUp", "SelEndCancel", "KillFocus"}));
}

TEST_F(DropListTest, TabCierraYPasaAlSiguienteTrasElEdit)
{
    m_edit->setText("MAYO");
    Abrir(kMeses);
    // Tab drops the move to JUNIO: the edit keeps its text, unlike with Enter.
    Teclear(m_lista, "{DOWN}{TAB}");
    EXPECT_EQ(m_lista->GetVentana(), nullptr);
    EXPECT_EQ(m_edit->text(), "MAYO");
    EXPECT_TRUE(m_siguiente->hasFocus());
}

struct CasoPrefijo
{
    const char* teclas;
    int fila;
};

class PrefijoMesesTest : public DropListTest, public ::testing::WithParamInterface<CasoPrefijo>
{
};

TEST_P(PrefijoMesesTest, LaTeclaSeleccionaElPrimeroQueEmpiezaPorElla)
{
    Abrir(kMeses);
    Teclear(m_lista, QString::fromLatin1(GetParam().teclas));
    EXPECT_EQ(FilaLista(), GetParam().fila);
    // With the list open a typed letter only moves the row; nothing is written until a choice.
    EXPECT_EQ(m_edit->text(), "");
}

INSTANTIATE_TEST_SUITE_P(Casos, PrefijoMesesTest,
                         ::testing::Values(CasoPrefijo{"m", 2}, CasoPrefijo{"M", 2}, CasoPrefijo{"j", 5},
                                           CasoPrefijo{"s", 8}, CasoPrefijo{"d", 11},
                                           // No month begins with X: the selection stays.
                                           CasoPrefijo{"ax", 3}));

TEST_F(DropListTest, BusquedaPorCodigoConPrefijoTecleado)
{
    const QStringList codigos = {"101", "102", "110", "201"};
    const QStringList nombres = {"101 UNO", "102 DOS", "110 TRES", "201 CUATRO"};
    auto* lista = Preparar(new CDynDropListNcods(&m_ventana, codigos, nombres, m_edit, 44444, true));
    struct Paso
    {
        const char* teclas;
        const char* prefijo;
        int fila;
    };
    // Each step goes on from the state the one before it left: the keys, the prefix after them,
    // and the row. The typed 1 and 1 reach 110, the first code that begins with 11; a key that
    // would leave no match is dropped. After Del no row is selected, so four Downs end on row 3.
    const Paso pasos[] = {
        {"1", "1", 0},
        {"1", "11", 2},
        {"5", "11", 2},   // no code begins with 115
        {"{BS}", "1", 0},
        {"{DEL}", "", -1},
        {"{DOWN}{DOWN}{DOWN}{DOWN}", "", 3},
        // Empty prefix: from the selected row's code less its last digit.
        {"{BS}", "20", 3},
    };
    for (const Paso& paso : pasos) {
        Teclear(lista, QString::fromLatin1(paso.teclas));
        EXPECT_EQ(lista->GetPrefijo(), QString::fromLatin1(paso.prefijo)) << paso.teclas;
        // The edit shows the prefix while the user types, and not the code of the selected row.
        EXPECT_EQ(m_edit->text(), QString::fromLatin1(paso.prefijo)) << paso.teclas;
        EXPECT_EQ(FilaLista(), paso.fila) << paso.teclas;
    }
    // Enter writes the whole code of row 3 in place of the prefix 20 and clears the prefix for the
    // next search.
    Teclear(lista, "{ENTER}");
    EXPECT_EQ(m_edit->text(), "201");
    EXPECT_EQ(lista->GetPrefijo(), "");
}

TEST_F(DropListTest, RuedaMueveElValorOHaceScroll)
{
    m_edit->setText("MARZO");
    Abrir(kMeses);
    // The list was open, so this call closes it.
    m_lista->DesplegarLista();
    // Closed: a notch moves the value; half notches add up.
    Rueda(m_lista, -120);
    EXPECT_EQ(m_edit->text(), "ABRIL");
    // Half a notch changes nothing yet; with the next 60 it makes 120, a whole notch.
    Rueda(m_lista, 60);
    EXPECT_EQ(m_edit->text(), "ABRIL");
    Rueda(m_lista, 60);
    EXPECT_EQ(m_edit->text(), "MARZO");

    // Four visible rows out of twelve leave the popup something to scroll.
    m_lista->SetMaxVisibleItems(4);
    m_lista->DesplegarLista();
    QScrollBar* barra = m_lista->GetVentana()->Lista()->verticalScrollBar();
    barra->setValue(0);
    Rueda(m_lista, -120);
    // Over an open list one notch scrolls 3 rows and does not touch the value, whether it arrives
    // at the list or at the popup's viewport.
    EXPECT_EQ(barra->value(), 3);
    Rueda(m_lista->GetVentana()->Lista()->viewport(), 120);
    EXPECT_EQ(barra->value(), 0);
    EXPECT_EQ(m_edit->text(), "MARZO");
}

TEST_F(DropListTest, ClicFueraOSalirDeLaAplicacionCierraSinCambiarElEdit)
{
    m_edit->setText("JUNIO");
    Abrir(kMeses);
    Teclear(m_lista, "{DOWN}{DOWN}");
    Clic(&m_ventana, QPoint(400, 400));
    EXPECT_EQ(m_lista->GetVentana(), nullptr);
    EXPECT_EQ(m_edit->text(), "JUNIO");

    m_lista->setFocus();
    m_lista->DesplegarLista();
    Teclear(m_lista, "{UP}");
    QEvent desactivar(QEvent::ApplicationDeactivate);
    // Sent to the application object, so the list must be watching the application's events to
    // close here.
    QApplication::sendEvent(qApp, &desactivar);
    EXPECT_EQ(m_lista->GetVentana(), nullptr);
    EXPECT_EQ(m_edit->text(), "JUNIO");
}

TEST_F(DropListTest, ElementosBusquedaYSeleccion)
{
    // A local list that is never opened. It is destroyed at the end of the test, before TearDown
    // deletes the edit's fixture, and m_lista stays null.
    CDynDropList lista(&m_ventana, QStringList{"Uno & dos", "TRES", "tresillo"}, m_edit, 1);
    EXPECT_EQ(lista.GetLBText(0), "Uno && dos");
    // The text is stored with its ampersand doubled, 10 characters, and the length given is one
    // more. An index out of range gives an empty text, and -1 as its length.
    EXPECT_EQ(lista.GetLBTextLen(0), 11);
    EXPECT_EQ(lista.GetLBText(7), "");
    EXPECT_EQ(lista.GetLBTextLen(-1), -1);
    EXPECT_EQ(lista.FindString(-1, "uno &"), 0);
    EXPECT_EQ(lista.FindString(-1, "tres"), 1);
    // The search includes the index it starts from and ignores case: from 2 it finds tresillo, not
    // TRES in row 1. FindString matches beginnings, FindStringExact whole texts, and a start past
    // the end finds nothing.
    EXPECT_EQ(lista.FindString(2, "tres"), 2);
    EXPECT_EQ(lista.FindStringExact(-1, "uno & dos"), 0);
    EXPECT_EQ(lista.FindStringExact(-1, "tresil"), -1);
    EXPECT_EQ(lista.FindStringExact(4, "TRES"), -1);

    EXPECT_EQ(lista.SetCurSel(1), 1);
    EXPECT_EQ(lista.SetCurSel(9), -1);
    EXPECT_EQ(lista.SetCurSel(-1), -1);
    // GetCurSel reads the edit, not the stored selection.
    m_edit->setText("TRESILLO");
    EXPECT_EQ(lista.GetCurSel(), 2);
    m_edit->setText("NADA");
    EXPECT_EQ(lista.GetCurSel(), -1);

    // With this style AddString puts the whole list in order, capitals before small letters: ALFA,
    // TRES, Uno && dos, tresillo. Unlike the searches, the order does depend on case.
    lista.SetEstilo(CBS_SORT);
    EXPECT_EQ(lista.AddString("ALFA"), 0);
    EXPECT_EQ(lista.GetLBText(1), "TRES");
    EXPECT_EQ(lista.GetLBText(3), "tresillo");
    lista.ResetContent();
    EXPECT_EQ(lista.GetCount(), 0);
}

TEST_F(DropListTest, LaListaMuestraElAmpersandSencillo)
{
    Abrir(QStringList{"A & B"});
    // The doubled ampersand is kept inside the list; the popup's row and the text written to the
    // edit have a single one.
    EXPECT_EQ(m_lista->GetVentana()->Lista()->item(0)->text(), "A & B");
    Teclear(m_lista, "{DOWN}{ENTER}");
    EXPECT_EQ(m_edit->text(), "A & B");
}

} // namespace
