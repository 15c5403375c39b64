/*
 * Turns the entities described by all sources into records, stores those that the dictionary
 * lacks, and then writes the files of diagrams and data entities. Each stage covers the whole list
 * before the next begins, so a diagram may show an entity that is described after it or in another
 * source. From the second stage on an entity holds the dictionary's record, which also decides the
 * names of its files.
 */
#include "standins/swsetup/entity_writer.h"

#include <map>
#include <set>

#include "dictionary/audit.h"
#include "dictionary/entities.h"
#include "platform/drive.h"
#include "standins/swsetup/data_writer.h"
#include "standins/swsetup/diagram_entity.h"
#include "standins/swsetup/mistakes.h"
#include "standins/swsetup/record_writer.h"
#include "standins/swsetup/report_records.h"

namespace sw::swsetup {
namespace {

using dictionary::EntityTypeDescriptor;
using dictionary::FileKind;

// The source is kept beside the record because the file's keys are read from it after the record
// has been stored.
struct Entity {
  const EntityTypeDescriptor* type = nullptr;
  Source source;
  std::string record;
};

using Layouts = std::map<dictionary::TypeNumber, RecordLayout>;

/// The keys that describe the entity's file, not its record.
std::span<const std::string_view> file_keys(FileKind kind) {
  // The arrays are static because the returned span points to them and doesn't hold a copy.
  static constexpr std::string_view of_diagrams[] = {"objects", "connections"};
  static constexpr std::string_view of_data[] = {"records"};
  if (kind == FileKind::diagram) return of_diagrams;
  if (kind == FileKind::data_files) return of_data;
  return {};
}

/// Leaves the lines as an edit would, except that those without a sequence number keep their place.
void settle_element_list(std::span<char> record) {
  std::int16_t sequence = 0;
  for (dictionary::ElementEntry& entry : overlay<dictionary::ElementListRecord>(record).entries) {
    // Entries without a name are passed over and use up no number. Named lines with the sequences
    // 0, 0, 10, 0 become 1, 2, 10, 11.
    if (entry.name.blank()) continue;
    if (entry.sequence == 0) entry.sequence = sequence + 1;
    sequence = entry.sequence;
    entry.kind = to_upper(entry.kind);
  }
}

Entity read_entity_source(const std::string& code, const std::string& name, const Source& source,
                          Layouts& layouts) {
  const EntityTypeDescriptor* type = dictionary::entity_type_by_code(code);
  if (type == nullptr || code.size() > sizeof(dictionary::TypeCode) ||
      type->type_number == dictionary::TypeNumber::any) {
    source.reject("there is no type " + code);
  }
  if (name.size() > dictionary::entity_name_width || !dictionary::is_valid_entity_name(name)) {
    source.reject("a name has from 1 to 32 characters, no * and no blank in front");
  }
  // A form's layout is read once for a type and then shared by all its entities.
  if (!layouts.contains(type->type_number)) {
    layouts[type->type_number] = read_layout(type->form_name, forms::FormFile::system, source);
  }

  const dictionary::AuditHeader header{.type_code = type->type_code, .entity_name = {name}};
  std::string record(view_of(header));
  // The record is the header followed by the form's data. The resize then brings it to the type's
  // length, filling a shorter one with zero bytes, and has to come before the settling steps,
  // which work on the record in its final size.
  record += make_record(layouts[type->type_number], source, file_keys(type->kind));
  record.resize(type->record_length);
  // The length comes from the type's definition, so it is tested before the record is viewed as an
  // element list.
  if (type->type_number == dictionary::TypeNumber::record &&
      record.size() >= sizeof(dictionary::ElementListRecord)) {
    settle_element_list(record);
  }
  settle_report_record(*type, record, source);
  return {type, source, std::move(record)};
}

std::vector<Entity> read_entity_sources(std::span<const Source> sources) {
  std::vector<Entity> entities;
  std::set<dictionary::EntityKey> keys;
  Layouts layouts;
  for_each_checked(sources, [&](const Source& source) {
    for_each_checked(source.entries(), [&](const auto& type) {
      for_each_checked(type.second.entries(), [&](const auto& named) {
        entities.push_back(read_entity_source(type.first, named.first, named.second, layouts));
        // The key is taken from the finished record and the set spans all sources, so a second
        // description is found wherever it stands.
        const bool is_new = keys.insert(load<dictionary::EntityKey>(entities.back().record)).second;
        if (!is_new) named.second.reject(type.first + " " + named.first + " is described twice");
      });
    });
  });
  return entities;
}

/// Made from a number of the id counter, so that no two entities of a project ever get the same.
std::string new_file_name(const EntityTypeDescriptor& type) {
  // The remainder keeps six digits: id 42 gives F000042 and id 1234567 gives F234567. Data files
  // get the bare stem, to which add_entities appends .DAT and .IDX.
  const std::string stem = format_text("F%06d", dictionary::assign_entity_id() % 1000000);
  return type.kind == FileKind::data_files ? stem : stem + "." + type.extension;
}

/// Afterwards the entity has its record as the dictionary holds it.
void store_unless_present(Entity& entity) {
  const EntityTypeDescriptor& type = *entity.type;
  dictionary::AuditHeader& header = dictionary::header_of(entity.record);
  // A copy, since read_entity overwrites the record that the header refers to.
  const std::string name(header.entity_name.trimmed());
  dictionary::DictionaryCursor cursor = dictionary::init_cursor(type);
  // For an entity already present, the dictionary's record replaces the one made from the source.
  if (dictionary::find_entity_key(cursor, name) == Status::ok) {
    return require_written(dictionary::read_entity(cursor, entity.record, name), name);
  }
  // The name has to be filled in before add_entity, or the stored record would lack it. A name
  // given by the source is kept.
  if (type.kind != FileKind::none && type.file_name(entity.record).empty()) {
    pad_copy(type.file_name_field(entity.record), new_file_name(type));
  }
  require_written(dictionary::stamp_audit_fields(header, dictionary::Stamp::added), name);
  require_written(dictionary::add_entity(cursor, entity.record), name);
}

// Checked here and not while reading the source, because the name may have been generated or may
// come from a record already in the dictionary.
std::string file_name_of(const Entity& entity) {
  std::string name = entity.type->file_name(entity.record);
  if (!platform::is_plain_name(name)) entity.source.reject("`File` must be the plain name of a file");
  return name;
}

void check_file_names(const std::vector<Entity>& entities) {
  std::set<std::string> names;
  for_each_checked(entities, [&](const Entity& entity) {
    // Names are compared in capitals, since names that differ in case alone can mean the same file
    // on Windows. Two diagrams with one file would overwrite each other, so this runs before the
    // first is written.
    if (entity.type->kind == FileKind::diagram && !names.insert(upper_case(file_name_of(entity))).second) {
      entity.source.reject("another diagram has the file " + file_name_of(entity));
    }
  });
}

}  // namespace

std::vector<std::string> add_entities(std::span<const Source> sources) {
  std::vector<Entity> entities = read_entity_sources(sources);
  for (Entity& entity : entities) store_unless_present(entity);
  check_file_names(entities);

  std::vector<std::string> data_files;
  for_each_checked(entities, [&](const Entity& entity) {
    if (entity.type->kind == FileKind::diagram) {
      write_diagram(load<dictionary::AuditHeader>(entity.record), file_name_of(entity), entity.source);
    } else if (entity.type->kind == FileKind::data_files && entity.source["records"]) {
      const std::string name = file_name_of(entity);
      // The .DAT file alone decides whether the data is written. The names are returned in either
      // case.
      if (!platform::file_exists(name + ".DAT")) write_data_file(name, entity.source);
      data_files.insert(data_files.end(), {name + ".DAT", name + ".IDX"});
    }
  });
  return data_files;
}

}  // namespace sw::swsetup
