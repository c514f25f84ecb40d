// The flicked piece of the flick shot (scene "jogo2_5"): a quick swipe from the piece shoots it
// off the way the finger went, the faster the harder; it knocks the ball.
#pragma once

#include "platform/api.h"

class jogo2_5drag : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> som1;  // the swipe
    eng::Ref<eng::AudioSource> som2;  // the knock
    float throuForse = 1;             // strength of the flick

    static constexpr float kMaisRapido = 30;  // world units a second a flick can give at most

    void start() override;
    void update() override;
    void onPress() override;
    void onRelease() override;
    void onContactBegin(const eng::Collision2D& c) override;

private:
    eng::Vec2 starPos{};
    eng::Vec2 endPos{};
    eng::Vec2 direction{};
    float touchTimeStart = 0;
    float touchTimeFinish = 0;
    float timeInterval = 0;
    eng::Ref<eng::Rigidbody2D> rb;
};
