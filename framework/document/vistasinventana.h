#pragma once

#include "document/vistapagina.h"

// A page view without a window or controls, for a document that runs, saves
// and computes its pages unseen (a form whose page views are not there, a
// benchmark). Storing and loading its controls changes nothing.
class CVistaSinVentana : public IVistaPagina
{
public:
    void ModoSoloLectura() override {}
    void ModoEdicion() override {}
    bool InicializarTooltips() override { return true; }
    bool SalvarDatos() override { return true; }
    bool CargarDatos() override { return true; }
    bool InicializarControles() override { return true; }
    bool InicializarControlesImpresora() override { return true; }
    bool InicializarControlesAyuda() override { return true; }
    bool InicializarControlesValidacion() override { return true; }
    void Imprimir(QPainter*, CInfoImpresion*, bool, Ejemplar) override {}
    bool PosicionarEnCasilla(int) override { return true; }
    bool CrearVentana(QWidget*, int) override { return true; }
    bool TieneVentana() const override { return false; }
};
