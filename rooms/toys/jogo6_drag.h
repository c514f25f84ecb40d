// The bubble wand (scene "jogo1_6"): held still it blows a bubble at its ring that grows while
// it stays still; moved sideways it lets the bubble go and is carried along; let go, the bubble
// floats up faster.
#pragma once

#include "platform/api.h"
#include "rooms/common/arrasto.h"

class jogo6_drag : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> bolha;  // the bubble to copy: the scene's, then always the latest

    void onPress() override;
    void onDrag() override;
    void update() override;
    void onRelease() override;

    // Where the ring of the wand holds a new bubble, and the bubble's size there.
    static constexpr eng::Vec3 kPontaLocal{0.1028459f, -0.9714285f, 0};
    static constexpr eng::Vec3 kEscalaInicial{0.4f, 0.4f, 1};

private:
    void soltar(float gravidade);

    arrasto::Gesto gesto;  // the press point: `cliqueinicial`
    bool fazerbolha = false;
    float bolhax = 0;
    float bolhay = 0;
    bool aumenta = false;
};
