#include <string>

#include "common/text.h"
#include "records/work_list.h"

namespace sw::records {
namespace {

/// Reads a list's records in turn, and passes over those that repeat the one before.
class MergeInput {
 public:
  explicit MergeInput(const WorkList& list) : list_(list), record_(list_record_size(list), '\0') {
    status_ = list_get(list_, 0, record_);
  }

  void advance() {
    const std::string previous = record_;
    while (status_ == Status::ok && record_ == previous) status_ = list_get(list_, ++index_, record_);
  }

  [[nodiscard]] std::string_view record() const { return record_; }
  [[nodiscard]] bool exhausted() const { return status_ == Status::not_found; }

  /// `ok` unless a read has failed.
  [[nodiscard]] Status status() const { return exhausted() ? Status::ok : status_; }

 private:
  const WorkList& list_;
  std::string record_;
  int index_ = 0;
  Status status_;
};

/// An input that is exhausted sorts after every record.
int compare(const MergeInput& first, const MergeInput& second, std::size_t length) {
  if (first.exhausted() || second.exhausted()) return first.exhausted() ? 1 : -1;
  return compare_text(first.record(), second.record(), length);
}

/// The input whose record goes to the output; null for neither.
const MergeInput* chosen(MergeMode mode, int order, const MergeInput& first, const MergeInput& second) {
  if (order < 0) return mode == MergeMode::intersection ? nullptr : &first;
  if (mode == MergeMode::set_union) return &second;
  if (order == 0) return mode == MergeMode::intersection ? &first : nullptr;
  return mode == MergeMode::symmetric_difference ? &second : nullptr;
}

Status merge(MergeInput first, MergeInput second, MergeMode mode, WorkList& output, std::size_t length) {
  for (int written = 0;;) {
    if (first.status() != Status::ok) return first.status();
    if (second.status() != Status::ok) return second.status();
    if (first.exhausted() && second.exhausted()) return Status::ok;
    const int order = compare(first, second, length);
    if (const MergeInput* input = chosen(mode, order, first, second)) {
      if (const Status status = list_put(output, written++, input->record()); status != Status::ok) {
        return status;
      }
    }
    if (order <= 0) first.advance();
    if (order >= 0) second.advance();
  }
}

}  // namespace

Status merge_lists(const WorkList& first, const WorkList& second, MergeMode mode, WorkList& output,
                   std::size_t compare_length) {
  return last_status() = merge(MergeInput(first), MergeInput(second), mode, output, compare_length);
}

}  // namespace sw::records
