// Cutlery (scene "jogo4_6"): a fork, knife or spoon dragged onto a plate (an object named
// "prato") snaps onto it; let go anywhere else, it goes back where it started. While dragged it
// moves to object layer 1 and stays there.
#pragma once

#include "platform/api.h"
#include "rooms/common/alvos.h"

class jogo4_6dragtalher : public eng::Behaviour {
public:
    bool colisao = false;  // true while the piece is over one of its targets

    void start() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void onOverlapBegin(eng::Collider2D& other) override;
    void onOverlapEnd(eng::Collider2D& other) override;

private:
    eng::Ref<eng::SpriteRenderer> sr;
    alvos::Pouso pouso{"prato"};  // home, target, press point
};
