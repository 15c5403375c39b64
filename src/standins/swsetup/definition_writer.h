#pragma once

#include <span>
#include <string>

#include "standins/swsetup/source.h"

namespace sw::swsetup {

/// The bytes of sld.cmp, from the types, verbs, relationships and diagrams of all the sources. Lengths and
/// offsets come from the system forms, which have to be in the form directory.
std::string compile_definition(std::span<const Source> sources);

}  // namespace sw::swsetup
