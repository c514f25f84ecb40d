// The car track's start button (scene "jogo4_4"): keeps the chosen car, shows that car on the
// track that is shown, turns the wheels while the car runs, and starts a run when tapped.
#pragma once

#include "platform/api.h"

class jogo4_4 : public eng::Behaviour {
public:
    static int carro;  // the chosen car, 1 .. 3; 1 on every entry into the scene

    eng::Ref<eng::Animator> carropista;  // the running car's animation, looked up every frame
    eng::Ref<eng::AudioSource> som;      // start sound
    eng::Ref<eng::Animator> roda1;       // the shown car's wheels, looked up every frame
    eng::Ref<eng::Animator> roda2;
    eng::Ref<eng::GameObject> carro1, carro2, carro3;        // the cars of the first track
    eng::Ref<eng::GameObject> carro2_1, carro2_2, carro2_3;  // the cars of the second track

    void start() override;
    void update() override;
    void onPress() override;

private:
    eng::Ref<eng::Animator> bt;  // own animation: "normal", "clique"
};
