// The skater (scene "jogo2_9"): dragged sideways it rolls after the finger with a pushing sound;
// a swipe up jumps it to the side of the swipe, a swipe down makes it hop and spin; every
// landing or bump sounds. It stays between x = -6.6 and 6.6, and it never stays lying down: landed,
// or come to rest anywhere, tilted past 45 degrees, it is stood up. It starts standing on the
// ground, so the scene opens without a landing sound.
#pragma once

#include "platform/api.h"
#include "rooms/common/assentar.h"

class jogo2_9 : public eng::Behaviour {
public:
    static constexpr float kLimite = 6.6f;
    static constexpr float kTombado = 45;       // degrees of tilt past which it is stood up
    static constexpr float kTempoParado = 0.5f;  // seconds still before that, where it rests

    void start() override;
    void update() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void fixedUpdate() override;
    void onContactBegin(const eng::Collision2D& c) override;

private:
    void tocar(const char* clip);
    bool tombado() const;
    void endireitar();

    eng::Vec3 cliqueinicial{};
    eng::Ref<eng::Rigidbody2D> rb2d;
    eng::Ref<eng::AudioSource> som;
    float parado = 0;  // seconds it has rested tilted over
    assentar::Passos passos;  // the first step's contacts are the ground it was set on
};
