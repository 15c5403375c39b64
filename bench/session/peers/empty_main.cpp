// A program that does nothing but start the C++ runtime.
#include <iostream>

int main() { return std::cout.good() ? 0 : 1; }
