// What relationship reports need to know of a diagram file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/relationship.h"

namespace sw::report {

struct DrawnObject {
  std::optional<dictionary::EntityKey> entity;  ///< None for one that shows no entity.
  std::string text;
  int shape = 0;
  int connections = 0;  ///< That touch it.
};

struct DrawnConnection {
  std::optional<dictionary::EntityKey> entity;
  std::string text;
  dictionary::ConnectionTypeRow type;
  std::array<std::optional<DrawnObject>, 2> ends;  ///< Where it starts, and where it leads. None when loose.
};

/// In the order of the file. Connections of a kind that the diagram type doesn't define are left out.
struct Drawing {
  std::vector<DrawnObject> objects;
  std::vector<DrawnConnection> connections;
};

/// Reads the file that a diagram entity's record names. `ok` or `reported`.
[[nodiscard]] Status read_drawing(std::string_view diagram_record, Drawing& drawing);

}  // namespace sw::report
