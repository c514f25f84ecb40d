// Compares a new picture with its golden one, ignoring antialiasing noise: a pixel differs when
// a channel moves by more than a threshold, and the pictures differ when some 16 x 16 block has
// more differing pixels than a thin edge would give. A missing sprite, a changed tint, another
// scene or a shifted layout all fill whole blocks; a sub-pixel shift of an outline does not.
// On a mismatch it writes a difference image: the golden one faded to grey, differing pixels red.
//
//   imgdiff GOLDEN NEW DIFF   exit 0 same, 1 different, 2 cannot read or write
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kChannelThreshold = 20;  // out of 255: a tint of a fifth shows, rounding does not
constexpr int kBlock = 16;
constexpr int kPixelsPerBlock = 24;  // a one-pixel outline across a block touches at most ~16

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
};

bool load(const char* file, Image& img) {
    int n = 0;
    unsigned char* data = stbi_load(file, &img.w, &img.h, &n, 4);
    if (!data) {
        std::fprintf(stderr, "imgdiff: %s: cannot read (%s)\n", file, stbi_failure_reason());
        return false;
    }
    img.rgba.assign(data, data + size_t(img.w) * img.h * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: imgdiff GOLDEN NEW DIFF\n");
        return 2;
    }
    Image a, b;
    if (!load(argv[1], a) || !load(argv[2], b)) return 2;
    if (a.w != b.w || a.h != b.h) {
        std::fprintf(stderr, "imgdiff: %s is %dx%d, %s is %dx%d\n", argv[1], a.w, a.h, argv[2], b.w, b.h);
        return 1;
    }
    const int bw = (a.w + kBlock - 1) / kBlock, bh = (a.h + kBlock - 1) / kBlock;
    std::vector<int> counts(size_t(bw) * bh, 0);
    std::vector<unsigned char> diff(a.rgba.size());
    long differing = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const size_t i = (size_t(y) * a.w + x) * 4;
            int d = 0;
            for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
            const bool off = d > kChannelThreshold;
            if (off) {
                ++counts[size_t(y / kBlock) * bw + x / kBlock];
                ++differing;
            }
            const int grey = (a.rgba[i] * 30 + a.rgba[i + 1] * 59 + a.rgba[i + 2] * 11) / 100;
            diff[i] = off ? 255 : (unsigned char)(128 + grey / 4);
            diff[i + 1] = off ? 0 : (unsigned char)(128 + grey / 4);
            diff[i + 2] = off ? 0 : (unsigned char)(128 + grey / 4);
            diff[i + 3] = 255;
        }
    int bad = 0;
    for (int c : counts) bad += c > kPixelsPerBlock;
    if (bad == 0) {
        if (differing) std::printf("imgdiff: same (%ld pixels differ, none in a block)\n", differing);
        return 0;
    }
    std::fprintf(stderr, "imgdiff: %s differs from %s: %d blocks of %dx%d, %ld pixels in all; see %s\n",
                 argv[2], argv[1], bad, kBlock, kBlock, differing, argv[3]);
    if (!stbi_write_png(argv[3], a.w, a.h, 4, diff.data(), a.w * 4)) {
        std::fprintf(stderr, "imgdiff: %s: cannot write\n", argv[3]);
        return 2;
    }
    return 1;
}
