// Replacing a file whole, for the settings: a temporary file beside it, flushed to disk, renamed
// over it, then the folder flushed, so a kill at any moment leaves the old file or the new one,
// never half of one.
#pragma once

#include <functional>
#include <string>

namespace eng {

struct WriteFailure {
    const char* step = "";  // "open", "write", "sync", "close" or "rename"
    int err = 0;            // its errno
};

// The temporary file is FILE.tmp; it is gone again when this returns, whether it worked or not.
bool replaceFileWhole(const std::string& file, const std::string& bytes, WriteFailure& failed);

// The file system steps ("open", "write", "sync", "rename", and "remove" where a move removes
// what it moved) ask this first; a non-zero answer fails the step with that errno. Tests run as
// root, where a read-only folder still takes writes, so they make a full disk or a read-only file
// system here, or stop the process at a step. Empty: no faults.
using WriteFault = std::function<int(const char* step)>;
void setWriteFault(WriteFault fault);
int writeFaultAt(const char* step);

}  // namespace eng
