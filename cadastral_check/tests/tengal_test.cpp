/*
 * Exercises VRef with fixed cases, with checks of its in-place upper-casing and with random
 * references. Calls go through llamar, which works on copies of the parts and can hand back what
 * VRef left in them. Expected letters for the random test come from letraIndependiente, a second
 * computation of the rule, so an error in the reduced weights of the library would show up as a
 * disagreement.
 */
#include "tengal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

struct Caso
{
    const char* parte1;
    const char* parte2;
    int numero;
    const char* control1;
    const char* control2;
    int resultado;
};

int llamar(const Caso& c, std::string* p1 = nullptr, std::string* p2 = nullptr)
{
    // VRef writes into both parts, which may be string literals in a Caso, so it is given writable
    // copies.
    char a[32], b[32];
    std::snprintf(a, sizeof a, "%s", c.parte1);
    std::snprintf(b, sizeof b, "%s", c.parte2);
    const int r = VRef(a, b, c.numero, c.control1, c.control2);
    if (p1)
        *p1 = a;
    if (p2)
        *p2 = b;
    return r;
}

// The rule written out again with the unreduced powers of seven in 64 bits.
char letraIndependiente(const std::string& parte, int numero)
{
    const std::string alfabeto = "ABCDEFGHIJKLMN\xD1OPQRSTUVWXYZ";
    char num[8];
    std::snprintf(num, sizeof num, "%04d", numero);
    const std::string t = parte + num;
    // The first weight is 7^10 = 282475249, and 27 times that already exceeds 32 bits.
    std::int64_t suma = 0, peso = 1;
    for (int i = 10; i >= 0; --i) {
        const char c = t[i];
        std::int64_t v = 0;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (auto pos = alfabeto.find(c); pos != std::string::npos)
            v = static_cast<std::int64_t>(pos) + 1;
        suma += v * peso;
        peso *= 7;
    }
    return "MQWERTYUIOPASDFGHJKLBZX"[suma % 23];
}

} // namespace

TEST(VRef, CasosConocidos)
{
    // In the first row, 1234567 followed by 0056 adds up to 325 with the reduced weights, and 325
    // % 23 = 3 selects E; AB1234C followed by 0056 gives 213, remainder 6, hence Y.
    const Caso casos[] = {
        {"1234567", "AB1234C", 56, "E", "Y", 1},
        {"1234567", "ab1234c", 56, "E", "Y", 1},
        {"1234567", "AB1234C", 56, "e", "Y", 0},
        {"1234567", "AB1234C", 56, "E", "y", 0},
        {"0000000", "0000000", 0, "M", "M", 1},
        {"ZZZZZZZ", "ZZZZZZZ", 9999, "D", "D", 1},
        {"1234567", "1234567", 0, "I", "I", 1},
        {"123456", "AB1234C", 56, "E", "Y", 2},
        {"12345678", "AB1234C", 56, "E", "Y", 2},
        {"1234567", "AB1234", 56, "E", "Y", 2},
        {"1234567", "AB1234C", -1, "E", "Y", 2},
        {"1234567", "AB1234C", 10000, "E", "Y", 2},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(llamar(c), c.resultado) << c.parte1 << c.parte2 << c.numero << c.control1 << c.control2;
}

TEST(VRef, MayusculasEnSitioSoloHastaDondeLlega)
{
    std::string p1, p2;
    EXPECT_EQ(llamar({"1234567", "ab1234c", 56, "E", "Y", 1}, &p1, &p2), 1);
    EXPECT_EQ(p2, "AB1234C");
    // Control letters are compared as given, so the lower-case e cannot match and the call ends
    // after part 1.
    EXPECT_EQ(llamar({"abcdefg", "ab1234c", 56, "e", "Y", 0}, &p1, &p2), 0);
    EXPECT_EQ(p1, "ABCDEFG");
    EXPECT_EQ(p2, "ab1234c"); // the second part is never reached
    // The length check comes before any upper-casing, so a six-letter part returns unchanged.
    EXPECT_EQ(llamar({"abcdef", "ab1234c", 56, "E", "Y", 2}, &p1, &p2), 2);
    EXPECT_EQ(p1, "abcdef");
}

TEST(VRef, CaracteresSinValorNoRompenElFormato)
{
    // The hyphen adds 0 to the sum but keeps its place, so the weights of the other characters do
    // not shift.
    const char l = letraIndependiente("123-567", 12);
    const char control[2] = {l, 0};
    EXPECT_EQ(llamar({"123-567", "123-567", 12, control, control, 1}), 1);
}

TEST(VRef, CoincideConLaReglaEscritaAparte)
{
    // The fixed seed makes each run test the same references.
    std::mt19937 gen(2026);
    const std::string juego = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ\xD1-";
    for (int n = 0; n < 5000; ++n) {
        std::string p1(7, ' '), p2(7, ' ');
        for (char& c : p1)
            c = juego[gen() % juego.size()];
        for (char& c : p2)
            c = juego[gen() % juego.size()];
        const int numero = static_cast<int>(gen() % 10000);
        const char c1[2] = {letraIndependiente(p1, numero), 0};
        const char c2[2] = {letraIndependiente(p2, numero), 0};
        // Picks a letter that is sure to differ from the right one.
        const char otra[2] = {c2[0] == 'M' ? 'Q' : 'M', 0};
        ASSERT_EQ(llamar({p1.c_str(), p2.c_str(), numero, c1, c2, 1}), 1) << p1 << p2 << numero;
        ASSERT_EQ(llamar({p1.c_str(), p2.c_str(), numero, c1, otra, 0}), 0) << p1 << p2 << numero;
    }
}
