// SPDX-License-Identifier: MIT
// sorvan-batch started through the shell as a user starts it, its output caught in a folder.
#ifndef SORVAN_TESTS_SUPPORT_BATCHRUN_H
#define SORVAN_TESTS_SUPPORT_BATCHRUN_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace sorvan::test {

struct BatchRun {
    int exitCode;
    std::string out, err;
};

inline std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One shell word, whatever the text holds.
inline std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Output files are removed afterwards, so the folder holds only what the program wrote.
inline BatchRun runBatch(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder)
{
    std::string command = quoted(program);
    for (const auto& a : args)
        command += " " + quoted(a);
    const std::filesystem::path out = folder / ".stdout", err = folder / ".stderr";
    command += " >" + quoted(out.string()) + " 2>" + quoted(err.string());
    const int status = std::system(command.c_str());
    BatchRun result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(out), readAll(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

}  // namespace sorvan::test

#endif
