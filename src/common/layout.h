// The parts from which stored layouts are declared. All have alignment 1 and start out as zero bytes.
// Throughout the system, bytes to read are a std::string_view and bytes to write a std::span<char>.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

#include "common/text.h"

namespace sw::inline common {

/// A number or enumeration stored low byte first.
template <class T>
struct Le {
  static_assert(std::endian::native == std::endian::little);

  constexpr Le() = default;
  constexpr Le(T number) : bytes(std::bit_cast<std::array<char, sizeof(T)>>(number)) {}
  constexpr operator T() const { return value(); }
  [[nodiscard]] constexpr T value() const { return std::bit_cast<T>(bytes); }

  std::array<char, sizeof(T)> bytes{};
};

/// A text padded with blanks to its width, without a terminator.
template <std::size_t Width>
struct FixedText {
  constexpr FixedText() = default;
  constexpr FixedText(std::string_view text) { pad_copy(chars, text); }
  constexpr FixedText& operator=(std::string_view text) {
    pad_copy(chars, text);
    return *this;
  }

  [[nodiscard]] constexpr std::string_view view() const { return {chars.data(), Width}; }
  [[nodiscard]] constexpr std::string_view trimmed() const { return common::trimmed(view()); }
  [[nodiscard]] constexpr bool blank() const { return trimmed().empty(); }
  /// True when it begins with a blank or a control character, as no name does.
  [[nodiscard]] constexpr bool starts_blank() const { return chars.front() <= ' '; }
  auto operator<=>(const FixedText&) const = default;

  std::array<char, Width> chars{};
};

/// A text that ends at a NUL, or with its field.
template <std::size_t Width>
struct TerminatedText {
  [[nodiscard]] constexpr std::string_view view() const { return until_nul({chars.data(), Width}); }

  /// Stores what fits before a NUL; false when that is not all of the text.
  constexpr bool assign(std::string_view text) {
    const std::size_t length = std::min(text.size(), Width - 1);
    std::fill(std::copy_n(text.begin(), length, chars.begin()), chars.end(), '\0');
    return length == text.size();
  }

  std::array<char, Width> chars{};
};

/// Bytes that are carried over unchanged.
template <std::size_t Size>
using Reserved = std::array<char, Size>;

template <class T>
concept Layout = std::is_trivially_copyable_v<T> && alignof(T) == 1;

constexpr std::string_view as_text(std::span<const char> bytes) { return {bytes.data(), bytes.size()}; }

/// The bytes of a layout, to write into.
template <Layout T>
std::span<char> bytes_of(T& value) {
  return {reinterpret_cast<char*>(&value), sizeof(T)};
}

/// The bytes of a layout, to read.
template <Layout T>
std::string_view view_of(const T& value) {
  return {reinterpret_cast<const char*>(&value), sizeof(T)};
}

/// As much of `length` bytes from `offset` as lies inside the buffer.
constexpr std::string_view slice(std::string_view bytes, std::size_t offset, std::size_t length = -1) {
  return bytes.substr(std::min(offset, bytes.size()), length);
}
constexpr std::span<char> slice(std::span<char> bytes, std::size_t offset, std::size_t length = -1) {
  offset = std::min(offset, bytes.size());
  return bytes.subspan(offset, std::min(length, bytes.size() - offset));
}

/// Fills the buffer with as many of the bytes as it holds, and zero bytes.
inline void zero_padded_copy(std::span<char> buffer, std::string_view bytes) {
  std::ranges::fill(buffer.subspan(bytes.copy(buffer.data(), buffer.size())), '\0');
}

constexpr std::size_t round_up(std::size_t size, std::size_t unit) { return (size + unit - 1) / unit * unit; }

/// A copy of the layout at `offset`. What lies beyond the end of the bytes reads as zero.
template <Layout T>
T load(std::string_view bytes, std::size_t offset = 0) {
  std::array<char, sizeof(T)> image{};
  slice(bytes, offset).copy(image.data(), sizeof(T));
  return std::bit_cast<T>(image);
}

/// Stores as much of the layout at `offset` as the buffer holds.
template <Layout T>
void store(std::span<char> buffer, const T& value, std::size_t offset = 0) {
  const std::span<char> target = slice(buffer, offset, sizeof(T));
  view_of(value).copy(target.data(), target.size());
}

/// The start of a buffer seen as a layout, in place. The caller knows that the buffer is large enough.
template <Layout T>
T& overlay(std::span<char> buffer) {
  return *reinterpret_cast<T*>(buffer.first(sizeof(T)).data());
}

}  // namespace sw::inline common
