#pragma once

// One entry point per kind of outside input the program reads. Each takes any bytes, runs the
// reader on them in the sandbox folders (HOME, documents, temporary) and checks what must hold
// for every input; a broken rule aborts. The libFuzzer programs call them, and the test suite
// replays the inputs kept in fuzz/regressions/ through them.

#include <cstddef>
#include <cstdint>

int FuzzGifInput(const uint8_t* data, size_t size);
int FuzzProjectInput(const uint8_t* data, size_t size);
int FuzzLanguageInput(const uint8_t* data, size_t size);
int FuzzConfigInput(const uint8_t* data, size_t size);
int FuzzImportInput(const uint8_t* data, size_t size);

// Points HOME, the documents, temporary and runtime folders into a fresh folder (for the fuzzing
// programs; the test suite has its own sandbox).
void EnterFuzzSandbox();
