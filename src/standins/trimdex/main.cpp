#include "standins/trimdex/trimdex.h"

int main(int argc, char** argv) { return sw::platform::program_main(argc, argv, sw::trimdex::trimdex_main); }
