#pragma once
// std::bit_cast for toolchains whose library lacks it (Emscripten's libc++ 13): the object
// representation of one trivially copyable value read as another type of the same size.
#include <type_traits>

namespace platform {

template <class To, class From> constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast: the two types differ in size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "BitCast: both types must be trivially copyable");
    return __builtin_bit_cast(To, from);
}

} // namespace platform
