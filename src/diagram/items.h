// The items of a diagram. A field called `number_n` is the n-th number of the item's first line, whose
// meaning only the diagram editors know. docs/formats/diagrams.md has the layout.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sw::diagram {

inline constexpr std::size_t name_width = 32;
inline constexpr std::size_t type_code_width = 3;
inline constexpr std::size_t fixed_text_width = 60;
/// The `direction` of a connection that runs from end B to end A.
inline constexpr std::uint8_t from_b_to_a = 1;

enum class ItemKind : std::int16_t {
  object = 'A',
  connection = 'B',
  c_item = 'C',
  f_item = 'F',
  y_item = 'Y',
  none = 106,
  connection_name = '~',  ///< This and the next two are extra lines, outside the sequence of items.
  object_reference = 128,
  connection_reference = 131,
};

/// How much of its texts an item keeps.
enum class Level : std::uint8_t {
  /// As `fixed` for an object, and as `whole` for the other kinds, but for the limit of 20 lines.
  mixed = 1,
  /// Texts of up to 65 characters. A longer one is left empty in an object, and `text_too_long` elsewhere.
  whole = 2,
  /// Names are cut at 32 characters and texts at 60, and a Y item keeps 20 lines.
  fixed = 4,
};

/// An entity that an object or a connection refers to, beside the one that it shows.
struct GraphItemRef {
  std::string type_code;  ///< Empty when the line has none.
  std::string name;       ///< With the blanks that pad it.

  bool operator==(const GraphItemRef&) const = default;
};

struct GraphObjectItem {
  std::int16_t first_coordinate = 0;
  std::int16_t second_coordinate = 0;
  std::int16_t id = 0;
  std::uint8_t shape = 0;
  std::optional<std::array<std::int16_t, 2>> pair;  ///< Numbers 5 and 6.
  std::array<std::vector<std::uint8_t>, 4> lists;
  std::string text;
  std::string name;  ///< Of the entity shown, without trailing blanks; empty when there is none.
  std::optional<GraphItemRef> reference;
};

struct GraphConnectionItem {
  std::int16_t id = 0;
  std::int16_t end_a = 0;  ///< The id of an object, as is `end_b`.
  std::int16_t end_b = 0;
  std::uint8_t direction = 0;  ///< Number 4.
  std::uint8_t number_5 = 0;
  std::int16_t number_6 = 0;
  std::uint8_t number_7 = 0;
  std::int16_t number_8 = 0;
  std::array<std::uint8_t, 3> numbers_9_to_11{};
  std::array<std::int16_t, 7> numbers_12_to_18{};
  std::uint8_t number_21 = 0;
  std::uint8_t kind = 0;
  std::string label;
  std::string name;  ///< Of the entity shown, without trailing blanks; empty when there is none.
  std::optional<GraphItemRef> reference;
};

struct GraphFItem {
  std::array<std::int16_t, 10> numbers{};  ///< Numbers 1, 2, 4, 5 and 6 have 8 bits.
  std::string text;
};

struct GraphCItem {
  std::int16_t number_1 = 0;
  std::int16_t number_2 = 0;
  std::uint8_t number_3 = 0;
  std::string text;
};

struct GraphYItem {
  std::int16_t line_count = 0;  ///< In the file; `lines` may hold fewer.
  std::array<std::int16_t, 5> numbers_2_to_6{};
  bool flag = false;
  std::vector<std::string> lines;
};

using GraphItem = std::variant<GraphObjectItem, GraphConnectionItem, GraphFItem, GraphCItem, GraphYItem>;

}  // namespace sw::diagram
