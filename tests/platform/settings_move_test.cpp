// Where the settings live, and their move from the folder earlier versions kept them in.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>

#include "harness.h"
#include "settings_files.h"
#include "platform/app/folders.h"
#include "platform/core/file_read.h"
#include "platform/settings/settings_move.h"

using namespace eng;
using namespace settings_files;
using testing_support::TempDir;

// The lookup passed in stands for the process environment, so the cases run without touching the
// real one. The new folder and the old one are worked out independently, each with its own
// fallback, and "/t" is the base both fall back to.
TEST(Settings, TheDesktopFolderFollowsTheUsersConfigurationHomeAndTheOldOneFollowsSdl) {
    struct Case {
        const char* config;  // XDG_CONFIG_HOME, nullptr: unset
        const char* data;    // XDG_DATA_HOME
        const char* home;    // HOME
        const char* folder;
        const char* oldFolder;
    };
    // The two places read the same kind of value differently. An empty or relative XDG_CONFIG_HOME
    // counts as unset, so "rel/cfg" with home "/h" gives "/h/.config/toybox-game", while an empty
    // XDG_DATA_HOME is used as it is and gives "/toybox/toybox". When both would end at
    // "/t/toybox-settings", the old folder comes back empty.
    const Case cases[] = {
        {"/c", "/d", "/h", "/c/toybox-game", "/d/toybox/toybox"},
        {nullptr, nullptr, "/h", "/h/.config/toybox-game", "/h/.local/share/toybox/toybox"},
        {"", "", "/h", "/h/.config/toybox-game", "/toybox/toybox"},  // SDL took an empty one as given
        {"rel/cfg", nullptr, "/h", "/h/.config/toybox-game", "/h/.local/share/toybox/toybox"},
        {nullptr, "/d", nullptr, "/t/toybox-settings", "/d/toybox/toybox"},
        {"/c", nullptr, nullptr, "/c/toybox-game", "/t/toybox-settings"},
        {nullptr, nullptr, nullptr, "/t/toybox-settings", ""},  // the same fallback as before: no move
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config ? c.config : "(unset)") + " " + (c.data ? c.data : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        SettingsPlaces p = desktopSettingsPlaces(
            [&](const char* name) -> const char* {
                // Made a string so that == compares the characters; on two char pointers it would
                // compare addresses.
                const std::string n = name;
                if (n == "XDG_CONFIG_HOME") return c.config;
                if (n == "XDG_DATA_HOME") return c.data;
                return n == "HOME" ? c.home : nullptr;
            },
            "/t");
        EXPECT_EQ(p.folder, c.folder);
        EXPECT_EQ(p.oldFolder, c.oldFolder);
    }
}

namespace {
// Each case makes its own, so no files carry over. The folder must be declared first, because both
// paths are initialised from it in declaration order.
struct MovePlaces {
    TempDir dir;
    std::filesystem::path from = dir.path() / "data" / "toybox" / "toybox";
    std::filesystem::path to = dir.path() / "config" / "toybox-game";
    std::filesystem::path oldFile() const { return from / "settings.json"; }
    std::filesystem::path newFile() const { return to / "settings.json"; }
};
// The stored "mutar" is 1 because a value that was lost reads as 0, so the two can't be confused.
const std::map<std::string, int32_t> kStored = {{"mutar", 1}, {"animmenu", 1}, {"outra", -7}};
}  // namespace

// A start that moves the settings is killed at each step of the move: every value is still
// there at the next start, which finishes the move, and later starts leave it done.
TEST(Settings, SettingsAtTheOldPlaceAreMovedOnceAndAKillAtAnyStepLosesNothing) {
    const char* killAt[] = {"", "open", "write", "sync", "rename", "remove"};  // "": no kill
    for (const char* step : killAt) {
        SCOPED_TRACE(*step ? step : "no kill");
        MovePlaces at;
        {
            // The inner block ends this object before its file is read back and moved.
            Settings old(at.from.string());
            for (auto& [k, v] : kStored) old.setInt(k, v);
        }
        const std::string bytes = readAll(at.oldFile());
        if (*step) {
            // The kill has to end a separate process. The fault set in the child lives in its own
            // copy of memory, so the parent's later move runs without it.
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Called with the name of each step; 0 lets the step go on. SIGKILL can't be
                // caught, so no destructor or cleanup runs in the child, as in a real kill.
                Settings::setWriteFault([step](const char* s) {
                    if (std::strcmp(s, step) == 0) ::raise(SIGKILL);
                    return 0;
                });
                moveSettingsFile(at.from.string(), at.to.string());
                // Reached only if the step never came. The parent then sees a normal exit and
                // fails the WIFSIGNALED check; _exit also keeps the child from running the test
                // program's exit handlers.
                _exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the move never came to that step";
            // Both places may hold the whole file at this point, but one must. A missing file
            // reads as empty, which never equals the stored bytes.
            EXPECT_TRUE(readAll(at.oldFile()) == bytes || readAll(at.newFile()) == bytes) << "neither place is whole";
        }
        testing::internal::CaptureStderr();
        const std::string folder = moveSettingsFile(at.from.string(), at.to.string());
        Settings s(folder);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(folder, at.to.string());
        EXPECT_EQ(s.all(), kStored) << "a muted game stays muted, and every other value too";
        EXPECT_EQ(err, "") << "a move says nothing";
        EXPECT_FALSE(std::filesystem::exists(at.oldFile()));
        EXPECT_FALSE(std::filesystem::exists(at.from)) << "the old folder, left empty, goes";
        // Covers the killed attempt too: what it left half written must be gone after the next
        // start.
        EXPECT_FALSE(std::filesystem::exists(at.newFile().string() + ".tmp"));
        EXPECT_EQ(asideCount(at.to), 0);
        // The new place now says 0 where the old one said 1, so a second move that copied anything
        // back would show. The value is read through a fresh Settings, from the file and not from
        // this object's memory.
        s.setInt("mutar", 0);
        EXPECT_EQ(moveSettingsFile(at.from.string(), at.to.string()), at.to.string());
        EXPECT_EQ(Settings(at.to.string()).getInt("mutar"), 0) << "a later start moves nothing back";
    }
}

// The move cannot always be made; whatever stops it, nothing stored is lost and the start says
// so in one message at most.
TEST(Settings, AMoveThatCannotBeMadeLosesNothing) {
    namespace fs = std::filesystem;
    using Make = std::function<void(const MovePlaces&)>;
    const Make good = [](const MovePlaces& at) {
        Settings old(at.from.string());
        for (auto& [k, v] : kStored) old.setInt(k, v);
    };
    struct Case {
        const char* name;
        Make make;
        const char* failStep;  // nullptr: no fault
        // The errno the fault hook returns at failStep.
        int err;
        bool keepsOld;     // this run uses the old folder
        int32_t mutar;     // at the start
        bool oldStays;     // the old file is left as it was
        const char* says;  // "": no message
        const char* aside = nullptr;  // the bytes set aside at the new place, if any
    };
    // Three outcomes: an old file that can't be used leaves the new folder with "mutar" at 0; a
    // failed write keeps this run on the old folder with 1; settings already at the new place win,
    // 0 over the old 1.
    const Case cases[] = {
        {"nothing at the old place", [](const MovePlaces&) {}, nullptr, 0, false, 0, true, ""},
        {"a broken file",
         [](const MovePlaces& at) {
             fs::create_directories(at.from);
             std::ofstream(at.oldFile()) << "{\"mutar\": 1,";
         },
         nullptr, 0, false, 0, false, "broken JSON", "{\"mutar\": 1,"},
        {"a FIFO",
         [](const MovePlaces& at) {
             fs::create_directories(at.from);
             // A failed ASSERT returns from this lambda only, which is why it must return void.
             ASSERT_EQ(::mkfifo(at.oldFile().c_str(), 0644), 0);
         },
         nullptr, 0, false, 0, true, "is a FIFO"},
        {"a file past the size limit",
         [](const MovePlaces& at) {
             fs::create_directories(at.from);
             // The padding alone is as long as the limit, so the 12 characters around it take the
             // file over. It is still valid JSON, which leaves size as the only reason to refuse
             // it.
             std::ofstream(at.oldFile()) << "{\"mutar\": 1" << std::string(kMaxSettingsFileBytes, ' ') << "}";
         },
         nullptr, 0, false, 0, true, "larger than"},
        {"a read-only new place", good, "open", EROFS, true, 1, true, "Read-only file system"},
        {"a full disk at the new place", good, "write", ENOSPC, true, 1, true, "No space left"},
        {"settings at the new place already",
         [&](const MovePlaces& at) {
             good(at);
             Settings now(at.to.string());
             now.setInt("mutar", 0);
             now.setInt("nova", 1);
         },
         nullptr, 0, false, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovePlaces at;
        c.make(at);
        // Taken after the case is set up and before the move. whatIsAt names a FIFO without
        // opening it, since opening one to read would block.
        const std::string before = whatIsAt(at.oldFile());
        testing::internal::CaptureStderr();
        std::string folder;
        {
            if (c.failStep) {
                const std::string failStep = c.failStep;
                const int e = c.err;
                Settings::setWriteFault([failStep, e](const char* s) { return failStep == s ? e : 0; });
            }
            folder = moveSettingsFile(at.from.string(), at.to.string());
            // The hook is static, so it would otherwise stay set for the Settings opened below and
            // for the next cases.
            Settings::setWriteFault({});
        }
        // Opened while stderr is still captured, so the message count covers the move and the load
        // together.
        Settings s(folder);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(folder, (c.keepsOld ? at.from : at.to).string());
        EXPECT_EQ(s.getInt("mutar"), c.mutar);
        if (c.keepsOld) {
            EXPECT_EQ(s.all(), kStored);
        }
        EXPECT_EQ(whatIsAt(at.oldFile()) == before, c.oldStays) << whatIsAt(at.oldFile());
        if (!c.oldStays) {
            // symlink_status doesn't follow links, so a link left pointing nowhere would still
            // count as present.
            EXPECT_FALSE(fs::exists(fs::symlink_status(at.oldFile())));
        }
        // An empty says is found in any text, so for the silent cases this count is what proves
        // that nothing was printed.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), *c.says ? 1 : 0) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(at.newFile().string() + ".tmp"));
        // Walking a folder that doesn't exist throws, so the new folder must be there even when
        // the old one stays in use.
        EXPECT_EQ(asideCount(at.to), c.aside ? 1 : 0);
        if (c.aside) {
            EXPECT_EQ(readAll(onlyAside(at.to)), c.aside) << "its bytes are kept at the new place";
        }
    }
}
