// A frame's clear is carried out by whatever is drawn first, and left out only when an opaque
// picture covers the whole screen: what the last frame left must never show through.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/target.h"

namespace eng {
namespace {

Image solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    Image img;
    img.path = "solid";
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {r, g, b, a});
    return img;
}

std::vector<uint8_t> at(RenderTarget& t, int x, int y) {
    std::string error;
    const auto px = t.readPixels(error);
    EXPECT_FALSE(px.empty()) << error;
    if (px.empty()) return {};
    const std::size_t i = (static_cast<std::size_t>(t.height() - 1 - y) * t.width() + x) * 4;
    return {px[i], px[i + 1], px[i + 2]};
}

TEST(FrameClear, WhatTheLastFrameLeftNeverShowsThrough) {
    const Image red = solid(64, 48, 255, 0, 0), small = solid(8, 8, 0, 255, 0), faint = solid(64, 48, 0, 255, 0, 128);
    const std::vector<uint8_t> blue = {0, 0, 255};
    // Opaque but for one see-through pixel, the one at the screen's (1, 1) when drawn over all.
    Image holed = solid(64, 48, 255, 0, 0);
    holed.rgba[(static_cast<std::size_t>(46) * 64 + 1) * 4 + 3] = 0;
    struct Case {
        const char* what;
        std::function<void(RenderTarget&)> draw;
        std::vector<uint8_t> corner;  // the pixel at (1, 1) after the frame
        std::vector<uint8_t> drawn = {};  // the pixel at (40, 30), where the small things are drawn
    } cases[] = {
        {"nothing drawn", [](RenderTarget&) {}, blue},
        {"a small opaque picture elsewhere", [&](RenderTarget& t) { t.drawImage(small, {40, 30}, {8, 8}, 0, false, Color::white()); }, blue, {0, 255, 0}},
        {"a picture off the screen", [&](RenderTarget& t) { t.drawImage(red, {500, 500}, {64, 48}, 0, false, Color::white()); }, blue},
        {"a turned picture elsewhere", [&](RenderTarget& t) { t.drawImage(small, {40, 30}, {8, 8}, 30, false, Color::white()); }, blue, {0, 255, 0}},
        {"a line elsewhere", [](RenderTarget& t) { t.drawLine({{30, 30}, {50, 30}}, 3, Color::white()); }, blue, {255, 255, 255}},
        {"a translucent picture over all", [&](RenderTarget& t) { t.drawImage(faint, {32, 24}, {64, 48}, 0, false, Color::white()); },
         {0, 128, 127}},
        {"an opaque picture over all but one pixel", [&](RenderTarget& t) { t.drawImage(holed, {32, 24}, {64, 48}, 0, false, Color::white()); },
         blue},
        {"an opaque picture over all", [&](RenderTarget& t) { t.drawImage(red, {32, 24}, {64, 48}, 0, false, Color::white()); },
         {255, 0, 0}},
    };
    for (const Case& c : cases) {
        auto target = RenderTarget::offscreen(64, 48);
        ASSERT_NE(target, nullptr);
        // The last frame: red everywhere.
        target->clear(Color::black());
        target->drawImage(red, {32, 24}, {64, 48}, 0, false, Color::white());
        target->present();
        target->clear(Color(0, 0, 1, 1));
        c.draw(*target);
        target->present();
        const auto got = at(*target, 1, 1);
        ASSERT_EQ(got.size(), 3u);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], c.corner[k], 1) << c.what << ", channel " << k;
        if (c.drawn.empty()) continue;
        const auto there = at(*target, 40, 30);
        ASSERT_EQ(there.size(), 3u);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(there[k], c.drawn[k], 1) << c.what << " (drawn), channel " << k;
    }
}

}  // namespace
}  // namespace eng
