// The behaviours whose press takes the child out of the scene it is in: the games' back, home and
// next buttons, the rooms' buttons and the menu's windows. Told to the engine, so that a random
// player kept in one scene (--monkey with --scene) never presses them; the mute button of a room
// shares its class and is left alone with them.
#include "platform/app/monkey_exits.h"

static const bool saidasConhecidas =
    eng::addSceneExits({"botaovoltar", "botaoacao", "cliquequarto", "cliquemenu"});
