#include "standins/plotfeed/plotfeed.h"

int main(int argc, char** argv) { return sw::platform::program_main(argc, argv, sw::plotfeed::run); }
