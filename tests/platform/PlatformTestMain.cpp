// Runs the platform tests with a home and configuration folder of their own, in a Qt application.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The per-user settings store lives under these: no developer's own options may leak in or
    // be changed.
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    // An event loop for the pieces that report through it.
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
