/*
 * Expands a list of entities breadth first, then reorders the rows depth first. expand_entity_list
 * describes a report on relationships and opens its input on the caller's list. collect_levels
 * reads one level of rows, refills that same list with the entities newly reached, and rewinds the
 * input to read the next level. put_in_tree_order finally places each row in front of the rows of
 * the entity it reaches.
 */
#include "report/expansion.h"

#include <map>
#include <set>
#include <string>

#include "report/input.h"
#include "report/interaction.h"

namespace sw::report {
namespace {

using dictionary::EntityKey;
using reportdef::AreaFlags;
using Rows = std::vector<LevelRow>;

/// The rows of each entity, which all lie on the level where it was first reached.
using RowsByEntity = std::multimap<EntityKey, const LevelRow*>;

reportdef::ReportWorkArea describe_expansion(const reportdef::VerbBlock& verbs,
                                             reportdef::PrintFormat format) {
  reportdef::ReportWorkArea area;
  area.domain = "ANY Related-With ANY";
  area.flags = AreaFlags::relationships | AreaFlags::keys_only | AreaFlags::every_type;
  if (verbs.verbs.empty()) {
    const bool forward = has(format, reportdef::PrintFormat::expanded_output);
    area.flags |= forward ? AreaFlags::all_verbs_forward : AreaFlags::all_verbs;
  }
  area.verb_block = verbs;
  for (reportdef::VerbBlock::Verb& verb : area.verb_block.verbs) {
    // A name that is no verb gets no_verb instead of failing. An inverse name gets the code of its
    // verb, with inverse set.
    const auto named = dictionary::verb_by_name(verb.name.view());
    verb.code = named ? named->row->verb_code : dictionary::no_verb;
    verb.inverse = named && named->inverse;
  }
  return area;
}

/// A relationship that several diagrams or fields set up makes one row.
Status collect_level(ReportInput& input, int level, Rows& rows) {
  // The set is new for each call, so duplicates are dropped within one level.
  std::set<std::string> keys;
  Status status = Status::ok;
  while (status == Status::ok && (status = next_report_record(input)) == Status::ok) {
    const auto key = load<dictionary::RelationshipKey>(input.record);
    if (keys.emplace(view_of(key)).second) rows.push_back({key, level});
    status = ask_stop_report();
  }
  // Running out of records is the normal end of a level and counts as ok, unless the user stops
  // the report at that moment.
  return status == Status::end_of_range ? ask_stop_report() : status;
}

Status list_new_entities(std::span<const LevelRow> level, std::set<EntityKey>& seen,
                         records::WorkList& entities) {
  // The entities just read are marked before the list is cleared, so that a relationship leading
  // back to one doesn't put it on the list again.
  for (ListWalk walk{&entities}; const auto key = next_listed_entity(walk);) seen.insert(*key);
  Status status = clear_list(entities);
  for (const LevelRow& row : level) {
    if (status == Status::ok && seen.insert(row.key.b.key).second) {
      status = list_append(entities, view_of(row.key.b));
    }
  }
  return status == Status::ok ? status : Status::reported;
}

Status collect_levels(ReportInput& input, records::WorkList& entities, int limit, Rows& rows, int& levels) {
  for (std::set<EntityKey> seen;;) {
    const std::size_t start = rows.size();
    Status status = collect_level(input, levels, rows);
    // A level is counted only when it added rows, because the increment comes after that test.
    // With a limit of 3, levels 0, 1 and 2 are read and the count ends at 3; a limit of 0 still
    // reads one level.
    if (status != Status::ok || rows.size() == start || ++levels >= limit) return status;
    status = list_new_entities(std::span(rows).subspan(start), seen, entities);
    if (status == Status::ok) status = rewind_report_input(input);
    if (status != Status::ok) return status;
  }
}

/// An entity that several rows of a level reach is listed under each, so the tree can far outgrow the rows.
Status expand_tree(const LevelRow& row, const RowsByEntity& rows, Rows& tree) {
  if (tree.size() >= records::max_list_records) return report_failure(Message::work_list_full);
  tree.push_back(row);
  Status status = ask_stop_report();
  // The children are the rows that start at the entity this row reaches, if they lie on the next
  // level. With A to B on level 0 and B to A on level 1, the second row finds A's rows on level 0
  // instead of 2, so the cycle ends there.
  const auto [first, end] = rows.equal_range(row.key.b.key);
  for (auto child = first; child != end && child->second->level == row.level + 1 && status == Status::ok;
       ++child) {
    status = expand_tree(*child->second, rows, tree);
  }
  return status;
}

Status put_in_tree_order(Rows& rows) {
  RowsByEntity by_entity;
  // The map points into the rows, so these must stay unchanged until the tree, which is built
  // apart, is complete.
  for (const LevelRow& row : rows) by_entity.emplace(row.key.a.key, &row);
  Rows tree;
  Status status = Status::ok;
  for (const LevelRow& row : rows) {
    if (row.level == 0 && status == Status::ok) status = expand_tree(row, by_entity, tree);
  }
  rows = std::move(tree);
  return status;
}

}  // namespace

Status expand_entity_list(records::WorkList& entities, const reportdef::VerbBlock& verbs,
                          reportdef::PrintFormat format, Expansion& result) {
  result = {};
  const reportdef::ReportWorkArea area = describe_expansion(verbs, format);
  ReportInput input;
  Status status = open_report_input(input, area, &entities);
  if (status == Status::ok) {
    status = collect_levels(input, entities, verbs.levels, result.rows, result.levels);
  }
  // A single level has no children to place, so its rows keep the order in which they were read.
  return status == Status::ok && result.levels > 1 ? put_in_tree_order(result.rows) : status;
}

}  // namespace sw::report
