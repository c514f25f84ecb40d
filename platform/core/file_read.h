// Reading a whole file that the game was given by path: a content file, a picture, a sound, the
// settings. Only a regular file is read (a link is followed to one), and only up to a limit
// fitting its kind, so a link to /dev/zero, a FIFO or a link loop is an error at once instead of
// a hang, an endless read or an exception.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

enum class FileReadFault {
    None,
    Missing,     // nothing at that path (a dangling link too)
    NotRegular,  // a folder, a device, a FIFO, a socket
    TooLarge,    // larger than the limit (or grew past it while being read)
    Unreadable,  // any other failure to open or read: permissions, a link loop, an I/O error
};

struct FileRead {
    FileReadFault fault = FileReadFault::None;
    // What went wrong, in words, without the file's name: "is a FIFO, not a file",
    // "larger than 8 MB (1073741824 bytes)", "cannot be opened (Too many levels of symbolic links)".
    std::string why;
    explicit operator bool() const { return fault == FileReadFault::None; }
};

// The limits the engine reads its files with. Each is far above the largest file of its kind
// in the game's own content.
inline constexpr std::size_t kMaxJsonFileBytes = 8u << 20;      // a scene, an override, a state machine
inline constexpr std::size_t kMaxImageFileBytes = 64u << 20;    // a PNG
inline constexpr std::size_t kMaxSoundFileBytes = 64u << 20;    // an Ogg or WAV clip
inline constexpr std::size_t kMaxSettingsFileBytes = 1u << 20;  // a few named integers

FileRead readRegularFile(const std::string& file, std::size_t limit, std::string& bytes);
FileRead readRegularFile(const std::string& file, std::size_t limit, std::vector<unsigned char>& bytes);
FileRead readRegularFile(const std::string& file, std::size_t limit, std::vector<char>& bytes);

}  // namespace eng
