// The pages of form 651 in a form window: boxes loaded and saved through
// their controls, the dates, the reduction field and the buttons.
#include "clicenlista.h"
#include "marcopaginas.h"
#include "miltraprueba.h"

#include "document/textosdoc.h"
#include "form651/constantesmiltra.h"
#include "form651/controlesmiltra.h"
#include "form651/miltrap1view.h"
#include "form651/miltrap2view.h"
#include "form651/miltrapaview.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "view/controles/botonscroll.h"
#include "view/controles/edittrans.h"
#include "view/controles/fecha.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QMdiArea>
#include <QScrollBar>
#include <QTest>
#include <QDialog>
#include <QPointer>
#include <QTimer>

using namespace miltra;

namespace {

// The MDI area goes after the document that takes its pages out of it.
struct CAreaMiltra
{
    // Held in the first base of the fixture because bases are destroyed in reverse order and after
    // the members: the document goes first, then the test base, and the area last.
    QMdiArea area;
};

// A saved donation of 15/06/2021 read again for editing, with reduction
// "07" (paired with "T07") and the automatic "04" (paired with "T04").
class VistaMiltra : public CAreaMiltra, public CMiltraTest
{
protected:
    // Writes the parameters, concepts, scales and one saved declaration before any test body runs.
    // Tests that need more rows add them before they call Mostrar.
    VistaMiltra()
    {
        area.resize(1024, 700);
        area.show();
        // The focus tests depend on this: a widget reports hasFocus() only while its window is the
        // active one.
        QApplication::setActiveWindow(&area);
        // The program takes donations of 2017 to 2026.
        Sql("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)", {CONST_MMFINPVIG, "31/12/2026"});
        // The key ends in the form number. Ten years that finish in 2026 start in 2026 - 10 + 1 =
        // 2017.
        Sql("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)", {CONST_MMPVIG + "651", "10"});
        // The same reduction is stored under two concepts: RED651 holds the description and, for
        // "04", the "AUTO" mark, while XML-TR-RED pairs the code with the "T" code that the page
        // shows.
        Concepto("RED651", "651", "04", "Participaciones", "AUTO");
        Concepto("RED651", "651", "07", "Otra reducción");
        Concepto("XML-TR-RED", "651A2", "04", "Participaciones en entidades", "T04");
        Concepto("XML-TR-RED", "651A2", "07", "Otra reducción", "T07");
        Tarifas({{"651A2", "04", "IMPORTE", {}, {}, 5000.0, 95.0}, {"651A2", "07", "IMPORTE", {}, {}, 3000.0, 50.0}});
        // The declaration is created through a separate document that dies with this constructor,
        // so doc starts empty and gets its contents from the database in Mostrar.
        CMiltra nuevo;
        nuevo.m_ahora = kAhora;
        codigo = NuevaDeclaracion(nuevo);
        // Both documents share the fixed clock, so that "after today" means after 1/12/2021
        // whatever day the tests run.
        doc.m_ahora = kAhora;
    }
    // Closes the pages while the document and the area are both still alive. It also runs for
    // tests that have already closed them or whose loading failed.
    ~VistaMiltra() override { doc.FinalizarPaginas(); }

    // Loads the declaration and shows it.
    void Mostrar(std::initializer_list<std::pair<int, const char*>> casillas = {}, bool bEdicion = true)
    {
        // A failed ASSERT leaves only this function, not the test that called it, so the caller
        // would go on without pages.
        ASSERT_TRUE(doc.CargarDatos(codigo, bEdicion, false));
        // The boxes are set before the pages exist, so each view meets these values when it first
        // loads its controls, as if they had been read from the database.
        for (const auto& [n, s] : casillas)
            doc.SetCasilla(n, 0, QString::fromUtf8(s));
        QWidget* marco = MarcoPaginas(area);
        doc.InicializarPaginas(marco);
        QApplication::processEvents();
    }
    // The cast is unchecked and page 0 has a view only after Mostrar, so this and the helpers
    // built on it must not be called earlier.
    CMiltraP1View* P1() const { return static_cast<CMiltraP1View*>(doc.GetPagina(0).pVista); }
    QString Caja(int nId) const { return P1()->Control<QLineEdit>(nId)->text(); }
    QString Casilla(int n) const { return doc.GetCasilla(n, 0); }
    QDateTimeEdit* Fecha(int nId) const { return P1()->Control<QDateTimeEdit>(nId); }

    static inline const QDateTime kAhora{QDate(2021, 12, 1), QTime(10, 0)};
    CMiltra doc;
    QString codigo;
};

// Cancels each modal dialog once, from the event loop.
struct CContestadorUnico
{
    CContestadorUnico()
    {
        // A modal dialog blocks the test's own code but runs an event loop, and this timer keeps
        // firing inside it. The lambda holds this object's address, and the connection ends when
        // the timer member is destroyed.
        QObject::connect(&reloj, &QTimer::timeout, &reloj, [this] {
            // A dialog may still be active at the next tick, so the last one seen is skipped and
            // not counted twice. The QPointer turns null when that dialog is destroyed, so a later
            // one at the same address still counts.
            if (auto* pDialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget()); pDialogo && pDialogo != pUltimo) {
                pUltimo = pDialogo;
                ++m_nVistos;
                // Queued, so the rejection runs from the event loop after this slot has returned.
                QMetaObject::invokeMethod(pDialogo, &QDialog::reject, Qt::QueuedConnection);
            }
        });
        reloj.start(5);
    }
    QTimer reloj;
    QPointer<QDialog> pUltimo;
    int m_nVistos = 0;
};

} // namespace

TEST_F(VistaMiltra, CadaTipoDePaginaTieneSuVista)
{
    Mostrar();
    // The annex has to be created before the test asks for the page at index 2.
    ASSERT_TRUE(doc.CrearAnexo());
    EXPECT_NE(dynamic_cast<CMiltraP1View*>(doc.GetPagina(0).pVista), nullptr);
    EXPECT_NE(dynamic_cast<CMiltraP2View*>(doc.GetPagina(1).pVista), nullptr);
    EXPECT_NE(dynamic_cast<CMiltraPAView*>(doc.GetPagina(2).pVista), nullptr);
    // A page type without a view gives null and not some default view.
    EXPECT_EQ(doc.CrearVistaTipo(QStringLiteral("3")), nullptr);
}

TEST_F(VistaMiltra, CargarYSalvarLaPrimeraPagina)
{
    // Each value here tests a different path: 601 is translated for display, 15 and 31 are dates
    // left empty, and 297, 424 and 290 hold values that the page is expected to replace with its
    // own.
    Mostrar({{297, "MADRID"}, {601, "07"}, {15, ""}, {31, ""}, {424, ""}, {290, "XXXXX"}});
    EXPECT_EQ(Caja(IDC_CASILLA297), "VARDEL a ");
    EXPECT_EQ(Caja(IDC_CASILLA601), "T07");
    // An empty date box must leave its control without a date, as the control would otherwise show
    // some day that nobody entered.
    EXPECT_FALSE(P1()->Control<CDateTimeOptCtrl>(IDC_CASILLA15)->HayFecha());
    EXPECT_FALSE(P1()->Control<CDateTimeOptCtrl>(IDC_CASILLA31)->HayFecha());
    // A draft shows neither barcode nor code.
    EXPECT_FALSE(P1()->Control(IDC_CODIGO_PDF417)->isVisible());
    EXPECT_EQ(P1()->Control<QLabel>(IDC_CODIGO_DECLARACION)->text(), "");

    // The way back: "T07" on screen becomes "07" in the document, the empty dates stay empty, and
    // 290 is worked out from box 0, which discards "XXXXX".
    ASSERT_TRUE(P1()->SalvarDatos());
    EXPECT_EQ(Casilla(424), "S");
    EXPECT_EQ(Casilla(601), "07");
    EXPECT_EQ(Casilla(297), "VARDEL a ");
    EXPECT_EQ(Casilla(15), "");
    EXPECT_EQ(Casilla(31), "");
    EXPECT_EQ(Casilla(290), doc.ObtenerCodTerr(Casilla(0)));
}

TEST_F(VistaMiltra, LasFechasLlenanSusCasillas)
{
    Mostrar();
    QTest::mouseClick(P1()->Control<QAbstractButton>(IDC_CASILLA289), Qt::LeftButton);
    Fecha(IDC_FECHA_DONACION)->setDate(QDate(2021, 3, 5));
    // setDate alone does not make the control lose the focus, so the handler is called by hand. It
    // splits 05/03/2021 into 291 = "05", 292 = "03" and 293 = "2021", repeats the year in 301 and
    // stores the whole date in box 35.
    P1()->OnKillfocus35FecDonacion();
    EXPECT_EQ(Caja(IDC_CASILLA291), "05");
    EXPECT_EQ(Caja(IDC_CASILLA292), "03");
    EXPECT_EQ(Caja(IDC_CASILLA293), "2021");
    EXPECT_EQ(Caja(IDC_CASILLA301), "2021");
    EXPECT_EQ(Casilla(35), "05/03/2021");

    Fecha(IDC_FECHA_FIRMA)->setDate(QDate(2021, 11, 7));
    P1()->OnKillfocusFechaFirma();
    EXPECT_EQ(Caja(IDC_CASILLA294), "07");
    // The month of the signature is written in words, while the month of the donation, in 292,
    // stays in digits.
    EXPECT_EQ(Caja(IDC_CASILLA295), "NOVIEMBRE");
    EXPECT_EQ(Caja(IDC_CASILLA296), "2021");
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    // A signature after today is refused: one box, the previous date back.
    Fecha(IDC_FECHA_FIRMA)->setDate(QDate(2022, 2, 1));
    P1()->OnKillfocusFechaFirma();
    // An ASSERT and not an EXPECT, because first() must not be called on an empty list.
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(app.m_mensajes.first().texto.startsWith("- "));
    EXPECT_EQ(Fecha(IDC_FECHA_FIRMA)->date(), QDate(2021, 11, 7));
    EXPECT_EQ(Caja(IDC_CASILLA295), "NOVIEMBRE");

    // So is a donation after today, and the liquidation keeps the old date.
    Fecha(IDC_FECHA_DONACION)->setDate(QDate(2022, 5, 1));
    P1()->OnKillfocus35FecDonacion();
    // The messages pile up over the whole test, so the second refusal brings the count to two.
    ASSERT_EQ(app.m_mensajes.size(), 2);
    EXPECT_EQ(Fecha(IDC_FECHA_DONACION)->date(), QDate(2021, 3, 5));
    EXPECT_EQ(Caja(IDC_CASILLA292), "03");
    EXPECT_EQ(Casilla(35), "05/03/2021");
}

TEST_F(VistaMiltra, LaListaDeReduccionesAplicaYQuita)
{
    Mostrar({{303, "S"}});
    auto* pReduccion = P1()->Control<QLineEdit>(IDC_CASILLA601);
    // A pick from the list: the code and its description.
    pReduccion->setText(QStringLiteral("T07 Otra reducción"));
    EXPECT_EQ(Caja(IDC_CASILLA601), "T07");
    EXPECT_EQ(Casilla(601), "07");
    EXPECT_EQ(Casilla(602), "Otra reducción");
    EXPECT_TRUE(P1()->Control(IDC_CASILLA309)->isEnabled());

    // Both amounts are filled in so that their clearing together with the reduction can be seen.
    doc.SetCasilla(308, 0, "1,00");
    doc.SetCasilla(309, 0, "2,00");
    // Blanks alone count as no reduction: the four boxes are emptied, the field is left empty and
    // not with two spaces, and 309 is closed again.
    pReduccion->setText(QStringLiteral("  "));
    for (int n : {601, 602, 309, 308})
        EXPECT_EQ(Casilla(n), "") << n;
    EXPECT_EQ(Caja(IDC_CASILLA601), "");
    EXPECT_FALSE(P1()->Control(IDC_CASILLA309)->isEnabled());
    EXPECT_EQ(pReduccion->toolTip(), "Tipo de reducción.");
}

TEST_F(VistaMiltra, PasarADocumentoPrivadoRetiraLaReduccion04)
{
    // The row goes in before Mostrar, so the document already finds this asset when it loads.
    Fila("FUBIEOTR", {{"CDDECLAR", codigo}, {"NUMORDEN", 1}, {"DEVAREAL", 6000.0}, {"CDREDUCC", "S"}});
    Mostrar({{289, "S"}, {288, "N"}, {17, "II"}, {16, "HI"}, {303, "S"}});
    // Takes the stored code "04", not the "T04" that the page shows.
    P1()->AplicaReduccion(QStringLiteral("04"));
    ASSERT_EQ(Casilla(601), "04");
    EXPECT_EQ(Caja(IDC_CASILLA601), "T04");
    // The automatic reduction closes its own field, so the user cannot replace it by hand.
    EXPECT_FALSE(P1()->Control(IDC_CASILLA601)->isEnabled());

    // One click does two things: it turns 289 to "N" and withdraws the reduction that was set
    // while 289 was "S".
    QTest::mouseClick(P1()->Control<QAbstractButton>(IDC_CASILLA288), Qt::LeftButton);
    EXPECT_EQ(Casilla(601), "");
    EXPECT_EQ(Caja(IDC_CASILLA601), "");
    EXPECT_EQ(Casilla(289), "N");
}

TEST_F(VistaMiltra, UnConflictoDeSelloNoAbreLosParticipantes)
{
    Mostrar();
    // The stamp is changed after the document was loaded, so the one it holds no longer matches
    // the row, as if another session had saved in between.
    Sql("UPDATE FUDECLAR SET FETIMESTAMP = '2030-01-01 00:00:00' WHERE CDDECLAR = ?", {codigo});
    bool bDialogo = false;
    QTimer vigia;
    // If the participants' dialog did open, the click below would not return until it closed. This
    // timer notes the dialog and closes it, so the test fails and does not hang.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (QWidget* pModal = QApplication::activeModalWidget()) {
            bDialogo = true;
            pModal->close();
        }
    });
    vigia.start(50);
    QTest::mouseClick(P1()->Control<QAbstractButton>(IDC_INTERV_SUJETO), Qt::LeftButton);
    EXPECT_FALSE(bDialogo);
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes.first().texto, CargarTexto(IDS_DECLARACION_MODIFICADA));
}

TEST_F(VistaMiltra, LaCopiaDelBancoYElAnexo)
{
    Mostrar({{66, "90,00"}, {67, "12345678Z"}, {68, "GARCIA LOPEZ ANA"}});
    ASSERT_TRUE(doc.CrearAnexo());
    auto* p2 = static_cast<CMiltraP2View*>(doc.GetPagina(1).pVista);
    auto* pa = static_cast<CMiltraPAView*>(doc.GetPagina(2).pVista);
    // No control of the annex is ever enabled.
    pa->ModoEdicion();
    for (const stControlPagina& c : CMiltraPAView::Controles())
        if (c.nCasilla > 0) {
            EXPECT_FALSE(pa->Control(c.nId)->isEnabled()) << c.nCasilla;
        }
    // The bank copy repeats its boxes, with their captions, and the blocks
    // that frame them where page 1 has them.
    for (const stControlPagina& c : CMiltraP2View::Controles()) {
        const auto& p1 = CMiltraP1View::Controles();
        // The identifier and the caption must both match, so a control with the right identifier
        // but another caption counts as not found.
        const auto it = std::find_if(p1.cbegin(), p1.cend(), [&](const stControlPagina& o) {
            return o.nId == c.nId && o.sRotulo == c.sRotulo;
        });
        // Must stop the test here, since the next line dereferences the iterator.
        ASSERT_NE(it, p1.cend());
        EXPECT_EQ(it->rect, c.rect);
    }
    EXPECT_NE(p2, nullptr);
}

TEST_F(VistaMiltra, CadaInmuebleDelAnexoConLosMunicipiosDeSuProvincia)
{
    Concepto(CONST_CON_PRV, QString(), "98", "PROVINCIA A");
    Concepto(CONST_CON_PRV, QString(), "99", "PROVINCIA B");
    // Both provinces use the municipality code "001", so the names come out right only if each
    // asset looks in its own province.
    Concepto(CONST_CON_MUN, "98", "001", "PUEBLO DE A");
    Concepto(CONST_CON_MUN, "99", "001", "PUEBLO DE B");
    Mostrar();
    ASSERT_TRUE(doc.IniciarConceptos());
    ASSERT_TRUE(doc.CrearAnexo());
    // Boxes 199 and 147 are the province and municipality of the first asset, 284 and 286 those of
    // the second. The 2 passed to SetCasilla is the page index of the annex.
    for (const auto& [n, s] : {std::pair{199, "98"}, std::pair{147, "001"}, std::pair{284, "99"},
                               std::pair{286, "001"}, std::pair{389, "3"}})
        doc.SetCasilla(n, 2, QString::fromLatin1(s));
    auto* pa = static_cast<CMiltraPAView*>(doc.GetPagina(2).pVista);
    ASSERT_TRUE(doc.IrPagina(2));
    const auto texto = [pa](int nId) { return pa->Control<QLineEdit>(nId)->text(); };
    EXPECT_EQ(texto(8247), "PROVINCIA A");
    EXPECT_EQ(texto(8254), "PUEBLO DE A");
    EXPECT_EQ(texto(8261), "PROVINCIA B");
    EXPECT_EQ(texto(8409), "PUEBLO DE B");

    // The document is blanked so that what it holds after SalvarDatos can only have come from the
    // view.
    for (int n : {199, 147, 284, 286, 389})
        doc.SetCasilla(n, 2, QString());
    ASSERT_TRUE(pa->SalvarDatos());
    EXPECT_EQ(doc.GetCasilla(199, 2), "98");
    EXPECT_EQ(doc.GetCasilla(147, 2), "001");
    EXPECT_EQ(doc.GetCasilla(284, 2), "99");
    EXPECT_EQ(doc.GetCasilla(286, 2), "001");
    // The hidden number of units goes back as it came.
    EXPECT_EQ(doc.GetCasilla(389, 2), "3");
}

TEST_F(VistaMiltra, SinDocumentoPublicoLaBonificacionSeQuitaDelTotal)
{
    // The stored total is 100,00 - 99,00 = 1,00. With 289 at "N" the 99,00 is dropped on loading,
    // so 66 goes back to 100,00.
    Mostrar({{288, "S"}, {289, "N"}, {64, "100,00"}, {311, "99,00"}, {66, "1,00"}});
    EXPECT_EQ(Caja(IDC_CASILLA311), "");
    EXPECT_EQ(Caja(IDC_CASILLA66), "100,00");
    EXPECT_FALSE(P1()->Control(IDC_BONIFICACION)->isEnabled());
}

TEST_F(VistaMiltra, ElNumeroDePresentacionSeRellenaConCeros)
{
    Mostrar();
    // The number is padded to six digits, "123" to "000123", but an empty field stays empty and
    // does not become "000000".
    for (const auto& [s, sEsperado] : {std::pair{"123", "000123"}, std::pair{"", ""}}) {
        P1()->FijarTexto(38, QString::fromLatin1(s));
        P1()->OnKillfocus38NPresentacion();
        EXPECT_EQ(Caja(IDC_CASILLA38), sEsperado);
    }
}

TEST_F(VistaMiltra, UnaFechaElegidaEnElCalendarioSeCompruebaAlSalir)
{
    Mostrar();
    QDateTimeEdit* pFecha = Fecha(IDC_FECHA_DONACION);
    pFecha->setFocus(Qt::OtherFocusReason);
    // Focus may arrive through the event loop, so it is awaited. Without it the field would have
    // no focus to lose later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pFecha->hasFocus(); }));
    pFecha->setDate(QDate(2021, 3, 5));
    // Qt returns a calendar only when the control has its popup enabled.
    ASSERT_NE(pFecha->calendarWidget(), nullptr);
    // The signal stands in for the user's click on a day. Nothing here calls the handler: the page
    // must move the focus to the next control, and leaving the field is what checks the date and
    // fills the boxes.
    emit pFecha->calendarWidget()->clicked(QDate(2021, 3, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return P1()->Control(IDC_INTERV_SUJETO)->hasFocus(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Caja(IDC_CASILLA291) == u"05"; })) << qPrintable(Caja(IDC_CASILLA291));
    EXPECT_EQ(Casilla(35), "05/03/2021");
}

TEST_F(VistaMiltra, SoloLecturaLaReduccionSoloSeInforma)
{
    // The last argument loads the declaration without editing.
    Mostrar({{303, "S"}, {601, "07"}, {602, "Otra reducción"}}, false);
    for (int nId : {IDC_SERV_TERR, IDC_FECHA_DONACION, IDC_CASILLA303, IDC_CASILLA601, IDC_CASILLA309, IDC_NOTARIO,
                    IDC_BONIFICACION})
        EXPECT_FALSE(P1()->Control(nId)->isEnabled()) << nId;
    // The list button is the one control that stays open in read-only mode, where a click reports
    // the current reduction and offers no choice.
    ASSERT_TRUE(P1()->Control(IDC_REDUCCIONES)->isEnabled());
    QTest::mouseClick(P1()->Control<QAbstractButton>(IDC_REDUCCIONES), Qt::LeftButton);
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes.first().texto, "Tipo de reducción : T07 Otra reducción");
}

TEST_F(VistaMiltra, IrALaCasillaDeUnError)
{
    Mostrar({{42, "S"}});
    EXPECT_TRUE(P1()->PosicionarEnCasilla(56));
    EXPECT_TRUE(QTest::qWaitFor([&] { return P1()->Control(IDC_CASILLA56)->hasFocus(); }));
    // Box 12 cannot be reached from this page, which is told by the false result.
    EXPECT_FALSE(P1()->PosicionarEnCasilla(12));
    // The protocol's box opens its dialog.
    CContestadorUnico contestador;
    EXPECT_TRUE(P1()->PosicionarEnCasilla(302));
    EXPECT_EQ(contestador.m_nVistos, 1);
}

// The office is chosen with one click on its row; a click on a closed box
// afterwards moves neither the focus nor the page, and Tab goes on from the
// box ticked last, in the page's order.
TEST_F(VistaMiltra, LaOficinaSeEligeConUnClicYUnClicEnUnaCasillaCerradaNoMueveNada)
{
    Mostrar();
    // The offices are supplied after the page is shown and before the click that opens the list.
    doc.SetListaServTerr(QStringList{QStringLiteral("OF1"), QStringLiteral("OF2")},
                         QStringList{QStringLiteral("OFICINA UNO"), QStringLiteral("OFICINA DOS")});
    QTest::mouseClick(P1()->Control(IDC_SERV_TERR), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return P1()->DropListAbierta() && P1()->DropListAbierta()->GetVentana(); }));
    // The list object is still used after the choice, and its null window is what tells that it
    // has closed.
    const CDynDropList* pLista = P1()->DropListAbierta();
    ASSERT_TRUE(ClicEnFila(*pLista, 0));
    ASSERT_TRUE(QTest::qWaitFor([pLista] { return !pLista->GetVentana(); }));
    EXPECT_EQ(Caja(IDC_SERV_TERR), QStringLiteral("OFICINA UNO"));

    QWidget* p303 = P1()->Control(IDC_CASILLA303);
    // Scrolls now, so that the position recorded below already includes this move and any later
    // difference comes from the click or the Tab.
    P1()->ensureWidgetVisible(p303);
    QTest::mouseClick(p303, Qt::LeftButton);
    ASSERT_TRUE(P1()->Marcada(303));
    QWidget* p47 = P1()->Control(IDC_CASILLA47);
    // The rest of the test means nothing unless this box is really closed.
    ASSERT_FALSE(p47->isEnabled());
    const int nDesplazamiento = P1()->verticalScrollBar()->value();
    QTest::mouseClick(p47, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), p303);
    EXPECT_EQ(P1()->verticalScrollBar()->value(), nDesplazamiento);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), P1()->Control(IDC_CASILLA304));
    EXPECT_EQ(P1()->verticalScrollBar()->value(), nDesplazamiento);
    EXPECT_FALSE(P1()->DropListAbierta() && P1()->DropListAbierta()->GetVentana());
}

// ---- What was stored, checked with the page shown -----------------------------------------------

namespace {

// The boxes stored by an earlier session, the goods already in its annexes:
// the page opens them without working anything out again.
struct VistaGuardada : VistaMiltra
{
    // Writes through a second document and lets it go. Tests call it before Mostrar, so doc reads
    // these boxes from the database and not from memory.
    void Guardar(const QList<std::pair<int, const char*>>& casillas)
    {
        CMiltra previo;
        previo.m_ahora = kAhora;
        ASSERT_TRUE(previo.CargarDatos(codigo, true, false));
        for (const auto& [n, s] : casillas)
            previo.SetCasilla(n, 0, QString::fromUtf8(s));
        ASSERT_TRUE(previo.SalvarDatos());
    }
    // Gives the boxes of the last Validar that carry this code, in the order found and with
    // repeats, so two findings on box 0 come out as {0, 0}.
    QList<int> Hallazgos(const QString& sCodigo)
    {
        QList<int> casillas;
        for (const CTesalDoc::stError& error : std::as_const(errores))
            if (error.sCodigo == sCodigo)
                casillas << error.nCasilla;
        return casillas;
    }
    void Validar()
    {
        errores.clear();
        // True means that the checks could run, not that nothing was found: the findings are in
        // the list.
        EXPECT_TRUE(doc.Validar(errores));
    }
    QString Guardada(int nCasilla)
    {
        // Reads the row itself, so it shows what was saved and not what doc holds in memory. The
        // box number is stored with three digits, 47 as "047".
        return Valor(QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CDCASILLA = ? AND "
                                    "CDCASREC = '000'"),
                     {codigo, QString::asprintf("%03d", nCasilla)});
    }
    // The findings of the declaration as its page stores it, read again
    // without page windows and then with the page: each "code@box@type",
    // sorted. The declaration's rows, stamp included, are put back between
    // the two, so the second path meets what the first reset and saved.
    void AmbosCaminos(QStringList& aSinPagina, QStringList& aConPagina)
    {
        // Stores what the page holds first, so both paths start from the same rows.
        ASSERT_TRUE(doc.SalvarDatos());
        QStringList aTablas;
        // The tables are found by their CDDECLAR column and not from a fixed list, so a new table
        // of the declaration is copied and put back too.
        for (const QString& sTabla : CDaoDatabase::TablasEsquema())
            if (Valor(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = 'CDDECLAR'"), {sTabla})
                == u"1") {
                aTablas << sTabla;
                // A test may come here several times on the same connection, and the copy of the
                // previous round would make the CREATE fail.
                Sql(QStringLiteral("DROP TABLE IF EXISTS temp.[copia_%1]").arg(sTabla));
                Sql(QStringLiteral("CREATE TEMP TABLE [copia_%1] AS SELECT * FROM [%1] WHERE CDDECLAR = ?")
                        .arg(sTabla),
                    {codigo});
            }
        {
            // Lives in its own block, so this document is gone before the rows are put back
            // beneath it.
            CMiltra solo;
            solo.m_ahora = kAhora;
            ASSERT_TRUE(solo.CargarDatos(codigo, true, false));
            QList<CTesalDoc::stError> sinPagina;
            EXPECT_TRUE(solo.Validar(sinPagina));
            aSinPagina = Resumen(sinPagina);
        }
        for (const QString& sTabla : std::as_const(aTablas)) {
            // Deleting first also removes rows that the first path may have added. The insert can
            // rely on SELECT * because the copy was made from the same table, with its columns in
            // the same order.
            Sql(QStringLiteral("DELETE FROM [%1] WHERE CDDECLAR = ?").arg(sTabla), {codigo});
            Sql(QStringLiteral("INSERT INTO [%1] SELECT * FROM [copia_%1]").arg(sTabla));
        }
        Validar();
        aConPagina = Resumen(errores);
        // A stamp left different by the first path would show up here as a message.
        EXPECT_TRUE(app.m_mensajes.isEmpty());
    }
    static QStringList Resumen(const QList<CTesalDoc::stError>& lista)
    {
        QStringList aHallazgos;
        for (const CTesalDoc::stError& error : lista)
            aHallazgos << QStringLiteral("%1@%2@%3").arg(error.sCodigo).arg(error.nCasilla).arg(error.sTipo);
        // Sorted so that the two paths may find the same things in a different order and still
        // compare equal.
        aHallazgos.sort();
        return aHallazgos;
    }
    QList<CTesalDoc::stError> errores;
};

} // namespace

TEST_F(VistaGuardada, UnTotalDeMasCifrasDeLasQueCabenSeQuedaYSeDiceEnSuCasilla)
{
    Fila("FUBIEOTR", {{"CDDECLAR", codigo}, {"NUMORDEN", 1}, {"DEVAREAL", 99999999999.99}, {"CDMETAL", "N"}});
    const char* sLargo = "99.999.999.999,99";
    // The amounts agree with each other, 47 less 48 gives 50, so the length of the figures is the
    // only thing to report.
    Guardar({{303, "S"}, {305, "N"}, {47, sLargo}, {48, "0,00"}, {50, sLargo}, {309, ""}, {52, sLargo}});
    Mostrar();
    EXPECT_EQ(Caja(IDC_CASILLA47), sLargo);
    ASSERT_TRUE(P1()->SalvarDatos());
    EXPECT_EQ(Casilla(47), sLargo);
    EXPECT_EQ(Casilla(50), sLargo);

    Validar();
    // The base of the scale and its remainder, that the page works out from
    // box 52, as long.
    EXPECT_EQ(Hallazgos(CONST_ERR_651A200055), (QList<int>{47, 50, 52, 415, 99}));
    // These two must stay silent: the long figure is reported as such and not as a mismatch as
    // well.
    EXPECT_TRUE(Hallazgos(CONST_ERR_651A100007).isEmpty());
    EXPECT_TRUE(Hallazgos(CONST_ERR_651A100028).isEmpty());
    EXPECT_EQ(Caja(IDC_CASILLA47), sLargo);
    EXPECT_EQ(Guardada(47), sLargo);
}

TEST_F(VistaGuardada, LasCargasQueNoCasanConLosAnexosSeRechazan)
{
    Fila("FUBIEOTR", {{"CDDECLAR", codigo}, {"NUMORDEN", 1}, {"DEVAREAL", 1000.0}, {"CDMETAL", "N"}});
    // The sums are right in themselves, 1.000,00 - (-100,00) = 1.100,00, but the only asset stored
    // has no charges to back the -100,00.
    Guardar({{303, "S"}, {305, "N"}, {47, "1.000,00"}, {48, "-100,00"}, {50, "1.100,00"}, {309, ""},
             {52, "1.100,00"}});
    Mostrar();
    ASSERT_EQ(Caja(IDC_CASILLA48), "-100,00");

    Validar();
    EXPECT_EQ(Hallazgos(CONST_ERR_651A100029), QList<int>{0});
    EXPECT_EQ(Hallazgos(CONST_ERR_651A100030), (QList<int>{0, 0}));
    // Emptied on the page as in the store: the next save keeps them so.
    for (const auto& [nId, n] : {std::pair{IDC_CASILLA48, 48}, std::pair{IDC_CASILLA50, 50},
                                 std::pair{IDC_CASILLA52, 52}}) {
        EXPECT_EQ(Caja(nId), QString()) << n;
        EXPECT_EQ(Guardada(n), QString()) << n;
    }
    ASSERT_TRUE(P1()->SalvarDatos());
    // A box that was cleared only in the store would come back here from the page's control.
    EXPECT_EQ(Casilla(48), QString());
}

TEST_F(VistaGuardada, UnaFechaImposibleSeDiceComoTal)
{
    // June and November have 30 days, so neither text is a real date.
    Guardar({{35, "31/06/2021"}, {96, "31/11/2021"}});
    Mostrar();
    // The date control cannot hold such a day, yet saving the page must leave the stored text as
    // it was for the validation to report it.
    ASSERT_TRUE(P1()->SalvarDatos());
    EXPECT_EQ(Casilla(35), "31/06/2021");

    Validar();
    EXPECT_EQ(Hallazgos(CONST_ERR_651A200057), QList<int>{35});
    EXPECT_EQ(Hallazgos(CONST_ERR_651A200059), QList<int>{96});
    EXPECT_TRUE(Hallazgos(CONST_ERR_0000000005).isEmpty());
    EXPECT_TRUE(Hallazgos(CONST_ERR_0000000009).isEmpty());
}

// Checks the page once left to the document alone: each finds on the
// stored rows with the page as without it, and what it resets is reset on
// both.
TEST_F(VistaGuardada, LasComprobacionesDelDocumentoCorrenConLaPagina)
{
    // One round of the test: the boxes to store, the finding expected in the code@box@type form of
    // Resumen, and the boxes that the validation must empty.
    struct Caso
    {
        const char* szCaso;
        QList<std::pair<int, const char*>> casillas;
        QString sHallazgo;
        QList<int> aVaciadas;
    };
    const Caso casos[] = {
        {"notario en un documento privado",
         {{288, "S"}, {289, "N"}, {416, "N01"}, {300, "GARCIA"}, {422, "LUIS"}, {302, "12"}},
         QStringLiteral("651A100025@0@1"),
         {300, 416, 302, 422}},
        {"datos teóricos en pleno dominio",
         {{303, "S"}, {304, "N"}, {41, "N"}, {42, "N"}, {305, "N"}, {56, "30.000,00"}, {60, "12,00"}},
         QStringLiteral("651A100037@0@1"),
         {56, 60}},
        {"notario que no está en la lista",
         {{288, "N"}, {289, "S"}, {416, "N99"}, {300, "GARCIA"}, {422, "LUIS"}, {302, "12"}, {301, "2021"}},
         QStringLiteral("651A100043@0@0"),
         {416}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.szCaso);
        // Takes down the previous round's pages before doc is loaded with another declaration. In
        // the first round there are none yet.
        doc.FinalizarPaginas();
        CMiltra nuevo;
        nuevo.m_ahora = kAhora;
        // Replaces the fixture's code, so Guardar, Mostrar and Guardada all work on this round's
        // declaration.
        codigo = NuevaDeclaracion(nuevo);
        Guardar(caso.casillas);
        Mostrar();
        QStringList aSinPagina, aConPagina;
        AmbosCaminos(aSinPagina, aConPagina);
        // Without this, two empty lists would pass the comparison below.
        EXPECT_TRUE(aConPagina.contains(caso.sHallazgo)) << aConPagina.join(u' ').toStdString();
        EXPECT_EQ(aConPagina, aSinPagina);
        for (int nCasilla : caso.aVaciadas) {
            // Checked in the document and in its row, since a reset that reached only one of them
            // would be undone by the next load or save.
            EXPECT_EQ(Casilla(nCasilla), QString()) << nCasilla;
            EXPECT_EQ(Guardada(nCasilla), QString()) << nCasilla;
        }
    }
}
