// Drawing where a target's pixels are in memory (offscreen, or a window drawn by SDL's software
// renderer): the frame's clear, opaque pictures copied straight in, turned ones sampled straight
// in, and the clip that keeps a frame drawn in part to the boxes that changed.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/pixel_rows.h"
#include "platform/render/target.h"
#include "platform/render/turned.h"

namespace eng {

namespace {

// Clamps before rounding to nearest, so 0.5 gives 127.5 and then 128, and 1.7 gives 255 rather
// than wrapping round in the cast.
uint8_t to8(float v) { return static_cast<uint8_t>(std::lround(mathf::clamp01(v) * 255.f)); }

}  // namespace

// With pixels in memory only the colour is noted here. The painting is left to applyClear(), or
// skipped when copySolid() finds a picture covering everything to be drawn.
void RenderTarget::clear(Color c) {
    settled_ = true;  // a frame begins
    if (canvas()) {
        clearPending_ = true;
        clearColor_[0] = to8(c.r);
        clearColor_[1] = to8(c.g);
        clearColor_[2] = to8(c.b);
        clearColor_[3] = to8(c.a);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, to8(c.r), to8(c.g), to8(c.b), to8(c.a));
    SDL_RenderClear(renderer_);
}

// Paints the waiting clear at most once. It has to run before the first drawing that leaves some
// pixels uncovered, since a clear painted later would wipe that drawing out.
void RenderTarget::applyClear() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_Surface* s = canvas();
    if (!s) {
        SDL_SetRenderDrawColor(renderer_, clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
        SDL_RenderClear(renderer_);
        return;
    }
    // SDL queues its drawing, while the fill below writes memory directly. Commands still queued
    // would otherwise run afterwards and land on top of the clear.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const Uint32 value = SDL_MapRGBA(s->format, clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
    auto fill = [&](const ScreenBox& b) {
        if (b.empty()) return;
        fillPixels(static_cast<uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(b.y0) * s->pitch +
                       static_cast<std::ptrdiff_t>(b.x0) * 4,
                   s->pitch, b.x1 - b.x0, b.y1 - b.y0, value);
    };
    const ScreenBox screen{0, 0, s->w, s->h};
    // clip_ is empty whenever clipped_ is false, so exactly one of these two lines fills. A clip
    // without boxes fills nothing.
    if (!clipped_) fill(screen);
    for (const ScreenBox& b : clip_) fill(b.meet(screen));
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

void RenderTarget::clipTo(std::span<const ScreenBox> boxes) {
    // Only pixels kept in memory can be partly drawn over.
    if (!canvas()) return;
    clip_.assign(boxes.begin(), boxes.end());
    clipped_ = true;
}

void RenderTarget::unclip() {
    clip_.clear();
    clipped_ = false;
}

// `box` only decides whether the clip box is worth drawing for. The rectangle given to SDL is the
// whole clip box, not the part they share.
bool RenderTarget::sdlClip(const ScreenBox* c, const ScreenBox& box) {
    if (!c) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return false;
    }
    if (!c->overlaps(box)) return false;
    // x1 and y1 lie just past the last pixel, so x0 = 10 and x1 = 30 make a width of 20.
    const SDL_Rect r{c->x0, c->y0, c->x1 - c->x0, c->y1 - c->y0};
    SDL_RenderSetClipRect(renderer_, &r);
    return true;
}

// Returns true when the picture needs no more drawing, even if it lies wholly off the screen.
bool RenderTarget::copySolid(const CachedTexture& t, const SDL_Rect& dst) {
    SDL_Surface* s = canvas();
    if (!s) return false;
    const ScreenBox screen{0, 0, s->w, s->h}, d{dst.x, dst.y, dst.x + dst.w, dst.y + dst.h};
    // Every pixel to be drawn is this picture's: the clear is needless.
    const bool covers = clipped_ ? std::all_of(clip_.begin(), clip_.end(), [&](const ScreenBox& b) { return d.contains(b.meet(screen)); })
                                 : d.contains(screen);
    if (covers)
        clearPending_ = false;
    else
        applyClear();
    const ScreenBox on = d.meet(screen);
    if (on.empty()) return true;
    void* texPixels = nullptr;
    int texPitch = 0;
    SDL_RenderFlush(renderer_);  // what was drawn before lies under this
    if (SDL_LockTexture(t.texture, nullptr, &texPixels, &texPitch) != 0) return false;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    auto copy = [&](const ScreenBox& b) {
        if (b.empty()) return;
        // The source offset is counted from the picture's own corner: with dst.x = -20, screen
        // column 0 reads texture column 20.
        const auto* src = static_cast<const uint8_t*>(texPixels) + static_cast<std::ptrdiff_t>(b.y0 - dst.y) * texPitch +
                          static_cast<std::ptrdiff_t>(b.x0 - dst.x) * 4;
        auto* out = static_cast<uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(b.y0) * s->pitch +
                    static_cast<std::ptrdiff_t>(b.x0) * 4;
        copyPixels(src, texPitch, out, s->pitch, b.x1 - b.x0, b.y1 - b.y0);
    };
    if (!clipped_) copy(on);
    for (const ScreenBox& b : clip_) copy(on.meet(b));
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    SDL_UnlockTexture(t.texture);
    return true;
}

// A waiting clear is not applied here, so applyClear() must come first.
void RenderTarget::blitTurned(SDL_Surface& surface, const CachedTexture& t, float cx, float cy, float w, float h, float angleDeg, bool flipH,
                              bool flipV, Color tint) {
    void* texPixels = nullptr;
    int texPitch = 0;
    SDL_RenderFlush(renderer_);  // what was drawn before lies under this
    if (SDL_LockTexture(t.texture, nullptr, &texPixels, &texPitch) != 0) return;
    if (SDL_MUSTLOCK(&surface)) SDL_LockSurface(&surface);
    const uint8_t mod[4] = {to8(tint.r), to8(tint.g), to8(tint.b), to8(tint.a)};
    // Each pass gets the same full placement and differs only in its clip, so sampling does not
    // shift from box to box.
    auto draw = [&](const ScreenBox* clip) {
        drawTurned(static_cast<const uint8_t*>(texPixels), t.w, t.h, texPitch, static_cast<uint8_t*>(surface.pixels), surface.w,
                   surface.h, surface.pitch, cx, cy, w, h, angleDeg, flipH, flipV, mod, clip);
    };
    if (!clipped_) draw(nullptr);
    for (const ScreenBox& b : clip_) draw(&b);
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    SDL_UnlockTexture(t.texture);
}

}  // namespace eng
