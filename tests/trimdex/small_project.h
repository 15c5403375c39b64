#pragma once

#include <string_view>

namespace sw::trimdex {

/// A record of an element, and a process that two data flow diagrams show: enough for every kind of change
/// and every journalled operation.
inline constexpr std::string_view small_project = R"(
  [ELE.Price]
  [REC.Item]
  Entry = ["Price", "Colour"]
  [PRC.Sell]
  "Explodes To" = "Detail"
  [EXT.Buyer]
  [DAF.Money]
  [DFD.Overview]
  objects = [{ shape = 1, name = "Sell" }, { shape = 3, name = "Buyer" }]
  connections = [{ from = "Buyer", to = "Sell", name = "Money" }]
  [DFD.Detail]
  objects = [{ shape = 1, name = "Sell" }]
)";

}  // namespace sw::trimdex
