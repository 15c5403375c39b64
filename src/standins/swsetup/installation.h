// Writing an installation from a directory of sources, whose layout docs/own-project.md describes. Sources go
// by their host paths; what is written goes to the drive.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "standins/swsetup/source.h"

namespace sw::swsetup {

/// The .toml files of a directory, in the order of their names; none when it is missing.
std::vector<Source> read_sources(const std::string& directory);

/// The names of the directories in projects/.
std::vector<std::string> list_projects(const std::string& sources);

/// Writes formsys and sld.cmp into the form directory.
void install_definition(std::span<const Source> form_sources, std::span<const Source> definition_sources);

/// Writes the system dictionary and SLD.LST into the form directory, which holds the definition.
void install_system_dictionary(std::span<const Source> entity_sources);

/// Gives the current directory an empty dictionary and analysis queue, unless it has them.
void start_project();

/// Writes a project into the current directory, adding to the dictionary that may be there. Gives the names
/// of the files that must not replace those that an installation has.
std::vector<std::string> install_project(const std::string& project_sources);

/// Writes everything to a drive that holds nothing but the dictionaries of projects. Gives the paths of the
/// files that must not replace those that an installation has.
std::vector<std::string> install_all(const std::string& sources);

}  // namespace sw::swsetup
