#include "platform/app/window_mode.h"

#include "platform/app/app.h"
#include "platform/settings/settings.h"

namespace eng {

bool startsFullscreen(const AppOptions& o, const Settings& settings) {
    if (o.kiosk || o.fullscreen) return true;
    // Tools and tests want pictures and timings at the size they name, not the screen's.
    if (o.sizeGiven || !o.screenshot.empty() || !o.dump.empty() || o.frames >= 0) return false;
    return settings.getInt(kWindowedKey) != 1;
}

}  // namespace eng
