// --check: every scene, template and state machine of the content folder read, every error and
// warning listed; exit 1 on an error.
#pragma once

namespace eng {

struct AppOptions;

int runCheck(const AppOptions& options);

}  // namespace eng
