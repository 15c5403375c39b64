// A diagram with every kind of item and extra line, laid out by hand.
#pragma once

#include <string>
#include <string_view>

namespace sw::test {

inline constexpr std::string_view sample_diagram =
    "I drawn by hand\r\n"
    "  1   1   0  -1  -1   0  -1  -1   4  -1  -1  -1  -1  -1  -1  -1  -1  -1  -1  -1   0  -1\r\n"
    "   210\r\n"  // objects
    "   514\r\n"
    "     0\r\n"  // their references
    "   959\r\n"
    "   617\r\n"  // connections
    "   726\r\n"
    "   997\r\n"  // their names
    "     0\r\n"
    "  1031\r\n"  // their references
    "     0\r\n"
    "   814\r\n"  // F
    "   883\r\n"  // C
    "   905\r\n"  // Y
    // 210: object 0
    "   10    20   7   5   100   100     0     0     0     0\r\n"
    "   30   1ff    1    2    3    4    5    6    7    8    9    a    b"
    "    c    d    e    f   10   11   12   13   14   15   16\r\n"
    "   17   18   19   1a   1b   1c   1d\r\n"
    "    0 \r\n"
    "    1    ab\r\n"
    "    0 \r\n"
    "  Takes the order\r\n"
    "Order                           \r\n"
    "end\r\n"
    // 514: object 1
    "   30    40   3 200   100     0\r\n"
    "    0 \r\n"
    "    0 \r\n"
    "    0 \r\n"
    "    0 \r\n"
    "\r\n"
    "Order                           \r\n"
    "\r\n"
    // 617: connection 0
    "  9   7   3 1 2   600 3   800  9 10 11   120   130   140   150   160   170   180 19 20 21 22\r\n"
    "  order lines\r\n"
    // 726: connection 1
    "  4   3   7 -1\r\n"
    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n"
    // 814: F item
    "   -1     2   300   260     5     6     7     8     9    10\r\n"
    "F text\r\n"
    // 883: C item
    "   11    12  13\r\n"
    "   \r\n"
    // 905: Y item
    "  2   8    30    40    50    60   1   0   0\r\n"
    "first\r\n"
    "\r\n"
    // 959: reference of object 1
    "  Detail                         DFD\r\n"
    // 997: name of connection 0
    "Order                           \r\n"
    // 1031: reference of connection 0
    "Lines                           \r\n";

/// The text with the first occurrence of a part replaced.
inline std::string replaced(std::string_view text, std::string_view part, std::string_view replacement) {
  return std::string(text).replace(text.find(part), part.size(), replacement);
}

}  // namespace sw::test
