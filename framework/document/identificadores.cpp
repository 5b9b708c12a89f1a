/*
 * Decides whether typed codes are well formed, mostly by recomputing their control characters.
 * Lengths and characters are tested before the text is indexed or converted, so malformed input
 * ends in false and does not reach an out-of-range position. The constant strings serve as lookup
 * tables in which a character's position is the computed value. Nothing is stored between calls.
 */
#include "document/identificadores.h"

#include "foundation/constantes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// The position is the remainder modulo 23, so the order of the letters is part of the rule.
const QString kLetrasNIF = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
const QString kLetrasNIE = QStringLiteral("XYZKLM");
const QString kOrganizacionesCIF = QStringLiteral("ABCDEFGHJNPQRSUVW");
const QString kOrganizacionesConLetra = QStringLiteral("PQSNRW");
// The position is the control value: 0 gives J, 1 gives A and 9 gives I.
const QString kLetrasControlCIF = QStringLiteral("JABCDEFGHI");
const QString kAlfabetoJustificante = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

constexpr qsizetype kLongitudDocumento = 9;
constexpr qsizetype kLongitudCuenta = 20;
constexpr qsizetype kLongitudCodigoPostal = 5;
constexpr qsizetype kLongitudJustificante = 13;

bool esDigito(QChar c)
{
    // QChar::isDigit would also accept digits of other scripts, for which valorDigito would give
    // wrong values.
    return c >= u'0' && c <= u'9';
}

int valorDigito(QChar c)
{
    return c.unicode() - u'0';
}

// Control digit of a run of digits with the account-code weights, the last
// weights when the run is shorter than ten.
int controlCuenta(QStringView digitos)
{
    static constexpr std::array<int, 10> pesos = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    // Aligns the run with the end of the table: eight digits give 2, so the first is weighted by 4
    // and the last by 6.
    const qsizetype desplazamiento = qsizetype(pesos.size()) - digitos.size();
    int suma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i)
        suma += valorDigito(digitos[i]) * pesos[size_t(desplazamiento + i)];
    const int resto = suma % 11;
    // The result stays between 0 and 9, so it can be compared with one digit: 00000001 sums 6 and
    // gives 5.
    return resto < 2 ? resto : 11 - resto;
}

} // namespace

bool SonSoloDigitos(const QString& texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), esDigito);
}

bool EsNIFValido(const QString& documento)
{
    if (documento.size() != kLongitudDocumento)
        return false;
    const QChar inicial = documento.front();
    QString numero;
    if (esDigito(inicial))
        numero = documento.left(8);
    else if (QStringLiteral("KLMX").contains(inicial))
        numero = documento.mid(1, 7);
    else if (inicial == u'Y')
        numero = u'1' + documento.mid(1, 7);
    else if (inicial == u'Z')
        numero = u'2' + documento.mid(1, 7);
    else
        return false;
    if (!SonSoloDigitos(numero))
        return false;
    const QChar letra = documento.back();
    // For example, 12345678 leaves 14 modulo 23, which is the letter Z.
    return letra >= u'A' && letra <= u'Z' && letra == kLetrasNIF.at(numero.toInt() % 23);
}

bool EsCIFValido(const QString& documento)
{
    if (documento.size() != kLongitudDocumento || !kOrganizacionesCIF.contains(documento.front()))
        return false;
    const QStringView digitos = QStringView(documento).mid(1, 7);
    if (!std::all_of(digitos.begin(), digitos.end(), esDigito))
        return false;
    int suma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        const int d = valorDigito(digitos[i]);
        // The 1st, 3rd, 5th and 7th digits count doubled, by their digit sum.
        suma += i % 2 == 0 ? (2 * d) / 10 + (2 * d) % 10 : d;
    }
    // The outer modulo turns 10 into 0. For 1234567 the doubled digits add 2 + 6 + 1 + 5 and the
    // others 2 + 4 + 6, in all 26, so the control is 4, or D as a letter.
    const int control = (10 - suma % 10) % 10;
    const QChar ultimo = documento.back();
    if (kOrganizacionesConLetra.contains(documento.front()))
        return ultimo == kLetrasControlCIF.at(control);
    return esDigito(ultimo) && valorDigito(ultimo) == control;
}

bool EsDocumentoQXValido(const QString& documento)
{
    return documento.size() == kLongitudDocumento && documento.startsWith(CONST_QX)
           && SonSoloDigitos(documento.mid(CONST_QX.size()));
}

bool EsLetraNIFNIE(const QString& letra)
{
    // The length test matters because contains looks for a substring: the empty text or "XY" would
    // be found as well.
    return letra.size() == 1 && kLetrasNIE.contains(letra);
}

bool EsDocumentoDePersona(const QString& documento)
{
    return !documento.isEmpty() && (esDigito(documento.front()) || EsLetraNIFNIE(documento.left(1)));
}

bool EsCuentaBancariaValida(const QString& cuenta)
{
    if (cuenta.size() != kLongitudCuenta || !SonSoloDigitos(cuenta))
        return false;
    const QStringView v(cuenta);
    return valorDigito(v[8]) == controlCuenta(v.mid(0, 8)) && valorDigito(v[9]) == controlCuenta(v.mid(10, 10));
}

bool EsCodigoPostalDeProvincia(const QString& codigoPostal, const QString& provincia)
{
    // Province "8" becomes "08", so 08001 passes with it and 08000 does not.
    const QString codigoProvincia = provincia.size() == 1 ? u'0' + provincia : provincia;
    return codigoPostal.size() == kLongitudCodigoPostal && SonSoloDigitos(codigoPostal)
           && codigoPostal.left(2) == codigoProvincia && codigoPostal.right(3) != QLatin1String("000");
}

bool EsNumJustificanteValido(const QString& prefijo, const QString& numero)
{
    if (numero.size() != kLongitudJustificante || numero.left(3) != prefijo)
        return false;
    // The values written in decimal one after the other, read as one number;
    // the receipts' own rule wraps it at 64 bits and divides it as a double.
    std::uint64_t n = 0;
    // A value of 10 or more moves the number two decimal places: "1A2" adds 1, 10 and 2 and
    // becomes 1102. Unsigned arithmetic keeps the wrap well defined.
    for (qsizetype i = 0; i < kLongitudJustificante - 1; ++i) {
        const qsizetype valor = kAlfabetoJustificante.indexOf(numero.at(i));
        if (valor < 0)
            return false;
        const QString cifras = QString::number(valor);
        for (const QChar c : cifras)
            n = n * 10 + std::uint64_t(valorDigito(c));
    }
    // Beyond 2 to the 53rd a double no longer holds every integer, so an integer remainder here
    // could give another control. A remainder of 3 asks for 4, and 0 asks for 0.
    const int resto = int(std::fmod(double(std::int64_t(n)), 7.0));
    const int control = resto > 0 ? 7 - resto : resto;
    return numero.right(1) == QString::number(control);
}
