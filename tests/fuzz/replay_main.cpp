// fuzz_replay TARGET FILE|FOLDER...: runs one fuzz target once over each file given, or each file
// in each folder given: the seed corpus and the saved findings, in a build without libFuzzer (any
// compiler, the plain test build). A crash or a sanitizer report fails the run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define X(t) extern "C" int fuzz_entry_##t(const uint8_t* data, std::size_t size);
FUZZ_ENTRIES
#undef X

namespace {

struct Entry {
    const char* name;
    int (*run)(const uint8_t*, std::size_t);
};

#define X(t) {#t, fuzz_entry_##t},
const Entry kEntries[] = {FUZZ_ENTRIES};
#undef X

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const Entry* entry = nullptr;
    for (const Entry& e : kEntries)
        if (argc > 1 && std::strcmp(argv[1], e.name) == 0) entry = &e;
    if (!entry) {
        std::string names;
        for (const Entry& e : kEntries) names += std::string(names.empty() ? "" : ", ") + e.name;
        std::fprintf(stderr, "usage: %s TARGET FILE|FOLDER... (TARGET: %s)\n", argv[0], names.c_str());
        return 2;
    }
    std::vector<fs::path> files;
    for (int i = 2; i < argc; ++i) {
        fs::path p(argv[i]);
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            for (auto& item : fs::directory_iterator(p))
                // Hidden files (.gitkeep) keep empty folders in git; they are no input.
                if (item.is_regular_file() && item.path().filename().string()[0] != '.') files.push_back(item.path());
        } else if (fs::is_regular_file(p, ec)) {
            files.push_back(p);
        } else {
            std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
            return 2;
        }
    }
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        // A buffer of exactly the file's size, so reading past the end is caught as under libFuzzer.
        std::vector<uint8_t> input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "%s: %s (%zu bytes)\n", entry->name, f.c_str(), input.size());
        entry->run(input.empty() ? nullptr : input.data(), input.size());
    }
    std::printf("%s: %zu inputs, no fault\n", entry->name, files.size());
    return 0;
}
