// The command-line formatter: its arguments, the options of a run and the run over its inputs.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace lintaro {

// Runs lintaro-format with args, the arguments after the program's name. Standard input is read
// from in; results, names and listings go to out, messages to err. Returns the exit status: 0
// done, 1 --check found a difference, 2 a usage error, a bad option, or an input that could not
// be read or written (each named by one line on err, the other inputs still done).
int RunFormatCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                     std::ostream& err);

} // namespace lintaro
