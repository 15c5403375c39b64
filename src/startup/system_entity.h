#pragma once

#include <optional>
#include <string_view>

#include "common/layout.h"
#include "dictionary/type_binding.h"

namespace sw::startup {

/// An entity of the open system dictionary; none after a failure, which has been shown.
template <Layout Entity>
std::optional<Entity> read_system_entity(dictionary::TypeNumber number, std::string_view name) {
  dictionary::EntityTypeDescriptor& type = dictionary::built_in_type(number);
  if (dictionary::find_system_entity(type, name) != Status::ok) return std::nullopt;
  return load<Entity>(as_text(type.record()));
}

}  // namespace sw::startup
