// Entry point of lintaro-format.exe: the arguments as the system holds them, in UTF-16, become
// the UTF-8 that every path and text of the tool is in.
#include "FormatCommand.h"

#include "platform/WindowsText.h"

int wmain(int argc, wchar_t* argv[]) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(lintaro::Utf8Of(argv[i]));
    return lintaro::RunFormatCommand(args);
}
