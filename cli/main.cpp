// Entry point of lintaro-format.
#include "FormatCommand.h"

#include <iostream>

int main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    return lintaro::RunFormatCommand({argv + 1, argv + argc}, std::cin, std::cout, std::cerr);
}
