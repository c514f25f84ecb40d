/*
 * Only registers the behaviour, whose start and update are empty.
 */
#include "rooms/toys/jogo1_9cheqcamada.h"

ENG_BEHAVIOUR(jogo1_9cheqcamada)
