#include "standins/loader/supervisor.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/loader_link.h"
#include "platform/machine.h"
#include "platform/process.h"
#include "standins/loader/painter.h"

namespace sw::loader {
namespace {

using namespace std::chrono_literals;

/// How often a program at work is shown, and how long the rest of an escape sequence may take.
constexpr auto tick = 30ms;

/// How long a program that was told to stop may take to close what it holds.
constexpr auto grace_time = 20s;

int watch_signals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGCHLD, SIGWINCH, SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&signals, signal);
  std::signal(SIGCHLD, SIG_DFL);
  sigprocmask(SIG_BLOCK, &signals, nullptr);
  return signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
}

bool has_ended(int process) {
  siginfo_t info{};
  return waitid(P_PID, process, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
}

bool program_is_idle() { return platform::machine().program_waiting && platform::machine().input.empty(); }

}  // namespace

CapturedStreams::CapturedStreams() : capture_(memfd_create("skeinwright-output", MFD_CLOEXEC)) {
  const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
  for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
    saved_[stream] = fcntl(stream, F_DUPFD_CLOEXEC, 0);
    dup2(stream == STDIN_FILENO ? nothing : capture_, stream);
  }
  close(nothing);
}

CapturedStreams::~CapturedStreams() {
  for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
    dup2(saved_[stream], stream);
    close(saved_[stream]);
  }
  close(capture_);
}

std::string CapturedStreams::text() const {
  std::string text(16384, '\0');
  text.resize(std::max<ssize_t>(pread(capture_, text.data(), text.size(), 0), 0));
  std::erase_if(text, [](char c) { return (c < ' ' || c > '~') && c != '\n'; });
  return text;
}

Supervisor::Supervisor(int doorbell) : doorbell_(doorbell), signals_(watch_signals()) {}

Supervisor::~Supervisor() { close(signals_); }

std::optional<int> Supervisor::run(std::string_view program, const std::vector<std::string>& arguments) {
  platform::machine().program_waiting = false;
  painted_at_ = Clock::now();
  const auto process = platform::start_program(program, arguments);
  if (!process) return std::nullopt;
  while (!has_ended(*process)) {
    serve();
    if (stop_signal_ != 0 && Clock::now() > stopped_at_ + grace_time) kill(*process, SIGKILL);
  }
  return platform::await_program(*process);
}

void Supervisor::await_new_key() {
  platform::InputQueue& input = platform::machine().input;
  terminal_.drop_undelivered();
  input.head = input.tail.load();
  while (input.empty() && stop_signal_ == 0) {
    platform::machine().program_waiting = true;
    serve();
  }
  if (!input.empty()) input.pop();
}

bool Supervisor::takes_keys() const {
  return stop_signal_ == 0 && !platform::machine().input.full() && !window_too_small();
}

int Supervisor::poll_time() const {
  const bool nothing_due =
      program_is_idle() && (!terminal_.has_undelivered() || window_too_small()) && stop_signal_ == 0;
  return nothing_due ? -1 : static_cast<int>(tick.count());
}

void Supervisor::serve() {
  const int time = poll_time();
  if (stop_signal_ == 0 && (program_is_idle() || Clock::now() >= painted_at_ + tick)) {
    terminal_.paint();
    painted_at_ = Clock::now();
  }
  // Keys that are not taken wait in the terminal, and a hang-up is seen all the same.
  const bool reading = takes_keys();
  std::array<pollfd, 3> watched{
      {{signals_, POLLIN},
       {doorbell_, POLLIN},
       {stop_signal_ == 0 ? terminal_.input_descriptor() : -1, static_cast<short>(reading ? POLLIN : 0)}}};
  const auto& [signals, doorbell, keyboard] = watched;
  poll(watched.data(), watched.size(), time);

  if (signals.revents != 0) take_signal();
  if (doorbell.revents != 0) platform::answer_doorbell(doorbell_);
  if (keyboard.revents != 0 && (!reading || !terminal_.receive())) stop(SIGHUP);
  if (keyboard.revents != 0 || !reading) received_at_ = Clock::now();
  if (takes_keys() && terminal_.deliver(Clock::now() >= received_at_ + tick)) {
    // A screen that was at rest is up to date: the next one worth painting is the program's answer.
    if (platform::machine().program_waiting.exchange(false)) painted_at_ = Clock::now();
    platform::ring_doorbell(doorbell_);
  }
}

void Supervisor::take_signal() {
  signalfd_siginfo info{};
  while (read(signals_, &info, sizeof info) == sizeof info) {
    if (info.ssi_signo == SIGWINCH) {
      terminal_.follow_resize();
    } else if (info.ssi_signo != SIGCHLD) {
      stop(static_cast<int>(info.ssi_signo));
    }
  }
}

void Supervisor::stop(int signal) {
  if (stop_signal_ != 0) return;
  stop_signal_ = signal;
  stopped_at_ = Clock::now();
  platform::machine().stop_requested = true;
  platform::ring_doorbell(doorbell_);
}

}  // namespace sw::loader
