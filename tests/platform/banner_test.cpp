// Where the house banner stands: 320 x 50 density-independent pixels at the top right, their
// size set by the screen's short side so that a screen held upright gets no giant banner.
#include <gtest/gtest.h>

#include "platform/ads/banner.h"

using eng::BannerClient;

TEST(BannerRect, SizedByTheShortSideOfTheScreen) {
    struct Case {
        float w, h, x0, y0;
    };
    const Case cases[] = {
        {800, 400, 480, 350},      // short side 400: one pixel a dp
        {640, 300, 320, 250},      // smaller screens never shrink it below that
        {1600, 800, 960, 700},     // two pixels a dp
        {800, 1600, 160, 1500},    // the same screen upright: the same banner
        {1200, 1200, 240, 1050},   // square
    };
    for (const Case& c : cases) {
        BannerClient::ScreenRect r = BannerClient::screenRect(c.w, c.h);
        EXPECT_FLOAT_EQ(r.x0, c.x0) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.y0, c.y0) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.x1, c.w) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.y1, c.h) << c.w << "x" << c.h;
    }
}
