// The throw that the bowling ball, the basketball and the football share: let go, the ball gets
// a push up the screen and one to the side by where the finger was let go (measured from the
// world's middle, not from the ball); while rolling it is pushed on up to a speed limit, and
// every frame its vertical speed is brought back inside that limit.
#pragma once

#include "platform/api.h"

namespace arremesso {

// The release: a push along the ball's right axis by the pointer's world x, and one along its
// up axis by `velocidadey`. Returns the pointer's x.
inline float lancar(eng::Rigidbody2D& rb, const eng::Transform& t, float velocidadey) {
    float direcao = eng::engine().input().pointerWorld().x;
    eng::Vec3 r = t.right() * (direcao * 150.f);
    rb.addForce({r.x, r.y});
    eng::Vec3 u = t.up() * (velocidadey * 10.f);
    rb.addForce({u.x, u.y});
    return direcao;
}

// Rolling on: a smaller push up while slower than `limite`.
inline void empurrar(eng::Rigidbody2D& rb, const eng::Transform& t, float velocidadey, float limite) {
    if (rb.velocity().y < limite) {
        eng::Vec3 u = t.up() * (velocidadey * 5.f);
        rb.addForce({u.x, u.y});
    }
}

// Every frame: faster than `limite` upward loses 0.5, faster than `limite` downward gains 0.5
// more downward (a falling ball drops ever faster).
inline void ajustarVertical(eng::Rigidbody2D& rb, float limite) {
    eng::Vec2 v = rb.velocity();
    float ajuste = 0;
    if (v.y > limite) ajuste -= 0.5f;
    if (v.y < -limite) ajuste -= 0.5f;
    if (ajuste != 0) rb.setVelocity({v.x, v.y + ajuste});
}

// Shrinking as it goes away: `passo` off each axis per frame while x is above `minimo`.
inline void encolher(eng::Transform& t, float passo, float minimo) {
    eng::Vec3 s = t.localScale();
    if (s.x > minimo) t.setLocalScale({s.x - passo, s.y - passo, 1});
}

}  // namespace arremesso
