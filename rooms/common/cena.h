// Looking up a scene object that a game knows by name, and a component on it.
#pragma once

#include <string_view>

#include "platform/api.h"

namespace cena {

// The component T of the active object of that name, or nullptr when there is no such object.
template <class T>
T* componente(std::string_view nome) {
    eng::GameObject* g = eng::scene::find(nome);
    return g ? g->getComponent<T>() : nullptr;
}

}  // namespace cena
