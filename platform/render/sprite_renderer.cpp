/*
 * Works out world-space boxes for sprites and UI images from picture size, scale and rotation, and
 * registers the fields of the drawable components by name.
 */
#include "platform/render/sprite_renderer.h"

#include <cmath>

#include "platform/assets/assets.h"
#include "platform/render/image.h"
#include "platform/scene/fields.h"

namespace eng {

namespace {
// Each half side is projected onto the world axes and the absolute parts added, so the box
// encloses the rotated picture and mirrored scales still give positive extents. A 2 x 1 picture
// turned by 90 degrees gets extents 0.5 and 1.
Bounds boxAround(const Transform& t, Vec2 size) {
    Vec3 s = t.lossyScale();
    float hx = std::fabs(size.x * s.x) * 0.5f, hy = std::fabs(size.y * s.y) * 0.5f;
    Vec3 r = t.right(), u = t.up();
    float ex = std::fabs(r.x) * hx + std::fabs(u.x) * hy;
    float ey = std::fabs(r.y) * hx + std::fabs(u.y) * hy;
    return {t.position(), {ex, ey, 0}};
}
Vec2 imageSize(const Image* img) {
    // Without a picture the box shrinks to a point at the object's position.
    if (!img) return {0, 0};
    return {img->width / kPixelsPerUnit, img->height / kPixelsPerUnit};
}
}  // namespace

Vec2 SpriteRenderer::localSize() const { return imageSize(sprite_); }
Bounds SpriteRenderer::bounds() const { return boxAround(transform(), localSize()); }
Bounds UIImage::bounds() const { return boxAround(transform(), imageSize(sprite_)); }

ENG_COMPONENT(SpriteRenderer, property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::setSprite),
              field("color", &SpriteRenderer::color), field("flipX", &SpriteRenderer::flipX),
              field("sortingOrder", &SpriteRenderer::sortingOrder))
ENG_COMPONENT(UIImage, property("sprite", &UIImage::sprite, &UIImage::setSprite), field("color", &UIImage::color))
ENG_COMPONENT(LineRenderer, field("points", &LineRenderer::points), field("width", &LineRenderer::width),
              field("color", &LineRenderer::color), field("sortingOrder", &LineRenderer::sortingOrder),
              field("useWorldSpace", &LineRenderer::useWorldSpace))

}  // namespace eng
