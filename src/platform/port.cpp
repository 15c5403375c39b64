#include "platform/port.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>

#include "platform/clock.h"
#include "platform/disk.h"
#include "platform/drive.h"
#include "platform/file.h"
#include "platform/machine.h"

namespace sw::platform {
namespace {

using namespace std::chrono_literals;

constexpr char xon = '\x11';
constexpr char xoff = '\x13';

/// Waits for a printer that holds its input back, but not for ever.
class Patience {
 public:
  [[nodiscard]] bool wait() {
    if (waited_ >= limit) return false;
    pause_for(step);
    waited_ += step;
    return true;
  }
  void renew() { waited_ = {}; }

 private:
  static constexpr auto step = 10ms;
  static constexpr auto limit = 2min;

  std::chrono::milliseconds waited_{};
};

bool is_regular_file(int descriptor, std::int64_t& size) {
  struct stat status {};
  if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  size = status.st_size;
  return true;
}

std::string port_host_path(int number) {
  std::string path(machine().settings.port_paths[number].view());
  if (!path.starts_with('/')) path = std::string(machine().drive_root.view()) + '/' + path;
  return path;
}

/// A file with another name would carry what is printed to a file that may lie anywhere.
bool is_hard_link(const struct stat& status) { return S_ISREG(status.st_mode) && status.st_nlink > 1; }

/// A failed write that only more room on the disk would have let through.
bool out_of_room(int error) { return error == ENOSPC || error == EDQUOT; }

/// Flow control is left to the kernel, which alone can hold back the bytes that it has already taken.
void init_serial_printer(int descriptor, SerialFormat format) {
  constexpr std::array<speed_t, 8> rates{B110, B150, B300, B600, B1200, B2400, B4800, B9600};
  constexpr std::array<tcflag_t, 4> parities{0, PARENB | PARODD, 0, PARENB};
  constexpr std::array<tcflag_t, 2> stop_bits{0, CSTOPB};
  constexpr std::array<tcflag_t, 4> word_lengths{CS5, CS6, CS7, CS8};
  termios line{};
  if (::tcgetattr(descriptor, &line) != 0) return;
  line.c_iflag = IXON;
  line.c_oflag = 0;
  line.c_lflag = 0;
  line.c_cflag =
      CLOCAL | CREAD | parities[format >> 3 & 3] | stop_bits[format >> 2 & 1] | word_lengths[format & 3];
  line.c_cc[VSTART] = xon;
  line.c_cc[VSTOP] = xoff;
  ::cfsetspeed(&line, rates[format >> 5]);
  ::tcsetattr(descriptor, TCSANOW, &line);
}

/// The modem lines that are up; none for a device without them.
std::optional<int> port_status(int descriptor) {
  int lines = 0;
  return ::ioctl(descriptor, TIOCMGET, &lines) == 0 ? std::optional(lines) : std::nullopt;
}

std::string restore_protected_bytes(std::string_view text) {
  std::string bytes;
  while (!text.empty()) {
    ProtectedByte next{text.front(), text.substr(0, 1)};
    for (const ProtectedByte& known : protected_bytes) {
      if (text.starts_with(known.text)) next = known;
    }
    bytes += next.byte;
    text.remove_prefix(next.text.size());
  }
  return bytes;
}

/// A FIFO whose reader has gone gives an error, not a signal. The error is left in errno.
ssize_t write_some(int descriptor, std::string_view bytes) {
  const auto handler = std::signal(SIGPIPE, SIG_IGN);
  const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
  const int error = errno;
  std::signal(SIGPIPE, handler);
  errno = error;
  return written < 0 && (error == EAGAIN || error == EINTR) ? 0 : written;
}

}  // namespace

std::optional<int> port_number(std::string_view name) {
  const auto* found = std::ranges::find(port_names, name);
  return found == port_names.end() ? std::nullopt : std::optional<int>(found - port_names.begin());
}

bool stays_in_installation(std::string_view path) {
  return path.starts_with('/') || host_path_stays_on_drive(path);
}

bool port_connected(int number) {
  const auto& paths = machine().settings.port_paths;
  struct stat status {};
  return number >= 0 && number < std::ssize(paths) && !paths[number].view().empty() &&
         stays_in_installation(paths[number].view()) &&
         !(::stat(port_host_path(number).c_str(), &status) == 0 && is_hard_link(status));
}

Port::Port(int number, SerialFormat format) : serial_(number >= first_serial_port) {
  open_port(number);
  if (serial_) init_serial_printer(descriptor_, format);
}

Port::~Port() {
  if (descriptor_ < 0) return;
  // Closing a serial device would wait for what it holds.
  if (serial_ && unsent_) ::tcflush(descriptor_, TCOFLUSH);
  note_closed(descriptor_);
  ::close(descriptor_);
}

bool Port::printer_ready() const {
  constexpr int ready_lines = TIOCM_CTS | TIOCM_DSR;
  const std::optional<int> lines = serial_ ? port_status(descriptor_) : std::nullopt;
  return lines ? (*lines & ready_lines) == ready_lines : descriptor_ >= 0;
}

bool Port::send(std::string_view bytes) {
  unsent_ = true;
  const bool driver_resident = machine().settings.print_resident;
  unsent_ =
      !(driver_resident ? port_send_byte(restore_protected_bytes(bytes)) : port_send_byte(bytes)) || !drain();
  if (unsent_ && file_) put_file_back();
  return !unsent_;
}

/// A port that is a file of the drive goes into the recorder's record as any file does.
void Port::open_port(int number) {
  if (!port_connected(number)) return;
  path_ = port_host_path(number);
  // A device that is unplugged must not be replaced by a file.
  const bool may_make = !path_.starts_with("/dev/");
  constexpr int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  descriptor_ = ::open(path_.c_str(), flags);
  if (descriptor_ < 0 && errno == ENOENT && may_make) {
    descriptor_ = ::open(path_.c_str(), flags | O_CREAT | O_EXCL, 0666);
    made_ = descriptor_ >= 0;
  }
  struct stat status {};
  if (descriptor_ >= 0 && (::fstat(descriptor_, &status) != 0 || is_hard_link(status))) {
    ::close(descriptor_);
    descriptor_ = -1;
    return;
  }
  file_ = is_regular_file(descriptor_, size_at_open_);
  if (!file_) return;
  note_opened(descriptor_, path_);
  if (!made_) return;
  record_change(RecordedChange::Kind::create, descriptor_, 0);
  unsynced_folder_ = folder_of(path_);
}

/// A file that the failed print made goes, and one that was there loses what the print added to it.
void Port::put_file_back() {
  if (made_ ? ::unlink(path_.c_str()) != 0 : ::ftruncate(descriptor_, size_at_open_) != 0) return;
  if (made_) {
    record_change(RecordedChange::Kind::remove, path_);
  } else {
    record_change(RecordedChange::Kind::resize, descriptor_, size_at_open_);
  }
  made_ = false;
}

/// A test's seam that refuses a change of a file stands for a full disk.
bool Port::admits_change() {
  if (!file_ || admit_write()) return true;
  disk_full_ = true;
  return false;
}

void Port::note_failure(int error) { disk_full_ = disk_full_ || (file_ && out_of_room(error)); }

bool Port::port_send_byte(std::string_view bytes) {
  Patience patience;
  while (!bytes.empty()) {
    note_step(descriptor_, FileStep::write);
    if (!admits_change()) return false;
    const ssize_t written = write_some(descriptor_, bytes);
    if (written < 0) note_failure(errno);
    if (written < 0 || (written == 0 && !patience.wait())) return false;
    if (written > 0) {
      patience.renew();
      // Appended, so the write ended where the file now does.
      const off_t end = ::lseek(descriptor_, 0, SEEK_CUR);
      record_change(RecordedChange::Kind::write, descriptor_, end - written, bytes.substr(0, written));
    }
    bytes.remove_prefix(written);
  }
  return true;
}

bool Port::drain() {
  Patience patience;
  int before = 0;
  for (int held = 0; serial_ && ::ioctl(descriptor_, TIOCOUTQ, &held) == 0 && held > 0; before = held) {
    if (held != before) patience.renew();
    if (!patience.wait()) return false;
  }
  // The caller may now delete what it sent. Only a file can be synced.
  note_step(descriptor_, FileStep::sync);
  if (!admits_change()) return false;
  if (::fdatasync(descriptor_) != 0) {
    note_failure(errno);
    return errno == EINVAL;
  }
  record_change(RecordedChange::Kind::sync, descriptor_, 0);
  // A file made for the port keeps its name with what it was sent.
  if (unsynced_folder_.empty()) return true;
  if (!sync_folder(unsynced_folder_, descriptor_)) return false;
  unsynced_folder_.clear();
  return true;
}

}  // namespace sw::platform
