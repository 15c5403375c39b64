#include "standins/swsetup/swsetup.h"

int main(int argc, char** argv) { return sw::platform::program_main(argc, argv, sw::swsetup::swsetup_main); }
