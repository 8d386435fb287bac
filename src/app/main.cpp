// The program entry: the terminal, the files and the platform, then start-up.
#include "app/program.hpp"

int main() { return 0; }
