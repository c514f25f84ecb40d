// Moving the settings file, once, from the folder earlier versions of the game kept it in to the
// folder it is kept in now, so that a muted game stays muted after the update.
#pragma once

#include <string>

namespace eng {

// The folder to keep the settings in for this run. FROM's settings.json is copied whole to TO
// (written atomically, its bytes as they are, broken or not), and only then removed, so a kill at
// any step leaves it at one place or both; a start that finds both keeps TO's, and finishes a move
// cut short (the same bytes at both) by removing FROM's. Nothing is lost on the way:
// - a file at FROM that cannot be read (a FIFO, a link to a device, past the size limit) is left
//   where it is, with one message, and TO is used;
// - when TO cannot be written (a read-only or full disk), FROM is used for this run, with one
//   message, and the next start tries again.
// FROM is removed once the move leaves it empty.
std::string moveSettingsFile(const std::string& from, const std::string& to);

}  // namespace eng
