// Reads the text of a rule into a `Rule`.
#include <utility>

#include "common/text.h"
#include "forms/rule.h"

namespace sw::forms {
namespace {

constexpr std::string_view negations[] = {"EXCLUDE", "EXCLUDED", "NOT", "NON"};
constexpr std::string_view noise_words[] = {"IS", "ARE", "A", "OF", "IF"};
constexpr std::string_view comparisons[] = {"<", ">", "=", "!"};
constexpr std::string_view optional_words[] = {"OPTIONAL", "OPT"};

constexpr std::string_view unclosed_quote = "Quotation marks are not closed";
constexpr std::string_view no_item = "Only keywords valid with <,>,= are VALUE and VALUES";
constexpr std::string_view no_literal = "Keyword found after THRU";
constexpr std::string_view text_after_rule = "Value found after keyword is not meaningful";
constexpr std::string_view no_keyword_at_end = "Keyword is missing at the end of the rule";
constexpr std::string_view no_value_at_end = "Value is missing at the end of the rule";

/// The tokens of a rule, with one of look-ahead. A step of the parser gives false once it has noted a fault.
struct Parser {
  // The members are set up before the body runs, so it can read a token at once. From then on
  // `token` is the next one not yet consumed.
  Parser(std::string_view text, std::string_view field_picture) : rest(text), picture(field_picture) {
    advance();
  }

  // Gives the token that was current and puts the following one in its place.
  RuleToken advance() {
    RuleToken next = next_rule_token(rest);
    // The picture's first letter marks a date field. An unquoted 991231 stays an integer even
    // there.
    if (next.kind == TokenKind::string && !picture.empty() && is_one_of(picture.front(), "DMY")) {
      next.kind = TokenKind::date;
    }
    return std::exchange(token, std::move(next));
  }

  bool accept(std::span<const std::string_view> keywords) {
    // A quoted "THRU" is a string token, so it can't pass for the keyword.
    const bool found = in_keyword_list(keywords, token);
    if (found) advance();
    return found;
  }
  bool accept(std::string_view keyword) { return accept({&keyword, 1}); }

  bool fail(std::string_view message) {
    // An unclosed quotation mark replaces whatever message the step had, since the token can't be
    // what the step expected.
    fault = {token.kind == TokenKind::unclosed_quote ? unclosed_quote : message, token.text};
    return false;
  }

  [[nodiscard]] bool at_end() const { return token.kind == TokenKind::end; }
  [[nodiscard]] bool at_quoted() const {
    return token.kind == TokenKind::string || token.kind == TokenKind::date;
  }
  [[nodiscard]] bool at_literal() const { return at_quoted() || token.kind == TokenKind::integer; }

  std::string_view rest;
  std::string_view picture;
  RuleToken token;
  RuleFault fault;
};

/// Where a literal has to come and none does.
bool fail_literal(Parser& parser) { return parser.fail(parser.at_end() ? no_value_at_end : no_literal); }

bool parse_upper_bound(Parser& parser, RuleItem& item) {
  if (!parser.at_literal()) return fail_literal(parser);
  if (parser.token.kind != item.literal.kind) {
    return parser.fail("Values with THRU must both be strings or both be integers");
  }
  item.order = Order::at_least;
  item.upper_bound = literal_operand(parser.token, parser.picture);
  // The first value has to be strictly less, so 5 THRU 5 is refused too. The current token is
  // still the upper bound here, which makes it the text of the fault.
  if (!compare_rule_values(item.literal, *item.upper_bound, Order::less)) {
    return parser.fail("First THRU value is bigger than second");
  }
  parser.advance();
  return true;
}

std::optional<Order> parse_comparison(Parser& parser) {
  // The token reader splits <= into two tokens, so "< =" reads the same. In "=<" the "=" is
  // complete by itself, and the "<" then stands where a literal has to come.
  if (parser.accept("<")) return parser.accept("=") ? Order::at_most : Order::less;
  if (parser.accept(">")) return parser.accept("=") ? Order::at_least : Order::greater;
  if (parser.accept("=")) return Order::equal;
  // A lone "!" is consumed before this fails, so the fault names the token after it.
  if (parser.accept("!") && parser.accept("=")) return Order::unequal;
  return std::nullopt;
}

bool parse_item(Parser& parser, RuleItem& item) {
  if (parser.at_literal()) {
    item.literal = literal_operand(parser.advance(), parser.picture);
    // THRU is looked for only after a bare literal. In "<5 THRU 9" the item ends at 5, and THRU is
    // left for parse_ending to refuse.
    return !parser.accept("THRU") || parse_upper_bound(parser, item);
  }
  const std::optional<Order> order = parse_comparison(parser);
  if (!order) return parser.fail(no_item);
  if (!parser.at_literal()) return fail_literal(parser);
  item = {*order, literal_operand(parser.advance(), parser.picture)};
  return true;
}

bool parse_value_list(Parser& parser, Rule& rule) {
  do {
    // The item is added before it is parsed, so a failed one stays in the list. A comma must be
    // followed by another item.
    if (!parse_item(parser, rule.items.emplace_back())) return false;
  } while (parser.accept(","));
  return true;
}

bool parse_table_name(Parser& parser, Rule& rule) {
  // In a date field a quoted name arrives as a date token, which at_quoted also covers.
  if (!parser.at_quoted()) return parser.fail("Keyword FROM needs quotation marks around Table name");
  rule.subject = parser.advance().text;
  return true;
}

bool parse_keyword(Parser& parser, Rule& rule) {
  if (parser.at_end()) return parser.fail(no_keyword_at_end);
  if (parser.token.kind != TokenKind::keyword) return parser.fail("Expected a keyword but found a literal");
  rule.subject = parser.advance().text;
  return true;
}

bool parse_parentheses(Parser& parser, Rule& /*rule*/) {
  if (!parser.accept("(")) return parser.fail("Left parenthesis is missing");
  // Only the nesting is checked: (a (b) c) takes the depth through 1, 2, 1 and 0. Parentheses
  // within a string are part of its token and don't count.
  for (int depth = 1; depth > 0;) {
    if (parser.at_end() || parser.token.kind == TokenKind::unclosed_quote) {
      return parser.fail("Not all ( or ) have a matching parenthesis");
    }
    if (parser.accept("(")) {
      ++depth;
    } else if (parser.accept(")")) {
      --depth;
    } else {
      parser.advance();
    }
  }
  return true;
}

struct Clause {
  std::string_view keyword;
  RuleKind kind;
  // All clauses share one signature, which is why parse_parentheses takes a rule that it doesn't
  // use.
  bool (*parse)(Parser&, Rule&);
};

constexpr Clause clauses[] = {
    {"VALUE", RuleKind::value_list, parse_value_list}, {"VALUES", RuleKind::value_list, parse_value_list},
    {"FROM", RuleKind::from, parse_table_name},        {"IS", RuleKind::is, parse_keyword},
    {"MEMBER", RuleKind::member, parse_keyword},       {"VALID", RuleKind::valid, parse_parentheses},
};

bool parse_clause(Parser& parser, Rule& rule) {
  rule.negated = parser.accept(negations);
  // A literal or a comparison can open a value list without the word VALUE, as in NOT 5,6.
  if (parser.at_literal() || in_keyword_list(comparisons, parser.token)) {
    rule.kind = RuleKind::value_list;
    return parse_value_list(parser, rule);
  }
  for (const Clause& clause : clauses) {
    if (!parser.accept(clause.keyword)) continue;
    // At most one such word is skipped: in IS A DATE, IS picks the clause, A is dropped and DATE
    // becomes the subject.
    parser.accept(noise_words);
    rule.kind = clause.kind;
    return clause.parse(parser, rule);
  }
  rule.kind = RuleKind::none;
  // Without a negation an unknown first word is no fault here: OPTIONAL alone is a full rule, and
  // parse_ending refuses other words.
  return !rule.negated || parser.fail("Keyword NOT should be followed by another keyword");
}

bool parse_ending(Parser& parser) {
  parser.accept(optional_words);
  return parser.at_end() || parser.fail(text_after_rule);
}

/// For an empty value the grammar doesn't count: only a "*" anywhere, or OPTIONAL at the end.
bool admits_empty_value(Parser& parser) {
  // The first test that hits settles the answer. An OPTIONAL with more text after it gives false
  // and a fault, even when a "*" follows.
  for (; !parser.at_end(); parser.advance()) {
    if (parser.token.kind == TokenKind::unclosed_quote) return parser.fail(unclosed_quote);
    if (in_keyword_list(optional_words, parser.token)) return parse_ending(parser);
    if (parser.at_quoted() && parser.token.text == "*") return true;
  }
  return false;
}

}  // namespace

Rule parse_rule(std::string_view text, std::string_view picture) {
  picture = trimmed(until_nul(picture));
  Rule rule{.picture = std::string(picture)};
  Parser parser(text, picture);
  if (parser.at_end()) return rule;

  // The scan consumes tokens, so it runs on a copy and keeps its fault apart from those of the
  // clause and the ending.
  Parser scan = parser;
  rule.admits_empty = admits_empty_value(scan);
  rule.empty_fault = scan.fault;
  // The ending is looked at only once the clause has parsed, so at most one of these two faults is
  // set.
  if (!parse_clause(parser, rule)) {
    rule.clause_fault = parser.fault;
  } else if (!parse_ending(parser)) {
    rule.ending_fault = parser.fault;
  }
  return rule;
}

}  // namespace sw::forms
