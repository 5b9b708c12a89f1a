#include "abridorurls.h"
#include "controlesprueba.h"
#include "paginaprueba.h"
#include "view/controles/botonscroll.h"
#include "view/controles/editnumber.h"
#include "view/controles/edittrans.h"
#include "view/controles/fecha.h"
#include "view/controles/statictrans.h"
#include "view/pagina/fondopagina.h"

#include <QClipboard>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

const QColor kFondoCasilla(255, 248, 222);
const QColor kBanda(255, 235, 235);

// Records the mouse presses a widget receives.
class CPulsaciones : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            m_puntos << static_cast<QMouseEvent*>(e)->position().toPoint();
        return false;
    }
    QList<QPoint> m_puntos;
};

// A new declaration of the test form shown in a form window of an MDI area.
struct PaginasVentana : EntornoDoc
{
    PaginasVentana()
    {
        app.m_strTitulo1 = QStringLiteral("COMUNIDAD DE VARDEL");
        app.m_strTitulo2 = QStringLiteral("Autoliquidación");
        area.resize(1024, 700);
        marco = new QWidget;
        auto* disposicion = new QVBoxLayout(marco);
        disposicion->setContentsMargins(0, 0, 0, 0);
        subventana = area.addSubWindow(marco);
        area.show();
        QApplication::setActiveWindow(&area);
        EXPECT_TRUE(doc.NuevosDatos("1", "1", "2024", ""));
        doc.SetTextoLOPD(QStringLiteral("Sus datos se tratan conforme a la ley."));
    }
    ~PaginasVentana() override
    {
        // The document owns the page views, children of the frame.
        doc.FinalizarPaginas();
    }
    void Mostrar()
    {
        doc.InicializarPaginas(marco);
        subventana->show();
        QApplication::processEvents();
    }
    CPaginaForma* Actual() const { return static_cast<CPaginaForma*>(doc.GetVistaActual()); }
    CEditTrans* Nombre(int nPagina) const { return doc.Pagina(nPagina)->Control<CEditTrans>(IDC_NOMBRE); }

    QMdiArea area;
    QWidget* marco;
    QMdiSubWindow* subventana;
    CFormaVentanas doc;
};

} // namespace

// ---- The page and its declaration ------------------------------------------------------

TEST(PaginaDeclarada, CreaCadaControlDondeLoDeclara)
{
    CFormaVentanas doc;
    CPaginaForma pagina(&doc);
    EXPECT_EQ(pagina.Hoja()->size(), QSize(kAnchoPagina, kAltoPagina));
    for (const stControlPagina& control : CPaginaForma::s_aControles) {
        QWidget* w = pagina.Control(control.nId);
        ASSERT_NE(w, nullptr) << control.nId;
        EXPECT_EQ(w->parentWidget(), pagina.Hoja());
        EXPECT_EQ(w->geometry(), control.rect) << control.nId;
    }
    EXPECT_NE(pagina.Control<CEditDecNumber>(IDC_IMPORTE), nullptr);
    EXPECT_NE(pagina.Control<CDateTimeOptCtrl>(IDC_FECHA), nullptr);
    EXPECT_EQ(pagina.Control<CScrollButton>(IDC_EXENTO)->GetTipo(), CScrollButton::Tipo::Casilla);
    EXPECT_EQ(pagina.Control<CEditNumber>(IDC_NOMBRE), nullptr);
    EXPECT_EQ(pagina.Control(999), nullptr);
}

TEST(PaginaDeclarada, SeVinculaYSeActivaEnSuOrden)
{
    CFormaVentanas doc;
    doc.SetTextoLOPD(QStringLiteral("Aviso"));
    CPaginaForma pagina(&doc);
    EXPECT_FALSE(pagina.ModeloActivo());
    EXPECT_EQ(pagina.m_pDocumento, nullptr);
    EXPECT_TRUE(pagina.InicializarControles());
    EXPECT_EQ(pagina.m_pDocumento, &doc);
    EXPECT_FALSE(pagina.ModeloActivo());
    EXPECT_FALSE(pagina.SalvarDatos());
    EXPECT_TRUE(pagina.CargarDatos());
    EXPECT_TRUE(pagina.ModeloActivo());
    // A read-only declaration keeps what is stored.
    EXPECT_FALSE(pagina.SalvarDatos());
    doc.SetModoEdicion(true);
    EXPECT_TRUE(pagina.SalvarDatos());
    EXPECT_EQ(pagina.Control<CStaticTransBold>(IDC_LOPD)->text(), "Aviso");
}

TEST(PaginaDeclarada, TitulosYAviso)
{
    CAppGrabadora app;
    app.m_strTitulo1 = QStringLiteral("Uno");
    app.m_strTitulo2 = QStringLiteral("Dos");
    CFormaVentanas doc;
    doc.SetTextoLOPD(QStringLiteral("Aviso"));
    CPaginaForma pagina(&doc);
    pagina.InicializarControles();
    auto* t1 = pagina.Control<CStaticTransBold>(IDC_TITULO1);
    auto* t2 = pagina.Control<CStaticTransBold>(IDC_TITULO2);
    auto* aviso = pagina.Control<CStaticTransBold>(IDC_LOPD);
    EXPECT_FALSE(pagina.Cargar_Titulos_Vistas(t1, nullptr));
    EXPECT_TRUE(t1->text().isEmpty());
    EXPECT_TRUE(pagina.Cargar_Titulos_Vistas(t1, t2));
    EXPECT_EQ(t1->text(), "Uno");
    EXPECT_EQ(t2->text(), "Dos");
    EXPECT_FALSE(pagina.Cargar_Titulos_LOPD(nullptr));
    EXPECT_TRUE(pagina.Cargar_Titulos_LOPD(aviso));
    EXPECT_EQ(aviso->text(), "Aviso");
    CStaticTransBold referencia;
    referencia.Cambiar_Fuente(QStringLiteral("LPD_TEXTO"));
    EXPECT_EQ(aviso->font(), referencia.font());
}

// The printed form under the transparent controls, saved as a picture.
TEST_F(CControlesTest, FondoBajoLosControlesTransparentes)
{
    CFormaVentanas doc;
    CPaginaForma pagina(&doc);
    pagina.resize(kAnchoPagina + 30, 400);
    pagina.show();
    pagina.ModoEdicion();
    // An edit with the focus paints the window colour: keep it on the view.
    pagina.setFocus();
    QApplication::processEvents();
    const QImage imagen = pagina.Hoja()->grab().toImage();
    QTemporaryDir carpeta;
    ASSERT_TRUE(imagen.save(QDir(carpeta.path()).filePath("pagina.png")));
    const QImage leida(QDir(carpeta.path()).filePath("pagina.png"));
    ASSERT_FALSE(leida.isNull());

    // Inside the name box: the box's tint shows through the empty edit.
    EXPECT_EQ(leida.pixelColor(200, 140), kFondoCasilla);
    // The paper around it, and the box frame in the picture itself.
    QImage fondo(kAnchoPagina, kAltoPagina, QImage::Format_RGB32);
    QPainter pintor(&fondo);
    pagina.DibujarFondo(pintor);
    pintor.end();
    EXPECT_LT(fondo.pixelColor(40, 130).lightness(), 100);
    EXPECT_EQ(fondo.pixelColor(200, 140), kFondoCasilla);
    EXPECT_EQ(leida.pixelColor(360, 140), QColor(Qt::white));
    // The closed box draws the pale band across its top.
    EXPECT_EQ(leida.pixelColor(500, 206), kBanda);
    // Caption above the box: some dark ink between box number and the edge.
    bool tinta = false;
    for (int x = 40; x < 250 && !tinta; ++x)
        for (int y = 104; y < 117 && !tinta; ++y)
            tinta = leida.pixelColor(x, y).lightness() < 128;
    EXPECT_TRUE(tinta);
}

// ---- Page windows ---------------------------------------------------------------------------

TEST_F(PaginasVentana, MuestraLaPrimeraPaginaVisibleConSuTitulo)
{
    doc.OcultarPagina(0);
    doc.AnadirPagina(QStringLiteral("1"));
    Mostrar();
    EXPECT_EQ(doc.GetNumPaginaAct(), 1);
    EXPECT_TRUE(doc.Pagina(1)->isVisible());
    EXPECT_FALSE(doc.Pagina(0)->isVisible());
    // A page never shown has no window.
    EXPECT_EQ(doc.Pagina(2), nullptr);
    EXPECT_EQ(doc.Pagina(1)->m_nCargas, 1);
    EXPECT_TRUE(Nombre(1)->isEnabled());
    EXPECT_EQ(marco->windowTitle(), "Modelo 650A1 - Página 1 de 2");
    EXPECT_EQ(subventana->windowTitle(), "Modelo 650A1 - Página 1 de 2");
    EXPECT_EQ(doc.Pagina(1)->Control<CStaticTransBold>(IDC_TITULO1)->text(), "COMUNIDAD DE VARDEL");

    doc.FinalizarPaginas();
    EXPECT_FALSE(doc.Pagina(1)->isVisible());
    EXPECT_FALSE(doc.Pagina(1)->m_bInteractivo);
}

TEST_F(PaginasVentana, NavegaGuardandoLaPaginaQueDeja)
{
    Mostrar();
    Nombre(0)->setFocus();
    Teclear(Nombre(0), QStringLiteral("ANA"));
    EXPECT_FALSE(doc.PagPrimera());
    EXPECT_FALSE(doc.PagAnterior());
    ASSERT_TRUE(doc.PagSiguiente());
    EXPECT_EQ(doc.GetNumPaginaAct(), 1);
    EXPECT_EQ(doc.GetCasilla(1, 0), "ANA");
    EXPECT_TRUE(doc.Pagina(1)->isVisible());
    EXPECT_FALSE(doc.Pagina(0)->isVisible());
    EXPECT_TRUE(doc.Pagina(0)->m_bInteractivo);
    EXPECT_EQ(marco->windowTitle(), "Modelo 650A1 - Página 2 de 2");
    EXPECT_FALSE(doc.PagSiguiente());
    EXPECT_FALSE(doc.PagUltima());
    EXPECT_TRUE(doc.PagPrimera());
    EXPECT_EQ(Nombre(0)->text(), "ANA");
    EXPECT_TRUE(doc.PagUltima());
    EXPECT_EQ(doc.GetNumPaginaAct(), 1);
}

TEST_F(PaginasVentana, NuncaMuestraUnaPaginaOculta)
{
    doc.AnadirPagina(QStringLiteral("1"));
    doc.OcultarPagina(0);
    Mostrar();
    ASSERT_EQ(doc.GetNumPaginaAct(), 1);
    EXPECT_FALSE(doc.IrPagina(0));
    EXPECT_FALSE(doc.IrPaginaVisible(0));
    EXPECT_FALSE(doc.IrPaginaCasilla(0, 1));
    EXPECT_FALSE(doc.IrPaginaVisible(3));
    EXPECT_EQ(doc.GetNumPaginaAct(), 1);
    EXPECT_TRUE(doc.IrPaginaVisible(2));
    EXPECT_EQ(doc.GetNumPaginaAct(), 2);
    EXPECT_TRUE(doc.IrPagina(2));
    EXPECT_FALSE(doc.IrPagina(7));
    // The page shown is loaded again when asked for by its visible number.
    const int cargas = doc.Pagina(2)->m_nCargas;
    EXPECT_TRUE(doc.IrPaginaVisible(2));
    EXPECT_EQ(doc.Pagina(2)->m_nCargas, cargas + 1);
}

TEST_F(PaginasVentana, UnValorRechazadoImpideCambiarDePagina)
{
    Mostrar();
    Nombre(0)->setFocus();
    QApplication::processEvents();
    Teclear(Nombre(0), QStringLiteral("DEMASIADO LARGO"));
    EXPECT_FALSE(doc.PagSiguiente());
    EXPECT_FALSE(doc.IrPagina(1));
    EXPECT_FALSE(doc.IrPaginaVisible(2));
    EXPECT_EQ(doc.GetNumPaginaAct(), 0);
    EXPECT_TRUE(doc.Pagina(0)->isVisible());
    EXPECT_TRUE(Nombre(0)->hasFocus());
    EXPECT_TRUE(doc.GetCasilla(1, 0).isEmpty());

    Teclear(Nombre(0), QStringLiteral("{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}"));
    EXPECT_TRUE(doc.PagSiguiente());
    EXPECT_EQ(doc.GetCasilla(1, 0), "DEMAS");
}

TEST_F(PaginasVentana, IrACasillaYAControlDeUnTipo)
{
    Mostrar();
    EXPECT_TRUE(doc.IrPaginaCasilla(1, 6));
    EXPECT_EQ(doc.GetNumPaginaAct(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(doc.Pagina(1)->Control(IDC_NOTAS)->hasFocus());
    EXPECT_FALSE(doc.IrPaginaCasilla(1, 3)); // not in the validation map

    // Back to the first page of type "1", down to its foot control.
    CPaginaForma* pagina = doc.Pagina(0);
    CPulsaciones pulsaciones;
    pagina->viewport()->installEventFilter(&pulsaciones);
    const QPoint esquina = pagina->Control(IDC_NOTAS)->mapTo(pagina->viewport(), QPoint(0, 0));
    ASSERT_TRUE(doc.IrTipoPaginaCasilla(1, IDC_NOTAS));
    EXPECT_EQ(doc.GetNumPaginaAct(), 0);
    const int altoVisible = pagina->viewport()->height();
    ASSERT_GT(esquina.y(), altoVisible);
    EXPECT_EQ(pagina->verticalScrollBar()->value(),
              qMin(esquina.y() - altoVisible + 100, pagina->verticalScrollBar()->maximum()));
    ASSERT_EQ(pulsaciones.m_puntos.size(), 1);
    EXPECT_EQ(pulsaciones.m_puntos.front(), esquina);

    EXPECT_FALSE(doc.IrTipoPaginaCasilla(1, 999));
    // No visible page of the type: nothing to do.
    EXPECT_TRUE(doc.IrTipoPaginaCasilla(7, IDC_NOTAS));
}

TEST_F(PaginasVentana, ColocaElMarcoEnCascada)
{
    app.m_nCascada = 1;
    Mostrar();
    // The MDI area's own client size bounds the frame, which is wide enough
    // for the whole page with its borders and scroll bar.
    const QSize cliente = subventana->parentWidget()->size();
    const QRect cascada = CTesalDoc::RectanguloCascada(1, cliente, QSize(kAnchoPagina, kAltoPagina));
    EXPECT_EQ(subventana->geometry().topLeft(), QPoint(24, 22));
    EXPECT_EQ(subventana->geometry().bottom(), cascada.bottom());
    EXPECT_GT(subventana->geometry().width(), cascada.width());
    EXPECT_LE(subventana->geometry().right(), cliente.width());
    QApplication::processEvents();
    EXPECT_GE(Actual()->viewport()->width(), kAnchoPagina);
    EXPECT_FALSE(Actual()->horizontalScrollBar()->isVisible());

    // A narrow area still bounds it.
    doc.FinalizarPaginas();
    area.resize(600, 700);
    QApplication::processEvents();
    app.m_nCascada = 0;
    doc.InicializarPaginas(marco);
    EXPECT_LE(subventana->geometry().right(), subventana->parentWidget()->width());
}

TEST(Cascada, RectanguloDelMarco)
{
    const QSize pagina(kAnchoPagina, kAltoPagina);
    EXPECT_EQ(CTesalDoc::RectanguloCascada(0, QSize(1024, 700), pagina), QRect(QPoint(2, 0), QPoint(769, 673)));
    EXPECT_EQ(CTesalDoc::RectanguloCascada(7, QSize(2000, 2000), pagina).topLeft(), QPoint(46, 44));
    EXPECT_EQ(CTesalDoc::RectanguloCascada(5, QSize(2000, 2000), pagina).topLeft(), QPoint(2, 0));
    // A small page inside a large area keeps its size, plus the 2-pixel offset.
    EXPECT_EQ(CTesalDoc::RectanguloCascada(1, QSize(2000, 2000), QSize(300, 200)),
              QRect(24, 22, 298, 202));
}

// ---- Print mapping ----------------------------------------------------------------------------

TEST_F(PaginasVentana, MapeaLasPaginasDeCadaEjemplar)
{
    EXPECT_EQ(doc.MapearPaginasImpresion({EJ_ADMINISTRACION, EJ_INTERESADO}), 2);
    EXPECT_EQ(doc.GetPaginaImpresion(0), 0);
    EXPECT_EQ(doc.GetPaginaImpresion(1), 0);
    EXPECT_EQ(doc.GetEjemplarImpresion(0), EJ_ADMINISTRACION);
    EXPECT_EQ(doc.GetEjemplarImpresion(1), EJ_INTERESADO);
    EXPECT_EQ(doc.MapearPaginasImpresion({EJ_CAJA}), 0);
    EXPECT_EQ(doc.GetNumPagsImpresion(), 0);
    // Visibility plays no part.
    doc.OcultarPagina(1);
    EXPECT_EQ(doc.MapearPaginasImpresion({EJ_ENTIDAD_COLABORADORA, EJ_BORRADOR}), 2);
    EXPECT_EQ(doc.GetPaginaImpresion(0), 1);
    EXPECT_EQ(doc.GetPaginaImpresion(1), 0);
}

TEST_F(PaginasVentana, ImprimeUnaPaginaQueNoSeMuestra)
{
    doc.SetCasilla(1, 1, QStringLiteral("SEGUNDA"));
    Mostrar();
    ASSERT_EQ(doc.MapearPaginasImpresion({EJ_ENTIDAD_COLABORADORA}), 1);
    QImage hoja(kAnchoPagina / 2, kAltoPagina / 2, QImage::Format_RGB32);
    hoja.fill(Qt::black);
    QPainter pintor(&hoja);
    CInfoImpresion info;
    EXPECT_TRUE(doc.Imprimir(&pintor, &info));
    pintor.end();
    EXPECT_EQ(doc.GetNumPaginaAct(), 0);
    EXPECT_EQ(Nombre(1)->text(), "SEGUNDA");
    EXPECT_FALSE(doc.Pagina(1)->isVisible());
    // The page picture, scaled to the sheet: paper and the name box's tint.
    EXPECT_EQ(hoja.pixelColor(5, 400), QColor(Qt::white));
    EXPECT_EQ(hoja.pixelColor(100, 70), kFondoCasilla);
    // The page registers nothing to print: its declared controls print, the
    // name's value in ink inside its box.
    int nTinta = 0;
    for (int y = 62; y < 70; ++y)
        for (int x = 22; x < 90; ++x)
            nTinta += qGray(hoja.pixel(x, y)) < 160;
    EXPECT_GT(nTinta, 20);
    info.m_nCurPage = 2;
    EXPECT_FALSE(doc.Imprimir(&pintor, &info));
}

// A further page of a type holds its boxes only: it gets its view, in the
// frame, when shown; printed unseen, through a view that goes with the print.
TEST_F(PaginasVentana, UnaPaginaMasDeSuTipoTomaSuVistaAlMostrarse)
{
    ASSERT_TRUE(doc.AnadirPagina(QStringLiteral("1"), 1));
    ASSERT_TRUE(doc.AnadirPagina(QStringLiteral("1"), 2));
    doc.SetCasilla(1, 2, QStringLiteral("TERCERA"));
    doc.SetCasilla(1, 3, QStringLiteral("CUARTA"));
    EXPECT_NE(doc.Pagina(0), nullptr);
    EXPECT_NE(doc.Pagina(1), nullptr);
    EXPECT_EQ(doc.Pagina(2), nullptr);
    EXPECT_EQ(doc.Pagina(3), nullptr);
    Mostrar();
    EXPECT_EQ(doc.Pagina(3), nullptr);

    // The ink inside the name box of the fourth page, printed.
    const auto tinta = [&] {
        QImage hoja(kAnchoPagina / 2, kAltoPagina / 2, QImage::Format_RGB32);
        hoja.fill(Qt::white);
        QPainter pintor(&hoja);
        CInfoImpresion info;
        info.m_nCurPage = 3;
        EXPECT_TRUE(doc.Imprimir(&pintor, &info));
        pintor.end();
        int nTinta = 0;
        for (int y = 62; y < 70; ++y)
            for (int x = 22; x < 90; ++x)
                nTinta += qGray(hoja.pixel(x, y)) < 160;
        return nTinta;
    };
    ASSERT_EQ(doc.MapearPaginasImpresion({EJ_ADMINISTRACION}), 3);
    const int nConValor = tinta();
    EXPECT_EQ(doc.Pagina(3), nullptr);
    EXPECT_EQ(doc.GetNumPaginaAct(), 0);
    doc.SetCasilla(1, 3, QString());
    EXPECT_GT(nConValor, tinta() + 5);
    doc.SetCasilla(1, 3, QStringLiteral("CUARTA"));

    ASSERT_TRUE(doc.IrPagina(3));
    ASSERT_NE(doc.Pagina(3), nullptr);
    EXPECT_EQ(doc.Pagina(3)->parentWidget(), marco);
    EXPECT_TRUE(doc.Pagina(3)->isVisible());
    EXPECT_EQ(Nombre(3)->text(), QStringLiteral("CUARTA"));
    Nombre(3)->FijarCadena(QStringLiteral("OTRA"));
    ASSERT_TRUE(doc.IrPagina(0));
    EXPECT_FALSE(doc.Pagina(3)->isVisible());
    EXPECT_EQ(doc.GetCasilla(1, 3), QStringLiteral("OTRA"));
    EXPECT_EQ(doc.Pagina(2), nullptr);
    EXPECT_EQ(doc.GetCasilla(1, 2), QStringLiteral("TERCERA"));
}

// Once left for a few other pages, a page's window goes: what was typed on
// it stays in its boxes, and shown again, for a box in error or printed, it
// gets a window of its own that shows them and answers F1 for its boxes.
TEST_F(PaginasVentana, LaVentanaDeUnaPaginaDejadaSeVaYVuelveConSusValores)
{
    for (int n = 1; n <= 7; ++n)
        ASSERT_TRUE(doc.AnadirPagina(QStringLiteral("1"), n));
    Mostrar();
    ASSERT_TRUE(doc.IrPagina(2));
    QPointer<CPaginaForma> tercera = doc.Pagina(2);
    Nombre(2)->setFocus();
    Teclear(Nombre(2), QStringLiteral("TERCERA"));
    for (int n = 3; n <= 7; ++n)
        ASSERT_TRUE(doc.IrPagina(n));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tercera.isNull());
    EXPECT_EQ(doc.Pagina(2), nullptr);
    EXPECT_EQ(doc.GetCasilla(1, 2), QStringLiteral("TERCERA"));
    // The window of the first page of the type stays.
    EXPECT_NE(doc.Pagina(0), nullptr);
    EXPECT_EQ(marco->findChildren<CPaginaForma*>().size(), 7);

    // Printed unseen, through a window made for the print.
    ASSERT_EQ(doc.MapearPaginasImpresion({EJ_ADMINISTRACION}), 8);
    QImage hoja(kAnchoPagina / 2, kAltoPagina / 2, QImage::Format_RGB32);
    hoja.fill(Qt::white);
    QPainter pintor(&hoja);
    CInfoImpresion info;
    info.m_nCurPage = 2; // the page of occurrence 1
    ASSERT_TRUE(doc.Imprimir(&pintor, &info));
    pintor.end();
    int nTinta = 0;
    for (int y = 62; y < 70; ++y)
        for (int x = 22; x < 90; ++x)
            nTinta += qGray(hoja.pixel(x, y)) < 160;
    EXPECT_GT(nTinta, 20);
    EXPECT_EQ(doc.Pagina(2), nullptr);

    // A box in error on it: its page is shown and the box takes the focus.
    ASSERT_TRUE(doc.IrPaginaCasilla(2, 1));
    ASSERT_NE(doc.Pagina(2), nullptr);
    EXPECT_TRUE(doc.Pagina(2)->isVisible());
    EXPECT_EQ(Nombre(2)->text(), QStringLiteral("TERCERA"));
    QApplication::processEvents();
    EXPECT_TRUE(Nombre(2)->hasFocus());

    QTemporaryDir programa;
    app.SetDirectorio(programa.path());
    CAbridorUrls abridor;
    CrearFicheroVacio(QDir(programa.path()).filePath("Ayuda/Mod650A1.chm"));
    CrearFicheroVacio(QDir(programa.path()).filePath("Ayuda/html/ModA65A1/ModA65A1P1.html"));
    PulsarTecla(Nombre(2), Qt::Key_F1);
    ASSERT_EQ(abridor.m_urls.size(), 1);
    EXPECT_EQ(abridor.m_urls[0].fragment(), "650A1_1");
}

namespace {

// The test form on 5 March 2024, keeping the texts NuevosDatos is given.
class CFormaMarzo : public CFormaVentanas
{
public:
    QDateTime Ahora() const override { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); }
    bool NuevosDatos(const QString& sDia, const QString& sMes, const QString& sAnio, const QString& sOtro) override
    {
        m_aFecha = {sDia, sMes, sAnio, sOtro};
        return CFormaVentanas::NuevosDatos(sDia, sMes, sAnio, sOtro);
    }
    QStringList m_aFecha;
};

} // namespace

// Starting over gives the form today's date as the date texts are written:
// day and month in two digits.
TEST_F(EntornoDoc, LimpiarPaginasEmpiezaDeNuevoConLaFechaDeHoy)
{
    CFormaMarzo forma;
    ASSERT_TRUE(forma.NuevosDatos("1", "1", "2024", ""));
    forma.SetCasilla(1, 0, QStringLiteral("ANA"));
    forma.LimpiarPaginas();
    EXPECT_EQ(forma.m_aFecha, QStringList({"05", "03", "2024", ""}));
    EXPECT_TRUE(forma.GetCasilla(1, 0).isEmpty());
    EXPECT_TRUE(QDate::fromString(forma.m_aFecha.mid(0, 3).join(u'/'), QStringLiteral("dd/MM/yyyy")).isValid());
}

// ---- The controls' mends -----------------------------------------------------------------------

TEST_F(CControlesTest, UnBlancoTecleadoSeConserva)
{
    auto* edit = new CEditTrans(&m_ventana);
    edit->show();
    edit->setFocus();
    const struct
    {
        int espacios;
        int medioHueco;
    } casos[] = {{0, -1}, {1, -1}, {2, -1}, {2, 1}, {2, 2}, {3, 0}};
    for (const auto& caso : casos) {
        edit->clear();
        edit->m_nEspacios = caso.espacios;
        edit->m_nMedioHueco = caso.medioHueco;
        Teclear(edit, QStringLiteral("DE LA"));
        EXPECT_EQ(edit->ObtenerCadena(), "DE LA") << caso.espacios << " " << caso.medioHueco;
        Teclear(edit, QStringLiteral("{BS}{BS}{BS}{BS}{BS}A BC"));
        EXPECT_EQ(edit->ObtenerCadena(), "A BC") << caso.espacios << " " << caso.medioHueco;
        const QString tecleado = edit->text();
        edit->FijarCadena(QStringLiteral("A BC"));
        EXPECT_EQ(edit->text(), tecleado) << "typed and set alike";
    }
    edit->m_nMedioHueco = -1;
    // A spacing blank the user deleted takes nothing else with it.
    edit->m_nEspacios = 1;
    edit->setText(QStringLiteral("AB C "));
    EXPECT_EQ(edit->ObtenerCadena(), "ABC");
}

TEST_F(CControlesTest, LosNumerosNoTocanElPortapapeles)
{
    auto* entero = new CEditNumber(&m_ventana);
    auto* decimal = new CEditDecNumber(&m_ventana);
    entero->show();
    decimal->show();
    for (CEditTrans* edit : {static_cast<CEditTrans*>(entero), static_cast<CEditTrans*>(decimal)}) {
        QGuiApplication::clipboard()->setText("123");
        Enfocar(edit);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "123");
        s_nPitidos = 0;
        PulsarTecla(edit, Qt::Key_Insert, Qt::ShiftModifier);
        Teclear(edit, QStringLiteral("{^V}"));
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_EQ(s_nPitidos, 2);
        EXPECT_FALSE(edit->acceptDrops());
        Salir();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "123");
    }
    // The plain edit still pastes.
    auto* texto = new CEditTrans(&m_ventana);
    texto->show();
    Enfocar(texto);
    Teclear(texto, QStringLiteral("{^V}"));
    EXPECT_EQ(texto->text(), "123");
}

namespace {

// A generated declaration whose two-part payload names its parts.
class CFormaCodigos : public CFormaPrueba
{
public:
    CFormaCodigos() { SetEstado(QStringLiteral("1")); }
    void Borrador() { SetEstado(QStringLiteral("0")); }
    QString GenerarCodigoPDF417(int nPagina) override { return QStringLiteral("PAGINA#%1#").arg(nPagina); }
    QString GenerarCodigoPDF417(int nPrimera, int nSegunda) override
    {
        return QStringLiteral("PARTES#%1#%2#").arg(nPrimera).arg(nSegunda);
    }
};

// A page with a PDF417 static and the edit that goes with it.
class CPaginaCodigos : public CTesalView
{
public:
    enum : int { IDC_PDF417 = 140, IDC_COMPANERO = 141 };

    explicit CPaginaCodigos(CTesalDoc* pDoc)
        : CTesalView(pDoc, {{IDC_PDF417, 0, stControlPagina::Static, {35, 880, 700, 180}, {}},
                            {IDC_COMPANERO, 7, stControlPagina::Edit, {35, 1065, 200, 24}, {}}})
    {
    }
    using CTesalView::CargarCodigoPuntos;
    const CCodigosBarras& Codigos() const { return m_codigos; }
};

} // namespace

TEST(CargarCodigoPuntos, CompaneroYCargaDeDosPartes)
{
    CAppGrabadora app;
    CBaseDatosPrueba bd;
    app.m_pDB = &bd.db();
    CFormaCodigos doc;
    CPaginaCodigos pagina(&doc);
    QWidget* pStatic = pagina.Control(CPaginaCodigos::IDC_PDF417);
    auto* pCompanero = pagina.Control<CEditTrans>(CPaginaCodigos::IDC_COMPANERO);
    pagina.show();

    // Generated: both shown, the page's payload in slot 1.
    EXPECT_TRUE(pagina.CargarCodigoPuntos(pStatic, pCompanero, 0));
    EXPECT_TRUE(pStatic->isVisible());
    EXPECT_TRUE(pCompanero->isVisible());
    EXPECT_NE(pagina.Codigos().GetCodigo2D(1), nullptr);

    // The two-part payload goes to the slot of the second part only.
    EXPECT_EQ(pagina.Codigos().GetCodigo2D(7), nullptr);
    EXPECT_TRUE(pagina.CargarCodigoPuntos(pStatic, 3, 7));
    EXPECT_NE(pagina.Codigos().GetCodigo2D(7), nullptr);

    // A draft hides the static and its edit.
    doc.Borrador();
    EXPECT_TRUE(pagina.CargarCodigoPuntos(pStatic, pCompanero, 0));
    EXPECT_FALSE(pStatic->isVisible());
    EXPECT_FALSE(pCompanero->isVisible());
    EXPECT_FALSE(pagina.CargarCodigoPuntos(nullptr, pCompanero, 0));
}

namespace {

// A page with a picture button and a date it keeps hidden.
class CPaginaBotonFecha : public CTesalView
{
public:
    explicit CPaginaBotonFecha(CTesalDoc* pDoc)
        : CTesalView(pDoc, {{201, 0, stControlPagina::BotonImagen, {20, 20, 22, 22}, {}},
                            {202, 9, stControlPagina::FechaOculta, {100, 20, 100, 20}, {}},
                            {203, 8, stControlPagina::Edit, {300, 20, 100, 20}, {}}})
    {
    }
    using CTesalView::m_aControlesImpresion;
};

} // namespace

TEST(PaginaDeclarada, BotonDeImagenYFechaOculta)
{
    CFormaVentanas doc;
    CPaginaBotonFecha pagina(&doc);
    pagina.show();
    EXPECT_NE(pagina.Control<CScrollBitmapButton>(201), nullptr);
    auto* pFecha = pagina.Control<CDateTimeFixFormatCtrl>(202);
    ASSERT_NE(pFecha, nullptr);
    EXPECT_FALSE(pFecha->isVisibleTo(&pagina));
    // Neither is a box of the printed form: no frame, and off the print list.
    QImage fondo(kAnchoPagina, kAltoPagina, QImage::Format_RGB32);
    QPainter pintor(&fondo);
    pagina.DibujarFondo(pintor);
    pintor.end();
    EXPECT_EQ(fondo.pixelColor(150, 30), QColor(Qt::white));
    EXPECT_EQ(fondo.pixelColor(31, 31), QColor(Qt::white));
    EXPECT_NE(fondo.pixelColor(350, 30), QColor(Qt::white));
    pagina.InicializarControlesImpresora();
    EXPECT_EQ(pagina.m_aControlesImpresion, QList<QWidget*>{pagina.Control(203)});
}

namespace {

// A page with a block of the form, a box, a tick box and a box it hides.
class CPaginaBloque : public CTesalView
{
public:
    explicit CPaginaBloque(CTesalDoc* pDoc)
        : CTesalView(pDoc, Controles())
    {
    }
    static QList<stControlPagina> Controles()
    {
        using T = stControlPagina;
        return {{0, 0, T::Bloque, {10, 60, 400, 100}, u"DATOS"_qs},
                {301, 5, T::Edit, {20, 90, 100, 20}, u"NIF"_qs},
                {302, 6, T::Casilla, {200, 92, 14, 14}, u"Exento"_qs},
                {303, 7, T::Edit, {300, 90, 80, 20}, {}, true, true}};
    }
    using CTesalView::m_aControlesImpresion;
};

bool HayTinta(const QImage& imagen, const QRect& zona)
{
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (imagen.pixelColor(x, y).lightness() < 128)
                return true;
    return false;
}

} // namespace

// The block's title sits above its frame line; a tick box's caption on its
// right; a hidden box is neither drawn, shown nor printed.
TEST(PaginaDeclarada, BloqueMarcaYCasillaOcultaEnElFormulario)
{
    CFormaVentanas doc;
    CPaginaBloque pagina(&doc);
    pagina.show();
    const QList<stControlPagina> controles = CPaginaBloque::Controles();
    QImage fondo(kAnchoPagina, kAltoPagina, QImage::Format_RGB32);
    QPainter pintor(&fondo);
    pagina.DibujarFondo(pintor);
    pintor.end();

    const QRect titulo = TextosCasilla(controles[0]).rotulo;
    EXPECT_LT(titulo.bottom(), 60);
    EXPECT_TRUE(HayTinta(fondo, titulo));
    EXPECT_LT(fondo.pixelColor(300, 60).lightness(), 128);
    EXPECT_FALSE(HayTinta(fondo, QRect(titulo.left(), 61, titulo.width(), 15)));

    const QRect rotuloMarca = TextosCasilla(controles[2]).rotulo;
    EXPECT_GT(rotuloMarca.left(), 214);
    EXPECT_TRUE(HayTinta(fondo, rotuloMarca));

    EXPECT_FALSE(pagina.Control(303)->isVisibleTo(&pagina));
    EXPECT_EQ(fondo.pixelColor(340, 100), QColor(Qt::white));
    EXPECT_FALSE(HayTinta(fondo, QRect(295, 75, 90, 40)));
    EXPECT_EQ(pagina.Control(0), nullptr);
    pagina.InicializarControlesImpresora();
    EXPECT_EQ(pagina.m_aControlesImpresion, (QList<QWidget*>{pagina.Control(301), pagina.Control(302)}));
}
