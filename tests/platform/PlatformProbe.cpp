// A helper process for the platform tests: holds a single-instance marker, waits, or says where
// it finds a shipped file.
//   platform_probe hold MARKER   prints "acquired" or "busy", then waits
//   platform_probe wait          prints "ready", then waits
//   platform_probe stubborn      ignores SIGTERM, prints "ready", then waits
//   platform_probe shipped NAME  prints the path of the shipped file NAME, or an empty line
//   platform_probe helper NAME   prints the path of the helper program NAME, or an empty line
// Waiting ends when standard input closes.
#include "platform/AppFolders.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>

int main(int argc, char** argv) {
    std::optional<lintaro::SingleInstance> marker;
    if (argc == 3 && std::strcmp(argv[1], "hold") == 0) {
        marker.emplace(QString::fromLocal8Bit(argv[2]));
        std::puts(marker->acquired() ? "acquired" : "busy");
    } else if (argc == 2 && std::strcmp(argv[1], "wait") == 0) {
        std::puts("ready");
    } else if (argc == 2 && std::strcmp(argv[1], "stubborn") == 0) {
        std::signal(SIGTERM, SIG_IGN);
        std::puts("ready");
    } else if (argc == 3 && std::strcmp(argv[1], "shipped") == 0) {
        QCoreApplication app(argc, argv);
        std::puts(lintaro::ShippedFile(QString::fromLocal8Bit(argv[2])).toLocal8Bit().constData());
        return 0;
    } else if (argc == 3 && std::strcmp(argv[1], "helper") == 0) {
        QCoreApplication app(argc, argv);
        std::puts(
            lintaro::HelperProgram(QString::fromLocal8Bit(argv[2])).toLocal8Bit().constData());
        return 0;
    } else {
        std::fputs("usage: platform_probe hold MARKER | wait | stubborn | shipped NAME | helper NAME\n",
                   stderr);
        return 2;
    }
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}
