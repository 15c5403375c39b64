/*
 * Installs the starter on a private drive, logs in once, and keeps a copy of the resulting files
 * and session memory. reset_workbench puts that copy back, so a run starts from the same state
 * whatever the run before it did. Programs then run inside the process and pass requests to one
 * another through the session block at its fixed address. run_session alternates between the shell
 * and the facility that the shell names there, while run_program attaches a caller's body to the
 * same block. Keys come from a feed, and when the feed runs dry it asks the programs to stop.
 */
#include "fuzz/workbench.h"

#include <deque>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <utility>

#include "common/messages.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/repair.h"
#include "docprod/docprod.h"
#include "platform/clock.h"
#include "platform/drive.h"
#include "platform/file.h"
#include "platform/settings.h"
#include "records/repair.h"
#include "repwrite/repwrite.h"
#include "session/attached_block.h"
#include "session/swap_file.h"
#include "shell/shell.h"
#include "standins/gatewick/gatewick.h"
#include "standins/loader/key_decoder.h"
#include "standins/swsetup/swsetup.h"
#include "standins/trimdex/trimdex.h"
#include "startup/startup.h"
#include "support/temporary_directory.h"

namespace sw::fuzz {
namespace {

namespace fs = std::filesystem;
using platform::machine;
using session::SessionBlock;

constexpr std::size_t segment_size = 0x10000;
// Bounds run_session, so that keys which keep starting facilities can't hold it for ever.
constexpr int most_hand_offs = 250;

/// The time of a file that nobody has written since it was put back.
const fs::file_time_type untouched = fs::file_time_type::clock::now() - std::chrono::hours(1);

std::span<char> block_segment() { return platform::memory_at(platform::session_block_address, segment_size); }
SessionBlock& block() { return overlay<SessionBlock>(block_segment()); }

/// The command line that names an offset in the session block.
std::vector<std::string> addressing(std::size_t offset) {
  return {"program", std::to_string(platform::session_block_address.segment), std::to_string(offset)};
}

// A program may end itself by throwing ProgramEnd, which counts as a normal end here. Other
// exceptions, such as those of require, pass through and skip the release below, so
// reset_workbench releases the state again.
void run_afresh(const std::function<void()>& body) {
  try {
    body();
  } catch (const platform::ProgramEnd&) {
  }
  platform::release_program_state();
}

void log_in() {
  std::vector<std::string> arguments = addressing(offsetof(SessionBlock, state_area));
  arguments.push_back(std::to_string(segment_size - 16));  // Unused memory, for its question and answer.
  // The two Enters accept the user and the project that the login proposes.
  type_keys(" \r\r");
  run_afresh([] { startup::startup_main(addressing(0)); });
  run_afresh([&] { gatewick::gatewick_main(arguments); });
  run_program([] {
    session::MenuImage image;
    require(read_menu_image(image) == session::SwapResult::ok, "the start-up pass failed");
    // Fields that aren't named here fall back to their defaults, so the first shell starts in the
    // top menu with nothing left over from the start-up pass.
    image.shell_state_block = {.shell_state = session::ShellState::top_menu, .swsize = 459};
    image.remembered_items = {};
    require(write_menu_image(image) == session::SwapResult::ok, "the swap file can't be written");
  });
}

// The members are built before the constructor's body runs, so the drive exists when set_up fills
// it. Memory and files are copied after log_in, and so include what the login wrote.
struct Snapshot {
  Snapshot() {
    swsetup::set_up(SW_SOURCE_DIR "/starter", drive.path());
    platform::use_private_machine(drive.path());
    require(!platform::load_settings(), "the starter's settings can't be read");
    log_in();
    memory = as_text(block_segment());
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(drive.path())) {
      const std::string name = name_of(entry);
      // Both branches must have one type, and push_back gives void where the assignment gives a
      // string, hence the casts.
      entry.is_directory() ? void(directories.push_back(name)) : void(files[name] = drive.read(name));
    }
  }

  [[nodiscard]] std::string name_of(const fs::directory_entry& entry) const {
    // The 1 skips the slash: on a drive at /tmp/x, the entry /tmp/x/DEMO/A is named DEMO/A.
    return entry.path().native().substr(drive.path().size() + 1);
  }

  void restore_drive() const {
    // Strays are collected first and removed later, because deleting during the walk could upset
    // the iterator.
    std::vector<fs::path> strays;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(drive.path())) {
      const std::string name = name_of(entry);
      // An entry must be known as its own kind, so a directory that has taken a file's name is a
      // stray too.
      if (entry.is_directory() ? std::ranges::count(directories, name) == 0 : !files.contains(name)) {
        strays.push_back(entry);
      }
    }
    // A stray directory takes its contents with it. Their own entries then find nothing, which
    // remove_all accepts.
    for (const fs::path& stray : strays) fs::remove_all(stray);
    for (const auto& [name, bytes] : files) {
      const fs::path path = drive / name;
      // Skips files that still carry the stamp, which saves most of the writing. A missing file
      // gives an error and the smallest time, so it is written again.
      if (std::error_code error; fs::last_write_time(path, error) == untouched) continue;
      drive.write(name, bytes);
      fs::last_write_time(path, untouched);
    }
  }

  test::TemporaryDirectory drive;
  std::vector<std::string> directories;
  std::map<std::string, std::string> files;
  std::string memory;
};

session::LoaderStatus run_facility() {
  const std::string name(block().next_program.view());
  const auto main = name == "repwrite.exe"  ? repwrite::rw_main
                    : name == "docprod.exe" ? docprod::dpf_main
                                            : nullptr;
  if (main == nullptr) return session::LoaderStatus::not_executed;
  std::vector<std::string> arguments = addressing(offsetof(SessionBlock, state_area));
  arguments.insert(arguments.end(), {std::to_string(block().relationship_types_copy.value()),
                                     std::to_string(block().field_locations_copy.value()), "F"});
  // Stays failed unless the program returns 0, so one that ends by ProgramEnd is reported as
  // failed.
  auto status = session::LoaderStatus::failed;
  run_afresh([&] {
    if (main(arguments) == 0) status = session::LoaderStatus::ok;
  });
  return status;
}

}  // namespace

void require(bool promise, const std::string& otherwise) {
  if (!promise) throw std::runtime_error(otherwise);
}

void reset_workbench() {
  platform::release_program_state();
  // Fixed before the snapshot is built, so that the first login sees the same time as the later
  // runs.
  platform::fix_clock(platform::LocalTime{1988, 3, 7, 9, 5, 0, 0});
  // Built on the first call and kept for the life of the process.
  static const Snapshot snapshot;
  snapshot.restore_drive();
  std::ranges::copy(snapshot.memory, block_segment().begin());
  machine().last_unique_name = {};
  require(platform::set_current_directory("\\DEMO"), "the demo project is missing");
  type_keys("");
}

void put_file(std::string_view path, std::string_view bytes) {
  require(platform::write_file(path, bytes), "can't write " + std::string(path));
}

std::string file_bytes(std::string_view path) { return platform::read_file(path).value(); }

void take_keys_from(std::function<std::string()> next) {
  static const std::vector<loader::KeySpelling> spellings = loader::common_spellings();
  machine().stop_requested = false;
  // Drops keys that the last run left unread.
  machine().input.head = machine().input.tail.load();
  // A call decodes at most one event and keeps the remaining bytes for the next: "a\r" gives the
  // letter first, then Enter. New bytes are asked for once the old are used up, and an empty
  // answer requests the stop.
  platform::set_input_feed([next = std::move(next), bytes = std::string()]() mutable {
    if (bytes.empty()) bytes = next();
    machine().stop_requested = bytes.empty();
    const loader::Decoded decoded = loader::decode_input(bytes, spellings, true);
    bytes.erase(0, decoded.length);
    if (decoded.event) machine().input.push(*decoded.event);
  });
}

void type_keys(std::string_view bytes) {
  // The first call hands over all the bytes and the second an empty string, which ends the
  // session.
  take_keys_from([rest = std::string(bytes)]() mutable { return std::exchange(rest, ""); });
}

void run_program(const std::function<void()>& body) {
  run_afresh([&] {
    session::attach_session_block(addressing(0));
    session::copy_state_area_in();
    session_tables() = {platform::FarAddress::from_number(block().relationship_types_copy),
                        platform::FarAddress::from_number(block().field_locations_copy), block().mode_letter};
    open_message_file();
    body();
  });
}

void run_on_dictionary(const std::function<void()>& body) {
  run_program([&] {
    if (const dictionary::OpenDictionary project; project) body();
  });
}

void run_shell() {
  // Set beforehand, so a shell that returns without a request of its own doesn't repeat the last
  // hand-off in run_session.
  block().request = session::Request::run_shell;
  run_afresh([] { shell::shell_main(addressing(0)); });
}

void run_session() {
  for (int count = 0; count < most_hand_offs && !machine().stop_requested; ++count) {
    run_shell();
    if (block().request != session::Request::run_program) return;
    block().loader_status = run_facility();
  }
}

void require_sound_dictionaries() {
  const std::vector<std::string> paths = trimdex::find_dictionaries();
  require(paths.size() == 2, "a dictionary is gone");
  for (const std::string& path : paths) {
    const std::optional<std::string> fault = records::check_file_set(path);
    // The message is built even when there is no fault, so the empty case needs value_or.
    require(!fault, path + ": " + fault.value_or(""));
    require(dictionary::is_closed_cleanly(path), path + " needs repair");
  }
}

}  // namespace sw::fuzz
