// A room's tile whose game cannot be read (a number past any range, a file that is a FIFO or a
// link to itself): the tap is refused with an error naming the file, and the child stays in
// the room, whose tiles still work.
#include <sys/stat.h>

#include <fstream>

#include "game_test.h"

using namespace gametest;

namespace {

namespace fs = std::filesystem;

struct Spoilt {
    const char* name;
    void (*spoil)(const fs::path& scene);
    const char* why;
};

void numberPastAnyRange(const fs::path& scene) {
    std::ifstream in(scene, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    // A number before the first position of the file.
    std::size_t at = text.find("\"position\": [");
    ASSERT_NE(at, std::string::npos);
    text.insert(at + 13, "1e400, ");
    std::ofstream(scene, std::ios::binary | std::ios::trunc) << text;
}

void fifo(const fs::path& scene) {
    fs::remove(scene);
    ASSERT_EQ(::mkfifo(scene.c_str(), 0600), 0);
}

void linkToItself(const fs::path& scene) {
    fs::remove(scene);
    fs::create_symlink(scene.filename(), scene);
}

}  // namespace

TEST(SpoiltScene, ATileLeadingToAGameThatCannotBeReadLeavesTheChildInTheRoom) {
    const Spoilt cases[] = {
        {"number past any range", numberPastAnyRange, "number out of range"},
        {"a FIFO", fifo, "is a FIFO, not a file"},
        {"a link to itself", linkToItself, "cannot be opened"},
    };
    for (const Spoilt& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::copy(content(), dir.path(), fs::copy_options::recursive);
        const fs::path scene = dir.path() / "scenes" / "jogo1_3.json";
        c.spoil(scene);
        AppRun run(AppRun::Content{dir.str()});
        ASSERT_TRUE(run.load("quarto1"));
        run.frames(2);
        testing::internal::CaptureStderr();
        run.tapObject("q1b3");
        run.frames(2);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(run.scene(), "quarto1");
        EXPECT_NE(said.find(scene.string() + ": "), std::string::npos) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        // The room goes on: another tile still opens its game.
        run.tapObject("q1b4");
        EXPECT_EQ(run.scene(), "jogo1_4");
    }
}
