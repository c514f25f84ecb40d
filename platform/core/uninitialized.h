// Large buffers their owner fills itself (decoded sound, pixels): an allocator whose resize()
// leaves new elements as they come, so a buffer set aside in full costs neither the time to clear
// it nor memory for pages not yet written.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace eng {

template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = UninitializedAllocator<U>; };
    UninitializedAllocator() = default;
    template <class U> UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <class U> void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A> void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};

}  // namespace eng
