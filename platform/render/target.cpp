#include "platform/render/target.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/image.h"

namespace eng {

namespace {

uint8_t to8(float v) { return static_cast<uint8_t>(std::lround(mathf::clamp01(v) * 255.f)); }

// The format SDL's renderers draw fastest from (software blits skip a conversion per copy).
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

constexpr int kMaxOffscreenSide = 16384;

}  // namespace

RenderTarget::RenderTarget(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
    // Untextured geometry (lines, banner) blends with the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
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

void RenderTarget::clear(Color c) {
    SDL_SetRenderDrawColor(renderer_, to8(c.r), to8(c.g), to8(c.b), to8(c.a));
    SDL_RenderClear(renderer_);
}

SDL_Texture* RenderTarget::texture(const Image& img) {
    auto it = textures_.find(&img);
    if (it != textures_.end()) {
        CachedTexture& c = it->second;
        bool same = img.file.empty() ? c.pixels == img.rgba.data() : c.imageId == img.id;
        if (same && c.width == img.width && c.height == img.height) {
            c.lastUsed = frame_;
            return c.texture;
        }
        if (c.texture) {
            SDL_DestroyTexture(c.texture);
            textureBytes_ -= static_cast<std::size_t>(c.width) * c.height * 4;
        }
        textures_.erase(it);
    }

    SDL_Texture* tex = nullptr;
    std::string why;
    const std::size_t bytes = static_cast<std::size_t>(std::max(img.width, 0)) * std::max(img.height, 0) * 4;
    reloadPixels(img);
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() < bytes) {
        why = "no pixels";
    } else {
        // A file's pixels are let go once the texture holds them, so they are converted where
        // they lie (no second copy of a large picture at its peak); pixels made in memory stay.
        const bool inPlace = !img.file.empty() && SDL_BYTEORDER == SDL_LIL_ENDIAN;
        std::vector<uint8_t> converted(inPlace ? 0 : bytes);
        if (inPlace)
            for (std::size_t i = 0; i < bytes; i += 4) std::swap(img.rgba[i], img.rgba[i + 2]);  // RGBA to BGRA
        tex = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        if (!tex ||
            (!inPlace && SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4,
                                           kTextureFormat, converted.data(), img.width * 4) != 0) ||
            SDL_UpdateTexture(tex, nullptr, inPlace ? img.rgba.data() : converted.data(), img.width * 4) != 0) {
            why = SDL_GetError();
            if (tex) SDL_DestroyTexture(tex);
            tex = nullptr;
        } else {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        }
    }
    // Remembered even when it failed, so that a bad picture is reported once, not every frame.
    if (!tex) reportError("cannot make a texture of image \"" + img.path + "\": " + why);
    textures_.emplace(&img, CachedTexture{tex, img.id, img.file.empty() ? img.rgba.data() : nullptr, img.width,
                                          img.height, frame_});
    // The texture holds the picture now (or it failed, for good); a file's pixels can be read
    // again when needed.
    if (!img.file.empty()) std::vector<uint8_t>().swap(img.rgba);
    if (tex) {
        textureBytes_ += bytes;
        if (textureBytes_ > kTextureBudget) trimTextures();
    }
    return tex;
}

void RenderTarget::trimTextures() {
    // Least recently drawn first; never one drawn in this frame, nor one made in memory.
    std::vector<std::pair<uint64_t, const Image*>> order;
    for (auto& [img, c] : textures_)
        if (c.texture && c.lastUsed < frame_ && !img->file.empty()) order.push_back({c.lastUsed, img});
    std::sort(order.begin(), order.end());
    for (auto& [used, img] : order) {
        if (textureBytes_ <= kTextureBudget) break;
        auto it = textures_.find(img);
        SDL_DestroyTexture(it->second.texture);
        textureBytes_ -= static_cast<std::size_t>(it->second.width) * it->second.height * 4;
        textures_.erase(it);
    }
}

void RenderTarget::dropTextures() {
    for (auto& [img, cached] : textures_)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
    textures_.clear();
    textureBytes_ = 0;
}

void RenderTarget::drawImage(const Image& img, Vec2 centre, Vec2 size, float angleDeg, bool flipX, Color tint) {
    const float w = std::fabs(size.x), h = std::fabs(size.y);
    if (!(w > 0.f) || !(h > 0.f) || !(tint.a > 0.f)) return;
    if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(centre.x) || !std::isfinite(centre.y) ||
        !std::isfinite(angleDeg))
        return;
    SDL_Texture* tex = texture(img);
    if (!tex) return;
    // A negative side is a mirror, as a negative scale is on a transform.
    int flip = SDL_FLIP_NONE;
    if (flipX != (size.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if (size.y < 0) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(tex, to8(tint.r), to8(tint.g), to8(tint.b));
    SDL_SetTextureAlphaMod(tex, to8(tint.a));
    const SDL_FRect dst{centre.x - w * 0.5f, sdlY(centre.y) - h * 0.5f, w, h};
    // SDL turns clockwise on its y-down screen, which is counter-clockwise here negated.
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -static_cast<double>(angleDeg), nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void RenderTarget::beginGeometry(Color c) {
    vertexColor_[0] = to8(c.r);
    vertexColor_[1] = to8(c.g);
    vertexColor_[2] = to8(c.b);
    vertexColor_[3] = to8(c.a);
    geometryHeight_ = static_cast<float>(height());
    vertices_.clear();
    indices_.clear();
}

void RenderTarget::pushVertex(Vec2 p) {
    SDL_Vertex v{};
    v.position = {p.x, geometryHeight_ - p.y};
    v.color = {vertexColor_[0], vertexColor_[1], vertexColor_[2], vertexColor_[3]};
    vertices_.push_back(v);
}

void RenderTarget::flushGeometry() {
    if (!indices_.empty())
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

void RenderTarget::drawLine(const std::vector<Vec2>& points, float width, Color c) {
    if (!(width > 0.f) || !(c.a > 0.f)) return;
    // Repeated points have no direction; they would make spikes at the joins.
    std::vector<Vec2> pts;
    pts.reserve(points.size());
    for (Vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;  // a broken line is not drawn at all
        if (pts.empty() || (p - pts.back()).sqrLength() > 1e-8f) pts.push_back(p);
    }
    if (pts.size() < 2) return;

    beginGeometry(c);
    const float half = width * 0.5f;
    const std::size_t n = pts.size();

    std::vector<Vec2> dir(n - 1);
    std::vector<float> len(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        len[i] = (pts[i + 1] - pts[i]).length();
        dir[i] = (pts[i + 1] - pts[i]) / len[i];
    }

    // At each bend the outer side gets a round wedge. On the inner side both segments are cut back
    // to where their edges cross, so that nothing is drawn twice (a translucent line stays even);
    // a sharp bend on short segments cannot be cut back and simply overlaps there.
    struct Bend {
        float turn = 0;    // radians, > 0 turning left; 0: straight on
        float outer = 0;   // +1: the outer side is along the segments' left normals, -1: right
        float cut = 0;     // how far the inner edges are cut back from the point
        bool clean = false;
    };
    std::vector<Bend> bends(n);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Vec2 d1 = dir[i - 1], d2 = dir[i];
        const float cross = d1.x * d2.y - d1.y * d2.x;
        Bend& b = bends[i];
        b.turn = std::atan2(cross, Vec2::dot(d1, d2));
        if (std::fabs(b.turn) < 1e-3f) {
            b.turn = 0;
            continue;
        }
        b.outer = cross > 0 ? -1.f : 1.f;
        b.cut = half * std::tan(std::fabs(b.turn) * 0.5f);
        b.clean = std::fabs(b.turn) < kPi * 0.95f && b.cut <= 0.5f * std::min(len[i - 1], len[i]);
    }

    // Each segment is a convex polygon (a quad, with a corner at the bend point where it is cut
    // back), filled as a fan.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec2 a = pts[i], b = pts[i + 1], d = dir[i];
        const Vec2 nh{-d.y * half, d.x * half};
        const int base = static_cast<int>(vertices_.size());
        // Start, from the left edge to the right edge.
        const Bend& s = bends[i];
        if (s.clean && s.outer > 0) {
            pushVertex(a + nh);
            pushVertex(a);
            pushVertex(a - nh + d * s.cut);
        } else if (s.clean) {
            pushVertex(a + nh + d * s.cut);
            pushVertex(a);
            pushVertex(a - nh);
        } else {
            pushVertex(a + nh);
            pushVertex(a - nh);
        }
        // End, from the right edge back to the left.
        const Bend& e = bends[i + 1];
        if (e.clean && e.outer > 0) {
            pushVertex(b - nh - d * e.cut);
            pushVertex(b);
            pushVertex(b + nh);
        } else if (e.clean) {
            pushVertex(b - nh);
            pushVertex(b);
            pushVertex(b + nh - d * e.cut);
        } else {
            pushVertex(b - nh);
            pushVertex(b + nh);
        }
        const int count = static_cast<int>(vertices_.size()) - base;
        for (int k = 1; k + 1 < count; ++k) indices_.insert(indices_.end(), {base, base + k, base + k + 1});
    }

    // The round wedges outside the bends.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Bend& bend = bends[i];
        if (bend.turn == 0) continue;
        const Vec2 d1 = dir[i - 1];
        const float start = std::atan2(bend.outer * d1.x, bend.outer * -d1.y);
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(bend.turn) / (kPi / 8))));
        const int centre = static_cast<int>(vertices_.size());
        pushVertex(pts[i]);
        for (int k = 0; k <= steps; ++k) {
            const float ang = start + bend.turn * static_cast<float>(k) / static_cast<float>(steps);
            pushVertex(pts[i] + Vec2{std::cos(ang), std::sin(ang)} * half);
            if (k > 0) indices_.insert(indices_.end(), {centre, centre + k, centre + k + 1});
        }
    }
    flushGeometry();
}

void RenderTarget::fillRoundedRect(Vec2 min, Vec2 max, float radius, Color c) {
    const float w = max.x - min.x, h = max.y - min.y;
    if (!(w > 0.f) || !(h > 0.f) || !(c.a > 0.f)) return;
    const float r = mathf::clamp(radius, 0.f, std::min(w, h) * 0.5f);
    beginGeometry(c);

    // A convex outline, filled as a fan from the centre.
    pushVertex((min + max) * 0.5f);
    const int steps = r > 0.f ? std::clamp(static_cast<int>(r / 2.f), 2, 16) : 0;
    const Vec2 corners[4] = {{max.x - r, max.y - r}, {min.x + r, max.y - r}, {min.x + r, min.y + r}, {max.x - r, min.y + r}};
    for (int k = 0; k < 4; ++k) {
        for (int s = 0; s <= steps; ++s) {
            const float a = (static_cast<float>(k) + (steps ? static_cast<float>(s) / static_cast<float>(steps) : 0.f)) *
                            (kPi / 2);
            pushVertex(corners[k] + Vec2{std::cos(a), std::sin(a)} * r);
        }
    }
    const int outline = static_cast<int>(vertices_.size()) - 1;
    for (int i = 0; i < outline; ++i) indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % outline});
    flushGeometry();
}

std::vector<uint8_t> RenderTarget::readPixels(std::string& error) {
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

void RenderTarget::setScene(uint64_t scene) {
    if (scene == scene_) return;
    scene_ = scene;
    sceneFirstFrame_ = frame_;
}

void RenderTarget::dropUnusedSince(uint64_t frame) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        CachedTexture& c = it->second;
        if (c.texture && c.lastUsed < frame && !it->first->file.empty()) {
            SDL_DestroyTexture(c.texture);
            textureBytes_ -= static_cast<std::size_t>(c.width) * c.height * 4;
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderTarget::present() {
    if (sceneFirstFrame_ && sceneFirstFrame_ == frame_) dropUnusedSince(frame_);
    sceneFirstFrame_ = 0;
    ++frame_;
    if (surface_)
        SDL_RenderFlush(renderer_);
    else
        SDL_RenderPresent(renderer_);
}

}  // namespace eng
