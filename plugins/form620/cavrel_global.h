#pragma once

#include <QtGlobal>

// What Cavrel exports: the document class, its page views and the two
// plug-in entry points.
// Everything else in the library stays hidden.
#if defined(CAVREL_LIBRARY)
#define CAVREL_EXPORT Q_DECL_EXPORT
#else
#define CAVREL_EXPORT Q_DECL_IMPORT
#endif
