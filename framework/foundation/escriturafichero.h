#pragma once

#include <QString>
#include <functional>

class QIODevice;

// Writes the file at `sRuta` through `escribir`, into a temporary file beside
// it that takes its place only once all of it is written: a write that fails
// leaves whatever was there before. The user is told when the file cannot be
// created or completed; `escribir` tells of its own failures and answers
// false to drop the file.
bool EscribirFichero(const QString& sRuta, const std::function<bool(QIODevice&)>& escribir);
