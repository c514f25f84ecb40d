/*
 * Only registers the hammer; its whole behaviour is the timed destroy in start().
 */
#include "rooms/sports/jogo2_6martelo.h"

ENG_BEHAVIOUR(jogo2_6martelo)
