// The printing side of the page view: a print job of the document's pages,
// one sheet per page and copy, and the page's two barcodes.
#include "view/pagina/tesalview.h"

#include "document/tesaldoc.h"
#include "foundation/tesalapp.h"
#include "view/fuentes.h"
#include "view/controles/edittrans.h"
#include "view/controles/fecha.h"
#include "view/impresion/avisogenerardlg.h"
#include "view/impresion/impresiondlg.h"
#include "view/impresion/vistapreliminardlg.h"
#include "view/listas/editgrid.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>

namespace {

// Sheet positions of the stamp and the caption, in page units.
constexpr double kYBorrador = 1000;
// The caption is drawn right-aligned, so this x is where its text ends, not where it begins.
constexpr double kXRotulo = 700;
// The caption's top: on a page 1125 units high, 18 units remain below it for a font 14 units high.
constexpr double kYRotulo = 1107;
const QColor kColorBorrador(127, 127, 127);
const QColor kColorLOPD(53, 57, 146);
const QString kTextoBorrador = QStringLiteral("B O R R A D O R");
// A value stays clear of its box's frame line by this much, in page units:
// the line's width and a small margin.
constexpr double kGrosorMarco = 1;
constexpr double kMargenValor = 2;
// A grid cell's text starts this far inside the cell, in twips.
constexpr int kSangriaCelda = 75;
constexpr int kTwipsPorPixel = 15;

// Cuts the fraction off. Font sizes go through here, so a letter never comes out larger than its
// scaled measure: 28.8 gives 28.
int Truncar(double v)
{
    return int(v);
}

// Adds a half and cuts, which rounds the non-negative positions and lengths of a sheet to the
// nearest unit: 12.5 gives 13 and 12.4 gives 12.
int Redondear(double v)
{
    return int(v + 0.5);
}

// TextOut with the reference point at the top of the text.
void TextOut(QPainter& p, int x, int y, const QString& texto, Qt::Alignment alineacion = Qt::AlignLeft)
{
    // The metrics are taken for the device being painted, because a printer's resolution gives
    // other widths than the screen's.
    const QFontMetricsF metricas(p.font(), p.device());
    double xi = x;
    // With right alignment x is the right end of the text, so the text's own width is taken off to
    // find its start.
    if (alineacion & Qt::AlignRight)
        xi -= metricas.horizontalAdvance(texto);
    // drawText places the baseline at the point it receives; adding the ascent is what turns y
    // into the top of the text.
    p.drawText(QPointF(xi, y + metricas.ascent()), texto);
}

// Tells text from figures in a grid cell that has no column type. "1.234,56" has no letter, and
// neither has an empty text; accented letters alone do not count.
bool TieneLetra(const QString& texto)
{
    static const QRegularExpression letra(QStringLiteral("[A-Za-z]"));
    return texto.contains(letra);
}

// A grid length in screen pixels, in twips.
int Twips(int pixeles)
{
    return pixeles * kTwipsPorPixel;
}

// The system's print dialog over sheets 1 to `nHojas`: the printer, the
// number of copies and the sheets. False when the user cancels; else the
// sheets chosen, when a range was chosen, in `nDesde` and `nHasta`.
bool ElegirImpresora(QPrinter& impresora, int nHojas, int& nDesde, int& nHasta, QWidget* pPadre)
{
    QPrintDialog dialogo(&impresora, pPadre);
    dialogo.setMinMax(1, nHojas);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // Unless a range was chosen, nDesde and nHasta keep what the caller put in them, so the caller
    // must preset them to the first and last sheet.
    if (impresora.printRange() == QPrinter::PageRange) {
        nDesde = impresora.fromPage();
        nHasta = impresora.toPage();
    }
    return true;
}

// The printer or the file refused the job.
void AvisarFalloImpresion(const QPrinter& impresora)
{
    // A PDF job is named by its file and any other by its printer. An empty name selects the
    // message about having no printer available.
    const QString sDestino = impresora.outputFormat() == QPrinter::PdfFormat
                                 ? QDir::toNativeSeparators(impresora.outputFileName())
                                 : impresora.printerName();
    MostrarMensaje(sDestino.isEmpty()
                       ? QStringLiteral("No se ha podido imprimir la declaración: no hay ninguna impresora disponible.")
                       : QStringLiteral("No se ha podido imprimir la declaración en \"%1\".").arg(sDestino),
                   MB_OK | MB_ICONERROR);
}

} // namespace

// ---- Commands ------------------------------------------------------------------------------

bool CTesalView::OnFilePrint()
{
    // The order is fixed: prepare, print, end. A refused preparation needs no OnEndPrinting, since
    // the visible-pages mode is switched only after the last point where OnPreparePrinting can
    // return false.
    QPrinter impresora(QPrinter::HighResolution);
    if (!OnPreparePrinting(impresora, false))
        return false;
    const bool bImpreso = ImprimirHojas(impresora);
    // Runs even when the sheets could not be printed, because the document's visible-pages mode
    // has to be put back either way.
    OnEndPrinting();
    return bImpreso;
}

// Prepares the job once and lets the dialog ask for sheets by number. Printing from the preview
// goes straight to ImprimirHojas, so the options are not asked again. The result is true once the
// preview has been shown, whether or not anything was printed.
bool CTesalView::OnFilePrintPreview()
{
    QPrinter impresora(QPrinter::HighResolution);
    if (!OnPreparePrinting(impresora, true))
        return false;
    CVistaPreliminarDlg vista(
        impresora,
        [this](QPainter& pintor, int nHoja) {
            // Each sheet asked for is painted through OnPrint, the same way a print job does it,
            // so preview and paper share one drawing path.
            CInfoImpresion info;
            info.m_nCurPage = nHoja;
            OnPrint(&pintor, &info);
        },
        [this](QPrinter& destino) { return ImprimirHojas(destino); }, this);
    vista.exec();
    // Only after the dialog has closed, as every sheet painted while it is open depends on the
    // visible-pages mode set in the preparation.
    OnEndPrinting();
    return true;
}

// Prints to a PDF file through the same steps as a printer job. False comes back without a
// document, without a file name, when the preparation is refused or when the file cannot be opened
// for painting.
bool CTesalView::OnFilePrintPdf(const QString& sFichero)
{
    CTesalDoc* pDoc = GetDocument();
    if (!pDoc || sFichero.isEmpty())
        return false;
    const bool bFichero = pDoc->GetFicheroSiNo();
    // With this off, OnPreparePrinting shows no printer dialog and titles the job after the
    // declaration's code. The former value is put back at the end, on success and on failure.
    pDoc->FicheroSiNo(false);
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(sFichero);
    impresora.setPageSize(QPageSize(QPageSize::A4));
    // Full page puts the painter's origin at the paper's corner and makes its viewport the whole
    // A4 sheet, and Imprimir scales the page to that viewport.
    impresora.setFullPage(true);
    bool bImpreso = OnPreparePrinting(impresora, false);
    if (bImpreso) {
        bImpreso = ImprimirHojas(impresora);
        OnEndPrinting();
    }
    pDoc->FicheroSiNo(bFichero);
    return bImpreso;
}

// ---- The print job -------------------------------------------------------------------------

bool CTesalView::OnPreparePrinting(QPrinter& impresora, bool bVistaPrevia)
{
    // Settles which sheets the job has before anything is painted. The result travels in three
    // places: the printer's page range, the document's page mapping and draft mark, and the
    // members that OnEndPrinting resets.
    CTesalDoc* pDoc = GetDocument();
    if (!pDoc)
        return false;
    m_strTituloTrabajo = pDoc->GetTitle();
    m_bTrabajoPorVisibles = false;
    // State "0" is the one EsBorradorSinGenerar tests too: a declaration in it prints without
    // barcodes.
    const bool bSinGenerar = pDoc->GetEstado() == QLatin1String("0");
    if (bSinGenerar && !bVistaPrevia && pDoc->ImprimeEjemplares())
        MostrarAvisoGenerar(this);

    // nHojas starts as the number of sheets but ends as the last sheet to print, once the user has
    // chosen a range.
    int nHojas = 0;
    int nDesde = 1;
    // A multiple job arrives with its pages already set in the document, so nothing is saved,
    // replicated or asked here.
    if (pDoc->TomarImpresionMultiple()) {
        nHojas = pDoc->GetNumPagsImpresion();
        if (nHojas < 1)
            return false;
    } else if (!bVistaPrevia && pDoc->EsReimpresion()) {
        // A reprint also takes the document's existing sheet count. A preview does not come this
        // way: it goes on to the full preparation below.
        nHojas = pDoc->GetNumPagsImpresion();
    } else {
        SalvarDatos();
        pDoc->ReplicarSinModificar();
        if (pDoc->ImprimeEjemplares()) {
            const QString sModelo = pDoc->GetCodModelo();
            // Models whose code starts with A65 or 039 count as having annexes whatever their
            // length; the others do from three pages up.
            const bool bAnexos = sModelo.startsWith(QLatin1String("A65")) || sModelo.startsWith(QLatin1String("039"))
                                 || pDoc->GetNumPaginas() > 2;
            const auto opciones =
                ElegirOpcionesImpresion(sModelo, bAnexos, bSinGenerar, bVistaPrevia, pDoc->GetFicheroSiNo(), this);
            // No options means the user cancelled; nothing has been mapped yet.
            if (!opciones)
                return false;
            pDoc->SetImpresionBorrador(opciones->bBorrador);
            // Turns the chosen copies into a run of sheets, so from here on a number means a sheet
            // of the job and not a page of the declaration.
            nHojas = pDoc->MapearPaginasImpresion(opciones->aEjemplares);
            if (nHojas < 1)
                return false;
            // The copies go to the printer the user picks, all sheets unless
            // the user chooses some.
            if (!bVistaPrevia && pDoc->GetFicheroSiNo()) {
                int nHasta = nHojas;
                if (!ElegirImpresora(impresora, nHojas, nDesde, nHasta, this))
                    return false;
                // The upper end of the range replaces the count: with 8 sheets and a choice of 3
                // to 5, nDesde is 3 and nHojas becomes 5.
                nHojas = nHasta;
            }
        } else {
            // The visible pages, each printed as a draft sheet of itself.
            nHojas = pDoc->GetMaxPagsVisibles();
            if (nHojas < 1)
                return false;
            int nHasta = nHojas;
            if (!bVistaPrevia && pDoc->GetFicheroSiNo()) {
                // The dialog is offered the page on screen as its range, while its limits still
                // span all the visible pages.
                impresora.setPrintRange(QPrinter::PageRange);
                impresora.setFromTo(pDoc->GetNumPagVisible(), pDoc->GetNumPagVisible());
                if (!ElegirImpresora(impresora, nHojas, nDesde, nHasta, this))
                    return false;
            }
            nHojas = nHasta;
            pDoc->SetImpresionBorrador(bSinGenerar);
            // The former mode is kept for OnEndPrinting. This comes after every return that
            // refuses the job, so a cancelled dialog leaves the mode untouched.
            m_bPorVisiblesPrevio = pDoc->ImprimePorVisibles();
            m_bTrabajoPorVisibles = true;
            pDoc->SetImprimirPorVisibles(true);
        }
    }
    if (!pDoc->GetFicheroSiNo()) {
        const QString sCodigo = pDoc->GetCodDeclar();
        // A draft is titled with the first five characters of the code, an underscore and the
        // current time to the second, so successive drafts get different titles; otherwise the
        // whole code is the title.
        m_strTituloTrabajo = pDoc->EsImpresionBorrador() ? sCodigo.left(5) + u'_'
                                                     + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))
                                               : sCodigo;
    }
    impresora.setDocName(m_strTituloTrabajo);
    // The range is set even when all sheets are printed, because ImprimirHojas loops from fromPage
    // to toPage and relies on both.
    impresora.setPrintRange(QPrinter::PageRange);
    impresora.setFromTo(nDesde, nHojas);
    return true;
}

// Paints the prepared range as one job with a single painter. The printer must come with its page
// range set, as OnPreparePrinting leaves it.
bool CTesalView::ImprimirHojas(QPrinter& impresora)
{
    QPainter pintor;
    if (!pintor.begin(&impresora)) {
        AvisarFalloImpresion(impresora);
        return false;
    }
    CInfoImpresion info;
    for (int k = impresora.fromPage(); k <= impresora.toPage(); ++k) {
        // Starting the painter already opens the first sheet, so a new one is asked for only
        // before the second and later ones. Asking after each sheet would leave a blank one at the
        // end.
        if (k > impresora.fromPage())
            impresora.newPage();
        info.m_nCurPage = k;
        OnPrint(&pintor, &info);
    }
    pintor.end();
    return true;
}

// Passes the painter and the sheet number to the document, which knows the mapping of sheets to
// pages and copies. Without a document the sheet stays blank.
void CTesalView::OnPrint(QPainter* pDC, CInfoImpresion* pInfo)
{
    if (CTesalDoc* pDoc = GetDocument())
        pDoc->Imprimir(pDC, pInfo);
}

void CTesalView::OnEndPrinting()
{
    CTesalDoc* pDoc = GetDocument();
    // The mode is restored only if this job changed it; clearing the flag below makes a second
    // call harmless to the document.
    if (pDoc && m_bTrabajoPorVisibles)
        pDoc->SetImprimirPorVisibles(m_bPorVisiblesPrevio);
    m_bTrabajoPorVisibles = false;
    m_strTituloTrabajo.clear();
}

// ---- One sheet -----------------------------------------------------------------------------

QString CTesalView::RotuloEjemplar(Ejemplar ejemplar)
{
    // The switch has no default, so each kind of copy is listed by name, including those without a
    // caption.
    switch (ejemplar) {
    case EJ_ADMINISTRACION:
    case EJ_430_ADMINISTRACION:
        return QStringLiteral("EJEMPLAR PARA LA COMUNIDAD DE VARDEL");
    case EJ_CARTA_PAGO:
        return QStringLiteral("CARTA DE PAGO");
    case EJ_INTERESADO:
        return QStringLiteral("EJEMPLAR PARA EL INTERESADO");
    case EJ_ENTIDAD_COLABORADORA:
        return QStringLiteral("EJEMPLAR PARA LA ENTIDAD COLABORADORA");
    case EJ_430_VENDEDOR:
        return QStringLiteral("EJEMPLAR PARA EL VENDEDOR");
    case EJ_430_COMPRADOR:
        return QStringLiteral("EJEMPLAR PARA EL COMPRADOR");
    case EJ_ANEXO_ADMINISTRACION:
        return QStringLiteral("ANEXOS - EJEMPLAR PARA LA COMUNIDAD DE VARDEL");
    case EJ_ANEXO_INTERESADO:
        return QStringLiteral("ANEXOS - EJEMPLAR PARA EL INTERESADO");
    case EJ_ADMINISTRACION_GESTION:
        return QStringLiteral("EJEMPLAR PARA LA ADMINISTRACIÓN (GESTIÓN)");
    case EJ_ADMINISTRACION_CARGO:
        return QStringLiteral("EJEMPLAR PARA LA ADMINISTRACIÓN (TALÓN DE CARGO)");
    case EJ_INTERESADO_OTRAS:
        return QStringLiteral("EJEMPLAR PARA EL INTERESADO (OTRAS ADMINISTRACIONES U OFICINAS PÚBLICAS)");
    case EJ_CAJA:
        return QStringLiteral("EJEMPLAR PARA RETENER POR LA CAJA");
    // These two carry no caption: the empty text returned makes ImprimirRotuloEjemplar draw
    // nothing.
    case EJ_ANEXO_039_043:
    case EJ_BORRADOR:
        break;
    }
    return QString();
}

// Draws one page on the current sheet from back to front: the form, the draft stamp, the values
// and the caption. A later layer covers an earlier one, so the values stay readable over the grey
// stamp.
void CTesalView::Imprimir(QPainter* pDC, CInfoImpresion*, bool bBorrador, Ejemplar ejemplar)
{
    const QRect area = pDC->viewport();
    const QSize picture = TamanoTotal();
    if (picture.isEmpty() || area.isEmpty())
        return;
    // Two pairs of scales are in use. The form and its values follow the page's real size; the
    // stamp and the caption follow the fixed reference page, so they keep their place on the
    // sheet. On a viewport 4620 wide, a page of 924 units gives sx 5, while the reference width of
    // 770 gives sxRef 6.
    const double sx = double(area.width()) / picture.width();
    const double sy = double(area.height()) / picture.height();
    const double sxRef = area.width() / double(kAnchoPagina);
    const double syRef = area.height() / double(kAltoPagina);

    pDC->save();
    // This is the base font that ImprimirVista reads back from the painter, so it has to be set
    // before that call.
    pDC->setFont(CrearFuenteImpresion(QStringLiteral("MS Sans Serif"), Truncar(14 * sy), Truncar(4.8 * sx), 0,
                                 pDC->device()));
    pDC->setBackgroundMode(Qt::TransparentMode);
    // The page picture over the whole printable area.
    pDC->save();
    // The scaling holds for the form alone. The other steps multiply their coordinates themselves
    // and would be scaled twice if it were not undone.
    pDC->scale(sx, sy);
    DibujarFondo(*pDC);
    pDC->restore();
    if (bBorrador)
        ImprimirRotuloBorrador(pDC, sxRef, syRef);
    ImprimirVista(pDC, sx, sy);
    ImprimirRotuloEjemplar(pDC, sxRef, syRef, RotuloEjemplar(ejemplar));
    pDC->restore();
}

// Prints the value of each control in the print list at its scaled place, choosing the manner by
// the control's class. The order of the tests matters: the two barcode statics come before the
// general label case, which would print their text.
void CTesalView::ImprimirVista(QPainter* pDC, double sx, double sy)
{
    // The view goes to its top left corner before any control position is read, and it is left
    // there.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    const QFont fuenteImpresion = pDC->font();
    for (QWidget* pControl : std::as_const(m_aControlesImpresion)) {
        // A null entry ends the walk, so the controls after it are not printed.
        if (!pControl)
            break;
        const QRect g = pControl->geometry();
        // QRect's right() and bottom() are the last pixel inside, hence the + 1. A control at x
        // 100 and 50 wide has right() 149; its edge is 150, which at a scale of 6 is 900, just
        // where a neighbour starting at 150 begins.
        const QRect r(QPoint(Redondear(g.left() * sx), Redondear(g.top() * sy)),
                      QPoint(Redondear((g.right() + 1) * sx), Redondear((g.bottom() + 1) * sy)));
        // Inside the box's frame, where a value is written on the form.
        const int mx = Redondear((kGrosorMarco + kMargenValor) * sx);
        const int my = Redondear((kGrosorMarco + kMargenValor) * sy);
        const QRect dentro = r.adjusted(mx, my, -mx, -my);
        // One line, centred in the box's height. A left-aligned edit is
        // clipped at its box; the other values may run over it.
        const auto linea = [&](const QString& texto, Qt::Alignment horizontal, bool bRecortar) {
            pDC->drawText(dentro, int(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine | (bRecortar ? 0 : Qt::TextDontClip),
                          texto);
        };
        pDC->save();
        pDC->setPen(Qt::black);
        if (auto* pBoton = qobject_cast<QAbstractButton*>(pControl)) {
            // A tick is printed as an X centred in the whole box; an unticked one prints nothing.
            if (pBoton->isChecked())
                pDC->drawText(r, Qt::AlignCenter | Qt::TextDontClip, QStringLiteral("X"));
        } else if (auto* pEdit = qobject_cast<QLineEdit*>(pControl)) {
            const Qt::Alignment alineacion = pEdit->alignment();
            // An edit aligned right on screen can carry the kImprimirIzquierda property. It then
            // falls through to the last case and is printed left-aligned and clipped.
            if ((alineacion & Qt::AlignRight) && !pEdit->property(kImprimirIzquierda).toBool())
                linea(pEdit->text(), Qt::AlignRight, false);
            else if (alineacion & Qt::AlignHCenter)
                linea(pEdit->text(), Qt::AlignHCenter, false);
            else
                linea(pEdit->text(), Qt::AlignLeft, true);
        } else if (auto* pMultilinea = qobject_cast<QPlainTextEdit*>(pControl)) {
            // Long text wraps inside the box, and lines that do not fit are cut off at its bottom.
            pDC->drawText(dentro, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, pMultilinea->toPlainText());
        } else if (auto* pTexto = qobject_cast<QTextEdit*>(pControl)) {
            pDC->drawText(dentro, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, pTexto->toPlainText());
        } else if (auto* pGrid = qobject_cast<QTableWidget*>(pControl)) {
            ImprimirGrid(pDC, r, pGrid);
        } else if (pControl == StaticCodPuntos()) {
            // An ungenerated declaration leaves the code's place blank. The test also holds when
            // there is no document, which is why GetDocument() can be used without a check on the
            // other side.
            const CDibujoCodigo* meta = EsBorradorSinGenerar()
                                            ? nullptr
                                            : m_codigos.Impresion2D(GetDocument()->GenerarCodigoPDF417(
                                                  GetDocument()->GetNumPaginaAct()));
            // The two-dimensional code is fitted inside its box by EncajarPDF417, whereas the
            // linear barcode below is played into the whole rectangle.
            if (meta)
                meta->Reproducir(*pDC, CCodigosBarras::EncajarPDF417(*meta, r));
        } else if (pControl == StaticCodBarras()) {
            // The text comes from m_strCodigoBarras, which CargarCodigoBarras stored when the page
            // loaded its barcode.
            const CDibujoCodigo* meta =
                EsBorradorSinGenerar() ? nullptr : m_codigos.ImpresionBarras(GetDocument()->GenerarCodBarras(m_strCodigoBarras));
            if (meta)
                meta->Reproducir(*pDC, r);
        } else if (auto* pStatic = qobject_cast<QLabel*>(pControl)) {
            if (pControl == Control(m_nIdTextoLOPD)) {
                pDC->setFont(GetFontLOPD(fuenteImpresion, sx, sy));
                pDC->setPen(kColorLOPD);
            } else {
                // Other labels print in a bold copy of the base font. The painter's restore at the
                // end of each turn keeps font and pen from reaching the next control.
                QFont negrita = fuenteImpresion;
                negrita.setWeight(QFont::Bold);
                pDC->setFont(negrita);
            }
            pDC->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, pStatic->text());
        } else {
            // Whatever matches no earlier class prints its window title, or its displayed text if
            // it is a date or another spin box.
            QString texto = pControl->windowTitle();
            if (auto* pFecha = qobject_cast<QAbstractSpinBox*>(pControl))
                texto = pFecha->text();
            // An empty date box prints blank, not the slashes it shows.
            if (auto* pOpcional = qobject_cast<CDateTimeOptCtrl*>(pControl); pOpcional && !pOpcional->HayFecha())
                texto.clear();
            linea(texto, Qt::AlignLeft, false);
        }
        pDC->restore();
    }
}

// Spreads the grid's rows and columns over the printed area in proportion to their sizes on
// screen. Columns of 100 and 60 pixels give the edges 0, 1500 and 2400 twips; in an area 1200 wide
// the second column starts at 1500 * 1200 / 2400 = 750.
void CTesalView::ImprimirGrid(QPainter* pDC, const QRect& area, QTableWidget* pGrid)
{
    const int nFilas = pGrid->rowCount();
    const int nColumnas = pGrid->columnCount();
    if (nFilas == 0 || nColumnas == 0)
        return;
    // The grid's own lengths, in twips, as its cells lie from its corner.
    QList<int> aTopes{0};
    for (int f = 0; f < nFilas; ++f)
        aTopes << aTopes.last() + Twips(pGrid->rowHeight(f));
    QList<int> aIzquierdas{0};
    for (int c = 0; c < nColumnas; ++c)
        aIzquierdas << aIzquierdas.last() + Twips(pGrid->columnWidth(c));
    // At least 1, so that rows of no height do not cause a division by zero. The 64-bit type keeps
    // the products of twips and device units from overflowing an int.
    const qint64 H = qMax(aTopes.last(), 1);
    const qint64 W = qMax(aIzquierdas.last(), 1);
    const qint64 h = area.height();
    const qint64 w = area.width();
    const auto* pEditGrid = qobject_cast<CEditGrid*>(pGrid);
    for (int f = 0; f < nFilas; ++f) {
        for (int c = 0; c < nColumnas; ++c) {
            const QTableWidgetItem* pCelda = pGrid->item(f, c);
            const QString texto = pCelda ? pCelda->text() : QString();
            const int y = int(area.top() + aTopes[f] * h / H);
            // A grid with column types aligns by column: the ColTrans ones go right. Without types
            // each cell decides by its own text, and one without letters goes right.
            const bool bDerecha = pEditGrid && !pEditGrid->m_aTipoColumna.isEmpty()
                                      ? pEditGrid->m_aTipoColumna.value(c) == CEditGrid::ColTrans
                                      : !TieneLetra(texto);
            if (bDerecha) {
                // Right-aligned text ends at the cell's right edge and is not clipped, so a long
                // figure runs out to the left instead of losing digits.
                TextOut(*pDC, int(area.left() + aIzquierdas[c + 1] * w / W), y, texto, Qt::AlignRight);
            } else {
                // Left-aligned text begins 75 twips, or 5 screen pixels, inside the cell and is
                // clipped at its edges.
                const QRect celda(QPoint(int(area.left() + (aIzquierdas[c] + kSangriaCelda) * w / W), y),
                                  QPoint(int(area.left() + aIzquierdas[c + 1] * w / W),
                                         int(area.top() + aTopes[f + 1] * h / H)));
                pDC->drawText(celda, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, texto);
            }
        }
    }
}

// Writes the draft stamp up the left side of the sheet. Its scales are those of the reference
// page.
void CTesalView::ImprimirRotuloBorrador(QPainter* pDC, double sx, double sy)
{
    pDC->save();
    pDC->setFont(CrearFuenteImpresion(QStringLiteral("Arial"), Truncar(56 * sy), Truncar(48 * sx), 0, pDC->device()));
    pDC->setPen(kColorBorrador);
    // Rising text: its top faces the left edge of the sheet.
    pDC->translate(0, Redondear(kYBorrador * sy));
    pDC->rotate(-90);
    TextOut(*pDC, 0, 0, kTextoBorrador);
    pDC->restore();
}

// Prints the copy's caption in bold at the foot of the sheet, growing leftwards from its fixed
// right end, so long captions keep the same margin.
void CTesalView::ImprimirRotuloEjemplar(QPainter* pDC, double sx, double sy, const QString& sRotulo)
{
    if (sRotulo.isEmpty())
        return;
    pDC->save();
    pDC->setFont(CrearFuenteImpresion(QStringLiteral("MS Sans Serif"), Truncar(14 * sy), Truncar(6 * sx), 700,
                                 pDC->device()));
    pDC->setPen(Qt::black);
    TextOut(*pDC, Redondear(kXRotulo * sx), Redondear(kYRotulo * sy), sRotulo, Qt::AlignRight);
    pDC->restore();
}

QFont CTesalView::GetFontLOPD(const QFont& fuente, double sx, double sy) const
{
    return FuenteLOPD(fuente, sx, sy, 0.805);
}

// Builds the italic font of the LOPD text for a given scale. At factor 0.805 and a scale of 6, the
// height is 14 * 0.805 * 6 = 67.62, rounded to 68, and the wanted average width is 4.8 * 0.805 * 6
// = 23.18, rounded to 23.
QFont CTesalView::FuenteLOPD(const QFont& fuente, double sx, double sy, double dFactor)
{
    QFont lopd = CrearFuente(QStringLiteral("Myriad Web Pro"), Redondear(14 * dFactor * sy));
    lopd.setItalic(true);
    // Measured before any stretch is set, as the stretch is a percentage of this width: a natural
    // width of 34 against a wanted 23 gives 68. A width of zero would divide by zero, so the font
    // then stays unstretched.
    const double natural = QFontMetricsF(lopd).averageCharWidth();
    if (natural > 0)
        lopd.setStretch(qBound(1, Redondear(100.0 * Redondear(4.8 * dFactor * sx) / natural), 4000));
    lopd.setUnderline(fuente.underline());
    lopd.setStrikeOut(fuente.strikeOut());
    return lopd;
}

// ---- Barcodes -------------------------------------------------------------

bool CTesalView::EsBorradorSinGenerar() const
{
    // A missing document counts as ungenerated, so callers neither show nor print a code for it.
    return !GetDocument() || GetDocument()->GetEstado() == QLatin1String("0");
}

namespace {

// Shows a barcode in a static, as its picture: `dibujar` plays it into the
// static's box.
void MostrarCodigo(QWidget* pStatic, const std::function<void(QPainter&, const QRectF&)>& dibujar)
{
    // A null widget or one that is not a label is left alone.
    auto* pEtiqueta = qobject_cast<QLabel*>(pStatic);
    if (!pEtiqueta)
        return;
    QPicture dibujo;
    QPainter pintor(&dibujo);
    dibujar(pintor, QRectF(QPointF(0, 0), QSizeF(pEtiqueta->size())));
    // The recording has to be finished before the label takes the picture.
    pintor.end();
    pEtiqueta->setPicture(dibujo);
}

} // namespace

// Builds the code in the given slot and then draws it from that same slot. If it cannot be built,
// the label keeps the picture it had.
bool CTesalView::DrawBarCode2D(QWidget* pStatic, const QString& sCodigo, int nRanura)
{
    if (!m_codigos.DrawBarCode2D(sCodigo, nRanura))
        return false;
    MostrarCodigo(pStatic, [&](QPainter& p, const QRectF& caja) { m_codigos.Dibujar2D(p, caja, nRanura); });
    return true;
}

bool CTesalView::DrawBarCode(QWidget* pStatic, const QString& sTexto)
{
    if (!m_codigos.DrawBarCode(sTexto))
        return false;
    MostrarCodigo(pStatic, [&](QPainter& p, const QRectF& caja) { m_codigos.DibujarBarras(p, caja); });
    return true;
}

// Shows a two-dimensional code and its companion together, or hides both for an ungenerated
// declaration. Hiding counts as success; false means a missing static or document, or a code that
// could not be drawn, and then visibility does not change.
bool CTesalView::MostrarCodigoPuntos(QWidget* pStatic, QWidget* pCompanero, const std::function<QString()>& payload,
                                     int nRanura)
{
    if (!pStatic || !GetDocument())
        return false;
    const auto mostrar = [&](bool visible) {
        pStatic->setVisible(visible);
        if (pCompanero)
            pCompanero->setVisible(visible);
    };
    if (EsBorradorSinGenerar()) {
        mostrar(false);
        return true;
    }
    // The payload is computed only here, so an ungenerated declaration never asks the document for
    // one.
    if (!DrawBarCode2D(pStatic, payload(), nRanura))
        return false;
    mostrar(true);
    return true;
}

bool CTesalView::CargarCodigoPuntos(QWidget* pStatic, int nPagina)
{
    return MostrarCodigoPuntos(pStatic, nullptr, [&] {
        CTesalDoc* pDoc = GetDocument();
        // A negative page number stands for the document's current page.
        return pDoc->GenerarCodigoPDF417(nPagina < 0 ? pDoc->GetNumPaginaAct() : nPagina);
    }, 1);
}

bool CTesalView::CargarCodigoPuntos(QWidget* pStatic, CEditTrans* pCompanero, int nPagina)
{
    return MostrarCodigoPuntos(pStatic, pCompanero, [&] { return GetDocument()->GenerarCodigoPDF417(nPagina); }, 1);
}

bool CTesalView::CargarCodigoPuntos(QWidget* pStatic, int nPrimera, int nSegunda)
{
    // The second page number also serves as the slot, while the single-page forms use slot 1.
    return MostrarCodigoPuntos(pStatic, nullptr,
                               [&] { return GetDocument()->GenerarCodigoPDF417(nPrimera, nSegunda); }, nSegunda);
}

bool CTesalView::CargarCodigoBarras(QWidget* pStatic, const QString& sTexto)
{
    CTesalDoc* pDoc = GetDocument();
    // Stored before the checks below, so the printed barcode has its text even when the screen
    // shows none. An empty text means the declaration's own code.
    m_strCodigoBarras = sTexto.isEmpty() && pDoc ? pDoc->GetCodDeclar() : sTexto;
    if (!pStatic || !pDoc)
        return false;
    if (EsBorradorSinGenerar()) {
        pStatic->hide();
        return true;
    }
    if (!DrawBarCode(pStatic, pDoc->GenerarCodBarras(m_strCodigoBarras)))
        return false;
    pStatic->show();
    return true;
}
