// Test harness: an engine on the fixture content, frames on demand, objects by name.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/api.h"

namespace testing_support {

inline std::string fixtureContent() { return std::string(TEST_FIXTURES) + "/content"; }

// A fresh temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("toybox-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }
    std::filesystem::path path() const { return path_; }

private:
    std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(std::string settingsDir = "") {
        eng::EngineOptions o;
        o.assetDir = fixtureContent();
        o.settingsDir = std::move(settingsDir);
        engine = std::make_unique<eng::Engine>(o);
    }
    eng::Engine& e() { return *engine; }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine->frame(dt);
    }
    eng::GameObject* find(const std::string& name) { return engine->find(name); }
    // Builds a scene from JSON text, as a scene file would be read (in harness.cpp, so that
    // only one source compiles the JSON parser).
    std::vector<std::string> loadJson(const std::string& text);
    std::unique_ptr<eng::Engine> engine;

private:
    std::vector<std::unique_ptr<eng::Prototype>> kept_;
};

}  // namespace testing_support
