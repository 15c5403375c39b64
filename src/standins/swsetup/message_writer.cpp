/*
 * Builds the message file in memory: a padded header, then one fixed-size record for each number
 * from 0 up, so that a record's place in the file is its message's number.
 */
#include "standins/swsetup/message_writer.h"

#include <vector>

#include "common/messages.h"
#include "standins/swsetup/mistakes.h"

namespace sw::swsetup {

std::string compile_messages(const Source& source) {
  std::vector<MessageRecord> records(number_of(Message::analysis_prep_failed) + 1);
  for_each_checked(source.entries(), [&](const auto& entry) {
    const auto& [key, value] = entry;
    const auto number = parse_unsigned(key, UINT8_MAX);
    if (!number) value.reject("a message has a number from 0 to 255, not " + key);
    // A number past the end lengthens the table. Any numbers skipped on the way get records too,
    // so places and numbers still agree.
    if (*number >= records.size()) records.resize(*number + 1);
    auto& text = records[*number].text.chars;
    std::ranges::copy(value.text(text.size()), text.begin());
  });

  std::string file = padded("Skeinwright", message_file_header_size);
  for (const MessageRecord& record : records) file += view_of(record);
  return file;
}

}  // namespace sw::swsetup
