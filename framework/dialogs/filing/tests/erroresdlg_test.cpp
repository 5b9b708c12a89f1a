/*
 * Checks the list of validation findings, from the errors given to MostrarErrores to the page and
 * box it asks for through the IrACasilla signal. ErroresTest keeps the list over a window of its
 * own; its tests show findings, pick or double-click a row, press a button and count the signals
 * with a spy. With no findings the list gives a message and a notice of next steps instead, and
 * the choice to silence that notice is followed into the preferences file. Two short tests cover
 * the wording of small dialogs. The last fixture connects the signal to a real form and watches
 * the page and the focus move.
 */
#include "dialogosprueba.h"
#include "dialogs/filing/erroresdlg.h"
#include "dialogs/filing/imagenesfiling.h"
#include "dialogs/filing/nuevonifdlg.h"
#include "dialogs/filing/pasosaseguirdlg.h"
#include "foundation/ficheroini.h"
#include "listasprueba.h"
#include "paginaprueba.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

using Errores = QList<CTesalDoc::stError>;

// Key of the preference for the next-steps notice: empty while the notice is to appear, "0" once
// the user has silenced it.
const QString kAvisoPasos = QStringLiteral("MostrarInfoValidacion");

// The error list over a main window of its own, with a host whose
// preferences file lives in a temporary folder.
class ErroresTest : public ::testing::Test
{
protected:
    ErroresTest()
    {
        // The window gets its size and a place away from the screen's origin before the list is
        // built. At the origin, window and screen coordinates would be equal and the centring test
        // could not tell them apart.
        principal.resize(900, 700);
        principal.move(40, 30);
        principal.show();
        lista = std::make_unique<CErroresDlg>(&principal);
    }

    CListaGrid* Rejilla() const { return Control<CListaGrid>(*lista, CErroresDlg::IDC_REJILLA); }
    QString Texto() const { return Control<QPlainTextEdit>(*lista, CErroresDlg::IDC_TEXTO)->toPlainText(); }
    void DobleClic(int nFila) const
    {
        CListaGrid* rejilla = Rejilla();
        // The grid counts its heading as row 0, while the model starts at the first data row: grid
        // row 1 is model row 0.
        const QPoint centro = rejilla->visualRect(rejilla->model()->index(nFila - 1, 1)).center();
        // A plain click comes before the double click, as it does from a real mouse.
        Clic(rejilla->viewport(), centro);
        QTest::mouseDClick(rejilla->viewport(), Qt::LeftButton, {}, centro);
    }

    // The order of the members matters. The folder must exist before the application that takes
    // its path, and destruction runs backwards, so the list goes while the window it was built on
    // is still there.
    QTemporaryDir dir;
    CAppGrabadora app{dir.path()};
    QWidget principal;
    std::unique_ptr<CErroresDlg> lista;
};

// Each entry gives the box, the page, the code, the text and the kind. Code "A" appears twice at
// different places, so the code alone cannot identify a finding.
const Errores kErroresABA = {
    {1, 0, QStringLiteral("A"), QStringLiteral("Falta el nombre del sujeto pasivo."), QStringLiteral("1")},
    {6, 1, QStringLiteral("B"), QStringLiteral("Las observaciones son demasiado largas."), QStringLiteral("0")},
    {2, 1, QStringLiteral("A"), QStringLiteral("Falta el nombre en la página 2."), QStringLiteral("1")},
};

} // namespace

TEST_F(ErroresTest, NaceOcultaYCentradaSobreSuVentana)
{
    EXPECT_FALSE(lista->isVisible());
    EXPECT_FALSE(lista->isModal());
    EXPECT_EQ(lista->objectName(), "1061");
    EXPECT_EQ(lista->windowTitle(), "Gestión de Errores");
    // The corner is worked out inside the main window and then mapped to the screen, since a
    // top-level window's position is in screen coordinates.
    const QPoint esquina((principal.width() - lista->width()) / 2, (principal.height() - lista->height()) / 2);
    EXPECT_EQ(lista->pos(), principal.mapToGlobal(esquina));
}

TEST_F(ErroresTest, UnaLineaPorCasillaYUnaRepeticionExactaUnaVez)
{
    QSignalSpy casillas(lista.get(), &CErroresDlg::IrACasilla);
    // One code at two boxes, then at one of them again on another page and
    // with another text: a line each. Exact repeats, one line.
    Errores errores = kErroresABA;
    // Same as the third finding except for the page; the next one differs from the third only in
    // its text.
    errores.append({2, 0, QStringLiteral("A"), QStringLiteral("Falta el nombre en la página 2."), QStringLiteral("1")});
    errores.append({2, 1, QStringLiteral("A"), QStringLiteral("Falta el apellido en la página 2."), QStringLiteral("1")});
    // These two repeat findings already in the list, field by field, and must add nothing: seven
    // go in and five lines come out.
    errores.append(kErroresABA.at(2));
    errores.append(kErroresABA.at(0));
    lista->MostrarErrores(errores);
    ASSERT_TRUE(lista->isVisible());
    CListaGrid* rejilla = Rejilla();
    const QStringList esperadas = {
        u"Falta el nombre del sujeto pasivo."_qs, u"Las observaciones son demasiado largas."_qs,
        u"Falta el nombre en la página 2."_qs,    u"Falta el nombre en la página 2."_qs,
        u"Falta el apellido en la página 2."_qs,
    };
    // One more than the findings, for the heading row.
    ASSERT_EQ(rejilla->GetRows(), esperadas.size() + 1);
    EXPECT_EQ(rejilla->GetTextMatrix(0, 1), "Descripción del Error");
    for (int r = 1; r <= esperadas.size(); ++r)
        EXPECT_EQ(rejilla->GetTextMatrix(r, 1), esperadas.at(r - 1)) << r;
    // The first finding is picked from the start, with its text in the box below, so Revisar works
    // at once.
    EXPECT_EQ(rejilla->GetRow(), 1);
    EXPECT_EQ(Texto(), "Falta el nombre del sujeto pasivo.");

    // Every line goes to its own page and box.
    const QList<QVariantList> destinos = {{0, 1}, {1, 6}, {1, 2}, {0, 2}, {1, 2}};
    for (int r = 1; r <= destinos.size(); ++r) {
        // The double click hides the list, so it has to be shown again on every turn.
        lista->MostrarErrores(errores);
        DobleClic(r);
        EXPECT_FALSE(lista->isVisible());
        ASSERT_EQ(casillas.count(), r);
        EXPECT_EQ(casillas.at(r - 1), destinos.at(r - 1)) << r;
    }
}

TEST_F(ErroresTest, AvisoSoloConTipoCeroYParadaConCualquierOtro)
{
    // The last kind has a leading space. It must count as an error, which shows that the kind is
    // compared as text and not read as a number.
    const char* const tipos[] = {"0", "1", "", "A", " 0"};
    Errores errores;
    for (const char* tipo : tipos)
        errores.append({1, 0, QString::fromLatin1(tipo).prepend(u'C'), QStringLiteral("texto"),
                        QString::fromLatin1(tipo)});
    lista->MostrarErrores(errores);
    CListaGrid* rejilla = Rejilla();
    ASSERT_EQ(rejilla->GetRows(), int(std::size(tipos)) + 1);
    for (int r = 1; r < rejilla->GetRows(); ++r) {
        // Compared as images, because QPixmap offers no comparison of its contents.
        const QImage esperada = (r == 1 ? ImagenAviso() : ImagenErrorGrave()).toImage();
        EXPECT_EQ(rejilla->GetCellPicture(r, 0).toImage(), esperada) << tipos[r - 1];
    }
}

TEST_F(ErroresTest, RevisarLaFilaElegidaYCancelarSoloOculta)
{
    QSignalSpy casillas(lista.get(), &CErroresDlg::IrACasilla);
    lista->MostrarErrores(kErroresABA);
    Rejilla()->SetRow(2);
    EXPECT_EQ(Texto(), "Las observaciones son demasiado largas.");
    Control<QPushButton>(*lista, CErroresDlg::IDC_REVISAR)->click();
    EXPECT_FALSE(lista->isVisible());
    ASSERT_EQ(casillas.count(), 1);
    EXPECT_EQ(casillas.at(0), QVariantList({1, 6}));

    // Cancel and Esc hide it; the next findings show it again.
    lista->MostrarErrores(kErroresABA);
    Control<QPushButton>(*lista, CErroresDlg::IDC_CANCELAR)->click();
    EXPECT_FALSE(lista->isVisible());
    // A new call replaces the earlier findings: one line plus the heading remains.
    lista->MostrarErrores({kErroresABA[1]});
    ASSERT_TRUE(lista->isVisible());
    EXPECT_EQ(Rejilla()->GetRows(), 2);
    EXPECT_EQ(Texto(), "Las observaciones son demasiado largas.");
    QTest::keyClick(lista.get(), Qt::Key_Escape);
    EXPECT_FALSE(lista->isVisible());
    // Still the one request from Revisar; neither Cancel nor Esc may send another.
    EXPECT_EQ(casillas.count(), 1);

    // Revisar with no row picked only hides.
    lista->MostrarErrores(kErroresABA);
    // Row 0 is the heading, so this takes the selection away.
    Rejilla()->SetRow(0);
    EXPECT_TRUE(Texto().isEmpty());
    Control<QPushButton>(*lista, CErroresDlg::IDC_REVISAR)->click();
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(casillas.count(), 1);
}

// A finding kept at box 0 (the office) whose text names a box is reviewed
// at that box; one of a box of its own, at its own.
TEST_F(ErroresTest, RevisarVaALaCasillaQueNombraUnHallazgoDeLaCasillaCero)
{
    // The first box named in the text wins: 52 and not 54, 12 and not 13. The capital and the
    // plural in "Casillas" make no difference, and the page is kept. With no box named, the
    // request still goes out for box 0. The last finding has box 47 of its own, so the 52 named
    // first in its text is ignored.
    const struct {
        CTesalDoc::stError error;
        QVariantList pedido;
    } casos[] = {
        {{0, 0, QStringLiteral("620A200041"),
          QStringLiteral("La cuota tributaria (casilla 97) no corresponde a la base imponible y al tipo de "
                         "gravamen: se ha borrado."),
          QStringLiteral("1")},
         {0, 97}},
        {{0, 0, QStringLiteral("601A100036"),
          QStringLiteral("Vuelva a escribir la base imponible (casilla 52). Se han borrado las casillas 54 y 55."),
          QStringLiteral("1")},
         {0, 52}},
        {{0, 2, QStringLiteral("X"), QStringLiteral("Revise las Casillas 12 y 13."), QStringLiteral("0")}, {2, 12}},
        {{0, 0, QStringLiteral("Y"), QStringLiteral("Debe indicar la oficina liquidadora."), QStringLiteral("1")},
         {0, 0}},
        {{47, 0, QStringLiteral("601A100003"),
          QStringLiteral("La base imponible (casilla 52) no puede ser inferior al valor declarado (casilla 47)."),
          QStringLiteral("1")},
         {0, 47}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.error.sTexto.toStdString());
        // A fresh spy for every case keeps its count at one.
        QSignalSpy casillas(lista.get(), &CErroresDlg::IrACasilla);
        lista->MostrarErrores({caso.error});
        Control<QPushButton>(*lista, CErroresDlg::IDC_REVISAR)->click();
        ASSERT_EQ(casillas.count(), 1);
        EXPECT_EQ(casillas.at(0), caso.pedido);
    }
}

// "Revisar" and "Cancelar" are the buttons' own words, whole beside their
// pictures: a click on the word and the access keys work.
TEST_F(ErroresTest, RevisarYCancelarSonLosBotones)
{
    QSignalSpy casillas(lista.get(), &CErroresDlg::IrACasilla);
    lista->MostrarErrores(kErroresABA);
    // Lets the layout settle before the widths are measured.
    QApplication::processEvents();
    const struct
    {
        int nId;
        const char* texto;
    } botones[] = {{CErroresDlg::IDC_REVISAR, "&Revisar"}, {CErroresDlg::IDC_CANCELAR, "&Cancelar"}};
    for (const auto& b : botones) {
        const auto* boton = Control<QPushButton>(*lista, b.nId);
        EXPECT_EQ(boton->text(), QString::fromLatin1(b.texto));
        EXPECT_FALSE(boton->icon().isNull());
        // A button narrower than its size hint would cut the word.
        EXPECT_GE(boton->width(), boton->sizeHint().width()) << b.texto;
    }
    // The words must not also stand in separate labels beside the buttons.
    for (const QLabel* rotulo : lista->findChildren<QLabel*>())
        EXPECT_FALSE(rotulo->text() == u"Revisar" || rotulo->text() == u"Cancelar") << qPrintable(rotulo->text());

    QPushButton* revisar = Control<QPushButton>(*lista, CErroresDlg::IDC_REVISAR);
    Clic(revisar, revisar->rect().center());
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(casillas.count(), 1);

    const struct
    {
        Qt::Key tecla;
        // The count is cumulative. The mouse click above made it 1, Alt+C adds nothing and Alt+R
        // brings it to 2.
        int nCasillas;
    } teclas[] = {{Qt::Key_C, 1}, {Qt::Key_R, 2}};
    for (const auto& t : teclas) {
        lista->MostrarErrores(kErroresABA);
        // Access keys only act in the active window.
        QApplication::setActiveWindow(lista.get());
        QTest::keyClick(lista.get(), t.tecla, Qt::AltModifier);
        // A key clicks its button the way a mouse does: down, then up.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !lista->isVisible(); }));
        EXPECT_EQ(casillas.count(), t.nCasillas);
    }
}

TEST_F(ErroresTest, SinErroresAvisaYElAvisoDePasosSeApagaAlMarcarlo)
{
    // One answer for each time the notice is expected: left unticked first, ticked the second
    // time.
    QList<bool> marcas = {false, true};
    // Answers the notice by itself whenever it opens and counts the openings in m_nVistos; without
    // it the modal notice would wait for a user.
    CContestador<CPasosASeguirDlg> pasos([&](CPasosASeguirDlg& dlg) {
        Control<QCheckBox>(dlg, CPasosASeguirDlg::IDC_NO_MOSTRAR)->setChecked(marcas.takeFirst());
        Control<QPushButton>(dlg, CPasosASeguirDlg::IDC_ACEPTAR)->click();
    });

    // Shown with findings first, so that the empty call has a visible list to hide.
    lista->MostrarErrores(kErroresABA);
    lista->MostrarErrores({});
    EXPECT_FALSE(lista->isVisible());
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto, "No hay ningún error en la declaración actual.");
    EXPECT_EQ(app.m_mensajes[0].tipo, unsigned(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(pasos.m_nVistos, 1);
    EXPECT_TRUE(LeerPreferencia(kAvisoPasos).isEmpty()); // unticked: it keeps coming

    lista->MostrarErrores({});
    EXPECT_EQ(pasos.m_nVistos, 2);
    // Ticked: "0" in the program's section of the scrambled file on disk.
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("ModSet.dat"))));
    // Read straight from the disk with a new object, so that a value merely held in memory would
    // not pass.
    CFicheroIniCifrado fichero(dir.filePath(QStringLiteral("ModSet.dat")));
    EXPECT_EQ(fichero.LeerValorCifrado(kAvisoPasos, QStringLiteral("Plorin")), "0");

    lista->MostrarErrores({});
    EXPECT_EQ(pasos.m_nVistos, 2);
    // The message comes on all three empty calls; only the notice stops after the second.
    EXPECT_EQ(app.m_mensajes.size(), 3);
}

TEST(PasosASeguir, TextosYCierreSinMarcar)
{
    CPasosASeguirDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Pasos a seguir");
    EXPECT_EQ(Control<QCheckBox>(dlg, CPasosASeguirDlg::IDC_NO_MOSTRAR)->text(), "No volver a mostrar este aviso");
    // The steps name the program's commands, never an icon it does not have.
    QStringList aTextos;
    for (const QLabel* texto : dlg.findChildren<QLabel*>()) {
        EXPECT_TRUE(texto->pixmap().isNull());
        // The height the wrapped text needs at this width must not exceed the label's own, or its
        // last lines would be cut.
        EXPECT_LE(texto->heightForWidth(texto->width()), texto->height()) << qPrintable(texto->text());
        aTextos << texto->text();
    }
    // Joined, so that a command is found whichever label mentions it.
    const QString sTodo = aTextos.join(u' ');
    EXPECT_FALSE(sTodo.contains(QStringLiteral("icono"))) << qPrintable(sTodo);
    for (const char* szOrden : {"\"Generar autoliquidación\" del menú Declaración", "\"Imprimir...\" del menú Archivo"})
        EXPECT_TRUE(sTodo.contains(QString::fromUtf8(szOrden))) << szOrden;
    EXPECT_EQ(Ejecutar(dlg, [&] { QTest::keyClick(&dlg, Qt::Key_Escape); }), IDCANCEL);
}

TEST(NuevoNif, MuestraElNuevoNumeroTrasElTexto)
{
    CNuevoNifDlg dlg(QStringLiteral("Q2800001B"));
    EXPECT_EQ(dlg.windowTitle(), "Plorin");
    EXPECT_EQ(Control<QLabel>(dlg, CNuevoNifDlg::IDC_NUEVO_NIF)->text(), "Su nuevo NIF es: Q2800001B");
    EXPECT_EQ(Control<QLabel>(dlg, CNuevoNifDlg::IDC_AVISO)->text(),
              "Esta entidad ha cambiado su NIF según Orden EHA/451/2008");
    EXPECT_EQ(Ejecutar(dlg, [&] { Control<QPushButton>(dlg, CNuevoNifDlg::IDC_ACEPTAR)->click(); }), IDOK);
}

// ---- The host's use: the list's request goes to the form's page and box -------------

namespace {

// A form document with its pages inside an MDI subwindow, the place where the list's requests have
// to take effect.
struct ErroresEnFormulario : EntornoDoc
{
    ErroresEnFormulario()
    {
        area.resize(1024, 700);
        marco = new QWidget;
        auto* disposicion = new QVBoxLayout(marco);
        disposicion->setContentsMargins(0, 0, 0, 0);
        subventana = area.addSubWindow(marco);
        area.show();
        QApplication::setActiveWindow(&area);
        // The document is given its data before its pages are built in the frame.
        EXPECT_TRUE(doc.NuevosDatos("1", "1", "2024", ""));
        doc.InicializarPaginas(marco);
        subventana->show();
        QApplication::processEvents();
    }
    // The body of a destructor runs before the members are destroyed, so the pages are closed
    // while the area and the frame still exist. The raw pointers need no delete: the area owns the
    // subwindow, and that owns the frame.
    ~ErroresEnFormulario() override { doc.FinalizarPaginas(); }

    QMdiArea area;
    QWidget* marco;
    QMdiSubWindow* subventana;
    CFormaVentanas doc;
};

} // namespace

TEST_F(ErroresEnFormulario, LlevaALaPaginaYALaCasillaDelError)
{
    CErroresDlg lista(&area);
    // This connection is the whole link between the two: the list knows nothing of the form and
    // only sends the page and the box, in that order.
    QObject::connect(&lista, &CErroresDlg::IrACasilla, &lista,
                     [&](int nPagina, int nCasilla) { doc.IrPaginaCasilla(nPagina, nCasilla); });
    lista.MostrarErrores({{1, 0, QStringLiteral("A"), QStringLiteral("Falta el nombre."), QStringLiteral("1")},
                          {6, 1, QStringLiteral("B"), QStringLiteral("Revise las observaciones."),
                           QStringLiteral("0")}});
    // Starting on page 0 makes the later arrival at page 1 meaningful.
    ASSERT_EQ(doc.GetNumPaginaAct(), 0);
    lista.findChild<CListaGrid*>(QString::number(CErroresDlg::IDC_REJILLA))->SetRow(2);
    Control<QPushButton>(lista, CErroresDlg::IDC_REVISAR)->click();
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(doc.GetNumPaginaAct(), 1);
    // Box 6 of page 1 is the notes field, which must end up with the focus.
    QWidget* notas = doc.Pagina(1)->Control(IDC_NOTAS);
    // Waits with the event loop running, since the focus may not arrive within the click itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return notas->hasFocus(); }));
}
