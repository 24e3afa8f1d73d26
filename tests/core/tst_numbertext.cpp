// SPDX-License-Identifier: MIT
// The printf-style formatter and the lenient and strict number readers, as tables of cases.
#include "core/numbertext.h"

#include <gtest/gtest.h>

#include <clocale>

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

}  // namespace
}  // namespace sorvan
