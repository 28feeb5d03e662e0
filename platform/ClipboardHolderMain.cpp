// lintaro-clipboard: puts the text read from standard input on the X11 clipboard and keeps it
// there from a detached process of its own, until another program owns the clipboard or a
// clipboard manager has saved a copy. On X11 a clipboard text lives in the program that offers
// it; this one outlives the formatter that started it.
//
//   lintaro-clipboard [--display NAME] < TEXT
//
// Exit status: 0 once the text is on the clipboard (the process that keeps it runs on alone);
// 1 a usage error or unreadable input; 2 no X display; 3 the clipboard could not be had; 4 no
// process could be made to keep it.
#include "ClipboardHolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr char kName[] = "lintaro-clipboard";

bool ReadAll(int file, std::string& text) {
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(file, buffer, sizeof buffer);
        if (count == 0) return true;
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

// A requestor's window may be gone by the time it is answered: no reason to end.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

// Leaves the program that started this one: the parent ends, which tells that program the text
// is on the clipboard, and the child runs on in a session of its own with nothing of the
// caller's open, so that it holds neither the caller's terminal nor a pipe the caller reads.
bool Detach() {
    const pid_t child = fork();
    if (child < 0) {
        std::fprintf(stderr, "%s: cannot start the process that keeps the text: %s\n", kName,
                     std::strerror(errno));
        return false;
    }
    if (child > 0) _exit(0);
    setsid();
    // Not to keep the caller's folder (a removable disk, say) in use while the text is kept.
    [[maybe_unused]] const int moved = chdir("/");
    const int nowhere = open("/dev/null", O_RDWR);
    if (nowhere >= 0) {
        for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            dup2(nowhere, stream);
        if (nowhere > STDERR_FILENO) close(nowhere);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const char* displayName = nullptr;
    if (argc == 3 && std::strcmp(argv[1], "--display") == 0) {
        displayName = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--display NAME] < TEXT\n", kName);
        return 1;
    }
    // Whatever else the starting program left open would stay open for as long as the text is
    // kept.
    closefrom(STDERR_FILENO + 1);
    std::string text;
    if (!ReadAll(STDIN_FILENO, text)) {
        std::fprintf(stderr, "%s: cannot read the text: %s\n", kName, std::strerror(errno));
        return 1;
    }
    Display* display = XOpenDisplay(displayName);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open display \"%s\"\n", kName, XDisplayName(displayName));
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    {
        lintaro::ClipboardHolder holder(display, std::move(text));
        if (!holder.Own()) {
            std::fprintf(stderr, "%s: cannot take the clipboard\n", kName);
            return 3;
        }
        if (!Detach()) return 4;
        holder.AskManagerToSave();
        holder.Serve();
    }
    XCloseDisplay(display);
    return 0;
}
