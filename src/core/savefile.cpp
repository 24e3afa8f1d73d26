// SPDX-License-Identifier: MIT
// Temporary file beside the target, renamed over it once complete (std only).
#include "core/savefile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define SORVAN_HAVE_FSYNC 1
#endif

namespace sorvan {

namespace fs = std::filesystem;

namespace {

std::string errnoText(int error)
{
    return error ? std::string(std::strerror(error)) : std::string("write failed");
}

// A name unlikely to be in use ("wbx" creation makes sure it is not), short enough to
// stay within the folder's name limit whatever the target's name.
fs::path temporaryBeside(const fs::path& target, int attempt)
{
    static std::atomic<unsigned> counter { 0 };
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    std::string name(1, '.');
    name.append(target.filename().string().substr(0, 64));
    name.append(".tmp-");
    name.append(std::to_string(stamp % 1000000007));
    name.append(1, '-');
    name.append(std::to_string(counter++));
    name.append(1, '-');
    name.append(std::to_string(attempt));
    return target.parent_path() / name;
}

} // namespace

bool saveFileAtomically(const std::string& path, std::string_view bytes, std::string& reason)
{
    return saveFileAtomically(path, std::vector<std::string_view>{bytes}, reason);
}

bool saveFileAtomically(const std::string& path, const std::vector<std::string_view>& parts, std::string& reason)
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

    fs::path temporary;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 100 && !file; ++attempt) {
        temporary = temporaryBeside(target, attempt);
        errno = 0;
        file = std::fopen(temporary.string().c_str(), "wbx");
        if (!file && errno != EEXIST) {
            reason = "cannot create a file in its folder: " + errnoText(errno);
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
    if (written && std::fflush(file) != 0) {
        written = false;
        error = errno;
    }
#ifdef SORVAN_HAVE_FSYNC
    if (written && ::fsync(fileno(file)) != 0) {
        written = false;
        error = errno;
    }
#endif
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

} // namespace sorvan
