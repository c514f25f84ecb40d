/*
 * Turns one frame's touch events into changes to a list of markers owned by the caller. A finger
 * id ties an event to its record: a began touch adds one, a moved touch repositions its marker,
 * and an ended or canceled touch removes both. Events in other phases, or with an id that has no
 * record, change nothing.
 */
#include "shell/fingers/marcadores.h"

#include <string>

namespace marcadores {

eng::Vec2 posicaoDoToque(const eng::Behaviour& dono, eng::Vec2 touchPosition) {
    // The camera is fetched from dono's own object on each call, so dono must sit on the object
    // that carries it.
    eng::Ref<eng::Camera> cam = dono.getComponent<eng::Camera>();
    eng::Vec3 w = cam->screenToWorld({touchPosition.x, touchPosition.y, dono.transform().position().z});
    return {w.x, w.y};
}

eng::GameObject* criarMarcador(const eng::Behaviour& dono, const eng::Ref<eng::GameObject>& circle,
                               const eng::Touch& touch) {
    eng::Vec2 p = posicaoDoToque(dono, touch.position);
    eng::GameObject* c = eng::scene::clone(*circle, {p.x, p.y, 0});
    c->setName("Touch" + std::to_string(touch.fingerId));
    c->transform().setPosition({p.x, p.y, 0});
    return c;
}

void seguirDedos(const eng::Behaviour& dono, std::vector<touchLocation>& touches,
                 const std::function<eng::GameObject*(const eng::Touch&)>& criar,
                 const std::function<touchLocation(int, eng::GameObject*)>& registo) {
    eng::Input& input = dono.engine().input();
    for (int i = 0; i < input.touchCount(); ++i) {
        eng::Touch t = input.touch(i);
        if (t.phase == eng::TouchPhase::Began) {
            eng::debug::log("touch began");
            touches.push_back(registo(t.fingerId, criar(t)));
        } else if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) {
            eng::debug::log("touch ended");
            // The marker is destroyed while its record still refers to it; leaving the loop after
            // the erase avoids going on with shifted indices.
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
                    eng::Vec2 p = posicaoDoToque(dono, t.position);
                    // The record can outlast its marker, so an empty reference is skipped.
                    if (loc.circle) loc.circle->transform().setPosition({p.x, p.y, 0});
                    break;
                }
        }
    }
}

}  // namespace marcadores
