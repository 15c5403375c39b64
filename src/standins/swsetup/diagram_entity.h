// What drawing a diagram, and preparing it for analysis, would leave in a project.
#pragma once

#include <string>

#include "dictionary/entity_record.h"
#include "standins/swsetup/source.h"

namespace sw::swsetup {

/// Writes the file of a diagram entity, and replaces the relationships that the diagram establishes. The
/// entities that it shows have to be in the dictionary.
void write_diagram(const dictionary::AuditHeader& entity, const std::string& file_name, const Source& source);

}  // namespace sw::swsetup
