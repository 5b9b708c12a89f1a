// A declaration of the test form from start to paper: filled in its page
// windows, saved, generated against a loopback code service and printed to a
// PDF file, whose sheets are rasterised and read back as the administration
// reads them.
#include "marcopaginas.h"
#include "formaprueba.h"
#include "lecturacodigos.h"
#include "servidorhttp.h"

#include "foundation/constantes.h"
#include "services/ajustesinternet.h"
#include "view/controles/botonscroll.h"
#include "view/controles/edittrans.h"
#include "view/controles/statictrans.h"
#include "view/impresion/avisogenerardlg.h"
#include "view/impresion/avisoimpresiondlg.h"
#include "view/impresion/impresiondlg.h"
#include "view/impresion/vistapreliminardlg.h"
#include "view/pagina/tesalview.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace {

const QString kMetodo = QStringLiteral("obtenerCodigo");
const QString kCodigoOficial = QStringLiteral("6501234567890");

enum : int {
    IDC_TITULO = 101,
    IDC_NOMBRE = 110,   // box 1
    IDC_IMPORTE = 111,  // box 2, right-aligned
    IDC_EXENTO = 113,   // box 4
    IDC_PDF417 = 140,
    IDC_BARRAS = 141,
    IDC_INTERNO = 142,  // box 7, shown but not printed
    IDC_LOPD = 130,
};

// Where the page declares the boxes whose values are checked on the sheet.
const QRect kRectNombre(40, 120, 300, 24);
const QRect kRectImporte(400, 120, 200, 24);
const QRect kRectExento(40, 260, 20, 20);
const QRect kRectPdf417(35, 880, 700, 180);

// A page with the page's two marks. It prints what it declares, but for
// one box it leaves out, and registers only which statics carry the marks.
class CPaginaImpresion : public CTesalView
{
public:
    explicit CPaginaImpresion(CTesalDoc* pDoc)
        : CTesalView(pDoc, {
                               {IDC_TITULO, 0, stControlPagina::Static, {20, 10, 400, 24}, u"AUTOLIQUIDACIÓN"_qs},
                               {IDC_NOMBRE, 1, stControlPagina::Edit, kRectNombre, u"Nombre"_qs},
                               {IDC_IMPORTE, 2, stControlPagina::Edit, kRectImporte, u"Importe"_qs},
                               {IDC_EXENTO, 4, stControlPagina::Casilla, kRectExento, u"Exento"_qs},
                               {IDC_INTERNO, 7, stControlPagina::Edit, {400, 260, 200, 24}, u"Uso interno"_qs, false},
                               {IDC_BARRAS, 0, stControlPagina::Static, {450, 40, 260, 56}, {}},
                               {IDC_PDF417, 0, stControlPagina::Static, kRectPdf417, {}},
                               {IDC_LOPD, 0, stControlPagina::StaticBold, {20, 1070, 730, 30}, {}},
                           })
    {
        m_nIdTextoLOPD = IDC_LOPD;
        Control<CEditTrans>(IDC_IMPORTE)->setAlignment(Qt::AlignRight);
    }

    CEditTrans* Edit(int nId) const { return Control<CEditTrans>(nId); }

    bool CargarDatos() override
    {
        CTesalView::CargarDatos();
        Cargar_Titulos_LOPD(Control<CStaticTransBold>(IDC_LOPD));
        Edit(IDC_NOMBRE)->setText(m_pDocumento->GetCasilla(1, -1));
        Edit(IDC_IMPORTE)->setText(m_pDocumento->GetCasilla(2, -1));
        Control<CScrollButton>(IDC_EXENTO)->setChecked(m_pDocumento->GetCasilla(4, -1) == u"S"_qs);
        Edit(IDC_INTERNO)->setText(u"SOLO EN PANTALLA"_qs);
        CargarCodigoPuntos(Control(IDC_PDF417));
        CargarCodigoBarras(Control(IDC_BARRAS));
        return true;
    }
    bool SalvarDatos() override
    {
        if (!CTesalView::SalvarDatos())
            return false;
        m_pDocumento->SetCasilla(1, Edit(IDC_NOMBRE)->text());
        m_pDocumento->SetCasilla(2, Edit(IDC_IMPORTE)->text());
        m_pDocumento->SetCasilla(4, Control<CScrollButton>(IDC_EXENTO)->isChecked() ? u"S"_qs : u"N"_qs);
        return true;
    }
    bool InicializarControlesImpresora() override
    {
        CTesalView::InicializarControlesImpresora();
        CargarControlImpresoraCodPuntos(Control(IDC_PDF417));
        CargarControlImpresoraCodBarras(Control(IDC_BARRAS));
        return true;
    }
};

// The test form on these pages: page "1" prints as copies 0, 1, 2 and the
// draft, page "2" as the bank's copy. A page's payload is the declaration
// header and its boxes 1 and 2.
class CFormaImpresion : public CFormaPrueba
{
public:
    using CFormaPrueba::CFormaPrueba;

    IVistaPagina* CrearVistaTipo(const QString&) override { return new CPaginaImpresion(this); }
    bool AsociarTiposEjemplares(stPagina* pPagina) override
    {
        const QList<Ejemplar> ejemplares = pPagina->sTipoPag == u"1"_qs
                                               ? QList<Ejemplar>{EJ_ADMINISTRACION, EJ_CARTA_PAGO, EJ_INTERESADO,
                                                                 EJ_BORRADOR}
                                               : QList<Ejemplar>{EJ_ENTIDAD_COLABORADORA};
        for (const Ejemplar ejemplar : ejemplares)
            pPagina->TipoEjemplar(ejemplar);
        return true;
    }
    QString GenerarCodigoPDF417(int nPagina) override
    {
        return CTesalDoc::GenerarCodigoPDF417() + GetCasilla(1, nPagina) + u'#' + GetCasilla(2, nPagina) + u'#';
    }
    CPaginaImpresion* Pagina(int nPagina) const { return static_cast<CPaginaImpresion*>(GetPagina(nPagina).pVista); }
};

// Closes each notice and accepts the print options as they come up, each
// dialog exactly once, and keeps the names of the dialogs in the order they
// showed.
class CContestadorDialogos
{
public:
    CContestadorDialogos()
    {
        QObject::connect(&m_reloj, &QTimer::timeout, &m_reloj, [this] {
            auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialogo || !dialogo->isVisible() || Contestado(dialogo))
                return;
            m_aContestados << dialogo;
            m_aVistos << QString::fromLatin1(dialogo->metaObject()->className());
            // Accepted from the event loop: accepting may open the next one,
            // and the one accepted shows again while that one closes.
            QMetaObject::invokeMethod(dialogo, &QDialog::accept, Qt::QueuedConnection);
        });
        m_reloj.start(5);
    }
    QStringList m_aVistos;

private:
    // By identity: a dialog destroyed leaves a null pointer, so a new one at
    // the same address counts as new.
    bool Contestado(const QDialog* dialogo) const
    {
        return std::any_of(m_aContestados.cbegin(), m_aContestados.cend(),
                           [dialogo](const QPointer<QDialog>& p) { return p == dialogo; });
    }

    QTimer m_reloj;
    QList<QPointer<QDialog>> m_aContestados;
};

QString SalidaPdftotext(const QString& pdf, const QString& opcion)
{
    QProcess proceso;
    proceso.start(QStringLiteral(PDFTOTEXT), {opcion, pdf, QStringLiteral("-")});
    proceso.waitForFinished(60000);
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

QString TextoPdf(const QString& pdf)
{
    return SalidaPdftotext(pdf, QStringLiteral("-layout"));
}

// The words of the PDF's first sheet with their boxes, in page units (the
// sheet is the 770 x 1125 page grid).
QMultiMap<QString, QRectF> PalabrasPrimeraHoja(const QString& pdf)
{
    const QString html = SalidaPdftotext(pdf, QStringLiteral("-bbox"));
    const QRegularExpression hoja(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    const QRegularExpressionMatch medidas = hoja.match(html);
    QMultiMap<QString, QRectF> palabras;
    if (!medidas.hasMatch())
        return palabras;
    const double sx = kAnchoPagina / medidas.captured(1).toDouble();
    const double sy = kAltoPagina / medidas.captured(2).toDouble();
    const QString primera = html.mid(medidas.capturedEnd(), html.indexOf(u"</page>"_qs) - medidas.capturedEnd());
    const QRegularExpression palabra(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = palabra.globalMatch(primera); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        palabras.insert(m.captured(5), QRectF(QPointF(m.captured(1).toDouble() * sx, m.captured(2).toDouble() * sy),
                                              QPointF(m.captured(3).toDouble() * sx, m.captured(4).toDouble() * sy)));
    }
    return palabras;
}

// The word lies inside the box's frame line, touching neither it nor the
// space outside.
testing::AssertionResult DentroDelMarco(const QMultiMap<QString, QRectF>& palabras, const QString& texto,
                                        const QRect& casilla)
{
    if (!palabras.contains(texto))
        return testing::AssertionFailure() << texto.toStdString() << " not on the sheet";
    const QRectF interior = QRectF(casilla).adjusted(1, 1, -1, -1);
    const QRectF caja = palabras.value(texto);
    if (!interior.contains(caja))
        return testing::AssertionFailure() << texto.toStdString() << " at (" << caja.left() << ", " << caja.top()
                                           << ")-(" << caja.right() << ", " << caja.bottom() << ") crosses the frame";
    return testing::AssertionSuccess();
}

// A new declaration of the form shown in a form window, boxes filled through
// its controls, and a loopback code service that answers the official code.
struct ImpresionPagina : EntornoDoc
{
    ImpresionPagina()
    {
        CAjustesInternet::EstablecerPrueba(&m_internet);
        for (const auto& [clave, valor] : std::initializer_list<std::pair<QString, QString>>{
                 {CONST_Z_CLAVE_ENTORNO, u"PRU"_qs},
                 {u"PRUWSUrl"_qs, m_servidor.Url(u"/autoliq"_qs)},
                 {u"PRUWSCenUrl"_qs, m_servidor.Url(u"/censo"_qs)},
                 {CONST_WSMETODO, kMetodo},
                 {CONST_WSURLXML, u"http://ws.vardel.example/autoliq"_qs},
                 {CONST_WSTIMEOUT, u"5"_qs}})
            db().Execute(u"INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"_qs, {clave, valor});
        app.m_strVersionPrograma = u"2.1.0"_qs;
        m_servidor.ResponderSiempre(RespuestaRpc(kMetodo, kCodigoOficial));

        area.resize(1024, 700);
        marco = MarcoPaginas(area);
        area.show();
        EXPECT_TRUE(doc.NuevosDatos("1", "1", "2024", ""));
        doc.SetTextoLOPD(u"Sus datos se tratan conforme a la ley."_qs);
        doc.SetImprimirEjemplares(true);
        doc.InicializarPaginas(marco);
        Vista()->Edit(IDC_NOMBRE)->setText(u"MUÑOZ IBÁÑEZ, JOSÉ"_qs);
        Vista()->Edit(IDC_IMPORTE)->setText(u"1.234,56"_qs);
        Vista()->Control<CScrollButton>(IDC_EXENTO)->setChecked(true);
        EXPECT_TRUE(doc.SalvarDatos());
    }
    ~ImpresionPagina() override
    {
        doc.FinalizarPaginas();
        CAjustesInternet::EstablecerPrueba(nullptr);
    }
    CPaginaImpresion* Vista() const { return static_cast<CPaginaImpresion*>(doc.GetVistaActual()); }
    bool Generar()
    {
        QList<CTesalDoc::stError> aErrores;
        QString sCodigo;
        QStringList aTextos;
        const bool bGenerada = doc.GenerarAutoliquidacion(aErrores, sCodigo, aTextos);
        EXPECT_TRUE(aErrores.isEmpty());
        return bGenerada;
    }
    QString Pdf() const { return carpeta.filePath(u"declaracion.pdf"_qs); }

    CServidorHttp m_servidor;
    CAjustesInternet m_internet;
    QTemporaryDir carpeta;
    QMdiArea area;
    QWidget* marco;
    CFormaImpresion doc;
};

TEST_F(ImpresionPagina, GeneradaSeImprimeEnPdfConSusCodigosLegibles)
{
    ASSERT_TRUE(Generar());
    ASSERT_EQ(doc.GetCodDeclar(), kCodigoOficial);

    CContestadorDialogos dialogos;
    ASSERT_TRUE(Vista()->OnFilePrintPdf(Pdf()));
    // A generated declaration: options, then the altered-copies notice.
    EXPECT_EQ(dialogos.m_aVistos, QStringList({u"CImpresionDlg"_qs, u"CAvisoImpresionDlg"_qs}));
    EXPECT_TRUE(doc.GetFicheroSiNo());

    QString error;
    const QList<QImage> hojas = RasterizarPdf(Pdf(), 300, &error);
    // Copies 0, 1 and 2 of page 0, the bank's copy of page 1.
    ASSERT_EQ(hojas.size(), 4) << error.toStdString();
    for (int i = 0; i < hojas.size(); ++i) {
        const int nPagina = i < 3 ? 0 : 1;
        const Lectura pdf417 = Leer(hojas[i], ZXing::BarcodeFormat::PDF417);
        ASSERT_TRUE(pdf417.valida) << "sheet " << i;
        EXPECT_EQ(pdf417.bytes, doc.GenerarCodigoPDF417(nPagina).toLatin1()) << "sheet " << i;
        const Lectura lineal = Leer(hojas[i], ZXing::BarcodeFormat::Code128);
        ASSERT_TRUE(lineal.valida) << "sheet " << i;
        EXPECT_EQ(lineal.texto, doc.GenerarCodBarras(kCodigoOficial)) << "sheet " << i;
        EXPECT_TRUE(lineal.texto.endsWith(kCodigoOficial));
    }
    EXPECT_TRUE(doc.GenerarCodigoPDF417(0).contains(u"MUÑOZ IBÁÑEZ, JOSÉ#1.234,56#"_qs));

    // The values and captions, sheet by sheet; no draft stamp.
    const QStringList texto = TextoPdf(Pdf()).split(u'\f');
    ASSERT_GE(texto.size(), 4);
    const QStringList rotulos = {u"EJEMPLAR PARA LA COMUNIDAD DE VARDEL"_qs, u"CARTA DE PAGO"_qs,
                                 u"EJEMPLAR PARA EL INTERESADO"_qs, u"EJEMPLAR PARA LA ENTIDAD COLABORADORA"_qs};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(texto[i].contains(rotulos[i])) << texto[i].toStdString();
        EXPECT_TRUE(texto[i].contains(u"AUTOLIQUIDACIÓN"_qs));
        EXPECT_TRUE(texto[i].contains(u"Sus datos se tratan conforme a la ley."_qs));
        EXPECT_FALSE(texto[i].contains(u"B O R R A D O R"_qs));
    }
    EXPECT_TRUE(texto[0].contains(u"MUÑOZ IBÁÑEZ, JOSÉ"_qs));
    EXPECT_TRUE(texto[0].contains(u"1.234,56"_qs));
    EXPECT_TRUE(texto[0].contains(u'X'));
    EXPECT_FALSE(texto[0].contains(u"EJEMPLAR PARA EL INTERESADO"_qs));
    EXPECT_FALSE(texto[0].contains(u"SOLO EN PANTALLA"_qs)) << "declared not to print";

    // Each value inside its box, clear of the frame; the amount ends near
    // the right side, the cross sits in the middle of its box.
    const QMultiMap<QString, QRectF> palabras = PalabrasPrimeraHoja(Pdf());
    for (const QString& palabra : {u"MUÑOZ"_qs, u"JOSÉ"_qs})
        EXPECT_TRUE(DentroDelMarco(palabras, palabra, kRectNombre));
    EXPECT_TRUE(DentroDelMarco(palabras, u"1.234,56"_qs, kRectImporte));
    EXPECT_GT(palabras.value(u"1.234,56"_qs).right(), kRectImporte.right() - 8);
    EXPECT_TRUE(DentroDelMarco(palabras, u"X"_qs, kRectExento));
    const QPointF centro = palabras.value(u"X"_qs).center() - QRectF(kRectExento).center();
    EXPECT_LT(qAbs(centro.x()), 1.5);
    EXPECT_LT(qAbs(centro.y()), 2.5);
}

TEST_F(ImpresionPagina, BorradorSinGenerarLlevaElSelloYNingunCodigo)
{
    CContestadorDialogos dialogos;
    ASSERT_TRUE(Vista()->OnFilePrintPdf(Pdf()));
    // Not generated yet: the generate-first notice, then the options in
    // draft mode, which ask for the draft alone and no altered-copies notice.
    EXPECT_EQ(dialogos.m_aVistos, QStringList({u"CAvisoGenerarDlg"_qs, u"CImpresionDlg"_qs}));
    EXPECT_TRUE(doc.EsImpresionBorrador());

    const QList<QImage> hojas = RasterizarPdf(Pdf(), 150);
    ASSERT_EQ(hojas.size(), 1);
    EXPECT_FALSE(Leer(hojas[0], ZXing::BarcodeFormat::PDF417).valida);
    EXPECT_FALSE(Leer(hojas[0], ZXing::BarcodeFormat::Code128).valida);
    const QString texto = TextoPdf(Pdf());
    EXPECT_TRUE(texto.contains(u"MUÑOZ IBÁÑEZ, JOSÉ"_qs));
    EXPECT_FALSE(texto.contains(u"EJEMPLAR"_qs));
    // The stamp rises along the left edge: one letter a line.
    EXPECT_TRUE(QString(texto).remove(QRegularExpression(QStringLiteral("\\s"))).contains(u"BORRADOR"_qs));
}

// The preview shows the sheets the print makes, each drawn as it comes into
// view and as the printer gets it (its symbol reads back from the screen),
// and keeps only the last few drawn however many are looked at.
TEST_F(ImpresionPagina, LaVistaPreliminarMuestraLasHojasQueSeImprimen)
{
    // Eleven more bank pages, each with its bank copy.
    for (int n = 2; n <= 12; ++n) {
        ASSERT_TRUE(doc.AnadirPagina(u"2"_qs));
        doc.SetCasilla(1, n, u"BANCO %1"_qs.arg(n));
    }
    ASSERT_TRUE(Generar());
    int nHojas = 0;
    int nGuardadasMax = 0;
    QList<QByteArray> simbolos;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, &reloj, [&] {
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialogo || !dialogo->isVisible())
            return;
        auto* vista = qobject_cast<CVistaPreliminarDlg*>(dialogo);
        if (!vista) {
            // The print options, then the altered-copies notice.
            QMetaObject::invokeMethod(dialogo, &QDialog::accept, Qt::QueuedConnection);
            return;
        }
        reloj.stop();
        nHojas = vista->GetNumHojas();
        vista->resize(1300, 1000);
        vista->SetEscala(0.15);
        auto* hojas = vista->findChild<QAbstractScrollArea*>();
        for (int nHoja = 1; nHoja <= nHojas; ++nHoja) {
            vista->IrAHoja(nHoja);
            EXPECT_EQ(vista->GetHojaActual(), nHoja);
            // The lower part of the sheet, where its symbol is.
            hojas->verticalScrollBar()->setValue(hojas->verticalScrollBar()->value() + 1100);
            simbolos << Leer(hojas->viewport()->grab().toImage(), ZXing::BarcodeFormat::PDF417).bytes;
            nGuardadasMax = std::max(nGuardadasMax, vista->GetHojasGuardadas());
        }
        vista->reject();
    });
    reloj.start(5);
    ASSERT_TRUE(Vista()->OnFilePrintPreview());
    // Copies 0, 1 and 2 of page 0, then a bank copy of each other page.
    ASSERT_EQ(nHojas, 15);
    ASSERT_EQ(simbolos.size(), nHojas);
    for (int i = 0; i < nHojas; ++i)
        EXPECT_EQ(simbolos[i], doc.GenerarCodigoPDF417(i < 3 ? 0 : i - 2).toLatin1()) << "sheet " << i + 1;
    EXPECT_GT(nGuardadasMax, 0);
    EXPECT_LE(nGuardadasMax, CVistaPreliminarDlg::kHojasGuardadas);
}

TEST_F(ImpresionPagina, CancelarLasOpcionesNoImprimeNada)
{
    ASSERT_TRUE(Generar());
    QTimer::singleShot(0, [] {
        if (auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialogo->reject();
    });
    EXPECT_FALSE(Vista()->OnFilePrintPdf(Pdf()));
    EXPECT_FALSE(QFile::exists(Pdf()));
}

TEST(RotuloEjemplar, CadaEjemplarSuRotulo)
{
    EXPECT_EQ(CTesalView::RotuloEjemplar(EJ_430_ADMINISTRACION), CTesalView::RotuloEjemplar(EJ_ADMINISTRACION));
    EXPECT_EQ(CTesalView::RotuloEjemplar(EJ_INTERESADO_OTRAS),
              u"EJEMPLAR PARA EL INTERESADO (OTRAS ADMINISTRACIONES U OFICINAS PÚBLICAS)"_qs);
    for (Ejemplar sinRotulo : {EJ_ANEXO_039_043, EJ_BORRADOR, Ejemplar(15)})
        EXPECT_TRUE(CTesalView::RotuloEjemplar(sinRotulo).isEmpty());
}

} // namespace
