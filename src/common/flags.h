// Enumerations whose values are bits that combine.
#pragma once

#include "common/status.h"

namespace sw::inline common {

/// An enumeration becomes one by a declaration beside it: `constexpr bool is_flag_set(Style) { return true;
/// }`.
template <class Enum>
concept FlagSet = is_flag_set(Enum{});

template <FlagSet Flags>
constexpr Flags operator|(Flags a, Flags b) {
  return static_cast<Flags>(number_of(a) | number_of(b));
}

template <FlagSet Flags>
constexpr Flags& operator|=(Flags& set, Flags flags) {
  return set = set | flags;
}

/// True when the set has any of the flags.
template <FlagSet Flags>
constexpr bool has(Flags set, Flags flags) {
  return (number_of(set) & number_of(flags)) != 0;
}

template <FlagSet Flags>
constexpr Flags without(Flags set, Flags flags) {
  return static_cast<Flags>(number_of(set) & ~number_of(flags));
}

}  // namespace sw::inline common
