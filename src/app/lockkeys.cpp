// SPDX-License-Identifier: MIT
// The keyboard's lock states, read from the X server's keyboard indicators where there is one.
#include "app/lockkeys.h"

#include <QGuiApplication>

#ifdef SORVAN_HAVE_X11
// Last: the X headers define macros (None, Status, Bool) that Qt's headers must not see.
#include <X11/XKBlib.h>
#endif

namespace sorvan {

#ifdef SORVAN_HAVE_X11
namespace {
bool indicatorOn(Display* display, const char* name)
{
    const Atom atom = XInternAtom(display, name, True);
    if (atom == 0)
        return false;
    int on = 0;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on != 0;
}
}  // namespace
#endif

std::optional<LockKeys> queryLockKeys()
{
#ifdef SORVAN_HAVE_X11
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    return LockKeys{indicatorOn(display, "Caps Lock"), indicatorOn(display, "Num Lock"),
        indicatorOn(display, "Scroll Lock")};
#else
    return std::nullopt;
#endif
}

}  // namespace sorvan
