// The libFuzzer program of one input kind; LUMIVANE_FUZZ_BODY names its entry point.

#include "FuzzBodies.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    EnterFuzzSandbox();
    // Folders, GIF extraction and configurations work as in the program: with an application.
    // It lives to the end: freed at exit it would outlast Qt's own statics.
    static QCoreApplication* app = new QCoreApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return LUMIVANE_FUZZ_BODY(data, size);
}
