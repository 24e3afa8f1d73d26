// SPDX-License-Identifier: MIT
// Numbers as text: printf with three-digit exponents, the lenient and strict readers (std only).
#include "core/numbertext.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <locale.h>

#if defined(__APPLE__)
#include <xlocale.h>
#endif

namespace sorvan {
namespace {

// Runs the C library's formatting and parsing in the "C" locale whatever the process's
// locale is (Qt sets the user's locale at start-up), so the decimal point is always '.'.
class CLocaleScope {
public:
    // The switch lasts as long as the object lives. Scopes may nest, because each one restores the
    // locale it found.
    CLocaleScope()
    {
#if defined(_WIN32)
        m_previous = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
        // The name is copied into a string because the next setlocale call may overwrite the text
        // behind the returned pointer.
        m_oldNumeric = std::setlocale(LC_NUMERIC, nullptr);
        std::setlocale(LC_NUMERIC, "C");
#else
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
        m_previous = uselocale(cLocale);
#endif
    }
    ~CLocaleScope()
    {
#if defined(_WIN32)
        // The numeric locale goes back first, while the thread still has a locale of its own;
        // after the mode is restored the call could reach the whole process.
        std::setlocale(LC_NUMERIC, m_oldNumeric.c_str());
        _configthreadlocale(m_previous);
#else
        uselocale(m_previous);
#endif
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
#if defined(_WIN32)
    int m_previous;
    std::string m_oldNumeric;
#else
    locale_t m_previous;
#endif
};

// Formats one value with one conversion. When the text does not fit the stack buffer, snprintf's
// return value, which leaves out the terminating null, gives the exact size for a second pass. A
// formatting error gives an empty string.
template <typename T>
std::string formatOne(const std::string& conversion, T value)
{
    char buffer[512];
    int n = std::snprintf(buffer, sizeof buffer, conversion.c_str(), value);
    if (n < 0)
        return {};
    if (std::size_t(n) < sizeof buffer)
        return std::string(buffer, std::size_t(n));
    std::string big(std::size_t(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), conversion.c_str(), value);
    big.resize(std::size_t(n));
    return big;
}

// "1.000e+03" -> "1.000e+003": the documented runtime always writes three exponent digits.
void widenExponent(std::string& text)
{
    std::size_t e = text.find_first_of("eE");
    if (e == std::string::npos || e + 1 >= text.size())
        return;
    std::size_t digits = e + 1;
    if (text[digits] == '+' || text[digits] == '-')
        ++digits;
    std::size_t count = 0;
    while (digits + count < text.size() && std::isdigit(static_cast<unsigned char>(text[digits + count])))
        ++count;
    if (count > 0 && count < 3)
        text.insert(digits, 3 - count, '0');
}

// Fills text up to width and never shortens it. Zeros go in after a sign, so "-1.5" at width 7
// becomes "-0001.5". Left alignment wins over zeros, and text that does not end in a digit gets
// spaces.
void pad(std::string& text, int width, bool left, bool zero)
{
    if (width <= 0 || text.size() >= std::size_t(width))
        return;
    std::size_t fill = std::size_t(width) - text.size();
    if (left) {
        text.append(fill, ' ');
    } else if (zero && !text.empty() && (std::isdigit(static_cast<unsigned char>(text.back())))) {
        std::size_t at = (text[0] == '-' || text[0] == '+' || text[0] == ' ') ? 1 : 0;
        text.insert(at, fill, '0');
    } else {
        text.insert(0, fill, ' ');
    }
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Length of the longest decimal number at the start of text (after white space was
// skipped by the caller): sign, digits, point, digits, and an exponent only when complete.
std::size_t scanDecimal(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissaDigits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        ++i;
        ++mantissaDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return 0;
    // The exponent is first read with j, and i moves only if a digit was found: "1e5x" gives 3,
    // and "1.5e+" also gives 3, leaving the e unread.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        std::size_t expDigits = 0;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            i = j;
    }
    return i;
}

std::string_view capped(std::string_view text, int maxChars)
{
    if (maxChars >= 0 && text.size() > std::size_t(maxChars))
        text = text.substr(0, std::size_t(maxChars));
    // A field's text ends at its terminator.
    std::size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

}  // namespace

// Copies plain text and handles one conversion at a time: the padding flags and width are taken
// out, formatOne formats the bare value, and the padding is added here. That order matters,
// because a widened exponent must count towards the width: "%10.2e" of 1000 gives "1.00e+003" with
// one space in front. The arguments must match the format's conversions in number, order and type,
// as for printf.
std::string formatText(const char* format, ...)
{
    CLocaleScope cLocale;
    va_list args;
    va_start(args, format);
    std::string out;
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        const char* start = p++;
        bool left = false, zero = false;
        std::string flags;
        while (*p && std::strchr("-+ #0", *p)) {
            left |= *p == '-';
            zero |= *p == '0';
            flags += *p++;
        }
        int width = -1;
        if (*p == '*') {
            width = va_arg(args, int);
            if (width < 0) {
                left = true;
                width = -width;
            }
            ++p;
        } else if (std::isdigit(static_cast<unsigned char>(*p))) {
            width = 0;
            while (std::isdigit(static_cast<unsigned char>(*p)))
                width = width * 10 + (*p++ - '0');
        }
        std::string precision;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                int prec = va_arg(args, int);
                precision = std::string(1, '.').append(std::to_string(prec < 0 ? 0 : prec));
                ++p;
            } else {
                int prec = 0;
                while (std::isdigit(static_cast<unsigned char>(*p)))
                    prec = prec * 10 + (*p++ - '0');
                precision = std::string(1, '.').append(std::to_string(prec));
            }
        }
        std::string length;
        while (*p && std::strchr("hlLqjzt", *p))
            length += *p++;
        char conversion = *p ? *p++ : '\0';
        // The conversion without its width: padding is applied after the exponent is widened.
        std::string bare = "%";
        // The - and 0 flags only concern padding, which pad does later; +, space and # shape the
        // number itself and stay.
        std::string flagsNoPad;
        for (char f : flags)
            if (f != '-' && f != '0')
                flagsNoPad += f;
        bare += flagsNoPad + precision + length + conversion;
        std::string piece;
        // va_arg must name the type the caller passed, after promotion: float arrives as double,
        // and char and short as int. A wrong branch would misread this argument and could misread
        // those after it.
        switch (conversion) {
        case 'e': case 'E': case 'g': case 'G': case 'f': case 'F': case 'a': case 'A':
            if (length == "L")
                piece = formatOne(bare, va_arg(args, long double));
            else
                piece = formatOne(bare, va_arg(args, double));
            if (conversion == 'e' || conversion == 'E' || conversion == 'g' || conversion == 'G')
                widenExponent(piece);
            break;
        case 'd': case 'i':
            if (length == "l")
                piece = formatOne(bare, va_arg(args, long));
            else if (length == "ll" || length == "j" || length == "q")
                piece = formatOne(bare, va_arg(args, long long));
            else if (length == "z" || length == "t")
                piece = formatOne(bare, va_arg(args, long));
            else
                piece = formatOne(bare, va_arg(args, int));
            break;
        case 'u': case 'x': case 'X': case 'o':
            if (length == "l")
                piece = formatOne(bare, va_arg(args, unsigned long));
            else if (length == "ll" || length == "j" || length == "q")
                piece = formatOne(bare, va_arg(args, unsigned long long));
            else if (length == "z" || length == "t")
                piece = formatOne(bare, va_arg(args, unsigned long));
            else
                piece = formatOne(bare, va_arg(args, unsigned));
            break;
        case 'c':
            piece = std::string(1, char(va_arg(args, int)));
            break;
        case 's': {
            const char* s = va_arg(args, const char*);
            piece = formatOne(bare, s ? s : "(null)");
            break;
        }
        case 'p':
            piece = formatOne(bare, va_arg(args, void*));
            break;
        default:
            // Unknown conversion: copy it as written.
            piece.assign(start, p);
            width = -1;
            break;
        }
        bool numeric = std::strchr("eEgGfFaAdiuxXo", conversion) != nullptr && conversion != '\0';
        // Both "nan" and "inf" contain an n, and they are padded with spaces even under the 0
        // flag.
        bool finite = piece.find_first_of("nN") == std::string::npos || conversion == 'x' || conversion == 'X';
        pad(piece, width, left, zero && numeric && finite);
        out += piece;
    }
    va_end(args);
    return out;
}

namespace {

// The powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
// 10^(d + 1) for the estimates d of the decimal exponent whose k = d - 3 (or d - 2) is
// within the exact powers.
constexpr int kSmallestEstimate = -kLargestExactPower + 3 - 1;
constexpr int kLargestEstimate = kLargestExactPower + 3;
constexpr double kPowersOfTenAbove[] = {1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10,
                                        1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,
                                        1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,
                                        1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,
                                        1e21,  1e22,  1e23,  1e24,  1e25,  1e26};
static_assert(std::size(kPowersOfTenAbove) == kLargestEstimate - kSmallestEstimate + 1);

// The four significant digits (1000..9999) and decimal exponent of magnitude (positive,
// finite) rounded to nearest with ties to even, as printf rounds, when one exactly rounded
// division or multiplication by a power of ten decides them beyond doubt; false leaves
// the ties, near-ties and far exponents to the general conversion.
bool fourSignificantDigits(double magnitude, int& digits, int& exponent)
{
    // The binary exponent from the bits (subnormals go to the general conversion), and
    // floor(log10(magnitude)) or one less from it: 78913 / 2^18 is log10(2) to 6e-7,
    // exact enough for every double exponent.
    const int biased = int(std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff;
    if (biased == 0)
        return false;
    int decimalExponent = ((biased - 1023) * 78913) >> 18;
    if (decimalExponent < kSmallestEstimate || decimalExponent > kLargestEstimate)
        return false;
    // One short when magnitude reaches the next power: a comparison, not a second try (whose
    // branch the processor could not foresee). The powers below 1 are not exact: a magnitude
    // within an ulp of one lands outside 1000..9999 below and takes the general conversion.
    decimalExponent += magnitude >= kPowersOfTenAbove[decimalExponent - kSmallestEstimate] ? 1 : 0;
    const int k = decimalExponent - 3;
    if (k > kLargestExactPower || k < -kLargestExactPower)
        return false;
    // Within half an ulp (below 1e-12) of magnitude / 10^k.
    const double scaled = k >= 0 ? magnitude / kExactPowersOfTen[k] : magnitude * kExactPowersOfTen[-k];
    if (scaled >= 10000 || scaled < 1000)
        return false;
    // scaled is positive and below 10000: truncation is its floor.
    const int whole = int(scaled);
    const double fraction = scaled - double(whole);
    if (std::fabs(fraction - 0.5) < 1e-9)
        return false;
    digits = whole + (fraction > 0.5 ? 1 : 0);
    exponent = decimalExponent;
    if (digits == 10000) {
        digits = 1000;
        ++exponent;
    }
    return true;
}

// "%*.3e" of a finite value with three exponent digits at out, when fourSignificantDigits
// decides it (null otherwise).
char* writeThreeDecimals(char* out, double value, int width)
{
    int digits = 0, exponent = 0;
    const bool negative = std::signbit(value);
    if (value != 0 && !fourSignificantDigits(std::fabs(value), digits, exponent))
        return nullptr;
    const int length = int(sizeof "d.ddde+ddd") - 1 + (negative ? 1 : 0);
    char* p = out;
    // The padding of the grid's fields ("%12.3e": one or two blanks) without a call.
    const int padding = width - length;
    if (padding == 1 || padding == 2) {
        p[0] = ' ';
        p[padding - 1] = ' ';
        p += padding;
    } else if (padding > 0) {
        std::memset(p, ' ', std::size_t(padding));
        p += padding;
    }
    if (negative)
        *p++ = '-';
    *p++ = char('0' + digits / 1000);
    *p++ = '.';
    *p++ = char('0' + digits / 100 % 10);
    *p++ = char('0' + digits / 10 % 10);
    *p++ = char('0' + digits % 10);
    *p++ = 'e';
    *p++ = exponent < 0 ? '-' : '+';
    const int e = exponent < 0 ? -exponent : exponent;
    *p++ = char('0' + e / 100);
    *p++ = char('0' + e / 10 % 10);
    *p++ = char('0' + e % 10);
    return p;
}

}  // namespace

char* writeScientific(char* out, double value, int width, int precision)
{
    constexpr int kMaxPrecision = 40;
    if (!std::isfinite(value) || width < 0 || precision < 0 || precision > kMaxPrecision) {
        const std::string text = formatText("%*.*e", width, precision, value);
        return std::copy(text.begin(), text.end(), out);
    }
    if (precision == 3)
        if (char* end = writeThreeDecimals(out, value, width))
            return end;
    // "-d.ddde-308" at the most: sign, digit, point, the digits, 'e', sign, three digits.
    char digits[kMaxPrecision + 8];
    const char* begin = digits;
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, precision);
    const char* end = written.ptr;
    // The exponent is "e+dd" or "e+ddd"; only the first needs a digit more.
    const bool twoDigits = end[-4] == 'e';
    const std::size_t length = std::size_t(end - begin) + (twoDigits ? 1 : 0);
    if (width > 0 && std::size_t(width) > length) {
        std::memset(out, ' ', std::size_t(width) - length);
        out += std::size_t(width) - length;
    }
    if (twoDigits) {
        out = std::copy(begin, end - 2, out);
        *out++ = '0';
        return std::copy(end - 2, end, out);
    }
    return std::copy(begin, end, out);
}

void appendScientific(std::string& out, double value, int width, int precision)
{
    constexpr std::size_t kOnStack = 128;
    const std::size_t room = scientificRoom(width, precision);
    if (room <= kOnStack) {
        char text[kOnStack];
        out.append(text, std::size_t(writeScientific(text, value, width, precision) - text));
        return;
    }
    std::string text(room, ' ');
    text.resize(std::size_t(writeScientific(text.data(), value, width, precision) - text.data()));
    out += text;
}

// Skips white space, measures the number with scanDecimal and passes just that part to strtod, so
// "inf", "nan" and hexadecimal forms are not taken as such: "0x10" gives 0 with one character
// consumed. No number gives 0.0 with 0 consumed; otherwise consumed counts the white space too.
double parseLeadingDouble(std::string_view text, std::size_t* consumed)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    std::size_t n = scanDecimal(text.substr(i));
    if (consumed)
        *consumed = n == 0 ? 0 : i + n;
    if (n == 0)
        return 0.0;
    std::string number(text.substr(i, n));
    CLocaleScope cLocale;
    return std::strtod(number.c_str(), nullptr);
}

// Fails only on empty text, leaving value alone. Other text without a number reads as 0, and
// anything after the number is ignored.
bool readLenientFloat(std::string_view text, float& value, int maxChars)
{
    text = capped(text, maxChars);
    if (text.empty())
        return false;
    value = toFloat(parseLeadingDouble(text));
    return true;
}

// Reads a sign and digits and ignores the rest, so "12.7" gives 12 and "abc" gives 0. Empty text
// fails; numbers outside the int range end at the nearest limit.
bool readLenientInt(std::string_view text, int& value, int maxChars)
{
    text = capped(text, maxChars);
    if (text.empty())
        return false;
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long magnitude = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Stops adding digits once the magnitude reaches 2^40, far past the int range, so long
        // input cannot overflow the long long and is still clamped below.
        if (magnitude < (1LL << 40))
            magnitude = magnitude * 10 + (text[i] - '0');
        ++i;
    }
    long long result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int>::max())
        result = std::numeric_limits<int>::max();
    if (result < std::numeric_limits<int>::min())
        result = std::numeric_limits<int>::min();
    value = static_cast<int>(result);
    return true;
}

// Unlike the lenient readers, refuses text with anything but blanks after the number, and sets
// value only on success. Only the first 31 characters are looked at.
bool readStrictFloat(std::string_view text, float& value)
{
    text = capped(text, 31);
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    char first = i < text.size() ? text[i] : '\0';
    std::size_t consumed = 0;
    double d = parseLeadingDouble(text.substr(i), &consumed);
    // parseLeadingDouble returns 0 for text without a number as well, so a zero counts only when
    // the text starts with the digit 0: "0.0" passes, "abc" fails.
    if (d == 0.0 && first != '0')
        return false;
    std::size_t j = i + consumed;
    while (j < text.size() && (text[j] == ' ' || text[j] == '\t'))
        ++j;
    if (j != text.size())
        return false;
    float f = toFloat(d);
    if (!std::isfinite(f))
        return false;
    value = f;
    return true;
}

std::string shortestFloatText(float value)
{
    std::string text;
    for (int digits = 6; digits <= 9; ++digits) {
        text = formatText("%.*g", digits, double(value));
        float back = 0;
        if (readStrictFloat(text, back) && back == value)
            break;
    }
    return text;
}

}  // namespace sorvan
