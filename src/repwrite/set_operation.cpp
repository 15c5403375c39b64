/*
 * Loads two named entity lists, sorts both, merges them and stores the result under the first
 * name. The steps run in order and the first failure ends them, so nothing is stored unless the
 * merge has succeeded.
 */
#include "repwrite/set_operation.h"

#include "common/messages.h"
#include "reportdef/entity_list.h"

namespace sw::repwrite {
namespace {

Status load_sorted(const dictionary::EntityName& name, records::WorkList& list) {
  const Status status = reportdef::load_named_entity_list(name.view(), list);
  return status == Status::ok ? reportdef::sort_entity_list(list) : status;
}

/// The union of a list with itself is that list, sorted and without its duplicates.
Status combine(const reportdef::ReportRequest& request, records::WorkList& result) {
  const bool sorts = request.operation == reportdef::ListOperation::sort_by_name;
  const auto mode =
      sorts ? records::MergeMode::set_union : static_cast<records::MergeMode>(request.operation);
  // An addition keeps `names[0]` for the result and combines `names[1]` with `names[2]`; a
  // modification combines `names[0]` with `names[1]`, and a sort loads one name twice.
  const std::size_t first_name = request.adds() ? 1 : 0;
  records::WorkList a;
  records::WorkList b;
  Status status = load_sorted(request.names[first_name], a);
  if (status == Status::ok) status = load_sorted(request.names[sorts ? first_name : first_name + 1], b);
  if (status == Status::ok) status = reportdef::create_entity_list(result);
  return status == Status::ok ? reportdef::merge_entity_lists(a, b, mode, result) : status;
}

}  // namespace

Status entity_list_set_operation(const reportdef::ReportRequest& request) {
  records::WorkList result;
  if (const Status status = combine(request, result); status != Status::ok) return status;
  // An addition without entries succeeds but stores nothing; a modification goes on to
  // `store_entity_list` even then.
  if (request.adds() && list_count(result) == 0) {
    show_count_message(0, reportdef::entities_in_list_text);
    return Status::ok;
  }
  return store_entity_list(request.names[0].view(), result, reportdef::Continuations::ask);
}

}  // namespace sw::repwrite
