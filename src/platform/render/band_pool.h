#pragma once
// A small pool of threads, made once and sized to the machine's cores, that
// the CPU rasteriser spreads the bands of a frame over.
#include <functional>

namespace platform {

// Calls work(band) once for every band in [0, bands) on the calling thread
// and the pool's threads, and returns when all have run. Bands are taken in
// no fixed order, so work must write only what its band owns. While the pool
// is busy (a call from another thread, or from inside work), every band runs
// on the calling thread instead.
void ForEachBand(int bands, const std::function<void(int)>& work);

// The threads a call may use, the caller's included: the cores the process
// may run on, at most 16, or STORYHUNT_RENDER_THREADS when set (1 draws on
// the calling thread alone). Fixed when first asked for.
int BandThreads();

}  // namespace platform
