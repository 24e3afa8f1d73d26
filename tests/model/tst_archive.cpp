// SPDX-License-Identifier: MIT
// The archive's three item kinds, byte for byte, and its end-of-file error.
#include "model/archive.h"

#include "core/numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>
#include <string>

namespace sorvan {
namespace {

// Each test runs an Archive over a string stream: built on an output stream it writes items, built
// on an input stream it takes them back. The stored bytes are compared with a list written out by
// hand, and the same bytes then feed a second Archive to check the way back. Items are read in the
// order they lie in the stream, so a word read correctly after a text also shows that the text
// ended where it should.
std::string stored(void (*store)(Archive&))
{
    std::ostringstream out(std::ios::binary);
    Archive archive(out);
    store(archive);
    return out.str();
}

// Goes through uint8_t so that values above 127, such as 0xC8, can be listed as plain ints where
// char is signed. Zero bytes are kept, which a string built from a plain literal would cut off.
std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (int v : values)
        text.push_back(char(std::uint8_t(v)));
    return text;
}

TEST(Archive, WordsAreLittleEndianLow16BitsAndReadZeroExtended)
{
    const std::string data = stored([](Archive& a) {
        a.writeWord(200);
        // 65541 is 0x10005; the upper half is dropped and 05 00 is stored.
        a.writeWord(65536 + 5);
        // The sign does not survive: -1 is stored as FF FF and comes back as 65535.
        a.writeWord(-1);
    });
    EXPECT_EQ(data, bytes({ 0xC8, 0x00, 0x05, 0x00, 0xFF, 0xFF }));
    std::istringstream in(data);
    Archive archive(in);
    EXPECT_EQ(archive.readWord(), 200);
    EXPECT_EQ(archive.readWord(), 5);
    EXPECT_EQ(archive.readWord(), 65535);
}

// Prefix forms by length: below 255 one byte; below 0xFFFE 0xFF + 2 bytes; else 0xFF FFFF + 4 bytes.
struct PrefixCase {
    const char* name;
    std::size_t length;
    // The expected bytes in front of the characters, low byte first within each count.
    std::string prefix;
};

TEST(Archive, TextPrefixFormsRoundTrip)
{
    // The lengths sit on both sides of each change of form. 0xFFFE already needs four bytes,
    // because FF FE FF at the start of a text marks wide characters. 70000 is 0x00011170, hence 70
    // 11 01 00.
    const PrefixCase cases[] = {
        { "empty", 0, bytes({ 0x00 }) },
        { "254 one byte", 254, bytes({ 0xFE }) },
        { "255 two-byte form", 255, bytes({ 0xFF, 0xFF, 0x00 }) },
        { "0xFFFD last two-byte", 0xFFFD, bytes({ 0xFF, 0xFD, 0xFF }) },
        { "0xFFFE four-byte form", 0xFFFE, bytes({ 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00 }) },
        { "70000 four-byte form", 70000, bytes({ 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00 }) },
    };
    for (const auto& c : cases) {
        std::string text(c.length, 'a');
        // The different last character reveals a text that is cut or shifted at its end; back() on
        // an empty string is undefined, hence the test.
        if (!text.empty())
            text.back() = 'z';
        std::ostringstream out(std::ios::binary);
        Archive store(out);
        store.writeText(text);
        const std::string data = out.str();
        ASSERT_EQ(data.size(), c.prefix.size() + c.length) << c.name;
        EXPECT_EQ(data.substr(0, c.prefix.size()), c.prefix) << c.name;
        std::istringstream in(data);
        Archive load(in);
        EXPECT_EQ(load.readText(), text) << c.name;
        // The read position must be the end of the data, neither short of it nor beyond.
        EXPECT_EQ(load.position(), data.size()) << c.name;
    }
}

TEST(Archive, WideTextIsReadAsLatin1WithQuestionMarks)
{
    // FF FFFE marks UTF-16; then a plain prefix counting 2-byte units:
    // 'A', U+00E9, U+03A9 (beyond Latin-1), U+1F600 as a surrogate pair, 'z'.
    const std::string data = bytes({ 0xFF, 0xFE, 0xFF, 0x06, 'A', 0x00, 0xE9, 0x00, 0xA9, 0x03, 0x3D, 0xD8,
        0x00, 0xDE, 'z', 0x00, 0x07, 0x00 });
    std::istringstream in(data);
    Archive archive(in);
    // Six units give five characters: the surrogate pair becomes one question mark, not two.
    EXPECT_EQ(archive.readText(), "A\xE9??z");
    // This word follows the text directly, so it reads as 7 only if all twelve bytes of the six
    // units were consumed.
    EXPECT_EQ(archive.readWord(), 7);
}

TEST(Archive, WideTextWithTwoBytePrefix)
{
    // 0x012C is 300 and counts units, so 600 bytes follow.
    std::string data = bytes({ 0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01 }); // 300 units
    for (int k = 0; k < 300; ++k)
        data += bytes({ 'b', 0x00 });
    std::istringstream in(data);
    Archive archive(in);
    EXPECT_EQ(archive.readText(), std::string(300, 'b'));
}

// "%12.3e" with three exponent digits, always 12 characters after the prefix 0x0C.
TEST(Archive, NumbersAreTwelveCharacterTexts)
{
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = { { 1000, "  1.000e+003" }, { 0.0001f, "  1.000e-004" }, { 0, "  0.000e+000" },
        { -0.5f, " -5.000e-001" }, { 1234.567f, "  1.235e+003" }, { -3.0e-30f, " -3.000e-030" } };
    for (const auto& c : cases) {
        std::ostringstream out(std::ios::binary);
        Archive archive(out);
        archive.writeNum(c.value);
        EXPECT_EQ(out.str(), std::string(1, '\x0C') + c.text) << c.text;
    }
}

// A run of numbers, long enough to be formatted in pieces side by side, is the items of
// writeNum one after the other, texts from the printf-style formatter.
TEST(Archive, RunOfNumbersIsTheNumbersOneByOne)
{
    std::vector<float> values(50000);
    // Every fifth value is a negative zero, whose sign must be printed; the others run from about
    // -6.6 to 9.9, so both signs occur.
    for (std::size_t n = 0; n < values.size(); ++n)
        values[n] = n % 5 == 0 ? -0.0f : (float(n) - 20000.5f) * 3.3e-4f;
    // The smallest subnormal and the largest float test both ends of the exponent range.
    values[7] = 1e-45f;
    values[11] = 3.4028235e38f;
    std::ostringstream out(std::ios::binary);
    Archive archive(out);
    archive.writeNums(values.data(), values.size());
    std::string expected;
    for (float v : values) {
        const std::string text = formatText("%12.3e", double(v));
        // One byte is enough for the length, since these texts stay far below 255 characters.
        expected += char(text.size());
        expected += text;
    }
    EXPECT_EQ(out.str(), expected);
    EXPECT_EQ(archive.position(), expected.size());
}

TEST(Archive, NumbersAreReadLikeAtof)
{
    struct Case {
        const char* text;
        float expected;
    };
    // Leading blanks are skipped and reading stops at the first character that is not part of a
    // number; with no number at all the result is 0. A value too large for a float gives infinity,
    // not an error.
    const Case cases[] = { { "  1.235e+003", 1235.0f }, { " -5.000e-001", -0.5f }, { "12abc", 12.0f },
        { "   ", 0.0f }, { "abc", 0.0f }, { "", 0.0f }, { "1e999", INFINITY } };
    for (const auto& c : cases) {
        std::ostringstream out(std::ios::binary);
        Archive store(out);
        store.writeText(c.text);
        std::istringstream in(out.str());
        Archive load(in);
        EXPECT_EQ(load.readNum(), c.expected) << '"' << c.text << '"';
    }
}

TEST(Archive, ReadingPastTheEndRaisesTheEndOfFileError)
{
    struct Case {
        const char* name;
        std::string data;
        int what; // 0 word, 1 text
    };
    // The 4 GiB case has one character behind its count. It must end in the same error as the
    // others; an allocation failure from reserving the claimed size would not be caught below.
    const Case cases[] = {
        { "empty word", "", 0 },
        { "half a word", bytes({ 0x01 }), 0 },
        { "text shorter than its prefix", bytes({ 0x05, 'a', 'b' }), 1 },
        { "four-byte prefix claiming 4 GiB", bytes({ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'x' }), 1 },
        { "wide text cut short", bytes({ 0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00 }), 1 },
        { "prefix cut short", bytes({ 0xFF, 0x10 }), 1 },
    };
    for (const auto& c : cases) {
        std::istringstream in(c.data);
        Archive archive(in);
        try {
            if (c.what == 0)
                archive.readWord();
            else
                archive.readText();
            // Reached only if the read returned normally.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ArchiveEndOfFileError& error) {
            EXPECT_STREQ(error.what(), "An attempt was made to access an unnamed file past its end.")
                << c.name;
        }
    }
}

} // namespace
} // namespace sorvan
