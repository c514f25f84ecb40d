// The drag gesture that most of the games' draggables share. Each game still decides, in its
// own hooks, when the object follows and what happens on release; these pieces only spare it
// from writing the same arithmetic again.
//
//   void onPress()   { gesto.apertar(); }                       // remember the press point
//   void onDrag()    { gesto.arrastar();                          // add this frame's drag time
//                      if (gesto.segurou(0.05f)) arrasto::seguir(transform(), gesto.agora()); }
//   void onRelease() { gesto.tempo = 0; }                         // each game resets as it likes
#pragma once

#include "platform/api.h"

namespace arrasto {

// The pointer's world position on the table (z = 0): its screen position through the main
// camera, as the engine's input computes it for picking.
inline eng::Vec3 ponteiro() {
    eng::Vec2 p = eng::engine().input().pointerWorld();
    return {p.x, p.y, 0};
}

// True when the pointer's x lies more than `limite` from the press point's x, on either side.
inline bool passouDoLado(eng::Vec3 inicio, eng::Vec3 agora, float limite) {
    return inicio.x < agora.x - limite || inicio.x > agora.x + limite;
}

// The object's world position becomes the pointer's, on the table (z = 0).
inline void seguir(eng::Transform& t, eng::Vec3 p) { t.setPosition({p.x, p.y, 0}); }

// Only sideways: x becomes the pointer's, y stays where it is (z = 0).
inline void seguirDeLado(eng::Transform& t, eng::Vec3 p) { t.setPosition({p.x, t.position().y, 0}); }

// One press of a draggable: where it began and how long it has been dragged. `tempo` is left to
// the game to reset, since some games carry it from one press to the next on purpose.
struct Gesto {
    eng::Vec3 inicio{};  // the pointer's world position at the press
    float tempo = 0;     // drag frames' time, added up

    void apertar() { inicio = ponteiro(); }
    void arrastar() { tempo += eng::time::deltaTime(); }
    eng::Vec3 agora() const { return ponteiro(); }
    // The hold delay: the drag time so far exceeds `atraso`.
    bool segurou(float atraso) const { return tempo > atraso; }
    bool passouDoLado(float limite) const { return arrasto::passouDoLado(inicio, ponteiro(), limite); }
};

}  // namespace arrasto
