/*
 * Turns a short text, the use, into work on the dictionary, and supplies the records and uses that
 * seeds are made of. A use is either the name of a session, for which carry_out types keys, or a
 * letter, a three-letter type code and an entity name, for which it runs one action. demo_entities
 * keys its records by code and name, so uses_of only has to put a letter in front. A file that
 * doesn't open is an error through require, while the status of storing a record or running a
 * report is ignored.
 */
#include "fuzz/uses.h"

#include <algorithm>

#include "dictionary/record_store.h"
#include "entity/commands.h"
#include "entity/names.h"
#include "fuzz/workbench.h"
#include "report/destination.h"
#include "report/front_end.h"

namespace sw::fuzz {
namespace {

using entity::Action;

// The first letter of a use is looked up here, so the letters must differ. They are capitals, and
// the session names are in lower case.
constexpr std::pair<char, Action> actions[] = {
    {'X', Action::execute}, {'O', Action::output},     {'S', Action::summary},
    {'L', Action::list},    {'W', Action::where_used}, {'E', Action::expanded_output},
    {'A', Action::audit},   {'I', Action::inspect},    {'M', Action::modify},
    {'C', Action::copy},    {'R', Action::rename},     {'D', Action::remove}};

/// The keys are no part of an input, or the fuzzer would spend its time on them.
const std::map<std::string_view, std::string> sessions{{"document", "DGXRequirements\rP"},
                                                       {"fragment", "DFXIntroduction\rP"},
                                                       {"list report", "LXOrder Handling\rElement\r"},
                                                       {"list sort", "LM6Order Handling\r"},
                                                       {"list union", "LA2New\r*\t*\r\r\r"}};

constexpr std::string_view agreement = "YYYY\rY\rY\rY\r";

// Does nothing for types other than the two kinds of report. The conditions run in order: the
// definition is loaded only after the entity has been read, and the report runs only if both
// succeed.
void execute(dictionary::EntityTypeDescriptor& type, const dictionary::EntityName& name) {
  using dictionary::TypeNumber;
  if (type.type_number != TypeNumber::report && type.type_number != TypeNumber::screen_data_report) return;
  const reportdef::ReportRequest request{.type = type.type_number, .names = {name}};
  reportdef::ReportWorkArea area;
  report::report_interactive() = false;
  if (entity::read_named_entity(type, name.view()) == Status::ok &&
      load_report_definition(area, request) == Status::ok) {
    std::ignore = report::run_report(area, request);
  }
}

}  // namespace

// A session's name has to match in full and is tried first. With neither a session nor a known
// letter, which includes an empty use, nothing happens.
void carry_out(std::string_view use) {
  if (sessions.contains(use)) {
    type_keys(sessions.at(use) + std::string(agreement));
    return run_session();
  }
  const auto* action = std::ranges::find_if(actions, [&](auto row) { return use.starts_with(row.first); });
  if (action == std::end(actions)) return;
  type_keys(has(action->second, Action::remove | Action::rename) ? agreement : answers);
  run_on_dictionary([&] {
    // "XREPElement Sizes" splits into the letter X, the code "REP" from position 1 and the name
    // "Element Sizes" from position 4. An unknown code ends the use here.
    dictionary::EntityTypeDescriptor* type = dictionary::entity_type_by_code(slice(use, 1, 3));
    if (type == nullptr) return;
    dictionary::EntityName name(slice(use, 4, dictionary::entity_name_width));
    // The writer is declared before the job output that refers to it, so it is destroyed after it.
    platform::TextWriter file("JOB.TXT");
    const report::ScopedJobOutput job(file);
    if (action->second == Action::execute) return execute(*type, name);
    dictionary_command(*type, action->second, name, "New Name");
  });
}

// Five fixed uses and one for each of the twelve actions make 17. The fixed ones don't depend on
// the entity, so a changed record also meets reports and a document run that may come across it.
Seeds uses_of(std::string_view entity) {
  Seeds uses{"XREPElement Sizes", "XREPProcess Outputs", "XREPMissing Elements", "XSDRUnpaid Orders",
             "document"};
  for (const auto& [letter, action] : actions) uses.push_back(letter + std::string(entity));
  return uses;
}

std::multimap<std::string, std::string> demo_entities() {
  std::multimap<std::string, std::string> entities;
  // The records are read through a handle of their own before the dictionary is opened for the
  // type lookup. Records whose type number is unknown are left out, and a multimap keeps those
  // that share a code and name.
  const std::vector<std::string> stored = records_of("pcswd");
  run_on_dictionary([&] {
    for (const std::string& record : stored) {
      const auto key = load<dictionary::StoredKey>(record);
      if (const auto* type = dictionary::entity_type_by_number(key.type_number)) {
        entities.emplace(std::string(type->type_code.view()).append(key.name.trimmed()), record);
      }
    }
  });
  return entities;
}

std::vector<std::string> records_of(std::string_view set) {
  records::FileSetHandle handle;
  require(fileopen(handle, set, records::FileMode::read_only) == Status::ok, "a starter file doesn't open");
  std::vector<std::string> found;
  // The buffer has room for the longest record, and each copy is cut to the length just read. The
  // loop ends at the first status other than ok.
  std::string buffer(dictionary::max_stored_length, '\0');
  while (record_next(handle, buffer) == Status::ok) found.push_back(buffer.substr(0, length_read(handle)));
  return found;
}

// The first key_length bytes of the record are its key: a record with that key is updated, and
// otherwise a new one is added. A record shorter than the key is looked up by all it has, as
// substr stops at the end.
void put_record(std::string_view set, records::FileMode mode, std::string_view record,
                std::size_t key_length) {
  records::FileSetHandle handle;
  require(fileopen(handle, set, mode) == Status::ok, "a starter file doesn't open");
  const bool exists = recfindk(handle, record.substr(0, key_length)) == Status::ok;
  std::ignore = exists ? recupdat(handle, record) : recput(handle, record);
}

}  // namespace sw::fuzz
