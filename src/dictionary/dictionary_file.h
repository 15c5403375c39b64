// Opening and closing the project's and the system's dictionary.
#pragma once

#include <optional>
#include <string_view>

#include "dictionary/errors.h"
#include "dictionary/stored_records.h"

namespace sw::dictionary {

/// A dictionary, open or closed. Every read and change of a closed one fails.
struct DictionaryFile;

/// "pcswd" in the current directory. Look-ups by id and all relationships go to this one.
DictionaryFile& project_dictionary();

/// "sld" in the form directory.
DictionaryFile& system_dictionary();

/// Opens a dictionary under its usual name, or else the file set at `path`, whose last part is still "pcswd"
/// or "sld". Loads the system definition with the project's dictionary, and in mode 'T' with either. Gives
/// `reported`, though nothing is shown, for one that was not closed properly. A failure leaves it closed.
[[nodiscard]] Status open_dictionary(DictionaryFile& file, std::string_view path = {});

/// `ok` for one that is not open.
Status close_dictionary(DictionaryFile& file);

/// Keeps a dictionary open for as long as it exists, so that it is closed cleanly however the program ends.
class OpenDictionary {
 public:
  explicit OpenDictionary(DictionaryFile& file = project_dictionary(), std::string_view path = {})
      : file_(file), status_(open_dictionary(file, path)) {}
  OpenDictionary(const OpenDictionary&) = delete;
  OpenDictionary& operator=(const OpenDictionary&) = delete;
  ~OpenDictionary();

  explicit operator bool() const { return status_ == Status::ok; }
  [[nodiscard]] Status status() const { return status_; }

  /// For a caller that wants to know how the close went.
  [[nodiscard]] Status close() { return close_dictionary(file_); }

 private:
  DictionaryFile& file_;
  Status status_;
};

/// Makes a dictionary that holds nothing but its LOG record, and leaves it closed. The last part of the path
/// is "pcswd" or "sld". Fails when it exists.
[[nodiscard]] Status create_dictionary(std::string_view path);

/// Looks at the LOG record of a dictionary that is not open, and adds one when there is none. Gives `ok`,
/// `not_closed_properly`, or the status of a failure.
[[nodiscard]] Status check_dictionary_closed(DictionaryFile& file);

/// Forces everything written so far to the disk.
[[nodiscard]] Status flush_dictionary(DictionaryFile& file);

/// The next id that no record has had.
EntityId assign_entity_id(DictionaryFile& file = project_dictionary());

/// Puts on the disk what is about to change. After a failure the change must not begin. Until the change
/// ends, what it overwrites has its old bytes journaled, so that a repair can take back the whole change.
[[nodiscard]] Status write_intent_record(DictionaryFile& file, EntityId id, Operation operation,
                                         std::string_view new_name = {});

/// Syncs the change, so that it is on the disk once it is confirmed.
[[nodiscard]] Status clear_intent_record(DictionaryFile& file);

/// For a change that failed before it changed anything: puts the intent record back as it was before, so that
/// nothing is pending. A dictionary that refuses changes after a failed write keeps it pending.
void withdraw_intent_record(DictionaryFile& file);

/// Ends a change however it went, and costs nothing after a clear or a withdrawal. The writes of one that
/// failed part way reach the disk, where the pending intent record names them for a repair.
void end_change(DictionaryFile& file);

/// None when it can't be read.
std::optional<IntentRecord> read_intent_record(DictionaryFile& file);
bool intent_pending(DictionaryFile& file);

}  // namespace sw::dictionary
