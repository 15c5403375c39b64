#include "repwrite/repwrite.h"

int main(int argc, char** argv) {
  return sw::platform::session_program_main(argc, argv, sw::repwrite::rw_main);
}
