// Reading a file given by path: regular files only, within a limit, never a hang.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "harness.h"
#include "platform/core/file_read.h"

using namespace eng;
using testing_support::TempDir;

namespace {
namespace fs = std::filesystem;

// Reads paths of many kinds through readRegularFile() and checks the fault, the reason and the
// bytes handed back. Each case in the table has a function that builds its file, link or FIFO in a
// fresh temporary folder and returns the path to read. The loop then reads that path with the
// case's limit and compares the outcome. A second test checks the content itself, byte for byte,
// in three kinds of container.
struct Case {
    const char* name;
    std::function<std::string(const fs::path& dir)> make;  // the path to read
    // In bytes, and inclusive: with a limit of 64, a file of 64 bytes is read and one of 65 is
    // TooLarge.
    std::size_t limit;
    FileReadFault fault;
    const char* why;  // part of the reason given
};

// The stream is a temporary, so it is closed and its bytes written out before the caller goes on
// to read the file. Binary mode keeps line ends as given.
void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
}  // namespace

TEST(FileRead, OnlyARegularFileWithinItsLimitIsRead) {
    const std::vector<Case> cases = {
        {"a file", [](const fs::path& d) { write(d / "a", "hello"); return (d / "a").string(); }, 100,
         FileReadFault::None, ""},
        {"an empty file", [](const fs::path& d) { write(d / "a", ""); return (d / "a").string(); }, 100,
         FileReadFault::None, ""},
        {"exactly the limit", [](const fs::path& d) { write(d / "a", std::string(64, 'x')); return (d / "a").string(); },
         64, FileReadFault::None, ""},
        {"a link to a file", [](const fs::path& d) {
             write(d / "a", "hello");
             fs::create_symlink(d / "a", d / "l");
             return (d / "l").string();
         }, 100, FileReadFault::None, ""},
        {"one byte past the limit",
         [](const fs::path& d) { write(d / "a", std::string(65, 'x')); return (d / "a").string(); }, 64,
         FileReadFault::TooLarge, "larger than"},
        {"nothing there", [](const fs::path& d) { return (d / "none").string(); }, 100, FileReadFault::Missing,
         "missing"},
        {"a dangling link", [](const fs::path& d) {
             // The link exists but its target does not, and the fault is the same as for no file
             // at all.
             fs::create_symlink(d / "gone", d / "l");
             return (d / "l").string();
         }, 100, FileReadFault::Missing, "missing"},
        {"a folder", [](const fs::path& d) { fs::create_directory(d / "f"); return (d / "f").string(); }, 100,
         FileReadFault::NotRegular, "is a folder"},
        {"a FIFO with no writer", [](const fs::path& d) {
             ::mkfifo((d / "p").c_str(), 0644);
             // A plain blocking open of a FIFO for reading waits until a writer comes, so a reader
             // that did that would hang the test here.
             return (d / "p").string();
         }, 100, FileReadFault::NotRegular, "is a FIFO"},
        {"a link to /dev/zero", [](const fs::path& d) {
             // This device never reaches an end of file, so the kind must be judged on the link's
             // target, before reading to the end.
             fs::create_symlink("/dev/zero", d / "z");
             return (d / "z").string();
         }, 100, FileReadFault::NotRegular, "character device"},
        {"a link to itself", [](const fs::path& d) {
             // Following this link never arrives anywhere, so the system gives up with an error;
             // that is Unreadable, not Missing.
             fs::create_symlink(d / "self", d / "self");
             return (d / "self").string();
         }, 100, FileReadFault::Unreadable, "symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, because the cases reuse names such as "a" and "l", and creating
        // a link over an existing one fails.
        TempDir dir;
        const std::string path = c.make(dir.path());
        // Filled beforehand, so that the check for empty bytes below proves a failed read clears
        // what the caller had.
        std::string bytes = "left over";
        FileRead r = readRegularFile(path, c.limit, bytes);
        EXPECT_EQ(r.fault, c.fault) << r.why;
        EXPECT_NE(r.why.find(c.why), std::string::npos) << r.why;
        if (c.fault != FileReadFault::None) {
            EXPECT_TRUE(bytes.empty());
        }
    }
}

TEST(FileRead, TheBytesAreTheFilesWhateverTheContainer) {
    TempDir dir;
    std::string text(100000, '\0');
    // Steps of 7 reach every byte value within 256 bytes, zero included, so a read that stopped at
    // a zero or changed line ends would show. For example, i = 36 gives 255 and i = 37 wraps round
    // to 6.
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 7 + 3);
    write(dir.path() / "b", text);
    std::string s;
    std::vector<unsigned char> u;
    std::vector<char> c;
    // The limit of 1048576 bytes is well above the 100000 written, so it plays no part here.
    ASSERT_TRUE(readRegularFile((dir.path() / "b").string(), 1 << 20, s));
    ASSERT_TRUE(readRegularFile((dir.path() / "b").string(), 1 << 20, u));
    ASSERT_TRUE(readRegularFile((dir.path() / "b").string(), 1 << 20, c));
    EXPECT_EQ(s, text);
    // Turned back into a string so that all three containers are compared with the same text.
    EXPECT_EQ(std::string(u.begin(), u.end()), text);
    EXPECT_EQ(std::string(c.begin(), c.end()), text);
}
