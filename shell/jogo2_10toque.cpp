#include "shell/jogo2_10toque.h"

#include <string>

void jogo2_10toque::update() {
    eng::Input& input = engine().input();
    for (int i = 0; i < input.touchCount(); ++i) {
        eng::Touch t = input.touch(i);
        if (t.phase == eng::TouchPhase::Began) {
            eng::debug::log("touch began");
            eng::GameObject* c = createCircle(t);
            touches.push_back(touchLocation(t.fingerId, c));
        } else if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) {
            // A canceled touch (a call coming in, the system taking the gesture) ends like a
            // lifted finger: a marker left behind would hold a flipper up for good.
            eng::debug::log("touch ended");
            for (std::size_t k = 0; k < touches.size(); ++k)
                if (touches[k].touchId == t.fingerId) {
                    eng::scene::destroy(touches[k].circle.get());
                    touches.erase(touches.begin() + static_cast<std::ptrdiff_t>(k));
                    break;
                }
        } else if (t.phase == eng::TouchPhase::Moved) {
            eng::debug::log("touch is moving");
            for (touchLocation& loc : touches)
                if (loc.touchId == t.fingerId) {
                    eng::Vec2 p = getTouchPosition(t.position);
                    if (loc.circle) loc.circle->transform().setPosition({p.x, p.y, 0});
                    break;
                }
        }
    }
}

eng::GameObject* jogo2_10toque::createCircle(const eng::Touch& touch) {
    eng::Vec2 p = getTouchPosition(touch.position);
    eng::GameObject* c = eng::scene::clone(*circle, {p.x, p.y, 0});
    c->setName("Touch" + std::to_string(touch.fingerId));
    c->transform().setPosition({p.x, p.y, 0});
    return c;
}

eng::Vec2 jogo2_10toque::getTouchPosition(eng::Vec2 touchPosition) {
    // At the depth of the camera's own z: an orthographic camera puts the marker under the finger.
    eng::Ref<eng::Camera> cam = getComponent<eng::Camera>();
    eng::Vec3 w = cam->screenToWorld({touchPosition.x, touchPosition.y, transform().position().z});
    return {w.x, w.y};
}

ENG_BEHAVIOUR(jogo2_10toque, circle)
