/*
 * Shows a print job as scrolling sheets and sends it to the printer on request. The dialog builds
 * the buttons and the page box and passes their actions to CHojasPreliminares, which turns the
 * scroll position into sheet numbers, has the caller's function draw a sheet when a paint first
 * needs it, and keeps that recording for later paints. Recordings are in printer pixels, so a
 * change of scale reuses them and alters only how they are played. The page box and the scroll bar
 * follow each other. The printer is held by reference and must outlive the dialog.
 */
#include "view/impresion/vistapreliminardlg.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <list>
#include <memory>
#include <utility>

namespace {

// Screen pixels around and between the sheets.
constexpr int kMargen = 12;
// The steps of the zoom buttons, and its bounds.
constexpr double kPasoEscala = 1.25;
constexpr double kEscalaMinima = 0.01;
constexpr double kEscalaMaxima = 1.0;

// A sheet recorded for the preview: what draws it sees the printer's page,
// as it does on the printer, so that the sheet shown is the sheet printed.
class CHojaGrabada : public QPicture
{
public:
    explicit CHojaGrabada(const QPaintDevice& impresora)
    {
        // The metrics are copied once, so painting on the recording does not ask the printer
        // again. An index without a case in Metrica gets 0.
        for (int m = 0; m < int(m_metricas.size()); ++m)
            m_metricas[m] = Metrica(impresora, PaintDeviceMetric(m));
    }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        return m >= 0 && m < int(m_metricas.size()) ? m_metricas[m] : QPicture::metric(m);
    }

private:
    static int Metrica(const QPaintDevice& d, PaintDeviceMetric m)
    {
        switch (m) {
        case PdmWidth:
            return d.width();
        case PdmHeight:
            return d.height();
        case PdmWidthMM:
            return d.widthMM();
        case PdmHeightMM:
            return d.heightMM();
        case PdmNumColors:
            return d.colorCount();
        case PdmDepth:
            return d.depth();
        case PdmDpiX:
            return d.logicalDpiX();
        case PdmDpiY:
            return d.logicalDpiY();
        case PdmPhysicalDpiX:
            return d.physicalDpiX();
        case PdmPhysicalDpiY:
            return d.physicalDpiY();
        case PdmDevicePixelRatio:
            return int(d.devicePixelRatio());
        case PdmDevicePixelRatioScaled:
            // Qt passes this ratio multiplied by a fixed factor, so that a fraction such as 1.5
            // survives the int that metric() returns.
            return int(d.devicePixelRatioF() * QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

    std::array<int, PdmDevicePixelRatioScaled + 1> m_metricas{};
};

} // namespace

// The sheets, one under another at the view's scale, each recorded when it
// is first shown; the last ones recorded are kept, the oldest dropped.
class CHojasPreliminares : public QAbstractScrollArea
{
public:
    // The range is read once. Pages 3 to 7 give m_nPrimera 3 and five sheets; a printer without a
    // range, from and to both 0, gives first page 1 and no sheets.
    CHojasPreliminares(QPrinter& impresora, CVistaPreliminarDlg::CDibujarHoja dibujar, QWidget* pPadre)
        : QAbstractScrollArea(pPadre)
        , m_impresora(impresora)
        , m_dibujar(std::move(dibujar))
        , m_nPrimera(std::max(impresora.fromPage(), 1))
        , m_nHojas(std::max(impresora.toPage() - m_nPrimera + 1, 0))
    {
        viewport()->setBackgroundRole(QPalette::Dark);
        viewport()->setAutoFillBackground(true);
        // A bar that came and went would change the width the sheets fit.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        verticalScrollBar()->setSingleStep(kMargen * 4);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            if (m_alCambiar)
                m_alCambiar(GetHojaActual());
        });
    }

    int GetNumHojas() const { return m_nHojas; }
    int GetGuardadas() const { return int(m_guardadas.size()); }
    double GetEscala() const { return m_dEscala; }
    void AlCambiarHoja(std::function<void(int)> alCambiar) { m_alCambiar = std::move(alCambiar); }

    // Fits a whole sheet's width, or the whole sheet, in the view.
    void Ajustar(bool bHojaEntera)
    {
        // The margins come off both sides before the division: a view 824 wide leaves 800, which
        // for a printer page of 4000 pixels gives 0.2.
        const QSize hueco = viewport()->size() - QSize(2 * kMargen, 2 * kMargen);
        double dEscala = double(hueco.width()) / m_impresora.width();
        if (bHojaEntera)
            dEscala = std::min(dEscala, double(hueco.height()) / m_impresora.height());
        // Only the fit to width is remembered and applied again on a resize; a whole-sheet fit is
        // worked out once.
        m_bAjusteAncho = !bHojaEntera;
        Escalar(dEscala);
    }

    void Escalar(double dEscala)
    {
        // Read before the scale changes, since the scroll position means a sheet only with the old
        // step. Medir must then set the new range before IrAHoja, because the bar cuts a value to
        // its range.
        const int nHoja = GetHojaActual();
        m_dEscala = std::clamp(dEscala, kEscalaMinima, kEscalaMaxima);
        Medir();
        IrAHoja(nHoja);
        viewport()->update();
    }
    void Ampliar(double dFactor)
    {
        // Cleared first: a new scale can show or hide the horizontal bar, and the resize that
        // follows would put the width fit back.
        m_bAjusteAncho = false;
        Escalar(m_dEscala * dFactor);
    }

    // Sheets counted from 1, the first of the job.
    int GetHojaActual() const
    {
        if (m_nHojas == 0)
            return 0;
        // The sheet that holds the top third of the view.
        const int y = verticalScrollBar()->value() + viewport()->height() / 3;
        // With a step of 412, a scroll of 700 and a view 600 high, y is 900 and the sheet is 1 + 2
        // = 3.
        return 1 + std::clamp(y / PasoHoja(), 0, m_nHojas - 1);
    }
    // The first sheet is at scroll 0, with its margin above it. Numbers outside the job go to the
    // nearest sheet, and the bar may stop earlier when the last sheets are too short to fill the
    // view.
    void IrAHoja(int nHoja) { verticalScrollBar()->setValue((std::clamp(nHoja, 1, std::max(m_nHojas, 1)) - 1) * PasoHoja()); }

protected:
    void resizeEvent(QResizeEvent* evento) override
    {
        QAbstractScrollArea::resizeEvent(evento);
        if (m_bAjusteAncho)
            Ajustar(false);
        else
            Medir();
    }

    void paintEvent(QPaintEvent* evento) override
    {
        if (m_nHojas == 0)
            return;
        QPainter pintor(viewport());
        const QSize hoja = TamanoHoja();
        const int x = std::max(kMargen, (viewport()->width() - hoja.width()) / 2) - horizontalScrollBar()->value();
        const int yVista = verticalScrollBar()->value();
        // Only the sheets the area to paint crosses are drawn: one just out
        // of sight would be recorded for nothing.
        const int yArriba = yVista + evento->rect().top() - kMargen;
        const int yAbajo = yVista + evento->rect().bottom() - kMargen;
        // The first sheet whose bottom lies below the top of the area. With sheets 400 high and a
        // step of 412, yArriba 405 falls in the gap after sheet 0, so (405 - 400) / 412 + 1 starts
        // at sheet 1.
        const int nDesde = yArriba < hoja.height() ? 0 : (yArriba - hoja.height()) / PasoHoja() + 1;
        const int nHasta = std::min(m_nHojas - 1, yAbajo / PasoHoja());
        for (int n = nDesde; n <= nHasta; ++n) {
            const QRect caja(QPoint(x, kMargen + n * PasoHoja() - yVista), hoja);
            pintor.fillRect(caja.translated(3, 3), palette().shadow());
            pintor.fillRect(caja, Qt::white);
            pintor.save();
            // The clip is set before the translation, so it is in view coordinates; it keeps
            // drawing outside the page off the gap and the next sheet.
            pintor.setClipRect(caja);
            pintor.translate(caja.topLeft());
            pintor.scale(double(hoja.width()) / m_impresora.width(), double(hoja.height()) / m_impresora.height());
            pintor.drawPicture(0, 0, Hoja(n));
            pintor.restore();
        }
    }

private:
    QSize TamanoHoja() const
    {
        return QSize(std::max(1, int(m_impresora.width() * m_dEscala)),
                     std::max(1, int(m_impresora.height() * m_dEscala)));
    }
    // At least 13, one pixel of sheet and the margin, so the divisions by it are never by zero.
    int PasoHoja() const { return TamanoHoja().height() + kMargen; }

    void Medir()
    {
        const QSize hoja = TamanoHoja();
        verticalScrollBar()->setPageStep(viewport()->height());
        // Each sheet counts with the gap after it, plus the margin above the first: five sheets at
        // a step of 412 in a view 600 high scroll to 5 * 412 + 12 - 600 = 1472.
        verticalScrollBar()->setRange(0, std::max(0, m_nHojas * PasoHoja() + kMargen - viewport()->height()));
        horizontalScrollBar()->setPageStep(viewport()->width());
        horizontalScrollBar()->setRange(0, std::max(0, hoja.width() + 2 * kMargen - viewport()->width()));
    }

    // The recording of the job's sheet `n` (from 0); the one looked at
    // last goes first.
    const QPicture& Hoja(int n)
    {
        // From here on the sheet goes by its page number on the printer, which is what m_dibujar
        // receives: with a range starting at 3, n = 0 asks for page 3.
        const int nHoja = m_nPrimera + n;
        const auto guardada = std::find_if(m_guardadas.begin(), m_guardadas.end(),
                                           [nHoja](const auto& hoja) { return hoja.first == nHoja; });
        if (guardada != m_guardadas.end()) {
            m_guardadas.splice(m_guardadas.begin(), m_guardadas, guardada);
            return *m_guardadas.front().second;
        }
        auto grabada = std::make_unique<CHojaGrabada>(m_impresora);
        {
            // The inner block ends the painter before the recording is stored and played.
            QPainter pintor(grabada.get());
            m_dibujar(pintor, nHoja);
        }
        m_guardadas.emplace_front(nHoja, std::move(grabada));
        // The new sheet is at the front, so the one dropped is the one longest unused and never
        // the one returned.
        if (m_guardadas.size() > size_t(CVistaPreliminarDlg::kHojasGuardadas))
            m_guardadas.pop_back();
        return *m_guardadas.front().second;
    }

    QPrinter& m_impresora;
    CVistaPreliminarDlg::CDibujarHoja m_dibujar;
    int m_nPrimera;
    int m_nHojas;
    double m_dEscala = 0.1;
    bool m_bAjusteAncho = true;
    std::list<std::pair<int, std::unique_ptr<CHojaGrabada>>> m_guardadas;
    std::function<void(int)> m_alCambiar;
};

CVistaPreliminarDlg::CVistaPreliminarDlg(QPrinter& impresora, CDibujarHoja dibujar, CImprimir imprimir,
                                         QWidget* pPadre)
    : QDialog(pPadre)
    , m_impresora(impresora)
    , m_imprimir(std::move(imprimir))
    , m_pHojas(new CHojasPreliminares(impresora, std::move(dibujar), this))
{
    setWindowTitle(QStringLiteral("Vista preliminar"));
    auto* pBarra = new QHBoxLayout;
    pBarra->addWidget(Boton(QStringLiteral("Primera página"), [this] { IrAHoja(1); }));
    pBarra->addWidget(Boton(QStringLiteral("Página anterior"), [this] { IrAHoja(GetHojaActual() - 1); }));
    m_hoja.setRange(1, std::max(GetNumHojas(), 1));
    m_hoja.setAccelerated(true);
    pBarra->addWidget(&m_hoja);
    m_total.setText(QStringLiteral("de %1").arg(GetNumHojas()));
    pBarra->addWidget(&m_total);
    pBarra->addWidget(Boton(QStringLiteral("Página siguiente"), [this] { IrAHoja(GetHojaActual() + 1); }));
    pBarra->addWidget(Boton(QStringLiteral("Última página"), [this] { IrAHoja(GetNumHojas()); }));
    pBarra->addSpacing(16);
    pBarra->addWidget(Boton(QStringLiteral("Reducir"), [this] { m_pHojas->Ampliar(1 / kPasoEscala); }));
    pBarra->addWidget(Boton(QStringLiteral("Ampliar"), [this] { m_pHojas->Ampliar(kPasoEscala); }));
    pBarra->addWidget(Boton(QStringLiteral("Ajustar al ancho"), [this] { m_pHojas->Ajustar(false); }));
    pBarra->addWidget(Boton(QStringLiteral("Página completa"), [this] { m_pHojas->Ajustar(true); }));
    pBarra->addStretch();
    pBarra->addWidget(Boton(QStringLiteral("Imprimir..."), [this] { Imprimir(); }));
    pBarra->addWidget(Boton(QStringLiteral("Cerrar"), [this] { reject(); }));

    auto* pDisposicion = new QVBoxLayout(this);
    pDisposicion->addLayout(pBarra);
    pDisposicion->addWidget(m_pHojas, 1);

    m_pHojas->setFocus();
    connect(&m_hoja, &QSpinBox::valueChanged, this, [this](int nHoja) {
        if (nHoja != GetHojaActual())
            IrAHoja(nHoja);
    });
    m_pHojas->AlCambiarHoja([this](int nHoja) {
        // The blocker keeps a scroll from coming back as a request to move.
        const QSignalBlocker bloqueo(m_hoja);
        m_hoja.setValue(nHoja);
    });
    resize(800, 900);
}

CVistaPreliminarDlg::~CVistaPreliminarDlg() = default;

QToolButton* CVistaPreliminarDlg::Boton(const QString& sTexto, const std::function<void()>& accion)
{
    auto* pBoton = new QToolButton(this);
    pBoton->setText(sTexto);
    pBoton->setAutoRaise(true);
    connect(pBoton, &QToolButton::clicked, this, accion);
    return pBoton;
}

int CVistaPreliminarDlg::GetNumHojas() const
{
    return m_pHojas->GetNumHojas();
}

int CVistaPreliminarDlg::GetHojaActual() const
{
    return m_pHojas->GetHojaActual();
}

void CVistaPreliminarDlg::IrAHoja(int nHoja)
{
    m_pHojas->IrAHoja(nHoja);
}

double CVistaPreliminarDlg::GetEscala() const
{
    return m_pHojas->GetEscala();
}

void CVistaPreliminarDlg::SetEscala(double dEscala)
{
    m_pHojas->Escalar(dEscala);
}

int CVistaPreliminarDlg::GetHojasGuardadas() const
{
    return m_pHojas->GetGuardadas();
}

void CVistaPreliminarDlg::Imprimir()
{
    // The print dialog may narrow the range to some sheets; the preview
    // keeps showing the job's.
    const int nDesde = m_impresora.fromPage();
    const int nHasta = m_impresora.toPage();
    QPrintDialog dialogo(&m_impresora, this);
    dialogo.setMinMax(nDesde, nHasta);
    if (dialogo.exec() == QDialog::Accepted) {
        // Any choice but a page range prints the whole job, so the from and to pages are set again
        // to the job's before m_imprimir runs.
        if (m_impresora.printRange() != QPrinter::PageRange)
            m_impresora.setFromTo(nDesde, nHasta);
        m_imprimir(m_impresora);
        accept();
    }
    // Put back after printing and after a cancel alike: the next print dialog takes its limits
    // from these pages.
    m_impresora.setPrintRange(QPrinter::PageRange);
    m_impresora.setFromTo(nDesde, nHasta);
}
