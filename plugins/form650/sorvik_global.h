#pragma once

#include <QtGlobal>

// What Sorvik exports: the document class and the two plug-in entry points.
// Everything else in the library stays hidden.
#if defined(SORVIK_LIBRARY)
#define SORVIK_EXPORT Q_DECL_EXPORT
#else
#define SORVIK_EXPORT Q_DECL_IMPORT
#endif
