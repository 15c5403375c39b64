#include "startup/startup.h"

int main(int argc, char** argv) {
  return sw::platform::session_program_main(argc, argv, sw::startup::startup_main);
}
