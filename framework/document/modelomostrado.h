#pragma once

#include <QString>

// The number the user knows a form by, from its model code: form 660's
// code "A65" reads "660"; every other code reads as it is.
QString NumeroFormulario(const QString& sCodigo);

// The model of a declaration as the user knows it, from its model key: form
// 660's key "A65A1" reads "660A1"; every other key reads as it is.
QString ModeloMostrado(const QString& sCodModelo);
