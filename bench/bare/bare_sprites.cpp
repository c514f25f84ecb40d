// The bare reference for a rendered frame: plain SDL, no engine. Reads lists of sprites (as
// bench_tour writes them: picture file, on-screen rectangle, angle, flip, tint), scales each
// picture once to its on-screen size with its tint's colour multiplied in, then draws every
// list's sprites 1:1 each frame with SDL's software renderer on a surface of the same size as
// the game's, and times the frames. As a careful program would: an opaque picture is copied
// without blending, and a turned or mirrored one is sampled straight onto the surface (the
// engine's sampler, platform/render/turned.cpp) rather than by SDL, which turns a copy of the
// whole picture each frame.
// One line a list: scene NAME bare MS bare_load MS sprites N   (bare: the median frame; bare_load:
// the pictures decoded, scaled and made textures, and the first frame drawn)
//   bare_sprites [--frames N] [--shots DIR] LIST...
#include <SDL.h>
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/turned.h"

namespace {

// A picture at one on-screen size and tint: the texture SDL copies, and its pixels (0xAARRGGBB)
// for the turned ones.
struct Prepared {
    SDL_Texture* tex = nullptr;
    std::vector<Uint32> argb;
    int w = 0, h = 0;
    bool opaque = false;
};

struct Sprite {
    SDL_Rect dst{};
    double angle = 0;
    int flip = 0;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    std::string file;
    Prepared* prepared = nullptr;
};


// The defaults hold when a list has no size or clear line: 1280 x 720 on black. Sprites stay in
// file order, which is also the drawing order, so later ones cover earlier ones.
struct List {
    std::string name;
    int width = 1280, height = 720;
    Uint8 clear[3] = {0, 0, 0};
    std::vector<Sprite> sprites;
};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "error: %s\n", what.c_str());
    std::exit(1);
}

// The scene is named after the file: "lists/town.sprites" gives "town". Blank lines and lines
// whose first word starts with '#' are skipped but still counted, so the numbers in error messages
// match the file.
List readList(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail(path + ": cannot read");
    List l;
    std::string base = path.substr(path.find_last_of('/') + 1);
    l.name = base.substr(0, base.rfind('.'));
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::istringstream s(line);
        std::string kind;
        if (!(s >> kind) || kind[0] == '#') continue;
        if (kind == "size") {
            if (!(s >> l.width >> l.height) || l.width <= 0 || l.height <= 0) fail(path + ":" + std::to_string(n) + ": bad size");
        } else if (kind == "clear") {
            // Read as int because >> into a Uint8 takes one character: "120" would give the code
            // of '1'. The casts below keep the low 8 bits.
            int r, g, b;
            if (!(s >> r >> g >> b)) fail(path + ":" + std::to_string(n) + ": bad clear colour");
            l.clear[0] = static_cast<Uint8>(r);
            l.clear[1] = static_cast<Uint8>(g);
            l.clear[2] = static_cast<Uint8>(b);
        } else if (kind == "sprite") {
            float x, y, w, h;
            int r, g, b, a;
            Sprite sp;
            if (!(s >> x >> y >> w >> h >> sp.angle >> sp.flip >> r >> g >> b >> a)) fail(path + ":" + std::to_string(n) + ": bad sprite");
            // The file name is the rest of the line after the blanks, so it may contain spaces;
            // that is why it comes last.
            std::getline(s >> std::ws, sp.file);
            if (sp.file.empty()) fail(path + ":" + std::to_string(n) + ": sprite without a picture file");
            // Rounded to whole pixels, as the texture is made at exactly this size. A width of 0.3
            // rounds to 0 and is raised to 1, since a texture cannot be 0 pixels wide.
            sp.dst = {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                      std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
            sp.r = static_cast<Uint8>(r);
            sp.g = static_cast<Uint8>(g);
            sp.b = static_cast<Uint8>(b);
            sp.a = static_cast<Uint8>(a);
            l.sprites.push_back(sp);
        } else {
            fail(path + ":" + std::to_string(n) + ": unknown line \"" + kind + "\"");
        }
    }
    return l;
}

// The picture scaled once to w x h (straight alpha, good filtering), its colour multiplied by
// the tint's (rounded as the game does; the alpha stays a modulation), as a texture.
Prepared prepare(SDL_Renderer* ren, const std::string& file, int w, int h, const Uint8 (&tint)[3]) {
    int iw = 0, ih = 0, ch = 0;
    stbi_uc* px = stbi_load(file.c_str(), &iw, &ih, &ch, 4);
    if (!px) fail(file + ": " + stbi_failure_reason());
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * 4);
    stbir_resize_uint8_srgb(px, iw, ih, 0, out.data(), w, h, 0, 4, 3, 0);
    stbi_image_free(px);
    Prepared p;
    p.w = w;
    p.h = h;
    p.opaque = true;
    for (std::size_t i = 0; i < out.size(); i += 4) {
        for (int k = 0; k < 3; ++k) out[i + k] = static_cast<unsigned char>((out[i + k] * tint[k] + 127) / 255);
        p.opaque = p.opaque && out[i + 3] == 255;
    }
    p.argb.resize(static_cast<std::size_t>(w) * h);
    p.tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!p.tex || SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4, SDL_PIXELFORMAT_ARGB8888, p.argb.data(), w * 4) != 0 ||
        SDL_UpdateTexture(p.tex, nullptr, p.argb.data(), w * 4) != 0)
        fail(file + ": " + SDL_GetError());
    SDL_SetTextureBlendMode(p.tex, SDL_BLENDMODE_BLEND);
    return p;
}

// One sprite: copied 1:1 (without blending when nothing shows through), or sampled turned.
void draw(SDL_Renderer* ren, SDL_Surface* surface, const Sprite& s) {
    Prepared& p = *s.prepared;
    if (s.angle == 0 && s.flip == 0) {
        const bool solid = p.opaque && s.a == 255;
        SDL_SetTextureBlendMode(p.tex, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(p.tex, s.a);
        SDL_RenderCopy(ren, p.tex, nullptr, &s.dst);
        return;
    }
    SDL_RenderFlush(ren);  // what was drawn before lies under this
    const Uint8 alpha[4] = {255, 255, 255, s.a};
    // The list's angle is SDL's, clockwise on its y-down screen; the sampler's turns the other way.
    eng::drawTurned(reinterpret_cast<const uint8_t*>(p.argb.data()), p.w, p.h, p.w * 4, static_cast<uint8_t*>(surface->pixels),
                    surface->w, surface->h, surface->pitch, static_cast<float>(s.dst.x) + 0.5f * static_cast<float>(s.dst.w),
                    static_cast<float>(s.dst.y) + 0.5f * static_cast<float>(s.dst.h), static_cast<float>(s.dst.w),
                    static_cast<float>(s.dst.h), static_cast<float>(-s.angle), (s.flip & 1) != 0, (s.flip & 2) != 0, alpha);
}

// Sorts its own copy. With an even count it takes the upper of the two middle values: 30 times
// give index 15, the 16th smallest.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 30;
    std::string shots;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--shots" && i + 1 < argc) shots = argv[++i];
        else files.push_back(a);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: bare_sprites [--frames N] [--shots DIR] LIST...\n");
        return 2;
    }
    if (SDL_Init(0) != 0) fail(SDL_GetError());
    for (const std::string& path : files) {
        List l = readList(path);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, l.width, l.height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* ren = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!ren) fail(SDL_GetError());
        // One texture per picture, size and tint; their making and the first frame are the
        // bare side of a scene's load.
        const auto loading = std::chrono::steady_clock::now();
        std::map<std::tuple<std::string, int, int, Uint32>, Prepared> made;
        for (Sprite& s : l.sprites) {
            const Uint8 tint[3] = {s.r, s.g, s.b};
            auto key = std::make_tuple(s.file, s.dst.w, s.dst.h, (Uint32{s.r} << 16) | (Uint32{s.g} << 8) | s.b);
            auto it = made.find(key);
            if (it == made.end()) it = made.emplace(key, prepare(ren, s.file, s.dst.w, s.dst.h, tint)).first;
            s.prepared = &it->second;
        }
        std::vector<double> times;
        double load = 0;
        for (int f = 0; f < frames; ++f) {
            const auto t = std::chrono::steady_clock::now();
            SDL_SetRenderDrawColor(ren, l.clear[0], l.clear[1], l.clear[2], 255);
            SDL_RenderClear(ren);
            for (const Sprite& s : l.sprites) draw(ren, surface, s);
            SDL_RenderPresent(ren);
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
            if (f == 0) load = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loading).count();
        }
        std::printf("scene %s bare %.4f bare_load %.4f sprites %zu\n", l.name.c_str(), median(times), load, l.sprites.size());
        std::fflush(stdout);
        if (!shots.empty()) {
            // The picture the bare loop drew, to compare with the game's screenshot by eye.
            std::vector<unsigned char> rgba(static_cast<std::size_t>(l.width) * l.height * 4);
            SDL_ConvertPixels(l.width, l.height, surface->format->format, surface->pixels, surface->pitch,
                              SDL_PIXELFORMAT_RGBA32, rgba.data(), l.width * 4);
            const std::string out = shots + "/" + l.name + ".png";
            if (!stbi_write_png(out.c_str(), l.width, l.height, 4, rgba.data(), l.width * 4)) fail(out + ": cannot write");
        }
        for (auto& [key, p] : made) SDL_DestroyTexture(p.tex);
        SDL_DestroyRenderer(ren);
        SDL_FreeSurface(surface);
    }
    SDL_Quit();
    return 0;
}
