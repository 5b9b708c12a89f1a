/*
 * Saves the view's boxes, replicates them and maps the sheets in that order, then prints to a PDF
 * printer set up with the resulting sheet count.
 */
#include "impresionprueba.h"

#include "document/tesaldoc.h"
#include "view/pagina/tesalview.h"

#include <QPrinter>

int ImprimirEjemplaresEnPdf(CTesalView& vista, const QList<Ejemplar>& ejemplares, const QString& fichero)
{
    CTesalDoc* pDoc = vista.GetDocument();
    vista.SalvarDatos();
    pDoc->ReplicarDatos();
    const int nHojas = pDoc->MapearPaginasImpresion(ejemplares);
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(fichero);
    impresora.setPageSize(QPageSize(QPageSize::A4));
    impresora.setFullPage(true);
    // The range needs the count from `MapearPaginasImpresion`, so the mapping comes first.
    impresora.setFromTo(1, nHojas);
    vista.ImprimirHojas(impresora);
    return nHojas;
}
