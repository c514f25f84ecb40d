// Where the game keeps its settings: the folder given, else the system's place for this user.
#pragma once

#include <string>

namespace eng {

struct AppOptions;

// --settings DIR, else the user's preferences folder, else one in the temporary folder.
std::string settingsFolder(const AppOptions& options);

}  // namespace eng
