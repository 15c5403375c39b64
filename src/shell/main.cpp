#include "shell/shell.h"

int main(int argc, char** argv) {
  return sw::platform::session_program_main(argc, argv, sw::shell::shell_main);
}
