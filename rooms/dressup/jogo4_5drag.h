// Something to give the baby (scene "jogo4_5"): dragged about, it goes back home when let go;
// the pacifier ("chupeta") let go on the baby sticks to its face instead.
#pragma once

#include "platform/api.h"
#include "rooms/common/arrasto.h"

class jogo4_5drag : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> rostoanim;  // back to "normal" when an item is put down away from the baby
    eng::Ref<eng::GameObject> rosto;    // the baby's face: a placed pacifier rides on it

    void start() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void onOverlapBegin(eng::Collider2D& other) override;
    void onOverlapEnd(eng::Collider2D& other) override;

    static constexpr eng::Vec3 kNaBoca{0.916f, -0.065f, -14.50904f};  // the pacifier's place on the face

private:
    arrasto::Gesto gesto;           // `inicio`: the press point (cliqueinicial)
    eng::Vec3 posicaoinicial{};     // home
    bool passou = false;            // over the baby ("boneca")
};
