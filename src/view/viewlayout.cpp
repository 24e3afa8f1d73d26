// SPDX-License-Identifier: MIT
// The process-wide layout record (std only).
#include "view/viewlayout.h"

namespace sorvan {

ViewLayout& viewLayout()
{
    static ViewLayout layout;
    return layout;
}

}  // namespace sorvan
