#include "standins/loader/loader.h"

int main(int argc, char** argv) { return sw::loader::loader_main({argv + 1, argv + argc}); }
