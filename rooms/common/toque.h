// The tap rule of the games' buttons and tap toys: a press counts only while the object's own
// state machine rests in "normal", so a child hammering a button does not restart its bounce.
#pragma once

#include <string>

#include "platform/api.h"

namespace toque {

// The own state machine rests in "normal": a press may count.
inline bool emRepouso(const eng::Animator& anim) { return anim.currentStateName() == "normal"; }

// Accepts the press only in "normal": then plays `som` and the press state `estado`.
// False when the press is ignored.
inline bool aceitar(eng::Animator& anim, eng::AudioSource& som, const std::string& estado) {
    if (!emRepouso(anim)) return false;
    som.play();
    anim.play(estado);
    return true;
}

}  // namespace toque
