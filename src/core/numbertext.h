// SPDX-License-Identifier: MIT
// Numbers as text: the one printf-style formatter and the two readers (std only).
#ifndef SORVAN_CORE_NUMBERTEXT_H
#define SORVAN_CORE_NUMBERTEXT_H

#include "core/floatround.h"  // the readers round through toFloat

#include <cstddef>
#include <string>
#include <string_view>

namespace sorvan {

// printf-style formatting as the program's documented formats expect: %e, %E, %g and %G
// always write at least three exponent digits ("%12.3e" of 1000 is "  1.000e+003"), with
// the field width counted after widening. Locale-independent: the decimal point is '.'.
std::string formatText(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Appends what formatText("%*.*e", width, precision, value) gives, without parsing a
// format: the digits come from std::to_chars (correctly rounded, as printf rounds) and the
// exponent is widened to three digits. For the bulk of a grid; any value gives the same
// bytes as formatText (NaN and infinities are passed to it).
void appendScientific(std::string& out, double value, int width, int precision);
// The same text written at out, which has room for scientificRoom(width, precision)
// characters (no terminator); returns the end of the text. For a grid's rows, formatted
// in place.
char* writeScientific(char* out, double value, int width, int precision);
// The field width, or the longest text of that precision ("-d.ddde+ddd"; printf takes a
// negative precision as 6), whichever is more.
constexpr std::size_t scientificRoom(int width, int precision)
{
    const long long field = width < 0 ? -static_cast<long long>(width) : width;
    const long long longest = (precision < 0 ? 6 : precision) + 8;
    return static_cast<std::size_t>(field > longest ? field : longest);
}

// Lenient reading of an edit field: at most maxChars characters are looked at; an empty
// text leaves the value unchanged and returns false. Otherwise the longest leading decimal
// number (leading white space skipped; sign, digits, point, exponent) is stored, or 0 when
// the text does not begin with one, and true is returned. Trailing text is ignored.
constexpr int kLenientFieldChars = 29;
bool readLenientFloat(std::string_view text, float& value, int maxChars = kLenientFieldChars);
// The integer form: a leading, optionally signed, decimal integer (12.9 gives 12),
// clamped to the int range.
bool readLenientInt(std::string_view text, int& value, int maxChars = kLenientFieldChars);

// Strict reading (the dialogs with data exchange): at most 31 characters; blanks and tabs
// around the number are allowed, anything else after it fails; a value of 0 fails unless
// the text starts with the digit 0 (so empty, -0 and +0 fail, 0 and 0.0 pass). A result
// outside the float range fails too. On failure value is unchanged.
bool readStrictFloat(std::string_view text, float& value);

// The shortest "%g" text, of 6 to 9 significant digits, that readStrictFloat gives back as
// value: what a dialog shows in a field it fills. The 9-digit text when none does (-0, NaN).
std::string shortestFloatText(float value);

// Parses like the C library's atof, locale-independent: leading white space, then the
// longest valid decimal number; 0 when there is none.
double parseLeadingDouble(std::string_view text, std::size_t* consumed = nullptr);

}  // namespace sorvan

#endif
