#pragma once

#include <QString>

// Trace of the web-service clients: one line per step appended to
// "Traza.log" in the host's trace folder (CTesalApp::m_strDirTraza, read at
// every line and followed by the file name as it is). The log is moved to
// "Traza.old" once it has grown past 100,000 bytes. Failures lose the line
// silently. Lines never show the host's current user name or password.
class CTraza
{
public:
    // Tracing is on only when `activar` (the system parameter "Traza") is
    // exactly "S".
    explicit CTraza(const QString& activar);
    virtual ~CTraza();

    // Appends "dd/mm/yyyy hh:mm:ss<TAB>tipo<TAB>texto<CR><LF>" when on.
    void Traza(const QString& tipo, const QString& texto);

private:
    bool m_bActivo;
};
