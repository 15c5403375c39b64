// Writes diagram files, in place of the diagram editors. docs/formats/diagrams.md describes source and file.
#pragma once

#include <string>
#include <vector>

#include "standins/swsetup/source.h"

namespace sw::swsetup {

/// An entity that an object or a connection refers to, beside the one that it shows.
struct DiagramReference {
  std::string type_code;
  std::string name;  ///< Empty for no reference.
};

struct DiagramObject {
  int id = 0;
  int shape = 0;
  std::string name;  ///< Of the entity shown.
  std::string text;
  int first_coordinate = 0;   ///< The root of a document graph has the smallest.
  int second_coordinate = 0;  ///< The parts of a document group are taken from the largest down.
  DiagramReference reference;
};

struct DiagramConnection {
  int id = 0;
  int end_a = 0;  ///< The id of an object, as is `end_b`.
  int end_b = 0;
  int kind = 0;
  std::string name;  ///< Of the entity shown; may be empty.
  std::string label;
  int direction = 0;  ///< 1 when the connection runs from end B to end A.
  DiagramReference reference;
};

struct Diagram {
  std::vector<DiagramObject> objects;
  std::vector<DiagramConnection> connections;

  /// Null when no object has the id.
  [[nodiscard]] const DiagramObject* object_of(int id) const;
};

/// The diagram that the keys `objects` and `connections` of a table describe. Its other keys are the
/// caller's.
Diagram read_diagram(const Source& source);

/// The bytes of the diagram's file.
std::string diagram_file(const Diagram& diagram);

}  // namespace sw::swsetup
