#pragma once

#include <QString>

// Checks of the codes that users type: Spanish personal and company tax
// identities, the region's own identity document, the control digits of a
// 20-digit bank account code, postcodes against their province and the
// control character of a 13-character receipt number. No state, no
// database; malformed input gives false.

// A personal tax identity: eight digits and the letter of their value
// modulo 23; or X, Y, Z (standing for 0, 1, 2) or K, L, M followed by seven
// digits and the letter of that number. Lower-case letters fail.
bool EsNIFValido(const QString& documento);

// A company tax identity: an organisation letter, seven digits and the
// control, a letter for the organisations P, Q, S, N, R and W and a digit for
// every other one.
bool EsCIFValido(const QString& documento);

// The region's own identity document: "QX" and seven digits.
bool EsDocumentoQXValido(const QString& documento);

// X, Y, Z (foreigners) and K, L, M (special personal identities).
bool EsLetraNIFNIE(const QString& letra);

// Whether an identity belongs to a person rather than a company: it begins
// with a digit or with one of the letters of EsLetraNIFNIE.
bool EsDocumentoDePersona(const QString& documento);

// The two control digits (positions 9 and 10) of a 20-digit account code:
// entity and office with the weights 4, 8, 5, 10, 9, 7, 3, 6, the account
// number with 1, 2, 4, 8, 5, 10, 9, 7, 3, 6, each sum taken to 11 minus its
// remainder modulo 11 (0 and 1 stay). Any non-digit makes the code invalid.
bool EsCuentaBancariaValida(const QString& cuenta);

// Five digits whose first two are the province code (a one-character code
// counts with a leading "0") and whose last three are not "000".
bool EsCodigoPostalDeProvincia(const QString& codigoPostal, const QString& provincia);

// A 13-character receipt number that begins with `prefijo`: its first 12
// characters, each written as its value in 0-9A-Z (0 to 35) one after the
// other, read as a signed 64-bit number (wrapping beyond it); the last
// character is 7 minus that number's remainder modulo 7, or 0 for no
// remainder. A character outside 0-9A-Z makes the number invalid.
bool EsNumJustificanteValido(const QString& prefijo, const QString& numero);

// Every character a digit from 0 to 9; true for the empty text.
bool SonSoloDigitos(const QString& texto);
