#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "database/colecciones/anexos.h"

#include <gtest/gtest.h>

TEST(Colecciones, Compila) {}
