// SPDX-License-Identifier: MIT
// The example projects as the program's user entered them, shared by the batch tests.
#ifndef SORVAN_TESTS_BATCH_EXAMPLES_H
#define SORVAN_TESTS_BATCH_EXAMPLES_H

#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <string>
#include <vector>

namespace sorvan::examples {

struct Example {
    std::string fileName;
    ProjectData data; // user units, as the dialogs leave them before the save
    ProjectExtensions extensions = {};
};

std::vector<Example> allExamples();

// The smallest project of each aquifer type (one pumping and one monitoring well on a
// 4 x 3 grid), whose report and saved project are kept as golden files.
std::vector<Example> goldenFixtures();

} // namespace sorvan::examples

#endif
