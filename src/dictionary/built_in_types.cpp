/*
 * Sets up the table of entity types that the program starts with. A compile-time list of built-in
 * types is turned into descriptors that own their strings, and slots for user types, which have
 * only a number at first, follow in the same array. The table lives in the program state:
 * entity_types gives a view through which callers can change the entries, and reset_entity_types
 * restores the starting values without moving them. Each descriptor holds a cursor that points
 * back at it, so the array must stay where it was built.
 */
#include <array>
#include <utility>

#include "dictionary/entity_types.h"
#include "platform/program.h"

namespace sw::dictionary {
namespace {

// The defaults describe a type without relationship rows or a file of its own, so the entry for
// such a type can stop at the record length.
struct BuiltInType {
  std::string_view code;
  TypeNumber number;
  std::string_view long_name;
  std::string_view form_name;
  std::size_t record_length;
  // Index of the type's first row among the relationship types, or -1 for none; it has to be
  // adjusted when rows are inserted ahead of it there.
  int first_relationship_row = -1;
  FileKind kind = FileKind::none;
  // -1 where the record holds no file name. A screen design has a file kind and an extension and
  // still no such field.
  int file_name_offset = -1;
  std::string_view extension = {};
};

constexpr BuiltInType diagram_type(std::string_view code, TypeNumber number, std::string_view long_name,
                                   std::string_view extension) {
  // Types made here share one form and one record length, and have their file name at the start of
  // the form data.
  constexpr std::size_t record_length = 4892;
  return {code,     number, long_name, "D.GRA.1", record_length, -1, FileKind::diagram, form_data_offset,
          extension};
}

using enum TypeNumber;

// The order here is the order of the descriptors. The size must equal the number of entries: one
// entry too many doesn't compile, but one too few leaves an empty type at the end. The extension
// needn't match the code, as "RED" with "REM" shows. The last two have a record length of 0, for
// which copy_audit_for_display does nothing.
constexpr std::array<BuiltInType, 44> built_in_types{{
    {"ANY", any, "Any Entity Type", audit_form_name, max_record_length},
    {"CON", connection, "Connection", "X.CON.1", 4884, 0},
    {"ELE", element, "Element", "X.ELE.1", 4890},
    {"ELS", entity_list, "Entity List", "X.ELS.1", 5068},
    {"ENT", entity_type, "Entity Type", "X.ENT.1", 5184, 1},
    {"FAC", facility, "Facility", "X.FAC.1", 4644},
    {"GRC", graph_convention, "Graph Convention", "X.GRC.1", 2550, 5},
    {"MNU", menu, "Menu", "X.MNU.1", 4680, 12},
    {"RLV", relationship_verb, "Relationship Verb", "X.RLV.1", 248},
    {"REP", report, "Report", "X.REP.1", 3504},
    {"SCD", screen_design, "Screen Design", "X.SCD.1", 4728, 18, FileKind::single_file, -1, "SCD"},
    {"SBR", screen_based_relationship, "Screen-Based Relationship", "X.SBR.1", 752, 20},
    {"SHP", shape, "Shape", "X.SHP.1", 868},
    {"SYD", system_definition, "System Definition", "X.SYD.1", 4260, 23},
    {"REC", record, "Record", "D.REC.1", 5042},
    {"DAS", data_store, "OLDData Store", "D.DAS.1", 4922},
    {"DAE", data_entity, "Data Entity", "D.DAE.1", 4596},
    {"DAF", data_flow, "OLDData Flow", "D.DAF.1", 4628},
    {"TAB", table_of_codes, "Table of Codes", "D.TAB.1", 5048},
    {"DAR", data_relationship, "Data Relationship", "D.DAR.1", 4574},
    {"SDV", system_device, "System Device", "D.SDV.1", 2488},
    {"DNR", n_ary_relationship, "Data N-Ary Relationship", "D.DNR.1", 4517},
    {"PRC", process, "OLDProcess", "D.PRC.1", 4694},
    {"FUN", function, "Function", "D.FUN.1", 4660},
    {"EXT", external_entity, "External Entity", "D.EXT.1", 4500},
    {"MOD", TypeNumber::module, "Module", "D.MOD.1", 4834},
    {"PGO", presentation_graph_object, "Presentation Graph Object", "D.PGO.1", 4536},
    {"SGC", structure_graph_connection, "Structure Graph Connection", "D.SGC.1", 2048},
    {"PGC", presentation_graph_connection, "Presentation Graph Connection", "D.PGC.1", 4608},
    {"USR", user, "User", "D.USR.1", 4996},
    diagram_type("000", spare_diagram, " ", ""),
    diagram_type("STC", structure_chart, "Structure Chart", "STC"),
    diagram_type("STD", structure_diagram, "Structure Diagram", "STD"),
    diagram_type("DMD", data_model_diagram, "Data Model Diagram", "DMD"),
    diagram_type("ERA", entity_relationship_diagram, "Entity-Relationship Diagram", "ERA"),
    diagram_type("PRG", presentation_graph, "Presentation Graph", "PRG"),
    diagram_type("DCG", document_graph, "Document Graph", "DCG"),
    {"RED", report_design, "Report Design", "D.RED.1", 4932, -1, FileKind::single_file, -1, "REM"},
    {"SDE", screen_data_entry, "Screen Data Entry", "D.SDE.1", 4474, -1, FileKind::data_files,
     form_data_offset, "UDM"},
    {"SDR", screen_data_report, "Screen Data Report", "D.SDR.1", 3504},
    {"DOC", document_group, "Document Group", "D.DOC.1", 4508},
    {"DOF", document_fragment, "Document Fragment", "D.DOF.1", 4586},
    {"SWR", relationship_list, "SWD Relationship List", "X.LST", 0},
    {"DLS", type_selector_list, "SWD Type Selector List", "X.LST", 0},
}};

/// Two runs of numbers, on either side of the system definition's own types.
constexpr auto user_type_numbers = [] {
  // Both ends are included: 50 to 58 gives 9 numbers and 70 to 100 gives 31, which together fill
  // the 40 slots. Longer runs fail at compile time, while shorter ones would leave zeros at the
  // end.
  constexpr std::pair<int, int> runs[] = {{50, 58}, {70, 100}};
  std::array<TypeNumber, 40> numbers{};
  auto slot = numbers.begin();
  for (const auto& [first, last] : runs) {
    for (int number = first; number <= last; ++number) *slot++ = static_cast<TypeNumber>(number);
  }
  return numbers;
}();

EntityTypeDescriptor describe(const BuiltInType& type) {
  // The values are matched by position, so they must follow the order of the members of
  // EntityTypeDescriptor.
  return {type.code,
          type.number,
          std::string(type.long_name),
          std::string(type.form_name),
          type.record_length,
          type.first_relationship_row,
          type.kind,
          type.file_name_offset,
          std::string(type.extension)};
}

struct TypeTable {
  TypeTable() { reset(); }

  void reset() {
    // The output ends where the user types begin, at index 44, so the second transform carries on
    // from there.
    const auto slots = std::ranges::transform(built_in_types, types.begin(), describe).out;
    std::ranges::transform(user_type_numbers, slots,
                           [](TypeNumber number) { return EntityTypeDescriptor{.type_number = number}; });
    // init_cursor keeps the address of the type it is given, so the cursors can be set only when
    // the descriptors lie in their final slots.
    for (EntityTypeDescriptor& type : types) type.cursor = init_cursor(type);
  }

  std::array<EntityTypeDescriptor, built_in_types.size() + user_type_numbers.size()> types;
};

}  // namespace

std::span<EntityTypeDescriptor> entity_types() { return platform::program_state<TypeTable>().types; }

void reset_entity_types() { platform::program_state<TypeTable>().reset(); }

// Counts from the first user type, not from the start of entity_types(): 50 gives 0, and 70 gives
// 9, which is index 44 + 9 = 53 in the whole table. A number outside both runs, such as 60, gives
// -1.
int user_type_slot(TypeNumber number) {
  const auto* slot = std::ranges::find(user_type_numbers, number);
  return slot == user_type_numbers.end() ? -1 : static_cast<int>(slot - user_type_numbers.begin());
}

}  // namespace sw::dictionary
