#pragma once

#include <QtGlobal>

// What Miltra exports: the document class and the two plug-in entry points.
// Everything else in the library stays hidden.
#if defined(MILTRA_LIBRARY)
#define MILTRA_EXPORT Q_DECL_EXPORT
#else
#define MILTRA_EXPORT Q_DECL_IMPORT
#endif
