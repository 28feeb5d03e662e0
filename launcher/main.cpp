// The launcher program zev: tray icon, hot keys and the start of the formatter.
#include "ZEVApp.h"

int main(int argc, char** argv) {
    lintaro::CZEVApp app;
    return app.InitInstance(argc, argv);
}
