#include <algorithm>
#include <span>

#include "common/files.h"
#include "platform/console.h"
#include "platform/drive.h"
#include "records/record_layer.h"
#include "session/sys_record.h"
#include "systools/systools.h"

namespace sw::systools {
namespace {

using records::FileSetDescription;
using records::FileSetHandle;
using session::SysKind;
using session::SysRecord;

constexpr int exit_code = sysconvert_exit_code;
constexpr std::size_t key_length = 34;
constexpr session::SysColours converted_colours{3, 1, 7, 0, 4, 0};

constexpr std::string_view copy_name = "~SYS";
constexpr std::string_view old_index_path = "~SYSOLD.IDX";

/// A run of bytes of the older layout, from `first` to `last`, and how far it moves to the right.
struct Move {
  std::size_t first;
  std::size_t last;
  std::size_t distance;
};
constexpr Move hardware_moves[] = {{90, 113, 20}};
constexpr Move project_moves[] = {{277, 742, 31}, {96, 276, 30}, {80, 95, 20}};

/// Takes the rightmost run first, and leaves blanks where a run was.
void move_bytes(SysRecord& record, std::span<const Move> moves) {
  for (const auto& [first, last, distance] : moves) {
    const std::span<char> bytes = slice(bytes_of(record), first, last + 1 - first + distance);
    std::fill(bytes.begin(), std::shift_right(bytes.begin(), bytes.end(), distance), ' ');
  }
}

/// The newer list of printer types has one more after type 3, and the older one ended at 10.
void upgrade_hardware(SysRecord& record) {
  move_bytes(record, hardware_moves);
  auto& hardware = overlay<session::HardwareRecord>(bytes_of(record));
  if (std::max<PrinterType>(hardware.printer_a.type, hardware.printer_b.type) >= PrinterType::postscript) {
    return;
  }
  for (Le<PrinterType>* type : {&hardware.printer_a.type, &hardware.printer_b.type}) {
    if (type->value() >= PrinterType::pcl_letter) {
      *type = static_cast<PrinterType>(number_of(type->value()) + 1);
    }
  }
}

void upgrade_project(SysRecord& record) { move_bytes(record, project_moves); }

void upgrade_user(SysRecord& record) {
  overlay<session::UserRecord>(bytes_of(record)).colours = converted_colours;
}

struct Upgrade {
  SysKind kind;
  const char* label;
  void (*apply)(SysRecord&);
};
constexpr Upgrade upgrades[] = {{SysKind::hardware, "(hwrec)", upgrade_hardware},
                                {SysKind::project, "(project)", upgrade_project},
                                {SysKind::user, "(user)", upgrade_user}};

bool succeeded(Status status, const char* call, const char* label = "") {
  if (status == Status::ok) return true;
  platform::print(format_text("\nERROR converting SYS: %s%s returns %d\n", call, label, number_of(status)));
  return false;
}

bool upgrade_records(FileSetHandle& file, const Upgrade& upgrade) {
  SysRecord record;
  Status read = recgetk(file, bytes_of(record), view_of(upgrade.kind));
  while (read == Status::ok && record.kind == upgrade.kind) {
    upgrade.apply(record);
    if (!succeeded(recfindk(file, view_of(record).substr(0, key_length)), "recfindk", upgrade.label) ||
        !succeeded(recupdat(file, view_of(record)), "recupdat", upgrade.label)) {
      return false;
    }
    read = record_next(file, bytes_of(record));
  }
  return read == Status::end_of_range || succeeded(read, "recgetk", upgrade.label);
}

bool convert(const FileSetDescription& description) {
  FileSetHandle file;
  if (!succeeded(fileopen(file, description), "fileopen")) return false;
  if (recfindk(file, view_of(SysKind::default_colours)) == Status::ok) {
    platform::print("\nERROR converting SYS: It appears to have been converted already\n");
    return false;
  }
  return succeeded(recput(file, view_of(session::new_default_colors_record(converted_colours))),
                   "recput(colors)") &&
         std::ranges::all_of(upgrades,
                             [&](const Upgrade& upgrade) { return upgrade_records(file, upgrade); }) &&
         succeeded(fileclos(file), "fileclos");
}

Status make_copy(const FileSetDescription& original, const FileSetDescription& copy) {
  if (!platform::file_exists(original.data_path()) || !platform::file_exists(original.index_path())) {
    return records::cannot_open;
  }
  const bool copied = copy_file(original.data_path(), copy.data_path()) == Status::ok &&
                      copy_file(original.index_path(), copy.index_path()) == Status::ok;
  return copied ? Status::ok : records::write_failed;
}

/// The data file goes last: until then `clear_up` can bring the old index back. That is saved as a copy,
/// since only a file that is replaced keeps the spelling of its name.
Status put_in_place(const FileSetDescription& original, const FileSetDescription& copy) {
  const bool renamed = copy_file(original.index_path(), old_index_path) == Status::ok &&
                       platform::File(old_index_path, platform::OpenMode::update).sync() &&
                       platform::rename_file(copy.index_path(), original.index_path()) &&
                       platform::rename_file(copy.data_path(), original.data_path());
  return renamed ? Status::ok : records::write_failed;
}

void convert_a_copy(const FileSetDescription& original, const FileSetDescription& copy) {
  try {
    if (succeeded(make_copy(original, copy), "fileopen") && convert(copy)) {
      succeeded(put_in_place(original, copy), "fileclos");
    }
  } catch (const platform::ProgramEnd&) {
    // A damaged index has been reported. The copy must go all the same.
    return;
  }
}

/// Removes what a conversion has left, after undoing an exchange of files that didn't come to its end.
Status clear_up(const FileSetDescription& original, const FileSetDescription& copy) {
  const bool half_exchanged = platform::file_exists(old_index_path) &&
                              platform::file_exists(copy.data_path()) &&
                              !platform::file_exists(copy.index_path());
  if (half_exchanged && !platform::rename_file(old_index_path, original.index_path())) {
    return records::write_failed;
  }
  platform::remove_file(old_index_path);
  remove_file_set(copy);
  return Status::ok;
}

}  // namespace

int sysconvert_main(platform::Arguments) {
  const FileSetDescription original = records::build_file_description(session::system_file_name);
  FileSetDescription copy = original;
  copy.name = copy_name;
  if (!succeeded(clear_up(original, copy), "fileopen")) return exit_code;
  convert_a_copy(original, copy);
  succeeded(clear_up(original, copy), "fileclos");
  return exit_code;
}

}  // namespace sw::systools
