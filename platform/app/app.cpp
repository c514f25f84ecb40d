// The game's modes, chosen by the command line: --check, --bench, --monkey, --headless, else a
// window.
#include "platform/app/app.h"

#include "platform/app/bench.h"
#include "platform/app/check.h"
#include "platform/app/headless.h"
#include "platform/app/monkey.h"
#include "platform/app/window_loop.h"

namespace eng {

int runApp(const AppOptions& o) {
    if (o.check) return runCheck(o);
    if (o.bench) return runBench(o);
    if (o.monkey > 0) return runMonkey(o);
    if (o.headless) return runHeadless(o);
    return runWindowed(o);
}

}  // namespace eng
