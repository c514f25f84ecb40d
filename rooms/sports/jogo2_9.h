// The skater (scene "jogo2_9"): dragged sideways it rolls after the finger with a pushing sound;
// a swipe up jumps it to the side of the swipe, a swipe down makes it hop and spin; every
// landing or bump sounds. It stays between x = -6.6 and 6.6.
#pragma once

#include "platform/api.h"

class jogo2_9 : public eng::Behaviour {
public:
    static constexpr float kLimite = 6.6f;

    void start() override;
    void update() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void onContactBegin(const eng::Collision2D& c) override;

private:
    void tocar(const char* clip);

    eng::Vec3 cliqueinicial{};
    eng::Ref<eng::Rigidbody2D> rb2d;
    eng::Ref<eng::AudioSource> som;
};
