// SPDX-License-Identifier: MIT
// A folder of the test's own under the system's temporary folder, removed when it goes out of scope.
#ifndef SORVAN_TESTS_SUPPORT_SCRATCHFOLDER_H
#define SORVAN_TESTS_SUPPORT_SCRATCHFOLDER_H

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace sorvan::test {

// mkdtemp gives a name no other process holds, so tests of other executables running at the
// same moment, or another checkout's suite, never share a file; a fixed name would. Removal in
// the destructor also covers a case that stops at a failed ASSERT.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "sorvan-test")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a scratch folder from " + pattern);
        m_path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

}  // namespace sorvan::test

#endif
