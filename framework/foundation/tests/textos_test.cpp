/*
 * Registers one text before main runs, then checks that its number finds it and an unregistered
 * number gives an empty text.
 */
#include "foundation/textos.h"

#include <gtest/gtest.h>

namespace {
const CRegistroTextos registro({{99001, "Se está generando la Autoliquidación"}});
}

TEST(CargarTexto, DevuelveElTextoRegistradoOVacio)
{
    EXPECT_EQ(CargarTexto(99001), QStringLiteral("Se está generando la Autoliquidación"));
    EXPECT_TRUE(CargarTexto(99002).isEmpty());
}
