#pragma once

#include <QIcon>

// The small pictures of the dialogs' picture buttons, drawn here at 16 by 16
// pixels; the disabled look comes from the icon's own rendering.

// Internet access: a globe with its meridian and parallels.
QIcon IconoAccesoInternet();
// Stock-exchange quotations: a small bar chart.
QIcon IconoCotizacion();
// The cadastre's page: a parcel map with one plot marked.
QIcon IconoCatastro();
