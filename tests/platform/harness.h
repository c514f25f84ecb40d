// Test harness: an engine on the fixture content, frames on demand, objects by name.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/api.h"

namespace testing_support {

inline std::string fixtureContent() { return TEST_FIXTURES "/content"; }

// A fresh temporary folder, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string str() const { return path_.string(); }
    std::filesystem::path path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The longer members are in harness.cpp, so that every test source does not compile them again.
class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(std::string settingsDir = "");
    ~EngineTest() override;
    eng::Engine& e() { return *engine; }
    void frames(int n, double dt = 1.0 / 60.0);
    eng::GameObject* find(const std::string& name) { return engine->find(name); }
    // Builds a scene from JSON text, as a scene file would be read.
    std::vector<std::string> loadJson(const std::string& text);
    std::unique_ptr<eng::Engine> engine;

private:
    std::vector<std::unique_ptr<eng::Prototype>> kept_;
};

}  // namespace testing_support
