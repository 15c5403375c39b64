// Byte ranges of a file: those that a change holds back in memory, and those whose old bytes a journal has.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sw::records::keyed {

/// Disjoint ranges that don't touch, by their starts; each maps to its end.
using Ranges = std::map<std::uint64_t, std::uint64_t>;

void add_range(Ranges& ranges, std::uint64_t start, std::uint64_t end);

/// The parts of [start, end) that the ranges leave uncovered, in order.
std::vector<std::pair<std::uint64_t, std::uint64_t>> uncovered(const Ranges& ranges, std::uint64_t start,
                                                               std::uint64_t end);

/// Bytes written to a file that are not yet in it: disjoint runs, by their positions.
using HeldBytes = std::map<std::uint64_t, std::string>;

void hold(HeldBytes& held, std::uint64_t position, std::string_view bytes);

bool overlaps(const HeldBytes& held, std::uint64_t position, std::size_t size);

/// Puts over `bytes`, which the file has from `position` on, what is held of them.
void cover(const HeldBytes& held, std::uint64_t position, std::span<char> bytes);

}  // namespace sw::records::keyed
