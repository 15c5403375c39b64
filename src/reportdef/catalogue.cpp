/*
 * Builds the list of fields that a report may use from its domain, and sets where the key of a
 * record lies. The domain is tried as screen data, then as an entity type, and is otherwise parsed
 * as a relationship type. Entities and relationships start with fields made from the key layout,
 * to which `full` adds those of system forms; screen data takes its fields from a user form. The
 * finished list is cut to a limit before blank names are replaced. Other code refers to fields by
 * their position in this list, so its order matters.
 */
#include "reportdef/catalogue.h"

#include <algorithm>
#include <string>
#include <utility>

#include "dictionary/entity_record.h"
#include "dictionary/relationship_types.h"
#include "reportdef/definition_record.h"
#include "reportdef/errors.h"
#include "reportdef/named_record.h"

namespace sw::reportdef {
namespace {

using dictionary::AuditHeader;
using dictionary::EntityKey;
using dictionary::EntityTypeDescriptor;
using dictionary::RelationshipKey;
using dictionary::RelationshipTypeRow;
using forms::FieldDescriptor;
using Fields = std::vector<FieldDescriptor>;

constexpr int code_width = sizeof(dictionary::TypeCode);
constexpr int name_width = dictionary::entity_name_width;

// The lengths of the audit fields in the order in which they are recognised and laid out again. A
// change in order or count makes `move_audit_fields_to_header` miss the fields or misplace them.
constexpr std::array<int, 9> audit_field_lengths{
    sizeof(AuditHeader::changed_by), sizeof(AuditHeader::date_changed), sizeof(AuditHeader::change_count),
    sizeof(AuditHeader::added_by),   sizeof(AuditHeader::date_added),   sizeof(AuditHeader::added_in_project),
    sizeof(AuditHeader::locked_by),  sizeof(AuditHeader::lock_date),    sizeof(AuditHeader::lock_mark)};

// A relationship row begins with its key, whose first side is at 0 just like the key of an entity.
// One offset therefore serves both.
int type_offset(Side side) { return side == Side::first ? 0 : offsetof(RelationshipKey, b); }
int name_offset(Side side) { return type_offset(side) + static_cast<int>(offsetof(EntityKey, entity_name)); }

Status refuse_domain(Status status = Status::reported) {
  show_message(undefined_type_text);
  return status;
}

// Describes a plain text field that no form defines, shown in as many columns as it has bytes.
FieldDescriptor text_field(std::string_view name, int offset, int length) {
  return {.display_width = length, .record_offset = offset, .length = length, .name = name};
}

void add_key_fields(Fields& fields, Side side, const std::string& prefix = "",
                    const std::string& suffix = "") {
  fields.push_back(text_field(prefix + "Type" + suffix, type_offset(side), code_width));
  fields.push_back(text_field(prefix + "Name" + suffix, name_offset(side), name_width));
}

/// Adds the fields of a system form's chain, whose data begin at `offset`.
Status add_form_fields(Fields& fields, std::string_view form_name, int offset) {
  forms::FormHandle form;
  if (const Status status = open_form(form_name, form, forms::FormFile::system); status != Status::ok) {
    return report_system_error(domain_form_error, status);
  }
  // The offsets of a form count from the start of its own data, so they are shifted to count from
  // the start of the record. When the form can't be opened, no field is added.
  for (FieldDescriptor& field : list_form_fields(*form)) {
    field.record_offset += offset;
    fields.push_back(field);
  }
  return Status::ok;
}

/// A type's forms show the audit fields last, from a copy behind the record. Reports read the header itself.
void move_audit_fields_to_header(Fields& fields) {
  const auto last = std::span(fields).last(std::min(fields.size(), audit_field_lengths.size()));
  // The fields are known by their lengths alone. With fewer than nine fields, or one length that
  // differs, the sizes or values don't match and the offsets stay as they are.
  if (!std::ranges::equal(last, audit_field_lengths, {}, &FieldDescriptor::length)) return;
  int offset = dictionary::audit_fields_offset;
  // Each field takes the current offset, which then moves on by the field's length. Lengths of 8
  // and 6 would put the first three fields at the start of the header, 8 and 14 bytes behind it.
  for (FieldDescriptor& field : last) field.record_offset = std::exchange(offset, offset + field.length);
}

Status describe_entities(ReportWorkArea& area, const EntityTypeDescriptor& type, Catalogue extent) {
  area.record_size = type.record_length;
  add_key_fields(area.catalogue, Side::first);
  if (extent == Catalogue::keys) return Status::ok;
  const Status status = add_form_fields(area.catalogue, type.form_name, dictionary::form_data_offset);
  // After a failed form only the two key fields are present, too few to match the audit lengths,
  // so nothing is moved.
  move_audit_fields_to_header(area.catalogue);
  return status;
}

Status describe_screen_data(ReportWorkArea& area, Catalogue extent) {
  ScreenDataRecord entry;
  Status status =
      look_up_record(dictionary::TypeNumber::screen_data_entry, area.domain.view(), bytes_of(entry));
  if (status != Status::ok) return refuse_domain(status);
  // The entry of the domain says where the data are and which bytes of a record are its key. These
  // are set even for `keys`, as reading needs them without the field list.
  area.data_file = entry.data_file.view();
  area.key_offset = entry.key_offset;
  area.key_length = entry.key_length;
  area.print_format.screen_data_form = entry.form_name.view();
  if (extent == Catalogue::keys) return Status::ok;

  forms::FormHandle form;
  status = open_form(entry.form_name.view(), form, forms::FormFile::user);
  if (status != Status::ok) {
    show_message(no_field_definitions_text);
    return status;
  }
  area.record_size = form->chain_length;
  // The form's offsets are used unshifted, and no Type or Name field is added, since such a record
  // need not begin with an entity key.
  area.catalogue = list_form_fields(*form);
  return Status::ok;
}

/// Adds the fields that go with the name in the group that implies a relationship. A row holds the bytes of
/// the group that lie before the type code, and then those that lie behind the name.
Status add_group_fields(Fields& fields, const EntityTypeDescriptor& owner,
                        const dictionary::FieldLocationRow& group) {
  // A group no longer than its name and type code has nothing left to show.
  if (group.value_length <= name_width + (group.has_type_code() ? code_width : 0)) return Status::ok;
  // `front` is where the type code and name begin, and `back` is the first byte behind the name.
  // The bytes between them are already in the key of the row.
  const int front = group.naming_offset();
  const int back = group.value_offset + name_width;

  Fields of_owner;
  // The negative offset makes the positions count from the start of the group instead of the
  // owner's record.
  const Status status = add_form_fields(of_owner, owner.form_name, -group.group_offset);
  for (FieldDescriptor& field : of_owner) {
    const int at = field.record_offset;
    // Skips fields before the group, inside the type code and name, or behind the group's end.
    if (at < 0 || (at >= front && (at < back || at >= group.value_length))) continue;
    // Closes the hole that the key leaves. With `front` 4 and `back` 36, a field at 2 stays at 2,
    // and one at 40 goes to 4 + 40 - 36 = 8, both counted from the row's own fields.
    field.record_offset =
        static_cast<int>(dictionary::row_fields_offset) + (at < front ? at : front + at - back);
    // A row holds one occurrence of the group, so the repeats of the owner's form don't apply.
    field.occurrence_count = field.occurrence_stride = 0;
    fields.push_back(field);
  }
  return status;
}

Status add_own_fields(Fields& fields, const RelationshipTypeRow& row) {
  if (row.implied()) {
    const auto& groups = dictionary::system_definition().field_locations;
    const auto group = static_cast<std::size_t>(row.field_location.value());
    // A negative location becomes a huge index through the cast, so this one comparison refuses it
    // too.
    if (!row.has_own_fields() || group >= groups.size()) return Status::ok;
    return add_group_fields(fields, *entity_type_by_number(row.type_a), groups[group]);
  }
  const bool open_ended =
      row.type_a == dictionary::TypeNumber::any || row.type_b == dictionary::TypeNumber::any;
  // A type without a name has no form to open. A containment that allows ANY on one side is
  // treated as having no fields of its own.
  if (row.name.blank() || (open_ended && dictionary::verb_by_code(row.verb_code)->containment())) {
    return Status::ok;
  }
  return add_form_fields(fields, row.name.view(), dictionary::row_fields_offset);
}

Status describe_relationships(ReportWorkArea& area, Catalogue extent) {
  const auto row = dictionary::parse_relationship_type_text(area.domain.view());
  if (!row) return refuse_domain();
  // A negative size is taken as 0.
  area.record_size = std::max<int>(row->aux_value, 0);

  const auto [first, second] = relationship_type_sides(*row);
  Fields& fields = area.catalogue;
  add_key_fields(fields, Side::first, std::string(first->type_code.view()) + ' ');
  // When both sides have the same type the second pair needs a suffix, because stored definitions
  // find fields by name. For PRG on both sides the names are PRG Type, PRG Name, PRG Type 2 and
  // PRG Name 2.
  add_key_fields(fields, Side::second, std::string(second->type_code.view()) + ' ',
                 first == second ? " 2" : "");
  fields.push_back(
      text_field("Verb Name", offsetof(RelationshipKey, verb_name), sizeof(RelationshipKey::verb_name)));
  if (extent == Catalogue::keys) return Status::ok;

  // The fields of the type itself come before the audit fields, and a failure here leaves the
  // audit form unopened.
  const Status status = add_own_fields(fields, *row);
  return status == Status::ok
             ? add_form_fields(fields, dictionary::audit_form_name, dictionary::row_audit_offset)
             : status;
}

void cut_to_limit(Fields& fields, std::size_t limit) {
  if (fields.size() <= limit) return;
  fields.resize(limit);
  show_briefly("Too many fields in this domain - saving partial list");
}

void name_unnamed_fields(Fields& fields) {
  for (std::size_t position = 0; position < fields.size(); ++position) {
    FieldName& name = fields[position].name;
    name = name.view();
    if (!name.blank()) continue;
    // The number is the position counted from 1, so a blank third field becomes Unnamed 3 whatever
    // the others are called.
    name = "Unnamed " + std::to_string(position + 1);
    show_message("Unnamed fields found, default names assigned");
  }
}

/// Null for screen data and for relationships.
const EntityTypeDescriptor* domain_type(const ReportWorkArea& area) {
  // An area already marked as relationships is not looked up as an entity type, even if its domain
  // would match one.
  if (area.screen_data() || area.relationships()) return nullptr;
  return dictionary::entity_type_by_name(area.domain.view());
}

bool is_single_type(const EntityTypeDescriptor* type) {
  return type != nullptr && type->type_number != dictionary::TypeNumber::any;
}

Status describe_domain(ReportWorkArea& area, Catalogue extent) {
  if (area.screen_data()) return describe_screen_data(area, extent);
  area.key_offset = 0;
  area.key_length = sizeof(EntityKey);
  if (const EntityTypeDescriptor* type = domain_type(area)) return describe_entities(area, *type, extent);
  // The flag is set before the text is parsed, so it stays set when the domain is then refused.
  area.flags |= AreaFlags::relationships;
  return describe_relationships(area, extent);
}

int key_field_at(const ReportWorkArea& area, int offset) {
  const auto field = std::ranges::find(area.catalogue, offset, &FieldDescriptor::record_offset);
  // A screen-data form may have a field at the same offset that is no type or name, so screen data
  // give `no_field` whatever was found.
  if (area.screen_data() || field == area.catalogue.end()) return no_field;
  return static_cast<int>(field - area.catalogue.begin());
}

}  // namespace

Status build_field_catalogue(ReportWorkArea& area, Catalogue extent) {
  area.catalogue.clear();
  if (const Status status = describe_domain(area, extent); status != Status::ok) return status;
  // A single type may hold one field more, 39 instead of 38, because `drop_type_field` can take
  // Type away again. The domain has to be described first, since that may set the flag on which
  // `domain_type` depends.
  cut_to_limit(area.catalogue, max_catalogue_fields + (is_single_type(domain_type(area)) ? 1 : 0));
  name_unnamed_fields(area.catalogue);
  return Status::ok;
}

void drop_type_field(ReportWorkArea& area) {
  const int field = type_field(area);
  if (field != no_field && is_single_type(domain_type(area))) {
    // The fields behind Type move down by one, so positions taken before this call no longer fit.
    area.catalogue.erase(area.catalogue.begin() + field);
  }
}

int type_field(const ReportWorkArea& area, Side side) { return key_field_at(area, type_offset(side)); }
int name_field(const ReportWorkArea& area, Side side) { return key_field_at(area, name_offset(side)); }

}  // namespace sw::reportdef
