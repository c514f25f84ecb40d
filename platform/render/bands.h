// Work on a picture's rows split among cores: each band of rows is independent and writes only
// its own rows, so a large picture is done in bands, one a core (an old tablet has four).
#pragma once

#include <algorithm>
#include <system_error>
#include <thread>

namespace eng {

// Below this many pixels a band is not worth a thread.
inline constexpr long kBandPixels = 200'000;

// Calls band(top, bottom) over rows [y0, y1), in bands on up to four cores when `pixels` (the
// work, in pixels) is worth it; on one thread in a browser build without threads, or where a
// thread is refused.
template <class Band>
void inBands(int y0, int y1, long pixels, Band&& band) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    const int cores = 1;
#else
    const int cores = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
#endif
    const int bands = pixels < kBandPixels || y1 - y0 < 2 ? 1 : std::min(cores, y1 - y0);
    std::thread helpers[3];
    for (int b = 1; b < bands; ++b) {
        const int top = y0 + (y1 - y0) * b / bands, bottom = y0 + (y1 - y0) * (b + 1) / bands;
        try {
            helpers[b - 1] = std::thread([&band, top, bottom] { band(top, bottom); });
        } catch (const std::system_error&) {
            band(top, bottom);  // no thread to be had: done here
        }
    }
    band(y0, y0 + (y1 - y0) / bands);
    for (std::thread& helper : helpers)
        if (helper.joinable()) helper.join();
}

}  // namespace eng
