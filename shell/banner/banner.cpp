/*
 * Looks the holder up by name before creating it, so later starts leave it alone.
 */
#include "shell/banner/banner.h"

#include "shell/banner/BannerWrapper.h"

void banner::start() {
    if (eng::scene::find(kHolder)) return;
    eng::GameObject* holder = eng::scene::create(kHolder);
    holder->addComponent<BannerWrapper>();
    eng::scene::keepAcrossLoads(holder);
}

ENG_BEHAVIOUR(banner)
