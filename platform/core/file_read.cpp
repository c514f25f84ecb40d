/*
 * Reads a whole regular file into the caller's buffer, or returns a fault with its reason in
 * words. The public overloads differ only in buffer type and share one template, which opens the
 * path, checks kind and size, then reads to the end or one byte past the limit. Whenever a fault
 * is returned, the buffer is empty.
 */
#include "platform/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace eng {

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Rounds down to whole units of 1 << 20 bytes: 8u << 20 gives "8 MB".
std::string megabytes(std::size_t limit) { return std::to_string(limit >> 20) + " MB"; }

template <class Bytes>
FileRead readInto(const std::string& file, std::size_t limit, Bytes& bytes) {
    bytes.clear();
    // Non-blocking so that opening a FIFO with no writer returns at once; it is refused below.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT) return {FileReadFault::Missing, "missing"};
        return {FileReadFault::Unreadable, std::string("cannot be opened (") + std::strerror(e) + ")"};
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the answer holds for the very file read below
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        // Kept before close(), which may overwrite errno.
        const int e = errno;
        ::close(fd);
        return {FileReadFault::Unreadable, std::string("cannot be read (") + std::strerror(e) + ")"};
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        const std::string kind = kindOf(st.st_mode);
        return {FileReadFault::NotRegular, "is " + kind + ", not a file"};
    }
    const auto tooLarge = [&](unsigned long long size) {
        return FileRead{FileReadFault::TooLarge,
                        "larger than " + megabytes(limit) + " (" + std::to_string(size) + " bytes)"};
    };
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        return tooLarge(static_cast<unsigned long long>(st.st_size));
    }
    // The size is a hint: the file may change while it is read, so the limit holds on what is
    // actually read (one byte past it is enough to know).
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        // An unchanged 1000-byte file gets 1001 bytes of room, so the read returning 0 comes
        // without growing. A file reporting size 0 but holding data fills its single byte, then
        // grows to 4098, or limit + 1 if smaller. Growing before read() matters: asking for zero
        // bytes would return 0 and pass for the end.
        if (got == bytes.size()) {
            if (got > limit) break;
            bytes.resize(std::min(limit + 1, got * 2 + 4096));
        }
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        // A signal came before any byte was read; try again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            bytes.clear();
            return {FileReadFault::Unreadable, std::string("cannot be read (") + std::strerror(e) + ")"};
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > limit) {
        bytes.clear();
        return tooLarge(got);
    }
    // Drops the unused room, at least the one spare byte.
    bytes.resize(got);
    return {};
}

}  // namespace

FileRead readRegularFile(const std::string& file, std::size_t limit, std::string& bytes) {
    return readInto(file, limit, bytes);
}
FileRead readRegularFile(const std::string& file, std::size_t limit, std::vector<unsigned char>& bytes) {
    return readInto(file, limit, bytes);
}
FileRead readRegularFile(const std::string& file, std::size_t limit, std::vector<char>& bytes) {
    return readInto(file, limit, bytes);
}

}  // namespace eng
