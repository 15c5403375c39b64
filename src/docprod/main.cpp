#include "docprod/docprod.h"

int main(int argc, char** argv) {
  return sw::platform::session_program_main(argc, argv, sw::docprod::dpf_main);
}
