// SPDX-License-Identifier: MIT
// The program's initial project, as File New makes it.
#ifndef SORVAN_TESTS_SUPPORT_FRESHPROJECT_H
#define SORVAN_TESTS_SUPPORT_FRESHPROJECT_H

#include "model/projectdata.h"

#include <gtest/gtest.h>

namespace sorvan::test {

inline ProjectData freshProject()
{
    ProjectData data;
    EXPECT_TRUE(initProjectData(data));
    return data;
}

}  // namespace sorvan::test

#endif
