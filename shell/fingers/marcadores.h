// Finger markers: the work that the pinball's `jogo2_10toque` and the music room's `jogo3_1` share.
//
// Every finger that lands gets a clone of the marker template, named "Touch" and its finger id,
// which follows it and goes when it lifts.
#pragma once

#include <functional>
#include <vector>

#include "platform/api.h"
#include "shell/fingers/touchLocation.h"

namespace marcadores {

// Where a finger is, in the world, through the camera on the marker behaviour's own object, at
// the depth of that camera's z (an orthographic camera puts the marker under the finger).
eng::Vec2 posicaoDoToque(const eng::Behaviour& dono, eng::Vec2 touchPosition);

// A clone of the template, with no parent, named "Touch" + the finger id, under the finger.
eng::GameObject* criarMarcador(const eng::Behaviour& dono, const eng::Ref<eng::GameObject>& circle,
                               const eng::Touch& touch);

// One frame: markers made for fingers that began (with the record `registo` makes), moved with
// fingers that moved, destroyed for fingers that ended. The game's own rule: a canceled touch
// (a call coming in, the system taking the gesture) ends like a lifted finger, or a marker left
// behind would hold a key or a flipper down for good.
void seguirDedos(const eng::Behaviour& dono, std::vector<touchLocation>& touches,
                 const std::function<eng::GameObject*(const eng::Touch&)>& criar,
                 const std::function<touchLocation(int fingerId, eng::GameObject* marker)>& registo);

}  // namespace marcadores
