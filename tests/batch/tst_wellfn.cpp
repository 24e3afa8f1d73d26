// SPDX-License-Identifier: MIT
// sorvan-batch wellfn, --help and --version, run as a user runs them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the batch program through the shell and checks what its callers see: the exit status and
// the text written. runBatch turns an argument string into a BatchRun holding both, and the tests
// share no other state, so they can run in any order. Between them they pin down three outcomes:
// status 0 with a value or information, 1 for arguments outside a function's domain, and 2 for a
// malformed command line.
struct BatchRun {
    int status;
    std::string out;
};

// Arguments are fixed strings of these tests, so passing them through the shell is safe.
BatchRun runBatch(const std::string& arguments)
{
    // The quotes keep a path with spaces as one word. 2>&1 merges stderr into the pipe, so error
    // messages land in out as well.
    const std::string command = std::string("'") + SORVAN_BATCH_EXE + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {-1, {}};
    std::string out;
    std::array<char, 256> buffer{};
    // fgets takes at most 255 characters at a time, so a longer line arrives in pieces that are
    // joined here.
    while (std::fgets(buffer.data(), int(buffer.size()), pipe))
        out += buffer.data();
    const int status = pclose(pipe);
    // -1 stands for a shell that did not exit normally, as for a failed popen, and so cannot be
    // mistaken for an expected 0, 1 or 2.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(BatchWellFunction, PrintsSeventeenDigits)
{
    const struct {
        const char* arguments;
        double expected, tolerance;
    } cases[] = {
        {"wellfn theis 0.5", 0.55977359, 3e-7},
        {"wellfn theis 1", 0.21938393, 3e-8},
        {"wellfn theis 150", 4.7519248651828689e-68, 1e-74},  // the documented form in double
        {"wellfn leaky 0.5 0", 0.55977359, 3e-7},
        {"wellfn leaky 6 0.5", 0, 0},
        {"wellfn leaky 0.001 0.5", 1.8488, 5e-4},
        {"wellfn unconfined 1000 0.01 0.01", 3.8868107, 4e-6},
        {"wellfn unconfined 1 0.01 0.01", 0.9644814, 1e-6},
    };
    for (const auto& c : cases) {
        const BatchRun run = runBatch(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments;
        ASSERT_FALSE(run.out.empty()) << c.arguments;
        EXPECT_EQ(run.out.back(), '\n') << c.arguments;
        EXPECT_NEAR(std::stod(run.out), c.expected, c.tolerance) << c.arguments;
    }
    EXPECT_EQ(runBatch("wellfn theis 0.5").out, "0.55977351087244531\n");
    // The exact functions, arguments in double: mpmath at 30 digits gives
    // W(0.2, 0.6) = 0.99641208292682850 (quad) and E1(100) = 3.6835977616820322e-46.
    const struct {
        const char* arguments;
        double expected, relative;
    } exact[] = {
        {"wellfn leaky 0.2 0.6 --exact", 0.996412082926828, 1e-9},
        {"wellfn leaky --exact 0.001 0.5", 1.8488381424553317, 1e-9},
        {"wellfn theis 100 --exact", 3.6835977616820322e-46, 1e-14},
    };
    for (const auto& c : exact) {
        const BatchRun run = runBatch(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments;
        EXPECT_NEAR(std::stod(run.out), c.expected, c.relative * c.expected) << c.arguments;
    }
    // Three exponent digits, as every number the program writes.
    EXPECT_NE(runBatch("wellfn theis 10").out.find("e-006\n"), std::string::npos);
}

TEST(BatchWellFunction, UsageErrorsAreOneLineAndExitTwo)
{
    for (const char* arguments : {"wellfn", "wellfn theis", "wellfn theis 1 2", "wellfn leaky 0.1",
                                  "wellfn unconfined 1 2", "wellfn theis abc", "wellfn theis 0.5x",
                                  "wellfn leaky 0.1 ''", "wellfn bessel 1", "--frobnicate",
                                  "wellfn leaky 0.2 --exact", "wellfn leaky-storage 0.1 0.1"}) {
        const BatchRun run = runBatch(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        ASSERT_FALSE(run.out.empty()) << arguments;
        EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << arguments << ": " << run.out;
        EXPECT_EQ(run.out.rfind("sorvan-batch: ", 0), 0u) << arguments;
    }
}

// No value is printed as nan or inf: far beyond the float range of e^-u W is 0, and
// outside a function's domain the answer is one line and exit 1.
TEST(BatchWellFunction, ValuesAreFiniteOrRefused)
{
    for (const char* arguments : {"wellfn theis 1e10", "wellfn theis 5e9", "wellfn theis 1e30", "wellfn leaky 1e10 0",
                                  "wellfn leaky 1 1e300 --exact"}) {
        const BatchRun run = runBatch(arguments);
        EXPECT_EQ(run.status, 0) << arguments;
        EXPECT_EQ(run.out, "0\n") << arguments;
    }
    for (const char* arguments : {"wellfn theis 0", "wellfn theis -1", "wellfn leaky -1 0.5", "wellfn leaky 0 0",
                                  "wellfn unconfined 1 0.01 0 --exact", "wellfn leaky-storage 0.1 0.1 -1"}) {
        const BatchRun run = runBatch(arguments);
        EXPECT_EQ(run.status, 1) << arguments;
        EXPECT_EQ(run.out.rfind(std::string("sorvan-batch: ") + arguments + ": ", 0), 0u) << run.out;
        EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << arguments << ": " << run.out;
    }
}

TEST(BatchWellFunction, HelpAndVersion)
{
    const BatchRun help = runBatch("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("wellfn unconfined TS BETA SIGMA"), std::string::npos);
    const BatchRun version = runBatch("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("sorvan-batch ", 0), 0u);
}

}  // namespace
