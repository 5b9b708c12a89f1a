#pragma once

class CMtoIntervDlg;

// Gives a participants window the census look-up of the NIF typed in it:
// a button inside the NIF field (and F3 while the field has the focus)
// that asks the census service and fills the participant with its answer.
// The look-up is there while the NIF can be typed. A window that has it
// already keeps the one it has.
void OfrecerConsultaCenso(CMtoIntervDlg& dialogo);
