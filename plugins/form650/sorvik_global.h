#pragma once

#include <QtGlobal>

// What Sorvik exports: the document class, the two plug-in entry points, the
// page views and the page-1 liquidation.
// Everything else in the library stays hidden.
#if defined(SORVIK_LIBRARY)
#define SORVIK_EXPORT Q_DECL_EXPORT
#else
#define SORVIK_EXPORT Q_DECL_IMPORT
#endif
