// SPDX-License-Identifier: MIT
// Lookup in a dialog template (no toolkit).
#include "dialogs/dialogtemplate.h"

namespace sorvan {

const ControlTemplate* DialogTemplate::find(int id) const
{
    if (id == kNoId)
        return nullptr;
    for (const ControlTemplate& c : controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

}  // namespace sorvan
