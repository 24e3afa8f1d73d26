// SPDX-License-Identifier: MIT
// The one file writer against the file system: links, permissions, full disks, odd names and killed saves.
#include "core/savefile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace sorvan {
namespace {

namespace fs = std::filesystem;

// Saves real files in a temporary folder and looks at what is on disk afterwards. A table pairs a
// step that builds files, links or folders and gives the path to save to with the expected answer
// and a check of the result; the table runs once with an anonymous temporary and once with a named
// one. Cases that need an ordinary user or a file size limit save in a forked child, whose answer
// comes back through a pipe. Two more tests kill a forked save while its temporary is open and
// inspect what is left.
constexpr uid_t kOrdinaryUser = 65534; // nobody
// Exit code that inChild turns into a skip. It differs from the 0 and 1 a child ends with once its
// body has run.
constexpr int kCannotDropPrivileges = 99;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes, fs::perms perms = fs::perms(0644))
{
    // The stream is a temporary object, so the bytes are flushed and the file closed at the end of
    // this statement, before the permissions change.
    std::ofstream(path, std::ios::binary) << bytes;
    // Set explicitly because the mode a new file gets depends on the umask; this way the case has
    // exactly the mode it asks for.
    fs::permissions(path, perms);
}

// Follows links: for a link this is the mode of the file it leads to.
fs::perms modeOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; }

// What the writer answered, "ok" or its reason, with an anonymous temporary where the file
// system allows or with the named one.
std::string save(const fs::path& path, const std::string& bytes, bool anonymous = true)
{
    std::string reason;
    return detail::saveFileAtomically(path.string(), {bytes}, reason, anonymous) ? "ok" : reason;
}

// Takes the length of a character from its first byte, then wants that many bytes less one of the
// form 10xxxxxx. For "井" (E4 BA 95), E4 >> 4 is 14, so three bytes. A text that starts in the
// middle of a character fails, because 95 matches no first-byte pattern and gives length 0.
bool validUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The second condition catches a character whose last bytes are cut off at the end of the
        // text.
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// The last two run in a forked child, because a dropped user id or a lowered limit would otherwise
// stay with the test process for the cases that follow.
enum class Where { here, asOrdinaryUser, withSmallFileLimit };

// Runs body in a child process (as an ordinary user when the suite runs as root, or with
// a file size limit that stands in for a full disk) and hands back what it returned.
// Empty with skip set when privileges cannot be dropped.
std::string inChild(Where how, const std::function<std::string()>& body, bool& skip)
{
    // The child writes its answer to pipeFds[1] and the parent reads it from pipeFds[0]; both
    // close the end they do not use.
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // The order matters: groups first, then the group id, the user id last, since a process
        // that has given up root may no longer change its groups. When the suite does not run as
        // root, nothing is dropped and the current user serves as the ordinary one.
        if (how == Where::asOrdinaryUser && ::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setresgid(kOrdinaryUser, kOrdinaryUser, kOrdinaryUser) != 0
                || ::setresuid(kOrdinaryUser, kOrdinaryUser, kOrdinaryUser) != 0))
            ::_exit(kCannotDropPrivileges);
        if (how == Where::withSmallFileLimit) {
            // By default a write beyond the limit ends the process with this signal. Ignored, the
            // write fails with EFBIG instead, whose text is the "File too large" the case expects.
            std::signal(SIGXFSZ, SIG_IGN);
            // In bytes, soft and hard limit alike. It applies to files, not to the pipe that
            // carries the answer.
            const rlimit limit{1000, 1000};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        const std::string answer = body();
        // The child leaves by _exit so that it does not run the exit handlers or flush the buffers
        // it copied from the test process at the fork.
        const ssize_t written = ::write(pipeFds[1], answer.data(), answer.size());
        ::_exit(written == ssize_t(answer.size()) ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string answer;
    char buffer[256];
    // Ends when no write end is open any more: the parent has closed its own just above, the
    // child's closes with its exit. Reading comes before waitpid, as a child blocked on a full
    // pipe would never end.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, std::size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that dies in another way does not count as skipped; its empty or partial answer then
    // fails the comparison with the expected one.
    skip = WIFEXITED(status) && WEXITSTATUS(status) == kCannotDropPrivileges;
    return answer;
}

// Gives a test its own empty folder in m_dir and removes it afterwards. FileSystemCases also calls
// TearDown and SetUp itself, to renew the folder between its cases.
class SaveFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In /tmp, open to every user, so that the ordinary user's child can work in it.
        std::string pattern = (fs::temp_directory_path() / "sorvan-savefile-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so pattern holds the real path only
        // after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        // mkdtemp creates the folder for its owner alone; without this the child running as
        // kOrdinaryUser could not enter it.
        fs::permissions(m_dir, fs::perms::all);
    }
    void TearDown() override
    {
        // Opens folders such as "ro" (0555) again, from which an ordinary user could not remove
        // the files. Links are left out first, because is_directory and permissions would follow
        // them.
        for (const auto& entry : fs::recursive_directory_iterator(m_dir))
            if (!entry.is_symlink() && entry.is_directory())
                fs::permissions(entry.path(), fs::perms::all);
        fs::remove_all(m_dir);
    }

    std::size_t entryCount() const
    {
        // Counts the top level only, links included whether or not they lead anywhere.
        return std::size_t(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }
    bool temporaryLeft() const
    {
        // Looks into subfolders as well, since some cases save into one ("sub", "ro") and a
        // temporary would be left there.
        for (const auto& entry : fs::recursive_directory_iterator(m_dir))
            if (entry.path().filename().string().find(".sorvan-save-") != std::string::npos)
                return true;
        return false;
    }

    fs::path m_dir;
};

TEST_F(SaveFile, FileSystemCases)
{
    // The umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const std::string bytes = "new contents\n";
    const std::string longName = std::string(251, 'n') + ".svp";
    // 17 + 78 x 3 + 4 = 255 bytes: the longest name, in characters of three bytes.
    std::string wideName = "Brunnenübersicht";
    for (int k = 0; k < 78; ++k)
        wideName += "井";
    wideName += ".svp";
    ASSERT_EQ(wideName.size(), 255u);

    const struct {
        const char* name;
        Where how;
        // Runs in the test process with the fresh folder, before any child is forked.
        std::function<fs::path(const fs::path&)> prepare; // gives the path to save to
        std::string reason; // "ok" or the refusal
        std::function<void(const fs::path&)> check;
    } cases[] = {
        { "new file", Where::here, [](const fs::path& d) { return d / "new.svp"; }, "ok",
            [&](const fs::path& d) {
                EXPECT_EQ(readAll(d / "new.svp"), bytes);
                // A new file gets the mode an ordinary creation would give: with a umask of 022
                // that is 0644.
                EXPECT_EQ(modeOf(d / "new.svp"), fs::perms(0666 & ~mask));
            } },
        { "existing file keeps its permissions", Where::here,
            [](const fs::path& d) {
                // 0640 differs from the 0644 a new file gets under the common umask of 022, so a
                // mode that was not carried over shows.
                writeFile(d / "old.svp", "old", fs::perms(0640));
                return d / "old.svp";
            },
            "ok",
            [&](const fs::path& d) {
                EXPECT_EQ(readAll(d / "old.svp"), bytes);
                EXPECT_EQ(modeOf(d / "old.svp"), fs::perms(0640));
            } },
        { "link to a file", Where::here,
            [](const fs::path& d) {
                writeFile(d / "real.svp", "old");
                // The link text is relative and counts from the link's own folder, not from the
                // working directory of the test.
                fs::create_symlink("real.svp", d / "link.svp");
                return d / "link.svp";
            },
            "ok",
            [&](const fs::path& d) {
                // A writer that renamed its temporary onto the link's path would leave a regular
                // file here and the old contents in real.svp.
                EXPECT_TRUE(fs::is_symlink(d / "link.svp"));
                EXPECT_EQ(readAll(d / "real.svp"), bytes);
            } },
        { "dangling link gets the file it names", Where::here,
            [](const fs::path& d) {
                fs::create_symlink("missing.svp", d / "dangling.svp");
                return d / "dangling.svp";
            },
            "ok",
            [&](const fs::path& d) {
                EXPECT_TRUE(fs::is_symlink(d / "dangling.svp"));
                // symlink_status does not follow links, so this shows that missing.svp itself is a
                // file.
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(d / "missing.svp")));
                EXPECT_EQ(readAll(d / "missing.svp"), bytes);
            } },
        { "chain of links into a folder", Where::here,
            [](const fs::path& d) {
                fs::create_directories(d / "sub");
                fs::create_symlink("second.svp", d / "first.svp");
                // The first link is relative and this one absolute, and the file they lead to lies
                // in another folder than the links.
                fs::create_symlink(d / "sub" / "end.svp", d / "second.svp");
                return d / "first.svp";
            },
            "ok",
            [&](const fs::path& d) {
                EXPECT_TRUE(fs::is_symlink(d / "first.svp") && fs::is_symlink(d / "second.svp"));
                EXPECT_EQ(readAll(d / "sub" / "end.svp"), bytes);
            } },
        { "link loop", Where::here,
            [](const fs::path& d) {
                fs::create_symlink("b.svp", d / "a.svp");
                fs::create_symlink("a.svp", d / "b.svp");
                return d / "a.svp";
            },
            "Too many levels of symbolic links",
            [&](const fs::path& d) {
                EXPECT_TRUE(fs::is_symlink(d / "a.svp") && fs::is_symlink(d / "b.svp"));
                // The two links and nothing else: the refusal left no new file beside them.
                EXPECT_EQ(entryCount(), 2u);
            } },
        { "link to itself", Where::here,
            [](const fs::path& d) {
                fs::create_symlink("self.svp", d / "self.svp");
                return d / "self.svp";
            },
            "Too many levels of symbolic links",
            [&](const fs::path& d) { EXPECT_TRUE(fs::is_symlink(d / "self.svp")); } },
        { "folder", Where::here,
            [](const fs::path& d) {
                fs::create_directories(d / "folder.svp");
                return d / "folder.svp";
            },
            "is a folder", [&](const fs::path& d) { EXPECT_TRUE(fs::is_directory(d / "folder.svp")); } },
        { "missing folder", Where::here, [](const fs::path& d) { return d / "missing" / "x.svp"; },
            "cannot create a file in its folder: the folder does not exist",
            [&](const fs::path&) { EXPECT_EQ(entryCount(), 0u); } },
        // A pipe stands for every device: such a file would be replaced, not written.
        { "pipe", Where::here,
            [](const fs::path& d) {
                EXPECT_EQ(::mkfifo((d / "pipe.svp").c_str(), 0644), 0);
                return d / "pipe.svp";
            },
            "is not a regular file", [&](const fs::path& d) { EXPECT_TRUE(fs::is_fifo(d / "pipe.svp")); } },
        { "file that is not writable", Where::asOrdinaryUser,
            [](const fs::path& d) {
                // The folder itself is open to everyone, so replacing the file would succeed; the
                // refusal has to come from looking at the file's own permissions. Root passes such
                // permissions, hence the ordinary user.
                writeFile(d / "locked.svp", "old", fs::perms(0444));
                return d / "locked.svp";
            },
            "is not writable",
            [&](const fs::path& d) {
                EXPECT_EQ(readAll(d / "locked.svp"), "old");
                EXPECT_EQ(modeOf(d / "locked.svp"), fs::perms(0444));
            } },
        { "read-only folder", Where::asOrdinaryUser,
            [](const fs::path& d) {
                fs::create_directories(d / "ro");
                writeFile(d / "ro" / "in.svp", "old", fs::perms(0666));
                // Closed last, because the file has to be created in it first. The file is
                // writable for everyone, so the folder alone causes the refusal.
                fs::permissions(d / "ro", fs::perms(0555));
                return d / "ro" / "in.svp";
            },
            "cannot create a file in its folder: Permission denied",
            [&](const fs::path& d) { EXPECT_EQ(readAll(d / "ro" / "in.svp"), "old"); } },
        { "disk full", Where::withSmallFileLimit,
            [](const fs::path& d) {
                writeFile(d / "full.svp", "old");
                return d / "full.svp";
            },
            "cannot write: File too large",
            [&](const fs::path& d) {
                EXPECT_EQ(readAll(d / "full.svp"), "old");
                // Only the old file is left, so the partly written temporary is gone.
                EXPECT_EQ(entryCount(), 1u);
            } },
        { "longest name", Where::here, [&](const fs::path& d) { return d / longName; }, "ok",
            [&](const fs::path& d) { EXPECT_EQ(readAll(d / longName), bytes); } },
        { "longest name in characters beyond ASCII", Where::here,
            [&](const fs::path& d) {
                // The file exists already, so the save has to replace a name that leaves no byte
                // free for additions.
                writeFile(d / wideName, "old");
                return d / wideName;
            },
            "ok", [&](const fs::path& d) { EXPECT_EQ(readAll(d / wideName), bytes); } },
    };
    for (bool anonymous : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (anonymous ? "" : ", named temporary"));
            const fs::path target = c.prepare(m_dir);
            // The disk-full case writes more than the limit lets through.
            const std::string content = c.how == Where::withSmallFileLimit ? std::string(100000, 'x') : bytes;
            bool skip = false;
            // The lambda may capture by reference even for a child: fork copies the memory, so
            // target and content are there as well.
            const std::string answer = c.how == Where::here
                ? save(target, content, anonymous)
                : inChild(c.how, [&] { return save(target, content, anonymous); }, skip);
            if (skip) {
                // Printed instead of GTEST_SKIP, which would leave the test and drop the remaining
                // cases.
                std::cout << "[  SKIPPED ] " << c.name << ": cannot run as an ordinary user\n";
            } else {
                EXPECT_EQ(answer, c.reason);
                c.check(m_dir);
            }
            // Holds after refusals as well as after successful saves.
            EXPECT_FALSE(temporaryLeft());
            // Renews the folder, so that entryCount and the reused names start from nothing. The
            // SetUp after the last case is matched by the TearDown the framework calls.
            TearDown();
            SetUp();
        }
    }
}

// Kills a save of 256 MB to target once its temporary is open; whether it was caught
// before it ended.
bool killSaveWhileWriting(const fs::path& dir, const fs::path& target, bool anonymous)
{
    // Built before the fork, so that the child starts saving at once and the writing lasts long
    // enough to be caught.
    const std::string bytes(256u << 20, 'x');
    const pid_t child = ::fork();
    if (child == 0) {
        std::string reason;
        ::_exit(detail::saveFileAtomically(target.string(), {bytes}, reason, anonymous) ? 0 : 1);
    }
    // Linux lists the open files of a process here as links. An anonymous temporary shows up too,
    // under a path in its folder, although no directory entry exists for it.
    const std::string fds = "/proc/" + std::to_string(child) + "/fd";
    bool killedWhileWriting = false;
    // 20000 rounds with pauses of 100 microseconds: the wait gives up after two seconds or
    // somewhat more.
    for (int wait = 0; wait < 20000 && !killedWhileWriting; ++wait) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(fds, ec)) {
            const std::string link = fs::read_symlink(entry.path(), ec).string();
            // True when the link starts with dir, that is, when the child has something open in
            // the test's folder.
            if (link.rfind(dir.string(), 0) == 0) {
                ::kill(child, SIGKILL);
                killedWhileWriting = true;
                break;
            }
        }
        if (ec)
            break; // the child has ended
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // Waits until the child is gone, so that nothing writes to the folder while the caller
    // inspects it.
    int status = 0;
    ::waitpid(child, &status, 0);
    return killedWhileWriting;
}

// The temporary has no name until it is complete: a save killed while writing leaves
// nothing behind (and the previous file as it was).
TEST_F(SaveFile, KilledSaveLeavesNoTemporary)
{
    writeFile(m_dir / "big.svp", "old");
    const bool killedWhileWriting = killSaveWhileWriting(m_dir, m_dir / "big.svp", true);
    EXPECT_TRUE(killedWhileWriting) << "the save ended before it could be killed";
    // A save that ended in time has rightly replaced "old", so the contents are compared only
    // after a kill.
    if (killedWhileWriting) {
        EXPECT_EQ(readAll(m_dir / "big.svp"), "old");
    }
    EXPECT_EQ(entryCount(), 1u);
    EXPECT_FALSE(temporaryLeft());
}

// Where the file system has no anonymous files, a killed save leaves a temporary that says
// what it is: ".NAME.sorvan-save-XXXXXX", within the name limit and whole characters
// even for the longest name in characters beyond ASCII.
TEST_F(SaveFile, KilledSaveWithANamedTemporaryLeavesARecognisableName)
{
    std::string name = "Brunnenübersicht";
    for (int k = 0; k < 78; ++k)
        name += "井";
    name += ".svp";
    writeFile(m_dir / name, "old");
    // Fatal, because without a kill there is no temporary for the checks below to look at.
    ASSERT_TRUE(killSaveWhileWriting(m_dir, m_dir / name, false)) << "the save ended before it could be killed";
    EXPECT_EQ(readAll(m_dir / name), "old");
    // The previous file and the temporary.
    ASSERT_EQ(entryCount(), 2u);
    for (const auto& entry : fs::directory_iterator(m_dir)) {
        const std::string left = entry.path().filename().string();
        if (left == name)
            continue;
        EXPECT_EQ(left.rfind(".Brunnenübersicht井", 0), 0u) << left;
        EXPECT_NE(left.find(".sorvan-save-"), std::string::npos) << left;
        EXPECT_LE(left.size(), 255u);
        // The dot and ".sorvan-save-XXXXXX" take 20 of the 255 bytes, which leaves 235 for the
        // name: 17 for "Brunnenübersicht" and 218 for characters of three bytes. 72 of them fit in
        // 216; a cut at the byte limit would split the 73rd.
        EXPECT_TRUE(validUtf8(left)) << left;
    }
}

} // namespace
} // namespace sorvan
