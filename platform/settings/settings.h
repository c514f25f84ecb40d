// The persisted integer store: named 32-bit integers in the settings folder of the user.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

// The file's text: a JSON object of 32-bit integers. False when the text is no such object
// (broken JSON, another kind of value); keys holding anything but a 32-bit integer are left out
// of `values` and named in `dropped`.
bool parseSettingsText(const std::string& text, std::map<std::string, int32_t>& values,
                       std::vector<std::string>& dropped);
std::string settingsText(const std::map<std::string, int32_t>& values);

class Settings {
public:
    // An empty folder keeps everything in memory (tests that need no disk).
    explicit Settings(std::string folder);

    // A key never written reads 0.
    int32_t getInt(const std::string& key) const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    // Written through at once, atomically; an unchanged value is not written again.
    void setInt(const std::string& key, int32_t value);
    void deleteKey(const std::string& key);
    const std::map<std::string, int32_t>& all() const { return values_; }

    const std::string& file() const { return file_; }
    // Writes that failed (disk full, read-only folder, folder gone), or that were not tried
    // because the file there could not be read (a FIFO, a link to a device or in a loop, a file
    // past kMaxSettingsFileBytes): the values are kept in memory, and after a failed write the
    // next save that works writes them all. The first failure of a run of failures is reported
    // (naming the file), the rest are only counted.
    int failedWrites() const { return failedWrites_; }
    bool saving() const { return !failing_; }

    // The file system steps of a save ("open", "write", "sync", "rename") and of the move from
    // the old folder (those, then "remove") ask this first; a non-zero answer fails the step with
    // that errno (atomic_write.h). Tests run as root, where a read-only folder still takes
    // writes, so they make a full disk (ENOSPC), a read-only file system (EROFS) or a denied write
    // (EACCES) here, or stop the process at a step. Empty: no faults.
    using WriteFault = std::function<int(const char* step)>;
    static void setWriteFault(WriteFault fault);

private:
    void load();
    void save();
    void setAside(const std::string& bytes, const std::string& why);
    void keepInMemory(const std::string& why);
    std::string earlierCopyOf(const std::string& bytes) const;  // a copy already set aside, or ""

    std::string folder_;
    std::string file_;
    std::map<std::string, int32_t> values_;
    int failedWrites_ = 0;
    bool failing_ = false;   // the last save failed and was reported
    bool readOnly_ = false;  // the file on disk could not be read, so it is never written over
};

}  // namespace eng
