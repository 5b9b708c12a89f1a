#pragma once

#include "form660/pelvanview.h"

// The pages the generation of the self-assessment may add after the form:
// the private inheritance document (P1 to P5) or, when every taxpayer is
// only a beneficiary of the deceased's life insurance, the letter that
// presents the policies with its annex (S1, S2). Each is its declaration on
// CPelvanView (pelvanpp1view.cpp to pelvanps2view.cpp). The document fills
// every box; the pages show them, store them back as they are and print
// them, the same in edit and read-only mode.

namespace Pelvan {

// The declarations, built once.
PELVAN_EXPORT const stPaginaPelvan& PaginaP1();
PELVAN_EXPORT const stPaginaPelvan& PaginaP2();
PELVAN_EXPORT const stPaginaPelvan& PaginaP3();
PELVAN_EXPORT const stPaginaPelvan& PaginaP4();
PELVAN_EXPORT const stPaginaPelvan& PaginaP5();
PELVAN_EXPORT const stPaginaPelvan& PaginaS1();
PELVAN_EXPORT const stPaginaPelvan& PaginaS2();

} // namespace Pelvan

// P1: who declares, the deceased and the date of death, and twenty heirs
// and legatees a page.
class PELVAN_EXPORT CPelvanPP1View : public CPelvanView
{
    Q_OBJECT
public:
    explicit CPelvanPP1View(CPelvanDoc* pDoc);
};

// P2: the estate's immovable and movable goods and its charges, debts and
// expenses, each with its declared value.
class PELVAN_EXPORT CPelvanPP2View : public CPelvanView
{
    Q_OBJECT
public:
    explicit CPelvanPP2View(CPelvanDoc* pDoc);
};

// P3: the goods added to the estate, those added to an heir's share with the
// donations accumulated, and the legacies.
class PELVAN_EXPORT CPelvanPP3View : public CPelvanView
{
    Q_OBJECT
public:
    explicit CPelvanPP3View(CPelvanDoc* pDoc);
};

// P4: the first three life-insurance contracts with their beneficiaries,
// the request, the date and the signature.
class PELVAN_EXPORT CPelvanPP4View : public CPelvanView
{
    Q_OBJECT
public:
    explicit CPelvanPP4View(CPelvanDoc* pDoc);
};

// P5: three further contracts, on P4's boxes and places; only the document
// creates it.
class CPelvanPP5View : public CPelvanView
{
    Q_OBJECT
public:
    explicit CPelvanPP5View(CPelvanDoc* pDoc);
};

// S1: the letter; S2: its annex, four policies a page with five
// beneficiaries each.
class PELVAN_EXPORT CPelvanPS1View : public CPelvanView
{
    Q_OBJECT
public:
    explicit CPelvanPS1View(CPelvanDoc* pDoc);
};

class PELVAN_EXPORT CPelvanPS2View : public CPelvanView
{
    Q_OBJECT
public:
    explicit CPelvanPS2View(CPelvanDoc* pDoc);
};
