/*
 * Builds a form's field from its description in a source: storage, flags, style, default text,
 * help and checks. Keys that don't suit the type of field are refused first. The storage has to be
 * settled before the checks, which read the field type and the picture that it sets. Texts go into
 * pools that belong to the form, and a field keeps just their position and length.
 */
#include "standins/swsetup/field_source.h"

#include "common/date.h"
#include "common/messages.h"
#include "common/screen.h"
#include "forms/picture.h"
#include "forms/rule.h"

namespace sw::swsetup {
namespace {

using forms::FieldFlag;
using forms::FieldType;
using forms::largest_record;

// The types as a source names them, which aren't those of the form: `integer` and `bytes` are both
// stored as FieldType::integer and differ in their lengths.
enum class Kind { text, block, integer, real, date, bytes };

Kind kind_of(const Source& entry) {
  return entry["type"].choice<Kind>({{"text", Kind::text},
                                     {"block", Kind::block},
                                     {"integer", Kind::integer},
                                     {"real", Kind::real},
                                     {"date", Kind::date},
                                     {"bytes", Kind::bytes}},
                                    Kind::text);
}

void refuse_foreign_keys(const Source& entry, Kind kind) {
  entry.allow_only({"name", "type", "at", "length", "decimals", "picture", "lines", "rows", "repeat",
                    "default", "help", "format", "rule", "required", "auto_skip", "output", "editable",
                    "hidden", "style"});
  // allow_only has refused unknown keys; this refuses known ones in the wrong place, such as
  // `decimals` in a text field. A key that isn't listed here, such as `help`, goes with all types.
  const std::pair<std::string_view, bool> fitting[] = {
      {"length", kind == Kind::text || kind == Kind::integer || kind == Kind::bytes},
      {"decimals", kind == Kind::real},
      {"picture", kind == Kind::date},
      {"lines", kind == Kind::block},
      {"rows", kind == Kind::block},
      {"repeat", kind != Kind::block},
      {"hidden", kind != Kind::block},
      {"default", kind != Kind::block && kind != Kind::bytes},
  };
  for (const auto& [key, fits] : fitting) {
    if (entry[key] && !fits) {
      entry[key].reject("`" + std::string(key) + "` doesn't go with this type of field");
    }
  }
}

void set_storage(forms::FormOutputField& field, FieldType type, int data_length, int decimals = 0) {
  field.field_type = type;
  field.data_length = static_cast<std::int16_t>(data_length);
  field.decimals = static_cast<std::uint8_t>(decimals);
}

void define_storage(const Source& entry, int rows, forms::FormOutputField& field) {
  const Source length = entry["length"];
  switch (kind_of(entry)) {
    // A visible text field without a length takes its width, so 20 columns store 20 characters. A
    // hidden one has to state its length.
    case Kind::text:
      return set_storage(field, FieldType::characters,
                         length || is_hidden_field(entry) ? length.number(1, largest_record) : +field.width);
    // For a block the data length counts lines, and the place of the decimals holds the rows
    // shown. There can't be fewer lines than rows, and without `lines` the two are equal.
    case Kind::block:
      return set_storage(field, FieldType::text_block, entry["lines"].number_or(rows, rows, largest_record),
                         rows);
    case Kind::integer:
      // The range lets 3 through, so it is refused separately. Without a length an integer has 2
      // bytes.
      if (length.number_or(2, 1, 4) == 3) length.reject("an integer has 1, 2 or 4 bytes");
      return set_storage(field, FieldType::integer, length.number_or(2, 1, 4));
    case Kind::real:
      return set_storage(field, FieldType::real, sizeof(double), entry["decimals"].number_or(2, 0, 15));
    case Kind::date:
      field.picture = upper_case(entry["picture"].text_or("MM/DD/YY", forms::picture_size));
      if (!forms::check_date_picture(field.picture.view())) entry["picture"].reject(current_message());
      // The default picture MM/DD/YY needs a width of at least 8. The picture is trimmed first, so
      // padding doesn't count.
      if (std::ssize(field.picture.trimmed()) > field.width) {
        entry.reject("the date's picture is wider than its field");
      }
      return set_storage(field, FieldType::date, sizeof(PackedDate));
    case Kind::bytes:
      // An integer of an unusual length is never converted, and each of its bytes but zero is significant.
      return set_storage(field, FieldType::integer, length.number(1, largest_record));
  }
}

std::uint8_t flags_of(const Source& entry) {
  const auto flag = [](bool set, FieldFlag value) { return set ? number_of(value) : 0; };
  // An input field is editable unless the source says otherwise; an output or hidden field never
  // is, even with `editable` set.
  return flag(is_input_field(entry) && entry["editable"].flag(true), FieldFlag::editable) |
         flag(entry["required"].flag(), FieldFlag::required) |
         flag(is_hidden_field(entry), FieldFlag::hidden) |
         flag(entry["auto_skip"].flag(), FieldFlag::auto_skip);
}

Style style_of(const Source& entry) {
  // Without a `style`, input fields are highlighted and all others are normal.
  return entry["style"].choice<Style>({{"normal", Style::normal},
                                       {"bright", Style::bright},
                                       {"highlight", Style::highlight},
                                       {"underline", Style::underline}},
                                      is_input_field(entry) ? Style::highlight : Style::normal);
}

void define_checks(const Source& entry, forms::FormInputField& input, forms::Form& form) {
  // A rule compares dates when the input picture is a date's.
  input.input_format = entry["format"].text_or(input.field.picture.trimmed(), forms::picture_size);
  const std::string_view format = input.input_format.trimmed();
  // Dates skip this test: their format is by default the picture that define_storage has already
  // checked.
  if (input.field.field_type != FieldType::date && !format.empty() && !forms::compile_format(format)) {
    entry["format"].reject(current_message());
  }
  const std::string rule = entry["rule"].text_or("");
  // The rule is checked together with the format, so the input format has to be set by now. A
  // missing rule passes through as an empty text.
  if (!forms::check_editrule(rule, format)) entry["rule"].reject(trimmed(current_message()));
  input.rule = pool_add(form.rule_pool, rule);
}

}  // namespace

// `bytes` fields are hidden whether or not the source says so, and therefore never count as input
// fields.
bool is_hidden_field(const Source& entry) { return kind_of(entry) == Kind::bytes || entry["hidden"].flag(); }
bool is_block_field(const Source& entry) { return kind_of(entry) == Kind::block; }
bool is_input_field(const Source& entry) { return !entry["output"].flag() && !is_hidden_field(entry); }

forms::FormInputField define_field(const Source& entry, int width, int rows, forms::Form& form) {
  refuse_foreign_keys(entry, kind_of(entry));
  forms::FormInputField input;
  forms::FormOutputField& field = input.field;
  field.field_name = entry["name"].text_or("", forms::field_name_size);
  field.attribute = static_cast<std::uint8_t>(style_of(entry));
  field.field_flags = flags_of(entry);
  // The width has to be set before define_storage, which uses it as the default length of text and
  // as the limit for a date's picture.
  field.width = static_cast<std::int16_t>(width);
  // Dates get their picture in define_storage. For other types it stays blank, so that
  // define_checks finds no default format.
  field.picture = "";
  define_storage(entry, rows, field);
  if (entry["default"]) field.default_text = pool_add(form.text_pool, entry["default"].as_text(width));
  input.help = pool_add(form.help_pool, entry["help"].text_or("", screen_columns));
  define_checks(entry, input, form);
  return input;
}

// Reuses a text that already occurs anywhere in the pool, even inside another. With the pool
// ABCDEF, CDE gives offset 2 and adds nothing, while FG isn't found, is appended and gets offset
// 6. Texts may therefore share characters, and none may be changed in place. An empty text gets
// offset 0 and length 0.
forms::PoolText pool_add(std::string& pool, std::string_view text) {
  // `find` gives the largest possible number when the text is missing; the minimum turns that into
  // the pool's end, where the text is then appended.
  const std::size_t offset = std::min(pool.find(text), pool.size());
  if (offset == pool.size()) pool += text;
  return {static_cast<std::int16_t>(offset), static_cast<std::int16_t>(text.size())};
}

}  // namespace sw::swsetup
