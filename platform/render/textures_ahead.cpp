// A new scene's first frame makes a texture for each of its pictures: their pixels are readied
// on worker threads side by side before it draws, rather than decoded and scaled one after
// another as the frame reaches each.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>

#include "platform/render/image.h"
#include "platform/render/target.h"

namespace eng {

namespace {

uint8_t to8(float v) { return static_cast<uint8_t>(std::lround(mathf::clamp01(v) * 255.f)); }

int workerCount(std::size_t jobs) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)jobs;
    return 1;
#else
    // As many as the bands of one picture take (an old tablet has four cores).
    const int cores = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(cores), jobs));
#endif
}

}  // namespace

void RenderTarget::prepareTextures(std::span<const PictureShown> pictures) {
    struct Job {
        TextureKey key;
        TexturePixels pixels;
    };
    std::vector<Job> jobs;
    std::vector<const Image*> seen;
    const float W = static_cast<float>(width()), H = static_cast<float>(height());
    SDL_Surface* const pixelsInMemory = canvas();
    std::size_t bytes = 0;
    const std::size_t budget = textureBudget();
    for (const PictureShown& p : pictures) {
        const Image& img = *p.img;
        // The first time a picture is drawn decides its texture, as drawImage does.
        if (std::find(seen.begin(), seen.end(), &img) != seen.end()) continue;
        const float w = std::fabs(p.size.x), h = std::fabs(p.size.y);
        if (!(w > 0.f) || !(h > 0.f) || !(p.tint.a > 0.f) || !std::isfinite(w) || !std::isfinite(h)) continue;
        if (!std::isfinite(p.centre.x) || !std::isfinite(p.centre.y) || !std::isfinite(p.angleDeg)) continue;
        float turn = std::fmod(p.angleDeg, 360.f);
        if (turn < 0) turn += 360.f;
        const bool turned = turn != 0.f, flip = p.flipX != (p.size.x < 0) || p.size.y < 0;
        // Off the screen it makes nothing (a turned one is judged by the circle around it).
        const float cx = p.centre.x, cy = H - p.centre.y;
        const float hx = turned ? 0.5f * std::hypot(w, h) : 0.5f * w, hy = turned ? hx : 0.5f * h;
        if (cx + hx <= 0.f || cx - hx >= W || cy + hy <= 0.f || cy - hy >= H) continue;
        seen.push_back(&img);
        if (texturesOf(img) > 0 || img.width <= 0 || img.height <= 0) continue;
        int pw = std::max(1, static_cast<int>(std::lround(w))), ph = std::max(1, static_cast<int>(std::lround(h)));
        if ((turned || flip) && pixelsInMemory && pw > img.width + 1 && ph > img.height + 1) {
            pw = img.width;
            ph = img.height;
        }
        const bool own = std::abs(pw - img.width) <= 1 && std::abs(ph - img.height) <= 1;
        if (own) {
            pw = img.width;
            ph = img.height;
        } else if (static_cast<std::size_t>(pw) * ph * 4 > budget / 2 || (maxTextureSide_ > 0 && std::max(pw, ph) > maxTextureSide_)) {
            continue;
        }
        const std::size_t size = static_cast<std::size_t>(pw) * ph * 4;
        // Within the budget the frame's textures take anyway; past it they are made as drawn.
        if (bytes + size > budget) continue;
        bytes += size;
        const uint32_t rgb =
            (static_cast<uint32_t>(to8(p.tint.r)) << 16) | (static_cast<uint32_t>(to8(p.tint.g)) << 8) | to8(p.tint.b);
        jobs.push_back({TextureKey{&img, pw, ph, rgb}, {}});
    }
    if (jobs.empty()) return;
    // The largest first, so that the workers finish together.
    std::sort(jobs.begin(), jobs.end(),
              [](const Job& a, const Job& b) { return int64_t{a.key.w} * a.key.h > int64_t{b.key.w} * b.key.h; });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();)
            jobs[i].pixels = texturePixels(*jobs[i].key.img, jobs[i].key.w, jobs[i].key.h, jobs[i].key.tint);
    };
    std::vector<std::thread> helpers;
    for (int k = 1; k < workerCount(jobs.size()); ++k) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no thread to be had: the rest is done here
        }
    }
    work();
    for (std::thread& t : helpers) t.join();
    for (Job& job : jobs) prepared_.insert_or_assign(job.key, std::move(job.pixels));
}

}  // namespace eng
