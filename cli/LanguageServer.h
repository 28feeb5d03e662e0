// lintaro-format --lsp: a language server on standard input and output that formats the SQL
// documents an editor has open, whole or by range, each with its options as the command line
// finds them.
#pragma once

#include "FormatCommand.h"
#include "ProjectSettings.h"

#include "engine/SQLParser.h"

#include <optional>
#include <string>
#include <vector>

namespace lintaro {

// What the command line gives the server.
struct LanguageServerOptions {
    FormatMode mode = FormatMode::Format;
    // The options of every document, with their source, when project files do not count
    // (--defaults, --settings).
    std::optional<ProjectSettings::Resolved> fixed;
    std::vector<std::string> assignments; // each --set, already checked
};

// Serves the Language Server Protocol 3.17 on files.input and files.output until the exit
// notification or the end of the input; what went wrong with the input is told on files.error.
// Returns the exit status: 0 when the shutdown request came before the end, else 1.
int RunLanguageServer(const LanguageServerOptions& options, const StandardFiles& files);

} // namespace lintaro
