#include "platform/settings/settings_move.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/file_read.h"
#include "platform/settings/atomic_write.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

void removeMoved(const fs::path& from, const std::string& oldFile) {
    // Failing here only leaves the same bytes at both places: the next start removes it.
    if (writeFaultAt("remove") != 0 || ::unlink(oldFile.c_str()) != 0) return;
    int dfd = ::open(from.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // Only when empty: anything else a person put there stays.
    ::rmdir(from.c_str());
}

bool anythingAt(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

std::string moveSettingsFile(const std::string& from, const std::string& to) {
    fs::path fromDir = fs::path(from).lexically_normal();
    if (fromDir.filename().empty()) fromDir = fromDir.parent_path();  // a trailing slash
    const std::string oldFile = (fromDir / "settings.json").string();
    const std::string newFile = (fs::path(to) / "settings.json").string();
    if (fromDir == fs::path(to).lexically_normal() || !anythingAt(oldFile)) return to;

    std::string bytes;
    const FileRead old = readRegularFile(oldFile, kMaxSettingsFileBytes, bytes);
    if (anythingAt(newFile)) {
        std::string now;
        if (old && readRegularFile(newFile, kMaxSettingsFileBytes, now) && now == bytes) removeMoved(fromDir, oldFile);
        // Otherwise an earlier version wrote the old file after the move: the new one still wins,
        // and the old one is left alone rather than lost.
        return to;
    }
    if (old.fault == FileReadFault::Missing) return to;  // a dangling link: nothing to move
    if (!old) {
        std::fprintf(stderr, "settings: %s: %s, so it is left where it is; the settings are kept in %s from now on\n",
                     oldFile.c_str(), old.why.c_str(), newFile.c_str());
        return to;
    }
    std::error_code ec;
    fs::create_directories(to, ec);
    fs::remove_all(newFile + ".tmp", ec);  // what a kill left of an earlier try
    WriteFailure failed;
    if (!replaceFileWhole(newFile, bytes, failed)) {
        std::string now;
        // Another start at the same moment may have moved it first.
        if (readRegularFile(newFile, kMaxSettingsFileBytes, now) && now == bytes) return to;
        std::fprintf(stderr, "settings: cannot move %s to %s (%s: %s); they stay where they are for now\n",
                     oldFile.c_str(), newFile.c_str(), failed.step, std::strerror(failed.err));
        return from;
    }
    removeMoved(fromDir, oldFile);
    return to;
}

}  // namespace eng
