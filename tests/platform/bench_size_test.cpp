// The timed tour (game --bench) draws on a screen of the size asked for, as a window would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/bench.h"

namespace eng {
namespace {

// Goes through the real command line: each row's arguments are parsed into options, the tour runs
// on them, and its printed output is searched.
TEST(BenchTour, DrawsAtTheSizeAskedFor) {
    struct Case {
        std::vector<std::string> size;  // extra arguments
        // The newline ends the match, so 320x2000 would not pass for 320x200. The upright 200x360
        // would show up a swapped width and height.
        const char* shown;
    } cases[] = {{{}, "screen 1280x720\n"}, {{"--size", "320x200"}, "screen 320x200\n"}, {{"--size", "200x360"}, "screen 200x360\n"}};
    for (const Case& c : cases) {
        std::vector<std::string> args = {"game", "--bench", "--assets", TEST_FIXTURES "/content", "--scene", "demo"};
        args.insert(args.end(), c.size.begin(), c.size.end());
        std::vector<char*> argv;
        // Filled only once `args` is complete: these point into its strings, and a later insert
        // could move them.
        for (auto& a : args) argv.push_back(a.data());
        AppOptions o;
        std::string error;
        ASSERT_TRUE(parseCommandLine(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
        testing::internal::CaptureStdout();
        const int status = runBench(o);
        // Ends the capture before the checks, which print this text on failure.
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(out.find(c.shown), std::string::npos) << out;
        EXPECT_NE(out.find("demo"), std::string::npos) << "the tour went through the scenes\n" << out;
    }
}

}  // namespace
}  // namespace eng
