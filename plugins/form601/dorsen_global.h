#pragma once

#include <QtGlobal>

// What Dorsen exports: the document class and the two plug-in entry points.
// Everything else in the library stays hidden.
#if defined(DORSEN_LIBRARY)
#define DORSEN_EXPORT Q_DECL_EXPORT
#else
#define DORSEN_EXPORT Q_DECL_IMPORT
#endif
