#include "standins/swsetup/data_writer.h"

#include "records/record_layer.h"
#include "standins/swsetup/mistakes.h"
#include "standins/swsetup/record_writer.h"

namespace sw::swsetup {

void write_data_file(const std::string& name, const Source& entity) {
  constexpr auto mode = records::FileMode::fixed_length;
  const RecordLayout layout = read_layout(entity["Form"].text(), forms::FormFile::user, entity["Form"]);
  if (layout.length() < records::build_file_description(name).indexes.front().key_length) {
    entity["Form"].reject("the form must cover at least the 34 bytes of the key");
  }

  records::FileSetHandle file;
  require_written(records::filecreat(name, mode, static_cast<int>(layout.length())), name);
  require_written(records::fileopen(file, name, mode), name);
  for_each_checked(entity["records"].items(), [&](const Source& values) {
    const Status status = records::recput(file, make_record(layout, values));
    if (status == records::duplicate_key) values.reject("an earlier record starts with the same 34 bytes");
    require_written(status, name);
  });
  require_written(records::fileclos(file), name);
}

}  // namespace sw::swsetup
