#pragma once

#include "form660/pelvanview.h"

// The page views of the property and asset annexes, each its declaration on
// CPelvanView (pelvanp2view.cpp to pelvanp5view.cpp); the identification
// page and the heirs' shares have headers of their own (pelvanp1view.h,
// pelvanp10view.h).

namespace Pelvan {

// The declarations, built once.
PELVAN_EXPORT const stPaginaPelvan& Pagina1();
PELVAN_EXPORT const stPaginaPelvan& Pagina10();
PELVAN_EXPORT const stPaginaPelvan& Pagina2A();
PELVAN_EXPORT const stPaginaPelvan& Pagina2B();
PELVAN_EXPORT const stPaginaPelvan& Pagina3A();
PELVAN_EXPORT const stPaginaPelvan& Pagina3B();
PELVAN_EXPORT const stPaginaPelvan& Pagina4();
PELVAN_EXPORT const stPaginaPelvan& Pagina5();

// Every page type that has a view of its own, with its declaration.
PELVAN_EXPORT QList<const stPaginaPelvan*> PaginasDeclaradas();
// The view of a page of that type on the document; null for a type that is
// none of the form's.
CPelvanView* CrearVistaPelvan(CPelvanDoc* pDoc, const QString& sTipoPag);
// The page types CrearVistaPelvan makes views of.
QStringList TiposVistaPelvan();

} // namespace Pelvan

// Annex 2: the urban property in the region (2A) and outside it (2B).
class PELVAN_EXPORT CPelvanP2AView : public CPelvanView
{
    Q_OBJECT
public:
    explicit CPelvanP2AView(CPelvanDoc* pDoc);
};

class PELVAN_EXPORT CPelvanP2BView : public CPelvanView
{
    Q_OBJECT
public:
    explicit CPelvanP2BView(CPelvanDoc* pDoc);
};

// Annex 3: the rustic property in the region (3A) and outside it (3B).
class PELVAN_EXPORT CPelvanP3AView : public CPelvanView
{
    Q_OBJECT
public:
    explicit CPelvanP3AView(CPelvanDoc* pDoc);
};

class PELVAN_EXPORT CPelvanP3BView : public CPelvanView
{
    Q_OBJECT
public:
    explicit CPelvanP3BView(CPelvanDoc* pDoc);
};

// Annex 4: one business activity a page, with its urban and rustic property.
class PELVAN_EXPORT CPelvanP4View : public CPelvanView
{
    Q_OBJECT
public:
    explicit CPelvanP4View(CPelvanDoc* pDoc);

protected:
    // The activity number ties the page's property rows to the activity:
    // it goes into boxes 4603 to 4605, whether the page has those rows or not.
    void SalvarCasillasPropias() override;
};

// Annex 5: bank accounts, securities, vehicles and other goods.
class PELVAN_EXPORT CPelvanP5View : public CPelvanView
{
    Q_OBJECT
public:
    explicit CPelvanP5View(CPelvanDoc* pDoc);
};
