// The flick game's slowing: a body that moves right keeps 0.9 of its velocity each frame, one
// that moves up 0.9 again; moving left or down it is not slowed at all. Per frame, not per
// second, as the game was tuned.
#pragma once

#include "platform/api.h"

namespace amortecer {

inline void porQuadro(eng::Rigidbody2D& rb) {
    eng::Vec2 v = rb.velocity();
    if (v.x > 0) v = v * 0.9f;
    if (v.y > 0) v = v * 0.9f;
    rb.setVelocity(v);
}

}  // namespace amortecer
