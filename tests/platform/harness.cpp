#include "harness.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"

namespace testing_support {

TempDir::TempDir() {
    path_ = std::filesystem::temp_directory_path() /
            // The process too: test processes started in the same millisecond share the seed, and
            // under the sanitizers the same addresses.
            ("toybox-test-" + std::to_string(::getpid()) + "-" +
             std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

EngineTest::EngineTest(std::string settingsDir) {
    eng::EngineOptions o;
    o.assetDir = fixtureContent();
    o.settingsDir = std::move(settingsDir);
    engine = std::make_unique<eng::Engine>(o);
}

EngineTest::~EngineTest() = default;

void EngineTest::frames(int n, double dt) {
    for (int i = 0; i < n; ++i) engine->frame(dt);
}

// Here rather than in the header, so that only this test source compiles the JSON parser.
std::vector<std::string> EngineTest::loadJson(const std::string& text) {
    std::vector<std::string> errors;
    auto proto = engine->assets().parsePrototype(eng::parseJson(text), "inline.json", false, errors);
    if (proto) {
        std::vector<const eng::GameObject*> roots(proto->roots.begin(), proto->roots.end());
        engine->instantiate(roots, true);
        kept_.push_back(std::move(proto));
    }
    return errors;
}

}  // namespace testing_support
