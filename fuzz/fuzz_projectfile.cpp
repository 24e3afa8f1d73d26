// SPDX-License-Identifier: MIT
// libFuzzer entry: arbitrary bytes read as a project file, then reported and written back.
#include "fuzzinput.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    (void)sorvan::fuzz::readShowAndStore(std::string_view(reinterpret_cast<const char*>(bytes), size));
    return 0;
}
