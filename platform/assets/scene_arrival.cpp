// In the browser the content comes in packs after the first frame (web/packs.js): whether the
// pack that brings a scene is in yet. The page answers; a desktop build has everything at once.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/assets/assets.h"

namespace eng {

bool Assets::sceneArrived(const std::string& name) const {
    // A page without the pack loader (a test page, an older one) has all of its content.
    return EM_ASM_INT({ return Module.contentPacks ? Module.contentPacks.sceneArrived(UTF8ToString($0)) : 1; },
                      name.c_str()) != 0;
}

}  // namespace eng
#endif
