#pragma once

#include "document/ejemplar.h"

class QPainter;
class QWidget;

// What a print job tells the page being printed.
struct CInfoImpresion
{
    int m_nCurPage = 1; // printed page, counted from 1
};

// The page view as its document drives it. The document creates one view per
// page through its CrearVistaTipo and owns it (deleting a view destroys its
// window); it never sees more of a view than this, so a document runs without
// any window. CTesalView implements it; tests use plain objects.
class IVistaPagina
{
public:
    virtual ~IVistaPagina() = default;

    virtual void ModoSoloLectura() = 0;
    virtual void ModoEdicion() = 0;
    virtual bool InicializarTooltips() = 0;
    // Stores the values of the page's controls into its document's boxes.
    virtual bool SalvarDatos() = 0;
    // Loads the page's controls from its document's boxes.
    virtual bool CargarDatos() = 0;
    virtual bool InicializarControles() = 0;
    virtual bool InicializarControlesImpresora() = 0;
    virtual bool InicializarControlesAyuda() = 0;
    virtual bool InicializarControlesValidacion() = 0;
    virtual void Imprimir(QPainter* pDC, CInfoImpresion* pInfo, bool bBorrador, Ejemplar ejemplar) = 0;
    virtual bool PosicionarEnCasilla(int nCasilla) = 0;
    // The most characters the page's control for the box lets the user
    // enter; 0 when nothing but what a box holds limits it.
    virtual int LimiteCasilla(int /*nCasilla*/) const { return 0; }
    // The most digits, integer and decimal, that the page's number edit for
    // the box shows, at the decimals it shows; a number with more cannot be
    // shown. Both 0 when no such edit limits the box. The page's controls
    // are set up (InicializarControles) before it is asked.
    struct stCifras
    {
        int nCifras = 0;
        int nDecimales = 0;
    };
    virtual stCifras CifrasCasilla(int /*nCasilla*/) const { return {}; }

    // Creates the view's window as a child of the form's frame, with that
    // control id; false when it cannot be created.
    virtual bool CrearVentana(QWidget* pMarco, int nId) = 0;
    virtual bool TieneVentana() const = 0;

    // False while the document takes the page's values, switches away from
    // the page or refreshes it.
    bool m_bInteractivo = true;
};
