// The persisted integer store: named 32-bit integers in the user's data folder.
#pragma once

#include <cstdint>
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
    // Writes that failed (disk full, folder gone): the value is kept in memory and reported.
    int failedWrites() const { return failedWrites_; }

private:
    void load();
    void save();
    void setAside(const std::string& why);

    std::string folder_;
    std::string file_;
    std::map<std::string, int32_t> values_;
    int failedWrites_ = 0;
    bool readOnly_ = false;  // the file on disk could not be read, so it is left as it is
};

}  // namespace eng
