// The picture of a form's screen, from which its fields are taken one by one and then its literals.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standins/swsetup/source.h"

namespace sw::swsetup {

/// Neighbouring cells of one screen row.
struct Run {
  int row = 0;
  int column = 0;
  int width = 0;
};

struct PictureLiteral {
  Run run;
  std::string text;
};

class ScreenPicture {
 public:
  ScreenPicture(Source screen, int top);

  [[nodiscard]] int bottom() const { return top_ + static_cast<int>(rows_.size()) - 1; }

  /// The first run of underscores in reading order that is not yet taken.
  std::optional<Run> take_field();

  /// Takes the fields of the rows beneath `first` that were drawn like it, and gives the rows with the first.
  /// `wanted` is their number, if the source gives it.
  int take_like_rows(Run first, const Source& wanted);

  /// What is left once every field is taken.
  std::vector<PictureLiteral> literals();

 private:
  [[nodiscard]] bool drawn_alike(Run first, int row) const;
  [[noreturn]] void reject(std::string_view mistake, int row) const;

  Source screen_;
  int top_;
  std::vector<std::string> drawn_;
  std::vector<std::string> rows_;  ///< The same, with the fields that are taken struck out.
};

}  // namespace sw::swsetup
