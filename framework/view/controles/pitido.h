#pragma once

// The beep of a refused key. Controls call Pitido(); the sound comes from
// QApplication::beep unless another sink is installed (tests count beeps).
void Pitido();

using FuncionPitido = void (*)();
// Installs `sink` (null: the default beep) and returns the previous one.
FuncionPitido EstablecerPitido(FuncionPitido sink);
