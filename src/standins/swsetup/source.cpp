/*
 * Reads TOML text and hands out its values with checks on kind, size and range. Source::parse
 * builds the tree; operator[], entries and items then step down through it, each making a child
 * that shares the root and carries its own key and line. The getters convert the node they stand
 * on, turning texts into code page 437. Mistakes end in `fail`, which puts the file name and line
 * before the message.
 */
#include "standins/swsetup/source.h"

#include <toml++/toml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/text.h"
#include "platform/code_page.h"

namespace sw::swsetup {
namespace {

// The node must not be null, so callers test the Source first.
const toml::node& node_of(const void* node) { return *static_cast<const toml::node*>(node); }

[[noreturn]] void fail(std::string_view file_name, int line, std::string_view mistake) {
  throw SourceError(std::string(file_name) + ":" + std::to_string(line) + ": " + std::string(mistake));
}

std::string code_of(char32_t character) { return format_text("U+%04X", static_cast<unsigned>(character)); }

/// C0, DEL and C1: what a terminal would take for a command.
bool is_control(char32_t character) {
  return character < U' ' || (character >= U'\x7F' && character <= U'\x9F');
}

/// The parser has checked that the text is well-formed UTF-8.
std::string to_code_page(std::string_view utf8, const Source& place) {
  std::string text;
  while (!utf8.empty()) {
    const auto [size, glyph] = platform::first_utf8_sequence(utf8);
    // A single byte is kept as it is, and a longer sequence becomes one byte: the two bytes of `é`
    // turn into 0x82. Lengths checked after this therefore count characters, not UTF-8 bytes.
    const std::optional<char> character =
        size == 1 ? utf8[0] : platform::character_of_glyph(glyph.value_or(0));
    if (!character) place.reject("code page 437 has no " + code_of(glyph.value_or(0)));
    text += *character;
    utf8.remove_prefix(size);
  }
  return text;
}

}  // namespace

std::string read_host_file(const std::string& path) {
  std::error_code error;
  std::ifstream file(path, std::ios::binary);
  // Opening alone isn't enough, since some systems let a directory be opened as a stream. With
  // `error` passed in, a failed check gives false instead of another kind of exception.
  if (!file || !std::filesystem::is_regular_file(path, error)) throw SourceError(path + ": can't be read");
  return {std::istreambuf_iterator<char>(file), {}};
}

std::string printable(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    const auto [size, glyph] = platform::first_utf8_sequence(text);
    // Only one byte is skipped, so reading resumes at the next one. A lone 0x82 is shown as
    // `\x82`.
    if (!glyph || size == 0) {
      shown += format_text("\\x%02X", static_cast<unsigned char>(text[0]));
      text.remove_prefix(1);
      continue;
    }
    // An escape character comes out as `U+001B`. Line ends stay, because for_each_checked puts one
    // between mistakes.
    shown += is_control(*glyph) && *glyph != U'\n' ? code_of(*glyph) : text.substr(0, size);
    text.remove_prefix(size);
  }
  return shown;
}

Source Source::read(const std::string& path) { return parse(read_host_file(path), path); }

Source Source::parse(std::string_view text, std::string_view file_name) {
  try {
    // The table is held as a toml::node before its address goes into a void pointer. node_of casts
    // back to that same type, which the round trip needs to be valid.
    const std::shared_ptr<const toml::node> root = std::make_shared<toml::table>(toml::parse(text));
    Source source;
    source.root_ = root;
    source.node_ = root.get();
    source.file_name_ = file_name;
    return source;
  } catch (const toml::parse_error& error) {
    // The parser's own exception is turned into a SourceError, so callers have one kind to catch.
    fail(file_name, static_cast<int>(error.source().begin.line), error.description());
  }
}

Source Source::child(const void* node, std::string_view key) const {
  Source value = *this;
  value.node_ = node;
  value.key_ = key;
  // A missing value keeps the line of the table it was looked up in, which is where its absence is
  // reported.
  if (node != nullptr) value.line_ = static_cast<int>(node_of(node).source().begin.line);
  return value;
}

Source Source::operator[](std::string_view key) const {
  // A missing table gives a missing value, so lookups can be chained and only the final getter has
  // to deal with it.
  if (!*this) return child(nullptr, key);
  if (!is_table()) expected("a table");
  return child(node_of(node_).as_table()->get(key), key);
}

std::vector<std::pair<std::string, Source>> Source::entries() const {
  if (!*this) return {};
  if (!is_table()) expected("a table");
  std::vector<std::pair<std::string, Source>> found;
  for (const auto& [key, node] : *node_of(node_).as_table()) {
    const Source value = child(&node, key.str());
    // The child is made before its key is converted, so a key with a character outside the code
    // page is reported at its own value's line.
    found.emplace_back(to_code_page(key.str(), value), value);
  }
  const auto position = [](const auto& entry) { return node_of(entry.second.node_).source().begin; };
  // The parser's table is ordered by key, so the order of writing is restored from the positions
  // in the source.
  std::ranges::stable_sort(found, [&](const auto& a, const auto& b) { return position(a) < position(b); });
  return found;
}

std::vector<Source> Source::items() const {
  if (!*this) return {};
  if (!is_list()) expected("a list");
  std::vector<Source> found;
  // Items carry the key of their array, which is the name a message about one of them shows.
  for (const toml::node& node : *node_of(node_).as_array()) found.push_back(child(&node, key_));
  return found;
}

void Source::allow_only(std::initializer_list<std::string_view> keys) const {
  for (const auto& [key, value] : entries()) {
    if (std::ranges::find(keys, key) == keys.end()) value.reject(value.label() + " means nothing here");
  }
}

bool Source::is_text() const { return *this && node_of(node_).is_string(); }
bool Source::is_list() const { return *this && node_of(node_).is_array(); }
bool Source::is_table() const { return *this && node_of(node_).is_table(); }

std::string Source::text(std::size_t longest) const {
  if (!is_text()) expected("a text");
  return as_text(longest);
}

std::string Source::text_or(std::string_view fallback, std::size_t longest) const {
  return *this ? text(longest) : std::string(fallback);
}

std::string Source::as_text(std::size_t longest) const {
  if (!is_text() && !(*this && node_of(node_).is_number())) expected("a text or a number");
  const toml::node& node = node_of(node_);
  // A real is written with up to 15 significant digits and no trailing zeros, so 2.50 becomes
  // `2.5`.
  std::string written = is_text()           ? to_code_page(node.as_string()->get(), *this)
                        : node.is_integer() ? std::to_string(node.as_integer()->get())
                                            : format_text("%.15g", node.as_floating_point()->get());
  // The limit applies to the converted text. The default of -1 becomes the largest size_t, which
  // means no limit.
  if (written.size() > longest) reject(label() + " has more than " + std::to_string(longest) + " characters");
  return written;
}

int Source::number(int least, int most) const {
  // value_exact takes integers only, so 3.0 is refused. The range is tested on 64 bits before
  // narrowing, so 5000000000 is refused too and doesn't wrap.
  const auto value = *this ? node_of(node_).value_exact<std::int64_t>() : std::nullopt;
  if (!value || *value < least || *value > most) expected(format_text("a number from %d to %d", least, most));
  return static_cast<int>(*value);
}

int Source::number_or(int fallback, int least, int most) const {
  return *this ? number(least, most) : fallback;
}

bool Source::flag(bool fallback) const {
  if (!*this) return fallback;
  // A number or a quoted `true` doesn't count as a flag, and the fallback serves only a missing
  // value.
  if (!node_of(node_).is_boolean()) expected("true or false");
  return node_of(node_).as_boolean()->get();
}

void Source::reject(std::string_view mistake, int lines_down) const {
  fail(file_name_, line_ + lines_down, mistake);
}

std::string Source::label() const { return "`" + key_ + "`"; }

void Source::expected(std::string_view kind) const {
  // The wording depends on whether the value is there, so getters can call this for a missing
  // value as well as a wrong one.
  reject(label() + (*this ? " must be " : " is missing: it must be ") + std::string(kind));
}

}  // namespace sw::swsetup
