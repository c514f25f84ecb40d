// One frame as the renderer draws it: every picture, line and panel with its place on the screen,
// in drawing order, as plain values. The scene renderer gathers it and then draws it; a window
// compares it with the frame it shows, so that a frame that would draw the same pixels again is
// neither drawn nor presented (screen_update.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/screen_box.h"

namespace eng {

struct Image;
class RenderTarget;

class DrawList {
public:
    // The target's size in pixels, and the colour the frame starts from.
    int width = 0, height = 0;
    Color background = Color::black();
    // The scene (its load count) the frame belongs to, and on a new scene's first frame the
    // pictures it draws (for RenderTarget::setScene; they follow from the rest, so the comparison
    // leaves them out).
    uint64_t scene = 0;
    std::vector<const Image*> drawing;
    // The camera the world is seen through: its place, turn and pixels per unit (a frame seen
    // from elsewhere is drawn whole rather than compared piece by piece).
    std::array<float, 8> view{};

    void clear();
    // The arguments of the target's drawImage, drawLine and fillRoundedRect.
    void picture(const Image& img, Vec2 centre, Vec2 size, float angleDeg, bool flipX, Color tint);
    void line(std::span<const Vec2> points, float width, Color c);
    void roundedRect(Vec2 min, Vec2 max, float radius, Color c);

    // How a command was drawn, as the target told: kSettled, drawn as drawing it again would;
    // kExact, its pixels inside a clip those it draws without one.
    static constexpr uint8_t kSettled = 1, kExact = 2;
    // Draws the frame on the target (after letting it know the scene), from a clear background;
    // with `how`, also how each command was drawn.
    void drawOn(RenderTarget& target, std::vector<uint8_t>* how = nullptr) const;

    // The same frame: same size, background, scene, and the same commands with the same pictures
    // (a picture replaced at the same address is another picture) and bit for bit the same numbers.
    bool sameAs(const DrawList& other) const;
    std::size_t size() const { return commands_.size(); }
    // The same size, background, scene and camera.
    bool sameSetting(const DrawList& other) const;
    // Command i is other's command j, its line's points too.
    bool sameCommand(std::size_t i, const DrawList& other, std::size_t j) const;
    // The pixels command i can write (SDL's y-down pixels, a few spare; not cut to the screen).
    ScreenBox bounds(std::size_t i) const;

private:
    enum class Kind : uint8_t { Picture, Line, RoundedRect };
    struct Command {
        Kind kind = Kind::Picture;
        bool flipX = false;
        // The picture, and what tells a picture replaced at its address apart: a file's by its
        // id, one made in memory by its pixels, and their sizes.
        const Image* image = nullptr;
        uint64_t imageId = 0;
        const uint8_t* pixels = nullptr;
        int imageWidth = 0, imageHeight = 0;
        Vec2 a, b;        // picture: centre and size; panel: its corners
        float value = 0;  // picture: turn in degrees; line: width; panel: corner radius
        Color color;
        uint32_t first = 0, count = 0;  // line: its points in points_
    };
    static bool same(const Command& x, const Command& y);
    std::vector<Command> commands_;
    std::vector<Vec2> points_;
};

}  // namespace eng
