// SPDX-License-Identifier: MIT
// The process-wide layout record (std only).
#include "render/viewlayout.h"

namespace sorvan {

ViewLayout& viewLayout()
{
    static ViewLayout layout;
    return layout;
}

}  // namespace sorvan
