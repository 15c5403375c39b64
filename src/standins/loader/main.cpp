/*
 * Hands the whole command line to loader_main as strings.
 */
#include <string>
#include <vector>

#include "standins/loader/loader.h"

int main(int argc, char** argv) {
  return sw::loader::loader_main(std::vector<std::string>(argv, argv + argc));
}
