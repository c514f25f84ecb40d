// The state dump and the screenshot of the frame just run, written to files: errors are reported
// on stderr, and the caller only hears whether it worked.
#pragma once

#include <string>

namespace eng {

class Engine;
class RenderTarget;

// The state dump (dump.h) to `file`, "-" for standard output.
bool writeDump(Engine& engine, const std::string& file);
// A PNG of the scene drawn on `target`, or on an offscreen target of w x h when there is none.
bool writeScreenshot(Engine& engine, RenderTarget* target, int w, int h, const std::string& file);

}  // namespace eng
