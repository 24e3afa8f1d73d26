// SPDX-License-Identifier: MIT
// CSV text cells: quoting, and the apostrophe that keeps a spreadsheet from running a name.
#include "core/csvcell.h"

#include <gtest/gtest.h>

namespace sorvan {
namespace {

TEST(CsvCell, FormulaStartsGetAnApostropheAndSeparatorsAreQuoted)
{
    // Expected cells written out by hand from RFC 4180 and the apostrophe rule.
    const struct {
        std::string text, cell;
    } cases[] = {
        { "PW-1", "PW-1" },
        { "", "" },
        { "=1+2", "'=1+2" },
        { "+A", "'+A" },
        { "-5 east", "'-5 east" },
        { "@SUM(A1)", "'@SUM(A1)" },
        { "\tA", "'\tA" },
        { "\rA", "\"'\rA\"" },
        { "=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\"" },
        { "a=b", "a=b" },
        { "a, b", "\"a, b\"" },
        { "say \"hi\"", "\"say \"\"hi\"\"\"" },
        { "line\nend", "\"line\nend\"" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(csvCell(c.text), c.cell) << c.text;
}

} // namespace
} // namespace sorvan
