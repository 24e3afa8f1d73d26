// SPDX-License-Identifier: MIT
// A whole file written to a temporary in the target's folder and renamed over it once complete (std and POSIX).
#include "core/savefile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#if __has_include(<unistd.h>) && __has_include(<fcntl.h>)
#define SORVAN_POSIX_SAVE 1
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <atomic>
#include <chrono>
#include <cstdio>
#endif

namespace sorvan {

namespace fs = std::filesystem;

namespace {

// The temporary's recognisable mark: ".NAME.sorvan-save-XXXXXX" beside NAME.
constexpr const char* kTemporaryMark = ".sorvan-save-";
constexpr int kRandomChars = 6;
constexpr int kNameAttempts = 100;

std::string errnoText(int error)
{
    return error ? std::string(std::strerror(error)) : std::string("write failed");
}

// Why no file could be created in the target's folder; a missing folder is said the same
// way by every writer (kMissingFolderReason).
std::string cannotCreateText(int error)
{
    return error == ENOENT ? std::string(kMissingFolderReason) : "cannot create a file in its folder: " + errnoText(error);
}

// At most `limit` bytes of a UTF-8 name, never ending inside a character.
std::string clippedName(const std::string& name, std::size_t limit)
{
    if (name.size() <= limit)
        return name;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

std::string randomChars()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
    std::string text;
    for (int k = 0; k < kRandomChars; ++k)
        text += alphabet[pick(generator)];
    return text;
}

// A temporary name beside target that stays within the folder's limit on name length.
fs::path temporaryName(const fs::path& target)
{
    const std::size_t fixed = 1 + std::strlen(kTemporaryMark) + kRandomChars;
    constexpr std::size_t kNameMax = 255;
    std::string name = "." + clippedName(target.filename().string(), kNameMax - fixed);
    return target.parent_path() / (name + kTemporaryMark + randomChars());
}

#ifdef SORVAN_POSIX_SAVE

// Links followed by hand, as the kernel would, so that a dangling link gets the file it
// names and a loop is refused. 40 is the kernel's own limit.
constexpr int kMaxLinks = 40;

bool resolveLinks(const std::string& path, fs::path& target, std::string& reason)
{
    fs::path current(path);
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = current;
            return true;
        }
        std::string named(std::size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), named.data(), named.size());
        if (length < 0) {
            reason = "cannot follow the symbolic link: " + errnoText(errno);
            return false;
        }
        named.resize(std::size_t(length));
        const fs::path next(named);
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    reason = errnoText(ELOOP);
    return false;
}

bool writeAll(int fd, const std::vector<std::string_view>& parts, int& error)
{
    for (std::string_view part : parts) {
        const char* data = part.data();
        std::size_t left = part.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, data, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                error = n < 0 ? errno : ENOSPC;
                return false;
            }
            data += n;
            left -= std::size_t(n);
        }
    }
    if (::fsync(fd) != 0) {
        error = errno;
        return false;
    }
    return true;
}

// The file system's answer on whether it can hold an anonymous file: these errors mean
// it cannot (or the kernel knows no O_TMPFILE), any other is the folder's own fault.
bool anonymousUnsupported(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
}

// An anonymous file in folder (Linux O_TMPFILE): no name, so nothing is left behind when
// the process dies before it is linked. -1 with errno when there is none.
int openAnonymous(const fs::path& folder)
{
#ifdef O_TMPFILE
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)folder;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// Gives the anonymous file fd the name `name`; false with errno when it cannot.
bool linkAnonymous(int fd, const fs::path& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
#ifdef AT_EMPTY_PATH
    if (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)
        return true;
#endif
    return false;
}

void syncFolder(const fs::path& folder)
{
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// The complete file under a temporary name beside target: an anonymous file linked once
// complete where the file system allows, otherwise a named one. The name is in `named`.
bool writeTemporary(const fs::path& target, const std::vector<std::string_view>& parts, const struct stat* existing,
                    bool anonymousAllowed, fs::path& named, std::string& reason)
{
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    int fd = anonymousAllowed ? openAnonymous(folder) : -1;
    const bool anonymous = fd >= 0;
    if (!anonymous && anonymousAllowed && !anonymousUnsupported(errno)) {
        reason = cannotCreateText(errno);
        return false;
    }
    if (!anonymous) {
        for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
            named = temporaryName(target);
            fd = ::open(named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) {
                reason = cannotCreateText(errno);
                return false;
            }
        }
        if (fd < 0) {
            reason = "cannot create a temporary file in its folder";
            return false;
        }
    }
    int error = 0;
    bool ok = writeAll(fd, parts, error);
    // The replaced file's permission bits carry over; a new file has the creation mask's.
    if (ok && existing && ::fchmod(fd, existing->st_mode & 07777) != 0) {
        error = errno;
        ok = false;
    }
    if (ok && anonymous) {
        ok = false;
        for (int attempt = 0; attempt < kNameAttempts && !ok; ++attempt) {
            named = temporaryName(target);
            ok = linkAnonymous(fd, named);
            error = ok ? 0 : errno;
            if (!ok && error != EEXIST)
                break;
        }
        if (!ok) {
            ::close(fd);
            // Some file systems hold anonymous files but cannot link them: write a named one.
            if (error == EXDEV || error == ENOENT || error == EPERM || error == EOPNOTSUPP)
                return writeTemporary(target, parts, existing, false, named, reason);
            reason = cannotCreateText(error);
            return false;
        }
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        if (!anonymous)
            ::unlink(named.c_str());
        reason = "cannot write: " + errnoText(error);
        return false;
    }
    return true;
}

#endif

} // namespace

bool saveFileAtomically(const std::string& path, std::string_view bytes, std::string& reason)
{
    return saveFileAtomically(path, std::vector<std::string_view>{bytes}, reason);
}

bool saveFileAtomically(const std::string& path, const std::vector<std::string_view>& parts, std::string& reason)
{
    return detail::saveFileAtomically(path, parts, reason, true);
}

#ifdef SORVAN_POSIX_SAVE

bool detail::saveFileAtomically(const std::string& path, const std::vector<std::string_view>& parts,
                                std::string& reason, bool anonymousTemporary)
{
    if (path.empty()) {
        reason = "no file name given";
        return false;
    }
    fs::path target;
    if (!resolveLinks(path, target, reason))
        return false;
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists) {
        if (S_ISDIR(existing.st_mode)) {
            reason = "is a folder";
            return false;
        }
        // A device or pipe would be replaced by a plain file, not written.
        if (!S_ISREG(existing.st_mode)) {
            reason = "is not a regular file";
            return false;
        }
        // The rename needs only the folder's permission; the file's own is what the user set.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0
            && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            reason = "is not writable";
            return false;
        }
    }
    fs::path temporary;
    if (!writeTemporary(target, parts, exists ? &existing : nullptr, anonymousTemporary, temporary, reason))
        return false;
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        reason = "cannot replace the file: " + errnoText(error);
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

#else

bool detail::saveFileAtomically(const std::string& path, const std::vector<std::string_view>& parts,
                                std::string& reason, bool)
{
    std::error_code ec;
    fs::path target(path);
    if (path.empty()) {
        reason = "no file name given";
        return false;
    }
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    const fs::file_status existing = fs::status(target, ec);
    if (fs::is_directory(existing)) {
        reason = "is a folder";
        return false;
    }
    if (fs::exists(existing) && (existing.permissions() & fs::perms::owner_write) == fs::perms::none) {
        reason = "is not writable";
        return false;
    }
    fs::path temporary;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < kNameAttempts && !file; ++attempt) {
        temporary = temporaryName(target);
        errno = 0;
        file = std::fopen(temporary.string().c_str(), "wbx");
        if (!file && errno != EEXIST) {
            reason = cannotCreateText(errno);
            return false;
        }
    }
    if (!file) {
        reason = "cannot create a temporary file in its folder";
        return false;
    }
    bool written = true;
    int error = 0;
    for (std::string_view part : parts) {
        if (written && std::fwrite(part.data(), 1, part.size(), file) != part.size()) {
            written = false;
            error = errno;
        }
    }
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        fs::remove(temporary, ec);
        reason = "cannot write: " + errnoText(error);
        return false;
    }
    if (fs::exists(existing))
        fs::permissions(temporary, existing.permissions(), ec);
    fs::rename(temporary, target, ec);
    if (ec) {
        const std::string why = ec.message();
        fs::remove(temporary, ec);
        reason = "cannot replace the file: " + why;
        return false;
    }
    return true;
}

#endif

} // namespace sorvan
