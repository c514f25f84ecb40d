#include "shell/screen/camera.h"

void camera::start() {
    // Through a reference, so a scene without the camera gets a reported fault, not a crash.
    eng::Ref<eng::GameObject> g = eng::scene::find("Main Camera");
    cam = g->getComponent<eng::Camera>();
}

ENG_BEHAVIOUR(camera)
