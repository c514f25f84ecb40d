/*
 * Runs the replacement as a chain of named steps: the first failure skips the later ones, and its
 * step and errno go to the caller. Every step except close asks the fault hook first.
 */
#include "platform/settings/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace eng {

namespace {
WriteFault& writeFault() {
    static WriteFault fault;
    return fault;
}
}  // namespace

void setWriteFault(WriteFault fault) { writeFault() = std::move(fault); }
int writeFaultAt(const char* step) { return writeFault() ? writeFault()(step) : 0; }

bool replaceFileWhole(const std::string& file, const std::string& bytes, WriteFailure& failed) {
    const std::string tmp = file + ".tmp";
    auto fail = [&](const char* step, int e) {
        failed = {step, e};
        return false;
    };
    // An injected fault skips the call itself; otherwise errno is read straight after it, so a
    // failing call must leave errno set.
    auto step = [&](const char* name, auto&& call) {
        if (int e = writeFaultAt(name)) return fail(name, e);
        return call() ? true : fail(name, errno);
    };
    int fd = -1;
    bool ok = step("open", [&] { return (fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) >= 0; });
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    // A write may take only part: of 10 bytes, 6 taken leaves 4 for another round, which asks the
    // hook again. Empty bytes skip the loop.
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
    // Closes even after a failed step, but keeps that earlier failure as the one reported.
    if (fd >= 0 && ::close(fd) != 0 && ok) ok = fail("close", errno);
    ok = ok && step("rename", [&] { return std::rename(tmp.c_str(), file.c_str()) == 0; });
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself is on disk only once the folder is.
    std::string folder = std::filesystem::path(file).parent_path().string();
    // A bare file name has an empty parent, so the current folder is flushed.
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace eng
