// Forms, the system definition, diagrams, rules and user data files.
#include "common/date.h"
#include "common/state_area.h"
#include "diagram/graph_file.h"
#include "diagram/sample_diagram.h"
#include "dictionary/record_store.h"
#include "dictionary/system_definition.h"
#include "forms/form_input.h"
#include "forms/form_print.h"
#include "forms/paint.h"
#include "forms/picture.h"
#include "forms/rule.h"
#include "fuzz/uses.h"
#include "fuzz/workbench.h"
#include "platform/drive.h"
#include "report/destination.h"
#include "report/driver.h"
#include "reportdef/catalogue.h"

namespace sw::fuzz {
namespace {

constexpr std::string_view definition_file = "\\SW\\SLD.CMP";
constexpr std::string_view columns_file = "\\SW\\SLD.LST";
constexpr std::string_view system_forms = "\\SW\\formsys";

// Joins the records of each form under its name and pairs the result with the uses of an entity
// that the form may show.
Seeds form_seeds() {
  std::map<std::string, std::string> forms;
  for (const std::string_view set : {system_forms, std::string_view("formuser")}) {
    for (const std::string& record : records_of(set)) {
      forms[record.substr(0, forms::form_name_size)] += record;
    }
  }
  Seeds seeds;
  const auto entities = demo_entities();
  for (const auto& [name, bytes] : forms) {
    // The keys begin with a type's three letters, so this finds the first entity of that type, or
    // the next one in order if it has none. Past the end, the first entity serves instead.
    const auto user = entities.lower_bound(name.substr(2, 3));  // "D.PRC.1" is a form of PRC.
    for (const std::string& use : uses_of((user == entities.end() ? entities.begin() : user)->first)) {
      // Zeros at the end are cut to keep the input short. read_form puts them back when it fills
      // up the last record.
      seeds.push_back(joined({use, bytes.substr(0, bytes.find_last_not_of('\0') + 1)}));
    }
  }
  return seeds;
}

// Takes a form through painting, printing and input. A form that doesn't open ends the matter,
// since a damaged one may rightly be refused.
void show_and_edit(std::string_view name) {
  forms::FormHandle form;
  if (open_form(name, form, forms::FormFile::system) != Status::ok) return;
  std::vector<char> record(form->chain_length);
  // The record starts as zeros and gets its defaults here, before it is printed and edited.
  paint_form(*form, record, forms::Paint::all | forms::Paint::load_defaults);
  forms::FormPrinting printing{*form, as_text(record)};
  while (next_form_print_line(printing)) continue;
  while (run_form_input(*form, record) != KeyCode::escape) used_record_length(*form, as_text(record));
}

// Stores the input as a form, first uses that form directly and then carries out the use that came
// with it.
void read_form(std::string_view input) {
  const auto [use, bytes, rest] = parts_of(input);
  for (std::size_t start = 0; start < bytes.size(); start += forms::form_record_size) {
    std::string record(bytes.substr(start, forms::form_record_size));
    // The last piece may be short, and is filled with zeros to a whole record.
    record.resize(forms::form_record_size);
    for (const std::string_view set : {system_forms, std::string_view("formuser")}) {
      // The record goes into both sets, so the form is there whichever of them a use looks in.
      put_record(set, records::FileMode::fixed_length, record, forms::form_name_size + 1);
    }
  }
  type_keys(answers);
  // The input's first bytes are the form's name, so the form opened is the one just stored.
  run_on_dictionary([name = bytes.substr(0, forms::form_name_size)] { show_and_edit(name); });
  carry_out(use);
}

Seeds definition_seeds() {
  Seeds seeds;
  for (const std::string_view entity : {"PRCTake Order", "RECOrder", "DFDOrder System", "ANY*"}) {
    for (const std::string& use : uses_of(entity)) {
      seeds.push_back(joined({use, file_bytes(definition_file), file_bytes(columns_file)}));
    }
  }
  return seeds;
}

// Installs the system definition from the input's second part, and carries out the use only if
// that worked.
void read_definition(std::string_view input) {
  const auto [use, definition, columns] = parts_of(input);
  put_file(definition_file, definition);
  // Stays false if the program ends before it gets as far as the assignment below.
  bool installed = false;
  run_program([&] {
    session_tables().session_mode_letter = dictionary::installing_mode;
    // The definition is copied to the block only after it has loaded, since the copy is made from
    // what was loaded.
    installed = dictionary::load_system_definition() == Status::ok &&
                dictionary::copy_system_definition_to_block(platform::session_block_address);
  });
  // Put in place only now, so the installation above runs with the columns file as it was, and the
  // use with the one from the input.
  put_file(columns_file, columns);
  if (installed) carry_out(use);
}

Seeds diagram_seeds() {
  // The first part tells read_diagram which files to replace: .DCG for "document", .DFD for the
  // rest.
  Seeds seeds{joined({"RRECOrder", test::sample_diagram}), joined({"document", test::sample_diagram})};
  for (const std::string& name : platform::list_directory(".")) {
    if (name.ends_with(".DCG")) seeds.push_back(joined({"document", file_bytes(name)}));
    if (!name.ends_with(".DFD")) continue;
    for (const char* use : {"XREPProcess Outputs", "RPRCTake Order", "RDAFCustomer Order"}) {
      seeds.push_back(joined({use, file_bytes(name)}));
    }
  }
  return seeds;
}

// Reads a diagram in both ways, from front to back and by item number. Results are ignored because
// a damaged file may be refused at any item.
void read_items(std::string_view path, diagram::Level level) {
  using namespace diagram;
  GraphItem item;
  GraphFileState file = open_graph_file(path, AccessMode::sequential);
  while (read_next_graph_item(file, item, level) == Status::ok) continue;
  file = open_graph_file(path, AccessMode::indexed);
  for (const ItemKind kind : {ItemKind::object, ItemKind::connection, ItemKind::c_item, ItemKind::f_item,
                              ItemKind::y_item, ItemKind::connection_name}) {
    // Asks for the last item of the kind. Where there are none, count is 0 and the number asked
    // for lies before the first item.
    std::ignore = read_graph_item_at(file, kind, file.count(kind) - 1, item, level);
  }
}

void read_diagram(std::string_view input) {
  const auto [use, text, rest] = parts_of(input);
  // Replaces each diagram of the fitting kind, so whichever one the use opens holds the input.
  for (const std::string& name : platform::list_directory(".")) {
    if (name.ends_with(use == "document" ? ".DCG" : ".DFD")) put_file(name, text);
  }
  // A copy under a fixed name, which read_items reads directly at each level before the use runs.
  put_file("DIAGRAM", text);
  for (const auto level : {diagram::Level::mixed, diagram::Level::whole, diagram::Level::fixed}) {
    read_items("DIAGRAM", level);
  }
  carry_out(use);
}

// Each seed is a rule, a picture and a value, in the order in which read_rule takes them apart.
Seeds rule_seeds() {
  return {joined({"VALUES 1 THRU 9, 20 OPTIONAL", "S9(5)V99", "-12.50"}),
          joined({R"(NOT "Order*", "A" THRU "F*")", "X(12)", "Order Line"}),
          joined({R"(>= "880101", < "12/31/88", != 0)", "MM/DD/YY", "03/07/88"}),
          joined({R"(FROM "Order States")", "A(3)B0", "P"}),
          joined({"IS A NAME", "+++,ZZ9.$*", "+1,234.5"}),
          joined({"EXCLUDE IS A TYPE", "DD.MM.YYYY", "PRC"}),
          joined({"IS PIC", "", "9(3)-"}),
          joined({"IS EDITRULE", "", "MEMBER OF word"}),
          joined({"IS VALRULE OPT", "", "VALID (1, 2)"})};
}

void read_rule(std::string_view input) {
  type_keys(answers);
  run_on_dictionary([parts = parts_of(input)] {
    const auto [rule, picture, value] = parts;
    // No verdict is wrong here, as the input may be nonsense. The calls only have to come back.
    std::ignore = forms::match_rule(value, rule, picture);
    std::ignore = forms::check_editrule(rule, picture);
    std::ignore = forms::check_valrule(rule, picture);
    // The same picture is tried with each type letter, since a picture may suit one type and not
    // another.
    for (const char type_letter : {'C', 'B', 'F', 'D'}) {
      std::ignore = forms::check_picture(picture, type_letter);
      std::ignore = forms::check_entry(value, picture, type_letter);
    }
    parse_packed_date(value, picture);
  });
}

/// An input is the letter of a print format, a domain and the file.
Seeds user_data_seeds() {
  Seeds seeds;
  // Moves on by one for each entity, so the seeds differ in print format and sorting as well as in
  // data.
  char format = 'A';
  for (const auto& [entity, record] : demo_entities()) {
    const std::string body = padded(entity, 35) + record.substr(sizeof(dictionary::StoredHead));
    // A record is its length in four digits, then its body: one of 120 bytes starts with "0120".
    // The seed holds the record twice and ends with a length of zero.
    const std::string bytes = format_text("%04zu", body.size()) + body;
    seeds.push_back(joined({std::string(1, format++), entity.substr(0, 3), bytes + bytes + "0000"}));
  }
  return seeds;
}

void read_user_data(std::string_view input) {
  using enum reportdef::PrintFormat;
  put_file("USER.DAT", parts_of(input)[2]);
  type_keys(answers);
  run_on_dictionary([parts = parts_of(input)] {
    const dictionary::EntityTypeDescriptor* type = dictionary::entity_type_by_code(parts[1]);
    // The first letter chooses the format and the sorting below, so an empty part has to be turned
    // away here.
    if (type == nullptr || parts[0].empty()) return;
    reportdef::ReportWorkArea area;
    // The catalogue is built from the domain, so this must be set first.
    area.domain = type->long_name;
    if (build_field_catalogue(area, reportdef::Catalogue::full) != Status::ok) return;
    area.flags |= reportdef::AreaFlags::user_data;
    // The letter's code picks the format: A is 65, and 65 % 4 = 1 gives output, while D, 68, gives
    // user_defined.
    area.print_format.format = std::array{user_defined, output, entity_summary, audit}[parts[0][0] % 4];
    const int last_field = static_cast<int>(area.catalogue.size()) - 1;
    // Spreads eight columns evenly from the first field to the last: with a last field of 20 they
    // show 0, 2, 5, 8, 11, 14, 17 and 20.
    for (int i = 0; i < 8; ++i) area.columns[i] = {last_field * i / 7, {""}, reportdef::Summary::count, 9};
    // B, 66, divides by three and leaves the report unsorted. A does not, and sorts by field 65 %
    // (last_field + 1), which is within the catalogue.
    area.sort_fields[0] = parts[0][0] % 3 == 0 ? reportdef::no_field : parts[0][0] % (last_field + 1);
    platform::File data("USER.DAT", platform::OpenMode::read);
    platform::TextWriter file("JOB.TXT");
    // Declared after the file, so it is destroyed first and lets go of the file before that
    // closes.
    const report::ScopedJobOutput job(file);
    std::ignore = report::execute_report(area, {.user_data = &data});
  });
}

}  // namespace

// A reader joins a name, the function that makes its seeds and the one that takes an input. The
// two functions must agree on the order of an input's parts.
const Reader form_reader{"form", form_seeds, read_form};
const Reader definition_reader{"definition", definition_seeds, read_definition};
const Reader diagram_reader{"diagram", diagram_seeds, read_diagram};
const Reader rule_reader{"rule", rule_seeds, read_rule};
const Reader user_data_reader{"user-data", user_data_seeds, read_user_data};

}  // namespace sw::fuzz
