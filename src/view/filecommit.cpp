// SPDX-License-Identifier: MIT
// Whole-or-nothing file writing for the exports (std only, POSIX file calls).
#include "view/filecommit.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvan {

namespace {

bool fail(const std::string& path, int code, std::string& error)
{
    error = path + ": " + std::strerror(code);
    return false;
}

}  // namespace

bool commitFile(const std::string& path, const std::uint8_t* data, std::size_t size, std::string& error)
{
    return commitFile(path, {FilePart{data, size}}, error);
}

bool commitFile(const std::string& path, std::initializer_list<FilePart> parts, std::string& error)
{
    if (path.empty()) {
        error = "no file name given";
        return false;
    }
    // A symbolic link is written through, so the link stays and its target is replaced.
    std::string target = path;
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }
    std::string pattern = target + ".XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return fail(path, errno, error);
    const std::string temp = pattern;

    // mkstemp creates the file private to the user; give it the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);

    for (const FilePart& part : parts) {
        std::size_t done = 0;
        while (done < part.size) {
            ssize_t n = ::write(fd, part.data + done, part.size - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                int code = n < 0 ? errno : EIO;
                ::close(fd);
                ::unlink(temp.c_str());
                return fail(path, code, error);
            }
            done += std::size_t(n);
        }
    }
    int code = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code != 0) {
        ::unlink(temp.c_str());
        return fail(path, code, error);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        code = errno;
        ::unlink(temp.c_str());
        return fail(path, code, error);
    }
    return true;
}

}  // namespace sorvan
