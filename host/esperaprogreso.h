#pragma once

#include <QString>

// The progress window around one long operation of the host, for the
// guard's lifetime: it shows only when the operation lasts longer than the
// wait, with the text given; the operation's own steps move its bar.
class CEsperaProgreso
{
public:
    CEsperaProgreso(const QString& sTexto, int nEsperaMs);
    ~CEsperaProgreso();
    CEsperaProgreso(const CEsperaProgreso&) = delete;
    CEsperaProgreso& operator=(const CEsperaProgreso&) = delete;
};
