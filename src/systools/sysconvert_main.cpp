#include "systools/systools.h"

int main(int argc, char** argv) {
  return sw::platform::program_main(argc, argv, sw::systools::sysconvert_main);
}
