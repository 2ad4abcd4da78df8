#pragma once

#include <string_view>

namespace zv {

// Names of an enumeration's values in order from 0, so data files can say "Alien" instead of 1.
// Declare next to the enum:  ZV_ENUM_NAMES(Character::Status, "Default", "Cowering", ...)
template <typename E>
struct EnumNames;

}  // namespace zv

#define ZV_ENUM_NAMES(E, ...)                                      \
    template <>                                                    \
    struct zv::EnumNames<E> {                                      \
        static constexpr std::string_view names[] = {__VA_ARGS__}; \
    }
