// Writes a PNG of what an X window shows, as the player sees it (the window's own pixels, read
// back from the X server), so the real window's frames can be compared with golden pictures.
//
//   xshot WINDOW_ID OUT.png   (the display from $DISPLAY)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int shiftOf(unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) { mask >>= 1; ++s; }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: xshot WINDOW_ID OUT.png\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "xshot: cannot open display \"%s\"\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 2;
    }
    const Window w = std::strtoul(argv[1], nullptr, 0);
    XWindowAttributes at;
    if (!XGetWindowAttributes(d, w, &at)) {
        std::fprintf(stderr, "xshot: no window %s\n", argv[1]);
        return 2;
    }
    XImage* img = XGetImage(d, w, 0, 0, at.width, at.height, AllPlanes, ZPixmap);
    if (!img) {
        std::fprintf(stderr, "xshot: cannot read window %s\n", argv[1]);
        return 2;
    }
    const int rs = shiftOf(img->red_mask), gs = shiftOf(img->green_mask), bs = shiftOf(img->blue_mask);
    std::vector<unsigned char> rgb(size_t(at.width) * at.height * 3);
    for (int y = 0; y < at.height; ++y)
        for (int x = 0; x < at.width; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            unsigned char* o = &rgb[(size_t(y) * at.width + x) * 3];
            o[0] = (unsigned char)((p & img->red_mask) >> rs);
            o[1] = (unsigned char)((p & img->green_mask) >> gs);
            o[2] = (unsigned char)((p & img->blue_mask) >> bs);
        }
    XDestroyImage(img);
    XCloseDisplay(d);
    if (!stbi_write_png(argv[2], at.width, at.height, 3, rgb.data(), at.width * 3)) {
        std::fprintf(stderr, "xshot: %s: cannot write\n", argv[2]);
        return 2;
    }
    return 0;
}
