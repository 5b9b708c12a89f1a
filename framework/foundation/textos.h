#pragma once

#include <QString>
#include <initializer_list>
#include <utility>

// Numbered texts of a library (its string table). Each library registers its
// texts once at load with a CRegistroTextos; numbers are unique across the
// libraries, each library keeping to its own range.
class CRegistroTextos
{
public:
    using Entrada = std::pair<int, const char*>;
    CRegistroTextos(std::initializer_list<Entrada> textos);
};

// The text of that number, or the empty text when no library registered it.
QString CargarTexto(int id);
