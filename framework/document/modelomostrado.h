#pragma once

#include <QString>

// The model of a declaration as the user knows it, from its model key: form
// 660's key "A65A1" reads "660A1"; every other key reads as it is.
QString ModeloMostrado(const QString& sCodModelo);
