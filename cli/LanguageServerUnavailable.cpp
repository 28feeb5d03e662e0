// lintaro-format --lsp where the language server is not built: the Windows build, whose
// standard streams and file URIs the server does not handle yet, says so instead of serving.
#include "LanguageServer.h"

#include "platform/FileBytes.h"

namespace lintaro {

int RunLanguageServer(const LanguageServerOptions&, const StandardFiles& files) {
    WriteAllBytes(files.error, "lintaro-format: --lsp is not available in this build\n");
    return 2;
}

} // namespace lintaro
