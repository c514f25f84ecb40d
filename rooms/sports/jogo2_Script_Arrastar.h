// A toy piece dragged by the finger (in the skate park, scene "jogo2_9"): it follows the finger,
// still bumping into things on the way; over the park it shows its own look, out at the sides
// its held-high look on top of everything; a bump sounds (not the touches it starts the scene
// resting on).
#pragma once

#include <string>

#include "platform/api.h"
#include "rooms/common/assentar.h"

class jogo2_Script_Arrastar : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> som;   // the bump
    eng::Ref<eng::Camera> camera;     // places the finger in the world for the band test
    eng::Ref<eng::Transform> obj;     // the band is measured from it

    // The finger's horizontal offset from `obj` is inside the band when strictly between these.
    static constexpr float kBandaMin = -10.3f, kBandaMax = 2.3f;
    static bool naBanda(float x) { return kBandaMin < x && x < kBandaMax; }

    void start() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void fixedUpdate() override;
    void onContactBegin(const eng::Collision2D& c) override;

private:
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Vec2 objPos{};
    eng::Vec2 mousePos{};
    float mousePosY = 0;
    float mousePosX = 0;
    eng::Ref<eng::SpriteRenderer> sr;
    int layer = 0;
    std::string nome;
    assentar::Passos passos;  // the first step's contacts are what it rests on
};
