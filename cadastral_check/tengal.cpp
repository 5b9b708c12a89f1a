#include "tengal.h"

#include <cstdio>
#include <cstring>

namespace {

// Value of a character in the 27-letter alphabet A..N, Ñ, O..Z; digits are
// worth themselves and anything else nothing.
int valor(unsigned char c)
{
    constexpr unsigned char kEnie = 0xD1; // Ñ in Windows-1252
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c == kEnie)
        return 15;
    if (c >= 'A' && c <= 'N')
        return c - 'A' + 1;
    if (c >= 'O' && c <= 'Z')
        return c - 'A' + 2;
    return 0;
}

// Control letter of an eleven-character text: the sum of value times 7^(10-i)
// modulo 23, with the powers already reduced modulo 23 so the sum stays small.
char letraControl(const char* texto)
{
    static constexpr int kPesos[11] = {13, 15, 12, 5, 4, 17, 9, 21, 3, 7, 1};
    static constexpr char kLetras[] = "MQWERTYUIOPASDFGHJKLBZX";
    int suma = 0;
    for (int i = 0; i < 11; ++i)
        suma += valor(static_cast<unsigned char>(texto[i])) * kPesos[i];
    return kLetras[suma % 23];
}

void mayusculas(char* texto)
{
    for (; *texto; ++texto) {
        if (*texto >= 'a' && *texto <= 'z')
            *texto = static_cast<char>(*texto - 'a' + 'A');
    }
}

bool letraCoincide(char* parte, int numero, char esperada)
{
    mayusculas(parte);
    char texto[16];
    std::snprintf(texto, sizeof texto, "%s%04d", parte, numero);
    return letraControl(texto) == esperada;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int VRef(char* parte1, char* parte2, int numero,
                                                           const char* control1, const char* control2)
{
    const char esperada1 = control1[0];
    const char esperada2 = control2[0];
    if (std::strlen(parte1) != 7 || std::strlen(parte2) != 7 || numero < 0 || numero > 9999)
        return 2;
    if (!letraCoincide(parte1, numero, esperada1))
        return 0;
    return letraCoincide(parte2, numero, esperada2) ? 1 : 0;
}
