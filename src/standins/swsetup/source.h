// Reading the TOML sources of an installation. Every mistake is thrown as a `SourceError`.
#pragma once

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sw::swsetup {

/// Reads "FILE:LINE: what is wrong".
using SourceError = std::runtime_error;

/// A message as a terminal may show it. Its texts from sources are in code page 437 and its paths in what the
/// host uses, so whatever is a control, or is not UTF-8, is written as its code.
std::string printable(std::string_view text);

/// The bytes of a file, by its host path.
std::string read_host_file(const std::string& path);

/// A value in a source, or the place where one is missing. It keeps its whole source alive.
/// Asking for a value that is missing, of another kind or out of range is a mistake in the source.
class Source {
 public:
  /// A file, by its host path.
  static Source read(const std::string& path);
  static Source parse(std::string_view text, std::string_view file_name);

  /// False for a missing value.
  explicit operator bool() const { return node_ != nullptr; }

  /// The value of a key of this table. Every key of a missing table is missing.
  [[nodiscard]] Source operator[](std::string_view key) const;

  /// The keys of this table with their values, in the order written; none when it is missing.
  [[nodiscard]] std::vector<std::pair<std::string, Source>> entries() const;

  /// The values of this array; none when it is missing.
  [[nodiscard]] std::vector<Source> items() const;

  /// Refuses every other key of this table.
  void allow_only(std::initializer_list<std::string_view> keys) const;

  [[nodiscard]] bool is_text() const;
  [[nodiscard]] bool is_list() const;
  [[nodiscard]] bool is_table() const;

  /// In code page 437, as keys are too.
  [[nodiscard]] std::string text(std::size_t longest = -1) const;
  [[nodiscard]] std::string text_or(std::string_view fallback, std::size_t longest = -1) const;

  /// A text, or a number written out.
  [[nodiscard]] std::string as_text(std::size_t longest = -1) const;

  [[nodiscard]] int number(int least, int most) const;
  [[nodiscard]] int number_or(int fallback, int least, int most) const;
  [[nodiscard]] bool flag(bool fallback = false) const;

  /// What the word here stands for. A missing one stands for `fallback`.
  template <class Value>
  [[nodiscard]] Value choice(std::initializer_list<std::pair<std::string_view, Value>> words,
                             Value fallback) const {
    if (!*this) return fallback;
    std::string known;
    for (const auto& [word, value] : words) {
      if (word == text()) return value;
      known += (known.empty() ? "" : ", ") + std::string(word);
    }
    reject(label() + " must be one of: " + known);
  }

  /// Reports a mistake at this value's line or, within a text of several lines, further down.
  [[noreturn]] void reject(std::string_view mistake, int lines_down = 0) const;

 private:
  [[nodiscard]] Source child(const void* node, std::string_view key) const;
  [[nodiscard]] std::string label() const;
  [[noreturn]] void expected(std::string_view kind) const;

  std::shared_ptr<const void> root_;
  const void* node_ = nullptr;  ///< A toml::node, which is slow to compile and so stays out of this header.
  std::string file_name_;
  std::string key_;
  int line_ = 1;
};

}  // namespace sw::swsetup
