/*
 * Keeps the kernel choice in one function-local static, first set by probing the processor;
 * UsePixelKernel relies on the enum order Plain, Avx2, Avx512 to reject a kernel above the probed
 * best.
 */
#include "preview/uPixelKernel.h"

namespace {

TPixelKernel BestKernel() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512bw"))
        return TPixelKernel::Avx512;
    return __builtin_cpu_supports("avx2") ? TPixelKernel::Avx2 : TPixelKernel::Plain;
}

TPixelKernel& Kernel() {
    static TPixelKernel kernel = BestKernel();
    return kernel;
}

} // namespace

TPixelKernel PixelKernel() {
    return Kernel();
}

bool UsePixelKernel(TPixelKernel kernel) {
    if (kernel > BestKernel())
        return false;
    Kernel() = kernel;
    return true;
}

void UseBestPixelKernel() {
    Kernel() = BestKernel();
}
