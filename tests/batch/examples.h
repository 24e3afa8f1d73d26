// SPDX-License-Identifier: MIT
// The example projects as the program's user entered them, shared by the batch tests.
#ifndef SORVAN_TESTS_BATCH_EXAMPLES_H
#define SORVAN_TESTS_BATCH_EXAMPLES_H

#include "model/projectdata.h"

#include <string>
#include <vector>

namespace sorvan::examples {

struct Example {
    std::string fileName;
    ProjectData data;  // user units, as the dialogs leave them before the save
};

std::vector<Example> allExamples();

}  // namespace sorvan::examples

#endif
