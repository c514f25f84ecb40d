// Tableware (scene "jogo4_6"): a plate or a cup dragged to the table snaps onto the place it is
// let go over (an object named "lugar"); let go anywhere else, it goes back where it started.
#pragma once

#include "platform/api.h"
#include "rooms/common/alvos.h"

class jogo4_6drag : public eng::Behaviour {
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
    alvos::Pouso pouso{"lugar"};  // home, target, press point
};
