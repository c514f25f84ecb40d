#include "platform/settings/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/log.h"
#include "platform/core/json_text.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
Settings::WriteFault& writeFault() {
    static Settings::WriteFault fault;
    return fault;
}
// 0, or the errno a test makes this step fail with.
int faultAt(const char* step) { return writeFault() ? writeFault()(step) : 0; }
}  // namespace

void Settings::setWriteFault(WriteFault fault) { writeFault() = std::move(fault); }

bool parseSettingsText(const std::string& text, std::map<std::string, int32_t>& values,
                       std::vector<std::string>& dropped) {
    nlohmann::json j = parseJsonOrDiscarded(text);
    if (j.is_discarded() || !j.is_object()) return false;
    for (auto& [k, v] : j.items()) {
        // Unsigned numbers first: read as signed, a huge one would wrap into range.
        bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                           : v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                                 v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (fits) values[k] = static_cast<int32_t>(v.get<int64_t>());
        else dropped.push_back(k);
    }
    return true;
}

std::string settingsText(const std::map<std::string, int32_t>& values) {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values) j[k] = v;
    return j.dump(1) + "\n";
}

Settings::Settings(std::string folder) : folder_(std::move(folder)) {
    if (folder_.empty()) return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    file_ = (fs::path(folder_) / "settings.json").string();
    // A kill between writing the temporary file and renaming it leaves it behind; anything in
    // its way would block every later save.
    fs::remove_all(file_ + ".tmp", ec);
    load();
}

int32_t Settings::getInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void Settings::setInt(const std::string& key, int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    save();
}

void Settings::deleteKey(const std::string& key) {
    if (values_.erase(key)) save();
}

void Settings::setAside(const std::string& why) {
    // Keep the bad file for a person to look at; never overwrite an earlier one.
    std::string aside = file_ + ".corrupt-" + std::to_string(std::time(nullptr));
    for (int n = 1; fs::exists(aside); ++n) aside = file_ + ".corrupt-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(n);
    std::error_code ec;
    fs::copy_file(file_, aside, ec);
    std::fprintf(stderr, "settings: %s: %s; kept a copy as %s%s\n", file_.c_str(), why.c_str(), aside.c_str(),
                 ec ? (" (copy failed: " + ec.message() + ")").c_str() : "");
}

void Settings::load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    if (fs::is_directory(file_, ec)) {
        // Saves cannot replace a folder; this is the one message about it.
        failing_ = true;
        std::fprintf(stderr,
                     "settings: %s: is a folder, not a settings file; starting from defaults, changes are kept in "
                     "memory\n",
                     file_.c_str());
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        // Its bytes cannot be set aside, so it is not overwritten either: changes stay in memory.
        readOnly_ = true;
        std::fprintf(stderr, "settings: %s: cannot be read (%s); starting from defaults, changes are not saved\n",
                     file_.c_str(), std::strerror(errno));
        return;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::string> dropped;
    if (!parseSettingsText(ss.str(), values_, dropped)) {
        setAside("not a settings file (broken JSON); starting from defaults");
        return;
    }
    std::string bad;
    for (auto& k : dropped) bad += (bad.empty() ? "" : ", ") + ("\"" + k + "\"");
    if (!bad.empty()) setAside("keys " + bad + " are not 32-bit integers and were dropped; the others were kept");
}

void Settings::save() {
    if (file_.empty() || readOnly_) return;
    std::string text = settingsText(values_);
    std::string tmp = file_ + ".tmp";
    // Temporary file, flushed to disk, then renamed over the old one: a kill at any moment
    // leaves either the old file or the new one, never half of one.
    int err = 0;
    const char* failedStep = "";
    auto fail = [&](const char* step, int e) {
        err = e;
        failedStep = step;
        return false;
    };
    auto step = [&](const char* name, auto&& call) {
        if (int e = faultAt(name)) return fail(name, e);
        return call() ? true : fail(name, errno);
    };
    int fd = -1;
    bool ok = step("open", [&] { return (fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) >= 0; });
    const char* p = text.data();
    std::size_t left = text.size();
    while (ok && left > 0) {
        ssize_t n = 0;
        ok = step("write", [&] {
            do n = ::write(fd, p, left);
            while (n < 0 && errno == EINTR);
            if (n == 0) errno = ENOSPC;  // nothing taken: as good as full
            return n > 0;
        });
        if (ok) {
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    ok = ok && step("sync", [&] { return ::fsync(fd) == 0; });
    if (fd >= 0 && ::close(fd) != 0 && ok) ok = fail("close", errno);
    ok = ok && step("rename", [&] { return std::rename(tmp.c_str(), file_.c_str()) == 0; });
    if (ok) {
        int dfd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
#ifdef __EMSCRIPTEN__
        // The browser keeps files only once they are copied to its database.
        EM_ASM({ FS.syncfs(false, function(err) { if (err) console.error("settings: cannot store: " + err); }); });
#endif
        if (failing_) std::fprintf(stderr, "settings: %s: saved again\n", file_.c_str());
        failing_ = false;
        return;
    }
    ++failedWrites_;
    ::unlink(tmp.c_str());
    // A full disk fails every save until space is freed: say it once, not at every tap.
    if (failing_) return;
    failing_ = true;
    reportError("settings: cannot write " + file_ + " (" + failedStep + ": " + std::strerror(err) +
                "); the game goes on with its settings in memory and saves them when it can");
}

}  // namespace eng
