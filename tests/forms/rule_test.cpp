/*
 * Tables of rules and values check how a rule is parsed, how it judges a value and what the status
 * line shows. The fixture puts three small functions into the shared rule dictionary, so that
 * rules about types, names and tables get fixed answers. A test either parses a rule once and
 * matches several values against it, or hands the rule's text straight to match_rule. The status
 * line is shared too, and tells a plain mismatch, which is silent, from a faulty rule or an absent
 * table, which is shown.
 */
#include "forms/rule.h"

#include "common/messages.h"
#include "forms/rule_dictionary.h"
#include "support/machine_test.h"

namespace sw::forms {
namespace {

// Writes entries of 48 bytes from offset 248, each an eight-byte code and then its description.
// Other names are not_found, on which the cases with Hues rely.
Status read_colours(std::string_view name, std::span<char> record) {
  if (name != "Colours") return Status::not_found;
  pad_copy(record.subspan(248, 48), "RED     The colour of blood");
  // The tests expect " GAP" not to match although LAVENDER, further on, is found: an entry that
  // starts with a blank is passed over and does not end the search.
  pad_copy(record.subspan(248 + 48, 48), " GAP");
  // This entry starts at 248 + 99 * 48 = 5000. Its code fills all eight bytes and touches the
  // description, so only the fixed width parts the two.
  pad_copy(record.subspan(248 + 99 * 48, 48), "LAVENDER" + std::string(40, 'x'));
  return Status::ok;
}

class Rules : public test::MachineTest {
 protected:
  Rules() {
    // Set again for every test, because TablesOfCodes replaces the table reader in this shared
    // object.
    rule_dictionary() = {[](std::string_view value) { return value == "ELE"; },
                         [](std::string_view value) { return value != "A*"; }, read_colours};
  }
};

// Commas part alternatives: under "<=2,>7,=5" the value 8 passes by the second and 5 by the third,
// while 3 meets none. Numbers compare by value, so "3  " and "010" both satisfy "values are 1 thru
// 5, 10".
TEST_F(Rules, SoundRulesJudgeValuesInSilence) {
  const struct {
    std::string_view rule;
    std::vector<std::string_view> matching, failing;
    // The picture tells how a value is laid out, which matters to the rows with dates: under
    // MM/DD/YY, "12/31/87" is compared as 871231 and fails > "880101".
    std::string_view picture = "X";
  } cases[] = {
      {"   ", {"x", ""}, {}},
      {"values are 1 thru 5, 10", {"1", "3  ", "5", "010"}, {"0", "7", ""}},
      {"NOT VALUES 1 THRU 5", {"6"}, {"3", ""}},
      {">= 10, <-5", {"10", "11", "-6"}, {"9", "-5"}},
      {"<=2,>7,=5", {"2", "8", "5"}, {"3", "7"}},
      {"! = 0", {"1", "-1"}, {"0"}},
      {"> -2000000000", {"2000000000"}, {"-2000000001"}},
      {R"("AB*", "x  ")", {"ABC", "AB", "x"}, {"ab", ""}},
      {R"("B" THRU "D")", {"B", "Cat", "D"}, {"A", "Dog"}},
      {R"("*")", {"", "any"}, {}},
      {"1 OPT", {"", "1"}, {"2"}},
      {"OPTIONAL", {"", "any"}, {}},
      {R"("OPT")", {"OPT"}, {""}},
      {R"(FROM "Colours")", {"RED", "LAVENDER"}, {"red", "RE", " GAP"}},
      {R"(EXCLUDE FROM "Colours")", {"BLUE"}, {"RED"}},
      {"IS A NAME", {"A"}, {"A*"}},
      {"NOT IS A NAME", {"A*"}, {"A"}},
      {"IS TYPE", {"ELE"}, {"XYZ"}},
      {"IS PIC", {"9(5)", "dd/mm"}, {}},
      {"IS EDITRULE", {"IS EDITRULE", "1 THRU 2"}, {}},
      {"IS VALRULE", {"VALUES 1, 2"}, {"IS A NAME", "OPT"}},
      {"IS WHATEVER", {"x"}, {}},
      {"MEMBER OF CLUB", {"x"}, {}},
      {"NON MEMBER OF CLUB", {}, {"x"}},
      {"NOT VALID IF (A (B))", {"x"}, {}},
      {R"(> "880101")", {"880215", "02/15/88", " 1/2/88"}, {"871231", "12/31/87", "01/01/88"}, "MM/DD/YY  "},
      {R"("12/31/87" THRU "880131")", {"01/15/88"}, {"02/01/88", "12/30/87"}, "MM/DD/YY"},
      {R"(> "880101")", {"021588"}, {"123187"}, "MMDDYY    "},
      {R"(< "01.01.2001")", {"31.12.2000"}, {"02.01.2001"}, "DD.MM.YYYY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    const Rule rule = parse_rule(c.rule, c.picture);
    for (const auto value : c.matching) EXPECT_EQ(match_rule(value, rule), Status::ok) << value;
    for (const auto value : c.failing) EXPECT_EQ(match_rule(value, rule), Status::reported) << value;
    EXPECT_TRUE(check_editrule(c.rule, c.picture));
    // Nothing clears the status line between rows, so a message caused by any value or by
    // check_editrule would still stand here.
    EXPECT_EQ(test::status_line(), "");
  }
}

TEST_F(Rules, AFaultIsShownWithItsTokenAtEveryTest) {
  const struct {
    // The whole status line: the message, then the token at fault if there is one. Unquoted words
    // appear in capitals, as ten does in TEN, while quoted text such as open keeps its case.
    std::string_view rule, line;
  } cases[] = {
      {R"("open)", "Quotation marks are not closed:   open"},
      {R"(1, "open)", "Quotation marks are not closed:   open"},
      {"5 THRU 5", "First THRU value is bigger than second:   5"},
      {R"(1 THRU "A")", "Values with THRU must both be strings or both be integers:   A"},
      {"1 THRU ten", "Keyword found after THRU:   TEN"},
      {"< x", "Keyword found after THRU:   X"},
      {"! 0", "Only keywords valid with <,>,= are VALUE and VALUES:   0"},
      {"1,", "Only keywords valid with <,>,= are VALUE and VALUES:"},
      {"FROM Colours", "Keyword FROM needs quotation marks around Table name:   COLOURS"},
      {"IS 5", "Expected a keyword but found a literal:   5"},
      {"IS", "Keyword is missing at the end of the rule:"},
      {"NOT IS A", "Keyword is missing at the end of the rule:"},
      {"MEMBER OF", "Keyword is missing at the end of the rule:"},
      {"1 THRU", "Value is missing at the end of the rule:"},
      {"1, >=", "Value is missing at the end of the rule:"},
      {"IS NOT A NAME", "Value found after keyword is not meaningful:   A"},
      {"VALID A", "Left parenthesis is missing:"},
      {"VALID (A", "Not all ( or ) have a matching parenthesis:"},
      {"NOT NOW", "Keyword NOT should be followed by another keyword:   NOW"},
      {"VALUES 1 OPTIONAL X", "Value found after keyword is not meaningful:   X"},
      {R"(1 THRU 5")", "Keyword found after THRU:   5\""},
      {R"(FROM"Colours")", "Value found after keyword is not meaningful:   FROM\"COLOURS\""},
  };
  for (const auto& c : cases) {
    const Rule rule = parse_rule(c.rule, "X");
    // Parsing stays silent. The fault is kept in the rule and shown once a value is matched, even
    // where, as in "1,", the value 1 meets the first alternative.
    EXPECT_EQ(test::status_line(), "");
    EXPECT_EQ(match_rule("1", rule), Status::reported) << c.rule;
    EXPECT_EQ(test::status_line(), c.line);
    // Without this the next check could pass on the message left by this one.
    clear_message();
    // Here the rule's text is itself the value, and IS EDITRULE has to find the same fault in it.
    EXPECT_EQ(match_rule(c.rule, "IS EDITRULE", "X"), Status::reported) << c.rule;
    EXPECT_EQ(test::status_line(), c.line);
    clear_message();
  }
}

TEST_F(Rules, AValueMeetsOnlyTheFaultsOnItsWay) {
  // The value 2 fails at the 1 and never reaches the stray X, so no message is shown.
  EXPECT_EQ(match_rule("2", "1 X", "X"), Status::reported);
  EXPECT_EQ(match_rule("", "5 THRU 1", "X"), Status::reported);
  // OPT accepts the empty value before the reversed range is looked at.
  EXPECT_EQ(match_rule("", "5 THRU 1 OPT", "X"), Status::ok);
  EXPECT_EQ(test::status_line(), "");
  // Here the stray 1 follows OPT, and the empty value does meet it.
  EXPECT_EQ(match_rule("", "OPT 1", "X"), Status::reported);
  EXPECT_EQ(test::status_line(), "Value found after keyword is not meaningful:   1");
  EXPECT_EQ(match_rule("M/D", "IS PIC", "X"), Status::reported);
  EXPECT_THAT(test::status_line(), testing::StartsWith("Month must be"));
}

TEST_F(Rules, TablesOfCodes) {
  std::string description;
  EXPECT_EQ(lookup_table_code("RED", "Colours", description), Status::ok);
  EXPECT_EQ(description, "The colour of blood");
  EXPECT_EQ(lookup_table_code("BLUE", "Colours", description), Status::reported);
  // A failed lookup has to empty the description left by the lookup before it.
  EXPECT_EQ(description, "");

  EXPECT_EQ(match_rule("RED", R"(FROM "Hues")", "X"), Status::not_found);
  EXPECT_EQ(test::status_line(), "Table of Codes not found:   Hues");
  // A code cannot be in a table that does not exist, so NOT turns the absence into a match.
  EXPECT_EQ(match_rule("RED", R"(NOT FROM "Hues")", "X"), Status::ok);

  // A table that exists but can't be read is a failure of another kind, which NOT must not turn
  // into a match.
  rule_dictionary().read_code_table = [](std::string_view, std::span<char>) { return Status::bad_length; };
  EXPECT_EQ(match_rule("RED", R"(NOT FROM "Colours")", "X"), Status::reported) << "unread is not absent";
}

}  // namespace
}  // namespace sw::forms
