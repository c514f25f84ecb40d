// Pushing a toy vehicle along its road: each drag frame it turns to face the finger (the picture
// faces right unflipped; level with the finger it keeps its facing) and, once the finger is more
// than `limite` to either side of the press point, follows it sideways only, keeping its y.
#pragma once

#include "platform/api.h"
#include "rooms/common/arrasto.h"

namespace empurrar {

inline void virar(eng::SpriteRenderer& sr, float xProprio, float xPonteiro) {
    if (xProprio < xPonteiro) sr.flipX = false;
    else if (xProprio > xPonteiro) sr.flipX = true;
}

// One drag frame. True when the vehicle is being pushed (past the threshold) this frame.
inline bool passo(eng::SpriteRenderer& sr, eng::Transform& t, const arrasto::Gesto& gesto, float limite) {
    eng::Vec3 clique = gesto.agora();
    virar(sr, t.position().x, clique.x);
    if (!gesto.passouDoLado(limite)) return false;
    arrasto::seguirDeLado(t, clique);
    return true;
}

}  // namespace empurrar
