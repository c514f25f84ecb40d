// The settings store: persistence, atomic writes, broken and unreadable files, writes that fail.
#include <signal.h>
#include <sys/stat.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>

#include "harness.h"
#include "settings_files.h"
#include "platform/core/file_read.h"

using namespace eng;
using testing_support::TempDir;
using namespace settings_files;


// Drives the integer store against a real folder: most tests open a Settings on a TempDir, change
// values, then open a second Settings on the same folder, so the checks see what reached
// settings.json and not what memory holds. A bad file is put in place before the store is built,
// because loading, clearing leftovers and reporting happen in the constructor. Reports go to
// stderr, so the capture has to start before the call that prints. Failing saves come from a fault
// hook shared by all stores or from a small tmpfs, and interrupted saves from a forked writer
// killed with SIGKILL.
TEST(Settings, AKeyNeverWrittenReadsZeroAndValuesSurviveARestart) {
    TempDir dir;
    {
        Settings s(dir.str());
        EXPECT_EQ(s.getInt("mutar"), 0);
        s.setInt("mutar", 1);
        s.setInt("animmenu", -7);
        s.setInt("grande", 2147483647);
    }
    Settings again(dir.str());
    EXPECT_EQ(again.getInt("mutar"), 1);
    EXPECT_EQ(again.getInt("animmenu"), -7);
    EXPECT_EQ(again.getInt("grande"), 2147483647);
    EXPECT_EQ(again.getInt("intro"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json.tmp")) << "no temporary file left behind";
}

TEST(Settings, AnUnchangedValueIsNotWrittenAgain) {
    TempDir dir;
    Settings s(dir.str());
    s.setInt("mutar", 1);
    auto file = dir.path() / "settings.json";
    auto before = std::filesystem::last_write_time(file);
    // Moving the time back an hour makes a rewrite visible even where file times are coarse; two
    // saves within one clock tick could otherwise carry the same time.
    std::filesystem::last_write_time(file, before - std::chrono::hours(1));
    // Read back instead of computed, since the file system may round the time it was given.
    auto old = std::filesystem::last_write_time(file);
    s.setInt("mutar", 1);
    EXPECT_EQ(std::filesystem::last_write_time(file), old);
    s.setInt("mutar", 2);
    EXPECT_NE(std::filesystem::last_write_time(file), old);
}

TEST(Settings, BrokenFilesAreSetAsideAndTheStoreStartsFromDefaults) {
    struct Case {
        const char* name;
        // Written and compared as a C string, so a case with a zero byte in it would be cut short
        // there.
        const char* text;
        int mutar;  // what survives
    };
    // The last case parses as an object, so only its bad entries are lost: "intro" is a string and
    // 99999999999 is above 2147483647, while "mutar" keeps its 1. The file still counts as broken
    // and is set aside.
    const Case cases[] = {
        {"broken JSON", "{\"mutar\": 1,", 0},
        {"not an object", "[1, 2, 3]", 0},
        {"binary junk", "\x01\x02\xff\xfe", 0},
        {"a wrong value among good ones", "{\"mutar\": 1, \"intro\": \"sim\", \"big\": 99999999999}", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        { std::ofstream(dir.path() / "settings.json") << c.text; }
        testing::internal::CaptureStderr();
        Settings s(dir.str());
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("settings.json"), std::string::npos) << "the report names the file: " << err;
        EXPECT_EQ(s.getInt("mutar"), c.mutar);
        EXPECT_EQ(s.getInt("intro"), 0);
        EXPECT_EQ(asideCount(dir.path()), 1) << "the bad file is kept for a person to look at";
        const std::filesystem::path first = onlyAside(dir.path());
        // Nothing is saved between these starts, so each one meets the same bytes again.
        for (int start = 2; start <= 3; ++start) {
            testing::internal::CaptureStderr();
            Settings later(dir.str());
            err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(later.getInt("mutar"), c.mutar) << "start " << start;
            EXPECT_EQ(asideCount(dir.path()), 1) << "start " << start << ": the same bytes are set aside once";
            EXPECT_NE(err.find(first.string()), std::string::npos) << "start " << start << " names the copy: " << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "start " << start << ": " << err;
        }
        // Other broken bytes get a copy of their own; the first one is kept as it was.
        { std::ofstream(dir.path() / "settings.json", std::ios::app) << "}{"; }
        testing::internal::CaptureStderr();
        // A temporary that is gone at the end of the statement: loading alone, with no save, must
        // make the second copy.
        Settings(dir.str());
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(asideCount(dir.path()), 2);
        EXPECT_EQ(readAll(first), c.text);
        // This store was opened before the extra bytes were added; its save replaces the whole
        // file, so the next start reads clean JSON.
        s.setInt("mutar", 5);
        Settings again(dir.str());
        EXPECT_EQ(again.getInt("mutar"), 5) << "the store works again after the fault";
    }
}

TEST(Settings, AWriteIsAllOrNothing) {
    // A kill between the temporary file and the rename leaves the old file whole.
    TempDir dir;
    {
        Settings s(dir.str());
        s.setInt("mutar", 1);
    }
    { std::ofstream(dir.path() / "settings.json.tmp") << "{\"mutar\": 9"; }  // half a write, then a kill
    Settings s(dir.str());
    EXPECT_EQ(s.getInt("mutar"), 1);
    s.setInt("mutar", 2);
    // Only the half-written temporary file ever held a 9, so finding one here would mean its bytes
    // got into the real file.
    EXPECT_EQ(readAll(dir.path() / "settings.json").find("9"), std::string::npos);
    EXPECT_EQ(Settings(dir.str()).getInt("mutar"), 2);
}

TEST(Settings, InMemoryStoreTouchesNoDisk) {
    Settings s("");
    s.setInt("mutar", 3);
    EXPECT_EQ(s.getInt("mutar"), 3);
    EXPECT_TRUE(s.file().empty());
}

TEST(Settings, SettingsDropNumbersBeyond32Bits) {
    TempDir dir;
    {
        std::ofstream out(dir.path() / "settings.json");
        // These are 2^64-1, 2^32 and one below the smallest 32-bit value. Cut to 32 bits they
        // would turn into -1, 0 and 2147483647.
        out << R"({"ok": 5, "huge": 18446744073709551615, "big": 4294967296, "neg": -2147483649})";
    }
    testing::internal::CaptureStderr();
    Settings s(dir.str());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.getInt("ok"), 5);
    for (const char* k : {"huge", "big", "neg"}) {
        // getInt alone could not settle this: "big" cut to 32 bits reads 0, the same as a missing
        // key.
        EXPECT_FALSE(s.hasKey(k)) << k << " read as " << s.getInt(k);
    }
}

TEST(Settings, WhatAKillLeftInTheTemporaryFilesPlaceIsClearedAtStart) {
    // A stale temporary file or a folder of that name must not block saving for good.
    for (bool folder : {false, true}) {
        TempDir dir;
        auto tmp = dir.path() / "settings.json.tmp";
        // The folder is not empty, so a plain, non-recursive remove would fail on it.
        if (folder) std::filesystem::create_directories(tmp / "inside");
        else std::ofstream(tmp) << "{\"mutar\": 9";
        Settings s(dir.str());
        // Checked before the first save, so it is the constructor that has to do the clearing.
        EXPECT_FALSE(std::filesystem::exists(tmp)) << folder;
        s.setInt("mutar", 3);
        EXPECT_EQ(s.failedWrites(), 0) << folder;
        EXPECT_EQ(Settings(dir.str()).getInt("mutar"), 3) << folder;
    }
}


// What cannot be read as a settings file starts the game from defaults with one message at each
// start; changes stay in memory, nothing is set aside and the thing itself is left as it was.
TEST(Settings, SettingsThatCannotBeReadStartFromDefaultsWithOneMessageAndAreNeverOverwritten) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* says;
    };
    // Opening a FIFO to read blocks until a writer comes, and /dev/zero has no end, so a store
    // that read before checking what it has would hang here instead of failing. The looped link
    // points at its own name, which the system refuses with ELOOP.
    const Case cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, "is a folder"},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0) << std::strerror(errno); },
         "is a FIFO"},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "character device"},
        {"a link in a loop", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, "symbolic links"},
        {"a broken file past the size limit",
         [](const fs::path& f) {
             // The 12 characters before the padding put the file past the limit. It is broken JSON
             // too, yet the size must be what is reported.
             std::ofstream(f) << "{\"mutar\": 1," << std::string(kMaxSettingsFileBytes, ' ');
         },
         "larger than"},
        {"a good file past the size limit",
         [](const fs::path& f) {
             // The padding is legal JSON whitespace, so without the limit this would load and
             // "mutar" would read 1 at start, not 0.
             std::ofstream(f) << "{\"mutar\": 1" << std::string(kMaxSettingsFileBytes, ' ') << "}";
         },
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "settings.json";
        c.make(file);
        const std::string before = whatIsAt(file);
        for (int start = 1; start <= 2; ++start) {
            testing::internal::CaptureStderr();
            Settings s(dir.str());
            // Read before the two changes below, which would hide what the load gave.
            const int32_t atStart = s.getInt("mutar");
            // The value goes 0, 1, 2: each step is a real change, so each tries to save and
            // failedWrites() ends at 2. Setting the same value twice would count once.
            s.setInt("mutar", 1);
            s.setInt("mutar", 2);
            std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(err.find(c.says), std::string::npos) << "start " << start << ": " << err;
            EXPECT_NE(err.find(file.string()), std::string::npos) << "start " << start << ": " << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one message, not one a save: " << err;
            EXPECT_EQ(err.find("broken JSON"), std::string::npos) << err;
            EXPECT_EQ(atStart, 0) << "start " << start << ": defaults";
            EXPECT_EQ(s.failedWrites(), 2) << "start " << start;
            EXPECT_FALSE(s.saving()) << "start " << start;
            EXPECT_EQ(s.getInt("mutar"), 2) << "start " << start << ": the game goes on with the values in memory";
            EXPECT_EQ(asideCount(dir.path()), 0) << "start " << start;
            // Comparing a bool keeps gtest from printing both values in full when they differ.
            EXPECT_EQ(whatIsAt(file) == before, true) << "start " << start << ": it was replaced or changed";
        }
    }
}

// A process writing settings is killed at random moments, over and over: each time the file
// reads back whole, with the values of one write or the next, and nothing is set aside.
TEST(Settings, AKillAtAnyMomentLeavesTheOldOrTheNewValues) {
    TempDir dir;
    constexpr int kKeys = 200;  // a file of several kilobytes, so a kill can land mid-write
    {
        Settings s(dir.str());
        for (int k = 0; k < kKeys; ++k) s.setInt("k" + std::to_string(k), k * 7);
    }
    // A fixed seed gives the same delays on every run, though where each kill lands still depends
    // on scheduling.
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int last = 0, landedMidWrite = 0;
    for (int kill = 0; kill < 1000; ++kill) {
        // The writer says when its first save is done, so that on a busy machine the kill still
        // lands among saves rather than before the first one.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            Settings s(dir.str());
            // Going on from the number on disk makes "n" grow across all the kills, which is what
            // lets the parent notice a value going back.
            int32_t n = s.getInt("n") + 1;
            s.setInt("n", n);
            const char one = 1;
            // _exit skips destructors, so the child cannot delete the folder that the parent's
            // TempDir still uses. The endless loop below likewise never returns into the test.
            if (write(ready[1], &one, 1) != 1) _exit(1);
            for (++n;; ++n) s.setInt("n", n);
        }
        // While the parent held this end open, a child that died early would leave the read below
        // waiting for ever instead of returning 0.
        close(ready[1]);
        char got = 0;
        ASSERT_EQ(read(ready[0], &got, 1), 1) << "kill " << kill << ": the writer died before its first save";
        close(ready[0]);
        usleep(static_cast<useconds_t>(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the folder is looked at, or a save could still be changing
        // it. This also reaps the process.
        waitpid(child, &status, 0);
        // Has to come before the store is opened, because opening clears the temporary file.
        if (std::filesystem::exists(dir.path() / "settings.json.tmp")) ++landedMidWrite;
        Settings back(dir.str());
        ASSERT_EQ(asideCount(dir.path()), 0) << "kill " << kill;
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(back.getInt("k" + std::to_string(k)), k * 7) << "kill " << kill;
        // With last at 40 the child saves 41 before it signals; killed while saving 45, it leaves
        // 44 or 45.
        ASSERT_GE(back.getInt("n"), last) << "kill " << kill << ": a value went back";
        last = back.getInt("n");
    }
    EXPECT_GT(last, 0) << "the writer never wrote";
    EXPECT_GT(landedMidWrite, 0) << "no kill landed between writing and renaming; the test shows nothing";
}

// --- writes that fail -------------------------------------------------------------------------

namespace {

// Makes the save steps fail for as long as it lives.
struct WriteFaultFor {
    WriteFaultFor(std::string step, int err) {
        // Both values are captured by copy because the hook outlives the constructor's arguments.
        // It returns the errno for the matching step and 0, meaning carry on, for the others.
        Settings::setWriteFault([step, err](const char* s) { return step == s ? err : 0; });
    }
    // Clears the hook for every store, so these objects must not be nested: the inner one's end
    // would lift the outer one's fault as well.
    ~WriteFaultFor() { Settings::setWriteFault({}); }
};

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    // Moves on by one character, so overlapping matches count too: "aa" is found twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Runs the saves, and checks that they gave one message naming the file and the reason.
void expectOneMessage(const Settings& s, int err, const std::function<void()>& saves, const std::string& what = "") {
    // gtest allows one stderr capture at a time, so the saves passed in must not start their own.
    testing::internal::CaptureStderr();
    saves();
    std::string text = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(text, "cannot write " + s.file()), 1) << what << ": " << text;
    EXPECT_NE(text.find(std::strerror(err)), std::string::npos) << what << ": " << text;
}

}  // namespace

// A full disk, a read-only folder or a denied write, at any step of a save: one message naming the
// file, the game goes on with the values in memory, the file keeps its last good values, and
// the first save that works again writes everything.
TEST(Settings, AFailingDiskIsReportedOnceAndTheNextSaveThatWorksWritesEverything) {
    struct Case {
        const char* step;
        int err;
    };
    // The step names must match those the store hands to the hook. A name it never uses would fail
    // nothing, and the check for one message would find none.
    const Case cases[] = {{"open", ENOSPC}, {"write", ENOSPC}, {"sync", ENOSPC}, {"open", EROFS},
                          {"rename", EROFS}, {"open", EACCES}, {"rename", EACCES}};
    for (const Case& c : cases) {
        const std::string what = std::string(c.step) + " " + std::strerror(c.err);
        TempDir dir;
        Settings s(dir.str());
        s.setInt("mutar", 1);
        expectOneMessage(s, c.err, [&] {
            // Lives only inside this lambda, so the fault is lifted before the stores below are
            // opened and before "cor" is saved.
            WriteFaultFor fault(c.step, c.err);
            // "mutar" goes 1, 0, 1 with "nivel" set in between: three changes, so three failed
            // saves, though "mutar" ends equal to what is on disk.
            s.setInt("mutar", 0);
            s.setInt("nivel", 3);
            s.setInt("mutar", 1);
        }, what);
        EXPECT_EQ(s.failedWrites(), 3) << what;
        EXPECT_FALSE(s.saving()) << what;
        EXPECT_EQ(s.getInt("nivel"), 3) << what << ": the game goes on with the values in memory";
        EXPECT_FALSE(std::filesystem::exists(s.file() + ".tmp")) << what;
        {
            Settings before(dir.str());
            EXPECT_EQ(before.getInt("mutar"), 1) << what << ": the last good file stays";
            EXPECT_FALSE(before.hasKey("nivel")) << what;
        }
        testing::internal::CaptureStderr();
        // Only "cor" changes here, yet "nivel" must reach the disk with it, since a save writes
        // all the values in memory.
        s.setInt("cor", 2);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("saved again"), std::string::npos) << what << ": " << err;
        EXPECT_TRUE(s.saving()) << what;
        Settings after(dir.str());
        EXPECT_EQ(after.getInt("nivel"), 3) << what;
        EXPECT_EQ(after.getInt("cor"), 2) << what;
        EXPECT_EQ(after.getInt("mutar"), 1) << what;
    }
}

namespace {

// A small file system of its own (tmpfs), where root can make a full disk and a read-only folder
// for real; unmounted afterwards.
class TinyMount {
public:
    explicit TinyMount(const std::filesystem::path& at) : at_(at) {
        std::filesystem::create_directories(at_);
        mounted_ = ::mount("toybox-test", at_.c_str(), "tmpfs", 0, "size=64k,nr_inodes=64") == 0;
        // Kept at once, before another call can change errno, and used as the reason when the test
        // is skipped.
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~TinyMount() {
        // MNT_DETACH takes the mount out of the tree even if something still has a file open on
        // it, where a plain unmount would fail as busy.
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    bool remountReadOnly() {
        // Changes the flags of the existing mount, so the files on it stay. On failure errno still
        // holds the reason for the caller.
        return ::mount("toybox-test", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k,nr_inodes=64") == 0;
    }

private:
    std::filesystem::path at_;
    // Stays false unless the mount worked, so the destructor never unmounts something this object
    // did not mount.
    bool mounted_ = false;
    std::string why_;
};

}  // namespace

TEST(Settings, AReallyFullDiskAndAReallyReadOnlyFolderKeepTheGameGoing) {
    TempDir dir;
    // Declared after dir so that it is destroyed first: the mount is gone before the folder around
    // it is removed.
    TinyMount disk(dir.path() / "disk");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.why()
                     << "): needs root with CAP_SYS_ADMIN; the write faults are covered through the seam";
    // The test never creates this folder; the store has to do so at its first save.
    const std::string folder = (dir.path() / "disk" / "toybox").string();
    {
        Settings s(folder);
        s.setInt("mutar", 1);
        // Fill the disk to the last byte.
        std::ofstream filler(dir.path() / "disk" / "filler", std::ios::binary);
        std::string block(4096, 'x');
        // 64 blocks of 4096 bytes are 256 KiB, four times the size of the mount, so a write fails
        // and ends the loop well before the count does.
        for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i) {
        }
        // Closed now because a removed file keeps its space while it is open, and the save after
        // the removal needs that space.
        filler.close();
        expectOneMessage(s, ENOSPC, [&] {
            s.setInt("mutar", 0);
            s.setInt("nivel", 7);
        });
        EXPECT_EQ(s.getInt("nivel"), 7);
        EXPECT_EQ(Settings(folder).getInt("mutar"), 1) << "the last good file stays whole";
        std::filesystem::remove(dir.path() / "disk" / "filler");
        testing::internal::CaptureStderr();
        s.setInt("cor", 1);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(Settings(folder).getInt("nivel"), 7) << "space again: everything written";
    }
    // Opened while the folder can still be written. It loads "mutar" as 0, so setting 1 and then 0
    // makes two changes and two refused saves, which must give one message.
    Settings s(folder);
    ASSERT_TRUE(disk.remountReadOnly()) << std::strerror(errno);
    expectOneMessage(s, EROFS, [&] {
        s.setInt("mutar", 1);
        s.setInt("mutar", 0);
    });
    EXPECT_EQ(s.getInt("mutar"), 0);
}
