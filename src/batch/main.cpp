// SPDX-License-Identifier: MIT
// sorvan-batch: the command-line companion. Placeholder until its modes land.
#include <cstdio>

int main()
{
    std::puts("sorvan-batch: not built yet");
    return 0;
}
