// SPDX-License-Identifier: MIT
// The reader's fuzzer stops where the reader stops, so its time goes to the reader.
#include "fuzzinput.h"
#include "support/projectbytes.h"

#include <gtest/gtest.h>

namespace sorvan {
namespace {

TEST(FuzzInput, OnlyAFileTheReaderTakesIsReportedAndStoredAgain)
{
    ProjectData d;
    ASSERT_TRUE(initProjectData(d));
    d.nx = d.ny = 1500;
    ASSERT_TRUE(resizeResultArrays(d));
    const std::string whole = test::storedBytes(d, {});
    EXPECT_TRUE(fuzz::readShowAndStore(whole));
    // Cut inside the last word: the part-read record asks for 2.25 million nodes that the
    // few hundred bytes do not hold.
    EXPECT_FALSE(fuzz::readShowAndStore(std::string_view(whole).substr(0, whole.size() - 1)));
    std::string refused = whole;
    refused += test::extensionBlockBytes(R"({"version":1,"version":1})");
    EXPECT_FALSE(fuzz::readShowAndStore(refused));
}

} // namespace
} // namespace sorvan
