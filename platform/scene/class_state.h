// Class-wide (static) values of behaviour classes, each with the value a run of the app starts
// it at.
//
// A class-wide value lives for the whole run, across scene loads; every new run (a new
// eng::Engine) puts each registered value back to its start, whether its class has been used
// yet or not. A class defines the value in its own source file with its start, in place of the
// plain definition:
//
//     ENG_CLASS_STATE(jogo4_4, carro, 1)        // int jogo4_4::carro = 1
//     ENG_CLASS_STATE(musica, _instance, {})    // an empty reference
//
// A behaviour whose on start sets such a value still does so itself: that is its game's rule,
// and the engine leaves it alone.
#pragma once

#include <functional>
#include <type_traits>

namespace eng {

namespace classstate {
// Registers how one value goes back to its start.
void add(std::function<void()> reset);
// Every registered value back to its start: the engine does this as it is made.
void resetAll();
}  // namespace classstate

template <class T>
struct ClassStateRegistrar {
    ClassStateRegistrar(T& value, std::type_identity_t<T> start) {
        classstate::add([&value, start] { value = start; });
    }
};

}  // namespace eng

// Defines the static member `cls::member` with its start and registers it.
#define ENG_CLASS_STATE(cls, member, start)                                                       \
    decltype(cls::member) cls::member = start;                                                     \
    static const ::eng::ClassStateRegistrar<decltype(cls::member)> eng_class_state_##cls##_##member{ \
        cls::member, start};
