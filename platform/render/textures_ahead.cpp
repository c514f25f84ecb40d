// A new scene's first frame makes a texture for each of its pictures: their pixels are readied
// on worker threads side by side before it draws, rather than decoded and scaled one after
// another as the frame reaches each.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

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
    // A picture's textures are readied by one worker, from one decode: the size it is first
    // drawn at, and its own size untinted if the frame draws it so too (as texture() makes them).
    struct Ready {
        TextureKey key;
        Prepared made;
        uint8_t* to = nullptr;  // the texture's pixels, locked, where they are in memory
    };
    struct Job {
        const Image* img;
        std::vector<Ready> textures;  // the last takes the decoded pixels
        int64_t largest = 0;
    };
    std::vector<Job> jobs;
    std::vector<const Image*> seen;
    const float W = static_cast<float>(width()), H = static_cast<float>(height());
    SDL_Surface* const pixelsInMemory = canvas();
    std::size_t bytes = 0;
    const std::size_t budget = textureBudget();
    for (const PictureShown& p : pictures) {
        const Image& img = *p.img;
        const bool first = std::find(seen.begin(), seen.end(), &img) == seen.end();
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
        if (first) seen.push_back(&img);
        if (img.width <= 0 || img.height <= 0) continue;
        int pw = std::max(1, static_cast<int>(std::lround(w))), ph = std::max(1, static_cast<int>(std::lround(h)));
        if ((turned || flip) && pixelsInMemory && pw > img.width + 1 && ph > img.height + 1) {
            pw = img.width;
            ph = img.height;
        }
        const bool own = std::abs(pw - img.width) <= 1 && std::abs(ph - img.height) <= 1;
        const uint32_t rgb =
            (static_cast<uint32_t>(to8(p.tint.r)) << 16) | (static_cast<uint32_t>(to8(p.tint.g)) << 8) | to8(p.tint.b);
        Job* job = nullptr;
        if (first) {
            // The first time a picture is drawn decides its texture, as drawImage does.
            if (texturesOf(img) > 0) continue;
        } else {
            // Drawn again at another size: only its own size untinted gets a texture of its own.
            auto it = std::find_if(jobs.begin(), jobs.end(), [&](const Job& j) { return j.img == &img; });
            if (it == jobs.end() || !own || rgb != 0xFFFFFF) continue;
            job = &*it;
            if (std::any_of(job->textures.begin(), job->textures.end(), [&](const Ready& t) {
                    return t.key.w == img.width && t.key.h == img.height && t.key.tint == rgb;
                }))
                continue;
        }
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
        if (!job) job = &jobs.emplace_back(Job{&img, {}, 0});
        job->textures.push_back({TextureKey{&img, pw, ph, rgb}, {}, nullptr});
        job->largest = std::max<int64_t>(job->largest, int64_t{pw} * ph);
    }
    if (jobs.empty()) return;
    // The largest first, so that the workers finish together.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.largest > b.largest; });
    // Where the textures are in memory they are made here, while the workers decode, and written
    // in place: the pixels are not made twice, and a new scene does not ask for fresh memory twice
    // over, whose first touch costs more than the copy. Job i waits until its textures are made.
    const bool inPlace = texturesInMemory();
    std::atomic<std::size_t> made{inPlace ? 0 : jobs.size()};
    auto makeTextures = [&] {
        for (std::size_t i = made.load(); i < jobs.size(); ++i) {
            for (Ready& r : jobs[i].textures) {
                SDL_Texture* tex = newTexture(r.key.w, r.key.h);
                void* to = nullptr;
                int pitch = 0;
                if (tex && SDL_LockTexture(tex, nullptr, &to, &pitch) == 0) {
                    if (pitch == r.key.w * 4) {
                        r.made.texture = tex;
                        r.to = static_cast<uint8_t*>(to);
                        continue;
                    }
                    SDL_UnlockTexture(tex);
                }
                if (tex) SDL_DestroyTexture(tex);  // made as drawn, through a copy
            }
            made.store(i + 1);
            made.notify_all();
        }
    };
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            auto& textures = jobs[i].textures;
            for (std::size_t k = 0; k < textures.size(); ++k) {
                const TextureKey& key = textures[k].key;
                // Decoded first, then written where its texture is once it is made.
                auto where = [&, k]() -> uint8_t* {
                    for (std::size_t m; (m = made.load()) <= i;) made.wait(m);
                    return textures[k].to;
                };
                textures[k].made.pixels = texturePixelsInto(*key.img, key.w, key.h, key.tint, where, k + 1 < textures.size());
            }
        }
    };
    std::vector<std::thread> helpers;
    for (int k = 1; k < workerCount(jobs.size()); ++k) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no thread to be had: the rest is done here
        }
    }
    makeTextures();
    work();
    for (std::thread& t : helpers) t.join();
    for (Job& job : jobs)
        for (Ready& r : job.textures) {
            if (r.made.texture) {
                SDL_UnlockTexture(r.made.texture);
                if (!r.made.pixels.ok) {
                    SDL_DestroyTexture(r.made.texture);  // make() reports why, as for one made there
                    r.made.texture = nullptr;
                }
            }
            if (auto old = prepared_.find(r.key); old != prepared_.end() && old->second.texture)
                SDL_DestroyTexture(old->second.texture);
            prepared_.insert_or_assign(r.key, std::move(r.made));
        }
}

}  // namespace eng
