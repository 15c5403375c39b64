#include "standins/converters/converters.h"

int main(int argc, char** argv) { return sw::platform::program_main(argc, argv, sw::converters::lexmorph); }
