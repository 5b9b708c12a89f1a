#pragma once

// Checks the two control letters of a cadastral reference split in its
// pieces: part 1 and part 2 (seven characters each, upper-cased in place),
// the four-digit number, and the expected first and second control letters
// (only the first character of each is read).
// Returns 2 for a bad format, 1 when both letters match, 0 otherwise.
extern "C" int VRef(char* parte1, char* parte2, int numero, const char* control1, const char* control2);
