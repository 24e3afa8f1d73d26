// SPDX-License-Identifier: MIT
// Whether the code under test opened a file, as the kernel records it (inotify).
#ifndef SORVAN_TESTS_SUPPORT_OPENWATCH_H
#define SORVAN_TESTS_SUPPORT_OPENWATCH_H

#include <string>

#include <sys/inotify.h>
#include <unistd.h>

namespace sorvan::test {

// Whether a file was opened or read since the watch began, as the kernel records it: no
// library is preloaded into the code under test, and a refused open is seen as well.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& path)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          m_watch(m_fd >= 0 ? ::inotify_add_watch(m_fd, path.c_str(), IN_OPEN | IN_ACCESS) : -1)
    {
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    bool watching() const { return m_watch >= 0; }
    // True when an event came since the last call.
    bool opened()
    {
        char events[4096];
        bool any = false;
        while (::read(m_fd, events, sizeof events) > 0)
            any = true;
        return any;
    }

private:
    int m_fd, m_watch;
};

}  // namespace sorvan::test

#endif
