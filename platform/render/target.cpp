#include "platform/render/target.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/image.h"
#include "platform/render/texture_pixels.h"

namespace eng {

namespace {

uint8_t to8(float v) { return static_cast<uint8_t>(std::lround(mathf::clamp01(v) * 255.f)); }

// The format SDL's renderers draw fastest from (software blits skip a conversion per copy).
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

constexpr int kMaxOffscreenSide = 16384;

constexpr uint32_t kUntinted = 0xFFFFFF;
constexpr uint32_t kAnyTint = 0xFF000000;  // no colour: a size shown in whatever tint

// The texture budget at the default screen size and below.
constexpr std::size_t kBaseTextureBudget = 40u << 20;
constexpr std::size_t kBaseScreenPixels = 1280u * 720u;

}  // namespace

std::size_t RenderTarget::textureBudgetFor(int w, int h) {
    // In 64 bits: a browser build's size_t is 32.
    const uint64_t pixels = static_cast<uint64_t>(std::max(w, 0)) * static_cast<uint64_t>(std::max(h, 0));
    if (pixels <= kBaseScreenPixels) return kBaseTextureBudget;
    const uint64_t budget = uint64_t{kBaseTextureBudget} * pixels / kBaseScreenPixels;
    return static_cast<std::size_t>(std::min<uint64_t>(budget, SIZE_MAX));
}

RenderTarget::RenderTarget(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
    // Untextured geometry (lines, banner) blends with the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        maxTextureSide_ = std::min(info.max_texture_width, info.max_texture_height);
}

RenderTarget::~RenderTarget() {
    dropTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<RenderTarget> RenderTarget::offscreen(int w, int h) {
    if (w <= 0 || h <= 0 || w > kMaxOffscreenSide || h > kMaxOffscreenSide) {
        reportError("offscreen render target: bad size " + std::to_string(w) + "x" + std::to_string(h));
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kTextureFormat);
    if (!surface) {
        reportError(std::string("offscreen render target: cannot make a surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        reportError(std::string("offscreen render target: cannot make a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<RenderTarget>(new RenderTarget(renderer, surface));
}

SDL_Surface* RenderTarget::canvas() const {
    if (surface_) return surface_;
    // Fetched each time: a resize makes the window a new surface. Only in the layout blitTurned
    // writes (8 bits each of red, green, blue from the top, alpha or nothing above them).
    SDL_Surface* s = softwareWindow_ ? SDL_GetWindowSurface(softwareWindow_) : nullptr;
    if (!s || (s->format->format != SDL_PIXELFORMAT_ARGB8888 && s->format->format != SDL_PIXELFORMAT_RGB888)) return nullptr;
    return s;
}

int RenderTarget::width() const {
    if (surface_) return surface_->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderTarget::height() const {
    if (surface_) return surface_->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

RenderTarget::CachedTexture* RenderTarget::find(const Image& img, int w, int h, uint32_t tint) {
    auto it = textures_.find({&img, w, h, tint});
    if (it == textures_.end()) return nullptr;
    CachedTexture& c = it->second;
    bool same = img.file.empty() ? c.pixels == img.rgba.data() : c.imageId == img.id;
    if (same && c.imageWidth == img.width && c.imageHeight == img.height) return &c;
    forget(it);  // the picture was replaced at this address
    return nullptr;
}

void RenderTarget::forget(std::unordered_map<TextureKey, CachedTexture, KeyHash>::iterator it) {
    if (it->second.texture) {
        SDL_DestroyTexture(it->second.texture);
        textureBytes_ -= static_cast<std::size_t>(it->second.w) * it->second.h * 4;
    }
    auto n = texturesPerImage_.find(it->first.img);
    if (n != texturesPerImage_.end() && --n->second <= 0) texturesPerImage_.erase(n);
    textures_.erase(it);
}

std::size_t RenderTarget::texturesOf(const Image& img) const {
    auto n = texturesPerImage_.find(&img);
    return n == texturesPerImage_.end() ? 0 : static_cast<std::size_t>(n->second);
}

RenderTarget::CachedTexture* RenderTarget::texture(const Image& img, int w, int h, uint32_t tint, bool force) {
    // Within a pixel of the picture's own size there is nothing to scale.
    const bool own = std::abs(w - img.width) <= 1 && std::abs(h - img.height) <= 1;
    if (own) {
        w = img.width;
        h = img.height;
    } else {
        // A new screen size: the textures scaled for the old one go.
        const int W = width(), H = height();
        if (W != scaledForW_ || H != scaledForH_) {
            for (auto it = textures_.begin(); it != textures_.end();) {
                auto next = std::next(it);
                if (it->second.scaled) forget(it);
                it = next;
            }
            scaledForW_ = W;
            scaledForH_ = H;
        }
    }
    CachedTexture* c = find(img, w, h, tint);
    // A pixel off is drawn from the texture it is off from, so that a size wavering on a pixel
    // boundary does not make textures; but a size held (shown two frames running) gets its own,
    // so a sprite at rest is drawn at its size whatever sizes it passed on the way there.
    for (int dy = -1; !c && !own && !force && dy <= 1; ++dy)
        for (int dx = -1; !c && dx <= 1; ++dx)
            if (dx || dy) c = find(img, w + dx, h + dy, tint);
    if (!c) {
        // Far larger than the screen (a picture zoomed right in), a texture of its whole would
        // take too much memory: it is drawn scaled, as in motion.
        if (!own && (static_cast<std::size_t>(w) * h * 4 > textureBudget() / 2 ||
                     (maxTextureSide_ > 0 && std::max(w, h) > maxTextureSide_)))
            return nullptr;
        if (!(force || (own && tint == kUntinted) || texturesOf(img) == 0)) return nullptr;
        c = make(img, w, h, tint);
    }
    c->lastUsed = frame_;
    return c->texture ? c : nullptr;
}

SDL_Texture* RenderTarget::newTexture(int w, int h) {
    // Offscreen, turned pictures are sampled from the texture's own pixels (see blitTurned);
    // such a texture is filled in place, the others through a copy.
    return SDL_CreateTexture(renderer_, kTextureFormat,
                             texturesInMemory() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
}

RenderTarget::CachedTexture* RenderTarget::make(const Image& img, int w, int h, uint32_t tint) {
    SDL_Texture* tex = nullptr;
    const bool own = w == img.width && h == img.height;
    // Readied ahead for this frame (prepareTextures), else made now.
    TexturePixels px;
    if (auto ready = prepared_.find({&img, w, h, tint}); ready != prepared_.end()) {
        px = std::move(ready->second.pixels);
        tex = ready->second.texture;
        prepared_.erase(ready);
    } else {
        px = texturePixels(img, w, h, tint);
    }
    if (!px.decodeError.empty()) reportError(px.decodeError);
    std::string why = px.why;
    if (!tex && px.ok) {
        const bool streaming = texturesInMemory();
        tex = newTexture(w, h);
        auto fill = [&] {
            if (!streaming) return SDL_UpdateTexture(tex, nullptr, px.data(), w * 4) == 0;
            void* to = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(tex, nullptr, &to, &pitch) != 0) return false;
            const std::size_t row = static_cast<std::size_t>(w) * 4;
            if (static_cast<std::size_t>(pitch) == row) {
                std::memcpy(to, px.data(), row * h);
            } else {
                for (int y = 0; y < h; ++y)
                    std::memcpy(static_cast<uint8_t*>(to) + static_cast<std::size_t>(y) * pitch, px.data() + y * row, row);
            }
            SDL_UnlockTexture(tex);
            return true;
        };
        if (!tex || !fill()) {
            why = SDL_GetError();
            if (tex) SDL_DestroyTexture(tex);
            tex = nullptr;
        }
    }
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    const bool opaque = px.opaque;
    // Remembered even when it failed, so that a bad picture is reported once, not every frame.
    if (!tex) reportError("cannot make a texture of image \"" + img.path + "\": " + why);
    const TextureKey key{&img, w, h, tint};
    CachedTexture c{tex,  img.id, img.file.empty() ? img.rgba.data() : nullptr, img.width, img.height, w, h, opaque,
                    !own, frame_};
    auto [it, fresh] = textures_.insert_or_assign(key, c);
    if (fresh) ++texturesPerImage_[&img];
    if (tex) {
        // The texture holds the picture now (a file's pixels went to it and are read again when
        // needed).
        textureBytes_ += static_cast<std::size_t>(w) * h * 4;
        if (textureBytes_ > textureBudget()) trimTextures();
    }
    return &textures_.find(key)->second;
}

void RenderTarget::trimTextures() {
    // Least recently drawn first; never one drawn in this frame, nor a picture made in memory as it
    // is (its pixels stay; the others can be made again).
    std::vector<std::pair<uint64_t, TextureKey>> order;
    for (auto& [key, c] : textures_)
        if (c.texture && c.lastUsed < frame_ && (c.scaled || key.tint != kUntinted || !key.img->file.empty()))
            order.push_back({c.lastUsed, key});
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t budget = textureBudget();
    for (auto& [used, key] : order) {
        if (textureBytes_ <= budget) break;
        forget(textures_.find(key));
    }
}

void RenderTarget::dropPrepared() {
    for (auto& [key, ready] : prepared_)
        if (ready.texture) SDL_DestroyTexture(ready.texture);
    prepared_.clear();
}

void RenderTarget::dropTextures() {
    for (auto& [key, cached] : textures_)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
    textures_.clear();
    texturesPerImage_.clear();
    dropPrepared();
    shown_.clear();
    textureBytes_ = 0;
    settled_ = false;
    ++textureResets_;
}

void RenderTarget::drawImage(const Image& img, Vec2 centre, Vec2 size, float angleDeg, bool flipX, Color tint) {
    lastSettled_ = lastExact_ = true;
    const float w = std::fabs(size.x), h = std::fabs(size.y);
    if (!(w > 0.f) || !(h > 0.f) || !(tint.a > 0.f)) return;
    if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(centre.x) || !std::isfinite(centre.y) ||
        !std::isfinite(angleDeg))
        return;
    const float W = static_cast<float>(width()), H = static_cast<float>(height());
    const float cx = centre.x, cy = H - centre.y;  // SDL's y-down screen
    float turn = std::fmod(angleDeg, 360.f);
    if (turn < 0) turn += 360.f;
    const bool turned = turn != 0.f;
    // Wholly outside the screen (the bounding box of the turned picture): nothing to draw.
    const float rad = turn * kPi / 180.f;
    const float ca = std::fabs(std::cos(rad)), sa = std::fabs(std::sin(rad));
    const float hx = turned ? 0.5f * (w * ca + h * sa) : 0.5f * w;
    const float hy = turned ? 0.5f * (w * sa + h * ca) : 0.5f * h;
    if (cx + hx <= 0.f || cx - hx >= W || cy + hy <= 0.f || cy - hy >= H) return;
    if (turned) {
        // Its box reaches the screen, but a turned picture near a corner may still miss it: the
        // screen's corners all beyond one of the picture's own sides.
        const float ux = std::cos(rad), uy = -std::sin(rad);  // the picture's x axis, y down
        const float corners[4][2] = {{-cx, -cy}, {W - cx, -cy}, {-cx, H - cy}, {W - cx, H - cy}};
        for (int axis = 0; axis < 2; ++axis) {
            const float ax = axis ? -uy : ux, ay = axis ? ux : uy, half = 0.5f * (axis ? h : w);
            float lo = 1e30f, hi = -1e30f;
            for (const auto& k : corners) {
                const float d = k[0] * ax + k[1] * ay;
                lo = std::min(lo, d);
                hi = std::max(hi, d);
            }
            if (lo >= half || hi <= -half) return;
        }
    }

    // A negative side is a mirror, as a negative scale is on a transform.
    const bool flipH = flipX != (size.x < 0), flipV = size.y < 0;
    int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    const int iw = std::max(1, static_cast<int>(std::lround(w))), ih = std::max(1, static_cast<int>(std::lround(h)));
    // The picture as shown: at its size on the screen, tinted (the alpha stays a modulation, so
    // that fading costs no textures). While the tint is in motion the colour is modulated on the
    // way; while the size is, the picture's own texture is scaled on the way.
    const uint32_t rgb = (static_cast<uint32_t>(to8(tint.r)) << 16) | (static_cast<uint32_t>(to8(tint.g)) << 8) | to8(tint.b);
    // Held: shown in the last frame too (pictures shared by several sprites each count).
    auto held = [&](uint32_t tintKey) {
        auto [it, fresh] = shown_.try_emplace(TextureKey{&img, iw, ih, tintKey}, frame_);
        const bool was = !fresh && it->second + 1 >= frame_;
        it->second = frame_;
        return was;
    };
    const bool sizeHeld = held(kAnyTint);
    const bool tintHeld = held(rgb);
    lastSettled_ = sizeHeld && tintHeld;
    if (!lastSettled_) settled_ = false;
    // What SDL may write to, for its clip (a few pixels spare for rounding).
    const ScreenBox box = boxAround(cx - hx, cy - hy, cx + hx, cy + hy, 3);
    // Offscreen, a turned picture shown larger than its own size is sampled from its own texture
    // (as smooth as an enlarged copy, without making one).
    SDL_Surface* const pixels = (turned || flip) ? canvas() : nullptr;
    const bool sampled = pixels && iw > img.width + 1 && ih > img.height + 1;
    const int pw = sampled ? img.width : iw, ph = sampled ? img.height : ih;
    CachedTexture* t = texture(img, pw, ph, rgb, tintHeld);
    Color mod = Color(1, 1, 1, tint.a);
    if (!t && rgb != kUntinted && sizeHeld) {
        t = texture(img, pw, ph, kUntinted, true);
        mod = tint;
    }
    if (t) {
        if (!turned && !flip) {
            // 1:1, on whole pixels; the screen clips what lies outside.
            const SDL_Rect dst{static_cast<int>(std::lround(cx - 0.5f * t->w)),
                               static_cast<int>(std::lround(cy - 0.5f * t->h)), t->w, t->h};
            const bool solid = t->opaque && to8(mod.a) == 255;
            const bool untinted = to8(mod.r) == 255 && to8(mod.g) == 255 && to8(mod.b) == 255;
            if (solid && untinted && copySolid(*t, dst)) return;
            applyClear();
            SDL_SetTextureColorMod(t->texture, to8(mod.r), to8(mod.g), to8(mod.b));
            SDL_SetTextureAlphaMod(t->texture, to8(mod.a));
            SDL_SetTextureBlendMode(t->texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            eachClip(box, [&] { SDL_RenderCopy(renderer_, t->texture, nullptr, &dst); });
            return;
        }
        applyClear();
        if (pixels) {
            blitTurned(*pixels, *t, cx, cy, sampled ? w : static_cast<float>(t->w), sampled ? h : static_cast<float>(t->h), turn,
                       flipH, flipV, mod);
            return;
        }
        SDL_SetTextureColorMod(t->texture, to8(mod.r), to8(mod.g), to8(mod.b));
        SDL_SetTextureAlphaMod(t->texture, to8(mod.a));
        SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
        const SDL_FRect dst{cx - 0.5f * t->w, cy - 0.5f * t->h, static_cast<float>(t->w), static_cast<float>(t->h)};
        // SDL turns clockwise on its y-down screen, which is counter-clockwise here negated.
        lastExact_ = false;
        eachClip(box, [&] {
            SDL_RenderCopyExF(renderer_, t->texture, nullptr, &dst, -static_cast<double>(turn), nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        });
        return;
    }

    // A size in motion (or one too large to prepare): scaled from the picture's own texture.
    t = texture(img, img.width, img.height, kUntinted, true);
    if (!t) return;
    applyClear();
    if (pixels) {
        blitTurned(*pixels, *t, cx, cy, w, h, turn, flipH, flipV, tint);
        return;
    }
    SDL_SetTextureColorMod(t->texture, to8(tint.r), to8(tint.g), to8(tint.b));
    SDL_SetTextureAlphaMod(t->texture, to8(tint.a));
    SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
    SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
    if (!turned && !flip) {
        // Only the part on the screen is scaled (SDL would scale all of it to a copy first).
        const float x0 = std::max(dst.x, 0.f), y0 = std::max(dst.y, 0.f);
        const float x1 = std::min(dst.x + dst.w, W), y1 = std::min(dst.y + dst.h, H);
        const float sx = static_cast<float>(t->w) / w, sy = static_cast<float>(t->h) / h;
        SDL_Rect src{static_cast<int>(std::floor((x0 - dst.x) * sx)), static_cast<int>(std::floor((y0 - dst.y) * sy)), 0, 0};
        src.w = std::min(t->w, static_cast<int>(std::ceil((x1 - dst.x) * sx))) - src.x;
        src.h = std::min(t->h, static_cast<int>(std::ceil((y1 - dst.y) * sy))) - src.y;
        if (src.w <= 0 || src.h <= 0) return;
        const SDL_FRect part{dst.x + static_cast<float>(src.x) / sx, dst.y + static_cast<float>(src.y) / sy,
                             static_cast<float>(src.w) / sx, static_cast<float>(src.h) / sy};
        lastExact_ = false;
        eachClip(box, [&] { SDL_RenderCopyF(renderer_, t->texture, &src, &part); });
        return;
    }
    lastExact_ = false;
    eachClip(box, [&] {
        SDL_RenderCopyExF(renderer_, t->texture, nullptr, &dst, -static_cast<double>(turn), nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    });
}

std::vector<uint8_t> RenderTarget::readPixels(std::string& error) {
    applyClear();
    const int w = width(), h = height();
    std::vector<uint8_t> pixels(static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0) * 4);
    const SDL_Rect all{0, 0, w, h};
    if (pixels.empty() || SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        error = std::string("cannot read the rendered pixels: ") + (pixels.empty() ? "empty target" : SDL_GetError());
        return {};
    }
    return pixels;
}

bool RenderTarget::savePng(const std::string& file, std::string& error) {
    std::string why;
    std::vector<uint8_t> pixels = readPixels(why);
    if (pixels.empty()) {
        error = "cannot save screenshot " + file + ": " + why;
        return false;
    }
    errno = 0;
    if (!stbi_write_png(file.c_str(), width(), height(), 4, pixels.data(), width() * 4)) {
        error = "cannot write screenshot " + file + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

void RenderTarget::setScene(uint64_t scene, std::span<const Image* const> drawing) {
    if (scene == scene_) return;
    scene_ = scene;
    sceneFirstFrame_ = frame_;
    std::vector<const Image*> keep(drawing.begin(), drawing.end());
    std::sort(keep.begin(), keep.end());
    dropUnused([&](const TextureKey& key, const CachedTexture&) {
        return !std::binary_search(keep.begin(), keep.end(), key.img);
    });
}

template <class Unused>
void RenderTarget::dropUnused(Unused unused) {
    // What can be made again, as in trimTextures.
    for (auto it = textures_.begin(); it != textures_.end();) {
        auto next = std::next(it);
        const CachedTexture& c = it->second;
        if (c.texture && (c.scaled || it->first.tint != kUntinted || !it->first.img->file.empty()) && unused(it->first, c))
            forget(it);
        it = next;
    }
}

void RenderTarget::dropUnusedSince(uint64_t frame) {
    dropUnused([frame](const TextureKey&, const CachedTexture& c) { return c.lastUsed < frame; });
}

void RenderTarget::present() {
    applyClear();
    dropPrepared();  // readied for this frame and not drawn after all
    // The pages the last scene freed are kept for the next one (see setUpAllocator).
    if (sceneFirstFrame_ && sceneFirstFrame_ == frame_) dropUnusedSince(frame_);
    sceneFirstFrame_ = 0;
    ++frame_;
    // Only what was shown in the frame just drawn can be held in the next one.
    for (auto it = shown_.begin(); it != shown_.end();)
        it = it->second + 1 < frame_ ? shown_.erase(it) : std::next(it);
    if (surface_)
        SDL_RenderFlush(renderer_);
    else
        SDL_RenderPresent(renderer_);
}

}  // namespace eng
