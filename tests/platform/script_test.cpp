// Input scripts and the command line: every fault is found before anything runs.
#include <fstream>

#include "harness.h"
#include "platform/app/app.h"
#include "platform/app/script.h"

using namespace eng;

TEST(Script, ReadsEveryCommand) {
    std::vector<ScriptCommand> cmds;
    std::vector<std::string> errors;
    const char* text =
        "# a child plays\n"
        "scene menu\n"
        "frames 10   # settle\n"
        "seconds 1.5\n"
        "press 1 -2.5\n"
        "move 3 4\n"
        "release\n"
        "touch 2 down 0 0\n"
        "touch 2 move 1 1\n"
        "touch 2 up\n"
        "screenshot /tmp/a.png\n"
        "dump -\n"
        "back\n"
        "touch 3 cancel\n"
        "cancel\n";
    // The ASSERT forms end the test at once, which matters here because the lines below index cmds
    // directly. The streamed errors.front() is evaluated only when the check fails.
    ASSERT_TRUE(parseScript(text, "play.txt", cmds, errors)) << errors.front();
    ASSERT_EQ(cmds.size(), 14u);
    EXPECT_EQ(cmds[11].op, ScriptCommand::Op::Back);
    EXPECT_EQ(cmds[12].op, ScriptCommand::Op::TouchCancel);
    EXPECT_EQ(cmds[12].id, 3);
    EXPECT_EQ(cmds[13].op, ScriptCommand::Op::Cancel);
    EXPECT_EQ(cmds[0].op, ScriptCommand::Op::Scene);
    EXPECT_EQ(cmds[0].text, "menu");
    // The trailing "# settle" has to be dropped before the count is read, or the line would carry
    // a stray word and be refused.
    EXPECT_EQ(cmds[1].number, 10);
    EXPECT_EQ(cmds[2].number, 1.5);
    EXPECT_EQ(cmds[3].y, -2.5f);
    EXPECT_EQ(cmds[6].op, ScriptCommand::Op::TouchDown);
    EXPECT_EQ(cmds[6].id, 2);
    EXPECT_EQ(cmds[8].op, ScriptCommand::Op::TouchUp);
    EXPECT_EQ(cmds[10].text, "-");
    EXPECT_EQ(cmds[4].line, 6);
}

TEST(Script, FaultsNameTheFileAndLine) {
    // Each entry breaks one rule: a word for a number, a negative or fractional count, a missing
    // or surplus argument, an unknown verb, or a number such as nan that C's own parsing would
    // accept.
    const char* bad[] = {"frames ten", "frames -1", "frames 1.5", "press 1", "move a b", "touch x down 1 1",
                         "touch 1 hover 1 1", "touch 1 up 3", "jump", "scene", "release now", "seconds nan",
                         "back now", "touch 1 cancel 2 2", "cancel 1", "touch cancel"};
    for (const char* line : bad) {
        std::vector<ScriptCommand> cmds;
        std::vector<std::string> errors;
        EXPECT_FALSE(parseScript(std::string("frames 1\n") + line + "\n", "s.txt", cmds, errors)) << line;
        ASSERT_EQ(errors.size(), 1u) << line;
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test.
        EXPECT_EQ(errors[0].rfind("s.txt:2: ", 0), 0u) << errors[0];
    }
}

TEST(CommandLine, ReadsTheOptionsAndRefusesNonsense) {
    const char* good[] = {"game", "--headless", "--scene", "jogo1_1", "--frames", "30", "--dt", "0.02", "--seed", "7",
                          "--dump", "-", "--size", "1024x768"};
    AppOptions o;
    std::string err;
    // The 14 counts the program name as well, as argc does; it must change with the array. The
    // cast drops const from string literals, so the parser must not write through argv.
    ASSERT_TRUE(parseCommandLine(14, const_cast<char**>(good), o, err)) << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "jogo1_1");
    EXPECT_EQ(o.frames, 30);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.width, 1024);
    // Some of these get past a lax check: 1e-300 is above zero yet refused as a step, " 100x100"
    // has a leading space that strtol would skip, and "100x100junk" starts with a valid size. For
    // fingers, 0 and 11 are both out of range.
    std::vector<std::vector<const char*>> bad = {
        {"game", "--frames"}, {"game", "--frames", "x"}, {"game", "--dt", "0"}, {"game", "--size", "big"}, {"game", "--fly"},
        {"game", "--dt", "1e-300"}, {"game", "--size", "100x100junk"}, {"game", "--size", "100x"},
        {"game", "--size", "x100"}, {"game", "--size", " 100x100"}, {"game", "--scene", ""},
        {"game", "--monkey", "0"}, {"game", "--monkey", "nan"}, {"game", "--fingers", "0"}, {"game", "--fingers", "11"}};
    for (auto& args : bad) {
        AppOptions b;
        std::string e2;
        EXPECT_FALSE(parseCommandLine(static_cast<int>(args.size()), const_cast<char**>(args.data()), b, e2)) << args.back();
        // A refusal without a reason is also a failure, since the player would have nothing to go
        // by.
        EXPECT_FALSE(e2.empty());
    }
}

TEST(CommandLine, NumbersOnTheCommandLineAndInScriptsAreExactOrRefused) {
    {
        // This is 2^53 + 1, the first whole number a double cannot hold. Read by way of a double
        // it would come back as 9007199254740992.
        const char* args[] = {"game", "--seed", "9007199254740993"};
        AppOptions o;
        std::string err;
        ASSERT_TRUE(parseCommandLine(3, const_cast<char**>(args), o, err)) << err;
        EXPECT_EQ(o.seed, 9007199254740993ull) << "a seed is an integer, read without rounding";
    }
    const std::vector<std::vector<const char*>> bad = {
        {"game", "--seed", "-1"}, {"game", "--seed", "1e30"}, {"game", "--frames", "1e30"}, {"game", "--frames", "2.5"}};
    for (auto& args : bad) {
        AppOptions o;
        std::string err;
        EXPECT_FALSE(parseCommandLine(static_cast<int>(args.size()), const_cast<char**>(args.data()), o, err))
            << args[1] << " " << args[2] << " was taken";
    }
    // Both numbers are valid as doubles but too big for a 32-bit int, and in C++ converting such a
    // value is undefined, so the range has to be checked before the cast.
    for (const char* line : {"frames 1e30", "touch 1e12 down 0 0"}) {
        std::vector<ScriptCommand> cmds;
        std::vector<std::string> errors;
        EXPECT_FALSE(parseScript(line, "s.txt", cmds, errors)) << line << " was taken";
    }
}

// The binary finds its content from where it lies: assets/ beside it in a build tree, the prefix's
// share/toybox once installed, under any prefix.
TEST(CommandLine, ContentFolderIsFoundFromTheBinarysOwnPlace) {
    namespace fs = std::filesystem;
    struct Case {
        bool beside, installed;
        const char* expected;  // below the prefix
    };
    const Case cases[] = {{true, false, "bin/assets"},
                          {false, true, "share/toybox"},
                          {true, true, "bin/assets"},      // a build tree keeps its own content
                          {false, false, "bin/assets"}};   // nothing: the error names the build tree's folder
    for (const Case& c : cases) {
        // A new prefix for each case, so that folders made for one case cannot decide the next.
        testing_support::TempDir prefix;
        fs::create_directories(prefix.path() / "bin");
        if (c.beside) fs::create_directories(prefix.path() / "bin" / "assets");
        if (c.installed) fs::create_directories(prefix.path() / "share" / "toybox");
        std::string want = (prefix.path() / c.expected).string();
        EXPECT_EQ(assetDirFor((prefix.path() / "bin").string()), want) << c.beside << c.installed;
        // The result is compared as text, so joining must not leave a double slash as in
        // "bin//assets".
        EXPECT_EQ(assetDirFor((prefix.path() / "bin").string() + "/"), want) << "with the trailing slash SDL gives";
    }
    // A file named like the folder is no content folder.
    testing_support::TempDir prefix;
    fs::create_directories(prefix.path() / "bin");
    fs::create_directories(prefix.path() / "share" / "toybox");
    // The unnamed stream closes at the end of this statement, so the file is on disk before the
    // lookup. Testing for mere existence would pick bin/assets here; the lookup must ask whether
    // it is a folder.
    std::ofstream(prefix.path() / "bin" / "assets") << "not a folder";
    EXPECT_EQ(assetDirFor((prefix.path() / "bin").string()), (prefix.path() / "share" / "toybox").string());
}
