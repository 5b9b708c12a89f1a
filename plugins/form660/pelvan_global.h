#pragma once

#include <QtGlobal>

// What Pelvan exports: the document class and the two plug-in entry points.
// Everything else in the library stays hidden.
#if defined(PELVAN_LIBRARY)
#define PELVAN_EXPORT Q_DECL_EXPORT
#else
#define PELVAN_EXPORT Q_DECL_IMPORT
#endif
