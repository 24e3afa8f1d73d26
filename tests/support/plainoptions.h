// SPDX-License-Identifier: MIT
// The grid computation's plainest path: one thread, no value cache; the others are checked against it.
#ifndef SORVAN_TESTS_SUPPORT_PLAINOPTIONS_H
#define SORVAN_TESTS_SUPPORT_PLAINOPTIONS_H

#include "hydraulics/gridcomputation.h"

namespace sorvan::test {

inline GridOptions plainOptions()
{
    GridOptions options;
    options.threads = 1;
    options.cache = ValueCache::off;
    return options;
}

}  // namespace sorvan::test

#endif
