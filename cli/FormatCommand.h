// The command-line formatter: its arguments, the options of a run and the run over its inputs.
#pragma once

#include <string>
#include <vector>

namespace lintaro {

// The open files a run reads its standard input from and writes its results and messages to.
struct StandardFiles {
    int input = 0;
    int output = 1;
    int error = 2;
};

// Runs lintaro-format with args, the arguments after the program's name. Standard input is read
// from files.input; results, names and listings go to files.output, messages to files.error.
// Returns the exit status: 0 done, 1 --check found a difference, 2 a usage error, a bad option,
// or an input that could not be read or written (each named by one line of message, the other
// inputs still done).
int RunFormatCommand(const std::vector<std::string>& args, const StandardFiles& files = {});

} // namespace lintaro
