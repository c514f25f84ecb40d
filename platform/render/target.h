// Where pictures are drawn: an SDL renderer on a window, or on a plain surface (offscreen).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/screen_box.h"
#include "platform/render/texture_pixels.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace eng {

struct Image;

// Coordinates are the engine's screen pixels: floating point, origin at the bottom-left, y up.
class RenderTarget {
public:
    // A software renderer on a surface of its own: needs no video driver, for headless runs and
    // screenshots. nullptr (and a reported error) if the size is not positive or SDL fails.
    static std::unique_ptr<RenderTarget> offscreen(int w, int h);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const;   // in pixels; a window's follows its drawable size
    int height() const;
    bool isOffscreen() const { return surface_ != nullptr; }

    void clear(Color c);
    // The picture centred at `centre`, `size` pixels (a negative side mirrors it), turned
    // counter-clockwise by `angleDeg`, multiplied by `tint` and alpha-blended.
    void drawImage(const Image& img, Vec2 centre, Vec2 size, float angleDeg, bool flipX, Color tint);
    // A polyline `width` pixels thick, with rounded joins and square-cut ends.
    void drawLine(const std::vector<Vec2>& points, float width, Color c);
    void fillRoundedRect(Vec2 min, Vec2 max, float radius, Color c);

    // The current pixels, RGBA8, top row first (empty and `error` set on failure).
    std::vector<uint8_t> readPixels(std::string& error);
    bool savePng(const std::string& file, std::string& error);
    // Shows the frame on a window; offscreen it only finishes the queued drawing.
    void present();

    // Whether the pixels drawn stay in memory from one frame to the next (offscreen, or a window
    // drawn by SDL's software renderer), so that part of a frame can be drawn over the last one.
    bool keepsPixels() const { return canvas() != nullptr; }
    // Where the pixels are kept, what is drawn from now on writes only inside `boxes` (disjoint,
    // SDL's y-down pixels), every pixel there exactly as drawing without it would: the rest of
    // the screen keeps the last frame. unclip() draws everywhere again.
    void clipTo(std::span<const ScreenBox> boxes);
    void unclip();
    // Of the last drawImage: whether it showed what drawing it again would (its size and tint
    // held; see settled()), and whether its pixels inside a clip are those it draws without one
    // (false where SDL scales the picture: its clipped scaling samples elsewhere).
    bool lastSettled() const { return lastSettled_; }
    bool lastExact() const { return lastExact_; }
    // Counts dropTextures: the pictures drawn after it may differ from those before.
    uint64_t textureResets() const { return textureResets_; }

    // Textures are made lazily per picture and on-screen size; a renderer that lost them (device
    // reset) calls this.
    void dropTextures();
    // The frame about to be drawn belongs to scene number `scene` (counting loads) and draws the
    // pictures in `drawing` (those known before it draws; others may follow). When the scene
    // changes, the textures of every other picture go at once, before the new scene's are made,
    // so that the two scenes' never add up; those the first frame does not draw after all go
    // once it is presented. Either is made again if drawn later.
    void setScene(uint64_t scene, std::span<const Image* const> drawing = {});
    // A picture as drawImage is given it.
    struct PictureShown {
        const Image* img;
        Vec2 centre, size;
        float angleDeg;
        bool flipX;
        Color tint;
    };
    // Readies, side by side on worker threads, the textures the pictures about to be drawn will
    // ask for (each picture holding no texture yet, at its first size and tint): decoded, scaled
    // and tinted, written straight into the texture where it is in memory, else into pixels that
    // drawing copies in. What the frame does not use goes when it is presented. Pixels are those
    // drawImage would make itself.
    void prepareTextures(std::span<const PictureShown> pictures);
    std::size_t preparedCount() const { return prepared_.size(); }
    uint64_t scene() const { return scene_; }
    // Whether the last frame drawn shows what drawing it again would: false after dropTextures
    // (the renderer lost them) and when it drew a size or tint not yet held (a texture of its own
    // follows once it is), so that a still frame after such a one is still drawn.
    bool settled() const { return settled_; }
    std::size_t textureBytes() const { return textureBytes_; }
    std::size_t textureCount() const { return textures_.size(); }
    // The most the textures may add up to: 40 MB at 1280 x 720 or smaller, growing with the
    // screen's area past it (a picture takes as many pixels as it covers on the screen).
    static std::size_t textureBudgetFor(int w, int h);
    std::size_t textureBudget() const { return textureBudgetFor(width(), height()); }
    // How many textures this target holds of the picture (one per size it is shown at).
    std::size_t texturesOf(const Image& img) const;
    SDL_Renderer* sdl() { return renderer_; }

private:
    friend class Window;
    RenderTarget(SDL_Renderer* renderer, SDL_Surface* surface);
    float sdlY(float y) const { return static_cast<float>(height()) - y; }

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen only
    // A window drawn by SDL's software renderer: its surface is drawn on as an offscreen one is.
    SDL_Window* softwareWindow_ = nullptr;
    // The pixels drawn on, where they are in memory (offscreen, or a software window); else null.
    SDL_Surface* canvas() const;

    // A picture is drawn from a texture of its own on-screen size and tint, scaled once with good
    // filtering, so that a frame copies pixels 1:1 instead of scaling and tinting them again.
    struct TextureKey {
        const Image* img;
        int w, h;
        uint32_t tint;  // 0xRRGGBB multiplied in; 0xFFFFFF: none
        bool operator==(const TextureKey&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const TextureKey& k) const {
            return std::hash<const void*>()(k.img) ^ (static_cast<std::size_t>(k.w) * 73856093u) ^
                   (static_cast<std::size_t>(k.h) * 19349663u) ^ (static_cast<std::size_t>(k.tint) * 83492791u);
        }
    };
    struct CachedTexture {
        SDL_Texture* texture = nullptr;  // nullptr: creation failed, not retried
        // To notice an image replaced at the same address: a file's picture by its id, one made
        // in memory by its pixels.
        uint64_t imageId = 0;
        const uint8_t* pixels = nullptr;
        int imageWidth = 0, imageHeight = 0;
        int w = 0, h = 0;          // the texture's own size
        bool opaque = false;       // no pixel lets anything through: copied without blending
        bool scaled = false;       // made for the current screen, not the picture's own size
        uint64_t lastUsed = 0;     // the frame it was last drawn in
    };
    // The texture to draw `img` at w x h pixels with the tint `rgb` from: one of that size (or a
    // pixel off) and tint, made now if `force` (held), untinted at the picture's own size, or if
    // the picture has none yet; else nullptr (size or tint in motion).
    CachedTexture* texture(const Image& img, int w, int h, uint32_t rgb, bool force = false);
    CachedTexture* find(const Image& img, int w, int h, uint32_t rgb);
    CachedTexture* make(const Image& img, int w, int h, uint32_t rgb);
    // Textures in the target's own memory (offscreen, or a software window): locked, their pixels
    // are written in place.
    bool texturesInMemory() const { return surface_ || softwareWindow_; }
    SDL_Texture* newTexture(int w, int h);
    void forget(std::unordered_map<TextureKey, CachedTexture, KeyHash>::iterator it);
    // Where the pixels are in memory, an opaque picture copied 1:1 at `dst` (SDL's y-down
    // pixels) in bands of rows; false where they are not (the caller lets SDL copy it).
    bool copySolid(const CachedTexture& t, const SDL_Rect& dst);
    // Where the pixels are in memory, a clear waits for what is drawn first: a picture covering
    // the whole screen makes it needless.
    bool clearPending_ = false;
    uint8_t clearColor_[4] = {0, 0, 0, 0};
    void applyClear();
    // The clip, and whether there is one (an empty one lets nothing through).
    std::vector<ScreenBox> clip_;
    bool clipped_ = false;
    bool lastSettled_ = true, lastExact_ = true;
    uint64_t textureResets_ = 0;
    // Calls draw() once for each clip box that `box` reaches, SDL's clip set to it, or once
    // without a clip.
    template <class Draw>
    void eachClip(const ScreenBox& box, Draw draw) {
        if (!clipped_) return draw();
        for (std::size_t i = 0; i < clip_.size(); ++i)
            if (sdlClip(&clip_[i], box)) draw();
        sdlClip(nullptr, box);
    }
    // SDL's clip set to `c` if it reaches `box` (true), or taken away (nullptr).
    bool sdlClip(const ScreenBox* c, const ScreenBox& box);
    // Draws a turned or mirrored texture at w x h pixels straight into the canvas,
    // sampling it bilinearly and only where the screen is (SDL's software renderer would make a
    // turned copy of the whole picture every frame).
    void blitTurned(SDL_Surface& surface, const CachedTexture& t, float cx, float cy, float w, float h, float angleDeg, bool flipH,
                    bool flipV, Color tint);

    // Textures are dropped, least recently drawn first, once they add up to more than the budget
    // (never a picture made in memory at its own size); they are made again when drawn.
    std::unordered_map<TextureKey, CachedTexture, KeyHash> textures_;
    std::unordered_map<const Image*, int> texturesPerImage_;
    // Readied for the frame being drawn, taken by make(): the texture's pixels, or where the
    // textures are in memory the texture itself, its pixels written straight into it.
    struct Prepared {
        TexturePixels pixels;
        SDL_Texture* texture = nullptr;
    };
    std::unordered_map<TextureKey, Prepared, KeyHash> prepared_;
    void dropPrepared();  // those not taken
    // The frame each picture was last shown in, by size and tint, and by size in any tint. A size
    // or tint shown in two frames running is held, and gets a texture of its own.
    std::unordered_map<TextureKey, uint64_t, KeyHash> shown_;
    int scaledForW_ = 0, scaledForH_ = 0;
    int maxTextureSide_ = 0;  // the renderer's limit; 0: none  // the screen size the scaled textures were made for
    std::size_t textureBytes_ = 0;
    uint64_t frame_ = 1;
    uint64_t scene_ = 0;
    uint64_t sceneFirstFrame_ = 0;  // the first frame of a new scene, until it is presented
    bool settled_ = false;
    void trimTextures();
    void dropUnusedSince(uint64_t frame);
    template <class Unused> void dropUnused(Unused unused);  // re-makeable textures unused(key, texture) says
    void beginGeometry(Color c);
    void pushVertex(Vec2 p);  // engine pixels, in the colour given to beginGeometry
    void flushGeometry();
    std::vector<SDL_Vertex> vertices_;  // geometry scratch, reused between calls
    std::vector<int> indices_;
    uint8_t vertexColor_[4] = {255, 255, 255, 255};
    float geometryHeight_ = 0;  // the height, read once per shape rather than per vertex
};

}  // namespace eng
