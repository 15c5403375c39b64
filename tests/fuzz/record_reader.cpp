// The records of a dictionary. An input is a use, a stored record and, for trimdex to settle, an intent
// record.
#include "dictionary/record_store.h"
#include "docprod/records.h"
#include "fuzz/uses.h"
#include "fuzz/workbench.h"
#include "reportdef/catalogue.h"
#include "reportdef/definition_record.h"
#include "standins/trimdex/trimdex.h"

namespace sw::fuzz {
namespace {

constexpr records::FileMode dictionary_mode = records::FileMode::variable_length;

std::string without_padding(std::string_view record) {
  // For "AB\0\0" the last other byte is at 1, so 2 bytes are kept. A record of nothing but zeros
  // gives npos, and npos + 1 wraps to 0, which leaves an empty string.
  return std::string(record.substr(0, record.find_last_not_of('\0') + 1));
}

// Makes one seed for each operation number from 1 to 8. The intent takes its entity id from the
// record's own head, so that it refers to the entity stored beside it in the input.
void add_intents(Seeds& seeds, const std::string& entity, const std::string& record) {
  for (std::int16_t operation = 1; operation <= 8; ++operation) {
    const dictionary::IntentRecord intent{
        1, load<dictionary::StoredHead>(record).entity_id, dictionary::Operation{operation}, {"New Name"}};
    seeds.push_back(joined({"W" + entity, record, view_of(intent)}));
  }
}

/// The demo has few kinds of fragment, and chance would not find the codes of the others.
void add_fragments(Seeds& seeds, const std::string& record) {
  auto fragment = load<docprod::FragmentRecord>(record);
  for (const char* type : {"DFD", "REC", "REP", "SDR", "SCD", "RED", "EXP", "REC Contains ELE", "SAR", "GER",
                           "UER", "DFR", "LLB", "RCA", "DVA", "EAA"}) {
    // Sixteen types with ten letters make 160 seeds. The growing seed count varies the rest: at 6
    // a fragment gets "DFD,2" and "*", at 7 it gets "3,1" and "Order System". R is there three
    // times in a row, so for each type it meets both parameters and both names.
    for (const char action : std::string_view("IUSWNOMRRR")) {
      fragment.fragment_type = type;
      fragment.action_letter = action;
      fragment.parameters = seeds.size() % 3 == 0 ? "DFD,2" : "3,1";
      fragment.entity_name = seeds.size() % 2 == 0 ? "*" : "Order System";
      seeds.push_back(joined({"fragment", view_of(fragment)}));
    }
  }
}

/// Each format on a domain, with a rule, sort fields and columns from all over its catalogue.
void add_reports(Seeds& seeds, const std::string& stored, std::string_view domain) {
  reportdef::ReportWorkArea area;
  area.domain = domain;
  require(build_field_catalogue(area, reportdef::Catalogue::full) == Status::ok, "a domain is unknown");
  const int last = static_cast<int>(area.catalogue.size()) - 1;
  area.selection_rules[0] = {last, {{{"NOT 7 OPTIONAL"}, {""}}}};
  // Spreads eight columns evenly from the first field to the last. If last is 20, they are fields
  // 0, 2, 5, 8, 11, 14, 17 and 20.
  for (int i = 0; i < 8; ++i) area.columns[i] = {last * i / 7, {"Header"}, reportdef::Summary::count, 8};
  for (const reportdef::PrintFormatRow& row : reportdef::print_formats) {
    // Each format starts from the stored record again, so nothing that the store functions wrote
    // for the format before is carried over. The rule and columns in the area stay the same
    // throughout.
    auto record = load<reportdef::ReportDefinitionRecord>(stored);
    area.print_format.format = row.format;
    // The remainder needs a catalogue of at least two fields, as last would otherwise be 0 or
    // less.
    area.sort_fields[0] = static_cast<int>(seeds.size()) % last;
    area.entity_list = seeds.size() % 5 == 0 ? "Order Handling" : "";
    store_definition_names(area, record);
    store_selection_rules(area, record);
    store_sort_fields(area, record);
    store_print_format(area, record);
    seeds.push_back(joined({"XREPElement Sizes", without_padding(view_of(record))}));
  }
}

Seeds seeds() {
  Seeds made;
  const auto entities = demo_entities();
  // lower_bound gives the next entity when the name is absent, so the names asked for below must
  // be in the demo.
  const auto record_of = [&](const std::string& entity) { return entities.lower_bound(entity)->second; };
  for (const auto& [entity, record] : entities) {
    // The keys are sorted and begin with the three letters of the type, so the lower bound of
    // those letters is the first entity of its type. Records that share that first key all pass.
    const bool first_of_its_type = entities.lower_bound(entity.substr(0, 3))->first == entity;
    if (!first_of_its_type) continue;
    for (const std::string& use : uses_of(entity)) made.push_back(joined({use, record}));
    add_intents(made, entity, record);
  }
  for (const char* use : {"list report", "list sort", "list union"}) {
    made.push_back(joined({use, record_of("ELSOrder Handling")}));
  }
  add_fragments(made, record_of("DOFIntroduction"));
  run_on_dictionary([&] {
    for (const char* domain : {"Record", "Any Entity Type", "REC Contains ELE", "PRC Sends DAF"}) {
      add_reports(made, record_of("REPElement Sizes"), domain);
    }
  });
  return made;
}

// The intent goes into the spare area while the file is open, and the handle is let go before the
// index is overwritten with nothing. The status of the write is ignored, so the repair runs either
// way. The dictionaries are checked only if the repair itself calls the result sound.
void repair_with(std::string_view intent) {
  records::FileSetHandle handle;
  require(fileopen(handle, "pcswd", dictionary_mode) == Status::ok, "the dictionary doesn't open");
  std::ignore = write_spare_area(handle, 0, intent);
  handle = {};
  put_file("pcswd.idx", "");
  if (trimdex::repair_dictionary("\\DEMO\\pcswd").sound) require_sound_dictionaries();
}

// The order matters: the record is stored first, an intent is then settled against it, and the use
// works on what is left. An input with fewer than three parts has an empty intent and skips the
// repair.
void read(std::string_view input) {
  const auto [use, record, intent] = parts_of(input);
  put_record("pcswd", dictionary_mode, record, sizeof(dictionary::StoredKey));
  if (!intent.empty()) run_program([intent = intent] { repair_with(intent); });
  carry_out(use);
}

}  // namespace

const Reader record_reader{"record", seeds, read};

}  // namespace sw::fuzz
