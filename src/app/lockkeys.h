// SPDX-License-Identifier: MIT
// The keyboard's Caps, Num and Scroll Lock states for the status bar's indicators.
#ifndef SORVAN_APP_LOCKKEYS_H
#define SORVAN_APP_LOCKKEYS_H

#include <optional>

namespace sorvan {

struct LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The current states, or nothing where the platform does not tell (offscreen, Wayland).
std::optional<LockKeys> queryLockKeys();

}  // namespace sorvan

#endif
