#pragma once

// The instruction sets that the pixel loops of the preview (blending, turning) are written for.
// The best one the processor has is used unless another is asked for.

enum class TPixelKernel { Plain, Avx2, Avx512 };

// The kernel the pixel loops use now.
TPixelKernel PixelKernel();

// Uses kernel from now on; false, changing nothing, when the processor lacks it.
bool UsePixelKernel(TPixelKernel kernel);

// Uses the best kernel the processor has again.
void UseBestPixelKernel();

// The loop of the kernel in use among one written for each.
template <typename Loop> Loop ChooseLoop(Loop plain, Loop avx2, Loop avx512) {
    switch (PixelKernel()) {
    case TPixelKernel::Avx512:
        return avx512;
    case TPixelKernel::Avx2:
        return avx2;
    default:
        return plain;
    }
}
