// The content folder: which file holds a resource, whether a name may be looked up at all, and
// reading a JSON file with its faults worded as an editor shows them.
#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/anim/animator.h"
#include "platform/assets/assets.h"
#include "platform/audio/clip.h"
#include "platform/core/file_read.h"
#include "platform/core/json_text.h"
#include "platform/render/image.h"
#include "platform/scene/engine.h"

namespace eng {

namespace fs = std::filesystem;

Assets& LoadContext::assets() { return engine_.assets(); }

Assets::Assets(Engine& engine, std::string folder) : engine_(engine), folder_(std::move(folder)) {}
Assets::~Assets() = default;

bool Assets::validPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    for (char c : path) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.' || c == ' ' || c == '/';
        if (!ok) return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string Assets::fileFor(const std::string& dir, const std::string& name, const char* ext) const {
    fs::path p(folder_);
    if (!dir.empty()) p /= dir;
    return (p / (name + ext)).string();
}

bool Assets::readJson(const std::string& file, nlohmann::json& out, std::string& error) const {
    std::string text;
    if (FileRead r = readRegularFile(file, kMaxJsonFileBytes, text); !r) {
        error = file + ": " + (r.fault == FileReadFault::Missing ? "missing (cannot be opened)" : r.why);
        return false;
    }
    try {
        out = parseJson(text);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is the offset of the fault; give a line number, as an editor shows it.
        std::size_t upTo = std::min<std::size_t>(e.byte, text.size());
        int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(upTo), '\n'));
        // 406: a number past what a double holds (1e400), well formed but no number the game can use.
        error = file + ": line " + std::to_string(line) + (e.id == 406 ? ": number out of range: " : ": broken JSON: ") +
                e.what();
        return false;
    }
    return true;
}

}  // namespace eng
