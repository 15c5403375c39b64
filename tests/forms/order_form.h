// A chain of forms with every kind of field, and the record that it edits.
#pragma once

#include <array>

#include "common/date.h"
#include "support/form_fixture.h"

namespace sw::forms {

// Runs of underscores set the field widths and must agree with OrderRecord. Parts has four lines
// and room for two on the screen, so it scrolls; Note is four lines of ten characters.
inline constexpr std::string_view order_source = R"(
[[form]]
name = "ORDER"
next = "TERMS"
screen = '''
Name ________  Qty ___
Due  ________  Sum ______

Parts ____ __
      ____ __
Note  __________
      __________
'''
fields = [
  { name = "Name", help = "Who ordered" },
  { name = "Qty", type = "integer", default = 1, format = "999", rule = "1 THRU 500" },
  { name = "Due", type = "date" },
  { name = "Sum", type = "real", output = true },
  { lines = 4, fields = [{ name = "Part" }, { name = "Unit", default = "ea" }] },
  { name = "Note", type = "block", lines = 4 },
]

[[form]]
name = "TERMS"
next = "AUDIT"
screen = "Terms ______ ______"
fields = [{ name = "Terms", default = "net" }, { name = "Carrier" }]

[[form]]
name = "AUDIT"
screen = "Added by ______"
fields = [{ name = "Added", output = true }]
)";

// Members follow the order of the fields along the chain: name to note belong to ORDER, terms and
// carrier to TERMS, added_by to AUDIT. A new, moved or resized field has to change here and in the
// source above together.
struct OrderRecord {
  struct Line {
    FixedText<4> part;
    FixedText<2> unit;
  };

  FixedText<8> name;
  Le<std::int16_t> quantity;
  Le<PackedDate> due;
  Le<double> sum;
  std::array<Line, 4> lines;
  FixedText<40> note;
  FixedText<6> terms;
  FixedText<6> carrier;
  FixedText<6> added_by;
};

class OrderForm : public test::MachineTest {
 protected:
  // The count must not exceed four, as nothing checks it. Lines from count onwards keep what they
  // held.
  void fill_lines(int count) {
    for (int n = 0; n < count; ++n) order_.lines[n] = {{"P" + std::to_string(n)}, {"kg"}};
  }

  FormHandle form_ = test::make_form(order_source, "ORDER");
  OrderRecord order_;
  // A view of order_, not a copy, so order_ has to be declared before it. Assigning to order_
  // shows here, and what a paint writes here shows in order_.
  std::span<char> record_ = bytes_of(order_);
};

/// Rows of the screen, each ended by a line feed.
inline std::string screen_rows_text(int first, int last) {
  std::string text;
  for (int row = first; row <= last; ++row) text += test::screen_row(row) + "\n";
  return text;
}

}  // namespace sw::forms
