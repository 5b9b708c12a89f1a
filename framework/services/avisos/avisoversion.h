#pragma once

// Modes of the program-version notice, as the self-assessment service
// answers them.
enum : int {
    AVISO_VERSION_NUEVA = -2,      // a newer program version exists
    AVISO_VERSION_NO_VIGENTE = -3, // the version in use is no longer valid
};

// Shows the program-version notice for that mode modally, with no parent
// window, and returns when the user closes it (IDOK from "Aceptar",
// IDCANCEL from Escape or the close box). Code below the views calls this
// rather than the dialog class, so that it needs no widget header.
int MostrarAvisoVersion(int nModo);
