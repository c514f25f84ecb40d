// Touring many scenes must not keep every picture twice in memory, nor every texture forever.
#include <stb_image_write.h>

#include "harness.h"
#include "platform/render/image.h"
#include "platform/render/target.h"

using namespace eng;
using testing_support::TempDir;

namespace {
// A 1024 x 1024 picture of one colour (4 MB of pixels once decoded).
std::unique_ptr<Image> bigPicture(const TempDir& dir, int i) {
    std::vector<uint8_t> px(1024u * 1024u * 4u);
    for (std::size_t k = 0; k < px.size(); k += 4) {
        px[k] = static_cast<uint8_t>(i * 10);
        px[k + 1] = 200;
        px[k + 2] = 50;
        px[k + 3] = 255;
    }
    std::string file = (dir.path() / ("big" + std::to_string(i) + ".png")).string();
    EXPECT_TRUE(stbi_write_png(file.c_str(), 1024, 1024, 4, px.data(), 1024 * 4));
    std::string err;
    auto img = loadImage(file, "big" + std::to_string(i), err);
    EXPECT_NE(img, nullptr) << err;
    return img;
}
}  // namespace

TEST(TextureBudget, PicturesFromFilesStayWithinTheBudgetAndComeBackWhenDrawnAgain) {
    TempDir dir;
    std::vector<std::unique_ptr<Image>> pics;
    for (int i = 0; i < 16; ++i) pics.push_back(bigPicture(dir, i));  // 64 MB of textures in all
    auto target = RenderTarget::offscreen(64, 64);
    ASSERT_NE(target, nullptr);
    for (auto& p : pics) {  // one picture a frame, as scene after scene is visited
        target->clear(Color::black());
        target->drawImage(*p, {32, 32}, {64, 64}, 0, false, Color::white());
        target->present();
        EXPECT_TRUE(p->rgba.empty()) << "the texture holds the picture; the decoded copy is let go";
        EXPECT_LE(target->textureBytes(), RenderTarget::textureBudget());
    }
    // The first picture's texture went long ago: drawing it again reads the file again.
    target->clear(Color::black());
    target->drawImage(*pics[0], {32, 32}, {64, 64}, 0, false, Color::white());
    std::string err;
    auto px = target->readPixels(err);
    ASSERT_FALSE(px.empty()) << err;
    EXPECT_EQ(px[(32 * 64 + 32) * 4 + 1], 200);
    EXPECT_EQ(px[(32 * 64 + 32) * 4 + 0], 0);
}
