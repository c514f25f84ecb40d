#include "platform/settings/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/file_read.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/settings/atomic_write.h"

namespace eng {

namespace fs = std::filesystem;

void Settings::setWriteFault(WriteFault fault) { eng::setWriteFault(std::move(fault)); }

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

namespace {

// A copy of `bytes` at a new name (never over another file); false with errno set when it fails,
// and then no part of it is left.
bool writeNewFile(const std::string& file, const std::string& bytes) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = n == 0 ? ENOSPC : errno;
            ::close(fd);
            ::unlink(file.c_str());
            errno = e;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0;
}

}  // namespace

std::string Settings::earlierCopyOf(const std::string& bytes) const {
    std::error_code ec;
    const std::string prefix = fs::path(file_).filename().string() + ".corrupt-";
    std::string found;
    for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code sizeError;
        if (it->file_size(sizeError) != bytes.size() || sizeError) continue;
        std::string copy;
        if (!readRegularFile(it->path().string(), bytes.size(), copy) || copy != bytes) continue;
        // The oldest of several (their names sort by time).
        if (found.empty() || it->path().string() < found) found = it->path().string();
    }
    return found;
}

void Settings::setAside(const std::string& bytes, const std::string& why) {
    // Keep the bad file for a person to look at, once: a later start that finds the same bytes
    // names the copy it already has. A copy is never overwritten.
    if (std::string earlier = earlierCopyOf(bytes); !earlier.empty()) {
        std::fprintf(stderr, "settings: %s: %s; a copy is already kept as %s\n", file_.c_str(), why.c_str(),
                     earlier.c_str());
        return;
    }
    const std::string stamp = file_ + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string aside = stamp;
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = stamp + "-" + std::to_string(n);
    const bool copied = writeNewFile(aside, bytes);
    const int copyError = errno;
    std::fprintf(stderr, "settings: %s: %s; kept a copy as %s%s\n", file_.c_str(), why.c_str(), aside.c_str(),
                 copied ? "" : (std::string(" (copy failed: ") + std::strerror(copyError) + ")").c_str());
}

void Settings::keepInMemory(const std::string& why) {
    // What cannot be read cannot be set aside either, so it is never written over: a save would
    // lose it. The values live in memory for this run.
    readOnly_ = true;
    failing_ = true;
    std::fprintf(stderr,
                 "settings: %s: %s, so it is left as it is; starting from defaults, changes are kept in memory\n",
                 file_.c_str(), why.c_str());
}

void Settings::load() {
    std::error_code ec;
    if (fs::is_directory(file_, ec)) {
        // Saves cannot replace a folder; this is the one message about it.
        failing_ = true;
        std::fprintf(stderr,
                     "settings: %s: is a folder, not a settings file; starting from defaults, changes are kept in "
                     "memory\n",
                     file_.c_str());
        return;
    }
    // Regular files only, and within a limit: a link to a device, a FIFO or a huge file is
    // refused at once instead of filling memory or waiting for a writer.
    std::string text;
    const FileRead read = readRegularFile(file_, kMaxSettingsFileBytes, text);
    if (read.fault == FileReadFault::Missing) return;
    if (!read) {
        keepInMemory(read.why);
        return;
    }
    std::vector<std::string> dropped;
    if (!parseSettingsText(text, values_, dropped)) {
        setAside(text, "not a settings file (broken JSON); starting from defaults");
        return;
    }
    std::string bad;
    for (auto& k : dropped) bad += (bad.empty() ? "" : ", ") + ("\"" + k + "\"");
    if (!bad.empty()) setAside(text, "keys " + bad + " are not 32-bit integers and were dropped; the others were kept");
}

void Settings::save() {
    if (file_.empty()) return;
    if (readOnly_) {
        ++failedWrites_;  // said once, when it could not be read
        return;
    }
    WriteFailure failed;
    if (replaceFileWhole(file_, settingsText(values_), failed)) {
#ifdef __EMSCRIPTEN__
        // The browser keeps files only once they are copied to its database.
        EM_ASM({ FS.syncfs(false, function(err) { if (err) console.error("settings: cannot store: " + err); }); });
#endif
        if (failing_) std::fprintf(stderr, "settings: %s: saved again\n", file_.c_str());
        failing_ = false;
        return;
    }
    ++failedWrites_;
    // A full disk fails every save until space is freed: say it once, not at every tap.
    if (failing_) return;
    failing_ = true;
    reportError("settings: cannot write " + file_ + " (" + failed.step + ": " + std::strerror(failed.err) +
                "); the game goes on with its settings in memory and saves them when it can");
}

}  // namespace eng
