#include "standins/gatewick/gatewick.h"

int main(int argc, char** argv) {
  return sw::platform::session_program_main(argc, argv, sw::gatewick::gatewick_main);
}
