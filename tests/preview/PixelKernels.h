#pragma once

// Checks of the pixel loops, run once with each kernel the processor has.

#include "preview/uPixelKernel.h"

// Calls check(kernel) with each kernel the processor has in use, then leaves the best one in use,
// as the program finds it.
template <typename Check> void ForEachPixelKernel(Check check) {
    for (TPixelKernel kernel : {TPixelKernel::Plain, TPixelKernel::Avx2, TPixelKernel::Avx512})
        if (UsePixelKernel(kernel))
            check(kernel);
    UseBestPixelKernel();
}
