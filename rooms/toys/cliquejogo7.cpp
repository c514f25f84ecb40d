/*
 * Hands each press to toque::aceitar with its own animator, the sound and "anim".
 */
#include "rooms/toys/cliquejogo7.h"

#include "rooms/common/toque.h"

void cliquejogo7::start() { anim = getComponent<eng::Animator>(); }

void cliquejogo7::onPress() { toque::aceitar(*anim, *som, "anim"); }

ENG_BEHAVIOUR(cliquejogo7, som)
