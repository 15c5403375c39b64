// Work done by a user to whom the test's files don't belong.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace sw::test {

struct StrangersRun {
  int exit_code = -1;
  std::string output;  ///< What it wrote to its standard output and error.
};

/// Runs `work` in a process of its own, which root runs as nobody. Its result is the exit code.
inline StrangersRun run_as_stranger(const std::function<int()>& work) {
  constexpr uid_t nobody = 65534;
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {};
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipe_ends[1], STDOUT_FILENO);
    dup2(pipe_ends[1], STDERR_FILENO);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(127);
    const int code = work();
    std::fflush(nullptr);
    _exit(code);
  }
  close(pipe_ends[1]);
  StrangersRun run;
  char buffer[512];
  for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, got);
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  return run;
}

}  // namespace sw::test
