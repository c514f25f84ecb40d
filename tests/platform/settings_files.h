// What the settings tests look for in a folder: a file's bytes, the copies set aside, what is at
// a path.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace settings_files {

inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline bool isAside(const std::filesystem::path& p) {
    return p.filename().string().find(".corrupt-") != std::string::npos;
}

inline std::filesystem::path onlyAside(const std::filesystem::path& dir) {
    for (auto& f : std::filesystem::directory_iterator(dir))
        if (isAside(f.path())) return f.path();
    return {};
}

inline int asideCount(const std::filesystem::path& dir) {
    int n = 0;
    for (auto& f : std::filesystem::directory_iterator(dir))
        if (isAside(f.path())) ++n;
    return n;
}

// What is at a path, in enough detail to tell whether anything replaced or changed it.
inline std::string whatIsAt(const std::filesystem::path& p) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status st = fs::symlink_status(p, ec);
    if (fs::is_symlink(st)) return "a link to " + fs::read_symlink(p, ec).string();
    if (fs::is_fifo(st)) return "a FIFO";
    if (fs::is_directory(st)) {
        std::string names = "a folder of";
        for (auto& f : fs::directory_iterator(p)) names += " " + f.path().filename().string();
        return names;
    }
    if (fs::is_regular_file(st)) return "a file of " + readAll(p);
    return "nothing";
}

}  // namespace settings_files
