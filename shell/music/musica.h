// The background tune: one instance lives for the whole run, whatever scenes bring their own;
// its volume follows the stored mute setting.
#pragma once

#include "platform/api.h"

class musica : public eng::Behaviour {
public:
    static eng::Ref<musica> _instance;  // the one that lives on
    eng::Ref<eng::AudioSource> som;     // own sound player: the tune, its loop and its start are the scene's
    int mute = 0;                       // settings "mutar" as last read

    void awake() override;
    void update() override;

    static float volumePara(int mutar) { return mutar != 0 ? 0.f : 0.5f; }
};
