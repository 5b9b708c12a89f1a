#pragma once

#include "document/ejemplar.h"

#include <QList>
#include <QString>

class CTesalView;

// Prints `ejemplares` of the document of `vista`, laid out as its print job
// lays them out, to the PDF `fichero` without the job's dialogs: the view's
// boxes are stored and replicated first. Gives the number of sheets.
int ImprimirEjemplaresEnPdf(CTesalView& vista, const QList<Ejemplar>& ejemplares, const QString& fichero);
