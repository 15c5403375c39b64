// A system definition while it is being compiled. docs/formats/system-definition.md describes the result.
#pragma once

#include <string_view>
#include <vector>

#include "dictionary/definition_rows.h"
#include "standins/swsetup/record_writer.h"

namespace sw::swsetup {

struct DefinedType {
  dictionary::StoredEntityType row;
  dictionary::ListLayoutRow list_layout;
  RecordLayout layout;
};

struct Definition {
  std::vector<DefinedType> types;
  std::vector<dictionary::VerbRow> verbs;
  std::vector<dictionary::ObjectTypeRow> object_types;
  std::vector<dictionary::ConnectionTypeRow> connection_types;
  std::vector<dictionary::GraphTypeRow> graph_types;
  std::vector<dictionary::StoredRelationshipType> relationship_types;
  std::vector<dictionary::FieldLocationRow> field_locations;

  /// For both, one that has not been defined is a mistake at `place`.
  [[nodiscard]] const DefinedType& type(std::string_view code, const Source& place) const;
  [[nodiscard]] const dictionary::VerbRow& verb(std::string_view name, const Source& place) const;
};

// Each takes one key, with its value, of the table that the source has for it.

void define_type(Definition& definition, const std::string& code, const Source& source);
void define_verb(Definition& definition, const std::string& name, const Source& source);
void define_relationship(Definition& definition, const std::string& text, const Source& source);
void define_diagram(Definition& definition, const std::string& code, const Source& source);

}  // namespace sw::swsetup
