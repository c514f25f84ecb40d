// The two sorting-order rules that draggables share.
#pragma once

#include <cmath>

#include "platform/api.h"

namespace camada {

// By nesting: a child of a top-level object is drawn at 2, anything deeper at 3; a top-level
// object has no rule (0 here: the caller leaves its order alone).
inline int porAninhamento(const eng::Transform& t) {
    const eng::Transform* pai = t.parent();
    if (!pai) return 0;
    return pai->parent() ? 3 : 2;
}

// By height: lower on the screen is nearer, so drawn over: minus the world y, rounded to the
// nearest integer with halves to the even one.
inline int porAltura(const eng::Transform& t) {
    float y = t.position().y;
    if (!(y > -1e6f && y < 1e6f)) y = y > 0 ? 1e6f : -1e6f;  // far away (or NaN): an order still fits an int
    return -static_cast<int>(std::nearbyint(y));
}

}  // namespace camada
