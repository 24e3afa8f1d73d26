// SPDX-License-Identifier: MIT
// The printf-style formatter and the lenient and strict number readers, as tables of cases.
#include "core/numbertext.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace sorvan {
namespace {

TEST(FormatText, TheProgramsFormats)
{
    EXPECT_EQ(formatText("%12.3e", 1000.0), "  1.000e+003");
    EXPECT_EQ(formatText("%12.3e", -0.25), " -2.500e-001");
    EXPECT_EQ(formatText("%.*g", 6, 1e-05), "1e-005");
    EXPECT_EQ(formatText("%.*g", 6, 123.456), "123.456");
    EXPECT_EQ(formatText("%-5.0fx", 12.0), "12   x");
    EXPECT_EQ(formatText("%10.2f", 3.14159), "      3.14");
    EXPECT_EQ(formatText("%6d", 42), "    42");
    EXPECT_EQ(formatText("i =%7d j =%7d", 1, 51), "i =      1 j =     51");
    EXPECT_EQ(formatText("%.17g", 0.1), "0.10000000000000001");
    EXPECT_EQ(formatText("%e", 1e100), "1.000000e+100");
    EXPECT_EQ(formatText("%5.1f%%", 50.0), " 50.0%");
}

std::string scientific(double value, int width, int precision)
{
    std::string out = "x";
    appendScientific(out, value, width, precision);
    return out.substr(1);
}

// The fast scientific writer against the printf path of formatText, which is the reference:
// ties (exactly representable halves, which printf rounds to even), carries into a new
// exponent, denormals, both zeros, the range ends and the values the fallback takes.
TEST(AppendScientific, SameBytesAsFormatText)
{
    const double kValues[] = {
        0.0, -0.0, 1000.0, -0.25, 1.5, 1.0625, -1.0625, 1.1875, 1.4375, 1062.5, 1063.5, 10.625, 0.0078125,
        9.9995, 9.9994999999999994, 9.9995000000000012, 0.99995, 99.995, 9.9995e+99, 9.9995e-100, 9.9995e+299,
        1e100, 1e-100, 1e-99, 9.99949e99, 1.0e-5, 123456789.0, 0.1, 2.5, 3.5, 0.000123456,
        std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
        2.2250738585072009e-308, std::numeric_limits<double>::min(), double(std::numeric_limits<float>::denorm_min()),
        double(std::numeric_limits<float>::min()), double(std::numeric_limits<float>::max()),
        std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
    const int kWidths[] = {0, 5, 12, 20};
    const int kPrecisions[] = {0, 1, 3, 6, 17};
    for (double v : kValues)
        for (int width : kWidths)
            for (int precision : kPrecisions)
                EXPECT_EQ(scientific(v, width, precision), formatText("%*.*e", width, precision, v))
                    << v << " width " << width << " precision " << precision;
    // A left-justifying width goes through the reference itself.
    EXPECT_EQ(scientific(1.5, -12, 3), "1.500e+000  ");
    // The documented examples.
    EXPECT_EQ(scientific(1.5, 12, 3), "  1.500e+000");
    EXPECT_EQ(scientific(-0.25, 12, 3), " -2.500e-001");
}

// Every float a grid can hold, by random bit patterns and their neighbours, as "%12.3e".
TEST(AppendScientific, RandomFloatsAsTheGridWritesThem)
{
    std::mt19937 random(20261218);
    for (int n = 0; n < 200000; ++n) {
        const float f = std::bit_cast<float>(std::uint32_t(random()));
        const double v = double(f);
        ASSERT_EQ(scientific(v, 12, 3), formatText("%12.3e", v)) << std::bit_cast<std::uint32_t>(f);
    }
    // Doubles too, of any exponent and of the exponents grids hold, at two precisions.
    std::uniform_real_distribution<double> decades(-30, 30);
    for (int n = 0; n < 100000; ++n) {
        const double any = std::bit_cast<double>((std::uint64_t(random()) << 32) | random());
        const double moderate = std::pow(10.0, decades(random)) * (n % 2 ? -1 : 1);
        ASSERT_EQ(scientific(any, 12, 3), formatText("%12.3e", any)) << any;
        ASSERT_EQ(scientific(moderate, 12, 3), formatText("%12.3e", moderate)) << moderate;
        ASSERT_EQ(scientific(moderate, 0, 6), formatText("%.6e", moderate)) << moderate;
    }
    // Ties and near-ties of the fourth digit: k + 0.5 thousandths times powers of two.
    for (int k = 1000; k < 10000; ++k)
        for (int e = -30; e <= 30; e += 3) {
            const double v = std::ldexp((k + 0.5) / 1000.0, e);
            ASSERT_EQ(scientific(v, 12, 3), formatText("%12.3e", v)) << v;
            ASSERT_EQ(scientific(std::nextafter(v, 0.0), 12, 3), formatText("%12.3e", std::nextafter(v, 0.0))) << v;
        }
}

TEST(FormatText, IgnoresTheProcessLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(formatText("%10.2f", 2.5), "      2.50");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ReadLenient, Floats)
{
    const struct {
        const char* text;
        bool changed;
        float value;
    } cases[] = {
        {"", false, 7}, {"abc", true, 0}, {"12.5xyz", true, 12.5f}, {"1e3", true, 1000},
        {"  -4.25", true, -4.25f}, {"1e", true, 1}, {".5", true, 0.5f}, {"+3", true, 3},
    };
    for (const auto& c : cases) {
        float value = 7;
        EXPECT_EQ(readLenientFloat(c.text, value), c.changed) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
    // Only the first 29 characters are looked at.
    float value = 0;
    readLenientFloat(std::string(28, ' ') + "5", value);
    EXPECT_EQ(value, 5);
    readLenientFloat(std::string(28, '0') + "12", value);
    EXPECT_EQ(value, 1);
}

TEST(ReadLenient, Integers)
{
    const struct {
        const char* text;
        bool changed;
        int value;
    } cases[] = {
        {"", false, 7}, {"12.9", true, 12}, {"abc", true, 0}, {"-8x", true, -8}, {"99999999999", true, 2147483647},
    };
    for (const auto& c : cases) {
        int value = 7;
        EXPECT_EQ(readLenientInt(c.text, value), c.changed) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(ReadStrict, AcceptsOnlyWholeNumbers)
{
    const struct {
        const char* text;
        bool ok;
        float value;
    } cases[] = {
        {"12.5xyz", false, 7}, {"", false, 7}, {"-0", false, 7}, {"+0", false, 7}, {"abc", false, 7},
        {"1e39", false, 7}, {"0", true, 0}, {"0.0", true, 0}, {" 12.5 ", true, 12.5f}, {"-3e2", true, -300},
    };
    for (const auto& c : cases) {
        float value = 7;
        EXPECT_EQ(readStrictFloat(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

// Digits counted by hand from the floats' bits: 1/3 is 0.333333343267..., its neighbours
// 2.98e-8 away, so 8 digits are needed; 123456.79f is 123456.7890625, neighbours 0.0078 away.
TEST(ShortestFloatText, FewestDigitsThatReadBackTheSameFloat)
{
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"}, {500, "500"}, {0, "0"}, {-2.5f, "-2.5"}, {1.0f / 3, "0.33333334"},
        {123456.79f, "123456.79"}, {1e-7f, "1e-007"}, {16777216, "16777216"},
        {-0.0f, "-0"},  // a text the strict reader refuses: the 9-digit form stands
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shortestFloatText(c.value), c.text) << c.text;
        float back = 7;
        if (std::string(c.text) != "-0") {
            ASSERT_TRUE(readStrictFloat(shortestFloatText(c.value), back)) << c.text;
            EXPECT_EQ(back, c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace sorvan
